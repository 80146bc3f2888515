// The objects of a form file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/element.h"

namespace model {

// BorderIconsSet of a root object: kBorderIconsNotGiven until the form file
// gives BorderIcons, then the bits of the icons it names.
inline constexpr std::uint8_t kBorderIconsNotGiven = 1;
inline constexpr std::uint8_t kBiSystemMenu = 2;
inline constexpr std::uint8_t kBiMinimize = 4;
inline constexpr std::uint8_t kBiMaximize = 8;
inline constexpr std::uint8_t kBiHelp = 16;

// BorderStyleCode, FormStyleCode and PositionCode of a root object: 0 until
// the form file gives the property, else the value's place in Delphi's
// declaration of the type, counted from 1.
enum class TBorderStyleCode : std::uint8_t {
  kNotGiven = 0,
  kBsNone = 1,
  kBsSingle = 2,
  kBsSizeable = 3,
  kBsDialog = 4,
  kBsToolWindow = 5,
  kBsSizeToolWin = 6,
};
enum class TFormStyleCode : std::uint8_t {
  kNotGiven = 0,
  kFsNormal = 1,
  kFsMDIChild = 2,
  kFsMDIForm = 3,
  kFsStayOnTop = 4,
};
enum class TFormPositionCode : std::uint8_t {
  kNotGiven = 0,
  kPoDesigned = 1,
  kPoDefault = 2,
  kPoDefaultPosOnly = 3,
  kPoDefaultSizeOnly = 4,
  kPoScreenCenter = 5,
  kPoDesktopCenter = 6,
  kPoMainFormCenter = 7,
  kPoOwnerFormCenter = 8,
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
  std::uint8_t BorderIconsSet = kBorderIconsNotGiven;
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
