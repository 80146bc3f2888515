#pragma once

// The Optimization report (kind 5): code that could run faster or use less
// memory. Keeps no state beyond the framework's.

#include <string>

#include "reports/framework/code_report.h"

namespace reports {

class TOptimizationReport : public framework::TAbsCodeReport {
 public:
  static constexpr int kSectionCount = 11;

  TOptimizationReport(const framework::TReportPropertyBag& bag, int kind) : TAbsCodeReport(bag, kind) {}
  explicit TOptimizationReport(framework::TReportFormat format) : TAbsCodeReport(TLookupOnly{}, format) {}

  void WriteBody() override;
  std::string GetSectionTitle(int section) const override;

 private:
  void CollectMissingConstString(const model::TIdList& list);
};

}  // namespace reports
