#pragma once
// TFreePageTrimmer keeps the allocator's idle free pages small while it lives.
//
// tcmalloc keeps the page runs a program frees mapped, for reuse. When a
// phase frees more than the next one asks for in the same sizes (a report
// drops its tables, the expression analysis its arena), those pages stay
// resident and add to the peak. A thread of this object looks every period
// and hands what has lain free for a few periods beyond keep_bytes back to
// the system: churn is reused as before, a large idle remainder goes. The
// pages stay reserved; taking them again costs a page fault, not a copy.
//
// With an allocator that offers no such control (the system malloc of
// sanitizer builds and the tests) the object starts no thread and does
// nothing. The object is owned by what runs the analysis (the command-line
// program's main, the graphical program's run); it is neither copied nor
// moved.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

namespace foundation {

class TFreePageTrimmer {
 public:
  TFreePageTrimmer(std::size_t keep_bytes, std::chrono::milliseconds period);
  TFreePageTrimmer(const TFreePageTrimmer&) = delete;
  TFreePageTrimmer& operator=(const TFreePageTrimmer&) = delete;
  // Stops the thread at once, without waiting out its period, and hands back
  // what lies free then beyond keep_bytes: a program that goes on idle (a
  // window after its run) would keep it resident otherwise.
  ~TFreePageTrimmer();

  // True when the linked allocator lets the trimmer see and release free pages.
  static bool Available();

  // The name of the trimmer's thread, set before the constructor returns, so
  // that a listing of the process's threads tells whether one is running.
  static constexpr char kThreadName[] = "cvx-page-trim";

 private:
  void Run();

  static constexpr std::size_t kWindow = 5;  // periods a page run must lie free before it goes

  const std::size_t keep_bytes_;
  const std::chrono::milliseconds period_;
  std::mutex lock_;
  std::condition_variable stop_changed_;
  bool stop_ = false;  // guarded by lock_
  std::thread thread_;  // not joinable when the allocator offers no control
};

// Caps what the allocator's per-thread caches of freed objects hold
// together. Each report thread keeps what its reports freed for its own
// next allocations; with fifteen threads that is tens of megabytes the
// other threads cannot use, and the peak grows by it. False when the
// linked allocator offers no such control.
bool LimitThreadCaches(std::size_t total_bytes);

}  // namespace foundation
