// The element classes of the code model. Every declaration the parser or the
// predefined registry meets becomes one element: a type, variable, field,
// property, parameter, constant, routine, method, module, module block, label
// or form object.
//
// Ownership: elements come only from their class's pool (element_pools.h) and
// are never deleted one at a time; ClearPools() ends them all at the start of
// a run. Every link between elements is a plain, non-owning pointer. An
// element owns only its lazily made side lists (references, parameters,
// callers, member dictionaries), so an element that is never referenced
// carries no heap allocation at all.
//
// Names: an element keeps the interned id of its lower-cased name plus a
// 32-bit mask of the upper-case letters A-Z among the first 32 characters;
// GetName() rebuilds the declared spelling from the two.
//
// Threads: written only by the thread that parses a run, read-only while
// reports run.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

class TAbsBaseElement;
class TAbsPascalVariable;
class TAbsSubprog;
class TPascalType;
class TPascalVariable;
class TPascalParameter;
class TPascalField;
class TPascalProperty;
class TModule;

// No generic parameter count known yet.
inline constexpr std::uint16_t kGenericCountUnknown = 9999;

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
  int GetNameId() const { return name_id_; }
  std::uint32_t GetCaseMask() const { return case_mask_; }
  // The declared spelling (first 32 characters), with generic parameter names
  // in angle brackets when the element has parameter elements.
  std::string GetName() const;
  // Owner-qualified display name (TForm1.Save); "main block", "initialization"
  // or "finalization" for module blocks.
  virtual std::string GetFullName() const;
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
  TElementFlags& Flags() { return flags_; }
  const TElementFlags& Flags() const { return flags_; }
  TElementDirectives& Directives() { return directives_; }
  const TElementDirectives& Directives() const { return directives_; }
  bool HasFlag(TElementFlag f) const { return flags_.Has(f); }
  bool HasDirective(TElementDirective d) const { return directives_.Has(d); }
  // Codes above 63 are ignored.
  void AddDirective(int code) { directives_.Include(code); }
  bool IsDeclaredInProject() const { return flags_.Has(TElementFlag::kDeclaredInProject); }
  bool IsPredefined() const { return flags_.Has(TElementFlag::kPredefined); }
  // true sets flags 5 and 6; false throws std::logic_error("Intrinsic=FALSE set").
  void SetIntrinsic(bool value);
  void SetPredefined(bool value) { flags_.Set(TElementFlag::kPredefined, value); }
  void SetMarked(bool value) { flags_.Set(TElementFlag::kMarked, value); }
  bool IsMarked() const { return flags_.Has(TElementFlag::kMarked); }

  // References, made on first AddReference. nullptr when there are none.
  TCodeReferenceList* GetReferences() const { return references_.get(); }
  TCodeReferenceList& GetOrCreateReferences();
  int GetReferenceCount() const;
  // Appends a reference (O(1)); returns its index.
  int AddReference(TCodeLocation location, TCodeReferenceKinds kinds, void* objects = nullptr);
  void ClearReferences() { references_.reset(); }
  const TCodeReference* LastReference() const;
  // Index of the reference at that location, -1 when none.
  int IndexOfReferenceAt(TCodeLocation location) const;
  int CountReferencesWithKind(TCodeReferenceKind kind) const;

 protected:
  std::unique_ptr<TCodeReferenceList> references_;
  TCodeLocation location_;
  std::int32_t name_id_ = 0;
  std::uint32_t case_mask_ = 0;
  std::int32_t end_line_ = -1;
  TElementFlags flags_;
  TElementDirectives directives_;
  TElementClass class_;
  std::uint8_t ident_kind_ = 0;  // TIdentKind, kept here where padding is free
  std::uint8_t type_kind_ = 0;   // read through TAbsTypedElement
  std::uint16_t generic_count_ = kGenericCountUnknown;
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
  int GetScopeCode() const { return flags_.FirstOf(19, 22); }
  void SetVisibilityCode(int code);
  int GetVisibilityCode() const { return flags_.FirstOf(23, 30); }
  // Visibility of a constructor, destructor, method, field or property; 0
  // for any other element (operators included).
  int GetMemberVisibilityCode() const;
  void SetParamKind(int kind);
  int GetParamKind() const { return flags_.FirstOf(40, 46); }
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
  TPascalType* GetOwnerType() const;
  // Enclosing subprogram (or, for a method, its owner type; for a parameter
  // its routine).
  void SetEnclosing(TAbsBaseElement* e) { enclosing_ = e; }
  TAbsBaseElement* GetEnclosing() const { return enclosing_; }

  // Declared type (variables, fields, parameters), base type (types). A typed
  // element given a type takes over the type's kind.
  void SetTypeElement(TPascalType* type);
  virtual TPascalType* GetTypeElement() const { return type_element_; }
  // Kind byte of typed elements; 0 for other elements.
  int GetTypeKind() const;

  // Generic parameters. A count above 0 renames the element to its name cut
  // before "<" followed by "<>" and re-enters it in its owner's dictionaries.
  void SetGenericParamCount(int count);
  int GetGenericParamCount() const { return generic_count_ == kGenericCountUnknown ? 0 : generic_count_; }
  bool IsGenericCountKnown() const { return generic_count_ != kGenericCountUnknown; }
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
  bool IsSubprog() const;       // any TAbsSubprog, module blocks included
  bool IsPascalVariable() const;  // any TAbsPascalVariable
  bool IsTypedElement() const;  // TAbsTypedElement: types and variables
  // Field, field instance, method, constructor, destructor, operator, property.
  bool IsTypeMember() const;

  // Kind tests on a typed element's kind.
  bool IsClassKind() const { return GetTypeKind() == 6; }
  bool IsDispinterfaceKind() const { return GetTypeKind() == 9; }
  bool IsInterfaceKind() const { return GetTypeKind() == 15; }
  bool IsRecordKind() const { return GetTypeKind() == 30; }
  bool IsArrayKind() const { return GetTypeKind() == 1 || GetTypeKind() == 2; }
  bool IsIntegerVariable() const;
  bool IsPointerVariable() const;
  bool IsEnumVariable() const;
  bool IsEnumConst() const;

  // Flag and directive predicates.
  bool IsClassMethod() const { return flags_.Has(TElementFlag::kClassMethod); }
  bool IsClassLevelDeclaration() const;
  bool IsPublicOrPublished() const;
  bool IsInterfaced() const { return GetScopeCode() == 20; }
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
  bool IsRead() const { return CountReadReferences() > 0; }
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
  TAbsBaseElement* owner_ = nullptr;
  TAbsBaseElement* enclosing_ = nullptr;
  TPascalType* type_element_ = nullptr;
  std::unique_ptr<std::vector<TAbsBaseElement*>> generic_params_;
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
  void AddValueElement(void* value);
  int GetValueElementCount() const;
  void* GetValueElement(int index) const;

 protected:
  std::unique_ptr<std::vector<void*>> values_;
};

