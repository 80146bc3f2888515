// The Uses report and its Lattix export on a small project: P uses U1, U2
// and U4; U1 needs U3 only in its implementation; U2 is not needed; U4 and
// U5 use each other; U5 lists three units on a line marked CVXOFF USES1.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/reports/expected_findings.h"
#include "reports/calls/uses_report.h"

namespace reports_test {
namespace {

constexpr int kUses = 35;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void ExpectLines(const std::string& text, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) EXPECT_NE(std::string::npos, text.find(line)) << line << "\n" << text;
}

TEST(UsesReport, UsageMarksWrongClauseAndUnneededUnits) {
  TReportFixture run("uses", "P.dpr");
  run.Kinds({kUses}).Format(0).Run();
  const std::string text = run.ReportBytes(kUses);
  ExpectLines(text, {
      "Program P uses:\r\n\r\n  Used units:\r\n\r\n      U1 in implementation\r\n"
      "  ==> U2 unnecessary (has initialization, empty interface)\r\n      U4 in implementation\r\n\r\nNote:\r\n",
      // U3 is named in U1's interface but needed only by its implementation.
      "Module U1 uses:\r\n\r\n  Units used in interface:\r\n\r\n  --> U3 in implementation\r\n",
      "      Missing source not found\r\n  --> U5 in implementation\r\n",
      // Suppressed entries keep their status text and lose their marker.
      // U4's interface is still open when the load meets U5's implementation,
      // which waits for it and so sees U4Proc.
      "      U3 unnecessary\r\n      U6 unnecessary\r\n      U4 in implementation\r\n",
  });
  EXPECT_EQ(std::string::npos, text.find("System source not found"));
  // U2, U3 in U1, U5 in U4, and the two suppressed entries of U5.
  EXPECT_EQ(5, run.Hits(kUses, 1));
}

TEST(UsesReport, ProjectFileSectionsAndModuleStructure) {
  TReportFixture run("uses", "P.dpr");
  run.Kinds({kUses}).Format(0).Run();
  const std::string text = run.ReportBytes(kUses);
  ExpectLines(text, {
      "but not used (1, was unknown):\r\n", "\r\nU2 (has initialization, empty interface)\r\n\r\nNote:\r\n",
      // U1 and U4 are listed in the project file; the units they use are not.
      "not added to the Delphi project file (3, was unknown):\r\n", "\r\nU3\r\nU5\r\nU6\r\n",
      "U4 references (3):\r\n\r\nMissing, System, U5\r\n", "U3 is referenced by (2):\r\n\r\nU1, U5\r\n",
      "Optimal uses list:\r\n---", "\r\nU3\r\nU1\r\nU6\r\nU2\r\nU5\r\nU4\r\nP\r\n",
      "Runtime initialization order:\r\n---", "\r\nU2\r\n",
      "Mutual unit references (1, was unknown):", "\r\nU4/U5\r\n",
      "All modules (8, was unknown):", "\r\nMissing\r\nP\r\nU1\r\n",
  });
  EXPECT_EQ(1, run.Hits(kUses, 2));
  EXPECT_EQ(3, run.Hits(kUses, 3));
  EXPECT_EQ(1, run.Hits(kUses, 7));
}

// Sections 1 to 3 are examined together: one that is not written, disabled
// included, counts 0; the others keep their contents.
TEST(UsesReport, DisabledUsageSectionsCountZero) {
  const struct {
    options::TSectionSet sections;
    int usage, not_used, not_added;
  } kCases[] = {
      {0b110, 0, 1, 3},  // USES1 off
      {0b101, 5, 0, 3},  // USES2 off
      {0b011, 5, 1, 0},  // USES3 off
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.sections);
    TReportFixture run("uses", "P.dpr");
    run.Kinds({kUses}).Format(0).Configure([&c](options::TProjectOptions& o) {
      o.SectionSets[kUses] = c.sections;
    }).Run();
    EXPECT_EQ(c.usage, run.Hits(kUses, 1));
    EXPECT_EQ(c.not_used, run.Hits(kUses, 2));
    EXPECT_EQ(c.not_added, run.Hits(kUses, 3));
    EXPECT_EQ(c.sections & 1, run.ReportBytes(kUses).find("Usage (") != std::string::npos ? 1u : 0u);
  }
}

