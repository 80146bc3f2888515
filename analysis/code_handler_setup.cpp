// Setup of a run: options, the Delphi installation, the IDE project file,
// the library path and the lists derived from them.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "analysis/code_handler.h"
#include "foundation/string_table.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"
#include "foundation/text_hash.h"
#include "model/element_pools.h"
#include "options/compiler_targets.h"
#include "options/delphi_environment.h"
#include "options/ide_project_files.h"
#include "predefined/predefined_identifiers.h"
#include "source/keywords.h"
#include "source/source_module_list.h"

namespace analysis {
namespace {

void* WithSubfoldersMark() { return reinterpret_cast<void*>(static_cast<std::intptr_t>(1)); }

// Splits at ";" (a ";" in the first character is no separator) into list: a
// part with "<+>" adds the text before it, marked as including subfolders,
// unless that text is there already; any other part is added as it is. The
// parts are WordCount's and ExtractWord's, found in one pass (a part past
// the last is the last one again), and repeats through a hash set: the lists
// run to many thousands of folders.
void SplitFolderList(const std::string& text, foundation::TAutoStringList& list) {
  const int count = foundation::WordCount(text, ';');
  if (count == 0) return;
  const std::string trimmed = foundation::Trim(text);
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t p = trimmed.find(';', fields.empty() ? std::min<std::size_t>(1, trimmed.size()) : start);
    fields.push_back(std::string_view(trimmed).substr(start, p == std::string::npos ? std::string::npos : p - start));
    if (p == std::string::npos || static_cast<int>(fields.size()) >= count) break;
    start = p + 1;
  }
  std::unordered_set<std::string, foundation::TFoldedTextHash, foundation::TFoldedTextEqual> present;
  for (int i = 0; i < list.GetCount(); ++i) present.insert(list.GetString(i));
  for (int i = 0; i < count; ++i) {
    const std::string_view part = fields[std::min<std::size_t>(static_cast<std::size_t>(i), fields.size() - 1)];
    const std::size_t mark = part.find("<+>");
    if (mark != std::string_view::npos) {
      const std::string folder(part.substr(0, mark));
      if (present.insert(folder).second) list.AddObject(folder, WithSubfoldersMark());
    } else {
      present.insert(std::string(part));
      list.Add(part);
    }
  }
}

// Parts trimmed, empty parts and repeats (ignoring case) dropped, the first
// occurrence kept; joined with ";".
std::string NormalizeList(const std::string& text) {
  foundation::TAutoStringList parts;
  foundation::SemicolonStr2SLTrimmed(text, parts);
  return foundation::SL2SemicolonStr(parts);
}

std::string RemoveLeadingSemicolon(std::string text) {
  if (!text.empty() && text.front() == ';') text.erase(0, 1);
  return text;
}

// Text with ";" appended unless it ends with one (or is empty).
std::string WithTrailingSemicolon(const std::string& text) {
  if (text.empty() || text.back() == ';') return text;
  return text + ";";
}

// The folders of a ";" list as a search tries them: a folder with "<+>"
// stands for itself and every folder below it; a relative one counts from
// base (the includes are searched with these folders too).
std::vector<std::string> SearchFolders(std::string_view list, const std::string& base, const std::string& main_folder) {
  std::vector<std::string> folders;
  // The list starts with the main file's folder, whose name may hold a ";"
  // of its own (a folder "proj;.."): it is one folder, never split.
  if (!main_folder.empty() && list.starts_with(main_folder) &&
      (list.size() == main_folder.size() || list[main_folder.size()] == ';')) {
    folders.push_back(main_folder);
    list.remove_prefix(std::min(list.size(), main_folder.size() + 1));
  }
  for (const std::string& p : foundation::SplitTheString(std::string(list), ';')) {
    if (p.empty()) continue;
    options::TFolderEntry entry = options::SplitSubfolderMark(p);
    entry.Folder = foundation::NormalizePath(entry.Folder);
    if (!foundation::IsAbsolutePath(entry.Folder) && !base.empty())
      entry.Folder = foundation::CombinePathCanonical(base, entry.Folder);
    if (!entry.WithSubfolders) {
      folders.push_back(std::move(entry.Folder));
      continue;
    }
    for (std::string& folder : options::ExpandSubfolders(entry)) folders.push_back(std::move(folder));
  }
  return folders;
}

std::string AppendPart(const std::string& list, const std::string& part) {
  if (part.empty()) return list;
  return list + ";" + part;
}

}  // namespace

