/*
 * Runs TMultiProjectHandler over scripted projects and checks what it merges, reports and leaves
 * behind. The factory given to the handler makes TStubMemberRun objects, which answer from
 * scripts_ by project file name and write their calls to log_. The handler sets up, parses, reads
 * and clears one member before it turns to the next, then writes the reports; the tests look at
 * its getters, the collected texts and the output folder. Scripts must be filled before the run,
 * and they must outlive the stubs, which hold references to them. The last test needs no handler
 * and checks the display texts of model elements.
 */
#include "reports/framework/multi_project_handler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "foundation/exceptions.h"
#include "model/element_pools.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "options/app_options.h"
#include "reports/framework/report_class_table.h"
#include "tests/reports/framework/report_test_support.h"

namespace reports::framework {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// What one member's stand-in run reports after its "parse".
struct TMemberScript {
  // A text here makes the member's parse fail; empty means success.
  std::string ErrorText;
  std::map<TMergeList, std::vector<TMemberIdentifier>> Lists;
  std::vector<TMemberModule> Modules;
  // Seconds as text with two decimals, so a very short parse reads "0.00" and its time has to come
  // from the rate instead.
  std::string ParseSeconds = "0.50";
  std::int64_t ParsedLines = 0;
  std::string ParseRate;  // "" when too fast to time
};

// Setup must come first, because file_ selects the script that the other answers come from. The
// error text stays empty until ParseProject copies it from the script.
class TStubMemberRun : public IMultiMemberRun {
 public:
  TStubMemberRun(const std::map<std::string, TMemberScript>& scripts, std::vector<std::string>& log)
      : scripts_(scripts), log_(log) {}
  void Setup(const TAnalysisSetup& setup) override {
    file_ = setup.ProjectFile;
    // The two suffixes appear only if the setup carries suppressed lines or search strings, so a
    // bare "setup A.cvp" in the log proves that neither was passed.
    log_.push_back("setup " + foundation::ExtractFileName(file_) +
                   (setup.SuppressedLines ? " suppressed" : "") +
                   (setup.SearchStrings.empty() ? "" : " searched"));
  }
  void SetAnalysisSwitches(std::uint16_t) override {}
  void ParseProject() override { error_ = Script().ErrorText; }
  const std::string& GetErrorText() const override { return error_; }
  void GatherFileLists(foundation::TAutoStringList&, foundation::TAutoStringList&) override {}
  void AddSourceFilesTo(foundation::TAutoStringList& lines) const override {
    for (const auto& m : Script().Modules) lines.Add(m.Name + ";/src/" + m.Name + ".pas");
  }
  std::string ExpandIdeVariables(std::string_view text) const override {
    // $(BDS) is the one variable known here; other text comes back unchanged.
    return foundation::StringReplaceAll(text, "$(BDS)", "/opt/delphi");
  }
  TRunFacts GetRunFacts() const override {
    TRunFacts facts;
    facts.ParseSeconds = Script().ParseSeconds;
    facts.ParsedLines = Script().ParsedLines;
    facts.ParseRate = Script().ParseRate;
    return facts;
  }
  // Logged so that tests can check that a run is ended before the next one is set up, and also
  // after a cancel.
  void ClearRun() override { log_.push_back("clear " + foundation::ExtractFileName(file_)); }
  void SetIdentifierExcludeDirs(const std::vector<options::TFolderEntry>& dirs) override {
    // A trailing " +" stands for a folder taken with its subfolders: "$(BDS)<+>" in the options
    // ends up as "exclude /opt/delphi +".
    for (const auto& d : dirs) log_.push_back("exclude " + d.Folder + (d.WithSubfolders ? " +" : ""));
  }
  // The scripts are const here, so a list that was not scripted is answered with an empty vector
  // and no entry is added.
  std::vector<TMemberIdentifier> Identifiers(TMergeList list) const override {
    const auto found = Script().Lists.find(list);
    return found == Script().Lists.end() ? std::vector<TMemberIdentifier>{} : found->second;
  }
  std::vector<TMemberModule> Modules() const override { return Script().Modules; }

