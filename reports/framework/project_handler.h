#pragma once

// One open project and its runs: loads the project file (or takes the default
// options), and runs an analysis from set-up to the written reports, in their
// fixed order: Contents first in HTML, the enabled kinds ascending (in order or
// on report runner threads), Status always last. It also answers what the
// reports and front ends ask about the project (files, folders, counters).
//
// Threads: AnalyzeAndReport runs on one thread. During the report phase
// RunReport runs on several runner threads at once; each report writes only its
// own file and its own hit-count slots. The queue and the two counters are
// guarded by ReportQueueLock(). RequestCancel may be called from any thread.

#include <array>
#include <algorithm>
#include <atomic>
#include <exception>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "foundation/auto_lists.h"
#include "foundation/date_time.h"
#include "options/project_options.h"
#include "options/app_options.h"
#include "reports/framework/report_base.h"
#include "reports/framework/analysis_run.h"
#include "reports/framework/report_class_table.h"
#include "reports/framework/report_folder_lock.h"

namespace reports::framework {

class TReportRunnerThread;
struct TReportItem;

// Reports that hold an item with its sort key for nearly every declared
// element while they write. Side by side they would make most of a
// threaded run's peak, so runner threads run at most kElementWideAtOnce of
// them at once and meanwhile take the other reports.
bool IsElementWideReport(int kind);
inline constexpr int kElementWideAtOnce = 2;
// The heap a report of the kind holds above the model while it writes, in
// bytes per parsed line (what the report phase adds scales with the model).
int ReportWeight(int kind);
// The weight the reports running at once may hold together, per parsed
// line: lower cost the report phase time, higher ones the peak (at 1M,
// 2M and 5M lines on 15 threads). With the allocator's idle memory kept
// small (cmdline/cvxcmd.cpp), 56 gave a 1M-line run's reports a sixth
// less time than 48 at the peak 48 had before; 64 added 5 MB more.
inline constexpr int kReportBudgetPerLine = 56;
// What the runner threads have taken and not yet ended.
struct TRunningReports {
  int count = 0;         // reports
  int element_wide = 0;  // of them element-wide, that still hold their place
  int weight = 0;        // their weights together
};
// The position in queue of the kind a runner thread takes next, the first
// one that keeps the element-wide reports within their limit and the
// running weight within budget; -1 when every queued kind must wait. A
// long kind (one that runners take first) that waits for the budget keeps
// the kinds behind it waiting too. With nothing running the first kind the
// other rules allow starts whatever its weight, so a report heavier than
// the budget still runs, alone. While the
// expression analysis is held (expressions_held), only the reports that
// read it start: it is most of what the parse keeps for the reports, and
// the others' lists would otherwise pile on top of it.
int NextQueuedReport(const std::deque<int>& queue, const TRunningReports& running, int budget,
                     bool expressions_held = false);

using TStatusCallback = std::function<void(const std::string& text)>;

// The texts of a run that ran out of memory.
inline constexpr const char* kOutOfMemoryWhileParsing =
    "Out of memory while parsing: the system gives the program no more memory";
inline constexpr const char* kOutOfMemoryWhileWriting =
    "out of memory while writing the report: the system gives the program no more memory";
// What a report failure is told with: the exception's text, worded for the
// user where it is the library's ("std::bad_alloc").
std::string ReportFailureText(const std::exception& e);

class TProjectHandler {
 public:
  // project_file empty: an unsaved project with the application's default options.
  TProjectHandler(std::string ProjectFile, bool ReportsWanted, TAnalysisRunFactory factory,
                  const TReportClassTable& classes, options::TAppOptionsHandler& AppOptions,
                  TStatusCallback status = {});
  virtual ~TProjectHandler();
  TProjectHandler(const TProjectHandler&) = delete;
  TProjectHandler& operator=(const TProjectHandler&) = delete;

  virtual void UpdateModuleList();
  virtual void AnalyzeAndReport();

  // The 13-bit analysis-switch word of the enabled sections.
  static std::uint16_t ComputeAnalysisSwitches(const options::TProjectOptions& options);
  std::uint16_t GetAnalysisSwitches();
  void RunReports();
  void RunReport(int Kind, TReportRunnerThread* Worker);
  void GatherFileLists();
  std::string GetReportOutputFileName() const;
  std::string GetReportFolder() const;
  bool ShowErrorMessage();
  virtual void SaveProject();

