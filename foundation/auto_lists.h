#pragma once
// Shared-owned lists: TAutoList (object references) and TAutoStringList
// (texts, each with an object reference). An I... name is the shared_ptr that
// owns the list; the list goes with its last reference.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text_file.h"

namespace foundation {

[[noreturn]] void RaiseListIndexError(int index);

// A list of object references. Created as owning, it deletes the items it
// drops (Delete, Remove, Clear, SetItem replacing one) and those it holds
// when it goes, as Delphi's object list does. Items may be null.
template <typename T>
class TAutoList {
 public:
  explicit TAutoList(bool owns_objects = false) : owns_objects_(owns_objects) {}
  static std::shared_ptr<TAutoList> Create(bool owns_objects = false) {
    return std::make_shared<TAutoList>(owns_objects);
  }
  TAutoList(const TAutoList&) = delete;
  TAutoList& operator=(const TAutoList&) = delete;
  ~TAutoList() { Clear(); }

  int Add(T* item) {
    items_.push_back(item);
    return GetCount() - 1;
  }
  bool HasItems() const { return !items_.empty(); }
  void Clear() {
    if (owns_objects_)
      for (T* p : items_) delete p;
    items_.clear();
  }
  void Delete(int index) {
    Check(index);
    T* p = items_[static_cast<std::size_t>(index)];
    items_.erase(items_.begin() + index);
    Free(p);
  }
  T* GetItem(int index) const {
    Check(index);
    return items_[static_cast<std::size_t>(index)];
  }
  T* operator[](int index) const { return GetItem(index); }
  int GetCapacity() const { return static_cast<int>(items_.capacity()); }
  int GetCount() const { return static_cast<int>(items_.size()); }
  std::vector<T*>& GetList() { return items_; }
  const std::vector<T*>& GetList() const { return items_; }
  int IndexOf(const T* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
  }
  void Insert(int index, T* item) {
    if (index < 0 || index > GetCount()) RaiseListIndexError(index);
    items_.insert(items_.begin() + index, item);
  }
  void SetItem(int index, T* item) {
    Check(index);
    T*& slot = items_[static_cast<std::size_t>(index)];
    if (slot != item) Free(slot);
    slot = item;
  }
  // Removes the first occurrence of item; returns its former index or -1.
  int Remove(T* item) {
    const int i = IndexOf(item);
    if (i >= 0) Delete(i);
    return i;
  }
  // Removes the null entries.
  void Pack() { items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end()); }
  void SetCapacity(int capacity) {
    if (capacity < GetCount()) RaiseListIndexError(capacity);
    items_.reserve(static_cast<std::size_t>(capacity));
  }
  // New slots are null; an owning list deletes the items cut off.
  void SetCount(int count) {
    if (count < 0) RaiseListIndexError(count);
    for (int i = count; i < GetCount(); ++i) Free(items_[static_cast<std::size_t>(i)]);
    items_.resize(static_cast<std::size_t>(count), nullptr);
  }
  void SetList(std::vector<T*> items) {
    Clear();
    items_ = std::move(items);
  }
  // compare(a, b) < 0 when a goes first. The sort is stable, so equal items
  // keep their order and output stays reproducible.
  void Sort(const std::function<int(T*, T*)>& compare) {
    std::stable_sort(items_.begin(), items_.end(), [&](T* a, T* b) { return compare(a, b) < 0; });
  }
  bool OwnsObjects() const { return owns_objects_; }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  void Check(int index) const {
    if (index < 0 || index >= GetCount()) RaiseListIndexError(index);
  }
  void Free(T* p) {
    if (owns_objects_) delete p;
  }
  bool owns_objects_;
  std::vector<T*> items_;
};

template <typename T>
using IAutoList = std::shared_ptr<TAutoList<T>>;

// What a sorted string list does with a text it already holds.
enum class TDuplicates { kIgnore, kAccept, kError };

