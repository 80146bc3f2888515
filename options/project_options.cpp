/*
 * Maps one project record to its option file and supplies the values a new project starts with.
 * The two Visit functions name the keys, and kProjectFile hands them to the file handler and to
 * ProjectOptionsDiffer, so reading, writing and comparing follow the same list. The constructor
 * fills a record with defaults before a file is read, and a missing scalar key then leaves its
 * default standing. Lists need more care: some keep their defaults when their keys are missing,
 * others are cleared and filled again after the read.
 */
#include "options/project_options.h"

#include <type_traits>


#include "foundation/app_folders.h"
#include "foundation/ini_file.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "options/option_io.h"
#include "options/shared_option_keys.h"
#include "options/options_error.h"

namespace options {
namespace {

// The class reports keep no counts.
bool GroupHasHits(int group) {
  // Codes 0, 1, 2 and 4 pass; 3 (Class) and anything outside 0..4, such as -1 or 5, do not.
  return group >= Code(ReportGroup::kGeneral) && group <= Code(ReportGroup::kControl) &&
         group != Code(ReportGroup::kClass);
}

// The one list of the parser option keys.
template <class IO, class P>
void VisitParserOptions(P& p, const IO& io) {
  // P is const when writing and plain when reading, which lets one body serve both. The key
  // strings are the file format: after a renamed key, existing files would silently give the
  // default, because the reader skips a missing key.
  io.Target("Parser", "Compiler", p.Compiler);
  io.Byte("Parser", "FilesParsedMode", p.FilesParsedMode, Code(TFilesParsedMode::kSourceAndForms),
          Code(TFilesParsedMode::kSourceOnly));
  io.Byte("Parser", "FilesParsed", p.FilesParsed, Code(TFilesParsed::kAll), Code(TFilesParsed::kMainOnly));
  // A byte limited to 0..1 and not a flag: the number selects the form file type, 1 for .dfm and 0
  // for .xfm.
  io.Byte("Parser", "FormsAsDFM", p.FormsAsDFM, 0, 1);
  io.Bool("Parser", "BreakOnMissingInc", p.BreakOnMissingInc);
  io.Bool("Parser", "CompleteParsing", p.CompleteParsing);
  io.Str("Parser", "UnitAliases", p.UnitAliases);
  io.Str("Parser", "Defines", p.Defines);
  io.Str("Parser", "IFExpressions", p.IFExpressions);
  io.Str("Parser", "Namespaces", p.Namespaces);
  io.Str("Parser", "DefaultNamespace", p.DefaultNamespace);
  // The constructor has already put the factory switches in this list. Plain List would clear them
  // for a file without Switches1; DefaultedList keeps them, and an empty Switches1 still means no
  // switches.
  io.DefaultedList("Parser", "Switches", p.Switches);
  // The section in the file does not follow the struct: this field and IdExcludeDirs are parser
  // options stored under "General".
  io.Bool("General", "ProjSettingsMode", p.ProjSettingsMode);
  io.Str("General", "IdExcludeDirs", p.IdExcludeDirs);
  io.Str("Project", "Path", p.Path);
  io.Str("Project", "SearchDirs", p.SearchDirs);
  io.Str("Project", "ExcludedSearchDirs", p.ExcludedSearchDirs);
  io.Str("Project", "ExcludedFiles", p.ExcludedFiles);
  io.Bool("Project", "AppendDelphiBrowsingPath", p.AppendDelphiBrowsingPath);
  io.Bool("Project", "AppendDelphiLibPath", p.AppendDelphiLibPath);
}

// The one list of the project option keys (hit counts apart).
template <class IO, class O>
void VisitProjectOptions(O& o, const IO& io) {
  constexpr std::string_view G = "General", R = "Reports";
  io.Str(G, "Description", o.Description);
  io.Str(G, "ReportDir", o.ReportDir);
  VisitOutputKeys(o, io, G);
  VisitParserOptions(o.Parser, io);
  VisitHeaderKeys(o, io, R);
  io.Bool(R, "SuppressedLines", o.SuppressedLines);
  io.Str(R, "SuppressedLineMarker", o.SuppressedLineMarker);
  // Covers kinds 3..53. Contents and Status have no on/off key, and kinds 54..57 belong to the
  // multi-project file.
  for (int kind = kFirstProjectReportKind; kind <= kLastProjectReportKind; ++kind) VisitReportSwitch(o, io, R, kind);
  io.Bool(R, "TotalsDetails", o.TotalsDetails);
  io.Bool(R, "ModuleTotalsDetails", o.ModuleTotalsDetails);
  io.Bool(R, "ClassIndexRepeatMembers", o.ClassIndexRepeatMembers);
  io.Bool(R, "CallTreeReportComplete", o.CallTreeReportComplete);
  io.Bool(R, "ReverseCallTreeReportComplete", o.ReverseCallTreeReportComplete);
  io.Bool(R, "UsesReportWarningsOnly", o.UsesReportWarningsOnly);
  io.Bool(R, "ControlALignmentReportLeft", o.ControlALignmentReportLeft);
  io.Bool(R, "ComplexityCharts", o.ComplexityCharts);
  io.Bool(R, "AlsoSubFolders", o.AlsoSubFolders);
  io.Int(R, "ComplexitySortMode", o.ComplexitySortMode, 0, 255);
  io.Int(R, "LenIdentifiers", o.LenIdentifiers, 0, kMaxOptionInt);
  // The key is the phrase itself, blanks included; any integer is valid (a
  // negative one shows no ranking rows at all).
  // Files written before the key took its own name keep their value; the
  // phrase wins when both stand, and only the phrase is written.
  if constexpr (std::is_same_v<IO, TOptionReader>)
    io.Int(R, "MaxRatedItems", o.MaxRatedItems, -kMaxOptionInt - 1, kMaxOptionInt);
  // Must come after the older key so that it overwrites it. With MaxRatedItems=5 and the phrase at
  // 20, the field goes 10, 5, 20; with the older key alone it stays at 5, since a missing phrase
  // changes nothing.
  io.Int(R, "Max rated items", o.MaxRatedItems, -kMaxOptionInt - 1, kMaxOptionInt);
  io.Int(R, "IndentCallReport", o.IndentCallReport, 0, kMaxOptionInt);
  io.Int(R, "IndentReverseCallReport", o.IndentReverseCallReport, 0, kMaxOptionInt);
  io.Int(R, "IndentExceptionReport", o.IndentExceptionReport, 0, kMaxOptionInt);
  VisitDisplayKeys(o, io, R);
  io.List(R, "SearchStrings", o.SearchStrings);
  io.DefaultedList(R, "TypeAndPrefix", o.TypeAndPrefix);
  io.List(R, "TypeAndPropCheck", o.TypeAndPropCheck);
  // Plain List clears the constructor's defaults when the keys are missing; read_keys in
  // kProjectFile puts them back.
  io.List(R, "TypeAndMissingPropCheck", o.TypeAndMissingPropCheck);
  io.Str(R, "HelpReportIncludePath", o.HelpReportIncludePath);
  io.Str(R, "MapReportIncludePath", o.MapReportIncludePath);
  VisitFormatKeys(o, io, "Format");
}

// A property-check entry ends in its flag, "1" on and "0" off. The default
// pairs carry none, and files written before the flag was stored hold them
// so: such an entry is an active check, and gets its "1".
void TickFlaglessChecks(foundation::TAutoStringList& checks) {
  // "TLabel;Caption" becomes "TLabel;Caption1", while "TLabel;Caption0" stays switched off. A
  // second pass changes nothing, as each entry it touched now ends in '1'. The empty test comes
  // first because back() on an empty string is undefined.
  for (int i = 0; i < checks.GetCount(); ++i) {
    const std::string& entry = checks.GetString(i);
    if (!entry.empty() && entry.back() != '1' && entry.back() != '0') checks.SetString(i, entry + '1');
  }
}

// The kind ranges differ on purpose: 1..53 are stored, 3..53 are summed and 1..57 are answered.
// Designated initializers must keep the order in which the layout declares its members.
constexpr TOptionFileLayout<TProjectOptions> kProjectFile{
    .hits_section = "Hits",
    .modules_section = "Modules",
    .stored_kinds = {Code(TReportKind::kContents), kLastProjectReportKind},
    .summed_kinds = {kFirstProjectReportKind, kLastProjectReportKind},
    .answered_kinds = {Code(TReportKind::kContents), kReportKindCount},  // a multi-project kind reads "never counted"
    .read_keys =
        [](TProjectOptions& o, const TOptionReader& io) {
          // Reading comes first, then the refill, then the flags. The default pairs carry no flag,
          // so ticking before the refill would leave them without their "1".
          VisitProjectOptions(o, io);
          // An empty missing-property list means the defaults.
          if (!o.TypeAndMissingPropCheck->HasItems())
            TProjectOptionsHandler::GetDefaultMissingProps(*o.TypeAndMissingPropCheck);
          TickFlaglessChecks(*o.TypeAndPropCheck);
          TickFlaglessChecks(*o.TypeAndMissingPropCheck);
        },
    .write_keys = [](const TProjectOptions& o, const TOptionWriter& io) { VisitProjectOptions(o, io); },
};

}  // namespace

// No separator is added, so the documents folder has to end in one. When it is unknown the result
// is empty, not a path relative to the current folder.
std::string DefaultProjectReportDir() {
  const std::string docs = foundation::GetUserDocumentsFolder();
  return docs.empty() ? std::string() : docs + "Corvexa/Projects/Output";
}

// The report selection goes first because it turns ModuleTotalsDetails on; the next line would be
// undone if the two were swapped. The list objects already exist here, created by the member
// initializers.
TProjectOptions::TProjectOptions() {
  TProjectOptionsHandler::SetDefaultReportSelection(*this);
  ModuleTotalsDetails = false;  // off until the user asks for the defaults
  TProjectOptionsHandler::GetDefaultPrefixes(*TypeAndPrefix);
  TProjectOptionsHandler::GetDefaultMissingProps(*TypeAndMissingPropCheck);
  // Reading adds the same flags. Without them here, a new record would write "TLabel;Caption" and
  // its reloaded twin "TLabel;Caption1", and the two would compare as different.
  TickFlaglessChecks(*TypeAndMissingPropCheck);  // the defaults are on
  SetSwitchFactoryDefaults(*Parser.Switches);
  ReportDir = DefaultProjectReportDir();
}

// After this, adding an entry to dest.SearchStrings or dest.Parser.Switches also shows in source.
// Strings, numbers and arrays are separate copies.
void CopyProjectOptions(const TProjectOptions& source, TProjectOptions& dest) { dest = source; }

// Records are compared through their written text, so two separate lists with equal entries count
// as equal. Lists shared by CopyProjectOptions can never show a difference, because both records
// write the same object.
bool ProjectOptionsDiffer(const TProjectOptions& a, const TProjectOptions& b) {
  return OptionFilesDiffer(kProjectFile, a, b);
}

// The order sets the key numbers: "A+" is Switches1 and "HINTS ON" is Switches9, so an insertion
// shifts every later one. Clearing first keeps a repeated call from doubling the list.
void SetSwitchFactoryDefaults(foundation::TAutoStringList& switches) {
  switches.Clear();
  for (const char* s : {"A+", "B-", "C+", "D+", "E-", "F-", "G+", "H+", "HINTS ON", "I+", "J-", "K+", "L+",
                        "M-", "N+", "O+", "P+", "Q-", "R-", "S+", "T-", "U-", "V+", "W-", "WARNINGS ON", "X+",
                        "YD", "Z-", "SCOPEDENUMS OFF"})
    switches.Add(s);
}

// The flag is only kept for ForDefaults(); the base gets the same layout either way.
TProjectOptionsHandler::TProjectOptionsHandler(bool ForDefaults)
    : TOptionFileHandler(kProjectFile), for_defaults_(ForDefaults) {}

// The second argument of SummedHits picks the current counts (false) or the old ones (true). Group
// 3 returns 0 without asking for a sum.
int TProjectOptionsHandler::GetGroupHits(int Group) const {
  if (!GroupHasHits(Group)) return 0;
  return SummedHits(Group, false);
}

int TProjectOptionsHandler::GetOldGroupHits(int Group) const {
  if (!GroupHasHits(Group)) return 0;
  return SummedHits(Group, true);
}

// Serves the constructor and callers that reset an existing record. It leaves alone the lists,
// header masks, indents and suppressed-line settings, and the array slots outside kinds 3..53.
void TProjectOptionsHandler::SetDefaultReportSelection(TProjectOptions& Options) {
  for (int kind = kFirstProjectReportKind; kind <= kLastProjectReportKind; ++kind) {
    Options.ReportOn[kind] = kind != Code(TReportKind::kCrossReference);  // all but the (long) Cross-reference
    Options.SectionSets[kind] = DefaultSectionSet(kind);
  }
  Options.ClassIndexRepeatMembers = false;
  Options.CallTreeReportComplete = false;
  Options.ReverseCallTreeReportComplete = false;
  Options.UsesReportWarningsOnly = false;
  Options.AlsoSubFolders = false;
  Options.TotalsDetails = true;
  // On here, though a new project starts with it off: the constructor resets it after this call.
  Options.ModuleTotalsDetails = true;
  Options.ControlALignmentReportLeft = true;
  Options.ComplexityCharts = true;
  Options.ComplexitySortMode = 0;
  Options.LenIdentifiers = 15;
  Options.MaxRatedItems = 10;
  // Assigns only the TDisplayOptions part of the record, so a field added to that base is reset
  // here without further code.
  static_cast<TDisplayOptions&>(Options) = TDisplayOptions();
}

// Each entry is "type;prefix" with no flag at the end, unlike the property checks, so these never
// go through TickFlaglessChecks.
void TProjectOptionsHandler::GetDefaultPrefixes(foundation::TAutoStringList& List) {
  List.Clear();
  for (const char* s :
       {"TBitBtn;btn", "TButton;cmd", "TCheckBox;chk", "TComboBox;cbo", "TCustomCheckBox;chk",
        "TCustomComboBox;cbo", "TCustomEdit;txt", "TCustomGroupBox;gb", "TCustomLabel;lbl", "TCustomListBox;lb",
        "TCustomMemo;mem", "TCustomPanel;pnl", "TCustomRadioGroup;rg", "TEdit;txt", "TGroupBox;gb",
        "TImage;img", "TLabel;lbl", "TListBox;lb", "TMainMenu;mnu", "TMemo;mem", "TMenu;mnu", "TPanel;pnl",
        "TPopupMenu;mnu", "TRadioButton;rb", "TRadioGroup;rg", "TSpeedButton;btn"})
    List.Add(s);
}

// The entries come without their on/off flag. Both the constructor and read_keys call
// TickFlaglessChecks afterwards, and a new caller has to do the same.
void TProjectOptionsHandler::GetDefaultMissingProps(foundation::TAutoStringList& List) {
  List.Clear();
  for (const char* s :
       {"TBitBtn;OnClick", "TButton;OnClick", "TCustomLabel;Caption", "TLabel;Caption", "TUpDown;Associate"})
    List.Add(s);
}

}  // namespace options
