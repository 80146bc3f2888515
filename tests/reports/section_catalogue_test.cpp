// The sections dialog's catalogue: the kinds that have a list, their entries,
// and the entries made at run time.
#include <gtest/gtest.h>

#include "options/report_kinds.h"
#include "options/section_catalogue.h"

namespace {

TEST(SectionCatalogue, ThirtyThreeKindsWithTwoHundredFiftyTwoEntries) {
  int kinds = 0, entries = 0;
  for (int kind = 1; kind <= options::kReportKindCount; ++kind) {
    const auto list = options::SectionCatalogue(kind, true);
    if (list.empty()) continue;
    ++kinds;
    entries += static_cast<int>(list.size());
  }
  EXPECT_EQ(options::kCataloguedKindCount, kinds);
  EXPECT_EQ(252, entries);
  EXPECT_EQ("Vertical alignment right (max allowed space is 10 pixels) (COAL2)",
            options::SectionCatalogue(45, false)[1]);
  EXPECT_EQ("Vertical alignment left (max allowed space is 10 pixels)",
            options::CatalogueSectionTitle(45, 2, true).value());
  EXPECT_EQ("Possible bad typecast (consider using \"as\" for objects)",
            options::CatalogueSectionTitle(3, 6, true).value());
  EXPECT_FALSE(options::CatalogueSectionTitle(4, 64, true).has_value());
  EXPECT_TRUE(options::SectionCatalogue(12, true).empty());
}

TEST(SectionCatalogue, EveryEntryNamesItsOwnSectionCode) {
  for (int kind = 1; kind <= options::kReportKindCount; ++kind) {
    const auto list = options::SectionCatalogue(kind, true);
    for (int section = 1; section <= static_cast<int>(list.size()); ++section) {
      SCOPED_TRACE(list[static_cast<std::size_t>(section - 1)]);
      EXPECT_NE(std::string::npos,
                list[static_cast<std::size_t>(section - 1)].find(options::GetReportSectionCode(kind, section)));
    }
    if (!list.empty()) {
      EXPECT_EQ(options::SectionCountOfKind(kind), static_cast<int>(list.size())) << kind;
    }
  }
}

}  // namespace
