// The per-run set-up: the tables chosen by target, their order, the
// singletons, and what a second run leaves of the first.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "foundation/exceptions.h"
#include "predefined/intrinsic_functions.h"
#include "predefined/embedded_tables.h"
#include "predefined/table_runner.h"
#include "registry_fixture.h"

namespace predefined {
namespace {

using PredefinedSetup = RegistryTest;

// Prefers the counts stated in the table and falls back to counting its rows when the target has
// no #count line. In the fallback the expectation comes from the rows themselves, so it checks the
// registration but not the table. A target without a table gives empty counts.
FamilyCounts Stated(TableFamily family, int target) {
  const PredefinedTable* table = FindTable(family, target);
  if (table == nullptr) return {};
  const auto it = table->counts.find(target);
  return it == table->counts.end() ? table->CountRows(target) : it->second;
}

// Joining the numbers in RowFamily order lets one failed comparison show the counts of all
// families.
std::string Text(const std::array<int, kRowFamilyCount>& counts) {
  std::string out;
  for (int n : counts) out += std::to_string(n) + " ";
  return out;
}

// Types and intrinsic routines of every target, through the real routines.
TEST_F(PredefinedSetup, EveryTargetRegistersItsTypesAndIntrinsics) {
  for (int t = 0; t < kCompilerTargetCount; ++t) {
    SCOPED_TRACE(t);
    NewRun(t);
    // The types go first because the intrinsic rows name them. With an empty type list the lookup
    // would raise on the first such name.
    CreateBuiltInIdentifiers();
    CreateIntrinsicFuncs();
    std::array<int, kRowFamilyCount> expected{};
    const FamilyCounts types = Stated(TableFamily::kTypes, t);
    const FamilyCounts intrinsics = Stated(TableFamily::kIntrinsics, t);
    for (int f = 0; f < kRowFamilyCount; ++f) expected[f] = types.by_family[f] + intrinsics.by_family[f];
    // These two constants come from no table, so neither of the stated counts includes them.
    expected[static_cast<int>(RowFamily::kConst)] += 2;  // False and True
    EXPECT_EQ(Text(expected), Text(RegistrationCounts()));
    // Intrinsic tables can hold type rows too, so the type list is compared with the sum of both
    // tables and not with the type table alone.
    EXPECT_EQ(types.total + intrinsics.by_family[static_cast<int>(RowFamily::kType)], lists_.Types().GetCount());
    EXPECT_EQ(intrinsics.by_family[static_cast<int>(RowFamily::kFunc)], lists_.Functions().GetCount());
    EXPECT_EQ(intrinsics.by_family[static_cast<int>(RowFamily::kProc)], lists_.Procedures().GetCount());
    EXPECT_EQ(intrinsics.by_family[static_cast<int>(RowFamily::kVar)], lists_.Variables().GetCount());
  }
}

// Every file and every #count line, the System tables included: the real
// registration of that table for that target makes exactly those elements.
TEST_F(PredefinedSetup, EveryTableRegistersItsStatedCounts) {
  for (const EmbeddedTable& entry : EmbeddedTables()) {
    for (const auto& [target, stated] : entry.table.counts) {
      SCOPED_TRACE(entry.table.file_name + " target " + std::to_string(target));
      NewRun(target);
      // What the table relies on: the built-in types (and for System tables the intrinsics) first.
      if (entry.family != TableFamily::kTypes) CreateBuiltInIdentifiers();
      if (entry.family == TableFamily::kSystem) CreateIntrinsicFuncs();
      // This has to be a copy taken after the preparing stages. Their elements, False and True
      // among them, are already counted and must not be credited to the table under test.
      const std::array<int, kRowFamilyCount> before = RegistrationCounts();
      RunTable(entry.table, target);
      std::array<int, kRowFamilyCount> made{};
      for (int f = 0; f < kRowFamilyCount; ++f) made[f] = RegistrationCounts()[f] - before[f];
      EXPECT_EQ(Text(stated.by_family), Text(made));
    }
  }
}

TEST_F(PredefinedSetup, MissingSystemTableRegistersNothing) {
  int missing = 0;
  for (int t = 0; t < kCompilerTargetCount; ++t) {
    if (FindTable(TableFamily::kSystem, t) != nullptr) continue;
    SCOPED_TRACE(t);
    ++missing;
    SetUpTarget(t);
    // The counts are copied before NewRun clears them. The second pass then runs only the first
    // two stages, and equal counts mean that the System stage added nothing.
    const std::array<int, kRowFamilyCount> after_all = RegistrationCounts();
    NewRun(t);
    CreateBuiltInIdentifiers();
    CreateIntrinsicFuncs();
    EXPECT_EQ(Text(RegistrationCounts()), Text(after_all));
  }
  // With no target to try, the loop has checked nothing, so the test reports itself as skipped
  // instead of passed.
  if (missing == 0) GTEST_SKIP() << "every target has a System table";
}

TEST_F(PredefinedSetup, TargetBeyondTheLastRegistersOnlyFalseAndTrue) {
  for (int t : {107, 255}) {
    SCOPED_TRACE(t);
    SetUpTarget(t);
    ASSERT_EQ(2, lists_.Constants().GetCount());
    int total = 0;
    // Summing over all the lists rules out elements of any other class, not just additional
    // constants.
    for (const auto& list : lists_.Lists) total += list->GetCount();
    EXPECT_EQ(2, total);
    for (const char* name : {"False", "True"}) {
      model::TAbsElement* e = ById(name);
      ASSERT_NE(nullptr, e) << name;
      // Kind 3 is set although no Boolean type exists in this run, so the kind of these constants
      // does not depend on a type lookup.
      EXPECT_EQ(3, model::AsBase(e)->GetTypeKind());
      EXPECT_TRUE(e->HasFlag(model::TElementFlag::kIntrinsic));
    }
  }
}

TEST_F(PredefinedSetup, StringMeansTheTargetsStringKind) {
  for (auto [target, kind] : {std::pair{1, 34}, {2, 33}, {87, 35}}) {
    SCOPED_TRACE(target);
    SetUpTarget(target);
    EXPECT_EQ(kind, GetTypeAndKind("string").kind);
    // The word "string" has a kind but never a type element, even when the target registers a
    // string type of that kind. Callers have to work with the kind.
    EXPECT_EQ(nullptr, GetTypeAndKind("string").type);
    // The result of Copy on strings (the first Copy) follows the same rule.
    for (model::TAbsElement* e : lists_.Functions()) {
      auto* f = model::AsSubprog(e);
      if (f->GetName() != "Copy") continue;
      EXPECT_EQ(kind, f->GetResultElement()->GetTypeKind());
      EXPECT_EQ(kind, f->GetParam(0)->GetTypeKind());
      // Stops at the first Copy, because the later overloads do not take strings and their kinds
      // say nothing about this rule.
      break;
    }
  }
}

TEST_F(PredefinedSetup, PointerGivesTheTargetsPointerType) {
  SetUpTarget(87);
  model::TPascalType* pointer = BuiltInType(BuiltInSlot::kBuiltInPointer);
  ASSERT_NE(nullptr, pointer);
  EXPECT_EQ("Pointer", pointer->GetName());
  // The lookup and the slot have to give the same element, since "Pointer" is answered from the
  // slot.
  EXPECT_EQ(pointer, GetTypeAndKind("Pointer").type);
  EXPECT_EQ(28, GetTypeAndKind("POINTER").kind);
}

TEST_F(PredefinedSetup, Target87BuiltInTypes) {
  const char* kExpected =
      "AnsiChar 4,AnsiString 33,Boolean 3,Byte 21,ByteBool 3,Cardinal 23,Char 5,Comp 14,Currency 14,Double 14,"
      "Extended 14,Int64 20,Integer 19,LongBool 3,LongInt 19,LongWord 23,NativeInt 20,NativeUInt 24,"
      "OpenString 33,PAnsiChar 26,PChar 27,Pointer 28,PWideChar 27,Real 14,Real48 14,ShortInt 17,"
      "ShortString 34,Single 14,SmallInt 18,Text 12,TextFile 12,UInt64 24,UnicodeString 35,Variant 37,"
      "WideChar 5,WideString 36,Word 22,WordBool 3,";
  for (int target : {87, 75}) {
    SCOPED_TRACE(target);
    NewRun(target);
    // Only the built-in stage runs, so types that come from the intrinsic or System tables cannot
    // enter the list.
    CreateBuiltInIdentifiers();
    std::string got;
    for (model::TAbsElement* e : lists_.Types())
      got += e->GetName() + " " + std::to_string(model::AsType(e)->GetTypeKind()) + ",";
    // The whole sequence is compared, so an added or missing type, a changed kind, a different
    // spelling and a different order all fail here.
    EXPECT_EQ(kExpected, got);
  }
}

// Kinds that differ between targets, as the built-in type tables give them.
TEST_F(PredefinedSetup, BuiltInKindsThatDependOnTheTarget) {
  struct Case {
    int target;
    const char* type;
    int kind;  // -1: not registered
  };
  const Case kCases[] = {
      {0, "Integer", 18},   {1, "Integer", 18},    {1, "SmallInt", 18},  {2, "Integer", 19},
      {1, "OpenString", 34}, {2, "OpenString", 33}, {0, "OpenString", -1}, {0, "Cardinal", -1},
      {13, "Char", 4},      {15, "Char", 5},       {13, "PChar", 26},    {15, "PChar", 27},
      {24, "PChar", 5},     {25, "PChar", 5},      {26, "PChar", 27},    {27, "PChar", 27},
      {29, "PChar", 27},    {33, "PChar", 5},      {34, "PChar", 5},     {103, "PChar", 5},
      {103, "PWideChar", 27}, {19, "NativeInt", 20}, {19, "NativeUInt", 24}, {20, "NativeInt", 19},
      {51, "NativeInt", 19}, {51, "NativeUInt", 23}, {75, "NativeInt", 20}, {106, "NativeInt", 19},
      {87, "LongInt", 19},  {87, "LongWord", 23},  {2, "WideString", -1}, {3, "Int64", -1},
      {6, "UInt64", -1},    {14, "UnicodeString", -1}, {8, "Comp", -1},   {12, "Variant", -1},
      {12, "WideString", 36}, {58, "AnsiString", -1}, {58, "ShortString", -1}, {57, "Real48", 14},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.target) + " " + c.type);
    // The targets jump back and forth between cases, so each case needs a new run; a type left by
    // the previous target would make the -1 rows fail.
    NewRun(c.target);
    CreateBuiltInIdentifiers();
    // TypeNamed ignores case, which is why the exact spelling is compared separately below.
    model::TPascalType* type = TypeNamed(c.type);
    if (c.kind < 0) {
      EXPECT_EQ(nullptr, type);
    } else {
      ASSERT_NE(nullptr, type);
      EXPECT_EQ(c.kind, type->GetTypeKind());
      EXPECT_EQ(c.type, type->GetName());  // registered with the case of the list
    }
  }
}

