#pragma once

// The multi-project Uses report (kind 57), written only by a multi-project
// run: the units the member projects use, the units all of them use, and
// for each unit the projects that use it. The multi-project handler builds
// the three sorted lists while it merges the projects; this report writes
// them.

#include <string>

#include "reports/framework/code_report.h"

namespace reports {

class TMultiUsesReport : public framework::TAbsCodeReport {
 public:
  TMultiUsesReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TMultiUsesReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  void FillSectionIndex(foundation::TAutoStringList& lines) override;
  std::string GetSectionTitle(int section) const override;

 private:
  void WriteUnitList(const foundation::TAutoStringList& units);
  // Entries "Unit;Project.cvp", sorted: one block per unit.
  void WriteUnitReferences(const foundation::TAutoStringList& references);
  void WriteNone();
  void WriteBlank();
};

}  // namespace reports
