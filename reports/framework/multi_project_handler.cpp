/*
 * Runs several member projects one after another and merges their results into one set of
 * multi-project reports. AnalyzeAndReport resolves the member files, and AnalyzeMember parses
 * each, copies its modules, identifiers and unit uses into the shared lists, and frees it before
 * the next is loaded. Identifiers are matched by line, kind, module and text, and their findings
 * are combined on a match. After the last member the merged items are filtered by how many
 * projects use their unit, and then the reports, the optional help project and the save follow.
 * The merge depends on MemberCount and on lists emptied at the start of the run.
 */
#include "reports/framework/multi_project_handler.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/exceptions.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "foundation/text_hash.h"
#include "options/project_options.h"
#include "options/app_options.h"
#include "options/report_kinds.h"
#include "reports/framework/code_report.h"
#include "reports/framework/chm_file.h"
#include "reports/framework/multi_report_frames.h"
#include "reports/framework/report_class_table.h"

namespace reports::framework {

using foundation::TAutoStringList;

namespace {

using L = model::TIdListIndex;
using K = model::TIdentKind;

constexpr std::uint8_t KindCode(K kind) { return static_cast<std::uint8_t>(kind); }

// Operators merge under identifier kind 16, the code that selects their list.
constexpr TMergeListInfo kMergeLists[kMergeListCount] = {
    {TMergeList::kProcedures, L::kProcedures, KindCode(K::kProcedure), "(procedures)"},
    {TMergeList::kFunctions, L::kFunctions, KindCode(K::kFunction), "(functions)"},
    {TMergeList::kVariables, L::kVariables, KindCode(K::kVariable), "(variables)"},
    {TMergeList::kConstants, L::kConstants, KindCode(K::kConstant), "(constants)"},
    {TMergeList::kLabels, L::kLabels, KindCode(K::kLabel), "(labels)"},
    {TMergeList::kTypes, L::kTypes, KindCode(K::kType), "(types)"},
    {TMergeList::kMethodProcedures, L::kMethodProcedures, KindCode(K::kMethodProcedure), "(class procedures)"},
    {TMergeList::kMethodFunctions, L::kMethodFunctions, KindCode(K::kMethodFunction), "(class functions)"},
    {TMergeList::kOperators, L::kOperators, model::kOperatorsSelection, "(operators)"},
    {TMergeList::kConstructors, L::kConstructors, KindCode(K::kConstructor), "(constructors)"},
    {TMergeList::kDestructors, L::kDestructors, KindCode(K::kDestructor), "(destructors)"},
    {TMergeList::kFields, L::kFields, KindCode(K::kRecordField), "(fields)"},
    {TMergeList::kProperties, L::kProperties, KindCode(K::kProperty), "(properties)"},
};

// Both settings matter to the callers: they add the same unit repeatedly and rely on the list to
// keep one entry.
foundation::IAutoStringList SortedUniqueList() {
  auto list = TAutoStringList::Create();
  list->SetSorted(true);
  list->SetDuplicates(foundation::TDuplicates::kIgnore);
  return list;
}

// The name of each member in the unit references, by its full path: the
// file name without folder, unless another member file has the same name
// (every generated member is Scale.cvp); then the member as the multi-project
// file names it. Members are projects by their full path: same-named ones
// in other folders must not count as one.
std::unordered_map<std::string, std::string> MemberNames(
    const std::vector<std::pair<std::string, std::string>>& members) {  // entry, full path
  std::unordered_map<std::string, std::unordered_set<std::string>> paths_by_name;
  // Sets of full paths, so a project listed twice is still one path and does not make its file
  // name count as shared.
  for (const auto& [entry, path] : members)
    paths_by_name[foundation::LowerCase(foundation::ExtractFileName(path))].insert(path);
  std::unordered_map<std::string, std::string> names;
  for (const auto& [entry, path] : members) {
    const std::string file = foundation::ExtractFileName(path);
    const bool shared = paths_by_name[foundation::LowerCase(file)].size() > 1;
    // With a/Scale.cvp and b/Scale.cvp the lower-cased name has two paths, so both members keep
    // their trimmed, normalized entry. A lone Main.cvp is named Main.cvp. For a repeated path
    // emplace keeps the name from the first entry.
    names.emplace(path, shared ? foundation::NormalizePath(foundation::Trim(entry)) : file);
  }
  return names;
}

std::string Fixed2(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", value);
  return buf;
}

double SecondsOf(const std::string& text) {
  double value = 0;
  const auto* end = text.data() + text.size();
  // from_chars reads a leading number with a point as decimal sign whatever the locale, and
  // ignores what follows it. Empty or non-numeric text gives 0, which the callers take as no time
  // known.
  if (std::from_chars(text.data(), end, value).ec != std::errc()) return 0;
  return value;
}

// A member's parse time. The seconds text has two decimals, so a fast
// member would count as 0; its whole-number rate keeps the time finer.
double MemberParseSeconds(const TRunFacts& facts) {
  const double rate = SecondsOf(facts.ParseRate);
  // 1200 lines at a rate of 300000 give 0.004 seconds, where a text with two decimals would say
  // 0.00. Without a positive rate or any lines the seconds text is used.
  if (rate > 0 && facts.ParsedLines > 0) return static_cast<double>(facts.ParsedLines) / rate;
  return SecondsOf(facts.ParseSeconds);
}

// Progress and the cancel test fall on the first item and every 100th.
bool IsProgressStep(std::size_t i) { return i == 1 || i % 100 == 0; }

}  // namespace

const TMergeListInfo (&MergeLists())[kMergeListCount] { return kMergeLists; }

// Builds the display text, which is also part of the merge key. A variable shown as "Count :
// Integer" in one project and "Count : Word" in another therefore stays two items, even on the
// same line of the same module.
std::string GetMultiElementText(const model::TAbsElement& e) {
  using model::TElementClass;
  switch (e.GetClass()) {
    case TElementClass::kModuleBlock: return e.GetFullName();
    // The full name is added because the plain name of a field instance does not tell which
    // instance it belongs to.
    case TElementClass::kFieldInstance: return e.GetName() + " (" + e.GetFullName() + ")";
    default: break;
  }
  const std::string name = e.GetName();
  const model::TAbsBaseElement* base = model::AsBase(&e);
  if (!base) return name;
  const model::TPascalType* type = base->GetTypeElement();
  const int kind = base->GetTypeKind();
  if (e.GetClass() == TElementClass::kType) {
    if (type) return name + " = " + type->GetName();
    // An untyped type has no kind name of its own.
    return kind == Code(model::TPasTypeKind::kUntyped) ? name : name + " = " + std::string(model::TypeKindText(kind));
  }
  if (e.GetClass() == TElementClass::kConstant) {
    if (type) return name + " : " + type->GetName();
    // Reached when the constant has no type element. A constant of kind kSimple is shown by name
    // alone, and any other kind adds its kind text.
    return kind != Code(model::TPasTypeKind::kSimple) ? name + " : " + std::string(model::TypeKindText(kind)) : name;
  }
  if (model::AsPascalVariable(&e))
    return name + " : " + (type ? type->GetName() : std::string(model::TypeKindText(kind)));
  return name;
}

// The numbers are compared before the text, so the costlier folded comparison runs just for keys
// that agree in line, kind and module.
bool TMultiProjectHandler::TMergeKey::operator==(const TMergeKey& o) const {
  return Line == o.Line && Kind == o.Kind && ModuleIndex == o.ModuleIndex &&
         foundation::EqualsFolded(Text, o.Text);
}

std::size_t TMultiProjectHandler::TMergeKeyHash::operator()(const TMergeKey& k) const {
  const std::uint64_t where = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.Line)) << 24) ^
                              (std::uint64_t{k.ModuleIndex} << 8) ^ k.Kind;
  // The text is hashed in folded form because operator== compares it folded; equal keys must have
  // equal hashes. The multiplication spreads the small numbers over the whole word before they are
  // mixed with the text hash.
  return static_cast<std::size_t>(foundation::HashTextFolded(k.Text) ^ (where * 0x9E3779B97F4A7C15ull));
}

