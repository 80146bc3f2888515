#include "reports/framework/project_handler.h"

#include <algorithm>
#include <filesystem>
#include <new>

#include "foundation/error_log.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "foundation/exceptions.h"
#include "foundation/text_file.h"
#include "options/compiler_targets.h"
#include "reports/framework/code_report.h"
#include "reports/framework/chm_file.h"
#include "reports/framework/contents_report.h"
#include "reports/framework/report_runner_thread.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// tcmalloc's, when the program links it.
extern "C" void MallocExtension_ReleaseFreeMemory() __attribute__((weak));

namespace reports::framework {

using foundation::TAutoStringList;

namespace {

using options::TReportKind;

constexpr int kContentsKind = Code(TReportKind::kContents);
constexpr int kStatusKind = Code(TReportKind::kStatus);

// The kinds that take longest on a large project, longest first. Runner
// threads take them before the others, so that no long report starts late
// and runs on alone while the other threads wait. Each report writes only
// its own file and counts, so the order changes no output.
constexpr TReportKind kLongKindsFirst[] = {
    TReportKind::kCrossReference,   TReportKind::kDuplicateIdentifiers, TReportKind::kBriefCrossReference,
    TReportKind::kWarnings,         TReportKind::kSimilarity,           TReportKind::kIdentifiers,
    TReportKind::kClone,            TReportKind::kComplexity,           TReportKind::kModuleTotals,
    TReportKind::kInconsistentCase, TReportKind::kOOMetrics,            TReportKind::kBindings,
    TReportKind::kCodeReduction,    TReportKind::kClassIndex,           TReportKind::kException,
};

// The reports whose sections read the expression analysis
// (reports/expression_sections.cpp).
constexpr TReportKind kExpressionReaders[] = {TReportKind::kStrongWarnings, TReportKind::kWarnings,
                                              TReportKind::kCodeReduction};

bool IsLongKind(int kind) {
  return std::any_of(std::begin(kLongKindsFirst), std::end(kLongKindsFirst),
                     [kind](TReportKind k) { return Code(k) == kind; });
}

bool ReadsExpressions(int kind) {
  return std::any_of(std::begin(kExpressionReaders), std::end(kExpressionReaders),
                     [kind](TReportKind reader) { return Code(reader) == kind; });
}

// Gives the memory the allocator holds free back to the system. With
// glibc's malloc a report thread's arena keeps what its finished report
// freed, where the other threads' reports cannot reuse it: a threaded
// run's peak would be the sum of what every arena ever held. tcmalloc,
// which the shipped programs link, passes freed memory between threads
// but keeps freed page runs mapped; a large block that finds no free run
// long enough maps new pages beside them (about 10 MB of the peak at two
// million lines).
void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
  if (MallocExtension_ReleaseFreeMemory) MallocExtension_ReleaseFreeMemory();
}

constexpr TReportKind kElementWideKinds[] = {TReportKind::kDuplicateIdentifiers, TReportKind::kBriefCrossReference,
                                             TReportKind::kIdentifiers, TReportKind::kSimilarity,
                                             TReportKind::kInconsistentCase};

// The heap each kind holds above the model while it writes, in bytes per
// parsed line: measured one report at a time at a million lines (tcmalloc's
// allocated bytes, the report's highest over its start), rounded. The kinds
// not named hold under 1.5. Cross-reference makes the entries it shares with
// Brief Cross-reference when it runs first, as on runner threads.
struct TKindWeight {
  TReportKind kind;
  int weight;
};
constexpr TKindWeight kKindWeights[] = {
    {TReportKind::kComplexity, 14},       {TReportKind::kDuplicateIdentifiers, 13},
    {TReportKind::kIdentifiers, 9},       {TReportKind::kInconsistentCase, 8},
    {TReportKind::kWarnings, 8},          {TReportKind::kBriefCrossReference, 7},
    {TReportKind::kCallIndex, 7},         {TReportKind::kUses, 7},
    {TReportKind::kOOMetrics, 6},         {TReportKind::kEvents, 6},
    {TReportKind::kSimilarity, 6},        {TReportKind::kClone, 5},
    {TReportKind::kMostCalled, 5},        {TReportKind::kBindings, 5},
    {TReportKind::kModules, 5},           {TReportKind::kUsedOutsideUnit, 5},
    {TReportKind::kException, 5},         {TReportKind::kClassIndex, 4},
    {TReportKind::kClassSummary, 4},      {TReportKind::kClassHierarchy, 4},
    {TReportKind::kCodeReduction, 4},     {TReportKind::kLiteralStrings, 4},
    {TReportKind::kCallTree, 3},          {TReportKind::kModuleTotals, 3},
    {TReportKind::kConventionCompliance, 3}, {TReportKind::kControlIndex, 3},
    {TReportKind::kCrossReference, 3},    {TReportKind::kReverseCallTree, 2},
    {TReportKind::kControlSize, 2},       {TReportKind::kControlWarnings, 2},
    {TReportKind::kSubprogramIndex, 2},   {TReportKind::kMemory, 2},
};

// The enabled kinds first..last in the order runner threads take them:
// the long kinds, then the heavier before the lighter. Light kinds queued
// first would fill the budget, and the heavy ones would start last and run
// on with the other threads idle.
std::vector<int> ThreadQueueOrder(const std::array<bool, options::kReportKindCount + 1>& on, int first, int last) {
  std::vector<int> order;
  std::array<bool, options::kReportKindCount + 1> queued{};
  for (TReportKind long_kind : kLongKindsFirst) {
    const int kind = Code(long_kind);
    if (kind < first || kind > last || !on[kind]) continue;
    order.push_back(kind);
    queued[kind] = true;
  }
  const std::size_t long_count = order.size();
  for (int kind = first; kind <= last; ++kind)
    if (on[kind] && !queued[kind]) order.push_back(kind);
  std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(long_count), order.end(),
                   [](int a, int b) { return ReportWeight(a) > ReportWeight(b); });
  return order;
}

