#include "foundation/string_table.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <stdexcept>

#include "foundation/text_hash.h"

namespace foundation {

namespace {
constexpr std::size_t kInitialSlots = 1024;
// A reset keeps up to this many slots (512 KB): runs one after another (a
// corpus, a test suite) then do not grow the table again from the start,
// while a huge run's table is still given back.
constexpr std::size_t kKeptSlots = std::size_t{1} << 16;
}

TStringTable::TStringTable(bool case_sensitive) : case_sensitive_(case_sensitive) { Clear(); }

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
  std::vector<char>(8, '\0').swap(arena_);
  const std::size_t kept = std::clamp(slots_.size(), kInitialSlots, kKeptSlots);
  std::vector<std::uint64_t>(kept, 0).swap(slots_);
  FindOrAdd("");
}

namespace {
std::uint32_t Load32(const char* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
std::uint32_t Tag(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }
}  // namespace

template <bool kCaseSensitive>
inline std::size_t TStringTable::ProbeAs(std::string_view text, std::uint64_t hash, int& id) const {
  const std::size_t mask = slots_.size() - 1;
  const std::uint32_t tag = Tag(hash);
  const char* const arena = arena_.data();
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const std::uint64_t s = slots_[i];
    if (s == 0) {
      id = -1;
      return i;
    }
    if (static_cast<std::uint32_t>(s >> 32) != tag) continue;
    const char* rec = arena + static_cast<std::uint32_t>(s);
    const std::uint32_t len = Load32(rec + 4);
    if (len != text.size()) continue;
    const std::string_view stored(rec + 8, len);
    if (kCaseSensitive ? stored == text : EqualsFolded(stored, text)) {
      id = static_cast<int>(Load32(rec));
      return i;
    }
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
  assert(h == HashOf(text));
  int found = -1;
  const std::size_t slot = Probe(text, h, found);
  if (found >= 0) return found;
  const auto id = static_cast<std::uint32_t>(texts_.size());
  const auto len = static_cast<std::uint32_t>(text.size());
  const auto offset = static_cast<std::uint32_t>(arena_.size());
  arena_.resize(arena_.size() + 8 + text.size());
  char* rec = arena_.data() + offset;
  std::memcpy(rec, &id, 4);
  std::memcpy(rec + 4, &len, 4);
  if (len > 0) std::memcpy(rec + 8, text.data(), len);
  texts_.emplace_back(text);
  hashes_.push_back(h);
  slots_[slot] = (static_cast<std::uint64_t>(Tag(h)) << 32) | offset;
  // Keep the load at most one half so probe runs stay short.
  if (texts_.size() * 2 > slots_.size()) Grow();
  return static_cast<int>(id);
}

void TStringTable::Grow() {
  std::vector<std::uint64_t> slots(slots_.size() * 2, 0);
  const std::size_t mask = slots.size() - 1;
  for (const std::uint64_t s : slots_) {
    if (s == 0) continue;
    const std::uint64_t h = hashes_[Load32(arena_.data() + static_cast<std::uint32_t>(s))];
    std::size_t i = h & mask;
    while (slots[i] != 0) i = (i + 1) & mask;
    slots[i] = s;
  }
  slots_.swap(slots);
}

void TStringTable::RewindTo(const TMark& mark) {
  if (Count() == mark.count) return;
  if (slots_.size() == mark.slot_count) {
    // Newest first: a text's slot was the first free one on its probe run
    // when it was added, so freeing it leaves every older run intact.
    for (int id = Count() - 1; id >= mark.count; --id) {
      int found = -1;
      const std::string& text = texts_.back();
      slots_[Probe(text, hashes_[static_cast<std::size_t>(id)], found)] = 0;
      texts_.pop_back();
    }
    hashes_.resize(static_cast<std::size_t>(mark.count));
    arena_.resize(mark.arena_size);
    return;
  }
  // The table grew since the mark: older runs were laid out anew.
  texts_.resize(static_cast<std::size_t>(mark.count));
  hashes_.resize(static_cast<std::size_t>(mark.count));
  arena_.resize(mark.arena_size);
  Reslot(mark.count, mark.slot_count);
}

void TStringTable::Reslot(int count, std::size_t slot_count) {
  std::vector<std::uint64_t>(slot_count, 0).swap(slots_);
  const std::size_t mask = slot_count - 1;
  std::size_t offset = 8;
  for (int id = 0; id < count; ++id) {
    const std::uint64_t h = hashes_[static_cast<std::size_t>(id)];
    std::size_t i = h & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = (static_cast<std::uint64_t>(Tag(h)) << 32) | offset;
    offset += 8 + Load32(arena_.data() + offset + 4);
  }
}

const std::string& TStringTable::TextOf(int id) const {
  if (id < 0 || id >= Count()) {
    throw std::out_of_range("String id " + std::to_string(id) + " is not in the " +
                            (case_sensitive_ ? "case-sensitive" : "case-insensitive") +
                            " string table");
  }
  return texts_[static_cast<std::size_t>(id)];
}

namespace {
// Function-local statics: usable from any static initializer. Inlined, so a
// lookup pays one guard test rather than a call.
[[gnu::always_inline]] inline TStringTable& Table() {
  static TStringTable table(false);
  return table;
}
[[gnu::always_inline]] inline TStringTable& TableCS() {
  static TStringTable table(true);
  return table;
}
}  // namespace

int InternString(std::string_view text) { return Table().FindOrAdd(text); }
int InternString(std::string_view text, std::uint64_t hash) { return Table().FindOrAdd(text, hash); }
std::uint64_t HashIdentifier(std::string_view text) { return TStringTable::HashTextOf(text, true); }
int AddString(std::string_view text) { return Table().FindOrAdd(text); }
int FindStringId(std::string_view text) { return Table().Find(text); }
const std::string& StringOfId(int id) { return Table().TextOf(id); }
void ResetStringTable() { Table().Clear(); }
int StringTableCount() { return Table().Count(); }
TStringTable::TMark MarkStringTable() { return Table().Mark(); }
void RewindStringTable(const TStringTable::TMark& mark) { Table().RewindTo(mark); }

int InternStringCS(std::string_view text) { return TableCS().FindOrAdd(text); }
int AddStringCS(std::string_view text) { return TableCS().FindOrAdd(text); }
int FindStringIdCS(std::string_view text) { return TableCS().Find(text); }
const std::string& StringOfIdCS(int id) { return TableCS().TextOf(id); }
void ResetStringTableCS() { TableCS().Clear(); }
int StringTableCountCS() { return TableCS().Count(); }
TStringTable::TMark MarkStringTableCS() { return TableCS().Mark(); }
void RewindStringTableCS(const TStringTable::TMark& mark) { TableCS().RewindTo(mark); }

}  // namespace foundation
