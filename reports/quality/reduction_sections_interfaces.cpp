// REDU18: a local object of a reference-counted class that is only created
// and used through members one of its interfaces declares could be held as
// that interface, and reference counting would free it.

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "model/code_elements.h"
#include "model/code_structures.h"
#include "model/identifier_lists.h"
#include "model/interface_use.h"
#include "model/pascal_type.h"
#include "options/report_kinds.h"
#include "reports/quality/reduction_report.h"
#include "source/code_reference.h"

namespace reports {

using source::TCodeReference;
using source::TCodeReferenceKind;

namespace {

constexpr int kKind = options::Code(options::TReportKind::kCodeReduction);

// The reference hands the object on, frees it or reaches it some other way
// than to name a member.
bool UsesAsObject(const TCodeReference& r) {
  using K = TCodeReferenceKind;
  for (K kind : {K::kWholeObjectRead, K::kFree, K::kAddressTaken, K::kArgument, K::kValueArgument,
                 K::kConstArgument, K::kVarArgument, K::kOutArgument, K::kUnknownParamArgument,
                 K::kAssignmentSource, K::kPropertyInstance})
    if (r.Has(kind)) return true;
  return false;
}

}  // namespace

void TReductionReport::CollectInterfaceCandidates(const model::TIdList& list) {
  interface_of_.clear();
  const model::TCodeStructures* structures = Structures();
  if (!structures || structures->MembersThroughLocals.empty()) return;
  // Per local object, the member names it was used through; -1 for a name
  // not found or not plainly used.
  std::unordered_map<const model::TAbsBaseElement*, std::vector<int>> members;
  for (const model::TCodeStructures::TMemberUse& use : structures->MembersThroughLocals)
    members[use.Object].push_back(use.Member && use.Plain ? use.Member->GetNameId() : -1);
  for (const model::TAbsElement* e : list) {
    const model::TAbsBaseElement* v = model::AsBase(e);
    if (!v || !v->IsVariable() || v->GetScopeCode() != Code(model::TScopeCode::kLocal) || !v->IsClassKind() ||
        !v->GetReferences())
      continue;
    const auto used = members.find(v);
    if (used == members.end()) continue;
    const model::TPascalType* type = v->GetTypeElement();
    if (!type || !model::IsReferenceCountedClass(type->AliasTarget())) continue;
    int creates = 0, reads = 0;
    bool other_use = false;
    for (const TCodeReference& r : *v->GetReferences()) {
      if (r.IsDeleted()) continue;
      if (UsesAsObject(r) || (r.IsSet() && (r.IsRead() || !r.Has(TCodeReferenceKind::kCreate))) ||
          (!r.IsSet() && !r.IsRead())) {
        other_use = true;
        break;
      }
      if (r.IsSet()) ++creates;
      else ++reads;
    }
    // Every read is one member use noted: a read the notes do not explain
    // (a default property, a with) is no member use.
    if (other_use || creates == 0 || reads != static_cast<int>(used->second.size())) continue;
    std::vector<int> ids = used->second;
    if (std::find(ids.begin(), ids.end(), -1) != ids.end()) continue;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    const model::TPascalType* intf = model::InterfaceDeclaringAll(type->AliasTarget(), ids);
    if (!intf || DeclIsSuppressed(e, kKind, 18)) continue;
    interface_of_[e] = intf;
    AddElementItem(e);
  }
}

void TReductionReport::WriteInterfaceLine(const framework::TReportItem& item, int indent) {
  BeginItemWithLocations(item, indent);
  const auto at = interface_of_.find(item.Element);
  const model::TAbsBaseElement* v = model::AsBase(item.Element);
  if (at != interface_of_.end() && v && v->GetReferences()) {
    // At the first creation: the line to change is the declaration, the
    // creation shows what the object is.
    for (const TCodeReference& r : *v->GetReferences())
      if (!r.IsDeleted() && r.IsSet()) {
        WriteReferenceLine(item.Element->GetName(), "Could be " + at->second->GetName(), indent, r);
        break;
      }
  }
  EndItemWithLocations();
}

}  // namespace reports
