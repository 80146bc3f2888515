#pragma once

// The Property Value report (kind 49, PRVA): the values of the properties
// the project's ticked property checks name, for every form object of the
// named type or a descendant, so that texts and settings can be reviewed in
// one place. Also the ticked-check list and the body both property reports
// share.

#include <functional>
#include <string>
#include <vector>

#include "foundation/auto_lists.h"
#include "reports/forms/control_report_base.h"

namespace reports {

// A ticked entry "Type;Property1" of a property-check list.
struct TPropertyCheck {
  std::string Type;      // empty: every type
  std::string Property;  // empty: every property
};
// The ticked entries (last character "1") in list order.
std::vector<TPropertyCheck> TickedPropertyChecks(const foundation::IAutoStringList& list);

// Hit count, then the section with its lines (or "(none)", or the
// not-examined line when no check is ticked).
void WritePropertyCheckSection(framework::TAbsCodeReport& report, framework::TProjectHandler* project,
                               std::string_view title, bool has_checks, int no_checks_reason,
                               const std::vector<TFormLine>& lines, bool hide_zero,
                               const std::function<void()>& time_line);

class TPropertyValueReport : public TFormReportBase {
 public:
  TPropertyValueReport(const framework::TReportPropertyBag& bag, int kind) : TFormReportBase(bag, kind) {}
  explicit TPropertyValueReport(framework::TReportFormat format) : TFormReportBase(format) {}

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;

 private:
  std::vector<TFormLine> CollectLines(const std::vector<TPropertyCheck>& checks) const;

};

}  // namespace reports
