// (text, location) pairs: literal strings and numbers of the code structures,
// comments, the directive collectors, type names used. A sorted array orders
// its texts ignoring ASCII letter case and keeps duplicates in arrival order.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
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
  // change, so filling it stays linear. Throws std::length_error once the
  // texts pass 4 GB.
  void Add(std::string_view text, TCodeLocation location);
  int GetCount() const { return static_cast<int>(items_.size()); }
  // REQUIRES: 0 <= index < GetCount(). The view lasts until the next change.
  std::string_view GetText(int index) const;
  TCodeLocation GetLocation(int index) const;
  // The texts in array order.
  std::vector<std::string> GetStringList() const;
  // Index of the first entry whose text equals text ignoring case (sorted
  // arrays: binary search), -1 when none.
  int IndexOf(std::string_view text) const;
  bool IsSorted() const { return sorted_; }
  void Clear();

 private:
  // A run's literal arrays hold hundreds of thousands of short texts: they
  // share one text, and the entries sit in blocks rather than one vector,
  // which would double (and copy) as it grows.
  struct Entry {
    uint32_t start, size;  // in texts_
    TCodeLocation location;
  };
  std::string_view TextOf(const Entry& e) const { return std::string_view(texts_).substr(e.start, e.size); }
  void EnsureOrder() const;

  bool sorted_;
  mutable std::deque<Entry> items_;
  std::string texts_;
  // Reports may read from several threads; the first reader orders the array.
  mutable std::atomic<bool> in_order_{true};
  mutable std::mutex order_mutex_;
};
using IStringLocArray = std::shared_ptr<TStringLocArray>;

}  // namespace source
