// The memory of the expression analysis: TExprArena hands out blocks that
// are all freed at once, and TExprArray is an array of plain values in one.
// Nothing in an arena has a destructor, so releasing it ends every object
// in it without a pass over them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace analysis {

// Memory from large blocks, freed only by Release (or the destructor). It
// remembers where its blocks lie, so Owns tells in a few comparisons whether
// an address came from it. One thread uses an arena at a time.
class TExprArena {
 public:
  // first_block: the size of the first block (and of the first after a
  // Release); an arena that holds little starts small.
  explicit TExprArena(std::size_t first_block = kDefaultFirstBlock) : first_block_(first_block) {}
  static constexpr std::size_t kDefaultFirstBlock = std::size_t{1} << 14;
  TExprArena(const TExprArena&) = delete;
  TExprArena& operator=(const TExprArena&) = delete;

  void* Allocate(std::size_t size, std::size_t align) {
    std::size_t at = (used_ + align - 1) & ~(align - 1);
    if (at + size > room_) {
      NewBlock(size + align);
      at = (used_ + align - 1) & ~(align - 1);
    }
    used_ = at + size;
    return current_ + at;
  }
  // A copy of text alive until Release.
  std::string_view Keep(std::string_view text) {
    if (text.empty()) return {};
    char* place = static_cast<char*>(Allocate(text.size(), 1));
    std::memcpy(place, text.data(), text.size());
    return {place, text.size()};
  }
  bool Owns(const void* p) const;
  void Release();
  // Ends everything in the arena but keeps its last block for what comes
  // next, so a scratch arena used over and over stays in the cache.
  void Reset();

 private:
  void NewBlock(std::size_t at_least);

  std::vector<std::unique_ptr<char[]>> blocks_;
  // [start, end) of every block, ordered by start, for Owns.
  std::vector<std::pair<std::uintptr_t, std::uintptr_t>> ranges_;
  char* current_ = nullptr;
  std::size_t used_ = 0, room_ = 0;
  std::size_t first_block_;
};

// A text view in 8 bytes, for the texts every collected token and statement
// keeps (a large run holds millions): the address in the low 48 bits and the
// length in the high 16. A text too long for that, or at an address past 48
// bits, is reached through a view kept in an arena.
class TExprText {
 public:
  TExprText() = default;
  // The longest text kept in the 8 bytes alone.
  static constexpr std::size_t kLongestPacked = 0xFFFE;
  // A text that needs no arena: short, at a 48-bit address (a literal). A
  // text that does not fit is an error, never cut short.
  static TExprText Short(std::string_view text) {
    TExprText t;
    if (!t.Pack(text)) Unfit();
    return t;
  }
  // Any text; the arena holds the view of one that does not fit in 8 bytes.
  static TExprText Make(TExprArena& arena, std::string_view text) {
    TExprText t;
    if (t.Pack(text)) return t;
    void* place = arena.Allocate(sizeof(std::string_view), alignof(std::string_view));
    const auto* view = new (place) std::string_view(text);
    const auto at = reinterpret_cast<std::uintptr_t>(view);
    if ((at >> kAddressBits) != 0) Unfit();
    t.bits_ = at | (kLong << kAddressBits);
    return t;
  }

  std::string_view View() const {
    const std::uint64_t length = bits_ >> kAddressBits;
    const auto* at = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(bits_ & kAddressMask));
    if (length == kLong) [[unlikely]]
      return *reinterpret_cast<const std::string_view*>(at);
    return {at, static_cast<std::size_t>(length)};
  }
  operator std::string_view() const { return View(); }
  bool empty() const { return (bits_ >> kAddressBits) == 0; }
  // Where the text or, for a long one, its view lies.
  const void* Storage() const { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bits_ & kAddressMask)); }
  std::size_t size() const { return View().size(); }
  friend bool operator==(TExprText a, std::string_view b) { return a.View() == b; }

 private:
  static constexpr int kAddressBits = 48;
  static constexpr std::uint64_t kAddressMask = (std::uint64_t{1} << kAddressBits) - 1;
  static constexpr std::uint64_t kLong = kLongestPacked + 1;  // the length field of a text reached through a view
  bool Pack(std::string_view text) {
    if (text.empty()) {
      bits_ = 0;
      return true;
    }
    const auto at = reinterpret_cast<std::uintptr_t>(text.data());
    if (text.size() >= kLong || (at >> kAddressBits) != 0) return false;
    bits_ = at | (std::uint64_t{text.size()} << kAddressBits);
    return true;
  }
  [[noreturn]] static void Unfit();

  std::uint64_t bits_ = 0;
};
static_assert(sizeof(TExprText) == 8 && std::is_trivially_copyable_v<TExprText>);

