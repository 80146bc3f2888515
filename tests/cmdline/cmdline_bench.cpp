// The limits file and its check: a build's limits file of every section
// code, loaded and held against a run's counts.

#include <benchmark/benchmark.h>

#include <string>

#include "cmdline/limit_checker.h"
#include "options/report_kinds.h"

namespace {

std::string AllSectionLimits() {
  std::string text = "; every section of every kind\n";
  for (int kind = 3; kind <= options::kReportKindCount; ++kind)
    for (int s = 1; s <= options::SectionCountOfKind(kind); ++s)
      text += options::GetReportSectionCode(kind, s) + "=" + std::to_string(s) + "\n";
  return text;
}

void BM_LoadLimits(benchmark::State& state) {
  const std::string text = AllSectionLimits();
  for (auto _ : state) {
    cmdline::TLimitChecker limits;
    limits.LoadFromText(text, "limits.txt");
    benchmark::DoNotOptimize(limits.Loaded());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadLimits);

void BM_CheckLimits(benchmark::State& state) {
  cmdline::TLimitChecker limits;
  limits.LoadFromText(AllSectionLimits(), "limits.txt");
  cmdline::TLimitCheckSource run;
  run.SectionSet = [](int) { return ~options::TSectionSet{0}; };
  run.Hits = [](int, int section) { return section; };  // every limit just holds
  for (auto _ : state) benchmark::DoNotOptimize(cmdline::CheckLimits(limits, run));
}
BENCHMARK(BM_CheckLimits);

}  // namespace
