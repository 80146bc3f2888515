// The root element classes of the code model: TAbsElement (every element),
// TAbsBaseElement (every element with links: all but form objects) and
// TAbsTypedElement (types and the variable family), with the class tag and
// the checked casts. code_elements.h lists the families built on them.
//
// Ownership: elements come only from their class's pool (element_pools.h) and
// are never deleted one at a time; ClearPools() ends them all at the start of
// a run. Every link between elements is a plain, non-owning pointer. An
// element owns only its lazily made side lists (references, parameters,
// callers, member dictionaries), so an element that is never referenced
// carries no heap allocation at all.
//
// Names: an element keeps the interned id of its lower-cased name plus a
// 32-bit mask of its upper-case letters A-Z (for a name longer than 32
// characters, the id of its spelling instead); GetName() rebuilds the
// declared spelling from the two.
//
// Threads: written only by the thread that parses a run, read-only while
// reports run.
#pragma once

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text_hash.h"
#include "model/element_codes.h"
#include "source/code_location.h"
#include "source/code_reference.h"

namespace model {

using source::TCodeLocation;
using source::TCodeReference;
using source::TCodeReferenceKind;
using source::TCodeReferenceKinds;
using source::TCodeReferenceList;

// Exact class of an element; "is exactly class X" tests compare this tag.
// Each family's tags are consecutive (types and variables, then the
// routines): the family tests are range checks.
enum class TElementClass : std::uint8_t {
  kModule,
  kModuleBlock,
  kLabel,
  kType,
  kVariable,
  kField,
  kFieldInstance,
  kProperty,
  kPropertyInstance,
  kParameter,
  kConstant,
  kFunction,
  kProcedure,
  kConstructor,
  kDestructor,
  kStrucFunction,
  kStrucProcedure,
  kOperator,
  kDfmObject,
};

// The longest chain of links (enclosing routines, ancestors, aliases) a walk
// follows. Real code nests far less; the bound stops a faulty link looping.
inline constexpr int kMaxChainLength = 4096;

class TAbsBaseElement;
class TAbsPascalVariable;
class TAbsSubprog;
class TPascalType;
class TPascalVariable;
class TPascalParameter;
class TPascalField;
class TPascalProperty;
class TModule;

// The upper-case mask covers a name of up to 32 characters (one bit each).
// A longer name keeps, in the mask's place, the id of its exact spelling in
// the case-sensitive table: long names are rare, and each keeps its case.
inline constexpr std::size_t kCaseMaskLength = 32;

namespace element_detail {
// Bit k of the byte mask set when byte k of w is an ASCII upper-case letter.
inline std::uint32_t UpperBitsOf8(std::uint64_t w) {
  constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7full;
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  constexpr std::uint64_t kFromA = 0x3f3f3f3f3f3f3f3full;   // 0x80 - 'A' in each byte
  constexpr std::uint64_t kPastZ = 0x2525252525252525ull;   // 0x80 - ('Z' + 1)
  constexpr std::uint64_t kGather = 0x0102040810204080ull;  // byte k's bit 0 to bit 56 + k
  // Per byte: at least 'A', not past 'Z', and ASCII (bytes of a UTF-8
  // sequence have the high bit). Seven-bit sums carry into no other byte.
  const std::uint64_t low = w & kLow7;
  const std::uint64_t upper = (low + kFromA) & ~(low + kPastZ) & ~w & kHigh;
  return static_cast<std::uint32_t>(((upper >> 7) * kGather) >> 56);
}

// Bit i set when character i (i < 32) is an upper-case letter A-Z. Taken
// for every declared name and every use: whole words of eight characters,
// the last one overlapping the one before (OR-ing a bit twice is exact), so
// that only a name shorter than eight needs a partial load.
// Inline: every registered use of a name asks for its mask.
inline std::uint32_t CaseMaskOf(std::string_view text) {
  const std::size_t n = text.size();
  assert(n <= kCaseMaskLength);
  if constexpr (std::endian::native != std::endian::little) {
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < n; ++i)
      if (text[i] >= 'A' && text[i] <= 'Z') mask |= std::uint32_t{1} << i;
    return mask;
  }
  using foundation::text_hash_detail::Load8;
  const char* p = text.data();
  if (n < 8) return n == 0 ? 0 : UpperBitsOf8(foundation::text_hash_detail::LoadTail(p, n));
  std::uint32_t mask = UpperBitsOf8(Load8(p + n - 8)) << (n - 8);
  for (std::size_t at = 0; at + 8 < n; at += 8) mask |= UpperBitsOf8(Load8(p + at)) << at;
  return mask;
}

// The case key of a name: its upper-case mask, or for a name longer than
// the mask the id of its spelling (interned when add, else ~0 when the
// spelling was never seen). Equal keys of one name mean equal spellings.
std::uint32_t LongSpellingKey(std::string_view text, bool add);
inline std::uint32_t CaseKeyOf(std::string_view text, bool add) {
  if (text.size() > kCaseMaskLength) [[unlikely]]
    return LongSpellingKey(text, add);
  return CaseMaskOf(text);
}
}  // namespace element_detail

