#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

#include "foundation/free_page_trimmer.h"

// This test program links the programs' allocator, so that the trimmer's
// thread runs here as it does in them.
namespace foundation {
namespace {

using std::chrono::milliseconds;

TEST(FreePageTrimmer, StopsAtOnceWhateverItsPeriod) {
  // An hour's period: a destructor that waited it out would hang the test.
  for (int i = 0; i < 3; ++i) {
    const TFreePageTrimmer trimmer(0, std::chrono::hours(1));
  }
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
