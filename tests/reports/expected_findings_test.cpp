// The report harness itself: the marks it reads from a fixture's comments.

#include <gtest/gtest.h>

#include "expected_findings.h"

namespace reports_test {
namespace {

TEST(ReportHarness, ReadsMarksOfEveryCommentForm) {
  const std::vector<TFinding> marks = ReadExpectedFindings(FixtureFolder("harness"));
  std::vector<std::string> texts;
  for (const TFinding& mark : marks) texts.push_back(ToString(mark));
  const std::vector<std::string> expected = {
      "Marks.pas(5): WARN1", "Marks.pas(6): REDU1 A", "Marks.pas(6): REDU1 B",
      "Marks.pas(7): REDU1 Helper", "Marks.pas(8): STWA1"};
  EXPECT_EQ(expected, texts);
}

}  // namespace
}  // namespace reports_test
