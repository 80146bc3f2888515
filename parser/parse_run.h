// What every code parser of one run shares: the compiler target, the run's
// element lists and code-structure record, the module list, the namespaces
// and unit aliases, the progress callback and the optional listeners of the
// analysis layer. The run (its driver) owns all of it; parsers only refer to
// it, so the settings must outlive every parser made from them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <unordered_map>
#include <vector>

#include "model/identifier_lists.h"
#include "model/code_structures.h"
#include "model/namespace_handler.h"
#include "model/overload_calls.h"
#include "source/source_file.h"
#include "model/parser_context.h"
#include "model/pascal_type.h"
#include "model/run_mark.h"
#include "model/source_objects.h"
#include "options/compiler_targets.h"
#include "parser/abstract_parser.h"
#include "parser/known_name_ids.h"
#include "source/source_module_list.h"

namespace parser {

class TDfmRunData;

inline std::uint64_t HelpedPlaceholderKey(int module_index, int name_id) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(module_index)) << 32 |
         static_cast<std::uint32_t>(name_id);
}

// Stand-ins for types of units that were not found which a helper helps,
// by the module of the helper and the name: a unit that uses the helper's
// unit and names such a type shares the stand-in, and so sees the helper's
// members. Beside them the names any stand-in has, so that a name none has,
// the usual case, is answered without a lookup per used unit.
// A unit that does not use the helper's unit makes a stand-in of its own,
// yet it is the same type of the same missing unit: the run's stand-ins and
// the helpers of stand-ins are kept by name too, so that each stand-in gets
// the helpers of its namesakes (which apply only where their units are in
// scope, as any helper). The stand-ins of one name made in modules that name
// the same units not found get the same helpers, so they share one list: a
// list each grew with the product of stand-ins and helpers.
class THelpedPlaceholders {
 public:
  // The units not found that a module's uses clauses name, lowercase and
  // sorted; a module that names none shares only its own helpers.
  struct TSignature {
    std::vector<std::string> units;
    int own_module = -1;  // when units is empty
  };
  struct TStandInGroup {
    std::shared_ptr<model::TSharedHelpers> shared;  // made with the first helper
    std::vector<model::TPascalType*> waiting;       // joined before there was one
    int signature = -1;
  };
  void Add(int module_index, int name_id, model::TPascalType* type) {
    if (name_id < 0) return;
    by_unit_.try_emplace(HelpedPlaceholderKey(module_index, name_id), type);
    if (static_cast<std::size_t>(name_id) >= names_.size()) names_.resize(static_cast<std::size_t>(name_id) + 1);
    names_[static_cast<std::size_t>(name_id)] = true;
  }
  // nullptr when the module's helpers help no type of that name.
  model::TPascalType* Find(int module_index, int name_id) const {
    const auto at = by_unit_.find(HelpedPlaceholderKey(module_index, name_id));
    return at != by_unit_.end() ? at->second : nullptr;
  }
  bool HasName(int name_id) const {
    return name_id >= 0 && static_cast<std::size_t>(name_id) < names_.size() && names_[static_cast<std::size_t>(name_id)];
  }
  bool empty() const { return by_unit_.empty(); }
  // A small number for a signature, the same for equal ones.
  int SignatureId(TSignature signature) {
    std::string key = signature.units.empty() ? "#" + std::to_string(signature.own_module) : std::string();
    for (const std::string& unit : signature.units) key.append(unit).push_back(',');
    const auto [at, made] = signature_ids_.try_emplace(std::move(key), static_cast<int>(signatures_.size()));
    if (made) signatures_.push_back(std::move(signature));
    return at->second;
  }
  const TSignature& Signature(int id) const { return signatures_[static_cast<std::size_t>(id)]; }
  // The signature last worked out for a module, with the lengths its uses
  // clauses had then (they grow as the module is parsed).
  struct TModuleSignature {
    int intf_count = -1;
    int impl_count = -1;
    int id = -1;
    bool final = false;  // of a module parsed to its end: it stays
  };
  // The signature of a module parsed to its end; -1 when not known so.
  int FinalSignature(int module_index) const {
    const auto at = static_cast<std::size_t>(module_index);
    return at < module_signatures_.size() && module_signatures_[at].final ? module_signatures_[at].id : -1;
  }
  TModuleSignature& ModuleSignature(int module_index) {
    const auto at = static_cast<std::size_t>(module_index);
    if (at >= module_signatures_.size()) module_signatures_.resize(at + 1);
    return module_signatures_[at];
  }
  std::size_t SignatureCount() const { return signatures_.size(); }
  // The group of the stand-ins of that name made where the modules' uses
  // clauses had named the units not found of that signature.
  TStandInGroup& Group(int name_id, int signature) {
    const auto [at, made] = groups_.try_emplace(HelpedPlaceholderKey(signature, name_id));
    if (made) {
      at->second.signature = signature;
      groups_by_name_[name_id].push_back(&at->second);
    }
    return at->second;
  }
  const std::vector<TStandInGroup*>* Groups(int name_id) const {
    const auto at = groups_by_name_.find(name_id);
    return at != groups_by_name_.end() ? &at->second : nullptr;
  }
  // The helpers declared so far for stand-ins of that name.
  struct THelper {
    model::TPascalType* type;
    int module_index;
  };
  void AddHelper(int name_id, model::TPascalType* helper) {
    if (name_id >= 0) helpers_[name_id].push_back({helper, helper->GetModuleIndex()});
  }
  const std::vector<THelper>* Helpers(int name_id) const {
    const auto at = helpers_.find(name_id);
    return at != helpers_.end() ? &at->second : nullptr;
  }
  void clear() {
    by_unit_.clear();
    names_.clear();
    signature_ids_.clear();
    signatures_.clear();
    module_signatures_.clear();
    groups_by_name_.clear();
    groups_.clear();
    helpers_.clear();
  }

