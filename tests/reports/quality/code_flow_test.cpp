// Which statement certainly ran before another, from the control statements
// the parser records: hand-made structures of one module, lines 0-based.

#include <gtest/gtest.h>

#include <string>

#include "model/code_structures.h"
#include "reports/quality/code_flow.h"

namespace reports_test {
namespace {

using model::TCodeStructures;
using source::TCodeLocation;

TCodeLocation At(int line) { return TCodeLocation{line, 0}; }

// Lines of the routine the structures stand for:
//   1..5    if (else on 3)
//   10..16  try, finally on 13
//   20..24  try, except on 22
//   30..32  for
//   40..46  case, labels 41..42 and 43..44
//   50..54  if (else on 53) holding the for loop 51..52
class CodeFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* branch = s_.Make<model::TIfStructure>(At(1), nullptr);
    branch->SetEndLine(5);
    branch->ElseLocation = At(3);
    s_.IfStructures.push_back(branch);
    auto* finally = s_.Make<model::TTryStructure>(At(10), nullptr);
    finally->SetEndLine(16);
    finally->FinallyLine = 13;
    s_.TryStructures.push_back(finally);
    auto* except = s_.Make<model::TTryStructure>(At(20), nullptr);
    except->SetEndLine(24);
    except->ExceptLine = 22;
    s_.TryStructures.push_back(except);
    loop_ = s_.Make<model::TForStructure>(At(30), nullptr);
    loop_->SetEndLine(32);
    s_.ForStructures.push_back(loop_);
    auto* choice = s_.Make<model::TCaseStructure>(At(40), nullptr);
    choice->SetEndLine(46);
    s_.AddCaseLabel(At(41), choice)->SetEndLine(42);
    s_.AddCaseLabel(At(43), choice)->SetEndLine(44);
    s_.CaseStructures.push_back(choice);
    auto* outer = s_.Make<model::TIfStructure>(At(50), nullptr);
    outer->SetEndLine(54);
    outer->ElseLocation = At(53);
    s_.IfStructures.push_back(outer);
    inner_loop_ = s_.Make<model::TForStructure>(At(51), outer);
    inner_loop_->SetEndLine(52);
    s_.ForStructures.push_back(inner_loop_);
  }
  TCodeStructures s_;
  model::TForStructure* loop_ = nullptr;
  model::TForStructure* inner_loop_ = nullptr;
};

TEST_F(CodeFlowTest, AStatementRunsBeforeALaterOneUnlessABranchOrLoopMaySkipIt) {
  const reports::TCodeFlow flow(s_);
  struct Case {
    int earlier, later;
    bool always;
  };
  const Case kCases[] = {
      {0, 6, true},     // both at the routine's top level
      {0, 2, true},     // before the if, into its then part
      {2, 6, false},    // the then part may be skipped
      {2, 4, false},    // then and else part
      {4, 5, true},     // within the else part
      {11, 17, true},   // a try part that ends normally has run
      {14, 17, true},   // a finally part always runs
      {11, 14, false},  // the finally part runs after a raise too
      {21, 25, false},  // an except part may catch a raise of its try part
      {31, 33, false},  // the loop body may run no time
      {31, 32, true},   // in order within one turn
      {41, 43, false},  // two case branches
      {6, 1, false},    // later comes first
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.earlier) + " -> " + std::to_string(c.later));
    EXPECT_EQ(c.always, flow.AlwaysRunsBefore(At(c.earlier), At(c.later)));
  }
}

TEST_F(CodeFlowTest, AWholeStatementAndTheCodeAfterIt) {
  const reports::TCodeFlow flow(s_);
  EXPECT_TRUE(flow.StatementRunsBefore(*loop_, At(33)));
  EXPECT_FALSE(flow.StatementRunsBefore(*loop_, At(31)));        // inside the loop
  EXPECT_FALSE(flow.StatementRunsBefore(*inner_loop_, At(55)));  // the loop's if may be skipped
  EXPECT_FALSE(flow.InExclusiveParts(*inner_loop_, At(55)));
  EXPECT_TRUE(flow.InExclusiveParts(*inner_loop_, At(54)));  // the else part
}

TEST_F(CodeFlowTest, InnermostStructure) {
  const reports::TCodeFlow flow(s_);
  bool found = false;
  EXPECT_EQ(nullptr, flow.Innermost(At(7), found));
  EXPECT_TRUE(found);
  EXPECT_EQ(inner_loop_, flow.Innermost(At(52), found));
  EXPECT_TRUE(found);
  const model::TStructure* label = flow.Innermost(At(44), found);
  ASSERT_NE(nullptr, label);
  EXPECT_EQ(model::TStructureKind::kCaseLabel, label->GetKind());
}

}  // namespace
}  // namespace reports_test
