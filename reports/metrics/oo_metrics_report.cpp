/*
 * Measures the classes, objects and records of a project and writes one section for each of six
 * metrics: WMC, DIT, NOC, CBO, RFC and LCOM. WriteBody first collects and sorts the types, then
 * indexes their methods, fields and direct descendants by position in that sorted list, and then
 * runs the writers of the chosen sections. The writers for CBO and RFC share a table of coupled
 * type pairs, built by whichever of the two runs first. Texts of types are cached across sections,
 * since the same type is named in several of them.
 */
#include "reports/metrics/oo_metrics_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "foundation/string_utils.h"
#include "model/code_elements.h"
#include "model/code_structures.h"
#include "model/identifier_lists.h"
#include "model/run_queries.h"
#include "model/run_registers.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/project_handler.h"
#include "reports/metrics_common.h"
#include "source/code_reference.h"

namespace reports {

using framework::TReportFormat;
using model::TAbsSubprog;
using model::TPascalType;
using L = model::TIdListIndex;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kOOMetrics);
// A metric label is padded with dots to this width.
constexpr std::size_t kLabelWidth = 10;

// The same test picks the types to report and the types counted as children in IndexMembers, so a
// change here moves the NOC values as well as the list of types.
bool IsMeasuredKind(int kind) {
  return kind == Code(model::TPasTypeKind::kClass) || kind == Code(model::TPasTypeKind::kObject) ||
         kind == Code(model::TPasTypeKind::kRecord);
}

// Text already at the width or beyond gets no dots, so a long number touches the name that
// follows. "DIT=2" gains five dots to reach ten characters.
std::string DotPadded(std::string text) {
  if (text.size() < kLabelWidth) text.append(kLabelWidth - text.size(), '.');
  return text;
}

// Field, field instance, method, constructor, destructor, operator or property.
bool IsCouplingMember(const model::TAbsBaseElement* e) {
  return e->IsField() || e->IsFieldInstance() || e->IsStrucProcedure() || e->IsStrucFunction() ||
         e->IsConstructor() || e->IsDestructor() || e->IsOperator() || e->IsProperty();
}

// a lies on the ancestor chain of b (b excluded). The walk is bounded by a
// step count so that a damaged chain cannot loop.
bool IsStrictAncestor(const TPascalType* a, const TPascalType* b) {
  int steps = 0;
  for (const TPascalType* t = b ? b->GetAncestor() : nullptr; t && steps < 100000; t = t->GetAncestor(), ++steps)
    if (t == a) return true;
  return false;
}

}  // namespace

// Rounds a mean to one significant digit: 3.5 gives "4.0", 12 gives "1.0E+01". Zero, negative and
// NaN input fail the test on the next line and give "0.0", which also keeps them away from the
// logarithm.
std::string OneDigitMeanText(double mean) {
  if (!(mean > 0)) return "0.0";
  int exponent = static_cast<int>(std::floor(std::log10(mean)));
  // Rounds half up on the leading digit; the small slack keeps 0.25 at 0.3.
  double digit = std::floor(mean / std::pow(10.0, exponent) + 0.5 + 1e-9);
  // Rounding can carry into the next power of ten: 9.6 has exponent 0 and rounds to 10, which
  // becomes digit 1 with exponent 1 and prints as "1.0E+01".
  if (digit >= 10) {
    digit = 1;
    ++exponent;
  }
  char buffer[32];
  // Means below ten print as plain decimals with one place, so 0.25 gives "0.3" while 0.04 shows
  // as "0.0".
  if (exponent >= 1)
    std::snprintf(buffer, sizeof buffer, "%.1fE+%02d", digit, exponent);
  else
    std::snprintf(buffer, sizeof buffer, "%.1f", digit * std::pow(10.0, exponent));
  return buffer;
}

std::string TOoMetricsReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

