/*
 * Finds the event links among the "Name;Value" property texts of the form objects and prints them
 * twice, first as event = handler and then turned round. WriteBody collects the links once and
 * gives the same vector to both sections, and each section builds, sorts and writes its own lines
 * from it. The links hold views, not copies, so the property texts must stay unchanged until the
 * second section is done. SectionWritten is cleared at the start and set by a section that prints.
 */
#include "reports/forms/events_report.h"

#include "foundation/string_utils.h"
#include "model/form_object.h"
#include "model/identifier_lists.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/project_handler.h"

namespace reports {

using model::TDfmObject;

namespace {
constexpr int kKind = options::Code(options::TReportKind::kEvents);

bool StartsWithText(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && foundation::CompareText(text.substr(0, prefix.size()), prefix) == 0;
}
}  // namespace

void TEventsReport::FillSectionIndex(foundation::TAutoStringList& lines) {
  if (forms_.HasFormFiles()) FillSectionIndexOfKind(lines, kKind);
}

std::string TEventsReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

int TEventsReport::FindSourceLine(std::string_view /*line_text*/) const { return 0; }

// Reads the module name back from a group heading: "Module: Unit1" gives Unit1. Empty words from
// repeated blanks are dropped first, so extra spacing does no harm. A line with another first
// word, or with fewer than two words, gives an empty name.
std::string TEventsReport::FindIdentifierName(std::string_view line_text, int /*column*/) const {
  std::vector<std::string> words;
  for (std::string& w : foundation::SplitTheString(line_text, ' '))
    if (!w.empty()) words.push_back(std::move(w));
  if (words.size() >= 2 && foundation::CompareText(words[0], "Module:") == 0) return words[1];
  return {};
}

std::vector<TEventsReport::TEventLink> TEventsReport::CollectLinks() const {
  std::vector<TEventLink> links;
  const model::TIdentifierLists* lists = forms_.Lists();
  for (const TDfmObject* o : forms_.All()) {
    const model::TDfmProperties* properties = o->GetPropertiesIfAny();
    if (!properties || !forms_.IsInReportedModule(o)) continue;
    for (const std::string_view p : *properties) {
      const std::size_t semi = p.find(';');
      if (semi == std::string_view::npos) continue;
      // Split at the first semicolon: "OnClick;OkClick" gives the name OnClick and the value
      // OkClick, and a later semicolon would stay in the value.
      const std::string_view name = p.substr(0, semi);
      const std::string_view value = p.substr(semi + 1);
      // On... is always an event; After.../Before... only when the module
      // has a method of that name taking Sender (AfterOpen = DoOpen).
      bool link = StartsWithText(name, "On");
      // The handler is looked up in the object's own module. Without identifier lists no After...
      // or Before... property counts as a link.
      if (!link && (StartsWithText(name, "After") || StartsWithText(name, "Before")))
        link = lists && lists->MethodProcedures().FindEventHandler(value, o->GetModuleIndex());
      if (link) links.push_back({o, name, value});
    }
  }
  return links;
}

std::vector<TFormLine> TEventsReport::MakeLines(const std::vector<TEventLink>& links, bool by_event) const {
  const bool xml = Format_ == framework::TReportFormat::kXml;
  std::vector<TFormLine> lines;
  lines.reserve(links.size());
  for (const TEventLink& l : links) {
    const std::string module = forms_.ModuleName(l.Object);
    const std::string event = ObjectName(l.Object) + "." + std::string(l.Name);
    const std::string value(l.Value);
    TFormLine& line = lines.emplace_back();
    line.Module = module;
    line.Text = by_event ? value + " = " + event : event + " = " + value;
    // Only XML reads the fields.
    if (xml && by_event)
      line.XmlFields = {{"control", value}, {"event", event}};
    else if (xml)
      line.XmlFields = {{"event", event}, {"control", value}};
    // The sort fields follow the order of the text, with the module in front so that the lines of
    // one module stay together for the grouping.
    line.SortFields = by_event ? std::vector<std::string>{module, value, event}
                               : std::vector<std::string>{module, event, value};
  }
  SortUniqueLines(lines);
  return lines;
}

void TEventsReport::WriteEventSection(int section, const std::vector<TEventLink>& links) {
  if (IsCancelled() || !options::SectionInSet(SectionSet, section)) {
    // -1 marks a section that was not selected or was cancelled, which keeps it apart from one
    // that ran and found 0.
    if (Project) Project->SetReportHits(kKind, section, -1);
    return;
  }
  // One section's lines at a time: they are made when it is written.
  const std::vector<TFormLine> lines = MakeLines(links, section == 2);
  // The count is recorded, 0 included, also when the section is hidden.
  if (Project) Project->SetReportHits(kKind, section, static_cast<int>(lines.size()));
  // Leaves before BeginSection, so a hidden section prints no heading and does not set
  // SectionWritten.
  if (lines.empty() && HideZeroItems) return;
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  BeginSection(kKind, section, GetSectionTitle(section));
  if (lines.empty())
    WriteNoneLine(*this);
  else
    WriteModuleGroups(*this, lines, "Module: ");
  SectionWritten = true;
  if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
  EndSection();
  SectionTimer.reset();
}

void TEventsReport::WriteBody() {
  SectionWritten = false;
  if (!forms_.HasFormFiles()) {
    if (Project) {
      Project->SetReportHits(kKind, 1, 0);
      Project->SetReportHits(kKind, 2, 0);
    }
    WriteNotExamined(Code(framework::TNotExaminedReason::kNoFormFiles));
    return;
  }
  const std::vector<TEventLink> links = CollectLinks();
  WriteEventSection(1, links);
  WriteEventSection(2, links);
  WriteNoneWhenNothingWritten();
}

}  // namespace reports
