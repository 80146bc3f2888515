#include "source/declaration_scan.h"

#include <vector>

#include "source/keywords.h"
#include "source/text_compare.h"
#include "source/tokenizer.h"

namespace source {

std::optional<std::string> FindDeclaration(std::string_view text, std::string_view name, bool want_value) {
  TUTF8Tokenizer tokenizer;
  tokenizer.Reset(text);
  std::optional<std::string> result;
  TToken prev2, prev, cur = tokenizer.Next();
  while (cur.Kind != TLexKind::kEof) {
    TToken next = tokenizer.Next();
    while (next.Kind == TLexKind::kComment || next.Kind == TLexKind::kLineComment) next = tokenizer.Next();
    if (cur.Kind == TLexKind::kIdentifier && SameTextAscii(cur.Text, name)) {
      bool routine = prev.Keyword == kw::kProcedure || prev.Keyword == kw::kFunction;
      bool declares = next.Kind == TLexKind::kEqual || next.Kind == TLexKind::kColon ||
                      (next.Kind == TLexKind::kComma && prev.Kind != TLexKind::kLParen);
      if (!want_value && (routine || declares)) {
        result = std::string(cur.Text);
      } else if (want_value && next.Kind == TLexKind::kEqual && prev.Kind != TLexKind::kColon) {
        // name = [-]literal ;
        std::string value;
        TToken v = tokenizer.Next();
        if (v.Kind == TLexKind::kMinus) {
          value = "-";
          v = tokenizer.Next();
        }
        TToken end = tokenizer.Next();
        bool literal = v.Kind == TLexKind::kInteger ||
                       (v.Kind == TLexKind::kIdentifier && value.empty() &&
                        (SameTextAscii(v.Text, "True") || SameTextAscii(v.Text, "False")));
        if (literal && end.Kind == TLexKind::kSemicolon) result = value + std::string(v.Text);
        prev2 = prev;
        prev = cur;
        cur = end;
        continue;
      }
    }
    prev2 = prev;
    prev = cur;
    cur = next;
  }
  return result;
}

}  // namespace source
