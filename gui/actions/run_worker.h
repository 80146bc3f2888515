// One analysis of the open project on a thread of its own, so that the
// window's event loop keeps running: paints, Stop and the report tree are
// served during the run. What the run tells (status texts, line counts,
// finished reports, its error message, its end) reaches the window only as
// queued signals; the worker thread never touches a control.
//
// While a run goes on, and only then, a free-page trimmer hands the pages
// that one phase frees and the next does not take again back to the system:
// an idle window keeps no thread that wakes every few milliseconds.
//
// Threads: Start, RequestStop, TakeProgress and the destructor run on the
// window's thread. The callbacks of Callbacks() run on the run's threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include <QObject>
#include <QString>

#include "foundation/stack_trace.h"
#include "gui/actions/project_factory.h"

namespace reports::framework {
class TProjectHandler;
class TMultiProjectHandler;
}

namespace gui {

class TRunWorker : public QObject {
  Q_OBJECT
 public:
  explicit TRunWorker(QObject* parent = nullptr);
  // Stops a run still going and waits for it.
  ~TRunWorker() override;

  // For every project handler the window creates; they stay valid as long
  // as this worker.
  TRunCallbacks Callbacks();

  // Runs project.AnalyzeAndReport() on the worker thread, with the
  // project's report-done and error-message hooks pointing here. The run's
  // trimmer starts before this returns and stops before Finished is sent,
  // however the run ends.
  // REQUIRES: !Running(). Until Finished the caller leaves the project alone.
  // Throws std::system_error, and is not running, when no thread can start.
  void Start(reports::framework::TProjectHandler& project);
  bool Running() const { return running_; }
  // The stop flag that the code handler's callbacks and the report runners read.
  void RequestStop();

  // The progress since the last call: the latest line figure and the lines
  // parsed since. Progress is told coalesced, so that a fast parse cannot
  // flood the event loop.
  struct TProgress {
    int line_number = 0;
    std::int64_t lines_added = 0;
  };
  TProgress TakeProgress();
  // The stack trace of the exception that ended the last run, for its log
  // (the window's thread has traces of its own). Read after Finished.
  const foundation::TStackTrace& FailureTrace() const { return failure_trace_; }

 signals:
  // member: of a multi-project, the member being analysed (from 1); else 0.
  void Status(const QString& caption, const QString& text, int member);
  void ProgressPending();
  void ReportDone(int kind);
  void ErrorMessage(const QString& text);
  // The run is over; exception_text is empty unless an exception escaped
  // it. user_error: it was one of the program's own messages to the user
  // (a report folder that cannot be written, say), no fault of the program.
  void Finished(const QString& exception_text, bool user_error);

 private:
  void Join();
  void PostProgress(int value, int delta);
  // On the run's threads: the multi-project member being analysed, or 0.
  int Member() const;

  std::thread thread_;
  bool running_ = false;  // window thread only
  reports::framework::TProjectHandler* project_ = nullptr;  // during a run
  const reports::framework::TMultiProjectHandler* multi_ = nullptr;  // project_, when a multi-project
  std::atomic<int> line_number_{0};
  std::atomic<std::int64_t> lines_added_{0};
  std::atomic<bool> progress_posted_{false};
  // A Stop made before the parse began is lost when the parse clears the
  // code handler's flag; the parse's callbacks hand it on once more.
  std::atomic<bool> stop_pending_{false};
  foundation::TStackTrace failure_trace_;  // written by the run before Finished
};

}  // namespace gui
