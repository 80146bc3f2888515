// A multi-project run on the real code handler, through the report run of
// the project handler: Contents first, the four multi-project reports,
// Status last with the summed parse figures, and the hit counts kept in the
// multi-project file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/path_utils.h"
#include "reports/framework/code_report.h"
#include "reports/framework/multi_project_handler.h"
#include "reports/framework/code_handler_member_run.h"
#include "run_fixture.h"

namespace reports_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Two programs that share one unit; the second calls it twice.
struct MultiFixture {
  // The initialisers of home, cvm and out all read dir, and members are initialised in the order
  // they are declared, so dir has to stay first. Being first it is also destroyed last, after
  // everything that names a path inside it.
  TempDir dir;
  ScopedDataHome home{dir.Path() + "/data"};
  options::TAppOptionsHandler app;
  // Each fixture has a table object of its own, so a test can put its own report class in place of
  // a standard one without touching the other tests. It does so before it calls Make.
  TReportClassTable table = reports::StandardReportClasses();
  std::string cvm = dir.File("All.cvm");
  std::string out = dir.File("out");

  // Writes both programs, the unit they share and one .cvp per program. Shared.pas lies in the
  // root folder and the programs in a/ and b/, so each project needs the root in SearchDirs.
  // AutoSave is on because a test reads the multi-project file back after its run.
  MultiFixture() {
    app.Options().AutoSave = true;
    Write("Shared.pas",
          "unit Shared;\ninterface\nprocedure SharedProc;\nimplementation\n"
          "procedure SharedProc;\nbegin\nend;\nend.\n");
    Write("a/A.dpr", "program A;\nuses Shared;\nbegin\n  SharedProc;\nend.\n");
    Write("b/B.dpr", "program B;\nuses Shared;\nbegin\n  SharedProc;\n  SharedProc;\nend.\n");
    const std::string search = "[Project]\nSearchDirs=" + dir.Path() + "\n";
    Write("a/A.cvp", search + "Path=" + dir.File("a/A.dpr") + "\n");
    Write("b/B.cvp", search + "Path=" + dir.File("b/B.dpr") + "\n");
  }

