/*
 * Writes small Pascal programs and their project files to a temporary folder and runs
 * TMultiProjectHandler over them. The first fixture checks the outcome of the merge: the items,
 * the units used by all members and the unit references. The second checks its input: a recording
 * subclass notes the records each member run hands over, and these must not depend on which
 * members ran before. In both, the source files must exist before the handler runs, and the member
 * runs come from a factory passed to its constructor.
 */
#include "reports/framework/code_handler_member_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <sstream>

#include "analysis/analysis_globals.h"
#include "analysis/clone_manager.h"
#include "options/app_options.h"
#include "options/project_options.h"
#include "reports/framework/report_class_table.h"
#include "tests/reports/framework/report_test_support.h"

namespace reports::framework {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// The temporary stream closes at the end of the statement, so the file is complete when the next
// line runs. An existing file is replaced.
void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Two programs share the unit Shared; ProjA also uses OnlyA.
class ReportsFrameworkMultiProjectRun : public ::testing::Test {
 protected:
  // The call counts are chosen for the merge: SharedProc is called once by each program, CalledByB
  // twice and by ProjB alone, and OnlyA belongs to ProjA alone.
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
  // Built from the path of tmp_, so it has to be declared after it.
  reports_test::ScopedDataHome data_home_{tmp_.Path()};
  options::TAppOptionsHandler app_;
  TReportClassTable classes_;
};

TEST_F(ReportsFrameworkMultiProjectRun, SharedUnitMergesAcrossProjects) {
  // No project file is given, so the members and reports are set through the options below.
  TMultiProjectHandler h("", true, CodeHandlerMemberRunFactory(), classes_, app_);
  auto& o = h.MultiOptions().Options();
  o.ProjectPaths->Clear();
  o.ProjectPaths->Add(tmp_.File("ProjA.cvp"));
  o.ProjectPaths->Add(tmp_.File("ProjB.cvp"));
  o.ReportDir = tmp_.File("out");
  o.ReportFormat = 1;
  o.ReportOn.fill(false);
  o.ReportOn[56] = true;
  // 15 is binary 1111 and so sets the four lowest bits of the section set.
  o.SectionSets[56] = 15;
  h.AnalyzeAndReport();
  ASSERT_EQ("", h.GetErrorText());
  std::vector<std::string> items;
  for (const TMultiElement* item : h.GetMergedItems()) {
    // Builds one line per item, such as "Shared.SharedProc used"; " once" would stand before "
    // used" if both flags were set.
    std::string s = h.GetModuleIndexNames().GetString(item->ModuleIndex) + "." + item->Text;
    if (item->CalledOnce) s += " once";
    if (item->Used) s += " used";
    items.push_back(s);
  }
  // Called once in each project, from two programs: two calls, not once;
  // called only by ProjB, twice: used, not once.
  EXPECT_THAT(items, Contains("Shared.SharedProc used"));
  // Contains with a plain string needs an equal element, so "Shared.CalledByB once used" would not
  // match. This checks that the once flag is absent, too.
  EXPECT_THAT(items, Contains("Shared.CalledByB used"));
  // A substring match, because the flags of the variable are left open here.
  EXPECT_THAT(items, Contains(HasSubstr("Shared.SharedVar")));
  EXPECT_THAT(items, Not(Contains(HasSubstr("OnlyA."))));  // a unit of one project
  std::vector<std::string> all(h.GetUnitsUsedByAll().begin(), h.GetUnitsUsedByAll().end());
  EXPECT_THAT(all, Contains("Shared"));
  EXPECT_THAT(all, Not(Contains("OnlyA")));
  std::vector<std::string> refs(h.GetUnitReferences().begin(), h.GetUnitReferences().end());
  // A reference is the unit name, a semicolon and the member's file name without its folder.
  EXPECT_THAT(refs, Contains("OnlyA;ProjA.cvp"));
  EXPECT_THAT(refs, Contains("Shared;ProjB.cvp"));
  EXPECT_FALSE(reports_test::ReadFile(tmp_.File("out/Reduction.htm")).empty());
}

TEST_F(ReportsFrameworkMultiProjectRun, MultiProjectFileWithRelativeMembers) {
  // The first member is written "projA.cvp" while the file is ProjA.cvp, so the name must be found
  // regardless of case. The member paths and ReportDir are relative and must resolve against the
  // folder of this file.
  Write(tmp_.File("Demo.cvm"),
        "[MultiGeneral]\nProjectPaths1=projA.cvp\nProjectPaths2=ProjB.cvp\nReportDir=out\n"
        "ReportFormat=1\n[MultiReports]\nWarnings=1\nOptimization=0\nReduction=0\nUses=1\n");
  app_.Options().AutoSave = false;
  TMultiProjectHandler h(tmp_.File("Demo.cvm"), true, CodeHandlerMemberRunFactory(), classes_, app_);
  h.AnalyzeAndReport();
  ASSERT_EQ("", h.GetErrorText());
  EXPECT_EQ(2, h.GetMemberCount());
  // The list must match exactly, so the two reports set to 0 may not leave a file.
  EXPECT_THAT(reports_test::ListFiles(tmp_.File("out")), ::testing::ElementsAre("Uses.htm", "Warnings.htm"));
  // Flattens the three results into one list of strings, order included, so that two runs can be
  // compared with a single check.
  const auto snapshot = [&h] {
    std::vector<std::string> s;
    for (const TMultiElement* item : h.GetMergedItems()) s.push_back(item->Text + (item->Used ? "+" : "-"));
    s.insert(s.end(), h.GetUnitsUsedByAll().begin(), h.GetUnitsUsedByAll().end());
    s.insert(s.end(), h.GetUnitReferences().begin(), h.GetUnitReferences().end());
    return s;
  };
  const auto first = snapshot();
  // Without this, two empty results would compare equal and prove nothing.
  EXPECT_FALSE(first.empty());
  // The same handler runs again: the second run must replace the results of the first, not add to
  // them.
  h.AnalyzeAndReport();
  EXPECT_EQ(first, snapshot());
}


// A member's run in a multi-project gives the merge the same records as the
// member run alone: nothing of an earlier member (its compiler target, its
// defines, its predefined identifiers, its interned names) changes a later one.

// One list's records as text.
std::string Describe(TMergeList list, const std::vector<TMemberIdentifier>& ids) {
  // Two lists give the same text only if their records agree in order and in each value printed
  // here, so the tests can compare strings.
  std::ostringstream s;
  s << "list " << static_cast<int>(list) << "\n";
  for (const TMemberIdentifier& id : ids) {
    // An ineligible record still takes a line, so a change in eligibility shows up as a difference
    // instead of being skipped.
    if (!id.Eligible) {
      s << "-\n";
      continue;
    }
    // The nine flags are printed without separators in a fixed order; a record with just Used set
    // reads 000000010.
    s << id.Module << ':' << id.Line << ' ' << id.Text << ' ' << id.IsTypedConst << id.ResultNeverUsed
      << id.CalledOnce << id.CalledOnceInOwnClass << id.InterfacedOnlyUsedInModule << id.PublicOnlyUsedInModule
      << id.VirtualNotOverridden << id.Used << id.NotCalled << ' ' << id.CallPlace << '\n';
  }
  return s.str();
}

struct TMemberRecord {
  std::string identifiers, modules;
  // Starts as true, so a run that was not asked for its identifiers fails the check that expects
  // false.
  bool kept_clone_tokens = true;
};

// Passes the base class results on unchanged and writes a copy of them as text into a record owned
// by the caller. The overrides are const but can still write, because record_ is a reference.
class TRecordingMemberRun : public TCodeHandlerMemberRun {
 public:
  explicit TRecordingMemberRun(TMemberRecord& record) : record_(record) {}

