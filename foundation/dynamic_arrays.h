#pragma once
// Growable arrays and a bounded stack of object references.
//
// TDynPointerArray keeps its storage length apart from its count, so an index
// can be set beyond the count (the predefined-element registry indexes it by
// string id). Items are plain pointers; an array created as owning deletes its
// items when destroyed, otherwise the objects belong to someone else (model
// elements belong to their pools).

#include <algorithm>
#include <cassert>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/exceptions.h"

namespace foundation {

// The storage size after a full array of `size` grows: at least the grow
// step, and at least double, so a long run of appends stays linear however
// small the step.
inline std::size_t GrownCapacity(std::size_t size, int grow_by) {
  return size + std::max(static_cast<std::size_t>(grow_by), size);
}

template <typename T>
class TDynPointerArray {
 public:
  // Storage of initial_capacity empty slots, count 0.
  TDynPointerArray(int initial_capacity, bool owns_objects, int grow_by)
      : initial_capacity_(std::max(initial_capacity, 0)),
        grow_by_(std::max(grow_by, 1)),  // a zero step would never grow
        owns_objects_(owns_objects),
        items_(static_cast<std::size_t>(initial_capacity_), nullptr) {}
  TDynPointerArray(const TDynPointerArray&) = delete;
  TDynPointerArray& operator=(const TDynPointerArray&) = delete;
  ~TDynPointerArray() { FreeItems(); }

  // Appends item and returns its index.
  int Add(T* item) {
    if (count_ == Length()) items_.resize(items_.size() + static_cast<std::size_t>(grow_by_), nullptr);
    items_[static_cast<std::size_t>(count_)] = item;
    return count_++;
  }

  // Appends item unless the same reference is among the counted items;
  // returns its index either way.
  int AddIfAbsent(T* item) {
    const int i = IndexOf(item);
    return i >= 0 ? i : Add(item);
  }

  // Grows the storage to index + grow step + 1 when needed. A negative index
  // throws std::out_of_range.
  void SetItem(int index, T* item) {
    if (index < 0) throw std::out_of_range("Array index out of bounds (" + std::to_string(index) + ")");
    if (index >= Length()) items_.resize(static_cast<std::size_t>(index + grow_by_ + 1), nullptr);
    if (index >= count_) count_ = index + 1;
    items_[static_cast<std::size_t>(index)] = item;
  }

  // The item at index, nullptr for an empty slot or an index outside the storage.
  T* GetItem(int index) const {
    if (index < 0 || index >= Length()) return nullptr;
    return items_[static_cast<std::size_t>(index)];
  }
  T* operator[](int index) const { return GetItem(index); }

  // -1 when item is not among the counted items.
  int IndexOf(const T* item) const {
    for (int i = 0; i < count_; ++i)
      if (items_[static_cast<std::size_t>(i)] == item) return i;
    return -1;
  }

  // Removes the empty entries, keeping the order of the others.
  void Pack() {
    auto end = std::remove(items_.begin(), items_.begin() + count_, nullptr);
    const auto packed = static_cast<int>(end - items_.begin());
    std::fill(end, items_.begin() + count_, nullptr);
    count_ = packed;
  }

  // Count 0 and fresh storage of initial-capacity empty slots; frees no object.
  void Clear() {
    std::vector<T*>(static_cast<std::size_t>(initial_capacity_), nullptr).swap(items_);
    count_ = 0;
  }

  int GetCount() const { return count_; }
  int Count() const { return count_; }
  // Direct access to the storage, its length, the initial capacity and the step.
  T* const* Items() const { return items_.data(); }
  T** Items() { return items_.data(); }
  int Length() const { return static_cast<int>(items_.size()); }
  int InitialCapacity() const { return initial_capacity_; }
  int GrowBy() const { return grow_by_; }
  bool OwnsObjects() const { return owns_objects_; }

  // Range over the counted items (empty slots included).
  T* const* begin() const { return items_.data(); }
  T* const* end() const { return items_.data() + count_; }

 private:
  void FreeItems() {
    if constexpr (!std::is_void_v<T>) {
      if (owns_objects_)
        for (int i = 0; i < count_; ++i) delete items_[static_cast<std::size_t>(i)];
    } else {
      assert(!owns_objects_);
    }
  }

  int initial_capacity_;
  int grow_by_;
  bool owns_objects_;
  int count_ = 0;        // invariant: count_ <= items_.size()
  std::vector<T*> items_;  // the storage; its size is the storage length
};

template <typename T>
using IDynPointerArray = std::shared_ptr<TDynPointerArray<T>>;

// A list of pointer pairs in two parallel columns.
template <typename A, typename B = A>
class TDynDoublePointerArray {
 public:
  TDynDoublePointerArray(int initial_capacity, int grow_by)
      : initial_capacity_(std::max(initial_capacity, 0)), grow_by_(std::max(grow_by, 1)) {
    Reserve();
  }

