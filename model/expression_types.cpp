/*
 * Reduces designator text to a comparable form and walks Pascal type chains, with step caps that
 * end the walk on cyclic declarations.
 */
#include "model/expression_types.h"

#include <cctype>

#include "model/element_codes.h"
#include "model/pascal_type.h"

namespace model {

void TExpressionTypes::Clear() {
  Typecasts.clear();
  ClassTests.clear();
  FreeAndNilArguments.clear();
  IndexErrors.clear();
  BodilessClasses.clear();
}

// "P^ . Items" becomes "p.items". The unsigned char casts matter because isspace and tolower are
// undefined for negative char values.
std::string FoldDesignatorText(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  for (const char c : text)
    if (!std::isspace(static_cast<unsigned char>(c)) && c != '^')
      folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

const TPascalType* FollowAliases(const TPascalType* type) {
  constexpr int kMaxChain = 64;  // a cycle guard: no alias chain is this long
  for (int i = 0; type && i < kMaxChain; ++i) {
    const TPascalType* named = type->GetNamedType();
    if (!named || named == type) return type;
    type = named;
  }
  return type;
}

// Aliases are resolved before the kind is tested, so an ancestor named through an alias still
// counts as a class. Null and a chain that outlasts the cap give false.
bool HasKnownAncestry(const TPascalType* type) {
  constexpr int kMaxDepth = 256;  // a cycle guard
  for (int i = 0; type && i < kMaxDepth; ++i) {
    type = FollowAliases(type);
    if (type->GetTypeKind() != Code(TPasTypeKind::kClass)) return false;
    const TPascalType* ancestor = type->GetAncestor();
    if (!ancestor || ancestor == type) return true;
    type = ancestor;
  }
  return false;
}

}  // namespace model
