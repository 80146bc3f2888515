// The registration routines and the type lookup, called by hand.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/exceptions.h"
#include "registry_fixture.h"

namespace predefined {
namespace {

using model::TElementDirectives;
using model::TElementFlag;

const TElementDirectives kNone;
// Bit 36 is what HasDirective(kOverload) and IsOverload read back further down. The 64-bit one
// matters, because shifting a plain int that far is undefined.
const TElementDirectives kOverload = TElementDirectives::FromBits(std::uint64_t{1} << 36);

// Codes come out in the order of the list passed in, each followed by a space, so expected strings
// end in one: an element with flags 5 and 6, asked about {4, 5, 6}, gives "5 6 ". A flag that is
// set but not asked about goes unseen.
std::string FlagsOf(const model::TAbsElement* e, std::initializer_list<int> codes) {
  std::string out;
  for (int code : codes)
    if (e->Flags().Has(code)) out += std::to_string(code) + " ";
  return out;
}

// A visibility argument is itself the flag code to set: 30 reads back as "30 ", while 0 sets none
// of these and reads back as the empty string.
std::string VisibilityFlags(const model::TAbsElement* e) {
  return FlagsOf(e, {23, 24, 25, 26, 27, 28, 29, 30});
}

using PredefinedRegistration = RegistryTest;

// The kind of "string" depends on the target: 34 for 0 and 1, 33 for 2 and 14, 35 for 15 and 87.
// The mixed spellings show that case is folded. The empty name answers kind 0 with no type.
TEST_F(PredefinedRegistration, GenericWordsByTarget) {
  CreateIntrinsicType("Pointer", 28);  // a type of the same name does not count
  struct Case {
    int target;
    const char* name;
    int kind;
  };
  const Case kCases[] = {
      {0, "string", 34}, {1, "String", 34}, {2, "STRING", 33}, {14, "string", 33}, {15, "string", 35},
      {87, "string", 35}, {87, "File", 13}, {87, "file", 13},   {87, "array", 2},   {87, "Set", 32},
      {87, "object", 25}, {87, "", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.target) + " " + c.name);
    // The lookup takes no target argument, so each case hands its target to the registry first.
    ResetRegistry(lists_, c.target);
    const TypeAndKind found = GetTypeAndKind(c.name);
    EXPECT_EQ(nullptr, found.type);
    EXPECT_EQ(c.kind, found.kind);
  }
}

TEST_F(PredefinedRegistration, PointerIsThePointerSingleton) {
  model::TPascalType* first = CreateIntrinsicType("Pointer", 28);
  model::TPascalType* kept = CreateIntrinsicType("PointerKept", 28);
  // Both types have kind 28, so only their addresses tell which one was found. The slot now holds
  // the type with the other name, which proves that "pointer" is answered from the slot and not by
  // searching the list for a matching name.
  SetBuiltIn(BuiltInSlot::kBuiltInPointer, kept);
  const TypeAndKind found = GetTypeAndKind("pointer");
  EXPECT_EQ(kept, found.type);
  EXPECT_NE(first, found.type);
  EXPECT_EQ(28, found.kind);
}

TEST_F(PredefinedRegistration, LookupWithoutAnyTypeRaises) {
  EXPECT_EQ(35, GetTypeAndKind("string").kind);  // generic words need no type
  // Handlers are tried in order. With std::runtime_error first, an EOwnHandledError derived from
  // it would be caught there and the wrong class of exception would pass. The ADD_FAILURE after
  // the call is reached only when nothing was thrown.
  try {
    GetTypeAndKind("Foo");
    ADD_FAILURE() << "no exception";
  } catch (const foundation::EOwnHandledError&) {
    ADD_FAILURE() << "must be a general exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ("Predefined type \"Foo\" missing", e.what());
  }
  // The variable was taken from its pool but reached no list.
  EXPECT_THROW(CreatePredefinedVar("V", "Foo", kNone, false), std::runtime_error);
  EXPECT_EQ(0, lists_.Variables().GetCount());
  // ById gives nullptr both for a name that has no id and for an id whose slot is empty, so this
  // holds whether or not "V" was interned before the lookup failed.
  EXPECT_EQ(nullptr, ById("V"));
}

