// The metrics reports on a small project whose figures are counted by hand:
// Main.dpr (14 lines) uses UnitA (48 lines), Beta and alpha (14 lines each).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>

#include <jpeglib.h>

#include "tests/reports/expected_findings.h"
#include "foundation/text_file.h"
#include "reports/metrics_common.h"
#include "tests/support/temp_dir.h"

namespace reports_test {
namespace {

constexpr int kTotals = 12, kModuleTotals = 13, kComplexity = 14;

// The report's lines without their CR.
std::vector<std::string> Lines(const std::string& bytes) { return foundation::SplitLines(bytes); }

// The first line that starts with the text; "" when none.
std::string LineStartingWith(const std::string& bytes, const std::string& start) {
  for (const std::string& line : Lines(bytes))
    if (line.rfind(start, 0) == 0) return line;
  return {};
}

std::string TotalsRow(const char* label, const char* total, const char* local, const char* global,
                      const char* interfaced, const char* unused) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%-23s%11s%11s%11s%11s%11s", label, total, local, global, interfaced, unused);
  return buffer;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

TEST(MetricsTotals, HandCountedRows) {
  TReportFixture run("metrics", "Main.dpr");
  run.Kinds({kTotals}).Format(0).Run();
  const std::string text = run.ReportBytes(kTotals);
  struct Case {
    const char* label;
    std::string expected;
  };
  const Case cases[] = {
      {"Element", TotalsRow("Element", "Total", "Local", "Global", "Interfaced", "Unused")},
      {"  Files", TotalsRow("  Files", "4", "-", "-", "-", "-")},
      {"  Modules", TotalsRow("  Modules", "4", "-", "-", "-", "-")},
      {"  Lines", TotalsRow("  Lines", "90", "-", "-", "-", "-")},
      // Limit, read in Twice.
      {"  Constants", TotalsRow("  Constants", "1", "0", "1", "1", "0")},
      // G (program), ShapeCount... (interface, never used), I (local).
      {"  Variables", TotalsRow("  Variables", "3", "1", "2", "1", "1")},
      {"  Labels", TotalsRow("  Labels", "0", "0", "0", "-", "0")},
      {"  Functions", TotalsRow("  Functions", "3", "0", "3", "3", "0")},
      {"  Class Methods (func)", TotalsRow("  Class Methods (func)", "1", "-", "1", "1", "1")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.expected, LineStartingWith(text, std::string(c.label) + " ")) << text;
  }
}

// The total of a type-kind row (row_label) of the breakdown that follows
// the main row section_label; "" when either is missing.
std::string BreakdownTotal(const std::string& text, const std::string& section_label, const std::string& row_label) {
  const std::vector<std::string> lines = Lines(text);
  auto it = std::find_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return line.rfind(section_label + " ", 0) == 0; });
  for (; it != lines.end(); ++it)
    if (it->rfind(row_label + " ", 0) == 0) {
      const std::vector<std::string> words = Words(*it);
      const std::size_t label_words = Words(row_label).size();
      return words.size() > label_words ? words[label_words] : std::string();
    }
  return {};
}

// Every list with a type-kind breakdown counts each element under the group
// of its type's kind, and only there.
TEST(MetricsTotals, TypeKindBreakdownPerList) {
  TReportFixture run("metrics_kinds", "Main.dpr");
  run.Kinds({kTotals}).Format(0).Run();
  const std::string text = run.ReportBytes(kTotals);
  const struct {
    const char* section;
    const char* row;
    const char* total;
  } cases[] = {
      // TColor, TColors, TPoint, PPoint, TThing.
      {"  Types", "    Enumerated", "1"},     {"  Types", "    Set", "1"},
      {"  Types", "    Record", "1"},         {"  Types", "    Pointer", "1"},
      {"  Types", "    Class", "1"},          {"  Types", "    Array (static)", "0"},
      // Colors, Point, PointRef, Thing, Items.
      {"  Variables", "    Set", "1"},        {"  Variables", "    Record", "1"},
      {"  Variables", "    Pointer", "1"},    {"  Variables", "    Class", "1"},
      {"  Variables", "    Array (static)", "1"}, {"  Variables", "    Enumerated", "0"},
      // FColor, FPoint, and X, Y of TPoint.
      {"  Class Fields", "    Enumerated", "1"}, {"  Class Fields", "    Record", "1"},
      {"  Class Fields", "    Simple/unknown", "2"}, {"  Class Fields", "    Set", "0"},
      // P and C of Show.
      {"  Parameters", "    Record", "1"},     {"  Parameters", "    Enumerated", "1"},
      {"  Parameters", "    Set", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + " /" + c.row);
    EXPECT_EQ(c.total, BreakdownTotal(text, c.section, c.row)) << text;
  }
}

