/*
 * Keeps the list of recent files in the menu itself: the paths are read back from the captions,
 * reordered, and written to the window's fixed set of actions. The tree helpers beside it change
 * many nodes in one call.
 */
#include "gui/shell/reopen_menu.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

namespace gui {

namespace {

QString EntryPrefix(int index) {
  return index + 1 < kReopenEntryCount ? QStringLiteral("&%1 ").arg(index + 1) : QStringLiteral("1&0 ");
}

}  // namespace

// A prefix such as "&1 " has three characters; "1&0 " has four, and the blank it leaves is
// trimmed.
QString GetStrippedReopen(const QString& caption) { return caption.mid(3).trimmed(); }

QStringList ReopenMenuPaths(const QMenu* reopen_menu) {
  QStringList paths;
  for (const QAction* a : reopen_menu->actions()) paths << GetStrippedReopen(a->text());
  return paths;
}

void AddToReopenMenu(const QString& path, QMenu* reopen_menu, const TReopenActions& actions) {
  // Read before the loop below overwrites the captions that hold the paths.
  QStringList paths = ReopenMenuPaths(reopen_menu);
  qsizetype same = -1;
  for (qsizetype i = 0; i < paths.size() && same < 0; ++i)
    if (paths[i].compare(path, Qt::CaseInsensitive) == 0) same = i;
  // At most one entry is dropped: with ten held and a match at index 4, the match goes and the
  // oldest stays.
  if (same >= 0)
    paths.removeAt(same);
  else if (paths.size() >= kReopenEntryCount)
    paths.removeLast();
  paths.prepend(path);
  // The actions belong to the window; the menu only shows them.
  for (QAction* a : reopen_menu->actions()) reopen_menu->removeAction(a);
  for (int i = 0; i < paths.size(); ++i) {
    actions[i]->setText(EntryPrefix(i) + paths[i]);
    actions[i]->setData(paths[i]);
    reopen_menu->addAction(actions[i]);
  }
}

void CollapseAll(QTreeWidget* tree) {
  tree->setUpdatesEnabled(false);
  tree->collapseAll();
  tree->setUpdatesEnabled(true);
}

void ExpandAll(QTreeWidget* tree) {
  tree->setUpdatesEnabled(false);
  tree->expandAll();
  tree->setUpdatesEnabled(true);
  if (tree->topLevelItemCount() > 0) tree->scrollToItem(tree->topLevelItem(0), QAbstractItemView::PositionAtTop);
}

void EnableChildNodes(QTreeWidgetItem* node) {
  for (int i = 0; i < node->childCount(); ++i) node->child(i)->setDisabled(false);
}

}  // namespace gui
