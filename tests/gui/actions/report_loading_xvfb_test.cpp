// Large HTML reports in a real X window (Xvfb, xcb platform) driven by the
// mouse and keys: while a page opened from the report tree loads, the
// loading sign stands below the page, so the report's heading is in sight
// from its first rows on, and the sign's percentage only grows; Ctrl+End in
// a long table written in parts shows its last rows.
#include <algorithm>

#include <QImage>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <string>

#include "gui/actions/window_run.h"
#include "gui/reports/report_pages.h"
#include "gui/reports/report_web_browser.h"
#include "gui/reports/report_tree_view.h"
#include "reports/framework/html_writer.h"
#include "tests/gui/actions/real_window_steps.h"

namespace {

constexpr int kLoadWaitMs = 120000;

// The report as the HTML writer writes a long one: its section heading, then
// one table of many rows.
QString LongReport() {
  QString page = QStringLiteral(
      "<html><head><title>Cross-reference Report</title></head><body style=\"background: #FFFFC4\">\n"
      "<font style=\"font-size: 12pt; font-weight: bold\">Cross-reference:</font><br><br>\n"
      "<table border=\"1\" cellspacing=\"1\" cellpadding=\"1\">\n");
  for (int i = 0; i < 60000; ++i)
    page += QStringLiteral("<tr><td class=\"Label\">ref</td><td class=\"IdL\">Inventory\\TStockItem\\Update%1 (%2)</td></tr>\n")
                .arg(i % 97)
                .arg(i + 1);
  return page + "</table></body></html>\n";
}

QTreeWidgetItem* FindNode(QTreeWidget* tree, const QString& text) {
  const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.first();
}

// True when the view, as it is on the screen, shows the page's heading: at
// the page's top left both the page's background and the heading's dark
// letters.
bool ShowsTheHeading(QWebEngineView* view) {
  const QImage shot = view->grab(QRect(0, 0, 220, 40)).toImage();
  int background = 0, dark = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      if (c == QColor(0xFF, 0xFF, 0xC4)) ++background;
      if (c.red() < 90 && c.green() < 90 && c.blue() < 90) ++dark;
    }
  return background > shot.width() * 10 && dark > 20;
}

}  // namespace

class ReportLoadingXvfbTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QVERIFY2(QGuiApplication::platformName() == "xcb", "this test needs a real X display"); }
  void TheLoadingSignKeepsOffThePageAndOnlyGrows();
  void CtrlEndShowsTheLastRowsOfATableInParts();
};

void ReportLoadingXvfbTest::TheLoadingSignKeepsOffThePageAndOnlyGrows() {
  Opened o;
  QVERIFY(o.window->OpenProjectFile(o.env.WriteAppProject("[Format]\nUseFrames=0\n[Reports]\nCrossRef=1\n", 1)));
  QVERIFY(Activate(o.window.get()));
  // A run writes the project's reports; its Cross-reference then is a long one.
  QSignalSpy ended(&o.window->Run(), &gui::TWindowRun::RunEnded);
  QTest::keyClick(o.window.get(), Qt::Key_R, Qt::ControlModifier);
  QVERIFY(ended.count() > 0 || ended.wait(kLoadWaitMs));
  const QString report = o.env.ReportFolder() + "/Cross-reference.htm";
  QVERIFY(QFile::exists(report));
  ShellTestEnv::WriteFile(report, LongReport());
  QTreeWidget* tree = o.window->ReportTree();
  tree->expandAll();
  QTreeWidgetItem* node = FindNode(tree, "Cross-reference");
  QVERIFY(node);
  tree->scrollToItem(node);
  // On the node's label, which may reach past the tree's right edge.
  const QPoint at(tree->visualItemRect(node).left() + 20, tree->visualItemRect(node).center().y());
  QVERIFY(tree->viewport()->rect().contains(at));
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
  gui::TVelWebBrowser* web = nullptr;
  QTRY_VERIFY_WITH_TIMEOUT((web = o.window->ReportsPage()->FindBrowserPage(30)) != nullptr, kWaitMs);
  QWebEngineView* view = web->View();
  QProgressBar* sign = web->LoadingSign();
  QList<int> shown_values;
  connect(sign, &QProgressBar::valueChanged, sign, [&shown_values, sign](int value) {
    if (!sign->isHidden()) shown_values << value;
  });
  bool whole = false;
  connect(view, &QWebEngineView::loadFinished, view, [&whole] { whole = true; });

  // While the page loads, the sign is in the view but not over the page,
  // whose top (with the heading) stays where it is and shows.
  QTRY_VERIFY_WITH_TIMEOUT(sign->isVisible() || whole, kLoadWaitMs);
  QVERIFY2(!whole, "the page was whole before the sign could show");
  QVERIFY(view->rect().contains(sign->geometry()));
  QWidget* render = view->focusProxy();
  QVERIFY(render);
  QTRY_VERIFY_WITH_TIMEOUT(render->isVisible() || whole, kLoadWaitMs);
  const QRect page(render->mapTo(view, QPoint(0, 0)), render->size());
  QCOMPARE(page.top(), 0);
  QVERIFY2(!page.intersects(sign->geometry()), qPrintable(QStringLiteral("page %1,%2 %3x%4, sign at %5")
                                                              .arg(page.x())
                                                              .arg(page.y())
                                                              .arg(page.width())
                                                              .arg(page.height())
                                                              .arg(sign->geometry().top())));
  QTRY_VERIFY_WITH_TIMEOUT(ShowsTheHeading(view) || whole, kLoadWaitMs);
  QVERIFY2(!whole, "the heading did not show while the page loaded");
  // The engine's estimate falls back at times as the page comes in (77%,
  // 72%, 77%): the sign stays where it stood.
  const int reached = std::min(sign->value() + 5, 95);
  emit view->loadProgress(reached);
  emit view->loadProgress(reached - 5);
  QCOMPARE(sign->value(), reached);
  QVERIFY2(sign->text().endsWith(QStringLiteral("%1%").arg(reached)), qPrintable(sign->text()));

  QTRY_VERIFY_WITH_TIMEOUT(whole, kLoadWaitMs);
  QTRY_VERIFY_WITH_TIMEOUT(sign->isHidden(), kWaitMs);
  for (int i = 1; i < shown_values.size(); ++i)
    QVERIFY2(shown_values[i] >= shown_values[i - 1],
             qPrintable(QStringLiteral("the sign went from %1% to %2%").arg(shown_values[i - 1]).arg(shown_values[i])));
  // The whole page has the whole view again.
  QTRY_COMPARE_WITH_TIMEOUT(render->height(), view->height(), kWaitMs);
  QVERIFY(ShowsTheHeading(view));
}

