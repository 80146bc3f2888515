#include "source/code_reference.h"

#include <algorithm>
#include <array>
#include <functional>
#include <mutex>
#include <stdexcept>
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
  Reallocate(static_cast<std::uint32_t>(std::max(capacity, 1)));
}

TCodeReferenceList::TCodeReferenceList(const TCodeReferenceList& other) { *this = other; }

std::shared_ptr<TCodeReferenceList> TCodeReferenceList::Create(int capacity, int grow_by) {
  return std::make_shared<TCodeReferenceList>(capacity, grow_by);
}

namespace {

// Short unsorted lists are scanned: cheaper than making an index for them.
constexpr std::size_t kScanLimit = 128;

// What the head's capacity field holds.
constexpr std::uint32_t kMaxCapacity = (std::uint32_t{1} << 30) - 1;

// Up to this capacity a full list doubles.
constexpr std::uint32_t kDoublingLimit = 16;

// Index building is rare; a few shared locks keep each list small.
std::mutex& IndexMutexFor(const void* list) {
  static std::array<std::mutex, 64> mutexes;
  return mutexes[std::hash<const void*>{}(list) % mutexes.size()];
}

// Blocks are counted in words, which keeps the head and references aligned.
using TWord = std::uint64_t;

// The block of `capacity`: head, references, and for a long list the tail.
std::size_t BlockWords(std::uint32_t capacity, std::size_t head, std::size_t tail) {
  std::size_t bytes = head + capacity * sizeof(TCodeReference);
  if (capacity > kScanLimit) bytes += tail;
  return (bytes + sizeof(TWord) - 1) / sizeof(TWord);
}

}  // namespace

TCodeReferenceList::TIndexTail* TCodeReferenceList::Tail() const {
  if (!head_ || head_->capacity <= kScanLimit) return nullptr;
  return reinterpret_cast<TIndexTail*>(ItemsOf(head_) + head_->capacity);
}

void TCodeReferenceList::ReleaseBlock() {
  if (!head_) return;
  if (TIndexTail* tail = Tail()) {
    if (tail->index) std::allocator<std::int32_t>().deallocate(tail->index, head_->capacity);
    std::destroy_at(tail);
  }
  const std::size_t words = BlockWords(head_->capacity, sizeof(THead), sizeof(TIndexTail));
  std::allocator<TWord>().deallocate(reinterpret_cast<TWord*>(head_), words);
  head_ = nullptr;
}

void TCodeReferenceList::Reallocate(std::uint32_t capacity) {
  if (capacity > kMaxCapacity) throw std::length_error("Too many references of one element");
  const std::uint32_t count = head_ ? head_->count : 0;
  const bool sorted = Sorted();
  TWord* words = std::allocator<TWord>().allocate(BlockWords(capacity, sizeof(THead), sizeof(TIndexTail)));
  THead* head = std::construct_at(reinterpret_cast<THead*>(words));
  head->count = count;
  head->capacity = capacity;
  head->sorted = sorted ? 1u : 0u;
  head->settled = 0;
  if (count > 0) std::copy(Data(), Data() + count, ItemsOf(head));
  ReleaseBlock();  // the index goes too; it is made again when needed
  head_ = head;
  if (capacity > kScanLimit) std::construct_at(Tail());
}

void TCodeReferenceList::MakeFirstBlock() {
  static_assert(kScanLimit >= 1, "a block of one has no index tail");
  TWord* words = std::allocator<TWord>().allocate(BlockWords(1, sizeof(THead), sizeof(TIndexTail)));
  THead* head = std::construct_at(reinterpret_cast<THead*>(words));
  head->count = 0;
  head->capacity = 1;
  head->sorted = 1;
  head->settled = 0;
  head_ = head;
}

void TCodeReferenceList::AddFirst(const TCodeReference& ref) {
  const TCodeReference copy = ref;
  MakeFirstBlock();
  ItemsOf(head_)[0] = copy;
  head_->count = 1;
}

void TCodeReferenceList::GrowForOne() {
  const std::uint32_t capacity = head_ ? head_->capacity : 0;
  if (head_ && head_->count < capacity) return;
  // A long list grows by half, not double: most long lists belong to
  // elements used all over the project and keep their spare to the end of
  // the run. Appends stay O(1) amortised.
  // One goes to three, not two: a block of three fills its allocation
  // size class as one does, and most second references have a third.
  const std::uint32_t grown = capacity <= 1   ? capacity * 2 + 1
                              : capacity < kDoublingLimit ? capacity * 2
                                                          : capacity + capacity / 2;
  Reallocate(grown);
}

void TCodeReferenceList::ShrinkToFit() {
  if (!head_) return;
  if (head_->count < head_->capacity) Reallocate(std::max(head_->count, 1u));
  head_->settled = 1;
}

TCodeReferenceList& TCodeReferenceList::operator=(const TCodeReferenceList& other) {
  if (this == &other) return *this;
  if (!other.head_) {
    ReleaseBlock();
    return *this;
  }
  const std::uint32_t count = other.head_->count;
  if (!head_ || head_->capacity < count) {
    ReleaseBlock();
    Reallocate(std::max(count, 1u));
  }
  InvalidateIndex();
  std::copy(other.begin(), other.end(), Data());
  head_->count = count;
  head_->sorted = other.head_->sorted;
  return *this;
}

