/*
 * Copies the bytes of a run's marked elements, and of the objects they own, into one buffer, and
 * later checks memory against that copy. Take() fills parallel tables: spans locate elements in
 * the buffer, regions locate owned objects, and a Known entry per element holds what Undo() puts
 * back. Between Take() and Rewind(), mutators report through NoteMarkedElementChange() into a list
 * shared by the whole process, so one mark can be in use at a time. Rewind() first undoes and
 * compares, and cuts back pools, lists and string tables only after both succeed.
 */
#include "model/run_mark.h"

#include <cassert>
#include <cstdint>
#include <cstring>

#include "model/members_dictionary.h"
#include "model/module.h"
#include "model/pascal_type.h"
#include "model/subprograms.h"
#include "model/symbol_finder.h"

namespace model {

namespace {

// The marked elements noted as changed since the mark, each once.
std::vector<TAbsElement*>& ChangedElements() {
  static std::vector<TAbsElement*> elements;
  return elements;
}

}  // namespace

void NoteMarkedElementChange(TAbsElement* element) {
  element->mark_state_ = TMarkState::kMarkedChanged;
  ChangedElements().push_back(element);
}

void TRunMark::AddRegion(const void* at, std::size_t bytes) {
  // The offset is taken before the bytes are appended, and is an offset because bytes_ may move as
  // it grows. With 100 bytes stored, a 24-byte region gets offset 100 and the next one 124.
  regions_.push_back({at, bytes, bytes_.size()});
  const auto* p = static_cast<const unsigned char*>(at);
  bytes_.insert(bytes_.end(), p, p + bytes);
}

template <typename T>
void TRunMark::AddVector(const std::vector<T>& v) {
  // The vector object goes in before its buffer. If the vector has since moved or resized its
  // buffer, the comparison stops at the object and never reads the old address.
  AddRegion(&v, sizeof v);
  if (!v.empty()) AddRegion(v.data(), v.size() * sizeof(T));
}

void TRunMark::AddDictionary(const TMembersDictionary* d) {
  if (!d) return;
  AddRegion(d, sizeof *d);
  AddVector(d->entries_);
  AddVector(d->slots_);
}

// Everything the element owns, behind its pointers. false for what cannot be
// compared byte by byte (reference lists with their lazy index, form objects).
bool TRunMark::AddOwnedRegions(TAbsElement* e) {
  if (e->references_.HasBlock() || !e->IsBaseElement()) return false;
  auto* base = static_cast<TAbsBaseElement*>(e);
  if (base->IsConstant()) {
    if (const auto& values = static_cast<TPascalConstant*>(base)->values_) AddVector(*values);
  } else if (base->IsParameter()) {
    if (const auto& values = static_cast<TPascalParameter*>(base)->values_) AddVector(*values);
  }
  if (auto* type = AsType(e)) {
    AddDictionary(type->members_.get());
    AddDictionary(type->class_members_.get());
    if (const auto* x = type->extra_.get()) {
      AddRegion(x, sizeof *x);
      AddVector(x->interfaces);
      AddVector(x->helpers);
      AddVector(x->type_arguments);
      AddVector(x->enum_constants);
      AddVector(x->placeholders);
      AddVector(x->constraints);
      AddVector(x->substitution);
      AddVector(x->inherited_substitution);
      AddVector(x->generic_params);
      AddVector(x->index_ranges);
    }
  }
  if (auto* sub = AsSubprog(e)) {
    for (const TSubprogList* list : {&sub->callees_, &sub->callers_}) {
      AddRegion(list, sizeof *list);
      if (list->HasBlock()) AddRegion(list->BlockData(), list->BlockBytes());
    }
    if (const auto* links = sub->links_.get()) {
      AddRegion(links, sizeof *links);
      if (links->implementing) AddVector(*links->implementing);
    }
    AddRegion(&sub->params_, sizeof sub->params_);
    if (sub->params_.HasBlock()) AddRegion(sub->params_.BlockData(), sub->params_.BlockBytes());
    if (const auto* x = sub->extra_.get()) {
      AddRegion(x, sizeof *x);
      for (const auto* list : {&x->result_locations, &x->value_exits, &x->ignored_results})
        AddVector(list->Items());
      AddVector(x->placeholders);
      AddVector(x->constraints);
      AddVector(x->generic_params);
    }
  }
  if (base->IsModule()) {
    auto* module = static_cast<TModule*>(base);
    AddDictionary(module->interface_.get());
    AddDictionary(module->all_.get());
  }
  return true;
}

void TRunMark::Drop() {
  // Writes to the elements themselves, so a mark must be dropped while their pools still exist.
  for (const Known& k : known_) k.element->mark_state_ = TMarkState::kUnmarked;
  ChangedElements().clear();
  pools_.clear();
  spans_.clear();
  known_.clear();
  regions_.clear();
  bytes_.clear();
  lists_.clear();
}

bool TRunMark::Take(const TIdentifierLists& lists) {
  Drop();
  // By now an earlier mark is already gone, so a false return leaves none.
  if (GenericInstanceCount() != 0) return false;
  pools_ = MarkPools();
  // The state is set before the bytes are copied, so the copy holds kMarked; Undo() sets the same
  // value, or the comparison would differ.
  ForEachMarkedElement(pools_, [](TAbsElement* e) { e->mark_state_ = TMarkState::kMarked; });
  bool comparable = true;
  ForEachMarkedSpan(pools_, [&](const void* first, std::size_t count, std::size_t element_bytes) {
    const auto* p = static_cast<const unsigned char*>(first);
    // Both positions are running totals. If the first span has 3 elements of 40 bytes, the second
    // starts at offset 120 and first_element 3.
    spans_.push_back({p, count, element_bytes, bytes_.size(), known_.size()});
    bytes_.insert(bytes_.end(), p, p + count * element_bytes);
    // Empty entries keep the numbering in step with the spans; the next walk fills them and relies
    // on meeting the elements in the same order.
    for (std::size_t i = 0; i < count; ++i) known_.push_back({nullptr, {}, {}, false, false, false, 0, 0});
  });
  std::size_t i = 0;
  ForEachMarkedElement(pools_, [&](TAbsElement* e) {
    Known& k = known_[i++];
    k.element = e;
    k.flags = e->flags_;
    k.directives = e->directives_;
    if (const auto* sub = AsSubprog(e)) {
      k.had_callers = sub->callers_.HasBlock();
      k.had_callees = sub->callees_.HasBlock();
      k.had_extra = sub->extra_ != nullptr;
    }
    if (const auto* type = AsType(e)) k.had_extra = type->extra_ != nullptr;
    k.first_region = regions_.size();
    // The walk goes on after a failure because Drop() below needs the element pointer in every
    // entry to unmark it.
    if (!AddOwnedRegions(e)) comparable = false;
    k.end_region = regions_.size();
  });
  for (const auto& list : lists.Lists) lists_.push_back(list->Items());
  strings_ = foundation::MarkStringTable();
  strings_cs_ = foundation::MarkStringTableCS();
  registers_ = SaveRunRegisters();
  if (!comparable) Drop();
  return comparable;
}

bool TRunMark::SameBytes(const void* at, std::size_t bytes, std::size_t offset) const {
  return std::memcmp(at, bytes_.data() + offset, bytes) == 0;
}

// Undoes what parses commonly leave on predefined elements. The fields are
// set directly: the mutators would note the element again.
void TRunMark::Undo(const Known& k) {
  TAbsElement* e = k.element;
  e->ClearReferences();  // none at the mark
  e->flags_ = k.flags;
  e->directives_ = k.directives;
  // Ignored results of a call to a predefined function, a helper for a
  // predefined type.
  if (auto* sub = AsSubprog(e)) {
    // Only a list that had no block at the mark is released. One that had a block is left as it
    // is, and the comparison decides whether it changed.
    if (!k.had_callers) sub->callers_.Release();
    if (!k.had_callees) sub->callees_.Release();
    if (!k.had_extra) sub->extra_.reset();
  }
  if (auto* type = AsType(e); type && !k.had_extra) type->extra_.reset();
  e->mark_state_ = TMarkState::kMarked;
}

const TRunMark::Known& TRunMark::KnownOf(const TAbsElement* e) const {
  const auto at = reinterpret_cast<std::uintptr_t>(e);
  for (const Span& s : spans_) {
    const auto first = reinterpret_cast<std::uintptr_t>(s.first);
    if (at >= first && at < first + s.count * s.element_bytes) {
      // For a span at address 1000 with 40-byte elements and first_element 3, an element at 1080
      // gives 3 + 80 / 40, entry 5.
      const Known& k = known_[s.first_element + (at - first) / s.element_bytes];
      assert(k.element == e);
      return k;
    }
  }
  assert(false && "only marked elements are noted");
  return known_.front();
}

// The element's bytes are as marked, so each owned object is still the one
// marked; its bytes must be too.
bool TRunMark::OwnedAsMarked(const Known& k) const {
  for (std::size_t i = k.first_region; i < k.end_region; ++i)
    if (!SameBytes(regions_[i].at, regions_[i].bytes, regions_[i].offset)) return false;
  return true;
}

bool TRunMark::ElementsAsMarked() {
  auto& changed = ChangedElements();
  // All noted elements are undone before any span is compared, since a span covers many elements
  // at once.
  for (const TAbsElement* e : changed) Undo(KnownOf(e));
  for (const Span& s : spans_) {
    if (SameBytes(s.first, s.count * s.element_bytes, s.offset)) continue;
    // A change no mutator noted: find it.
    for (std::size_t i = 0; i < s.count; ++i) {
      const unsigned char* at = s.first + i * s.element_bytes;
      const std::size_t offset = s.offset + i * s.element_bytes;
      if (SameBytes(at, s.element_bytes, offset)) continue;
      const Known& k = known_[s.first_element + i];
      // An unnoted change may still be one Undo() can reverse, such as a flag, so the element is
      // compared again afterwards.
      Undo(k);
      if (!SameBytes(at, s.element_bytes, offset) || !OwnedAsMarked(k)) return false;
    }
  }
  // Owned objects are read only now, when the loop above has shown that the pointers to them are
  // as marked.
  for (const TAbsElement* e : changed)
    if (!OwnedAsMarked(KnownOf(e))) return false;
  changed.clear();
  return true;
}

bool TRunMark::Rewind(const TIdentifierLists& lists) {
  if (!IsTaken() || !ElementsAsMarked()) return false;
  for (std::size_t i = 0; i < lists_.size(); ++i) {
    const auto& items = lists.Lists[i]->Items();
    const auto& marked = lists_[i];
    // A list may only have grown at its end: marked A, B passes as A, B, C but fails as A, C or A.
    // The size test comes first because std::equal reads as many items as were marked.
    if (items.size() < marked.size() || !std::equal(marked.begin(), marked.end(), items.begin())) return false;
  }
  // Take() refuses a state with generic instances, so having none is the marked state.
  ClearGenericInstances();
  RewindPools(pools_);
  for (std::size_t i = 0; i < lists_.size(); ++i) lists.Lists[i]->Truncate(static_cast<int>(lists_[i].size()));
  foundation::RewindStringTable(strings_);
  foundation::RewindStringTableCS(strings_cs_);
  // The mark itself is kept, so the next parse can be rewound to it too.
  RestoreRunRegisters(registers_);
  return true;
}

}  // namespace model
