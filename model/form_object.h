// The objects of a form file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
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

// The property lines of a form object, "name;value" each, in the order the
// file gives them. The lines share one text: a form object has a handful of
// short lines, and a string apiece would cost more than the texts.
class TDfmProperties {
 public:
  // Appends "name;value"; throws std::length_error past 4 GB.
  void Add(std::string_view name, std::string_view value);
  int Count() const { return static_cast<int>(ends_.size()); }
  bool Empty() const { return ends_.empty(); }
  // REQUIRES: 0 <= index < Count(). The view lasts until the next Add.
  std::string_view operator[](int index) const {
    const std::uint32_t begin = index == 0 ? 0 : ends_[static_cast<std::size_t>(index) - 1];
    return std::string_view(text_).substr(begin, ends_[static_cast<std::size_t>(index)] - begin);
  }
  // Gives back the growth slack once the object is complete.
  void ShrinkToFit();
  // Empties the lines, keeping the room (a buffer used again).
  void Clear() {
    text_.clear();
    ends_.clear();
  }
  // The lines of other, with no growth room.
  void AssignCompact(const TDfmProperties& other);

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string_view*;
    using reference = std::string_view;
    const_iterator(const TDfmProperties* owner, int index) : owner_(owner), index_(index) {}
    std::string_view operator*() const { return (*owner_)[index_]; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator==(const const_iterator& o) const { return index_ == o.index_; }
    bool operator!=(const const_iterator& o) const { return index_ != o.index_; }

   private:
    const TDfmProperties* owner_;
    int index_;
  };
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, Count()); }

 private:
  std::string text_;
  std::vector<std::uint32_t> ends_;  // where each line ends in text_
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
  TDfmProperties& GetProperties();
  const TDfmProperties* GetPropertiesIfAny() const { return properties_.get(); }
  // The first property line of that name, nullopt when the object has none.
  std::optional<std::string_view> FindProperty(std::string_view name) const;

 private:
  std::unique_ptr<TDfmProperties> properties_;
};

}  // namespace model
