#pragma once

// The Form report (kind 51, FORM): one table row per form of the reported
// modules with the BorderIcons, BorderStyle, FormStyle, Position and font
// name it shows at run time: its own value, else (for an inherited form)
// the value of its nearest ancestor form that sets one, else Delphi's default.
// It uses none of the pair machinery of the control reports, so it stands on
// the code-report base with the run's form objects.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "reports/forms/control_report_base.h"

namespace model {
class TPascalType;
}

namespace reports {

class TFormReport : public TFormReportBase {
 public:
  TFormReport(const framework::TReportPropertyBag& bag, int kind) : TFormReportBase(bag, kind) {}
  explicit TFormReport(framework::TReportFormat format) : TFormReportBase(format) {}

  void WriteBody() override;
  void FillSectionIndex(foundation::TAutoStringList& lines) override;
  std::string GetSectionTitle(int section) const override;
  int FindSourceLine(std::string_view line_text) const override;
  std::string FindIdentifierName(std::string_view line_text, int column) const override;

 private:
  std::string GetBorderIcons(const model::TDfmObject* form);
  int EffectiveBorderStyle(const model::TDfmObject* form) const;
  std::string Padded(std::string text, std::size_t width) const;

  std::vector<model::TDfmObject*> form_list_;  // the root forms, data and web modules left out
  std::unordered_map<const model::TPascalType*, const model::TDfmObject*> form_of_class_;  // first form per class
  bool marked_ = false;                        // a form shows icons its border style hides
};

}  // namespace reports