// Runs f at scope end, also when an exception leaves the scope.
template <typename F>
struct TAtExit {
  F f;
  ~TAtExit() { f(); }
};
template <typename F>
TAtExit(F) -> TAtExit<F>;

}  // namespace

TProjectHandler::TProjectHandler(std::string project_file, bool reports_wanted,
                                 TAnalysisRunFactory factory, const TReportClassTable& classes,
                                 options::TAppOptionsHandler& app_options, TStatusCallback status)
    : AppOptions_(app_options),
      factory_(std::move(factory)),
      classes_(classes),
      ReportsWanted(reports_wanted),
      ProjectOptions_(std::make_unique<options::TProjectOptionsHandler>()),
      ProjectFile(foundation::NormalizePath(project_file)),
      StatusCallback(std::move(status)) {
  if (!ProjectFile.empty()) {
    ProjectOptions_->ReadProjectFile(ProjectFile);
    ProjectOptions_->ReadModuleList(ProjectFile, *ModuleNames, *ModulePaths);
  } else {
    options::CopyProjectOptions(app_options.DefaultProjectOptions().Options(),
                                ProjectOptions_->Options());
  }
  CodeHandler_ = factory_();
}

TProjectHandler::~TProjectHandler() {
  RequestCancel();
  ReportThreads.clear();  // joins
}

TProjectHandler::TProjectHandler(TMultiForm form, std::string project_file, bool reports_wanted,
                                 const TReportClassTable& classes,
                                 options::TAppOptionsHandler& app_options, TStatusCallback status)
    : FirstReportKind(form.first_kind),
      LastReportKind(form.last_kind),
      AppOptions_(app_options),
      classes_(classes),
      ReportsWanted(reports_wanted),
      ProjectOptions_(std::make_unique<options::TProjectOptionsHandler>()),
      ProjectFile(foundation::NormalizePath(project_file)),
      StatusCallback(std::move(status)) {
  // The report options are laid in from the multi-project before each run.
  ProjectOptions_->Options().ReportOn.fill(false);
}

// The kinds of the run in contents order. Of a project: Help, Searched
// Strings and Map File follow Exception, the two cross-reference kinds come
// after them. Of a multi-project: ascending.
std::vector<int> TProjectHandler::ContentsOrder() const {
  std::vector<int> order;
  const bool project = !IsMultiProject();
  using K = TReportKind;
  const auto moved = [](int kind) {
    return kind == Code(K::kBriefCrossReference) || kind == Code(K::kCrossReference) ||
           (kind >= Code(K::kHelp) && kind <= Code(K::kMapFile));
  };
  for (int kind = FirstReportKind; kind <= LastReportKind; ++kind) {
    if (project && moved(kind)) continue;
    order.push_back(kind);
    if (project && kind == Code(K::kException))
      order.insert(order.end(), {Code(K::kHelp), Code(K::kSearchedStrings), Code(K::kMapFile),
                                 Code(K::kBriefCrossReference), Code(K::kCrossReference)});
  }
  return order;
}

std::unique_ptr<TAbsCodeReport> TProjectHandler::CreateFallbackReport(const TReportPropertyBag&,
                                                                      int) {
  return nullptr;
}

int TProjectHandler::GetReportHits(int Kind, int Section) const {
  return ProjectOptions_->GetReportHits(Kind, Section);
}

int TProjectHandler::GetOldReportHits(int Kind, int Section) const {
  return ProjectOptions_->GetOldReportHits(Kind, Section);
}

void TProjectHandler::NoteSectionNotExamined(int Kind, int Section, std::string Why) {
  std::lock_guard<std::mutex> guard(failure_mutex_);
  not_examined_[{Kind, Section}] = std::move(Why);
}

std::string TProjectHandler::SectionNotExaminedReason(int Kind, int Section) const {
  std::lock_guard<std::mutex> guard(failure_mutex_);
  const auto found = not_examined_.find({Kind, Section});
  return found == not_examined_.end() ? std::string() : found->second;
}

void TProjectHandler::SetReportHits(int Kind, int Section, int Count) {
  ProjectOptions_->SetReportHits(Kind, Section, Count);
}

void TProjectHandler::KeepReportHits(int Kind, int Section) { ProjectOptions_->KeepReportHits(Kind, Section); }

