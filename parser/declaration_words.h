// Words of declarations the grammar tests by text (directives and
// visibility words are no reserved words).
#pragma once

#include <string_view>

#include "parser/abstract_parser.h"
#include "parser/parser_text.h"

namespace parser {

inline bool IsHintWord(const TAbstractParser& p) {
  if (!p.Is(TLexKind::kIdentifier)) return false;
  const std::string& t = p.Text();
  // "library" is a reserved word and ends a declaration instead.
  return SameTextAscii(t, "deprecated") || SameTextAscii(t, "experimental") || SameTextAscii(t, "platform");
}

inline int VisibilityOfWord(std::string_view w) {
  if (SameTextAscii(w, "private")) return 23;
  if (SameTextAscii(w, "protected")) return 25;
  if (SameTextAscii(w, "public")) return 27;
  if (SameTextAscii(w, "published")) return 28;
  if (SameTextAscii(w, "automated")) return 29;
  return 0;
}

// The directives a routine heading may carry after its ";".
inline bool IsHeadingDirective(std::string_view w) {
  static constexpr std::string_view kWords[] = {
      "abstract", "assembler", "cdecl",    "delayed",     "deprecated", "dispid",   "dynamic",   "experimental",
      "export",   "external",  "far",      "final",       "forward",    "inline",   "library",   "local",
      "message",  "near",      "overload", "override",    "pascal",     "platform", "register",  "reintroduce",
      "safecall", "static",    "stdcall",  "unsafe",      "varargs",    "virtual",  "winapi"};
  for (std::string_view k : kWords)
    if (SameTextAscii(k, w)) return true;
  return false;
}

inline bool IsCallingConvention(std::string_view w) { return IsCallingConventionWord(w); }

}  // namespace parser
