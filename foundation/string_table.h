#pragma once
// String interning: a text becomes a small integer id, so names compare and
// index as integers. Two process-wide tables exist, rebuilt for every run:
// a case-insensitive one for identifiers (texts equal apart from the letter
// case of A-Z share an id; the first spelling added is kept) and a
// case-sensitive one for expression and literal texts. Id 0 is always the
// empty text.
//
// Threads: only the thread that parses a run adds texts; while no one adds,
// any number of threads may look up. An id is valid until its table is reset.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text_hash.h"

namespace foundation {

// An interning table. Lookups are O(1) open addressing; a hit allocates
// nothing, and for a text of up to eight bytes (most identifiers) it reads
// its slot alone: the slot holds the text's first eight bytes (letter case
// folded in the case-insensitive table), its length and 24 bits of its hash
// beside its id. Longer texts compare the rest in their record in one byte
// arena. Texts are also kept as strings in a deque, so a returned reference
// stays valid until Clear().
class TStringTable {
 public:
  struct TSlotView;
  // With a view, the table keeps *view showing its slots, and a view of no
  // slots once it is destroyed.
  explicit TStringTable(bool case_sensitive, TSlotView* view = nullptr);
  TStringTable(const TStringTable&) = delete;
  TStringTable& operator=(const TStringTable&) = delete;

  // The id of text, added when absent.
  int FindOrAdd(std::string_view text);
  // The same with the text's hash computed by the caller.
  // REQUIRES: hash == HashTextOf(text, !CaseSensitive()).
  int FindOrAdd(std::string_view text, std::uint64_t hash);
  // The same for a table whose case sensitivity the caller knows.
  // REQUIRES: kCaseSensitive == CaseSensitive().
  template <bool kCaseSensitive>
  int FindOrAddAs(std::string_view text, std::uint64_t hash);
  // The same for the case-insensitive table with the text's first eight
  // bytes folded, zero above, as the tokenizer packed them: the probe then
  // loads and folds nothing for a text of up to eight bytes.
  // REQUIRES: !CaseSensitive(), hash == HashTextOf(text, true), head == FoldedHead(text).
  // Inline for a text found in its first slot with no more than eight bytes
  // to compare, the most frequent case; the rest goes out of line.
  [[gnu::always_inline]] int FindOrAddFolded(std::string_view text, std::uint64_t hash, std::uint64_t head) {
    const int id = FoundInFirstSlot(View(), text, hash, head);
    return id >= 0 ? id : FindOrAddFoldedProbing(text, hash, head);
  }
  // One entry of the open-addressing array; id_plus_one == 0: free.
  struct TSlot {
    std::uint64_t head = 0;        // the first eight bytes, zero above (folded unless case-sensitive)
    std::uint32_t key = 0;         // 24 high bits of the hash above the length (at most 255)
    std::uint32_t id_plus_one = 0;
  };
  // What the inline lookup reads of a table: its slots, and where the
  // records of its ids start in its arena.
  struct TSlotView {
    const TSlot* slots;
    std::size_t mask;
    const char* arena;
    const std::uint32_t* records;
  };
  // The same for a text of up to eight bytes only (-1 for a longer one):
  // fewer registers, for a caller that must save none.
  [[gnu::always_inline]] static int FoundShortInFirstSlot(const TSlotView& view, std::string_view text,
                                                          std::uint64_t hash, std::uint64_t head) {
    const TSlot& s = view.slots[hash & view.mask];
    if (text.size() <= 8 && s.head == head &&
        s.key == ((static_cast<std::uint32_t>(hash >> 40) << 8) | static_cast<std::uint32_t>(text.size())))
      return static_cast<int>(s.id_plus_one) - 1;  // -1 for a free slot
    return -1;
  }
  // In the case-insensitive table: the id of a text of up to 16 bytes held
  // by the first slot of its probe run, else -1 (the caller probes on).
  // REQUIRES: hash == HashTextOf(text, true), head == FoldedHead(text).
  [[gnu::always_inline]] static int FoundInFirstSlot(const TSlotView& view, std::string_view text,
                                                     std::uint64_t hash, std::uint64_t head) {
    const std::size_t length = text.size();
    const TSlot& s = view.slots[hash & view.mask];
    // A length of at most 16 needs no cap in the key, and equal keys mean
    // equal lengths.
    if (length > kShortText || s.head != head ||
        s.key != ((static_cast<std::uint32_t>(hash >> 40) << 8) | static_cast<std::uint32_t>(length)))
      return -1;
    const int id = static_cast<int>(s.id_plus_one) - 1;  // -1 for a free slot
    if (length > 8 && id >= 0) {
      // Bytes 8 on: this table keeps its records folded.
      using text_hash_detail::LoadTail;
      const char* const rec = view.arena + view.records[id];
      if (LoadTail(rec + 4 + 8, length - 8) != text_hash_detail::FoldWord(LoadTail(text.data() + 8, length - 8)))
        return -1;
    }
    return id;
  }
  ~TStringTable();
  // Out of line: the probe past the first slot, and the adding.
  int FindOrAddFoldedProbing(std::string_view text, std::uint64_t hash, std::uint64_t head);
  // The first eight bytes of text, zero above, letter case folded.
  static std::uint64_t FoldedHead(std::string_view text) { return HeadOf<false>(text); }
  // The id of text, -1 when it was never added.
  int Find(std::string_view text) const;
  // The text of an id; throws std::out_of_range for an id not in the table.
  const std::string& TextOf(int id) const;
  // The text of an id; nullptr for an id not in the table.
  const std::string* FindText(int id) const {
    return id < 0 || id >= Count() ? nullptr : &texts_[static_cast<std::size_t>(id)];
  }

