// A first analysis of one's own program, as a newcomer runs it: asking for
// the switches, the project file that "/P" keeps, search folders and the
// library sources given through registry.ini, and the messages that say
// what to mend.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "process_runner.h"

namespace cmdline_test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The lines of a text report from the one that starts with label up to the
// next empty line.
std::vector<std::string> BlockOf(const std::string& report, const std::string& label) {
  std::vector<std::string> block;
  bool in = false;
  for (const std::string& line : Lines(report)) {
    if (line.rfind(label, 0) == 0) in = true;
    if (in && line.empty()) break;
    if (in) block.push_back(line);
  }
  return block;
}

// The values of a block, without its label column.
std::vector<std::string> ValuesOf(const std::string& report, const std::string& label) {
  std::vector<std::string> values;
  for (const std::string& line : BlockOf(report, label)) values.push_back(line.size() > 30 ? line.substr(30) : "");
  return values;
}

TEST(CmdlineFirstRun, AskingForHelpPrintsTheSwitchList) {
  TTestFolder folder;
  const TRunResult plain = folder.Run({});
  ASSERT_EQ(0, plain.exit_code);
  for (const char* ask : {"--help", "-h", "/?", "-H", "--HELP"}) {
    SCOPED_TRACE(ask);
    const TRunResult r = folder.Run({ask});
    EXPECT_EQ(0, r.exit_code);
    EXPECT_EQ(plain.out, r.out);
  }
  // A file of that name is analysed as any other.
  folder.Write("-h", "program H;\nbegin\nend.\n");
  const TRunResult file = folder.Run({"-h", "/R=out"});
  EXPECT_EQ(99, file.exit_code);
  EXPECT_THAT(file.out, HasSubstr("is not a Pascal file"));
}

TEST(CmdlineFirstRun, MissingLimitsFileNamesTheFolderItWasLookedIn) {
  TTestFolder folder;
  const std::string here = folder.Path().string();
  folder.Write("Source/App.dpr", "program App;\nbegin\nend.\n");
  const TRunResult r = folder.Run({"Source/App.dpr", "/L=lim.txt"});
  EXPECT_EQ(99, r.exit_code);
  EXPECT_EQ("Cannot find the limits file lim.txt in the folder " + here +
                " (a relative /L= path is taken from the current folder, " + here + ")\n",
            r.out);
}

// Search folders that do not exist find nothing: Status says so beside them.
TEST(CmdlineFirstRun, StatusMarksSearchFoldersThatDoNotExist) {
  TTestFolder folder;
  const std::string here = folder.Path().string();
  folder.Write("App.dpr", "program App;\nuses Util;\nbegin\nend.\n");
  folder.Write("lib/Util.pas", "unit Util;\ninterface\nimplementation\nend.\n");
  fs::create_directories(folder.Path() / "tree/deep");
  folder.Write("App.cvp", "[Project]\nPath=App.dpr\n");
  // Relative folders are taken from the main file's folder (the project
  // file's), and shown as taken whichever was named.
  for (const char* first : {"App.dpr", "App.cvp"}) {
    SCOPED_TRACE(first);
    const TRunResult r = folder.Run({first, "/S=lib;nothere;tree<+>;gone<+>", "/R=out", "/Q"});
    ASSERT_EQ(0, r.exit_code) << r.out;
    EXPECT_EQ((std::vector<std::string>{here, here + "/lib", here + "/nothere (not found)", here + "/tree<+>",
                                        here + "/gone<+> (not found)"}),
              ValuesOf(ReadFile(folder.Path() / "out/Status.txt"), "Search folders"));
  }
}

// "/P" on a project file that is there already: the run's switches are in
// it before the parse, so that a parse that stops leaves them for the next run.
TEST(CmdlineFirstRun, ProjectSwitchWritesTheSwitchesBeforeTheParseOnAnExistingFile) {
  TTestFolder folder;
  folder.Write("App.dpr", "program App;\n{$I missing.inc}\nbegin\nend.\n");
  ASSERT_EQ(99, folder.Run({"App.dpr", "/P", "/Q"}).exit_code);
  const fs::path cvp = folder.Path() / "App.cvp";
  ASSERT_TRUE(fs::exists(cvp));
  const TRunResult r = folder.Run({"App.dpr", "/P", "/CD11Win64", "/F=X", "/R=r7", "/Q"});
  EXPECT_EQ(99, r.exit_code);
  EXPECT_THAT(r.out, HasSubstr("missing.inc"));
  const std::string saved = ReadFile(cvp);
  for (const char* line : {"\nCompiler=97", "\nReportFormat=2", "\nReportDir=r7"}) EXPECT_THAT(saved, HasSubstr(line));
  // The next run takes them from the file.
  const TRunResult next = folder.Run({"App.dpr", "/P"});
  EXPECT_THAT(next.out, HasSubstr("\nCompiler: Delphi 11 (Win64)\n"));
}

