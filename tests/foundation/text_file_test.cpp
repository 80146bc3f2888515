#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "foundation/auto_lists.h"
#include "foundation/exceptions.h"
#include "foundation/text_file.h"
#include "foundation_fixture.h"

namespace foundation {
namespace {

using testing::ReadAll;
using testing::TempDir;

TEST(FoundationTextEncoding, DecodeByMarkOrContent) {
  struct Case {
    std::string bytes;
    TTextEncoding encoding;
    std::string text;
  };
  const Case kCases[] = {
      {"plain", TTextEncoding::kUtf8, "plain"},
      {"\xEF\xBB\xBF\xC3\xA9", TTextEncoding::kUtf8Bom, "\xC3\xA9"},
      {std::string("\xFF\xFE\xE9\x00", 4), TTextEncoding::kUtf16LE, "\xC3\xA9"},
      {std::string("\xFE\xFF\x00\xE9", 4), TTextEncoding::kUtf16BE, "\xC3\xA9"},
      {std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), TTextEncoding::kUtf16LE, "\xF0\x9F\x98\x80"},
      {std::string("\xFF\xFE\x00\x00\x00\xF6\x01\x00", 8), TTextEncoding::kUtf32LE, "\xF0\x9F\x98\x80"},
      {"caf\xE9 \x80", TTextEncoding::kAnsi, "caf\xC3\xA9 \xE2\x82\xAC"},
      {"\xC0\xAF", TTextEncoding::kAnsi, "\xC3\x80\xC2\xAF"},  // overlong UTF-8 is not UTF-8
      // Long runs of ASCII, with other bytes at the ends of eight-byte words.
      {"0123456789abcdef\xC3\xA9" "0123456789", TTextEncoding::kUtf8, "0123456789abcdef\xC3\xA9" "0123456789"},
      {"0123456\xC3\xA9", TTextEncoding::kUtf8, "0123456\xC3\xA9"},
      {"0123456789abcdef\xC3", TTextEncoding::kAnsi, "0123456789abcdef\xC3\x83"},  // cut short
      {"01234567\xE9" "89abcdefghij\x80", TTextEncoding::kAnsi, "01234567\xC3\xA9" "89abcdefghij\xE2\x82\xAC"},
      {"0123456\xE9" "01234567", TTextEncoding::kAnsi, "0123456\xC3\xA9" "01234567"},
      // Bytes that Windows-1252 leaves undefined keep their value; every
      // byte above 0x7F in a row, each its own length.
      {"\x81\x9D\x8D\xFF\x80\x99", TTextEncoding::kAnsi, "\xC2\x81\xC2\x9D\xC2\x8D\xC3\xBF\xE2\x82\xAC\xE2\x84\xA2"},
      // A lone surrogate is U+FFFD; an odd last byte is dropped.
      {std::string("\xFF\xFE\x00\xD8\x41\x00\x42", 7), TTextEncoding::kUtf16LE, "\xEF\xBF\xBD" "A"},
  };
  for (const Case& c : kCases) {
    const TDecodedText d = DecodeText(c.bytes);
    EXPECT_EQ(d.encoding, c.encoding) << c.text;
    EXPECT_EQ(d.text, c.text);
  }
}

// Text is told from binary by a share of bytes, never by one: compilers read
// a stray zero or control character between tokens as a blank.
TEST(FoundationTextEncoding, NotTextReasonNeedsMoreThanOneByte) {
  std::string utf16le, utf16be;
  for (char c : std::string("unit U;\ninterface\nimplementation\nend.\n")) {
    utf16le += std::string(1, c) + '\0';
    utf16be += '\0' + std::string(1, c);
  }
  std::string random;
  for (int i = 0; i < 3000; ++i) random += static_cast<char>((i * 7919 + 13) % 256);
  std::string long_unit = "unit U;\ninterface\nimplementation\n";
  for (int i = 0; i < 50; ++i) long_unit += "procedure P" + std::to_string(i) + ";\nbegin\nend;\n";
  const struct {
    const char* title;
    std::string bytes;
    const char* reason;
  } kCases[] = {
      {"plain", "unit U;\ninterface\nimplementation\nend.\n", ""},
      {"a stray zero", "unit U;\ninterface\n" + std::string(1, '\0') + "implementation\nend.\n", ""},
      {"control characters between tokens", "unit U;\x01\ninterface\x1F\nimplementation\x07\nend.\n", ""},
      {"zeros padding the text", long_unit + std::string(4, '\0'), ""},
      {"UTF-16 with its mark", "\xFF\xFE" + utf16le, ""},
      {"UTF-16 LE without a mark", utf16le, "is UTF-16 without a byte-order mark"},
      {"UTF-16 BE without a mark", utf16be, "is UTF-16 without a byte-order mark"},
      {"random bytes", random, "is binary"},
      {"zeros", std::string(64, '\0'), "is binary"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(c.reason, NotTextReason(c.bytes));
  }
}

TEST(FoundationTextEncoding, EncodeRoundTrips) {
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  for (TTextEncoding e : {TTextEncoding::kUtf8, TTextEncoding::kUtf8Bom, TTextEncoding::kUtf16LE,
                          TTextEncoding::kUtf16BE, TTextEncoding::kUtf32LE, TTextEncoding::kUtf32BE}) {
    const TDecodedText d = DecodeText(EncodeText(text, e));
    EXPECT_EQ(d.text, text);
    EXPECT_EQ(d.encoding, e);
  }
  EXPECT_EQ(EncodeText("caf\xC3\xA9\xE2\x82\xAC", TTextEncoding::kAnsi), "caf\xE9\x80");
}

TEST(FoundationSplitLines, AllLineEnds) {
  EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("a\n\nb\n"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(SplitLines("").empty());
}

// Every byte of a file, whatever its size, and of a pipe, whose size is not
// known before its end.
TEST(FoundationReadFileBytes, ReadsWholeFilesAndPipes) {
  TempDir dir;
  for (std::size_t size : {0, 1, 4095, 4096, 4097, 100000}) {
    SCOPED_TRACE(size);
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 % 251);
    EXPECT_EQ(ReadFileBytes(dir.Write("f" + std::to_string(size), bytes)), bytes);
  }
  const std::string fifo = dir.File("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string sent(10000, 'p');
  std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << sent; });
  EXPECT_EQ(ReadFileBytes(fifo), sent);
  writer.join();
}

// A regular file gives every byte and its date, whatever its size; what is
// no regular file gives nothing, and a pipe of that name is not waited for.
TEST(FoundationReadRegularFile, ReadsFilesAndPassesOverTheRest) {
  TempDir dir;
  for (std::size_t size : {0, 1, 4095, 4096, 4097, 100000}) {
    SCOPED_TRACE(size);
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 5 % 253);
    const std::string path = dir.Write("f" + std::to_string(size), bytes);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    const std::optional<TFileBytes> read = ReadRegularFile(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->bytes, bytes);
    EXPECT_EQ(read->modified, static_cast<int64_t>(st.st_mtime));
  }
  const std::string fifo = dir.File("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& none : {dir.File("missing.pas"), dir.Path(), fifo, dir.File("missing/x.pas"), dir.File("f1/x.pas")}) {
    SCOPED_TRACE(none);
    EXPECT_FALSE(ReadRegularFile(none).has_value());
  }
}

