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

// The six comparison kinds.
bool IsComparisonToken(TExprToken kind);
// Operator kinds skipped before the last part of a split expression.
bool IsOperatorToken(TExprToken kind);

}  // namespace analysis
