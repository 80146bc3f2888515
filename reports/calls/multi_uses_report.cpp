/*
 * Writes up to three sections from lists that a multi-project handler holds ready. WriteBody walks
 * the section numbers, picks the list for each and passes it to WriteUnitList, or to
 * WriteUnitReferences for the last one, whose entries are pairs that must be grouped. Nothing is
 * sorted here, so the output follows the order of the lists.
 */
#include "reports/calls/multi_uses_report.h"

#include "foundation/string_utils.h"
#include "options/report_kinds.h"
#include "options/section_catalogue.h"
#include "reports/framework/html_writer.h"
#include "reports/framework/multi_project_handler.h"
#include "reports/framework/xml_writer.h"

namespace reports {

using framework::TReportFormat;

namespace {
constexpr int kKind = options::Code(options::TReportKind::kMultiUses);
// WriteBody loops from the first to the last of these, so they must stay consecutive.
constexpr int kUsed = 1, kUsedByAll = 2, kReferences = 3;
}  // namespace

std::string TMultiUsesReport::GetSectionTitle(int section) const {
  return options::SectionTitle(kKind, section, {});
}

void TMultiUsesReport::FillSectionIndex(foundation::TAutoStringList& lines) { FillSectionIndexOfKind(lines, kKind); }

// XML gets no text for an empty list; its section simply holds no items.
void TMultiUsesReport::WriteNone() {
  if (Format_ == TReportFormat::kText) Output_->Add(std::string(12, ' ') + "(none)");
  else if (Format_ == TReportFormat::kHtml) Output_->Add("(none)<br>");
}

void TMultiUsesReport::WriteBlank() {
  if (Format_ != TReportFormat::kXml) WriteLineBreak();
}

void TMultiUsesReport::WriteUnitList(const foundation::TAutoStringList& units) {
  if (units.Count() == 0) {
    WriteNone();
    return;
  }
  for (int i = 0; i < units.Count(); ++i) {
    switch (Format_) {
      case TReportFormat::kText: Output_->Add(units[i]); break;
      case TReportFormat::kHtml: Output_->Add(framework::HtmlEscape(units[i]) + "<br>"); break;
      case TReportFormat::kXml:
        Xml_->OpenElement("item");
        Xml_->WriteElement("module", units[i]);
        Xml_->CloseElement();
        break;
    }
  }
}

// Starts a new block whenever the unit changes, so entries of one unit must stand together.
// "A;P1.cvp", "a;P2.cvp", "B;P1.cvp" give a block A with both projects and a block B with one,
// because letter case is ignored.
void TMultiUsesReport::WriteUnitReferences(const foundation::TAutoStringList& references) {
  if (references.Count() == 0) {
    WriteNone();
    return;
  }
  std::string current;
  for (int i = 0; i < references.Count(); ++i) {
    const std::string& entry = references[i];
    const std::size_t semicolon = entry.find(';');
    // Without a semicolon the position is npos, so the whole entry becomes the unit and the
    // project stays empty.
    const std::string unit = entry.substr(0, semicolon);
    const std::string project = semicolon == std::string::npos ? std::string() : entry.substr(semicolon + 1);
    // The test for the first entry opens a block even when its unit is empty and so equals the
    // initial value of current.
    if (i == 0 || !foundation::SameText(unit, current)) {
      if (i > 0) {
        // The XML item of the previous unit must be closed before the next opens, or the units
        // would nest.
        if (Format_ == TReportFormat::kXml) Xml_->CloseElement();
        WriteBlank();
      }
      current = unit;
      switch (Format_) {
        case TReportFormat::kText: Output_->Add(unit + " referenced by:"); break;
        case TReportFormat::kHtml:
          Output_->Add(framework::HtmlText(unit + " referenced by:", ClassMainHeader, 0, true) + "<BR>");
          break;
        case TReportFormat::kXml:
          Xml_->OpenElement("item");
          Xml_->WriteElement("module", unit);
          break;
      }
      WriteBlank();
    }
    switch (Format_) {
      case TReportFormat::kText: Output_->Add(project); break;
      case TReportFormat::kHtml: Output_->Add(framework::HtmlEscape(project) + "<br>"); break;
      case TReportFormat::kXml: Xml_->WriteElement("project", project); break;
    }
  }
  // Closes the item of the last unit. One is surely open, since an empty list returned earlier.
  if (Format_ == TReportFormat::kXml) Xml_->CloseElement();
}

void TMultiUsesReport::WriteBody() {
  // Starts false, so that after the loop it tells whether a section was written.
  SectionWritten = false;
  // Null for a missing project or any other kind of handler; the loop then marks the three
  // sections with -1 and writes none.
  const auto* multi = dynamic_cast<const framework::TMultiProjectHandler*>(Project);
  for (int section = kUsed; section <= kReferences; ++section) {
    if (!multi || !options::SectionInSet(SectionSet, section) || IsCancelled()) {
      if (Project) Project->SetReportHits(kKind, section, -1);
      continue;
    }
    const foundation::TAutoStringList& list = section == kUsed        ? multi->GetUsedUnits()
                                              : section == kUsedByAll ? multi->GetUnitsUsedByAll()
                                                                      : multi->GetUnitReferences();
    if (ShowReportTime) foundation::StartTimer(SectionTimer);
    // Project needs no null test here, because multi was cast from it. The count is recorded even
    // when HideZeroItems then leaves an empty section out.
    Project->SetReportHits(kKind, section, list.Count());
    if (list.Count() > 0 || !HideZeroItems) {
      BeginSection(kKind, section, GetSectionTitle(section));
      SectionWritten = true;
      if (section == kReferences)
        WriteUnitReferences(list);
      else
        WriteUnitList(list);
      if (ShowReportTime && SectionTimer) WriteTimeUsed("Time used (secs):", true);
      EndSection();
    }
    SectionTimer.reset();
  }
  WriteNoneWhenNothingWritten();
}

}  // namespace reports
