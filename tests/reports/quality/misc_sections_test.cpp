// Warnings on thread variables, case statements over enumerated types, with
// statements and orphan event handlers, and the strong warning on names that
// several used units declare; the fixtures mark each finding beside the code.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/reports/expected_findings.h"
#include "reports/quality/strong_warning_report.h"
#include "reports/quality/warning_report.h"
#include "tests/support/temp_dir.h"

namespace reports_test {
namespace {

constexpr int kStrong = 3;
constexpr int kWarnings = 4;

TEST(MiscSections, MarkedFindings) {
  TReportFixture run("warnings_misc", "Misc.dpr");
  run.Kinds({kWarnings}).Run();
  run.ExpectMarkedFindings({"WARN20", "WARN21", "WARN25", "WARN38", "WARN57", "WARN62", "WARN63"});
}

// On a 32-bit target a pointer fits a 32-bit integer: nothing is cut.
TEST(MiscSections, TruncatingCastsOnlyOnA64BitTarget) {
  TReportFixture run("warnings_misc", "Misc.dpr");
  run.Kinds({kWarnings}).Target(86).Run();  // Delphi 10.4 (Win32)
  EXPECT_EQ(0, run.Hits(kWarnings, 63));
}

// The VCL streams every ancestor's form file into a form, binding each
// handler by name in the form's own class: a handler the ancestor's form
// file names and the descendant declares again is connected, whichever form
// file the run reads first (the project's uses order decides it through the
// units' cycle) and whether the descendant's form file starts with
// "inherited" or with "object". A redeclared handler the ancestor's form
// file does not name stays an orphan.
TEST(MiscSections, HandlersTheAncestorsFormFileBindsByName) {
  for (const char* main : {"BaseFirst.dpr", "ChildFirst.dpr"})
    for (const char* start : {"inherited", "object"}) {
      SCOPED_TRACE(std::string(main) + ", child form starting with " + start);
      test_support::TempDir dir;
      std::filesystem::copy(FixtureFolder("forms_inherited_handlers"), dir.Path());
      std::string child = test_support::ReadFile(dir.File("ChildForm.dfm"));
      child.replace(0, child.find(' '), start);
      dir.Write("ChildForm.dfm", child);
      TReportFixture run("forms_inherited_handlers", main);
      run.InFolder(dir.Path()).Kinds({kWarnings}).Run();
      run.ExpectMarkedFindings({"WARN62"});
    }
}

// One branch assigning True and the other False to the same name; another
// name, a begin..end branch or the same literal twice is no finding.
TEST(MiscSections, BooleanAssignmentsThatCanBeShortened) {
  TReportFixture run("warnings_misc", "Misc.dpr");
  run.Kinds({7}).Run();
  run.ExpectMarkedFindings({"REDU16"});
}

// A location line ends with what the finding is about.
TEST(MiscSections, LocationLinesNameTheirDetail) {
  struct Case {
    const char* fixture;
    const char* main;
    int kind;
    const char* line;
  };
  const Case kCases[] = {
      {"warnings_misc", "Misc.dpr", kWarnings, "   Misc (36) Draw: skTriangle\r\n"},
      {"warnings_misc", "Misc.dpr", kWarnings, "   Misc (63) Move: X\r\n"},
      {"warnings_misc", "Misc.dpr", kWarnings, "   MiscForm (59) TMiscForm.Rename: Caption\r\n"},
      {"warnings_misc", "Misc.dpr", kWarnings, "   Misc (145) Send: Obj cast to Integer for Handle\r\n"},
      // The declaration taken first, then the one it shadows.
      {"strong_units", "Units.dpr", kStrong, "   Units (17) Reset: UnitB (16), UnitA (17)\r\n"},
      {"strong_units", "Units.dpr", kStrong, "   Units (19) Limit: UnitB (13), UnitA (14)\r\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    TReportFixture run(c.fixture, c.main);
    run.Kinds({c.kind}).Format(0).Run();
    EXPECT_NE(std::string::npos, run.ReportBytes(c.kind).find(c.line)) << run.ReportBytes(c.kind);
  }
}

// XML gives the detail as an element of its own, HTML the line as text.
TEST(MiscSections, DetailInXmlAndHtml) {
  TReportFixture xml("warnings_misc", "Misc.dpr");
  xml.Kinds({kWarnings}).Format(2).Run();
  const std::string detail = "<routine>Draw</routine>\r\n      <detail>skTriangle</detail>";
  EXPECT_NE(std::string::npos, xml.ReportBytes(kWarnings).find(detail)) << xml.ReportBytes(kWarnings);
  TReportFixture html("strong_units", "Units.dpr");
  html.Kinds({kStrong}).Format(1).Run();
  EXPECT_NE(std::string::npos, html.ReportBytes(kStrong).find("Units (19) Limit: UnitB (13), UnitA (14)<br>"))
      << html.ReportBytes(kStrong);
}

// The report-line finder reads the source line of the written lines: the
// detail text must not hide it.
TEST(MiscSections, WrittenLinesNameTheirSourceLine) {
  const reports::TWarningReport warnings(reports::framework::TReportFormat::kText);
  EXPECT_EQ(144, warnings.FindSourceLine("   Misc (145) Send: Obj cast to Integer for Handle"));
  EXPECT_EQ(35, warnings.FindSourceLine("   Misc (36) Draw: skTriangle"));
  const reports::TStrongWarningReport strong(reports::framework::TReportFormat::kText);
  const std::string line = "   Units (17) Reset: UnitB (16), UnitA (17)";
  EXPECT_EQ(16, strong.FindSourceLine(line, 3));
  EXPECT_EQ(15, strong.FindSourceLine(line, static_cast<int>(line.find("UnitB"))));
  EXPECT_EQ("UnitA", strong.FindIdentifierName(line, static_cast<int>(line.find("UnitA")) + 1));
}

// A unit-qualified name, a type alias of the other unit's type, overloads
// chosen by their parameters and a second use in the same module give no
// further line.
TEST(MiscSections, AmbiguousUnitReferences) {
  TReportFixture run("strong_units", "Units.dpr");
  run.Kinds({kStrong}).Run();
  run.ExpectMarkedFindings({"STWA2"});
  EXPECT_EQ(2, run.Hits(kStrong, 2));
}

}  // namespace
}  // namespace reports_test
