// A whole report run of every kind (frames, Contents, Status) through the
// project handler, by format and number of report threads; and the row writer.

#include <benchmark/benchmark.h>

#include "reports/framework/html_writer.h"
#include "run_fixture.h"

namespace {

using namespace reports_test;

void BM_RunAllKinds(benchmark::State& state) {
  RunFixture f;
  f.app.Options().NumReportThreads = static_cast<int>(state.range(1));
  auto h = f.Make();
  auto& o = h->ProjectOptions().Options();
  for (int kind = 3; kind <= 53; ++kind) {
    o.ReportOn[kind] = true;
    o.SectionSets[kind] = ~0ull;
  }
  o.ReportFormat = static_cast<int>(state.range(0));
  for (auto _ : state) h->AnalyzeAndReport();
}
BENCHMARK(BM_RunAllKinds)->ArgsProduct({{0, 1, 2}, {1, 4}})->Unit(benchmark::kMillisecond);

void BM_HtmlTableRow(benchmark::State& state) {
  const reports::framework::THtmlStrings cells = {"TInventoryItem.Quantity", "Property", "StockStorage (42)"};
  const reports::framework::THtmlStrings classes = {"IdN", "IdT", "IdL"};
  for (auto _ : state)
    benchmark::DoNotOptimize(reports::framework::HtmlTableRow(cells, classes, {}, {}, {}, 0, false, true, true));
}
BENCHMARK(BM_HtmlTableRow);

}  // namespace
