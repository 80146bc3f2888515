#include "source/source_module_list.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "foundation/path_utils.h"
#include "source/declaration_scan.h"
#include "source/text_compare.h"

namespace source {
namespace {

// A unit search tries every name in every folder: each folder is made
// canonical once (CanonicalFolder), and a plain file name joined to it is
// what CombinePathCanonical(folder, name) would give, without taking the
// whole path apart again for every candidate.
std::string CanonicalFolder(std::string_view folder) {
  return foundation::CanonicalizePath(foundation::IncludeTrailingPathDelimiter(folder));
}

// One path part that names no folder of its own and starts no absolute path.
bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // A loop, not find_first_of: that asks memchr once for every character.
  for (char c : name)
    if (c == '/' || c == '\\' || c == ':') return false;
  return true;
}

// Process-wide, written by the parsing thread only.
std::unordered_map<std::string, std::string> g_unit_paths;     // folded name -> path
// Unit name folded to ASCII lower case -> the file the first "in 'file'"
// named and the folder of the file that named it: a lookup, since each of
// thousands of uses entries asks.
struct TExplicitFile {
  std::string text;
  std::string declaring_folder;
};
std::unordered_map<std::string, TExplicitFile> g_explicit_files;

std::string SearchKey(std::string_view unit_name, std::string_view folder) {
  std::string key = LowerAscii(unit_name);
  key += '\n';
  key += folder;
  return key;
}

bool InFolder(const std::string& file_folder, const std::string& folder, bool with_subfolders) {
  std::string f = foundation::IncludeTrailingPathDelimiter(foundation::NormalizePath(folder));
  if (f == "/") return false;
  if (SameTextAscii(file_folder, f)) return true;
  return with_subfolders && file_folder.size() > f.size() &&
         SameTextAscii(std::string_view(file_folder).substr(0, f.size()), f);
}

}  // namespace

void ClearUnitPathCache() { g_unit_paths.clear(); }
int UnitPathCacheCount() { return static_cast<int>(g_unit_paths.size()); }

void AddExplicitUnitFile(std::string_view unit_name, std::string_view file_text, std::string_view declaring_folder) {
  g_explicit_files.try_emplace(LowerAscii(unit_name), TExplicitFile{std::string(file_text), std::string(declaring_folder)});
}
void ClearExplicitUnitFiles() { g_explicit_files.clear(); }
std::optional<std::string> FindExplicitUnitFile(std::string_view unit_name) {
  auto it = g_explicit_files.find(LowerAscii(unit_name));
  if (it == g_explicit_files.end()) return std::nullopt;
  return it->second.text;
}

TSourceModuleList::TSourceModuleList(TDirectiveHandler* directive_handler, TSourceLoadSettings load_settings,
                                     TUnitSearchSettings search_settings)
    : directive_handler_(directive_handler),
      load_settings_(std::move(load_settings)),
      search_settings_(std::move(search_settings)) {
  main_place_ = MakeSearchPlace(search_settings_.main_folder);
  for (const auto& p : search_settings_.search_path) {
    std::string place = foundation::NormalizePath(p);
    // Relative search folders count from the project's main folder.
    if (!place.empty() && !foundation::IsAbsolutePath(place) && !search_settings_.main_folder.empty())
      place = foundation::CombinePathCanonical(search_settings_.main_folder, place);
    search_places_.push_back(MakeSearchPlace(std::move(place)));
  }
  if (!load_settings_.earlier_declarations) {
    load_settings_.earlier_declarations = [this](std::string_view name, bool want_value) {
      return FindEarlierDeclaration(name, want_value);
    };
  }
}

std::optional<std::string> TSourceModuleList::FindEarlierDeclaration(std::string_view name, bool want_value) {
  if (declarations_.size() < modules_.size()) declarations_.resize(modules_.size());
  std::string key(1, want_value ? 'v' : 'd');
  for (char c : name) key += FoldAscii(c);
  // Later modules first: the last declaration met wins.
  for (int i = GetCount() - 1; i >= 0; --i) {
    const TSourceModule* m = modules_[static_cast<std::size_t>(i)].get();
    if (m->IsAliasEntry() || !m->IsSourceLoaded()) continue;
    // A loaded module's text is complete: its answer never changes.
    auto& answers = declarations_[static_cast<std::size_t>(i)];
    auto it = answers.find(key);
    if (it == answers.end()) it = answers.emplace(key, FindDeclaration(m->GetParseText(), name, want_value)).first;
    if (it->second) return it->second;
  }
  return std::nullopt;
}

