// What declarations leave on their elements: stored constant values, variant
// numbers of record fields, overload chains and interface implementations.
#include "parser_fixture.h"

namespace parser_test {
namespace {

using model::TIdListIndex;

// The helpers look elements up in the result of a finished parse, so each test calls ParseUnit
// first and queries afterwards. Every lookup takes the list to search, because methods, plain
// procedures, types, fields and constants are kept in separate lists.
class ParserDeclaredLinksTest : public ParserTest {
 protected:
  // The stored value text of a constant, "-" when none is stored.
  std::string ValueOf(std::string_view name) const {
    // The cast is unchecked. It relies on the constants list being the one searched, so a lookup
    // in another list would need its own type here.
    const auto* c = static_cast<const model::TPascalConstant*>(Find(name, TIdListIndex::kConstants));
    // A fatal ASSERT cannot be used in a function that returns a value, so a missing constant is
    // recorded as a failure and the function goes on to return "-". A case that expects "-"
    // therefore still fails when the constant was never declared.
    EXPECT_NE(c, nullptr) << name;
    if (!c || !c->HasStoredValue()) return "-";
    return foundation::StringOfIdCS(c->GetValueTextId());
  }
  // The subprograms of the list named name, in declaration order.
  std::vector<model::TAbsSubprog*> Named(std::string_view name, TIdListIndex list) const {
    // Overloads share a name, so a single lookup cannot tell them apart. This collects all of
    // them, and the tests then address them by index. The result is empty when nothing matches,
    // which is why callers assert the size before indexing.
    std::vector<model::TAbsSubprog*> out;
    // The order of the result is simply the order of the list. Null entries and elements not
    // declared in the project are skipped, and names are compared by their string id rather than
    // by text.
    for (model::TAbsElement* e : run_->Lists().Get(list))
      if (e && e->IsDeclaredInProject() && foundation::FindStringId(name) == e->GetNameId())
        out.push_back(model::AsSubprog(e));
    return out;
  }
  // For names declared once in the list. Where several elements share the name, use Named and pick
  // by index or owner.
  model::TAbsSubprog* Sub(std::string_view name, TIdListIndex list) const {
    return model::AsSubprog(Find(name, list));
  }
};

// A value is stored only when it can be taken over without evaluating anything. C2 = C1 takes the
// 42 of C1, and U.C1 does too although it is several tokens, because it names a constant. Neg = -1
// is already two tokens and stores nothing. FromSum names Sum, which has no stored value to pass
// on, so it has none either.
TEST_F(ParserDeclaredLinksTest, AConstantStoresASingleTokenValueOrTheNamedConstantsValue) {
  ParseUnit(
      "unit U;\ninterface\nconst\n"
      "  C1 = 42;\n"
      "  C2 = C1;\n"
      "  S = 'ab';\n"
      "  R = 1.5;\n"
      "  Sum = 5 + 1;\n"
      "  Neg = -1;\n"
      "  FromSum = Sum;\n"
      "  Expr = C1 + 1;\n"
      "  Qualified = U.C1;\n"
      "  T: Integer = 7;\n"
      "  Hex = $FF;\n"
      "implementation\nend.\n");
  // Values are expected as source text, not as evaluated results: 'ab' keeps its quotes and $FF is
  // not turned into 255.
  const struct {
    const char* name;
    const char* value;
  } kCases[] = {
      {"C1", "42"},   {"C2", "42"}, {"S", "'ab'"},    {"R", "1.5"}, {"Sum", "-"},
      {"Neg", "-"},   {"FromSum", "-"}, {"Expr", "-"}, {"Qualified", "42"}, {"T", "7"}, {"Hex", "$FF"},
  };
  for (const auto& x : kCases) {
    // All cases share one expectation line, so the trace is what names the failing constant.
    SCOPED_TRACE(x.name);
    EXPECT_EQ(ValueOf(x.name), x.value);
  }
}

// The number counts the branches of a variant part from 1, not the case labels: label 0 gives A
// number 1, and the single branch "1, 2:" gives both B and B2 number 2. A nested case starts again
// at 1, so N1 is 1 and N2 is 2 although they sit inside branch 3. Fields outside any branch, the
// tag included, have 0.
TEST_F(ParserDeclaredLinksTest, FieldsOfAVariantPartCarryTheirVariantNumber) {
  ParseUnit(
      "unit U;\ninterface\ntype\n"
      "  TR = record\n"
      "    Plain: Integer;\n"
      "    case Tag: Integer of\n"
      "      0: (A: Integer);\n"
      "      1, 2: (B, B2: Double);\n"
      "      3: (C: Byte;\n"
      "          case Byte of\n"
      "            0: (N1: Word);\n"
      "            1: (N2: Word));\n"
      "  end;\n"
      "implementation\nend.\n");
  const struct {
    const char* name;
    int number;
  } kCases[] = {
      {"Plain", 0}, {"Tag", 0}, {"A", 1}, {"B", 2}, {"B2", 2}, {"C", 3}, {"N1", 1}, {"N2", 2},
  };
  for (const auto& x : kCases) {
    SCOPED_TRACE(x.name);
    const auto* f = static_cast<const model::TPascalField*>(Find(x.name, TIdListIndex::kFields));
    // Fatal, since the next line dereferences the field; the remaining cases are not run after it.
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetVariantNumber(), x.number);
  }
}

TEST_F(ParserDeclaredLinksTest, OverloadsOfOneNameAreChainedInDeclarationOrder) {
  ParseUnit(
      "unit U;\ninterface\n"
      "procedure F(A: Integer); overload;\n"
      "procedure F(const S: string); overload;\n"
      "procedure F(A, B: Integer); overload;\n"
      "procedure G(A: Integer);\n"
      "type\n"
      "  TBase = class procedure M(A: Integer); overload; end;\n"
      "  TChild = class(TBase) procedure M(const S: string); overload; end;\n"
      "  TOther = class procedure M(A: Double); overload; end;\n"
      "implementation\n"
      "procedure F(A: Integer); begin end;\n"
      "procedure F(const S: string); begin end;\n"
      "procedure F(A, B: Integer); begin end;\n"
      "procedure G(A: Integer); begin end;\n"
      "procedure TBase.M(A: Integer); begin end;\n"
      "procedure TChild.M(const S: string); begin end;\n"
      "procedure TOther.M(A: Double); begin end;\n"
      "end.\n");
  // The unit holds six headings named F, three declared and three in the implementation. Exactly
  // three elements must come back, and the size check also guards the indexing below.
  const std::vector<model::TAbsSubprog*> f = Named("F", TIdListIndex::kProcedures);
  ASSERT_EQ(f.size(), 3u);
  const struct {
    model::TAbsSubprog* sub;
    model::TAbsSubprog* prev;
    model::TAbsSubprog* next;
  } kChain[] = {
      {f[0], nullptr, f[1]},
      {f[1], f[0], f[2]},
      {f[2], f[1], nullptr},  // the implementation headings leave the chain as it is
  };
  // Both links of each element are checked, so a chain that is right forwards but broken backwards
  // fails too. The ends must be null.
  for (std::size_t i = 0; i < std::size(kChain); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(kChain[i].sub->GetPrevOverload(), kChain[i].prev);
    EXPECT_EQ(kChain[i].sub->GetNextOverload(), kChain[i].next);
  }
  // G is declared without the overload directive and has no namesake, so it stays outside any
  // chain.
  model::TAbsSubprog* g = Sub("G", TIdListIndex::kProcedures);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->GetPrevOverload(), nullptr);
  EXPECT_EQ(g->GetNextOverload(), nullptr);

