/*
 * Finds pairs of similar subprograms through the run's clone manager and writes them as text, HTML
 * or XML. For an enabled section, WriteBody runs one comparing pass, and WritePairs then turns the
 * manager's results into lines one pair at a time and hands them to WriteResults. Text and HTML
 * print those lines as they come, while XML takes the header line apart again with ParseLine. The
 * two lookup methods work the other way, from a line of the finished report back to a source line
 * or a name.
 */
#include "reports/calls/clone_report.h"

#include "analysis/analysis_globals.h"
#include "analysis/analysis_source.h"
#include "analysis/clone_manager.h"
#include "foundation/auto_lists.h"
#include "foundation/string_utils.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/html_writer.h"
#include "reports/framework/project_handler.h"
#include "reports/framework/xml_writer.h"

namespace reports {

using framework::TReportFormat;

namespace {
constexpr int kKind = options::Code(options::TReportKind::kClone);
// WriteResults steps through the lines by this number in XML, so it has to match what AddPairLines
// adds for a pair. With any other step an excerpt would be parsed as a header.
constexpr int kEntriesPerPair = 3;  // the header line and the two excerpts

// Without the separator the whole text comes back, whereas After gives an empty view. A header
// that lacks a part therefore yields empty or longer fields in ParseLine, never an out-of-range
// position.
std::string_view Before(std::string_view text, char c) {
  const std::size_t at = text.find(c);
  return at == std::string_view::npos ? text : text.substr(0, at);
}
std::string_view After(std::string_view text, char c) {
  const std::size_t at = text.find(c);
  return at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
}
}  // namespace

std::string TCloneReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

void TCloneReport::FillSectionIndex(foundation::TAutoStringList& lines) { FillSectionIndexOfKind(lines, kKind); }

TCloneReport::TParts TCloneReport::ParseLine(std::string_view line) {
  TParts p;
  p.Percent = std::string(Before(line, '%'));
  p.Path1 = foundation::Trim(After(Before(line, '('), '%'));
  const std::string_view second = After(line, ')');
  p.Path2 = foundation::Trim(Before(second, '('));
  const std::string_view range1 = Before(After(line, '('), ')');
  p.Sub1Start = std::string(Before(range1, '-'));
  p.Sub1Stop = std::string(After(range1, '-'));
  const std::string_view range2 = Before(After(second, '('), ')');
  p.Sub2Start = std::string(Before(range2, '-'));
  p.Sub2Stop = std::string(After(range2, '-'));
  return p;
}

void TCloneReport::WriteResults(const foundation::TAutoStringList& lines) {
  switch (Format_) {
    case TReportFormat::kText:
      for (int i = 0; i < lines.Count(); ++i) Output_->Add(lines[i]);
      break;
    case TReportFormat::kHtml:
      // Excerpts are Pascal source: "<", "&" and generics must be escaped.
      for (int i = 0; i < lines.Count(); ++i) Output_->Add(framework::HtmlEscape(lines[i]) + "<br>");
      break;
    case TReportFormat::kXml:
      // Only the header lines, at 0, 3, 6 and so on, reach the XML output; the excerpts between
      // them are left out.
      for (int i = 0; i < lines.Count(); i += kEntriesPerPair) {
        const TParts p = ParseLine(lines[i]);
        Xml_->OpenElement("clone");
        Xml_->WriteElement("percent", p.Percent);
        Xml_->WriteElement("path1", p.Path1);
        Xml_->WriteElement("sub1start", p.Sub1Start);
        Xml_->WriteElement("sub1stop", p.Sub1Stop);
        Xml_->WriteElement("path2", p.Path2);
        Xml_->WriteElement("sub2start", p.Sub2Start);
        Xml_->WriteElement("sub2stop", p.Sub2Stop);
        Xml_->CloseElement();
      }
      break;
  }
}

// The "pre" frame is opened and closed once around all pairs, because WriteResults runs once per
// pair and would otherwise repeat it. One list is reused and cleared for each pair, so it holds a
// single pair's excerpts at a time.
void TCloneReport::WritePairs(const analysis::TCloneCodeManager& clones, const analysis::TAnalysisSource& source) {
  if (Format_ == TReportFormat::kHtml) Output_->Add("<pre>");
  foundation::IAutoStringList lines = foundation::TAutoStringList::Create();
  for (const analysis::TBlockResult& r : clones.Results()) {
    lines->Clear();
    analysis::TCloneCodeManager::AddPairLines(*lines, r, source);
    WriteResults(*lines);
    // A written pair never changes: a long list goes ahead to the file.
    SpillWrittenLines();
  }
  if (Format_ == TReportFormat::kHtml) Output_->Add("</pre>");
}

void TCloneReport::WriteBody() {
  SectionWritten = false;
  const analysis::TAnalysisGlobals* globals =
      Project && Project->CodeHandler() ? Project->CodeHandler()->GetAnalysisGlobals() : nullptr;
  analysis::TCloneCodeManager* clones = globals ? globals->CloneManager.get() : nullptr;
  const source::TSourceModuleList* modules = Project->CodeHandler()->GetSourceModules();
  for (int section : {1, 2}) {
    if (IsCancelled()) return;
    // A hit count of -1 marks a section that was not examined, which keeps it apart from a count
    // of 0, where the pass ran and found nothing.
    if (!options::SectionInSet(SectionSet, section)) {
      if (Project) Project->SetReportHits(kKind, section, -1);
      continue;
    }
    if (!clones || !modules) {
      // A run without the clone manager examined nothing: the section says so.
      if (Project) Project->SetReportHits(kKind, section, -1);
      BeginSection(kKind, section, GetSectionTitle(section));
      WriteNotExamined(framework::Code(framework::TNotExaminedReason::kNone));
      SectionWritten = true;
      EndSection();
      continue;
    }
    if (ShowReportTime) foundation::StartTimer(SectionTimer);
    const analysis::TModuleListSource source(*modules);
    // The pass must come before WritePairs, which reads the manager's Results() and does no
    // comparing itself.
    const int count =
        section == 1 ? clones->ProcessSubsIntraModules(source) : clones->ProcessSubsInterModules(source);
    Project->SetReportHits(kKind, section, count);
    // A hidden empty section leaves no heading, and SectionWritten is not set for it. The timer is
    // dropped here because the normal end of the loop is not reached.
    if (count == 0 && HideZeroItems) {
      SectionTimer.reset();
      continue;
    }
    SectionWritten = true;
    BeginSection(kKind, section, GetSectionTitle(section));
    WritePairs(*clones, source);
    // WritePairs wrote no pair in this case, so text and HTML say so; in XML the section simply
    // has no clone elements.
    if (count == 0) {
      if (Format_ == TReportFormat::kText) Output_->Add(std::string(12, ' ') + "(none)");
      else if (Format_ == TReportFormat::kHtml) Output_->Add("(none)<br>");
    }
    if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
    EndSection();
    SectionTimer.reset();
  }
  // This report is the tokens' only reader, once a run: freed now, they
  // leave room for the reports still running.
  if (clones) clones->ReleaseCollection();
  WriteNoneWhenNothingWritten();
}

// The column chooses between the two ranges of a header, since the search for "(" starts there. In
// "12.5% U.TA.Foo (10-25) U.TB.Bar (40-55)" a column in the first path gives 10 and one in the
// second path gives 40. A column beyond the last "(" gives -1, as does a line such as "(none)",
// which has no dash.
int TCloneReport::FindSourceLine(std::string_view line_text, int column) const {
  const std::size_t from = static_cast<std::size_t>(std::max(0, column));
  if (from >= line_text.size()) return -1;
  const std::string_view rest = line_text.substr(from);
  const std::size_t open = rest.find('(');
  if (open == std::string_view::npos) return -1;
  const std::string_view inner = rest.substr(open + 1);
  const std::size_t dash = inner.find('-');
  if (dash == std::string_view::npos) return -1;
  return TextToLineIndex(inner.substr(0, dash));
}

std::string TCloneReport::FindIdentifierName(std::string_view line_text, int column) const {
  return WordAtColumn(line_text, column);
}

}  // namespace reports
