/*
 * Gives each multi-project report kind a placeholder class in the report class table, so that a
 * run can create its report and a title lookup can ask for section names. A run makes the frame
 * from a property bag, a lookup from the format alone; both take titles from the options' section
 * catalogue.
 */
#include "reports/framework/multi_report_frames.h"

#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/report_class_table.h"

namespace reports::framework {

std::string MultiReportSectionTitle(int kind, int section) {
  if (kind < options::kFirstMultiReportKind || kind > options::kReportKindCount) return {};
  return options::SectionTitle(kind, section, {});
}

void TMultiReportFrame::WriteBody() {
  const int count = options::SectionCountOfKind(Kind());
  // Cancelling is checked only between sections, so a section once begun is also ended.
  for (int s = 1; s <= count && !IsCancelled(); ++s) {
    if (!options::SectionInSet(SectionSet, s)) continue;
    BeginSection(Kind(), s, GetSectionTitle(s));
    WriteNotExamined(Code(TNotExaminedReason::kNone));
    EndSection();
  }
}

namespace {

std::unique_ptr<TAbsCodeReport> CreateFrame(const TReportPropertyBag& bag, int kind) {
  return std::make_unique<TMultiReportFrame>(bag, kind);
}

// A lookup maker receives only the format, so the kind is fixed as a template argument.
template <int Kind>
std::unique_ptr<TAbsCodeReport> CreateLookupFrame(TReportFormat format) {
  return std::make_unique<TMultiReportFrame>(TAbstractReport::TLookupOnly{}, format, Kind);
}

}  // namespace

void RegisterMultiReportFrames(TReportClassTable& table) {
  using TLookupMaker = std::unique_ptr<TAbsCodeReport> (*)(TReportFormat);
  using options::TReportKind;
  // Indexed by kind minus the first multi-project kind (55 takes entry 1), so the order must
  // follow the kind numbers.
  constexpr TLookupMaker kLookups[] = {
      CreateLookupFrame<Code(TReportKind::kMultiWarnings)>, CreateLookupFrame<Code(TReportKind::kMultiOptimization)>,
      CreateLookupFrame<Code(TReportKind::kMultiReduction)>, CreateLookupFrame<Code(TReportKind::kMultiUses)>};
  for (int kind = options::kFirstMultiReportKind; kind <= options::kReportKindCount; ++kind) {
    // A class registered earlier stays in place.
    if (table.ReportClassOfKind(kind)) continue;
    TReportClass cls;
    cls.ClassName = ReportClassNameOfKind(kind);
    cls.Create = CreateFrame;
    cls.CreateForLookup = kLookups[kind - options::kFirstMultiReportKind];
    table.Register(kind, cls);
  }
}

}  // namespace reports::framework
