/*
 * Measures the size and decision points of modules and subprograms, writes them as a table in
 * text, HTML or XML, and lists identifiers that reach a minimum length. PrepareRun must come
 * first: it picks the counted modules, groups subprograms into three bucket lists and sums
 * decision points per module. WriteTable then walks the same buckets, or refills them in sorted
 * order, and turns each set of measures into cells through MetricsCells. Subprogram measures are
 * made once and cached, so sorting, summing and writing share them. The list of long names needs
 * none of these caches and reads the identifier lists directly.
 */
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

namespace {

// A minimum, not a limit: a longer cell text is written whole and pushes the rest of its line to
// the right.
constexpr int kCellWidth = 7;
constexpr int kColumns = 9;
constexpr std::string_view kMarkerName = "Module/Subprogram";

// The order must match the cells of MetricsCells, since WriteTableLine pairs tag and text by
// index.
constexpr std::array<const char*, kColumns> kXmlTags = {
    "total_lines", "lines_of_code", "cmt_lines", "cmts_per_total_lines", "cmts_per_lines_of_code", "dp",
    "dp_per_lines_of_code", "chrs_per_lines_of_code", "cmtchars_per_chars"};

// Each column is read downwards over the three rows, so the fourth says "Cmts/ Total Lines". The
// column order is that of MetricsCells.
constexpr std::array<std::array<std::string_view, kColumns>, 3> kHeadWords = {{
    {"Total", "LOC", "Cmt", "Cmts/", "Cmts/", "DP", "DP/", "Chrs/", "CmtCh/"},
    {"Lines", "", "Lines", "Total", "LOC", "", "LOC", "LOC", "Chrs"},
    {"", "", "", "Lines", "", "", "", "", ""},
}};

// Counts compare as they are; ratios equal within a relative 1e-12.
int CompareKeys(double a, double b) {
  // The floor of 1e-12 keeps the tolerance from shrinking to nothing when a key is zero or small.
  // For keys near 1000 the tolerance grows to about 1e-9.
  const double tolerance = std::max(1e-12, 1e-12 * std::min(std::fabs(a), std::fabs(b)));
  if (std::fabs(a - b) <= tolerance) return 0;
  // A larger first key gives 1. The sorts below put a positive result first, so they all run from
  // the largest key down.
  return a > b ? 1 : -1;
}

// The key of sort modes 1..9 over a row's measures (DP as given).
double SortKey(const TComplexityReport::TMetrics& m, int mode) {
  const double lines = m.Lines, loc = m.LOC, cmt = m.CommentLines, dp = m.DP;
  switch (mode) {
    case 1: return lines;
    case 2: return loc;
    case 3: return cmt;
    // A negative count means not known. Its ratio then takes the key 0, so that the row does not
    // sort by a meaningless negative quotient.
    case 4: return m.CommentLines < 0 ? 0 : Ratio(cmt, lines);
    case 5: return m.CommentLines < 0 ? 0 : Ratio(cmt, loc);
    case 6: return dp;
    case 7: return m.DP < 0 || m.LOC < 0 ? 0 : Ratio(dp, loc);
    // Here the exact quotient is the key. Subprogram and folder sorting bypass this case and use
    // the rounded average instead.
    case 8: return m.LOC < 0 ? 0 : Ratio(static_cast<double>(m.Chars), loc);
    case 9: return m.Chars < 0 ? 0 : Ratio(static_cast<double>(m.CommentChars), static_cast<double>(m.Chars));
    default: return 0;
  }
}

// Negative counts stand for unknown values and show as a dash, while a true zero shows as 0.
std::string CountText(long long value) { return value < 0 ? "-" : std::to_string(value); }

// Counts characters of UTF-8 text by skipping continuation bytes, those of the form 10xxxxxx. A
// letter stored as the two bytes C3 A9 therefore adds one to the length, not two.
std::string UnicodeLength(std::string_view text, std::size_t& length) {
  length = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++length;
  return std::string(text);
}

}  // namespace

// Ends holds the offset just past each text, so a text begins where its predecessor ends. Adding
// "ab" and then "c" gives the block "ABC" with the ends 2 and 3.
void TComplexityReport::TFoldedTexts::Add(std::string_view text) {
  const std::size_t at = Block.size();
  Block += text;
  // Folding starts at the old end of the block, so texts added earlier are not touched again. It
  // replaces byte for byte, which keeps the recorded offsets valid.
  for (std::size_t i = at; i < Block.size(); ++i) Block[i] = model::UpperChar(Block[i]);
  Ends.push_back(Block.size());
}

// The view points into Block, so a later Add may leave it dangling. The index must be below the
// number of texts added.
std::string_view TComplexityReport::TFoldedTexts::Text(std::size_t i) const {
  const std::size_t begin = i == 0 ? 0 : Ends[i - 1];
  return std::string_view(Block).substr(begin, Ends[i] - begin);
}

// One sort of folded texts instead of folding in every compare; the texts
// lie end to end in one block, not one string each.
void TComplexityReport::RankTexts(std::vector<TCandidate>& list, TFoldedTexts folded) {
  // Indexes are sorted instead of the candidates, so the list keeps its order and gains only
  // ranks. The folded texts must have been added in the order of the list, one for each candidate.
  std::vector<std::uint32_t> order(list.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint32_t>(i);
  std::sort(order.begin(), order.end(),
            [&](std::uint32_t a, std::uint32_t b) { return folded.Text(a) < folded.Text(b); });
  int rank = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    // Equal texts share a rank, and ranks have no gaps. For "b", "a", "B" the folded order is A,
    // B, B, so the ranks in list order are 1, 0, 1.
    if (i > 0 && folded.Text(order[i]) != folded.Text(order[i - 1])) ++rank;
    list[order[i]].Rank = rank;
  }
}

