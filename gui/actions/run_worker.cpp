#include "gui/actions/run_worker.h"

#include <chrono>
#include <cstddef>
#include <exception>
#include <memory>
#include <utility>

#include "analysis/code_handler.h"
#include "foundation/exceptions.h"
#include "foundation/free_page_trimmer.h"
#include "reports/framework/multi_project_handler.h"
#include "reports/framework/project_handler.h"

namespace gui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// As the command-line program: up to 2 MB of free pages stay for reuse,
// and the thread caches hold at most 4 MB together.
constexpr std::size_t kTrimKeepBytes = std::size_t{2} << 20;
constexpr std::size_t kThreadCacheBytes = std::size_t{4} << 20;
constexpr std::chrono::milliseconds kTrimPeriod{10};

}  // namespace

TRunWorker::TRunWorker(QObject* parent) : QObject(parent) {
  // Finished is delivered after the thread's last statement; joining in its
  // slot then waits only for the thread to return.
  connect(this, &TRunWorker::Finished, this, [this] { Join(); }, Qt::QueuedConnection);
}

TRunWorker::~TRunWorker() {
  if (running_) RequestStop();
  Join();
}

TRunCallbacks TRunWorker::Callbacks() {
  TRunCallbacks callbacks;
  // Signals emitted off the window's thread are queued to its receivers.
  callbacks.Status = [this](const std::string& caption, const std::string& text) {
    if (stop_pending_.exchange(false)) analysis::RequestCancel();
    emit Status(Q(caption), Q(text), Member());
  };
  callbacks.Progress = [this](int value, int delta) {
    if (stop_pending_.exchange(false)) analysis::RequestCancel();
    PostProgress(value, delta);
  };
  callbacks.ProjectStatus = [this](const std::string& text) { emit Status(Q(text), QString(), Member()); };
  return callbacks;
}

void TRunWorker::Start(reports::framework::TProjectHandler& project) {
  if (thread_.joinable()) thread_.join();
  running_ = true;
  project_ = &project;
  multi_ = dynamic_cast<const reports::framework::TMultiProjectHandler*>(&project);
  line_number_ = 0;
  lines_added_ = 0;
  progress_posted_ = false;
  stop_pending_ = false;
  // Here, on the window's thread, and not in the run: a Stop right after
  // the start must not be undone by the run's own start.
  analysis::ClearCancelRequest();
  project.ClearCancelRequest();
  project.OnReportDone = [this](int kind) { emit ReportDone(kind); };
  project.OnErrorMessage = [this](const std::string& text) { emit ErrorMessage(Q(text)); };
  // The thread owns the trimmer: whatever way the run ends, and also when
  // the thread cannot be started, it goes with the thread's function.
  foundation::LimitThreadCaches(kThreadCacheBytes);
  try {
    auto trimmer = std::make_unique<foundation::TFreePageTrimmer>(kTrimKeepBytes, kTrimPeriod);
    thread_ = std::thread([this, &project, trimmer = std::move(trimmer)]() mutable {
      QString exception_text;
      bool user_error = false;
      failure_trace_ = {};
      try {
        project.AnalyzeAndReport();
      } catch (const foundation::EOwnHandledError& e) {
        exception_text = QString::fromUtf8(e.what());
        user_error = true;
      } catch (const std::exception& e) {
        exception_text = QString::fromUtf8(e.what());
        if (exception_text.isEmpty()) exception_text = QStringLiteral("Unknown exception");
        failure_trace_ = foundation::LastExceptionStackTrace();
      } catch (...) {
        exception_text = QStringLiteral("Unknown exception");
        failure_trace_ = foundation::LastExceptionStackTrace();
      }
      trimmer.reset();
      emit Finished(exception_text, user_error);
    });
  } catch (...) {
    // No run began, so no Finished will come: the caller hears it now.
    running_ = false;
    project_ = nullptr;
    multi_ = nullptr;
    throw;
  }
}

int TRunWorker::Member() const {
  // The count is raised on the run's thread before each member's parse
  // starts, and read on that thread or on the parse's, which it started.
  return multi_ ? multi_->GetMemberCount() : 0;
}

void TRunWorker::RequestStop() {
  if (!running_ || !project_) return;
  // The parse listens to the code handler's flag, the report runners to the project's.
  stop_pending_ = true;
  analysis::RequestCancel();
  project_->RequestCancel();
}

void TRunWorker::PostProgress(int value, int delta) {
  line_number_.store(value);
  lines_added_.fetch_add(delta);
  // One signal in the queue at a time: the window takes all that gathered.
  if (!progress_posted_.exchange(true)) emit ProgressPending();
}

TRunWorker::TProgress TRunWorker::TakeProgress() {
  progress_posted_.store(false);
  return {line_number_.load(), lines_added_.exchange(0)};
}

void TRunWorker::Join() {
  if (thread_.joinable()) thread_.join();
  running_ = false;
  if (project_) {
    // The hooks point at this worker; a handler outliving it must not call them.
    project_->OnReportDone = nullptr;
    project_->OnErrorMessage = nullptr;
  }
  project_ = nullptr;
  multi_ = nullptr;
}

}  // namespace gui
