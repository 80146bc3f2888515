// Names of real code that must reach their declarations: aliases through a
// qualified name, members of an "as" cast, generic methods called without
// type arguments, helpers of a type no parsed unit declares, Self, fields
// named in a typed constant, and the lines their references get.
#include "parser_fixture.h"

#include "model/text_util.h"

namespace parser_test {
namespace {

class ResolutionTest : public ParserTest {
 protected:
  model::TPascalType* Type(std::string_view name) const {
    return model::AsType(Find(name, model::TIdListIndex::kTypes));
  }
  // The member of that name of the first type of that name.
  model::TAbsBaseElement* Member(std::string_view type, std::string_view name) const {
    model::TPascalType* t = Type(type);
    return t ? t->FindMember(foundation::FindStringId(name)) : nullptr;
  }
  // The element of that name and list declared in that module.
  model::TAbsBaseElement* In(std::string_view module, std::string_view name, model::TIdListIndex list) const {
    for (model::TAbsElement* e : run_->Lists().Get(list))
      if (e && e->IsDeclaredInProject() && foundation::FindStringId(name) == e->GetNameId() &&
          model::SameTextNoCase(e->GetModuleName(), module))
        return model::AsBase(e);
    return nullptr;
  }
};

// "TRec = V.TRec" and "NoCol = Vt.Types.NoCol" name the used unit's
// declarations, dotted unit names too.
TEST_F(ResolutionTest, AnAliasThroughAQualifiedNameReachesItsTarget) {
  Parse({{"U.pas", "unit U; interface uses V, Vt.Types;\n"     // 1
                   "type TRec = V.TRec;\n"                     // 2
                   "  TCol = Vt.Types.TCol;\n"                 // 3
                   "const NoCol = Vt.Types.NoCol;\n"           // 4
                   "implementation\n"                          // 5
                   "procedure P;\n"                            // 6
                   "var R: TRec; C: TCol; I: Integer;\n"       // 7
                   "begin\n"                                   // 8
                   "  R.A := 1;\n"                             // 9
                   "  C.B := 2;\n"                             // 10
                   "  I := NoCol;\n"                           // 11
                   "end;\n"
                   "end."},
         {"V.pas", "unit V; interface type TRec = record A: Integer; end; implementation end."},
         {"Vt.Types.pas", "unit Vt.Types; interface type TCol = record B: Integer; end;\n"
                          "const NoCol = -1; implementation end."}});
  model::TPascalType* alias = model::AsType(In("U", "TRec", model::TIdListIndex::kTypes));
  model::TPascalType* target = model::AsType(In("V", "TRec", model::TIdListIndex::kTypes));
  ASSERT_NE(alias, nullptr);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target, alias->AliasTarget());
  EXPECT_EQ(Refs(target->FindMember(foundation::FindStringId("A"))), "S9");
  model::TPascalType* col = model::AsType(In("Vt.Types", "TCol", model::TIdListIndex::kTypes));
  ASSERT_NE(col, nullptr);
  EXPECT_EQ(col, model::AsType(In("U", "TCol", model::TIdListIndex::kTypes))->AliasTarget());
  EXPECT_EQ(Refs(col->FindMember(foundation::FindStringId("B"))), "S10");
  EXPECT_EQ(Refs(In("Vt.Types", "NoCol", model::TIdListIndex::kConstants)), "R4");
}

// A unit that names the constant through both units means one constant:
// "NoCol = Vt.Types.NoCol" is the same declaration, whatever its value.
TEST_F(ResolutionTest, AConstantAliasIsNoAmbiguousUnitReference) {
  Parse({{"W.pas", "unit W; interface uses Vt.Types, U; implementation\n"  // 1
                   "var I: Integer;\n"                                     // 2
                   "initialization\n"                                      // 3
                   "  I := NoCol;\n"                                       // 4
                   "end."},
         {"U.pas", "unit U; interface uses Vt.Types; const NoCol = Vt.Types.NoCol; implementation end."},
         {"Vt.Types.pas", "unit Vt.Types; interface const NoCol = -1; implementation end."}});
  EXPECT_EQ(Refs(In("U", "NoCol", model::TIdListIndex::kConstants)), "R4");
  EXPECT_TRUE(S().AmbiguousUnitRefs.empty());
}

// Names a unit takes over from another through a type, in expressions too:
// an enumeration's value written with its type, a cast to an alias of an
// enumerated or simple type, and an alias of an alias of a type that no
// parsed unit declares. None is ambiguous, whatever the uses order; two
// enumerations of their own are.
TEST_F(ResolutionTest, AliasesThroughATypeAreNoAmbiguousUnitReference) {
  Parse({{"W.pas", "unit W; interface uses Lib.Types, A, B, C; implementation\n"  // 1
                   "var D: TDir; N: TNum; K: Integer;\n"                         // 2
                   "initialization\n"                                            // 3
                   "  D := sdUp;\n"                                              // 4
                   "  D := TDir(Ord(D));\n"                                      // 5
                   "  N := TNum(2);\n"                                           // 6
                   "  K := SizeOf(TDir) + SizeOf(TThing);\n"                     // 7
                   "  D := TDir.sdDown;\n"                                       // 8
                   "  K := Ord(TOwn(0));\n"                                      // 9
                   "end."},
         {"Lib.Types.pas", "unit Lib.Types; interface type TDir = (sdUp, sdDown); TNum = Integer;\n"
                           "TOwn = (oA, oB); implementation end."},
         {"A.pas", "unit A; interface uses Lib.Types, Missing.Things;\n"
                   "type TDir = Lib.Types.TDir; TNum = Lib.Types.TNum; TThing = Missing.Things.TThing;\n"
                   "const sdUp = Lib.Types.TDir.sdUp; implementation end."},
         {"B.pas", "unit B; interface uses A; type TThing = A.TThing; implementation end."},
         {"C.pas", "unit C; interface type TOwn = (cA, cB); implementation end."}});
  std::string found;
  for (const model::TAmbiguousUnitRef& ref : S().AmbiguousUnitRefs)
    found += ref.Text + "@" + std::to_string(ref.Location.Line + 1) + " ";
  EXPECT_EQ(found, "TOwn@9 ");
  EXPECT_EQ(Refs(In("Lib.Types", "sdUp", model::TIdListIndex::kConstants)), "R3");  // A's alias
  EXPECT_EQ(Refs(In("Lib.Types", "sdDown", model::TIdListIndex::kConstants)), "R8");
}

// After a dotted unit name only the first name is the unit's: the ones
// after it are members, though the unit declares the same names.
TEST_F(ResolutionTest, NamesAfterADottedUnitsTypeAreItsMembers) {
  Parse({{"W.pas", "unit W; interface uses Lib.Locks; implementation\n"  // 1
                   "initialization\n"                                    // 2
                   "  Lib.Locks.TLock.Leave(nil);\n"                     // 3
                   "  Lib.Locks.Leave(nil);\n"                           // 4
                   "end."},
         {"Lib.Locks.pas", "unit Lib.Locks; interface\n"
                           "type TLock = record class procedure Leave(O: TObject); static; end;\n"
                           "procedure Leave(O: TObject);\n"
                           "implementation\n"
                           "class procedure TLock.Leave(O: TObject); begin end;\n"
                           "procedure Leave(O: TObject); begin end;\n"
                           "end."}});
  model::TPascalType* lock = model::AsType(In("Lib.Locks", "TLock", model::TIdListIndex::kTypes));
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(Refs(lock->FindMember(foundation::FindStringId("Leave"))), "R3");
  EXPECT_EQ(Refs(In("Lib.Locks", "Leave", model::TIdListIndex::kProcedures)), "R4");
}

// Generic types of one name and different numbers of type parameters:
// each use, heritage, forward declaration, nested argument and method body
// finds the one with as many parameters as it is written with.
TEST_F(ResolutionTest, AGenericIsFoundWithItsNumberOfTypeParameters) {
  ParseUnit("unit U; interface\n"                                          // 1
            "type TPair<T, U> = class;\n"                                  // 2
            "  TPair<T> = class;\n"                                        // 3
            "  TPair<T, U> = class A: T; B: U; function First: T; end;\n"  // 4
            "  TPair<T> = class(TPair<T, Pointer>) C: T; end;\n"           // 5
            "  TBox<T> = class Item: T; end;\n"                            // 6
            "var P: TPair<Integer, string>; Q: TPair<Integer>;\n"          // 7
            "  R: TBox<TPair<Integer, Byte>>;\n"                          // 8
            "implementation\n"                                             // 9
            "function TPair<T, U>.First: T; begin Result := A; end;\n"     // 10
            "initialization\n"                                             // 11
            "  P.A := 1; Q.C := 2; Q.A := 3;\n"                            // 12
            "end.");
  std::vector<model::TPascalType*> pairs;
  for (model::TAbsElement* e : run_->Lists().Types())
    if (e && e->IsDeclaredInProject() && e->GetNameId() == foundation::FindStringId("tpair<>"))
      pairs.push_back(model::AsType(e));
  ASSERT_EQ(pairs.size(), 2u);
  model::TPascalType* two = pairs[0]->GetGenericParamCount() == 2 ? pairs[0] : pairs[1];
  model::TPascalType* one = two == pairs[0] ? pairs[1] : pairs[0];
  EXPECT_EQ(two->GetGenericParamCount(), 2);
  EXPECT_EQ(one->GetGenericParamCount(), 1);
  EXPECT_EQ(one->GetAncestor(), two);
  EXPECT_EQ(Refs(two), "R5 R7 R8");
  EXPECT_EQ(Refs(one), "R7");
  EXPECT_EQ(Refs(two->FindMember(foundation::FindStringId("A"))), "R10 S12 S12");
  EXPECT_EQ(Refs(one->FindMember(foundation::FindStringId("C"))), "S12");
  const auto* first = model::AsSubprog(two->FindMember(foundation::FindStringId("First")));
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsImplemented());
}