TSourceModuleList::~TSourceModuleList() = default;

void TSourceModuleList::IndexName(const std::string& name, int position) {
  by_name_.emplace(LowerAscii(name), position);
}

int TSourceModuleList::Add(std::unique_ptr<TSourceModule> module) {
  int position = GetCount();
  if (!module->IsAliasEntry()) module->SetModuleIndex(static_cast<int16_t>(position));
  IndexName(module->GetName(), position);
  modules_.push_back(std::move(module));
  return position;
}

TSourceModule& TSourceModuleList::CreateMainModule(const std::string& file_path) {
  std::string path = foundation::NormalizePath(file_path);
  std::string ext = LowerAscii(foundation::ExtractFileExt(path));
  TModuleFileKind kind = ext == ".dpr" ? TModuleFileKind::kProgram
                         : ext == ".dpk" ? TModuleFileKind::kPackage
                                         : TModuleFileKind::kUnit;
  auto main = std::make_unique<TSourceModule>(0, foundation::ExtractFileDir(path), path,
                                              foundation::ExtractFileBaseName(path), directive_handler_, kind);
  Add(std::move(main));
  by_path_.emplace(path, kMainModule);
  auto system = std::make_unique<TSourceModule>(1, "", "", "System", directive_handler_, TModuleFileKind::kUnit);
  system->SetSystemUnit(true);
  Add(std::move(system));
  return *modules_[kMainModule];
}

std::string TSourceModuleList::GetModuleName(int index) const {
  const TSourceModule* m = GetModule(index);
  return m ? m->GetName() : std::string();
}

std::string TSourceModuleList::GetModuleFileName(int index) const {
  const TSourceModule* m = GetModule(index);
  return m ? m->GetSourceFileName(0) : std::string();
}

int TSourceModuleList::IndexOf(std::string_view name) const {
  auto it = by_name_.find(LowerAscii(name));
  return it == by_name_.end() ? -1 : it->second;
}

bool TSourceModuleList::IsModuleLoaded(int index) const {
  const TSourceModule* m = GetModule(index);
  return m && m->IsSourceLoaded();
}

bool TSourceModuleList::HasFormFiles() const {
  for (const auto& m : modules_)
    if (m->FormLoaded) return true;
  return false;
}

std::vector<int> TSourceModuleList::IndexesSortedByName() const {
  std::vector<int> order(modules_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return CompareTextAscii(modules_[static_cast<std::size_t>(a)]->GetName(),
                            modules_[static_cast<std::size_t>(b)]->GetName()) < 0;
  });
  return order;
}

int TSourceModuleList::Name2ModuleIndex(std::string_view name) const {
  int position = IndexOf(name);
  if (position < 0) {
    auto it = by_qualified_.find(LowerAscii(name));
    return it == by_qualified_.end() ? -1 : it->second;
  }
  return modules_[static_cast<std::size_t>(position)]->GetModuleIndex();
}

bool TSourceModuleList::IsExcludedFile(const std::string& path) const {
  std::string folder = foundation::ExtractFilePath(path);
  for (const auto& [f, sub] : search_settings_.excluded_folders)
    if (InFolder(folder, f, sub)) return true;
  std::string name = foundation::ExtractFileName(path);
  for (const auto& ex : search_settings_.excluded_files) {
    std::string e = foundation::NormalizePath(ex);
    if (SameTextAscii(e, path) || (e.find('/') == std::string::npos && SameTextAscii(e, name))) return true;
  }
  return false;
}