// No generic parameter count known yet.
inline constexpr std::uint16_t kGenericCountUnknown = 9999;

class TRunMark;
class TAbsElement;

// Whether an element was made before the present TRunMark and, if so,
// whether a change to it was noted since (see run_mark.h).
enum class TMarkState : std::uint8_t { kUnmarked, kMarked, kMarkedChanged };
// Enters a marked element in the mark's list of changed elements.
void NoteMarkedElementChange(TAbsElement* element);
// Enters an element whose settled reference list grew (see element_pools.h).
void NoteGrownReferenceList(TAbsElement* element);

// Root of every element. Not copyable: elements are identities.
class TAbsElement {
 public:
  explicit TAbsElement(TElementClass cls) : class_(cls) {}
  TAbsElement(const TAbsElement&) = delete;
  TAbsElement& operator=(const TAbsElement&) = delete;
  virtual ~TAbsElement();

  TElementClass GetClass() const { return class_; }
  bool IsBaseElement() const { return class_ != TElementClass::kDfmObject; }

  // Name. An empty text changes nothing.
  void SetName(std::string_view text);
  // The same when the caller has the name's id: known_id is InternLower(text)
  // or -1.
  void SetName(std::string_view text, int known_id);
  // The same name as other's, as SetName(other.GetName()) gives it, without
  // building the text when other has no generic parameter elements.
  void SetNameOf(const TAbsElement& other);
  int GetNameId() const { return name_id_; }
  // The case key (see CaseKeyOf): two elements of one name have equal keys
  // exactly when they are spelled alike.
  std::uint32_t GetCaseMask() const { return case_mask_; }
  // The declared spelling, with generic parameter names
  // in angle brackets when the element has parameter elements.
  std::string GetName() const;
  // Appends what GetName gives to out, without a string of its own: the
  // reports ask for names by the hundred thousand.
  void AppendNameTo(std::string& out) const;
  // The same as a part of a location path ("Unit\Run\anonymous"): an
  // anonymous method, which has no name, goes by that word.
  void AppendPathNameTo(std::string& out) const;
  // The text, as written at a use, differs from the declared spelling only
  // in letter case. Builds no string for an element without generic parameter elements.
  bool IsOtherCaseOf(std::string_view text) const {
    if (has_generic_params_) [[unlikely]]
      return IsOtherCaseOfSlowly(text);
    // Most uses repeat the declared spelling. A text that equals the name
    // ignoring case differs from it in case exactly where the upper-case
    // masks differ, so a use with the declared mask needs no look at the name.
    return element_detail::CaseKeyOf(text, false) != case_mask_ && IsOtherCaseOfName(text);
  }
  // Owner-qualified display name (TForm1.Save); "main block", "initialization"
  // or "finalization" for module blocks.
  virtual std::string GetFullName() const;
  // Appends the name qualified by its declaring type (TForm1.Save), as the
  // element class's GetFullName gives it: no override's texts.
  void AppendTypeQualifiedNameTo(std::string& out) const;
  // Module name, ".", full name (Unit1.TForm1.Save).
  std::string GetQualifiedName() const;
  // Name of the module the element is declared in; "System" for predefined
  // elements, "" when unknown.
  std::string GetModuleName() const;
  // 12 program, 13 package, 14 library, 15 unit, 0 none.
  int GetModuleKind() const;

