// The token kinds of the expression analysis and the classification of one
// token text into a kind. The numbers are fixed: the display-text table and
// the finding texts are indexed by them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace analysis {

enum class TExprToken : std::uint8_t {
  etNone, etUndetermined, etSymbol, etAddressOf, etAnd, etAs, etCaret, etComma, etConstBoolean,
  etConstFloat, etConstHexInteger, etConstInteger, etNil, etConstString, etDiv, etDot, etEqual,
  etFuncLParen, etFuncRParen, etGreater, etGreaterOrEqual, etIn, etIntegerDiv, etIs, etLeftBracket,
  etLeftParen, etLess, etLessOrEqual, etMinus, etModulus, etMultiply, etNot, etNotEqual, etOr, etPlus,
  etRightBracket, etRightParen, etSemicolon, etShl, etShr, etXor,
};

// Display text of a kind ("and", "(", "etSymbol" ...); only the low seven
// bits count; "" above 40.
std::string GetRealExprTokenStr(int kind);
inline std::string GetRealExprTokenStr(TExprToken kind) { return GetRealExprTokenStr(static_cast<int>(kind)); }

// The kind of one token text. "(", ")", "<" and ">" are etUndetermined: the
// surrounding expression decides them.
TExprToken StrToToken(std::string_view text);

// The six comparison kinds (inline: asked of every token in several passes).
inline bool IsComparisonToken(TExprToken k) {
  switch (k) {
    case TExprToken::etEqual: case TExprToken::etGreater: case TExprToken::etGreaterOrEqual:
    case TExprToken::etLess: case TExprToken::etLessOrEqual: case TExprToken::etNotEqual:
      return true;
    default:
      return false;
  }
}

// Operator kinds skipped before the last part of a split expression.
inline bool IsOperatorToken(TExprToken k) {
  switch (k) {
    case TExprToken::etAddressOf: case TExprToken::etAnd: case TExprToken::etAs: case TExprToken::etDiv:
    case TExprToken::etEqual: case TExprToken::etGreater: case TExprToken::etGreaterOrEqual:
    case TExprToken::etIn: case TExprToken::etIntegerDiv: case TExprToken::etIs: case TExprToken::etLess:
    case TExprToken::etLessOrEqual: case TExprToken::etMinus: case TExprToken::etModulus:
    case TExprToken::etMultiply: case TExprToken::etNot: case TExprToken::etNotEqual: case TExprToken::etOr:
    case TExprToken::etPlus: case TExprToken::etShl: case TExprToken::etShr: case TExprToken::etXor:
      return true;
    default:
      return false;
  }
}

}  // namespace analysis
