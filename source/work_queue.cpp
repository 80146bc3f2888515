/*
 * Runs posted tasks on worker threads that are started one per Post until the requested count is
 * reached. A task's state, guarded by the queue's one mutex, decides who does its work: a worker
 * moves it from queued to running to done, while Claim moves it from queued to claimed. Work
 * itself runs with the mutex released, so posting and claiming go on meanwhile.
 */
#include "source/work_queue.h"

#include <algorithm>
#include <atomic>
#include <system_error>

namespace source {
namespace {

std::atomic<int> g_live_workers{0};

}  // namespace

int TWorkQueue::LiveWorkerCount() { return g_live_workers.load(); }

TWorkQueue::TWorkQueue(int threads) : threads_(std::max(1, threads)) {}

TWorkQueue::~TWorkQueue() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    // Running tasks are no longer in the queue, so this marks just the unstarted ones. With the
    // queue emptied, each worker's next check ends its loop.
    for (const ITask& t : queue_) t->state_ = TTask::State::kClaimed;
    queue_.clear();
  }
  work_ready_.notify_all();
  for (std::thread& t : workers_) t.join();
}

TWorkQueue::ITask TWorkQueue::Post(std::function<void()> work, bool first) {
  auto task = std::make_shared<TTask>();
  task->work_ = std::move(work);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (first) queue_.push_front(task);
    else queue_.push_back(task);
    // Workers start as tasks come, up to the count asked for.
    if (static_cast<int>(workers_.size()) < threads_) {
      try {
        // Counted before the thread exists, so the worker's own decrement cannot come first; a
        // failed start takes the count back.
        ++g_live_workers;
        workers_.emplace_back([this] {
          WorkerLoop();
          --g_live_workers;
        });
      } catch (const std::system_error&) {
        --g_live_workers;
        // No thread: the poster claims the task and does it itself.
      }
    }
  }
  work_ready_.notify_one();
  return task;
}

bool TWorkQueue::Claim(const ITask& task) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (task->state_ == TTask::State::kQueued) {
    task->state_ = TTask::State::kClaimed;
    // A queued state means the task is still in the queue, so the search finds it.
    queue_.erase(std::find(queue_.begin(), queue_.end(), task));
    return false;
  }
  if (task->state_ == TTask::State::kClaimed) return false;
  // All tasks share this condition variable, so a wakeup may be for another task and the state is
  // tested again.
  task_done_.wait(lock, [&] { return task->state_ == TTask::State::kDone; });
  return true;
}

int TWorkQueue::StartedThreadCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(workers_.size());
}

void TWorkQueue::WorkerLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_ready_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping
    ITask task = std::move(queue_.front());
    queue_.pop_front();
    task->state_ = TTask::State::kRunning;
    lock.unlock();
    try {
      task->work_();
    } catch (...) {
      task->error_ = std::current_exception();
    }
    task->work_ = nullptr;  // what it holds goes on this thread, not the poster's
    lock.lock();
    task->state_ = TTask::State::kDone;
    task_done_.notify_all();
  }
}

}  // namespace source