std::vector<bool> TSourceModuleList::ExcludedFilesFound() const {
  const std::vector<std::string>& entries = search_settings_.excluded_files;
  std::vector<bool> found(entries.size(), false);
  std::vector<std::string> folders;
  std::unordered_set<std::string> seen;
  auto add_folder = [&](const std::string& folder) {
    if (!folder.empty() && seen.insert(LowerAscii(folder)).second) folders.push_back(folder);
  };
  add_folder(main_place_.folder);
  for (const TSearchPlace& where : search_places_) add_folder(where.folder);
  for (const auto& m : modules_)
    if (m->IsSourceLoaded()) add_folder(CanonicalFolder(foundation::ExtractFileDir(m->GetSourceFileName(0))));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string e = foundation::NormalizePath(entries[i]);
    if (e.find('/') != std::string::npos) {
      found[i] = foundation::FindRegularFileCaseInsensitive(e).has_value();
      continue;
    }
    for (const std::string& folder : folders)
      if (foundation::FindRegularFileCaseInsensitive(folder + e)) {
        found[i] = true;
        break;
      }
  }
  return found;
}

std::optional<std::string> TSourceModuleList::ExplicitUnitPath(std::string_view unit_name,
                                                               const std::string& using_folder) const {
  auto it = g_explicit_files.find(LowerAscii(unit_name));
  if (it == g_explicit_files.end()) return std::nullopt;
  const std::string f = foundation::NormalizePath(it->second.text);
  // As Delphi does: relative to the file whose uses clause holds the "in",
  // whichever unit happens to use it first.
  std::string base = it->second.declaring_folder;
  if (base.empty()) base = using_folder.empty() ? search_settings_.main_folder : using_folder;
  return foundation::IsAbsolutePath(f) ? foundation::CanonicalizePath(f) : foundation::CombinePathCanonical(base, f);
}

std::optional<std::string> TSourceModuleList::FindUnitFile(std::string_view unit_name,
                                                           const std::string& using_folder) const {
  auto cached = g_unit_paths.find(LowerAscii(unit_name));
  if (cached != g_unit_paths.end()) return cached->second;
  std::optional<std::string> found = SearchUnitFile(unit_name, using_folder);
  if (found) g_unit_paths.emplace(LowerAscii(unit_name), *found);
  return found;
}

std::optional<std::string> TSourceModuleList::SearchUnitFile(std::string_view unit_name,
                                                             const std::string& using_folder) const {
  // A load ahead searched from the same folder already.
  if (!searched_ahead_.empty())
    if (auto it = searched_ahead_.find(SearchKey(unit_name, using_folder)); it != searched_ahead_.end())
      return it->second;
  if (auto path = ExplicitUnitPath(unit_name, using_folder))
    if (auto p = Accepted(foundation::FindRegularFileCaseInsensitive(*path))) return p;
  std::vector<std::string> names{std::string(unit_name)};
  for (const auto& scope : search_settings_.unit_scopes)
    if (!scope.empty()) names.push_back(scope + "." + std::string(unit_name));
  std::vector<std::string> files;
  std::vector<char> plain;
  for (const auto& n : names) {
    files.push_back(n + ".pas");
    plain.push_back(IsPlainFileName(files.back()) ? 1 : 0);
  }
  if (auto p = SearchIn(main_place_, files, plain)) return p;
  if (auto p = SearchIn(MakeSearchPlace(using_folder), files, plain)) return p;
  for (const TSearchPlace& where : search_places_)
    if (auto p = SearchIn(where, files, plain)) return p;
  return std::nullopt;
}

std::optional<std::string> TSourceModuleList::SearchIn(const TSearchPlace& where, const std::vector<std::string>& files,
                                                       const std::vector<char>& plain) const {
  if (where.place.empty()) return std::nullopt;
  // A relative folder of no parts is "./": a plain name stands alone.
  const std::optional<foundation::TFolderFileFinder> finder =
      where.folder == "./" ? std::nullopt : std::optional<foundation::TFolderFileFinder>(std::in_place, where.folder);
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::optional<std::string> found;
    if (!plain[i])
      found = foundation::FindRegularFileCaseInsensitive(foundation::CombinePathCanonical(where.place, files[i]));
    else if (finder)
      found = finder->Find(files[i]);
    else
      found = foundation::FindRegularFileCaseInsensitive(files[i]);
    if (auto p = Accepted(std::move(found))) return p;
  }
  return std::nullopt;
}