std::string TComplexityReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

void TComplexityReport::WriteAbbreviations() {
  // A null first entry marks a blank line. An empty first entry continues the block under an empty
  // label column.
  static const char* const kRows[][2] = {
      {"Abbreviations:", "C=Constructor  D=Destructor  F=Function"},
      {"", "FM=Function (method)  MB=Program main block"},
      {"", "P=Procedure  PM=Procedure (method)"},
      {"", "UF=Unit finalization  UI=Unit initialization"},
      {nullptr, nullptr},
      {"", "Chrs=Characters  Cmt=Comment "},
      {"", "DP=Decision Points  LOC=Lines of Code"},
      {"", "CmtCh=Comment Characters"},
      {"", "Chrs=Characters"},
      {nullptr, nullptr},
      {nullptr, nullptr},
  };
  // XML has no branch here, so that format gets no legend.
  if (Format_ == TReportFormat::kText) {
    for (const auto& row : kRows)
      Output_->Add(row[0] ? foundation::TrimRight(PadRight(row[0], 15) + row[1]) : std::string());
  } else if (Format_ == TReportFormat::kHtml) {
    Output_->Add(framework::HtmlTableOn({}, -1, 0, 1, 1, 0));
    for (const auto& row : kRows)
      Output_->Add(row[0] ? framework::HtmlTableRow({row[0], row[1]}, {ClassLegend, ClassLegend}, {}, {}, {}, 0,
                                                    false, true, true)
                          : framework::HtmlTableRowColspan({}, {}, 2, 0, true));
    Output_->Add(framework::HtmlTableOff(0));
  }
}

// The binary search relies on measured_subs_ being sorted by address, as PrepareRun leaves it. The
// result is -1 for a subprogram that is not in it.
int TComplexityReport::MeasuredPlace(const TAbsSubprog* sub) const {
  const auto it = std::lower_bound(measured_subs_.begin(), measured_subs_.end(), sub);
  return it != measured_subs_.end() && *it == sub ? static_cast<int>(it - measured_subs_.begin()) : -1;
}

// Measures on first request and answers from the cache afterwards. The three vectors are parallel,
// so one place addresses the subprogram, its measures and its done flag.
const TComplexityReport::TSubMetrics& TComplexityReport::MeasuredAt(std::size_t place) {
  if (!measured_[place]) {
    Measure(measured_subs_[place], sub_metrics_[place]);
    measured_[place] = true;
  }
  return sub_metrics_[place];
}

// Subprograms outside the prepared list get a map entry of their own, so a caller may ask for any
// subprogram without checking first. A fresh entry is measured once, right after it is inserted.
const TComplexityReport::TSubMetrics& TComplexityReport::SubMetrics(const TAbsSubprog* sub) {
  if (const int place = MeasuredPlace(sub); place >= 0) return MeasuredAt(static_cast<std::size_t>(place));
  auto [it, fresh] = other_metrics_.try_emplace(sub);
  if (fresh) Measure(sub, it->second);
  return it->second;
}

void TComplexityReport::Measure(const TAbsSubprog* sub, TSubMetrics& m) const {
  // Without a known end of the body nothing can be measured, and m keeps the values it was
  // constructed with.
  if (sub->GetBodyEndLocation().Line <= 0) return;
  const std::int32_t heading = sub->IsImplemented() ? sub->GetImplementationLine() : sub->GetLocation().Line;
  m.Lines = sub->GetBodyEndLocation().Line - heading + 1;
  // One pass over the body's lines for the four sums the subprogram's
  // counters would each walk them for.
  const source::TCodeLocation begin = sub->GetBodyLocation();
  // A negative line means the body's start is unknown. The sums become -1, which the table shows
  // as a dash, and the LOC of -1 also keeps the extra path out of DP below.
  if (begin.Line < 0) {
    m.LOC = m.CommentLines = m.Chars = m.CommentChars = m.AverageLength = -1;
  } else {
    const std::int32_t end = sub->GetBodyEndLocation().Line;
    int code_lines = 0, comment_lines = 0, code_chars = 0, comment_chars = 0;
    // When the module cannot be found the loop is skipped and the sums stay 0, which is a count
    // and not the unknown mark of -1.
    if (const source::TSourceModule* module = modules_ ? modules_->GetModule(begin.Module) : nullptr)
      for (std::int32_t line = begin.Line; line <= end; ++line) {
        // A line may hold both code and a comment and then counts in both sums, so LOC and comment
        // lines together can exceed the number of lines.
        const std::uint8_t kinds = module->GetLineKinds(line);
        code_lines += (kinds & source::TSourceModule::kLineHasCode) ? 1 : 0;
        comment_lines += (kinds & source::TSourceModule::kLineHasComment) ? 1 : 0;
        code_chars += module->GetLineCodeChars(line);
        comment_chars += module->GetLineCommentChars(line);
      }
    m.LOC = code_lines;
    m.CommentLines = comment_lines;
    m.Chars = code_chars;
    m.CommentChars = comment_chars;
    // The average is stored as a whole number: 100 characters on 3 code lines give 33. A body
    // without code lines gets 0 and so avoids the division.
    m.AverageLength =
        code_lines == 0 ? 0 : static_cast<int>(RoundHalfEven(static_cast<double>(code_chars) / code_lines));
  }
  // The plain count is kept beside DP because SortSubprograms orders by it.
  m.RawDP = sub->DecisionPoints;
  // A body of more than two code lines is one path more than its decisions.
  m.DP = m.RawDP + (m.LOC > 2 && !sub->IsExternal() ? 1 : 0);
}

