// The whole program in a real X window (Xvfb, xcb platform), as a user
// drives it: the main window opens the example project (its main file named
// relative to the project file), runs it (Ctrl+R),
// shows a report from the tree, and a double-click on a finding, in a text
// report and in an HTML report, opens the source editor at the finding's
// line; there the user types, moves about, hides and shows the editor
// (F8), opens the references menu and saves (Ctrl+S). The first start goes
// through the wizard, and a multi-project is saved and reopened. Every step paints for
// real, so a paint that re-enters itself crashes this test as it crashed
// the program.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QFontDialog>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWebEngineScript>
#include <QWebEngineView>

#include "gui/editor/editor_tabs.h"
#include "gui/editor/references_menu.h"
#include "gui/editor/replace_dialog.h"
#include "gui/editor/source_editor.h"
#include "gui/editor/source_navigator.h"
#include "gui/reports/report_pages.h"
#include "gui/reports/report_tree_adapter.h"
#include "gui/reports/report_web_browser.h"
#include "gui/reports/text_report_viewer.h"
#include "gui/shell/app_handler.h"
#include "gui/shell/main_form.h"
#include "gui/shell/status_panes.h"
#include "gui/actions/project_commands.h"
#include "gui/actions/window_run.h"
#include "tests/gui/actions/real_window_steps.h"
#include "tests/gui/shell/shell_test_env.h"

namespace {

constexpr int kWarningsKind = 4;
constexpr int kTimeoutMs = 60000;
// A finding of the example project's Warnings report and where it points.
const QString kFinding = QStringLiteral("StockReport (56)");
constexpr int kFindingLine = 55;  // 0-based

void CopyTree(const QString& from, const QString& to) {
  QDir().mkpath(to);
  QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString target = to + "/" + QDir(from).relativeFilePath(file);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::copy(file, target);
  }
}

class ProgramEnv : public ShellTestEnv {
 public:
  ProgramEnv() {
    CopyTree(QStringLiteral(CVX_SOURCE_DIR "/examples"), Program());
    // Files in the main file's folder open writable.
    WriteIni("[Common]\nShowWizard=0\nInformNewVersions=0\nLoadProject=0\nShowStartPage=0\nSourceTextBackup=1\n"
             "SourceTextWriteMode=1\n");
  }
  QString Program() const { return Root() + "/program"; }
  // Inventory.cvp beside the main file, naming it as the README does:
  // relative to the project file.
  QString Project(int format) const {
    const QString file = Program() + "/Inventory.cvp";
    WriteFile(file, QStringLiteral("[Project]\nPath=Inventory.dpr\n[General]\nReportDir=%1/reports\nReportFormat=%2\n"
                                   "[Format]\nUseFrames=0\n")
                        .arg(Root())
                        .arg(format));
    return file;
  }
};

QTreeWidgetItem* NodeOf(QTreeWidget* tree, int kind) {
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if ((gui::NodeData(*it) & 0xFF) == static_cast<unsigned>(kind) && ((gui::NodeData(*it) >> 16) & 0xFF) == 0)
      return *it;
  return nullptr;
}

// Opens the window on the project, runs it with Ctrl+R and clicks the
// Warnings report in the tree.
bool RunAndShowWarnings(gui::TMF& window) {
  window.AppHandler().Dialogs.MessageBox = [](QWidget*, const QString& title, const QString& text, QMessageBox::Icon,
                                              QMessageBox::StandardButtons) {
    qWarning("message box: %s: %s", qPrintable(title), qPrintable(text));
    return QMessageBox::Ok;
  };
  window.resize(1200, 760);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return false;
  // The command-line project opens once the window is on the screen.
  if (!QTest::qWaitFor([&] { return window.StartedUp(); }, kTimeoutMs)) return false;
  // No window manager gives the window the focus: it takes it itself.
  window.activateWindow();
  if (!QTest::qWaitForWindowActive(&window)) return false;
  QSignalSpy ended(&window.Run(), &gui::TWindowRun::RunEnded);
  QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
  if (window.AppHandler().Idle && ended.isEmpty()) {
    qWarning("Ctrl+R started no run");
    return false;
  }
  if (ended.isEmpty() && !ended.wait(kTimeoutMs)) return false;
  QTreeWidget* tree = window.ReportTree();
  QTreeWidgetItem* node = NodeOf(tree, kWarningsKind);
  if (!node) return false;
  tree->scrollToItem(node);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
  return window.AppHandler().ReportKind == kWarningsKind;
}