  int AddPair(A* a, B* b) {
    if (first_.size() == first_.capacity()) {
      const std::size_t capacity = GrownCapacity(first_.size(), grow_by_);
      first_.reserve(capacity);
      second_.reserve(capacity);
    }
    first_.push_back(a);
    second_.push_back(b);
    return GetCount() - 1;
  }
  // The first pair (a, b) in this order, -1 when none.
  int IndexOfPair(const A* a, const B* b) const {
    for (std::size_t i = 0; i < first_.size(); ++i)
      if (first_[i] == a && second_[i] == b) return static_cast<int>(i);
    return -1;
  }
  void Clear() {
    std::vector<A*>().swap(first_);
    std::vector<B*>().swap(second_);
    Reserve();
  }
  int GetCount() const { return static_cast<int>(first_.size()); }
  A* First(int index) const { return first_.at(static_cast<std::size_t>(index)); }
  B* Second(int index) const { return second_.at(static_cast<std::size_t>(index)); }

 private:
  void Reserve() {
    first_.reserve(static_cast<std::size_t>(initial_capacity_));
    second_.reserve(static_cast<std::size_t>(initial_capacity_));
  }
  int initial_capacity_;
  int grow_by_;
  std::vector<A*> first_;
  std::vector<B*> second_;  // invariant: same size as first_
};

template <typename A, typename B = A>
using IDynDoublePointerArray = std::shared_ptr<TDynDoublePointerArray<A, B>>;

// A growable array of texts; IndexOf ignores the letter case of A-Z unless
// the array is case-sensitive.
class TDynStringArray {
 public:
  TDynStringArray(int initial_capacity, bool case_sensitive, int grow_by);
  int Add(std::string_view text);
  int IndexOf(std::string_view text) const;  // -1 when absent
  int GetCount() const { return static_cast<int>(items_.size()); }
  const std::string& GetItem(int index) const { return items_.at(static_cast<std::size_t>(index)); }
  void SetItem(int index, std::string_view text) { items_.at(static_cast<std::size_t>(index)) = text; }
  void Clear();
  bool CaseSensitive() const { return case_sensitive_; }

 private:
  int initial_capacity_;
  bool case_sensitive_;
  int grow_by_;
  std::vector<std::string> items_;
};

using IDynStringArray = std::shared_ptr<TDynStringArray>;

// A growable array of integers.
class TDynIntegerArray {
 public:
  explicit TDynIntegerArray(int initial_capacity = 16) {
    items_.reserve(static_cast<std::size_t>(std::max(initial_capacity, 0)));
  }
  int Add(int value) {
    items_.push_back(value);
    return GetCount() - 1;
  }
  int IndexOf(int value) const {
    auto it = std::find(items_.begin(), items_.end(), value);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
  }
  int GetItem(int index) const { return items_.at(static_cast<std::size_t>(index)); }
  void SetItem(int index, int value) { items_.at(static_cast<std::size_t>(index)) = value; }
  int GetCount() const { return static_cast<int>(items_.size()); }
  void Clear() { items_.clear(); }

 private:
  std::vector<int> items_;
};

using IDynIntegerArray = std::shared_ptr<TDynIntegerArray>;

// A stack of at most kCapacity references. Nesting in analysed source drives
// it, so going past the bound is a user-facing error, not a crash.
template <typename T>
class TFixedPointerStack {
 public:
  static constexpr int kCapacity = 257;

  // REQUIRES: nothing. Throws EOwnHandledError when the stack is full.
  void Push(T* item) {
    if (count_ >= kCapacity)
      throw EOwnHandledError("Nesting too deep: more than " + std::to_string(kCapacity) +
                             " nested levels");
    items_[static_cast<std::size_t>(count_++)] = item;
  }
  // Throws EOwnHandledError when the stack is empty.
  T* Pop() {
    if (count_ == 0) throw EOwnHandledError("Unbalanced nesting: pop from an empty stack");
    return items_[static_cast<std::size_t>(--count_)];
  }
  // The top item, nullptr when empty.
  T* Top() const { return count_ == 0 ? nullptr : items_[static_cast<std::size_t>(count_ - 1)]; }
  int Count() const { return count_; }
  int GetCount() const { return count_; }
  void Clear() { count_ = 0; }

 private:
  int count_ = 0;
  T* items_[kCapacity] = {};
};

template <typename T>
using IFixedPointerStack = std::shared_ptr<TFixedPointerStack<T>>;

}  // namespace foundation