// Names, parameter kinds and directives of everything but the built-in types
// (whose kinds differ between targets of one group, PChar for one).
std::string Registrations(const model::TIdentifierLists& lists) {
  std::string out;
  for (int i = 0; i < model::kIdListCount; ++i) {
    if (i == static_cast<int>(model::TIdListIndex::kTypes)) continue;
    for (model::TAbsElement* e : *lists.Lists[i]) {
      // An element reads as its name, a colon and the directive bits in decimal, then a comma and
      // a kind for each parameter. With bit 36 alone and one parameter of kind 41, ChDir would
      // read "ChDir:68719476736,41". The types of parameters and results are left out, so two
      // targets that differ only there compare as equal.
      out += e->GetName() + ":" + std::to_string(e->Directives().Bits());
      if (const model::TAbsSubprog* s = model::AsSubprog(e))
        for (int p = 0; p < s->GetParamCount(); ++p) out += "," + std::to_string(s->GetParam(p)->GetParamKind());
      out += " ";
    }
  }
  return out;
}

// Targets whose intrinsic tables make the same registrations.
TEST_F(PredefinedSetup, IdenticalIntrinsicTables) {
  const std::vector<std::vector<int>> kGroups = {
      {4, 5}, {6, 7}, {8, 14}, {10, 12}, {17, 18, 19, 21, 22, 24, 25, 29, 30, 35, 36},
      {20, 23, 26, 27, 28, 31, 32, 33, 34, 37, 38, 39, 40}, {41, 75, 87, 104}, {43, 58, 91, 106}};
  for (const auto& group : kGroups) {
    std::string first;
    for (int t : group) {
      SCOPED_TRACE(t);
      NewRun(t);
      CreateBuiltInIdentifiers();
      CreateIntrinsicFuncs();
      const std::string got = Registrations(lists_);
      // The first target of a group becomes the reference for the others. The text is never empty
      // after a run, because False and True are always in it, so the reference is set once per
      // group.
      if (first.empty()) first = got;
      EXPECT_EQ(first, got);
    }
  }
}

