// (text, location) pairs: literal strings and numbers of the code structures,
// comments, the directive collectors, type names used. A sorted array orders
// its texts ignoring ASCII letter case and keeps duplicates in arrival order.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "source/code_location.h"

namespace source {

class TStringLocArray {
 public:
  explicit TStringLocArray(bool sorted = false) : sorted_(sorted) {}
  static std::shared_ptr<TStringLocArray> Create(bool sorted) {
    return std::make_shared<TStringLocArray>(sorted);
  }

  // O(1): a sorted array puts its entries in order on the first read after a
  // change, so filling it stays linear.
  void Add(std::string_view text, TCodeLocation location);
  int GetCount() const { return static_cast<int>(items_.size()); }
  // REQUIRES: 0 <= index < GetCount()
  const std::string& GetText(int index) const;
  TCodeLocation GetLocation(int index) const;
  // The texts in array order.
  std::vector<std::string> GetStringList() const;
  // Index of the first entry whose text equals text ignoring case (sorted
  // arrays: binary search), -1 when none.
  int IndexOf(std::string_view text) const;
  bool IsSorted() const { return sorted_; }
  void Clear();

 private:
  struct Entry {
    std::string text;
    TCodeLocation location;
  };
  void EnsureOrder() const;

  bool sorted_;
  mutable std::vector<Entry> items_;
  // Reports may read from several threads; the first reader orders the array.
  mutable std::atomic<bool> in_order_{true};
  mutable std::mutex order_mutex_;
};
using IStringLocArray = std::shared_ptr<TStringLocArray>;

}  // namespace source
