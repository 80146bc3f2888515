// What a user sees of the main window: the start page and its links, the
// pictures of the toolbar, the report tree and the report selection page
// (also with no icon theme at all), the toolbar inside the window, help,
// the order of the start-up questions, and only the project's own reports.
// Built twice: for the offscreen platform and for a real X window (Xvfb).
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include "gui/actions/main_actions.h"
#include "gui/dialogs/list_edit_dialogs_platform.h"
#include "gui/dialogs/report_selection_page.h"
#include "gui/shell/delphi_bitmaps.h"
#include "gui/reports/report_display.h"
#include "gui/reports/report_pages.h"
#include "gui/shell/splitter_pane.h"
#include "gui/reports/report_tree_view.h"
#include "gui/shell/app_handler.h"
#include "gui/shell/help_pages.h"
#include "gui/shell/main_form.h"
#include "gui/shell/start_page.h"
#include "gui/shell/theme_icons.h"
#include "shell_test_env.h"

namespace {

using gui::TStartCommand;

// Drives the real main window, TMF, against throwaway settings: a window test builds a
// ShellTestEnv, writes CVX.INI and its projects, and only then constructs the window, which so
// finds the prepared files. Where a test would reach a browser or a message box, OpenUrl or
// Dialogs.MessageBox is replaced by a lambda that records the call and answers at once. The other
// tests call the functions for links, pictures and help pages without a window. Icon theme
// settings belong to the whole process, so the tests that set them by hand hold a ThemeGuard.
constexpr int kImageCount = 63;

// A file that cannot be opened reads as an empty string, so a missing page shows up as a failed
// contains() check.
QString Read(const QString& path) { return ShellTestEnv::ReadFile(path); }

// windowHandle() is null until the widget has a native window, hence the check first. Exposed is
// more than isVisible(), which is true as soon as show() has run.
bool Exposed(const QWidget& w) { return w.windowHandle() && w.windowHandle()->isExposed(); }

// Icon themes as Qt sees them, put back at the end of a test.
class ThemeGuard {
 public:
  // Has to be built before the first theme change, since the values read here are the ones put
  // back.
  ThemeGuard()
      : name_(QIcon::themeName()), fallback_(QIcon::fallbackThemeName()), paths_(QIcon::themeSearchPaths()) {}
  // Runs also when a failed QVERIFY returns early from the test, so the bare theme does not reach
  // the tests after it.
  ~ThemeGuard() {
    QIcon::setThemeSearchPaths(paths_);
    QIcon::setFallbackThemeName(fallback_);
    QIcon::setThemeName(name_);
  }
  // As on a machine without any icon theme.
  void RemoveThemes(const QString& empty_folder) {
    // Themes are looked up in these folders, so an empty one hides the installed themes. The
    // fallback name has to go too, as it is tried when the main theme lacks an icon.
    QIcon::setThemeSearchPaths({empty_folder});
    QIcon::setFallbackThemeName(QStringLiteral("no-such-theme"));
    QIcon::setThemeName(QStringLiteral("no-such-theme"));
  }

 private:
  QString name_, fallback_;
  QStringList paths_;
};

// Separators are actions of the bar as well, but carry no picture; left in, they would fail the
// icon checks and upset the count of buttons.
QList<QAction*> ToolbarActions(const gui::TMF& window) {
  QList<QAction*> actions;
  for (QAction* a : window.Actions().ToolBar()->actions())
    if (!a->isSeparator()) actions << a;
  return actions;
}

// Writes a Status report that names a main file, in the form a text run writes.
void WriteStatus(const QString& folder, const QString& main_file) {
  // QFile creates no missing folders, and WriteFile() passes over a failed open in silence, so the
  // folder has to be there first.
  QDir().mkpath(folder);
  ShellTestEnv::WriteFile(folder + "/Status.txt", "Status\n\nMain file:                    " + main_file + "\n");
}

}  // namespace

