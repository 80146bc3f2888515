// The Code reduction report on fixtures whose findings are marked in the code.

#include <gtest/gtest.h>

#include "expected_findings.h"

namespace reports_test {
namespace {

constexpr int kReduction = 7;

TEST(ReductionReport, NeverUsedIdentifiers) {
  TReportFixture run("reduction", "Reduce.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings();
}

}  // namespace
}  // namespace reports_test