  // The section hit counts of the run's reports: the project's options, or
  // the multi-project's for a multi-project run.
  virtual int GetReportHits(int Kind, int Section) const;
  virtual int GetOldReportHits(int Kind, int Section) const;
  virtual void SetReportHits(int Kind, int Section, int Count);
  // A section the run leaves uncounted keeps the count of the run before.
  virtual void KeepReportHits(int Kind, int Section);
  // Why a report of the current report run left a section unexamined, as its
  // "(not examined ...)" line says it without the parentheses; empty when it
  // was examined or not written. Set from report threads.
  void NoteSectionNotExamined(int Kind, int Section, std::string Why);
  std::string SectionNotExaminedReason(int Kind, int Section) const;
  bool IsMultiProject() const { return FirstReportKind > options::kLastProjectReportKind; }

  // Stops the run: the queue is emptied, running reports end early.
  void RequestCancel();
  // The same, and a report cut short is not saved: its file from an earlier
  // run stays, as Status then says (a stop from outside the program).
  void RequestStop();
  bool CancelRequested() const { return cancel_requested_.load(); }
  // Called by whoever starts a run, before it starts: a run does not clear
  // the flag when it begins, so a Stop that comes before the run's thread
  // gets going still stops it. A run clears the flag when it ends.
  void ClearCancelRequest() { cancel_requested_.store(false); }
  // Report threads of the run with no report left to take: the cores a
  // long report may use for its own pieces. Outside a run, all of them.
  int IdleReportThreads() const {
    return std::max(0, AppOptions_.Options().NumReportThreads - RunningReportCount.load());
  }

  // Accessors the reports and front ends read.
  const std::vector<std::string>& GetLoadedFiles() const { return loaded_files_; }
  const std::vector<std::string>& GetNotFoundFiles() const { return not_found_files_; }
  const foundation::TAutoStringList& GetModuleNames() const { return *ModuleNames; }
  const foundation::TAutoStringList& GetModulePaths() const { return *ModulePaths; }
  std::string GetCompilerName() const;
  std::string GetDescription() const;
  virtual std::string GetMainFile() const;
  // The file whose folder a project's relative paths start from: the project
  // file, else the main file.
  std::string RunFile() const { return !ProjectFile.empty() ? ProjectFile : GetMainFile(); }
  std::string GetParseModeText() const;
  const std::string& GetErrorText() const { return error_text_; }
  const std::string& GetProjectFile() const { return ProjectFile; }
  // Names the project file before a run (the command line's "/P" names one
  // that does not exist yet): the run reads and reports it and saves to it.
  void SetProjectFile(const std::string& project_file);
  const std::string& GetConfigName() const { return ConfigName; }
  void SetConfigName(std::string name) { ConfigName = std::move(name); }
  const std::string& GetReportTimeLine() const { return ReportTimeLine; }
  const std::string& GetRunSeconds() const { return RunSeconds; }
  const foundation::TAutoStringList& GetReportNames() const { return *ReportNames; }
  int GetRunState(int kind) const { return RunStates[kind]; }
  int GetReportCount() const { return ReportCount; }
  int GetDoneReportCount() const { return DoneReportCount; }
  // The reports of the last report run that failed and were logged, each
  // counted once however often it failed; the run went on without them.
  // Thread-safe.
  int GetFailedReportCount() const { return failed_report_count_.load(); }
  // A report of the kind failed: the first message of the kind is kept as
  // its reason, every one goes to the exception log with its stack trace
  // (not to the console: the front end tells the failure in one line).
  // Thread-safe.
  // The log's line names the report unless the failure came from inside the
  // report's own writing (whose log line is the message alone).
  void LogFailedReport(int kind, const std::string& message, bool log_report_name = true);
  // Why the kind's report failed in the last report run ("" when it did not).
  std::string FailedReportReason(int kind) const;
  bool ReportFailed(int kind) const { return kind >= 0 && kind <= options::kReportKindCount && report_failed_[kind]; }
  // The log file the first failure of the last report run went to ("" when none).
  std::string FailureLogFile() const;
  // The enabled reports of the last report run that were not written:
  // failed, cancelled, or not started after an error; the Contents page too
  // when it failed (Status is the one that lists them). Their files from an
  // earlier run, if any, are still in the folder.
  std::vector<int> NotWrittenReports() const;
  // Takes the lock of a report folder for the rest of the run and removes
  // what killed runs left in it (throws EOwnHandledError when another run
  // holds it); nothing when this run holds it already. The run lets it go
  // when it ends.
  void LockReportFolder(const std::string& folder);
  void UnlockReportFolder();
  bool HasRun() const { return HasRun_; }
  // Why the automatic save at the end of the last run failed ("" when it did
  // not): the reports stand, but the run's options and hit counts are lost.
  const std::string& GetSaveError() const { return save_error_; }
  // The last run got as far as its reports (Status written or tried).
  bool HasReportRun() const { return report_run_; }
  bool Modified() const { return Modified_; }
  // The graphical program marks a project changed when its options change.
  void SetModified(bool modified) { Modified_ = modified; }
  options::TProjectOptionsHandler& ProjectOptions() { return *ProjectOptions_; }
  const options::TProjectOptionsHandler& ProjectOptions() const { return *ProjectOptions_; }
  options::TAppOptionsHandler& AppOptions() { return AppOptions_; }
  TAnalysisRun* CodeHandler() const { return CodeHandler_.get(); }
  const TRunFacts& RunFacts() const { return run_facts_; }
  // Thread-safe: forwards to the front end's status callback.
  void SendStatus(const std::string& text) const;

