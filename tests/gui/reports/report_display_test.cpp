// Showing reports from the main window and opening the source a report line
// names, on the example project analysed into a private home.
#include <QDesktopServices>
#include <QTest>

#include "foundation/exceptions.h"
#include "gui/shell/app_handler.h"
#include "gui/shell/main_form.h"
#include "gui/reports/report_display.h"
#include "gui/reports/report_pages.h"
#include "gui/reports/report_tree_view.h"
#include "gui/reports/text_report_viewer.h"
#include "options/app_options.h"
#include "options/report_kinds.h"
#include "tests/gui/shell/shell_test_env.h"

using namespace gui;

namespace {

// Receives the folders the desktop is asked to open.
class TUrlSpy : public QObject {
  Q_OBJECT
 public:
  // Filled in call order, so the size tells how often the desktop was asked and first() gives the
  // earliest folder.
  QList<QUrl> opened;
 public slots:
  // QDesktopServices finds this slot by its name, "Open", at run time. It must therefore stay a
  // slot and keep its single QUrl parameter; a rename would still compile and merely stop the spy
  // from being called.
  void Open(const QUrl& url) { opened << url; }
};

// The main window with the example project analysed, text reports.
struct TAnalysedExample {
  // Declared before the window so that it is built first and destroyed last: the private home
  // exists for the whole life of the window.
  ShellTestEnv env;
  TMF window{QStringList()};
  // The constructor does the whole chain of copying, opening, setting options, running and filling
  // the tree. A failure to open or to run ends the process through qFatal, because no test could
  // say anything useful after it.
  explicit TAnalysedExample(bool many_tabs = true) {
    window.AppHandler().Options().ManyReportTabs = many_tabs;
    // The counts below are of report pages: the start page goes first.
    if (window.ReportsPage()->StartPage()) window.ReportsPage()->CloseFirstPage();
    // A copy: the window must never write into the project's own folder.
    QDir().mkpath(env.Root() + "/examples");
    // QDir::Files takes the plain files directly in the folder; subfolders are not copied.
    for (const QString& name : QDir(CVX_SOURCE_DIR "/examples").entryList(QDir::Files))
      QFile::copy(CVX_SOURCE_DIR "/examples/" + name, env.Root() + "/examples/" + name);
    if (!window.OpenProjectFile(env.Root() + "/examples/Inventory.dpr")) qFatal("cannot open the example");
    auto& o = window.AppHandler().Project()->ProjectOptions().Options();
    o.Parser.Compiler = 87;
    // Text format is what makes Viewer() usable, as it looks for TSourceBufferedViewer pages.
    o.ReportFormat = 0;
    o.ReportDir = (env.Root() + "/out").toStdString();
    o.ReportOn[4] = o.ReportOn[6] = true;
    // All 64 bits are set so that a test may ask for a single section of kind 4, such as section
    // 5, and find it in the report.
    o.SectionSets[4] = ~0ull;
    if (window.AutoRun() != 0)
      qFatal("the run failed: %s", window.AppHandler().Project()->GetErrorText().c_str());
    // The tree is filled after the run; the tree test looks up the node of kind 4 in it.
    window.AppHandler().FillReportTree(window.ReportTree());
  }
  // The tests take null to mean that no page of this kind is open.
  TSourceBufferedViewer* Viewer(int kind) { return window.ReportsPage()->FindViewerPage(kind); }
};

// The first line of a viewer that holds the text.
std::int64_t LineWith(TSourceBufferedViewer* viewer, const QString& text) {
  // Indexing has to be finished first: LineCount bounds the loop, and a partly indexed file would
  // hide the lines further down.
  viewer->FinishIndexing();
  for (std::int64_t line = 0; line < viewer->LineCount(); ++line)
    if (viewer->LineString(line).contains(text)) return line;
  // Line numbers are 0-based, so 0 is a real hit and -1 is the sole sign of a missing text.
  return -1;
}

}  // namespace

// Each slot builds its own TAnalysedExample, so the example is copied and analysed anew and no
// window or project state passes from one test to the next.
class ReportDisplayTest : public QObject {
  Q_OBJECT
 private slots:
  void SectionTitleBecomesTheTopLine() {
    TAnalysedExample example;
    example.window.resize(900, 600);
    // Sections count from 1, and 5 is the one whose title is looked up below; elsewhere 0 stands
    // for the report as a whole.
    example.window.ShowReport(4, 5);
    TSourceBufferedViewer* viewer = example.Viewer(4);
    QVERIFY(viewer);
    const std::int64_t title = LineWith(viewer, "Variables that are set, but never referenced");
    QVERIFY(title > 0);
    QCOMPARE(viewer->TopLine(), title);
    QCOMPARE(viewer->CaretLine(), title);
    QCOMPARE(viewer->CaretColumn(), 0);
    QCOMPARE(example.window.AppHandler().ReportKind, std::uint8_t(4));
    QCOMPARE(example.window.AppHandler().Section, 5);
    // One past the last section of the kind is the nearest number that has to be refused.
    QVERIFY_THROWS_EXCEPTION(foundation::EOwnHandledError, example.window.ShowReport(4, options::SectionCountOfKind(4) + 1));
  }

