#include "model/members_dictionary.h"

namespace model {

namespace {
std::size_t HashId(int id) { return static_cast<std::size_t>(static_cast<std::uint32_t>(id) * 2654435761u); }

// Slots for that many entries: a power of two, at least 16, at most two
// thirds full. Interned ids are handed out in sequence and the hash keeps
// their low bits apart, so probes stay short at that load; a class's copy
// of a large ancestor's members is most of what the slots cost.
std::size_t SlotCountFor(std::size_t entries) {
  std::size_t n = 16;
  while (n * 2 < entries * 3) n *= 2;
  return n;
}
}  // namespace

int TMembersDictionary::SlotOf(int name_id) const {
  if (slots_.empty()) return -1;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t s = HashId(name_id) & mask;; s = (s + 1) & mask) {
    const std::int32_t v = slots_[s];
    if (v == kFreeSlot) return -1;
    if (v >= 0 && entries_[static_cast<std::size_t>(v)].name_id == name_id) return static_cast<int>(s);
  }
}

int TMembersDictionary::EntryOf(int name_id) const {
  if (slots_.empty()) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].name_id == name_id) return static_cast<int>(i);
    return -1;
  }
  const int s = SlotOf(name_id);
  return s < 0 ? -1 : slots_[static_cast<std::size_t>(s)];
}

TAbsBaseElement* TMembersDictionary::Find(int name_id) const {
  const int i = EntryOf(name_id);
  return i < 0 ? nullptr : entries_[static_cast<std::size_t>(i)].element;
}

void TMembersDictionary::Rehash(std::size_t slot_count) {
  // Drops removed entries, keeping insertion order.
  std::vector<Entry> live;
  live.reserve(static_cast<std::size_t>(live_));
  for (const auto& e : entries_)
    if (e.element) live.push_back(e);
  entries_.swap(live);
  slots_.assign(slot_count, kFreeSlot);
  const std::size_t mask = slot_count - 1;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    std::size_t s = HashId(entries_[i].name_id) & mask;
    while (slots_[s] != kFreeSlot) s = (s + 1) & mask;
    slots_[s] = static_cast<std::int32_t>(i);
  }
}

void TMembersDictionary::IndexEntries() {
  slots_.clear();
  if (entries_.size() <= kScanEntries) return;
  const std::size_t n = SlotCountFor(entries_.size());
  slots_.assign(n, kFreeSlot);
  const std::size_t mask = n - 1;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    std::size_t s = HashId(entries_[i].name_id) & mask;
    while (slots_[s] != kFreeSlot) s = (s + 1) & mask;
    slots_[s] = static_cast<std::int32_t>(i);
  }
}

void TMembersDictionary::Put(int name_id, TAbsBaseElement* element) {
  const int i = EntryOf(name_id);
  if (i >= 0) {
    // The member registered last under a name wins.
    entries_[static_cast<std::size_t>(i)].element = element;
    return;
  }
  if (slots_.empty() && entries_.size() < kScanEntries) {
    entries_.push_back(Entry{name_id, element});
    ++live_;
    return;
  }
  // Keep the load (entries, removed ones included) at most two thirds.
  if ((entries_.size() + 1) * 3 > slots_.size() * 2) Rehash(SlotCountFor(static_cast<std::size_t>(live_ + 1)));
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = HashId(name_id) & mask;
  while (slots_[slot] >= 0) slot = (slot + 1) & mask;
  slots_[slot] = static_cast<std::int32_t>(entries_.size());
  entries_.push_back(Entry{name_id, element});
  ++live_;
}

bool TMembersDictionary::Remove(int name_id, const TAbsBaseElement* element) {
  const int i = EntryOf(name_id);
  if (i < 0) return false;
  Entry& e = entries_[static_cast<std::size_t>(i)];
  if (element && e.element != element) return false;
  e.element = nullptr;
  if (slots_.empty())
    e.name_id = kRemovedName;  // a scan passes it by, as probing passes a removed slot
  else
    slots_[static_cast<std::size_t>(SlotOf(name_id))] = kRemovedSlot;
  --live_;
  return true;
}

void TMembersDictionary::ShrinkToFit() {
  // A spare of a few entries is not worth a copy.
  if (entries_.capacity() - entries_.size() >= 4) entries_.shrink_to_fit();
}

void TMembersDictionary::Clear() {
  entries_.clear();
  slots_.clear();
  live_ = 0;
}

}  // namespace model
