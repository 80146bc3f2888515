// The Warnings sections that list code locations the parser records: empty
// begin/end blocks, except and finally parts, and case branches. A comment
// inside marks an intended empty block, so it is no finding.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/reports/expected_findings.h"

namespace reports_test {
namespace {

constexpr int kWarnings = 4;

// The location lines of one section of the text report, up to the next
// blank line after them.
std::vector<std::string> SectionLines(const std::string& text, const std::string& title) {
  std::vector<std::string> lines;
  std::size_t at = text.find(title + " (");
  if (at == std::string::npos) return {"<no section " + title + ">"};
  at = text.find("-\r\n\r\n", at);
  if (at == std::string::npos) return {"<no rule>"};
  for (at += 5;;) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos || end == at) return lines;
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
}

struct Case {
  int section;
  const char* title;
  std::vector<std::string> expected;
};

TEST(WarningStructures, LocationsOfEmptyParts) {
  TReportFixture run("warnings_structures", "Structs.dpr");
  run.Kinds({kWarnings}).Format(0).Run();
  const std::string text = run.ReportBytes(kWarnings);
  const Case kCases[] = {
      // Comments, directives and code that conditional compilation removes
      // leave a block out, as a comment after the end on its line does.
      {27, "Empty begin/end-blocks", {"   Structs (18) Blocks", "   Structs (20) Blocks"}},
      // 3: holds a comment; 2: and 5: have statements.
      {28, "Empty case labels", {"   Structs (91) Cases", "   Structs (94) Cases", "   Structs (101) Cases"}},
      // A commented except part, one with a handler and one with an empty
      // handler are not empty.
      {34, "Empty except-block", {"   Structs (49) Handlers"}},
      {35, "Empty finally-block", {"   Structs (74) TWorker.Run"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(c.expected, SectionLines(text, c.title));
    EXPECT_EQ(static_cast<int>(c.expected.size()), run.Hits(kWarnings, c.section));
  }
}

// XML gives module, line and routine as elements; HTML the line as text.
TEST(WarningStructures, LocationsInXmlAndHtml) {
  TReportFixture xml("warnings_structures", "Structs.dpr");
  xml.Kinds({kWarnings}).Format(2).Run();
  EXPECT_NE(std::string::npos,
            xml.ReportBytes(kWarnings).find("<loc>\r\n      <locmod>Structs</locmod>\r\n      "
                                            "<locline>74</locline>\r\n      <routine>TWorker.Run</routine>"))
      << xml.ReportBytes(kWarnings);
  TReportFixture html("warnings_structures", "Structs.dpr");
  html.Kinds({kWarnings}).Format(1).Run();
  EXPECT_NE(std::string::npos, html.ReportBytes(kWarnings).find("Structs (49) Handlers"));
}

// With no finding, HideZeroItems leaves a section out; its count stays 0.
TEST(WarningStructures, HiddenWhenNothingFound) {
  TReportFixture run("warnings_variables", "Vars.dpr");
  run.Kinds({kWarnings})
      .Format(0)
      .Configure([](options::TProjectOptions& o) { o.HideZeroItems = true; })
      .Run();
  EXPECT_EQ(std::string::npos, run.ReportBytes(kWarnings).find("Empty finally-block"));
  EXPECT_EQ(0, run.Hits(kWarnings, 35));
}

}  // namespace
}  // namespace reports_test
