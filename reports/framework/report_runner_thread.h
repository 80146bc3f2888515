#pragma once

// A report runner thread: takes report kinds from the project handler's queue
// until it is empty and writes each report. The thread object is also the
// cancel token of the report it runs. The handler owns and joins its threads.

#include <mutex>

#include "foundation/threads.h"

namespace reports::framework {

class TProjectHandler;

// Guards the report queue, the handler's two report counters and its list of
// runner threads, for every handler of the process.
std::mutex& ReportQueueLock();

class TReportRunnerThread : public foundation::TVelThread {
 public:
  explicit TReportRunnerThread(TProjectHandler& handler) : Handler(handler) {}
  ~TReportRunnerThread() override;

 protected:
  void Execute() override;

 private:
  TProjectHandler& Handler;
};

}  // namespace reports::framework
