// Objects of reference-counted classes: handed to interfaces and freed
// (WARN53), or only used as one interface (REDU18), beside the sound cases
// that must not be found.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/reports/expected_findings.h"

namespace reports_test {
namespace {

constexpr int kWarnings = 4, kReduction = 7;

TEST(ObjectVariables, HandedToInterfacesAndOnlyUsedAsOne) {
  TReportFixture run("objvars", "Objvars.dpr");
  run.Kinds({kWarnings, kReduction}).Format(0).Run();
  run.ExpectMarkedFindings({"WARN53", "REDU18"});
  // Each line names the object and the interface; each item the interface it could be.
  const std::string warnings = run.ReportBytes(kWarnings);
  EXPECT_NE(std::string::npos, warnings.find("AssignedThenFreed: Obj held as ILogger")) << warnings;
  const std::string reduction = run.ReportBytes(kReduction);
  EXPECT_NE(std::string::npos, reduction.find("Could be ILogger")) << reduction;
  EXPECT_NE(std::string::npos, reduction.find("Could be IRunner")) << reduction;
}

// Delphi 2 knows no interfaces: both sections say why they were not examined.
TEST(ObjectVariables, NotExaminedWithoutInterfaces) {
  TReportFixture run("objvars", "Objvars.dpr");
  run.Kinds({kWarnings, kReduction}).Format(0).Target(2).Run();
  const std::pair<int, std::string> sections[] = {{kWarnings, "Mixing interface variables and objects"},
                                                  {kReduction, "Consider using interface type"}};
  for (const auto& [kind, title] : sections) {
    const std::string text = run.ReportBytes(kind);
    const std::size_t at = text.find(title);
    ASSERT_NE(std::string::npos, at) << text;
    const std::string section = text.substr(at, text.find("\n\n\n", at) - at);
    EXPECT_NE(std::string::npos, section.find("(not examined for Delphi 2)")) << section;
  }
}

}  // namespace
}  // namespace reports_test
