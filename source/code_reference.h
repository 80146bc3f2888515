// References of code elements: where an element is used and how. A large
// project makes millions of them, so a reference is three words (location,
// 40-bit kind set, one object pointer) and a list is one contiguous vector.
#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "source/code_location.h"

namespace source {

// Reference kinds 0..39. The numbers are fixed: analyses and reports test
// them by number. Kinds without a name here are allocated by the parser.
enum class TCodeReferenceKind : uint8_t {
  kPropertyInstance = 2,    // dropped when the referenced value is a property instance
  kAssignmentSource = 3,    // read as the source of an assignment
  kViaClassReference = 5,   // made through a class reference
  kConstArgument = 6,
  kLoopVariable = 9,        // for-loop control variable
  kKind11 = 11,
  kInConditional = 12,      // inside an if or case statement
  kKind16 = 16,
  kOtherObjectMember = 17,  // a member named through a value (Other.Member, or a with on one), not Self
  kCreate = 18,
  kFree = 19,
  kOutArgument = 20,        // also an output buffer of an API routine
  kAccessorFound = 21,      // last reference of a found property accessor
  kRead = 22,
  kKind23 = 23,
  kSet = 24,
  kArgument = 28,           // an argument of a resolved call
  kInferredCreate = 26,     // inline variable inferred from a constructor
  kUnknownParamArgument = 31,  // argument of a parameter of unknown kind, or no parameter
  kValueArgument = 32,
  kVarArgument = 33,
  kIncArgument = 34,        // argument of the predefined Inc
  kAddressTaken = 36,       // "@X": the value may be read or set through the pointer
  kWholeObjectRead = 37,    // an object variable read as a whole (Other := X, F(X), X = nil), not X.Member
  kDecArgument = 35,        // argument of the predefined Dec
};
inline constexpr int kMaxReferenceKind = 39;

// A set of reference kinds 0..39 in one 64-bit word.
class TCodeReferenceKinds {
 public:
  constexpr TCodeReferenceKinds() = default;
  constexpr TCodeReferenceKinds(std::initializer_list<TCodeReferenceKind> kinds) {
    for (auto k : kinds) Include(k);
  }
  static constexpr TCodeReferenceKinds FromBits(uint64_t bits) {
    TCodeReferenceKinds r;
    r.bits_ = bits & kAllBits;
    return r;
  }
  constexpr bool Has(int kind) const {
    return kind >= 0 && kind <= kMaxReferenceKind && ((bits_ >> kind) & 1u) != 0;
  }
  constexpr bool Has(TCodeReferenceKind kind) const { return Has(static_cast<int>(kind)); }
  constexpr void Include(int kind) {
    if (kind >= 0 && kind <= kMaxReferenceKind) bits_ |= uint64_t{1} << kind;
  }
  constexpr void Include(TCodeReferenceKind kind) { Include(static_cast<int>(kind)); }
  constexpr void Exclude(int kind) {
    if (kind >= 0 && kind <= kMaxReferenceKind) bits_ &= ~(uint64_t{1} << kind);
  }
  constexpr void Exclude(TCodeReferenceKind kind) { Exclude(static_cast<int>(kind)); }
  constexpr TCodeReferenceKinds& operator|=(TCodeReferenceKinds other) {
    bits_ |= other.bits_;
    return *this;
  }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr uint64_t Bits() const { return bits_; }
  friend constexpr bool operator==(TCodeReferenceKinds a, TCodeReferenceKinds b) {
    return a.bits_ == b.bits_;
  }

 private:
  static constexpr uint64_t kAllBits = (uint64_t{1} << (kMaxReferenceKind + 1)) - 1;
  uint64_t bits_ = 0;
};

// One reference: location, kinds and its first object. The expression analysis
// keeps the value expression of a set in Objects; the pointer is not owned
// (objects come from the run's pools). A module index of -1 marks a deleted entry.
struct TCodeReference {
  TCodeLocation Location;
  TCodeReferenceKinds Kinds;
  void* Objects = nullptr;

  bool IsDeleted() const { return Location.Module < 0; }
  bool Has(TCodeReferenceKind k) const { return Kinds.Has(k); }
  bool IsRead() const { return Has(TCodeReferenceKind::kRead); }
  bool IsSet() const { return Has(TCodeReferenceKind::kSet); }
  // A set that is neither an out nor a var argument.
  bool IsPlainSet() const {
    return IsSet() && !Has(TCodeReferenceKind::kOutArgument) &&
           !Has(TCodeReferenceKind::kVarArgument);
  }
  bool IsViaClassReference() const { return Has(TCodeReferenceKind::kViaClassReference); }
  bool IsAssignmentSource() const { return Has(TCodeReferenceKind::kAssignmentSource); }
  bool HasKind9() const { return Has(TCodeReferenceKind::kLoopVariable); }
  bool HasKind11() const { return Has(TCodeReferenceKind::kKind11); }
  bool HasKind16() const { return Has(TCodeReferenceKind::kKind16); }
  bool IsInConditional() const { return Has(TCodeReferenceKind::kInConditional); }
  bool HasObjects() const { return Objects != nullptr; }
  bool IsIncArgument() const { return Has(TCodeReferenceKind::kIncArgument); }
  bool IsDecArgument() const { return Has(TCodeReferenceKind::kDecArgument); }
};
static_assert(sizeof(TCodeReference) <= 24, "references must stay three words");

class TCodeReferenceList;

// Visits the references in list order, copying each (deleted entries too;
// callers test IsDeleted).
class TCodeReferenceListEnumerator {
 public:
  explicit TCodeReferenceListEnumerator(const TCodeReferenceList& list) : list_(&list) {}
  bool MoveNext();
  TCodeReference GetCurrent() const { return current_; }