// The two ways to find a type disagree on duplicates: the lookup by name returns the first one in
// the list, the array by id holds the last one registered. Kinds 23 and 0 make the two HINST types
// distinguishable.
TEST_F(PredefinedRegistration, LookupFindsTheFirstTypeOfANameAndNothingForAnUnknownOne) {
  model::TPascalType* first = CreatePredefinedType("HINST", 23, false, 0);
  model::TPascalType* second = CreatePredefinedType("HINST", 0, false, 0);
  const TypeAndKind found = GetTypeAndKind("hinst");
  EXPECT_EQ(first, found.type);
  EXPECT_EQ(23, found.kind);
  EXPECT_EQ(second, ById("HINST"));
  // An unknown name is answered with nullptr and kind 0 only because the list already has types.
  // With an empty list the same call raises, as the test above shows.
  for (const char* unknown : {"TArray<Word>", "T", "NeverInterned"}) {
    SCOPED_TRACE(unknown);
    const TypeAndKind none = GetTypeAndKind(unknown);
    EXPECT_EQ(nullptr, none.type);
    EXPECT_EQ(0, none.kind);
  }
  // The row still registers, with no type.
  model::TPascalVariable* v = CreatePredefinedVar("V", "T", kNone, false);
  EXPECT_EQ(nullptr, v->GetTypeElement());
  EXPECT_EQ(0, v->GetTypeKind());
  EXPECT_EQ(v, ById("V"));
}

TEST_F(PredefinedRegistration, GenericTypeIsStoredWithAngleBrackets) {
  // The last argument, 1 here and 0 for plain types, makes the registry append "<>" to the name.
  // The string interned is therefore "TArray<>", and neither the array by id nor the lookup by
  // name knows the bare "TArray".
  model::TPascalType* array = CreatePredefinedType("TArray", 2, false, 1);
  EXPECT_EQ("TArray<>", array->GetName());
  EXPECT_EQ(array, lists_.Types().GetItem(0));
  EXPECT_EQ(array, ById("TArray<>"));
  EXPECT_EQ(nullptr, ById("TArray"));
  EXPECT_EQ(array, GetTypeAndKind("tarray<>").type);
  EXPECT_EQ(nullptr, GetTypeAndKind("TArray").type);
}

TEST_F(PredefinedRegistration, MarksAndLocations) {
  model::TPascalConstant* intrinsic = CreateIntrinsicConst("MaxInt", 19);
  model::TPascalConstant* plain = CreatePredefinedConst("RTLVersion", 0, false);
  model::TPascalVariable* variable = CreateIntrinsicVar("ExitCode", "");
  model::TPascalType* type = CreatePredefinedType("TThing", 30, false, 0);
  // Flag 5 separates what the CreateIntrinsic routines make from what the CreatePredefined ones
  // make. Flag 6 is on both, flag 4 on neither.
  EXPECT_EQ("5 6 ", FlagsOf(intrinsic, {4, 5, 6}));
  EXPECT_EQ("6 ", FlagsOf(plain, {4, 5, 6}));
  EXPECT_EQ("5 6 ", FlagsOf(variable, {4, 5, 6}));
  EXPECT_EQ("6 ", FlagsOf(type, {4, 5, 6}));
  // Constants are placed on line -1, while the variable and the type checked below sit on
  // -2147483647, one above the smallest int. Code that recognises predefined elements by their
  // line has to allow for both values.
  EXPECT_EQ(-1, intrinsic->GetLocation().Line);
  EXPECT_EQ(1, intrinsic->GetLocation().Module);
  for (const model::TAbsBaseElement* e : {static_cast<model::TAbsBaseElement*>(variable),
                                          static_cast<model::TAbsBaseElement*>(type)}) {
    EXPECT_EQ(-2147483647, e->GetLocation().Line);
    EXPECT_EQ(1, e->GetLocation().Module);
    EXPECT_EQ(-2147483647, e->GetEndLine());
    EXPECT_EQ("19 ", FlagsOf(e, {19, 20, 21, 22}));
  }
  EXPECT_EQ(19, intrinsic->GetTypeKind());
  EXPECT_EQ(2, lists_.Constants().GetCount());
  // The element is found under another spelling, so string ids are shared by names that differ
  // only in case.
  EXPECT_EQ(intrinsic, ById("maxint"));
}

