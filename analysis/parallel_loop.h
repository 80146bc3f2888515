// A parallel loop over the indexes 0..count-1 on a pool of std::threads.
// Iterations are handed out in index order from one shared counter; an
// iteration may stop the loop through its state, after which no further
// iteration starts (running ones finish). When iterations throw, the loop
// stops and the exception of the lowest throwing index is rethrown in the
// caller, so the error a caller sees never depends on thread timing. A
// thread that cannot be started leaves the work to the threads that did.
#pragma once

#include <atomic>
#include <functional>

namespace analysis {

class TLoopState {
 public:
  void Stop() { stopped_.store(true, std::memory_order_relaxed); }
  bool Stopped() const { return stopped_.load(std::memory_order_relaxed); }

 private:
  std::atomic<bool> stopped_{false};
};

// threads <= 0: std::thread::hardware_concurrency(). With one thread (or one
// iteration) the loop runs on the calling thread.
void ParallelFor(int count, int threads, const std::function<void(int index, TLoopState& state)>& body);

// The thread count a loop uses for the given setting.
int EffectiveThreadCount(int threads);

}  // namespace analysis
