// Run and Stop from the main window: the run goes on a worker thread while
// the window's event loop runs; report nodes come alive as their reports
// finish; Stop ends the parse with the handler's message; the idle rules
// hold a second run and a close off; an escaping exception is logged; a run
// whose thread cannot start leaves the window idle.
#include <dlfcn.h>
#include <pthread.h>

#include <QAction>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <atomic>
#include <cerrno>
#include <stdexcept>
#include <utility>

#include "gui/shell/app_handler.h"
#include "gui/editor/editor_tabs.h"
#include "gui/actions/main_actions.h"
#include "gui/shell/main_form.h"
#include "gui/actions/project_commands.h"
#include "gui/reports/report_tree_adapter.h"
#include "gui/shell/status_panes.h"
#include "gui/actions/window_run.h"
#include "model/source_objects.h"
#include "tests/gui/actions/actions_test_env.h"

// While set, every new thread of this program fails to start, as when the
// system is out of threads.
static std::atomic<bool> refuse_threads{false};

// A definition in the program itself comes before the one in the C library when the linker binds
// the name, so thread starts by Qt and the standard library pass through here too. With
// refuse_threads set it fails without touching *thread; otherwise the four arguments go on
// unchanged.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*), void* arg) {
  using TCreate = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  // RTLD_NEXT finds the next definition after this one; a call by the plain name would come back
  // here and recurse without end. The static looks it up once, on the first call.
  static const auto real = reinterpret_cast<TCreate>(dlsym(RTLD_NEXT, "pthread_create"));
  // EAGAIN is what pthread_create itself returns when resources are short, so the caller takes its
  // ordinary failure path.
  if (refuse_threads.load()) return EAGAIN;
  return real(thread, attr, start, arg);
}

namespace {

// The longest a test waits for one run to end, in milliseconds: one minute. A run that ends sooner
// ends the wait sooner.
constexpr int kRunTimeoutMs = 60000;
// A report kind: it indexes ReportOn and is compared with ReportKind, so both must count kinds the
// same way.
constexpr int kWarnings = 4;

// The two lists run in parallel: entry i of titles and entry i of texts come from the same box. A
// test that reuses the object has to clear both.
struct Boxes {
  QStringList texts;
  QStringList titles;
};

// Replaces the window's message box hook with one that records the box and answers Ok at once, so
// no modal loop holds up the test. The hook keeps a reference to boxes, which must still exist
// whenever a message is shown.
void AnswerBoxes(gui::TMF& window, Boxes& boxes) {
  window.AppHandler().Dialogs.MessageBox = [&boxes](QWidget*, const QString& title, const QString& text,
                                                    QMessageBox::Icon, QMessageBox::StandardButtons) {
    boxes.titles << title;
    boxes.texts << text;
    return QMessageBox::Ok;
  };
}

// Finds the first node whose low data byte is kind and whose bits 16 to 23 are zero. For kind 4,
// data 0x00004 matches and 0x10004 does not. The result is null when the tree has no such node, so
// callers that use it directly must ask for a kind that is there.
QTreeWidgetItem* NodeOf(QTreeWidget* tree, int kind) {
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if ((gui::NodeData(*it) & 0xFF) == static_cast<unsigned>(kind) && ((gui::NodeData(*it) >> 16) & 0xFF) == 0)
      return *it;
  return nullptr;
}

// Lets the event loop run until the current run ends, or returns at once when none is going. False
// means the run was still busy after kRunTimeoutMs.
bool WaitForIdle(gui::TMF& window) {
  // The spy is connected before Idle is read, so an end signalled between the two steps is still
  // recorded.
  QSignalSpy ended(&window.Run(), &gui::TWindowRun::RunEnded);
  if (window.AppHandler().Idle) return true;
  // wait() runs the event loop. Idle is read again after a timeout, because the state of the
  // window is what counts for the callers.
  return ended.wait(kRunTimeoutMs) || window.AppHandler().Idle;
}

}  // namespace

