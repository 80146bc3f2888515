#pragma once

// The Contents report (kind 1): the page of an HTML run that links to every
// report written in the run; in a frames run also the frameset entry page.
// The handler sets the fields after construction and before Execute.

#include <string>
#include <vector>

#include "reports/framework/code_report.h"

namespace reports::framework {

class TContentsReport : public TAbsCodeReport {
 public:
  TContentsReport(const TReportPropertyBag& bag, int kind);
  explicit TContentsReport(TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  static std::unique_ptr<TAbsCodeReport> Make(const TReportPropertyBag& bag, int kind);
  static std::unique_ptr<TAbsCodeReport> MakeForLookup(TReportFormat format);

  std::string GetFileName() const override;
  // No error log: an exception passes on to the handler.
  void Execute() override;
  void WriteBody() override;
  std::string GetSectionTitle(int) const override { return {}; }

  std::string FirstPage = "Status";
  bool SeparateFiles = true;
  std::vector<std::string> ReportNames;
  // The combined file the links of a single-file run point into.
  std::string CombinedFileName;

  std::string MainBaseName() const;
  std::string FramesetFileName() const;

 private:
  void WriteFrameset();
};

}  // namespace reports::framework
