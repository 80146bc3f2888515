// Spot checks of the System tables of Borland Pascal 7 to Delphi XE3
// (targets 0 to 23) through the real registration routines: single rows at
// their stated places, runs of member rows and the owner they end on, roots,
// names registered twice, member families and directive totals.
//
// A type name that no type registered so far bears gives no type element and
// kind 0, so such parameters show as a bare kind ("41") and such fields and
// results show no type.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "table_spot_check.h"

namespace predefined::spot {
namespace {

// Adds nothing to SystemTableRun except a suite name of its own. The tests hold tables of expected
// facts: they run a target's System table, then compare the registered elements in rows_ with
// those facts by row position, by name or by owner. Row numbers count from 1, so Row(n) is rows_[n
// - 1], and the table row behind it is table_rows_[n - 1]. Roots, lookups and rows belong to the
// target that ran last, so a check has to follow its own run directly.
class OldTables : public SystemTableRun {};

// ---- single rows ----------------------------------------------------------

struct RowCase {
  // The target whose table has to be run before the place below is looked up.
  int target;
  Where where;
  std::string_view expected;
};

// A place with an empty family is a plain row number; otherwise it names a family, an occurrence
// and a name, as {"func", 2, "Pos"} does. Row numbers are needed where one name is registered
// twice: target 6 has PackageInfo with kind 28 at row 368 and again with kind 0 at row 621. A row
// added to or dropped from a table shifts each numbered place after it, while places given by name
// survive unless the occurrence changes.
const std::vector<RowCase> kRows = {
    // clang-format off
    // Delphi 1: the TObject methods have no owner, as no root class is registered.
    {1, {"", 6, ""}, "class function InitInstance of (none) (40:Pointer) vis 30"},
    {1, {"", 12, ""}, "class function InheritsFrom of (none) (40:TClass) vis 30"},
    {1, {"", 13, ""}, "procedure DefaultHandler of (none) (44) vis 30 dirs 57"},
    {1, {"", 15, ""}, "class function MethodAddress of (none) (41:#34) vis 30"},
    {1, {"", 38, ""}, "const ExitProc kind 0"},
    // Delphi 3 to 7.
    {3, {"", 56, ""}, "root TObject kind 6"},
    {3, {"", 96, ""}, "root IUnknown kind 15"},
    {3, {"", 97, ""}, "function QueryInterface of IUnknown (41:TGUID;46): Integer vis 30 dirs 53"},
    {3, {"", 110, ""}, "field RefCount of TInterfacedObject: Integer vis 27 dirs 44"},
    {3, {"", 204, ""}, "var IsLibrary: Boolean"},
    {3, {"", 218, ""}, "var Input: Text"},
    {4, {"", 63, ""}, "type HRESULT kind 23"},
    {4, {"", 97, ""}, "function SafeCallException of TObject (40:TObject;40:Pointer): HRESULT vis 30 dirs 57"},
    {4, {"", 100, ""}, "procedure Dispatch of TObject (44) vis 30 dirs 5,57"},
    {4, {"", 245, ""}, "var EmptyParam"},
    {5, {"", 64, ""}, "type HRESULT kind 19"},
    {5, {"", 98, ""}, "function SafeCallException of TObject (40:TObject;40:Pointer): HRESULT vis 30 dirs 57"},
    {5, {"", 115, ""}, "type TInterfacedObject kind 6"},
    {5, {"", 116, ""}, "field FRefCount of TInterfacedObject: Integer vis 25"},
    {5, {"", 123, ""}, "field RefCount of TInterfacedObject: Integer vis 27 dirs 44"},
    {5, {"", 321, ""}, "proc EnumModules (40:TEnumModuleFunc;40:Pointer) dirs 6,36"},
    {5, {"", 323, ""}, "proc EnumModules (40:TEnumModuleFuncLW;40:Pointer) dirs 36"},
    {6, {"", 121, ""}, "root IInterface kind 15"},
    {6, {"", 368, ""}, "type PackageInfo kind 28"},
    {6, {"", 538, ""}, "func LoadResourceModule (40:PChar;40:Boolean?): LongWord"},
    {6, {"", 558, ""}, "field InitTable of TInitContext: PackageInfo vis 25"},
    {6, {"", 619, ""}, "var DllProcEx dirs 1"},
    {6, {"", 621, ""}, "type PackageInfo kind 0"},
    {7, {"", 67, ""}, "root TObject kind 6"},
    {7, {"", 88, ""}, "field Data of TMethod: Pointer vis 30"},
    {7, {"", 91, ""}, "constructor Create of TObject () vis 30"},
    {7, {"", 213, ""}, "field Data of TVarArray: Pointer vis 25"},
    {7, {"", 548, ""}, "func LoadResourceModule (40:PChar;40:Boolean?): LongWord"},
    {7, {"", 620, ""}, "func GetLastError (): Integer dirs 19,31,53"},
    // Delphi 2005 to 2007.
    {9, {"", 150, ""}, "field FInstance of TClassHelperBase: TObject vis 25"},
    {9, {"", 151, ""}, "constructor _Create of TClassHelperBase (40:TObject) vis 25"},
    {9, {"", 371, ""}, "type PackageInfo kind 28"},
    {9, {"", 581, ""}, "field InitTable of TInitContext: PackageInfo vis 25"},
    {9, {"", 646, ""}, "var DllProcEx dirs 1"},
    {9, {"", 648, ""}, "var CoverageLibraryName: #2"},
    {9, {"", 650, ""}, "type PackageInfo kind 0"},
    {10, {"", 14, ""}, "constructor Create of RuntimeRequiredAttribute (40) vis 27"},
    {10, {"", 76, ""}, "root IInterface kind 15"},
    {10, {"", 171, ""}, "constructor Create of Currency (41) vis 27 dirs 36"},
    {10, {"", 279, ""}, "function AddMonth of TDateTime (40:Integer?) vis 27"},
    {10, {"", 313, ""}, "operator Implicit of TDateTime (41:TDate) vis 27"},
    {10, {"", 426, ""}, "field Factory of Text: ITextDeviceFactory vis 30"},
    {10, {"", 513, ""}, "func MainThread ()"},
    {11, {"", 97, ""}, "class function ClassNameIs of TObject (41:#33): Boolean vis 30"},
    {11, {"", 151, ""}, "constructor _Create of TClassHelperBase (40:TObject) vis 25"},
    {11, {"", 553, ""}, "proc Randomize ()"},
    {11, {"", 631, ""}, "field InitTable of TInitContext: PackageInfo vis 25"},
    {11, {"", 701, ""}, "type PackageInfo kind 0"},
    {13, {"", 489, ""}, "var NeverSleepOnMMThreadContention: Boolean"},
    {13, {"", 554, ""}, "proc Randomize ()"},
    {13, {"", 702, ""}, "type PackageInfo kind 0"},
    // Delphi 2009 to XE3.
    {15, {"", 83, ""}, "root TObject kind 6"},
    {15, {"", 191, ""}, "root IInterface kind 15"},
    {15, {"", 505, ""}, "type PackageInfo kind 28"},
    {15, {"", 760, ""}, "field InitTable of TInitContext: PackageInfo vis 30"},
    {15, {"", 844, ""}, "type PackageInfo kind 0"},
    {16, {"", 92, ""}, "root TObject kind 6"},
    {16, {"", 200, ""}, "root IInterface kind 15"},
    {16, {"", 210, ""}, "field Current of IEnumerator: TObject vis 27 dirs 44"},
    {16, {"", 211, ""}, "field Current of IEnumerator vis 27"},
    {16, {"", 214, ""}, "type T kind 0"},
    {16, {"", 217, ""}, "function CompareTo of IComparable (40:T)"},
    {16, {"", 535, ""}, "type PackageInfo kind 28"},
    {16, {"", 797, ""}, "field InitTable of TInitContext: PackageInfo vis 27"},
    {16, {"", 940, ""}, "type PackageInfo kind 0"},
    {17, {"", 92, ""}, "root TObject kind 6"},
    {17, {"", 166, ""}, "type TSpinLock kind 30"},
    {17, {"", 219, ""}, "root IInterface kind 15"},
    {17, {"", 545, ""}, "type PackageInfo kind 28"},
    {17, {"", 620, ""}, "type HINST kind 23"},
    {17, {"", 838, ""}, "func Pos (41:ShortString;41:ShortString): Integer dirs 5,36"},
    {17, {"", 841, ""}, "func Pos (41:RawByteString;41:RawByteString): Integer dirs 36"},
    {17, {"", 967, ""}, "type HINST kind 0"},
    {17, {"", 968, ""}, "type PackageInfo kind 0"},
    {17, {"field", 1, "FQueueLock"}, "field FQueueLock of TSpinLock: TSpinLock vis 27"},
    {17, {"operator", 1, "Equal"}, "operator Equal of TGUID (41:TGUID;41:TGUID): Boolean vis 30"},
    {17, {"function", 1, "Empty"}, "class function Empty of TGUID (): TGUID vis 30"},
    {17, {"field", 1, "name"}, "field name of TDynArrayTypeInfo: #35 vis 30"},
    {18, {"", 565, ""}, "type PackageInfo kind 28"},
    {18, {"", 642, ""}, "type HINST kind 23"},
    {18, {"", 645, ""}, "func FindResource (40:HMODULE;40:PChar;40:PChar): TResourceHandle dirs 19,31,53"},
    {18, {"", 649, ""}, "func UnlockResource (40:HGLOBAL): LongBool"},
    {18, {"", 849, ""}, "field Sign of TSingleRec: Boolean vis 27 dirs 44,58"},
    {18, {"", 889, ""}, "field InitTable of TInitContext: PackageInfo vis 27"},
    {18, {"", 939, ""}, "func DynArrayIndex (40:Pointer;41:#2;40:Pointer): Pointer dirs 36"},
    {18, {"", 998, ""}, "var HInstance"},
    {18, {"", 1005, ""}, "type HINST kind 0"},
    {18, {"", 1006, ""}, "type PackageInfo kind 0"},
    {18, {"", 1008, ""}, "proc VclExit () dirs 8"},
    {19, {"type", 1, "IntPtr"}, "type IntPtr kind 20"},
    {19, {"type", 1, "Int32"}, "type Int32 kind 19"},
    {19, {"", 1011, ""}, "type PInitContext kind 0"},
    {19, {"", 1012, ""}, "type PackageInfo kind 0"},
    {19, {"", 1013, ""}, "type HINST kind 0"},
    {19, {"func", 1, "FPower10"}, "func FPower10 (40:Extended;40:Integer): Extended dirs 13"},
    {19, {"var", 1, "RaiseExceptionProc"}, "var RaiseExceptionProc: TRaiseExceptionProc"},
    {20, {"", 654, ""}, "type HINST kind 23"},
    {20, {"func", 1, "UTF8CompareLocale"}, "func UTF8CompareLocale (): Pointer"},
    {20, {"func", 1, "BeginThread"}, "func BeginThread (40:PThreadAttr;40:TThreadFunc;40:Pointer;43:TThreadID): Integer"},
    {20, {"func", 1, "GetLastError"}, "func GetLastError (): Integer"},
    {21, {"", 186, ""}, "procedure Enter of TSpinLock () vis 27"},
    {21, {"", 187, ""}, "procedure Exit of TSpinLock () vis 27"},
    {21, {"", 213, ""}, "function Enter of TSpinLock (40:Cardinal): Boolean vis 23 dirs 36"},
    {21, {"", 214, ""}, "procedure Exit of TSpinLock () vis 23 dirs 36"},
    {21, {"function", 1, "FixArray<1>"}, "class function FixArray<1> of TMarshal (41): TPtrWrapper vis 30 dirs 36"},
    {21, {"field", 1, "NilValue"}, "field NilValue of TPtrWrapper: TPtrWrapper vis 27 dirs 44"},
    {21, {"field", 1, "Bytes"}, "field Bytes of TSingleRec: #2 vis 27 dirs 44,58"},
    {21, {"field", 1, "_Exp"}, "field _Exp of TExtended80Rec: UInt64 vis 27 dirs 44,58"},
    {21, {"field", 1, "name"}, "field name of TDynArrayTypeInfo: Byte vis 30"},
    {21, {"func", 2, "Pos"}, "func Pos (41:UnicodeString;41:UnicodeString;40:Integer?): Integer dirs 36"},
    {21, {"func", 1, "BeginThread"},
     "func BeginThread (40:Pointer;40:LongWord;40:TThreadFunc;40:Pointer;40:LongWord;43:TThreadID): THandle"},
    {22, {"", 724, ""}, "type HINST kind 24"},
    {22, {"", 1117, ""}, "type PInitContext kind 0"},
    {22, {"", 1120, ""}, "proc VclInit (40:Boolean;40:Boolean;40:HINST;40:Boolean) dirs 8"},
    {22, {"func", 1, "FPower10"}, "func FPower10 (40:Extended;40:Integer): Extended dirs 13"},
    {23, {"", 1007, ""}, "type PInitContext kind 28"},
    {23, {"", 1142, ""}, "type PInitContext kind 0"},
    {23, {"", 1143, ""}, "type PackageInfo kind 0"},
    {23, {"func", 1, "GetTextStart"}, "func GetTextStart (): NativeInt dirs 5,39"},
    {23, {"func", 1, "SysGetMem"}, "func SysGetMem (40:NativeInt): Pointer"},
    {23, {"func", 1, "UTF8CompareLocale"}, "func UTF8CompareLocale (): Pointer"},
    // clang-format on
};

// Compares the whole rendered line, so a change of kind, owner, parameters, result, visibility or
// directives in a listed row shows up as a text difference.
TEST_F(OldTables, RowsHoldTheirStatedElements) {
  ForEachTarget(kRows, [this](const RowCase& c) {
    // EXPECT rather than ASSERT lets the remaining rows report as well; the place is printed
    // because the expected text alone does not say where the row was looked for.
    EXPECT_EQ(c.expected, Describe(Find(c.where))) << WhereText(c.target, c.where);
  });
}

// Pins the size of a table together with its final row, so both a lost row and one appended after
// the stated end are noticed.
TEST_F(OldTables, LastRows) {
  struct Case {
    int target;
    // Serves as the expected size and, since rows count from 1, also as the number of the last
    // row.
    int rows;
    std::string_view last;
  };
  const std::vector<Case> cases = {
      {18, 1063, "proc LoadAllImportsForDll (40:PAnsiChar) dirs 5,53"},
      {20, 1041, "func GetThisModuleHandle (): LongWord"},
      {23, 1146, "func GetThisModuleHandle (): LongWord"},
  };
  ForEachTarget(cases, [this](const Case& c) {
    // Has to hold before Row(c.rows) is read: with another size that number would name a row that
    // is not the last, or none at all. ASSERT returns from the lambda here.
    ASSERT_EQ(static_cast<std::size_t>(c.rows), rows_.size()) << c.target;
    EXPECT_EQ(c.last, Describe(Row(c.rows))) << c.target;
  });
}

// No row passes the intrinsic flag; parameters are all named "x".
TEST_F(OldTables, EveryElementIsPredefined) {
  // Starts at 1 because target 0 registers no System rows, which would leave nothing to check.
  for (int target = 1; target <= 23; ++target) {
    Run(target);
    // An empty string means that no row lacks the mark; otherwise the returned text appears in the
    // failure message.
    EXPECT_EQ("", FirstUnmarkedRow()) << "target " << target;
  }
}

// ---- runs of member rows --------------------------------------------------

// Every row of [first, last] is a member of the owner: a type named so (the
// latest of that name before the run), "@class" / "@intf" for the run's roots,
// "@text" for the built-in Text type, or "" for no owner at all.
struct OwnerRun {
  // Selects the table; first and last below are row numbers in it, both inclusive.
  int target;
  int first;
  int last;
  std::string_view owner;
};

// The run lengths tie in with member totals stated elsewhere. For target 15, rows 143 to 176 are
// 176 - 143 + 1 = 34 members of TWaitingThread, the total given in
// OwnersEndWithTheirStatedMembers. One owner may have several runs, as TSingleRec has in target
// 21, because other rows stand between its members.
const std::vector<OwnerRun> kOwnerRuns = {
    // clang-format off
    {1, 1, 17, ""}, {1, 28, 37, "TVarRec"},
    {3, 97, 99, "@intf"},
    {4, 80, 104, "@class"},
    {5, 116, 123, "TInterfacedObject"},
    {10, 424, 458, "@text"}, {10, 459, 460, "ITextDeviceFactory"},
    {15, 107, 137, "@class"}, {15, 143, 176, "TWaitingThread"}, {15, 409, 423, "TVariantManager"},
    {17, 119, 149, "@class"}, {17, 170, 203, "TSpinLock"}, {17, 220, 222, "@intf"},
    {18, 124, 156, "@class"}, {18, 174, 212, "TSpinLock"}, {18, 229, 231, "@intf"}, {18, 460, 474, "TVariantManager"},
    {18, 840, 857, "TSingleRec"}, {18, 864, 867, "TExtended80Rec"},
    {19, 178, 213, "TSpinLock"},
    {20, 177, 212, "TSpinLock"}, {20, 460, 474, "TVariantManager"},
    {21, 555, 563, "TPtrWrapper"}, {21, 565, 619, "TMarshal"}, {21, 923, 927, "TSingleRec"}, {21, 944, 945, "TSingleRec"},
    {21, 947, 950, "TSingleHelper"},
    {23, 188, 223, "TSpinLock"},
    // clang-format on
};

// Works out the owner element first, then checks each row of the run against that one pointer.
// Comparing pointers rather than names matters because two types in a table can bear the same
// name.
TEST_F(OldTables, MemberRunsEndOnTheirOwner) {
  ForEachTarget(kOwnerRuns, [this](const OwnerRun& c) {
    SCOPED_TRACE("target " + std::to_string(c.target) + " rows " + std::to_string(c.first) + "-" +
                 std::to_string(c.last));
    // Stays null for a run whose stated owner is "", so the comparison below then demands members
    // without an owner.
    const model::TAbsBaseElement* expected = nullptr;
    if (c.owner == "@class") {
      // Read after the table has run, so this is the root that the target itself left behind.
      expected = model::RootClassType();
    } else if (c.owner == "@intf") {
      expected = model::RootInterfaceType();
    } else if (c.owner == "@text") {
      expected = BuiltInType(BuiltInSlot::kBuiltInText);
    } else if (!c.owner.empty()) {
      // There is no break, so the last match before the run wins. Stopping short of c.first keeps
      // a later registration of the same name from being taken: for TVarRec in target 1 only rows
      // 1 to 27 are searched.
      for (int row = 1; row < c.first; ++row)
        if (Row(row)->IsType() && Row(row)->GetName() == c.owner) expected = Row(row);
    }
    if (!c.owner.empty()) {
      // Without this check a missing owner would leave expected null, and members that wrongly
      // have no owner would match it.
      ASSERT_NE(nullptr, expected) << "owner " << c.owner << " is not registered";
    }
    // The upper bound is inclusive, so {3, 97, 99} covers three rows.
    for (int row = c.first; row <= c.last; ++row) {
      const model::TAbsBaseElement* e = Row(row);
      ASSERT_NE(nullptr, e) << "row " << row;
      // Needed beside the owner comparison: in a run with no owner, a row that is no member but
      // has a null link would satisfy the comparison alone.
      EXPECT_TRUE(IsMember(*e)) << "row " << row << ": " << Describe(e);
      EXPECT_EQ(expected, e->GetOwnerLink()) << "row " << row << ": " << Describe(e);
    }
  });
}

// Counts the members hanging on a type over the whole table, wherever their rows stand, where
// MemberRunsEndOnTheirOwner looks at fixed stretches of rows.
TEST_F(OldTables, OwnersEndWithTheirStatedMembers) {
  struct Case {
    int target;
    std::string_view owner;
    std::string_view name;  // "" for every member
    // Zero is a real expectation: the type is registered, yet its members went to another type or
    // do not exist.
    int members;
  };
  // In target 15 TWaitingThread holds 34 members, three of them named Enter, while TMonitor has
  // none. A name may count more than once within one owner: IEnumerator in target 16 has two
  // fields called Current, at rows 210 and 211.
  const std::vector<Case> cases = {
      {15, "TWaitingThread", "", 34}, {15, "TWaitingThread", "Enter", 3}, {15, "TMonitor", "", 0},
      {16, "TMonitor", "Enter", 3},   {16, "IEnumerator", "Current", 2},  {16, "IComparable", "CompareTo", 2},
      {17, "TMonitor", "", 0},        {17, "PackageInfoTable", "", 2},    {18, "TMonitor", "", 0},
      {18, "TSpinLock", "", 39},      {21, "TMethod", "", 8},             {21, "TDoubleHelper", "", 0},
      {21, "TExtended80Rec", "Frac", 0}, {20, "TExceptionRecord", "", 0}, {23, "TExceptionRecord", "", 0},
  };
  ForEachTarget(cases, [this](const Case& c) {
    // Takes the first type of that name, so members hanging on a later registration of the same
    // name would not be counted.
    const model::TAbsBaseElement* owner = Find(Where{"type", 1, c.owner});
    // Keeps the cases that expect 0 meaningful, as an unregistered type must not pass for one
    // without members.
    ASSERT_NE(nullptr, owner) << c.target << " " << c.owner;
    int n = 0;
    // The condition adds 0 or 1 per member; an empty c.name makes it true for each of them, which
    // yields the full total.
    for (const std::string& name : MembersOf(owner)) n += c.name.empty() || name == c.name;
    EXPECT_EQ(c.members, n) << c.target << " " << c.owner << " " << c.name;
  });
}

// ---- roots and names registered twice -------------------------------------

TEST_F(OldTables, RootsOfEachTable) {
  struct Case {
    int target;
    std::string_view root_class;      // "" for none
    std::string_view root_interface;  // "" for none
  };
  // Targets 8, 10, 12 and 14 have a root interface but no root class, and target 1 has neither.
  // The interface is IUnknown for targets 3 to 5 and IInterface from target 6 on.
  const std::vector<Case> cases = {
      {1, "", ""},        {2, "TObject", ""}, {3, "TObject", "IUnknown"}, {4, "TObject", "IUnknown"},
      {5, "TObject", "IUnknown"}, {6, "TObject", "IInterface"}, {7, "TObject", "IInterface"},
      {8, "", "IInterface"}, {10, "", "IInterface"}, {12, "", "IInterface"}, {14, "", "IInterface"},
      {15, "TObject", "IInterface"}, {23, "TObject", "IInterface"},
  };
  // A plain loop instead of ForEachTarget, because each case needs a run of target 87 directly
  // before its own.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    // A run of another target first: its roots must not carry over.
    Run(87);
    // Replaces the state left by target 87. For target 1 both roots must be null again, although
    // the run before has just set them.
    Run(c.target);
    // A null root is turned into "", the same mark the cases use for none, so one comparison
    // covers both outcomes.
    EXPECT_EQ(c.root_class, model::RootClassType() != nullptr ? model::RootClassType()->GetName() : "");
    EXPECT_EQ(c.root_interface, model::RootInterfaceType() != nullptr ? model::RootInterfaceType()->GetName() : "");
  }
}

// The type lookup finds the first registration of a name, the by-name
// element array holds the last one.
TEST_F(OldTables, NamesRegisteredTwice) {
  struct Case {
    int target;
    std::string_view name;
    // 0 marks a name that is registered just once; last_row is then not read.
    int first_row;
    int last_row;
  };
  // For {6, "PackageInfo", 368, 621} the type lookup must give row 368 and the by-name array row
  // 621. HINST in target 23 is the counter-case, with a single registration that both must return.
  const std::vector<Case> cases = {
      {6, "PackageInfo", 368, 621},  {9, "PackageInfo", 371, 650},   {11, "PackageInfo", 402, 701},
      {13, "PackageInfo", 402, 702}, {15, "PackageInfo", 505, 844},  {16, "PackageInfo", 535, 940},
      {17, "HINST", 620, 967},       {17, "PackageInfo", 545, 968},  {18, "HINST", 642, 1005},
      {18, "PackageInfo", 565, 1006}, {20, "PackageInfo", 574, 1038}, {20, "PInitContext", 902, 1037},
      {22, "HINST", 724, 1119},      {23, "PInitContext", 1007, 1142}, {23, "PackageInfo", 655, 1143},
      {23, "HINST", 0, 0},
  };
  ForEachTarget(cases, [this](const Case& c) {
    SCOPED_TRACE(std::to_string(c.target) + " " + std::string(c.name));
    // Collects the position of each type with this name, in table order, whatever its kind.
    const std::vector<int> rows =
        PositionsWhere([&](const model::TAbsBaseElement& e) { return e.IsType() && e.GetName() == c.name; });
    if (c.first_row == 0) {
      // ASSERT guards the use of rows[0] below, which would be out of range if the name were
      // missing.
      ASSERT_EQ(1u, rows.size());
      EXPECT_EQ(Row(rows[0]), GetTypeAndKind(c.name).type);
      EXPECT_EQ(Row(rows[0]), ById(c.name));
      return;
    }
    // Compares the complete list, so a third registration fails just as a missing second one does.
    EXPECT_EQ((std::vector<int>{c.first_row, c.last_row}), rows);
    // The lookup must stay on the earlier element even though a later one has the same name;
    // parameters and fields that name the type depend on which one it finds.
    EXPECT_EQ(Row(c.first_row), GetTypeAndKind(c.name).type);
    EXPECT_EQ(Row(c.last_row), ById(c.name));
  });
}

// Target 10 registers four names twice; the types list keeps both, the array
// the later one.
TEST_F(OldTables, DotNetTypesRegisteredTwice) {
  // Both targets are held to the same row numbers, although their tables are not identical.
  for (int target : {10, 12}) {
    SCOPED_TRACE(target);
    Run(target);
    // Each tuple gives a name with its first and last row. TDate, for example, is at row 233 and
    // again at row 334, so the lookup must give the former and the array the latter.
    for (const auto& [name, first, last] :
         {std::tuple{"TCustomAttribute", 2, 9}, std::tuple{"Exception", 3, 56}, std::tuple{"TDate", 233, 334},
          std::tuple{"TTime", 234, 335}}) {
      EXPECT_EQ(Row(first), GetTypeAndKind(name).type) << name;
      EXPECT_EQ(Row(last), ById(name)) << name;
    }
  }
}

// ---- families and directives ----------------------------------------------

TEST_F(OldTables, MemberFamilies) {
  // constructors, destructors, functions (class, record, interface), procedures (the same), operators
  struct Case {
    int target;
    // In the order constructors, destructors, functions, procedures, operators; the loop that
    // fills got must use the same indexes.
    std::array<int, 5> counts;
    // A negative number would leave the class methods unchecked.
    int class_methods;
  };
  // The sums keep the shares of classes, records and interfaces visible. For target 15 the counts
  // are 3 + 1 + 54 + 23 + 0 = 81, and for target 10 they are 31 + 0 + 133 + 10 + 54 = 228; these
  // equal the method totals stated for the two tables in old_targets_test.cpp.
  const std::vector<Case> cases = {
      {15, {3, 1, 28 + 12 + 14, 9 + 13 + 1, 0}, 28},
      {10, {31, 0, 32 + 98 + 3, 6 + 3 + 1, 54}, 50},
  };
  ForEachTarget(cases, [this](const Case& c) {
    std::array<int, 5> got{};
    int class_methods = 0;
    // Goes over all rows, not only members; each predicate adds 0 or 1 to its own slot.
    for (const model::TAbsBaseElement* e : rows_) {
      got[0] += e->IsConstructor();
      got[1] += e->IsDestructor();
      got[2] += e->IsStrucFunction();
      got[3] += e->IsStrucProcedure();
      got[4] += e->IsOperator();
      // The membership test comes first, so IsClassMethod is asked of member rows only.
      class_methods += IsMember(*e) && e->IsClassMethod();
    }
    EXPECT_EQ(c.counts, got) << c.target;
    if (c.class_methods >= 0) {
      EXPECT_EQ(c.class_methods, class_methods) << c.target;
    }
  });
}

// Tells generic types from others by their parameter count rather than by the "<>" in the name.
TEST_F(OldTables, GenericTypes) {
  struct Case {
    int target;
    int generic_types;
  };
  // Target 16 has none, unlike its neighbours 15 and 17: it registers a plain type named T
  // instead, and CompareTo of IComparable takes a parameter of that type.
  const std::vector<Case> cases = {{15, 4}, {16, 0}, {17, 5}, {18, 5}, {21, 5}, {22, 5}, {23, 5}};
  ForEachTarget(cases, [this](const Case& c) {
    const std::vector<int> rows =
        PositionsWhere([](const model::TAbsBaseElement& e) { return e.IsType() && e.GetGenericParamCount() > 0; });
    EXPECT_EQ(static_cast<std::size_t>(c.generic_types), rows.size()) << c.target;
  });
  // Runs the table again because the loop above has gone through other targets, and rows_ holds
  // only the latest one.
  Run(15);
  std::vector<std::string> names;
  for (int row : PositionsWhere([](const model::TAbsBaseElement& e) { return e.IsType() && e.GetGenericParamCount() > 0; }))
    names.push_back(Row(row)->GetName());
  // The order is that of registration, and the names keep their empty angle brackets.
  EXPECT_EQ((std::vector<std::string>{"IEnumerator<>", "IEnumerable<>", "IComparable<>", "IEquatable<>"}), names);
}

TEST_F(OldTables, FieldsWithoutATypeNameAndDirectiveTotals) {
  struct Case {
    int target;
    // Judged by the table row's own type name, not by the result: a field that names an unknown
    // type also ends without a type element but is not counted here.
    int untyped_fields;  // field rows that pass no type name; -1 when not stated
    int overload_rows;
    int asm_body_rows;
    // Counted by directive 44, which the loop looks for in each field row.
    int property_fields;  // fields with read
  };
  // Only target 15 and target 10 state overload and asm totals, and only target 10 states property
  // fields; -1 switches the other checks off.
  const std::vector<Case> cases = {{7, 99, -1, -1, -1}, {15, 111, 78, 36, -1}, {10, 26, 51, 0, 17}};
  ForEachTarget(cases, [this](const Case& c) {
    SCOPED_TRACE(c.target);
    int untyped = 0, properties = 0;
    // rows_ and table_rows_ run in parallel, so one index gives the registered element and the
    // table row it came from.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      if (table_rows_[i]->family != RowFamily::kField) continue;
      // Stands before the type name test on purpose: a property field counts whether or not it
      // names a type.
      properties += rows_[i]->Directives().Has(44);
      if (!table_rows_[i]->type_name.empty()) continue;
      ++untyped;
      // The index is raised by one to print the row number in the form the other tests use.
      EXPECT_EQ(nullptr, rows_[i]->GetTypeElement()) << "row " << i + 1;
      EXPECT_EQ(0, rows_[i]->GetTypeKind()) << "row " << i + 1;
    }
    if (c.untyped_fields >= 0) {
      EXPECT_EQ(c.untyped_fields, untyped);
    }
    // This one condition also governs the asm total, so a case that states asm_body_rows has to
    // state overload_rows too.
    if (c.overload_rows >= 0) {
      EXPECT_EQ(c.overload_rows, RowsWithDirective(36));
      EXPECT_EQ(c.asm_body_rows, RowsWithDirective(5));
    }
    if (c.property_fields >= 0) {
      EXPECT_EQ(c.property_fields, properties);
    }
  });
}

}  // namespace
}  // namespace predefined::spot
