// The Map File report on small hand-written linker map files.

#include <gtest/gtest.h>

#include <string>

#include "tests/reports/expected_findings.h"
#include "reports/calls/map_file_report.h"

namespace reports_test {
namespace {

// Runs the Map File report over small maps and checks its text, HTML and XML output and the count
// stored per section. Most tests configure a TReportFixture, run it and then read the report and
// its hits, so the run must come first. A count of -1 means that the section was off or the map
// could not be loaded, -2 that no map path was set. The last two tests call the parser and the
// line lookup directly, with no fixture run.
constexpr int kMapFile = 39;

void ExpectText(const std::string& text, const std::string& part) {
  EXPECT_NE(std::string::npos, text.find(part)) << part << "\n" << text;
}
void ExpectNoText(const std::string& text, const std::string& part) {
  EXPECT_EQ(std::string::npos, text.find(part)) << part << "\n" << text;
}

// The fixture stays with the caller, which can still ask for Hits after the text is returned.
std::string RunMap(int format, const std::string& map, TReportFixture& run) {
  run.Kinds({kMapFile}).Format(format).Configure([map](options::TProjectOptions& o) {
    o.MapReportIncludePath = map;
  }).Run();
  return run.PortableReport(kMapFile);
}

TEST(MapFile, ModulesWithTheirSizes) {
  TReportFixture run("calls_map", "Main.dpr");
  const std::string text = RunMap(0, "Main.map", run);
  // 0000E74C + 00000B84 = 59212 + 2948; "SYSTEM" adds into the first spelling.
  ExpectText(text, "\nMain (604)\r\nSysInit (0)\r\nSystem (62160)\r\nVcl.Forms (4096)\r\n");
  ExpectNoText(text, "SYSTEM");
  // Falling size: 62160, 4096, 604, 0. Matching one joined string also proves that the lines are
  // adjacent and in this order.
  ExpectText(text, "\nSystem (62160)\r\nVcl.Forms (4096)\r\nMain (604)\r\nSysInit (0)\r\n");  // by size
  EXPECT_EQ(4, run.Hits(kMapFile, 1));
  EXPECT_EQ(4, run.Hits(kMapFile, 2));
  ExpectGolden(text, "calls/MapFile.txt");
}

TEST(MapFile, HtmlAndXml) {
  for (int format : {1, 2}) {
    SCOPED_TRACE(format);
    TReportFixture run("calls_map", "Main.dpr");
    const std::string text = RunMap(format, "Main.map", run);
    if (format == 2) {
      ExpectText(text, "<module>System</module>");
      ExpectText(text, "<size>62160</size>");
    }
    ExpectGolden(text, format == 1 ? "calls/MapFile.htm" : "calls/MapFile.xml");
  }
}

// Without a map file there is nothing to examine: the reason alone, without
// section headers, whichever sections are on; nothing is counted.
TEST(MapFile, PathNotSetGivesTheReasonAlone) {
  // Bit n-1 switches section n: 3 turns on sections 1 and 2, 0 turns both off.
  for (const options::TSectionSet sections : {options::TSectionSet{3}, options::TSectionSet{0}}) {
    for (int format = 0; format <= 2; ++format) {
      SCOPED_TRACE("sections " + std::to_string(sections) + ", format " + std::to_string(format));
      TReportFixture run("calls_map", "Main.dpr");
      run.Kinds({kMapFile}).Format(format).Configure([sections](options::TProjectOptions& o) {
        o.SectionSets[kMapFile] = sections;
      }).Run();
      const std::string text = run.ReportBytes(kMapFile);
      ExpectNoText(text, "Linked modules");
      ExpectNoText(text, "MAPF");
      ExpectNoText(text, "(none)");
      if (format == 0) ExpectText(text, "****\r\n\r\n            (not examined because map file not set)\r\n");
      if (format == 1) ExpectText(text, "(not examined because map file not set)<br>");
      EXPECT_EQ(-2, run.Hits(kMapFile, 1));
      EXPECT_EQ(-2, run.Hits(kMapFile, 2));
    }
  }
}

// With a map set and both sections off the report holds nothing.
TEST(MapFile, BothSectionsOffWriteNothing) {
  for (int format = 0; format <= 2; ++format) {
    SCOPED_TRACE(format);
    TReportFixture run("calls_map", "Main.dpr");
    run.Kinds({kMapFile}).Format(format).Configure([](options::TProjectOptions& o) {
      o.MapReportIncludePath = "Main.map";
      o.SectionSets[kMapFile] = 0;
    }).Run();
    const std::string text = run.ReportBytes(kMapFile);
    ExpectNoText(text, "(none)");
    ExpectNoText(text, "Linked modules");
    ExpectNoText(text, "not examined");
    EXPECT_EQ(-1, run.Hits(kMapFile, 1));
  }
}

// A path that is set but cannot be loaded keeps the section header and puts the reason under it,
// unlike an unset path.
TEST(MapFile, UnreadableMapsAreNotExaminedInsideTheSection) {
  for (const char* map : {"NoHeading.map", "NoEnd.map", "Missing.map"}) {
    SCOPED_TRACE(map);
    TReportFixture run("calls_map", "Main.dpr");
    const std::string text = RunMap(0, map, run);
    ExpectText(text, std::string("Linked modules"));
    ExpectText(text, std::string("            (not examined because could not load map file ") + map + ")\r\n");
    EXPECT_EQ(-1, run.Hits(kMapFile, 1));  // not examined: no count
  }
}

TEST(MapFile, SectionOneOffStoresMinusOne) {
  TReportFixture run("calls_map", "Main.dpr");
  run.Kinds({kMapFile}).Format(0).Configure([](options::TProjectOptions& o) {
    o.MapReportIncludePath = "Main.map";
    o.SectionSets[kMapFile] = 2;  // section 2 only
  }).Run();
  EXPECT_EQ(-1, run.Hits(kMapFile, 1));
  // Section 2 still counts its four modules although section 1 is off.
  EXPECT_EQ(4, run.Hits(kMapFile, 2));
}

TEST(MapFile, ParseMapFileFieldRules) {
  struct Case {
    std::vector<std::string> lines;
    std::string expected;  // "Name=size;..." or "fail"
  };
  // Sizes are hexadecimal: in the first case A is 0xA + 1 = 11, since "a" and "A" are one module,
  // and b is 0x10 = 16. The second case shows that the heading matches in any case and with outer
  // blanks, and that the line after it is skipped whatever it holds. An empty line must then close
  // the table, so the heading plus one empty line fails, while the heading plus two gives an empty
  // map.
  const Case cases[] = {
      {{"Detailed map of segments", "", " 1 0000000A M=A ALIGN=4", " 1 10 M=b ACBP=A9", " 1 1 M=a", ""},
       "A=11;b=16;"},
      {{"  detailed MAP of segments  ", "x", "1 00000000 M=Z", ""}, "Z=0;"},
      {{"Detailed map of segments", "", "1 00G0 M=A", ""}, "fail"},        // not hexadecimal
      {{"Detailed map of segments", "", "1 0010 M=A"}, "fail"},            // no empty line
      {{"Detailed map of segments", ""}, "fail"},                          // heading too late
      {{"Detailed map of segments", "", ""}, ""},                          // an empty map
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    const auto modules = reports::TMapFileReport::ParseMapFile(c.lines);
    // Stays when no module list comes back, so a failed parse differs from the empty string of an
    // empty map.
    std::string got = "fail";
    if (modules) {
      got.clear();
      for (const auto& m : *modules) got += m.Name + "=" + std::to_string(m.Size) + ";";
    }
    EXPECT_EQ(c.expected, got);
  }
}

// The name is the text before the size in parentheses; a line without a size comes back trimmed.
TEST(MapFile, LookupOfAModuleLine) {
  const reports::TMapFileReport lookup(reports::framework::TReportFormat::kText);
  EXPECT_EQ("Vcl.Forms", lookup.FindIdentifierName("Vcl.Forms (4096)", 3));
  EXPECT_EQ("no size", lookup.FindIdentifierName("  no size ", 0));
  EXPECT_EQ(0, lookup.FindSourceLine("System (62160)", 1));
}

}  // namespace
}  // namespace reports_test
