// Which owner types keep member dictionaries (shared by the element families).
#pragma once

namespace model {

// Owner kinds whose types keep member dictionaries: for fields, variables
// and constants 6..11, 15, 16, 25, 30; for subprograms the same without 11.
inline bool IsMemberOwnerKind(int kind, bool subprog) {
  if (kind >= 6 && kind <= 10) return true;
  if (kind == 11) return !subprog;
  return kind == 15 || kind == 16 || kind == 25 || kind == 30;
}

}  // namespace model
