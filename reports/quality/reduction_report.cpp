#include "reports/quality/reduction_report.h"
#include "reports/quality/typed_expression_rules.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "model/code_elements.h"
#include "model/code_structures.h"
#include "model/pascal_type.h"
#include "model/identifier_lists.h"
#include "model/run_queries.h"
#include "model/text_util.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/quality/expression_sections.h"
#include "reports/framework/project_handler.h"
#include "source/code_reference.h"

namespace reports {

using framework::IdKinds;
using framework::TReportItem;
using model::TIdentKind;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kCodeReduction);

}  // namespace

std::string TReductionReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

void TReductionReport::WriteBody() {
  GatherExpressionSections(*this, Project);
  SectionWritten = false;
  read_set_locations_ = read_set_locations2_ = call_locations_ = false;
  property_accessors_.clear();
  control_ranges_.reset();
  accessors_loaded_ = false;
  own_body_variables_.clear();
  only_used_lower_.clear();
  WriteNotReportedKinds();
  // Interfaced identifiers of a run that sees only one module cannot be
  // known to be unused: the users of the unit are not parsed.
  const options::TProjectOptionsHandler* opts = ProjectOptions();
  const bool main_only =
      opts && opts->Options().Parser.FilesParsed == options::Code(options::TFilesParsed::kMainOnly);
  const int loaded = Project && Project->CodeHandler() ? Project->CodeHandler()->LoadedSourceModuleCount() : 0;
  interfaced_reported_ = !main_only && loaded != 1;
  all_users_seen_ = AllUsersOfInterfacesSeen();
  using K = TIdentKind;
  const framework::TIdentifierKindSet kinds = IdKinds(
      {Code(K::kFunction), Code(K::kProcedure), Code(K::kConstructor), Code(K::kDestructor),
       Code(K::kMethodFunction), Code(K::kMethodProcedure), model::kOperatorsSelection, Code(K::kConstant),
       Code(K::kLabel), Code(K::kParameter), Code(K::kType), Code(K::kVariable), Code(K::kClassField),
       Code(K::kRecordField), Code(K::kProperty)});
  WriteSection(kKind, 1, 0, true, GetSectionTitle(1),
               ElementCollector(kinds, [this](const model::TIdList& list) { CollectNeverUsed(list); }));
  const framework::TIdentifierKindSet locals = IdKinds({Code(K::kConstant), Code(K::kType), Code(K::kVariable)});
  WriteSection(kKind, 2, 0, true, GetSectionTitle(2),
               ElementCollector(locals, [this](const model::TIdList& list) { CollectOnlyUsedLower(list, 2); }));
  WriteSection(kKind, 3, 0, true, GetSectionTitle(3),
               ElementCollector(locals, [this](const model::TIdList& list) { CollectOnlyUsedLower(list, 3); }));
  only_used_lower_ = {};
  read_set_locations_ = true;
  WriteSection(kKind, 4, 0, true, GetSectionTitle(4),
               ElementCollector(IdKinds({Code(K::kVariable)}),
                                [this](const model::TIdList& list) { CollectSetAndReadOnce(list, 4); }));
  WriteSection(kKind, 5, 0, true, GetSectionTitle(5),
               ElementCollector(IdKinds({Code(K::kVariable)}),
                                [this](const model::TIdList& list) { CollectSetAndReadOnce(list, 5); }));
  WriteSection(kKind, 6, 0, true, GetSectionTitle(6),
               ElementCollector(IdKinds({Code(K::kVariable)}),
                                [this](const model::TIdList& list) { CollectSetTwiceUnread(list, 6); }));
  WriteSection(kKind, 7, 0, true, GetSectionTitle(7),
               ElementCollector(IdKinds({Code(K::kVariable)}),
                                [this](const model::TIdList& list) { CollectSetTwiceUnread(list, 7); }));
  own_body_variables_ = {};  // not held while the later sections write
  read_set_locations_ = false;
  labels_loaded_ = false;
  for (int section : {8, 9})
    WriteSection(kKind, section, 0, true, GetSectionTitle(section),
                 ElementCollector(IdKinds({Code(K::kClassField)}), [this, section](const model::TIdList& list) {
                   CollectZeroInitializedFields(list, section);
                 }));
  for (int section : {10, 11})
    WriteSection(kKind, section, 0, true, GetSectionTitle(section),
                 ElementCollector(IdKinds({Code(K::kVariable)}), [this, section](const model::TIdList& list) {
                   CollectEmptyInitializedStrings(list, section);
                 }));
  WriteCallSection(12, IdKinds({Code(K::kFunction), Code(K::kMethodFunction)}),
                   [this](const model::TIdList& list) { CollectResultAlwaysIgnored(list); });
  WriteCallSection(13, IdKinds({Code(K::kFunction), Code(K::kProcedure)}),
                   [this](const model::TIdList& list) { CollectCalledOnce(list); });
  WriteCallSection(14, IdKinds({Code(K::kMethodFunction), Code(K::kMethodProcedure)}),
                   [this](const model::TIdList& list) { CollectMethodCalledOnceInClass(list); });
  WriteBooleanComparisons();
  WriteShortenableBooleanIfs();
  WriteSection(kKind, 17, 0, true, GetSectionTitle(17),
               ElementCollector(IdKinds({Code(K::kClassField)}),
                                [this](const model::TIdList& list) { CollectFieldOfOneMethod(list); }));
  interface_lines_ = true;
  // No interfaces before Delphi 3.
  WriteSection(kKind, 18, Code(framework::TNotExaminedReason::kCompilerTarget), TargetExamines(kKind, 18),
               GetSectionTitle(18),
               ElementCollector(IdKinds({Code(K::kVariable)}),
                                [this](const model::TIdList& list) { CollectInterfaceCandidates(list); }));
  interface_lines_ = false;
  interface_of_ = {};
  for (int section = 19; section <= 22; ++section) WriteExpressionSection(section);
  if (const model::TCodeStructures* structures = Structures())
    WriteFoundAtSection(kKind, 23, typed_rules::OmittableCasts(*structures));
  else
    WriteFoundAtSection(kKind, 23, {});
  WriteSection(kKind, 24, 0, true, GetSectionTitle(24),
               ElementCollector(IdKinds({Code(K::kFunction), Code(K::kProcedure), Code(K::kConstant),
                                         Code(K::kLabel), Code(K::kType), Code(K::kVariable)}),
                                [this](const model::TIdList& list) { CollectLocalNeverUsed(list); }));
  WriteNoneWhenNothingWritten();
}

