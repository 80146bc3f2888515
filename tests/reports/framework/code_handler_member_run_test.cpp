#include "reports/framework/code_handler_member_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "options/app_options.h"
#include "reports/framework/report_class_table.h"
#include "tests/reports/framework/report_test_support.h"

namespace reports::framework {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Two programs share the unit Shared; ProjA also uses OnlyA.
class ReportsFrameworkMultiProjectRun : public ::testing::Test {
 protected:
  void SetUp() override {
    Write(tmp_.File("Shared.pas"),
          "unit Shared;\n"
          "interface\n"
          "procedure SharedProc;\n"
          "procedure CalledByB;\n"
          "var SharedVar: Integer;\n"
          "implementation\n"
          "procedure SharedProc;\n"
          "begin\n"
          "  SharedVar := 1;\n"
          "end;\n"
          "procedure CalledByB;\n"
          "begin\n"
          "end;\n"
          "end.\n");
    Write(tmp_.File("OnlyA.pas"),
          "unit OnlyA;\n"
          "interface\n"
          "procedure OnlyAProc;\n"
          "implementation\n"
          "procedure OnlyAProc;\n"
          "begin\n"
          "end;\n"
          "end.\n");
    Write(tmp_.File("ProjA.dpr"),
          "program ProjA;\nuses Shared, OnlyA;\nbegin\n  SharedProc;\n  OnlyAProc;\nend.\n");
    Write(tmp_.File("ProjB.dpr"),
          "program ProjB;\nuses Shared;\nbegin\n  SharedProc;\n  CalledByB;\n  CalledByB;\nend.\n");
    for (const char* name : {"ProjA", "ProjB"})
      Write(tmp_.File(std::string(name) + ".cvp"),
            "[Project]\nPath=" + tmp_.File(std::string(name) + ".dpr") + "\n");
  }

  reports_test::TempDir tmp_;
  reports_test::ScopedDataHome data_home_{tmp_.Path()};
  options::TAppOptionsHandler app_;
  TReportClassTable classes_;
};

TEST_F(ReportsFrameworkMultiProjectRun, SharedUnitMergesAcrossProjects) {
  TMultiProjectHandler h("", true, CodeHandlerMemberRunFactory(), classes_, app_);
  auto& o = h.MultiOptions().Options();
  o.ProjectPaths->Clear();
  o.ProjectPaths->Add(tmp_.File("ProjA.cvp"));
  o.ProjectPaths->Add(tmp_.File("ProjB.cvp"));
  o.ReportDir = tmp_.File("out");
  o.ReportFormat = 1;
  o.ReportOn.fill(false);
  o.ReportOn[56] = true;
  o.SectionSets[56] = 15;
  h.AnalyzeAndReport();
  ASSERT_EQ("", h.GetErrorText());
  std::vector<std::string> items;
  for (const TMultiElement* item : h.GetMergedItems()) {
    std::string s = h.GetModuleIndexNames().GetString(item->ModuleIndex) + "." + item->Text;
    if (item->CalledOnce) s += " once";
    if (item->Used) s += " used";
    items.push_back(s);
  }
  // Called once in each project, from two programs: two calls, not once;
  // called only by ProjB, twice: used, not once.
  EXPECT_THAT(items, Contains("Shared.SharedProc used"));
  EXPECT_THAT(items, Contains("Shared.CalledByB used"));
  EXPECT_THAT(items, Contains(HasSubstr("Shared.SharedVar")));
  EXPECT_THAT(items, Not(Contains(HasSubstr("OnlyA."))));  // a unit of one project
  std::vector<std::string> all(h.GetUnitsUsedByAll().begin(), h.GetUnitsUsedByAll().end());
  EXPECT_THAT(all, Contains("Shared"));
  EXPECT_THAT(all, Not(Contains("OnlyA")));
  std::vector<std::string> refs(h.GetUnitReferences().begin(), h.GetUnitReferences().end());
  EXPECT_THAT(refs, Contains("OnlyA;ProjA.cvp"));
  EXPECT_THAT(refs, Contains("Shared;ProjB.cvp"));
  EXPECT_FALSE(reports_test::ReadFile(tmp_.File("out/Reduction.htm")).empty());
}

TEST_F(ReportsFrameworkMultiProjectRun, MultiProjectFileWithRelativeMembers) {
  Write(tmp_.File("Demo.cvm"),
        "[MultiGeneral]\nProjectPaths1=projA.cvp\nProjectPaths2=ProjB.cvp\nReportDir=out\n"
        "ReportFormat=1\n[MultiReports]\nWarnings=1\nOptimization=0\nReduction=0\nUses=1\n");
  app_.Options().AutoSave = false;
  TMultiProjectHandler h(tmp_.File("Demo.cvm"), true, CodeHandlerMemberRunFactory(), classes_, app_);
  h.AnalyzeAndReport();
  ASSERT_EQ("", h.GetErrorText());
  EXPECT_EQ(2, h.GetMemberCount());
  EXPECT_THAT(reports_test::ListFiles(tmp_.File("out")), ::testing::ElementsAre("Uses.htm", "Warnings.htm"));
  const auto snapshot = [&h] {
    std::vector<std::string> s;
    for (const TMultiElement* item : h.GetMergedItems()) s.push_back(item->Text + (item->Used ? "+" : "-"));
    s.insert(s.end(), h.GetUnitsUsedByAll().begin(), h.GetUnitsUsedByAll().end());
    s.insert(s.end(), h.GetUnitReferences().begin(), h.GetUnitReferences().end());
    return s;
  };
  const auto first = snapshot();
  EXPECT_FALSE(first.empty());
  h.AnalyzeAndReport();
  EXPECT_EQ(first, snapshot());
}

}  // namespace
}  // namespace reports::framework