// QTest calls the private slots as tests in the order declared here, and a slot ending in _data
// supplies the rows for its namesake. Each test builds its own environment and window, so no run
// state passes from one test to the next.
class WindowRunTest : public QObject {
  Q_OBJECT
 private slots:
  void ReportNodesComeAliveInFinishingOrderThenStatusIsShown();
  void StopDuringTheParseSaysCancelledByUser();
  void DuringARunTheIdleRulesHold();
  void ReselectReportKeepsAReportThatIsStillOn_data();
  void ReselectReportKeepsAReportThatIsStillOn();
  void AnEscapingExceptionIsLoggedAndShown();
  void ARunWhoseThreadCannotStartLeavesTheWindowIdle();
  void ARunOfAnUnnamedProjectAsksForANameAndRunsAlsoWhenCancelled();
  void ARunBringsTheReportsInSynchWithChangedSettings_data();
  void ARunBringsTheReportsInSynchWithChangedSettings();
  void AMultiProjectRunNamesItsMemberAndCountsItsLines();
};

void WindowRunTest::ReportNodesComeAliveInFinishingOrderThenStatusIsShown() {
  ActionsTestEnv env;
  // The checks on order below depend on the single report thread; with several, reports could
  // finish in a different order from run to run.
  env.WriteCommon("EnableReportWhenDone=1\nNumReportThreads=1\nReselectReport=0\n");
  const QString project = env.WriteAppProject();
  gui::TMF window;
  Boxes boxes;
  AnswerBoxes(window, boxes);
  QVERIFY(window.OpenProjectFile(project));
  QTreeWidget* tree = window.ReportTree();
  QVERIFY(tree->topLevelItemCount() > 0);

  // At each report's end: which report nodes are alive by then.
  QList<int> order;
  QList<int> alive_then;
  // The context object lives in the window's thread, so a signal from a worker is queued to that
  // thread and the tree is read there.
  connect(&window.Run(), &gui::TWindowRun::ReportNodeEnabled, this, [&](int kind) {
    order << kind;
    // Counts the enabled nodes that stand for a report: bits 16 to 23 are zero and the kind is
    // not. Nodes of kind 0 are left out.
    int alive = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
      if (((gui::NodeData(*it) >> 16) & 0xFF) == 0 && (gui::NodeData(*it) & 0xFF) != 0 && !(*it)->isDisabled()) ++alive;
    alive_then << alive;
    // A failed QVERIFY here returns from the lambda alone; the test is still marked as failed.
    QVERIFY(!NodeOf(tree, kind)->isDisabled());
  });
  window.Action("acRunAnalysis")->trigger();
  // The busy state is set before trigger() returns, so no event needs to be processed before this
  // check.
  QVERIFY(!window.AppHandler().Idle);
  QVERIFY(NodeOf(tree, gui::kStatusReportKind)->isDisabled());
  QVERIFY(WaitForIdle(window));

  QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join('|')));
  // Fewer than three entries would leave the loop below with nothing to compare.
  QVERIFY(order.size() >= 3);
  // One thread writes the reports in ascending kinds, Status last.
  QCOMPARE(order.last(), gui::kStatusReportKind);
  // The last entry is left out because Status comes last whatever its number. With three entries
  // only the first pair is compared.
  for (int i = 1; i + 1 < order.size(); ++i) QVERIFY2(order[i - 1] < order[i], qPrintable(QString::number(order[i])));
  // One by one: each report's end brought exactly one more node alive.
  for (int i = 0; i < alive_then.size(); ++i) QCOMPARE(alive_then[i], i + 1);
  QVERIFY(window.LineCounter()->ParseLineTotal > 0);
  QCOMPARE(int(window.AppHandler().ReportKind), gui::kStatusReportKind);
  QCOMPARE(window.AppHandler().Section, 0);
  QVERIFY(tree->currentItem());
  QCOMPARE(int(gui::NodeData(tree->currentItem()) & 0xFF), gui::kStatusReportKind);
  QVERIFY(QFileInfo(env.ReportFolder()).isDir());
  QVERIFY(window.Action("acRunAnalysis")->isEnabled());
  QVERIFY(!window.Action("acStopAnalysis")->isEnabled());
  // The editors' navigator gets the run's index of declarations and references.
  auto* editors = qobject_cast<gui::TEditorsPageControl*>(window.EditorsPage());
  QVERIFY(editors);
  QVERIFY(editors->Analysis().Objects);
  QVERIFY(editors->Analysis().Objects->IsEnabled());
  QVERIFY(editors->Analysis().Objects->GetCount() > 0);
  QVERIFY(editors->Analysis().Modules);
}

