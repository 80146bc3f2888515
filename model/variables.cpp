/*
 * Searches back for the last set reference and follows constant aliases.
 */
#include "model/variables.h"

#include <algorithm>

#include "model/code_elements.h"

namespace model {

int TAbsPascalVariable::FindPreviousSet(int index) const {
  if (!references_.HasBlock()) return -1;
  // An index beyond the list is cut to its length, so the search then starts at the last
  // reference.
  index = std::min(index, references_.GetCount());
  for (int i = index - 1; i >= 0; --i) {
    const TCodeReference& r = references_.GetReference(i);
    if (!r.IsDeleted() && r.IsSet()) return i;
  }
  return -1;
}

bool TAbsPascalVariable::IsIntegerTypedConst() const {
  return IsConstant() && IsTypedConst() && IsIntegerTypeKind(GetTypeKind());
}

const TPascalConstant* TPascalConstant::AliasTarget() const {
  // The chain is short; the bound stops a cycle of aliases.
  constexpr int kMaxAliasDepth = 4096;
  const TPascalConstant* c = this;
  // Stops before stepping back onto this constant; a cycle further along ends at the depth bound.
  for (int depth = 0; c->alias_of_ && c->alias_of_ != this && depth < kMaxAliasDepth; ++depth) c = c->alias_of_;
  return c;
}

}  // namespace model
