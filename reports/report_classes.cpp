/*
 * Maps each report kind to the two functions that create its report: one for a run, from a
 * property bag and the kind, and one for lookup, from a format alone. BuildTable gives each kind
 * below the first multi-project kind a TFrameReport entry and replaces its makers where
 * kOwnClasses names a built class. Built multi-project kinds are added after that, and
 * RegisterMultiReportFrames gets the table last. StandardReportClasses builds the table once and
 * hands out the same reference from then on. A report class listed in kOwnClasses takes the place
 * of its kind's frame without further code here.
 */
#include "reports/report_classes.h"

#include <array>
#include <utility>

#include "reports/status_report.h"
#include "reports/framework/contents_report.h"
#include "reports/framework/multi_report_frames.h"
#include "reports/quality/optimization_report.h"
#include "reports/quality/memory_report.h"
#include "reports/quality/reduction_report.h"
#include "reports/quality/strong_warning_report.h"
#include "reports/identifiers/class_index_report.h"
#include "reports/identifiers/class_summary_report.h"
#include "reports/identifiers/class_hierarchy_report.h"
#include "reports/identifiers/class_field_access_report.h"
#include "reports/identifiers/todo_report.h"
#include "reports/identifiers/literal_report.h"
#include "reports/identifiers/directives_report.h"
#include "reports/identifiers/cond_symbols_report.h"
#include "reports/identifiers/searched_strings_report.h"
#include "reports/identifiers/similarity_report.h"
#include "reports/report_frames.h"
#include "reports/quality/warning_report.h"
#include "reports/identifiers/brief_cross_reference_report.h"
#include "reports/identifiers/cross_reference_report.h"
#include "reports/identifiers/duplicate_identifier_report.h"
#include "reports/identifiers/identifier_report.h"
#include "reports/identifiers/subprogram_index_report.h"
#include "reports/identifiers/used_outside_report.h"
#include "reports/metrics/totals_report.h"
#include "reports/metrics/complexity_report.h"
#include "reports/calls/uses_report.h"
#include "reports/calls/call_tree_report.h"
#include "reports/quality/convention_report.h"
#include "reports/quality/inconsistent_case_report.h"
#include "reports/quality/prefix_report.h"
#include "reports/quality/nextgen_report.h"
#include "reports/quality/multi_code_reports.h"
#include "reports/calls/call_index_report.h"
#include "reports/calls/most_called_report.h"
#include "reports/calls/exception_report.h"
#include "reports/calls/bindings_report.h"
#include "reports/calls/clone_report.h"
#include "reports/calls/third_party_report.h"
#include "reports/calls/map_file_report.h"
#include "reports/calls/multi_uses_report.h"
#include "reports/metrics/oo_metrics_report.h"
#include "reports/metrics/modules_report.h"
#include "reports/metrics/module_call_tree_report.h"
#include "reports/forms/control_alignment_report.h"
#include "reports/forms/control_size_report.h"
#include "reports/forms/control_tab_order_report.h"
#include "reports/forms/control_index_report.h"
#include "reports/forms/form_report.h"
#include "reports/forms/control_warnings_report.h"
#include "reports/forms/property_value_report.h"
#include "reports/forms/missing_property_report.h"
#include "reports/forms/events_report.h"
#include "reports/forms/help_report.h"

