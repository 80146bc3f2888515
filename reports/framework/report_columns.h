#pragma once
// Column widths and padding shared by the writers of the code reports.

#include <cstddef>
#include <string>
#include <string_view>

namespace reports::framework {

inline constexpr int kLabelWidth = 30;
inline constexpr int kWrapColumn = 76;

// Delphi's Trim (every character up to the blank) without a copy.
inline std::string_view TrimmedView(std::string_view text) {
  std::size_t first = 0, end = text.size();
  while (first < end && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (end > first && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return text.substr(first, end - first);
}

inline std::string PadTo(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.resize(width, ' ');
  return out;
}

}  // namespace reports::framework