// The library sources of a Delphi installation, given as search folders or
// through registry.ini, are read; without them Status says what to set.
TEST(CmdlineFirstRun, LibrarySourcesAsSearchFoldersOrThroughTheRegistryFile) {
  TTestFolder folder;
  const std::string here = folder.Path().string();
  folder.Write("App.dpr", "program App;\nuses System.SysUtils, Vcl.Forms;\nbegin\nend.\n");
  folder.Write("delphi/source/rtl/common/System.SysUtils.pas",
               "unit System.SysUtils;\ninterface\nimplementation\nend.\n");
  folder.Write("delphi/source/vcl/Vcl.Forms.pas", "unit Vcl.Forms;\ninterface\nimplementation\nend.\n");
  // The registry file of the test's runs (CVX_REGISTRY).
  const std::string registry = (folder.Path() / "data/registry.ini").string();
  const std::string registry_text =
      "[HKEY_CURRENT_USER\\Software\\Embarcadero\\BDS\\21.0]\nRootDir=" + here +
      "/delphi\n[HKEY_CURRENT_USER\\Software\\Embarcadero\\BDS\\21.0\\Library\\Win64]\n"
      "Browsing Path=$(BDS)/source/rtl/common;$(BDS)/source/vcl\n";

  // Without them: the units are not found, and Status names what to set.
  TRunResult r = folder.Run({"App.dpr", "/R=out", "/Q"});
  ASSERT_EQ(0, r.exit_code) << r.out;
  std::string status = ReadFile(folder.Path() / "out/Status.txt");
  EXPECT_EQ((std::vector<std::string>{"System.SysUtils", "Vcl.Forms"}), ValuesOf(status, "Not found files"));
  EXPECT_EQ((std::vector<std::string>{
                "$(BDS): set RootDir= in [HKEY_CURRENT_USER\\Software\\Embarcadero\\BDS\\21.0] of " + registry}),
            ValuesOf(status, "Variables not set"));
  // The default exclusion names the variable as written: no folder under the project.
  EXPECT_EQ((std::vector<std::string>{"$(BDS) (and subfolders) ($(BDS) is not set)"}),
            ValuesOf(status, "Excluded for reports"));

  const struct {
    const char* way;
    std::vector<std::string> switches;
    std::string registry;
  } kWays[] = {
      {"search folders", {"/S=delphi/source<+>"}, ""},
      {"registry.ini", {}, registry_text},
  };
  for (const auto& w : kWays) {
    SCOPED_TRACE(w.way);
    fs::remove(registry);
    if (!w.registry.empty()) folder.Write("data/registry.ini", w.registry);
    std::vector<std::string> args = {"App.dpr", "/R=out", "/Q"};
    args.insert(args.end(), w.switches.begin(), w.switches.end());
    r = folder.Run(args);
    ASSERT_EQ(0, r.exit_code) << r.out;
    status = ReadFile(folder.Path() / "out/Status.txt");
    EXPECT_EQ((std::vector<std::string>{"(none)"}), ValuesOf(status, "Not found files"));
    EXPECT_THAT(ValuesOf(status, "Loaded files"),
                ::testing::Contains(here + "/delphi/source/rtl/common/System.SysUtils.pas"));
  }
  // With RootDir set, $(BDS) is the installation's folder.
  EXPECT_THAT(status, Not(HasSubstr("Variables not set")));
  EXPECT_EQ((std::vector<std::string>{here + "/delphi (and subfolders)"}), ValuesOf(status, "Excluded for reports"));
}

// A Delphi 12 multi-line string stops the parse where it opens, saying why
// and how to analyse the rest; excluding the file as said lets the run end.
TEST(CmdlineFirstRun, MultiLineStringStopsAtItsStartWithHowToExcludeTheFile) {
  TTestFolder folder;
  folder.Write("App.dpr", "program App;\nuses Texts;\nbegin\nend.\n");
  std::string unit = "unit Texts;\ninterface\nconst\n  Help = '''\n";
  for (int i = 0; i < 300; ++i) unit += "    line " + std::to_string(i) + " of the help; \"quoted\"\n";
  unit += "    ''';\nimplementation\nend.\n";
  folder.Write("Texts.pas", unit);
  const TRunResult r = folder.Run({"App.dpr", "/P", "/R=out"});
  EXPECT_EQ(99, r.exit_code);
  EXPECT_THAT(r.out, HasSubstr("Syntax error type #230 (''') at Texts row 4\n"));
  EXPECT_THAT(r.out, HasSubstr("opens a multi-line string, which came with Delphi 12, later than any compiler target"));
  EXPECT_THAT(r.out, HasSubstr("(ExcludedFiles=Texts.pas in the [Project] section of the .cvp)"));

  // The project file "/P" wrote before the parse, with the file excluded as said.
  std::string cvp = ReadFile(folder.Path() / "App.cvp");
  const std::size_t key = cvp.find("\nExcludedFiles=");
  ASSERT_NE(std::string::npos, key);
  folder.Write("App.cvp", cvp.insert(key + 15, "Texts.pas"));
  const TRunResult excluded = folder.Run({"App.cvp", "/Q"});
  EXPECT_EQ(0, excluded.exit_code) << excluded.out;
  EXPECT_EQ((std::vector<std::string>{"Texts"}),
            ValuesOf(ReadFile(folder.Path() / "out/Status.txt"), "Not found files"));
}

}  // namespace
}  // namespace cmdline_test
