#include "cmdline/console_switches.h"

#include <gtest/gtest.h>

#include "foundation/exceptions.h"

namespace cmdline {
namespace {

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
  EXPECT_FALSE(sw.FilesParsed.has_value());
  EXPECT_TRUE(sw.GenerateReports);
  EXPECT_FALSE(sw.Quiet);
  EXPECT_FALSE(sw.FormatGiven);
  EXPECT_EQ(0, sw.ReportThreads);
  EXPECT_FALSE(sw.UseProjectFile);
  EXPECT_FALSE(sw.Limits->Loaded());
}

TEST(CmdlineSwitches, AcceptedFormsIgnoreCase) {
  EXPECT_EQ(2, static_cast<int>(Read({"/a+x"}).ParseFormsMode));  // only the third character counts
  EXPECT_EQ(1, static_cast<int>(Read({"/A-"}).ParseFormsMode));
  EXPECT_TRUE(Read({"/Quiet"}).Quiet);
  EXPECT_TRUE(Read({"/q"}).Quiet);
  EXPECT_TRUE(Read({"/P"}).UseProjectFile);
  EXPECT_TRUE(Read({"/p"}).UseProjectFile);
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
  const Case kCases[] = {
      {"/FA", 0, -1}, {"/F+", 0, -1}, {"/fr", 1, -1}, {"/FM", 2, -1}, {"/F-", 2, -1},
      {"/F=T", -1, 0}, {"/f=h", -1, 1}, {"/F=x", -1, 2}, {"/FZ", -1, -1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.arg);
    const TConsoleSwitches sw = Read({c.arg});
    EXPECT_EQ(c.files_parsed, sw.FilesParsed ? static_cast<int>(*sw.FilesParsed) : -1);
    EXPECT_EQ(c.format >= 0, sw.FormatGiven);
    if (c.format >= 0) {
      EXPECT_EQ(c.format, static_cast<int>(sw.ReportFormat));
    }
  }
}

TEST(CmdlineSwitches, TextSwitchesKeepTheirValue) {
  const TConsoleSwitches sw =
      Read({"/I=my.ini", "/R=out dir", "/S=a;b<+>", "/D=X;Y", "/X=c:\\old<+>", "/D="});
  EXPECT_EQ("my.ini", sw.IniPath);
  EXPECT_EQ("out dir", sw.ReportRoot);
  EXPECT_EQ("a;b<+>", sw.SearchFolders);
  EXPECT_TRUE(sw.DefinesGiven);
  EXPECT_EQ("", sw.Defines);  // the later /D= wins, and empty is a value
  EXPECT_TRUE(sw.ExcludedGiven);
  EXPECT_EQ("c:\\old<+>", sw.ExcludedFolders);
}

TEST(CmdlineSwitches, LaterOverridesAndUnknownIgnored) {
  const TConsoleSwitches sw = Read({"/F=H", "-", "/Z", "/F=X", "/CD7", "/CBP"});
  EXPECT_EQ(2, static_cast<int>(sw.ReportFormat));
  EXPECT_EQ(0, sw.CompilerTarget);
}

TEST(CmdlineSwitches, InvalidSwitchesNameThemselves) {
  const struct {
    const char* arg;
    const char* message;
  } kCases[] = {
      {"/T=0", "Invalid switch /T=0"},       {"/T=65", "Invalid switch /T=65"},
      {"/T=x", "Invalid switch /T=x"},       {"/T=", "Invalid switch /T="},
      {"/T=8x", "Invalid switch /T=8x"},     {"/A", "Invalid switch /A"},
      {"/A*", "Invalid switch /A*"},         {"/F=HTML", "Invalid switch /F=HTML"},
      {"/F=", "Invalid switch /F="},         {"/Cxyz", "Invalid switch /Cxyz"},
      {"/C", "Invalid switch /C"},           {"/L=nope.txt", "Cannot find nope.txt"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.arg);
    try {
      Read({c.arg});
      ADD_FAILURE() << "no error";
    } catch (const foundation::EOwnHandledError& e) {
      EXPECT_EQ(c.message, std::string(e.what()));
    }
  }
}

}  // namespace
}  // namespace cmdline
