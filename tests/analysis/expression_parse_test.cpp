// The expression analysis fed by the real code parser: the conditions,
// selectors, loop bounds and assigned values of a reported unit reach the
// expression manager with their contexts and give the checks' findings.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "analysis/expression_feed.h"
#include "analysis/expression_manager.h"
#include "foundation/exceptions.h"
#include "parser/parse_run.h"
#include "tests/analysis/module_source_fixture.h"
#include "source/source_module.h"

namespace analysis {
namespace {

const char* const kUnit = R"(unit Checks;
interface
implementation
type
  TBag = class
    Count: Integer;
  end;
  TColor = (clRed, clGreen, clBlue);
procedure Run(X: Integer; F: Double; const A: array of Integer; L: TBag; C: TColor);
var
  I, N: Integer;
begin
  if X = X then
    N := 1;
  I := 0;
  while I <= High(A) + 1 do
    Inc(I);
  if F = 1.5 then
    N := 2;
  N := X + I * 2;
  N := (1 + 2);
  if 3 > 2 then
    N := 3;
  repeat
    Inc(I);
  until I > 10;
  case C of
    clRed: N := 0;
  end;
  for var J := 0 to L.Count do
    N := 'abc';
end;
end.
)";

struct ExpressionRun {
  parser::TProjectParse run;
  TExprManager manager;
  TExpressionFeed feed{&manager};
  std::unique_ptr<TModuleSource> source;

  void Parse(const char* text, const char* name) {
    run.Settings().expression_sink = &feed;
    run.ParseText(text, name, source::TModuleFileKind::kUnit);
    source = std::make_unique<TModuleSource>(*run.SingleModule());
  }
  void Analyse(std::uint16_t switches) {
    manager.SetSource(source.get());
    manager.SetSwitches(switches);
    manager.SetThreadCount(1);
    manager.SetStatusCallback({}, false);
    // Subprogram bodies and loops are looked up, as after the run's preparation.
    run.Structures().BuildIndexes(&run.Lists());
    manager.ProcessAll(run.Structures());
  }
  // "text@line:context" of each collected expression, lines 1-based.
  std::vector<std::string> Collected() const {
    std::vector<std::string> out;
    for (const auto& e : manager.GetExpressions())
      out.push_back(e->GetDisplayText() + "@" + std::to_string(e->Location.Line + 1) + ":" +
                    std::to_string(e->Context));
    return out;
  }
  // "kind@line" of every finding.
  std::set<std::string> Findings() const {
    std::set<std::string> out;
    const TExprCommentLists lists = manager.GetCommentLists();
    for (int kind = 1; kind <= 7; ++kind)
      for (const TExprComment& c : lists.GetList(kind)->Snapshot())
        out.insert(std::to_string(kind) + "@" + std::to_string(c.Location.Line + 1));
    return out;
  }
};

// Each examined expression once, without the word that ends it, with the
// context the checks read and the structure it belongs to.
TEST(AnalysisExpressionParse, CollectsTheExaminedExpressionsWithTheirContexts) {
  ExpressionRun r;
  r.Parse(kUnit, "Checks");
  const std::vector<std::string> expected = {
      "X=X@13:8",   "1@14:4",    "0@15:4",      "I<=High(A)+1@16:12", "F=1.5@18:8", "2@19:4",
      "X+I*2@20:4", "(1+2)@21:4", "3>2@22:8",   "3@23:4",             "I>10@26:13", "C@27:3",
      "0@28:4",     "0@30:5",    "L.Count@30:11", "'abc'@31:4"};
  EXPECT_EQ(expected, r.Collected());
  EXPECT_FALSE(r.manager.HasTokens());

  const model::TCodeStructures& st = r.run.Structures();
  ASSERT_EQ(3u, st.IfStructures.size());
  ASSERT_EQ(1u, st.WhileStructures.size());
  ASSERT_EQ(1u, st.RepeatStructures.size());
  ASSERT_EQ(1u, st.CaseStructures.size());
  ASSERT_EQ(1u, st.ForStructures.size());
  const std::vector<std::pair<int, const model::TStructure*>> owners = {
      {0, st.IfStructures[0]},  {3, st.WhileStructures[0]},  {4, st.IfStructures[1]},
      {8, st.IfStructures[2]},  {10, st.RepeatStructures[0]}, {11, st.CaseStructures[0]},
      {13, st.ForStructures[0]}, {14, st.ForStructures[0]}};
  const auto& all = r.manager.GetExpressions();
  for (const auto& [index, structure] : owners) {
    SCOPED_TRACE(index);
    EXPECT_EQ(structure, all[static_cast<std::size_t>(index)]->Structure);
  }
  EXPECT_EQ(nullptr, all[1]->Structure);  // an assigned value stands on its own

  // The names carry the elements they resolved to.
  std::vector<std::string> names;
  for (const model::TAbsElement* o : all[3]->TokenObjects())
    if (o) names.push_back(o->GetName());
  EXPECT_EQ((std::vector<std::string>{"I", "High", "A"}), names);
}

TEST(AnalysisExpressionParse, TheChecksFindTheirCasesInParsedCode) {
  ExpressionRun r;
  r.Parse(kUnit, "Checks");
  r.Analyse(sw::kConstantCondition | sw::kFloatComparison | sw::kMixedOperators | sw::kRedundantParentheses |
            sw::kCountLoopBound);
  // 2 constant condition, 3 float compared for equality, 5 redundant
  // parentheses, 7 mixed operators.
  EXPECT_EQ((std::set<std::string>{"2@22", "3@18", "5@21", "7@20"}), r.Findings());
  // for J := 0 to L.Count runs one past the end.
  ASSERT_EQ(1u, r.run.Structures().ForStructures.size());
  EXPECT_TRUE(r.run.Structures().ForStructures[0]->BadCondition);
}

// An assigned value is kept on the target's write, so a later condition on
// the variable is known to be constant.
TEST(AnalysisExpressionParse, AnAssignedValueMakesALaterConditionConstant) {
  const char* const unit = R"(unit Known;
interface
implementation
type
  TPair = record
    X: Integer;
  end;
procedure Run;
var
  N, M: Integer;
  P, Q: TPair;
begin
  N := 5;
  if N > 5 then
    M := 1;
  P.X := 1;
  if Q.X > 5 then
    M := 2;
end;
end.
)";
  ExpressionRun r;
  r.Parse(unit, "Known");
  const model::TAbsElement* n = nullptr;
  for (const model::TAbsElement* e : r.run.Lists().Variables())
    if (e && e->IsDeclaredInProject() && e->GetName() == "N") n = e;
  ASSERT_NE(nullptr, n);
  ASSERT_NE(nullptr, n->GetReferences());
  const source::TCodeReference& write = n->GetReferences()->GetReference(0);
  EXPECT_TRUE(write.Has(source::TCodeReferenceKind::kSet));
  EXPECT_TRUE(r.manager.IsValueExpression(write.Objects));
  r.Analyse(sw::kConstantCondition);
  // A field's value belongs to one record only: Q.X is not known.
  EXPECT_EQ((std::set<std::string>{"2@14"}), r.Findings());
}