TSourceModuleList::TSearchPlace TSourceModuleList::MakeSearchPlace(std::string place) {
  std::string folder = place.empty() ? std::string() : CanonicalFolder(place);
  return {std::move(place), std::move(folder)};
}

std::optional<std::string> TSourceModuleList::Accepted(std::optional<std::string> found) const {
  if (!found || IsExcludedFile(*found)) return std::nullopt;
  return found;
}

bool TSourceModuleList::WantsUnit(std::string_view unit_name, const TSourceModule& user) {
  if (!search_settings_.should_load || search_settings_.should_load(user, unit_name)) return true;
  // A unit the main module names is one of its own, whichever module
  // happens to name it first.
  const TSourceModule& main = *modules_[kMainModule];
  return &user != &main && search_settings_.should_load(main, unit_name) && MainNamesUnit(unit_name);
}

bool TSourceModuleList::MainNamesUnit(std::string_view unit_name) {
  // The main module's clauses only grow: each entry is indexed once.
  const TSourceModule& main = *modules_[kMainModule];
  const TUsesClause* clauses[] = {&main.IntfUses, &main.ImplUses};
  for (std::size_t c = 0; c < 2; ++c)
    for (; main_uses_indexed_[c] < clauses[c]->GetCount(); ++main_uses_indexed_[c])
      main_uses_names_.insert(LowerAscii(clauses[c]->GetName(main_uses_indexed_[c])));
  return main_uses_names_.count(LowerAscii(unit_name)) != 0;
}

int TSourceModuleList::FindOrAddUnit(std::string_view unit_name, const TSourceModule& user) {
  if (int position = IndexOf(unit_name); position >= 0) {
    // Left unread for a module that may not load it, now named by one that may.
    if (skipped_.count(position) != 0 && WantsUnit(unit_name, user)) return LoadSkippedUnit(position, user);
    return modules_[static_cast<std::size_t>(position)]->GetModuleIndex();
  }
  if (auto it = by_qualified_.find(LowerAscii(unit_name)); it != by_qualified_.end()) return it->second;

  bool load = WantsUnit(unit_name, user);
  std::optional<std::string> path;
  if (load) path = FindUnitFile(unit_name, foundation::ExtractFileDir(user.GetSourceFileName(0)));
  if (path) {
    if (auto it = by_path_.find(*path); it != by_path_.end()) {
      // The file is loaded already under another name.
      auto alias = std::make_unique<TSourceModule>(user.GetLevel() + 1, "", "", std::string(unit_name),
                                                   directive_handler_, TModuleFileKind::kUnit);
      alias->SetAliasEntry(true);
      alias->SetModuleIndex(static_cast<int16_t>(it->second));
      Add(std::move(alias));
      return it->second;
    }
  }
  std::string file = path.value_or("");
  auto module = std::make_unique<TSourceModule>(user.GetLevel() + 1, foundation::ExtractFileDir(file), file,
                                                std::string(unit_name), directive_handler_,
                                                TModuleFileKind::kUnit);
  if (path) module->SetQualifiedName(foundation::ExtractFileBaseName(file));
  int index = Add(std::move(module));
  if (path) {
    by_path_.emplace(file, index);
    by_qualified_.emplace(LowerAscii(foundation::ExtractFileBaseName(file)), index);
  } else {
    modules_.back()->ParseState = TModuleParseState::kDone;  // nothing to read
    if (!load) skipped_.insert(index);
    // A unit searched for and not found: the file its "in" clause names, else its name.
    if (load) {
      const std::string using_folder = foundation::ExtractFileDir(user.GetSourceFileName(0));
      modules_.back()->AddFileNotFound(ExplicitUnitPath(unit_name, using_folder).value_or(std::string(unit_name)));
    }
  }
  return index;
}

