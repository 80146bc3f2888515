// The console forms of the project and multi-project handlers over runs whose reports
// count what the test tells them: the limits are checked inside the run, a
// violation ends it with its lines, before the save of the project file.
// (No report of the program counts hits yet, so the process tests cannot
// reach a violation.)

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <utility>

#include <fstream>

#include "cmdline/console_program.h"
#include "cmdline/console_wiring.h"
#include "reports/framework/multi_project_handler.h"
#include "reports/framework/code_handler_member_run.h"
#include "tests/reports/framework/report_fixture.h"

namespace cmdline_test {
namespace {

using namespace reports_test;

struct ConsoleFormFixture : HandlerRunFixture {
  cmdline::TLimitChecker limits;

  ConsoleFormFixture() {
    table.Register(2, {"TStatusReport", &MakeReport<TTestReport>, nullptr});
    table.Register(4, {"TWarningReport", &MakeReport<TCountingReport>, nullptr});
    table.Register(5, {"TOptimizationReport", &MakeReport<TCountingReport>, nullptr});
  }
  // The handler's console form points at limits.
  ~ConsoleFormFixture() { handler.reset(); }

  // An unsaved project named by "/P", with Warnings and Optimization on.
  TProjectHandler& Make(const std::string& limits_text) {
    if (!limits_text.empty()) limits.LoadFromText(limits_text, "limits.txt");
    options::TProjectOptions& o = MakeHandler().ProjectOptions().Options();
    o.ReportOn[4] = o.ReportOn[5] = true;
    o.SectionSets[4] = o.SectionSets[5] = ~0ull;
    handler->SetProjectFile(dir.File("App.cvp"));
    cmdline::MakeConsoleForm(*handler, &limits);
    return *handler;
  }

