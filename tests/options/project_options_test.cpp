/*
 * Checks how project options get their defaults, travel through the INI project file and collect
 * hit counts for report sections. Many tests fill one handler, write it out and read the result
 * into a second handler, then compare values, the written text or the answer of
 * ProjectOptionsDiffer. Where the file itself matters, the tests work in a temporary folder and
 * look at its raw text or time stamp. Reports go by kind number and sections by a number from 1,
 * so kind 4, section 5 is the key WARN5. A second count for the same section turns the first into
 * the old count, and the file stores both.
 */
#include "options/project_options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "foundation/app_folders.h"
#include "foundation/exceptions.h"
#include "foundation/ini_file.h"
#include "foundation/string_utils.h"
#include "options/report_kinds.h"
#include "options_fixture.h"

namespace options {
namespace {

using foundation::TAutoStringList;
using foundation::TExtendedIniFile;
using testing::Lines;
using testing::TempDir;

// Only an EOwnHandledError becomes text; another exception type leaves this function and fails the
// test. A call that succeeds gives "no error", which matches none of the messages the callers look
// for.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const foundation::EOwnHandledError& e) {
    return e.what();
  }
  return "no error";
}

TEST(OptionsProjectOptions, NewProjectDefaults) {
  TempDir docs;
  setenv("XDG_DOCUMENTS_DIR", (docs.Path() + "/").c_str(), 1);
  // ReportDir is derived from the documents folder while the options are built. The folders must
  // be cleared after the variable is set and before the options exist, or a folder looked up by an
  // earlier test could be used.
  foundation::ClearAppFolders();
  TProjectOptions o;
  EXPECT_EQ(o.Parser.Compiler, 87);
  EXPECT_EQ(o.ReportFormat, 0);
  EXPECT_EQ(o.SuppressedLineMarker, "CVXOFF");
  EXPECT_EQ(o.ReportHeaderMask, "%H (%1, was %2)");
  EXPECT_EQ(o.SectionHeaderMaskNoHits, "%H");
  EXPECT_EQ(o.Parser.IdExcludeDirs, "$(BDS)<+>");
  EXPECT_FALSE(o.HideZeroItems);
  EXPECT_TRUE(o.Parser.BreakOnMissingInc);
  EXPECT_TRUE(o.Parser.ProjSettingsMode);
  EXPECT_TRUE(o.Parser.AppendDelphiLibPath);
  EXPECT_TRUE(o.Parser.AppendDelphiBrowsingPath);
  EXPECT_FALSE(o.ModuleTotalsDetails);
  EXPECT_TRUE(o.TotalsDetails);
  EXPECT_EQ(o.IndentCallReport, 1);
  EXPECT_FALSE(o.ReportOn[30]);
  EXPECT_TRUE(o.ReportOn[4]);
  // 0x3FFFFF has its low 22 bits set, which means sections 1 to 22.
  EXPECT_EQ(o.SectionSets[8], 0x3FFFFFu);
  EXPECT_EQ(o.TypeAndPrefix->GetCount(), 26);
  EXPECT_EQ(o.TypeAndMissingPropCheck->GetCount(), 5);
  EXPECT_EQ(o.Parser.Switches->GetCount(), 29);
  EXPECT_EQ(o.Parser.Switches->GetString(0), "A+");
  EXPECT_EQ(o.Parser.Switches->GetString(28), "SCOPEDENUMS OFF");
  EXPECT_EQ(o.ReportDir, docs.File("Corvexa/Projects/Output"));
  // Undone for the tests that follow: the temporary folder goes away with docs, and a folder
  // remembered from here would point to nothing.
  unsetenv("XDG_DOCUMENTS_DIR");
  foundation::ClearAppFolders();
}

// Gives every key of an INI text another value of the same form.
std::string ChangeEveryValue(const std::string& text) {
  TExtendedIniFile ini;
  ini.SetText(text);
  for (const std::string& section : ini.ReadSections()) {
    for (const std::string& key : ini.ReadSection(section)) {
      const std::string v = ini.ReadString(section, key, "");
      std::int64_t n = 0;
      std::string changed;
      // The order of the branches matters. A Hits value is a pair such as "7,-2" that an added "x"
      // would spoil, so it stays. Compiler gets a fixed target before the numeric branch can reach
      // it. The flags 0 and 1 are swapped before that branch too, which would turn 0 into -1.
      // Other numbers drop by one, 25 to 24, and text grows, "abc" to "abcx".
      if (section == "Hits") changed = v;
      else if (foundation::SameText(key, "Compiler")) changed = "3";
      // A property check keeps its form: text, then its flag, turned over.
      else if (key.starts_with("TypeAndPropCheck") || key.starts_with("TypeAndMissingPropCheck"))
        changed = v.substr(0, v.size() - 1) + "x" + (v.back() == '1' ? "0" : "1");
      else if (v == "0") changed = "1";
      else if (v == "1") changed = "0";
      else if (foundation::TryStrToInt64(v, n)) changed = std::to_string(n - 1);
      else changed = v + "x";
      ini.WriteString(section, key, changed);
    }
  }
  return ini.GetText();
}

