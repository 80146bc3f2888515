#include "foundation/threads.h"

#include <condition_variable>
#include <deque>
#include <mutex>

#include "foundation/error_log.h"
#include "foundation/stack_trace.h"

namespace foundation {

namespace {

thread_local TVelThread* current_thread = nullptr;

// Static initialisation runs on the main thread.
const std::thread::id main_thread_id = std::this_thread::get_id();

class MessageQueue {
 public:
  void Post(std::function<void()> work) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(std::move(work));
    }
    cv_.notify_all();
  }
  // Takes the next item; false when none.
  bool Take(std::function<void()>& work) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (queue_.empty()) return false;
    work = std::move(queue_.front());
    queue_.pop_front();
    return true;
  }
  // Until stop becomes true or timeout passes; on the main thread also until
  // work is queued (other threads do not run it, so it must not wake them).
  bool Wait(std::chrono::milliseconds timeout, const std::atomic<bool>* stop) {
    const bool pumps = IsMainThread();
    std::unique_lock<std::mutex> lock(mutex_);
    cv_.wait_for(lock, timeout, [&] { return (pumps && !queue_.empty()) || (stop && stop->load()); });
    return pumps && !queue_.empty();
  }
  // Wakes the waiters so they look at their stop flags.
  void Wake() {
    { std::lock_guard<std::mutex> lock(mutex_); }
    cv_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> queue_;
};

MessageQueue& Queue() {
  static MessageQueue queue;
  return queue;
}

}  // namespace

TVelThread::~TVelThread() {
  Terminate();
  WaitFor();
}

void TVelThread::Run() {
  current_thread = this;
  try {
    Execute();
  } catch (...) {
    fatal_ = std::current_exception();
  }
  current_thread = nullptr;
  finished_.store(true, std::memory_order_release);
}

void TVelThread::Start() { thread_ = std::thread([this] { Run(); }); }

namespace {

// Nobody waits for a thread that frees itself: the log is the only place
// left for the fault that ended it.
void LogThreadFault(const std::exception_ptr& fault) {
  std::string what = "unknown exception";
  try {
    std::rethrow_exception(fault);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
    // Not a std::exception: logged with the text above.
  }
  ReportException(ExceptionLogFileName(), "Exception in thread: " + what);
}

}  // namespace

void TVelThread::StartFreeOnTerminate(std::shared_ptr<TVelThread> thread) {
  std::thread([t = std::move(thread)] {
    t->Run();
    if (t->fatal_) LogThreadFault(t->fatal_);
  }).detach();
}

void TVelThread::WaitFor() {
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

TVelThread* TVelThread::Current() { return current_thread; }

void TSimpleThread::Execute() { proc_(); }

void StartSimpleThread(std::function<void()> proc) {
  TVelThread::StartFreeOnTerminate(std::make_shared<TSimpleThread>(std::move(proc)));
}

void StartSimpleThread(void (*proc)(void*), void* data) {
  StartSimpleThread([proc, data] { proc(data); });
}

void MsgWaitForThread(std::shared_ptr<TWaitThread>& thread, std::function<void()> proc) {
  TStackTrace worker_trace;
  std::atomic<bool> done{false};
  auto worker = std::make_shared<TWaitThread>([&proc, &worker_trace, &done] {
    struct WakeOnExit {
      std::atomic<bool>& done;
      ~WakeOnExit() {
        done.store(true);
        Queue().Wake();
      }
    } wake{done};
    try {
      proc();
    } catch (...) {
      worker_trace = LastExceptionStackTrace();
      throw;
    }
  });
  thread = worker;
  worker->Start();
  while (!done.load()) {
    ProcessAllMessages();
    Queue().Wait(std::chrono::milliseconds(100), &done);
  }
  worker->WaitFor();
  ProcessAllMessages();
  const std::exception_ptr fatal = worker->FatalException();
  thread.reset();
  worker.reset();
  if (fatal) {
    SetLastExceptionStackTrace(worker_trace);
    std::rethrow_exception(fatal);
  }
}

void MsgWaitForThread(std::shared_ptr<TWaitThread>& thread, void (*proc)(void*), void* data) {
  MsgWaitForThread(thread, [proc, data] { proc(data); });
}

void QueueToMainThread(std::function<void()> work) { Queue().Post(std::move(work)); }

bool IsMainThread() { return std::this_thread::get_id() == main_thread_id; }

void ProcessAllMessages() {
  // The queue belongs to the main thread; elsewhere nothing is pending.
  if (!IsMainThread()) return;
  std::function<void()> work;
  while (Queue().Take(work)) work();
}

bool WaitForMessage(std::chrono::milliseconds timeout) { return Queue().Wait(timeout, nullptr); }

}  // namespace foundation
