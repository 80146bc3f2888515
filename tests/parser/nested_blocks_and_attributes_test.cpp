// Declarations Delphi allows in less common places: local routines of an
// anonymous method, "type of" class references, and attributes before nested
// types, inline constants and the declarations of a routine.
#include "parser_fixture.h"

namespace parser_test {
namespace {

// Delphi 10.4 Win64 and Delphi 11 OSX ARM64.
constexpr int kTargets[] = {87, 106};

// Most tests here parse one unit for each target in kTargets, then look its elements up by name
// and compare their references. In a Refs string, R marks a read and S a write, followed by the
// 1-based line in the parsed text; the numbers in comments beside the source strings are those
// lines. Adding or removing a "\n" in a source shifts every expected reference after it.
class NestedBlocksAndAttributesTest : public ParserTest {
 protected:
  model::TPascalType* Type(std::string_view name) const {
    // Looks only in the index of types, so a variable or routine with the same name is not
    // returned.
    return model::AsType(Find(name, model::TIdListIndex::kTypes));
  }
  model::TAbsBaseElement* Member(const model::TPascalType* owner, std::string_view name) const {
    // A null owner gives null, so a failed type lookup can be passed straight in and shows up as a
    // missing member instead of a crash.
    return owner ? owner->FindMember(foundation::FindStringId(name)) : nullptr;
  }
  // The parse must succeed: a syntax error names its line.
  void ParseOrFail(std::string_view text, int target) {
    const std::string error = ParseError({{"U.pas", std::string(text)}}, target);
    // ASSERT_EQ returns only from the function it stands in, which must return void. After a
    // failure the calling test goes on, so it still needs its own null checks before it uses an
    // element.
    ASSERT_EQ(error, "");
  }
};

TEST_F(NestedBlocksAndAttributesTest, AnAnonymousMethodDeclaresLocalRoutines) {
  const char* kUnit =
      "unit U;\ninterface\ntype\n  TProc = reference to procedure;\nfunction Make: TProc;\nimplementation\n"
      "function Make: TProc;\nbegin\n"
      "  Result := procedure\n"                  // 9
      "    var Count: Integer;\n"                // 10
      "    procedure Step;\n"                    // 11
      "    begin\n      Inc(Count);\n    end;\n"  // 12-14
      "    function Twice(A: Integer): Integer;\n"  // 15
      "    begin\n      Result := A * 2;\n    end;\n"  // 16-18
      "  begin\n"                                // 19
      "    Count := Twice(1);\n"                 // 20
      "    Step;\n    Step;\n"                   // 21-22
      "  end;\nend;\nend.";
  for (int target : kTargets) {
    SCOPED_TRACE(target);
    ParseOrFail(kUnit, target);
    auto* make = Find("Make", model::TIdListIndex::kFunctions);
    auto* step = Find("Step", model::TIdListIndex::kProcedures);
    auto* twice = model::AsSubprog(Find("Twice", model::TIdListIndex::kFunctions));
    // The checks below dereference these pointers, so a missing routine must end the test here.
    ASSERT_TRUE(make && step && twice);
    // Both are local routines of Make, the routine that holds the anonymous method.
    EXPECT_EQ(step->GetScopeCode(), 22);
    // The enclosing element is compared by identity with the one Find returns for Make, whose
    // heading appears both in the interface and in the implementation.
    EXPECT_EQ(step->GetEnclosing(), make);
    EXPECT_EQ(twice->GetEnclosing(), make);
    EXPECT_EQ(Refs(step), "R21 R22");
    EXPECT_EQ(Refs(twice), "R20");
    ASSERT_EQ(twice->GetParamCount(), 1);
    EXPECT_EQ(Refs(twice->GetParam(0)), "R17");
    // The method's own variable is seen by the local routine and by the method's statements.
    EXPECT_EQ(Refs(Var("Count")), "RS13 S20");
  }
}

TEST_F(NestedBlocksAndAttributesTest, TypeOfDeclaresAClassReferenceLikeClassOf) {
  struct Case {
    const char* decl;  // declares TWorkerRef
    int kind;
  };
  // The first two spellings must give the same kind. The third differs from the first only by the
  // missing "of", so it shows that the parser decides on that word and not on "type" alone.
  const Case kCases[] = {
      {"TWorkerRef = type of TWorker;", 7},
      {"TWorkerRef = class of TWorker;", 7},
      {"TWorkerRef = type TWorker;", 6},  // a distinct type, no class reference
  };
  for (int target : kTargets) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::to_string(target) + " " + c.decl);
      ParseOrFail(std::string("unit U;\ninterface\ntype\n  TWorker = class end;\n  ") + c.decl +
                      "\nvar\n  Ref: TWorkerRef;\nimplementation\nend.",
                  target);
      model::TPascalType* ref = Type("TWorkerRef");
      ASSERT_NE(ref, nullptr);
      EXPECT_EQ(ref->GetTypeKind(), c.kind);
      // All three forms keep the link to TWorker, so the kind is what tells a class reference from
      // a distinct type.
      EXPECT_EQ(ref->GetTypeElement(), Type("TWorker"));
      EXPECT_EQ(Refs(Type("TWorker")), "R5");
      EXPECT_EQ(Var("Ref")->GetTypeElement(), ref);
    }
  }
}

