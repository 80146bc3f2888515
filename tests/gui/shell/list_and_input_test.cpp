// The list-box routines of the list editors and the one-line input dialog.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "gui/shell/input_dialog.h"
#include "gui/shell/list_box_routines.h"

namespace {

// The text carries the original index, so after a move it still tells where an item came from.
void Fill(QListWidget& lb, int count) {
  for (int i = 0; i < count; ++i) lb.addItem(QString("item%1").arg(i));
}

QStringList Texts(const QListWidget& lb) {
  QStringList t;
  for (int i = 0; i < lb.count(); ++i) t << lb.item(i)->text();
  return t;
}

// Answers the next modal dialog: types the text and presses the button.
void AnswerNextDialog(const QString& text, const char* button) {
  // The call that opens the dialog blocks in its own event loop, so the answer has to be queued
  // before it. The zero timer fires inside that loop, when the dialog is the active modal widget.
  // The captures are by value because this function has returned by then.
  QTimer::singleShot(0, [text, button] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    QLineEdit* edit = gui::InputQueryEdit(dialog);
    // Emptying the edit first makes the typed text the whole answer, whatever value the dialog
    // started with.
    edit->clear();
    QTest::keyClicks(edit, text);
    // The button is found by its object name, so the names OK and Cancel are part of what the
    // dialog must keep.
    QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
  });
}

}  // namespace

// The list tests fill a QListWidget, set its current row and compare what a routine leaves behind.
// The dialog tests either queue an answer with AnswerNextDialog before the blocking call, or build
// the dialog without running it and inspect its edit.
class ListAndInputTest : public QObject {
  Q_OBJECT
 private slots:
  // The current row keeps its index if that still exists, otherwise it falls back to the new last
  // row. Deleting row 4 of five gives 3, deleting row 1 keeps 1, now on the following item, and an
  // emptied list has -1.
  void LbDel_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("expected_current");
    QTest::newRow("last of five") << 5 << 4 << 3;
    QTest::newRow("second of five") << 5 << 1 << 1;
    QTest::newRow("only item") << 1 << 0 << -1;
  }
  void LbDel() {
    QFETCH(int, count);
    QFETCH(int, current);
    QFETCH(int, expected_current);
    QListWidget lb;
    Fill(lb, count);
    lb.setCurrentRow(current);
    gui::LbDel(&lb);
    QCOMPARE(lb.count(), count - 1);
    QCOMPARE(lb.currentRow(), expected_current);
    // The new current item must be selected too, so that a second deletion can follow at once.
    QCOMPARE(gui::LbAnySelected(&lb), expected_current != -1);
  }

  // Up needs a row above and down a row below. Row -1, no current item, must disable both,
  // although it is smaller than the last row.
  void MoveEnabled_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");
    QTest::newRow("first") << 0 << false << true;
    QTest::newRow("middle") << 1 << true << true;
    QTest::newRow("last") << 2 << true << false;
    QTest::newRow("none") << -1 << false << false;
  }
  void MoveEnabled() {
    QFETCH(int, current);
    QFETCH(bool, up);
    QFETCH(bool, down);
    QListWidget lb;
    Fill(lb, 3);
    lb.setCurrentRow(current);
    QCOMPARE(gui::LbMoveUpEnabled(&lb), up);
    QCOMPARE(gui::LbMoveDownEnabled(&lb), down);
  }

  void MovesKeepTheItemCurrentAndChecked() {
    QListWidget lb;
    Fill(lb, 3);
    // The check mark shows that a move carries the item's state along and not just its text.
    lb.item(2)->setCheckState(Qt::Checked);
    lb.setCurrentRow(2);
    gui::LbMoveUp(&lb);
    QCOMPARE(Texts(lb), (QStringList{"item0", "item2", "item1"}));
    QCOMPARE(gui::LbCurrItem(&lb), QString("item2"));
    QCOMPARE(lb.item(1)->checkState(), Qt::Checked);
    // Moving down from row 1 undoes the move up, so the order and the current row are those of the
    // start.
    gui::LbMoveDown(&lb);
    QCOMPARE(Texts(lb), (QStringList{"item0", "item1", "item2"}));
    QCOMPARE(lb.currentRow(), 2);
  }

  void SelectingByIndex_data() {
    QTest::addColumn<bool>("multi");
    QTest::newRow("single selection") << false;
    QTest::newRow("multiple selection") << true;
  }
  void SelectingByIndex() {
    QFETCH(bool, multi);
    QListWidget lb;
    lb.setSelectionMode(multi ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    Fill(lb, 3);
    QVERIFY(!gui::LbAnySelected(&lb));
    // Three items have the rows 0 to 2, so 3 is the first index out of range.
    gui::LbSelItem(&lb, 3);  // beyond the list: nothing
    QVERIFY(!gui::LbAnySelected(&lb));
    // First and last are picked in turn: a multiple selection ends with rows 0 and 2, a single one
    // with row 2 alone.
    gui::LbSelFirst(&lb);
    gui::LbSelLast(&lb);
    QVERIFY(gui::LbAnySelected(&lb));
    // A multi-selection list adds to its selection; another moves its current item.
    QCOMPARE(lb.selectedItems().size(), multi ? 2 : 1);
    if (!multi) QCOMPARE(lb.currentRow(), 2);
  }

  void EmptyList() {
    QListWidget lb;
    QVERIFY(!gui::LbAnyItems(&lb));
    QVERIFY(!gui::LbAnySelected(&lb));
    // With no items, count - 1 is -1, and the routine has to leave the list as it is.
    gui::LbSelLast(&lb);
    QVERIFY(!gui::LbAnySelected(&lb));
  }

  void DialogSizeFollowsTheFont() {
    // The size scales with the two font measures: 315 is 45 times 7, and 126 is 63 eighths of 16.
    QCOMPARE(gui::InputDialogClientSize(QSize(7, 16)), QSize(315, 126));
  }

  void InputQueryOkGivesTheText() {
    QString value = "12";
    AnswerNextDialog("345", "OK");
    // The value goes in as the initial text and comes back changed when the function returns true.
    QVERIFY(gui::InputQueryOnTop("Go to Line Number", "Enter Line Number (1 to 400)", value, true));
    QCOMPARE(value, QString("345"));
  }

  void InputQueryCancelLeavesTheValue() {
    QString value = "12";
    AnswerNextDialog("345", "Cancel");
    // The text was typed before Cancel was pressed, so an unchanged value proves that it is
    // written on OK and not while typing.
    QVERIFY(!gui::InputQueryOnTop("Go to Line Number", "Enter Line Number (1 to 400)", value, false));
    QCOMPARE(value, QString("12"));
  }

  void InputQueryShowsTheValueSelected() {
    // The dialog is built but not run, so its edit can be examined without an event loop. The
    // pointer owns the dialog until the slot ends.
    const std::unique_ptr<QDialog> dialog = gui::CreateInputQueryDialog("Caption", "Prompt", "abc", true);
    QLineEdit* edit = gui::InputQueryEdit(dialog.get());
    QCOMPARE(edit->selectedText(), QString("abc"));
    QCOMPARE(edit->maxLength(), 255);
    // The last argument of the call above asks for the stay-on-top flag.
    QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(dialog->windowTitle(), QString("Caption"));
  }
};

QTEST_MAIN(ListAndInputTest)
#include "list_and_input_test.moc"
