// The sections that show what the expression analysis found, on a fixture
// whose findings are marked in the code; the analysis switches of the run
// decide whether the analysis runs at all.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/reports/expected_findings.h"

namespace reports_test {
namespace {

constexpr int kStrong = 3, kWarnings = 4, kReduction = 7;

TEST(ExpressionSections, FindTheMarkedCasesAndNotTheNearMisses) {
  TReportFixture run("expressions", "Expressions.dpr");
  run.Kinds({kStrong, kWarnings, kReduction}).Run();
  run.ExpectMarkedFindings({"WARN52", "WARN58", "WARN59", "WARN60", "WARN61", "REDU19", "REDU20", "REDU21",
                            "REDU22", "STWA5", "STWA7", "STWA8"});
}

// The first of the readers to start gathers every reader's lines and frees
// the analysis: the others, alone or side by side on threads, still find theirs.
TEST(ExpressionSections, EveryReaderFindsItsCasesWhenAnotherFreedTheAnalysisFirst) {
  struct Case {
    std::vector<int> kinds;
    std::vector<std::string> codes;
  };
  const Case kCases[] = {
      {{kStrong, kWarnings, kReduction},
       {"WARN52", "WARN58", "WARN59", "WARN60", "WARN61", "REDU19", "REDU20", "REDU21", "REDU22", "STWA5", "STWA7",
        "STWA8"}},
      {{kReduction, kWarnings}, {"WARN58", "WARN61", "REDU20", "REDU22"}},
      {{kWarnings}, {"WARN52", "WARN60"}},
  };
  for (const Case& c : kCases) {
    for (int threads : {1, 4}) {
      SCOPED_TRACE(std::to_string(c.kinds.size()) + " readers, " + std::to_string(threads) + " threads");
      TReportFixture run("expressions", "Expressions.dpr");
      run.Kinds(c.kinds).Threads(threads).Run();
      run.ExpectMarkedFindings(c.codes);
    }
  }
}

// The whole line of a report that starts with the text; "" when none.
std::string LineStartingWith(const std::string& report, const std::string& start) {
  const std::size_t at = report.find(start);
  if (at == std::string::npos) return {};
  std::string line = report.substr(at, report.find('\n', at) - at);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(ExpressionSections, TextLinesNameTheRoutineTheSourceLineAndTheFindingsText) {
  TReportFixture run("expressions", "Expressions.dpr");
  run.Kinds({kWarnings, kReduction}).Format(0).Run();
  struct Case {
    int kind;
    const char* start;  // place, routine and source line
    const char* end;    // the finding's own text
  };
  const Case kCases[] = {
      {kWarnings, "   Expressions (35) Precedence: N := A + B * C;", "(Mixing \"*\" and \"+\")"},
      {kWarnings, "   Expressions (75) Assignments: B := A;", "(after A := B)"},
      {kReduction, "   Expressions (89) Reductions: A*B", "(See Expressions(88))"},
      {kReduction, "   Expressions (95) Reductions: if A > 0 then", "(Already checked in Expressions(94))"},
      // Word operators keep their blanks.
      {kReduction, "   Expressions (172) ShortCircuits: I mod 3", "(See Expressions(171))"},
      {kReduction, "   Expressions (177) ShortCircuits: Obj is TBag", "(See Expressions(176))"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.start);
    const std::string line = LineStartingWith(run.ReportBytes(c.kind), c.start);
    EXPECT_TRUE(EndsWith(line, c.end)) << line;
  }
}

// Each section alone switches on its own part of the analysis: the run's
// analysis-switch word then holds that section's bit only.
TEST(ExpressionSections, EachSectionAloneSwitchesOnItsCheck) {
  struct Case {
    int kind, section, hits;
  };
  const Case kCases[] = {
      {kWarnings, 58, 1}, {kWarnings, 59, 1}, {kWarnings, 60, 1}, {kWarnings, 61, 2}, {kWarnings, 52, 1},
      {kReduction, 19, 1}, {kReduction, 20, 4}, {kReduction, 21, 1}, {kReduction, 22, 1},
      {kStrong, 5, 1},     {kStrong, 7, 1},     {kStrong, 8, 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.section));
    TReportFixture run("expressions", "Expressions.dpr");
    run.Kinds({c.kind})
        .Configure([&c](options::TProjectOptions& o) {
          o.SectionSets[c.kind] = options::TSectionSet{1} << (c.section - 1);
        })
        .Run();
    EXPECT_EQ(c.hits, run.Hits(c.kind, c.section));
  }
}

}  // namespace
}  // namespace reports_test
