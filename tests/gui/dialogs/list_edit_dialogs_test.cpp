/*
 * Drives the dialogs that edit lists of folders, files and names, mostly by calling their click
 * handlers directly instead of sending mouse events. A dialog takes its list as one string with
 * ";" between entries, and the tests read it back in the same form after each step. The private
 * home made before each test also replaces the platform's pickers, so a test that needs an answer
 * from one sets its own hook afterwards. The one test that goes through a modal call must arm its
 * helper before that call.
 */
#include "gui/dialogs/list_edit_dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "dialog_test_support.h"

using gui::TSelectCheckDialog;
using gui::TSelectDialog;

class ListEditDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  // QTest calls init and cleanup around each test and each data row. The hooks a test has set are
  // therefore undone before the next one starts.
  void init() { home_ = std::make_unique<dialog_tests::TPrivateHome>(); }
  void cleanup() { home_.reset(); }

  void CheckListTextRoundTrips_data() {
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("entries");  // text, "+" when checked, joined by "|"
    QTest::addColumn<QString>("written");
    QTest::newRow("marked first") << "C:\\Lib<+>;C:\\Src"
                                  << "C:\\Lib+|C:\\Src"
                                  << "C:\\Lib<+>;C:\\Src";
    QTest::newRow("marked last") << "a;b<+>"
                                 << "a|b+"
                                 << "a;b<+>";
    // Two marked entries that differ only in letter case become one, with the first spelling kept;
    // the next row shows that unmarked repeats stay.
    QTest::newRow("case twins with marks") << "Lib<+>;LIB<+>"
                                           << "Lib+"
                                           << "Lib<+>";
    QTest::newRow("unmarked kept twice") << "x;x"
                                         << "x|x"
                                         << "x;x";
    QTest::newRow("blanks around the text") << "  a;b  "
                                            << "a|b"
                                            << "a;b";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
  }
  void CheckListTextRoundTrips() {
    QFETCH(QString, items);
    QFETCH(QString, entries);
    QFETCH(QString, written);
    TSelectCheckDialog d(items, "h", "c", "hint", false, false, 53);
    QStringList shown;
    // Rebuilds the rows as shown, with "+" after a checked one, so the marks are tested apart from
    // the text written back.
    for (int i = 0; i < d.Editor()->Count(); ++i)
      shown << d.Editor()->EntryText(i) + (d.Editor()->EntryChecked(i) ? "+" : "");
    QCOMPARE(shown.join('|'), entries);
    QCOMPARE(d.GetItemsText(), written);
  }

  // Unlike the check list, the plain list drops an unmarked repeat: ALPHA goes and the first
  // spelling stays. The last folder starts out as the first entry.
  void PlainListDropsCaseTwins() {
    TSelectDialog d("Alpha;beta;ALPHA", "h", "c", false, false, 53);
    QCOMPARE(d.GetItemsText(), QString("Alpha;beta"));
    QCOMPARE(d.Editor()->LastFolder(), QString("Alpha"));
  }

  void AddRefusesACaseVariantAndReplaceWaitsForARealChange() {
    TSelectDialog d("Alpha;Beta", "h", "c", false, false, 53);
    gui::TListEditPanel* e = d.Editor();
    e->SelectRow(0);
    e->Element()->setText("ALPHA");
    QVERIFY(e->AddButton()->isEnabled());
    QVERIFY(!e->ReplaceButton()->isEnabled());  // only the letter case differs
    // The button is enabled, but the click adds nothing because Alpha is there in another case:
    // the count stays at 2.
    e->CmdAddClick();
    QCOMPARE(e->Count(), 2);
    e->Element()->setText("  Gamma ");
    QVERIFY(e->ReplaceButton()->isEnabled());
    e->CmdAddClick();
    QCOMPARE(d.GetItemsText(), QString("Alpha;Beta;Gamma"));  // trimmed, and selected
    QCOMPARE(e->List()->currentRow(), 2);
  }

  void ButtonsFollowTheSelection_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("del");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");
    QTest::newRow("first") << 0 << true << false << true;
    QTest::newRow("middle") << 1 << true << true << true;
    QTest::newRow("last") << 2 << true << true << false;
    // Row -1 is Qt's value for no selection, and then no button has an entry to work on.
    QTest::newRow("none") << -1 << false << false << false;
  }
  void ButtonsFollowTheSelection() {
    QFETCH(int, row);
    QFETCH(bool, del);
    QFETCH(bool, up);
    QFETCH(bool, down);
    TSelectDialog d("a;b;c", "h", "c", false, false, 53);
    d.Editor()->SelectRow(row);
    QCOMPARE(d.Editor()->DeleteButton()->isEnabled(), del);
    QCOMPARE(d.Editor()->UpButton()->isEnabled(), up);
    QCOMPARE(d.Editor()->DownButton()->isEnabled(), down);
  }

  void DeleteAndMovesKeepTheCheckMarks() {
    TSelectCheckDialog d("a<+>;b;c<+>", "h", "c", "hint", false, false, 53);
    gui::TListEditPanel* e = d.Editor();
    e->SelectRow(2);
    // The list goes from a, b, c to a, c, b. The mark of c moves with it and the selection follows
    // from row 2 to row 1.
    e->CmdUpClick();
    QCOMPARE(d.GetItemsText(), QString("a<+>;c<+>;b"));
    QCOMPARE(e->List()->currentRow(), 1);
    e->SelectRow(2);
    e->CmdDeleteClick();  // the last entry: the new last one is selected
    QCOMPARE(d.GetItemsText(), QString("a<+>;c<+>"));
    QCOMPARE(e->List()->currentRow(), 1);
    // Two entries are left and each delete selects a remaining one, so two clicks empty the list
    // without a new selection.
    e->CmdDeleteClick();
    e->CmdDeleteClick();
    QCOMPARE(e->Count(), 0);
    for (QPushButton* b : {e->DeleteButton(), e->UpButton(), e->DownButton(), e->ReplaceButton()})
      QVERIFY(!b->isEnabled());
  }

  void BrowsedFolderIsAddedAtOnce() {
    QString started_in;
    gui::DialogPlatform().choose_folder = [&](QWidget*, const QString&, const QString& start) {
      started_in = start;
      return QString("/src/lib");
    };
    TSelectDialog d("/first;/second", "h", "c", true, false, 53);
    // The picker opens in the first entry's folder, since nothing has been browsed yet. Its answer
    // goes into the list without a click on Add and becomes the next starting folder.
    d.Editor()->CmdBrowseClick();
    QCOMPARE(started_in, QString("/first"));
    QCOMPARE(d.GetItemsText(), QString("/first;/second;/src/lib"));
    QCOMPARE(d.Editor()->LastFolder(), QString("/src/lib"));
  }

  void SelectItemsHandsBackOnlyOnOk_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("result");
    QTest::newRow("ok") << true << "a;b;c";
    QTest::newRow("cancel") << false << "a;b";
  }
  void SelectItemsHandsBackOnlyOnOk() {
    QFETCH(bool, ok);
    QFETCH(QString, result);
    // Armed before SelectItems, which does not return until its dialog is closed; the timer acts
    // inside that dialog's event loop.
    dialog_tests::WhenModal<TSelectDialog>([ok](TSelectDialog* d) {
      d->Editor()->Element()->setText("c");
      d->Editor()->CmdAddClick();
      ok ? d->accept() : d->reject();
    });
    QString items = "a;b";
    QCOMPARE(gui::SelectItems(items, "h", "c", false, false, 53), ok);
    // On cancel the caller's string must be untouched, although c had already been added inside
    // the dialog.
    QCOMPARE(items, result);
  }

  void FilesDialogKeepsOneEntryPerNameInNamesOnlyMode() {
    // One answer for each of the two clicks below; a third call would read past the end of the
    // array.
    QStringList answers[] = {{"/one/Unit1.pas", "/one/Zeta.pas"}, {"/two/UNIT1.pas", "/two/alpha.pas"}};
    int call = 0;
    QString second_start;
    gui::DialogPlatform().open_files = [&](QWidget*, const QString& start, const QString&, const QString&, bool) {
      if (call == 1) second_start = start;
      return answers[call++];
    };
    gui::TSelectFilesDialog d("", "h", "c", "Pascal files (*.pas)", "/start", false, 53, true);
    d.CmdAddClick();
    d.CmdAddClick();
    // Folders are dropped in this mode, so UNIT1.pas from /two counts as a repeat of Unit1.pas and
    // three of the four picks remain.
    QCOMPARE(d.GetFilesText(), QString("alpha.pas;Unit1.pas;Zeta.pas"));  // sorted without letter case
    // The second picker opens where the first files came from, no longer in /start.
    QCOMPARE(second_start, QString("/one"));
    QVERIFY(d.RemoveAllButton()->isEnabled());
    QVERIFY(!d.RemoveButton()->isEnabled());
  }

  void FilesDialogRemovesTheSelectedFile() {
    gui::TSelectFilesDialog d("b.pas;A.pas;c.pas", "h", "c", "Pascal files (*.pas)", "/", false, 53, true);
    QCOMPARE(d.GetFilesText(), QString("A.pas;b.pas;c.pas"));
    QVERIFY(!d.RemoveButton()->isEnabled());
    // Row 2 is c.pas in the sorted list, not in the order given. Once it is removed, the selection
    // falls back to the new last row, 1.
    d.Files()->setCurrentRow(2);
    QVERIFY(d.RemoveButton()->isEnabled());
    d.CmdRemoveClick();
    QCOMPARE(d.GetFilesText(), QString("A.pas;b.pas"));
    QCOMPARE(d.Files()->currentRow(), 1);
    d.CmdRemoveAllClick();
    QCOMPARE(d.GetFilesText(), QString());
    QVERIFY(!d.RemoveAllButton()->isEnabled());
    QVERIFY(!d.RemoveButton()->isEnabled());
  }

  void ListboxDialogCountsItsEntries() {
    gui::TListboxDialog d;
    d.LabelFormat = "Select a class %s:";
    d.AddEntry("TFoo", 7);
    d.AddEntry("TBar", 9);
    d.show();
    // %s becomes " (2)" with its own leading space, hence the two spaces. With no choice made, the
    // first entry counts as selected and gives its number, 7.
    QCOMPARE(d.Label()->text(), QString("Select a class  (2):"));
    QCOMPARE(d.SelectedObject().toInt(), 7);
  }

 private:
  // Held by pointer so that init can build a new home for each test and cleanup can destroy it,
  // which also resets the platform hooks.
  std::unique_ptr<dialog_tests::TPrivateHome> home_;
};

QTEST_MAIN(ListEditDialogsTest)
#include "list_edit_dialogs_test.moc"
