// The option groups that the project file and the multi-project file share:
// the output keys (of "General", "MultiGeneral"), the display flags of the
// reports (of "Reports", "MultiReports") and the HTML format keys (of
// "Format", "MultiFormat").
#pragma once

#include <cstdint>
#include <string>

namespace options {

// The output format of a run's reports; the number is the stored ReportFormat.
enum class TReportFormat : std::uint8_t { kText = 0, kHtml = 1, kXml = 2 };
constexpr int Code(TReportFormat f) { return static_cast<int>(f); }

struct TOutputOptions {
  bool UseSubFolders = false;
  bool MultipleReportFiles = true;
  int ReportFormat = Code(TReportFormat::kText);
  bool CreateChmProjectFiles = false;
  bool CompileChmProject = false;
  bool ReportTimeStamp = false;
  bool SectionsInTree = true;
  bool KeepBackup = false;
  bool ShowReportTime = false;
  bool RefreshReports = false;
};

// The order of the identifier lists: the three parts of the sort key, first
// to last. The number is the stored SortMode.
enum class TSortMode : std::uint8_t {
  kNameModuleKind = 0,
  kNameKindModule = 1,
  kModuleNameKind = 2,
  kModuleKindName = 3,
  kKindNameModule = 4,
  kKindModuleName = 5,
};
constexpr int Code(TSortMode m) { return static_cast<int>(m); }

// Which identifiers the reports list, and their order.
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
  int SortMode = Code(TSortMode::kNameModuleKind);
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