// Names and kinds are joined without separators, as in "AnsiChar4AnsiString33", in list order. Two
// targets compare as equal only when order and kinds agree too.
std::string TypeSequence(const model::TIdentifierLists& lists) {
  std::string out;
  for (model::TAbsElement* e : lists.Types()) out += e->GetName() + std::to_string(model::AsType(e)->GetTypeKind());
  return out;
}

TEST_F(PredefinedSetup, DotNetTargetsShareTypeTables) {
  for (auto [a, b] : {std::pair{8, 10}, {14, 12}}) {
    NewRun(a);
    CreateBuiltInIdentifiers();
    // The text is built before the next NewRun, which clears the pools that hold these elements.
    const std::string first = TypeSequence(lists_);
    NewRun(b);
    CreateBuiltInIdentifiers();
    EXPECT_EQ(first, TypeSequence(lists_));
  }
}

// TClass is "class of TObject" wherever System has a TObject; the .NET
// targets have none to give it.
TEST_F(PredefinedSetup, TClassReferencesTObject) {
  for (int target : {7, 15, 87, 96, 10}) {
    SCOPED_TRACE(target);
    SetUpTarget(target);
    model::TPascalType* tclass = TypeNamed("TClass");
    ASSERT_NE(nullptr, tclass);
    EXPECT_EQ(7, tclass->GetTypeKind());
    // For target 10 both sides are nullptr, so one comparison covers the targets with a TObject
    // and those without. The kind stays 7 in either case.
    EXPECT_EQ(model::RootClassType(), tclass->GetTypeElement());
  }
}

