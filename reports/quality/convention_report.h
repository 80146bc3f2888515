#pragma once

// The Convention compliance report (kind 8): names and declarations against
// the usual Delphi naming conventions (type prefixes T, E, P and I, fields
// with F, accessors Get and Set, event properties On, constructors Create,
// destructors Destroy) and against readability rules, in 22 sections.

#include <string>

#include "options/section_table.h"
#include "reports/framework/code_report.h"

namespace model {
class TAbsBaseElement;
}

namespace reports {

class TConventionReport : public framework::TAbsCodeReport {
 public:
  static constexpr int kSectionCount = options::SectionCount(options::TReportKind::kConventionCompliance);

  TConventionReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TConventionReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;

 private:
  // Sections 10 and 11: every constructor or destructor of the run, whatever
  // the Show options say.
  void WriteBadSubprogramNames(int section);
  // Section 13: the with statements that name more than one expression.
  void WriteMultipleWith();
  // The end of a section the body writes itself.
  void FinishOwnSection();
  bool IsUnsuitableName(const model::TAbsBaseElement& e) const;
};

}  // namespace reports