// Reads the module's own counters, so the result covers the whole source and not just its listed
// subprograms. Without such a module the measures stay as constructed.
TComplexityReport::TMetrics TComplexityReport::ModuleMetrics(int module_index) const {
  TMetrics m;
  const source::TSourceModule* module = modules_ ? modules_->GetModule(module_index) : nullptr;
  if (!module) return m;
  m.Lines = module->GetTotalLineCount();
  m.LOC = module->GetCodeLineCount();
  m.CommentLines = module->GetCommentLineCount();
  m.Chars = module->GetCodeCharCount();
  m.CommentChars = module->GetCommentCharCount();
  m.AverageLength = module->GetAverageLineLength();
  // DP does not come from the module but from the totals PrepareRun has summed, so this is 0 for
  // modules it does not count and until it has run.
  m.DP = module_index < static_cast<int>(module_dp_.size()) ? module_dp_[static_cast<std::size_t>(module_index)] : 0;
  return m;
}

// Visits the subprograms the table may list, and is the one place that decides which these are.
// Both the first filling of the buckets and a later refill go through it, so they agree on the
// set.
template <class F>
void TComplexityReport::ForEachTableSubprogram(F&& visit) const {
  const model::TIdentifierLists* lists = RunLists(Project);
  if (!lists) return;
  // The order of the lists matters: the buckets are sorted stably, so siblings appear in the table
  // in this order unless a sort mode applies. Operators are not among the lists.
  for (L list : {L::kModuleBlocks, L::kFunctions, L::kProcedures, L::kMethodFunctions, L::kMethodProcedures,
                 L::kConstructors, L::kDestructors})
    for (const model::TAbsElement* e : lists->Get(list)) {
      const TAbsSubprog* sub = model::AsSubprog(e);
      if (!sub || sub->IsPredefined() || DeclIsSuppressed(sub, kKind, 0)) continue;
      // The check on the name's first character drops subprograms beginning with '@'.
      // WriteLongNames leaves out such names too.
      if (NameStartsWith(*sub, '@')) continue;
      if (!ShowLocalIds && sub->GetScopeCode() == Code(model::TScopeCode::kLocal)) continue;
      visit(sub);
    }
}

// Sorting needs all subprograms at once, so this gathers them for the sort modes. The unsorted
// path fills the buckets directly.
std::vector<const TAbsSubprog*> TComplexityReport::CollectTableSubprograms() const {
  std::vector<const TAbsSubprog*> subs;
  ForEachTableSubprogram([&](const TAbsSubprog* sub) { subs.push_back(sub); });
  return subs;
}

// Puts the subprogram into exactly one bucket list. Nesting is tested before ownership, so a
// routine inside a method is filed under that method and not beside it under the class.
void TComplexityReport::AddToBuckets(const TAbsSubprog* sub) {
  const model::TAbsBaseElement* enclosing = sub->GetEnclosing();
  const model::TPascalType* owner = sub->GetOwnerType();
  if (enclosing && enclosing->IsSubprog())
    nested_.push_back({enclosing, sub});
  else if (owner)
    methods_.push_back({owner, sub});
  else
    top_level_.push_back({sub->GetModuleIndex(), sub});
}

namespace {

// The entries of a bucket list sorted by key that have the key: one search
// for the first, the few others follow it.
template <class List, class K>
std::pair<typename List::const_iterator, typename List::const_iterator> BucketOf(const List& list, K key) {
  // The search needs a list sorted in the same order as here. Keys can be pointers, and std::less
  // gives unrelated pointers the total order that a plain comparison does not promise.
  const auto first = std::lower_bound(list.begin(), list.end(), key, [](const typename List::value_type& e, K k) {
    return std::less<>()(e.Key, k);
  });
  // When the key is absent, first stands at a larger key or at the end, the loop does not run, and
  // the caller gets an empty range.
  auto last = first;
  while (last != list.end() && last->Key == key) ++last;
  return {first, last};
}

}  // namespace

// Must run after the last AddToBuckets and before any WalkModule, which searches these lists by
// key. The stable sorts keep entries with equal keys in the order they were added, and that order
// carries the list order or the sort mode into the table.
void TComplexityReport::SortBuckets() {
  std::stable_sort(top_level_.begin(), top_level_.end(), [](const auto& a, const auto& b) { return a.Key < b.Key; });
  auto by_key = [](const auto& a, const auto& b) { return std::less<>()(a.Key, b.Key); };
  std::stable_sort(nested_.begin(), nested_.end(), by_key);
  std::stable_sort(methods_.begin(), methods_.end(), by_key);
  // They stay through the walks and the table: without the room they grew by.
  top_level_.shrink_to_fit();
  nested_.shrink_to_fit();
  methods_.shrink_to_fit();
}

