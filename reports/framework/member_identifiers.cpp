/*
 * Turns the elements of one model list into records that can be merged across projects.
 * ReadMemberIdentifiers finds the list's row in the merge table and hands each element with its
 * index to MemberIdentifierOf, which rejects ineligible elements first and then computes text,
 * place and findings. The findings hold for this one project; combining them with those of other
 * projects is left to the merge. The helpers decide by the merge kind code from the table or by
 * the element's own class, and those two are not interchangeable. Nothing is kept between calls.
 */
#include "reports/framework/member_identifiers.h"

#include "model/code_elements.h"
#include "model/identifier_lists.h"
#include "model/run_queries.h"
#include "reports/framework/identifier_items.h"

namespace reports::framework {

namespace {

using model::TElementClass;

using K = model::TIdentKind;

// Tests the merge kind of the list, so operators are recognised by kOperatorsSelection, the code
// their table row carries, and not by a TIdentKind value.
bool IsFunctionLike(std::uint8_t kind) {
  return kind == Code(K::kFunction) || kind == Code(K::kConstructor) || kind == Code(K::kMethodFunction) ||
         kind == model::kOperatorsSelection;
}
bool IsMethodLike(std::uint8_t kind) {
  return kind == Code(K::kMethodFunction) || kind == Code(K::kMethodProcedure) || kind == model::kOperatorsSelection;
}

// Fields, methods, constructors, destructors, operators and properties are
// class members: their use is the class's business, not the unit's.
bool IsMemberClass(TElementClass c) {
  switch (c) {
    case TElementClass::kField:
    case TElementClass::kFieldInstance:
    case TElementClass::kProperty:
    case TElementClass::kPropertyInstance:
    case TElementClass::kStrucFunction:
    case TElementClass::kStrucProcedure:
    case TElementClass::kConstructor:
    case TElementClass::kDestructor:
    case TElementClass::kOperator:
      return true;
    default:
      return false;
  }
}

// The owner type of the subprogram that holds a location, looking through
// local routines to the method that encloses them.
const model::TPascalType* CallerOwnerType(const TMemberFacts& facts, source::TCodeLocation at) {
  // FindSubprogram may give null for a location outside any subprogram; the loop then does not run
  // and the result is null.
  const model::TAbsBaseElement* sub = facts.FindSubprogram(at);
  // A routine local to a method has no owner type itself, so one step outwards reaches the method
  // and its type. The depth limit ends the walk even if the enclosing chain were to loop.
  for (int depth = 0; sub && depth < model::kMaxChainLength; ++depth) {
    if (const model::TPascalType* owner = sub->GetOwnerType()) return owner;
    sub = sub->GetEnclosing();
  }
  return nullptr;
}

// Needs exactly one read reference and an owner type. The loop skips deleted and non-read
// references, so it decides on the one read that was counted, comparing owner types by pointer. A
// call from a descendant class therefore gives false.
bool CalledOnceFromOwnClass(const model::TAbsBaseElement& e, const TMemberFacts& facts) {
  if (!facts.FindSubprogram || e.CountReadReferences() != 1 || !e.GetOwnerType()) return false;
  for (const source::TCodeReference& ref : *e.GetReferences())
    if (!ref.IsDeleted() && ref.IsRead()) return CallerOwnerType(facts, ref.Location) == e.GetOwnerType();
  return false;
}

// Holds for virtual or dynamic methods whose owner is of type kind kClass; other owners give
// false. A descendant method of the same name does not settle it, since MethodIsOverridden must
// confirm a real override under the target's rules.
bool VirtualNotOverridden(const model::TAbsBaseElement& e, const model::TIdList& list, int index,
                          bool bp7) {
  const model::TPascalType* owner = e.GetOwnerType();
  if (!e.IsVirtualOrDynamic() || !owner || owner->GetTypeKind() != Code(model::TPasTypeKind::kClass)) return false;
  std::vector<model::TAbsBaseElement*> descendants;
  model::GetSameNameInDescendants(&e, descendants, list, index);
  for (const model::TAbsBaseElement* d : descendants)
    if (model::MethodIsOverridden(d, &e, bp7)) return false;
  return true;
}

}  // namespace

TMemberIdentifier MemberIdentifierOf(const model::TAbsElement* element, const model::TIdList& list,
                                     int index, std::uint8_t kind, const TMemberFacts& facts) {
  TMemberIdentifier id;
  const model::TAbsBaseElement* e = element ? model::AsBase(element) : nullptr;
  // The null test has to come first because the later tests read the element. A rejected element
  // still yields a record, which keeps the records aligned with the list's indexes.
  if (!e || !e->IsDeclaredInProject() || e->IsPredefined() ||
      !facts.Locations->IsLocationReported(e->GetLocation())) {
    id.Eligible = false;
    return id;
  }
  id.Flags = e->Flags();
  id.Text = GetMultiElementText(*e);
  id.Module = facts.Locations->ModuleNameOf(e->GetLocation());
  id.Line = facts.Locations->RealLineOf(e->GetLocation());
  const bool referenced = e->IsReferenced();
  const bool from_form = e->Flags().Has(model::TElementFlag::kFormFileReferenced);
  // A reference from a form file counts as use from outside, so such an element never gets the
  // findings that it is used in its own module alone.
  const bool only_in_module = referenced && !e->IsUsedOutsideModule() && !from_form;
  id.IsTypedConst = e->GetClass() == TElementClass::kConstant && e->IsTypedConst();
  // Requires at least one read: a function that is not called at all is covered by NotCalled and
  // not by this finding.
  id.ResultNeverUsed = IsFunctionLike(kind) && e->IsRead() && !e->IsResultUsed();
  id.CalledOnce = (kind == Code(K::kFunction) || kind == Code(K::kProcedure)) && e->CountReadReferences() == 1;
  id.CalledOnceInOwnClass = IsMethodLike(kind) && CalledOnceFromOwnClass(*e, facts);
  id.NotCalled = e->IsSubprog() && e->CountReadReferences() == 0;
  // The place of the single call, such as "Main (42)". The merge compares this text between
  // projects to see whether they mean the same call, so its form must be the same for all members.
  if ((id.CalledOnce || id.CalledOnceInOwnClass) && e->GetReferences()) {
    for (const source::TCodeReference& reference : *e->GetReferences())
      if (!reference.IsDeleted() && reference.IsRead()) {
        id.CallPlace = facts.Locations->ModuleNameOf(reference.Location) + " (" +
                       std::to_string(facts.Locations->RealLineOf(reference.Location)) + ")";
        break;
      }
  }
  const model::TPascalType* as_type = model::AsType(e);
  id.InterfacedOnlyUsedInModule = e->IsInterfaced() && !IsMemberClass(e->GetClass()) &&
                                  !(as_type && model::IsClassWithFormRef(as_type)) &&
                                  only_in_module && !e->IsUsedBeforeImplementation();
  id.PublicOnlyUsedInModule = e->IsInterfaced() && e->IsPublicOrPublished() && only_in_module;
  // Operators are left out here, although IsMethodLike accepts them.
  id.VirtualNotOverridden = (kind == Code(K::kMethodFunction) || kind == Code(K::kMethodProcedure)) &&
                            VirtualNotOverridden(*e, list, index, facts.Bp7);
  // Unreferenced declarations that are needed all the same (interface
  // implementations, form names, event handlers, overriding and external
  // routines) count as used.
  id.Used = referenced || !model::IsNeverUsed(e, facts.Bp7);
  return id;
}

std::vector<TMemberIdentifier> ReadMemberIdentifiers(const TMemberFacts& facts, TMergeList list) {
  const TMergeListInfo* info = nullptr;
  for (const TMergeListInfo& i : MergeLists())
    if (i.List == list) info = &i;
  // The list must have a row in MergeLists(), since info is set nowhere else. The row gives both
  // the model list to read and the kind code to merge under.
  const model::TIdList& ids = facts.Lists->Get(info->ListIndex);
  std::vector<TMemberIdentifier> out;
  out.reserve(static_cast<std::size_t>(ids.GetCount()));
  for (int i = 0; i < ids.GetCount(); ++i)
    out.push_back(MemberIdentifierOf(ids.GetItem(i), ids, i, info->Kind, facts));
  return out;
}

}  // namespace reports::framework