int TSourceModuleList::LoadSkippedUnit(int position, const TSourceModule& user) {
  skipped_.erase(position);
  TSourceModule& skipped = *modules_[static_cast<std::size_t>(position)];
  const std::string name = skipped.GetName();
  const std::string using_folder = foundation::ExtractFileDir(user.GetSourceFileName(0));
  const std::optional<std::string> path = FindUnitFile(name, using_folder);
  if (!path) {
    skipped.AddFileNotFound(ExplicitUnitPath(name, using_folder).value_or(name));
    return position;
  }
  if (auto it = by_path_.find(*path); it != by_path_.end()) {
    // The file is loaded already under another name.
    skipped.SetAliasEntry(true);
    skipped.SetModuleIndex(static_cast<int16_t>(it->second));
    return it->second;
  }
  // Nothing refers to the entry but by its position: a module with the
  // file takes its place.
  auto module = std::make_unique<TSourceModule>(user.GetLevel() + 1, foundation::ExtractFileDir(*path), *path, name,
                                                directive_handler_, TModuleFileKind::kUnit);
  module->SetQualifiedName(foundation::ExtractFileBaseName(*path));
  module->SetModuleIndex(static_cast<int16_t>(position));
  modules_[static_cast<std::size_t>(position)] = std::move(module);
  by_path_.emplace(*path, position);
  by_qualified_.emplace(LowerAscii(foundation::ExtractFileBaseName(*path)), position);
  return position;
}

// A unit loaded ahead: its own module object, built on a worker with a
// handler of its own, taken over by the list's module of the same file.
struct TSourceModuleList::TLoadAhead {
  std::unique_ptr<TDirectiveHandler> handler;
  std::unique_ptr<TSourceModule> module;
  TLoadRecord record;
  // Whether the form file was read to the end and found; nullopt when not
  // read or when reading it failed (the parsing thread then reads it at the
  // time it always does, and meets the error there).
  std::optional<bool> form_read;
  uint64_t base_generation = 0;
  TWorkQueue::ITask task;
};

void TSourceModuleList::LoadAndParse(IParserFactory& factory) {
  if (modules_.empty()) return;
  // A load that ended in an exception may have left both behind.
  open_unit_interfaces_ = 0;
  deferred_implementations_.clear();
  taken_ahead_ = loaded_again_ = 0;
  // However the parse ends, no worker outlives it and no load ahead stays.
  struct TEndLoadsAhead {
    TSourceModuleList& list;
    ~TEndLoadsAhead() {
      list.load_queue_.reset();
      list.loads_ahead_.clear();
      list.wanted_ahead_.clear();
      list.searched_ahead_.clear();
    }
  } end_loads{*this};
  if (load_settings_.load_threads > 1) {
    ahead_settings_ = load_settings_;
    ahead_settings_.progress = nullptr;
    ahead_settings_.earlier_declarations = nullptr;
    // Loading is a tenth of the parse: two workers keep well ahead of it,
    // and more would only crowd the allocator and the cores in bursts.
    constexpr int kMaxLoadWorkers = 2;
    load_queue_ = std::make_unique<TWorkQueue>(std::min(load_settings_.load_threads - 1, kMaxLoadWorkers));
  }
  ProcessModule(kMainModule, factory);
  // Every interface is complete once the main module is: nothing waits.
  assert(implementations_.WaitingCount() == 0);
  // Only loading looks declarations up: the answers need not stay for the reports.
  declarations_.clear();
  declarations_.shrink_to_fit();
}

void TSourceModuleList::LoadUnitsAhead(const TUsesClause& units, const TSourceModule& user) {
  if (!load_queue_) return;
  // The parse descends into the clause's first units next: they go to the
  // workers at once, ahead of what waits there; the rest wait their turn.
  constexpr int kAtOnce = 8;
  const int at_once = std::min(units.GetCount(), kAtOnce);
  for (int i = units.GetCount() - 1; i >= at_once; --i) wanted_ahead_.emplace_front(std::string(units.GetName(i)), &user);
  for (int i = at_once - 1; i >= 0; --i) PostLoadAhead(units.GetName(i), user, true);
  PostLoadsAhead();
}

void TSourceModuleList::PostLoadsAhead() {
  // Units loaded ahead wait with their text until the parse takes them: a
  // few suffice to keep the workers busy, and the memory stays what the
  // parse needs anyway.
  constexpr std::size_t kMaxWaiting = 64;
  while (loads_ahead_.size() < kMaxWaiting && !wanted_ahead_.empty()) {
    const auto [name, user] = std::move(wanted_ahead_.front());
    wanted_ahead_.pop_front();
    PostLoadAhead(name, *user, false);
  }
}

