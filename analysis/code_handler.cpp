#include "analysis/code_handler.h"

#include <exception>
#include <utility>

#include "analysis/clone_manager.h"
#include "analysis/expression_manager.h"
#include "analysis/analysis_source.h"
#include "analysis/known_names.h"
#include "foundation/string_table.h"
#include "foundation/date_time.h"
#include "foundation/exceptions.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "model/element_pools.h"
#include "model/ref_registrator.h"
#include "options/delphi_environment.h"
#include "predefined/predefined_identifiers.h"

namespace analysis {
namespace {

TCodeHandler* g_current_handler = nullptr;
// Set by the front end's Stop, read by the parsing thread; exchange() in the
// callbacks makes one Stop cancel exactly once.
std::atomic<bool> g_cancel_requested{false};

// Cuts a text to 255 characters (UTF-8 code points), as a window message
// carries at most that much.
std::string CutTo255(const std::string& text) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (chars == 255) return text.substr(0, i);
      ++chars;
    }
  }
  return text;
}

[[noreturn]] void RaiseCancelled(std::string& error_text) {
  error_text = kCancelledByUser;
  throw foundation::ECancelled(kCancelledByUser);
}

}  // namespace

void TDirectiveCollectors::Create() {
  RedundantDefines = source::TStringLocArray::Create(true);
  RedundantIfdefs = source::TStringLocArray::Create(true);
  DefinedSymbols = foundation::TAutoStringList::Create();
  UndefinedSymbols = foundation::TAutoStringList::Create();
  TrueConditions = foundation::TAutoStringList::Create();
  FalseConditions = foundation::TAutoStringList::Create();
}

void TDirectiveCollectors::Clear() {
  for (auto* a : {&RedundantDefines, &RedundantIfdefs})
    if (*a) (*a)->Clear();
  for (auto* l : {&DefinedSymbols, &UndefinedSymbols, &TrueConditions, &FalseConditions})
    if (*l) (*l)->Clear();
}

void TDirectiveCollectors::Release() { *this = TDirectiveCollectors{}; }

std::string FormatParseSummary(std::int64_t lines, const std::string& timer_ratio, std::string& seconds,
                               std::string& rate) {
  const std::string degree = "\xC2\xB0";
  const std::size_t sep = timer_ratio.find(degree);
  seconds = sep == std::string::npos ? timer_ratio : timer_ratio.substr(0, sep);
  rate = sep == std::string::npos ? std::string() : timer_ratio.substr(sep + degree.size());
  std::string summary = "Parsed " + std::to_string(lines) + " lines in " + seconds + " seconds";
  if (!rate.empty()) summary += " (" + rate + " lines/sec)";
  return summary;
}

TCodeHandler* CurrentCodeHandler() { return g_current_handler; }
void RequestCancel() { g_cancel_requested.store(true); }
bool IsCancelRequested() { return g_cancel_requested.load(); }
void ClearCancelRequest() { g_cancel_requested.store(false); }

TCodeHandler::TCodeHandler(bool third_party_by_subfolders, bool reports_wanted, TStatusCallback status_proc,
                           TProgressCallback progress_proc, foundation::IAutoStringList search_strings)
    : ThirdPartyBySubfolders(third_party_by_subfolders),
      ReportsWanted(reports_wanted),
      PredefinedIdentifiers(false, 389, "PredefinedIdentifiers") {
  globals_ = std::make_unique<TAnalysisGlobals>();
  SetCurrentAnalysisGlobals(globals_.get());
  if (search_strings) globals_->SearchStrings = std::move(search_strings);
  InstallCallbacks(std::move(status_proc), std::move(progress_proc));

  IdeEnvironment = foundation::TAutoStringList::Create();
  VariableLog = foundation::TAutoStringList::Create();
  VariableLog->SetSorted(true);
  VariableLog->SetDuplicates(foundation::TDuplicates::kIgnore);
  SourceObjects = std::make_shared<model::TAllSourceObjects>();
  GlobalSwitches = foundation::TAutoStringList::Create();

  // Ids are valid for one run only: nothing may keep an id across runs.
  foundation::ResetStringTable();
  foundation::ResetStringTableCS();
  InternKnownNames();
  model::InitializeBufferFuncs();
  model::CreatePools();
  parser_factory_maker_ = DefaultParserFactoryMaker();
  g_current_handler = this;
}

