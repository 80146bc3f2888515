/*
 * Checks the table of 107 compiler targets, numbered 0 to 106, and the functions that read it. One
 * test sweeps the whole table to show that names and switch codes are unique and that a code leads
 * back to its id. The others pin chosen ids to exact names, registry keys, platforms and file
 * patterns. Because ids are positions that the tests write as plain numbers, inserting a target in
 * the middle would shift the later ones and break many of these expectations.
 */
#include "options/compiler_targets.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "foundation/exceptions.h"
#include "foundation/string_utils.h"

namespace options {
namespace {

TEST(OptionsCompilerTargets, EveryTargetHasAUniqueShortNameAndACodeThatMapsBack) {
  std::set<std::string> names, codes;
  for (int t = 0; t < kCompilerTargetCount; ++t) {
    SCOPED_TRACE(t);
    const std::string name = GetCompilerTargetName(t);
    ASSERT_FALSE(name.empty());
    EXPECT_LE(name.size(), 40u);
    EXPECT_TRUE(names.insert(name).second);
    const CompilerTargetInfo* info = FindCompilerTarget(t);
    // Fatal on purpose, since the next lines read through the pointer.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->id, t);
    // Codes are compared in upper case because the lookup ignores case: two codes that differ only
    // in case could not both map back to their own target.
    EXPECT_TRUE(codes.insert(foundation::UpperCase(info->switch_code)).second);
    EXPECT_EQ(CompilerCodeToTarget(info->switch_code), t);
    EXPECT_EQ(CompilerCodeToTarget(foundation::LowerCase(info->switch_code)), t);
  }
}

// Ids are not version numbers. A version takes one id per platform, so 9 and 10 are both Delphi
// 2005.
TEST(OptionsCompilerTargets, KnownNames) {
  const struct { int target; const char* name; } kCases[] = {
      {0, "Borland Pascal 7 and earlier"}, {1, "Delphi 1"},
      {8, "Delphi 8 (.NET)"},              {9, "Delphi 2005 (Win32)"},
      {10, "Delphi 2005 (.NET)"},          {15, "Delphi 2009 (Win32)"},
      {16, "Delphi 2010 (Win32)"},         {68, "Delphi 10.2 (Win32)"},
      {85, "Delphi 10.3 (OSX 64-bits)"},   {87, "Delphi 10.4 (Win64)"},
      {106, "Delphi 11 (OSX ARM 64-bits)"},
  };
  for (const auto& c : kCases) EXPECT_EQ(GetCompilerTargetName(c.target), c.name);
}

// Each version's constant names the version's first target: the one before
// it belongs to an older version (the .NET constants name a version's .NET
// target, which follows its Win32 one).
TEST(OptionsCompilerTargets, VersionConstantsNameTheFirstTargetOfTheirVersion) {
  const struct { int target; const char* name; } kCases[] = {
      {kBorlandPascal7, "Borland Pascal 7 and earlier"},
      {kDelphi1, "Delphi 1"},
      {kDelphi2, "Delphi 2"},
      {kDelphi3, "Delphi 3"},
      {kDelphi4, "Delphi 4"},
      {kDelphi5, "Delphi 5"},
      {kDelphi6, "Delphi 6"},
      {kDelphi7, "Delphi 7"},
      {kDelphi8Net, "Delphi 8 (.NET)"},
      {kDelphi2005, "Delphi 2005 (Win32)"},
      {kDelphi2005Net, "Delphi 2005 (.NET)"},
      {kDelphi2006, "Delphi 2006 (Win32)"},
      {kDelphi2006Net, "Delphi 2006 (.NET)"},
      {kDelphi2007, "Delphi 2007 (Win32)"},
      {kDelphi2007Net, "Delphi 2007 (.NET)"},
      {kDelphi2009, "Delphi 2009 (Win32)"},
      {kDelphi2010, "Delphi 2010 (Win32)"},
      {kDelphiXE, "Delphi XE (Win32)"},
      {kDelphiXE2, "Delphi XE2 (Win32)"},
      {kDelphiXE3, "Delphi XE3 (Win32)"},
      {kDelphiXE4, "Delphi XE4 (Win32)"},
      {kDelphiXE5, "Delphi XE5 (Win32)"},
      {kDelphiXE6, "Delphi XE6 (Win32)"},
      {kDelphiXE7, "Delphi XE7 (Win32)"},
      {kDelphiXE8, "Delphi XE8 (Win32)"},
      {kDelphi10, "Delphi 10 (Win32)"},
      {kDelphi10_1, "Delphi 10.1 (Win32)"},
      {kDelphi10_2, "Delphi 10.2 (Win32)"},
      {kDelphi10_3, "Delphi 10.3 (Win32)"},
      {kDelphi10_4, "Delphi 10.4 (Win32)"},
      {kDelphi11, "Delphi 11 (Win32)"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GetCompilerTargetName(c.target), c.name);
    // A .NET constant is left out because the target before it may be the Win32 one of the same
    // version, as with 9 and 10. Target 0 has no predecessor to compare with.
    if (c.target > 0 && std::string_view(c.name).find("(.NET)") == std::string_view::npos) {
      const std::string before = GetCompilerTargetName(c.target - 1);
      // Cuts the platform off: "Delphi 2009 (Win32)" becomes "Delphi 2009". For a name without a
      // bracket, such as "Delphi 7", find returns npos and substr keeps the whole name.
      const std::string version = std::string(c.name).substr(0, std::string(c.name).find(" ("));
      // The added blank makes the version match as a whole, so "Delphi 10" would not match "Delphi
      // 10.1 (Win32)". For target 15 the first 12 characters of the name before it are "Delphi
      // 2007 ", which differ from "Delphi 2009 ".
      EXPECT_NE(before.substr(0, version.size() + 1), version + " ");
      // Needed for names without a platform: these have no blank after the version, so the prefix
      // check above could not recognise them.
      EXPECT_NE(before, version);
    }
  }
}

TEST(OptionsCompilerTargets, OutOfRangeIdsHaveNoNameAndAreNotMasked) {
  // If ids were cut to seven bits, 128 would turn into 0 and 234 into 106, both real targets. 107
  // is the first id past the end of the table.
  for (int t : {-1, 107, 127, 128, 234, 255}) {
    SCOPED_TRACE(t);
    EXPECT_EQ(GetCompilerTargetName(t), "");
    EXPECT_EQ(FindCompilerTarget(t), nullptr);
    EXPECT_FALSE(IsValidCompilerTarget(t));
    EXPECT_EQ(GetDelphiVersionKey(t), "");
  }
}

// Target 0 answers to two codes, BP and BP7, so the lookup accepts more than the one code that the
// table stores for each target.
TEST(OptionsCompilerTargets, SwitchCodes) {
  const struct { const char* code; int target; } kCases[] = {
      {"BP", 0}, {"bp", 0}, {"BP7", 0}, {"D1", 1}, {"d7", 7}, {"D8NET", 8},
      {"D2005Win", 9}, {"D2007NET", 14}, {"DXEWin", 17}, {"DXE2Win32", 18},
      {"D104Win64", 87}, {"d104win64", 87}, {"D11OSXARM64", 106}, {"d11osxarm64", 106},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(CompilerCodeToTarget(c.code), c.target);
  }
}

TEST(OptionsCompilerTargets, InvalidSwitchCodes) {
  // The code must match as a whole: a trailing blank is not trimmed, and a display name such as
  // "Delphi 1" is not taken for a code.
  for (const char* code : {"", "x", "D99", "D104Win64 ", "Delphi 1", "D9Win"}) {
    SCOPED_TRACE(code);
    try {
      CompilerCodeToTarget(code);
      // Does not leave the test, unlike FAIL, so the remaining codes are still tried.
      ADD_FAILURE() << "no error";
    } catch (const foundation::EOwnHandledError& e) {
      EXPECT_STREQ(e.what(), "Invalid switch /C");
    }
  }
}

TEST(OptionsCompilerTargets, SwitchHelpHasOneLinePerTargetInColumns) {
  std::ostringstream out;
  // The arguments are the indent and the width of the code column. The width does not include
  // "/C": D104Win64 has 9 characters and gets 6 blanks to reach 15.
  WriteCompilerSwitchHelp(out, 8, 15);
  std::istringstream in(out.str());
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(in, line)) lines.push_back(line);
  // Fatal because the checks below index the lines up to 87.
  ASSERT_EQ(lines.size(), 107u);
  // The help words this target differently from GetCompilerTargetName, which returns "Borland
  // Pascal 7 and earlier".
  EXPECT_EQ(lines[0], "        /CBP             Borland Pascal 7 (or earlier)");
  EXPECT_EQ(lines[1], "        /CD1             Delphi 1");
  EXPECT_EQ(lines[87], "        /CD104Win64      Delphi 10.4 (Win64)");
  // A code of the column width or longer gets no filling blank.
  std::ostringstream narrow;
  WriteCompilerSwitchHelp(narrow, 0, 5);
  // D11OSXARM64 has 11 characters against a width of 5, so the description follows directly and
  // the code is not cut.
  EXPECT_NE(narrow.str().find("/CD11OSXARM64Delphi 11 (OSX ARM 64-bits)\n"), std::string::npos);
}

TEST(OptionsCompilerTargets, RegistryKeys) {
  EXPECT_EQ(GetDelphiVersionKey(87), "Software\\Embarcadero\\BDS\\21.0");
  EXPECT_EQ(GetDelphiLibraryKey(87), "Software\\Embarcadero\\BDS\\21.0\\Library\\Win64");
  // Targets 10 and 9 share the 3.0 branch, so only the last part of the key tells the .NET library
  // from the Win32 one.
  EXPECT_EQ(GetDelphiLibraryKey(10), "Software\\Borland\\BDS\\3.0\\Library .NET");
  EXPECT_EQ(GetDelphiLibraryKey(9), "Software\\Borland\\BDS\\3.0\\Library");
  // An empty version key does not mean that nothing is known about a target: 3 has no version key
  // but does have a library key and a search path value.
  EXPECT_EQ(GetDelphiVersionKey(3), "");
  EXPECT_EQ(GetDelphiLibraryKey(3), "Software\\Borland\\Delphi\\3.0\\Library");
  // The value name is spelled without a blank for target 3 and with one for target 4, so callers
  // should ask for it rather than write it out.
  EXPECT_EQ(GetSearchPathValueName(3), "SearchPath");
  EXPECT_EQ(GetSearchPathValueName(4), "Search Path");
  EXPECT_EQ(GetDelphiVersionKey(7), "Software\\Borland\\Delphi\\7.0");
  EXPECT_EQ(GetDelphiVersionKey(15), "Software\\CodeGear\\BDS\\6.0");
  EXPECT_EQ(GetDelphiLibraryKey(34), "Software\\Embarcadero\\BDS\\12.0\\Library\\Android32");
  EXPECT_EQ(GetDelphiLibraryKey(106), "Software\\Embarcadero\\BDS\\22.0\\Library\\OSXARM64");
  // These two targets have no registry data at all, and all three functions report that with an
  // empty string.
  for (int t : {0, 1}) {
    EXPECT_EQ(GetDelphiVersionKey(t), "");
    EXPECT_EQ(GetDelphiLibraryKey(t), "");
    EXPECT_EQ(GetSearchPathValueName(t), "");
  }
}

TEST(OptionsCompilerTargets, PlatformsOptionFilesAndTokenizers) {
  EXPECT_EQ(GetPlatformName(87), "Win64");
  EXPECT_EQ(GetPlatformName(86), "Win32");
  EXPECT_EQ(GetPlatformName(92), "Android");
  EXPECT_EQ(GetPlatformName(93), "Android64");
  EXPECT_EQ(GetPlatformName(13), "Win32");
  EXPECT_EQ(FindCompilerTarget(0)->ide_options_ext, "");
  EXPECT_EQ(FindCompilerTarget(1)->ide_options_ext, ".opt");
  EXPECT_EQ(FindCompilerTarget(7)->ide_options_ext, ".dof");
  EXPECT_EQ(FindCompilerTarget(12)->ide_options_ext, ".bdsproj");
  EXPECT_EQ(FindCompilerTarget(13)->ide_options_ext, ".dproj");
  EXPECT_EQ(FindCompilerTarget(8)->tokenizer, TokenizerFamily::kAnsi);
  EXPECT_EQ(FindCompilerTarget(9)->tokenizer, TokenizerFamily::kUtf8);
  int dotnet = 0;
  // The flag adds 0 or 1 per target. The expected sum of 4 agrees with the four .NET constants in
  // the version test: Delphi 8, 2005, 2006 and 2007.
  for (const CompilerTargetInfo& info : AllCompilerTargets()) dotnet += info.is_dotnet;
  EXPECT_EQ(dotnet, 4);
  EXPECT_TRUE(FindCompilerTarget(14)->is_dotnet);
}

// The pattern list grows with the target: 2 adds *.dpr, 7 adds *.dpk and 13 adds *.dproj. Order
// counts, as the first entry is the combined one and for target 13 the project files come last.
TEST(OptionsCompilerTargets, SourceFileTypes) {
  EXPECT_EQ(SetSourceFileTypes(0), (std::vector<SourceFileType>{{"Pascal files", "*.pas"}}));
  auto d2 = SetSourceFileTypes(2);
  EXPECT_EQ(d2.front().patterns, "*.pas;*.dpr");
  auto d7 = SetSourceFileTypes(7);
  EXPECT_EQ(d7.front().patterns, "*.pas;*.dpr;*.dpk");
  // Project files of this kind start later, in line with the options extension, which is .dof for
  // target 7 and .dproj for 13.
  EXPECT_NE(d7.back().patterns, "*.dproj");
  auto d13 = SetSourceFileTypes(13);
  EXPECT_EQ(d13.front(), (SourceFileType{"Delphi files", "*.pas;*.dpr;*.dpk;*.dproj"}));
  EXPECT_EQ(d13.back(), (SourceFileType{"Project files", "*.dproj"}));
}

}  // namespace
}  // namespace options
