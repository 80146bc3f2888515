// The System tables of Delphi XE4 to XE7 (targets 24 to 46) through the real
// registration routines: single rows at their stated places, the members an
// owner ends with, directive totals, names registered twice, which names a
// full set-up knows, and how the tables of neighbouring targets relate.
//
// A type name that no type registered so far bears gives no type element and
// kind 0, so such parameters show as a bare kind ("41") and such fields and
// results show no type. The block of members after the spin-lock record
// ("FLockCount" to "DefaultSpinCount") belongs to TSpinLock, the type that
// declares them, in every table; TMonitor keeps no member.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "table_spot_check.h"

namespace predefined::spot {
namespace {

// Gives this suite its own fixture name. Test bodies and the lambdas inside them use the protected
// helpers of SystemTableRun through it. The rows belong to the latest Run only, since each Run
// clears them first, so a test that compares two targets has to copy what it needs as text before
// it runs the second.
class XeTables : public SystemTableRun {};

// ---- single rows ----------------------------------------------------------

struct RowCase {
  // ForEachTarget reads a member called target from whatever case type it is given, so every case
  // struct passed to it needs this field under this exact name.
  int target;
  // Names need their family when they are used twice: in target 43 "ArgCount" is both a variable
  // of type Integer and a field of TCallDesc with type Byte, and the case table checks each one.
  Where where;
  // The whole text that Describe gives, compared for equality. A changed visibility, directive or
  // parameter type therefore fails the case just as a changed name does.
  std::string_view expected;
};

// The order of the cases is free, because ForEachTarget sorts the targets and checks all cases of
// one target after a single run. Each case needs a target that has a System table. As an example
// of reading a case, row 148 of target 35 is a class function with one parameter of kind 41 whose
// type has kind 35 but no type element, hence "41:#35". Row 147 has the same name but shows a bare
// "41", so only the position tells the two overloads apart.
const std::vector<RowCase> kRows = {
    // clang-format off
    // XE6 Win32, the full listing.
    {35, {"", 1, ""}, "const RTLVersion kind 0"},
    {35, {"", 112, ""}, "class function Empty of TGUID (): TGUID vis 30"},
    {35, {"", 147, ""}, "class function MethodAddress of TObject (41): Pointer vis 27 dirs 5,36"},
    {35, {"", 148, ""}, "class function MethodAddress of TObject (41:#35): Pointer vis 27 dirs 36"},
    {35, {"", 180, ""}, "type TMonitor kind 30"},
    {35, {"", 193, ""}, "type TSpinLock kind 30"},
    {35, {"", 194, ""}, "field FLock of TSpinLock: Integer vis 23"},
    {35, {"", 197, ""}, "field FLockCount of TSpinLock: Integer vis 27"},
    {35, {"", 203, ""}, "field FQueueLock of TSpinLock: TSpinLock vis 27"},
    {35, {"", 214, ""}, "class function Create of TSpinLock (): PMonitor vis 27"},
    {35, {"", 215, ""}, "class procedure Destroy of TSpinLock (41:TObject) vis 23 dirs 36"},
    {35, {"", 219, ""}, "procedure Destroy of TSpinLock () dirs 36"},
    {35, {"", 235, ""}, "field DefaultSpinCount of TSpinLock: Integer vis 27 dirs 44,58"},
    {35, {"", 237, ""}, "func MonitorEnter (41:TObject;40:Cardinal?): Boolean"},
    // The plain IEnumerator is found by its name, the generic one only as "IEnumerator<>".
    {35, {"", 256, ""}, "type IEnumerator kind 15"},
    {35, {"", 262, ""}, "function GetEnumerator of IEnumerable (): IEnumerator vis 27"},
    {35, {"", 263, ""}, "type IEnumerator<> kind 15 generic 1"},
    {35, {"", 264, ""}, "function GetCurrent of IEnumerator<> () vis 27"},
    {35, {"", 500, ""}, "field kind of TDynArrayTypeInfo: Byte vis 30"},
    {35, {"", 1071, ""}, "proc DynArrayClear (43:Pointer;40:Pointer) dirs 5"},
    {35, {"", 1075, ""}, "func DynArraySize (40:Pointer): NativeInt dirs 5"},
    {35, {"", 1136, ""}, "var DllProcEx dirs 1"},
    {35, {"", 1198, ""}, "proc LoadAllImportsForDll (40) dirs 5,53"},
    // XE7 Win32.
    {41, {"", 177, ""}, "type StoredAttribute kind 6"},
    {41, {"", 178, ""}, "field FFlag of StoredAttribute: Boolean"},
    {41, {"", 179, ""}, "field _FName of StoredAttribute: #35"},
    {41, {"", 180, ""}, "constructor Create of StoredAttribute () vis 27 dirs 36"},
    {41, {"", 181, ""}, "constructor Create of StoredAttribute (41:Boolean) vis 27 dirs 36"},
    {41, {"", 182, ""}, "constructor Create of StoredAttribute (41:#35) vis 27 dirs 36"},
    {41, {"", 183, ""}, "field Flag of StoredAttribute: Boolean vis 27 dirs 44"},
    {41, {"", 184, ""}, "field Name of StoredAttribute: #35 vis 27 dirs 44"},
    {41, {"", 222, ""}, "class function Create of TSpinLock (): PMonitor vis 23"},
    {41, {"", 223, ""}, "class procedure Destroy of TSpinLock (41:TObject) vis 23 dirs 36"},
    {41, {"", 224, ""}, "procedure Destroy of TSpinLock () vis 23 dirs 36"},
    {41, {"", 287, ""}, "const objDestroyingFlag kind 0"},
    {41, {"", 288, ""}, "function GetRefCount of TInterfacedObject (): Integer vis 23"},
    {41, {"", 290, ""}, "class procedure __MarkDestroying of TInterfacedObject (42) vis 25"},
    {41, {"", 509, ""}, "type TTypeKind kind 11"},
    {41, {"", 510, ""}, "const tkUnknown kind 0"},
    {41, {"", 531, ""}, "const tkProcedure kind 0"},
    {41, {"", 534, ""}, "field kind of TDynArrayTypeInfo: TTypeKind vis 30"},
    {41, {"", 1105, ""}, "proc DynArrayClear (43:Pointer;40:Pointer)"},
    {41, {"", 1107, ""}, "proc DynArrayCopy (43:Pointer;40:Pointer;40:Pointer)"},
    {41, {"", 1108, ""}, "proc DynArrayCopyRange (43:Pointer;40:Pointer;40:Pointer;40:NativeInt;40:NativeInt)"},
    {41, {"", 1109, ""}, "proc DynArrayUnique (43:Pointer;40:Pointer)"},
    {41, {"", 1112, ""}, "func DynArraySize (40:Pointer): NativeInt"},
    {41, {"", 1113, ""}, "proc DynArrayAssign (43:Pointer;40:Pointer;40:Pointer)"},
    {41, {"type", 1, "IntPtr"}, "type IntPtr kind 19"},
    {41, {"var", 1, "RaiseExceptionProc"}, "var RaiseExceptionProc: Pointer"},
    {41, {"proc", 1, "VclInit"}, "proc VclInit (40:Boolean;40:Boolean;40:LongInt;40:Boolean) dirs 8"},
    // XE7 Win64.
    {42, {"", 1, ""}, "const RTLVersion kind 0"},
    {42, {"", 181, ""}, "type StoredAttribute kind 6"},
    {42, {"", 226, ""}, "class function Create of TSpinLock (): PMonitor vis 23"},
    {42, {"", 228, ""}, "procedure Destroy of TSpinLock () vis 23 dirs 36"},
    {42, {"", 291, ""}, "const objDestroyingFlag kind 0"},
    {42, {"", 292, ""}, "function GetRefCount of TInterfacedObject (): Integer vis 23"},
    {42, {"", 294, ""}, "class procedure __MarkDestroying of TInterfacedObject (42) vis 25"},
    {42, {"", 513, ""}, "type TTypeKind kind 11"},
    {42, {"", 514, ""}, "const tkUnknown kind 0"},
    {42, {"", 535, ""}, "const tkProcedure kind 0"},
    {42, {"", 538, ""}, "field kind of TDynArrayTypeInfo: TTypeKind vis 30"},
    {42, {"", 268, ""}, "type IEnumerator kind 15"},
    {42, {"", 275, ""}, "type IEnumerator<> kind 15 generic 1"},
    {42, {"", 273, ""}, "type IEnumerable kind 15"},
    {42, {"", 278, ""}, "type IEnumerable<> kind 15 generic 1"},
    {42, {"", 279, ""}, "type IComparable kind 15"},
    {42, {"", 281, ""}, "type IComparable<> kind 15 generic 1"},
    {42, {"", 693, ""}, "type PackageInfo kind 28"},
    {42, {"", 770, ""}, "type HINST kind 24"},
    {42, {"", 1069, ""}, "type PInitContext kind 28"},
    {42, {"", 1071, ""}, "field OuterContext of TInitContext: PInitContext vis 27"},
    {42, {"", 1073, ""}, "field InitTable of TInitContext: PackageInfo vis 27"},
    {42, {"", 1121, ""}, "proc DynArrayClear (43:Pointer;40:Pointer)"},
    {42, {"", 1128, ""}, "func DynArraySize (40:Pointer): NativeInt"},
    {42, {"", 1129, ""}, "proc DynArrayAssign (43:Pointer;40:Pointer;40:Pointer)"},
    {42, {"", 1197, ""}, "type PInitContext kind 0"},
    {42, {"", 1198, ""}, "type PackageInfo kind 0"},
    {42, {"", 1199, ""}, "type HINST kind 0"},
    {42, {"", 1256, ""}, "proc LoadAllImportsForDll (40) dirs 5,53"},
    {42, {"type", 1, "IntPtr"}, "type IntPtr kind 20"},
    {42, {"var", 1, "RaiseExceptionProc"}, "var RaiseExceptionProc: TRaiseExceptionProc"},
    {42, {"proc", 1, "VclInit"}, "proc VclInit (40:Boolean;40:Boolean;40:HINST;40:Boolean) dirs 8"},
    {42, {"func", 1, "FPower10"}, "func FPower10 (40:Extended;40:Integer): Extended dirs 13"},
    // XE6 and XE7 OSX.
    {37, {"", 1154, ""}, "const ExeBaseAddress kind 0"},
    {37, {"func", 1, "BeginThread"}, "func BeginThread (40:PThreadAttr;40:TThreadFunc;40:Pointer;43:TThreadID): Integer"},
    {37, {"func", 1, "UTF8CompareLocale"}, "func UTF8CompareLocale (): Pointer"},
    {37, {"func", 1, "SetUTF8CompareLocale"}, "func SetUTF8CompareLocale (41:#35): Boolean dirs 39"},
    {43, {"", 177, ""}, "type StoredAttribute kind 6"},
    {43, {"", 222, ""}, "class function Create of TSpinLock (): PMonitor vis 23"},
    {43, {"", 509, ""}, "type TTypeKind kind 11"},
    {43, {"", 534, ""}, "field kind of TDynArrayTypeInfo: TTypeKind vis 30"},
    {43, {"", 1121, ""}, "proc DynArrayClear (43:Pointer;40:Pointer)"},
    {43, {"", 1128, ""}, "func DynArraySize (40:Pointer): NativeInt"},
    {43, {"", 1191, ""}, "const CP_UTF8 kind 0"},
    {43, {"", 1192, ""}, "const LibCPP kind 0"},
    {43, {"", 1193, ""}, "const ExeBaseAddress kind 0"},
    {43, {"", 1210, ""}, "type PInitContext kind 0"},
    {43, {"", 1211, ""}, "type PackageInfo kind 0"},
    {43, {"", 1214, ""}, "func GetThisModuleHandle (): LongWord"},
    {43, {"var", 1, "ArgCount"}, "var ArgCount: Integer dirs 39"},
    {43, {"field", 1, "ArgCount"}, "field ArgCount of TCallDesc: Byte vis 30"},
    // XE7 mobile.
    {44, {"var", 1, "dbkFCallWrapperAddr"}, "var dbkFCallWrapperAddr: Pointer dirs 18"},
    {44, {"func", 1, "FPower10"}, "func FPower10 (40:Extended;40:Integer): Extended dirs 13"},
    {44, {"func", 1, "LoadResString"}, "func LoadResString (40:PResStringRec)"},
    {44, {"type", 1, "MarshaledAString"}, "type MarshaledAString kind 0"},
    {44, {"field", 1, "__sig"}, "field __sig of pthread_attr_t: LongInt vis 30"},
    {44, {"field", 1, "exception_cleanup"}, "field exception_cleanup of TInitContext vis 27"},
    {45, {"type", 1, "MarshaledAString"}, "type MarshaledAString kind 0"},
    {45, {"type", 1, "PMarshaledAString"}, "type PMarshaledAString kind 28"},
    {45, {"destructor", 1, "Destroy"}, "destructor Destroy of TObject () vis 25 dirs 57"},
    {45, {"field", 1, "Disposed"}, "field Disposed of TObject: Boolean vis 27 dirs 44"},
    {45, {"procedure", 1, "__MarkDestroying"}, "class procedure __MarkDestroying of TObject (42) vis 25"},
    {45, {"function", 1, "__SetDisposed"}, "class function __SetDisposed of TObject (42:Integer): Boolean vis 25"},
    {45, {"func", 1, "Get8087CW"}, "func Get8087CW (): Word dirs 5,39"},
    {45, {"func", 1, "AcquireExceptionObject"}, "func AcquireExceptionObject (): Pointer"},
    {46, {"type", 1, "TSize_T"}, "type TSize_T kind 23"},
    {46, {"field", 1, "stack_size"}, "field stack_size of pthread_attr_t: TSize_T vis 30"},
    {46, {"field", 1, "sched_priority"}, "field sched_priority of pthread_attr_t: Int32 vis 30"},
    {46, {"func", 1, "UTF8CompareLocale"}, "func UTF8CompareLocale (): MarshaledAString"},
    {46, {"func", 1, "UTF8CompareCollator"}, "func UTF8CompareCollator (): Pointer"},
    {46, {"var", 1, "LibICUSuffix"}, "var LibICUSuffix: #35"},
    {46, {"field", 1, "barrier_cache_bitpattern"}, "field barrier_cache_bitpattern of TInitContext: #2 vis 27"},
    // XE5 Win32 and Win64.
    {29, {"", 135, ""}, "constructor Create of TObject () vis 27"},
    {29, {"", 141, ""}, "class function ClassName of TObject (): #35 vis 27"},
    {29, {"", 235, ""}, "field DefaultSpinCount of TSpinLock: Integer vis 27 dirs 44,58"},
    {29, {"", 483, ""}, "field OleVarFromLStr of TVariantManager vis 30"},
    {29, {"", 733, ""}, "type HINST kind 23"},
    {29, {"", 824, ""}, "proc Move (42;44;40:NativeInt) dirs 5"},
    {29, {"", 913, ""}, "field Instance of TLibModule: HINST vis 30"},
    {29, {"", 1140, ""}, "type HINST kind 0"},
    {30, {"", 1, ""}, "const RTLVersion kind 0"},
    {30, {"", 1150, ""}, "type PInitContext kind 0"},
    {30, {"", 1152, ""}, "type HINST kind 0"},
    {30, {"", 1153, ""}, "proc VclInit (40:Boolean;40:Boolean;40:HINST;40:Boolean) dirs 8"},
    {30, {"", 1209, ""}, "proc LoadAllImportsForDll (40) dirs 5,53"},
    {30, {"type", 1, "IntPtr"}, "type IntPtr kind 20"},
    {30, {"type", 1, "UInt32"}, "type UInt32 kind 23"},
    {30, {"type", 1, "THandle"}, "type THandle kind 24"},
    {30, {"proc", 1, "Move"}, "proc Move (42;44;40:NativeInt)"},
    {30, {"func", 1, "FPower10"}, "func FPower10 (40:Extended;40:Integer): Extended dirs 13"},
    {30, {"constructor", 1, "Create"}, "constructor Create of TObject () vis 27"},
    {30, {"", 1034, ""}, "constructor Create of _TExitDllException (40:Integer) vis 27"},
    {30, {"var", 1, "ExitCode"}, "var ExitCode: Integer"},
    // XE5 and XE6 OSX and mobile.
    {31, {"", 1175, ""}, "func GetThisModuleHandle (): LongWord"},
    {31, {"func", 1, "GetLastError"}, "func GetLastError (): Integer"},
    {31, {"func", 1, "AcquireExceptionObject"}, "func AcquireExceptionObject (): Pointer dirs 5"},
    {32, {"", 1163, ""}, "func GetThisModuleHandle (): LongWord"},
    {32, {"", 182, ""}, "class function __SetDisposed of TObject (42:Integer): Boolean vis 25"},
    {32, {"", 932, ""}, "func LoadResString (40:PResStringRec)"},
    {33, {"", 1173, ""}, "func GetThisModuleHandle (): LongWord"},
    {33, {"type", 1, "MarshaledAString"}, "type MarshaledAString kind 0"},
    {34, {"", 711, ""}, "func UTF8CompareLocale (): MarshaledAString"},
    {34, {"", 1177, ""}, "func GetThisModuleHandle (): LongWord"},
    {34, {"", 746, ""}, "type TSize_T kind 23"},
    {34, {"func", 1, "FindResource"}, "func FindResource (40:HMODULE;40:PChar;40:PChar): TResourceHandle"},
    {38, {"", 1031, ""}, "const CPPExceptionPersonality kind 0"},
    {38, {"", 1043, ""}, "type TGetExceptionObject kind 29"},
    {38, {"", 1152, ""}, "var dbkFCallWrapperAddr: Pointer dirs 18"},
    {38, {"", 1159, ""}, "func GetThisModuleHandle (): LongWord"},
    {38, {"var", 1, "ExceptObjProc"}, "var ExceptObjProc: TGetExceptionObject"},
    {39, {"", 179, ""}, "class function __SetDisposed of TObject (42:Integer): Boolean vis 25"},
    {39, {"", 505, ""}, "field VExtended of TVarRec vis 30"},
    {39, {"", 1161, ""}, "var dbkFCallWrapperAddr: Pointer"},
    {39, {"", 1170, ""}, "func GetThisModuleHandle (): LongWord"},
    {40, {"", 1040, ""}, "const CPPExceptionPersonality kind 0"},
    {40, {"", 1052, ""}, "type TGetExceptionObject kind 29"},
    {40, {"", 1167, ""}, "var dbkFCallWrapperAddr: Pointer dirs 18"},
    {40, {"", 1174, ""}, "func GetThisModuleHandle (): LongWord"},
    // XE4.
    {24, {"", 112, ""}, "class function Empty of TGUID (): TGUID vis 30"},
    {24, {"", 203, ""}, "field FQueueLock of TSpinLock: TSpinLock vis 27"},
    {24, {"", 213, ""}, "class function Create of TSpinLock (): PMonitor vis 27"},
    {25, {"", 1, ""}, "const RTLVersion kind 0"},
    {25, {"", 7, ""}, "type IntPtr kind 20"},
    {25, {"", 11, ""}, "type UIntPtr kind 24"},
    {25, {"", 672, ""}, "var RaiseExceptionProc: TRaiseExceptionProc"},
    {25, {"", 729, ""}, "type HINST kind 24"},
    {25, {"", 820, ""}, "proc Move (42;44;40:NativeInt)"},
    {25, {"", 860, ""}, "proc Set8087CW (40:Word) dirs 5"},
    {25, {"", 1015, ""}, "type PInitContext kind 28"},
    {25, {"", 1017, ""}, "field OuterContext of TInitContext: PInitContext vis 27"},
    {25, {"", 1025, ""}, "type _TExitDllException kind 6"},
    {25, {"", 1047, ""}, "field ContextRecord of TExceptionPointers vis 27"},
    {25, {"", 1143, ""}, "type PInitContext kind 0"},
    {25, {"", 1144, ""}, "type PackageInfo kind 0"},
    {25, {"", 1145, ""}, "type HINST kind 0"},
    {25, {"", 1146, ""}, "proc VclInit (40:Boolean;40:Boolean;40:HINST;40:Boolean) dirs 8"},
    {25, {"", 1202, ""}, "proc LoadAllImportsForDll (40) dirs 5,53"},
    {26, {"", 732, ""}, "func UTF8CompareLocale (): Pointer"},
    {26, {"", 741, ""}, "type HINST kind 23"},
    {26, {"", 780, ""}, "func BeginThread (40:PThreadAttr;40:TThreadFunc;40:Pointer;43:TThreadID): Integer"},
    {26, {"", 1032, ""}, "type PInitContext kind 28"},
    {26, {"", 1057, ""}, "type TExceptionRecord kind 30"},
    {26, {"", 1168, ""}, "type PInitContext kind 0"},
    {26, {"", 1169, ""}, "type PackageInfo kind 0"},
    {26, {"", 1172, ""}, "func GetThisModuleHandle (): LongWord"},
    {27, {"", 13, ""}, "type MarshaledAString kind 0"},
    {27, {"", 178, ""}, "class procedure __MarkDestroying of TObject (42) vis 25"},
    {27, {"", 179, ""}, "class function __SetDisposed of TObject (42:Integer): Boolean vis 25"},
    {27, {"", 713, ""}, "type HINST kind 23"},
    {27, {"", 836, ""}, "proc FRaiseExcept (40:UInt32;40:Boolean?)"},
    {27, {"", 924, ""}, "field Key of TResStringRec: MarshaledAString vis 30"},
    {27, {"", 997, ""}, "type TInitContext kind 30"},
    {27, {"", 1023, ""}, "field exception_cleanup of TInitContext vis 27"},
    {27, {"", 1031, ""}, "type TExceptionRecord kind 30"},
    {27, {"", 1073, ""}, "func FPower10 (40:Extended;40:Integer): Extended dirs 13"},
    {27, {"", 1150, ""}, "proc VclInit (40:Boolean;40:Boolean;40:HINST;40:Boolean) dirs 8"},
    {27, {"", 1151, ""}, "type HINST kind 0"},
    {27, {"", 1153, ""}, "func GetThisModuleHandle (): LongWord"},
    {28, {"", 12, ""}, "type MarshaledString kind 27"},
    {28, {"", 13, ""}, "type MarshaledAString kind 0"},
    {28, {"", 172, ""}, "destructor Destroy of TObject () vis 25 dirs 57"},
    {28, {"", 181, ""}, "field Disposed of TObject: Boolean vis 27 dirs 44"},
    {28, {"", 286, ""}, "type TInterfacedObject kind 6"},
    {28, {"", 660, ""}, "func AcquireExceptionObject (): Pointer"},
    {28, {"", 661, ""}, "proc ReleaseExceptionObject () dirs 5"},
    {28, {"", 862, ""}, "proc FRaiseExcept (40:UInt32;40:Boolean?)"},
    {28, {"", 869, ""}, "proc Reset8087CW () dirs 39"},
    {28, {"", 1089, ""}, "proc FPower10 () dirs 5,13"},
    // clang-format on
};

// A place that holds no element does not stop the test: Find returns null, Describe turns that
// into "(none)", and the comparison fails with the place named. The remaining cases still run.
TEST_F(XeTables, RowsHoldTheirStatedElements) {
  ForEachTarget(kRows, [this](const RowCase& c) {
    EXPECT_EQ(c.expected, Describe(Find(c.where))) << WhereText(c.target, c.where);
  });
}

// The first and last row and the size of every table.
TEST_F(XeTables, FirstAndLastRows) {
  // A local struct is enough here, since ForEachTarget takes the case type as a template
  // parameter.
  struct Ends {
    int target;
    // Serves both as the expected size of the run and as the position of its last row, so the two
    // checks cannot drift apart.
    int rows;
    std::string_view last;
  };
  // The sizes tie in with other tests. Targets 29 and 35 both have 1198 rows and 31 and 37 both
  // have 1175, as the row-for-row comparison requires, and target 24 has 1194, which is the 1198
  // of target 29 less four.
  const std::vector<Ends> cases = {
      {24, 1194, "proc LoadAllImportsForDll (40) dirs 5,53"}, {25, 1202, "proc LoadAllImportsForDll (40) dirs 5,53"},
      {26, 1172, "func GetThisModuleHandle (): LongWord"},    {27, 1153, "func GetThisModuleHandle (): LongWord"},
      {28, 1170, "func GetThisModuleHandle (): LongWord"},    {29, 1198, "proc LoadAllImportsForDll (40) dirs 5,53"},
      {30, 1209, "proc LoadAllImportsForDll (40) dirs 5,53"}, {31, 1175, "func GetThisModuleHandle (): LongWord"},
      {32, 1163, "func GetThisModuleHandle (): LongWord"},    {33, 1173, "func GetThisModuleHandle (): LongWord"},
      {34, 1177, "func GetThisModuleHandle (): LongWord"},    {35, 1198, "proc LoadAllImportsForDll (40) dirs 5,53"},
      {36, 1218, "proc LoadAllImportsForDll (40) dirs 5,53"}, {37, 1175, "func GetThisModuleHandle (): LongWord"},
      {38, 1159, "func GetThisModuleHandle (): LongWord"},    {39, 1170, "func GetThisModuleHandle (): LongWord"},
      {40, 1174, "func GetThisModuleHandle (): LongWord"},    {41, 1236, "proc LoadAllImportsForDll (40) dirs 5,53"},
      {42, 1256, "proc LoadAllImportsForDll (40) dirs 5,53"}, {43, 1214, "func GetThisModuleHandle (): LongWord"},
  };
  // The trace adds the target number to each failure below, whose messages would otherwise not say
  // which table was run.
  ForEachTarget(cases, [this](const Ends& c) {
    SCOPED_TRACE(c.target);
    // A wrong size ends only this lambda, so the other targets are still checked. The size counts
    // every row, including one whose element is null.
    ASSERT_EQ(static_cast<std::size_t>(c.rows), rows_.size());
    EXPECT_EQ("const RTLVersion kind 0", Describe(Row(1)));
    // Row skips null elements while it counts. If any row of the table had given no element, there
    // would be fewer elements than rows, this lookup would find nothing and the text would be
    // "(none)". The check thus also shows that in these tables a position equals the row number.
    EXPECT_EQ(c.last, Describe(Row(c.rows)));
  });
}

// No row passes the intrinsic flag; parameters are all named "x".
TEST_F(XeTables, EveryElementIsPredefined) {
  // Goes through the whole range of targets without a case table, because the same rule holds for
  // each of them. FirstUnmarkedRow stops at the first row that breaks the rule, so one failure per
  // target is reported, with the row and, where it applies, the parameter.
  for (int target = 24; target <= 46; ++target) {
    Run(target);
    EXPECT_EQ("", FirstUnmarkedRow()) << "target " << target;
  }
}

// ---- members of an owner --------------------------------------------------

struct MembersCase {
  int target;
  // The position matters when a type name is registered twice. Position 1 takes the first
  // registration, and members are then matched to that element by address, not by name.
  Where owner;
  // The list has to be complete, and repeated names stay in it, as with the three "Create" of
  // StoredAttribute. An empty text states that the owner has no member at all.
  std::string_view members;  // comma-joined, in registration order
};

// The lists agree with the single rows above. In target 41 StoredAttribute stands at row 177 and
// rows 178 to 184 hold FFlag, _FName, three Create, Flag and Name, which are the seven names
// listed here in the same order. A list broken over several lines is one string, because adjacent
// literals are joined, so the comma at each break must stay.
const std::vector<MembersCase> kMembers = {
    // clang-format off
    {35, {"type", 1, "TMonitor"}, ""},
    {29, {"type", 1, "TMonitor"}, ""},
    {24, {"type", 1, "TMonitor"}, ""},
    {41, {"type", 1, "TMonitor"}, ""},
    {41, {"type", 1, "TInterfacedObject"},
     "GetRefCount,FRefCount,__MarkDestroying,QueryInterface,_AddRef,_Release,AfterConstruction,BeforeDestruction,"
     "NewInstance,RefCount"},
    {41, {"type", 1, "StoredAttribute"}, "FFlag,_FName,Create,Create,Create,Flag,Name"},
    {41, {"type", 1, "TExtendedRec"}, ""},
    {42, {"type", 1, "TExtendedRec"}, "Lo,Hi,_RIP,_RSP,_RBX,_RBP,_RSI,_RDI,_R12,_R13,_R14,_R15,XmmBuf"},
    {36, {"type", 1, "TInterfaceEntry"}, "IID,VTable,IOffset,_Filler,ImplGetter"},
    {35, {"type", 1, "TInterfaceEntry"}, "IID,VTable,IOffset,ImplGetter"},
    {25, {"type", 1, "TInterfaceEntry"}, "IID,VTable,IOffset,_Filler,ImplGetter"},
    {25, {"type", 1, "TInitContext"}, "OuterContext,ExcFrame,InitTable,InitCount,Module,ExitProcessTLS,DLLInitState,ThreadID"},
    {25, {"type", 1, "_TExitDllException"}, "FExitCode,Create,FreeInstance,ExitCode"},
    {30, {"type", 1, "_TExitDllException"}, "FExitCode,Create,FreeInstance,ExitCode"},
    {30, {"type", 1, "TInitContext"}, "OuterContext,ExcFrame,InitTable,InitCount,Module,ExitProcessTLS,DLLInitState,ThreadID"},
    {26, {"type", 1, "TExceptionRecord"}, ""},
    {37, {"type", 1, "TExceptionRecord"}, ""},
    {37, {"type", 1, "TThreadAttr"}, ""},
    {37, {"type", 1, "pthread_attr_t"}, "__sig"},
    {37, {"type", 1, "TSchedParam"}, "sched_priority,opaque"},
    {37, {"type", 1, "TLibModule"},
     "Next,Instance,CodeInstance,DataInstance,ResInstance,TypeInfo,Reserved,InstanceVar,InitTable,GOT,CodeSegStart,"
     "CodeSegEnd"},
    {37, {"type", 1, "TInitContext"},
     "OuterContext,InitTable,InitCount,Module,DLLSaveEBP,DLLSaveEBX,DLLSaveESI,DLLSaveEDI,DLLInitState,ThreadID"},
    {27, {"type", 1, "TInterfacedObject"}, "QueryInterface,_AddRef,_Release"},
    {27, {"type", 1, "TUnwindException"}, ""},
    {28, {"type", 1, "TInterfacedObject"}, "QueryInterface,_AddRef,_Release"},
    {32, {"type", 1, "TInterfacedObject"}, "QueryInterface,_AddRef,_Release"},
    {38, {"type", 1, "TVarRec"},
     "VExtended,VObject,VClass,VWideChar,VPWideChar,VVariant,VInterface,VWideString,VUnicodeString,_Reserved1"},
    {39, {"type", 1, "TVarRec"},
     "VExtended,VObject,VClass,VWideChar,VPWideChar,VVariant,VInterface,VWideString,VUnicodeString,_Reserved1"},
    {44, {"type", 1, "TInterfacedObject"}, "QueryInterface,_AddRef,_Release"},
    {44, {"type", 1, "TInitContext"},
     "OuterContext,ExcFrame,InitTable,InitCount,Module,DLLInitState,ThreadID,exception_class,exception_cleanup,"
     "private_1,private_2,reserved"},
    {45, {"type", 1, "TInterfacedObject"}, "QueryInterface,_AddRef,_Release"},
    {46, {"type", 1, "pthread_attr_t"}, "flags,stack_base,stack_size,guard_size,sched_policy,sched_priority"},
    // clang-format on
};

// Members are collected from the owner link of each registered element, so this checks where
// registration really attached a member, not merely which rows stand below the type in the table.
TEST_F(XeTables, OwnersEndWithTheirStatedMembers) {
  ForEachTarget(kMembers, [this](const MembersCase& c) {
    const model::TAbsBaseElement* owner = Find(c.owner);
    // Must stop the case before MembersOf is called. With a null owner, MembersOf would collect
    // the members that have no owner link, and with none of those the result would be empty. A
    // missing type would then pass every case that expects an empty list, such as those for
    // TMonitor.
    ASSERT_NE(nullptr, owner) << WhereText(c.target, c.owner);
    EXPECT_EQ(c.members, Join(MembersOf(owner))) << WhereText(c.target, c.owner);
  });
}

// Member rows of the root class and rows of each member family, as the
// elements the registration made.
TEST_F(XeTables, RootClassMembersAndMemberFamilies) {
  // The number covers fields as well as routines, since IsMember accepts both.
  struct Case {
    int target;
    int root_members;
  };
  // Only elements made by rows of the System table are counted. Members the root class might have
  // from the steps before the table do not appear in the run's rows and would not change these
  // numbers.
  const std::vector<Case> roots = {{24, 37}, {41, 37}, {43, 37}, {44, 46}, {45, 43}};
  ForEachTarget(roots, [this](const Case& c) {
    // The root class is asked for inside the check, after the target has been run, so that the
    // pointer belongs to the same run as the owner links it is compared with.
    EXPECT_EQ(static_cast<std::size_t>(c.root_members), MembersOf(model::RootClassType()).size()) << c.target;
  });

  // constructors, destructors, functions (class, record, interface), procedures, operators
  struct Families {
    int target;
    // The positions follow the list in the comment above and must match the order in which the
    // loop below fills its own array.
    std::array<int, 5> counts;
  };
  // The sums are written out by kind of owner to keep the parts readable, but only the totals are
  // compared. For target 24 that means 61 + 30 + 14 = 105 functions and 35 + 27 + 1 = 63
  // procedures, so a function that moved from a class to a record would not show here.
  const std::vector<Families> families = {
      {24, {6, 1, 61 + 30 + 14, 35 + 27 + 1, 16}}, {25, {7, 1, 61 + 30 + 14, 36 + 27 + 1, 16}},
      {26, {6, 1, 61 + 30 + 14, 35 + 27 + 1, 16}}, {27, {6, 1, 63 + 30 + 14, 34 + 27 + 1, 16}},
      {28, {6, 1, 63 + 30 + 14, 34 + 27 + 1, 16}},
  };
  ForEachTarget(families, [this](const Families& c) {
    // The braces set all five counters to zero, which the additions below rely on.
    std::array<int, 5> got{};
    for (const model::TAbsBaseElement* e : rows_) {
      if (e == nullptr) continue;
      // Each test gives a bool, which adds 1 or 0 to its counter.
      got[0] += e->IsConstructor();
      got[1] += e->IsDestructor();
      got[2] += e->IsStrucFunction();
      got[3] += e->IsStrucProcedure();
      got[4] += e->IsOperator();
    }
    // Comparing the arrays as a whole prints all five numbers when one is wrong, which helps to
    // see whether a routine changed its family or went missing.
    EXPECT_EQ(c.counts, got) << c.target;
  });
}

// ---- directives and rows without a type -----------------------------------

struct DirectiveCase {
  int target;
  // The number as it appears after "dirs" in a description.
  int code;
  // Zero is a real expectation: no row of that table may carry the directive.
  int rows;
};

// A row with several directives counts once under each of them. Row 235 of target 29 is described
// with "dirs 44,58", so it is part of the 13 rows for code 44 and also of the 7 rows for code 58.
// The numbers for one target therefore cannot be added up to a number of rows unless the codes
// exclude each other.
const std::vector<DirectiveCase> kDirectives = {
    // clang-format off
    {29, 1, 1}, {29, 4, 5}, {29, 5, 45}, {29, 13, 18}, {29, 19, 7}, {29, 31, 7}, {29, 37, 3}, {29, 44, 13},
    {29, 57, 12}, {29, 58, 7},
    {30, 4, 0}, {30, 5, 18}, {30, 13, 16}, {30, 37, 4}, {30, 44, 14}, {30, 57, 15},
    {31, 5, 44}, {31, 13, 15}, {31, 19, 0}, {31, 31, 0}, {31, 36, 143}, {31, 39, 23}, {31, 53, 11},
    {32, 4, 0}, {32, 5, 0}, {32, 37, 0}, {32, 39, 17}, {32, 57, 17},
    {33, 4, 15}, {33, 5, 30}, {33, 37, 0}, {33, 39, 26}, {33, 57, 14},
    {25, 4, 0},
    {27, 4, 0}, {27, 5, 0},
    {44, 4, 0}, {44, 5, 0},
    // clang-format on
};

// Totals catch a directive gained or lost anywhere in a table, including rows that no single case
// describes. They do not notice a directive that moves from one row to another; the test below
// pins positions for that reason.
TEST_F(XeTables, DirectiveTotals) {
  ForEachTarget(kDirectives, [this](const DirectiveCase& c) {
    EXPECT_EQ(c.rows, RowsWithDirective(c.code)) << "target " << c.target << " directive " << c.code;
  });
}

// Pins where the rows with directive 4 or 5 stand, for two targets by position and for a third by
// number only.
TEST_F(XeTables, AsmMarkedRows) {
  const auto asm_marked = [](const model::TAbsBaseElement& e) { return e.Directives().Has(4) || e.Directives().Has(5); };
  Run(33);
  // PositionsWhere returns ascending positions, so the expected list has to be built in ascending
  // order too: these 23 rows, then the 12 rows from 1018 to 1029, then the last 10. That makes 45,
  // which equals the 15 rows with code 4 plus the 30 with code 5 that the directive totals state
  // for target 33.
  std::vector<int> expected = {140, 141, 145, 148, 149, 151, 153, 156, 168, 217, 255, 664, 672, 673, 674,
                               762, 842, 873, 874, 876, 877, 878, 918};
  for (int row = 1018; row <= 1029; ++row) expected.push_back(row);
  for (int row : {1068, 1071, 1082, 1083, 1084, 1085, 1089, 1092, 1093, 1167}) expected.push_back(row);
  EXPECT_EQ(expected, PositionsWhere(asm_marked));
  // Shows that no row carries both codes. Without this, the 45 positions above could not be read
  // as the sum of the two totals.
  EXPECT_TRUE(PositionsWhere([](const model::TAbsBaseElement& e) {
                return e.Directives().Has(4) && e.Directives().Has(5);
              }).empty());

  // The directive totals state that target 25 has no row with code 4, so here it is enough to look
  // for code 5. The single rows agree: row 860 is described with "dirs 5" and row 1202 with "dirs
  // 5,53".
  Run(25);
  // The extra parentheses are needed because the preprocessor would otherwise take the commas
  // between the braces as separators of macro arguments.
  EXPECT_EQ((std::vector<int>{206, 242, 743, 744, 745, 746, 860, 861, 863, 864, 865, 1000, 1001, 1002, 1007, 1010,
                              1201, 1202}),
            PositionsWhere([](const model::TAbsBaseElement& e) { return e.Directives().Has(5); }));

  Run(43);
  EXPECT_EQ(47u, PositionsWhere(asm_marked).size());
}

// Rows that pass no type name: their elements get no type element and kind 0.
TEST_F(XeTables, RowsWithoutATypeName) {
  struct Case {
    int target;
    // A value of -1 here means that the three counts without a type name are not compared for this
    // target. The checks on each row and the number of properties still apply.
    int untyped_fields;
    int untyped_vars;
    int funcs_without_result;
    int properties;  // fields with read or write
  };
  // The three targets with full counts share 128, 13 and 4 and differ only in properties, 12
  // against 13. The additional one in target 29 fits the field DefaultSpinCount, which another
  // test lists among the rows target 24 lacks.
  const std::vector<Case> cases = {{24, 128, 13, 4, 12}, {29, 128, 13, 4, 13}, {35, 128, 13, 4, 13},
                                   {25, -1, -1, -1, 13}, {26, -1, -1, -1, 12}, {27, -1, -1, -1, 12},
                                   {28, -1, -1, -1, 12}};
  ForEachTarget(cases, [this](const Case& c) {
    SCOPED_TRACE(c.target);
    int fields = 0, vars = 0, funcs = 0, properties = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      // The callback in Run appends to both lists for each row, so the same index gives an element
      // and the row it was made from.
      const model::TAbsBaseElement* e = rows_[i];
      const TableRow& row = *table_rows_[i];
      // Stands before the check for an empty type name because properties count whether or not
      // they name a type. The "or" keeps a field with both codes from counting twice: target 29
      // has 13 rows with code 44 and 7 with code 58, yet 13 properties are expected, not 20.
      if (e->IsField() && (e->Directives().Has(44) || e->Directives().Has(58))) ++properties;
      if (!row.type_name.empty()) continue;
      const model::TAbsBaseElement* typed = e;
      // The type of a function sits on its result element, so that is the element to look at. It
      // may be null when the function has no result, and then there is nothing further to check
      // for the row.
      if (row.family == RowFamily::kFunc) typed = static_cast<const model::TAbsSubprog*>(e)->GetResultElement();
      fields += row.family == RowFamily::kField;
      vars += row.family == RowFamily::kVar;
      funcs += row.family == RowFamily::kFunc;
      // Other families are left out because an element can have a kind of its own without any type
      // name; TMonitor, for instance, is a type of kind 30.
      if (typed != nullptr && (row.family == RowFamily::kField || row.family == RowFamily::kVar ||
                               row.family == RowFamily::kFunc)) {
        // Runs for every target in the list, also for those whose counts are not compared, and
        // names the row so that a failure can be found in the table.
        EXPECT_EQ(nullptr, typed->GetTypeElement()) << "row " << i + 1;
        EXPECT_EQ(0, typed->GetTypeKind()) << "row " << i + 1;
      }
    }
    // Only the properties are compared when the counts are given as -1.
    if (c.untyped_fields >= 0) {
      EXPECT_EQ(c.untyped_fields, fields);
      EXPECT_EQ(c.untyped_vars, vars);
      EXPECT_EQ(c.funcs_without_result, funcs);
    }
    EXPECT_EQ(c.properties, properties);
  });
}

// Overloads and members of one name each make an element of their own.
TEST_F(XeTables, RowsPerName) {
  struct Case {
    int target;
    // "member" is not a text that Family returns, so it is handled apart from the real family
    // names below. It is needed because routines of one name can belong to different families: in
    // target 41 "Create" is a constructor at row 180 and a class function at row 222.
    std::string_view family;  // "member" for any member routine
    std::string_view name;
    int rows;
  };
  // The differences between targets 35 and 41 fit StoredAttribute, which only the latter knows.
  // Its three constructors take "Create" from 6 to 9, and its field "Name" takes that count from 2
  // to 3, while "Destroy" stays at 3.
  const std::vector<Case> cases = {
      {41, "member", "Create", 9}, {35, "member", "Create", 6}, {41, "field", "Name", 3}, {35, "field", "Name", 2},
      {41, "member", "Destroy", 3}, {35, "member", "Destroy", 3}, {37, "func", "StringElementSize", 3},
      {37, "func", "LocaleCharsFromUnicode", 2}, {35, "func", "LocaleCharsFromUnicode", 1},
      {26, "func", "LocaleCharsFromUnicode", 2},
  };
  ForEachTarget(cases, [this](const Case& c) {
    // IsMember accepts fields as well, so they are taken out again to leave constructors,
    // destructors, functions, procedures and operators.
    const auto routine = [](const model::TAbsBaseElement& e) { return IsMember(e) && !e.IsField(); };
    const std::vector<int> rows = PositionsWhere([&](const model::TAbsBaseElement& e) {
      return e.GetName() == c.name && (c.family == "member" ? routine(e) : Family(e) == c.family);
    });
    EXPECT_EQ(static_cast<std::size_t>(c.rows), rows.size()) << c.target << " " << c.family << " " << c.name;
  });
}

// ---- names registered twice -----------------------------------------------

// The type lookup finds the first registration of a name, the by-name
// element array holds the last one.
TEST_F(XeTables, NamesRegisteredTwice) {
  struct Case {
    int target;
    std::string_view name;
    // When this equals the last kind, the case states that the name is registered only once. Two
    // registrations of one name under the same kind cannot be expressed in this table.
    int first_kind;
    int last_kind;
  };
  // In target 25, for example, HINST is registered with kind 24 at row 729 and again with kind 0
  // at row 1145. The type lookup must give the first of these and the by-name lookup the second.
  const std::vector<Case> cases = {
      {25, "HINST", 24, 0},        {25, "PInitContext", 28, 0}, {26, "PInitContext", 28, 0},
      {26, "PackageInfo", 28, 0},  {26, "HINST", 23, 23},       {27, "HINST", 23, 0},
      {29, "HINST", 23, 0},        {29, "PackageInfo", 28, 0},  {30, "PInitContext", 28, 0},
      {36, "HINST", 24, 0},        {36, "PackageInfo", 28, 0},  {36, "PInitContext", 28, 0},
      {37, "HINST", 23, 23},       {37, "PInitContext", 28, 0}, {42, "PackageInfo", 28, 0},
      {42, "HINST", 24, 0},        {42, "PInitContext", 28, 0}, {43, "PInitContext", 28, 0},
      {43, "PackageInfo", 28, 0},  {44, "HINST", 23, 0},
  };
  ForEachTarget(cases, [this](const Case& c) {
    SCOPED_TRACE(std::to_string(c.target) + " " + std::string(c.name));
    const std::vector<int> rows = PositionsWhere([&](const model::TAbsBaseElement& e) {
      return e.IsType() && e.GetName() == c.name;
    });
    // Has to end the case on a wrong count, since front and back below are not allowed on an empty
    // vector.
    ASSERT_EQ(c.first_kind == c.last_kind ? 1u : 2u, rows.size());
    const TypeAndKind found = GetTypeAndKind(c.name);
    // Compares addresses, not descriptions, so an equal-looking element from another row would
    // fail. Positions from PositionsWhere count null elements while Row skips them, so the two
    // agree only because no null element comes before the row.
    EXPECT_EQ(Row(rows.front()), found.type);
    EXPECT_EQ(c.first_kind, found.kind);
    const model::TAbsElement* last = ById(c.name);
    // With one registration, front and back are the same position and both lookups must give the
    // same element.
    EXPECT_EQ(Row(rows.back()), last);
    EXPECT_EQ(c.last_kind, model::AsBase(last)->GetTypeKind());
  });
}

// ---- names a full set-up knows --------------------------------------------

struct NameCase {
  int target;
  std::string_view name;
  // False means that the lookup by name must find nothing after the set-up, so the name may not
  // come from any other step of the set-up either.
  bool known;
};

// Names are mostly given for several targets, to tie them to a platform or a table generation.
// "RaiseList", for example, is known in 24 and 35 but not in 25, 36, 37 and 42, and "LibCPP" is
// unknown in 37 but known in 43.
const std::vector<NameCase> kNames = {
    // clang-format off
    {35, "StoredAttribute", false}, {35, "TTypeKind", false}, {35, "tkUnknown", false}, {35, "tkProcedure", false},
    {35, "objDestroyingFlag", false}, {35, "DynArrayCopy", false}, {35, "DynArrayAssign", false},
    {35, "RaiseList", true}, {35, "SetRaiseList", true}, {35, "TExceptionPointers", false},
    {35, "FSSegBase", false}, {35, "dbkFCallWrapperAddr", false},
    {41, "StoredAttribute", true}, {41, "TTypeKind", true}, {41, "tkUnknown", true}, {41, "tkProcedure", true},
    {41, "objDestroyingFlag", true}, {41, "DynArrayCopy", true}, {41, "DynArrayCopyRange", true},
    {41, "DynArrayUnique", true}, {41, "DynArrayAssign", true}, {41, "GSSegBase", false},
    {36, "RaiseList", false}, {36, "SetRaiseList", false}, {36, "TExceptionPointers", true},
    {36, "TVarArgList", true}, {36, "dbkFCallWrapperAddr", true}, {36, "FSSegBase", true}, {36, "GSSegBase", true},
    {36, "StoredAttribute", false},
    {42, "StoredAttribute", true}, {42, "FSSegBase", true}, {42, "TExceptionPointers", true}, {42, "RaiseList", false},
    {37, "envp", true}, {37, "CoreDumpEnabled", true}, {37, "TUnwinder", true}, {37, "CP_UTF8", true},
    {37, "ExeBaseAddress", true}, {37, "GetThisModuleHandle", true}, {37, "CmdShow", false}, {37, "RaiseList", false},
    {37, "TCVModInfo", false}, {37, "GetHeapStatus", false}, {37, "LoadAllImportsForDll", false},
    {37, "LibCPP", false},
    {43, "LibCPP", true}, {43, "StoredAttribute", true}, {43, "RTLUnwindProc", false}, {43, "ShareMemoryManager", false},
    {44, "DefaultFPSCR", true}, {44, "TlsStart", true}, {44, "CPPExceptionPersonality", true}, {44, "Test8086", false},
    {44, "RawByteString", false}, {44, "TUnwinder", false}, {44, "GetTextStart", false},
    {45, "CheckForCyclesProc", true}, {45, "vmtObjAddRef", true}, {45, "__ObjAddRef", false},
    {45, "RawByteString", false}, {45, "PPAnsiChar", false},
    {43, "RawByteString", true}, {43, "CheckForCyclesProc", false},
    {46, "TSize_T", true}, {46, "UTF8CompareCollator", true}, {46, "HICUUC", true}, {46, "LibICUSuffix", true},
    {46, "TSchedParam", false}, {46, "PTHREAD_ATTR_SIZE", false},
    {25, "RaiseList", false}, {24, "RaiseList", true},
    {26, "TCVModInfo", false}, {26, "DelayLoadHelper", false}, {26, "GetResourceModuleName", false},
    {27, "UTF8String", false}, {27, "TRaisedException", false}, {27, "feeFLUSHTOZERO", true}, {27, "TlsStart", true},
    {28, "PUTF8String", false}, {28, "PWideString", false},
    {32, "TUnwinder", false}, {32, "Test8086", false}, {32, "GetTextStart", false},
    {33, "UTF8String", false}, {33, "objDisposedFlag", true}, {33, "CheckForCyclesProc", true},
    {34, "DelphiActivity", true}, {34, "InitEvents", true}, {34, "TSchedParam", false},
    {34, "TypeImportsTable", false}, {34, "dbkFCallWrapperAddr", false},
    {38, "CPPExceptionPersonality", true}, {38, "TGetExceptionObject", true}, {38, "ExceptObjProc", true},
    {32, "CPPExceptionPersonality", false}, {32, "ExceptObjProc", false},
    {39, "TGetExceptionObject", false}, {39, "ExceptObjProc", false},
    // clang-format on
};

// Does not use ForEachTarget, because that would call Run, which goes no further than the built-in
// types, the intrinsic routines and the System table. The names are looked up in the registry
// itself, so the rows kept by the fixture play no part.
TEST_F(XeTables, NamesAFullSetUpKnows) {
  std::set<int> targets;
  for (const NameCase& c : kNames) targets.insert(c.target);
  for (int target : targets) {
    SetUpTarget(target);
    for (const NameCase& c : kNames)
      if (c.target == target) {
        // Comparing the two bools makes a failure show whether a name was missing or was known
        // against expectation.
        EXPECT_EQ(c.known, ById(c.name) != nullptr) << "target " << target << " " << c.name;
      }
  }
}

// Every name the XE6 table of a platform registers, the XE7 table of that
// platform registers too.
TEST_F(XeTables, Xe7KeepsEveryXe6Name) {
  for (const auto& [xe6, xe7] : {std::pair{35, 41}, std::pair{36, 42}, std::pair{37, 43}}) {
    SCOPED_TRACE(xe7);
    Run(xe6);
    std::set<std::string> older;
    // The texts are copied out before the next Run clears the rows. Using a set merges overloads
    // into one entry, so a lost overload is not noticed as long as another of the same name
    // remains.
    for (const model::TAbsBaseElement* e : rows_) older.insert(Family(*e) + " " + e->GetName());
    Run(xe7);
    std::set<std::string> newer;
    for (const model::TAbsBaseElement* e : rows_) newer.insert(Family(*e) + " " + e->GetName());
    std::vector<std::string> missing;
    // Needs both ranges sorted by the same order, which the sets provide. Only names absent from
    // the newer table are collected; names that are new there are allowed.
    std::set_difference(older.begin(), older.end(), newer.begin(), newer.end(), std::back_inserter(missing));
    EXPECT_EQ("", Join(missing));
  }
}

// ---- tables of neighbouring targets ---------------------------------------

// The sequence without the owners' row numbers, for tables whose rows shift.
std::vector<std::string> WithoutOwnerRows(const std::vector<std::string>& sequence) {
  std::vector<std::string> out;
  out.reserve(sequence.size());
  for (const std::string& line : sequence) out.push_back(line.substr(0, line.rfind(" @")));
  return out;
}

// "" when the sequences agree, else the first row at which they differ.
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  // The common length is compared first, so a row missing in the middle is reported as the first
  // row where the texts part. The sizes are reported only when one sequence is the beginning of
  // the other, as in "sizes 3 / 2".
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return "row " + std::to_string(i + 1) + ": " + a[i] + " / " + b[i];
  if (a.size() == b.size()) return "";
  return "sizes " + std::to_string(a.size()) + " / " + std::to_string(b.size());
}

