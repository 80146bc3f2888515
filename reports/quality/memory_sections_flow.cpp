// The Memory report's sections over the order of a local object's creates,
// uses and frees in its own routine: an object never freed, created twice
// without a free between, used before its creation or after its free. Each
// reads the references in their order and asks the recorded control
// statements whether one statement certainly ran before another, so a branch
// or a loop never makes a finding up.

#include <unordered_set>

#include "model/code_elements.h"
#include "model/code_structures.h"
#include "model/identifier_lists.h"
#include "model/pascal_type.h"
#include "model/text_util.h"
#include "reports/quality/code_flow.h"
#include "reports/framework/project_handler.h"
#include "reports/quality/memory_report.h"
#include "reports/quality/warning_rules.h"
#include "source/code_reference.h"

namespace reports {

using source::TCodeReference;
using source::TCodeReferenceKind;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kMemory);
constexpr int kMaxAncestorDepth = 256;

// The object goes where the reference hands it (an argument, an assignment,
// a with, a raise) or where its address goes; whoever gets it may keep or free it.
bool HandsOn(const TCodeReference& r) {
  using K = TCodeReferenceKind;
  for (K kind : {K::kWholeObjectRead, K::kArgument, K::kValueArgument, K::kConstArgument, K::kVarArgument,
                 K::kOutArgument, K::kUnknownParamArgument, K::kAssignmentSource, K::kAddressTaken})
    if (r.Has(kind)) return true;
  return false;
}

bool IsCreate(const TCodeReference& r) { return r.IsSet() && r.Has(TCodeReferenceKind::kCreate); }
bool IsFree(const TCodeReference& r) { return r.IsRead() && r.Has(TCodeReferenceKind::kFree); }
// X.Free leaves X pointing at the freed object; FreeAndNil(X), which takes
// X as an argument, clears it.
bool IsFreeLeavingPointer(const TCodeReference& r) { return IsFree(r) && !HandsOn(r); }

bool SameLine(const TCodeReference& a, const TCodeReference& b) {
  return a.Location.Module == b.Location.Module && a.Location.Line == b.Location.Line;
}

bool InheritsFromAny(const model::TPascalType* type, std::initializer_list<std::string_view> lower_names) {
  for (std::string_view name : lower_names)
    if (model::TPascalType::IsOrInheritsFromName(type, model::FindLowerId(name))) return true;
  return false;
}

// A variable of a type the run never saw (its unit was not found) holds an
// object when the code frees it: what it is created of is then a class.
bool HoldsObjectOfUnknownClass(const model::TAbsPascalVariable& v) {
  if (v.GetTypeKind() != model::Code(model::TPasTypeKind::kSimple)) return false;
  const model::TPascalType* type = v.GetTypeElement();
  if (!type || type->IsPredefined() || type->IsDeclaredInProject()) return false;
  for (const TCodeReference& r : *v.GetReferences())
    if (!r.IsDeleted() && r.Has(TCodeReferenceKind::kFree)) return true;
  return false;
}

}  // namespace

void TMemoryReport::PrepareFlowFacts() {
  flow_.reset();
  destructor_lines_.clear();
  destroy_methods_.clear();
  routines_with_labels_.clear();
  const model::TCodeStructures* structures = Structures();
  const model::TIdentifierLists* lists =
      Project && Project->CodeHandler() ? Project->CodeHandler()->GetIdentifierLists() : nullptr;
  if (!structures || !lists || !lists->IsCreated()) return;
  flow_ = std::make_unique<TCodeFlow>(*structures);
  routines_with_labels_ = RoutinesWithLabels(*lists);
}

void TMemoryReport::NoteDestroyCalls(const model::TAbsElement* e) {
  // X.Destroy and X.DisposeOf free X as Free does, without being recorded
  // as frees; the lines that call them are gathered once per method.
  const model::TPascalType* type = model::AsBase(e) ? model::AsBase(e)->GetTypeElement() : nullptr;
  if (!type) return;
  for (std::string_view name : {"destroy", "disposeof"}) {
    const model::TAbsBaseElement* method = type->FindMember(model::FindLowerId(name));
    if (!method || !destroy_methods_.insert(method).second || !method->GetReferences()) continue;
    for (const TCodeReference& r : *method->GetReferences())
      if (!r.IsDeleted()) destructor_lines_.insert(warning_rules::LocationKey(r.Location));
  }
}

std::vector<TCodeReference> TMemoryReport::FlowReferences(const model::TAbsElement* e) {
  const model::TCodeStructures* structures = Structures();
  const model::TAbsPascalVariable* v = model::AsPascalVariable(e);
  if (!flow_ || !structures || !v || !v->IsVariable() || !v->GetReferences()) return {};
  if (!v->IsClassKind() && !HoldsObjectOfUnknownClass(*v)) return {};
  if (v->GetScopeCode() != model::Code(model::TScopeCode::kLocal) || warning_rules::IsResultVariable(*v)) return {};
  if (v->HasDirective(model::TElementDirective::kAbsolute)) return {};
  const model::TAbsSubprog* routine = warning_rules::OwningRoutine(*v);
  // A nested routine may use the variable at any time, and a goto may jump
  // back over any statement.
  if (!routine || routine->IsModuleBlock() || routine->HasAssemblerCode() || routines_with_labels_.count(routine) ||
      warning_rules::UsedOutsideOwnBody(*v, structures))
    return {};
  NoteDestroyCalls(e);
  std::vector<TCodeReference> references;
  for (const TCodeReference& r : *v->GetReferences()) {
    if (r.IsDeleted()) continue;
    if (r.Has(TCodeReferenceKind::kAddressTaken)) return {};
    references.push_back(r);
  }
  return references;
}

