// The action table of the main window: every action's name, caption,
// shortcut and help context in menu order against a golden file written
// from the tables; the toolbar's order and hints; the enabling rules with
// no project, and the rules that follow the focus.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

#include "gui/shell/app_handler.h"
#include "gui/actions/main_actions.h"
#include "gui/editor/editor_tabs.h"
#include "gui/shell/main_form.h"
#include "gui/shell/page_control.h"
#include "gui/reports/report_pages.h"
#include "gui/reports/text_report_viewer.h"
#include "tests/gui/actions/actions_test_env.h"

namespace {

// Builds one golden line as name, caption, shortcut and help context, parted by " | ".
// PortableText keeps the shortcut's spelling the same on every platform, so one golden file serves
// them all. A negative help context is written as "-", while 0 is written as a number. An action
// without a shortcut leaves its field empty.
QString Describe(const QAction* a) {
  const int help = gui::HelpContextOf(a);
  return a->objectName() + " | " + a->text() + " | " + a->shortcut().toString(QKeySequence::PortableText) + " | " +
         (help < 0 ? QStringLiteral("-") : QString::number(help));
}

// Walks the menu depth first and appends to lines in the order shown. A submenu gives its own line
// before its entries, and its object name is added to their path: a submenu Sub inside File gives
// "File | [Sub] title" and then lines that start with "File/Sub | ".
void DumpMenu(const QMenu* menu, const QString& path, QStringList& lines) {
  for (QAction* a : menu->actions()) {
    if (a->isSeparator())
      lines << path + " | -";
    else if (a->menu()) {
      lines << path + " | [" + a->menu()->objectName() + "] " + a->menu()->title();
      DumpMenu(a->menu(), path + "/" + a->menu()->objectName(), lines);
    }
    else
      lines << path + " | " + Describe(a);
  }
}

// A page holding a view, put into a page control.
template <typename View>
View* AddPage(gui::TPageControlDeluxe* pages) {
  auto* page = new gui::TTabSheetDeluxe(pages, QStringLiteral("page"));
  auto* layout = new QVBoxLayout(page);
  auto* view = new View;
  layout->addWidget(view);
  // The page has to be in front: a view on a hidden page is not visible and could not take the
  // focus the tests give it next.
  pages->setCurrentWidget(page);
  return view;
}

// The focus can arrive later than the setFocus call, so this polls for up to 2000 ms. It returns
// false on a timeout, which is why callers wrap it in QVERIFY.
bool Focus(QWidget* widget) {
  widget->setFocus(Qt::OtherFocusReason);
  return QTest::qWaitFor([widget] { return QApplication::focusWidget() == widget; }, 2000);
}

}  // namespace

class MainActionsTest : public QObject {
  Q_OBJECT
 private slots:
  void EveryActionAsTheTablesGiveIt();
  void WithoutAProjectTheProjectActionsAreOff_data();
  void WithoutAProjectTheProjectActionsAreOff();
  void CloseCaptionFollowsTheFocus();
  void CopyNeedsASelectionInATextView();
  void ReadOnlyTogglesTheFocusedEditor();
  void CtrlF4ClosesByTheFocus_data();
  void CtrlF4ClosesByTheFocus();
};