void TProjectHandler::SetProjectFile(const std::string& project_file) {
  ProjectFile = foundation::NormalizePath(project_file);
}

void TProjectHandler::SendStatus(const std::string& text) const {
  if (!StatusCallback) return;
  std::lock_guard<std::mutex> guard(status_mutex_);
  StatusCallback(text);
}

void TProjectHandler::RequestCancel() {
  // The queue is emptied before the flag is set, under the lock the runner
  // threads pop with: a report that ends on the flag finds no next one.
  std::lock_guard<std::mutex> guard(ReportQueueLock());
  ReportQueue.clear();
  cancel_requested_.store(true);
  threads_done_.notify_all();
  queue_changed_.notify_all();
}

void TProjectHandler::RequestStop() {
  drop_cut_short_.store(true);
  RequestCancel();
}

std::uint16_t TProjectHandler::ComputeAnalysisSwitches(const options::TProjectOptions& o) {
  struct TSwitchBit {
    int kind;
    int section;
  };
  // Bit i of the word: the kind is on and the section is in its set.
  constexpr int kStwa = Code(TReportKind::kStrongWarnings), kWarn = Code(TReportKind::kWarnings),
                kRedu = Code(TReportKind::kCodeReduction), kMemo = Code(TReportKind::kMemory);
  static constexpr TSwitchBit kBits[] = {
      {kStwa, 4}, {kStwa, 5}, {kStwa, 7}, {kWarn, 52}, {kWarn, 58}, {kWarn, 59}, {kWarn, 60},
      {kWarn, 61}, {kRedu, 19}, {kRedu, 20}, {kRedu, 21}, {kRedu, 22}, {kMemo, 4},
  };
  std::uint16_t word = 0;
  for (std::size_t i = 0; i < std::size(kBits); ++i) {
    const TSwitchBit& b = kBits[i];
    if (o.ReportOn[b.kind] && options::SectionInSet(o.SectionSets[b.kind], b.section))
      word = static_cast<std::uint16_t>(word | (1u << i));
  }
  return word;
}

std::uint16_t TProjectHandler::GetAnalysisSwitches() {
  const std::uint16_t word = ComputeAnalysisSwitches(ProjectOptions_->Options());
  if (CodeHandler_) CodeHandler_->SetAnalysisSwitches(word);
  return word;
}

void TProjectHandler::AnalyzeAndReport() {
  foundation::StartTimer(RunTimer);
  error_text_.clear();
  save_error_.clear();
  report_run_ = false;
  CodeHandler_ = factory_();
  TAtExit clear_run{[this] {
    UnlockReportFolder();
    if (CodeHandler_) CodeHandler_->ClearRun();
    cancel_requested_.store(false);
    drop_cut_short_.store(false);
  }};
  const options::TProjectOptions& o = ProjectOptions_->Options();
  TAnalysisSetup setup;
  setup.ProjectFile = ProjectFile;
  setup.ConfigName = ConfigName;
  setup.SuppressedLineMarker = o.SuppressedLineMarker;
  setup.SuppressedLines = o.SuppressedLines;
  setup.ShowLocalIds = o.ShowLocalIds;
  setup.AlsoSubFolders = o.AlsoSubFolders;
  setup.ReportsWanted = ReportsWanted;
  setup.KeepCloneTokens = ReportsWanted && o.ReportOn[Code(TReportKind::kClone)];
  setup.Parser = &o.Parser;
  setup.LoadThreads = AppOptions_.Options().NumReportThreads;
  for (const std::string& s : *o.SearchStrings) setup.SearchStrings.push_back(s);
  CodeHandler_->Setup(setup);
  // The configuration the .dproj was read in, for Status.
  if (std::string config = CodeHandler_->GetConfigName(); !config.empty()) ConfigName = std::move(config);
  GetAnalysisSwitches();
  if (CheckBeforeParse) CheckBeforeParse();
  std::string parse_failure;
  bool out_of_memory = false;
  try {
    CodeHandler_->ParseProject();
  } catch (const std::bad_alloc&) {
    out_of_memory = true;
    parse_failure = kOutOfMemoryWhileParsing;
  } catch (const std::exception& e) {
    parse_failure = e.what();
  }
  error_text_ = out_of_memory ? std::string() : CodeHandler_->GetErrorText();
  if (error_text_.empty()) error_text_ = parse_failure;
  run_facts_ = CodeHandler_->GetRunFacts();
  ShowErrorMessage();
  HasRun_ = true;
  if (!ReportsWanted) return;
  if (!error_text_.empty()) {
    // Contents and Status still say why the run is incomplete.
    RunReports();
  } else {
    GatherFileLists();
    RunReports();
    // Only the front end's check of the reports can fail here.
    if (ShowErrorMessage()) return;
  }
  // A stopped run's reports and hit counts are incomplete: nothing to
  // compile or to save.
  if (cancel_requested_) return;
  const options::TProjectOptions& opts = ProjectOptions_->Options();
  if (opts.ReportFormat == Code(TReportFormat::kHtml) && opts.CreateChmProjectFiles) {
    TChmRequest request;
    request.ProjectOptions = ProjectOptions_.get();
    request.AppOptions = &AppOptions_.Options();
    request.Folder = report_folder_;
    request.ProjectName = foundation::ExtractFileBaseName(RunFile());
    request.StatusCallback = [this](const std::string& text) { SendStatus(text); };
    request.SectionTitle = SectionTitlesFromClassTable(classes_);
    request.CombinedFile = MultipleReportFiles ? std::string() : combined_file_name_;
    try {
      CreateChmFile(request);
    } catch (const std::exception& e) {
      // The reports are written; a help project that cannot be written is told, not fatal.
      SendStatus(e.what());
    }
  }
  UpdateModuleList();
  ProjectOptions_->Options().RefreshReports = false;
  Modified_ = true;
  if (AppOptions_.Options().AutoSave) {
    try {
      SaveProject();
    } catch (const std::exception& e) {
      // The reports stand; the user hears of it, and the front end decides
      // whether the run failed.
      save_error_ = e.what();
      SendStatus(save_error_);
    }
  }
}

