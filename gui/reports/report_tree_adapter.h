// The report tree builder's view of a Qt tree: each node keeps the
// builder's data word (kind, section, delta marker) in Qt::UserRole and its
// image number in kImageRole.
#pragma once

#include <vector>

#include <Qt>

#include "reports/framework/report_list_builder.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace gui {

inline constexpr int kNodeDataRole = Qt::UserRole;
inline constexpr int kImageRole = Qt::UserRole + 1;

class TQtReportTreeView : public reports::framework::IReportTreeView {
 public:
  explicit TQtReportTreeView(QTreeWidget* tree) : tree_(tree) {}

  void Clear() override;
  void BeginUpdate() override;
  void EndUpdate() override;
  TNodeId AddChild(TNodeId parent, std::string_view text, std::uint32_t data, int image_index) override;
  void SetImageIndex(TNodeId node, int image_index) override;
  void Expand(int tree_expand_mode) override;
  void MakeFirstNodeTop() override;

 private:
  QTreeWidget* tree_;
  std::vector<QTreeWidgetItem*> items_;  // by node id, in the order added
  int update_depth_ = 0;
};

// The builder's data word of a node (0 for a node without one).
std::uint32_t NodeData(const QTreeWidgetItem* item);

}  // namespace gui
