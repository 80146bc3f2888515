// The main window's report commands as a user meets them, on a real X
// server (xcb) driven by mouse and keys: the context menus of the report
// tree and the report tabs pop up and act; Ctrl+F's find dialog finds at
// once in a text report and in a report page, F3 goes on; Ctrl+E searches
// as the user types.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <QWebEngineView>

#include "gui/actions/edit_commands.h"
#include "gui/actions/incremental_search.h"
#include "gui/actions/main_actions.h"
#include "gui/reports/find_dialog.h"
#include "gui/reports/report_pages.h"
#include "gui/reports/report_tree_view.h"
#include "gui/reports/text_report_viewer.h"
#include "gui/shell/main_form.h"
#include "gui/shell/status_panes.h"
#include "tests/gui/actions/actions_test_env.h"

namespace {

constexpr int kWaitMs = 10000;

// Xvfb has no window manager: a window is made active by hand.
bool Activate(QWidget* window) {
  if (!window->isVisible()) {
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
  }
  window->activateWindow();
  QApplication::setActiveWindow(window);
  return QTest::qWaitFor([window] { return window->isActiveWindow(); }, kWaitMs);
}

bool Focus(QWidget* widget) {
  QApplication::setActiveWindow(widget->window());
  widget->setFocus(Qt::OtherFocusReason);
  return QTest::qWaitFor([widget] {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
      if (w == widget) return true;
    return false;
  }, kWaitMs);
}

// A right click as the window system delivers it, through the window: so
// Qt makes its context-menu event as it does for a real mouse.
void RightClick(QWidget* widget, const QPoint& pos) {
  QWidget* top = widget->window();
  QTest::mouseClick(top->windowHandle(), Qt::RightButton, {}, widget->mapTo(top, pos));
}

QStringList Captions(const QMenu* menu) {
  QStringList captions;
  for (const QAction* action : menu->actions())
    if (!action->isSeparator()) captions << action->text();
  return captions;
}

// Chooses an item of an open popup menu with the mouse.
void ClickItem(QMenu* menu, const QString& caption) {
  for (QAction* action : menu->actions())
    if (action->text() == caption) {
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
      return;
    }
  QFAIL(qPrintable("no item " + caption));
}

struct Shown {
  ActionsTestEnv env;
  int ini = (env.WriteCommon(), 0);
  gui::TMF window;
  QString WriteReport(const QString& name, const QString& text) const {
    const QString file = env.Root() + "/" + name;
    ShellTestEnv::WriteFile(file, text);
    return file;
  }
  gui::TSourceBufferedViewer* AddTextReport(int kind, const QString& file) {
    gui::TSourceBufferedViewer* view = window.ReportsPage()->AddViewerPage(kind, file, nullptr);
    view->FinishIndexing();
    return view;
  }
};

}  // namespace

class RealWindowCommandsTest : public QObject {
  Q_OBJECT
 private slots:
  void TheReportTreeMenuPopsUpAndActs();
  void TheReportTabMenuPopsUpAndActs();
  void FindInATextReportFindsAtOnce();
  void FindInAReportPageMarksItsHits();
  void IncrementalSearchFollowsTheTyping();
};

void RealWindowCommandsTest::TheReportTreeMenuPopsUpAndActs() {
  Shown s;
  QVERIFY(s.window.OpenProjectFile(s.env.WriteAppProject()));
  QVERIFY(Activate(&s.window));
  gui::TCvxTreeView* tree = s.window.ReportTree();
  QVERIFY(tree->topLevelItemCount() > 0);
  tree->expandAll();
  QMenu* menu = s.window.Actions().PopupMenu(QStringLiteral("TreeViewPopupMenu"));
  QVERIFY(menu);
  // On the first node's label, which may reach past the tree's right edge.
  const QPoint at(20, tree->visualItemRect(tree->topLevelItem(0)).center().y());
  RightClick(tree->viewport(), at);
  QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), kWaitMs);
  QCOMPARE(Captions(menu), QStringList({"Display Root", "Display Report Groups", "Display Reports",
                                        "Display Report Sections"}));
  ClickItem(menu, QStringLiteral("Display Root"));
  QTRY_VERIFY_WITH_TIMEOUT(!menu->isVisible(), kWaitMs);
  QVERIFY(!tree->topLevelItem(0)->isExpanded());
  // Again, for the groups.
  RightClick(tree->viewport(), at);
  QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), kWaitMs);
  ClickItem(menu, QStringLiteral("Display Report Groups"));
  QTRY_VERIFY_WITH_TIMEOUT(tree->topLevelItem(0)->isExpanded(), kWaitMs);
}

