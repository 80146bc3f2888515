// A source file's lines and whether it holds text past ASCII, for line ends
// and other bytes at every place in and between eight-byte words.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "source/source_file.h"
#include "source_fixture.h"

namespace source {
namespace {

// The lines, each closed by "|", and "+" when the text is not all ASCII.
std::string Describe(const std::string& text) {
  const TSourceFile file("U.pas", {text, foundation::TTextEncoding::kUtf8}, 0, 0);
  std::string r;
  for (int i = 0; i < file.LineCount(); ++i) r += std::string(file.Line(i)) + "|";
  return file.HasNonAscii() ? r + "+" : r;
}

TEST(SourceFileTest, SplitsLinesAndFindsTextPastAscii) {
  struct Case {
    std::string text, expected;
  };
  const Case kCases[] = {
      {"", ""},
      {"begin", "begin|"},
      {"begin end.", "begin end.|"},
      {"0123456\n89abcdef\nx", "0123456|89abcdef|x|"},
      {"01234567\r\n89abcdef", "01234567|89abcdef|"},
      {"0123456\r\n9abcdefghijklmn\r", "0123456|9abcdefghijklmn|"},  // CR LF across two words
      {"0123456789abcde\r\r\n\n", "0123456789abcde|||"},
      {"a\tb := 1;  { tab }\n", "a\tb := 1;  { tab }|"},
      {"0123456789abcdef caf\xC3\xA9", "0123456789abcdef caf\xC3\xA9|+"},
      {"\xC3\xA9" "0123456789abcdef", "\xC3\xA9" "0123456789abcdef|+"},
      {"0123456789abcdefghijklmnopqrstu\xE2\x82\xAC\n", "0123456789abcdefghijklmnopqrstu\xE2\x82\xAC|+"},
      // Other control bytes beside line ends are line text.
      {"a\t\x0B\x0C\x01\x0E\nb\x09\x0C\r\nc", "a\t\x0B\x0C\x01\x0E|b\x09\x0C|c|"},
      // Lone CRs end more lines than there are line feeds.
      {"a\rb\rc\rd\re\rf\rg\rh\ri\nj\r", "a|b|c|d|e|f|g|h|i|j|"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Describe(c.text), c.expected);
  }
}

// Texts of thousands of blocks (the line count is gathered in stretches of
// blocks), with the only byte past ASCII in a middle block, in the short
// rest after the last whole block, or nowhere.
TEST(SourceFileTest, LongTextsKeepEveryLineAndFindTheOneBytePastAscii) {
  struct Case {
    int lines;
    int non_ascii_at;  // the line that holds "\xC3\xA9", -1 for none
    const char* line_end;
  } const kCases[] = {
      {5000, -1, "\n"}, {5000, 2500, "\n"}, {5000, 4999, "\n"}, {3001, 0, "\r\n"}, {4096, 4095, "\r"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.lines) + " " + std::to_string(c.non_ascii_at));
    std::string text, expected;
    for (int i = 0; i < c.lines; ++i) {
      std::string line = "x" + std::to_string(i) + (i % 7 == 0 ? "" : " := 1;");
      if (i == c.non_ascii_at) line += "\xC3\xA9";
      text += line + (i + 1 < c.lines ? c.line_end : "");
      expected += line + "|";
    }
    if (c.non_ascii_at >= 0) expected += "+";
    EXPECT_EQ(Describe(text), expected);
  }
}

// A module's own file reading its lines from the parse text: lines in
// order, lines moved to the text's end (as changed lines are), empty lines,
// lines of 254 to 300 bytes and block edges all give the line they began.
TEST(SourceFileTest, SharedTextGivesEveryLine) {
  struct Case {
    int lines;
    int long_every;   // a line of 254 + (i % 47) bytes every so many lines; 0 none
    int moved_every;  // a line moved to the end every so many lines; 0 none
  };
  const Case kCases[] = {{1, 0, 0},  {31, 0, 0},  {32, 0, 0},  {33, 0, 0},  {100, 7, 0},
                         {100, 0, 5}, {200, 3, 4}, {65, 1, 0},  {65, 0, 1},  {97, 2, 3}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.lines) + "/" + std::to_string(c.long_every) + "/" + std::to_string(c.moved_every));
    std::vector<std::string> lines;
    std::string own;
    for (int i = 0; i < c.lines; ++i) {
      std::string line = i % 9 == 4 ? std::string() : "line " + std::to_string(i);
      if (c.long_every && i % c.long_every == 0) line += std::string(254 + static_cast<std::size_t>(i % 47), 'x');
      lines.push_back(line);
      own += line + "\n";
    }
    const TSourceFile file("U.pas", {own, foundation::TTextEncoding::kUtf8}, 0, 0);
    ASSERT_EQ(c.lines, file.LineCount());
    std::string text;
    TLineStarts starts;
    std::vector<std::pair<std::size_t, std::size_t>> moved;  // (line, slot)
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (c.moved_every && i % static_cast<std::size_t>(c.moved_every) == 1) {
        moved.emplace_back(i, starts.PushLater());
        text += "\n";  // blanked in the parse text, kept whole after it
        continue;
      }
      starts.Push(static_cast<std::uint32_t>(text.size()));
      text += lines[i] + "\n";
    }
    for (const auto& [i, slot] : moved) {
      starts.Set(slot, static_cast<std::uint32_t>(text.size()));
      text += lines[i] + "\n";
    }
    starts.Finish();
    const TSourceFile shared(file, std::make_shared<const std::string>(text), std::move(starts));
    ASSERT_EQ(c.lines, shared.LineCount());
    for (int i = 0; i < c.lines; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], shared.Line(i)) << i;
  }
}

// A file's date and size are its status on disk, read or only looked at;
// what is no regular file is no source file, and a pipe is not waited for.
TEST(SourceFileTest, LoadingGivesTheDiskDateAndSize) {
  source_test::TempDir dir;
  const std::string text = "unit U;\r\nend.\r\n";
  const std::string path = dir.Write("U.pas", text);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  const ISourceFile file = LoadSourceFile(path);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Date(), static_cast<int64_t>(st.st_mtime));
  EXPECT_EQ(file->Size(), static_cast<int64_t>(text.size()));
  EXPECT_EQ(file->LineCount(), 2);
  const auto stamp = SourceFileStamp(path);
  ASSERT_TRUE(stamp.has_value());
  EXPECT_EQ(stamp->modified, static_cast<int64_t>(st.st_mtime));
  EXPECT_EQ(stamp->size, static_cast<int64_t>(text.size()));
  const std::string fifo = dir.Path() + "pipe.pas";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& none : {dir.Path() + "none.pas", dir.Path(), fifo, path + "/inner.pas"}) {
    SCOPED_TRACE(none);
    EXPECT_FALSE(LoadSourceFile(none));
    EXPECT_FALSE(SourceFileStamp(none).has_value());
  }
}

}  // namespace
}  // namespace source
