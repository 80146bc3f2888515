// Projects saved and started as a user meets them, and what the views show,
// in a real X window (Xvfb, xcb platform) driven by keys and the mouse: a
// new multi-project saved and reopened, the wizard at first start, a main
// file named relative to its project, the wizard's file chooser, F1 in the
// sections dialog, the editor's position pane, a find hit in a text report,
// Print of a framed report, Save Document As and the report folder's checks.
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTimer>
#include <QWebEngineView>

#include "gui/actions/main_actions.h"
#include "gui/actions/project_commands.h"
#include "gui/actions/window_run.h"
#include "gui/editor/source_editor_dialogs.h"
#include "gui/periphery/new_project_wizard.h"
#include "gui/reports/report_pages.h"
#include "gui/reports/report_web_browser.h"
#include "gui/reports/sections_dialog.h"
#include "gui/reports/text_report_viewer.h"
#include "gui/shell/app_handler.h"
#include "gui/shell/reopen_menu.h"
#include "gui/shell/status_panes.h"
#include "options/multi_project_options.h"
#include "reports/framework/multi_project_handler.h"
#include "options/project_options.h"
#include "reports/framework/report_folder_lock.h"
#include "tests/gui/actions/real_window_steps.h"
#include "tests/gui/periphery/version_server.h"

namespace {

constexpr int kRunWaitMs = 60000;
constexpr int kStatusKind = gui::kStatusReportKind;

// Every message box's text, answered with OK.
void RecordBoxes(gui::TMF& window, QStringList& boxes) {
  window.AppHandler().Dialogs.MessageBox = [&boxes](QWidget*, const QString&, const QString& text, QMessageBox::Icon,
                                                    QMessageBox::StandardButtons) {
    boxes << text;
    return QMessageBox::Ok;
  };
}

QString PaneText(gui::TMF& window, const char* name) {
  auto* pane = window.findChild<gui::TVelStatusPane*>(QString::fromLatin1(name));
  return pane ? pane->Caption() : QString();
}

}  // namespace

class ProjectsAndViewsXvfbTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QVERIFY2(QGuiApplication::platformName() == "xcb", "this test needs a real X display"); }
  void ANewMultiProjectIsSavedAsCvmAndReopensWithItsMembers();
  void TheWizardAtFirstStartSavesRunsAndShowsStatus();
  void ARelativeMainFilesFolderIsTheProjectFolder();
  void TheWizardsChooserStartsInTheDocumentsFolder();
  void F1InTheSectionsDialogOpensItsHelp();
  void ThePositionPaneFollowsTheDocumentInFront();
  void FindInATextReportHighlightsTheHitItself();
  void PrintOfAFramedReportSaysToTurnOffFrames();
  void SaveDocumentAsAddsThePascalExtension();
  void ReportFolderFaultsAreToldBeforeTheParse();
  void ALargeHtmlReportShowsItIsStillLoading();
  void CheckForNewerVersionAsksTheConfiguredPage();
  void TheEditorsFindOffersWholeWordsAndRegularExpressions();
  void TheReportTreeFontDialogShowsTheStoredStyle();
  void TheViewMenuShowsBothReferenceKeysWhole();
  void TheReferencesListShowsItsEntriesWhole();
};

