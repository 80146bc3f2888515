// Whether the reports leave a declared element out: its declaration, or the
// declaration of its owner/type link element, lies where nothing is reported
// (no module, System, no line, a module that is not reported, a line that a
// marker wholly suppresses) or on a line whose marker names the report kind
// and section. The location half is the module list's; this adds the step
// from an element to its owner or type link.
#pragma once

#include "model/code_elements.h"

namespace source {
class TSourceModuleList;
}

namespace model {

// The owner/type link whose declaration counts as well: the element's owner
// (for a member), ancestor (for a type) or module, when that element is not
// predefined and has a module; nullptr otherwise.
// Inline: asked for every element a report lists.
inline const TAbsBaseElement* DeclSuppressionLink(const TAbsElement* element) {
  const TAbsBaseElement* base = AsBase(element);  // form objects have no links
  if (base == nullptr) return nullptr;
  const TAbsBaseElement* link = base->GetOwnerLink();
  // A predefined owner (TObject, System's types) lies in no reported module:
  // asking for it would hide every class of the project.
  if (link == nullptr || link->IsPredefined() || link->GetModuleIndex() < 0) return nullptr;
  return link;
}

// Kind 0 tests only where the declarations lie and the wholly suppressed
// lines; any other kind also the markers that name that kind without a
// section or with the given section (reports without numbered sections ask
// with section 0). True for a null element.
bool DeclIsSuppressed(const source::TSourceModuleList& modules, const TAbsElement* element, int kind, int section);

// The same step over any declaration-location test (for callers that reach
// the modules through an interface of their own):
// location_suppressed(TCodeLocation) -> bool.
template <typename LocationTest>
bool DeclIsSuppressedBy(const TAbsElement* element, LocationTest&& location_suppressed) {
  if (element == nullptr || location_suppressed(element->GetLocation())) return true;
  const TAbsBaseElement* link = DeclSuppressionLink(element);
  return link != nullptr && location_suppressed(link->GetLocation());
}

}  // namespace model
