// The Third-party Dependencies report on a project folder with a library
// folder beside it, a subfolder of its own and a sibling folder whose name
// starts with the project folder's.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/reports/expected_findings.h"
#include "reports/calls/third_party_report.h"

namespace reports_test {
namespace {

constexpr int kThirdParty = 23;

void ExpectText(const std::string& text, const std::string& part) {
  EXPECT_NE(std::string::npos, text.find(part)) << part << "\n" << text;
}
void ExpectNoText(const std::string& text, const std::string& part) {
  EXPECT_EQ(std::string::npos, text.find(part)) << part << "\n" << text;
}

// The report with the fixture's folder written as "<fixture>"; header lines
// that centre the main file's path are replaced whole.
std::string Portable(const TReportFixture& run) {
  std::istringstream in(run.ReportBytes(kThirdParty));
  const std::string folder = FixtureFolder("calls_third");
  std::string line, out;
  while (std::getline(in, line, '\n')) {
    if (line.find(folder + "/proj/Main.dpr") != std::string::npos) line = "[a line naming the main file]\r";
    for (std::size_t at = line.find(folder); at != std::string::npos; at = line.find(folder, at))
      line.replace(at, folder.size(), "<fixture>");
    out += line + "\n";
  }
  return out;
}

TEST(ThirdParty, FoldersOutsideTheProjectFolder) {
  TReportFixture run("calls_third", "proj/Main.dpr");
  run.Kinds({kThirdParty}).Format(0).Run();
  const std::string text = Portable(run);
  ExpectText(text, "\r\n<fixture>/lib\r\n<fixture>/proj/sub\r\n<fixture>/proj2\r\n");
  EXPECT_EQ(3, run.Hits(kThirdParty, 1));
  EXPECT_EQ(3, run.Hits(kThirdParty, 2));
  // LibProc, SubProc, TLibItem, XProc; LibUnused and TLibRecord are never used.
  EXPECT_EQ(4, run.Hits(kThirdParty, 3));
  EXPECT_EQ(4, run.Hits(kThirdParty, 4));
  EXPECT_EQ(1, run.Hits(kThirdParty, 5));
  ExpectNoText(text, "LibUnused");
  ExpectNoText(text, "TLibRecord");
  // SubU's call of LibProc lies outside the project folder: not a location.
  ExpectNoText(text, "SubU (14)");
  ExpectGolden(text, "calls/ThirdParty.txt");
}

TEST(ThirdParty, SubfoldersBelongToTheProjectButSiblingsDoNot) {
  TReportFixture run("calls_third", "proj/Main.dpr");
  run.Kinds({kThirdParty}).Format(0).Configure([](options::TProjectOptions& o) { o.AlsoSubFolders = true; }).Run();
  const std::string text = Portable(run);
  ExpectText(text, "\r\n<fixture>/lib\r\n<fixture>/proj2\r\n\r\n");
  ExpectNoText(text, "<fixture>/proj/sub");
  EXPECT_EQ(2, run.Hits(kThirdParty, 1));
  // SubU now counts as the project: its call of LibProc is a location.
  ExpectText(text, "SubU (14)");
  ExpectGolden(text, "calls/ThirdPartySubfolders.txt");
}

TEST(ThirdParty, HtmlAndXml) {
  for (int format : {1, 2}) {
    SCOPED_TRACE(format);
    TReportFixture run("calls_third", "proj/Main.dpr");
    run.Kinds({kThirdParty}).Format(format).Run();
    const std::string text = Portable(run);
    if (format == 2) {
      ExpectText(text, "<folder><fixture>/lib</folder>");
      ExpectText(text, "<module>LibU</module>");
    }
    ExpectGolden(text, format == 1 ? "calls/ThirdParty.htm" : "calls/ThirdParty.xml");
  }
}

TEST(ThirdParty, WithoutThirdPartyCodeOnlyTheNoneLine) {
  TReportFixture run("calls_bind", "Main.dpr");
  run.Kinds({kThirdParty}).Format(0).Configure([](options::TProjectOptions& o) { o.HideZeroItems = true; }).Run();
  const std::string text = run.ReportBytes(kThirdParty);
  ExpectNoText(text, "Third-party folders directly referenced");
  ExpectText(text, "            (none)\r\n");
  for (int section = 1; section <= 5; ++section) EXPECT_EQ(-1, run.Hits(kThirdParty, section)) << section;
}

TEST(ThirdParty, UnreferencedThirdPartyCodeWritesSectionOneEmpty) {
  TReportFixture run("calls_third_unused", "proj/Main.dpr");
  run.Kinds({kThirdParty}).Format(0).Configure([](options::TProjectOptions& o) { o.HideZeroItems = true; }).Run();
  const std::string text = run.ReportBytes(kThirdParty);
  ExpectText(text, "Third-party folders directly referenced");
  ExpectText(text, "            (none)\r\n");
  EXPECT_EQ(0, run.Hits(kThirdParty, 1));
  ExpectNoText(text, "Third-party modules directly referenced");
  EXPECT_EQ(0, run.Hits(kThirdParty, 2));
}

TEST(ThirdParty, LookupOfAFolderLine) {
  const reports::TThirdPartyDependencyReport lookup(reports::framework::TReportFormat::kText);
  EXPECT_EQ("/t/lib", lookup.FindIdentifierName("/t/lib", 2));
  EXPECT_EQ(0, lookup.FindSourceLine("/t/lib", 2));
}

}  // namespace
}  // namespace reports_test