class ShellLookTest : public QObject {
  Q_OBJECT
 private slots:
  void StartLinks_data() {
    // The command travels as int, a type the test tables know without any registration.
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("path");
    QTest::newRow("new project") << int(TStartCommand::kNewProject) << "";
    QTest::newRow("new multi-project") << int(TStartCommand::kNewMultiProject) << "";
    QTest::newRow("open") << int(TStartCommand::kOpen) << "";
    // The path has to survive the way into a URL and back. Left unescaped, the # would start the
    // fragment and cut the path after "/p/My App & ".
    QTest::newRow("a project with blanks, & and #") << int(TStartCommand::kOpenProject) << "/p/My App & #2.cvp";
    QTest::newRow("a folder") << int(TStartCommand::kShowFolder) << "/home/u/Documents/Corvexa";
  }
  void StartLinks() {
    QFETCH(int, command);
    QFETCH(QString, path);
    const gui::TStartLink link = gui::ParseStartLink(gui::StartLinkUrl(TStartCommand(command), path));
    QCOMPARE(int(link.command), command);
    QCOMPARE(link.path, path);
  }

  // Two sorts of address are refused: foreign schemes and cvx: addresses. cvx:open-project carries
  // no path and still has to give kNone, so the scheme alone does not make a command.
  void OtherAddressesAreNoCommands() {
    for (const char* address : {"https://example.org/", "file:///tmp/App.cvp", "cvx:open-project", "cvx:format-disk"})
      QCOMPARE(int(gui::ParseStartLink(QUrl(QString::fromLatin1(address))).command), int(TStartCommand::kNone));
  }

  void StartPageListsRecentProjects() {
    QTemporaryDir dir;
    const QString there = dir.path() + "/A<b>.cvp";
    // This file is created and /gone/B.cvp is not, which gives the list one entry of each kind.
    ShellTestEnv::WriteFile(there, "[General]\n");
    const QString html = gui::StartPageHtml({{there, "/gone/B.cvp"}, "/r/Output", "", ""});
    QVERIFY(html.contains(QString(there).toHtmlEscaped()));
    // The raw name may occur nowhere in the page, not even inside a link's address, since its
    // brackets would read as a tag.
    QVERIFY(!html.contains("A<b>"));
    QVERIFY(html.contains("/gone/B.cvp (not found)"));
    QVERIFY(html.contains("/r/Output"));
    QVERIFY(html.contains("Rule sheets of the reports: not installed"));
  }

  void StartPageIsShownAndItsLinksWork() {
    ShellTestEnv env;
    const QString a = env.WriteProject("A.cvp");
    // ShowWizard=0 keeps the modal wizard from taking the keys sent below. With a single recent
    // project its link is the fourth on the page.
    env.WriteIni(QString("[Common]\nShowWizard=0\nInformNewVersions=0\n[MRU]\nPath1=%1\n").arg(a));
    gui::TMF window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    gui::TStartBrowserTabSheet* page = window.ReportsPage()->StartPage();
    QVERIFY(page);
    QCOMPARE(window.ReportsPage()->currentWidget(), page);
    // The trailing blanks belong to the caption and are compared exactly.
    QCOMPARE(page->Caption(), QString("Start      "));
    QTextBrowser* view = page->StartView();
    QVERIFY(view->isVisible());
    QVERIFY(view->toPlainText().contains("Recent projects"));
    QVERIFY(view->toPlainText().contains(a));
    // As a user does without a mouse: Tab through New Project, New
    // Multi-project and Open... to the recent project, then Enter.
    view->setFocus();
    // A link added above the recent projects needs one more Tab here; with too few, Enter would
    // follow Open... instead.
    for (int i = 0; i < 4; ++i) QTest::keyClick(view, Qt::Key_Tab);
    QTest::keyClick(view, Qt::Key_Return);
    // Polled, as the project may be opened from the event loop after the key press has returned.
    QTRY_COMPARE(QString::fromStdString(window.AppHandler().GetProjectFileName()), a);
  }

  void AClickOnARecentProjectOpensIt() {
    ShellTestEnv env;
    const QString a = env.WriteProject("A.cvp");
    const QString b = env.WriteProject("B.cvp");
    env.WriteIni(QString("[Common]\nShowWizard=0\nInformNewVersions=0\n[MRU]\nPath1=%1\nPath2=%2\n").arg(a, b));
    gui::TMF window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTextBrowser* view = window.ReportsPage()->StartPage()->StartView();
    // The second entry is used, so a page that opened the first project for any click would fail.
    // find() gives a null cursor when the text is absent, and then there is no place to click.
    const QTextCursor link = view->document()->find(b);
    QVERIFY(!link.isNull());
    QTextCursor middle(view->document());
    middle.setPosition((link.selectionStart() + link.selectionEnd()) / 2);
    // cursorRect() is in viewport coordinates, so the click goes to the viewport and not to the
    // view around it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->cursorRect(middle).center());
    QTRY_COMPARE(QString::fromStdString(window.AppHandler().GetProjectFileName()), b);
  }

