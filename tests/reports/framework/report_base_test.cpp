// The report base: header, footer, section headers, masks, own and combined
// files in the three formats, backup, cancel line, lookup-only objects.

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>

#include "report_fixture.h"

namespace reports_test {
namespace {

// Each line ends with a line feed, the last one too, so a search that begins with a line feed
// finds text at the start of a line.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  return text;
}

// The banner is 76 wide, which leaves 74 between its two stars. "Warnings Report for" has 19
// characters, so 55 blanks remain: 27 before and 28 after, the odd one going to the right. The
// main file has 12 characters and its 62 blanks split evenly.
TEST(ReportsBase, TextHeaderIsACentredBanner) {
  ReportFixture f;
  auto report = f.Make(TReportFormat::kText, 4);
  const auto lines = f.Run(*report);
  ASSERT_EQ(5u, lines.size());
  EXPECT_EQ(std::string(76, '*'), lines[0]);
  EXPECT_EQ("*" + std::string(27, ' ') + "Warnings Report for" + std::string(28, ' ') + "*", lines[1]);
  EXPECT_EQ("*" + std::string(31, ' ') + "C:/P/App.dpr" + std::string(31, ' ') + "*", lines[2]);
  EXPECT_EQ(std::string(76, '*'), lines[3]);
  EXPECT_EQ("", lines[4]);
  EXPECT_TRUE(HasBom(ReadFile(f.dir.File("Warnings.txt"))));
}

// The width is the length of the main file plus two stars, but never under 76: 74 characters still
// fit, 75 give 77 and 80 give 82.
TEST(ReportsBase, BannerWidthFollowsLongMainFiles) {
  struct Case {
    std::size_t length;
    int width;
  };
  for (const Case c : {Case{74, 76}, Case{75, 77}, Case{80, 82}}) {
    SCOPED_TRACE(c.length);
    ReportFixture f(std::string(c.length, 'm'));
    auto report = f.Make(TReportFormat::kText, 4);
    EXPECT_EQ(c.width, report->BannerWidth());
    const auto lines = f.Run(*report);
    EXPECT_EQ(std::string(c.width, '*'), lines[0]);
    EXPECT_EQ(static_cast<std::size_t>(c.width), lines[2].size());  // "*" + main file + "*"
  }
}

// The title has 87 characters, 91 with " for", while the short main file keeps the banner at 76
// with room for 74. The padding would come out negative (74 - 91 = -17), so the text stands
// between its stars without blanks and the line is longer than the rows of stars.
TEST(ReportsBase, OverlongTitleStaysUnpadded) {
  ReportFixture f("m");
  TReportPropertyBag bag = f.Bag(TReportFormat::kText, 4);
  bag.Title = std::string(80, 't') + " Report";
  TTestReport report(bag, 4);
  report.WriteReportHeader();
  EXPECT_EQ("*" + bag.Title + " for*", report.Output()->GetString(1));
}

// A negative count has no number to show. A mask that asks for it with %1 or %2 prints unknown,
// for -1 and -2 alike, while the empty mask leaves the counts out. With real counts the empty mask
// puts both in front, as in "(5)  [3]", unless the last argument is false.
TEST(ReportsBase, FormatHeaderMasks) {
  struct Case {
    const char* mask;
    int hits, old_hits;
    bool with_counts;
    const char* expected;
  };
  const Case kCases[] = {
      {"%H (%1, was %2)", 4, -1, true, "Identifiers never used (REDU1) (4, was unknown):"},
      {"%C-%H", 4, 2, true, "REDU1-Identifiers never used (REDU1):"},
      {"", 5, 3, true, "(5)  [3] Identifiers never used (REDU1):"},
      {"", -1, -1, true, "Identifiers never used (REDU1):"},
      {"", 5, 3, false, "Identifiers never used (REDU1):"},
      {"%1/%2", -2, 0, true, "unknown/0:"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mask);
    EXPECT_EQ(c.expected, FormatHeader("Identifiers never used (REDU1)", c.hits, "REDU1", c.mask,
                                       c.old_hits, true, c.with_counts));
  }
}

// The new word follows the first letter's case: Subprogram gives Routine, subprogram gives
// routine. SUBPROGRAM in capitals matches neither form and stays, so only the second word of the
// last case changes. An empty word means no replacement, not removal.
TEST(ReportsBase, SubprogramWordReplacement) {
  struct Case {
    const char* word;
    const char* text;
    const char* expected;
  };
  const Case kCases[] = {
      {"routine", "Subprogram Index Report", "Routine Index Report"},
      {"routine", "Empty subprogram bodies", "Empty routine bodies"},
      {"", "Subprogram Index Report", "Subprogram Index Report"},
      {"method", "SUBPROGRAM subprogram", "SUBPROGRAM method"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    ReportFixture f;
    TReportPropertyBag bag = f.Bag(TReportFormat::kText, 21);
    bag.SubprogramWord = c.word;
    TTestReport report(bag, 21);
    EXPECT_EQ(c.expected, report.ReplaceSubprogramWord(c.text));
  }
}

// One stored count with no earlier one gives "4, was unknown" in text and HTML. XML puts the plain
// title and the count into attributes and is read from Xml() instead of Output(), so it stands
// outside the table. BeginSection is called without Execute, so no report header comes before the
// lines compared.
TEST(ReportsBase, SectionHeaderInTheThreeFormats) {
  ReportFixture f;
  f.handler->ProjectOptions().SetReportHits(9, 1, 4);
  struct Case {
    TReportFormat format;
    std::vector<std::string> expected;
  };
  // The anchor is the title without its blanks and colon, while the brackets stay: "Title: 1
  // (INCA1)" becomes "Title1(INCA1)".
  const Case kCases[] = {
      {TReportFormat::kText,
       {"Title: 1 (INCA1) (4, was unknown):", std::string(76, '-'), ""}},
      {TReportFormat::kHtml,
       {"<a name=\"Title1(INCA1)\"></a>",
        "<font class=\"SectionHeader\">Title: 1 (INCA1) (4, was unknown):</font><br><br>"}},
  };
  for (const Case& c : kCases) {
    auto report = f.Make(c.format, 9);
    report->BeginSection(9, 1, report->GetSectionTitle(1));
    std::vector<std::string> got(report->Output()->begin(), report->Output()->end());
    EXPECT_EQ(c.expected, got);
  }
  auto xml = f.Make(TReportFormat::kXml, 9);
  xml->BeginSection(9, 1, xml->GetSectionTitle(1));
  EXPECT_NE(std::string(xml->Xml()->Text()).find("  <section name=\"Title: 1 (INCA1)\" count=\"4\">\r\n"),
            std::string::npos);
}

// A report in its own file is itself the root element; the reports element belongs to a combined
// file and must not appear here.
TEST(ReportsBase, OwnXmlFileHasDeclarationAndOneReportRoot) {
  ReportFixture f;
  auto report = f.Make(TReportFormat::kXml, 4);
  report->body = [](TTestReport& r) { r.BeginSection(4, 1, r.GetSectionTitle(1)); r.EndSection(); };
  const auto lines = f.Run(*report);
  const std::string bytes = ReadFile(f.dir.File("Warnings.xml"));
  EXPECT_TRUE(HasBom(bytes));
  EXPECT_EQ(bytes.find("\xEF\xBB\xBF", 3), std::string::npos) << "one byte-order mark only";
  EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>", lines[0]);
  EXPECT_EQ("<report name=\"Warnings Report\">", lines[1]);
  EXPECT_EQ("</report>", lines.back());
  EXPECT_EQ("", XmlProblem(bytes));
  EXPECT_EQ(Joined(lines).find("<reports>"), std::string::npos);
}

// The three reports write one after another into one shared list, with 1 as the first position and
// 3 as the last. XML allows a single root, so one declaration and one reports element must enclose
// them all.
TEST(ReportsBase, CombinedXmlOfThreeReportsIsOneDocument) {
  ReportFixture f;
  auto shared = foundation::TAutoStringList::Create();
  for (auto [kind, position] : {std::pair{4, 1}, {5, 2}, {2, 3}}) {
    auto report = f.Make(TReportFormat::kXml, kind, position, shared);
    report->Execute();
    report->Finish();
  }
  std::vector<std::string> lines(shared->begin(), shared->end());
  std::string text = Joined(lines);
  EXPECT_EQ("", XmlProblem(text)) << text;
  EXPECT_EQ("<reports>", lines[1]);
  EXPECT_EQ("  <report name=\"Warnings Report\">", lines[2]);
  EXPECT_NE(text.find("\n<report name=\"Optimization Report\">"), std::string::npos);
  EXPECT_EQ("</reports>", lines.back());
}

TEST(ReportsBase, CombinedXmlOpenedByTheFirstReportThatRuns) {
  // After a parse error only Status (position 3) runs: it opens and closes the file.
  ReportFixture f;
  // The list is still empty when position 3 starts, so the opening lines cannot depend on position
  // 1 having run. Without them the closing root tag would have no partner.
  auto shared = foundation::TAutoStringList::Create();
  auto status = f.Make(TReportFormat::kXml, 2, 3, shared);
  status->Execute();
  status->Finish();
  std::string text = Joined({shared->begin(), shared->end()});
  EXPECT_EQ("", XmlProblem(text)) << text;
  EXPECT_NE(text.find("<?xml"), std::string::npos);
}

TEST(ReportsBase, CombinedHtmlHasOnePageHeadAndEnd) {
  ReportFixture f;
  auto shared = foundation::TAutoStringList::Create();
  for (auto [kind, position] : {std::pair{4, 1}, {5, 2}, {2, 3}}) {
    auto report = f.Make(TReportFormat::kHtml, kind, position, shared);
    report->Execute();
    report->Finish();
  }
  const std::string text = Joined({shared->begin(), shared->end()});
  EXPECT_EQ("", HtmlProblem(text)) << text;
  auto count = [&](const std::string& what) {
    std::size_t n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
  };
  EXPECT_EQ(1u, count("<html>"));
  EXPECT_EQ(1u, count("</body>"));
  EXPECT_EQ(1u, count("<title>C:/P/App.dpr</title>"));
  for (const char* anchor : {"WarningsReport", "OptimizationReport", "StatusReport"})
    EXPECT_EQ(1u, HtmlAnchors(text).count(anchor)) << anchor;
  // A report after the first begins with its anchor and a rule in place of a page head, so links
  // into the combined page can still reach it.
  EXPECT_NE(text.find("<a name=\"OptimizationReport\"></a>\n<hr><br>\n"), std::string::npos);
}

// A path of blanks counts as no path, and the page then carries its styles itself. Both checks run
// for both paths, so a page with link and style block together fails, as does one with neither.
TEST(ReportsBase, HtmlHeadLinksAStyleSheetOnlyForANonBlankPath) {
  for (const char* path : {"   ", "my.css"}) {
    ReportFixture f;
    TReportPropertyBag bag = f.Bag(TReportFormat::kHtml, 4);
    bag.StyleSheetPath = path;
    TTestReport report(bag, 4);
    report.WriteReportHeader();
    const std::string text = Joined({report.Output()->begin(), report.Output()->end()});
    EXPECT_EQ(std::string(path) == "my.css", text.find("<link rel=\"stylesheet\" href=\"my.css\">") != std::string::npos);
    EXPECT_EQ(std::string(path) != "my.css", text.find("<STYLE TYPE=") != std::string::npos);
  }
}

// The first run finds no old file and makes no backup. The second moves the first run's file to
// Warnings.~htm before its own takes the name, so it takes two runs to show a backup.
TEST(ReportsBase, KeepBackupMovesTheOldFile) {
  ReportFixture f;
  for (int run = 0; run < 2; ++run) {
    TReportPropertyBag bag = f.Bag(TReportFormat::kHtml, 4);
    bag.KeepBackup = true;
    TTestReport report(bag, 4);
    report.Execute();
    report.Finish();
  }
  EXPECT_EQ((std::vector<std::string>{"Warnings.htm", "Warnings.~htm"}), ListFiles(f.dir.Path()));
}

// The flag is set before the report starts, yet the report still gets its header and its proper
// end. The cancel line comes last in text and before the closing tags in HTML; XML gets none. The
// bag holds only a pointer to the flag, so the flag must outlive the report.
TEST(ReportsBase, CancelledReportSaysSoAndStaysWellFormed) {
  std::atomic<bool> cancel{true};
  for (TReportFormat format : {TReportFormat::kText, TReportFormat::kHtml, TReportFormat::kXml}) {
    ReportFixture f;
    TReportPropertyBag bag = f.Bag(format, 4);
    bag.RunCancel = &cancel;
    TTestReport report(bag, 4);
    report.SectionSet = ~0ull;
    const auto lines = f.Run(report);
    const std::string bytes = ReadFile(report.GetFileName());
    const bool has_line = bytes.find("Cancelled by user, report may be incomplete!") != std::string::npos;
    EXPECT_EQ(format != TReportFormat::kXml, has_line);
    if (format == TReportFormat::kText) {
      EXPECT_EQ("Cancelled by user, report may be incomplete!", lines.back());
    } else if (format == TReportFormat::kHtml) {
      EXPECT_EQ("", HtmlProblem(bytes));
      EXPECT_NE(bytes.find("incomplete!<br>\r\n</body>\r\n</html>\r\n"), std::string::npos);
    } else {
      EXPECT_EQ("", XmlProblem(bytes));
    }
  }
}

// A long report goes to its file ahead of its end, in pieces: the file holds
// every line once and in order in every format, the HTML section index stays
// at the top, the
// cancel line before the page end, and a report that never finishes leaves
// the old file.
std::string KeyOf(int section, int i) {
  // KeyOf(2, 37) gives "s2-000037", nine characters for a one-digit section. The number may have
  // at most six digits: with seven, 6 minus the size wraps round to a huge unsigned count and the
  // string constructor throws.
  std::string number = std::to_string(i);
  return "s" + std::to_string(section) + "-" + std::string(6 - number.size(), '0') + number;
}

// Returns the keys in the order they stand, repeats included, so a comparison with the expected
// list shows a lost, doubled or moved line. The length test comes first and keeps the indexed
// reads inside the text. The dash and the two digits rule out an s in ordinary words.
std::vector<std::string> KeysIn(const std::string& bytes) {
  std::vector<std::string> keys;
  for (std::size_t at = bytes.find("s"); at != std::string::npos; at = bytes.find("s", at + 1))
    if (at + 9 <= bytes.size() && bytes[at + 2] == '-' && std::isdigit(static_cast<unsigned char>(bytes[at + 1])) &&
        std::isdigit(static_cast<unsigned char>(bytes[at + 3])))
      keys.push_back(bytes.substr(at, 9));
  return keys;
}

TEST(ReportsBase, LongReportsReachTheirFileWholeAndInOrder) {
  for (TReportFormat format : {TReportFormat::kText, TReportFormat::kHtml, TReportFormat::kXml}) {
    // XML goes ahead by megabytes of text, the others by thousands of lines.
    const int kItems = format == TReportFormat::kXml ? 60000 : 20000;
    ReportFixture f;
    auto report = f.Make(format, 9);  // Inconsistent Case: three sections
    report->body = [kItems](TTestReport& r) {
      for (int section = 1; section <= 3; ++section)
        r.WriteSection(9, section, 0, true, r.GetSectionTitle(section), [section, kItems](auto& items) {
          for (int i = 0; i < kItems; ++i) items.push_back(TReportItem{KeyOf(section, i), nullptr, 0});
        });
    };
    f.Run(*report);
    const std::string bytes = ReadFile(report->GetFileName());
    std::vector<std::string> expected;
    for (int section = 1; section <= 3; ++section)
      for (int i = 0; i < kItems; ++i) expected.push_back(KeyOf(section, i));
    EXPECT_TRUE(KeysIn(bytes) == expected) << static_cast<int>(format);
    EXPECT_EQ(0u, bytes.find("\xEF\xBB\xBF"));
    EXPECT_EQ(bytes.npos, bytes.find("\xEF\xBB\xBF", 1));
    if (format == TReportFormat::kHtml) {
      EXPECT_EQ("", HtmlProblem(bytes));
      const std::size_t index = bytes.find("href=\"#");
      ASSERT_NE(bytes.npos, index) << "the section index";
      EXPECT_LT(index, bytes.find(KeyOf(1, 0)));
    }
    if (format == TReportFormat::kXml) {
      EXPECT_EQ("", XmlProblem(bytes));
      // A line feed followed at once by a carriage return means an empty line, such as a doubled
      // line break where two pieces meet would leave.
      EXPECT_EQ(bytes.npos, bytes.find("\n\r")) << "every line ends with CR LF";
    }
    const char* ext = format == TReportFormat::kText ? ".txt" : format == TReportFormat::kHtml ? ".htm" : ".xml";
    EXPECT_EQ((std::vector<std::string>{"Inconsistent Case" + std::string(ext)}), ListFiles(f.dir.Path()));
  }
}

// A long report's lines go ahead into the report file's own temporary file
// in the report folder (renamed at the end), not into a file elsewhere that
// is copied at the end; an HTML page's head, where the section index goes,
// stays behind, so its lines wait in a file without a name.
TEST(ReportsBase, LongReportsGoAheadIntoTheirFilesTemporaryFile) {
  for (TReportFormat format : {TReportFormat::kText, TReportFormat::kXml, TReportFormat::kHtml}) {
    SCOPED_TRACE(static_cast<int>(format));
    ReportFixture f;
    auto report = f.Make(format, 9);
    std::uintmax_t ahead = 0;
    std::vector<std::string> names;
    report->body = [&](TTestReport& r) {
      r.WriteSection(9, 1, 0, true, r.GetSectionTitle(1), [](auto& items) {
        for (int i = 0; i < 60000; ++i) items.push_back(TReportItem{KeyOf(1, i), nullptr, 0});
      });
      // The folder is listed while the body still runs, because Finish renames the temporary file
      // and it could not be seen afterwards.
      names = ListFiles(f.dir.Path());
      for (const std::string& name : names)
        if (foundation::IsAtomicWriteTempName(name)) ahead = std::filesystem::file_size(f.dir.Path() + "/" + name);
    };
    f.Run(*report);
    if (format == TReportFormat::kHtml) {
      EXPECT_TRUE(names.empty()) << names[0];
    } else {
      ASSERT_EQ(1u, names.size());
      EXPECT_TRUE(foundation::IsAtomicWriteTempName(names[0])) << names[0];
      // 60000 keys of nine characters make at least 540000 bytes even without line ends, so a size
      // past 500000 shows that the lines went out before the report ended.
      EXPECT_GT(ahead, std::uintmax_t{500000});
    }
    EXPECT_EQ(static_cast<std::size_t>(60000), KeysIn(ReadFile(report->GetFileName())).size());
  }
}

// A long report's lines go ahead into its temporary file before the old
// file is backed up: the backup still holds the old file, and a report file
// reached through a symbolic link is replaced where the link points.
TEST(ReportsBase, LongReportKeepsTheBackupOfTheOldFile) {
  for (bool linked : {false, true}) {
    SCOPED_TRACE(linked);
    ReportFixture f;
    TReportPropertyBag bag = f.Bag(TReportFormat::kText, 4);
    bag.KeepBackup = true;
    TTestReport report(bag, 4);
    const std::string file = report.GetFileName();
    // The old content has to be in place before Execute, directly or behind the link, because
    // lines start to leave for the temporary file while the body runs.
    if (linked) {
      f.dir.Write("real.txt", "old");
      std::filesystem::create_symlink(f.dir.Path() + "/real.txt", file);
    } else {
      f.dir.Write("Warnings.txt", "old");
    }
    report.body = [](TTestReport& r) {
      for (int i = 0; i < 20000; ++i) {
        r.AppendLine(KeyOf(1, i));
        // Asked after each line, so the report has spilled well before Finish comes to make the
        // backup.
        r.SpillWrittenLines();
      }
    };
    report.Execute();
    report.Finish();
    EXPECT_EQ(20000u, KeysIn(ReadFile(file)).size());
    EXPECT_EQ("old", ReadFile(f.dir.Path() + "/Warnings.~txt"));
    if (linked) EXPECT_EQ((std::vector<std::string>{"Warnings.txt", "Warnings.~txt", "real.txt"}), ListFiles(f.dir.Path()));
    else EXPECT_EQ((std::vector<std::string>{"Warnings.txt", "Warnings.~txt"}), ListFiles(f.dir.Path()));
  }
}

// The body does not look at the flag, so all 50000 lines must arrive although cancel is set from
// the start. The cancel line and the closing tags then have to follow lines that went ahead long
// before.
TEST(ReportsBase, LongCancelledReportKeepsItsLinesAndEndsWellFormed) {
  constexpr int kLines = 50000;
  std::atomic<bool> cancel{true};
  ReportFixture f;
  TReportPropertyBag bag = f.Bag(TReportFormat::kHtml, 4);
  bag.RunCancel = &cancel;
  TTestReport report(bag, 4);
  report.body = [](TTestReport& r) {
    for (int i = 0; i < kLines; ++i) {
      r.AppendLine(KeyOf(1, i) + "<br>");
      r.SpillWrittenLines();
    }
  };
  f.Run(report);
  const std::string bytes = ReadFile(report.GetFileName());
  EXPECT_EQ(static_cast<std::size_t>(kLines), KeysIn(bytes).size());
  EXPECT_EQ("", HtmlProblem(bytes));
  EXPECT_NE(bytes.find("incomplete!<br>\r\n</body>\r\n</html>\r\n"), std::string::npos);
}

TEST(ReportsBase, LongReportThatNeverFinishesLeavesTheOldFile) {
  ReportFixture f;
  TReportPropertyBag bag = f.Bag(TReportFormat::kText, 4);
  {
    // The inner block destroys the report after Execute but without Finish. The rename that would
    // replace the old file never comes, and the temporary file must go with the report, or the
    // folder would list a second name.
    TTestReport report(bag, 4);
    f.dir.Write("Warnings.txt", "old");
    report.body = [](TTestReport& r) {
      for (int i = 0; i < 50000; ++i) {
        r.AppendLine(KeyOf(1, i));
        r.SpillWrittenLines();
      }
    };
    report.Execute();
  }
  EXPECT_EQ((std::vector<std::string>{"Warnings.txt"}), ListFiles(f.dir.Path()));
  EXPECT_EQ("old", ReadFile(f.dir.Path() + "/Warnings.txt"));
}

// Lines made ahead and added in blocks give the bytes of adding each line,
// before and after the report starts to spill, with blocks of one, two,
// three or many lines, and also when the cancel line goes before the page end.
TEST(ReportsBase, MadeLinesGiveTheBytesOfLinesAddedOneByOne) {
  struct Case {
    TReportFormat format;
    int block_lines;
    bool cancelled;
  };
  const Case cases[] = {{TReportFormat::kText, 1, false}, {TReportFormat::kText, 2, false},
                        {TReportFormat::kText, 3, false}, {TReportFormat::kText, 700, false},
                        {TReportFormat::kHtml, 3, false}, {TReportFormat::kHtml, 2, true},
                        {TReportFormat::kHtml, 700, true}};
  for (const Case& c : cases) {
    // Past the lines a report holds before it spills.
    const int blocks = 9000 / c.block_lines + 1;
    SCOPED_TRACE(std::to_string(c.block_lines) + (c.cancelled ? " cancelled" : ""));
    // One run time for both: an HTML head names it to the second.
    const auto run_time = std::chrono::system_clock::now();
    // Runs the same report in a fixture of its own, line by line or through the writer, so the two
    // results can differ only through the way the lines were added.
    auto write = [&](bool made) {
      std::atomic<bool> cancel{c.cancelled};
      ReportFixture f;
      TReportPropertyBag bag = f.Bag(c.format, 4);
      bag.RunCancel = &cancel;
      bag.RunTime = run_time;
      TTestReport report(bag, 4);
      report.body = [&](TTestReport& r) {
        TAbstractReport::TMadeLinesWriter writer(r);
        // Rounding down and adding one block takes each case past 9000 lines: 700 lines a block
        // give 9000 / 700 + 1 = 13 blocks and 9100 lines, one line a block gives 9001.
        for (int block = 0; block < blocks; ++block) {
          // A line of its own between blocks, as a section's own lines come.
          if (block % (blocks / 4) == 0) {
            // The writer may still hold made lines, while the next line goes straight to the
            // report; without the flush they would land after it. For 13 blocks the step is 13 / 4
            // = 3, so such lines come before blocks 0, 3, 6, 9 and 12, the first of them ahead of
            // any made line.
            if (made) writer.Flush();
            r.AppendLine("between " + std::to_string(block));
          }
          TAbstractReport::TMadeLines lines;
          for (int i = 0; i < c.block_lines; ++i) {
            const std::string line = KeyOf(1, block * c.block_lines + i) + (i % 2 ? "" : "  x");
            if (made)
              lines.Add(line);
            else
              r.AppendLine(line);
          }
          if (made) writer.Add(lines);
          r.SpillWrittenLines();
        }
        if (made) writer.Flush();
        r.AppendLine("last");
      };
      f.Run(report);
      return ReadFile(report.GetFileName());
    };
    const std::string expected = write(false);
    EXPECT_EQ(expected, write(true));
    // Two files that lost the same lines would still be equal, so the number of keys is checked
    // separately.
    EXPECT_EQ(static_cast<std::size_t>(blocks * c.block_lines), KeysIn(expected).size());
  }
}

TEST(ReportsBase, LookupOnlyObjectWritesNothing) {
  TempDir dir;
  {
    TTestReport lookup(TAbstractReport::TLookupOnly{}, TReportFormat::kHtml);
    EXPECT_TRUE(lookup.LookupOnly());
    lookup.Finish();
    // The number in brackets counts lines from one and the result counts from zero, so (11) gives
    // 10.
    EXPECT_EQ(10, lookup.FindSourceLine("Foo                 Variable    Unit1\\TFoo (11)"));
  }
  EXPECT_TRUE(ListFiles(dir.Path()).empty());
}

}  // namespace
}  // namespace reports_test
