// The run's source modules. The position of a module in the list is its
// module index in locations: 0 the main module, 1 the System pseudo-module
// (never read from source). Alias entries (a name that resolved to a unit
// already loaded under another name) take a position of their own but carry
// the index of the module they stand for.
//
// The list also runs the depth-first load and parse (LoadAndParse) against
// IModuleParser, and answers the location queries of the analyses and reports.
// Units load depth first through the uses clauses, but a unit's
// implementation part, with the units its uses clause loads, waits until no
// interface is open, as Delphi compiles them: a unit it loads may use an
// open interface (G's interface uses M, M's implementation uses F, F's
// interface uses G), and so may the part itself (see TImplementationQueue).
// A cycle through an implementation uses clause leaves no name unresolved.
// Written by the parsing thread only; read-only while reports run.
// With more than one load thread the units a uses clause names are loaded
// ahead on worker threads (files read, lines and directives, includes) while
// the parser descends into the first; the parsing thread takes each over
// when it reaches it, in the order it always does (see LoadUnitsAhead).
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "source/implementation_queue.h"
#include "source/source_module.h"
#include "source/work_queue.h"

namespace source {

// Where units are looked for, in this order: the file of an "in" clause; the
// folder of the project's main file; the folder of the using module; the
// search path (project folders, then the Delphi library path). At each place
// the plain name goes first, then each unit scope name as a prefix.
struct TUnitSearchSettings {
  std::string main_folder;
  std::vector<std::string> search_path;
  std::vector<std::string> unit_scopes;                         // "System", "Vcl" ...
  std::vector<std::pair<std::string, bool>> excluded_folders;   // (folder, with subfolders)
  std::vector<std::string> excluded_files;                      // paths or bare file names
  std::vector<std::pair<std::string, bool>> unreported_folders; // identifier-exclusion folders
  // Whether the driver loads a unit the user module names (the "files
  // parsed" options); null: every unit.
  std::function<bool(const class TSourceModule& user, std::string_view unit)> should_load;
};

// Makes the parser of a module.
class IParserFactory {
 public:
  virtual ~IParserFactory() = default;
  virtual std::unique_ptr<IModuleParser> CreateParser(TSourceModule& module) = 0;
};

// The process-wide unit-path cache (names and found paths); Setup empties it.
void ClearUnitPathCache();
int UnitPathCacheCount();
// The process-wide explicit unit files: a uses entry "X in 'file'" adds a pair;
// a module made later for X takes that file, relative to declaring_folder (the
// folder of the file holding the clause) when given. Cleared at the start of a run.
void AddExplicitUnitFile(std::string_view unit_name, std::string_view file_text,
                         std::string_view declaring_folder = {});
void ClearExplicitUnitFiles();
std::optional<std::string> FindExplicitUnitFile(std::string_view unit_name);

class TSourceModuleList {
 public:
  TSourceModuleList(TDirectiveHandler* directive_handler, TSourceLoadSettings load_settings,
                    TUnitSearchSettings search_settings);
  ~TSourceModuleList();
  TSourceModuleList(const TSourceModuleList&) = delete;
  TSourceModuleList& operator=(const TSourceModuleList&) = delete;

  // Creates the main module (index 0) and the System entry (index 1).
  TSourceModule& CreateMainModule(const std::string& file_path);
  // Appends a module; its module index becomes its position.
  int Add(std::unique_ptr<TSourceModule> module);

  int GetCount() const { return static_cast<int>(modules_.size()); }
  // nullptr out of range.
  TSourceModule* GetModule(int index) const {
    return index < 0 || index >= GetCount() ? nullptr : modules_[static_cast<std::size_t>(index)].get();
  }
  std::string GetModuleName(int index) const;
  std::string GetModuleFileName(int index) const;
  // Position of the entry of that name (letter case ignored); -1 when none.
  int IndexOf(std::string_view name) const;
  bool IsModuleLoaded(int index) const;
  bool HasFormFiles() const;
  // Positions ordered by module name (letter case ignored, ties by position);
  // the list itself is never reordered, as positions are module indexes.
  std::vector<int> IndexesSortedByName() const;
  // The module index the name stands for (through an alias entry), -1 when none.
  int Name2ModuleIndex(std::string_view name) const;

