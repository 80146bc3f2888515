// A small first-in first-out work queue on a few worker threads, for work
// the parsing thread hands out ahead of the time it needs the result. The
// poster decides when it needs a task: Claim() takes a task no worker has
// started back to the caller (who then does the work its own way), else
// waits until the worker that took it is done. A task never throws out of
// its worker: an exception is kept in the task for the poster.
// Threads start with the first task. The destructor drops the tasks not
// started and waits for the running ones: no worker outlives the queue.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace source {

class TWorkQueue {
 public:
  class TTask;
  using ITask = std::shared_ptr<TTask>;

  // threads: the worker threads, at least 1.
  explicit TWorkQueue(int threads);
  ~TWorkQueue();
  TWorkQueue(const TWorkQueue&) = delete;
  TWorkQueue& operator=(const TWorkQueue&) = delete;

  // first: ahead of the tasks still queued (the caller needs it sooner).
  ITask Post(std::function<void()> work, bool first = false);
  // True when a worker ran the task to its end (its exception, if any, in
  // Error()); false when no worker had started it: it is taken off the
  // queue and will never run there.
  bool Claim(const ITask& task);
  int ThreadCount() const { return threads_; }
  // Workers started so far.
  int StartedThreadCount() const;
  // Worker threads of every queue of the process that have not ended.
  static int LiveWorkerCount();

  class TTask {
   public:
    std::exception_ptr Error() const { return error_; }

   private:
    friend class TWorkQueue;
    enum class State { kQueued, kRunning, kDone, kClaimed };
    std::function<void()> work_;
    State state_ = State::kQueued;
    std::exception_ptr error_;
  };

 private:
  void WorkerLoop();

  const int threads_;
  mutable std::mutex mutex_;
  std::condition_variable work_ready_, task_done_;
  std::deque<ITask> queue_;
  std::vector<std::thread> workers_;
  bool stopping_ = false;
};

}  // namespace source
