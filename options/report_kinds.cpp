#include "options/report_kinds.h"

#include <array>
#include <charconv>

#include "foundation/string_utils.h"

namespace options {
namespace {

using enum ReportGroup;

constexpr std::array<ReportKindInfo, kReportKindCount> kKinds = {{
    {1, "CONT", "Contents", 0, "", "", kGeneral},
    {2, "STAT", "Status", 0, "", "", kGeneral},
    {3, "STWA", "Strong Warnings", 10, "StrongWarnings", "StrongWarningsReportSections", kGeneral},
    {4, "WARN", "Warnings", 63, "Warnings", "WarningsReportSections", kGeneral},
    {5, "OPTI", "Optimization", 11, "Optimization", "OptimizationReportSections", kGeneral},
    {6, "MEMO", "Memory", 7, "Memory", "MemoryReportSections", kGeneral},
    {7, "REDU", "Code Reduction", 24, "Reduction", "ReductionReportSections", kGeneral},
    {8, "CONV", "Convention Compliance", 22, "Convention", "ConventionReportSections", kGeneral},
    {9, "INCA", "Inconsistent Case", 3, "InconsistentCase", "InconsistentCaseReportSections", kGeneral},
    {10, "PREF", "Prefix", 0, "Prefix", "", kGeneral},
    {11, "NEXT", "NextGen Readiness", 3, "NextGen", "NextGenReportSections", kGeneral},
    {12, "TOTA", "Totals", 1, "Totals", "TotalReportSections", kMetrics},
    {13, "MTOT", "Module Totals", 1, "ModuleTotals", "ModuleTotalReportSections", kMetrics},
    {14, "COMP", "Complexity", 24, "Complexity", "ComplexityReportSections", kMetrics},
    {15, "OOME", "Object-oriented Metrics", 6, "OOMetrics", "OOMetricsReportSections", kMetrics},
    {16, "MODU", "Modules", 5, "Modules", "ModulesReportSections", kReference},
    {17, "IDEN", "Identifiers", 3, "Identifiers", "IdentifiersReportSections", kReference},
    {18, "DUPI", "Duplicate Identifiers", 2, "DupIdentifiers", "DupIdentifiersReportSections", kReference},
    {19, "SIMI", "Similarity", 1, "Similarity", "SimilarityReportSections", kReference},
    {20, "LSTR", "Literal Strings and Numbers", 5, "LiteralStrings", "LiteralStringsReportSections", kReference},
    {21, "SUBI", "Subprogram Index", 0, "SubProgramIndex", "", kReference},
    {22, "BIND", "Bindings", 0, "Binding", "", kReference},
    {23, "THPA", "Third-party Dependencies", 5, "ThirdParty", "ThirdPartyReportSections", kReference},
    {24, "MOCA", "Most Called", 1, "MostCalled", "", kReference},
    {25, "CTRE", "Call Tree", 0, "CallTree", "", kReference},
    {26, "CIND", "Call Index", 0, "CallIndex", "", kReference},
    {27, "RCTR", "Reverse Call Tree", 0, "ReverseCallTree", "", kReference},
    {28, "EXCP", "Exception", 2, "Exception", "ExceptionReportSections", kReference},
    {29, "BXRE", "Brief Cross-reference", 0, "BriefCrossRef", "", kReference},
    {30, "XREF", "Cross-reference", 0, "CrossRef", "", kReference},
    {31, "COND", "Conditional Symbols", 7, "CondSymbols", "CondSymbolsReportSections", kReference},
    {32, "DIRE", "Directives", 5, "Directives", "DirectivesReportSections", kReference},
    {33, "TODO", "To-Do", 2, "Todo", "TodoReportSections", kReference},
    {34, "UOUT", "Used Outside Unit", 1, "UsedOutside", "UsedOutsideReportSections", kReference},
    {35, "USES", "Uses", 8, "Uses", "UsesReportSections", kReference},
    {36, "MCTR", "Module Call Tree", 0, "ModuleCallTree", "", kReference},
    {37, "HELP", "Help", 3, "Help", "HelpReportSections", kReference},
    {38, "SEAR", "Searched Strings", 2, "SearchedStrings", "SearchedStringsReportSections", kReference},
    {39, "MAPF", "Map File", 2, "MapFile", "MapFileReportSections", kReference},
    {40, "CLIX", "Class Index", 0, "ClassIndex", "", kClass},
    {41, "CLSU", "Class Summary", 0, "ClassSummary", "", kClass},
    {42, "CLHI", "Class Hierarchy", 0, "ClassHier", "", kClass},
    {43, "CLOF", "Class Field Access", 0, "ClassOutsideField", "", kClass},
    {44, "COIN", "Control Index", 1, "ControlIndex", "ControlIndexReportSections", kControl},
    {45, "COAL", "Control Alignment", 2, "ControlAlignment", "ControlAlignmentReportSections", kControl},
    {46, "COSI", "Control Size", 2, "ControlSize", "ControlSizeReportSections", kControl},
    {47, "COTA", "Control Tab Order", 2, "ControlTabOrder", "ControlTabOrderReportSections", kControl},
    {48, "COWA", "Control Warnings", 8, "ControlWarnings", "ControlWarningsReportSections", kControl},
    {49, "PRVA", "Property Value", 1, "PropertyValue", "PropertyReportSections", kControl},
    {50, "MIPR", "Missing Property Value", 1, "MissingProperty", "MissingPropertyReportSections", kControl},
    {51, "FORM", "Form", 0, "Form", "", kControl},
    {52, "EVEN", "Events", 2, "Events", "EventsReportSections", kControl},
    // Clone's hits count towards the Reference group.
    {53, "CLON", "Clone", 2, "Clone", "CloneReportSections", kReference},
    // The multi-project kinds live in the multi-project file's "MultiReports".
    {54, "MWAR", "Warnings", 2, "Warnings", "WarningsReportSections", kGeneral},
    {55, "MOPT", "Optimization", 1, "Optimization", "OptimizationReportSections", kGeneral},
    {56, "MRED", "Reduction", 4, "Reduction", "ReductionReportSections", kGeneral},
    {57, "MUSE", "Uses", 3, "Uses", "UsesReportSections", kGeneral},
}};

constexpr bool KindsInOrder() {
  for (int i = 0; i < kReportKindCount; ++i)
    if (kKinds[i].kind != i + 1 || kKinds[i].code.size() != 4) return false;
  return true;
}
static_assert(KindsInOrder());

}  // namespace

std::span<const ReportKindInfo> AllReportKinds() { return kKinds; }

const ReportKindInfo* FindReportKind(int kind) {
  return (kind >= 1 && kind <= kReportKindCount) ? &kKinds[kind - 1] : nullptr;
}

std::optional<int> ReportCodeToKind(std::string_view code) {
  for (const ReportKindInfo& info : kKinds)
    if (foundation::SameText(code, info.code)) return info.kind;
  return std::nullopt;
}

std::string ReportNameOfKind(int kind) {
  const ReportKindInfo* info = FindReportKind(kind);
  return info ? std::string(info->name) : std::string();
}

int SectionCountOfKind(int kind) {
  const ReportKindInfo* info = FindReportKind(kind);
  return info ? info->section_count : 0;
}

std::string GetReportSectionCode(int kind, int section) {
  const ReportKindInfo* info = FindReportKind(kind);
  if (!info) return {};
  std::string code(info->code);
  if (section != kWholeReport) code += std::to_string(section);
  return code;
}

std::optional<SectionRef> ParseReportSectionCode(std::string_view text) {
  if (text.size() < 4) return std::nullopt;
  std::optional<int> kind = ReportCodeToKind(text.substr(0, 4));
  if (!kind) return std::nullopt;
  std::string_view digits = text.substr(4);
  if (digits.empty()) return SectionRef{*kind, kWholeReport};
  int section = 0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), section);
  if (ec != std::errc() || ptr != digits.data() + digits.size() || digits.front() == '+') return std::nullopt;
  if (section < 1 || section > SectionCountOfKind(*kind)) return std::nullopt;
  return SectionRef{*kind, section};
}