  std::vector<TMemberIdentifier> Identifiers(TMergeList list) const override {
    std::vector<TMemberIdentifier> ids = TCodeHandlerMemberRun::Identifiers(list);
    // Appends, since the method is called with one list at a time and the record collects them
    // all.
    record_.identifiers += Describe(list, ids);
    // A null CloneManager is taken to mean that this run keeps no tokens for clone detection.
    record_.kept_clone_tokens = GetAnalysisGlobals()->CloneManager != nullptr;
    return ids;
  }
  std::vector<TMemberModule> Modules() const override {
    std::vector<TMemberModule> modules = TCodeHandlerMemberRun::Modules();
    for (const TMemberModule& m : modules) {
      // One line per module: name, line count, the reported mark, then the interface uses followed
      // by the implementation uses.
      record_.modules += "module " + m.Name + " " + std::to_string(m.Lines) + (m.Reported ? " reported" : "") + " uses";
      for (const std::string& u : m.InterfaceUses) record_.modules += " " + u;
      for (const std::string& u : m.ImplementationUses) record_.modules += " " + u;
      record_.modules += "\n";
    }
    return modules;
  }

 private:
  TMemberRecord& record_;
};

class ReportsFrameworkMultiProjectMembers : public ::testing::Test {
 protected:
  // One defines FAST and so sees Quick; Two does not and sees Slow. Wide exists only where UNICODE
  // is defined, which holds for Three but not for Two, because their Compiler values differ.
  void SetUp() override {
    app_.Options().AutoSave = false;
    // The shared unit reads differently under each member's target and defines.
    Write(tmp_.File("Shared.pas"),
          "unit Shared;\n"
          "interface\n"
          "type\n"
          "  TThing = class\n"
          "    procedure Run; virtual;\n"
          "  end;\n"
          "{$IFDEF FAST}\n"
          "procedure Quick;\n"
          "{$ELSE}\n"
          "procedure Slow;\n"
          "{$ENDIF}\n"
          "{$IFDEF UNICODE}\n"
          "function Wide(const S: string): Integer;\n"
          "{$ENDIF}\n"
          "implementation\n"
          "procedure TThing.Run;\n"
          "begin\n"
          "end;\n"
          "{$IFDEF FAST}\n"
          "procedure Quick;\n"
          "begin\n"
          "end;\n"
          "{$ELSE}\n"
          "procedure Slow;\n"
          "begin\n"
          "end;\n"
          "{$ENDIF}\n"
          "{$IFDEF UNICODE}\n"
          "function Wide(const S: string): Integer;\n"
          "begin\n"
          "  Result := Length(S);\n"
          "end;\n"
          "{$ENDIF}\n"
          "end.\n");
    // Only program Three uses this unit, so TThing.Run is overridden in that member's project and
    // not in the other two. Something carried over from one member to the next could show here.
    Write(tmp_.File("Derived.pas"),
          "unit Derived;\n"
          "interface\n"
          "uses Shared;\n"
          "type\n"
          "  TBetter = class(TThing)\n"
          "    procedure Run; override;\n"
          "  end;\n"
          "implementation\n"
          "procedure TBetter.Run;\n"
          "begin\n"
          "  inherited Run;\n"
          "end;\n"
          "end.\n");
    Write(tmp_.File("One.dpr"), "program One;\nuses Shared;\nbegin\n  Quick;\n  TThing.Create.Run;\nend.\n");
    Write(tmp_.File("Two.dpr"), "program Two;\nuses Shared;\nbegin\n  Slow;\n  Slow;\nend.\n");
    Write(tmp_.File("Three.dpr"),
          "program Three;\nuses Shared, Derived;\nbegin\n  TBetter.Create.Run;\n  Wide('x');\nend.\n");
    WriteMember("One", "Compiler=87\nDefines=FAST\n");
    WriteMember("Two", "Compiler=7\n");
    WriteMember("Three", "Compiler=87\n");
  }

