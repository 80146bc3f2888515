// What a run reads, as a user sets it up: folder lists and their "<+>",
// relative paths of a project file, the units "/FR" loads, a parse that
// stops and the project file "/P" leaves for it, a hand-written project
// file, and source text with stray control characters. Each case is a
// small project in a private folder, run as a process.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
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

// The entries of a labelled block of the text Status report ("Loaded
// files (2):   a" and the lines indented below it), each with its folder
// cut to the part below root.
std::vector<std::string> StatusBlock(const std::string& status, const std::string& label, const fs::path& root) {
  std::vector<std::string> items;
  std::istringstream in(status);
  bool inside = false;
  constexpr std::size_t kLabelWidth = 30;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!inside) {
      if (line.rfind(label + " (", 0) != 0) continue;
      inside = true;
    } else if (line.size() <= kLabelWidth || line.compare(0, kLabelWidth, std::string(kLabelWidth, ' ')) != 0) {
      break;
    }
    std::string item = line.size() > kLabelWidth ? line.substr(kLabelWidth) : "";
    const std::string prefix = root.string() + "/";
    if (item.rfind(prefix, 0) == 0) item = item.substr(prefix.size());
    items.push_back(item);
  }
  return items;
}

std::string Unit(const std::string& name, const std::string& uses = "") {
  return "unit " + name + ";\ninterface\n" + (uses.empty() ? "" : "uses " + uses + ";\n") + "implementation\nend.\n";
}

using Files = std::vector<std::string>;

Files Sorted(Files files) {
  std::sort(files.begin(), files.end());
  return files;
}

