#pragma once

// The Conditional symbols report (kind 31): how the parsed code uses
// conditional compilation: the symbols it defines and undefines, the
// conditions met as true and as false, and directives that change nothing
// or that no condition tests.

#include <string>
#include <vector>

#include "options/section_table.h"
#include "reports/framework/analysis_run.h"
#include "reports/framework/code_report.h"

namespace reports {

class TCondSymbolsReport : public framework::TAbsCodeReport {
 public:
  static constexpr int kSectionCount = options::SectionCount(options::TReportKind::kConditionalSymbols);

  TCondSymbolsReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  // A lookup object knows no run: its titles are those of the default target.
  explicit TCondSymbolsReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {
    CompilerTarget = options::kDefaultCompilerTarget;
  }

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;

 private:
  // A section of names (sorted, each once ignoring letter case).
  void WriteNameSection(int section, std::vector<std::string> names);
  // A section of symbols with the places of their directives.
  void WriteLocatedSection(int section, std::vector<framework::TDirectiveFacts::TLocated> entries);
  bool OpenSection(int section, int hits);
  void CloseSection();
};

// The $DEFINE and $UNDEF symbols that no condition of the code names, each
// once; a condition names a symbol as an identifier of its text.
std::vector<std::string> SymbolsNeverTested(const framework::TDirectiveFacts& facts);

}  // namespace reports
