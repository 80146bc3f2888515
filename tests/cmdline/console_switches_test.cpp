/*
 * Checks how command line switches become a TConsoleSwitches: the defaults, the accepted
 * spellings, which of two switches wins and the errors for bad values. Nearly every test goes
 * through one helper that starts from a fresh result, so no case sees the switches of another. Bad
 * values and a missing limits file are reported by exceptions thrown during the reading itself,
 * and the tests compare their whole text.
 */
#include "cmdline/console_switches.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cmdline/console_program.h"
#include "foundation/exceptions.h"

namespace cmdline {
namespace {

// Puts a file name ahead of the switches, so a test lists just the switches it is about. The
// vector is taken by value, which leaves the caller's list alone, and exceptions pass through to
// the test.
TConsoleSwitches Read(std::vector<std::string> switches) {
  switches.insert(switches.begin(), "App.cvp");
  TConsoleSwitches sw;
  ReadConsoleSwitches(switches, sw);
  return sw;
}

TEST(CmdlineSwitches, DefaultsWithoutSwitches) {
  const TConsoleSwitches sw = Read({});
  EXPECT_EQ(87, sw.CompilerTarget);
  EXPECT_FALSE(sw.CompilerGiven);
  EXPECT_EQ(0, static_cast<int>(sw.ParseFormsMode));
  // An empty optional is not the same as the value 0, which /FA sets.
  EXPECT_FALSE(sw.FilesParsed.has_value());
  EXPECT_TRUE(sw.GenerateReports);
  EXPECT_FALSE(sw.Quiet);
  EXPECT_FALSE(sw.FormatGiven);
  EXPECT_EQ(0, sw.ReportThreads);
  EXPECT_FALSE(sw.UseProjectFile);
  // Limits can be dereferenced even when no /L= was given; it is then simply not loaded.
  EXPECT_FALSE(sw.Limits->Loaded());
}

TEST(CmdlineSwitches, AcceptedFormsIgnoreCase) {
  EXPECT_EQ(2, static_cast<int>(Read({"/a+x"}).ParseFormsMode));  // only the third character counts
  EXPECT_EQ(1, static_cast<int>(Read({"/A-"}).ParseFormsMode));
  EXPECT_TRUE(Read({"/Quiet"}).Quiet);
  EXPECT_TRUE(Read({"/q"}).Quiet);
  EXPECT_TRUE(Read({"/P"}).UseProjectFile);
  EXPECT_TRUE(Read({"/p"}).UseProjectFile);
  // /P has to stand alone: with more text behind it the switch is ignored without an error.
  EXPECT_FALSE(Read({"/Px"}).UseProjectFile);
  EXPECT_FALSE(Read({"/NOREPORTS"}).GenerateReports);
  EXPECT_EQ(8, Read({"/T=8"}).ReportThreads);
  EXPECT_EQ(106, Read({"/cd11osxarm64"}).CompilerTarget);
  EXPECT_TRUE(Read({"/CD7"}).CompilerGiven);
}

TEST(CmdlineSwitches, FilesParsedAndFormat) {
  struct Case {
    const char* arg;
    int files_parsed;  // -1: not given
    int format;  // -1: not given
  };
  // Two settings share the letter F: with an equals sign it chooses the report format, without one
  // the files parsed. /FZ fits neither and is passed over silently.
  const Case kCases[] = {
      {"/FA", 0, -1}, {"/F+", 0, -1}, {"/fr", 1, -1}, {"/FM", 2, -1}, {"/F-", 2, -1},
      {"/F=T", -1, 0}, {"/f=h", -1, 1}, {"/F=x", -1, 2}, {"/FZ", -1, -1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.arg);
    const TConsoleSwitches sw = Read({c.arg});
    // Maps an empty optional to -1, so that not given can be told from the value 0.
    EXPECT_EQ(c.files_parsed, sw.FilesParsed ? static_cast<int>(*sw.FilesParsed) : -1);
    EXPECT_EQ(c.format >= 0, sw.FormatGiven);
    if (c.format >= 0) {
      EXPECT_EQ(c.format, static_cast<int>(sw.ReportFormat));
    }
  }
}

TEST(CmdlineSwitches, TextSwitchesKeepTheirValue) {
  // Values are kept as written: the space, the backslash, the semicolons and the <+> endings all
  // stay in the text.
  const TConsoleSwitches sw =
      Read({"/I=my.ini", "/R=out dir", "/S=a;b<+>", "/D=X;Y", "/X=c:\\old<+>", "/D="});
  EXPECT_EQ("my.ini", sw.IniPath);
  EXPECT_EQ("out dir", sw.ReportRoot);
  EXPECT_EQ("a;b<+>", sw.SearchFolders);
  // The flag tells an empty /D= from no /D= at all, which the text alone could not.
  EXPECT_TRUE(sw.DefinesGiven);
  EXPECT_EQ("", sw.Defines);  // the later /D= wins, and empty is a value
  EXPECT_TRUE(sw.ExcludedGiven);
  EXPECT_EQ("c:\\old<+>", sw.ExcludedFolders);
}

TEST(CmdlineSwitches, LaterOverridesAndUnknownIgnored) {
  const TConsoleSwitches sw = Read({"/F=H", "-", "/Z", "/F=X", "/CD7", "/CBP"});
  EXPECT_EQ(2, static_cast<int>(sw.ReportFormat));
  // The default is 87, so this 0 was set by a switch.
  EXPECT_EQ(0, sw.CompilerTarget);
}

// Each message says what the switch takes, so that it can be mended.
TEST(CmdlineSwitches, InvalidSwitchesNameThemselvesAndTheirValues) {
  constexpr const char* kThreads = " (the number of report threads, 1 to 64)";
  constexpr const char* kForms = " (/A+ parses source and form files, /A- source files only)";
  constexpr const char* kFormat = " (/F=T text, /F=H HTML or /F=X XML)";
  constexpr const char* kCompiler = " (a compiler code such as /CD11Win64; cvxcmd without arguments lists them)";
  const struct {
    const char* arg;
    const char* values;
  } kCases[] = {
      {"/T=0", kThreads},   {"/T=65", kThreads},  {"/T=x", kThreads},     {"/T=", kThreads},
      {"/T=8x", kThreads},  {"/A", kForms},       {"/A*", kForms},        {"/F=HTML", kFormat},
      {"/F=", kFormat},     {"/Cxyz", kCompiler}, {"/C", kCompiler},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.arg);
    try {
      Read({c.arg});
      // Records the failure and goes on with the next case, where FAIL would leave the whole test.
      ADD_FAILURE() << "no error";
    } catch (const foundation::EOwnHandledError& e) {
      // For /T=0 the full text is "Invalid switch /T=0 (the number of report threads, 1 to 64)":
      // the switch as typed, then its hint.
      EXPECT_EQ(std::string("Invalid switch ") + c.arg + c.values, std::string(e.what()));
    }
  }
}

// The folder a relative limits file was looked for in is the current one.
TEST(CmdlineSwitches, MissingLimitsFileNamesTheFolderLookedIn) {
  // Asked for at run time, as the expected messages depend on where the tests are started.
  const std::string here = std::filesystem::current_path().string();
  const struct {
    std::string arg;
    std::string message;
  } kCases[] = {
      {"/L=nope.txt", "Cannot find the limits file nope.txt in the folder " + here +
                          " (a relative /L= path is taken from the current folder, " + here + ")"},
      {"/L=sub/nope.txt", "Cannot find the limits file sub/nope.txt in the folder " + here +
                              "/sub (a relative /L= path is taken from the current folder, " + here + ")"},
      {"/L=/no/such/l.txt", "Cannot find the limits file /no/such/l.txt in the folder /no/such"},
  };
  // The folder named includes the relative part, so sub/nope.txt gives the current folder plus
  // /sub. An absolute path gets no remark about the current folder, which plays no part in it.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.arg);
    try {
      // The limits file is looked for while the switches are read, so no run is needed to get the
      // error.
      Read({c.arg});
      ADD_FAILURE() << "no error";
    } catch (const EConsoleRunFailed& e) {
      EXPECT_EQ(c.message, std::string(e.what()));
    }
  }
}

}  // namespace
}  // namespace cmdline
