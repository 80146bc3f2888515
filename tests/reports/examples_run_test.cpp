// The examples/ project through the project handler and the real code
// handler: every report enabled, in each format. Contents and Status are
// written in full, every other kind's frame; pages are well-formed and every
// Contents link resolves.

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "reports/framework/code_handler_run.h"
#include "source/source_module.h"
#include "source/source_module_list.h"
#include "run_fixture.h"

namespace reports_test {
namespace {

const std::string kExamples = std::string(CVX_SOURCE_DIR) + "/examples";

std::unique_ptr<TProjectHandler> ExamplesRun(RunFixture& f, int format, int threads = 0) {
  if (threads > 0) f.app.Options().NumReportThreads = threads;
  auto h = std::make_unique<TProjectHandler>("", true, CodeHandlerRunFactory(), f.table, f.app);
  auto& o = h->ProjectOptions().Options();
  o.Parser.Path = kExamples + "/Inventory.dpr";
  o.ReportDir = f.out;
  o.ReportFormat = format;
  for (int kind = 3; kind <= 53; ++kind) {
    o.ReportOn[kind] = true;
    o.SectionSets[kind] = ~0ull;
  }
  h->FixedRunTime = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 50));
  h->AnalyzeAndReport();
  return h;
}

TEST(ReportsExamples, EveryReportInEachFormat) {
  for (int format = 0; format <= 2; ++format) {
    SCOPED_TRACE(format);
    RunFixture f;
    auto h = ExamplesRun(f, format);
    EXPECT_EQ("", h->GetErrorText());
    // Report files only: the HTML Complexity report writes its charts beside them.
    auto files = ListFiles(f.out);
    std::erase_if(files, [](const std::string& name) { return name.ends_with(".jpg"); });
    // The Uses report's dependency export is XML in every format.
    const auto lattix = std::find(files.begin(), files.end(), "Lattix.xml");
    ASSERT_NE(files.end(), lattix);
    files.erase(lattix);
    EXPECT_EQ("", XmlProblem(ReadFile(f.Out("Lattix.xml"))));
    EXPECT_EQ(format == 1 ? 54u : 52u, files.size());
    const char* ext[] = {"txt", "htm", "xml"};
    const std::string status = ReadFile(f.Out(std::string("Status.") + ext[format]));
    EXPECT_NE(status.find("Inventory.dpr"), std::string::npos);
    EXPECT_NE(status.find(format == 2 ? "<loaded_files>" : "Loaded files ("), std::string::npos);
    EXPECT_NE(status.find("StockStorage.pas"), std::string::npos) << "a loaded unit is listed";
    f.ExpectWellFormed(files, format);
    if (format == 1) {
      EXPECT_TRUE(BrokenLinks(f.out, "Inventory_Index.htm").empty());
      EXPECT_TRUE(BrokenLinks(f.out, "Inventory_Contents.htm").empty());
    }
  }
}

// Every report of the example with one report thread and with eight, which
// take the reports in their own order: the same bytes but for Status (the
// run's times and thread count).
TEST(ReportsExamples, OneAndEightThreadsWriteTheSameReports) {
  std::map<std::string, std::string> by_threads[2];
  for (int run = 0; run < 2; ++run) {
    RunFixture f;
    auto h = ExamplesRun(f, 0, run == 0 ? 1 : 8);
    ASSERT_EQ("", h->GetErrorText());
    for (const std::string& name : ListFiles(f.out))
      if (name.rfind("Status.", 0) != 0) by_threads[run][name] = ReadFile(f.Out(name));
  }
  EXPECT_EQ(52u, by_threads[0].size()) << "every report but Status, and the Uses report's Lattix.xml";
  ASSERT_EQ(by_threads[0].size(), by_threads[1].size());
  for (const auto& [name, bytes] : by_threads[0]) EXPECT_TRUE(bytes == by_threads[1][name]) << name;
}