void TCodeHandler::Setup(const std::string& project_file, std::string& config_name,
                         const std::string& suppression_marker, bool suppress_lines, bool report_local_ids,
                         const options::TParserOptions& po) {
  TAnalysisGlobals& g = *globals_;
  const int target = po.Compiler;
  auto expand = [this](const std::string& text) { return ExpandLogged(text); };

  // The project's folder; the options the parse reads.
  ProjectFileFolder = project_file.empty() ? std::string()
                                           : foundation::ExtractFileDir(foundation::NormalizePath(project_file));
  g.BreakOnMissingInc = po.BreakOnMissingInc;
  g.CompilerTarget = po.Compiler;
  g.CompleteParsing = po.CompleteParsing;
  g.FilesParsed = static_cast<TFilesParsed>(po.FilesParsed);
  g.FilesParsedMode = static_cast<TFilesParsedMode>(po.FilesParsedMode);
  g.FormsAsDfm = po.FormsAsDFM;
  g.SuppressLines = suppress_lines;
  g.SuppressionMarker = foundation::Trim(suppression_marker);

  // Nothing of an earlier run may be found again.
  source::ClearUnitPathCache();
  source::ClearExplicitUnitFiles();
  foundation::ClearFileLookupCache();
  model::ClearPools();

  // Working copies and the lists of the run.
  ReportLocalIdentifiers = report_local_ids;
  IdeOptionsFileError.clear();
  IdExcludeDirsText = po.IdExcludeDirs;
  UnitAliases = po.UnitAliases;
  Defines = po.Defines;
  g.ExcludedFiles = po.ExcludedFiles;
  WorkNamespaces = po.Namespaces;
  WorkDefaultNamespace = po.DefaultNamespace;
  IfExpressions = po.IFExpressions;
  GlobalSwitches = foundation::TAutoStringList::Create();
  DirectiveCollectors.Create();

  // The folder lists.
  g.IdExcludeDirs->Clear();
  g.ExcludedSearchDirs->Clear();
  SplitFolderList(IdExcludeDirsText, *g.IdExcludeDirs);
  SplitFolderList(po.ExcludedSearchDirs, *g.ExcludedSearchDirs);

  // The installation's root folder and its rsvars.bat.
  IdeEnvironment->Clear();
  const options::TDelphiInstallation installation = options::ReadDelphiInstallation(target);
  if (!installation.RootDir.empty()) options::LoadRsvarsFile(installation.RootDir, *IdeEnvironment);

  // The main file; an IDE project file stands for the source it names.
  MainFile = foundation::NormalizePath(expand(po.Path));
  if (!MainFile.empty() && !foundation::IsAbsolutePath(MainFile) && !ProjectFileFolder.empty())
    MainFile = foundation::CombinePathCanonical(ProjectFileFolder, MainFile);
  if (MainFile.size() >= 6 && MainFile.compare(MainFile.size() - 6, 6, ".dproj") == 0)
    MainFile = options::GetMainSourceFromDproj(MainFile);
  const std::string main_folder = foundation::ExtractFileDir(MainFile);

  // The library path starts in the main file's folder, put in front once the
  // rest is normalised: a ";" in its name is no separator.
  g.LibraryPath.clear();
  if (!po.SearchDirs.empty()) g.LibraryPath = expand(po.SearchDirs);
  if (po.Switches)
    for (const std::string& s : *po.Switches) GlobalSwitches->Add(s);

  // The IDE's options file of a program or package.
  const std::string ext = foundation::LowerCase(foundation::ExtractFileExt(MainFile));
  if ((ext == ".dpr" || ext == ".dpk") && target != options::kBorlandPascal7 && po.ProjSettingsMode)
    ReadIdeOptionsFile(config_name);

  // The installation's library and browsing paths.
  if (po.AppendDelphiLibPath) g.LibraryPath = AppendPart(g.LibraryPath, installation.SearchPath);
  if (po.AppendDelphiBrowsingPath) g.LibraryPath = AppendPart(g.LibraryPath, installation.BrowsingPath);

  // Expanded and normalised lists.
  // Relative folders are taken from the project file's folder, else the main
  // file's, and shown so whichever was named.
  g.LibraryPath = NormalizeList(expand(g.LibraryPath));
  if (const std::string base = RelativePathBase(); !base.empty())
    g.LibraryPath = foundation::MakePathListAbsolute(base, g.LibraryPath);
  if (!main_folder.empty()) {
    std::string path = main_folder;  // each folder once, as the normalised list has it
    for (const std::string& folder : foundation::SplitTheString(g.LibraryPath, ';'))
      if (!folder.empty() && !foundation::SameText(folder, main_folder)) path += ";" + folder;
    g.LibraryPath = std::move(path);
  }
  g.ExcludedFiles = NormalizeList(expand(g.ExcludedFiles));
  Defines = NormalizeList(Defines);
  UnitAliases = NormalizeList(UnitAliases);
  WorkNamespaces = NormalizeList(WorkNamespaces);
  WorkDefaultNamespace = NormalizeList(WorkDefaultNamespace);

  SplitAliasesAndFixFolders();

  CreateDirectiveHandler();

  // Namespaces, the structure lists and the target's keywords.
  g.Namespaces->Setup(WorkNamespaces, WorkDefaultNamespace);
  Structures.CreateLists();
  source::PrepareSpecialWords(target);
}

