#pragma once

// The lines of a run's if, case, loop and try statements, merged per module
// into disjoint ranges: whether a location may be skipped or repeated is one
// binary search. The parser does not mark references made inside such
// statements, so the quality reports ask here. Made once per report body.

#include <cstdint>
#include <utility>
#include <vector>

#include "source/code_location.h"

namespace model {
class TCodeStructures;
}

namespace reports {

class TControlRanges {
 public:
  explicit TControlRanges(const model::TCodeStructures& structures);
  // Inside an if, case, for, while, repeat or try statement.
  bool InControlStatement(source::TCodeLocation location) const;

 private:
  void Add(int module, std::int32_t first, std::int32_t last);
  std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>> ranges_;  // per module, by first line
};

}  // namespace reports
