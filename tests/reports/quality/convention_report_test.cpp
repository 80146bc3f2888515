// The Convention compliance report on a fixture whose findings are marked in
// the code.

#include <gtest/gtest.h>

#include <string>

#include "tests/reports/expected_findings.h"

namespace reports_test {
namespace {

constexpr int kConvention = 8;
constexpr int kReduction = 7;

TEST(ConventionReport, MarkedFindings) {
  TReportFixture run("convention", "Conv.dpr");
  run.Kinds({kConvention}).Run();
  run.ExpectMarkedFindings({"CONV*"});
  EXPECT_EQ(1, run.Hits(kConvention, 13)) << "the with statement on a suppressed line is dropped";
}

// Sections the body writes itself keep the hit-count rules of every section.
TEST(ConventionReport, HitCountsOfDisabledAndHiddenSections) {
  struct Case {
    const char* name;
    bool section_on;
    bool hide_zero_items;
    int section;
    int hits;
    const char* header;
  };
  const Case kCases[] = {
      {"constructors disabled", false, false, 10, -1, "Classes that have visible constructors"},
      {"constructors shown", true, false, 10, 2, "Classes that have visible constructors"},
      {"with statements disabled", false, false, 13, -1, "Multiple with-variables ("},
      {"with statements shown", true, true, 13, 1, "Multiple with-variables ("},
      {"labels disabled", false, false, 16, -1, "Label usage ("},
      {"labels shown", true, true, 16, 1, "Label usage ("},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TReportFixture run("convention", "Conv.dpr");
    run.Kinds({kConvention})
        .Format(0)
        .Configure([&c](options::TProjectOptions& o) {
          o.HideZeroItems = c.hide_zero_items;
          if (!c.section_on) o.SectionSets[kConvention] &= ~(options::TSectionSet{1} << (c.section - 1));
        })
        .Run();
    EXPECT_EQ(c.hits, run.Hits(kConvention, c.section));
    const std::string text = run.ReportBytes(kConvention);
    EXPECT_EQ(c.section_on, text.find(c.header) != std::string::npos) << text;
  }
}

// Without any finding and with empty sections hidden the body says "(none)" once.
TEST(ConventionReport, NothingToReport) {
  TReportFixture run("convention", "Conv.dpr");
  run.Kinds({kConvention})
      .Format(0)
      .Configure([](options::TProjectOptions& o) {
        o.HideZeroItems = true;
        o.SectionSets[kConvention] = 0;
      })
      .Run();
  const std::string text = run.ReportBytes(kConvention);
  EXPECT_NE(std::string::npos, text.find("            (none)\r\n")) << text;
  EXPECT_EQ(-1, run.Hits(kConvention, 1));
}

// A forward declaration and its full declaration are one type.
TEST(ConventionReport, ForwardDeclarationsAreJudgedOnce) {
  TReportFixture run("convention_forward", "Main.dpr");
  run.Kinds({kConvention}).Run();
  run.ExpectMarkedFindings({"CONV1", "CONV3", "CONV4"});
}

// A type, constant or member declared in a class is in scope in its methods
// and its descendants' only: a plain routine's locals hide none of them.
TEST(ConventionReport, LocalsShadowOnlyWhatIsInScope) {
  TReportFixture run("convention_shadow", "Main.dpr");
  run.Kinds({kConvention}).Run();
  run.ExpectMarkedFindings({"CONV19"});
}

// Under {$SCOPEDENUMS ON} an enumerated type's values are named through the
// type only: a local of a value's name hides nothing, a bare name reaches
// what else it names (Util.Error), and the values stay reachable qualified,
// also those of a type declared with the switch off.
TEST(ConventionReport, ScopedEnumValuesAreNotShadowed) {
  TReportFixture run("convention_scoped_enums", "Main.dpr");
  run.Kinds({kConvention, kReduction}).Run();
  run.ExpectMarkedFindings({"CONV19", "REDU1"});
}

}  // namespace
}  // namespace reports_test
