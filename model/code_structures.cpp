/*
 * Implements the queries over control structures recorded while parsing and the checks built on
 * them. Structures are created through Make and kept alive in one owning vector, while every other
 * list holds raw pointers into it. Once structures have their end lines, BuildIndexes copies line
 * ranges into per-module vectors, and the location queries read those copies, so structures added
 * or changed later stay invisible until it runs again. The free functions at the end combine these
 * queries with parent links to judge single locations or whole bodies. All positions are compared
 * by module and line, so two things on one line are not told apart.
 */
#include "model/code_structures.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <unordered_set>

#include "model/text_util.h"

namespace model {

// Only appends and marks the list unsorted; ordering and removal of duplicates wait for Entries.
// The lock lets several threads add at once.
void TRaiseList::Add(std::string entry) {
  std::lock_guard lock(mutex_);
  entries_.push_back(std::move(entry));
  sorted_ = false;
}

// Sorts lazily inside a const method, hence the mutable members. Under the lock the first reader
// sorts and later readers find sorted_ set. The returned reference is used after the lock is
// released, and a later Add or clear changes the vector behind it.
const std::vector<std::string>& TRaiseList::Entries() const {
  std::lock_guard lock(mutex_);
  if (!sorted_) {
    // Stable, so that of texts equal but for letter case the first added stays.
    const TCompareTextLess less;
    // For example, "Foo", "bar", "FOO" become "bar", "Foo", "FOO", and the erase below leaves
    // "bar", "Foo". Texts added after a read are appended behind the kept ones, so the earlier
    // spelling still wins at the next sort.
    std::stable_sort(entries_.begin(), entries_.end(), less);
    // In sorted order a never comes after b, so "a is not less than b" is enough to mean that they
    // are equal.
    entries_.erase(std::unique(entries_.begin(), entries_.end(),
                               [&](const std::string& a, const std::string& b) { return !less(a, b); }),
                   entries_.end());
    entries_.shrink_to_fit();
    sorted_ = true;
  }
  return entries_;
}

void TRaiseList::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
  // An empty list counts as sorted, so the next read has nothing to do.
  sorted_ = true;
}

TCodeLocation TForStructure::GetLoopVarKind9Location() const {
  // Both the variable and its reference list may be null; either case falls through to the empty
  // location.
  if (LoopVariable && LoopVariable->GetReferences())
    for (const auto& r : *LoopVariable->GetReferences())
      if (!r.IsDeleted() && r.HasKind9()) return r.Location;
  return TCodeLocation{};
}

std::vector<std::string> TTryStructure::GetExceptionClasses() const {
  // Sorts a copy, so classes_ keeps the order in which the names were added.
  std::vector<std::string> sorted = classes_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
    return LowerText(a) < LowerText(b);
  });
  return sorted;
}

void TTryStructure::AddHandler(TCodeLocation at, const TAbsBaseElement* type, const std::string& name) {
  // The folded name is stored only for an unresolved type, because resolved handlers are compared
  // by their type pointer alone.
  handlers_.push_back(Handler{at, type, type ? std::string() : LowerText(name)});
}

// Resolved types and bare names go into separate sets, so a resolved handler never matches an
// unresolved one. Types match by identity, not by inheritance. Handlers for EA, EB, EA give the
// location of the third.
std::vector<TCodeLocation> TTryStructure::GetRepeatedHandlers() const {
  std::vector<TCodeLocation> repeated;
  std::unordered_set<const TAbsBaseElement*> types;
  std::unordered_set<std::string> names;
  for (const Handler& h : handlers_) {
    // insert reports false in second when the key was already there, which means an earlier
    // handler named the same class.
    const bool seen = h.type ? !types.insert(h.type).second : !names.insert(h.folded_name).second;
    if (seen) repeated.push_back(h.at);
  }
  return repeated;
}

bool TTryStructure::LocInExceptPart(TCodeLocation loc) const {
  // The test for a negative line comes first because -1 marks an absent part and would otherwise
  // pass as a very early start.
  return ExceptLine >= 0 && loc.Module == GetModuleIndex() && loc.Line >= ExceptLine && loc.Line <= GetEndLine();
}

bool TTryStructure::LocInFinallyPart(TCodeLocation loc) const {
  return FinallyLine >= 0 && loc.Module == GetModuleIndex() && loc.Line >= FinallyLine &&
         loc.Line <= GetEndLine();
}

