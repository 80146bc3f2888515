/*
 * Helpers to query, select, delete and move items of a QListWidget, mostly acting on its current
 * row.
 */
#include "gui/shell/list_box_routines.h"

#include <cassert>

#include <QListWidget>

namespace gui {

namespace {

bool MultiSelect(const QListWidget* lb) {
  return lb->selectionMode() == QAbstractItemView::MultiSelection ||
         lb->selectionMode() == QAbstractItemView::ExtendedSelection;
}

void Exchange(QListWidget* lb, int from, int to) {
  // takeItem passes the item to the caller until insertItem gives it back. The target row counts
  // after the removal, so moving 2 to 3 puts the item behind its old neighbour.
  QListWidgetItem* item = lb->takeItem(from);
  lb->insertItem(to, item);
  lb->setCurrentRow(to);
}

}  // namespace

bool LbAnyItems(const QListWidget* lb) { return lb->count() > 0; }

bool LbAnySelected(const QListWidget* lb) {
  // With multiple selection the current row need not be selected, so the selection itself is
  // asked.
  if (MultiSelect(lb)) return !lb->selectedItems().isEmpty();
  return lb->count() > 0 && lb->currentRow() != -1;
}

QString LbCurrItem(const QListWidget* lb) {
  assert(lb->currentRow() != -1);
  return lb->currentItem()->text();
}

void LbSelItem(QListWidget* lb, int index) {
  if (index < 0 || index >= lb->count()) return;
  if (MultiSelect(lb))
    lb->item(index)->setSelected(true);
  else
    lb->setCurrentRow(index);
}

void LbSelFirst(QListWidget* lb) { LbSelItem(lb, 0); }

// On an empty list this passes -1, which LbSelItem ignores.
void LbSelLast(QListWidget* lb) { LbSelItem(lb, lb->count() - 1); }

void LbDel(QListWidget* lb) {
  const int index = lb->currentRow();
  assert(index != -1);
  delete lb->takeItem(index);
  // The item that moved up becomes current, or the new last one: deleting row 4 of 5 items leads
  // to row 3.
  if (lb->count() > 0) lb->setCurrentRow(index < lb->count() ? index : lb->count() - 1);
}

void LbMoveUp(QListWidget* lb) {
  assert(LbMoveUpEnabled(lb));
  const int index = lb->currentRow();
  Exchange(lb, index, index - 1);
}

void LbMoveDown(QListWidget* lb) {
  assert(LbMoveDownEnabled(lb));
  const int index = lb->currentRow();
  Exchange(lb, index, index + 1);
}

bool LbMoveUpEnabled(const QListWidget* lb) { return lb->count() > 0 && lb->currentRow() >= 1; }

bool LbMoveDownEnabled(const QListWidget* lb) {
  // Row -1 is excluded by name, since -1 + 1 would pass the last test.
  return lb->count() > 0 && lb->currentRow() != -1 && lb->currentRow() + 1 < lb->count();
}

}  // namespace gui