void TSourceModuleList::PostLoadAhead(std::string_view name, const TSourceModule& user, bool first) {
  // As FindOrAddUnit would find it now, noting nothing: what the parse
  // meets before it gets here may change the answer, and then the load
  // ahead is not taken.
  if (SameTextAscii(name, "System") || IndexOf(name) >= 0 || by_qualified_.count(LowerAscii(name)) != 0) return;
  if (!WantsUnit(name, user)) return;
  std::optional<std::string> path;
  if (auto cached = g_unit_paths.find(LowerAscii(name)); cached != g_unit_paths.end()) {
    path = cached->second;
  } else {
    std::string folder = foundation::ExtractFileDir(user.GetSourceFileName(0));
    path = SearchUnitFile(name, folder);
    // FindOrAddUnit asks the same of the same folder when the parse gets
    // there: SearchUnitFile answers it from here, not from the disk again.
    searched_ahead_.try_emplace(SearchKey(name, folder), path);
  }
  if (!path || by_path_.count(*path) != 0) return;
  std::string key = foundation::NormalizePath(*path);  // as the module keeps it
  if (loads_ahead_.count(key) != 0) return;
  auto job = std::make_shared<TLoadAhead>();
  if (directive_handler_) {
    // Declared(X) may name a predefined identifier: only the parsing
    // thread may look that up, so that load is made again there.
    TLoadAhead* raw = job.get();
    job->handler = directive_handler_->ForkForLoad([raw](std::string_view) {
      raw->record.order_dependent = true;
      return false;
    });
    job->base_generation = directive_handler_->BaseGeneration();
  }
  job->module = std::make_unique<TSourceModule>(user.GetLevel() + 1, foundation::ExtractFileDir(*path), *path,
                                                std::string(name), job->handler.get(), TModuleFileKind::kUnit);
  job->task = load_queue_->Post([job, settings = &ahead_settings_] {
    // Only the build reads the fork: it goes here, not on the parsing thread.
    struct TDropHandler {
      TLoadAhead& job;
      ~TDropHandler() { job.handler.reset(); }
    } drop{*job};
    job->module->LoadAhead(*settings, job->record);
    if (!settings->load_forms || !job->module->IsSourceLoaded()) return;
    try {
      job->form_read = job->module->LoadFormFile();
    } catch (...) {
      job->form_read.reset();
    }
  }, first);
  loads_ahead_.emplace(key, std::move(job));
}

void TSourceModuleList::LoadSource(TSourceModule& m) {
  auto it = loads_ahead_.find(m.GetSourceFileName(0));
  if (it == loads_ahead_.end()) {
    m.Load(load_settings_);
    return;
  }
  std::shared_ptr<TLoadAhead> job = std::move(it->second);
  loads_ahead_.erase(it);
  PostLoadsAhead();
  // A load that failed is made again here: its error then comes out as
  // and when it always does, with the module left as that load leaves it.
  const bool ran = load_queue_->Claim(job->task);
  if (ran && !job->task->Error() && job->module->IsSourceLoaded() && !job->record.order_dependent &&
      (!directive_handler_ || job->base_generation == directive_handler_->BaseGeneration())) {
    m.TakeLoad(std::move(*job->module), job->record, load_settings_, job->form_read);
    ++taken_ahead_;
    return;
  }
  ++loaded_again_;
  m.Load(load_settings_);
}

void TSourceModuleList::ResolveUses(TSourceModule& module, bool interface_part, IParserFactory& factory) {
  TUsesClause& units = interface_part ? module.IntfUses : module.ImplUses;
  LoadUnitsAhead(units, module);
  std::vector<int>& status = interface_part ? module.IntfUsesStatus : module.ImplUsesStatus;
  if (status.size() < static_cast<std::size_t>(units.GetCount()))
    status.resize(static_cast<std::size_t>(units.GetCount()), Code(TUsesStatus::kUnreferenced));
  for (int i = 0; i < units.GetCount(); ++i) {
    const std::string_view name = units.GetName(i);
    int index = SameTextAscii(name, "System") ? kSystemModule : FindOrAddUnit(name, module);
    if (TSourceModule* used = GetModule(index); used && used->ParseState == TModuleParseState::kNotStarted)
      ProcessModule(index, factory);
    units.SetModule(i, index);
  }
  // The clause is complete; every module keeps it to the end of the run.
  units.ShrinkToFit();
  status.shrink_to_fit();
}

