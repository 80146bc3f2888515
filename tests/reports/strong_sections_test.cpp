// The Strong warnings sections past the first, on fixtures whose findings
// are marked in the code.

#include <gtest/gtest.h>

#include "expected_findings.h"

namespace reports_test {
namespace {

constexpr int kStrong = 3;

TEST(StrongSections, GenericInterfacesWithGuid) {
  TReportFixture run("strong_generics", "Generics.dpr");
  run.Kinds({kStrong}).Run();
  run.ExpectMarkedFindings({"STWA9"});
  EXPECT_EQ(-1, run.Hits(kStrong, 10));  // not built: not examined, never "(none)"
}

}  // namespace
}  // namespace reports_test
