#include "model/decl_suppression.h"

#include "source/source_module_list.h"

namespace model {

const TAbsBaseElement* DeclSuppressionLink(const TAbsElement* element) {
  const TAbsBaseElement* base = AsBase(element);  // form objects have no links
  if (base == nullptr) return nullptr;
  const TAbsBaseElement* link = base->GetOwnerLink();
  // A predefined owner (TObject, System's types) lies in no reported module:
  // asking for it would hide every class of the project.
  if (link == nullptr || link->IsPredefined() || link->GetModuleIndex() < 0) return nullptr;
  return link;
}

bool DeclIsSuppressed(const source::TSourceModuleList& modules, const TAbsElement* element, int kind, int section) {
  return DeclIsSuppressedBy(element, [&](TCodeLocation location) {
    return modules.DeclLocationIsSuppressed(location, kind, section);
  });
}

}  // namespace model