namespace {

TAbsPascalVariable* AsEnumConstant(TAbsBaseElement* e) {
  return e && e->IsEnumConst() ? AsPascalVariable(e) : nullptr;
}

}  // namespace

TCaseStructure* TCaseLabel::GetCase() const {
  TStructure* p = GetParent();
  // The downcast relies on the kind, which the TCaseStructure constructor sets.
  return p && p->GetKind() == TStructureKind::kCase ? static_cast<TCaseStructure*>(p) : nullptr;
}

void TCaseLabel::AddEnumValue(TAbsPascalVariable* constant) {
  // Keeps enum_values_ free of duplicates, also when a single value and a range in one label group
  // overlap.
  if (!CoversEnumValue(constant)) enum_values_.push_back(constant);
}

bool TCaseLabel::CoversEnumValue(const TAbsBaseElement* constant) const {
  return std::find(enum_values_.begin(), enum_values_.end(), constant) != enum_values_.end();
}

// Without a usable range only current is recorded: when previous is null or no enumeration
// constant, equals current, or has another type. With constants of ordinals 0 to 3, previous at 1
// and current at 3 record those of ordinals 1, 2 and 3.
void TCaseLabel::AddEnumValues(TAbsBaseElement* current, TAbsBaseElement* previous) {
  TAbsPascalVariable* last = AsEnumConstant(current);
  if (!last) return;
  TAbsPascalVariable* first = AsEnumConstant(previous);
  TPascalType* type = last->GetTypeElement();
  if (!first || first == last || !type || first->GetTypeElement() != type) {
    AddEnumValue(last);
    return;
  }
  const auto* all = type->GetEnumConstants();
  if (!all) {
    // A type whose constants are not listed: only the bounds are known.
    AddEnumValue(first);
    AddEnumValue(last);
    return;
  }
  // The bounds are inclusive and compared by ordinal, not by position in the list. A range written
  // backwards has lo above hi and records nothing.
  const std::uint64_t lo = first->GetOrdinalValue(), hi = last->GetOrdinalValue();
  for (TAbsPascalVariable* c : *all)
    if (c->GetOrdinalValue() >= lo && c->GetOrdinalValue() <= hi) AddEnumValue(c);
}

// Coverage is decided by constant pointer across all labels. With ordinals 0 to 3 and labels
// covering 0 and 2..3, the result is the constant of ordinal 1. An else part is not considered, so
// callers that care must ask HasElse.
std::vector<TAbsPascalVariable*> TCaseStructure::GetMissingEnumValues() const {
  std::vector<TAbsPascalVariable*> missing;
  const auto* all = SelectorType ? SelectorType->GetEnumConstants() : nullptr;
  if (!all) return missing;
  std::unordered_set<const TAbsBaseElement*> covered;
  for (const TCaseLabel* label : labels_)
    for (const TAbsPascalVariable* c : label->GetEnumValues()) covered.insert(c);
  for (TAbsPascalVariable* c : *all)
    if (!covered.count(c)) missing.push_back(c);
  std::stable_sort(missing.begin(), missing.end(), [](const TAbsPascalVariable* a, const TAbsPascalVariable* b) {
    return a->GetOrdinalValue() < b->GetOrdinalValue();
  });
  return missing;
}

TCaseLabel* TCodeStructures::AddCaseLabel(TCodeLocation location, TCaseStructure* parent) {
  TCaseLabel* label = Make<TCaseLabel>(location, parent);
  // With a null parent the label is still made and owned here, but no case lists it.
  if (parent) parent->AddLabel(label);
  return label;
}

void TBadCaseElements::Add(TAbsBaseElement* element, TCodeLocation location, std::string text) {
  // entries_.size() is the position the new entry is about to take, so the push must follow
  // directly. Positions are stored instead of pointers because the vector moves its entries when
  // it grows. Adding X, Y, X uses positions 0, 1 and 0 again.
  auto [it, inserted] = index_.try_emplace(element, entries_.size());
  if (inserted) entries_.push_back(Entry{element, {}});
  entries_[it->second].Locations.push_back(TBadCaseLocation{location, std::move(text)});
}

