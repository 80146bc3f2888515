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
#include "options/option_file_handler.h"
#include "options/report_kinds.h"

namespace options {

struct TMultiProjectOptions : TOutputOptions, TDisplayOptions, TFormatOptions {
  // [MultiGeneral]
  foundation::IAutoStringList ProjectPaths = foundation::TAutoStringList::Create();  // ProjectPaths1..n
  std::string Description;
  std::string ReportDir;  // a new multi-project: the program's folder
  std::string ExcludeDirs;
  // and the fields of TOutputOptions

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
  // the fields of TDisplayOptions

  // [MultiFormat]: the fields of TFormatOptions
  // [MultiHits]
  THitCounts Hits;

  // The four multi-project reports on with their default sections; the
  // report folder is the program's folder.
  TMultiProjectOptions();
};

void CopyMultiProjectOptions(const TMultiProjectOptions& source, TMultiProjectOptions& dest);
bool MultiProjectOptionsDiffer(const TMultiProjectOptions& a, const TMultiProjectOptions& b);

// The handler of a multi-project file's options; its hit counts are those
// of the multi-project kinds 54 to 57 (0 for other kinds), and the Uses
// report (57) counts like the other three.
class TMultiProjectOptionsHandler : public TOptionFileHandler<TMultiProjectOptions> {
 public:
  TMultiProjectOptionsHandler();

  // The four report flags and the ten display flags on, SortMode 0, the
  // Warnings, Reduction and Uses section sets to their defaults; the
  // Optimization set and everything else stay.
  static void SetDefaultReportSelection(TMultiProjectOptions& Options);
};

}  // namespace options