  // From a vector kept beside the texts: a deque's size takes several steps.
  int Count() const { return static_cast<int>(hashes_.size()); }
  // The hash the table keys a text by (letter case folded or not). Texts of
  // up to kShortText bytes hash from their two packed words, which lets the
  // tokenizer reuse the words it packed for the keyword lookup.
  static constexpr std::size_t kShortText = 16;
  static std::uint64_t HashTextOf(std::string_view text, bool fold);
  template <bool kFold>
  static std::uint64_t HashAs(std::string_view text) {
    if (text.size() <= kShortText) {
      std::uint64_t lo, hi;
      text_hash_detail::LoadShort(text.data(), text.size(), lo, hi);
      if constexpr (kFold) {
        lo = text_hash_detail::FoldWord(lo);
        hi = text_hash_detail::FoldWord(hi);
      }
      return HashPacked(lo, hi, text.size());
    }
    return kFold ? HashTextFolded(text) : HashText(text);
  }
  bool CaseSensitive() const { return case_sensitive_; }
  // Forgets every text; the empty text becomes id 0 again.
  void Clear();
  // A point to come back to: RewindTo forgets every text added after it, so
  // the table finds and numbers texts as it did at the mark.
  struct TMark {
    int count = 0;
    std::size_t arena_size = 0;
    std::size_t slot_count = 0;
  };
  TMark Mark() const { return {Count(), arena_.size(), slots_.size()}; }
  // REQUIRES: the mark was taken on this table since its last Clear().
  void RewindTo(const TMark& mark);

 private:
  std::uint64_t HashOf(std::string_view text) const;
  template <bool kCaseSensitive>
  static std::uint64_t HeadOf(std::string_view text) {
    const std::size_t n = text.size();
    std::uint64_t head = 0;
    if (n >= 8) head = text_hash_detail::Load8(text.data());
    else if (n > 0) head = text_hash_detail::LoadTail(text.data(), n);
    if constexpr (!kCaseSensitive) head = text_hash_detail::FoldWord(head);
    return head;
  }
  // 24 high bits of the hash above the length, which stops at 255.
  static std::uint32_t KeyOf(std::size_t length, std::uint64_t hash) {
    return (static_cast<std::uint32_t>(hash >> 40) << 8) | static_cast<std::uint32_t>(length < 255 ? length : 255);
  }
  static TSlot SlotOf(std::uint64_t head, std::size_t length, std::uint64_t hash) {
    return TSlot{head, KeyOf(length, hash), 0};
  }
  template <bool kCaseSensitive>
  static TSlot SlotFor(std::string_view text, std::uint64_t hash) {
    return SlotOf(HeadOf<kCaseSensitive>(text), text.size(), hash);
  }
  // The slot of text (free or holding it), and the id found there or -1.
  // Both inlined into their few callers: interning a known identifier is
  // the parser's most frequent call.
  [[gnu::always_inline]] std::size_t Probe(std::string_view text, std::uint64_t hash, int& id) const;
  template <bool kCaseSensitive>
  [[gnu::always_inline]] std::size_t ProbeAs(std::string_view text, std::uint64_t hash, int& id) const {
    return ProbeSlot<kCaseSensitive>(text, hash, SlotFor<kCaseSensitive>(text, hash), id);
  }
  // The same with want == SlotFor(text, hash).
  template <bool kCaseSensitive>
  [[gnu::always_inline]] std::size_t ProbeSlot(std::string_view text, std::uint64_t hash, TSlot want, int& id) const;
  // Adds text, absent from the table, in the free slot given.
  int Add(std::string_view text, std::uint64_t hash, std::size_t slot);
  void Grow();
  TSlotView View() const { return TSlotView{slots_.data(), slots_.size() - 1, arena_.data(), records_.data()}; }
  // Shows the table in view_, after every change of slots_, arena_ or records_.
  void Publish() {
    if (view_) *view_ = View();
  }
  // Re-enters the ids below count into slot_count free slots.
  void Reslot(int count, std::size_t slot_count);

