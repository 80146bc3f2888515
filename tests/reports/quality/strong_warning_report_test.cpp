// The Strong warnings report on fixtures whose findings are marked in the code.

#include <gtest/gtest.h>

#include "tests/reports/expected_findings.h"
#include "reports/quality/strong_warning_report.h"

namespace reports_test {
namespace {

constexpr int kStrong = 3;

TEST(StrongWarningReport, PropertyAccessInItsOwnAccessor) {
  TReportFixture run("strong", "Strong.dpr");
  run.Kinds({kStrong}).Run();
  run.ExpectMarkedFindings({"STWA*"});
}

// Borland Pascal 7 has no properties: the section says why it is empty.
TEST(StrongWarningReport, NotExaminedForBorlandPascal7) {
  TReportFixture run("strong_bp7", "Legacy.pas");
  run.Kinds({kStrong}).Target(0).Format(0).Run();
  const std::string text = run.ReportBytes(kStrong);
  const std::string header = "Property access in read/write methods (unknown, was unknown):";
  const std::size_t at = text.find(header);
  ASSERT_NE(std::string::npos, at) << text;
  EXPECT_NE(std::string::npos, text.find("            (not examined for Borland Pascal 7 and earlier)\r\n", at))
      << text;
  // The not-examined line is the section's whole text: no "(none)" follows it.
  const std::size_t next = text.find("Ambiguous unit references", at);
  EXPECT_EQ(std::string::npos, text.substr(at, next - at).find("(none)")) << text;
  EXPECT_EQ(-1, run.Hits(kStrong, 1));  // not examined: no count
  run.ExpectMarkedFindings({"STWA*"});
}

TEST(StrongWarningReport, TitlesAndTheNoneLine) {
  reports::TStrongWarningReport lookup(reports::framework::TReportFormat::kText);
  EXPECT_EQ("Property access in read/write methods", lookup.GetSectionTitle(1));
  EXPECT_EQ("Possible bad typecast (consider using \"as\" for objects)", lookup.GetSectionTitle(6));
  EXPECT_EQ("Out parameter is read before set", lookup.GetSectionTitle(10));
  EXPECT_EQ("", lookup.GetSectionTitle(11));
  TReportFixture run("strong_bp7", "Legacy.pas");
  run.Kinds({kStrong})
      .Format(0)
      .Configure([](options::TProjectOptions& o) { o.SectionSets[kStrong] = 0; })
      .Run();
  EXPECT_NE(std::string::npos, run.ReportBytes(kStrong).find("\n            (none)\r\n"));
  EXPECT_EQ(-1, run.Hits(kStrong, 1));
}

// A line may carry several locations: the caret picks one.
TEST(StrongWarningReport, LineLookupsTakeTheLocationUnderTheCaret) {
  reports::TStrongWarningReport lookup(reports::framework::TReportFormat::kText);
  struct Case {
    const char* line;
    int column;
    int source_line;
    const char* name;
  };
  const Case kCases[] = {
      {"Foo (12), Bar (30)", 10, 29, "Bar"},
      {"Foo (12), Bar (30)", 1, 11, "Foo"},
      {"Foo (12), Bar (30)", 16, -1, "(30)"},  // after the last "("
      {"Foo (12), Bar (x)", 10, -1, "Bar"},
      {"Foo (12), Bar (30", 10, -1, "Bar"},    // no ")" after the "("
      {"Foo, Bar", 5, -1, "Bar"},
      {"Value : Integer    Property    StrongBase\\TNode (28)", 0, 27, "StrongBase\\TNode"},
      {"no parentheses here", 4, 0, "parentheses"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.line) + " @" + std::to_string(c.column));
    EXPECT_EQ(c.source_line, lookup.FindSourceLine(c.line, c.column));
    EXPECT_EQ(c.name, lookup.FindIdentifierName(c.line, c.column));
  }
}

}  // namespace
}  // namespace reports_test
