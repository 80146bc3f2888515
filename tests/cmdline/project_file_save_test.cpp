// The project file a run saves, as its user sees it afterwards: every line
// the program does not own is still there, links stay links, and a file that
// cannot be written fails the run once the reports are written.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "process_runner.h"

namespace cmdline_test {
namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

const char kSmallProgram[] = "program Small;\n\nbegin\n  WriteLn('Hello');\nend.\n";

// A project file as a team keeps it: written on Windows, with a comment, a
// key of their own in a section of the program and a section of their own.
const char kTeamProject[] =
    "; our nightly build\r\n"
    "[Project]\r\n"
    "Path=Small.dpr\r\n"
    "TeamNote=ask Kim first\r\n"
    "\r\n"
    "[MyTool]\r\n"
    "; our own tool reads this\r\n"
    "Level=3\r\n";

std::size_t BareLineFeeds(const std::string& text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) n += text[i] == '\n' && (i == 0 || text[i - 1] != '\r');
  return n;
}

void ExpectTeamLinesKept(const std::string& saved) {
  EXPECT_THAT(saved, StartsWith("; our nightly build\r\n[Project]\r\nPath=Small.dpr\r\nTeamNote=ask Kim first\r\n"));
  EXPECT_THAT(saved, HasSubstr("\r\n[MyTool]\r\n; our own tool reads this\r\nLevel=3\r\n"));
  EXPECT_THAT(saved, HasSubstr("\r\n[Hits]\r\n"));  // the run's counts were saved with it
  EXPECT_EQ(BareLineFeeds(saved), 0u);
}

TEST(CmdlineProjectFileSave, AutoSaveKeepsTheUsersLinesAndLineEnds) {
  TTestFolder folder;
  folder.Write("Small.dpr", kSmallProgram);
  const fs::path cvp = folder.Write("Team.cvp", kTeamProject);
  const TRunResult r = folder.Run({"Team.cvp", "/R=out", "/Q"});
  ASSERT_EQ(0, r.exit_code) << r.out;
  ExpectTeamLinesKept(ReadFile(cvp));
  // A second run keeps them again and adds nothing of its own twice.
  ASSERT_EQ(0, folder.Run({"Team.cvp", "/R=out", "/Q"}).exit_code);
  const std::string again = ReadFile(cvp);
  ExpectTeamLinesKept(again);
  EXPECT_EQ(again.find("[Hits]"), again.rfind("[Hits]"));
}

TEST(CmdlineProjectFileSave, LinkedProjectFilesStayLinked) {
  TTestFolder folder;
  folder.Write("Small.dpr", kSmallProgram);
  const fs::path cvp = folder.Write("Team.cvp", kTeamProject);
  const fs::path hard = folder.Path() / "Hard.cvp";
  const fs::path soft = folder.Path() / "Soft.cvp";
  fs::create_hard_link(cvp, hard);
  fs::create_symlink("Team.cvp", soft);
  ASSERT_EQ(0, folder.Run({"Hard.cvp", "/R=out", "/Q"}).exit_code);
  EXPECT_EQ(fs::hard_link_count(cvp), 2u);
  EXPECT_TRUE(fs::equivalent(cvp, hard));
  ExpectTeamLinesKept(ReadFile(cvp));
  ASSERT_EQ(0, folder.Run({"Soft.cvp", "/R=out2", "/Q"}).exit_code);
  EXPECT_TRUE(fs::is_symlink(soft));
  EXPECT_TRUE(fs::equivalent(cvp, hard));
  EXPECT_THAT(ReadFile(cvp), HasSubstr("out2"));  // the switch's folder, saved through the link
}

// A small file system of its own, made read-only once the project file is
// on it: no write succeeds there, for root neither. Skipped where the test
// may not mount.
class ScopedReadOnlyFolder {
 public:
  explicit ScopedReadOnlyFolder(fs::path path) : path_(std::move(path)) {
    fs::create_directories(path_);
    mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=256k") == 0;
    if (!mounted_) why_ = std::strerror(errno);
  }
  ~ScopedReadOnlyFolder() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }
  ScopedReadOnlyFolder(const ScopedReadOnlyFolder&) = delete;
  ScopedReadOnlyFolder& operator=(const ScopedReadOnlyFolder&) = delete;
  bool Mounted() const { return mounted_; }
  const std::string& Why() const { return why_; }
  bool MakeReadOnly() {
    return ::mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=256k") == 0;
  }

 private:
  fs::path path_;
  bool mounted_ = false;
  std::string why_;
};

TEST(CmdlineProjectFileSave, ProjectFileThatCannotBeWrittenFailsTheRunAfterTheReports) {
  TTestFolder folder;
  ScopedReadOnlyFolder ro(folder.Path() / "ro");
  if (!ro.Mounted()) GTEST_SKIP() << "cannot mount a file system for the test: " << ro.Why();
  folder.Write("ro/Small.dpr", kSmallProgram);
  const fs::path cvp = folder.Write("ro/Team.cvp", kTeamProject);
  ASSERT_TRUE(ro.MakeReadOnly()) << std::strerror(errno);
  const std::string reports = (folder.Path() / "out").string();
  const TRunResult r = folder.Run({"ro/Team.cvp", "/R=" + reports});
  EXPECT_EQ(99, r.exit_code) << r.out;
  EXPECT_THAT(r.out, HasSubstr("\nDone building\n"));
  EXPECT_THAT(r.out, HasSubstr("Cannot create file \"" + cvp.string() + "\". Read-only file system\n"));
  EXPECT_THAT(r.out, EndsWith(" was not saved (see above): this run's options and hit counts are lost in ro/Team.cvp\n"));
  EXPECT_TRUE(fs::exists(folder.Path() / "out/Status.txt"));  // the reports came first
  EXPECT_EQ(ReadFile(cvp), kTeamProject);
}

}  // namespace
}  // namespace cmdline_test
