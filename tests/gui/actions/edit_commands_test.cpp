// Edit, find and print commands on a text report view: Copy follows the
// focus also onto the report tabs' strip, Search Again goes on after the
// previous hit, and a report printed to PDF shows its first lines, without
// line numbers and without a stray byte-order mark.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <Qsci/qsciprinter.h>

#include "gui/shell/app_handler.h"
#include "gui/actions/edit_commands.h"
#include "gui/actions/incremental_search.h"
#include "gui/shell/main_form.h"
#include "gui/shell/page_control.h"
#include "gui/editor/editor_tabs.h"
#include "gui/reports/report_pages.h"
#include "gui/editor/source_editor.h"
#include "gui/reports/text_report_viewer.h"
#include "tests/gui/actions/actions_test_env.h"

namespace {

// Builds the report tab by hand, without running an analysis. The page owns the layout, and the
// layout hands the view to the page, so nothing here needs deleting. FinishIndexing runs before
// the return, so callers can set the caret, select or print at once.
gui::TSourceBufferedViewer* AddViewerPage(gui::TPageControlDeluxe* pages, const QString& file) {
  auto* page = new gui::TTabSheetDeluxe(pages, QStringLiteral("report"));
  auto* layout = new QVBoxLayout(page);
  auto* view = new gui::TSourceBufferedViewer;
  layout->addWidget(view);
  pages->setCurrentWidget(page);
  view->OpenFile(file);
  view->FinishIndexing();
  return view;
}

// Focus can arrive only after events are processed, so this waits up to two seconds for it. It
// returns false if the widget never gets it, for instance while its window is not the active one;
// the tests therefore wait for the window first.
bool Focus(QWidget* widget) {
  widget->setFocus(Qt::OtherFocusReason);
  return QTest::qWaitFor([widget] { return QApplication::focusWidget() == widget; }, 2000);
}

// A main window in its own test environment, shown and asked to become active. Members are built
// in the order they are declared and destroyed in reverse, so env must stay first: it outlives the
// window.
struct Shown {
  ActionsTestEnv env;
  // The comma expression is there for its side effect: WriteCommon runs after env exists and
  // before window is constructed. The stored 0 has no use of its own. Moving this member below
  // window would build the window before that call.
  int ini = (env.WriteCommon(), 0);
  gui::TMF window;
  Shown() {
    window.show();
    window.activateWindow();
  }
  QString UnitFile() const { return env.Root() + "/Unit1.pas"; }
  // Writes Unit1.pas, opens it in an editor that may be edited and gives
  // that editor the focus; nullptr when any step fails.
  gui::TCvxEditorView* EditUnit(const QString& text) {
    ShellTestEnv::WriteFile(UnitFile(), text);
    auto* editors = qobject_cast<gui::TEditorsPageControl*>(window.EditorsPage());
    if (!editors) return nullptr;
    editors->OpenFileAt(UnitFile(), 0, false);
    gui::TCvxEditorView* view = editors->ActiveView();
    if (!view) return nullptr;
    // The tests go on to change the text, so the view is made writable whatever state it was
    // opened in.
    view->setReadOnly(false);
    return Focus(view) ? view : nullptr;
  }
};

}  // namespace

// Every test builds its own Shown, so windows and dialog hooks do not carry over from one to the
// next; the clipboard is shared, so the copy test clears it. A slot ending in _data feeds rows to
// the slot of the same name, which then runs once per row.
class EditCommandsTest : public QObject {
  Q_OBJECT
 private slots:
  void CopyFollowsTheFocus_data();
  void CopyFollowsTheFocus();
  void SearchAgainGoesOnAfterThePreviousHit();
  void EditorFindAndReplace();
  void SaveWritesTheFocusedModifiedDocument();
  void APrintedReportShowsItsFirstLines_data();
  void APrintedReportShowsItsFirstLines();
  void APrintedReportKeepsItsColumns();
  void IncrementalSearchInAnEditor();
};

void EditCommandsTest::CopyFollowsTheFocus_data() {
  QTest::addColumn<bool>("on_tab_strip");
  QTest::newRow("the view") << false;
  QTest::newRow("the report tabs' strip") << true;
}