void TProjectHandler::ComputeRunStates(bool multiple_files, int format) {
  const int own = multiple_files ? kRunPositionOwnFile : 0;
  const options::TProjectOptions& o = ProjectOptions_->Options();
  RunStates.fill(kRunPositionNotRun);
  ReportNames->Clear();
  if (format == Code(TReportFormat::kHtml)) RunStates[kContentsKind] = kRunPositionFirst + own;
  RunStates[kStatusKind] = kRunPositionLast + own;
  ReportNames->Add(multiple_files ? "Status" : "Status Report");
  for (int kind : ContentsOrder()) {
    if (!o.ReportOn[kind]) continue;
    RunStates[kind] = kRunPositionMiddle + own;
    const std::string name(options::ReportNameOfKind(kind));
    ReportNames->Add(multiple_files ? name : name + " Report");
  }
  if (format != Code(TReportFormat::kHtml)) {
    for (int kind = FirstReportKind; kind <= LastReportKind; ++kind) {
      if (RunStates[kind] != kRunPositionNotRun) {
        RunStates[kind] = kRunPositionFirst + own;
        break;
      }
    }
  }
}

void TProjectHandler::RunReports() {
  report_run_ = true;
  DropSharedRunData();
  // Computed once: the reports of the run read it from several threads.
  report_folder_ = GetReportFolder();
  foundation::ForceDirectories(report_folder_);
  LockReportFolder(report_folder_);
  for (auto& failed : report_failed_) failed = false;
  for (auto& done : report_done_) done = false;
  {
    std::lock_guard<std::mutex> guard(failure_mutex_);
    for (std::string& reason : failure_reasons_) reason.clear();
    failure_log_.clear();
    failure_log_name_.clear();
    not_examined_.clear();
  }
  options::TProjectOptions& o = ProjectOptions_->Options();
  MultipleReportFiles = o.MultipleReportFiles;
  const int format = o.ReportFormat;
  ShowReportTime = o.ShowReportTime;
  for (int kind = 0; kind <= options::kReportKindCount; ++kind) {
    const options::ReportKindInfo* info = options::FindReportKind(kind);
    SectionSets[kind] = info && !info->sections_key.empty() ? o.SectionSets[kind] : 0;
  }
  ComputeRunStates(MultipleReportFiles, format);
  if (format == static_cast<int>(TReportFormat::kHtml)) TellIncludesOutsideProject();
  CombinedOutput = MultipleReportFiles ? nullptr : TAutoStringList::Create();
  combined_file_name_ = foundation::ExtractFileName(GetReportOutputFileName());
  ReportCount = 0;
  DoneReportCount = 0;
  failed_report_count_ = 0;
  BeginReportHits();
  // What the parse and the analysis freed lies in the arenas of their
  // threads, where the report threads would not take it.
  ReturnFreedMemory();
  StartExpressionReaders(o.ReportOn);
  run_time_ = FixedRunTime ? *FixedRunTime : std::chrono::system_clock::now();
  foundation::TTimer report_timer;
  foundation::StartTimer(report_timer);
  // Counted first: the Contents report's progress line gives the count.
  for (int kind = FirstReportKind; kind <= LastReportKind; ++kind)
    if (o.ReportOn[kind]) ++ReportCount;
  if (format == Code(TReportFormat::kHtml)) RunReport(kContentsKind, nullptr);
  const int threads = AppOptions_.Options().NumReportThreads;
  const bool on_threads = MultipleReportFiles && threads >= 2;
  if (error_text_.empty()) {
    if (on_threads) {
      RunReportsOnThreads(threads);
    } else {
      for (int kind = FirstReportKind; kind <= LastReportKind && !cancel_requested_; ++kind) {
        if (!o.ReportOn[kind]) continue;
        RunReport(kind, nullptr);
        if (!cancel_requested_) ++DoneReportCount;
      }
    }
  }
  ReportTimeLine = foundation::StopTimer(report_timer) + " seconds (for " +
                   std::to_string(DoneReportCount.load()) + " reports" +
                   (on_threads ? " in " + std::to_string(threads) + " threads)" : ")");
  if (RunTimer) RunSeconds = foundation::StopTimer(RunTimer);
  DropSharedRunData();
  RunReport(kStatusKind, nullptr);
  if (!MultipleReportFiles)
    SaveReportLines(*CombinedOutput, GetReportOutputFileName(), format == Code(TReportFormat::kText));
  EndReportHits();
  // A cancelled run's counts are incomplete: nothing to check them against.
  if (CheckReportRun && error_text_.empty() && !cancel_requested_) error_text_ = CheckReportRun();
  SendStatus("Done building");
}

