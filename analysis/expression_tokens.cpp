/*
 * Turns the text of one expression token into its kind, and a kind number back into display text.
 * StrToToken decides by first character and length: texts starting with a letter go to WordToken,
 * the rest pass through tests for signs, integers, strings and floats, and what none accepts
 * becomes etSymbol. It looks at one text without its neighbours, so some kinds stay open as
 * etUndetermined. Nothing here keeps state between calls.
 */
#include "analysis/expression_tokens.h"

#include <array>
#include <string>

#include "foundation/string_utils.h"

namespace analysis {

namespace {

// Indexed by kind number, so the order must follow the values of TExprToken. Both parentheses
// appear twice because each has two kinds.
constexpr std::array<const char*, 41> kDisplayTexts = {
    "etNone", "etUndetermined", "etSymbol", "@", "and", "as", "^", ",", "etConstBoolean", "etConstFloat",
    "etConstHexInteger", "etConstInteger", "nil", "etConstString", "/", ".", "=", "(", ")", ">", ">=",
    "in", "div", "is", "[", "(", "<", "<=", "-", "mod", "*", "not", "<>", "or", "+", "]", ")", ";", "shl",
    "shr", "xor",
};

struct WordKind {
  const char* word;
  TExprToken kind;
};
// Spelled in lower case, since WordToken folds its text before comparing. Both boolean words share
// a kind, so only the token text tells them apart.
constexpr WordKind kWords[] = {
    {"div", TExprToken::etIntegerDiv}, {"and", TExprToken::etAnd}, {"nil", TExprToken::etNil},
    {"or", TExprToken::etOr},          {"not", TExprToken::etNot}, {"xor", TExprToken::etXor},
    {"mod", TExprToken::etModulus},    {"shl", TExprToken::etShl}, {"shr", TExprToken::etShr},
    {"in", TExprToken::etIn},          {"is", TExprToken::etIs},   {"as", TExprToken::etAs},
    {"true", TExprToken::etConstBoolean}, {"false", TExprToken::etConstBoolean},
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// A word operator or boolean constant, else etSymbol. Every one has two to
// five letters; the text is folded once and compared whole.
TExprToken WordToken(std::string_view text) {
  // The upper bound also keeps the loop inside folded; a longer word in kWords needs both
  // enlarged.
  if (text.size() < 2 || text.size() > 5) return TExprToken::etSymbol;
  char folded[5];
  for (std::size_t i = 0; i < text.size(); ++i)
    folded[i] = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
  const std::string_view word(folded, text.size());
  for (const WordKind& w : kWords)
    if (word == w.word) return w.kind;
  return TExprToken::etSymbol;
}

// A floating-point text with "." as separator, never the locale's.
bool IsFloatText(std::string_view text) {
  std::size_t i = 0, n = text.size();
  if (n == 0) return false;
  if (text[i] == '+' || text[i] == '-') ++i;
  std::size_t digits = 0;
  while (i < n && IsDigit(text[i])) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && IsDigit(text[i])) ++i, ++digits;
  }
  // Digits on either side of the point suffice: "5." and ".5" pass, "." and "-" do not.
  if (digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exp_digits = 0;
    while (i < n && IsDigit(text[i])) ++i, ++exp_digits;
    if (exp_digits == 0) return false;
  }
  // Trailing characters reject the text: "1.2.3" stops at its second point.
  return i == n;
}

}  // namespace

std::string GetRealExprTokenStr(int kind) {
  // Drops the bits above the low seven: 0x83 gives 3, "@". A remainder past the table, such as 72,
  // gives an empty string.
  int k = kind & 0x7F;
  if (k < 0 || k >= static_cast<int>(kDisplayTexts.size())) return {};
  return kDisplayTexts[static_cast<std::size_t>(k)];
}

TExprToken StrToToken(std::string_view text) {
  // A name or word operator, the most common token, decided at once: no
  // other kind starts with a letter.
  if (!text.empty() && IsLetter(text[0])) return WordToken(text);
  // One character cannot settle these: "<" may begin "<=" or "<>", which arrive as two tokens.
  if (text == "(" || text == ")" || text == "<" || text == ">") return TExprToken::etUndetermined;
  if (text.size() == 1) {
    switch (text[0]) {
      case '.': return TExprToken::etDot;
      case '[': return TExprToken::etLeftBracket;
      case ']': return TExprToken::etRightBracket;
      case '^': return TExprToken::etCaret;
      case '+': return TExprToken::etPlus;
      case '-': return TExprToken::etMinus;
      case ',': return TExprToken::etComma;
      default: break;
    }
  }
  if (!text.empty() && (text[0] == '$' || IsDigit(text[0]))) {
    std::int64_t v = 0;
    // A refused text falls through, so "1.5" reaches the float test below.
    if (foundation::TryStrToInt64(text, v))
      return text.find('$') != std::string_view::npos ? TExprToken::etConstHexInteger : TExprToken::etConstInteger;
  }
  if (text.size() == 1) {
    switch (text[0]) {
      case '@': return TExprToken::etAddressOf;
      case '=': return TExprToken::etEqual;
      case '/': return TExprToken::etDiv;
      case '*': return TExprToken::etMultiply;
      default: break;
    }
  }
  // The length test keeps a lone quote from serving as both ends.
  if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') return TExprToken::etConstString;
  if (!foundation::SameText(text, "E") && text != "." && IsFloatText(text)) return TExprToken::etConstFloat;
  if (text == ";") return TExprToken::etSemicolon;
  return TExprToken::etSymbol;
}

}  // namespace analysis