void RealWindowCommandsTest::TheReportTabMenuPopsUpAndActs() {
  Shown s;
  QVERIFY(Activate(&s.window));
  gui::TReportsPageControl* pages = s.window.ReportsPage();
  s.AddTextReport(2, s.WriteReport("Status.txt", "Status\n"));
  s.AddTextReport(4, s.WriteReport("Warnings.txt", "Warnings\n"));
  s.AddTextReport(6, s.WriteReport("Memory.txt", "Memory\n"));
  QCOMPARE(pages->count(), 3);
  QMenu* menu = s.window.Actions().PopupMenu(QStringLiteral("ViewerPopupMenu"));
  QVERIFY(menu);
  // A right click on an inactive tab makes it active and opens the menu.
  RightClick(pages->tabBar(), pages->tabBar()->tabRect(1).center());
  QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), kWaitMs);
  QCOMPARE(pages->currentIndex(), 1);
  QCOMPARE(Captions(menu), QStringList({"Close Report", "Close All Reports", "Close All Other Reports"}));
  ClickItem(menu, QStringLiteral("Close All Other Reports"));
  QTRY_COMPARE_WITH_TIMEOUT(pages->count(), 1, kWaitMs);
  QVERIFY(pages->tabText(0).startsWith("Warnings.txt"));
}

void RealWindowCommandsTest::FindInATextReportFindsAtOnce() {
  Shown s;
  QVERIFY(Activate(&s.window));
  gui::TSourceBufferedViewer* view =
      s.AddTextReport(4, s.WriteReport("Warnings.txt", "one\nneedle here\nthree\nthe needle again\nfive\n"));
  QVERIFY(Focus(view));
  s.window.UpdateActions();
  QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
  gui::TFindDialog* dialog = s.window.EditCommands().FindDialog();
  QVERIFY(dialog);
  QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), kWaitMs);
  QVERIFY(Focus(dialog->TextEdit()));
  QTest::keyClicks(dialog->TextEdit(), QStringLiteral("needle"));
  QTest::keyClick(dialog->TextEdit(), Qt::Key_Return);
  // The first Find Next finds, and the dialog stays for the next one.
  QCOMPARE(view->CaretLine(), 1);
  QCOMPARE(view->SelectedText(), QStringLiteral("needle"));
  QVERIFY(dialog->isVisible());
  QTest::keyClick(dialog->TextEdit(), Qt::Key_Return);
  QCOMPARE(view->CaretLine(), 3);
  QTest::keyClick(dialog->TextEdit(), Qt::Key_Escape);
  QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kWaitMs);
  // F3 goes on from the last hit, round to the top again.
  view->SetCaret(0, 0);
  QVERIFY(Activate(&s.window));
  QVERIFY(Focus(view));
  s.window.UpdateActions();
  QTest::keyClick(view, Qt::Key_F3);
  QCOMPARE(view->CaretLine(), 1);
  QCOMPARE(view->SelectedText(), QStringLiteral("needle"));
}

