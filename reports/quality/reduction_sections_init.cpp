// Code reduction sections over the initialisations the parser marks as
// redundant: a class field set to 0, '', False or Unassigned in a constructor
// before anything else sets it (an object's memory starts zeroed), and a
// local long string set to '' before anything else sets it (the compiler
// starts it empty). "Possibly" when a routine of unknown parameters got the
// variable first, or when an inherited constructor may have set the field.

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "model/code_elements.h"
#include "model/code_structures.h"
#include "model/identifier_lists.h"
#include "model/pascal_type.h"
#include "options/report_kinds.h"
#include "reports/quality/code_flow.h"
#include "reports/framework/project_handler.h"
#include "reports/quality/reduction_report.h"
#include "reports/quality/warning_rules.h"
#include "source/code_reference.h"

namespace reports {

using model::TElementFlag;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kCodeReduction);

// Where a field is set: the one class whose constructors set it (nullptr
// when none or several do: a descendant's constructor that sets a field
// after the inherited constructor set it may be changing its value), and
// whether one of those constructors calls a routine that sets it too (an
// Init called before the assignment).
struct TFieldSets {
  const model::TPascalType* constructor_class = nullptr;
  bool several_classes = false;
  bool set_by_callee = false;
};

TFieldSets FieldSets(const model::TAbsBaseElement& field, const model::TCodeStructures& structures) {
  TFieldSets sets;
  std::unordered_set<const model::TAbsSubprog*> setters;
  // Per constructor that sets the field, the line of its first set.
  std::unordered_map<const model::TAbsSubprog*, std::int32_t> first_set;
  for (const source::TCodeReference& r : *field.GetReferences()) {
    if (r.IsDeleted() || !r.IsSet()) continue;
    const model::TAbsSubprog* routine = structures.FindSubProgram(r.Location);
    if (!routine) continue;
    setters.insert(routine);
    if (!routine->IsConstructor()) continue;
    first_set.try_emplace(routine, r.Location.Line);  // references come in line order
    if (sets.constructor_class && routine->GetOwnerType() != sets.constructor_class) sets.several_classes = true;
    sets.constructor_class = routine->GetOwnerType();
  }
  // A call of another setter inside a constructor, on a line up to its
  // first set of the field.
  for (const model::TAbsSubprog* setter : setters) {
    if (!setter->GetReferences()) continue;
    for (const source::TCodeReference& call : *setter->GetReferences()) {
      if (call.IsDeleted()) continue;
      const model::TAbsSubprog* caller = structures.FindSubProgram(call.Location);
      const auto found = first_set.find(caller);
      if (caller != setter && found != first_set.end() && call.Location.Line <= found->second)
        sets.set_by_callee = true;
    }
  }
  if (sets.several_classes) sets.constructor_class = nullptr;
  return sets;
}

}  // namespace

void TReductionReport::CollectZeroInitializedFields(const model::TIdList& list, int section) {
  const model::TCodeStructures* structures = Structures();
  if (!structures) return;
  for (const model::TAbsElement* e : list) {
    const model::TAbsBaseElement* field = model::AsBase(e);
    if (!field || !field->IsField() || !field->GetReferences()) continue;
    // Records and old-style objects live on the stack or inside other
    // memory: nothing zeroes their fields.
    const model::TPascalType* owner = field->GetOwnerType();
    if (!owner || !owner->IsClassKind() || field->IsClassLevelDeclaration()) continue;
    // A record given 0 goes through its own conversion operator, which need
    // not make all its bytes zero (a BCD zero has a precision).
    if (field->IsRecordKind() || field->GetTypeKind() == model::Code(model::TPasTypeKind::kObject)) continue;
    const bool definite = field->HasFlag(TElementFlag::kRedundantInit);
    const bool possible = field->HasFlag(TElementFlag::kMaybeRedundantInit);
    if (!definite && !possible) continue;
    const TFieldSets sets = FieldSets(*field, *structures);
    // A routine the constructor called first sets the field: the zero
    // most likely undoes what it set (Defaults; FManaged := False).
    if (!sets.constructor_class || sets.set_by_callee) continue;
    // In a descendant's constructor an inherited method may have set it first.
    const bool certain = sets.constructor_class == owner;
    const bool hit = section == 8 ? definite && certain : possible || (definite && !certain);
    if (hit && !DeclIsSuppressed(e, kKind, section)) AddElementItem(e);
  }
}

void TReductionReport::CollectEmptyInitializedStrings(const model::TIdList& list, int section) {
  const model::TCodeStructures* structures = Structures();
  const model::TIdentifierLists* lists =
      Project && Project->CodeHandler() ? Project->CodeHandler()->GetIdentifierLists() : nullptr;
  if (!structures || !lists) return;
  if (!labels_loaded_) {
    labels_loaded_ = true;
    routines_with_labels_ = RoutinesWithLabels(*lists);
  }
  const TElementFlag flag = section == 10 ? TElementFlag::kRedundantStringInit : TElementFlag::kMaybeRedundantStringInit;
  for (const model::TAbsElement* e : list) {
    const model::TAbsPascalVariable* v = model::AsPascalVariable(e);
    if (!v || !v->IsVariable() || !v->HasFlag(flag)) continue;
    // A function's Result may hold what the caller's variable held; a
    // nested routine may run after its outer routine set the string; a goto
    // may come back to the assignment.
    const model::TAbsSubprog* routine = warning_rules::OwningRoutine(*v);
    if (!routine || warning_rules::IsResultVariable(*v) || routines_with_labels_.count(routine) ||
        warning_rules::UsedOutsideOwnBody(*v, structures) || DeclIsSuppressed(e, kKind, section))
      continue;
    AddElementItem(e);
  }
}

}  // namespace reports