  // Methods chain along the inheritance line only.
  const std::vector<model::TAbsSubprog*> m = Named("M", TIdListIndex::kMethodProcedures);
  // Declaration order gives TBase.M, TChild.M, TOther.M. All three share one list, so only the
  // class relation can keep the last one out of the chain.
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[1]->GetPrevOverload(), m[0]);  // TChild.M after TBase.M
  EXPECT_EQ(m[0]->GetNextOverload(), m[1]);
  EXPECT_EQ(m[2]->GetPrevOverload(), nullptr);  // TOther is unrelated
}

// An implementation heading joins the declared overload whose parameter
// list reads the same (default values left out), else the first open one
// with as many parameters, else the first open one.
TEST_F(ParserDeclaredLinksTest, AnImplementationJoinsTheOverloadItsParametersMatch) {
  // Each body declares a variable with a unique name, which later shows which overload the body
  // was attached to. The order of the bodies matters. P and Q match no declared list by text, and
  // overload 2 is already taken, so the first open one with two parameters is 3. W: WideChar
  // matches none either and takes 0, because 1 is taken and 0 comes before 4.
  ParseUnit(
      "unit U;\ninterface\n"
      "procedure F(A: Integer); overload;\n"
      "procedure F(const S: string); overload;\n"
      "procedure F(A: Integer; B: Integer = 0); overload;\n"
      "procedure F(X: Double; Y: Double); overload;\n"
      "procedure F(C: Char); overload;\n"
      "implementation\n"
      "procedure F(A: integer; B: Integer); var InThird: Integer; begin end;\n"
      "procedure F(CONST S: string); var InSecond: Integer; begin end;\n"
      "procedure F(P: Double; Q: Double); var InFourth: Integer; begin end;\n"
      "procedure F(W: WideChar); var InFirst: Integer; begin end;\n"
      "procedure F(C: Char); var InFifth: Integer; begin end;\n"
      "end.\n");
  const std::vector<model::TAbsSubprog*> f = Named("F", TIdListIndex::kProcedures);
  ASSERT_EQ(f.size(), 5u);  // no implementation heading made a routine of its own
  const struct {
    const char* local;
    // Index into f, that is, the zero-based position of the overload among the declarations.
    int declared;
  } kCases[] = {{"InThird", 2}, {"InSecond", 1}, {"InFourth", 3}, {"InFirst", 0}, {"InFifth", 4}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.local);
    const model::TAbsBaseElement* local = Var(c.local);
    ASSERT_NE(local, nullptr);
    // The variable's enclosing element is the routine its body was joined to, so comparing
    // pointers proves it is the declared one and not a copy.
    EXPECT_EQ(local->GetEnclosing(), f[static_cast<std::size_t>(c.declared)]);
  }
}