  // Location. Sets flag 4 unless the module is 1 (System) or -1.
  void SetLocation(TCodeLocation location);
  TCodeLocation GetLocation() const { return location_; }
  std::int32_t GetEndLine() const { return end_line_; }
  void SetEndLine(std::int32_t line) { end_line_ = line; }
  // Declaration module when flag 4 is set, 1 for predefined elements, else -1.
  virtual int GetModuleIndex() const;

  // Flags and directives.
  TElementFlags& Flags() {
    NoteChange();
    return flags_;
  }
  const TElementFlags& Flags() const { return flags_; }
  TElementDirectives& Directives() {
    NoteChange();
    return directives_;
  }
  const TElementDirectives& Directives() const { return directives_; }
  bool HasFlag(TElementFlag f) const { return flags_.Has(f); }
  bool HasDirective(TElementDirective d) const { return directives_.Has(d); }
  // Codes above 63 are ignored.
  void AddDirective(int code) {
    NoteChange();
    directives_.Include(code);
  }
  bool IsDeclaredInProject() const { return flags_.Has(TElementFlag::kDeclaredInProject); }
  bool IsPredefined() const { return flags_.Has(TElementFlag::kPredefined); }
  // true sets flags 5 and 6; false throws std::logic_error("Intrinsic=FALSE set").
  void SetIntrinsic(bool value);
  void SetPredefined(bool value) { flags_.Set(TElementFlag::kPredefined, value); }
  void SetMarked(bool value) { flags_.Set(TElementFlag::kMarked, value); }
  bool IsMarked() const { return flags_.Has(TElementFlag::kMarked); }

  // References, made on first AddReference. nullptr when there are none.
  // The element owns its list; const queries hand it out as the old list
  // object did.
  TCodeReferenceList* GetReferences() const {
    return references_.HasBlock() ? const_cast<TCodeReferenceList*>(&references_) : nullptr;
  }
  TCodeReferenceList& GetOrCreateReferences();
  int GetReferenceCount() const { return references_.GetCount(); }
  // Appends a reference (O(1)); returns its index. Inline: every resolved
  // name makes one.
  int AddReference(TCodeLocation location, TCodeReferenceKinds kinds, void* objects = nullptr) {
    NoteChange();
    if (!references_.HasBlock()) return AddFirstReference(location, kinds, objects);
    if (references_.Add(TCodeReference{location, kinds, objects})) NoteGrownReferenceList(this);
    return references_.GetCount() - 1;
  }
  void ClearReferences() { references_ = TCodeReferenceList(); }
  const TCodeReference* LastReference() const;
  // Index of the reference at that location, -1 when none.
  int IndexOfReferenceAt(TCodeLocation location) const;
  int CountReferencesWithKind(TCodeReferenceKind kind) const;
  // Some live reference has the kind; stops at the first.
  bool HasReferenceWithKind(TCodeReferenceKind kind) const;

 protected:
  // Every mutator of what an element owns calls this first: a rewind
  // compares the owned objects of noted elements only.
  void NoteChange() {
    if (mark_state_ == TMarkState::kMarked) NoteMarkedElementChange(this);
  }
  int AddFirstReference(TCodeLocation location, TCodeReferenceKinds kinds, void* objects);
  // IsOtherCaseOf for an element with generic parameter elements.
  bool IsOtherCaseOfSlowly(std::string_view text) const;
  // The text has the name's letters (in whatever case).
  bool IsOtherCaseOfName(std::string_view text) const;

  TCodeReferenceList references_;  // no block: no reference was made
  TCodeLocation location_;
  std::int32_t name_id_ = 0;
  std::uint32_t case_mask_ = 0;  // case key, see CaseKeyOf
  std::int32_t end_line_ = -1;
  TElementFlags flags_;
  TElementDirectives directives_;
  TElementClass class_;
  std::uint8_t ident_kind_ = 0;  // TIdentKind, kept here where padding is free
  std::uint8_t type_kind_ = 0;   // read through TAbsTypedElement
  TMarkState mark_state_ = TMarkState::kUnmarked;  // fills padding: no element grows
  std::uint16_t generic_count_ = kGenericCountUnknown;
  // TAbsBaseElement's owner link is a type: owner-type tests need not read
  // the owner (a cache miss per element in the passes over every element).
  bool owner_is_type_ = false;  // fills padding too
  // Set on the first generic parameter element: the name queries test it
  // without looking for the list, which types and routines keep in their
  // rarely made side block.
  bool has_generic_params_ = false;  // fills padding too
  friend class TRunMark;  // compares the state a parse may change
  friend void NoteMarkedElementChange(TAbsElement* element);
};

