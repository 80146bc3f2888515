#pragma once

// The Code reduction report (kind 7): declarations and code that can be
// removed or shortened without changing what the program does.

#include <string>

#include "reports/framework/code_report.h"

namespace reports {

class TReductionReport : public framework::TAbsCodeReport {
 public:
  static constexpr int kSectionCount = 24;

  TReductionReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TReductionReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;
  void WriteIdentifierItem(const framework::TReportItem& item, int indent) override;

 private:
  void CollectNeverUsed(const model::TIdList& list);
  void WriteReadSetLocations(const model::TAbsElement* element, int indent);

  // Location modes of the item writer; all off for section 1.
  bool read_set_locations_ = false, read_set_locations2_ = false, call_locations_ = false;
  bool interfaced_reported_ = true;  // decided once per body
};

}  // namespace reports