// An array of trivially copyable values whose storage lies in an arena. It
// grows only through Append (which leaves the old storage to the arena) and
// otherwise only shrinks. Copying an array would share its storage, so it
// is only moved; Copy makes a separate one.
template <typename T>
class TExprArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  TExprArray() = default;
  TExprArray(const TExprArray&) = delete;
  TExprArray& operator=(const TExprArray&) = delete;
  TExprArray(TExprArray&& o) noexcept : data_(o.data_), size_(o.size_), capacity_(o.capacity_) {
    o.data_ = nullptr, o.size_ = o.capacity_ = 0;
  }
  TExprArray& operator=(TExprArray&& o) noexcept {
    data_ = o.data_, size_ = o.size_, capacity_ = o.capacity_;
    o.data_ = nullptr, o.size_ = o.capacity_ = 0;
    return *this;
  }
  ~TExprArray() = default;

  // A new array in arena holding count values from first.
  static TExprArray Copy(TExprArena& arena, const T* first, std::size_t count) {
    TExprArray a;
    if (count == 0) return a;
    a.data_ = static_cast<T*>(arena.Allocate(count * sizeof(T), alignof(T)));
    std::memcpy(static_cast<void*>(a.data_), first, count * sizeof(T));
    a.size_ = a.capacity_ = static_cast<std::uint32_t>(count);
    return a;
  }
  // A new array in arena of count values the caller sets before reading.
  static TExprArray Sized(TExprArena& arena, std::size_t count) {
    TExprArray a;
    if (count == 0) return a;
    a.data_ = static_cast<T*>(arena.Allocate(count * sizeof(T), alignof(T)));
    a.size_ = a.capacity_ = static_cast<std::uint32_t>(count);
    return a;
  }
  static TExprArray Copy(TExprArena& arena, const TExprArray& other) { return Copy(arena, other.data_, other.size_); }
  // A view of count values of another array from first; they are shared,
  // so neither side may write them any more.
  static TExprArray Share(const TExprArray& other, std::size_t first, std::size_t count) {
    TExprArray a;
    a.data_ = other.data_ + first;
    a.size_ = static_cast<std::uint32_t>(count);
    a.capacity_ = 0;  // never appended to in place
    return a;
  }

  void Append(TExprArena& arena, T value) {
    if (size_ >= capacity_) {
      const std::uint32_t room = capacity_ < 4 ? 4 : capacity_ * 2;
      T* grown = static_cast<T*>(arena.Allocate(room * sizeof(T), alignof(T)));
      if (size_) std::memcpy(static_cast<void*>(grown), data_, size_ * sizeof(T));
      data_ = grown;
      capacity_ = room;
    }
    data_[size_++] = value;
  }
  // REQUIRES: count <= size().
  void Shrink(std::size_t count) { size_ = static_cast<std::uint32_t>(count); }
  // Removes the value at i; the later ones move down.
  void Erase(std::size_t i) {
    std::memmove(static_cast<void*>(data_ + i), data_ + i + 1, (size_ - i - 1) * sizeof(T));
    --size_;
  }

  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T& back() { return data_[size_ - 1]; }
  const T& back() const { return data_[size_ - 1]; }

 private:
  T* data_ = nullptr;
  std::uint32_t size_ = 0, capacity_ = 0;
};

}  // namespace analysis