// Aims at a line of a text report as a user would: clicks down the view
// until the caret is on it (no font is assumed), then double-clicks there.
void DoubleClickLine(gui::TSourceBufferedViewer* viewer, std::int64_t line) {
  viewer->SetTopLine(line);
  QTest::qWait(50);
  QPoint at(12, -1);
  for (int y = 1; y < viewer->viewport()->height() && at.y() < 0; y += 3) {
    QTest::mouseClick(viewer->viewport(), Qt::LeftButton, {}, QPoint(12, y));
    if (viewer->CaretLine() == line) at.setY(y);
  }
  QVERIFY(at.y() >= 0);
  QTest::mouseDClick(viewer->viewport(), Qt::LeftButton, {}, at);
}

// The editor, after a double-click on the finding, shows its file at its line.
void CheckEditorAtFinding(gui::TMF& window) {
  gui::TEditorsPageControl* editors = Editors(window);
  QTRY_VERIFY_WITH_TIMEOUT(editors->ActiveView() != nullptr, 10000);
  QCOMPARE(QFileInfo(editors->ActiveTab()->FileName()).fileName(), QString("StockReport.pas"));
  QCOMPARE(editors->ActiveView()->GetCaretLine(), kFindingLine);
  QVERIFY(window.Action("acShowEditors")->isChecked());
  QTRY_VERIFY_WITH_TIMEOUT(editors->ActiveView()->isVisible() && editors->ActiveView()->height() > 50, 5000);
  auto* position = window.findChild<gui::TVelStatusPane*>(QStringLiteral("PositionPane"));
  QTRY_VERIFY_WITH_TIMEOUT(position->text().trimmed().startsWith(QString::number(kFindingLine + 1) + ":"), 5000);
}