void WindowRunTest::StopDuringTheParseSaysCancelledByUser() {
  ActionsTestEnv env;
  env.WriteCommon("EnableReportWhenDone=1\n");
  // A parse long enough that the Stop given right after Run lands in it,
  // also when a loaded machine holds the window's thread back a while.
  QString unit = "unit LongUnit;\ninterface\nimplementation\n";
  // arg() fills both places marked %1, so pass 12 gives P12 with "B := A + 12". Six lines a pass
  // make 36000 lines, and 36004 with the head and the end of the unit.
  for (int i = 0; i < 6000; ++i)
    unit += QStringLiteral("procedure P%1(A: Integer);\nvar\n  B: Integer;\nbegin\n  B := A + %1;\nend;\n").arg(i);
  unit += "end.\n";
  // The program has to name LongUnit in its uses clause, or the parse would not be led to the long
  // file.
  for (const auto& [name, text] : {std::pair{QStringLiteral("Long.dpr"), QStringLiteral("program Long;\nuses LongUnit;\nbegin\nend.\n")},
                                   std::pair{QStringLiteral("LongUnit.pas"), unit}}) {
    // The file is closed, and its buffer written out, when this object goes at the end of each
    // pass, well before the run reads it.
    QFile file(env.ProgramFolder() + "/" + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
  }
  gui::TMF window;
  Boxes boxes;
  AnswerBoxes(window, boxes);
  QVERIFY(window.OpenProjectFile(env.WriteProject(
      "Long.cvp", QStringLiteral("[Project]\nPath=%1/Long.dpr\n[General]\nReportDir=%2\nReportFormat=0\n")
                      .arg(env.ProgramFolder(), env.ReportFolder()))));
  // The second round shows that a Stop is used up by its own run: the same window starts again and
  // needs a new Stop to end.
  for (int round = 0; round < 2; ++round) {
    boxes.texts.clear();
    window.Action("acRunAnalysis")->trigger();
    QVERIFY(window.Action("acStopAnalysis")->isEnabled());
    // No events are processed between Run and Stop, so the request is made before the window has
    // handled anything from the run.
    window.Action("acStopAnalysis")->trigger();
    // Once per run.
    QVERIFY(!window.Action("acStopAnalysis")->isEnabled());
    QVERIFY(WaitForIdle(window));
    // Comparing the whole list also proves that a stopped run shows exactly one box.
    QCOMPARE(boxes.texts, QStringList{"Cancelled by user"});
    // The run's own message, in the program's plain box: no "Error".
    QCOMPARE(boxes.titles, QStringList{"CVX"});
    boxes.titles.clear();
    QVERIFY(window.Action("acRunAnalysis")->isEnabled());
    QVERIFY(!window.Action("acStopAnalysis")->isEnabled());
  }
}

void WindowRunTest::DuringARunTheIdleRulesHold() {
  ActionsTestEnv env;
  env.WriteCommon();
  gui::TMF window;
  Boxes boxes;
  AnswerBoxes(window, boxes);
  QVERIFY(window.OpenProjectFile(env.WriteAppProject()));
  // The isVisible() check after the refused close would mean nothing for a window that had never
  // been shown.
  window.show();
  window.Action("acRunAnalysis")->trigger();
  // Read after the start, so that updates made while starting the run are not mistaken for updates
  // during it.
  const int updates = window.Actions().UpdateCount();
  for (const char* name : {"acRunAnalysis", "acExit", "acNewProject", "acOpenProject", "acCloseProject",
                           "acProjectProperties", "acSaveProjectAs", "acRunWizard", "acPreferences", "acSetAsTemplate",
                           "acCheckVersion", "Action1"})
    QVERIFY2(!window.Action(name)->isEnabled(), name);
  QVERIFY(window.Action("acStopAnalysis")->isEnabled());
  // A second run, a close or another project wait for this run.
  window.Run().Run();
  // close() returns false when the window ignores the close event.
  QVERIFY(!window.close());
  QVERIFY(window.isVisible());
  QVERIFY(!window.OpenProjectFile(env.WriteAppProject()));
  // An explicit request for an update is passed over as well while the run is going, so the count
  // must not move.
  window.Actions().UpdateAll();
  QCOMPARE(window.Actions().UpdateCount(), updates);
  QVERIFY(WaitForIdle(window));
  // Updates resume once the run is over; without them the actions checked next would stay
  // disabled.
  QVERIFY(window.Actions().UpdateCount() > updates);
  QVERIFY(window.Action("acExit")->isEnabled());
  QVERIFY(window.Action("Action1")->isEnabled());
  QVERIFY(window.AppHandler().HasSession());
}

void WindowRunTest::ReselectReportKeepsAReportThatIsStillOn_data() {
  QTest::addColumn<bool>("warnings_on");
  QTest::addColumn<int>("shown");
  // With the report still on, the selection stays at kind 4; with it switched off there is nothing
  // to go back to and Status is shown.
  QTest::newRow("still on") << true << kWarnings;
  QTest::newRow("switched off") << false << gui::kStatusReportKind;
}

void WindowRunTest::ReselectReportKeepsAReportThatIsStillOn() {
  QFETCH(bool, warnings_on);
  QFETCH(int, shown);
  ActionsTestEnv env;
  env.WriteCommon("ReselectReport=1\n");
  gui::TMF window;
  Boxes boxes;
  AnswerBoxes(window, boxes);
  QVERIFY(window.OpenProjectFile(env.WriteAppProject()));
  // Set on the options of the open project, after loading and before the start, so the run works
  // with this value and not the one from the file.
  window.AppHandler().Project()->ProjectOptions().Options().ReportOn[kWarnings] = warnings_on;
  // Puts the window in the state of a user looking at the Warnings report when the run begins.
  window.AppHandler().ReportKind = kWarnings;
  window.Action("acRunAnalysis")->trigger();
  QVERIFY(WaitForIdle(window));
  QCOMPARE(int(window.AppHandler().ReportKind), shown);
}

void WindowRunTest::AnEscapingExceptionIsLoggedAndShown() {
  ActionsTestEnv env;
  env.WriteCommon();
  gui::TMF window;
  Boxes boxes;
  AnswerBoxes(window, boxes);
  QVERIFY(window.OpenProjectFile(env.WriteAppProject()));
  // The hook throws in the middle of a run, and the message must carry the exception's own text
  // followed by the project.
  window.AppHandler().Project()->CheckBeforeParse = [] { throw std::runtime_error("injected fault"); };
  window.Action("acRunAnalysis")->trigger();
  QVERIFY(WaitForIdle(window));
  QCOMPARE(boxes.texts.size(), 1);
  QVERIFY2(boxes.texts[0].startsWith("Exception: injected fault for project "), qPrintable(boxes.texts[0]));
  // The marker is 14 characters long: two line breaks, the 11 of "See log in " and the opening
  // quote. The path therefore starts at quote + 14, and chopped(1) takes off the closing quote,
  // which must be the last character of the message.
  const int quote = boxes.texts[0].indexOf("\n\nSee log in \"");
  QVERIFY(quote > 0);
  const QString log = boxes.texts[0].mid(quote + 14).chopped(1);
  QVERIFY2(QFileInfo::exists(log), qPrintable(log));
  // The pane must be back at its dash, not left showing a step of the failed run.
  QCOMPARE(window.StatusPane()->Caption(), QStringLiteral("-"));
  QVERIFY(window.AppHandler().Idle);
  QVERIFY(window.Action("acRunAnalysis")->isEnabled());
}

void WindowRunTest::ARunWhoseThreadCannotStartLeavesTheWindowIdle() {
  ActionsTestEnv env;
  env.WriteCommon();
  gui::TMF window;
  Boxes boxes;
  AnswerBoxes(window, boxes);
  QVERIFY(window.OpenProjectFile(env.WriteAppProject()));
  // The spy has to be in place before the trigger, because this run ends inside trigger() and no
  // later wait would see the signal.
  QSignalSpy ended(&window.Run(), &gui::TWindowRun::RunEnded);
  // The flag is set for the trigger alone. Left on, it would also refuse the threads of the second
  // run below.
  refuse_threads = true;
  window.Action("acRunAnalysis")->trigger();
  refuse_threads = false;
  // Told at once, as a failed run, and the window is ready again.
  QCOMPARE(ended.size(), 1);
  // The first argument of RunEnded is true for a run that failed.
  QCOMPARE(ended[0][0].toBool(), true);
  QVERIFY(window.AppHandler().Idle);
  QCOMPARE(boxes.texts.size(), 1);
  QVERIFY2(boxes.texts[0].startsWith("Exception: "), qPrintable(boxes.texts[0]));
  QVERIFY(window.Action("acRunAnalysis")->isEnabled());
  // The next run starts and ends as usual.
  boxes.texts.clear();
  window.Action("acRunAnalysis")->trigger();
  QVERIFY(!window.AppHandler().Idle);
  QVERIFY(WaitForIdle(window));
  QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join('|')));
}

