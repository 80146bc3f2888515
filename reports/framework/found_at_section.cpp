// Sections that list places in the code with what was found at each.
#include <string>
#include <unordered_map>
#include <vector>

#include "model/code_elements.h"
#include "model/code_structures.h"
#include "reports/framework/code_report.h"
#include "reports/framework/html_writer.h"

namespace reports::framework {

// The main block of a program is named by the module already.
std::string TAbsCodeReport::RoutineText(source::TCodeLocation location) const {
  // Without code structures there is no routine to look up, so the result is empty, as it is when
  // no subprogram covers the location. Callers treat empty as "leave the routine out".
  const model::TCodeStructures* structures = Structures();
  const model::TAbsSubprog* routine = structures ? structures->FindSubProgram(location) : nullptr;
  if (!routine || routine->IsModuleBlock()) return {};
  std::string name = routine->GetName();
  const model::TAbsBaseElement* owner = routine->GetOwnerLink();
  // Only an owner that is a type becomes a prefix: Execute of TJob reads "TJob.Execute", while a
  // routine with any other owner shows its bare name.
  if (owner && owner->IsType()) name = owner->GetName() + "." + name;
  return name;
}

// Writes what is in Items, one place per item. details may be null and need not hold every
// location, so a missing entry just leaves the detail out.
void TAbsCodeReport::WriteLocationItems(int section,
                                        const std::unordered_map<std::uint64_t, std::string>* details) {
  if (Items.empty()) {
    if (Format_ == TReportFormat::kText) Output_->Add(std::string(12, ' ') + "(none)");
    if (Format_ == TReportFormat::kHtml) Output_->Add("(none)<br>");
    return;
  }
  for (const TReportItem& item : Items) {
    const std::string place = ModuleLineText(item.Location);
    const std::string routine = RoutineText(item.Location);
    std::string detail;
    if (details)
      if (auto at = details->find(source::LocationKey(item.Location)); at != details->end()) detail = at->second;
    if (Format_ == TReportFormat::kXml) {
      // Splits the text of ModuleLineText, which has to end in " (line)". For "Unit1 (12)" open is
      // 5, so the module is the first 5 characters and the line is substr(7, 2), "12". The search
      // runs from the end, so a " (" inside the module name does no harm.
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
      WriteTextLine(Format_ == TReportFormat::kHtml ? HtmlEscape(text) : std::string(3, ' ') + text);
    }
    NoteItemWritten(section, item);
  }
}

// collect fills details and write reads it, both by reference, so the map must outlive the
// WriteSection call and collect has to run first for the details to appear.
void TAbsCodeReport::WriteFoundAtSection(int kind, int section, std::vector<TFoundAt> found) {
  std::unordered_map<std::uint64_t, std::string> details;
  auto collect = [&](std::vector<TReportItem>& items) {
    const TLocationSource* locations = Locations();
    if (!locations) return;
    for (TFoundAt& at : found) {
      if (at.Location.Module < 0 || locations->IsDeclSuppressed(at.Location, kind, section)) continue;
      // The first finding at a location wins: a later one with the same key adds neither an item
      // nor a detail. The detail text is moved only when the insert succeeds.
      if (!details.try_emplace(source::LocationKey(at.Location), std::move(at.Detail)).second) continue;
      TReportItem item;
      item.Key = locations->ModuleNameOf(at.Location);
      item.Line = locations->RealLineOf(at.Location);
      item.Location = at.Location;
      items.push_back(item);
    }
  };
  auto write = [&] { WriteLocationItems(section, &details); };
  WriteSection(kind, section, 0, true, GetSectionTitle(section), collect, write);
}

}  // namespace reports::framework
