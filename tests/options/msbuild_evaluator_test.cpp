/*
 * Checks the part of MSBuild that project files need: a property table that expands $(Name), and
 * conditions evaluated against it. A name may have a value, be known from the file but still
 * unset, or be unknown, and the tests fix what each case gives. A condition that cannot be read
 * yields an empty optional, which callers must tell apart from false.
 */
#include "options/msbuild_evaluator.h"

#include <gtest/gtest.h>

#include "options_fixture.h"

namespace options {
namespace {

TEST(OptionsMsBuildEvaluator, Conditions) {
  TMsBuildProperties p;
  p.Set("Config", "Debug");
  p.Set("Base", "true");
  p.Set("Platform", "Win64");
  // Known but without a value, so it compares equal to ''.
  p.AddFileProperty("Cfg_1");
  const struct { const char* condition; bool result; } kCases[] = {
      {"'$(Config)'==''", false},
      {"'$(Config)'=='debug'", true},  // MSBuild compares without case
      {"'$(Config)'=='Base' or '$(Base)'!=''", true},
      {"'$(Cfg_1)'!=''", false},
      {"('$(Platform)'=='Win64' and '$(Base)'=='true') or '$(Base_Win64)'!=''", true},
      {"('$(Platform)'=='Win32' and '$(Base)'=='true') or '$(Base_Win32)'!=''", false},
      {" '$(Config)|$(Platform)' == 'Debug|Win64' ", true},
      {"!('$(Base)'=='true')", false},
      {"$(Base)", true},
      {"'$(Base)' == 'True' AND '$(Config)' != 'Release'", true},
      {"'10' < '9'", false},
      {"'', ''", false},  // unreadable: false
      {"'$(Config)'=='Debug' or", false},
      {"Exists('nowhere/at/all.txt')", false},
      {"", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.condition);
    // An unknown name counts as empty in a condition: if $(Base_Win32) stayed as written, the row
    // with Win32 would be true. Expand, by contrast, keeps such names.
    EXPECT_EQ(EvaluateMsBuildCondition(c.condition, p, "/").value_or(false), c.result);
  }
}

TEST(OptionsMsBuildEvaluator, DeepNestingInADamagedFileIsUnreadableNotACrash) {
  TMsBuildProperties p;
  p.Set("Base", "true");
  // The parentheses balance, so depth alone makes this unreadable. Unlimited recursion would
  // exhaust the stack.
  const std::string parens = std::string(100000, '(') + "'$(Base)'=='true'" + std::string(100000, ')');
  EXPECT_FALSE(EvaluateMsBuildCondition(parens, p, "/").has_value());
  EXPECT_FALSE(EvaluateMsBuildCondition(std::string(100000, '!') + "'true'", p, "/").has_value());
  EXPECT_FALSE(EvaluateMsBuildCondition(std::string(100000, '('), p, "/").has_value());
  // Nesting as deep as anyone writes still reads.
  EXPECT_EQ(EvaluateMsBuildCondition("((('$(Base)'=='true')))", p, "/"), std::optional<bool>(true));
  EXPECT_EQ(EvaluateMsBuildCondition("!!!('$(Base)'=='true')", p, "/"), std::optional<bool>(false));
}

TEST(OptionsMsBuildEvaluator, ExpansionKeepsOutsideVariables) {
  TMsBuildProperties p;
  p.Set("Platform", "Win32");
  p.AddFileProperty("DCC_Define");
  EXPECT_EQ(p.Expand("DEBUG;$(DCC_Define)"), "DEBUG;");  // defined by the file, not yet set
  EXPECT_EQ(p.Expand("$(BDS)\\lib\\$(platform)"), "$(BDS)\\lib\\Win32");
  EXPECT_EQ(p.Expand("$([System.IO.Path]::GetFileName('a'))"), "$([System.IO.Path]::GetFileName('a'))");
  EXPECT_EQ(p.Expand("$(unclosed"), "$(unclosed");
}

TEST(OptionsMsBuildEvaluator, GlobalPropertiesCannotBeOverwritten) {
  TMsBuildProperties p;
  p.Set("Config", "Release", true);
  // The second Set is ignored without an error, since the first marked Config as global.
  p.Set("Config", "Debug");
  EXPECT_EQ(p.Get("config"), "Release");
  EXPECT_TRUE(p.IsGlobal("CONFIG"));
}

TEST(OptionsMsBuildEvaluator, ExistsLooksRelativeToTheProject) {
  testing::TempDir dir;
  dir.Write("Bin/Targets.txt", "x");
  TMsBuildProperties p;
  p.Set("Here", dir.Path() + "/");
  // The path is found despite its backslash and different letter case.
  EXPECT_TRUE(EvaluateMsBuildCondition("Exists('Bin\\targets.txt')", p, dir.Path() + "/").value_or(false));
  EXPECT_TRUE(EvaluateMsBuildCondition("Exists('$(Here)Bin/Targets.txt')", p, "/").value_or(false));
  // The fallback is true here, so an unreadable condition would fail the test.
  EXPECT_FALSE(EvaluateMsBuildCondition("!Exists('Bin/Targets.txt')", p, dir.Path() + "/").value_or(true));
}

}  // namespace
}  // namespace options
