// The main window: placement from CVX.INI, the layouts, the start from the
// command line, F1, closing and the status panes.
#include "gui/shell/main_form.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include "gui/shell/app_handler.h"
#include "gui/shell/page_control.h"
#include "gui/shell/reopen_menu.h"
#include "gui/reports/report_tree_adapter.h"
#include "gui/shell/splitter_pane.h"
#include "gui/shell/status_panes.h"
#include "shell_test_env.h"

namespace {

// The available geometry leaves out what the desktop reserves, such as a task bar, so it can be
// smaller than the screen.
QRect Screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// Is the widget inside this pane of the splitter?
bool In(const QWidget* w, const gui::TVelSplitterPane* pane) { return w->parentWidget() == pane; }

}  // namespace

// Most tests follow one pattern: a ShellTestEnv first, then CVX.INI, then the window, which takes
// its settings from the file while it is constructed. The environment is declared before the
// window and so outlives it. Tests that depend on layout or start-up show the window and wait for
// its exposure. Hooks such as AutoRun, OpenUrl and Dialogs.MessageBox are replaced where the real
// action would leave the test or wait for a user.
class MainFormTest : public QObject {
  Q_OBJECT
 private slots:
  void PlaceWindow_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<QRect>("expected");
    const QRect screen(0, 0, 1920, 1080);
    // A left of -1 asks for centring and overrides the stored top as well: (1920 - 800) / 2 = 560
    // and (1080 - 600) / 2 = 240, not 50.
    QTest::newRow("left -1 centres") << -1 << 50 << 800 << QRect(560, 240, 800, 600);
    QTest::newRow("stored place") << 100 << 50 << 800 << QRect(100, 50, 800, 600);
    // 1500 + 800 = 2300 exceeds 1920, so left becomes 0 while the top stays at 50.
    QTest::newRow("beyond the right edge") << 1500 << 50 << 800 << QRect(0, 50, 800, 600);
    // Of the negative values tested, -1 alone centres; -5 is pulled back to 0 and keeps its top.
    QTest::newRow("negative left") << -5 << 50 << 800 << QRect(0, 50, 800, 600);
  }
  void PlaceWindow() {
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(QRect, expected);
    QCOMPARE(gui::PlaceWindow(left, top, width, 600, QRect(0, 0, 1920, 1080)), expected);
  }

  void SmallStoredSizeGivesNinetyPercentOfTheScreen() {
    ShellTestEnv env;
    env.WriteIni("[Common]\nWidth=619\nHeight=300\nLeft=-1\nTop=-1\nShowWizard=0\n");
    gui::TMF window;
    // The product is formed before the division, because 9 / 10 alone is 0 in integers. A width of
    // 1920 gives 1728.
    QCOMPARE(window.width(), Screen().width() * 9 / 10);
    QCOMPARE(window.height(), Screen().height() * 9 / 10);
  }

  // Odd and even numbers give the direction, side by side or one above the other; 1 and 2 put the
  // tree first, 3 and 4 the viewer. Number 7 must leave the layout that the file gave, here 1, and
  // stay in the options unchanged.
  void Arrangement_data() {
    QTest::addColumn<int>("arrangement");
    QTest::addColumn<bool>("side_by_side");
    QTest::addColumn<bool>("tree_first");
    QTest::addColumn<int>("stored");
    QTest::newRow("1 reports left") << 1 << true << true << 1;
    QTest::newRow("2 reports top") << 2 << false << true << 2;
    QTest::newRow("3 viewer left") << 3 << true << false << 3;
    QTest::newRow("4 viewer top") << 4 << false << false << 4;
    QTest::newRow("7 applies no layout") << 7 << true << true << 7;
  }
  void Arrangement() {
    QFETCH(int, arrangement);
    QFETCH(bool, side_by_side);
    QFETCH(bool, tree_first);
    QFETCH(int, stored);
    ShellTestEnv env;
    // CVX.INI holds only 1 to 4; another number can come from elsewhere.
    env.WriteIni(QString("[Common]\nArrangement=%1\nShowWizard=0\n").arg(arrangement <= 4 ? arrangement : 1));
    gui::TMF window;
    // Setting the option after construction lets a number reach the window that the file cannot
    // supply.
    window.AppHandler().Options().Arrangement = arrangement;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    gui::TVelSplitter* main = window.MainSplitter();
    QCOMPARE(main->Orientation() == gui::TOrientation::kHorizontal, side_by_side);
    // Panes count from 1: pane 1 is the left or upper one, pane 2 the right or lower one.
    QVERIFY(In(window.ReportTree(), main->Pane(tree_first ? 1 : 2)));
    QVERIFY(In(window.ViewerSplitter(), main->Pane(tree_first ? 2 : 1)));
    QCOMPARE(window.AppHandler().Options().Arrangement, stored);
  }

  void CollapsedTreeReopensAtThirtyPercent_data() {
    QTest::addColumn<int>("arrangement");
    QTest::addColumn<int>("reopened_percent");  // of the main splitter's upper-left pane
    QTest::newRow("tree left") << 1 << 30;
    QTest::newRow("tree top") << 2 << 30;
    // The tree at the far end: its share is what the upper-left pane leaves.
    QTest::newRow("tree right") << 3 << 70;
    QTest::newRow("tree bottom") << 4 << 70;
  }
  void CollapsedTreeReopensAtThirtyPercent() {
    QFETCH(int, arrangement);
    QFETCH(int, reopened_percent);
    ShellTestEnv env;
    // A SplitterPos of 0 starts with a collapsed tree in all four layouts.
    env.WriteIni(QString("[Common]\nSplitterPos=0\nShowWizard=0\nWidth=1000\nHeight=700\nArrangement=%1\n")
                     .arg(arrangement));
    {
      // The block ends the window's life before the file is read, so what it saves on the way out
      // is already there.
      gui::TMF window;
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      QAction* show_tree = window.Action("acShowReportTree");
      const bool side_by_side = arrangement == 1 || arrangement == 3;
      // The tree collapses along the direction of the split, so the extent to measure is its width
      // when side by side and its height otherwise.
      auto extent = [&] { return side_by_side ? window.ReportTree()->width() : window.ReportTree()->height(); };
      QCOMPARE(extent(), 0);
      QVERIFY(!show_tree->isChecked());
      show_tree->trigger();
      QVERIFY(show_tree->isChecked());
      // Percent describes pane 1. With the tree in pane 2, its 30 percent appear as 100 - 30 = 70.
      QCOMPARE(window.MainSplitter()->Percent(), reopened_percent);
      QVERIFY(extent() > 0);
      show_tree->trigger();  // collapsed again when the window closes
      QVERIFY(window.close());
    }
    // The file holds the tree's own share and not that of pane 1, so a collapsed tree is 0 in
    // layouts 3 and 4 too.
    QVERIFY2(ShellTestEnv::ReadFile(env.IniFile()).contains("SplitterPos=0\n"), qPrintable(ShellTestEnv::ReadFile(env.IniFile())));
  }

  void TreeKeepsItsShareWhenTheLayoutChanges() {
    ShellTestEnv env;
    env.WriteIni("[Common]\nSplitterPos=20\nShowWizard=0\nWidth=1000\nHeight=700\n");
    gui::TMF window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.MainSplitter()->Percent(), 20);
    window.Action("acViewerLeftReportsRight")->trigger();
    // The tree moves from pane 1 to pane 2, so pane 1 now has 100 - 20 = 80. The stored
    // SplitterPos stays 20 because it counts the tree's share.
    QCOMPARE(window.MainSplitter()->Percent(), 80);
    QCOMPARE(window.AppHandler().Options().SplitterPos, 20);
    QCOMPARE(window.AppHandler().Options().Arrangement, 3);
    QVERIFY(window.Action("acViewerLeftReportsRight")->isChecked());
    QVERIFY(!window.Action("acReportsLeftViewerRight")->isChecked());
  }

  void CommandLine_data() {
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<bool>("load_project");
    QTest::addColumn<QString>("expected_open");  // "" none
    QTest::newRow("one project") << QStringList{"App.cvp"} << false << "App.cvp";
    QTest::newRow("one project wins over the last one") << QStringList{"App.cvp"} << true << "App.cvp";
    // The switch is case-sensitive. In lower case it does not start a run, and it also keeps the
    // project beside it from being opened. AutoSwitchOpensAndRunsAfterASecond has the upper-case
    // form.
    QTest::newRow("lower-case /auto opens nothing") << QStringList{"App.cvp", "/auto"} << false << "";
    QTest::newRow("no parameter, last project") << QStringList{} << true << "Last.cvp";
    QTest::newRow("no parameter, no loading") << QStringList{} << false << "";
  }
  void CommandLine() {
    QFETCH(QStringList, parameters);
    QFETCH(bool, load_project);
    QFETCH(QString, expected_open);
    ShellTestEnv env;
    const QString app = env.WriteProject("App.cvp");
    const QString last = env.WriteProject("Last.cvp");
    env.WriteIni(QString("[Common]\nShowWizard=0\nLoadProject=%1\nCurrentProjectPath=%2\n").arg(load_project).arg(last));
    // The rows are written without knowing the test's directory, so the placeholder name is
    // replaced here by the full path of the project just created.
    for (QString& p : parameters)
      if (p == "App.cvp") p = app;
    gui::TMF window(parameters);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(window.StartedUp());  // once the window is on the screen
    const QString open = QString::fromStdString(window.AppHandler().GetProjectFileName());
    // The rows hold bare names, so only the file name is compared; no open project gives an empty
    // string.
    QCOMPARE(open.isEmpty() ? QString() : QFileInfo(open).fileName(), expected_open);
    QCOMPARE(window.windowTitle(), window.AppHandler().GetMainCaption());
    // A project opened at start enters the reopen list, just as one opened by hand does.
    if (!expected_open.isEmpty()) QVERIFY(window.ReopenMenu()->actions().size() == 1);
  }

  void AutoSwitchOpensAndRunsAfterASecond() {
    ShellTestEnv env;
    const QString app = env.WriteProject("App.cvp");
    env.WriteIni("[Common]\nShowWizard=0\n");
    gui::TMF window({app, "/AUTO"});
    int runs = 0;
    // The replacement counts the calls and returns 0 instead of starting a real run.
    window.AutoRun = [&] {
      ++runs;
      return 0;
    };
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(window.StartedUp());
    QCOMPARE(QString::fromStdString(window.AppHandler().GetProjectFileName()), app);
    // Start-up opens the project but must not run it yet. This check has to come before the
    // waiting one, which lets the event loop deliver the delayed run.
    QCOMPARE(runs, 0);
    QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 3000);
  }

  void HelpContext_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("expected");
    // The expected number depends on both kind and section: section 5 of kind 4 has a topic of its
    // own. A result of 0 means no topic, which covers kind 1 as well as an empty selection.
    QTest::newRow("Warnings section 5") << 4 << 5 << 17005;
    QTest::newRow("Status report") << 2 << 0 << 16;
    QTest::newRow("kind 1 has no topic") << 1 << 0 << 0;
    QTest::newRow("multi-project Warnings") << 54 << 0 << 17;
    QTest::newRow("nothing selected") << 0 << 0 << 0;
  }
  void HelpContext() {
    QFETCH(int, kind);
    QFETCH(int, section);
    QFETCH(int, expected);
    ShellTestEnv env;
    env.WriteIni("[Common]\nShowWizard=0\n");
    gui::TMF window;
    window.OpenUrl = [](const QUrl&) { return true; };  // no desktop browser in a test
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Kind and section are set directly in the handler, so the lookup can be tested without a
    // project or a selected node.
    window.AppHandler().ReportKind = static_cast<std::uint8_t>(kind);
    window.AppHandler().Section = section;
    // The key goes to the tree and not to the window, which shows that F1 works while a child
    // widget has the focus.
    QTest::keyClick(window.ReportTree(), Qt::Key_F1);
    QCOMPARE(window.LastHelpContext(), expected);
  }

  // The opened project goes to the front and pushes the stored entries down by one: B from Path1
  // to Path2, C from Path2 to Path3.
  void CloseWritesTheReopenListInMenuOrder() {
    ShellTestEnv env;
    env.WriteIni("[Common]\nShowWizard=0\n[MRU]\nPath1=/p/B.cvp\nPath2=/p/C.cvp\n");
    const QString a = env.WriteProject("A.cvp");
    {
      gui::TMF window;
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      QVERIFY(window.OpenProjectFile(a));
      QVERIFY(window.close());
    }
    const QString ini = ShellTestEnv::ReadFile(env.IniFile());
    // The line end in the search text makes sure that the path ends there and is not the start of
    // a longer one.
    QVERIFY2(ini.contains("Path1=" + a + "\n"), qPrintable(ini));
    QVERIFY(ini.contains("Path2=/p/B.cvp\n"));
    QVERIFY(ini.contains("Path3=/p/C.cvp\n"));
    QVERIFY(ini.contains("Width="));
  }

  void ReopenEntryOpensItsProject() {
    ShellTestEnv env;
    const QString a = env.WriteProject("A.cvp");
    const QString b = env.WriteProject("B.cvp");
    env.WriteIni(QString("[Common]\nShowWizard=0\n[MRU]\nPath1=%1\nPath2=%2\n").arg(a, b));
    gui::TMF window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.ReopenMenu()->actions().size(), 2);
    // Entry 1 is B. Opening it moves it to the front, so the menu then reads B, A.
    window.ReopenMenu()->actions().at(1)->trigger();
    QCOMPARE(QString::fromStdString(window.AppHandler().GetProjectFileName()), b);
    QCOMPARE(gui::ReopenMenuPaths(window.ReopenMenu()), (QStringList{b, a}));
    window.AppHandler().Idle = false;  // no other project during a run
    // Entry 1 is now A, a different project from the open one, so the check below would notice if
    // the command got through.
    window.ReopenMenu()->actions().at(1)->trigger();
    QCOMPARE(QString::fromStdString(window.AppHandler().GetProjectFileName()), b);
    window.AppHandler().Idle = true;
  }

  void ExitClosesTheWindow() {
    ShellTestEnv env;
    env.WriteIni("[Common]\nShowWizard=0\n");
    gui::TMF window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.Action("acExit")->trigger();
    QVERIFY(!window.isVisible());
  }

  // The refusal depends on Idle alone: the same window closes as soon as the flag is true again.
  void CloseIsRefusedDuringARun() {
    ShellTestEnv env;
    env.WriteIni("[Common]\nShowWizard=0\n");
    gui::TMF window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.AppHandler().Idle = false;
    QVERIFY(!window.close());
    QVERIFY(window.isVisible());
    window.AppHandler().Idle = true;
    QVERIFY(window.close());
  }

  void CloseIsRefusedWhenSavingIsCancelled() {
    ShellTestEnv env;
    env.WriteIni("[Common]\nShowWizard=0\n");
    gui::TMF window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.OpenProjectFile(env.WriteProject("App.cvp")));
    // The modified mark is what makes closing ask whether to save.
    window.AppHandler().Project()->SetModified(true);
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    // The answer is captured by reference, so assigning No below changes the next reply without
    // installing a new handler.
    window.AppHandler().Dialogs.MessageBox = [&](QWidget*, const QString&, const QString&, QMessageBox::Icon,
                                                 QMessageBox::StandardButtons) { return answer; };
    QVERIFY(!window.close());
    // No closes without saving; Cancel is the reply that keeps the window open.
    answer = QMessageBox::No;
    QVERIFY(window.close());
  }

  // Both parts are padded to 14 characters, the position on the left and the total on the right.
  // "12:5" gets 10 spaces before it and "345" gets 11 after it. A longer text is not cut: the 20
  // characters stay whole and the line grows.
  void EditorPositionText_data() {
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("expected");
    QTest::newRow("short texts") << "12:5" << "345" << "          12:5  Total: 345           ";
    QTest::newRow("5 characters") << "12345" << "67890" << "         12345  Total: 67890         ";
    QTest::newRow("20 characters stay") << "12345678901234567890" << "1" << "12345678901234567890  Total: 1             ";
  }
  void EditorPositionText() {
    QFETCH(QString, position);
    QFETCH(QString, total);
    QFETCH(QString, expected);
    QCOMPARE(gui::EditorPositionText(position, total), expected);
  }

  void StatusPanesOfAProject() {
    ShellTestEnv env;
    env.WriteIni("[Common]\nShowWizard=0\n");
    gui::TMF window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Without a project the panes show a dash and the settings pane has no glyph. Closing the
    // project below must bring the compiler and settings panes back to this state.
    QCOMPARE(window.StatusPane()->Caption(), QString("-"));
    QCOMPARE(window.CompilerPane()->TargetName(), QString("-"));
    QVERIFY(!window.SettingsPane()->HasGlyph());
    QVERIFY(window.OpenProjectFile(env.WriteProject("App.cvp", "[Parser]\nCompiler=87\n")));
    QCOMPARE(window.CompilerPane()->TargetName(), QString("Delphi 10.4 (Win64)"));
    QVERIFY(window.SettingsPane()->toolTip().startsWith("The reports are in synch with the settings."));
    // True reports settings that differ from those of the reports. The tooltip is checked by its
    // beginning, so the rest of its text may vary.
    window.UpdateSettingsGlyph(true);
    QVERIFY(window.SettingsPane()->toolTip().startsWith("The settings have changed."));
    QVERIFY(window.CloseProject());
    QCOMPARE(window.CompilerPane()->TargetName(), QString("-"));
    QVERIFY(!window.SettingsPane()->HasGlyph());
  }

  void OpeningAMultiProject() {
    ShellTestEnv env;
    env.WriteIni("[Common]\nShowWizard=0\n");
    gui::TMF window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The member is written before the multi-project is opened, whose ProjectPaths1 names it
    // without a directory.
    env.WriteProject("Member.cvp");
    const QString multi = env.WriteProject("All.cvm", "[MultiGeneral]\nProjectPaths1=Member.cvp\n");
    QVERIFY(window.OpenProjectFile(multi));
    QVERIFY(window.AppHandler().IsMultiProject());
    QCOMPARE(window.windowTitle(), "CVX - Corvexa - [" + multi + "]");
    QCOMPARE(window.CompilerPane()->TargetName(), QString("-"));  // no single target
    QVERIFY(window.ReportTree()->topLevelItemCount() > 0);
    // The ampersand makes the digit the entry's keyboard mnemonic; the path follows it
    // unshortened.
    QCOMPARE(window.ReopenMenu()->actions().first()->text(), "&1 " + multi);
  }

  void OpeningAMissingProjectTellsTheUser() {
    ShellTestEnv env;
    env.WriteIni("[Common]\nShowWizard=0\n");
    gui::TMF window;
    QStringList texts;
    // Collecting the text and returning at once keeps a real message box from blocking the test.
    window.AppHandler().Dialogs.MessageBox = [&](QWidget*, const QString&, const QString& text, QMessageBox::Icon,
                                                 QMessageBox::StandardButtons) {
      texts << text;
      return QMessageBox::Ok;
    };
    QVERIFY(!window.OpenProjectFile(env.Root() + "/Missing.cvp"));
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts[0].contains("Missing.cvp"), qPrintable(texts[0]));
    // A failed opening must leave nothing behind, neither a session nor an entry in the reopen
    // list.
    QVERIFY(!window.AppHandler().HasSession());
    QVERIFY(window.ReopenMenu()->actions().isEmpty());
  }

  void OpeningAProjectFillsTheReportTree() {
    ShellTestEnv env;
    env.WriteIni("[Common]\nShowWizard=0\n");
    gui::TMF window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.ReportTree()->topLevelItemCount(), 0);
    QVERIFY(window.OpenProjectFile(env.WriteProject("App.cvp")));
    // The Warnings report (kind 4) has its node, shown because reports are open by default.
    QTreeWidgetItem* warnings = nullptr;
    // The search stops at the first match. Asking for section 0 picks the report's own node,
    // because its sections share the kind and differ in the section number.
    for (QTreeWidgetItemIterator it(window.ReportTree()); *it && !warnings; ++it)
      if (reports::framework::NodeKind(gui::NodeData(*it)) == 4 && reports::framework::NodeSection(gui::NodeData(*it)) == 0)
        warnings = *it;
    // A failed QVERIFY leaves the slot, so the lines below never use a null pointer.
    QVERIFY(warnings);
    QVERIFY2(warnings->text(0).contains("Warnings"), qPrintable(warnings->text(0)));
    QVERIFY(warnings->parent() && warnings->parent()->isExpanded());
    QVERIFY(window.CloseProject());
    QCOMPARE(window.ReportTree()->topLevelItemCount(), 0);
  }

  void NewVersionNoticeWaitsForTheNextCommand() {
    ShellTestEnv env;
    env.WriteIni("[Common]\nShowWizard=0\nInformNewVersions=1\nLastInformedVersion=9.2.0.0\n");
    gui::TMF window;
    window.AppHandler().GetNewerVersion = [] { return std::string("9.3.0.0"); };
    QStringList shown;
    window.ShowNewVersionNotice = [&](const QString& v) { shown << v; };
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(window.PendingNotice(), QString("9.3.0.0"));
    // The version is known by now but must stay pending until the user gives a command.
    QVERIFY(shown.isEmpty());
    // The first trigger brings the notice. The second proves that it does not come again, and puts
    // the toolbar back as it was.
    window.Action("acShowToolbar")->trigger();
    window.Action("acShowToolbar")->trigger();
    QCOMPARE(shown, QStringList{"9.3.0.0"});  // once
    QVERIFY(window.PendingNotice().isEmpty());
    // The announced version is recorded in the options in place of 9.2.0.0.
    QCOMPARE(window.AppHandler().Options().LastInformedVersion, std::string("9.3.0.0"));
  }

  void EditorStatusBarAppearsWithTheFirstFile() {
    ShellTestEnv env;
    env.WriteIni("[Common]\nShowWizard=0\n");
    gui::TMF window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.EditorStatusBar()->isVisible());
    // The second argument marks the file as read-only, which the write-state pane reports below.
    window.EditorChanged("/p/u.pas", true);
    QVERIFY(window.EditorStatusBar()->isVisible());
    // The pane is looked up by its object name, so renaming it in the window would make this
    // pointer null.
    QCOMPARE(window.EditorStatusBar()->findChild<gui::TVelStatusPane*>("WriteStatePane")->Caption(),
             QString("Read only"));
  }
};

QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"
