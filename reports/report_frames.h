#pragma once

// The frame of a report kind whose writer is not built yet: it writes the
// report header and, for each enabled section, the section header with the
// "(not examined)" line, so that a run with every report enabled works and the
// report set shows plainly what was not examined. A not-examined section
// records the hit count -1.

#include <string>

#include "reports/framework/code_report.h"

namespace reports {

class TFrameReport : public framework::TAbsCodeReport {
 public:
  TFrameReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  // A lookup-only frame still knows its kind, so that it can name its sections.
  TFrameReport(framework::TReportFormat format, int kind)
      : TAbsCodeReport(TLookupOnly{}, format), lookup_kind_(kind) {}

  void WriteBody() override;
  // "Section 5 (WARN5)": the kind's own titles come with its writer.
  std::string GetSectionTitle(int section) const override;

 private:
  int FrameKind() const { return LookupOnly() ? lookup_kind_ : Kind(); }
  int lookup_kind_ = 0;
};

}  // namespace reports