// Must stay paired with TFoldedEqual: two texts that compare equal there have to hash alike here,
// or lookups would miss entries.
std::size_t TMultiProjectHandler::TFoldedHash::operator()(std::string_view s) const {
  return static_cast<std::size_t>(foundation::HashTextFolded(s));
}

bool TMultiProjectHandler::TFoldedEqual::operator()(std::string_view a, std::string_view b) const {
  return foundation::EqualsFolded(a, b);
}

TMultiProjectHandler::TMultiProjectHandler(std::string MultiProjectFile_, bool ReportsWanted_,
                                           TMemberRunFactory factory,
                                           const TReportClassTable& classes,
                                           options::TAppOptionsHandler& AppOptions,
                                           std::function<void(const std::string&)> status)
    : TProjectHandler(TMultiForm{options::kFirstMultiReportKind, options::kReportKindCount},
                      std::move(MultiProjectFile_), ReportsWanted_, classes, AppOptions,
                      std::move(status)),
      factory_(std::move(factory)),
      MultiOptions_(std::make_unique<options::TMultiProjectOptionsHandler>()),
      frames_(std::make_unique<TReportClassTable>()) {
  // The frames are registered in this object's own table, which CreateFallbackReport uses, and not
  // in the class table passed in by the caller.
  RegisterMultiReportFrames(*frames_);
  // Without a project file the options start as a copy of the application's defaults, so later
  // changes to them do not touch those defaults.
  if (!ProjectFile.empty()) {
    MultiOptions_->ReadProjectFile(ProjectFile);
    MultiOptions_->ReadModuleList(ProjectFile, *ModuleNames, *ModulePaths);
  } else {
    options::CopyMultiProjectOptions(AppOptions_.DefaultMultiProjectOptions().Options(),
                                     MultiOptions_->Options());
  }
  // Has to follow the reading of the options, since it copies them from MultiOptions_ into the
  // project options that the base class works with.
  LayReportOptions();
  ClearLists();
}

