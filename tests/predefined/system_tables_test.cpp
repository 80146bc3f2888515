// The System identifier tables through the real registration routines: the
// entry routine of every target and the dispatch that picks it, the totals
// each target registers, and spot checks of single rows, of the members an
// owner ends with and of the rows that carry a directive.
//
// Rows are told apart by their position in the target's table (from 1), or
// by family, name and occurrence; elements are described as in
// table_spot_check.h.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "predefined/intrinsic_functions.h"
#include "predefined/embedded_tables.h"
#include "predefined/system_tables.h"
#include "table_spot_check.h"

namespace predefined::spot {
namespace {

using model::TAbsBaseElement;

struct MembersCase;

class SystemTables : public SystemTableRun {
 protected:
  // The element of the position-th row of the table (from 1), counting the
  // rows that made no element.
  const TAbsBaseElement* Row(int position) const {
    return position >= 1 && position <= static_cast<int>(rows_.size()) ? rows_[position - 1] : nullptr;
  }

  // The occurrence-th element (from 1) of the family ("" for any) with that name.
  const TAbsBaseElement* Named(std::string_view family, std::string_view name, int occurrence) const {
    return Find(Where{family, occurrence, name});
  }

  void CheckMembers(const std::vector<MembersCase>& cases);
};

// ---- the entry routines and the dispatch ----------------------------------

TEST_F(SystemTables, EveryTargetHasItsOwnEntryRoutine) {
  std::set<SystemTableRoutine> seen;
  for (int t = 0; t < kCompilerTargetCount; ++t) {
    SCOPED_TRACE(t);
    ASSERT_NE(nullptr, SystemTableOf(t));
    EXPECT_TRUE(seen.insert(SystemTableOf(t)).second) << "routine shared with another target";
  }
  EXPECT_EQ(nullptr, SystemTableOf(kCompilerTargetCount));
  EXPECT_EQ(nullptr, SystemTableOf(-1));
  EXPECT_EQ(&CreateSystemD104Win64, SystemTableOf(87));
  EXPECT_EQ(&CreateSystemDXE8Win32, SystemTableOf(47));
  EXPECT_EQ(&CreateSystemD11OSXARM64, SystemTableOf(106));
}

std::array<int, kRowFamilyCount> CountsSince(const std::array<int, kRowFamilyCount>& before) {
  std::array<int, kRowFamilyCount> made{};
  for (int f = 0; f < kRowFamilyCount; ++f) made[f] = RegistrationCounts()[f] - before[f];
  return made;
}

std::string Text(const std::array<int, kRowFamilyCount>& counts) {
  int total = 0;
  std::string out;
  for (int n : counts) {
    out += " " + std::to_string(n);
    total += n;
  }
  return std::to_string(total) + ":" + out;
}

// The totals and per-family counts stated for every table of Delphi XE8 to
// Delphi 11, in the order total; const, type, root, field, method, func, proc, var.
struct StatedCounts {
  int target;
  std::array<int, 1 + kRowFamilyCount> counts;
};
const StatedCounts kStated[] = {
    // clang-format off
    {47, {1263, 232, 243, 2, 294, 202, 131, 81, 78}},
    {48, {1283, 234, 247, 2, 306, 205, 130, 80, 79}},
    {49, {1240, 234, 234, 2, 279, 202, 135, 81, 73}},
    {50, {1219, 247, 230, 2, 268, 204, 129, 71, 68}},
    {51, {1220, 247, 230, 2, 269, 204, 129, 71, 68}},
    {52, {1232, 237, 227, 2, 276, 201, 135, 81, 73}},
    {53, {1232, 244, 230, 2, 279, 204, 130, 71, 72}},
    {54, {1282, 233, 251, 2, 278, 223, 135, 81, 79}},
    {55, {1300, 235, 255, 2, 290, 226, 133, 80, 79}},
    {56, {1255, 234, 242, 2, 264, 223, 136, 81, 73}},
    {57, {1242, 247, 238, 2, 257, 230, 129, 71, 68}},
    {58, {1242, 247, 238, 2, 257, 230, 129, 71, 68}},
    {59, {1256, 237, 235, 2, 265, 227, 136, 81, 73}},
    {60, {1256, 244, 238, 2, 267, 230, 130, 71, 74}},
    {61, {1218, 228, 237, 2, 255, 222, 131, 81, 62}},
    {62, {1233, 228, 240, 2, 267, 225, 129, 80, 62}},
    {63, {1239, 232, 242, 2, 264, 222, 135, 83, 59}},
    {64, {1231, 245, 241, 2, 257, 229, 129, 73, 55}},
    {65, {1231, 245, 241, 2, 257, 229, 129, 73, 55}},
    {66, {1244, 235, 239, 2, 265, 226, 135, 83, 59}},
    {67, {1244, 242, 241, 2, 267, 229, 129, 73, 61}},
    {68, {1229, 229, 237, 2, 259, 222, 134, 83, 63}},
    {69, {1244, 229, 240, 2, 271, 225, 132, 82, 63}},
    {70, {1250, 233, 242, 2, 268, 222, 138, 85, 60}},
    {71, {1235, 246, 240, 2, 257, 229, 131, 75, 55}},
    {72, {1235, 246, 240, 2, 257, 229, 131, 75, 55}},
    {73, {1255, 236, 239, 2, 269, 226, 138, 85, 60}},
    {74, {1248, 243, 240, 2, 267, 229, 131, 75, 61}},
    {75, {1266, 246, 242, 2, 278, 229, 132, 74, 63}},
    {76, {1309, 237, 256, 2, 282, 222, 136, 91, 83}},
    {77, {1326, 239, 259, 2, 294, 225, 134, 90, 83}},
    {78, {1296, 237, 249, 2, 272, 224, 141, 91, 80}},
    {79, {1274, 250, 247, 2, 261, 226, 133, 81, 74}},
    {80, {1273, 249, 247, 2, 261, 226, 133, 81, 74}},
    {81, {1294, 240, 246, 2, 272, 223, 141, 91, 79}},
    {82, {1276, 246, 245, 2, 266, 224, 135, 81, 77}},
    {83, {1281, 247, 245, 2, 272, 224, 133, 81, 77}},
    {84, {1297, 248, 250, 2, 277, 225, 134, 80, 81}},
    {85, {1297, 254, 248, 2, 274, 226, 133, 80, 80}},
    {86, {1241, 230, 242, 2, 259, 223, 132, 87, 66}},
    {87, {1256, 230, 245, 2, 271, 226, 130, 86, 66}},
    {88, {1264, 235, 248, 2, 267, 223, 139, 88, 62}},
    {89, {1243, 248, 246, 2, 256, 225, 132, 78, 56}},
    {90, {1243, 248, 246, 2, 256, 225, 132, 78, 56}},
    {91, {1262, 238, 245, 2, 267, 222, 139, 88, 61}},
    {92, {1258, 246, 245, 2, 266, 225, 134, 78, 62}},
    {93, {1262, 246, 245, 2, 272, 225, 132, 78, 62}},
    {94, {1275, 245, 250, 2, 277, 226, 133, 77, 65}},
    {95, {1264, 251, 247, 2, 269, 225, 132, 77, 61}},
    {96, {1319, 238, 258, 2, 282, 223, 141, 91, 84}},
    {97, {1338, 240, 261, 2, 294, 226, 141, 90, 84}},
    {98, {1306, 238, 251, 2, 272, 225, 146, 91, 81}},
    {99, {1284, 251, 249, 2, 261, 227, 138, 81, 75}},
    {100, {1283, 250, 249, 2, 261, 227, 138, 81, 75}},
    {101, {1304, 241, 248, 2, 272, 224, 146, 91, 80}},
    {102, {1288, 248, 247, 2, 266, 225, 140, 82, 78}},
    {103, {1292, 248, 251, 2, 267, 225, 138, 82, 79}},
    {104, {1308, 249, 252, 2, 277, 226, 139, 81, 82}},
    {105, {1306, 255, 250, 2, 274, 227, 138, 80, 80}},
    {106, {1290, 247, 252, 2, 266, 228, 138, 81, 76}},
    // clang-format on
};

TEST_F(SystemTables, EntryRoutinesRegisterTheStatedCounts) {
  for (const StatedCounts& s : kStated) {
    SCOPED_TRACE(s.target);
    ASSERT_NE(nullptr, FindTable(TableFamily::kSystem, s.target));
    NewRun(s.target);
    CreateBuiltInIdentifiers();
    CreateIntrinsicFuncs();
    const std::array<int, kRowFamilyCount> before = RegistrationCounts();
    SystemTableOf(s.target)();
    std::array<int, kRowFamilyCount> expected{};
    int total = 0;
    for (int f = 0; f < kRowFamilyCount; ++f) total += expected[f] = s.counts[1 + f];
    ASSERT_EQ(s.counts[0], total) << "the stated families do not add up";
    EXPECT_EQ(Text(expected), Text(CountsSince(before)));
  }
}

// The set-up calls the target's entry routine last, and nothing else from the
// System tables: its counts are the built-in types, intrinsics and that routine.
TEST_F(SystemTables, SetUpRunsTheTargetsEntryRoutine) {
  for (int t = 0; t < kCompilerTargetCount; ++t) {
    SCOPED_TRACE(t);
    NewRun(t);
    CreateBuiltInIdentifiers();
    CreateIntrinsicFuncs();
    SystemTableOf(t)();
    const std::array<int, kRowFamilyCount> by_hand = RegistrationCounts();
    NewRun(t);
    AddPredefinedElements(lists_, t);
    EXPECT_EQ(Text(by_hand), Text(RegistrationCounts()));
  }
}

// Targets 8 and 14 run the tables of targets 10 and 12; target 0 has none.
TEST_F(SystemTables, SharedAndEmptyTables) {
  const auto made_by = [this](int run_target, int routine_target) {
    NewRun(run_target);
    CreateBuiltInIdentifiers();
    CreateIntrinsicFuncs();
    const std::array<int, kRowFamilyCount> before = RegistrationCounts();
    SystemTableOf(routine_target)();
    return Text(CountsSince(before));
  };
  EXPECT_EQ(Text({}), made_by(0, 0));
  for (const auto& [sharing, owner] : {std::pair{8, 10}, std::pair{14, 12}}) {
    SCOPED_TRACE(sharing);
    if (FindTable(TableFamily::kSystem, owner) == nullptr) continue;
    EXPECT_EQ(made_by(owner, owner), made_by(sharing, sharing));
  }
}

// ---- spot checks ----------------------------------------------------------

// The element that a row of the target's table registers.
struct RowCase {
  int target;
  int position;
  std::string_view expected;
};

const std::vector<RowCase> kRowCases = {
    // Delphi 10.4 Win32: the root types, TGUID, the members of TObject.
    {86, 1, "const RTLVersion kind 0"},
    {86, 110, "root TObject kind 6"},
    {86, 118, "field D4 of TGUID: #2 vis 27"},
    {86, 123, "class function Create of TGUID (41:#2;40:Cardinal;40:Boolean?): TGUID vis 27 dirs 36"},
    {86, 147, "constructor Create of TObject () vis 27"},  // the result type of a constructor is dropped
    {86, 153, "class function ClassName of TObject (): #35 vis 27"},
    {86, 159, "class function MethodAddress of TObject (41): Pointer vis 27 dirs 5,36"},  // _ShortStr: no type
    {86, 165, "function GetInterface of TObject (41:TGUID;46): Boolean vis 27"},
    {86, 180, "destructor Destroy of TObject () vis 27 dirs 57"},
    {86, 182, "procedure CheckDisposed of TObject () vis 25"},
    // The declaring type owns a member, not the type the rows happen to follow.
    {86, 201, "constructor Create of HPPGENAttribute (41:Integer;41:UnicodeString?) vis 27 dirs 36"},
    {86, 215, "field Next of TWaitingThread vis 27"},
    {86, 222, "field FCount of TSpinWait: Integer vis 23"},
    {86, 283, "root IInterface kind 15"},
    {86, 318, "function Invoke of IDispatch (40:Integer;41:TGUID;40:Integer;40:Word;44;40:Pointer;40:Pointer;40:Pointer): "
              "HRESULT vis 27 dirs 53"},
    {86, 1241, "func IsICUAvailable (): Boolean"},
    // Delphi 10.4 Win64, the default target.
    {87, 11, "type IntPtr kind 20"},
    {87, 15, "type UIntPtr kind 24"},
    {87, 181, "destructor Destroy of TObject () vis 27 dirs 57"},
    {87, 182, "procedure CPP_ABI_1 of TObject () vis 27 dirs 57"},
    {87, 184, "procedure CPP_ABI_3 of TObject () vis 27 dirs 57"},
    {87, 185, "function GetDisposed of TObject (): Boolean vis 25"},
    {87, 1094, "type TExtended80Rec kind 30"},
    {87, 1130, "field XmmBuf of TExtended80Rec: #2 vis 27"},
    {87, 1141, "field ExitDllJmpBuf of TInitContext vis 27"},
    {87, 1197, "func DynArrayIndex (40:Pointer;41:#2;40:Pointer): Pointer dirs 36"},
    {87, 1203, "func FPower10 (40:Extended;40:Integer): Extended dirs 13"},
    {87, 1256, "func IsICUAvailable (): Boolean"},
    // Delphi 10.4 OSX, iOS, Android, Linux.
    {88, 828, "func UTF8CompareLocale (): Pointer"},
    {88, 830, "func SetUTF8CompareLocale (41:UnicodeString): Boolean dirs 39"},
    {88, 877, "func BeginThread (40:PThreadAttr;40:TThreadFunc;40:Pointer;43:TThreadID): Integer"},
    {88, 868, "field opaque of TSchedParam: #2 vis 27"},
    {88, 1154, "type TExceptionRecord kind 30"},
    {89, 18, "type UTF8Char kind 0"},
    {89, 184, "destructor Destroy of TObject () vis 25 dirs 57"},
    {89, 1242, "func IsICUAvailable (): Boolean"},
    {89, 1243, "const LibCPP kind 0"},
    {90, 1, "const RTLVersion kind 0"},
    {90, 11, "type IntPtr kind 19"},
    {90, 1243, "const LibCPP kind 0"},
    {91, 1262, "const LibCPP kind 0"},
    {92, 1258, "const LibCPP_ABI kind 0"},
    {93, 1261, "const LibCPP kind 0"},
    {93, 1262, "const LibCPP_ABI kind 0"},
    {94, 11, "type IntPtr kind 20"},
    {94, 1275, "const LibCPP kind 0"},
    {95, 1, "const RTLVersion kind 0"},
    {95, 1264, "const LibCPP kind 0"},
    // Delphi 10.3.
    {76, 110, "root TObject kind 6"},
    {76, 118, "field D4 of TGUID: #2 vis 27"},
    {76, 152, "class function ClassName of TObject (): #35 vis 27"},
    {76, 198, "constructor Create of HPPGENAttribute (41:#35) vis 27 dirs 36"},
    {76, 281, "root IInterface kind 15"},
    {77, 1128, "field XmmBuf of TExtended80Rec: #2 vis 27"},
    {77, 1139, "field ExitDllJmpBuf of TInitContext vis 27"},
    {77, 1157, "field ContextRecord of TExceptionPointers vis 27"},
    {77, 1195, "func DynArrayIndex (40:Pointer;41:#2;40:Pointer): Pointer dirs 36"},
    {77, 1201, "func FPower10 (40:Extended;40:Integer): Extended dirs 13"},
    {79, 18, "type UTF8Char kind 0"},
    {79, 1274, "func GetThisModuleHandle (): THandle"},
    {80, 131, "field _Filler of TInterfaceEntry: UInt32 vis 27"},
    {80, 1273, "func GetThisModuleHandle (): THandle"},
    {81, 183, "destructor Destroy of TObject () vis 25 dirs 57"},
    {81, 189, "class procedure __MarkDestroying of TObject (42) vis 25"},
    {82, 794, "func UTF8CompareCollator (): Pointer"},
    {82, 795, "func UTF8CompareLocale (): MarshaledAString"},
    {82, 1276, "func GetThisModuleHandle (): THandle"},
    {83, 594, "type TVarArgList kind 30"},
    {83, 1259, "const LibCPP kind 0"},
    {83, 1260, "const LibCPP_ABI kind 0"},
    {84, 1, "const RTLVersion kind 0"},
    {84, 322, "const objDestroyingFlag kind 0"},
    {84, 805, "var CPUIDTable: #2 dirs 39"},
    {84, 806, "func GetCPUID (40:UInt32;40:UInt32?): TCPUIDRec dirs 39"},
    {84, 977, "func UnicodeToUtf8 (43;40:PWideChar;40:Integer): Cardinal dirs 13,36"},
    {84, 1114, "field __mask_was_saved of TExtended80Rec: Integer vis 27"},
    {84, 1115, "field __saved_mask of TExtended80Rec vis 27"},  // a type name nothing registers
    {84, 1126, "field ExitDllJmpBuf of TInitContext vis 27"},
    {84, 1271, "var LibICUSuffix: #35"},
    {84, 1297, "func GetThisModuleHandle (): THandle"},
    // Delphi 10.2.
    {68, 150, "class function ClassName of TObject (): #35 vis 27"},
    {68, 1149, "proc SetAnsiString (43;40:PWideChar;40:Integer;40:Word) dirs 36"},
    {69, 1184, "func DynArrayIndex (40:Pointer;41:#2;40:Pointer): Pointer dirs 36"},
    {69, 1190, "func FPower10 (40:Extended;40:Integer): Extended dirs 13"},
    {70, 871, "func BeginThread (40:PThreadAttr;40:TThreadFunc;40:Pointer;43:TThreadID): Integer"},
    {74, 451, "field VUInt32 of TVarData vis 27"},
    {74, 1247, "func IsICUAvailable (): Boolean"},
    {74, 1248, "const LibCPP kind 0"},
    {75, 807, "func GetCPUID (40:UInt32;40:UInt32?): TCPUIDRec dirs 39"},
    {73, 184, "const objDestroyingFlag kind 0"},
    {73, 325, "type TInterfacedObject kind 6"},
    {73, 326, "function GetRefCount of TInterfacedObject (): Integer vis 23"},
    {73, 1195, "func Power10 (40:Extended;40:Integer): Extended dirs 4"},
    // Delphi 10.1.
    {61, 143, "constructor Create of TObject () vis 27"},
    {61, 178, "procedure CheckDisposed of TObject () vis 25"},
    {61, 196, "constructor Create of HPPGENAttribute (41:Integer;41:#35?) vis 27 dirs 36"},
    {61, 217, "field FCount of TSpinWait: Integer vis 23"},
    {61, 236, "type TWaitingThread kind 0"},
    {61, 237, "procedure RemoveWaiter of TWaitingThread (43:TWaitingThread) vis 27"},
    {61, 279, "function QueryInterface of IInterface (41:TGUID;46): HRESULT vis 27 dirs 53"},
    {61, 1218, "const LibCPP kind 0"},
    {63, 813, "func UTF8CompareLocale (): Pointer"},
    {66, 109, "root TObject kind 6"},
    {66, 183, "const objDestroyingFlag kind 0"},
    {66, 288, "root IInterface kind 15"},
    {67, 1238, "var DelphiActivity: Pointer"},
    {67, 1244, "const LibCPP kind 0"},
    {64, 180, "destructor Destroy of TObject () vis 25 dirs 57"},
    {64, 181, "procedure CPP_ABI_1 of TObject () vis 25 dirs 57"},
    {64, 184, "function GetDisposed of TObject (): Boolean vis 25"},
    {64, 208, "constructor Create of HPPGENAttribute (41:Integer;41:#35?) vis 27 dirs 36"},
    {64, 1171, "func FPower10 (40:Extended;40:Integer): Extended dirs 13"},
    // Delphi 10: TArray and TObject open every table, a little later on mobile targets.
    {54, 1, "const RTLVersion kind 0"},
    {54, 104, "type TArray<> kind 2 generic 1"},
    {54, 105, "root TObject kind 6"},
    {57, 106, "type TArray<> kind 2 generic 1"},
    {57, 107, "root TObject kind 6"},
    // Delphi XE8.
    {47, 1, "const RTLVersion kind 0"},
    {47, 118, "class function Create of TGUID (41:#2;40:Cardinal;40:Boolean?): TGUID vis 30 dirs 36"},
    {47, 153, "class function MethodAddress of TObject (41): Pointer vis 27 dirs 5,36"},
    {47, 1263, "proc LoadAllImportsForDll (40) dirs 5,53"},
    {48, 1283, "proc LoadAllImportsForDll (40) dirs 5,53"},
    {53, 1232, "func GetThisModuleHandle (): THandle"},
    // Delphi 11.
    {98, 1306, "func GetThisModuleHandle (): THandle"},
};

TEST_F(SystemTables, RowsRegisterTheirElements) {
  ForEachTarget(kRowCases, [this](const RowCase& c) {
    EXPECT_EQ(c.expected, Describe(Row(c.position))) << "target " << c.target << " row " << c.position;
  });
}

// The occurrence-th element of a family (any family for "") with that name;
// "(none)" when the target registers no such element.
struct NamedCase {
  int target;
  std::string_view family;
  std::string_view name;
  int occurrence;
  std::string_view expected;
};

const std::vector<NamedCase> kNamedCases = {
    {87, "", "RaiseList", 1, "(none)"},
    {87, "", "SetRaiseList", 1, "(none)"},
    {87, "var", "RaiseExceptionProc", 1, "var RaiseExceptionProc: TRaiseExceptionProc"},
    {87, "func", "DynArrayIndex", 2, "(none)"},
    {88, "", "CmdLine", 1, "(none)"},
    {88, "", "TCVModInfo", 1, "(none)"},
    {89, "field", "ExceptAddr", 1, "field ExceptAddr of TExceptionRecord: Pointer vis 27"},
    {89, "field", "ExceptObject", 1, "field ExceptObject of TExceptionRecord: TObject vis 27"},
    {89, "func", "FPower10", 1, "func FPower10 (40:Extended;40:Integer): Extended dirs 13"},
    {90, "type", "TThreadID", 1, "type TThreadID kind 23"},
    {90, "type", "THandle", 1, "type THandle kind 23"},
    {90, "type", "RawByteString", 1, "type RawByteString kind 0"},
    {91, "func", "DynArrayIndex", 1, "func DynArrayIndex (40:Pointer;41:#2;40:Pointer): Pointer dirs 36"},
    {91, "func", "DynArrayIndex", 2, "func DynArrayIndex (40:Pointer;41:#2;40:Pointer): Pointer dirs 5,36"},
    {91, "", "FPower10", 1, "proc FPower10 () dirs 5,13"},
    {91, "func", "Power10", 1, "func Power10 (40:Extended;40:Integer): Extended dirs 4"},
    {91, "func", "GetCPUID", 1, "func GetCPUID (40:UInt32;40:UInt32?): TCPUIDRec dirs 39"},
    {92, "func", "BeginThread", 1, "func BeginThread (40:PThreadAttr;40:TThreadFunc;40:Pointer;43:TThreadID): Integer"},
    {92, "type", "TVarArgList", 1, "type TVarArgList kind 28"},
    {92, "destructor", "Destroy", 1, "destructor Destroy of TObject () vis 25 dirs 57"},
    {93, "type", "TVarArgList", 1, "type TVarArgList kind 30"},
    {93, "field", "__GR_Offs", 1, "field __GR_Offs of TVarArgList: Integer vis 27"},
    {93, "func", "FPower10", 1, "func FPower10 (40:Extended;40:Integer): Extended dirs 13"},
    {93, "", "AllocateExceptionFrame", 1, "(none)"},
    {93, "", "IsLeafFunction", 1, "(none)"},
    {94, "type", "TThreadID", 1, "type TThreadID kind 24"},
    {94, "type", "UTF8String", 1, "type UTF8String kind 33"},
    {94, "var", "VarToWStrProc", 1, "var VarToWStrProc"},
    {95, "type", "IntPtr", 1, "type IntPtr kind 19"},
    {95, "field", "__F1", 1, "field __F1 of TVarArgList: Int32 vis 27"},
    {95, "func", "GetCPUID", 1, "func GetCPUID (40:UInt32;40:UInt32?): TCPUIDRec dirs 39"},
    {95, "func", "FGetExceptFlag", 1, "func FGetExceptFlag (40:UInt32?): UInt32"},
    {96, "func", "DynArrayIndex", 2, "func DynArrayIndex (40:Pointer;41:#2;40:Pointer): Pointer dirs 5,36"},
    {96, "", "FPower10", 1, "proc FPower10 () dirs 5,13"},
    {96, "var", "DllProcEx", 1, "var DllProcEx: TDLLProcEx dirs 1"},
    {96, "var", "VarToWStrProc", 1, "var VarToWStrProc"},
    {96, "type", "TNoRefCountObject", 1, "type TNoRefCountObject kind 6"},
    {97, "func", "FPower10", 1, "func FPower10 (40:Extended;40:Integer): Extended dirs 13"},
    {97, "func", "Power10", 1, "func Power10 (40:Extended;40:Integer): Extended"},
    {97, "type", "TVarArgList", 1, "type TVarArgList kind 28"},
    {97, "field", "ExceptAddr", 1, "field ExceptAddr of TExceptionRecord vis 27"},
    {98, "func", "UTF8CompareLocale", 1, "func UTF8CompareLocale (): Pointer"},
    {98, "func", "DynArrayIndex", 2, "func DynArrayIndex (40:Pointer;41:#2;40:Pointer): Pointer dirs 5,36"},
    {98, "", "FPower10", 1, "proc FPower10 () dirs 5,13"},
    {101, "func", "DynArrayIndex", 2, "func DynArrayIndex (40:Pointer;41:#2;40:Pointer): Pointer dirs 5,36"},
    {101, "", "FPower10", 1, "proc FPower10 () dirs 5,13"},
    {101, "func", "Power10", 1, "func Power10 (40:Extended;40:Integer): Extended dirs 4"},
    {101, "func", "AcquireExceptionObject", 1, "func AcquireExceptionObject (): TObject"},
    {101, "proc", "ReleaseExceptionObject", 1, "proc ReleaseExceptionObject () dirs 5"},
    {103, "type", "OpenString", 1, "type OpenString kind 0"},
    {103, "var", "TlsIndex", 1, "var TlsIndex: Integer"},
    {103, "func", "FPower10", 1, "func FPower10 (40:Extended;40:Integer): Extended dirs 13"},
    {104, "type", "IntPtr", 1, "type IntPtr kind 20"},
    {104, "type", "HINST", 1, "type HINST kind 24"},
    {104, "func", "UTF8CompareLocale", 1, "func UTF8CompareLocale (): MarshaledAString"},
    {104, "var", "TlsIndex", 1, "var TlsIndex: Cardinal"},
    {84, "type", "UTF8Char", 1, "type UTF8Char kind 4"},
    {84, "type", "MarshaledAString", 1, "type MarshaledAString kind 26"},
    {84, "type", "HINST", 1, "type HINST kind 24"},
    {77, "func", "DynArrayIndex", 2, "(none)"},
    {80, "", "ExeBaseAddress", 1, "(none)"},
    {83, "", "AllocateExceptionFrame", 1, "(none)"},
    {74, "proc", "SetAnsiString", 1, "proc SetAnsiString (43;40;40:Integer;40:Word) dirs 36"},
    {74, "proc", "SetAnsiString", 2, "proc SetAnsiString (43;40:PWideChar;40:Integer;40:Word) dirs 36"},
    {69, "func", "DynArrayIndex", 2, "(none)"},
    {73, "type", "UTF8String", 1, "type UTF8String kind 0"},
    {73, "", "PShortString", 1, "(none)"},
    {73, "func", "AcquireExceptionObject", 1, "func AcquireExceptionObject (): TObject"},
    {64, "", "TRaisedException", 1, "(none)"},
    {64, "", "GetUnwinder", 1, "(none)"},
    {64, "", "Set8087CW", 1, "(none)"},
    {62, "field", "_Filler", 1, "field _Filler of TInterfaceEntry: UInt32 vis 27"},
    {54, "type", "IntPtr", 1, "type IntPtr kind 19"},
    {54, "type", "MarshaledAString", 1, "type MarshaledAString kind 26"},
    {54, "var", "RaiseExceptionProc", 1, "var RaiseExceptionProc: Pointer"},
    {54, "func", "RaiseList", 1, "func RaiseList (): Pointer dirs 13"},
    {54, "var", "UTF8CompareLocale", 1, "var UTF8CompareLocale: Cardinal"},
    {54, "proc", "SetUTF8CompareLocale", 1, "proc SetUTF8CompareLocale () dirs 39"},
    {55, "type", "IntPtr", 1, "type IntPtr kind 20"},
    {55, "type", "UIntPtr", 1, "type UIntPtr kind 24"},
    {55, "type", "THandle", 1, "type THandle kind 24"},
    {55, "var", "RaiseExceptionProc", 1, "var RaiseExceptionProc: TRaiseExceptionProc"},
    {55, "", "RaiseList", 1, "(none)"},
    {56, "func", "UTF8CompareLocale", 1, "func UTF8CompareLocale (): Pointer"},
    {56, "func", "SetUTF8CompareLocale", 1, "func SetUTF8CompareLocale (41:#35): Boolean dirs 39"},
    {56, "func", "FindResource", 1, "func FindResource (40:HMODULE;40:PChar;40:PChar): TResourceHandle"},
    {56, "", "RaiseExceptionProc", 1, "(none)"},
    {57, "type", "MarshaledAString", 1, "type MarshaledAString kind 0"},
    {60, "func", "UTF8CompareLocale", 1, "func UTF8CompareLocale (): MarshaledAString"},
    {60, "func", "BeginThread", 1, "func BeginThread (40:PThreadAttr;40:TThreadFunc;40:Pointer;43:TThreadID): Integer"},
    {60, "var", "TlsIndex", 1, "var TlsIndex: Integer"},
    {60, "var", "DllProcEx", 1, "var DllProcEx dirs 1"},
    {60, "var", "dbkFCallWrapperAddr", 1, "var dbkFCallWrapperAddr: Pointer dirs 18"},
    {47, "type", "IntPtr", 1, "type IntPtr kind 19"},
    {47, "type", "TArray<>", 1, "type TArray<> kind 2 generic 1"},
    {47, "var", "RaiseExceptionProc", 1, "var RaiseExceptionProc: Pointer"},
    {47, "func", "BeginThread", 1,
     "func BeginThread (40:Pointer;40:LongWord;40:TThreadFunc;40:Pointer;40:LongWord;43:TThreadID): THandle"},
    {47, "", "FPower10", 1, "proc FPower10 () dirs 5,13"},
    {47, "", "dbkFCallWrapperAddr", 1, "(none)"},
    {47, "var", "DllProcEx", 1, "var DllProcEx dirs 1"},
    {48, "type", "IntPtr", 1, "type IntPtr kind 20"},
    {48, "type", "THandle", 1, "type THandle kind 24"},
    {48, "func", "FPower10", 1, "func FPower10 (40:Extended;40:Integer): Extended dirs 13"},
    {53, "var", "TlsIndex", 1, "var TlsIndex: Integer"},
    {53, "var", "ExceptObjProc", 1, "var ExceptObjProc: TGetExceptionObject"},
    {53, "var", "dbkFCallWrapperAddr", 1, "var dbkFCallWrapperAddr: Pointer dirs 18"},
};

TEST_F(SystemTables, NamedElementsAreRegisteredAsStated) {
  ForEachTarget(kNamedCases, [this](const NamedCase& c) {
    EXPECT_EQ(c.expected, Describe(Named(c.family, c.name, c.occurrence)))
        << "target " << c.target << " " << c.family << " " << c.name << " #" << c.occurrence;
  });
}

// The members that an owner ends with, in registration order. The owner is
// the occurrence-th type named so; names empty: only the count is checked.
struct MembersCase {
  int target;
  std::string_view owner;
  int occurrence;
  int count;
  std::string_view names;
};

constexpr std::string_view kInterfacedObject =
    "GetRefCount,FRefCount,__MarkDestroying,QueryInterface,_AddRef,_Release,AfterConstruction,BeforeDestruction,"
    "NewInstance";
constexpr std::string_view kInterfacedObjectMobile = "QueryInterface,_AddRef,_Release";
constexpr std::string_view kDispatch = "GetTypeInfoCount,GetTypeInfo,GetIDsOfNames,Invoke";

const std::vector<MembersCase> kMembersCases = {
    {86, "TObject", 1, 36, ""},
    {86, "IInterface", 1, 3, "QueryInterface,_AddRef,_Release"},
    {86, "TInterfacedObject", 1, 9, kInterfacedObject},
    {86, "IDispatch", 1, 4, kDispatch},
    {86, "HPPGENAttribute", 1, 2, "Create,Create"},
    {86, "StoredAttribute", 1, 5, "FFlag,_FName,Create,Create,Create"},
    {86, "TSpinWait", 1, 3, "FCount,Reset,SpinCycle"},
    {86, "TWaitingThread", 1, 3, "Next,Thread,WaitEvent"},
    {86, "TWaitingThread", 2, 2, ""},
    {86, "PWaitingThread", 2, 24, ""},
    {86, "TMonitor", 1, 0, ""},
    {86, "TArray<>", 1, 0, ""},
    {86, "TArray<>", 2, 27, ""},
    {86, "TVariantManager", 1, 29, ""},
    {86, "OleVariant", 1, 15, ""},
    {86, "TMarshal", 1, 42, ""},
    {86, "TExtendedRec", 1, 0, ""},
    {86, "TDoubleRec", 1, 3, ""},
    {87, "TObject", 1, 39, ""},
    {87, "TInterfacedObject", 1, 9, kInterfacedObject},
    {87, "TInitContext", 1, 9, ""},
    {87, "TExtendedRec", 1, 0, ""},
    {87, "TExtended80Rec", 1, 19, ""},
    {88, "TExceptionRecord", 1, 0, ""},
    {89, "TInitContext", 1, 12,
     "OuterContext,ExcFrame,InitTable,InitCount,Module,DLLInitState,ThreadID,exception_class,exception_cleanup,"
     "private_1,private_2,reserved"},
    {89, "TResStringRec", 1, 1, "Key"},
    {89, "TExceptionRecord", 1, 7, ""},
    {89, "TInterfacedObject", 1, 3, kInterfacedObjectMobile},
    {89, "IDispatch", 1, 4, kDispatch},
    {89, "TUnwindException", 1, 0, ""},
    {90, "TExtendedRec", 1, 0, ""},
    {90, "TThreadAttr", 1, 0, ""},
    {90, "TUnwindException", 1, 0, ""},
    {91, "IEnumerable<>", 2, 6, "GetEnumerator,GetCurrent,MoveNext,QueryInterface,_AddRef,_Release"},
    {91, "HPPGENAttribute", 1, 2, "Create,Create"},
    {91, "TSpinWait", 1, 3, "FCount,Reset,SpinCycle"},
    {91, "TExceptionRecord", 1, 0, ""},
    {91, "TRaisedException", 1, 8, ""},
    {92, "TVarArgList", 1, 0, ""},
    {92, "TThreadAttr", 1, 0, ""},
    {93, "TVarArgList", 1, 5, "__Stack,__GR_Top,__VR_Top,__GR_Offs,__VR_Offs"},
    {93, "pthread_attr_t", 1, 6, ""},
    {93, "HPPGENAttribute", 1, 2, "Create,Create"},
    {94, "TInterfacedObject", 1, 9, kInterfacedObject},
    {94, "IDispatch", 1, 4, kDispatch},
    {95, "TVarArgList", 1, 4, "__F1,__F2,__F3,__F4"},
    {95, "TCPUIDRec", 1, 4, "EAX,EBX,ECX,EDX"},
    {95, "HPPGENAttribute", 1, 2, "Create,Create"},
    {95, "StoredAttribute", 1, 5, "FFlag,_FName,Create,Create,Create"},
    {95, "TSpinWait", 1, 3, "FCount,Reset,SpinCycle"},
    {95, "TWaitingThread", 1, 3, "Next,Thread,WaitEvent"},
    {95, "IEnumerable<>", 2, 6, "GetEnumerator,MoveNext,QueryInterface,_AddRef,_Release,GetCurrent"},
    {96, "TInterfacedObject", 1, 9, kInterfacedObject},
    {96, "IDispatch", 1, 4, kDispatch},
    {96, "TNoRefCountObject", 1, 0, ""},
    {97, "TInterfacedObject", 1, 9, kInterfacedObject},
    {97, "TVarArgList", 1, 0, ""},
    {98, "TInterfacedObject", 1, 9, kInterfacedObject},
    {98, "IDispatch", 1, 4, kDispatch},
    {98, "HPPGENAttribute", 1, 2, "Create,Create"},
    {98, "TSpinWait", 1, 3, "FCount,Reset,SpinCycle"},
    {98, "TExceptionRecord", 1, 0, ""},
    {98, "TInitContext", 1, 10, ""},
    {99, "TInterfacedObject", 1, 3, kInterfacedObjectMobile},
    {99, "TInitContext", 1, 12, ""},
    {100, "TInitContext", 1, 11, ""},
    {101, "TInitContext", 1, 10, ""},
    {101, "TExceptionRecord", 1, 0, ""},
    {101, "TInterfacedObject", 1, 3, kInterfacedObjectMobile},
    {102, "TInitContext", 1, 19, ""},
    {103, "TInitContext", 1, 19, ""},
    {104, "TInterfacedObject", 1, 9, kInterfacedObject},
    {104, "TInitContext", 1, 13, ""},
    {104, "TExtended80Rec", 1, 10, ""},
    {104, "TVarArgList", 1, 4, "__F1,__F2,__F3,__F4"},
    {105, "TExceptionRecord", 1, 7, ""},
    {106, "TInterfacedObject", 1, 9, kInterfacedObject},
    {106, "TTextRec", 1, 16, ""},
    {106, "TSingleRec", 1, 22, ""},
    // Delphi 10.3
    {76, "TObject", 1, 36, ""},
    {76, "IInterface", 1, 3, "QueryInterface,_AddRef,_Release"},
    {76, "HPPGENAttribute", 1, 2, "Create,Create"},
    {76, "TInterfacedObject", 1, 9, kInterfacedObject},
    {77, "TObject", 1, 39, ""},
    {77, "TExtended80Rec", 1, 19, ""},
    {77, "IEnumerable<>", 2, 6, "GetEnumerator,QueryInterface,_AddRef,_Release,GetCurrent,MoveNext"},
    {78, "TObject", 1, 36, ""},
    {78, "TExceptionRecord", 1, 0, ""},
    {79, "TObject", 1, 44, ""},
    {79, "TExceptionRecord", 1, 7, ""},
    {79, "TUnwindException", 1, 0, ""},
    {80, "TInterfaceEntry", 1, 5, "IID,VTable,IOffset,_Filler,ImplGetter"},
    {80, "TInitContext", 1, 11, ""},
    {81, "TObject", 1, 41, ""},
    {81, "TInterfacedObject", 1, 3, kInterfacedObjectMobile},
    {81, "IDispatch", 1, 4, kDispatch},
    {82, "pthread_attr_t", 1, 6, ""},
    {82, "TVarArgList", 1, 0, ""},
    {83, "TVarArgList", 1, 5, "__Stack,__GR_Top,__VR_Top,__GR_Offs,__VR_Offs"},
    {83, "TInterfaceEntry", 1, 5, ""},
    {84, "IEnumerable<>", 2, 6, "GetEnumerator,QueryInterface,_AddRef,_Release,GetCurrent,MoveNext"},
    {84, "TWaitingThread", 2, 2, ""},
    {84, "PWaitingThread", 2, 24, ""},
    {85, "TInterfacedObject", 1, 3, kInterfacedObjectMobile},
    {85, "IDispatch", 1, 4, kDispatch},
    // Delphi 10.2
    {69, "TExtended80Rec", 1, 19, ""},
    {69, "TInitContext", 1, 9,
     "OuterContext,ExcFrame,InitTable,InitCount,Module,ExitProcessTLS,DLLInitState,ThreadID,ExitDllJmpBuf"},
    {70, "TRaisedException", 1, 8, ""},
    {71, "TResStringRec", 1, 1, "Key"},
    {71, "TInitContext", 1, 12, ""},
    {71, "TExceptionRecord", 1, 7, ""},
    {72, "IEnumerable<>", 2, 6, "GetEnumerator,_AddRef,_Release,GetCurrent,MoveNext,QueryInterface"},
    {72, "TInitContext", 1, 11, ""},
    {75, "TInitContext", 1, 13, ""},
    {75, "pthread_attr_t", 1, 9, ""},
    {75, "IEnumerable<>", 2, 6, "GetEnumerator,QueryInterface,_AddRef,_Release,GetCurrent,MoveNext"},
    // Delphi 10.1
    {61, "TObject", 1, 36, ""},
    {61, "IInterface", 1, 3, "QueryInterface,_AddRef,_Release"},
    {61, "HPPGENAttribute", 1, 2, "Create,Create"},
    {61, "TSpinWait", 1, 3, "FCount,Reset,SpinCycle"},
    {61, "TInterfacedObject", 1, 9, kInterfacedObject},
    {61, "TArray<>", 2, 27, ""},
    {61, "OleVariant", 1, 15, ""},
    {62, "TInterfaceEntry", 1, 5, "IID,VTable,IOffset,_Filler,ImplGetter"},
    {62, "TExtended80RecW", 1, 14, ""},
    {63, "TLibModule", 1, 12, ""},
    {63, "TInitContext", 1, 11, ""},
    {64, "TInitContext", 1, 12,
     "OuterContext,ExcFrame,InitTable,InitCount,Module,DLLInitState,ThreadID,exception_class,exception_cleanup,"
     "private_1,private_2,reserved"},
    {64, "TExceptionRecord", 1, 7, ""},
    {64, "TResStringRec", 1, 1, "Key"},
    {64, "TUnwindException", 1, 0, ""},
    {64, "IEnumerable<>", 2, 6, "GetEnumerator,GetCurrent,MoveNext,QueryInterface,_AddRef,_Release"},
    {64, "HPPGENAttribute", 1, 2, "Create,Create"},
    {64, "TWaitingThread", 2, 2, ""},
    {64, "PWaitingThread", 2, 24, ""},
    {64, "OleVariant", 1, 15, ""},
    {65, "TInitContext", 1, 11,
     "OuterContext,ExcFrame,InitTable,InitCount,Module,DLLInitState,ThreadID,exception_class,exception_cleanup,"
     "private_1,private_2"},
    {65, "IEnumerable<>", 2, 6, "GetEnumerator,_AddRef,_Release,GetCurrent,MoveNext,QueryInterface"},
    {67, "TInitContext", 1, 19, ""},
    {67, "pthread_attr_t", 1, 6, ""},
    // Delphi 10
    {54, "TObject", 1, 36, ""},
    {55, "TObject", 1, 39, ""},
    {56, "TObject", 1, 36, ""},
    {57, "TObject", 1, 44, ""},
    {59, "TObject", 1, 41, ""},
    {54, "TSpinWait", 1, 3, "FCount,Reset,SpinCycle"},
    {54, "TWaitingThread", 1, 3, "Next,Thread,WaitEvent"},
    {54, "HPPGENAttribute", 1, 2, "Create,Create"},
    {54, "TInterfacedObject", 1, 9, kInterfacedObject},
    {54, "IDispatch", 1, 4, kDispatch},
    {54, "TMemoryManagerEx", 1, 3, "AllocMem,RegisterExpectedMemoryLeak,UnregisterExpectedMemoryLeak"},
    {54, "TInitContext", 1, 12, ""},
    {54, "TExceptionRecord", 1, 8, ""},
    {55, "TInterfaceEntry", 1, 5, "IID,VTable,IOffset,_Filler,ImplGetter"},
    {55, "TInitContext", 1, 9, ""},
    {55, "TExtended80RecW", 1, 14, ""},
    {55, "TExtendedRec", 1, 0, ""},
    {56, "TInitContext", 1, 11, ""},
    {56, "TExceptionRecord", 1, 0, ""},
    {56, "TRaisedException", 1, 8, ""},
    {57, "TInitContext", 1, 12, ""},
    {58, "TInitContext", 1, 11, ""},
    {60, "TInitContext", 1, 19,
     "OuterContext,ExcFrame,InitTable,InitCount,Module,DLLInitState,ThreadID,exception_class,exception_cleanup,"
     "private_1,private_2,reserved,barrier_cache_sp,barrier_cache_bitpattern,cleanup_cache_bitpattern,fnstart,ehtp,"
     "additional,reserved1"},
    {60, "pthread_attr_t", 1, 6, "flags,stack_base,stack_size,guard_size,sched_policy,sched_priority"},
    {60, "TExceptionRecord", 1, 7, ""},
    {60, "TResStringRec", 1, 1, "Key"},
    // Delphi XE8
    {47, "TSpinLock", 1, 42, ""},
    {47, "TMonitor", 1, 0, ""},
    {47, "TInterfacedObject", 1, 10, ""},
    {47, "TMarshal", 1, 55, ""},
    {47, "TVariantManager", 1, 44, ""},
    {47, "TInitContext", 1, 12, ""},
    {47, "TExceptionRecord", 1, 8, ""},
    {47, "TLibModule", 1, 7, ""},
    {47, "TFileRec", 1, 13, ""},
    {47, "TTextRec", 1, 16, ""},
    {47, "TVarRec", 1, 13, ""},
    {47, "IInterface", 1, 3, "QueryInterface,_AddRef,_Release"},
    {48, "TExtendedRec", 1, 13, "Lo,Hi,_RIP,_RSP,_RBX,_RBP,_RSI,_RDI,_R12,_R13,_R14,_R15,XmmBuf"},
    {48, "TInitContext", 1, 9, ""},
    {48, "TInterfaceEntry", 1, 5, "IID,VTable,IOffset,_Filler,ImplGetter"},
    {49, "TInitContext", 1, 10, ""},
    {49, "TExceptionRecord", 1, 0, ""},
    {49, "TLibModule", 1, 12, ""},
    {49, "pthread_attr_t", 1, 1, "__sig"},
    {50, "TInterfacedObject", 1, 3, kInterfacedObjectMobile},
    {50, "TInitContext", 1, 11, ""},
    {50, "TVarRec", 1, 10, ""},
    {51, "TInterfaceEntry", 1, 5, ""},
    {52, "TRaisedException", 1, 8, ""},
    {53, "TInitContext", 1, 19, ""},
    {53, "pthread_attr_t", 1, 6, ""},
    {53, "TSpinLock", 1, 42, ""},
    {53, "TExceptionRecord", 1, 7, ""},
};

void SystemTables::CheckMembers(const std::vector<MembersCase>& cases) {
  ForEachTarget(cases, [this](const MembersCase& c) {
    SCOPED_TRACE("target " + std::to_string(c.target) + " " + std::string(c.owner) + " #" +
                 std::to_string(c.occurrence));
    const TAbsBaseElement* owner = Named("type", c.owner, c.occurrence);
    if (owner == nullptr) owner = Named("root", c.owner, c.occurrence);
    ASSERT_NE(nullptr, owner);
    const std::vector<std::string> members = MembersOf(owner);
    EXPECT_EQ(c.count, static_cast<int>(members.size())) << Join(members);
    if (!c.names.empty()) {
      EXPECT_EQ(c.names, Join(members));
    }
  });
}

TEST_F(SystemTables, OwnersEndWithTheirMembers) { CheckMembers(kMembersCases); }

// Delphi 10: the members that follow a second TWaitingThread or PWaitingThread
// (kind 0), OleVariant (kind 0) or the second TArray (kind 2) belong to that
// element, as in the Delphi 10.1 to 11 tables; TSpinLock, TVariantManager and
// TMarshal keep only their own.
const std::vector<MembersCase> kKindZeroOwnerCases = {
    {54, "TWaitingThread", 2, 2, "RemoveWaiter,DequeueWaiter"},
    {54, "PWaitingThread", 2, 24, ""},
    {54, "TSpinLock", 1, 15, ""},
    {54, "TVariantManager", 1, 29, ""},
    {54, "OleVariant", 1, 15, ""},
    {54, "TMarshal", 1, 42, ""},
    {54, "TArray<>", 2, 27, ""},
    {60, "PWaitingThread", 2, 24, ""},
    {60, "OleVariant", 1, 15, ""},
    {60, "TArray<>", 2, 27, ""},
};

TEST_F(SystemTables, Delphi10MembersOfKindZeroOwners) { CheckMembers(kKindZeroOwnerCases); }

// How many rows of a table carry a directive code.
struct DirectiveCase {
  int target;
  int code;
  int rows;
};

const std::vector<DirectiveCase> kDirectiveCases = {
    // asm statement, asm body, cdecl, deprecated, external, name, overload, override, platform, stdcall, virtual
    {86, 4, 5}, {86, 5, 50}, {86, 8, 7}, {86, 13, 18}, {86, 19, 7}, {86, 31, 7},
    {86, 36, 163}, {86, 37, 3}, {86, 39, 23}, {86, 53, 22}, {86, 57, 12},
    {87, 4, 0}, {87, 5, 16}, {87, 8, 7}, {87, 13, 16}, {87, 19, 7}, {87, 31, 7},
    {87, 36, 162}, {87, 37, 3}, {87, 39, 23}, {87, 53, 22}, {87, 57, 15},
    // iOS Device 64-bit: no absolute, asm, external, name or override at all.
    {90, 1, 0}, {90, 4, 0}, {90, 5, 0}, {90, 19, 0}, {90, 31, 0}, {90, 37, 0},
    {90, 8, 7}, {90, 13, 14}, {90, 36, 167}, {90, 39, 16}, {90, 53, 14}, {90, 57, 17},
    {96, 1, 1}, {97, 1, 1}, {97, 4, 0},
    // Delphi 10.3 Linux64 and OSX64 (absolute, exported as well).
    {84, 1, 1}, {84, 8, 9}, {84, 13, 14}, {84, 18, 2}, {84, 36, 167}, {84, 37, 3}, {84, 39, 17}, {84, 53, 14},
    {84, 57, 15},
    {85, 1, 1}, {85, 8, 9}, {85, 13, 14}, {85, 18, 2}, {85, 36, 167}, {85, 37, 0}, {85, 39, 17}, {85, 53, 14},
    {85, 57, 17},
    // Delphi 10.2 Win64.
    {69, 4, 0}, {69, 5, 16}, {69, 8, 7}, {69, 13, 16}, {69, 19, 7}, {69, 31, 7}, {69, 36, 165}, {69, 37, 3},
    {69, 39, 23}, {69, 53, 21}, {69, 57, 15},
    // Delphi 10.1 iOS Device: no asm at all.
    {64, 4, 0}, {64, 5, 0},
};

TEST_F(SystemTables, RowsCarryingEachDirective) {
  ForEachTarget(kDirectiveCases, [this](const DirectiveCase& c) {
    EXPECT_EQ(c.rows, RowsWithDirective(c.code)) << "target " << c.target << " directive " << c.code;
  });
}

}  // namespace
}  // namespace predefined::spot
