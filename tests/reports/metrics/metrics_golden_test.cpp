// The layout of each metrics report in text, HTML and XML, on the metrics
// fixture: compared byte for byte with golden files.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <regex>
#include <stdexcept>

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

// A copy of the fixture in a folder of this run's own, removed afterwards,
// with every file of it at one change time, so that the newest file is the
// first met (of equal times the first stays). The folder's name is as long
// in every run ("cvxg" and six random characters), so that the Modules
// report's path column keeps its width. The checked-in fixture is left as it is.
class TFixtureCopy {
 public:
  explicit TFixtureCopy(const std::string& fixture) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "cvxgXXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    root_ = pattern;
    folder_ = (root_ / fixture).string();
    fs::copy(FixtureFolder(fixture), folder_, fs::copy_options::recursive);
    const auto when = fs::file_time_type::clock::now();
    for (const auto& entry : fs::directory_iterator(folder_)) fs::last_write_time(entry.path(), when);
  }
  ~TFixtureCopy() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TFixtureCopy(const TFixtureCopy&) = delete;
  TFixtureCopy& operator=(const TFixtureCopy&) = delete;

  const std::string& Folder() const { return folder_; }

 private:
  std::filesystem::path root_;
  std::string folder_;
};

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
      const TFixtureCopy copy(c.fixture);
      TReportFixture run(c.fixture, "Main.dpr");
      run.InFolder(copy.Folder()).Kinds({c.kind}).Format(format).Run();
      ExpectGolden(WithoutFileTimes(run.PortableReport(c.kind)), std::string(c.name) + "." + ext[format]);
    }
}

}  // namespace
}  // namespace reports_test
