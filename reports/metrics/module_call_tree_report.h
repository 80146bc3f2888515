#pragma once

// The Module call tree report (kind 36): the modules the main module calls,
// the modules those call, and so on, as one tree printed by the module call
// hierarchy printer. One section, no hit count, no sections index.

#include <string>

#include "reports/framework/code_report.h"

namespace reports {

class TModuleCallTreeReport : public framework::TAbsCodeReport {
 public:
  TModuleCallTreeReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TModuleCallTreeReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  void FillSectionIndex(foundation::TAutoStringList&) override {}
  std::string GetSectionTitle(int) const override { return "Module Call Tree"; }
  // A tree line names a module: it opens at its first line.
  int FindSourceLine(std::string_view) const override { return 0; }
  // The trimmed line without a final "...".
  std::string FindIdentifierName(std::string_view line_text, int column) const override;
};

}  // namespace reports