// Fills types_ in report order. The inherited Items list serves just as a work area, because
// SortItems orders report items rather than bare type pointers.
void TOoMetricsReport::CollectTypes() {
  Items.clear();
  const model::TIdentifierLists* lists = RunLists(Project);
  const framework::TLocationSource* locations = Locations();
  if (!lists || !locations) return;
  for (const model::TAbsElement* e : lists->Types()) {
    // Kept are measured types declared in the project, not predefined, without a generic origin
    // and at a reported location. A type with a generic origin is left out, so it gets no row of
    // its own.
    const TPascalType* type = model::AsType(e);
    if (!type || !IsMeasuredKind(type->GetTypeKind()) || !type->IsDeclaredInProject() || type->IsPredefined() ||
        type->GetGenericOrigin() || !locations->IsLocationReported(type->GetLocation()))
      continue;
    AddElementItem(type);
  }
  framework::SortItems(Items);
  // Every section reads only the sorted types, not the items' keys.
  types_.clear();
  types_.reserve(Items.size());
  for (const framework::TReportItem& item : Items) types_.push_back(model::AsType(item.Element));
  // Swapping with an empty vector gives the memory back, which clear() would not do.
  std::vector<framework::TReportItem>().swap(Items);
}

namespace {
// Groups the members for_each gives (as (owner, member)) by their owner's
// place in index, in the order given: counted first, then placed, so the
// lists are made at their exact size.
template <typename Member, typename ForEach>
void GroupByOwner(const std::unordered_map<const TPascalType*, std::uint32_t>& index, std::size_t types,
                  const ForEach& for_each, std::vector<std::uint32_t>& starts, std::vector<Member>& members) {
  // The extra last entry holds the total, so type i owns the members from starts[i] up to but not
  // including starts[i + 1], even for the last type. for_each runs twice and must give the same
  // sequence both times, or the placing would not fit the counts.
  starts.assign(types + 1, 0);
  for_each([&](const TPascalType* owner, Member) {
    if (const auto found = index.find(owner); found != index.end()) ++starts[found->second + 1];
  });
  // Running totals turn counts into start positions: counts of 2, 0 and 3 give starts 0, 2, 2, 5.
  for (std::size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
  members.resize(starts.back());
  // Placing moves each type's start to its end, the next type's start; the
  // starts are then those ends moved up one place.
  for_each([&](const TPascalType* owner, Member member) {
    if (const auto found = index.find(owner); found != index.end()) members[starts[found->second]++] = member;
  });
  if (starts.size() > 1) {
    // In the example above the starts are 2, 2, 5, 5 after placing; moving them up one place and
    // zeroing the first restores 0, 2, 2, 5. The last entry belongs to no type, so placing did not
    // touch it. With a single type the copied range is empty.
    std::copy_backward(starts.begin(), starts.end() - 2, starts.end() - 1);
    starts[0] = 0;
  }
}
}  // namespace

// Must run after CollectTypes: the positions in type_index_ refer to types_, so that list may not
// be reordered or changed until the next call.
void TOoMetricsReport::IndexMembers() {
  type_index_.clear();
  type_index_.reserve(types_.size());
  for (std::size_t i = 0; i < types_.size(); ++i) type_index_.emplace(types_[i], static_cast<std::uint32_t>(i));
  // Zeroed starts give each type an empty range, so the lookups stay valid when there are no
  // identifier lists and the method returns early.
  method_starts_.assign(types_.size() + 1, 0);
  field_starts_.assign(types_.size() + 1, 0);
  methods_.clear();
  fields_.clear();
  children_.assign(types_.size(), 0);
  tobject_ = model::RootClassType();
  const model::TIdentifierLists* lists = RunLists(Project);
  if (!lists) return;
  GroupByOwner<const TAbsSubprog*>(
      type_index_, types_.size(),
      [&](const auto& add) {
        // The order of these lists is the order of a type's methods inside its range, and
        // CollectMethods reads that range backwards.
        for (L list : {L::kMethodProcedures, L::kMethodFunctions, L::kConstructors, L::kDestructors, L::kOperators})
          for (const model::TAbsElement* e : lists->Get(list))
            if (const TAbsSubprog* sub = model::AsSubprog(e))
              if (const TPascalType* owner = sub->GetOwnerType()) add(owner, sub);
      },
      method_starts_, methods_);
  GroupByOwner<const model::TAbsBaseElement*>(
      type_index_, types_.size(),
      [&](const auto& add) {
        for (const model::TAbsElement* e : lists->Fields())
          if (const model::TAbsBaseElement* field = model::AsBase(e))
            if (const TPascalType* owner = field->GetOwnerType()) add(owner, field);
      },
      field_starts_, fields_);
  // Runs over the whole type list, not types_, so a descendant that gets no row itself still
  // counts for its ancestor. Just the direct ancestor is credited; grandchildren do not add to the
  // count.
  for (const model::TAbsElement* e : lists->Types())
    if (const TPascalType* type = model::AsType(e); type && IsMeasuredKind(type->GetTypeKind()))
      if (const TPascalType* ancestor = type->GetAncestor())
        if (const auto found = type_index_.find(ancestor); found != type_index_.end()) ++children_[found->second];
}

// Returns the methods of a type that are not suppressed for the given section, so the same type
// can have different method counts in different sections. A type outside the index gives an empty
// list. Callers that need no more than the count or membership pass by_name as false and skip the
// sort.
std::vector<const TAbsSubprog*> TOoMetricsReport::CollectMethods(const TPascalType* type, int section,
                                                                 bool by_name) const {
  std::vector<const TAbsSubprog*> methods;
  const auto found = type_index_.find(type);
  if (found == type_index_.end()) return methods;
  const auto first = methods_.begin() + method_starts_[found->second];
  for (auto it = methods_.begin() + method_starts_[found->second + 1]; it != first;)
    if (--it; !DeclIsSuppressed(*it, kKind, section)) methods.push_back(*it);
  if (!by_name) return methods;
  // Reversed first: an entry goes before the equal names already present.
  std::vector<std::pair<std::string, const TAbsSubprog*>> keyed;
  // Names are fetched once into keys rather than on each comparison. The stable sort keeps
  // overloads in the reversed order: Run entries indexed as A, B come out as B, A.
  keyed.reserve(methods.size());
  for (const TAbsSubprog* m : methods) keyed.emplace_back(m->GetName(), m);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return foundation::CompareText(a.first, b.first) < 0; });
  for (std::size_t i = 0; i < keyed.size(); ++i) methods[i] = keyed[i].second;
  return methods;
}

