/*
 * Checks that words map to their numeric codes and back, in any letter case, and that near misses
 * give 0. The lookups take no language level: PrepareSpecialWords sets it beforehand and later
 * calls of Str2Keyword, Str2Directive and IsKeyword depend on it. Each test therefore prepares its
 * own level first instead of relying on the test that ran before it.
 */
#include "source/keywords.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace source {
namespace {

TEST(Keywords, FixedCodes) {
  PrepareSpecialWords(87);
  struct Case {
    const char* word;
    int code;
  } const kCases[] = {
      {"absolute", 1}, {"and", 4}, {"begin", 10}, {"contains", 16}, {"deprecated", 20},
      {"end", 29},     {"index", 48}, {"name", 60}, {"property", 80}, {"private", 81},
      {"read", 86},    {"stored", 102}, {"stdcall", 103}, {"strict", 104}, {"unit", 112},
      {"varargs", 117}, {"writeonly", 123}, {"BEGIN", 10}, {"Foo", 0}, {"", 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(c.code, Str2Keyword(c.word));
  }
  // Str2Keyword knows reserved words and directives alike, while Str2Directive gives 0 for a
  // reserved word such as begin.
  EXPECT_EQ(60, Str2Directive("Name"));
  EXPECT_EQ(56, Str2Directive("library"));
  EXPECT_EQ(0, Str2Directive("begin"));
  EXPECT_EQ("writeonly", KeywordText(123));
}

// Every word is found in any letter case, also inside a longer text (a token
// is a view into its stream); a text one character off is no word.
TEST(Keywords, EveryWordInAnyCaseAndNearMisses) {
  PrepareSpecialWords(87);
  int words = 0;
  for (int code = 1; code <= kw::kMaxCode; ++code) {
    const std::string word(KeywordText(code));
    if (word.empty()) continue;
    ++words;
    std::string upper = word, mixed = word;
    for (std::size_t i = 0; i < word.size(); ++i) {
      // The shift is right for a to z only: 'b' is 98, less 97 plus 65 gives 66, 'B'. KeywordText
      // must therefore give lower-case letters.
      upper[i] = static_cast<char>(word[i] - 'a' + 'A');
      // Even positions are raised, so begin becomes BeGiN.
      if (i % 2 == 0) mixed[i] = upper[i];
    }
    // The view cut from this text is followed by x and not by a terminator, so a lookup that
    // ignores the view's length fails here.
    const std::string in_stream = word + "x;";
    for (std::string_view text : {std::string_view(word), std::string_view(upper), std::string_view(mixed),
                                  std::string_view(in_stream).substr(0, word.size())}) {
      SCOPED_TRACE(std::string(text));
      EXPECT_EQ(code, Str2Keyword(text));
    }
  }
  // Codes without a text were skipped above, so gaps in the numbering do not count.
  EXPECT_EQ(123, words);

  const char* const kMisses[] = {
      "beginx", "begi", "_begin", "begin1", "beg_in", "b3gin",
      "@nd", "[nd", "`nd", "{nd",    // the bytes next to A, Z, a and z
      "an\xC4", "\xC1nd",           // a high byte is no letter
      "implementations", "implementatio", "finalizatio", "initializationx",
      "resourcestrings", "dispinterfaces", "a", "x", "endend", "ifif",
      "abcdefghijklmnop", "abcdefghijklmnopq",
  };
  for (const char* miss : kMisses) {
    SCOPED_TRACE(miss);
    EXPECT_EQ(0, Str2Keyword(miss));
    EXPECT_EQ(0, Str2Directive(miss));
    EXPECT_FALSE(IsKeyword(miss));
  }
  // With length 3 the zero byte belongs to the text and spoils the match; with length 2 the same
  // bytes are just "do".
  EXPECT_EQ(0, Str2Keyword(std::string_view("do\0", 3)));
  EXPECT_EQ(kw::kDo, Str2Keyword(std::string_view("do\0", 2)));
  EXPECT_EQ(kw::kImplementation, Str2Keyword("IMPLEMENTATION"));
  EXPECT_EQ(kw::kResourcestring, Str2Keyword("ResourceString"));
}

TEST(Keywords, DirectiveWordsAreIdentifiers) {
  PrepareSpecialWords(87);
  for (const char* w : {"Name", "Index", "Read", "Message", "Write", "Default", "on", "as", "in", "is"}) {
    SCOPED_TRACE(w);
    EXPECT_FALSE(IsRealKeyword(Str2Keyword(w)));
  }
  for (const char* w : {"begin", "end", "class", "string", "library"}) {
    SCOPED_TRACE(w);
    EXPECT_TRUE(IsRealKeyword(Str2Keyword(w)));
    EXPECT_TRUE(IsKeyword(w));
  }
  EXPECT_TRUE(IsDirective("override"));
  EXPECT_FALSE(IsDirective("begin"));
  EXPECT_FALSE(IsRealKeyword(0));
}

TEST(Keywords, LanguageLevels) {
  PrepareSpecialWords(0);  // Borland Pascal 7 knows no try or class
  EXPECT_EQ(0, Str2Keyword("try"));
  EXPECT_FALSE(IsKeyword("class"));
  EXPECT_TRUE(IsKeyword("object"));
  PrepareSpecialWords(5);  // Delphi 5: strict and sealed are plain words
  EXPECT_EQ(0, Str2Keyword("strict"));
  EXPECT_TRUE(IsKeyword("try"));
  // Going back up from 5 must bring strict back: a lower level does not drop words for good.
  PrepareSpecialWords(87);
  EXPECT_EQ(kw::kStrict, Str2Keyword("strict"));
}

}  // namespace
}  // namespace source