// Copies the multi-project's report settings into the ordinary project options, so that the
// inherited report code can run unchanged. A new report option that both option types hold must be
// added here, or the reports will not see its multi-project value.
void TMultiProjectHandler::LayReportOptions() {
  const options::TMultiProjectOptions& m = MultiOptions_->Options();
  options::TProjectOptions& p = ProjectOptions_->Options();
  // Assigns just the TFormatOptions part of both objects; the fields outside that base are copied
  // one by one below.
  static_cast<options::TFormatOptions&>(p) = static_cast<const options::TFormatOptions&>(m);
  p.Parser.Path.clear();
  p.Description = m.Description;
  p.ReportDir = m.ReportDir;
  p.UseSubFolders = m.UseSubFolders;
  p.MultipleReportFiles = m.MultipleReportFiles;
  p.ReportFormat = m.ReportFormat;
  p.CreateChmProjectFiles = m.CreateChmProjectFiles;
  p.CompileChmProject = m.CompileChmProject;
  p.ReportTimeStamp = m.ReportTimeStamp;
  p.SectionsInTree = m.SectionsInTree;
  p.KeepBackup = m.KeepBackup;
  p.ShowReportTime = m.ShowReportTime;
  p.ReportHeaderMask = m.ReportHeaderMask;
  p.ReportHeaderMaskNoHits = m.ReportHeaderMaskNoHits;
  p.SectionHeaderMask = m.SectionHeaderMask;
  p.SectionHeaderMaskNoHits = m.SectionHeaderMaskNoHits;
  p.HideZeroItems = m.HideZeroItems;
  p.ShowConstants = m.ShowConstants;
  p.ShowClassFields = m.ShowClassFields;
  p.ShowRecFields = m.ShowRecFields;
  p.ShowLabels = m.ShowLabels;
  p.ShowParameters = m.ShowParameters;
  p.ShowProps = m.ShowProps;
  p.ShowSubprograms = m.ShowSubprograms;
  p.ShowTypes = m.ShowTypes;
  p.ShowVariables = m.ShowVariables;
  p.ShowLocalIds = m.ShowLocalIds;
  p.SortMode = m.SortMode;
  // Only the multi-project kinds run; the hit counts stay in the multi-project.
  p.ReportOn.fill(false);
  // All kinds are switched off first and then the multi-project range is copied in. In the other
  // order the fill would wipe the copied settings.
  p.SectionSets.fill(0);
  for (int kind = options::kFirstMultiReportKind; kind <= options::kReportKindCount; ++kind) {
    p.ReportOn[static_cast<std::size_t>(kind)] = m.ReportOn[static_cast<std::size_t>(kind)];
    p.SectionSets[static_cast<std::size_t>(kind)] = m.SectionSets[static_cast<std::size_t>(kind)];
  }
}

