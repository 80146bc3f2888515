// Which owner types keep member dictionaries (shared by the element families).
#pragma once

#include "model/element_codes.h"

namespace model {

// Owner kinds whose types keep member dictionaries: for fields, variables
// and constants 6..11, 15, 16, 25, 30; for subprograms the same without 11.
inline bool IsMemberOwnerKind(int kind, bool subprog) {
  // Class, class reference, forward class, dispinterface, forward dispinterface.
  if (kind >= Code(TPasTypeKind::kClass) && kind <= Code(TPasTypeKind::kForwardDispinterface)) return true;
  if (kind == Code(TPasTypeKind::kEnumeration)) return !subprog;
  return kind == Code(TPasTypeKind::kInterface) || kind == Code(TPasTypeKind::kForwardInterface) ||
         kind == Code(TPasTypeKind::kObject) || kind == Code(TPasTypeKind::kRecord);
}

}  // namespace model
