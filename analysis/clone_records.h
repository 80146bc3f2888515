// The pieces of clone detection: the clone code of a token, the collected
// statement/subprogram/module entries (index ranges into the manager's one
// token array) and one similar pair found by a comparison pass.
#pragma once

#include <cstdint>
#include <vector>

#include "model/code_elements.h"

namespace analysis {

// A token code 2..56 (TCloneToken), or the number of the identity of a
// resolved element (kFirstIdentityCode on, numbered as first met), or 0 for
// a resolved element without type. Only equality is ever used; 32 bits, not
// an address, halve the array that lives from the parse to the Clone report.
using TCloneCode = std::uint32_t;
using TCloneTokenArray = std::vector<TCloneCode>;
// After the parse the codes are held in 16 bits when they fit: then narrow
// is set, else wide.
using TNarrowCloneCode = std::uint16_t;
struct TCloneCodeView {
  const TNarrowCloneCode* narrow = nullptr;
  const TCloneCode* wide = nullptr;
};

// A pair is similar when its summed distance stays below this share of the
// longer subprogram's token count.
constexpr double kCloneDifferenceLimit = 0.2;

// The clone codes of tokens; kIgnored marks a token left out of the array.
// All numbers share one code and all string literals another, so runs that
// differ only in their constants match.
enum class TCloneToken : std::uint8_t {
  kIgnored = 0,
  kAnd = 2,
  kAs = 3,
  kAssign = 4,
  kAt = 5,
  kCaret = 6,
  kCase = 7,
  kColon = 8,
  kComma = 9,
  kDiv = 10,
  kSlash = 11,
  kDot = 12,
  kDotDot = 13,
  kDo = 14,
  kDownto = 15,
  kElse = 16,
  kEqual = 17,
  kExcept = 18,
  kFinally = 19,
  kFor = 20,
  kGoto = 21,
  kIdentifier = 22,
  kIf = 23,
  kIn = 24,
  kInherited = 25,
  kIs = 26,
  kLBracket = 27,
  kLess = 28,
  kLParen = 29,
  kMinus = 30,
  kMod = 31,
  kStar = 32,
  kNil = 33,
  kNot = 34,
  kNumber = 35,
  kOf = 37,
  kOn = 38,
  kOr = 39,
  kPlus = 40,
  kRaise = 41,
  kRepeat = 42,
  kRBracket = 43,
  kGreater = 44,
  kRParen = 45,
  kShl = 46,
  kShr = 47,
  kString = 48,
  kLiteral = 49,
  kThen = 50,
  kTo = 51,
  kTry = 52,
  kUntil = 53,
  kWhile = 54,
  kWith = 55,
  kXor = 56,
};
constexpr TCloneCode CloneCode(TCloneToken t) { return static_cast<TCloneCode>(t); }
// The code of the first element identity, past every token code.
constexpr TCloneCode kFirstIdentityCode = 57;

// The code of a token by lexical kind and keyword code; 0 means the token is
// left out (comments, ";", begin, end and most declaration words).
TCloneCode Token2CloneToken(int lexical_kind, int keyword_code);

// A statement ends where the next one opens or, the last, where its
// subprogram closes: 8 bytes each, the most numerous record kept from the
// parse to the Clone report.
struct TCloneStatement {
  TCloneStatement(std::int32_t first_token, std::int32_t line) : Line(line), FirstToken(first_token) {}
  std::int32_t Line;  // 0-based expanded line of the opening token
  std::int32_t FirstToken;
};

// The collected part of one subprogram. The statements follow each other
// without gaps; tokens before the first statement belong to none.
struct TCloneSub {
  TCloneSub(model::TAbsSubprog* subprogram, std::int32_t first_token)
      : Subprogram(subprogram), FirstToken(first_token) {}
  model::TAbsSubprog* Subprogram;  // not owned
  std::vector<TCloneStatement> Statements;
  std::int32_t FirstToken;
  std::int32_t LastToken = -1;
  std::int32_t StatementTokens = -1;  // over all statements; set before a comparison pass
  bool Marked = false;                // part of a listed pair in the current pass
  std::int32_t TokenCount() const { return LastToken - FirstToken + 1; }
  // The last token of statement k (LastToken for the last one, -1 before
  // the subprogram is closed).
  std::int32_t StatementLast(std::size_t k) const {
    return k + 1 < Statements.size() ? Statements[k + 1].FirstToken - 1 : LastToken;
  }
  std::int32_t StatementTokenCount(std::size_t k) const { return StatementLast(k) - Statements[k].FirstToken + 1; }
  void AddStatement(std::int32_t first_token, std::int32_t line);
  void CloseAt(std::int32_t index);
};

// The collected part of one module: one contiguous stretch of the token
// array (a module fed in two stretches has two entries).
struct TCloneModule {
  TCloneModule(std::int16_t module_index, std::int32_t first_token)
      : ModuleIndex(module_index), FirstToken(first_token) {}
  std::int16_t ModuleIndex;
  std::vector<TCloneSub> Subs;
  std::int32_t FirstToken;
  std::int32_t LastToken = -1;
  bool ShortSubsLeftOut = false;  // closed with its short subprograms left out
  void CloseAt(std::int32_t index);
  void AddTokenToSub(model::TAbsSubprog* subprogram, std::int32_t line, bool open_statement, std::int32_t index);
};

// One similar pair.
struct TBlockResult {
  double Percentage = 0;  // summed edit distance / longer token count * 100
  std::int32_t FirstLine1 = 0, FirstLine2 = 0;
  std::int32_t LastLine1 = 0, LastLine2 = 0;  // where the last statements start
  model::TAbsSubprog* Subprogram1 = nullptr;
  model::TAbsSubprog* Subprogram2 = nullptr;
};

// Sort order of the results: percentage, module of the first subprogram,
// name of the second, the first lines; then module indexes and qualified
// names so that no two different pairs compare equal.
int SortBlockResults(const TBlockResult* item1, const TBlockResult* item2);

}  // namespace analysis
