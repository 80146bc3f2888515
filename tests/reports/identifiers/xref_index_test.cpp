// The Subprogram index and Used outside unit reports.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/reports/expected_findings.h"
#include "reports/identifiers/subprogram_index_report.h"

namespace reports_test {
namespace {

constexpr int kSubprogramIndex = 21;
constexpr int kUsedOutside = 34;
constexpr int kCallIndex = 26;

bool HasLine(const std::string& bytes, const std::string& line) {
  return bytes.find("\n" + line + "\r\n") != std::string::npos;
}

TEST(SubprogramIndex, NestedRoutinesFollowTheirEnclosingOne) {
  TReportFixture run("xref_subi", "Subi.dpr");
  run.Kinds({kSubprogramIndex}).Format(0).Run();
  const std::string text = run.ReportBytes(kSubprogramIndex);
  using reports::TSubProgramIndexReport;
  EXPECT_TRUE(HasLine(text, TSubProgramIndexReport::IndexLine("TFoo.Bar (PM)", "U1\\TFoo (10)"))) << text;
  const std::string outer = TSubProgramIndexReport::IndexLine("Outer (P)", "U1 (13)");
  const std::string inner = TSubProgramIndexReport::IndexLine("  Inner (P)", "U1\\Outer (23)");
  EXPECT_NE(std::string::npos, text.find(outer + "\r\n" + inner + "\r\n")) << text;
  EXPECT_TRUE(HasLine(text, TSubProgramIndexReport::IndexLine("Subi (MB)", "Subi.dpr (10)"))) << text;
  EXPECT_TRUE(HasLine(text, TSubProgramIndexReport::IndexLine("U2 (UI)", "U2 (13)"))) << text;
}

// Two routines with nested ones, the second two deep, declared out of name
// order: every routine comes right after the one that encloses it (siblings
// by name), one indent step a level, and no nested routine under another
// routine's head.
TEST(SubprogramIndex, EachNestedRoutineUnderItsOwnParent) {
  TReportFixture run("xref_subi_nest", "Nest.dpr");
  run.Kinds({kSubprogramIndex}).Format(0).Run();
  const std::string text = run.ReportBytes(kSubprogramIndex);
  std::vector<std::string> heads;  // each index line up to its dots
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find("\r\n", at), text.size());
    const std::string line = text.substr(at, end - at);
    const std::size_t dots = line.find("..");
    if (dots != std::string::npos && line.find(" (P)") < dots) heads.push_back(line.substr(0, dots));
    at = end + 2;
  }
  const std::vector<std::string> expected = {"Alpha (P)",  "  Alpha1 (P)", "  Alpha2 (P)", "    Alpha2x (P)",
                                             "Beta (P)",   "  Beta1 (P)"};
  EXPECT_EQ(expected, heads) << text;
}

TEST(SubprogramIndex, DotsUpToColumn55) {
  using reports::TSubProgramIndexReport;
  const std::string t55(55, 'a'), t56(56, 'a');
  EXPECT_EQ(t55 + " U1 (3)", TSubProgramIndexReport::IndexLine(t55, "U1 (3)"));
  EXPECT_EQ(t56 + ".U1 (3)", TSubProgramIndexReport::IndexLine(t56, "U1 (3)"));
  const std::string short_line = TSubProgramIndexReport::IndexLine("P (P)", "U1 (3)");
  EXPECT_EQ(56u, short_line.find("U1 (3)"));  // column 57
}

// Routines of several lists, declared out of order, with names that differ
// only in case: each index lists them by name ignoring case, equal names by
// line, and every line keeps its own routine's name and location.
TEST(IndexOrder, ByFoldedNameThenLineWithTheirOwnLocations) {
  using reports::TSubProgramIndexReport;
  struct TCase {
    int kind;
    std::vector<std::string> lines;  // in the order they must appear
  };
  const TCase cases[] = {
      {kSubprogramIndex,
       {TSubProgramIndexReport::IndexLine("Apple (P)", "Order.dpr (15)"),
        TSubProgramIndexReport::IndexLine("apple (P)", "Order.dpr (19)"),
        TSubProgramIndexReport::IndexLine("Order (MB)", "Order.dpr (34)"),
        TSubProgramIndexReport::IndexLine("TAlpha.Gamma (PM)", "Order.dpr\\TAlpha (8)"),
        TSubProgramIndexReport::IndexLine("TZed.beta (PM)", "Order.dpr\\TZed (5)"),
        TSubProgramIndexReport::IndexLine("zulu (P)", "Order.dpr (11)")}},
      {kCallIndex,
       {"Order.dpr.Apple, Order.dpr (15) called by 1:", "Order.dpr.apple, Order.dpr (19) called by 1:",
        "Order.dpr.main block, Order.dpr (34) calls 2:", "Order.dpr.TAlpha.Gamma, Order.dpr\\TAlpha (8) calls 2:",
        "Order.dpr.TZed.beta, Order.dpr\\TZed (5) calls 1:", "Order.dpr.zulu, Order.dpr (11) called by 1:"}},
  };
  for (const TCase& c : cases) {
    TReportFixture run("xref_order", "Order.dpr");
    run.Kinds({c.kind}).Format(0).Run();
    const std::string text = run.ReportBytes(c.kind);
    std::size_t after = 0;
    for (const std::string& line : c.lines) {
      const std::size_t at = text.find("\n" + line + "\r\n", after);
      ASSERT_NE(std::string::npos, at) << "kind " << c.kind << ": " << line << " missing or out of order\n" << text;
      after = at + 1;
    }
  }
}

TEST(UsedOutsideUnit, InterfacedIdentifiersUsedElsewhere) {
  TReportFixture run("xref_subi", "Subi.dpr");
  run.Kinds({kUsedOutside}).Format(0).Run();
  run.ExpectMarkedFindings({"UOUT*"});
  EXPECT_EQ(4, run.Hits(kUsedOutside, 1));
  const std::string text = run.ReportBytes(kUsedOutside);
  // D is used only inside U2; a unit with no such identifier still gets its heading.
  EXPECT_NE(std::string::npos, text.find("\r\nU2:\r\n\r\n(none)\r\n")) << text;
  EXPECT_EQ(std::string::npos, text.find("Subi:")) << text;
}

TEST(UsedOutsideUnit, OnlyTheMainFileParsed) {
  TReportFixture run("xref_subi", "U2.pas");
  run.Kinds({kUsedOutside})
      .Format(0)
      .Configure([](options::TProjectOptions& o) {
        o.Parser.FilesParsed = static_cast<std::uint8_t>(options::Code(options::TFilesParsed::kMainOnly));
        o.HideZeroItems = true;
      })
      .Run();
  EXPECT_EQ(0, run.Hits(kUsedOutside, 1));
  const std::string text = run.ReportBytes(kUsedOutside);
  EXPECT_NE(std::string::npos, text.find("            (not examined when only main file is parsed)")) << text;
}

}  // namespace
}  // namespace reports_test