 private:
  std::unordered_map<std::uint64_t, model::TPascalType*> by_unit_;
  std::vector<bool> names_;  // by name id
  std::unordered_map<std::string, int> signature_ids_;
  std::vector<TSignature> signatures_;  // by id
  std::vector<TModuleSignature> module_signatures_;  // by module index
  std::unordered_map<std::uint64_t, TStandInGroup> groups_;              // by signature and name id
  std::unordered_map<int, std::vector<TStandInGroup*>> groups_by_name_;  // by name id
  std::unordered_map<int, std::vector<THelper>> helpers_;              // by name id
};

// The stand-in type first made for each name that a type position of any
// module parsed so far names and nothing declares (var W: TWinControl with
// Controls not found). T(X) with such a T that the module itself does not
// resolve is a cast, whichever module wrote T in a type position.
class TUnknownTypeNames {
 public:
  void Add(int name_id, model::TPascalType* type) {
    if (name_id < 0) return;
    const auto at = static_cast<std::size_t>(name_id);
    if (at >= types_.size()) types_.resize(at + 1, nullptr);
    if (!types_[at]) types_[at] = type;
  }
  // nullptr when no type position named it so far.
  model::TPascalType* Find(int name_id) const {
    const auto at = static_cast<std::size_t>(name_id);
    return name_id >= 0 && at < types_.size() ? types_[at] : nullptr;
  }
  void clear() { types_.clear(); }

 private:
  std::vector<model::TPascalType*> types_;  // by name id
};

struct TParserRunSettings {
  int compiler_target = options::kDefaultCompilerTarget;
  model::TIdentifierLists lists;                      // created by the run
  // Same-named routines of the lists, shared by the modules' parsers so the
  // lists are indexed once a run, not once a module.
  model::TOverloadIndex overloads;
  model::TCodeStructures* structures = nullptr;       // required
  const source::TSourceModuleList* modules = nullptr; // null: used units are never matched
  const model::TNamespaceHandler* namespaces = nullptr;
  // Unit aliases ("WinTypes" -> "Windows"), names compared ignoring case.
  std::vector<std::pair<std::string, std::string>> unit_aliases;
  // (line + 1, lines since the last call); raising from it stops the parse.
  std::function<void(int, int)> progress;
  ICloneTokenSink* clone_sink = nullptr;
  IExpressionSink* expression_sink = nullptr;  // the examined expressions of reported modules
  model::IParserContextListener* listener = nullptr;
  model::TAllSourceObjects* source_objects = nullptr;
  TDfmRunData* forms = nullptr;  // null: form files are not parsed
  THelpedPlaceholders helped_placeholders;
  TUnknownTypeNames unknown_type_names;
};

