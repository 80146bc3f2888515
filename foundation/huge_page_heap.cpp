#include "foundation/huge_page_heap.h"

#if defined(CVX_TCMALLOC_HEAP)

#include <gperftools/malloc_extension.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>

namespace foundation {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kSmallPage = 4096;

std::uintptr_t RoundUp(std::uintptr_t n, std::size_t to) { return (n + to - 1) / to * to; }

// Carves what the allocator asks for from regions of its own, in address
// order, so that the allocator's neighbouring spans share huge pages. The
// regions grow from 8 MB to 64 MB: a small run keeps a small frontier, a
// large one asks the system rarely.
class THugePageSource final : public SysAllocator {
 public:
  explicit THugePageSource(SysAllocator* fallback) : fallback_(fallback) {}

  void* Alloc(std::size_t size, std::size_t* actual_size, std::size_t alignment) override {
    if (alignment == 0) alignment = 1;
    if (alignment > kHugePage || kHugePage % alignment != 0)
      return fallback_ ? fallback_->Alloc(size, actual_size, alignment) : nullptr;
    const std::lock_guard<std::mutex> guard(lock_);
    size = RoundUp(size, alignment);
    std::uintptr_t at = RoundUp(next_, alignment);
    if (next_ == 0 || at + size > end_) {
      if (!NewRegion(size)) return fallback_ ? fallback_->Alloc(size, actual_size, alignment) : nullptr;
      at = next_;
    }
    next_ = at + size;
    if (actual_size) *actual_size = size;
    return reinterpret_cast<void*>(at);
  }

 private:
  bool NewRegion(std::size_t at_least) {
    const std::size_t size = std::max<std::size_t>(RoundUp(at_least, kHugePage), region_size_);
    // Mapped one huge page longer, to cut an aligned region out of it.
    void* mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return false;
    const auto base = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t start = RoundUp(base, kHugePage);
    if (start > base) munmap(mapped, start - base);
    munmap(reinterpret_cast<void*>(start + size), base + kHugePage - start);  // never empty
    // Without huge pages in the kernel this fails and the region is an
    // ordinary one.
    madvise(reinterpret_cast<void*>(start), size, MADV_HUGEPAGE);
    // The old region's untouched rest costs no memory, only addresses: it goes.
    if (const std::uintptr_t rest = RoundUp(next_, kSmallPage); end_ > rest)
      munmap(reinterpret_cast<void*>(rest), end_ - rest);
    next_ = start;
    end_ = start + size;
    if (region_size_ < kLargestRegion) region_size_ *= 2;
    return true;
  }

  static constexpr std::size_t kLargestRegion = std::size_t{64} << 20;
  SysAllocator* const fallback_;
  std::mutex lock_;
  std::uintptr_t next_ = 0, end_ = 0;  // guarded by lock_
  std::size_t region_size_ = std::size_t{8} << 20;
};

}  // namespace

bool UseHugePagesForHeap() {
  // Never destroyed: the allocator may ask it until the process ends, also
  // while static objects are destroyed.
  alignas(THugePageSource) static unsigned char storage[sizeof(THugePageSource)];
  static const bool switched = [] {
    MallocExtension* const extension = MallocExtension::instance();
    extension->SetSystemAllocator(::new (storage) THugePageSource(extension->GetSystemAllocator()));
    return true;
  }();
  return switched;
}

}  // namespace foundation

#else

namespace foundation {

bool UseHugePagesForHeap() { return false; }

}  // namespace foundation

#endif