// "(Owner as TFoo).Run" calls TFoo's Run, as the hard cast TFoo(Owner).Run
// does, not the Run of the class whose method holds the statement.
TEST_F(ResolutionTest, AMemberOfAnAsCastInParenthesesIsTheCastTypes) {
  ParseUnit("unit U; interface\n"                                   // 1
            "type TFoo = class procedure Run; end;\n"               // 2
            "  TBar = class Owner: TObject; procedure Run; end;\n"  // 3
            "implementation\n"                                      // 4
            "procedure TFoo.Run; begin end;\n"                      // 5
            "procedure TBar.Run;\n"                                 // 6
            "begin\n"                                               // 7
            "  (Owner as TFoo).Run;\n"                              // 8
            "  TFoo(Owner).Run;\n"                                  // 9
            "  ((Owner) as TFoo).Run;\n"                            // 10
            "end;\n"
            "end.");
  EXPECT_EQ(Refs(Member("TFoo", "Run")), "R8 R9 R10");
  EXPECT_EQ(Refs(Member("TBar", "Run")), "");
}

// A protected member is visible in the unit that declares a descendant:
// reached through that descendant (a cast to it, a variable or a function
// result of its type, a with), the calls of another unit's protected
// method bind. Through the base class itself, through a descendant of
// another unit, or to a strict protected member, they do not: the with
// statements of lines 18 to 20 call the unit's own routines. Nor through
// an instance of another unit's generic that the unit makes (UseBox).
TEST_F(ResolutionTest, AProtectedMemberThroughADescendantOfTheCallingUnit) {
  Parse({{"Crack.pas", "unit Crack; interface uses Trees, Subs, UseBox;\n"      // 1
                       "procedure Resize(Tree: TBaseTree);\n"                    // 2
                       "implementation\n"                                        // 3
                       "type TBaseTreeCracker = class(TBaseTree);\n"             // 4
                       "function Cracked(Tree: TBaseTree): TBaseTreeCracker;\n"  // 5
                       "begin Result := TBaseTreeCracker(Tree); end;\n"          // 6
                       "procedure DoColumnResize(Column: Integer); begin end;\n"  // 7
                       "procedure DoStrict; begin end;\n"                        // 8
                       "procedure Resize(Tree: TBaseTree);\n"                    // 9
                       "var C: TBaseTreeCracker;\n"                              // 10
                       "begin\n"                                                 // 11
                       "  TBaseTreeCracker(Tree).DoColumnResize(-1);\n"          // 12
                       "  TBaseTreeCracker(Tree).Refresh;\n"                     // 13
                       "  C := TBaseTreeCracker(Tree);\n"                        // 14
                       "  C.DoColumnResize(0);\n"                                // 15
                       "  Cracked(Tree).DoColumnResize(1);\n"                    // 16
                       "  with C do DoColumnResize(2);\n"                        // 17
                       "  with TBaseTree(Tree) do DoColumnResize(3);\n"          // 18
                       "  with TSubTree(Tree) do DoColumnResize(4);\n"           // 19
                       "  with C do DoStrict;\n"                                 // 20
                       "  C.Sort('name'); C.Sort(1);\n"                          // 21
                       "end;\n"
                       "end."},
         {"Trees.pas", "unit Trees; interface\n"
                       "type TBaseTree = class\n"
                       "  protected procedure DoColumnResize(Column: Integer);\n"
                       "  strict protected procedure DoStrict;\n"
                       "  protected procedure Sort(Column: Integer); overload;\n"
                       "  procedure Sort(const Name: string); overload;\n"
                       "  public procedure Refresh;\n"
                       "  end;\n"
                       "implementation\n"
                       "procedure TBaseTree.DoColumnResize(Column: Integer); begin end;\n"
                       "procedure TBaseTree.DoStrict; begin end;\n"
                       "procedure TBaseTree.Sort(Column: Integer); begin end;\n"
                       "procedure TBaseTree.Sort(const Name: string); begin end;\n"
                       "procedure TBaseTree.Refresh; begin end;\n"
                       "end."},
         {"Subs.pas", "unit Subs; interface uses Trees; type TSubTree = class(TBaseTree); implementation end."},
         {"UseBox.pas", "unit UseBox; interface uses Boxes;\n"  // 1
                        "implementation\n"                      // 2
                        "procedure Hid; begin end;\n"           // 3
                        "procedure Run;\n"                      // 4
                        "var B: TBox<Integer>;\n"               // 5
                        "begin\n"                               // 6
                        "  B := TBox<Integer>.Create;\n"        // 7
                        "  with B do Hid;\n"                    // 8
                        "end;\n"
                        "end."},
         {"Boxes.pas", "unit Boxes; interface\n"
                       "type TBox<T> = class protected procedure Hid; end;\n"
                       "implementation\n"
                       "procedure TBox<T>.Hid; begin end;\n"
                       "end."}});
  EXPECT_EQ(Refs(Member("TBaseTree", "DoColumnResize")), "R12 R15 R16 R17");
  EXPECT_EQ(Refs(Member("TBaseTree", "Refresh")), "R13");
  EXPECT_EQ(Refs(Member("TBaseTree", "DoStrict")), "");
  EXPECT_EQ(Refs(In("Crack", "DoColumnResize", model::TIdListIndex::kProcedures)), "R18 R19");
  EXPECT_EQ(Refs(In("Crack", "DoStrict", model::TIdListIndex::kProcedures)), "R20");
  // Each overload by its argument.
  std::string sorts;
  for (model::TAbsElement* e : run_->Lists().Get(model::TIdListIndex::kMethodProcedures))
    if (e && e->IsDeclaredInProject() && e->GetName() == "Sort")
      sorts += (sorts.empty() ? "" : ", ") + Refs(model::AsBase(e));
  EXPECT_EQ(sorts, "R21, R21");
  EXPECT_EQ(Refs(In("UseBox", "Hid", model::TIdListIndex::kProcedures)), "R8");
}

