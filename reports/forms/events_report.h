#pragma once

// The Events report (kind 52, EVEN): which event handlers the form files
// link to which controls, per module, both ways round.

#include <string>
#include <string_view>
#include <vector>

#include "reports/forms/control_report_base.h"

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
  // A property of a form object that links an event to a handler; the
  // texts are views into the object's property texts.
  struct TEventLink {
    const model::TDfmObject* Object;
    std::string_view Name;   // the event property
    std::string_view Value;  // the handler
  };
  std::vector<TEventLink> CollectLinks() const;
  // A section's lines, sorted, one of equal fields: controls with their
  // events, or (by_event) events with their controls.
  std::vector<TFormLine> MakeLines(const std::vector<TEventLink>& links, bool by_event) const;
  void WriteEventSection(int section, const std::vector<TEventLink>& links);

};

}  // namespace reports
