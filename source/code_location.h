// Source locations: a line of a module's expanded line list and the module's
// index in the run's module list. A value type of eight bytes; everything that
// points into source code (elements, references, findings) carries one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace source {

// Module index 0 is the main module, 1 the predefined System module.
inline constexpr int16_t kNoModule = -1;
inline constexpr int16_t kMainModule = 0;
inline constexpr int16_t kSystemModule = 1;
// Line of predefined System elements (module 1).
inline constexpr int32_t kPredefinedLine = -2147483647;
// Line of predefined constants.
inline constexpr int32_t kPredefinedConstLine = -1;

struct TCodeLocation {
  int32_t Line = -1;         // 0-based index into the module's expanded lines
  int16_t Module = kNoModule;  // index in the source module list, -1 none

  // Same line and same module index.
  static constexpr bool Equal(TCodeLocation a, TCodeLocation b) {
    return a.Line == b.Line && a.Module == b.Module;
  }
  static constexpr bool NotEqual(TCodeLocation a, TCodeLocation b) { return !Equal(a, b); }
  // Line comparisons hold only within one known module: false when the
  // modules differ or either module is -1.
  static constexpr bool GreaterThan(TCodeLocation a, TCodeLocation b) {
    return SameKnownModule(a, b) && a.Line > b.Line;
  }
  static constexpr bool LessThanOrEqual(TCodeLocation a, TCodeLocation b) {
    return SameKnownModule(a, b) && a.Line <= b.Line;
  }
  static constexpr bool GreaterThanOrEqual(TCodeLocation a, TCodeLocation b) {
    return SameKnownModule(a, b) && a.Line >= b.Line;
  }
  static constexpr bool SameKnownModule(TCodeLocation a, TCodeLocation b) {
    return a.Module == b.Module && a.Module >= 0;
  }

  friend constexpr bool operator==(TCodeLocation a, TCodeLocation b) { return Equal(a, b); }
  // Total order (module, then line) for sorting and binary search.
  friend constexpr bool operator<(TCodeLocation a, TCodeLocation b) {
    return a.Module != b.Module ? a.Module < b.Module : a.Line < b.Line;
  }
};

constexpr TCodeLocation MakeLocation(int module_index, int32_t line) {
  return TCodeLocation{line, static_cast<int16_t>(module_index)};
}

// A location as one hash key (module in the high half).
constexpr std::uint64_t LocationKey(TCodeLocation location) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(location.Module)) << 32) |
         static_cast<std::uint32_t>(location.Line);
}

// Both line and module index are not negative.
constexpr bool ValidLocation(TCodeLocation location) {
  return location.Line >= 0 && location.Module >= 0;
}

// True when the location lies between from and to in the same module, both
// ends included.
constexpr bool InLocationRange(TCodeLocation location, TCodeLocation from, TCodeLocation to) {
  return location.Module >= 0 && location.Module == from.Module && location.Module == to.Module &&
         location.Line >= from.Line && location.Line <= to.Line;
}

// An appendable list of locations (unconditional raises, exits ...).
class TCodeLocationList {
 public:
  void Add(TCodeLocation location) { items_.push_back(location); }
  // Removes the last location; nothing happens on an empty list.
  void RemoveLast() {
    if (!items_.empty()) items_.pop_back();
  }
  int GetCount() const { return static_cast<int>(items_.size()); }
  TCodeLocation GetItem(int index) const { return items_[static_cast<std::size_t>(index)]; }
  void Clear() { items_.clear(); }
  const std::vector<TCodeLocation>& Items() const { return items_; }

 private:
  std::vector<TCodeLocation> items_;
};
using ICodeLocationList = std::shared_ptr<TCodeLocationList>;

}  // namespace source