  // Finds the file of a unit; nullopt when no place has it.
  std::optional<std::string> FindUnitFile(std::string_view unit_name, const std::string& using_folder) const;
  // The module index of a unit named by user, adding an entry (a module, an
  // alias entry, or a module without source when no file is found).
  int FindOrAddUnit(std::string_view unit_name, const TSourceModule& user);

  // The name a uses entry stands for: the qualified name of the module it
  // resolved to, else the name as written.
  std::string_view QualifiedUsesName(const TUsesClause& clause, int index) const;

  // Loads the main module with its include files and parses it, then depth
  // first the modules it uses; implementation parts wait until no
  // interface is open, and start in the order their interfaces completed.
  // Exceptions (syntax errors, missing include files) propagate.
  void LoadAndParse(IParserFactory& factory);
  // Module indexes in the order their interface parts (a program's or
  // package's main part) finished parsing: each stands after the modules its
  // interface uses. Modules without source are not in it.
  const std::vector<int>& InterfaceCompletionOrder() const { return interface_order_; }

  const TSourceLoadSettings& LoadSettings() const { return load_settings_; }
  // Of the last LoadAndParse: units whose load ahead the parse took over,
  // and those it loaded anew on its own thread after all (the load asked
  // what only the parsing thread may answer, failed, or was not started).
  int TakenAheadCount() const { return taken_ahead_; }
  int LoadedAgainCount() const { return loaded_again_; }
  const TUnitSearchSettings& SearchSettings() const { return search_settings_; }
  // Per entry of the search settings' excluded files: whether a file of it
  // exists (a bare name in the main folder, a search folder or the folder
  // of a loaded module), so that an entry naming nothing can be told.
  std::vector<bool> ExcludedFilesFound() const;

  // --- location queries ---
  // nullptr for no module or an alias entry.
  const TSourceModule* ModuleOf(TCodeLocation location) const {
    const TSourceModule* m = GetModule(location.Module);
    return m && !m->IsAliasEntry() ? m : nullptr;
  }
  int Line2RealLine(int line, int module_index) const;
  int Loc2RealLine(TCodeLocation location) const { return Line2RealLine(location.Line, location.Module); }
  int Line2ExpandedLine(int line, int module_index) const;
  bool LocIsBlankOrCommentLine(TCodeLocation location) const;
  // True for a location without a module or line, or on a line suppressed
  // wholly or for the report kind and section.
  bool LocIsSuppressed(TCodeLocation location, int kind, int section) const;
  // True when the location lies in a loaded, reported module other than
  // System, on a known line that is not wholly suppressed.
  bool LocIsReported(TCodeLocation location) const;
  // The declaration half of DeclIsSuppressed: no module, System, no line, a
  // module out of range or not reported, a wholly suppressed line; with a
  // kind other than 0 also a marker naming the kind (and section).
  bool DeclLocationIsSuppressed(TCodeLocation location, int kind, int section) const;
  // "System" for module 1, else the file name of the location's file without ".pas".
  std::string Loc2SrcModuleName(TCodeLocation location) const;
  std::string Loc2ModuleAlwaysPath(TCodeLocation location) const;
  std::string GetCodeString(TCodeLocation location, bool skip_else_begin) const;
  // True when both locations lie in the same innermost body of their module.
  bool SameSubprog(TCodeLocation a, TCodeLocation b) const;

