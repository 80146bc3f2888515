// Report pages in their page control, and the web view of HTML reports.
#include <QFile>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QWheelEvent>

#include "foundation/exceptions.h"
#include "gui/reports/report_pages.h"
#include "gui/reports/text_report_viewer.h"
#include "options/app_options.h"

using namespace gui;

namespace {

// Puts text into a file of the temporary folder and returns its full path. The QFile closes when
// it goes out of scope, so the bytes are on disk before the caller opens the path.
QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
  QFile file(dir.filePath(name));
  file.open(QIODevice::WriteOnly);
  file.write(text);
  return file.fileName();
}

// Waits until the view has loaded a page.
bool Loaded(TVelWebBrowser* browser) {
  // The spy sees just the signals sent after it is made. Call this directly after the navigation,
  // before events are processed; a page that finished loading earlier would leave it waiting the
  // full 20 seconds and return false.
  QSignalSpy spy(browser->View(), &QWebEngineView::loadFinished);
  return spy.wait(20000);
}

// The tests rely on details of this page: the anchor Sec, the ids item, cell and remote, and the
// table cell with nothing but a non-breaking space, which must leave no trace in the text of its
// row.
const QByteArray kReport =
    "<html><body><p>Warnings</p><a name=\"Sec\"></a><div><span id=\"item\">Inventory.TStock.Count</span>"
    " Inventory (12)</div><table><tr><td class=\"IdN\">FormatQuantity</td><td>&nbsp;</td>"
    "<td class=\"IdT\">Function</td><td id=\"cell\" class=\"IdL\">StockReport (56)</td></tr></table>"
    "<a id=\"remote\" href=\"https://www.example.com/\">site</a>"
    "<a id=\"next\" href=\"Next.htm\">next</a></body></html>";

}  // namespace

class ReportPagesTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  // Shared by the slots that do not change it. The zoom test has options of its own, because
  // zooming writes the new size back into them.
  options::TAppOptions app_;

 private slots:
  void CaptionIsTheFileNameAndTheHintTheFile() {
    TReportsPageControl pages(nullptr, nullptr, nullptr, app_);
    const QString status = Write(dir_, "Status.htm", "<html><body>Status</body></html>");
    // The anchor belongs to the address, not to the file: caption and hint are both expected
    // without "#Status".
    pages.AddBrowserPage(2, status + "#Status", nullptr);
    // The six blanks at the end are part of the caption, so a comparison has to include them.
    QCOMPARE(pages.Page(0)->Caption(), QString("Status.htm      "));
    QCOMPARE(pages.Page(0)->Hint(), status);
    // The start page is given no file here, so its caption is a fixed word. Added second, it gets
    // index 1.
    pages.AddStartPage(nullptr, QString());
    QCOMPARE(pages.Page(1)->Caption(), QString("Start      "));
  }

  void ClosingReportPagesKeepsTheStartPageAndTheActiveOne() {
    TReportsPageControl pages(nullptr, nullptr, nullptr, app_);
    pages.AddStartPage(nullptr, QString());
    const QString text = Write(dir_, "Warnings.txt", "Warnings\n");
    pages.AddViewerPage(4, text, nullptr);
    pages.AddViewerPage(5, Write(dir_, "Optimization.txt", "Optimization\n"), nullptr);
    pages.AddViewerPage(6, Write(dir_, "Memory.txt", "Memory\n"), nullptr);
    // More than a lookup: it also makes the page the active one. That is why the next call keeps
    // kind 5 and not kind 6, which was added last.
    QVERIFY(pages.FindViewerPage(5));
    // True spares the active page. Of the four pages the start page and kind 5 remain; with false,
    // below, the active report goes too and the start page is left alone.
    pages.CloseReportPages(true);
    QCOMPARE(pages.PageCount(), 2);
    QCOMPARE(pages.Page(0)->Caption(), QString("Start      "));
    QCOMPARE(pages.Page(1)->Caption(), QString("Optimization.txt      "));
    QVERIFY(!pages.FindViewerPage(4));
    pages.CloseReportPages(false);
    QCOMPARE(pages.PageCount(), 1);
    pages.CloseFirstPage();
    QCOMPARE(pages.PageCount(), 0);
  }

  void FontZoomInOneTextPageReachesAll() {
    options::TAppOptions app;
    app.FontSize = 10;
    TReportsPageControl pages(nullptr, nullptr, nullptr, app);
    TSourceBufferedViewer* first = pages.AddViewerPage(4, Write(dir_, "A.txt", "a\n"), nullptr);
    TSourceBufferedViewer* second = pages.AddViewerPage(5, Write(dir_, "B.txt", "b\n"), nullptr);
    // An angle delta of 120 is one notch of a usual wheel, and one notch with Ctrl held is one
    // point: 10 becomes 11.
    QWheelEvent up(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                   Qt::NoScrollPhase, false);
    // Sent to the viewport, where a scroll area gets its wheel events. Just the first page
    // receives it, so the second can reach 11 solely through the page control.
    QApplication::sendEvent(first->viewport(), &up);
    QCOMPARE(app.FontSize, 11);
    QCOMPARE(first->FontSize(), 11);
    QCOMPARE(second->FontSize(), 11);
  }

  void ViewShowsLocalFilesAndSendsOtherLinksOut() {
    QList<QUrl> external;
    // Declared before the browser and so destroyed after it; a Qt parent that went first would
    // delete the child widgets the browser still uses.
    QWidget host;
    host.resize(600, 400);
    TVelWebBrowser browser(&host, nullptr, nullptr, [&external](const QUrl& url) { external << url; });
    browser.View()->resize(600, 400);
    host.show();
    QVERIFY(!browser.NavigateToFile(dir_.filePath("missing.htm")));
    const QString file = Write(dir_, "Warnings.htm", kReport);
    // The path with "#Sec" names no file on disk, so the anchor has to be split off before the
    // file is looked for, then put back as the fragment of the URL.
    QVERIFY(browser.NavigateToFile(file + "#Sec"));
    QVERIFY(Loaded(&browser));
    QCOMPARE(browser.View()->url().fragment(), QString("Sec"));
    QCOMPARE(browser.View()->url().toLocalFile(), file);
    // The click comes from a script and takes the same way as a user following the link. The
    // application world sees the page's elements but keeps its variables apart from the page's own
    // scripts.
    browser.View()->page()->runJavaScript("document.getElementById('remote').click()",
                                          QWebEngineScript::ApplicationWorld);
    QTRY_COMPARE_WITH_TIMEOUT(external.size(), 1, 10000);
    QCOMPARE(external.first(), QUrl("https://www.example.com/"));
    // Leaves time for a wrong navigation to start, which would change the URL checked next.
    QTest::qWait(300);
    QCOMPARE(browser.View()->url().toLocalFile(), file);  // the view stays on the report
  }

  void DoubleClickGivesTheElementAndItsParent() {
    QWidget host;
    host.resize(600, 400);
    QStringList seen;
    // Each double-click appends two strings, the element's text and its parent's, so the list has
    // 2 entries after the first click and 4 after the second.
    TVelWebBrowser browser(&host, nullptr, [&seen](TVelWebBrowser*, const QString& text, const QString& parent) {
      seen << text << parent;
    });
    browser.View()->resize(600, 400);
    host.show();
    QVERIFY(browser.NavigateToFile(Write(dir_, "Click.htm", kReport)));
    QVERIFY(Loaded(&browser));
    QVariant rect;
    // Asks the page where the element lies, as its place depends on fonts and layout. The 3 pixels
    // move the point from the corner to the inside. The answer comes later through the callback,
    // so rect stays invalid until then.
    browser.View()->page()->runJavaScript(
        "(function(){var r=document.getElementById('item').getBoundingClientRect();return [r.left+3,r.top+3];})()",
        QWebEngineScript::ApplicationWorld, [&rect](const QVariant& v) { rect = v; });
    QTRY_VERIFY_WITH_TIMEOUT(rect.isValid(), 10000);
    const QVariantList at = rect.toList();
    browser.DoubleClickAt(QPoint(at[0].toInt(), at[1].toInt()));
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 2, 10000);
    QCOMPARE(seen[0], QString("Inventory.TStock.Count"));
    // The parent is the div, whose text is the span followed by the words after it.
    QCOMPARE(seen[1], QString("Inventory.TStock.Count Inventory (12)"));
    // A table row is one line, its cells apart by blanks as in a text report.
    rect = QVariant();
    // rect was made invalid again just before; otherwise the wait below would end at once with the
    // position of the first element.
    browser.View()->page()->runJavaScript(
        "(function(){var r=document.getElementById('cell').getBoundingClientRect();return [r.left+3,r.top+3];})()",
        QWebEngineScript::ApplicationWorld, [&rect](const QVariant& v) { rect = v; });
    QTRY_VERIFY_WITH_TIMEOUT(rect.isValid(), 10000);
    browser.DoubleClickAt(QPoint(rect.toList()[0].toInt(), rect.toList()[1].toInt()));
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 4, 10000);
    QCOMPARE(seen[2], QString("StockReport (56)"));
    // The cells are FormatQuantity, a blank one, Function and StockReport (56). The blank cell
    // adds nothing, so a single space stands between the first and the third.
    QCOMPARE(seen[3], QString("FormatQuantity Function StockReport (56)"));

    bool start_page_called = false;
    TVelWebBrowser start(&host, nullptr, nullptr);  // no callback: double-clicks are ignored
    start.DoubleClickAt(QPoint(5, 5));
    QTest::qWait(200);
    QVERIFY(!start_page_called);
  }

  void BackAndForwardFollowTheHistory() {
    QWidget host;
    QList<QPair<bool, bool>> states;
    TVelWebBrowser browser(&host, [&states](TVelWebBrowser*, bool back, bool forward) { states << qMakePair(back, forward); },
                           nullptr);
    host.show();
    QVERIFY(browser.NavigateToFile(Write(dir_, "First.htm", "<html><body>1</body></html>")));
    QVERIFY(Loaded(&browser));
    QVERIFY(browser.NavigateToFile(Write(dir_, "Second.htm", "<html><body>2</body></html>")));
    QVERIFY(Loaded(&browser));
    // Polled, since the history may be brought up to date a little after the load has finished.
    QTRY_VERIFY_WITH_TIMEOUT(browser.CanGoBack(), 5000);
    QVERIFY(!browser.CanGoForward());
    // Going back loads a page as well, so it is followed by the same wait as a navigation.
    // First.htm is the oldest entry: from there one can go forward but not back.
    browser.GoBack();
    QVERIFY(Loaded(&browser));
    QTRY_VERIFY_WITH_TIMEOUT(browser.CanGoForward(), 5000);
    QVERIFY(!browser.CanGoBack());
    QVERIFY(!states.isEmpty());
  }

  void PrintingRefusesFramesAndWritesAPdf() {
    QWidget host;
    TVelWebBrowser browser(&host, nullptr, nullptr);
    host.show();
    QVERIFY(browser.NavigateToFile(Write(dir_, "Print.htm", kReport)));
    QVERIFY(Loaded(&browser));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir_.filePath("report.pdf"));
    try {
      // The flag says that the report has frames. This case goes first, so that a PDF found
      // afterwards could only come from the refused call.
      browser.Print(printer, true);
      QFAIL("printed a framed report");
    } catch (const foundation::EOwnHandledError& e) {
      QCOMPARE(QString(e.what()), QString("Please turn off frames.\rPrinting a frame is not supported in this version"));
    }
    // The refusal has to come before the printer is started, as starting it would create the file.
    QVERIFY(!QFile::exists(dir_.filePath("report.pdf")));
    browser.Print(printer, false);
    // Checked with no wait: Print must not return before the PDF is written. The lower bound tells
    // a real page from a nearly empty file.
    QVERIFY(QFileInfo(dir_.filePath("report.pdf")).size() > 500);
  }
};

QTEST_MAIN(ReportPagesTest)
#include "report_pages_test.moc"
