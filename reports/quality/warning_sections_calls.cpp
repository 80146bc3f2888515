// Warnings sections over calls: a function whose result a call statement
// drops, a constructor called through an object instead of a class, and an
// object made of a class that leaves an abstract method without override.

#include <unordered_map>

#include "model/code_elements.h"
#include "model/code_structures.h"
#include "model/identifier_lists.h"
#include "model/pascal_type.h"
#include "reports/framework/project_handler.h"
#include "reports/quality/warning_report.h"
#include "reports/quality/warning_rules.h"
#include "source/code_reference.h"

namespace reports {

using source::TCodeReference;
using warning_rules::kKind;

std::vector<source::TCodeLocation> TWarningReport::ReportedIgnoredCalls(const model::TAbsSubprog& f,
                                                                        int section) const {
  std::vector<source::TCodeLocation> calls;
  const framework::TLocationSource* locations = Locations();
  if (!locations) return calls;
  if (const source::TCodeLocationList* ignored = f.GetIgnoredResults())
    for (const source::TCodeLocation location : ignored->Items())
      if (location.Module >= 0 && !locations->IsDeclSuppressed(location, kKind, section)) calls.push_back(location);
  return calls;
}

namespace {

// An overload of the same name is a procedure: a call statement may be
// its, when the arguments do not tell the overloads apart for the run.
bool HasProcedureOverload(const model::TAbsSubprog& f) {
  int n = 0;
  for (const model::TAbsSubprog* o = f.GetPrevOverload(); o && n < model::kMaxChainLength; o = o->GetPrevOverload(), ++n)
    if (!o->IsFunction()) return true;
  n = 0;
  for (const model::TAbsSubprog* o = f.GetNextOverload(); o && n < model::kMaxChainLength; o = o->GetNextOverload(), ++n)
    if (!o->IsFunction()) return true;
  return false;
}

}  // namespace

// A function whose result some call statement drops: either the call misses
// a result it should test, or the routine could be a procedure.
void TWarningReport::CollectCalledAsProcedure(const model::TIdList& list, int section) {
  for (const model::TAbsElement* e : list) {
    const model::TAbsSubprog* f = model::AsSubprog(e);
    if (!f || !f->IsFunction() || f->IsOperator() || f->IsPredefined() || f->IgnoredResultCount() == 0) continue;
    if (HasProcedureOverload(*f)) continue;
    if (DeclIsSuppressed(e, kKind, section) || ReportedIgnoredCalls(*f, section).empty()) continue;
    AddElementItem(e);
  }
}

void TWarningReport::WriteIgnoredCallLocations(const model::TAbsElement* element, int indent) {
  const model::TAbsSubprog* f = model::AsSubprog(element);
  if (!f) return;
  const std::string name = element->GetName();
  for (const source::TCodeLocation location : ReportedIgnoredCalls(*f, ignored_calls_section_)) {
    TCodeReference call;
    call.Location = location;
    WriteReferenceLine(name, "Called", indent, call);
  }
}

namespace {

// The routine assigned the variable before the call: Obj :=
// TFoo(AClass.NewInstance); Obj.Create is how a form or component is made
// in two steps, on purpose.
bool SetBeforeInRoutine(const model::TAbsBaseElement& object, source::TCodeLocation call,
                        const model::TCodeStructures& s) {
  const model::TCodeReferenceList* references = object.GetReferences();
  if (!references) return false;
  const model::TAbsSubprog* routine = s.FindSubProgram(call);
  for (const TCodeReference& r : *references)
    if (!r.IsDeleted() && r.IsSet() && r.Location.Module == call.Module && r.Location.Line < call.Line &&
        s.FindSubProgram(r.Location) == routine)
      return true;
  return false;
}

}  // namespace

// Obj.Create runs the constructor as a plain method on whatever Obj holds
// (garbage, when it was never assigned): no new object is made. Obj :=
// TFoo.Create was meant.
std::vector<source::TCodeLocation> TWarningReport::InstanceConstructorLocations(const model::TCodeStructures& s) {
  std::vector<source::TCodeLocation> locations;
  for (const model::TConstructorCall& call : s.ConstructorCalls)
    if (!call.Class && call.Object && !SetBeforeInRoutine(*call.Object, call.Location, s))
      locations.push_back(call.Location);
  return locations;
}

// TFoo.Create of a class that declares or inherits an abstract method that
// neither it nor a class between overrides: calling that method raises
// EAbstractError.
std::vector<source::TCodeLocation> TWarningReport::AbstractInstanceLocations(const model::TCodeStructures& s) const {
  std::vector<source::TCodeLocation> locations;
  const model::TIdentifierLists* lists =
      Project && Project->CodeHandler() ? Project->CodeHandler()->GetIdentifierLists() : nullptr;
  if (!lists || !lists->IsCreated() || s.ConstructorCalls.empty()) return locations;
  const warning_rules::TAbstractMethodIndex index = warning_rules::BuildAbstractMethodIndex(*lists);
  std::unordered_map<const model::TPascalType*, bool> leaves;  // per class, decided once
  for (const model::TConstructorCall& call : s.ConstructorCalls) {
    if (!call.Class) continue;
    auto [it, fresh] = leaves.try_emplace(call.Class, false);
    if (fresh) it->second = warning_rules::LeavesAbstractMethod(index, *call.Class, true);
    if (it->second) locations.push_back(call.Location);
  }
  return locations;
}

}  // namespace reports
