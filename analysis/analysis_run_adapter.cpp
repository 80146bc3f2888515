/*
 * Drives one code handler on behalf of the report framework and turns its state into plain values.
 * Setup makes the handler, ParseProject fills its store, and the gathering methods then read from
 * that store. Before Setup there is no handler: ParseProject throws, while the other calls do
 * nothing or return a neutral result. A second Setup replaces the handler and with it the results
 * of the earlier run.
 */
#include "analysis/analysis_run_adapter.h"

#include "foundation/exceptions.h"
#include "foundation/string_utils.h"
#include "model/run_queries.h"

namespace analysis {

void TCodeHandlerRun::Setup(const reports::framework::TAnalysisSetup& setup) {
  auto search = foundation::TAutoStringList::Create();
  for (const std::string& s : setup.SearchStrings) search->Add(s);
  handler_.reset();  // one handler at a time: the interning tables are process-wide
  handler_ = std::make_unique<TCodeHandler>(setup.AlsoSubFolders, setup.ReportsWanted, status_, progress_, search);
  std::string config = setup.ConfigName;
  handler_->Setup(setup.ProjectFile, config, setup.SuppressedLineMarker, setup.SuppressedLines, setup.ShowLocalIds,
                  setup.Parser ? *setup.Parser : options::TParserOptions());
}

// Switches given before Setup are dropped, as no handler exists to keep them.
void TCodeHandlerRun::SetAnalysisSwitches(std::uint16_t switches) {
  if (handler_) handler_->SetAnalysisSwitches(switches);
}

void TCodeHandlerRun::ParseProject() {
  if (!handler_) throw foundation::EOwnHandledError("The analysis run was not set up");
  handler_->ParseProject();
}

// The result is a reference, so no_error_ supplies an empty text that lives as long as the
// adapter. A reference into the handler ends with the next Setup.
const std::string& TCodeHandlerRun::GetErrorText() const { return handler_ ? handler_->ErrorText : no_error_; }

void TCodeHandlerRun::GatherFileLists(foundation::TAutoStringList& loaded, foundation::TAutoStringList& not_found) {
  if (!handler_) return;
  TAnalysisGlobals& g = handler_->Globals();
  if (g.IdentifierLists.IsCreated()) g.IdentifierLists.PackAll();
  // The parse makes the module list, so without one there is nothing to gather.
  if (!g.SourceModules) return;
  for (int i = 0; i < g.SourceModules->GetCount(); ++i) {
    const source::TSourceModule* m = g.SourceModules->GetModule(i);
    if (m->IsSystemUnit() || m->IsAliasEntry()) continue;
    // A unit the search could not find has no source, only its miss.
    for (const std::string& missing : m->FilesNotFound()) not_found.Add(missing);
    if (!m->IsSourceLoaded()) continue;
    for (int f = 0; f < m->GetSourceFileCount(); ++f) loaded.Add(m->GetSourceFileName(f));
  }
}

void TCodeHandlerRun::AddSourceFilesTo(foundation::TAutoStringList& lines) const {
  if (!handler_ || !handler_->Globals().SourceModules) return;
  const source::TSourceModuleList& modules = *handler_->Globals().SourceModules;
  for (int i = 0; i < modules.GetCount(); ++i) modules.GetModule(i)->AddSourceFilesTo(lines);
}

std::string TCodeHandlerRun::ExpandIdeVariables(std::string_view text) const {
  return handler_ ? handler_->ExpandIdeVariables(std::string(text)) : std::string(text);
}

reports::framework::TRunFacts TCodeHandlerRun::GetRunFacts() const {
  reports::framework::TRunFacts facts;
  if (!handler_) return facts;
  const TCodeHandler& h = *handler_;
  const TAnalysisGlobals& g = h.Globals();
  facts.CompilerTarget = g.CompilerTarget;
  facts.ParsedLines = h.GetParsedLineCount();
  facts.ParseSeconds = h.ParseSeconds;
  facts.ParseRate = h.ParseRate;
  for (const std::string& line : *h.VariableLog) facts.VariableLog.push_back(line);
  facts.Defines = h.Defines;
  facts.UnitAliases = h.UnitAliases;
  facts.GlobalSwitches = h.GetGlobalSwitches();
  facts.LibraryPath = g.LibraryPath;
  // Turns a folder list into texts and marks an entry that has an object with "<+>": "lib" with
  // its object set becomes "lib<+>", without it stays "lib". A null list gives no folders.
  auto folders = [](const foundation::IAutoStringList& list) {
    std::vector<std::string> result;
    if (list)
      for (int i = 0; i < list->GetCount(); ++i)
        result.push_back(list->GetString(i) + (list->GetObject(i) ? "<+>" : ""));
    return result;
  };
  facts.ExcludedSearchDirs = folders(g.ExcludedSearchDirs);
  facts.ExcludedFiles = g.ExcludedFiles;
  facts.Namespaces = h.WorkNamespaces;
  facts.DefaultNamespace = h.WorkDefaultNamespace;
  if (h.DirectiveHandler) {
    foundation::TAutoStringList symbols;
    h.DirectiveHandler->AddDefDirectives(symbols);
    foundation::TAutoStringList defines;
    foundation::SemicolonStr2SLTrimmed(h.Defines, defines);
    // The symbol may be among the handler's own already, so it is looked up first to keep it from
    // appearing twice.
    if (source::TDirectiveHandler::NeedBP7Directive(g.CompilerTarget, defines) && symbols.IndexOf("MSDOS") < 0)
      symbols.Add("MSDOS");
    for (const std::string& s : symbols) facts.PredefinedSymbols.push_back(s);
  }
  facts.ExcludedForReports = model::FixExcludeDirs(folders(g.IdExcludeDirs));
  facts.HasFormFiles = h.HasFormFiles();
  return facts;
}

void TCodeHandlerRun::ClearRun() {
  if (handler_) handler_->ClearRun();
}

// The closure holds its own copies of the callbacks, so the factory can outlive the caller's
// arguments and make several runs with the same ones.
reports::framework::TAnalysisRunFactory CodeHandlerRunFactory(TStatusCallback status, TProgressCallback progress) {
  return [status, progress]() -> std::unique_ptr<reports::framework::TAnalysisRun> {
    return std::make_unique<TCodeHandlerRun>(status, progress);
  };
}

}  // namespace analysis