// A list of texts, each with an untyped object reference (never owned). A
// sorted list keeps its texts in CompareText order (letter case of A-Z
// ignored); IndexOf ignores letter case in both modes, as Delphi's string
// list does by default. Line breaks written by SaveToFile are "\n" unless set.
// Filling a sorted list of n entries costs O(n log n) moves and O(n (log n)^2)
// compares as long as Add, IndexOf and GetCount are the only calls in
// between; the first read by position or range puts the added entries in
// place, in O(n).
// Threads: const members may run at the same time on one list; a change needs
// the list to itself.
class TAutoStringList {
 public:
  struct TEntry {
    std::string text;
    void* object = nullptr;
  };

  TAutoStringList() = default;
  static std::shared_ptr<TAutoStringList> Create() { return std::make_shared<TAutoStringList>(); }

  // Appends (unsorted) or inserts in order (sorted). With duplicates ignored
  // a sorted list drops a text it holds and returns the index of that entry;
  // with duplicates accepted the new entry goes before equal ones.
  int Add(std::string_view text) { return AddObject(text, nullptr); }
  int AddObject(std::string_view text, void* object);
  void AddStrings(const TAutoStringList& other);
  // Throws std::logic_error on a sorted list.
  void Insert(int index, std::string_view text) { InsertObject(index, text, nullptr); }
  void InsertObject(int index, std::string_view text, void* object);
  void Assign(const TAutoStringList& other);
  void Clear();
  void Delete(int index);
  // Deletes every entry for which drop(entry) holds, in one pass (deleting
  // one at a time would shift the rest of the list each time); keeps the
  // order of the others and returns how many went.
  template <typename Pred>
  int RemoveIf(Pred drop) {
    Settle();
    const auto first = std::remove_if(store_.items.begin(), store_.items.end(), drop);
    const int removed = static_cast<int>(store_.items.end() - first);
    store_.items.erase(first, store_.items.end());
    return removed;
  }
  int GetCount() const {
    if (store_.unsettled.load(std::memory_order_acquire)) return CountUnsettled();
    return static_cast<int>(store_.items.size());
  }
  int Count() const { return GetCount(); }
  bool HasItems() const { return GetCount() > 0; }
  const std::string& GetString(int index) const;
  const std::string& operator[](int index) const { return GetString(index); }
  void SetString(int index, std::string_view text);
  void* GetObject(int index) const;
  template <typename O>
  O* GetObjectAs(int index) const {
    return static_cast<O*>(GetObject(index));
  }
  void SetObject(int index, void* object);
  int IndexOf(std::string_view text) const;  // -1 when absent
  int IndexOfObject(const void* object) const;
  int GetCapacity() const {
    Settle();
    return static_cast<int>(store_.items.capacity());
  }
  void SetCapacity(int capacity) {
    Settle();
    store_.items.reserve(static_cast<std::size_t>(std::max(capacity, 0)));
  }
  // Gives back the growth slack of a list that is complete and kept.
  void ShrinkToFit() {
    Settle();
    store_.items.shrink_to_fit();
  }

  // The lines joined, each followed by the line break.
  std::string GetText() const;
  // Replaces the lines by those of text (CR LF, LF or CR separated).
  void SetText(std::string_view text);