void EditCommandsTest::CopyFollowsTheFocus() {
  QFETCH(bool, on_tab_strip);
  Shown s;
  QVERIFY(QTest::qWaitForWindowActive(&s.window));
  const QString file = s.env.Root() + "/report.txt";
  ShellTestEnv::WriteFile(file, "alpha\nbeta\n");
  gui::TSourceBufferedViewer* view = AddViewerPage(s.window.ReportsPage(), file);
  view->SelectAll();
  // Cleared so that text left by an earlier row cannot pass for a successful copy.
  QApplication::clipboard()->clear();
  QVERIFY(Focus(on_tab_strip ? static_cast<QWidget*>(s.window.ReportsPage()->tabBar()) : view));
  // Brings the actions' enabled state up to date with the new focus now, without waiting for the
  // event loop. It matters because trigger() does nothing on a disabled action.
  s.window.UpdateActions();
  QVERIFY(s.window.Action("acCopy")->isEnabled());
  s.window.Action("acCopy")->trigger();
  QCOMPARE(QApplication::clipboard()->text(), view->SelectedText());
  // The comparison above would also hold if both texts were empty; this one proves that something
  // was copied.
  QVERIFY(QApplication::clipboard()->text().startsWith("alpha"));
}

void EditCommandsTest::SearchAgainGoesOnAfterThePreviousHit() {
  Shown s;
  QVERIFY(QTest::qWaitForWindowActive(&s.window));
  const QString file = s.env.Root() + "/report.txt";
  ShellTestEnv::WriteFile(file, "one\nneedle here\nthree\nfour\nneedle again\nsix\n");
  gui::TSourceBufferedViewer* view = AddViewerPage(s.window.ReportsPage(), file);
  view->SetCaret(3, 0);
  QVERIFY(Focus(view));
  gui::TEditCommands& edit = s.window.EditCommands();
  // Stands in for the find dialog: it fills in the text, resets the options to their defaults and
  // returns true, as if the user had accepted.
  edit.AskFind = [](QString& text, gui::TFindDialogOptions& options) {
    text = QStringLiteral("needle");
    options = {};
    return true;
  };
  s.window.Action("acFind")->trigger();
  const std::int64_t first = view->CaretLine();
  s.window.UpdateActions();
  QVERIFY(s.window.Action("acFindReplaceNext")->isEnabled());
  s.window.Action("acFindReplaceNext")->trigger();
  QVERIFY(view->CaretLine() > first);
  QCOMPARE(view->SelectedText(), QStringLiteral("needle"));
  const QList<std::int64_t> hits{first, view->CaretLine()};
  QCOMPARE(hits, (QList<std::int64_t>{1, 4}));
}

void EditCommandsTest::EditorFindAndReplace() {
  Shown s;
  QVERIFY(QTest::qWaitForWindowActive(&s.window));
  gui::TCvxEditorView* view = s.EditUnit("unit Unit1;\n// needle\ninterface\n// needle\nimplementation\nend.\n");
  QVERIFY(view);
  gui::TEditCommands& edit = s.window.EditCommands();
  edit.AskFind = [](QString& text, gui::TFindDialogOptions& options) {
    text = QStringLiteral("needle");
    options = {};
    return true;
  };
  s.window.Action("acFind")->trigger();
  int line = -1, column = -1;
  view->getCursorPosition(&line, &column);
  QCOMPARE(line, 1);
  s.window.Action("acFindReplaceNext")->trigger();
  view->getCursorPosition(&line, &column);
  QCOMPARE(line, 3);

  QStringList boxes;
  // Records every message and answers OK. Since prompting is off below, the list must end up with
  // the closing count alone; a question per occurrence would add entries and fail the comparison.
  s.window.AppHandler().Dialogs.MessageBox = [&boxes](QWidget*, const QString&, const QString& text,
                                                      QMessageBox::Icon, QMessageBox::StandardButtons) {
    boxes << text;
    return QMessageBox::Ok;
  };
  edit.AskReplace = [](gui::TEditSearchOptions& options, bool) {
    options.Find = QStringLiteral("needle");
    options.ReplaceWith = QStringLiteral("pin");
    options.PromptOnReplace = false;
    options.ReplaceAll = true;
    return true;
  };
  edit.Replace();
  // The caret is on the second needle by now, yet both are counted: Replace All does not begin at
  // the caret.
  QCOMPARE(boxes, QStringList({"OK. Number of replacements: 2"}));
  QVERIFY(!view->text().contains("needle"));
  QCOMPARE(view->text().count("pin"), 2);
}

