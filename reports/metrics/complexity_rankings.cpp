// TComplexityReport: the ranking sections and the chart.
#include "reports/metrics/complexity_report.h"
#include "reports/metrics/complexity_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <string_view>

#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "model/code_elements.h"
#include "model/identifier_lists.h"
#include "model/run_queries.h"
#include "model/text_util.h"
#include "options/report_kinds.h"
#include "reports/framework/project_handler.h"
#include "reports/framework/short_paths.h"
#include "source/source_module.h"
#include "source/source_module_list.h"

namespace reports {

using namespace complexity;
using framework::THtmlAlign;
using framework::TReportFormat;
using model::TAbsSubprog;
using L = model::TIdListIndex;

// Starts a set from elements in their final order; from here on a position in List identifies the
// candidate. NameWidth keeps the current NameColumnWidth, so the names have to be measured before
// this is called.
void TComplexityReport::MakeCandidates(TCandidates& set, std::vector<const model::TAbsElement*> elements) {
  set.Made = true;
  set.Ranked = false;
  set.NameWidth = NameColumnWidth;
  set.List.clear();
  set.List.reserve(elements.size());
  for (const model::TAbsElement* element : elements) set.List.push_back({element, 0});
}

// Makes the folded text of every candidate once and turns their order into integer ranks. Ranked
// then stays on, so later rankings of the same set compare numbers and need no texts for sorting.
void TComplexityReport::RankCandidates(TCandidates& set) {
  TFoldedTexts folded;
  folded.Ends.reserve(set.List.size());
  for (std::size_t i = 0; i < set.List.size(); ++i) folded.Add(CandidateText(set, i));
  RankTexts(set.List, std::move(folded));
  set.Ranked = true;
}

// Brings the rows to be shown, in final order, to the front of rows and leaves the rest in no
// useful order. Making a text is the costly part, so values are compared first and texts are made
// just for rows that can still be shown. The caller must pass a shown that is no larger than the
// number of rows.
void TComplexityReport::OrderShownRows(TCandidates& set, std::vector<TRankedRow>& rows, std::size_t shown) {
  // Rows that tie for the last shown place beyond this many rank the whole set instead.
  constexpr std::size_t kMostTextsMade = 4096;
  // With 0, the index shown - 1 below would wrap around.
  if (shown == 0) return;
  std::nth_element(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(shown - 1), rows.end(),
                   [](const TRankedRow& a, const TRankedRow& b) { return a.Value > b.Value; });
  // The smallest value that gets shown. For the values 9, 5, 5, 5, 2 and two places it is 5: four
  // rows contend, the 2 is out, and the texts decide which 5 takes the second place.
  const int last_value = rows[shown - 1].Value;
  // Only rows of that value or larger can be shown.
  const auto contenders_end =
      std::partition(rows.begin(), rows.end(), [last_value](const TRankedRow& r) { return r.Value >= last_value; });
  const auto contenders = static_cast<std::size_t>(contenders_end - rows.begin());
  // Ranking costs a text for each candidate, but it is done once per set and then serves the other
  // rankings too.
  if (!set.Ranked && contenders > kMostTextsMade) RankCandidates(set);
  if (set.Ranked) {
    std::partial_sort(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(shown), contenders_end,
                      [&set](const TRankedRow& a, const TRankedRow& b) {
                        if (a.Value != b.Value) return a.Value > b.Value;
                        const int rank_a = set.List[a.Position].Rank, rank_b = set.List[b.Position].Rank;
                        // The larger rank comes first, which must agree with the text comparison
                        // further down, or the order would depend on the number of ties.
                        if (rank_a != rank_b) return rank_a > rank_b;
                        // The position settles equal texts. partial_sort is not stable, so without
                        // it such rows could come out in any order.
                        return a.Position < b.Position;
                      });
    return;
  }
  // The folded texts of the contenders, compared as the ranks would order them.
  TFoldedTexts folded;
  folded.Ends.reserve(contenders);
  for (std::size_t i = 0; i < contenders; ++i) folded.Add(CandidateText(set, rows[i].Position));
  // Indices are sorted in place of the rows, because folded text i belongs to rows[i] and that
  // pairing must hold during the sort.
  std::vector<std::uint32_t> order(contenders);
  for (std::size_t i = 0; i < contenders; ++i) order[i] = static_cast<std::uint32_t>(i);
  std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown), order.end(),
                    [&](std::uint32_t x, std::uint32_t y) {
                      const TRankedRow& a = rows[x];
                      const TRankedRow& b = rows[y];
                      if (a.Value != b.Value) return a.Value > b.Value;
                      if (const int c = folded.Text(x).compare(folded.Text(y)); c != 0) return c > 0;
                      return a.Position < b.Position;
                    });
  std::vector<TRankedRow> first;
  first.reserve(shown);
  // The rows are gathered in a separate vector first; writing straight into rows could overwrite
  // one that is still to be read.
  for (std::size_t k = 0; k < shown; ++k) first.push_back(rows[order[k]]);
  std::copy(first.begin(), first.end(), rows.begin());
}

