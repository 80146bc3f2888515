#pragma once
// Which file, and which place in it, shows the report or section chosen in
// the report tree. The anchors are made from the same section titles the
// report writers put into their pages, so a link always lands on its section.
// The graphical program asks these when it shows a report.

#include <optional>
#include <string>

namespace reports::framework {

// What of the open project decides the names.
struct TReportOutput {
  bool HasProject = false;
  bool MultipleReportFiles = true;
  bool UsesHtmlFrames = false;   // HTML, frames on, one file per report
  int ReportFormat = 0;          // 0 text, 1 HTML, 2 XML
  std::string OutputFileName;    // the project handler's report output file name
  std::string MainFile;          // the project's main file
  bool ControlAlignmentLeft = true;
  int CompilerTarget = 0;
};

// The file of a report kind; with `frames` and a project using frames, the
// frameset page. Empty without a project.
std::string GetReportFileName(const TReportOutput& output, int kind, bool frames);

// The file and "#" and the anchor of the report (section 0) or one of its
// sections. Throws EOwnHandledError "Cannot find SectionIdx=<n>" for a
// section without a title.
std::string GetReportUrl(const TReportOutput& output, int kind, int section, bool frames);

// The sections outside the dialog's catalogue whose pages carry a title
// (Totals' "Metrics", ...); nullopt for every other section.
std::optional<std::string> FixedSectionTitle(int kind, int section);

// The title a section's anchor is made of; empty when it has none.
std::string SectionTitleOfAddress(const TReportOutput& output, int kind, int section);

}  // namespace reports::framework
