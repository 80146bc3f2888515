// Routines, methods, operators and module blocks, with their parameters, call
// graph, overload chain and body metrics.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/element.h"
#include "source/code_location.h"

namespace model {

// Line-status source for the code metrics of subprograms: the status code of
// an expanded line (source supplies it; see CountCodeLines).
enum class TLineKind : std::uint8_t { kBlank, kComment, kCode, kCodeWithComment };
struct TLineInfo {
  TLineKind kind = TLineKind::kBlank;
  int code_chars = 0;
  int comment_chars = 0;
};
// Gives the status of an expanded line of a module.
class ILineStatusSource {
 public:
  virtual ~ILineStatusSource() = default;
  virtual TLineInfo GetLineInfo(int module_index, std::int32_t line) const = 0;
};

class TAbsSubprog;
class TPascalParameter;

// A routine's parameters, callees or callers, in the order they were added.
// One pointer to one block (count, capacity, then the elements): most
// routines have, call and are called from only a few, and a list of them
// costs one small allocation. A list without a block is one never made.
template <typename T>
class TElementPtrList {
 public:
  TElementPtrList() = default;
  TElementPtrList(const TElementPtrList&) = delete;
  TElementPtrList& operator=(const TElementPtrList&) = delete;
  TElementPtrList(TElementPtrList&& other) noexcept : head_(other.head_) { other.head_ = nullptr; }
  TElementPtrList& operator=(TElementPtrList&& other) noexcept {
    if (this != &other) {
      Release();
      head_ = other.head_;
      other.head_ = nullptr;
    }
    return *this;
  }
  ~TElementPtrList() { Release(); }

  bool HasBlock() const { return head_ != nullptr; }
  std::size_t size() const { return head_ ? head_->count : 0; }
  bool empty() const { return size() == 0; }
  std::size_t capacity() const { return head_ ? head_->capacity : 0; }
  T* const* begin() const { return head_ ? ItemsOf(head_) : nullptr; }
  T* const* end() const { return begin() + size(); }
  // REQUIRES: index < size()
  T* operator[](std::size_t index) const { return begin()[index]; }
  T* at(std::size_t index) const {
    if (index >= size()) throw std::out_of_range("TElementPtrList::at");
    return begin()[index];
  }
  void push_back(T* element) {
    // Room for one at first, then 3, 7, 15...: each block fills its
    // allocation size class.
    if (!head_ || head_->count == head_->capacity) {
      const std::uint32_t capacity = head_ ? head_->capacity : 0;
      if (capacity >= 0x7fffffffu) throw std::length_error("Too many entries in one list of a routine");
      Reallocate(capacity * 2 + 1);
    }
    ItemsOf(head_)[head_->count++] = element;
  }
  // Room for count entries in all, when the list has no block yet.
  void reserve_first(std::uint32_t count) {
    if (!head_ && count > 0) Reallocate(count);
  }
  // Gives back the growth spare; keeps the block.
  void shrink_to_fit() {
    if (head_ && head_->count < head_->capacity) Reallocate(std::max(head_->count, 1u));
  }
  // Frees the block: the list is one never made.
  void Release() {
    if (!head_) return;
    std::allocator<T*>().deallocate(reinterpret_cast<T**>(head_), BlockWords(head_->capacity));
    head_ = nullptr;
  }
  // The block as bytes, for comparing states (nullptr, 0 without one).
  const void* BlockData() const { return head_; }
  std::size_t BlockBytes() const { return head_ ? BlockWords(head_->capacity) * sizeof(T*) : 0; }
  friend bool operator==(const TElementPtrList& list, const std::vector<T*>& v) {
    return std::equal(list.begin(), list.end(), v.begin(), v.end());
  }

 private:
  struct THead {
    std::uint32_t count;
    std::uint32_t capacity;
  };
  static_assert(sizeof(THead) == sizeof(T*));
  static T** ItemsOf(THead* head) { return reinterpret_cast<T**>(head + 1); }
  static std::size_t BlockWords(std::uint32_t capacity) { return 1 + std::size_t{capacity}; }
  void Reallocate(std::uint32_t capacity) {
    const std::uint32_t count = head_ ? head_->count : 0;
    T** words = std::allocator<T*>().allocate(BlockWords(capacity));
    THead* head = std::construct_at(reinterpret_cast<THead*>(words), THead{count, capacity});
    if (count > 0) std::copy(begin(), end(), ItemsOf(head));
    Release();
    head_ = head;
  }
  THead* head_ = nullptr;  // owned, from std::allocator
};

using TSubprogList = TElementPtrList<TAbsSubprog>;
using TParamList = TElementPtrList<TPascalParameter>;

// Routines, methods and module blocks.
class TAbsSubprog : public TAbsBaseElement {
 public:
  using TAbsBaseElement::TAbsBaseElement;
  ~TAbsSubprog() override;

