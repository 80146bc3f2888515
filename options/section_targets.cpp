/*
 * Gives the reason a report section will not be examined, from the section table and the run's
 * options. The compiler target is tested first and the settings of the report kind after it, so a
 * section with two obstacles names the target alone.
 */
#include "options/section_targets.h"

#include "options/compiler_targets.h"
#include "options/project_options.h"
#include "options/report_kinds.h"
#include "options/section_table.h"

namespace options {

int SectionFirstTarget(int kind, int section) {
  // Without a row the lowest target is the answer, so the comparison in SectionExaminedForTarget
  // lets the section through.
  const TSectionRow* row = FindSectionRow(kind, section);
  return row ? row->first_target : kBorlandPascal7;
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
      // The list may be unset. An unset list, an empty one and one holding nothing but empty
      // strings all give the reason.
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