// Entries keyed by name id; the member registered last under a name wins.
// Iteration follows insertion order, so nothing depends on hash order.
class TMembersDictionary {
 public:
  TMembersDictionary() = default;
  TAbsBaseElement* Find(int name_id) const;
  // Replaces an entry of the same id.
  void Put(int name_id, TAbsBaseElement* element);
  // Removes the entry of that id when it holds exactly this element (or any
  // element when element is nullptr); true when removed.
  bool Remove(int name_id, const TAbsBaseElement* element = nullptr);
  int Count() const { return live_; }
  void Clear();
  template <typename F>
  void ForEach(F&& f) const {
    for (const auto& e : entries_)
      if (e.element) f(e.name_id, e.element);
  }
  // Becomes the entries of `from` that keep(element) accepts, in from's
  // order: what Clear() and a Put() of each would give, in one pass.
  template <typename Keep>
  void AssignFiltered(const TMembersDictionary& from, Keep&& keep) {
    if (&from == this) {
      Clear();  // as Clear() then copying the now empty self
      return;
    }
    entries_.clear();
    entries_.reserve(static_cast<std::size_t>(from.live_));
    for (const auto& e : from.entries_)
      if (e.element && keep(e.element)) entries_.push_back(e);
    live_ = static_cast<int>(entries_.size());
    IndexEntries();
  }

 private:
  struct Entry {
    int name_id;
    TAbsBaseElement* element;  // nullptr: removed
  };
  int SlotOf(int name_id) const;  // -1 when absent
  void Rehash(std::size_t slot_count);
  // Slots for entries_ (all live, ids unique), sized as Put would size them.
  void IndexEntries();
  std::vector<Entry> entries_;
  std::vector<std::int32_t> slots_;  // entry index, -1 free, -2 removed
  int live_ = 0;
};