std::shared_ptr<const void> TProjectHandler::SharedRunData(
    const std::string& key, const std::function<std::shared_ptr<const void>()>& make, int readers) {
  std::shared_ptr<TSharedSlot> slot;
  {
    std::lock_guard<std::mutex> guard(shared_lock_);
    std::shared_ptr<TSharedSlot>& found = shared_data_[key];
    if (!found) found = std::make_shared<TSharedSlot>();
    slot = found;
  }
  std::call_once(slot->made, [&] { slot->data = make(); });
  std::lock_guard<std::mutex> guard(shared_lock_);
  std::shared_ptr<const void> data = slot->data;
  // The last reader answered: the handler lets go, so the data goes with
  // the last reader instead of at the end of the run.
  if (readers > 0 && ++slot->asked >= readers) {
    slot->data.reset();
    const auto it = shared_data_.find(key);
    if (it != shared_data_.end() && it->second == slot) shared_data_.erase(it);
  }
  return data;
}

void TProjectHandler::DropSharedRunData() {
  std::lock_guard<std::mutex> guard(shared_lock_);
  shared_data_.clear();
}

bool IsElementWideReport(int kind) {
  return std::any_of(std::begin(kElementWideKinds), std::end(kElementWideKinds),
                     [kind](TReportKind wide) { return Code(wide) == kind; });
}

int ReportWeight(int kind) {
  for (const TKindWeight& w : kKindWeights)
    if (Code(w.kind) == kind) return w.weight;
  return 1;
}

int NextQueuedReport(const std::deque<int>& queue, const TRunningReports& running, int budget,
                     bool expressions_held) {
  for (std::size_t i = 0; i < queue.size(); ++i) {
    const int kind = queue[i];
    if (expressions_held && !ReadsExpressions(kind)) continue;
    if (running.element_wide >= kElementWideAtOnce && IsElementWideReport(kind)) continue;
    if (running.count > 0 && running.weight + ReportWeight(kind) > budget) {
      // The light kinds behind would fill the budget again each time it
      // frees, and the long one would start last and run on alone.
      if (IsLongKind(kind)) return -1;
      continue;
    }
    return static_cast<int>(i);
  }
  return -1;
}

int TProjectHandler::TakeQueuedReport(const TReportRunnerThread& worker) {
  std::unique_lock<std::mutex> lock(ReportQueueLock());
  for (;;) {
    if (worker.IsTerminated() || ReportQueue.empty()) return 0;
    const int at = NextQueuedReport(ReportQueue, running_, report_budget_, expressions_held_);
    if (at >= 0) {
      const int kind = ReportQueue[static_cast<std::size_t>(at)];
      const auto slot = static_cast<std::size_t>(kind);
      ReportQueue.erase(ReportQueue.begin() + at);
      ++running_.count;
      held_weight_[slot] = ReportWeight(kind);
      running_.weight += held_weight_[slot];
      if (IsElementWideReport(kind)) {
        ++running_.element_wide;
        holds_wide_place_[slot] = true;
      }
      return kind;
    }
    // Woken when a report ends or gives up its place; the timeout also
    // sees a cancel or a stop that came without a wake.
    queue_changed_.wait_for(lock, std::chrono::milliseconds(50));
  }
}

void TProjectHandler::EndQueuedReport(int kind) {
  if (kind < 0 || kind > options::kReportKindCount) return;
  --running_.count;
  GiveUpPlace(kind);
}

void TProjectHandler::GiveUpPlace(int kind) {
  const auto slot = static_cast<std::size_t>(kind);
  running_.weight -= held_weight_[slot];
  held_weight_[slot] = 0;
  if (holds_wide_place_[slot]) {
    holds_wide_place_[slot] = false;
    --running_.element_wide;
  }
  queue_changed_.notify_all();
}

void TProjectHandler::EndElementWidePart(int kind) {
  {
    std::lock_guard<std::mutex> guard(ReportQueueLock());
    if (kind < 0 || kind > options::kReportKindCount || !holds_wide_place_[static_cast<std::size_t>(kind)]) return;
    GiveUpPlace(kind);
  }
  // With glibc's malloc the items the part made and dropped lie free in
  // the arena of the thread that made them; the next element-wide report,
  // on another thread, would not take them and the peak would grow by
  // their size.
  ReturnFreedMemory();
}

