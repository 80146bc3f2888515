// Clone comparison over 2,000 subprograms (40 modules of 50), both passes,
// with each exact speed-up alone, both and none (speedups: 1 length bound,
// 2 banded edit distance), on one thread and on all of them. speedups 0 on
// one thread is the plain pairwise form; BM_CloneReportWork sets it against
// what the Clone report runs (both speed-ups, all threads), result lines
// included. The test TwoThousandRoutinesListWhatThePlainPairwiseFormLists
// checks that both give the same lines.
#include <benchmark/benchmark.h>

#include "clone_corpus.h"

namespace analysis::testing {
namespace {

void Prepare() {
  model::ClearPools();
  foundation::ResetStringTable();
  foundation::ResetStringTableCS();
  model::CreatePools();
}

void BM_ClonePasses(benchmark::State& state) {
  const auto speedups = static_cast<unsigned>(state.range(0));  // 1 length bound, 2 banded distance
  const int threads = static_cast<int>(state.range(1));
  Prepare();
  TCloneCorpus corpus;
  corpus.Build(40, 50, 2026);
  corpus.clones.SetSpeedups(speedups);
  corpus.clones.SetThreadCount(threads);
  int found = 0;
  for (auto _ : state) {
    found = corpus.clones.ProcessSubsIntraModules(corpus.source);
    found += corpus.clones.ProcessSubsInterModules(corpus.source);
    benchmark::DoNotOptimize(found);
  }
  state.counters["pairs"] = found;
  state.counters["listed"] = static_cast<double>(corpus.clones.Results().size());
  state.counters["tokens"] = corpus.clones.TokenCount();
}
BENCHMARK(BM_ClonePasses)
    ->ArgNames({"speedups", "threads"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({3, 1})
    ->Args({0, 0})
    ->Args({3, 0})
    ->Unit(benchmark::kMillisecond);

void BM_CloneReportWork(benchmark::State& state) {
  const bool plain = state.range(0) == 0;
  Prepare();
  TCloneCorpus corpus;
  corpus.Build(40, 50, 2026);
  corpus.clones.SetSpeedups(plain ? 0 : TCloneCodeManager::kAllSpeedups);
  corpus.clones.SetThreadCount(plain ? 1 : 0);
  std::size_t lines = 0;
  for (auto _ : state) {
    corpus.clones.ProcessSubsIntraModules(corpus.source);
    lines = corpus.Lines().size();
    corpus.clones.ProcessSubsInterModules(corpus.source);
    lines += corpus.Lines().size();
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_CloneReportWork)->ArgName("report_form")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CloneCollection(benchmark::State& state) {
  for (auto _ : state) {
    Prepare();
    TCloneCorpus corpus;
    corpus.Build(40, 50, 2026);
    benchmark::DoNotOptimize(corpus.clones.TokenCount());
  }
}
BENCHMARK(BM_CloneCollection)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace analysis::testing
