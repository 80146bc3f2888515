#include "source/string_loc_array.h"

#include <algorithm>

#include "source/text_compare.h"

namespace source {

void TStringLocArray::Add(std::string_view text, TCodeLocation location) {
  if (sorted_ && !items_.empty() && CompareTextAscii(text, items_.back().text) < 0)
    in_order_.store(false, std::memory_order_relaxed);
  items_.push_back(Entry{std::string(text), location});
}

void TStringLocArray::EnsureOrder() const {
  if (in_order_.load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> lock(order_mutex_);
  if (in_order_.load(std::memory_order_relaxed)) return;
  std::stable_sort(items_.begin(), items_.end(), [](const Entry& a, const Entry& b) {
    return CompareTextAscii(a.text, b.text) < 0;
  });
  in_order_.store(true, std::memory_order_release);
}

const std::string& TStringLocArray::GetText(int index) const {
  EnsureOrder();
  return items_[static_cast<std::size_t>(index)].text;
}

TCodeLocation TStringLocArray::GetLocation(int index) const {
  EnsureOrder();
  return items_[static_cast<std::size_t>(index)].location;
}

std::vector<std::string> TStringLocArray::GetStringList() const {
  EnsureOrder();
  std::vector<std::string> texts;
  texts.reserve(items_.size());
  for (const auto& e : items_) texts.push_back(e.text);
  return texts;
}

int TStringLocArray::IndexOf(std::string_view text) const {
  EnsureOrder();
  if (sorted_) {
    auto pos = std::lower_bound(items_.begin(), items_.end(), text,
                                [](const Entry& e, std::string_view t) {
                                  return CompareTextAscii(e.text, t) < 0;
                                });
    if (pos != items_.end() && CompareTextAscii(pos->text, text) == 0)
      return static_cast<int>(pos - items_.begin());
    return -1;
  }
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (CompareTextAscii(items_[i].text, text) == 0) return static_cast<int>(i);
  return -1;
}

void TStringLocArray::Clear() {
  items_.clear();
  in_order_.store(true);
}

}  // namespace source
