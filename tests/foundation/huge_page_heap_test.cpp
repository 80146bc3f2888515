#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/huge_page_heap.h"

// This test program links the programs' allocator, as the trimmer's does.
extern "C" int MallocExtension_GetNumericProperty(const char* property, std::size_t* value) __attribute__((weak));

namespace foundation {
namespace {

// The flags of the mapping that holds address, from /proc/self/smaps; empty
// when none is found.
std::string VmFlagsOf(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    std::uintptr_t from = 0, to = 0;
    char dash = 0;
    std::istringstream head(line);
    if (head >> std::hex >> from >> dash >> to && dash == '-' && line.find(':') > line.find(' ')) {
      inside = from <= at && at < to;
      continue;
    }
    if (inside && line.rfind("VmFlags:", 0) == 0) return line;
  }
  return {};
}

bool KernelHasHugePages() { return std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled").good(); }

TEST(HugePageHeap, BlocksOfEverySizeStaySeparateAndWhole) {
  // Regions are carved one after another: a block that shared bytes with its
  // neighbour, or a request larger than a region cut short, would show as a
  // block that no longer holds its own pattern. The sizes straddle the
  // allocator's page, its large-object limit, the first region (8 MB) and
  // the largest (64 MB).
  if (!UseHugePagesForHeap()) GTEST_SKIP() << "the linked allocator has no switchable system source";
  const std::vector<std::size_t> sizes{16,       4000,       9000,       300 * 1024, (1u << 20) + 5, 7u << 20,
                                       9u << 20, 3u << 20,   65u << 20,  100,        (130u << 20) + 1, 12345};
  std::vector<std::unique_ptr<unsigned char[]>> blocks;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    blocks.emplace_back(new unsigned char[sizes[i]]);
    std::memset(blocks.back().get(), static_cast<int>(i + 1), sizes[i]);
  }
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    SCOPED_TRACE(sizes[i]);
    const unsigned char* b = blocks[i].get();
    EXPECT_EQ(i + 1, b[0]);
    EXPECT_EQ(i + 1, b[sizes[i] / 2]);
    EXPECT_EQ(i + 1, b[sizes[i] - 1]);
  }
  // Aligned blocks beyond the allocator's page still come out aligned.
  for (const std::size_t alignment : {std::size_t{1} << 16, std::size_t{4} << 20}) {
    SCOPED_TRACE(alignment);
    void* p = std::aligned_alloc(alignment, alignment * 3);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(0u, reinterpret_cast<std::uintptr_t>(p) % alignment);
    std::memset(p, 7, alignment * 3);
    std::free(p);
  }
}

TEST(HugePageHeap, NewLargeBlocksLieInMemoryMarkedForHugePages) {
  // The mark is what the kernel goes by; whether it finds free 2 MB pages at
  // the moment varies, the mark does not.
  if (!UseHugePagesForHeap()) GTEST_SKIP() << "the linked allocator has no switchable system source";
  if (!KernelHasHugePages()) GTEST_SKIP() << "the kernel has no transparent huge pages";
  EXPECT_TRUE(UseHugePagesForHeap()) << "a second call keeps the switch";
  // Larger than all the allocator holds, so that no memory it took before
  // the switch can serve it. Never touched: it costs addresses only.
  std::size_t heap = 0;
  ASSERT_TRUE(MallocExtension_GetNumericProperty("generic.heap_size", &heap));
  const std::size_t size = heap + (std::size_t{24} << 20);
  const std::unique_ptr<unsigned char[]> block(new unsigned char[size]);
  const std::string flags = VmFlagsOf(block.get() + size / 2);
  ASSERT_FALSE(flags.empty());
  EXPECT_NE(std::string::npos, (flags + " ").find(" hg ")) << flags;
}

}  // namespace
}  // namespace foundation
