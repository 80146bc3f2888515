#pragma once
// Boyer-Moore-Horspool search for one pattern in many texts: the shift
// table is built once. With ignore_case the letters A-Z match either case.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace foundation {

class TBoyerMooreHorspool {
 public:
  TBoyerMooreHorspool(std::string_view pattern, bool ignore_case);
  // Byte offset of the first match at or after start, npos when none. An
  // empty pattern matches at start.
  std::size_t Find(std::string_view text, std::size_t start = 0) const;
  const std::string& Pattern() const { return pattern_; }

 private:
  unsigned char Key(char c) const;
  std::string pattern_;  // folded when ignore_case_
  bool ignore_case_;
  std::array<std::size_t, 256> shift_{};
};

}  // namespace foundation
