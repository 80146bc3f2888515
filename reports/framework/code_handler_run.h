#pragma once

// The analysis run of the project handler on the real code handler: it owns
// one analysis::TCodeHandler per run and answers what the handler and the
// Status report ask after the parse.

#include <memory>

#include "analysis/analysis_globals.h"
#include "reports/framework/analysis_run.h"

namespace model {
class TAllSourceObjects;
}

namespace analysis {
class TCodeHandler;
}

namespace reports::framework {

class TCodeHandlerRun : public TAnalysisRun {
 public:
  // Null callbacks: the code handler's own, which honour a cancel request
  // (the graphical program); else the command-line program's printers.
  // source_objects: keep the browsing index of every declaration and
  // reference by file and line (the graphical program's navigator).
  explicit TCodeHandlerRun(analysis::TStatusCallback status = nullptr,
                           analysis::TProgressCallback progress = nullptr, bool source_objects = false);
  ~TCodeHandlerRun() override;

  void Setup(const TAnalysisSetup& setup) override;
  std::string GetConfigName() const override { return config_name_; }
  void SetAnalysisSwitches(std::uint16_t switches) override;
  void ParseProject() override;
  const std::string& GetErrorText() const override;
  void GatherFileLists(foundation::TAutoStringList& loaded,
                       foundation::TAutoStringList& not_found) override;
  void AddSourceFilesTo(foundation::TAutoStringList& lines) const override;
  std::string ExpandIdeVariables(std::string_view text) const override;
  TRunFacts GetRunFacts() const override;
  void ClearRun() override;
  const model::TIdentifierLists* GetIdentifierLists() const override;
  const TLocationSource* GetLocations() const override;
  const model::TCodeStructures* GetCodeStructures() const override;
  int LoadedSourceModuleCount() const override;
  bool IsModuleReported(const model::TAbsElement* module) const override;
  const source::TSourceModuleList* GetSourceModules() const override;
  const analysis::TAnalysisGlobals* GetAnalysisGlobals() const override;
  TDirectiveFacts GetDirectiveFacts() const override;
  bool IsPredefinedIdentifier(std::string_view name) const override;
  void ReleaseExpressionAnalysis() override;

  analysis::TCodeHandler* CodeHandler() const { return handler_.get(); }
  // The browsing index of the last run; nullptr before the first.
  std::shared_ptr<model::TAllSourceObjects> SourceObjects() const;

 private:
  analysis::TStatusCallback status_;
  analysis::TProgressCallback progress_;
  std::unique_ptr<analysis::TCodeHandler> handler_;
  std::string setup_error_;
  std::string config_name_;  // the configuration the set-up used
  std::uint16_t switches_ = 0;
  bool source_objects_ = false;
  std::unique_ptr<TLocationSource> locations_;
};

TAnalysisRunFactory CodeHandlerRunFactory(analysis::TStatusCallback status = nullptr,
                                          analysis::TProgressCallback progress = nullptr,
                                          bool source_objects = false);

}  // namespace reports::framework
