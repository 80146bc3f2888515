/*
 * Maps each built-in slot to its keep-column name and to the sort of element it may hold, and
 * finds a slot again from its name. The lookups in both directions read one constant table indexed
 * by the slot's number.
 */
#include "predefined/builtin_slot.h"

#include <array>

namespace predefined {

namespace {

struct SlotInfo {
  std::string_view name;
  SlotHolds holds;
};

// Row i must describe the enumerator with value i: row 2 is IntrinsicDec because kIntrinsicDec is
// 2. The array size stops only surplus rows; a missing row would leave an empty name at the end,
// and swapped rows would still compile.
constexpr std::array<SlotInfo, kBuiltInSlotCount> kSlots = {{
    {"IntrinsicAddr", SlotHolds::kFunction},
    {"IntrinsicAssigned", SlotHolds::kFunction},
    {"IntrinsicDec", SlotHolds::kProcedure},
    {"IntrinsicExit", SlotHolds::kProcedure},
    {"IntrinsicGetMem", SlotHolds::kProcedure},
    {"IntrinsicHigh", SlotHolds::kFunction},
    {"IntrinsicInc", SlotHolds::kProcedure},
    {"IntrinsicLength", SlotHolds::kFunction},
    {"IntrinsicLow", SlotHolds::kFunction},
    {"IntrinsicOrd", SlotHolds::kFunction},
    {"IntrinsicSetLengthString", SlotHolds::kProcedure},
    {"IntrinsicSetLengthArray", SlotHolds::kProcedure},
    {"IntrinsicSizeOf", SlotHolds::kFunction},
    {"BuiltInAnsiChar", SlotHolds::kType},
    {"BuiltInAnsiString", SlotHolds::kType},
    {"BuiltInBoolean", SlotHolds::kType},
    {"BuiltInByte", SlotHolds::kType},
    {"BuiltInCardinal", SlotHolds::kType},
    {"BuiltInInt64", SlotHolds::kType},
    {"BuiltInInteger", SlotHolds::kType},
    {"BuiltInPAnsiChar", SlotHolds::kType},
    {"BuiltInPointer", SlotHolds::kType},
    {"BuiltInPWideChar", SlotHolds::kType},
    {"BuiltInShortInt", SlotHolds::kType},
    {"BuiltInShortString", SlotHolds::kType},
    {"BuiltInSmallInt", SlotHolds::kType},
    {"BuiltInText", SlotHolds::kType},
    {"BuiltInUInt64", SlotHolds::kType},
    {"BuiltInUnicodeString", SlotHolds::kType},
    {"BuiltInWideString", SlotHolds::kType},
    {"BuiltInWord", SlotHolds::kType},
}};

}  // namespace

std::string_view BuiltInSlotName(BuiltInSlot slot) { return kSlots[static_cast<int>(slot)].name; }

SlotHolds BuiltInSlotHolds(BuiltInSlot slot) { return kSlots[static_cast<int>(slot)].holds; }

// Compares byte for byte, so a name in another letter case gives nullopt, as an unknown one does.
std::optional<BuiltInSlot> FindBuiltInSlot(std::string_view name) {
  for (int i = 0; i < kBuiltInSlotCount; ++i)
    if (kSlots[i].name == name) return static_cast<BuiltInSlot>(i);
  return std::nullopt;
}

}  // namespace predefined