void RealWindowCommandsTest::FindInAReportPageMarksItsHits() {
  Shown s;
  QVERIFY(Activate(&s.window));
  const QString file = s.WriteReport(
      "Warnings.html", "<html><body><p>one needle</p><p>two</p><p>another needle</p></body></html>");
  gui::TVelWebBrowser* web = s.window.ReportsPage()->AddBrowserPage(4, file, nullptr);
  QVERIFY(web);
  QWebEngineView* view = web->View();
  QSignalSpy loaded(view, &QWebEngineView::loadFinished);
  view->setUrl(QUrl::fromLocalFile(file));
  QVERIFY(loaded.wait(30000));
  QVERIFY(Activate(&s.window));
  QVERIFY(Focus(view->focusProxy() ? view->focusProxy() : view));
  QList<QPair<int, int>> found;
  s.window.EditCommands().BrowserFound = [&found](int active, int matches) { found << qMakePair(active, matches); };
  s.window.UpdateActions();
  QVERIFY(s.window.Action("acFind")->isEnabled());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
  gui::TFindDialog* dialog = s.window.EditCommands().FindDialog();
  QVERIFY(dialog);
  QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), kWaitMs);
  QVERIFY(Focus(dialog->TextEdit()));
  QTest::keyClicks(dialog->TextEdit(), QStringLiteral("needle"));
  QTest::keyClick(dialog->TextEdit(), Qt::Key_Return);
  QTRY_COMPARE_WITH_TIMEOUT(found.size(), 1, kWaitMs);
  QCOMPARE(found[0], qMakePair(1, 2));
  QTest::keyClick(dialog->TextEdit(), Qt::Key_Return);
  QTRY_COMPARE_WITH_TIMEOUT(found.size(), 2, kWaitMs);
  QCOMPARE(found[1], qMakePair(2, 2));
  QTest::keyClick(dialog->TextEdit(), Qt::Key_Escape);
  QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kWaitMs);
  // F3 in the page goes on, round to the first hit.
  QVERIFY(Activate(&s.window));
  QVERIFY(Focus(view->focusProxy() ? view->focusProxy() : view));
  s.window.UpdateActions();
  QVERIFY(s.window.Action("acFindReplaceNext")->isEnabled());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
  QTRY_COMPARE_WITH_TIMEOUT(found.size(), 3, kWaitMs);
  QCOMPARE(found[2], qMakePair(1, 2));
}

void RealWindowCommandsTest::IncrementalSearchFollowsTheTyping() {
  Shown s;
  QVERIFY(Activate(&s.window));
  gui::TSourceBufferedViewer* view =
      s.AddTextReport(4, s.WriteReport("Warnings.txt", "first\nneon sign\nthree\nthe needle\nfive\n"));
  QVERIFY(Focus(view));
  s.window.UpdateActions();
  QVERIFY(s.window.Action("acIncrementalSearch")->isEnabled());
  const QString status = s.window.StatusPane()->Caption();
  QTest::keyClick(view, Qt::Key_E, Qt::ControlModifier);
  QVERIFY(s.window.EditCommands().Incremental().Active());
  QTest::keyClicks(view, QStringLiteral("ne"));
  QCOMPARE(view->CaretLine(), 1);
  QCOMPARE(view->SelectedText(), QStringLiteral("ne"));
  QTest::keyClick(view, Qt::Key_E);  // "nee" is first found further down
  QCOMPARE(view->CaretLine(), 3);
  QCOMPARE(view->SelectedText(), QStringLiteral("nee"));
  QCOMPARE(s.window.StatusPane()->Caption(), QStringLiteral("Searching for: nee"));
  QTest::keyClick(view, Qt::Key_Backspace);  // back to the hit of "ne"
  QCOMPARE(view->CaretLine(), 1);
  QTest::keyClick(view, Qt::Key_E, Qt::ControlModifier);  // the next hit of "ne"
  QCOMPARE(view->CaretLine(), 3);
  QTest::keyClick(view, Qt::Key_Escape);
  QVERIFY(!s.window.EditCommands().Incremental().Active());
  QCOMPARE(s.window.StatusPane()->Caption(), status);
  QCOMPARE(view->SelectedText(), QStringLiteral("ne"));
}

QTEST_MAIN(RealWindowCommandsTest)
#include "real_window_commands_test.moc"
