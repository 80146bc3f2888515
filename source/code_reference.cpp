#include "source/code_reference.h"

#include <algorithm>
#include <array>
#include <functional>
#include <mutex>
#include <type_traits>

namespace source {

bool TCodeReferenceListEnumerator::MoveNext() {
  if (index_ + 1 >= list_->GetCount()) return false;
  ++index_;
  current_ = list_->GetReference(index_);
  return true;
}

// Blocks are raw storage: references are copied in and out as bytes.
static_assert(std::is_trivially_copyable_v<TCodeReference> &&
              std::is_trivially_destructible_v<TCodeReference>);

TCodeReferenceList::TCodeReferenceList(int capacity, int /*grow_by*/) {
  if (capacity > static_cast<int>(kInlineCapacity)) Reallocate(static_cast<std::uint32_t>(capacity));
}

TCodeReferenceList::TCodeReferenceList(const TCodeReferenceList& other) { CopyFrom(other); }

TCodeReferenceList::TCodeReferenceList(TCodeReferenceList&& other) noexcept { TakeFrom(other); }

std::shared_ptr<TCodeReferenceList> TCodeReferenceList::Create(int capacity, int grow_by) {
  return std::make_shared<TCodeReferenceList>(capacity, grow_by);
}

namespace {

// Short unsorted lists are scanned: cheaper than making an index for them.
constexpr std::size_t kScanLimit = 128;

// Up to this capacity a full list doubles.
constexpr std::uint32_t kDoublingLimit = 16;

// Index building is rare; a few shared locks keep each list small.
std::mutex& IndexMutexFor(const void* list) {
  static std::array<std::mutex, 64> mutexes;
  return mutexes[std::hash<const void*>{}(list) % mutexes.size()];
}

}  // namespace

void TCodeReferenceList::ReleaseBlock() {
  if (!on_block_) return;
  InvalidateIndex();
  if (block_.index) std::allocator<std::int32_t>().deallocate(block_.index, block_.capacity);
  std::allocator<TCodeReference>().deallocate(block_.items, block_.capacity);
  on_block_ = false;
  std::construct_at(&inline_);
}

void TCodeReferenceList::Reallocate(std::uint32_t capacity) {
  if (capacity <= kInlineCapacity) {
    if (!on_block_) return;
    TCodeReference kept[kInlineCapacity];
    std::copy(block_.items, block_.items + count_, kept);
    ReleaseBlock();
    std::copy(kept, kept + count_, &inline_);
    return;
  }
  TCodeReference* items = std::allocator<TCodeReference>().allocate(capacity);
  std::copy(Data(), Data() + count_, items);
  ReleaseBlock();  // the index goes too; it is made again when needed
  block_ = TBlock{items, nullptr, capacity, 0};
  on_block_ = true;
}

void TCodeReferenceList::GrowForOne() {
  const std::uint32_t capacity = Capacity();
  if (count_ < capacity) return;
  // A long list grows by half, not double: most long lists belong to
  // elements used all over the project and keep their spare to the end of
  // the run. Appends stay O(1) amortised.
  Reallocate(capacity < kDoublingLimit ? capacity * 2 : capacity + capacity / 2);
}

void TCodeReferenceList::ShrinkToFit() {
  if (on_block_ && count_ < block_.capacity) Reallocate(count_);
}

void TCodeReferenceList::CopyFrom(const TCodeReferenceList& other) {
  count_ = 0;
  if (other.count_ > Capacity()) Reallocate(other.count_);
  std::copy(other.begin(), other.end(), Data());
  count_ = other.count_;
  sorted_ = other.sorted_;
}

void TCodeReferenceList::TakeFrom(TCodeReferenceList& other) {
  if (other.on_block_) {
    ReleaseBlock();
    block_ = other.block_;
    on_block_ = true;
    other.on_block_ = false;
    std::construct_at(&other.inline_);
    count_ = other.count_;
  } else {
    CopyFrom(other);
  }
  sorted_ = other.sorted_;
  other.Clear();
}

TCodeReferenceList& TCodeReferenceList::operator=(const TCodeReferenceList& other) {
  if (this != &other) {
    CopyFrom(other);
    InvalidateIndex();
  }
  return *this;
}

TCodeReferenceList& TCodeReferenceList::operator=(TCodeReferenceList&& other) noexcept {
  if (this != &other) {
    TakeFrom(other);
    InvalidateIndex();
  }
  return *this;
}

void TCodeReferenceList::SetItem(int index, const TCodeReference& ref) {
  InvalidateIndex();
  TCodeReference* items = Data();
  items[Idx(index)] = ref;
  if (sorted_) {
    bool before_ok = index == 0 || !(ref.Location < items[Idx(index - 1)].Location);
    bool after_ok = index + 1 >= GetCount() || !(items[Idx(index + 1)].Location < ref.Location);
    sorted_ = before_ok && after_ok;
  }
}

void TCodeReferenceList::Delete(int index) {
  InvalidateIndex();
  TCodeReference* items = Data();
  std::copy(items + index + 1, items + count_, items + index);
  --count_;
}

void TCodeReferenceList::Clear() {
  InvalidateIndex();
  count_ = 0;
  sorted_ = true;
}

void TCodeReferenceList::Add(const TCodeReference& ref) {
  const TCodeReference copy = ref;  // ref may lie in this list's storage
  GrowForOne();
  TCodeReference* items = Data();
  if (sorted_ && count_ > 0 && copy.Location < items[count_ - 1].Location) sorted_ = false;
  if (!sorted_ && index_valid_.load(std::memory_order_relaxed)) {
    // An append at or after the last indexed location keeps the index whole.
    if (block_.index_count > 0 && !(copy.Location < items[block_.index[block_.index_count - 1]].Location))
      block_.index[block_.index_count++] = static_cast<std::int32_t>(count_);
    else
      InvalidateIndex();
  }
  items[count_] = copy;
  ++count_;
}

int TCodeReferenceList::InsertSorted(const TCodeReference& ref) {
  if (count_ == 0 || !(ref.Location < Data()[count_ - 1].Location)) {
    Add(ref);
    return GetCount() - 1;
  }
  InvalidateIndex();
  if (!sorted_) {
    // Restore order once; stable so equal locations keep their arrival order.
    std::stable_sort(begin(), end(), [](const TCodeReference& a, const TCodeReference& b) {
      return a.Location < b.Location;
    });
    sorted_ = true;
  }
  const TCodeReference copy = ref;
  const std::size_t at = static_cast<std::size_t>(
      std::upper_bound(begin(), end(), copy.Location,
                       [](TCodeLocation loc, const TCodeReference& r) { return loc < r.Location; }) -
      begin());
  GrowForOne();
  TCodeReference* items = Data();
  std::copy_backward(items + at, items + count_, items + count_ + 1);
  items[at] = copy;
  ++count_;
  return static_cast<int>(at);
}

int TCodeReferenceList::FindByLocation(TCodeLocation location) const {
  if (sorted_) {
    auto pos = std::lower_bound(begin(), end(), location,
                                [](const TCodeReference& r, TCodeLocation loc) {
                                  return r.Location < loc;
                                });
    if (pos != end() && pos->Location == location)
      return static_cast<int>(pos - begin());
    return -1;
  }
  const TCodeReference* items = Data();
  if (count_ <= kScanLimit) {
    for (std::size_t i = 0; i < count_; ++i)
      if (items[i].Location == location) return static_cast<int>(i);
    return -1;
  }
  if (!index_valid_.load(std::memory_order_acquire)) BuildIndex();
  const std::int32_t* index = block_.index;
  const std::int32_t* index_end = index + block_.index_count;
  auto pos = std::lower_bound(index, index_end, location, [items](std::int32_t i, TCodeLocation loc) {
    return items[Idx(i)].Location < loc;
  });
  if (pos != index_end && items[Idx(*pos)].Location == location) return *pos;
  return -1;
}

void TCodeReferenceList::BuildIndex() const {
  std::lock_guard<std::mutex> lock(IndexMutexFor(this));
  if (index_valid_.load(std::memory_order_relaxed)) return;
  // Only lists past the scan limit get here, and those are on a block.
  if (!block_.index) block_.index = std::allocator<std::int32_t>().allocate(block_.capacity);
  std::int32_t* index = block_.index;
  for (std::uint32_t i = 0; i < count_; ++i) index[i] = static_cast<std::int32_t>(i);
  block_.index_count = count_;
  // Equal locations stay in list order, so the first hit is the first in the list.
  const TCodeReference* items = Data();
  std::stable_sort(index, index + count_, [items](std::int32_t a, std::int32_t b) {
    return items[Idx(a)].Location < items[Idx(b)].Location;
  });
  index_valid_.store(true, std::memory_order_release);
}

}  // namespace source
