/*
 * Runs a body for the indexes 0 to count - 1 on several threads, the calling one included, which
 * take the next index from a shared counter. A stop or an exception keeps further indexes from
 * being started; after the threads are joined the kept exception is thrown to the caller.
 */
#include "analysis/parallel_loop.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace analysis {

int EffectiveThreadCount(int threads) {
  if (threads > 0) return threads;
  unsigned hw = std::thread::hardware_concurrency();
  return hw == 0 ? 1 : static_cast<int>(hw);
}

void ParallelFor(int count, int threads, const std::function<void(int, TLoopState&)>& body) {
  if (count <= 0) return;
  TLoopState state;
  std::atomic<int> next{0};
  std::mutex error_lock;
  int error_index = -1;
  std::exception_ptr error;
  auto worker = [&] {
    for (;;) {
      if (state.Stopped()) return;
      int i = next.fetch_add(1, std::memory_order_relaxed);
      if (i >= count) return;
      try {
        body(i, state);
      } catch (...) {
        std::lock_guard<std::mutex> guard(error_lock);
        // Several bodies can fail before the stop is seen; the exception with the lowest index
        // among them is kept, whatever order they arrive in.
        if (error_index < 0 || i < error_index) {
          error_index = i;
          error = std::current_exception();
        }
        state.Stop();
      }
    }
  };
  // With count 3 and threads 8 this is 3: two pool threads and the caller.
  const int n = std::min(EffectiveThreadCount(threads), count);
  if (n <= 1) {
    worker();
  } else {
    std::vector<std::thread> pool;
    pool.reserve(static_cast<std::size_t>(n - 1));
    for (int t = 1; t < n; ++t) {
      try {
        pool.emplace_back(worker);
      } catch (const std::system_error&) {
        // No more threads to be had (address space or thread limit): the
        // ones started and this one share the work, with the same results.
        break;
      }
    }
    worker();
    for (auto& th : pool) th.join();
  }
  if (error) std::rethrow_exception(error);
}

}  // namespace analysis
