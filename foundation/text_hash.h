#pragma once
// Hashing and equality of texts, plain or with ASCII letters folded (Delphi's
// CompareText folds A-Z only, so non-ASCII bytes keep their form). Both work
// eight bytes at a time and never allocate: they sit on the interning path.

#include <cstdint>
#include <cstring>
#include <string_view>

namespace foundation {

namespace text_hash_detail {

inline std::uint64_t Load8(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// The n (1..7) bytes at p, little-endian, zero above. Overlapping loads put
// a shared byte at the same position twice, so OR-ing them is exact; this
// avoids a call to memcpy of variable length.
inline std::uint64_t LoadTail(const char* p, std::size_t n) {
  if (n >= 4) {
    std::uint32_t lo, hi;
    std::memcpy(&lo, p, 4);
    std::memcpy(&hi, p + n - 4, 4);
    return lo | (static_cast<std::uint64_t>(hi) << ((n - 4) * 8));
  }
  const auto b0 = static_cast<std::uint64_t>(static_cast<unsigned char>(p[0]));
  const auto b1 = static_cast<std::uint64_t>(static_cast<unsigned char>(p[n / 2]));
  const auto b2 = static_cast<std::uint64_t>(static_cast<unsigned char>(p[n - 1]));
  return b0 | (b1 << (n / 2 * 8)) | (b2 << ((n - 1) * 8));
}

// Lower-cases the bytes 'A'..'Z' of eight packed bytes; other bytes unchanged.
inline std::uint64_t FoldWord(std::uint64_t x) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  const std::uint64_t low7 = x & ~kHigh;
  const std::uint64_t ge_a = low7 + kOnes * (0x80 - 'A');      // high bit: byte >= 'A'
  const std::uint64_t gt_z = low7 + kOnes * (0x80 - 'Z' - 1);  // high bit: byte > 'Z'
  const std::uint64_t upper = ge_a & ~gt_z & ~x & kHigh;       // ASCII upper-case letters
  return x | (upper >> 2);                                     // 0x80 >> 2 == 0x20
}

inline std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
  const unsigned __int128 r = static_cast<unsigned __int128>(a) * b;
  return static_cast<std::uint64_t>(r) ^ static_cast<std::uint64_t>(r >> 64);
}

// The n (0..16) bytes at p packed little-endian into two words, zero above.
inline void LoadShort(const char* p, std::size_t n, std::uint64_t& lo, std::uint64_t& hi) {
  lo = hi = 0;
  if (n >= 8) {
    lo = Load8(p);
    if (n == 16) hi = Load8(p + 8);
    else if (n > 8) hi = LoadTail(p + 8, n - 8);
  } else if (n > 0) {
    lo = LoadTail(p, n);
  }
}

// A word of up to 16 bytes packed as LoadShort packs it on a little-endian
// machine, for tables made at compile time.
struct TPackedShort {
  std::uint64_t lo = 0, hi = 0;
};
constexpr TPackedShort PackShort(std::string_view word) {
  TPackedShort p;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const auto byte = static_cast<std::uint64_t>(static_cast<unsigned char>(word[i]));
    if (i < 8) p.lo |= byte << (8 * i);
    else p.hi |= byte << (8 * (i - 8));
  }
  return p;
}

template <bool kFold>
inline std::uint64_t Hash(std::string_view text) {
  constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ULL;
  constexpr std::uint64_t kSeed = 0xA0761D6478BD642FULL;
  const char* p = text.data();
  std::size_t n = text.size();
  std::uint64_t h = kSeed ^ (n * kMul);
  while (n >= 8) {
    std::uint64_t w = Load8(p);
    if constexpr (kFold) w = FoldWord(w);
    h = Mix(h ^ w, kMul);
    p += 8;
    n -= 8;
  }
  if (n > 0) {
    std::uint64_t w = LoadTail(p, n);
    if constexpr (kFold) w = FoldWord(w);
    h = Mix(h ^ w, kMul);
  }
  return Mix(h, kSeed);
}

}  // namespace text_hash_detail

// The hash of a text of at most 16 bytes from its two packed words (as
// LoadShort gives them, folded or not): two multiplications, for identifiers,
// whose words the tokenizer has packed already.
inline std::uint64_t HashPacked(std::uint64_t lo, std::uint64_t hi, std::size_t n) {
  using text_hash_detail::Mix;
  constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ULL;
  constexpr std::uint64_t kSeed = 0xA0761D6478BD642FULL;
  return Mix(Mix(lo ^ kSeed, kMul ^ n) ^ hi, kMul);
}

inline std::uint64_t HashText(std::string_view text) { return text_hash_detail::Hash<false>(text); }

// Equal for texts that differ only in the letter case of A-Z.
inline std::uint64_t HashTextFolded(std::string_view text) {
  return text_hash_detail::Hash<true>(text);
}

// True when the texts are equal ignoring the letter case of A-Z.
inline bool EqualsFolded(std::string_view a, std::string_view b) {
  using text_hash_detail::FoldWord;
  using text_hash_detail::Load8;
  using text_hash_detail::LoadTail;
  if (a.size() != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  std::size_t n = a.size();
  // Most texts meet again in the spelling they were added in: fold only
  // words that differ.
  const auto same = [](std::uint64_t x, std::uint64_t y) { return x == y || FoldWord(x) == FoldWord(y); };
  while (n >= 8) {
    if (!same(Load8(p), Load8(q))) return false;
    p += 8;
    q += 8;
    n -= 8;
  }
  return n == 0 || same(LoadTail(p, n), LoadTail(q, n));
}

// Hash and equality of texts ignoring the letter case of A-Z, for hash sets
// that drop repeats as a case-insensitive list search would.
struct TFoldedTextHash {
  std::size_t operator()(std::string_view text) const { return static_cast<std::size_t>(HashTextFolded(text)); }
};
struct TFoldedTextEqual {
  bool operator()(std::string_view a, std::string_view b) const { return EqualsFolded(a, b); }
};

}  // namespace foundation