void TReductionReport::WriteCallSection(int section, framework::TIdentifierKindSet kinds,
                                        const TListCollector& collector) {
  call_locations_ = true;
  WriteSection(kKind, section, 0, true, GetSectionTitle(section), ElementCollector(kinds, collector));
  call_locations_ = false;
}

namespace {

// A name made by the parser ("@..."), not declared. The stored spelling
// starts the name, and '@' has no letter case.
bool StartsWithAt(const model::TAbsElement& e) {
  const std::string& stored = model::TextOfId(e.GetNameId());
  return !stored.empty() && stored[0] == '@';
}

}  // namespace

// A declaration of an include file that several modules include is one
// declaration: never used when no copy is used, and listed once.
bool TReductionReport::NoCopyUsed(const model::TAbsBaseElement& e, bool bp7) const {
  const model::TIncludeCopies& copies = Structures() ? Structures()->IncludeCopies : model::TIncludeCopies::None();
  bool unused = true;
  return copies.ForEachCopy(&e, [&](const model::TAbsBaseElement* copy) {
    unused = unused && (copy == &e || model::IsNeverUsed(copy, bp7));
  }) && unused;
}

void TReductionReport::CollectNeverUsed(const model::TIdList& list) {
  const bool bp7 = CompilerTarget == options::kBorlandPascal7;
  // The rule first: most elements are used, and suppression costs more.
  for (const model::TAbsElement* e : list) {
    const model::TAbsBaseElement* base = model::AsBase(e);
    if (!base) continue;
    if (!interfaced_reported_ && base->IsInterfaced()) continue;
    if (!model::IsNeverUsed(base, bp7) || StartsWithAt(*e) || !NoCopyUsed(*base, bp7)) continue;
    if (!DeclIsSuppressed(e, kKind, 1)) AddElementItem(e);
  }
}