// A folder entry with "<+>" stands for the folder and all its subfolders in
// every folder list: search folders from the command line and the project
// file, excluded folders, relative ones from the main file or the project.
TEST(CmdlineProjectInputs, FolderListsWithSubfoldersAndRelativeEntries) {
  const struct {
    const char* title;
    std::vector<std::string> args;  // after the first argument
    const char* cvp_project;        // [Project] keys; nullptr: the .dpr is named
    Files loaded;
    Files not_found;
  } kCases[] = {
      {"/S= with subfolders", {"/S=lib<+>"}, nullptr, {"App.dpr", "lib/Top.pas", "lib/sub/Deep.pas"}, {}},
      {"/S= absolute with subfolders", {"/S=@/app/lib<+>"}, nullptr,
       {"App.dpr", "lib/Top.pas", "lib/sub/Deep.pas"}, {}},
      {"/S= without subfolders", {"/S=lib"}, nullptr, {"App.dpr", "lib/Top.pas"}, {"Deep"}},
      {"SearchDirs with subfolders", {}, "SearchDirs=lib<+>\n", {"App.dpr", "lib/Top.pas", "lib/sub/Deep.pas"}, {}},
      {"relative /X=", {"/S=lib<+>", "/X=lib/sub"}, nullptr, {"App.dpr", "lib/Top.pas"}, {"Deep"}},
      {"relative /X= with subfolders", {"/S=lib<+>", "/X=lib<+>"}, nullptr, {"App.dpr"}, {"Deep", "Top"}},
      {"relative ExcludedSearchDirs", {}, "SearchDirs=lib<+>\nExcludedSearchDirs=lib/sub\n",
       {"App.dpr", "lib/Top.pas"}, {"Deep"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.title);
    TTestFolder folder;
    folder.Write("app/App.dpr", "program App;\nuses Top, Deep;\nbegin\nend.\n");
    folder.Write("app/lib/Top.pas", Unit("Top"));
    folder.Write("app/lib/sub/Deep.pas", Unit("Deep"));
    std::vector<std::string> args{"app/App.dpr"};
    if (c.cvp_project) {
      folder.Write("app/App.cvp", std::string("[Project]\nPath=App.dpr\n") + c.cvp_project);
      args = {"app/App.cvp"};
    }
    for (std::string arg : c.args) {
      if (const std::size_t at = arg.find('@'); at != std::string::npos) arg.replace(at, 1, folder.Path().string());
      args.push_back(arg);
    }
    args.insert(args.end(), {"/R=out", "/Q"});
    const TRunResult r = folder.Run(args);
    ASSERT_EQ(0, r.exit_code) << r.out;
    const std::string status = ReadFile(folder.Path() / "app/out/Status.txt");
    EXPECT_EQ(Sorted(c.loaded), Sorted(StatusBlock(status, "Loaded files", folder.Path() / "app"))) << status;
    if (c.not_found.empty())
      EXPECT_THAT(status, HasSubstr("Not found files (0):"));
    else
      EXPECT_EQ(Sorted(c.not_found), Sorted(StatusBlock(status, "Not found files", folder.Path() / "app")));
  }
}

// A file named with its folder in ExcludedFiles is taken from the project's
// folder; a bare name stands for the file in any folder; an entry that names
// no file is listed, since it excludes nothing.
TEST(CmdlineProjectInputs, ExcludedFilesRelativeToTheProject) {
  TTestFolder folder;
  folder.Write("app/App.dpr", "program App;\nuses Chat, Mail, Post;\nbegin\nend.\n");
  for (const char* name : {"Chat", "Mail", "Post"}) folder.Write(std::string("app/Source/") + name + ".pas", Unit(name));
  folder.Write("proj/App.cvp",
               "[Project]\nPath=../app/App.dpr\nSearchDirs=../app/Source\n"
               "ExcludedFiles=../app/Source/Chat.pas;Mail.pas;Source/Nowhere.pas\n");
  const TRunResult r = folder.Run({"proj/App.cvp", "/R=out", "/Q"});
  ASSERT_EQ(0, r.exit_code) << r.out;
  const std::string status = ReadFile(folder.Path() / "proj/out/Status.txt");
  EXPECT_EQ((Files{"app/App.dpr", "app/Source/Post.pas"}), Sorted(StatusBlock(status, "Loaded files", folder.Path())));
  EXPECT_EQ((Files{"Chat", "Mail"}), Sorted(StatusBlock(status, "Not found files", folder.Path())));
  EXPECT_EQ((Files{"Source/Nowhere.pas"}), StatusBlock(status, "Excluded files not found", folder.Path()));
  // Every entry names a file: no such block.
  folder.Write("proj/All.cvp", "[Project]\nPath=../app/App.dpr\nSearchDirs=../app/Source\nExcludedFiles=Mail.pas\n");
  ASSERT_EQ(0, folder.Run({"proj/All.cvp", "/R=all", "/Q"}).exit_code);
  EXPECT_THAT(ReadFile(folder.Path() / "proj/all/Status.txt"), Not(HasSubstr("Excluded files not found")));
}

// A relative map file of a project file lies beside the project file,
// wherever the run is started from.
TEST(CmdlineProjectInputs, RelativeMapFileOfAProjectFile) {
  TTestFolder folder;
  folder.Write("proj/src/Main.dpr", "program Main;\nbegin\nend.\n");
  folder.Write("proj/Main.map",
               "\nDetailed map of segments\n\n0001:00000000 00000010 C=CODE S=.text G=(none) M=Main ACBP=A9\n\n");
  folder.Write("proj/Main.cvp", "[Project]\nPath=src/Main.dpr\n[Reports]\nMapReportIncludePath=Main.map\n");
  ASSERT_EQ(0, folder.Run({"proj/Main.cvp", "/R=out", "/Q"}).exit_code);
  const std::string map = ReadFile(folder.Path() / "proj/out/Map File.txt");
  EXPECT_THAT(map, HasSubstr("\r\nMain (16)\r\n"));
  EXPECT_THAT(map, Not(HasSubstr("not examined")));
}

// "/FR": the main file and every unit it names, whichever module names a
// unit first; the units those use are not read.
TEST(CmdlineProjectInputs, MainFileAndDirectlyUsedUnits) {
  const struct {
    const char* title;
    const char* uses;
    Files loaded;
  } kCases[] = {
      {"B after A, which uses B", "A, B", {"A.pas", "App.dpr", "B.pas"}},
      {"B before A", "B, A", {"A.pas", "App.dpr", "B.pas"}},
      {"A alone", "A", {"A.pas", "App.dpr"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.title);
    TTestFolder folder;
    folder.Write("App.dpr", std::string("program App;\nuses ") + c.uses + ";\nbegin\nend.\n");
    folder.Write("A.pas", Unit("A", "B"));
    folder.Write("B.pas", Unit("B", "C"));
    folder.Write("C.pas", Unit("C"));
    ASSERT_EQ(0, folder.Run({"App.dpr", "/FR", "/R=out", "/Q"}).exit_code);
    const std::string status = ReadFile(folder.Path() / "out/Status.txt");
    EXPECT_EQ(c.loaded, Sorted(StatusBlock(status, "Loaded files", folder.Path())));
    EXPECT_THAT(status, HasSubstr("Not found files (0):"));
  }
}

// A missing include stops the parse with a line that names the include, the
// folders searched and the key that lets the parse go on; "/P" has written
// the project file before the parse, so that key can be set in it.
TEST(CmdlineProjectInputs, MissingIncludeSaysHowToGoOn) {
  TTestFolder folder;
  folder.Write("app/App.dpr", "program App;\nuses U;\nbegin\nend.\n");
  folder.Write("app/U.pas", "unit U;\ninterface\n{$I Defs.inc}\nimplementation\nend.\n");
  const std::string app = (folder.Path() / "app").string();
  const TRunResult r = folder.Run({"app/App.dpr", "/P", "/S=inc", "/R=out"});
  EXPECT_EQ(99, r.exit_code);
  std::vector<std::string> lines;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ("Include file \"Defs.inc\" not found in module U (" + app + "/U.pas row 3); folders searched: " + app +
                "/, " + app + "/inc/; to parse on without it, set BreakOnMissingInc=0 in the [Parser] section of "
                "the project file",
            lines.back());
  const fs::path cvp = folder.Path() / "app/App.cvp";
  ASSERT_TRUE(fs::exists(cvp));
  std::string options = ReadFile(cvp);
  ASSERT_THAT(options, HasSubstr("BreakOnMissingInc=1"));
  options.replace(options.find("BreakOnMissingInc=1"), 19, "BreakOnMissingInc=0");
  folder.Write("app/App.cvp", options);
  const TRunResult again = folder.Run({"app/App.dpr", "/P", "/Q"});
  ASSERT_EQ(0, again.exit_code) << again.out;
  EXPECT_EQ((Files{"Defs.inc"}), StatusBlock(ReadFile(folder.Path() / "app/out/Status.txt"), "Not found files",
                                            folder.Path()));
}

// A project file that gives only the main file runs as the main file named
// alone: the compiler switches and the prefix list of a new project.
TEST(CmdlineProjectInputs, ProjectFileWithOnlyThePathHasTheDefaults) {
  TTestFolder folder;
  folder.Write("App.dpr",
               "program App;\nuses StdCtrls;\nvar\n  Button1: TButton;\n  cmdOk: TButton;\nbegin\nend.\n");
  folder.Write("StdCtrls.pas", "unit StdCtrls;\ninterface\ntype\n  TButton = class end;\nimplementation\nend.\n");
  folder.Write("Only.cvp", "[Project]\nPath=App.dpr\n");
  ASSERT_EQ(0, folder.Run({"App.dpr", "/R=dpr", "/Q"}).exit_code);
  ASSERT_EQ(0, folder.Run({"Only.cvp", "/R=cvp", "/Q"}).exit_code);
  const auto status = [&](const char* out) { return ReadFile(folder.Path() / out / "Status.txt"); };
  const Files switches = StatusBlock(status("dpr"), "Global switches", folder.Path());
  EXPECT_THAT(status("dpr"), HasSubstr("Global switches (29):"));
  EXPECT_EQ(switches, StatusBlock(status("cvp"), "Global switches", folder.Path()));
  EXPECT_THAT(status("cvp"), HasSubstr("Global switches (29):"));
  const std::string prefix = ReadFile(folder.Path() / "dpr/Prefix.txt");
  EXPECT_THAT(prefix, HasSubstr("Button1"));
  const auto body = [](const std::string& report) { return report.substr(report.find("\r\n\r\n")); };
  EXPECT_EQ(body(prefix), body(ReadFile(folder.Path() / "cvp/Prefix.txt")));
  // The saved file keeps them, and an emptied list stays empty.
  std::string saved = ReadFile(folder.Path() / "Only.cvp");
  EXPECT_THAT(saved, HasSubstr("Switches29=SCOPEDENUMS OFF"));
  folder.Write("Empty.cvp", "[Project]\nPath=App.dpr\n[Parser]\nSwitches1=\n");
  ASSERT_EQ(0, folder.Run({"Empty.cvp", "/R=empty", "/Q"}).exit_code);
  EXPECT_THAT(status("empty"), HasSubstr("Global switches (0):"));
  EXPECT_THAT(ReadFile(folder.Path() / "Empty.cvp"), HasSubstr("\nSwitches1=\n"));
}

// Compilers read control characters and a stray zero between tokens as
// blanks; a file is binary by a share of such bytes, by the same rule for the
// main file, a used unit and an include file.
TEST(CmdlineProjectInputs, ControlCharactersAreBlanksAndBinaryIsOneRule) {
  TTestFolder folder;
  const std::string controls = std::string("\x01\x1F") + '\0' + "\x07";
  std::string filler;  // real files hold a few such bytes among many
  for (int i = 0; i < 20; ++i) filler += "// a comment line among the declarations\n";
  folder.Write("Ctl.dpr",
               "program Ctl;" + controls + "\nuses U;\n{$I Ctl.inc}\n" + filler + "begin" + controls + "\nend.\n");
  folder.Write("Ctl.inc", "const" + controls + " C = 1;\n" + filler);
  folder.Write("U.pas", "unit U;\ninterface" + controls + "\n" + filler + "implementation\nend.\n");
  const TRunResult r = folder.Run({"Ctl.dpr", "/R=out", "/Q"});
  EXPECT_EQ(0, r.exit_code) << r.out;
  std::string binary;
  for (int i = 0; i < 3000; ++i) binary += static_cast<char>((i * 7919 + 13) % 256);
  std::string wide;
  for (char ch : Unit("W")) wide += std::string(1, ch) + '\0';
  const std::string here = folder.Path().string();
  const struct {
    const char* title;
    const char* main;
    const char* file;
    std::string bytes;
    std::string tail;
  } kCases[] = {
      {"main file", "Bin.dpr", "Bin.dpr", binary, here + "/Bin.dpr is binary: expected Pascal source in Bin.dpr\n"},
      {"used unit", "UsesBin.dpr", "Bin.pas", binary, here + "/Bin.pas is binary: expected Pascal source"},
      {"include", "IncBin.dpr", "Bin.inc", binary, here + "/Bin.inc is binary: expected Pascal source"},
      {"used unit in UTF-16", "UsesWide.dpr", "W.pas", wide,
       here + "/W.pas is UTF-16 without a byte-order mark: expected Pascal source"},
  };
  folder.Write("UsesBin.dpr", "program UsesBin;\nuses Bin;\nbegin\nend.\n");
  folder.Write("IncBin.dpr", "program IncBin;\n{$I Bin.inc}\nbegin\nend.\n");
  folder.Write("UsesWide.dpr", "program UsesWide;\nuses W;\nbegin\nend.\n");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.title);
    folder.Write(c.file, c.bytes);
    const TRunResult bad = folder.Run({c.main, "/R=bad", "/Q"});
    EXPECT_EQ(99, bad.exit_code);
    EXPECT_THAT(bad.out, HasSubstr(c.tail));
  }
}

}  // namespace
}  // namespace cmdline_test