TEST_F(NestedBlocksAndAttributesTest, TypeOfNeedsATypeName) {
  // An empty error string marks a declaration that must parse. The others stand on row 4 of the
  // unit, after the heading, "interface" and "type", and the message quotes the token found where
  // the type name should be.
  const std::pair<const char*, const char*> kCases[] = {
      {"TRef = type of ;", "Syntax error type #234 (;) at U row 4"},
      {"TRef = type of begin;", "Syntax error type #233 (begin) at U row 4"},
      {"TRef = type of interface;", ""},
  };
  for (const auto& [decl, error] : kCases) {
    SCOPED_TRACE(decl);
    const std::string message =
        ParseError({{"U.pas", std::string("unit U;\ninterface\ntype\n  ") + decl + "\nimplementation\nend."}});
    // Only the start of the message is compared, so text after the row does not matter. For an
    // empty expectation this compares two empty strings and proves nothing, hence the full
    // comparison that follows.
    EXPECT_EQ(message.substr(0, std::string(error).size()), error);
    if (!*error) {
      EXPECT_EQ(message, "");
    }
  }
}

TEST_F(NestedBlocksAndAttributesTest, NestedTypesConstantsAndFieldsMayCarryAttributes) {
  const char* kUnit =
      "unit U;\ninterface\ntype\n  Marker = class(TCustomAttribute) end;\n  TOuter = class\n  public\n"
      "    type\n"
      "      [Marker] TInner = class end;\n"         // 8
      "      [Marker]\n"                             // 9
      "      [Marker] TPoint = record X: Integer; end;\n"  // 10
      "    const\n      [Marker] Limit = 10;\n"     // 11-12
      "    var\n      [Marker] FCount: Integer;\n"  // 13-14
      "  end;\nimplementation\nend.";
  for (int target : kTargets) {
    SCOPED_TRACE(target);
    ParseOrFail(kUnit, target);
    model::TPascalType* outer = Type("TOuter");
    ASSERT_NE(outer, nullptr);
    // Nested types are looked up as members of TOuter, which also shows that the attribute did not
    // detach them from their owner.
    auto* inner = model::AsType(Member(outer, "TInner"));
    auto* point = model::AsType(Member(outer, "TPoint"));
    ASSERT_TRUE(inner && point);
    EXPECT_EQ(inner->GetTypeKind(), 6);
    EXPECT_EQ(point->GetTypeKind(), 30);
    // X must belong to TPoint itself, so the record's own field list is still read after two
    // attribute groups.
    EXPECT_NE(Member(point, "X"), nullptr);
    ASSERT_NE(Member(outer, "Limit"), nullptr);
    ASSERT_NE(Member(outer, "FCount"), nullptr);
    // The attribute before the field must not be taken for its name or its type.
    EXPECT_EQ(Member(outer, "FCount")->GetTypeElement()->GetName(), "Integer");
    EXPECT_EQ(Refs(Type("Marker")), "R8 R9 R10 R12 R14");
  }
}

