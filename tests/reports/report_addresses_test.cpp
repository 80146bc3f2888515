// The addresses the graphical program opens for a report or a section: the
// file per format and file mode, and anchors that the written pages hold.

#include <set>

#include <gtest/gtest.h>

#include "foundation/exceptions.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/code_handler_run.h"
#include "reports/framework/report_addresses.h"
#include "reports/framework/report_base.h"
#include "reports/framework/report_list_builder.h"
#include "reports/report_classes.h"
#include "run_fixture.h"

namespace reports_test {
namespace {

using reports::framework::GetReportFileName;
using reports::framework::GetReportUrl;
using reports::framework::TReportOutput;

// A made-up project with one HTML page per report inside a frame set. The tests copy it and change
// single fields, so each expectation shows the effect of that field. No file needs to exist at
// these paths.
TReportOutput HtmlFramesProject() {
  TReportOutput o;
  o.HasProject = true;
  o.MultipleReportFiles = true;
  o.UsesHtmlFrames = true;
  o.ReportFormat = 1;
  o.OutputFileName = "/r/out/Inventory.htm";
  o.MainFile = "/p/Inventory.dpr";
  o.CompilerTarget = 87;
  return o;
}

TEST(ReportAddresses, FileAndAnchorPerFormatAndFileMode) {
  TReportOutput o = HtmlFramesProject();
  // The last argument asks for the frame page, named after the output file with "_Index" added;
  // without it the address is the report's own page. The anchor is the section title with its
  // blanks removed and its commas and brackets kept.
  EXPECT_EQ("/r/out/Inventory_Index.htm#Variablesthatareset,butneverreferenced", GetReportUrl(o, 4, 5, true));
  EXPECT_EQ("/r/out/Warnings.htm#Variablesthatareset,butneverreferenced", GetReportUrl(o, 4, 5, false));
  // Section 0 stands for the report as a whole, so the anchor is the report's title. File names
  // keep their blanks where anchors lose them, as "Strong Warnings.htm#StrongWarnings" below
  // shows.
  EXPECT_EQ("/r/out/Warnings.htm#Warnings", GetReportUrl(o, 4, 0, false));
  EXPECT_EQ("/r/out/Control Alignment.htm#Verticalalignmentleft(maxallowedspaceis10pixels)", GetReportUrl(o, 45, 2, false));
  EXPECT_EQ("/r/out/Totals.htm#Metrics", GetReportUrl(o, 12, 1, false));
  EXPECT_EQ("/r/out/Strong Warnings.htm#StrongWarnings", GetReportUrl(o, 3, 0, false));
  o.UsesHtmlFrames = false;
  // Without frames there is no index page to open, so the same request for it now gives the
  // report's own page.
  EXPECT_EQ("/r/out/Warnings.htm", GetReportFileName(o, 4, true));
  o.ReportFormat = 0;
  EXPECT_EQ("/r/out/Warnings.txt", GetReportFileName(o, 4, true));
  o.ReportFormat = 2;
  EXPECT_EQ("/r/out/Warnings.xml", GetReportFileName(o, 4, false));
  o.MultipleReportFiles = false;
  o.OutputFileName = "/r/out/All.txt";
  // With a single output file its name is used as given: it stays ".txt" although the format is
  // still 2 from the step above.
  EXPECT_EQ("/r/out/All.txt#StrongWarnings", GetReportUrl(o, 3, 7, true));
  EXPECT_EQ("", GetReportFileName(TReportOutput{}, 4, true));
}

TEST(ReportAddresses, SectionWithoutTitleIsAnError) {
  const TReportOutput o = HtmlFramesProject();
  const int past_last = options::SectionCountOfKind(4) + 1;
  // Caught by hand because the message is checked as well as the type; FAIL covers the case where
  // nothing is thrown.
  try {
    GetReportUrl(o, 4, past_last, false);
    FAIL() << "no error";
  } catch (const foundation::EOwnHandledError& e) {
    EXPECT_EQ("Cannot find SectionIdx=" + std::to_string(past_last), e.what());
  }
  EXPECT_THROW(GetReportUrl(o, 21, 1, false), foundation::EOwnHandledError);  // Subprogram Index: no list
}

// The anchors of a page: every <a name="..."> in it.
std::set<std::string> Anchors(const std::string& page) {
  std::set<std::string> names;
  const std::string open = "<a name=\"";
  for (auto at = page.find(open); at != std::string::npos; at = page.find(open, at + 1)) {
    const auto start = at + open.size();
    // The name runs up to the next quote. If there were none, the length would reach past the end
    // and substr would cut it to the rest of the page.
    names.insert(page.substr(start, page.find('"', start) - start));
  }
  return names;
}

TEST(ReportAddresses, EverySectionAddressLandsOnItsSectionInTheWrittenPages) {
  RunFixture f;
  auto h = std::make_unique<TProjectHandler>("", true, reports::framework::CodeHandlerRunFactory(), f.table, f.app);
  auto& o = h->ProjectOptions().Options();
  o.Parser.Path = std::string(CVX_SOURCE_DIR) + "/examples/Inventory.dpr";
  o.ReportDir = f.out;
  o.ReportFormat = 1;
  for (int kind = 3; kind <= 53; ++kind) {
    o.ReportOn[kind] = true;
    // Sets every bit, so no section is missing from the pages because it was switched off.
    o.SectionSets[kind] = ~0ull;
  }
  h->AnalyzeAndReport();
  // Stops here on a failed run, since the pages read below would be absent or incomplete.
  ASSERT_EQ("", h->GetErrorText());

  TReportOutput out = HtmlFramesProject();
  // The two paths must come from the real run, as the ones in the made-up project lead to no
  // written page.
  out.OutputFileName = h->GetReportOutputFileName();
  out.MainFile = o.Parser.Path;
  const auto titles = reports::framework::SectionTitlesFromClassTable(reports::StandardReportClasses());
  int checked = 0;
  for (int kind = 3; kind <= 53; ++kind) {
    const std::string file = GetReportFileName(out, kind, false);
    const std::set<std::string> anchors = Anchors(ReadFile(file));
    if (anchors.empty()) continue;
    for (int section = 1; section <= options::SectionCountOfKind(kind); ++section) {
      // A section the page holds, known by the title its report writes.
      if (!anchors.count(reports::framework::AnchorOfTitle(titles(kind, section)))) continue;
      const std::string url = GetReportUrl(out, kind, section, false);
      // An address without "#" fails here too: find gives npos, adding 1 wraps to 0, and the whole
      // address is looked up as an anchor.
      EXPECT_TRUE(anchors.count(url.substr(url.find('#') + 1))) << url;
      ++checked;
    }
  }
  // Both skips above could pass over everything and leave the test green, so a minimum number of
  // compared sections is required.
  EXPECT_GT(checked, 150);
}

// Without a written page: the title of every catalogued section's address is
// the title its report writes (Conditional Symbols adds the target's directives).
TEST(ReportAddresses, AddressTitlesAreTheTitlesTheReportsWrite) {
  const auto titles = reports::framework::SectionTitlesFromClassTable(reports::StandardReportClasses());
  const TReportOutput out = HtmlFramesProject();
  for (int kind = 1; kind <= options::kReportKindCount; ++kind) {
    const auto list = options::SectionCatalogue(kind, true);
    for (int section = 1; section <= static_cast<int>(list.size()); ++section) {
      // The catalogue list is zero-based and sections count from 1: section 1 is list[0].
      SCOPED_TRACE(list[static_cast<std::size_t>(section - 1)]);
      // Both titles are compared in their anchor form, since that is the part an address carries;
      // a difference in blanks alone does not matter.
      EXPECT_EQ(reports::framework::AnchorOfTitle(titles(kind, section)),
                reports::framework::AnchorOfTitle(reports::framework::SectionTitleOfAddress(out, kind, section)));
    }
  }
  TReportOutput delphi5 = out;
  delphi5.CompilerTarget = 5;
  EXPECT_EQ("Conditional symbols/expressions that were evaluated as false ($IFDEF)",
            reports::framework::SectionTitleOfAddress(delphi5, 31, 4));
}

}  // namespace
}  // namespace reports_test
