#pragma once

// The Control Size report (kind 46, COSI): sibling controls of one class
// in one row or column whose widths or heights differ.

#include <string>

#include "reports/forms/control_report_base.h"

namespace reports {

class TControlSizeReport : public TAbstractControlReport {
 public:
  TControlSizeReport(const framework::TReportPropertyBag& bag, int kind) : TAbstractControlReport(bag, kind) {}
  explicit TControlSizeReport(framework::TReportFormat format) : TAbstractControlReport(format) {}

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;

 protected:
  std::string WriteControlPair(const model::TDfmObject* reference, const model::TDfmObject* control,
                               int pair_mode) override;
  std::string GetPairSectionTitle(int pair_mode) const override;
  bool IsDeviatingPair(const model::TDfmObject* reference, const model::TDfmObject* control,
                       int pair_mode) override;

};

}  // namespace reports