void WindowRunTest::ARunOfAnUnnamedProjectAsksForANameAndRunsAlsoWhenCancelled() {
  ActionsTestEnv env;
  env.WriteCommon();
  gui::TMF window;
  Boxes boxes;
  AnswerBoxes(window, boxes);
  int asked = 0;
  // An empty name is the answer of a user who cancels the file dialog.
  window.ProjectCommands().AskSaveFileName = [&asked] {
    ++asked;
    return QString();
  };
  // The project starts without a file name, so nothing is read from disk and the options below
  // must be filled in by hand.
  QVERIFY(window.ProjectCommands().StartProject(QString(), false));
  // A reference to the live options: what is written here is what the run uses.
  options::TProjectOptions& o = window.AppHandler().Project()->ProjectOptions().Options();
  o.Parser.Path = (env.ProgramFolder() + "/App.dpr").toStdString();
  o.ReportDir = env.ReportFolder().toStdString();
  o.ReportFormat = 0;
  window.Action("acRunAnalysis")->trigger();
  // The question is asked before trigger() returns, so it can be counted without waiting.
  QCOMPARE(asked, 1);
  QVERIFY(WaitForIdle(window));
  QVERIFY(window.AppHandler().Project()->HasRun());
  // The run must not have given the project a name on its own.
  QVERIFY(window.AppHandler().GetProjectFileName().empty());
}