TEST_F(PredefinedRegistration, ArrayGrowsToTheIdOfAName) {
  // The filler names use up ids so that "Late" gets one beyond the initial 1024 slots and the
  // array has to grow.
  for (int i = 0; i < 1500; ++i) foundation::InternString("filler" + std::to_string(i));
  CreatePredefinedConst("Late", 0, false);
  const int id = foundation::FindStringId("Late");
  ASSERT_GE(id, 1024);
  // Growing leaves 1024 spare slots after the one just filled, and the count ends at that slot: an
  // id of 1500 would give length 2525 and count 1501.
  EXPECT_EQ(id + 1025, PredefinedElementsById().Length());
  EXPECT_EQ(id + 1, PredefinedElementsById().GetCount());
  ResetRegistry(lists_, 87);
  EXPECT_EQ(1024, PredefinedElementsById().Length());
  EXPECT_EQ(0, PredefinedElementsById().GetCount());
}

TEST_F(PredefinedRegistration, OverloadsKeepBothElements) {
  const PredefinedParam by_string[] = {{41, "string", false}};
  const PredefinedParam by_pchar[] = {{40, "PChar", false}};
  // PChar has to be registered before the routine that names it, or its parameter would get no
  // type. The "string" of the other overload is a generic word and needs no such type.
  CreateIntrinsicType("PChar", 27);
  model::TPascalProcedure* first = CreateIntrinsicProc("ChDir", by_string, kOverload);
  model::TPascalProcedure* second = CreateIntrinsicProc("ChDir", by_pchar, kOverload);
  ASSERT_EQ(2, lists_.Procedures().GetCount());
  EXPECT_EQ(first, lists_.Procedures().GetItem(0));
  EXPECT_EQ(second, lists_.Procedures().GetItem(1));
  // The list keeps both overloads in order, but the array has one slot per name and the later
  // registration takes it. Code that needs all the overloads has to walk the list.
  EXPECT_EQ(second, ById("chdir"));
  EXPECT_TRUE(second->HasDirective(model::TElementDirective::kOverload));
}

TEST_F(PredefinedRegistration, ParametersAreNamedXAndBelongToTheirRoutine) {
  model::TPascalType* integer = CreateIntrinsicType("Integer", 19);
  // The three parameters cover the three outcomes of the type lookup: a generic word gives kind 13
  // without a type, an empty name gives kind 0 without a type, and a registered name gives both.
  // Only the last one has a default value.
  const PredefinedParam params[] = {{43, "file", false}, {44, "", false}, {40, "Integer", true}};
  model::TPascalProcedure* proc = CreateIntrinsicProc("BlockRead", params, kNone);
  ASSERT_EQ(3, proc->GetParamCount());
  const int kinds[] = {43, 44, 40};
  const int type_kinds[] = {13, 0, 19};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    model::TPascalParameter* p = proc->GetParam(i);
    EXPECT_EQ("x", p->GetName());
    EXPECT_EQ(proc, p->GetEnclosing());
    EXPECT_EQ(kinds[i], p->GetParamKind());
    EXPECT_EQ(type_kinds[i], p->GetTypeKind());
    EXPECT_EQ(i == 2, p->HasDefaultValue());
    EXPECT_EQ("5 6 ", FlagsOf(p, {5, 6}));
    // A parameter points to its routine through GetEnclosing, not through the owner link, and the
    // run's parameter list stays empty. It has to be reached through the routine's GetParam.
    EXPECT_EQ(nullptr, p->GetOwnerLink());
  }
  EXPECT_EQ(integer, proc->GetParam(2)->GetTypeElement());
  EXPECT_EQ(0, lists_.Parameters().GetCount());

  // A parameterless function gets no parameter list entries.
  model::TPascalFunction* pi = CreateIntrinsicFunc("Pi", {}, "", kNone);
  EXPECT_EQ(0, pi->GetParamCount());
  // A function gets a result element even when its result type is empty; only the type and kind in
  // it are unset.
  ASSERT_NE(nullptr, pi->GetResultElement());
  EXPECT_EQ(nullptr, pi->GetResultElement()->GetTypeElement());
  EXPECT_EQ(0, pi->GetResultElement()->GetTypeKind());
  EXPECT_EQ(pi, ById("Pi"));
}

