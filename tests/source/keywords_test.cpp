#include "source/keywords.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(60, Str2Directive("Name"));
  EXPECT_EQ(56, Str2Directive("library"));
  EXPECT_EQ(0, Str2Directive("begin"));
  EXPECT_EQ("writeonly", KeywordText(123));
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
  PrepareSpecialWords(87);
  EXPECT_EQ(kw::kStrict, Str2Keyword("strict"));
}

}  // namespace
}  // namespace source