void WindowRunTest::ARunBringsTheReportsInSynchWithChangedSettings_data() {
  QTest::addColumn<bool>("multi");
  QTest::newRow("project") << false;
  QTest::newRow("multi-project") << true;
}

// Changed settings light the indicator until a run has written the
// reports with them, and only until then: every later run leaves it off.
void WindowRunTest::ARunBringsTheReportsInSynchWithChangedSettings() {
  QFETCH(bool, multi);
  ActionsTestEnv env;
  env.WriteCommon();
  const QString project = env.WriteAppProject();
  gui::TMF window;
  Boxes boxes;
  AnswerBoxes(window, boxes);
  gui::TAppDialogs& dialogs = window.AppHandler().Dialogs;
  // Both dialog hooks act like a user who changes the description and presses OK. Which one is
  // called depends on the kind of project opened, so both are set for either row.
  dialogs.ProjectProperties = [](options::TAppOptions&, options::TProjectOptions& o, int&) {
    o.Description = "changed";
    return true;
  };
  dialogs.MultiProjectProperties = [](options::TAppOptions&, options::TMultiProjectOptions& o, int&) {
    o.Description = "changed";
    return true;
  };
  // The multi-project has the plain project as its one member and writes to a folder of its own
  // below the member's report folder.
  const QString file =
      multi ? env.WriteProject("All.cvm", QStringLiteral("[MultiGeneral]\nProjectPaths1=%1\nReportDir=%2\nReportFormat=0\n")
                                              .arg(project, env.ReportFolder() + "/multi"))
            : project;
  QVERIFY(window.OpenProjectFile(file));
  // Reads the tooltip afresh on each call, so one lambda serves before the change and after each
  // run.
  const auto in_synch = [&window] { return window.SettingsPane()->toolTip().startsWith("The reports are in synch"); };
  QVERIFY(in_synch());
  window.Action("acProjectProperties")->trigger();
  QVERIFY(window.AppHandler().SettingsChanged());
  QVERIFY2(window.SettingsPane()->toolTip().startsWith("The settings have changed."),
           qPrintable(window.SettingsPane()->toolTip()));
  // The first run has to clear the mark of the changed settings; the second shows that a run
  // without a change does not set it again.
  for (int run = 0; run < 2; ++run) {
    window.Action("acRunAnalysis")->trigger();
    QVERIFY(WaitForIdle(window));
    QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join('|')));
    QVERIFY(!window.AppHandler().SettingsChanged());
    QVERIFY2(in_synch(), qPrintable(window.SettingsPane()->toolTip()));
  }
}

