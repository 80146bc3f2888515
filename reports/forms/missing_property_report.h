#pragma once

// The Missing Property Value report (kind 50, MIPR): the form objects of a
// type the project's ticked missing-property checks name (that class
// itself, not its descendants) that do not set the named property, for
// example buttons without an OnClick handler.

#include <string>
#include <vector>

#include "reports/forms/property_value_report.h"

namespace reports {

class TMissingPropertyReport : public TFormReportBase {
 public:
  TMissingPropertyReport(const framework::TReportPropertyBag& bag, int kind) : TFormReportBase(bag, kind) {}
  explicit TMissingPropertyReport(framework::TReportFormat format) : TFormReportBase(format) {}

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;

 private:
  std::vector<TFormLine> CollectLines(const std::vector<TPropertyCheck>& checks) const;

};

}  // namespace reports
