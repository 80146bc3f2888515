// An IDE project file (.dproj) beside the main file that cannot be read, as
// the command line's user sees it: a line on the console and one in Status,
// naming the file and why, and a run that goes on with what it has.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "process_runner.h"

namespace cmdline_test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(CmdlineIdeProjectFile, UnreadableDprojIsToldOnTheConsoleAndInStatus) {
  TTestFolder folder;
  folder.Write("App.dpr", "program App;\n\nbegin\nend.\n");
  const fs::path dproj = folder.Write("App.dproj", "<Project>\n<PropertyGroup>\n<DCC_Define>X</DCC_Define>\n");
  const std::string told = dproj.string() + ": not well-formed XML, line 3: ";
  const TRunResult r = folder.Run({"App.dpr", "/R=out"});
  ASSERT_EQ(0, r.exit_code) << r.out;
  EXPECT_THAT(r.out, HasSubstr("\nIDE project file not read, its folders, defines and switches are not used: " + told));
  const std::string status = ReadFile(folder.Path() / "out/Status.txt");
  EXPECT_THAT(status, HasSubstr("\r\nIDE project file not read:    " + told));
  // A file that reads well says nothing.
  folder.Write("App.dproj", "<Project><PropertyGroup><DCC_Define>X</DCC_Define></PropertyGroup></Project>");
  const TRunResult good = folder.Run({"App.dpr", "/R=out"});
  ASSERT_EQ(0, good.exit_code) << good.out;
  EXPECT_THAT(good.out, Not(HasSubstr("not read")));
  EXPECT_THAT(ReadFile(folder.Path() / "out/Status.txt"), Not(HasSubstr("not read")));
}

// The configuration the .dproj was read in is named in Status: the file's
// default, or none without a .dproj.
TEST(CmdlineIdeProjectFile, StatusNamesTheConfigurationTheDprojWasReadIn) {
  TTestFolder folder;
  folder.Write("App.dpr", "program App;\n\nbegin\n{$IFDEF DEBUG}\n  WriteLn;\n{$ENDIF}\nend.\n");
  const std::string kDproj =
      "<Project>\n"
      "  <PropertyGroup><Config Condition=\"'$(Config)'==''\">%s</Config></PropertyGroup>\n"
      "  <PropertyGroup Condition=\"'$(Config)'=='Base' or '$(Base)'!=''\"><Base>true</Base></PropertyGroup>\n"
      "  <PropertyGroup Condition=\"'$(Config)'=='Debug' or '$(Cfg_2)'!=''\"><Cfg_2>true</Cfg_2></PropertyGroup>\n"
      "  <PropertyGroup Condition=\"'$(Config)'=='Release' or '$(Cfg_1)'!=''\"><Cfg_1>true</Cfg_1></PropertyGroup>\n"
      "  <PropertyGroup Condition=\"'$(Cfg_2)'!=''\"><DCC_Define>DEBUG;$(DCC_Define)</DCC_Define></PropertyGroup>\n"
      "  <ItemGroup><BuildConfiguration Include=\"Debug\"><Key>Cfg_2</Key></BuildConfiguration>\n"
      "  <BuildConfiguration Include=\"Release\"><Key>Cfg_1</Key></BuildConfiguration></ItemGroup>\n"
      "</Project>\n";
  const struct {
    const char* config;  // the file's default; nullptr: no .dproj
    const char* line;    // the Status line, "" when there is none
  } kCases[] = {
      {"Debug", "Project configuration:        Debug\r\n"},
      {"Release", "Project configuration:        Release\r\n"},
      {nullptr, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.config ? c.config : "none");
    if (c.config) {
      std::string text = kDproj;
      text.replace(text.find("%s"), 2, c.config);
      folder.Write("App.dproj", text);
    } else {
      fs::remove(folder.Path() / "App.dproj");
    }
    ASSERT_EQ(0, folder.Run({"App.dpr", "/R=out", "/Q"}).exit_code);
    const std::string status = ReadFile(folder.Path() / "out/Status.txt");
    if (*c.line)
      EXPECT_THAT(status, HasSubstr("\r\nCompiler:                     Delphi 10.4 (Win64)\r\n" + std::string(c.line)));
    else
      EXPECT_THAT(status, Not(HasSubstr("Project configuration:")));
  }
}

}  // namespace
}  // namespace cmdline_test
