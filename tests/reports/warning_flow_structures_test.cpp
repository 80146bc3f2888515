// The Warnings and Strong warnings sections that read the statements the
// parser records: empty statement bodies, empty parameter lists, repeated
// exception handlers, labels inside loops and recursion. The findings are
// marked in the fixture's code, each beside a near miss.

#include <gtest/gtest.h>

#include <string>

#include "expected_findings.h"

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

}  // namespace
}  // namespace reports_test
