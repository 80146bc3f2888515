// The Strong warnings sections past the first, on fixtures whose findings
// are marked in the code.

#include <gtest/gtest.h>

#include "tests/reports/expected_findings.h"

namespace reports_test {
namespace {

constexpr int kStrong = 3;

TEST(StrongSections, GenericInterfacesWithGuid) {
  TReportFixture run("strong_generics", "Generics.dpr");
  run.Kinds({kStrong}).Run();
  run.ExpectMarkedFindings({"STWA9"});
  EXPECT_EQ(-1, run.Hits(kStrong, 6));  // not built: not examined, never "(none)"
}

TEST(StrongSections, OutParametersReadBeforeSet) {
  TReportFixture run("strong_out", "OutParams.dpr");
  run.Kinds({kStrong}).Run();
  run.ExpectMarkedFindings({"STWA10"});
}

}  // namespace
}  // namespace reports_test