// Each status text of a multi-project run says which member it is about,
// and the members' parses reach the line counter.
void WindowRunTest::AMultiProjectRunNamesItsMemberAndCountsItsLines() {
  ActionsTestEnv env;
  env.WriteCommon();
  // Both members get the same program and report folder and differ by file name alone, which is
  // enough to tell their status texts apart.
  const QString body = QStringLiteral("[Project]\nPath=%1/App.dpr\n[General]\nReportDir=%2\nReportFormat=0\n")
                           .arg(env.ProgramFolder(), env.ReportFolder());
  const QString a = env.WriteProject("A.cvp", body);
  const QString b = env.WriteProject("B.cvp", body);
  gui::TMF window;
  Boxes boxes;
  AnswerBoxes(window, boxes);
  QVERIFY(window.OpenProjectFile(env.WriteProject(
      "All.cvm", QStringLiteral("[MultiGeneral]\nProjectPaths1=%1\nProjectPaths2=%2\nReportDir=%3\nReportFormat=0\n"
                                "[MultiReports]\nWarnings=1\n")
                     .arg(a, b, env.ReportFolder() + "/multi"))));
  QStringList shown;
  // Connected before the start so that the first text is caught too; its prefix is checked below.
  connect(&window.Run(), &gui::TWindowRun::StatusTextShown, this, [&shown](const QString& text) { shown << text; });
  window.Action("acRunAnalysis")->trigger();
  QVERIFY(WaitForIdle(window));
  QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join('|')));
  QVERIFY(!shown.isEmpty());
  for (const QString& text : shown)
    QVERIFY2(text.startsWith("1/2: ") || text.startsWith("2/2: "), qPrintable(text));
  // The members run in the order of their ProjectPaths numbers, so the texts begin with A.cvp and
  // end with B.cvp.
  QVERIFY(shown.first().startsWith("1/2: "));
  QVERIFY(shown.last().startsWith("2/2: "));
  QVERIFY(window.LineCounter()->ParseLineTotal > 0);
  // The Status report gives no rate of "0 lines/sec" for members too fast to time.
  QString text;
  // Looks through the text files at any depth and keeps the last one that has a parse speed. If
  // none has, text stays empty and the first check below fails, so the second cannot pass for lack
  // of a report.
  for (QDirIterator it(env.ReportFolder() + "/multi", {"*.txt"}, QDir::Files, QDirIterator::Subdirectories);
       it.hasNext();) {
    QFile file(it.next());
    if (file.open(QIODevice::ReadOnly)) {
      const QString content = QString::fromUtf8(file.readAll());
      if (content.contains("Parse speed:")) text = content;
    }
  }
  QVERIFY(text.contains("Parse speed:"));
  QVERIFY(!text.contains("(0 lines/sec)"));
}

// The .moc include after this line brings in the meta-object code of a Q_OBJECT class declared in
// a .cpp file; without it the program does not link.
QTEST_MAIN(WindowRunTest)
#include "window_run_test.moc"
