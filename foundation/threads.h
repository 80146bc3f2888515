#pragma once
// Threads and the main-thread message queue.
//
// TVelThread is the base of worker threads (the report runners): Execute()
// runs on a new thread and polls IsTerminated() as its cancel token. A
// thread is either owned (Start, then WaitFor; the destructor asks it to stop
// and joins) or frees itself when it ends (StartFreeOnTerminate).
//
// Work for the main thread (progress, status) is queued with
// QueueToMainThread and run by ProcessAllMessages, which the waiting loops
// (MsgWaitForThread, ExecuteAndWait) call. The command-line program queues
// nothing, so the pump returns at once.

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

namespace foundation {

class TVelThread {
 public:
  TVelThread() = default;
  TVelThread(const TVelThread&) = delete;
  TVelThread& operator=(const TVelThread&) = delete;
  // Asks the thread to stop and joins it when it was started with Start().
  // REQUIRES: a derived class whose Execute() uses its own members calls
  // Terminate() and WaitFor() in its destructor (or the owner does first):
  // by the time this base destructor runs the derived part is gone.
  virtual ~TVelThread();

  // Runs Execute() on a new thread owned by this object.
  void Start();
  // Runs Execute() on a detached thread that holds the last reference to the
  // object once the caller drops its own; the object goes when Execute ends.
  // An exception that ends Execute() is written to the error log.
  static void StartFreeOnTerminate(std::shared_ptr<TVelThread> thread);

  // Asks the thread to stop; Execute() sees it through IsTerminated().
  void Terminate() { terminated_.store(true, std::memory_order_relaxed); }
  bool IsTerminated() const { return terminated_.load(std::memory_order_relaxed); }
  bool Finished() const { return finished_.load(std::memory_order_acquire); }
  // Joins an owned thread (no-op when not started or already joined).
  void WaitFor();
  // The exception that ended Execute(), if any (read after it finished).
  std::exception_ptr FatalException() const { return fatal_; }

  // The TVelThread running on the calling thread, nullptr on other threads.
  static TVelThread* Current();

 protected:
  virtual void Execute() = 0;

 private:
  void Run();

  std::atomic<bool> terminated_{false};
  std::atomic<bool> finished_{false};
  std::exception_ptr fatal_;
  std::thread thread_;
};

// Runs one procedure once on its own thread that frees itself; the caller
// keeps no reference. An exception from proc is written to the error log.
class TSimpleThread : public TVelThread {
 public:
  explicit TSimpleThread(std::function<void()> proc) : proc_(std::move(proc)) {}

 protected:
  void Execute() override;

 private:
  std::function<void()> proc_;
};

void StartSimpleThread(std::function<void()> proc);
void StartSimpleThread(void (*proc)(void*), void* data);

// Runs one procedure on its own thread while the caller waits.
class TWaitThread : public TVelThread {
 public:
  explicit TWaitThread(std::function<void()> proc) : proc_(std::move(proc)) {}

 protected:
  void Execute() override { proc_(); }

 private:
  std::function<void()> proc_;
};

// Runs proc on a new TWaitThread and waits for it, running queued
// main-thread work meanwhile. thread refers to the worker while it runs (so
// a queued callback may Terminate() it) and is reset afterwards. An
// exception thrown by proc is rethrown here, with its stack trace taken over
// for the error log.
void MsgWaitForThread(std::shared_ptr<TWaitThread>& thread, std::function<void()> proc);
void MsgWaitForThread(std::shared_ptr<TWaitThread>& thread, void (*proc)(void*), void* data);

// Queues work for the thread that pumps messages (the main thread).
void QueueToMainThread(std::function<void()> work);
// Runs queued work until the queue is empty; returns at once when nothing is
// queued. Work queued while it runs is run too. Only the main thread runs
// queued work: on any other thread this returns at once.
void ProcessAllMessages();
// True on the thread that ran the program's static initialisation.
bool IsMainThread();
// Blocks until work is queued or timeout passes; true when work is waiting.
bool WaitForMessage(std::chrono::milliseconds timeout);

}  // namespace foundation