// The code-quality reports find the slips the example keeps on purpose.
TEST(ReportsExamples, QualityReportsFindTheExamplesSlips) {
  RunFixture f;
  auto h = ExamplesRun(f, 0);
  EXPECT_EQ("", h->GetErrorText());
  const struct {
    const char* file;
    const char* line_start;
  } cases[] = {
      {"Strong Warnings.txt", "Depth : Integer"},
      {"Warnings.txt", "FormatQuantity"},
      {"Optimization.txt", "AText : UnicodeString"},
      {"Memory.txt", "History : TReportHistory"},
      {"Code Reduction.txt", "KeepHistory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    bool found = false;
    for (const std::string& line : ReadLines(f.Out(c.file))) found = found || line.rfind(c.line_start, 0) == 0;
    EXPECT_TRUE(found);
  }
}

// Runs the program main_file (with the units of id_exclude_dir not reported)
// and calls check(locations, modules, at, m, line) for every line of every
// module, with lines and modules out of range.
template <typename Check>
void ForEachLocationOf(const std::string& main_file, const std::string& id_exclude_dir, Check check) {
  RunFixture f;
  auto h = std::make_unique<TProjectHandler>("", true, CodeHandlerRunFactory(), f.table, f.app);
  auto& o = h->ProjectOptions().Options();
  o.Parser.Path = main_file;
  o.Parser.IdExcludeDirs = id_exclude_dir;
  o.ReportDir = f.out;
  o.ReportOn[Code(options::TReportKind::kCrossReference)] = true;
  h->AnalyzeAndReport();
  ASSERT_EQ("", h->GetErrorText());
  const TLocationSource* locations = h->CodeHandler()->GetLocations();
  const source::TSourceModuleList* modules = h->CodeHandler()->GetSourceModules();
  ASSERT_TRUE(locations && modules);
  for (int m = -1; m <= modules->GetCount(); ++m) {
    const source::TSourceModule* module = m >= 0 && m < modules->GetCount() ? modules->GetModule(m) : nullptr;
    const int lines = module ? module->GetLineCount() : 3;
    for (int line = -2; line <= lines; ++line) check(*locations, *modules, source::MakeLocation(m, line), m, line);
  }
}

// The cross-reference fixture, whose program includes a file.
template <typename Check>
void ForEachLocationOfTheXRefFixture(Check check) {
  ForEachLocationOf(std::string(CVX_SOURCE_DIR) + "/tests/data/reports/xref/XRef.dpr", "", check);
}

// The reports answer where a location lies and whether a marker hides it
// from facts of each module made before they run (its last stretch of lines
// from one file, whether it is reported, whether it has markers at all):
// those answers are the module list's for every line. The program includes
// a file between lines of its own, has markers in its own lines and in the
// include, and uses a unit that is not reported and a unit without markers.
TEST(ReportsLocations, LinesReportingAndMarkersOfEveryLineAsTheModuleListGivesThem) {
  TempDir dir;
  const std::string main_file = dir.Write("Places.dpr",
                                          "program Places;\n"
                                          "uses Plain in 'Plain.pas', Hidden in 'lib/Hidden.pas';\n"
                                          "var A: Integer; // CVXOFF\n"
                                          "{$I Mid.inc}\n"
                                          "var B: Integer; // CVXOFF WARN5\n"
                                          "begin\n"
                                          "  A := C; // CVXOFF WARN\n"
                                          "  B := A;\n"
                                          "end.\n");
  dir.Write("Mid.inc", "var C: Integer; // CVXOFF WARN6\nvar D: Integer;\n");
  dir.Write("Plain.pas", "unit Plain;\ninterface\nvar P: Integer;\nimplementation\nend.\n");
  dir.Write("lib/Hidden.pas", "unit Hidden;\ninterface\nvar H: Integer; // CVXOFF\nimplementation\nend.\n");
  // (kind, section) pairs the reports ask with: kind 0 asks for no marker kind.
  const std::pair<int, int> kAsked[] = {{0, 0}, {4, 5}, {4, 6}, {4, 7}, {7, 5}};
  std::map<std::string, int> seen;
  ForEachLocationOf(main_file, dir.Path() + "/lib",
                    [&](const TLocationSource& locations, const source::TSourceModuleList& modules,
                        source::TCodeLocation at, int m, int line) {
                      SCOPED_TRACE(std::to_string(m) + " " + std::to_string(line));
                      EXPECT_EQ(modules.Loc2SrcModuleName(at), locations.ModuleNameOf(at));
                      EXPECT_EQ(modules.Loc2RealLine(at), locations.RealLineOf(at));
                      const bool reported = modules.LocIsReported(at);
                      EXPECT_EQ(reported, locations.IsLocationReported(at));
                      for (const auto& [kind, section] : kAsked) {
                        const bool suppressed = modules.LocIsSuppressed(at, kind, section);
                        const bool decl_suppressed = modules.DeclLocationIsSuppressed(at, kind, section);
                        EXPECT_EQ(suppressed, locations.IsSuppressed(at, kind, section)) << kind << " " << section;
                        EXPECT_EQ(decl_suppressed, locations.IsDeclSuppressed(at, kind, section))
                            << kind << " " << section;
                      }
                      if (modules.LocIsSuppressed(at, 4, 5) && !modules.LocIsSuppressed(at, 4, 7))
                        ++seen["marker for one section"];
                      if (modules.LocIsSuppressed(at, 4, 7) && !modules.LocIsSuppressed(at, 7, 5))
                        ++seen["marker for one kind"];
                      if (const source::TSourceModule* module = modules.ModuleOf(at); module && line >= 0 &&
                                                                                        line < module->GetLineCount()) {
                        if (!module->Reported) ++seen["unreported module"];
                        if (module->LineWhollySuppressed(line)) ++seen["wholly suppressed"];
                        if (module->GetLineFileIndex(line) > 0 && line + 1 < module->GetLineCount() &&
                            module->GetLineFileIndex(line + 1) == 0)
                          ++seen["include before own lines"];
                      }
                    });
  for (const char* what :
       {"marker for one section", "marker for one kind", "unreported module", "wholly suppressed", "include before own lines"})
    EXPECT_GT(seen[what], 0) << what;
}

// The module names the reports get for a location, made once per file of a
// module before the reports run, are those the module list gives for every
// line: include files by their own name, lines outside any file by the
// module's.
TEST(ReportsLocations, ModuleNamesOfEveryLineAsTheModuleListGivesThem) {
  bool include_seen = false;
  ForEachLocationOfTheXRefFixture([&](const TLocationSource& locations, const source::TSourceModuleList& modules,
                                      source::TCodeLocation at, int m, int line) {
    const std::string name = locations.ModuleNameOf(at);
    EXPECT_EQ(modules.Loc2SrcModuleName(at), name) << m << " " << line;
    include_seen = include_seen || name == "Part.inc";
  });
  EXPECT_TRUE(include_seen);
}

// The file names of reference lines, also made once per file of a module,
// are those the file of each line gives: include files with their extension,
// units without ".pas".
TEST(ReportsLocations, LineFileNamesOfEveryLineAsTheirFilesGiveThem) {
  bool include_seen = false;
  ForEachLocationOfTheXRefFixture([&](const TLocationSource& locations, const source::TSourceModuleList&,
                                      source::TCodeLocation at, int m, int line) {
    const std::string name = locations.LineFileNameOf(at);
    std::string expected = m == source::kSystemModule ? "System" : foundation::ExtractFileName(locations.LineSourceNameOf(at));
    if (foundation::EndsText(".pas", expected)) expected.resize(expected.size() - 4);
    EXPECT_EQ(expected, name) << m << " " << line;
    EXPECT_FALSE(foundation::EndsText(".pas", name)) << m << " " << line;
    include_seen = include_seen || name == "Part.inc";
  });
  EXPECT_TRUE(include_seen);
}

}  // namespace
}  // namespace reports_test
