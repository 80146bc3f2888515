/*
 * Finds the subprograms with at least two reading references and writes them as a single section.
 * WriteBody fills Items through CollectCalled, records their number as the hit count and then
 * writes them. UseCount serves as the filter, the ranking key and the printed number, so the three
 * agree as long as the references do not change in between. XML keeps the order of Items, while
 * text and HTML first build all lines in a separate vector and sort that.
 */
#include "reports/calls/most_called_report.h"

#include <algorithm>
#include <vector>

#include "foundation/string_utils.h"
#include "model/element.h"
#include "model/identifier_lists.h"
#include "model/run_queries.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/html_writer.h"
#include "reports/framework/identifier_items.h"
#include "reports/framework/project_handler.h"
#include "reports/framework/xml_writer.h"
#include "source/code_reference.h"

namespace reports {

using framework::IdKinds;
using framework::TReportFormat;
using model::TIdentKind;

namespace {
constexpr int kKind = options::Code(options::TReportKind::kMostCalled);
// Least width of the right-aligned count in text output; a longer count is written whole.
constexpr std::size_t kCountWidth = 8;

// Text already as wide as the column is returned uncut, so a long name pushes the rest of its line
// to the right.
std::string PadRight(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}
}  // namespace

std::string TMostCalledReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

void TMostCalledReport::FillSectionIndex(foundation::TAutoStringList& lines) { FillSectionIndexOfKind(lines, kKind); }

// Deleted references and those that do not read the element are skipped, and an element without a
// reference list counts as 0. Of five references with one deleted and one that only writes, three
// are counted.
int TMostCalledReport::UseCount(const model::TAbsElement* element) {
  const source::TCodeReferenceList* refs = element->GetReferences();
  if (!refs) return 0;
  int count = 0;
  source::TCodeReferenceListEnumerator it(*refs);
  while (it.MoveNext()) {
    const source::TCodeReference ref = it.GetCurrent();
    if (!ref.IsDeleted() && ref.IsRead()) ++count;
  }
  return count;
}

void TMostCalledReport::CollectCalled(const model::TIdList& list) {
  // The null test has to come first, since UseCount dereferences the element. A count of exactly 1
  // is left out; 2 is the smallest that gets in.
  for (const model::TAbsElement* element : list)
    if (element && !DeclIsSuppressed(element, kKind, 0) && UseCount(element) > 1) AddElementItem(element);
}

void TMostCalledReport::WriteBody() {
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  CollectElements(IdKinds({Code(TIdentKind::kFunction), Code(TIdentKind::kProcedure), Code(TIdentKind::kConstructor),
                           Code(TIdentKind::kDestructor), Code(TIdentKind::kMethodFunction),
                           Code(TIdentKind::kMethodProcedure), model::kOperatorsSelection}),
                  [this](const model::TIdList& list) { CollectCalled(list); });
  // Counts the listed subprograms, not their uses: two subprograms used 5 and 3 times give 2 hits.
  // Items must be complete by now.
  if (Project) Project->SetReportHits(kKind, 1, static_cast<int>(Items.size()));
  BeginSection(kKind, 1, GetSectionTitle(1));
  SectionWritten = true;
  const framework::TLocationSource* locations = Locations();
  // Without a location source no item text can be built, so that case shares the branch for an
  // empty list. XML writes no item here.
  if (Items.empty() || !locations) {
    if (Format_ == TReportFormat::kText) Output_->Add(std::string(12, ' ') + "(none)");
    else if (Format_ == TReportFormat::kHtml) Output_->Add("(none)<br>");
  } else if (Format_ == TReportFormat::kXml) {
    // Item order, not ranked.
    for (const framework::TReportItem& item : Items) {
      const framework::TIdRec rec = framework::IdentifierTexts(item.Element, ShowImplLineNumber, *locations);
      Xml_->OpenElement("item");
      Xml_->WriteElement("id", item.Element->GetName());
      Xml_->WriteElement("numcalled", std::to_string(UseCount(item.Element)));
      Xml_->WriteElement("kind", foundation::Trim(rec.Kind));
      Xml_->WriteElement("locmod", foundation::Trim(rec.Location));
      Xml_->CloseElement();
      NoteItemWritten(1, item);
    }
  } else {
    // Ranked by descending count (numerically, so any count ranks right),
    // equal counts by their line text.
    struct TRanked {
      int count;
      std::string text;
      // Points into Items, so Items must not grow, shrink or be reordered while the ranking is in
      // use.
      const framework::TReportItem* item;
    };
    std::vector<TRanked> ranked;
    ranked.reserve(Items.size());
    for (const framework::TReportItem& item : Items) {
      const framework::TIdRec rec = framework::IdentifierTexts(item.Element, ShowImplLineNumber, *locations);
      const int count = UseCount(item.Element);
      std::string text;
      if (Format_ == TReportFormat::kText)
        text = PadRight(rec.Name, static_cast<std::size_t>(NameColumnWidth)) + rec.Kind + foundation::Trim(rec.Location);
      else
        text = framework::HtmlTableRow({std::to_string(count), rec.Name, foundation::Trim(rec.Kind),
                                        foundation::Trim(rec.Location)},
                                       {ClassNumeric, ClassIdName, ClassIdType, ClassIdLocation},
                                       {framework::THtmlAlign::haRight}, {}, {}, 0, false, true, true);
      ranked.push_back({count, std::move(text), &item});
    }
    // Items equal in both count and text keep their order from Items, so the same input gives the
    // same output.
    std::stable_sort(ranked.begin(), ranked.end(), [](const TRanked& a, const TRanked& b) {
      if (a.count != b.count) return a.count > b.count;
      return foundation::CompareText(a.text, b.text) < 0;
    });
    if (Format_ == TReportFormat::kHtml) Output_->Add(framework::HtmlTableOn(ClassTableBorder, -1, 1, 1, 1, 0));
    for (const TRanked& r : ranked) {
      if (Format_ == TReportFormat::kText) {
        std::string count = std::to_string(r.count);
        // The size test keeps the unsigned subtraction from wrapping. A count of 12 gets six
        // blanks before it, and a count of nine digits gets none.
        if (count.size() < kCountWidth) count.insert(0, kCountWidth - count.size(), ' ');
        Output_->Add(count + "  " + r.text);
      } else {
        Output_->Add(foundation::Trim(r.text));
      }
      NoteItemWritten(1, *r.item);
    }
    if (Format_ == TReportFormat::kHtml) Output_->Add(framework::HtmlTableOff(0));
  }
  // The time line belongs inside the section, so it is written before EndSection, and the timer is
  // dropped only after that.
  if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
  EndSection();
  SectionTimer.reset();
}

}  // namespace reports
