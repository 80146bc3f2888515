// Figures for the multi-project merge, the report outline, path shortening
// and chart images.

#include <benchmark/benchmark.h>

#include "options/project_options.h"
#include "options/app_options.h"
#include "reports/framework/chart.h"
#include "reports/framework/chm_producer.h"
#include "reports/framework/multi_project_handler.h"
#include "reports/framework/report_list_builder.h"
#include "reports/framework/short_paths.h"
#include "reports/framework/report_class_table.h"

namespace {

using namespace reports::framework;

std::vector<TMemberIdentifier> Identifiers(int count, int modules) {
  std::vector<TMemberIdentifier> ids(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    auto& id = ids[static_cast<std::size_t>(i)];
    id.Text = "Identifier" + std::to_string(i) + " : Integer";
    id.Module = "Unit" + std::to_string(i % modules);
    id.Line = i / modules + 1;
    id.CalledOnce = i % 3 == 0;
  }
  return ids;
}

// Two projects declaring the same identifiers: every second one merges.
void BM_MergeIdentifiers(benchmark::State& state) {
  const auto ids = Identifiers(static_cast<int>(state.range(0)), 200);
  options::TAppOptionsHandler app;
  TReportClassTable classes;
  for (auto _ : state) {
    TMultiProjectHandler h("", false, {}, classes, app);
    h.MergeIdentifiers(ids, 26, "(variables)");
    h.MergeIdentifiers(ids, 26, "(variables)");
    h.FilterSharedUnitItems();
    benchmark::DoNotOptimize(h.GetMergedItems().size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_MergeIdentifiers)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond);

void BM_ReportTree(benchmark::State& state) {
  options::TAppOptions app;
  options::TProjectOptionsHandler project;
  project.Options().ReportOn.fill(true);
  project.Options().SectionSets.fill(~options::TSectionSet{0});
  project.Options().SectionsInTree = true;
  const auto titles = [](int kind, int section) {
    return "Section " + std::to_string(section) + " of report " + std::to_string(kind);
  };
  std::size_t nodes = 0;
  for (auto _ : state) {
    TReportTreeData tree;
    TReportListBuilder(app, nullptr, &tree, nullptr, &project, titles).Build(&tree);
    nodes = tree.Nodes.size();
    benchmark::DoNotOptimize(tree.Nodes.data());
  }
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_ReportTree)->Unit(benchmark::kMicrosecond);

void BM_MinimizeNameByLen(benchmark::State& state) {
  const std::string path = "/home/user/projects/company/product/source/units/forms/MainForm.pas";
  for (auto _ : state) benchmark::DoNotOptimize(MinimizeNameByLen(path, 30));
}
BENCHMARK(BM_MinimizeNameByLen);

void BM_ChartJpeg(benchmark::State& state) {
  TChart chart;
  chart.Title = "Complexity per module";
  auto& s = chart.AddSeries("Decisions", TChartSeriesStyle::kBar, 0xCC2222);
  for (int i = 0; i < 20; ++i) s.Add(i * 7 % 31, "M" + std::to_string(i));
  std::size_t bytes = 0;
  for (auto _ : state) bytes = GetChartJPEG(chart)->Bytes.size();
  state.counters["jpeg_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ChartJpeg)->Unit(benchmark::kMillisecond);

// A ranking chart whose labels are routine names of n characters, as the
// HTML Complexity report draws them: a label is cut to its side of the chart
// by measuring starts about as long as what fits, so the time grows with n
// only through reading the name once (linear).
void BM_ChartLongLabels(benchmark::State& state) {
  const auto length = static_cast<std::size_t>(state.range(0));
  TChart chart;
  chart.Title = "Cyclomatic complexity";
  auto& s = chart.AddSeries("Decisions", TChartSeriesStyle::kHorizontalBar, 0xCC2222);
  for (int i = 0; i < 10; ++i) s.Add(10 - i, "Unit" + std::to_string(i) + "." + std::string(length, 'a' + i));
  for (auto _ : state) benchmark::DoNotOptimize(GetChartJPEG(chart)->Bytes.size());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ChartLongLabels)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
