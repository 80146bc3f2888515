// Words of declarations the grammar tests by text (directives and
// visibility words are no reserved words).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "foundation/text_hash.h"
#include "model/element_codes.h"
#include "parser/abstract_parser.h"
#include "parser/parser_text.h"

namespace parser {

inline bool IsHintWord(const TAbstractParser& p) {
  if (!p.Is(TLexKind::kIdentifier)) return false;
  const std::string_view t = p.Text();
  // "library" is a reserved word and ends a declaration instead.
  return SameTextAscii(t, "deprecated") || SameTextAscii(t, "experimental") || SameTextAscii(t, "platform");
}

// The visibility code of a visibility word, 0 for any other word.
inline int VisibilityOfWord(std::string_view w) {
  using model::TVisibilityCode;
  if (SameTextAscii(w, "private")) return model::Code(TVisibilityCode::kPrivate);
  if (SameTextAscii(w, "protected")) return model::Code(TVisibilityCode::kProtected);
  if (SameTextAscii(w, "public")) return model::Code(TVisibilityCode::kPublic);
  if (SameTextAscii(w, "published")) return model::Code(TVisibilityCode::kPublished);
  if (SameTextAscii(w, "automated")) return model::Code(TVisibilityCode::kAutomated);
  return 0;
}

namespace declaration_words_detail {
using foundation::text_hash_detail::TPackedShort;

constexpr std::size_t kLongestDirective = 12;
constexpr std::size_t kMostOfOneLength = 8;
// The directives a routine heading may carry after its ";", in lower case:
// folded words are compared with them.
inline constexpr std::string_view kHeadingDirectives[] = {
    "abstract", "assembler", "cdecl",    "delayed",     "deprecated", "dispid",   "dynamic",   "experimental",
    "export",   "external",  "far",      "final",       "forward",    "inline",   "library",   "local",
    "message",  "near",      "overload", "override",    "pascal",     "platform", "register",  "reintroduce",
    "safecall", "static",    "stdcall",  "unsafe",      "varargs",    "virtual",  "winapi"};

// The directives packed, grouped by length, with their places in the list.
struct TDirectivesOfLength {
  TPackedShort words[kMostOfOneLength];
  std::uint8_t numbers[kMostOfOneLength] = {};
  std::size_t count = 0;
};
struct TDirectiveTable {
  TDirectivesOfLength of_length[kLongestDirective + 1];
  bool fits = true;  // no word too long, no length with too many words
};
constexpr TDirectiveTable MakeDirectiveTable() {
  TDirectiveTable t;
  std::uint8_t number = 0;
  for (std::string_view w : kHeadingDirectives) {
    if (w.size() > kLongestDirective || t.of_length[w.size()].count == kMostOfOneLength) {
      t.fits = false;
      continue;
    }
    TDirectivesOfLength& l = t.of_length[w.size()];
    l.numbers[l.count] = number++;
    l.words[l.count++] = foundation::text_hash_detail::PackShort(w);
  }
  return t;
}
inline constexpr TDirectiveTable kDirectiveTable = MakeDirectiveTable();
static_assert(kDirectiveTable.fits);
}  // namespace declaration_words_detail

// The number of the heading directive the word is, in any letter case: its
// place in the list of directives a routine heading may carry after its ";";
// -1 for any other word. Called for every word after a heading's ";": the
// word is folded and packed once, then compared with the few directives of
// its length.
inline int HeadingDirectiveNumber(std::string_view w) {
  namespace d = declaration_words_detail;
  if (w.size() > d::kLongestDirective) return -1;
  const d::TDirectivesOfLength& l = d::kDirectiveTable.of_length[w.size()];
  if (l.count == 0) return -1;
  namespace th = foundation::text_hash_detail;
  std::uint64_t lo, hi;
  th::LoadShort(w.data(), w.size(), lo, hi);
  lo = th::FoldWord(lo);
  hi = th::FoldWord(hi);
  for (std::size_t i = 0; i < l.count; ++i)
    if (l.words[i].lo == lo && l.words[i].hi == hi) return l.numbers[i];
  return -1;
}

// The same for a token: an identifier that carries its folded head word
// (see source::TToken) needs only the bytes past the eighth loaded.
inline int HeadingDirectiveNumber(const source::TToken& t) {
  namespace d = declaration_words_detail;
  if (t.Hash == 0) return HeadingDirectiveNumber(t.Text);
  const std::size_t n = t.Text.size();
  if (n > d::kLongestDirective) return -1;
  const d::TDirectivesOfLength& l = d::kDirectiveTable.of_length[n];
  if (l.count == 0) return -1;
  namespace th = foundation::text_hash_detail;
  const std::uint64_t hi = n > 8 ? th::FoldWord(th::LoadTail(t.Text.data() + 8, n - 8)) : 0;
  for (std::size_t i = 0; i < l.count; ++i)
    if (l.words[i].lo == t.Head && l.words[i].hi == hi) return l.numbers[i];
  return -1;
}

inline bool IsHeadingDirective(std::string_view w) { return HeadingDirectiveNumber(w) >= 0; }

// The number of a heading directive given in lower case, for naming the
// numbers HeadingDirectiveNumber gives; -1 for any other word.
constexpr int HeadingDirectiveNumberOf(std::string_view lower) {
  int n = 0;
  for (std::string_view w : declaration_words_detail::kHeadingDirectives) {
    if (w == lower) return n;
    ++n;
  }
  return -1;
}
inline constexpr int kHeadingDirectiveCount =
    static_cast<int>(std::size(declaration_words_detail::kHeadingDirectives));

// The element directive code of a heading directive by its number (-1: the
// word has none), looked up once for all headings.
inline int HeadingDirectiveCode(int number) {
  static const std::array<int, kHeadingDirectiveCount> kCodes = [] {
    std::array<int, kHeadingDirectiveCount> codes{};
    for (std::size_t i = 0; i < codes.size(); ++i)
      codes[i] = model::DirectiveCodeOfWord(declaration_words_detail::kHeadingDirectives[i]);
    return codes;
  }();
  return kCodes[static_cast<std::size_t>(number)];
}

// The words a procedural type may carry after its heading.
inline bool IsProceduralTypeDirective(std::string_view w) {
  return IsCallingConventionWord(w) || SameTextAscii(w, "varargs");
}

// "&&op_Implicit", "&&op_Equality" ...: "&&" reaches the compiler's own names
// of operator routines; a class function so named is that operator (a
// helper adds operators to the type it helps this way).
inline bool IsCompilerOperatorName(std::string_view name) {
  constexpr std::string_view kPrefix = "&&op_";
  return name.size() > kPrefix.size() && SameTextAscii(name.substr(0, kPrefix.size()), kPrefix);
}

}  // namespace parser
