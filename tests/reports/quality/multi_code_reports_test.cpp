// The multi-project Warnings, Optimization and Reduction reports on two
// member projects that share a unit (tests/data/reports/multi_code).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/reports/expected_findings.h"
#include "reports/framework/code_handler_member_run.h"
#include "reports/framework/multi_project_handler.h"
#include "tests/reports/run_fixture.h"

namespace reports_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr int kMultiWarnings = 54, kMultiOptimization = 55, kMultiReduction = 56;

// Projects A and B both use Shared; only B uses Extra, whose class
// overrides TBase.Go. Projects C and D share Plain, which has nothing virtual.
struct MultiCodeFixture {
  TempDir dir;
  ScopedDataHome home{dir.Path() + "/data"};
  options::TAppOptionsHandler app;
  TReportClassTable table = reports::StandardReportClasses();
  std::string cvm = dir.File("All.cvm");
  std::string out = dir.File("out");

  explicit MultiCodeFixture(int format, const std::string& first = "A", const std::string& second = "B") {
    const std::string sources = FixtureFolder("multi_code");
    const std::string search = "[Project]\nSearchDirs=" + sources + "\n";
    for (const std::string& member : {first, second})
      Write(member + ".cvp", search + "Path=" + sources + "/" + member + ".dpr\n");
    Write("All.cvm", "[MultiGeneral]\nProjectPaths1=" + first + ".cvp\nProjectPaths2=" + second +
                         ".cvp\nReportDir=" + out + "\nReportFormat=" + std::to_string(format) +
                         "\n[MultiReports]\nWarnings=1\nOptimization=1\nReduction=1\n");
  }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir.File(name), std::ios::binary) << text;
  }
  std::unique_ptr<TMultiProjectHandler> Make() {
    auto h = std::make_unique<TMultiProjectHandler>(cvm, true, CodeHandlerMemberRunFactory(), table, app);
    h->FixedRunTime = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 50));
    return h;
  }
  std::unique_ptr<TMultiProjectHandler> Run(
      const std::function<void(options::TMultiProjectOptions&)>& change = {}) {
    auto h = Make();
    if (change) change(h->MultiOptions().Options());
    h->AnalyzeAndReport();
    EXPECT_EQ("", h->GetErrorText());
    return h;
  }
  std::string Report(const std::string& file) const { return ReadFile(out + "/" + file); }
  // The report with the lines that name the temporary folder fixed.
  std::string Portable(const std::string& file) const {
    std::istringstream in(Report(file));
    std::string line, text;
    while (std::getline(in, line, '\n')) {
      if (line.find(dir.Path()) != std::string::npos) line = "[a line naming the fixture folder]\r";
      text += line + "\n";
    }
    return text;
  }
};

// The items of one section in the text report: the first word of each line
// between the section's header and the next empty pair of lines.
std::vector<std::string> SectionNames(const std::string& text, const std::string& code) {
  std::vector<std::string> names;
  const std::size_t header = text.find("\r\n" + code + "-");
  if (header == std::string::npos) return names;
  std::istringstream in(text.substr(text.find("\r\n\r\n", header) + 4));
  std::string line;
  int empty = 0;
  while (std::getline(in, line, '\n') && empty < 2) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) {
      ++empty;
      continue;
    }
    empty = 0;
    names.push_back(line.substr(0, line.find(' ')));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Each flag is judged over the code of both projects.
