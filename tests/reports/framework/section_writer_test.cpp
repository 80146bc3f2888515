// The section writer: hit counts, "(none)", hidden zero sections, the HTML
// sections index, not-examined and not-reported lines, the error log of a
// failed report, and the report viewer's line lookups.

#include <gtest/gtest.h>

#include "report_fixture.h"

namespace reports_test {
namespace {

std::string Joined(const foundation::TAutoStringList& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  return text;
}

TReportItem Item(std::string key, int line = 0) { return TReportItem{std::move(key), nullptr, line}; }

// Inconsistent Case (kind 9) has three counted sections.
void ThreeSections(TTestReport& r) {
  r.WriteSection(9, 1, 0, true, r.GetSectionTitle(1), [](auto& items) {
    items.push_back(Item("b"));
    items.push_back(Item("a"));
  });
  r.WriteSection(9, 2, 0, true, r.GetSectionTitle(2), [](auto&) {});
  r.WriteSection(9, 3, 0, true, r.GetSectionTitle(3), [](auto&) {});
}

TEST(ReportsSections, ClearedBitRecordsMinusOneAndWritesNothing) {
  ReportFixture f;
  auto report = f.Make(TReportFormat::kText, 9);
  report->SectionSet = options::AllSectionsUpTo(3) & ~(1ull << 2);  // section 3 off
  report->body = ThreeSections;
  f.Run(*report);
  const auto& opts = f.handler->ProjectOptions();
  EXPECT_EQ(2, opts.GetReportHits(9, 1));
  EXPECT_EQ(0, opts.GetReportHits(9, 2));
  EXPECT_EQ(-1, opts.GetReportHits(9, 3));
  const std::string file = ReadFile(report->GetFileName());
  EXPECT_EQ(file.find("INCA3"), std::string::npos);
  EXPECT_NE(file.find("Title: 2 (INCA2) (0, was unknown):\r\n" + std::string(76, '-') +
                      "\r\n\r\n            (none)\r\n"),
            std::string::npos);
  // Items are sorted by key; a new initial starts a new group.
  EXPECT_NE(file.find("a\r\n\r\nb\r\n"), std::string::npos);
}

TEST(ReportsSections, HiddenZeroSectionKeepsItsCountButNoHeaderOrIndexEntry) {
  ReportFixture f;
  f.handler->ProjectOptions().Options().HideZeroItems = true;
  auto report = f.Make(TReportFormat::kHtml, 9);
  report->body = ThreeSections;
  f.Run(*report);
  EXPECT_EQ(0, f.handler->ProjectOptions().GetReportHits(9, 2));
  const std::string page = ReadFile(report->GetFileName());
  EXPECT_EQ(page.find("INCA2"), std::string::npos);
  EXPECT_NE(page.find("INCA1"), std::string::npos);
  EXPECT_EQ("", HtmlProblem(page));
}

// A section of elements has the frame of a section of items: its count is
// the number of elements, a cleared bit records -1 and writes nothing, and a
// hidden empty section keeps its count but has no header.
TEST(ReportsSections, ElementSectionsCountAndHideAsItemSections) {
  struct Case {
    bool enabled;
    bool hide_zero;
    std::size_t elements;
    int hits;
    bool written;
  };
  const Case kCases[] = {
      {true, false, 3, 3, true}, {true, false, 0, 0, true}, {true, true, 0, 0, false},
      {true, true, 2, 2, true},  {false, false, 3, -1, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.elements) + (c.enabled ? "" : " off") + (c.hide_zero ? " hide zero" : ""));
    ReportFixture f;
    f.handler->ProjectOptions().Options().HideZeroItems = c.hide_zero;
    auto report = f.Make(TReportFormat::kText, 9);
    if (!c.enabled) report->SectionSet = options::AllSectionsUpTo(3) & ~1ull;
    std::size_t written = 0;
    report->body = [&](TTestReport& r) {
      r.WriteElementSection(
          9, 1, r.GetSectionTitle(1),
          [&] { return std::vector<const model::TAbsElement*>(c.elements, nullptr); },
          [&](const std::vector<const model::TAbsElement*>& elements) { written = elements.size() + 1; });
    };
    f.Run(*report);
    EXPECT_EQ(c.hits, f.handler->ProjectOptions().GetReportHits(9, 1));
    EXPECT_EQ(c.written ? c.elements + 1 : 0, written) << "the writer gets the collected elements";
    EXPECT_EQ(c.written, ReadFile(report->GetFileName()).find("INCA1") != std::string::npos);
  }
}

// A section the run does not examine collects nothing, in every format: its
// count is -1 (unknown), and it writes its header and the reason.
TEST(ReportsSections, NotExaminedSectionCollectsNothing) {
  struct Case {
    TReportFormat format;
    bool hide_zero;
    const char* written;  // "" for XML, which writes no not-examined line
  };
  const Case kCases[] = {
      {TReportFormat::kText, false, "Title: 1 (INCA1) (unknown, was unknown):"},
      {TReportFormat::kText, true, "            (not examined for Delphi 10.4 (Win64))"},
      {TReportFormat::kHtml, false, "(not examined for Delphi 10.4 (Win64))<br>"},
      {TReportFormat::kXml, false, "INCA1"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.format) * 2 + c.hide_zero);
    ReportFixture f;
    f.handler->ProjectOptions().Options().HideZeroItems = c.hide_zero;
    auto report = f.Make(c.format, 9);
    bool collected = false;
    report->body = [&](TTestReport& r) {
      r.WriteSection(9, 1, 1, false, r.GetSectionTitle(1), [&](auto& items) {
        collected = true;
        items.push_back(Item("a"));
      });
    };
    f.Run(*report);
    EXPECT_FALSE(collected);
    EXPECT_EQ(-1, f.handler->ProjectOptions().GetReportHits(9, 1));
    const std::string file = ReadFile(report->GetFileName());
    EXPECT_NE(std::string::npos, file.find(c.written)) << file;
    EXPECT_EQ(std::string::npos, file.find("\r\na\r\n")) << file;
  }
}

