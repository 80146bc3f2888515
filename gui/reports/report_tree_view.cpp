/*
 * Shows the report tree in the project's colours and folds, searches and zooms it. When a node is
 * drawn, the delegate asks NodeColours, which reads the delta state from the node's data word and
 * gets the colours from a callback, so a changed colour needs a repaint but no update of the
 * nodes. The enabled flag, switched by DisableAllNodes and EnableAllNodes, decides whether a node
 * gets these colours at all. The wheel writes the font size into the application options, where
 * ApplyTreeFont reads it.
 */
#include "gui/reports/report_tree_view.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QWheelEvent>
#include <algorithm>

#include "gui/shell/bgr_color.h"
#include "gui/reports/report_tree_adapter.h"
#include "options/app_options.h"

namespace gui {

namespace {

constexpr int kDeltaRose = 1;
constexpr int kDeltaFell = 2;

// Draws each node in the colours the tree gives it.
class TNodeDelegate : public QStyledItemDelegate {
 public:
  explicit TNodeDelegate(TCvxTreeView* tree) : QStyledItemDelegate(tree), tree_(tree) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    // The base call comes first because it fills the option from the item's own roles, a
    // foreground brush included, and could overwrite colours set earlier.
    QStyledItemDelegate::initStyleOption(option, index);
    const QTreeWidgetItem* item = tree_->itemFromIndex(index);
    if (!item) return;
    const auto [text, background] = tree_->NodeColours(item);
    // setColor without a colour group sets the disabled group too, so a disabled node keeps its
    // grey because NodeColours returns invalid colours for it.
    if (text.isValid()) {
      option->palette.setColor(QPalette::Text, text);
      option->palette.setColor(QPalette::HighlightedText, text);
    }
    if (background.isValid()) option->palette.setColor(QPalette::Highlight, background);
  }

 private:
  TCvxTreeView* tree_;
};

// Visits the item before its children, so f must not delete it.
template <typename F>
void ForEachItem(QTreeWidgetItem* item, const F& f) {
  f(item);
  for (int i = 0; i < item->childCount(); ++i) ForEachItem(item->child(i), f);
}

void CollapseWithDescendants(QTreeWidgetItem* item) {
  ForEachItem(item, [](QTreeWidgetItem* each) { each->setExpanded(false); });
}

}  // namespace

// Example: 0x02030011 splits into kind 0x0011 = 17, section 3 and delta state 2, which is
// kDeltaFell.
int NodeKind(std::uint32_t data) { return static_cast<int>(data & 0xFFFF); }
int NodeSection(std::uint32_t data) { return static_cast<int>((data >> 16) & 0xFF); }
int NodeDeltaState(std::uint32_t data) { return static_cast<int>(data >> 24); }

TCvxTreeView::TCvxTreeView(QWidget* parent, options::TAppOptions& app_options,
                           std::function<std::optional<TTreeColours>()> colours)
    : QTreeWidget(parent), app_options_(app_options), colours_(std::move(colours)) {
  setObjectName("TCvxTreeView");
  setHeaderHidden(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setItemDelegate(new TNodeDelegate(this));
  // Long labels are shown whole: the column follows its widest label and
  // the tree scrolls sideways instead of cutting them.
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setTextElideMode(Qt::ElideNone);
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    // The position comes in viewport coordinates, as for Qt's scroll areas, so the viewport maps
    // it. The menu pointer is read at each request; while it is null nothing opens.
    if (popup_menu_) popup_menu_->popup(viewport()->mapToGlobal(pos));
  });
  ApplyTreeFont();
}

void TCvxTreeView::ApplyTreeFont() {
  QFont font(QString::fromStdString(app_options_.TreeFontName));
  font.setPointSize(app_options_.TreeFontSize);
  font.setBold(app_options_.TreeFontBold);
  font.setItalic(app_options_.TreeFontItalic);
  font.setUnderline(app_options_.TreeFontUnderline);
  font.setStrikeOut(app_options_.TreeFontStrikeOut);
  setFont(font);
  QPalette colours = palette();
  colours.setColor(QPalette::Base, ColorFromBgr(app_options_.TreeBackColor));
  // The selection stays visible while the tree has not the focus.
  colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Highlight));
  setPalette(colours);
}