// The pointer leads into entries_ and may dangle after the next Add of a new element or after
// Clear.
const TBadCaseElements::Entry* TBadCaseElements::Find(const TAbsBaseElement* element) const {
  auto it = index_.find(element);
  return it == index_.end() ? nullptr : &entries_[it->second];
}

void TBadCaseElements::Clear() {
  entries_.clear();
  index_.clear();
}

// Gives each list handle a fresh, empty list; the plain vectors are left as they are. The
// constructor calls it, and it has to run again after FreeLists before the handles can be used.
void TCodeStructures::CreateLists() {
  ResourceStrings = source::TStringLocArray::Create(false);
  StringConstants = source::TStringLocArray::Create(false);
  LiteralStrings = source::TStringLocArray::Create(false);
  LiteralNumbers = source::TStringLocArray::Create(false);
  AttributeStrings = source::TStringLocArray::Create(false);
  // FreeLists repeats this set of handles, so a new location list belongs in both places.
  for (auto* l : {&BooleanComparisons, &MultipleWithExpressions, &EmptyBlocks, &EmptyForBodies, &EmptyBranches,
                  &EmptyHandlers, &EmptyRepeatBodies, &EmptyWhileBodies, &EmptyElseParts, &UnconditionalExits,
                  &UnconditionalRaises, &EmptyParameterLists, &WithLocations, &BlankBlocks, &BlankExceptParts,
                  &BlankFinallyParts, &EmptyIfBodies, &SameArgumentCalls})
    *l = std::make_shared<source::TCodeLocationList>();
}

void TCodeStructures::FreeLists() {
  // Drops only this record's share of each list and leaves the handle null; another holder of the
  // shared pointer keeps its list.
  ResourceStrings.reset();
  StringConstants.reset();
  LiteralStrings.reset();
  LiteralNumbers.reset();
  AttributeStrings.reset();
  for (auto* l : {&BooleanComparisons, &MultipleWithExpressions, &EmptyBlocks, &EmptyForBodies, &EmptyBranches,
                  &EmptyHandlers, &EmptyRepeatBodies, &EmptyWhileBodies, &EmptyElseParts, &UnconditionalExits,
                  &UnconditionalRaises, &EmptyParameterLists, &WithLocations, &BlankBlocks, &BlankExceptParts,
                  &BlankFinallyParts, &EmptyIfBodies, &SameArgumentCalls})
    l->reset();
  ForStructures.clear();
  IfStructures.clear();
  CaseStructures.clear();
  RepeatStructures.clear();
  WhileStructures.clear();
  TryStructures.clear();
  RaiseList.clear();
  LabelPlacements.clear();
  Gotos.clear();
  ProceduralValues.clear();
  AmbiguousUnitRefs.clear();
  AmbiguousWithRefs.clear();
  ShortenableBooleanIfs.clear();
  RaisesInFinally.clear();
  ExitsInFinally.clear();
  ReadsBeforeSet.clear();
  CertainReadsBeforeSet.clear();
  LoopVariablesOnThePaths.clear();
  ReadsAfterLoop.clear();
  MaybeReadsAfterLoop.clear();
  InlineCandidates.clear();
  CallFreeTries.clear();
  CallFreeInlineBodies.clear();
  AnonymousMethodLines.clear();
  NilReleases.clear();
  TruncatingCasts.clear();
  ConstructorCalls.clear();
  ExpressionTypes.Clear();
  InterfaceHandOvers.clear();
  MembersThroughLocals.clear();
  BadCaseElements.Clear();
  IncludeCopies.Clear();
  bodies_.clear();
  loops_.clear();
  loop_structures_.clear();
  protected_.clear();
  anonymous_.clear();
  // Destroys the structures themselves, after the vectors above have let go of their pointers to
  // them.
  owned_.clear();
}

namespace {
// Grows the outer vector on demand; module must not be negative, since the cast would turn it into
// a huge size. Growth may move the inner vectors, so the returned reference is for immediate use.
template <typename T>
std::vector<T>& PerModule(std::vector<std::vector<T>>& v, int module) {
  if (static_cast<std::size_t>(module) >= v.size()) v.resize(static_cast<std::size_t>(module) + 1);
  return v[static_cast<std::size_t>(module)];
}
}  // namespace