  bool GetSorted() const { return sorted_; }
  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates duplicates) { duplicates_ = duplicates; }
  // By text, ignoring letter case; stable.
  void Sort();
  // compare(list, i, j) < 0 when entry i goes before entry j; stable. The
  // list is no longer flagged sorted afterwards.
  void CustomSort(const std::function<int(const TAutoStringList&, int, int)>& compare);
  // Simpler form comparing two entries.
  void CustomSortEntries(const std::function<int(const TEntry&, const TEntry&)>& compare);

  // Reads a text file with encoding detection; the encoding is kept for SaveToFile.
  // Throws EOwnHandledError when the file cannot be read.
  void LoadFromFile(const std::string& file_name);
  void LoadFromStream(std::istream& in);
  // Replaces the lines by the rest of the stream read in the given encoding.
  void LoadFromStream(std::istream& in, TTextEncoding encoding);
  // Writes in the list's encoding (UTF-8 unless one was set or loaded),
  // replacing an existing file. Throws EOwnHandledError when it cannot write.
  void SaveToFile(const std::string& file_name) const { SaveToFile(file_name, encoding_); }
  void SaveToFile(const std::string& file_name, TTextEncoding encoding, TLinkRule links = TLinkRule::kFollow) const;
  TTextEncoding Encoding() const { return encoding_; }
  void SetEncoding(TTextEncoding encoding) { encoding_ = encoding; }
  const std::string& LineBreak() const { return line_break_; }
  void SetLineBreak(std::string line_break) { line_break_ = std::move(line_break); }

  // The wrapped list: this list itself.
  TAutoStringList& GetStringList() { return *this; }
  const TAutoStringList& GetStringList() const { return *this; }

  const std::vector<TEntry>& Entries() const {
    Settle();
    return store_.items;
  }
  // Range over the texts.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string*;
    using reference = const std::string&;
    explicit const_iterator(std::vector<TEntry>::const_iterator it) : it_(it) {}
    const std::string& operator*() const { return it_->text; }
    const std::string* operator->() const { return &it_->text; }
    const_iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator==(const const_iterator& o) const { return it_ == o.it_; }
    bool operator!=(const const_iterator& o) const { return it_ != o.it_; }

   private:
    std::vector<TEntry>::const_iterator it_;
  };
  const_iterator begin() const {
    Settle();
    return const_iterator(store_.items.begin());
  }
  const_iterator end() const {
    Settle();
    return const_iterator(store_.items.end());
  }

 private:
  // The entries. A sorted list parks what Add brings in `runs` rather than
  // shifting `items` each time. Each run is sorted; runs go oldest first and
  // their sizes are distinct powers of two (a binary counter), so an add
  // looks at O(log n) runs and each entry is merged O(log n) times. Among
  // equal texts the newer entry always goes first, which is where inserting
  // in place would have put it. Settle merges the runs into `items`; it runs
  // under `mutex`, and `unsettled` tells a reader whether it must take it.
  // Most lists are never parked into (unsorted, or short): the runs and
  // their mutex live in a block made on the first park, which keeps every
  // list 64 bytes smaller.
  struct TParked {
    std::vector<std::vector<TEntry>> runs;
    std::size_t pending = 0;  // entries in runs
    mutable std::mutex mutex;
  };
  struct TStore {
    std::vector<TEntry> items;
    std::unique_ptr<TParked> parked;     // null until the first park; kept once made
    std::atomic<bool> unsettled{false};  // invariant: unsettled == (pending > 0), only when sorted

    TStore() = default;
    TStore(const TStore& other);
    TStore(TStore&& other) noexcept;
    TStore& operator=(const TStore& other);
    TStore& operator=(TStore&& other) noexcept;
    ~TStore() = default;
  };
  struct TFound {
    int index;  // entries whose text is below the one looked for
    bool present;
  };

  void Check(int index) const;
  // Puts the parked entries of a sorted list in place.
  void Settle() const {
    if (store_.unsettled.load(std::memory_order_acquire)) SettleRuns();
  }
  void SettleRuns() const;
  int CountUnsettled() const;
  // Sorted lists: where text goes and whether an equal text is there. The
  // caller holds the mutex when other threads may be reading.
  TFound FindSorted(std::string_view text) const;

  mutable TStore store_;
  bool sorted_ = false;
  TDuplicates duplicates_ = TDuplicates::kIgnore;
  TTextEncoding encoding_ = TTextEncoding::kUtf8;
  std::string line_break_ = "\n";
};

using IAutoStringList = std::shared_ptr<TAutoStringList>;

// Ties an object's lifetime to the returned reference.
template <typename T>
std::shared_ptr<T> AutoFree(T* object) {
  return std::shared_ptr<T>(object);
}

// Sorts descending by text, ignoring letter case.
void SortStringListDesc(TAutoStringList& list);
// Deletes the empty lines.
void RemoveEmpty(TAutoStringList& list);

}  // namespace foundation
