#include "parser/parser_text.h"

#include <cctype>
#include <cstdlib>

namespace parser {

std::string UnquotePascalString(std::string_view s) {
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '\'') {
      ++i;
      while (i < s.size()) {
        if (s[i] == '\'') {
          if (i + 1 < s.size() && s[i + 1] == '\'') {
            out += '\'';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        out += s[i++];
      }
    } else if (s[i] == '#') {
      ++i;
      std::size_t start = i;
      const bool hex = i < s.size() && s[i] == '$';
      if (hex) ++i, ++start;
      while (i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i]))) ++i;
      const long code = std::strtol(std::string(s.substr(start, i - start)).c_str(), nullptr, hex ? 16 : 10);
      if (code > 0 && code < 128) out += static_cast<char>(code);
    } else {
      ++i;
    }
  }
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
