// The sections read from the types of expressions: bad and omittable
// typecasts, FreeAndNil of what is no object, constant indexes outside a
// static array. Findings are marked in the fixture beside sound cases that
// must not be found.

#include <gtest/gtest.h>

#include "tests/reports/expected_findings.h"

namespace reports_test {
namespace {

constexpr int kStrong = 3, kWarnings = 4, kReduction = 7;

TEST(TypedExpressionSections, CastsFreesAndIndexes) {
  TReportFixture run("typed_casts", "Casts.dpr");
  run.Kinds({kStrong, kWarnings, kReduction}).Run();
  run.ExpectMarkedFindings({"STWA4", "STWA6", "REDU23", "WARN56"});
}

}  // namespace
}  // namespace reports_test