namespace {

int LiveReferenceCount(const model::TAbsBaseElement& e) {
  const source::TCodeReferenceList* references = e.GetReferences();
  if (!references) return 0;
  int count = 0;
  for (const source::TCodeReference& reference : *references)
    if (!reference.IsDeleted()) ++count;
  return count;
}

// A routine whose calls the run may not all see, or whose signature is
// fixed by something other than its own calls: it is handed on as a value,
// exported, overrides or is overridden, implements an interface method, or
// its users lie outside the parsed code.
bool CallsMayBeUnseen(const model::TAbsSubprog& s, bool all_users_seen) {
  using model::TElementFlag;
  if (s.IsPredefined() || !s.IsDeclaredInProject()) return true;
  if (s.HasFlag(TElementFlag::kEventHandler) || s.HasFlag(TElementFlag::kAnonymousMethod) ||
      s.HasFlag(TElementFlag::kImplementsInterface) || s.HasFlag(TElementFlag::kFormFileReferenced) ||
      s.HasFlag(TElementFlag::kMarkedUsed) || s.HasFlag(TElementFlag::kUsedByParser))
    return true;
  if (s.IsExternal() || s.HasDirective(model::TElementDirective::kExports) || s.IsAbstract() ||
      s.IsVirtualOrDynamic() || s.HasDirective(model::TElementDirective::kOverride) ||
      s.HasDirective(model::TElementDirective::kMessage))
    return true;
  if (model::IsPublishedMember(&s)) return true;
  const model::TPascalType* owner = s.GetOwnerType();
  if (owner && (owner->IsInterfaceKind() || owner->IsDispinterfaceKind())) return true;
  // A private member is called from its own unit only.
  const int visibility = s.GetVisibilityCode();
  const bool unit_only = owner && (visibility == Code(model::TVisibilityCode::kPrivate) ||
                                   visibility == Code(model::TVisibilityCode::kStrictPrivate));
  if (!all_users_seen && !unit_only && (s.IsInterfaced() || (owner && owner->IsInterfaced()))) return true;
  return model::FindMappedInterfaceMethod(&s) != nullptr;
}

}  // namespace

// Every call of the function is a statement of its own: none uses the result.
void TReductionReport::CollectResultAlwaysIgnored(const model::TIdList& list) {
  for (const model::TAbsElement* e : list) {
    const model::TAbsSubprog* s = model::AsSubprog(e);
    if (!s || !s->IsFunction() || s->IsOperator()) continue;
    if (s->IsResultUsed() || CallsMayBeUnseen(*s, all_users_seen_)) continue;
    // Each ignored call is one reference: any other reference uses the
    // routine some other way (as a value, through @, in an expression).
    const int calls = s->IgnoredResultCount();
    if (calls > 0 && calls == LiveReferenceCount(*s) && !DeclIsSuppressed(e, kKind, 12)) AddElementItem(e);
  }
}

// A plain routine (no method) with one call, from another routine: its body
// could go where it is called.
void TReductionReport::CollectCalledOnce(const model::TIdList& list) {
  for (const model::TAbsElement* e : list) {
    const model::TAbsSubprog* s = model::AsSubprog(e);
    if (!s || (!s->IsProcedure() && e->GetClass() != model::TElementClass::kFunction)) continue;
    if (s->GetCallerCount() != 1 || CallsMayBeUnseen(*s, all_users_seen_)) continue;
    if (LiveReferenceCount(*s) != 1) continue;
    const model::TAbsSubprog* caller = (*s->GetCallers())[0];
    if (caller != s && !DeclIsSuppressed(e, kKind, 13)) AddElementItem(e);
  }
}

// A method with one call, made by another method of its own class: its
// body could go where it is called.
void TReductionReport::CollectMethodCalledOnceInClass(const model::TIdList& list) {
  for (const model::TAbsElement* e : list) {
    const model::TAbsSubprog* s = model::AsSubprog(e);
    if (!s || !s->GetOwnerType()) continue;
    // Only a private method has all its callers in its own unit: a public
    // one is called from anywhere (also through chains such as
    // Item.Price.ToCurrency that the run may not resolve), a protected one
    // from descendants in other units.
    const int visibility = s->GetVisibilityCode();
    using V = model::TVisibilityCode;
    if (visibility != Code(V::kPrivate) && visibility != Code(V::kStrictPrivate)) continue;
    if (s->GetCallerCount() != 1 || CallsMayBeUnseen(*s, all_users_seen_)) continue;
    if (LiveReferenceCount(*s) != 1) continue;
    const model::TAbsSubprog* caller = (*s->GetCallers())[0];
    if (caller != s && caller->GetOwnerType() == s->GetOwnerType() && !DeclIsSuppressed(e, kKind, 14))
      AddElementItem(e);
  }
}

