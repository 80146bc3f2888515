#include "reports/quality/optimization_report.h"

#include <unordered_map>
#include <vector>
#include <string_view>

#include "model/code_elements.h"
#include "model/code_structures.h"
#include "model/event_handler.h"
#include "model/identifier_lists.h"
#include "model/members_dictionary.h"
#include "model/pascal_type.h"
#include "model/run_queries.h"
#include "model/subprograms.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/quality/control_ranges.h"
#include "reports/framework/project_handler.h"
#include "source/code_reference.h"

namespace reports {

using framework::IdKinds;
using model::TPasTypeKind;
using source::TCodeReferenceKind;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kOptimization);

using K = model::TIdentKind;
constexpr framework::TIdentifierKindSet kParameters = IdKinds({Code(K::kParameter)});
constexpr framework::TIdentifierKindSet kProperties = IdKinds({Code(K::kProperty)});
constexpr framework::TIdentifierKindSet kVariables = IdKinds({Code(K::kVariable)});
constexpr framework::TIdentifierKindSet kMethods = IdKinds({Code(K::kMethodFunction), Code(K::kMethodProcedure)});
constexpr framework::TIdentifierKindSet kRoutines = IdKinds({Code(K::kFunction), Code(K::kProcedure)});
constexpr framework::TIdentifierKindSet kRoutinesAndMethods =
    IdKinds({Code(K::kFunction), Code(K::kProcedure), Code(K::kMethodFunction), Code(K::kMethodProcedure),
             Code(K::kConstructor), Code(K::kDestructor)});
constexpr framework::TIdentifierKindSet kInlinable = IdKinds({Code(K::kFunction), Code(K::kProcedure),
                                                              Code(K::kMethodFunction), Code(K::kMethodProcedure),
                                                              model::kOperatorsSelection});

// A section's rule, named by the section's code; WriteBody's rows are in section order.
struct TRuleRow {
  options::TSectionCode code;
  framework::TIdentifierKindSet kinds;
  void (TOptimizationReport::*rule)(const model::TIdList&, int section);
};

bool IsStringKind(int kind) {
  return kind == Code(TPasTypeKind::kAnsiString) || kind == Code(TPasTypeKind::kShortString) ||
         kind == Code(TPasTypeKind::kUnicodeString) || kind == Code(TPasTypeKind::kWideString);
}

// Some reference assigns the parameter or passes it on to be changed.
bool IsChangedOrPassedForChange(const model::TAbsBaseElement& parameter) {
  const source::TCodeReferenceList* references = parameter.GetReferences();
  if (!references) return false;
  for (const source::TCodeReference& reference : *references)
    if (!reference.IsDeleted() && reference.IsSet()) return true;
  if (parameter.HasOutArgumentReference()) return true;
  for (const source::TCodeReference& reference : *references)
    if (!reference.IsDeleted() && reference.Has(TCodeReferenceKind::kVarArgument)) return true;
  return false;
}

bool IsRecordKind(int kind) { return kind == Code(TPasTypeKind::kRecord); }
bool IsArrayKind(int kind) {
  return kind == Code(TPasTypeKind::kStaticArray) || kind == Code(TPasTypeKind::kDynamicArray);
}

// A routine whose parameter list is fixed elsewhere: an override keeps its
// ancestor's list (Borland Pascal 7 overrides with virtual or dynamic), an
// anonymous method's list is the method reference type's, and so is the
// list of a routine assigned to an event or passed as a callback.
bool SignatureIsFixed(const model::TAbsBaseElement& routine, bool bp7) {
  if (routine.IsOverridingMethod(bp7)) return true;
  if (routine.HasFlag(model::TElementFlag::kAnonymousMethod) || routine.HasFlag(model::TElementFlag::kEventHandler))
    return true;
  return model::IsEventHandler(&routine);
}

// A value parameter of a kind the test accepts that its routine only reads,
// whose routine is free to change its parameter list.
bool CouldBeConst(const model::TAbsBaseElement& e, bool bp7, bool (*kind_test)(int)) {
  if (e.GetClass() != model::TElementClass::kParameter || e.GetParamKind() != Code(model::TParamKind::kVal))
    return false;
  if (!kind_test(e.GetTypeKind()) || !e.IsReferenced() || IsChangedOrPassedForChange(e)) return false;
  if (e.IsAbstract()) return false;
  const model::TAbsBaseElement* routine = e.GetEnclosing();
  return !routine || !SignatureIsFixed(*routine, bp7);
}

