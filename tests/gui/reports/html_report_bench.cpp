// Opening a generated 10 MB HTML report in the report browser, as a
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
#include <QWebEngineView>
#include <fstream>
#include <string>

#include "gui/reports/report_web_browser.h"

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

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