TEST(ReportsSections, SectionsIndexLinksEqualTheHeaderAnchors) {
  ReportFixture f;
  auto report = f.Make(TReportFormat::kHtml, 9);
  report->body = ThreeSections;
  f.Run(*report);
  const std::string page = ReadFile(report->GetFileName());
  EXPECT_EQ("", HtmlProblem(page)) << page;
  const auto anchors = HtmlAnchors(page);
  const auto links = HtmlLinks(page);
  ASSERT_EQ(3u, links.size());
  for (const std::string& link : links) EXPECT_EQ(1u, anchors.count(link.substr(1))) << link;
  EXPECT_NE(page.find("<li type=\"DISC\"><a href=\"#Title1(INCA1)\">Title: 1 (INCA1) (2, was unknown)</a><BR></li>"),
            std::string::npos);
  EXPECT_TRUE(BrokenLinks(f.dir.Path(), "Inconsistent Case.htm").empty());
}

TEST(ReportsSections, OneSectionKindHasNoAnchorAndNoIndex) {
  ReportFixture f;
  auto report = f.Make(TReportFormat::kHtml, 24);  // Most Called: one section
  report->body = [](TTestReport& r) { r.WriteSection(24, 1, 0, true, r.GetSectionTitle(1)); };
  f.Run(*report);
  const std::string page = ReadFile(report->GetFileName());
  EXPECT_TRUE(HtmlAnchors(page).empty());
  EXPECT_EQ(page.find("<ul>"), std::string::npos);
  EXPECT_NE(page.find("(none)<br>"), std::string::npos);
}

