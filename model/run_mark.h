// The state of a run right after its predefined set-up, to come back to
// between parses of single texts (the fuzz target and tests use it; real runs
// set up afresh). A parse may change elements made before the mark
// (references, flags, callers) and make them point at its own elements.
// Rewind() undoes the changes it knows, compares every byte of those
// elements, and of everything owned by the ones whose owned objects may have
// changed, with the copy taken at the mark, and rewinds the pools, string
// tables, lists and registers only when they are then exactly as they were;
// otherwise the caller sets up afresh.
//
// What an element owns changes only through its mutators, and each of them
// first notes the element when it is marked (TAbsElement::NoteChange), so
// the owned objects of the other marked elements are as they were. Changes
// to the elements' own bytes are found by the comparison whether noted or
// not; noting lets Rewind undo them without a search.
#pragma once

#include <cstddef>
#include <vector>

#include "foundation/string_table.h"
#include "model/element_pools.h"
#include "model/identifier_lists.h"
#include "model/run_registers.h"

namespace model {

class TRunMark {
 public:
  // Marks the present state; false (and no mark) when it holds something
  // Rewind could not compare.
  bool Take(const TIdentifierLists& lists);
  bool IsTaken() const { return !pools_.empty(); }
  void Drop();
  // true: the run is back at the mark. false: a marked element or list
  // differs in a way not undone here; nothing was rewound.
  bool Rewind(const TIdentifierLists& lists);

 private:
  struct Span {  // marked elements side by side in one pool chunk
    const unsigned char* first;
    std::size_t count, element_bytes, offset, first_element;
  };
  struct Region {  // an object or buffer owned by a marked element
    const void* at;
    std::size_t bytes, offset;
  };
  struct Known {  // what Rewind undoes on a marked element, and what it owns
    TAbsElement* element;
    TElementFlags flags;
    TElementDirectives directives;
    bool had_callers, had_callees;
    bool had_extra;  // a routine's or type's rarely used data
    std::size_t first_region, end_region;  // its range in regions_
  };
  bool AddOwnedRegions(TAbsElement* e);
  template <typename T>
  void AddVector(const std::vector<T>& v);
  void AddDictionary(const TMembersDictionary* d);
  void AddRegion(const void* at, std::size_t bytes);
  bool ElementsAsMarked();
  const Known& KnownOf(const TAbsElement* e) const;
  bool OwnedAsMarked(const Known& k) const;
  static void Undo(const Known& k);
  bool SameBytes(const void* at, std::size_t bytes, std::size_t offset) const;

  TPoolCounts pools_;
  std::vector<Span> spans_;
  std::vector<Known> known_;
  std::vector<Region> regions_;  // an owner before what it owns
  std::vector<unsigned char> bytes_;
  std::vector<std::vector<TAbsElement*>> lists_;
  foundation::TStringTable::TMark strings_, strings_cs_;
  TRunRegistersState registers_;
};

}  // namespace model
