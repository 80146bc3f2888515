// Warnings sections that list code locations the parser records as code
// structures: empty blocks, empty except and finally parts, empty case
// branches. Each line is "Module (line)" and the routine around it.

#include <string>
#include <vector>

#include "model/code_elements.h"
#include "model/code_structures.h"
#include "reports/framework/html_writer.h"
#include "reports/quality/warning_report.h"
#include "reports/quality/warning_rules.h"

namespace reports {

using framework::TReportItem;

std::vector<source::TCodeLocation> TWarningReport::BlankBlockLocations(const model::TCodeStructures& s) {
  return warning_rules::ListItems(s.BlankBlocks);
}

std::vector<source::TCodeLocation> TWarningReport::BlankExceptLocations(const model::TCodeStructures& s) {
  return warning_rules::ListItems(s.BlankExceptParts);
}

std::vector<source::TCodeLocation> TWarningReport::BlankFinallyLocations(const model::TCodeStructures& s) {
  return warning_rules::ListItems(s.BlankFinallyParts);
}

std::vector<source::TCodeLocation> TWarningReport::BlankCaseLabelLocations(const model::TCodeStructures& s) {
  std::vector<source::TCodeLocation> locations;
  for (const model::TCaseStructure* c : s.CaseStructures)
    for (const model::TCaseLabel* label : c->GetLabels())
      if (label->EmptyBranch && label->BlankBranch) locations.push_back(label->GetLocation());
  return locations;
}

std::string TWarningReport::RoutineText(source::TCodeLocation location) const {
  const model::TCodeStructures* structures = Structures();
  const model::TAbsSubprog* routine = structures ? structures->FindSubProgram(location) : nullptr;
  // The main block of a program is named by the module already.
  if (!routine || routine->IsModuleBlock()) return {};
  std::string name = routine->GetName();
  const model::TAbsBaseElement* owner = routine->GetOwnerLink();
  if (owner && owner->IsType()) name = owner->GetName() + "." + name;
  return name;
}

void TWarningReport::CollectLocations(int section, const std::vector<source::TCodeLocation>& locations,
                                      std::vector<TReportItem>& items) const {
  const framework::TLocationSource* found = Locations();
  if (!found) return;
  for (const source::TCodeLocation location : locations) {
    if (location.Module < 0 || found->IsDeclSuppressed(location, warning_rules::kKind, section)) continue;
    TReportItem item;
    item.Key = found->ModuleNameOf(location);
    item.Line = found->RealLineOf(location);
    item.Location = location;
    items.push_back(item);
  }
}

void TWarningReport::WriteLocationItems(int section,
                                        const std::unordered_map<std::uint64_t, std::string>* details) {
  if (Items.empty()) {
    if (Format_ == framework::TReportFormat::kText) Output_->Add(std::string(12, ' ') + "(none)");
    if (Format_ == framework::TReportFormat::kHtml) Output_->Add("(none)<br>");
    return;
  }
  for (const TReportItem& item : Items) {
    const std::string place = ModuleLineText(item.Location);
    const std::string routine = RoutineText(item.Location);
    std::string detail;
    if (details)
      if (auto at = details->find(warning_rules::LocationKey(item.Location)); at != details->end()) detail = at->second;
    if (Format_ == framework::TReportFormat::kXml) {
      const std::size_t open = place.rfind(" (");
      Xml_->OpenElement("loc");
      Xml_->WriteElement("locmod", place.substr(0, open));
      Xml_->WriteElement("locline", place.substr(open + 2, place.size() - open - 3));
      if (!routine.empty()) Xml_->WriteElement("routine", routine);
      if (!detail.empty()) Xml_->WriteElement("detail", detail);
      Xml_->CloseElement();
    } else {
      std::string text = routine.empty() ? place : place + " " + routine;
      if (!detail.empty()) text += ": " + detail;
      WriteTextLine(Format_ == framework::TReportFormat::kHtml ? framework::HtmlEscape(text)
                                                               : std::string(3, ' ') + text);
    }
    NoteItemWritten(section, item);
  }
}

void TWarningReport::WriteLocationSection(int section, TLocationRule rule) {
  const model::TCodeStructures* structures = Structures();
  WriteSection(
      warning_rules::kKind, section, 0, true, GetSectionTitle(section),
      [this, section, rule, structures](std::vector<TReportItem>& items) {
        if (structures) CollectLocations(section, rule(*structures), items);
      },
      [this, section] { WriteLocationItems(section); });
}

}  // namespace reports
