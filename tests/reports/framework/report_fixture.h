#pragma once

// A project handler over a stub run and a report class whose body the test
// gives, for testing the report base and the section writer directly.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "options/app_options.h"
#include "report_test_support.h"
#include "reports/framework/code_report.h"
#include "reports/framework/project_handler.h"

namespace reports_test {

using namespace reports::framework;

class TTestReport : public TAbsCodeReport {
 public:
  using TAbsCodeReport::TAbsCodeReport;
  std::function<void(TTestReport&)> body;
  void WriteBody() override {
    if (body) body(*this);
  }
  std::string GetSectionTitle(int section) const override {
    return "Title: " + std::to_string(section) + " (" + options::GetReportSectionCode(Kind(), section) + ")";
  }
  using TAbsCodeReport::BeginSection;
  using TAbsCodeReport::HideZeroItems;
  using TAbsCodeReport::Items;
  using TAbsCodeReport::CollectAll;
  using TAbsCodeReport::SortMode;
  using TAbsCodeReport::NameColumnWidth;
  using TAbstractReport::WriteLabelledText;
};

struct ReportFixture {
  TempDir dir;
  options::TAppOptionsHandler app;
  TReportClassTable table;
  std::unique_ptr<TProjectHandler> handler;

  explicit ReportFixture(std::string main_file = "C:/P/App.dpr", TStubRun::TScript script = {}) {
    handler = std::make_unique<TProjectHandler>("", true, StubFactory(script), table, app);
    handler->ProjectOptions().Options().Parser.Path = main_file;
    handler->ProjectOptions().BeginReportRun();
  }

  TReportPropertyBag Bag(TReportFormat format, int kind, int position = 5,
                         foundation::IAutoStringList shared = nullptr) {
    TReportPropertyBag bag;
    bag.Format = format;
    bag.Title = std::string(options::ReportNameOfKind(kind)) + " Report";
    bag.OutputFolder = dir.Path();
    bag.RunPosition = position;
    bag.SharedOutput = std::move(shared);
    bag.MainFile = handler->GetMainFile();
    bag.Handler = handler.get();
    bag.SubprogramWord = "";
    return bag;
  }

  std::unique_ptr<TTestReport> Make(TReportFormat format, int kind, int position = 5,
                                    foundation::IAutoStringList shared = nullptr) {
    auto report = std::make_unique<TTestReport>(Bag(format, kind, position, shared), kind);
    report->SectionSet = options::AllSectionsUpTo(options::SectionCountOfKind(kind));
    return report;
  }

  // Runs a report from header to footer and saves it; the lines of its file.
  std::vector<std::string> Run(TTestReport& report) {
    report.Execute();
    report.Finish();
    return ReadLines(report.GetFileName());
  }
};

// The class-table entry that makes a report of class TReport.
template <class TReport>
std::unique_ptr<TAbsCodeReport> MakeReport(const TReportPropertyBag& bag, int kind) {
  return std::make_unique<TReport>(bag, kind);
}

// (kind, section) -> the items that section finds; the class table takes
// plain functions, so the counts are a global the test sets.
inline std::map<std::pair<int, int>, int> g_section_items;

// Writes, of its kind, the sections g_section_items names with that many items.
class TCountingReport : public TTestReport {
 public:
  TCountingReport(const TReportPropertyBag& bag, int kind) : TTestReport(bag, kind) {
    body = [](TTestReport& r) {
      for (const auto& [where, count] : g_section_items) {
        if (where.first != r.Kind()) continue;
        const int n = count;
        r.WriteSection(r.Kind(), where.second, 0, true, r.GetSectionTitle(where.second),
                       [n](std::vector<TReportItem>& items) {
                         for (int i = 0; i < n; ++i) items.push_back({"Item" + std::to_string(i), nullptr, 0});
                       });
      }
    };
  }
};

// Whole runs of a project handler over a stub run, in a temporary folder
// that is also the program's data folder; the status lines are collected.
struct HandlerRunFixture {
  TempDir dir;
  ScopedDataHome home{dir.Path() + "/data"};
  options::TAppOptionsHandler app;
  TReportClassTable table;
  TStubRun::TScript script;
  std::vector<std::string> statuses;
  std::unique_ptr<TProjectHandler> handler;

  HandlerRunFixture() {
    app.Options().AutoSave = true;
    app.Options().NumReportThreads = 1;
  }

  // An unsaved project of App.dpr in the folder, writing text reports into
  // "out"; every report is off.
  TProjectHandler& MakeHandler() {
    handler = std::make_unique<TProjectHandler>("", true, StubFactory(script), table, app,
                                                [this](const std::string& text) { statuses.push_back(text); });
    options::TProjectOptions& o = handler->ProjectOptions().Options();
    o.Parser.Path = dir.File("App.dpr");
    o.ReportDir = "out";
    o.ReportFormat = 0;
    o.ReportOn.fill(false);
    return *handler;
  }
};

}  // namespace reports_test