std::pair<QColor, QColor> TCvxTreeView::NodeColours(const QTreeWidgetItem* item) const {
  if (!item || !(item->flags() & Qt::ItemIsEnabled)) return {};
  const std::optional<TTreeColours> colours = colours_ ? colours_() : std::nullopt;
  if (!colours) return {};
  const int delta = NodeDeltaState(NodeData(item));
  // A delta state other than 1 or 2 counts as neutral.
  const QColor text = delta == kDeltaRose ? colours->Plus : delta == kDeltaFell ? colours->Minus : colours->Neutral;
  return {text, item->isSelected() ? colours->HiLi : QColor()};
}

void TCvxTreeView::DisableAllNodes() {
  setUpdatesEnabled(false);
  for (int i = 0; i < topLevelItemCount(); ++i)
    ForEachItem(topLevelItem(i), [](QTreeWidgetItem* item) { item->setFlags(item->flags() & ~Qt::ItemIsEnabled); });
  setUpdatesEnabled(true);
}

// The walk takes parents first, which matters here: Qt keeps a child disabled as long as its
// parent is.
void TCvxTreeView::EnableAllNodes() {
  setUpdatesEnabled(false);
  for (int i = 0; i < topLevelItemCount(); ++i)
    ForEachItem(topLevelItem(i), [](QTreeWidgetItem* item) { item->setFlags(item->flags() | Qt::ItemIsEnabled); });
  setUpdatesEnabled(true);
}

void TCvxTreeView::ShowReportGroups() {
  setUpdatesEnabled(false);
  for (int i = 0; i < topLevelItemCount(); ++i) {
    QTreeWidgetItem* top = topLevelItem(i);
    top->setExpanded(true);
    // Closing the deeper nodes too keeps branches opened earlier from showing again when a group
    // is opened.
    for (int j = 0; j < top->childCount(); ++j) CollapseWithDescendants(top->child(j));
  }
  setUpdatesEnabled(true);
  if (topLevelItemCount() > 0) scrollToItem(topLevelItem(0));
}

void TCvxTreeView::ShowReports() {
  setUpdatesEnabled(false);
  for (int i = 0; i < topLevelItemCount(); ++i) {
    QTreeWidgetItem* top = topLevelItem(i);
    top->setExpanded(true);
    for (int j = 0; j < top->childCount(); ++j) {
      QTreeWidgetItem* second = top->child(j);
      second->setExpanded(true);
      for (int k = 0; k < second->childCount(); ++k) CollapseWithDescendants(second->child(k));
    }
  }
  setUpdatesEnabled(true);
  if (topLevelItemCount() > 0) scrollToItem(topLevelItem(0));
}

QTreeWidgetItem* TCvxTreeView::FindNode(int kind, int section) const {
  // The iterator takes a non-const tree, hence the cast; nothing is changed through it.
  for (QTreeWidgetItemIterator it(const_cast<TCvxTreeView*>(this)); *it; ++it) {
    const std::uint32_t data = NodeData(*it);
    if (NodeKind(data) == kind && NodeSection(data) == section) return *it;
  }
  return nullptr;
}

void TCvxTreeView::SelectNode(int kind, int section) {
  if (QTreeWidgetItem* node = FindNode(kind, section)) setCurrentItem(node);
}

void TCvxTreeView::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) return QTreeWidget::wheelEvent(event);
  const int step = event->angleDelta().y();
  if (step != 0) {
    // One wheel event moves the size by one point whatever its delta: 120 and 30 both turn 10 into
    // 11. At 64 a further step up stays at 64.
    app_options_.TreeFontSize =
        std::clamp(app_options_.TreeFontSize + (step > 0 ? 1 : -1), kMinFontSize, kMaxFontSize);
    QFont bigger = font();
    bigger.setPointSize(app_options_.TreeFontSize);
    setFont(bigger);
  }
  // Accepted even when the vertical delta is 0, so with Ctrl held the tree does not scroll.
  event->accept();
}

}  // namespace gui
