#pragma once
// The 31 built-in singletons by number: 13 intrinsic routines and 18 built-in
// types whose elements other layers recognise by identity. The names are the
// texts of a table row's keep column.

#include <cstdint>
#include <optional>
#include <string_view>

namespace predefined {

enum class BuiltInSlot : std::uint8_t {
  kIntrinsicAddr,
  kIntrinsicAssigned,
  kIntrinsicDec,
  kIntrinsicExit,
  kIntrinsicGetMem,
  kIntrinsicHigh,
  kIntrinsicInc,
  kIntrinsicLength,
  kIntrinsicLow,
  kIntrinsicOrd,
  kIntrinsicSetLengthString,  // the form with a string parameter
  kIntrinsicSetLengthArray,   // the form with a dynamic-array parameter
  kIntrinsicSizeOf,
  kBuiltInAnsiChar,
  kBuiltInAnsiString,
  kBuiltInBoolean,
  kBuiltInByte,
  kBuiltInCardinal,
  kBuiltInInt64,
  kBuiltInInteger,
  kBuiltInPAnsiChar,
  kBuiltInPointer,
  kBuiltInPWideChar,
  kBuiltInShortInt,
  kBuiltInShortString,
  kBuiltInSmallInt,
  kBuiltInText,
  kBuiltInUInt64,
  kBuiltInUnicodeString,
  kBuiltInWideString,
  kBuiltInWord,
};
inline constexpr int kBuiltInSlotCount = 31;
inline constexpr int kRoutineSlotCount = 13;  // the first 13 hold routines

// What a slot may hold, so that a table cannot keep a type in a routine slot.
enum class SlotHolds : std::uint8_t { kFunction, kProcedure, kType };

std::string_view BuiltInSlotName(BuiltInSlot slot);
SlotHolds BuiltInSlotHolds(BuiltInSlot slot);
std::optional<BuiltInSlot> FindBuiltInSlot(std::string_view name);  // exact spelling

}  // namespace predefined
