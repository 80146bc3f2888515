#include "foundation/string_table.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <stdexcept>

#include "foundation/text_hash.h"

namespace foundation {

namespace {
constexpr std::size_t kInitialSlots = 1024;
// The table grows once more than 1/kLoadShare of its slots are taken.
constexpr std::size_t kLoadShare = 4;
// A reset keeps up to this many slots (1 MB): runs one after another (a
// corpus, a test suite) then do not grow the table again from the start,
// while a huge run's table is still given back.
constexpr std::size_t kKeptSlots = std::size_t{1} << 16;
}

TStringTable::TStringTable(bool case_sensitive, TSlotView* view) : case_sensitive_(case_sensitive), view_(view) {
  Clear();
}

TStringTable::~TStringTable() {
  if (view_) *view_ = TSlotView{&string_table_detail::kNoSlot, 0, nullptr, nullptr};
}

std::uint64_t TStringTable::HashOf(std::string_view text) const {
  return case_sensitive_ ? HashAs<false>(text) : HashAs<true>(text);
}

std::uint64_t TStringTable::HashTextOf(std::string_view text, bool fold) {
  return fold ? HashAs<true>(text) : HashAs<false>(text);
}

void TStringTable::Clear() {
  // Release the memory too: a reset starts a new run.
  std::deque<std::string>().swap(texts_);
  std::vector<std::uint64_t>().swap(hashes_);
  std::vector<std::uint32_t>().swap(records_);
  std::vector<char>(8, '\0').swap(arena_);
  const std::size_t kept = std::clamp(slots_.size(), kInitialSlots, kKeptSlots);
  std::vector<TSlot>(kept).swap(slots_);
  Publish();
  FindOrAdd("");
}

namespace {
std::uint32_t Load32(const char* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
}  // namespace

template <bool kCaseSensitive>
inline std::size_t TStringTable::ProbeSlot(std::string_view text, std::uint64_t hash, TSlot want, int& id) const {
  const std::size_t mask = slots_.size() - 1;
  const TSlot* const slots = slots_.data();
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const TSlot& s = slots[i];
    if (s.id_plus_one == 0) {
      id = -1;
      return i;
    }
    if (s.key != want.key || s.head != want.head) continue;
    // Equal heads and lengths: a text of up to eight bytes is found.
    if (text.size() > 8) {
      const char* rec = arena_.data() + records_[s.id_plus_one - 1];
      if (Load32(rec) != text.size()) continue;
      const std::string_view stored_rest(rec + 4 + 8, text.size() - 8), rest = text.substr(8);
      if (!(kCaseSensitive ? stored_rest == rest : EqualsFolded(stored_rest, rest))) continue;
    }
    id = static_cast<int>(s.id_plus_one - 1);
    return i;
  }
}

inline std::size_t TStringTable::Probe(std::string_view text, std::uint64_t hash, int& id) const {
  return case_sensitive_ ? ProbeAs<true>(text, hash, id) : ProbeAs<false>(text, hash, id);
}

int TStringTable::Find(std::string_view text) const {
  int id = -1;
  Probe(text, HashOf(text), id);
  return id;
}

int TStringTable::FindOrAdd(std::string_view text) { return FindOrAdd(text, HashOf(text)); }

int TStringTable::FindOrAdd(std::string_view text, std::uint64_t h) {
  return case_sensitive_ ? FindOrAddAs<true>(text, h) : FindOrAddAs<false>(text, h);
}

template <bool kCaseSensitive>
int TStringTable::FindOrAddAs(std::string_view text, std::uint64_t h) {
  assert(h == HashOf(text) && kCaseSensitive == case_sensitive_);
  int found = -1;
  const std::size_t slot = ProbeAs<kCaseSensitive>(text, h, found);
  if (found >= 0) [[likely]]
    return found;
  return Add(text, h, slot);
}
template int TStringTable::FindOrAddAs<false>(std::string_view, std::uint64_t);
template int TStringTable::FindOrAddAs<true>(std::string_view, std::uint64_t);

[[gnu::noinline]] int TStringTable::FindOrAddFoldedProbing(std::string_view text, std::uint64_t h, std::uint64_t head) {
  assert(h == HashOf(text) && !case_sensitive_ && head == FoldedHead(text));
  int found = -1;
  const std::size_t slot = ProbeSlot<false>(text, h, SlotOf(head, text.size(), h), found);
  if (found >= 0) [[likely]]
    return found;
  return Add(text, h, slot);
}

// Out of line: a run adds few texts and finds them again many times, and
// the lookup above stays small without this path.
[[gnu::noinline]] int TStringTable::Add(std::string_view text, std::uint64_t h, std::size_t slot) {
  const auto id = static_cast<std::uint32_t>(texts_.size());
  const auto len = static_cast<std::uint32_t>(text.size());
  const auto offset = static_cast<std::uint32_t>(arena_.size());
  arena_.resize(arena_.size() + 4 + text.size());
  char* rec = arena_.data() + offset;
  std::memcpy(rec, &len, 4);
  if (len > 0) std::memcpy(rec + 4, text.data(), len);
  if (!case_sensitive_)
    for (char* c = rec + 4; c != rec + 4 + len; ++c)
      if (*c >= 'A' && *c <= 'Z') *c = static_cast<char>(*c - 'A' + 'a');
  texts_.emplace_back(text);
  hashes_.push_back(h);
  records_.push_back(offset);
  TSlot entry = case_sensitive_ ? SlotFor<true>(text, h) : SlotFor<false>(text, h);
  entry.id_plus_one = id + 1;
  slots_[slot] = entry;
  // Keep the load at most one quarter: the parser's inline lookup reads
  // only the first slot of a probe run, and at half load one identifier in
  // six found another text there and went on probing (one in ten at a
  // quarter, for a few hundred kilobytes more).
  if (texts_.size() * kLoadShare > slots_.size()) Grow();
  else Publish();  // the arena and the records may have moved
  return static_cast<int>(id);
}

void TStringTable::Grow() {
  std::vector<TSlot> slots(slots_.size() * 2);
  const std::size_t mask = slots.size() - 1;
  for (const TSlot& s : slots_) {
    if (s.id_plus_one == 0) continue;
    std::size_t i = hashes_[s.id_plus_one - 1] & mask;
    while (slots[i].id_plus_one != 0) i = (i + 1) & mask;
    slots[i] = s;
  }
  slots_.swap(slots);
  Publish();
}

void TStringTable::RewindTo(const TMark& mark) {
  if (Count() == mark.count) return;
  if (slots_.size() == mark.slot_count) {
    // Newest first: a text's slot was the first free one on its probe run
    // when it was added, so freeing it leaves every older run intact.
    for (int id = Count() - 1; id >= mark.count; --id) {
      int found = -1;
      const std::string& text = texts_.back();
      slots_[Probe(text, hashes_[static_cast<std::size_t>(id)], found)] = TSlot{};
      texts_.pop_back();
    }
    hashes_.resize(static_cast<std::size_t>(mark.count));
    records_.resize(static_cast<std::size_t>(mark.count));
    arena_.resize(mark.arena_size);
    Publish();
    return;
  }
  // The table grew since the mark: older runs were laid out anew.
  texts_.resize(static_cast<std::size_t>(mark.count));
  hashes_.resize(static_cast<std::size_t>(mark.count));
  records_.resize(static_cast<std::size_t>(mark.count));
  arena_.resize(mark.arena_size);
  Reslot(mark.count, mark.slot_count);
}

void TStringTable::Reslot(int count, std::size_t slot_count) {
  std::vector<TSlot>(slot_count).swap(slots_);
  Publish();
  const std::size_t mask = slot_count - 1;
  for (int id = 0; id < count; ++id) {
    const std::uint64_t h = hashes_[static_cast<std::size_t>(id)];
    const std::string& text = texts_[static_cast<std::size_t>(id)];
    std::size_t i = h & mask;
    while (slots_[i].id_plus_one != 0) i = (i + 1) & mask;
    slots_[i] = case_sensitive_ ? SlotFor<true>(text, h) : SlotFor<false>(text, h);
    slots_[i].id_plus_one = static_cast<std::uint32_t>(id) + 1;
  }
}

namespace {
// Out of line: building the message would otherwise make every TextOf save
// registers and stack for it.
[[noreturn, gnu::noinline, gnu::cold]] void ThrowUnknownId(int id, bool case_sensitive) {
  throw std::out_of_range("String id " + std::to_string(id) + " is not in the " +
                          (case_sensitive ? "case-sensitive" : "case-insensitive") + " string table");
}
}  // namespace

const std::string& TStringTable::TextOf(int id) const {
  if (id < 0 || id >= Count()) [[unlikely]]
    ThrowUnknownId(id, case_sensitive_);
  return texts_[static_cast<std::size_t>(id)];
}

namespace {
// Function-local statics: usable from any static initializer. Inlined, so a
// lookup pays one guard test rather than a call.
[[gnu::always_inline]] inline TStringTable& Table() { return string_table_detail::IdentifierTable(); }
[[gnu::always_inline]] inline TStringTable& TableCS() {
  static TStringTable table(true);
  return table;
}
}  // namespace

namespace string_table_detail {
int InternFoldedSlowly(std::string_view text, std::uint64_t hash, std::uint64_t head) {
  return IdentifierTable().FindOrAddFoldedProbing(text, hash, head);
}
}  // namespace string_table_detail

int InternString(std::string_view text) { return Table().FindOrAddAs<false>(text, TStringTable::HashAs<true>(text)); }
std::uint64_t HashIdentifier(std::string_view text) { return TStringTable::HashTextOf(text, true); }
int AddString(std::string_view text) { return Table().FindOrAdd(text); }
int FindStringId(std::string_view text) { return Table().Find(text); }
const std::string& StringOfId(int id) { return Table().TextOf(id); }
const std::string* FindStringOfId(int id) { return Table().FindText(id); }
void ResetStringTable() { Table().Clear(); }
int StringTableCount() { return Table().Count(); }
TStringTable::TMark MarkStringTable() { return Table().Mark(); }
void RewindStringTable(const TStringTable::TMark& mark) { Table().RewindTo(mark); }

int InternStringCS(std::string_view text) {
  return TableCS().FindOrAddAs<true>(text, TStringTable::HashAs<false>(text));
}
int AddStringCS(std::string_view text) { return TableCS().FindOrAdd(text); }
int FindStringIdCS(std::string_view text) { return TableCS().Find(text); }
const std::string& StringOfIdCS(int id) { return TableCS().TextOf(id); }
void ResetStringTableCS() { TableCS().Clear(); }
int StringTableCountCS() { return TableCS().Count(); }
TStringTable::TMark MarkStringTableCS() { return TableCS().Mark(); }
void RewindStringTableCS(const TStringTable::TMark& mark) { TableCS().RewindTo(mark); }

}  // namespace foundation
