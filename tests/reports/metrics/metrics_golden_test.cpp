// The layout of each metrics report in text, HTML and XML, on the metrics
// fixture: compared byte for byte with golden files.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "tests/reports/expected_findings.h"

namespace reports_test {
namespace {

struct GoldenCase {
  int kind;
  const char* name;  // golden file base name
};

const GoldenCase kCases[] = {
    {12, "metrics/Totals"},
    {13, "metrics/ModuleTotals"},
    {14, "metrics/Complexity"},
};

// Dates and times of files change with every checkout and time zone.
std::string WithoutFileTimes(const std::string& bytes) {
  static const std::regex kDate("[0-9]{4}-[0-9]{2}-[0-9]{2}"), kTime("[0-9]{2}:[0-9]{2}:[0-9]{2}");
  return std::regex_replace(std::regex_replace(bytes, kDate, "YYYY-MM-DD"), kTime, "hh:mm:ss");
}

// A copy of the fixture at a fixed place, so that the Modules report's path
// column is as wide on every machine, and every file of it with one change
// time, so that the newest file is the first met (of equal times the first
// stays). The checked-in fixture is left as it is.
std::string FixedCopy(const std::string& fixture) {
  namespace fs = std::filesystem;
  const fs::path to = fs::temp_directory_path() / ("cvx_golden_" + fixture);
  fs::remove_all(to);
  fs::create_directories(to);
  fs::copy(FixtureFolder(fixture), to, fs::copy_options::recursive);
  const auto when = fs::file_time_type::clock::now();
  for (const auto& entry : fs::directory_iterator(to)) fs::last_write_time(entry.path(), when);
  return to.string();
}

// The fixtures of the other metrics reports, one per report.
struct FixtureCase {
  int kind;
  const char* fixture;
  const char* name;
};
const FixtureCase kFixtureCases[] = {
    {15, "metrics_oome", "metrics/ObjectOrientedMetrics"},
    {16, "metrics_mods", "metrics/Modules"},
    {36, "metrics_mods", "metrics/ModuleCallTree"},
};

TEST(MetricsGolden, EachKindInEachFormat) {
  const char* ext[] = {"txt", "htm", "xml"};
  for (int format = 0; format <= 2; ++format) {
    TReportFixture run("metrics", "Main.dpr");
    std::vector<int> kinds;
    for (const GoldenCase& c : kCases) kinds.push_back(c.kind);
    // Charts are checked apart; their image lines name no machine folder.
    run.Kinds(kinds).Format(format).Configure([](options::TProjectOptions& o) { o.ModuleTotalsDetails = true; }).Run();
    for (const GoldenCase& c : kCases) {
      SCOPED_TRACE(c.name);
      ExpectGolden(run.PortableReport(c.kind), std::string(c.name) + "." + ext[format]);
    }
  }
}

TEST(MetricsGolden, FixtureKindsInEachFormat) {
  const char* ext[] = {"txt", "htm", "xml"};
  for (int format = 0; format <= 2; ++format)
    for (const FixtureCase& c : kFixtureCases) {
      SCOPED_TRACE(c.name);
      TReportFixture run(c.fixture, "Main.dpr");
      run.InFolder(FixedCopy(c.fixture)).Kinds({c.kind}).Format(format).Run();
      ExpectGolden(WithoutFileTimes(run.PortableReport(c.kind)), std::string(c.name) + "." + ext[format]);
    }
}

}  // namespace
}  // namespace reports_test