TEST(OptionsProjectOptions, EveryKeySurvivesAWriteAndRead) {
  TProjectOptionsHandler handler;
  // Both lists start empty, and an empty list has no numbered keys to change. One entry in each,
  // and one hit count, bring their keys into the text.
  handler.Options().SearchStrings->Add("needle");
  handler.Options().TypeAndPropCheck->Add("TLabel;Caption1");
  handler.SetReportHits(4, 5, 7);
  TExtendedIniFile written;
  handler.WriteToIni(written);
  const std::string changed = ChangeEveryValue(written.GetText());
  // Guards the test against passing for nothing: with no value changed, a reader that ignored the
  // file would still give back the same text.
  ASSERT_NE(changed, written.GetText());

  TExtendedIniFile in;
  in.SetText(changed);
  TProjectOptionsHandler reread;
  reread.ReadFromIni(in);
  TExtendedIniFile out;
  reread.WriteToIni(out);
  // Comparing whole texts covers each written key without naming it. A changed key that the reader
  // skipped would come back with its default and show up here.
  EXPECT_EQ(out.GetText(), changed);
  EXPECT_TRUE(ProjectOptionsDiffer(handler.Options(), reread.Options()));
}

TEST(OptionsProjectOptions, ProjectFileRoundTripKeepsOptionsListsSetsAndHits) {
  TempDir dir;
  const std::string file = dir.File("p.cvp");
  TProjectOptionsHandler handler;
  TProjectOptions& o = handler.Options();
  o.Parser.Compiler = 19;
  o.Parser.Path = "..\\src\\Main.dpr";
  o.Parser.Defines = "DEBUG;TRACE";
  o.Parser.Switches->Add("O-");
  o.Description = "A test";
  o.ReportFormat = 1;
  o.SectionSets[4] = 0x8000000000000001u;  // sections 1 and 64
  o.ReportOn[30] = true;
  o.SearchStrings->Add("alpha");
  o.SearchStrings->Add("beta");
  for (int i = 0; i < 600; ++i) o.TypeAndPrefix->Add("T" + std::to_string(i) + ";p");  // no cap
  // Two counts for one section: 9 becomes the current count and pushes 3 into the old one. The
  // file holds them in that order, as "9,3".
  handler.SetReportHits(4, 5, 3);
  handler.SetReportHits(4, 5, 9);
  handler.WriteProjectFile(file);

  TProjectOptionsHandler back;
  back.ReadProjectFile(file);
  EXPECT_FALSE(ProjectOptionsDiffer(o, back.Options()));
  EXPECT_EQ(back.Options().Parser.Compiler, 19);
  EXPECT_EQ(back.Options().SectionSets[4], 0x8000000000000001u);
  // The 26 default prefixes plus the 600 added ones. Reading replaces the defaults of the new
  // handler; adding to them would give 652.
  EXPECT_EQ(back.Options().TypeAndPrefix->GetCount(), 626);
  EXPECT_EQ(Lines(*back.Options().SearchStrings), "alpha|beta");
  EXPECT_EQ(back.GetReportHits(4, 5), 9);
  EXPECT_EQ(back.GetOldReportHits(4, 5), 3);

  // Keys land in their sections.
  TExtendedIniFile ini(file);
  EXPECT_EQ(ini.ReadString("Parser", "Compiler", ""), "19");
  // The section of a key does not follow the C++ structure: Parser.Path is stored in [Project] and
  // Parser.IdExcludeDirs in [General], while Parser.Compiler is in [Parser].
  EXPECT_EQ(ini.ReadString("Project", "Path", ""), "..\\src\\Main.dpr");
  EXPECT_EQ(ini.ReadString("General", "IdExcludeDirs", ""), "$(BDS)<+>");
  // This is 2^63 + 1, the bits of sections 64 and 1 as an unsigned decimal. It is beyond the
  // signed 64-bit range, so the set must be written and read as unsigned.
  EXPECT_EQ(ini.ReadString("Reports", "WarningsReportSections", ""), "9223372036854775809");
  EXPECT_EQ(ini.ReadString("Reports", "CrossRef", ""), "1");
  EXPECT_EQ(ini.ReadString("Hits", "WARN5", ""), "9,3");
  EXPECT_EQ(ini.ReadString("Reports", "SearchStrings2", ""), "beta");
}