TEST(UsesReport, LattixExportListsTheWrittenEntries) {
  for (int format : {0, 1, 2}) {
    SCOPED_TRACE(format);
    TReportFixture run("uses", "P.dpr");
    run.Kinds({kUses}).Format(format).Run();
    const std::string bytes = Slurp(run.OutputPath("Lattix.xml"));
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ("\xEF\xBB\xBF", bytes.substr(0, 3));
    ExpectLines(bytes, {
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\r\n"
        "<ldi delimiter=\"/\" system=\"corvexa\">\r\n",
        "/uses/P.dpr\" type=\"source\">\r\n    <uses provider=\"",
        "/uses/U1.pas\" kind=\"public-uses\"/>\r\n",
        "/uses/U6.pas\" kind=\"private-uses\"/>\r\n",
        "  </element>\r\n</ldi>\r\n",
    });
    EXPECT_EQ(std::string::npos, bytes.find("Missing"));  // not-found lines give no dependency
    EXPECT_EQ(std::string::npos, bytes.find("\n\n"));     // CR LF throughout
  }
}

TEST(UsesReport, WarningsOnlyKeepsMarkedEntries) {
  TReportFixture run("uses", "P.dpr");
  run.Kinds({kUses}).Format(0).Configure([](options::TProjectOptions& o) { o.UsesReportWarningsOnly = true; }).Run();
  const std::string text = run.ReportBytes(kUses);
  ExpectLines(text, {"  ==> U2 unnecessary", "  --> U3 in implementation", "  --> U5 in implementation"});
  for (const char* gone : {"Missing source not found", "U1 in implementation", "Module U3 uses:", "Module U6 uses:"})
    EXPECT_EQ(std::string::npos, text.find(gone)) << gone;
  const std::string lattix = Slurp(run.OutputPath("Lattix.xml"));
  EXPECT_EQ(std::string::npos, lattix.find("U6.pas\" kind=\"private-uses\""));
}

TEST(UsesReport, MainFileOnlyIsNotExamined) {
  TReportFixture run("uses", "P.dpr");
  run.Kinds({kUses})
      .Format(0)
      .Configure([](options::TProjectOptions& o) {
        o.Parser.FilesParsed = options::Code(options::TFilesParsed::kMainOnly);
      })
      .Run();
  const std::string text = run.ReportBytes(kUses);
  for (const char* title : {"References:", "Optimal uses list:", "Runtime initialization order:"}) {
    const std::size_t at = text.find(title);
    ASSERT_NE(std::string::npos, at) << title;
    EXPECT_NE(std::string::npos, text.find("(not examined when only main file is parsed)", at)) << title;
  }
}

TEST(UsesReport, WrappedNameLines) {
  const std::string long_name(80, 'L');
  const std::vector<std::string> lines =
      reports::WrapNameLines({"Alpha", long_name, "Beta", std::string(32, 'C'), std::string(32, 'D'), "E"});
  const std::vector<std::string> expected = {"Alpha,", long_name + ",",
                                             "Beta, " + std::string(32, 'C') + ", " + std::string(32, 'D') + ",",
                                             "E"};
  EXPECT_EQ(expected, lines);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i] != long_name + ",") {
      EXPECT_LE(lines[i].size(), 74u) << lines[i];
    }
}

TEST(UsesReport, LookupOfTheModuleBehindALine) {
  reports::TUsesReport lookup(reports::framework::TReportFormat::kText);
  EXPECT_EQ("U2", lookup.FindIdentifierName("  ==> U2 unnecessary", 0));
  EXPECT_EQ("U4", lookup.FindIdentifierName("U4/U5", 1));
  EXPECT_EQ("U5", lookup.FindIdentifierName("U4/U5", 3));
  EXPECT_EQ("U1", lookup.FindIdentifierName("Module U1 uses:", 0));
  EXPECT_EQ("U6", lookup.FindIdentifierName("      U6 in implementation", 7));
  EXPECT_EQ(0, lookup.FindSourceLine("Module U1 uses: (12)"));
  EXPECT_EQ("Mutual unit references", lookup.GetSectionTitle(7));
}

TEST(UsesGolden, EachFormat) {
  const char* ext[] = {"txt", "htm", "xml"};
  for (int format = 0; format <= 2; ++format) {
    TReportFixture run("uses", "P.dpr");
    run.Kinds({kUses}).Format(format).Run();
    ExpectGolden(run.PortableReport(kUses), std::string("calls/Uses.") + ext[format]);
  }
}

// DerivedForm's form file takes over the button of BaseForm's: the unit of
// its class is needed by the inherited form alone.
TEST(UsesReport, UnitsOnlyAnInheritedFormNeeds) {
  TReportFixture run("uses_inherited", "Inherit.dpr");
  run.Kinds({kUses}).Format(0).Run();
  ExpectLines(run.ReportBytes(kUses), {
      "Module DerivedForm uses:\r\n\r\n  Units used in interface:\r\n\r\n"
      "  ..> Forms used by inherited form\r\n  ..> StdCtrls used by inherited form\r\n"
      "      BaseForm in interface\r\n  ==> ExtCtrls unnecessary\r\n",
  });
}

}  // namespace
}  // namespace reports_test