// File > New Multi-project with two members, Ctrl+S, "Multi" typed in the
// Save As dialog: the file is Multi.cvm, and reopened it is the
// multi-project with its two members, ready to run.
void ProjectsAndViewsXvfbTest::ANewMultiProjectIsSavedAsCvmAndReopensWithItsMembers() {
  Opened o;
  QStringList boxes;
  RecordBoxes(*o.window, boxes);
  QVERIFY(Activate(o.window.get()));
  const QString first = o.env.WriteAppProject();
  const QString second = o.env.WriteProject("Second.cvp", QStringLiteral("[Project]\nPath=%1/App.dpr\n[General]\nReportDir=%2/second\n")
                                                              .arg(o.env.ProgramFolder(), o.env.ReportFolder()));
  const QString saved = SaveNewMultiProject(*o.window, {first, second}, "Multi");
  QCOMPARE(QFileInfo(saved).fileName(), QStringLiteral("Multi.cvm"));
  QVERIFY(QFile::exists(saved));
  QVERIFY(!QFile::exists(QFileInfo(saved).absolutePath() + "/Multi.cvp"));
  QVERIFY(o.window->CloseProject());
  QVERIFY(ReopenFirst(*o.window));
  QVERIFY(o.window->AppHandler().IsMultiProject());
  QCOMPARE(o.window->AppHandler().MultiProject()->MultiOptions().Options().ProjectPaths->Count(), 2);
  QTRY_VERIFY_WITH_TIMEOUT(o.window->Action("acRunAnalysis")->isEnabled(), kWaitMs);
  QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('|')));
  // Typed with the single project's extension, a multi-project still gets its own.
  QCOMPARE(gui::WithProjectExtension("/p/Multi.cvp", true), QStringLiteral("/p/Multi.cvm"));
  QCOMPARE(gui::WithProjectExtension("/p/App.v2", false), QStringLiteral("/p/App.v2.cvp"));
}

// The wizard shown at the first start ends as File > Run Wizard does: Save
// Project As is offered, the run goes, and Status shows.
void ProjectsAndViewsXvfbTest::TheWizardAtFirstStartSavesRunsAndShowsStatus() {
  ActionsTestEnv env;
  const QString projects = env.Root() + "/projects";
  QDir().mkpath(projects);
  env.WriteIni("[Common]\nShowWizard=1\nInformNewVersions=0\nShowStartPage=0\nProjectDir=" + projects + "\n");
  gui::TMF window;
  window.resize(1100, 720);
  QStringList boxes;
  RecordBoxes(window, boxes);
  window.ProjectCommands().ShowWizard = [&env](options::TAppOptions&, options::TProjectOptions& project) {
    FillAsTheWizard(project, env.ProgramFolder() + "/App.dpr", env.ReportFolder());
    return true;
  };
  QSignalSpy ended(&window.Run(), &gui::TWindowRun::RunEnded);
  AnswerSaveDialogLater("First");
  QVERIFY(Activate(&window));
  QVERIFY(ended.wait(kRunWaitMs));
  // Saved beside the main file, as the dialog suggests by default.
  QCOMPARE(QString::fromStdString(window.AppHandler().GetProjectFileName()), env.ProgramFolder() + "/First.cvp");
  QVERIFY(QFile::exists(env.ProgramFolder() + "/First.cvp"));
  QVERIFY(window.windowTitle().contains("First.cvp"));
  QCOMPARE(window.AppHandler().ReportKind, kStatusKind);
  QTRY_VERIFY_WITH_TIMEOUT(window.ReportsPage()->FindViewerPage(kStatusKind) != nullptr, kWaitMs);
  QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('|')));
}

// "Path=program/App.dpr" counts from the project file's folder: with "read
// only if outside the project folder" the files beside the main file open
// writable, before and after a run, and a file elsewhere read only.
void ProjectsAndViewsXvfbTest::ARelativeMainFilesFolderIsTheProjectFolder() {
  Opened o("SourceTextWriteMode=1\n");
  QStringList boxes;
  RecordBoxes(*o.window, boxes);
  const QString project = o.env.WriteProject(
      "Relative.cvp",
      QStringLiteral("[Project]\nPath=program/App.dpr\n[General]\nReportDir=%1\nReportFormat=0\n").arg(o.env.ReportFolder()));
  QVERIFY(o.window->OpenProjectFile(project));
  QVERIFY(Activate(o.window.get()));
  gui::TCvxEditorView* inside = o.Edit("UnitA.pas");
  QVERIFY(inside);
  QVERIFY(!inside->isReadOnly());
  QSignalSpy ended(&o.window->Run(), &gui::TWindowRun::RunEnded);
  QTest::keyClick(o.window.get(), Qt::Key_R, Qt::ControlModifier);
  QVERIFY(ended.wait(kRunWaitMs));
  QCOMPARE(ended.first().first().toBool(), false);
  QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('|')));
  inside = o.Edit("UnitA.pas");
  QVERIFY(inside);
  QVERIFY(!inside->isReadOnly());
  QDir().mkpath(o.env.Root() + "/elsewhere");
  ShellTestEnv::WriteFile(o.env.Root() + "/elsewhere/Other.pas", "unit Other;\ninterface\nimplementation\nend.\n");
  gui::TCvxEditorView* other = Editors(*o.window)->OpenFileAt(o.env.Root() + "/elsewhere/Other.pas", 0, false);
  QVERIFY(other);
  QVERIFY(other->isReadOnly());
}