void TCodeReferenceList::SetItem(int index, const TCodeReference& ref) {
  InvalidateIndex();
  TCodeReference* items = Data();
  items[Idx(index)] = ref;
  if (head_->sorted) {
    bool before_ok = index == 0 || !(ref.Location < items[Idx(index - 1)].Location);
    bool after_ok = index + 1 >= GetCount() || !(items[Idx(index + 1)].Location < ref.Location);
    head_->sorted = before_ok && after_ok;
  }
}

void TCodeReferenceList::Delete(int index) {
  InvalidateIndex();
  TCodeReference* items = Data();
  std::copy(items + index + 1, items + head_->count, items + index);
  --head_->count;
}

void TCodeReferenceList::Clear() {
  if (!head_) return;
  InvalidateIndex();
  head_->count = 0;
  head_->sorted = 1;
}

bool TCodeReferenceList::AddSlowly(const TCodeReference& ref) {
  const TCodeReference copy = ref;  // ref may lie in this list's storage
  const bool regrows = head_ && head_->settled && head_->count == head_->capacity;
  GrowForOne();
  TCodeReference* items = Data();
  const std::uint32_t count = head_->count;
  if (head_->sorted && count > 0 && copy.Location < items[count - 1].Location) head_->sorted = 0;
  if (!head_->sorted) {
    TIndexTail* tail = Tail();
    if (tail && tail->valid.load(std::memory_order_relaxed)) {
      // An append at or after the last indexed location keeps the index whole.
      if (tail->index_count > 0 && !(copy.Location < items[tail->index[tail->index_count - 1]].Location))
        tail->index[tail->index_count++] = static_cast<std::int32_t>(count);
      else
        InvalidateIndex();
    }
  }
  items[count] = copy;
  head_->count = count + 1;
  return regrows;
}

int TCodeReferenceList::InsertSorted(const TCodeReference& ref) {
  const int count = GetCount();
  if (count == 0 || !(ref.Location < Data()[count - 1].Location)) {
    Add(ref);
    return GetCount() - 1;
  }
  InvalidateIndex();
  if (!head_->sorted) {
    // Restore order once; stable so equal locations keep their arrival order.
    std::stable_sort(begin(), end(), [](const TCodeReference& a, const TCodeReference& b) {
      return a.Location < b.Location;
    });
    head_->sorted = 1;
  }
  const TCodeReference copy = ref;
  const std::size_t at = static_cast<std::size_t>(
      std::upper_bound(begin(), end(), copy.Location,
                       [](TCodeLocation loc, const TCodeReference& r) { return loc < r.Location; }) -
      begin());
  GrowForOne();
  TCodeReference* items = Data();
  std::copy_backward(items + at, items + head_->count, items + head_->count + 1);
  items[at] = copy;
  ++head_->count;
  return static_cast<int>(at);
}

int TCodeReferenceList::FindByLocation(TCodeLocation location) const {
  if (Sorted()) {
    auto pos = std::lower_bound(begin(), end(), location,
                                [](const TCodeReference& r, TCodeLocation loc) {
                                  return r.Location < loc;
                                });
    if (pos != end() && pos->Location == location)
      return static_cast<int>(pos - begin());
    return -1;
  }
  const TCodeReference* items = Data();
  const std::size_t count = head_->count;
  if (count <= kScanLimit) {
    for (std::size_t i = 0; i < count; ++i)
      if (items[i].Location == location) return static_cast<int>(i);
    return -1;
  }
  // Past the scan limit the block has a tail.
  const TIndexTail* tail = Tail();
  if (!tail->valid.load(std::memory_order_acquire)) BuildIndex();
  const std::int32_t* index = tail->index;
  const std::int32_t* index_end = index + tail->index_count;
  auto pos = std::lower_bound(index, index_end, location, [items](std::int32_t i, TCodeLocation loc) {
    return items[Idx(i)].Location < loc;
  });
  if (pos != index_end && items[Idx(*pos)].Location == location) return *pos;
  return -1;
}

void TCodeReferenceList::BuildIndex() const {
  std::lock_guard<std::mutex> lock(IndexMutexFor(this));
  TIndexTail* tail = Tail();
  if (tail->valid.load(std::memory_order_relaxed)) return;
  const std::uint32_t count = head_->count;
  if (!tail->index) tail->index = std::allocator<std::int32_t>().allocate(head_->capacity);
  std::int32_t* index = tail->index;
  for (std::uint32_t i = 0; i < count; ++i) index[i] = static_cast<std::int32_t>(i);
  tail->index_count = count;
  // Equal locations stay in list order, so the first hit is the first in the list.
  const TCodeReference* items = Data();
  std::stable_sort(index, index + count, [items](std::int32_t a, std::int32_t b) {
    return items[Idx(a)].Location < items[Idx(b)].Location;
  });
  tail->valid.store(true, std::memory_order_release);
}

}  // namespace source
