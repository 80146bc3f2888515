// The NextGen readiness report on a fixture whose findings are marked in the
// code.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/reports/expected_findings.h"

namespace reports_test {
namespace {

constexpr int kNextGen = 11;

TEST(NextGenReport, MarkedFindings) {
  TReportFixture run("nextgen", "Next.dpr");
  run.Kinds({kNextGen}).Run();
  run.ExpectMarkedFindings({"NEXT*"});
  EXPECT_EQ(0, run.Hits(kNextGen, 2));
}

TEST(NextGenReport, TryPartsWithoutCalls) {
  TReportFixture run("nextgen_try", "Tries.dpr");
  run.Kinds({kNextGen}).Run();
  run.ExpectMarkedFindings({"NEXT2"});
}

// Name ids hold for one run: analyses of other targets (other System
// tables, other ids) one after another in one process each know Inc, Ord
// and Exit as expanded in place.
TEST(NextGenReport, TryPartsWithoutCallsInRunsOfOtherTargets) {
  for (int target : {20, 87, 40, 87}) {
    SCOPED_TRACE(target);
    TReportFixture run("nextgen_try", "Tries.dpr");
    run.Kinds({kNextGen}).Target(target).Run();
    run.ExpectMarkedFindings({"NEXT2"});
  }
}

TEST(NextGenReport, ShowOptionsAndSections) {
  struct Case {
    const char* name;
    bool show_parameters;
    options::TSectionSet sections;
    bool lists_p;
    bool none_line;
  };
  const Case kCases[] = {
      {"parameters hidden", false, 0b101, false, false},
      {"section 1 disabled", true, 0b100, false, false},
      {"nothing enabled", true, 0, false, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TReportFixture run("nextgen", "Next.dpr");
    run.Kinds({kNextGen})
        .Format(0)
        .Configure([&c](options::TProjectOptions& o) {
          o.ShowParameters = c.show_parameters;
          o.SectionSets[kNextGen] = c.sections;
        })
        .Run();
    const auto& found = run.Findings();
    EXPECT_EQ(c.lists_p, std::any_of(found.begin(), found.end(), [](const TFinding& f) { return f.Name == "P"; }));
    const std::string text = run.ReportBytes(kNextGen);
    EXPECT_EQ(c.none_line, text.find("            (none)\r\n") != std::string::npos) << text;
    if (!options::SectionInSet(c.sections, 1)) {
      EXPECT_EQ(-1, run.Hits(kNextGen, 1));
    }
  }
}

}  // namespace
}  // namespace reports_test
