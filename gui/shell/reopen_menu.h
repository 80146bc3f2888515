// The File menu's list of recently used project files. Entry i of the
// reopen menu is always action i of the window's ten reopen actions; its
// text is the entry's number ("&1 " .. "&9 ", "1&0 ") and the path, so the
// digit is the accelerator. No path is held twice (letters compared without
// case) and there are never more than ten.
#pragma once

#include <array>

#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace gui {

inline constexpr int kReopenEntryCount = 10;
using TReopenActions = std::array<QAction*, kReopenEntryCount>;

// Puts the path at the top; an entry of the same path moves up instead of
// being added twice, and the oldest one goes when ten are held.
void AddToReopenMenu(const QString& path, QMenu* reopen_menu, const TReopenActions& actions);
// The caption from its fourth character on, trimmed: the path of an entry.
QString GetStrippedReopen(const QString& caption);
// The paths of the menu's entries, top first.
QStringList ReopenMenuPaths(const QMenu* reopen_menu);

// Tree routines of the report tree's commands and of a run's progress.
void CollapseAll(QTreeWidget* tree);
// Also scrolls the first node to the top.
void ExpandAll(QTreeWidget* tree);
// Enables the node's direct children only; the caller enables the node.
void EnableChildNodes(QTreeWidgetItem* node);

}  // namespace gui
