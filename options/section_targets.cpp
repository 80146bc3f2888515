#include "options/section_targets.h"

#include <array>

#include "options/compiler_targets.h"
#include "options/project_options.h"
#include "options/report_kinds.h"

namespace options {

namespace {

struct TSectionTarget {
  TReportKind kind;
  int section;
  int first_target;
};

constexpr std::array<TSectionTarget, 17> kSectionTargets = {{
    // Borland Pascal 7 has no properties.
    {TReportKind::kStrongWarnings, 1, kDelphi1},
    // Generics came with Delphi 2009, out parameters with Delphi 3.
    {TReportKind::kStrongWarnings, 9, kDelphi2009},
    {TReportKind::kStrongWarnings, 10, kDelphi3},
    // Interfaces came with Delphi 3.
    {TReportKind::kWarnings, 53, kDelphi3},
    // Inline variables came with Delphi 10.3.
    {TReportKind::kOptimization, 10, kDelphi10_3},
    {TReportKind::kOptimization, 11, kDelphi10_3},
    // Borland Pascal 7 has no try statements: nothing there can be protected.
    {TReportKind::kMemory, 1, kDelphi1},
    {TReportKind::kMemory, 2, kDelphi1},
    {TReportKind::kMemory, 3, kDelphi1},
    {TReportKind::kCodeReduction, 18, kDelphi3},
    // The hint directives came with Delphi 6, experimental with Delphi 2006
    // and inline routines with Delphi 2005.
    {TReportKind::kDirectives, 1, kDelphi6},
    {TReportKind::kDirectives, 2, kDelphi2006},
    {TReportKind::kDirectives, 3, kDelphi6},
    {TReportKind::kDirectives, 4, kDelphi6},
    {TReportKind::kDirectives, 5, kDelphi2005},
    // Delphi 5 brought the IDE's to-do list.
    {TReportKind::kToDo, 1, kDelphi5},
    {TReportKind::kToDo, 2, kDelphi5},
}};

}  // namespace

int SectionFirstTarget(int kind, int section) {
  for (const TSectionTarget& row : kSectionTargets)
    if (Code(row.kind) == kind && row.section == section) return row.first_target;
  return kBorlandPascal7;
}

std::string SectionNotExaminedBeforeParse(int kind, int section, const TProjectOptions& o) {
  if (!SectionExaminedForTarget(kind, section, o.Parser.Compiler)) return "for " + GetCompilerTargetName(o.Parser.Compiler);
  switch (static_cast<TReportKind>(kind)) {
    // "Used only inside its unit" is said only when every unit that might
    // use it was parsed.
    case TReportKind::kWarnings:
      if (section != 1 && section != 2) return {};
      if (o.Parser.FilesParsed == Code(TFilesParsed::kMainAndDirect))
        return "when only main file and directly used are parsed";
      if (o.Parser.FilesParsed == Code(TFilesParsed::kMainOnly)) return "when only main file is parsed";
      return {};
    case TReportKind::kMapFile:
      return o.MapReportIncludePath.empty() ? "because map file not set" : "";
    case TReportKind::kSearchedStrings:
      if (o.SearchStrings)
        for (const std::string& s : *o.SearchStrings)
          if (!s.empty()) return {};
      return "because no search strings set";
    case TReportKind::kHelp:
      return section != 1 && o.HelpReportIncludePath.empty() ? "because help context include file not set" : "";
    default: return {};
  }
}

}  // namespace options
