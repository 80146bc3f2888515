#pragma once

// The analysis run of the project handler on the real code handler: it owns
// one analysis::TCodeHandler per run and answers what the handler and the
// Status report ask after the parse.

#include <memory>

#include "reports/framework/analysis_run.h"

namespace analysis {
class TCodeHandler;
}

namespace reports::framework {

class TCodeHandlerRun : public TAnalysisRun {
 public:
  // status receives the code handler's progress texts ("" texts dropped).
  explicit TCodeHandlerRun(std::function<void(const std::string&)> status = {});
  ~TCodeHandlerRun() override;

  void Setup(const TAnalysisSetup& setup) override;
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

  analysis::TCodeHandler* CodeHandler() const { return handler_.get(); }

 private:
  std::function<void(const std::string&)> status_;
  std::unique_ptr<analysis::TCodeHandler> handler_;
  std::string setup_error_;
  std::uint16_t switches_ = 0;
  std::unique_ptr<TLocationSource> locations_;
};

TAnalysisRunFactory CodeHandlerRunFactory(std::function<void(const std::string&)> status = {});

}  // namespace reports::framework
