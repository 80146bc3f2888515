// The Call tree and Reverse call tree reports: shared subtrees, references,
// recursion, cycles without an outside caller, "All" on diamonds, and a
// call chain far deeper than the C++ stack would allow.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/reports/expected_findings.h"
#include "reports/calls/call_tree_report.h"
#include "tests/support/temp_dir.h"

namespace reports_test {
namespace {

constexpr int kCallTree = 25, kReverseCallTree = 27;

void ExpectText(const std::string& text, const std::string& part) {
  EXPECT_NE(std::string::npos, text.find(part)) << part << "\n" << text;
}

TEST(CallTree, SharedSubtreesAreReferencedRecursionIsMarked) {
  TReportFixture run("calls", "Calls.dpr");
  run.Kinds({kCallTree, kReverseCallTree}).Format(0).Run();
  const std::string tree = run.ReportBytes(kCallTree);
  ExpectText(tree,
             "[1]\r\nCalls.dpr.main block (1i)\r\n Calls.dpr.First (11i)\r\n  Calls.dpr.Shared (6i)\r\n"
             "   CallUtils.Leaf (12i)\r\n Calls.dpr.Second (17i)\r\n  Calls.dpr.Shared (6i)\r\n  ..[1]\r\n"
             "  CallUtils.Recurse (16i)\r\n   ..(rec)..\r\n   CallUtils.Leaf (12i)\r\n");
  // A cycle that nothing outside calls still gets its tree.
  ExpectText(tree, "[2]\r\nCallUtils.PingA (23i)\r\n CallUtils.PingB (28i)\r\n  CallUtils.PingA (23i)\r\n  ..[2]\r\n");
  const std::string reverse = run.ReportBytes(kReverseCallTree);
  ExpectText(reverse, "[1]\r\nCallUtils.Leaf (12i)\r\n CallUtils.Recurse (16i)\r\n  ..(rec)..\r\n");
  ExpectText(reverse, "  Calls.dpr.Second (17i)\r\n  ..[1]\r\n");
}

TEST(CallTree, LookupOfLineAndName) {
  reports::TCallTreeReport lookup(reports::framework::TReportFormat::kText);
  EXPECT_EQ(56, lookup.FindSourceLine("  Unit1.TForm1.Button1Click (57i)"));
  EXPECT_EQ("Unit1.TForm1.Button1Click", lookup.FindIdentifierName("  Unit1.TForm1.Button1Click (57i)", 0));
  EXPECT_EQ("Unit1.TForm1", lookup.FindIdentifierName("Button1Click (57i) in Unit1.TForm1", 0));
  EXPECT_EQ(-1, lookup.FindSourceLine("   ..(rec).."));
}

// A generated program in a temporary folder (removed with it), named as a
// fixture relative to the fixture tree.
struct TGeneratedFixture {
  explicit TGeneratedFixture(const std::string& text) { dir.Write("Gen.dpr", text); }
  std::string Name() const { return std::filesystem::relative(dir.Path(), FixtureFolder("")).string(); }
  test_support::TempDir dir;
};

TEST(CallTree, ChainOfHundredThousandCallsNeedsNoDeepStack) {
  constexpr int kDepth = 100000;
  std::string text = "program Gen;\n\nprocedure P" + std::to_string(kDepth) + ";\nbegin\nend;\n";
  for (int i = kDepth - 1; i >= 0; --i)
    text += "procedure P" + std::to_string(i) + ";\nbegin\n  P" + std::to_string(i + 1) + ";\nend;\n";
  text += "begin\n  P0;\nend.\n";
  const TGeneratedFixture generated(text);
  TReportFixture run(generated.Name(), "Gen.dpr");
  run.Kinds({kCallTree, kReverseCallTree}).Format(0).Configure([](options::TProjectOptions& o) {
    o.IndentCallReport = 0;
    o.IndentReverseCallReport = 0;
  }).Run();
  const std::string tree = run.ReportBytes(kCallTree);
  ExpectText(tree, "\r\nGen.dpr.P" + std::to_string(kDepth) + " (");
  ExpectText(run.ReportBytes(kReverseCallTree), "\r\nGen.dpr.main block (");
}

// Sixty stacked diamonds (Dn calls Dn+2 and Dn+1, which calls Dn+2): "All"
// would write the tail a Fibonacci number of times (about 10^12); past the
// line limit repeated subtrees become references, so the tree stays bounded.
TEST(CallTree, CompleteTreesOfDiamondsStayBounded) {
  std::string text = "program Gen;\n\nprocedure D61;\nbegin\nend;\nprocedure D60;\nbegin\n  D61;\nend;\n";
  for (int i = 59; i >= 0; --i) {
    const std::string next = "D" + std::to_string(i + 2);
    const std::string other = "D" + std::to_string(i + 1);
    text += "procedure D" + std::to_string(i) + ";\nbegin\n  " + next + ";\n  " + other + ";\nend;\n";
  }
  text += "begin\n  D0;\nend.\n";
  const TGeneratedFixture generated(text);
  TReportFixture run(generated.Name(), "Gen.dpr");
  run.Kinds({kCallTree}).Format(0).Configure([](options::TProjectOptions& o) { o.CallTreeReportComplete = true; }).Run();
  const std::string tree = run.ReportBytes(kCallTree);
  ExpectText(tree, "Gen.dpr.D61 (");
  EXPECT_LT(tree.size(), 8u * 1024 * 1024);
}

TEST(CallsGolden, EachFormat) {
  const char* ext[] = {"txt", "htm", "xml"};
  for (int format = 0; format <= 2; ++format) {
    TReportFixture run("calls", "Calls.dpr");
    run.Kinds({kCallTree, kReverseCallTree}).Format(format).Run();
    ExpectGolden(run.PortableReport(kCallTree), std::string("calls/CallTree.") + ext[format]);
    ExpectGolden(run.PortableReport(kReverseCallTree), std::string("calls/ReverseCallTree.") + ext[format]);
  }
}

}  // namespace
}  // namespace reports_test
