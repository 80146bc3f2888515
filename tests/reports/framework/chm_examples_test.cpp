// The bundled example's HTML run with its compiled help: every contents link
// of the help project names a written page and an anchor that page holds, and
// the help compiler turns the run into a help file that lists every page.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "foundation/process.h"
#include "foundation/string_utils.h"
#include "options/app_options.h"
#include "reports/framework/chm_producer.h"
#include "reports/framework/project_handler.h"
#include "reports/framework/code_handler_run.h"
#include "reports/report_classes.h"
#include "tests/reports/framework/report_test_support.h"

namespace reports::framework {
namespace {

std::vector<std::string> SitemapLinks(const std::string& text) {
  std::vector<std::string> links;
  const std::string start = "<param name=\"Local\" value=\"";
  // pos moves past the marker in the body, so each search starts after the previous match and the
  // loop ends.
  for (std::size_t pos = text.find(start); pos != std::string::npos; pos = text.find(start, pos)) {
    pos += start.size();
    std::string link = text.substr(pos, text.find('"', pos) - pos);
    // Ampersands are decoded last. Done first, an escaped ampersand followed by lt; would form a
    // new entity and be decoded a second time.
    for (const auto& [from, to] :
         {std::pair{"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
      link = foundation::StringReplaceAll(link, from, to);
    links.push_back(link);
  }
  return links;
}

TEST(ReportsFrameworkChmExamples, HelpOfTheExampleRun) {
  reports_test::TempDir dir;
  reports_test::ScopedDataHome home(dir.Path() + "/data");
  options::TAppOptionsHandler app;
  app.Options().AutoSave = false;
  const TReportClassTable table = reports::StandardReportClasses();
  TProjectHandler h("", true, CodeHandlerRunFactory(), table, app);
  auto& o = h.ProjectOptions().Options();
  o.Parser.Path = std::string(CVX_SOURCE_DIR) + "/examples/Inventory.dpr";
  const std::string out = dir.Path() + "/out";
  o.ReportDir = out;
  o.ReportFormat = 1;
  o.CreateChmProjectFiles = true;
  o.SectionsInTree = true;
  o.HideZeroItems = false;
  // Turns on kinds 3 to 53 with all 64 section bits set, so no section is left out by selection.
  for (int kind = 3; kind <= 53; ++kind) {
    o.ReportOn[kind] = true;
    o.SectionSets[kind] = ~0ull;
  }
  // Both tools are needed: one builds the help file and the other lists it. Without them the run
  // still writes the project files, and the link checks below still count before the test is
  // skipped.
  const bool compile = !FindHelpCompiler("chmcmd").empty() && !FindHelpCompiler("chmls").empty();
  o.CompileChmProject = compile;
  h.AnalyzeAndReport();
  ASSERT_EQ("", h.GetErrorText());

  const std::string hhc = reports_test::ReadFile(out + "/Inventory.hhc");
  ASSERT_FALSE(hhc.empty());
  const std::vector<std::string> links = SitemapLinks(hhc);
  EXPECT_GT(links.size(), 100u);
  std::map<std::string, std::set<std::string>> anchors;
  for (const std::string& link : links) {
    SCOPED_TRACE(link);
    const auto hash = link.find('#');
    // For a link without an anchor hash is npos, and substr then returns the whole link as the
    // page.
    const std::string page = link.substr(0, hash);
    // Links can share a page, so it is read once and its anchors kept; the keys later serve as the
    // list of pages to look for in the help file.
    if (!anchors.count(page)) {
      const std::string html = reports_test::ReadFile(out + "/" + page);
      ASSERT_FALSE(html.empty()) << "no page " << page;
      anchors[page] = reports_test::HtmlAnchors(html);
    }
    if (hash != std::string::npos) {
      EXPECT_EQ(1u, anchors[page].count(link.substr(hash + 1)));
    }
  }
  if (!compile) GTEST_SKIP() << "chmcmd/chmls (fp-utils) not installed";
  ASSERT_TRUE(std::filesystem::exists(out + "/Inventory.chm"));
  const std::string lister = dir.Path() + "/list.sh";
  // The temporary stream closes at the end of this statement, so the script is complete before it
  // is run. It sends the lister's output to the file named by its second argument.
  std::ofstream(lister) << "#!/bin/sh\nchmls \"$1\" > \"$2\" 2>&1\n";
  std::filesystem::permissions(lister, std::filesystem::perms::owner_all);
  // Starts at -1 so that a code left unset cannot pass as success.
  int exit_code = -1;
  foundation::ExecuteAndWait(lister, out, {out + "/Inventory.chm", dir.Path() + "/list.txt"}, exit_code);
  EXPECT_EQ(0, exit_code);
  const std::string listing = reports_test::ReadFile(dir.Path() + "/list.txt");
  for (const auto& [page, unused] : anchors) EXPECT_THAT(listing, ::testing::HasSubstr("/" + page));
}

}  // namespace
}  // namespace reports::framework
