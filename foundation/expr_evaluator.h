#pragma once
// The numeric expression evaluator. Pascal syntax and precedence:
//   expression = ["+"|"-"] term { ("+" | "-" | "or" | "xor") term }
//   term       = factor { ("*" | "/" | "div" | "mod" | "shl" | "shr" | "and") factor }
//   factor     = number | "(" expression ")" | "not" factor | ("+"|"-") factor
// Numbers: decimal integers, "$" hexadecimal integers, reals ("1.5", "2e3").
// Integers are 64-bit; an integer overflow turns the value into a real. "/"
// always gives a real; div, mod, shl, shr, and, or, xor and not need
// integers. Words are case-insensitive.

#include <string>
#include <string_view>

namespace foundation {

// The value as text: an integer in decimal, a real with up to 15 significant
// digits ("0.5", "1E20", "1E-5"), or "INF", "-INF", "NAN". Always "." as the
// decimal separator. failed is set (and "" returned) on a syntax error, an
// integer division by zero or an operator applied to a real that needs
// integers.
std::string EvaluateExprAsText(std::string_view text, bool& failed);

}  // namespace foundation
