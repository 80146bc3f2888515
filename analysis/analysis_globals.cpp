/*
 * Creates the containers of a run's store, releases them in a fixed order and keeps the pointer to
 * the current store. The constructor leaves SourceModules empty, so code that runs before the
 * parse has to expect a null module list. The repeated-line, searched and not-found lists are
 * sorted and drop duplicates, while the other string lists keep the order of insertion.
 */
#include "analysis/analysis_globals.h"

#include "analysis/clone_manager.h"
#include "analysis/expression_manager.h"

namespace analysis {
namespace {

// The process-wide pointer to the current run's store; set and cleared by
// the code handler on the thread that creates it.
TAnalysisGlobals* g_current = nullptr;

foundation::IAutoStringList SortedNoDuplicates() {
  auto list = foundation::TAutoStringList::Create();
  list->SetSorted(true);
  list->SetDuplicates(foundation::TDuplicates::kIgnore);
  return list;
}

}  // namespace

TAnalysisGlobals::TAnalysisGlobals() {
  IdentifierLists.Create();
  CloneManager = std::make_unique<TCloneCodeManager>();
  RepeatedLines = SortedNoDuplicates();
  IdExcludeDirs = foundation::TAutoStringList::Create();
  ExcludedSearchDirs = foundation::TAutoStringList::Create();
  ExprManager = std::make_shared<TExprManager>();
  IncludeCache = std::make_shared<source::TIncludeFileCache>();
  Namespaces = std::make_shared<model::TNamespaceHandler>();
  UnitAliasTargets = foundation::TAutoStringList::Create();
  UnitAliasNames = foundation::TAutoStringList::Create();
  OptimalUses = foundation::TAutoStringList::Create();
  SearchStrings = foundation::TAutoStringList::Create();
  SearchedStrings = SortedNoDuplicates();
  NotFoundStrings = SortedNoDuplicates();
}

// The modules and the clone manager go while the identifier lists still exist; the remaining
// members follow after this body.
TAnalysisGlobals::~TAnalysisGlobals() {
  SourceModules.reset();
  CloneManager.reset();
  IdentifierLists.FreeAll();
}

source::TSourceModule* TAnalysisGlobals::ModuleOfIndex(int module_index) const {
  if (!SourceModules) return nullptr;
  source::TSourceModule* m = SourceModules->GetModule(module_index);
  // An alias entry counts as no module, so callers get nullptr for it.
  return m && !m->IsAliasEntry() ? m : nullptr;
}

TAnalysisGlobals* CurrentAnalysisGlobals() { return g_current; }
void SetCurrentAnalysisGlobals(TAnalysisGlobals* globals) { g_current = globals; }

}  // namespace analysis
