// The layout of each metrics report in text, HTML and XML, on the metrics
// fixture: compared byte for byte with golden files.

#include <gtest/gtest.h>

#include "expected_findings.h"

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

}  // namespace
}  // namespace reports_test
