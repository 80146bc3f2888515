#pragma once

// The Class field access report (kind 43): every field of a class, object
// or record type that code outside its type and the types derived from it
// reads or sets, with the subprograms that do. No numbered sections.

#include <string>
#include <vector>

#include "reports/framework/code_report.h"

namespace model {
class TAbsSubprog;
class TPascalField;
}

namespace reports {

class TOutsideFieldReport : public framework::TAbsCodeReport {
 public:
  TOutsideFieldReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TOutsideFieldReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  void FillSectionIndex(foundation::TAutoStringList&) override {}
  std::string GetSectionTitle(int) const override { return {}; }

 private:
  // The fields the report examines, in list order; measures the name column.
  std::vector<const model::TAbsElement*> CollectFields();
  // The subprogram of a reference to the field when it lies outside the
  // field's type and its descendants (nested routines of their methods
  // count as inside); nullptr otherwise.
  const model::TAbsSubprog* OutsideAccessor(const model::TAbsElement* field, source::TCodeLocation location) const;
  void WriteField(const model::TAbsElement* field);
};

}  // namespace reports