  void SetOwnerLink(TAbsBaseElement* owner) override;
  TPascalType* GetTypeElement() const override;  // the result type

  // Parameters, in declaration order (made on first add).
  void AddParam(TPascalParameter* p);
  // Room for count parameters in one block, when none was added yet: a
  // heading knows its count before it makes them.
  void ReserveParams(int count);
  // Inline: overload selection reads them for every candidate and argument.
  int GetParamCount() const { return static_cast<int>(params_.size()); }
  // REQUIRES: index < GetParamCount()
  TPascalParameter* GetParam(int index) const { return params_[static_cast<std::size_t>(index)]; }
  // nullptr while none was added.
  const TParamList* GetParams() const { return params_.HasBlock() ? &params_ : nullptr; }
  bool HasDefaultParams() const;

  // The "Result" element of functions, method functions and operators.
  TPascalVariable* GetResultElement() const { return result_; }
  void SetResultElement(TPascalVariable* r) { result_ = r; }

  // Call graph: each subprogram once, in the order the calls were met.
  void AddCallee(TAbsSubprog* callee);  // also enters this in the callee's callers
  int GetCalleeCount() const;
  int GetCallerCount() const;
  // nullptr while none was added.
  const TSubprogList* GetCallees() const { return callees_.HasBlock() ? &callees_ : nullptr; }
  const TSubprogList* GetCallers() const { return callers_.HasBlock() ? &callers_ : nullptr; }
  bool HasCallers() const { return GetCallerCount() > 0; }
  bool HasCalleeList() const { return callees_.HasBlock(); }
  // Gives back the growth spare of the parameter and callee lists, which
  // are complete once the module of the routine is parsed; changes nothing
  // else. Leaves an element made before a TRunMark as it is.
  void ShrinkOwnListsToFit();

  // Body position: begin line and end line (0 when no end is known).
  void SetBody(std::int32_t begin_line, std::int32_t end_line);
  TCodeLocation GetBodyLocation() const;
  TCodeLocation GetBodyEndLocation() const;
  void SetImplementationLine(std::int32_t line) { impl_line_ = line; }
  std::int32_t GetImplementationLine() const { return impl_line_; }
  bool IsImplemented() const { return flags_.Has(TElementFlag::kImplemented); }
  void SetImplemented(bool v) { flags_.Set(TElementFlag::kImplemented, v); }

  // Overload chain: the previous and the next overload of the same name.
  TAbsSubprog* GetPrevOverload() const { return links_ ? links_->prev_overload : nullptr; }
  TAbsSubprog* GetNextOverload() const { return links_ ? links_->next_overload : nullptr; }
  // Links this after prev (both ends set).
  void LinkAfterOverload(TAbsSubprog* prev);
  // For a method implementing an interface method: that interface method.
  TAbsSubprog* GetImplementedSubprog() const { return links_ ? links_->implemented : nullptr; }
  void SetImplementedSubprog(TAbsSubprog* s);
  // For an interface method: the class methods implementing it, one per
  // implementing class, in the order they were linked.
  void AddImplementingSubprog(TAbsSubprog* s);
  void RemoveImplementingSubprog(const TAbsSubprog* s);
  std::span<TAbsSubprog* const> GetImplementingSubprogs() const;

  std::uint16_t DecisionPoints = 0;
  std::uint16_t BranchNumber = 0;
  std::uint8_t NestedCount = 0;   // subprograms declared inside
  std::uint16_t LocalCount = 0;

  // Metrics over the body lines; -1 without a known body end.
  int CountCodeLines(const ILineStatusSource& lines) const;
  int CountCommentLines(const ILineStatusSource& lines) const;
  int CountCodeChars(const ILineStatusSource& lines) const;
  int CountCommentChars(const ILineStatusSource& lines) const;
  double GetAverageLineLength(const ILineStatusSource& lines) const;

