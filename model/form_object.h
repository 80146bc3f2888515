// The objects of a form file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/element.h"

namespace model {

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

}  // namespace model