// Make<T> called as Make(Obj): Delphi infers T from the argument.
TEST_F(ResolutionTest, AGenericMethodCalledWithoutTypeArguments) {
  ParseUnit("unit U; interface\n"                                                  // 1
            "type TSmartPtr = record\n"                                            // 2
            "    class function Make<T: class>(const AObj: T): Pointer; static;\n"  // 3
            "  end;\n"                                                             // 4
            "implementation\n"                                                     // 5
            "class function TSmartPtr.Make<T>(const AObj: T): Pointer;\n"          // 6
            "begin Result := nil; end;\n"                                          // 7
            "procedure P(O: TObject);\n"                                           // 8
            "begin\n"                                                              // 9
            "  TSmartPtr.Make(O);\n"                                               // 10
            "  TSmartPtr.Make<TObject>(O);\n"                                      // 11
            "end;\n"
            "end.");
  model::TPascalType* ptr = Type("TSmartPtr");
  ASSERT_NE(ptr, nullptr);
  model::TAbsBaseElement* make = ptr->FindMember(foundation::FindStringId("Make<>"));
  ASSERT_NE(make, nullptr);
  EXPECT_EQ(Refs(make), "R10 R11");
}

// A helper for a type whose unit was not found is found from the units that
// use the helper's unit, and only from those: each unit sees its own.
TEST_F(ResolutionTest, AHelperForATypeOfAMissingUnit) {
  const std::string helper =
      " interface uses Missing;\n"
      "type THelper = class helper for TFoo procedure Extra; end;\n"
      "implementation procedure THelper.Extra; begin end; end.";
  Parse({{"P.dpr", "program P; uses U, V; begin end."},
         {"U.pas", "unit U; interface uses Missing, H;\n"  // 1
                   "implementation\n"                      // 2
                   "procedure P(F: TFoo);\n"               // 3
                   "begin\n"                               // 4
                   "  F.Extra;\n"                          // 5
                   "end;\n"
                   "end."},
         {"V.pas", "unit V; interface uses Missing, H2;\n"  // 1
                   "implementation\n"                       // 2
                   "procedure P(F: TFoo);\n"                // 3
                   "begin\n"                                // 4
                   "  F.Extra;\n"                           // 5
                   "  F.Extra;\n"                           // 6
                   "end;\n"
                   "end."},
         {"H.pas", "unit H;" + helper},
         {"H2.pas", "unit H2;" + helper}});
  model::TPascalType* h = model::AsType(In("H", "THelper", model::TIdListIndex::kTypes));
  model::TPascalType* h2 = model::AsType(In("H2", "THelper", model::TIdListIndex::kTypes));
  ASSERT_NE(h, nullptr);
  ASSERT_NE(h2, nullptr);
  EXPECT_EQ(Refs(h->FindMember(foundation::FindStringId("Extra"))), "R5");
  EXPECT_EQ(Refs(h2->FindMember(foundation::FindStringId("Extra"))), "R5 R6");
}

