#include "parser/parser_text.h"

namespace parser {

std::string UnquotePascalString(std::string_view s) {
  std::string out;
  ForEachUnquotedChar(s, [&](char c) {
    out += c;
    return true;
  });
  return out;
}

bool SameLettersAscii(std::string_view a, std::string_view b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x == y) continue;  // most bytes of the texts compared are equal
    // Otherwise the same letter in the other case: apart by the case bit only.
    const auto lower = static_cast<unsigned char>(x | 0x20);
    if ((x ^ y) != 0x20 || lower < 'a' || lower > 'z') return false;
  }
  return true;
}

bool IsCallingConventionWord(std::string_view w) {
  return SameTextAscii(w, "stdcall") || SameTextAscii(w, "cdecl") || SameTextAscii(w, "pascal") ||
         SameTextAscii(w, "register") || SameTextAscii(w, "safecall") || SameTextAscii(w, "winapi");
}

}  // namespace parser
