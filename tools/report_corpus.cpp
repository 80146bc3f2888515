// Runs report kinds over Pascal files one by one, each as the main file of
// its own analysis (its folder searched for the units it uses), and prints
// every finding with its source line, then the totals. Used to try the
// reports on large bodies of real code and to read their findings by hand:
//   cvx_report_corpus [-t target] [-k kinds] [-l list-file] [-o folder] file...
// With -o the text reports of the last file stay in that folder (for reading
// the sections whose lines are not identifier items); else they are removed.
// kinds: comma-separated report kinds (default 3,4,5,6,7). A run that fails
// (parse error) is counted and skipped; a report that throws is a fault and
// makes the exit code 1.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/code_handler.h"
#include "model/element.h"
#include "source/source_module.h"
#include "source/source_module_list.h"
#include "options/app_options.h"
#include "options/report_kinds.h"
#include "reports/framework/code_handler_run.h"
#include "reports/framework/code_report.h"
#include "reports/framework/project_handler.h"
#include "reports/report_classes.h"

namespace {

namespace fs = std::filesystem;
using reports::framework::TProjectHandler;
using reports::framework::TReportItem;

constexpr int kExitOk = 0;
constexpr int kExitReportFailed = 1;
constexpr int kExitUsage = 2;

std::string LineOfFile(const std::string& path, int line) {
  std::ifstream in(path);
  std::string text;
  for (int i = 1; i <= line && std::getline(in, text); ++i) {
  }
  const std::size_t start = text.find_first_not_of(" \t");
  return start == std::string::npos ? std::string() : text.substr(start);
}

// The file that holds the location's line (the module's file or an include file).
std::string FilePathOf(const TProjectHandler& handler, source::TCodeLocation at) {
  const auto* run = dynamic_cast<const reports::framework::TCodeHandlerRun*>(handler.CodeHandler());
  const source::TSourceModuleList* modules =
      run && run->CodeHandler() ? run->CodeHandler()->Globals().SourceModules.get() : nullptr;
  if (!modules || at.Module < 0 || at.Module >= modules->GetCount()) return "?";
  return modules->GetModule(at.Module)->GetLineFilePath(at.Line);
}

struct TTotals {
  int files = 0, failed_runs = 0, failed_reports = 0, findings = 0;
};

void RunOne(const std::string& file, int target, const std::vector<int>& kinds, const fs::path& out,
            options::TAppOptionsHandler& app, TTotals& totals) {
  ++totals.files;
  TProjectHandler handler("", true, reports::framework::CodeHandlerRunFactory(),
                          reports::StandardReportClasses(), app);
  auto& o = handler.ProjectOptions().Options();
  o.Parser.Path = fs::absolute(file).string();
  o.Parser.Compiler = static_cast<options::TCompilerTarget>(target);
  o.ReportDir = out.string();
  o.ReportFormat = 0;
  o.ReportOn.fill(false);
  for (int kind : kinds) {
    o.ReportOn[kind] = true;
    o.SectionSets[kind] = options::AllSectionsUpTo(options::SectionCountOfKind(kind));
  }
  std::mutex lock;
  std::vector<std::string> lines;
  handler.OnItemWritten = [&](int kind, int section, const TReportItem& item) {
    // A line without element (a finding at a code location) names its place.
    if (!item.Element && item.Location.Module < 0) return;
    const auto* locations = handler.CodeHandler()->GetLocations();
    const source::TCodeLocation at = item.Element ? item.Element->GetLocation() : item.Location;
    const int line = locations->RealLineOf(at);
    const std::string source = FilePathOf(handler, at);
    std::ostringstream text;
    text << options::GetReportSectionCode(kind, section) << " " << (item.Element ? item.Element->GetName() : item.Key)
         << "  "
         << source << ":" << line << "  | " << LineOfFile(source, line);
    std::lock_guard<std::mutex> guard(lock);
    lines.push_back(text.str());
  };
  handler.AnalyzeAndReport();
  if (!handler.GetErrorText().empty()) {
    ++totals.failed_runs;
    std::printf("SKIP %s: %s\n", file.c_str(), handler.GetErrorText().c_str());
    return;
  }
  if (handler.GetFailedReportCount() > 0) {
    totals.failed_reports += handler.GetFailedReportCount();
    std::printf("REPORT FAILED %s (see the exception log)\n", file.c_str());
  }
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  totals.findings += static_cast<int>(lines.size());
}

}  // namespace

int main(int argc, char** argv) {
  int target = 87;
  std::vector<int> kinds = {3, 4, 5, 6, 7};
  std::vector<std::string> files;
  std::string keep;  // -o: the folder that keeps the reports
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "-t" || arg == "-k" || arg == "-l" || arg == "-o") && i + 1 >= argc) {
      std::fprintf(stderr, "%s needs a value\n", arg.c_str());
      return kExitUsage;
    }
    if (arg == "-t") {
      target = std::atoi(argv[++i]);
    } else if (arg == "-k") {
      kinds.clear();
      std::stringstream list(argv[++i]);
      for (std::string k; std::getline(list, k, ',');) kinds.push_back(std::atoi(k.c_str()));
    } else if (arg == "-o") {
      keep = argv[++i];
    } else if (arg == "-l") {
      std::ifstream list(argv[++i]);
      for (std::string line; std::getline(list, line);)
        if (!line.empty()) files.push_back(line);
    } else {
      files.push_back(arg);
    }
  }
  for (int kind : kinds)
    if (kind < options::kFirstProjectReportKind || kind > options::kLastProjectReportKind) {
      std::fprintf(stderr, "not a project report kind: %d\n", kind);
      return kExitUsage;
    }
  if (files.empty()) {
    std::fprintf(stderr, "usage: cvx_report_corpus [-t target] [-k kinds] [-l list-file] [-o folder] file...\n");
    return kExitUsage;
  }
  const fs::path out =
      keep.empty() ? fs::temp_directory_path() / ("cvx_report_corpus_" + std::to_string(::getpid())) : fs::path(keep);
  options::TAppOptionsHandler app;
  app.Options().AutoSave = false;
  TTotals totals;
  for (const std::string& file : files) RunOne(file, target, kinds, out, app, totals);
  std::error_code ec;
  if (keep.empty()) fs::remove_all(out, ec);
  std::printf("# files %d, runs failed %d, reports failed %d, findings %d\n", totals.files,
              totals.failed_runs, totals.failed_reports, totals.findings);
  return totals.failed_reports > 0 ? kExitReportFailed : kExitOk;
}