std::string TCodeHandler::ExpandLogged(const std::string& text) {
  std::string result;
  options::ExpandIdeVariables(text, globals_->CompilerTarget, IdeEnvironment.get(), result, VariableLog.get());
  return result;
}

void TCodeHandler::ReadIdeOptionsFile(std::string& config_name) {
  TAnalysisGlobals& g = *globals_;
  const int target = g.CompilerTarget;
  const std::string main_folder = foundation::ExtractFileDir(MainFile);
  auto switches = foundation::TAutoStringList::Create();
  // The .dproj targets (Delphi 2007 on) start from the given switches.
  if (target >= options::kDelphi2007) switches->AddStrings(*GlobalSwitches);
  options::TProjectConfig config;
  std::string error;
  if (!options::ReadProjectConfig(MainFile, target, config_name, switches.get(), config, &error)) {
    // The run goes on with the options read elsewhere, and says why the
    // IDE's folders, defines and switches are missing from it.
    IdeOptionsFileError = error;
    if (!error.empty() && globals_->StatusCallback)
      globals_->StatusCallback(std::string(kIdeOptionsFileNotRead) + error, "");
    return;
  }
  const std::string search = foundation::MakePathListAbsolute(main_folder, ExpandLogged(config.UnitSearchPath));
  g.LibraryPath = AppendPart(g.LibraryPath, search);
  GlobalSwitches = switches;
  GlobalSwitches->Sort();
  Defines = WithTrailingSemicolon(config.Defines) + Defines;
  UnitAliases = WithTrailingSemicolon(config.UnitAliases) + UnitAliases;
  WorkNamespaces = RemoveLeadingSemicolon(WorkNamespaces + ";" + config.Namespaces);
  WorkDefaultNamespace = RemoveLeadingSemicolon(WorkDefaultNamespace + ";" + config.DefaultNamespace);
}

void TCodeHandler::SplitAliasesAndFixFolders() {
  TAnalysisGlobals& g = *globals_;
  // The unit aliases as two parallel lower-case lists.
  g.UnitAliasNames->Clear();
  g.UnitAliasTargets->Clear();
  for (const std::string& raw : foundation::SplitTheString(foundation::Trim(UnitAliases), ';')) {
    std::size_t eq = raw.find('=');
    g.UnitAliasNames->Add(foundation::LowerCase(eq == std::string::npos ? raw : raw.substr(0, eq)));
    g.UnitAliasTargets->Add(foundation::LowerCase(eq == std::string::npos ? std::string() : raw.substr(eq + 1)));
  }

  // The folder lists expanded and made absolute, as the search folders are;
  // one that starts with a variable not set stays as written, not a folder
  // of that name under the project.
  const std::string base = RelativePathBase();
  for (foundation::TAutoStringList* list : {g.IdExcludeDirs.get(), g.ExcludedSearchDirs.get()}) {
    for (int i = 0; i < list->GetCount(); ++i) {
      std::string folder = foundation::NormalizePath(ExpandLogged(list->GetString(i)));
      if (!folder.empty() && !foundation::IsAbsolutePath(folder) && !base.empty() && folder.rfind("$(", 0) != 0)
        folder = foundation::CombinePathCanonical(base, folder);
      list->SetString(i, folder);
    }
  }

}