TEST_F(PredefinedRegistration, FunctionResultTakesTheLookedUpType) {
  model::TPascalType* boolean = CreateIntrinsicType("Boolean", 3);
  model::TPascalFunction* eof = CreateIntrinsicFunc("Eof", {}, "Boolean", kNone);
  EXPECT_EQ(boolean, eof->GetResultElement()->GetTypeElement());
  EXPECT_EQ(3, eof->GetResultElement()->GetTypeKind());
  EXPECT_EQ(1, lists_.Functions().GetCount());
}

// A field is reachable through its owner's Members and nowhere else: neither the array by id nor
// the run's field list receives it. Code that looks for fields globally will not see predefined
// ones.
TEST_F(PredefinedRegistration, FieldsBelongToTheirOwnerOnly) {
  CreateIntrinsicType("Cardinal", 23);
  model::TPascalType* record = CreatePredefinedType("TGUID", 30, false, 0);
  const TElementDirectives platform = TElementDirectives::FromBits(std::uint64_t{1} << 39);
  model::TPascalField* field = CreatePredefinedField("D1", "Cardinal", record, 0, platform);
  EXPECT_EQ(record, field->GetOwnerLink());
  EXPECT_EQ(23, field->GetTypeKind());
  EXPECT_EQ("", VisibilityFlags(field));
  EXPECT_TRUE(field->HasDirective(model::TElementDirective::kPlatform));
  EXPECT_EQ("6 ", FlagsOf(field, {5, 6}));
  EXPECT_FALSE(field->Flags().Has(TElementFlag::kClassField));
  ASSERT_NE(nullptr, record->GetMembers());
  EXPECT_EQ(field, record->GetMembers()->Find(field->GetNameId()));
  // Adding a field makes TypeHasMembers true. Adding a method does not, as MembersByMethodKind
  // checks.
  EXPECT_TRUE(record->TypeHasMembers());
  EXPECT_EQ(nullptr, ById("D1"));
  EXPECT_EQ(0, lists_.Fields().GetCount());
  model::TPascalField* published = CreatePredefinedField("D2", "", record, 30, kNone);
  EXPECT_EQ("30 ", VisibilityFlags(published));
}

TEST_F(PredefinedRegistration, ClassTypesTakeTheRootAsAncestor) {
  // The ancestor is assigned when the type is created, from the root known at that moment. A class
  // type made before the root keeps nullptr and is not corrected later, so the order of rows in a
  // table matters.
  model::TPascalType* early = CreatePredefinedType("TEarly", 6, false, 0);
  EXPECT_EQ(nullptr, early->GetAncestor());
  model::TPascalType* root = CreatePredefinedRootType("TObject", 6);
  EXPECT_EQ(root, model::RootClassType());
  EXPECT_EQ("6 ", FlagsOf(root, {5, 6}));
  // Giving the root a member does not stop it from serving as the ancestor of TLater.
  CreatePredefinedStrucSub(8, "ClassName", root, {}, 27, true, kNone, "");
  model::TPascalType* later = CreatePredefinedType("TLater", 6, false, 0);
  EXPECT_EQ(root, later->GetAncestor());
  model::TPascalType* intf = CreatePredefinedRootType("IInterface", 15);
  EXPECT_EQ(intf, model::RootInterfaceType());
  // Class and interface roots are held separately: registering IInterface leaves TObject in place,
  // and each new type takes the root of its own kind, 6 or 15.
  EXPECT_EQ(root, model::RootClassType());
  EXPECT_EQ(intf, CreatePredefinedType("IThing", 15, false, 0)->GetAncestor());
  // Root types go into the same list as the others: TEarly, TObject, TLater, IInterface and
  // IThing.
  EXPECT_EQ(5, lists_.Types().GetCount());
  ResetRegistry(lists_, 87);
  // Without this reset, the first class types of the next run would take an ancestor from the
  // previous one.
  EXPECT_EQ(nullptr, model::RootClassType());
  EXPECT_EQ(nullptr, model::RootInterfaceType());
}

