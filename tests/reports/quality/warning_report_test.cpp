// The Warnings report on fixtures whose findings are marked in the code.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/reports/expected_findings.h"
#include "model/identifier_lists.h"
#include "reports/quality/warning_report.h"

namespace reports_test {
namespace {

// Kind numbers serve both to pick which reports a run writes and to index SectionSets and the
// per-section hit counts.
constexpr int kWarnings = 4;
constexpr int kReduction = 7;

using reports::TWarningReport;

TEST(WarningReport, InterfacedIdentifiersUsedOnlyInTheirOwnUnit) {
  // Both kinds have to run: the marker check below is limited to WARN codes, while the last search
  // needs a REDU1 finding, which a run of the Warnings report alone could not be asked for.
  TReportFixture run("warnings", "Warn.dpr");
  run.Kinds({kWarnings, kReduction}).Run();
  run.ExpectMarkedFindings({"WARN*"});
  // A marker for WARN1 leaves the other reports' sections alone.
  const auto& found = run.Findings();
  EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const TFinding& f) {
    return f.Code == "REDU1" && f.Name == "Unneeded";
  }));
  EXPECT_EQ(0, run.Hits(kWarnings, 53)) << "an examined section without findings records 0, not -1";
}

// Whether an interfaced identifier is used elsewhere is known only when every
// unit that could use it was parsed.
TEST(WarningReport, NotExaminedWhenTheUnitsUsersAreNotSeen) {
  using options::TFilesParsed;
  struct Case {
    const char* main_file;
    TFilesParsed files_parsed;
    const char* line;
  };
  // The first two rows keep the project file and narrow what is parsed; the third parses
  // everything but starts from a .pas file. Each row expects its own reason text, so a wrong
  // choice between the reasons fails too.
  const Case kCases[] = {
      {"Warn.dpr", TFilesParsed::kMainAndDirect,
       "(not examined when only main file and directly used are parsed)"},
      {"Warn.dpr", TFilesParsed::kMainOnly, "(not examined when only main file is parsed)"},
      {"WarnUtils.pas", TFilesParsed::kAll, "(not examined because main file is not a project file)"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    TReportFixture run("warnings", c.main_file);
    run.Kinds({kWarnings})
        .Format(0)
        .Configure([&c](options::TProjectOptions& o) {
          o.Parser.FilesParsed = options::Code(c.files_parsed);
          // With section 1 as the one section switched on, the empty findings list checked below
          // speaks for that section and not for its neighbours.
          o.SectionSets[kWarnings] = options::AllSectionsUpTo(1);
        })
        .Run();
    const std::string text = run.ReportBytes(kWarnings);
    // The leading "-" is the end of the rule under the section heading, so the reason must be the
    // first thing in the section: a blank line, twelve blanks, then the text alone on its line.
    EXPECT_NE(std::string::npos, text.find("-\r\n\r\n            " + std::string(c.line) + "\r\n")) << text;
    EXPECT_EQ(-1, run.Hits(kWarnings, 1));  // not examined: no count
    EXPECT_TRUE(run.Findings().empty());
  }
}

// The Show options drop whole kinds, and the body says which.
TEST(WarningReport, KindsTheShowOptionsHide) {
  TReportFixture run("warnings_locations", "Locations.dpr");
  run.Kinds({kWarnings})
      .Format(0)
      .Configure([](options::TProjectOptions& o) { o.ShowVariables = false; })
      .Run();
  EXPECT_NE(std::string::npos, run.ReportBytes(kWarnings).find("****\r\n\r\n  Not reported: Variables\r\n"));
  // The count is 0 and not -1: hiding a kind of identifier empties the section but still counts as
  // having examined it.
  EXPECT_EQ(0, run.Hits(kWarnings, 1));
}

// The body with nothing to show: an empty section 1 writes the section's own
// "(none)"; with empty sections hidden the body writes one, except in XML.
TEST(WarningReport, EmptyBody) {
  struct Case {
    int format;
    bool hide_zero_items;
    std::string wanted;  // empty: no "(none)" at all
  };
  // In text, a shown section puts "(none)" under its own heading and 79-dash rule. Once hidden,
  // that heading is gone and "(none)" comes straight after the "****" line that closes the page
  // header. HTML writes it with a line break tag, and XML leaves it out.
  const Case kCases[] = {
      {0, false, "(0, was unknown):\r\n" + std::string(79, '-') + "\r\n\r\n            (none)\r\n"},
      {0, true, "****\r\n\r\n            (none)\r\n"},
      {1, true, "(none)<br>"},
      {2, true, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.format << " " << c.hide_zero_items);
    TReportFixture run("warnings_none", "Empty.dpr");
    run.Kinds({kWarnings})
        .Format(c.format)
        .Configure([&c](options::TProjectOptions& o) {
          o.HideZeroItems = c.hide_zero_items;
          o.SectionSets[kWarnings] = options::AllSectionsUpTo(1);
        })
        .Run();
    const std::string report = run.ReportBytes(kWarnings);
    // This holds for all four rows, so HideZeroItems changes what is written and not what is
    // recorded.
    EXPECT_EQ(0, run.Hits(kWarnings, 1));
    // An empty wanted text would be found in any report, so that row needs the opposite check.
    if (!c.wanted.empty()) {
      EXPECT_NE(std::string::npos, report.find(c.wanted)) << report;
    } else {
      EXPECT_EQ(std::string::npos, report.find("(none)")) << report;
    }
  }
}

// Section 1 with the reference-locations mode on, for the one variable Counter.
class TLocationsProbe : public TWarningReport {
 public:
  using TWarningReport::TWarningReport;
  void WriteBody() override {
    // The flag has to be set before WriteSection, because the items are written during that call.
    read_set_locations_ = true;
    using reports::framework::IdKinds;
    WriteSection(kWarnings, 1, 0, true, GetSectionTitle(1),
                 ElementCollector(IdKinds({model::Code(model::TIdentKind::kVariable)}),
                                  [this](const model::TIdList& list) {
                                    // The collector hands over the variables, and the name test
                                    // keeps just Counter, so the expected lines below do not
                                    // depend on what else the fixture declares.
                                    for (const model::TAbsElement* e : list)
                                      if (e->GetName() == "Counter") AddElementItem(e);
                                  }));
  }
};

TEST(WarningReport, ReferenceLocationsFollowTheItem) {
  struct Case {
    int format;
    const char* lines;
  };
  const Case kCases[] = {
      {0,
       "Counter : Integer              Variable                Counting (6)\r\n"
       "Counter                        Read                    Counting (19)       \r\n"
       "Counter                        Set                     Counting (19)       \r\n"
       "Counter                        Read+Set                Counting (20)       \r\n"
       "Counter                        Read                    Counting (21)       \r\n"
       "\r\n"},
      {1,
       "<td class=\"IdT\">Read+Set</td><td class=\"IdL\">Counting (20)</td></tr>\r\n"
       "<tr><td class=\"IdN\">Counter</td><td class=\"IdT\">Read</td><td class=\"IdL\">Counting (21)</td></tr>\r\n"
       "<tr><td colspan=\"3\">&nbsp;</td></tr>\r\n</table>"},
      {2,
       "    <item>\r\n      <name>Counter</name>\r\n      <loc>\r\n        <kind>Read</kind>\r\n"
       "        <locmod>Counting</locmod>\r\n        <locline>19</locline>\r\n      </loc>\r\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.format);
    TReportFixture run("warnings_locations", "Locations.dpr");
    // The probe has to be registered for the kind before Run, which creates the report through
    // this table. The spelled-out return type turns the pointer to the probe into one to the base
    // report.
    run.Classes().Register(
        kWarnings, {"TWarningReport",
                    [](const reports::framework::TReportPropertyBag& bag, int kind)
                        -> std::unique_ptr<reports::framework::TAbsCodeReport> {
                      return std::make_unique<TLocationsProbe>(bag, kind);
                    },
                    nullptr});
    run.Kinds({kWarnings}).Format(c.format).Run();
    const std::string report = run.ReportBytes(kWarnings);
    EXPECT_NE(std::string::npos, report.find(c.lines)) << report;
    // Location lines are no findings of their own: with the mode on, the findings must still match
    // the fixture's markers in every format.
    run.ExpectMarkedFindings({"WARN*"});
  }
}

TEST(WarningReport, TitlesAndLineLookups) {
  // Titles and line lookups need no run, so a report built from a format alone is enough.
  const TWarningReport lookup(reports::framework::TReportFormat::kText);
  EXPECT_EQ("Interfaced identifiers that are used, but not outside of unit", lookup.GetSectionTitle(1));
  EXPECT_EQ("Interfaces passed as parameters without \"const\" directive", lookup.GetSectionTitle(13));
  EXPECT_EQ("Mismatch parameter value (32/64-bits)", lookup.GetSectionTitle(63));
  // Sections count from 1; the numbers just outside the range, 0 and one past the last, give an
  // empty title instead of an error.
  EXPECT_EQ("", lookup.GetSectionTitle(TWarningReport::kSectionCount + 1));
  EXPECT_EQ("", lookup.GetSectionTitle(0));
  struct Case {
    const char* line;
    int source_line;
    const char* name;
  };
  // Source lines are zero-based, so "(41)" gives 40, and -1 means that no line was found; the name
  // is still found then. In the "in" form the number comes from the third word, so a later "(9)"
  // is ignored. The base rules take the last bracket instead, 9 giving 8, and the word before it
  // as the name. Two blanks make an empty second word, which is why that row falls back to them.
  const Case kCases[] = {
      {"Counter in Utils(41) Set", 40, "Utils"},
      {"  Counter IN Utils(41) Read+Set  ", 40, "Utils"},  // trimmed; "in" in any case
      {"Counter in Utils(4x) Set", -1, "Utils"},
      {"Counter in Utils(41 Set", -1, "Utils"},           // no ")"
      {"Counter in Utils Set", -1, "Utils"},              // no "("
      {"Counter in Utils(41) Set(9)", 40, "Utils"},
      {"Counter in (7)x", 6, "in"},                       // three words: base rules
      {"Counter at Utils(41) Set(9)", 8, "Set"},          // not "in": base rules
      {"Counter  in Utils(41) Set(9)", 8, "Set"},         // split at single blanks
      {"Foo                 Variable    Unit1 (12)", 11, "Unit1"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(c.source_line, lookup.FindSourceLine(c.line));
    EXPECT_EQ(c.name, lookup.FindIdentifierName(c.line, 0));
  }
}

}  // namespace
}  // namespace reports_test