// Hit counts are read from and written to the multi-project options, not the project options that
// LayReportOptions fills, so laying the options again leaves the counts alone.
int TMultiProjectHandler::GetReportHits(int Kind, int Section) const {
  return MultiOptions_->GetReportHits(Kind, Section);
}

int TMultiProjectHandler::GetOldReportHits(int Kind, int Section) const {
  return MultiOptions_->GetOldReportHits(Kind, Section);
}

void TMultiProjectHandler::SetReportHits(int Kind, int Section, int Count) {
  MultiOptions_->SetReportHits(Kind, Section, Count);
}

void TMultiProjectHandler::KeepReportHits(int Kind, int Section) { MultiOptions_->KeepReportHits(Kind, Section); }

std::unique_ptr<TAbsCodeReport> TMultiProjectHandler::CreateFallbackReport(
    const TReportPropertyBag& bag, int kind) {
  return CreateReport(*frames_, bag, kind);
}

// These containers refer to one another: MergedItems points into item_pool_, merge_index_ holds
// positions in MergedItems, and items carry indexes into ModuleIndexNames. They have to be emptied
// together.
void TMultiProjectHandler::ClearLists() {
  ModuleIndexNames = TAutoStringList::Create();
  module_index_.clear();
  MergedItems.clear();
  item_pool_.clear();
  merge_index_.clear();
  UnitsUsedByAll = SortedUniqueList();
  UsedUnits = SortedUniqueList();
  UnitReferences = SortedUniqueList();
}

std::string TMultiProjectHandler::MemberPath(const std::string& entry) const {
  const std::string path = foundation::NormalizePath(entry);
  // An empty or absolute path is returned as normalized. So is a relative one when the
  // multi-project has no file, as there is then no folder to resolve it against.
  if (path.empty() || foundation::IsAbsolutePath(path) || ProjectFile.empty()) return path;
  // A member named relative to the multi-project file lies beside it.
  return foundation::CombinePathCanonical(foundation::ExtractFilePath(ProjectFile), path);
}