TEST_F(PredefinedSetup, Target1ExceptionClassUsesItsOwnTClass) {
  SetUpTarget(1);
  model::TPascalType* tclass = TypeNamed("TClass");
  ASSERT_NE(nullptr, tclass);
  EXPECT_EQ(7, tclass->GetTypeKind());
  model::TAbsElement* exception_class = nullptr;
  for (model::TAbsElement* e : lists_.Variables())
    if (e->GetName() == "ExceptionClass") exception_class = e;
  ASSERT_NE(nullptr, exception_class);
  // The variable's type was resolved by name to the TClass of this run, even though the target
  // registers no root class that TClass could refer to.
  EXPECT_EQ(tclass, model::AsBase(exception_class)->GetTypeElement());
  EXPECT_EQ(nullptr, model::RootClassType());
  EXPECT_EQ(nullptr, model::RootInterfaceType());
}

TEST_F(PredefinedSetup, MaxIntKindAndLastOverloadInTheArray) {
  NewRun(0);
  CreateBuiltInIdentifiers();
  CreateIntrinsicFuncs();
  // The kind of MaxInt follows that of Integer: 18 for target 0 and 19 for target 3.
  EXPECT_EQ(18, model::AsBase(ById("MaxInt"))->GetTypeKind());
  NewRun(3);
  CreateBuiltInIdentifiers();
  CreateIntrinsicFuncs();
  EXPECT_EQ(19, model::AsBase(ById("MaxInt"))->GetTypeKind());
  auto* pos = model::AsSubprog(ById("Pos"));
  ASSERT_NE(nullptr, pos);
  EXPECT_EQ(36, pos->GetParam(0)->GetTypeKind());  // the WideString form came last
  auto* set_length = ById("SetLength");
  // Both forms of SetLength share one name and so one place in the array, which the form
  // registered last, the array form, holds. The slots are what keeps the two apart.
  EXPECT_EQ(BuiltIn(BuiltInSlot::kIntrinsicSetLengthArray), set_length);
}