// A field or property of such a type declared in a unit that does not use
// the helper's unit has the same type of the same missing unit: where the
// helper's unit is in scope its members are found, whichever unit was parsed
// first; a type of another missing unit, and code that does not see the
// helper's unit, get none.
TEST_F(ResolutionTest, AHelperForATypeOfAMissingUnitReachesFieldsOfOtherUnits) {
  const std::string with_field = " type TModel = class FT: TFoo; property T: TFoo read FT; end;\n";
  Parse({{"P.dpr", "program P; uses U; begin end."},
         {"U.pas", "unit U; interface uses Core, H, Late, Other;\n"    // 1
                   "implementation\n"                                  // 2
                   "procedure P(M: Core.TModel; L: Late.TModel; O: Other.TModel);\n"  // 3
                   "begin\n"                                           // 4
                   "  M.T.Extra;\n"                                    // 5
                   "  M.FT.Extra;\n"                                   // 6
                   "  L.FT.Extra;\n"                                   // 7
                   "  O.FT.Extra;\n"                                   // 8
                   "end;\n"
                   "end."},
         {"Core.pas", "unit Core; interface uses Missing;" + with_field +  // 1
                      "implementation\n"                                  // 2
                      "\n\n\n\n\n\n\n\n"                                   // 3-10
                      "procedure Q(M: TModel); begin M.FT.Extra; end;\n"  // 11
                      "end."},
         {"H.pas", "unit H; interface uses Missing;\n"
                   "type THelper = class helper for TFoo procedure Extra; end;\n"
                   "implementation procedure THelper.Extra; begin end; end."},
         {"Late.pas", "unit Late; interface uses Missing;" + with_field + "implementation end."},
         {"Other.pas", "unit Other; interface uses Elsewhere;" + with_field + "implementation end."}});
  model::TPascalType* h = model::AsType(In("H", "THelper", model::TIdListIndex::kTypes));
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(Refs(h->FindMember(foundation::FindStringId("Extra"))), "R5 R6 R7");
}