// Keeps the owner rows in the comparison, since equal tables must have their owners at equal
// positions. A member that moved to another owner of the same name would therefore be found.
TEST_F(XeTables, Xe5AndXe6Win32AndOsxAgreeRowForRow) {
  for (const auto& [xe5, xe6] : {std::pair{29, 35}, std::pair{31, 37}}) {
    SCOPED_TRACE(xe6);
    Run(xe5);
    // Holds plain strings, which stay valid when the next Run replaces the elements they were made
    // from.
    const std::vector<std::string> older = Sequence();
    Run(xe6);
    const std::vector<std::string> newer = Sequence();
    EXPECT_EQ("", FirstDifference(older, newer));
  }
}

// Builds the expected sequence from the newer table by leaving out four rows, so it checks all
// 1194 rows of target 24 without listing them.
TEST_F(XeTables, Xe4Win32IsXe5Win32LessFourRows) {
  Run(29);
  std::vector<std::string> xe5;
  std::vector<std::string> left_out;
  // Matches by name alone, whatever the family or owner. The check of the left-out rows makes up
  // for this: any further element with one of these names would turn up there as an unexpected
  // fifth line.
  const std::set<std::string> dropped = {"FDefaultSpinCount", "SetDefaultSpinCount", "DefaultSpinCount",
                                         "SetUTF8CompareLocale"};
  for (const model::TAbsBaseElement* e : rows_) {
    if (dropped.count(e->GetName()) != 0)
      left_out.push_back(Describe(e));
    else
      xe5.push_back(Describe(e));
  }
  // States the full text and order of what was removed. Without it, a wrongly dropped row and a
  // matching gap in the other table could hide each other.
  EXPECT_EQ((std::vector<std::string>{"field FDefaultSpinCount of TSpinLock: Integer vis 27",
                                      "class procedure SetDefaultSpinCount of TSpinLock (40:Integer)",
                                      "field DefaultSpinCount of TSpinLock: Integer vis 27 dirs 44,58",
                                      "proc SetUTF8CompareLocale () dirs 39"}),
            left_out);
  Run(24);
  // Owner rows are removed because the left-out rows shift those behind them: the class function
  // Create of TSpinLock is row 213 in target 24 but row 214 in the newer table. The lines in the
  // expected list come straight from Describe and carry no owner row either.
  EXPECT_EQ("", FirstDifference(xe5, WithoutOwnerRows(Sequence())));
}