// Returns one walk for the module's free routines, followed by one for each of its types that has
// listed methods. A walk is in preorder: a routine, then all that is nested in it, then its next
// sibling.
std::vector<std::vector<TComplexityReport::TVisit>> TComplexityReport::WalkModule(int module_index) const {
  std::vector<std::vector<TVisit>> walks;
  auto walk = [&](auto first, auto last, const model::TPascalType* owner) {
    std::vector<TVisit> visits;
    // An explicit stack: nesting depth is the source's, not ours to bound.
    struct TFrame {
      const TAbsSubprog* sub;
      int depth;
    };
    std::vector<TFrame> stack;
    // Pushed from last to first, so that the first entry is popped first. The nested entries below
    // are pushed the same way.
    for (auto it = last; it != first;) stack.push_back({(--it)->Sub, 1});
    while (!stack.empty()) {
      const TFrame frame = stack.back();
      stack.pop_back();
      // Only the outermost level carries the owner, so a routine nested in a method is written
      // without the type's name.
      visits.push_back({frame.sub, frame.depth == 1 ? owner : nullptr, frame.depth});
      // If A holds B and C, and B holds D, the visits are A, B, D, C with depths 1, 2, 3, 2.
      const auto [nested, nested_end] = BucketOf(nested_, static_cast<const model::TAbsBaseElement*>(frame.sub));
      for (auto it = nested_end; it != nested;) stack.push_back({(--it)->Sub, frame.depth + 1});
    }
    walks.push_back(std::move(visits));
  };
  // The first walk is present even when it is empty. The table writer skips the separator line for
  // an empty walk.
  if (const auto [routines, routines_end] = BucketOf(top_level_, module_index); routines != routines_end)
    walk(routines, routines_end, nullptr);
  else
    walks.emplace_back();
  // Methods are reached through their owner type, so they appear under the module that declares
  // the type, and the types follow list order.
  if (auto types = module_types_.find(module_index); types != module_types_.end())
    for (const model::TAbsBaseElement* type : types->second)
      if (const auto [methods, methods_end] = BucketOf(methods_, type); methods != methods_end)
        walk(methods, methods_end, model::AsType(type));
  return walks;
}

// Indents by two spaces for each level. The method Open of type TBox with the mark PM at depth 1
// becomes "  TBox.Open (PM)".
std::string TComplexityReport::VisitText(const TVisit& visit) {
  std::string text(static_cast<std::size_t>(visit.Depth) * 2, ' ');
  if (visit.Owner) {
    visit.Owner->AppendNameTo(text);
    text += '.';
  }
  visit.Sub->AppendNameTo(text);
  text += " (";
  text += model::SubProgTypeStr(visit.Sub);
  text += ')';
  return text;
}

// Must stay in step with VisitText, as the width of the name column rests on it. It saves building
// a text for every visit just to measure it.
std::size_t TComplexityReport::VisitTextLength(const TVisit& visit) {
  // GetName's length without the name: only generic parameters add to the interned text.
  auto name_length = [](const model::TAbsBaseElement* e) {
    return e->GetGenericParamElementCount() > 0 ? e->GetName().size() : model::TextOfId(e->GetNameId()).size();
  };
  // The 3 stands for the space and the two parentheses around the mark. For "  TBox.Open (PM)" the
  // sum is 2 + 5 + 4 + 2 + 3 = 16.
  return static_cast<std::size_t>(visit.Depth) * 2 + (visit.Owner ? name_length(visit.Owner) + 1 : 0) +
         name_length(visit.Sub) + model::SubProgTypeStr(visit.Sub).size() + 3;
}

