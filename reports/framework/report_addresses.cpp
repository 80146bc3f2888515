/*
 * Turns a report kind and section number into the file and anchor that show them. GetReportUrl
 * takes the file from GetReportFileName, then appends an anchor made from the report name or from
 * the title SectionTitleOfAddress finds. The functions keep no state: project settings arrive in
 * TReportOutput with each call.
 */
#include "reports/framework/report_addresses.h"

#include "foundation/exceptions.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "options/compiler_targets.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "options/section_table.h"
#include "reports/framework/report_base.h"

namespace reports::framework {

namespace {

using options::TReportKind;

// Kinds outside the dialog's catalogue whose pages carry their section's title.
constexpr TReportKind kTitledOutsideCatalogue[] = {
    TReportKind::kTotals,          TReportKind::kModuleTotals, TReportKind::kMostCalled,
    TReportKind::kUsedOutsideUnit, TReportKind::kControlIndex, TReportKind::kMissingPropertyValue,
    TReportKind::kMultiOptimization,
};

}  // namespace

std::optional<std::string> FixedSectionTitle(int kind, int section) {
  for (const TReportKind titled : kTitledOutsideCatalogue)
    if (Code(titled) == kind && options::FindSectionRow(kind, section))
      return options::SectionTitle(kind, section, {});
  return std::nullopt;
}

std::string SectionTitleOfAddress(const TReportOutput& output, int kind, int section) {
  // Asked first, since the catalogue check below would return empty for a kind outside it.
  if (std::optional<std::string> fixed = FixedSectionTitle(kind, section)) return *fixed;
  if (!options::CatalogueSectionTitle(kind, section, true)) return {};
  // As the page: Control Alignment's titles name the side the project aligns
  // to, two Conditional Symbols titles the directives the target has.
  return options::SectionTitle(kind, section,
                               {.control_alignment_left = output.ControlAlignmentLeft, .compiler_target = output.CompilerTarget});
}

std::string GetReportFileName(const TReportOutput& output, int kind, bool frames) {
  if (!output.HasProject) return {};
  if (!output.MultipleReportFiles) return output.OutputFileName;
  const std::string folder = foundation::IncludeTrailingPathDelimiter(foundation::ExtractFileDir(output.OutputFileName));
  // One frameset serves the whole project, so the kind plays no part: main file "App.dpr" gives
  // "App_Index.htm" in the output file's folder.
  if (frames && output.UsesHtmlFrames)
    return folder + foundation::ChangeFileExt(foundation::ExtractFileName(output.MainFile), "") + "_Index.htm";
  // A value outside the enum's HTML and XML cases ends up as "txt" in FormatExtension.
  const auto format = static_cast<TReportFormat>(output.ReportFormat);
  return folder + options::ReportNameOfKind(kind) + "." + std::string(FormatExtension(format));
}

std::string GetReportUrl(const TReportOutput& output, int kind, int section, bool frames) {
  // Without a project the file name is empty and the URL starts at "#".
  std::string url = GetReportFileName(output, kind, frames) + "#";
  const std::string name = options::ReportNameOfKind(kind);
  // In a combined file the section is ignored and the link goes to the report's start; only blanks
  // are removed, as WriteReportHeader does for its anchor.
  if (!output.MultipleReportFiles) return url + foundation::StrRemoveChars(name, " ");
  if (section == 0) return url + AnchorOfTitle(name);
  const std::string title = SectionTitleOfAddress(output, kind, section);
  if (title.empty()) throw foundation::EOwnHandledError("Cannot find SectionIdx=" + std::to_string(section));
  return url + AnchorOfTitle(title);
}

}  // namespace reports::framework
