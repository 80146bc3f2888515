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
  kRoutineValue = 38,       // a routine handed on as a value (OnClick := Handler, Register(Handler), @F), not called
  kInOpenWith = 39,         // inside a with whose objects' members the run does not all know: the name may be one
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
  bool IsRoutineValue() const { return Has(TCodeReferenceKind::kRoutineValue); }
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
// Storage: the list is one pointer to one block, a small head (count,
// capacity, flags) before the references, so an element keeps its list in
// itself and a one-reference list is one small allocation. Each time it is
// full the block grows: from one to three, then doubling while short and by
// half when long. A list without a block holds nothing and allocates on the
// first append.
// Threads: const calls may run concurrently (the index is made under a
// lock); a changing call needs the list to itself.
class TCodeReferenceList {
 public:
  TCodeReferenceList() = default;
  // A block with room for capacity references (at least one); growth is
  // geometric whatever grow_by says, so appends stay O(1).
  explicit TCodeReferenceList(int capacity, int grow_by = 8);
  // Copies take the references; the index is made again when needed.
  TCodeReferenceList(const TCodeReferenceList& other);
  TCodeReferenceList(TCodeReferenceList&& other) noexcept : head_(other.head_) { other.head_ = nullptr; }
  TCodeReferenceList& operator=(const TCodeReferenceList& other);
  TCodeReferenceList& operator=(TCodeReferenceList&& other) noexcept {
    if (this != &other) {
      if (head_) ReleaseBlock();
      head_ = other.head_;
      other.head_ = nullptr;
    }
    return *this;
  }
  ~TCodeReferenceList() {
    if (head_) ReleaseBlock();
  }
  static std::shared_ptr<TCodeReferenceList> Create(int capacity = 8, int grow_by = 8);

  // Has a block (made by the capacity constructor or the first append,
  // kept by Clear and Delete).
  bool HasBlock() const { return head_ != nullptr; }
  // Makes the block (room for one) if there is none.
  void MakeBlock() {
    if (!head_) MakeFirstBlock();
  }
  // A list without a block takes its first reference: a block of one made
  // with it, as MakeBlock then Add would leave it. REQUIRES: !HasBlock()
  void AddFirst(const TCodeReference& ref);
  int GetCount() const { return head_ ? static_cast<int>(head_->count) : 0; }
  // REQUIRES: 0 <= index < GetCount()
  const TCodeReference& GetReference(int index) const { return Data()[Idx(index)]; }
  TCodeReference& GetReference(int index) { return Data()[Idx(index)]; }
  void SetItem(int index, const TCodeReference& ref);
  void Delete(int index);
  void Clear();

  // true when a settled list grew for it (see IsSettled).
  bool Add(const TCodeReference& ref) {
    // The usual append: room left, and in order.
    if (THead* head = head_; head && head->count < head->capacity && head->sorted) {
      TCodeReference* items = ItemsOf(head);
      const std::uint32_t count = head->count;
      if (count == 0 || !(ref.Location < items[count - 1].Location)) {
        items[count] = ref;
        head->count = count + 1;
        return false;
      }
    }
    return AddSlowly(ref);
  }
  // Gives back the growth spare of a list that is not expected to grow,
  // and marks it settled.
  void ShrinkToFit();
  // Shrunk since it last grew: a list that grows after it settled is one
  // its owner may want to shrink again.
  bool IsSettled() const { return head_ && head_->settled != 0; }
  // Room for references before the list grows.
  int GetCapacity() const { return head_ ? static_cast<int>(head_->capacity) : 0; }
  // Returns the index the reference was placed at.
  int InsertSorted(const TCodeReference& ref);
  // Index of the first reference (in list order) at exactly this location,
  // -1 when none.
  int FindByLocation(TCodeLocation location) const;
  // The last reference, nullptr on an empty list.
  const TCodeReference* Last() const { return GetCount() == 0 ? nullptr : Data() + head_->count - 1; }

  TCodeReferenceListEnumerator GetEnumerator() const { return TCodeReferenceListEnumerator(*this); }
  const TCodeReference* begin() const { return Data(); }
  const TCodeReference* end() const { return Data() + GetCount(); }
  TCodeReference* begin() { return Data(); }
  TCodeReference* end() { return Data() + GetCount(); }

 private:
  // Before the references. Eight bytes, so a block of one reference is 32.
  struct THead {
    std::uint32_t count;
    std::uint32_t capacity : 30;
    std::uint32_t sorted : 1;  // invariant: 1 only if the references are ordered by location
    std::uint32_t settled : 1;
  };
  // After the references of a block with room for more than the scan
  // limit: only such lists make a position index.
  struct TIndexTail {
    // Positions of the references ordered by (location, position), room
    // for `capacity`; meaningful only while valid and the list is not sorted.
    std::int32_t* index = nullptr;
    std::uint32_t index_count = 0;
    std::atomic<bool> valid{false};
  };
  static std::size_t Idx(int index) { return static_cast<std::size_t>(index); }
  static TCodeReference* ItemsOf(THead* head) { return reinterpret_cast<TCodeReference*>(head + 1); }
  TCodeReference* Data() { return head_ ? ItemsOf(head_) : nullptr; }
  const TCodeReference* Data() const { return head_ ? ItemsOf(head_) : nullptr; }
  // The index tail of the block, nullptr when it has none.
  TIndexTail* Tail() const;
  bool Sorted() const { return head_ == nullptr || head_->sorted != 0; }
  // Moves the references to a block for exactly `capacity` (>= count, >= 1).
  void Reallocate(std::uint32_t capacity);
  // The empty block of one of a list that has none: most lists are made
  // for one reference and most of them keep that one.
  void MakeFirstBlock();
  // Room for one more (see the growth above).
  void GrowForOne();
  bool AddSlowly(const TCodeReference& ref);
  void ReleaseBlock();
  void InvalidateIndex() {
    if (TIndexTail* tail = Tail()) tail->valid.store(false, std::memory_order_relaxed);
  }
  void BuildIndex() const;

  THead* head_ = nullptr;  // owned block, from std::allocator
};
static_assert(sizeof(TCodeReferenceList) == sizeof(void*), "an element keeps its list in itself");

using ICodeReferenceList = std::shared_ptr<TCodeReferenceList>;

}  // namespace source
