#pragma once

// The Inconsistent case report (kind 9): identifiers written in another
// letter case than declared, same-named identifiers declared in different
// letter cases, and units whose name differs from their file's name.

#include <string>
#include <vector>

#include "options/section_table.h"
#include "reports/framework/code_report.h"

namespace reports {

class TInconsistentCaseReport : public framework::TAbsCodeReport {
 public:
  static constexpr int kSectionCount = options::SectionCount(options::TReportKind::kInconsistentCase);

  TInconsistentCaseReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TInconsistentCaseReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;
  void WriteIdentifierItem(const framework::TReportItem& item, int indent) override;

 private:
  void CollectBadCase();
  void WriteSameNameSection();
  // Items become the runs of same-named elements (the elements are sorted)
  // that hold more than one letter case.
  void KeepInconsistentGroups(const std::vector<const model::TAbsElement*>& elements);
  void CollectUnitNameMismatch();
  // "File (line)" of an occurrence.
  std::string OccurrenceLocation(source::TCodeLocation location) const;

  bool details_ = false;  // section 1: each item is followed by its occurrences
};

}  // namespace reports
