#pragma once

// The Control Alignment report (kind 45, COAL): sibling controls of one class
// whose top, left or right edges lie 1 to 9 pixels apart: edges that nearly,
// but not quite, line up.

#include <string>

#include "reports/forms/control_report_base.h"

namespace reports {

class TControlAlignmentReport : public TAbstractControlReport {
 public:
  TControlAlignmentReport(const framework::TReportPropertyBag& bag, int kind) : TAbstractControlReport(bag, kind) {}
  explicit TControlAlignmentReport(framework::TReportFormat format) : TAbstractControlReport(format) {}

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;

 protected:
  std::string WriteControlPair(const model::TDfmObject* reference, const model::TDfmObject* control,
                               int pair_mode) override;
  std::string GetPairSectionTitle(int pair_mode) const override;
  bool IsDeviatingPair(const model::TDfmObject* reference, const model::TDfmObject* control,
                       int pair_mode) override;

 private:
  bool CompareLeftEdges() const;
};

}  // namespace reports