// The elements that have links: all but form objects.
class TAbsBaseElement : public TAbsElement {
 public:
  using TAbsElement::TAbsElement;
  ~TAbsBaseElement() override;

  void SetIdentKind(TIdentKind kind) { ident_kind_ = static_cast<std::uint8_t>(kind); }
  TIdentKind GetIdentKind() const { return static_cast<TIdentKind>(ident_kind_); }

  // Scope 19..22, visibility 23..30, parameter kind 40..46: each clears its
  // flag range, then sets the flag of the code when it is below 80.
  void SetScopeCode(int code);
  int GetScopeCode() const { return flags_.FirstOf(Code(TScopeCode::kSystem), Code(TScopeCode::kLocal)); }
  void SetVisibilityCode(int code);
  int GetVisibilityCode() const {
    return flags_.FirstOf(Code(TVisibilityCode::kPrivate), Code(TVisibilityCode::kPublicPublished));
  }
  // Visibility of a constructor, destructor, method, field or property; 0
  // for any other element (operators included).
  int GetMemberVisibilityCode() const;
  void SetParamKind(int kind);
  int GetParamKind() const { return flags_.FirstOf(Code(TParamKind::kVal), Code(TParamKind::kUntypedOut)); }
  bool IsUntypedParam() const;
  void SetClassField(bool v) { flags_.Set(TElementFlag::kClassField, v); }
  void SetClassMethod(bool v) { flags_.Set(TElementFlag::kClassMethod, v); }
  void SetHasMembers(bool v) { flags_.Set(TElementFlag::kHasMembers, v); }
  void SetHasDefaultValue(bool v) { flags_.Set(TElementFlag::kHasDefaultValue, v); }
  void SetInlineVar(bool v) { flags_.Set(TElementFlag::kInlineVar, v); }
  void SetThreadvar(bool v) { flags_.Set(TElementFlag::kThreadvar, v); }
  static void SetFormFileReferenced(TAbsBaseElement* element, bool v);

  // Owner/type link: for a member the type that declares it, for a type its
  // ancestor, for other elements the module or none. Setting an owner type
  // of a member-owning kind enters the element in the owner's dictionaries.
  virtual void SetOwnerLink(TAbsBaseElement* owner);
  TAbsBaseElement* GetOwnerLink() const { return owner_; }
  bool HasOwnerLink() const { return owner_ != nullptr; }
  // The owner link when it is a type, else nullptr.
  TPascalType* GetOwnerType() const;  // inline below
  // Enclosing subprogram (or, for a method, its owner type; for a parameter
  // its routine). A link that would make the element enclose itself, at any
  // depth, is refused: the element is left without one.
  void SetEnclosing(TAbsBaseElement* e);
  TAbsBaseElement* GetEnclosing() const { return enclosing_; }

  // Declared type (variables, fields, parameters), base type (types). A typed
  // element given a type takes over the type's kind.
  void SetTypeElement(TPascalType* type);
  virtual TPascalType* GetTypeElement() const { return type_element_; }
  // Kind byte of typed elements; 0 for other elements.
  int GetTypeKind() const { return IsTypedElement() ? type_kind_ : 0; }

  // Generic parameters. A count above 0 renames the element to its name cut
  // before "<" followed by "<>" and re-enters it in its owner's dictionaries.
  void SetGenericParamCount(int count);
  int GetGenericParamCount() const { return generic_count_ == kGenericCountUnknown ? 0 : generic_count_; }
  bool IsGenericCountKnown() const { return generic_count_ != kGenericCountUnknown; }
  // Only types and routines have parameter elements; adding one to another
  // element throws std::logic_error.
  void AddGenericParam(TAbsBaseElement* param);
  int GetGenericParamElementCount() const;
  TAbsBaseElement* GetGenericParam(int index) const;
  // "T,U<V>": the parameter names, each with its own parameters.
  std::string GetGenericParamsText() const;
  bool IsGeneric() const { return GetGenericParamCount() > 0; }