// Needs the bodies sorted by begin line, outer first. The stack holds the bodies still open at the
// current begin line. For 10-50, 20-30 and 35-40, the second links to the first; at the third,
// 20-30 is popped, so it links to 10-50 as well.
void TCodeStructures::LinkEnclosingBodies(std::vector<Body>& bodies) {
  std::vector<std::int32_t> open;  // the chain of bodies containing the current one
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    while (!open.empty() && bodies[static_cast<std::size_t>(open.back())].end < bodies[i].begin) open.pop_back();
    bodies[i].enclosing = open.empty() ? -1 : open.back();
    open.push_back(static_cast<std::int32_t>(i));
  }
}

void TCodeStructures::BuildIndexes(const TIdentifierLists* lists) {
  // Clearing first makes a repeated call rebuild the indexes instead of adding to them.
  bodies_.clear();
  loops_.clear();
  loop_structures_.clear();
  protected_.clear();
  anonymous_.clear();
  // Without created lists there are no bodies and FindSubProgram finds nothing, but the loop,
  // protected and anonymous ranges are still built.
  if (lists && lists->IsCreated()) {
    for (TIdListIndex li : {TIdListIndex::kModuleBlocks, TIdListIndex::kProcedures, TIdListIndex::kFunctions,
                            TIdListIndex::kMethodProcedures, TIdListIndex::kMethodFunctions,
                            TIdListIndex::kConstructors, TIdListIndex::kDestructors, TIdListIndex::kOperators}) {
      for (TAbsElement* e : lists->Get(li)) {
        TAbsSubprog* s = AsSubprog(e);
        if (!s) continue;
        const TCodeLocation b = s->GetBodyLocation();
        const TCodeLocation end = s->GetBodyEndLocation();
        // Entries without a located body or a body end cannot hold a line, and a negative module
        // would break PerModule.
        if (b.Module < 0 || b.Line < 0 || end.Line <= 0) continue;
        PerModule(bodies_, b.Module).push_back(Body{b.Line, end.Line, s});
      }
    }
  }
  for (auto& v : bodies_) {
    std::stable_sort(v.begin(), v.end(), [](const Body& a, const Body& b) {
      // Of bodies that begin on the same line the longer comes first, so that LinkEnclosingBodies
      // sees the container before its content.
      return a.begin != b.begin ? a.begin < b.begin : a.end > b.end;
    });
    LinkEnclosingBodies(v);
  }
  auto add_loops = [&](const auto& list) {
    for (const TStructure* s : list)
      if (s->GetModuleIndex() >= 0 && s->GetStartLine() <= s->GetEndLine())
      {
        PerModule(loops_, s->GetModuleIndex()).emplace_back(s->GetStartLine(), s->GetEndLine());
        // The loop itself is kept next to its range because merging the ranges below loses which
        // loop a line came from.
        PerModule(loop_structures_, s->GetModuleIndex()).push_back(s);
      }
  };
  add_loops(ForStructures);
  add_loops(RepeatStructures);
  add_loops(WhileStructures);
  for (const TTryStructure* t : TryStructures) {
    if (t->GetModuleIndex() < 0) continue;
    // An absent part is -1 and is skipped. The range starts on the except or finally line itself
    // and runs to the end line of the try.
    for (std::int32_t first : {t->ExceptLine, t->FinallyLine})
      if (first >= 0 && first <= t->GetEndLine())
        PerModule(protected_, t->GetModuleIndex()).emplace_back(first, t->GetEndLine());
  }
  for (const TLineSpan& span : AnonymousMethodLines)
    if (span.Module >= 0 && span.First <= span.Last) PerModule(anonymous_, span.Module).emplace_back(span.First, span.Last);
  // Merges overlapping ranges in place, as InRanges needs them disjoint. Sorted ranges 5-10, 8-12,
  // 12-15 and 20-22 become 5-15 and 20-22. Since kept never passes the range being read, no unread
  // range is overwritten.
  for (auto* per_module : {&loops_, &protected_, &anonymous_}) {
    for (auto& ranges : *per_module) {
      std::sort(ranges.begin(), ranges.end());
      std::size_t kept = 0;
      for (const auto& range : ranges) {
        if (kept > 0 && range.first <= ranges[kept - 1].second)
          ranges[kept - 1].second = std::max(ranges[kept - 1].second, range.second);
        else
          ranges[kept++] = range;
      }
      ranges.resize(kept);
    }
  }
}