// The parameter lists are compared ignoring the letter case of every word,
// however long the list and wherever in a word the case differs.
TEST_F(ParserDeclaredLinksTest, ParameterListsMatchInAnyLetterCase) {
  // Also a name of three hundred letters and lists of sixty names.
  const std::string long_name = "Long" + std::string(300, 'n');
  std::string many, many_upper;
  // Builds "Param0, Param1, ..., Param59" and the same list in capitals. The two differ in letter
  // case only.
  for (int i = 0; i < 60; ++i) {
    many += (i ? ", Param" : "Param") + std::to_string(i);
    many_upper += (i ? ", PARAM" : "PARAM") + std::to_string(i);
  }
  std::string upper_long = long_name;
  // Raises only the letters a to z, by arithmetic and independent of the locale; other characters
  // pass through unchanged.
  for (char& c : upper_long) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  // The bodies come in reverse order of the declarations, so falling back on the parameter count
  // would pick wrongly. For InFifth, overloads 3 and 4 are both open with sixty parameters each,
  // and the count would choose 3. Their lists differ only in the type at the very end, so the
  // comparison has to read that far to arrive at 4.
  ParseUnit(
      "unit U;\ninterface\n"
      "procedure G(const FirstParameterName: TFirstLongTypeName); overload;\n"
      "procedure G(const SecondParameterName: TSecondLongTypeName); overload;\n"
      "procedure G(const " + long_name + ": Integer); overload;\n"
      "procedure G(" + many + ": Integer); overload;\n"
      "procedure G(" + many + ": Double); overload;\n"
      "implementation\n"
      "procedure G(" + many_upper + ": double); var InFifth: Integer; begin end;\n"
      "procedure G(" + many_upper + ": integer); var InFourth: Integer; begin end;\n"
      "procedure G(const " + upper_long + ": INTEGER); var InThird: Integer; begin end;\n"
      "procedure G(CONST secondparameternamE: tsecondlongtypenamE); var InSecond: Integer; begin end;\n"
      "procedure G(const FIRSTPARAMETERNAME: TFIRSTLONGTYPENAME); var InFirst: Integer; begin end;\n"
      "end.\n");
  const std::vector<model::TAbsSubprog*> g = Named("G", TIdListIndex::kProcedures);
  ASSERT_EQ(g.size(), 5u);
  const struct {
    const char* local;
    int declared;
  } kCases[] = {{"InFifth", 4}, {"InFourth", 3}, {"InThird", 2}, {"InSecond", 1}, {"InFirst", 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.local);
    const model::TAbsBaseElement* local = Var(c.local);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->GetEnclosing(), g[static_cast<std::size_t>(c.declared)]);
  }
}