  // Creates the parent folders first, since a file stream does not create them. Binary mode keeps
  // the line ends exactly as given. An existing file is overwritten, which lets a test replace the
  // sources the constructor wrote. The stream is a temporary, so the file is closed when the call
  // returns.
  void Write(const std::string& name, const std::string& text) const {
    const std::filesystem::path path(dir.File(name));
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  // The format is 0 for text, 1 for HTML and 2 for XML. The extra lines go in ahead of
  // [MultiReports] and so belong to [MultiGeneral]; they must end with a line break, or that
  // section header would stick to the last of them. The member paths are relative to the folder of
  // All.cvm.
  void WriteCvm(int format, const std::string& extra = "") const {
    Write("All.cvm", "[MultiGeneral]\nProjectPaths1=a/A.cvp\nProjectPaths2=b/B.cvp\nReportDir=" + out +
                         "\nReportFormat=" + std::to_string(format) + "\nExcludeDirs=/lib/x<+>;/lib/y\n" +
                         extra + "[MultiReports]\nWarnings=1\nOptimization=1\nReduction=1\nUses=1\n");
  }

  // Every call builds a new handler on the same All.cvm, so a second handler starts from what the
  // first run saved there. The .cvm must be written before the call.
  std::unique_ptr<TMultiProjectHandler> Make() {
    return std::make_unique<TMultiProjectHandler>(cvm, true, CodeHandlerMemberRunFactory(), table, app);
  }
};

TEST(ReportsMultiRun, HtmlRunWritesContentsFramesAndStatusWithWorkingLinks) {
  MultiFixture f;
  f.WriteCvm(1);
  auto h = f.Make();
  h->AnalyzeAndReport();
  ASSERT_EQ("", h->GetErrorText());
  EXPECT_THAT(ListFiles(f.out), ElementsAre("All_Contents.htm", "All_Index.htm", "Optimization.htm",
                                            "Reduction.htm", "Status.htm", "Uses.htm", "Warnings.htm"));
  // Contents first, the kinds in ascending order, Status last.
  EXPECT_EQ(5, h->GetRunState(1));
  // With a file per report, state 5 marks the one that opens the run, 6 those in between and 7 the
  // one that closes it.
  for (int kind = 54; kind <= 57; ++kind) EXPECT_EQ(6, h->GetRunState(kind)) << kind;
  EXPECT_EQ(7, h->GetRunState(2));
  // Kind 4 is the Warnings report of a single project. The multi-project Warnings report is kind
  // 54, so 4 stays at 0, not part of this run.
  EXPECT_EQ(0, h->GetRunState(4));
  // Contents and Status are not counted: five pages beside the frameset, but four reports.
  EXPECT_EQ(4, h->GetReportCount());
  for (const std::string& page : ListFiles(f.out)) {
    SCOPED_TRACE(page);
    const std::string html = ReadFile(f.out + "/" + page);
    // A byte order mark takes three bytes in UTF-8; they are cut off before the page is checked.
    EXPECT_EQ("", HtmlProblem(html.substr(HasBom(html) ? 3 : 0)));
    EXPECT_THAT(BrokenLinks(f.out, page), IsEmpty());
  }
  const std::string contents = ReadFile(f.out + "/All_Contents.htm");
  for (const char* page : {"Status.htm", "Warnings.htm", "Optimization.htm", "Reduction.htm", "Uses.htm"})
    EXPECT_THAT(contents, HasSubstr(page));
  EXPECT_THAT(ReadFile(f.out + "/Uses.htm"), HasSubstr("Units used by all projects"));
}

// The help contents of a multi-project run name only pages the run wrote.
TEST(ReportsMultiRun, HelpContentsLinkToWrittenPages) {
  MultiFixture f;
  f.WriteCvm(1, "CreateChmProjectFiles=1\nCompileChmProject=0\n");
  auto h = f.Make();
  h->AnalyzeAndReport();
  ASSERT_EQ("", h->GetErrorText());
  const std::string hhc = ReadFile(f.out + "/All.hhc");
  ASSERT_FALSE(hhc.empty());
  const std::string start = "<param name=\"Local\" value=\"";
  int links = 0;
  bool status = false;
  // Each turn moves pos past the marker before it searches again, so the same link is not found
  // twice. The link runs up to the closing quote: in value="Uses.htm#X" the page is Uses.htm and
  // the anchor is X. Without a '#', find gives npos and the whole link is the page.
  for (std::size_t pos = hhc.find(start); pos != std::string::npos; pos = hhc.find(start, pos)) {
    pos += start.size();
    const std::string link = hhc.substr(pos, hhc.find('"', pos) - pos);
    SCOPED_TRACE(link);
    ++links;
    const std::string page = link.substr(0, link.find('#'));
    status = status || page == "Status.htm";
    const std::string html = ReadFile(f.out + "/" + page);
    ASSERT_FALSE(html.empty());
    if (link.find('#') != std::string::npos) {
      EXPECT_EQ(1u, HtmlAnchors(html).count(link.substr(link.find('#') + 1)));
    }
  }
  EXPECT_TRUE(status);
  // Status and the four reports make five pages, so more than five links means that some lead into
  // a page. It also catches a marker that matches nothing: the loop would then not run and none of
  // its checks could fail.
  EXPECT_GT(links, 5);
}

TEST(ReportsMultiRun, StatusShowsTheMultiProjectFigures) {
  MultiFixture f;
  f.WriteCvm(0);
  auto h = f.Make();
  h->AnalyzeAndReport();
  ASSERT_EQ("", h->GetErrorText());
  EXPECT_GT(h->GetTotalLines(), 0);
  const std::string status = ReadFile(f.out + "/Status.txt");
  // The expected text is built from the handler's own figures, as the time differs from run to
  // run. When the handler gives no rate, the part in brackets is left out altogether, and "(0
  // lines/sec)" must not be shown in its place.
  std::string speed = std::to_string(h->GetTotalLines()) + " lines in " + h->GetTotalSeconds() + " seconds";
  if (!h->GetTotalLinesPerSecond().empty()) speed += " (" + h->GetTotalLinesPerSecond() + " lines/sec)";
  EXPECT_THAT(status, Not(HasSubstr("(0 lines/sec)")));
  EXPECT_THAT(status, HasSubstr("Parse speed:                  " + speed));
  EXPECT_THAT(status, HasSubstr("Multi-project:                " + f.cvm));
  EXPECT_THAT(status, HasSubstr("Parsed projects (2):"));
  EXPECT_THAT(status, HasSubstr("A.cvp"));
  EXPECT_THAT(status, HasSubstr("B.cvp"));
  EXPECT_THAT(status, HasSubstr("Excluded for reports:"));
  EXPECT_THAT(status, HasSubstr("/lib/y"));
  // What belongs to a single project stays out.
  for (const char* label : {"Loaded files", "Not found files", "Time for reports:", "Project:", "Main file:"})
    EXPECT_THAT(status, Not(HasSubstr(label))) << label;
  // Text output: the first multi-project report opens the run, Status closes it.
  EXPECT_EQ(0, h->GetRunState(1));
  EXPECT_EQ(5, h->GetRunState(54));
  EXPECT_EQ(7, h->GetRunState(2));
}

// With one file for all, the file takes its name from the multi-project file: All.cvm gives
// All.htm. There is no separate Contents page or frameset, so the links have to work within the
// one page.
TEST(ReportsMultiRun, SingleFileRunPutsEveryReportIntoOneFile) {
  MultiFixture f;
  f.WriteCvm(1, "MultipleReportFiles=0\n");
  auto h = f.Make();
  h->AnalyzeAndReport();
  ASSERT_EQ("", h->GetErrorText());
  EXPECT_THAT(ListFiles(f.out), ElementsAre("All.htm"));
  const std::string page = ReadFile(f.out + "/All.htm");
  EXPECT_THAT(page, HasSubstr("Uses Report"));
  EXPECT_THAT(page, HasSubstr("Multi-project:"));
  EXPECT_THAT(BrokenLinks(f.out, "All.htm"), IsEmpty());
}

// A stand-in Warnings report that finds two items in its first section.
class TTwoHitsReport : public TAbsCodeReport {
 public:
  using TAbsCodeReport::TAbsCodeReport;
  void WriteBody() override {
    // The first lambda fills the list with two empty items, and the length of that list is the hit
    // count the test expects for section 1 of kind 54. The second lambda writes nothing, as only
    // the count matters.
    WriteSection(54, 1, 0, true, "Two", [](std::vector<TReportItem>& items) { items.resize(2); },
                 [] {});
  }
  std::string GetSectionTitle(int) const override { return "Two"; }
};

TEST(ReportsMultiRun, HitCountsLandInTheMultiProjectFile) {
  MultiFixture f;
  f.WriteCvm(0);
  f.table.Register(54, {"TTwoHitsReport",
                        [](const TReportPropertyBag& bag, int kind) -> std::unique_ptr<TAbsCodeReport> {
                          return std::make_unique<TTwoHitsReport>(bag, kind);
                        },
                        nullptr});
  auto h = f.Make();
  h->AnalyzeAndReport();
  ASSERT_EQ("", h->GetErrorText());
  EXPECT_EQ(2, h->MultiOptions().GetReportHits(54, 1));
  EXPECT_EQ(2, h->GetReportHits(54, 1));
  EXPECT_THAT(ReadFile(f.cvm), HasSubstr("[MultiHits]"));
  // A fresh options handler reads the file from disk, so the count is shown to be saved and not
  // just held in the memory of the first handler.
  options::TMultiProjectOptionsHandler saved;
  saved.ReadProjectFile(f.cvm);
  EXPECT_EQ(2, saved.GetReportHits(54, 1));
  // The next run shows the count as the previous one.
  auto again = f.Make();
  again->AnalyzeAndReport();
  EXPECT_EQ(2, again->MultiOptions().GetOldReportHits(54, 1));
  EXPECT_THAT(ReadFile(f.out + "/Warnings.txt"), HasSubstr("(2, was 2)"));
}

// Both programs use Forms; only A uses Only.
void UseFormsInBoth(MultiFixture& f) {
  f.Write("Forms.pas", "unit Forms;\ninterface\nimplementation\nend.\n");
  f.Write("Only.pas", "unit Only;\ninterface\nimplementation\nend.\n");
  f.Write("a/A.dpr", "program A;\nuses Shared, Forms, Only;\nbegin\n  SharedProc;\nend.\n");
  // B lists Forms before Shared while A lists Shared first, so the sorted names the tests expect
  // cannot simply be the order of one uses clause.
  f.Write("b/B.dpr", "program B;\nuses Forms, Shared;\nbegin\n  SharedProc;\nend.\n");
}

TEST(ReportsMultiUses, UnitsOfTheProjectsAndWhoUsesThem) {
  MultiFixture f;
  UseFormsInBoth(f);
  f.WriteCvm(0);
  auto h = f.Make();
  h->AnalyzeAndReport();
  ASSERT_EQ("", h->GetErrorText());
  const std::string text = ReadFile(f.out + "/Uses.txt");
  const std::string line(76, '-');
  // System is expected although no source names it: Forms, Only, Shared and System make 4. Only is
  // used by A alone, which leaves 3 for the section of units used by all projects.
  EXPECT_THAT(text, HasSubstr("Units used by the projects (4, was unknown):\r\n" + line +
                              "\r\n\r\nForms\r\nOnly\r\nShared\r\nSystem\r\n\r\n\r\n"));
  EXPECT_THAT(text, HasSubstr("Units used by all projects (3, was unknown):\r\n" + line +
                              "\r\n\r\nForms\r\nShared\r\nSystem\r\n\r\n\r\n"));
  EXPECT_THAT(text, HasSubstr("\r\nForms referenced by:\r\n\r\nA.cvp\r\nB.cvp\r\n\r\n"
                              "Only referenced by:\r\n\r\nA.cvp\r\n\r\nShared referenced by:\r\n"));
  // Section 3 counts each pair of a unit and a project that uses it: Forms 2, Only 1, Shared 2 and
  // System 2 make 7.
  EXPECT_EQ(7, h->MultiOptions().GetReportHits(57, 3));
  EXPECT_THAT(text, Not(HasSubstr("(not examined)")));
}

TEST(ReportsMultiUses, XmlItemsAndADisabledSection) {
  MultiFixture f;
  UseFormsInBoth(f);
  f.WriteCvm(2);
  auto h = f.Make();
  // Bit 0 stands for section 1, so 0b101 keeps sections 1 and 3 and turns off section 2, the units
  // used by all projects. A section that is off records -1 hits, which differs from 0, examined
  // and nothing found.
  h->MultiOptions().Options().SectionSets[57] = 0b101;
  h->AnalyzeAndReport();
  ASSERT_EQ("", h->GetErrorText());
  const std::string xml = ReadFile(f.out + "/Uses.xml");
  EXPECT_THAT(xml, Not(HasSubstr("Units used by all projects")));
  EXPECT_EQ(-1, h->MultiOptions().GetReportHits(57, 2));
  EXPECT_THAT(xml, HasSubstr("<module>Forms</module>\r\n      <project>A.cvp</project>\r\n      <project>B.cvp</project>"));
  EXPECT_THAT(xml, Not(HasSubstr("(none)")));
}

// Members are told apart by their full path: two members that are both
// App.cvp, in folders of their own, are two projects, and find what the same
// members under two names find. Where names clash, the Uses report names a
// member as the multi-project file does.
TEST(ReportsMultiRun, SameNamedMembersInTwoFoldersAreTwoProjects) {
  // Builds a whole run around two member names and returns its hit counts, so that runs differing
  // only in these names can be compared. Each call has its own fixture, so nothing carries over.
  // The Uses text is handed out only when the caller asks for it.
  const auto run = [](const std::string& name_a, const std::string& name_b, std::string* uses) {
    MultiFixture f;
    f.Write("Shared.pas",
            "unit Shared;\ninterface\nprocedure SharedProc;\nprocedure NeverCalled;\nimplementation\n"
            "procedure SharedProc;\nbegin\nend;\nprocedure NeverCalled;\nbegin\nend;\nend.\n");
    const std::string search = "[Project]\nSearchDirs=" + f.dir.Path() + "\n";
    f.Write("a/" + name_a, search + "Path=" + f.dir.File("a/A.dpr") + "\n");
    f.Write("b/" + name_b, search + "Path=" + f.dir.File("b/B.dpr") + "\n");
    f.Write("All.cvm", "[MultiGeneral]\nProjectPaths1=a/" + name_a + "\nProjectPaths2=b/" + name_b +
                           "\nReportDir=" + f.out + "\n[MultiReports]\nWarnings=1\nOptimization=1\n"
                           "Reduction=1\nUses=1\nReductionReportSections=-1\nWarningsReportSections=-1\n");
    auto h = f.Make();
    h->AnalyzeAndReport();
    EXPECT_EQ("", h->GetErrorText());
    if (uses) *uses = ReadFile(f.out + "/Uses.txt");
    std::vector<int> hits;
    // The pairs give a kind and its number of sections: 2 + 1 + 4 + 3 make 10 counts in a fixed
    // order. Index 3 is therefore section 1 of kind 56, after the two of kind 54 and the one of
    // kind 55.
    for (const auto& [kind, sections] : {std::pair{54, 2}, std::pair{55, 1}, std::pair{56, 4}, std::pair{57, 3}})
      for (int section = 1; section <= sections; ++section) hits.push_back(h->GetReportHits(kind, section));
    return hits;
  };
  const std::vector<int> named = run("A.cvp", "B.cvp", nullptr);
  EXPECT_EQ(1, named[3]);  // NeverCalled: never used (MRED1)
  std::string uses;
  // The comparison covers all ten counts. NeverCalled and the units used by all projects depend on
  // both members being seen, so taking the two App.cvp for one project would show here.
  EXPECT_EQ(named, run("App.cvp", "App.cvp", &uses));
  EXPECT_THAT(uses, HasSubstr("Shared referenced by:\r\n\r\na/App.cvp\r\nb/App.cvp\r\n"));
  // A member whose file name no other member has keeps its bare name.
  EXPECT_EQ(named, run("App.cvp", "B.cvp", &uses));
  EXPECT_THAT(uses, HasSubstr("Shared referenced by:\r\n\r\nApp.cvp\r\nB.cvp\r\n"));
}

}  // namespace
}  // namespace reports_test