namespace {
// Whether a line lies in one of the disjoint ranges, sorted by first line:
// the last range that starts at or before it is the only candidate.
bool InRanges(const std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>>& per_module,
              TCodeLocation location) {
  if (location.Module < 0 || static_cast<std::size_t>(location.Module) >= per_module.size()) return false;
  const auto& ranges = per_module[static_cast<std::size_t>(location.Module)];
  auto it = std::upper_bound(ranges.begin(), ranges.end(), location.Line,
                             [](std::int32_t line, const auto& range) { return line < range.first; });
  return it != ranges.begin() && location.Line <= std::prev(it)->second;
}
}  // namespace

TAbsSubprog* TCodeStructures::FindSubProgram(TCodeLocation location) const {
  if (location.Module < 0 || static_cast<std::size_t>(location.Module) >= bodies_.size()) return nullptr;
  const auto& v = bodies_[static_cast<std::size_t>(location.Module)];
  // Bodies sorted by begin line: the innermost container is the last body
  // that begins at or before the line and still contains it; when that last
  // one ends before the line, only the bodies enclosing it can hold the line.
  auto it = std::upper_bound(v.begin(), v.end(), location.Line,
                             [](std::int32_t line, const Body& b) { return line < b.begin; });
  if (it == v.begin()) return nullptr;
  std::int32_t i = static_cast<std::int32_t>(it - v.begin()) - 1;
  while (i >= 0) {
    const Body& body = v[static_cast<std::size_t>(i)];
    if (location.Line <= body.end) return body.subprog;
    i = body.enclosing;
  }
  return nullptr;
}

// The hint remembers an answer, including "none", with the lines it holds for. It knows nothing of
// the indexes being rebuilt, so after BuildIndexes or FreeLists a caller must start with a fresh
// one.
TAbsSubprog* TCodeStructures::FindSubProgram(TCodeLocation location, TSubProgramHint& hint) const {
  // A fresh hint has From 0 and To -1, an empty range, so the first call always searches.
  if (location.Module == hint.Module && location.Line >= hint.From && location.Line <= hint.To) return hint.Subprog;
  constexpr std::int32_t kFirst = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kLast = std::numeric_limits<std::int32_t>::max();
  // Starts from "no subprogram on any line of this module"; the steps below narrow it. For a
  // module without bodies it stays that wide, and every further query there returns here at once.
  hint = {location.Module, kFirst, kLast, nullptr};
  if (location.Module < 0 || static_cast<std::size_t>(location.Module) >= bodies_.size()) return nullptr;
  const auto& v = bodies_[static_cast<std::size_t>(location.Module)];
  // As FindSubProgram; the lines that keep the answer lie between the last
  // body that begins at or before the line and the next one, past the ends
  // of the bodies that did not hold the line and within the end of the one
  // that did.
  auto it = std::upper_bound(v.begin(), v.end(), location.Line,
                             [](std::int32_t line, const Body& b) { return line < b.begin; });
  if (it != v.end()) hint.To = it->begin - 1;
  if (it == v.begin()) return nullptr;
  std::int32_t i = static_cast<std::int32_t>(it - v.begin()) - 1;
  hint.From = v[static_cast<std::size_t>(i)].begin;
  while (i >= 0) {
    const Body& body = v[static_cast<std::size_t>(i)];
    if (location.Line <= body.end) {
      hint.To = std::min(hint.To, body.end);
      hint.Subprog = body.subprog;
      return body.subprog;
    }
    hint.From = std::max(hint.From, body.end + 1);
    i = body.enclosing;
  }
  return nullptr;
}

bool TCodeStructures::LocInLoop(TCodeLocation location) const { return InRanges(loops_, location); }

std::vector<const TStructure*> TCodeStructures::LoopsAround(TCodeLocation location) const {
  std::vector<const TStructure*> around;
  if (location.Module < 0 || static_cast<std::size_t>(location.Module) >= loop_structures_.size()) return around;
  // Results come grouped as for, repeat, then while loops, the order in which BuildIndexes adds
  // them, not by nesting. This scans all loops of the module, so LocInLoop is cheaper for a plain
  // yes or no.
  for (const TStructure* s : loop_structures_[static_cast<std::size_t>(location.Module)])
    if (s->ContainsLocation(location)) around.push_back(s);
  return around;
}