// Collects the lines in a fixed order: menu bar, popup menus, actions in no menu, toolbar. The
// golden file has to follow the same order, since the lines are compared by position.
void MainActionsTest::EveryActionAsTheTablesGiveIt() {
  ActionsTestEnv env;
  env.WriteCommon();
  gui::TMF window;
  QStringList lines;
  // Each top-level entry has to carry a menu, because its menu is used here without a null check.
  for (QAction* a : window.menuBar()->actions()) DumpMenu(a->menu(), a->menu()->objectName(), lines);
  for (const char* popup : {"TreeViewPopupMenu", "EditorPopupMenu", "ViewerPopupMenu", "StartPagePopupMenu"})
    DumpMenu(window.Actions().PopupMenu(QString::fromLatin1(popup)), QString::fromLatin1(popup), lines);
  for (const char* name : {"acReOpenProject", "acIncrementalSearch", "Action1", "Action10"})
    lines << "(no menu) | " + Describe(window.Action(QString::fromLatin1(name)));
  for (QAction* a : window.Actions().ToolBar()->actions()) {
    // Toolbar separators give no line, unlike menu separators, so moving one does not change the
    // golden list.
    if (a->isSeparator()) continue;
    // The hint is read from a property of the button that the toolbar made for the action, not
    // from the action itself.
    const QWidget* button = window.Actions().ToolBar()->widgetForAction(a);
    lines << "ToolBar | " + a->objectName() + " | " + button->property(gui::kHintProperty).toString();
  }
  QFile golden(QStringLiteral(CVX_ACTIONS_GOLDEN));
  QVERIFY(golden.open(QIODevice::ReadOnly));
  // Skipping empty parts drops the piece after the file's last newline, which would otherwise
  // count as one more expected line.
  const QStringList expected = QString::fromUtf8(golden.readAll()).split('\n', Qt::SkipEmptyParts);
  // On any difference the whole actual list is written to the folder above the test root, in the
  // golden file's own form, so that the two can be compared as files. The test then goes on to
  // fail below.
  if (lines != expected) {
    QFile out(env.Root() + "/../main_actions.actual");
    if (out.open(QIODevice::WriteOnly)) out.write((lines.join('\n') + '\n').toUtf8());
  }
  // The sizes come first: a failed QCOMPARE leaves the test, so the loop below never indexes past
  // the end of expected.
  QCOMPARE(lines.size(), expected.size());
  for (int i = 0; i < lines.size(); ++i) QCOMPARE(lines[i], expected[i]);
}

void MainActionsTest::WithoutAProjectTheProjectActionsAreOff_data() {
  QTest::addColumn<QString>("action");
  QTest::addColumn<bool>("enabled");
  // The action's name is also the row's name, so a failure tells which action broke the rule.
  for (const char* off : {"acSaveProjectAs", "acCloseProject", "acProjectProperties", "acSetAsTemplate",
                          "acRunAnalysis", "acStopAnalysis", "acSave", "acSaveAll", "acCopy", "acPrint"})
    QTest::newRow(off) << QString::fromLatin1(off) << false;
  for (const char* on : {"acNewProject", "acNewMultiProject", "acOpenProject", "acReOpenProject", "Action1",
                         "Action10", "acRunWizard", "acExit", "acPreferences", "acShowReportTree"})
    QTest::newRow(on) << QString::fromLatin1(on) << true;
}

void MainActionsTest::WithoutAProjectTheProjectActionsAreOff() {
  QFETCH(QString, action);
  QFETCH(bool, enabled);
  ActionsTestEnv env;
  env.WriteCommon();
  gui::TMF window;
  // The window is never shown here, so the rules are run by hand before the state is read.
  window.UpdateActions(true);
  QCOMPARE(window.Action(action)->isEnabled(), enabled);
}

// One action serves both page controls. Its caption is checked for an editor, for a report and for
// the report tree, which is neither.
void MainActionsTest::CloseCaptionFollowsTheFocus() {
  ActionsTestEnv env;
  env.WriteCommon();
  gui::TMF window;
  window.show();
  window.activateWindow();
  // QApplication::focusWidget() is null while no window of the application is active, so Focus
  // could not succeed before this.
  QVERIFY(QTest::qWaitForWindowActive(&window));
  auto* editor = AddPage<QsciScintilla>(window.EditorsPage());
  auto* viewer = AddPage<gui::TSourceBufferedViewer>(window.ReportsPage());
  QAction* close = window.Action("acCloseTabSheet");
  QVERIFY(Focus(editor));
  window.UpdateActions();
  QCOMPARE(close->text(), QStringLiteral("Close Document"));
  QVERIFY(Focus(viewer));
  window.UpdateActions();
  QCOMPARE(close->text(), QStringLiteral("Close Report"));
  QVERIFY(Focus(window.ReportTree()));
  window.UpdateActions();
  QCOMPARE(close->text(), QStringLiteral("Close"));
  // With the tree focused the action is off as well as having the plain caption.
  QVERIFY(!close->isEnabled());
}

