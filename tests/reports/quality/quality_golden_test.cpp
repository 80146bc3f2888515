// The layout of each code-quality report in text, HTML and XML, on one
// fixture project: compared byte for byte with golden files.

#include <gtest/gtest.h>

#include "tests/reports/expected_findings.h"

namespace reports_test {
namespace {

struct GoldenCase {
  int kind;
  const char* name;  // golden file base name
};

const GoldenCase kCases[] = {
    {4, "quality/Warnings"},
    {3, "quality/StrongWarnings"},
    {5, "quality/Optimization"},
    {6, "quality/Memory"},
    {7, "quality/CodeReduction"},
};

TEST(QualityGolden, EachKindInEachFormat) {
  const char* ext[] = {"txt", "htm", "xml"};
  for (int format = 0; format <= 2; ++format) {
    TReportFixture run("quality", "Quality.dpr");
    std::vector<int> kinds;
    for (const GoldenCase& c : kCases) kinds.push_back(c.kind);
    run.Kinds(kinds).Format(format).Run();
    for (const GoldenCase& c : kCases) {
      SCOPED_TRACE(c.name);
      ExpectGolden(run.PortableReport(c.kind), std::string(c.name) + "." + ext[format]);
    }
  }
}

}  // namespace
}  // namespace reports_test