void TMultiProjectHandler::AnalyzeAndReport() {
  foundation::StartTimer(RunTimer);
  error_text_.clear();
  save_error_.clear();
  TotalSeconds.clear();
  TotalLinesPerSecond.clear();
  TotalLines = 0;
  ParsedProjects.clear();
  ModuleNames->Clear();
  ModulePaths->Clear();
  // This set mirrors ModuleNames for quick duplicate tests. If it kept names from an earlier run,
  // UpdateModuleList would skip those modules and leave them out of the emptied list.
  module_names_.clear();
  // Cleared when the run ends, as a single project's run does.
  struct TClearCancel {
    TMultiProjectHandler& run;
    ~TClearCancel() {
      run.cancel_requested_.store(false);
      run.UnlockReportFolder();
    }
  } clear_cancel{*this};
  // Every run starts counting members afresh: a second run must find the
  // units of all projects again.
  MemberCount = 0;
  ClearLists();

  double seconds_total = 0;
  std::int64_t lines_total = 0;
  const std::string where = ProjectFile.empty() ? std::string("the multi-project") : ProjectFile;
  try {
    // Member files are found in any letter case, as Delphi projects name them.
    std::vector<std::pair<std::string, std::string>> members;
    // All entries are resolved before the first member is parsed. A missing file thus stops the
    // run at once, and MemberNames can see the whole set of paths it needs to detect shared file
    // names.
    for (const std::string& entry : *MultiOptions_->Options().ProjectPaths) {
      if (foundation::Trim(entry).empty()) continue;
      const std::string path = MemberPath(entry);
      const std::optional<std::string> found = foundation::FindFileCaseInsensitive(path);
      if (!found)
        throw foundation::EOwnHandledError("Cannot find " + path + " in the multi-project");
      members.emplace_back(entry, *found);
    }
    const std::unordered_map<std::string, std::string> names = MemberNames(members);
    for (const auto& [entry, member_file] : members) {
      // Only a project file names the main file and options a member needs.
      std::error_code ec;
      // The overload with an error code does not throw when the files cannot be compared; it
      // returns false and the checks go on. This test comes before the extension test so that
      // naming itself gets its own message.
      if (!ProjectFile.empty() && std::filesystem::equivalent(member_file, ProjectFile, ec))
        throw foundation::EOwnHandledError(where + " names itself as a member project");
      if (!foundation::SameText(foundation::ExtractFileExt(member_file), ".cvp"))
        throw foundation::EOwnHandledError(member_file + " is not a project file: a multi-project names project files (.cvp)");
      AnalyzeMember(member_file, names.at(member_file), seconds_total, lines_total);
      // A member that fails to parse reports through error_text_ and not through an exception. The
      // lists merged from earlier members are dropped, and HasRun_ is not set by this run.
      if (!error_text_.empty()) {
        ClearLists();
        return;
      }
    }
    if (MemberCount == 0) throw foundation::EOwnHandledError(where + " names no member projects");
  } catch (...) {
    // No half-merged lists survive a failed run.
    if (MemberCodeHandler) MemberCodeHandler->ClearRun();
    // An exception from AnalyzeMember, such as a cancel during the merge, leaves the current
    // member's run in place, so it is released here before the exception is passed on.
    MemberCodeHandler.reset();
    ClearLists();
    throw;
  }
  // Set once all members are merged, also when no reports are wanted. In that case the merged
  // items stay unfiltered and the totals stay empty.
  HasRun_ = true;
  if (!ReportsWanted) return;
  TotalLines = lines_total;
  TotalSeconds = Fixed2(seconds_total);
  // Members parsed too fast to time give no rate, as a single project's
  // parse does: "0 lines/sec" would say the parse stood still.
  TotalLinesPerSecond = seconds_total == 0 ? std::string() : Fixed2(lines_total / seconds_total);
  // Must come after the last member, because the number of projects that use a unit is not known
  // before then, and before the reports read MergedItems.
  FilterSharedUnitItems();
  RunReports();
  // Only the front end's check of the reports can fail here.
  if (ShowErrorMessage()) return;
  const options::TMultiProjectOptions& o = MultiOptions_->Options();
  if (o.ReportFormat == Code(TReportFormat::kHtml) && o.CreateChmProjectFiles) {
    TChmRequest chm;
    chm.MultiProjectOptions = MultiOptions_.get();
    chm.AppOptions = &AppOptions_.Options();
    chm.Folder = report_folder_;
    chm.ProjectName = ProjectFile.empty() ? std::string("Multi")
                                          : foundation::ExtractFileBaseName(ProjectFile);
    chm.StatusCallback = [this](const std::string& text) { SendStatus(text); };
    chm.SectionTitle = [](int kind, int section) { return MultiReportSectionTitle(kind, section); };
    // Left empty when the reports are in several files; otherwise it names the one file that holds
    // them.
    chm.CombinedFile = MultipleReportFiles ? std::string() : combined_file_name_;
    try {
      CreateChmFile(chm);
    } catch (const std::exception& e) {
      // The reports are written; a help project that cannot be written is told, not fatal.
      SendStatus(e.what());
    }
  }
  MultiOptions_->Options().RefreshReports = false;
  // Set before the automatic save, because SaveProject clears it on success. If the save fails the
  // multi-project stays marked as modified.
  Modified_ = true;
  if (AppOptions_.Options().AutoSave) {
    try {
      SaveProject();
    } catch (const std::exception& e) {
      // The run stands; the user hears of the failed save, and the front end
      // decides whether the run failed.
      save_error_ = e.what();
      SendStatus(save_error_);
    }
  }
}

