#pragma once

// The Warnings report (kind 4): code that compiles but looks suspicious, in
// 63 numbered sections. Section 1 lists interfaced identifiers that only
// their own unit's implementation uses; the other sections are not built yet.

#include <string>
#include <string_view>

#include "reports/framework/code_report.h"

namespace reports {

class TWarningReport : public framework::TAbsCodeReport {
 public:
  static constexpr int kSectionCount = 63;

  TWarningReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TWarningReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;
  void WriteIdentifierItem(const framework::TReportItem& item, int indent) override;
  // Lines "Name in Module(41) Set" name their line and module in the third
  // word; every other line goes by the base rules.
  int FindSourceLine(std::string_view line_text) const override;
  std::string FindIdentifierName(std::string_view line_text, int column) const override;

 protected:
  // When on, each item is followed by one line per reference ("Read",
  // "Set", "Read+Set"). Off for section 1.
  bool read_set_locations_ = false;

 private:
  // Section 1: adds each element the rule selects, in list order.
  void CollectInterfacedUsedInUnitOnly(const model::TIdList& list);
  void WriteReadSetLocations(const model::TAbsElement* element, int indent);
  // Why section 1 cannot be judged in this run; kNone when it can.
  framework::TNotExaminedReason InterfacedUseUnknownReason() const;
};

}  // namespace reports