namespace {

// The value of a variable does not pass from one run of the routine to the
// next, nor into it: its first use in the routine (reference index) is an
// assignment that happens whatever path is taken, outside loops, whose own
// line does not read the variable (X := X + 1).
// A set of such a variable may write one element (A[I] := X, S[1] := 'a',
// P^ := X), keeping the rest of the old value.
bool IsIndexableKind(int kind) {
  using K = model::TPasTypeKind;
  for (K k : {K::kStaticArray, K::kDynamicArray, K::kAnsiString, K::kShortString, K::kUnicodeString, K::kWideString,
              K::kPAnsiChar, K::kPWideChar, K::kPointer, K::kVariant, K::kSimple, K::kUntyped})
    if (kind == Code(k)) return true;
  return false;
}

bool StartsWithCertainSet(const model::TAbsBaseElement& v, int index, const TControlRanges& ranges) {
  if (v.IsConstant() || (!v.IsPascalVariable() && !v.IsField())) return true;
  if (IsIndexableKind(v.GetTypeKind())) return false;
  const source::TCodeReferenceList& references = *v.GetReferences();
  const source::TCodeReference& first = references.GetReference(index);
  // A set that a routine the run does not know also gets (Check(R.Method):
  // R is Self of the method and an argument of Check) may be read there.
  if (!first.IsPlainSet() || first.IsRead() || first.Has(source::TCodeReferenceKind::kUnknownParamArgument) ||
      first.HasKind9() || first.IsIncArgument() || first.IsDecArgument() || ranges.InControlStatement(first.Location))
    return false;
  // References come in parse order, so those of one line are neighbours.
  // A routine the run does not know may read its argument (X := Unseen(X)).
  auto same_line = [&](int i) {
    const source::TCodeReference& r = references.GetReference(i);
    return r.Location.Module == first.Location.Module && r.Location.Line == first.Location.Line;
  };
  auto reads = [&](int i) {
    const source::TCodeReference& r = references.GetReference(i);
    return r.IsRead() || r.Has(source::TCodeReferenceKind::kUnknownParamArgument);
  };
  for (int i = index - 1; i >= 0 && same_line(i); --i)
    if (reads(i)) return false;
  for (int i = index + 1; i < references.GetCount() && same_line(i); ++i)
    if (reads(i)) return false;
  return true;
}

// The parser does not always record the uses of a record type declared
// inside a routine (R: TLocalRecord): its uses cannot be judged.
bool IsLocalRecordType(const model::TAbsBaseElement& e) { return e.IsType() && e.IsRecordKind(); }

// A call that names an overloaded routine is not always matched to the
// right overload: while a sibling is used, an unused overload is not judged.
bool OverloadSiblingUsed(const model::TAbsBaseElement& e) {
  const model::TAbsSubprog* s = model::AsSubprog(&e);
  if (!s) return false;
  constexpr int kMaxOverloads = 4096;
  int n = 0;
  for (const model::TAbsSubprog* o = s->GetPrevOverload(); o && n < kMaxOverloads; o = o->GetPrevOverload(), ++n)
    if (o->IsReferenced()) return true;
  for (const model::TAbsSubprog* o = s->GetNextOverload(); o && n < kMaxOverloads; o = o->GetNextOverload(), ++n)
    if (o->IsReferenced()) return true;
  return false;
}

constexpr int kMaxNesting = 64;  // routines nest far less deep

bool IsNestedIn(const model::TAbsSubprog* inner, const model::TAbsBaseElement* outer) {
  int depth = 0;
  for (const model::TAbsBaseElement* s = inner->GetEnclosing(); s && depth < kMaxNesting; s = s->GetEnclosing(), ++depth)
    if (s == outer) return true;
  return false;
}

}  // namespace

// A local variable of a routine whose every use lies in that routine's own
// body (none in nested routines or anonymous methods, which run at calls the
// order of the references does not show); nullptr when it is none.
const model::TAbsSubprog* TReductionReport::OwnBodyVariable(const model::TAbsElement* e,
                                                            const model::TCodeStructures& structures) const {
  const model::TAbsBaseElement* v = model::AsBase(e);
  if (!v || !v->IsVariable() || v->GetScopeCode() != Code(model::TScopeCode::kLocal) || !v->GetReferences()) return nullptr;
  if (v->HasDirective(model::TElementDirective::kAbsolute) || v->HasFlag(model::TElementFlag::kForLoopVar) ||
      v->HasFlag(model::TElementFlag::kUsedByParser) || v->HasFlag(model::TElementFlag::kMarkedUsed))
    return nullptr;
  const model::TAbsSubprog* owner = model::AsSubprog(v->GetEnclosing());
  if (!owner || owner->IsModuleBlock()) return nullptr;
  for (const source::TCodeReference& r : *v->GetReferences())
    if (!r.IsDeleted() &&
        (structures.FindSubProgram(r.Location) != owner || structures.LocInAnonymousMethod(r.Location)))
      return nullptr;
  return owner;
}

