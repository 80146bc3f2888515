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

TAbsBaseElement* TMembersDictionary::FindListed(int name_id) const {
  const int i = EntryOf(name_id);
  if (i >= 0) return entries_[static_cast<std::size_t>(i)].element;  // a removed one hides what it inherits
  return base_ ? FindInherited(name_id) : nullptr;
}

int TMembersDictionary::Count() const {
  if (!base_) return live_;
  int n = 0;
  ForEach([&n](int, TAbsBaseElement*) { ++n; });
  return n;
}

bool TMembersDictionary::Keeps(const TAbsBaseElement* inherited) const {
  const int vis = inherited->GetVisibilityCode();
  if (vis == Code(TVisibilityCode::kStrictPrivate)) return false;
  return vis != Code(TVisibilityCode::kPrivate) || inherited->GetModuleIndex() == base_module_;
}

TAbsBaseElement* TMembersDictionary::FindInherited(int name_id) const {
  TAbsBaseElement* m = base_->Find(name_id);
  return m && Keeps(m) ? m : nullptr;
}

void TMembersDictionary::Visit(VisitFn fn, void* ctx) const {
  if (base_) {
    struct Up {
      const TMembersDictionary* self;
      VisitFn fn;
      void* ctx;
    } up{this, fn, ctx};
    base_->Visit(
        +[](void* c, int name_id, TAbsBaseElement* m) {
          const Up& u = *static_cast<const Up*>(c);
          if (!u.self->Keeps(m)) return;
          const int i = u.self->EntryOf(name_id);
          if (i < 0) return u.fn(u.ctx, name_id, m);
          const Entry& e = u.self->entries_[static_cast<std::size_t>(i)];
          if (e.in_place && e.element) u.fn(u.ctx, name_id, e.element);
        },
        &up);
  }
  for (const auto& e : entries_)
    if (e.element && !e.in_place) fn(ctx, e.name_id, e.element);
}

void TMembersDictionary::Inherit(std::shared_ptr<const TMembersDictionary> base, int own_module) {
  entries_.clear();
  slots_.clear();
  live_ = 0;
  base_module_ = own_module;
  base_ = base.get() == this ? nullptr : std::move(base);  // inheriting itself leaves it empty
  for (std::size_t w = 0; w < kFilterWords; ++w) filter_[w] = base_ ? base_->filter_[w] : 0;
}

TMembersDictionary& TMembersDictionary::Writable(std::shared_ptr<TMembersDictionary>& d) {
  if (!d)
    d = std::make_shared<TMembersDictionary>();
  else if (d.use_count() > 1)
    d = std::make_shared<TMembersDictionary>(*d);
  return *d;
}

void TMembersDictionary::Rehash(std::size_t slot_count) {
  // Drops the entries no longer found by name, keeping insertion order.
  std::vector<Entry> live;
  live.reserve(static_cast<std::size_t>(live_));
  for (const auto& e : entries_)
    if (e.name_id != kRemovedName) live.push_back(e);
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
  for (std::uint64_t& w : filter_) w = 0;
  for (const auto& e : entries_) NoteInFilter(e.name_id);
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

void TMembersDictionary::Append(int name_id, bool in_place, TAbsBaseElement* element) {
  NoteInFilter(name_id);
  if (slots_.empty() && entries_.size() < kScanEntries) {
    entries_.push_back(Entry{name_id, in_place, element});
    ++live_;
    return;
  }
  // Keep the load (entries, removed ones included) at most two thirds.
  if ((entries_.size() + 1) * 3 > slots_.size() * 2) Rehash(SlotCountFor(static_cast<std::size_t>(live_ + 1)));
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = HashId(name_id) & mask;
  while (slots_[slot] >= 0) slot = (slot + 1) & mask;
  slots_[slot] = static_cast<std::int32_t>(entries_.size());
  entries_.push_back(Entry{name_id, in_place, element});
  ++live_;
}

void TMembersDictionary::Unindex(std::size_t entry) {
  Entry& e = entries_[entry];
  e.element = nullptr;
  // A scan passes the removed name by, as probing passes a removed slot.
  if (!slots_.empty()) slots_[static_cast<std::size_t>(SlotOf(e.name_id))] = kRemovedSlot;
  e.name_id = kRemovedName;
  --live_;
}

void TMembersDictionary::Put(int name_id, TAbsBaseElement* element) {
  const int i = EntryOf(name_id);
  if (i >= 0) {
    Entry& e = entries_[static_cast<std::size_t>(i)];
    if (e.element) {
      // The member registered last under a name wins.
      e.element = element;
      return;
    }
    // Removed, it hides an inherited entry: the new one comes last and hides it in turn.
    Unindex(static_cast<std::size_t>(i));
    Append(name_id, false, element);
    return;
  }
  Append(name_id, base_ && FindInherited(name_id), element);
}

bool TMembersDictionary::Remove(int name_id, const TAbsBaseElement* element) {
  const int i = EntryOf(name_id);
  if (i >= 0) {
    Entry& e = entries_[static_cast<std::size_t>(i)];
    if (!e.element || (element && e.element != element)) return false;
    if (base_ && FindInherited(name_id))
      e.element = nullptr;  // stays, to hide the inherited entry
    else
      Unindex(static_cast<std::size_t>(i));
    return true;
  }
  if (!base_) return false;
  const TAbsBaseElement* inherited = FindInherited(name_id);
  if (!inherited || (element && inherited != element)) return false;
  Append(name_id, true, nullptr);
  return true;
}

void TMembersDictionary::ShrinkToFit() {
  // A spare of a few entries is not worth a copy.
  if (entries_.capacity() - entries_.size() >= 4) entries_.shrink_to_fit();
}

void TMembersDictionary::Clear() {
  for (std::uint64_t& w : filter_) w = 0;
  entries_.clear();
  slots_.clear();
  live_ = 0;
  base_.reset();
}

}  // namespace model