// A regular file that cannot be opened (here: no file handle is left, which
// holds for root too) is an error naming it, not a missing file.
TEST(FoundationReadRegularFile, AFileThatCannotBeOpenedIsAClearError) {
  TempDir dir;
  const std::string path = dir.Write("locked.pas", "unit Locked;");
  const int lowest_free = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(lowest_free, 0);
  ::close(lowest_free);
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
  struct rlimit none = old;
  none.rlim_cur = static_cast<rlim_t>(lowest_free);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
  std::string message;
  try {
    ReadRegularFile(path);
  } catch (const EOwnHandledError& e) {
    message = e.what();
  }
  ::setrlimit(RLIMIT_NOFILE, &old);
  EXPECT_EQ(message.rfind("Cannot open file \"" + path + "\". ", 0), 0u) << message;
  EXPECT_FALSE(ReadRegularFile(dir.File("none.pas")).has_value());  // handles again: just missing
}

// A UTF-8 file is taken as it is; a marked one loses its mark.
TEST(FoundationReadTextFile, KeepsUtf8AndDropsItsMark) {
  TempDir dir;
  const std::string text = "unit U; // caf\xC3\xA9\n";
  const TDecodedText plain = ReadTextFile(dir.Write("plain.pas", text));
  EXPECT_EQ(plain.text, text);
  EXPECT_EQ(plain.encoding, TTextEncoding::kUtf8);
  const TDecodedText marked = ReadTextFile(dir.Write("marked.pas", "\xEF\xBB\xBF" + text));
  EXPECT_EQ(marked.text, text);
  EXPECT_EQ(marked.encoding, TTextEncoding::kUtf8Bom);
}

TEST(FoundationReadTextFile, MissingFileIsAClearError) {
  try {
    ReadTextFile("/nonexistent/cvx/file.pas");
    FAIL();
  } catch (const EOwnHandledError& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/cvx/file.pas"), std::string::npos);
  }
}

TEST(FoundationReadTextFile, AFolderIsAClearErrorToo) {
  TempDir dir;
  try {
    ReadTextFile(dir.Path());
    FAIL();
  } catch (const EOwnHandledError& e) {
    EXPECT_NE(std::string(e.what()).find("Cannot read file \"" + dir.Path()), std::string::npos) << e.what();
  } catch (const std::exception& e) {
    FAIL() << "not an error of our own: " << e.what();
  }
}