void TProjectHandler::RunReportsOnThreads(int thread_count) {
  const options::TProjectOptions& o = ProjectOptions_->Options();
  {
    std::lock_guard<std::mutex> guard(ReportQueueLock());
    ReportQueue.clear();
    for (int kind : ThreadQueueOrder(o.ReportOn, FirstReportKind, LastReportKind)) ReportQueue.push_back(kind);
    running_ = {};
    holds_wide_place_.fill(false);
    held_weight_.fill(0);
    RunningReportCount = thread_count;
  }
  ReportThreads.clear();
  for (int i = 0; i < thread_count; ++i)
    ReportThreads.push_back(std::make_unique<TReportRunnerThread>(*this));
  for (auto& thread : ReportThreads) thread->Start();
  {
    std::unique_lock<std::mutex> lock(ReportQueueLock());
    while (RunningReportCount > 0 && !cancel_requested_)
      threads_done_.wait_for(lock, std::chrono::milliseconds(50));
    ReportQueue.clear();
    for (auto it = ReportThreads.rbegin(); it != ReportThreads.rend(); ++it) (*it)->Terminate();
  }
  for (auto& thread : ReportThreads) thread->WaitFor();
  ReportThreads.clear();
}

void TProjectHandler::FillBag(TReportPropertyBag& bag, int kind, TReportRunnerThread* worker) {
  const options::TProjectOptions& o = ProjectOptions_->Options();
  const options::TAppOptions& app = AppOptions_.Options();
  bag.ProductName = "Corvexa";
  bag.Title = std::string(options::ReportNameOfKind(kind)) + " Report";
  bag.SharedOutput = CombinedOutput;
  bag.RunPosition = RunStates[kind];
  bag.OutputFolder = report_folder_;
  bag.ShowReportTime = ShowReportTime;
  bag.SubprogramWord = app.SubprogramDisplay;
  bag.ShowImplLineNumber = app.ShowImplLineNumber;
  bag.CancelToken = worker;
  // Status is written also after a cancel: it says how far the run got.
  bag.RunCancel = kind == kStatusKind ? nullptr : &cancel_requested_;
  bag.MainFile = GetMainFile();
  bag.Format = static_cast<TReportFormat>(o.ReportFormat);
  bag.UsesHtmlFrames = ProjectOptions_->UsesHtmlFrames();
  bag.UseFrameBorder = o.UseFrameBorder;
  bag.KeepBackup = o.KeepBackup;
  bag.ReportTimeStamp = o.ReportTimeStamp;
  bag.StyleSheetPath = o.StyleSheetPath;
  bag.HeaderIncludePath = IncludeFilePath(o.HeaderIncludePath);
  bag.FooterIncludePath = IncludeFilePath(o.FooterIncludePath);
  bag.IndexFrameStyleSheetPath = o.IndexFrameStyleSheetPath;
  bag.IndexFrameHeaderIncludePath = IncludeFilePath(o.IndexFrameHeaderIncludePath);
  bag.IndexFrameFooterIncludePath = IncludeFilePath(o.IndexFrameFooterIncludePath);
  bag.Handler = this;
  bag.RunTime = run_time_;
}

std::string TProjectHandler::IncludeFilePath(const std::string& path) const {
  if (foundation::Trim(path).empty()) return {};
  // Relative to the project file, as every path a project file names.
  const std::string normal = foundation::NormalizePath(path);
  if (foundation::IsAbsolutePath(normal)) return normal;
  return foundation::CombinePathCanonical(foundation::ExtractFileDir(RunFile()), normal);
}

void TProjectHandler::TellIncludesOutsideProject() const {
  // An include is copied into every page: one a project file from a
  // repository names outside it (a key, a build secret) would be published
  // with the reports. Told, once for each file.
  namespace fs = std::filesystem;
  const options::TProjectOptions& o = ProjectOptions_->Options();
  std::error_code ec;
  const std::string folder = fs::weakly_canonical(foundation::ExtractFileDir(RunFile()), ec).string();
  if (ec || folder.empty()) return;
  std::vector<std::string> told;
  for (const std::string* option : {&o.HeaderIncludePath, &o.FooterIncludePath, &o.IndexFrameHeaderIncludePath,
                                    &o.IndexFrameFooterIncludePath}) {
    const std::string path = IncludeFilePath(*option);
    if (path.empty() || std::find(told.begin(), told.end(), path) != told.end()) continue;
    const std::string real = fs::weakly_canonical(path, ec).string();
    if (ec) continue;
    if (real.size() > folder.size() && real.compare(0, folder.size(), folder) == 0 &&
        (folder.back() == '/' || real[folder.size()] == '/'))
      continue;
    told.push_back(path);
    SendStatus("The include file " + path + " lies outside the project's folder " + folder +
               ": its text goes into every page");
  }
}

void TProjectHandler::StartExpressionReaders(const std::array<bool, options::kReportKindCount + 1>& on) {
  int count = 0;
  for (TReportKind reader : kExpressionReaders) {
    const int kind = Code(reader);
    if (kind >= FirstReportKind && kind <= LastReportKind && on[kind]) ++count;
  }
  expression_readers_ = count;
  expressions_released_ = false;
  {
    std::lock_guard<std::mutex> guard(ReportQueueLock());
    expressions_held_ = count > 0;
  }
  if (count == 0) ReleaseExpressionAnalysis();
}

