/*
 * Checks running child programs, passing work between threads, and writing error logs.
 * ExecuteAndWait and MsgWaitForThread run callbacks from QueueToMainThread while they wait, so
 * several tests queue a callback first and then look at what it did during the wait. An exception
 * on a worker is thrown again in the caller that waits for it; for a thread nobody waits for, it
 * goes to a log file, which the tests poll for.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "foundation/threads.h"
#include "foundation/error_log.h"
#include "foundation/exceptions.h"
#include "foundation/path_utils.h"
#include "foundation/process.h"
#include "foundation/stack_trace.h"
#include "foundation_fixture.h"

namespace foundation {
namespace {

using testing::ReadAll;
using testing::ScopedEnv;
using testing::TempDir;

TEST(FoundationExecuteAndWait, ReturnsTheChildsExitCode) {
  struct Case {
    std::string script;
    int expected;
  };
  // An exit status keeps its low eight bits, so 259 arrives as 3. A child ended by a signal is
  // reported as 128 plus the signal number, here 137.
  const Case kCases[] = {
      {"exit 0", 0},
      {"exit 7", 7},
      {"exit 259", 259 & 0xFF},  // 259 no longer means "still running"; Linux keeps 8 bits
      {"kill -9 $$", 128 + 9},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.script);
    // No case expects -1, so a code that was never filled in shows up as a failure.
    int code = -1;
    EXPECT_TRUE(ExecuteAndWait("sh", "", {"-c", c.script}, code));
    EXPECT_EQ(code, c.expected);
  }
}

TEST(FoundationExecuteAndWait, ArgumentsAreNotReparsedAndFolderIsUsed) {
  TempDir dir;
  int code = -1;
  // One argument with blanks and a quote reaches the child as it is.
  ASSERT_TRUE(ExecuteAndWait("sh", dir.Path(), {"-c", "printf '%s' \"$1\" > out.txt", "sh", "a b'c"}, code));
  EXPECT_EQ(code, 0);
  // The script writes to a relative name, so finding the file in dir shows that the child ran
  // there. After "sh -c script" the next word becomes $0, which is why a second "sh" stands before
  // the argument that is read as $1.
  EXPECT_EQ(ReadAll(dir.File("out.txt")), "a b'c");
}

TEST(FoundationExecuteAndWait, MissingProgramRaisesErrorExecuting) {
  int code = -1;
  try {
    ExecuteAndWait("/nonexistent/hhc", "", {"project.hhp"}, code);
    // Without this line the test would pass when no exception is thrown at all.
    FAIL() << "no error";
  } catch (const EOwnHandledError& e) {
    EXPECT_STREQ(e.what(), "Error executing \"/nonexistent/hhc project.hhp\"");
  }
  // A bare name that cannot be found raises the same exception as a missing full path; it is not
  // reported through the return value.
  EXPECT_THROW(ExecuteAndWait("cvx-no-such-program", "", {}, code), EOwnHandledError);
}

TEST(FoundationExecuteAndWait, PumpsQueuedWorkWhileWaiting) {
  std::atomic<bool> ran{false};
  QueueToMainThread([&] { ran = true; });
  int code = -1;
  // The child lives for about 50 ms and nothing here calls ProcessAllMessages, so only the wait
  // itself can have run the callback.
  ExecuteAndWait("sh", "", {"-c", "sleep 0.05"}, code);
  EXPECT_TRUE(ran);
}

TEST(FoundationMsgWaitForThread, WorkerExceptionReachesTheCaller) {
  std::shared_ptr<TWaitThread> thread;
  try {
    MsgWaitForThread(thread, [] { throw std::runtime_error("worker failed"); });
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "worker failed");
  }
  // The pointer is reset even when the call ends with an exception, so the caller keeps no
  // finished thread.
  EXPECT_EQ(thread, nullptr);
  // The worker's stack trace is the one the error log now sees.
  if (StackTracesAvailable()) {
    EXPECT_FALSE(LastExceptionStackTrace().Empty());
  }
  // The exception keeps its own type on the way to the caller and is not reduced to a base class.
  EXPECT_THROW(MsgWaitForThread(thread, [] { throw EOwnHandledError("own"); }), EOwnHandledError);
}

TEST(FoundationMsgWaitForThread, RunsOnAnotherThreadAndPumpsCallbacks) {
  std::shared_ptr<TWaitThread> thread;
  const auto caller = std::this_thread::get_id();
  std::thread::id worker_id;
  bool callback_ran_on_caller = false;
  // The worker waits for a callback that only the caller can run, while the caller waits for the
  // worker. If MsgWaitForThread blocked without running queued work, neither would ever go on.
  MsgWaitForThread(thread, [&] {
    worker_id = std::this_thread::get_id();
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    QueueToMainThread([&] {
      callback_ran_on_caller = std::this_thread::get_id() == caller;
      // The mutex and condition variable live on the worker's stack. Notifying while the lock is
      // held keeps the worker from leaving its wait, and destroying them, before notify_all has
      // returned.
      std::lock_guard<std::mutex> lock(m);
      done = true;
      cv.notify_all();
    });
    std::unique_lock<std::mutex> lock(m);
    // Testing done also covers a callback that ran before the worker got here; a bare wait would
    // miss that notification.
    cv.wait(lock, [&] { return done; });
  });
  EXPECT_NE(worker_id, caller);
  EXPECT_TRUE(callback_ran_on_caller);
}

TEST(FoundationMsgWaitForThread, CallerCanTerminateTheWorker) {
  std::shared_ptr<TWaitThread> thread;
  // The thread does not exist yet when this is queued. The pointer is captured by reference and
  // read only when the callback runs, during the wait, by which time MsgWaitForThread must have
  // set it.
  QueueToMainThread([&] { thread->Terminate(); });
  MsgWaitForThread(thread, [] {
    while (!TVelThread::Current()->IsTerminated()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  // Getting here is the whole test: a worker that never saw the request would keep the call above
  // from returning.
  SUCCEED();
}

TEST(FoundationProcessAllMessages, OnlyTheMainThreadRunsQueuedWork) {
  bool ran = false;
  QueueToMainThread([&] { ran = true; });
  std::thread([] {
    EXPECT_FALSE(IsMainThread());
    // On another thread this call must leave the queue alone, so the same callback is still there
    // for the main thread below.
    ProcessAllMessages();
  }).join();
  EXPECT_FALSE(ran);
  EXPECT_TRUE(IsMainThread());
  ProcessAllMessages();
  EXPECT_TRUE(ran);
}

TEST(FoundationProcessAllMessages, ReturnsAtOnceWhenNothingIsQueued) {
  // Empties whatever is still queued, and shows that a call with nothing to do returns.
  ProcessAllMessages();
  // Each callback appends its digit, so the number records the order: 1, 12, 123. The nested
  // callback is queued behind the second one and still runs within the same ProcessAllMessages
  // call.
  int order = 0;
  QueueToMainThread([&] {
    order = order * 10 + 1;
    QueueToMainThread([&] { order = order * 10 + 3; });
  });
  QueueToMainThread([&] { order = order * 10 + 2; });
  ProcessAllMessages();
  EXPECT_EQ(order, 123);
}

// Runs until it is told to stop and counts its turns, so a test can tell that Execute is really
// under way.
class CountingThread : public TVelThread {
 public:
  // The thread must have ended before loops is destroyed, because Execute uses it. Leaving this to
  // the base destructor would be too late, as members of the derived class are gone by then.
  ~CountingThread() override {
    Terminate();
    WaitFor();
  }
  // Atomic because the test reads it while the worker is still counting.
  std::atomic<int> loops{0};

 protected:
  void Execute() override {
    while (!IsTerminated()) {
      ++loops;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

TEST(FoundationVelThread, TerminateIsSeenByExecute) {
  CountingThread t;
  EXPECT_FALSE(t.IsTerminated());
  t.Start();
  while (t.loops == 0) std::this_thread::yield();
  // Execute has made at least one turn by now, so the request has to be noticed by a loop already
  // running.
  t.Terminate();
  t.WaitFor();
  EXPECT_TRUE(t.Finished());
  EXPECT_TRUE(t.IsTerminated());
  EXPECT_EQ(t.FatalException(), nullptr);
  // Current() answers for the calling thread, and the test's own thread is not a TVelThread.
  EXPECT_EQ(TVelThread::Current(), nullptr);
}

TEST(FoundationStartSimpleThread, RunsOnceAndFreesItself) {
  std::mutex m;
  std::condition_variable cv;
  int runs = 0;
  StartSimpleThread([&] {
    std::lock_guard<std::mutex> lock(m);
    ++runs;
    cv.notify_all();
  });
  std::unique_lock<std::mutex> lock(m);
  // The predicate is tested before sleeping, so a thread that finished before this point is not
  // missed. The time limit turns a thread that never runs into a failure instead of a hang.
  ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return runs == 1; }));
}

class FailingThread : public TVelThread {
 protected:
  void Execute() override { throw std::runtime_error("lost in thread"); }
};

// The joined text of the error logs in folder, once it holds `wanted`
// (waiting up to ten seconds for the threads that write them).
std::string LogsHolding(const std::string& folder, const std::string& wanted) {
  std::string text;
  // A thousand turns of 10 ms make up the ten seconds. If the text never appears, the last content
  // read is returned and the caller's check fails.
  for (int i = 0; i < 1000 && text.find(wanted) == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Every turn reads the logs afresh, so a log caught half written is not counted twice.
    text.clear();
    // With an error code, a folder that does not exist yet gives an empty loop instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
      if (entry.path().filename().string().rfind("CVX", 0) == 0) text += ReadAll(entry.path().string());
  }
  return text;
}

TEST(FoundationStartFreeOnTerminate, AFaultThatEndsTheThreadIsLogged) {
  TempDir dir;
  ScopedEnv data("XDG_DATA_HOME", dir.Path());
  const std::string folder = ExtractFileDir(ExceptionLogFileName());
  // The test keeps no pointer to the thread and never waits for it, so the log is the only place
  // where the exception can show.
  TVelThread::StartFreeOnTerminate(std::make_shared<FailingThread>());
  EXPECT_NE(LogsHolding(folder, "Exception in thread: lost in thread").find("Exception in thread: lost in thread"),
            std::string::npos);
  StartSimpleThread([] { throw 42; });  // not a std::exception
  EXPECT_NE(LogsHolding(folder, "Exception in thread: unknown exception").find("unknown exception"),
            std::string::npos);
}

TEST(FoundationReportException, WritesTheLogWithItsFirstLineAndTrace) {
  TempDir dir;
  ScopedEnv data("XDG_DATA_HOME", dir.Path());
  // The name is asked for once and reused, since it carries the time and a later call could give
  // another one.
  const std::string log = ExceptionLogFileName();
  EXPECT_EQ(ExtractFileName(log).substr(0, 3), "CVX");
  // The time stamp differs on every run, so only the length of the name is compared.
  EXPECT_EQ(ExtractFileName(log).size(), std::string("CVX20240131_142501.txt").size());
  std::ostringstream console;
  try {
    throw std::logic_error("boom");
  } catch (const std::exception& e) {
    // Called inside the handler, while the exception whose trace is wanted is still being handled.
    EXPECT_TRUE(ReportException(log, std::string("Exception: ") + e.what() + " for App.cvp", console));
  }
  const std::string text = ReadAll(log);
  EXPECT_EQ(text.substr(0, text.find('\n')), "Exception: boom for App.cvp");
  if (StackTracesAvailable()) {
    EXPECT_NE(text.find("  at "), std::string::npos);  // a stack frame follows
    EXPECT_NE(text.find("testing::Test::Run()"), std::string::npos) << text;  // frames have names
  } else {
    EXPECT_NE(text.find("(no stack trace available)"), std::string::npos);
  }
  EXPECT_EQ(console.str(), text);  // the console shows the same lines
}

TEST(FoundationReportException, TwoFaultsInOneSecondKeepBothLogs) {
  TempDir dir;
  const std::string log = dir.File("CVX20240131_142501.txt");  // both faults get this name
  std::ostringstream first, second;
  EXPECT_TRUE(ReportException(log, "Exception: first", first));
  // The file already exists now, so the report must be appended to it and not replace it.
  EXPECT_TRUE(ReportException(log, "Exception: second", second));
  const std::string text = ReadAll(log);
  EXPECT_EQ(text.substr(0, text.find('\n')), "Exception: first");
  EXPECT_EQ(text, first.str() + second.str());
  // The 18 characters are the 17 of "Exception: second" and its line break.
  EXPECT_EQ(second.str().substr(0, 18), "Exception: second\n");  // the console shows only the new lines
}

TEST(FoundationReportException, UnwritableLogIsSaidOnTheConsole) {
  std::ostringstream console;
  // /dev/null is a device and not a folder, so no file can be created below it, whatever rights
  // the test runs with.
  EXPECT_FALSE(ReportException("/dev/null/sub/CVX.txt", "Exception: x", console));
  // The report itself still reaches the console first, and the note about the log comes in
  // addition to it.
  EXPECT_EQ(console.str().substr(0, 13), "Exception: x\n");
  EXPECT_NE(console.str().find("log file not written"), std::string::npos);
}

}  // namespace
}  // namespace foundation