// A class declared forward can have a descendant declared before its own
// methods; the chain then runs from the descendant's overloads to the
// ancestor's, and a later descendant links after the ancestor's last one.
TEST_F(ParserDeclaredLinksTest, OverloadChainsFollowInheritanceAcrossAForwardDeclaration) {
  // TBar is complete before the body of TFoo is seen, so at that point its ancestor has no methods
  // to link to. The link from TBar's last overload to TFoo's first can only be made later.
  ParseUnit(
      "unit U;\ninterface\ntype\n"
      "  TFoo = class;\n"
      "  TBar = class(TFoo)\n"
      "    procedure Save(A: Integer); overload;\n    procedure Save(const S: string); overload;\n  end;\n"
      "  TOther = class\n    procedure Save(A: Double); overload;\n  end;\n"
      "  TFoo = class\n    procedure Save(A, B: Integer); overload;\n    procedure Save; overload;\n  end;\n"
      "  TBaz = class(TBar)\n    procedure Save(A: Byte); overload;\n  end;\n"
      "implementation\n"
      "procedure TBar.Save(A: Integer); begin end;\nprocedure TBar.Save(const S: string); begin end;\n"
      "procedure TOther.Save(A: Double); begin end;\nprocedure TFoo.Save(A, B: Integer); begin end;\n"
      "procedure TFoo.Save; begin end;\nprocedure TBaz.Save(A: Byte); begin end;\n"
      "end.\n");
  const std::vector<model::TAbsSubprog*> s = Named("Save", TIdListIndex::kMethodProcedures);
  ASSERT_EQ(s.size(), 6u);  // in declaration order: TBar 0 1, TOther 2, TFoo 3 4, TBaz 5
  // Pairs of indexes into s, giving the chain 0, 1, 3, 4, 5. The step from 1 to 3 goes from the
  // descendant to the ancestor declared after it. TBaz derives from TBar, yet its method follows
  // 4, the end of the whole chain, and not TBar's own last overload.
  const std::pair<int, int> kLinks[] = {{0, 1}, {1, 3}, {3, 4}, {4, 5}};
  for (const auto& [prev, next] : kLinks) {
    SCOPED_TRACE(std::to_string(prev) + " -> " + std::to_string(next));
    EXPECT_EQ(s[static_cast<std::size_t>(prev)]->GetNextOverload(), s[static_cast<std::size_t>(next)]);
    EXPECT_EQ(s[static_cast<std::size_t>(next)]->GetPrevOverload(), s[static_cast<std::size_t>(prev)]);
  }
  EXPECT_EQ(s[2]->GetPrevOverload(), nullptr);  // TOther is unrelated
  EXPECT_EQ(s[2]->GetNextOverload(), nullptr);
}

