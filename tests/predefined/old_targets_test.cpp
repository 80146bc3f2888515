// The System tables of the oldest targets (Borland Pascal 7 to Delphi XE3):
// what each registers through the real routines, the roots they leave, and
// the rows whose outcome is easy to get wrong (fall-back owners, aliases,
// names registered twice).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>
#include <string>
#include <vector>

#include "predefined/intrinsic_functions.h"
#include "predefined/embedded_tables.h"
#include "predefined/table_runner.h"
#include "registry_fixture.h"

namespace predefined {
namespace {

using PredefinedOldTargets = RegistryTest;

// What one run of a System table left behind, gathered by RunSystem for the tests to compare. The
// strings are copies, so the sequences of two runs can be held side by side. The owners are plain
// pointers to elements of that run, so tests match them against lookups made before the next run
// begins.
struct Registered {
  // Indexed by RowFamily, and holding only what the System table added.
  std::array<int, kRowFamilyCount> counts{};
  int total = 0;
  // "family name" per row, in registration order, and each member's owner.
  std::vector<std::string> sequence;
  // Fields and methods only, as pairs of name and owner; the owner is null when the row found
  // none.
  std::vector<std::pair<std::string, model::TAbsBaseElement*>> members;
};

// Registers the target's built-in types and intrinsics, then its System table
// with an observer, as a run does.
class PredefinedOldTargetRun : public RegistryTest {
 protected:
  // Returns an empty result when the target has no System table, so callers that need rows must
  // check for them.
  Registered RunSystem(int target) {
    // The order counts: a new run first, then the built-in types and intrinsics, and the System
    // table last, since its rows can refer to what is already registered, such as the built-in
    // Text type.
    NewRun(target);
    CreateBuiltInIdentifiers();
    CreateIntrinsicFuncs();
    // The registration counters already include the built-in types and intrinsics at this point,
    // so their values are kept and subtracted later.
    const std::array<int, kRowFamilyCount> before = RegistrationCounts();
    Registered out;
    const PredefinedTable* table = FindTable(TableFamily::kSystem, target);
    if (table == nullptr) return out;
    // The observer is called with each row and the element made from it, which yields the sequence
    // in registration order.
    RunTable(*table, target, [&](const TableRow& row, model::TAbsBaseElement* e) {
      out.sequence.push_back(std::string(RowFamilyName(row.family)) + " " + e->GetName());
      if (row.family == RowFamily::kField || row.family == RowFamily::kMethod)
        out.members.emplace_back(e->GetName(), e->GetOwnerLink());
    });
    for (int f = 0; f < kRowFamilyCount; ++f) {
      // The difference is the System table's own share; total is then the sum over the families.
      out.counts[f] = RegistrationCounts()[f] - before[f];
      out.total += out.counts[f];
    }
    return out;
  }

