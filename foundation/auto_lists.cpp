#include "foundation/auto_lists.h"

#include <fstream>
#include <iterator>

#include "foundation/exceptions.h"
#include "foundation/string_utils.h"

namespace foundation {

void RaiseListIndexError(int index) {
  throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

void TAutoStringList::Check(int index) const {
  if (index < 0 || index >= GetCount()) RaiseListIndexError(index);
}

int TAutoStringList::LowerBound(std::string_view text) const {
  auto it = std::lower_bound(items_.begin(), items_.end(), text,
                             [](const TEntry& e, std::string_view t) { return CompareText(e.text, t) < 0; });
  return static_cast<int>(it - items_.begin());
}

int TAutoStringList::AddObject(std::string_view text, void* object) {
  if (!sorted_) {
    items_.push_back({std::string(text), object});
    return GetCount() - 1;
  }
  const int at = LowerBound(text);
  const bool present = at < GetCount() && CompareText(items_[static_cast<std::size_t>(at)].text, text) == 0;
  if (present) {
    if (duplicates_ == TDuplicates::kIgnore) return at;
    if (duplicates_ == TDuplicates::kError) throw std::logic_error("String list does not allow duplicates");
  }
  items_.insert(items_.begin() + at, {std::string(text), object});
  return at;
}

void TAutoStringList::AddStrings(const TAutoStringList& other) {
  // Copy first: other may be this list.
  const std::vector<TEntry> entries = other.items_;
  for (const TEntry& e : entries) AddObject(e.text, e.object);
}

void TAutoStringList::InsertObject(int index, std::string_view text, void* object) {
  if (sorted_) throw std::logic_error("Operation not allowed on sorted list");
  if (index < 0 || index > GetCount()) RaiseListIndexError(index);
  items_.insert(items_.begin() + index, {std::string(text), object});
}

void TAutoStringList::Assign(const TAutoStringList& other) {
  if (&other == this) return;
  items_ = other.items_;
  sorted_ = other.sorted_;
  duplicates_ = other.duplicates_;
  encoding_ = other.encoding_;
  line_break_ = other.line_break_;
}

void TAutoStringList::Delete(int index) {
  Check(index);
  items_.erase(items_.begin() + index);
}

const std::string& TAutoStringList::GetString(int index) const {
  Check(index);
  return items_[static_cast<std::size_t>(index)].text;
}

void TAutoStringList::SetString(int index, std::string_view text) {
  Check(index);
  if (sorted_) throw std::logic_error("Operation not allowed on sorted list");
  items_[static_cast<std::size_t>(index)].text = text;
}

void* TAutoStringList::GetObject(int index) const {
  Check(index);
  return items_[static_cast<std::size_t>(index)].object;
}

void TAutoStringList::SetObject(int index, void* object) {
  Check(index);
  items_[static_cast<std::size_t>(index)].object = object;
}

int TAutoStringList::IndexOf(std::string_view text) const {
  if (sorted_) {
    const int at = LowerBound(text);
    return at < GetCount() && CompareText(items_[static_cast<std::size_t>(at)].text, text) == 0 ? at : -1;
  }
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (SameText(items_[i].text, text)) return static_cast<int>(i);
  return -1;
}

int TAutoStringList::IndexOfObject(const void* object) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].object == object) return static_cast<int>(i);
  return -1;
}

std::string TAutoStringList::GetText() const {
  std::string r;
  for (const TEntry& e : items_) {
    r += e.text;
    r += line_break_;
  }
  return r;
}

void TAutoStringList::SetText(std::string_view text) {
  items_.clear();
  for (std::string& line : SplitLines(text)) AddObject(line, nullptr);
}

void TAutoStringList::SetSorted(bool sorted) {
  if (sorted && !sorted_) Sort();
  sorted_ = sorted;
}

void TAutoStringList::Sort() {
  std::stable_sort(items_.begin(), items_.end(),
                   [](const TEntry& a, const TEntry& b) { return CompareText(a.text, b.text) < 0; });
}

void TAutoStringList::CustomSort(const std::function<int(const TAutoStringList&, int, int)>& compare) {
  // Sort an index permutation so the comparer sees the list as it stands.
  std::vector<int> order(items_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
  std::vector<TEntry> sorted;
  sorted.reserve(items_.size());
  for (int i : order) sorted.push_back(std::move(items_[static_cast<std::size_t>(i)]));
  items_.swap(sorted);
  sorted_ = false;
}

void TAutoStringList::CustomSortEntries(const std::function<int(const TEntry&, const TEntry&)>& compare) {
  std::stable_sort(items_.begin(), items_.end(),
                   [&](const TEntry& a, const TEntry& b) { return compare(a, b) < 0; });
  sorted_ = false;
}

void TAutoStringList::LoadFromFile(const std::string& file_name) {
  TDecodedText decoded = ReadTextFile(file_name);
  encoding_ = decoded.encoding;
  SetText(decoded.text);
}

void TAutoStringList::LoadFromStream(std::istream& in) {
  TDecodedText decoded = ReadTextStream(in);
  encoding_ = decoded.encoding;
  SetText(decoded.text);
}

void TAutoStringList::LoadFromStream(std::istream& in, TTextEncoding encoding) {
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  encoding_ = encoding;
  SetText(DecodeTextAs(bytes, encoding));
}

void TAutoStringList::SaveToFile(const std::string& file_name, TTextEncoding encoding) const {
  WriteFileAtomic(file_name, EncodeText(GetText(), encoding));
}

void SortStringListDesc(TAutoStringList& list) {
  list.SetSorted(false);
  list.CustomSortEntries([](const TAutoStringList::TEntry& a, const TAutoStringList::TEntry& b) {
    return CompareText(b.text, a.text);
  });
}

void RemoveEmpty(TAutoStringList& list) {
  for (int i = list.GetCount() - 1; i >= 0; --i)
    if (list.GetString(i).empty()) list.Delete(i);
}

}  // namespace foundation
