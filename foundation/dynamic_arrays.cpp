/*
 * Keeps texts in the order added, searched linearly under a case rule fixed at construction, with
 * room reserved up front.
 */
#include "foundation/dynamic_arrays.h"

#include "foundation/string_utils.h"

namespace foundation {

TDynStringArray::TDynStringArray(int initial_capacity, bool case_sensitive, int grow_by)
    : initial_capacity_(std::max(initial_capacity, 0)),
      case_sensitive_(case_sensitive),
      grow_by_(std::max(grow_by, 1)) {
  items_.reserve(static_cast<std::size_t>(initial_capacity_));
}

int TDynStringArray::Add(std::string_view text) {
  // Full at 10 with step 4, the storage grows to 20; from 0 it grows to 4.
  if (items_.size() == items_.capacity()) items_.reserve(GrownCapacity(items_.size(), grow_by_));
  items_.emplace_back(text);
  return GetCount() - 1;
}

int TDynStringArray::IndexOf(std::string_view text) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (case_sensitive_ ? items_[i] == text : SameText(items_[i], text)) return static_cast<int>(i);
  return -1;
}

void TDynStringArray::Clear() {
  // Swapping with an empty vector frees the grown storage, which clear() would keep.
  std::vector<std::string>().swap(items_);
  items_.reserve(static_cast<std::size_t>(initial_capacity_));
}

}  // namespace foundation
