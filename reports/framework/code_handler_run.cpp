#include "reports/framework/code_handler_run.h"

#include "analysis/analysis_globals.h"
#include "analysis/code_handler.h"
#include "model/identifier_lists.h"
#include "model/run_queries.h"
#include "source/directive_handler.h"
#include "source/source_module.h"
#include "source/source_module_list.h"

namespace reports::framework {

namespace {

// Locations through the run's source modules.
class TModuleListLocations : public TLocationSource {
 public:
  explicit TModuleListLocations(const analysis::TCodeHandler& handler) : handler_(handler) {}
  std::string ModuleNameOf(source::TCodeLocation location) const override {
    const auto& modules = handler_.Globals().SourceModules;
    return modules ? modules->Loc2SrcModuleName(location) : std::string();
  }
  int RealLineOf(source::TCodeLocation location) const override {
    const auto& modules = handler_.Globals().SourceModules;
    return modules ? modules->Loc2RealLine(location) : location.Line + 1;
  }
  bool IsLocationReported(source::TCodeLocation location) const override {
    const auto& modules = handler_.Globals().SourceModules;
    return modules && modules->LocIsReported(location);
  }
  std::string LineSourceNameOf(source::TCodeLocation location) const override {
    const auto& modules = handler_.Globals().SourceModules;
    const source::TSourceModule* module =
        modules && location.Module >= 0 && location.Module < modules->GetCount() ? modules->GetModule(location.Module)
                                                                                 : nullptr;
    return module ? module->GetLineSourceName(location.Line) : std::string();
  }
  bool IsSuppressed(source::TCodeLocation location, int kind, int section) const override {
    const auto& modules = handler_.Globals().SourceModules;
    return modules && modules->LocIsSuppressed(location, kind, section);
  }

 private:
  const analysis::TCodeHandler& handler_;
};

}  // namespace

TCodeHandlerRun::TCodeHandlerRun(std::function<void(const std::string&)> status)
    : status_(std::move(status)) {}

TCodeHandlerRun::~TCodeHandlerRun() = default;

void TCodeHandlerRun::Setup(const TAnalysisSetup& setup) {
  auto strings = foundation::TAutoStringList::Create();
  for (const std::string& s : setup.SearchStrings) strings->Add(s);
  auto status = [this](const std::string& text1, const std::string& text2) {
    if (!status_) return;
    const std::string text = text2.empty() ? text1 : text1 + " " + text2;
    if (!text.empty()) status_(text);
  };
  locations_.reset();
  handler_ = std::make_unique<analysis::TCodeHandler>(setup.AlsoSubFolders, setup.ReportsWanted, status,
                                                      nullptr, strings);
  locations_ = std::make_unique<TModuleListLocations>(*handler_);
  std::string config = setup.ConfigName;
  setup_error_.clear();
  try {
    handler_->Setup(setup.ProjectFile, config, setup.SuppressedLineMarker, setup.SuppressedLines,
                    setup.ShowLocalIds, *setup.Parser);
  } catch (const std::exception& e) {
    // A set-up that fails (a broken .dproj ...) ends the run like a parse error.
    setup_error_ = e.what();
  }
}

void TCodeHandlerRun::SetAnalysisSwitches(std::uint16_t switches) {
  switches_ = switches;
  if (handler_) handler_->SetAnalysisSwitches(switches);
}

void TCodeHandlerRun::ParseProject() {
  if (!handler_ || !setup_error_.empty()) return;
  handler_->ParseProject();
}

const std::string& TCodeHandlerRun::GetErrorText() const {
  static const std::string kNone;
  if (!setup_error_.empty()) return setup_error_;
  return handler_ ? handler_->ErrorText : kNone;
}

void TCodeHandlerRun::GatherFileLists(foundation::TAutoStringList& loaded,
                                      foundation::TAutoStringList& not_found) {
  if (!handler_) return;
  analysis::TAnalysisGlobals& g = handler_->Globals();
  if (!g.SourceModules) return;
  for (int i = 0; i < g.SourceModules->GetCount(); ++i) {
    const source::TSourceModule* module = g.SourceModules->GetModule(i);
    if (!module || module->IsSystemUnit()) continue;
    if (module->IsSourceLoaded())
      for (int f = 0; f < module->GetSourceFileCount(); ++f) loaded.Add(module->GetSourceFileName(f));
    for (const std::string& missing : module->FilesNotFound()) not_found.Add(missing);
  }
  g.IdentifierLists.PackAll();
}

void TCodeHandlerRun::AddSourceFilesTo(foundation::TAutoStringList& lines) const {
  if (!handler_ || !handler_->Globals().SourceModules) return;
  const source::TSourceModuleList& modules = *handler_->Globals().SourceModules;
  for (int i = 0; i < modules.GetCount(); ++i)
    if (const source::TSourceModule* module = modules.GetModule(i)) module->AddSourceFilesTo(lines);
}

std::string TCodeHandlerRun::ExpandIdeVariables(std::string_view text) const {
  return handler_ ? handler_->ExpandIdeVariables(std::string(text)) : std::string(text);
}

TRunFacts TCodeHandlerRun::GetRunFacts() const {
  TRunFacts facts;
  if (!handler_) return facts;
  const analysis::TCodeHandler& h = *handler_;
  const analysis::TAnalysisGlobals& g = h.Globals();
  facts.CompilerTarget = g.CompilerTarget;
  facts.ParsedLines = h.GetParsedLineCount();
  facts.ParseSeconds = h.ParseSeconds;
  facts.ParseRate = h.ParseRate;
  if (h.VariableLog) facts.VariableLog.assign(h.VariableLog->begin(), h.VariableLog->end());
  facts.Defines = h.Defines;
  facts.UnitAliases = h.UnitAliases;
  facts.GlobalSwitches = h.GetGlobalSwitches();
  facts.LibraryPath = g.LibraryPath;
  if (g.ExcludedSearchDirs) facts.ExcludedSearchDirs.assign(g.ExcludedSearchDirs->begin(), g.ExcludedSearchDirs->end());
  facts.ExcludedFiles = g.ExcludedFiles;
  if (g.Namespaces) {
    facts.Namespaces = g.Namespaces->GetNamespacesText();
    facts.DefaultNamespace = g.Namespaces->GetDefaultNamespaceText();
  }
  if (h.DirectiveHandler) {
    foundation::TAutoStringList symbols;
    h.DirectiveHandler->AddDefDirectives(symbols);
    facts.PredefinedSymbols.assign(symbols.begin(), symbols.end());
  }
  if (g.IdExcludeDirs) {
    facts.ExcludedForReports =
        model::FixExcludeDirs(std::vector<std::string>(g.IdExcludeDirs->begin(), g.IdExcludeDirs->end()));
  }
  facts.HasFormFiles = h.HasFormFiles();
  return facts;
}

const model::TIdentifierLists* TCodeHandlerRun::GetIdentifierLists() const {
  return handler_ ? &handler_->Globals().IdentifierLists : nullptr;
}

const TLocationSource* TCodeHandlerRun::GetLocations() const { return locations_.get(); }

void TCodeHandlerRun::ClearRun() {
  if (handler_) handler_->ClearRun();
}

TAnalysisRunFactory CodeHandlerRunFactory(std::function<void(const std::string&)> status) {
  return [status] { return std::make_unique<TCodeHandlerRun>(status); };
}

}  // namespace reports::framework