 private:
  // The lookup is case-sensitive and at() throws for an unknown name, so a member has to arrive
  // under the exact file name it was scripted with.
  const TMemberScript& Script() const { return scripts_.at(foundation::ExtractFileName(file_)); }
  const std::map<std::string, TMemberScript>& scripts_;
  std::vector<std::string>& log_;
  std::string file_;
  std::string error_;
};

// Leaves the findings and Eligible at their defaults. The tests count on such an identifier being
// merged; one that should be skipped has to clear Eligible itself.
TMemberIdentifier Id(std::string text, std::string module, int line) {
  TMemberIdentifier id;
  id.Text = std::move(text);
  id.Module = std::move(module);
  id.Line = line;
  return id;
}

// The default of 100 lines makes totals easy to follow: the six modules of TwoProjects give 600
// lines.
TMemberModule Module(std::string name, std::vector<std::string> intf,
                     std::vector<std::string> impl = {}, std::int64_t lines = 100) {
  TMemberModule m;
  m.Name = std::move(name);
  m.InterfaceUses = std::move(intf);
  m.ImplementationUses = std::move(impl);
  m.Lines = lines;
  return m;
}

// Makes a copy, so a result kept from one run can be compared after the handler has run again.
std::vector<std::string> Strings(const foundation::TAutoStringList& list) {
  return {list.begin(), list.end()};
}

// "module:line:kind:text" plus the findings that hold.
std::vector<std::string> Items(const TMultiProjectHandler& h) {
  // Keeps the order of the merged list, so the expectations check the order as well. The item
  // holds just a module index, which is turned into a name through the handler.
  std::vector<std::string> out;
  for (const auto& item : h.GetMergedItems()) {
    std::string s = h.GetModuleIndexNames().GetString(item->ModuleIndex) + ":" +
                    std::to_string(item->Line) + ":" + std::to_string(item->Kind) + ":" + item->Text;
    if (item->CalledOnce) s += " once";
    if (item->Used) s += " used";
    if (item->IsTypedConst) s += " typed";
    if (item->InterfacedOnlyUsedInModule) s += " intf-only";
    out.push_back(s);
  }
  return out;
}

class ReportsFrameworkMultiProject : public ::testing::Test {
 protected:
  // data_home_ needs the path of tmp_, so tmp_ must stay declared before it; members are built in
  // order of declaration and destroyed in reverse.
  ReportsFrameworkMultiProject() : data_home_(tmp_.Path()) {}

  // Writes a real file, because the handler refuses a member that it cannot find on disk. The
  // temporary stream closes at the end of its statement, so the content is complete before the
  // path is returned.
  std::string Member(const std::string& name) {
    const std::string path = tmp_.File(name);
    std::ofstream(path) << "[Parser]\nCompiler=87\n[General]\nShowLocalIds=1\n";
    return path;
  }
  // Builds a handler without a project file of its own and sets its options directly. The
  // callbacks capture the fixture, so the handler must not outlive the test.
  std::unique_ptr<TMultiProjectHandler> Handler(const std::vector<std::string>& members) {
    auto h = std::make_unique<TMultiProjectHandler>(
        "", true, [this] { return std::make_unique<TStubMemberRun>(scripts_, log_); }, classes_,
        app_, [this](const std::string& text) { status_.push_back(text); });
    auto& o = h->MultiOptions().Options();
    o.ProjectPaths->Clear();
    for (const auto& m : members) o.ProjectPaths->Add(m);
    o.ReportDir = tmp_.File("out");
    o.ReportFormat = 1;
    // A semicolon separates the folders, and "<+>" asks for subfolders too. The variable is left
    // in place for the member run to expand.
    o.ExcludeDirs = "$(BDS)<+>;/x/lib";
    // Reports start switched off, so a test that wants files must turn on the kinds it needs.
    o.ReportOn.fill(false);
    h->OnErrorMessage = [this](const std::string& text) { errors_.push_back(text); };
    return h;
  }