TCodeHandler::~TCodeHandler() {
  PredefinedIdentifiers.Clear();
  SetCurrentAnalysisGlobals(nullptr);
  // Modules (and the parsers they may still hold) go before the factory.
  globals_.reset();
  parser_factory_.reset();
  // A dangling pointer to a freed handler would be read by the next report.
  if (g_current_handler == this) g_current_handler = nullptr;
}

void TCodeHandler::InstallCallbacks(TStatusCallback status, TProgressCallback progress) {
  if (status || progress) {
    external_status_ = status;
    globals_->StatusCallback = status ? std::move(status) : [](const std::string&, const std::string&) {};
    installed_progress_ = progress ? std::move(progress) : [](int, int) {};
  } else {
    globals_->StatusCallback = [this](const std::string& a, const std::string& b) { DoStatus(a, b); };
    installed_progress_ = [this](int a, int b) { DoProgress(a, b); };
  }
  // The parsed-line total is the sum of the counts the progress reports.
  globals_->ProgressCallback = [this](int value1, int value2) {
    installed_progress_(value1, value2);
    parsed_lines_ += value2;
  };
}

void TCodeHandler::SetWindowSinks(TStatusCallback status, TProgressCallback progress) {
  window_status_ = std::move(status);
  window_progress_ = std::move(progress);
}

void TCodeHandler::DoStatus(const std::string& text1, const std::string& text2) {
  if (g_cancel_requested.exchange(false)) RaiseCancelled(ErrorText);
  if (window_status_) window_status_(CutTo255(text1), CutTo255(text2));
}

void TCodeHandler::DoProgress(int value1, int value2) {
  if (g_cancel_requested.exchange(false)) RaiseCancelled(ErrorText);
  if (window_progress_) window_progress_(value1, value2);
}

void TCodeHandler::SetAnalysisSwitches(std::uint16_t switches) {
  AnalysisSwitches = switches;
  if (globals_->ExprManager) globals_->ExprManager->SetSwitches(switches);
}

void TCodeHandler::ParseProject() {
  // The flag is cleared when the parse ends, not when it begins: a Stop
  // given before this thread got here must still stop it.
  struct TClearCancel {
    ~TClearCancel() { g_cancel_requested.store(false); }
  } clear_cancel;
  ErrorText.clear();
  parsed_lines_ = 0;
  prepared_ = false;
  if (MainFile.empty() || !foundation::FindFileCaseInsensitive(MainFile)) {
    ErrorText = MainFile.empty() ? "No main file is named" : "Cannot find " + MainFile;
    throw foundation::EOwnHandledError(ErrorText);
  }
  try {
    RunParse();
  } catch (const std::exception& e) {
    // A second Stop while the failure is reported changes nothing.
    try {
      globals_->ProgressCallback(0, 0);
    } catch (const foundation::ECancelled&) {
    }
    ErrorText = e.what();
    throw;
  }
}

void TCodeHandler::RunParse() {
  TAnalysisGlobals& g = *globals_;
  DirectiveCollectors.Clear();
  predefined::AddPredefinedElements(g.IdentifierLists, g.CompilerTarget);
  foundation::TTimer timer;
  foundation::StartTimer(timer);

  std::string main_file = foundation::FindFileCaseInsensitive(MainFile).value_or(MainFile);
  g.SourceModules = std::make_unique<source::TSourceModuleList>(DirectiveHandler.get(), MakeLoadSettings(),
                                                                MakeSearchSettings());
  g.SourceModules->CreateMainModule(main_file);
  // The parsers refer to their factory's settings until their parse data
  // is freed, so the factory lives as long as the modules may hold them.
  parser_factory_ = parser_factory_maker_(*this);
  {
    // Also when the parse fails: what the factory keeps for the parse alone
    // (and the clone feed's thread) goes with it.
    struct TEndParse {
      IParseEndListener* listener;
      ~TEndParse() {
        if (listener) listener->ParseEnded();
      }
    } end_parse{dynamic_cast<IParseEndListener*>(parser_factory_.get())};
    g.SourceModules->LoadAndParse(*parser_factory_);
    // Here, not in the guard, where what it throws would end the program.
    if (IParseEndListener* listener = std::exchange(end_parse.listener, nullptr)) listener->ParseEnded();
  }
  for (int index : g.SourceModules->InterfaceCompletionOrder())
    g.OptimalUses->AddObject(g.SourceModules->GetModuleName(index),
                             reinterpret_cast<void*>(static_cast<intptr_t>(index)));

  ParseSummary =
      FormatParseSummary(parsed_lines_, foundation::StopTimerRatio(timer, parsed_lines_), ParseSeconds, ParseRate);
  g.ProgressCallback(0, 0);

  AddModulesWithoutSource();
  // A run that writes no report ("/noreports") reads nothing that the
  // preparation and the expression analysis make: at ten million lines
  // they took two seconds after the parse.
  if (!ReportsWanted) return;
  if (g.CloneManager) {
    // The tokens of what no comparison reads go, and the rest narrow,
    // before the preparation's indexes are made beside them: the end of
    // the parse is a large run's peak.
    g.CloneManager->RemoveShortSubs(TModuleListSource(*g.SourceModules));
    g.CloneManager->EndCollection();
  }
  PrepareForReports();
  model::ShrinkGrownReferenceLists();
  RunExpressionAnalysis();
}