// Which targets fill which singletons.
TEST_F(PredefinedSetup, SingletonsPerTarget) {
  auto filled = [](BuiltInSlot slot) { return BuiltIn(slot) != nullptr; };
  for (int t = 0; t < kCompilerTargetCount; ++t) {
    SCOPED_TRACE(t);
    SetUpTarget(t);
    // These four targets have no GetMem, and two of them, 10 and 12, have no Assigned either. Code
    // that reads these slots has to expect nullptr.
    const bool net = t == 8 || t == 10 || t == 12 || t == 14;
    EXPECT_EQ(t != 10 && t != 12, filled(BuiltInSlot::kIntrinsicAssigned));
    EXPECT_EQ(!net, filled(BuiltInSlot::kIntrinsicGetMem));
    EXPECT_EQ(t >= 2, filled(BuiltInSlot::kIntrinsicSetLengthString));
    EXPECT_EQ(t >= 2, filled(BuiltInSlot::kIntrinsicSetLengthArray));
    for (BuiltInSlot slot : {BuiltInSlot::kIntrinsicAddr, BuiltInSlot::kIntrinsicDec, BuiltInSlot::kIntrinsicExit,
                             BuiltInSlot::kIntrinsicHigh, BuiltInSlot::kIntrinsicInc, BuiltInSlot::kIntrinsicLength,
                             BuiltInSlot::kIntrinsicLow, BuiltInSlot::kIntrinsicOrd, BuiltInSlot::kIntrinsicSizeOf,
                             BuiltInSlot::kBuiltInBoolean, BuiltInSlot::kBuiltInByte, BuiltInSlot::kBuiltInInteger,
                             BuiltInSlot::kBuiltInPointer, BuiltInSlot::kBuiltInShortInt, BuiltInSlot::kBuiltInText,
                             BuiltInSlot::kBuiltInWord})
      EXPECT_TRUE(filled(slot)) << BuiltInSlotName(slot);
    EXPECT_EQ(t >= 1, filled(BuiltInSlot::kBuiltInCardinal));
    EXPECT_EQ(t >= 1, filled(BuiltInSlot::kBuiltInSmallInt));
    EXPECT_EQ(t >= 4, filled(BuiltInSlot::kBuiltInInt64));
    EXPECT_EQ(t >= 7, filled(BuiltInSlot::kBuiltInUInt64));
    EXPECT_EQ(t >= 15, filled(BuiltInSlot::kBuiltInUnicodeString));
    EXPECT_EQ(t >= 2, filled(BuiltInSlot::kBuiltInPWideChar));
    // A missing AnsiChar is taken as the mark of these targets instead of a list of numbers. The
    // checks below then require AnsiString, PAnsiChar, ShortString and WideString to be missing
    // together with it.
    const bool mobile = t >= 15 && !filled(BuiltInSlot::kBuiltInAnsiChar);
    EXPECT_EQ(t >= 2 && !mobile, filled(BuiltInSlot::kBuiltInAnsiString));
    EXPECT_EQ(t >= 2 && !mobile, filled(BuiltInSlot::kBuiltInPAnsiChar));
    EXPECT_EQ(t >= 2 && !mobile, filled(BuiltInSlot::kBuiltInShortString));
    EXPECT_EQ(t >= 3 && !mobile, filled(BuiltInSlot::kBuiltInWideString));
    EXPECT_EQ(t == 0 || t == 1 ? 18 : 19, BuiltInType(BuiltInSlot::kBuiltInInteger)->GetTypeKind());
    // Every singleton holds an element of its own name.
    for (int s = 0; s < kBuiltInSlotCount; ++s) {
      model::TAbsBaseElement* e = BuiltIn(static_cast<BuiltInSlot>(s));
      if (e == nullptr) continue;
      std::string name(BuiltInSlotName(static_cast<BuiltInSlot>(s)));
      // rfind with position 0 tests for a prefix. The cut is the length of "Intrinsic" (9) or
      // otherwise of "BuiltIn" (7), so "IntrinsicGetMem" becomes "GetMem" and "BuiltInWord"
      // becomes "Word". A slot name with another prefix would be cut in the wrong place.
      name = name.substr(name.rfind("Intrinsic", 0) == 0 ? 9 : 7);
      // Two slots stand for one routine name, so the String and Array endings are dropped before
      // comparing.
      if (name.rfind("SetLength", 0) == 0) name = "SetLength";
      EXPECT_EQ(name, e->GetName());
    }
  }
}