// Types into the editor, moves about, hides and shows it, opens the
// references menu and saves; the file on disk then holds the typed text.
void EditNavigateAndSave(gui::TMF& window, const QString& typed) {
  gui::TCvxEditorView* view = Editors(window)->ActiveView();
  const QString file = Editors(window)->ActiveTab()->FileName();
  view->setFocus();
  QTest::keyClick(view, Qt::Key_End);
  QTest::keyClicks(view, " " + typed);
  QTest::keyClick(view, Qt::Key_Down);
  QTest::keyClick(view, Qt::Key_PageDown);
  QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
  QTest::qWait(50);
  QCOMPARE(view->GetCaretLine(), 0);
  // F8 twice: the editor pane closes and comes back.
  QTest::keyClick(&window, Qt::Key_F8);
  QTRY_VERIFY_WITH_TIMEOUT(!window.Action("acShowEditors")->isChecked(), 5000);
  QTest::keyClick(&window, Qt::Key_F8);
  QTRY_VERIFY_WITH_TIMEOUT(window.Action("acShowEditors")->isChecked(), 5000);
  QTest::qWait(50);
  // The references menu of an identifier, under the mouse's right button.
  view->setFocus();
  const int line = view->text().split('\n').indexOf(QRegularExpression("^\\s*TStockReport = class"));
  QVERIFY(line >= 0);
  view->ensureLineVisible(line);
  const long pos = view->positionFromLineIndex(line, view->text(line).indexOf("TStockReport") + 2);
  const QPoint at(static_cast<int>(view->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0, pos)),
                  static_cast<int>(view->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0, pos)) +
                      view->textHeight(line) / 2);
  QTest::mouseClick(view->viewport(), Qt::RightButton, {}, at);
  gui::TSourceNavigator* navigator = Editors(window)->Navigator();
  QVERIFY(navigator && navigator->CurrentElement());
  QMenu& menu = navigator->MenuOf(navigator->CurrentElement());
  QTRY_VERIFY_WITH_TIMEOUT(menu.isVisible(), 5000);
  QVERIFY(menu.actions().first()->text().startsWith("TStockReport StockReport ("));
  QTest::qWait(50);
  // An entry clicked with the mouse moves the caret to its reference (here
  // in another file); Next Reference (Ctrl+Alt+Right) goes on to another
  // one, and Back (Alt+Left) returns to where that jump started.
  auto line_of = [](const QAction* entry) {
    const QRegularExpressionMatch m = QRegularExpression(" \\((\\d+)\\) ").match(entry->text());
    return m.hasMatch() ? m.captured(1).toInt() - 1 : -1;
  };
  QSet<int> reference_lines;
  for (int i = 2; i < menu.actions().size(); ++i) reference_lines.insert(line_of(menu.actions()[i]));
  QVERIFY(menu.actions().size() > 3);
  QAction* first_reference = menu.actions()[2];
  QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(first_reference).center());
  QTRY_VERIFY_WITH_TIMEOUT(!menu.isVisible(), 5000);
  QTRY_COMPARE_WITH_TIMEOUT(Editors(window)->ActiveView()->GetCaretLine(), line_of(first_reference), 5000);
  view = Editors(window)->ActiveView();
  const int first_line = view->GetCaretLine();
  const QString file_of_first = Editors(window)->ActiveTab()->FileName();
  QTest::keyClick(view, Qt::Key_Right, Qt::ControlModifier | Qt::AltModifier);
  QTRY_VERIFY_WITH_TIMEOUT(reference_lines.contains(Editors(window)->ActiveView()->GetCaretLine()), 5000);
  // The second keys, which desktops leave alone: Ctrl+Alt+, comes back to
  // the first reference, Ctrl+Alt+. goes on to this one again.
  {
    const QString next_file = Editors(window)->ActiveTab()->FileName();
    const int next_line = Editors(window)->ActiveView()->GetCaretLine();
    const auto at = [&window](const QString& file, int line) {
      return Editors(window)->ActiveTab()->FileName() == file && Editors(window)->ActiveView()->GetCaretLine() == line;
    };
    QTest::keyClick(Editors(window)->ActiveView(), Qt::Key_Comma, Qt::ControlModifier | Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(at(file_of_first, first_line), 5000);
    QTest::keyClick(Editors(window)->ActiveView(), Qt::Key_Period, Qt::ControlModifier | Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(at(next_file, next_line), 5000);
  }
  QVERIFY(window.Action("acPrevRef")->isEnabled() || Editors(window)->CanGoToPreviousReference());
  QTest::keyClick(Editors(window)->ActiveView(), Qt::Key_Left, Qt::AltModifier);
  QTRY_COMPARE_WITH_TIMEOUT(Editors(window)->ActiveView()->GetCaretLine(), first_line, 5000);
  view = Editors(window)->ActiveView();

  // The editor tabs' own menu, under the right button on a tab.
  gui::TEditorsPageControl* editors = Editors(window);
  QTabBar* tabs = editors->tabBar();
  QTest::mouseClick(tabs, Qt::RightButton, {}, tabs->tabRect(editors->currentIndex()).center());
  auto* tab_menu = window.findChild<QMenu*>(QStringLiteral("EditorPopupMenu"));
  QVERIFY(tab_menu);
  QTRY_VERIFY_WITH_TIMEOUT(tab_menu->isVisible(), 5000);
  QStringList items;
  for (QAction* a : tab_menu->actions()) items << (a->isSeparator() ? QString("-") : a->text());
  QCOMPARE(items, QStringList({"Close Document", "Close All Documents", "Close All Other Documents", "-", "Read On&ly"}));
  tab_menu->hide();
  // The references lead into other files; a click on the first tab goes
  // back to the edited one, and Ctrl+S saves it.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(editors->indexOf(editors->TabOfFile(file))).center());
  QTRY_COMPARE_WITH_TIMEOUT(editors->ActiveTab()->FileName(), file, 5000);
  view = editors->ActiveView();
  QVERIFY(view->isModified());
  view->setFocus();
  QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
  QTRY_VERIFY_WITH_TIMEOUT(!view->isModified(), 5000);
  QFile saved(file);
  QVERIFY(saved.open(QIODevice::ReadOnly));
  QVERIFY(QString::fromUtf8(saved.readAll()).split('\n').value(kFindingLine).endsWith(" " + typed));
  // The backup thread writes the saved text beside the file.
  const QString backup = QFileInfo(file).absolutePath() + "/__history/StockReport.pas.~1~";
  QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(backup), 5000);
  QTest::qWait(100);
  QVERIFY(window.isVisible());
}