// The "..." button of the wizard's source page, before any file was chosen,
// opens the file chooser in the documents folder.
void ProjectsAndViewsXvfbTest::TheWizardsChooserStartsInTheDocumentsFolder() {
  ShellTestEnv env;
  options::TAppOptions app;  // CurrentSourceDir as it starts: the program's folder
  gui::TNewWizardDialog wizard(app, options::TProjectOptions());
  QVERIFY(Activate(&wizard));
  QTest::mouseClick(wizard.findChild<QPushButton*>("CmdNext"), Qt::LeftButton);
  QTRY_COMPARE_WITH_TIMEOUT(wizard.CurrentPage(), int(gui::TNewWizardDialog::kSource), kWaitMs);
  QString opened_in;
  QTimer::singleShot(50, [&opened_in] {
    if (!QTest::qWaitFor([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }, kWaitMs)) return;
    auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    opened_in = chooser->directory().absolutePath();
    chooser->reject();
  });
  QTest::mouseClick(wizard.findChild<QPushButton*>("CmdSourceSelectPath"), Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(!opened_in.isEmpty(), kWaitMs);
  QCOMPARE(opened_in, QDir(env.Root() + "/docs").absolutePath());
}

// F1 in the report sections dialog opens its help, as its Help button does.
void ProjectsAndViewsXvfbTest::F1InTheSectionsDialogOpensItsHelp() {
  ShellTestEnv env;
  gui::TSelectSectionsDialog dialog(4, options::TProjectOptions(), options::TSectionSet());
  QList<int> helped;
  dialog.OnHelp = [&helped](int context) { helped << context; };
  QVERIFY(Activate(&dialog));
  QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : &dialog;
  QTest::keyClick(keys, Qt::Key_F1);
  QTRY_COMPARE_WITH_TIMEOUT(helped.size(), 1, kWaitMs);
  QTest::mouseClick(dialog.findChild<QPushButton*>("CmdHelp"), Qt::LeftButton);
  QTRY_COMPARE_WITH_TIMEOUT(helped.size(), 2, kWaitMs);
  QCOMPARE(helped[0], helped[1]);
}

// The position pane shows the caret and line count of the document in
// front: after a click on another tab, and after Close All Other
// Documents, without a caret move.
void ProjectsAndViewsXvfbTest::ThePositionPaneFollowsTheDocumentInFront() {
  Opened o("SourceTextWriteMode=2\n");
  QString text = "unit Long;\ninterface\nimplementation\n";
  for (int i = 0; i < 120; ++i) text += QStringLiteral("// line %1\n").arg(i);
  text += "end.\n";
  ShellTestEnv::WriteFile(o.env.ProgramFolder() + "/Long.pas", text);
  QVERIFY(o.Open());
  gui::TCvxEditorView* unit = o.Edit("UnitA.pas", 2);
  QVERIFY(unit);
  const QString unit_total = QString::number(unit->lines());
  gui::TCvxEditorView* longer = o.Edit("Long.pas", 100);
  QVERIFY(longer);
  const auto total_shown = [&o] {
    return PaneText(*o.window, "PositionPane").section("Total:", 1).trimmed();
  };
  QTRY_COMPARE_WITH_TIMEOUT(total_shown(), QString::number(longer->lines()), kWaitMs);
  QTabBar* tabs = Editors(*o.window)->tabBar();
  const int unit_tab = Editors(*o.window)->indexOf(Editors(*o.window)->TabOfFile(unit->Document()->FileName));
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(unit_tab).center());
  QTRY_COMPARE_WITH_TIMEOUT(total_shown(), unit_total, kWaitMs);
  QVERIFY(PaneText(*o.window, "PositionPane").startsWith(QStringLiteral("3:").rightJustified(3)) ||
          PaneText(*o.window, "PositionPane").trimmed().startsWith("3:"));
  // Long.pas in front again, then every other document closed from the tab's menu.
  const int long_tab = Editors(*o.window)->indexOf(Editors(*o.window)->TabOfFile(longer->Document()->FileName));
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(long_tab).center());
  QTRY_COMPARE_WITH_TIMEOUT(total_shown(), QString::number(longer->lines()), kWaitMs);
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(unit_tab).center());
  QTRY_COMPARE_WITH_TIMEOUT(total_shown(), unit_total, kWaitMs);
  QTest::mouseClick(tabs, Qt::RightButton, {}, tabs->tabRect(long_tab).center());
  QMenu* menu = o.window->Actions().PopupMenu(QStringLiteral("EditorPopupMenu"));
  QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), kWaitMs);
  QAction* close_others = o.window->Action("acCloseAllOtherEditors");
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(close_others).center());
  QTRY_COMPARE_WITH_TIMEOUT(Editors(*o.window)->count(), 1, kWaitMs);
  QTRY_COMPARE_WITH_TIMEOUT(total_shown(), QString::number(Editors(*o.window)->ActiveView()->lines()), kWaitMs);
}

