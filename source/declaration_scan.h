// Finds declarations in Pascal text already read, for $IF: Declared(X) and
// the values of integer and Boolean constants. A plain token scan, used only
// when a condition names an identifier the compiler does not predefine.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace source {

// want_value false: a non-empty text when name is declared in text (a
// constant, type, variable, field or routine). want_value true: the literal
// of an integer or Boolean constant "name = literal;", nullopt otherwise. The
// last declaration wins.
std::optional<std::string> FindDeclaration(std::string_view text, std::string_view name, bool want_value);

}  // namespace source
