// Sections that follow the order of statements in a routine: local objects
// through their creates and frees, for-loop variables after their loops, and
// the initialisations the language already makes. Each fixture marks the
// findings; the near misses (a branch, a loop, a hand-over, a FreeAndNil)
// carry no mark.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/reports/expected_findings.h"

namespace reports_test {
namespace {

constexpr int kWarnings = 4;
constexpr int kMemory = 6;
constexpr int kReduction = 7;

TEST(FlowSections, LocalObjectsThroughTheirRoutine) {
  TReportFixture run("memory_flow", "Main.dpr");
  run.Kinds({kMemory}).Run();
  run.ExpectMarkedFindings({"MEMO4", "MEMO5", "MEMO6", "MEMO7"});
  EXPECT_EQ(1, run.Hits(kMemory, 4));
  EXPECT_EQ(1, run.Hits(kMemory, 5));
  EXPECT_EQ(1, run.Hits(kMemory, 6));
  EXPECT_EQ(2, run.Hits(kMemory, 7));
}

// The item shows every create and free, the free in a finally part too.
TEST(FlowSections, FlowItemsShowEveryCreateAndFree) {
  TReportFixture run("memory_flow", "Main.dpr");
  run.Kinds({kMemory}).Format(0).Run();
  const std::vector<std::string> lines = LinesOf(run.ReportBytes(kMemory), "Twice");
  const std::vector<std::string> expected = {"Twice : TThing Variable Main.dpr\\CreatedTwice (56)",
                                             "Twice Created Main (58)", "Twice Created Main (60)",
                                             "Twice Freed Main (61)"};
  // MEMO1 lists Twice too (its Free is unprotected): the MEMO5 item is the second.
  ASSERT_GE(lines.size(), 8u) << run.ReportBytes(kMemory);
  EXPECT_EQ(expected, std::vector<std::string>(lines.end() - 4, lines.end()));
}

TEST(FlowSections, ForLoopVariablesAndDroppedResults) {
  TReportFixture run("warnings_loops", "Main.dpr");
  run.Kinds({kWarnings}).Run();
  run.ExpectMarkedFindings({"WARN40", "WARN41", "WARN42", "WARN44"});
}

// A function item is followed by the calls that drop its result.
TEST(FlowSections, DroppedResultItemsShowTheirCalls) {
  TReportFixture run("warnings_loops", "Main.dpr");
  run.Kinds({kWarnings}).Format(0).Run();
  const std::vector<std::string> expected = {"Twice Called Main (127)"};
  std::vector<std::string> calls;
  for (const std::string& line : LinesOf(run.ReportBytes(kWarnings), "Twice"))
    if (line.find(" Called ") != std::string::npos) calls.push_back(line);
  EXPECT_EQ(expected, calls) << run.ReportBytes(kWarnings);
}

TEST(FlowSections, ConstructorsCalledThroughObjectsOrOfAbstractClasses) {
  TReportFixture run("warnings_creation", "Main.dpr");
  run.Kinds({kWarnings}).Run();
  run.ExpectMarkedFindings({"WARN24", "WARN26", "WARN39"});
}

// Items followed by their "Created", "Freed" and "Called" lines stay
// well-formed and keep their counts in every format.
TEST(FlowSections, EveryFormatWritesTheSameFindings) {
  struct Fixture {
    const char* name;
    int kind;
    int section;
    int hits;
  };
  const Fixture kFixtures[] = {{"memory_flow", kMemory, 7, 2}, {"warnings_loops", kWarnings, 44, 1}};
  for (const Fixture& f : kFixtures) {
    for (int format : {0, 1, 2}) {
      SCOPED_TRACE(std::string(f.name) + " format " + std::to_string(format));
      TReportFixture run(f.name, "Main.dpr");
      run.Kinds({f.kind}).Format(format).Run();
      EXPECT_EQ(f.hits, run.Hits(f.kind, f.section));
    }
  }
}

TEST(FlowSections, InitialisationsTheLanguageMakes) {
  TReportFixture run("reduction_init", "Main.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings({"REDU8", "REDU9", "REDU10", "REDU11"});
}

}  // namespace
}  // namespace reports_test