const std::vector<const model::TAbsElement*>& TReductionReport::OwnBodyVariables(
    const model::TIdList& list, const model::TCodeStructures& structures) {
  for (const auto& [of, elements] : own_body_variables_)
    if (of == &list) return elements;
  std::vector<const model::TAbsElement*> elements;
  for (const model::TAbsElement* e : list)
    if (OwnBodyVariable(e, structures)) elements.push_back(e);
  own_body_variables_.emplace_back(&list, std::move(elements));
  return own_body_variables_.back().second;
}

namespace {

// The indexes of the live references, into a vector the caller reuses.
void LiveReferenceIndexes(const source::TCodeReferenceList& references, std::vector<int>& live) {
  live.clear();
  for (int i = 0; i < references.GetCount(); ++i)
    if (!references.GetReference(i).IsDeleted()) live.push_back(i);
}

// A read that only reads: no argument that a routine might change (an
// argument of an unknown parameter kind only when unknown_allowed).
bool IsPlainRead(const source::TCodeReference& r, bool unknown_allowed) {
  using source::TCodeReferenceKind;
  const bool read = r.IsRead() || (unknown_allowed && r.Has(TCodeReferenceKind::kUnknownParamArgument));
  return read && !r.IsSet() && !r.Has(TCodeReferenceKind::kVarArgument) && !r.Has(TCodeReferenceKind::kOutArgument) &&
         (unknown_allowed || !r.Has(TCodeReferenceKind::kUnknownParamArgument)) && !r.IsIncArgument() &&
         !r.IsDecArgument() && !r.HasKind9();
}

bool IsCreateSet(const source::TCodeReference& r) {
  return r.Has(source::TCodeReferenceKind::kCreate) || r.Has(source::TCodeReferenceKind::kInferredCreate);
}

}  // namespace

// Assigned once, then read once in the next line, outside loops: the
// expression could take the variable's place. Objects are left out.
// Section 5 is the same finding where the read is an argument of a routine
// or parameter the run does not know, which might also set the variable.
void TReductionReport::CollectSetAndReadOnce(const model::TIdList& list, int section) {
  const model::TCodeStructures* structures = Structures();
  if (!structures) return;
  for (const model::TAbsElement* e : OwnBodyVariables(list, *structures)) {
    const model::TAbsBaseElement& v = *model::AsBase(e);
    const source::TCodeReferenceList& references = *v.GetReferences();
    // The first two live references, when there are exactly two.
    int live[2] = {-1, -1};
    int live_count = 0;
    for (int i = 0; i < references.GetCount() && live_count <= 2; ++i)
      if (!references.GetReference(i).IsDeleted()) {
        if (live_count < 2) live[live_count] = i;
        ++live_count;
      }
    if (live_count != 2) continue;
    const bool unknown = references.GetReference(live[1]).Has(source::TCodeReferenceKind::kUnknownParamArgument);
    if (unknown != (section == 5)) continue;
    const source::TCodeReference& set = references.GetReference(live[0]);
    const source::TCodeReference& read = references.GetReference(live[1]);
    if (IsCreateSet(set) || !StartsWithCertainSet(v, live[0], Ranges(*structures))) continue;
    // Read in the very next line: between two lines further apart, the
    // expression's inputs may change (Saved := Flag; Flag := False; ...
    // Flag := Saved), and a finally part runs the read at another time.
    if (!IsPlainRead(read, unknown) || read.Location.Line != set.Location.Line + 1 || structures->LocInLoop(read.Location) ||
        structures->LocInProtectedPart(read.Location))
      continue;
    // An object kept for its member uses (L := Make; L.Add(X)) is what the
    // variable is for, whether or not the run saw the constructor.
    if (v.HasFlag(model::TElementFlag::kUsedAsQualifier) || v.HasFlag(model::TElementFlag::kCreated)) continue;
    if (!DeclIsSuppressed(e, kKind, section)) AddElementItem(e);
  }
}