 private:
  // The file an "in" clause names for the unit, from the using module's folder.
  std::optional<std::string> ExplicitUnitPath(std::string_view unit_name, const std::string& using_folder) const;
  // FindUnitFile without noting the answer.
  std::optional<std::string> SearchUnitFile(std::string_view unit_name, const std::string& using_folder) const;
  // Notes the units of the clause to be loaded ahead, before those of the
  // clauses met earlier (the parse descends into this one first), and
  // starts loads while few are waiting to be taken.
  void LoadUnitsAhead(const TUsesClause& units, const TSourceModule& user);
  void PostLoadsAhead();
  // Starts loading the unit on a worker when it is neither in the list nor
  // loading yet, at the file it would be found at now.
  // first: ahead of the loads waiting for a worker.
  void PostLoadAhead(std::string_view name, const TSourceModule& user, bool first);
  // Loads the module's source: takes over its load ahead when one stands
  // for its file and nothing it depended on changed, else loads it here.
  void LoadSource(TSourceModule& m);
  void ProcessModule(int index, IParserFactory& factory);
  // Reads the implementation heading, loads the units its uses clause names
  // and queues the part.
  void StartImplementation(TSourceModule& m, int index, IParserFactory& factory);
  // The modules of the uses clause whose interfaces are still open.
  std::vector<int> OpenInterfaces(const TUsesClause& units) const;
  // Parses the implementation parts that are ready, in the order they became ready.
  void ParseReadyImplementations();
  // Ends a module after its last pass: frees its statement buffer, parses its form file.
  void FinishModule(TSourceModule& m);
  void ResolveUses(TSourceModule& module, bool interface_part, IParserFactory& factory);
  bool IsExcludedFile(const std::string& path) const;
  // Whether user's naming the unit loads it: the search settings decide,
  // and a unit the main module names loads whenever the main module's own
  // units do.
  bool WantsUnit(std::string_view unit_name, const TSourceModule& user);
  bool MainNamesUnit(std::string_view unit_name);
  // Gives the entry at position, left without source by an earlier user,
  // its file (or notes it as not found); returns the module index.
  int LoadSkippedUnit(int position, const TSourceModule& user);
  void IndexName(const std::string& name, int position);

  TDirectiveHandler* directive_handler_;
  TSourceLoadSettings load_settings_;
  TUnitSearchSettings search_settings_;
  // A folder a unit search tries: as the search names it, and canonical
  // with its trailing delimiter (empty for none).
  struct TSearchPlace {
    std::string place, folder;
  };
  // The main folder and the search path's folders (relative ones from the
  // main folder), made once: every search tries them.
  TSearchPlace main_place_;
  std::vector<TSearchPlace> search_places_;
  static TSearchPlace MakeSearchPlace(std::string place);
  // The first of files found in the place; plain: the file is one plain name.
  std::optional<std::string> SearchIn(const TSearchPlace& where, const std::vector<std::string>& files,
                                      const std::vector<char>& plain) const;
  // found, unless it is none or an excluded file.
  std::optional<std::string> Accepted(std::optional<std::string> found) const;
  std::vector<std::unique_ptr<TSourceModule>> modules_;
  std::unordered_map<std::string, int> by_name_;       // folded name -> position
  std::unordered_map<std::string, int> by_qualified_;  // folded qualified name -> module index
  std::unordered_map<std::string, int> by_path_;       // own file path -> module index
  std::unordered_set<int> skipped_;  // positions of units left unread by the "files parsed" choice
  std::unordered_set<std::string> main_uses_names_;  // folded names of the main module's uses entries
  int main_uses_indexed_[2] = {0, 0};                // entries indexed, interface and implementation clause
  std::vector<int> interface_order_;
  TImplementationQueue implementations_;
  int open_unit_interfaces_ = 0;               // units whose interface is being parsed
  std::vector<int> deferred_implementations_;  // units whose implementation waits for them
  // The answers of each loaded module's text to the $IF lookups of later
  // modules, by position, then by question and folded name: a text is read
  // once a name, not once a lookup.
  std::vector<std::unordered_map<std::string, std::optional<std::string>>> declarations_;
  std::optional<std::string> FindEarlierDeclaration(std::string_view name, bool want_value);

  struct TLoadAhead;
  TSourceLoadSettings ahead_settings_;  // load_settings_ without progress and lookups
  std::unique_ptr<TWorkQueue> load_queue_;  // during LoadAndParse with load threads
  std::unordered_map<std::string, std::shared_ptr<TLoadAhead>> loads_ahead_;  // by file path
  std::deque<std::pair<std::string, const TSourceModule*>> wanted_ahead_;   // unit names and their users
  // What the loads ahead found searching for a unit from a folder (folded
  // name, line feed, folder): SearchUnitFile gives it for the same search.
  std::unordered_map<std::string, std::optional<std::string>> searched_ahead_;
  int taken_ahead_ = 0, loaded_again_ = 0;
};

}  // namespace source