TEST(MetricsTotals, RowsFollowTheCompilerTarget) {
  struct Case {
    int target;
    bool record_properties, class_properties, unicode;
  };
  const Case cases[] = {{1, false, true, false}, {8, true, true, false}, {9, false, true, false},
                        {15, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    TReportFixture run("metrics", "Main.dpr");
    run.Kinds({kTotals}).Format(0).Target(c.target).Run();
    const std::string text = run.ReportBytes(kTotals);
    EXPECT_EQ(c.record_properties, !LineStartingWith(text, "  Record Properties").empty());
    EXPECT_EQ(c.class_properties, !LineStartingWith(text, "  Class Properties").empty());
    EXPECT_EQ(c.class_properties, !LineStartingWith(text, "    Class ref").empty());
    EXPECT_EQ(c.unicode, !LineStartingWith(text, "    UnicodeString").empty());
  }
}

TEST(MetricsTotals, XmlItems) {
  TReportFixture run("metrics", "Main.dpr");
  run.Kinds({kTotals}).Format(2).Run();
  const std::string xml = run.ReportBytes(kTotals);
  EXPECT_NE(std::string::npos, xml.find("<kind>files</kind>\r\n      <total>4</total>\r\n      <local/>\r\n"
                                        "      <global/>\r\n      <interfaced/>\r\n      <unused/>"))
      << xml;
  EXPECT_NE(std::string::npos, xml.find("<kind>class_methods__proc_</kind>"));
}

TEST(MetricsModuleTotals, ModulesByNameWithRulesBetween) {
  TReportFixture run("metrics", "Main.dpr");
  run.Kinds({kTotals, kModuleTotals}).Format(0).Configure([](options::TProjectOptions& o) {
    o.ModuleTotalsDetails = false;
  }).Run();
  const std::vector<std::string> lines = Lines(run.ReportBytes(kModuleTotals));
  std::vector<std::string> names;
  int lines_sum = 0, rules = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].empty() && lines[i].back() == ':' && lines[i].find(' ') == std::string::npos) names.push_back(lines[i]);
    if (lines[i] == std::string(61, '-')) ++rules;
    if (lines[i].rfind("  Lines ", 0) == 0) lines_sum += std::stoi(Words(lines[i])[1]);
    EXPECT_NE(0u, lines[i].rfind("    Typed", 0)) << "no detail rows";
  }
  EXPECT_EQ((std::vector<std::string>{"Metrics:", "alpha:", "Beta:", "Main:", "UnitA:"}), names);
  EXPECT_EQ(3, rules);
  EXPECT_EQ(90, lines_sum);
  EXPECT_FALSE(LineStartingWith(run.ReportBytes(kTotals), "    Typed").empty());
  EXPECT_EQ(TotalsRow("  Variables", "2", "1", "1", "1", "1"),
            LineStartingWith(Lines(run.ReportBytes(kModuleTotals)).empty() ? "" : run.ReportBytes(kModuleTotals).substr(run.ReportBytes(kModuleTotals).find("UnitA:")), "  Variables"));
}

