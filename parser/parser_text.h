// Small text helpers of the parser: Pascal string literals and ASCII
// letter-case comparisons.
#pragma once

#include <string>
#include <string_view>

namespace parser {

// The text of a Pascal string literal ('it''s' -> it's; #65 -> A); text
// outside quotes that is no character code is dropped.
std::string UnquotePascalString(std::string_view literal);
// The letters of two texts of one size, ASCII case ignored.
bool SameLettersAscii(std::string_view a, std::string_view b);
// Inline: most calls compare with a word of another length.
inline bool SameTextAscii(std::string_view a, std::string_view b) {
  return a.size() == b.size() && SameLettersAscii(a, b);
}
// stdcall, cdecl, pascal, register, safecall or winapi (any letter case).
bool IsCallingConventionWord(std::string_view word);

}  // namespace parser