void EditCommandsTest::SaveWritesTheFocusedModifiedDocument() {
  Shown s;
  QVERIFY(QTest::qWaitForWindowActive(&s.window));
  gui::TCvxEditorView* view = s.EditUnit("unit Unit1;\ninterface\nimplementation\nend.\n");
  QVERIFY(view);
  // Replacing the text through the view must mark its document as modified, which is what enables
  // Save below.
  view->setText(QStringLiteral("unit Unit1;\n// edited\ninterface\nimplementation\nend.\n"));
  QVERIFY(view->Document()->IsModified());
  s.window.UpdateActions();
  QVERIFY(s.window.Action("acSave")->isEnabled());
  s.window.Action("acSave")->trigger();
  QFile saved(s.UnitFile());
  QVERIFY(saved.open(QIODevice::ReadOnly));
  QVERIFY(saved.readAll().contains("// edited"));
  QVERIFY(!view->Document()->IsModified());
}

void EditCommandsTest::APrintedReportShowsItsFirstLines_data() {
  QTest::addColumn<QByteArray>("start");
  QTest::newRow("plain") << QByteArray();
  QTest::newRow("with a byte-order mark") << QByteArray("\xEF\xBB\xBF");
}

void EditCommandsTest::APrintedReportShowsItsFirstLines() {
  QFETCH(QByteArray, start);
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) QSKIP("pdftotext is not installed");
  Shown s;
  QVERIFY(QTest::qWaitForWindowActive(&s.window));
  const QString file = s.env.Root() + "/Status.txt";
  {
    // The inner block closes the file, so all its bytes are on disk before the viewer opens it.
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(start + "Status Report of App\nParsed 31 lines\nNo errors\n");
  }
  gui::TSourceBufferedViewer* view = AddViewerPage(s.window.ReportsPage(), file);
  QVERIFY(Focus(view));
  const QString pdf = s.env.Root() + "/printed.pdf";
  int printed = 0;
  // Stands in for the print dialog and sends the output to a PDF. The format and file name must be
  // set before paint, which starts drawing on the printer. A preview request is counted but paints
  // nothing.
  s.window.AppHandler().Dialogs.Print = [&](QPrinter& printer, bool preview, const std::function<void(QPrinter*)>& paint) {
    ++printed;
    if (preview) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    paint(&printer);
    return true;
  };
  s.window.UpdateActions();
  QVERIFY(s.window.Action("acPrint")->isEnabled());
  s.window.Action("acPrint")->trigger();
  QCOMPARE(printed, 1);
  QProcess text;
  // The final "-" makes pdftotext write to standard output, and -layout keeps the text arranged as
  // on the page.
  text.start(pdftotext, {"-layout", pdf, "-"});
  QVERIFY(text.waitForFinished(30000));
  const QStringList lines = QString::fromUtf8(text.readAllStandardOutput()).split('\n');
  // Guards the three indexed reads that follow.
  QVERIFY(lines.size() >= 3);
  // Each line as written: no number in front, no mark.
  QCOMPARE(lines[0].trimmed(), QStringLiteral("Status Report of App"));
  QCOMPARE(lines[1].trimmed(), QStringLiteral("Parsed 31 lines"));
  QCOMPARE(lines[2].trimmed(), QStringLiteral("No errors"));
  // When this variable names a path, the PDF of the plain row is kept there for viewing. The old
  // file is removed first because QFile::copy does not overwrite.
  const QByteArray keep = qgetenv("CVX_KEEP_PRINTED_PDF");
  if (!keep.isEmpty() && start.isEmpty()) {
    QFile::remove(QString::fromLocal8Bit(keep));
    QFile::copy(pdf, QString::fromLocal8Bit(keep));
  }
}

