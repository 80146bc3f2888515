// Subprogram bodies in the simplified declaration form: body lines, frames,
// the implicit Result, assembler bodies and forward headings.
#include "parser_fixture.h"

namespace parser_test {
namespace {

class BodiesTest : public ParserTest {
 protected:
  // The first module of the run, which is the one unit or program the calling test has just
  // parsed. Call it after parsing.
  source::TSourceModule& Main() { return *run_->Modules()->GetModule(0); }
};

TEST_F(BodiesTest, ForwardAndAssemblerHeadingsGetNoBodyEntryOfTheirOwn) {
  ParseUnit("unit U;\ninterface\nimplementation\nprocedure Q; forward;\nprocedure A; assembler;\nasm\n  mov eax, 1\n"
            "@end:\n  ret\nend;\nprocedure Q;\nbegin\nend;\nend.");
  // One body (Q) with its start and end line; A is an assembler body.
  ASSERT_EQ(Main().Subprograms.size(), 1u);
  EXPECT_EQ(Main().SubprogStartLines[0] + 1, 12);
  EXPECT_EQ(Main().SubprogEndLines[0] + 1, 13);
  ASSERT_EQ(Main().AsmSubprograms.size(), 1u);
  EXPECT_EQ(Main().AsmEndLines[0] + 1, 10);  // "@end:" does not end the block
  auto* q = model::AsSubprog(Find("Q", model::TIdListIndex::kProcedures));
  ASSERT_NE(q, nullptr);
  EXPECT_TRUE(q->IsImplemented());
}

TEST_F(BodiesTest, NestedBodiesAndTheProgramBlockEachGetTheirOwnLines) {
  // Routines nest two deep and follow each other; the program block comes
  // last. Each body ends on its own "end", whatever was opened inside it.
  ParseProgram(
      "program P;\n"          // 1
      "procedure A;\n"        // 2
      "  procedure B;\n"      // 3
      "    procedure C;\n"    // 4
      "    begin\n"           // 5
      "    end;\n"            // 6
      "  begin\n"             // 7
      "    C;\n"              // 8
      "  end;\n"              // 9
      "begin\n"               // 10
      "  B;\n"                // 11
      "end;\n"                // 12
      "procedure D;\n"        // 13
      "begin\n"               // 14
      "end;\n"                // 15
      "begin\n"               // 16
      "  A;\n"                // 17
      "  D;\n"                // 18
      "end.\n");              // 19
  struct Body {
    const char* name;
    int start, end;
  };
  const Body expected[] = {{"C", 5, 6}, {"B", 7, 9}, {"A", 10, 12}, {"D", 14, 15}, {nullptr, 16, 19}};
  // Must hold before the loop indexes the parallel lists by the same i.
  ASSERT_EQ(Main().Subprograms.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Main().SubprogStartLines[i] + 1, expected[i].start);
    EXPECT_EQ(Main().SubprogEndLines[i] + 1, expected[i].end);
    // The program block has its lines checked but no subprogram looked up.
    if (!expected[i].name) continue;
    auto* sub = model::AsSubprog(static_cast<model::TAbsBaseElement*>(Main().Subprograms[i]));
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(foundation::SameText(sub->GetName(), expected[i].name));
    // The element keeps its own copy of the body's position, which has to agree with the module's
    // lists.
    EXPECT_EQ(sub->GetBodyLocation().Line + 1, expected[i].start);
    EXPECT_EQ(sub->GetBodyEndLocation().Line + 1, expected[i].end);
  }
}

TEST_F(BodiesTest, InterfaceHeadingsAndTheirImplementationsAreOneElement) {
  ParseUnit("unit U;\ninterface\nfunction F(A: Integer): Integer;\nimplementation\n"
            "function F(A: Integer): Integer;\nbegin\n  Result := A;\nend;\nend.");
  int count = 0;
  // Skips functions not declared in the project. If the implementation heading made a second
  // element, the count would be 2.
  for (model::TAbsElement* e : run_->Lists().Functions())
    if (e->IsDeclaredInProject()) ++count;
  EXPECT_EQ(count, 1);
  auto* f = model::AsSubprog(Find("F", model::TIdListIndex::kFunctions));
  ASSERT_TRUE(f && f->GetParamCount() == 1);
  EXPECT_EQ(Refs(f->GetParam(0)), "R7");
  EXPECT_EQ(Refs(f->GetResultElement()), "S7");
}

// "constructor T.Create;" implements the instance constructor and "class
// constructor T.Create;" the class constructor, whichever is written first.
TEST_F(BodiesTest, AClassConstructorAndAnInstanceConstructorOfOneNameKeepTheirBodies) {
  // The same unit is parsed with the two bodies in either order, so matching by position alone
  // would fail in one of the rounds.
  const char* kOrders[] = {"instance first", "class first"};
  for (const char* order : kOrders) {
    SCOPED_TRACE(order);
    // Told by the first letter of the order's name.
    const bool instance_first = order[0] == 'i';
    const std::string instance_body = "constructor T.Create;\nbegin\n  inherited;\nend;\n";
    const std::string class_body = "class constructor T.Create;\nbegin\n  Count := 0;\nend;\n";
    ParseUnit("unit U;\ninterface\ntype\n  T = class\n    class var Count: Integer;\n"
              "    class constructor Create;\n    constructor Create; overload;\n"  // 6-7
              "    constructor Create(A: Integer); overload;\n  end;\nimplementation\n" +  // 8-10
              (instance_first ? instance_body + class_body : class_body + instance_body) +    // 11-18
              "constructor T.Create(A: Integer);\nbegin\n  Create;\nend;\nend.");          // 19
    model::TAbsSubprog* class_ctor = nullptr;
    model::TAbsSubprog* instance_ctor = nullptr;
    for (model::TAbsElement* e : run_->Lists().Constructors()) {
      auto* s = model::AsSubprog(static_cast<model::TAbsBaseElement*>(e));
      if (!s || !s->IsDeclaredInProject()) continue;
      // The class constructor is known by IsClassMethod and the instance one by having no
      // parameters. The overload with A fits neither test and is passed over.
      if (s->IsClassMethod()) class_ctor = s;
      else if (s->GetParamCount() == 0) instance_ctor = s;
    }
    ASSERT_TRUE(class_ctor && instance_ctor);
    EXPECT_EQ(instance_ctor->GetImplementationLine() + 1, instance_first ? 11 : 15);
    EXPECT_EQ(class_ctor->GetImplementationLine() + 1, instance_first ? 15 : 11);
  }
}

TEST_F(BodiesTest, Target0HasNoImplicitResult) {
  ParseUnit("unit U;\ninterface\nimplementation\nfunction F: Integer;\nbegin\n  F := 1;\n  Result := 2;\nend;\nend.", 0);
  auto* f = model::AsSubprog(Find("F", model::TIdListIndex::kFunctions));
  ASSERT_TRUE(f && f->GetResultElement());
  EXPECT_EQ(Refs(f->GetResultElement()), "S6");  // "F := 1" sets the result; Result is unknown
}

TEST_F(BodiesTest, MethodsSeeTheirClassMembersAndNestedRoutinesTheOuterLocals) {
  ParseUnit("unit U;\ninterface\ntype TFoo = class\n  FX: Integer;\n  procedure Run;\nend;\nimplementation\n"
            "procedure TFoo.Run;\nvar L: Integer;\n  procedure Inner;\n  begin\n    L := FX;\n  end;\nbegin\n  Inner;\nend;\nend.");
  EXPECT_EQ(Refs(Var("L")), "S12");
  auto* foo = model::AsType(Find("TFoo", model::TIdListIndex::kTypes));
  ASSERT_NE(foo, nullptr);
  EXPECT_EQ(Refs(foo->FindMember(foundation::FindStringId("FX"))), "R12");
  EXPECT_EQ(Refs(Find("Inner", model::TIdListIndex::kProcedures)), "R15");
}

TEST_F(BodiesTest, ExportedRoutinesAreReferenced) {
  Parse({{"L.dpr", "library L;\nprocedure A; begin end;\nfunction B: Integer; begin Result := 0; end;\n"
                   "exports\n  A,\n  B name 'BB' index 2;\nbegin\nend."}});
  EXPECT_EQ(Refs(Find("A", model::TIdListIndex::kProcedures)), "R5");
  model::TAbsBaseElement* b = Find("B", model::TIdListIndex::kFunctions);
  ASSERT_NE(b, nullptr);
  // The name and index clauses after B must not keep the directive from being set.
  EXPECT_TRUE(b->HasDirective(model::TElementDirective::kExports));
}

TEST_F(BodiesTest, InheritedNamesTheAncestorsMember) {
  ParseUnit("unit U;\ninterface\ntype\n  TA = class\n    procedure Run; virtual;\n  end;\n"
            "  TB = class(TA)\n    procedure Run; override;\n  end;\nimplementation\n"
            "procedure TA.Run;\nbegin\nend;\nprocedure TB.Run;\nbegin\n  inherited Run;\nend;\nend.");
  auto* a = model::AsType(Find("TA", model::TIdListIndex::kTypes));
  auto* b = model::AsType(Find("TB", model::TIdListIndex::kTypes));
  ASSERT_TRUE(a && b);
  const int run = foundation::FindStringId("Run");
  EXPECT_EQ(Refs(a->FindMember(run)), "R16");
  // TB has its own Run, which must stay without references: a call bound to the method it stands
  // in would give R16 here instead, and the override itself is no reference to it.
  EXPECT_EQ(Refs(b->FindMember(run)), "");
}

}  // namespace
}  // namespace parser_test