bool HitsUsed(int kind, int section) {
  bool counts = (kind >= 3 && kind <= 9) || kind == 11 || kind == 14 || (kind >= 16 && kind <= 20) ||
                kind == 23 || kind == 24 || (kind >= 31 && kind <= 35) || (kind >= 37 && kind <= 39) ||
                (kind >= 44 && kind <= 50) || (kind >= 52 && kind <= 57);
  if (!counts || section == kWholeReport) return counts;
  switch (static_cast<TReportKind>(kind)) {
    case TReportKind::kComplexity: return section == 2;
    case TReportKind::kModules: return section != 2;
    case TReportKind::kUses: return section != 4 && section != 5 && section != 6;
    default: return true;
  }
}

TSectionSet DefaultSectionSet(int kind) {
  switch (kind) {
    case 3: case 4: case 5: case 6: case 7:
    case 11: case 12: case 13: case 14: case 15:
    case 19: case 23: case 31: case 32: case 34: case 37:
    case 44: case 45: case 46: case 47: case 48: case 49: case 50:
    case 55:
      return 1;
    case 8: return 0x3FFFFF;  // sections 1 to 22
    case 9: case 17: return 7;
    case 16: return 31;
    case 18: case 28: case 33: case 38: case 39: case 52: case 53: case 54:
      return 3;
    case 20: case 56: return 15;
    case 35: return 255;
    case 57: return 7;
    default: return 0;
  }
}

}  // namespace options
