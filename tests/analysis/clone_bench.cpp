// Clone comparison over 2,000 subprograms (40 modules of 50), both passes,
// with each exact speed-up alone, all and none (speedups: 1 length bound,
// 2 banded edit distance, 4 classes of identical routines, 8 shapes), on one thread
// and on all of them. speedups 0 on one thread is the plain pairwise form;
// BM_CloneReportWork sets it against what the Clone report runs (all
// speed-ups, all threads), result lines included. The test TwoThousandRoutinesListWhatThePlainPairwiseFormLists
// checks that both give the same lines.
#include <memory>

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

// Times both passes over a corpus build makes, with the pairs they count
// in the "pairs" counter; gives the pairs the last iteration listed.
template <class Build>
std::size_t TimeBothPasses(benchmark::State& state, unsigned speedups, int threads, Build build) {
  int found = 0;
  std::size_t listed = 0;
  for (auto _ : state) {
    // A fresh manager each time: the classes are built once per manager.
    state.PauseTiming();
    Prepare();
    auto corpus = std::make_unique<TCloneCorpus>();
    build(*corpus);
    corpus->clones.SetSpeedups(speedups);
    corpus->clones.SetThreadCount(threads);
    state.ResumeTiming();
    found = corpus->clones.ProcessSubsIntraModules(corpus->source);
    found += corpus->clones.ProcessSubsInterModules(corpus->source);
    benchmark::DoNotOptimize(found);
    state.PauseTiming();
    listed = corpus->clones.Results().size();
    corpus.reset();
    state.ResumeTiming();
  }
  state.counters["pairs"] = found;
  return listed;
}

void BM_ClonePasses(benchmark::State& state) {
  const auto speedups = static_cast<unsigned>(state.range(0));  // 1 length bound, 2 banded distance
  const int threads = static_cast<int>(state.range(1));
  const std::size_t listed =
      TimeBothPasses(state, speedups, threads, [](TCloneCorpus& corpus) { corpus.Build(40, 50, 2026); });
  state.counters["listed"] = static_cast<double>(listed);
}
BENCHMARK(BM_ClonePasses)
    ->ArgNames({"speedups", "threads"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({3, 1})
    ->Args({7, 1})
    ->Args({0, 0})
    ->Args({7, 0})
    ->Unit(benchmark::kMillisecond);

void BM_CloneReportWork(benchmark::State& state) {
  const bool plain = state.range(0) == 0;
  std::size_t lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Prepare();
    auto corpus = std::make_unique<TCloneCorpus>();
    corpus->Build(40, 50, 2026);
    corpus->clones.SetSpeedups(plain ? 0 : TCloneCodeManager::kAllSpeedups);
    corpus->clones.SetThreadCount(plain ? 1 : 0);
    state.ResumeTiming();
    corpus->clones.ProcessSubsIntraModules(corpus->source);
    lines = corpus->Lines().size();
    corpus->clones.ProcessSubsInterModules(corpus->source);
    lines += corpus->Lines().size();
    benchmark::DoNotOptimize(lines);
    state.PauseTiming();
    corpus.reset();
    state.ResumeTiming();
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_CloneReportWork)->ArgName("report_form")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One module of n copies of one routine (variants 1), or of seven similar
// variants of it, grouped into classes (speedups 7) or compared pair by
// pair (3): the case that grew with the square of the copies.
void BM_CloneCopies(benchmark::State& state) {
  const int copies = static_cast<int>(state.range(0));
  const int variants = static_cast<int>(state.range(1));
  const auto speedups = static_cast<unsigned>(state.range(2));
  TimeBothPasses(state, speedups, 1, [&](TCloneCorpus& corpus) { corpus.BuildCopies(1, copies, variants); });
}
BENCHMARK(BM_CloneCopies)
    ->ArgNames({"copies", "variants", "speedups"})
    ->ArgsProduct({{1000, 2000, 4000, 6600}, {1, 7}, {3, 7}})
    ->Unit(benchmark::kMillisecond);

// Copies of a project with types of their own (two units of twelve
// routines a copy, five families of routines), grouped by shape
// (speedups 15) or by classes of identical routines only (7): copies of
// a routine are alike without being identical, which grew with the square
// of the copies until the shapes.
void BM_CloneTypedCopies(benchmark::State& state) {
  const int copies = static_cast<int>(state.range(0));
  const auto speedups = static_cast<unsigned>(state.range(1));
  TimeBothPasses(state, speedups, 1, [&](TCloneCorpus& corpus) { corpus.BuildTypedCopies(copies, 2, 12, 7); });
}
BENCHMARK(BM_CloneTypedCopies)
    ->ArgNames({"copies", "speedups"})
    ->ArgsProduct({{150, 300, 600}, {7, 15}})
    ->Unit(benchmark::kMillisecond);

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