// Finds the routine containing a location, then climbs through the enclosing routines until one
// has an owner type. The climb is limited in depth, so a damaged chain ends too.
const TAbsSubprog* TOoMetricsReport::MethodAt(source::TCodeLocation location) const {
  const model::TCodeStructures* structures = Structures();
  const TAbsSubprog* sub = structures ? structures->FindSubProgram(location) : nullptr;
  // A routine nested in a method works for the method's type.
  const model::TAbsBaseElement* at = sub;
  for (int depth = 0; at && at->IsSubprog() && !at->GetOwnerType() && depth < model::kMaxChainLength; ++depth)
    at = at->GetEnclosing();
  // When the climb leaves the routines without finding an owner, the routine first found is
  // returned; it has no owner type, and CollectCouplings then drops the reference.
  return at && at->IsSubprog() ? model::AsSubprog(at) : sub;
}

// Records a pair for each other type whose code refers to this member, with the member's owner as
// the used side and the referring routine's type as the using side.
void TOoMetricsReport::CollectCouplings(const model::TAbsBaseElement* member) {
  const source::TCodeReferenceList* references = member->GetReferences();
  if (!references) return;
  const TPascalType* mo = member->GetOwnerType();
  if (!mo) return;
  for (const source::TCodeReference& r : *references) {
    if (r.IsDeleted()) continue;
    const TAbsSubprog* s = MethodAt(r.Location);
    // Only types couple: a routine outside any type has no class to couple.
    const TPascalType* so = s ? s->GetOwnerType() : nullptr;
    if (!so || so == mo) continue;
    // A member used from an ancestor or descendant is ordinary inheritance, not coupling, so such
    // references are skipped.
    if (IsCouplingMember(member) && IsCouplingMember(s) && (IsStrictAncestor(so, mo) || IsStrictAncestor(mo, so)))
      continue;
    // The set ignores direction, so two types form one pair however often they refer to each
    // other. The direction found first is kept: once (A, B) is stored, a later use of B's member
    // by A adds nothing.
    if (!pair_set_.insert(Unordered(mo, so)).second) continue;
    pairs_.emplace_back(mo, so);
  }
}

