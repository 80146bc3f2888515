/*
 * Stores every text end to end in one shared string, with entries that hold offset, length and
 * location. Adding to a sorted array only notes that order was lost; the next read through
 * EnsureOrder sorts the entries, never the texts. An unsorted array never loses the flag, so its
 * reads skip the lock.
 */
#include "source/string_loc_array.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "source/text_compare.h"

namespace source {

void TStringLocArray::Add(std::string_view text, TCodeLocation location) {
  // Offsets are 32-bit; subtracting on the right keeps the check itself from wrapping.
  if (text.size() > std::numeric_limits<uint32_t>::max() - texts_.size())
    throw std::length_error("TStringLocArray: texts over 4 GB");
  // Comparing with the last entry is enough while the flag holds: "b" then "B" keeps it, "b" then
  // "A" clears it.
  if (sorted_ && !items_.empty() && CompareTextAscii(text, TextOf(items_.back())) < 0)
    in_order_.store(false, std::memory_order_relaxed);
  items_.push_back(Entry{static_cast<uint32_t>(texts_.size()), static_cast<uint32_t>(text.size()), location});
  texts_.append(text);
}

void TStringLocArray::EnsureOrder() const {
  if (in_order_.load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> lock(order_mutex_);
  // Another reader may have sorted while this one waited for the lock.
  if (in_order_.load(std::memory_order_relaxed)) return;
  std::stable_sort(items_.begin(), items_.end(), [this](const Entry& a, const Entry& b) {
    return CompareTextAscii(TextOf(a), TextOf(b)) < 0;
  });
  in_order_.store(true, std::memory_order_release);
}

std::string_view TStringLocArray::GetText(int index) const {
  EnsureOrder();
  return TextOf(items_[static_cast<std::size_t>(index)]);
}

TCodeLocation TStringLocArray::GetLocation(int index) const {
  EnsureOrder();
  return items_[static_cast<std::size_t>(index)].location;
}

std::vector<std::string> TStringLocArray::GetStringList() const {
  EnsureOrder();
  std::vector<std::string> texts;
  texts.reserve(items_.size());
  for (const auto& e : items_) texts.emplace_back(TextOf(e));
  return texts;
}

int TStringLocArray::IndexOf(std::string_view text) const {
  EnsureOrder();
  if (sorted_) {
    auto pos = std::lower_bound(items_.begin(), items_.end(), text, [this](const Entry& e, std::string_view t) {
      return CompareTextAscii(TextOf(e), t) < 0;
    });
    // lower_bound gives the insertion point when nothing matches, so equality is still tested.
    if (pos != items_.end() && CompareTextAscii(TextOf(*pos), text) == 0)
      return static_cast<int>(pos - items_.begin());
    return -1;
  }
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (CompareTextAscii(TextOf(items_[i]), text) == 0) return static_cast<int>(i);
  return -1;
}

void TStringLocArray::Clear() {
  items_.clear();
  texts_.clear();
  in_order_.store(true);
}

}  // namespace source