// The stand-ins that units naming the same missing unit make for one type
// get the same helpers: they read them from one list, whatever the number
// of stand-ins and helpers (a list each grew with their product). A unit of
// another missing unit makes a type of its own, which gets none of them.
TEST_F(ResolutionTest, StandInsOfATypeOfAMissingUnitShareOneHelperList) {
  const std::string with_field = " type TModel = class FT: TFoo; end;\n";
  const std::string helper = " interface uses Missing;\n"
                             "type THelper = class helper for TFoo procedure Extra; end;\n"
                             "implementation procedure THelper.Extra; begin end; end.";
  Parse({{"P.dpr", "program P; uses Core, Late, Other, H, H2; begin end."},
         {"Core.pas", "unit Core; interface uses Missing;" + with_field + "implementation end."},
         {"H.pas", "unit H;" + helper},
         {"Late.pas", "unit Late; interface uses Missing;" + with_field + "implementation end."},
         {"H2.pas", "unit H2;" + helper},
         {"Other.pas", "unit Other; interface uses Elsewhere;" + with_field + "implementation end."}});
  auto field_type = [&](std::string_view module) -> const model::TPascalType* {
    const model::TPascalType* m = model::AsType(In(module, "TModel", model::TIdListIndex::kTypes));
    const model::TAbsBaseElement* f = m ? m->FindMember(foundation::FindStringId("FT")) : nullptr;
    return f ? model::AsType(f->GetTypeElement()) : nullptr;
  };
  const model::TPascalType* core = field_type("Core");
  const model::TPascalType* late = field_type("Late");
  const model::TPascalType* other = field_type("Other");
  ASSERT_TRUE(core && late && other);
  ASSERT_NE(core, late);
  ASSERT_NE(core->GetHelpers(), nullptr);
  EXPECT_EQ(core->GetHelpers(), late->GetHelpers());
  std::vector<std::string> modules;
  for (const model::TPascalType* h : *core->GetHelpers()) modules.push_back(h->GetModuleName());
  EXPECT_EQ(modules, (std::vector<std::string>{"H", "H2"}));
  EXPECT_TRUE(!other->GetHelpers() || other->GetHelpers()->empty());
}

// A helper from a unit that shares no missing unit with the stand-in's unit
// (B uses A, not Missing, and helps A's TFoo) goes to that stand-in alone,
// where it hides A's, the farther helper of the same type; the stand-in
// still gets the helpers its namesakes get later (C's, which helps C's
// TFoo and so hides neither). A unit that names no missing unit has a TFoo
// of its own, with only its own helpers.
TEST_F(ResolutionTest, AStandInWithAHelperOfItsOwnKeepsGettingTheSharedOnes) {
  auto helper = [](std::string_view name) {
    return "type THelper" + std::string(name) + " = class helper for TFoo procedure From" + std::string(name) +
           "; end;\n";
  };
  auto body = [](std::string_view name) {
    return "procedure THelper" + std::string(name) + ".From" + std::string(name) + "; begin end;\n";
  };
  Parse({{"P.dpr", "program P; uses U; begin end."},
         {"U.pas", "unit U; interface uses A, B, C, D;\n"          // 1
                   "implementation\n"                              // 2
                   "procedure P(M: A.TModel; N: D.TModel);\n"      // 3
                   "begin\n"                                       // 4
                   "  M.FT.FromA;\n"                               // 5
                   "  M.FT.FromB;\n"                               // 6
                   "  M.FT.FromC;\n"                               // 7
                   "  N.FT.FromD;\n"                               // 8
                   "  N.FT.FromC;\n"                               // 9
                   "  N.FT.FromA;\n"                               // 10
                   "end;\n"
                   "end."},
         {"A.pas", "unit A; interface uses Missing; " + helper("A") + "TModel = class FT: TFoo; end;\n"
                   "implementation " + body("A") + "end."},
         {"B.pas", "unit B; interface uses A; " + helper("B") + "implementation " + body("B") + "end."},
         {"C.pas", "unit C; interface uses Missing; " + helper("C") + "implementation " + body("C") + "end."},
         {"D.pas", "unit D; interface " + helper("D") + "TModel = class FT: TFoo; end;\n"
                   "implementation " + body("D") + "end."}});
  auto method = [&](std::string_view unit, std::string_view name) {
    const model::TPascalType* h = model::AsType(In(unit, "THelper" + std::string(unit), model::TIdListIndex::kTypes));
    return h ? h->FindMember(foundation::FindStringId(name)) : nullptr;
  };
  EXPECT_EQ(Refs(method("A", "FromA")), "");
  EXPECT_EQ(Refs(method("B", "FromB")), "R6");
  EXPECT_EQ(Refs(method("C", "FromC")), "R7");
  EXPECT_EQ(Refs(method("D", "FromD")), "R8");
}