void TComplexityReport::PrepareRun() {
  // Later calls do nothing, so the caches hold for the object's life and callers need not track
  // whether the run is prepared.
  if (prepared_) return;
  prepared_ = true;
  modules_ = RunSourceModules(Project);
  const int count = modules_ ? modules_->GetCount() : 0;
  module_dp_.assign(static_cast<std::size_t>(count), 0);
  counted_modules_.clear();
  for (int i = 0; i < count; ++i) {
    const source::TSourceModule* m = modules_->GetModule(i);
    // This test decides which modules get a DP total, a row in the table and a share in the folder
    // sums.
    if (m && !m->IsSystemUnit() && !m->IsAliasEntry() && m->IsIncludedInReports() && modules_->IsModuleLoaded(i))
      counted_modules_.push_back(i);
  }
  // Class, object and record types by module, in list order: the owners of
  // the methods the table lists.
  module_types_.clear();
  if (const model::TIdentifierLists* lists = RunLists(Project))
    for (const model::TAbsElement* e : lists->Types()) {
      const model::TPascalType* type = model::AsType(e);
      if (!type || type->IsPredefined()) continue;
      const int kind = type->GetTypeKind();
      if (kind == Code(model::TPasTypeKind::kClass) || kind == Code(model::TPasTypeKind::kObject) ||
          kind == Code(model::TPasTypeKind::kRecord))
        module_types_[type->GetModuleIndex()].push_back(type);
    }
  ReleaseBuckets();
  bucketed_ = 0;
  ForEachTableSubprogram([&](const TAbsSubprog* sub) {
    AddToBuckets(sub);
    // WriteTable takes this as its number of subprograms when it reuses the buckets.
    ++bucketed_;
  });
  SortBuckets();
  // Every subprogram the table or a ranking may measure.
  measured_subs_.clear();
  other_metrics_.clear();
  if (const model::TIdentifierLists* lists = RunLists(Project)) {
    // Wider than the table's own set: operators are included, and neither suppression nor the
    // setting for local identifiers applies.
    const L kLists[] = {L::kModuleBlocks,     L::kFunctions,    L::kProcedures,  L::kMethodFunctions,
                        L::kMethodProcedures, L::kConstructors, L::kDestructors, L::kOperators};
    std::size_t count = 0;
    for (L list : kLists) count += static_cast<std::size_t>(lists->Get(list).GetCount());
    measured_subs_.reserve(count);
    for (L list : kLists)
      for (const model::TAbsElement* e : lists->Get(list))
        if (const TAbsSubprog* sub = model::AsSubprog(e); sub && !sub->IsPredefined()) measured_subs_.push_back(sub);
    // Sorting by address is what lets MeasuredPlace search. Removing duplicates then leaves each
    // subprogram a single place.
    std::sort(measured_subs_.begin(), measured_subs_.end());
    measured_subs_.erase(std::unique(measured_subs_.begin(), measured_subs_.end()), measured_subs_.end());
  }
  // Sized after the duplicates are gone, since these two vectors are addressed by the final places
  // in measured_subs_.
  sub_metrics_.assign(measured_subs_.size(), TSubMetrics{});
  measured_.assign(measured_subs_.size(), false);
  // Module totals are known before any section, so the rankings by DP hold
  // also when the table is not written. The walk meets the same subprograms
  // as the table's, so it also measures the table's name column.
  const bool measure = Format_ == TReportFormat::kText && options::SectionInSet(SectionSet, 1);
  longest_visit_ = 0;
  for (int index : counted_modules_) {
    int total = 0;
    for (const std::vector<TVisit>& visits : WalkModule(index))
      for (const TVisit& visit : visits) {
        // Values of zero or below add nothing, so an unknown count cannot lower the module's
        // total. The call also fills the cache that the table reads later.
        if (const int dp = SubMetrics(visit.Sub).DP; dp > 0) total += dp;
        if (measure) longest_visit_ = std::max(longest_visit_, VisitTextLength(visit));
      }
    module_dp_[static_cast<std::size_t>(index)] = total;
  }
  // The table, written first, walks them again in the same order unless a
  // sort mode orders its subprograms.
  const int mode = ProjectOptions() ? ProjectOptions()->Options().ComplexitySortMode : 0;
  // The buckets can be reused only if they already have the order the table wants. Modes 1 to 9
  // need another order, and without section 1 there is no table to use them.
  buckets_kept_ = options::SectionInSet(SectionSet, 1) && !(mode >= 1 && mode <= 9);
  if (!buckets_kept_) ReleaseBuckets();
}

// Clearing the flag together with the lists matters: a set flag over empty lists would make
// WriteTable trust a count with nothing behind it.
void TComplexityReport::ReleaseBuckets() {
  buckets_kept_ = false;
  top_level_ = {};
  nested_ = {};
  methods_ = {};
}

// A ratio becomes a dash when a part is unknown or the divisor is below one, so no division by
// zero takes place. With 40 lines, 25 of code, 10 of comments and a DP of 4, the ratios read 0.25,
// 0.40 and 0.16.
std::array<std::string, 9> TComplexityReport::MetricsCells(const TMetrics& m) {
  auto ratio = [](bool known, double a, double b) { return known ? FixedTwo(a / b) : std::string("-"); };
  return {
      CountText(m.Lines),
      CountText(m.LOC),
      CountText(m.CommentLines),
      ratio(m.CommentLines >= 0 && m.Lines >= 1, m.CommentLines, m.Lines),
      ratio(m.CommentLines >= 0 && m.LOC >= 1, m.CommentLines, m.LOC),
      CountText(m.DP),
      ratio(m.DP >= 0 && m.LOC > 0, m.DP, m.LOC),
      CountText(m.AverageLength),
      ratio(m.Chars >= 1 && m.CommentChars >= 0, static_cast<double>(m.CommentChars), static_cast<double>(m.Chars)),
  };
}

void TComplexityReport::SortModules(std::vector<int>& modules) const {
  const int mode = ProjectOptions() ? ProjectOptions()->Options().ComplexitySortMode : 0;
  if (mode == 0) {
    // The name order covers every module, so the wanted ones are marked first and then picked out
    // in that order.
    std::vector<bool> listed(static_cast<std::size_t>(modules_->GetCount()), false);
    for (int index : modules) listed[static_cast<std::size_t>(index)] = true;
    std::vector<int> sorted;
    sorted.reserve(modules.size());
    for (int index : modules_->IndexesSortedByName())
      if (listed[static_cast<std::size_t>(index)]) sorted.push_back(index);
    modules = std::move(sorted);
    return;
  }
  // Any other mode leaves the modules in the order they came in.
  if (mode < 1 || mode > 9) return;
  std::stable_sort(modules.begin(), modules.end(), [&](int a, int b) {
    const int order = CompareKeys(SortKey(ModuleMetrics(a), mode), SortKey(ModuleMetrics(b), mode));
    if (order != 0) return order > 0;
    // Equal keys fall back to the name, in ascending order although the keys run downwards.
    return modules_->GetModuleName(a) < modules_->GetModuleName(b);
  });
}

// Unlike SortModules this does nothing in mode 0, so subprograms then keep their list order.
void TComplexityReport::SortSubprograms(std::vector<const TAbsSubprog*>& subs) {
  const int mode = ProjectOptions() ? ProjectOptions()->Options().ComplexitySortMode : 0;
  if (mode < 1 || mode > 9) return;
  auto key = [&](const TAbsSubprog* s) {
    const TSubMetrics& m = SubMetrics(s);
    TMetrics raw = m.Table();
    // Sorting uses the count without the extra path, while the table shows it with that path. Two
    // routines with 3 decisions each, shown as 3 and 4, therefore tie and are ordered by name.
    raw.DP = m.RawDP;
    // Mode 8 compares the rounded average that the table shows, so 32.6 and 33.3 both count as 33
    // and tie.
    return mode == 8 ? static_cast<double>(raw.AverageLength) : SortKey(raw, mode);
  };
  std::stable_sort(subs.begin(), subs.end(), [&](const TAbsSubprog* a, const TAbsSubprog* b) {
    const int order = CompareKeys(key(a), key(b));
    if (order != 0) return order > 0;
    return a->GetName() < b->GetName();
  });
}

