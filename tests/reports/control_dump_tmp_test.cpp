/*
 * Prints ten reports on the forms project to standard output and checks nothing; DUMP_FORMAT picks
 * the format, 0 when unset.
 */
#include <gtest/gtest.h>
#include <iostream>
#include "expected_findings.h"
namespace reports_test {
TEST(FormsDump, All) {
  const char* f = std::getenv("DUMP_FORMAT");
  TReportFixture run("forms", "Main.dpr");
  std::vector<int> kinds = {37, 44, 45, 46, 47, 48, 49, 50, 51, 52};
  run.Kinds(kinds).Format(f ? std::atoi(f) : 0).Configure([](options::TProjectOptions& o) {
    o.TypeAndPropCheck->Add("TCustomLabel;Caption1");
    // Clearing first leaves just the three entries below, whereas TypeAndPropCheck keeps what it
    // already held.
    o.TypeAndMissingPropCheck->Clear();
    o.TypeAndMissingPropCheck->Add("TCustomLabel;Caption1");
    o.TypeAndMissingPropCheck->Add("TLabel;Caption1");
    o.TypeAndMissingPropCheck->Add("TButton;OnClick1");
  }).Run();
  for (int k : kinds) std::cout << "=====" << k << "\n" << run.PortableReport(k);
}
}
