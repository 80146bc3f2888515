#include "reports/framework/code_handler_run.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "analysis/analysis_globals.h"
#include "analysis/clone_manager.h"
#include "analysis/code_handler.h"
#include "analysis/expression_manager.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "model/identifier_lists.h"
#include "model/run_queries.h"
#include "model/source_objects.h"
#include "source/directive_handler.h"
#include "source/source_module.h"
#include "source/source_module_list.h"

namespace reports::framework {

namespace {

const std::string kNoName, kSystemName = "System";

// Locations through the run's source modules.
class TModuleListLocations : public TLocationSource {
 public:
  // The globals live as long as the handler, the locations not longer.
  explicit TModuleListLocations(const analysis::TCodeHandler& handler)
      : modules_(handler.Globals().SourceModules) {}
  const std::string& ModuleNameOf(source::TCodeLocation location) const override {
    if (const TFileNames* names = PreparedNamesOf(location)) return names->module;
    return UnpreparedModuleNameOf(location);
  }
  std::string LineFileNameOf(source::TCodeLocation location) const override {
    if (location.Module != source::kSystemModule)
      if (const TFileNames* names = PreparedNamesOf(location)) return names->line_file;
    return TLocationSource::LineFileNameOf(location);
  }
  // Before a parse: the names are made again once the modules are there.
  void ClearModuleNames() {
    facts_.clear();
    names_.clear();
    names_of_ = nullptr;
  }
  // Reports ask for a location's module name for nearly every item, and it
  // depends only on the file the line comes from: the names of each module's
  // files are made once, before the reports run on several threads, with
  // what the location queries need of each module beside them.
  void PrepareModuleNames() {
    ClearModuleNames();
    const auto& modules = modules_;
    if (!modules) return;
    names_of_ = modules.get();
    facts_.resize(static_cast<std::size_t>(modules->GetCount()));
    names_.resize(static_cast<std::size_t>(modules->GetCount()));
    for (int i = 0; i < modules->GetCount(); ++i) {
      const source::TSourceModule* m = modules->ModuleOf(source::MakeLocation(i, 0));
      if (!m || i == source::kSystemModule) continue;
      TModuleFacts& facts = facts_[static_cast<std::size_t>(i)];
      facts.module = m;
      facts.line_count = m->GetLineCount();
      facts.reported = m->IsSourceLoaded() && m->Reported;
      facts.decl_reported = m->Reported;
      facts.has_suppressions = m->HasSuppressions();
      TModuleNames& names = names_[static_cast<std::size_t>(i)];
      names.by_file.resize(static_cast<std::size_t>(m->GetSourceFileCount()) + 1);
      names.known.assign(names.by_file.size(), false);
      auto name_slot = [&](std::size_t slot, source::TCodeLocation location) {
        names.by_file[slot] = {modules->Loc2SrcModuleName(location), TLocationSource::LineFileNameOf(location)};
        names.known[slot] = true;
      };
      // Slot 0: a line of no file (the line before the first, or past the last).
      name_slot(0, source::MakeLocation(i, -1));
      for (int line = 0; line < m->GetLineCount(); ++line) {
        const std::size_t slot = static_cast<std::size_t>(m->GetLineFileIndex(line) + 1);
        if (slot >= names.known.size() || names.known[slot]) continue;
        name_slot(slot, source::MakeLocation(i, line));
      }
      const source::TSourceModule::TLineStretch tail = m->GetLastStretch();
      const std::size_t tail_slot = static_cast<std::size_t>(tail.file + 1);
      if (facts.line_count > 0 && tail_slot < names.known.size() && names.known[tail_slot]) {
        facts.tail_first = tail.expanded_first;
        facts.tail_real_first = tail.real_first;
        facts.tail_names = &names.by_file[tail_slot];
      } else {
        facts.tail_first = facts.line_count;  // no stretch: every line asks the module
      }
    }
  }
  int RealLineOf(source::TCodeLocation location) const override {
    if (const TModuleFacts* facts = PreparedModuleOf(location); facts && facts->InTail(location.Line))
      return facts->tail_real_first + (location.Line - facts->tail_first) + 1;
    return modules_ ? modules_->Loc2RealLine(location) : location.Line + 1;
  }
  bool IsLocationReported(source::TCodeLocation location) const override {
    if (const TModuleFacts* facts = PreparedModuleOf(location)) {
      if (!facts->reported || location.Line < 0 || location.Line >= facts->line_count) return false;
      return !facts->has_suppressions || !facts->module->LineWhollySuppressed(location.Line);
    }
    return modules_ && modules_->LocIsReported(location);
  }
  std::string LineSourceNameOf(source::TCodeLocation location) const override {
    const auto& modules = modules_;
    const source::TSourceModule* module =
        modules && location.Module >= 0 && location.Module < modules->GetCount() ? modules->GetModule(location.Module)
                                                                                 : nullptr;
    return module ? module->GetLineSourceName(location.Line) : std::string();
  }
  bool IsSuppressed(source::TCodeLocation location, int kind, int section) const override {
    if (const TModuleFacts* facts = PreparedModuleOf(location)) {
      if (location.Line < 0) return true;
      return facts->has_suppressions && facts->module->LineSuppressedFor(location.Line, kind, section);
    }
    return modules_ && modules_->LocIsSuppressed(location, kind, section);
  }
  bool IsDeclSuppressed(source::TCodeLocation location, int kind, int section) const override {
    if (const TModuleFacts* facts = PreparedModuleOf(location)) {
      if (location.Line < 0 || !facts->decl_reported) return true;
      if (!facts->has_suppressions) return false;
    }
    return !modules_ || modules_->DeclLocationIsSuppressed(location, kind, section);
  }