TEST_F(NestedBlocksAndAttributesTest, AnInlineConstantOrVariableMayCarryAnAttribute) {
  const char* kUnit =
      "unit U;\ninterface\ntype\n  Tag = class(TCustomAttribute) end;\nimplementation\nprocedure Run;\nbegin\n"
      "  const [Tag] Limit = 10;\n"           // 8
      "  var [Tag] Count := Limit;\n"         // 9
      "  Count := Count + 1;\n"               // 10
      "end;\nend.";
  for (int target : kTargets) {
    SCOPED_TRACE(target);
    ParseOrFail(kUnit, target);
    auto* run = Find("Run", model::TIdListIndex::kProcedures);
    auto* limit = Find("Limit", model::TIdListIndex::kConstants);
    ASSERT_TRUE(run && limit);
    // The flag covers inline constants as well as inline variables, so it does not tell the two
    // apart; Limit is found through the index of constants.
    EXPECT_TRUE(limit->IsInlineVar());
    EXPECT_EQ(limit->GetEnclosing(), run);
    EXPECT_EQ(Refs(limit), "R9");
    // The attribute names its class and declares no variable.
    EXPECT_EQ(Var("Tag"), nullptr);
    ASSERT_NE(Var("Count"), nullptr);
    EXPECT_TRUE(Var("Count")->IsInlineVar());
    EXPECT_EQ(Refs(Var("Count")), "S9 S10 R10");
    EXPECT_EQ(Refs(Type("Tag")), "R8 R9");
  }
}

TEST_F(NestedBlocksAndAttributesTest, AttributesBetweenAHeadingAndItsDeclarations) {
  // The attributes stand where the parser expects a declaration or "begin": before a variable, a
  // constant and a nested routine of Foo, and before a variable of an anonymous method. None of
  // them may end the declaration part early.
  const char* kUnit =
      "unit U;\ninterface\ntype\n  Tag = class(TCustomAttribute) end;\n  TProc = reference to procedure;\n"
      "implementation\n"
      "procedure Foo;\n"
      "[Tag] var I: Integer;\n"         // 8
      "[Tag] const C = 1;\n"            // 9
      "[Tag]\n"                          // 10
      "procedure Bar;\nbegin\nend;\n"    // 11-13
      "begin\n  I := C;\n  Bar;\nend;\n"  // 14-17
      "function Make: TProc;\n"
      "begin\n  Result := procedure\n  [Tag] var J: Integer;\n  begin\n    J := 1;\n  end;\nend;\nend.";  // 18-26
  for (int target : kTargets) {
    SCOPED_TRACE(target);
    ParseOrFail(kUnit, target);
    auto* foo = Find("Foo", model::TIdListIndex::kProcedures);
    auto* bar = Find("Bar", model::TIdListIndex::kProcedures);
    ASSERT_TRUE(foo && bar && Var("I"));
    EXPECT_EQ(Var("I")->GetScopeCode(), 22);
    EXPECT_EQ(Var("I")->GetEnclosing(), foo);
    EXPECT_EQ(Refs(Var("I")), "S15");
    EXPECT_EQ(Refs(Find("C", model::TIdListIndex::kConstants)), "R15");
    EXPECT_EQ(bar->GetEnclosing(), foo);
    EXPECT_EQ(Refs(bar), "R16");
    ASSERT_NE(Var("J"), nullptr);
    EXPECT_EQ(Refs(Var("J")), "S23");
    EXPECT_EQ(Refs(Type("Tag")), "R8 R9 R10 R21");
  }
}

