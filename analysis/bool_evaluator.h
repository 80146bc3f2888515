// Evaluates a condition whose operands are all Boolean constants, given as
// words separated by single blanks ("True and not False"). Precedence: not,
// then and, then or/xor (equal rank); one rank applies right to left. There
// are no parentheses: a text with them is not evaluated.
#pragma once

#include <string_view>

namespace analysis {

// True when the text is a well-formed expression of True, False, not, and,
// or, xor (any letter case); its value goes to value.
bool EvaluateBoolWords(std::string_view text, bool& value);

}  // namespace analysis