// Every declaration row of each module, with the five texts of its columns;
// a row is keyed by its label and its place among the rows of that label.
using TRowTexts = std::map<std::string, std::vector<std::string>>;
std::vector<TRowTexts> DeclarationRowsByTable(const std::string& text) {
  std::vector<TRowTexts> tables;
  std::map<std::string, int> seen;
  for (const std::string& line : Lines(text)) {
    if (line.rfind("Element ", 0) == 0) {
      tables.emplace_back();
      seen.clear();
      continue;
    }
    if (tables.empty() || line.size() < 24 || line.rfind("  ", 0) != 0) continue;
    std::string label = line.substr(0, 23);
    label.erase(label.find_last_not_of(' ') + 1);
    if (label == "  Files" || label == "  Modules" || label == "  Lines") continue;
    // Two rows a module's table names shorter.
    if (label == "  Classfields") label = "  Class Fields";
    if (label == "  RecFields") label = "  Record Fields";
    tables.back()[label + "#" + std::to_string(seen[label]++)] = Words(line.substr(23));
  }
  return tables;
}

// The modules' tables add up to the project's: each count is a module's,
// and a column a row does not have shows "-" in every table.
// A unit of 70000 constants: its counts pass 16 bits.
void WriteBigUnitProject(const test_support::TempDir& dir) {
  std::string unit = "unit Big;\ninterface\nconst\n";
  for (int i = 0; i < 70000; ++i) unit += "  C" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
  dir.Write("Big.pas", unit + "implementation\nend.\n");
  dir.Write("Main.dpr",
            "program Main;\nuses Big in 'Big.pas';\ntype TPoint = record X: Integer; end;\nvar V: TPoint;\n"
            "procedure P(A: Integer);\nbegin\n  V.X := A;\nend;\n\nbegin\n  P(C1);\nend.\n");
}

TEST(MetricsModuleTotals, ModuleCountsAddUpToTheProjectTotals) {
  test_support::TempDir big;
  WriteBigUnitProject(big);
  for (const char* project : {"metrics", "metrics_mods", "big"}) {
    SCOPED_TRACE(project);
    TReportFixture run(project == std::string("big") ? "metrics" : project, "Main.dpr");
    if (project == std::string("big")) run.InFolder(big.Path());
    run.Kinds({kTotals, kModuleTotals}).Format(0).Configure([](options::TProjectOptions& o) {
      o.TotalsDetails = true;
      o.ModuleTotalsDetails = true;
    }).Run();
    const std::vector<TRowTexts> totals = DeclarationRowsByTable(run.ReportBytes(kTotals));
    const std::vector<TRowTexts> modules = DeclarationRowsByTable(run.ReportBytes(kModuleTotals));
    ASSERT_EQ(1u, totals.size());
    ASSERT_GE(modules.size(), 2u);
    int nonzero = 0;
    for (const auto& [row, expected] : totals.front()) {
      SCOPED_TRACE(row);
      ASSERT_EQ(5u, expected.size());
      std::vector<std::string> sums(5, "-");
      for (const TRowTexts& table : modules) {
        const auto found = table.find(row);
        ASSERT_NE(table.end(), found) << "a module table lacks the row";
        ASSERT_EQ(5u, found->second.size());
        for (std::size_t col = 0; col < 5; ++col) {
          const std::string& cell = found->second[col];
          ASSERT_EQ(expected[col] == "-", cell == "-") << "column " << col;
          if (cell == "-") continue;
          sums[col] = std::to_string((sums[col] == "-" ? 0 : std::stoi(sums[col])) + std::stoi(cell));
        }
      }
      EXPECT_EQ(expected, sums);
      if (expected[0] != "0") ++nonzero;
    }
    EXPECT_GE(nonzero, 3) << "the project declares several kinds";
  }
}