TEST(FoundationWriteFileAtomic, ReplacedFileKeepsItsPermissionsAndLinks) {
  TempDir dir;
  const std::string file = dir.Write("private.cvp", "[General]\n");
  ASSERT_EQ(::chmod(file.c_str(), 0604), 0);  // no umask gives this mode to a new file
  WriteFileAtomic(file, "[General]\nDescription=x\n");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0604u);
  EXPECT_EQ(ReadAll(file), "[General]\nDescription=x\n");

  // A project file kept elsewhere and linked in: the link stays, its file changes.
  const std::string link = dir.File("linked.cvp");
  ASSERT_EQ(::symlink(file.c_str(), link.c_str()), 0);
  WriteFileAtomic(link, "[General]\nDescription=y\n");
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadAll(file), "[General]\nDescription=y\n");
}

// A file of a folder the program owns (a report folder) replaces a link of
// its name, dangling or not, and writes nothing where the link points.
TEST(FoundationWriteFileAtomic, ReplacingRuleReplacesTheLinkItself) {
  TempDir dir;
  const std::string victim = dir.Write("victim", "the user's\n");
  const struct {
    const char* target;
  } kCases[] = {{"victim"}, {"missing"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.target);
    const std::string link = dir.File("Status.txt");
    std::filesystem::remove(link);
    ASSERT_EQ(::symlink(c.target, link.c_str()), 0);
    WriteFileAtomic(link, "report\n", TLinkRule::kReplace);
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(ReadAll(link), "report\n");
    EXPECT_EQ(ReadAll(victim), "the user's\n");
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
  }
}

// After a failed write the writer is closed; what is asked of it then
// fails with the first failure's reason, not only that it is closed.
TEST(FoundationWriteFileAtomic, CallsAfterAFailureGiveItsReason) {
  TempDir dir;
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  const auto old_handler = signal(SIGXFSZ, SIG_IGN);
  rlimit limit = old;
  limit.rlim_cur = 4096;
  std::vector<std::string> errors;
  {
    TAtomicFileWriter writer(dir.File("Call Tree.txt"), TLinkRule::kReplace);
    setrlimit(RLIMIT_FSIZE, &limit);
    for (int call = 0; call < 3; ++call) {
      try {
        if (call < 2) writer.Write(std::string(100000, 'x'));
        else writer.Commit();
      } catch (const EOwnHandledError& e) {
        errors.push_back(e.what());
      }
    }
    setrlimit(RLIMIT_FSIZE, &old);
  }
  signal(SIGXFSZ, old_handler);
  ASSERT_EQ(errors.size(), 3u);
  for (const std::string& error : errors) EXPECT_NE(error.find("File too large"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(dir.File("Call Tree.txt")));
}

// Files committed together: a rename that fails gives every file renamed
// before it its old contents back (or removes it when it had none).
TEST(FoundationWriteFileAtomic, FilesCommittedTogetherAreAllNewOrAllOld) {
  const struct {
    bool second_blocked;  // the second target is a folder, so its rename fails
    bool first_existed;
  } kCases[] = {{true, true}, {true, false}, {false, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.second_blocked) + std::to_string(c.first_existed));
    TempDir dir;
    if (c.first_existed) dir.Write("Lattix.xml", "old export\n");
    if (c.second_blocked) std::filesystem::create_directories(dir.File("Uses.txt"));
    else dir.Write("Uses.txt", "old report\n");
    TAtomicFileWriter first(dir.File("Lattix.xml"), TLinkRule::kReplace), second(dir.File("Uses.txt"), TLinkRule::kReplace);
    first.Write("new export\n");
    second.Write("new report\n");
    bool failed = false;
    try {
      CommitTogether({&first, &second});
    } catch (const EOwnHandledError& e) {
      failed = true;
      EXPECT_NE(std::string(e.what()).find("Is a directory"), std::string::npos) << e.what();
    }
    EXPECT_EQ(failed, c.second_blocked);
    if (!c.second_blocked) {
      EXPECT_EQ(ReadAll(dir.File("Lattix.xml")), "new export\n");
      EXPECT_EQ(ReadAll(dir.File("Uses.txt")), "new report\n");
    } else if (c.first_existed) {
      EXPECT_EQ(ReadAll(dir.File("Lattix.xml")), "old export\n");
    } else {
      EXPECT_FALSE(std::filesystem::exists(dir.File("Lattix.xml")));
    }
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.File(""))) ++files;
    EXPECT_EQ(files, c.first_existed || !c.second_blocked ? 2u : 1u);  // no temporary file stays
  }
}

