// Units that use each other through an implementation uses clause (the
// cycles fixture). Loaded depth first, CycleHelper's implementation is met
// while CycleMain's interface is still open, and RingC's while RingA's and
// RingB's are: each of those implementations must still see every name of
// the open interfaces. PairA and PairB name each other in their
// implementations only.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text_file.h"
#include "tests/reports/expected_findings.h"

namespace reports_test {
namespace {

constexpr int kWarnings = 4;
constexpr int kReduction = 7;
constexpr int kCrossReference = 30;
constexpr int kUses = 35;
constexpr int kClassIndex = 40;

// The lines after the first one that starts with heading, up to the next empty line.
std::vector<std::string> EntryAfter(const std::string& bytes, const std::string& heading) {
  const std::vector<std::string> lines = foundation::SplitLines(bytes);
  std::vector<std::string> entry;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(heading, 0) != 0) continue;
    for (std::size_t j = i + 1; j < lines.size() && !lines[j].empty(); ++j) entry.push_back(lines[j]);
    break;
  }
  return entry;
}

// No false "never used", "not used outside of unit" or "set, but never
// referenced" for what only the partner's implementation uses.
TEST(UnitCycles, NamesOfAnOpenInterfaceResolveInTheImplementationsThatUseIt) {
  TReportFixture run("cycles", "Cycles.dpr");
  run.Kinds({kWarnings, kReduction}).Run();
  run.ExpectMarkedFindings({"REDU1", "WARN1", "WARN2", "WARN5"});
}

TEST(UnitCycles, ReferencesAndAncestorsCrossTheCycle) {
  TReportFixture run("cycles", "Cycles.dpr");
  run.Kinds({kCrossReference, kClassIndex}).Format(0).Run();
  const std::string xref = run.ReportBytes(kCrossReference);
  EXPECT_EQ((std::vector<std::string>{"  dec  CycleMain (18)", "  ref  CycleHelper\\ShowHelper (32)",
                                      "  ref  CycleHelper\\ShowHelper (33)", "  cre  CycleMain\\CycleMain (55)",
                                      "  fre  CycleMain\\CycleMain (57)"}),
            EntryAfter(xref, "MainForm : TMainForm "));
  // The one use of ResetMain is in the include file of CycleHelper's implementation.
  EXPECT_EQ((std::vector<std::string>{"  dec  CycleMain (22)", "  imp  CycleMain (39)",
                                      "  ref  CycleHelper\\HelperReset (5)"}),
            EntryAfter(xref, "ResetMain "));
  // RingC's implementation is parsed as soon as RingA's interface is
  // complete, before RingA's own implementation.
  EXPECT_EQ((std::vector<std::string>{"  dec  RingA (11)", "  ref  RingC\\RingCProc (20)",
                                      "  ref  RingA\\RingAShared (25)"}),
            EntryAfter(xref, "RingLimit "));
  const std::string classes = run.ReportBytes(kClassIndex);
  const std::string special = "TSpecialForm in CycleHelper (22) inherits from TMainForm in CycleMain (10)";
  EXPECT_NE(std::string::npos, classes.find(special)) << classes;
}

// Every entry of a clause in a cycle gets its real status: needed in the
// implementation, or not needed at all.
TEST(UnitCycles, UsesReportJudgesTheEntriesOfACycle) {
  TReportFixture run("cycles", "Cycles.dpr");
  run.Kinds({kUses}).Format(0).Run();
  const std::string text = run.ReportBytes(kUses);
  for (const char* expected : {
           "Module CycleHelper uses:\r\n\r\n  Units used in implementation:\r\n\r\n"
           "      CycleMain in implementation (has initialization, used by unit with init)\r\n",
           "Module CycleMain uses:\r\n\r\n  Units used in interface:\r\n\r\n"
           "      CycleHelper in interface (has initialization, used by unit with init)\r\n",
           "Module PairB uses:\r\n\r\n  Units used in implementation:\r\n\r\n  ==> PairA unnecessary\r\n",
           "Module RingC uses:\r\n\r\n  Units used in implementation:\r\n\r\n"
           "  ==> RingB unnecessary\r\n      RingA in implementation\r\n",
       })
    EXPECT_NE(std::string::npos, text.find(expected)) << expected << "\n" << text;
  EXPECT_EQ(std::string::npos, text.find("circular"));
  // CycleMain in the program file, PairA in PairB, RingB in RingC.
  EXPECT_EQ(3, run.Hits(kUses, 1));
}

}  // namespace
}  // namespace reports_test
