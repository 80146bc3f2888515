/*
 * Counts the declared elements of the analysed project by kind and scope and writes the counts as
 * a six-column table in text, HTML or XML. A fixed table of row definitions says which identifier
 * list feeds each row, which elements pass and how its columns are counted. CountAllRows walks the
 * lists once per run and fills one set of counts per row for the project and, on request, for each
 * module. The writing methods then look rows up by row number and bucket, so the counting has to
 * come first. The project report prints one table from the sums, while the module report prints
 * one table per loaded module from the per-module counts.
 */
#include "reports/metrics/totals_report.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <unordered_set>
#include <utility>

#include "foundation/string_utils.h"
#include "model/code_elements.h"
#include "model/identifier_lists.h"
#include "options/compiler_targets.h"
#include "options/report_kinds.h"
#include "reports/framework/project_handler.h"
#include "reports/metrics_common.h"
#include "source/source_module.h"
#include "source/source_module_list.h"

namespace reports {

using framework::TReportFormat;
using model::TAbsBaseElement;
using L = model::TIdListIndex;

namespace {

// Text layout: the label column is padded to 23 characters and each of the five value columns to
// 11, so header and rows line up only while both use these constants.
constexpr int kLabelWidth = 23;
constexpr int kValueWidth = 11;
constexpr int kColumns = 6;
// Marks a column that a row does not have. Counts are never negative, so -1 cannot be mistaken for
// one, and it must stay apart from 0, which is a real result. WriteBody passes it as a literal -1
// for the Files, Modules and Lines rows.
constexpr int kNotApplicable = -1;

// How the Local column is filled: kStd counts passing elements of local scope, kNone leaves the
// column out, and kAnyScopeLocal counts local elements of the list before the row's test is
// applied.
enum class TLocal : std::uint8_t { kStd, kNone, kAnyScopeLocal };
// How the Global column is filled: kStd takes global and interfaced scope together, kSameAsTotal
// repeats the total, kScope21 takes global scope without interfaced, and kNone leaves the column
// out.
enum class TGlobal : std::uint8_t { kStd, kNone, kSameAsTotal, kScope21 };
// Which missing references make an element unused. The modes differ in whether a write, or passing
// it to a parameter of unknown kind, is enough to count as use.
enum class TUnused : std::uint8_t { kStd, kNone, kNoRead, kNoReadNoSet, kNoReadNoUnknownArg };

using TRowTest = std::function<bool(const TAbsBaseElement&)>;

// One table row as data. The trailing members have defaults, so a definition in RowDefs() names
// just the columns that differ; the order of the members matters because the definitions are
// positional.
struct TRowDef {
  L list;
  TRowTest test;  // besides "declared in the project"
  TLocal local = TLocal::kStd;
  TGlobal global = TGlobal::kStd;
  bool interfaced = true;
  TUnused unused = TUnused::kStd;
};

// False for an element without an owner type, so a standalone element never lands in a class,
// record or interface row.
bool OwnerKind(const TAbsBaseElement& e, model::TPasTypeKind kind) {
  const model::TPascalType* owner = e.GetOwnerType();
  return owner && owner->GetTypeKind() == Code(kind);
}

TRowTest Owner(model::TPasTypeKind kind) {
  return [kind](const TAbsBaseElement& e) { return OwnerKind(e, kind); };
}

TRowTest ParamKind(model::TParamKind kind) {
  return [kind](const TAbsBaseElement& e) { return e.GetParamKind() == Code(kind); };
}

bool HasReference(const TAbsBaseElement& e, source::TCodeReferenceKind kind) {
  return e.CountReferencesWithKind(kind) > 0;
}

// Never read, and for a constant, variable, field, property or parameter
// never set nor passed to a parameter of unknown kind.
bool StdUnused(const TAbsBaseElement& e) {
  using K = source::TCodeReferenceKind;
  if (HasReference(e, K::kRead)) return false;
  if (!e.IsPascalVariable()) return true;
  return !HasReference(e, K::kSet) && !HasReference(e, K::kUnknownParamArgument);
}

// Example: a variable that is never read or set but is passed to a parameter of unknown kind is
// used under kStd and unused under kNoReadNoSet. A value parameter that is assigned but never read
// is unused under kNoRead.
bool Unused(const TAbsBaseElement& e, TUnused mode) {
  using K = source::TCodeReferenceKind;
  switch (mode) {
    case TUnused::kStd: return StdUnused(e);
    case TUnused::kNoRead: return !HasReference(e, K::kRead);
    case TUnused::kNoReadNoSet: return !HasReference(e, K::kRead) && !HasReference(e, K::kSet);
    case TUnused::kNoReadNoUnknownArg:
      return !HasReference(e, K::kRead) && !HasReference(e, K::kUnknownParamArgument);
    case TUnused::kNone: break;
  }
  return false;
}

// The fixed rows; the type-kind rows follow them in RowDefs().
enum TRowId : int {
  // The values index the vector built in RowDefs(), so a new fixed row needs both an entry before
  // kFixedRowCount and a definition there. An entry without a definition would hold an empty test,
  // and calling that throws std::bad_function_call.
  kConstants, kTyped, kResourcestring, kTypes, kVariables, kAbsolute, kThreadvar, kLabels,
  kClassFields, kRecordFields, kClassProperties, kRecordProperties, kProcedures, kFunctions,
  kClassConstructors, kRecordConstructors, kClassDestructors, kClassMethodsProc, kRecordMethodsProc,
  kClassMethodsFunc, kRecordMethodsFunc, kClassOperators, kRecordOperators, kIntfMethodsProc,
  kIntfMethodsFunc, kDIntfMethodsProc, kDIntfMethodsFunc, kParameters, kValueParams, kConstParams,
  kUntypedConst, kVarParams, kUntypedVar, kOutParams, kUntypedOut, kFixedRowCount
};

// One type-kind group of the breakdown rows.
struct TTypeGroup {
  std::string_view label;
  // Type kind codes as GetTypeKind() returns them. No code may stand in two groups: CountAllRows
  // maps each code to one group, and a later group would take the code over.
  std::vector<int> kinds;
  int first_target;  // written from this compiler target on
  bool local;        // has a Local column
};

// The kinds 5, 8, 10, 16 and 37 belong to no group. An element of such a kind still counts in the
// main row of its list but in no breakdown row, so the breakdown can add up to less than the main
// row.
const std::vector<TTypeGroup>& TypeGroups() {
  using options::kBorlandPascal7, options::kDelphi1, options::kDelphi2, options::kDelphi3, options::kDelphi2009;
  static const std::vector<TTypeGroup> groups = {
      {"    Simple/unknown", {0, 3, 4, 14, 17, 18, 19, 20, 21, 22, 23, 24, 31}, kBorlandPascal7, true},
      {"    Array (static)", {1}, kBorlandPascal7, true},
      {"    Array (dynamic)", {2}, kBorlandPascal7, true},
      {"    Class", {6}, kDelphi1, false},
      {"    Class ref", {7}, kDelphi1, false},
      {"    Enumerated", {11}, kBorlandPascal7, true},
      {"    File typed", {12}, kBorlandPascal7, true},
      {"    File untyped", {13}, kBorlandPascal7, true},
      {"    Interface", {15}, kDelphi3, false},
      {"    Dispinterface", {9}, kDelphi3, false},
      {"    Object", {25}, kBorlandPascal7, false},
      {"    Pointer", {26, 27, 28}, kBorlandPascal7, true},
      {"    Procedure type", {29}, kBorlandPascal7, true},
      {"    Record", {30}, kBorlandPascal7, true},
      {"    Set", {32}, kBorlandPascal7, true},
      {"    AnsiString", {33}, kDelphi2, true},
      {"    UnicodeString", {35}, kDelphi2009, true},
      {"       WideString", {36}, kDelphi3, true},
      {"    ShortString", {34}, kBorlandPascal7, true},
      {"    Subrange", {38}, kBorlandPascal7, true},
  };
  return groups;
}

// The lists that get a type-kind breakdown, in the order of their slots.
constexpr L kTypeLists[] = {L::kTypes, L::kVariables, L::kFields, L::kProperties, L::kParameters};

// Row number of a breakdown row. With 35 fixed rows and 20 groups, slot 1 (variables) and group 3
// (class) give 35 + 1 * 20 + 3 = 58. This must match the order in which RowDefs() appends the
// rows.
int TypeRowId(int list_slot, int group) {
  return kFixedRowCount + list_slot * static_cast<int>(TypeGroups().size()) + group;
}

// A list without a breakdown would get slot 0, the one of the types, so callers may pass only
// members of kTypeLists. The bound 5 is the length of that array.
int TypeListSlot(L list) {
  for (int i = 0; i < 5; ++i)
    if (kTypeLists[i] == list) return i;
  return 0;
}

// Built on the first call and kept for the whole run, so references to the definitions stay valid.
// The index of a definition is its row number, for the fixed rows through TRowId and for the
// others through TypeRowId().
const std::vector<TRowDef>& RowDefs() {
  static const std::vector<TRowDef> defs = [] {
    using model::TPasTypeKind, model::TParamKind;
    const TRowTest all = [](const TAbsBaseElement&) { return true; };
    const TPasTypeKind cls = TPasTypeKind::kClass, rec = TPasTypeKind::kRecord;
    const TPasTypeKind intf = TPasTypeKind::kInterface, dintf = TPasTypeKind::kDispinterface;
    // Sized first so that the fixed rows can be assigned by their id; the breakdown rows are
    // appended behind them and therefore start at kFixedRowCount.
    std::vector<TRowDef> d(kFixedRowCount);
    d[kConstants] = {L::kConstants, all};
    d[kTyped] = {L::kConstants, [](const TAbsBaseElement& e) { return e.IsTypedConst(); }};
    d[kResourcestring] = {L::kConstants, [](const TAbsBaseElement& e) { return e.IsResourceString(); }};
    d[kTypes] = {L::kTypes, all};
    d[kVariables] = {L::kVariables, all};
    d[kAbsolute] = {L::kVariables,
                    [](const TAbsBaseElement& e) { return e.HasDirective(model::TElementDirective::kAbsolute); },
                    TLocal::kStd, TGlobal::kStd, true, TUnused::kNoReadNoSet};
    // A thread variable has no Local column, and its Global column simply repeats the total
    // whatever scope is recorded.
    d[kThreadvar] = {L::kVariables, [](const TAbsBaseElement& e) { return e.IsThreadvar(); }, TLocal::kNone,
                     TGlobal::kSameAsTotal};
    d[kLabels] = {L::kLabels, all, TLocal::kStd, TGlobal::kStd, false};
    d[kClassFields] = {L::kFields, Owner(cls), TLocal::kNone};
    d[kRecordFields] = {L::kFields, Owner(rec), TLocal::kAnyScopeLocal};
    // Properties keep just Total and Unused; the three scope columns are shown as not applicable.
    d[kClassProperties] = {L::kProperties, Owner(cls), TLocal::kNone, TGlobal::kNone, false};
    d[kRecordProperties] = {L::kProperties, Owner(rec), TLocal::kNone, TGlobal::kNone, false};
    d[kProcedures] = {L::kProcedures, all};
    d[kFunctions] = {L::kFunctions, all};
    // Rows for members of a type: no Local column, everything else standard. The owner kind is
    // what separates the class, record and interface rows that read the same list.
    const auto member = [](L list, TPasTypeKind owner) { return TRowDef{list, Owner(owner), TLocal::kNone}; };
    d[kClassConstructors] = member(L::kConstructors, cls);
    d[kRecordConstructors] = member(L::kConstructors, rec);
    d[kClassDestructors] = member(L::kDestructors, cls);
    d[kClassMethodsProc] = member(L::kMethodProcedures, cls);
    d[kRecordMethodsProc] = member(L::kMethodProcedures, rec);
    d[kClassMethodsFunc] = member(L::kMethodFunctions, cls);
    d[kRecordMethodsFunc] = member(L::kMethodFunctions, rec);
    d[kClassOperators] = member(L::kOperators, cls);
    d[kRecordOperators] = member(L::kOperators, rec);
    d[kIntfMethodsProc] = member(L::kMethodProcedures, intf);
    d[kIntfMethodsFunc] = member(L::kMethodFunctions, intf);
    d[kDIntfMethodsProc] = member(L::kMethodProcedures, dintf);
    d[kDIntfMethodsFunc] = member(L::kMethodFunctions, dintf);
    d[kParameters] = {L::kParameters, all};
    // Rows by parameter passing mode. Global leaves out interfaced parameters here, unlike in the
    // kParameters row, so the Global figures of these rows need not add up to that row's.
    const auto passing = [](TParamKind kind, TUnused unused) {
      return TRowDef{L::kParameters, ParamKind(kind), TLocal::kStd, TGlobal::kScope21, true, unused};
    };
    d[kValueParams] = passing(TParamKind::kVal, TUnused::kNoRead);
    d[kConstParams] = passing(TParamKind::kConst, TUnused::kNoRead);
    d[kUntypedConst] = passing(TParamKind::kUntypedConst, TUnused::kNoReadNoUnknownArg);
    // For var and out parameters an assignment counts as use, since it hands a result to the
    // caller; value and const parameters need a read.
    d[kVarParams] = passing(TParamKind::kVar, TUnused::kStd);
    d[kUntypedVar] = passing(TParamKind::kUntypedVar, TUnused::kStd);
    d[kOutParams] = passing(TParamKind::kOut, TUnused::kStd);
    d[kUntypedOut] = passing(TParamKind::kUntypedOut, TUnused::kStd);
    // List by list and, within a list, group by group. CountAllRows relies on the rows of one list
    // being adjacent and starting with group 0.
    for (L list : kTypeLists)
      for (const TTypeGroup& group : TypeGroups()) {
        // The pointer stays valid because TypeGroups() returns a static vector that is never
        // changed.
        const std::vector<int>* kinds = &group.kinds;
        d.push_back({list,
                     [kinds](const TAbsBaseElement& e) {
                       const int kind = e.GetTypeKind();
                       for (int k : *kinds)
                         if (k == kind) return true;
                       return false;
                     },
                     group.local ? TLocal::kStd : TLocal::kNone});
      }
    return d;
  }();
  return defs;
}

// Records of the ".NET" and newer compilers have members (8, and 10 on).
bool HasRecordMembers(int target) {
  return target == options::kDelphi8Net || target >= options::kDelphi2005Net;
}

}  // namespace

TTotalsReport::TTotalsReport(const framework::TReportPropertyBag& bag, int kind)
    : TAbsCodeReport(bag, kind) {
  // Column 0 holds the label and gets no alignment; the number columns are set to the right.
  aligns_.assign(kColumns, framework::THtmlAlign::haRight);
  aligns_[0] = framework::THtmlAlign::haNone;
}

// Fills the project sums and, with per_module, the compact per-module counts. Buckets 0 to
// modules_ - 1 are the modules, bucket modules_ takes elements without a valid module index and
// bucket modules_ + 1 is the project. With 3 modules that makes 5 buckets, the project being
// number 4.
void TTotalsReport::CountAllRows(bool per_module) {
  const source::TSourceModuleList* modules = RunSourceModules(Project);
  const model::TIdentifierLists* lists = RunLists(Project);
  modules_ = modules ? modules->GetCount() : 0;
  const std::vector<TRowDef>& defs = RowDefs();
  const std::size_t buckets = static_cast<std::size_t>(modules_) + 2;  // + outside, + project
  sums_.assign(defs.size(), TTotalsValues{});
  nones_.assign(defs.size(), TTotalsValues{});
  // Emptied on each call, so nothing of an earlier count remains when the method returns early or
  // runs without per_module.
  bucket_rows_ = {};
  bucket_start_ = {};
  bucket_values_ = {};
  wide_values_ = {};
  if (!lists) return;
  // The buckets with counts, row by row, while the rows are counted.
  struct TFound {
    std::uint32_t Bucket;
    std::uint16_t Row;
    TNarrowValues Values;
  };
  // Filled only with per_module and only with rows that are not all zero; it grows in row order,
  // which the regrouping at the end depends on.
  std::vector<TFound> found;
  std::vector<TTotalsValues> row;  // one row's buckets while it is counted
  auto bucket_of = [this](const TAbsBaseElement& e) {
    const int module = e.GetModuleIndex();
    // An index outside the module list is sent to the extra bucket instead of being dropped, so
    // the element still reaches the project sum.
    return module >= 0 && module < modules_ ? static_cast<std::size_t>(module) : static_cast<std::size_t>(modules_);
  };
  // An element of the row's list, declared in the project, into its bucket.
  auto count = [](const TRowDef& def, const TAbsBaseElement& e, bool passes, TTotalsValues& c) {
    const int scope = e.GetScopeCode();
    // The five slots are Total, Local, Global, Interfaced and Unused, in the order in which
    // WriteRow prints them.
    const bool local = scope == Code(model::TScopeCode::kLocal);
    // Record fields: the Local column counts every local field.
    if (def.local == TLocal::kAnyScopeLocal && local) ++c[1];
    // Has to come after the any-scope Local count above, which also takes elements that fail the
    // row's test.
    if (!passes) return;
    ++c[0];
    if (def.local == TLocal::kStd && local) ++c[1];
    const bool interfaced = scope == Code(model::TScopeCode::kInterfaced);
    const bool global = scope == Code(model::TScopeCode::kGlobal);
    // Interfaced elements are global too in the standard mode: 3 interfaced, 2 global and 1 local
    // element give Total 6, Local 1, Global 5 and Interfaced 3. Under kScope21 the same elements
    // give Global 2.
    if ((def.global == TGlobal::kStd && (interfaced || global)) || def.global == TGlobal::kSameAsTotal ||
        (def.global == TGlobal::kScope21 && global))
      ++c[2];
    if (def.interfaced && interfaced) ++c[3];
    if (def.unused != TUnused::kNone && Unused(e, def.unused)) ++c[4];
  };
  // The type-kind rows of a list share one walk of it: the groups hold
  // disjoint kinds, so an element counts in the one group of its kind only.
  const std::vector<TTypeGroup>& groups = TypeGroups();
  // Lookup from kind code to group number, -1 where no group claims the code. The highest code
  // listed is 38, so the table ends up with 39 entries.
  std::vector<int> group_of_kind;
  for (std::size_t g = 0; g < groups.size(); ++g)
    for (int kind : groups[g].kinds) {
      if (static_cast<std::size_t>(kind) >= group_of_kind.size()) group_of_kind.resize(static_cast<std::size_t>(kind) + 1, -1);
      group_of_kind[static_cast<std::size_t>(kind)] = static_cast<int>(g);
    }
  std::vector<std::vector<TTotalsValues>> group_rows;
  for (std::size_t r = 0; r < defs.size(); ++r) {
    const TRowDef& def = defs[r];
    if (r < kFixedRowCount) {
      row.assign(buckets, TTotalsValues{});
      for (const model::TAbsElement* element : lists->Get(def.list)) {
        const TAbsBaseElement* e = model::AsBase(element);
        if (e && e->IsDeclaredInProject()) count(def, *e, def.test(*e), row[bucket_of(*e)]);
      }
    } else {
      // Position within the current list's block of breakdown rows: row 35 is group 0 of the
      // types, row 54 their last group and row 55 group 0 of the variables.
      const std::size_t group = (r - kFixedRowCount) % groups.size();
      // The first group's turn counts the whole list for all groups at once; the following rows of
      // the block just pick up their share.
      if (group == 0) {
        group_rows.assign(groups.size(), std::vector<TTotalsValues>(buckets, TTotalsValues{}));
        for (const model::TAbsElement* element : lists->Get(def.list)) {
          const TAbsBaseElement* e = model::AsBase(element);
          if (!e || !e->IsDeclaredInProject()) continue;
          const int kind = e->GetTypeKind();
          // Guards the table lookup: a negative code or one beyond the highest listed kind has no
          // entry.
          if (kind < 0 || static_cast<std::size_t>(kind) >= group_of_kind.size()) continue;
          const int g = group_of_kind[static_cast<std::size_t>(kind)];
          if (g < 0) continue;
          // r is the row of group 0 here, so r + g is the definition of the element's own group.
          // Its test counts as passed because the lookup has already matched the kind.
          count(defs[r + static_cast<std::size_t>(g)], *e, true, group_rows[static_cast<std::size_t>(g)][bucket_of(*e)]);
        }
      }
      // Takes the finished counts without copying. What is swapped in is stale, but no group is
      // picked up twice, and the next list resets group_rows.
      row.swap(group_rows[group]);
    }
    // The last bucket collects the others, including the one for elements outside the modules:
    // totals of 3 and 4 in two modules and 1 outside give 8.
    TTotalsValues& sum = row[static_cast<std::size_t>(modules_) + 1];
    for (std::size_t b = 0; b + 1 < buckets; ++b)
      for (int col = 0; col < 5; ++col) sum[static_cast<std::size_t>(col)] += row[b][static_cast<std::size_t>(col)];
    // Columns a row does not have.
    auto mark = [&def](TTotalsValues& c) {
      if (def.local == TLocal::kNone) c[1] = kNotApplicable;
      if (def.global == TGlobal::kNone) c[2] = kNotApplicable;
      if (!def.interfaced) c[3] = kNotApplicable;
      if (def.unused == TUnused::kNone) c[4] = kNotApplicable;
    };
    // The columns are marked after the summing; marking the buckets earlier would add their -1
    // values into the project sum.
    sums_[r] = row.back();
    mark(sums_[r]);
    // The zero row with this row's missing columns marked, so that an empty row can still show a
    // dash instead of 0 where a column does not apply.
    mark(nones_[r]);
    if (!per_module) continue;
    for (std::size_t b = 0; b + 1 < buckets; ++b) {
      // Tested before mark(), since a marked row would no longer equal all zeros and every empty
      // row would be stored.
      if (row[b] == TTotalsValues{}) continue;
      mark(row[b]);
      TNarrowValues narrow{};
      // Rows are kept as 16-bit values where they fit. One count above 32767 sends the whole row
      // to wide_values_.
      if (std::all_of(row[b].begin(), row[b].end(), [](int v) { return v >= kNotApplicable && v <= INT16_MAX; })) {
        for (std::size_t col = 0; col < 5; ++col) narrow[col] = static_cast<std::int16_t>(row[b][col]);
      } else {
        const std::size_t wide = wide_values_.size();
        wide_values_.push_back(row[b]);
        // kWide in the Total slot says that the next two slots hold an index into wide_values_,
        // low half first. Index 70000 is stored as 4464 and 1. The low half can turn negative as a
        // signed value, so a reader has to take it back as unsigned.
        narrow = {kWide, static_cast<std::int16_t>(wide & 0xFFFF), static_cast<std::int16_t>(wide >> 16), 0, 0};
      }
      found.push_back({static_cast<std::uint32_t>(b), static_cast<std::uint16_t>(r), narrow});
    }
  }
  if (!per_module) return;
  // Regrouped by bucket, each bucket's counts in row order (found is in row order).
  const std::size_t module_buckets = buckets - 1;
  const std::size_t rows = defs.size();
  // One byte per bucket and row: the row's place among the stored rows of its bucket, or
  // kNoCounts. There are 35 + 5 * 20 = 135 rows, so places run up to 134; adding many rows would
  // overrun the byte or meet kNoCounts.
  bucket_rows_.assign(module_buckets * rows, kNoCounts);
  bucket_start_.assign(module_buckets + 1, 0);
  // The bucket's count so far is the row's place among its counts.
  for (const TFound& f : found)
    bucket_rows_[f.Bucket * rows + f.Row] = static_cast<std::uint8_t>(bucket_start_[f.Bucket + 1]++);
  // Turns the counts, kept one slot ahead, into start offsets. Buckets with 2, 0 and 3 stored rows
  // change {0, 2, 0, 3} into {0, 2, 2, 5}; the last entry is the number of stored rows.
  for (std::size_t b = 1; b < bucket_start_.size(); ++b) bucket_start_[b] += bucket_start_[b - 1];
  bucket_values_.resize(bucket_start_.back());
  // Write positions that advance while bucket_start_ stays intact. As found is in row order, each
  // value lands exactly at its bucket's start plus the place recorded above.
  std::vector<std::uint32_t> next(bucket_start_.begin(), bucket_start_.end() - 1);
  for (const TFound& f : found) bucket_values_[next[f.Bucket]++] = f.Values;
}


// The main flag affects just the HTML cell classes; text and XML output are the same for main and
// detail rows.
void TTotalsReport::WriteRow(std::string_view label, const TTotalsValues& values, bool main) {
  SpillWrittenLines();
  auto text = [](int v) { return v == kNotApplicable ? std::string("-") : std::to_string(v); };
  switch (Format_) {
    case TReportFormat::kText: {
      // The cells go straight into the line: this writes a line per row of every module.
      std::string& line = line_;
      line.clear();
      line.append(label);
      // Pads but never cuts: "  Constants" has 11 characters and gets 12 blanks, while a label
      // longer than the column would push the values to the right.
      if (line.size() < kLabelWidth) line.append(kLabelWidth - line.size(), ' ');
      for (int v : values) {
        // Large enough for any 32-bit int, which needs at most 11 characters with its sign, so the
        // result of to_chars needs no error check.
        char digits[16];
        std::size_t length = 1;
        if (v == kNotApplicable)
          digits[0] = '-';
        else
          length = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, v).ptr - digits);
        if (length < kValueWidth) line.append(kValueWidth - length, ' ');
        line.append(digits, length);
      }
      Output_->Add(line);
      break;
    }
    case TReportFormat::kHtml: {
      // The leading blanks that show the nesting in text output are dropped here; the cell classes
      // tell main from detail rows instead.
      framework::THtmlStrings cells{foundation::Trim(label)};
      for (int v : values) cells.push_back(text(v));
      framework::THtmlStrings classes(kColumns, main ? ClassMainHeader : ClassNumeric);
      if (!main) classes[0] = ClassLabel;
      Output_->Add(framework::HtmlTableRow(cells, classes, aligns_, {}, {}, 0, false, true, true));
      break;
    }
    case TReportFormat::kXml: {
      static constexpr std::string_view kTags[] = {"total", "local", "global", "interfaced", "unused"};
      Xml_->OpenElement("item");
      // The kind is derived from the display label, so rewording a label also changes the XML
      // output.
      Xml_->WriteElement("kind", framework::LabelToXmlTag(label));
      for (std::size_t i = 0; i < 5; ++i) {
        // An empty element stands for a column the row does not have, which keeps it distinct from
        // a count of 0.
        if (values[i] == kNotApplicable) {
          Xml_->WriteIndent();
          Xml_->WriteLine("<" + std::string(kTags[i]) + "/>");
        } else {
          Xml_->WriteElement(kTags[i], std::to_string(values[i]));
        }
      }
      Xml_->CloseElement();
      break;
    }
  }
}