TEST(FoundationTextFile, ShownControlsShowsWhatATerminalWouldObey) {
  const struct {
    std::string text;
    bool keep_line_ends;
    std::string shown;
  } kCases[] = {
      {"Unit1.pas", false, "Unit1.pas"},
      {"a\tb caf\xC3\xA9", false, "a\tb caf\xC3\xA9"},
      {"\x1B[31mred\x1B[0m", false, "\\x1B[31mred\\x1B[0m"},
      {"\x1B]0;title\x07", true, "\\x1B]0;title\\x07"},
      {"two\nlines\r\n", false, "two\\nlines\\r\\n"},
      {"two\nlines\r\n", true, "two\nlines\r\n"},
      {"c1 \xC2\x9B" "2J del \x7F", false, "c1 \\xC2\\x9B2J del \\x7F"},
      {"\xC2\xA0 no-break space", false, "\xC2\xA0 no-break space"},
  };
  for (const auto& c : kCases) EXPECT_EQ(ShownControls(c.text, c.keep_line_ends), c.shown) << c.text;
}

TEST(FoundationWriteFileAtomic, TemporaryNamesAreKnownByTheirShape) {
  TempDir dir;
  const std::string file = dir.File("Uses.txt");
  {
    // The writer's own temporary name, while it writes, is one.
    TAtomicFileWriter writer(file);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("")))
      names.push_back(entry.path().filename().string());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(IsAtomicWriteTempName(names[0])) << names[0];
  }
  const struct {
    const char* name;
    bool temp;
  } kCases[] = {
      {"Uses.txt.tmp123_0", true}, {"A B.htm.tmp1_22", true},  {"Uses.txt", false},
      {"Uses.txt.tmp", false},     {"notes.tmp1", false},      {"x.tmp1_", false},
      {"x.tmp_1", false},          {"x.tmp1_2a", false},       {".tmp1_2", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(IsAtomicWriteTempName(c.name), c.temp) << c.name;
}

TEST(FoundationAutoStringListFiles, SaveLoadKeepsEncodingAndLines) {
  TempDir dir;
  TAutoStringList list;
  list.Add("first");
  list.Add("zw\xC3\xB6lf");
  const std::string file = dir.File("list.txt");
  list.SaveToFile(file, TTextEncoding::kUtf8Bom);
  EXPECT_EQ(ReadAll(file), "\xEF\xBB\xBF" "first\nzw\xC3\xB6lf\n");
  TAutoStringList loaded;
  loaded.LoadFromFile(file);
  EXPECT_EQ(loaded.Encoding(), TTextEncoding::kUtf8Bom);
  EXPECT_EQ(loaded.GetCount(), 2);
  EXPECT_EQ(loaded.GetString(1), "zw\xC3\xB6lf");
  list.SaveToFile(file);  // default: UTF-8 without a mark, replacing the file
  EXPECT_EQ(ReadAll(file), "first\nzw\xC3\xB6lf\n");
  EXPECT_THROW(list.SaveToFile("/nonexistent/cvx/list.txt"), EOwnHandledError);
}

TEST(FoundationAutoStringListFiles, LoadFromStreamReadsFromItsPosition) {
  std::istringstream in("skip\r\nline1\r\nline2");
  std::string skipped;
  std::getline(in, skipped);
  TAutoStringList list;
  list.Add("replaced");
  list.LoadFromStream(in);
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetString(0), "line1");
  std::istringstream ansi("caf\xE9");
  list.LoadFromStream(ansi, TTextEncoding::kAnsi);
  EXPECT_EQ(list.GetString(0), "caf\xC3\xA9");
  std::istringstream utf16(std::string("\xFF\xFE" "a\0", 4));
  list.LoadFromStream(utf16, TTextEncoding::kUtf16LE);
  EXPECT_EQ(list.GetString(0), "a");
}

TEST(FoundationTextFile, FileNotTextReasonLooksAtTheFirstBytes) {
  struct Case {
    std::string bytes;
    std::string reason;
  };
  const Case kCases[] = {
      {"program P;\r\nbegin\r\nend.\r\n", ""},
      {"\xEF\xBB\xBFunit U;\n", ""},
      {std::string("\xFF\xFEu\0n\0", 6), ""},  // UTF-16 with its mark
      {" \r\n\t\n", "is empty"},
      {std::string("u\0n\0i\0t\0 \0U\0;\0", 14), "is UTF-16 without a byte-order mark"},
      {std::string(20, '\x01') + " not text " + std::string(20, '\x02'), "is binary"},
      {"unit U; \x01 // one stray control character\n", ""},
  };
  TempDir dir;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(FileNotTextReason(dir.Write("f.txt", c.bytes)), c.reason);
  }
  EXPECT_EQ(FileNotTextReason(dir.File("missing.txt")), "cannot be read");
}

}  // namespace
}  // namespace foundation