// Gives the text that breaks ties between equal values and that the text format prints after the
// value. For a module set the position is an index into counted_modules_; for the others it is one
// into List, and a missing element or location source gives an empty text.
std::string TComplexityReport::CandidateText(const TCandidates& set, std::size_t position) const {
  if (set.Modules) return modules_->GetModuleName(counted_modules_[position]);
  const model::TAbsElement* element = set.List[position].Element;
  const framework::TLocationSource* locations = Locations();
  if (!element || !locations) return {};
  const framework::TIdRec rec = framework::IdentifierTexts(element, ShowImplLineNumber, *locations);
  return FormatItemColumns(rec.Name, rec.Kind, 0, rec.Location);
}

TComplexityReport::TCandidates& TComplexityReport::ModuleCandidates() {
  TCandidates& set = module_candidates_;
  if (set.Made) return set;
  set.Made = true;
  set.Modules = true;
  // Module candidates carry no element, which is how WriteRanking and the chart tell them from the
  // rest. Candidate i stands for counted_modules_[i], so that list must not change while the set
  // is in use.
  set.List.assign(counted_modules_.size(), TCandidate{});
  return set;
}

// Built on the first subprogram ranking and reused by the following ones until WriteBody discards
// it.
TComplexityReport::TCandidates& TComplexityReport::SubprogramCandidates() {
  TCandidates& set = subprogram_candidates_;
  if (set.Made) {
    // The rankings after the first see the name column it measured.
    NameColumnWidth = set.NameWidth;
    return set;
  }
  using K = model::TIdentKind;
  const framework::TIdentifierKindSet kinds =
      framework::IdKinds({Code(K::kModuleBlock), Code(K::kFunction), Code(K::kProcedure), Code(K::kConstructor),
                          Code(K::kDestructor), Code(K::kMethodFunction), Code(K::kMethodProcedure),
                          model::kOperatorsSelection});
  std::vector<const model::TAbsElement*> subs = CollectElementsByKey(
      kinds,
      [this](const model::TAbsElement* e) {
        const TAbsSubprog* sub = model::AsSubprog(e);
        if (!sub || sub->IsPredefined() || DeclIsSuppressed(sub, kKind, 0)) return false;
        // Subprograms without a name and those whose name starts with '@' are left out, besides
        // the predefined and suppressed ones.
        return !NameIsEmpty(*sub) && !NameStartsWith(*sub, '@');
      },
      [](const model::TAbsElement* e) {
        // The key is the name qualified by its type, so methods with the same name in different
        // classes get different keys.
        std::string key;
        e->AppendTypeQualifiedNameTo(key);
        return key;
      });
  // Has to come before MakeCandidates, which both stores the measured width and takes over the
  // vector this lambda reads.
  MeasureElementNames(subs.size(), [&](std::size_t i) { return subs[i]; });
  // Swapping with an empty vector releases the memory as well; clear would keep the capacity.
  std::vector<framework::TReportItem>().swap(Items);
  MakeCandidates(set, std::move(subs));
  // The place of the measures is looked up once here, so that the rankings need not search for it
  // again; a negative place means there is none.
  for (TCandidate& candidate : set.List) candidate.Measured = MeasuredPlace(model::AsSubprog(candidate.Element));
  return set;
}

// Collects by way of Items, then moves the element pointers to the set and empties Items again, so
// nothing is left there for later sections.
TComplexityReport::TCandidates& TComplexityReport::ClassCandidates() {
  TCandidates& set = class_candidates_;
  if (set.Made) {
    NameColumnWidth = set.NameWidth;
    return set;
  }
  CollectElements(framework::IdKinds({Code(model::TIdentKind::kType)}), [this](const model::TIdList& list) {
    for (const model::TAbsElement* e : list) {
      const model::TPascalType* type = model::AsType(e);
      if (!type || !type->IsType() || type->IsPredefined()) continue;
      const int kind = type->GetTypeKind();
      // Class and old-style object types are ranked; other type kinds are not.
      if (kind != Code(model::TPasTypeKind::kClass) && kind != Code(model::TPasTypeKind::kObject)) continue;
      if (!DeclIsSuppressed(type, kKind, 0)) AddElementItem(type);
    }
  });
  std::vector<const model::TAbsElement*> classes;
  classes.reserve(Items.size());
  for (const framework::TReportItem& item : Items) classes.push_back(item.Element);
  std::vector<framework::TReportItem>().swap(Items);
  MakeCandidates(set, std::move(classes));
  return set;
}