void TComplexityReport::WriteTable() {
  BeginSection(kKind, 1, GetSectionTitle(1));
  // The buckets keep the list order unless a sort mode orders the subprograms.
  std::size_t count = 0;
  if (buckets_kept_) {
    count = bucketed_;
  } else {
    // Emptied before refilling, since AddToBuckets appends and leftovers would list subprograms
    // twice.
    ReleaseBuckets();
    if (const int mode = ProjectOptions() ? ProjectOptions()->Options().ComplexitySortMode : 0; mode >= 1 && mode <= 9) {
      std::vector<const TAbsSubprog*> subs = CollectTableSubprograms();
      SortSubprograms(subs);
      // Filling in sorted order is enough, because the stable sort by key keeps it within each
      // bucket. The sort mode thus orders siblings and does not break up modules, types or
      // nesting.
      for (const TAbsSubprog* sub : subs) AddToBuckets(sub);
      count = subs.size();
    } else {
      ForEachTableSubprogram([&](const TAbsSubprog* sub) {
        AddToBuckets(sub);
        ++count;
      });
    }
    SortBuckets();
  }
  if (count == 0) {
    ReleaseBuckets();
    WriteNone();
    return;
  }
  std::vector<int> modules = counted_modules_;
  SortModules(modules);
  WriteAbbreviations();

  TMetrics overall{0, 0, 0, 0, -1, 0, 0};
  for (int i = 0; i < modules_->GetCount(); ++i) {
    const source::TSourceModule* m = modules_->GetModule(i);
    // Being loaded is not asked for here, unlike in PrepareRun. A module that is not loaded can
    // add its line counts to the overall row, but its DP total is 0.
    if (!m || m->IsSystemUnit() || m->IsAliasEntry() || !m->IsIncludedInReports()) continue;
    const TMetrics mm = ModuleMetrics(i);
    overall.Lines += mm.Lines, overall.LOC += mm.LOC, overall.CommentLines += mm.CommentLines;
    overall.Chars += mm.Chars, overall.CommentChars += mm.CommentChars, overall.DP += mm.DP;
  }
  // Computed from the sums and not from the modules' averages: 100 characters on 10 lines and 900
  // on 30 give 1000 / 40 = 25, while the mean of 10 and 30 would be 20.
  if (overall.LOC > 0) overall.AverageLength = static_cast<int>(RoundHalfEven(static_cast<double>(overall.Chars) / overall.LOC));

  // Folder sums, in order of first appearance.
  struct TFolder {
    std::string Text;
    TMetrics Sums{0, 0, 0, 0, -1, 0, 0};
  };
  std::vector<TFolder> folders;
  const std::string main_folder = foundation::ExtractFilePath(MainFile_);
  for (int index : counted_modules_) {
    std::string folder = foundation::ExtractFilePath(modules_->GetModule(index)->GetSourceFileName(0));
    // A relative folder is taken from the main file's folder.
    if (!foundation::IsAbsolutePath(folder))
      folder = foundation::IncludeTrailingPathDelimiter(foundation::CombinePathCanonical(main_folder, folder));
    auto it = std::find_if(folders.begin(), folders.end(),
                           [&](const TFolder& f) { return foundation::CompareText(f.Text, folder) == 0; });
    // The insertion may move the vector's storage, so the iterator is taken from its result. The
    // folder keeps the spelling it was first met with.
    if (it == folders.end()) it = folders.insert(folders.end(), TFolder{folder});
    const TMetrics mm = ModuleMetrics(index);
    it->Sums.Lines += mm.Lines, it->Sums.LOC += mm.LOC, it->Sums.CommentLines += mm.CommentLines;
    it->Sums.Chars += mm.Chars, it->Sums.CommentChars += mm.CommentChars, it->Sums.DP += mm.DP;
  }
  // A single folder would hold the sum of all counted modules, so folder rows are written from two
  // folders on.
  if (folders.size() >= 2) {
    const int mode = ProjectOptions() ? ProjectOptions()->Options().ComplexitySortMode : 0;
    for (TFolder& f : folders)
      if (f.Sums.LOC > 0) f.Sums.AverageLength = static_cast<int>(RoundHalfEven(static_cast<double>(f.Sums.Chars) / f.Sums.LOC));
    if (mode == 0)
      std::stable_sort(folders.begin(), folders.end(), [](const TFolder& a, const TFolder& b) { return a.Text < b.Text; });
    else if (mode >= 1 && mode <= 9)
      std::stable_sort(folders.begin(), folders.end(), [mode](const TFolder& a, const TFolder& b) {
        // Folders compare the rounded average in mode 8, as subprograms do.
        const double ka = mode == 8 ? a.Sums.AverageLength : SortKey(a.Sums, mode);
        const double kb = mode == 8 ? b.Sums.AverageLength : SortKey(b.Sums, mode);
        const int order = CompareKeys(ka, kb);
        return order != 0 ? order > 0 : a.Text < b.Text;
      });
    const int width = Format_ == TReportFormat::kHtml ? 18 : 19;
    // Shortened only after sorting, so the order follows the full paths, and before the column is
    // measured, so the width fits what is written.
    for (TFolder& f : folders) f.Text = framework::MinimizeNameByLen(f.Text, width);
  } else {
    folders.clear();
  }

  // The name column fits the longest name of any line.
  std::size_t width = 0;
  if (Format_ == TReportFormat::kText) {
    // longest_visit_ comes from the walk in PrepareRun. The marker alone has 17 characters, so the
    // column is at least 19 wide with the gap of two.
    std::size_t longest = std::max({kMarkerName.size(), std::string_view("Overall").size(), longest_visit_});
    for (const TFolder& f : folders) longest = std::max(longest, f.Text.size());
    for (int index : modules) longest = std::max(longest, modules_->GetModuleName(index).size());
    width = longest + 2;
    if (width < 17) width = 18;
  }
  WriteTableHead(width);
  // The rows go from coarse to fine: the overall sums, the folders, all modules in one block, and
  // then each module again with its subprograms. A null measure asks for a separator line.
  WriteTableLine("Overall", &overall, width);
  WriteTableLine({}, nullptr, width);
  if (!folders.empty()) {
    WriteTableLine({}, nullptr, width);
    for (const TFolder& f : folders) WriteTableLine(f.Text, &f.Sums, width);
  }
  WriteTableLine({}, nullptr, width);
  for (int index : modules) {
    const TMetrics mm = ModuleMetrics(index);
    WriteTableLine(modules_->GetModuleName(index), &mm, width);
  }
  WriteTableLine({}, nullptr, width);
  for (int index : modules) {
    if (IsCancelled()) return;
    const TMetrics mm = ModuleMetrics(index);
    WriteTableLine(modules_->GetModuleName(index), &mm, width);
    for (const std::vector<TVisit>& visits : WalkModule(index)) {
      for (const TVisit& visit : visits) {
        // The measures were cached while PrepareRun summed the module, so this does not walk the
        // source lines again.
        const TMetrics m = SubMetrics(visit.Sub).Table();
        WriteTableLine(VisitText(visit), &m, width);
      }
      if (!visits.empty()) WriteTableLine({}, nullptr, width);
    }
  }
  WriteTableLine({}, nullptr, width);
  // The last walk is done, so the buckets are no longer needed. The cleared flag makes a later
  // WriteTable refill them.
  ReleaseBuckets();
  WriteTableEnd();
}