namespace {

// An argument of a routine or parameter the run does not know, and nothing
// else: that routine may read the variable, set it, or neither.
bool IsOnlyUnknownArgument(const source::TCodeReference& r) {
  return r.Has(source::TCodeReferenceKind::kUnknownParamArgument) && !r.IsRead() && !r.IsSet();
}

}  // namespace

// Two assignments in a row, both certain, with no use between: the first
// value is never read. Section 7 is the same finding where the only uses
// between are arguments of routines the run does not know, each on a line
// strictly between the two assignments, since the references of one line
// need not come in the order they run.
void TReductionReport::CollectSetTwiceUnread(const model::TIdList& list, int section) {
  const model::TCodeStructures* structures = Structures();
  if (!structures) return;
  std::vector<int> live;
  for (const model::TAbsElement* e : OwnBodyVariables(list, *structures)) {
    const model::TAbsBaseElement& v = *model::AsBase(e);
    const source::TCodeReferenceList& references = *v.GetReferences();
    LiveReferenceIndexes(references, live);
    const TControlRanges& ranges = Ranges(*structures);
    // "Service := nil" releases the object there and then, after the last
    // use: it reads the old value, and is no value that nothing reads.
    const auto found = structures->NilReleases.find(&v);
    const std::vector<model::TCodeLocation>* releases =
        found == structures->NilReleases.end() ? nullptr : &found->second;
    const auto released = [releases](const source::TCodeReference& r) {
      return std::binary_search(releases->begin(), releases->end(), r.Location,
                                [](model::TCodeLocation a, model::TCodeLocation b) {
                                  return a.Module != b.Module ? a.Module < b.Module : a.Line < b.Line;
                                });
    };
    for (std::size_t k = 0; k + 1 < live.size(); ++k) {
      const source::TCodeReference& first = references.GetReference(live[k]);
      int last_line = first.Location.Line;
      std::size_t next = k + 1;
      for (; section == 7 && next + 1 < live.size(); ++next) {
        const source::TCodeReference& between = references.GetReference(live[next]);
        if (!IsOnlyUnknownArgument(between) || between.Location.Line <= last_line) break;
        last_line = between.Location.Line;
      }
      if ((next > k + 1) != (section == 7)) continue;
      const source::TCodeReference& second = references.GetReference(live[next]);
      if (second.Location.Line <= last_line) continue;
      if (releases && (released(first) || released(second))) continue;
      if (StartsWithCertainSet(v, live[k], ranges) && StartsWithCertainSet(v, live[next], ranges)) {
        if (!DeclIsSuppressed(e, kKind, section)) AddElementItem(e);
        break;
      }
    }
  }
}

// A local declaration of a routine that only its nested routines use: in
// one of them (section 2) it could be declared there, in several (section 3)
// each could have its own. A variable qualifies only when no value passes
// between the routines or from one call to the next.
// Sections 2 and 3 differ only in the number of users: one pass over a
// list finds the hits of both.
void TReductionReport::CollectOnlyUsedLower(const model::TIdList& list, int section) {
  auto found = std::find_if(only_used_lower_.begin(), only_used_lower_.end(),
                            [&list](const auto& entry) { return entry.first == &list; });
  if (found == only_used_lower_.end()) {
    only_used_lower_.emplace_back(&list, FindOnlyUsedLower(list));
    found = only_used_lower_.end() - 1;
  }
  for (const auto& [e, of] : found->second)
    if (of == section && !DeclIsSuppressed(e, kKind, section)) AddElementItem(e);
}

std::vector<std::pair<const model::TAbsElement*, int>> TReductionReport::FindOnlyUsedLower(const model::TIdList& list) {
  std::vector<std::pair<const model::TAbsElement*, int>> hits;
  const model::TCodeStructures* structures = Structures();
  if (!structures) return hits;
  std::vector<const model::TAbsSubprog*> users;
  for (const model::TAbsElement* e : list) {
    const model::TAbsBaseElement* v = model::AsBase(e);
    if (!v || v->IsParameter() || v->GetScopeCode() != Code(model::TScopeCode::kLocal) || !v->GetReferences()) continue;
    const model::TAbsSubprog* owner = model::AsSubprog(v->GetEnclosing());
    if (!owner || owner->IsModuleBlock() || v->HasFlag(model::TElementFlag::kEnumValue) || IsLocalRecordType(*v))
      continue;
    if (v->HasDirective(model::TElementDirective::kAbsolute)) continue;
    users.clear();
    bool lower_only = true;
    const source::TCodeReferenceList& references = *v->GetReferences();
    for (int i = 0; i < references.GetCount(); ++i) {
      const source::TCodeReference& r = references.GetReference(i);
      if (r.IsDeleted()) continue;
      const model::TAbsSubprog* user = structures->FindSubProgram(r.Location);
      if (!user || user == owner || user->HasFlag(model::TElementFlag::kAnonymousMethod) || !IsNestedIn(user, owner)) {
        lower_only = false;
        break;
      }
      // References come in source order: the first one of each routine.
      if (std::find(users.begin(), users.end(), user) != users.end()) continue;
      if (!StartsWithCertainSet(*v, i, Ranges(*structures))) {
        lower_only = false;
        break;
      }
      users.push_back(user);
    }
    if (!lower_only || users.empty()) continue;
    hits.emplace_back(e, users.size() == 1 ? 2 : 3);
  }
  return hits;
}

