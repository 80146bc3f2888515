/*
 * Answers questions about report kinds from a table built at compile time, whose section counts
 * come from the section table. Lookups by number index the table directly, which works only while
 * row i holds kind i + 1; a static_assert enforces this. Codes such as "WARN5" are built and
 * parsed here, and parsing relies on the four-letter code length and the section counts. The
 * hit-count and default-set rules are read from flags on the section rows.
 */
#include "options/report_kinds.h"

#include <array>
#include <charconv>

#include "foundation/string_utils.h"
#include "options/section_table.h"

namespace options {
namespace {

using enum ReportGroup;

// A new kind goes at the end and needs kReportKindCount raised, since the position is the number.
// An empty fourth or fifth column means that the kind has no such key. Kinds 4 and 54 can share
// the key "Warnings" because they are stored in different files; their codes must differ, as
// ReportCodeToKind returns the first match.
constexpr std::array<ReportKindInfo, kReportKindCount> kKindRows = {{
    {1, "CONT", "Contents", "", "", kGeneral},
    {2, "STAT", "Status", "", "", kGeneral},
    {3, "STWA", "Strong Warnings", "StrongWarnings", "StrongWarningsReportSections", kGeneral},
    {4, "WARN", "Warnings", "Warnings", "WarningsReportSections", kGeneral},
    {5, "OPTI", "Optimization", "Optimization", "OptimizationReportSections", kGeneral},
    {6, "MEMO", "Memory", "Memory", "MemoryReportSections", kGeneral},
    {7, "REDU", "Code Reduction", "Reduction", "ReductionReportSections", kGeneral},
    {8, "CONV", "Convention Compliance", "Convention", "ConventionReportSections", kGeneral},
    {9, "INCA", "Inconsistent Case", "InconsistentCase", "InconsistentCaseReportSections", kGeneral},
    {10, "PREF", "Prefix", "Prefix", "", kGeneral},
    {11, "NEXT", "NextGen Readiness", "NextGen", "NextGenReportSections", kGeneral},
    {12, "TOTA", "Totals", "Totals", "TotalReportSections", kMetrics},
    {13, "MTOT", "Module Totals", "ModuleTotals", "ModuleTotalReportSections", kMetrics},
    {14, "COMP", "Complexity", "Complexity", "ComplexityReportSections", kMetrics},
    {15, "OOME", "Object-oriented Metrics", "OOMetrics", "OOMetricsReportSections", kMetrics},
    {16, "MODU", "Modules", "Modules", "ModulesReportSections", kReference},
    {17, "IDEN", "Identifiers", "Identifiers", "IdentifiersReportSections", kReference},
    {18, "DUPI", "Duplicate Identifiers", "DupIdentifiers", "DupIdentifiersReportSections", kReference},
    {19, "SIMI", "Similarity", "Similarity", "SimilarityReportSections", kReference},
    {20, "LSTR", "Literal Strings and Numbers", "LiteralStrings", "LiteralStringsReportSections", kReference},
    {21, "SUBI", "Subprogram Index", "SubProgramIndex", "", kReference},
    {22, "BIND", "Bindings", "Binding", "", kReference},
    {23, "THPA", "Third-party Dependencies", "ThirdParty", "ThirdPartyReportSections", kReference},
    {24, "MOCA", "Most Called", "MostCalled", "", kReference},
    {25, "CTRE", "Call Tree", "CallTree", "", kReference},
    {26, "CIND", "Call Index", "CallIndex", "", kReference},
    {27, "RCTR", "Reverse Call Tree", "ReverseCallTree", "", kReference},
    {28, "EXCP", "Exception", "Exception", "ExceptionReportSections", kReference},
    {29, "BXRE", "Brief Cross-reference", "BriefCrossRef", "", kReference},
    {30, "XREF", "Cross-reference", "CrossRef", "", kReference},
    {31, "COND", "Conditional Symbols", "CondSymbols", "CondSymbolsReportSections", kReference},
    {32, "DIRE", "Directives", "Directives", "DirectivesReportSections", kReference},
    {33, "TODO", "To-Do", "Todo", "TodoReportSections", kReference},
    {34, "UOUT", "Used Outside Unit", "UsedOutside", "UsedOutsideReportSections", kReference},
    {35, "USES", "Uses", "Uses", "UsesReportSections", kReference},
    {36, "MCTR", "Module Call Tree", "ModuleCallTree", "", kReference},
    {37, "HELP", "Help", "Help", "HelpReportSections", kReference},
    {38, "SEAR", "Searched Strings", "SearchedStrings", "SearchedStringsReportSections", kReference},
    {39, "MAPF", "Map File", "MapFile", "MapFileReportSections", kReference},
    {40, "CLIX", "Class Index", "ClassIndex", "", kClass},
    {41, "CLSU", "Class Summary", "ClassSummary", "", kClass},
    {42, "CLHI", "Class Hierarchy", "ClassHier", "", kClass},
    {43, "CLOF", "Class Field Access", "ClassOutsideField", "", kClass},
    {44, "COIN", "Control Index", "ControlIndex", "ControlIndexReportSections", kControl},
    {45, "COAL", "Control Alignment", "ControlAlignment", "ControlAlignmentReportSections", kControl},
    {46, "COSI", "Control Size", "ControlSize", "ControlSizeReportSections", kControl},
    {47, "COTA", "Control Tab Order", "ControlTabOrder", "ControlTabOrderReportSections", kControl},
    {48, "COWA", "Control Warnings", "ControlWarnings", "ControlWarningsReportSections", kControl},
    {49, "PRVA", "Property Value", "PropertyValue", "PropertyReportSections", kControl},
    {50, "MIPR", "Missing Property Value", "MissingProperty", "MissingPropertyReportSections", kControl},
    {51, "FORM", "Form", "Form", "", kControl},
    {52, "EVEN", "Events", "Events", "EventsReportSections", kControl},
    // Clone's hits count towards the Reference group.
    {53, "CLON", "Clone", "Clone", "CloneReportSections", kReference},
    // The multi-project kinds live in the multi-project file's "MultiReports".
    {54, "MWAR", "Warnings", "Warnings", "WarningsReportSections", kGeneral},
    {55, "MOPT", "Optimization", "Optimization", "OptimizationReportSections", kGeneral},
    {56, "MRED", "Reduction", "Reduction", "ReductionReportSections", kGeneral},
    {57, "MUSE", "Uses", "Uses", "UsesReportSections", kGeneral},
}};

// The rows with their section counts, which the section table gives.
constexpr std::array<ReportKindInfo, kReportKindCount> WithSectionCounts(std::array<ReportKindInfo, kReportKindCount> rows) {
  // Works on its own copy of the rows, passed by value, and returns it, so the whole step can run
  // at compile time.
  for (ReportKindInfo& row : rows) row.section_count = static_cast<int>(SectionsOfKind(row.kind).size());
  return rows;
}
// Lookups must use this table and not kKindRows, where section_count is still 0 and
// ParseReportSectionCode would refuse every numbered section.
constexpr std::array<ReportKindInfo, kReportKindCount> kKinds = WithSectionCounts(kKindRows);

// In kind order, four-letter codes, and every section code of a kind made of
// the kind's own code.
constexpr bool KindsInOrder() {
  // Checks what the lookups take for granted: FindReportKind indexes by kind - 1, and
  // ParseReportSectionCode cuts the code after four characters.
  for (int i = 0; i < kReportKindCount; ++i) {
    if (kKinds[i].kind != i + 1 || kKinds[i].code.size() != 4) return false;
    // Ties the two tables together: a section row of kind 4 has to start with "WARN", so a row
    // filed under the wrong kind is caught.
    for (const TSectionRow& row : SectionsOfKind(kKinds[i].kind))
      if (row.code.substr(0, 4) != kKinds[i].code) return false;
  }
  return true;
}
// A misplaced row or a code of the wrong length stops the build here instead of giving wrong
// lookups at run time.
static_assert(KindsInOrder());

}  // namespace

// The span points at static data and stays valid for the whole run.
std::span<const ReportKindInfo> AllReportKinds() { return kKinds; }

// The range test comes before the indexing, so 0 and 58 give nullptr, while 4 gives the row at
// index 3. The pointer refers to static data; callers do not free it.
const ReportKindInfo* FindReportKind(int kind) {
  return (kind >= 1 && kind <= kReportKindCount) ? &kKinds[kind - 1] : nullptr;
}

// The whole text has to equal the code: "warn" gives 4, but "WARN5" gives nullopt, which is why
// ParseReportSectionCode passes only the first four characters.
std::optional<int> ReportCodeToKind(std::string_view code) {
  for (const ReportKindInfo& info : kKinds)
    if (foundation::SameText(code, info.code)) return info.kind;
  return std::nullopt;
}

std::string ReportNameOfKind(int kind) {
  const ReportKindInfo* info = FindReportKind(kind);
  return info ? std::string(info->name) : std::string();
}

// The 0 for an unknown kind makes a test against 1..count fail for every section.
int SectionCountOfKind(int kind) {
  const ReportKindInfo* info = FindReportKind(kind);
  return info ? info->section_count : 0;
}

// Only the kind is checked; the section number is appended as given, without a look at the kind's
// section count. For kind 4, section 5 gives "WARN5" and kWholeReport gives "WARN".
std::string GetReportSectionCode(int kind, int section) {
  const ReportKindInfo* info = FindReportKind(kind);
  if (!info) return {};
  std::string code(info->code);
  if (section != kWholeReport) code += std::to_string(section);
  return code;
}

std::optional<SectionRef> ParseReportSectionCode(std::string_view text) {
  // Needed before substr(4) below, which throws when the text is shorter than four characters.
  if (text.size() < 4) return std::nullopt;
  std::optional<int> kind = ReportCodeToKind(text.substr(0, 4));
  if (!kind) return std::nullopt;
  std::string_view digits = text.substr(4);
  // Returning here for a bare code also guarantees that digits.front() below has a character to
  // read.
  if (digits.empty()) return SectionRef{*kind, kWholeReport};
  int section = 0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), section);
  // from_chars stops at the first character that is not part of the number, so "WARN5x" leaves ptr
  // short of the end and is refused. A number too large for int sets ec. Leading zeros pass:
  // "WARN05" is section 5.
  if (ec != std::errc() || ptr != digits.data() + digits.size() || digits.front() == '+') return std::nullopt;
  // from_chars accepts a minus sign, so "WARN-1" gets this far. Without the lower bound its -1
  // would equal kWholeReport and be taken for the whole report.
  if (section < 1 || section > SectionCountOfKind(*kind)) return std::nullopt;
  return SectionRef{*kind, section};
}

// For Complexity, whose section 2 alone counts, kWholeReport and section 2 give true and section 1
// gives false.
bool HitsUsed(int kind, int section) {
  if (section != kWholeReport) {
    const TSectionRow* row = FindSectionRow(kind, section);
    // A section without a row in the table keeps no counts; the null test also guards the read of
    // its flags.
    return row && !(row->flags & kNoHitCount);
  }
  // One counting section is enough for the whole report; a kind without section rows falls through
  // to false.
  for (const TSectionRow& row : SectionsOfKind(kind))
    if (!(row.flags & kNoHitCount)) return true;
  return false;
}

// Each marked row sets bit number - 1: sections 1 and 3 alone would give binary 101, which is 5. A
// kind with no marked rows gets 0, the empty set. SetDefaultReportSelection stores the result for
// kinds 3..53.
TSectionSet DefaultSectionSet(int kind) {
  TSectionSet set = 0;
  for (const TSectionRow& row : SectionsOfKind(kind))
    if (row.flags & kOnByDefault) set = IncludeSection(set, row.number);
  return set;
}

}  // namespace options
