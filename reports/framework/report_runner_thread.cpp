#include "reports/framework/report_runner_thread.h"

#include "reports/framework/project_handler.h"

// tcmalloc's, when the program links it.
extern "C" void MallocExtension_MarkThreadIdle() __attribute__((weak));

namespace reports::framework {

std::mutex& ReportQueueLock() {
  static std::mutex lock;
  return lock;
}

TReportRunnerThread::~TReportRunnerThread() {
  Terminate();
  WaitFor();
}

void TReportRunnerThread::Execute() {
  for (;;) {
    const int kind = Handler.TakeQueuedReport(*this);
    if (kind == 0) break;
    Handler.RunReport(kind, this);
    // What the report freed waits in this thread's cache, where only this
    // thread's next report would take it; handed on, whole free page runs
    // go back to the page heap for every thread.
    if (MallocExtension_MarkThreadIdle) MallocExtension_MarkThreadIdle();
    {
      // A report that ended on the cancel flag is not done, even before the
      // handler has come round to terminating this thread.
      std::lock_guard<std::mutex> guard(ReportQueueLock());
      Handler.EndQueuedReport(kind);
      if (!IsTerminated() && !Handler.cancel_requested_.load()) ++Handler.DoneReportCount;
    }
  }
  if (!IsTerminated()) {
    std::lock_guard<std::mutex> guard(ReportQueueLock());
    --Handler.RunningReportCount;
    Handler.threads_done_.notify_all();
  }
}

}  // namespace reports::framework