bool TMemoryReport::FreesItself(const model::TAbsElement* e) {
  // Components are freed by their owner, threads may free themselves, a
  // raised exception is freed by its handler, and a collection item by its
  // collection; without the whole line of ancestors down from TObject (a
  // unit not found) nothing can be said.
  const model::TPascalType* type = model::AsBase(e) ? model::AsBase(e)->GetTypeElement() : nullptr;
  if (!type || InheritsFromAny(type, {"tcomponent", "tthread", "exception", "tcollectionitem"})) return true;
  const int tobject = model::FindLowerId("tobject");
  int depth = 0;
  for (const model::TPascalType* t = type; t; t = t->GetAncestor()) {
    if (t->GetNameId() == tobject) return false;
    if (++depth > kMaxAncestorDepth) break;  // a broken, circular heritage
  }
  return true;
}

bool TMemoryReport::IsDestroyCall(const TCodeReference& r) const {
  return destructor_lines_.count(warning_rules::LocationKey(r.Location)) > 0;
}

// MEMO4: created, and then neither freed nor handed to anything that could
// free it: the object leaks when the routine ends.
void TMemoryReport::CollectUnbalanced(const model::TIdList& list, int section) {
  for (const model::TAbsElement* e : list) {
    const std::vector<TCodeReference> references = FlowReferences(e);
    if (references.empty() || FreesItself(e)) continue;
    bool created = false, released = false;
    for (const TCodeReference& r : references) {
      created = created || IsCreate(r);
      released = released || IsFree(r) || HandsOn(r) || IsDestroyCall(r);
    }
    if (created && !released && !DeclIsSuppressed(e, kKind, section)) AddElementItem(e);
  }
}

// MEMO5: a second Create of the variable that certainly follows the first,
// with no free, no other assignment and no hand-over between them.
void TMemoryReport::CollectCreatedTwice(const model::TIdList& list, int section) {
  for (const model::TAbsElement* e : list) {
    const std::vector<TCodeReference> references = FlowReferences(e);
    if (references.empty() || FreesItself(e)) continue;
    bool hit = false;
    std::size_t created = references.size();  // index of the last create, none yet
    for (std::size_t i = 0; i < references.size() && !hit; ++i) {
      const TCodeReference& r = references[i];
      if (IsCreate(r)) {
        // X := TFoo.Create(X): the old object is handed to the new one.
        bool handed_on_same_line = false;
        for (std::size_t j = i + 1; j < references.size() && SameLine(references[j], r); ++j)
          handed_on_same_line = handed_on_same_line || HandsOn(references[j]) || IsFree(references[j]);
        hit = created < references.size() && !handed_on_same_line &&
              flow_->AlwaysRunsBefore(references[created].Location, r.Location);
        created = i;
      } else if (r.IsSet() || IsFree(r) || HandsOn(r) || IsDestroyCall(r)) {
        created = references.size();
      }
    }
    if (hit && !DeclIsSuppressed(e, kKind, section)) AddElementItem(e);
  }
}

// MEMO6: the first thing the routine does with the variable is read it, on
// a line before any assignment, outside loops, and it is created later: a
// local variable holds no object until it is assigned one.
void TMemoryReport::CollectReadBeforeCreate(const model::TIdList& list, int section) {
  const model::TCodeStructures* structures = Structures();
  for (const model::TAbsElement* e : list) {
    const std::vector<TCodeReference> references = FlowReferences(e);
    if (references.empty()) continue;
    const TCodeReference& first = references.front();
    using K = TCodeReferenceKind;
    if (!first.IsRead() || first.IsSet() || first.Has(K::kVarArgument) || first.Has(K::kOutArgument) ||
        first.Has(K::kUnknownParamArgument) || structures->LocInLoop(first.Location))
      continue;
    const TCodeReference* first_set = nullptr;
    bool created = false;
    for (const TCodeReference& r : references) {
      if (r.IsSet() && !first_set) first_set = &r;
      created = created || IsCreate(r);
    }
    if (!created || !first_set || first_set->Location.Line <= first.Location.Line) continue;
    if (!DeclIsSuppressed(e, kKind, section)) AddElementItem(e);
  }
}

// MEMO7: a read that certainly follows X.Free with no assignment between:
// Free leaves the variable pointing at the freed object.
void TMemoryReport::CollectReadAfterFree(const model::TIdList& list, int section) {
  for (const model::TAbsElement* e : list) {
    // A form's Release, recorded as its free, lets the form live until its
    // messages are handled.
    const model::TPascalType* type = model::AsBase(e) ? model::AsBase(e)->GetTypeElement() : nullptr;
    if (type && InheritsFromAny(type, {"tcustomform", "tform"})) continue;
    const std::vector<TCodeReference> references = FlowReferences(e);
    bool hit = false;
    const TCodeReference* freed = nullptr;
    for (const TCodeReference& r : references) {
      if (r.IsSet()) {
        freed = nullptr;
      } else if (freed && r.IsRead() && flow_->AlwaysRunsBefore(freed->Location, r.Location)) {
        hit = true;
        break;
      }
      if (IsFreeLeavingPointer(r)) freed = &r;
    }
    if (hit && !DeclIsSuppressed(e, kKind, section)) AddElementItem(e);
  }
}

}  // namespace reports
