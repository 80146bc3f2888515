/*
 * Exercises the block through which one program passes a file name and line to another, from plain
 * memory up to two processes. The first tests cover cutting names and the write and take pair; the
 * next cover opening: the reset, the name, the access mode and the failure. The last ones fork a
 * writer, once in a fixed order held by pipes and once racing with the reader. Opening resets the
 * block, so each side must have it open before the request that counts is written.
 */
#include "ideplugin/shared_source_location.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "tests/ideplugin/child_process.h"

namespace ideplugin_test {
namespace {

using ideplugin::CutFileName;
using ideplugin::kNoLine;
using ideplugin::OpenSharedData;
using ideplugin::SourceRequest;
using ideplugin::TakeSourceRequest;
using ideplugin::TSharedSourceLocation;
using ideplugin::WriteSourceRequest;

// Starting from garbage shows that ResetSharedData alone makes a block empty, without relying on
// zeroed memory.
TSharedSourceLocation EmptyBlock() {
  TSharedSourceLocation block;
  std::memset(&block, 0x5A, sizeof block);  // undefined bytes
  ideplugin::ResetSharedData(block);
  return block;
}

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

// A cut moves back to the start of a character that would be split: 254 letters and a 2-byte
// character make 256 bytes, and byte 255 would be half of it, so 254 are kept. Bytes that form no
// UTF-8 have no such start and are cut at 255.
TEST(CutFileNameTest, KeepsWholeCharactersWithin255Bytes) {
  const struct {
    const char* what;
    std::string name;
    std::size_t kept;
  } kCases[] = {
      {"short", "/p/Main.pas", 11},
      {"exactly 255", Repeat('a', 255), 255},
      {"300 ASCII", Repeat('a', 300), 255},
      {"2-byte char across the edge", Repeat('a', 254) + "\xC3\xA9", 254},
      {"2-byte char ending at the edge", Repeat('a', 253) + "\xC3\xA9" + "b", 255},
      {"3-byte char across the edge", Repeat('a', 253) + "\xE2\x82\xAC", 253},
      {"4-byte char across the edge", Repeat('a', 252) + "\xF0\x9F\x98\x80", 252},
      {"no UTF-8: continuation bytes only", Repeat('\x80', 300), 255},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.name.substr(0, c.kept), CutFileName(c.name));
  }
}

// Lines are written zero-based and stored one-based, so 0 becomes 1. An empty block has length 0
// and kNoLine, and taking from it gives nullopt.
TEST(SourceRequestTest, TakingEmptiesTheBlock) {
  TSharedSourceLocation block = EmptyBlock();
  EXPECT_EQ(std::nullopt, TakeSourceRequest(block));
  WriteSourceRequest(block, "/p/Main.pas", 0);
  EXPECT_EQ(1, block.Line);  // the first line of a file
  EXPECT_EQ((SourceRequest{"/p/Main.pas", 1}), TakeSourceRequest(block));
  EXPECT_EQ(0, block.FileNameLength);
  EXPECT_EQ(kNoLine, block.Line);
  EXPECT_EQ(std::nullopt, TakeSourceRequest(block));
}

TEST(SourceRequestTest, ASecondWriteReplacesAPendingRequest) {
  TSharedSourceLocation block = EmptyBlock();
  // The first name is longer on purpose: its tail must not show up behind the shorter second one.
  WriteSourceRequest(block, "/p/a_much_longer_first_name.pas", 4);
  WriteSourceRequest(block, "/p/b.pas", 6);
  EXPECT_EQ((SourceRequest{"/p/b.pas", 7}), TakeSourceRequest(block));
  EXPECT_EQ(std::nullopt, TakeSourceRequest(block));
}

TEST(SharedDataTest, OpeningResetsAPendingRequest) {
  ScopedTestBlockName name;
  auto graphical = OpenSharedData();
  WriteSourceRequest(graphical->Block(), "/p/Main.pas", 9);
  // A second mapping of the same block in this process; the reset it does is seen through the
  // first one.
  auto plugin = OpenSharedData();  // an IDE starting now
  EXPECT_EQ(0, graphical->Block().FileNameLength);
  EXPECT_EQ(kNoLine, graphical->Block().Line);
  EXPECT_EQ(std::nullopt, TakeSourceRequest(plugin->Block()));
}

TEST(SharedDataTest, TheNameComesFromTheEnvironment) {
  // Checks the default name, so the variable must not be set when the test starts.
  EXPECT_EQ("/SharedCVXData", ideplugin::SharedDataName());
  ScopedTestBlockName name;
  EXPECT_EQ(name.name(), ideplugin::SharedDataName());
}

// The one test on the real block. Another test or a running program may be
// using it now, and opening resets it, so an existing block is only looked at.
TEST(SharedDataTest, TheRealBlockIsTheUsersAlone) {
  constexpr const char* kFile = "/dev/shm/SharedCVXData";
  struct stat st {};
  std::unique_ptr<ideplugin::SharedSourceMapping> mapping;
  // The mapping is kept until the end of the test, so the file exists while its mode and size are
  // read.
  if (::stat(kFile, &st) != 0) mapping = OpenSharedData();
  ASSERT_EQ(0, ::stat(kFile, &st));
  EXPECT_EQ(0600u, st.st_mode & 0777);
  EXPECT_EQ(260, st.st_size);
}

TEST(SharedDataTest, AnOpenBlockOfOtherModeIsProtected) {
  ScopedTestBlockName name;
  const int fd = ::shm_open(name.name().c_str(), O_CREAT | O_RDWR, 0644);
  ASSERT_GE(fd, 0);
  // The process's umask can take bits away from the mode given to shm_open, but not from fchmod,
  // so the block surely starts out open to everyone. It also starts with size 0, so opening has to
  // set both mode and size.
  ASSERT_EQ(0, ::fchmod(fd, 0666));
  ::close(fd);
  auto mapping = OpenSharedData();
  struct stat st {};
  ASSERT_EQ(0, ::stat(("/dev/shm" + name.name()).c_str(), &st));
  EXPECT_EQ(0600u, st.st_mode & 0777);
  EXPECT_EQ(260, st.st_size);
}

TEST(SharedDataTest, AFailedOpenRaisesTheSystemError) {
  try {
    // The name has further slashes in it, which shm_open does not accept; the error text must
    // carry the name.
    OpenSharedData("/no/such/folder/block");
    FAIL() << "no error";
  } catch (const std::system_error& e) {
    EXPECT_THAT(e.what(), testing::HasSubstr("/no/such/folder/block"));
  }
}

// The graphical program writes, the plug-in takes, in two processes.
TEST(SharedDataTest, AWriterProcessHandsARequestToAReaderProcess) {
  ScopedTestBlockName name;
  // Mapped before the forks, so that the parent can see at the end that the reader, in another
  // process, emptied the block.
  auto observer = OpenSharedData();
  LinePipe to_reader, from_reader;
  const pid_t reader = ForkChild([&] {
    // The reader has to map first and report it: were it to open after the write, its own reset
    // would wipe the request.
    auto mapping = OpenSharedData();
    from_reader.Send("mapped");
    to_reader.Receive();  // the writer is done
    std::optional<SourceRequest> r = TakeSourceRequest(mapping->Block());
    from_reader.Send(r ? r->file_name : "none");
    from_reader.Send(r ? std::to_string(r->line) : "none");
    return 0;
  });
  ASSERT_EQ("mapped", from_reader.Receive());
  // 300 bytes in all, so the reader must receive the first 255.
  const std::string path = "/" + Repeat('d', 299);
  const pid_t writer = ForkChild([&] {
    auto mapping = OpenSharedData();
    WriteSourceRequest(mapping->Block(), path, 9);
    return 0;
  });
  // Only once the writer has ended does "go" release the reader, so the take cannot come too
  // early.
  EXPECT_EQ(0, WaitChild(writer));
  to_reader.Send("go");
  EXPECT_EQ(path.substr(0, 255), from_reader.Receive());
  EXPECT_EQ("10", from_reader.Receive());
  EXPECT_EQ(0, WaitChild(reader));
  EXPECT_EQ(0, observer->Block().FileNameLength);
  EXPECT_EQ(kNoLine, observer->Block().Line);
}

// Names whose lengths recur with other letters, so that a reader that
// mixed two requests of one length would be caught too.
std::string StressName(int round) {
  // Lengths repeat every 4 rounds and letters every 26: rounds 0 and 4 both have 60 letters, "a"
  // and "e". The longest name has 5 digits, a colon and 240 letters, 246 bytes, so none is cut at
  // 255 and the comparison can be exact.
  return std::to_string(round) + ":" + Repeat(static_cast<char>('a' + round % 26), 60 + (round % 4) * 60);
}

TEST(SharedDataTest, AReaderNeverTakesAMixOfTwoRequests) {
  constexpr int kRounds = 100000;
  ScopedTestBlockName name;
  auto reader = OpenSharedData();
  const pid_t writer = ForkChild([&] {
    auto mapping = OpenSharedData();
    for (int round = 0; round < kRounds; ++round) WriteSourceRequest(mapping->Block(), StressName(round), round);
    return 0;
  });
  int taken = 0, mixed = 0;
  auto take = [&] {
    if (std::optional<SourceRequest> r = TakeSourceRequest(reader->Block())) {
      ++taken;
      // The line taken is the round plus 1, so the name that belongs to it can be built again. A
      // name of one round with the line of another counts as mixed.
      if (r->line < 1 || r->file_name != StressName(r->line - 1)) ++mixed;
    }
  };
  // The reader polls without pause until the writer has ended.
  int status = 0;
  while (::waitpid(writer, &status, WNOHANG) == 0) take();
  // The last request may have been written after the final poll and still be pending.
  take();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(0, mixed) << "of " << taken << " requests taken";
  // Without this check a reader that took nothing would pass with no mixes.
  EXPECT_GT(taken, 0);
}

}  // namespace
}  // namespace ideplugin_test