// Types that pass their value in and out unchanged by "out": only a managed
// type (string, interface, dynamic array, variant, a record or array that
// may hold one) is finalized on entry.
bool IsUnmanagedKind(int kind) {
  using K = TPasTypeKind;
  for (K k : {K::kBoolean, K::kAnsiChar, K::kWideChar, K::kClass, K::kClassRef, K::kEnumeration, K::kFloat,
              K::kShortInt, K::kSmallInt, K::kInteger, K::kInt64, K::kByte, K::kWord, K::kCardinal, K::kUInt64,
              K::kPAnsiChar, K::kPWideChar, K::kPointer, K::kSet, K::kShortString, K::kSubrange})
    if (kind == Code(k)) return true;
  return false;
}

// A var parameter whose value on entry the routine never uses: nothing
// reads it, every use sets it (an assignment or an out argument), and one
// set lies outside every statement that may skip it.
bool CouldBeOut(const model::TAbsBaseElement& e, bool bp7, const TControlRanges& ranges) {
  if (e.GetClass() != model::TElementClass::kParameter || e.GetParamKind() != Code(model::TParamKind::kVar))
    return false;
  if (!IsUnmanagedKind(e.GetTypeKind())) return false;
  if (e.HasFlag(model::TElementFlag::kUsedByParser) || e.HasFlag(model::TElementFlag::kMarkedUsed)) return false;
  const source::TCodeReferenceList* references = e.GetReferences();
  if (!references) return false;
  bool certain_set = false;
  for (const source::TCodeReference& r : *references) {
    if (r.IsDeleted()) continue;
    if (!r.IsSet() || r.IsRead() || r.Has(TCodeReferenceKind::kVarArgument) ||
        r.Has(TCodeReferenceKind::kUnknownParamArgument) || r.Has(TCodeReferenceKind::kOtherObjectMember) ||
        r.IsIncArgument() || r.IsDecArgument())
      return false;
    if (!ranges.InControlStatement(r.Location)) certain_set = true;
  }
  if (!certain_set) return false;
  const model::TAbsSubprog* routine = model::AsSubprog(e.GetEnclosing());
  if (!routine || routine->IsAbstract() || routine->IsExternal() || routine->IsVirtualOrDynamic()) return false;
  if (routine->HasFlag(model::TElementFlag::kImplementsInterface) || model::FindMappedInterfaceMethod(routine))
    return false;
  return !SignatureIsFixed(*routine, bp7);
}

// The type an alias names.
const model::TPascalType* Unaliased(const model::TPascalType* type) {
  for (int depth = 0; type && type->HasFlag(model::TElementFlag::kTypeAlias) && type->GetTypeElement() && depth < 16;
       ++depth)
    type = type->GetTypeElement();
  return type;
}

}  // namespace

std::string TOptimizationReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

void TOptimizationReport::WriteBody() {
  SectionWritten = false;
  with_local_subprograms_.clear();
  overridden_names_.clear();
  reaching_routines_.clear();
  member_sets_.clear();
  overridden_loaded_ = reaching_loaded_ = member_sets_loaded_ = false;
  WriteNotReportedKinds();
  using O = TOptimizationReport;
  static constexpr TRuleRow kRows[] = {
      {.code = "OPTI1", .kinds = kParameters, .rule = &O::CollectMissingConstString},
      {.code = "OPTI2", .kinds = kParameters, .rule = &O::CollectMissingConst},
      {.code = "OPTI3", .kinds = kParameters, .rule = &O::CollectMissingConst},
      {.code = "OPTI4", .kinds = kProperties, .rule = &O::CollectArrayPropertyInOwnMethods},
      {.code = "OPTI5", .kinds = kMethods, .rule = &O::CollectNotOverridden},
      {.code = "OPTI6", .kinds = kRoutines, .rule = &O::CollectReachingOuterLocals},
      {.code = "OPTI7", .kinds = kRoutinesAndMethods, .rule = &O::CollectWithLocalSubprograms},
      {.code = "OPTI8", .kinds = kParameters, .rule = &O::CollectVarCanBeOut},
      {.code = "OPTI9", .kinds = kInlinable, .rule = &O::CollectCalledBeforeBody},
      {.code = "OPTI10", .kinds = kVariables, .rule = &O::CollectCanBeInline},
      {.code = "OPTI11", .kinds = kVariables, .rule = &O::CollectManagedInlineInLoop},
  };
  static_assert(options::RowsInSectionOrder(kRows, options::TReportKind::kOptimization) &&
                std::size(kRows) == kSectionCount);
  for (const TRuleRow& row : kRows) {
    const int section = row.code.number;
    inline_blocks_.clear();  // the block lines belong to the items of OPTI10 alone
    WriteElementRuleSection(kKind, section, row.kinds, row.rule);
  }
  WriteNoneWhenNothingWritten();
}

