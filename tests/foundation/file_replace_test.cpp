#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "foundation/exceptions.h"
#include "foundation/file_replace.h"
#include "foundation_fixture.h"

namespace foundation {
namespace {

using testing::ReadAll;
using testing::TempDir;

ino_t Inode(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_ino;
}

// A project file the user linked stays linked: every name shows the new
// content, and the link itself is no plain file afterwards.
TEST(FoundationReplaceFileContents, LinkedFilesAreWrittenInPlace) {
  namespace fs = std::filesystem;
  TempDir dir;
  const std::string file = dir.Write("p.cvp", "old content that is longer\n");
  const std::string hard = dir.File("hard.cvp");
  const std::string soft = dir.File("soft.cvp");
  fs::create_hard_link(file, hard);
  fs::create_symlink(file, soft);
  const ino_t inode = Inode(file);

  ReplaceFileContents(hard, "new\n");  // shorter: the rest is cut
  EXPECT_EQ(ReadAll(file), "new\n");
  EXPECT_EQ(Inode(hard), inode);

  ReplaceFileContents(soft, std::string(70000, 'x'));  // longer
  EXPECT_TRUE(fs::is_symlink(soft));
  EXPECT_EQ(ReadAll(hard), std::string(70000, 'x'));
  EXPECT_EQ(Inode(file), inode);
}

TEST(FoundationReplaceFileContents, PlainFileIsReplacedThroughARename) {
  TempDir dir;
  const std::string file = dir.Write("p.cvp", "old\n");
  const ino_t inode = Inode(file);
  ReplaceFileContents(file, "new\n");
  EXPECT_EQ(ReadAll(file), "new\n");
  EXPECT_NE(Inode(file), inode);  // a new file took the name
  ReplaceFileContents(dir.File("fresh.cvp"), "made\n");
  EXPECT_EQ(ReadAll(dir.File("fresh.cvp")), "made\n");
}

// A file-size limit binds root too, so the failure is real everywhere.
TEST(FoundationReplaceFileContents, LinkedFileThatCannotGrowKeepsItsOldContent) {
  TempDir dir;
  const std::string file = dir.Write("p.cvp", "old\n");
  const std::string hard = dir.File("hard.cvp");
  std::filesystem::create_hard_link(file, hard);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  const auto old_handler = signal(SIGXFSZ, SIG_IGN);
  rlimit limit = old;
  limit.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &limit);
  std::string error;
  try {
    ReplaceFileContents(hard, std::string(100000, 'x'));
  } catch (const EOwnHandledError& e) {
    error = e.what();
  }
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, old_handler);
  EXPECT_NE(error.find("Cannot create file \"" + hard + "\""), std::string::npos) << error;
  EXPECT_NE(error.find("File too large"), std::string::npos) << error;
  EXPECT_EQ(ReadAll(file), "old\n");
}

}  // namespace
}  // namespace foundation
