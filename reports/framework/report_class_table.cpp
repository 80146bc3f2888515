/*
 * Maps a report kind number to its class name and to the functions that make its report. Register
 * fills one slot per kind, ReportClassOfKind finds a slot again, and CreateReport goes through
 * that lookup to build a report for a run. Kinds outside the range are ignored or answered with an
 * empty result; none of the calls throws for them itself.
 */
#include "reports/framework/report_class_table.h"

#include "reports/framework/code_report.h"

namespace reports::framework {

std::string_view ReportClassNameOfKind(int kind) {
  // Entry 0 is a blank filler, so a kind is its own index: kind 4 gives "TWarningReport". The
  // order of the names is therefore the numbering of the kinds.
  static constexpr std::array<std::string_view, options::kReportKindCount + 1> kNames = {
      "",
      "TContentsReport",
      "TStatusReport",
      "TStrongWarningReport",
      "TWarningReport",
      "TOptimizationReport",
      "TMemoryReport",
      "TReductionReport",
      "TConventionReport",
      "TInconsistentCaseReport",
      "TPrefixReport",
      "TNextGenReport",
      "TTotalsReport",
      "TModuleTotalsReport",
      "TComplexityReport",
      "TOoMetricsReport",
      "TModulesReport",
      "TIdentifierReport",
      "TDuplicateIdentifierReport",
      "TSimilarityReport",
      "TLiteralReport",
      "TSubProgramIndexReport",
      "TBindingReport",
      "TThirdPartyDependencyReport",
      "TMostCalledReport",
      "TCallTreeReport",
      "TCallIndexReport",
      "TReverseCallTreeReport",
      "TExceptionReport",
      "TCompactCrossRefReport",
      "TCrossRefReport",
      "TCondSymbolsReport",
      "TDirectivesReport",
      "TTodoReport",
      "TUsedOutsideReport",
      "TUsesReport",
      "TModuleCallTreeReport",
      "THelpReport",
      "TSearchedStringsReport",
      "TMapFileReport",
      "TClassIndexReport",
      "TClassSummaryReport",
      "TClassHierReport",
      "TOutsideFieldReport",
      "TControlIndexReport",
      "TControlAlignmentReport",
      "TControlSizeReport",
      "TControlTabOrderReport",
      "TControlWarningsReport",
      "TPropertyValueReport",
      "TMissingPropertyReport",
      "TFormReport",
      "TEventsReport",
      "TCloneReport",
      "TMultiWarningReport",
      "TMultiOptimizationReport",
      "TMultiReductionReport",
      "TMultiUsesReport",
  };
  return kind >= 1 && kind <= options::kReportKindCount ? kNames[kind] : std::string_view{};
}

// A second registration of the same kind replaces the first.
void TReportClassTable::Register(int kind, TReportClass report_class) {
  if (kind >= 1 && kind <= options::kReportKindCount) classes_[kind] = report_class;
}

// A slot counts as registered only once Create is set; one with just CreateForLookup still gives
// nullptr. The pointer leads into the table itself, so it is good only while the table lives.
const TReportClass* TReportClassTable::ReportClassOfKind(int kind) const {
  if (kind < 1 || kind > options::kReportKindCount || !classes_[kind].Create) return nullptr;
  return &classes_[kind];
}

std::unique_ptr<TAbsCodeReport> CreateReport(const TReportClassTable& table,
                                             const TReportPropertyBag& bag, int kind) {
  // Create needs no null test here, since the lookup has already turned down slots without it.
  const TReportClass* report_class = table.ReportClassOfKind(kind);
  return report_class ? report_class->Create(bag, kind) : nullptr;
}

}  // namespace reports::framework
