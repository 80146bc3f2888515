#include "reports/framework/report_addresses.h"

#include "foundation/exceptions.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "options/compiler_targets.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/report_base.h"

namespace reports::framework {

namespace {

using options::TReportKind;

// Sections whose pages carry another title than their catalogue entry.
struct TFixedTitle {
  TReportKind kind;
  int section;  // 0: every section of the kind
  const char* title;
};
constexpr TFixedTitle kFixedTitles[] = {
    {TReportKind::kTotals, 1, "Metrics"},
    {TReportKind::kModuleTotals, 1, "Metrics"},
    {TReportKind::kMostCalled, 1, "These subprograms are called from two or more locations"},
    {TReportKind::kUsedOutsideUnit, 1, "Interfaced identifiers that are used outside their units"},
    {TReportKind::kControlIndex, 0, "List of all controls"},
    {TReportKind::kMissingPropertyValue, 1, "Missing Property"},
    {TReportKind::kMultiOptimization, 0, "Virtual methods (procedures/functions) that are not overridden"},
};

bool IsConditionalEvaluationSection(int kind, int section) {
  return kind == Code(TReportKind::kConditionalSymbols) && (section == 3 || section == 4);
}

}  // namespace

std::optional<std::string> FixedSectionTitle(int kind, int section) {
  for (const TFixedTitle& fixed : kFixedTitles)
    if (Code(fixed.kind) == kind && (fixed.section == 0 || fixed.section == section)) return std::string(fixed.title);
  return std::nullopt;
}

std::string SectionTitleOfAddress(const TReportOutput& output, int kind, int section) {
  if (std::optional<std::string> fixed = FixedSectionTitle(kind, section)) return *fixed;
  // Control Alignment's titles name the side the project aligns to, as its page does.
  std::string title = options::CatalogueSectionTitle(kind, section, output.ControlAlignmentLeft).value_or("");
  // The report names the conditional directives the target has in these two titles.
  if (!title.empty() && IsConditionalEvaluationSection(kind, section))
    title += output.CompilerTarget < options::kDelphi6 ? " ($IFDEF)" : " ($IF/$IFDEF/$ELSEIF)";
  return title;
}

std::string GetReportFileName(const TReportOutput& output, int kind, bool frames) {
  if (!output.HasProject) return {};
  if (!output.MultipleReportFiles) return output.OutputFileName;
  const std::string folder = foundation::IncludeTrailingPathDelimiter(foundation::ExtractFileDir(output.OutputFileName));
  if (frames && output.UsesHtmlFrames)
    return folder + foundation::ChangeFileExt(foundation::ExtractFileName(output.MainFile), "") + "_Index.htm";
  const auto format = static_cast<TReportFormat>(output.ReportFormat);
  return folder + options::ReportNameOfKind(kind) + "." + std::string(FormatExtension(format));
}

std::string GetReportUrl(const TReportOutput& output, int kind, int section, bool frames) {
  std::string url = GetReportFileName(output, kind, frames) + "#";
  const std::string name = options::ReportNameOfKind(kind);
  if (!output.MultipleReportFiles) return url + foundation::StrRemoveChars(name, " ");
  if (section == 0) return url + AnchorOfTitle(name);
  const std::string title = SectionTitleOfAddress(output, kind, section);
  if (title.empty()) throw foundation::EOwnHandledError("Cannot find SectionIdx=" + std::to_string(section));
  return url + AnchorOfTitle(title);
}

}  // namespace reports::framework
