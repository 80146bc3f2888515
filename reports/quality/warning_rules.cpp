/*
 * Answers questions about parsed Pascal routines, variables and classes from the references, flags
 * and lists the model already holds, and changes none of them. The reference helpers skip deleted
 * entries, then count reads and sets, look for uses in another routine, or tell a call from a
 * routine named as a value. Two helpers work over whole identifier lists: one collects the
 * routines that share a name, the other builds an index of abstract and overriding methods. That
 * index has to be built before LeavesAbstractMethod can walk a class's ancestors with it.
 */
#include "reports/quality/warning_rules.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "model/code_structures.h"
#include "model/identifier_lists.h"
#include "model/event_handler.h"
#include "model/pascal_type.h"
#include "source/code_reference.h"

namespace reports::warning_rules {

using model::TCodeReferenceKind;

// The counters overlap, since the tests are independent: a reference that is both read and set
// raises both counts. An element without a reference list gives all zeros.
TUseCounts CountUses(const model::TAbsBaseElement& element) {
  TUseCounts counts;
  const model::TCodeReferenceList* references = element.GetReferences();
  if (!references) return counts;
  for (const source::TCodeReference& r : *references) {
    if (r.IsDeleted()) continue;
    if (r.IsRead()) ++counts.reads;
    if (r.IsSet()) ++counts.sets;
    // A subset of sets, so subtracting it leaves the sets made elsewhere. With three sets, one of
    // them on the declaration line, sets is 3 and declaration_sets is 1.
    if (r.IsSet() && r.Location.Module == element.GetLocation().Module && r.Location.Line == element.GetLocation().Line)
      ++counts.declaration_sets;
    if (r.Has(TCodeReferenceKind::kUnknownParamArgument)) ++counts.unknown;
    if (r.Has(TCodeReferenceKind::kVarArgument) || r.Has(TCodeReferenceKind::kOutArgument))
      ++counts.var_or_out_arguments;
  }
  return counts;
}

const model::TAbsSubprog* OwningRoutine(const model::TAbsBaseElement& element) {
  if (element.GetScopeCode() != model::Code(model::TScopeCode::kLocal) && !element.IsParameter()) return nullptr;
  const model::TAbsBaseElement* enclosing = element.GetEnclosing();
  return enclosing ? model::AsSubprog(enclosing) : nullptr;
}

bool IsResultVariable(const model::TAbsPascalVariable& variable) {
  const model::TAbsBaseElement* enclosing = variable.GetEnclosing();
  const model::TAbsSubprog* routine = enclosing ? model::AsSubprog(enclosing) : nullptr;
  return routine && routine->GetResultElement() == &variable;
}

bool UsedOutsideOwnBody(const model::TAbsBaseElement& element, const model::TCodeStructures* structures) {
  const model::TAbsSubprog* routine = OwningRoutine(element);
  const model::TCodeReferenceList* references = element.GetReferences();
  if (!routine || !references) return false;
  // Without structures no reference can be placed in a routine, so the answer falls to the
  // cautious side.
  if (!structures) return true;
  for (const source::TCodeReference& r : *references)
    if (!r.IsDeleted() && structures->FindSubProgram(r.Location) != routine) return true;
  return false;
}

bool HasFixedSignature(const model::TAbsSubprog& routine) {
  using model::TElementDirective;
  using model::TElementFlag;
  if (routine.IsAbstract() || routine.IsVirtualOrDynamic() || routine.IsOverridingMethod() ||
      routine.HasDirective(TElementDirective::kMessage) || routine.IsExternal())
    return true;
  if (routine.HasFlag(TElementFlag::kImplementsInterface) || routine.HasFlag(TElementFlag::kEventHandler) ||
      routine.HasFlag(TElementFlag::kAnonymousMethod) || routine.GetImplementedSubprog())
    return true;
  const model::TAbsBaseElement* owner = routine.GetOwnerLink();
  if (owner && (owner->IsInterfaceKind() || owner->IsDispinterfaceKind())) return true;
  // Left for last because this test looks up names, while the ones above read what the routine
  // already carries.
  return model::IsEventHandler(&routine);
}

bool HasReadableBody(const model::TAbsSubprog& routine) {
  if (routine.IsExternal() || routine.IsAbstract() || routine.HasAssemblerCode()) return false;
  if (!routine.IsImplemented()) return false;
  const model::TAbsBaseElement* owner = routine.GetOwnerLink();
  return !(owner && (owner->IsInterfaceKind() || owner->IsDispinterfaceKind()));
}

// Each key pairs the element's address with its packed location, so a lookup must pass the same
// model object, not an equal one.
TProceduralValueIndex::TProceduralValueIndex(const model::TCodeStructures& structures) {
  for (const model::TCodeStructures::TElementUse& use : structures.ProceduralValues)
    keys_.insert({use.Element, LocationKey(use.Location)});
}

bool TProceduralValueIndex::IsValueAt(const model::TAbsBaseElement* routine, source::TCodeLocation at) const {
  return keys_.count({routine, LocationKey(at)}) != 0;
}

bool IsCallReference(const source::TCodeReference& reference, const model::TAbsBaseElement& routine,
                     const TProceduralValueIndex& values) {
  // Both value tests are needed: the reference may carry the mark itself, or only the recorded
  // procedural values may know the place.
  return !reference.IsDeleted() && !reference.IsSet() && !reference.Has(TCodeReferenceKind::kAddressTaken) &&
         !reference.IsRoutineValue() && !values.IsValueAt(&routine, reference.Location);
}

std::unordered_set<const model::TAbsSubprog*> OverloadedRoutines(const model::TIdentifierLists& lists) {
  std::unordered_set<const model::TAbsSubprog*> overloaded;
  // Every routine that shares its (scope, module, name) with another entry:
  // sorted flat keys instead of a tree of nodes.
  struct TKey {
    const model::TAbsBaseElement* scope;
    int module, name;
    const model::TAbsSubprog* routine;
    // The routine stays out of both comparisons; with it, no two different routines would compare
    // equal and no group would form.
    bool operator<(const TKey& o) const { return std::tie(scope, module, name) < std::tie(o.scope, o.module, o.name); }
    bool operator==(const TKey& o) const { return scope == o.scope && module == o.module && name == o.name; }
  };
  std::vector<TKey> keys;
  using L = model::TIdListIndex;
  constexpr L kLists[] = {L::kFunctions,    L::kProcedures,  L::kMethodFunctions, L::kMethodProcedures,
                          L::kConstructors, L::kDestructors, L::kOperators};
  std::size_t listed = 0;
  for (L index : kLists) listed += static_cast<std::size_t>(lists.Get(index).GetCount());
  keys.reserve(listed);
  for (L index : kLists)
    for (const model::TAbsElement* e : lists.Get(index)) {
      const model::TAbsSubprog* routine = model::AsSubprog(e);
      if (!routine) continue;
      // Directive and overload links are enough on their own, even when the keys below find no
      // partner.
      if (routine->IsOverload() || routine->GetPrevOverload() || routine->GetNextOverload()) overloaded.insert(routine);
      // Methods are grouped by their owner, other routines by what encloses them, so equal names
      // in two classes stay apart.
      const model::TAbsBaseElement* scope = routine->GetOwnerLink() ? routine->GetOwnerLink() : routine->GetEnclosing();
      keys.push_back({scope, routine->GetModuleIndex(), routine->GetNameId(), routine});
    }
  std::sort(keys.begin(), keys.end());
  for (std::size_t i = 0; i < keys.size();) {
    // Sorting put equal keys side by side, so [i, end) is one group. For keys A, A, B the first
    // pass gives i = 0, end = 2 and inserts both; the second gives i = 2, end = 3 and inserts
    // nothing.
    std::size_t end = i + 1;
    while (end < keys.size() && keys[end] == keys[i]) ++end;
    if (end - i > 1)
      for (; i < end; ++i) overloaded.insert(keys[i].routine);
    i = end;
  }
  return overloaded;
}

TAbstractMethodIndex BuildAbstractMethodIndex(const model::TIdentifierLists& lists) {
  TAbstractMethodIndex index;
  for (model::TIdListIndex list : {model::TIdListIndex::kMethodFunctions, model::TIdListIndex::kMethodProcedures,
                                   model::TIdListIndex::kConstructors, model::TIdListIndex::kDestructors}) {
    for (const model::TAbsElement* e : lists.Get(list)) {
      const model::TAbsBaseElement* m = model::AsBase(e);
      const model::TPascalType* owner = m ? m->GetOwnerType() : nullptr;
      if (!owner) continue;
      // Abstract is tested first: a method that is both override and abstract still lacks a body,
      // so it must not count as an override.
      if (m->IsAbstract()) index.abstracts[owner].push_back(m);
      else if (m->IsOverridingMethod()) index.overrides[owner].insert(m->GetNameId());
    }
  }
  return index;
}

// Walks from the type up to its ancestors, with done holding the names overridden so far. If TBase
// declares Draw abstract and TMid overrides it, a walk from TLeaf adds Draw at TMid and finds it
// covered at TBase, giving false. Without TMid's override, TBase gives true.
bool LeavesAbstractMethod(const TAbstractMethodIndex& index, const model::TPascalType& type, bool own) {
  std::unordered_set<int> done;
  int depth = 0;
  // An instance (TLeaf<Integer>, or TBase<T> in a heritage) keeps its
  // generic's methods: they are declared, and indexed, on the generic.
  auto declared_on = [](const model::TPascalType* t) { return t->GetGenericOrigin() ? t->GetGenericOrigin() : t; };
  const model::TPascalType* first = declared_on(&type);
  // The depth limit also ends a circle further up that never comes back to the starting type; the
  // answer is then false.
  for (const model::TPascalType* t = &type; t && depth < model::kMaxChainLength; ++depth) {
    const model::TPascalType* declared = declared_on(t);
    if (auto found = index.abstracts.find(declared); found != index.abstracts.end() && (own || declared != first))
      for (const model::TAbsBaseElement* m : found->second)
        if (!done.count(m->GetNameId())) return true;
    // Merged only after the abstract test, so a class's overrides cover the methods of its
    // ancestors and not its own.
    if (auto found = index.overrides.find(declared); found != index.overrides.end())
      done.insert(found->second.begin(), found->second.end());
    // Taken from the generic, not the instance, so the walk goes on from the type whose methods
    // were just looked up.
    t = declared->GetAncestor();
    if (t == &type || t == first) break;  // a broken, circular heritage
  }
  return false;
}

std::vector<source::TCodeLocation> ListItems(const source::ICodeLocationList& list) {
  std::vector<source::TCodeLocation> locations;
  // The locations are copied, so the result does not depend on the list staying alive.
  if (list)
    for (const source::TCodeLocation location : list->Items()) locations.push_back(location);
  return locations;
}

}  // namespace reports::warning_rules