  // Result locations, exits with a value, calls whose result is ignored.
  source::TCodeLocationList& ResultLocations();
  source::TCodeLocationList& ValueExits();
  source::TCodeLocationList& IgnoredResults();
  // Exits with a value (Exit(X)), without making the lists.
  int ValueExitCount() const { return extra_ ? extra_->value_exits.GetCount() : 0; }
  // Read-only count, for the reports: makes nothing.
  int IgnoredResultCount() const { return extra_ ? extra_->ignored_results.GetCount() : 0; }
  // The calls that drop the result; nullptr when none was recorded.
  const source::TCodeLocationList* GetIgnoredResults() const { return extra_ ? &extra_->ignored_results : nullptr; }
  // A generic method: the placeholder type each parameter name stands for,
  // by position (as for generic types); nullptr when it has none.
  void AddGenericPlaceholder(TPascalType* placeholder);
  const std::vector<TPascalType*>* GetGenericPlaceholders() const;
  // Its parameters' class or interface constraints, as for generic types.
  void AddGenericConstraint(TPascalType* placeholder, TPascalType* constraint);
  const std::vector<std::pair<TPascalType*, TPascalType*>>* GetGenericConstraints() const;

 private:
  struct Extra {
    source::TCodeLocationList result_locations, value_exits, ignored_results;
    std::vector<TPascalType*> placeholders;
    std::vector<std::pair<TPascalType*, TPascalType*>> constraints;  // placeholder, constraint
    std::vector<TAbsBaseElement*> generic_params;  // see TAbsBaseElement::AddGenericParam
  };
  Extra& GetExtra();
  // Links to other routines that only overloaded routines and interface
  // methods and their implementations have: most routines carry one null
  // pointer instead of four.
  struct Links {
    TAbsSubprog* prev_overload = nullptr;
    TAbsSubprog* next_overload = nullptr;
    TAbsSubprog* implemented = nullptr;
    std::unique_ptr<std::vector<TAbsSubprog*>> implementing;  // interface methods only
  };
  Links& GetLinks();
  TParamList params_;
  TSubprogList callees_;
  TSubprogList callers_;
  std::unique_ptr<Extra> extra_;
  TPascalVariable* result_ = nullptr;
  std::unique_ptr<Links> links_;
  std::int32_t body_begin_ = -1;
  std::int32_t body_end_ = 0;
  std::int32_t impl_line_ = 0;
  friend class TAbsBaseElement;  // keeps the generic parameter elements in Extra
  friend class TRunMark;  // compares the state a parse may change
};

class TPascalFunction : public TAbsSubprog {
 public:
  TPascalFunction() : TAbsSubprog(TElementClass::kFunction) { SetIdentKind(TIdentKind::kFunction); }

 protected:
  explicit TPascalFunction(TElementClass cls) : TAbsSubprog(cls) {}
};

class TPascalProcedure : public TAbsSubprog {
 public:
  TPascalProcedure() : TAbsSubprog(TElementClass::kProcedure) { SetIdentKind(TIdentKind::kProcedure); }

 protected:
  explicit TPascalProcedure(TElementClass cls) : TAbsSubprog(cls) {}
};

class TPascalStrucFunction : public TPascalFunction {
 public:
  TPascalStrucFunction() : TPascalFunction(TElementClass::kStrucFunction) {
    SetIdentKind(TIdentKind::kMethodFunction);
  }

 protected:
  explicit TPascalStrucFunction(TElementClass cls) : TPascalFunction(cls) {}
};

class TPascalOperator final : public TPascalStrucFunction {
 public:
  TPascalOperator() : TPascalStrucFunction(TElementClass::kOperator) { SetIdentKind(TIdentKind::kOperator); }
};

class TPascalConstructor final : public TPascalFunction {
 public:
  TPascalConstructor() : TPascalFunction(TElementClass::kConstructor) {
    SetIdentKind(TIdentKind::kConstructor);
  }
};

class TPascalStrucProcedure final : public TPascalProcedure {
 public:
  TPascalStrucProcedure() : TPascalProcedure(TElementClass::kStrucProcedure) {
    SetIdentKind(TIdentKind::kMethodProcedure);
  }
};

class TPascalDestructor final : public TAbsSubprog {
 public:
  TPascalDestructor() : TAbsSubprog(TElementClass::kDestructor) { SetIdentKind(TIdentKind::kDestructor); }
};

// The main block of a program or library, or a unit's initialization or
// finalization part (flag 17 / 18).
class TModuleBlock final : public TAbsSubprog {
 public:
  TModuleBlock() : TAbsSubprog(TElementClass::kModuleBlock) { SetIdentKind(TIdentKind::kModuleBlock); }
  std::string GetFullName() const override;
  int GetModuleIndex() const override { return location_.Module; }
  bool IsInitialization() const { return flags_.Has(TElementFlag::kInitializationBlock); }
  bool IsFinalization() const { return flags_.Has(TElementFlag::kFinalizationBlock); }
};

// A function element (plain or derived) that is not predefined, named
// "Supports", declared in SysUtils or System.SysUtils.
bool IsSupportsInSysUtils(const TAbsElement* element);

}  // namespace model