TEST(MetricsModuleTotals, XmlIdsInNameOrder) {
  TReportFixture run("metrics", "Main.dpr");
  run.Kinds({kModuleTotals}).Format(2).Run();
  const std::string xml = run.ReportBytes(kModuleTotals);
  const std::size_t a = xml.find("<module id=\"1\">\r\n      <name>alpha</name>");
  const std::size_t b = xml.find("<module id=\"2\">\r\n      <name>Beta</name>");
  EXPECT_NE(std::string::npos, a) << xml;
  EXPECT_NE(std::string::npos, b);
  EXPECT_LT(a, b);
}

options::TSectionSet AllSections() { return options::AllSectionsUpTo(24); }

TEST(MetricsComplexity, TableFigures) {
  for (int mode : {0, 6}) {
    SCOPED_TRACE(mode);
    TReportFixture run("metrics", "Main.dpr");
    run.Kinds({kComplexity}).Format(0).Configure([mode](options::TProjectOptions& o) {
      o.SectionSets[kComplexity] = AllSections();
      o.ComplexitySortMode = mode;
    }).Run();
    const std::string text = run.ReportBytes(kComplexity);
    // The name column is the longest name ("  TShape.Grow (PM)", 18) plus 2.
    EXPECT_EQ("Module/Subprogram     Total    LOC    Cmt  Cmts/  Cmts/     DP    DP/  Chrs/ CmtCh/",
              LineStartingWith(text, "Module/Subprogram"));
    struct Case {
      const char* start;
      std::vector<std::string> words;  // name words, Lines, LOC, Cmt, ..., DP
    };
    // Lines run from the heading to "end;", code lines from "begin".
    // Twice: 7 lines, 6 of code; if and "and" give 2, plus 1 for the path.
    // Grow: 11 lines, 8 of code, a while. Area: 4 lines, 3 of code.
    const Case cases[] = {
        {"  Twice (F)", {"Twice", "(F)", "7", "6", "0", "0.00", "0.00", "3"}},
        {"  TShape.Grow (PM)", {"TShape.Grow", "(PM)", "11", "8", "0", "0.00", "0.00", "2"}},
        {"  TShape.Area (FM)", {"TShape.Area", "(FM)", "4", "3", "0", "0.00", "0.00", "1"}},
        {"Overall", {"Overall", "90"}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.start);
      std::vector<std::string> words = Words(LineStartingWith(text, c.start));
      if (words.size() > c.words.size()) words.resize(c.words.size());
      EXPECT_EQ(c.words, words) << text;
    }
    // The module's total is the sum of its subprograms' DP: 3 + 2 + 1.
    const std::vector<std::string> unit = Words(LineStartingWith(text, "UnitA "));
    ASSERT_GE(unit.size(), 7u);
    EXPECT_EQ("6", unit[6]);
    EXPECT_FALSE(LineStartingWith(text, "       6  UnitA").empty()) << "section 5";
  }
}

// The name column fits the longest line of the table, here a routine nested
// two deep ("      InnermostRoutineName (P)", 30), in every section choice
// that writes the table.
TEST(MetricsComplexity, NameColumnFitsTheDeepestNestedRoutine) {
  const std::string head = "Module/Subprogram" + std::string(32 - 17, ' ') +
                           "  Total    LOC    Cmt  Cmts/  Cmts/     DP    DP/  Chrs/ CmtCh/";
  for (const options::TSectionSet sections : {AllSections(), options::TSectionSet{1}}) {
    TReportFixture run("metrics_nested", "Main.dpr");
    run.Kinds({kComplexity}).Format(0).Configure([sections](options::TProjectOptions& o) {
      o.SectionSets[kComplexity] = sections;
    }).Run();
    const std::string text = run.ReportBytes(kComplexity);
    EXPECT_EQ(head, LineStartingWith(text, "Module/Subprogram")) << text;
    const std::vector<std::string> inner = Words(LineStartingWith(text, "      InnermostRoutineName (P)"));
    ASSERT_GE(inner.size(), 4u) << text;
    EXPECT_EQ("3", inner[2]) << text;  // its lines, from the heading to "end;"
  }
}

