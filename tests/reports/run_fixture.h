#pragma once

// A project handler over a stub run, writing into a temporary folder, with the
// program's report class table (tests may replace entries).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "options/app_options.h"
#include "reports/framework/project_handler.h"
#include "reports/report_classes.h"
#include "tests/reports/framework/report_test_support.h"

namespace reports_test {

using namespace reports::framework;

struct RunFixture {
  TempDir dir;
  ScopedDataHome home{dir.Path() + "/data"};
  options::TAppOptionsHandler app;
  TReportClassTable table = reports::StandardReportClasses();
  TStubRun::TScript script;
  std::string out = dir.Path() + "/out";

  RunFixture() {
    app.Options().AutoSave = false;
    script.Facts.CompilerTarget = 87;
    script.Facts.ParsedLines = 1200;
    script.Facts.ParseSeconds = "0.50";
    script.Facts.ParseRate = "2400";
  }

  // An unsaved project (project_file empty) or one read from project_file.
  std::unique_ptr<TProjectHandler> Make(const std::string& project_file = "") {
    auto handler = std::make_unique<TProjectHandler>(project_file, true, StubFactory(script), table, app);
    if (project_file.empty()) Configure(handler->ProjectOptions().Options());
    handler->FixedRunTime = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 50));
    return handler;
  }

  void Configure(options::TProjectOptions& o) {
    o.Parser.Path = dir.Path() + "/App.dpr";
    o.ReportDir = out;
    o.ReportOn.fill(false);
  }

  std::string Out(const std::string& name) const { return out + "/" + name; }

  // Each of the named report files is well-formed HTML (format 1) or XML (format 2).
  void ExpectWellFormed(const std::vector<std::string>& files, int format) const {
    for (const std::string& name : files) {
      const std::string bytes = ReadFile(Out(name));
      if (format == 1) {
        EXPECT_EQ("", HtmlProblem(bytes)) << name;
      } else if (format == 2) {
        EXPECT_EQ("", XmlProblem(bytes)) << name;
      }
    }
  }
};

}  // namespace reports_test