  // Members registered with that owner, in order.
  static std::vector<std::string> MembersOf(const Registered& run, const model::TAbsBaseElement* owner) {
    std::vector<std::string> names;
    for (const auto& [name, o] : run.members)
      if (o == owner && owner != nullptr) names.push_back(name);
    return names;
  }
  // Covers the case that MembersOf leaves out, namely members whose owner is null.
  static int OwnerlessMembers(const Registered& run) {
    int n = 0;
    for (const auto& m : run.members) n += m.second == nullptr;
    return n;
  }
};

struct StatedCounts {
  int target;
  // Equals the sum of by_family; for target 1 that is 29 + 1 + 0 + 10 + 17 + 0 + 2 + 0 = 59.
  int total;
  std::array<int, kRowFamilyCount> by_family;  // const type root field method func proc var
};

// The sizes the old targets' tables are specified with.
constexpr StatedCounts kStated[] = {
    {0, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
    {1, 59, {29, 1, 0, 10, 17, 0, 2, 0}},
    {2, 202, {36, 19, 1, 50, 19, 28, 16, 33}},
    {3, 308, {55, 44, 2, 75, 33, 35, 19, 45}},
    {4, 345, {60, 48, 2, 80, 36, 42, 27, 50}},
    {5, 356, {61, 50, 2, 80, 38, 42, 31, 52}},
    {6, 623, {127, 130, 2, 181, 41, 46, 44, 52}},
    {7, 621, {127, 131, 2, 184, 41, 46, 42, 48}},
    {8, 532, {60, 99, 1, 80, 228, 44, 12, 8}},
    {9, 652, {128, 133, 2, 185, 42, 60, 44, 58}},
    {10, 532, {60, 99, 1, 80, 228, 44, 12, 8}},
    {11, 703, {136, 143, 2, 200, 42, 69, 50, 61}},
    {12, 532, {60, 99, 1, 80, 228, 44, 12, 8}},
    {13, 704, {136, 143, 2, 200, 42, 69, 50, 62}},
    {14, 532, {60, 99, 1, 80, 228, 44, 12, 8}},
    {15, 846, {147, 172, 2, 219, 81, 96, 60, 69}},
    {16, 942, {160, 191, 2, 263, 83, 105, 65, 73}},
    {17, 970, {164, 206, 2, 259, 90, 110, 67, 72}},
    {18, 1063, {177, 223, 2, 277, 110, 125, 72, 77}},
    {19, 1070, {179, 227, 2, 277, 112, 124, 71, 78}},
    {20, 1041, {178, 214, 2, 262, 110, 129, 73, 73}},
    {21, 1168, {185, 236, 2, 282, 188, 125, 72, 78}},
    {22, 1176, {187, 241, 2, 282, 190, 124, 71, 79}},
    {23, 1146, {186, 227, 2, 267, 188, 129, 73, 74}},
};

// Comparing the counts as text prints all eight numbers of both sides in one line when a family
// differs.
std::string Text(const std::array<int, kRowFamilyCount>& counts) {
  std::string out;
  for (int n : counts) out += std::to_string(n) + " ";
  return out;
}

TEST_F(PredefinedOldTargetRun, EveryOldTargetRegistersItsStatedRows) {
  for (const StatedCounts& c : kStated) {
    SCOPED_TRACE(c.target);
    // Target 0 is exempt, as it states zero rows and an empty result satisfies it. For the others
    // a missing table is reported by itself, and the loop goes on to the next target.
    if (c.target > 0 && FindTable(TableFamily::kSystem, c.target) == nullptr) {
      ADD_FAILURE() << "no System table";
      continue;
    }
    const Registered run = RunSystem(c.target);
    EXPECT_EQ(c.total, run.total);
    EXPECT_EQ(Text(c.by_family), Text(run.counts));
  }
}

// A run keeps no root of an earlier run: a table without a root class (or
// without a root interface) must not hang members on a stale element.
TEST_F(PredefinedOldTargets, RootsOfAnEarlierRunDoNotCarryOver) {
  // Gives the later runs something to inherit: with target 87 the two roots are set, which the
  // checks below confirm if that table is present.
  SetUpTarget(87);
  if (FindTable(TableFamily::kSystem, 87) != nullptr) {
    ASSERT_NE(nullptr, model::RootClassType());
    ASSERT_NE(nullptr, model::RootInterfaceType());
  }
  SetUpTarget(0);
  EXPECT_EQ(nullptr, model::RootClassType());
  EXPECT_EQ(nullptr, model::RootInterfaceType());
  EXPECT_EQ(nullptr, TypeNamed("TObject"));

  struct Roots {
    int target;
    bool root_class;
    bool root_interface;
  };
  // Covers the combinations neither, class only and interface only, each after a fresh run of
  // target 87.
  for (const Roots& c : {Roots{1, false, false}, Roots{2, true, false}, Roots{10, false, true}, Roots{14, false, true}}) {
    SCOPED_TRACE(c.target);
    SetUpTarget(87);
    SetUpTarget(c.target);
    EXPECT_EQ(c.root_class ? TypeNamed("TObject") : nullptr, model::RootClassType());
    EXPECT_EQ(c.root_interface ? TypeNamed("IInterface") : nullptr, model::RootInterfaceType());
  }
  // Target 3 stands apart because its root interface is IUnknown, while the loop above looks for
  // IInterface.
  SetUpTarget(87);
  SetUpTarget(3);
  ASSERT_NE(nullptr, model::RootClassType());
  EXPECT_EQ(TypeNamed("TObject"), model::RootClassType());
  EXPECT_EQ(TypeNamed("IUnknown"), model::RootInterfaceType());
}

TEST_F(PredefinedOldTargetRun, Target0RegistersNoSystemRow) {
  EXPECT_EQ(0, RunSystem(0).total);
  SetUpTarget(0);
  // These names belong to System tables or intrinsics of other targets; none may be found in the
  // by-name array for target 0.
  for (const char* name : {"TObject", "TVarRec", "vtInteger", "HeapList", "FSafeDivide"}) EXPECT_EQ(nullptr, ById(name)) << name;
}

// Delphi 1 names the root class for its TObject methods but registers none.
TEST_F(PredefinedOldTargetRun, Target1MethodsHaveNoOwner) {
  // Run first so that a stale root class would exist; if it carried over, the methods of target 1
  // would get an owner.
  RunSystem(87);
  const Registered run = RunSystem(1);
  // 10 fields and 17 methods. The fields all hang on TVarRec, and the methods are the 17 without
  // an owner.
  ASSERT_EQ(27u, run.members.size());
  EXPECT_EQ(17, OwnerlessMembers(run));
  EXPECT_EQ(nullptr, TypeNamed("TObject"));
  model::TPascalType* var_rec = TypeNamed("TVarRec");
  ASSERT_NE(nullptr, var_rec);
  EXPECT_EQ(10u, MembersOf(run, var_rec).size());
  EXPECT_EQ(0, model::AsBase(ById("HeapList"))->GetTypeKind());  // a constant here
}

// Requires IInterface to be absent as well, so the root is not merely one of two candidates.
TEST_F(PredefinedOldTargetRun, Delphi3To5RootInterfaceIsIUnknown) {
  for (int t : {3, 4, 5}) {
    SCOPED_TRACE(t);
    const Registered run = RunSystem(t);
    model::TPascalType* root = model::RootInterfaceType();
    ASSERT_NE(nullptr, root);
    EXPECT_EQ("IUnknown", root->GetName());
    EXPECT_EQ(nullptr, TypeNamed("IInterface"));
    EXPECT_EQ((std::vector<std::string>{"QueryInterface", "_AddRef", "_Release"}), MembersOf(run, root));
  }
  // Totals of the root class: for target 4 the 25 members are the rows 80 to 104 that the spot
  // test lists as one run.
  for (auto [t, n] : {std::pair{2, 19u}, std::pair{3, 23u}, std::pair{4, 25u}, std::pair{7, 25u}}) {
    SCOPED_TRACE(t);
    const Registered run = RunSystem(t);
    EXPECT_EQ(n, MembersOf(run, model::RootClassType()).size());
  }
}

// The same type name has kind 23 in target 4 and kind 19 in target 5, so the kind must come from
// the table of the current run.
TEST_F(PredefinedOldTargetRun, HresultKindFollowsTheTarget) {
  RunSystem(4);
  ASSERT_NE(nullptr, TypeNamed("HRESULT"));
  EXPECT_EQ(23, TypeNamed("HRESULT")->GetTypeKind());
  RunSystem(5);
  EXPECT_EQ(19, TypeNamed("HRESULT")->GetTypeKind());
}

// A name registered twice as a type: the lookup finds the first, the array holds the last.
TEST_F(PredefinedOldTargetRun, PackageInfoRegisteredTwice) {
  for (int t : {6, 9, 11, 13, 15}) {
    SCOPED_TRACE(t);
    RunSystem(t);
    model::TPascalType* first = TypeNamed("PackageInfo");
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(28, first->GetTypeKind());
    model::TAbsElement* last = ById("PackageInfo");
    ASSERT_NE(nullptr, last);
    // Two separate elements must exist; if the second registration reused the first, one of the
    // two kind checks would fail as well.
    EXPECT_NE(first, last);
    EXPECT_EQ(0, model::AsBase(last)->GetTypeKind());
  }
}

// Targets 8 and 10 must give the same rows, and so must 12 and 14, but the two pairs differ from
// each other. Their counts are equal in all families, so only the row sequence can show that
// difference.
TEST_F(PredefinedOldTargetRun, DotNetTablesAreSharedAndHangMembersOnText) {
  const std::vector<std::string> d8 = RunSystem(8).sequence;
  // Run after target 8 and kept whole, because the owner lookups below need the elements of the
  // latest run.
  const Registered d2005 = RunSystem(10);
  EXPECT_EQ(d8, d2005.sequence);
  model::TPascalType* text = BuiltInType(BuiltInSlot::kBuiltInText);
  ASSERT_NE(nullptr, text);
  const std::vector<std::string> text_members = MembersOf(d2005, text);
  // ASSERT protects front() and back(); 35 matches rows 424 to 458 in the spot test.
  ASSERT_EQ(35u, text_members.size());
  EXPECT_EQ("Mode", text_members.front());
  EXPECT_EQ("DefaultTextLineBreakStyle", text_members.back());
  EXPECT_EQ(0, OwnerlessMembers(d2005));
  // The root interface is registered, yet no row of this table hangs on it.
  EXPECT_TRUE(MembersOf(d2005, model::RootInterfaceType()).empty());
  EXPECT_EQ(11u, MembersOf(d2005, TypeNamed("TObjectHelper")).size());

  const std::vector<std::string> d2007 = RunSystem(14).sequence;
  // Target 12 runs after 14 so that the built-in Text type read below belongs to the same run as
  // these members.
  const Registered d2006 = RunSystem(12);
  EXPECT_EQ(d2007, d2006.sequence);
  EXPECT_NE(d2005.sequence, d2006.sequence);
  const std::vector<std::string> moved = MembersOf(d2006, BuiltInType(BuiltInSlot::kBuiltInText));
  ASSERT_EQ(35u, moved.size());
  EXPECT_EQ("DefaultTextLineBreakStyle", moved.back());
}

TEST_F(PredefinedOldTargetRun, Delphi2007Win32AddsOneVariableToDelphi2006) {
  const std::vector<std::string> d2006 = RunSystem(11).sequence;
  std::vector<std::string> d2007 = RunSystem(13).sequence;
  ASSERT_EQ(704u, d2007.size());
  // Index 488 counts from 0 and is row 489 of the spot test. The size check above keeps the access
  // in range.
  EXPECT_EQ("var NeverSleepOnMMThreadContention", d2007[488]);
  // With that one row removed, the 703 left must equal the table of target 11 in content and
  // order.
  d2007.erase(d2007.begin() + 488);
  EXPECT_EQ(d2006, d2007);
}

// Members go to whichever type the table registered last before them, not to the type one might
// expect from their names. In targets 15 and 17 TMonitor is therefore registered but stays empty.
TEST_F(PredefinedOldTargetRun, MonitorMembersFollowTheTypeRegisteredLast) {
  struct Case {
    int target;
    const char* owner;
    const char* without;
    std::size_t members;
  };
  for (const Case& c : {Case{15, "TWaitingThread", "TMonitor", 34}, Case{16, "TMonitor", "", 31},
                        Case{17, "TSpinLock", "TMonitor", 37}}) {
    SCOPED_TRACE(c.target);
    if (FindTable(TableFamily::kSystem, c.target) == nullptr) continue;
    const Registered run = RunSystem(c.target);
    EXPECT_EQ(c.members, MembersOf(run, TypeNamed(c.owner)).size());
    // An empty string means there is no type to check for emptiness, as in target 16, where
    // TMonitor holds the members itself.
    if (*c.without) {
      EXPECT_TRUE(MembersOf(run, TypeNamed(c.without)).empty());
    }
  }
}

// Rows that the change lists of the later tables add, drop, rename or move.
TEST_F(PredefinedOldTargetRun, LaterTablesHaveTheirOwnRows) {
  struct Case {
    int target;
    const char* last;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  // Entries match whole strings of family and name. For target 19 "func FPower10" must be there
  // and "proc FPower10" must not, which catches a row that kept its name but has the wrong family.
  // Likewise "type TArray" in target 16 differs from "type TArray<>" in target 17.
  const Case cases[] = {
      {15, "proc VclExit", {"type IEnumerator<>", "type PackageInfo"}, {"type TSpinLock", "type TArray<>"}},
      {16, "proc VclExit", {"type T", "type TArray", "func GetDynaMethod"}, {"type IEnumerator<>", "type TSpinLock"}},
      {17, "proc VclExit", {"type TArray<>", "type TSpinLock", "const rePlatformNotImplemented"}, {"var envp"}},
      {18, "proc LoadAllImportsForDll", {"type TSingleRec", "func SetDliNotifyHook2"}, {"func SetDliNotifyHook"}},
      {19, "proc LoadAllImportsForDll", {"func FPower10", "type _TExitDllException"}, {"func RaiseList", "proc FPower10"}},
      {20, "func GetThisModuleHandle", {"func UTF8CompareLocale", "type TUnwinder"}, {"var CmdLine", "var UTF8CompareLocale"}},
      {21, "proc LoadAllImportsForDll", {"method FixArray<1>", "type TMarshal", "proc UTF8Encode"}, {"proc MemoryBarrier"}},
      {22, "proc LoadAllImportsForDll", {"func FPower10", "type TVarArgList"}, {"func SetRaiseList"}},
      {23, "func GetThisModuleHandle", {"var ArgValues", "type TRaisedException"}, {"var CmdLine", "func GetHeapStatus"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const Registered run = RunSystem(c.target);
    // back() on an empty vector is undefined, so a missing table has to stop the test here.
    ASSERT_FALSE(run.sequence.empty());
    EXPECT_EQ(c.last, run.sequence.back());
    for (const std::string& row : c.present)
      EXPECT_NE(run.sequence.end(), std::find(run.sequence.begin(), run.sequence.end(), row)) << row;
    for (const std::string& row : c.absent)
      EXPECT_EQ(run.sequence.end(), std::find(run.sequence.begin(), run.sequence.end(), row)) << row;
  }
}

TEST_F(PredefinedOldTargetRun, PointerSizedKindsOfWin64) {
  // Targets 18 and 21 expect kind 19 for IntPtr, and targets 19 and 22 expect kind 20.
  for (auto [t, kind] : {std::pair{18, 19}, std::pair{19, 20}, std::pair{21, 19}, std::pair{22, 20}}) {
    SCOPED_TRACE(t);
    RunSystem(t);
    ASSERT_NE(nullptr, TypeNamed("IntPtr"));
    EXPECT_EQ(kind, TypeNamed("IntPtr")->GetTypeKind());
    // The THandle kind goes with that of IntPtr: 24 where IntPtr has 20, and 23 where it has 19.
    EXPECT_EQ(kind == 20 ? 24 : 23, TypeNamed("THandle")->GetTypeKind());
  }
}

}  // namespace
}  // namespace predefined
