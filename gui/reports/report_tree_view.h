#pragma once
// The report tree: groups, reports and their sections, each node drawn in
// the colour of its hit-count change since the previous run (rose, fell,
// same), the selection in the project's highlight colour, nodes of reports
// not yet written during a run greyed. Ctrl + wheel zooms its font.
// Each node carries the tree builder's data word: kind in bits 0-15,
// section in 16-23, delta state in 24-31.

#include <QColor>
#include <QMenu>
#include <QTreeWidget>
#include <cstdint>
#include <functional>
#include <optional>

namespace options {
struct TAppOptions;
}

namespace gui {

// The project's tree colours, as shown (converted from their stored form).
struct TTreeColours {
  QColor Plus;     // the count rose
  QColor Minus;    // the count fell
  QColor Neutral;  // same, or unknown
  QColor HiLi;     // the selected node's background
};

class TCvxTreeView : public QTreeWidget {
  Q_OBJECT
 public:
  static constexpr int kMinFontSize = 3;
  static constexpr int kMaxFontSize = 64;

  // colours: the open project's colours; nullopt without a project.
  TCvxTreeView(QWidget* parent, options::TAppOptions& app_options,
               std::function<std::optional<TTreeColours>()> colours);

  void DisableAllNodes();
  void EnableAllNodes();
  void ShowReportGroups();
  void ShowReports();
  // The first node, in tree order, of that kind and section; section 0
  // finds the report's own node.
  QTreeWidgetItem* FindNode(int kind, int section) const;
  void SelectNode(int kind, int section);

  // What a node is drawn with: its text colour (invalid: the default) and
  // background (invalid: the default).
  std::pair<QColor, QColor> NodeColours(const QTreeWidgetItem* item) const;
  // Reads the tree font options again (after the font dialog).
  void ApplyTreeFont();
  // The context menu a right click (or the menu key) opens; not owned.
  void SetPopupMenu(QMenu* menu) { popup_menu_ = menu; }
  QMenu* PopupMenu() const { return popup_menu_; }

 protected:
  void wheelEvent(QWheelEvent* event) override;

 private:
  options::TAppOptions& app_options_;
  std::function<std::optional<TTreeColours>()> colours_;
  QMenu* popup_menu_ = nullptr;
};

int NodeKind(std::uint32_t data);
int NodeSection(std::uint32_t data);
int NodeDeltaState(std::uint32_t data);

}  // namespace gui