  void OpenedMainFileIsNeverTheProjectFile() {
    TAnalysedExample example;  // opened Inventory.dpr, analysed
    // The .dpr is opened as a main file, so the project has no file name even after the run. The
    // comparison below then shows that the run left the copied .dpr unchanged.
    QVERIFY(example.window.AppHandler().GetProjectFileName().empty());
    QCOMPARE(ShellTestEnv::ReadFile(example.env.Root() + "/examples/Inventory.dpr"),
             ShellTestEnv::ReadFile(CVX_SOURCE_DIR "/examples/Inventory.dpr"));
  }

  void OneReportTabReplacesTheLastWhenManyTabsIsOff() {
    TAnalysedExample example(false);
    example.window.ShowReport(4, 0);
    example.window.ShowReport(6, 0);
    // The second report took over the tab of the first. The count is exact because the fixture has
    // closed the start page; with many tabs the same two calls give 2.
    QCOMPARE(example.window.ReportsPage()->PageCount(), 1);
    QVERIFY(example.Viewer(6));
    TAnalysedExample many(true);
    many.window.ShowReport(4, 0);
    many.window.ShowReport(6, 0);
    QCOMPARE(many.window.ReportsPage()->PageCount(), 2);
  }

  void TreeClicksShowOnlyEnabledReportNodes() {
    TAnalysedExample example;
    TCvxTreeView* tree = example.window.ReportTree();
    QTreeWidgetItem* warnings = tree->FindNode(4, 0);
    QVERIFY(warnings);
    tree->DisableAllNodes();
    tree->setCurrentItem(warnings);
    example.window.ReportDisplay()->ReportTreeClick();
    QCOMPARE(example.window.ReportsPage()->PageCount(), 0);
    tree->EnableAllNodes();
    // Besides testing a group, this moves the current item away from the warnings node, so that
    // making that node current again below is a real change.
    tree->setCurrentItem(tree->topLevelItem(0));  // a group node
    example.window.ReportDisplay()->ReportTreeClick();
    QCOMPARE(example.window.ReportsPage()->PageCount(), 0);
    // ReportTreeClick is not called here: the change of the current item is enough to bring up the
    // report.
    tree->setCurrentItem(warnings);
    QVERIFY(example.Viewer(4));
  }

  void DoubleClickOpensTheLinesSourceAsTheModeSays() {
    TAnalysedExample example;
    const QString args_file = example.env.Root() + "/args.txt";
    // Set in this process so that the script started later inherits it and the test knows which
    // file to watch.
    qputenv("CVX_ARGS_FILE", args_file.toUtf8());
    options::TAppOptions& o = example.window.AppHandler().Options();
    o.SourceExternalPath = CVX_TEST_DATA_DIR "/gui_shell/record_arguments.sh";
    o.SourceExternalCommand = "%1 %2";
    example.window.ShowReport(4, 0);
    TSourceBufferedViewer* viewer = example.Viewer(4);
    const std::int64_t finding = LineWith(viewer, "StockStorage (");
    QVERIFY2(finding > 0, "the Warnings report names a place in StockStorage");

    o.SourceViewMode = 0;  // nothing opens
    example.window.ReportDisplay()->OpenReportLineSource(viewer, finding, 0);
    // That nothing happens cannot be polled for, so a program started by mistake gets some time to
    // write its file before the check.
    QTest::qWait(300);
    QVERIFY(!QFileInfo::exists(args_file));

    o.SourceViewMode = 3;  // the external program gets the file and the line
    example.window.ReportDisplay()->OpenReportLineSource(viewer, finding, 0);
    // The program runs as a process of its own, so its file appears some time after the call
    // returns.
    QTRY_VERIFY(QFileInfo::exists(args_file));
    // The file holds one argument per line: the source path first, then the line number.
    const QStringList args = ShellTestEnv::ReadFile(args_file).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(args.size(), 2);
    QVERIFY2(args[0].endsWith("StockStorage.pas"), qPrintable(args[0]));
    QVERIFY(args[1].toInt() > 0);

    TUrlSpy spy;  // a Status line naming the output folder opens the folder
    // With the handler in place the file URL goes to the spy and no real folder window opens.
    QDesktopServices::setUrlHandler("file", &spy, "Open");
    example.window.ShowReport(2, 0);
    TSourceBufferedViewer* status = example.Viewer(2);
    const std::int64_t folder = LineWith(status, "Output folder:");
    QVERIFY(folder >= 0);
    example.window.ReportDisplay()->OpenReportLineSource(status, folder, 0);
    // Taken out before spy goes out of scope, since the desktop services would otherwise keep a
    // pointer to a dead object.
    QDesktopServices::unsetUrlHandler("file");
    QCOMPARE(spy.opened.size(), 1);
    // A folder URL may or may not end in a slash, so both forms are accepted.
    QVERIFY(spy.opened.first().toLocalFile().endsWith("/out") || spy.opened.first().toLocalFile().endsWith("/out/"));
  }
};

QTEST_MAIN(ReportDisplayTest)
#include "report_display_test.moc"