class TPascalType final : public TAbsTypedElement {
 public:
  TPascalType() : TAbsTypedElement(TElementClass::kType) { ident_kind_ = 25; }
  ~TPascalType() override;

  void SetTypeKind(int kind) override;
  // The ancestor link; for classes, dispinterfaces and interfaces each
  // dictionary the ancestor has is replaced by filtered copies of its entries.
  void SetOwnerLink(TAbsBaseElement* ancestor) override;
  TPascalType* GetAncestor() const;
  std::string GetFullName() const override;

  // Class-level members go to "ClassMembers", the others to "Members".
  void AddMember(TAbsBaseElement* member);
  // Removes the entry of that id when it holds exactly this member.
  bool RemoveMember(int name_id, const TAbsBaseElement* member);
  // Looks in the helpers, then Members, then ClassMembers, and for a generic
  // instance then in its generic. With an accessing element, a member that
  // Delphi's visibility hides from it is not found.
  TAbsBaseElement* FindMember(int name_id, const TAbsBaseElement* accessing = nullptr) const;
  const TMembersDictionary* GetMembers() const { return members_.get(); }
  const TMembersDictionary* GetClassMembers() const { return class_members_.get(); }
  TMembersDictionary& MembersForUpdate();

  static void AddInterface(TPascalType* type, TPascalType* intf);
  static void AddHelper(TPascalType* type, TPascalType* helper);
  const std::vector<TPascalType*>* GetInterfaces() const;
  const std::vector<TPascalType*>* GetHelpers() const;
  TPascalType* GetHelpedType() const;
  // Stored element type (see GetElementType); only types of the kinds that
  // have one, and instances with one type argument, set it.
  void SetElementType(TPascalType* type) { element_type_ = type; }
  // Type arguments of a generic instance (TList<Integer>: Integer).
  void AddTypeArgument(TPascalType* arg);
  const std::vector<TPascalType*>* GetTypeArguments() const;
  bool HasTypeArguments() const;
  // A generic type: the placeholder type each parameter name stands for, by
  // position (nullptr for a position without one). Members typed T refer to
  // the placeholder even where the constraint is the generic parameter.
  void AddGenericPlaceholder(TPascalType* placeholder);
  const std::vector<TPascalType*>* GetGenericPlaceholders() const;
  // An instance: its generic, and per argument position the generic's
  // placeholder and the argument (either may be nullptr). The members stay
  // the generic's own elements; their types are seen through Substitute.
  void SetGenericOrigin(TPascalType* generic);
  TPascalType* GetGenericOrigin() const { return extra_ ? extra_->generic_origin : nullptr; }
  void AddSubstitution(TPascalType* placeholder, TPascalType* argument);
  int GetSubstitutionCount() const;
  TPascalType* GetSubstitutedArgument(int position) const;
  TPascalType* GetSubstitutedPlaceholder(int position) const;
  // A class whose heritage names a generic with arguments (class(TList<TFoo>))
  // makes no instance; it sees the generic's placeholders as those arguments,
  // and its descendants and instances see them so too.
  void AddInheritedSubstitution(TPascalType* placeholder, TPascalType* argument);
  void CopyInheritedSubstitutions(const TPascalType& from);
  bool HasSubstitutions() const;
  // A type as seen through this instance: a placeholder of its generic
  // becomes the argument at the same position, an inherited placeholder its
  // heritage argument (followed through a few generations); any other type
  // is unchanged. An alias answers for the type it names.
  TPascalType* Substitute(TPascalType* type) const;
  // TAlias = TFoo (or = TList<TFoo>): another name of a class, record,
  // object or interface type (marked so by the parser).
  bool IsAlias() const;
  // The type an alias finally names; the type itself for any other type.
  const TPascalType* AliasTarget() const;
  void SetDefaultProperty(TPascalProperty* p);
  TPascalProperty* GetDefaultProperty() const;
  void NoteVisibilitySection(int visibility_code);
  int GetLastVisibilitySection() const;
  // The constants of an enumerated type, in declaration order (the parser
  // adds them as it declares them); nullptr when none were added.
  void AddEnumConstant(TAbsPascalVariable* constant);
  const std::vector<TAbsPascalVariable*>* GetEnumConstants() const;

