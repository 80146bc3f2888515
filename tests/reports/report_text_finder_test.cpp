// The report line finder: Status lines by their prefixes, other kinds
// through their report's line lookups, module names into files.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "reports/framework/report_text_finder.h"
#include "reports/report_classes.h"

namespace {

using reports::framework::TReportFormat;
using reports::framework::TReportTextFinder;

struct Modules {
  foundation::TAutoStringList names, paths;
  Modules() {
    const char* table[][2] = {{"Vcl", "/lib/Vcl.pas"}, {"MyUnit", "/p/MyUnit.pas"}, {"sub", "/p/sub.pas"},
                              {"QualityStrong", "/p/QualityStrong.pas"}};
    for (const auto& row : table) {
      names.Add(row[0]);
      paths.Add(row[1]);
    }
  }
};

TEST(ReportTextFinder, ModuleNamesBecomeFiles) {
  Modules m;
  const TReportTextFinder finder(reports::StandardReportClasses(), TReportFormat::kText, m.paths, m.names);
  const struct {
    const char* name;
    const char* file;
  } cases[] = {
      {"Vcl.Forms.TForm", "/lib/Vcl.pas"},  // cut at the last dot until a module matches
      {"myunit:", "/p/MyUnit.pas"},
      {" MyUnit, ", "/p/MyUnit.pas"},
      {":", ""},  // one character: kept, and no module has that name
      {"C:\\x\\u.pas", "C:\\x\\u.pas"},
      {"/src/app/u.pas", "/src/app/u.pas"},
      {"sub\\unit", "/p/sub.pas"},
      {"Nothing.Here", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.file, finder.FindModuleFile(c.name));
  }
}

TEST(ReportTextFinder, StatusLinesNameFilesAndFolders) {
  Modules m;
  const TReportTextFinder finder(reports::StandardReportClasses(), TReportFormat::kText, m.paths, m.names);
  const auto dir = std::filesystem::temp_directory_path() / "cvx_finder_test";
  std::filesystem::create_directories(dir);
  const std::string app = (dir / "app.dpr").string();
  std::ofstream(app) << "program app;";
  EXPECT_EQ(app, finder.FindSource(2, "Main file:  " + app, "", 0)->FileName);
  EXPECT_EQ(dir.string(), finder.FindSource(2, "Output folder: " + dir.string(), "", 0)->FileName);
  EXPECT_EQ(app, finder.FindSource(2, "Unit1 (12 lines):  " + app, "", 0)->FileName);
  EXPECT_EQ(app, finder.FindSource(2, "Project: nothing): " + app, "", 0)->FileName);
  EXPECT_EQ(7, finder.FindSource(2, app, "", 0, 7)->Line) << "a Status line keeps the caller's line";
  EXPECT_FALSE(finder.FindSource(2, "Main file: " + app + ".missing", "", 0));
  EXPECT_FALSE(finder.FindSource(4, "     ", "", 0));
  std::filesystem::remove_all(dir);
}

// The Status report's error line of a run stopped by a syntax error opens
// the module (or include file) at the row it names.
TEST(ReportTextFinder, SyntaxErrorLineOpensItsRow) {
  Modules m;
  const TReportTextFinder finder(reports::StandardReportClasses(), TReportFormat::kText, m.paths, m.names);
  const struct {
    const char* line;
    const char* file;  // "" when nothing opens
    int row;
  } cases[] = {
      {"Error:              Syntax error type #4 (x) at MyUnit row 12", "/p/MyUnit.pas", 11},
      {"Error: Syntax error type #7 ()) at /src/inc/defs.inc row 3", "/src/inc/defs.inc", 2},
      {"Error: Syntax error type #4 (at) at MyUnit row 1", "/p/MyUnit.pas", 0},
      {"Error: Syntax error type #4 (x) at Unknown row 5", "", 0},
      {"Error: Syntax error type #4 (x) at MyUnit row none", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto place = finder.FindSource(2, c.line, "", 0);
    ASSERT_EQ(*c.file != '\0', place.has_value());
    if (!place) continue;
    EXPECT_EQ(c.file, place->FileName);
    EXPECT_EQ(c.row, place->Line);
  }
}

TEST(ReportTextFinder, ReportLinesGoThroughTheirReportsLookup) {
  Modules m;
  const TReportTextFinder finder(reports::StandardReportClasses(), TReportFormat::kText, m.paths, m.names);
  const std::string line = "Box : TBox<Integer>            Property                QualityStrong\\TStrongHolder (15)";
  const auto place = finder.FindSource(4, line, "", 0);
  ASSERT_TRUE(place);
  EXPECT_EQ("/p/QualityStrong.pas", place->FileName);
  EXPECT_EQ(14, place->Line);
  // From an HTML page: the clicked element's text starts the line.
  EXPECT_TRUE(finder.FindSource(4, "x " + line, "Box", 0));
}

}  // namespace
