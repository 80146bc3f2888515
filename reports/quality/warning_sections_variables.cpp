// The Warnings report's rules over variables and parameters: how their
// references read and set them. Each rule leaves out what the references
// cannot show (see AllUsesSeen and docs/reports/warnings.md).

#include <unordered_map>
#include <unordered_set>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "model/code_elements.h"
#include "model/code_structures.h"
#include "model/identifier_lists.h"
#include "model/interface_use.h"
#include "model/text_util.h"
#include "reports/quality/warning_report.h"
#include "model/definite_assignment.h"
#include "reports/quality/warning_rules.h"
#include "source/code_reference.h"

namespace reports {

using model::TCodeReferenceKind;
using model::TPasTypeKind;
using warning_rules::CountUses;
using warning_rules::kKind;
using warning_rules::TUseCounts;

namespace {

// Records, objects and static arrays are set a part at a time
// (R.X := 1, A[0] := 1): such a statement reads the whole, so the
// references cannot tell whether the whole was ever set.
bool IsSetByParts(const model::TAbsBaseElement& e) {
  const int kind = e.GetTypeKind();
  return kind == Code(TPasTypeKind::kRecord) || kind == Code(TPasTypeKind::kObject) ||
         kind == Code(TPasTypeKind::kStaticArray) || kind == Code(TPasTypeKind::kVariant);
}

// An interface variable that is set and never read keeps its object alive
// to the end of its scope (a lock or a guard): the set is the point.
bool HoldsReference(const model::TAbsBaseElement& e) { return e.IsInterfaceKind(); }

// A type the run does not know (declared in a unit it did not find) has no
// kind: it may be an interface that holds a reference, or a managed type.
bool TypeIsUnknown(const model::TAbsBaseElement& e) { return e.GetTypeKind() == Code(TPasTypeKind::kSimple); }

// The references that lie in the body of the element's own routine, in line
// order. Only called once UsedOutsideOwnBody said no reference lies
// elsewhere: every live reference is in the body, and none needs a lookup.
std::vector<source::TCodeReference> ReferencesInBody(const model::TAbsBaseElement& e) {
  std::vector<source::TCodeReference> in_body;
  if (const model::TCodeReferenceList* references = e.GetReferences())
    for (const source::TCodeReference& r : *references)
      if (!r.IsDeleted()) in_body.push_back(r);
  std::stable_sort(in_body.begin(), in_body.end(), [](const source::TCodeReference& a, const source::TCodeReference& b) {
    return a.Location.Line < b.Location.Line;
  });
  return in_body;
}

bool IsNamedLower(const model::TAbsElement& e, std::string_view lower_name) {
  return e.GetNameId() == model::FindLowerId(lower_name);
}

int FirstLineWith(const std::vector<source::TCodeReference>& refs, TCodeReferenceKind kind, bool sure_only = false) {
  for (const source::TCodeReference& r : refs)
    if (r.Has(kind) && !(sure_only && r.Has(TCodeReferenceKind::kInOpenWith))) return r.Location.Line;
  return INT_MAX;
}

}  // namespace

bool TWarningReport::AllUsesSeen(const model::TAbsPascalVariable& v) const {
  // A form file names a component variable: streaming sets and reads it.
  if (v.HasDirective(model::TElementDirective::kAbsolute) || v.HasFlag(model::TElementFlag::kFormFileReferenced))
    return false;
  if (const model::TCodeReferenceList* references = v.GetReferences())
    for (const source::TCodeReference& r : *references)
      if (!r.IsDeleted() && (r.Has(TCodeReferenceKind::kAddressTaken) ||
                             (!absolute_lines_.empty() && absolute_lines_.count(warning_rules::LocationKey(r.Location)))))
        return false;
  if (const model::TAbsSubprog* routine = warning_rules::OwningRoutine(v)) {
    if (routine->HasAssemblerCode()) return false;
  } else if (asm_modules_.count(v.GetModuleIndex())) {
    return false;
  }
  return all_users_seen_ || !v.IsInterfaced();
}

namespace {

// The sections CollectVariableUse serves, as bits of one hit mask.
constexpr int kVariableUseSections[] = {3, 4, 5, 6, 8};

std::uint8_t VariableUseBit(int section) {
  for (std::size_t i = 0; i < std::size(kVariableUseSections); ++i)
    if (kVariableUseSections[i] == section) return static_cast<std::uint8_t>(1u << i);
  return 0;
}

}  // namespace

// The five sections read the same facts of each variable: one pass over a
// list finds the hits of all of them, and each section lists its own.
void TWarningReport::CollectVariableUse(const model::TIdList& list, int section) {
  AddKeptHits(variable_use_hits_, list, &TWarningReport::FindVariableUseHits, VariableUseBit(section), section);
}

void TWarningReport::AddKeptHits(std::vector<TVariableUseHits>& kept, const model::TIdList& list, THitsFinder find,
                                 std::uint8_t bit, int section) {
  auto found = std::find_if(kept.begin(), kept.end(), [&list](const TVariableUseHits& h) { return h.list == &list; });
  if (found == kept.end()) {
    kept.push_back({&list, (this->*find)(list)});
    found = kept.end() - 1;
  }
  // Suppression is asked last: it costs more than the rules and most elements miss them.
  for (const auto& [e, mask] : found->hits)
    if ((mask & bit) != 0 && !DeclIsSuppressed(e, kKind, section)) AddElementItem(e);
}

std::vector<std::pair<const model::TAbsElement*, std::uint8_t>> TWarningReport::FindVariableUseHits(
    const model::TIdList& list) const {
  std::vector<std::pair<const model::TAbsElement*, std::uint8_t>> hits;
  const model::TCodeStructures* structures = Structures();
  for (const model::TAbsElement* e : list) {
    const model::TAbsPascalVariable* v = model::AsPascalVariable(e);
    if (!v || !v->IsVariable() || v->IsPredefined()) continue;
    if (warning_rules::IsResultVariable(*v) || !AllUsesSeen(*v)) continue;
    const TUseCounts use = CountUses(*v);
    // A variable with a value in its declaration is set there.
    const bool initialized = v->HasDefaultValue() || v->GetValueElementCount() > 0;
    std::uint8_t mask = 0;
    // A type the run does not know may be a record, set a field at a time:
    // such a variable is never certain to be unset, only possibly when an
    // unknown routine takes it.
    if (use.reads > 0 && use.sets == 0 && !initialized && !IsSetByParts(*v) &&
        (!TypeIsUnknown(*v) || use.unknown > 0))
      mask |= VariableUseBit(use.unknown == 0 ? 3 : 4);
    // A value given in the declaration alone is REDU1's matter: never used.
    // A for-loop variable that the loop alone sets is another matter: a
    // loop variable not used in the loop.
    if (use.sets > use.declaration_sets && use.reads == 0 && !HoldsReference(*v) &&
        !v->HasFlag(model::TElementFlag::kForLoopVar))
      mask |= VariableUseBit(use.unknown == 0 && !TypeIsUnknown(*v) ? 5 : 6);
    // Passed to an unknown routine, which may read it, before any set. Inside
    // a with over a value whose members the run does not know (with
    // ClientToScreen(P) do Offset(X, Y)) the name may be the value's member.
    const model::TAbsSubprog* routine = warning_rules::OwningRoutine(*v);
    if (routine && structures && use.unknown > 0 && !initialized && !warning_rules::UsedOutsideOwnBody(*v, structures)) {
      const auto refs = ReferencesInBody(*v);
      if (FirstLineWith(refs, TCodeReferenceKind::kUnknownParamArgument, true) <
          FirstLineWith(refs, TCodeReferenceKind::kSet))
        mask |= VariableUseBit(8);
    }
    if (mask != 0) hits.emplace_back(e, mask);
  }
  return hits;
}

// The six sections read the same facts of each parameter: one pass over a
// list finds the hits of all of them, as for the variables.
void TWarningReport::CollectParameterUse(const model::TIdList& list, int section) {
  AddKeptHits(parameter_use_hits_, list, &TWarningReport::FindParameterUseHits, ParameterUseBit(section), section);
}

std::uint8_t TWarningReport::ParameterUseBit(int section) {
  constexpr int kSections[] = {9, 10, 11, 12, 13, 51};
  for (std::size_t i = 0; i < std::size(kSections); ++i)
    if (kSections[i] == section) return static_cast<std::uint8_t>(1u << i);
  return 0;
}

std::vector<std::pair<const model::TAbsElement*, std::uint8_t>> TWarningReport::FindParameterUseHits(
    const model::TIdList& list) const {
  using model::TParamKind;
  std::vector<std::pair<const model::TAbsElement*, std::uint8_t>> hits;
  for (const model::TAbsElement* e : list) {
    const model::TAbsPascalVariable* p = model::AsPascalVariable(e);
    if (!p || !p->IsParameter() || p->IsPredefined()) continue;
    const model::TAbsSubprog* routine = warning_rules::OwningRoutine(*p);
    if (!routine) continue;  // a parameter of a procedural type
    const int param_kind = p->GetParamKind();
    std::uint8_t mask = 0;
    if (param_kind == Code(TParamKind::kVar)) {
      const TUseCounts use = CountUses(*p);
      // A bare "inherited;" hands the parameter on, and the ancestor may set it.
      // Of a type the run does not know (Message: TMessage, set by
      // Message.Result := 1), it may be a record set a field at a time, as
      // for a variable: only possibly unset when an unknown routine takes it.
      if (use.reads > 0 && use.sets == 0 && !p->HasFlag(model::TElementFlag::kUsedByParser) && !IsSetByParts(*p) &&
          (!TypeIsUnknown(*p) || use.unknown > 0) && warning_rules::HasReadableBody(*routine) &&
          !warning_rules::HasFixedSignature(*routine))
        mask |= ParameterUseBit(use.unknown == 0 ? 9 : 10);
    } else if (param_kind == Code(TParamKind::kVal)) {
      const TUseCounts use = CountUses(*p);
      if (use.sets > 0) mask |= ParameterUseBit(11);
      if (use.sets == 0 && use.unknown > 0) mask |= ParameterUseBit(12);
      // Where the parameter list is copied from another declaration, the
      // change belongs there.
      if (p->IsInterfaceKind() && use.sets == 0 && use.unknown == 0) {
        const bool copied = routine->IsOverridingMethod() || routine->IsExternal() ||
                            routine->HasDirective(model::TElementDirective::kMessage) ||
                            routine->HasFlag(model::TElementFlag::kImplementsInterface) ||
                            routine->HasFlag(model::TElementFlag::kEventHandler) ||
                            routine->HasFlag(model::TElementFlag::kAnonymousMethod) ||
                            routine->GetImplementedSubprog() != nullptr;
        if (!copied) mask |= ParameterUseBit(13);
      }
    } else if (param_kind == Code(TParamKind::kOut) || param_kind == Code(TParamKind::kUntypedOut)) {
      if (OutReadBeforeSet(*p, *routine)) mask |= ParameterUseBit(51);
    }
    if (mask != 0) hits.emplace_back(e, mask);
  }
  return hits;
}

bool TWarningReport::OutReadBeforeSet(const model::TAbsPascalVariable& p, const model::TAbsSubprog& routine) const {
  const model::TCodeStructures* structures = Structures();
  if (!structures || !warning_rules::HasReadableBody(routine) || IsSetByParts(p) || p.IsUntypedParam()) return false;
  // A scalar is followed along the paths of its body, reads and sets of one
  // line in the order they run (Bump(out N): N := N + 1).
  if (model::TDefiniteAssignment::TracksTypeKind(p.GetTypeKind())) return unset_read_at_.contains(&p);
  if (warning_rules::UsedOutsideOwnBody(p, structures)) return false;
  const auto refs = ReferencesInBody(p);
  const int first_set = std::min(FirstLineWith(refs, TCodeReferenceKind::kSet),
                                 FirstLineWith(refs, TCodeReferenceKind::kUnknownParamArgument));
  for (const source::TCodeReference& r : refs) {
    if (r.Location.Line >= first_set) break;
    // A read in a loop may follow a set of an earlier turn.
    if (r.IsRead() && !r.IsSet() && !structures->LocInLoop(r.Location)) return true;
  }
  return false;
}

void TWarningReport::CollectReadBeforeSet(const model::TIdList& list, int section) {
  const model::TCodeStructures* structures = Structures();
  if (!structures || structures->ReadsBeforeSet.empty()) return;
  for (const model::TAbsElement* e : list)
    if (unset_read_at_.contains(e) && !model::AsBase(e)->IsParameter() && !DeclIsSuppressed(e, kKind, section))
      AddElementItem(e);
}

void TWarningReport::CollectAbsolute(const model::TIdList& list, int section) {
  for (const model::TAbsElement* e : list) {
    const model::TAbsBaseElement* b = model::AsBase(e);
    if (!b || !b->IsVariable() || !b->HasDirective(model::TElementDirective::kAbsolute)) continue;
    if (!DeclIsSuppressed(e, kKind, section)) AddElementItem(e);
  }
}

void TWarningReport::CollectResultNotSet(const model::TIdList& list, int section) {
  for (const model::TAbsElement* e : list) {
    const model::TAbsSubprog* f = model::AsSubprog(e);
    if (!f || !f->IsFunction() || f->IsPredefined() || !warning_rules::HasReadableBody(*f)) continue;
    // Initialize, Finalize and Assign of a managed record return nothing.
    if (f->IsOperator() && (IsNamedLower(*f, "initialize") || IsNamedLower(*f, "finalize") || IsNamedLower(*f, "assign")))
      continue;
    const model::TPascalVariable* result = f->GetResultElement();
    if (!result || f->GetBodyLocation().Module < 0) continue;
    // An inherited call may hand back the ancestor's result; a routine that
    // always raises returns nothing.
    if (f->HasDirective(model::TElementDirective::kInheritedCall) ||
        f->HasDirective(model::TElementDirective::kRaiseStatement))
      continue;
    if (f->ValueExitCount() > 0) continue;
    const TUseCounts use = CountUses(*result);
    if (use.sets > 0 || use.unknown > 0) continue;
    // A read result may be set a part at a time (Result.X := 1,
    // TRec(Result).X := 1): only a result never named at all is judged.
    if (use.reads > 0 || DeclIsSuppressed(e, kKind, section)) continue;
    AddElementItem(e);
  }
}

// Sections 46 and 54 read the same references of each local: one pass
// over a list finds the hits of both (bit 1: 46, bit 2: 54).
void TWarningReport::CollectLocalSetNotLaterUsed(const model::TIdList& list, int section) {
  const std::uint8_t bit = section == 46 ? 1 : section == 54 ? 2 : 0;
  AddKeptHits(local_set_hits_, list, &TWarningReport::FindLocalSetHits, bit, section);
}

std::vector<std::pair<const model::TAbsElement*, std::uint8_t>> TWarningReport::FindLocalSetHits(
    const model::TIdList& list) const {
  std::vector<std::pair<const model::TAbsElement*, std::uint8_t>> hits;
  const model::TCodeStructures* structures = Structures();
  if (!structures) return hits;
  for (const model::TAbsElement* e : list) {
    const model::TAbsPascalVariable* v = model::AsPascalVariable(e);
    if (!v || !v->IsVariable()) continue;
    const model::TAbsSubprog* routine = warning_rules::OwningRoutine(*v);
    // Of a type the run does not know, it may be an interface let go on purpose.
    if (!routine || warning_rules::IsResultVariable(*v) || HoldsReference(*v) || TypeIsUnknown(*v)) continue;
    // A jump can lead back before the set; a try statement can leave the
    // routine before the value is overwritten by the call (54 only).
    if (routines_with_labels_.count(routine)) continue;
    if (!AllUsesSeen(*v)) continue;
    if (warning_rules::UsedOutsideOwnBody(*v, structures)) continue;
    const TUseCounts use = CountUses(*v);
    if (use.unknown > 0 || use.reads == 0) continue;
    const auto refs = ReferencesInBody(*v);
    std::uint8_t mask = 0;
    if (!refs.empty()) {
      // The last reference is a plain set, alone on its line, outside loops.
      const source::TCodeReference& last = refs.back();
      const bool alone = refs.size() < 2 || refs[refs.size() - 2].Location.Line < last.Location.Line;
      if (last.IsPlainSet() && !last.IsRead() && alone && !structures->LocInLoop(last.Location)) mask |= 1;
    }
    if (!routines_with_try_.count(routine)) {
      // A set, then at once an out argument that overwrites it.
      for (std::size_t i = 1; i < refs.size(); ++i) {
        const source::TCodeReference& set = refs[i - 1];
        const source::TCodeReference& out = refs[i];
        if (set.IsPlainSet() && !set.IsRead() && !set.IsInConditional() && out.Has(TCodeReferenceKind::kOutArgument) &&
            !out.IsRead() && set.Location.Line < out.Location.Line && !structures->LocInLoop(set.Location)) {
          mask |= 2;
          break;
        }
      }
    }
    if (mask != 0) hits.emplace_back(e, mask);
  }
  return hits;
}

// Once an interface holds an object of a counting class, the count frees it
// when the last interface lets go: a free of its own in the same routine
// frees it twice, or while an interface still holds it.
std::vector<TWarningReport::TDetailedLocation> TWarningReport::InterfaceMixLocations(
    const model::TCodeStructures& s) {
  std::vector<TDetailedLocation> found;
  if (s.InterfaceHandOvers.empty()) return found;
  // Per object handed over, where it is freed and where it is set (a set
  // in between makes the free another object's).
  struct TUses {
    std::vector<source::TCodeLocation> frees, sets;
  };
  std::unordered_map<const model::TAbsBaseElement*, TUses> uses;
  for (const model::TCodeStructures::TInterfaceHandOver& h : s.InterfaceHandOvers) {
    auto [at, fresh] = uses.try_emplace(h.Object);
    if (!fresh || !h.Object->GetReferences()) continue;
    for (const source::TCodeReference& r : *h.Object->GetReferences()) {
      if (r.IsDeleted()) continue;
      if (r.IsRead() && r.Has(TCodeReferenceKind::kFree)) at->second.frees.push_back(r.Location);
      if (r.IsSet()) at->second.sets.push_back(r.Location);
    }
  }
  for (const model::TCodeStructures::TMemberUse& use : s.MembersThroughLocals)
    if (use.Member && use.Member->IsDestructor())
      if (auto at = uses.find(use.Object); at != uses.end()) at->second.frees.push_back(use.Location);
  for (const model::TCodeStructures::TInterfaceHandOver& h : s.InterfaceHandOvers) {
    const model::TPascalType* type = h.Object->GetTypeElement();
    if (!type || !model::IsReferenceCountedClass(type->AliasTarget())) continue;
    const TUses& u = uses[h.Object];
    auto between = [&](source::TCodeLocation from, source::TCodeLocation to) {
      return std::any_of(u.sets.begin(), u.sets.end(), [&](source::TCodeLocation set) {
        return set.Module == from.Module && set.Line > from.Line && set.Line <= to.Line;
      });
    };
    const bool freed_later = std::any_of(u.frees.begin(), u.frees.end(), [&](source::TCodeLocation f) {
      return f.Module == h.Location.Module && f.Line > h.Location.Line && s.SameSubprog(f, h.Location) &&
             !between(h.Location, f) && !model::OnExclusivePaths(h.Within, h.Location, f);
    });
    if (freed_later) found.push_back({h.Location, h.Object->GetName() + " held as " + h.Interface->GetName()});
  }
  return found;
}

}  // namespace reports