// A section-set key holds a bit set; a negative number turns every section on.
TEST(OptionsProjectOptions, SectionSetKeysTakeNegativeNumbersAsEverySection) {
  TempDir dir;
  constexpr std::uint64_t kAll = ~std::uint64_t{0};
  // Blanks around the number are allowed, and a negative number too long for 64 bits still means
  // every section. 18446744073709551615 is 2^64 - 1, so its bits are all set already. 5 is
  // sections 1 and 3; "$11" is hexadecimal, 17 in decimal, and gives sections 1 and 5.
  const struct { const char* value; std::uint64_t expected; } kCases[] = {
      {"-1", kAll}, {" -1 ", kAll}, {"-5", kAll}, {"-99999999999999999999999", kAll},
      {"18446744073709551615", kAll}, {"5", 5}, {"$11", 0x11}, {"0", 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    TProjectOptionsHandler handler;
    // The same value goes to the keys of two kinds, 4 and 7, to show that the rule belongs to
    // section sets and not to one key.
    handler.ReadProjectFile(dir.Write("p.cvp", std::string("[Reports]\nWarningsReportSections=") + c.value +
                                                   "\nReductionReportSections=" + c.value + "\n"));
    EXPECT_EQ(handler.Options().SectionSets[4], c.expected);
    EXPECT_EQ(handler.Options().SectionSets[7], c.expected);
  }
  // Every section stays on when the file is written again.
  TProjectOptionsHandler handler;
  handler.ReadProjectFile(dir.Write("p.cvp", "[Reports]\nWarningsReportSections=-1\n"));
  const std::string again = dir.File("again.cvp");
  handler.WriteProjectFile(again);
  TProjectOptionsHandler back;
  back.ReadProjectFile(again);
  EXPECT_EQ(back.Options().SectionSets[4], kAll);
}

// The README's project file that turns every check on does so: every
// project report on, every section of each report with a section set, and
// the sections its limits example names among them.
TEST(OptionsProjectOptions, ReadmeEveryCheckProjectTurnsEveryReportAndSectionOn) {
  // Read in binary mode so that the text arrives byte for byte and the searches for "\n" see the
  // line ends as they are stored.
  std::ifstream in(CVX_SOURCE_DIR "/README.md", std::ios::binary);
  const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string start = "cat > out/every/Every.cvp <<'EOF'\n";
  const std::size_t at = readme.find(start);
  ASSERT_NE(at, std::string::npos);
  const std::size_t end = readme.find("\nEOF\n", at);
  ASSERT_NE(end, std::string::npos);
  TempDir dir;
  TProjectOptionsHandler handler;
  // The project text starts after the cat line. The match at end begins with the newline that
  // closes the last project line, so end + 1 keeps that newline and leaves out the EOF line.
  handler.ReadProjectFile(dir.Write("Every.cvp", readme.substr(at + start.size(), end + 1 - at - start.size())));
  const TProjectOptions& o = handler.Options();
  for (int kind = kFirstProjectReportKind; kind <= kLastProjectReportKind; ++kind) {
    const ReportKindInfo& info = *FindReportKind(kind);
    EXPECT_TRUE(o.ReportOn[kind]) << info.name;
    // A kind without a section-set key, such as 24, has only its on switch to check.
    if (info.sections_key.empty()) continue;
    for (int section = 1; section <= info.section_count; ++section)
      EXPECT_TRUE(SectionInSet(o.SectionSets[kind], section)) << GetReportSectionCode(kind, section);
  }
  // printf 'WARN5=0\nSTWA1=5\n' > out/every/limits.txt
  const std::string limits_start = "printf '";
  // The search starts after the project file, so a printf earlier in the README is not taken for
  // the limits example.
  const std::size_t limits = readme.find(limits_start, end);
  ASSERT_NE(limits, std::string::npos);
  const std::string entries = readme.substr(limits + limits_start.size(),
                                            readme.find('\'', limits + limits_start.size()) - limits -
                                                limits_start.size());
  int named = 0;
  // The README shows a backslash and an n, not a real newline, so those two characters are what
  // gets replaced. The example becomes "WARN5=0;STWA1=5;", and the split leaves an empty last
  // entry that the loop skips.
  for (const std::string& entry : foundation::SplitTheString(foundation::StringReplaceAll(entries, "\\n", ";"), ';')) {
    if (entry.empty()) continue;
    const std::string code = entry.substr(0, entry.find('='));
    // The first four characters are the report code and the rest is the section: "WARN5" gives
    // kind 4 and section 5.
    const std::optional<int> kind = ReportCodeToKind(code.substr(0, 4));
    ASSERT_TRUE(kind) << code;
    EXPECT_TRUE(o.ReportOn[*kind] && SectionInSet(o.SectionSets[*kind], std::stoi(code.substr(4)))) << code;
    ++named;
  }
  // Without this, a limits example that yields no entries would pass with nothing checked.
  EXPECT_GT(named, 0);
}

TEST(OptionsProjectOptions, UnchangedOptionsDoNotRewriteTheFile) {
  TempDir dir;
  const std::string file = dir.File("p.cvp");
  TProjectOptionsHandler handler;
  handler.WriteProjectFile(file);
  TAutoStringList names, paths;
  names.Add("Unit1");
  paths.Add("/src/Unit1.pas");
  handler.WriteModuleList(file, names, paths);
  // A time a year back makes a rewrite visible however coarse the file system's clock is; two
  // writes within one tick could otherwise carry the same time.
  const auto old_time = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365);
  std::filesystem::last_write_time(file, old_time);

  handler.WriteProjectFile(file);  // keeps the module list, so nothing changes
  handler.WriteModuleList(file, names, paths);
  EXPECT_EQ(std::filesystem::last_write_time(file), old_time);

  // One real change must bring the write back, or the test would also pass for a handler that
  // never writes twice.
  handler.Options().Description = "changed";
  handler.WriteProjectFile(file);
  EXPECT_NE(std::filesystem::last_write_time(file), old_time);
  TAutoStringList n2, p2;
  // The rewrite for the new description went through the handler's options, which do not hold the
  // module list. The list must therefore be carried over from the file on disk.
  handler.ReadModuleList(file, n2, p2);
  EXPECT_EQ(Lines(n2), "Unit1");
  EXPECT_EQ(Lines(p2), "/src/Unit1.pas");
}