// Daily use of the editor the finding opened: the File and Search menus by
// Alt+letter, the read-only toggle, Replace with confirmation, and a
// 2,000-line unit at a large font.
void DailyUse(gui::TMF& window, const QString& program) {
  gui::TEditorsPageControl* editors = Editors(window);
  gui::TCvxEditorView* view = editors->ActiveView();
  view->setFocus();
  QTRY_VERIFY_WITH_TIMEOUT(view->hasFocus(), 5000);
  QVERIFY(!view->isReadOnly());
  const auto all_enabled = [&window](const QStringList& names) {
    for (const QString& name : names)
      if (!window.Action(name)->isEnabled()) return false;
    return true;
  };
  QTest::keyClick(view, Qt::Key_F, Qt::AltModifier);
  QMenu* file = ShownMenu(window, "File");
  QVERIFY(file);
  QTest::qWait(300);
  QVERIFY(all_enabled({"acFileReadOnly", "acSaveDocumentAs", "acCloseTabSheet", "acPrint"}));
  QTest::keyClick(file, Qt::Key_Escape);
  QTRY_VERIFY_WITH_TIMEOUT(!file->isVisible(), 5000);
  QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(view);
  QTest::keyClick(keys, Qt::Key_S, Qt::AltModifier);
  QMenu* search = ShownMenu(window, "Search");
  QVERIFY(search);
  QTest::qWait(300);
  QVERIFY(all_enabled({"acFind", "acReplace"}));
  QTest::keyClick(search, Qt::Key_Escape);
  QTRY_VERIFY_WITH_TIMEOUT(!search->isVisible(), 5000);
  QTest::keyClick(window.menuBar(), Qt::Key_Escape);

  // File > Read Only from the keyboard, there and back, each with its colour.
  const auto paper = [view] {
    QTest::qWait(100);
    const QImage shot = view->viewport()->grab().toImage();
    return QColor(shot.pixel(shot.width() - 30, shot.height() - 10));
  };
  view->setFocus();
  QTRY_VERIFY_WITH_TIMEOUT(view->hasFocus(), 5000);
  view->setFirstVisibleLine(view->lines());  // below the last line only the background shows
  const QColor writable = paper();
  for (const bool read_only : {true, false}) {
    QTest::keyClick(view, Qt::Key_F, Qt::AltModifier);
    QMenu* menu = ShownMenu(window, "File");
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_L);
    QTRY_COMPARE_WITH_TIMEOUT(view->isReadOnly(), read_only, 5000);
    const QColor shown = paper();
    QVERIFY2(read_only ? shown != writable : shown == writable, qPrintable(shown.name()));
  }

  // Replace All with the prompt: Yes, No, then Cancel replaces one.
  view->setCursorPosition(0, 0);
  const int before = view->text().count("TStockReport");
  QStringList answers = {"Yes", "No", "Cancel"}, boxes;
  window.AppHandler().Dialogs.MessageBox = [&](QWidget*, const QString&, const QString& text, QMessageBox::Icon,
                                               QMessageBox::StandardButtons) {
    if (!text.startsWith("Replace this occurrence")) {
      boxes << text;
      return QMessageBox::Ok;
    }
    const QString a = answers.isEmpty() ? "Cancel" : answers.takeFirst();
    return a == "Yes" ? QMessageBox::Yes : a == "No" ? QMessageBox::No : QMessageBox::Cancel;
  };
  QTimer::singleShot(50, [] {
    if (!QTest::qWaitFor([] { return qobject_cast<gui::TReplaceDialog*>(QApplication::activeModalWidget()); }, 5000))
      return;
    auto* dialog = qobject_cast<gui::TReplaceDialog*>(QApplication::activeModalWidget());
    if (dialog->windowTitle() != "Replace text" ||
        !dialog->findChild<QCheckBox*>(QStringLiteral("PromptOnReplace"))->isChecked()) {
      dialog->reject();
      return;
    }
    auto* find = dialog->findChild<QLineEdit*>(QStringLiteral("ReplaceFind"));
    find->selectAll();
    QTest::keyClicks(find, "TStockReport");
    auto* with = dialog->findChild<QLineEdit*>(QStringLiteral("ReplaceWith"));
    with->selectAll();
    QTest::keyClicks(with, "TStockSheet");
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ReplaceAll")), Qt::LeftButton);
  });
  QTest::keyClick(view, Qt::Key_H, Qt::ControlModifier);
  QTRY_COMPARE_WITH_TIMEOUT(boxes, QStringList({"OK. Number of replacements: 1"}), 5000);
  QCOMPARE(view->text().count("TStockSheet"), 1);
  QCOMPARE(view->text().count("TStockReport"), before - 1);
  QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);  // one undo step takes it back
  QTRY_COMPARE_WITH_TIMEOUT(view->text().count("TStockReport"), before, 5000);

  // A 2,000-line unit, six Ctrl+wheel steps up: every digit of 1716 shows.
  QString text = "unit Long;\ninterface\nimplementation\n";
  for (int i = 0; i < 2000; ++i) text += QStringLiteral("// line %1\n").arg(i);
  text += "end.\n";
  ShellTestEnv::WriteFile(program + "/Long.pas", text);
  gui::TCvxEditorView* long_view = editors->OpenFileAt(program + "/Long.pas", 1715, false);
  QVERIFY(long_view);
  QTRY_VERIFY_WITH_TIMEOUT(long_view->isVisible(), 5000);
  const int size = long_view->FontSize();
  for (int step = 0; step < 6; ++step) {
    const QPointF at(long_view->viewport()->width() / 2.0, long_view->viewport()->height() / 2.0);
    QWheelEvent wheel(at, long_view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(long_view->viewport(), &wheel);
  }
  QCOMPARE(long_view->FontSize(), std::min(size + 6, 64));
  const int digits = static_cast<int>(
      long_view->SendScintilla(QsciScintilla::SCI_TEXTWIDTH, QsciScintilla::STYLE_LINENUMBER, "2004"));
  QVERIFY2(long_view->marginWidth(0) > digits, qPrintable(QStringLiteral("%1 <= %2").arg(long_view->marginWidth(0)).arg(digits)));
  QTest::qWait(100);
  long_view->SetFontSize(size);
  QVERIFY(window.isVisible());
}

}  // namespace

class WholeProgramXvfbTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QVERIFY2(QGuiApplication::platformName() == "xcb", "this test needs a real X display"); }

  void TextReportDoubleClickOpensTheEditor() {
    ProgramEnv env;
    gui::TMF window({env.Project(0)});
    QVERIFY(RunAndShowWarnings(window));
    gui::TSourceBufferedViewer* viewer = window.ReportsPage()->FindViewerPage(kWarningsKind);
    QVERIFY(viewer);
    viewer->FinishIndexing();
    std::int64_t line = -1;
    for (std::int64_t i = 0; i < viewer->LineCount() && line < 0; ++i)
      if (viewer->LineString(i).contains(kFinding)) line = i;
    QVERIFY(line >= 0);
    DoubleClickLine(viewer, line);
    if (QTest::currentTestFailed()) return;
    CheckEditorAtFinding(window);
    if (QTest::currentTestFailed()) return;
    EditNavigateAndSave(window, "// edited in a text report's editor");
    if (QTest::currentTestFailed()) return;
    DailyUse(window, env.Program());
  }

  // Options > Report Viewer Font, opened from the keyboard and closed with
  // Enter: the stored font and the text report's look stay as they were,
  // whatever family this machine shows for the stored name.
  void FontDialogOkKeepsTheReportFont() {
    ProgramEnv env;
    gui::TMF window({env.Project(0)});
    QVERIFY(RunAndShowWarnings(window));
    gui::TSourceBufferedViewer* viewer = window.ReportsPage()->FindViewerPage(kWarningsKind);
    QVERIFY(viewer);
    const options::TAppOptions& o = window.AppHandler().Options();
    const std::string name = o.FontName;
    const QList<int> before = {o.FontSize, o.FontBold, o.FontItalic, o.FontUnderline, o.FontStrikeOut};
    const QFont shown = viewer->font();
    QTest::keyClick(&window, Qt::Key_O, Qt::AltModifier);
    QMenu* menu = window.menuBar()->findChild<QMenu*>(QStringLiteral("Options"));
    QVERIFY(menu);
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 10000);
    bool answered = false;
    QTimer::singleShot(300, [&] {
      QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QFontDialog*>(QApplication::activeModalWidget()), 10000);
      QWidget* dialog = QApplication::activeModalWidget();
      QTest::qWait(200);
      QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Return);
      answered = true;
    });
    QTest::keyClick(menu, Qt::Key_R);
    QTRY_VERIFY_WITH_TIMEOUT(answered, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 10000);
    QCOMPARE(o.FontName, name);
    QCOMPARE(QList<int>({o.FontSize, o.FontBold, o.FontItalic, o.FontUnderline, o.FontStrikeOut}), before);
    QCOMPARE(viewer->font().italic(), shown.italic());
    QCOMPARE(viewer->font().family(), shown.family());
    QVERIFY(window.isVisible());
  }

  // A run stopped by a syntax error names its module and row in the Status
  // report; a double-click on that line opens the editor there.
  void SyntaxErrorDoubleClickOpensItsRow() {
    ProgramEnv env;
    QFile unit(env.Program() + "/StockReport.pas");
    QVERIFY(unit.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(unit.readAll()).split('\n');
    unit.close();
    lines.insert(122, "procedure procedure;");  // before a method body
    QVERIFY(unit.open(QIODevice::WriteOnly | QIODevice::Truncate));
    unit.write(lines.join('\n').toUtf8());
    unit.close();
    gui::TMF window({env.Project(0)});
    window.AppHandler().Dialogs.MessageBox = [](QWidget*, const QString&, const QString&, QMessageBox::Icon,
                                                QMessageBox::StandardButtons) { return QMessageBox::Ok; };
    window.resize(1200, 760);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY_WITH_TIMEOUT(window.StartedUp(), kTimeoutMs);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy ended(&window.Run(), &gui::TWindowRun::RunEnded);
    QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(!ended.isEmpty() || ended.wait(kTimeoutMs));
    gui::TSourceBufferedViewer* viewer = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((viewer = window.ReportsPage()->FindViewerPage(2)) != nullptr, 10000);
    viewer->FinishIndexing();
    std::int64_t line = -1;
    for (std::int64_t i = 0; i < viewer->LineCount() && line < 0; ++i)
      if (viewer->LineString(i).contains("Syntax error type #")) line = i;
    QVERIFY2(line >= 0, "the Status report names no syntax error");
    const QRegularExpressionMatch row = QRegularExpression(" at StockReport row (\\d+)").match(viewer->LineString(line));
    QVERIFY2(row.hasMatch(), qPrintable(viewer->LineString(line)));
    DoubleClickLine(viewer, line);
    if (QTest::currentTestFailed()) return;
    gui::TEditorsPageControl* editors = Editors(window);
    QTRY_VERIFY_WITH_TIMEOUT(editors->ActiveView() != nullptr, 10000);
    QCOMPARE(QFileInfo(editors->ActiveTab()->FileName()).fileName(), QString("StockReport.pas"));
    QCOMPARE(editors->ActiveView()->GetCaretLine(), row.captured(1).toInt() - 1);
    QTest::qWait(100);
    QVERIFY(window.isVisible());
  }

  // The first start: the wizard, Save Project As answered by typing, the
  // run and its Status report; then a new multi-project of that project,
  // saved by typing its name, reopened from File > Reopen and run.
  void FirstStartWizardThenAMultiProjectSavedAndReopened() {
    ProgramEnv env;
    env.WriteIni("[Common]\nShowWizard=1\nInformNewVersions=0\nShowStartPage=0\nSourceTextWriteMode=1\n");
    gui::TMF window;
    QStringList boxes;
    window.AppHandler().Dialogs.MessageBox = [&boxes](QWidget*, const QString&, const QString& text, QMessageBox::Icon,
                                                      QMessageBox::StandardButtons) {
      boxes << text;
      return QMessageBox::Ok;
    };
    window.ProjectCommands().ShowWizard = [&env](options::TAppOptions&, options::TProjectOptions& project) {
      FillAsTheWizard(project, env.Program() + "/Inventory.dpr", env.Root() + "/reports");
      return true;
    };
    QSignalSpy ended(&window.Run(), &gui::TWindowRun::RunEnded);
    AnswerSaveDialogLater("Stock");
    window.resize(1200, 760);
    QVERIFY(Activate(&window));
    QVERIFY(ended.wait(kTimeoutMs));
    QCOMPARE(ended.takeFirst().first().toBool(), false);
    const QString project = QString::fromStdString(window.AppHandler().GetProjectFileName());
    QCOMPARE(QFileInfo(project).fileName(), QStringLiteral("Stock.cvp"));
    QCOMPARE(window.AppHandler().ReportKind, gui::kStatusReportKind);
    QTRY_VERIFY_WITH_TIMEOUT(window.ReportsPage()->FindViewerPage(gui::kStatusReportKind), 10000);

    const QString multi = SaveNewMultiProject(window, {project}, "Stores");
    QCOMPARE(QFileInfo(multi).fileName(), QStringLiteral("Stores.cvm"));
    QVERIFY(window.CloseProject());
    QVERIFY(ReopenFirst(window));
    QVERIFY(window.AppHandler().IsMultiProject());
    QCOMPARE(QString::fromStdString(window.AppHandler().GetProjectFileName()), multi);
    QTRY_VERIFY_WITH_TIMEOUT(window.Action("acRunAnalysis")->isEnabled(), 10000);
    QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(ended.wait(kTimeoutMs));
    QCOMPARE(ended.takeFirst().first().toBool(), false);
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('|')));
  }

  void HtmlReportDoubleClickOpensTheEditor() {
    ProgramEnv env;
    gui::TMF window({env.Project(1)});
    QVERIFY(RunAndShowWarnings(window));
    gui::TVelWebBrowser* browser = window.ReportsPage()->FindBrowserPage(kWarningsKind);
    QVERIFY(browser);
    // Where the finding's cell is, once the page has laid it out.
    const QString script =
        "(function(){var c=Array.from(document.querySelectorAll('td')).find(function(td){"
        "return td.innerText.trim()=='" + kFinding + "';});"
        "if(!c)return [];c.scrollIntoView();var r=c.getBoundingClientRect();return [r.left+4,r.top+r.height/2];})()";
    QVariantList rect;
    for (int tries = 0; tries < 100 && rect.size() != 2; ++tries) {
      bool done = false;
      browser->View()->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
        rect = v.toList();
        done = true;
      });
      QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
      if (rect.size() != 2) QTest::qWait(100);
    }
    QCOMPARE(rect.size(), 2);
    QTest::qWait(100);  // the scroll has painted
    QWidget* render = browser->View()->focusProxy();
    QVERIFY(render);
    QTest::mouseDClick(render, Qt::LeftButton, {}, QPoint(rect[0].toInt(), rect[1].toInt()));
    CheckEditorAtFinding(window);
    if (QTest::currentTestFailed()) return;
    // With no window manager the X focus leaves the window when WebEngine
    // loads a page; a click on the window would give it back to a user.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    EditNavigateAndSave(window, "// edited in an HTML report's editor");
  }
};

QTEST_MAIN(WholeProgramXvfbTest)
#include "whole_program_xvfb_test.moc"