TEST(ReportsSections, XmlSectionHoldsItsItemsAndCounts) {
  ReportFixture f;
  auto report = f.Make(TReportFormat::kXml, 9);
  report->body = ThreeSections;
  const auto lines = f.Run(*report);
  const std::string text = ReadFile(report->GetFileName());
  EXPECT_EQ("", XmlProblem(text));
  EXPECT_NE(text.find("  <section name=\"Title: 1 (INCA1)\" count=\"2\">\r\n    <item>a</item>\r\n"
                      "    <item>b</item>\r\n  </section>\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("<section name=\"Title: 2 (INCA2)\" count=\"0\">\r\n  </section>"), std::string::npos);
}

TEST(ReportsSections, ThrowingReportLeavesItsLogAndItsFile) {
  ReportFixture f;
  ScopedDataHome home(f.dir.Path() + "/data");
  auto report = f.Make(TReportFormat::kText, 9);
  report->body = [](TTestReport& r) {
    r.WriteSection(9, 1, 0, true, r.GetSectionTitle(1), [](auto& items) { items.push_back(Item("x")); });
    throw std::runtime_error("broken walk");
  };
  const auto lines = f.Run(*report);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(std::string(76, '*'), lines[0]);
  EXPECT_NE(ReadFile(report->GetFileName()).find("INCA1"), std::string::npos);
  const auto logs = LogFiles(f.dir.Path() + "/data");
  ASSERT_EQ(1u, logs.size());
  const std::string log = ReadFile(logs[0]);
  EXPECT_EQ(0u, log.find("Exception in report (1.0.0.1): broken walk for project  Target: "));
  EXPECT_NE(log.find(" Mode: All"), std::string::npos);
}

TEST(ReportsSections, CancelledReportWritesNoMoreSectionsAndLogsNothing) {
  ReportFixture f;
  ScopedDataHome home(f.dir.Path() + "/data");
  std::atomic<bool> cancel{false};
  TReportPropertyBag bag = f.Bag(TReportFormat::kText, 9);
  bag.RunCancel = &cancel;
  TTestReport report(bag, 9);
  report.SectionSet = ~0ull;
  report.body = [&](TTestReport& r) {
    r.WriteSection(9, 1, 0, true, r.GetSectionTitle(1));
    cancel = true;
    r.WriteSection(9, 2, 0, true, r.GetSectionTitle(2));
    throw std::runtime_error("after cancel");
  };
  f.Run(report);
  const std::string file = ReadFile(report.GetFileName());
  EXPECT_NE(file.find("INCA1"), std::string::npos);
  EXPECT_EQ(file.find("INCA2"), std::string::npos);
  EXPECT_EQ(-2, f.handler->ProjectOptions().GetReportHits(9, 2)) << "a cancelled section keeps its count";
  EXPECT_TRUE(LogFiles(f.dir.Path() + "/data").empty());
}

TEST(ReportsSections, NotExaminedReasons) {
  ReportFixture f;
  auto& o = f.handler->ProjectOptions().Options();
  o.Parser.Compiler = 0;
  o.Parser.FilesParsed = 2;
  o.HelpReportIncludePath = "help.inc";
  o.MapReportIncludePath = "app.map";
  auto report = f.Make(TReportFormat::kText, 9);
  const std::pair<int, const char*> kCases[] = {
      {1, "(not examined for Borland Pascal 7 and earlier)"},
      {2, "(not examined when only main file is parsed)"},
      {3, "(not examined because no form files were found)"},
      {4, "(not examined because main file is not a project file)"},
      {5, "(not examined because no property checks defined)"},
      {6, "(not examined because no property checks defined)"},
      {7, "(not examined because could not load help context include file help.inc)"},
      {8, "(not examined because help context include file not set)"},
      {9, "(not examined because could not load map file app.map)"},
      {10, "(not examined because map file not set)"},
      {11, "(not examined because no search strings set)"},
      {0, "(not examined)"},
      {12, "(not examined)"},
  };
  for (const auto& [reason, text] : kCases) {
    SCOPED_TRACE(reason);
    EXPECT_EQ(text, report->NotExaminedText(reason));
  }
  report->WriteNotExamined(3);
  EXPECT_EQ("            (not examined because no form files were found)", report->Output()->GetString(0));
}