// The columns of a text report line up on paper: the second column of
// lines whose first columns hold narrow and wide letters starts at one place.
void EditCommandsTest::APrintedReportKeepsItsColumns() {
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) QSKIP("pdftotext is not installed");
  Shown s;
  QVERIFY(QTest::qWaitForWindowActive(&s.window));
  const QString file = s.env.Root() + "/Totals.txt";
  // Each first column has eight characters and two spaces after it. In a proportional font the row
  // of i would be much narrower than the row of M, and x1 would start left of x2.
  ShellTestEnv::WriteFile(file, "iiiiiiii  x1\nMMMMMMMM  x2\n........  x3\n");
  gui::TSourceBufferedViewer* view = AddViewerPage(s.window.ReportsPage(), file);
  QVERIFY(Focus(view));
  const QString pdf = s.env.Root() + "/columns.pdf";
  s.window.AppHandler().Dialogs.Print = [&](QPrinter& printer, bool, const std::function<void(QPrinter*)>& paint) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    paint(&printer);
    return true;
  };
  s.window.Action("acPrint")->trigger();
  QProcess text;
  // With -bbox, pdftotext lists each word with its coordinates; the expression below picks the
  // left edge of x1, x2 and x3 only.
  text.start(pdftotext, {"-bbox", pdf, "-"});
  QVERIFY(text.waitForFinished(30000));
  const QString boxes = QString::fromUtf8(text.readAllStandardOutput());
  QList<double> starts;
  const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>x[123]</word>"));
  for (auto it = word.globalMatch(boxes); it.hasNext();) starts << it.next().captured(1).toDouble();
  // Also makes starts[0] valid, and fails if a second column was not found as a word of its own.
  QCOMPARE(starts.size(), 3);
  // Half a point of tolerance absorbs rounding in the PDF coordinates.
  for (double x : starts) QVERIFY2(qAbs(x - starts[0]) < 0.5, qPrintable(boxes));
}

// Ctrl+E in a source editor: the typed text is searched on from where the
// search began, letter case aside; a text that is not there keeps the last hit.
void EditCommandsTest::IncrementalSearchInAnEditor() {
  Shown s;
  QVERIFY(QTest::qWaitForWindowActive(&s.window));
  gui::TCvxEditorView* view = s.EditUnit("unit Unit1;\n// Neon\ninterface\n// needle\nimplementation\nend.\n");
  QVERIFY(view);
  s.window.UpdateActions();
  QVERIFY(s.window.Action("acIncrementalSearch")->isEnabled());
  s.window.Action("acIncrementalSearch")->trigger();
  gui::TIncrementalSearch& search = s.window.EditCommands().Incremental();
  QVERIFY(search.Active());
  int line = -1, index = -1;
  QVERIFY(search.Type("ne"));
  view->getCursorPosition(&line, &index);
  QCOMPARE(line, 1);
  QCOMPARE(view->selectedText(), QStringLiteral("Ne"));
  QVERIFY(search.Type("e"));
  view->getCursorPosition(&line, &index);
  QCOMPARE(line, 3);
  // "neex" occurs nowhere, so Type returns false and drops the letter: both the search text and
  // the selection stay at "nee".
  QVERIFY(!search.Type("x"));
  QCOMPARE(search.Text(), QStringLiteral("nee"));
  QCOMPARE(view->selectedText(), QStringLiteral("nee"));
  // Back to "ne", and back to "Neon" as well: the shorter text is looked for from the starting
  // point again, not from the current hit. Next then moves on to "needle" with the text unchanged.
  search.Backspace();
  QCOMPARE(view->selectedText(), QStringLiteral("Ne"));
  QVERIFY(search.Next());
  view->getCursorPosition(&line, &index);
  QCOMPARE(line, 3);
  search.Stop();
  QVERIFY(!search.Active());
}

// Supplies main() with a QApplication and runs the slots. The moc include after it is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(EditCommandsTest)
#include "edit_commands_test.moc"
