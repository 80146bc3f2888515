// The Memory report on fixtures whose findings are marked in the code.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/reports/expected_findings.h"
#include "reports/quality/memory_report.h"

namespace reports_test {
namespace {

constexpr int kMemory = 6;

TEST(MemoryReport, UnprotectedFrees) {
  TReportFixture run("memory", "Memory.dpr");
  run.Kinds({kMemory}).Run();
  run.ExpectMarkedFindings();
  EXPECT_EQ(8, run.Hits(kMemory, 1));
  EXPECT_EQ(6, run.Hits(kMemory, 2));
  // The flow sections are examined and find nothing in these objects.
  for (int section = 4; section <= 7; ++section) EXPECT_EQ(0, run.Hits(kMemory, section)) << section;
}

// Classes of units the run did not find: X := T.Create and a free of X make
// X an object in every section; a record of an unknown type, made by its
// constructor and never freed, is none.
TEST(MemoryReport, ObjectsOfClassesFromUnitsNotFound) {
  TReportFixture run("memory_unknown", "Main.dpr");
  run.Kinds({kMemory}).Run();
  run.ExpectMarkedFindings();
  EXPECT_EQ(0, run.Hits(kMemory, 5)) << "the record made twice is no object";
}

// A creation between try and finally, freed in the finally part; the near
// misses (created before the try, set to nil first, a try..except, a free in
// the try part) are marked by having no mark.
TEST(MemoryReport, ObjectsCreatedInTryPart) {
  TReportFixture run("memory_try", "Main.dpr");
  run.Kinds({kMemory}).Run();
  run.ExpectMarkedFindings({"MEMO3"});
  EXPECT_EQ(1, run.Hits(kMemory, 3));
}

// The item shows the creation and the free in the finally part.
TEST(MemoryReport, CreatedInTryItemsShowBothLines) {
  TReportFixture run("memory_try", "Main.dpr");
  run.Kinds({kMemory}).Format(0).Run();
  const std::vector<std::string> expected = {"List : TThing Variable Main.dpr\\Inside (16)", "List Created Main (19)",
                                             "List Freed Main (22)"};
  EXPECT_EQ(expected, LinesOf(run.ReportBytes(kMemory), "List")) << run.ReportBytes(kMemory);
}

// An item lists where the object is created and its unprotected frees only.
TEST(MemoryReport, ItemsShowTheirCreateAndUnprotectedFreeLines) {
  TReportFixture text("memory", "Memory.dpr");
  text.Kinds({kMemory}).Format(0).Run();
  const std::string report = text.ReportBytes(kMemory);
  struct Case {
    const char* name;
    std::vector<std::string> lines;
  };
  const Case kCases[] = {
      // The Free in the except part (line 66) is protected.
      {"Both",
       {"Both : TThing Variable Memory.dpr\\ProtectedAndNot (60)", "Both Created Memory (62)",
        "Both Freed Memory (70)"}},
      // The Free in the destructor (line 96) needs no protection.
      {"FItems",
       {"FItems : TThing Field MemoryObjects\\TOwner (25)", "FItems Created MemoryObjects (77)",
        "FItems Freed MemoryObjects (111)"}},
      {"Twice",
       {"Twice : TThing Variable Memory.dpr\\HiddenCreateComesFirst (126)", "Twice Created Memory (128)",
        "Twice Created Memory (130)", "Twice Freed Memory (129)"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.lines, LinesOf(report, c.name));
  }

  TReportFixture html("memory", "Memory.dpr");
  html.Kinds({kMemory}).Format(1).Run();
  const std::string page = html.ReportBytes(kMemory);
  EXPECT_NE(std::string::npos,
            page.find("<tr><td class=\"IdN\">Both</td><td class=\"IdT\">Free call</td>"
                      "<td class=\"IdL\">Memory (70)</td></tr>"));
  EXPECT_EQ(std::string::npos, page.find("Memory (66)"));
  EXPECT_EQ(std::string::npos, page.find(">Freed<"));
}

TEST(MemoryReport, BorlandPascal7IsNotExaminedButCounted) {
  TReportFixture run("memory_bp7", "Old.dpr");
  run.Kinds({kMemory}).Target(0).Format(0).Run();
  run.ExpectMarkedFindings();
  EXPECT_EQ(1, run.Hits(kMemory, 1));
  EXPECT_EQ(1, run.Hits(kMemory, 2));
  const std::string report = run.ReportBytes(kMemory);
  const std::string line = "            (not examined for Borland Pascal 7 and earlier)";
  const std::size_t first = report.find(line);
  ASSERT_NE(std::string::npos, first) << report;
  EXPECT_NE(std::string::npos, report.find(line, first + line.size()));
  EXPECT_EQ(std::string::npos, report.find("Thing : TThing"));
}

TEST(MemoryReport, TitlesAndTheNoneLine) {
  reports::TMemoryReport lookup(reports::framework::TReportFormat::kText);
  EXPECT_EQ("Local objects with unprotected calls to Free", lookup.GetSectionTitle(1));
  EXPECT_EQ("Non-local objects with unprotected calls to Free", lookup.GetSectionTitle(2));
  EXPECT_EQ("Local objects that are referenced after being freed", lookup.GetSectionTitle(7));
  EXPECT_EQ("", lookup.GetSectionTitle(8));
  EXPECT_EQ("", lookup.GetSectionTitle(0));
  TReportFixture run("memory_bp7", "Old.dpr");
  run.Kinds({kMemory})
      .Format(0)
      .Configure([](options::TProjectOptions& o) { o.SectionSets[kMemory] = 0; })
      .Run();
  EXPECT_NE(std::string::npos, run.ReportBytes(kMemory).find("\n            (none)\r\n"));
  EXPECT_EQ(-1, run.Hits(kMemory, 1));
}

}  // namespace
}  // namespace reports_test