TEST(ReportsSections, NotReportedKinds) {
  ReportFixture f;
  f.handler->ProjectOptions().Options().ShowLabels = false;
  auto text = f.Make(TReportFormat::kText, 9);
  text->WriteNotReportedKinds();
  EXPECT_EQ((std::vector<std::string>{"  Not reported: Labels", ""}),
            std::vector<std::string>(text->Output()->begin(), text->Output()->end()));
  f.handler->ProjectOptions().Options().ShowTypes = false;
  auto two = f.Make(TReportFormat::kText, 9);
  two->WriteNotReportedKinds();
  EXPECT_EQ((std::vector<std::string>{"  Not reported: Labels", std::string(16, ' ') + "Types", ""}),
            std::vector<std::string>(two->Output()->begin(), two->Output()->end()));
  // Borland Pascal 7 has no properties: never "not reported".
  f.handler->ProjectOptions().Options().Parser.Compiler = 0;
  f.handler->ProjectOptions().Options().ShowProps = false;
  auto bp7 = f.Make(TReportFormat::kText, 9);
  bp7->WriteNotReportedKinds();
  EXPECT_EQ(Joined(*bp7->Output()).find("Properties"), std::string::npos);
}

TEST(ReportsSections, GroupBreaksFollowTheSortMode) {
  struct Case {
    int mode;
    std::vector<std::string> keys;
    std::vector<std::string> expected;
  };
  const std::string sep(kSortKeySeparator);
  const Case kCases[] = {
      {0, {"alpha", "Apple", "beta"}, {"alpha", "Apple", "", "beta"}},
      {2, {"Unit1" + sep + "a", "unit1" + sep + "b", "Unit2" + sep + "a"},
       {"Unit1" + sep + "a", "unit1" + sep + "b", "", "Unit2" + sep + "a"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mode);
    ReportFixture f;
    auto report = f.Make(TReportFormat::kText, 9);
    report->SortMode = c.mode;
    for (const auto& k : c.keys) report->Items.push_back(Item(k));
    report->WriteItems(0, true);
    EXPECT_EQ(c.expected, std::vector<std::string>(report->Output()->begin(), report->Output()->end()));
  }
}

TEST(ReportsSections, SortKeysAndTies) {
  EXPECT_EQ("N" + std::string(kSortKeySeparator) + "M" + std::string(kSortKeySeparator) + "K",
            MakeSortKeyFromParts(0, "N", "M", "K"));
  const char* kExpected[] = {"NMK", "NKM", "MNK", "MKN", "KNM", "KMN"};
  for (int mode = 0; mode < 6; ++mode) {
    std::string key = MakeSortKeyFromParts(mode, "N", "M", "K");
    std::string plain;
    for (char ch : key)
      if (ch == 'N' || ch == 'M' || ch == 'K') plain += ch;
    EXPECT_EQ(kExpected[mode], plain) << mode;
  }
  EXPECT_LT(CompareItems(Item("abc", 9), Item("ABD", 1)), 0);
  EXPECT_LT(CompareItems(Item("abc", 1), Item("ABC", 9)), 0) << "equal keys by line";
}

// Sorting items gives the order of a stable sort by CompareItems: keys
// without letter case ("_" after the letters, as CompareText folds to upper
// case), equal keys by line, equal keys and lines in the order they came.
TEST(ReportsSections, SortItemsKeepsTheStableCompareOrder) {
  struct Case {
    std::vector<std::pair<std::string, int>> items;  // key, line; the position tells them apart
  };
  // Keys of parts as the reports make them: a part may hold a blank (below
  // the separator's first byte), be the start of another part, or read like
  // the separator in other letter case; a key may have no separator at all.
  auto key = [](std::initializer_list<const char*> parts) {
    std::string text;
    bool first = true;
    for (const char* part : parts) {
      if (!first) text += kSortKeySeparator;
      text += part;
      first = false;
    }
    return text;
  };
  const Case kCases[] = {
      {{{key({"Foo", "Unit1", "Variable"}), 3}, {key({"foo", "Unit1", "Class Field"}), 2},
        {key({"Foo Bar", "Unit1", "Type"}), 1}, {key({"Foo", "Unit 1", "Type"}), 4}, {key({"Foo"}), 9},
        {key({"Fo", "Unit1", "Type"}), 1}, {key({"FOO", "Unit1", "Variable"}), 1}, {key({"Foo", "Unit1"}), 5},
        {key({"Foo", "Unit10", "Type"}), 2}, {key({"Foo", "unit1", "Variable"}), 3}}},
      {{{key({"a**\xC2\xA4" "cvx\xC2\xA4**b", "M"}), 1}, {key({"A", "M"}), 1}, {key({"a", "cvx"}), 1},
        {key({"A**", "M"}), 2}, {key({"A*", "M"}), 1}, {key({"", "M"}), 1}, {key({"", ""}), 1}, {"", 1},
        {key({"a", "m", "k"}), 1}, {key({"a", "m k"}), 1}, {key({"a", "m", ""}), 1}}},
      {{{"b", 1}, {"A", 2}, {"a", 1}, {"_x", 0}, {"Zz", 4}, {"zZ", 3}}},
      // Names that start alike and go on with bytes below, at and above the
      // separator's, or with a piece of the separator itself.
      {{{key({"A!", "M"}), 1}, {key({"A+", "M"}), 1}, {key({"A", "M"}), 1}, {key({"A*+", "M"}), 1},
        {key({"A**\xC2\xA4" "CV", "M"}), 1}, {key({"A**\xC2\xA4" "CVX\xC2\xA4**", "M"}), 1}, {"A**", 1},
        {key({"A", ""}), 1}, {key({"A", "!"}), 1}, {key({"A", "", ""}), 1}, {"A!", 2}, {key({"A\x7F", "M"}), 1},
        {key({"A\xFF", "M"}), 1}}},
      {{{"abc", 5}, {"ABC", 5}, {"aBc", 2}, {"abc", 5}, {"ab", 7}, {"abcd", 0}}},
      {{{"x\xC2\xA4y", 1}, {"X~", 1}, {"x", 1}, {"", 3}, {"", 1}}},
      // Letters and the bytes next to a-z and A-Z, also with the high bit
      // set, at every place of a group of eight bytes: only a-z fold.
      {{{"aaaaaaa`", 1}, {"AAAAAAA@", 1}, {"zzzzzzzz{", 1}, {"ZZZZZZZZ[", 1}, {"ZZZZZZZZz", 1},
        {"\xE1\xE1\xE1\xE1\xE1\xE1\xE1\xE1", 1}, {"\xC1\xC1\xC1\xC1\xC1\xC1\xC1\xC1", 1},
        {"\xFA\xFB\xE0zZ\xDA\xDB\xC0", 1}, {"\xDA\xDB\xC0ZZ\xFA\xFB\xE0", 1}, {"abcdefghijklmnopqrstuvwxyz", 2},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1}, {"abcdefgh`{@[", 1}, {"ABCDEFGH@[`{", 1}, {"mmmmmmm\x7F", 1},
        {"MMMMMMM\x7F", 0}}},
      {{{"a", 1}, {"b", 2}, {"c", 3}}},  // already in order
      // Moves of three, two and one item: the items change places in rounds.
      {{{"c", 1}, {"a", 1}, {"b", 1}, {"e", 1}, {"d", 1}, {"f", 1}, {"h", 1}, {"i", 1}, {"g", 1}}},
      {{}},
  };
  std::vector<Case> cases(std::begin(kCases), std::end(kCases));
  // Many distinct parts, and a part longer than any block the sort keeps
  // its folded texts in: each text must stay where it was put.
  Case many;
  for (int i = 0; i < 6000; ++i)
    many.items.push_back({key({("n" + std::to_string(i * 7919 % 6000) + std::string(20, 'q')).c_str(),
                               ("Unit" + std::to_string(i % 7)).c_str()}),
                          i % 3});
  many.items.push_back({key({std::string(70000, 'z').c_str(), "Unit1"}), 1});
  many.items.push_back({key({std::string(70000, 'Z').c_str(), "Unit1"}), 0});
  many.items.push_back({key({"n1", "Unit1"}), 1});
  cases.push_back(many);
  // More items of one name than the sort copies out to order by their
  // rest and line: they sort where they lie, reading each line anew.
  Case one_name;
  for (int i = 0; i < 70000; ++i)
    one_name.items.push_back({key({i % 2 ? "Same" : "sAME", ("Unit" + std::to_string(i * 31 % 13)).c_str()}),
                              i * 7 % 5});
  cases.push_back(one_name);
  // More distinct rests than two bytes can number: the sort widens their
  // numbers part way through.
  Case many_rests;
  for (int i = 0; i < 70000; ++i) {
    const std::string name = "N" + std::to_string(i % 3), module = "U" + std::to_string(i * 7919 % 70000);
    many_rests.items.push_back({key({name.c_str(), module.c_str()}), i % 2});
  }
  cases.push_back(many_rests);
  for (const Case& c : cases) {
    std::vector<TReportItem> sorted, expected;
    for (std::size_t i = 0; i < c.items.size(); ++i) {
      // The position rides in the location so that equal items can be told apart.
      TReportItem item(c.items[i].first, nullptr, c.items[i].second,
                       source::MakeLocation(0, static_cast<int>(i)));
      sorted.push_back(item);
      expected.push_back(item);
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const TReportItem& a, const TReportItem& b) { return CompareItems(a, b) < 0; });
    SortItems(sorted);
    std::string got, want;
    for (const TReportItem& item : sorted) got += item.Key + "/" + std::to_string(item.Location.Line) + " ";
    for (const TReportItem& item : expected) want += item.Key + "/" + std::to_string(item.Location.Line) + " ";
    EXPECT_EQ(want, got);
  }
}

