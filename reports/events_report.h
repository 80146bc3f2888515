#pragma once

// The Events report (kind 52, EVEN): which event handlers the form files
// link to which controls, per module, both ways round.

#include <string>
#include <string_view>
#include <vector>

#include "reports/control_report_base.h"

namespace reports {

class TEventsReport : public TFormReportBase {
 public:
  TEventsReport(const framework::TReportPropertyBag& bag, int kind) : TFormReportBase(bag, kind) {}
  explicit TEventsReport(framework::TReportFormat format) : TFormReportBase(format) {}

  void WriteBody() override;
  // Without form files no section is written, so none is indexed.
  void FillSectionIndex(foundation::TAutoStringList& lines) override;
  std::string GetSectionTitle(int section) const override;
  int FindSourceLine(std::string_view line_text) const override;
  std::string FindIdentifierName(std::string_view line_text, int column) const override;

 private:
  void CollectLinks(std::vector<TFormLine>& by_control, std::vector<TFormLine>& by_event) const;
  void WriteEventSection(int section, const std::vector<TFormLine>& lines);

};

}  // namespace reports