// Computes one value per counted module, in the order of the module candidates, as WriteRanking
// pairs values and candidates by position. The index runs from 0 to 8, for sections 3 to 11.
void TComplexityReport::WriteModuleRanking(int section, int index, const char* tag) {
  TCandidates& set = ModuleCandidates();
  std::vector<int> values;
  values.reserve(counted_modules_.size());
  for (int module : counted_modules_) {
    const TMetrics m = ModuleMetrics(module);
    int value = 0;
    switch (index) {
      case 0: value = m.Lines; break;
      case 1: value = m.LOC; break;
      case 2: value = m.DP; break;
      // Ratios pass through Hundredths to become integers, so counts and ratios share one sorting
      // path; RankValueText receives the index along with the value for printing.
      case 3: value = Hundredths(Ratio(m.DP, m.LOC)); break;
      case 4: value = Hundredths(Ratio(static_cast<double>(m.Chars), m.LOC)); break;
      case 5: value = m.CommentLines; break;
      case 6: value = Hundredths(Ratio(m.CommentLines, m.Lines)); break;
      case 7: value = Hundredths(Ratio(m.CommentLines, m.LOC)); break;
      case 8: value = Hundredths(Ratio(static_cast<double>(m.CommentChars), static_cast<double>(m.Chars))); break;
      default: break;
    }
    values.push_back(value);
  }
  WriteRanking(section, index, tag, set, values);
}

void TComplexityReport::WriteSubprogramRanking(int section, int index, const char* tag) {
  TCandidates& set = SubprogramCandidates();
  std::vector<int> values;
  values.reserve(set.List.size());
  for (const TCandidate& candidate : set.List) {
    const TAbsSubprog* sub = model::AsSubprog(candidate.Element);
    // Uses the place found when the set was built and falls back to SubMetrics for a subprogram
    // without one.
    const TSubMetrics& sm =
        candidate.Measured >= 0 ? MeasuredAt(static_cast<std::size_t>(candidate.Measured)) : SubMetrics(sub);
    const TSubMetrics& m = sm;
    // A negative line count marks missing measures. The ratios then become 0 instead of being
    // computed from such numbers, and WriteRanking drops values below 2.
    const bool known = m.Lines >= 0;
    int value = 0;
    switch (index) {
      case 9: value = m.Lines; break;
      case 10: value = m.LOC; break;
      case 11: value = sm.RawDP; break;
      case 12: value = known ? Hundredths(Ratio(sm.RawDP, m.LOC)) : 0; break;
      case 13: value = known ? Hundredths(Ratio(static_cast<double>(m.Chars), m.LOC)) : 0; break;
      case 14: value = m.CommentLines; break;
      case 15: value = known ? Hundredths(Ratio(m.CommentLines, m.Lines)) : 0; break;
      case 16: value = known ? Hundredths(Ratio(m.CommentLines, m.LOC)) : 0; break;
      case 17: value = known ? Hundredths(Ratio(static_cast<double>(m.CommentChars), static_cast<double>(m.Chars))) : 0; break;
      // The parameter count comes from the declaration, so it does not depend on the measures. sub
      // is not null, since the candidate filter rejected everything that is no subprogram.
      case 18: value = sub->GetParamCount(); break;
      default: break;
    }
    values.push_back(value);
  }
  WriteRanking(section, index, tag, set, values);
}

