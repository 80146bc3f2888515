// The Identifiers and Duplicate identifiers reports on a project whose
// expected findings are marked in its code.

#include <gtest/gtest.h>

#include "tests/reports/expected_findings.h"

namespace reports_test {
namespace {

constexpr int kIdentifiers = 17;
constexpr int kDuplicates = 18;

TEST(IdentifierReports, MarkedFindings) {
  TReportFixture run("xref_iden", "Iden.dpr");
  run.Kinds({kIdentifiers, kDuplicates}).Run();
  run.ExpectMarkedFindings({"IDEN*", "DUPI*"});
  EXPECT_EQ(2, run.Hits(kIdentifiers, 2));  // Hidden is suppressed for IDEN2 only
  EXPECT_EQ(1, run.Hits(kIdentifiers, 3));
  EXPECT_EQ(2, run.Hits(kDuplicates, 1));
}
}  // namespace
}  // namespace reports_test

namespace reports_test {
namespace {

// A switched-off section records that it was not written (-1), in
// Duplicate identifiers as in Identifiers.
TEST(IdentifierReports, SwitchedOffSectionsAndHiddenKinds) {
  TReportFixture run("xref_iden", "Iden.dpr");
  run.Kinds({kIdentifiers, kDuplicates})
      .Format(0)
      .Configure([](options::TProjectOptions& o) {
        o.SectionSets[kIdentifiers] = 0b110;
        o.SectionSets[kDuplicates] = 0b10;
        o.ShowVariables = false;
      })
      .Run();
  EXPECT_EQ(-1, run.Hits(kIdentifiers, 1));
  EXPECT_EQ(-1, run.Hits(kDuplicates, 1));
  EXPECT_EQ(0, run.Hits(kIdentifiers, 2));
  const std::string text = run.ReportBytes(kIdentifiers);
  EXPECT_NE(std::string::npos, text.find("  Not reported: Variables")) << text;
  EXPECT_NE(std::string::npos, text.find("Global Variables")) << text;
  EXPECT_NE(std::string::npos, text.find("\r\n            (none)\r\n")) << text;
}

}  // namespace
}  // namespace reports_test