TEST_F(PredefinedRegistration, MembersByMethodKind) {
  CreateIntrinsicType("Integer", 19);
  model::TPascalType* root = CreatePredefinedRootType("TObject", 6);
  model::TPascalType* record = CreatePredefinedType("TRec", 30, false, 0);
  model::TPascalType* array = CreatePredefinedType("TArray", 2, false, 1);
  model::TPascalType* intf = CreatePredefinedRootType("IInterface", 15);
  const PredefinedParam one[] = {{41, "Integer", true}};
  struct Case {
    int method_kind;
    model::TPascalType* owner;
    // This is the argument passed in, while is_class_method below is what the element reports.
    // They differ for interface methods, kinds 20 and 21, where the argument is ignored.
    bool class_method;
    model::TElementClass cls;
    model::TIdListIndex list;
    bool is_class_method;
    int dictionary;  // 0 none, 1 Members, 2 ClassMembers
  };
  using C = model::TElementClass;
  using L = model::TIdListIndex;
  // Class methods go to ClassMembers and the rest to Members, with exceptions. An operator (15) is
  // not a class method yet lands in ClassMembers. A method of the array type keeps its owner link
  // but enters no dictionary, and one without an owner has neither.
  const Case kCases[] = {
      {5, root, false, C::kConstructor, L::kConstructors, false, 1},
      {11, record, true, C::kConstructor, L::kConstructors, true, 2},
      {10, root, false, C::kDestructor, L::kDestructors, false, 1},
      {8, root, true, C::kStrucFunction, L::kMethodFunctions, true, 2},
      {8, root, false, C::kStrucFunction, L::kMethodFunctions, false, 1},
      {14, record, false, C::kStrucProcedure, L::kMethodProcedures, false, 1},
      {15, record, false, C::kOperator, L::kOperators, false, 2},
      {20, intf, true, C::kStrucFunction, L::kMethodFunctions, false, 1},
      {21, intf, true, C::kStrucProcedure, L::kMethodProcedures, false, 1},
      {8, array, false, C::kStrucFunction, L::kMethodFunctions, false, 0},
      {9, nullptr, false, C::kStrucProcedure, L::kMethodProcedures, false, 0},
  };
  int n = 0;
  for (const Case& c : kCases) {
    // Several cases share an owner, so each method needs its own name; otherwise the dictionary
    // search by name id could hit a member left by an earlier case.
    const std::string name = "M" + std::to_string(n++);
    SCOPED_TRACE(name);
    const bool had_members = c.owner != nullptr && c.owner->TypeHasMembers();
    const int before = lists_.Get(c.list).GetCount();
    model::TAbsSubprog* m =
        CreatePredefinedStrucSub(c.method_kind, name, c.owner, one, 27, c.class_method, kOverload, "Integer");
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(c.cls, m->GetClass());
    EXPECT_EQ(before + 1, lists_.Get(c.list).GetCount());
    EXPECT_EQ(c.is_class_method, m->IsClassMethod());
    EXPECT_EQ(c.owner, m->GetOwnerLink());
    EXPECT_EQ("6 ", FlagsOf(m, {5, 6}));
    // Parameters carry the same marks as their routine: no flag 5 here, while those made by
    // CreateIntrinsicProc have it.
    EXPECT_EQ("6 ", FlagsOf(m->GetParam(0), {5, 6}));
    EXPECT_TRUE(m->IsOverload());
    EXPECT_EQ(nullptr, ById(name));
    if (c.owner != nullptr) {
      EXPECT_EQ(had_members, c.owner->TypeHasMembers());  // members leave flag 60 alone
      const auto* members = c.owner->GetMembers();
      const auto* class_members = c.owner->GetClassMembers();
      // A dictionary may not exist, as for TArray, so the pointer is tested before the search.
      // Comparing with m also rules out another element of the same name.
      const bool in_members = members && members->Find(m->GetNameId()) == m;
      const bool in_class = class_members && class_members->Find(m->GetNameId()) == m;
      EXPECT_EQ(c.dictionary == 1, in_members);
      EXPECT_EQ(c.dictionary == 2, in_class);
    }
    if (m->IsStrucFunction() || m->IsOperator()) {
      EXPECT_EQ(19, m->GetResultElement()->GetTypeKind());
    }
  }
}

