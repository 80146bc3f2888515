/*
 * Checks how single pieces of expression text are sorted into token kinds, and how lists of
 * findings deal with repeats. The token tests are plain lookups. The list tests build their
 * findings through one helper, hand each over as its own unique_ptr and judge the result by counts
 * and snapshots: first on one thread, then gathered apart and merged, then from eight threads at
 * once.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "analysis/expression_comments.h"
#include "analysis/expression_tokens.h"

namespace analysis {
namespace {

using E = TExprToken;

TEST(AnalysisExprToken, StrToToken) {
  struct Case {
    const char* text;
    E kind;
  } const cases[] = {
      {"$1F", E::etConstHexInteger}, {"31", E::etConstInteger},  {"1.5", E::etConstFloat},
      {"2E3", E::etConstFloat},      {"E", E::etSymbol},         {"e", E::etSymbol},
      {"'a'", E::etConstString},     {"''", E::etConstString},   {"'", E::etSymbol},
      {"MOD", E::etModulus},         {"Xor", E::etXor},          {"TRUE", E::etConstBoolean},
      {"false", E::etConstBoolean},  {"(", E::etUndetermined},   {">", E::etUndetermined},
      {".", E::etDot},               {"[", E::etLeftBracket},    {"^", E::etCaret},
      {"@", E::etAddressOf},         {"=", E::etEqual},          {"/", E::etDiv},
      {"div", E::etIntegerDiv},      {"nil", E::etNil},          {"in", E::etIn},
      {";", E::etSemicolon},         {"Count", E::etSymbol},     {"1..2", E::etSymbol},
      {"99999999999999999999", E::etConstFloat},  // too big for 64 bits, still a number
  };
  // The near misses matter most: two quotes are a complete empty string but one quote is a symbol,
  // 2E3 is a float but a lone E is a name, and 1..2 is no number.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.kind, StrToToken(c.text));
  }
}

TEST(AnalysisExprToken, DisplayTexts) {
  EXPECT_EQ("(", GetRealExprTokenStr(E::etFuncLParen));
  EXPECT_EQ("(", GetRealExprTokenStr(E::etLeftParen));
  EXPECT_EQ("etSymbol", GetRealExprTokenStr(E::etSymbol));
  EXPECT_EQ("xor", GetRealExprTokenStr(E::etXor));
  // 22 + 128 is 150, whose low seven bits are 22 again, so the high bit does not change the text.
  EXPECT_EQ("div", GetRealExprTokenStr(22 + 128));  // only the low seven bits
  // A number without a display text gives an empty string, not an error.
  EXPECT_EQ("", GetRealExprTokenStr(41));
}

// Returned by value, so a caller can copy one finding into several lists. The kind is narrowed to
// eight bits and has to stay within 0 to 255.
TExprComment Finding(int line, const char* text, int kind = 2) {
  TExprComment c;
  c.Location = source::MakeLocation(0, line);
  c.Text = text;
  c.Kind = static_cast<std::uint8_t>(kind);
  return c;
}

TEST(AnalysisExprComments, SameFindingTwiceIsKeptOnceAtTheEnd) {
  TExprCommentLists lists;
  lists.CreateAll();
  lists.Add(std::make_unique<TExprComment>(Finding(1, "if a then")));
  lists.Add(std::make_unique<TExprComment>(Finding(2, "if b then")));
  lists.Add(std::make_unique<TExprComment>(Finding(1, "IF A THEN")));  // texts compare without case
  lists.Add(std::make_unique<TExprComment>(Finding(1, "if a then", 3)));  // other kind, other list
  ASSERT_EQ(2, lists.Count(2));
  const auto items = lists.GetList(2)->Snapshot();
  EXPECT_EQ(2, items[0].Location.Line);
  EXPECT_EQ(1, items[1].Location.Line);
  EXPECT_EQ(1, lists.Count(3));
  EXPECT_EQ(1, lists.CountInRange(2, source::MakeLocation(0, 0), source::MakeLocation(0, 1)));
  EXPECT_EQ(0, lists.Count(8));
  lists.Clear();
  EXPECT_EQ(0, lists.Count(2));
}

TEST(AnalysisExprComments, GatheredFindingsMergeAsIfAddedInTurn) {
  // Two work items gather apart, with repeats inside and across them; the
  // merge must leave what adding them all to one list in turn leaves.
  const std::vector<std::vector<TExprComment>> items = {
      {Finding(1, "a"), Finding(2, "b"), Finding(1, "A"), Finding(3, "c")},
      {Finding(2, "B"), Finding(4, "d"), Finding(1, "a"), Finding(4, "d")},
  };
  TExprCommentList direct, merged;
  for (const auto& item : items) {
    TExprCommentList gathered(false);
    for (const TExprComment& c : item) {
      direct.Add(std::make_unique<TExprComment>(c));
      gathered.Add(std::make_unique<TExprComment>(c));
    }
    EXPECT_EQ(4, gathered.Count());  // gathering keeps repeats
    // Merged item by item in the order of the direct adds, since the order decides which spelling
    // and position survive.
    gathered.MoveInto(merged);
    EXPECT_EQ(0, gathered.Count());
  }
  auto describe = [](const TExprCommentList& list) {
    std::string out;
    for (const TExprComment& c : list.Snapshot()) out += std::to_string(c.Location.Line) + c.Text + " ";
    return out;
  };
  // After the first item the list is 2b 1A 3c. Then 2B, 4d, 1a and 4d each replace their earlier
  // entry, if there is one, and go to the end.
  EXPECT_EQ("3c 2B 1a 4d ", describe(direct));
  EXPECT_EQ(describe(direct), describe(merged));
  EXPECT_EQ(4, merged.Count());
}

TEST(AnalysisExprComments, SameFindingFromEightThreadsIsKeptOnce) {
  // Fault mended: removal and append are one locked step.
  TExprCommentLists lists;
  lists.CreateAll();
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) lists.Add(std::make_unique<TExprComment>(Finding(i % 5, "x = 1.5", 3)));
    });
  // The threads use lists by reference, so all must end before it is counted or destroyed.
  for (auto& th : threads) th.join();
  EXPECT_EQ(5, lists.Count(3));
}

}  // namespace
}  // namespace analysis