// Counts members per class: methods for index 19, fields for 20 and properties for the rest. A
// class with three method procedures and one constructor gets 4 for index 19.
void TComplexityReport::WriteClassRanking(int section, int index, const char* tag) {
  TCandidates& set = ClassCandidates();
  // Members counted by owner in one pass over their lists.
  std::unordered_map<const model::TAbsBaseElement*, int> members;
  // Without identifier lists the map stays empty, every class gets 0 and the ranking has no rows.
  if (const model::TIdentifierLists* lists = RunLists(Project)) {
    std::vector<L> member_lists;
    if (index == 19) member_lists = {L::kMethodProcedures, L::kMethodFunctions, L::kConstructors, L::kDestructors};
    else if (index == 20) member_lists = {L::kFields};
    else member_lists = {L::kProperties};
    for (L list : member_lists)
      for (const model::TAbsElement* e : lists->Get(list))
        if (const model::TAbsBaseElement* base = model::AsBase(e); base && base->GetOwnerLink())
          ++members[base->GetOwnerLink()];
  }
  std::vector<int> values;
  values.reserve(set.List.size());
  for (const TCandidate& candidate : set.List) {
    // The key is the address of the owner, so classes with the same name in different modules are
    // counted apart.
    auto found = members.find(model::AsBase(candidate.Element));
    values.push_back(found == members.end() ? 0 : found->second);
  }
  WriteRanking(section, index, tag, set, values);
}

// Writes one ranking section in the chosen format. values[i] must belong to set.List[i], so both
// need the same length.
void TComplexityReport::WriteRanking(int section, int index, const char* tag, TCandidates& set,
                                     const std::vector<int>& values) {
  const framework::TLocationSource* locations = Locations();
  const options::TProjectOptionsHandler* opts = ProjectOptions();
  // A negative count shows no rows, and (unlike 0) no "(none)" either.
  const int max_rated = opts ? opts->Options().MaxRatedItems : 10;
  // A negative limit is raised to 0 before the cast, which would otherwise make it a huge row
  // count.
  const std::size_t max_rows = static_cast<std::size_t>(std::max(0, max_rated));
  std::vector<TRankedRow> kept;
  // Values below 2 are not worth a rank. From 1, 7, 0, 2 the rows kept are 7 at position 1 and 2
  // at position 3; counting them first allows an exact reserve.
  kept.reserve(static_cast<std::size_t>(std::count_if(values.begin(), values.end(), [](int v) { return v >= 2; })));
  for (std::size_t i = 0; i < set.List.size(); ++i)
    if (values[i] >= 2) kept.push_back({values[i], static_cast<std::uint32_t>(i)});
  const std::size_t shown = std::min(kept.size(), max_rows);
  OrderShownRows(set, kept, shown);
  // Safe to cut only after OrderShownRows, which has moved the rows to show to the front.
  kept.resize(shown);
  BeginSection(kKind, section, GetSectionTitle(section));
  if (!kept.empty()) {
    if (Format_ == TReportFormat::kHtml) Output_->Add(framework::HtmlTableOn(ClassTableBorder, -1, 1, 1, 1, 0));
    for (const TRankedRow& row : kept) {
      const std::string value = RankValueText(row.Value, index);
      const TCandidate& c = set.List[row.Position];
      framework::TIdRec rec;
      if (c.Element && locations) rec = framework::IdentifierTexts(c.Element, ShowImplLineNumber, *locations);
      // Filled for modules alone; for elements the name comes from rec.
      const std::string module_name = c.Element ? std::string() : CandidateText(set, row.Position);
      switch (Format_) {
        case TReportFormat::kText:
          Output_->Add(foundation::TrimRight(value + "  " + CandidateText(set, row.Position)));
          break;
        case TReportFormat::kHtml:
          if (!c.Element)
            Output_->Add(framework::HtmlTableRow({foundation::Trim(value), module_name}, {ClassNumeric, ClassIdName},
                                                 {THtmlAlign::haRight, THtmlAlign::haLeft}, {}, {}, 0, false, true, true));
          else
            Output_->Add(framework::HtmlTableRow(
                {foundation::Trim(value), foundation::Trim(rec.Name), foundation::Trim(rec.Kind), foundation::Trim(rec.Location)},
                {ClassNumeric, ClassIdName, ClassIdType, ClassIdLocation},
                {THtmlAlign::haRight, THtmlAlign::haLeft, THtmlAlign::haLeft, THtmlAlign::haLeft}, {}, {}, 0, false,
                true, true));
          break;
        case TReportFormat::kXml: {
          Xml_->OpenElement("item");
          Xml_->WriteElement("id", c.Element ? foundation::Trim(rec.Name) : module_name);
          Xml_->WriteElement(tag, foundation::Trim(value));
          if (c.Element) {
            Xml_->WriteElement("kind", model::KindStr(c.Element));
            const std::string location =
                locations ? foundation::Trim(framework::GetLocationText(c.Element, true, ShowImplLineNumber, *locations))
                          : std::string();
            // Splits the location at the first semicolon: "main;12" gives locmod "main" and
            // locline "12". Without a semicolon the whole text goes to locmod and locline is left
            // out.
            const std::size_t sep = location.find(';');
            Xml_->WriteElement("locmod", location.substr(0, sep));
            if (sep != std::string::npos) Xml_->WriteElement("locline", location.substr(sep + 1));
          }
          Xml_->CloseElement();
          break;
        }
      }
    }
    if (Format_ == TReportFormat::kHtml) {
      Output_->Add(framework::HtmlTableOff(0));
      // A chart needs at least two bars; without project options it counts as switched on.
      if ((!opts || opts->Options().ComplexityCharts) && kept.size() >= 2) {
        // Lends the rows and their set to FillChartSeries, which has no other way to get them, as
        // the report itself is passed as the chart's source. Both are reset right after the image,
        // so no pointer to the set stays behind.
        shown_ = kept;
        shown_set_ = &set;
        framework::WriteChartImage(*this, *this, index, "CVX");
        shown_.clear();
        shown_set_ = nullptr;
      }
    }
  } else if (max_rated >= 0) {
    WriteNone();
  }
}

