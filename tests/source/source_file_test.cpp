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

}  // namespace
}  // namespace source
