// The layout of the Convention compliance, Inconsistent case, Prefix and
// NextGen readiness reports in text, HTML and XML, each on its own fixture:
// compared byte for byte with golden files.

#include <gtest/gtest.h>

#include <string>

#include "tests/reports/expected_findings.h"

namespace reports_test {
namespace {

struct GoldenCase {
  int kind;
  const char* fixture;
  const char* main_file;
  const char* name;  // golden file base name
};

const GoldenCase kCases[] = {
    {8, "convention", "Conv.dpr", "conventions/Convention"},
    {9, "case", "CaseMain.dpr", "conventions/InconsistentCase"},
    {10, "prefix", "Pref.dpr", "conventions/Prefix"},
    {11, "nextgen", "Next.dpr", "conventions/NextGen"},
};

TEST(ConventionsGolden, EachKindInEachFormat) {
  const char* ext[] = {"txt", "htm", "xml"};
  for (const GoldenCase& c : kCases) {
    for (int format = 0; format <= 2; ++format) {
      SCOPED_TRACE(std::string(c.name) + "." + ext[format]);
      TReportFixture run(c.fixture, c.main_file);
      run.Kinds({c.kind})
          .Format(format)
          .Configure([](options::TProjectOptions& o) {
            o.TypeAndPrefix->Clear();
            o.TypeAndPrefix->Add("TStringList;sl");
          })
          .Run();
      ExpectGolden(run.PortableReport(c.kind), std::string(c.name) + "." + ext[format]);
    }
  }
}

}  // namespace
}  // namespace reports_test