void TTotalsReport::WriteMainRow(std::string_view label, const TTotalsValues& values) { WriteRow(label, values, true); }
void TTotalsReport::WriteDetailRow(std::string_view label, const TTotalsValues& values) { WriteRow(label, values, false); }

// XML has no header, because each value there carries its own element name.
void TTotalsReport::WriteHeader() {
  static constexpr std::string_view kHeads[kColumns] = {"Element", "Total", "Local", "Global", "Interfaced", "Unused"};
  if (Format_ == TReportFormat::kText) {
    std::string line = PadRight(kHeads[0], kLabelWidth);
    for (int i = 1; i < kColumns; ++i) line += PadLeft(kHeads[i], kValueWidth);
    Output_->Add(line);
  } else if (Format_ == TReportFormat::kHtml) {
    Output_->Add(framework::HtmlTableOn(ClassTableBorder, -1, 1, 1, 1, 0));
    Output_->Add(framework::HtmlTableRow(framework::THtmlStrings(std::begin(kHeads), std::end(kHeads)),
                                         framework::THtmlStrings(kColumns, ClassTableLegend), {}, {}, {}, 0,
                                         false, true, true));
  }
}

// Writes nothing for XML, so callers can place separators without checking the format.
void TTotalsReport::WriteSeparator() {
  if (Format_ == TReportFormat::kText)
    Output_->Add("");
  else if (Format_ == TReportFormat::kHtml)
    Output_->Add(framework::HtmlTableRowColspan({}, {}, kColumns, 0, true));
}

