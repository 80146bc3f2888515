// Finds declarations in Pascal text already read, for $IF: Declared(X) and
// the values of integer and Boolean constants. A plain token scan, used only
// when a condition names an identifier the compiler does not predefine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "source/tokenizer.h"

namespace source {

// want_value false: a non-empty text when name is declared in text (a
// constant, type, variable, field or routine). want_value true: the literal
// of an integer or Boolean constant "name = literal;", nullopt otherwise. The
// last declaration wins.
std::optional<std::string> FindDeclaration(std::string_view text, std::string_view name, bool want_value);

// FindDeclaration over a text that only grows, as a module's parse stream
// does while its lines are built: the tokens and each name's scan are kept,
// so a lookup reads only what was added since, not the whole text again (a
// file with many $IFs on an undeclared name would be scanned once per $IF).
// Gives what FindDeclaration gives on the same text.
class TDeclarationIndex {
 public:
  // REQUIRES: every text given is the last one given with text appended.
  std::optional<std::string> Find(std::string_view text, std::string_view name, bool want_value);

 private:
  struct Token {
    TLexKind kind;
    int16_t keyword;
    std::uint32_t start, size;
  };
  // One name's scan: the token it is at, the one before, the next to read.
  struct Scan {
    std::size_t cur = 0, next = 1;
    std::optional<std::size_t> prev;  // none before the first token
    std::optional<std::string> result;
  };
  void Extend(std::string_view text);
  template <typename TokenAt>
  static bool Step(Scan& scan, std::string_view text, std::string_view name, bool want_value, const TokenAt& at);

  TUTF8Tokenizer tokenizer_;
  std::vector<Token> tokens_;  // those no text appended can change
  std::vector<Token> tail_;    // the last few, rescanned with the next text
  std::size_t scanned_ = 0;    // where tokens_ end in the text
  std::unordered_map<std::string, Scan> scans_;  // by folded name and want_value
};

}  // namespace source
