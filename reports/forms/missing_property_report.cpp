/*
 * Finds the form objects whose class is named by a ticked check and that lack the property of that
 * check, and prints them as one section. WriteBody reads the checks from the project options,
 * CollectLines applies them, and WritePropertyCheckSection, shared with the property value report,
 * does the writing. Without project options the check list is empty, and the section then says
 * that nothing was examined.
 */
#include "reports/forms/missing_property_report.h"

#include "foundation/string_utils.h"
#include "model/form_object.h"
#include "model/form_queries.h"
#include "model/pascal_type.h"
#include "options/project_options.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/project_handler.h"

namespace reports {

using model::TDfmObject;

namespace {
constexpr int kKind = options::Code(options::TReportKind::kMissingPropertyValue);
}

std::string TMissingPropertyReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

// An object gets one line for each check it fails. If the same check is ticked twice, its equal
// lines are merged by SortUniqueLines at the end.
std::vector<TFormLine> TMissingPropertyReport::CollectLines(const std::vector<TPropertyCheck>& checks) const {
  std::vector<TFormLine> lines;
  for (const TPropertyCheck& check : checks) {
    if (check.Property.empty()) continue;  // no property to miss
    for (const TDfmObject* o : forms_.All()) {
      if (!o->ObjectClass || !forms_.IsInReportedModule(o)) continue;
      if (foundation::CompareText(o->ObjectClass->GetName(), check.Type) != 0) continue;
      if (!forms_.MissingProperty(*o, check.Property)) continue;
      const std::string module = forms_.ModuleName(o);
      const std::string name = ObjectName(o);
      // A line reads "OkButton.OnClick (TButton)", but type and property sort before the object
      // name, so within a module the findings of one check stand together.
      lines.push_back({module,
                       name + "." + check.Property + " (" + check.Type + ")",
                       {{"name", name}, {"property", check.Property}, {"type", check.Type}},
                       {module, check.Type, check.Property, name}});
    }
  }
  SortUniqueLines(lines);
  return lines;
}

void TMissingPropertyReport::WriteBody() {
  SectionWritten = false;
  if (!forms_.HasFormFiles()) {
    if (Project) Project->SetReportHits(kKind, 1, 0);
    WriteNotExamined(Code(framework::TNotExaminedReason::kNoFormFiles));
    return;
  }
  StartSectionTime();
  const options::TProjectOptionsHandler* opts = ProjectOptions();
  const std::vector<TPropertyCheck> checks =
      opts ? TickedPropertyChecks(opts->Options().TypeAndMissingPropCheck) : std::vector<TPropertyCheck>{};
  WritePropertyCheckSection(*this, Project, GetSectionTitle(1), !checks.empty(),
                            Code(framework::TNotExaminedReason::kNoMissingPropertyChecks), CollectLines(checks),
                            HideZeroItems, SectionTimeLine());
}

}  // namespace reports