  // Exact-class tests.
  bool IsType() const { return class_ == TElementClass::kType; }
  bool IsField() const { return class_ == TElementClass::kField; }
  bool IsFieldInstance() const { return class_ == TElementClass::kFieldInstance; }
  bool IsProperty() const { return class_ == TElementClass::kProperty; }
  bool IsPropertyInstance() const { return class_ == TElementClass::kPropertyInstance; }
  bool IsParameter() const { return class_ == TElementClass::kParameter; }
  bool IsConstant() const { return class_ == TElementClass::kConstant; }
  bool IsVariable() const { return class_ == TElementClass::kVariable; }
  bool IsProcedure() const { return class_ == TElementClass::kProcedure; }
  bool IsConstructor() const { return class_ == TElementClass::kConstructor; }
  bool IsDestructor() const { return class_ == TElementClass::kDestructor; }
  bool IsOperator() const { return class_ == TElementClass::kOperator; }
  bool IsStrucFunction() const { return class_ == TElementClass::kStrucFunction; }
  bool IsStrucProcedure() const { return class_ == TElementClass::kStrucProcedure; }
  bool IsModule() const { return class_ == TElementClass::kModule; }
  bool IsModuleBlock() const { return class_ == TElementClass::kModuleBlock; }
  bool IsLabel() const { return class_ == TElementClass::kLabel; }
  // Exactly TPascalFunction, TPascalStrucFunction or TPascalOperator.
  bool IsFunction() const;
  bool IsSubprog() const {  // any TAbsSubprog, module blocks included
    return class_ == TElementClass::kModuleBlock ||
           (class_ >= TElementClass::kFunction && class_ <= TElementClass::kOperator);
  }
  bool IsPascalVariable() const {  // any TAbsPascalVariable
    return class_ >= TElementClass::kVariable && class_ <= TElementClass::kConstant;
  }
  bool IsTypedElement() const {  // TAbsTypedElement: types and variables
    return class_ >= TElementClass::kType && class_ <= TElementClass::kConstant;
  }
  // Field, field instance, method, constructor, destructor, operator, property.
  bool IsTypeMember() const;

  // Kind tests on a typed element's kind.
  bool IsClassKind() const { return GetTypeKind() == Code(TPasTypeKind::kClass); }
  bool IsDispinterfaceKind() const { return GetTypeKind() == Code(TPasTypeKind::kDispinterface); }
  bool IsInterfaceKind() const { return GetTypeKind() == Code(TPasTypeKind::kInterface); }
  bool IsRecordKind() const { return GetTypeKind() == Code(TPasTypeKind::kRecord); }
  bool IsArrayKind() const {
    const int k = GetTypeKind();
    return k == Code(TPasTypeKind::kStaticArray) || k == Code(TPasTypeKind::kDynamicArray);
  }
  bool IsIntegerVariable() const;
  bool IsPointerVariable() const;
  bool IsEnumVariable() const;
  bool IsEnumConst() const;

  // Flag and directive predicates.
  bool IsClassMethod() const { return flags_.Has(TElementFlag::kClassMethod); }
  bool IsClassLevelDeclaration() const;
  bool IsPublicOrPublished() const;
  bool IsInterfaced() const { return GetScopeCode() == Code(TScopeCode::kInterfaced); }
  bool IsResourceString() const { return flags_.Has(TElementFlag::kResourceString); }
  bool IsThreadvar() const { return flags_.Has(TElementFlag::kThreadvar); }
  bool IsTypedConst() const { return flags_.Has(TElementFlag::kTypedConst); }
  bool IsInlineVar() const { return flags_.Has(TElementFlag::kInlineVar); }
  bool HasDefaultValue() const { return flags_.Has(TElementFlag::kHasDefaultValue); }
  bool TypeHasMembers() const { return flags_.Has(TElementFlag::kHasMembers); }
  bool IsResultUsed() const { return flags_.Has(TElementFlag::kResultUsed); }
  // Set by the statement parser on a constructor that assigns every field
  // before it reads one.
  bool AreAllFieldsAssignedBefore() const { return flags_.Has(TElementFlag::kAllFieldsAssigned); }
  bool IsExternal() const { return HasDirective(TElementDirective::kExternal); }
  bool IsOverload() const { return HasDirective(TElementDirective::kOverload); }
  bool IsAbstract() const { return HasDirective(TElementDirective::kAbstract); }
  bool IsVirtualOrDynamic() const;
  // override; with bp7 (the Borland Pascal 7 target) virtual or dynamic.
  bool IsOverridingMethod(bool bp7 = false) const;
  bool HasAssemblerCode() const;