TEST_F(ParserDeclaredLinksTest, AClassMethodIsLinkedToTheInterfaceMethodItImplements) {
  ParseUnit(
      "unit U;\ninterface\ntype\n"
      "  IFoo = interface\n"
      "    procedure Bar;\n"
      "    procedure Baz;\n"
      "    function Get: Integer;\n"
      "  end;\n"
      "  TC = class(TInterfacedObject, IFoo)\n"
      "    procedure IFoo.Bar = MyBar;\n"
      "    procedure Bar;\n"
      "    procedure MyBar;\n"
      "    procedure Baz;\n"
      "    function Get: Integer;\n"
      "    procedure Own;\n"
      "  end;\n"
      "implementation\n"
      "procedure TC.Bar; begin end;\n"
      "procedure TC.MyBar; begin end;\n"
      "procedure TC.Baz; begin end;\n"
      "function TC.Get: Integer; begin Result := 0; end;\n"
      "procedure TC.Own; begin end;\n"
      "end.\n");
  const model::TAbsBaseElement* ifoo = Find("IFoo", TIdListIndex::kTypes);
  const model::TAbsBaseElement* tc = Find("TC", TIdListIndex::kTypes);
  // Both types must exist before the lambda uses them: a null owner would compare equal to the
  // owner link of a method that has none.
  ASSERT_NE(ifoo, nullptr);
  ASSERT_NE(tc, nullptr);
  // Interface and class declare methods of the same name in the same list, so the name alone is
  // ambiguous and the owner decides.
  auto member = [&](std::string_view name, TIdListIndex list, const model::TAbsBaseElement* owner) {
    for (model::TAbsSubprog* s : Named(name, list))
      if (s->GetOwnerLink() == owner) return s;
    // The cast gives both return statements the same type, which the deduced return type of the
    // lambda requires.
    return static_cast<model::TAbsSubprog*>(nullptr);
  };
  const struct {
    const char* own;
    TIdListIndex list;
    const char* implemented;  // nullptr: implements nothing
  } kCases[] = {
      {"MyBar", TIdListIndex::kMethodProcedures, "Bar"},  // through the resolution clause
      {"Bar", TIdListIndex::kMethodProcedures, nullptr},  // the clause maps IFoo.Bar elsewhere
      {"Baz", TIdListIndex::kMethodProcedures, "Baz"},
      {"Get", TIdListIndex::kMethodFunctions, "Get"},
      {"Own", TIdListIndex::kMethodProcedures, nullptr},
  };
  for (const auto& x : kCases) {
    SCOPED_TRACE(x.own);
    model::TAbsSubprog* own = member(x.own, x.list, tc);
    ASSERT_NE(own, nullptr);
    if (!x.implemented) {
      EXPECT_EQ(own->GetImplementedSubprog(), nullptr);
      continue;
    }
    // The interface method is searched in the same list as the class method, since a procedure is
    // implemented by a procedure and a function by a function.
    model::TAbsSubprog* intf = member(x.implemented, x.list, ifoo);
    ASSERT_NE(intf, nullptr);
    EXPECT_EQ(own->GetImplementedSubprog(), intf);
    // The link is checked from the other end as well. Exactly one implementer is expected, so for
    // IFoo.Bar the list must hold MyBar and not TC.Bar beside it.
    const auto implementing = intf->GetImplementingSubprogs();
    EXPECT_EQ(std::vector<model::TAbsSubprog*>(implementing.begin(), implementing.end()),
              std::vector<model::TAbsSubprog*>{own});
  }
}

// One interface method collects implementers from several classes, in the order the classes are
// declared. The comparison is of whole sequences, so a missing, extra or reordered entry fails.
TEST_F(ParserDeclaredLinksTest, AnInterfaceMethodKnowsEveryClassMethodImplementingIt) {
  ParseUnit(
      "unit U;\ninterface\ntype\n"
      "  IFoo = interface\n"
      "    procedure Bar;\n"
      "  end;\n"
      "  TA = class(TInterfacedObject, IFoo)\n"
      "    procedure Bar;\n"
      "  end;\n"
      "  TB = class(TInterfacedObject, IFoo)\n"
      "    procedure IFoo.Bar = Other;\n"
      "    procedure Bar;\n"
      "    procedure Other;\n"
      "  end;\n"
      "  TC = class(TInterfacedObject, IFoo)\n"
      "    procedure Bar;\n"
      "  end;\n"
      "implementation\n"
      "procedure TA.Bar; begin end;\n"
      "procedure TB.Bar; begin end;\n"
      "procedure TB.Other; begin end;\n"
      "procedure TC.Bar; begin end;\n"
      "end.\n");
  // Takes the owner by name, since four types here declare a Bar. An unknown type yields null
  // instead of matching a method without an owner.
  auto member = [&](std::string_view name, std::string_view owner) {
    const model::TAbsBaseElement* type = Find(owner, TIdListIndex::kTypes);
    for (model::TAbsSubprog* s : Named(name, TIdListIndex::kMethodProcedures))
      if (type && s->GetOwnerLink() == type) return s;
    return static_cast<model::TAbsSubprog*>(nullptr);
  };
  model::TAbsSubprog* intf = member("Bar", "IFoo");
  ASSERT_NE(intf, nullptr);
  const auto implementing = intf->GetImplementingSubprogs();
  // TB maps IFoo.Bar to Other, so its Bar implements nothing.
  EXPECT_EQ(std::vector<model::TAbsSubprog*>(implementing.begin(), implementing.end()),
            (std::vector<model::TAbsSubprog*>{member("Bar", "TA"), member("Other", "TB"), member("Bar", "TC")}));
  EXPECT_EQ(member("Bar", "TB")->GetImplementedSubprog(), nullptr);
}

}  // namespace
}  // namespace parser_test
