// The Optimization report on fixtures whose findings are marked in the code.

#include <gtest/gtest.h>

#include "tests/reports/expected_findings.h"
#include "reports/quality/optimization_report.h"

namespace reports_test {
namespace {

constexpr int kOptimization = 5;

TEST(OptimizationReport, StringParametersThatCouldBeConst) {
  TReportFixture run("optimization", "Opti.dpr");
  run.Kinds({kOptimization}).Run();
  run.ExpectMarkedFindings({"OPTI*"});
}

// A frame's handlers named in its form file keep their events' parameter
// lists, as a form's do, also when the VCL units are not found.
TEST(OptimizationReport, FrameHandlersNamedInTheFormFile) {
  TReportFixture run("frames", "Main.dpr");
  run.Kinds({kOptimization, 7}).Run();
  run.ExpectMarkedFindings({"OPTI1", "OPTI8", "REDU1"});
}

// Without an override directive, virtual stands for it.
TEST(OptimizationReport, VirtualMethodsOfBorlandPascal7AreLeftOut) {
  TReportFixture run("optimization_bp7", "Legacy.pas");
  run.Kinds({kOptimization}).Target(0).Run();
  run.ExpectMarkedFindings({"OPTI*"});
}

TEST(OptimizationReport, TitlesAndTheNoneLine) {
  reports::TOptimizationReport lookup(reports::framework::TReportFormat::kText);
  EXPECT_EQ("Missing \"const\" for unmodified string parameter", lookup.GetSectionTitle(1));
  EXPECT_EQ("Parameter is \"var\", can be changed to \"out\"", lookup.GetSectionTitle(8));
  EXPECT_EQ("Managed local variable is inlined in loop", lookup.GetSectionTitle(11));
  EXPECT_EQ("", lookup.GetSectionTitle(12));
  for (int format : {0, 1, 2}) {
    SCOPED_TRACE(format);
    TReportFixture run("optimization_bp7", "Legacy.pas");
    run.Kinds({kOptimization})
        .Format(format)
        .Configure([](options::TProjectOptions& o) { o.SectionSets[kOptimization] = 0; })
        .Run();
    const std::string bytes = run.ReportBytes(kOptimization);
    const char* none[] = {"\n            (none)\r\n", "(none)<br>", nullptr};
    if (none[format])
      EXPECT_NE(std::string::npos, bytes.find(none[format])) << bytes;
    else
      EXPECT_EQ(std::string::npos, bytes.find("none")) << bytes;
    EXPECT_EQ(-1, run.Hits(kOptimization, 1));
  }
}

}  // namespace
}  // namespace reports_test
