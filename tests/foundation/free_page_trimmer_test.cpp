#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "foundation/free_page_trimmer.h"
#include "tests/support/thread_names.h"

// This test program links the programs' allocator, so that the trimmer's
// thread runs here as it does in them.
extern "C" int MallocExtension_GetNumericProperty(const char* property, std::size_t* value) __attribute__((weak));

namespace foundation {
namespace {

using std::chrono::milliseconds;

std::size_t FreePageBytes() {
  std::size_t bytes = 0;
  MallocExtension_GetNumericProperty("tcmalloc.pageheap_free_bytes", &bytes);
  return bytes;
}

TEST(FreePageTrimmer, StopsAtOnceWhateverItsPeriod) {
  // An hour's period: a destructor that waited it out would hang the test.
  for (int i = 0; i < 3; ++i) {
    const TFreePageTrimmer trimmer(0, std::chrono::hours(1));
  }
}

TEST(FreePageTrimmer, ItsNamedThreadLivesExactlyAsLongAsTheObject) {
  // The graphical program starts one per run: an idle window must have none,
  // and one that outlived its object would wake the process for nothing.
  if (!TFreePageTrimmer::Available()) GTEST_SKIP() << "the linked allocator offers no free-page control";
  ASSERT_EQ(0, CountThreadsNamed(TFreePageTrimmer::kThreadName));
  for (const milliseconds period : {milliseconds(1), milliseconds(3600 * 1000)}) {
    SCOPED_TRACE(period.count());
    {
      const TFreePageTrimmer trimmer(0, period);
      EXPECT_EQ(1, CountThreadsNamed(TFreePageTrimmer::kThreadName));
    }
    // Joined by now; the kernel lets go of the task a moment after.
    for (int i = 0; i < 1000 && CountThreadsNamed(TFreePageTrimmer::kThreadName) > 0; ++i)
      std::this_thread::sleep_for(milliseconds(1));
    EXPECT_EQ(0, CountThreadsNamed(TFreePageTrimmer::kThreadName));
  }
}

TEST(FreePageTrimmer, WhatLiesFreeWhenItStopsGoesBackBeyondTheKeptBytes) {
  // A window idles on after its run: the run's last free pages must not stay
  // resident because the trimmer's thread never saw them lie free long enough.
  if (!TFreePageTrimmer::Available()) GTEST_SKIP() << "the linked allocator offers no free-page control";
  constexpr std::size_t kKeep = std::size_t{1} << 20;
  std::optional<TFreePageTrimmer> trimmer(std::in_place, kKeep, std::chrono::hours(1));
  {
    std::vector<std::unique_ptr<unsigned char[]>> blocks;
    for (int i = 0; i < 32; ++i) blocks.push_back(std::make_unique<unsigned char[]>(std::size_t{1} << 20));
  }
  // An allocator set to hand freed pages back at once leaves nothing to check.
  if (FreePageBytes() <= kKeep) GTEST_SKIP() << "the allocator released the freed blocks itself";
  trimmer.reset();
  EXPECT_LE(FreePageBytes(), kKeep);
}

TEST(FreePageTrimmer, BlocksInUseKeepTheirContentsWhileFreedOnesAreReturned) {
  // Large blocks are page runs of their own, the kind the trimmer hands
  // back; the ones still held must not lose a byte.
  constexpr std::size_t kBlockSize = std::size_t{1} << 20;
  constexpr int kBlocks = 48;
  const TFreePageTrimmer trimmer(0, milliseconds(1));
  std::vector<std::unique_ptr<unsigned char[]>> blocks;
  for (int i = 0; i < kBlocks; ++i) {
    blocks.push_back(std::make_unique<unsigned char[]>(kBlockSize));
    for (std::size_t b = 0; b < kBlockSize; b += 512) blocks.back()[b] = static_cast<unsigned char>(i + b / 512);
  }
  for (int round = 0; round < 4; ++round) {
    for (int i = round % 2; i < kBlocks; i += 2) blocks[i].reset();
    std::this_thread::sleep_for(milliseconds(5));
    for (int i = 0; i < kBlocks; ++i) {
      if (!blocks[i]) {
        blocks[i] = std::make_unique<unsigned char[]>(kBlockSize);
        for (std::size_t b = 0; b < kBlockSize; b += 512) blocks[i][b] = static_cast<unsigned char>(i + b / 512);
      }
    }
    for (int i = 0; i < kBlocks; ++i) {
      SCOPED_TRACE(i);
      std::size_t wrong = 0;
      for (std::size_t b = 0; b < kBlockSize; b += 512)
        if (blocks[i][b] != static_cast<unsigned char>(i + b / 512)) ++wrong;
      EXPECT_EQ(0u, wrong);
    }
  }
}

}  // namespace
}  // namespace foundation
