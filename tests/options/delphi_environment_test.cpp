/*
 * Checks how the folder and library paths of an installed Delphi are found in a registry store
 * kept as an ini file, and how variables such as $(BDS) are replaced from it. The fixture names
 * that file through CVX_REGISTRY, so a test first states its registry content with UseRegistry and
 * then calls the functions. Expansion tests compare the resulting text and, where a list is
 * passed, the log of replaced and unknown names. The last tests cover reading rsvars.bat and
 * listing subfolders, with files in the same temporary folder.
 */
#include "options/delphi_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/app_folders.h"
#include "options_fixture.h"

namespace options {
namespace {

using foundation::TAutoStringList;
using testing::Lines;
using testing::TempDir;

// Points the registry store and the documents folder at a fresh folder.
class OptionsDelphiEnvironment : public ::testing::Test {
 protected:
  // The empty registry makes a test that never calls UseRegistry run as if nothing were installed.
  // The folders are cleared after the variable is set, so that they are worked out from the new
  // value.
  void SetUp() override {
    setenv("XDG_DOCUMENTS_DIR", dir_.File("docs").c_str(), 1);
    foundation::ClearAppFolders();
    UseRegistry("");
  }
  // Environment variables belong to the whole process, so leaving them set would point later tests
  // at a folder that is gone.
  void TearDown() override {
    unsetenv("CVX_REGISTRY");
    unsetenv("XDG_DOCUMENTS_DIR");
    foundation::ClearAppFolders();
  }
  // Each call writes a new file. SetUp has already used registry1.ini, so a test's own content
  // starts at registry2.ini.
  void UseRegistry(const std::string& content) {
    const std::string file = dir_.Write("registry" + std::to_string(++files_) + ".ini", content);
    setenv("CVX_REGISTRY", file.c_str(), 1);
  }
  TempDir dir_;
  int files_ = 0;
};

TEST_F(OptionsDelphiEnvironment, InstallationFromTheRegistryStore) {
  UseRegistry(
      "[HKEY_CURRENT_USER\\Software\\Embarcadero\\BDS\\21.0]\nRootDir=/opt/delphi/21.0\\\n"
      "[HKEY_CURRENT_USER\\Software\\Embarcadero\\BDS\\21.0\\Library\\Win64]\n"
      "Search Path=$(BDSLIB)\\$(Platform)\\release;/extra\nBrowsing Path=$(BDS)\\source\\rtl\\common\n"
      "[HKEY_CURRENT_USER\\Software\\Borland\\Delphi\\3.0\\Library]\nSearchPath=/d3/lib\n");
  // Both paths come back with their variables unexpanded; ExpandIdeVariables is a separate step.
  const TDelphiInstallation d104 = ReadDelphiInstallation(87);
  EXPECT_EQ(d104.RootDir, "/opt/delphi/21.0");  // one trailing separator dropped
  EXPECT_EQ(d104.SearchPath, "$(BDSLIB)\\$(Platform)\\release;/extra");
  EXPECT_EQ(d104.BrowsingPath, "$(BDS)\\source\\rtl\\common");
  EXPECT_EQ(ReadDelphiInstallation(86).RootDir, "/opt/delphi/21.0");
  EXPECT_EQ(ReadDelphiInstallation(86).SearchPath, "");  // Win32 has its own library key
  // The old key names its value SearchPath, without the blank of the newer "Search Path".
  EXPECT_EQ(ReadDelphiInstallation(3).SearchPath, "/d3/lib");
  EXPECT_EQ(ReadDelphiInstallation(1).RootDir, "");
}

TEST_F(OptionsDelphiEnvironment, IdeVariablesExpandFromTheInstallation) {
  UseRegistry("[HKEY_CURRENT_USER\\Software\\Embarcadero\\BDS\\21.0]\nRootDir=/opt/delphi/21.0\n");
  TAutoStringList log;
  std::string result;
  // Names match in any letter case. BDSLIB has no registry entry here; it is RootDir plus /lib.
  ExpandIdeVariables("$(BDS)\\source\\rtl;$(bdslib)\\$(PLATFORM)\\release;$(NAME);$(DELPHI)", 87, nullptr, result, &log);
  EXPECT_EQ(result, "/opt/delphi/21.0\\source\\rtl;/opt/delphi/21.0/lib\\Win64\\release;$(NAME);/opt/delphi/21.0");
  EXPECT_EQ(Lines(log), "BDS=/opt/delphi/21.0|BDSLIB=/opt/delphi/21.0/lib|PLATFORM=Win64|Not found: $(NAME)|"
                        "DELPHI=/opt/delphi/21.0");
  ExpandIdeVariables("$(BDSUSERDIR)", 87, nullptr, result, nullptr);
  EXPECT_EQ(result, dir_.File("docs/Embarcadero/Studio/21.0"));
}

TEST_F(OptionsDelphiEnvironment, SourcesOfVariablesInOrder) {
  UseRegistry(
      "[HKEY_CURRENT_USER\\Software\\Embarcadero\\BDS\\22.0]\nRootDir=/opt/d11\n"
      "[HKEY_CURRENT_USER\\Software\\Embarcadero\\BDS\\22.0\\Environment Variables]\nMYLIB=/override\n");
  TAutoStringList vars;
  // BDS and MYLIB also stand in the registry with other values, so the result shows which source
  // wins.
  for (const char* line : {"BDS=C:\\Program Files\\Embarcadero\\Studio\\22.0", "MYLIB=/from/rsvars", "FOO=/foo",
                           "EMPTY=", "REF=$(BDS)"})
    vars.Add(line);
  TAutoStringList log;
  std::string result;
  ExpandIdeVariables("$(MyLib);$(bds);$(foo);$(EMPTY);$(REF)", 97, &vars, result, &log);
  // Registry overrides first, then the installation, then the lines given;
  // an empty value is no value, and inserted values are not expanded again.
  EXPECT_EQ(result, "/override;/opt/d11;/foo;$(EMPTY);$(BDS)");
  // The registry override is logged as the text spells it, MyLib, while bds and foo are logged in
  // the capitals of their source.
  EXPECT_EQ(Lines(log), "MyLib=/override|BDS=/opt/d11|FOO=/foo|Not found: $(EMPTY)|REF=$(BDS)");
}

TEST_F(OptionsDelphiEnvironment, NothingInstalledLeavesVariablesAsWritten) {
  TAutoStringList vars;
  vars.Add("BDS=/opt/d");
  TAutoStringList log;
  std::string result;
  ExpandIdeVariables("$(bds)\\lib;$(BDS)\\x;$(Foo)", 87, &vars, result, &log);
  EXPECT_EQ(result, "/opt/d\\lib;/opt/d\\x;$(Foo)");
  // Each occurrence is logged, so BDS appears twice.
  EXPECT_EQ(Lines(log), "BDS=/opt/d|BDS=/opt/d|Not found: $(Foo)");
  ExpandIdeVariables("$(BDS)", 0, nullptr, result, &log);  // Borland Pascal has no installation
  EXPECT_EQ(result, "$(BDS)");
  ExpandIdeVariables("no variables $(", 87, nullptr, result, nullptr);
  EXPECT_EQ(result, "no variables $(");
}

TEST_F(OptionsDelphiEnvironment, ExpandInListChangesOnlyLinesWithVariables) {
  TAutoStringList list, vars, log;
  vars.Add("X=/x");
  for (const char* line : {"$(X)/a", "plain", "$(Y)"}) list.Add(line);
  ExpandIdeVariablesInList(list, 87, &vars, &log);
  EXPECT_EQ(Lines(list), "/x/a|plain|$(Y)");
  EXPECT_EQ(Lines(log), "X=/x|Not found: $(Y)");
}

TEST_F(OptionsDelphiEnvironment, RsvarsLines) {
  TAutoStringList lines;
  for (const char* l : {"@SET BDS=C:\\x", "@SET PATH=%FrameworkDir%;%PATH%", "@ECHO off", "rem nothing",
                        "  @set BDSINCLUDE = C:\\x\\include  ", "", "echo @SET"})
    lines.Add(l);
  // A line is kept if it starts with @SET in any letter case, leading blanks aside, and does not
  // set PATH. The outer blanks go, but those around the equals sign stay.
  ApplyRsvarsLineRule(lines);
  EXPECT_EQ(Lines(lines), "BDS=C:\\x|BDSINCLUDE = C:\\x\\include");

  dir_.Write("d/BIN/RSVARS.BAT", "@ECHO OFF\r\n@SET BDS=/opt/d\r\n@SET BDSCOMMONDIR=/pub\r\n@SET PATH=x\r\n");
  TAutoStringList loaded;
  // The file is found below the given folder despite its capitals, and its CR LF line ends leave
  // no trace in the values.
  ASSERT_TRUE(LoadRsvarsFile(dir_.File("d"), loaded));
  EXPECT_EQ(Lines(loaded), "BDS=/opt/d|BDSCOMMONDIR=/pub");
  EXPECT_FALSE(LoadRsvarsFile(dir_.File("none"), loaded));
  EXPECT_FALSE(LoadRsvarsFile("", loaded));
}

TEST_F(OptionsDelphiEnvironment, SubfolderMark) {
  EXPECT_EQ(SplitSubfolderMark("$(BDS)<+>").Folder, "$(BDS)");
  EXPECT_TRUE(SplitSubfolderMark("$(BDS)<+>").WithSubfolders);
  EXPECT_FALSE(SplitSubfolderMark("/plain").WithSubfolders);
  dir_.Write("tree/b/x.pas", "");
  dir_.Write("tree/A/c/y.pas", "");
  const std::vector<std::string> all = ExpandSubfolders({dir_.File("tree"), true});
  const std::string t = dir_.File("tree");
  // A parent comes before its children, and a branch is finished before the next one starts: A,
  // A/c, then b.
  EXPECT_EQ(all, (std::vector<std::string>{t, t + "/A", t + "/A/c", t + "/b"}));
  EXPECT_EQ(ExpandSubfolders({t + "\\", false}), (std::vector<std::string>{t}));
  // A missing folder still gives one entry, not an empty list.
  EXPECT_EQ(ExpandSubfolders({dir_.File("missing"), true}).size(), 1u);
}

}  // namespace
}  // namespace options