// For HTML this also sets the cell classes and alignments that WriteTableLine uses, so it must run
// before the first line is written.
void TComplexityReport::WriteTableHead(std::size_t width) {
  switch (Format_) {
    case TReportFormat::kText:
      for (int row = 0; row < 3; ++row) {
        std::string text = PadRight(row == 0 ? kMarkerName : std::string_view(), width);
        for (std::string_view word : kHeadWords[static_cast<std::size_t>(row)]) text += PadLeft(word, kCellWidth);
        Output_->Add(text);
      }
      Output_->Add("");
      break;
    case TReportFormat::kHtml:
      // The heading lines are rows of the table like the others: name cell
      // and number cells carry the same classes and alignment.
      table_classes_.assign(kColumns + 1, ClassNumeric);
      table_classes_[0] = ClassIdName;
      table_aligns_.assign(kColumns + 1, THtmlAlign::haRight);
      table_aligns_[0] = THtmlAlign::haLeft;
      Output_->Add(framework::HtmlTableOn(ClassTableBorder, -1, 1, 1, 1, 0));
      for (int row = 0; row < 3; ++row) {
        framework::THtmlStrings cells{row == 0 ? framework::HtmlText("Module/SubProgram", ClassTableLegend, 0, true)
                                               : std::string(" ")};
        for (std::string_view word : kHeadWords[static_cast<std::size_t>(row)])
          cells.push_back(word.empty() ? std::string(" ") : framework::HtmlText(word, ClassTableLegend, 0, true));
        Output_->Add(framework::HtmlTableRow(cells, table_classes_, table_aligns_, {}, {}, 0, false, false, true));
      }
      Output_->Add(framework::HtmlTableRowColspan({}, {}, kColumns + 1, 0, true));
      break;
    case TReportFormat::kXml: break;
  }
}

// Writes one row in the current format. Without measures it writes a separator, which is an empty
// line in text, a spanning row in HTML and nothing in XML.
void TComplexityReport::WriteTableLine(std::string_view name, const TMetrics* m, std::size_t width) {
  switch (Format_) {
    case TReportFormat::kText: {
      SpillWrittenLines();
      if (!m) {
        Output_->Add("");
        return;
      }
      // The member buffer is reused from line to line, so its storage need not be allocated anew
      // for each row.
      std::string& text = line_;
      constexpr auto cell_width = static_cast<std::size_t>(kCellWidth);
      text.clear();
      text.append(name);
      // A name wider than the column is not cut, and its cells then start further right.
      if (text.size() < width) text.append(width - text.size(), ' ');
      for (const std::string& cell : MetricsCells(*m)) {
        if (cell.size() < cell_width) text.append(cell_width - cell.size(), ' ');
        text += cell;
      }
      Output_->Add(text);
      break;
    }
    case TReportFormat::kHtml: {
      SpillWrittenLines();
      if (!m) {
        Output_->Add(framework::HtmlTableRowColspan({}, {}, kColumns + 1, 0, true));
        return;
      }
      // Trimming removes the indentation made by VisitText, so HTML and XML rows do not show the
      // nesting depth.
      framework::THtmlStrings cells{foundation::Trim(name)};
      for (std::string& text : MetricsCells(*m)) cells.push_back(std::move(text));
      Output_->Add(framework::HtmlTableRow(cells, table_classes_, table_aligns_, {}, {}, 0, false, true, true));
      break;
    }
    case TReportFormat::kXml: {
      if (!m) return;
      SpillWrittenLines();
      Xml_->OpenElement("module_or_subprogram");
      Xml_->WriteElement("name", foundation::Trim(name));
      const std::array<std::string, kColumns> texts = MetricsCells(*m);
      for (std::size_t i = 0; i < texts.size(); ++i) Xml_->WriteElement(kXmlTags[i], texts[i]);
      Xml_->CloseElement();
      break;
    }
  }
}