TEST(MetricsComplexity, LongNamesAndRankings) {
  TReportFixture run("metrics", "Main.dpr");
  run.Kinds({kComplexity}).Format(0).Configure([](options::TProjectOptions& o) {
    o.SectionSets[kComplexity] = AllSections();
  }).Run();
  const std::string text = run.ReportBytes(kComplexity);
  EXPECT_EQ(1, run.Hits(kComplexity, 2));
  EXPECT_NE(std::string::npos, text.find("ShapeCountWithAVeryLongName"));
  // Largest modules by lines; one comment line keeps Main out of section 8.
  EXPECT_NE(std::string::npos, text.find("      48  UnitA\r\n      14  Main\r\n      14  Beta\r\n      14  alpha\r\n"))
      << text;
  // Methods per class: TShape has two.
  EXPECT_FALSE(LineStartingWith(text, "       2  TShape").empty()) << text;

  TReportFixture none("metrics", "Main.dpr");
  none.Kinds({kComplexity}).Format(0).Configure([](options::TProjectOptions& o) {
    o.SectionSets[kComplexity] = AllSections();
    o.LenIdentifiers = 200;
    o.MaxRatedItems = 0;
  }).Run();
  EXPECT_EQ(0, none.Hits(kComplexity, 2));
  const std::string empty = none.ReportBytes(kComplexity);
  EXPECT_EQ(std::string::npos, empty.find("  UnitA\r\n"));
  EXPECT_NE(std::string::npos, empty.find("            (none)"));
}

// "Max rated items" of 0 shows no rows and "(none)"; a negative value shows
// no rows and no "(none)" either: only the headers. In every format.
TEST(MetricsComplexity, MaxRatedItemsZeroAndNegative) {
  for (const int max_rated : {0, -1}) {
    for (int format = 0; format <= 2; ++format) {
      SCOPED_TRACE(std::to_string(max_rated) + " in format " + std::to_string(format));
      TReportFixture run("metrics", "Main.dpr");
      run.Kinds({kComplexity}).Format(format).Configure([max_rated](options::TProjectOptions& o) {
        o.SectionSets[kComplexity] = options::TSectionSet{1} << 2;  // section 3 alone
        o.MaxRatedItems = max_rated;
      }).Run();
      const std::string text = run.ReportBytes(kComplexity);
      EXPECT_NE(std::string::npos, text.find("Largest Modules by Total Lines")) << text;
      EXPECT_EQ(std::string::npos, text.find("UnitA")) << text;
      const bool none_line = format != 2 && max_rated == 0;
      EXPECT_EQ(none_line, text.find("(none)") != std::string::npos) << text;
    }
  }
}

// A subprogram ranking's rows carry the name, kind and location columns of
// each subprogram; equal values go by that text ignoring case, the larger first.
TEST(MetricsComplexity, SubprogramRowsWithTheirColumnsAndTies) {
  TReportFixture run("metrics", "Main.dpr");
  run.Kinds({kComplexity}).Format(0).Configure([](options::TProjectOptions& o) {
    o.SectionSets[kComplexity] = AllSections();
  }).Run();
  const std::string text = run.ReportBytes(kComplexity);
  EXPECT_NE(std::string::npos,
            text.find("Largest Subprograms by Total Lines:\r\n" + std::string(76, '-') + "\r\n\r\n"
                      "      11  Grow                           Proc, Method            UnitA\\TShape (12)\r\n"
                      "       7  Twice                          Function                UnitA (18)\r\n"
                      "       5  main block                     Main Block              Main.dpr (10)\r\n"
                      "       4  BetaValue                      Function                Beta (5)\r\n"
                      "       4  Area                           Func, Method            UnitA\\TShape (11)\r\n"
                      "       4  AlphaValue                     Function                alpha (5)\r\n\r\n"))
      << text;
  EXPECT_NE(std::string::npos, text.find("    0.33  Twice                          Function                UnitA (18)\r\n"));
  // No ranking row (a value right-aligned in 8 characters, two blanks, the
  // row text) ends in a blank.
  const std::regex ranking_row(R"(^ *[0-9][0-9.]*  \S.*)");
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line, '\n');) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 10 && std::regex_match(line, ranking_row)) EXPECT_NE(' ', line.back()) << "[" << line << "]";
  }
}