void TOptimizationReport::CollectMissingConst(const model::TIdList& list, int section) {
  const bool bp7 = CompilerTarget == options::kBorlandPascal7;
  bool (*kind_test)(int) = section == 2 ? IsRecordKind : IsArrayKind;
  LoadMemberSets();
  for (const model::TAbsElement* e : list) {
    if (DeclIsSuppressed(e, kKind, section)) continue;
    const model::TAbsBaseElement* base = model::AsBase(e);
    if (base && CouldBeConst(*base, bp7, kind_test) && !MembersChangeable(*base)) AddElementItem(e);
  }
}

// The record types whose fields are set in each routine (and in the
// routines around it, which nested routines reach into).
void TOptimizationReport::LoadMemberSets() {
  if (member_sets_loaded_) return;
  member_sets_loaded_ = true;
  const model::TIdentifierLists* lists = Project && Project->CodeHandler() ? Project->CodeHandler()->GetIdentifierLists() : nullptr;
  const model::TCodeStructures* structures = Structures();
  if (!lists || !lists->IsCreated() || !structures) return;
  for (const model::TAbsElement* e : lists->Fields()) {
    const model::TAbsBaseElement* field = model::AsBase(e);
    const model::TPascalType* owner = field ? field->GetOwnerType() : nullptr;
    if (!owner || !owner->IsRecordKind() || !field->GetReferences()) continue;
    for (const source::TCodeReference& r : *field->GetReferences()) {
      if (r.IsDeleted() ||
          !(r.IsSet() || r.Has(TCodeReferenceKind::kVarArgument) || r.Has(TCodeReferenceKind::kOutArgument)))
        continue;
      int depth = 0;
      for (const model::TAbsBaseElement* s = structures->FindSubProgram(r.Location); s && depth < kMaxNesting;
           s = s->GetEnclosing(), ++depth)
        if (s->IsSubprog()) member_sets_.insert({s, owner});
    }
  }
}

// A record (or array of records) parameter whose routine sets one of its
// fields (P.X := 1, with P do X := 1), or calls a method on it: as const it
// would not compile or would change the caller's value. Records reached
// through fields count too. Matching by type can only hide a finding.
bool TOptimizationReport::MembersChangeable(const model::TAbsBaseElement& parameter) const {
  const model::TAbsBaseElement* routine = parameter.GetEnclosing();
  const model::TPascalType* type = Unaliased(parameter.GetTypeElement());
  // REQUIRES: a parameter (CouldBeConst held), so a typed element.
  if (parameter.IsArrayKind())
    type = Unaliased(static_cast<const model::TAbsTypedElement&>(parameter).GetElementType());
  std::vector<const model::TPascalType*> stack;
  std::unordered_set<const model::TPascalType*> seen;
  if (type && type->IsRecordKind()) stack.push_back(type);
  while (!stack.empty()) {
    const model::TPascalType* record = stack.back();
    stack.pop_back();
    if (!seen.insert(record).second || seen.size() > 256) continue;
    if (member_sets_.count({routine, record})) return true;
    if (!record->GetMembers()) continue;
    bool changeable = false;
    record->GetMembers()->ForEach([&](int, model::TAbsBaseElement* m) {
      // A method or property of the record: called on a const parameter it
      // would work on the caller's record, which the copy protects today.
      if (m->IsSubprog() || m->IsProperty()) changeable = true;
      // Members of an instance are the generic declaration's.
      if (const model::TPascalType* declaring = m->GetOwnerType(); declaring && declaring != record)
        stack.push_back(declaring);
      if (!m->IsField()) return;
      const model::TPascalType* field_type = Unaliased(m->GetTypeElement());
      if (field_type && field_type->IsRecordKind()) stack.push_back(field_type);
    });
    if (changeable) return true;
  }
  return false;
}

