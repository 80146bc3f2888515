// The Optimization sections past the first, on fixtures whose findings are
// marked in the code.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/reports/expected_findings.h"

namespace reports_test {
namespace {

constexpr int kOptimization = 5;

TEST(OptimizationSections, RecordArrayVarParametersAndLocalRoutines) {
  TReportFixture run("optimization_params", "Params.dpr");
  run.Kinds({kOptimization}).Run();
  run.ExpectMarkedFindings({"OPTI2", "OPTI3", "OPTI7", "OPTI8"});
}

TEST(OptimizationSections, InlineRoutinesAndInlineVariables) {
  TReportFixture run("optimization_inline", "Inline.dpr");
  run.Kinds({kOptimization}).Run();
  run.ExpectMarkedFindings({"OPTI9", "OPTI11"});
}

TEST(OptimizationSections, ManagedLocalsUsedInOneBlock) {
  TReportFixture run("optimization_blocks", "Blocks.dpr");
  run.Kinds({kOptimization}).Run();
  run.ExpectMarkedFindings({"OPTI10"});
}

// Each item names the block to declare the variable in: the innermost one
// holding every use, or the nearest one around the loops that do.
TEST(OptimizationSections, ManagedLocalsNameTheirBlock) {
  TReportFixture run("optimization_blocks", "Blocks.dpr");
  run.Kinds({kOptimization}).Format(0).Run();
  const std::string text = run.ReportBytes(kOptimization);
  for (const auto& [name, line] : {std::pair{"S", "Blocks (24)"}, std::pair{"Line", "Blocks (36)"},
                                   std::pair{"A", "Blocks (53)"}, std::pair{"T", "Blocks (58)"}}) {
    SCOPED_TRACE(name);
    const std::vector<std::string> lines = LinesOf(text, name);
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), std::string(name) + " Block " + line)) << text;
  }
}

TEST(OptimizationSections, ArrayPropertiesInTheirOwnClass) {
  TReportFixture run("optimization_props", "Props.dpr");
  run.Kinds({kOptimization}).Run();
  run.ExpectMarkedFindings({"OPTI4"});
}

// Inline variables came with Delphi 10.3: an older target is not examined.
TEST(OptimizationSections, InlineVariablesNotExaminedBeforeDelphi103) {
  TReportFixture run("optimization_params", "Params.dpr");
  run.Kinds({kOptimization}).Target(options::kDelphi10_2).Format(0).Run();
  const std::string text = run.ReportBytes(kOptimization);
  for (const auto& [section, title] : {std::pair{10, "Managed local variable can be declared inline"},
                                       std::pair{11, "Managed local variable is inlined in loop"}}) {
    SCOPED_TRACE(title);
    EXPECT_EQ(-1, run.Hits(kOptimization, section));  // nothing collected, no count
    const std::size_t at = text.find(title);
    ASSERT_NE(std::string::npos, at) << text;
    EXPECT_NE(std::string::npos, text.find("(not examined for ", at)) << text;
  }
}

// What the rules would find for a later target is no finding of a run for
// Delphi 10.2: OPTI10 of the blocks fixture counts nothing there.
TEST(OptimizationSections, InlineFindingsOfALaterTargetAreNotCollected) {
  for (const int target : {options::kDelphi10_3, options::kDelphi10_2}) {
    SCOPED_TRACE(target);
    TReportFixture run("optimization_inline_old", "Old.dpr");
    run.Kinds({kOptimization}).Target(target).Format(0).Run();
    const bool examined = target >= options::kDelphi10_3;
    EXPECT_EQ(examined ? 1 : -1, run.Hits(kOptimization, 10));
    EXPECT_EQ(examined, run.ReportBytes(kOptimization).find("Old.dpr\\InBranch (10)") != std::string::npos)
        << run.ReportBytes(kOptimization);
  }
}

// A section left out of the section set is neither written nor counted;
// every section is built, so none writes a bare "(not examined)".
TEST(OptimizationSections, DisabledAndUnbuiltSections) {
  TReportFixture run("optimization_params", "Params.dpr");
  run.Kinds({kOptimization})
      .Format(0)
      .Configure([](options::TProjectOptions& o) { o.SectionSets[kOptimization] &= ~(std::uint64_t{1} << 1); })
      .Run();
  EXPECT_EQ(-1, run.Hits(kOptimization, 2));
  EXPECT_EQ(2, run.Hits(kOptimization, 3));
  EXPECT_EQ(0, run.Hits(kOptimization, 10));
  const std::string text = run.ReportBytes(kOptimization);
  EXPECT_EQ(std::string::npos, text.find("Missing \"const\" for unmodified record parameter")) << text;
  EXPECT_EQ(std::string::npos, text.find("(not examined)")) << text;
}

}  // namespace
}  // namespace reports_test
