/*
 * Checks the foundation helpers for edit distance, expressions, text search, time texts and XML.
 * Two of them are compared with a simpler reference, a full-table distance and std::string::find,
 * over many inputs; the others are held to fixed expected texts and values. The tests share no
 * state, and the random input has a fixed seed, so a failure repeats.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "foundation/date_time.h"
#include "foundation/edit_distance.h"
#include "foundation/expr_evaluator.h"
#include "foundation/text_search.h"
#include "foundation/xml_reader.h"
#include "foundation/exceptions.h"
#include "foundation_fixture.h"

namespace foundation {
namespace {

// The full-table definition, to check the two-row version against.
int FullTable(const std::vector<int>& a, const std::vector<int>& b) {
  // d[i][j] is the distance between the first i items of a and the first j of b; the extra row and
  // column stand for empty prefixes. For {1, 2} against {2}, d[1][1] is 1 + min(1, 1, 0) = 1, and
  // d[2][1] copies d[1][0] = 1 because the items match.
  std::vector<std::vector<int>> d(a.size() + 1, std::vector<int>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = static_cast<int>(i);
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= a.size(); ++i)
    for (std::size_t j = 1; j <= b.size(); ++j)
      d[i][j] = a[i - 1] == b[j - 1] ? d[i - 1][j - 1]
                                     : 1 + std::min({d[i][j - 1], d[i - 1][j], d[i - 1][j - 1]});
  return d[a.size()][b.size()];
}

TEST(FoundationEditDistance, MatchesTheFullTable) {
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    // Lengths run from 0 to 11, so empty inputs occur too. Only four different values are drawn
    // below, which makes matches frequent enough to exercise both branches of the table.
    std::vector<int> a(rng() % 12), b(rng() % 12);
    for (int& x : a) x = static_cast<int>(rng() % 4);
    for (int& x : b) x = static_cast<int>(rng() % 4);
    ASSERT_EQ(EditDistance(a, b), FullTable(a, b));
  }
  // Two runs of four items, starting at 0 and at 4, are compared: {1, 2, 3, 4} and {1, 2, 4, 4}
  // differ by one replacement.
  const std::vector<std::intptr_t> tokens = {1, 2, 3, 4, 1, 2, 4, 4};
  EXPECT_EQ(EditDistance(tokens.data(), tokens.data(), 0, 4, 4, 4), 1);  // runs of one array
  EXPECT_EQ(EditDistance<int>(nullptr, nullptr, 0, 0, 0, 5), 5);       // no array read
  EXPECT_EQ(EditDistance<int>(nullptr, nullptr, 0, 0, 3, 0), 3);
}

TEST(FoundationEvaluateExprAsText, IntegersRealsAndOperators) {
  struct Case {
    std::string text;
    std::string expected;  // "" = failed
  };
  // The expected texts fix several rules: div cuts towards zero (-7 div 2 is -3, not -4), a whole
  // real loses its fraction (4 / 2 gives "2"), and an integer sum beyond 64 bits goes on as a
  // real. Division by zero with "/" gives INF or NAN as text, while with div it is a failure.
  const Case kCases[] = {
      {"1 + 2 * 3", "7"},
      {"(1 + 2) * 3", "9"},
      {"$FF", "255"},
      {"$ff + 1", "256"},
      {"7 div 2", "3"},
      {"-7 div 2", "-3"},
      {"7 mod 3", "1"},
      {"1 shl 4", "16"},
      {"256 shr 2", "64"},
      {"6 and 3", "2"},
      {"6 or 3", "7"},
      {"6 xor 3", "5"},
      {"not 0", "-1"},
      {"1 / 2", "0.5"},
      {"4 / 2", "2"},
      {"1.5 * 2", "3"},
      {"2.5e3", "2500"},
      {"1e20", "1E20"},
      {"1 / 3", "0.333333333333333"},
      {"0.00001", "1E-5"},
      {"-(2 + 3)", "-5"},
      {"1 / 0", "INF"},
      {"-1 / 0", "-INF"},
      {"0 / 0", "NAN"},
      {"9223372036854775807 + 1", "9.22337203685478E18"},
      {"2 DIV 2 MOD 3", "1"},
      {"", ""},
      {"1 +", ""},
      {"(1", ""},
      {"1 div 0", ""},
      {"1.5 div 2", ""},
      {"abc", ""},
      {"1 2", ""},
      {std::string(5000, '(') + "1" + std::string(5000, ')'), ""},  // too deep, no crash
  };
  for (const Case& c : kCases) {
    // The label is cut to 40 characters because the nested case is 10001 characters long.
    SCOPED_TRACE(c.text.substr(0, 40));
    bool failed = false;
    const std::string r = EvaluateExprAsText(c.text, failed);
    // An empty expected text stands for failure, so the flag and the text are checked against the
    // same field, and a failed call must also return an empty text.
    EXPECT_EQ(failed, c.expected.empty());
    EXPECT_EQ(r, c.expected);
  }
}

TEST(FoundationBoyerMooreHorspool, AgreesWithPlainSearch) {
  const std::string text = "procedure TForm1.Button1Click(Sender: TObject); begin Button1.Caption := ''; end;";
  for (const std::string pattern : {"Button1", "end;", "x", "", "TObject); begin", "zzz"}) {
    SCOPED_TRACE(pattern);
    TBoyerMooreHorspool s(pattern, false);
    std::size_t from = 0;
    for (;;) {
      const std::size_t want = text.find(pattern, from);
      const std::size_t got = s.Find(text, from);
      ASSERT_EQ(got, want);
      // The empty pattern matches at every position. Stopping once from reaches the text's length
      // keeps the next search from starting beyond the end.
      if (want == std::string::npos || from >= text.size()) break;
      // Moving on by one character, not by the pattern's length, also compares overlapping
      // matches.
      from = want + 1;
    }
  }
  TBoyerMooreHorspool folded("BUTTON1.caption", true);
  EXPECT_EQ(folded.Find(text), text.find("Button1.Caption"));
  // The text holds only "Button1", so a search that respects case must not find "button1".
  EXPECT_EQ(TBoyerMooreHorspool("button1", false).Find(text), std::string::npos);
}

TEST(FoundationDateTimeStamp, LeadingZerosEverywhere) {
  std::tm tm{};
  tm.tm_year = 2024 - 1900;
  tm.tm_mon = 0;
  tm.tm_mday = 3;
  tm.tm_hour = 4;
  tm.tm_min = 5;
  tm.tm_sec = 6;
  // -1 lets mktime work out daylight saving itself. It reads the fields as local time, so the
  // expected stamp holds only if DateTimeStamp writes local time too.
  tm.tm_isdst = -1;
  const auto t = std::chrono::system_clock::from_time_t(std::mktime(&tm));
  EXPECT_EQ(DateTimeStamp(t), "20240103_040506");
}

TEST(FoundationTimers, FormatsAndClearing) {
  using namespace std::chrono;
  EXPECT_EQ(FormatSeconds(milliseconds(1234)), "1.23");
  // The ratio is the count divided by the seconds: 5000 / 2 = 2500. The literal is split because a
  // hex escape would otherwise swallow the digits after it.
  EXPECT_EQ(FormatTimerRatio(milliseconds(2000), 5000), "2.00\xC2\xB0" "2500");
  // Below five thousandths the seconds get the decimals their first digit needs.
  EXPECT_EQ(FormatTimerRatio(milliseconds(5), 5000), "0.01\xC2\xB0" "1000000");
  // The rate comes from the unrounded time: 5000 / 0.000999 is about 5005005, whereas the shown
  // 0.001 would give 5000000.
  EXPECT_EQ(FormatTimerRatio(microseconds(999), 5000), "0.001\xC2\xB0" "5005005");
  EXPECT_EQ(FormatTimerRatio(microseconds(312), 2), "0.0003\xC2\xB0" "6410");
  // A zero time counts as one nanosecond, which avoids a division by zero: 2 / 0.000000001 =
  // 2000000000.
  EXPECT_EQ(FormatTimerRatio(nanoseconds(0), 2), "0.000000001\xC2\xB0" "2000000000");
  TTimer timer;
  EXPECT_EQ(StopTimer(timer), "");  // not running
  StartTimer(timer);
  ASSERT_TRUE(timer.has_value());
  std::string text;
  StopTimer(timer, text);
  EXPECT_FALSE(timer.has_value());
  // The elapsed time is unknown, so only the shape is checked: the point is third from the end, as
  // in "0.00".
  EXPECT_EQ(text.find('.'), text.size() - 3);
  StartTimer(timer);
  StopTimerRatio(timer, 10);
  EXPECT_FALSE(timer.has_value());
}

TEST(FoundationXmlReader, ReadsADprojLikeFile) {
  const std::string xml =
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\n"
      "  <!-- comment -->\n"
      "  <PropertyGroup Condition=\"'$(Config)'=='Debug'\">\n"
      "    <DCC_Define>DEBUG;$(DCC_Define)</DCC_Define>\n"
      "  </PropertyGroup>\n"
      "  <ItemGroup><DelphiCompile Include=\"App.dpr\"><MainSource>MainSource</MainSource></DelphiCompile>"
      "<DCCReference Include=\"Unit1.pas\"/><DCCReference Include=\"Unit2.pas\"/></ItemGroup>\n"
      "  <Text>a &amp; b &#233; <![CDATA[<raw>]]></Text>\n"
      "</Project>\n";
  const TXmlDocument doc = TXmlDocument::LoadFromString(xml);
  const TXmlNode root = doc.Root();
  EXPECT_EQ(root.Name(), "Project");
  const TXmlNode group = root.Child("PropertyGroup");
  EXPECT_EQ(group.Attribute("Condition"), "'$(Config)'=='Debug'");
  EXPECT_EQ(group.Child("DCC_Define").Text(), "DEBUG;$(DCC_Define)");
  const TXmlNode items = root.Child("ItemGroup");
  EXPECT_EQ(items.Children("DCCReference").size(), 2u);
  EXPECT_EQ(items.Child("DelphiCompile").Child("MainSource").Text(), "MainSource");
  // The entity, the character reference and the CDATA section join into one text; 233 becomes the
  // two UTF-8 bytes C3 A9.
  EXPECT_EQ(root.Child("Text").Text(), "a & b \xC3\xA9 <raw>");
  EXPECT_TRUE(root.Child("Missing").IsNull());
  // A missing child is a null node that still answers with an empty attribute, so lookups can be
  // chained without a check at each step.
  EXPECT_EQ(root.Child("Missing").Attribute("x"), "");
  // Only PropertyGroup, ItemGroup and Text count as children; the comment and the white space
  // between elements do not.
  EXPECT_EQ(root.Children().size(), 3u);
}

TEST(FoundationXmlReader, MalformedXmlNamesFileAndLine) {
  testing::TempDir dir;
  const std::string file = dir.Write("App.dproj", "<Project>\n<PropertyGroup>\n</Project>\n");
  try {
    TXmlDocument::LoadFromFile(file);
    FAIL();
  } catch (const EOwnHandledError& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("App.dproj"), std::string::npos) << m;
    EXPECT_NE(m.find("line 3"), std::string::npos) << m;
  }
  EXPECT_THROW(TXmlDocument::LoadFromFile(dir.File("missing.dproj")), EOwnHandledError);
  EXPECT_THROW(TXmlDocument::LoadFromString(""), EOwnHandledError);
}

TEST(FoundationXmlReader, Utf16FileWithMark) {
  // The text holds zero bytes, at which a std::string built from a plain char pointer would stop.
  // After the mark each character takes two bytes, low byte first.
  const std::string xml = testing::Bytes("\xFF\xFE<\0a\0 \0x\0=\0\"\0\xE9\0\"\0/\0>\0");
  const TXmlDocument doc = TXmlDocument::LoadFromString(xml);
  EXPECT_EQ(doc.Root().Attribute("x"), "\xC3\xA9");
}

}  // namespace
}  // namespace foundation