// Find in a text report marks the hit itself, also far along a long line at
// a font size whose letters are a fraction of a pixel narrower than the
// rounded width: no ink of the hit lies outside the mark, none of its
// neighbours inside, and Ctrl+C copies the hit.
void ProjectsAndViewsXvfbTest::FindInATextReportHighlightsTheHitItself() {
  Opened o("SourceTextWriteMode=2\nFontSize=11\n");
  QVERIFY(o.Open());
  const QString report = o.env.Root() + "/Warnings.txt";
  QString lines;
  for (int i = 0; i < 40; ++i) {
    const QString prefix = QStringLiteral("%1 ").arg(i, 3) + QString(150, QLatin1Char('x'));
    lines += i == 20 ? prefix + "  TFileLocator  \\x\n" : prefix + "\n";
  }
  ShellTestEnv::WriteFile(report, lines);
  gui::TSourceBufferedViewer* text = o.window->ReportsPage()->AddViewerPage(4, report, nullptr);
  text->FinishIndexing();
  QVERIFY(Focus(text));
  QVERIFY(FindWithTheDialog(*o.window, text, "TFileLocator"));
  QCOMPARE(text->CaretLine(), 20);
  QTest::qWait(100);
  const QImage shot = text->viewport()->grab().toImage();
  const QRgb base = text->palette().base().color().rgb(), mark = text->palette().highlight().color().rgb();
  // The mark: the box of the pixels in the highlight colour.
  int mark_left = shot.width(), mark_right = -1, top = shot.height(), bottom = -1;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (shot.pixel(x, y) == mark) {
        mark_left = std::min(mark_left, x);
        mark_right = std::max(mark_right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y + 1);
      }
  QVERIFY2(mark_right >= 0, "no mark shown");
  const int middle = (top + bottom) / 2;
  // Ink: any pixel of the row neither background nor mark.
  int ink_outside = 0, ink_inside = 0;
  // Two blanks stand on each side of the hit: a column and a half of them shows no ink.
  const int reach = (mark_right - mark_left + 1) * 3 / (2 * 12);
  for (int x = std::max(0, mark_left - reach); x <= std::min(shot.width() - 1, mark_right + reach); ++x)
    for (int y = top; y < bottom; ++y) {
      const QRgb p = shot.pixel(x, y);
      if (p == base || p == mark) continue;
      (x >= mark_left && x <= mark_right ? ink_inside : ink_outside)++;
    }
  QVERIFY(ink_inside > 0);
  QVERIFY2(ink_outside == 0, qPrintable(QStringLiteral("%1 pixels of ink outside the mark %2..%3 (row %4)")
                                            .arg(ink_outside).arg(mark_left).arg(mark_right).arg(middle)));
  QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("TFileLocator"));
}

