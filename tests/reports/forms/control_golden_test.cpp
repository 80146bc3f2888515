// The layout of each form and control report in text, HTML and XML, on the
// forms fixture: compared byte for byte with golden files.

#include <gtest/gtest.h>

#include "tests/reports/expected_findings.h"

namespace reports_test {
namespace {

struct GoldenCase {
  int kind;
  const char* name;  // golden file base name
};

const GoldenCase kCases[] = {
    {37, "forms/Help"},         {44, "forms/ControlIndex"},    {45, "forms/ControlAlignment"},
    {46, "forms/ControlSize"},  {47, "forms/ControlTabOrder"}, {48, "forms/ControlWarnings"},
    {49, "forms/PropertyValue"}, {50, "forms/MissingProperty"}, {51, "forms/Form"},
    {52, "forms/Events"},
};

TEST(ControlGolden, EachKindInEachFormat) {
  const char* ext[] = {"txt", "htm", "xml"};
  for (int format = 0; format <= 2; ++format) {
    TReportFixture run("forms", "Main.dpr");
    std::vector<int> kinds;
    for (const GoldenCase& c : kCases) kinds.push_back(c.kind);
    run.Kinds(kinds).Format(format).Configure([](options::TProjectOptions& o) {
      o.TypeAndPropCheck->Add("TCustomLabel;Caption1");
      o.TypeAndMissingPropCheck->Clear();
      o.TypeAndMissingPropCheck->Add("TButton;OnClick1");
    }).Run();
    for (const GoldenCase& c : kCases) {
      SCOPED_TRACE(c.name);
      ExpectGolden(run.PortableReport(c.kind), std::string(c.name) + "." + ext[format]);
    }
  }
}

}  // namespace
}  // namespace reports_test