std::string_view TSourceModuleList::QualifiedUsesName(const TUsesClause& clause, int index) const {
  const TSourceModule* used = GetModule(clause.GetModule(index));
  return used ? std::string_view(used->GetQualifiedName()) : clause.GetName(index);
}

void TSourceModuleList::ProcessModule(int index, IParserFactory& factory) {
  TSourceModule& m = *modules_[static_cast<std::size_t>(index)];
  if (m.ParseState != TModuleParseState::kNotStarted) return;
  m.ParseState = TModuleParseState::kInterfaceInProgress;
  LoadSource(m);
  if (!m.IsSourceLoaded()) {
    m.ParseState = TModuleParseState::kDone;
    return;
  }
  m.DecideReported(search_settings_.unreported_folders);
  m.SetParser(factory.CreateParser(m));
  IModuleParser& parser = *m.GetParser();
  const bool package = m.GetKind() == TModuleFileKind::kPackage;
  const bool program = m.GetKind() == TModuleFileKind::kProgram;
  parser.ParseHeader(m.GetParseText(), true, package, program);
  // Only a unit can be used, so only a unit's open interface holds back an implementation part.
  const bool unit = !package && !program && !m.IsProgram() && !m.IsPackage() && !m.IsLibrary();
  if (unit) ++open_unit_interfaces_;
  ResolveUses(m, true, factory);
  parser.ParseInterfacePart(m.GetParseText());
  m.ParseState = TModuleParseState::kInterfaceDone;
  if (!m.IsSystemUnit()) interface_order_.push_back(index);
  implementations_.InterfaceComplete(index);
  ParseReadyImplementations();
  if (unit) --open_unit_interfaces_;
  if (!unit || !(m.Reported || load_settings_.parse_unreported_implementations)) {
    FinishModule(m);
    return;
  }
  // The implementation part, its uses clause too, waits while any interface
  // is open: a unit it loads may use that interface. The outermost one
  // completing starts the parts in the order their interfaces completed.
  if (open_unit_interfaces_ > 0) {
    deferred_implementations_.push_back(index);
    return;
  }
  std::vector<int> pending = std::move(deferred_implementations_);
  deferred_implementations_.clear();
  pending.push_back(index);
  for (int waiting : pending) {
    StartImplementation(*modules_[static_cast<std::size_t>(waiting)], waiting, factory);
    assert(deferred_implementations_.empty());
  }
}

void TSourceModuleList::StartImplementation(TSourceModule& m, int index, IParserFactory& factory) {
  const bool package = m.GetKind() == TModuleFileKind::kPackage;
  const bool program = m.GetKind() == TModuleFileKind::kProgram;
  m.GetParser()->ParseHeader(m.GetParseText(), false, package, program);
  ResolveUses(m, false, factory);
  implementations_.Add(index, OpenInterfaces(m.ImplUses));
  ParseReadyImplementations();
}

std::vector<int> TSourceModuleList::OpenInterfaces(const TUsesClause& units) const {
  std::vector<int> open;
  for (int i = 0; i < units.GetCount(); ++i)
    if (const TSourceModule* used = GetModule(units.GetModule(i));
        used && used->ParseState == TModuleParseState::kInterfaceInProgress)
      open.push_back(units.GetModule(i));
  return open;
}

// A ready part loads no module (its uses clause is resolved) and reads
// only complete interfaces, so the parts could as well be parsed side by side.
void TSourceModuleList::ParseReadyImplementations() {
  while (std::optional<int> index = implementations_.PopReady()) {
    TSourceModule& m = *modules_[static_cast<std::size_t>(*index)];
    m.GetParser()->ParseImplementationPart(m.GetParseText());
    FinishModule(m);
  }
}

void TSourceModuleList::FinishModule(TSourceModule& m) {
  IModuleParser& parser = *m.GetParser();
  m.ImplementationLine = parser.GetImplementationLine();
  parser.FreeStatementBuffer();
  if (load_settings_.load_forms && m.LoadFormFile()) {
    parser.ParseFormFile(m.GetFormText());
    m.FormLoaded = true;
    if (!load_settings_.keep_form_texts) m.ReleaseFormText();
  }
  m.ParseState = TModuleParseState::kDone;
}