TEST_F(PredefinedSetup, SafeReferenceFunctions) {
  EXPECT_FALSE(IsSafeRefFunction(nullptr));
  SetUpTarget(87);
  for (BuiltInSlot slot : {BuiltInSlot::kIntrinsicAddr, BuiltInSlot::kIntrinsicAssigned, BuiltInSlot::kIntrinsicGetMem,
                           BuiltInSlot::kIntrinsicHigh, BuiltInSlot::kIntrinsicLength, BuiltInSlot::kIntrinsicLow,
                           BuiltInSlot::kIntrinsicSetLengthString, BuiltInSlot::kIntrinsicSetLengthArray,
                           BuiltInSlot::kIntrinsicSizeOf})
  {
    // The call parser asks the full test of a project routine only when it is
    // named like Supports: a safe built-in must be a predefined element.
    EXPECT_TRUE(IsSafeRefFunction(BuiltIn(slot))) << BuiltInSlotName(slot);
    EXPECT_TRUE(BuiltIn(slot)->IsPredefined()) << BuiltInSlotName(slot);
  }
  // The loop above would also pass if both slots held the same element, so this makes sure that
  // the two overloads are kept separately.
  EXPECT_NE(BuiltIn(BuiltInSlot::kIntrinsicSetLengthString), BuiltIn(BuiltInSlot::kIntrinsicSetLengthArray));
  for (BuiltInSlot slot : {BuiltInSlot::kIntrinsicInc, BuiltInSlot::kIntrinsicDec, BuiltInSlot::kIntrinsicExit,
                           BuiltInSlot::kIntrinsicOrd})
    EXPECT_FALSE(IsSafeRefFunction(BuiltIn(slot))) << BuiltInSlotName(slot);
  EXPECT_FALSE(IsSafeRefFunction(ById("SetString")));

  // Supports of SysUtils, declared in the analysed code.
  struct Case {
    const char* module;
    bool function;
    bool safe;
  };
  // The module name is compared without regard to case, with or without the "System." prefix. Both
  // conditions have to hold: a function in another module is refused, and so is a procedure called
  // Supports in SysUtils itself.
  const Case kCases[] = {{"sysutils", true, true}, {"System.SysUtils", true, true},
                         {"System.Classes", true, false}, {"SysUtils", false, false}};
  // Each case takes the next module index, so a routine cannot be matched with the module of an
  // earlier case.
  int index = 5;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.module);
    const auto at = source::MakeLocation(index++, 10);
    // The routine is given no module, only a location, so the module has to exist under the same
    // index for its name to be found.
    model::CreateModuleFromPool(c.module, source::MakeLocation(at.Module, 0), 15);
    model::TAbsElement* supports = c.function ? static_cast<model::TAbsElement*>(model::CreateFuncFromPool("Supports", at, 21))
                                              : model::CreateProcFromPool("Supports", at, 21);
    EXPECT_EQ(c.safe, IsSafeRefFunction(supports));
  }
  SetUpTarget(10);
  EXPECT_EQ(nullptr, BuiltIn(BuiltInSlot::kIntrinsicAssigned));
  // Target 10 leaves the Assigned slot empty. A plain comparison with the slots would match
  // nullptr against nullptr and answer true, so the null case has to be refused separately.
  EXPECT_FALSE(IsSafeRefFunction(nullptr));
}

