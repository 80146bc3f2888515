/*
 * Looks up the project's search strings in the reported source modules and writes two lists, the
 * hits found and the entries not found, each as its own section in text, HTML or XML. WriteBody
 * gathers the non-empty strings, runs one search for all of them and hands each half of the result
 * to WriteHitSection, which records the hit count and frames the section around WriteFoundStrings.
 * Without search strings no search runs, and a not-examined note takes the place of both sections.
 */
#include "reports/identifiers/searched_strings_report.h"

#include "foundation/path_utils.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/project_handler.h"
#include "source/source_module_list.h"

namespace reports {

using framework::TReportFormat;

namespace {
constexpr int kKind = options::Code(options::TReportKind::kSearchedStrings);
}

std::string TSearchedStringsReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

void TSearchedStringsReport::WriteBody() {
  SectionWritten = false;
  std::vector<std::string> strings;
  if (const options::TProjectOptionsHandler* o = ProjectOptions(); o && o->Options().SearchStrings)
    for (const std::string& s : *o->Options().SearchStrings)
      if (!s.empty()) strings.push_back(s);
  if (strings.empty()) {
    // No section header is written, so the sections index lists none.
    for (int section = 1; section <= 2; ++section)
      if (Project) Project->SetReportHits(kKind, section, options::THitCounts::kNever);
    WriteNotExamined(Code(framework::TNotExaminedReason::kNoSearchStrings));
    // The contents tree links every enabled section: its anchors stay.
    if (Format_ == TReportFormat::kHtml)
      for (int section = 1; section <= 2; ++section)
        if (options::SectionInSet(SectionSet, section))
          Output_->Add(framework::HtmlAnchor(framework::AnchorOfTitle(GetSectionTitle(section)), 0));
    return;
  }
  const source::TSourceModuleList* modules =
      Project && Project->CodeHandler() ? Project->CodeHandler()->GetSourceModules() : nullptr;
  // Without a project, code handler or module list the result stays empty, and both sections are
  // still handled, with zero hits.
  source::TSearchedStringsResult result;
  if (modules) result = source::SearchSourceStrings(*modules, strings);
  WriteHitSection(1, result.Found);
  WriteHitSection(2, result.NotFound);
  WriteNoneWhenNothingWritten();
}

void TSearchedStringsReport::WriteHitSection(int section, const std::vector<source::TSearchedStringHit>& hits) {
  if (IsCancelled()) return;
  if (!options::SectionInSet(SectionSet, section)) {
    if (Project) Project->SetReportHits(kKind, section, options::THitCounts::kNotWritten);
    return;
  }
  // The count is recorded before the empty check, so a section hidden by HideZeroItems still
  // reports 0 rather than kNotWritten, which marks a section outside SectionSet.
  if (Project) Project->SetReportHits(kKind, section, static_cast<int>(hits.size()));
  if (hits.empty() && HideZeroItems) return;
  if (ShowReportTime) foundation::StartTimer(SectionTimer);
  BeginSection(kKind, section, GetSectionTitle(section));
  SectionWritten = true;
  if (!hits.empty())
    WriteFoundStrings(hits);
  else if (Format_ == TReportFormat::kText)
    Output_->Add(std::string(12, ' ') + "(none)");
  else if (Format_ == TReportFormat::kHtml)
    Output_->Add("(none)<br>");
  if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
  EndSection();
  SectionTimer.reset();
}

// The hits are records, so a ";" in a search string cannot shift a field.
void TSearchedStringsReport::WriteFoundStrings(const std::vector<source::TSearchedStringHit>& hits) {
  const std::string* previous = nullptr;
  for (const source::TSearchedStringHit& hit : hits) {
    const std::string file = foundation::ExtractFileName(hit.File);
    const std::string at = hit.Line >= 0 ? "(" + std::to_string(hit.Line + 1) + ")" : std::string();
    switch (Format_) {
      case TReportFormat::kText:
        // The heading appears only when the text differs from that of the hit before, so hits of
        // one string must be adjacent or it is repeated.
        if (!previous || *previous != hit.Text) {
          if (previous) Output_->Add("");
          Output_->Add("Results for \"" + hit.Text + "\"");
          Output_->Add("");
        }
        Output_->Add(file + at);
        break;
      case TReportFormat::kHtml: Output_->Add(framework::HtmlEscape(hit.Text + ": " + file + at) + "<br>"); break;
      case TReportFormat::kXml:
        Xml_->OpenElement("item");
        Xml_->WriteElement("searched", hit.Text);
        Xml_->WriteElement("module", file);
        if (hit.Line >= 0) Xml_->WriteElement("locline", std::to_string(hit.Line + 1));
        Xml_->CloseElement();
        break;
    }
    previous = &hit.Text;
  }
}

}  // namespace reports