 private:
  const TCodeReferenceList* list_;
  int index_ = -1;
  TCodeReference current_;
};

// An element's references. Add appends in O(1) amortised; InsertSorted keeps
// the (module, line) order, placing a reference after equal ones, and costs
// O(1) when references arrive in source order (the usual case). Lookups by
// location are binary searches: over the list while it is in order, else over
// a position index made on the first lookup after an out-of-order change (a
// Location is changed only through SetItem, never through GetReference).
// Storage: half the lists of a run hold one reference, so the first one lives
// in the list itself; more go to one contiguous block that doubles while
// short and grows by half when long, each time it is full.
// Threads: const calls may run concurrently (the index is made under a
// lock); a changing call needs the list to itself.
class TCodeReferenceList {
 public:
  TCodeReferenceList() = default;
  // Initial capacity; growth is geometric whatever grow_by says, so appends
  // stay O(1).
  explicit TCodeReferenceList(int capacity, int grow_by = 8);
  // Copies take the references; the index is made again when needed.
  TCodeReferenceList(const TCodeReferenceList& other);
  TCodeReferenceList(TCodeReferenceList&& other) noexcept;
  TCodeReferenceList& operator=(const TCodeReferenceList& other);
  TCodeReferenceList& operator=(TCodeReferenceList&& other) noexcept;
  ~TCodeReferenceList() { ReleaseBlock(); }
  static std::shared_ptr<TCodeReferenceList> Create(int capacity = 8, int grow_by = 8);

  int GetCount() const { return static_cast<int>(count_); }
  // REQUIRES: 0 <= index < GetCount()
  const TCodeReference& GetReference(int index) const { return Data()[Idx(index)]; }
  TCodeReference& GetReference(int index) { return Data()[Idx(index)]; }
  void SetItem(int index, const TCodeReference& ref);
  void Delete(int index);
  void Clear();

  void Add(const TCodeReference& ref);
  // Gives back the growth spare of a list that is not expected to grow.
  void ShrinkToFit();
  // Returns the index the reference was placed at.
  int InsertSorted(const TCodeReference& ref);
  // Index of the first reference (in list order) at exactly this location,
  // -1 when none.
  int FindByLocation(TCodeLocation location) const;
  // The last reference, nullptr on an empty list.
  const TCodeReference* Last() const { return count_ == 0 ? nullptr : Data() + count_ - 1; }

  TCodeReferenceListEnumerator GetEnumerator() const { return TCodeReferenceListEnumerator(*this); }
  const TCodeReference* begin() const { return Data(); }
  const TCodeReference* end() const { return Data() + count_; }
  TCodeReference* begin() { return Data(); }
  TCodeReference* end() { return Data() + count_; }

 private:
  static constexpr std::uint32_t kInlineCapacity = 1;
  static std::size_t Idx(int index) { return static_cast<std::size_t>(index); }
  TCodeReference* Data() { return on_block_ ? block_.items : &inline_; }
  const TCodeReference* Data() const { return on_block_ ? block_.items : &inline_; }
  std::uint32_t Capacity() const { return on_block_ ? block_.capacity : kInlineCapacity; }
  // Moves the references to storage for exactly `capacity` (>= count_).
  void Reallocate(std::uint32_t capacity);
  // Room for one more (see the growth above).
  void GrowForOne();
  void ReleaseBlock();
  void CopyFrom(const TCodeReferenceList& other);
  void TakeFrom(TCodeReferenceList& other);
  void InvalidateIndex() { index_valid_.store(false, std::memory_order_relaxed); }
  void BuildIndex() const;

  // The index lives in the block: only lists longer than the scan limit,
  // always on a block, make one, and the list stays 32 bytes.
  struct TBlock {
    TCodeReference* items;
    // Positions of the references ordered by (location, position), room
    // for `capacity`; meaningful only while index_valid_ and !sorted_.
    mutable std::int32_t* index;
    std::uint32_t capacity;
    mutable std::uint32_t index_count;
  };
  union {
    TCodeReference inline_{};  // while !on_block_: room for kInlineCapacity
    TBlock block_;             // while on_block_: owned, from std::allocator
  };
  std::uint32_t count_ = 0;
  bool on_block_ = false;
  bool sorted_ = true;  // invariant: true only if the references are ordered by location
  mutable std::atomic<bool> index_valid_{false};
};
static_assert(sizeof(TCodeReferenceList) <= 32, "a list is made for most referenced elements");

using ICodeReferenceList = std::shared_ptr<TCodeReferenceList>;

}  // namespace source
