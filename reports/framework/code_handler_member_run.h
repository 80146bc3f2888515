#pragma once

// One member run of a multi-project on the real code handler: the plain
// analysis run of the project handler, plus what the merge reads of it (the
// identifier records, the modules with their uses lists) and the
// multi-project's identifier-exclusion folders in place of the member's own.

#include <functional>
#include <memory>
#include <string>

#include "reports/framework/multi_project_handler.h"
#include "reports/framework/code_handler_run.h"

namespace reports::framework {

class TCodeHandlerMemberRun : public IMultiMemberRun {
 public:
  explicit TCodeHandlerMemberRun(analysis::TStatusCallback status = nullptr,
                                 analysis::TProgressCallback progress = nullptr)
      : run_(std::move(status), std::move(progress)) {}

  // The run keeps no tokens for clone detection: a member's own reports,
  // Clone among them, never run.
  void Setup(const TAnalysisSetup& setup) override;
  void SetAnalysisSwitches(std::uint16_t switches) override { run_.SetAnalysisSwitches(switches); }
  void ParseProject() override { run_.ParseProject(); }
  const std::string& GetErrorText() const override { return run_.GetErrorText(); }
  void GatherFileLists(foundation::TAutoStringList& loaded,
                       foundation::TAutoStringList& not_found) override {
    run_.GatherFileLists(loaded, not_found);
  }
  void AddSourceFilesTo(foundation::TAutoStringList& lines) const override {
    run_.AddSourceFilesTo(lines);
  }
  std::string ExpandIdeVariables(std::string_view text) const override {
    return run_.ExpandIdeVariables(text);
  }
  TRunFacts GetRunFacts() const override { return run_.GetRunFacts(); }
  void ClearRun() override { run_.ClearRun(); }
  const model::TIdentifierLists* GetIdentifierLists() const override {
    return run_.GetIdentifierLists();
  }
  const TLocationSource* GetLocations() const override { return run_.GetLocations(); }
  const model::TCodeStructures* GetCodeStructures() const override { return run_.GetCodeStructures(); }
  int LoadedSourceModuleCount() const override { return run_.LoadedSourceModuleCount(); }
  bool IsModuleReported(const model::TAbsElement* module) const override { return run_.IsModuleReported(module); }
  const source::TSourceModuleList* GetSourceModules() const override { return run_.GetSourceModules(); }
  const analysis::TAnalysisGlobals* GetAnalysisGlobals() const override { return run_.GetAnalysisGlobals(); }
  TDirectiveFacts GetDirectiveFacts() const override { return run_.GetDirectiveFacts(); }
  bool IsPredefinedIdentifier(std::string_view name) const override { return run_.IsPredefinedIdentifier(name); }

  // REQUIRES: after Setup and before ParseProject.
  void SetIdentifierExcludeDirs(const std::vector<options::TFolderEntry>& dirs) override;
  std::vector<TMemberIdentifier> Identifiers(TMergeList list) const override;
  std::vector<TMemberModule> Modules() const override;

 protected:
  // The plain run underneath, for front ends that give its code handler
  // their own status and progress sinks after Setup.
  TCodeHandlerRun& Run() { return run_; }

 private:
  TCodeHandlerRun run_;
};

// The merge records of one identifier list of a parsed run, a member's or
// a plain project's (empty before the parse).
std::vector<TMemberIdentifier> MemberIdentifiersOf(const TCodeHandlerRun& run, TMergeList list);

TMemberRunFactory CodeHandlerMemberRunFactory(analysis::TStatusCallback status = nullptr,
                                              analysis::TProgressCallback progress = nullptr);

}  // namespace reports::framework