  // The tests above leave ShowStartPage out and still get the page, so a missing entry means on.
  // With the option off StartPage() is null, and callers have to check it.
  void NoStartPageWhenTheOptionIsOff() {
    ShellTestEnv env;
    env.WriteIni("[Common]\nShowWizard=0\nShowStartPage=0\n");
    gui::TMF window;
    QVERIFY(!window.ReportsPage()->StartPage());
  }

  void ToolbarButtonsHavePicturesAndFitTheSmallestWindow() {
    ShellTestEnv env;
    env.WriteIni("[Common]\nShowWizard=0\nWidth=630\nHeight=460\nLeft=0\nTop=0\n");
    gui::TMF window;
    // Resized before show(), so that the first layout is already the tightest one and not the
    // saved 630 by 460.
    window.resize(window.minimumSize());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QToolBar* bar = window.Actions().ToolBar();
    // Also guards the loop below, which an empty toolbar would pass without a single check. A
    // button added to the bar changes this number.
    QCOMPARE(ToolbarActions(window).size(), 17);
    for (QAction* a : ToolbarActions(window)) {
      QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));
      const QWidget* button = bar->widgetForAction(a);
      QVERIFY2(button && button->isVisible(), qPrintable(a->objectName()));
      // The button's geometry is relative to the bar, as is the bar's rect(), so the two compare
      // directly.
      QVERIFY2(bar->rect().contains(button->geometry()), qPrintable(a->objectName()));
    }
    // Qt's "»" button shows only for buttons that do not fit.
    const auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    // The extension button may exist without being shown, so only its visibility counts.
    QVERIFY(!more || !more->isVisible());
    QVERIFY(bar->geometry().right() <= window.width());
  }

  void PicturesWithoutAnyIconTheme() {
    // Called ahead of the guard and RemoveThemes(), so that the program's own choice of a theme
    // does not come in the middle of the test and undo the removal.
    gui::ReportImage(0);  // the program has set up its theme
    ThemeGuard guard;
    QTemporaryDir empty;
    guard.RemoveThemes(empty.path());
    // Checks the set-up itself: with a theme still in reach, the picture checks below would prove
    // nothing about the built-in ones.
    QVERIFY(!QIcon::hasThemeIcon("document-new"));
    // The valid indexes are 0 to 62. The loop goes one step past either end, to -1 and 63, where a
    // picture has to come back as well.
    for (int i = -1; i <= kImageCount; ++i) QVERIFY2(!gui::ReportImage(i).isNull(), qPrintable(QString::number(i)));
    ShellTestEnv env;
    env.WriteIni("[Common]\nShowWizard=0\n");
    gui::TMF window;
    QIcon::setThemeName(QStringLiteral("no-such-theme"));  // the window set the fallback theme
    for (QAction* a : ToolbarActions(window)) QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));
    for (int i = 0; i < 14; ++i) QVERIFY(!window.Bitmaps().FIdentifierImageList().at(i).isNull());
    QVERIFY(!gui::ActionIcon("acRunAnalysis").isNull());
  }

  void ThemePicturesWhenTheDebianThemeIsInstalled() {
    if (!QFileInfo::exists("/usr/share/icons/Adwaita/index.theme")) QSKIP("adwaita-icon-theme is not installed");
    ThemeGuard guard;
    // Clears a theme name chosen by an earlier test, so that the theme found below is the work of
    // UseInstalledIconTheme().
    QIcon::setThemeName(QString());
    gui::UseInstalledIconTheme();
    // name() gives the theme's name of an icon and is empty for one made from pixmaps, so it tells
    // where the picture came from.
    QCOMPARE(gui::ActionIcon("acRunAnalysis").name(), QString("media-playback-start"));
    QCOMPARE(gui::ReportImage(9).name(), QString("dialog-warning"));
  }

  void ReportTreeAndSelectionPageHavePictures() {
    ShellTestEnv env;
    env.WriteIni("[Common]\nShowWizard=0\n");
    const QString a = env.WriteProject("A.cvp");
    gui::TMF window;
    QVERIFY(window.OpenProjectFile(a));
    QTreeWidget* tree = window.ReportTree();
    QVERIFY(tree->topLevelItemCount() > 0);
    int items = 0;
    // A std::function, since the lambda has to call itself for the children. QVERIFY2 returns only
    // from the lambda: a bare item marks the test as failed and skips its own children, while the
    // walk goes on with the others.
    std::function<void(QTreeWidgetItem*)> check = [&](QTreeWidgetItem* item) {
      ++items;
      QVERIFY2(!item->icon(0).isNull(), qPrintable(item->text(0)));
      for (int i = 0; i < item->childCount(); ++i) check(item->child(i));
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i) check(tree->topLevelItem(i));
    // A lower bound, so reports can be added freely; it shows that the walk met more than a nearly
    // empty tree.
    QVERIFY(items > 20);
    // The pictures are fetched through the function that ReportIconSource() returns, without
    // opening a dialog.
    for (int index : {54, 9, 62, 3, 48}) QVERIFY(!gui::ReportIconSource()(index).isNull());
  }

  void HelpPageOfContext_data() {
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("page");
    QTest::newRow("contents") << 1 << "index.htm";
    QTest::newRow("no topic") << 0 << "index.htm";
    QTest::newRow("Warnings") << 17 << "Topic17.htm";
    // A context can hold a topic and a section: 17005 is 17 * 1000 + 5, which gives the page of
    // topic 17 and the anchor 5.
    QTest::newRow("Warnings section 5") << 17005 << "Topic17.htm#5";
    // A number without a page of its own falls back to the contents, as 0 does, and gives no
    // error.
    QTest::newRow("an unknown topic") << 999 << "index.htm";
    // Dialog pages and report topics share one range of numbers and are mixed in it: 61 and 84 are
    // Dialog pages, while the next test reads Topic64.htm.
    QTest::newRow("project properties: Parser") << 47 << "Dialog47.htm";
    QTest::newRow("list dialogs") << 53 << "Dialog53.htm";
    QTest::newRow("property checks") << 61 << "Dialog61.htm";
    QTest::newRow("preferences: Editor") << 84 << "Dialog84.htm";
  }
  void HelpPageOfContext() {
    QFETCH(int, context);
    QFETCH(QString, page);
    QCOMPARE(gui::HelpPageOfContext(context), page);
  }

  void HelpPagesNameReportsSectionsAndRuleSheets() {
    QTemporaryDir dir;
    QVERIFY(gui::WriteHelpPages(dir.path(), gui::RuleSheetsFolder()));
    QVERIFY(Read(dir.path() + "/index.htm").contains("href=\"Topic17.htm\""));
    QVERIFY(Read(dir.path() + "/index.htm").contains("href=\"Dialog84.htm\""));
    const QString warnings = Read(dir.path() + "/Topic17.htm");
    QVERIFY(warnings.contains("<h1>Warnings report</h1>"));
    // The row's id is the anchor that context 17005 leads to. Without it the browser would stay at
    // the top of the page.
    QVERIFY(warnings.contains("<tr id=\"5\"><td>WARN5</td>"));
    QVERIFY(warnings.contains("<h1>Multi-project Warnings report</h1>"));  // kind 54 shares the topic
    // An empty folder name means that no rule sheets are installed; the pages then have none to
    // name.
    if (!gui::RuleSheetsFolder().isEmpty()) {
      QVERIFY(Read(dir.path() + "/Topic64.htm").contains("memory.md"));
      QVERIFY(Read(dir.path() + "/Topic18.htm").contains("optimization.md"));
    }
  }

  void F1OpensTheTopicOfTheSelectedSection() {
    ShellTestEnv env;
    env.WriteIni("[Common]\nShowWizard=0\n");
    gui::TMF window;
    QList<QUrl> opened;
    // True tells the window that the address was taken; false leads to the message that
    // HelpWithoutAHandlerSaysSo checks.
    window.OpenUrl = [&](const QUrl& url) {
      opened << url;
      return true;
    };
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();  // shortcuts act in the active window
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The report kind is not the topic number: kind 4 leads to topic 17, and together with section
    // 5 to Topic17.htm#5.
    window.AppHandler().ReportKind = 4;
    window.AppHandler().Section = 5;
    QTest::keyClick(window.ReportTree(), Qt::Key_F1);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(QFileInfo(opened[0].toLocalFile()).fileName(), QString("Topic17.htm"));
    QCOMPARE(opened[0].fragment(), QString("5"));
    // The page has to be on disk by the time its address is handed out, as a browser reads it from
    // there.
    QVERIFY(QFileInfo::exists(opened[0].toLocalFile()));
  }

  void DialogHelpButtonsOpenTheHelpPages() {
    ShellTestEnv env;
    env.WriteIni("[Common]\nShowWizard=0\n");
    gui::TMF window;
    QList<QUrl> opened;
    window.OpenUrl = [&](const QUrl& url) {
      opened << url;
      return true;
    };
    // No dialog is open. The call reaches this window's OpenUrl only because the window has put
    // its own help function into DialogPlatform().
    gui::DialogPlatform().show_help(45);  // the General page of the project properties
    QCOMPARE(opened.size(), 1);
    QCOMPARE(QFileInfo(opened[0].toLocalFile()).fileName(), QString("Dialog45.htm"));
    // The dialog's own page, telling what its fields do.
    const QString page = Read(opened[0].toLocalFile());
    QVERIFY(page.contains("<dt>Main file</dt>"));
    QVERIFY(page.contains("<dt>Report root folder</dt>"));
    // DialogPlatform() is shared by the whole process, so the functions that lead to this window
    // are taken out before it goes.
    gui::ResetDialogPlatform();
  }

  void HelpWithoutAHandlerSaysSo() {
    ShellTestEnv env;
    env.WriteIni("[Common]\nShowWizard=0\n");
    gui::TMF window;
    // False means that nothing took the address. The window then has to tell the user, naming the
    // page, and not fail in silence.
    window.OpenUrl = [](const QUrl&) { return false; };
    QStringList messages;
    window.AppHandler().Dialogs.MessageBox = [&](QWidget*, const QString&, const QString& text, QMessageBox::Icon,
                                                 QMessageBox::StandardButtons) {
      messages << text;
      return QMessageBox::Ok;
    };
    window.Action("acHelpContents")->trigger();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains("No program") && messages[0].contains("index.htm"), qPrintable(messages[0]));
  }

  void CompiledHelpBesideTheProgramComesFirst() {
    QTemporaryDir dir;
    const QString chm = dir.path() + "/CVX.CHM";
    ShellTestEnv::WriteFile(chm, "ITSF");
    // Without the CHM file context 17005 would lead to a page and its anchor; with it the address
    // is the file alone, with no fragment.
    QCOMPARE(gui::HelpAddress(17005, chm), QUrl::fromLocalFile(chm));
  }

  // The replaced box is called from inside the window's start-up, so its lambda can note what is
  // on screen at that very moment.
  void AMissingCommandLineProjectIsReportedOverTheShownWindowThenTheWizard() {
    ShellTestEnv env;
    env.WriteIni("[Common]\nShowWizard=1\nInformNewVersions=0\n");
    gui::TMF window({env.Root() + "/Missing.cvp"});
    QStringList asked;
    bool exposed_when_asked = false;
    bool other_dialog_when_asked = false;
    window.AppHandler().Dialogs.MessageBox = [&](QWidget*, const QString& title, const QString& text,
                                                 QMessageBox::Icon, QMessageBox::StandardButtons) {
      asked << title + ": " + text;
      exposed_when_asked = Exposed(window);
      QTest::qWait(600);  // longer than the wizard's delay
      other_dialog_when_asked = QApplication::activeModalWidget() != nullptr;
      return QMessageBox::Ok;
    };
    bool wizard_seen = false;
    QTimer closer;
    // A modal dialog can hold the test in an event loop of its own. Timers still fire there, so
    // this one rejects the active dialog and lets the test go on.
    connect(&closer, &QTimer::timeout, this, [&] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        wizard_seen = true;
        dialog->reject();
      }
    });
    closer.start(50);
    window.show();
    QTRY_VERIFY(window.StartedUp());
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].startsWith("Application Error: Cannot find "), qPrintable(asked[0]));
    QVERIFY(exposed_when_asked);
    QVERIFY(!other_dialog_when_asked);
    // The wizard may come only after StartedUp() has turned true, so it is waited for separately.
    QTRY_VERIFY_WITH_TIMEOUT(wizard_seen, 5000);
  }

  void TheFirstSourceOpenedShowsTheEditorBesideTheReports() {
    ShellTestEnv env;
    env.WriteIni("[Common]\nShowWizard=0\nSourceViewMode=1\n");
    const QString unit = env.WriteProject("Stock.pas", "unit Stock;\ninterface\nimplementation\nend.\n");
    gui::TMF window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Applies the commands' rules now, so that the state checked next belongs to a window without
    // editors.
    window.UpdateActions();
    QVERIFY(!window.Action("acShowEditors")->isEnabled());  // no editor yet
    // At once, before the commands' rules run again.
    window.ReportDisplay()->OpenInEditor(unit.toStdString(), 2);
    // Neither UpdateActions() nor the event loop has run since the call, so OpenInEditor() has to
    // check the command and open the pane itself.
    QVERIFY(window.Action("acShowEditors")->isChecked());
    QVERIFY(!window.ViewerSplitter()->HotSpotClosed());
    // The editor paints and tells the panes where its caret is.
    QTRY_VERIFY(window.EditorsPage()->isVisible() && window.EditorsPage()->count() == 1);
    QTest::qWait(100);
    QVERIFY(window.EditorStatusBar()->isVisible());
  }

  // The rows have two outcomes: "shared" and "dpr" open a session whose reports are held back,
  // "garbage" opens nothing and leaves the test early.
  void OnlyTheProjectsOwnReportsAreShown_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("project without its own report folder") << "shared";
    QTest::newRow("garbage .cvp") << "garbage";
    QTest::newRow(".dpr") << "dpr";
  }
  void OnlyTheProjectsOwnReportsAreShown() {
    QFETCH(QString, kind);
    ShellTestEnv env;
    env.WriteIni("[Common]\nShowWizard=0\nShowStartPage=0\n");
    const QString main_file = env.WriteProject("App.dpr", "program App;\nbegin\nend.\n");
    // The default folder of projects without their own, where another
    // project's run left its reports.
    const QString shared = env.Root() + "/docs/Corvexa/Projects/Output";
    // The files have the right names in the right folder, but name Other.dpr and not App.dpr. A
    // check for their existence alone would show them.
    WriteStatus(shared, env.Root() + "/Other.dpr");
    ShellTestEnv::WriteFile(shared + "/Status.htm", "<td>Main file:</td><td>" + env.Root() + "/Other.dpr</td>");
    QString opened;
    if (kind == "shared") {
      // No report folder is named here, which sends the project to the shared one. Path makes
      // App.dpr its main file.
      opened = env.WriteProject("App.cvp", QString("[General]\nReportFormat=0\n[Project]\nPath=%1\n").arg(main_file));
    } else if (kind == "garbage") {
      // Random bytes: control characters throughout, as no text has them.
      QString junk;
      // Every third character is x, the others have codes 1 to 7: i = 7 gives 1, i = 8 gives 2, i
      // = 9 gives x. Zero is not among them, so the refusal does not hang on a zero byte.
      for (int i = 0; i < 96; ++i) junk += i % 3 ? QChar(1 + i % 7) : QChar('x');
      opened = env.WriteProject("Junk.cvp", junk + "\n");
    } else {
      opened = main_file;
    }
    gui::TMF window;
    QStringList boxes;
    // Set before the project is opened, as a real box would wait for a click that no one makes.
    window.AppHandler().Dialogs.MessageBox = [&boxes](QWidget*, const QString&, const QString& text, QMessageBox::Icon,
                                                      QMessageBox::StandardButtons) {
      boxes << text;
      return QMessageBox::Ok;
    };
    window.OpenProjectFile(opened);
    gui::TAppHandler& app = window.AppHandler();
    if (kind == "garbage") {
      // Bytes no project file holds: refused with a message, nothing opens.
      QCOMPARE(boxes.size(), 1);
      QVERIFY2(boxes[0].contains(" is binary"), qPrintable(boxes[0]));
      QVERIFY(!app.HasSession());
      QCOMPARE(window.ReportsPage()->count(), 0);
      return;
    }
    QVERIFY(app.HasSession());
    // A report has to be chosen first, or the empty file name below would say nothing about whose
    // reports they are.
    app.ReportKind = 2;
    QVERIFY(!app.ReportsAreOwn());
    QCOMPARE(app.GetReportFileName(false), std::string());
    QCOMPARE(window.ReportsPage()->count(), 0);
    // Once the folder holds this project's own run, its reports show.
    QTest::qWait(20);  // a later modification time
    WriteStatus(shared, main_file);
    ShellTestEnv::WriteFile(shared + "/Status.htm", "<td>Main file:</td><td>" + main_file + "</td>");
    // The project is not opened again: the answer has to turn from false to true through the
    // changed files alone.
    QVERIFY(app.ReportsAreOwn());
    QVERIFY(!app.GetReportFileName(false).empty());
  }
};

QTEST_MAIN(ShellLookTest)
#include "shell_look_test.moc"