  // The type or one of its ancestors bears the name id.
  static bool IsOrInheritsFromName(const TPascalType* type, int name_id);
  // The type is the member's owner type or an ancestor of it.
  static bool IsOwnerOrOwnerAncestor(const TPascalType* type, const TAbsBaseElement* member);
  // Has a member named in a form file, or is or descends from "tform".
  bool IsFormClass() const;
  // b is a (non-strict) ancestor of a: a == b or b lies on a's ancestor chain.
  static bool InheritsFrom(const TPascalType* a, const TPascalType* b);

 private:
  struct Extra {
    std::vector<TPascalType*> interfaces;
    std::vector<TPascalType*> helpers;
    std::vector<TPascalType*> type_arguments;
    std::vector<TAbsPascalVariable*> enum_constants;
    std::vector<TPascalType*> placeholders;
    std::vector<std::pair<TPascalType*, TPascalType*>> substitution;  // placeholder, argument
    std::vector<std::pair<TPascalType*, TPascalType*>> inherited_substitution;
    TPascalType* generic_origin = nullptr;
    TPascalType* helped = nullptr;
    TPascalProperty* default_property = nullptr;
    int last_visibility = 0;
  };
  Extra& GetExtra();
  bool IsVisibleFrom(const TAbsBaseElement* member, const TAbsBaseElement* accessing) const;
  TAbsBaseElement* FindOwnMember(int name_id) const;
  void CopyAncestorMembers(const TPascalType& ancestor);

  std::unique_ptr<TMembersDictionary> members_;
  std::unique_ptr<TMembersDictionary> class_members_;
  std::unique_ptr<Extra> extra_;
  TPascalType* element_type_ = nullptr;

  friend class TAbsTypedElement;
};

// Variables, fields, field and property instances, properties, parameters
// and constants.
class TAbsPascalVariable : public TAbsTypedElement {
 public:
  using TAbsTypedElement::TAbsTypedElement;
  int CountSetReferences() const { return CountReferencesWithKind(TCodeReferenceKind::kSet); }
  int CountUnknownArgumentReferences() const {
    return CountReferencesWithKind(TCodeReferenceKind::kUnknownParamArgument);
  }
  // Index of the last set reference before index, -1 when none.
  int FindPreviousSet(int index) const;
  bool IsIntegerTypedConst() const;
  // Ordinal value of an enumeration constant (unsigned).
  std::uint64_t GetOrdinalValue() const { return ordinal_; }
  void SetOrdinalValue(std::uint64_t v) { ordinal_ = v; }

 protected:
  std::uint64_t ordinal_ = 0;
};

class TPascalVariable final : public TAbsPascalVariable {
 public:
  TPascalVariable() : TAbsPascalVariable(TElementClass::kVariable) { ident_kind_ = 26; }
};

class TPascalField final : public TAbsPascalVariable {
 public:
  TPascalField() : TAbsPascalVariable(TElementClass::kField) { ident_kind_ = 27; }
  // 1 for the fields of a variant part's first variant, 0 outside variant parts.
  std::uint16_t GetVariantNumber() const { return variant_number_; }
  void SetVariantNumber(std::uint16_t n) { variant_number_ = n; }

 private:
  std::uint16_t variant_number_ = 0;
};

class TPascalParameter final : public TAbsPascalVariable {
 public:
  TPascalParameter() : TAbsPascalVariable(TElementClass::kParameter) { ident_kind_ = 24; }
};

class TPascalConstant final : public TAbsPascalVariable {
 public:
  TPascalConstant() : TAbsPascalVariable(TElementClass::kConstant) { ident_kind_ = 22; }
  bool IsTyped() const { return IsTypedConst(); }
  // A single-token value as a case-sensitive string-table id; -1 when none is stored.
  int GetValueTextId() const { return value_text_id_; }
  void SetValueTextId(int id) { value_text_id_ = id; }
  bool HasStoredValue() const { return value_text_id_ >= 0; }

 private:
  int value_text_id_ = -1;
};

class TPascalProperty final : public TAbsPascalVariable {
 public:
  TPascalProperty() : TAbsPascalVariable(TElementClass::kProperty) { ident_kind_ = 29; }
  void SetReadAccessor(TAbsBaseElement* e) { read_ = e; }
  void SetWriteAccessor(TAbsBaseElement* e) { write_ = e; }
  TAbsBaseElement* GetReadAccessor() const { return read_; }
  TAbsBaseElement* GetWriteAccessor() const { return write_; }
  bool HasReadAccessor() const { return read_ != nullptr || HasDirective(TElementDirective::kRead); }
  bool HasWriteAccessor() const { return write_ != nullptr || HasDirective(TElementDirective::kWrite); }
  // An array property (Items[I: Integer]: TItem) has its declared type as
  // element type.
  void SetArrayElementType(TPascalType* type) { array_element_ = type; }
  TPascalType* GetArrayElementType() const { return array_element_; }