// Takes a slot in kTypeLists, not a list id, and a module index that is negative for the whole
// project. The project bucket depends on modules_, which CountAllRows sets.
void TTotalsReport::WriteTypes(int list, int module_index) {
  const std::size_t bucket =
      module_index < 0 ? static_cast<std::size_t>(modules_) + 1 : static_cast<std::size_t>(module_index);
  const std::vector<TTypeGroup>& groups = TypeGroups();
  for (std::size_t g = 0; g < groups.size(); ++g) {
    // Leaves out kinds the chosen compiler does not know; this relies on the target constants
    // rising with the compiler generation. The counts themselves are made for every target.
    if (CompilerTarget < groups[g].first_target) continue;
    WriteDetailRow(groups[g].label, Counts(static_cast<std::size_t>(TypeRowId(list, static_cast<int>(g))), bucket));
  }
}

// Writes the rows shared by both reports in a fixed order. With details off, the type-kind
// breakdowns and the passing modes of parameters are left out while the main rows stay.
void TTotalsReport::WriteDeclarationRows(int module_index, bool details, bool module_labels) {
  const std::size_t bucket =
      module_index < 0 ? static_cast<std::size_t>(modules_) + 1 : static_cast<std::size_t>(module_index);
  auto row = [&](TRowId id) -> const TTotalsValues& { return Counts(static_cast<std::size_t>(id), bucket); };
  auto main = [&](std::string_view label, TRowId id) { WriteMainRow(label, row(id)); };
  auto detail = [&](std::string_view label, TRowId id) { WriteDetailRow(label, row(id)); };
  const int target = CompilerTarget;
  const bool record_members = HasRecordMembers(target);
  main("  Constants", kConstants);
  if (details) {
    detail("    Typed", kTyped);
    if (target >= options::kDelphi3) detail("    Resourcestring", kResourcestring);
    WriteSeparator();
  }
  main("  Types", kTypes);
  if (details) WriteTypes(TypeListSlot(L::kTypes), module_index);
  WriteSeparator();
  main("  Variables", kVariables);
  if (details) {
    detail("    Absolute", kAbsolute);
    if (target >= options::kDelphi2) detail("    Threadvar", kThreadvar);
    WriteSeparator();
    WriteTypes(TypeListSlot(L::kVariables), module_index);
    WriteSeparator();
  }
  main("  Labels", kLabels);
  WriteSeparator();
  // The two reports use different labels for the field rows, and the difference reaches the XML as
  // well through the label.
  main(module_labels ? "  Classfields" : "  Class Fields", kClassFields);
  if (details) WriteTypes(TypeListSlot(L::kFields), module_index);
  WriteSeparator();
  main(module_labels ? "  RecFields" : "  Record Fields", kRecordFields);
  if (details) {
    WriteTypes(TypeListSlot(L::kFields), module_index);
    WriteSeparator();
  }
  if (target >= options::kDelphi1) {
    main("  Class Properties", kClassProperties);
    if (details) WriteTypes(TypeListSlot(L::kProperties), module_index);
  }
  if (record_members) {
    main("  Record Properties", kRecordProperties);
    if (details) WriteTypes(TypeListSlot(L::kProperties), module_index);
  }
  WriteSeparator();
  main("  Procedures", kProcedures);
  main("  Functions", kFunctions);
  WriteSeparator();
  main("  Class Constructors", kClassConstructors);
  if (record_members) main("  Record Constructors", kRecordConstructors);
  main("  Class Destructors", kClassDestructors);
  main("  Class Methods (proc)", kClassMethodsProc);
  if (record_members) main("  Record Methods (proc)", kRecordMethodsProc);
  main("  Class Methods (func)", kClassMethodsFunc);
  if (record_members) main("  Record Methods (func)", kRecordMethodsFunc);
  main("  Class Operators", kClassOperators);
  if (record_members) main("  Record Operators", kRecordOperators);
  if (target >= options::kDelphi3) {
    main("  Intf Methods (proc)", kIntfMethodsProc);
    main("  Intf Methods (func)", kIntfMethodsFunc);
    main("  DIntf Methods (proc)", kDIntfMethodsProc);
    main("  DIntf Methods (func)", kDIntfMethodsFunc);
  }
  WriteSeparator();
  main("  Parameters", kParameters);
  if (details) WriteTypes(TypeListSlot(L::kParameters), module_index);
  WriteSeparator();
  if (details) {
    detail("  Value params", kValueParams);
    detail("  Const params", kConstParams);
    detail("    Untyped const", kUntypedConst);
    detail("  Var params", kVarParams);
    detail("    Untyped var", kUntypedVar);
    if (target >= options::kDelphi3) {
      detail("  Out params", kOutParams);
      detail("    Untyped out", kUntypedOut);
    }
  }
}

