#pragma once

// The report class table: kind 1..57 -> how to make the kind's report, for a
// run (with a property bag) or for line lookups only. Filled once at start-up
// and read-only afterwards, so every thread may read it.

#include <array>
#include <memory>
#include <string_view>

#include "options/report_kinds.h"
#include "reports/framework/report_base.h"

namespace reports::framework {

class TAbsCodeReport;

struct TReportClass {
  std::string_view ClassName;  // "TWarningReport"
  std::unique_ptr<TAbsCodeReport> (*Create)(const TReportPropertyBag& bag, int kind) = nullptr;
  std::unique_ptr<TAbsCodeReport> (*CreateForLookup)(TReportFormat format) = nullptr;
};

// The class names of the 57 kinds, by kind (index 0 unused).
std::string_view ReportClassNameOfKind(int kind);

class TReportClassTable {
 public:
  void Register(int kind, TReportClass report_class);
  // nullptr outside 1..57 or for a kind nobody registered.
  const TReportClass* ReportClassOfKind(int kind) const;

 private:
  std::array<TReportClass, options::kReportKindCount + 1> classes_{};
};

// Makes a report of the kind through its class; nullptr when none is registered.
std::unique_ptr<TAbsCodeReport> CreateReport(const TReportClassTable& table,
                                             const TReportPropertyBag& bag, int kind);

}  // namespace reports::framework
