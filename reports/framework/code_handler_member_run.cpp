/*
 * Adapts a plain analysis run to a multi-project merge: it adjusts the handler's globals after
 * set-up and, once parsed, turns identifier lists and modules into merge records. The state lives
 * in the wrapped run, whose Setup builds a new handler, so exclusion folders have to be set again
 * after each Setup. Without a handler the record queries return empty results.
 */
#include "reports/framework/code_handler_member_run.h"

#include "analysis/analysis_globals.h"
#include "analysis/clone_manager.h"
#include "analysis/code_handler.h"
#include "options/compiler_targets.h"
#include "reports/framework/member_identifiers.h"
#include "source/source_module.h"
#include "source/source_module_list.h"

namespace reports::framework {

void TCodeHandlerMemberRun::Setup(const TAnalysisSetup& setup) {
  run_.Setup(setup);
  // Has to follow the run's own Setup, which creates the handler anew; it applies even when
  // setup.KeepCloneTokens is true.
  if (analysis::TCodeHandler* handler = run_.CodeHandler()) handler->Globals().CloneManager.reset();
}

void TCodeHandlerMemberRun::SetIdentifierExcludeDirs(const std::vector<options::TFolderEntry>& dirs) {
  analysis::TCodeHandler* handler = run_.CodeHandler();
  if (!handler) return;
  auto list = foundation::TAutoStringList::Create();
  // The object slot serves as a flag and must not be dereferenced: non-null means subfolders count
  // too. GetRunFacts reads it back, so "lib" with subfolders is listed as "lib<+>" before
  // FixExcludeDirs.
  for (const options::TFolderEntry& dir : dirs)
    list->AddObject(dir.Folder, dir.WithSubfolders ? reinterpret_cast<void*>(1) : nullptr);
  handler->Globals().IdExcludeDirs = list;
}

std::vector<TMemberIdentifier> MemberIdentifiersOf(const TCodeHandlerRun& run, TMergeList list) {
  analysis::TCodeHandler* handler = run.CodeHandler();
  if (!handler || !run.GetIdentifierLists() || !run.GetLocations()) return {};
  TMemberFacts facts;
  facts.Lists = run.GetIdentifierLists();
  facts.Locations = run.GetLocations();
  // Captures the raw handler pointer, so the facts must not be used after the run is set up again
  // or destroyed.
  facts.FindSubprogram = [handler](source::TCodeLocation at) -> const model::TAbsSubprog* {
    return handler->Structures.FindSubProgram(at);
  };
  facts.Bp7 = handler->Globals().CompilerTarget == options::kBorlandPascal7;
  return ReadMemberIdentifiers(facts, list);
}

std::vector<TMemberIdentifier> TCodeHandlerMemberRun::Identifiers(TMergeList list) const {
  return MemberIdentifiersOf(run_, list);
}

std::vector<TMemberModule> TCodeHandlerMemberRun::Modules() const {
  std::vector<TMemberModule> out;
  const analysis::TCodeHandler* handler = run_.CodeHandler();
  if (!handler || !handler->Globals().SourceModules) return out;
  const source::TSourceModuleList& modules = *handler->Globals().SourceModules;
  for (int i = 0; i < modules.GetCount(); ++i) {
    const source::TSourceModule* m = modules.GetModule(i);
    if (!m || m->IsSystemUnit()) continue;
    TMemberModule module;
    module.Name = m->GetName();
    // Modules whose source was not loaded still get a record, with false here; null entries and
    // system units are the ones left out.
    module.DeclaredInParsedModule = m->IsSourceLoaded();
    module.Reported = m->Reported;
    module.Lines = m->GetTotalLineCount();
    for (int u = 0; u < m->IntfUses.GetCount(); ++u)
      module.InterfaceUses.emplace_back(modules.QualifiedUsesName(m->IntfUses, u));
    for (int u = 0; u < m->ImplUses.GetCount(); ++u)
      module.ImplementationUses.emplace_back(modules.QualifiedUsesName(m->ImplUses, u));
    out.push_back(std::move(module));
  }
  return out;
}

TMemberRunFactory CodeHandlerMemberRunFactory(analysis::TStatusCallback status, analysis::TProgressCallback progress) {
  // The callbacks are captured by value, so the factory can be called repeatedly, and each call
  // gives a separate run that still needs its Setup.
  return [status, progress] { return std::make_unique<TCodeHandlerMemberRun>(status, progress); };
}

}  // namespace reports::framework
