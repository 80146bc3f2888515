/*
 * Checks the options kept above a single project: those of a multi-project file, with its hit
 * counts and module list, and those of the application, with window place, reopen list and default
 * project options. Handlers hold the options in memory and move them to and from ini files; round
 * trips use a second handler, so nothing can be left over from the first. Some keys are also read
 * directly from the ini file, which fixes the stored format. The application tests redirect the
 * data and documents folders through environment variables and clear the known folders after each
 * change.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "foundation/app_folders.h"
#include "foundation/exceptions.h"
#include "foundation/ini_file.h"
#include "foundation/path_utils.h"
#include "options/app_options.h"
#include "options/multi_project_options.h"
#include "options_fixture.h"

namespace options {
namespace {

using foundation::TAutoStringList;
using foundation::TExtendedIniFile;
using testing::Lines;
using testing::TempDir;

TEST(OptionsMultiProjectOptions, DefaultsAndDefaultSelection) {
  TMultiProjectOptions m;
  EXPECT_EQ(m.ReportHeaderMask, "%C-%H (%1, was %2)");
  EXPECT_EQ(m.SectionHeaderMaskNoHits, "%C-%H");
  EXPECT_TRUE(m.HideZeroItems);
  EXPECT_TRUE(m.ShowSubprograms);
  EXPECT_FALSE(m.ShowReportTime);
  EXPECT_EQ(m.ReportDir, foundation::ExcludeTrailingPathDelimiter(foundation::GetProgramFolder()));
  // Report kinds 54 to 57 are those of the multi-project reports.
  for (int k = 54; k <= 57; ++k) EXPECT_TRUE(m.ReportOn[k]);

  m.ReportOn.fill(false);
  m.SectionSets[54] = m.SectionSets[55] = m.SectionSets[56] = m.SectionSets[57] = 0;
  m.ShowTypes = false;
  m.SortMode = 3;
  m.Description = "kept";
  // Resets which reports and sections are shown and the sort order, but leaves texts such as
  // Description alone.
  TMultiProjectOptionsHandler::SetDefaultReportSelection(m);
  EXPECT_TRUE(m.ReportOn[54] && m.ReportOn[55] && m.ReportOn[56] && m.ReportOn[57]);
  // Section sets are bit masks: 3 sets the two lowest bits, 7 three and 15 four.
  EXPECT_EQ(m.SectionSets[54], 3u);
  EXPECT_EQ(m.SectionSets[55], 0u);  // Optimization stays as it is
  EXPECT_EQ(m.SectionSets[56], 15u);
  EXPECT_EQ(m.SectionSets[57], 7u);
  EXPECT_TRUE(m.ShowTypes);
  EXPECT_EQ(m.SortMode, 0);
  EXPECT_EQ(m.Description, "kept");
}

TEST(OptionsMultiProjectOptions, FileRoundTripWithMembersModulesAndHits) {
  TempDir dir;
  const std::string file = dir.File("all.cvm");
  TMultiProjectOptionsHandler h;
  for (int i = 1; i <= 60; ++i) h.Options().ProjectPaths->Add("/p/P" + std::to_string(i) + ".cvp");  // no cap at 50
  h.Options().ReportFormat = 2;
  h.Options().SectionSets[57] = 5;
  h.Options().UseClassLegend = false;
  h.SetReportHits(57, 1, 4);  // the multi-project Uses report keeps counts too
  h.SetReportHits(54, 2, 1);
  h.SetReportHits(4, 1, 9);   // not a multi-project kind
  h.WriteProjectFile(file);
  TAutoStringList names, paths;
  names.Add("Forms");
  paths.Add("/lib/Forms.pas");
  // The module list goes into the file that already holds the options, and the checks below need
  // both to be there.
  h.WriteModuleList(file, names, paths);

  TMultiProjectOptionsHandler back;
  back.ReadProjectFile(file);
  EXPECT_FALSE(MultiProjectOptionsDiffer(h.Options(), back.Options()));
  EXPECT_EQ(back.Options().ProjectPaths->GetCount(), 60);
  EXPECT_EQ(back.GetReportHits(57, 1), 4);
  EXPECT_EQ(back.GetReportHits(4, 1), 0);
  // 4 + 1: the 9 hits given for kind 4 were not kept.
  EXPECT_EQ(back.GetTotalHits(), 5);
  TAutoStringList n2, p2;
  back.ReadModuleList(file, n2, p2);
  EXPECT_EQ(Lines(n2), "Forms");
  TExtendedIniFile ini(file);
  // List entries are stored under numbered keys that start at 1.
  EXPECT_EQ(ini.ReadString("MultiGeneral", "ProjectPaths60", ""), "/p/P60.cvp");
  EXPECT_EQ(ini.ReadString("MultiReports", "UsesReportSections", ""), "5");
  EXPECT_EQ(ini.ReadString("MultiFormat", "UseClassLegend", ""), "0");
  EXPECT_EQ(ini.ReadString("MultiModules", "ModuleName1", ""), "Forms");
  EXPECT_EQ(ini.ReadString("MultiHits", "MUSE1", ""), "4,-2");

  TMultiProjectOptions copy;
  CopyMultiProjectOptions(h.Options(), copy);
  h.Options().ProjectPaths->Add("shared");
  // The copy shares the path list with its source: 60 paths plus the one just added to the
  // original. Plain fields are separate.
  EXPECT_EQ(copy.ProjectPaths->GetCount(), 61);
  copy.HideZeroItems = false;
  // As the list is shared, HideZeroItems is what makes the two differ.
  EXPECT_TRUE(MultiProjectOptionsDiffer(h.Options(), copy));
}

TEST(OptionsMultiProjectOptions, MinusOneSectionSetIsEverySection) {
  TempDir dir;
  TMultiProjectOptionsHandler h;
  h.ReadProjectFile(dir.Write("all.cvm", "[MultiReports]\nReductionReportSections=-1\n"));
  // The mask has 64 bits, and -1 sets all of them.
  EXPECT_EQ(h.Options().SectionSets[56], ~std::uint64_t{0});
}

TEST(OptionsMultiProjectOptions, BadValueNamesFileAndKey) {
  TempDir dir;
  const std::string file = dir.Write("bad.cvm", "[MultiReports]\nSortMode=9\n");
  TMultiProjectOptionsHandler h;
  try {
    h.ReadProjectFile(file);
    ADD_FAILURE();
  } catch (const foundation::EOwnHandledError& e) {
    // The message must name the key, the section and the file, so that a user can find the bad
    // value.
    EXPECT_NE(std::string(e.what()).find("\"SortMode\" in section [MultiReports] of \"" + file), std::string::npos)
        << e.what();
  }
}

// Points the data and documents folders at a fresh folder.
class OptionsAppOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_DATA_HOME", dir_.File("data").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", dir_.File("docs").c_str(), 1);
    foundation::ClearAppFolders();
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_DOCUMENTS_DIR");
    foundation::ClearAppFolders();
  }
  std::string DataIni() const { return dir_.File("data/Velmora/Corvexa/CVX.INI"); }
  TempDir dir_;
};

TEST_F(OptionsAppOptions, DefaultsWithoutAFile) {
  TAppOptionsHandler h;
  // A missing file is no error on this path and gives the defaults, while ReadIniFileFrom throws
  // for a missing file given with its folder.
  h.ReadIniFile(nullptr);
  const TAppOptions& o = h.Options();
  EXPECT_TRUE(o.AutoSave);
  EXPECT_TRUE(o.EnableReportWhenDone);
  EXPECT_EQ(o.SubprogramDisplay, "subprogram");
  EXPECT_EQ(o.NumReportThreads, 2);
  EXPECT_EQ(o.TreeExpandMode, 2);
  EXPECT_EQ(o.SourceViewMode, 1);
  EXPECT_EQ(o.SourceTextBgColor, 16777215);
  EXPECT_EQ(o.ProjectDir, dir_.File("docs/Corvexa/Projects/"));
  EXPECT_EQ(h.IniFileName(), DataIni());
  EXPECT_EQ(h.DefaultProjectOptions().Options().Parser.Compiler, 87);
}

TEST_F(OptionsAppOptions, WriteAndReadBackWithReopenList) {
  TAppOptionsHandler h;
  h.ReadIniFile(nullptr);
  h.Options().NumReportThreads = 4;
  h.Options().SubprogramDisplay = "routine";
  h.DefaultProjectOptions().Options().Parser.Compiler = 96;
  h.DefaultMultiProjectOptions().Options().HideZeroItems = false;
  TAutoStringList mru;
  for (const char* p : {"/a.cvp", "/b.cvp", "/c.cvm"}) mru.Add(p);
  // The numbers are left, top, height and width, with height before width: 700 is read back as
  // Height and 900 as Width.
  h.WriteIniFile(&mru, -5, 10, 700, 900);

  TExtendedIniFile ini(DataIni());
  EXPECT_EQ(ini.ReadString("Common", "Left", ""), "0");  // a negative place is written as 0
  EXPECT_EQ(ini.ReadString("Common", "Top", ""), "10");
  EXPECT_EQ(ini.ReadString("MRU", "Path3", ""), "/c.cvm");

  TAppOptionsHandler back;
  TAutoStringList reopen;
  reopen.Add("/already.cvp");
  back.ReadIniFile(&reopen);
  // Reading appends to the caller's list and keeps what it already held.
  EXPECT_EQ(Lines(reopen), "/already.cvp|/a.cvp|/b.cvp|/c.cvm");
  EXPECT_EQ(back.Options().NumReportThreads, 4);
  EXPECT_EQ(back.Options().SubprogramDisplay, "routine");
  EXPECT_EQ(back.Options().Width, 900);
  EXPECT_EQ(back.Options().Height, 700);
  EXPECT_EQ(back.DefaultProjectOptions().Options().Parser.Compiler, 96);
  EXPECT_FALSE(back.DefaultMultiProjectOptions().Options().HideZeroItems);
}

TEST_F(OptionsAppOptions, ReadingRules) {
  TempDir files;
  const std::string ini = files.Write("CVX.INI",
                                      "[Common]\nSplitterPos=-3\nSourceSplitterPos=-1\nShowWizard=1\nLoadProject=1\n"
                                      "Left=99999\nTop=5\nWidth=300\nHeight=460\n"
                                      "[MRU]\nPath1=/one.cvp\nPath2=\nPath3=/three.cvp\n");
  TAppOptionsHandler h;
  // The stored window place is fitted to this size, so it has to be set before reading.
  h.SetScreenSize(1000, 800);
  TAutoStringList mru;
  h.ReadIniFileFrom(ini, &mru, true);
  // Negative splitter positions are raised to 0.
  EXPECT_EQ(h.Options().SplitterPos, 0);
  EXPECT_EQ(h.Options().SourceSplitterPos, 0);
  EXPECT_FALSE(h.Options().LoadProject);  // the wizard wins
  // The width of 300 is first raised to 900. Left may then be at most 1000 - 900 = 100, so 99999
  // becomes 100. Top and Height already fit and stay.
  EXPECT_EQ(h.Options().Left, 100);
  EXPECT_EQ(h.Options().Top, 5);
  EXPECT_EQ(h.Options().Width, 900);
  EXPECT_EQ(h.Options().Height, 460);
  EXPECT_EQ(Lines(mru), "/one.cvp");  // up to the first empty entry

  const std::string bad = files.Write("bad.ini", "[Common]\nTreeExpandMode=7\n");
  // A value outside the allowed range is an error and is not replaced by a default.
  EXPECT_THROW(h.ReadIniFileFrom(bad, nullptr, true), foundation::EOwnHandledError);
  EXPECT_THROW(h.ReadIniFileFrom(files.File("none.ini"), nullptr, true), foundation::EOwnHandledError);
  h.ReadIniFileFrom("CVX.INI", nullptr, true);  // a bare name reads nothing
  // The earlier value was 0, so 30 shows that the options return to their defaults even when no
  // file is read.
  EXPECT_EQ(h.Options().SplitterPos, 30);
}

TEST_F(OptionsAppOptions, CommandLineFileChoice) {
  EXPECT_EQ(TAppOptionsHandler::CommandLineIniFile("/etc\\my.ini"), "/etc/my.ini");
  // No CVX.INI beside the test program: the data folder's.
  if (!foundation::FileExists(foundation::GetProgramFolder() + "CVX.INI")) {
    // Checked only when no CVX.INI stands beside the test program, since such a file would change
    // the choice.
    EXPECT_EQ(TAppOptionsHandler::CommandLineIniFile(""), DataIni());
  }
}

}  // namespace
}  // namespace options