  void WriteMember(const std::string& name, const std::string& parser) {
    // The parser text must end with a newline, because the [Project] header follows it directly.
    Write(tmp_.File(name + ".cvp"), "[Parser]\n" + parser + "[Project]\nPath=" + tmp_.File(name + ".dpr") + "\n");
  }

  // The records each member handed to the merge, in run order.
  std::vector<TMemberRecord> Run(const std::vector<std::string>& members) {
    std::deque<TMemberRecord> records;  // a deque: the runs keep references to their records
    // The handler is declared after the records and so is destroyed before them. Each factory call
    // adds one record, so the number of records tells how many member runs were made.
    TMultiProjectHandler h("", true, [&records] {
      records.emplace_back();
      return std::make_unique<TRecordingMemberRun>(records.back());
    }, classes_, app_);
    auto& o = h.MultiOptions().Options();
    o.ProjectPaths->Clear();
    for (const std::string& m : members) o.ProjectPaths->Add(tmp_.File(m + ".cvp"));
    o.ReportDir = tmp_.File("out");
    // No report is switched on; the member runs are still asked for their records.
    o.ReportOn.fill(false);
    h.AnalyzeAndReport();
    // An EXPECT rather than an ASSERT, since a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_EQ("", h.GetErrorText());
    return {records.begin(), records.end()};
  }