// XE6 Win64 against XE5 Win64: the thirteen TExtendedRec fields come in, the
// field ExitDllJmpBuf takes the place of the _TExitDllException block, and
// dbkFCallWrapperAddr gains the exports directive; nothing else changes.
TEST_F(XeTables, Xe6Win64AgainstXe5Win64) {
  // Takes the lines of target 30 and edits them into those expected for target 36. The edits go
  // from the back of the table to the front, so that each stated position is still the row number
  // in target 30. Done in another order, every later position would have to be shifted.
  Run(30);
  std::vector<std::string> expected = WithoutOwnerRows(Sequence());
  // Must hold before the fixed positions below are used, as they index the vector without a range
  // check.
  ASSERT_EQ(1209u, expected.size());
  ASSERT_EQ("var dbkFCallWrapperAddr: Pointer", expected[1146 - 1]);
  // Directives are the last part of a description, so appending the text gives what Describe would
  // write for a row with this one directive.
  expected[1146 - 1] += " dirs 18";
  // The two checks hold the first and last row of the block that is about to be erased, so a
  // shifted table stops the test here instead of giving a confusing difference later.
  ASSERT_EQ("type _TExitDllException kind 6", expected[1032 - 1]);
  ASSERT_EQ("field ExitCode of _TExitDllException: Integer vis 27 dirs 44", expected[1036 - 1]);
  // The end of the range is exclusive, so indices 1031 to 1035 go, which are rows 1032 to 1036:
  // the type, FExitCode, Create, FreeInstance and ExitCode.
  expected.erase(expected.begin() + (1032 - 1), expected.begin() + 1036);
  // Goes to the place of the erased block, which leaves the table four rows shorter for the
  // moment.
  expected.insert(expected.begin() + (1032 - 1), "field ExitDllJmpBuf of TInitContext vis 27");
  // Row 1021 lies before the erased block and has not moved. It is the row after which the new
  // fields belong.
  ASSERT_EQ("var AlternateWriteUnicodeStringProc", expected[1021 - 1]);
  const std::vector<std::string> added = {
      "field Lo of TExtendedRec: UInt64 vis 27",   "field Hi of TExtendedRec: UInt64 vis 27",
      "field _RIP of TExtendedRec: Int64 vis 27",  "field _RSP of TExtendedRec: Int64 vis 27",
      "field _RBX of TExtendedRec: Int64 vis 27",  "field _RBP of TExtendedRec: Int64 vis 27",
      "field _RSI of TExtendedRec: Int64 vis 27",  "field _RDI of TExtendedRec: Int64 vis 27",
      "field _R12 of TExtendedRec: Int64 vis 27",  "field _R13 of TExtendedRec: Int64 vis 27",
      "field _R14 of TExtendedRec: Int64 vis 27",  "field _R15 of TExtendedRec: Int64 vis 27",
      "field XmmBuf of TExtendedRec: #2 vis 27",
  };
  // Inserts before index 1021, so the new fields become rows 1022 to 1034 and ExitDllJmpBuf moves
  // from row 1032 to 1045. The size is then 1209 - 5 + 1 + 13 = 1218, the number of rows stated
  // for target 36.
  expected.insert(expected.begin() + 1021, added.begin(), added.end());
  Run(36);
  // The edited lines have no owner rows, and owners behind the insertion stand at other positions
  // in the two tables, so the numbers are removed here as well.
  EXPECT_EQ("", FirstDifference(expected, WithoutOwnerRows(Sequence())));
}

}  // namespace
}  // namespace predefined::spot