// A private field that only one method uses, and whose value does not pass
// from one call of the method to the next: it could be a local variable.
void TReductionReport::CollectFieldOfOneMethod(const model::TIdList& list) {
  const model::TCodeStructures* structures = Structures();
  if (!structures) return;
  LoadPropertyAccessors();
  for (const model::TAbsElement* e : list) {
    const model::TAbsBaseElement* f = model::AsBase(e);
    if (!f || !f->IsField() || f->HasFlag(model::TElementFlag::kClassField) || !f->GetReferences()) continue;
    const model::TPascalType* owner = f->GetOwnerType();
    if (!owner || !owner->IsClassKind()) continue;
    const int visibility = f->GetVisibilityCode();
    if (visibility != Code(model::TVisibilityCode::kPrivate) &&
        visibility != Code(model::TVisibilityCode::kStrictPrivate))
      continue;
    if (property_accessors_.count(f) || f->HasFlag(model::TElementFlag::kFormFileReferenced) || f->HasFlag(model::TElementFlag::kMarkedUsed) ||
        f->HasFlag(model::TElementFlag::kUsedByParser))
      continue;
    const model::TAbsSubprog* method = nullptr;
    bool one_method = true;
    const source::TCodeReferenceList& references = *f->GetReferences();
    for (int i = 0; i < references.GetCount(); ++i) {
      const source::TCodeReference& r = references.GetReference(i);
      if (r.IsDeleted()) continue;
      const model::TAbsSubprog* user = structures->FindSubProgram(r.Location);
      if (!method) {
        // Another object's field, or the first use not a certain set: the
        // value is kept between calls.
        if (!user || user->GetOwnerType() != owner || r.Has(source::TCodeReferenceKind::kOtherObjectMember) ||
            !StartsWithCertainSet(*f, i, Ranges(*structures))) {
          one_method = false;
          break;
        }
        method = user;
      } else if (user != method || r.Has(source::TCodeReferenceKind::kOtherObjectMember)) {
        one_method = false;
        break;
      }
    }
    if (one_method && method && !DeclIsSuppressed(e, kKind, 17)) AddElementItem(e);
  }
}

const TControlRanges& TReductionReport::Ranges(const model::TCodeStructures& structures) {
  if (!control_ranges_) control_ranges_ = std::make_unique<TControlRanges>(structures);
  return *control_ranges_;
}

// A property reads or writes its field wherever the property is used.
void TReductionReport::LoadPropertyAccessors() {
  if (accessors_loaded_) return;
  accessors_loaded_ = true;
  const model::TIdentifierLists* lists =
      Project && Project->CodeHandler() ? Project->CodeHandler()->GetIdentifierLists() : nullptr;
  if (!lists || !lists->IsCreated()) return;
  for (const model::TAbsElement* e : lists->Properties()) {
    if (!e || e->GetClass() != model::TElementClass::kProperty) continue;
    const auto* p = static_cast<const model::TPascalProperty*>(e);
    if (p->GetReadAccessor()) property_accessors_.insert(p->GetReadAccessor());
    if (p->GetWriteAccessor()) property_accessors_.insert(p->GetWriteAccessor());
  }
}

