#include "foundation/free_page_trimmer.h"

#include <pthread.h>

#include <algorithm>
#include <array>

// tcmalloc's, when the program links it; null otherwise.
extern "C" int MallocExtension_GetNumericProperty(const char* property, std::size_t* value) __attribute__((weak));
extern "C" void MallocExtension_ReleaseToSystem(std::size_t num_bytes) __attribute__((weak));
extern "C" int MallocExtension_SetNumericProperty(const char* property, std::size_t value) __attribute__((weak));

namespace foundation {

// A thread's name holds 15 characters and the end mark.
static_assert(sizeof(TFreePageTrimmer::kThreadName) <= 16);

bool TFreePageTrimmer::Available() {
  std::size_t free_bytes = 0;
  return MallocExtension_GetNumericProperty && MallocExtension_ReleaseToSystem &&
         MallocExtension_GetNumericProperty("tcmalloc.pageheap_free_bytes", &free_bytes);
}

TFreePageTrimmer::TFreePageTrimmer(std::size_t keep_bytes, std::chrono::milliseconds period)
    : keep_bytes_(keep_bytes), period_(period) {
  if (!Available()) return;
  thread_ = std::thread([this] { Run(); });
  pthread_setname_np(thread_.native_handle(), kThreadName);
}

TFreePageTrimmer::~TFreePageTrimmer() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    stop_ = true;
  }
  stop_changed_.notify_all();
  if (!thread_.joinable()) return;
  thread_.join();
  // What is free now nobody looks after any more: a program that goes on
  // (a window after its run) would keep it resident while it idles.
  std::size_t free_bytes = 0;
  if (MallocExtension_GetNumericProperty("tcmalloc.pageheap_free_bytes", &free_bytes) && free_bytes > keep_bytes_)
    MallocExtension_ReleaseToSystem(free_bytes - keep_bytes_);
}

void TFreePageTrimmer::Run() {
  // Only what has lain free for the whole window goes: a block freed and
  // taken again within it (a report's buffers) would cost a page fault for
  // every page when it is taken back.
  std::array<std::size_t, kWindow> free_seen{};
  std::size_t next = 0;
  std::unique_lock<std::mutex> lock(lock_);
  while (!stop_changed_.wait_for(lock, period_, [this] { return stop_; })) {
    std::size_t free_bytes = 0;
    // Free page runs only: the size-class free lists and thread caches are
    // reused by the next objects of their sizes.
    if (!MallocExtension_GetNumericProperty("tcmalloc.pageheap_free_bytes", &free_bytes)) continue;
    free_seen[next] = free_bytes;
    next = (next + 1) % kWindow;
    const std::size_t idle = *std::min_element(free_seen.begin(), free_seen.end());
    if (idle <= keep_bytes_) continue;
    MallocExtension_ReleaseToSystem(idle - keep_bytes_);
    for (std::size_t& seen : free_seen) seen -= std::min(seen, idle - keep_bytes_);
  }
}

bool LimitThreadCaches(std::size_t total_bytes) {
  return MallocExtension_SetNumericProperty &&
         MallocExtension_SetNumericProperty("tcmalloc.max_total_thread_cache_bytes", total_bytes);
}

}  // namespace foundation