void TOoMetricsReport::BuildCouplingPairs() {
  pairs_built_ = true;
  pairs_.clear();
  pair_set_.clear();
  coupled_.clear();
  used_count_.clear();
  const model::TIdentifierLists* lists = RunLists(Project);
  if (!lists) return;
  // This order decides which direction of a mutual use is found first, and so affects the RFC
  // values, as well as the order in which CBO lists the coupled types.
  for (L list : {L::kConstructors, L::kDestructors, L::kMethodProcedures, L::kMethodFunctions, L::kOperators,
                 L::kFields, L::kProperties})
    for (const model::TAbsElement* e : lists->Get(list)) {
      const model::TAbsBaseElement* member = model::AsBase(e);
      if (member && member->IsDeclaredInProject() && member->GetScopeCode() != Code(model::TScopeCode::kLocal))
        CollectCouplings(member);
    }
  // Coupling counts for both types, whereas used_count_ grows just for the type whose member was
  // used. With A used by B and C, A has two couplings and a count of 2; B and C have one coupling
  // each and no count from these pairs.
  for (const auto& [used, using_type] : pairs_) {
    coupled_[used].push_back(using_type);
    coupled_[using_type].push_back(used);
    ++used_count_[used];
  }
}

// The table calls write something in HTML format alone, so the writers can call them for any
// format.
void TOoMetricsReport::TableOn() {
  if (Format_ == TReportFormat::kHtml) Output_->Add(framework::HtmlTableOn(ClassTableBorder, -1, 1, 1, 1, 0));
}

void TOoMetricsReport::TableOff() {
  if (Format_ == TReportFormat::kHtml) Output_->Add(framework::HtmlTableOff(0));
}

void TOoMetricsReport::WriteMetric(std::string_view label, long long value, const char* tag,
                                   const model::TAbsElement* type) {
  const std::string number = std::to_string(value);
  const TTypeTexts texts = TextsOf(type);
  WriteNameLocationText(DotPadded(std::string(label) + number).append(texts.QualifiedName), tag, texts.Location, number);
}

// Builds the qualified name and location of a type on first request and keeps them in a shared
// text store. The new map entry takes the current size of type_text_spans_ as its index, so
// exactly one span must be appended for each fresh entry.
TOoMetricsReport::TTypeTexts TOoMetricsReport::TextsOf(const model::TAbsElement* type) {
  const auto [it, fresh] = type_text_of_.try_emplace(type, static_cast<std::uint32_t>(type_text_spans_.size()));
  if (fresh) {
    const framework::TLocationSource* locations = Locations();
    const std::string name = GetQualifiedName(type);
    const std::string location =
        locations ? framework::GetLocationText(type, true, ShowImplLineNumber, *locations) : std::string();
    TTextSpan& span = type_text_spans_.emplace_back();
    span.NameStart = type_texts_.Add(name);
    span.NameLength = static_cast<std::uint32_t>(name.size());
    span.LocationStart = type_texts_.Add(location);
    span.LocationLength = static_cast<std::uint32_t>(location.size());
  }
  // Views are made from offsets after both texts have been added, not while the store is still
  // growing in this call.
  const TTextSpan& span = type_text_spans_[it->second];
  return {type_texts_.View(span.NameStart, span.NameLength), type_texts_.View(span.LocationStart, span.LocationLength)};
}

void TOoMetricsReport::WriteWMC() {
  for (const TPascalType* type : types_) {
    if (DeclIsSuppressed(type, kKind, 1)) continue;
    const std::vector<const TAbsSubprog*> methods = CollectMethods(type, 1);
    // Besides leaving out types with nothing to list, this keeps the mean below from dividing by
    // zero.
    if (methods.empty()) continue;
    TableOn();
    double sum = 0;
    for (const TAbsSubprog* m : methods) sum += m->DecisionPoints;
    const std::string mean = OneDigitMeanText(sum / static_cast<double>(methods.size()));
    const TTypeTexts texts = TextsOf(type);
    WriteNameLocationText(DotPadded("WMC=" + mean).append(texts.QualifiedName), "WMC", texts.Location, mean);
    for (const TAbsSubprog* m : methods) {
      const std::string dp = std::to_string(m->DecisionPoints);
      std::string text = "  DP=" + dp;
      // Two more than the label width, to make up for the indent: "  DP=3" gets six dots, so the
      // method names line up at column twelve.
      if (text.size() < kLabelWidth + 2) text.append(kLabelWidth + 2 - text.size(), '.');
      m->AppendNameTo(text);
      text += " (";
      text += model::SubProgTypeStr(m);
      text += ')';
      WriteNameLocationItem(text, "dp", m, dp);
    }
    TableOff();
    WriteLineBreak();
  }
}

