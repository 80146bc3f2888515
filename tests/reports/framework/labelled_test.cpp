// Labelled lists and tables: wrapping at column 76, split texts, XML tags and
// item numbers, table alignments.

#include <gtest/gtest.h>

#include "report_fixture.h"

namespace reports_test {
namespace {

// Copies the whole output, so a comparison also catches extra lines and a missing blank line at
// the end.
std::vector<std::string> Lines(const TAbstractReport& r) { return {r.Output()->begin(), r.Output()->end()}; }

// Labels fill 30 columns, here 6 characters and 24 blanks; continuation lines start with 30 blanks
// to line up.
const std::string kLabel = "Label:" + std::string(24, ' ');

TEST(ReportsLabelled, WrappedListBreaksAtColumn76) {
  ReportFixture f;
  auto r = f.Make(TReportFormat::kText, 2);
  r->WriteLabelledWrappedList("Label:", {"a", "b", "c"}, false);
  EXPECT_EQ((std::vector<std::string>{kLabel + "a;b;c", ""}), Lines(*r));

  auto wrap = f.Make(TReportFormat::kText, 2);
  const std::string item(20, 'x');
  // Two items end at 30 + 20 + 1 + 20 = 71, within 76. A third would end at 92, so it moves to the
  // next line, and the semicolon between the two lines is dropped.
  wrap->WriteLabelledWrappedList("Label:", {item, item, item}, false);
  EXPECT_EQ((std::vector<std::string>{kLabel + item + ";" + item, std::string(30, ' ') + item, ""}),
            Lines(*wrap));

  auto longest = f.Make(TReportFormat::kText, 2);
  // The item would end at column 120, but nothing stands before it on the line; breaking there
  // would leave the label alone and gain no room.
  longest->WriteLabelledWrappedList("Label:", {std::string(90, 'y')}, false);
  EXPECT_EQ(kLabel + std::string(90, 'y'), longest->Output()->GetString(0)) << "first item stays";

  auto one = f.Make(TReportFormat::kText, 2);
  // The last argument asks for one item per line, without semicolons, however short the items are.
  one->WriteLabelledWrappedList("Label:", {"a", "b"}, true);
  EXPECT_EQ((std::vector<std::string>{kLabel + "a", std::string(30, ' ') + "b", ""}), Lines(*one));

  auto none = f.Make(TReportFormat::kText, 2);
  none->WriteLabelledWrappedList("Label:", {}, false);
  EXPECT_EQ((std::vector<std::string>{kLabel + "(none)", ""}), Lines(*none));
}

// Rows are cut by number and not by width: nine items give a row of eight and a row of one. Only
// the first row carries the label, and no blank line closes the list.
TEST(ReportsLabelled, WrappedListInHtmlRowsOfEight) {
  ReportFixture f;
  auto r = f.Make(TReportFormat::kHtml, 2);
  std::vector<std::string> items;
  for (int i = 1; i <= 9; ++i) items.push_back(std::to_string(i));
  r->WriteLabelledWrappedList("L:", items, false);
  EXPECT_EQ((std::vector<std::string>{
                "<tr><td class=\"Label\">L:</td><td>1;2;3;4;5;6;7;8</td></tr>",
                "<tr><td>&nbsp;</td><td>9</td></tr>"}),
            Lines(*r));
}

TEST(ReportsLabelled, SplitTextItems) {
  struct Case {
    const char* text;
    bool sorted;
    std::vector<std::string> expected;
  };
  // Repeats and empty items at either end are dropped. Sorting ignores letter case: a, B, c, where
  // plain byte order would put B first.
  const Case kCases[] = {
      {"a;b;a", false, {kLabel + "a", std::string(30, ' ') + "b", ""}},
      {"a;b;", false, {kLabel + "a", std::string(30, ' ') + "b", ""}},
      {";a;b", false, {kLabel + "a", std::string(30, ' ') + "b", ""}},  // nothing lost
      {"c;a;B", true, {kLabel + "a", std::string(30, ' ') + "B", std::string(30, ' ') + "c", ""}},
      {"", false, {kLabel + "(none)", ""}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    ReportFixture f;
    auto r = f.Make(TReportFormat::kText, 2);
    r->WriteLabelledSplitText("Label:", c.text, c.sorted);
    EXPECT_EQ(c.expected, Lines(*r));
  }
}

TEST(ReportsLabelled, SemicolonCounts) {
  // An empty item at either end does not count, but one in the middle does, so "a;;b" is 3.
  const std::pair<const char*, int> kCases[] = {{"", 0}, {"a", 1}, {"a;b;", 2}, {";a;b", 2}, {"a;;b", 3}};
  for (const auto& [text, count] : kCases) EXPECT_EQ(count, SemicolonItemCount(text)) << text;
}

TEST(ReportsLabelled, XmlTagsAndNumberedItems) {
  EXPECT_EQ("excluded_for_reports", LabelToXmlTag("Excluded for reports:"));
  // The final colon is dropped, and the blank and both brackets turn into one underscore each;
  // runs are not merged, hence the double underscore.
  EXPECT_EQ("search_folders__2_", LabelToXmlTag("Search folders (2):"));
  ReportFixture f;
  auto r = f.Make(TReportFormat::kXml, 2);
  r->WriteLabelledSplitText("Excluded for reports:", "x;y", false);
  // Numbers here are positions in the list: the empty text is not written but still uses up 2, so
  // y keeps id 3.
  r->WriteStringList({"x", "", "y"});
  const std::string text(r->Xml()->Text());
  EXPECT_NE(text.find("  <excluded_for_reports>\r\n    <item id=\"1\">x</item>\r\n    <item id=\"2\">y</item>\r\n"
                      "  </excluded_for_reports>\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("  <item id=\"1\">x</item>\r\n  <item id=\"3\">y</item>\r\n"), std::string::npos);
}

TEST(ReportsLabelled, TableAlignmentAndRows) {
  ReportFixture f;
  auto r = f.Make(TReportFormat::kHtml, 12);
  TAbstractReport::TTableSpec spec;
  spec.Columns = 3;
  // The number of columns aligned left, counted from the first; the rest go right. The -1 used
  // further down leaves every column left.
  spec.LeftColumns = 1;
  spec.Header = "Name;Count;Lines";
  // Rows are texts split at semicolons, and leading blanks of a cell are trimmed. An empty row
  // becomes one cell spanning the 3 columns of the table.
  r->WriteTable(spec, {"  a;1;2", ""});
  EXPECT_EQ((std::vector<std::string>{
                "<table border=\"1\" cellspacing=\"1\" cellpadding=\"1\" class=\"TableBorder\">\r\n",
                "<tr><td>Name</td><td align=\"right\">Count</td><td align=\"right\">Lines</td></tr>",
                "<tr><td>a</td><td align=\"right\">1</td><td align=\"right\">2</td></tr>",
                "<tr><td colspan=\"3\">&nbsp;</td></tr>", "</table>\r\n"}),
            Lines(*r));
  auto all_left = f.Make(TReportFormat::kHtml, 12);
  spec.LeftColumns = -1;
  spec.Header.clear();
  all_left->WriteTable(spec, {"a;1;2"});
  // With the header cleared no header row is written, so the first data row follows the table tag
  // directly.
  EXPECT_EQ("<tr><td>a</td><td>1</td><td>2</td></tr>", all_left->Output()->GetString(1));
  auto text = f.Make(TReportFormat::kText, 12);
  text->WriteTable(spec, {"a;1;2"});
  EXPECT_EQ((std::vector<std::string>{"a;1;2"}), Lines(*text));
}

TEST(ReportsLabelled, LabelledTextWraps) {
  ReportFixture f;
  auto r = f.Make(TReportFormat::kText, 2);
  // The wrap width of 10 covers the text without its label column. "one two three" would need 13,
  // so the line breaks before "three"; "three four" is exactly 10 and still fits.
  r->WriteLabelledText("one two three four", "Description:", 10, 30);
  ASSERT_EQ(2, r->Output()->GetCount());
  EXPECT_EQ("Description:" + std::string(18, ' ') + "one two", r->Output()->GetString(0));
  EXPECT_EQ(std::string(30, ' ') + "three four", r->Output()->GetString(1));
  auto empty = f.Make(TReportFormat::kText, 2);
  // An empty text still gives a line, with a dash in place of the value.
  empty->WriteLabelledText("", "Description:", 80, 30);
  EXPECT_EQ("Description:" + std::string(18, ' ') + "- ", empty->Output()->GetString(0));
}

}  // namespace
}  // namespace reports_test
