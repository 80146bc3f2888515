#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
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

// The address space in use, in bytes (first field of /proc/self/statm, in pages).
std::size_t AddressSpaceInUse() {
  std::size_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  return pages * 4096;
}

// Under a tight address-space limit runs a loop asking for 64 threads and
// exits 0 when every index ran once.
[[noreturn]] void LoopUnderTightLimit() {
  const rlim_t limit = AddressSpaceInUse() + (48u << 20);  // a few 8 MB stacks, not 64
  const rlimit r{limit, limit};
  if (setrlimit(RLIMIT_AS, &r) != 0) std::exit(2);
  std::vector<std::atomic<int>> hits(5000);
  ParallelFor(5000, 64, [&](int i, TLoopState&) { ++hits[static_cast<std::size_t>(i)]; });
  for (auto& h : hits)
    if (h.load() != 1) std::exit(3);
  std::exit(0);
}

// Near a memory limit a thread's stack cannot be mapped: the loop still does
// every iteration (on the threads it could start) instead of ending the
// program, as a large run near its address-space limit once did.
TEST(AnalysisParallelLoop, ThreadsThatCannotStartLeaveTheWorkToTheOthers) {
  EXPECT_EXIT(LoopUnderTightLimit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace analysis