// Ctrl+P in an HTML report of a project that writes frames says why it
// prints nothing.
void ProjectsAndViewsXvfbTest::PrintOfAFramedReportSaysToTurnOffFrames() {
  Opened o;
  QStringList boxes;
  RecordBoxes(*o.window, boxes);
  bool printed = false;
  o.window->AppHandler().Dialogs.Print = [&printed](QPrinter&, bool, const std::function<void(QPrinter*)>&) {
    printed = true;
    return false;
  };
  QVERIFY(o.window->OpenProjectFile(o.env.WriteAppProject("[Format]\nUseFrames=1\n", 1)));
  QVERIFY(Activate(o.window.get()));
  const QString file = o.env.Root() + "/Warnings.html";
  ShellTestEnv::WriteFile(file, "<html><body><p>a report</p></body></html>");
  gui::TVelWebBrowser* web = o.window->ReportsPage()->AddBrowserPage(4, file, nullptr);
  QVERIFY(web);
  QSignalSpy loaded(web->View(), &QWebEngineView::loadFinished);
  web->View()->setUrl(QUrl::fromLocalFile(file));
  QVERIFY(loaded.wait(30000));
  QVERIFY(Activate(o.window.get()));
  QWidget* render = web->View()->focusProxy() ? web->View()->focusProxy() : web->View();
  QVERIFY(Focus(render));
  QTest::keyClick(render, Qt::Key_P, Qt::ControlModifier);
  QTRY_COMPARE_WITH_TIMEOUT(boxes, QStringList({"Please turn off frames.\nPrinting a frame is not supported in this version"}),
                            kWaitMs);
  QVERIFY(!printed);
}

// File > Save Document As, "StockCopy" typed where only Pascal files are
// offered: StockCopy.pas is written and the file pane names it.
void ProjectsAndViewsXvfbTest::SaveDocumentAsAddsThePascalExtension() {
  Opened o("SourceTextWriteMode=2\n");
  QVERIFY(o.Open());
  gui::TCvxEditorView* view = o.Edit("UnitA.pas");
  QVERIFY(view);
  AnswerSaveDialogLater("StockCopy");
  QTest::keyClick(view, Qt::Key_F, Qt::AltModifier);
  QMenu* file = ShownMenu(*o.window, "File");
  QVERIFY(file);
  QTest::keyClick(file, Qt::Key_D);
  const QString copy = o.env.ProgramFolder() + "/StockCopy.pas";
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(copy), kWaitMs);
  QVERIFY(!QFile::exists(o.env.ProgramFolder() + "/StockCopy"));
  QCOMPARE(view->Document()->FileName, copy);
  auto* pane = o.window->findChild<gui::TVelStatusPane*>("FilePane");
  QTRY_COMPARE_WITH_TIMEOUT(pane->toolTip(), copy, kWaitMs);
}

