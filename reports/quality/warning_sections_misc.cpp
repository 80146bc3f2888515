// Warnings sections on thread variables, case statements over enumerated
// types, with statements and form event handlers. Location findings are one
// line "Module (line) Routine: detail" each.

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/code_elements.h"
#include "model/code_structures.h"
#include "model/pascal_type.h"
#include "model/subprograms.h"
#include "model/text_util.h"
#include "model/variables.h"
#include "reports/quality/warning_report.h"
#include "reports/quality/typed_expression_rules.h"
#include "reports/quality/warning_rules.h"
#include "source/code_reference.h"

namespace reports {

using framework::TReportItem;

namespace {

// A record is set a field at a time, which reads it: any use may set it.
bool IsSetSomewhere(const model::TAbsBaseElement& e) {
  const bool record = e.GetTypeKind() == Code(model::TPasTypeKind::kRecord);
  if (const source::TCodeReferenceList* references = e.GetReferences())
    for (const source::TCodeReference& r : *references)
      if (!r.IsDeleted() && (record || r.IsSet() || r.Has(source::TCodeReferenceKind::kVarArgument))) return true;
  return false;
}

// Every label names values of the selector's type: a label of integers, of
// Low(T) or of a constant of the program's own covers values the model does
// not know, so the missing ones could not be told.
bool AllLabelsAreEnumValues(const model::TCaseStructure& c) {
  if (c.GetLabels().empty()) return false;
  for (const model::TCaseLabel* label : c.GetLabels()) {
    if (label->GetEnumValues().empty()) return false;
    for (const model::TAbsPascalVariable* value : label->GetEnumValues())
      if (value->GetTypeElement() != c.SelectorType) return false;
  }
  return true;
}

// A managed value, or a record holding one in a field (of a nested record
// too, to a few levels: records nest no deeper in practice).
bool HoldsManagedValue(const model::TAbsBaseElement& e, int depth = 0) {
  if (model::IsManagedTypeKind(e.GetTypeKind())) return true;
  const model::TPascalType* record = e.GetTypeElement();
  if (depth > 4 || e.GetTypeKind() != Code(model::TPasTypeKind::kRecord) || !record || !record->GetMembers())
    return false;
  bool managed = false;
  record->GetMembers()->ForEach([&](int, model::TAbsBaseElement* m) {
    if (!managed && m->IsField() && !m->IsClassLevelDeclaration()) managed = HoldsManagedValue(*m, depth + 1);
  });
  return managed;
}

}  // namespace

// The compiler finalizes a managed value when its variable goes, but never
// a thread's copy of a threadvar.
void TWarningReport::CollectBadThreadvars(const model::TIdList& list, int section) {
  for (const model::TAbsElement* e : list) {
    const model::TAbsBaseElement* v = model::AsBase(e);
    if (!v || !v->IsThreadvar() || v->IsPredefined() || !HoldsManagedValue(*v)) continue;
    if (IsSetSomewhere(*v) && !DeclIsSuppressed(e, warning_rules::kKind, section)) AddElementItem(e);
  }
}

// A Delphi form's event handlers are published methods taking Sender; the
// form file connects them. One that neither the form file nor code names is
// called by nothing.
void TWarningReport::CollectOrphanEventHandlers(const model::TIdList& list, int section) {
  const int sender = model::FindLowerId("sender");
  if (sender < 0) return;
  std::unordered_map<const model::TPascalType*, bool> form_file_read;  // per owner class
  for (const model::TAbsElement* e : list) {
    const model::TAbsSubprog* method = model::AsSubprog(e);
    if (!method || method->IsPredefined() || method->GetParamCount() == 0) continue;
    if (method->GetParam(0)->GetNameId() != sender) continue;
    const model::TPascalType* owner = model::AsType(method->GetOwnerLink());
    if (!owner || !owner->IsClassKind()) continue;
    const int visibility = method->GetVisibilityCode();
    if (visibility != Code(model::TVisibilityCode::kPublished) &&
        visibility != Code(model::TVisibilityCode::kPublicPublished))
      continue;
    if (method->HasFlag(model::TElementFlag::kFormFileReferenced) || method->IsReferenced() ||
        method->HasDirective(model::TElementDirective::kOverride) ||
        method->HasFlag(model::TElementFlag::kEventHandler))
      continue;
    auto [at, fresh] = form_file_read.try_emplace(owner, false);
    if (fresh && owner->GetMembers())
      owner->GetMembers()->ForEach([&](int, model::TAbsBaseElement* m) {
        if (m->GetOwnerLink() == owner && m->HasFlag(model::TElementFlag::kFormFileReferenced) && !m->IsProperty())
          at->second = true;
      });
    if (at->second && !DeclIsSuppressed(e, warning_rules::kKind, section)) AddElementItem(e);
  }
}

std::vector<TWarningReport::TDetailedLocation> TWarningReport::MissingEnumCaseLocations(
    const model::TCodeStructures& s) {
  std::vector<TDetailedLocation> found;
  for (const model::TCaseStructure* c : s.CaseStructures) {
    if (c->HasElse() || !c->SelectorType || !AllLabelsAreEnumValues(*c)) continue;
    const std::vector<model::TAbsPascalVariable*> missing = c->GetMissingEnumValues();
    if (missing.empty()) continue;
    std::string names;
    for (const model::TAbsPascalVariable* value : missing) names += (names.empty() ? "" : ", ") + value->GetName();
    found.push_back({c->GetLocation(), std::move(names)});
  }
  return found;
}

std::vector<TWarningReport::TDetailedLocation> TWarningReport::AmbiguousWithLocations(
    const model::TCodeStructures& s) {
  // One line per place, each name on it once, in the order met.
  std::vector<TDetailedLocation> found;
  std::unordered_map<std::uint64_t, std::size_t> line_of;
  std::set<std::pair<std::uint64_t, int>> named;  // (line key, name id)
  for (const model::TAmbiguousWithRef& ref : s.AmbiguousWithRefs) {
    const std::uint64_t key = warning_rules::LocationKey(ref.Location);
    if (!named.insert({key, ref.Member->GetNameId()}).second) continue;
    auto [at, fresh] = line_of.try_emplace(key, found.size());
    if (fresh)
      found.push_back({ref.Location, ref.Member->GetName()});
    else
      found[at->second].detail += ", " + ref.Member->GetName();
  }
  return found;
}

std::vector<TWarningReport::TDetailedLocation> TWarningReport::FreeAndNilNonObjectLocations(
    const model::TCodeStructures& s) {
  std::vector<TDetailedLocation> found;
  for (framework::TFoundAt& at : typed_rules::FreeAndNilOfNonObjects(s)) found.push_back({at.Location, std::move(at.Detail)});
  return found;
}

std::vector<TWarningReport::TDetailedLocation> TWarningReport::TruncatingCastLocations(
    const model::TCodeStructures& s) {
  std::vector<TDetailedLocation> found;
  for (const model::TCodeStructures::TTruncatingCast& cast : s.TruncatingCasts) {
    if (!found.empty() && found.back().location == cast.Location) {
      found.back().detail += ", " + cast.Text;  // one line per place
      continue;
    }
    found.push_back({cast.Location, cast.Text});
  }
  return found;
}

// An Exit in a finally part ends the routine normally also while an
// exception is on its way: the exception is dropped, the caller sees success.
std::vector<source::TCodeLocation> TWarningReport::ExitInFinallyLocations(const model::TCodeStructures& s) {
  std::vector<source::TCodeLocation> found;
  for (const model::TCodeStructures::TExitInFinally& exit : s.ExitsInFinally)
    if (s.SameSubprog(exit.Location, exit.Finally->GetLocation())) found.push_back(exit.Location);
  return found;
}

// A raise in a finally part that no try..except inside that part catches:
// while an exception is under way, the new one replaces it and the first is
// lost without a trace.
std::vector<source::TCodeLocation> TWarningReport::RaiseInFinallyLocations(const model::TCodeStructures& s) {
  std::vector<source::TCodeLocation> found;
  for (const model::TRaiseInFinally& raise : s.RaisesInFinally)
    if (raise.LeavesFinallyPart() && s.SameSubprog(raise.Location, raise.Finally->GetLocation()))
      found.push_back(raise.Location);
  return found;
}

void TWarningReport::WriteDetailedLocationSection(int section, TDetailedLocationRule rule) {
  const model::TCodeStructures* structures = Structures();
  location_details_.clear();
  WriteSection(
      warning_rules::kKind, section, 0, true, GetSectionTitle(section),
      [this, section, rule, structures](std::vector<TReportItem>& items) {
        if (!structures) return;
        std::vector<source::TCodeLocation> locations;
        for (TDetailedLocation& found : rule(*structures)) {
          auto [at, fresh] = location_details_.try_emplace(warning_rules::LocationKey(found.location), found.detail);
          if (!fresh) continue;  // one item per line
          locations.push_back(found.location);
        }
        CollectLocations(section, locations, items);
      },
      [this, section] { WriteLocationItems(section, &location_details_); });
  location_details_.clear();
}

}  // namespace reports
