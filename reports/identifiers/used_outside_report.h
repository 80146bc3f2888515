#pragma once

// The Used outside unit report (kind 34): unit by unit, the identifiers of
// the unit's interface part that other modules use: the part of each
// interface that other code depends on.

#include <string>
#include <vector>

#include "reports/framework/code_report.h"

namespace model {
class TModule;
}

namespace reports {

class TUsedOutsideReport : public framework::TAbsCodeReport {
 public:
  TUsedOutsideReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TUsedOutsideReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  void FillSectionIndex(foundation::TAutoStringList& /*lines*/) override {}
  std::string GetSectionTitle(int section) const override;

 private:
  void CollectUsedOutside(const model::TIdList& list);
  // The reported units, sorted by name.
  std::vector<const model::TModule*> ReportedUnits() const;
  void WriteUnits();
};

}  // namespace reports
