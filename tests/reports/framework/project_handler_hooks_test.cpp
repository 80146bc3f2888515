// What a front end lays into a project handler's run: the project file it
// names before the first run, and the check of the finished report run that
// can end the run before the help project and the save; and the data the
// reports of a run share.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "report_fixture.h"

namespace reports_test {
namespace {

struct HookFixture : HandlerRunFixture {
  HookFixture() {
    table.Register(1, {"TContentsReport", &MakeReport<TTestReport>, nullptr});
    table.Register(2, {"TStatusReport", &MakeReport<TTestReport>, nullptr});
    table.Register(4, {"TWarningReport", &MakeReport<TCountingReport>, nullptr});
    script.Facts.ParseRate = "1000";
  }

  // Only the Warnings report on, with every section.
  TProjectHandler& Make() {
    options::TProjectOptions& o = MakeHandler().ProjectOptions().Options();
    o.ReportOn[4] = true;
    o.SectionSets[4] = ~0ull;
    return *handler;
  }
  std::string Out(const std::string& name) const { return dir.Path() + "/out/" + name; }
};

// The items the Warnings report finds in its section 5.
void SetWarn5Items(int count) { g_section_items = {{{4, 5}, count}}; }

// Shared data with a count of readers goes with the last of them, not at
// the end of the run (a large run's cross-reference list would stay through
// every later report); a later ask makes it anew. Without a count the
// handler keeps it.
TEST(ReportsSharedRunData, WithReadersItGoesWithTheLastOfThemAndALaterAskMakesItAnew) {
  HookFixture f;
  TProjectHandler& h = f.Make();
  int made = 0;
  auto make = [&made] {
    ++made;
    return std::shared_ptr<const void>(std::make_shared<int>(made));
  };
  struct Case {
    int readers;
    bool kept_after_readers;
  } kCases[] = {{2, false}, {0, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.readers);
    made = 0;
    const std::string key = "entries " + std::to_string(c.readers);
    std::shared_ptr<const void> first = h.SharedRunData(key, make, c.readers);
    std::shared_ptr<const void> second = h.SharedRunData(key, make, c.readers);
    EXPECT_EQ(1, made);
    EXPECT_EQ(first, second);
    const std::weak_ptr<const void> seen = first;
    first.reset();
    EXPECT_FALSE(seen.expired());  // the second reader still holds it
    second.reset();
    EXPECT_EQ(c.kept_after_readers, !seen.expired());
    std::shared_ptr<const void> later = h.SharedRunData(key, make, c.readers);
    ASSERT_NE(nullptr, later);
    EXPECT_EQ(c.kept_after_readers ? 1 : 2, made);
    EXPECT_EQ(c.kept_after_readers ? 1 : 2, *std::static_pointer_cast<const int>(later));
  }
}

TEST(ReportsProjectFile, NamedBeforeTheFirstRunIsSetUpReportedAndSaved) {
  HookFixture f;
  TProjectHandler& h = f.Make();
  h.SetProjectFile(f.dir.Path() + "\\App.cvp");
  EXPECT_EQ(f.dir.File("App.cvp"), h.GetProjectFile());
  EXPECT_EQ(f.Out("App.txt"), h.GetReportOutputFileName());
  h.AnalyzeAndReport();
  EXPECT_EQ(f.dir.File("App.cvp"), static_cast<TStubRun*>(h.CodeHandler())->setup_project_file_);
  ASSERT_TRUE(std::filesystem::exists(f.dir.File("App.cvp")));
  EXPECT_FALSE(h.Modified());
  options::TProjectOptionsHandler reread;
  reread.ReadProjectFile(f.dir.File("App.cvp"));
  EXPECT_EQ(f.dir.File("App.dpr"), reread.Options().Parser.Path);
}

TEST(ReportsCheckReportRun, SeesTheCountsOnceTheReportsAreWrittenAndAViolationEndsTheRun) {
  struct Case {
    int items;
    const char* violation;  // what the check returns; "" holds
  } kCases[] = {{7, "\nWARN5: max 3 expected, was 7"}, {3, ""}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.items);
    SetWarn5Items(c.items);
    HookFixture f;
    TProjectHandler& h = f.Make();
    h.SetProjectFile(f.dir.File("App.cvp"));
    options::TProjectOptions& o = h.ProjectOptions().Options();
    o.ReportFormat = 1;  // HTML with the help project
    o.CreateChmProjectFiles = true;
    o.CompileChmProject = false;
    std::vector<std::string> shown;
    h.OnErrorMessage = [&](const std::string& text) { shown.push_back(text); };
    int checks = 0;
    std::size_t statuses_at_check = 0;
    h.CheckReportRun = [&] {
      ++checks;
      statuses_at_check = f.statuses.size();
      EXPECT_EQ(c.items, h.ProjectOptions().GetReportHits(4, 5));
      EXPECT_TRUE(std::filesystem::exists(f.Out("Warnings.htm")));
      EXPECT_TRUE(std::filesystem::exists(f.Out("Status.htm")));  // Status is written first
      return std::string(c.violation);
    };
    h.AnalyzeAndReport();
    EXPECT_EQ(1, checks);
    const bool violated = *c.violation != '\0';
    // "Done building" follows the check; after a violation nothing else does.
    ASSERT_LT(statuses_at_check, f.statuses.size());
    EXPECT_EQ("Done building", f.statuses[statuses_at_check]);
    EXPECT_EQ(violated, statuses_at_check + 1 == f.statuses.size());
    EXPECT_EQ(violated ? std::vector<std::string>{c.violation} : std::vector<std::string>{}, shown);
    EXPECT_EQ(c.violation, h.GetErrorText());
    // A violation: no help project and no save; the run counts as not saved.
    EXPECT_EQ(!violated, std::filesystem::exists(f.Out("App.hhp")));
    EXPECT_EQ(!violated, std::filesystem::exists(f.dir.File("App.cvp")));
  }
}

TEST(ReportsCheckReportRun, NotAskedAfterAParseErrorWhichIsShownOnce) {
  HookFixture f;
  f.script.ErrorText = "Cannot find App.dpr";
  TProjectHandler& h = f.Make();
  std::vector<std::string> shown;
  h.OnErrorMessage = [&](const std::string& text) { shown.push_back(text); };
  int checks = 0;
  h.CheckReportRun = [&] {
    ++checks;
    return std::string("\nWARN5: max 0 expected, was 1");
  };
  h.AnalyzeAndReport();
  EXPECT_EQ(0, checks);
  EXPECT_EQ(std::vector<std::string>{"Cannot find App.dpr"}, shown);
  EXPECT_TRUE(std::filesystem::exists(f.Out("Status.txt")));
}

TEST(ReportsCheckReportRun, AnErrorMessageThatThrowsStillLeavesTheReportsComplete) {
  // The command line ends the run by throwing from the error message.
  SetWarn5Items(2);
  HookFixture f;
  TProjectHandler& h = f.Make();
  h.SetProjectFile(f.dir.File("App.cvp"));
  h.OnErrorMessage = [](const std::string& text) { throw std::runtime_error(text); };
  h.CheckReportRun = [] { return std::string("\nWARN5: max 1 expected, was 2"); };
  EXPECT_THROW(h.AnalyzeAndReport(), std::runtime_error);
  EXPECT_TRUE(static_cast<TStubRun*>(h.CodeHandler())->cleared_);
  EXPECT_EQ((std::vector<std::string>{"Status.txt", "Warnings.txt"}), ListFiles(f.dir.Path() + "/out"));
  EXPECT_FALSE(std::filesystem::exists(f.dir.File("App.cvp")));
}

}  // namespace
}  // namespace reports_test
