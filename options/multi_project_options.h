// The multi-project options (TMultiProjectOptions), stored in a
// multi-project file (.cvm), an INI file with the sections "MultiGeneral",
// "MultiReports", "MultiFormat", "MultiHits" and "MultiModules". The member
// project list is held by reference: a copy of the record shares it.
#pragma once

#include <array>
#include <string>

#include "foundation/auto_lists.h"
#include "options/format_options.h"
#include "options/hit_counts.h"
#include "options/report_kinds.h"

namespace foundation {
class TExtendedIniFile;
}

namespace options {

struct TMultiProjectOptions : TFormatOptions {
  // [MultiGeneral]
  foundation::IAutoStringList ProjectPaths = foundation::TAutoStringList::Create();  // ProjectPaths1..n
  std::string Description;
  std::string ReportDir;  // a new multi-project: the program's folder
  std::string ExcludeDirs;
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

  // [MultiReports]
  std::string ReportHeaderMask = "%C-%H (%1, was %2)";
  std::string ReportHeaderMaskNoHits = "%C-%H";
  std::string SectionHeaderMask = "%C-%H (%1, was %2)";
  std::string SectionHeaderMaskNoHits = "%C-%H";
  int TreePlusDeltaColor = 255;
  int TreeNeutralDeltaColor = 0;
  int TreeMinusDeltaColor = 32768;
  int TreeHiLiColor = 65535;
  bool HideZeroItems = true;
  std::array<bool, kReportKindCount + 1> ReportOn{};             // kinds 54..57 stored
  std::array<TSectionSet, kReportKindCount + 1> SectionSets{};  // kinds 54..57 stored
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

  // [MultiFormat]: the fields of TFormatOptions
  // [MultiHits]
  THitCounts Hits;

  // The four multi-project reports on with their default sections; the
  // report folder is the program's folder.
  TMultiProjectOptions();
};

void CopyMultiProjectOptions(const TMultiProjectOptions& source, TMultiProjectOptions& dest);
bool MultiProjectOptionsDiffer(const TMultiProjectOptions& a, const TMultiProjectOptions& b);

class TMultiProjectOptionsHandler {
 public:
  TMultiProjectOptionsHandler() = default;
  TMultiProjectOptionsHandler(const TMultiProjectOptionsHandler&) = delete;
  TMultiProjectOptionsHandler& operator=(const TMultiProjectOptionsHandler&) = delete;

  TMultiProjectOptions& Options() { return options_; }
  const TMultiProjectOptions& Options() const { return options_; }

  // As for project files: a missing file or a value of the wrong form is an
  // EOwnHandledError naming the file and key; a write keeps the
  // "MultiModules" section and happens only when the content changes.
  void ReadProjectFile(const std::string& file);
  void WriteProjectFile(const std::string& file) const;
  void ReadModuleList(const std::string& file, foundation::TAutoStringList& names,
                      foundation::TAutoStringList& paths) const;
  void WriteModuleList(const std::string& file, const foundation::TAutoStringList& names,
                       const foundation::TAutoStringList& paths) const;
  void ReadFromIni(const foundation::TExtendedIniFile& ini);
  void WriteToIni(foundation::TExtendedIniFile& ini) const;

  bool UsesHtmlFrames() const;

  // Hit counts of the multi-project kinds 54 to 57 (0 for other kinds).
  int GetReportHits(int Kind, int Section) const;
  int GetOldReportHits(int Kind, int Section) const;
  void SetReportHits(int Kind, int Section, int Count);
  int GetReportTotalHits(int Kind) const;
  int GetOldReportTotalHits(int Kind) const;
  int GetTotalHits() const;
  int GetOldTotalHits() const;
  void BeginReportRun();
  void EndReportRun();

  // The four report flags and the ten display flags on, SortMode 0, the
  // Warnings, Reduction and Uses section sets to their defaults; the
  // Optimization set and everything else stay.
  static void SetDefaultReportSelection(TMultiProjectOptions& Options);

 private:
  TMultiProjectOptions options_;
  bool in_report_run_ = false;
};

}  // namespace options
