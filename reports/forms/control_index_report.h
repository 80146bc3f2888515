#pragma once

// The Control Index report (kind 44, COIN): every form, frame and data
// module of the reported modules with the objects of its form file,
// indented by nesting depth, each with its class.

#include <string>

#include "reports/forms/control_report_base.h"

namespace reports {

class TControlIndexReport : public TFormReportBase {
 public:
  TControlIndexReport(const framework::TReportPropertyBag& bag, int kind) : TFormReportBase(bag, kind) {}
  explicit TControlIndexReport(framework::TReportFormat format) : TFormReportBase(format) {}

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;

 private:
  void WriteObj(const model::TDfmObject* object);

};

}  // namespace reports