void TCodeHandler::CreateDirectiveHandler() {
  // The directive handler; Declared(X) also knows the target's
  // predefined identifiers (registered when the parse starts).
  DirectiveHandler = std::make_shared<source::TDirectiveHandler>(
      Defines, DirectiveCollectors.RedundantDefines, DirectiveCollectors.RedundantIfdefs,
      DirectiveCollectors.DefinedSymbols, DirectiveCollectors.UndefinedSymbols, DirectiveCollectors.TrueConditions,
      DirectiveCollectors.FalseConditions, IfExpressions, GlobalSwitches, globals_->CompilerTarget);
  DirectiveHandler->SetPredefinedLookup([](std::string_view name) {
    const int id = foundation::FindStringId(foundation::LowerCase(name));
    return id >= 0 && predefined::FindPredefinedElement(id) != nullptr;
  });
}

std::string TCodeHandler::RelativePathBase() const {
  return ProjectFileFolder.empty() ? foundation::ExtractFileDir(MainFile) : ProjectFileFolder;
}

source::TUnitSearchSettings TCodeHandler::MakeSearchSettings() const {
  const TAnalysisGlobals& g = *globals_;
  source::TUnitSearchSettings s;
  s.main_folder = foundation::ExtractFileDir(MainFile);
  s.search_path = SearchFolders(g.LibraryPath, RelativePathBase(), s.main_folder);
  for (const std::string& ns : g.Namespaces->GetNamespaces()) s.unit_scopes.push_back(ns);
  for (const std::string& ns : g.Namespaces->GetDefaultNamespaces()) {
    bool present = false;
    for (const std::string& have : s.unit_scopes) present = present || foundation::SameText(have, ns);
    if (!present) s.unit_scopes.push_back(ns);
  }
  auto folders = [](const foundation::TAutoStringList& list) {
    std::vector<std::pair<std::string, bool>> result;
    for (int i = 0; i < list.GetCount(); ++i)
      if (!list.GetString(i).empty()) result.emplace_back(list.GetString(i), list.GetObject(i) != nullptr);
    return result;
  };
  s.excluded_folders = folders(*g.ExcludedSearchDirs);
  s.unreported_folders = folders(*g.IdExcludeDirs);
  // A file named with a folder is one file, relative to the project like
  // every path of it; a bare name stands for that file in any folder.
  for (const std::string& f : foundation::SplitTheString(g.ExcludedFiles, ';')) {
    if (f.empty()) continue;
    const std::string file = foundation::NormalizePath(f);
    const bool bare = file.find('/') == std::string::npos;
    s.excluded_files.push_back(bare || foundation::IsAbsolutePath(file)
                                   ? file
                                   : foundation::CombinePathCanonical(RelativePathBase(), file));
  }
  // "Files parsed": only the units the main file uses, or none.
  if (g.FilesParsed == TFilesParsed::kMainAndDirect)
    s.should_load = [](const source::TSourceModule& user, std::string_view) { return user.GetLevel() == 0; };
  else if (g.FilesParsed == TFilesParsed::kMainOnly)
    s.should_load = [](const source::TSourceModule&, std::string_view) { return false; };
  return s;
}

source::TSourceLoadSettings TCodeHandler::MakeLoadSettings() {
  const TAnalysisGlobals& g = *globals_;
  source::TSourceLoadSettings s;
  s.include_cache = g.IncludeCache;
  s.include_path = SearchFolders(g.LibraryPath, RelativePathBase(), foundation::ExtractFileDir(MainFile));
  s.break_on_missing_include = g.BreakOnMissingInc != 0;
  s.suppressed_lines = g.SuppressLines != 0;
  s.suppression_marker = g.SuppressionMarker.empty() ? std::string("CVXOFF") : g.SuppressionMarker;
  s.forms_as_dfm = g.FormsAsDfm != 0;
  s.load_forms = g.FilesParsedMode == TFilesParsedMode::kSourceAndForms;
  s.keep_form_texts = false;  // the reports need only the forms' line counts
  // "Parse implementations for non-reported units": off skips them whole.
  s.parse_unreported_implementations = g.CompleteParsing != 0;
  s.load_threads = g.LoadThreads;
  TAnalysisGlobals* globals = globals_.get();
  s.progress = [globals](int value1, int value2) { globals->ProgressCallback(value1, value2); };
  return s;
}

}  // namespace analysis