void TMultiProjectHandler::AnalyzeMember(const std::string& member_file, const std::string& member_name,
                                         double& seconds_total, std::int64_t& lines_total) {
  // Counted before any merging: MergeUnitReferences takes a count of 1 as the sign that this is
  // the first member.
  ++MemberCount;
  ParsedProjects.push_back(member_file);
  options::TProjectOptionsHandler member_options;
  member_options.ReadProjectFile(member_file);
  const options::TProjectOptions& o = member_options.Options();
  MemberCodeHandler = factory_();
  TAnalysisSetup setup;
  setup.ProjectFile = member_file;
  setup.SuppressedLines = false;
  setup.ShowLocalIds = o.ShowLocalIds;
  setup.AlsoSubFolders = o.AlsoSubFolders;
  setup.ReportsWanted = ReportsWanted;
  // Points into member_options, which therefore has to stay alive while the member is parsed.
  setup.Parser = &o.Parser;
  MemberCodeHandler->Setup(setup);
  std::vector<options::TFolderEntry> dirs;
  // The folders come from the multi-project's options, not the member's, but the member's run
  // expands the variables in them. This is done after Setup, and empty parts between semicolons
  // are skipped.
  const std::string expanded = MemberCodeHandler->ExpandIdeVariables(MultiOptions_->Options().ExcludeDirs);
  for (const std::string& part : foundation::SplitTheString(expanded, ';'))
    if (!part.empty()) dirs.push_back(options::SplitSubfolderMark(part));
  MemberCodeHandler->SetIdentifierExcludeDirs(dirs);
  std::string failure;
  try {
    MemberCodeHandler->ParseProject();
  } catch (const std::exception& e) {
    failure = e.what();
  }
  error_text_ = MemberCodeHandler->GetErrorText();
  // The run's own error text takes precedence; the exception's text is used when the run left
  // none.
  if (error_text_.empty()) error_text_ = failure;
  if (!error_text_.empty()) {
    MemberCodeHandler->ClearRun();
    MemberCodeHandler.reset();
    ShowErrorMessage();
    return;
  }
  // The three merge steps read from the member's run, so they have to be finished before ClearRun
  // below.
  UpdateModuleList(*MemberCodeHandler);
  CheckIdentifiers(*MemberCodeHandler);
  MergeUnitReferences(*MemberCodeHandler, member_name);
  for (const TMemberModule& m : MemberCodeHandler->Modules())
    if (m.Reported) lines_total += m.Lines;
  seconds_total += MemberParseSeconds(MemberCodeHandler->GetRunFacts());
  MemberCodeHandler->ClearRun();
  MemberCodeHandler.reset();
}

void TMultiProjectHandler::UpdateModuleList() {
  if (MemberCodeHandler) UpdateModuleList(*MemberCodeHandler);
}

void TMultiProjectHandler::UpdateModuleList(const IMultiMemberRun& run) {
  auto lines = TAutoStringList::Create();
  run.AddSourceFilesTo(*lines);
  // Filled from ModuleNames when empty, so names already in that list also count as known.
  if (module_names_.empty())
    for (const std::string& name : *ModuleNames) module_names_.insert(name);
  for (const std::string& line : *lines) {
    const auto semi = line.find(';');
    const std::string name = line.substr(0, semi);
    // The insert is also the duplicate test. The first project to bring a module decides its path,
    // and later paths for the same name are ignored.
    if (name.empty() || !module_names_.insert(name).second) continue;
    ModuleNames->Add(name);
    // A line "Utils;src/Utils.pas" gives the name Utils and the path src/Utils.pas. A line without
    // a semicolon is a name with an empty path, which keeps ModuleNames and ModulePaths at equal
    // length.
    ModulePaths->Add(semi == std::string::npos ? std::string() : line.substr(semi + 1));
  }
}

