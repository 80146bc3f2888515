/*
 * Slides a window over the text, compares it from its last byte backwards and skips ahead by a
 * table; pattern and text bytes are folded by the same Key.
 */
#include "foundation/text_search.h"

namespace foundation {

unsigned char TBoyerMooreHorspool::Key(char c) const {
  auto u = static_cast<unsigned char>(c);
  if (ignore_case_ && u >= 'A' && u <= 'Z') u = static_cast<unsigned char>(u + 32);
  return u;
}

TBoyerMooreHorspool::TBoyerMooreHorspool(std::string_view pattern, bool ignore_case)
    : pattern_(pattern), ignore_case_(ignore_case) {
  for (char& c : pattern_) c = static_cast<char>(Key(c));
  shift_.fill(pattern_.size());
  // The last byte is left out, so no shift is 0 and Find moves on after a mismatch: "abcab" gives
  // a 1, b 3, c 2, others 5.
  for (std::size_t i = 0; i + 1 < pattern_.size(); ++i)
    shift_[static_cast<unsigned char>(pattern_[i])] = pattern_.size() - 1 - i;
}

std::size_t TBoyerMooreHorspool::Find(std::string_view text, std::size_t start) const {
  const std::size_t m = pattern_.size();
  if (m == 0) return start <= text.size() ? start : std::string_view::npos;
  if (text.size() < m) return std::string_view::npos;
  for (std::size_t pos = start; pos + m <= text.size();) {
    std::size_t k = m;
    while (k > 0 && Key(text[pos + k - 1]) == static_cast<unsigned char>(pattern_[k - 1])) --k;
    if (k == 0) return pos;
    pos += shift_[Key(text[pos + m - 1])];
  }
  return std::string_view::npos;
}

}  // namespace foundation