// Everything the array holds is an element of the current run's lists.
void ExpectArrayOnlyFrom(const model::TIdentifierLists& lists) {
  std::set<const model::TAbsElement*> run;
  for (const auto& list : lists.Lists)
    for (model::TAbsElement* e : *list) run.insert(e);
  int highest = -1;
  const auto& array = PredefinedElementsById();
  // Empty places are normal: the array is indexed by string id, and many interned names belong to
  // no predefined element.
  for (int i = 0; i < array.GetCount(); ++i) {
    if (array[i] == nullptr) continue;
    EXPECT_TRUE(run.count(array[i])) << "slot " << i;
    highest = i;
  }
  // The count ends right after the highest filled place. With nothing registered, highest stays -1
  // and the count has to be 0.
  EXPECT_EQ(highest + 1, array.GetCount());
  for (int s = 0; s < kBuiltInSlotCount; ++s)
    if (auto* e = BuiltIn(static_cast<BuiltInSlot>(s))) {
      EXPECT_TRUE(run.count(e)) << s;
    }
}

TEST_F(PredefinedSetup, SecondRunKeepsNothingOfTheFirst) {
  SetUpTarget(87);
  // Shows that the first run did fill a slot that target 91 leaves empty. Without this, the
  // nullptr checks below could hold without anything having been cleared.
  ASSERT_NE(nullptr, BuiltIn(BuiltInSlot::kBuiltInAnsiString));
  SetUpTarget(91);
  ExpectArrayOnlyFrom(lists_);
  for (BuiltInSlot slot : {BuiltInSlot::kBuiltInAnsiChar, BuiltInSlot::kBuiltInAnsiString,
                           BuiltInSlot::kBuiltInPAnsiChar, BuiltInSlot::kBuiltInShortString,
                           BuiltInSlot::kBuiltInWideString})
    EXPECT_EQ(nullptr, BuiltIn(slot)) << BuiltInSlotName(slot);
  // The lookup by kind has to forget the first run too: kind 33 belonged to its AnsiString, while
  // 35 is registered again for target 91.
  EXPECT_EQ(nullptr, BuiltInTypeOfKind(33));
  EXPECT_NE(nullptr, BuiltInTypeOfKind(35));
  // CmdLine is registered by the System table, so its absence can be expected only when target 91
  // has no such table.
  if (FindTable(TableFamily::kSystem, 91) == nullptr) {
    EXPECT_EQ(nullptr, ById("CmdLine"));
  }

  SetUpTarget(87);
  // Target 0 registers much less than 87, so whatever the first run left behind would not be
  // overwritten and would show up here.
  SetUpTarget(0);
  ExpectArrayOnlyFrom(lists_);
  EXPECT_EQ(nullptr, ById("UnicodeString"));
  EXPECT_EQ(nullptr, BuiltIn(BuiltInSlot::kIntrinsicSetLengthString));
  EXPECT_EQ(nullptr, model::RootClassType());
}

// The array keeps the element of the last stage that registered a name.
void ExpectSystemFlushWins(const model::TIdentifierLists& lists, model::TAbsElement* intrinsic_flush) {
  model::TAbsElement* flush = FindPredefinedElement(foundation::FindStringId("Flush"));
  // A fatal assertion in a helper returns from the helper only; the calling test continues after
  // it.
  ASSERT_NE(nullptr, flush);
  EXPECT_NE(intrinsic_flush, flush);
  EXPECT_FALSE(flush->HasFlag(model::TElementFlag::kIntrinsic));
  // Taking over the place in the array does not remove the earlier element. The intrinsic
  // procedure and the later function both stay in their lists.
  EXPECT_TRUE(std::count(lists.Procedures().begin(), lists.Procedures().end(), intrinsic_flush));
  EXPECT_TRUE(std::count(lists.Functions().begin(), lists.Functions().end(), flush));
}

TEST_F(PredefinedSetup, LaterRegistrationTakesTheArraySlot) {
  NewRun(87);
  CreateBuiltInIdentifiers();
  CreateIntrinsicFuncs();
  model::TAbsElement* intrinsic_flush = ById("Flush");
  ASSERT_NE(nullptr, intrinsic_flush);
  EXPECT_TRUE(intrinsic_flush->HasFlag(model::TElementFlag::kIntrinsic));
  // A small table written here keeps this test independent of whether target 87 has a System
  // table, on which the next test depends.
  const PredefinedTable later = ParseTable("later.tsv",
                                           "#targets 87\n"
                                           "*\tfunc\tFlush\t\t\t\tInteger\t43:Text\n"
                                           "*\tconst\tfmClosed\t0\n");
  RunTable(later, 87);
  ExpectSystemFlushWins(lists_, intrinsic_flush);
  EXPECT_EQ(0, model::AsBase(ById("fmClosed"))->GetTypeKind());
}

