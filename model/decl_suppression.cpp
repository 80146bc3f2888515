/*
 * Binds kind and section into the one-argument location test that the header's template applies.
 */
#include "model/decl_suppression.h"

#include "source/source_module_list.h"

namespace model {

bool DeclIsSuppressed(const source::TSourceModuleList& modules, const TAbsElement* element, int kind, int section) {
  return DeclIsSuppressedBy(element, [&](TCodeLocation location) {
    // Runs at most twice, and never for a null element.
    return modules.DeclLocationIsSuppressed(location, kind, section);
  });
}

}  // namespace model
