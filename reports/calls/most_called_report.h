#pragma once

// The Most called report (kind 24): the subprograms of the reported modules
// that are used from two or more places, the most used first, with the
// number of uses. Module blocks are never listed.

#include <string>

#include "reports/framework/code_report.h"

namespace reports {

class TMostCalledReport : public framework::TAbsCodeReport {
 public:
  TMostCalledReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TMostCalledReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  void FillSectionIndex(foundation::TAutoStringList& lines) override;
  std::string GetSectionTitle(int section) const override;

  // The number of references that read (call or take) the element.
  static int UseCount(const model::TAbsElement* element);

 private:
  void CollectCalled(const model::TIdList& list);
};

}  // namespace reports
