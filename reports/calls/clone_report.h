#pragma once

// The Clone report (kind 53): pairs of subprograms whose code is nearly the
// same, within one module (section 1) and across modules (section 2). The
// run's clone manager does the comparing, one pass per enabled section;
// this report writes its result lines. The pass prunes pairs that cannot be
// similar and spreads the work over threads; the listed pairs do not depend
// on either.

#include <string>
#include <string_view>

#include "reports/framework/code_report.h"

namespace analysis {
class TAnalysisSource;
class TCloneCodeManager;
}  // namespace analysis

namespace reports {

class TCloneReport : public framework::TAbsCodeReport {
 public:
  TCloneReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TCloneReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  void FillSectionIndex(foundation::TAutoStringList& lines) override;
  std::string GetSectionTitle(int section) const override;
  int FindSourceLine(std::string_view line_text, int column) const override;
  std::string FindIdentifierName(std::string_view line_text, int column) const override;

  // The seven parts of a header line "12.5% U.TA.Foo (10-25) U.TB.Bar (40-55)".
  struct TParts {
    std::string Percent, Path1, Sub1Start, Sub1Stop, Path2, Sub2Start, Sub2Stop;
  };
  static TParts ParseLine(std::string_view line);

 private:
  // The listed pairs one at a time: the excerpts of a large run's pairs
  // are never all held at once, neither made nor written.
  void WritePairs(const analysis::TCloneCodeManager& clones, const analysis::TAnalysisSource& source);
  // The lines of whole pairs (three each), inside the HTML frame.
  void WriteResults(const foundation::TAutoStringList& lines);
};

}  // namespace reports