// A report folder that cannot be made, and one whose lock another run
// holds, are told before the parse in the command line's words: no parse,
// no "Exception", no log.
void ProjectsAndViewsXvfbTest::ReportFolderFaultsAreToldBeforeTheParse() {
  Opened o;
  QStringList boxes;
  RecordBoxes(*o.window, boxes);
  ShellTestEnv::WriteFile(o.env.Root() + "/plain", "a file, not a folder\n");
  struct Case {
    QString report_dir;
    QString says;
  };
  const QString locked = o.env.Root() + "/locked";
  QDir().mkpath(locked);
  reports::framework::TReportFolderLock other_run(locked.toStdString());
  const Case cases[] = {
      {o.env.Root() + "/plain/reports", "Cannot write the reports to " + o.env.Root() + "/plain/reports: " +
                                            o.env.Root() + "/plain is not a folder"},
      {locked, "Cannot write the reports to " + locked + ": another run is writing reports there"},
  };
  for (const Case& c : cases) {
    boxes.clear();
    QVERIFY(o.window->OpenProjectFile(o.env.WriteProject(
        "Folder.cvp", QStringLiteral("[Project]\nPath=%1/App.dpr\n[General]\nReportDir=%2\nReportFormat=0\n")
                          .arg(o.env.ProgramFolder(), c.report_dir))));
    QVERIFY(Activate(o.window.get()));
    o.window->LineCounter()->ResetCounts();
    QSignalSpy ended(&o.window->Run(), &gui::TWindowRun::RunEnded);
    QTest::keyClick(o.window.get(), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(ended.count() > 0 || ended.wait(kRunWaitMs));
    QCOMPARE(ended.first().first().toBool(), true);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes[0].startsWith(c.says), qPrintable(boxes[0]));
    QVERIFY2(!boxes[0].contains("Exception") && !boxes[0].contains("See log"), qPrintable(boxes[0]));
    QCOMPARE(o.window->LineCounter()->ParseLineTotal, 0);
    QVERIFY(QDir(o.env.DataFolder()).entryList({"CVX2*.txt"}, QDir::Files).isEmpty());
  }
}

// A large HTML report shows its first rows long before its last: below
// the page a sign says it is still loading, until the page is whole.
void ProjectsAndViewsXvfbTest::ALargeHtmlReportShowsItIsStillLoading() {
  Opened o;
  QVERIFY(o.Open());
  QString rows;
  for (int i = 0; i < 40000; ++i)
    rows += QStringLiteral("<tr><td class=\"IdN\">Unused%1</td><td class=\"IdT\">Local variable</td>"
                           "<td class=\"IdL\">Inventory\\TStockItem\\Update (%2)</td></tr>\n")
                .arg(i % 97)
                .arg(i + 1);
  const QString file = o.env.Root() + "/Warnings.htm";
  ShellTestEnv::WriteFile(file, "<html><body><table border=\"1\">\n" + rows + "</table></body></html>\n");
  gui::TVelWebBrowser* web = o.window->ReportsPage()->AddBrowserPage(4, file, nullptr);
  QVERIFY(web);
  QSignalSpy loaded(web->View(), &QWebEngineView::loadFinished);
  QVERIFY(web->NavigateToFile(file));
  QProgressBar* sign = web->View()->findChild<QProgressBar*>("LoadingSign");
  QVERIFY(sign);
  QTRY_VERIFY_WITH_TIMEOUT(sign->isVisible() || !loaded.isEmpty(), kWaitMs);
  QVERIFY2(loaded.isEmpty(), "the page was whole before the sign could show");
  QCOMPARE(sign->geometry().bottom(), web->View()->height() - 1);  // below the page
  QCOMPARE(sign->width(), web->View()->width());
  QVERIFY(sign->format().startsWith("Loading"));
  QVERIFY(loaded.wait(kRunWaitMs));
  QTRY_VERIFY_WITH_TIMEOUT(!sign->isVisible(), kWaitMs);
}

