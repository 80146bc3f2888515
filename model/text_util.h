// ASCII letter-case helpers for identifiers (Delphi compares names ignoring
// the case of A-Z only, never by locale).
#pragma once

#include <string>
#include <string_view>

namespace model {

inline char LowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
inline char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

inline std::string LowerText(std::string_view s) {
  std::string r(s);
  for (auto& c : r) c = LowerChar(c);
  return r;
}

inline bool SameTextNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerChar(a[i]) != LowerChar(b[i])) return false;
  return true;
}

// Interns the lower-cased text in the identifier table.
int InternLower(std::string_view text);
// Id of the lower-cased text, -1 when it was never interned.
int FindLowerId(std::string_view text);
// The interned text of an id ("" for an unknown id).
const std::string& TextOfId(int id);

}  // namespace model
