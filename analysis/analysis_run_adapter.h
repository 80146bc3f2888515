// The code handler as the report framework's view of one analysis run
// (reports/framework/analysis_run.h, an interface without code of its own).
// One adapter owns one TCodeHandler, made by Setup.
#pragma once

#include <memory>

#include "analysis/code_handler.h"
#include "reports/framework/analysis_run.h"

namespace analysis {

class TCodeHandlerRun final : public reports::framework::TAnalysisRun {
 public:
  // Null callbacks: the handler's own, which honour RequestCancel() (the
  // graphical program); else the command-line program's printers.
  TCodeHandlerRun(TStatusCallback status, TProgressCallback progress)
      : status_(std::move(status)), progress_(std::move(progress)) {}

  void Setup(const reports::framework::TAnalysisSetup& setup) override;
  void SetAnalysisSwitches(std::uint16_t switches) override;
  void ParseProject() override;
  const std::string& GetErrorText() const override;
  void GatherFileLists(foundation::TAutoStringList& loaded, foundation::TAutoStringList& not_found) override;
  void AddSourceFilesTo(foundation::TAutoStringList& lines) const override;
  std::string ExpandIdeVariables(std::string_view text) const override;
  reports::framework::TRunFacts GetRunFacts() const override;
  void ClearRun() override;

  // nullptr before Setup.
  TCodeHandler* Handler() const { return handler_.get(); }

 private:
  TStatusCallback status_;
  TProgressCallback progress_;
  std::unique_ptr<TCodeHandler> handler_;
  std::string no_error_;
};

// The factory the project handler takes.
reports::framework::TAnalysisRunFactory CodeHandlerRunFactory(TStatusCallback status = nullptr,
                                                              TProgressCallback progress = nullptr);

}  // namespace analysis