 private:
  TAbsBaseElement* read_ = nullptr;
  TAbsBaseElement* write_ = nullptr;
  TPascalType* array_element_ = nullptr;
};

// A field reached through a particular variable.
class TPascalFieldInstance final : public TAbsPascalVariable {
 public:
  TPascalFieldInstance() : TAbsPascalVariable(TElementClass::kFieldInstance) { ident_kind_ = 12; }
  void SetDeclaration(TPascalField* f) { declaration_ = f; }
  TPascalField* GetDeclaration() const { return declaration_; }

 private:
  TPascalField* declaration_ = nullptr;
};

class TPascalPropertyInstance final : public TAbsPascalVariable {
 public:
  TPascalPropertyInstance() : TAbsPascalVariable(TElementClass::kPropertyInstance) { ident_kind_ = 13; }
  void SetDeclaration(TPascalProperty* p) { declaration_ = p; }
  TPascalProperty* GetDeclaration() const { return declaration_; }

 private:
  TPascalProperty* declaration_ = nullptr;
};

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

// Routines, methods and module blocks.
class TAbsSubprog : public TAbsBaseElement {
 public:
  using TAbsBaseElement::TAbsBaseElement;
  ~TAbsSubprog() override;

  void SetOwnerLink(TAbsBaseElement* owner) override;
  TPascalType* GetTypeElement() const override;  // the result type

  // Parameters, in declaration order (made on first add).
  void AddParam(TPascalParameter* p);
  int GetParamCount() const;
  TPascalParameter* GetParam(int index) const;
  const std::vector<TPascalParameter*>* GetParams() const { return params_.get(); }
  bool HasDefaultParams() const;

  // The "Result" element of functions, method functions and operators.
  TPascalVariable* GetResultElement() const { return result_; }
  void SetResultElement(TPascalVariable* r) { result_ = r; }

  // Call graph: each subprogram once, in the order the calls were met.
  void AddCallee(TAbsSubprog* callee);  // also enters this in the callee's callers
  int GetCalleeCount() const;
  int GetCallerCount() const;
  const std::vector<TAbsSubprog*>* GetCallees() const { return callees_.get(); }
  const std::vector<TAbsSubprog*>* GetCallers() const { return callers_.get(); }
  bool HasCallers() const { return GetCallerCount() > 0; }
  bool HasCalleeList() const { return callees_ != nullptr; }

  // Body position: begin line and end line (0 when no end is known).
  void SetBody(std::int32_t begin_line, std::int32_t end_line);
  TCodeLocation GetBodyLocation() const;
  TCodeLocation GetBodyEndLocation() const;
  void SetImplementationLine(std::int32_t line) { impl_line_ = line; }
  std::int32_t GetImplementationLine() const { return impl_line_; }
  bool IsImplemented() const { return flags_.Has(TElementFlag::kImplemented); }
  void SetImplemented(bool v) { flags_.Set(TElementFlag::kImplemented, v); }

  // Overload chain: the previous and the next overload of the same name.
  TAbsSubprog* GetPrevOverload() const { return prev_overload_; }
  TAbsSubprog* GetNextOverload() const { return next_overload_; }
  // Links this after prev (both ends set).
  void LinkAfterOverload(TAbsSubprog* prev) {
    prev_overload_ = prev;
    if (prev) prev->next_overload_ = this;
  }
  // For a method implementing an interface method: that interface method.
  TAbsSubprog* GetImplementedSubprog() const { return implemented_; }
  void SetImplementedSubprog(TAbsSubprog* s) { implemented_ = s; }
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
  // A generic method: the placeholder type each parameter name stands for,
  // by position (as for generic types); nullptr when it has none.
  void AddGenericPlaceholder(TPascalType* placeholder);
  const std::vector<TPascalType*>* GetGenericPlaceholders() const;