void TMultiProjectHandler::CheckIdentifiers(const IMultiMemberRun& run) {
  Status("Checking identifiers");
  for (const TMergeListInfo& info : kMergeLists)
    MergeIdentifiers(run.Identifiers(info.List), info.Kind, info.Label);
}

// Gives a module the same index in all members of a run, which lets identifiers from different
// projects match. A new module gets the current list count as its index, so indexes run from 0
// without gaps and can be used to address ModuleIndexNames.
std::uint16_t TMultiProjectHandler::GetModuleIndex(std::string_view module_name) {
  const auto found = module_index_.find(module_name);
  if (found != module_index_.end()) return found->second;
  // Items keep a 16-bit module index.
  if (ModuleIndexNames->GetCount() > 0xFFFF)
    throw foundation::EOwnHandledError("Too many modules in the multi-project: more than 65536");
  const auto index = static_cast<std::uint16_t>(ModuleIndexNames->GetCount());
  ModuleIndexNames->Add(std::string(module_name));
  module_index_.emplace(std::string(module_name), index);
  return index;
}

void TMultiProjectHandler::MergeIdentifiers(const std::vector<TMemberIdentifier>& List,
                                            std::uint8_t Kind, const std::string& Label) {
  const std::string count = std::to_string(List.size());
  for (std::size_t i = 1; i <= List.size(); ++i) {
    if (IsProgressStep(i)) {
      if (cancel_requested_) {
        Status("");
        // The exception leaves the merge half done; AnalyzeAndReport catches it and empties the
        // lists.
        throw foundation::EOwnHandledError("Cancelled");
      }
      Status("Updating identifiers " + Label + " " + std::to_string(i) + "/" + count);
    }
    const TMemberIdentifier& e = List[i - 1];
    if (!e.Eligible) continue;
    const TMergeKey key{e.Line, Kind, GetModuleIndex(e.Module), e.Text};
    const auto found = merge_index_.find(key);
    if (found != merge_index_.end()) {
      // A finding holds for the multi-project only if it holds in every
      // project; a use in any project makes the identifier used.
      TMultiElement& item = *MergedItems[found->second];
      item.ResultNeverUsed = item.ResultNeverUsed && e.ResultNeverUsed;
      // Called once over all projects: one call, from the same place in
      // every project that calls it at all.
      if (item.NotCalled) {
        item.CalledOnce = e.CalledOnce;
        item.CalledOnceInOwnClass = e.CalledOnceInOwnClass;
        item.CallPlace = e.CallPlace;
      } else if (!e.NotCalled) {
        const bool same_call = item.CallPlace == e.CallPlace;
        item.CalledOnce = item.CalledOnce && e.CalledOnce && same_call;
        item.CalledOnceInOwnClass = item.CalledOnceInOwnClass && e.CalledOnceInOwnClass && same_call;
      }
      // Must follow the block above, which needs to know whether the item was uncalled before this
      // project was merged.
      item.NotCalled = item.NotCalled && e.NotCalled;
      item.InterfacedOnlyUsedInModule = item.InterfacedOnlyUsedInModule && e.InterfacedOnlyUsedInModule;
      item.PublicOnlyUsedInModule = item.PublicOnlyUsedInModule && e.PublicOnlyUsedInModule;
      item.VirtualNotOverridden = item.VirtualNotOverridden && e.VirtualNotOverridden;
      item.Used = item.Used || e.Used;
      continue;
    }
    TMultiElement* item = &item_pool_.emplace_back();
    item->Flags = e.Flags;
    item->Text = e.Text;
    item->ModuleIndex = key.ModuleIndex;
    item->Line = e.Line;
    item->Kind = Kind;
    static_cast<TIdentifierFacts&>(*item) = e;
    // The key takes its text from the pooled item, which stays for the whole run, and not from the
    // member's record. The size of MergedItems is read before the push, so it is the position the
    // item is about to get.
    merge_index_.emplace(TMergeKey{key.Line, Kind, key.ModuleIndex, item->Text}, MergedItems.size());
    MergedItems.push_back(item);
  }
}

