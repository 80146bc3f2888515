// The layout of each identifier and cross-reference report in text, HTML
// and XML, compared byte for byte with golden files.

#include <gtest/gtest.h>

#include "tests/reports/expected_findings.h"

namespace reports_test {
namespace {

struct GoldenCase {
  const char* fixture;
  const char* main_file;
  int kind;
  const char* name;  // golden file base name
};

const GoldenCase kCases[] = {
    {"xref", "XRef.dpr", 29, "xref/BriefCrossReference"},
    {"xref", "XRef.dpr", 30, "xref/CrossReference"},
    {"xref_iden", "Iden.dpr", 17, "xref/Identifiers"},
    {"xref_iden", "Iden.dpr", 18, "xref/DuplicateIdentifiers"},
    {"xref_subi", "Subi.dpr", 21, "xref/SubprogramIndex"},
    {"xref_subi", "Subi.dpr", 34, "xref/UsedOutsideUnit"},
};

TEST(XrefGolden, EachKindInEachFormat) {
  const char* ext[] = {"txt", "htm", "xml"};
  for (const GoldenCase& c : kCases) {
    for (int format = 0; format <= 2; ++format) {
      SCOPED_TRACE(std::string(c.name) + "." + ext[format]);
      TReportFixture run(c.fixture, c.main_file);
      run.Kinds({c.kind}).Format(format).Run();
      ExpectGolden(run.PortableReport(c.kind), std::string(c.name) + "." + ext[format]);
    }
  }
}

}  // namespace
}  // namespace reports_test
