// The variable family: variables, fields, parameters, constants, properties
// and the field and property instances reached through a variable.
#pragma once

#include <cstdint>

#include "model/element.h"

namespace model {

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
  TPascalVariable() : TAbsPascalVariable(TElementClass::kVariable) { SetIdentKind(TIdentKind::kVariable); }
};

class TPascalField final : public TAbsPascalVariable {
 public:
  TPascalField() : TAbsPascalVariable(TElementClass::kField) { SetIdentKind(TIdentKind::kClassField); }
  // 1 for the fields of a variant part's first variant, 0 outside variant parts.
  std::uint16_t GetVariantNumber() const { return variant_number_; }
  void SetVariantNumber(std::uint16_t n) { variant_number_ = n; }

 private:
  std::uint16_t variant_number_ = 0;
};

class TPascalParameter final : public TAbsPascalVariable {
 public:
  TPascalParameter() : TAbsPascalVariable(TElementClass::kParameter) { SetIdentKind(TIdentKind::kParameter); }

 private:
  // Here rather than in every typed element: only constants and
  // parameters have values.
  std::unique_ptr<std::vector<void*>> values_;  // see TAbsTypedElement::AddValueElement
  friend class TAbsTypedElement;
  friend class TRunMark;  // compares the state a parse may change
};

class TPascalConstant final : public TAbsPascalVariable {
 public:
  TPascalConstant() : TAbsPascalVariable(TElementClass::kConstant) { SetIdentKind(TIdentKind::kConstant); }
  bool IsTyped() const { return IsTypedConst(); }
  // A single-token value as a case-sensitive string-table id; -1 when none is stored.
  int GetValueTextId() const { return value_text_id_; }
  void SetValueTextId(int id) { value_text_id_ = id; }
  bool HasStoredValue() const { return value_text_id_ >= 0; }
  // "C2 = C1" (or "= Unit.C1"): the constant whose value this one takes.
  void SetAliasOf(TPascalConstant* other) { alias_of_ = other == this ? nullptr : other; }
  // The constant at the end of the alias chain; this one when it names none.
  // A cycle (only in code that does not compile) ends where it closes.
  const TPascalConstant* AliasTarget() const;

 private:
  TPascalConstant* alias_of_ = nullptr;
  int value_text_id_ = -1;
  std::unique_ptr<std::vector<void*>> values_;  // see TAbsTypedElement::AddValueElement
  friend class TAbsTypedElement;
  friend class TRunMark;  // compares the state a parse may change
};

class TPascalProperty final : public TAbsPascalVariable {
 public:
  TPascalProperty() : TAbsPascalVariable(TElementClass::kProperty) { SetIdentKind(TIdentKind::kProperty); }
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
  // A redeclaration without a type (property OnClick;) republishes the
  // ancestor's property: the same property, so a use of it uses that one too.
  void SetRepublished(TPascalProperty* inherited) { republished_ = inherited; }
  TPascalProperty* GetRepublished() const { return republished_; }

 private:
  TAbsBaseElement* read_ = nullptr;
  TPascalProperty* republished_ = nullptr;
  TAbsBaseElement* write_ = nullptr;
  TPascalType* array_element_ = nullptr;
};

// A field reached through a particular variable.
class TPascalFieldInstance final : public TAbsPascalVariable {
 public:
  TPascalFieldInstance() : TAbsPascalVariable(TElementClass::kFieldInstance) {
    SetIdentKind(TIdentKind::kFieldInstance);
  }
  void SetDeclaration(TPascalField* f) { declaration_ = f; }
  TPascalField* GetDeclaration() const { return declaration_; }

 private:
  TPascalField* declaration_ = nullptr;
};

class TPascalPropertyInstance final : public TAbsPascalVariable {
 public:
  TPascalPropertyInstance() : TAbsPascalVariable(TElementClass::kPropertyInstance) {
    SetIdentKind(TIdentKind::kPropertyInstance);
  }
  void SetDeclaration(TPascalProperty* p) { declaration_ = p; }
  TPascalProperty* GetDeclaration() const { return declaration_; }

 private:
  TPascalProperty* declaration_ = nullptr;
};

}  // namespace model