// A Cross-reference long enough to be written in parts: Ctrl+End in its
// page brings its last rows into view, laid out and painted.
void ReportLoadingXvfbTest::CtrlEndShowsTheLastRowsOfATableInParts() {
  Opened o;
  QVERIFY(o.window->OpenProjectFile(o.env.WriteAppProject("[Format]\nUseFrames=0\n", 1)));
  QVERIFY(Activate(o.window.get()));
  const std::string table_on = reports::framework::HtmlTableOn("TableBorder", -1, 1, 1, 1, 0);
  reports::framework::THtmlTableParts parts(table_on);
  std::string page = "<html><body style=\"background: #FFFFC4\">\r\n" + table_on + "\r\n";
  constexpr int kEntries = 1500;
  for (int i = 0; i < kEntries; ++i) {
    if (const std::string part_break = parts.Before(4); !part_break.empty()) page += part_break + "\r\n";
    page += "<tr><td class=\"IdN\">FItem" + std::to_string(i) + " : Integer</td><td class=\"IdT\">Field</td></tr>\r\n"
            "<tr><td class=\"Label\">dec</td><td class=\"IdL\">Stock (" + std::to_string(i + 1) + ")</td></tr>\r\n"
            "<tr><td class=\"Label\">ref</td><td class=\"IdL\">Stock\\Update (" + std::to_string(i + 9) +
            ")</td></tr>\r\n<tr><td colspan=\"2\">&nbsp;</td></tr>\r\n";
  }
  page += "</table>\r\n\r\n" + std::string(parts.End()) + "\r\n</body></html>\r\n";
  const QString file = o.env.ReportFolder() + "/Cross-reference.htm";
  QVERIFY(QDir().mkpath(o.env.ReportFolder()));
  ShellTestEnv::WriteFile(file, QString::fromStdString(page));
  QVERIFY(QFile::exists(file));
  gui::TVelWebBrowser* web = o.window->ReportsPage()->AddBrowserPage(30, file, nullptr);
  QVERIFY(web);
  QWebEngineView* view = web->View();
  QSignalSpy loaded(view, &QWebEngineView::loadFinished);
  QVERIFY(loaded.wait(kLoadWaitMs));
  QWidget* render = view->focusProxy();
  QVERIFY(render);
  QVERIFY(Focus(render));
  QTest::keyClick(render, Qt::Key_End, Qt::ControlModifier);
  // The last entry's rows are in the view and have their text.
  const QString last = QStringLiteral("FItem%1 : Integer").arg(kEntries - 1);
  QVariant shown;
  QTRY_VERIFY_WITH_TIMEOUT(
      [&] {
        view->page()->runJavaScript(
            "(function(){var rows=document.querySelectorAll('tr'),r=rows[rows.length-4],b=r.getBoundingClientRect();"
            "return b.top>=0&&b.bottom<=window.innerHeight?r.innerText:'';})()",
            QWebEngineScript::ApplicationWorld, [&shown](const QVariant& v) { shown = v; });
        QTest::qWait(100);
        return shown.toString().startsWith(last);
      }(),
      kWaitMs);
}

QTEST_MAIN(ReportLoadingXvfbTest)
#include "report_loading_xvfb_test.moc"