 private:
  struct Extra {
    source::TCodeLocationList result_locations, value_exits, ignored_results;
    std::vector<TPascalType*> placeholders;
  };
  Extra& GetExtra();
  std::unique_ptr<std::vector<TPascalParameter*>> params_;
  std::unique_ptr<std::vector<TAbsSubprog*>> callees_;
  std::unique_ptr<std::vector<TAbsSubprog*>> callers_;
  std::unique_ptr<Extra> extra_;
  TPascalVariable* result_ = nullptr;
  TAbsSubprog* prev_overload_ = nullptr;
  TAbsSubprog* next_overload_ = nullptr;
  TAbsSubprog* implemented_ = nullptr;
  std::unique_ptr<std::vector<TAbsSubprog*>> implementing_;
  std::int32_t body_begin_ = -1;
  std::int32_t body_end_ = 0;
  std::int32_t impl_line_ = 0;
};

class TPascalFunction : public TAbsSubprog {
 public:
  TPascalFunction() : TAbsSubprog(TElementClass::kFunction) { ident_kind_ = 3; }

 protected:
  explicit TPascalFunction(TElementClass cls) : TAbsSubprog(cls) {}
};

class TPascalProcedure : public TAbsSubprog {
 public:
  TPascalProcedure() : TAbsSubprog(TElementClass::kProcedure) { ident_kind_ = 4; }

 protected:
  explicit TPascalProcedure(TElementClass cls) : TAbsSubprog(cls) {}
};

class TPascalStrucFunction : public TPascalFunction {
 public:
  TPascalStrucFunction() : TPascalFunction(TElementClass::kStrucFunction) { ident_kind_ = 8; }

 protected:
  explicit TPascalStrucFunction(TElementClass cls) : TPascalFunction(cls) {}
};

class TPascalOperator final : public TPascalStrucFunction {
 public:
  TPascalOperator() : TPascalStrucFunction(TElementClass::kOperator) { ident_kind_ = 14; }
};

class TPascalConstructor final : public TPascalFunction {
 public:
  TPascalConstructor() : TPascalFunction(TElementClass::kConstructor) { ident_kind_ = 6; }
};

class TPascalStrucProcedure final : public TPascalProcedure {
 public:
  TPascalStrucProcedure() : TPascalProcedure(TElementClass::kStrucProcedure) { ident_kind_ = 9; }
};

class TPascalDestructor final : public TAbsSubprog {
 public:
  TPascalDestructor() : TAbsSubprog(TElementClass::kDestructor) { ident_kind_ = 7; }
};

// The main block of a program or library, or a unit's initialization or
// finalization part (flag 17 / 18).
class TModuleBlock final : public TAbsSubprog {
 public:
  TModuleBlock() : TAbsSubprog(TElementClass::kModuleBlock) { ident_kind_ = 2; }
  std::string GetFullName() const override;
  int GetModuleIndex() const override { return location_.Module; }
  bool IsInitialization() const { return flags_.Has(TElementFlag::kInitializationBlock); }
  bool IsFinalization() const { return flags_.Has(TElementFlag::kFinalizationBlock); }
};

// A program, unit, package or library. Keeps its top-level declarations for
// unit-qualified lookups and its interface part for the units that use it.
class TModule final : public TAbsBaseElement {
 public:
  TModule() : TAbsBaseElement(TElementClass::kModule) { ident_kind_ = 1; }
  ~TModule() override;
  int GetModuleIndex() const override { return location_.Module; }
  void SetModuleKind(int kind) { module_kind_ = static_cast<std::uint8_t>(kind); }
  int GetKind() const { return module_kind_; }
  // Top-level declarations; interfaced ones also enter the interface part.
  void AddDeclaration(TAbsBaseElement* element, bool interfaced);
  TAbsBaseElement* FindDeclaration(int name_id) const;
  TAbsBaseElement* FindInterfaceDeclaration(int name_id) const;
  const TMembersDictionary* GetInterfaceDeclarations() const { return interface_.get(); }
  const TMembersDictionary* GetDeclarations() const { return all_.get(); }
  // Line where the implementation section starts, -1 when unknown.
  void SetImplementationLine(std::int32_t line) { impl_line_ = line; }
  std::int32_t GetImplementationLine() const { return impl_line_; }

 private:
  std::unique_ptr<TMembersDictionary> interface_;
  std::unique_ptr<TMembersDictionary> all_;
  std::int32_t impl_line_ = -1;
  std::uint8_t module_kind_ = 0;
};

class TPascalLabel final : public TAbsBaseElement {
 public:
  TPascalLabel() : TAbsBaseElement(TElementClass::kLabel) { ident_kind_ = 23; }
};

