// Section titles as the sections dialog, the reports and the addresses show
// them: the dialog's catalogue, the titles made at run time, and every
// report's titles taken from the section table.
#include <gtest/gtest.h>

#include <memory>

#include "options/compiler_targets.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/code_report.h"
#include "reports/report_classes.h"

namespace {

TEST(SectionCatalogue, ThirtyThreeKindsListTheirSections) {
  int kinds = 0;
  for (int kind = 1; kind <= options::kReportKindCount; ++kind) {
    const auto list = options::SectionCatalogue(kind, true);
    if (list.empty()) continue;
    ++kinds;
    EXPECT_EQ(options::SectionCountOfKind(kind), static_cast<int>(list.size())) << kind;
  }
  EXPECT_EQ(options::kCataloguedKindCount, kinds);
  EXPECT_EQ("Vertical alignment right (max allowed space is 10 pixels) (COAL2)",
            options::SectionCatalogue(45, false)[1]);
  EXPECT_EQ("Vertical alignment left (max allowed space is 10 pixels)",
            options::CatalogueSectionTitle(45, 2, true).value());
  EXPECT_EQ("Possible bad typecast (consider using \"as\" for objects)",
            options::CatalogueSectionTitle(3, 6, true).value());
  EXPECT_FALSE(options::CatalogueSectionTitle(4, options::SectionCountOfKind(4) + 1, true).has_value());
  // Kinds with sections the dialog does not list.
  EXPECT_TRUE(options::SectionCatalogue(12, true).empty());
  EXPECT_FALSE(options::CatalogueSectionTitle(55, 1, true).has_value());
}

// Each entry is the title, a blank and the section's code in brackets, as
// the dialog shows it and the help pages cut it.
TEST(SectionCatalogue, EveryEntryEndsInItsOwnBracketedCode) {
  for (int kind = 1; kind <= options::kReportKindCount; ++kind) {
    const auto list = options::SectionCatalogue(kind, true);
    for (int section = 1; section <= static_cast<int>(list.size()); ++section) {
      const std::string& entry = list[static_cast<std::size_t>(section - 1)];
      SCOPED_TRACE(entry);
      const std::string code = " (" + options::GetReportSectionCode(kind, section) + ")";
      ASSERT_GT(entry.size(), code.size());
      EXPECT_EQ(entry.substr(entry.size() - code.size()), code);
      EXPECT_EQ(*options::CatalogueSectionTitle(kind, section, true) + code, entry);
    }
  }
}

TEST(SectionCatalogue, RunTitlesNameTheSideAndTheTargetsDirectives) {
  EXPECT_EQ("Conditional symbols/expressions that were evaluated as true ($IFDEF)",
            options::SectionTitle(31, 3, {.compiler_target = options::kDelphi6 - 1}));
  EXPECT_EQ("Conditional symbols/expressions that were evaluated as false ($IF/$IFDEF/$ELSEIF)",
            options::SectionTitle(31, 4, {.compiler_target = options::kDelphi6}));
  EXPECT_EQ("Conditional symbols/expressions that were evaluated as true", *options::CatalogueSectionTitle(31, 3, true));
  EXPECT_EQ("Unnecessary $DEFINE/$UNDEF", options::SectionTitle(31, 5, {.compiler_target = options::kDelphi6}));
  EXPECT_EQ("Vertical alignment right (max allowed space is 10 pixels)",
            options::SectionTitle(45, 2, {.control_alignment_left = false}));
  EXPECT_EQ("Metrics", options::SectionTitle(12, 1, {}));
  EXPECT_EQ("", options::SectionTitle(12, 2, {}));
  EXPECT_EQ("", options::SectionTitle(21, 1, {}));  // Subprogram Index: no numbered sections
}

// No report keeps titles of its own: what each report object gives for its
// numbered sections is the table's title, and nothing past the last.
TEST(SectionCatalogue, ReportsTakeTheirTitlesFromTheTable) {
  const auto& classes = reports::StandardReportClasses();
  for (int kind = 1; kind <= options::kReportKindCount; ++kind) {
    const int count = options::SectionCountOfKind(kind);
    const reports::framework::TReportClass* report_class = classes.ReportClassOfKind(kind);
    if (count == 0 || !report_class || !report_class->CreateForLookup) continue;
    const auto report = report_class->CreateForLookup(reports::framework::TReportFormat::kText);
    for (int section = 1; section <= count; ++section) {
      SCOPED_TRACE(options::GetReportSectionCode(kind, section));
      EXPECT_EQ(options::SectionTitle(kind, section, {.compiler_target = options::kDefaultCompilerTarget}),
                report->GetSectionTitle(section));
    }
    if (kind != 12 && kind != 13)  // Totals names its page "Metrics" whatever it is asked
      EXPECT_EQ("", report->GetSectionTitle(count + 1)) << kind;
  }
}

}  // namespace