void TOptimizationReport::CollectVarCanBeOut(const model::TIdList& list, int section) {
  const bool bp7 = CompilerTarget == options::kBorlandPascal7;
  const model::TCodeStructures* structures = Structures();
  if (!structures) return;
  const TControlRanges ranges(*structures);
  for (const model::TAbsElement* e : list) {
    if (DeclIsSuppressed(e, kKind, section)) continue;
    const model::TAbsBaseElement* base = model::AsBase(e);
    if (base && CouldBeOut(*base, bp7, ranges)) AddElementItem(e);
  }
}

namespace {

// The ancestor already has a member of the method's name: the method
// redeclares it (Borland Pascal 7 overrides with virtual).
bool AncestorHasMember(const model::TAbsBaseElement& method) {
  const model::TPascalType* owner = method.GetOwnerType();
  const model::TPascalType* ancestor = owner ? owner->GetAncestor() : nullptr;
  return ancestor && ancestor->GetMembers() && ancestor->GetMembers()->Find(method.GetNameId()) != nullptr;
}

bool IsOverride(const model::TAbsBaseElement& method, bool bp7) {
  if (bp7) return method.IsVirtualOrDynamic() && AncestorHasMember(method);
  return method.HasDirective(model::TElementDirective::kOverride);
}

}  // namespace

// The names of every overriding method of the run. Matching by name alone
// can only hide a finding (an override of another class's method of the
// same name), never make one.
void TOptimizationReport::LoadOverriddenNames() {
  if (overridden_loaded_) return;
  overridden_loaded_ = true;
  const model::TIdentifierLists* lists = Project && Project->CodeHandler() ? Project->CodeHandler()->GetIdentifierLists() : nullptr;
  if (!lists || !lists->IsCreated()) return;
  const bool bp7 = CompilerTarget == options::kBorlandPascal7;
  for (const model::TIdList* list : {&lists->MethodFunctions(), &lists->MethodProcedures()})
    for (const model::TAbsElement* e : *list)
      if (const model::TAbsBaseElement* m = model::AsBase(e); m && IsOverride(*m, bp7))
        overridden_names_.insert(m->GetNameId());
}

// A virtual or dynamic method that no class of the run overrides: a static
// method would save the call through the table.
void TOptimizationReport::CollectNotOverridden(const model::TIdList& list, int section) {
  LoadOverriddenNames();
  const bool bp7 = CompilerTarget == options::kBorlandPascal7;
  const bool all_users_seen = AllUsersOfInterfacesSeen();
  for (const model::TAbsElement* e : list) {
    const model::TAbsBaseElement* m = model::AsBase(e);
    if (!m || !m->IsVirtualOrDynamic() || m->IsAbstract() || IsOverride(*m, bp7) || AncestorHasMember(*m)) continue;
    if (m->HasDirective(model::TElementDirective::kOverride) || m->HasDirective(model::TElementDirective::kMessage))
      continue;
    const model::TPascalType* owner = m->GetOwnerType();
    // Descendants in units the run does not see may override it.
    if (!owner || (!all_users_seen && owner->IsInterfaced())) continue;
    if (overridden_names_.count(m->GetNameId()) || DeclIsSuppressed(e, kKind, section)) continue;
    AddElementItem(e);
  }
}