TEST_F(PredefinedSetup, SystemTableOf87TakesOverFlush) {
  if (FindTable(TableFamily::kSystem, 87) == nullptr) GTEST_SKIP() << "no System table for target 87 yet";
  SetUpTarget(87);
  model::TAbsElement* intrinsic_flush = nullptr;
  // The intrinsic Flush has to be searched for in the list, because after the full set-up the
  // array by id already holds the one that replaced it.
  for (model::TAbsElement* e : lists_.Procedures())
    if (e->GetName() == "Flush" && e->HasFlag(model::TElementFlag::kIntrinsic)) intrinsic_flush = e;
  ASSERT_NE(nullptr, intrinsic_flush);
  ExpectSystemFlushWins(lists_, intrinsic_flush);
  for (const char* name : {"CmdLine", "IsConsole", "IsLibrary", "fmClosed", "fmInput", "fmOutput", "fmInOut"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(nullptr, ById(name));
    EXPECT_FALSE(ById(name)->HasFlag(model::TElementFlag::kIntrinsic));
  }
}

TEST_F(PredefinedSetup, RunnerResolvesOwnersAndReportsMissingOnes) {
  SetUpTarget(87);
  // The owner column has two forms here: "=1" leads to the TRec made by the first row, and "@text"
  // to the type in the built-in Text slot. TRec has to stand before its field, since the owner
  // must exist when the field is made.
  const PredefinedTable table = ParseTable("owners.tsv",
                                           "#targets 86 87\n"
                                           "*\ttype\tTRec\t30\n"
                                           "*\tfield\tA\t\t\t=1\tInteger\t\t27\n"
                                           "*\tmethod\tEof\t8\t\t@text\tBoolean\t()\t27\n");
  std::vector<std::string> seen;
  // The callback runs once for each registered row, in table order, and gets the row together with
  // the element made from it.
  RunTable(table, 87, [&](const TableRow& row, model::TAbsBaseElement* e) {
    seen.push_back(std::string(RowFamilyName(row.family)) + " " + e->GetName());
  });
  EXPECT_EQ((std::vector<std::string>{"type TRec", "field A", "method Eof"}), seen);
  model::TPascalType* rec = TypeNamed("TRec");
  ASSERT_NE(nullptr, rec);
  EXPECT_NE(nullptr, rec->GetMembers()->Find(foundation::FindStringId("A")));
  // A method of the typed file Text keeps its link but enters no dictionary.
  model::TAbsSubprog* eof = nullptr;
  // Methods do not enter the array by id, so this one has to be found through the list of method
  // functions. ById("Eof") would ask for a routine outside any type.
  for (model::TAbsElement* e : lists_.MethodFunctions())
    if (e->GetName() == "Eof") eof = model::AsSubprog(e);
  ASSERT_NE(nullptr, eof);
  EXPECT_EQ(BuiltInType(BuiltInSlot::kBuiltInText), eof->GetOwnerLink());
}

TEST_F(PredefinedSetup, RegistrationErrorEndsTheTableAndKeepsWhatWasMade) {
  NewRun(87);  // no types at all: the second row's lookup fails
  const PredefinedTable table = ParseTable("fails.tsv",
                                           "#targets 87\n"
                                           "*\tconst\tA\t0\n"
                                           "*\tvar\tB\t\t\t\tFoo\n"
                                           "*\tconst\tC\t0\n");
  // Nothing is rolled back. The constant A was registered before the failing row and stays, B
  // raised during its type lookup, and C was never reached. Whoever catches the exception is left
  // with a partly filled registry until the next reset.
  EXPECT_THROW(RunTable(table, 87), std::runtime_error);
  EXPECT_NE(nullptr, ById("A"));
  EXPECT_EQ(nullptr, ById("B"));
  EXPECT_EQ(nullptr, ById("C"));
}

}  // namespace
}  // namespace predefined
