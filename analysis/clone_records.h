// The pieces of clone detection: the clone code of a token, the collected
// statement/subprogram/module entries (index ranges into the manager's one
// token array) and one similar pair found by a comparison pass.
#pragma once

#include <cstdint>
#include <vector>

#include "model/code_elements.h"

namespace analysis {

// A token code 2..56, or the identity of a resolved element (its address,
// never 1..56), or 0 for a resolved element without type. Only equality is
// ever used.
using TCloneCode = std::uintptr_t;
using TCloneTokenArray = std::vector<TCloneCode>;

// The code of a token by lexical kind and keyword code; 0 means the token is
// left out (comments, ";", begin, end and most declaration words).
TCloneCode Token2CloneToken(int lexical_kind, int keyword_code);

inline constexpr TCloneCode kIdentifierCode = 22;
inline constexpr TCloneCode kElseCode = 16;
inline constexpr TCloneCode kThenCode = 50;

struct TCloneStatement {
  TCloneStatement(std::int32_t first_token, std::int32_t line) : Line(line), FirstToken(first_token) {}
  std::int32_t Line;          // 0-based expanded line of the opening token
  bool Marked = false;        // part of a listed pair in the current pass
  std::int32_t FirstToken;
  std::int32_t LastToken = -1;  // set when the next statement opens or the sub closes
  std::int32_t TokenCount() const { return LastToken - FirstToken + 1; }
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
  std::int32_t TokenCount() const { return LastToken - FirstToken + 1; }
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