// Where a few units are in scope, a long shared list is read at their
// helpers alone: of ten units' helpers for TFoo those of the two used units
// are found, the nearer first, and their default property indexes TFoo.
TEST_F(ResolutionTest, ManySameNamedHelpersOfAMissingUnitOnlyTheUsedOnesApply) {
  Files files = {{"P.dpr", "program P; uses U; begin end."},
                 {"U.pas", "unit U; interface uses Missing, H2, H7;\n"  // 1
                           "implementation\n"                          // 2
                           "procedure P(F: TFoo);\n"                   // 3
                           "var S: string;\n"                          // 4
                           "begin\n"                                   // 5
                           "  F.From2;\n"                              // 6
                           "  F.From7;\n"                              // 7
                           "  F.From5;\n"                              // 8
                           "  F.Common;\n"                             // 9
                           "  S := F[1];\n"                            // 10
                           "end;\n"
                           "end."}};
  for (int i = 0; i < 10; ++i) {
    const std::string n = std::to_string(i);
    files.push_back({"H" + n + ".pas", "unit H" + n + "; interface uses Missing;\n"
                                       "type THelper" + n + " = class helper for TFoo\n"
                                       "  procedure From" + n + "; procedure Common;\n"
                                       "  function Get(I: Integer): string;\n"
                                       "  property Lines[I: Integer]: string read Get; default;\n"
                                       "end;\n"
                                       "implementation\n"
                                       "procedure THelper" + n + ".From" + n + "; begin end;\n"
                                       "procedure THelper" + n + ".Common; begin end;\n"
                                       "function THelper" + n + ".Get(I: Integer): string; begin end;\n"
                                       "end."});
  }
  Parse(files);
  auto member = [&](int unit, std::string_view name) {
    const std::string n = std::to_string(unit);
    const model::TPascalType* h = model::AsType(In("H" + n, "THelper" + n, model::TIdListIndex::kTypes));
    return h ? h->FindMember(foundation::FindStringId(name)) : nullptr;
  };
  EXPECT_EQ(Refs(member(2, "From2")), "R6");
  EXPECT_EQ(Refs(member(7, "From7")), "R7");
  EXPECT_EQ(Refs(member(5, "From5")), "");
  EXPECT_EQ(Refs(member(2, "Common")) + "|" + Refs(member(7, "Common")), "|R9");
  EXPECT_EQ(Refs(member(2, "Lines")) + "|" + Refs(member(7, "Lines")), "|R10");
}

// Self.Field is the method's own field.
TEST_F(ResolutionTest, SelfDotAMember) {
  ParseUnit("unit U; interface\n"                                // 1
            "type TFoo = class Field: Integer; procedure Run; end;\n"  // 2
            "implementation\n"                                   // 3
            "procedure TFoo.Run;\n"                              // 4
            "begin\n"                                            // 5
            "  Self.Field := 1;\n"                               // 6
            "  if Self.Field > 0 then Exit;\n"                   // 7
            "end;\n"
            "end.");
  EXPECT_EQ(Refs(Member("TFoo", "Field")), "S6 R7");
}

// The last operand of a statement keeps its own line.
TEST_F(ResolutionTest, TheLastOperandKeepsItsLine) {
  ParseUnit("unit U; interface var A, B, C: Integer; implementation\n"  // 1
            "procedure P;\n"                                            // 2
            "begin\n"                                                   // 3
            "  A := B +\n"                                              // 4
            "    C;\n"                                                  // 5
            "  A := B +\n"                                              // 6
            "    C\n"                                                   // 7
            "end;\n"                                                    // 8
            "end.");
  EXPECT_EQ(Refs(Var("A")), "S4 S6");
  EXPECT_EQ(Refs(Var("B")), "R4 R6");
  EXPECT_EQ(Refs(Var("C")), "R5 R7");
}

// A field named in a typed constant's record value is set there.
TEST_F(ResolutionTest, AFieldNamedInATypedConstant) {
  ParseUnit("unit U; interface\n"                                   // 1
            "type TRec = record Field1: Integer; Field2: string; end;\n"  // 2
            "const C: TRec = (Field1: 1; Field2: 'x');\n"             // 3
            "  D: array[0..1] of TRec = ((Field1: 2), (Field2: 'y'));\n"  // 4
            "implementation end.");
  EXPECT_EQ(Refs(Member("TRec", "Field1")), "S3 S4");
  EXPECT_EQ(Refs(Member("TRec", "Field2")), "S3 S4");
  // A routine's own record type, named by the routine's constant.
  ParseUnit("unit U; interface implementation\n"                     // 1
            "function F: Boolean;\n"                                 // 2
            "type TRec = record Name: string; On: Boolean; end;\n"   // 3
            "  TRecs = array[0..1] of TRec;\n"                       // 4
            "const C: TRecs = ((Name: 'a'; On: True),\n"             // 5
            "    (Name: 'b'; On: False));\n"                         // 6
            "begin\n"                                                // 7
            "  Result := C[0].On;\n"                                 // 8
            "end;\n"
            "end.");
  EXPECT_EQ(Refs(Member("TRec", "On")), "S5 S6 R8");
}

// An ancestor named through an alias (of an alias, through its unit, of a
// generic's instance) is the type the alias names: its members are
// inherited, inherited calls reach them and the hierarchy runs through it.
TEST_F(ResolutionTest, AnAncestorNamedThroughAnAlias) {
  Parse({{"U.pas", "unit U; interface uses V;\n"                               // 1
                   "type TAncestor = TBaseTree; TAgain = TAncestor; TQual = V.TBaseTree;\n"  // 2
                   "  TItems = TBox<Integer>;\n"                              // 3
                   "  TStringTree = class(TAncestor) procedure Paint; override; end;\n"  // 4
                   "  TDeepTree = class(TAgain) end;\n"                       // 5
                   "  TGridTree = class(TQual) end;\n"                        // 6
                   "  TNumbers = class(TItems) end;\n"                        // 7
                   "implementation\n"                                         // 8
                   "procedure TStringTree.Paint; begin inherited Paint; end;\n"  // 9
                   "procedure P(D: TDeepTree; G: TGridTree; N: TNumbers);\n"  // 10
                   "begin\n"                                                  // 11
                   "  D.Clear;\n"                                             // 12
                   "  G.Clear;\n"                                             // 13
                   "  N.Item := 1 + N.Item;\n"                                // 14
                   "end;\n"
                   "end."},
         {"V.pas", "unit V; interface\n"
                   "type TBaseTree = class procedure Paint; virtual; procedure Clear; end;\n"
                   "  TBox<T> = class Item: T; end;\n"
                   "implementation\n"
                   "procedure TBaseTree.Paint; begin end;\n"
                   "procedure TBaseTree.Clear; begin end;\n"
                   "end."}});
  model::TPascalType* base = model::AsType(In("V", "TBaseTree", model::TIdListIndex::kTypes));
  ASSERT_NE(base, nullptr);
  for (const char* name : {"TStringTree", "TDeepTree", "TGridTree"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(Type(name), nullptr);
    EXPECT_EQ(Type(name)->GetAncestor(), base);
  }
  EXPECT_EQ(Refs(Member("TBaseTree", "Paint")), "R9");
  EXPECT_EQ(Refs(Member("TBaseTree", "Clear")), "R12 R13");
  model::TPascalType* box = model::AsType(In("V", "TBox<>", model::TIdListIndex::kTypes));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Type("TNumbers")->GetAncestor(), box);
  model::TAbsBaseElement* item = box->FindMember(foundation::FindStringId("Item"));
  EXPECT_EQ(Refs(item), "S14 R14");
}

