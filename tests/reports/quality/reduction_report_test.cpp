// The Code reduction report on fixtures whose findings are marked in the code.

#include <gtest/gtest.h>

#include "tests/reports/expected_findings.h"
#include "reports/quality/reduction_report.h"

namespace reports_test {
namespace {

constexpr int kReduction = 7;
constexpr int kWarnings = 4;

TEST(ReductionReport, NeverUsedIdentifiers) {
  TReportFixture run("reduction", "Reduce.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings();
}

TEST(ReductionReport, ParametersOfRoutinesWithoutBodyAndPublishedMethods) {
  TReportFixture run("reduction_bodies", "Bodies.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings();
}

// A helper's class functions named with the compiler's operator names
// (&&op_Implicit) are operators: used through expressions, as is their helper.
TEST(ReductionReport, HelperOperatorsByTheCompilersNames) {
  TReportFixture run("reduction_helper_operators", "Main.dpr");
  run.Kinds({kReduction}).Run();
  run.ExpectMarkedFindings({"REDU1"});
}

// What only assembler names is used, and never judged unset.
TEST(ReductionReport, NamesReadInAsmBlocksAreUsed) {
  TReportFixture run("reduction_asm", "AsmNames.dpr");
  run.Kinds({kReduction, kWarnings}).Run();
  run.ExpectMarkedFindings();
}

// Interfaced identifiers are judged only when their users can be seen.
TEST(ReductionReport, InterfacedIdentifiersOfALoneUnitAreNotJudged) {
  for (int files_parsed : {options::Code(options::TFilesParsed::kAll), options::Code(options::TFilesParsed::kMainOnly)}) {
    SCOPED_TRACE(files_parsed);
    TReportFixture run("reduction_unit", "Lone.pas");
    run.Kinds({kReduction})
        .Configure([files_parsed](options::TProjectOptions& o) {
          o.Parser.FilesParsed = static_cast<std::uint8_t>(files_parsed);
        })
        .Run();
    run.ExpectMarkedFindings();
  }
}

TEST(ReductionReport, TitlesAndTheNoneLine) {
  reports::TReductionReport lookup(reports::framework::TReportFormat::kText);
  EXPECT_EQ("Identifiers never used", lookup.GetSectionTitle(1));
  EXPECT_EQ("Local identifiers never used", lookup.GetSectionTitle(24));
  EXPECT_EQ("", lookup.GetSectionTitle(25));
  // No section enabled: the body says "(none)".
  TReportFixture run("reduction_unit", "Lone.pas");
  run.Kinds({kReduction})
      .Format(0)
      .Configure([](options::TProjectOptions& o) { o.SectionSets[kReduction] = 0; })
      .Run();
  const std::string text = run.ReportBytes(kReduction);
  EXPECT_NE(std::string::npos, text.find("\n            (none)\r\n")) << text;
  EXPECT_EQ(-1, run.Hits(kReduction, 1));
}

}  // namespace
}  // namespace reports_test
