// Opening a generated 200 MB text report: the time until the first page is
// painted, and the resident memory it costs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <fstream>
#include <unistd.h>

#include "gui/reports/text_report_viewer.h"

namespace {

QString ReportPath() { return QDir::temp().filePath("cvx_bench_200mb_report.txt"); }

// A report left by an earlier run is reused when it is large enough. A missing file has size 0, so
// the first run writes it. After a change to the line format the old file must be deleted by hand.
void MakeReport() {
  const qint64 wanted = 200LL * 1024 * 1024;
  if (QFileInfo(ReportPath()).size() >= wanted) return;
  std::ofstream out(ReportPath().toStdString(), std::ios::binary);
  qint64 written = 0;
  // Stops after the line that reaches the limit, so the file ends in a whole line and passes the
  // size check above next time.
  for (long i = 0; written < wanted; ++i) {
    const std::string line = "Inventory.TStockItem.Update   (" + std::to_string(i) +
                             ")   Local variables that are set but not later used   Count\n";
    out << line;
    written += static_cast<qint64>(line.size());
  }
}

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  // statm counts pages: with 4096-byte pages, 1000 resident pages give 4000 KB.
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_OpenAndPaintFirstPage(benchmark::State& state) {
  MakeReport();
  const long before = ResidentKb();
  long after = 0;
  for (auto _ : state) {
    gui::TSourceBufferedViewer viewer;
    viewer.resize(1000, 700);
    viewer.OpenFile(ReportPath());
    // grab() paints the widget at once without showing it, so the time includes the painting.
    QImage page = viewer.grab().toImage();
    benchmark::DoNotOptimize(page.bits());
    // Read while the viewer still exists. The counter below shows the last pass.
    after = ResidentKb();
  }
  state.counters["file_MB"] = static_cast<double>(QFileInfo(ReportPath()).size()) / (1024 * 1024);
  state.counters["resident_growth_MB"] = static_cast<double>(after - before) / 1024;
}
BENCHMARK(BM_OpenAndPaintFirstPage)->Unit(benchmark::kMillisecond)->Iterations(5);

// Indexing all of it (what scrolling to the end waits for), and its memory.
void BM_IndexWholeFile(benchmark::State& state) {
  MakeReport();
  const long before = ResidentKb();
  long after = 0;
  for (auto _ : state) {
    gui::TSourceBufferedViewer viewer;
    viewer.OpenFile(ReportPath());
    viewer.FinishIndexing();
    benchmark::DoNotOptimize(viewer.LineCount());
    // Lines count from 0, so the last one is LineCount() - 1.
    viewer.SetCaret(viewer.LineCount() - 1, 0);
    QImage page = viewer.grab().toImage();
    after = ResidentKb();
  }
  state.counters["resident_growth_MB"] = static_cast<double>(after - before) / 1024;
}
BENCHMARK(BM_IndexWholeFile)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