  // The records of the member's plain project run, set up as the
  // multi-project sets up its members.
  std::string PlainRun(const std::string& member) {
    options::TProjectOptionsHandler options;
    options.ReadProjectFile(tmp_.File(member + ".cvp"));
    TAnalysisSetup setup;
    setup.ProjectFile = tmp_.File(member + ".cvp");
    setup.SuppressedLines = false;
    setup.ShowLocalIds = options.Options().ShowLocalIds;
    // Points into the local options object, which is declared before the run and so outlives it.
    setup.Parser = &options.Options().Parser;
    TCodeHandlerRun run;
    run.Setup(setup);
    run.ParseProject();
    EXPECT_EQ("", run.GetErrorText());
    // Confirms that a plain run does have a clone manager; otherwise the comparison with the
    // member runs would not show that leaving it out changes nothing.
    EXPECT_NE(nullptr, run.GetAnalysisGlobals()->CloneManager);
    std::string identifiers;
    // Walks MergeLists and formats with Describe, as the recording run does, so the two texts can
    // only be equal if the lists come in the same order as well.
    for (const TMergeListInfo& info : MergeLists()) identifiers += Describe(info.List, MemberIdentifiersOf(run, info.List));
    return identifiers;
  }

  reports_test::TempDir tmp_;
  reports_test::ScopedDataHome data_home_{tmp_.Path()};
  options::TAppOptionsHandler app_;
  TReportClassTable classes_;
};

TEST_F(ReportsFrameworkMultiProjectMembers, EachMemberGivesWhatItGivesAlone) {
  const std::vector<TMemberRecord> together = Run({"One", "Two", "Three"});
  ASSERT_EQ(3u, together.size());
  const std::vector<std::string> names = {"One", "Two", "Three"};
  // Alone, and in the other order, so that no member follows the one it followed before.
  for (std::size_t i = names.size(); i-- > 0;) {
    SCOPED_TRACE(names[i]);
    // Each call to Run makes a new handler with just this member, so nothing of another member
    // comes before it in that run.
    const std::vector<TMemberRecord> alone = Run({names[i]});
    ASSERT_EQ(1u, alone.size());
    EXPECT_EQ(alone[0].identifiers, together[i].identifiers);
    EXPECT_EQ(alone[0].modules, together[i].modules);
  }
  const std::vector<TMemberRecord> reversed = Run({"Three", "Two", "One"});
  ASSERT_EQ(3u, reversed.size());
  for (std::size_t i = 0; i < 3; ++i) {
    // The reversed run holds One at index 2 and Three at index 0, so 2 - i finds the same member
    // as index i of the first run.
    EXPECT_EQ(reversed[2 - i].identifiers, together[i].identifiers) << names[i];
    EXPECT_EQ(reversed[2 - i].modules, together[i].modules) << names[i];
  }
  // The fixture tells the members apart: each target and define set shows.
  EXPECT_THAT(together[0].identifiers, HasSubstr("Quick"));
  // Without these checks the comparisons above could pass on members that all read the shared unit
  // alike.
  EXPECT_THAT(together[1].identifiers, HasSubstr("Slow"));
  EXPECT_THAT(together[1].identifiers, Not(HasSubstr("Wide")));
  EXPECT_THAT(together[2].identifiers, HasSubstr("Wide"));
}

// Member runs keep no tokens for clone detection (their Clone report never
// runs); what they hand the merge is what the plain project run gives.
TEST_F(ReportsFrameworkMultiProjectMembers, MembersSkipCloneTokensWithTheSameRecords) {
  const std::vector<TMemberRecord> together = Run({"One", "Two", "Three"});
  ASSERT_EQ(3u, together.size());
  const std::vector<std::string> names = {"One", "Two", "Three"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_FALSE(together[i].kept_clone_tokens);
    // Only the identifiers are compared, because PlainRun does not collect module records.
    EXPECT_EQ(PlainRun(names[i]), together[i].identifiers);
  }
}

}  // namespace
}  // namespace reports::framework