namespace {

// The end of a totals section: the time line, then the section's close.
void EndTotalsSection(TTotalsReport& report, bool show_time, const foundation::TTimer& timer,
                      framework::TXmlStreamWriter* xml, const foundation::IAutoStringList& output,
                      TReportFormat format) {
  if (show_time && timer) report.WriteTimeUsed("Time used (secs):", true);
  if (format == TReportFormat::kXml)
    xml->CloseElement();
  else
    output->Add(format == TReportFormat::kHtml ? "<br>" : "");
}

}  // namespace

// The counting runs after the section has begun and before the first declaration row, since those
// rows read its results.
void TTotalsReport::WriteBody() {
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  BeginSection(Code(options::TReportKind::kTotals), 1, "Metrics");
  CountAllRows(false);
  WriteHeader();
  WriteSeparator();
  const source::TSourceModuleList* modules = RunSourceModules(Project);
  int files = 0, module_count = 0, lines = 0;
  if (modules) {
    // A file included by several modules counts once, whatever the case of its name: 3 loaded
    // modules, two of them including "defs.inc" and "DEFS.INC", give 4 files.
    std::unordered_set<std::string> includes;  // folded names
    for (int i = 0; i < modules->GetCount(); ++i) {
      const source::TSourceModule* m = modules->GetModule(i);
      // The System entry stands for the compiler's own unit and an alias
      // entry for a module already counted.
      if (!m || m->IsSystemUnit() || m->IsAliasEntry()) continue;
      ++module_count;
      // A module whose source was not loaded still counts as a module but not as a file.
      if (m->IsSourceLoaded()) ++files;
      // Starts at 1 because entry 0 is left to the count of loaded modules above.
      for (int f = 1; f < m->GetSourceFileCount(); ++f)
        includes.insert(foundation::LowerCase(m->GetSourceFileName(f)));
      // Lines come only from modules included in the reports, whereas the file and module counts
      // cover the others too.
      if (m->IsIncludedInReports()) lines += m->GetTotalLineCount();
    }
    files += static_cast<int>(includes.size());
  }
  WriteDetailRow("  Files", {files, -1, -1, -1, -1});
  WriteDetailRow("  Modules", {module_count, -1, -1, -1, -1});
  WriteDetailRow("  Lines", {lines, -1, -1, -1, -1});
  WriteSeparator();
  const options::TProjectOptionsHandler* opts = ProjectOptions();
  // Without project options the details are shown here, while the module report leaves them out in
  // that case.
  WriteDeclarationRows(-1, opts ? opts->Options().TotalsDetails : true, false);
  if (Format_ == TReportFormat::kHtml) Output_->Add(framework::HtmlTableOff(0));
  EndTotalsSection(*this, ShowReportTime, SectionTimer, Xml_.get(), Output_, Format_);
  SectionTimer.reset();
}

