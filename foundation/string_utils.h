#pragma once
// Text helpers shared by every layer. Letter case is folded for A-Z only, as
// Delphi's CompareText, LowerCase and UpperCase do; the result never depends
// on the locale.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

class TAutoStringList;

// ASCII letter case.
std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);
// <0, 0, >0 comparing with a-z folded to upper case (Delphi's CompareText order).
int CompareText(std::string_view a, std::string_view b);
// Ordinal, case-sensitive comparison (Delphi's CompareStr).
int CompareStr(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);
bool StartsText(std::string_view prefix, std::string_view text);
bool EndsText(std::string_view suffix, std::string_view text);
// Byte offset of needle in text ignoring letter case, npos when absent.
std::size_t FindText(std::string_view text, std::string_view needle);
bool ContainsText(std::string_view text, std::string_view needle);

// Delphi's Trim: removes leading and trailing characters up to the blank
// (control characters and spaces).
std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);
// Trim's cut as a view into text, for readers that keep no copy.
std::string_view TrimView(std::string_view text);

// Cuts the part before the first separator off text and returns it; the
// separator goes too. Without a separator it returns all of text and leaves
// text empty. Callers loop until text is empty, so consecutive separators
// yield empty parts.
std::string StrToken(std::string& text, char separator);

// Number of fields: 1 plus the separators from the second to the
// next-to-last character; the empty text has 0. (No trimming.)
int WordCount(std::string_view text, char separator);

// The n-th field (from 1) of text after trimming it. The first character is
// never a separator; the last field is the rest after the last separator; a
// number beyond the last field gives the last field; a text without the
// separator gives the whole (trimmed) text for any number.
std::string ExtractWord(int n, std::string_view text, char separator);

// Splits at every separator; adjacent separators give empty parts. The empty
// text gives no part.
std::vector<std::string> SplitTheString(std::string_view text, char separator);

// Fills list (cleared first) with the ";" parts of text, each trimmed;
// empty parts and parts already present (ignoring case) are skipped.
void SemicolonStr2SLTrimmed(std::string_view text, TAutoStringList& list);
// Joins the lines of list with ";" (no trailing ";").
std::string SL2SemicolonStr(const TAutoStringList& list);

// text without any of the characters in chars.
std::string StrRemoveChars(std::string_view text, std::string_view chars);
bool HasDigit(std::string_view text);

// Replaces every occurrence of from (non-empty) by to.
std::string StringReplaceAll(std::string_view text, std::string_view from, std::string_view to);

int BitCount64(std::uint64_t value);
// value with bit (index mod 64) set.
std::uint64_t IncludeBit64(int index, std::uint64_t value);

// Decimal or Delphi "$hex" integer; false when text is not a whole number
// (blanks around it are allowed).
bool TryStrToInt64(std::string_view text, std::int64_t& value);
bool TryStrToInt(std::string_view text, int& value);

}  // namespace foundation