  // Called after each finished report with its kind (the GUI enables its node).
  std::function<void(int kind)> OnReportDone;
  // Shows an error text (the GUI a message box, the CLI a printed line).
  std::function<void(const std::string& text)> OnErrorMessage;
  // The front end's check of a finished report run (the command line's
  // limits), called once every report is written and before "Done building".
  // A non-empty text becomes the run's error text: it is shown, and the run
  // ends there, without the help project, the module list and the save.
  std::function<std::string()> CheckReportRun;
  // The front end's check of a run once the analysis is set up and before
  // the parse (the command line's main file and report folder): an exception
  // from it ends the run there, before any parse, report or save.
  std::function<void()> CheckBeforeParse;
  // Called for every item a report section writes, from the report's thread
  // (several at once with report threads): the report harness compares them
  // with the findings a fixture expects.
  std::function<void(int kind, int section, const TReportItem& item)> OnItemWritten;
  // Tests fix the run time so that repeated runs give the same bytes.
  std::optional<std::chrono::system_clock::time_point> FixedRunTime;
  // Data several reports of a run derive alike (the sorted list both
  // cross-reference reports write): the first report to ask for a key makes
  // it, the others wait for it and share it read-only. Dropped when a run's
  // reports begin and end, or, with readers > 0, once that many asks have
  // been answered: then the data lives only as long as its readers hold it,
  // and a later ask makes it anew. When make throws, the next report asking
  // tries again.
  std::shared_ptr<const void> SharedRunData(const std::string& key,
                                            const std::function<std::shared_ptr<const void>()>& make,
                                            int readers = 0);
  // An element-wide report whose items are made and dropped (Brief
  // Cross-reference once the shared entries are there) gives its place
  // among those running at once and its weight to the next one queued.
  // Thread-safe; once a report, and nothing outside a threaded run.
  void EndElementWidePart(int kind);
  // The weight the runner threads' reports may hold at once, per parsed
  // line (ReportWeight); set before a run.
  void SetReportBudget(int per_line) { report_budget_ = per_line; }
  // Frees the run's expression analysis once every report that reads it
  // has taken what it needs; later calls of the run do nothing. Thread-safe.
  void ReleaseExpressionAnalysis();

 protected:
  // The multi-project form: no project file of its own and no code handler;
  // its reports are the kinds first_kind..last_kind.
  struct TMultiForm {
    int first_kind;
    int last_kind;
  };
  TProjectHandler(TMultiForm form, std::string ProjectFile, bool ReportsWanted,
                  const TReportClassTable& classes, options::TAppOptionsHandler& AppOptions,
                  TStatusCallback status);
  // A report of a kind the class table has no class for (nullptr: none).
  virtual std::unique_ptr<TAbsCodeReport> CreateFallbackReport(const TReportPropertyBag& bag,
                                                               int kind);
  // The hit counts of a report run begin and end (the previous counts move).
  virtual void BeginReportHits() { ProjectOptions_->BeginReportRun(); }
  virtual void EndReportHits() { ProjectOptions_->EndReportRun(); }

  friend class TReportRunnerThread;
  void FillBag(TReportPropertyBag& bag, int kind, TReportRunnerThread* worker);
  void RunReportsOnThreads(int thread_count);
  void DropSharedRunData();
  // A runner thread's next report kind, off the queue; 0 when the queue is
  // empty or the thread is told to stop. Waits while every queued kind must.
  int TakeQueuedReport(const TReportRunnerThread& worker);
  // After the report of a kind TakeQueuedReport gave. REQUIRES: ReportQueueLock() held.
  void EndQueuedReport(int kind);
  // The kind's weight and element-wide place go back. REQUIRES: ReportQueueLock() held.
  void GiveUpPlace(int kind);
  void ComputeRunStates(bool multiple_files, int format);
  // The enabled reports that read the expression analysis: the last of
  // them to end releases it (ReleaseExpressionAnalysis), if no reader has
  // released it before; at once when there is none.
  // An include file option as the reports read it: relative to the project file.
  std::string IncludeFilePath(const std::string& path) const;
  void TellIncludesOutsideProject() const;
  void StartExpressionReaders(const std::array<bool, options::kReportKindCount + 1>& on);
  void EndExpressionReader(int kind);
  struct TExpressionReaderDone {
    TProjectHandler& handler;
    int kind;
    ~TExpressionReaderDone() { handler.EndExpressionReader(kind); }
  };
  std::vector<int> ContentsOrder() const;