  // Reference queries.
  bool IsRead() const { return HasReferenceWithKind(TCodeReferenceKind::kRead); }
  int CountReadReferences() const { return CountReferencesWithKind(TCodeReferenceKind::kRead); }
  bool HasOutArgumentReference() const;
  bool IsUsedViaClassReference() const;
  // Some set reference (kind 24) between the two locations, both included.
  virtual bool IsSetBetween(TCodeLocation from, TCodeLocation to) const;
  // Index of the last set reference before index that certainly happened
  // (not inside a conditional or loop), -1 when none.
  int FindLastUnconditionalSet(int index) const;
  // Has references, or flag 76 (marked used) or 7 (parser's use flag).
  virtual bool IsReferenced() const;
  // Some reference lies in another module than the declaration's.
  virtual bool IsUsedOutsideModule() const;
  // Some reference in the declaration's module at or before the line where
  // that module's implementation section starts.
  virtual bool IsUsedBeforeImplementation() const;
  // Both have the same owner link.
  bool SameOwner(const TAbsBaseElement* other) const;

 protected:
  // Every change of owner_ goes through here.
  void LinkOwner(TAbsBaseElement* owner) {
    owner_ = owner;
    owner_is_type_ = owner && owner->IsType();
  }
  TAbsBaseElement* owner_ = nullptr;
  TAbsBaseElement* enclosing_ = nullptr;
  TPascalType* type_element_ = nullptr;
  friend class TRunMark;  // compares the state a parse may change

 private:
  // The parameter elements; nullptr when there are none.
  const std::vector<TAbsBaseElement*>* GenericParamList() const;
};

// Elements with a type-kind byte: types and the variable family.
class TAbsTypedElement : public TAbsBaseElement {
 public:
  using TAbsBaseElement::TAbsBaseElement;
  // Stores the kind byte; the type version also links class and interface
  // types to their root.
  virtual void SetTypeKind(int kind);
  // Element type: for an array, pointer, set or typed-file type its element
  // (target) type, for an instance with one type argument that argument, for
  // an array property its declared type. Other elements see it through their
  // type: a variable of type array of TFoo has element type TFoo.
  TPascalType* GetElementType() const;
  // The element type's kind, 0 without element type.
  int GetElementKind() const;
  // Value elements of a constant or parameter (first = value expression).
  // Only those two keep values; adding one to another element throws
  // std::logic_error.
  void AddValueElement(void* value);
  int GetValueElementCount() const;
  void* GetValueElement(int index) const;

 private:
  // The constant's or parameter's list (Self: this element, const or not);
  // nullptr for other elements.
  template <typename Self>
  static auto ValueListOf(Self* self);
};

// Casts that check the class tag; nullptr when the element is not one.
TPascalType* AsType(TAbsElement* e);
const TPascalType* AsType(const TAbsElement* e);
TAbsSubprog* AsSubprog(TAbsElement* e);
const TAbsSubprog* AsSubprog(const TAbsElement* e);
// Inline: the reports and the resolver call it on every element.
inline TAbsBaseElement* AsBase(TAbsElement* e) {
  return e && e->IsBaseElement() ? static_cast<TAbsBaseElement*>(e) : nullptr;
}
inline const TAbsBaseElement* AsBase(const TAbsElement* e) {
  return e && e->IsBaseElement() ? static_cast<const TAbsBaseElement*>(e) : nullptr;
}
TAbsTypedElement* AsTyped(TAbsElement* e);
TAbsPascalVariable* AsPascalVariable(TAbsElement* e);
const TAbsPascalVariable* AsPascalVariable(const TAbsElement* e);

}  // namespace model
