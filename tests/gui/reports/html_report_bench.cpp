// Opening generated HTML reports in the report browser. A 10 MB one, as a
// Warnings report of a large application is written (one table of finding
// rows): the time until the page is first told to be loading and the
// loading sign shows, until the first progress, until the page is whole,
// and how long the double-click lookup of a row takes once it is.
// Run under Xvfb (WebEngine needs a real display):
//   scripts/run-under-xvfb build/tests/gui/reports/html_report_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <QImage>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <fstream>
#include <string>

#include "gui/reports/report_web_browser.h"
#include "reports/framework/html_writer.h"

namespace {

constexpr qint64 kReportBytes = 10LL * 1024 * 1024;
constexpr int kWaitMs = 120000;

QString ReportPath() { return QDir::temp().filePath("cvx_bench_10mb_report.htm"); }

// The head, the section header and the rows as the HTML writer writes them.
void MakeReport() {
  if (QFileInfo(ReportPath()).size() >= kReportBytes) return;
  std::ofstream out(ReportPath().toStdString(), std::ios::binary);
  out << "<html>\n<head>\n  <title>Warnings Report</title>\n<STYLE TYPE=\"text/css\">\n<!--\n"
         "  BODY{BACKGROUND: #FFFFC4; FONT-FAMILY: Verdana,Arial; FONT-SIZE: 10pt}\n"
         "  TD{COLOR: #000000; FONT-FAMILY: Verdana,Arial; FONT-SIZE: 10pt}\n"
         "  .IdN{COLOR: #000000; FONT-FAMILY: Verdana,Arial; FONT-SIZE: 10pt; FONT-WEIGHT: BOLD}\n"
         "  .IdT{COLOR: #000000; FONT-FAMILY: Verdana,Arial; FONT-SIZE: 10pt; FONT-STYLE: ITALIC}\n"
         "  .IdL{COLOR: #000000; FONT-FAMILY: Verdana,Arial; FONT-SIZE: 10pt}\n"
         "  .SectionHeader{COLOR: #000000; FONT-FAMILY: Verdana,Arial; FONT-SIZE: 12pt; FONT-WEIGHT: BOLD}\n"
         "  .TableBorder{BORDER-BOTTOM: #000000 1px solid; BORDER-LEFT: #000000 1px solid; BORDER-RIGHT: #000000 1px "
         "solid; BORDER-TOP: #000000 1px solid}\n-->\n</STYLE>\n</head>\n<body>\n"
         "<a name=\"Localvariablesthataresetbutnotused\"></a>\n"
         "<font class=\"SectionHeader\">Local variables that are set but not later used:</font><br><br>\n"
         "<table border=\"1\" cellspacing=\"1\" cellpadding=\"1\" class=\"TableBorder\">\n\n";
  qint64 written = 0;
  for (long i = 0; written < kReportBytes; ++i) {
    const std::string row = "<tr><td class=\"IdN\">Unused" + std::to_string(i % 97) +
                            "</td><td class=\"IdT\">Local variable</td><td class=\"IdL\">Inventory\\TStockItem\\Update" +
                            std::to_string(i % 1013) + " (" + std::to_string(i + 1) + ")</td></tr>\n";
    out << row;
    written += static_cast<qint64>(row.size());
  }
  out << "</table>\n\n<br>\n<br>\n</body>\n</html>\n";
}

double Ms(const QElapsedTimer& clock) { return static_cast<double>(clock.nsecsElapsed()) / 1e6; }

void BM_OpenTenMegabyteReport(benchmark::State& state) {
  MakeReport();
  double sign = 0, progress = 0, whole = 0;
  for (auto _ : state) {
    QWidget host;
    host.resize(1000, 700);
    gui::TVelWebBrowser browser(&host, {}, {});
    browser.View()->resize(1000, 700);
    host.show();
    QElapsedTimer clock;
    double sign_at = -1, progress_at = -1, whole_at = -1;
    QEventLoop loop;
    QObject::connect(browser.View(), &QWebEngineView::loadStarted, &loop, [&] {
      QTimer::singleShot(0, &loop, [&] {
        if (sign_at < 0 && browser.LoadingSign()->isVisible()) sign_at = Ms(clock);
      });
    });
    QObject::connect(browser.View(), &QWebEngineView::loadProgress, &loop, [&](int percent) {
      if (progress_at < 0 && percent > 0) progress_at = Ms(clock);
    });
    QObject::connect(browser.View(), &QWebEngineView::loadFinished, &loop, [&] {
      whole_at = Ms(clock);
      loop.quit();
    });
    QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
    clock.start();
    browser.NavigateToFile(ReportPath());
    loop.exec();
    state.SetIterationTime(whole_at / 1000);
    sign += sign_at;
    progress += progress_at;
    whole += whole_at;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["sign_shown_ms"] = sign / n;  // negative: no sign showed
  state.counters["first_progress_ms"] = progress / n;
  state.counters["whole_ms"] = whole / n;
  state.counters["file_MB"] = static_cast<double>(QFileInfo(ReportPath()).size()) / (1024 * 1024);
}
BENCHMARK(BM_OpenTenMegabyteReport)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The double-click lookup on a row of the whole page: what a double-click
// waits for before the editor opens.
void BM_DoubleClickLookupOnTheWholePage(benchmark::State& state) {
  MakeReport();
  QWidget host;
  host.resize(1000, 700);
  double lookup_at = -1;
  QElapsedTimer clock;
  QEventLoop* waiting = nullptr;
  gui::TVelWebBrowser browser(&host, {}, [&](gui::TVelWebBrowser*, const QString&, const QString&) {
    lookup_at = Ms(clock);
    if (waiting) waiting->quit();
  });
  browser.View()->resize(1000, 700);
  host.show();
  {
    QEventLoop loop;
    QObject::connect(browser.View(), &QWebEngineView::loadFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
    browser.NavigateToFile(ReportPath());
    loop.exec();
  }
  for (auto _ : state) {
    QEventLoop loop;
    waiting = &loop;
    QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
    clock.start();
    browser.DoubleClickAt(QPoint(60, 120));
    loop.exec();
    waiting = nullptr;
    state.SetIterationTime(lookup_at / 1000);
  }
}
BENCHMARK(BM_DoubleClickLookupOnTheWholePage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// A Cross-reference of a large application as the HTML writer writes it
// (about 30 MB: an entry's heading row, a row per place and a blank row),
// in parts as it is written now or as one table as it was, or the page
// CVX_BENCH_HTML names. Counted: when the page's first rows are painted
// (readable), when it is whole, how long Ctrl+End then takes to move the
// page, and the peak memory of the page's renderer process.
constexpr qint64 kCrossRefBytes = 30LL * 1024 * 1024;
constexpr int kCrossRefWaitMs = 600000;  // as one table it takes minutes here

QString CrossRefPath(bool parts) {
  const QByteArray given = qgetenv("CVX_BENCH_HTML");
  if (!given.isEmpty()) return QString::fromLocal8Bit(given);
  return QDir::temp().filePath(parts ? "cvx_bench_30mb_crossref_parts.htm" : "cvx_bench_30mb_crossref.htm");
}

void MakeCrossRef(bool parts) {
  if (!qEnvironmentVariableIsEmpty("CVX_BENCH_HTML") || QFileInfo(CrossRefPath(parts)).size() >= kCrossRefBytes)
    return;
  std::ofstream out(CrossRefPath(parts).toStdString(), std::ios::binary);
  const std::string table_on = reports::framework::HtmlTableOn("TableBorder", -1, 1, 1, 1, 0);
  out << "\xEF\xBB\xBF<html>\r\n<head>\r\n  <title>Cross-reference Report</title>\r\n<STYLE TYPE=\"text/css\">\r\n<!--\r\n"
         "  BODY{BACKGROUND: #FFFFC4; FONT-FAMILY: Verdana,Arial; FONT-SIZE: 10pt}\r\n"
         "  TD{COLOR: #000000; FONT-FAMILY: Verdana,Arial; FONT-SIZE: 10pt}\r\n"
         "  .IdN{COLOR: #000000; FONT-FAMILY: Verdana,Arial; FONT-SIZE: 10pt; FONT-WEIGHT: BOLD}\r\n"
         "  .IdT{COLOR: #000000; FONT-FAMILY: Verdana,Arial; FONT-SIZE: 10pt; FONT-STYLE: ITALIC}\r\n"
         "  .IdL{COLOR: #000000; FONT-FAMILY: Verdana,Arial; FONT-SIZE: 10pt}\r\n"
         "  .Label{COLOR: #0000FF; FONT-FAMILY: Verdana,Arial; FONT-SIZE: 10pt; FONT-WEIGHT: BOLD}\r\n"
         "  .SectionHeader{COLOR: #000000; FONT-FAMILY: Verdana,Arial; FONT-SIZE: 12pt; FONT-WEIGHT: BOLD}\r\n"
         "  .TableBorder{BORDER-BOTTOM: #000000 1px solid; BORDER-LEFT: #000000 1px solid; BORDER-RIGHT: #000000 1px "
         "solid; BORDER-TOP: #000000 1px solid}\r\n-->\r\n</STYLE>\r\n</head>\r\n<body>\r\n"
         "<font class=\"SectionHeader\">Cross-reference:</font><br><br>\r\n"
      << table_on << "\r\n";
  reports::framework::THtmlTableParts table_parts(table_on);
  static const char* const kKeywords[] = {"ref", "set", "ref", "var", "ref", "cre"};
  qint64 written = 0;
  for (long i = 0; written < kCrossRefBytes; ++i) {
    const long places = 2 + i % 9;
    std::string entry = "<tr><td class=\"IdN\">FItem" + std::to_string(i) +
                        " : Integer</td><td class=\"IdT\">Field</td></tr>\r\n"
                        "<tr><td class=\"Label\">dec</td><td class=\"IdL\">StockUnit" +
                        std::to_string(i % 211) + "\\TStockItem (" + std::to_string(i % 3001 + 1) + ")</td></tr>\r\n";
    for (long k = 0; k < places; ++k)
      entry += std::string("<tr><td class=\"Label\">") + kKeywords[k % 6] + "</td><td class=\"IdL\">StockUnit" +
               std::to_string((i + k) % 211) + "\\TStockItem\\Update" + std::to_string(k) + " (" +
               std::to_string((i * 7 + k) % 3001 + 1) + ")</td></tr>\r\n";
    entry += "<tr><td colspan=\"2\">&nbsp;</td></tr>\r\n";
    if (parts)
      if (const std::string part_break = table_parts.Before(static_cast<std::size_t>(places + 3)); !part_break.empty())
        entry = part_break + "\r\n" + entry;
    out << entry;
    written += static_cast<qint64>(entry.size());
  }
  out << "</table>\r\n" << table_parts.End() << "\r\n<br>\r\n<br>\r\n</body>\r\n</html>\r\n";
}

// The peak resident memory of a process, in MB; -1 when it cannot be read.
double PeakMegabytes(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
  return -1;
}

// True when the top of the page shows more than its background: the
// page's first rows are painted. The widget the page renders into is
// grabbed, without what the view shows over it.
bool ShowsText(QWebEngineView* view) {
  QWidget* render = view->focusProxy();
  if (!render) return false;
  const QImage image = render->grab(QRect(0, 0, render->width(), 200)).toImage();
  if (image.isNull()) return false;
  const QRgb background = image.pixel(image.width() - 2, image.height() - 2);
  int differing = 0;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width() / 2; x += 2) differing += image.pixel(x, y) != background;
  return differing > 200;
}

void BM_OpenCrossReference(benchmark::State& state) {
  const bool parts = state.range(0) != 0;
  MakeCrossRef(parts);
  double readable = 0, whole = 0, to_end = 0, end_shown = 0, peak = 0;
  for (auto _ : state) {
    QWidget host;
    host.resize(1000, 700);
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    gui::TVelWebBrowser browser(&host, {}, {});
    layout->addWidget(browser.View());
    host.show();
    QElapsedTimer clock;
    double readable_at = -1, whole_at = -1, end_at = -1, end_shown_at = -1;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
      if (readable_at < 0 && ShowsText(browser.View())) readable_at = Ms(clock);
    });
    QObject::connect(browser.View(), &QWebEngineView::loadFinished, &loop, [&] {
      whole_at = Ms(clock);
      loop.quit();
    });
    QTimer::singleShot(kCrossRefWaitMs, &loop, &QEventLoop::quit);
    clock.start();
    poll.start(100);
    browser.NavigateToFile(CrossRefPath(parts));
    loop.exec();
    poll.stop();
    if (readable_at < 0 && ShowsText(browser.View())) readable_at = Ms(clock);
    {
      QEventLoop moved;
      QObject::connect(browser.View()->page(), &QWebEnginePage::scrollPositionChanged, &moved, [&](const QPointF& at) {
        if (at.y() > 0) moved.quit();
      });
      QTimer::singleShot(kCrossRefWaitMs, &moved, &QEventLoop::quit);
      QWidget* render = browser.View()->focusProxy() ? browser.View()->focusProxy() : browser.View();
      render->setFocus();
      const QImage top = render->grab().toImage();
      QElapsedTimer end_clock;
      end_clock.start();
      QTest::keyClick(render, Qt::Key_End, Qt::ControlModifier);
      moved.exec();
      end_at = Ms(end_clock);
      // Until the rows at the end are painted where the first rows were.
      while (end_clock.elapsed() < kCrossRefWaitMs && (render->grab().toImage() == top || !ShowsText(browser.View())))
        QTest::qWait(20);
      end_shown_at = Ms(end_clock);
    }
    peak = std::max(peak, PeakMegabytes(browser.View()->page()->renderProcessPid()));
    state.SetIterationTime(whole_at / 1000);
    readable += readable_at;
    whole += whole_at;
    to_end += end_at;
    end_shown += end_shown_at;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["readable_ms"] = readable / n;
  state.counters["whole_ms"] = whole / n;
  state.counters["ctrl_end_ms"] = to_end / n;  // until the page has moved
  state.counters["end_shown_ms"] = end_shown / n;  // until its last rows are painted
  state.counters["renderer_peak_MB"] = peak;
  state.counters["file_MB"] = static_cast<double>(QFileInfo(CrossRefPath(parts)).size()) / (1024 * 1024);
}
// 0: one table, 1: in parts.
BENCHMARK(BM_OpenCrossReference)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
