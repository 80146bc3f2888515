// Words of declarations the grammar tests by text (directives and
// visibility words are no reserved words).
#pragma once

#include <algorithm>
#include <iterator>
#include <string_view>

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

// The directives a routine heading may carry after its ";".
inline bool IsHeadingDirective(std::string_view w) {
  static constexpr std::string_view kWords[] = {
      "abstract", "assembler", "cdecl",    "delayed",     "deprecated", "dispid",   "dynamic",   "experimental",
      "export",   "external",  "far",      "final",       "forward",    "inline",   "library",   "local",
      "message",  "near",      "overload", "override",    "pascal",     "platform", "register",  "reintroduce",
      "safecall", "static",    "stdcall",  "unsafe",      "varargs",    "virtual",  "winapi"};
  // Called for every word after a heading's ";": fold once, then a binary
  // search of the sorted words.
  constexpr std::size_t kLongest = 12;
  static_assert(std::is_sorted(std::begin(kWords), std::end(kWords)));
  static_assert(std::all_of(std::begin(kWords), std::end(kWords),
                            [](std::string_view k) { return k.size() >= 3 && k.size() <= kLongest; }));
  if (w.size() < 3 || w.size() > kLongest) return false;
  char folded[kLongest];
  for (std::size_t i = 0; i < w.size(); ++i)
    folded[i] = (w[i] >= 'A' && w[i] <= 'Z') ? static_cast<char>(w[i] - 'A' + 'a') : w[i];
  return std::binary_search(std::begin(kWords), std::end(kWords), std::string_view(folded, w.size()));
}

// The words a procedural type may carry after its heading.
inline bool IsProceduralTypeDirective(std::string_view w) {
  return IsCallingConventionWord(w) || SameTextAscii(w, "varargs");
}

}  // namespace parser