// The never-used rule for the declarations inside routines; parameters are
// part of the routine's signature and stay in the first section.
void TReductionReport::CollectLocalNeverUsed(const model::TIdList& list) {
  const bool bp7 = CompilerTarget == options::kBorlandPascal7;
  for (const model::TAbsElement* e : list) {
    const model::TAbsBaseElement* base = model::AsBase(e);
    if (!base || base->IsParameter() || base->GetScopeCode() != Code(model::TScopeCode::kLocal)) continue;
    if (IsLocalRecordType(*base) || !model::IsNeverUsed(base, bp7) || OverloadSiblingUsed(*base)) continue;
    if (StartsWithAt(*e) || !NoCopyUsed(*base, bp7)) continue;
    if (!DeclIsSuppressed(e, kKind, 24)) AddElementItem(e);
  }
}

void TReductionReport::WriteIdentifierItem(const TReportItem& item, int indent) {
  if (interface_lines_) {
    WriteInterfaceLine(item, indent);
    return;
  }
  if (!read_set_locations_ && !read_set_locations2_ && !call_locations_) {
    TAbsCodeReport::WriteIdentifierItem(item, indent);
    return;
  }
  BeginItemWithLocations(item, indent);
  if (item.Element) WriteReadSetLocations(item.Element, indent);
  EndItemWithLocations();
}

void TReductionReport::WriteReadSetLocations(const model::TAbsElement* element, int indent) {
  const model::TAbsBaseElement* base = model::AsBase(element);
  if (!base || !base->GetReferences()) return;
  const std::string name = element->GetName();
  for (const source::TCodeReference& reference : *base->GetReferences()) {
    if (reference.IsDeleted()) continue;
    const char* word = call_locations_ ? "Called"
                       : reference.Has(source::TCodeReferenceKind::kSet) ? "Set"
                                                                          : "Read";
    WriteReferenceLine(name, word, indent, reference);
  }
}

void TReductionReport::WriteBooleanComparisons() {
  const model::TCodeStructures* structures = Structures();
  std::vector<source::TCodeLocation> found;
  if (structures && structures->BooleanComparisons)
    for (const source::TCodeLocation location : structures->BooleanComparisons->Items()) found.push_back(location);
  WriteRoutineLocationSection(15, found);
}

void TReductionReport::WriteShortenableBooleanIfs() {
  const model::TCodeStructures* structures = Structures();
  WriteRoutineLocationSection(16, structures ? structures->ShortenableBooleanIfs
                                             : std::vector<source::TCodeLocation>{});
}

void TReductionReport::WriteRoutineLocationSection(int section, const std::vector<source::TCodeLocation>& found) {
  const auto collector = [this, section, &found](std::vector<TReportItem>& items) {
    const model::TCodeStructures* structures = Structures();
    const framework::TLocationSource* locations = Locations();
    if (!structures || !locations) return;
    for (const source::TCodeLocation location : found) {
      if (location.Module < 0 || locations->IsSuppressed(location, kKind, section)) continue;
      const model::TAbsSubprog* routine = structures->FindSubProgram(location);
      TReportItem item;
      item.Key = routine ? routine->GetFullName() : std::string();
      item.Line = location.Line;
      item.Location = location;
      items.push_back(item);
    }
    // One item per source line: "(A = True) and (B = False)" is one place to edit.
    std::sort(items.begin(), items.end(), [](const TReportItem& a, const TReportItem& b) {
      return a.Location.Module != b.Location.Module ? a.Location.Module < b.Location.Module : a.Line < b.Line;
    });
    items.erase(std::unique(items.begin(), items.end(),
                            [](const TReportItem& a, const TReportItem& b) {
                              return a.Location.Module == b.Location.Module && a.Line == b.Line;
                            }),
                items.end());
  };
  const auto writer = [this, section] {
    if (Items.empty()) {
      WriteItems(0, true);  // the "(none)" line
      return;
    }
    for (const TReportItem& item : Items) {
      WriteRoutineLocation(item, 3, section);
      NoteItemWritten(section, item);
    }
  };
  WriteSection(kKind, section, 0, true, GetSectionTitle(section), collector, writer);
}

// "Routine  Module (line)"; XML names the routine in the location element.
void TReductionReport::WriteRoutineLocation(const TReportItem& item, int indent, int section) {
  source::TCodeReference reference;
  reference.Location = item.Location;
  if (Format_ != framework::TReportFormat::kXml) {
    WriteReferenceLine(item.Key, "", indent, reference);
    return;
  }
  const source::TCodeReferenceList one = [&] {
    source::TCodeReferenceList list;
    list.Add(reference);
    return list;
  }();
  Xml_->OpenElement("item");
  Xml_->WriteElement("name", item.Key);
  WriteReferenceLocations(one, kKind, section);
  Xml_->CloseElement();
}

}  // namespace reports
