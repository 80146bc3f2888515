#pragma once
// One predefined-identifier table file, parsed: the rows a run registers,
// the compiler targets they serve and the counts the file promises. The
// format is written up in predefined/data/FORMAT.md.
//
// Ownership: every text (names, type names) is a view into the file text,
// which the caller keeps alive as long as the table (the embedded files live
// for the whole process).

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/element_codes.h"
#include "options/compiler_targets.h"
#include "predefined/builtin_slot.h"

namespace predefined {

using options::kCompilerTargetCount;  // targets 0..106
using TargetSet = std::bitset<kCompilerTargetCount>;

// The registration routine a row calls; the order is that of a #count line.
enum class RowFamily : std::uint8_t { kConst, kType, kRoot, kField, kMethod, kFunc, kProc, kVar };
inline constexpr int kRowFamilyCount = 8;
std::string_view RowFamilyName(RowFamily family);  // "const", "type", ...

enum class OwnerRef : std::uint8_t {
  kNone,
  kRow,            // the type registered by an earlier row of the same file
  kRootClass,      // the root class type at that moment
  kRootInterface,  // the root interface type at that moment
  kText,           // the built-in Text type
};

// The method kind of a method row, the byte CreatePredefinedStrucSub takes:
// it chooses the member's element class and run list. Kinds of one group
// make identical elements; 18, 19 and numbers outside 5..21 are no kind.
enum class TMethodKind : std::uint8_t {
  kConstructor = 5,         // of a class or record type
  kConstructor6 = 6,        // of a class type
  kDestructor7 = 7,         // of TObject
  kMethodFunction = 8,      // of a class, interface or dynamic-array type
  kMethodProcedure = 9,
  kDestructor = 10,         // of TObject
  kConstructor11 = 11,      // of a record type
  kDestructor12 = 12,
  kRecordFunction = 13,     // of a record type (or a type of kind 0)
  kRecordProcedure = 14,
  kOperator = 15,           // of a record type, with a result type name
  kOperator16 = 16,
  kOperator17 = 17,         // of a record type, without a result type name
  kInterfaceFunction = 20,  // never a class method
  kInterfaceProcedure = 21,
};
constexpr int Code(TMethodKind k) { return static_cast<int>(k); }
constexpr bool IsMethodKind(int kind) {
  return (kind >= Code(TMethodKind::kConstructor) && kind <= Code(TMethodKind::kOperator17)) ||
         kind == Code(TMethodKind::kInterfaceFunction) || kind == Code(TMethodKind::kInterfaceProcedure);
}

struct TableParam {
  std::uint8_t kind = model::Code(model::TParamKind::kVal);  // parameter kind 40..46
  std::string_view type_name;
  bool may_be_omitted = false;
};

struct TableRow {
  int line = 0;  // line in the file, from 1
  int id = 0;    // ordinal among the data rows, from 1
  TargetSet targets;
  RowFamily family = RowFamily::kConst;
  std::string_view name;
  std::uint8_t kind = 0;  // type kind (const, type, root) or method kind (method)
  int generic_count = 0;
  OwnerRef owner = OwnerRef::kNone;
  int owner_row = 0;  // row id when owner == kRow
  std::string_view type_name;
  std::uint32_t first_param = 0;  // index into PredefinedTable::params
  std::uint32_t param_count = 0;
  std::uint8_t visibility = 0;
  bool class_method = false;
  std::uint64_t directives = 0;  // member n is bit n
  bool intrinsic = false;
  bool has_keep = false;
  BuiltInSlot keep = BuiltInSlot::kIntrinsicAddr;
};

// A #count line: the rows a run for the target registers, in all and per family.
struct FamilyCounts {
  int total = 0;
  std::array<int, kRowFamilyCount> by_family{};
  bool operator==(const FamilyCounts&) const = default;
};

struct PredefinedTable {
  std::string file_name;
  std::string name;  // #table
  TargetSet targets;  // #targets
  std::vector<TableRow> rows;
  std::vector<TableParam> params;
  std::map<int, FamilyCounts> counts;  // #count, by target
  std::map<int, int> aliases;          // #alias: target -> the target whose rows it runs
  TargetSet empty;                     // #empty

  bool Serves(int target) const { return target >= 0 && target < kCompilerTargetCount && targets[target]; }
  // The rows a run for the target registers, in file order (an alias followed).
  std::vector<const TableRow*> RowsFor(int target) const;
  // The counts those rows give.
  FamilyCounts CountRows(int target) const;
  const TableParam* ParamsOf(const TableRow& row) const { return params.data() + row.first_param; }
};

// Parses one table file. A malformed header or row raises EOwnHandledError
// "<file>:<line>: <what was expected>"; nothing half-parsed is returned.
PredefinedTable ParseTable(std::string_view file_name, std::string_view text);

// The file's #table and #targets alone (no rows, counts or aliases), with the
// errors ParseTable raises for those lines: what choosing a file needs.
PredefinedTable ParseTableHeadings(std::string_view file_name, std::string_view text);

}  // namespace predefined
