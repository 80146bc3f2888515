/*
 * Answers whether a line lies inside a control statement. The constructor gathers the line spans
 * of the recorded structures through Add, then sorts and merges them per module;
 * InControlStatement relies on that order for its binary search. Nothing changes the ranges after
 * construction.
 */
#include "reports/quality/control_ranges.h"

#include <algorithm>

#include "model/code_structures.h"

namespace reports {

TControlRanges::TControlRanges(const model::TCodeStructures& structures) {
  auto add_all = [this](const auto& list) {
    for (const model::TStructure* s : list)
      if (s) Add(s->GetModuleIndex(), s->GetStartLine(), s->GetEndLine());
  };
  add_all(structures.IfStructures);
  add_all(structures.CaseStructures);
  add_all(structures.ForStructures);
  add_all(structures.WhileStructures);
  add_all(structures.RepeatStructures);
  // A try part may stop early, and its finally or except part then sees
  // the values from before it.
  add_all(structures.TryStructures);
  for (auto& module : ranges_) {
    std::sort(module.begin(), module.end());
    std::vector<std::pair<std::int32_t, std::int32_t>> merged;
    for (const auto& r : module) {
      // Sorted by first line, a span can only touch the last merged one: 3-10, 5-7 and 10-12
      // become 3-12. Taking the larger end keeps the nested 5-7 from shortening 3-10.
      if (!merged.empty() && r.first <= merged.back().second)
        merged.back().second = std::max(merged.back().second, r.second);
      else
        merged.push_back(r);
    }
    module = std::move(merged);
  }
}

void TControlRanges::Add(int module, std::int32_t first, std::int32_t last) {
  if (module < 0) return;
  if (static_cast<std::size_t>(module) >= ranges_.size()) ranges_.resize(static_cast<std::size_t>(module) + 1);
  // An end before the start is raised to it, so the range covers at least its first line.
  ranges_[static_cast<std::size_t>(module)].emplace_back(first, std::max(first, last));
}

bool TControlRanges::InControlStatement(source::TCodeLocation location) const {
  if (location.Module < 0 || static_cast<std::size_t>(location.Module) >= ranges_.size()) return false;
  const auto& module = ranges_[static_cast<std::size_t>(location.Module)];
  // The last range starting at or before the line.
  auto it = std::upper_bound(module.begin(), module.end(), std::make_pair(location.Line, INT32_MAX));
  if (it == module.begin()) return false;
  --it;
  return location.Line >= it->first && location.Line <= it->second;
}

}  // namespace reports