  int FirstReportKind = options::kFirstProjectReportKind;
  int LastReportKind = options::kLastProjectReportKind;

  bool HasRun_ = false;
  bool report_run_ = false;
  options::TAppOptionsHandler& AppOptions_;
  std::unique_ptr<TAnalysisRun> CodeHandler_;
  TAnalysisRunFactory factory_;
  const TReportClassTable& classes_;
  bool ReportsWanted;
  std::string ReportTimeLine;
  bool MultipleReportFiles = true;
  int ReportCount = 0;
  std::atomic<int> RunningReportCount{0};  // changed under ReportQueueLock()
  std::atomic<int> DoneReportCount{0};     // changed under ReportQueueLock()
  std::unique_ptr<options::TProjectOptionsHandler> ProjectOptions_;
  std::string RunSeconds;
  foundation::TTimer RunTimer;
  std::string ConfigName;
  std::string ProjectFile;
  foundation::IAutoStringList ReportNames = foundation::TAutoStringList::Create();
  foundation::IAutoStringList CombinedOutput;
  std::array<int, options::kReportKindCount + 1> RunStates{};
  std::deque<int> ReportQueue;   // guarded by ReportQueueLock()
  TRunningReports running_;       // guarded by ReportQueueLock()
  std::atomic<int> report_budget_{kReportBudgetPerLine};
  // The kinds that hold one of the element-wide places, and the weight
  // each running kind holds; guarded by ReportQueueLock().
  std::array<bool, options::kReportKindCount + 1> holds_wide_place_{};
  std::array<int, options::kReportKindCount + 1> held_weight_{};
  std::condition_variable queue_changed_;  // with ReportQueueLock()
  std::array<options::TSectionSet, options::kReportKindCount + 1> SectionSets{};
  std::vector<std::unique_ptr<TReportRunnerThread>> ReportThreads;
  bool ShowReportTime = false;
  TStatusCallback StatusCallback;
  mutable std::mutex status_mutex_;
  std::vector<std::string> loaded_files_;
  std::vector<std::string> not_found_files_;
  foundation::IAutoStringList ModuleNames = foundation::TAutoStringList::Create();
  foundation::IAutoStringList ModulePaths = foundation::TAutoStringList::Create();
  bool Modified_ = false;
  std::string error_text_;
  std::string save_error_;
  TRunFacts run_facts_;
  std::atomic<bool> cancel_requested_{false};
  std::atomic<bool> drop_cut_short_{false};
  std::atomic<int> failed_report_count_{0};
  // Per report kind of the current report run; set from report threads.
  std::array<std::atomic<bool>, options::kReportKindCount + 1> report_failed_{};
  std::array<std::atomic<bool>, options::kReportKindCount + 1> report_done_{};
  mutable std::mutex failure_mutex_;
  std::array<std::string, options::kReportKindCount + 1> failure_reasons_;  // guarded by failure_mutex_
  std::string failure_log_;                                                // guarded by failure_mutex_
  std::string failure_log_name_;  // the run's one log, named at its first failure; guarded by failure_mutex_
  std::map<std::pair<int, int>, std::string> not_examined_;                 // guarded by failure_mutex_
  std::unique_ptr<TReportFolderLock> folder_lock_;
  std::atomic<int> expression_readers_{0};
  std::atomic<bool> expressions_released_{false};
  // Until the release, runner threads start only the expression readers.
  bool expressions_held_ = false;  // guarded by ReportQueueLock()
  std::condition_variable threads_done_;  // with ReportQueueLock()
  std::chrono::system_clock::time_point run_time_;
  std::string combined_file_name_;
  std::string report_folder_;  // of the current report run
  struct TSharedSlot {
    std::once_flag made;
    std::shared_ptr<const void> data;
    int asked = 0;  // answers given; guarded by shared_lock_
  };
  std::mutex shared_lock_;  // guards shared_data_, not the slots' making
  std::map<std::string, std::shared_ptr<TSharedSlot>> shared_data_;
};

// The threads a long report may make its pieces on: itself and the run's
// idle report threads (no more than the /T= switch gives), so that pieces
// never crowd out the reports still running. 1 without a run.
inline int ReportPieceThreads(TProjectHandler* project) {
  if (!project) return 1;
  const int threads = std::max(1, project->AppOptions().Options().NumReportThreads);
  return std::clamp(1 + project->IdleReportThreads(), 1, threads);
}

}  // namespace reports::framework