// Saving a project changes the option keys and the module list, and keeps
// what the user wrote beside them: comments, keys and sections of their own,
// in their order, and the file's line ends. A list that got shorter leaves
// no entries of the longer one behind.
TEST(OptionsProjectOptions, SaveKeepsEveryLineTheProgramDoesNotOwn) {
  TempDir dir;
  // Keys the program owns stand between lines it does not: a comment above the first section,
  // OwnerNote among the option keys, a whole section [MyTool], and a comment inside [Modules]. The
  // lines end in CR LF.
  const std::string file = dir.Write(
      "p.cvp",
      "; Project of the build team\r\n[General]\r\nDescription=old\r\nOwnerNote=ask Kim\r\n\r\n"
      "[MyTool]\r\n; settings of our own tool\r\nLevel=3\r\n\r\n"
      "[Reports]\r\nSearchStrings1=a\r\nSearchStrings2=b\r\nSearchStrings3=c\r\n\r\n"
      "[Modules]\r\n; kept too\r\nModuleName1=A\r\nModulePath1=/a.pas\r\nModuleName2=B\r\nModulePath2=/b.pas\r\n");
  TProjectOptionsHandler handler;
  handler.ReadProjectFile(file);
  handler.Options().Description = "new";
  handler.Options().SearchStrings->Clear();
  handler.Options().SearchStrings->Add("z");
  handler.WriteProjectFile(file);
  TAutoStringList names, paths;
  names.Add("A");
  paths.Add("/a2.pas");
  handler.WriteModuleList(file, names, paths);

  const std::string text = test_support::ReadFile(file);
  // A position of 0 means that nothing was put ahead of the user's first comment. Matching the
  // block as one piece also checks that Description changed in place, above OwnerNote.
  EXPECT_EQ(text.find("; Project of the build team\r\n[General]\r\nDescription=new\r\nOwnerNote=ask Kim\r\n"), 0u)
      << text;
  EXPECT_NE(text.find("\r\n[MyTool]\r\n; settings of our own tool\r\nLevel=3\r\n\r\n[Reports]\r\nSearchStrings1=z\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\r\n[Modules]\r\n; kept too\r\nModuleName1=A\r\nModulePath1=/a2.pas\r\n"), std::string::npos)
      << text;
  // The search strings shrink from three to one and the modules from two to one. A leftover
  // SearchStrings2 would follow the new first entry without a gap and be read back as part of the
  // list.
  for (const char* gone : {"SearchStrings2", "SearchStrings3", "ModuleName2", "ModulePath2"})
    EXPECT_EQ(text.find(gone), std::string::npos) << gone;
  std::size_t bare_lf = 0;
  // Counts line feeds with no carriage return before them. Keys the save adds must take over the
  // file's line ends as well. The test for i == 0 keeps the look back inside the text.
  for (std::size_t i = 0; i < text.size(); ++i) bare_lf += text[i] == '\n' && (i == 0 || text[i - 1] != '\r');
  EXPECT_EQ(bare_lf, 0u);

  TProjectOptionsHandler back;
  back.ReadProjectFile(file);
  EXPECT_EQ(Lines(*back.Options().SearchStrings), "z");
  EXPECT_EQ(back.Options().Description, "new");
}

