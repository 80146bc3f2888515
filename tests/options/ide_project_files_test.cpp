/*
 * Checks that project settings are read from the IDE file that belongs to a Delphi version: a
 * .dproj, a .bdsproj or an older option file. ReadProjectConfig gets the path of the .dpr and a
 * target number, finds the option file beside it, and fills a TProjectConfig and, if given, a
 * switch list. The configuration name goes in and out through one variable, so a caller learns
 * which configuration was really used. GetMainSourceFromDproj goes the other way, from the .dproj
 * to its .dpr. On a damaged file it throws, where ReadProjectConfig returns false and an error
 * text.
 */
#include "options/ide_project_files.h"

#include <gtest/gtest.h>

#include "foundation/exceptions.h"
#include "foundation/path_utils.h"
#include "options_fixture.h"

namespace options {
namespace {

using foundation::TAutoStringList;
using testing::Lines;
using testing::TempDir;

// Ends in a slash because the tests append relative names directly.
const std::string kData = std::string(CVX_TEST_DATA_DIR) + "/options/";

TEST(OptionsIdeProjectFiles, MainSourceOfDproj) {
  EXPECT_EQ(GetMainSourceFromDproj(kData + "dproj/Project1.dproj"), kData + "dproj/Project1.dpr");
  TempDir dir;
  const std::string none = dir.Write("None.dproj", "<Project><PropertyGroup><Base>True</Base></PropertyGroup></Project>");
  // A readable project without a MainSource gives an empty string, not an exception.
  EXPECT_EQ(GetMainSourceFromDproj(none), "");
  const std::string sub = dir.Write("Sub.dproj",
                                    "<Project><PropertyGroup><MainSource>..\\src\\App.dpr</MainSource>"
                                    "</PropertyGroup></Project>");
  // MainSource is relative to the folder of the .dproj, and its backslashes become slashes.
  EXPECT_EQ(GetMainSourceFromDproj(sub), foundation::CombinePathCanonical(dir.Path() + "/", "../src/App.dpr"));
  const std::string bad = dir.Write("Bad.dproj", "<Project>\n<PropertyGroup>\n</Project>");
  try {
    GetMainSourceFromDproj(bad);
    // Reached only when no exception came; without it a silent success would pass the test.
    ADD_FAILURE();
  } catch (const foundation::EOwnHandledError& e) {
    EXPECT_NE(std::string(e.what()).find(bad), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
  }
}

// One call of ReadProjectConfig and what it must give. config_in and config_out are the same
// variable before and after the call, and switches is the whole list joined with '|', as Lines
// returns it.
struct DprojCase {
  int target;
  const char* config_in;
  const char* config_out;
  const char* defines;
  const char* namespaces;
  const char* search_path;
  const char* switches;
};

TEST(OptionsIdeProjectFiles, DprojConfigurationsAndPlatforms) {
  const DprojCase kCases[] = {
      // Delphi 10.4 Win64, the file's default configuration (Debug).
      {87, "", "Debug", "DEBUG64;DEBUG;BASEDEF;", "Winapi;System.Win;Vcl;Vcl.Imaging;System;Xml;Data;Datasnap;Web;Soap;",
       "../Win64Only;../Common/Source;Lib/Win64/Debug;$(BDS)/source/rtl", "D+|O-|R+|HINTS ON"},
      // Win32, Release by name (any letter case).
      {86, "release", "Release", "RELEASE;WIN32DEF;BASEDEF;", "Winapi;System.Win;Data.Win;Vcl;System;Xml;Data;Datasnap;Web;Soap;",
       "../Common/Source;Lib/Win32/Release;$(BDS)/source/rtl", "D-|L-|Y-|HINTS ON"},
      // Linux64 is not a platform of the file: its default platform, Win32.
      {94, "Debug", "Debug", "DEBUG;WIN32DEF;BASEDEF;", "Winapi;System.Win;Data.Win;Vcl;System;Xml;Data;Datasnap;Web;Soap;",
       "../Common/Source;Lib/Win32/Debug;$(BDS)/source/rtl", "D+|O-|R+|HINTS ON"},
      // An unknown configuration gives way to the default one.
      {97, "Profile", "Debug", "DEBUG64;DEBUG;BASEDEF;", "Winapi;System.Win;Vcl;Vcl.Imaging;System;Xml;Data;Datasnap;Web;Soap;",
       "../Win64Only;../Common/Source;Lib/Win64/Debug;$(BDS)/source/rtl", "D+|O-|R+|HINTS ON"},
  };
  for (const DprojCase& c : kCases) {
    SCOPED_TRACE(c.target);
    std::string config = c.config_in;
    TAutoStringList switches;
    TProjectConfig result;
    std::string error;
    // The name is spelled project1.DPR here and Project1.dpr in other tests, so the lookup must
    // not depend on letter case.
    ASSERT_TRUE(ReadProjectConfig(kData + "dproj/project1.DPR", c.target, config, &switches, result, &error)) << error;
    EXPECT_EQ(config, c.config_out);
    EXPECT_EQ(result.Defines, c.defines);
    EXPECT_EQ(result.Namespaces, c.namespaces);
    // $(BDS) stays in the path as written, since the project file gives it no value.
    // ExpandIdeVariables can fill it in later from the installation.
    EXPECT_EQ(result.UnitSearchPath, c.search_path);
    // The aliases are the same for all four cases, whatever the configuration and platform.
    EXPECT_EQ(result.UnitAliases, "WinTypes=Winapi.Windows;WinProcs=Winapi.Windows;");
    EXPECT_EQ(result.DefaultNamespace, "");
    EXPECT_EQ(Lines(switches), c.switches);
  }
}

// A project as Delphi 10.4 writes it (byte-order mark, CR LF, xml declaration):
// Base, Debug (Cfg_1) and Release (Cfg_2), each with Win32 and Win64 groups.
// Each chosen group adds its defines before the inherited $(DCC_Define).
TEST(OptionsIdeProjectFiles, Delphi104ProjectConfigurationChains) {
  // Groups that apply later put their defines further left. For target 87 in Debug, the base gives
  // "INVENTORY;", its Win64 group makes it "WIN64BUILD;INVENTORY;", Debug puts DEBUG in front, and
  // the Win64 group of Debug adds TRACE64. The final semicolon remains because the first group
  // inherits an empty value.
  const DprojCase kCases[] = {
      {86, "", "Debug", "DEBUG;INVENTORY;",
       "Winapi;System.Win;Data.Win;Datasnap.Win;Web.Win;Soap.Win;Xml.Win;Bde;System;Xml;Data;Datasnap;Web;Soap;Vcl;"
       "Vcl.Imaging;Vcl.Touch;Vcl.Samples;Vcl.Shell;",
       "$(BDS)/source/Win32Only;Source/Common", "O-|Q+|R+|W+"},
      {87, "", "Debug", "TRACE64;DEBUG;WIN64BUILD;INVENTORY;",
       "Winapi;System.Win;Data.Win;Datasnap.Win;Web.Win;Soap.Win;Xml.Win;System;Xml;Data;Datasnap;Web;Soap;Vcl;"
       "Vcl.Imaging;Vcl.Touch;Vcl.Samples;Vcl.Shell;",
       "Source/Common", "O-|Q+|R+|W+"},
      // '$(Cfg_2_Win32)'!='': the Release values of Win32 come last.
      {86, "Release", "Release", "SHIP32;RELEASE;INVENTORY;",
       "Winapi;System.Win;Data.Win;Datasnap.Win;Web.Win;Soap.Win;Xml.Win;Bde;System;Xml;Data;Datasnap;Web;Soap;Vcl;"
       "Vcl.Imaging;Vcl.Touch;Vcl.Samples;Vcl.Shell;",
       "Source/Release32;$(BDS)/source/Win32Only;Source/Common", "D-|L-|O+|Y-"},
      {87, "RELEASE", "Release", "SHIP64;RELEASE;WIN64BUILD;INVENTORY;",
       "Winapi;System.Win;Data.Win;Datasnap.Win;Web.Win;Soap.Win;Xml.Win;System;Xml;Data;Datasnap;Web;Soap;Vcl;"
       "Vcl.Imaging;Vcl.Touch;Vcl.Samples;Vcl.Shell;",
       "Source/Common", "D-|L-|Y-"},
  };
  for (const DprojCase& c : kCases) {
    // Targets 86 and 87 each occur twice, so the number alone would not tell which case failed.
    SCOPED_TRACE(std::to_string(c.target) + " " + c.config_in);
    std::string config = c.config_in;
    TAutoStringList switches;
    TProjectConfig result;
    std::string error;
    ASSERT_TRUE(ReadProjectConfig(kData + "dproj104/inventory.dpr", c.target, config, &switches, result, &error))
        << error;
    EXPECT_EQ(config, c.config_out);
    EXPECT_EQ(result.Defines, c.defines);
    EXPECT_EQ(result.Namespaces, c.namespaces);
    EXPECT_EQ(result.UnitSearchPath, c.search_path);
    EXPECT_EQ(Lines(switches), c.switches);
  }
  EXPECT_EQ(GetMainSourceFromDproj(kData + "dproj104/Inventory.dproj"), kData + "dproj104/Inventory.dpr");
}

TEST(OptionsIdeProjectFiles, ConfigurationNamesMayHoldBlanks) {
  TempDir dir;
  dir.Write("Blank.dproj",
            "<Project><PropertyGroup><Config Condition=\" '$(Config)' == '' \">Debug</Config></PropertyGroup>"
            "<PropertyGroup Condition=\" '$(Config)' == 'Debug' \"><DCC_Define>DEBUG</DCC_Define></PropertyGroup>"
            "<PropertyGroup Condition=\" '$(Config)' == 'My Release' \"><DCC_Define>MINE</DCC_Define>"
            "</PropertyGroup></Project>");
  // "My Release" occurs in this file only inside a Condition, so the known names must be gathered
  // from conditions, blanks included. The match ignores letter case, and the caller gets back the
  // spelling of the file.
  std::string config = "my release";
  TProjectConfig result;
  // The switch list may be null and the error text may be left out.
  ASSERT_TRUE(ReadProjectConfig(dir.File("Blank.dpr"), 87, config, nullptr, result));
  EXPECT_EQ(config, "My Release");
  EXPECT_EQ(result.Defines, "MINE");
}

TEST(OptionsIdeProjectFiles, SwitchesReplaceTheSameSwitch) {
  TAutoStringList switches;
  // The list starts with switches set elsewhere, and the file's switches are merged into it. D+
  // becomes D- and HINTS OFF becomes HINTS ON, each in its old place. L- and Y- have no earlier
  // entry and go to the end. A+, O+ and WARNINGS ON stay, as the Release configuration says
  // nothing about them.
  for (const char* s : {"A+", "O+", "D+", "HINTS OFF", "WARNINGS ON"}) switches.Add(s);
  std::string config = "Release";
  TProjectConfig result;
  ASSERT_TRUE(ReadProjectConfig(kData + "dproj/Project1.dpr", 87, config, &switches, result));
  EXPECT_EQ(Lines(switches), "A+|O+|D-|HINTS ON|WARNINGS ON|L-|Y-");
}

TEST(OptionsIdeProjectFiles, OlderOptionFiles) {
  TAutoStringList switches;
  std::string config;
  TProjectConfig dof;
  ASSERT_TRUE(ReadProjectConfig(kData + "old/Legacy.dpr", 7, config, &switches, dof));
  EXPECT_EQ(dof.Defines, "LEGACY;TRACE");
  EXPECT_EQ(dof.UnitSearchPath, "../Common;../Lib/Source");
  EXPECT_EQ(dof.UnitAliases, "WinTypes=Windows;WinProcs=Windows;DbiTypes=BDE;DbiProcs=BDE;DbiErrs=BDE;");
  EXPECT_EQ(Lines(switches), "A8|B-|C+|D+|O+|R-|HINTS ON|WARNINGS OFF");

  // Because reading merges into the list, switches of the first file that the second does not set,
  // such as C+ and WARNINGS OFF, would otherwise remain.
  switches.Clear();
  TProjectConfig bds;
  ASSERT_TRUE(ReadProjectConfig(kData + "old/Studio.dpr", 11, config, &switches, bds));
  EXPECT_EQ(bds.Defines, "STUDIO;DEBUG");
  EXPECT_EQ(bds.UnitSearchPath, "../Shared;Third/Party");
  EXPECT_EQ(bds.Namespaces, "Borland.Vcl");
  EXPECT_EQ(bds.UnitAliases, "WinTypes=Windows;WinProcs=Windows");
  EXPECT_EQ(Lines(switches), "A8|O-|R+|HINTS ON");
}

TEST(OptionsIdeProjectFiles, DelphiOneOptFile) {
  TempDir dir;
  // A value of 1 under [Compiler] turns into a switch with a plus, so X=1 gives X+. The file name
  // is in capitals while the project is asked for as one.dpr.
  dir.Write("ONE.OPT", "[Compiler]\nX=1\nR=1\n[Directories]\nSearchPath=C:\\TPW\\UNITS;..\\lib\nConditionals=WIN16\n");
  std::string config;
  TAutoStringList switches;
  TProjectConfig result;
  ASSERT_TRUE(ReadProjectConfig(dir.File("one.dpr"), 1, config, &switches, result));
  EXPECT_EQ(result.Defines, "WIN16");
  EXPECT_EQ(result.UnitSearchPath, "C:/TPW/UNITS;../lib");  // drive paths kept (never found)
  EXPECT_EQ(Lines(switches), "X+|R+");
}

TEST(OptionsIdeProjectFiles, MissingOrBrokenFilesGiveFalse) {
  std::string config;
  TProjectConfig result;
  // Delphi 2005 wants a .bdsproj, which Project1 does not have; Borland Pascal has none.
  EXPECT_FALSE(ReadProjectConfig(kData + "dproj/Project1.dpr", 9, config, nullptr, result));
  // These failures are reported by the return value alone; no exception is expected for a target
  // without an option file or for a missing project.
  EXPECT_FALSE(ReadProjectConfig(kData + "dproj/Project1.dpr", 0, config, nullptr, result));
  EXPECT_FALSE(ReadProjectConfig(kData + "dproj/Nothing.dpr", 87, config, nullptr, result));
  TempDir dir;
  // The elements are never closed, so the XML cannot be parsed although a define has already been
  // seen.
  dir.Write("Broken.dproj", "<Project><PropertyGroup><DCC_Define>X</DCC_Define>");
  std::string error;
  EXPECT_FALSE(ReadProjectConfig(dir.File("Broken.dpr"), 87, config, nullptr, result, &error));
  EXPECT_NE(error.find("Broken.dproj"), std::string::npos) << error;
  // The define X from the damaged file must not reach the result.
  EXPECT_EQ(result.Defines, "");
}

TEST(OptionsIdeProjectFiles, SelfDoublingPropertiesAreAnErrorNotAMemoryHog) {
  TempDir dir;
  std::string groups;
  // Each step turns a text of n characters into 2n + 1: 1, 3, 7, 15 and so on. After 24 steps that
  // would be 2^25 - 1, or 33,554,431 characters, from a file of about a kilobyte. Reading has to
  // stop with an error that names the property.
  for (int i = 0; i < 24; ++i) groups += "<DCC_Define>$(DCC_Define);$(DCC_Define)</DCC_Define>";
  dir.Write("Grow.dproj", "<Project><PropertyGroup><DCC_Define>X</DCC_Define>" + groups + "</PropertyGroup></Project>");
  std::string config, error;
  TProjectConfig result;
  EXPECT_FALSE(ReadProjectConfig(dir.File("Grow.dpr"), 87, config, nullptr, result, &error));
  EXPECT_NE(error.find("DCC_Define"), std::string::npos) << error;
  // Compares through empty() and prints just the size, since EXPECT_EQ would print the whole text
  // on a failure.
  EXPECT_TRUE(result.Defines.empty()) << result.Defines.size() << " characters";
}

TEST(OptionsIdeProjectFiles, BackslashPathsResolveOnLinux) {
  TempDir dir;
  // The folders really exist on disk, so the test can show that the converted paths lead
  // somewhere.
  dir.Write("Shared/Src/a.pas", "unit a; interface implementation end.");
  dir.Write("App/Sub/Dir/b.pas", "unit b; interface implementation end.");
  dir.Write("App/App.dproj",
            "<Project><PropertyGroup><MainSource>App.dpr</MainSource><Config Condition=\"'$(Config)'==''\">Debug</Config>"
            "</PropertyGroup><PropertyGroup><DCC_UnitSearchPath>..\\Shared\\Src;Sub\\Dir\\;$(DCC_UnitSearchPath)"
            "</DCC_UnitSearchPath></PropertyGroup></Project>");
  std::string config;
  TProjectConfig result;
  ASSERT_TRUE(ReadProjectConfig(dir.File("App/app.dpr"), 87, config, nullptr, result));
  // $(DCC_UnitSearchPath) has no value yet and expands to nothing. The semicolon before it is
  // dropped too, while Defines keeps its last one.
  EXPECT_EQ(result.UnitSearchPath, "../Shared/Src;Sub/Dir/");
  const std::string absolute = foundation::MakePathListAbsolute(dir.File("App"), result.UnitSearchPath);
  // Looks for each folder as a part of the list, so a trailing separator does not matter.
  for (const std::string& folder : {dir.File("Shared/Src"), dir.File("App/Sub/Dir")})
    EXPECT_NE(absolute.find(folder), std::string::npos) << absolute;
  EXPECT_TRUE(foundation::FileExists(dir.File("Shared/Src/a.pas")));
  EXPECT_TRUE(foundation::DirectoryExists(foundation::CombinePathCanonical(dir.File("App"), "../Shared/Src")));
}

TEST(OptionsIdeProjectFiles, OldestDprojUsesConfiguration) {
  TempDir dir;
  // This project names its configuration property Configuration instead of Config, and its
  // platform is AnyCPU. Its conditions hold only if the reader uses that name and leaves the
  // platform to the file's own default instead of setting one from the target.
  dir.Write("Old.dproj",
            "<Project><PropertyGroup><Configuration Condition=\" '$(Configuration)' == '' \">Debug</Configuration>"
            "<Platform Condition=\" '$(Platform)' == '' \">AnyCPU</Platform></PropertyGroup>"
            "<PropertyGroup Condition=\" '$(Configuration)|$(Platform)' == 'Debug|AnyCPU' \">"
            "<DCC_Define>DEBUG</DCC_Define></PropertyGroup>"
            "<PropertyGroup Condition=\" '$(Configuration)|$(Platform)' == 'Release|AnyCPU' \">"
            "<DCC_Define>RELEASE</DCC_Define></PropertyGroup></Project>");
  std::string config;
  TProjectConfig result;
  ASSERT_TRUE(ReadProjectConfig(dir.File("Old.dpr"), 13, config, nullptr, result));
  // An empty name going in is replaced by the default the file sets for Configuration.
  EXPECT_EQ(config, "Debug");
  EXPECT_EQ(result.Defines, "DEBUG");
  // The second call reuses the same result, which must then hold RELEASE alone, with no DEBUG left
  // from the first.
  config = "Release";
  ASSERT_TRUE(ReadProjectConfig(dir.File("Old.dpr"), 13, config, nullptr, result));
  EXPECT_EQ(result.Defines, "RELEASE");
}

}  // namespace
}  // namespace options
