#include "foundation/free_page_trimmer.h"

// tcmalloc's, when the program links it; null otherwise.
extern "C" int MallocExtension_GetNumericProperty(const char* property, std::size_t* value) __attribute__((weak));
extern "C" void MallocExtension_ReleaseToSystem(std::size_t num_bytes) __attribute__((weak));

namespace foundation {

bool TFreePageTrimmer::Available() {
  std::size_t free_bytes = 0;
  return MallocExtension_GetNumericProperty && MallocExtension_ReleaseToSystem &&
         MallocExtension_GetNumericProperty("tcmalloc.pageheap_free_bytes", &free_bytes);
}

TFreePageTrimmer::TFreePageTrimmer(std::size_t keep_bytes, std::chrono::milliseconds period)
    : keep_bytes_(keep_bytes), period_(period) {
  if (Available()) thread_ = std::thread([this] { Run(); });
}

TFreePageTrimmer::~TFreePageTrimmer() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    stop_ = true;
  }
  stop_changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void TFreePageTrimmer::Run() {
  std::unique_lock<std::mutex> lock(lock_);
  while (!stop_changed_.wait_for(lock, period_, [this] { return stop_; })) {
    std::size_t free_bytes = 0;
    // Free page runs only: the size-class free lists and thread caches are
    // reused by the next objects of their sizes.
    if (!MallocExtension_GetNumericProperty("tcmalloc.pageheap_free_bytes", &free_bytes)) continue;
    if (free_bytes > keep_bytes_) MallocExtension_ReleaseToSystem(free_bytes - keep_bytes_);
  }
}

}  // namespace foundation
