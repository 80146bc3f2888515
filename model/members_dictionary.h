// The name-keyed member table of types and modules.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "model/element.h"

namespace model {

// Entries keyed by name id; the member registered last under a name wins.
// Iteration follows insertion order, so nothing depends on hash order.
//
// A class's dictionary may inherit its ancestor's: it then reads as a copy
// of the ancestor's entries that the class may see, taken when it inherited,
// followed by its own. A replaced inherited entry keeps its place, as it
// would in a copy. The ancestor's table is shared, not copied: while shared
// it is never changed (Writable gives its owner a copy to change).
class TMembersDictionary {
 public:
  TMembersDictionary() = default;
  // Inline: most lookups in a class are of names it has not, which the
  // filter answers.
  TAbsBaseElement* Find(int name_id) const { return MayHave(name_id) ? FindListed(name_id) : nullptr; }
  // Replaces an entry of the same id.
  void Put(int name_id, TAbsBaseElement* element);
  // Removes the entry of that id when it holds exactly this element (or any
  // element when element is nullptr); true when removed.
  bool Remove(int name_id, const TAbsBaseElement* element = nullptr);
  int Count() const;
  void Clear();
  // Gives back the entries' growth spare when it is worth a copy; changes
  // nothing else.
  void ShrinkToFit();
  // Becomes what AssignFiltered(*base, keep) would give with keep accepting
  // what a class of own_module inherits: no strict private members, private
  // ones only from own_module (Delphi's unit-wide private).
  void Inherit(std::shared_ptr<const TMembersDictionary> base, int own_module);
  // The dictionary d holds, made if absent, and first copied when another
  // dictionary inherits it, so that the one inheriting sees it unchanged.
  static TMembersDictionary& Writable(std::shared_ptr<TMembersDictionary>& d);
  template <typename F>
  void ForEach(F&& f) const {
    if (!base_) {
      for (const auto& e : entries_)
        if (e.element) f(e.name_id, e.element);
      return;
    }
    using Fn = std::remove_reference_t<F>;
    Visit(+[](void* ctx, int name_id, TAbsBaseElement* e) { (*static_cast<Fn*>(ctx))(name_id, e); },
          const_cast<void*>(static_cast<const void*>(&f)));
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
    base_.reset();
    IndexEntries();
  }
  // false when no entry, own or inherited, has the id; true may be either.
  bool MayHave(int name_id) const {
    const std::uint32_t bit = FilterBit(name_id);
    return (filter_[bit >> 6] >> (bit & 63)) & 1u;
  }

 private:
  struct Entry {
    int name_id;
    // Replaces an inherited entry in its place; otherwise it comes after the
    // inherited ones, in insertion order.
    bool in_place;
    TAbsBaseElement* element;  // nullptr: removed (still found when it hides an inherited entry)
  };
  using VisitFn = void (*)(void* ctx, int name_id, TAbsBaseElement* element);
  void Visit(VisitFn fn, void* ctx) const;
  bool Keeps(const TAbsBaseElement* inherited) const;
  TAbsBaseElement* FindListed(int name_id) const;
  TAbsBaseElement* FindInherited(int name_id) const;
  void Append(int name_id, bool in_place, TAbsBaseElement* element);
  void Unindex(std::size_t entry);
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
  // A bit per id hash, set for every id entered here or in the base (a
  // shared base no longer changes), never cleared but by Clear: most names
  // looked up in a class are not its members, and its chain of ancestors
  // need not be probed for them.
  static constexpr std::size_t kFilterWords = 4;
  static std::uint32_t FilterBit(int name_id) {
    return (static_cast<std::uint32_t>(name_id) * 2654435761u) >> (32 - 8);  // 0..255
  }
  void NoteInFilter(int name_id) {
    const std::uint32_t bit = FilterBit(name_id);
    filter_[bit >> 6] |= std::uint64_t{1} << (bit & 63);
  }
  std::uint64_t filter_[kFilterWords] = {};
  std::vector<Entry> entries_;
  static constexpr std::int32_t kFreeSlot = -1;
  static constexpr std::int32_t kRemovedSlot = -2;  // probing goes on past it
  std::vector<std::int32_t> slots_;  // entry index, kFreeSlot or kRemovedSlot; empty while scanned
  int live_ = 0;  // entries found by name
  int base_module_ = 0;
  std::shared_ptr<const TMembersDictionary> base_;  // the inherited dictionary
  friend class TRunMark;  // compares the state a parse may change
};

}  // namespace model