// Help > Check for newer version... asks the version page the preferences
// name and tells what it found.
void ProjectsAndViewsXvfbTest::CheckForNewerVersionAsksTheConfiguredPage() {
  TVersionServer server("<html><body>1.0.9.0</body></html>" + QByteArray(120, ' '));
  Opened o("VersionCheckUrl=" + server.Url() + "\n");
  QVERIFY(Activate(o.window.get()));
  QString told;
  auto* poll = new QTimer(o.window.get());
  connect(poll, &QTimer::timeout, poll, [poll, &told] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    told = box->text();
    poll->stop();
    box->done(QMessageBox::Ok);
  });
  poll->start(50);
  QTest::keyClick(o.window.get(), Qt::Key_H, Qt::AltModifier);
  QMenu* help = ShownMenu(*o.window, "Help");
  QVERIFY(help);
  QAction* check = o.window->Action("acCheckVersion");
  QTest::mouseClick(help, Qt::LeftButton, {}, help->actionGeometry(check).center());
  QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), kWaitMs);
  QCOMPARE(server.requests, 1);
  QVERIFY2(told.contains("1.0.9.0"), qPrintable(told));
}

// Ctrl+F in the editor offers Whole words only and Regular expressions,
// as its Replace dialog does, and the search follows them; a text report's
// Find does not offer them.
void ProjectsAndViewsXvfbTest::TheEditorsFindOffersWholeWordsAndRegularExpressions() {
  Opened o("SourceTextWriteMode=2\n");
  QString text = "unit Long;\ninterface\nimplementation\n";
  for (int i = 3; i < 80; ++i)
    text += i == 30 ? "// needles\n" : i == 50 ? "// needle42\n" : i == 60 ? "// a needle\n" : QStringLiteral("// line %1\n").arg(i);
  text += "end.\n";
  ShellTestEnv::WriteFile(o.env.ProgramFolder() + "/Long.pas", text);
  QVERIFY(o.Open());
  gui::TCvxEditorView* view = o.Edit("Long.pas");
  QVERIFY(view);
  struct Case {
    const char* box;
    QString typed;
    int line;
  };
  const Case cases[] = {{"RegExp", "needle[0-9]+", 50}, {"WholeWord", "needle", 60}};
  for (const Case& c : cases) {
    QVERIFY(Focus(view));
    view->setCursorPosition(0, 0);
    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    gui::TFindDialog* dialog = o.window->EditCommands().FindDialog();
    QVERIFY(dialog);
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), kWaitMs);
    auto* box = dialog->findChild<QCheckBox*>(c.box);
    QVERIFY(box && box->isVisible());
    for (QCheckBox* other : dialog->findChildren<QCheckBox*>())
      if (other->isChecked()) QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(8, other->height() / 2));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QVERIFY(box->isChecked());
    QVERIFY(Focus(dialog->TextEdit()));
    dialog->TextEdit()->selectAll();
    QTest::keyClicks(dialog->TextEdit(), c.typed);
    QTest::keyClick(dialog->TextEdit(), Qt::Key_Return);
    QTest::keyClick(dialog->TextEdit(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(view->GetCaretLine(), c.line, kWaitMs);
  }
  const QString report = o.env.Root() + "/Warnings.txt";
  ShellTestEnv::WriteFile(report, "a needle\n");
  gui::TSourceBufferedViewer* text_view = o.window->ReportsPage()->AddViewerPage(4, report, nullptr);
  QVERIFY(Focus(text_view));
  QTest::keyClick(text_view, Qt::Key_F, Qt::ControlModifier);
  gui::TFindDialog* dialog = o.window->EditCommands().FindDialog();
  QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), kWaitMs);
  QVERIFY(!dialog->findChild<QCheckBox*>("RegExp")->isVisible());
  QTest::keyClick(dialog->TextEdit(), Qt::Key_Escape);
}

// Options > Report Tree Font... on a plain "DejaVu Sans" (whose family
// holds Condensed styles too) shows the plain style, not a condensed one.
void ProjectsAndViewsXvfbTest::TheReportTreeFontDialogShowsTheStoredStyle() {
  Opened o("TreeFontName=DejaVu Sans\nTreeFontSize=10\n");
  QVERIFY(Activate(o.window.get()));
  QString shown;
  auto* poll = new QTimer(o.window.get());
  connect(poll, &QTimer::timeout, poll, [poll, &shown] {
    auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    poll->stop();
    shown = dialog->currentFont().family() + "|" + dialog->currentFont().styleName();
    dialog->reject();
  });
  poll->start(50);
  QTest::keyClick(o.window.get(), Qt::Key_O, Qt::AltModifier);
  QMenu* options = ShownMenu(*o.window, "Options");
  QVERIFY(options);
  QAction* font = o.window->Action("acSelectReportTreeFont");
  QTest::mouseClick(options, Qt::LeftButton, {}, options->actionGeometry(font).center());
  QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), kWaitMs);
  QVERIFY2(shown.startsWith("DejaVu Sans|") && !shown.contains("Condensed", Qt::CaseInsensitive), qPrintable(shown));
}