  // Two projects share the unit Shared; each has a unit of its own.
  void TwoProjects() {
    // Foo differs between the projects to test each merge rule: CalledOnce is true and false and
    // ends false, Used is false and true and ends true, the interface finding is true in both and
    // stays. The typed mark and the spelling come from A, the first member.
    TMemberIdentifier foo_a = Id("Foo", "Shared", 10);
    foo_a.CalledOnce = true;
    foo_a.IsTypedConst = true;
    foo_a.InterfacedOnlyUsedInModule = true;
    TMemberIdentifier foo_b = Id("FOO", "Shared", 10);  // same identifier, other spelling
    foo_b.CalledOnce = false;
    foo_b.Used = true;
    foo_b.InterfacedOnlyUsedInModule = true;
    // Lies in the shared unit like Foo, so Eligible is the reason it is missing from the merged
    // items.
    TMemberIdentifier skipped = Id("Hidden", "Shared", 3);
    skipped.Eligible = false;
    // Lists and modules are assigned and not appended, so a test may call TwoProjects again in a
    // loop. ErrorText and A's ParseSeconds are not reset by this.
    scripts_["A.cvp"].Lists[TMergeList::kProcedures] = {foo_a, Id("OnlyA", "UnitA", 5), skipped};
    scripts_["A.cvp"].Lists[TMergeList::kVariables] = {Id("Counter : Integer", "ProjA", 7)};
    scripts_["A.cvp"].Modules = {Module("ProjA", {"Shared", "UnitA"}), Module("Shared", {"SysUtils"}),
                                 Module("UnitA", {"SysUtils"}, {"Shared"})};
    scripts_["B.cvp"].Lists[TMergeList::kProcedures] = {foo_b, Id("OnlyB", "UnitB", 8)};
    scripts_["B.cvp"].Modules = {Module("ProjB", {"Shared", "UnitB"}), Module("Shared", {"SysUtils"}),
                                 Module("UnitB", {"Classes"})};
    scripts_["B.cvp"].ParseSeconds = "1.50";
  }

