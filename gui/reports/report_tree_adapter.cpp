/*
 * Fills a Qt tree for a builder that knows its nodes by number. A node's id is its index in
 * items_, so AddChild's result serves as the parent of later children and as the argument of
 * SetImageIndex, until Clear drops the tree's items and the ids together.
 */
#include "gui/reports/report_tree_adapter.h"

#include <functional>

#include <QTreeWidget>

#include "gui/shell/theme_icons.h"
#include "options/app_options.h"

namespace gui {

void TQtReportTreeView::Clear() {
  tree_->clear();
  items_.clear();
}

// Calls may nest: for Begin, Begin, End, End the depth goes 1, 2, 1, 0, and painting stops at the
// first call and resumes at the last.
void TQtReportTreeView::BeginUpdate() {
  if (update_depth_++ == 0) tree_->setUpdatesEnabled(false);
}

void TQtReportTreeView::EndUpdate() {
  if (--update_depth_ == 0) tree_->setUpdatesEnabled(true);
}

TQtReportTreeView::TNodeId TQtReportTreeView::AddChild(TNodeId parent, std::string_view text, std::uint32_t data,
                                                        int image_index) {
  const QStringList columns{QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))};
  // An id that was not given out makes at() throw std::out_of_range instead of reading past the
  // list.
  auto* item = parent == kNoNode ? new QTreeWidgetItem(tree_, columns)
                                 : new QTreeWidgetItem(items_.at(static_cast<std::size_t>(parent)), columns);
  item->setData(0, kNodeDataRole, static_cast<uint>(data));
  item->setData(0, kImageRole, image_index);
  item->setIcon(0, ReportImage(image_index));
  items_.push_back(item);
  return static_cast<TNodeId>(items_.size() - 1);
}

void TQtReportTreeView::SetImageIndex(TNodeId node, int image_index) {
  QTreeWidgetItem* item = items_.at(static_cast<std::size_t>(node));
  item->setData(0, kImageRole, image_index);
  item->setIcon(0, ReportImage(image_index));
}

void TQtReportTreeView::Expand(int tree_expand_mode) {
  using options::TTreeExpandMode;
  // How many levels below the top stay open: collapsed none, groups shows
  // the groups, reports the reports, expanded everything.
  int open_levels = 0;
  // A value outside the enumeration leaves open_levels at 0, so the tree is collapsed.
  switch (static_cast<TTreeExpandMode>(tree_expand_mode)) {
    case TTreeExpandMode::kCollapsed: open_levels = 0; break;
    case TTreeExpandMode::kGroups: open_levels = 1; break;
    case TTreeExpandMode::kReports: open_levels = 2; break;
    case TTreeExpandMode::kExpanded: open_levels = 1000; break;
  }
  const std::function<void(QTreeWidgetItem*, int)> open = [&](QTreeWidgetItem* item, int level) {
    // With kGroups open_levels is 1: a top item at level 0 is expanded, its children at level 1
    // are closed.
    item->setExpanded(level < open_levels);
    for (int i = 0; i < item->childCount(); ++i) open(item->child(i), level + 1);
  };
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) open(tree_->topLevelItem(i), 0);
}

void TQtReportTreeView::MakeFirstNodeTop() {
  if (tree_->topLevelItemCount() > 0) tree_->scrollToItem(tree_->topLevelItem(0), QAbstractItemView::PositionAtTop);
}

std::uint32_t NodeData(const QTreeWidgetItem* item) { return item->data(0, kNodeDataRole).toUInt(); }

}  // namespace gui
