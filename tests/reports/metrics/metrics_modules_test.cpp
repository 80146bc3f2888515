// The Module call tree and Modules reports on a fixture (metrics_mods):
// Main uses UnitA, UnitC, UnitD (never referenced) and Missing (no file);
// UnitA's implementation uses UnitB, whose implementation uses UnitA back;
// UnitC uses UnitB; UnitA includes shared.inc.

#include <gtest/gtest.h>

#include <sstream>

#include "tests/reports/expected_findings.h"
#include "foundation/text_file.h"
#include "reports/metrics/module_call_tree_report.h"
#include "reports/metrics/modules_report.h"

namespace reports_test {
namespace {

constexpr int kModules = 16, kModuleCallTree = 36;

std::vector<std::string> Lines(const std::string& bytes) { return foundation::SplitLines(bytes); }

// The lines after the section's underline up to the first empty line.
std::vector<std::string> SectionLines(const std::string& bytes, const std::string& title) {
  const std::vector<std::string> lines = Lines(bytes);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(title, 0) != 0) continue;
    for (std::size_t j = i + 3; j < lines.size() && !lines[j].empty(); ++j) out.push_back(lines[j]);
    break;
  }
  return out;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

TEST(MetricsModuleCallTree, TreeInTextAndHtml) {
  const std::vector<std::string> text = {"Main", "  UnitA", "    UnitB", "      UnitA...", "  UnitC", "    UnitB..."};
  const std::vector<std::string> html = {
      "<pre><font class=\"HierId\">",
      "</font><font class=\"HierIdEmp\">Main</font><font class=\"HierId\">",
      "&nbsp;&#9500;UnitA",
      "&nbsp;&#9474;&nbsp;&#9492;UnitB",
      "&nbsp;&#9474;&nbsp;&nbsp;&nbsp;&#9492;UnitA...",
      "&nbsp;&#9492;UnitC",
      "&nbsp;&nbsp;&nbsp;&#9492;UnitB...",
      "</font></pre>",
  };
  for (int format : {0, 1}) {
    SCOPED_TRACE(format);
    TReportFixture run("metrics_mods", "Main.dpr");
    run.Kinds({kModuleCallTree}).Format(format).Run();
    const std::vector<std::string> lines = SectionLines(run.ReportBytes(kModuleCallTree), "Module Call Tree");
    if (format == 0) {
      EXPECT_EQ(text, lines);
    } else {
      const std::vector<std::string> all = Lines(run.ReportBytes(kModuleCallTree));
      auto start = std::find(all.begin(), all.end(), html.front());
      ASSERT_NE(all.end(), start);
      EXPECT_EQ(html, std::vector<std::string>(start, start + static_cast<long>(std::min<std::size_t>(
                                                              html.size(), static_cast<std::size_t>(all.end() - start)))));
    }
  }
}

TEST(MetricsModuleCallTree, RootWithoutCallees) {
  struct Case {
    int format;
    const char* expected;
  };
  for (const Case c : {Case{0, "-\r\n"}, Case{1, "-\r\n"}, Case{2, "<module>\r\n        Main\r\n    </module>"}}) {
    SCOPED_TRACE(c.format);
    TReportFixture run("metrics_empty", "Main.dpr");
    run.Kinds({kModuleCallTree}).Format(c.format).Run();
    const std::string bytes = run.ReportBytes(kModuleCallTree);
    EXPECT_NE(std::string::npos, bytes.find(c.expected));
    EXPECT_EQ(std::string::npos, bytes.find("<pre>"));
  }
}

TEST(MetricsModuleCallTree, LookupsOfATreeLine) {
  const reports::TModuleCallTreeReport report(reports::framework::TReportFormat::kText);
  EXPECT_EQ("UnitB", report.FindIdentifierName("      UnitB...", 3));
  EXPECT_EQ("UnitC", report.FindIdentifierName("  UnitC  ", 0));
  EXPECT_EQ(0, report.FindSourceLine("      UnitB..."));
}

TEST(MetricsModules, RowsAndLists) {
  TReportFixture run("metrics_mods", "Main.dpr");
  run.Kinds({kModules}).Format(0).Run();
  const std::string bytes = run.ReportBytes(kModules);
  EXPECT_EQ(6, run.Hits(kModules, 1));  // one per module, the missing one included
  const std::vector<std::string> rows = SectionLines(bytes, "Module information");
  ASSERT_EQ(9u, rows.size());
  EXPECT_EQ(0u, rows[0].find("Module "));
  EXPECT_EQ(std::string(rows[0].size(), '-'), rows[1]);
  struct Case {
    std::size_t row;
    std::vector<std::string> words;  // all but the date, time and path
  };
  const Case cases[] = {
      {2, {"Main", "9", "94", "ANSI", "No", "No"}},
      {4, {"UnitA", "17", "145", "ANSI", "Yes", "No"}},
      {5, {"shared.inc", "2", "20", "-", "-"}},
      {6, {"UnitB", "15", "112", "ANSI", "No", "Yes"}},
      {8, {"UnitD", "10", "69", "ANSI", "No", "No"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(rows[c.row]);
    std::vector<std::string> words = Words(rows[c.row]);
    ASSERT_GE(words.size(), 6u);
    words.erase(words.begin() + 3, words.begin() + 6);
    EXPECT_EQ(c.words, words);
  }
  // The unit without a file: its name, "-" in every column but the empty encoding.
  EXPECT_EQ((std::vector<std::string>{"Missing", "-", "-", "-", "-", "-", "-", "-"}), Words(rows[3]));
  EXPECT_EQ(0u, rows[5].find("  shared.inc"));  // include rows stand two blanks in
  // The name column is the longest name plus the two blanks of the indent:
  // "  shared.inc" and one blank before the lines column.
  EXPECT_EQ(0u, rows[0].find("Module       Lines"));
  EXPECT_EQ(rows[4].find("17 ") + 1, rows[5].find(" 2 ") + 1);
  EXPECT_EQ(std::vector<std::string>{"Missing"}, SectionLines(bytes, "Missing files"));
  EXPECT_EQ(1, run.Hits(kModules, 4));
  EXPECT_EQ(7, run.Hits(kModules, 3));  // six files and the missing unit
  EXPECT_EQ(0, run.Hits(kModules, 5));
}

TEST(MetricsModules, XmlNesting) {
  TReportFixture run("metrics_mods", "Main.dpr");
  run.Kinds({kModules}).Format(2).Run();
  const std::string xml = run.ReportBytes(kModules);
  // A module without nested files is closed before the next one opens.
  const std::size_t main = xml.find("<module id=\"1\">");
  ASSERT_NE(std::string::npos, main);
  EXPECT_LT(xml.find("</module>", main), xml.find("<module id=\"2\">"));
  // The missing unit: its name and empty elements, no encoding.
  const std::size_t missing = xml.find("<module id=\"2\">");
  ASSERT_NE(std::string::npos, missing);
  const std::string row = xml.substr(missing, xml.find("</module>", missing) - missing);
  for (const char* part : {"<name>Missing</name>", "<lines/>", "<size/>", "<date/>", "<time/>", "<path/>",
                           "<initialization/>", "<finalization/>"})
    EXPECT_NE(std::string::npos, row.find(part)) << part;
  EXPECT_EQ(std::string::npos, row.find("<encoding"));
  // UnitA's include file is its child.
  const std::size_t unit_a = xml.find("<module id=\"3\">");
  EXPECT_LT(xml.find("<includes id=\"1\">", unit_a), xml.find("</module>", unit_a));
}

TEST(MetricsModules, MissingUnitRowInHtml) {
  TReportFixture run("metrics_mods", "Main.dpr");
  run.Kinds({kModules}).Format(1).Run();
  EXPECT_EQ(6, run.Hits(kModules, 1));
  EXPECT_NE(std::string::npos,
            run.ReportBytes(kModules).find("<tr><td class=\"IdN\">Missing</td><td align=\"right\" class=\"Numeric\">-</td>"));
}

TEST(MetricsModules, Lookups) {
  const reports::TModulesReport report(reports::framework::TReportFormat::kText);
  EXPECT_EQ("UnitA", report.FindIdentifierName("UnitA 17 145 2026-01-01 10:00:00 /p/UnitA.pas ANSI Yes No", 0));
  EXPECT_EQ("/p/UnitA.pas", report.FindIdentifierName("  /p/UnitA.pas", 0));
  EXPECT_EQ("", report.FindIdentifierName("Missing", 0));
  EXPECT_EQ(0, report.FindSourceLine("UnitA 17"));
}

}  // namespace
}  // namespace reports_test
