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
  EXPECT_EQ(0, run.Hits(kStrong, 6));  // examined: "(none)", never "(not examined)"
}

TEST(StrongSections, OutParametersReadBeforeSet) {
  TReportFixture run("strong_out", "OutParams.dpr");
  run.Kinds({kStrong}).Run();
  run.ExpectMarkedFindings({"STWA10"});
}

// A type the parse made up for a name of a unit it did not find is no
// declaration: it makes no ambiguity with one the run read.
// A with over a value of an unknown type may hold the name: the property
// of the accessor's own object is then not surely reached.
TEST(StrongSections, PropertyAccessInsideAWithOfUnknownMembersIsLeftOut) {
  TReportFixture run("strong_open_with", "Main.dpr");
  run.Kinds({kStrong}).Run();
  run.ExpectMarkedFindings({"STWA1"});
}

TEST(StrongSections, AmbiguousUnitReferencesNeedDeclarationsTheRunRead) {
  TReportFixture run("strong_unread_units", "Main.dpr");
  run.Kinds({kStrong}).Run();
  run.ExpectMarkedFindings({"STWA2"});
  TReportFixture text("strong_unread_units", "Main.dpr");
  text.Kinds({kStrong}).Format(0).Run();
  const std::string bytes = text.ReportBytes(kStrong);
  EXPECT_NE(std::string::npos, bytes.find("Grids (26) Rotate: Turns (5), Shapes (9)")) << bytes;
  EXPECT_EQ(std::string::npos, bytes.find(" (0)")) << bytes;
}

}  // namespace
}  // namespace reports_test
