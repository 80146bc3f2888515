// Expressions: literals, comparisons with True and False, with lists and
// redundant initialisations.
#include "parser_fixture.h"

namespace parser_test {
namespace {

// Parses small units and checks what the parser collects from their expressions: literal strings
// and numbers, comparisons with True, with lists, and constructor assignments flagged as
// redundant. Most tests call ParseUnit and then read the collected lists through S() or the flags
// of a class member; Texts flattens a list so that order and content are compared in one go. A
// later parse in the same test gives new results, so model pointers are looked up again after it.
// The last test compares the error text for two target numbers.
class ExpressionsTest : public ParserTest {
 protected:
  // Joins the entries with single blanks in list order; an empty list gives an empty string.
  static std::string Texts(const source::IStringLocArray& list) {
    std::string out;
    for (int i = 0; i < list->GetCount(); ++i) out += (i ? " " : "") + std::string(list->GetText(i));
    return out;
  }
};

TEST_F(ExpressionsTest, LiteralsAndBooleanComparisons) {
  ParseUnit(
      "unit U; interface var S: string; I: Integer; B: Boolean; implementation\nprocedure P;\nbegin\n"
      "  S := 'ab'; S := 'a'; S := '';\n  I := 0; I := 7; I := 2 * 3;\n"
      "  B := I = True;\n  B := S = 'True';\nend;\nend.");
  // 'a' and '' are too short to be collected. The quoted 'True' is an ordinary string here and
  // gives no boolean comparison, which is why only row 6 is listed below.
  EXPECT_EQ(Texts(S().LiteralStrings), "'ab' 'True'");
  // The 0 of the first assignment is left out, while both operands of 2 * 3 are collected.
  EXPECT_EQ(Texts(S().LiteralNumbers), "7 2 3");
  EXPECT_EQ(Lines(S().BooleanComparisons), "6");
}

// A string literal is collected when its text has two characters or more,
// counted as the text reads: quoted runs, doubled quotes and #codes, where a
// code of 0 or past 127 gives no character.
TEST_F(ExpressionsTest, StringLiteralsCountTheirCharacters) {
  // Six quotes are the outer pair around two doubled quotes, so two characters and collected; four
  // quotes hold one. The overlong code in the last row counts as past 127, which leaves only the
  // z.
  struct Case {
    const char* literal;
    bool collected;
  } const cases[] = {
      {"'ab'", true},      {"'a'", false},       {"''", false},        {"''''", false}, {"''''''", true},
      {"#65#66", true},    {"#65", false},       {"'a'#66", true},     {"#0#65", false},  {"#$41#$42", true},
      {"#200'a'", false},  {"#200#201", false},  {"#$7F#1", true},     {"#$80'b'", false}, {"#9'x'", true},
      {"'a'#0#0", false},  {"#00065#066", true}, {"#999999999999999999999'z'", false},
  };
  std::string body, expected;
  for (const Case& c : cases) {
    body += std::string("  S := ") + c.literal + ";\n";
    // The expected text is built in table order, so the check also covers the order of collection.
    if (c.collected) expected += (expected.empty() ? "" : " ") + std::string(c.literal);
  }
  ParseUnit("unit U; interface var S: string; implementation\nprocedure P;\nbegin\n" + body + "end;\nend.");
  EXPECT_EQ(Texts(S().LiteralStrings), expected);
}

TEST_F(ExpressionsTest, ALiteralAfterAnOperatorOfADesignatorIsNotCollected) {
  // The 1 follows an operator whose left operand is the designator I, unlike the 3 in 2 * 3, which
  // follows a literal and is collected.
  ParseUnit("unit U; interface var A: array of Integer; I: Integer; implementation\nprocedure P;\nbegin\n"
            "  I := A[I + 1 + I];\nend;\nend.");
  EXPECT_EQ(S().LiteralNumbers->GetCount(), 0);
}

TEST_F(ExpressionsTest, UnreportedModulesCollectNothing) {
  const std::string unit = "unit V; interface implementation\ninitialization\n  Writeln('ab', 5);\nend.";
  Parse({{"P.dpr", "program P; uses V; begin end."}, {"V.pas", unit}});
  EXPECT_EQ(S().LiteralStrings->GetCount(), 1);
  EXPECT_EQ(S().LiteralNumbers->GetCount(), 1);
  // The same unit in a folder whose identifiers are not reported.
  dir_.Write("two/lib/V.pas", unit);
  // The run is built by hand because the search path and the unreported folders have to be set
  // before ParseProject reads the units.
  run_ = std::make_unique<parser::TProjectParse>(87);
  run_->SearchSettings().search_path = {dir_.Path() + "/two/lib"};
  run_->SearchSettings().unreported_folders = {{dir_.Path() + "/two/lib", true}};
  run_->ParseProject(dir_.Write("two/Q.dpr", "program Q; uses V; begin end."));
  EXPECT_EQ(S().LiteralStrings->GetCount(), 0);
  EXPECT_EQ(S().LiteralNumbers->GetCount(), 0);
}

TEST_F(ExpressionsTest, TheSecondExpressionOfAWithListIsRecorded) {
  ParseUnit("unit U; interface type TA = class F: Integer; end; var A, B, C: TA; implementation\nprocedure P;\n"
            "begin\n  with A, B, C do\n    F := 1;\nend;\nend.");
  // One entry for the statement on row 4, although the list has a third expression as well.
  EXPECT_EQ(Lines(S().MultipleWithExpressions), "4");
}

TEST_F(ExpressionsTest, RedundantInitialisationsInConstructors) {
  const std::string unit =
      "unit U; interface type TFoo = class FCount: Integer; FName: string; FOther: Integer;\n"
      "  constructor Create; end;\nimplementation\nconstructor TFoo.Create;\nbegin\n";
  ParseUnit(unit + "  FCount := 0;\n  FName := '';\n  FOther := 5;\nend;\nend.");
  auto* foo = model::AsType(Find("TFoo", model::TIdListIndex::kTypes));
  ASSERT_NE(foo, nullptr);
  auto member = [&](const char* n) { return foo->FindMember(foundation::FindStringId(n)); };
  EXPECT_TRUE(member("FCount")->HasFlag(model::TElementFlag::kRedundantInit));
  EXPECT_TRUE(member("FName")->HasFlag(model::TElementFlag::kRedundantInit));
  EXPECT_FALSE(member("FOther")->HasFlag(model::TElementFlag::kRedundantInit));
  // The same assignment inside a loop body is not flagged.
  ParseUnit(unit + "  while FOther > 0 do\n    FCount := 0;\nend;\nend.");
  foo = model::AsType(Find("TFoo", model::TIdListIndex::kTypes));
  EXPECT_FALSE(foo->FindMember(foundation::FindStringId("FCount"))->HasFlag(model::TElementFlag::kRedundantInit));
}

// A zero that is an operand of the right side initialises nothing.
TEST_F(ExpressionsTest, OnlyAWholeRightSideIsARedundantInitialisation) {
  const std::string unit =
      "unit U; interface type TFoo = class FCount: Integer; FName: string; FEmpty: Boolean;\n"
      "  constructor Create; end;\nimplementation\nconstructor TFoo.Create;\nbegin\n";
  // Each zero or empty string is only a part of its right side: the last operand of a comparison,
  // the first of a concatenation, and the last of a sum that ends the body without a semicolon.
  ParseUnit(unit + "  FEmpty := FCount = 0;\n  FName := '' + 'x';\n  FCount := 1 + 0\nend;\nend.");
  auto* foo = model::AsType(Find("TFoo", model::TIdListIndex::kTypes));
  ASSERT_NE(foo, nullptr);
  for (const char* name : {"FCount", "FName", "FEmpty"}) {
    SCOPED_TRACE(name);
    const auto* field = foo->FindMember(foundation::FindStringId(name));
    EXPECT_FALSE(field->HasFlag(model::TElementFlag::kRedundantInit));
    EXPECT_FALSE(field->HasFlag(model::TElementFlag::kMaybeRedundantInit));
  }
  // No semicolon follows, so the right side must also be seen as whole when the closing end comes
  // next.
  ParseUnit(unit + "  FCount := 0\nend;\nend.");
  foo = model::AsType(Find("TFoo", model::TIdListIndex::kTypes));
  EXPECT_TRUE(foo->FindMember(foundation::FindStringId("FCount"))->HasFlag(model::TElementFlag::kRedundantInit));
}

TEST_F(ExpressionsTest, AnonymousMethodsNeedTarget15) {
  const std::string unit =
      "unit U; interface var Q: procedure(X: Integer); implementation\n"
      "procedure P;\nbegin\n  Q := procedure(X: Integer)\n    begin\n      Writeln(X);\n    end;\nend;\nend.";
  EXPECT_EQ(ParseError({{"U.pas", unit}}, 15), "");
  // rfind with position 0 can match only at the start, so this tests the prefix and ignores the
  // rest of the message.
  EXPECT_EQ(ParseError({{"U.pas", unit}}, 14).rfind("Syntax error type #117 (", 0), 0u);
}

}  // namespace
}  // namespace parser_test
