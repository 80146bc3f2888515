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

}  // namespace
}  // namespace cmdline_test