void TComplexityReport::WriteTableEnd() {
  if (Format_ == TReportFormat::kHtml) Output_->Add(framework::HtmlTableOff(0));
  table_classes_ = {};
  table_aligns_ = {};
}

// XML gets no text for an empty section.
void TComplexityReport::WriteNone() {
  if (Format_ == TReportFormat::kText)
    Output_->Add(std::string(12, ' ') + "(none)");
  else if (Format_ == TReportFormat::kHtml)
    Output_->Add("(none)<br>");
}

void TComplexityReport::WriteLongNames() {
  const options::TProjectOptionsHandler* opts = ProjectOptions();
  // Clamped at 0 before the cast, as a negative setting would otherwise turn into a huge unsigned
  // length that no name could reach. Without options the minimum is 15.
  const std::size_t min_length = static_cast<std::size_t>(std::max(0, opts ? opts->Options().LenIdentifiers : 15));
  std::vector<std::pair<std::size_t, framework::TReportItem>> names;
  if (const model::TIdentifierLists* lists = RunLists(Project)) {
    struct TRow {
      bool shown;
      L list;
    };
    // Pairs each list with the setting that shows it. Modules are listed whatever the settings,
    // and fields appear if either record or class fields are shown.
    const TRow rows[] = {
        {ShowConstants, L::kConstants},     {true, L::kModules},
        {ShowTypes, L::kTypes},             {ShowSubprograms, L::kProcedures},
        {ShowSubprograms, L::kFunctions},   {ShowSubprograms, L::kMethodProcedures},
        {ShowSubprograms, L::kMethodFunctions}, {ShowSubprograms, L::kConstructors},
        {ShowSubprograms, L::kDestructors}, {ShowVariables, L::kVariables},
        {ShowLabels, L::kLabels},           {ShowRecFields || ShowClassFields, L::kFields},
        {ShowProps, L::kProperties},        {ShowParameters, L::kParameters},
    };
    for (const TRow& row : rows) {
      if (!row.shown) continue;
      for (const model::TAbsElement* e : lists->Get(row.list)) {
        // The compiler's own identifiers are not the project's names.
        if (e->IsPredefined()) continue;
        // Types that have a generic origin are left out.
        if (const model::TPascalType* type = model::AsType(e); type && type->GetGenericOrigin()) continue;
        // Most names are short: without generic parameters the interned
        // text tells what the name would, and no name need be made.
        if (const model::TAbsBaseElement* base = model::AsBase(e); base && base->GetGenericParamElementCount() == 0) {
          const std::string& stored = model::TextOfId(e->GetNameId());
          if (stored.empty() || stored[0] == '@') continue;
          // Counts characters as UnicodeLength does, but without making a copy of the text.
          std::size_t stored_length = 0;
          for (unsigned char c : stored)
            if ((c & 0xC0) != 0x80) ++stored_length;
          if (stored_length < min_length) continue;
        }
        // Repeated on the full name because names with generic parameters skipped the quick test
        // above, and their parameters can add to the length.
        std::size_t length = 0;
        const std::string name = UnicodeLength(e->GetName(), length);
        if (name.empty() || name[0] == '@' || length < min_length) continue;
        names.push_back({length, {name, e, e->GetLocation().Line}});
      }
    }
  }
  // Longest names first. The stable sort keeps names of equal length in the order of the lists
  // above.
  std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> texts;
  // The column is measured over all texts before the section starts, so the width is settled when
  // the first item is written.
  for (const auto& [length, item] : names) texts.push_back(framework::GetIdentifierText(item.Element));
  MeasureNameColumn(texts);
  WriteLineBreak();
  WriteLineBreak();
  WriteSection(kKind, 2, 0, true, GetSectionTitle(2),
               [&](std::vector<framework::TReportItem>& items) {
                 for (const auto& entry : names) items.push_back(entry.second);
               },
               [&] {
                 if (names.empty()) {
                   WriteNone();
                   return;
                 }
                 ItemCount = 0;
                 if (Format_ == TReportFormat::kHtml) Output_->Add(framework::HtmlTableOn(ClassTableBorder, -1, 1, 1, 1, 0));
                 for (const auto& entry : names) {
                   ++ItemCount;
                   WriteIdentifierItem(entry.second, 0);
                   // The listener is told after the item has been written, so ItemCount already
                   // includes it.
                   if (Project && Project->OnItemWritten) Project->OnItemWritten(kKind, 2, entry.second);
                 }
                 if (Format_ == TReportFormat::kHtml) Output_->Add(framework::HtmlTableOff(0));
               });
}

}  // namespace reports
