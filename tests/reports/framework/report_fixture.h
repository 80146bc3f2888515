#pragma once

// A project handler over a stub run and a report class whose body the test
// gives, for testing the report base and the section writer directly.

#include <functional>
#include <memory>
#include <string>

#include "options/app_options.h"
#include "report_test_support.h"
#include "reports/framework/ZAbsRpt.h"
#include "reports/framework/ZManager.h"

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

}  // namespace reports_test
