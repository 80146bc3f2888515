// Editor tabs: one tab per real file, the reload question after an outside
// update, write modes, closing rules, history and the shared font size.
#include <QAbstractButton>
#include <QApplication>
#include <QWheelEvent>
#include <QDir>
#include <QTabBar>
#include <QTest>

#include "analysed_project.h"
#include "editor_fixture.h"
#include "gui/editor/editor_tabs.h"
#include "gui/editor/file_watcher.h"
#include "options/app_options.h"
#include "source/source_module.h"
#include "source/source_module_list.h"

using namespace editor_testing;

namespace {

// The page control with scripted answers; every question is recorded.
struct TPages {
  // The control works on this very options object, which is why a test can change a setting after
  // construction and later read back a size the control stored. Options is declared before pages
  // so that it exists first and is destroyed last.
  TPages() : pages(nullptr, options, nullptr) {
    gui::TEditorDialogs dialogs;
    dialogs.Ask = [this](QWidget*, const QString&, const QString& text, QMessageBox::Icon,
                         QMessageBox::StandardButtons) {
      questions << text;
      // Answers are used up in the order a test queued them. With none left the reply is No, so a
      // test that queues nothing declines a reload.
      return answers.isEmpty() ? QMessageBox::No : answers.takeFirst();
    };
    dialogs.Choose = [](QWidget*, const QString&, const QString&, const QStringList&, int&) { return false; };
    pages.SetDialogs(dialogs);
    pages.resize(800, 600);
  }
  options::TAppOptions options;
  gui::TEditorsPageControl pages;
  QStringList questions;
  QList<QMessageBox::StandardButton> answers;
};

// Sends real key events, which a read-only view ignores. Callers therefore open the file with
// write mode 2 or call SetViewReadOnly(false) first.
void Type(gui::TCvxEditorView* view, const QString& text) {
  view->setCursorPosition(0, 0);
  QTest::keyClicks(view, text);
}

}  // namespace

// Each test builds its own folder and its own TPages, so no tab, answer or history entry carries
// over. Outside changes are mostly reported by calling FileChanged on the tab, which gives exact
// control of kind and time; one test goes through the real watcher. Lines and carets count from 0.
class EditorTabsTest : public QObject {
  Q_OBJECT
 private slots:
  void OneTabPerRealFile_data() {
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("tabs");
    QTest::newRow("same path") << "Unit1.pas" << 1;
    QTest::newRow("same file through another folder") << "sub/../Unit1.pas" << 1;
    // Needs a file system that tells upper from lower case; elsewhere both names would be one
    // file.
    QTest::newRow("other letter case is another file") << "unit1.pas" << 2;
  }
  void OneTabPerRealFile() {
    QFETCH(QString, second);
    QFETCH(int, tabs);
    QTemporaryDir dir;
    // The folder must exist, or "sub/../Unit1.pas" could not be resolved to the real file.
    QDir(dir.path()).mkdir("sub");
    WriteFile(dir, "Unit1.pas", "unit Unit1;\ninterface\nimplementation\nend.\n");
    WriteFile(dir, "unit1.pas", "unit unit1;\nend.\n");
    TPages t;
    t.pages.OpenFileAt(dir.filePath("Unit1.pas"), 2, false);
    gui::TCvxEditorView* view = t.pages.OpenFileAt(dir.filePath(second), 1, false);
    QCOMPARE(t.pages.count(), tabs);
    QCOMPARE(t.pages.ActiveView(), view);
    // The caret goes to the line asked for even when the file already had a tab: it was at 2 and
    // is now at 1.
    QCOMPARE(view->GetCaretLine(), 1);
    // Each opening adds a history entry, also when it reuses the tab.
    QCOMPARE(t.pages.History().Count(), 2);
    QCOMPARE(t.pages.tabText(0), QString("Unit1.pas      "));
  }

