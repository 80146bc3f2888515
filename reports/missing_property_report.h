#pragma once

// The Missing Property Value report (kind 50, MIPR): the form objects of a
// type the project's ticked missing-property checks name (that class
// itself, not its descendants) that do not set the named property, for
// example buttons without an OnClick handler.

#include <string>
#include <vector>

#include "reports/property_value_report.h"

namespace reports {

class TMissingPropertyReport : public framework::TAbsCodeReport {
 public:
  TMissingPropertyReport(const framework::TReportPropertyBag& bag, int kind)
      : TAbsCodeReport(bag, kind), forms_(Project) {}
  explicit TMissingPropertyReport(framework::TReportFormat format)
      : TAbsCodeReport(TLookupOnly{}, format), forms_(nullptr) {}

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;

 private:
  std::vector<TFormLine> CollectLines(const std::vector<TPropertyCheck>& checks) const;

  TFormObjectsOfRun forms_;
};

}  // namespace reports