// Rows of equal value go by their text ignoring case, the larger first:
// folded to upper case, "_" sorts after the letters. A ranking makes the
// texts of the rows that can be shown; when thousands tie for the last
// place it ranks the texts of every candidate instead. Both give the same rows.
TEST(MetricsComplexity, TiedRowsByFoldedTextWhetherFewOrManyTie) {
  for (const int count : {40, 5000}) {
    SCOPED_TRACE(count);
    test_support::TempDir dir;
    std::string unit = "unit Many;\n\ninterface\n\nimplementation\n\n";
    auto add = [&unit](const std::string& name) {
      unit += "procedure " + name + ";\nvar\n  X: Integer;\nbegin\n  X := 1;\nend;\n\n";
    };
    auto numbered = [](int i) {
      char name[16];
      std::snprintf(name, sizeof name, "P%04d", i);
      return std::string(name);
    };
    for (int i = 0; i < count; ++i) add(numbered(i));
    for (const char* name : {"zzA", "zz_a", "ZZB"}) add(name);
    dir.Write("Many.pas", unit + "end.\n");
    dir.Write("Main.dpr", "program Main;\nuses\n  Many in 'Many.pas';\n\nbegin\nend.\n");
    TReportFixture run("metrics", "Main.dpr");
    run.InFolder(dir.Path()).Kinds({kComplexity}).Format(0).Configure([](options::TProjectOptions& o) {
      o.SectionSets[kComplexity] = AllSections();
    }).Run();
    const std::vector<std::string> lines = Lines(run.ReportBytes(kComplexity));
    const auto head = std::find(lines.begin(), lines.end(), "Largest Subprograms by Total Lines:");
    ASSERT_NE(lines.end(), head);
    std::vector<std::string> names;
    for (auto it = head + 3; it != lines.end() && !it->empty(); ++it) {
      const std::vector<std::string> words = Words(*it);
      ASSERT_GE(words.size(), 2u) << *it;
      EXPECT_EQ("6", words[0]) << *it;
      names.push_back(words[1]);
    }
    std::vector<std::string> expected = {"zz_a", "ZZB", "zzA"};
    for (int i = count - 1; expected.size() < 10; --i) expected.push_back(numbered(i));
    EXPECT_EQ(expected, names);
  }
}