// "for X in C" calls C.GetEnumerator (its own, an interface's, a helper's,
// through a generic's instance), the enumerator's MoveNext and reads its
// Current on every turn: uses at the for line. An array is enumerated by
// the compiler.
TEST_F(ResolutionTest, AForInLoopUsesTheEnumerator) {
  ParseUnit("unit U; interface\n"                                                             // 1
            "type TEnum = class function MoveNext: Boolean; function GetCurrent: Integer;\n"   // 2
            "    property Current: Integer read GetCurrent; end;\n"                            // 3
            "  TItems = class function GetEnumerator: TEnum; end;\n"                           // 4
            "  TBag = class end;\n"                                                            // 5
            "  TBagHelper = class helper for TBag function GetEnumerator: TEnum; end;\n"       // 6
            "  IEnumerator<T> = interface function MoveNext: Boolean; function GetCurrent: T;\n"  // 7
            "    property Current: T read GetCurrent; end;\n"                                  // 8
            "  IEnumerable<T> = interface function GetEnumerator: IEnumerator<T>; end;\n"      // 9
            "  TRec = record Id: Integer; end;\n"                                              // 10
            "implementation\n"                                                                 // 11
            "procedure P(L: TItems; B: TBag; E: IEnumerable<TRec>; A: array of Integer);\n"   // 12
            "var I: Integer;\n"                                                                // 13
            "begin\n"                                                                          // 14
            "  for I in L do Writeln(I);\n"                                                    // 15
            "  for I in B do Writeln(I);\n"                                                    // 16
            "  for var R in E do Writeln(R.Id);\n"                                             // 17
            "  for I in A do Writeln(I);\n"                                                    // 18
            "end;\n"
            "end.");
  EXPECT_EQ(Refs(Member("TItems", "GetEnumerator")), "R15");
  EXPECT_EQ(Refs(Member("TBagHelper", "GetEnumerator")), "R16");
  EXPECT_EQ(Refs(Member("TEnum", "MoveNext")), "R15 R16");
  EXPECT_EQ(Refs(Member("TEnum", "Current")), "R15 R16");
  EXPECT_EQ(Refs(Member("IEnumerable<>", "GetEnumerator")), "R17");
  EXPECT_EQ(Refs(Member("IEnumerator<>", "MoveNext")), "R17");
  EXPECT_EQ(Refs(Member("IEnumerator<>", "Current")), "R17");
  EXPECT_EQ(Refs(Member("TRec", "Id")), "R17");  // R is of the enumerator's Current type
}

// "for X in Self" enumerates the method's own class (a generic's, the
// generic itself); "for X in F(N)" what the overload the arguments chose
// returns, though the last name read was an argument.
TEST_F(ResolutionTest, AForInLoopOverSelfOrACall) {
  ParseUnit("unit U; interface\n"                                                             // 1
            "type TEnum = class function MoveNext: Boolean; function GetCurrent: Integer;\n"   // 2
            "    property Current: Integer read GetCurrent; end;\n"                            // 3
            "  TItems = class function GetEnumerator: TEnum; procedure Walk; end;\n"           // 4
            "  TBag = class function GetEnumerator: TEnum; end;\n"                             // 5
            "  IEnumerator<T> = interface function MoveNext: Boolean; function GetCurrent: T;\n"  // 6
            "    property Current: T read GetCurrent; end;\n"                                  // 7
            "  TColl<T> = class function GetEnumerator: IEnumerator<T>; procedure Walk; end;\n"  // 8
            "function Make(N: Integer): TItems; overload;\n"                                   // 9
            "function Make(const S: string): TBag; overload;\n"                                // 10
            "implementation\n"                                                                 // 11
            "procedure TItems.Walk; var I: Integer; begin\n"                                   // 12
            "  for I in Self do Writeln(I);\n"                                                 // 13
            "end;\n"                                                                           // 14
            "procedure TColl<T>.Walk; var X: T; begin\n"                                       // 15
            "  for X in Self do ;\n"                                                           // 16
            "end;\n"                                                                           // 17
            "procedure P(N: Integer; const S: string); var I: Integer; begin\n"                // 18
            "  for I in Make(N) do Writeln(I);\n"                                              // 19
            "  for I in Make(S) do Writeln(I);\n"                                              // 20
            "  for I in Make('x') do Writeln(I);\n"                                            // 21
            "end;\n"
            "end.");
  EXPECT_EQ(Refs(Member("TItems", "GetEnumerator")), "R13 R19");
  EXPECT_EQ(Refs(Member("TBag", "GetEnumerator")), "R20 R21");
  EXPECT_EQ(Refs(Member("TEnum", "MoveNext")), "R13 R19 R20 R21");
  EXPECT_EQ(Refs(Member("TEnum", "Current")), "R13 R19 R20 R21");
  EXPECT_EQ(Refs(Member("TColl<>", "GetEnumerator")), "R16");
  EXPECT_EQ(Refs(Member("IEnumerator<>", "MoveNext")), "R16");
}