// Depth is counted along the ancestor chain; a type without an ancestor has depth 0. The step
// limit ends the walk on a damaged chain.
void TOoMetricsReport::WriteDIT() {
  TableOn();
  for (const TPascalType* type : types_) {
    if (DeclIsSuppressed(type, kKind, 2)) continue;
    long long depth = 0;
    int steps = 0;
    for (const TPascalType* a = type->GetAncestor(); a && steps < 100000; a = a->GetAncestor(), ++steps) {
      // Tested before the project check, so the root class adds 1 even if it is not declared in
      // the project.
      if (a == tobject_) {
        depth += 1;
        break;
      }
      // An ancestor from a unit that was not parsed hides its own depth.
      if (!a->IsDeclaredInProject()) {
        // One for the ancestor itself and one for at least one level above it. A type whose parent
        // is in the project and whose grandparent is not gets 1 + 2 = 3.
        depth += 2;
        break;
      }
      depth += 1;
    }
    WriteMetric("DIT=", depth, "DIT", type);
  }
  TableOff();
}

void TOoMetricsReport::WriteNOC() {
  TableOn();
  for (const TPascalType* type : types_) {
    if (DeclIsSuppressed(type, kKind, 3)) continue;
    const auto found = type_index_.find(type);
    WriteMetric("NOC=", found == type_index_.end() ? 0 : children_[found->second], "NOC", type);
  }
  TableOff();
}

// Lists the coupled types below each count. They may include types without a row of their own,
// because the pairs are not limited to types_.
void TOoMetricsReport::WriteCBO() {
  if (types_.empty()) return;
  BuildCouplingPairs();
  for (const TPascalType* type : types_) {
    if (DeclIsSuppressed(type, kKind, 4)) continue;
    const auto found = coupled_.find(type);
    const std::vector<const TPascalType*> none;
    const std::vector<const TPascalType*>& coupled = found == coupled_.end() ? none : found->second;
    TableOn();
    WriteMetric("CBO=", static_cast<long long>(coupled.size()), "CBO", type);
    if (coupled.empty()) {
      TableOff();
      continue;
    }
    // Listed in the reverse of the order the pairs were found.
    for (auto it = coupled.rbegin(); it != coupled.rend(); ++it) {
      const TTypeTexts texts = TextsOf(*it);
      WriteNameLocationText(std::string("  ").append(texts.QualifiedName), {}, texts.Location, {});
    }
    TableOff();
    WriteLineBreak();
  }
}

void TOoMetricsReport::WriteRFC() {
  // Section 4 may be switched off, in which case the pairs do not exist yet.
  if (!pairs_built_) BuildCouplingPairs();
  TableOn();
  for (const TPascalType* type : types_) {
    if (DeclIsSuppressed(type, kKind, 5)) continue;
    const auto found = used_count_.find(type);
    // The value is the type's own method count plus the pairs in which it is the used side: five
    // methods and a count of 2 give RFC=7.
    const long long k = found == used_count_.end() ? 0 : found->second;
    WriteMetric("RFC=", static_cast<long long>(CollectMethods(type, 5, false).size()) + k, "RFC", type);
  }
  TableOff();
}