  // The run's error text ("" when it held).
  std::string Run() {
    try {
      handler->AnalyzeAndReport();
    } catch (const cmdline::EConsoleRunFailed& e) {
      return e.what();
    }
    return {};
  }
  bool Saved() const { return std::filesystem::exists(dir.File("App.cvp")); }
};

// Items the reports find, the limits file and the error the run ends with ("" none).
struct LimitCase {
  const char* name;
  std::map<std::pair<int, int>, int> items;
  const char* limits;
  const char* error;
};

TEST(CmdlineConsoleForm, LimitsAreCheckedInsideTheRun) {
  const LimitCase kCases[] = {
      {"exceeded", {{{4, 5}, 7}}, "WARN5=3\n", "\nWARN5: max 3 expected, was 7"},
      {"equal counts pass, names ignore case", {{{4, 5}, 7}}, "warn5=7\n", ""},
      {"limit 0 and one item", {{{4, 5}, 1}}, "WARN5=0\n", "\nWARN5: max 0 expected, was 1"},
      {"limit 0 and no item", {{{4, 5}, 0}}, "WARN5=0\n", ""},
      {"kinds ascend, not the file's order",
       {{{4, 5}, 7}, {{5, 1}, 2}},
       "OPTI1=0\nWARN5=3\n",
       "\nWARN5: max 3 expected, was 7\nOPTI1: max 0 expected, was 2"},
      {"a section without an entry", {{{4, 5}, 7}}, "WARN6=0\n", ""},
      {"only comments", {{{4, 5}, 7}}, "nothing but comments\n", ""},
      {"no limits file", {{{4, 5}, 7}}, "", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    g_section_items = c.items;
    ConsoleFormFixture f;
    f.Make(c.limits);
    EXPECT_EQ(c.error, f.Run());
    // The reports are written either way, and "Done building" comes before the lines.
    EXPECT_TRUE(std::filesystem::exists(f.dir.Path() + "/out/Warnings.txt"));
    EXPECT_TRUE(std::filesystem::exists(f.dir.Path() + "/out/Status.txt"));
    ASSERT_FALSE(f.statuses.empty());
    EXPECT_EQ("Done building", f.statuses.back());
    // A violation leaves the project unsaved.
    EXPECT_EQ(*c.error == '\0', f.Saved());
  }
}

TEST(CmdlineConsoleForm, SwitchedOffSectionsAndKindsTakeNoPart) {
  g_section_items = {{{4, 5}, 7}};
  for (bool kind_off : {true, false}) {
    SCOPED_TRACE(kind_off);
    ConsoleFormFixture f;
    options::TProjectOptions& o = f.Make("WARN5=3\n").ProjectOptions().Options();
    if (kind_off)
      o.ReportOn[4] = false;
    else
      o.SectionSets[4] = ~0ull & ~(1ull << 4);
    EXPECT_EQ("", f.Run());
    EXPECT_TRUE(f.Saved());
  }
}

TEST(CmdlineConsoleForm, ParseErrorEndsTheRunBeforeTheReports) {
  g_section_items = {{{4, 5}, 7}};
  ConsoleFormFixture f;
  f.script.ErrorText = "Cannot find App.dpr";
  f.Make("WARN5=0\n");
  EXPECT_EQ("Cannot find App.dpr", f.Run());
  EXPECT_FALSE(std::filesystem::exists(f.dir.Path() + "/out"));
  EXPECT_FALSE(f.Saved());
}

// The multi-project's console form. No multi-project report counts hits
// yet: this one sets the counts of the test (kind, section) -> hits into the
// handler's options, as a counting report will.
reports::framework::TMultiProjectHandler* g_multi = nullptr;

class TMultiCountingReport : public TTestReport {
 public:
  TMultiCountingReport(const TReportPropertyBag& bag, int kind) : TTestReport(bag, kind) {
    body = [](TTestReport& r) {
      for (const auto& [where, count] : g_section_items)
        if (where.first == r.Kind()) g_multi->MultiOptions().SetReportHits(where.first, where.second, count);
    };
  }
};

TEST(CmdlineConsoleForm, MultiProjectLimitsAreCheckedBeforeItsSave) {
  const LimitCase kCases[] = {
      {"exceeded", {{{54, 1}, 2}}, "MWAR1=1\n", "\nMWAR1: max 1 expected, was 2"},
      {"equal counts pass", {{{54, 1}, 2}}, "mwar1=2\n", ""},
      {"a switched-off section", {{{54, 2}, 2}}, "MWAR2=0\n", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    g_section_items = c.items;
    TempDir dir;
    ScopedDataHome home{dir.Path() + "/data"};
    options::TAppOptionsHandler app;
    app.Options().AutoSave = true;
    TReportClassTable table;
    table.Register(54, {"TMultiWarningsReport", &MakeReport<TMultiCountingReport>, nullptr});
    std::ofstream(dir.File("App.dpr")) << "program App;\nbegin\nend.\n";
    std::ofstream(dir.File("App.cvp")) << "[Project]\nPath=" << dir.File("App.dpr") << "\n";
    const std::string cvm_text = "[MultiGeneral]\nProjectPaths1=App.cvp\nReportDir=out\nReportFormat=0\n"
                                 "[MultiReports]\nWarnings=1\nOptimization=0\nReduction=0\nUses=0\n";
    std::ofstream(dir.File("All.cvm")) << cvm_text;
    cmdline::TLimitChecker limits;
    limits.LoadFromText(c.limits, "limits.txt");
    std::vector<std::string> statuses;
    reports::framework::TMultiProjectHandler handler(
        dir.File("All.cvm"), true, reports::framework::CodeHandlerMemberRunFactory(), table, app,
        [&statuses](const std::string& text) { statuses.push_back(text); });
    handler.MultiOptions().Options().SectionSets[54] = 1;  // section 1 only
    cmdline::MakeConsoleForm(handler, &limits);
    g_multi = &handler;
    std::string error;
    try {
      handler.AnalyzeAndReport();
    } catch (const cmdline::EConsoleRunFailed& e) {
      error = e.what();
    }
    g_multi = nullptr;
    EXPECT_EQ(c.error, error);
    EXPECT_TRUE(std::filesystem::exists(dir.File("out/Warnings.txt")));
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ("Done building", statuses.back());
    // A violation leaves the multi-project unsaved.
    EXPECT_EQ(*c.error == '\0', ReadFile(dir.File("All.cvm")) != cvm_text);
  }
}

}  // namespace
}  // namespace cmdline_test
