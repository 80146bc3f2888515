// The Inconsistent case report on a fixture whose findings are marked in the
// code.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/reports/expected_findings.h"

namespace reports_test {
namespace {

constexpr int kCase = 9;

TEST(InconsistentCaseReport, MarkedFindings) {
  TReportFixture run("case", "CaseMain.dpr");
  run.Kinds({kCase}).Run();
  run.ExpectMarkedFindings({"INCA*"});
}

// Each item of section 1 is followed by the places that write it otherwise.
TEST(InconsistentCaseReport, OccurrenceLines) {
  for (int format : {0, 1}) {
    SCOPED_TRACE(format);
    TReportFixture run("case", "CaseMain.dpr");
    run.Kinds({kCase}).Format(format).Run();
    const std::string text = run.ReportBytes(kCase);
    // The text pattern includes the line breaks on both sides, so name, dash and location must
    // fill a whole line, whatever the padding; the HTML branch looks just for the name's cell.
    if (format == 0)
      EXPECT_TRUE(std::regex_search(text, std::regex("\r\ncount +- +CaseMain\\.dpr \\(16\\) *\r\n"))) << text;
    else
      EXPECT_NE(std::string::npos, text.find(">count</td>")) << text;
  }
}

TEST(InconsistentCaseReport, HitCountsOfSectionTwo) {
  struct Case {
    const char* name;
    bool enabled;
    bool hide_zero_items;
    const char* main_file;
    // -1 marks a disabled section, 0 an enabled one without findings: CaseMain.dpr gives 2 when
    // enabled but -1 when disabled.
    int hits;
  };
  const Case kCases[] = {
      {"disabled with items", false, false, "CaseMain.dpr", -1},
      {"disabled and hidden", false, true, "Utils.pas", -1},
      {"enabled, nothing, hidden", true, true, "Utils.pas", 0},
      {"enabled with items", true, true, "CaseMain.dpr", 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TReportFixture run("case", c.main_file);
    run.Kinds({kCase})
        .Format(0)
        .Configure([&c](options::TProjectOptions& o) {
          o.HideZeroItems = c.hide_zero_items;
          // Bit n-1 stands for section n, so clearing 0b10 turns off section 2 and leaves section
          // 1 as it was.
          if (!c.enabled) o.SectionSets[kCase] &= ~options::TSectionSet{0b10};
        })
        .Run();
    EXPECT_EQ(c.hits, run.Hits(kCase, 2));
    const bool shown = run.ReportBytes(kCase).find("different identifiers with same name") != std::string::npos;
    // The count alone is not enough: a disabled section's -1 also differs from 0, yet its title
    // must be absent.
    EXPECT_EQ(c.enabled && c.hits != 0, shown);
  }
}

}  // namespace
}  // namespace reports_test
