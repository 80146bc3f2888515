#pragma once

// The Control Warnings report (kind 48, COWA): controls that overlap on one
// parent, and the form checks of captions, accelerators, shortcuts, click
// handlers, menu help contexts and hints (docs/reports/control-warnings.md).

#include <string>
#include <vector>

#include "options/section_table.h"
#include "reports/forms/control_report_base.h"

namespace reports {

class TControlWarningsReport : public TFormReportBase {
 public:
  static constexpr int kSectionCount = options::SectionCount(options::TReportKind::kControlWarnings);

  TControlWarningsReport(const framework::TReportPropertyBag& bag, int kind);
  explicit TControlWarningsReport(framework::TReportFormat format) : TFormReportBase(format) {}

  void WriteBody() override;
  void FillSectionIndex(foundation::TAutoStringList& lines) override;
  std::string GetSectionTitle(int section) const override;

 private:
  void WriteOverlapSection();
  std::vector<TFormLine> CollectSection(int section) const;
  std::vector<TFormLine> LabelsWithoutColon() const;
  std::vector<TFormLine> ConflictingAccelerators() const;
  std::vector<TFormLine> AcceleratorsWithoutFocusControl() const;
  std::vector<TFormLine> ConflictingShortcuts() const;
  std::vector<TFormLine> UnassignedOnClick() const;
  // The unit's code may give the object its click: it sets Name.OnClick,
  // fills a menu item's submenu (Name.Add, Name.Insert) or hands it whole
  // to other code.
  bool CodeMayGiveClick(const model::TDfmObject* o, bool menu_item) const;
  std::vector<TFormLine> MenuItemsWithoutHelpContext() const;
  std::vector<TFormLine> HintsNotActivated() const;
  // The objects of the reported forms, each form's objects after its root.
  std::vector<const model::TDfmObject*> ReportedObjects() const;
  TFormLine ObjectLine(const model::TDfmObject* object, std::string text) const;

  // The root objects of the reported modules, in form-object list order.
  std::vector<const model::TDfmObject*> ReportedForms;
};

}  // namespace reports