// The nested routines whose bodies use a local variable or parameter of an
// enclosing routine: each such use goes through the hidden frame link.
void TOptimizationReport::LoadReachingRoutines() {
  if (reaching_loaded_) return;
  reaching_loaded_ = true;
  const model::TIdentifierLists* lists = Project && Project->CodeHandler() ? Project->CodeHandler()->GetIdentifierLists() : nullptr;
  const model::TCodeStructures* structures = Structures();
  if (!lists || !lists->IsCreated() || !structures) return;
  for (const model::TIdList* list : {&lists->Variables(), &lists->Parameters()})
    for (const model::TAbsElement* e : *list) {
      const model::TAbsBaseElement* v = model::AsBase(e);
      const model::TAbsSubprog* owner = v ? model::AsSubprog(v->GetEnclosing()) : nullptr;
      if (!owner || owner->IsModuleBlock() || !v->GetReferences()) continue;
      for (const source::TCodeReference& r : *v->GetReferences()) {
        if (r.IsDeleted()) continue;
        const model::TAbsSubprog* inner = structures->FindSubProgram(r.Location);
        if (!inner || inner == owner || inner->HasFlag(model::TElementFlag::kAnonymousMethod)) continue;
        if (IsNestedIn(*inner, *owner)) reaching_routines_.insert(inner);
      }
    }
}

bool TOptimizationReport::IsNestedIn(const model::TAbsSubprog& inner, const model::TAbsSubprog& outer) {
  int depth = 0;
  for (const model::TAbsBaseElement* s = inner.GetEnclosing(); s && depth < kMaxNesting; s = s->GetEnclosing(), ++depth)
    if (s == &outer) return true;
  return false;
}

void TOptimizationReport::CollectReachingOuterLocals(const model::TIdList& list, int section) {
  LoadReachingRoutines();
  for (const model::TAbsElement* e : list)
    if (reaching_routines_.count(e) && !DeclIsSuppressed(e, kKind, section)) AddElementItem(e);
}

// An array property that methods of its own class use through Self: each
// use calls the accessor, where the method could reach the storage itself.
// The accessors' own uses are the recursion of the Strong warnings report.
void TOptimizationReport::CollectArrayPropertyInOwnMethods(const model::TIdList& list, int section) {
  const model::TCodeStructures* structures = Structures();
  if (!structures) return;
  for (const model::TAbsElement* e : list) {
    if (e->GetClass() != model::TElementClass::kProperty) continue;
    const auto* p = static_cast<const model::TPascalProperty*>(e);
    const model::TPascalType* owner = p->GetOwnerType();
    if (!p->GetArrayElementType() || !owner || !owner->IsClassKind() || !p->GetReferences()) continue;
    if (DeclIsSuppressed(e, kKind, section)) continue;
    for (const source::TCodeReference& r : *p->GetReferences()) {
      if (r.IsDeleted() || r.Has(TCodeReferenceKind::kOtherObjectMember)) continue;
      const model::TAbsSubprog* user = structures->FindSubProgram(r.Location);
      if (!user || user->GetOwnerType() != owner || user == p->GetReadAccessor() || user == p->GetWriteAccessor())
        continue;
      AddElementItem(e);
      break;
    }
  }
}

// An inline routine called in its own unit above its body: the compiler
// has not read the body there, so that call is an ordinary call.
void TOptimizationReport::CollectCalledBeforeBody(const model::TIdList& list, int section) {
  for (const model::TAbsElement* e : list) {
    const model::TAbsSubprog* s = model::AsSubprog(e);
    if (!s || !s->HasDirective(model::TElementDirective::kInline) || !s->GetReferences()) continue;
    const source::TCodeLocation body = s->GetBodyLocation();
    if (body.Line < 0 || body.Module != s->GetModuleIndex() || DeclIsSuppressed(e, kKind, section)) continue;
    for (const source::TCodeReference& r : *s->GetReferences()) {
      // A property's read or write specifier names the routine but calls it
      // nowhere: the property's uses are the calls, inlined where they stand.
      if (r.Has(TCodeReferenceKind::kAccessorFound)) continue;
      if (!r.IsDeleted() && r.Location.Module == body.Module && r.Location.Line < body.Line) {
        AddElementItem(e);
        break;
      }
    }
  }
}

