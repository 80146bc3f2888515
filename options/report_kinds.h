// The 57 report kinds: number, four-letter code, name, the project-file keys
// that switch a kind on and hold its section set, its report group, and the
// section count, hit-count and default-section rules that the section table
// (options/section_table.h) gives.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace options {

// The report kinds by number; the number is the kind's row in the table below
// and its key in the option files.
enum class TReportKind : int {
  kContents = 1,
  kStatus = 2,
  kStrongWarnings = 3,
  kWarnings = 4,
  kOptimization = 5,
  kMemory = 6,
  kCodeReduction = 7,
  kConventionCompliance = 8,
  kInconsistentCase = 9,
  kPrefix = 10,
  kNextGenReadiness = 11,
  kTotals = 12,
  kModuleTotals = 13,
  kComplexity = 14,
  kOOMetrics = 15,
  kModules = 16,
  kIdentifiers = 17,
  kDuplicateIdentifiers = 18,
  kSimilarity = 19,
  kLiteralStrings = 20,
  kSubprogramIndex = 21,
  kBindings = 22,
  kThirdParty = 23,
  kMostCalled = 24,
  kCallTree = 25,
  kCallIndex = 26,
  kReverseCallTree = 27,
  kException = 28,
  kBriefCrossReference = 29,
  kCrossReference = 30,
  kConditionalSymbols = 31,
  kDirectives = 32,
  kToDo = 33,
  kUsedOutsideUnit = 34,
  kUses = 35,
  kModuleCallTree = 36,
  kHelp = 37,
  kSearchedStrings = 38,
  kMapFile = 39,
  kClassIndex = 40,
  kClassSummary = 41,
  kClassHierarchy = 42,
  kClassFieldAccess = 43,
  kControlIndex = 44,
  kControlAlignment = 45,
  kControlSize = 46,
  kControlTabOrder = 47,
  kControlWarnings = 48,
  kPropertyValue = 49,
  kMissingPropertyValue = 50,
  kForm = 51,
  kEvents = 52,
  kClone = 53,
  kMultiWarnings = 54,
  kMultiOptimization = 55,
  kMultiReduction = 56,
  kMultiUses = 57,
};
constexpr int Code(TReportKind k) { return static_cast<int>(k); }

inline constexpr int kReportKindCount = 57;    // kinds 1..57
// Kinds 3..53 are a project's own reports (Contents and Status always run);
// 54..57 run in multi-project runs.
inline constexpr int kFirstProjectReportKind = Code(TReportKind::kStrongWarnings);
inline constexpr int kLastProjectReportKind = Code(TReportKind::kClone);
inline constexpr int kFirstMultiReportKind = Code(TReportKind::kMultiWarnings);

// Report groups as the report tree and the group totals number them.
enum class ReportGroup : int { kGeneral = 0, kMetrics = 1, kReference = 2, kClass = 3, kControl = 4 };
constexpr int Code(ReportGroup g) { return static_cast<int>(g); }

struct ReportKindInfo {
  int kind;
  std::string_view code;          // "WARN"
  std::string_view name;          // "Warnings"; the title adds " Report"
  std::string_view on_key;        // on/off key of the report section; "" for kinds 1 and 2
  std::string_view sections_key;  // section-set key; "" when the kind keeps no set
  ReportGroup group;
  int section_count = 0;          // numbered sections, from the section table; 0 when none
};

// Rows for kinds 1..57 (row i holds kind i + 1).
std::span<const ReportKindInfo> AllReportKinds();
// nullptr for a kind outside 1..57.
const ReportKindInfo* FindReportKind(int kind);
// The kind of a four-letter code, compared without letter case.
std::optional<int> ReportCodeToKind(std::string_view code);

std::string ReportNameOfKind(int kind);   // "" outside 1..57
int SectionCountOfKind(int kind);          // 0 outside 1..57 and for "none"

// The section number that stands for a whole report (every section of it).
inline constexpr int kWholeReport = -1;

// The kind's code followed by the section number ("WARN5"); the bare code for
// kWholeReport. Empty for an unknown kind.
std::string GetReportSectionCode(int kind, int section);

struct SectionRef {
  int kind;
  int section;  // kWholeReport for a bare report code
  bool operator==(const SectionRef&) const = default;
};
// "warn5" -> {4, 5}, "STWA" -> {3, -1}. nullopt for an unknown code, a
// section outside 1..the kind's section count, or trailing junk.
std::optional<SectionRef> ParseReportSectionCode(std::string_view text);

// Whether a kind (some section of it, for kWholeReport) or a section keeps hit
// counts: the section table's rows not marked kNoHitCount. Complexity counts
// section 2 only, Modules every section but 2, Uses every section but 4 to 6.
bool HitsUsed(int kind, int section);

// The 64-bit set of enabled sections of one kind: bit s-1 stands for section s.
using TSectionSet = std::uint64_t;
// Sections 1..64 fit a section set; the section table holds no kind with more.
inline constexpr int kMaxSections = std::numeric_limits<TSectionSet>::digits;

constexpr bool SectionInSet(TSectionSet set, int section) {
  return section >= 1 && section <= kMaxSections && (set >> (section - 1)) & 1u;
}
constexpr TSectionSet IncludeSection(TSectionSet set, int section) {
  return (section >= 1 && section <= kMaxSections) ? set | (TSectionSet{1} << (section - 1)) : set;
}
constexpr TSectionSet ExcludeSection(TSectionSet set, int section) {
  return (section >= 1 && section <= kMaxSections) ? set & ~(TSectionSet{1} << (section - 1)) : set;
}
// The set of sections 1..count.
constexpr TSectionSet AllSectionsUpTo(int count) {
  return count <= 0 ? 0 : count >= kMaxSections ? ~TSectionSet{0} : (TSectionSet{1} << count) - 1;
}

// The default section set of a kind: its section rows marked kOnByDefault.
// One set serves both a new project and the "defaults" button: Clone and the
// multi-project kinds get the sets that the default report selection gives them.
TSectionSet DefaultSectionSet(int kind);

}  // namespace options
