// The rules that follow the focus into a web view of the report tabs (a
// real X server: WebEngine): Copy and Find are on there even without a
// selection, and Close is captioned "Close Report".
#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "gui/shell/main_form.h"
#include "gui/shell/page_control.h"
#include "gui/reports/report_pages.h"
#include "tests/gui/actions/actions_test_env.h"

class BrowserFocusTest : public QObject {
  Q_OBJECT
 private slots:
  void CopyIsOnInABrowser();
};

void BrowserFocusTest::CopyIsOnInABrowser() {
  ActionsTestEnv env;
  env.WriteCommon();
  gui::TMF window;
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  auto* page = new gui::TTabSheetDeluxe(window.ReportsPage(), QStringLiteral("Warnings.html"));
  auto* layout = new QVBoxLayout(page);
  auto* view = new QWebEngineView;
  layout->addWidget(view);
  window.ReportsPage()->setCurrentWidget(page);
  QSignalSpy loaded(view, &QWebEngineView::loadFinished);
  view->setHtml(QStringLiteral("<html><body><p>Warnings</p></body></html>"));
  QVERIFY(loaded.wait(30000));
  // Xvfb has no window manager: the web view's own window takes the
  // activation away, so the window is made active again by hand.
  QApplication::setActiveWindow(&window);
  QWidget* target = view->focusProxy() ? view->focusProxy() : view;
  target->setFocus(Qt::OtherFocusReason);
  const bool focused = QTest::qWaitFor([view] {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
      if (w == view) return true;
    return false;
  }, 5000);
  QVERIFY2(focused, QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
  window.UpdateActions();
  QVERIFY(window.Action("acCopy")->isEnabled());
  QVERIFY(window.Action("acFind")->isEnabled());
  QVERIFY(window.Action("acPrint")->isEnabled());
  QVERIFY(!window.Action("acGotoLineNumber")->isEnabled());
  QCOMPARE(window.Action("acCloseTabSheet")->text(), QStringLiteral("Close Report"));
}

QTEST_MAIN(BrowserFocusTest)
#include "browser_focus_test.moc"