int TSourceModuleList::Line2RealLine(int line, int module_index) const {
  const TSourceModule* m = ModuleOf(MakeLocation(module_index, line));
  return m ? m->GetRealLine(line) : 0;
}

int TSourceModuleList::Line2ExpandedLine(int line, int module_index) const {
  const TSourceModule* m = ModuleOf(MakeLocation(module_index, line));
  return m ? m->GetExpandedLine(line) : -1;
}

bool TSourceModuleList::LocIsBlankOrCommentLine(TCodeLocation location) const {
  const TSourceModule* m = ModuleOf(location);
  if (!m || location.Line < 0 || location.Line >= m->GetLineCount()) return false;
  TCodeLineStatus s = m->GetLineStatus(location.Line);
  return s == TCodeLineStatus::stBlank || s == TCodeLineStatus::stComment || s == TCodeLineStatus::stInvalid;
}

bool TSourceModuleList::LocIsSuppressed(TCodeLocation location, int kind, int section) const {
  if (!ValidLocation(location)) return true;
  const TSourceModule* m = ModuleOf(location);
  if (!m) return true;
  return m->LineSuppressedFor(location.Line, kind, section);
}

bool TSourceModuleList::LocIsReported(TCodeLocation location) const {
  if (!ValidLocation(location) || location.Module == kSystemModule) return false;
  const TSourceModule* m = ModuleOf(location);
  if (!m || !m->IsSourceLoaded() || !m->Reported || location.Line >= m->GetLineCount()) return false;
  return !m->LineWhollySuppressed(location.Line);
}

bool TSourceModuleList::DeclLocationIsSuppressed(TCodeLocation location, int kind, int section) const {
  if (!ValidLocation(location) || location.Module == kSystemModule) return true;
  const TSourceModule* m = ModuleOf(location);
  if (!m || !m->Reported) return true;
  // One look at the line's markers for both questions.
  const TLineSuppression* marker = m->GetLineSuppression(location.Line);
  if (!marker) return false;
  return marker->whole || (kind != 0 && marker->Covers(kind, section));
}

std::string TSourceModuleList::Loc2SrcModuleName(TCodeLocation location) const {
  if (location.Module == kSystemModule) return "System";
  const TSourceModule* m = ModuleOf(location);
  if (!m) return {};
  std::string path = m->GetLineFilePath(location.Line);
  if (path.empty() || path == "???") path = m->GetSourceFileName(0);
  std::string name = foundation::ExtractFileName(path);
  if (name.size() > 4 && SameTextAscii(std::string_view(name).substr(name.size() - 4), ".pas"))
    name.resize(name.size() - 4);
  return name;
}

std::string TSourceModuleList::Loc2ModuleAlwaysPath(TCodeLocation location) const {
  const TSourceModule* m = ModuleOf(location);
  return m ? m->GetLineFilePath(location.Line) : std::string();
}

std::string TSourceModuleList::GetCodeString(TCodeLocation location, bool skip_else_begin) const {
  const TSourceModule* m = ModuleOf(location);
  return m ? m->GetCodeString(location.Line, skip_else_begin) : std::string();
}

bool TSourceModuleList::SameSubprog(TCodeLocation a, TCodeLocation b) const {
  if (!ValidLocation(a) || a.Module != b.Module) return false;
  const TSourceModule* m = ModuleOf(a);
  if (!m) return false;
  auto innermost = [&](int line) -> int {
    int best = -1;
    int32_t best_span = INT32_MAX;
    const auto& starts = m->SubprogStartLines;
    const auto& ends = m->SubprogEndLines;
    for (std::size_t i = 0; i < starts.size() && i < ends.size(); ++i) {
      if (starts[i] <= line && line <= ends[i] && ends[i] - starts[i] < best_span) {
        best = static_cast<int>(i);
        best_span = ends[i] - starts[i];
      }
    }
    return best;
  };
  int x = innermost(a.Line);
  return x >= 0 && x == innermost(b.Line);
}

}  // namespace source