TEST(OptionsProjectOptions, ModuleListRoundTripInOrder) {
  TempDir dir;
  const std::string file = dir.File("m.cvp");
  TProjectOptionsHandler handler;
  TAutoStringList names, paths;
  // Neither sorted nor in one letter case: a list that sorted its entries would return alpha, Mid,
  // Zeta and be caught.
  for (const char* n : {"Zeta", "alpha", "Mid"}) {
    names.Add(n);
    paths.Add(std::string("/p/") + n + ".pas");
  }
  handler.WriteModuleList(file, names, paths);
  TAutoStringList n2, p2;
  handler.ReadModuleList(file, n2, p2);
  EXPECT_EQ(Lines(n2), "Zeta|alpha|Mid");
  EXPECT_EQ(Lines(p2), "/p/Zeta.pas|/p/alpha.pas|/p/Mid.pas");
}

TEST(OptionsProjectOptions, ListsStopAtTheFirstMissingKey) {
  TExtendedIniFile ini;
  ini.SetText(
      "[Reports]\nSearchStrings1=a\nSearchStrings2=b\nSearchStrings4=d\n"
      "TypeAndPropCheck1=TLabel;Caption1\n");
  TProjectOptionsHandler handler;
  handler.ReadFromIni(ini);
  // Entries are read from number 1 upwards until a number is missing. SearchStrings3 is absent, so
  // "d" under number 4 is not reached.
  EXPECT_EQ(Lines(*handler.Options().SearchStrings), "a|b");
  EXPECT_EQ(Lines(*handler.Options().TypeAndPropCheck), "TLabel;Caption1");
  // An empty missing-property list reads as the five defaults.
  EXPECT_EQ(handler.Options().TypeAndMissingPropCheck->GetCount(), 5);
  EXPECT_EQ(handler.Options().TypeAndMissingPropCheck->GetString(0), "TBitBtn;OnClick1");
}

// Each property check ends in its flag, "1" on or "0" off. A new project's
// defaults are on, and so is an entry of an older file that has no flag.
TEST(OptionsProjectOptions, PropertyChecksCarryTheirFlag) {
  // The three cases are no stored list, entries without a flag, and entries with one.
  // TypeAndPropCheck stays empty when nothing is stored, while the missing-property list falls
  // back to its five defaults.
  const struct {
    const char* stored;  // the [Reports] lines; "" none
    const char* props;
    const char* missing;
  } kCases[] = {
      {"", "", "TBitBtn;OnClick1|TButton;OnClick1|TCustomLabel;Caption1|TLabel;Caption1|TUpDown;Associate1"},
      {"TypeAndPropCheck1=TLabel;Caption\nTypeAndMissingPropCheck1=TEdit;Hint\n", "TLabel;Caption1", "TEdit;Hint1"},
      {"TypeAndPropCheck1=TLabel;Caption0\nTypeAndMissingPropCheck1=TEdit;Hint0\nTypeAndMissingPropCheck2=TMemo;Lines1\n",
       "TLabel;Caption0", "TEdit;Hint0|TMemo;Lines1"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.stored);
    TExtendedIniFile ini;
    ini.SetText(std::string("[Reports]\n") + c.stored);
    TProjectOptionsHandler handler;
    handler.ReadFromIni(ini);
    EXPECT_EQ(Lines(*handler.Options().TypeAndPropCheck), c.props);
    EXPECT_EQ(Lines(*handler.Options().TypeAndMissingPropCheck), c.missing);
    // Written as read: every entry with its flag.
    TExtendedIniFile written;
    handler.WriteToIni(written);
    // What the read filled in is now written out. With nothing stored the first key becomes
    // "TBitBtn;OnClick1", and the flagless "TEdit;Hint" becomes "TEdit;Hint1".
    EXPECT_EQ(written.ReadString("Reports", "TypeAndMissingPropCheck1", ""),
              handler.Options().TypeAndMissingPropCheck->GetString(0));
  }
  // The same five defaults must be there without a read, so a new project and a file with no such
  // list agree.
  TProjectOptions fresh;
  EXPECT_EQ(Lines(*fresh.TypeAndMissingPropCheck),
            "TBitBtn;OnClick1|TButton;OnClick1|TCustomLabel;Caption1|TLabel;Caption1|TUpDown;Associate1");
}

