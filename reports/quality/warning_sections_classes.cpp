// The Warnings report's rules over classes and declarations: constructors
// and destructors, overrides, visibility, property accessors and names.

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/code_elements.h"
#include "model/event_handler.h"
#include "model/identifier_lists.h"
#include "model/pascal_type.h"
#include "model/run_queries.h"
#include "model/text_util.h"
#include "reports/framework/project_handler.h"
#include "reports/quality/warning_report.h"
#include "reports/quality/warning_rules.h"

namespace reports {

using model::TElementDirective;
using model::TElementFlag;
using model::TPasTypeKind;
using model::TVisibilityCode;
using warning_rules::kKind;

namespace {

const model::TPascalType* ClassOwner(const model::TAbsBaseElement& member) {
  const model::TPascalType* owner = member.GetOwnerType();
  return owner && owner->IsClassKind() && !owner->HasFlag(TElementFlag::kHelperType) ? owner : nullptr;
}

bool IsNamed(const model::TAbsBaseElement* e, std::string_view lower_name) {
  return e && e->GetNameId() == model::FindLowerId(lower_name);
}

// TObject's own constructor and destructor do nothing: leaving out the
// inherited call there changes nothing.
bool AncestorDoesWork(const model::TPascalType& owner) {
  const model::TPascalType* ancestor = owner.GetAncestor();
  return ancestor && !IsNamed(ancestor, "tobject");
}

// The routine calls a constructor (or destructor) of its own class or of an
// ancestor: a delegating constructor reaches the inherited one that way.
bool CallsOwnOrAncestorKin(const model::TAbsSubprog& routine, const model::TPascalType& owner) {
  const model::TSubprogList* callees = routine.GetCallees();
  if (!callees) return false;
  for (const model::TAbsSubprog* callee : *callees) {
    if (callee == &routine || callee->GetClass() != routine.GetClass()) continue;
    if (model::TPascalType::InheritsFrom(&owner, callee->GetOwnerType())) return true;
  }
  return false;
}

bool IsNonPublic(int visibility) {
  return visibility == Code(TVisibilityCode::kPrivate) || visibility == Code(TVisibilityCode::kStrictPrivate) ||
         visibility == Code(TVisibilityCode::kProtected) || visibility == Code(TVisibilityCode::kStrictProtected);
}

// The name of an accessor without its usual prefix: FWidth, GetWidth and
// SetWidth all give "width"; -1 when that name was never met.
int AccessorStemId(const model::TAbsBaseElement* accessor, bool read) {
  if (!accessor) return -1;
  std::string name = accessor->GetName();
  for (char& c : name) c = model::LowerChar(c);
  std::string_view stem = name;
  if (accessor->IsField() && stem.size() > 1 && stem[0] == 'f') {
    stem.remove_prefix(1);
  } else if (accessor->IsSubprog() && stem.size() > 3 && stem.substr(0, 3) == (read ? "get" : "set")) {
    stem.remove_prefix(3);
  } else {
    return -1;
  }
  return model::FindLowerId(stem);
}

}  // namespace

void TWarningReport::CollectWithoutInherited(const model::TIdList& list, int section) {
  for (const model::TAbsElement* e : list) {
    const model::TAbsSubprog* routine = model::AsSubprog(e);
    if (!routine || routine->IsPredefined() || routine->IsClassMethod()) continue;
    if (!routine->IsConstructor() && !routine->IsDestructor()) continue;
    const model::TPascalType* owner = routine->GetOwnerType();
    const bool has_ancestor = owner && (owner->IsClassKind() || owner->GetTypeKind() == Code(TPasTypeKind::kObject)) &&
                              AncestorDoesWork(*owner);
    if (!has_ancestor || !warning_rules::HasReadableBody(*routine)) continue;
    if (routine->HasDirective(TElementDirective::kInheritedCall) || CallsOwnOrAncestorKin(*routine, *owner)) continue;
    if (!DeclIsSuppressed(e, kKind, section)) AddElementItem(e);
  }
}

void TWarningReport::CollectDestructorWithoutOverride(const model::TIdList& list, int section) {
  for (const model::TAbsElement* e : list) {
    const model::TAbsSubprog* d = model::AsSubprog(e);
    if (!d || !d->IsDestructor() || d->IsPredefined() || d->IsClassMethod() || d->IsOverridingMethod()) continue;
    const model::TPascalType* owner = ClassOwner(*d);
    // Destroy is virtual from TObject on: any other Destroy hides it, and
    // Free no longer reaches it.
    if (!owner || IsNamed(owner, "tobject") || !IsNamed(d, "destroy")) continue;
    if (!DeclIsSuppressed(e, kKind, section)) AddElementItem(e);
  }
}

void TWarningReport::CollectSeveralDestructors(const model::TIdList& list, int section) {
  std::unordered_map<const model::TPascalType*, int> counts;
  for (const model::TAbsElement* e : list) {
    const model::TAbsSubprog* d = model::AsSubprog(e);
    if (!d || !d->IsDestructor() || d->IsPredefined() || d->IsClassMethod()) continue;
    const model::TPascalType* owner = ClassOwner(*d);
    if (owner && ++counts[owner] == 2 && !DeclIsSuppressed(owner, kKind, section)) AddElementItem(owner);
  }
}

void TWarningReport::CollectForwardInInterface(const model::TIdList& list, int section) {
  for (const model::TAbsElement* e : list) {
    const model::TAbsBaseElement* b = model::AsBase(e);
    if (!b || !b->IsSubprog() || b->IsPredefined() || !b->IsInterfaced() || b->IsTypeMember()) continue;
    if (!b->HasDirective(TElementDirective::kForward) && !b->HasFlag(TElementFlag::kForward)) continue;
    if (!DeclIsSuppressed(e, kKind, section)) AddElementItem(e);
  }
}

void TWarningReport::CollectNonPublicConstructors(const model::TIdList& list, int section) {
  for (const model::TAbsElement* e : list) {
    const model::TAbsBaseElement* b = model::AsBase(e);
    if (!b || (!b->IsConstructor() && !b->IsDestructor()) || b->IsPredefined() || b->IsClassMethod()) continue;
    // A class constructor or destructor runs by itself and is best hidden.
    if (!ClassOwner(*b) || !IsNonPublic(b->GetVisibilityCode())) continue;
    if (!DeclIsSuppressed(e, kKind, section)) AddElementItem(e);
  }
}

void TWarningReport::CollectMismatchedAccessors(const model::TIdList& list, int section) {
  for (const model::TAbsElement* e : list) {
    const model::TAbsBaseElement* b = model::AsBase(e);
    if (!b || !b->IsProperty() || b->IsPredefined()) continue;
    const auto* property = static_cast<const model::TPascalProperty*>(b);
    const model::TPascalType* owner = property->GetOwnerType();
    const int read_stem = AccessorStemId(property->GetReadAccessor(), true);
    const int write_stem = AccessorStemId(property->GetWriteAccessor(), false);
    if (!owner || read_stem < 0 || write_stem < 0 || read_stem == write_stem) continue;
    // One accessor is named after the property, the other after a sibling
    // property: the sign of a copied declaration (read FWidth write SetHeight).
    const int own = property->GetNameId();
    const int other = read_stem == own ? write_stem : write_stem == own ? read_stem : -1;
    if (other < 0) continue;
    const model::TAbsBaseElement* sibling = owner->FindMember(other);
    if (!sibling || !sibling->IsProperty() || sibling == property) continue;
    if (!DeclIsSuppressed(e, kKind, section)) AddElementItem(e);
  }
}

void TWarningReport::CollectAbstractNotOverridden(const model::TIdList& list, int section) {
  const model::TIdentifierLists* lists =
      Project && Project->CodeHandler() ? Project->CodeHandler()->GetIdentifierLists() : nullptr;
  if (!lists || !lists->IsCreated()) return;
  const warning_rules::TAbstractMethodIndex index = warning_rules::BuildAbstractMethodIndex(*lists);
  std::unordered_set<const model::TPascalType*> ancestors;
  for (const model::TAbsElement* e : lists->Types())
    if (const model::TPascalType* t = model::AsType(e); t && t->GetAncestor()) {
      ancestors.insert(t->GetAncestor());
      // class(TMid<Integer>) descends from the generic TMid<T> too.
      if (const model::TPascalType* generic = t->GetAncestor()->GetGenericOrigin()) ancestors.insert(generic);
    }
  for (const model::TAbsElement* e : list) {
    const model::TPascalType* type = model::AsType(e);
    if (!type || !type->IsClassKind() || type->IsPredefined() || type->HasFlag(TElementFlag::kAbstractClass)) continue;
    if (type->HasDirective(TElementDirective::kAbstract) || index.abstracts.count(type) || type->GetGenericOrigin())
      continue;
    // A class that others descend from, here or in units not seen, may
    // leave the work to them.
    if (ancestors.count(type) || (type->IsInterfaced() && !all_users_seen_)) continue;
    const bool missing = warning_rules::LeavesAbstractMethod(index, *type, false);
    if (missing && !DeclIsSuppressed(e, kKind, section)) AddElementItem(e);
  }
}

void TWarningReport::CollectRedeclaresAncestorMember(const model::TIdList& list, int section) {
  for (const model::TAbsElement* e : list) {
    const model::TAbsBaseElement* m = model::AsBase(e);
    if (!m || m->IsPredefined() || m->IsDestructor() || m->IsOperator()) continue;
    if (!m->IsField() && !(m->IsSubprog() && m->IsTypeMember())) continue;
    const model::TPascalType* owner = ClassOwner(*m);
    const model::TPascalType* ancestor = owner ? owner->GetAncestor() : nullptr;
    if (!ancestor) continue;
    const model::TAbsBaseElement* hidden = ancestor->FindMember(m->GetNameId(), m);
    if (!hidden || hidden == m || !model::TPascalType::InheritsFrom(ancestor, hidden->GetOwnerType())) continue;
    if (m->IsField()) {
      if (!hidden->IsField()) continue;
    } else {
      // A method that hides a virtual one without override or reintroduce:
      // calls through the ancestor type never reach it. An overload adds a
      // signature and hides nothing.
      if (!hidden->IsSubprog() || m->IsOverridingMethod() || m->HasDirective(TElementDirective::kReintroduce) ||
          m->IsOverload() || m->HasDirective(TElementDirective::kMessage))
        continue;
      if (!hidden->IsVirtualOrDynamic() && !hidden->IsOverridingMethod() && !hidden->IsAbstract()) continue;
      if (hidden->IsClassMethod() != m->IsClassMethod()) continue;
    }
    if (!DeclIsSuppressed(e, kKind, section)) AddElementItem(e);
  }
}

namespace {

// A public or published member whose name another declaration or the
// streaming system fixes, or that exists for descendants.
bool MemberIsFixedElsewhere(const model::TAbsBaseElement& member, const model::TPascalType& owner) {
  if (member.IsOverridingMethod() || member.IsVirtualOrDynamic() || member.IsAbstract()) return true;
  // An event handler: named in a form file, or handed to an event or another
  // procedural value, whose type fixes it.
  if (member.HasFlag(TElementFlag::kImplementsInterface) || model::IsEventHandler(&member) ||
      member.HasFlag(TElementFlag::kEventHandler))
    return true;
  // A method that meets an interface the class or an ancestor lists (or one
  // those interfaces inherit from) is called through the interface too.
  if (member.IsSubprog() && model::FindMappedInterfaceMethod(&member)) return true;
  if (member.IsConstructor() || member.IsDestructor() || member.IsOperator()) return true;
  if (member.HasDirective(TElementDirective::kMessage)) return true;
  // Published members are found by name at run time (form files, RTTI).
  return model::IsPublishedMember(&member) && (owner.IsFormClass() || member.IsProperty());
}

}  // namespace

void TWarningReport::CollectPublicUsedInUnitOnly(const model::TIdList& list, int section) {
  for (const model::TAbsElement* element : list) {
    const model::TAbsBaseElement* member = model::AsBase(element);
    if (!member || member->IsPredefined() || !member->IsPublicOrPublished()) continue;
    const model::TPascalType* owner = ClassOwner(*member);
    if (!owner || !owner->IsInterfaced() || owner->HasFlag(TElementFlag::kNestedType)) continue;
    // A helper's members are called on the helped type, wherever the helper is in scope.
    if (owner->GetHelpedType()) continue;
    if (owner->GetModuleIndex() != member->GetModuleIndex()) continue;
    // The cheap tests first: the event handler test behind MemberIsFixedElsewhere looks up names.
    if (member->HasFlag(TElementFlag::kFormFileReferenced)) continue;
    if (!UsedOnlyInOwnModule(*member)) continue;
    if (accessors_.count(member) > 0 || MemberIsFixedElsewhere(*member, *owner)) continue;
    if (!DeclIsSuppressed(element, kKind, section)) AddElementItem(element);
  }
}

}  // namespace reports