void TComplexityReport::CreateChartSeries(framework::TChart& chart, int) {
  // Adds the one series that FillChartSeries later fills as the front one; without it that method
  // returns with no bars.
  chart.AddSeries({}, framework::TChartSeriesStyle::kHorizontalBar, 0x0000FF);
}

void TComplexityReport::FillChartSeries(framework::TChart& chart, int Number) {
  // The shown rows come with their candidates.
  if (chart.Series.empty() || !shown_set_) return;
  const framework::TLocationSource* locations = Locations();
  // The largest row at the top: bars from the last shown row to the first.
  for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
    const TCandidate& c = shown_set_->List[it->Position];
    std::string label = c.Element ? std::string() : CandidateText(*shown_set_, it->Position);
    // Numbers 0 to 8 are module rankings, whose label is already set above. For subprograms and
    // classes the bar shows the name alone, without kind and location.
    if (Number > 8 && c.Element && locations)
      label = foundation::Trim(framework::IdentifierTexts(c.Element, ShowImplLineNumber, *locations).Name);
    chart.Series.front().Add(it->Value, label);
  }
}

void TComplexityReport::SetupChart(framework::TChart& chart, int) {
  chart.Width = 600;
  chart.Height = 400;
  chart.Title = CurrentSectionTitle;
  chart.TitleFont = "Times New Roman";
  chart.TitleFontSize = 16;
  chart.TitleColor = 0x000000;
  chart.BackGradient = true;
  chart.ShowLegend = false;
}

// Runs the sections in ascending order, which the caches rely on: module rankings up to section
// 11, subprogram rankings up to 21, class rankings after that.
void TComplexityReport::WriteBody() {
  PrepareRun();
  const framework::TLocationSource* locations = Locations();
  (void)locations;
  for (int section = 1; section <= kSectionCount; ++section) {
    if (IsCancelled()) return;
    // Stands before the section set check, so the memory is released even when section 22 itself
    // is switched off. No section from here on may use the subprogram candidates.
    if (section == 22) {
      // The class rankings read neither the subprograms' measures nor their candidates.
      measured_subs_ = {};
      sub_metrics_ = {};
      measured_ = {};
      other_metrics_ = {};
      subprogram_candidates_ = {};
    }
    if (!options::SectionInSet(SectionSet, section)) {
      if (section == 2 && Project) Project->SetReportHits(kKind, 2, -1);
      continue;
    }
    // The long names section leaves the loop body here and so takes no part in the timing and
    // closing steps below.
    if (section == 2) {
      WriteLongNames();
      continue;
    }
    if (ShowReportTime) foundation::StartTimer(SectionTimer);
    // Section 3 has index 0, section 12 index 9 and section 22 index 19. For section 1 the result
    // is negative, but the table does not use it.
    const int index = section - 3;
    if (section == 1)
      WriteTable();
    else if (section <= 11)
      WriteModuleRanking(section, index, kRankTags[static_cast<std::size_t>(index)]);
    else if (section <= 21)
      WriteSubprogramRanking(section, index, kRankTags[static_cast<std::size_t>(index)]);
    else
      WriteClassRanking(section, index, kRankTags[static_cast<std::size_t>(index)]);
    // A cancel during the section ends the report at once; the section is then not marked as
    // written.
    if (IsCancelled()) return;
    SectionWritten = true;
    if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
    EndSection();
    SectionTimer.reset();
  }
  WriteNoneWhenNothingWritten();
}

}  // namespace reports