// Compares the pairs of methods that share no field (p) with those that share at least one (q) and
// returns p - q, or 0 when that is negative. With four methods there are six pairs; if two of them
// share a field, p is 4 and the result is 2.
int TOoMetricsReport::CalcLCOM(const TPascalType* type) const {
  std::unordered_set<TPair, TPairHash> shared;
  const auto found = type_index_.find(type);
  const std::size_t first = found == type_index_.end() ? 0 : field_starts_[found->second];
  const std::size_t last = found == type_index_.end() ? 0 : field_starts_[found->second + 1];
  for (std::size_t f = first; f < last; ++f) {
    const model::TAbsBaseElement* field = fields_[f];
    if (DeclIsSuppressed(field, kKind, 6) || !field->GetReferences()) continue;
    std::vector<const TAbsSubprog*> users;
    // A method that refers to the field many times must enter users once, or it would be paired
    // with itself.
    std::unordered_set<const TAbsSubprog*> seen;
    for (const source::TCodeReference& r : *field->GetReferences()) {
      if (r.IsDeleted()) continue;
      const model::TCodeStructures* structures = Structures();
      const TAbsSubprog* s = structures ? structures->FindSubProgram(r.Location) : nullptr;
      if (s && s->GetOwnerLink() == type && seen.insert(s).second) users.push_back(s);
    }
    // Pairs go into one set for all fields, so two methods sharing three fields still count as one
    // pair.
    for (std::size_t i = 0; i < users.size(); ++i)
      for (std::size_t j = i + 1; j < users.size(); ++j) shared.insert(Unordered(users[i], users[j]));
  }
  // Pairs with a method suppressed for this section are dropped below, because n leaves those
  // methods out too. That keeps q within n * (n - 1) / 2 and p from going negative.
  const std::vector<const TAbsSubprog*> methods = CollectMethods(type, 6, false);
  const std::unordered_set<const void*> in_members(methods.begin(), methods.end());
  long long q = 0;
  for (const TPair& pair : shared)
    if (in_members.count(pair.first) && in_members.count(pair.second)) ++q;
  const long long n = static_cast<long long>(methods.size());
  const long long p = n * (n - 1) / 2 - q;
  return p > q ? static_cast<int>(p - q) : 0;
}

void TOoMetricsReport::WriteLCOM() {
  TableOn();
  for (const TPascalType* type : types_) {
    if (DeclIsSuppressed(type, kKind, 6)) continue;
    WriteMetric("LCOM=", CalcLCOM(type), "xeLCOM", type);
  }
  TableOff();
}

void TOoMetricsReport::WriteBody() {
  WriteAbbreviations();
  // The cached texts depend on this run's elements and settings, so the map, the store and the
  // spans are emptied together; a leftover index would point to a missing span.
  type_text_of_ = {};
  type_texts_.Clear();
  type_text_spans_ = {};
  CollectTypes();
  IndexMembers();
  // Makes the first section that needs the pairs build them again for the types of this run.
  pairs_built_ = false;
  // With no types, the sections are still written, each with "(none)", unless zero items are to be
  // hidden.
  const bool do_write = !types_.empty() || !HideZeroItems;
  using TSectionWriter = void (TOoMetricsReport::*)();
  // Indexed by section number less one. Each writer also passes its own section number to
  // DeclIsSuppressed, so reordering this table means changing those numbers too.
  static constexpr std::array<TSectionWriter, kSectionCount> kWriters = {
      &TOoMetricsReport::WriteWMC, &TOoMetricsReport::WriteDIT, &TOoMetricsReport::WriteNOC,
      &TOoMetricsReport::WriteCBO, &TOoMetricsReport::WriteRFC, &TOoMetricsReport::WriteLCOM};
  for (int s = 1; s <= kSectionCount && do_write; ++s) {
    if (IsCancelled() || !options::SectionInSet(SectionSet, s)) continue;
    if (ShowReportTime) foundation::StartTimer(SectionTimer);
    BeginSection(kKind, s, GetSectionTitle(s));
    if (types_.empty()) {
      if (Format_ == TReportFormat::kText) Output_->Add(std::string(12, ' ') + "(none)");
      else if (Format_ == TReportFormat::kHtml) Output_->Add("(none)<br>");
    } else {
      (this->*kWriters[static_cast<std::size_t>(s - 1)])();
    }
    if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
    EndSection();
    SectionTimer.reset();
  }
  if (!do_write) {
    SectionWritten = false;
    WriteNoneWhenNothingWritten();
  }
}

}  // namespace reports
