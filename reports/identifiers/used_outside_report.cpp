/*
 * Lists, unit by unit, the interface identifiers that are used outside their own module. WriteBody
 * first lets CollectElements fill Items through CollectUsedOutside, records their number as the
 * hits, and then writes the one section. WriteUnits groups the collected items by module index and
 * walks the sorted units from ReportedUnits, so collecting must be finished before it starts. When
 * Items is empty, a note or "(none)" takes the place of the unit list.
 */
#include "reports/identifiers/used_outside_report.h"

#include <algorithm>
#include <unordered_map>

#include "foundation/date_time.h"
#include "foundation/string_utils.h"
#include "model/code_elements.h"
#include "model/identifier_lists.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/html_writer.h"
#include "reports/framework/project_handler.h"

namespace reports {

using framework::IdKindRange;
using framework::TReportFormat;
using model::TIdentKind;

namespace {
constexpr int kKind = options::Code(options::TReportKind::kUsedOutsideUnit);
constexpr int kSection = 1;
}  // namespace

std::string TUsedOutsideReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

void TUsedOutsideReport::CollectUsedOutside(const model::TIdList& list) {
  for (const model::TAbsElement* element : list) {
    const model::TAbsBaseElement* base = model::AsBase(element);
    // Modules themselves are left out, as are elements without a base part; the rest must be
    // declared in an interface part and be used by another module.
    if (!base || base->IsModule() || !base->IsInterfaced() || !base->IsUsedOutsideModule()) continue;
    if (!DeclIsSuppressed(element, kKind, 0)) AddElementItem(element);
  }
}

// Without a run or without created identifier lists the result is empty, and WriteUnits then
// writes no unit at all.
std::vector<const model::TModule*> TUsedOutsideReport::ReportedUnits() const {
  std::vector<const model::TModule*> units;
  const framework::TAnalysisRun* run = Project ? Project->CodeHandler() : nullptr;
  const model::TIdentifierLists* lists = run ? run->GetIdentifierLists() : nullptr;
  if (!lists || !lists->IsCreated()) return units;
  for (const model::TAbsElement* element : lists->Get(model::TIdListIndex::kModules)) {
    // The class code is checked before the static_cast, which itself verifies nothing.
    const auto* module = element && element->GetClass() == model::TElementClass::kModule
                              ? static_cast<const model::TModule*>(element)
                              : nullptr;
    // Programs and other module kinds are dropped here, and so are units that are not declared in
    // the project or not reported.
    if (module && run->IsModuleReported(module) && module->IsDeclaredInProject() &&
        module->GetKind() == Code(model::TModuleKind::kUnit))
      units.push_back(module);
  }
  // Stable, so units whose names compare equal keep their order from the module list.
  std::stable_sort(units.begin(), units.end(), [](const model::TModule* a, const model::TModule* b) {
    return foundation::CompareText(a->GetName(), b->GetName()) < 0;
  });
  return units;
}

void TUsedOutsideReport::WriteBody() {
  SectionWritten = false;
  WriteNotReportedKinds();
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  const framework::TIdentifierKindSet kinds = IdKindRange(Code(TIdentKind::kModuleBlock), Code(TIdentKind::kMethodProcedure)) |
                                              IdKindRange(Code(TIdentKind::kDfmObject), Code(TIdentKind::kDispInterfaceProperty));
  CollectElements(kinds, [this](const model::TIdList& list) { CollectUsedOutside(list); });
  // The section is always written, whatever the section set and HideZeroItems say.
  if (Project) Project->SetReportHits(kKind, kSection, static_cast<int>(Items.size()));
  BeginSection(kKind, kSection, GetSectionTitle(kSection));
  SectionWritten = true;
  if (!Items.empty()) {
    WriteUnits();
  } else {
    // If only the main file was parsed, uses in other modules could not be seen; an empty result
    // is then explained as not examined instead of "(none)".
    const options::TProjectOptionsHandler* opts = ProjectOptions();
    if (opts && opts->Options().Parser.FilesParsed == options::Code(options::TFilesParsed::kMainOnly))
      WriteNotExamined(Code(framework::TNotExaminedReason::kFilesParsed));
    else if (Format_ == TReportFormat::kText)
      Output_->Add(std::string(12, ' ') + "(none)");
    else if (Format_ == TReportFormat::kHtml)
      Output_->Add("(none)<br>");
  }
  if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
  // The section is closed by hand here: XML needs its element closed, text gets two empty lines,
  // and HTML needs nothing.
  if (Format_ == TReportFormat::kXml) {
    Xml_->CloseElement();
  } else if (Format_ == TReportFormat::kText) {
    Output_->Add("");
    Output_->Add("");
  }
  SectionTimer.reset();
}

void TUsedOutsideReport::WriteUnits() {
  // The items of each module, in item order.
  std::unordered_map<int, std::vector<const framework::TReportItem*>> by_module;
  // The map holds pointers into Items, so Items must not grow or be reordered until the units are
  // written.
  for (const framework::TReportItem& item : Items) by_module[item.Element->GetModuleIndex()].push_back(&item);
  const bool html = Format_ == TReportFormat::kHtml;
  // Spacer between heading, items and next unit: a row across the three columns in HTML, an empty
  // line in text, nothing in XML.
  auto blank = [&] {
    if (html)
      Output_->Add(framework::HtmlTableRowColspan({}, {}, 3, 0, true));
    else if (Format_ == TReportFormat::kText)
      Output_->Add("");
  };
  if (html) Output_->Add(framework::HtmlTableOn(ClassTableBorder, -1, 1, 1, 1, 0));
  for (const model::TModule* unit : ReportedUnits()) {
    if (html)
      Output_->Add(framework::HtmlTableRowColspan(framework::HtmlEscape(unit->GetName()), ClassMainHeader, 3, 0, true));
    else if (Format_ == TReportFormat::kText)
      Output_->Add(unit->GetName() + ":");
    blank();
    const auto it = by_module.find(unit->GetModuleIndex());
    // A unit without items keeps its heading and gets its own "(none)", so the list also shows
    // which units nobody else depends on.
    if (it == by_module.end()) {
      if (html)
        Output_->Add(framework::HtmlTableRowColspan("(none)", {}, 3, 0, true));
      else if (Format_ == TReportFormat::kText)
        Output_->Add("(none)");
    } else {
      for (const framework::TReportItem* item : it->second) {
        WriteIdentifierItem(*item, 0);
        if (Project && Project->OnItemWritten) Project->OnItemWritten(kKind, kSection, *item);
      }
    }
    blank();
  }
  if (html) Output_->Add(framework::HtmlTableOff(0));
}

}  // namespace reports