bool TCodeStructures::LocInProtectedPart(TCodeLocation location) const { return InRanges(protected_, location); }

bool TCodeStructures::LocInAnonymousMethod(TCodeLocation location) const { return InRanges(anonymous_, location); }

bool TCodeStructures::SameSubprog(TCodeLocation a, TCodeLocation b) const {
  const TAbsSubprog* s = FindSubProgram(a);
  // Two locations outside all bodies do not count as the same subprogram.
  return s != nullptr && s == FindSubProgram(b);
}

// Judges by the innermost subprogram first and by the try parts last. A location outside every
// body is judged by the try parts alone.
bool IsUnprotectedFree(TCodeLocation location, const TCodeStructures& structures) {
  if (const TAbsSubprog* s = structures.FindSubProgram(location)) {
    if (s->IsDestructor()) return false;
    if (const auto* block = s->IsModuleBlock() ? static_cast<const TModuleBlock*>(s) : nullptr;
        block && block->IsFinalization())
      return false;
    static constexpr std::string_view kCleanup[] = {"beforedestruction", "formdestroy", "formclose",
                                                    "datamoduledestroy", "datamoduleclose"};
    // The comparison is exact against lower-case names, so it depends on TextOfId giving the name
    // in lower case. The class of the routine is not looked at.
    const std::string& name = TextOfId(s->GetNameId());
    for (std::string_view n : kCleanup)
      if (name == n) return false;
  }
  return !structures.LocInProtectedPart(location);
}

bool HasUnprotectedCode(const TCodeStructures& structures, const ILineKindSource& lines, const TAbsSubprog& subprog) {
  const TCodeLocation begin = subprog.GetBodyLocation();
  const TCodeLocation end = subprog.GetBodyEndLocation();
  // Fewer than two lines between begin and end leave no line strictly inside, as with 10 and 11.
  if (begin.Module < 0 || end.Line - begin.Line < 2) return false;
  // Only the try statements with an except part that overlap the body matter.
  std::vector<const TTryStructure*> tries;
  for (const TTryStructure* t : structures.TryStructures)
    if (t->ExceptLine >= 0 && t->GetModuleIndex() == begin.Module && t->GetEndLine() >= begin.Line &&
        t->GetStartLine() <= end.Line)
      tries.push_back(t);
  for (std::int32_t line = begin.Line + 1; line < end.Line; ++line) {
    if (lines.IsBlankOrComment(begin.Module, line)) continue;
    // The whole try statement counts, from its try line to its end line, so the lines of its
    // except part are covered as well.
    const bool protected_line = std::any_of(tries.begin(), tries.end(), [&](const TTryStructure* t) {
      return line >= t->GetStartLine() && line <= t->GetEndLine();
    });
    if (!protected_line) return true;
  }
  return false;
}

bool OnExclusivePaths(const TStructure* within, TCodeLocation first, TCodeLocation later) {
  constexpr int kMaxDepth = 4096;  // nesting is never this deep
  int depth = 0;
  // Climbs from the innermost structure outwards, since the branch that separates the two
  // locations may belong to any enclosing statement.
  for (const TStructure* s = within; s && depth < kMaxDepth; s = s->GetParent(), ++depth) {
    switch (s->GetKind()) {
      case TStructureKind::kIf: {
        const TCodeLocation at = static_cast<const TIfStructure*>(s)->ElseLocation;
        if (at.Module == first.Module && first.Line < at.Line && later.Line >= at.Line && s->ContainsLocation(later))
          return true;
        break;
      }
      case TStructureKind::kCaseLabel: {
        // The label's branch holds first; later lies in the case elsewhere.
        const TCaseStructure* c = static_cast<const TCaseLabel*>(s)->GetCase();
        // A location outside the whole case proves nothing here, so the climb goes on to the outer
        // structures.
        if (c && c->ContainsLocation(later) && !s->ContainsLocation(later)) return true;
        break;
      }
      case TStructureKind::kTry: {
        const auto* t = static_cast<const TTryStructure*>(s);
        if (t->ExceptLine >= 0 && first.Line < t->ExceptLine && t->LocInExceptPart(later)) return true;
        break;
      }
      default:
        break;
    }
  }
  return false;
}

}  // namespace model