namespace reports {

using framework::TReportClass;
using framework::TReportFormat;
using framework::TReportPropertyBag;

namespace {

// Its address goes into the table, so T needs a constructor that takes the bag and the kind as an
// int. A class without one fails to compile at its row in kOwnClasses.
template <typename T>
std::unique_ptr<framework::TAbsCodeReport> Make(const TReportPropertyBag& bag, int kind) {
  return std::make_unique<T>(bag, kind);
}

// Creates a report that is only asked about itself, so no property bag is needed. T must be
// constructible from the format alone, which TFrameReport is not; that is why the frames have a
// maker of their own below.
template <typename T>
std::unique_ptr<framework::TAbsCodeReport> MakeForLookup(TReportFormat format) {
  return std::make_unique<T>(format);
}

// The lookup signature has room for the format only, yet a frame must know its kind to name its
// sections. The kind is therefore a template argument, which gives each kind a separate function
// with the plain signature.
template <int Kind>
std::unique_ptr<framework::TAbsCodeReport> MakeFrameForLookup(TReportFormat format) {
  return std::make_unique<TFrameReport>(format, Kind);
}

// The lookup makers of the frames, one per kind (index 0 unused).
template <std::size_t... K>
constexpr auto FrameLookupMakers(std::index_sequence<K...>) {
  // Element K is the maker for kind K, so the array is indexed by the kind itself: element 5 is
  // MakeFrameForLookup<5>. Shifting the sequence would make a frame name the sections of another
  // kind.
  return std::array<std::unique_ptr<framework::TAbsCodeReport> (*)(TReportFormat), sizeof...(K)>{
      &MakeFrameForLookup<static_cast<int>(K)>...};
}

// The kinds whose writers are built; every other kind gets its frame.
struct TOwnClass {
  // Meant to be unique within kOwnClasses: the search in BuildTable does not stop at the first
  // match, so of two rows for one ordinary kind the later would win.
  options::TReportKind kind;
  // Both function types are taken from TReportClass, so a change there carries over to this
  // struct, and makers that no longer fit fail to compile in Own.
  decltype(framework::TReportClass::Create) create;
  decltype(framework::TReportClass::CreateForLookup) lookup;
};
// Takes both makers from the same T, so that a row cannot run one class and do its lookups with
// another.
template <typename T>
constexpr TOwnClass Own(options::TReportKind kind) {
  return {kind, &Make<T>, &MakeForLookup<T>};
}
// The order of the rows does not matter, since BuildTable finds them by kind. Ordinary and
// multi-project kinds share the list and are told apart by comparing their code with
// kFirstMultiReportKind. An ordinary kind without a row keeps its frame.
const TOwnClass kOwnClasses[] = {
    Own<framework::TContentsReport>(options::TReportKind::kContents),
    Own<TStatusReport>(options::TReportKind::kStatus),
    Own<TWarningReport>(options::TReportKind::kWarnings),
    Own<TStrongWarningReport>(options::TReportKind::kStrongWarnings),
    Own<TOptimizationReport>(options::TReportKind::kOptimization),
    Own<TMemoryReport>(options::TReportKind::kMemory),
    Own<TReductionReport>(options::TReportKind::kCodeReduction),
    Own<TCompactCrossRefReport>(options::TReportKind::kBriefCrossReference),
    Own<TCrossRefReport>(options::TReportKind::kCrossReference),
    Own<TIdentifierReport>(options::TReportKind::kIdentifiers),
    Own<TDuplicateIdentifierReport>(options::TReportKind::kDuplicateIdentifiers),
    Own<TUsedOutsideReport>(options::TReportKind::kUsedOutsideUnit),
    Own<TSubProgramIndexReport>(options::TReportKind::kSubprogramIndex),
    Own<TTotalsReport>(options::TReportKind::kTotals),
    Own<TModuleTotalsReport>(options::TReportKind::kModuleTotals),
    Own<TComplexityReport>(options::TReportKind::kComplexity),
    Own<TUsesReport>(options::TReportKind::kUses),
    Own<TCallTreeReport>(options::TReportKind::kCallTree),
    Own<TReverseCallTreeReport>(options::TReportKind::kReverseCallTree),
    Own<TCallIndexReport>(options::TReportKind::kCallIndex),
    Own<TMostCalledReport>(options::TReportKind::kMostCalled),
    Own<TExceptionReport>(options::TReportKind::kException),
    Own<TBindingReport>(options::TReportKind::kBindings),
    Own<TCloneReport>(options::TReportKind::kClone),
    Own<TThirdPartyDependencyReport>(options::TReportKind::kThirdParty),
    Own<TMapFileReport>(options::TReportKind::kMapFile),
    Own<TClassIndexReport>(options::TReportKind::kClassIndex),
    Own<TClassSummaryReport>(options::TReportKind::kClassSummary),
    Own<TClassHierReport>(options::TReportKind::kClassHierarchy),
    Own<TOutsideFieldReport>(options::TReportKind::kClassFieldAccess),
    Own<TTodoReport>(options::TReportKind::kToDo),
    Own<TLiteralReport>(options::TReportKind::kLiteralStrings),
    Own<TDirectivesReport>(options::TReportKind::kDirectives),
    Own<TCondSymbolsReport>(options::TReportKind::kConditionalSymbols),
    Own<TSearchedStringsReport>(options::TReportKind::kSearchedStrings),
    Own<TSimilarityReport>(options::TReportKind::kSimilarity),
    Own<TConventionReport>(options::TReportKind::kConventionCompliance),
    Own<TInconsistentCaseReport>(options::TReportKind::kInconsistentCase),
    Own<TPrefixReport>(options::TReportKind::kPrefix),
    Own<TNextGenReport>(options::TReportKind::kNextGenReadiness),
    Own<TMultiWarningReport>(options::TReportKind::kMultiWarnings),
    Own<TMultiOptimizationReport>(options::TReportKind::kMultiOptimization),
    Own<TMultiReductionReport>(options::TReportKind::kMultiReduction),
    Own<TOoMetricsReport>(options::TReportKind::kOOMetrics),
    Own<TModulesReport>(options::TReportKind::kModules),
    Own<TModuleCallTreeReport>(options::TReportKind::kModuleCallTree),
    Own<TControlIndexReport>(options::TReportKind::kControlIndex),
    Own<TControlAlignmentReport>(options::TReportKind::kControlAlignment),
    Own<TControlSizeReport>(options::TReportKind::kControlSize),
    Own<TControlTabOrderReport>(options::TReportKind::kControlTabOrder),
    Own<TControlWarningsReport>(options::TReportKind::kControlWarnings),
    Own<TPropertyValueReport>(options::TReportKind::kPropertyValue),
    Own<TMissingPropertyReport>(options::TReportKind::kMissingPropertyValue),
    Own<TFormReport>(options::TReportKind::kForm),
    Own<TEventsReport>(options::TReportKind::kEvents),
    Own<THelpReport>(options::TReportKind::kHelp),
    Own<TMultiUsesReport>(options::TReportKind::kMultiUses),
};

framework::TReportClassTable BuildTable() {
  // One longer than the kind count because index 0 is unused: with 60 kinds the sequence runs from
  // 0 to 60, so index 60 is still inside the array.
  static constexpr auto kFrameLookups =
      FrameLookupMakers(std::make_index_sequence<options::kReportKindCount + 1>{});
  framework::TReportClassTable table;
  // The multi-project kinds get their own frames, which carry their section titles.
  using options::TReportKind;
  for (int kind = Code(TReportKind::kContents); kind < options::kFirstMultiReportKind; ++kind) {
    TReportClass report_class{framework::ReportClassNameOfKind(kind), &Make<TFrameReport>,
                              kFrameLookups[kind]};
    for (const TOwnClass& own : kOwnClasses)
      if (Code(own.kind) == kind) {
        // Both makers are replaced together. The class name stays, as it comes from the kind and
        // not from the class that writes the report.
        report_class.Create = own.create;
        report_class.CreateForLookup = own.lookup;
      }
    table.Register(kind, report_class);
  }
  // Multi-project kinds that are built; the frames fill the rest.
  for (const TOwnClass& own : kOwnClasses)
    if (Code(own.kind) >= options::kFirstMultiReportKind)
      table.Register(Code(own.kind), {framework::ReportClassNameOfKind(Code(own.kind)), own.create, own.lookup});
  // Has to follow the loop above: it is left to fill the kinds that have no built class yet, so
  // the built ones must already be in the table.
  framework::RegisterMultiReportFrames(table);
  return table;
}

}  // namespace

const framework::TReportClassTable& StandardReportClasses() {
  // A function-local static is initialised by the first caller, and threads that arrive meanwhile
  // wait for it. It also does not depend on the order in which other source files initialise their
  // globals.
  static const framework::TReportClassTable table = BuildTable();
  return table;
}

}  // namespace reports