 private:
  struct TFileNames {
    std::string module;     // ModuleNameOf
    std::string line_file;  // LineFileNameOf
  };
  // What the queries read of a module, apart from its names: a small entry.
  struct TModuleFacts {
    const source::TSourceModule* module = nullptr;  // nullptr: ask the module list
    const TFileNames* tail_names = nullptr;
    // Lines [tail_first, line_count) come from one file (the module's last
    // stretch, most of its lines), from its 0-based line tail_real_first on.
    int32_t tail_first = 0, line_count = 0, tail_real_first = 0;
    bool reported = false;          // loaded and reported
    bool decl_reported = false;     // reported (whether loaded or not)
    bool has_suppressions = false;  // any line with a marker
    bool InTail(int line) const { return line >= tail_first && line < line_count; }
  };
  struct TModuleNames {
    std::vector<TFileNames> by_file;  // [line file index + 1]
    std::vector<bool> known;
  };
  // Apart, so that the common answer above stays a few instructions.
  [[gnu::noinline]] const std::string& UnpreparedModuleNameOf(source::TCodeLocation location) const {
    if (!modules_) return kNoName;
    if (location.Module == source::kSystemModule) return kSystemName;
    // No module there (an alias entry, out of range).
    if (modules_.get() == names_of_ && !PreparedModuleOf(location)) return kNoName;
    // Asked before the names were made: kept once per text, as callers may hold it.
    const std::string name = modules_->Loc2SrcModuleName(location);
    std::lock_guard<std::mutex> lock(unprepared_mutex_);
    return *unprepared_names_.insert(name).first;
  }
  // The facts made for the location's module; nullptr when none were (no
  // names made for these modules yet, System, an alias entry, out of range).
  const TModuleFacts* PreparedModuleOf(source::TCodeLocation location) const {
    if (location.Module < 0 || location.Module >= static_cast<int>(facts_.size()) || modules_.get() != names_of_)
      return nullptr;
    const TModuleFacts& facts = facts_[static_cast<std::size_t>(location.Module)];
    return facts.module ? &facts : nullptr;
  }
  // The names made for the file of the location's line; nullptr when none were.
  const TFileNames* PreparedNamesOf(source::TCodeLocation location) const {
    const TModuleFacts* facts = PreparedModuleOf(location);
    if (!facts) return nullptr;
    if (facts->InTail(location.Line)) return facts->tail_names;
    const TModuleNames& names = names_[static_cast<std::size_t>(location.Module)];
    const std::size_t slot = static_cast<std::size_t>(facts->module->GetLineFileIndex(location.Line) + 1);
    return slot < names.known.size() && names.known[slot] ? &names.by_file[slot] : nullptr;
  }
  const std::unique_ptr<source::TSourceModuleList>& modules_;  // the run's, made anew by each parse
  std::vector<TModuleFacts> facts_;  // by module index; empty before PrepareModuleNames
  std::vector<TModuleNames> names_;  // the same
  const source::TSourceModuleList* names_of_ = nullptr;  // the list names_ was made from
  mutable std::mutex unprepared_mutex_;
  mutable std::set<std::string> unprepared_names_;
};

}  // namespace

TCodeHandlerRun::TCodeHandlerRun(analysis::TStatusCallback status, analysis::TProgressCallback progress,
                                 bool source_objects)
    : status_(std::move(status)), progress_(std::move(progress)), source_objects_(source_objects) {}

std::shared_ptr<model::TAllSourceObjects> TCodeHandlerRun::SourceObjects() const {
  return handler_ ? handler_->SourceObjects : nullptr;
}

TCodeHandlerRun::~TCodeHandlerRun() = default;

void TCodeHandlerRun::Setup(const TAnalysisSetup& setup) {
  auto strings = foundation::TAutoStringList::Create();
  for (const std::string& s : setup.SearchStrings) strings->Add(s);
  locations_.reset();
  handler_.reset();  // one handler at a time: the interning tables are process-wide
  handler_ = std::make_unique<analysis::TCodeHandler>(setup.AlsoSubFolders, setup.ReportsWanted, status_,
                                                      progress_, strings);
  if (!setup.KeepCloneTokens) handler_->Globals().CloneManager.reset();
  handler_->Globals().LoadThreads = std::max(1, setup.LoadThreads);
  if (source_objects_) handler_->SourceObjects = std::make_shared<model::TAllSourceObjects>(true);
  locations_ = std::make_unique<TModuleListLocations>(*handler_);
  config_name_ = setup.ConfigName;
  setup_error_.clear();
  try {
    handler_->Setup(setup.ProjectFile, config_name_, setup.SuppressedLineMarker, setup.SuppressedLines,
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
  if (locations_) static_cast<TModuleListLocations&>(*locations_).ClearModuleNames();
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
    if (!module || module->IsSystemUnit() || module->IsAliasEntry()) continue;
    if (module->IsSourceLoaded())
      for (int f = 0; f < module->GetSourceFileCount(); ++f) loaded.Add(module->GetSourceFileName(f));
    for (const std::string& missing : module->FilesNotFound()) not_found.Add(missing);
  }
  g.IdentifierLists.PackAll();
  if (locations_) static_cast<TModuleListLocations&>(*locations_).PrepareModuleNames();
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
  facts.LibraryPathMainFolder = foundation::ExtractFileDir(h.MainFile);
  // "<+>" marks a folder whose subfolders count too.
  auto folders = [](const foundation::IAutoStringList& list) {
    std::vector<std::string> result;
    if (list)
      for (int i = 0; i < list->GetCount(); ++i)
        result.push_back(list->GetString(i) + (list->GetObject(i) ? "<+>" : ""));
    return result;
  };
  facts.ExcludedSearchDirs = folders(g.ExcludedSearchDirs);
  facts.ExcludedFiles = g.ExcludedFiles;
  if (g.SourceModules) {
    // The list holds the entries in the order of the text, empty ones left out.
    const std::vector<bool> found = g.SourceModules->ExcludedFilesFound();
    std::size_t i = 0;
    for (const std::string& entry : foundation::SplitTheString(g.ExcludedFiles, ';')) {
      if (entry.empty()) continue;
      if (i < found.size() && !found[i]) facts.ExcludedFilesNotFound.push_back(entry);
      ++i;
    }
  }
  facts.Namespaces = h.WorkNamespaces;
  facts.DefaultNamespace = h.WorkDefaultNamespace;
  if (h.DirectiveHandler) {
    foundation::TAutoStringList symbols;
    h.DirectiveHandler->AddDefDirectives(symbols);
    foundation::TAutoStringList defines;
    foundation::SemicolonStr2SLTrimmed(h.Defines, defines);
    if (source::TDirectiveHandler::NeedBP7Directive(g.CompilerTarget, defines) && symbols.IndexOf("MSDOS") < 0)
      symbols.Add("MSDOS");
    facts.PredefinedSymbols.assign(symbols.begin(), symbols.end());
  }
  facts.ExcludedForReports = model::FixExcludeDirs(folders(g.IdExcludeDirs));
  facts.HasFormFiles = h.HasFormFiles();
  facts.IdeOptionsFileError = h.IdeOptionsFileError;
  return facts;
}

const model::TIdentifierLists* TCodeHandlerRun::GetIdentifierLists() const {
  return handler_ ? &handler_->Globals().IdentifierLists : nullptr;
}

const TLocationSource* TCodeHandlerRun::GetLocations() const { return locations_.get(); }

const model::TCodeStructures* TCodeHandlerRun::GetCodeStructures() const {
  return handler_ ? &handler_->Structures : nullptr;
}

const source::TSourceModuleList* TCodeHandlerRun::GetSourceModules() const {
  return handler_ ? handler_->Globals().SourceModules.get() : nullptr;
}

const analysis::TAnalysisGlobals* TCodeHandlerRun::GetAnalysisGlobals() const {
  return handler_ && handler_->Globals().SourceModules ? &handler_->Globals() : nullptr;
}

bool TCodeHandlerRun::IsPredefinedIdentifier(std::string_view name) const {
  model::TAbsElement* element = nullptr;
  if (!handler_ || !handler_->PredefinedIdentifiers.TryGetValue(name, element) || !element) return false;
  // A member of a predefined class (Add, Count, Caption ...) is named only
  // through its object: using its name elsewhere hides nothing.
  const model::TAbsBaseElement* base = model::AsBase(element);
  // Nor is a unit: a project's own copy of SysUtils is that unit.
  return !(base && (base->IsTypeMember() || base->IsModule()));
}

TDirectiveFacts TCodeHandlerRun::GetDirectiveFacts() const {
  TDirectiveFacts facts;
  if (!handler_) return facts;
  const analysis::TDirectiveCollectors& c = handler_->DirectiveCollectors;
  auto copy_list = [](const foundation::IAutoStringList& from, std::vector<std::string>& to) {
    if (from)
      for (const std::string& s : *from) to.push_back(s);
  };
  copy_list(c.DefinedSymbols, facts.DefinedSymbols);
  copy_list(c.UndefinedSymbols, facts.UndefinedSymbols);
  copy_list(c.TrueConditions, facts.TrueConditions);
  copy_list(c.FalseConditions, facts.FalseConditions);
  auto copy_located = [](const source::IStringLocArray& from, std::vector<TDirectiveFacts::TLocated>& to) {
    if (from)
      for (int i = 0; i < from->GetCount(); ++i) to.push_back({std::string(from->GetText(i)), from->GetLocation(i)});
  };
  copy_located(c.RedundantDefines, facts.RedundantDefines);
  copy_located(c.RedundantIfdefs, facts.RedundantIfdefs);
  return facts;
}

int TCodeHandlerRun::LoadedSourceModuleCount() const {
  if (!handler_ || !handler_->Globals().SourceModules) return 0;
  const auto& modules = handler_->Globals().SourceModules;
  int count = 0;
  for (int i = 0; i < modules->GetCount(); ++i)
    if (const source::TSourceModule* module = modules->GetModule(i); module && module->IsSourceLoaded()) ++count;
  return count;
}

bool TCodeHandlerRun::IsModuleReported(const model::TAbsElement* module) const {
  return handler_ && handler_->IsModuleReported(module);
}

void TCodeHandlerRun::ReleaseExpressionAnalysis() {
  if (!handler_) return;
  if (analysis::TExprManager* manager = handler_->Globals().ExprManager.get()) manager->Clear();
}

void TCodeHandlerRun::ClearRun() {
  if (locations_) static_cast<TModuleListLocations&>(*locations_).ClearModuleNames();
  if (handler_) handler_->ClearRun();
}

TAnalysisRunFactory CodeHandlerRunFactory(analysis::TStatusCallback status, analysis::TProgressCallback progress,
                                          bool source_objects) {
  return [status, progress, source_objects]() -> std::unique_ptr<TAnalysisRun> {
    return std::make_unique<TCodeHandlerRun>(status, progress, source_objects);
  };
}

}  // namespace reports::framework
