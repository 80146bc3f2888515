/*
 * Runs a project handler over stub report classes, then calls CreateChmFile on the folder that
 * holds the HTML output and checks the .hhp, .hhc and .hhk files it leaves there. The central
 * check ties two separately produced texts together: the links of the contents file against the
 * anchors found in the pages. Handler and request share the fixture's options and class table, so
 * a test changes options on the handler and the request sees them. Pages must be written by
 * AnalyzeAndReport before links can be compared with them; the missing-compiler test needs no
 * pages and just creates the folder.
 */
#include "reports/framework/chm_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/path_utils.h"
#include "foundation/process.h"
#include "foundation/string_utils.h"
#include "options/app_options.h"
#include "reports/framework/chm_producer.h"
#include "reports/framework/code_report.h"
#include "reports/framework/project_handler.h"
#include "reports/framework/report_class_table.h"
#include "tests/reports/framework/report_test_support.h"

namespace reports::framework {
namespace {

using ::testing::HasSubstr;

// A report of one kind whose sections hold one item each; its section titles
// need no report object of a run, as the contents builder asks a lookup-only one.
template <int K>
class TSectionsReport : public TAbsCodeReport {
 public:
  using TAbsCodeReport::TAbsCodeReport;
  void WriteBody() override {
    // Sections count from 1, so the count itself is a valid section number and the loop includes
    // it.
    for (int s = 1; s <= options::SectionCountOfKind(K); ++s)
      WriteSection(K, s, 0, true, GetSectionTitle(s),
                   [](std::vector<TReportItem>& items) { items.push_back({"Item", nullptr, 1}); });
  }
  // The title depends on K and the section alone, so an object made for a run and one made for
  // lookup give the same text.
  std::string GetSectionTitle(int section) const override {
    // The double quotes are here on purpose: the contents test expects them as apostrophes.
    if (K == 8 && section == 1) return R"(Type names that do not start with "T")";
    // Holds characters that HTML must escape; section 1 is expected as "Case: &amp; &lt;odd&gt;
    // 1".
    if (K == 9) return "Case: & <odd> " + std::to_string(section);
    return "Subprogram section " + std::to_string(section);
  }
};

// Enters kind K with two creators, one for a report that takes part in a run and one for an object
// that is just asked for its titles.
template <int K>
void RegisterSections(TReportClassTable& table) {
  TReportClass cls;
  cls.ClassName = ReportClassNameOfKind(K);
  cls.Create = [](const TReportPropertyBag& bag, int kind) -> std::unique_ptr<TAbsCodeReport> {
    return std::make_unique<TSectionsReport<K>>(bag, kind);
  };
  cls.CreateForLookup = [](TReportFormat format) -> std::unique_ptr<TAbsCodeReport> {
    return std::make_unique<TSectionsReport<K>>(TAbstractReport::TLookupOnly{}, format);
  };
  table.Register(K, cls);
}

// Ampersands are replaced last. In "&amp;lt;" no earlier pair matches, so the result is the
// literal text "&lt;"; replacing "&amp;" first would turn it into "<".
std::string Unescape(std::string s) {
  for (const auto& [from, to] : {std::pair{"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
    s = foundation::StringReplaceAll(s, from, to);
  return s;
}

// The Local values of a sitemap file, unescaped.
std::vector<std::string> SitemapLinks(const std::string& text) {
  std::vector<std::string> links;
  const std::string start = "<param name=\"Local\" value=\"";
  // Each round moves pos past the opening text, so the next search starts inside the value and
  // cannot find the same entry twice. The value ends at the next raw quote. A heading without a
  // Local parameter adds nothing to the result.
  for (std::size_t pos = text.find(start); pos != std::string::npos; pos = text.find(start, pos)) {
    pos += start.size();
    links.push_back(Unescape(text.substr(pos, text.find('"', pos) - pos)));
  }
  return links;
}

class ReportsFrameworkChm : public ::testing::Test {
 protected:
  // Switches every report off before turning on the four registered kinds, so that no kind without
  // a class here is asked for.
  ReportsFrameworkChm() : data_home_(tmp_.Path()) {
    RegisterSections<8>(table_);
    RegisterSections<9>(table_);
    RegisterSections<12>(table_);
    RegisterSections<14>(table_);
    handler_ = std::make_unique<TProjectHandler>("", true, reports_test::StubFactory({}), table_, app_);
    auto& o = handler_->ProjectOptions().Options();
    o.Parser.Path = tmp_.File("Demo.dpr");
    o.ReportDir = Folder();
    o.ReportFormat = 1;
    o.MultipleReportFiles = true;
    o.ReportOn.fill(false);
    for (int kind : {8, 9, 12, 14}) {
      o.ReportOn[kind] = true;
      o.SectionSets[kind] = options::AllSectionsUpTo(options::SectionCountOfKind(kind));
    }
    o.SectionsInTree = true;
    app_.Options().AutoSave = false;
    // Makes "Subprogram section 3" appear as "Routine section 3" in the contents, which the first
    // test looks for.
    app_.Options().SubprogramDisplay = "routine";
  }

  std::string Folder() const { return tmp_.File("out"); }
  // The request holds pointers to the fixture's options, not copies, and its callback captures
  // this, so it must not outlive the fixture.
  TChmRequest Request() {
    TChmRequest r;
    r.ProjectOptions = &handler_->ProjectOptions();
    r.AppOptions = &app_.Options();
    r.Folder = Folder();
    r.ProjectName = "Demo";
    r.StatusCallback = [this](const std::string& text) { status_.push_back(text); };
    r.SectionTitle = SectionTitlesFromClassTable(table_);
    return r;
  }

  // Declaration order matters: data_home_ is built from the path of tmp_, and handler_ comes after
  // the table and options passed to it, so it is destroyed before them.
  reports_test::TempDir tmp_;
  reports_test::ScopedDataHome data_home_;
  options::TAppOptionsHandler app_;
  TReportClassTable table_;
  std::unique_ptr<TProjectHandler> handler_;
  std::vector<std::string> status_;
};

TEST_F(ReportsFrameworkChm, ContentsLinkToTheAnchorsTheReportsWrote) {
  handler_->AnalyzeAndReport();
  ASSERT_TRUE(std::filesystem::exists(Folder() + "/Convention Compliance.htm"));
  // Without compiling, writing the project files is the one step that reports a status.
  handler_->ProjectOptions().Options().CompileChmProject = false;
  const TChmResult result = CreateChmFile(Request());
  EXPECT_FALSE(result.CompileRequested);
  EXPECT_THAT(status_, ::testing::ElementsAre("Creating CHM project files"));
  const std::string hhc = reports_test::ReadFile(Folder() + "/Demo.hhc");
  const std::vector<std::string> links = SitemapLinks(hhc);
  // Status, 4 reports, 22 + 3 + 1 + 24 sections.
  EXPECT_EQ(1u + 4 + 22 + 3 + 1 + 24, links.size());
  int with_anchor = 0;
  for (const std::string& link : links) {
    SCOPED_TRACE(link);
    // Without a '#', hash is npos and substr returns the whole link as the page name.
    const auto hash = link.find('#');
    const std::string page = link.substr(0, hash);
    if (page == "Status.htm") continue;  // Status has no class in this test
    const std::string html = reports_test::ReadFile(Folder() + "/" + page);
    ASSERT_FALSE(html.empty());
    // Such a link opens the page at its top, so finding a non-empty page is enough.
    if (hash == std::string::npos) continue;
    ++with_anchor;
    EXPECT_EQ(1u, reports_test::HtmlAnchors(html).count(link.substr(hash + 1)));
  }
  // That makes 49 of the 55 links. Status, the four report links and the link of the report with a
  // single section carry no anchor.
  EXPECT_EQ(22 + 3 + 24, with_anchor);
  // Quotes of a title become apostrophes; markup characters stay text.
  EXPECT_THAT(hhc, HasSubstr("Type names that do not start with 'T'"));
  EXPECT_THAT(hhc, HasSubstr("Case: &amp; &lt;odd&gt; 1"));
  EXPECT_THAT(hhc, HasSubstr("Routine section 3"));
  const std::string hhp = reports_test::ReadFile(Folder() + "/Demo.hhp");
  EXPECT_THAT(hhp, HasSubstr("Default topic=Status.htm\r\n"));
  // The adjacent lines also prove an absence: Status.htm would sort before Totals.htm, but no such
  // page was written, although it is still named as the default topic.
  EXPECT_THAT(hhp, HasSubstr("[FILES]\r\nComplexity.htm\r\nConvention Compliance.htm\r\n"
                             "Inconsistent Case.htm\r\nTotals.htm\r\n"));
  // The first empty list must also start at the last "<ul>", so the index has no filled list after
  // it.
  EXPECT_EQ(reports_test::ReadFile(Folder() + "/Demo.hhk").find("<ul>\r\n</ul>"),
            reports_test::ReadFile(Folder() + "/Demo.hhk").rfind("<ul>"));
}

TEST_F(ReportsFrameworkChm, MissingCompilerIsReportedAndTheRunGoesOn) {
  // No report run precedes this, so the output folder has to be made by hand.
  std::filesystem::create_directories(Folder());
  handler_->ProjectOptions().Options().CompileChmProject = true;
  app_.Options().ChmCompilerPath = tmp_.File("no-hhc");
  const TChmResult result = CreateChmFile(Request());
  EXPECT_TRUE(result.CompileRequested);
  EXPECT_FALSE(result.Compiled);
  EXPECT_EQ("Cannot find " + tmp_.File("no-hhc"), result.Error);
  EXPECT_THAT(status_, ::testing::ElementsAre("Creating CHM project files", "Compiling CHM project",
                                              "CHM project not compiled: Cannot find " + tmp_.File("no-hhc")));
  // The project files are written before the compiler is looked for, so they remain when it cannot
  // be found.
  for (const char* ext : {".hhp", ".hhc", ".hhk"})
    EXPECT_TRUE(std::filesystem::exists(Folder() + "/Demo" + ext)) << ext;
}

TEST_F(ReportsFrameworkChm, ChmcmdCompilesTheHtmlRun) {
  if (FindHelpCompiler("chmcmd").empty() || FindHelpCompiler("chmls").empty())
    GTEST_SKIP() << "chmcmd/chmls (fp-utils) not installed";
  handler_->ProjectOptions().Options().SectionSets[12] = 0;  // an empty contents level
  handler_->AnalyzeAndReport();
  handler_->ProjectOptions().Options().CompileChmProject = true;
  app_.Options().ChmCompilerPath = "chmcmd";
  const TChmResult result = CreateChmFile(Request());
  EXPECT_TRUE(result.Compiled) << result.Error;
  ASSERT_TRUE(std::filesystem::exists(Folder() + "/Demo.chm"));
  const std::string lister = tmp_.File("list.sh");
  // The temporary stream closes at the end of this statement, so the script is complete before it
  // runs. Its exit code is that of chmls, its last command.
  std::ofstream(lister) << "#!/bin/sh\nchmls \"$1\" > \"$2\" 2>&1\n";
  std::filesystem::permissions(lister, std::filesystem::perms::owner_all);
  // Starts at a value that fails the check below if the call leaves it unset.
  int exit_code = -1;
  foundation::ExecuteAndWait(lister, Folder(), {Folder() + "/Demo.chm", tmp_.File("list.txt")},
                             exit_code);
  EXPECT_EQ(0, exit_code);
  const std::string listing = reports_test::ReadFile(tmp_.File("list.txt"));
  for (const char* page : {"/Convention Compliance.htm", "/Inconsistent Case.htm", "/Totals.htm",
                           "/Complexity.htm", "/Demo.hhc"})
    EXPECT_THAT(listing, HasSubstr(page));
}

TEST_F(ReportsFrameworkChm, CombinedFileContents) {
  handler_->ProjectOptions().Options().MultipleReportFiles = false;
  handler_->AnalyzeAndReport();
  const std::string combined = foundation::ExtractFileName(handler_->GetReportOutputFileName());
  TChmRequest request = Request();
  request.CombinedFile = combined;
  CreateChmFile(request);
  const std::string html = reports_test::ReadFile(Folder() + "/" + combined);
  ASSERT_FALSE(html.empty());
  const auto anchors = reports_test::HtmlAnchors(html);
  for (const std::string& link : SitemapLinks(reports_test::ReadFile(Folder() + "/Demo.hhc"))) {
    SCOPED_TRACE(link);
    // rfind with position 0 tests for a prefix: it returns 0 only if the link starts with the
    // combined file name and '#'. In this mode even the report links need an anchor, since they
    // share one page.
    ASSERT_EQ(0u, link.rfind(combined + "#", 0));
    if (link == combined + "#StatusReport") continue;  // Status has no class in this test
    EXPECT_EQ(1u, anchors.count(link.substr(combined.size() + 1)));
  }
  EXPECT_THAT(reports_test::ReadFile(Folder() + "/Demo.hhp"), HasSubstr("Default topic=" + combined));
}

}  // namespace
}  // namespace reports::framework
