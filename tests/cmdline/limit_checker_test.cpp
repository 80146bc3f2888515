/*
 * Feeds limit texts to TLimitChecker in memory and checks three stages: LoadFromText parses or
 * refuses the text, CheckLimits compares the limits with hit counts, and CheckLimitsExamined
 * refuses a limit that could not fail in the run at hand. The "l.txt" passed along only names the
 * source in error messages. Counts and enabled sections reach CheckLimits through the callbacks of
 * a TLimitCheckSource, so no report has to be built. Violations come back as text, while a bad or
 * pointless limit is thrown as EOwnHandledError.
 */
#include "cmdline/limit_checker.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "foundation/exceptions.h"
#include "options/compiler_targets.h"
#include "options/section_targets.h"

namespace cmdline {
namespace {

// Hit counts of a pretend run: every listed section enabled.
struct TFakeRun {
  // Keyed by (kind, section). Being in the map is what enables a section, whatever its count, so
  // an entry of -1 is enabled but has no count.
  std::map<std::pair<int, int>, int> hits;
  // Both callbacks capture this, so the run must outlive the source made from it.
  TLimitCheckSource Source() const {
    TLimitCheckSource s;
    s.SectionSet = [this](int kind) {
      options::TSectionSet set = 0;
      for (const auto& [key, count] : hits)
        if (key.first == kind) set = options::IncludeSection(set, key.second);
      return set;
    };
    s.Hits = [this](int kind, int section) {
      auto it = hits.find({kind, section});
      // Like -1, the -2 for an unlisted section is below 0, the smallest limit that loads, so it
      // can never exceed one.
      return it == hits.end() ? -2 : it->second;
    };
    return s;
  }
};

// Kind numbers, the first half of a hits key. In the cases below they go with the code prefixes
// STWA, WARN and OPTI.
constexpr int kStrongWarnings = 3, kWarnings = 4, kOptimization = 5;

TEST(CmdlineLimits, EntriesAndComments) {
  TLimitChecker limits;
  // Mixes line ends on purpose: the "\r" after WARN5=3 must not become part of the number. A line
  // without "=" is skipped as free text.
  limits.LoadFromText("; limits of the nightly build\n\nWARN5=3\r\nOPTI1= 2\nfree text\nMWAR1=0\n WARN7 = 4\n", "l.txt");
  EXPECT_TRUE(limits.Loaded());
  int limit = 0;
  ASSERT_TRUE(limits.FindLimit("warn5", limit));  // names ignore case
  EXPECT_EQ(3, limit);
  ASSERT_TRUE(limits.FindLimit("OPTI1", limit));  // blanks around the limit are allowed
  EXPECT_EQ(2, limit);
  ASSERT_TRUE(limits.FindLimit("MWAR1", limit));
  EXPECT_EQ(0, limit);
  // The return value tells a missing entry from a limit of 0, such as MWAR1 above.
  EXPECT_FALSE(limits.FindLimit("WARN6", limit));
  ASSERT_TRUE(limits.FindLimit("WARN7", limit));  // blanks around the name go, as in an INI file
  EXPECT_EQ(4, limit);
}

TEST(CmdlineLimits, CommentsOnlyLoadNothing) {
  TLimitChecker limits;
  limits.LoadFromText("no entries here\n\n", "l.txt");
  EXPECT_FALSE(limits.Loaded());
  // With 100 hits on an enabled section, an empty result can only come from there being no limits.
  TFakeRun run{{{{kWarnings, 5}, 100}}};
  EXPECT_EQ("", CheckLimits(limits, run.Source()));
}

TEST(CmdlineLimits, MalformedFileIsAnErrorNamingFileAndLine) {
  const struct {
    const char* text;
    // Compared whole. Names are quoted as the file spells them, less the outer blanks, and comment
    // lines count towards the line number.
    const char* message;
  } kCases[] = {
      {"WARN5=abc\n", "Invalid limit \"abc\" of \"WARN5\" in line 1 of \"l.txt\": expected a whole number"},
      {"WARN5=\n", "Invalid limit \"\" of \"WARN5\" in line 1 of \"l.txt\": expected a whole number"},
      {"WARN5=3x\n", "Invalid limit \"3x\" of \"WARN5\" in line 1 of \"l.txt\": expected a whole number"},
      {"WARN5=3\nwarn5=7\n",
       "Duplicate node added to hash table: \"warn5\" in line 2 of \"l.txt\" (given before in line 1 of \"l.txt\")"},
      {"WARN5=3\n warn5 =7\n",
       "Duplicate node added to hash table: \"warn5\" in line 2 of \"l.txt\" (given before in line 1 of \"l.txt\")"},
      {"WARN5=-1\n", "Invalid limit \"-1\" of \"WARN5\" in line 1 of \"l.txt\": expected 0 or more"},
      // A name that is no counted section would never be checked.
      {"; c\nNOSUCH9=1\n", "Unknown report section \"NOSUCH9\" in line 2 of \"l.txt\": expected a section code such as WARN5"},
      {"WARN999=0\n", "Unknown report section \"WARN999\" in line 1 of \"l.txt\": expected a section code such as WARN5"},
      {"OPTI 1 = 2\n", "Unknown report section \"OPTI 1\" in line 1 of \"l.txt\": expected a section code such as WARN5"},
      // Sections whose count is no number of findings.
      {"COMP1=0\n", "Limit on \"COMP1\" in line 1 of \"l.txt\": that section counts no findings, so the limit could never fail"},
      {"COMP2=0\nTOTA1=0\n", "Limit on \"TOTA1\" in line 2 of \"l.txt\": that section counts no findings, so the limit could never fail"},
      {"MODU2=0\n", "Limit on \"MODU2\" in line 1 of \"l.txt\": that section counts no findings, so the limit could never fail"},
      {"MTOT1=0\n", "Limit on \"MTOT1\" in line 1 of \"l.txt\": that section counts no findings, so the limit could never fail"},
      {"WARN=2\n", "Unknown report section \"WARN\" in line 1 of \"l.txt\": expected a section code such as WARN5"},
      {"STAT1=2\n", "Unknown report section \"STAT1\" in line 1 of \"l.txt\": expected a section code such as WARN5"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    TLimitChecker limits;
    try {
      limits.LoadFromText(c.text, "l.txt");
      // Reached only when the load did not throw. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "no error";
    } catch (const foundation::EOwnHandledError& e) {
      EXPECT_EQ(c.message, std::string(e.what()));
    }
  }
}

// The output follows kind numbers, not the file: OPTI1 is given first but listed last, as kind 5
// comes after WARN's 4. Each violation starts with a line break and none ends with one.
TEST(CmdlineLimits, CheckListsViolationsByKindThenSection) {
  TLimitChecker limits;
  limits.LoadFromText("OPTI1=0\nWARN5=3\nWARN2=10\nSTWA1=5\nWARN7=0\n", "l.txt");
  TFakeRun run{{
      {{kOptimization, 1}, 1},     // 1 > 0
      {{kWarnings, 5}, 7},         // 7 > 3
      {{kWarnings, 2}, 10},        // equal counts pass
      {{kStrongWarnings, 1}, 4},   // below
      {{kWarnings, 7}, -1},        // not counted in this run
  }};
  EXPECT_EQ("\nWARN5: max 3 expected, was 7\nOPTI1: max 0 expected, was 1", CheckLimits(limits, run.Source()));
}

TEST(CmdlineLimits, SwitchedOffSectionsTakeNoPart) {
  TLimitChecker limits;
  limits.LoadFromText("WARN5=3\n", "l.txt");
  TLimitCheckSource source;
  source.SectionSet = [](int) { return options::TSectionSet{0}; };
  // Far above the limit of 3, so only the empty section set can keep WARN5 out of the result.
  source.Hits = [](int, int) { return 100; };
  EXPECT_EQ("", CheckLimits(limits, source));
}

TEST(CmdlineLimits, LimitsOnSectionsTheRunDoesNotExamineAreRefused) {
  const auto all_on = [](int) { return ~options::TSectionSet{0}; };
  const auto warnings_off = [](int kind) { return kind == kWarnings ? options::TSectionSet{0} : ~options::TSectionSet{0}; };
  // Two targets on either side of a change: the same OPTI10 limit is refused for 68 and accepted
  // for 76.
  constexpr int kDelphi10_2Win32 = 68, kDelphi10_3Win32 = 76;
  const struct {
    const char* text;
    // The two lambdas have different types, and std::function lets one table hold both.
    std::function<options::TSectionSet(int)> sets;
    int target;
    const char* message;  // "" when every limit can fail
  } kCases[] = {
      {"OPTI10=0\n", all_on, kDelphi10_2Win32,
       "Limit on \"OPTI10\" in line 1 of \"l.txt\": this run does not examine that section (not examined for "
       "Delphi 10.2 (Win32)), so the limit could never fail"},
      {"OPTI10=0\n", all_on, kDelphi10_3Win32, ""},
      // A multi-project run leaves the target to its members.
      {"OPTI10=0\n", all_on, -1, ""},
      {"WARN5=1\nSTWA9=0\n", all_on, 14,
       "Limit on \"STWA9\" in line 2 of \"l.txt\": this run does not examine that section (not examined for "
       "Delphi 2007 (.NET)), so the limit could never fail"},
      {"WARN53=0\n", warnings_off, kDelphi10_3Win32,
       "Limit on \"WARN53\" in line 1 of \"l.txt\": this run does not examine that section (the Warnings report or "
       "the section is switched off), so the limit could never fail"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.text) + " target " + std::to_string(c.target));
    TLimitChecker limits;
    // Outside the try block: these texts must load without error, since the refusal under test
    // belongs to the later step.
    limits.LoadFromText(c.text, "l.txt");
    // The target's reason as the options give it.
    const auto not_examined = [&c](int kind, int section) -> std::string {
      // An empty reason means the section is examined. The test for a negative target comes first,
      // so -1 is never looked up.
      if (c.target < 0 || options::SectionExaminedForTarget(kind, section, c.target)) return {};
      // Only the tail of the reason: "for Delphi 10.2 (Win32)" appears in the message after "not
      // examined".
      return "for " + options::GetCompilerTargetName(c.target);
    };
    try {
      CheckLimitsExamined(limits, c.sets, not_examined);
      // Getting here means that nothing was refused, so a case that expects a message fails on
      // this line.
      EXPECT_EQ("", std::string(c.message));
    } catch (const foundation::EOwnHandledError& e) {
      EXPECT_EQ(c.message, std::string(e.what()));
    }
  }
}

}  // namespace
}  // namespace cmdline
