// Words of declarations the grammar tests by text (directives and
// visibility words are no reserved words).
#pragma once

#include <cstddef>
#include <cstdint>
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

// The directives packed, grouped by length.
struct TDirectivesOfLength {
  TPackedShort words[kMostOfOneLength];
  std::size_t count = 0;
};
struct TDirectiveTable {
  TDirectivesOfLength of_length[kLongestDirective + 1];
  bool fits = true;  // no word too long, no length with too many words
};
constexpr TDirectiveTable MakeDirectiveTable() {
  TDirectiveTable t;
  for (std::string_view w : kHeadingDirectives) {
    if (w.size() > kLongestDirective || t.of_length[w.size()].count == kMostOfOneLength) {
      t.fits = false;
      continue;
    }
    TDirectivesOfLength& l = t.of_length[w.size()];
    l.words[l.count++] = foundation::text_hash_detail::PackShort(w);
  }
  return t;
}
inline constexpr TDirectiveTable kDirectiveTable = MakeDirectiveTable();
static_assert(kDirectiveTable.fits);
}  // namespace declaration_words_detail

// Whether the word is one of the directives a routine heading may carry
// after its ";", in any letter case. Called for every word after a heading's
// ";": the word is folded and packed once, then compared with the few
// directives of its length.
inline bool IsHeadingDirective(std::string_view w) {
  namespace d = declaration_words_detail;
  if (w.size() > d::kLongestDirective) return false;
  const d::TDirectivesOfLength& l = d::kDirectiveTable.of_length[w.size()];
  if (l.count == 0) return false;
  namespace th = foundation::text_hash_detail;
  std::uint64_t lo, hi;
  th::LoadShort(w.data(), w.size(), lo, hi);
  lo = th::FoldWord(lo);
  hi = th::FoldWord(hi);
  for (std::size_t i = 0; i < l.count; ++i)
    if (l.words[i].lo == lo && l.words[i].hi == hi) return true;
  return false;
}

// The words a procedural type may carry after its heading.
inline bool IsProceduralTypeDirective(std::string_view w) {
  return IsCallingConventionWord(w) || SameTextAscii(w, "varargs");
}

}  // namespace parser