TEST(MultiCodeReports, SectionsJudgeTheSharedUnitOverAllProjects) {
  MultiCodeFixture f(0);
  auto h = f.Run();
  const std::string warnings = f.Report("Warnings.txt"), reduction = f.Report("Reduction.txt");
  using V = std::vector<std::string>;
  // UsedByB is used only inside Shared in project A, but B calls it.
  EXPECT_EQ(V({"InsideOnly"}), SectionNames(warnings, "MWAR1")) << warnings;
  EXPECT_EQ(V({"Helper"}), SectionNames(warnings, "MWAR2")) << warnings;
  // Go is overridden in Extra, which only project B uses.
  EXPECT_EQ(V({"Run"}), SectionNames(f.Report("Optimization.txt"), "MOPT1"));
  EXPECT_EQ(V({"NeverUsed"}), SectionNames(reduction, "MRED1")) << reduction;
  EXPECT_EQ(V({"Compute"}), SectionNames(reduction, "MRED2")) << reduction;
  // Compute and InBoth are called once in each project, from two places;
  // OnceInA is called once, from A alone.
  EXPECT_EQ(V({"InsideOnly", "Local", "OnceInA"}), SectionNames(reduction, "MRED3")) << reduction;
  EXPECT_EQ(V({"Helper"}), SectionNames(reduction, "MRED4")) << reduction;
  EXPECT_EQ(3, h->GetReportHits(kMultiReduction, 3));
}

TEST(MultiCodeReports, HitCountsOfDisabledHiddenAndSkippedSections) {
  {
    SCOPED_TRACE("disabled section and skipped routine sections");
    MultiCodeFixture f(0);
    auto h = f.Make();
    h->AnalyzeAndReport();
    ASSERT_EQ(1, h->GetReportHits(kMultiReduction, 2));
    ASSERT_EQ(3, h->GetReportHits(kMultiReduction, 3));
    // A second run without the routine sections keeps their counts.
    h->MultiOptions().Options().SectionSets[kMultiWarnings] = 0b01;
    h->MultiOptions().Options().ShowSubprograms = false;
    h->AnalyzeAndReport();
    EXPECT_EQ(-1, h->GetReportHits(kMultiWarnings, 2));
    EXPECT_EQ(1, h->GetReportHits(kMultiWarnings, 1));
    EXPECT_EQ(1, h->GetReportHits(kMultiReduction, 2));
    EXPECT_EQ(3, h->GetReportHits(kMultiReduction, 3));
    EXPECT_EQ(1, h->GetOldReportHits(kMultiReduction, 2));
    const std::string reduction = f.Report("Reduction.txt");
    EXPECT_THAT(reduction, HasSubstr("MRED1-"));
    EXPECT_THAT(reduction, Not(HasSubstr("MRED2-")));
  }
  {
    SCOPED_TRACE("nothing found, empty sections hidden");
    MultiCodeFixture f(0, "C", "D");
    auto h = f.Run([](options::TMultiProjectOptions& o) { o.HideZeroItems = true; });
    EXPECT_EQ(0, h->GetReportHits(kMultiOptimization, 1));
    const std::string text = f.Report("Optimization.txt");
    EXPECT_THAT(text, HasSubstr("            (none)\r\n"));
    EXPECT_THAT(text, Not(HasSubstr("MOPT1-")));
  }
  {
    SCOPED_TRACE("disabled optimization section");
    MultiCodeFixture f(0);
    auto h = f.Run([](options::TMultiProjectOptions& o) { o.SectionSets[kMultiOptimization] = 0; });
    // Its count is 0, as when it is empty and hidden, and the report says "(none)".
    EXPECT_EQ(0, h->GetReportHits(kMultiOptimization, 1));
    const std::string text = f.Report("Optimization.txt");
    EXPECT_THAT(text, HasSubstr("            (none)\r\n"));
    EXPECT_THAT(text, Not(HasSubstr("MOPT1-")));
  }
}

TEST(MultiCodeReports, GoldenFilesInEachFormat) {
  const char* ext[] = {"txt", "htm", "xml"};
  for (int format = 0; format <= 2; ++format) {
    MultiCodeFixture f(format);
    f.Run();
    for (const char* name : {"Warnings", "Optimization", "Reduction"}) {
      SCOPED_TRACE(name);
      ExpectGolden(f.Portable(std::string(name) + "." + ext[format]),
                   std::string("conventions/Multi") + name + "." + ext[format]);
    }
  }
}

}  // namespace
}  // namespace reports_test
