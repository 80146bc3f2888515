#include "source/code_reference.h"

#include <algorithm>
#include <array>
#include <functional>
#include <mutex>

namespace source {

bool TCodeReferenceListEnumerator::MoveNext() {
  if (index_ + 1 >= list_->GetCount()) return false;
  ++index_;
  current_ = list_->GetReference(index_);
  return true;
}

TCodeReferenceList::TCodeReferenceList(int capacity, int /*grow_by*/) {
  if (capacity > 0) items_.reserve(static_cast<std::size_t>(capacity));
}

std::shared_ptr<TCodeReferenceList> TCodeReferenceList::Create(int capacity, int grow_by) {
  return std::make_shared<TCodeReferenceList>(capacity, grow_by);
}

namespace {

// Short unsorted lists are scanned: cheaper than making an index for them.
constexpr std::size_t kScanLimit = 128;

// Index building is rare; a few shared locks keep each list small.
std::mutex& IndexMutexFor(const void* list) {
  static std::array<std::mutex, 64> mutexes;
  return mutexes[std::hash<const void*>{}(list) % mutexes.size()];
}

}  // namespace

TCodeReferenceList& TCodeReferenceList::operator=(const TCodeReferenceList& other) {
  if (this != &other) {
    items_ = other.items_;
    sorted_ = other.sorted_;
    InvalidateIndex();
  }
  return *this;
}

TCodeReferenceList& TCodeReferenceList::operator=(TCodeReferenceList&& other) noexcept {
  if (this != &other) {
    items_ = std::move(other.items_);
    sorted_ = other.sorted_;
    InvalidateIndex();
    other.Clear();
  }
  return *this;
}

void TCodeReferenceList::SetItem(int index, const TCodeReference& ref) {
  InvalidateIndex();
  items_[Idx(index)] = ref;
  if (sorted_) {
    bool before_ok = index == 0 || !(ref.Location < items_[Idx(index - 1)].Location);
    bool after_ok = index + 1 >= GetCount() || !(items_[Idx(index + 1)].Location < ref.Location);
    sorted_ = before_ok && after_ok;
  }
}

void TCodeReferenceList::Delete(int index) {
  InvalidateIndex();
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

void TCodeReferenceList::Clear() {
  InvalidateIndex();
  items_.clear();
  sorted_ = true;
}

void TCodeReferenceList::Add(const TCodeReference& ref) {
  if (sorted_ && !items_.empty() && ref.Location < items_.back().Location) sorted_ = false;
  if (!sorted_ && index_valid_.load(std::memory_order_relaxed)) {
    // An append at or after the last indexed location keeps the index whole.
    if (!index_->empty() && !(ref.Location < items_[Idx(index_->back())].Location))
      index_->push_back(static_cast<std::int32_t>(items_.size()));
    else
      InvalidateIndex();
  }
  items_.push_back(ref);
}

int TCodeReferenceList::InsertSorted(const TCodeReference& ref) {
  if (items_.empty() || !(ref.Location < items_.back().Location)) {
    Add(ref);
    return GetCount() - 1;
  }
  InvalidateIndex();
  if (!sorted_) {
    // Restore order once; stable so equal locations keep their arrival order.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const TCodeReference& a, const TCodeReference& b) {
                       return a.Location < b.Location;
                     });
    sorted_ = true;
  }
  auto pos = std::upper_bound(items_.begin(), items_.end(), ref.Location,
                              [](TCodeLocation loc, const TCodeReference& r) {
                                return loc < r.Location;
                              });
  pos = items_.insert(pos, ref);
  return static_cast<int>(pos - items_.begin());
}

int TCodeReferenceList::FindByLocation(TCodeLocation location) const {
  if (sorted_) {
    auto pos = std::lower_bound(items_.begin(), items_.end(), location,
                                [](const TCodeReference& r, TCodeLocation loc) {
                                  return r.Location < loc;
                                });
    if (pos != items_.end() && pos->Location == location)
      return static_cast<int>(pos - items_.begin());
    return -1;
  }
  if (items_.size() <= kScanLimit) {
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (items_[i].Location == location) return static_cast<int>(i);
    return -1;
  }
  if (!index_valid_.load(std::memory_order_acquire)) BuildIndex();
  const std::vector<std::int32_t>& index = *index_;
  auto pos = std::lower_bound(index.begin(), index.end(), location, [this](std::int32_t i, TCodeLocation loc) {
    return items_[Idx(i)].Location < loc;
  });
  if (pos != index.end() && items_[Idx(*pos)].Location == location) return *pos;
  return -1;
}

void TCodeReferenceList::BuildIndex() const {
  std::lock_guard<std::mutex> lock(IndexMutexFor(this));
  if (index_valid_.load(std::memory_order_relaxed)) return;
  if (!index_) index_ = std::make_unique<std::vector<std::int32_t>>();
  std::vector<std::int32_t>& index = *index_;
  index.resize(items_.size());
  for (std::size_t i = 0; i < index.size(); ++i) index[i] = static_cast<std::int32_t>(i);
  // Equal locations stay in list order, so the first hit is the first in the list.
  std::stable_sort(index.begin(), index.end(), [this](std::int32_t a, std::int32_t b) {
    return items_[Idx(a)].Location < items_[Idx(b)].Location;
  });
  index_valid_.store(true, std::memory_order_release);
}

}  // namespace source
