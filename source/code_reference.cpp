#include "source/code_reference.h"

#include <algorithm>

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

void TCodeReferenceList::SetItem(int index, const TCodeReference& ref) {
  items_[Idx(index)] = ref;
  if (sorted_) {
    bool before_ok = index == 0 || !(ref.Location < items_[Idx(index - 1)].Location);
    bool after_ok = index + 1 >= GetCount() || !(items_[Idx(index + 1)].Location < ref.Location);
    sorted_ = before_ok && after_ok;
  }
}

void TCodeReferenceList::Delete(int index) {
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

void TCodeReferenceList::Clear() {
  items_.clear();
  sorted_ = true;
}

void TCodeReferenceList::Add(const TCodeReference& ref) {
  if (sorted_ && !items_.empty() && ref.Location < items_.back().Location) sorted_ = false;
  items_.push_back(ref);
}

int TCodeReferenceList::InsertSorted(const TCodeReference& ref) {
  if (items_.empty() || !(ref.Location < items_.back().Location)) {
    items_.push_back(ref);
    return GetCount() - 1;
  }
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
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].Location == location) return static_cast<int>(i);
  return -1;
}

}  // namespace source