  reports_test::TempDir tmp_;
  reports_test::ScopedDataHome data_home_;
  options::TAppOptionsHandler app_;
  TReportClassTable classes_;
  std::map<std::string, TMemberScript> scripts_;
  // Shared by the handlers that one test creates; a test that loops has to clear what it compares
  // as a whole.
  std::vector<std::string> log_, status_, errors_;
};

TEST_F(ReportsFrameworkMultiProject, TwoMembersShareAUnit) {
  TwoProjects();
  auto h = Handler({Member("A.cvp"), Member("B.cvp")});
  h->AnalyzeAndReport();
  EXPECT_EQ("", h->GetErrorText());
  EXPECT_EQ(2, h->GetMemberCount());
  // One item per identifier; CalledOnce and the usage findings hold only when
  // they hold in both projects, Used when either uses it, the rest is the
  // first project's. OnlyA and OnlyB belong to units of one project.
  EXPECT_THAT(Items(*h), ElementsAre("Shared:10:4:Foo used typed intf-only", "ProjA:7:26:Counter : Integer"));
  // The units named in uses clauses, sorted and without duplicates. ProjA and ProjB are missing
  // because no module uses them.
  EXPECT_THAT(Strings(h->GetUsedUnits()), ElementsAre("Classes", "Shared", "SysUtils", "UnitA", "UnitB"));
  EXPECT_THAT(Strings(h->GetUnitsUsedByAll()), ElementsAre("Shared", "SysUtils"));
  EXPECT_THAT(Strings(h->GetUnitReferences()),
              ElementsAre("Classes;B.cvp", "Shared;A.cvp", "Shared;B.cvp", "SysUtils;A.cvp",
                          "SysUtils;B.cvp", "UnitA;A.cvp", "UnitB;B.cvp"));
  // Unlike the unit lists this one keeps the order of first appearance, and Shared is entered
  // once, from A.
  EXPECT_THAT(Strings(h->GetModuleNames()),
              ElementsAre("ProjA", "Shared", "UnitA", "ProjB", "UnitB"));
  // 0.50 seconds for A plus 1.50 for B.
  EXPECT_EQ("2.00", h->GetTotalSeconds());
  EXPECT_EQ("300.00", h->GetTotalLinesPerSecond());  // 600 lines in 2 seconds
  // Members are set up without suppression and searched strings, with the
  // exclusion folders expanded for each of them; each run is freed in turn.
  EXPECT_THAT(log_, ElementsAre("setup A.cvp", "exclude /opt/delphi +", "exclude /x/lib",
                                "clear A.cvp", "setup B.cvp", "exclude /opt/delphi +",
                                "exclude /x/lib", "clear B.cvp"));
}

// Members of a few milliseconds each: their two-decimal seconds are 0.00,
// so the time comes from their rates; untimed members give no rate at all
// (never "0 lines/sec").
TEST_F(ReportsFrameworkMultiProject, FastMembersKeepTheirParseRate) {
  struct Case {
    const char* name;
    std::int64_t parsed_lines;
    const char* rate;
    const char* seconds;
    const char* lines_per_second;
  };
  // 300 lines at 100000 lines per second take 0.003 s, so two members take 0.006 s, shown as 0.01.
  // The rate must use the unrounded time: 600 / 0.006 is 100000, while 600 / 0.01 would give
  // 60000.
  const Case kCases[] = {
      {"timed by their rates", 300, "100000", "0.01", "100000.00"},  // 600 lines in 0.006 s
      {"too fast to time", 300, "", "0.00", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Has to come before the overrides below, since it sets B's ParseSeconds back to 1.50.
    TwoProjects();
    for (const char* member : {"A.cvp", "B.cvp"}) {
      scripts_[member].ParseSeconds = "0.00";
      scripts_[member].ParsedLines = c.parsed_lines;
      scripts_[member].ParseRate = c.rate;
    }
    auto h = Handler({Member("A.cvp"), Member("B.cvp")});
    h->AnalyzeAndReport();
    EXPECT_EQ(600, h->GetTotalLines());
    EXPECT_EQ(c.seconds, h->GetTotalSeconds());
    EXPECT_EQ(c.lines_per_second, h->GetTotalLinesPerSecond());
  }
}

// A handler may run more than once, so it must drop its earlier results first. Otherwise the
// member count would reach 4 and the lists could hold the first run's entries.
TEST_F(ReportsFrameworkMultiProject, SecondRunGivesTheSameLists) {
  TwoProjects();
  auto h = Handler({Member("A.cvp"), Member("B.cvp")});
  h->AnalyzeAndReport();
  const auto items = Items(*h);
  const auto all = Strings(h->GetUnitsUsedByAll());
  const auto refs = Strings(h->GetUnitReferences());
  const auto modules = Strings(h->GetModuleNames());
  h->AnalyzeAndReport();
  EXPECT_EQ(items, Items(*h));
  EXPECT_EQ(all, Strings(h->GetUnitsUsedByAll()));
  EXPECT_EQ(refs, Strings(h->GetUnitReferences()));
  EXPECT_EQ(modules, Strings(h->GetModuleNames()));
  EXPECT_EQ(2, h->GetMemberCount());
}

// With a single member, used by all means the same as used at all. That includes SysUtils, which
// is named in a uses clause but has no module in the script.
TEST_F(ReportsFrameworkMultiProject, OneMember) {
  TwoProjects();
  auto h = Handler({Member("A.cvp")});
  h->AnalyzeAndReport();
  EXPECT_THAT(Strings(h->GetUnitsUsedByAll()), ElementsAre("Shared", "SysUtils", "UnitA"));
  // Every unit is used by exactly one project: only the main program's items stay.
  EXPECT_THAT(Items(*h), ElementsAre("ProjA:7:26:Counter : Integer"));
}

TEST_F(ReportsFrameworkMultiProject, MissingMember) {
  TwoProjects();
  const std::string missing = tmp_.File("Gone.cvp");
  auto h = Handler({Member("A.cvp"), missing});
  try {
    h->AnalyzeAndReport();
    FAIL() << "no exception";
  } catch (const foundation::EOwnHandledError& e) {
    EXPECT_EQ("Cannot find " + missing + " in the multi-project", std::string(e.what()));
  }
  // The exception must not leave half a result behind, even though the first member in the list
  // exists.
  EXPECT_TRUE(h->GetMergedItems().empty());
  EXPECT_EQ(0, h->GetUnitReferences().GetCount());
}

TEST_F(ReportsFrameworkMultiProject, MemberFoundInAnyLetterCase) {
  TwoProjects();
  Member("A.cvp");
  // The file on disk is A.cvp. The handler has to pass on that spelling, since the stub would find
  // no script for "a.CVP" and throw.
  auto h = Handler({tmp_.File("a.CVP")});
  h->AnalyzeAndReport();
  EXPECT_EQ("setup A.cvp", log_.front());
  EXPECT_EQ(1, h->GetMemberCount());
}

TEST_F(ReportsFrameworkMultiProject, FailedMemberEndsWithoutReports) {
  TwoProjects();
  // B is the second member, so A has already been read and cleared when the parse fails. A's
  // identifiers must be dropped too.
  scripts_["B.cvp"].ErrorText = "Syntax error type 12 in UnitB.pas (3)";
  auto h = Handler({Member("A.cvp"), Member("B.cvp")});
  // One report is switched on, so the empty output folder comes from the failed parse and not from
  // the options.
  h->MultiOptions().Options().ReportOn[54] = true;
  h->AnalyzeAndReport();
  EXPECT_EQ("Syntax error type 12 in UnitB.pas (3)", h->GetErrorText());
  EXPECT_THAT(errors_, ElementsAre("Syntax error type 12 in UnitB.pas (3)"));
  EXPECT_TRUE(h->GetMergedItems().empty());
  EXPECT_TRUE(reports_test::ListFiles(tmp_.File("out")).empty());
}

TEST_F(ReportsFrameworkMultiProject, ProgressAndCancel) {
  std::vector<TMemberIdentifier> many;
  // Text and line differ for each entry, so none of the 250 merge with one another on the first
  // pass.
  for (int i = 1; i <= 250; ++i) many.push_back(Id("V" + std::to_string(i), "Main", i));
  // The factory is empty because this test calls MergeIdentifiers directly and needs no member
  // run.
  TMultiProjectHandler h("", false, {}, classes_, app_,
                         [this](const std::string& text) { status_.push_back(text); });
  h.MergeIdentifiers(many, 26, "(variables)");
  // Progress is shown for the first identifier and then for each hundredth one; the end at 250
  // gets no text of its own.
  EXPECT_THAT(status_, ElementsAre("Updating identifiers (variables) 1/250",
                                   "Updating identifiers (variables) 100/250",
                                   "Updating identifiers (variables) 200/250"));
  EXPECT_EQ(250u, h.GetMergedItems().size());
  h.MergeIdentifiers(many, 26, "(variables)");  // the same again merges into them
  EXPECT_EQ(250u, h.GetMergedItems().size());
  h.RequestCancel();
  status_.clear();
  try {
    h.MergeIdentifiers(many, 26, "(variables)");
    FAIL() << "no exception";
  } catch (const foundation::EOwnHandledError& e) {
    EXPECT_STREQ("Cancelled", e.what());
  }
  // The cancel takes effect before the first progress text, and an empty text clears the status
  // line.
  EXPECT_THAT(status_, ElementsAre(""));
}

TEST_F(ReportsFrameworkMultiProject, StopWhileMerging) {
  TwoProjects();
  // The status callback needs the handler, which does not exist yet when the lambda is made. It
  // therefore goes through this pointer, which is set before the run starts.
  TMultiProjectHandler* handler = nullptr;
  // The user stops once the first member's identifiers are being merged.
  TMultiProjectHandler h(
      "", true, [this] { return std::make_unique<TStubMemberRun>(scripts_, log_); }, classes_, app_,
      [&handler](const std::string& text) {
        // The callback just leaves a request. The exception comes later, from the handler's own
        // work, and is caught around AnalyzeAndReport.
        if (text == "Checking identifiers") handler->RequestCancel();
      });
  handler = &h;
  h.MultiOptions().Options().ProjectPaths->Clear();
  h.MultiOptions().Options().ProjectPaths->Add(Member("A.cvp"));
  h.MultiOptions().Options().ProjectPaths->Add(Member("B.cvp"));
  h.MultiOptions().Options().ReportDir = tmp_.File("out");
  try {
    h.AnalyzeAndReport();
    FAIL() << "no exception";
  } catch (const foundation::EOwnHandledError& e) {
    EXPECT_STREQ("Cancelled", e.what());
  }
  EXPECT_TRUE(h.GetMergedItems().empty());
  EXPECT_EQ("clear A.cvp", log_.back());  // the member's run is still ended
  EXPECT_TRUE(reports_test::ListFiles(tmp_.File("out")).empty());
}

TEST_F(ReportsFrameworkMultiProject, ReportFramesAreWritten) {
  TwoProjects();
  auto h = Handler({Member("A.cvp"), Member("B.cvp")});
  auto& o = h->MultiOptions().Options();
  for (int kind = 54; kind <= 57; ++kind) o.ReportOn[kind] = true;
  o.SectionSets[54] = 3;
  o.SectionSets[55] = 1;
  // Section sets are bit masks; this one has bits 0 and 3 set with a gap between them, so leaving
  // out the sections in the middle is tested too.
  o.SectionSets[56] = 0b1001;
  o.SectionSets[57] = 7;
  h->AnalyzeAndReport();
  const std::string out = tmp_.File("out");
  EXPECT_THAT(reports_test::ListFiles(out),
              ElementsAre("Optimization.htm", "Reduction.htm", "Uses.htm", "Warnings.htm"));
  const std::string reduction = reports_test::ReadFile(out + "/Reduction.htm");
  // The HTML check starts after the first three bytes. A file shorter than that would make substr
  // throw.
  EXPECT_EQ("", reports_test::HtmlProblem(reduction.substr(3)));
  EXPECT_THAT(reduction, HasSubstr("Identifiers never used"));
  EXPECT_THAT(reduction, HasSubstr("Methods only called once from other method of the same class"));
  EXPECT_THAT(reduction, ::testing::Not(HasSubstr("result ignored")));
  EXPECT_THAT(reduction, HasSubstr("(not examined)"));
  EXPECT_THAT(reports_test::BrokenLinks(out, "Warnings.htm"), ::testing::IsEmpty());
}

// The front end's check runs once the reports are written; a failed check
// is the run's error text and ends it before the help project and the save.
TEST_F(ReportsFrameworkMultiProject, CheckReportRunComesBeforeHelpAndSave) {
  for (const bool fails : {true, false}) {
    SCOPED_TRACE(fails);
    TwoProjects();
    Member("A.cvp");
    Member("B.cvp");
    // Both passes share one temporary folder, so each has its own project file and output folder;
    // files left by the failing pass cannot help the other one.
    const std::string cvm = tmp_.File(fails ? "Fails.cvm" : "Holds.cvm");
    const std::string out = tmp_.File(fails ? "out_fails" : "out_holds");
    // The members are named without a folder and lie next to the .cvm file.
    const std::string cvm_text = "[MultiGeneral]\nProjectPaths1=A.cvp\nProjectPaths2=B.cvp\nReportDir=" + out +
                                 "\nReportFormat=1\n[MultiReports]\nWarnings=1\nOptimization=0\n"
                                 "Reduction=0\nUses=0\n";
    std::ofstream(cvm) << cvm_text;
    // Saving and the help project are switched on in both passes, so if they are missing in the
    // failing pass, the check is what stopped them.
    app_.Options().AutoSave = true;
    status_.clear();
    errors_.clear();
    TMultiProjectHandler h(
        cvm, true, [this] { return std::make_unique<TStubMemberRun>(scripts_, log_); }, classes_, app_,
        [this](const std::string& text) { status_.push_back(text); });
    h.OnErrorMessage = [this](const std::string& text) { errors_.push_back(text); };
    h.MultiOptions().Options().CreateChmProjectFiles = true;
    std::vector<std::string> seen;
    // A non-empty result counts as a failure and becomes the error text. The folder is listed
    // inside the callback to record what exists at that moment, before the later steps add files.
    h.CheckReportRun = [&] {
      seen = reports_test::ListFiles(out);
      return fails ? std::string("\nMWAR1: max 0 expected, was 2") : std::string();
    };
    h.AnalyzeAndReport();
    // The reports come first; the folder is still locked by the run.
    EXPECT_THAT(seen, ElementsAre(".corvexa.lock", "Warnings.htm"));
    // The report run ends with "Done building"; the help project follows it.
    EXPECT_THAT(status_, ::testing::Contains("Done building"));
    const std::vector<std::string> files = reports_test::ListFiles(out);
    // The help project takes its name from the .cvm file: Fails.cvm would give Fails.hhp.
    const bool help_project = std::find(files.begin(), files.end(), foundation::ExtractFileBaseName(cvm) + ".hhp") !=
                              files.end();
    // A save is recognised by changed content, so the file is compared with the text written
    // above.
    const bool saved = reports_test::ReadFile(cvm) != cvm_text;
    if (fails) {
      EXPECT_EQ("\nMWAR1: max 0 expected, was 2", h.GetErrorText());
      EXPECT_THAT(errors_, ElementsAre("\nMWAR1: max 0 expected, was 2"));
      EXPECT_FALSE(help_project);
      EXPECT_FALSE(saved);
    } else {
      EXPECT_EQ("", h.GetErrorText());
      EXPECT_TRUE(errors_.empty());
      EXPECT_TRUE(help_project);
      EXPECT_TRUE(saved);
    }
    // A cancelled run's counts are not checked.
    bool checked = false;
    h.CheckReportRun = [&] {
      checked = true;
      return std::string();
    };
    // RunReports is called directly on the cancelled handler. It is expected to return without an
    // exception, unlike MergeIdentifiers, and to leave out the check.
    h.RequestCancel();
    h.RunReports();
    EXPECT_FALSE(checked);
  }
}

// There is no fixture here, so the test creates and clears the pools itself, and clears them again
// at the end for the tests that follow.
TEST(ReportsFrameworkMultiProjectText, DisplayTexts) {
  model::CreatePools();
  model::ClearPools();
  const source::TCodeLocation loc{3, 2};
  auto* rec = model::CreateTypeFromPool("TPoint", loc, 20, 30);
  auto* alias = model::CreateTypeFromPool("TSpot", loc, 20, 30);
  // rec and alias have the same kind, 30. The link to another type makes the difference: with it
  // the text names that type, without it the kind's own text "Record" is used.
  alias->SetTypeElement(rec);
  // No text is shown for kind 31, so the name stands alone; "Guess" with kind 0 behaves the same
  // way.
  auto* odd = model::CreateTypeFromPool("TOdd", loc, 20, 31);
  auto* typed = model::CreateConstFromPool("Origin", loc, 20, 30);
  // The linked type wins over the kind: "TPoint" is shown, not "Record".
  typed->SetTypeElement(rec);
  auto* plain = model::CreateConstFromPool("Max", loc, 20, 19);
  auto* unknown = model::CreateConstFromPool("Guess", loc, 20, 0);
  auto* var = model::CreateVarFromPool("Name", loc, 21);
  var->SetTypeKind(35);
  auto* field = model::CreateFieldFromPool("FX", loc, 20, 27, false);
  field->SetOwnerLink(rec);
  auto* instance = model::CreateFieldInstanceFromPool(field, loc);
  auto* block = model::CreateModuleBlockFromPool("Demo", loc, 0);
  auto* proc = model::CreateProcFromPool("Run", loc, 20);
  struct Case {
    const model::TAbsElement* e;
    std::string expected;
  };
  // The expected strings for instance and block are built here from the elements, so owner links
  // must be set before this point. For those two the test fixes the layout of the text, not what
  // the full name is.
  const Case kCases[] = {
      {rec, "TPoint = Record"},
      {alias, "TSpot = TPoint"},
      {odd, "TOdd"},
      {typed, "Origin : TPoint"},
      {plain, "Max : Signed 32-bit Integer"},
      {unknown, "Guess"},
      {var, "Name : UnicodeString"},
      {instance, instance->GetName() + " (" + instance->GetFullName() + ")"},
      {block, block->GetFullName()},
      {proc, "Run"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.expected, GetMultiElementText(*c.e));
  }
  model::ClearPools();
}

}  // namespace
}  // namespace reports::framework