// The default unit aliases of Delphi projects.
std::vector<std::pair<std::string, std::string>> DefaultUnitAliases();

// Makes the code parser of each module for the source driver. A factory
// serves one run: the name ids it keeps for its parsers hold while the
// run's string table lives.
class TCodeParserFactory : public source::IParserFactory {
 public:
  explicit TCodeParserFactory(TParserRunSettings& settings) : settings_(settings) {}
  std::unique_ptr<source::IModuleParser> CreateParser(source::TSourceModule& module) override;

 private:
  TParserRunSettings& settings_;
  std::optional<TKnownNames> known_;  // interned when the first parser is made
  TInferredGenericNames inferred_generics_;
};

// A whole run of the parser over a project, for tests, tools and
// benchmarks: fresh pools and interning tables, the target's predefined
// identifiers, the module list and the depth-first parse. The analysis
// driver does the same with its full set-up.
class TProjectParse {
 public:
  explicit TProjectParse(int compiler_target = options::kDefaultCompilerTarget);
  ~TProjectParse();
  TProjectParse(const TProjectParse&) = delete;
  TProjectParse& operator=(const TProjectParse&) = delete;

  TParserRunSettings& Settings() { return settings_; }
  source::TUnitSearchSettings& SearchSettings() { return search_; }
  // Parses the project whose main file is given; exceptions pass on.
  void ParseProject(const std::string& main_file);
  // Parses one unit, program or package text on its own (used units are not
  // loaded); the module gets index 0.
  void ParseText(std::string_view text, const std::string& module_name, source::TModuleFileKind kind);
  // Parses one file on its own like ParseText; its includes are looked up
  // from its folder and a missing one is skipped.
  void ParseFile(const std::string& path, source::TModuleFileKind kind);
  // The same for the file's bytes the caller has read already.
  void ParseFile(const std::string& path, std::string&& bytes, source::TModuleFileKind kind);

  // Later parses go back to the state right after the predefined set-up
  // instead of rebuilding it, whenever model::TRunMark finds that state
  // unchanged but for what it undoes. Only the fuzz target and tests use it.
  void ReuseSetUp() { reuse_set_up_ = true; }
  // Include files ParseFile reads come from the cache (null: read each
  // time); the caller decides how long its files stay.
  void SetIncludeCache(source::IIncludeFileCache cache) { include_cache_ = std::move(cache); }
  int ReusedSetUps() const { return reused_set_ups_; }
  // With a reused set-up: frees the last parse's module and goes back to the
  // set-up now rather than at the next parse, so that a parse frees what it
  // made (a fuzz target's leak check compares allocations and frees per
  // input). The module and the parse's elements are gone after it.
  void EndReusedRun();

  model::TIdentifierLists& Lists() { return settings_.lists; }
  model::TCodeStructures& Structures() { return structures_; }
  source::TSourceModuleList* Modules() { return modules_.get(); }
  source::TSourceModule* SingleModule() { return single_.get(); }

 private:
  void NewRun();
  void SetUpPredefined();
  void MarkSetUp();
  bool RewindToSetUp();
  // load builds the module's lines from its text.
  void ParseSingle(const std::string& folder, const std::string& path, const std::string& module_name,
                   source::TModuleFileKind kind, const std::function<void(source::TSourceModule&)>& load);

  int target_;
  model::TCodeStructures structures_;
  model::TNamespaceHandler namespaces_;
  TParserRunSettings settings_;
  source::TUnitSearchSettings search_;
  std::unique_ptr<source::TDirectiveHandler> directives_;
  std::unique_ptr<source::TSourceModuleList> modules_;
  std::unique_ptr<source::TSourceModule> single_;
  bool reuse_set_up_ = false;
  source::IIncludeFileCache include_cache_;
  bool at_set_up_ = false;  // EndReusedRun went back to the set-up
  int reused_set_ups_ = 0;
  model::TRunMark mark_;
  // The predefined registry at the mark.
  std::vector<model::TAbsElement*> predefined_by_id_;
  std::vector<model::TAbsBaseElement*> built_ins_;
};

}  // namespace parser