// An object of a form file (.dfm). Geometry holds kUnset until the file
// gives it.
class TDfmObject final : public TAbsElement {
 public:
  static constexpr std::int32_t kUnset = static_cast<std::int32_t>(0x80000001u);
  TDfmObject() : TAbsElement(TElementClass::kDfmObject) { flags_.Include(TElementFlag::kDfmTabStop); }
  ~TDfmObject() override;

  std::int32_t Left = kUnset, Top = kUnset, Width = kUnset, Height = kUnset;
  std::int16_t TabOrder = -1;
  std::int16_t NestingLevel = 1;
  std::int32_t HelpContext = 0;
  TDfmObject* ParentObject = nullptr;
  TDfmObject* RootObject = nullptr;
  TPascalType* ObjectClass = nullptr;
  std::uint8_t BorderIconsSet = 1;
  std::uint8_t BorderStyleCode = 0;
  std::uint8_t FormStyleCode = 0;
  std::uint8_t PositionCode = 0;
  int FontNameKeyCS = 0;  // id in the case-sensitive string table, 0 not given
  int CaptionKeyCS = 0;
  int ClassNameId = 0;    // interned class name as written

  bool IsRootObject() const { return ParentObject == nullptr; }
  bool HasGeometry() const { return Left != kUnset && Top != kUnset && Width != kUnset && Height != kUnset; }
  void SetInherited(bool v) { flags_.Set(TElementFlag::kDfmInherited, v); }
  bool IsInherited() const { return flags_.Has(TElementFlag::kDfmInherited); }
  void SetHasChildren(bool v) { flags_.Set(TElementFlag::kDfmHasChildren, v); }
  void SetShowHint(bool v) { flags_.Set(TElementFlag::kDfmShowHint, v); }
  void SetParentShowHint(bool v) { flags_.Set(TElementFlag::kDfmParentShowHint, v); }
  void SetTabStop(bool v) { flags_.Set(TElementFlag::kDfmTabStop, v); }
  void SetShowAccelChar(bool v) { flags_.Set(TElementFlag::kDfmShowAccelChar, v); }
  void SetHasFocusControl(bool v) { flags_.Set(TElementFlag::kDfmHasFocusControl, v); }
  void SetHasOnClick(bool v) { flags_.Set(TElementFlag::kDfmHasOnClick, v); }
  void SetHasHint(bool v) { flags_.Set(TElementFlag::kDfmHasHint, v); }
  // "name;value" per property line.
  std::vector<std::string>& GetProperties();
  const std::vector<std::string>* GetPropertiesIfAny() const { return properties_.get(); }
  // The value of a property line, nullptr when the object has none.
  const std::string* FindProperty(std::string_view name) const;

 private:
  std::unique_ptr<std::vector<std::string>> properties_;
};

// The root class type (TObject) and root interface type (IInterface) of the
// run, written by CreateRootTypeFromPool and cleared with the pools.
TPascalType* RootClassType();
TPascalType* RootInterfaceType();
void SetRootType(TPascalType* type, int kind);  // kind 6 class root, else interface root
void ClearRootTypes();

// Module elements by module index (registered by CreateModuleFromPool).
TModule* ModuleOfIndex(int module_index);
void RegisterModuleIndex(TModule* module);
void ClearModuleIndex();

// Remembered types of the run (set by the type-section parser).
struct TRememberedTypes {
  TPascalType* TList = nullptr;
  TPascalType* TStringList = nullptr;
  TPascalType* TControl = nullptr;
};
TRememberedTypes& RememberedTypes();

// Casts that check the class tag; nullptr when the element is not one.
TPascalType* AsType(TAbsElement* e);
const TPascalType* AsType(const TAbsElement* e);
TAbsSubprog* AsSubprog(TAbsElement* e);
const TAbsSubprog* AsSubprog(const TAbsElement* e);
TAbsBaseElement* AsBase(TAbsElement* e);
const TAbsBaseElement* AsBase(const TAbsElement* e);
TAbsTypedElement* AsTyped(TAbsElement* e);
TAbsPascalVariable* AsPascalVariable(TAbsElement* e);
const TAbsPascalVariable* AsPascalVariable(const TAbsElement* e);

// A function element (plain or derived) that is not predefined, named
// "Supports", declared in SysUtils or System.SysUtils.
bool IsSupportsInSysUtils(const TAbsElement* element);

}  // namespace model