void TModuleTotalsReport::WriteBody() {
  const source::TSourceModuleList* modules = RunSourceModules(Project);
  // Holds indexes into the module list in name order. It stays empty without a module list, so the
  // loop below can use modules without another null check.
  std::vector<int> order;
  if (modules)
    for (int index : modules->IndexesSortedByName()) {
      const source::TSourceModule* m = modules->GetModule(index);
      // A unit whose source was not found declares nothing the run saw: it has no table.
      if (m && !m->IsSystemUnit() && !m->IsAliasEntry() && m->IsIncludedInReports() && m->IsSourceLoaded())
        order.push_back(index);
    }
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  BeginSection(Code(options::TReportKind::kModuleTotals), 1, "Metrics");
  // The per-module counts are needed here; with false only the project sums would be filled.
  CountAllRows(true);
  const options::TProjectOptionsHandler* opts = ProjectOptions();
  const bool details = opts ? opts->Options().ModuleTotalsDetails : false;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const source::TSourceModule& m = *modules->GetModule(order[i]);
    if (Format_ == TReportFormat::kText && i > 0) {
      Output_->Add(std::string(61, '-'));
      Output_->Add("");
    }
    if (Format_ == TReportFormat::kXml) {
      // The id is the position in the printed order, starting at 1, and not the module's index in
      // the list.
      Xml_->OpenElement("module", "id=\"" + std::to_string(i + 1) + "\"");
      Xml_->WriteElement("name", m.GetName());
    } else {
      Output_->Add(Format_ == TReportFormat::kHtml ? framework::HtmlEscape(m.GetName()) + ":" : m.GetName() + ":");
      Output_->Add(Format_ == TReportFormat::kHtml ? "<br>" : "");
    }
    WriteHeader();
    WriteSeparator();
    WriteDetailRow("  Lines", {m.GetTotalLineCount(), -1, -1, -1, -1});
    WriteSeparator();
    // Passes the module's list index, which is its bucket number, rather than the loop position i.
    WriteDeclarationRows(order[i], details, true);
    if (Format_ == TReportFormat::kHtml) Output_->Add(framework::HtmlTableOff(0));
    if (Format_ == TReportFormat::kXml) Xml_->CloseElement();
  }
  EndTotalsSection(*this, ShowReportTime, SectionTimer, Xml_.get(), Output_, Format_);
  SectionTimer.reset();
}

}  // namespace reports
