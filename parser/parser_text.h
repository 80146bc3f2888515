// Small text helpers of the parser: Pascal string literals and ASCII
// letter-case comparisons.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace parser {

// Calls take(c) for each character a Pascal string literal stands for
// ('it''s' -> it's; #65 and #$41 -> A), until take returns false. A code
// is the longest run of digits of its base after "#" or "#$"; codes of 0
// or past 127 stand for nothing, and so does other text outside quotes.
template <typename Take>
void ForEachUnquotedChar(std::string_view s, Take&& take) {
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '\'') {
      for (++i; i < s.size(); ++i) {
        if (s[i] != '\'') {
          if (!take(s[i])) return;
        } else if (i + 1 < s.size() && s[i + 1] == '\'') {
          if (!take('\'')) return;
          ++i;
        } else {
          ++i;
          break;
        }
      }
    } else if (s[i] == '#') {
      ++i;
      const bool hex = i < s.size() && s[i] == '$';
      if (hex) ++i;
      // The hex digits that follow are passed over; a decimal code ends at
      // its first letter among them.
      unsigned code = 0;
      bool in_code = true;
      for (; i < s.size(); ++i) {
        const char c = s[i];
        unsigned digit;
        if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
        else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') digit = static_cast<unsigned>((c | 0x20) - 'a' + 10);
        else break;
        if (!hex && digit > 9) in_code = false;
        if (in_code && code < 128) code = code * (hex ? 16 : 10) + digit;
      }
      if (code > 0 && code < 128 && !take(static_cast<char>(code))) return;
    } else {
      ++i;
    }
  }
}
// The text of a Pascal string literal, as ForEachUnquotedChar gives it.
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
