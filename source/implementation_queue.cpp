/*
 * Keeps a count of open interfaces for each waiting module and, per interface, a list of its
 * waiters; when InterfaceComplete brings a count to zero, the module moves to the first-in,
 * first-out queue that PopReady drains.
 */
#include "source/implementation_queue.h"

#include <cassert>

namespace source {

void TImplementationQueue::Add(int module, const std::vector<int>& open_interfaces) {
  assert(!open_count_.count(module));
  int count = 0;
  for (int open : open_interfaces) {
    // The count must equal the number of lists joined: Add(5, {2, 3, 2}) gives 2, not 3.
    std::vector<int>& waiters = waiting_on_[open];
    // The module's own entries are the last ones of each list while it is added.
    if (!waiters.empty() && waiters.back() == module) continue;
    waiters.push_back(module);
    ++count;
  }
  if (count == 0) ready_.push_back(module);
  else open_count_.emplace(module, count);
}

void TImplementationQueue::InterfaceComplete(int module) {
  auto waiters = waiting_on_.find(module);
  if (waiters == waiting_on_.end()) return;
  for (int waiting : waiters->second) {
    auto count = open_count_.find(waiting);
    assert(count != open_count_.end());
    if (--count->second == 0) {
      open_count_.erase(count);
      ready_.push_back(waiting);
    }
  }
  waiting_on_.erase(waiters);
}

std::optional<int> TImplementationQueue::PopReady() {
  if (ready_.empty()) return std::nullopt;
  const int module = ready_.front();
  ready_.pop_front();
  return module;
}

}  // namespace source