TEST(OptionsProjectOptions, BadFilesGiveClearErrors) {
  TempDir dir;
  TProjectOptionsHandler handler;
  const std::string missing = dir.File("none.cvp");
  EXPECT_EQ(ErrorOf([&] { handler.ReadProjectFile(missing); }), "Cannot find " + missing);

  // Among the rejected values, a [Hits] entry must be a pair, so "3" alone fails, and its key must
  // name a known section, so XXXX1 fails even with a valid pair. For a section set, digits
  // followed by a letter are an error and are not cut to 12.
  const struct { const char* content; const char* expected; } kCases[] = {
      {"[Parser]\nCompiler=200\n", "Invalid compiler target \"200\" (key \"Compiler\" in section [Parser])"},
      {"[Parser]\nCompiler=abc\n", "Invalid compiler target \"abc\""},
      {"[Reports]\nShowTypes=maybe\n", "Invalid value \"maybe\" of key \"ShowTypes\" in section [Reports]"},
      {"[General]\nReportFormat=7\n", "of key \"ReportFormat\" in section [General]"},
      {"[Reports]\nWarningsReportSections=-x\n", "of key \"WarningsReportSections\""},
      {"[Reports]\nWarningsReportSections=12a\n", "or -1 for every section"},
      {"[Hits]\nWARN5=3\n", "of key \"WARN5\" in section [Hits]"},
      {"[Hits]\nXXXX1=3,4\n", "of key \"XXXX1\" in section [Hits]"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.content);
    const std::string file = dir.Write("bad.cvp", c.content);
    // One handler takes the failing reads in turn, so the compiler check after the loop covers
    // them together: neither 200 nor "abc" may have replaced the default 87.
    const std::string error = ErrorOf([&] { handler.ReadProjectFile(file); });
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_NE(error.find(file), std::string::npos) << error;
  }
  // A failed read leaves the options as they were.
  EXPECT_EQ(handler.Options().Parser.Compiler, 87);

  // Empty numbers and flags read as their defaults.
  handler.ReadProjectFile(dir.Write("empty.cvp", "[Parser]\nCompiler=\n[Reports]\nShowTypes=\nSortMode=\n"));
  EXPECT_EQ(handler.Options().Parser.Compiler, 87);
  EXPECT_TRUE(handler.Options().ShowTypes);

  // A write that cannot be done is an error and leaves nothing half-written.
  const std::string nowhere = dir.File("no/such/folder/p.cvp");
  // The folder does not exist, so the write must fail. Its message has to name the path, and no
  // file may appear.
  EXPECT_NE(ErrorOf([&] { handler.WriteProjectFile(nowhere); }).find(nowhere), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(nowhere));
}

TEST(OptionsProjectOptions, HitCounts) {
  TProjectOptionsHandler h;
  EXPECT_EQ(h.GetReportHits(4, 5), -2);  // never counted
  h.SetReportHits(4, 5, 7);
  h.SetReportHits(4, 5, 9);
  EXPECT_EQ(h.GetReportHits(4, 5), 9);
  EXPECT_EQ(h.GetOldReportHits(4, 5), 7);
  // Kinds that keep no counts read as 0 and not as -2. Kind 12 does the same even after a count
  // has been stored for it.
  EXPECT_EQ(h.GetReportHits(1, 1), 0);  // Contents keeps no counts
  h.SetReportHits(12, 1, 5);
  EXPECT_EQ(h.GetReportHits(12, 1), 0);

  TProjectOptionsHandler t;
  // A total is -2 as long as no section of the report has a real count.
  EXPECT_EQ(t.GetReportTotalHits(4), -2);
  t.SetReportHits(4, 1, 3);
  t.SetReportHits(4, 2, -1);
  t.SetReportHits(4, 4, 4);
  // 3 + 4 = 7: the -1 of section 2 is left out of the sum and does not lower it. For kind 3 below,
  // -1 is the only value, so its total stays at -2.
  EXPECT_EQ(t.GetReportTotalHits(4), 7);
  t.SetReportHits(3, 1, -1);
  EXPECT_EQ(t.GetReportTotalHits(3), -2);
  t.SetReportHits(14, 1, 100);  // Complexity counts section 2 only
  t.SetReportHits(14, 2, 2);
  // The 100 in section 1 is ignored, as HitsUsed accepts only section 2 of this kind.
  EXPECT_EQ(t.GetReportTotalHits(14), 2);
  t.SetReportHits(44, 1, 10);
  // Reports 4, 14 and 44 give 19. Report 3 has the total -2, which must not be subtracted. By
  // group, kind 4 counts in group 0, kind 14 in 1 and kind 44 in 4; a group without counts gives
  // 0.
  EXPECT_EQ(t.GetTotalHits(), 7 + 2 + 10);
  EXPECT_EQ(t.GetGroupHits(0), 7);
  EXPECT_EQ(t.GetGroupHits(1), 2);
  EXPECT_EQ(t.GetGroupHits(4), 10);
  EXPECT_EQ(t.GetGroupHits(3), 0);
  t.Options().ReportOn[44] = false;  // switched-off reports do not count
  // 19 less the 10 hits of report 44; its counts stay stored, but a report that is off adds
  // nothing.
  EXPECT_EQ(t.GetTotalHits(), 9);

  // A report run starts afresh: unwritten sections read "never counted".
  t.BeginReportRun();
  t.SetReportHits(4, 1, 5);
  t.EndReportRun();
  EXPECT_EQ(t.GetReportHits(4, 1), 5);
  // The counts from before the run have become the old ones: 3 for section 1 and 4 for section 4.
  // Section 4 got no new count, yet its old one remains, so the old total is 3 + 4 = 7.
  EXPECT_EQ(t.GetOldReportHits(4, 1), 3);
  EXPECT_EQ(t.GetReportHits(4, 4), -2);
  EXPECT_EQ(t.GetOldReportHits(4, 4), 4);
  EXPECT_EQ(t.GetOldReportTotalHits(4), 7);
}

