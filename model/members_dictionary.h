// The name-keyed member table of types and modules.
#pragma once

#include <cstdint>
#include <vector>

#include "model/element.h"

namespace model {

// Entries keyed by name id; the member registered last under a name wins.
// Iteration follows insertion order, so nothing depends on hash order.
class TMembersDictionary {
 public:
  TMembersDictionary() = default;
  TAbsBaseElement* Find(int name_id) const;
  // Replaces an entry of the same id.
  void Put(int name_id, TAbsBaseElement* element);
  // Removes the entry of that id when it holds exactly this element (or any
  // element when element is nullptr); true when removed.
  bool Remove(int name_id, const TAbsBaseElement* element = nullptr);
  int Count() const { return live_; }
  void Clear();
  // Gives back the entries' growth spare when it is worth a copy; changes
  // nothing else.
  void ShrinkToFit();
  template <typename F>
  void ForEach(F&& f) const {
    for (const auto& e : entries_)
      if (e.element) f(e.name_id, e.element);
  }
  // Becomes the entries of `from` that keep(element) accepts, in from's
  // order: what Clear() and a Put() of each would give, in one pass.
  template <typename Keep>
  void AssignFiltered(const TMembersDictionary& from, Keep&& keep) {
    if (&from == this) {
      Clear();  // as Clear() then copying the now empty self
      return;
    }
    entries_.clear();
    entries_.reserve(static_cast<std::size_t>(from.live_));
    for (const auto& e : from.entries_)
      if (e.element && keep(e.element)) entries_.push_back(e);
    live_ = static_cast<int>(entries_.size());
    IndexEntries();
  }

 private:
  struct Entry {
    int name_id;
    TAbsBaseElement* element;  // nullptr: removed
  };
  // Up to this many entries a dictionary has no slots and is scanned: most
  // types and modules have few members, and slots would double their size.
  // It is also the size at which the first slots would be made.
  static constexpr std::size_t kScanEntries = 8;
  static constexpr int kRemovedName = -0x7fffffff - 1;  // name id of an entry removed while scanned
  int SlotOf(int name_id) const;   // -1 when absent; REQUIRES: slots
  int EntryOf(int name_id) const;  // index in entries_, -1 when absent
  void Rehash(std::size_t slot_count);
  // Slots for entries_ (all live, ids unique), sized as Put would size them;
  // none for a dictionary small enough to scan.
  void IndexEntries();
  std::vector<Entry> entries_;
  static constexpr std::int32_t kFreeSlot = -1;
  static constexpr std::int32_t kRemovedSlot = -2;  // probing goes on past it
  std::vector<std::int32_t> slots_;  // entry index, kFreeSlot or kRemovedSlot; empty while scanned
  int live_ = 0;
  friend class TRunMark;  // compares the state a parse may change
};

}  // namespace model
