/*
 * Writes the form objects of the reported modules as an indented tree, one block per root object.
 * WriteBody files the objects under their roots in one pass, sorts only the roots, and passes each
 * root and then its objects to WriteObj, which writes one XML item or one HTML or text line. With
 * a Project, the hit count is 0 without form files, -1 when the section is cancelled or switched
 * off, and otherwise the number of objects, roots included.
 */
#include "reports/forms/control_index_report.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "foundation/string_utils.h"
#include "model/form_object.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/project_handler.h"

namespace reports {

using model::TDfmObject;

namespace {
constexpr int kKind = options::Code(options::TReportKind::kControlIndex);
}

std::string TControlIndexReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

// The indent is twice the nesting level: level 3 gives 6 blanks in text, while HTML adds two
// non-breaking spaces per step, since a browser would collapse plain ones. XML carries no depth.
// The clamp to 0 matters because a negative level would become a huge length in the cast to
// size_t.
void TControlIndexReport::WriteObj(const TDfmObject* object) {
  const int indent = 2 * object->NestingLevel;
  const std::string class_part = object->ObjectClass ? " : " + ObjectClassName(object) : std::string();
  if (Format_ == framework::TReportFormat::kXml) {
    Xml_->OpenElement("item");
    Xml_->WriteElement("name", ObjectName(object));
    Xml_->WriteElement("type", ObjectClassName(object));
    Xml_->CloseElement();
  } else if (Format_ == framework::TReportFormat::kHtml) {
    std::string spaces;
    for (int i = 0; i < indent; ++i) spaces += "&nbsp;&nbsp;";
    Output_->Add(spaces + framework::HtmlEscape(ObjectName(object) + class_part) + "<br>");
  } else {
    Output_->Add(std::string(static_cast<std::size_t>(std::max(indent, 0)), ' ') + ObjectName(object) + class_part);
  }
}

void TControlIndexReport::WriteBody() {
  SectionWritten = false;
  if (!forms_.HasFormFiles()) {
    if (Project) Project->SetReportHits(kKind, 1, 0);
    WriteNotExamined(Code(framework::TNotExaminedReason::kNoFormFiles));
    return;
  }
  if (IsCancelled() || !options::SectionInSet(SectionSet, 1)) {
    if (Project) Project->SetReportHits(kKind, 1, -1);
    return;
  }
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  // Roots sorted by name (letter case ignored), each with its objects in
  // form-file order: one pass files every object under its root.
  std::vector<const TDfmObject*> roots;
  std::unordered_map<const TDfmObject*, std::vector<const TDfmObject*>> members;
  int count = 0;
  for (const TDfmObject* o : forms_.All()) {
    if (!forms_.IsInReportedModule(o)) continue;
    ++count;
    if (!o->RootObject)
      roots.push_back(o);
    else
      members[o->RootObject].push_back(o);
  }
  // Two forms of one name in two units are both listed, the units in order.
  std::stable_sort(roots.begin(), roots.end(), [this](const TDfmObject* a, const TDfmObject* b) {
    const int c = foundation::CompareText(a->GetName(), b->GetName());
    return c != 0 ? c < 0 : foundation::CompareText(forms_.ModuleName(a), forms_.ModuleName(b)) < 0;
  });
  // Recorded before the hide check, so a hidden empty section still has its count.
  if (Project) Project->SetReportHits(kKind, 1, count);
  if (roots.empty() && HideZeroItems) {
    SectionTimer.reset();
    return;
  }
  BeginSection(kKind, 1, GetSectionTitle(1));
  if (roots.empty()) WriteNoneLine(*this);
  for (const TDfmObject* root : roots) {
    WriteObj(root);
    // A root without objects has no entry in members, so find is used and only the root's own line
    // is written.
    if (const auto it = members.find(root); it != members.end())
      for (const TDfmObject* x : it->second) WriteObj(x);
    WriteLineBreak();
    SectionWritten = true;
  }
  if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
  EndSection();
  SectionTimer.reset();
}

}  // namespace reports
