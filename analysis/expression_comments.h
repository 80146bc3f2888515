// Findings of the expression analysis and the seven lists that hold them,
// one per finding kind. The checks add from several threads at once: every
// list has its own lock, and Add removes an identical older finding and
// appends the new one in one locked step, so a finding is never kept twice.
// A gathering list (one work item's) keeps every finding as added; moving
// it into a merging list replays its adds there.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "source/code_location.h"

namespace analysis {

using source::TCodeLocation;

// The kinds of finding; each has its own list.
enum class TExprCommentKind : std::uint8_t {
  kRepeatedExpression = 1,
  kConstantCondition = 2,
  kFloatComparison = 3,
  kRepeatedCondition = 4,  // condition already checked
  kRedundantParentheses = 5,
  kOmittableDefault = 6,   // a default argument passed explicitly
  kMixedOperators = 7,     // operators of different precedence without parentheses
};
inline constexpr int kExprCommentKindCount = 7;  // kinds 1..7

// One finding; Kind is a TExprCommentKind.
struct TExprComment {
  TCodeLocation Location;
  std::string Text;     // the trimmed source line (a repeated expression: its text)
  std::string SeeAlso;  // extra text, empty for most kinds
  std::uint8_t Kind = 0;
};

// A locked list of findings of one kind; it owns them.
class TExprCommentList {
 public:
  explicit TExprCommentList(bool merge_duplicates = true) : merge_(merge_duplicates) {}
  void Add(std::unique_ptr<TExprComment> comment);  // with duplicate removal when merging
  // Adds this list's findings to target in order, as Add would; this list
  // is left empty.
  void MoveInto(TExprCommentList& target);
  int Count() const;
  int CountInRange(TCodeLocation from, TCodeLocation to) const;
  // A copy of the findings in list order (for the report writers).
  std::vector<TExprComment> Snapshot() const;

 private:
  mutable std::mutex lock_;
  // Findings in the order added; an entry replaced by an identical later
  // finding is left empty. index_ finds the live entries by a hash of the
  // finding's location and folded texts.
  std::vector<std::unique_ptr<TExprComment>> items_;
  std::unordered_multimap<std::uint64_t, std::size_t> index_;
  int live_ = 0;
  bool merge_ = true;
};

// The seven lists, kinds 1 to 7. Copying the record shares the lists.
struct TExprCommentLists {
  std::array<std::shared_ptr<TExprCommentList>, kExprCommentKindCount> Lists;

  // merge_duplicates false: lists that gather (see TExprCommentList).
  void CreateAll(bool merge_duplicates = true);
  void FreeAll();
  void Clear() { FreeAll(); CreateAll(); }
  // nullptr for a kind outside 1..7 or before CreateAll.
  TExprCommentList* GetList(int kind) const;
  // Adds to the list of comment->Kind (1..7); other kinds are dropped.
  void Add(std::unique_ptr<TExprComment> comment) const;
  int Count(int kind) const;
  int CountInRange(int kind, TCodeLocation from, TCodeLocation to) const;
};

}  // namespace analysis