// An inline variable of a managed type declared in a loop's body is set up
// and finalized on every pass; declared before the loop it is done once.
// A for-loop's own control variable is set up once for the loop.
void TOptimizationReport::CollectManagedInlineInLoop(const model::TIdList& list, int section) {
  const model::TCodeStructures* structures = Structures();
  if (!structures) return;
  for (const model::TAbsElement* e : list) {
    const model::TAbsBaseElement* v = model::AsBase(e);
    if (!v || !v->IsInlineVar() || !model::IsManagedTypeKind(v->GetTypeKind())) continue;
    if (v->HasFlag(model::TElementFlag::kForLoopVar) || !structures->LocInLoop(v->GetLocation())) continue;
    bool loop_control = false;
    if (const source::TCodeReferenceList* references = v->GetReferences())
      for (const source::TCodeReference& r : *references)
        if (!r.IsDeleted() && r.HasKind9()) loop_control = true;
    if (!loop_control && !DeclIsSuppressed(e, kKind, section)) AddElementItem(e);
  }
}

namespace {

// Every use of the variable lies within the block's lines, and one reads
// it: a use the parse did not see in the block (one the registrator made
// elsewhere) keeps the variable where it is.
bool UsesLieInBlock(const model::TAbsBaseElement& v, const model::TInlineCandidate& c) {
  const source::TCodeReferenceList* references = v.GetReferences();
  if (!references) return false;
  bool read = false;
  for (const source::TCodeReference& r : *references) {
    if (r.IsDeleted()) continue;
    if (r.Location.Module != c.Block.Module || r.Location.Line < c.Block.Line || r.Location.Line > c.BlockEndLine)
      return false;
    if (r.IsRead() || !r.IsSet()) read = true;
  }
  return read;
}

}  // namespace

// A managed local of the var section used only inside one nested block
// outside the loops: declared inline there, it is set up and finalized only
// when the block runs.
void TOptimizationReport::CollectCanBeInline(const model::TIdList& list, int section) {
  const model::TCodeStructures* structures = Structures();
  if (!structures || structures->InlineCandidates.empty()) return;
  std::unordered_map<const model::TAbsElement*, const model::TInlineCandidate*> candidates;
  for (const model::TInlineCandidate& c : structures->InlineCandidates) candidates.emplace(c.Variable, &c);
  for (const model::TAbsElement* e : list) {
    const auto at = candidates.find(e);
    if (at == candidates.end()) continue;
    const model::TAbsBaseElement* v = model::AsBase(e);
    if (!v || !UsesLieInBlock(*v, *at->second) || DeclIsSuppressed(e, kKind, section)) continue;
    AddElementItem(e);
    inline_blocks_[e] = at->second->Block;
  }
}

void TOptimizationReport::WriteIdentifierItem(const framework::TReportItem& item, int indent) {
  const auto block = inline_blocks_.find(item.Element);
  if (block == inline_blocks_.end()) {
    TAbsCodeReport::WriteIdentifierItem(item, indent);
    return;
  }
  BeginItemWithLocations(item, indent);
  source::TCodeReference at;
  at.Location = block->second;
  WriteReferenceLine(model::AsBase(item.Element)->GetName(), "Block", indent, at);
  EndItemWithLocations();
}

// A routine that declares routines inside itself: each call of a nested
// routine that reaches the outer one's locals goes through a hidden frame link.
void TOptimizationReport::CollectWithLocalSubprograms(const model::TIdList& list, int section) {
  for (const model::TAbsElement* e : list) {
    const model::TAbsSubprog* s = model::AsSubprog(e);
    if (!s || s->HasFlag(model::TElementFlag::kAnonymousMethod)) continue;
    const model::TAbsSubprog* outer = model::AsSubprog(s->GetEnclosing());
    if (!outer || outer->IsModuleBlock() || DeclIsSuppressed(outer, kKind, section)) continue;
    if (with_local_subprograms_.insert(outer).second) AddElementItem(outer);
  }
}

void TOptimizationReport::CollectMissingConstString(const model::TIdList& list, int section) {
  const bool bp7 = CompilerTarget == options::kBorlandPascal7;
  for (const model::TAbsElement* e : list) {
    if (DeclIsSuppressed(e, kKind, section)) continue;
    const model::TAbsBaseElement* base = model::AsBase(e);
    if (base && CouldBeConst(*base, bp7, IsStringKind)) AddElementItem(e);
  }
}

}  // namespace reports