// A JPEG file decoded with libjpeg: its size and RGB pixels, row by row;
// size {0, 0} when it is not one.
struct TPixels {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  bool IsBlue(int x, int y) const {
    const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return p[0] < 90 && p[1] < 90 && p[2] > 170;
  }
  int Brightness(int x, int y) const {
    const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return p[0] + p[1] + p[2];
  }
};
TPixels DecodeJpegPixels(const std::string& path) {
  TPixels pixels;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return pixels;
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  pixels.width = static_cast<int>(info.output_width);
  pixels.height = static_cast<int>(info.output_height);
  pixels.rgb.resize(static_cast<std::size_t>(pixels.width) * pixels.height * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[1] = {pixels.rgb.data() + static_cast<std::size_t>(info.output_scanline) * pixels.width * 3};
    jpeg_read_scanlines(&info, rows, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(file);
  return pixels;
}

std::pair<int, int> DecodeJpeg(const std::string& path) {
  const TPixels pixels = DecodeJpegPixels(path);
  return {pixels.width, pixels.height};
}

// The blue bars of a chart from top to bottom, each as its widest run of
// blue pixels in a row and the number of rows it spans.
struct TBar {
  int length = 0, thickness = 0;
};
std::vector<TBar> BlueBars(const TPixels& p) {
  std::vector<TBar> bars;
  bool in_bar = false;
  for (int y = 0; y < p.height; ++y) {
    int longest = 0, run = 0;
    for (int x = 0; x < p.width; ++x) {
      run = p.IsBlue(x, y) ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    if (longest < 3) {
      in_bar = false;
      continue;
    }
    if (!in_bar) bars.push_back({});
    in_bar = true;
    bars.back().length = std::max(bars.back().length, longest);
    ++bars.back().thickness;
  }
  return bars;
}

TEST(MetricsComplexity, ChartsOfRankingsWithTwoRowsOrMore) {
  TReportFixture run("metrics", "Main.dpr");
  run.Kinds({kComplexity}).Format(1).Configure([](options::TProjectOptions& o) {
    o.SectionSets[kComplexity] = AllSections();
  }).Run();
  const std::string html = run.ReportBytes(kComplexity);
  // Section 3 ranks four modules; section 14 only Twice.
  EXPECT_NE(std::string::npos, html.find("CVX_Complexity Report0.jpg"));
  EXPECT_EQ(std::string::npos, html.find("CVX_Complexity Report11.jpg"));
  EXPECT_FALSE(std::filesystem::exists(run.OutputPath("CVX_Complexity Report11.jpg")));
  EXPECT_EQ((std::pair<int, int>{600, 400}), DecodeJpeg(run.OutputPath("CVX_Complexity Report0.jpg")));
}

// A ranking's chart is one horizontal bar per shown row, the largest at the
// top, on a background that darkens from the top down.
TEST(MetricsComplexity, ChartBarsLieWithTheLargestAtTheTop) {
  TReportFixture run("metrics", "Main.dpr");
  run.Kinds({kComplexity}).Format(1).Configure([](options::TProjectOptions& o) {
    o.SectionSets[kComplexity] = AllSections();
  }).Run();
  // Section 3: UnitA 48 lines, Main, Beta and alpha 14 each.
  const TPixels chart = DecodeJpegPixels(run.OutputPath("CVX_Complexity Report0.jpg"));
  ASSERT_EQ(600, chart.width);
  const std::vector<TBar> bars = BlueBars(chart);
  ASSERT_EQ(4u, bars.size());
  EXPECT_GT(bars[0].length, bars[0].thickness) << "a bar lies";
  for (std::size_t i = 1; i < bars.size(); ++i) {
    EXPECT_GT(bars[0].length, 3 * bars[i].length) << i;
    EXPECT_NEAR(bars[1].length, bars[i].length, 3) << i;
  }
  EXPECT_GT(chart.Brightness(2, 2), chart.Brightness(2, chart.height - 3) + 20);
}

// The ratio cells: two decimals, halves to the even hundredth, a sign only
// when the rounded value is below zero, every digit of a large value.
TEST(MetricsCommon, FixedTwoTexts) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0.00"},          {0.05, "0.05"},      {1.07, "1.07"},    {0.125, "0.12"},   {0.375, "0.38"},
      {2.5, "2.50"},        {10, "10.00"},       {-0.5, "-0.50"},   {-0.004, "0.00"},  {-12.3, "-12.30"},
      {123456.78, "123456.78"}, {1e10, "10000000000.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, reports::FixedTwo(c.value)) << c.value;
}

// Missing has no file: it declares nothing the run saw and gets no table.
TEST(MetricsModuleTotals, UnitsNotFoundHaveNoTable) {
  TReportFixture run("metrics_mods", "Main.dpr");
  run.Kinds({kModuleTotals}).Format(0).Run();
  std::vector<std::string> names;
  for (const std::string& line : Lines(run.ReportBytes(kModuleTotals)))
    if (!line.empty() && line.back() == ':' && line.find(' ') == std::string::npos) names.push_back(line);
  EXPECT_EQ((std::vector<std::string>{"Metrics:", "Main:", "UnitA:", "UnitB:", "UnitC:", "UnitD:"}), names);
}

}  // namespace
}  // namespace reports_test