  bool case_sensitive_;
  std::deque<std::string> texts_;      // by id
  std::vector<std::uint64_t> hashes_;  // by id, for growing
  std::vector<std::uint32_t> records_;  // by id: where its record starts in arena_
  // Records of [length: 4 bytes][text bytes, A-Z folded unless the table is
  // case-sensitive]; offset 0 is unused.
  std::vector<char> arena_;
  std::vector<TSlot> slots_;  // size: a power of two
  TSlotView* view_ = nullptr;
};

namespace string_table_detail {
// A free slot, which the view below shows until the identifier table exists:
// every lookup through it misses and goes to the table.
inline constexpr TStringTable::TSlot kNoSlot{};
// The identifier table's slots, for the inline first-slot lookup: a plain
// global, so that interning a token, the parser's most frequent call, tests
// no guard of a function-local static and reads no vector's size.
inline constinit TStringTable::TSlotView g_identifier_slots{&kNoSlot, 0, nullptr, nullptr};
// The identifier table: a function-local static, usable from any static
// initializer. Inline, so that interning a token goes straight to the lookup.
[[gnu::always_inline]] inline TStringTable& IdentifierTable() {
  static TStringTable table(false, &g_identifier_slots);
  return table;
}
// Interns a text the first-slot lookup missed.
int InternFoldedSlowly(std::string_view text, std::uint64_t hash, std::uint64_t head);
}  // namespace string_table_detail

// Case-insensitive (identifier) table.
int InternString(std::string_view text);
// The same with hash == HashIdentifier(text), computed by the caller.
inline int InternString(std::string_view text, std::uint64_t hash) {
  return string_table_detail::IdentifierTable().FindOrAddAs<false>(text, hash);
}
// The same with head == TStringTable::FoldedHead(text) too.
inline int InternString(std::string_view text, std::uint64_t hash, std::uint64_t head) {
  const TStringTable::TSlotView& view = string_table_detail::g_identifier_slots;
  const int id = TStringTable::FoundInFirstSlot(view, text, hash, head);
  return id >= 0 ? id : string_table_detail::InternFoldedSlowly(text, hash, head);
}
// The hash the identifier table keys a text by.
std::uint64_t HashIdentifier(std::string_view text);
int AddString(std::string_view text);  // same as InternString
int FindStringId(std::string_view text);  // -1 when never interned
const std::string& StringOfId(int id);  // throws std::out_of_range for an unknown id
const std::string* FindStringOfId(int id);  // nullptr for an unknown id
void ResetStringTable();
int StringTableCount();
TStringTable::TMark MarkStringTable();
void RewindStringTable(const TStringTable::TMark& mark);

// Case-sensitive (expression and literal text) table.
int InternStringCS(std::string_view text);
int AddStringCS(std::string_view text);  // same as InternStringCS
int FindStringIdCS(std::string_view text);  // -1 when never interned
const std::string& StringOfIdCS(int id);  // throws std::out_of_range for an unknown id
void ResetStringTableCS();
int StringTableCountCS();
TStringTable::TMark MarkStringTableCS();
void RewindStringTableCS(const TStringTable::TMark& mark);

}  // namespace foundation
