/*
 * Compares, searches, trims, splits, joins, rewrites and parses text byte by byte, with no state
 * kept between calls. The searches that ignore letter case all rest on SameText, and the number
 * readers trim their input before they parse it. Splitting comes in several forms that differ at
 * the edges: WordCount and ExtractWord give the first character a special role, while
 * SplitTheString and StrToken treat it like the rest. The semicolon functions convert between one
 * string and a TAutoStringList.
 */
#include "foundation/string_utils.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <limits>

#include <unordered_set>

#include "foundation/auto_lists.h"
#include "foundation/text_hash.h"

namespace foundation {

namespace {
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
// The cast matters where char is signed: bytes from 0x80 up would be negative there, count as
// blanks, and UTF-8 letters would be trimmed away.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
}  // namespace

std::string LowerCase(std::string_view text) {
  std::string r(text);
  for (char& c : r) c = AsciiLower(c);
  return r;
}

std::string UpperCase(std::string_view text) {
  std::string r(text);
  for (char& c : r) c = AsciiUpper(c);
  return r;
}

// The folding direction decides the order: '_' (0x5F) lies between 'Z' and 'a', so folded to upper
// case "ab" sorts before "a_". Bytes compare as unsigned, which puts non-ASCII text after ASCII.
// When one text is the start of the other, the shorter comes first.
int CompareText(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;  // sort keys share long equal starts
    const auto x = static_cast<unsigned char>(AsciiUpper(a[i]));
    const auto y = static_cast<unsigned char>(AsciiUpper(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

int CompareStr(std::string_view a, std::string_view b) {
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool SameText(std::string_view a, std::string_view b) {
  // Folding never changes a length, so texts of different sizes cannot match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

bool StartsText(std::string_view prefix, std::string_view text) {
  return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

bool EndsText(std::string_view suffix, std::string_view text) {
  // The size test must come first: the subtraction below is unsigned and would wrap for a suffix
  // longer than text, making substr throw.
  return text.size() >= suffix.size() &&
         SameText(text.substr(text.size() - suffix.size()), suffix);
}

std::size_t FindText(std::string_view text, std::string_view needle) {
  // An empty needle is found at 0, even in an empty text, so ContainsText is true for it.
  if (needle.empty()) return 0;
  if (needle.size() > text.size()) return std::string_view::npos;
  for (std::size_t i = 0; i + needle.size() <= text.size(); ++i)
    if (SameText(text.substr(i, needle.size()), needle)) return i;
  return std::string_view::npos;
}

bool ContainsText(std::string_view text, std::string_view needle) {
  return FindText(text, needle) != std::string_view::npos;
}

std::string TrimLeft(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return std::string(text.substr(i));
}

std::string TrimRight(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && IsBlank(text[n - 1])) --n;
  return std::string(text.substr(0, n));
}

std::string Trim(std::string_view text) {
  std::size_t i = 0;
  std::size_t n = text.size();
  while (i < n && IsBlank(text[i])) ++i;
  while (n > i && IsBlank(text[n - 1])) --n;
  return std::string(text.substr(i, n - i));
}

std::string StrToken(std::string& text, char separator) {
  const std::size_t p = text.find(separator);
  std::string part;
  if (p == std::string::npos) {
    // part is still empty here, so the swap hands over the text without a copy and leaves the
    // caller's string empty.
    part.swap(text);
  } else {
    part = text.substr(0, p);
    text.erase(0, p + 1);
  }
  return part;
}

int WordCount(std::string_view text, char separator) {
  if (text.empty()) return 0;
  int count = 1;
  // Starts at 1 and stops before the last character, so separators at either end do not count:
  // ";a;b;" gives 2.
  for (std::size_t i = 1; i + 1 < text.size(); ++i)
    if (text[i] == separator) ++count;
  return count;
}

// Walks the fields from the left until field n or the last one. From ";a;b;" field 1 is ";a",
// field 2 is "b" and field 3 is the empty rest. An n below 1 acts as 1.
std::string ExtractWord(int n, std::string_view text, char separator) {
  const std::string t = Trim(text);
  std::size_t start = 0;
  for (int field = 1;; ++field) {
    // The very first character is part of the first field, never a separator.
    const std::size_t from = field == 1 ? std::min<std::size_t>(1, t.size()) : start;
    const std::size_t p = t.find(separator, from);
    if (p == std::string::npos) return t.substr(start);
    if (field >= n) return t.substr(start, p - start);
    start = p + 1;
  }
}

std::vector<std::string> SplitTheString(std::string_view text, char separator) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t p = text.find(separator, start);
    if (p == std::string_view::npos) {
      // Reached with start == text.size() after a trailing separator, so "a;" gives "a" and an
      // empty part.
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, p - start));
    start = p + 1;
  }
}

std::string_view TrimView(std::string_view text) {
  std::size_t i = 0;
  std::size_t n = text.size();
  while (i < n && IsBlank(text[i])) ++i;
  while (n > i && IsBlank(text[n - 1])) --n;
  return text.substr(i, n - i);
}

// The first spelling of a repeated part wins, and order is kept: " A ;b;a" gives "A" and "b". The
// set holds views into text, not copies, so text must stay unchanged during the call.
void SemicolonStr2SLTrimmed(std::string_view text, TAutoStringList& list) {
  list.Clear();
  // Repeats are found through a hash set, not the list: option lists run to
  // many thousands of folders or defines.
  std::unordered_set<std::string_view, TFoldedTextHash, TFoldedTextEqual> seen;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view part = TrimView(text.substr(start, end - start));
    // When no separator is left, end is text.size(), so this steps past the size and ends the
    // loop.
    start = end + 1;
    if (!part.empty() && seen.insert(part).second) list.Add(part);
  }
}

std::string SL2SemicolonStr(const TAutoStringList& list) {
  std::string r;
  for (int i = 0; i < list.GetCount(); ++i) {
    if (i > 0) r += ';';
    r += list.GetString(i);
  }
  return r;
}

std::string StrRemoveChars(std::string_view text, std::string_view chars) {
  std::string r;
  r.reserve(text.size());
  for (char c : text)
    if (chars.find(c) == std::string_view::npos) r += c;
  return r;
}

bool HasDigit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Matches are taken from left to right without overlap, and inserted text is not searched again:
// replacing "aa" by "b" in "aaa" gives "ba".
std::string StringReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty from would match at start each time without advancing it, and the loop would never
  // end.
  if (from.empty()) return std::string(text);
  std::string r;
  std::size_t start = 0;
  for (;;) {
    const std::size_t p = text.find(from, start);
    if (p == std::string_view::npos) break;
    r.append(text.substr(start, p - start));
    r.append(to);
    start = p + from.size();
  }
  r.append(text.substr(start));
  return r;
}

int BitCount64(std::uint64_t value) { return std::popcount(value); }

std::uint64_t IncludeBit64(int index, std::uint64_t value) {
  // The mask keeps the shift within 0..63, since shifting by 64 or more is undefined. Index 65
  // sets bit 1, and -1 sets bit 63.
  return value | (std::uint64_t{1} << (static_cast<unsigned>(index) & 63u));
}

// Reads an optional sign, then an optional "$" or "0x" prefix, then digits, so "-$10" gives -16.
// On failure value is left untouched.
bool TryStrToInt64(std::string_view text, std::int64_t& value) {
  std::string t = Trim(text);
  std::string_view s = t;
  bool negative = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (!s.empty() && s[0] == '$') {
    base = 16;
    s.remove_prefix(1);
  } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty()) return false;
  std::uint64_t magnitude = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
  // Refuses overflow past 64 bits, and anything left after the digits, as in "12a". A second sign
  // fails too, because from_chars takes none for an unsigned type.
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  if (base == 16 && !negative) {
    // "$FFFFFFFFFFFFFFFF" is -1, as Delphi reads hexadecimal constants.
    value = static_cast<std::int64_t>(magnitude);
    return true;
  }
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (negative) {
    // The negative range reaches one further than the positive one: a magnitude of 2^63 is the
    // smallest int64. Negating in unsigned arithmetic avoids the signed overflow that value would
    // cause.
    if (magnitude > kMax + 1) return false;
    value = static_cast<std::int64_t>(0 - magnitude);
  } else {
    if (magnitude > kMax) return false;
    value = static_cast<std::int64_t>(magnitude);
  }
  return true;
}

bool TryStrToInt(std::string_view text, int& value) {
  std::int64_t v = 0;
  if (!TryStrToInt64(text, v)) return false;
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
    // Hexadecimal 32-bit patterns such as $FFFFFFFF read as negative integers.
    if (v >= 0 && v <= 0xFFFFFFFFLL && Trim(text).find('$') != std::string::npos) {
      value = static_cast<int>(static_cast<std::uint32_t>(v));
      return true;
    }
    return false;
  }
  value = static_cast<int>(v);
  return true;
}

}  // namespace foundation
