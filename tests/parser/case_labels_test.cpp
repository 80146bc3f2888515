// Case statements with their labels, parameters listed once, and
// statement expressions that are missing.
#include <string>
#include <vector>

#include "model/code_structures.h"
#include "parser_fixture.h"

namespace parser_test {
namespace {

class CaseLabelsTest : public ParserTest {
 protected:
  // Copies the names in list order and keeps repeats, so comparing the result with a literal
  // vector checks order and count as well as content. Each pointer is dereferenced, so the list
  // must hold no null.
  static std::vector<std::string> Names(const std::vector<model::TAbsPascalVariable*>& list) {
    std::vector<std::string> out;
    for (const model::TAbsPascalVariable* c : list) out.push_back(c->GetName());
    return out;
  }
};

// The line breaks in this text matter, because a test below checks rows counted from "unit U;" as
// row 1. The lone else of the second case is on row 14 and the empty "else ;" of the third on row
// 19; a line added or removed above them shifts both numbers.
constexpr const char* kColors = R"(unit U;
interface
type
  TColor = (clRed, clGreen, clBlue, clBlack, clWhite);
implementation
procedure Paint(C: TColor; N: Integer);
begin
  case C of
    clRed: N := 1;
    clGreen..clBlack: ;
  end;
  case C of
    clRed, clWhite:
    else
      N := 3;
  end;
  case N of
    1: N := 2;
  else ;
  end;
end;
end.
)";

TEST_F(CaseLabelsTest, LabelsRecordTheirValuesRangesAndEmptyBranches) {
  ParseUnit(kColors);
  const auto& cases = S().CaseStructures;
  ASSERT_EQ(3u, cases.size());
  for (const model::TCaseStructure* c : cases)
    for (const model::TCaseLabel* label : c->GetLabels()) EXPECT_EQ(c, label->GetCase());

  const model::TCaseStructure& first = *cases[0];
  ASSERT_NE(nullptr, first.SelectorType);
  EXPECT_EQ("TColor", first.SelectorType->GetName());
  EXPECT_FALSE(first.HasElse());
  ASSERT_EQ(2u, first.GetLabels().size());
  EXPECT_EQ((std::vector<std::string>{"clRed"}), Names(first.GetLabels()[0]->GetEnumValues()));
  EXPECT_FALSE(first.GetLabels()[0]->EmptyBranch);
  // The range clGreen..clBlack is expanded in the order TColor declares its values, so clBlue is
  // recorded although the label does not write it.
  EXPECT_EQ((std::vector<std::string>{"clGreen", "clBlue", "clBlack"}), Names(first.GetLabels()[1]->GetEnumValues()));
  EXPECT_TRUE(first.GetLabels()[1]->EmptyBranch);
  // The enum value no label covers.
  EXPECT_EQ((std::vector<std::string>{"clWhite"}), Names(first.GetMissingEnumValues()));

  const model::TCaseStructure& second = *cases[1];
  // "clRed, clWhite:" is one label with two values, not two labels.
  ASSERT_EQ(1u, second.GetLabels().size());
  EXPECT_EQ((std::vector<std::string>{"clRed", "clWhite"}), Names(second.GetLabels()[0]->GetEnumValues()));
  EXPECT_TRUE(second.GetLabels()[0]->EmptyBranch);  // followed directly by else
  ASSERT_TRUE(second.HasElse());
  // Locations count lines from 0, so a stored 13 is row 14 of the text.
  EXPECT_EQ(14, second.ElseLocation.Line + 1);
  EXPECT_EQ(static_cast<int>(model::TTokenLinePosition::kAlone), second.ElseLinePosition);
  // An else does not count as covering values: of the five in TColor, the three that no label
  // names are still reported.
  EXPECT_EQ((std::vector<std::string>{"clGreen", "clBlue", "clBlack"}), Names(second.GetMissingEnumValues()));

  // An integer selector has no enum values to miss; its empty else is listed.
  const model::TCaseStructure& third = *cases[2];
  EXPECT_TRUE(third.GetMissingEnumValues().empty());
  ASSERT_TRUE(third.HasElse());
  // Only row 19 is listed, since the else on row 14 holds "N := 3".
  EXPECT_EQ("19", Lines(S().EmptyElseParts));
}

TEST_F(CaseLabelsTest, StructuresInABranchBelongToItsLabel) {
  ParseUnit(R"(unit U;
interface
implementation
procedure P(N: Integer);
begin
  case N of
    1: if N > 0 then N := 0;
    2: while N > 0 do Dec(N);
  end;
end;
end.
)");
  ASSERT_EQ(1u, S().CaseStructures.size());
  const auto& labels = S().CaseStructures[0]->GetLabels();
  ASSERT_EQ(2u, labels.size());
  ASSERT_EQ(1u, S().IfStructures.size());
  ASSERT_EQ(1u, S().WhileStructures.size());
  // The parent of a statement inside a branch is the label, not the case. The case is one step
  // further up, as the last check shows.
  EXPECT_EQ(labels[0], S().IfStructures[0]->GetParent());
  EXPECT_EQ(labels[1], S().WhileStructures[0]->GetParent());
  EXPECT_EQ(S().CaseStructures[0], labels[1]->GetParent());
}

TEST_F(CaseLabelsTest, EachParameterIsListedOnce) {
  ParseUnit(R"(unit U;
interface
procedure Declared(A, B: Integer; var C: string);
implementation
procedure Declared(A, B: Integer; var C: string);
begin
end;
function Local(const D: Double): Integer;
begin
  Result := 0;
end;
end.
)");
  std::vector<std::string> names;
  // The guard skips null entries and elements not declared in the project, so the comparison sees
  // only the parameters of this unit.
  for (model::TAbsElement* e : run_->Lists().Get(model::TIdListIndex::kParameters))
    if (e && e->IsDeclaredInProject()) names.push_back(e->GetName());
  // The source writes seven parameter names, since A, B and C stand in both the heading and the
  // body of Declared. Four elements must come out, in source order.
  EXPECT_EQ((std::vector<std::string>{"A", "B", "C", "D"}), names);
}

// A condition, selector, bound or assigned value that is missing is an error
// at the word that follows, not an empty expression.
TEST_F(CaseLabelsTest, AMissingStatementExpressionIsASyntaxError) {
  const char* const kStatements[] = {
      "if then N := 1;",         "while do N := 1;",       "case of 1: ; end;", "repeat N := 1; until ;",
      "for N := to 2 do ;",      "for N := 1 to do ;",     "N := ;",            "if N > 0 then N := end;",
  };
  for (const char* statement : kStatements) {
    SCOPED_TRACE(statement);
    // P declares N and the statement is closed by "end; end.", so the missing expression is the
    // one thing wrong with the unit.
    const std::string error = ParseError(
        {{"U.pas", std::string("unit U; interface implementation procedure P; var N: Integer; begin ") + statement +
                       " end; end."}});
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the message begins with this prefix. The " (" after the number keeps a longer number from
    // matching.
    EXPECT_EQ(0u, error.rfind("Syntax error type #118 (", 0)) << error;
  }
  // With real line breaks the message also has to give the place: "if then ;" is the sixth line,
  // and the word named is the one standing where the condition should be.
  EXPECT_EQ(0u, ParseError({{"U.pas", "unit U;\ninterface\nimplementation\nprocedure P;\nbegin\n  if then ;\nend;\nend.\n"}})
                    .rfind("Syntax error type #118 (then) at U row 6", 0));
  // Well-formed statements still parse.
  EXPECT_EQ("", ParseError({{"U.pas", "unit U; interface implementation procedure P; var N: Integer; begin "
                                      "if N > 0 then N := 1; while (N > 0) do Dec(N); case N of 1: ; end; "
                                      "repeat Inc(N) until N > 2; for N := 1 to 2 do ; N := -1; "
                                      "if N > 0 then else N := 1; if N > 0 then end; end."}}));
  // A statement may start with a parenthesised designator.
  EXPECT_EQ("", ParseError({{"U.pas", "unit U; interface implementation procedure P(P: PAnsiChar; I: Integer); "
                                      "begin (P + I)^ := AnsiChar(65); (P)^ := #0; end; end."}}));
}

}  // namespace
}  // namespace parser_test