// The View menu's Previous and Next Reference show both of their keys
// whole: in the item's row a wide blank parts the label from the keys, and
// the keys end inside the item.
void ProjectsAndViewsXvfbTest::TheViewMenuShowsBothReferenceKeysWhole() {
  Opened o;
  QVERIFY(Activate(o.window.get()));
  QTest::keyClick(o.window.get(), Qt::Key_V, Qt::AltModifier);
  QMenu* view = ShownMenu(*o.window, "View");
  QVERIFY(view);
  QTest::qWait(100);
  const QImage shot = view->grab().toImage();
  const QRgb paper = shot.pixel(2, shot.height() / 2);
  const int space = view->fontMetrics().horizontalAdvance(QLatin1Char(' '));
  for (const char* name : {"acPrevRef", "acNextRef"}) {
    const QRect item = view->actionGeometry(o.window->Action(name));
    // Ink columns of the row, between its ends (the frame and margins aside).
    QList<int> ink;
    for (int x = item.left() + 2; x < item.right() - 1; ++x)
      for (int y = item.top() + 1; y < item.bottom(); ++y)
        if (shot.pixel(x, y) != paper && shot.pixel(x, y) != shot.pixel(x, item.top())) {
          ink << x;
          break;
        }
    QVERIFY(!ink.isEmpty());
    int widest_gap = 0;
    for (int i = 1; i < ink.size(); ++i) widest_gap = std::max(widest_gap, ink[i] - ink[i - 1]);
    QVERIFY2(widest_gap >= 3 * space, qPrintable(QStringLiteral("%1: widest blank %2 px").arg(name).arg(widest_gap)));
    QVERIFY2(ink.last() < item.right() - space, qPrintable(QStringLiteral("%1: keys reach %2 of %3").arg(name).arg(ink.last()).arg(item.right())));
  }
  QTest::keyClick(view, Qt::Key_Escape);
}

// The "References for ..." list is wide enough for its entries, their
// kind at the end included: no entry needs the list scrolled sideways.
void ProjectsAndViewsXvfbTest::TheReferencesListShowsItsEntriesWhole() {
  ShellTestEnv env;
  QWidget owner;
  owner.resize(1000, 600);
  QVERIFY(Activate(&owner));
  QStringList entries;
  for (int i = 0; i < 12; ++i)
    entries << QStringLiteral("StockStorage\\TStockStorage\\LoadFromFileWithChecks (%1)   Call of a method").arg(100 + i);
  int sideways = -1;
  auto* poll = new QTimer(&owner);
  connect(poll, &QTimer::timeout, poll, [poll, &sideways] {
    QWidget* dialog = QApplication::activeModalWidget();
    auto* list = dialog ? dialog->findChild<QListWidget*>("lbItems") : nullptr;
    if (!list || !list->isVisible()) return;
    poll->stop();
    QTest::qWait(50);
    sideways = list->horizontalScrollBar()->maximum();
    QTest::keyClick(list, Qt::Key_Escape);
  });
  poll->start(50);
  int index = -1;
  gui::TEditorDialogs::Interactive().Choose(&owner, "References for LoadFromFileWithChecks (12)", "Select a reference:",
                                            entries, index);
  QCOMPARE(sideways, 0);
}

QTEST_MAIN(ProjectsAndViewsXvfbTest)
#include "projects_and_views_xvfb_test.moc"
