// The project options: the parser options (TParserOptions) and the report,
// format and output options of one project (TProjectOptions), stored in a
// project file (.cvp), an INI file with the sections "General", "Project",
// "Parser", "Reports", "Format", "Hits" and "Modules". TProjectOptionsHandler
// holds one record and reads and writes it.
//
// The lists (Switches, SearchStrings, the prefix and property lists) are held
// by reference: CopyProjectOptions shares them, as the option dialogs expect.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/auto_lists.h"
#include "options/compiler_targets.h"
#include "options/format_options.h"
#include "options/hit_counts.h"
#include "options/option_file_handler.h"
#include "options/report_kinds.h"

namespace options {

using foundation::IAutoStringList;

// Which file types a run parses (the stored FilesParsedMode).
enum class TFilesParsedMode : std::uint8_t { kSourceAndForms = 0, kSourceOnly = 1 };
constexpr int Code(TFilesParsedMode m) { return static_cast<int>(m); }

// Which modules a run parses (the stored FilesParsed).
enum class TFilesParsed : std::uint8_t {
  kAll = 0,
  kMainAndDirect = 1,  // the main file and the units it uses directly
  kMainOnly = 2,
};
constexpr int Code(TFilesParsed m) { return static_cast<int>(m); }

struct TParserOptions {
  TCompilerTarget Compiler = kDefaultCompilerTarget;  // [Parser]
  std::uint8_t FilesParsedMode = Code(TFilesParsedMode::kSourceAndForms);  // [Parser]
  std::uint8_t FilesParsed = Code(TFilesParsed::kAll);                     // [Parser]
  std::uint8_t FormsAsDFM = 1;       // [Parser] 1: forms are .dfm (.nfm); 0: .xfm
  bool ProjSettingsMode = true;      // [General] read the IDE's project options file
  bool AppendDelphiBrowsingPath = true;  // [Project]
  bool AppendDelphiLibPath = true;       // [Project]
  bool BreakOnMissingInc = true;     // [Parser]
  bool CompleteParsing = false;      // [Parser]
  std::string Path;                  // [Project] the main file
  std::string SearchDirs;            // [Project] ";" list, "<+>" adds subfolders
  std::string ExcludedSearchDirs;    // [Project]
  std::string ExcludedFiles;         // [Project]
  std::string UnitAliases;           // [Parser] "Old=New;..."
  std::string Defines;               // [Parser]
  std::string IdExcludeDirs = "$(BDS)<+>";  // [General]
  std::string IFExpressions;         // [Parser] $IF expressions taken as true
  std::string Namespaces;            // [Parser]
  std::string DefaultNamespace;      // [Parser]
  IAutoStringList Switches = foundation::TAutoStringList::Create();  // [Parser] Switches1..n
};

struct TProjectOptions : TOutputOptions, TDisplayOptions, TFormatOptions {
  TParserOptions Parser;

  // [General]
  std::string Description;
  std::string ReportDir;  // a new project: the "Output" folder of the project folder
  // and the fields of TOutputOptions

  // [Reports]
  std::string ReportHeaderMask = "%H (%1, was %2)";
  std::string ReportHeaderMaskNoHits = "%H";
  std::string SectionHeaderMask = "%H (%1, was %2)";
  std::string SectionHeaderMaskNoHits = "%H";
  int TreePlusDeltaColor = 255;      // colours as the VCL stores them ($00BBGGRR)
  int TreeNeutralDeltaColor = 0;
  int TreeMinusDeltaColor = 32768;
  int TreeHiLiColor = 65535;
  bool HideZeroItems = false;
  bool SuppressedLines = true;
  std::string SuppressedLineMarker = "CVXOFF";
  std::array<bool, kReportKindCount + 1> ReportOn{};              // by kind; 3..53 stored
  std::array<TSectionSet, kReportKindCount + 1> SectionSets{};   // by kind
  bool TotalsDetails = true;
  bool ModuleTotalsDetails = false;
  bool ClassIndexRepeatMembers = false;
  bool CallTreeReportComplete = false;
  bool ReverseCallTreeReportComplete = false;
  bool UsesReportWarningsOnly = false;
  bool ControlALignmentReportLeft = true;
  bool ComplexityCharts = true;
  bool AlsoSubFolders = false;
  int ComplexitySortMode = 0;
  int LenIdentifiers = 15;
  int MaxRatedItems = 10;  // key "Max rated items"
  int IndentCallReport = 1;
  int IndentReverseCallReport = 1;
  int IndentExceptionReport = 1;
  // the fields of TDisplayOptions
  IAutoStringList SearchStrings = foundation::TAutoStringList::Create();
  IAutoStringList TypeAndPrefix = foundation::TAutoStringList::Create();   // "TButton;cmd"
  IAutoStringList TypeAndPropCheck = foundation::TAutoStringList::Create();  // "TLabel;Caption1"
  IAutoStringList TypeAndMissingPropCheck = foundation::TAutoStringList::Create();
  std::string HelpReportIncludePath;
  std::string MapReportIncludePath;

  // [Format]: the fields of TFormatOptions
  // [Hits]
  THitCounts Hits;

  // A new project: every report on but the Cross-reference, default
  // section sets, the default prefixes and missing-property checks, and the
  // report folder under the user's project folder.
  TProjectOptions();
};

// Copies the record; the lists are shared, not copied.
void CopyProjectOptions(const TProjectOptions& source, TProjectOptions& dest);
// True when the two records differ in any field (lists compared by content).
bool ProjectOptionsDiffer(const TProjectOptions& a, const TProjectOptions& b);

// Clears the list and adds the compiler switches of a new project.
void SetSwitchFactoryDefaults(foundation::TAutoStringList& switches);

// The report folder of a new project: <documents>/Corvexa/Projects/Output
// ("" when the system knows no documents folder).
std::string DefaultProjectReportDir();

// The handler of one project's options (the options of a project file).
class TProjectOptionsHandler : public TOptionFileHandler<TProjectOptions> {
 public:
  // ForDefaults: the handler of the application's default project options.
  explicit TProjectOptionsHandler(bool ForDefaults = false);

  bool ForDefaults() const { return for_defaults_; }
  // The reports no longer match the settings: kept in the project file
  // (RefreshReports), cleared by the next run that writes the reports.
  bool SettingsChanged() const { return Options().RefreshReports; }
  void SetSettingsChanged(bool changed) { Options().RefreshReports = changed; }

  // A ReportGroup code; the Class group keeps no counts and gives 0.
  int GetGroupHits(int Group) const;
  int GetOldGroupHits(int Group) const;

  static void SetDefaultReportSelection(TProjectOptions& Options);
  static void GetDefaultPrefixes(foundation::TAutoStringList& List);
  static void GetDefaultMissingProps(foundation::TAutoStringList& List);

 private:
  bool for_defaults_;
};

}  // namespace options
