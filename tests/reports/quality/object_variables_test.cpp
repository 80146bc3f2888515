// Objects of reference-counted classes: handed to interfaces and freed
// (WARN53), or only used as one interface (REDU18), beside the sound cases
// that must not be found.

#include <gtest/gtest.h>

#include <string>

#include "tests/reports/expected_findings.h"

namespace reports_test {
namespace {

constexpr int kWarnings = 4, kReduction = 7;

TEST(ObjectVariables, HandedToInterfacesAndOnlyUsedAsOne) {
  TReportFixture run("objvars", "Objvars.dpr");
  run.Kinds({kWarnings, kReduction}).Format(0).Run();
  run.ExpectMarkedFindings({"WARN53", "REDU18"});
  // Each line names the object and the interface; each item the interface it could be.
  const std::string warnings = run.ReportBytes(kWarnings);
  EXPECT_NE(std::string::npos, warnings.find("AssignedThenFreed: Obj held as ILogger")) << warnings;
  const std::string reduction = run.ReportBytes(kReduction);
  EXPECT_NE(std::string::npos, reduction.find("Could be ILogger")) << reduction;
  EXPECT_NE(std::string::npos, reduction.find("Could be IRunner")) << reduction;
}

}  // namespace
}  // namespace reports_test
