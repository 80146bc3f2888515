/*
 * Pins the table of report kinds and the helpers that work from it. Kinds are numbered from 1 to
 * 57 and have a four-letter code each; a section code adds the section number, and -1 stands for
 * the report as a whole. The tests turn numbers into codes and back, compare selected rows with
 * fixed values, and check which sections count hits. Section sets are 64-bit masks in which
 * section 1 is the lowest bit, so the tests also cover both ends of that range. Project files use
 * these codes and option keys, so a changed row affects files already saved.
 */
#include "options/report_kinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace options {
namespace {

TEST(OptionsReportKinds, CodeAndKindRoundTripForAllKinds) {
  std::set<std::string> codes;
  for (int kind = 1; kind <= kReportKindCount; ++kind) {
    SCOPED_TRACE(kind);
    const ReportKindInfo* info = FindReportKind(kind);
    ASSERT_NE(info, nullptr);
    // insert reports false for a code already in the set, so two kinds sharing a code fail here,
    // at the second of them.
    EXPECT_TRUE(codes.insert(std::string(info->code)).second);
    EXPECT_EQ(ReportCodeToKind(info->code), kind);
    // For kind 4 the whole-report code is "WARN", which must parse back to section -1 and not to 0
    // or 1. The loop below does nothing for kinds without sections.
    EXPECT_EQ(ParseReportSectionCode(GetReportSectionCode(kind, -1)), (SectionRef{kind, -1}));
    for (int s = 1; s <= info->section_count; ++s)
      EXPECT_EQ(ParseReportSectionCode(GetReportSectionCode(kind, s)), (SectionRef{kind, s}));
  }
  EXPECT_EQ(codes.size(), 57u);
}

// A kind named in code is the row with that kind's code.
TEST(OptionsReportKinds, NamedKindsAreTheirRows) {
  const struct { TReportKind kind; const char* code; } kCases[] = {
      {TReportKind::kContents, "CONT"},
      {TReportKind::kStatus, "STAT"},
      {TReportKind::kStrongWarnings, "STWA"},
      {TReportKind::kWarnings, "WARN"},
      {TReportKind::kOptimization, "OPTI"},
      {TReportKind::kMemory, "MEMO"},
      {TReportKind::kCodeReduction, "REDU"},
      {TReportKind::kConventionCompliance, "CONV"},
      {TReportKind::kInconsistentCase, "INCA"},
      {TReportKind::kPrefix, "PREF"},
      {TReportKind::kNextGenReadiness, "NEXT"},
      {TReportKind::kTotals, "TOTA"},
      {TReportKind::kModuleTotals, "MTOT"},
      {TReportKind::kComplexity, "COMP"},
      {TReportKind::kOOMetrics, "OOME"},
      {TReportKind::kModules, "MODU"},
      {TReportKind::kIdentifiers, "IDEN"},
      {TReportKind::kDuplicateIdentifiers, "DUPI"},
      {TReportKind::kSimilarity, "SIMI"},
      {TReportKind::kLiteralStrings, "LSTR"},
      {TReportKind::kSubprogramIndex, "SUBI"},
      {TReportKind::kBindings, "BIND"},
      {TReportKind::kThirdParty, "THPA"},
      {TReportKind::kMostCalled, "MOCA"},
      {TReportKind::kCallTree, "CTRE"},
      {TReportKind::kCallIndex, "CIND"},
      {TReportKind::kReverseCallTree, "RCTR"},
      {TReportKind::kException, "EXCP"},
      {TReportKind::kBriefCrossReference, "BXRE"},
      {TReportKind::kCrossReference, "XREF"},
      {TReportKind::kConditionalSymbols, "COND"},
      {TReportKind::kDirectives, "DIRE"},
      {TReportKind::kToDo, "TODO"},
      {TReportKind::kUsedOutsideUnit, "UOUT"},
      {TReportKind::kUses, "USES"},
      {TReportKind::kModuleCallTree, "MCTR"},
      {TReportKind::kHelp, "HELP"},
      {TReportKind::kSearchedStrings, "SEAR"},
      {TReportKind::kMapFile, "MAPF"},
      {TReportKind::kClassIndex, "CLIX"},
      {TReportKind::kClassSummary, "CLSU"},
      {TReportKind::kClassHierarchy, "CLHI"},
      {TReportKind::kClassFieldAccess, "CLOF"},
      {TReportKind::kControlIndex, "COIN"},
      {TReportKind::kControlAlignment, "COAL"},
      {TReportKind::kControlSize, "COSI"},
      {TReportKind::kControlTabOrder, "COTA"},
      {TReportKind::kControlWarnings, "COWA"},
      {TReportKind::kPropertyValue, "PRVA"},
      {TReportKind::kMissingPropertyValue, "MIPR"},
      {TReportKind::kForm, "FORM"},
      {TReportKind::kEvents, "EVEN"},
      {TReportKind::kClone, "CLON"},
      {TReportKind::kMultiWarnings, "MWAR"},
      {TReportKind::kMultiOptimization, "MOPT"},
      {TReportKind::kMultiReduction, "MRED"},
      {TReportKind::kMultiUses, "MUSE"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code);
    // Code turns the enumerator into its kind number. An enumerator moved out of step with the
    // table therefore shows up as the wrong four letters.
    EXPECT_EQ(GetReportSectionCode(Code(c.kind), -1), c.code);
  }
  // A kind added to the table must be added to the list above as well, or the sizes no longer
  // match.
  EXPECT_EQ(std::size(kCases), static_cast<std::size_t>(kReportKindCount));
  // The ranges used in loops over kinds: project reports run from 3 to 53, and the multi-project
  // ones begin at 54. Contents and Status lie before the first range.
  EXPECT_EQ(GetReportSectionCode(kFirstProjectReportKind, -1), "STWA");
  EXPECT_EQ(GetReportSectionCode(kLastProjectReportKind, -1), "CLON");
  EXPECT_EQ(GetReportSectionCode(kFirstMultiReportKind, -1), "MWAR");
}

TEST(OptionsReportKinds, TableRows) {
  // Whether a kind has numbered sections at all; their count is the section table's.
  const struct { int kind; const char* code; const char* name; bool sections; } kCases[] = {
      {1, "CONT", "Contents", false},           {2, "STAT", "Status", false},
      {3, "STWA", "Strong Warnings", true},     {4, "WARN", "Warnings", true},
      {8, "CONV", "Convention Compliance", true}, {10, "PREF", "Prefix", false},
      {14, "COMP", "Complexity", true},         {20, "LSTR", "Literal Strings and Numbers", true},
      {29, "BXRE", "Brief Cross-reference", false}, {33, "TODO", "To-Do", true},
      {35, "USES", "Uses", true},               {48, "COWA", "Control Warnings", true},
      {53, "CLON", "Clone", true},              {54, "MWAR", "Warnings", true},
      {56, "MRED", "Reduction", true},          {57, "MUSE", "Uses", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(GetReportSectionCode(c.kind, -1), c.code);
    EXPECT_EQ(ReportNameOfKind(c.kind), c.name);
    EXPECT_EQ(SectionCountOfKind(c.kind) > 0, c.sections);
  }
  // Numbers just outside 1 to 57 are valid arguments: they give an empty name and no sections, not
  // an error.
  EXPECT_EQ(ReportNameOfKind(0), "");
  EXPECT_EQ(ReportNameOfKind(58), "");
  EXPECT_EQ(SectionCountOfKind(58), 0);
}

TEST(OptionsReportKinds, SectionCodes) {
  EXPECT_EQ(GetReportSectionCode(4, 5), "WARN5");
  EXPECT_EQ(GetReportSectionCode(7, 19), "REDU19");
  EXPECT_EQ(GetReportSectionCode(4, -1), "WARN");
  // An unknown kind gives an empty code even though a section number was passed.
  EXPECT_EQ(GetReportSectionCode(99, 1), "");
  // Letter case does not matter when parsing, while the codes that are built use capitals.
  EXPECT_EQ(ParseReportSectionCode("warn5"), (SectionRef{4, 5}));
  EXPECT_EQ(ParseReportSectionCode("STWA"), (SectionRef{3, -1}));
  // Taken from the table, so the test still meets the last valid section and the first invalid one
  // when a section is added to this kind.
  const int last = SectionCountOfKind(4);
  EXPECT_EQ(ParseReportSectionCode("Warn" + std::to_string(last)), (SectionRef{4, last}));
  const std::string past_last = "WARN" + std::to_string(last + 1);
  // Besides unknown and short codes, section 0, trailing text and signs are refused. "WARN-1"
  // fails although -1 means the whole report inside the program, and "CONT1" fails because
  // Contents has no sections. past_last is a named string so that its c_str() stays valid through
  // the loop.
  for (const char* bad : {"XXXX1", past_last.c_str(), "WARN0", "WAR", "WARN5x", "WARN+5", "", "CONT1", "WARN-1"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(ParseReportSectionCode(bad), std::nullopt);
  }
}

TEST(OptionsReportKinds, HitsUsed) {
  // Some kinds count only certain sections: 14 counts section 2 but not 1, 16 counts 3 but not 2,
  // and 35 leaves out 4 to 6. With section -1 the question is about the report as a whole, so 14
  // answers yes. The unknown kinds 0 and 64 answer no.
  const struct { int kind, section; bool used; } kCases[] = {
      {14, 1, false}, {14, 2, true},  {14, -1, true}, {16, 2, false}, {16, 3, true},
      {35, 4, false}, {35, 5, false}, {35, 6, false}, {35, 7, true},  {35, 1, true},
      {12, -1, false}, {13, 1, false}, {1, -1, false}, {2, -1, false}, {10, -1, false},
      {3, 1, true},   {11, -1, true}, {21, -1, false}, {24, -1, true}, {36, -1, false},
      {51, -1, false}, {52, 1, true}, {57, -1, true}, {64, -1, false}, {0, -1, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.kind << "/" << c.section);
    EXPECT_EQ(HitsUsed(c.kind, c.section), c.used);
  }
}

TEST(OptionsReportKinds, DefaultSectionSets) {
  // The sets are bit masks: 7 is sections 1 to 3, 15 is 1 to 4, 31 is 1 to 5, 255 is 1 to 8 and
  // 0x3FFFFF is 1 to 22. A 0 means that the kind has no sections on by default.
  const struct { int kind; TSectionSet set; } kCases[] = {
      {3, 1},    {8, 0x3FFFFF}, {9, 7},  {16, 31}, {17, 7},  {18, 3},  {20, 15},
      {23, 1},   {35, 255},     {39, 3}, {44, 1},  {50, 1},  {52, 3},  {21, 0},
      {1, 0},    {2, 0},        {30, 0},
      // Clone and the multi-project kinds: the sets the default selection gives.
      {53, 3},   {54, 3},       {55, 1}, {56, 15}, {57, 7},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(DefaultSectionSet(c.kind), c.set);
  }
  // No default set names a section the kind does not have.
  for (int kind = 1; kind <= kReportKindCount; ++kind)
    EXPECT_EQ(DefaultSectionSet(kind) & ~AllSectionsUpTo(SectionCountOfKind(kind)), 0u) << kind;
}

TEST(OptionsReportKinds, SectionSetHelpersUseAll64Bits) {
  TSectionSet set = 0;
  set = IncludeSection(set, 1);
  // Section n is bit n - 1, so 52 and 64 are bits 51 and 63. A mask built with a 32-bit shift
  // would lose them.
  set = IncludeSection(set, 52);
  set = IncludeSection(set, 64);
  EXPECT_TRUE(SectionInSet(set, 52));
  EXPECT_TRUE(SectionInSet(set, 64));
  EXPECT_FALSE(SectionInSet(set, 2));
  // Sections 0 and 65 have no bit. They must be turned away before shifting, since C++ does not
  // define a shift by a negative count or by 64; adding 65 returns the set as it was.
  EXPECT_FALSE(SectionInSet(set, 0));
  EXPECT_FALSE(SectionInSet(set, 65));
  EXPECT_EQ(IncludeSection(set, 65), set);
  set = ExcludeSection(set, 52);
  EXPECT_FALSE(SectionInSet(set, 52));
  // 22 sections give 2^22 - 1. The same formula does not work for 64, where the shift would be as
  // wide as the type, so the full set is checked separately, as is the empty one.
  EXPECT_EQ(AllSectionsUpTo(22), 0x3FFFFFu);
  EXPECT_EQ(AllSectionsUpTo(64), ~TSectionSet{0});
  EXPECT_EQ(AllSectionsUpTo(0), 0u);
}

TEST(OptionsReportKinds, OptionKeysAndGroups) {
  // The key spellings cannot be worked out from the report names: kind 12, Totals, has
  // "TotalReportSections" in the singular, and kind 43 has "ClassOutsideField". An empty key means
  // that the file has no such option for the kind.
  EXPECT_EQ(FindReportKind(12)->sections_key, "TotalReportSections");
  EXPECT_EQ(FindReportKind(49)->sections_key, "PropertyReportSections");
  EXPECT_EQ(FindReportKind(43)->on_key, "ClassOutsideField");
  EXPECT_EQ(FindReportKind(24)->sections_key, "");
  EXPECT_EQ(FindReportKind(1)->on_key, "");
  // Groups do not follow from the order of the numbers: kind 52 belongs to the control reports,
  // while 53, right after it, is a reference report.
  EXPECT_EQ(FindReportKind(53)->group, ReportGroup::kReference);
  EXPECT_EQ(FindReportKind(13)->group, ReportGroup::kMetrics);
  EXPECT_EQ(FindReportKind(41)->group, ReportGroup::kClass);
  EXPECT_EQ(FindReportKind(52)->group, ReportGroup::kControl);
}

}  // namespace
}  // namespace options