// Declarations, interface code and the statements inside an expression are
// no examined expressions; a syntax error leaves no half-read tokens.
TEST(AnalysisExpressionParse, OnlyWholeStatementExpressionsAreCollected) {
  const char* const unit = R"(unit Only;
interface
const
  Limit = 1 + 2;
implementation
type
  TProc = reference to procedure;
procedure Run;
var
  N: Integer;
  P: TProc;
begin
  P := procedure
       begin
         N := 5;
       end;
  N := Limit * 2;
end;
end.
)";
  ExpressionRun r;
  r.Parse(unit, "Only");
  EXPECT_EQ((std::vector<std::string>{"Limit*2@17:4"}), r.Collected());

  ExpressionRun broken;
  const char* const bad = R"(unit Bad;
interface
implementation
procedure Run;
var N: Integer;
begin
  N := 1 + Length begin;
end;
end.
)";
  EXPECT_THROW(broken.Parse(bad, "Bad"), foundation::EOwnHandledError);
  EXPECT_FALSE(broken.manager.HasTokens());
  EXPECT_TRUE(broken.manager.GetExpressions().empty());
}

}  // namespace
}  // namespace analysis

namespace analysis {
namespace {

// A default argument written out, and a condition that a branch's
// assignment may or may not make constant.
TEST(AnalysisExpressionParse, DefaultArgumentsAndBranchAssignments) {
  const char* const unit = R"(unit Defaults;
interface
implementation
function Twice(X: Integer; Factor: Integer = 2): Integer;
begin
  Result := X * Factor;
end;
procedure Run(Flag: Boolean);
var
  N, Y: Integer;
begin
  N := Twice(N, 2);
  N := Twice(N, 3);
  Y := 0;
  if Flag then
    Y := 10;
  if Y > 5 then
    N := 1;
end;
end.
)";
  ExpressionRun r;
  r.Parse(unit, "Defaults");
  r.Analyse(sw::kOmittableDefault | sw::kConstantCondition);
  // The set inside the if may not run: Y is not known at the last if.
  EXPECT_EQ((std::set<std::string>{"6@12"}), r.Findings());
}

}  // namespace
}  // namespace analysis

namespace analysis {
namespace {

// A loop over a list's items that runs one past the last, with a declared
// control variable.
TEST(AnalysisExpressionParse, ACountLoopBoundWithADeclaredVariable) {
  const char* const unit = R"(unit Loops;
interface
implementation
type
  TBag = class
    Count: Integer;
  end;
procedure Run(Bag: TBag);
var
  I: Integer;
begin
  for I := 0 to Bag.Count do
    WriteLn(I);
  for I := 0 to Bag.Count - 1 do
    WriteLn(I);
end;
end.
)";
  ExpressionRun r;
  r.Parse(unit, "Loops");
  r.Analyse(sw::kCountLoopBound);
  ASSERT_EQ(2u, r.run.Structures().ForStructures.size());
  EXPECT_TRUE(r.run.Structures().ForStructures[0]->BadCondition);
  EXPECT_FALSE(r.run.Structures().ForStructures[1]->BadCondition);
}

}  // namespace
}  // namespace analysis