  void ReloadQuestion_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QList<int>>("seconds");  // clock of each notification
    QTest::addColumn<int>("saved");           // seconds from the file date to the save; -1 never saved
    QTest::addColumn<int>("questions");
    const int update = static_cast<int>(gui::TFileChangeKind::kUpdate);
    QTest::newRow("update") << update << false << QList<int>{0} << -1 << 1;
    QTest::newRow("two updates within 2 s") << update << false << QList<int>{0, 1} << -1 << 1;
    // The limit itself counts as apart: a second update after 1 s is swallowed, one after exactly
    // 2 s asks again.
    QTest::newRow("two updates 2 s apart") << update << false << QList<int>{0, 2} << -1 << 2;
    QTest::newRow("after a save from the editor") << update << false << QList<int>{0} << 0 << 0;
    // The save lies 3 s before the file's date, so the file must have been written again by
    // something else. In the row above both times are equal and the update is taken for the
    // editor's own write.
    QTest::newRow("3 s after the save") << update << false << QList<int>{0} << -3 << 1;
    QTest::newRow("delete") << static_cast<int>(gui::TFileChangeKind::kDelete) << false << QList<int>{0} << -1 << 0;
    QTest::newRow("rename") << static_cast<int>(gui::TFileChangeKind::kRename) << false << QList<int>{0} << -1 << 0;
    QTest::newRow("create") << static_cast<int>(gui::TFileChangeKind::kCreate) << false << QList<int>{0} << -1 << 0;
    QTest::newRow("modified in the editor") << update << true << QList<int>{0} << -1 << 1;
  }
  void ReloadQuestion() {
    QFETCH(int, kind);
    QFETCH(bool, modified);
    QFETCH(QList<int>, seconds);
    QFETCH(int, saved);
    QFETCH(int, questions);
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "Unit1.pas", "unit Unit1;\nend.\n");
    TPages t;
    gui::TCvxEditorView* view = t.pages.OpenFileAt(path, 0, false);
    view->SetViewReadOnly(false);
    if (modified) Type(view, "x");
    gui::TEditorTabSheet* tab = t.pages.ActiveTab();
    const QDateTime file_date = QFileInfo(path).lastModified();
    // The value -1 leaves SavedTime untouched, so the table cannot express a save one second
    // before the file date.
    if (saved >= 0 || saved < -1) tab->SavedTime = file_date.addSecs(saved);
    // Starting 100 s ahead puts every notification later than the opening of the tab, whatever
    // time the setup took.
    const QDateTime start = QDateTime::currentDateTime().addSecs(100);
    for (int s : seconds) {
      // The clock is replaced before each notification, so seconds pass without waiting.
      tab->SetClock([start, s] { return start.addSecs(s); });
      // Only the report is made up; the file on disk stays as it was. The question thus depends on
      // kind, clock and dates, not on a comparison of the text.
      tab->FileChanged(static_cast<gui::TFileChangeKind>(kind), path, QString());
    }
    QCOMPARE(t.questions.size(), questions);
    // Without a question there is no first text to compare.
    if (questions == 0) return;
    const QString expected =
        modified ? path + " has been updated outside of CVX. The file has also been modified in CVX. "
                          "Reloading the file from disk will overwrite these changes. Reload?"
                 : path + " has been updated outside of CVX. Reload?";
    QCOMPARE(t.questions.first(), expected);
  }

  // Yes loads the file afresh: the new text, no marks, the same tab.
  void ReloadReplacesTheEditor() {
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "Unit1.pas", "unit Unit1;\nend.\n");
    TPages t;
    gui::TCvxEditorView* old_view = t.pages.OpenFileAt(path, 0, false);
    old_view->SetViewReadOnly(false);
    Type(old_view, "x");
    int created = 0;
    // Connected after the first opening, so the counter sees the reload alone.
    connect(&t.pages, &gui::TEditorsPageControl::EditorChanged, this, [&created] { ++created; });
    WriteFile(dir, "Unit1.pas", "unit Unit1;\n// changed\nend.\n");
    // Has to be queued before FileChanged, which asks during the call.
    t.answers << QMessageBox::Yes;
    t.pages.ActiveTab()->FileChanged(gui::TFileChangeKind::kUpdate, path, QString());
    gui::TCvxEditorView* view = t.pages.ActiveView();
    // The old view is compared by address and not used again, since the reload puts another one in
    // its place.
    QVERIFY(view != old_view);
    // Three lines of text and the empty one after the last line break make four. The marks have
    // one digit for each, and the typed x has left none.
    QCOMPARE(view->lines(), 4);
    QCOMPARE(MarksText(*view->Document()), QString("0000"));
    QCOMPARE(t.pages.count(), 1);
    QCOMPARE(created, 1);
  }

  // A save from the editor stamps the tab: its own write asks nothing.
  void SaveFromTheEditorAsksNothing() {
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "Unit1.pas", "unit Unit1;\nend.\n");
    TPages t;
    // Set before opening, so that the view comes up writable and Type has an effect.
    t.options.SourceTextWriteMode = 2;
    gui::TCvxEditorView* view = t.pages.OpenFileAt(path, 0, false);
    Type(view, "x");
    view->Document()->Save();
    // Reports the editor's own write as the watcher would. SavedTime, set by the save, matches the
    // file's date, so no question follows.
    t.pages.ActiveTab()->FileChanged(gui::TFileChangeKind::kUpdate, path, QString());
    QVERIFY(t.questions.isEmpty());
  }

  // The watcher sees a change another program makes, also one saved by
  // writing a new file and renaming it over the old one.
  void WatcherReportsOutsideUpdates() {
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "Unit1.pas", "unit Unit1;\nend.\n");
    TPages t;
    t.pages.OpenFileAt(path, 0, false);
    WriteFile(dir, "Unit1.pas", "unit Unit1;\n// one\nend.\n");
    // The watcher's report arrives through the event loop, which this macro keeps running until
    // the count is right or its time is up. The unanswered question counts as No, so the same tab
    // stays open.
    QTRY_COMPARE(t.questions.size(), 1);
    // Moves the tab's clock a minute on; otherwise the second update could fall within 2 s of the
    // first and be swallowed.
    t.pages.ActiveTab()->SetClock([] { return QDateTime::currentDateTime().addSecs(60); });
    WriteFile(dir, "Unit1.tmp", "unit Unit1;\n// two\nend.\n");
    // QFile::rename does not replace an existing file, so the old one is removed first. For a
    // moment the path does not exist, and the tab has to notice the new file all the same. The
    // removal adds no question of its own, as the total of 2 shows.
    QFile::remove(path);
    QFile::rename(dir.filePath("Unit1.tmp"), path);
    QTRY_COMPARE(t.questions.size(), 2);
  }

  void WriteModes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("read_only");
    QTest::newRow("read only") << 0 << "Unit1.pas" << true;
    QTest::newRow("project folder") << 1 << "Unit1.pas" << false;
    // Mode 1 allows writing in the main file's own folder but not below it.
    QTest::newRow("sub-folder of the project") << 1 << "sub/Unit2.pas" << true;
    QTest::newRow("writable") << 2 << "sub/Unit2.pas" << false;
  }
  void WriteModes() {
    QFETCH(int, mode);
    QFETCH(QString, file);
    QFETCH(bool, read_only);
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("sub");
    WriteFile(dir, "Project1.dpr", "program Project1;\nbegin\nend.\n");
    WriteFile(dir, file, "unit U;\nend.\n");
    TPages t;
    t.options.SourceTextWriteMode = mode;
    gui::TEditorAnalysis analysis;
    // The main file's path is enough to decide the write mode; nothing has been analysed here. It
    // is handed over before the file is opened.
    analysis.MainFile = dir.filePath("Project1.dpr");
    t.pages.SetAnalysis(analysis);
    QCOMPARE(t.pages.OpenFileAt(dir.filePath(file), 0, false)->isReadOnly(), read_only);
  }

  void CloseAllOtherDocuments() {
    QTemporaryDir dir;
    TPages t;
    for (int i = 1; i <= 5; ++i) t.pages.OpenFileAt(WriteFile(dir, QString("U%1.pas").arg(i), "end."), 0, false);
    // Index 2 is the third tab, U3, the one that must survive. The argument true spares the active
    // tab.
    t.pages.setCurrentIndex(2);
    QVERIFY(t.pages.CloseAllEditors(true));
    QCOMPARE(t.pages.count(), 1);
    // Tabs keep the canonical path, which differs from dir's path when the temporary folder is
    // reached through a symbolic link.
    QCOMPARE(t.pages.ActiveTab()->FileName(), QFileInfo(dir.filePath("U3.pas")).canonicalFilePath());
  }

  // Closing goes from the last tab to the first; Cancel stops there.
  void CancelStopsClosing() {
    QTemporaryDir dir;
    TPages t;
    t.options.SourceTextWriteMode = 2;
    for (int i = 1; i <= 5; ++i) t.pages.OpenFileAt(WriteFile(dir, QString("U%1.pas").arg(i), "end."), 0, false);
    // Tabs count from 0, so U2 and U4 are the changed ones.
    Type(t.pages.Tab(1)->View(), "x");
    Type(t.pages.Tab(3)->View(), "x");
    // U5 closes unasked, U4 asks and No drops its edit, U3 closes unasked, and U2 gets Cancel. U1
    // and U2 remain, after two questions.
    t.answers << QMessageBox::No << QMessageBox::Cancel;
    QVERIFY(!t.pages.CloseAllEditors(false));
    QCOMPARE(t.pages.count(), 2);
    QCOMPARE(t.questions.size(), 2);
    QVERIFY(t.questions[1].endsWith("U2.pas\"?"));
  }

  // The close box asks to save a changed document, as Close does.
  void CloseBoxAsksToSave() {
    QTemporaryDir dir;
    TPages t;
    t.options.SourceTextWriteMode = 2;
    const QString path = WriteFile(dir, "U1.pas", "end.");
    Type(t.pages.OpenFileAt(path, 0, false), "x");
    // The close box is the button the tab bar holds on the right side of the tab.
    auto* close = qobject_cast<QAbstractButton*>(t.pages.tabBar()->tabButton(0, QTabBar::RightSide));
    QVERIFY(close);
    t.answers << QMessageBox::Cancel;
    close->click();
    QCOMPARE(t.pages.count(), 1);
    // Comparing the whole list also proves that a single question was asked.
    QCOMPARE(t.questions, QStringList{"Do you want to save \"" + QFileInfo(path).canonicalFilePath() + "\"?"});
    t.answers << QMessageBox::No;
    close->click();
    QCOMPARE(t.pages.count(), 0);
    // No closes the tab without writing: the x is not in the file.
    QCOMPARE(ReadFile(path), QByteArray("end."));
  }

  // A save that fails keeps the tab and its edits, and says why.
  void FailedSaveKeepsTheTab() {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("gone");
    const QString path = WriteFile(dir, "gone/U1.pas", "end.");
    TPages t;
    t.options.SourceTextWriteMode = 2;
    gui::TCvxEditorView* view = t.pages.OpenFileAt(path, 0, false);
    Type(view, "x");
    // With its folder gone, the file cannot be written.
    QDir(dir.filePath("gone")).removeRecursively();
    // Yes accepts the offer to save. The error message then comes through the same Ask, so it
    // needs an answer of its own and is recorded as the second question.
    t.answers << QMessageBox::Yes << QMessageBox::Ok;
    QVERIFY(!t.pages.CloseActiveEditor());
    QCOMPARE(t.pages.count(), 1);
    QCOMPARE(t.questions.size(), 2);
    QVERIFY(t.questions[1].startsWith("Cannot write"));
    // The document must still count as changed, or a later close would drop the edit without
    // asking.
    QVERIFY(view->Document()->IsModified());
  }

  void FontSizeForEveryEditor() {
    QTemporaryDir dir;
    TPages t;
    t.options.SourceTextFontSize = 10;
    t.pages.OpenFileAt(WriteFile(dir, "U1.pas", "end."), 0, false);
    t.pages.OpenFileAt(WriteFile(dir, "U2.pas", "end."), 0, false);
    // One call reaches three places: the stored option, the active tab and the tab behind it.
    t.pages.SetEditorFontSize(14);
    QCOMPARE(t.options.SourceTextFontSize, 14);
    QCOMPARE(t.pages.Tab(0)->View()->FontSize(), 14);
    QCOMPARE(t.pages.Tab(1)->View()->FontSize(), 14);
  }

  // A report line counts the lines the analysis saw; edits since then move it.
  void OpenAtAnalysedLine_data() {
    QTest::addColumn<QString>("edit");  // "insert" two lines at the top, or "delete" line 5
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("map");
    QTest::addColumn<int>("caret");
    QTest::newRow("lines typed above") << "insert" << 5 << true << 7;
    QTest::newRow("not mapped") << "insert" << 5 << false << 5;
    QTest::newRow("line deleted since") << "delete" << 5 << true << 5;
    QTest::newRow("line below a deleted one") << "delete" << 6 << true << 5;
  }
  void OpenAtAnalysedLine() {
    QFETCH(QString, edit);
    QFETCH(int, line);
    QFETCH(bool, map);
    QFETCH(int, caret);
    QTemporaryDir dir;
    TPages t;
    t.options.SourceTextWriteMode = 2;
    const QString path = WriteFile(dir, "U1.pas", "a\nb\nc\nd\ne\nf\ng\nh\n");
    gui::TCvxEditorView* view = t.pages.OpenFileAt(path, 0, false);
    if (edit == "insert") {
      QTest::keyClick(view, Qt::Key_Return);
      QTest::keyClick(view, Qt::Key_Return);
    } else {
      view->setSelection(5, 0, 6, 0);
      QTest::keyClick(view, Qt::Key_Delete);
    }
    t.pages.OpenFileAt(path, line, map);
    QCOMPARE(view->GetCaretLine(), caret);
    // Opening at a line also selects its text. The selection leaves out the line break that text()
    // returns, hence trimmed().
    QCOMPARE(view->selectedText(), view->text(caret).trimmed());
  }

  // Ctrl and the wheel over one editor resize them all and store the size.
  void WheelResizesEveryEditor() {
    QTemporaryDir dir;
    TPages t;
    t.options.SourceTextFontSize = 10;
    t.pages.OpenFileAt(WriteFile(dir, "U1.pas", "end."), 0, false);
    gui::TCvxEditorView* second = t.pages.OpenFileAt(WriteFile(dir, "U2.pas", "end."), 0, false);
    // An angle of -120 is one notch of the wheel towards the user, which takes the size from 10 to
    // 9.
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    // Sent to the viewport of the second editor alone; the first must follow through the page
    // control. sendEvent returns after the event is handled, so no waiting is needed.
    QApplication::sendEvent(second->viewport(), &wheel);
    QCOMPARE(t.options.SourceTextFontSize, 9);
    QCOMPARE(t.pages.Tab(0)->View()->FontSize(), 9);
    QCOMPARE(second->FontSize(), 9);
  }

  // Save As writes the new file and the tab follows it.
  void SaveAsRenamesTheTab() {
    QTemporaryDir dir;
    TPages t;
    t.options.SourceTextWriteMode = 2;
    gui::TCvxEditorView* view = t.pages.OpenFileAt(WriteFile(dir, "U1.pas", "end."), 0, false);
    Type(view, "x");
    view->Document()->SaveAs(dir.filePath("U9.pas"));
    QCOMPARE(ReadFile(dir.filePath("U9.pas")), QByteArray("xend."));
    // The edit goes to the new file only; the old one keeps the text it had on disk.
    QCOMPARE(ReadFile(dir.filePath("U1.pas")), QByteArray("end."));
    QCOMPARE(t.pages.tabText(0), QString("U9.pas      "));
    QCOMPARE(t.pages.ActiveTab()->FileName(), dir.filePath("U9.pas"));
  }

  // Back after a jump returns to where it started, while that tab is open.
  void BackAfterJump() {
    TAnalysedProject project;
    project.Write("Project1.dpr", "program Project1;\nuses Unit1 in 'Unit1.pas', Unit2 in 'Unit2.pas';\nbegin\nend.\n");
    project.Write("Unit2.pas", "unit Unit2;\n\ninterface\n\nvar\n  Total: Integer;\n\nimplementation\n\nend.\n");
    project.Write("Unit1.pas",
                  "unit Unit1;\n\ninterface\n\nuses Unit2;\n\nimplementation\n\nprocedure Run;\nbegin\n"
                  "  Total := 1;\nend;\n\nend.\n");
    QVERIFY(project.Analyse("Project1.dpr"));
    TPages t;
    t.pages.SetAnalysis(project.Analysis());
    gui::TCvxEditorView* unit1 = t.pages.OpenFileAt(project.Path("Unit1.pas"), 10, false);
    QVERIFY(t.pages.Navigator());
    const int unit2 = project.Modules().IndexOf("Unit2");
    const source::TSourceModule* module = project.Modules().GetModule(unit2);
    t.pages.JumpToLocation(source::MakeLocation(unit2, module->GetExpandedLine(5)), unit1->GetCaretPosition(), true);
    QCOMPARE(t.pages.ActiveTab()->FileName(), QFileInfo(project.Path("Unit2.pas")).canonicalFilePath());
    QCOMPARE(t.pages.ActiveView()->GetCaretLine(), 5);
    int line = -1;
    // GoBack switches the tab itself and hands the line back through its argument.
    QVERIFY(t.pages.GoBack(line));
    QCOMPARE(line, 10);
    QCOMPARE(t.pages.ActiveView(), unit1);
    // With the start's tab closed, Back has nowhere to go and the caret stays.
    QVERIFY(t.pages.GoForward(line));
    t.pages.CloseEditor(unit1);
    t.pages.ActiveView()->setCursorPosition(2, 0);
    QVERIFY(!t.pages.GoBack(line));
    QCOMPARE(t.pages.ActiveView()->GetCaretLine(), 2);
  }

  // Ctrl+Enter on a used unit's name opens that unit at its first line.
  void CtrlEnterOpensUsedUnit() {
    TAnalysedProject project;
    project.Write("Project1.dpr", "program Project1;\nuses Unit1 in 'Unit1.pas', Unit2 in 'Unit2.pas';\nbegin\nend.\n");
    project.Write("Unit2.pas", "unit Unit2;\n\ninterface\n\nimplementation\n\nend.\n");
    project.Write("Unit1.pas", "unit Unit1;\n\ninterface\n\nuses Unit2;\n\nimplementation\n\nend.\n");
    QVERIFY(project.Analyse("Project1.dpr"));
    TPages t;
    t.pages.SetAnalysis(project.Analysis());
    gui::TCvxEditorView* unit1 = t.pages.OpenFileAt(project.Path("Unit1.pas"), 4, false);
    // Column 6 of "uses Unit2;" lies inside the unit's name, which starts at column 5.
    unit1->setCursorPosition(4, 6);
    QTest::keyClick(unit1, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(t.pages.count(), 2);
    QCOMPARE(t.pages.ActiveTab()->FileName(), QFileInfo(project.Path("Unit2.pas")).canonicalFilePath());
    QCOMPARE(t.pages.ActiveView()->GetCaretLine(), 0);
    // The unit is found through the analysis, without a question to the user.
    QVERIFY(t.questions.isEmpty());
  }
};

// The tests create widgets and send key events, so they need a full QApplication.
QTEST_MAIN(EditorTabsTest)
#include "editor_tabs_test.moc"