TEST(ReportsSections, LineLookupsOfTheReportViewer) {
  TTestReport lookup(TAbstractReport::TLookupOnly{}, TReportFormat::kText);
  struct Case {
    const char* line;
    int column;
    int source_line;
    const char* name;
  };
  const Case kCases[] = {
      {"Foo.........  Unit1\\TFoo (12)", 0, 11, "Unit1\\TFoo"},
      {"no parentheses here", 4, 0, "parentheses"},
      {"(12)", 0, 11, ""},
      {"word", 10, 0, ""},
      {"Bar (x)", 0, -1, "Bar"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(c.source_line, lookup.FindSourceLine(c.line));
    EXPECT_EQ(c.name, lookup.FindIdentifierName(c.line, c.column));
  }
  EXPECT_EQ(-1, TAbsCodeReport::TextToLineIndex(""));
  EXPECT_EQ(4, TAbsCodeReport::TextToLineIndex("5"));
}

TEST(ReportsSections, AbbreviationsLegend) {
  ReportFixture f;
  auto text = f.Make(TReportFormat::kText, 25);
  text->WriteAbbreviations();
  EXPECT_EQ("Abbreviations: C=Constructor  D=Destructor  F=Function", text->Output()->GetString(0));
  EXPECT_EQ("               UF=Unit finalization  UI=Unit initialization", text->Output()->GetString(3));
  EXPECT_EQ(6, text->Output()->GetCount());
  auto html = f.Make(TReportFormat::kHtml, 25);
  html->WriteAbbreviations();
  EXPECT_EQ("", HtmlProblem(Joined(*html->Output())));
}

}  // namespace
}  // namespace reports_test