// An attribute may open a section: right after "interface" or
// "implementation", before "type", "var" or a routine, and "[assembly: ...]"
// in any module kind.
TEST_F(NestedBlocksAndAttributesTest, AttributesFirstInASection) {
  // The attribute class lives in a unit of its own, so that each case can begin its section with
  // the attribute and needs no type declaration before it.
  const char* kTag = "unit Tags;\ninterface\ntype\n  Tag = class(TCustomAttribute) end;\nimplementation\nend.";
  const struct {
    const char* file;
    const char* text;
  } kCases[] = {
      {"U.pas", "unit U;\ninterface\nuses Tags;\n[Tag]\ntype\n  TA = class end;\nimplementation\nend."},
      {"U.pas", "unit U;\ninterface\nuses Tags;\nimplementation\n[Tag]\nprocedure P;\nbegin\nend;\nend."},
      {"U.pas", "unit U;\ninterface\nuses Tags;\nimplementation\n[Tag] var V: Integer;\nend."},
      {"U.pas", "unit U;\ninterface\nuses Tags;\n[assembly: Tag]\nimplementation\nend."},
      {"U.pas", "unit U;\ninterface\nuses Tags;\nimplementation\n[assembly: Tag('a', [1, 2])]\nend."},
      {"P.dpr", "program P;\nuses Tags;\n[assembly: Tag]\nbegin\nend."},
      {"P.dpr", "program P;\nuses Tags;\n[Tag]\nprocedure Q;\nbegin\nend;\nbegin\n  Q;\nend."},
      {"L.dpr", "library L;\nuses Tags;\n[assembly: Tag]\n[Tag]\nprocedure Q;\nbegin\nend;\nexports Q;\nbegin\nend."},
  };
  for (int target : kTargets) {
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::to_string(target) + " " + c.text);
      // Both files go into each parse, which makes sixteen parses for eight cases and two targets.
      // Only success is checked here; the reference is checked separately below.
      EXPECT_EQ(ParseError({{c.file, c.text}, {"Tags.pas", kTag}}, target), "");
    }
  }
  // The attribute names its class like any other attribute.
  for (int target : kTargets) {
    SCOPED_TRACE(target);
    ParseOrFail("unit U;\ninterface\ntype\n  Tag = class(TCustomAttribute) end;\nimplementation\n"
                "[Tag]\nprocedure P;\nbegin\nend;\nend.",
                target);
    EXPECT_EQ(Refs(Type("Tag")), "R6");
  }
  // Words there still start nothing, with or without an attribute before them.
  EXPECT_EQ(ParseError({{"U.pas", "unit U;\ninterface\n[Tag] plain words\nimplementation\nend."}}, 87)
                .rfind("Syntax error type #230 (plain) at ", 0),
            0u);
}

// A parameter may carry attribute groups before and after its kind word, and
// each names its class: "[NotNull][QueryParam('v')] const AValue: string".
TEST_F(NestedBlocksAndAttributesTest, AttributesOfAParameter) {
  const char* kUnit =
      "unit U;\ninterface\ntype\n"
      "  NotNullAttribute = class(TCustomAttribute) end;\n"                          // 4
      "  QueryAttribute = class(TCustomAttribute)\n"                                // 5
      "    constructor Create(const S: string);\n  end;\n"                         // 6-7
      "  TR = class\n"                                                               // 8
      "    function A([NotNull][Query('v')] const V: string): string;\n"             // 9
      "    function B(const [NotNull, Query('w')] V: string): string;\n"             // 10
      "    function C([NotNull] var V: string; [Query('x')][NotNull] W: Integer): Integer;\n"  // 11
      "  end;\nimplementation\n"
      "constructor QueryAttribute.Create(const S: string); begin end;\n"
      "function TR.A(const V: string): string; begin Result := V; end;\n"
      "function TR.B(const V: string): string; begin Result := V; end;\n"
      "function TR.C(var V: string; W: Integer): Integer; begin Result := W; end;\nend.";
  for (int target : kTargets) {
    SCOPED_TRACE(target);
    ParseOrFail(kUnit, target);
    EXPECT_EQ(Refs(Type("NotNullAttribute")), "R9 R10 R11 R11");
    auto* query = Type("QueryAttribute");
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(Refs(Member(query, "Create")), "R9 R10 R11");
  }
}

}  // namespace
}  // namespace parser_test