// The ranking row count has the key "Max rated items", blanks included, and
// takes any integer; the key without blanks is no key of the file.
TEST(OptionsProjectOptions, MaxRatedItemsKeyIsThePhrase) {
  TempDir dir;
  const struct {
    const char* content;
    int expected;
  } kCases[] = {
      {"[Reports]\nMax rated items=-1\n", -1},
      {"[Reports]\nMax rated items=25\n", 25},
      // The key as earlier versions wrote it is still read; the phrase wins.
      {"[Reports]\nMaxRatedItems=3\n", 3},
      {"[Reports]\nMaxRatedItems=3\nMax rated items=7\n", 7},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.content);
    TProjectOptionsHandler h;
    h.ReadProjectFile(dir.Write("rated.cvp", c.content));
    EXPECT_EQ(h.Options().MaxRatedItems, c.expected);
  }
  TProjectOptionsHandler h;
  h.Options().MaxRatedItems = -4;
  const std::string file = dir.File("written.cvp");
  h.WriteProjectFile(file);
  EXPECT_EQ(TExtendedIniFile(file).ReadString("Reports", "Max rated items", ""), "-4");
  // "absent" is the fallback passed to ReadString, so getting it back shows that the key without
  // blanks is accepted on reading but not written.
  EXPECT_EQ(TExtendedIniFile(file).ReadString("Reports", "MaxRatedItems", "absent"), "absent");
}

// A section a run leaves uncounted keeps the count of the run before; a
// report may store counts of a kind that shows none (they read as 0), and
// the file keeps them.
TEST(OptionsProjectOptions, KeptAndStoredHitCounts) {
  TempDir dir;
  TProjectOptionsHandler h;
  h.SetReportHits(19, 1, 6);
  h.BeginReportRun();
  // Section 1 is not counted in this run. Without this call it would read -2 afterwards; with it,
  // 6 is both the current and the old count.
  h.KeepReportHits(19, 1);
  h.SetReportHits(28, 1, -1);
  h.EndReportRun();
  EXPECT_EQ(h.GetReportHits(19, 1), 6);
  EXPECT_EQ(h.GetOldReportHits(19, 1), 6);
  EXPECT_EQ(h.GetReportHits(28, 1), 0);
  const std::string file = dir.File("kept.cvp");
  h.WriteProjectFile(file);
  // The getter returns 0 for this kind, but the file holds the stored -1, followed by -2 because
  // there was no earlier count.
  EXPECT_EQ(TExtendedIniFile(file).ReadString("Hits", "EXCP1", ""), "-1,-2");
  EXPECT_EQ(TExtendedIniFile(file).ReadString("Hits", "SIMI1", ""), "6,6");
}

TEST(OptionsProjectOptions, HugeHitCountsFromAFileDoNotOverflowTheSums) {
  TempDir dir;
  const std::string file = dir.Write("big.cvp",
                                     "[Hits]\nWARN1=2147483647,2147483647\nWARN2=2147483647,5\n"
                                     "STWA1=2147483647,0\n");
  TProjectOptionsHandler h;
  h.ReadProjectFile(file);
  // 2147483647 is the largest 32-bit int, so adding two such counts would overflow. The sums stop
  // at that value instead, for the current counts and for the old ones, where even adding 5 is too
  // much.
  EXPECT_EQ(h.GetReportTotalHits(4), 2147483647);
  EXPECT_EQ(h.GetOldReportTotalHits(4), 2147483647);
  EXPECT_EQ(h.GetTotalHits(), 2147483647);
  EXPECT_EQ(h.GetGroupHits(0), 2147483647);
}

