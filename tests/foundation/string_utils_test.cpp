/*
 * Checks the helpers for text, lists, bits and numbers, mostly by running a table of inputs and
 * expected results through a loop. SCOPED_TRACE puts the input into a failure's message, and
 * because the loops use EXPECT, the rows after a failing one still run. The tests share only the
 * formatter for split parts and no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/auto_lists.h"
#include "foundation/string_utils.h"

namespace foundation {
namespace {

// The brackets make empty parts visible: "a", "", "b" gives "[a][][b]", and no parts at all ("")
// differs from one empty part ("[]").
std::string Parts(const std::vector<std::string>& parts) {
  std::string r;
  for (const std::string& p : parts) r += "[" + p + "]";
  return r;
}

TEST(FoundationStrToken, LoopYieldsEveryPartIncludingEmptyOnes) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case kCases[] = {
      {"a;b;c", "[a][b][c]"},
      {"a;;b", "[a][][b]"},
      {";a", "[][a]"},
      {"a;", "[a]"},  // the variable is empty after the last separator
      {"abc", "[abc]"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    // A copy, since StrToken cuts the returned part and its separator off the variable it is
    // given. For ";a" the first call returns "" and leaves "a"; for "a;" it leaves "", which ends
    // the loop before a second part.
    std::string text = c.text;
    std::vector<std::string> parts;
    while (!text.empty()) parts.push_back(StrToken(text, ';'));
    EXPECT_EQ(Parts(parts), c.expected);
  }
  std::string none = "whole";
  EXPECT_EQ(StrToken(none, ';'), "whole");
  EXPECT_EQ(none, "");
}

// ";a;b;" has three separators, but only the middle one divides words, so the count is 2.
TEST(FoundationWordCount, SeparatorsAtTheEndsAreNotCounted) {
  struct Case {
    std::string text;
    int expected;
  };
  const Case kCases[] = {
      {"", 0}, {"a", 1}, {";", 1}, {";a", 1}, {"a;", 1}, {"a;b", 2}, {"a;;b", 3}, {";a;b;", 2}, {" a ; b ", 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WordCount(c.text, ';'), c.expected);
  }
}

TEST(FoundationExtractWord, TrimsAndClampsToTheLastField) {
  struct Case {
    int n;
    std::string text;
    std::string expected;
  };
  const Case kCases[] = {
      {1, "a;b;c", "a"},
      {2, "a;b;c", "b"},
      {3, "a;b;c", "c"},
      {9, "a;b;c", "c"},       // beyond the last field: the last field
      {2, "  a;b  ", "b"},     // the whole text is trimmed first
      {1, "abc", "abc"},       // no separator: the whole text for any number
      {5, "abc", "abc"},
      {1, ";x;y", ";x"},       // the first character is never a separator
      {2, ";x;y", "y"},
      {2, "a;;c", ""},
      {3, "a;b;", ""},         // the rest after the last separator
      {1, "", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.n) + " " + c.text);
    EXPECT_EQ(ExtractWord(c.n, c.text, ';'), c.expected);
  }
}

// Unlike the StrToken loop, a separator at the end yields a last empty part here; an empty text
// yields no part rather than an empty one.
TEST(FoundationSplitTheString, AdjacentSeparatorsGiveEmptyParts) {
  EXPECT_EQ(Parts(SplitTheString("a,,b,", ',')), "[a][][b][]");
  EXPECT_EQ(Parts(SplitTheString("a", ',')), "[a]");
  EXPECT_EQ(Parts(SplitTheString("", ',')), "");
}

TEST(FoundationSemicolonLists, TrimSkipDuplicatesAndJoin) {
  TAutoStringList list;
  // Parts that are empty after trimming are skipped, and "SRC" counts as a duplicate of "src",
  // whose spelling stays because it came first.
  SemicolonStr2SLTrimmed(" c:\\lib ; src;;SRC ; ", list);
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(SL2SemicolonStr(list), "c:\\lib;src");
  TAutoStringList empty;
  EXPECT_EQ(SL2SemicolonStr(empty), "");
}

TEST(FoundationStringHelpers, SmallOnes) {
  EXPECT_EQ(StrRemoveChars("a-b_c-", "-_"), "abc");
  EXPECT_TRUE(HasDigit("abc1"));
  EXPECT_FALSE(HasDigit("abc"));
  EXPECT_EQ(Trim("\t x \r\n"), "x");
  // Only ASCII letters change case; the bytes of "Ä" pass through as they are.
  EXPECT_EQ(LowerCase("ÄBC"), "Äbc");
  EXPECT_TRUE(SameText("Begin", "BEGIN"));
  // This pins folding to upper case: '_' (0x5F) sorts after 'Z' (0x5A) but would sort before 'z'
  // (0x7A).
  EXPECT_GT(CompareText("a_", "AZ"), 0);
  EXPECT_EQ(CompareText("abc", "ABC"), 0);
  EXPECT_LT(CompareText("ab", "abc"), 0);
  EXPECT_EQ(StringReplaceAll("a,b,c", ",", "."), "a.b.c");
  EXPECT_TRUE(StartsText("sys", "System"));
  EXPECT_TRUE(ContainsText("Hello World", "WORLD"));
}

TEST(FoundationBitHelpers, CountAndInclude) {
  EXPECT_EQ(BitCount64(0), 0);
  EXPECT_EQ(BitCount64(~std::uint64_t{0}), 64);
  EXPECT_EQ(BitCount64(0x8000000000000001ULL), 2);
  // The bit index comes first, then the set to extend: 67 wraps to bit 3, and 1 | 8 is 9.
  EXPECT_EQ(IncludeBit64(3, 0), 8u);
  EXPECT_EQ(IncludeBit64(67, 1), 9u);  // index modulo 64
  EXPECT_EQ(IncludeBit64(63, 0), 0x8000000000000000ULL);
}

TEST(FoundationNumberParsing, DecimalAndDelphiHex) {
  struct Case {
    std::string text;
    bool ok;
    std::int64_t value;
  };
  const Case kCases[] = {
      {"42", true, 42},        {" -7 ", true, -7},  {"$FF", true, 255}, {"$ffffffffffffffff", true, -1},
      {"0x10", true, 16},      {"", false, 0},      {"12a", false, 0},  {"99999999999999999999", false, 0},
      {"-9223372036854775808", true, INT64_MIN},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    std::int64_t v = 0;
    EXPECT_EQ(TryStrToInt64(c.text, v), c.ok);
    // On failure only the returned false is checked, so the test promises nothing about what v
    // then holds.
    if (c.ok) {
      EXPECT_EQ(v, c.value);
    }
  }
  int i = 0;
  // Hex digits may fill all 32 bits and are read as two's complement, hence -1, while 4294967296
  // (2^32) does not fit and is refused.
  EXPECT_TRUE(TryStrToInt("$FFFFFFFF", i));
  EXPECT_EQ(i, -1);
  EXPECT_FALSE(TryStrToInt("4294967296", i));
}

}  // namespace
}  // namespace foundation
