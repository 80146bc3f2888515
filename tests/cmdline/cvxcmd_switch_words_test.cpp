// What the switches do to a run as a build script meets them: a switch
// written slightly wrong, an empty folder list, and limits on sections the
// run turns out not to examine.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "process_runner.h"

namespace cmdline_test {
namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

// C is used only in its own unit's implementation part.
const char kProgram[] = "program Gate;\nuses U;\nbegin\n  Touch;\nend.\n";
const char kUnit[] =
    "unit U;\n"
    "interface\n"
    "const\n"
    "  C = 1;  // expect WARN1\n"
    "procedure Touch;\n"
    "implementation\n"
    "procedure Touch;\n"
    "begin\n"
    "  WriteLn(C);\n"
    "end;\n"
    "end.\n";

// A limits switch written slightly wrong is ignored, so the gate would pass
// without a word: each such argument gets a line naming the switch meant,
// under /Q too, and the exit code stays that of the run.
TEST(CmdlineSwitchWords, ArgumentThatIsNoSwitchIsToldWithTheSwitchItResembles) {
  TTestFolder folder;
  folder.Write("Gate.dpr", kProgram);
  folder.Write("U.pas", kUnit);
  folder.Write("limits.txt", "WARN1=0\n");
  const std::string kLimits = "(the limits file is /L=file)";
  const struct {
    std::string arg;
    std::string said;  // after "no such switch "
  } kCases[] = {
      {"/L:limits.txt", kLimits},
      {"-L=limits.txt", kLimits},
      {"/L limits.txt", kLimits},
      {"/LIMITS=limits.txt", kLimits},
      {"--limits=limits.txt", kLimits},
      {"/Z", "(cvxcmd without arguments lists the switches)"},
      {"/Px", "(the project file switch is /P)"},
      {"/FZ", "(the files parsed are /FA, /FR or /FM, the report format /F=T, /F=H or /F=X)"},
      {"-T=2", "(the report threads are /T=n)"},
      {"/S:lib", "(the search folders are /S=folders)"},
      {"-noreports", "(parsing without reports is /noreports)"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.arg);
    const std::string line = "Ignored argument \"" + c.arg + "\": no such switch " + c.said + "\n";
    const TRunResult loud = folder.Run({"Gate.dpr", c.arg, "/R=out"});
    EXPECT_EQ(0, loud.exit_code) << loud.out;
    EXPECT_THAT(loud.out, HasSubstr("\n\n" + line + "Analyzing: Gate.dpr\n"));
    const TRunResult quiet = folder.Run({"Gate.dpr", "/Q", c.arg, "/R=out"});
    EXPECT_EQ(0, quiet.exit_code);
    EXPECT_EQ(line, quiet.out);
  }
  // Written right, the same limit fails the run; switches, a one-character
  // argument and a value that is no switch at all get no line.
  const TRunResult gate = folder.Run({"Gate.dpr", "/l=limits.txt", "-", "extra.pas", "/Quiet", "/FA", "/R=out"});
  EXPECT_EQ(99, gate.exit_code);
  EXPECT_EQ("\nWARN1: max 0 expected, was 1\n", gate.out);
}

// An empty "/S=" replaces the project's search folders with none, as any
// other "/S=" replaces them.
TEST(CmdlineSwitchWords, EmptySearchFoldersSwitchClearsTheProjectsFolders) {
  TTestFolder folder;
  folder.Write("App.dpr", "program App;\nuses Util;\nbegin\nend.\n");
  folder.Write("lib/Util.pas", "unit Util;\ninterface\nimplementation\nend.\n");
  folder.Write("App.cvp", "[Project]\nPath=App.dpr\nSearchDirs=lib\n");
  folder.Write("ci.ini", "[Common]\nAutoSave=0\n");
  const struct {
    std::vector<std::string> switches;
    bool util_found;
  } kCases[] = {
      {{}, true},
      {{"/S="}, false},
      {{"/S=lib", "/S="}, false},  // the later one wins
      {{"/S=", "/S=lib"}, true},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> args = {"App.cvp", "/I=ci.ini", "/R=out", "/Q"};
    args.insert(args.end(), c.switches.begin(), c.switches.end());
    SCOPED_TRACE(args.size());
    ASSERT_EQ(0, folder.Run(args).exit_code);
    const std::string status = ReadFile(folder.Path() / "out/Status.txt");
    EXPECT_EQ(c.util_found, status.find("Not found files (0):") != std::string::npos) << status;
  }
  EXPECT_THAT(ReadFile(folder.Path() / "App.cvp"), HasSubstr("SearchDirs=lib\n"));  // not saved
}

// A limit on a section that the run leaves unexamined for a reason seen only
// while the reports are written (a map file set but unreadable) could never
// fail: the run fails, after its reports, with that reason.
TEST(CmdlineSwitchWords, LimitOnASectionNotExaminedAtRunTimeFailsTheRun) {
  TTestFolder folder;
  folder.Write("Small.dpr", "program Small;\nbegin\nend.\n");
  folder.Write("Small.cvp", "[Project]\nPath=Small.dpr\n[Reports]\nMapReportIncludePath=gone.map\n");
  folder.Write("ci.ini", "[Common]\nAutoSave=0\n");
  const std::string map = "gone.map";  // as the project names it
  const struct {
    const char* limits;
    std::string tail;
  } kCases[] = {
      {"MAPF1=0\n", "\nMAPF1: limit 0 not checked, the section was not examined because could not load map file " +
                        map + "\n"},
      {"WARN1=5\nMAPF2=3\n", "\nMAPF2: limit 3 not checked, the section was not examined because could not load map "
                             "file " + map + "\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.limits);
    folder.Write("l.txt", c.limits);
    const TRunResult r = folder.Run({"Small.cvp", "/I=ci.ini", "/L=l.txt", "/R=out"});
    EXPECT_EQ(99, r.exit_code);
    EXPECT_THAT(r.out, EndsWith("\nDone building\n" + c.tail));
    EXPECT_THAT(ReadFile(folder.Path() / "out/Map File.txt"), HasSubstr("(not examined because could not load map file"));
  }
  // Once the map file is there, the same limit holds.
  folder.Write("gone.map", "\nDetailed map of segments\n\n0001:00000000 00000010 C=CODE S=.text G=(none) M=Small ACBP=A9\n\n");
  folder.Write("l.txt", "MAPF1=1\n");
  const TRunResult r = folder.Run({"Small.cvp", "/I=ci.ini", "/L=l.txt", "/R=out", "/Q"});
  EXPECT_EQ(0, r.exit_code) << r.out;
}

}  // namespace
}  // namespace cmdline_test