TEST(OptionsProjectOptions, DefaultReportSelectionTouchesNoListPathOrMask) {
  TProjectOptions o;
  // Each setting is moved off its default first, so the checks below can tell what the call resets
  // from what it leaves alone.
  for (int k = 3; k <= 53; ++k) o.ReportOn[k] = false;
  o.SectionSets[35] = 1;
  o.ReportHeaderMask = "mine";
  o.Parser.Path = "main.dpr";
  o.TypeAndPrefix->Clear();
  o.ModuleTotalsDetails = false;
  TProjectOptionsHandler::SetDefaultReportSelection(o);
  // Resetting does not mean switching everything on: kind 30 is off in the default selection,
  // while its neighbour 29 is on.
  EXPECT_FALSE(o.ReportOn[30]);
  EXPECT_TRUE(o.ReportOn[29]);
  EXPECT_TRUE(o.ReportOn[53]);
  // 255 is sections 1 to 8 and 3 is sections 1 and 2. The single section set above has been
  // replaced, not merely added to.
  EXPECT_EQ(o.SectionSets[35], 255u);
  EXPECT_EQ(o.SectionSets[53], 3u);
  // The default selection turns this on, although NewProjectDefaults finds it off in a new
  // project. The two sets of defaults are not interchangeable.
  EXPECT_TRUE(o.ModuleTotalsDetails);
  EXPECT_EQ(o.ReportHeaderMask, "mine");
  EXPECT_EQ(o.Parser.Path, "main.dpr");
  // The emptied prefix list must stay empty; it is not refilled with the 26 defaults.
  EXPECT_EQ(o.TypeAndPrefix->GetCount(), 0);
}

TEST(OptionsProjectOptions, DefaultListsAndFrames) {
  TAutoStringList list;
  // An entry that was there before the call must be gone afterwards: the defaults replace the
  // list's content, giving 26 entries and not 27.
  list.Add("x");
  TProjectOptionsHandler::GetDefaultPrefixes(list);
  ASSERT_EQ(list.GetCount(), 26);
  EXPECT_EQ(list.GetString(0), "TBitBtn;btn");
  EXPECT_EQ(list.GetString(25), "TSpeedButton;btn");
  TProjectOptionsHandler::GetDefaultMissingProps(list);
  // These entries carry no flag, unlike those in the options, where the first one reads
  // "TBitBtn;OnClick1".
  EXPECT_EQ(Lines(list), "TBitBtn;OnClick|TButton;OnClick|TCustomLabel;Caption|TLabel;Caption|TUpDown;Associate");

  // Frames need three things at once: report format 1, UseFrames and MultipleReportFiles. The
  // cases drop one condition at a time, then try the formats 0 and 2 with both switches on.
  const struct { int format; bool frames, multiple, expected; } kCases[] = {
      {1, true, true, true}, {1, false, true, false}, {1, true, false, false}, {0, true, true, false},
      {2, true, true, false}};
  for (const auto& c : kCases) {
    TProjectOptionsHandler h;
    h.Options().ReportFormat = c.format;
    h.Options().UseFrames = c.frames;
    h.Options().MultipleReportFiles = c.multiple;
    EXPECT_EQ(h.UsesHtmlFrames(), c.expected);
  }
}

TEST(OptionsProjectOptions, CopySharesTheListsAndDifferSeesEveryField) {
  TProjectOptions a;
  TProjectOptions b;
  CopyProjectOptions(a, b);
  EXPECT_FALSE(ProjectOptionsDiffer(a, b));
  // After a copy both objects refer to the same list, so an entry added through a appears in b.
  // Code that wants to edit a copy's lists on their own has to give it new ones.
  a.SearchStrings->Add("shared");
  EXPECT_EQ(b.SearchStrings->GetCount(), 1);
  b.SectionSets[4] = 0;
  EXPECT_TRUE(ProjectOptionsDiffer(a, b));
  // Copying again makes the two equal, so the next difference can come only from the one field
  // changed after it.
  CopyProjectOptions(a, b);
  // A hit count alone makes the options differ, although it is a result of a run and not a
  // setting.
  b.Hits.current[4][0] = 1;
  EXPECT_TRUE(ProjectOptionsDiffer(a, b));
  CopyProjectOptions(a, b);
  b.Parser.IFExpressions = "X > 1";
  EXPECT_TRUE(ProjectOptionsDiffer(a, b));
}

}  // namespace
}  // namespace options