// UnitsUsedByAll is narrowed member by member. If the first uses SysUtils and Classes and the
// second SysUtils and Windows, SysUtils is marked and stays, Classes is deleted, and Windows goes
// into UsedUnits and UnitReferences alone.
void TMultiProjectHandler::MergeUnitReferences(const IMultiMemberRun& run,
                                               const std::string& member_file) {
  const bool first = MemberCount <= 1;
  const auto add = [&](const std::string& unit) {
    UsedUnits->Add(unit);
    UnitReferences->Add(unit + ";" + member_file);
    if (first) {
      UnitsUsedByAll->Add(unit);
    } else {
      const int at = UnitsUsedByAll->IndexOf(unit);
      // Any non-null pointer serves as the mark, and the list's own address is at hand. It is only
      // tested for null.
      if (at >= 0) UnitsUsedByAll->SetObject(at, UnitsUsedByAll.get());  // marked
    }
  };
  for (const TMemberModule& m : run.Modules()) {
    if (!m.DeclaredInParsedModule) continue;
    for (const std::string& unit : m.InterfaceUses) add(unit);
    for (const std::string& unit : m.ImplementationUses) add(unit);
  }
  // The first member's units are the starting set and carry no marks, so the loop below would
  // delete them all.
  if (first) return;
  // Runs backwards because Delete moves the later entries down. Marks are reset on the way so that
  // the next member starts with none.
  for (int i = UnitsUsedByAll->GetCount() - 1; i >= 0; --i) {
    if (UnitsUsedByAll->GetObject(i))
      UnitsUsedByAll->SetObject(i, nullptr);
    else
      UnitsUsedByAll->Delete(i);
  }
}

// Drops the items of modules whose unit is used by exactly one project. UnitReferences holds each
// pair of unit and member once, so counting entries by the text before the semicolon counts
// projects, however many modules of a project use the unit.
void TMultiProjectHandler::FilterSharedUnitItems() {
  // Projects per unit, counted once from the sorted unit references.
  std::unordered_map<std::string, int, TFoldedHash, TFoldedEqual> projects;
  for (const std::string& entry : *UnitReferences) ++projects[entry.substr(0, entry.find(';'))];
  // The count of each module, looked up once per module rather than per item.
  std::vector<int> module_projects(static_cast<std::size_t>(ModuleIndexNames->GetCount()), 0);
  for (int i = 0; i < ModuleIndexNames->GetCount(); ++i) {
    const auto found = projects.find(std::string_view(ModuleIndexNames->GetString(i)));
    // A module that no uses clause names, such as a main program, gets 0. Its items are kept,
    // since just a count of 1 removes them below.
    module_projects[static_cast<std::size_t>(i)] = found == projects.end() ? 0 : found->second;
  }
  const std::string count = std::to_string(MergedItems.size());
  std::vector<TMultiElement*> kept;
  kept.reserve(MergedItems.size());
  for (std::size_t i = 0; i < MergedItems.size(); ++i) {
    if (i == 1 || i % 100 == 0)
      Status("Filtering identifiers " + std::to_string(i) + "/" + count);
    if (module_projects[MergedItems[i]->ModuleIndex] == 1) continue;  // one project only
    kept.push_back(MergedItems[i]);
  }
  // Only the pointers are dropped; the elements stay in item_pool_ until ClearLists.
  MergedItems = std::move(kept);
  merge_index_.clear();  // positions changed; no merge follows in this run
}

void TMultiProjectHandler::RunReports() {
  // Laid again before each report run, so changes made to the multi-project options since
  // construction take effect.
  LayReportOptions();
  TProjectHandler::RunReports();
}

void TMultiProjectHandler::SaveProject() {
  // Without a file there is nowhere to write, and Modified_ keeps its value.
  if (ProjectFile.empty()) return;
  MultiOptions_->WriteProjectFile(ProjectFile);
  MultiOptions_->WriteModuleList(ProjectFile, *ModuleNames, *ModulePaths);
  // Reached when both writes have returned; an exception from either leaves the multi-project
  // marked as modified.
  Modified_ = false;
}

}  // namespace reports::framework
