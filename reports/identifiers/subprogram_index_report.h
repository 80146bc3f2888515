#pragma once

// The Subprogram index report (kind 21): every subprogram of the project
// (routines, methods, operators, main blocks, initialization and
// finalization parts) sorted by owner type and name, with its kind code and
// declaration place; nested routines follow their enclosing routine,
// indented two more blanks per level.

#include <string>
#include <string_view>
#include <vector>

#include "reports/framework/code_report.h"

namespace reports {

class TSubProgramIndexReport : public framework::TAbsCodeReport {
 public:
  TSubProgramIndexReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TSubProgramIndexReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  void FillSectionIndex(foundation::TAutoStringList& /*lines*/) override {}
  std::string GetSectionTitle(int /*section*/) const override { return {}; }

  // The text line of an index entry: T, dots to column 55, a blank and L; a
  // T of 56 characters or more is joined to L by one dot.
  static std::string IndexLine(std::string_view text, std::string_view location);

 private:
  // Writes the items from the top level down, each nested routine after its
  // enclosing one; an explicit stack, as nesting has no depth limit.
  void AddSubprogramTree(const std::vector<const model::TAbsElement*>& subs);
  std::string DisplayText(const model::TAbsElement* element, int indent) const;
  void VisitSubprogram(const std::string& text, const model::TAbsElement* element);
};

}  // namespace reports
