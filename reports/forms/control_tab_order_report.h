#pragma once

// The Control Tab Order report (kind 47, COTA): steps of the tab order on
// one parent that move the focus against the reading order, upwards or to
// the left (section 1) or diagonally to the right (section 2).

#include <string>

#include "reports/forms/control_report_base.h"

namespace reports {

class TControlTabOrderReport : public TAbstractControlReport {
 public:
  TControlTabOrderReport(const framework::TReportPropertyBag& bag, int kind) : TAbstractControlReport(bag, kind) {}
  explicit TControlTabOrderReport(framework::TReportFormat format) : TAbstractControlReport(format) {}

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;

  // The direction code 0..8 of the step from a to b, and its text.
  int GetTabDirection(const model::TDfmObject* a, const model::TDfmObject* b) const;
  static std::string GetDirectionText(int code);

 protected:
  void CheckControlPairs(int pair_mode) override;
  std::string WriteControlPair(const model::TDfmObject* reference, const model::TDfmObject* control,
                               int pair_mode) override;
  std::string GetPairSectionTitle(int pair_mode) const override;
  bool IsDeviatingPair(const model::TDfmObject* reference, const model::TDfmObject* control,
                       int pair_mode) override;

 private:
  // A control the focus reaches by Tab: a visual control with its geometry,
  // not taken out of the tab order.
  bool InTabChain(const model::TDfmObject* object) const;
};

}  // namespace reports
