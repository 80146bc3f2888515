// A source file's lines and whether it holds text past ASCII, for line ends
// and other bytes at every place in and between eight-byte words.
#include <gtest/gtest.h>

#include <string>

#include "source/source_file.h"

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

}  // namespace
}  // namespace source
