#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "analysis/parallel_loop.h"

namespace analysis {
namespace {

TEST(AnalysisParallelLoop, EveryIndexOnceOnAnyThreadCount) {
  for (int threads : {1, 3, 8, 0}) {
    std::vector<std::atomic<int>> hits(1000);
    ParallelFor(1000, threads, [&](int i, TLoopState&) { ++hits[static_cast<std::size_t>(i)]; });
    for (auto& h : hits) ASSERT_EQ(1, h.load());
  }
}

TEST(AnalysisParallelLoop, StopKeepsLaterIterationsFromStarting) {
  std::atomic<int> ran{0};
  ParallelFor(100000, 8, [&](int i, TLoopState& state) {
    ++ran;
    if (i == 10) state.Stop();
  });
  EXPECT_LT(ran.load(), 100000);
}

TEST(AnalysisParallelLoop, TheLowestFailingIndexReachesTheCaller) {
  for (int threads : {1, 8}) {
    try {
      ParallelFor(200, threads, [](int i, TLoopState&) {
        if (i % 50 == 7) throw std::runtime_error("iteration " + std::to_string(i));
      });
      FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ("iteration 7", e.what());
    }
  }
}

}  // namespace
}  // namespace analysis