void MainActionsTest::CopyNeedsASelectionInATextView() {
  ActionsTestEnv env;
  env.WriteCommon();
  const QString report = env.Root() + "/report.txt";
  ShellTestEnv::WriteFile(report, "first line\nsecond line\n");
  gui::TMF window;
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  auto* viewer = AddPage<gui::TSourceBufferedViewer>(window.ReportsPage());
  QVERIFY(viewer->OpenFile(report));
  QVERIFY(Focus(viewer));
  window.UpdateActions();
  // An open file is enough for Select All and the line number command, but Copy also needs
  // selected text.
  QVERIFY(!window.Action("acCopy")->isEnabled());
  QVERIFY(window.Action("acSelectAll")->isEnabled());
  QVERIFY(window.Action("acGotoLineNumber")->isEnabled());
  viewer->SelectAll();
  window.UpdateActions();
  QVERIFY(window.Action("acCopy")->isEnabled());
}

void MainActionsTest::ReadOnlyTogglesTheFocusedEditor() {
  ActionsTestEnv env;
  env.WriteCommon();
  gui::TMF window;
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  auto* editor = AddPage<QsciScintilla>(window.EditorsPage());
  QAction* read_only = window.Action("acFileReadOnly");
  window.UpdateActions();
  // The editor's page is already in front, but that is not enough: the action is expected to stay
  // off until the editor itself has the focus.
  QVERIFY(!read_only->isEnabled());
  QVERIFY(Focus(editor));
  window.UpdateActions();
  QVERIFY(read_only->isEnabled());
  QVERIFY(!read_only->isChecked());
  // QAction::trigger does nothing on a disabled action, so the enabled check above has to hold for
  // this step to mean anything.
  read_only->trigger();
  QVERIFY(editor->isReadOnly());
  // The editor turns read only at once, while the check mark and the state of Paste are read after
  // the rules have run again.
  window.UpdateActions();
  QVERIFY(read_only->isChecked());
  QVERIFY(!window.Action("acPaste")->isEnabled());
  read_only->trigger();
  QVERIFY(!editor->isReadOnly());
}

// Each row starts with one report and one document open, and the two numbers say what is left of
// them. The report tree row expects the same as the editor row: the document closes and the report
// stays.
void MainActionsTest::CtrlF4ClosesByTheFocus_data() {
  QTest::addColumn<QString>("focus");
  QTest::addColumn<int>("reports_left");
  QTest::addColumn<int>("documents_left");
  QTest::newRow("editor tabs") << "editor" << 1 << 0;
  QTest::newRow("report tabs") << "report" << 0 << 1;
  QTest::newRow("report tree") << "tree" << 1 << 0;
}

void MainActionsTest::CtrlF4ClosesByTheFocus() {
  QFETCH(QString, focus);
  QFETCH(int, reports_left);
  QFETCH(int, documents_left);
  ActionsTestEnv env;
  env.WriteCommon();
  gui::TMF window;
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  // A real document: closing it goes through the editor tabs.
  const QString unit = env.ProgramFolder() + "/UnitA.pas";
  qobject_cast<gui::TEditorsPageControl*>(window.EditorsPage())->OpenFileAt(unit, 0, true);
  // Makes sure of the starting count, so that 0 documents left later means one was closed, not
  // that none had opened.
  QCOMPARE(window.EditorsPage()->count(), 1);
  auto* editor = window.EditorsPage()->currentWidget()->findChild<QsciScintilla*>();
  QVERIFY(editor);
  auto* viewer = AddPage<gui::TSourceBufferedViewer>(window.ReportsPage());
  // The casts give both branches of each choice the common type QWidget*. Any name other than
  // "editor" or "report" selects the tree.
  QWidget* target = focus == "editor" ? static_cast<QWidget*>(editor)
                    : focus == "report" ? static_cast<QWidget*>(viewer)
                                        : static_cast<QWidget*>(window.ReportTree());
  QVERIFY(Focus(target));
  // The key goes to the focused widget, as a user's would. The counts are read right after it
  // without waiting, so the page has to be gone by the time the key is handled.
  QTest::keyClick(target, Qt::Key_F4, Qt::ControlModifier);
  QCOMPARE(window.ReportsPage()->count(), reports_left);
  QCOMPARE(window.EditorsPage()->count(), documents_left);
}

QTEST_MAIN(MainActionsTest)
#include "main_actions_test.moc"