void TCodeHandler::RunExpressionAnalysis() {
  TAnalysisGlobals& g = *globals_;
  if (!g.ExprManager || AnalysisSwitches == 0 || g.ExprManager->GetExpressions().empty()) return;
  expression_source_ = std::make_unique<TModuleListSource>(*g.SourceModules);
  g.ExprManager->SetSource(expression_source_.get());
  // Index errors (STWA4) are not examined: the path variants their switch
  // asks for would cost a path walk per expression and report conditions
  // that are constant on one path only.
  g.ExprManager->SetSwitches(static_cast<std::uint16_t>(AnalysisSwitches & ~sw::kIndexError));
  g.ExprManager->SetCancelFlag(&g_cancel_requested);
  // Progress texts of the worker threads never raise: a Stop ends the loop
  // through the flag and is acted on below.
  if (window_status_) {
    TStatusCallback sink = window_status_;
    g.ExprManager->SetStatusCallback(
        [sink](const std::string& a, const std::string& b) { sink(CutTo255(a), CutTo255(b)); }, true);
  } else if (external_status_) {
    g.ExprManager->SetStatusCallback(external_status_, false);
  }
  // The reports read only the findings and the collected expressions.
  g.ExprManager->ProcessAll(Structures, true);
  g.ExprManager->ReleaseProcessing();
  if (g_cancel_requested.exchange(false)) RaiseCancelled(ErrorText);
}

void TCodeHandler::AddModulesWithoutSource() {
  TAnalysisGlobals& g = *globals_;
  const source::TSourceModuleList& modules = *g.SourceModules;
  for (int i = 0; i < modules.GetCount(); ++i) {
    const source::TSourceModule* m = modules.GetModule(i);
    // System is the registry's pseudo-module and alias entries stand for a
    // module that is there already.
    if (m->IsSourceLoaded() || m->IsSystemUnit() || m->IsAliasEntry()) continue;
    model::TModule* module = model::CreateModuleFromPool(m->GetName(), source::TCodeLocation{},
                                                         model::Code(model::TModuleKind::kUnit));
    g.IdentifierLists.Modules().Add(module);
  }
}

void TCodeHandler::ClearRun() {
  TAnalysisGlobals& g = *globals_;
  Structures.FreeLists();
  DirectiveHandler.reset();
  DirectiveCollectors.Release();
  g.IdentifierLists.FreeAll();
  g.RepeatedLines.reset();
  g.IdExcludeDirs.reset();
  g.ExcludedSearchDirs.reset();
  g.ExprManager.reset();
  g.Namespaces.reset();
  g.OptimalUses.reset();
  g.SearchedStrings.reset();
  g.NotFoundStrings.reset();
}

std::vector<std::string> TCodeHandler::GetGlobalSwitches() const {
  std::vector<std::string> result;
  if (GlobalSwitches)
    for (const std::string& s : *GlobalSwitches) result.push_back(s);
  return result;
}

bool TCodeHandler::HasFormFiles() const {
  return globals_->SourceModules && globals_->SourceModules->HasFormFiles();
}

bool TCodeHandler::IsReportedElement(const model::TAbsElement* element) const {
  if (!element || !element->IsDeclaredInProject() || element->IsPredefined()) return false;
  const source::TSourceModule* m = globals_->ModuleOfIndex(element->GetModuleIndex());
  return m && m->IsIncludedInReports();
}

std::string TCodeHandler::ExpandIdeVariables(const std::string& text) const {
  std::string result;
  options::ExpandIdeVariables(text, globals_->CompilerTarget, IdeEnvironment.get(), result, nullptr);
  return result;
}

}  // namespace analysis
