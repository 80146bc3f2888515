#pragma once

// The Directives report (kind 32): the identifiers declared with the hint
// directives deprecated, experimental, library and platform, and the
// subprograms declared inline.

#include <string>

#include "options/section_table.h"
#include "reports/framework/code_report.h"

namespace reports {

class TDirectivesReport : public framework::TAbsCodeReport {
 public:
  static constexpr int kSectionCount = options::SectionCount(options::TReportKind::kDirectives);

  TDirectivesReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TDirectivesReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;
};

}  // namespace reports