TEST_F(PredefinedRegistration, EveryMethodKindMakesItsGroupsElement) {
  struct Case {
    int method_kind;
    model::TElementClass cls;
    model::TIdListIndex list;
  };
  using C = model::TElementClass;
  using L = model::TIdListIndex;
  // Kinds 18 and 19 are absent from the table because they are rejected, as
  // InvalidMethodKindRegistersNothing checks.
  const Case kCases[] = {
      {5, C::kConstructor, L::kConstructors},        {6, C::kConstructor, L::kConstructors},
      {7, C::kDestructor, L::kDestructors},          {8, C::kStrucFunction, L::kMethodFunctions},
      {9, C::kStrucProcedure, L::kMethodProcedures}, {10, C::kDestructor, L::kDestructors},
      {11, C::kConstructor, L::kConstructors},       {12, C::kDestructor, L::kDestructors},
      {13, C::kStrucFunction, L::kMethodFunctions},  {14, C::kStrucProcedure, L::kMethodProcedures},
      {15, C::kOperator, L::kOperators},             {16, C::kOperator, L::kOperators},
      {17, C::kOperator, L::kOperators},             {20, C::kStrucFunction, L::kMethodFunctions},
      {21, C::kStrucProcedure, L::kMethodProcedures},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.method_kind);
    const int before = lists_.Get(c.list).GetCount();
    // No type is registered in this run, so the call also shows that an empty result name does not
    // raise, even for functions and operators. Repeating the name "M" is harmless, since without
    // an owner no dictionary is involved.
    model::TAbsSubprog* m = CreatePredefinedStrucSub(c.method_kind, "M", nullptr, {}, 27, false, kNone, "");
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(c.cls, m->GetClass());
    EXPECT_EQ(before + 1, lists_.Get(c.list).GetCount());
  }
}

TEST_F(PredefinedRegistration, ConstructorResultNameIsNotLookedUp) {
  // With no type at all a lookup would raise; the constructor does not look.
  model::TAbsSubprog* ctor = CreatePredefinedStrucSub(5, "Create", nullptr, {}, 27, false, kNone, "TObject");
  ASSERT_NE(nullptr, ctor);
  EXPECT_EQ(1, lists_.Constructors().GetCount());
}

TEST_F(PredefinedRegistration, InvalidMethodKindRegistersNothing) {
  // The values lie just outside the accepted kinds: 4 below 5, 18 and 19 in the gap between 17 and
  // 20, and 22 above 21, plus both ends of a byte.
  for (int kind : {0, 4, 18, 19, 22, 255}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(nullptr, CreatePredefinedStrucSub(kind, "Bad", nullptr, {}, 27, false, kNone, ""));
  }
  for (const auto& list : lists_.Lists) EXPECT_EQ(0, list->GetCount());
  // The counters stay at zero as well, so a rejected kind does not distort the counts that the
  // set-up tests compare.
  for (int n : RegistrationCounts()) EXPECT_EQ(0, n);
}

TEST(PredefinedBestFitIntegerType, LiteralRanges) {
  struct Case {
    const char* text;
    int kind;
  };
  // The narrowest range that holds the value wins, the signed type before the unsigned one of the
  // same width: 127 gives 17, 128 gives 21, 256 gives 18. Hex digits are read as a 64-bit pattern,
  // so $FFFFFFFFFFFFFFFF is -1 and gives 17. Leading zeros do not count towards the width, but a
  // 65th bit does and gives 24. Text that cannot be read also gives 24, the same answer as for
  // very large values. One leading space is accepted; a tab or a trailing space is not.
  const Case kCases[] = {
      {"0", 17}, {"127", 17}, {"128", 21}, {"255", 21}, {"256", 18}, {"32767", 18}, {"32768", 22},
      {"65535", 22}, {"65536", 19}, {"2147483647", 19}, {"2147483648", 23}, {"4294967295", 23},
      {"4294967296", 20}, {"9223372036854775807", 20}, {"9223372036854775808", 24},
      {"18446744073709551615", 24}, {"-128", 17}, {"-129", 18}, {"-32768", 18}, {"-32769", 19},
      {"-2147483648", 19}, {"-2147483649", 20}, {"-9223372036854775808", 20}, {"-9223372036854775809", 24},
      {"+5", 17}, {"$FF", 21}, {"$100", 18}, {"0x10", 17}, {"x10", 17}, {"X10", 17}, {"$FFFFFFFF", 23},
      {"$FFFFFFFFFFFFFFFF", 17}, {"$00000000000000001", 17}, {"$10000000000000000", 24}, {"$", 24},
      {"-$8000000000000000", 20}, {"-$1", 17}, {"", 24}, {"1_000", 24}, {"1e3", 24}, {"%101", 24},
      {"12 ", 24}, {" 12", 17}, {"\t12", 24}, {"-", 24}, {"0x", 24}, {"$G", 24},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(c.kind, BestFitIntegerType(c.text));
  }
}

}  // namespace
}  // namespace predefined
