// The option groups that the project file and the multi-project file share:
// the output keys (of "General", "MultiGeneral"), the display flags of the
// reports (of "Reports", "MultiReports") and the HTML format keys (of
// "Format", "MultiFormat").
#pragma once

#include <string>

namespace options {

struct TOutputOptions {
  bool UseSubFolders = false;
  bool MultipleReportFiles = true;
  int ReportFormat = 0;  // 0 text, 1 HTML, 2 XML
  bool CreateChmProjectFiles = false;
  bool CompileChmProject = false;
  bool ReportTimeStamp = false;
  bool SectionsInTree = true;
  bool KeepBackup = false;
  bool ShowReportTime = false;
  bool RefreshReports = false;
};

// Which identifiers the reports list, and their order (SortMode 0..5).
struct TDisplayOptions {
  bool ShowConstants = true;
  bool ShowClassFields = true;
  bool ShowRecFields = true;
  bool ShowLabels = true;
  bool ShowParameters = true;
  bool ShowProps = true;
  bool ShowSubprograms = true;
  bool ShowTypes = true;
  bool ShowVariables = true;
  bool ShowLocalIds = true;
  int SortMode = 0;
};

struct TFormatOptions {
  bool UseFrames = true;
  bool UseFrameBorder = true;
  bool ShowSectionIndex = true;
  bool UseClassAttention = true;
  bool UseClassIDName = true;
  bool UseClassIDType = true;
  bool UseClassIDLocation = true;
  bool UseClassContents = true;
  bool UseClassLabel = true;
  bool UseClassLegend = true;
  bool UseClassNumeric = true;
  bool UseClassMainHeader = true;
  bool UseClassReportHeader = true;
  bool UseClassSectionHeader = true;
  bool UseClassTableBorder = true;
  bool UseClassTableLegend = true;
  std::string StyleSheetPath;
  std::string HeaderIncludePath;
  std::string FooterIncludePath;
  std::string IndexFrameStyleSheetPath;
  std::string IndexFrameHeaderIncludePath;
  std::string IndexFrameFooterIncludePath;
};

}  // namespace options
