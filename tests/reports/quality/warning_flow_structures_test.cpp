// The Warnings and Strong warnings sections that read the statements the
// parser records: empty statement bodies, empty parameter lists, repeated
// exception handlers, labels inside loops and recursion. The findings are
// marked in the fixture's code, each beside a near miss.

#include <gtest/gtest.h>

#include <string>

#include "tests/reports/expected_findings.h"
#include "tests/support/temp_dir.h"

namespace reports_test {
namespace {

constexpr int kStrong = 3;
constexpr int kWarnings = 4;

TEST(WarningFlowStructures, MarkedFindings) {
  TReportFixture run("warnings_flow", "Flow.dpr");
  run.Kinds({kStrong, kWarnings}).Run();
  run.ExpectMarkedFindings({"WARN19", "WARN22", "WARN23", "WARN29", "WARN30", "WARN31", "WARN32", "WARN33",
                            "WARN37", "WARN47", "WARN48", "STWA3"});
}

// A location line names the routine; a routine item is an identifier line.
TEST(WarningFlowStructures, TextLines) {
  TReportFixture run("warnings_flow", "Flow.dpr");
  run.Kinds({kStrong, kWarnings}).Format(0).Run();
  const std::string warnings = run.ReportBytes(kWarnings);
  EXPECT_NE(std::string::npos, warnings.find("   Flow (123) Loops\r\n")) << warnings;
  EXPECT_NE(std::string::npos, warnings.find("   Flow (149) Handlers\r\n")) << warnings;
  const std::string strong = run.ReportBytes(kStrong);
  EXPECT_NE(std::string::npos, strong.find("Forever")) << strong;
  TReportFixture html("warnings_flow", "Flow.dpr");
  html.Kinds({kWarnings}).Format(1).Run();
  EXPECT_NE(std::string::npos, html.ReportBytes(kWarnings).find("Flow (149) Handlers"));
}

// Routines that call the next one, a few thousand long: closed into a ring
// every one of them is on the cycle, open none is; the routine that only
// calls into the ring is never. The search keeps no native stack that deep.
TEST(WarningFlowStructures, RecursionOverALongRingOrChain) {
  constexpr int kLength = 3000;
  struct Case {
    const char* name;
    bool closed;
    int recursive;
  };
  for (const Case& c : {Case{"ring", true, kLength}, Case{"chain", false, 0}}) {
    SCOPED_TRACE(c.name);
    test_support::TempDir dir;
    std::string unit = "unit Ring;\n\ninterface\n\nprocedure Enter;\n\nimplementation\n\n";
    for (int i = 0; i < kLength; ++i) unit += "procedure R" + std::to_string(i) + "; forward;\n";
    for (int i = 0; i < kLength; ++i) {
      unit += "\nprocedure R" + std::to_string(i) + ";\nbegin\n";
      if (i + 1 < kLength) unit += "  R" + std::to_string(i + 1) + ";\n";
      else if (c.closed) unit += "  R0;\n";
      unit += "end;\n";
    }
    unit += "\nprocedure Enter;\nbegin\n  R0;\n  R0;\nend;\n\nend.\n";
    dir.Write("Ring.pas", unit);
    dir.Write("Main.dpr", "program Main;\nuses\n  Ring in 'Ring.pas';\n\nbegin\n  Enter;\nend.\n");
    TReportFixture run("warnings_flow", "Main.dpr");
    run.InFolder(dir.Path()).Kinds({kWarnings}).Format(0).Run();
    EXPECT_EQ(c.recursive, run.Hits(kWarnings, 19));
  }
}

}  // namespace
}  // namespace reports_test
