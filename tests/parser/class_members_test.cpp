// Class members: methods named by method resolution clauses.
#include "parser_fixture.h"

namespace parser_test {
namespace {

class ParserClassMembersTest : public ParserTest {
 protected:
  // Reports a missing element with a non-fatal check, because the fatal ASSERT macros cannot be
  // used in a function that returns a value. The false returned for a missing element therefore
  // cannot pass unnoticed in a row that expects false.
  bool Implements(std::string_view name, model::TIdListIndex list) const {
    const model::TAbsBaseElement* e = Find(name, list);
    EXPECT_NE(e, nullptr) << name;
    return e && e->HasFlag(model::TElementFlag::kImplementsInterface);
  }
};

// TC maps members of IFoo to its own methods under other names. Inherited1 comes to IFoo from
// IBase and FromAncestor comes to TC from TBase, so both sides of a clause must be looked up
// through ancestors. The second clause for IFoo.Bar names a function although Bar is a procedure,
// and IMissing is not in the heritage list of TC.
TEST_F(ParserClassMembersTest, AMethodResolutionClauseMarksTheMethodItNames) {
  ParseUnit(
      "unit U;\ninterface\ntype\n"
      "  IBase = interface procedure Inherited1; end;\n"
      "  IFoo = interface(IBase) procedure Bar; function Get: Integer; end;\n"
      "  TBase = class(TInterfacedObject) procedure FromAncestor; end;\n"
      "  TC = class(TBase, IFoo)\n"
      "    procedure IFoo.Bar = MyBar;\n"
      "    function IFoo.Get = MyGet;\n"
      "    procedure IFoo.Inherited1 = FromAncestor;\n"
      "    procedure IFoo.Bar = WrongKind;\n"
      "    procedure IMissing.Bar = Other;\n"
      "    procedure MyBar;\n"
      "    function MyGet: Integer;\n"
      "    function WrongKind: Integer;\n"
      "    procedure Other;\n"
      "  end;\n"
      "implementation\n"
      "procedure TBase.FromAncestor; begin end;\n"
      "procedure TC.MyBar; begin end;\n"
      "function TC.MyGet: Integer; begin Result := 0; end;\n"
      "function TC.WrongKind: Integer; begin Result := 0; end;\n"
      "procedure TC.Other; begin end;\n"
      "end.\n");
  // Each row names the list to search as well, since procedures and functions that are methods are
  // kept in separate lists. The two false rows are methods that a clause does name, so being named
  // is not enough for the mark.
  const struct {
    const char* name;
    model::TIdListIndex list;
    bool marked;
  } kExpected[] = {
      {"MyBar", model::TIdListIndex::kMethodProcedures, true},
      {"MyGet", model::TIdListIndex::kMethodFunctions, true},
      {"FromAncestor", model::TIdListIndex::kMethodProcedures, true},  // found in the ancestor
      {"WrongKind", model::TIdListIndex::kMethodFunctions, false},     // a function for a procedure
      {"Other", model::TIdListIndex::kMethodProcedures, false},        // interface not implemented
  };
  for (const auto& x : kExpected) {
    SCOPED_TRACE(x.name);
    EXPECT_EQ(Implements(x.name, x.list), x.marked);
  }
  // The clauses create no members of their own.
  const model::TAbsBaseElement* bar = Find("Bar", model::TIdListIndex::kMethodProcedures);
  ASSERT_NE(bar, nullptr);
  // The Bar that is found still belongs to the interface, although two clauses in TC write
  // "IFoo.Bar".
  EXPECT_EQ(bar->GetOwnerLink(), Find("IFoo", model::TIdListIndex::kTypes));
}

// A clause naming a generic interface names it with its arguments, those of
// the heritage list or the class's own parameters.
TEST_F(ParserClassMembersTest, AMethodResolutionClauseMayNameAGenericInterface) {
  // TRunner repeats the concrete argument from its heritage list, IRunner<Integer>, while
  // TRunner2<T> passes its own parameter on as IRunner<T>. Both spellings must lead to the members
  // Run and Stop of the generic interface.
  ParseUnit(
      "unit U;\ninterface\ntype\n"
      "  IRunner<T> = interface function Run: T; procedure Stop; end;\n"
      "  TRunner = class(TInterfacedObject, IRunner<Integer>)\n"
      "    function IRunner<Integer>.Run = DoRun;\n"
      "    procedure IRunner<Integer>.Stop = DoStop;\n"
      "    function DoRun: Integer;\n"
      "    procedure DoStop;\n"
      "  end;\n"
      "  TRunner2<T> = class(TInterfacedObject, IRunner<T>)\n"
      "    function IRunner<T>.Run = RunIt;\n"
      "    function RunIt: T;\n"
      "    procedure Stop;\n"
      "  end;\n"
      "implementation\n"
      "function TRunner.DoRun: Integer; begin Result := 1; end;\n"
      "procedure TRunner.DoStop; begin end;\n"
      "function TRunner2<T>.RunIt: T; begin Result := Default(T); end;\n"
      "procedure TRunner2<T>.Stop; begin end;\n"
      "end.\n");
  EXPECT_TRUE(Implements("DoRun", model::TIdListIndex::kMethodFunctions));
  EXPECT_TRUE(Implements("DoStop", model::TIdListIndex::kMethodProcedures));
  EXPECT_TRUE(Implements("RunIt", model::TIdListIndex::kMethodFunctions));
}

// "class var" opens a section of class fields that the next method,
// property or visibility word ends; each section step back is noted.
TEST_F(ParserClassMembersTest, ClassVarSectionsAndVisibilityOrder) {
  // In TC the section opened by "class var" runs on over the next line, so C is a class field like
  // A and B. Plain ends it, which makes D an ordinary field. The step from public back to private
  // marks TC itself, whereas TInOrder goes from private to public and stays unmarked.
  ParseUnit(
      "unit U;\ninterface\ntype\n"
      "  TC = class\n"
      "  public\n"
      "    class var A, B: Integer;\n"
      "    C: Integer;\n"
      "    procedure Plain;\n"
      "    class procedure Shared;\n"
      "    D: Integer;\n"
      "  private\n"
      "    E: Integer;\n"
      "  end;\n"
      "  TInOrder = class\n"
      "  private\n"
      "    F: Integer;\n"
      "  public\n"
      "    G: Integer;\n"
      "  end;\n"
      "implementation\n"
      "procedure TC.Plain; begin end;\n"
      "class procedure TC.Shared; begin end;\n"
      "end.\n");
  // The flag differs from row to row: fields are checked for kClassField, methods for kClassMethod
  // and the two classes for kVisibilityOrder.
  const struct {
    const char* name;
    model::TIdListIndex list;
    model::TElementFlag flag;
    bool set;
  } kExpected[] = {
      {"A", model::TIdListIndex::kFields, model::TElementFlag::kClassField, true},
      {"C", model::TIdListIndex::kFields, model::TElementFlag::kClassField, true},
      {"Plain", model::TIdListIndex::kMethodProcedures, model::TElementFlag::kClassMethod, false},
      {"Shared", model::TIdListIndex::kMethodProcedures, model::TElementFlag::kClassMethod, true},
      {"D", model::TIdListIndex::kFields, model::TElementFlag::kClassField, false},
      {"TC", model::TIdListIndex::kTypes, model::TElementFlag::kVisibilityOrder, true},
      {"TInOrder", model::TIdListIndex::kTypes, model::TElementFlag::kVisibilityOrder, false},
  };
  for (const auto& x : kExpected) {
    SCOPED_TRACE(x.name);
    const model::TAbsBaseElement* e = Find(x.name, x.list);
    // Stops the test at a missing element, because the next line reads its flags through the
    // pointer.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(x.set, e->HasFlag(x.flag));
  }
}

}  // namespace
}  // namespace parser_test