// An instance of a generic interface named while it was only forward-
// declared (as another interface's result) is an interface once declared:
// for..in over it goes through its ancestor's GetEnumerator.
TEST_F(ResolutionTest, AForInLoopOverAnInstanceNamedBeforeItsDeclaration) {
  ParseUnit("unit U; interface\n"                                                             // 1
            "type IEnumerator<T> = interface function MoveNext: Boolean; function GetCurrent: T;\n"  // 2
            "    property Current: T read GetCurrent; end;\n"                                  // 3
            "  IEnumerable<T> = interface function GetEnumerator: IEnumerator<T>; end;\n"      // 4
            "  IList<T> = interface;\n"                                                        // 5
            "  IOther<T> = interface function GetRange: IList<T>; end;\n"                      // 6
            "  IList<T> = interface(IEnumerable<T>) end;\n"                                    // 7
            "  TS<T> = class procedure Walk; end;\n"                                           // 8
            "implementation\n"                                                                 // 9
            "procedure TS<T>.Walk; var X: T; B: IList<T>; begin\n"                             // 10
            "  for X in B do ;\n"                                                              // 11
            "end;\n"
            "end.");
  EXPECT_EQ(Refs(Member("IEnumerable<>", "GetEnumerator")), "R11");
  EXPECT_EQ(Refs(Member("IEnumerator<>", "MoveNext")), "R11");
}

// A generic interface is no member of its ancestor: inside another
// interface, IEnumerator<T> is the unit's own, not System's of that name.
TEST_F(ResolutionTest, AGenericTypeIsNoMemberOfItsAncestor) {
  ParseUnit("unit U; interface\n"                                                                   // 1
            "type IEnumerator<T> = interface function MoveNext: Boolean; end;\n"                     // 2
            "  IEnumerable<T> = interface function GetEnumerator: IEnumerator<T>; end;\n"            // 3
            "implementation\n"                                                                       // 4
            "procedure P(E: IEnumerator<Integer>; L: IEnumerable<Integer>);\n"                       // 5
            "begin\n"                                                                                // 6
            "  E.MoveNext;\n"                                                                        // 7
            "  L.GetEnumerator.MoveNext;\n"                                                          // 8
            "end;\n"
            "end.");
  EXPECT_EQ(Refs(Member("IEnumerator<>", "MoveNext")), "R7 R8");
}

// A record constructor's call gives a value of the record: the chain goes
// on through it, as through a class constructor or a function's result;
// with an overloaded constructor, a generic record, a record helper, and a
// class's constructor inherited by the class named.
TEST_F(ResolutionTest, AMemberOfARecordConstructorsResult) {
  ParseUnit("unit U; interface\n"                                                         // 1
            "type TEvent = record Level: Integer;\n"                                       // 2
            "    constructor Create(L: Integer); overload;\n"                              // 3
            "    constructor Create(const S: string; L: Integer); overload;\n"             // 4
            "    function AddStack: TEvent; end;\n"                                        // 5
            "  TPair<K, V> = record Key: K; Value: V; constructor Create(AK: K; AV: V); end;\n"  // 6
            "  THelp = record helper for TEvent function Twice: Integer; end;\n"           // 7
            "  TObj = class constructor Create(N: Integer); end;\n"                        // 8
            "  TSub = class(TObj) function Only: TSub; end;\n"                             // 9
            "implementation\n"                                                             // 10
            "procedure P; var E: TEvent; I: Integer; S: TSub; begin\n"                     // 11
            "  E := TEvent.Create(1).AddStack;\n"                                          // 12
            "  E := TEvent.Create('a', 2).AddStack.AddStack;\n"                            // 13
            "  I := TEvent.Create(3).Level;\n"                                             // 14
            "  I := TPair<Integer, Integer>.Create(1, 2).Key;\n"                           // 15
            "  I := TEvent.Create(4).Twice;\n"                                             // 16
            "  I := TEvent.Create(5).AddStack.Level;\n"                                    // 17
            "  S := TSub.Create(6).Only;\n"                                                // 18
            "end;\n"
            "end.");
  EXPECT_EQ(Refs(Member("TEvent", "AddStack")), "R12 R13 R13 R17");
  EXPECT_EQ(Refs(Member("TEvent", "Level")), "R14 R17");
  EXPECT_EQ(Refs(Member("TPair<>", "Key")), "R15");
  EXPECT_EQ(Refs(Member("THelp", "Twice")), "R16");
  EXPECT_EQ(Refs(Member("TSub", "Only")), "R18");
}

}  // namespace
}  // namespace parser_test
