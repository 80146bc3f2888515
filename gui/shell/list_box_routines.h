// Queries and moves on the items of a list box, shared by the list
// editors of the option dialogs. A list with multiple selection counts its
// selected items; any other list its current item.
#pragma once

#include <QString>

class QListWidget;

namespace gui {

bool LbAnyItems(const QListWidget* lb);
bool LbAnySelected(const QListWidget* lb);
// REQUIRES: a current item.
QString LbCurrItem(const QListWidget* lb);
// Nothing for an index beyond the list; a multi-selection list adds the
// item to its selection, any other list makes it current.
void LbSelItem(QListWidget* lb, int index);
void LbSelFirst(QListWidget* lb);
void LbSelLast(QListWidget* lb);
// REQUIRES: a current item. Deletes it; the item now at its place, else
// the new last one, becomes current.
void LbDel(QListWidget* lb);
// REQUIRES: LbMoveUpEnabled / LbMoveDownEnabled. The item keeps its check
// state and stays current at its new place.
void LbMoveUp(QListWidget* lb);
void LbMoveDown(QListWidget* lb);
bool LbMoveUpEnabled(const QListWidget* lb);
bool LbMoveDownEnabled(const QListWidget* lb);

}  // namespace gui