void TProjectHandler::EndExpressionReader(int kind) {
  if (kind < FirstReportKind || kind > LastReportKind || !ReadsExpressions(kind)) return;
  if (expression_readers_.fetch_sub(1) == 1) ReleaseExpressionAnalysis();
}

void TProjectHandler::ReleaseExpressionAnalysis() {
  if (expressions_released_.exchange(true)) return;
  if (CodeHandler_) {
    CodeHandler_->ReleaseExpressionAnalysis();
    ReturnFreedMemory();
  }
  {
    std::lock_guard<std::mutex> guard(ReportQueueLock());
    expressions_held_ = false;
  }
  queue_changed_.notify_all();
}

std::vector<int> TProjectHandler::NotWrittenReports() const {
  std::vector<int> kinds;
  if (report_failed_[kContentsKind]) kinds.push_back(kContentsKind);
  const options::TProjectOptions& o = ProjectOptions_->Options();
  for (int kind = FirstReportKind; kind <= LastReportKind; ++kind)
    if (o.ReportOn[kind] && (report_failed_[kind] || !report_done_[kind])) kinds.push_back(kind);
  return kinds;
}

void TProjectHandler::LockReportFolder(const std::string& folder) {
  if (folder_lock_ && folder_lock_->Folder() == folder) return;
  folder_lock_.reset();
  folder_lock_ = std::make_unique<TReportFolderLock>(folder);
  // The names the run writes: the combined file and the help project carry
  // the project file's name, the frame pages the main file's.
  const std::string run_base = foundation::ExtractFileBaseName(RunFile());
  const std::string main_base = foundation::ExtractFileBaseName(foundation::NormalizePath(GetMainFile()));
  RemoveLeftoverTempFiles(folder, [&run_base, &main_base](std::string_view name) {
    return IsReportFolderFileName(name, run_base, main_base);
  });
}

void TProjectHandler::UnlockReportFolder() { folder_lock_.reset(); }

void TProjectHandler::LogFailedReport(int kind, const std::string& message, bool log_report_name) {
  // Every failure of a run goes to the one log the console names: a name of
  // its own would be stamped a second later when the failures straddle one.
  std::string log_file;
  {
    std::lock_guard<std::mutex> guard(failure_mutex_);
    if (failure_log_name_.empty()) failure_log_name_ = foundation::ExceptionLogFileName();
    log_file = failure_log_name_;
  }
  const bool logged = foundation::LogException(
      log_file, ReportExceptionMessage(this, log_report_name
                                                 ? std::string(options::ReportNameOfKind(kind)) + " Report: " + message
                                                 : message));
  std::lock_guard<std::mutex> guard(failure_mutex_);
  if (logged && failure_log_.empty()) failure_log_ = log_file;
  if (kind < 0 || kind > options::kReportKindCount || report_failed_[kind]) return;
  failure_reasons_[kind] = message;
  report_failed_[kind] = true;
  ++failed_report_count_;
}

std::string ReportFailureText(const std::exception& e) {
  // "std::bad_alloc" says nothing to a user.
  if (dynamic_cast<const std::bad_alloc*>(&e)) return kOutOfMemoryWhileWriting;
  return e.what();
}

std::string TProjectHandler::FailedReportReason(int kind) const {
  if (kind < 0 || kind > options::kReportKindCount) return {};
  std::lock_guard<std::mutex> guard(failure_mutex_);
  return failure_reasons_[kind];
}

std::string TProjectHandler::FailureLogFile() const {
  std::lock_guard<std::mutex> guard(failure_mutex_);
  return failure_log_;
}

void TProjectHandler::RunReport(int Kind, TReportRunnerThread* Worker) {
  // Declared first, so that it acts once the report is gone.
  const TExpressionReaderDone reader_done{*this, Kind};
  TReportPropertyBag bag;
  FillBag(bag, Kind, Worker);
  std::unique_ptr<TAbsCodeReport> report;
  try {
    report = CreateReport(classes_, bag, Kind);
    if (!report) report = CreateFallbackReport(bag, Kind);
  } catch (const std::exception& e) {
    LogFailedReport(Kind, ReportFailureText(e));
    return;
  }
  if (!report) {
    LogFailedReport(Kind, "no report class for this kind");
    return;
  }
  report->SectionSet = SectionSets[Kind];
  if (Kind != kContentsKind && ShowReportTime) report->StartReportTimer();
  if (auto* contents = dynamic_cast<TContentsReport*>(report.get())) {
    contents->FirstPage = "Status";
    contents->SeparateFiles = MultipleReportFiles;
    contents->ReportNames.assign(ReportNames->begin(), ReportNames->end());
    contents->CombinedFileName = combined_file_name_;
  }
  // Report exceptions are handled inside Execute; what still leaves it (the
  // Contents page, a failed save) is logged here so that the run goes on.
  try {
    report->Execute();
  } catch (const std::exception& e) {
    LogFailedReport(Kind, ReportFailureText(e));
  }
  if (AppOptions_.Options().EnableReportWhenDone && OnReportDone) OnReportDone(Kind);
  // Told once, so that a report saved whole is never listed as not written.
  const bool cut_short = Kind != kStatusKind && (cancel_requested_ || report->IsCancelled());
  if (drop_cut_short_ && cut_short) report->DiscardOutput();
  try {
    report->Finish();
  } catch (const std::exception& e) {
    LogFailedReport(Kind, ReportFailureText(e));
  }
  // Saved (report_failed_ says whether well); a cancelled one is not whole.
  if (!cut_short) report_done_[Kind] = true;
  report.reset();
  // No ReturnFreedMemory here: trimming while the other report threads
  // allocate stalls them all on the allocator's locks and on page faults
  // (a third longer report phase on 15 threads) for a smaller peak.
}

