#pragma once

// The NextGen readiness report (kind 11): declarations and code that the
// reference-counting (NextGen) compilers do not support, above all the
// 1-byte character and string types.

#include <string>
#include <unordered_set>

#include "options/section_table.h"
#include "reports/framework/code_report.h"

namespace reports {

class TNextGenReport : public framework::TAbsCodeReport {
 public:
  static constexpr int kSectionCount = options::SectionCount(options::TReportKind::kNextGenReadiness);

  TNextGenReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TNextGenReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;

 private:
  void CollectUnsupported(const model::TIdList& list, int section);
  void CollectAssembler(const model::TIdList& list, int section);
  void CollectCallFreeTries(const model::TIdList& list, int section);
  // The routines holding a try..except whose try part calls nothing.
  std::unordered_set<const model::TAbsElement*> call_free_routines_;
};

}  // namespace reports