void TProjectHandler::GatherFileLists() {
  SendStatus("Preparing for reports..");
  TAutoStringList loaded, not_found;
  loaded_files_.clear();
  not_found_files_.clear();
  if (CodeHandler_) CodeHandler_->GatherFileLists(loaded, not_found);
  auto sorted_unique = [](const TAutoStringList& list, std::vector<std::string>& out) {
    out.assign(list.begin(), list.end());
    std::stable_sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
      return foundation::CompareText(a, b) < 0;
    });
    out.erase(std::unique(out.begin(), out.end(),
                          [](const std::string& a, const std::string& b) {
                            return foundation::CompareText(a, b) == 0;
                          }),
              out.end());
  };
  sorted_unique(loaded, loaded_files_);
  sorted_unique(not_found, not_found_files_);
}

void TProjectHandler::UpdateModuleList() {
  ModuleNames->Clear();
  ModulePaths->Clear();
  if (!CodeHandler_) return;
  TAutoStringList lines;
  lines.SetSorted(true);
  lines.SetDuplicates(foundation::TDuplicates::kIgnore);
  CodeHandler_->AddSourceFilesTo(lines);
  for (const std::string& line : lines) {
    const std::size_t sep = line.find(';');
    const std::string name = line.substr(0, sep);
    if (name.empty()) continue;
    ModuleNames->Add(name);
    ModulePaths->Add(sep == std::string::npos ? std::string() : line.substr(sep + 1));
  }
}

std::string TProjectHandler::GetReportOutputFileName() const {
  const options::TProjectOptions& o = ProjectOptions_->Options();
  const std::string ext(FormatExtension(static_cast<TReportFormat>(o.ReportFormat)));
  std::string dir = o.ReportDir;
  if (CodeHandler_) dir = CodeHandler_->ExpandIdeVariables(dir);
  dir = foundation::NormalizePath(dir);
  const std::string base_file = RunFile();
  if (!foundation::IsAbsolutePath(dir))
    dir = foundation::CombinePathCanonical(foundation::ExtractFileDir(base_file), dir);
  std::string base = foundation::ExtractFileBaseName(base_file);
  // An unsaved multi-project still needs a name for its single report file.
  if (base.empty() && IsMultiProject()) base = "Multi";
  std::string result = foundation::IncludeTrailingPathDelimiter(dir);
  if (o.UseSubFolders) result += base + "/";
  return result + base + "." + ext;
}

std::string TProjectHandler::GetReportFolder() const {
  return foundation::ExcludeTrailingPathDelimiter(
      foundation::ExtractFilePath(GetReportOutputFileName()));
}

bool TProjectHandler::ShowErrorMessage() {
  if (error_text_.empty()) return false;
  if (OnErrorMessage)
    OnErrorMessage(error_text_);
  else
    SendStatus(error_text_);
  return true;
}

void TProjectHandler::SaveProject() {
  if (ProjectFile.empty()) return;
  // A line break would end the key's line: the file would name another main
  // file, and every later run of it would stop.
  if (const std::string& path = ProjectOptions_->Options().Parser.Path; path.find_first_of("\r\n") != std::string::npos)
    throw foundation::EOwnHandledError("Cannot save the project file " + foundation::ShownAsLine(ProjectFile) +
                                       ": the main file's path " + foundation::ShownAsLine(path) +
                                       " holds a line break, which a project file cannot keep");
  ProjectOptions_->WriteProjectFile(ProjectFile);
  ProjectOptions_->WriteModuleList(ProjectFile, *ModuleNames, *ModulePaths);
  Modified_ = false;
}

std::string TProjectHandler::GetCompilerName() const {
  return options::GetCompilerTargetName(ProjectOptions_->Options().Parser.Compiler);
}

std::string TProjectHandler::GetDescription() const { return ProjectOptions_->Options().Description; }

std::string TProjectHandler::GetMainFile() const {
  return foundation::NormalizePath(ProjectOptions_->Options().Parser.Path);
}

std::string TProjectHandler::GetParseModeText() const {
  using options::TFilesParsed;
  switch (static_cast<TFilesParsed>(ProjectOptions_->Options().Parser.FilesParsed)) {
    case TFilesParsed::kAll: return "All";
    case TFilesParsed::kMainAndDirect: return "MainAndRef";
    case TFilesParsed::kMainOnly: return "Main";
    default: return {};
  }
}

}  // namespace reports::framework
