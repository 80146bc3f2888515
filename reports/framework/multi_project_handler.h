#pragma once

// The multi-project handler: analyses the member projects of a multi-project
// file one after another, each with its own run and model, and merges what the
// multi-project reports (kinds 54 to 57) need into lists that outlive the
// members' models: one TMultiElement per declared identifier, the units each
// project uses and the units every project uses. Only identifiers of units
// shared by two or more projects (or of modules no uses clause names) stay.
//
// Member runs come from a factory of IMultiMemberRun, the analysis driver's
// view of one member run; only one member's run exists at any time. The
// merged lists are rebuilt at the start of each run and kept after it.
// The reports run as a project's do: Contents first in HTML, the kinds 54 to
// 57, Status last. Everything runs on the calling thread.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/auto_lists.h"
#include "model/code_elements.h"
#include "model/element_codes.h"
#include "model/identifier_lists.h"
#include "options/delphi_environment.h"
#include "options/multi_project_options.h"
#include "reports/framework/project_handler.h"
#include "reports/framework/analysis_run.h"

namespace options {
class TAppOptionsHandler;
}

namespace reports::framework {

class TReportClassTable;

// What the multi-project reports tell of an identifier, in one project (a
// member run) and merged over all of them.
struct TIdentifierFacts {
  bool IsTypedConst = false;
  bool ResultNeverUsed = false;
  bool CalledOnce = false;
  bool CalledOnceInOwnClass = false;
  bool InterfacedOnlyUsedInModule = false;
  bool PublicOnlyUsedInModule = false;
  bool VirtualNotOverridden = false;
  bool Used = false;
  // A routine or method that this project (or no project merged yet) calls.
  bool NotCalled = false;
  // "Module (line)" of the one call of an identifier called once: two
  // projects that call it from different places call it twice.
  std::string CallPlace;
};

// One merged identifier of a multi-project run.
struct TMultiElement : TIdentifierFacts {
  model::TElementFlags Flags;  // of the first declaration merged
  std::string Text;            // display text
  std::uint16_t ModuleIndex = 0;  // into ModuleIndexNames
  std::int32_t Line = 0;          // 1-based declaration line
  std::uint8_t Kind = 0;          // element kind code (3 function ... 29 property)
};

// The display text of a merged identifier: its name; a module block's full
// name; a field instance's name and "(full name)"; a type with " = " and its
// base type or type-kind name; a constant or variable with " : " and its type.
std::string GetMultiElementText(const model::TAbsElement& e);

// One element of a member run's identifier list with the facts the merge
// reads. Eligible is false for entries the merge skips: no element, not
// declared in a parsed module, predefined, or in a module not reported.
struct TMemberIdentifier : TIdentifierFacts {
  bool Eligible = true;
  model::TElementFlags Flags;
  std::string Text;    // display text
  std::string Module;  // "System" or the file name without ".pas"
  std::int32_t Line = 0;
};

// One module of a member run.
struct TMemberModule {
  std::string Name;
  bool DeclaredInParsedModule = true;
  bool Reported = true;  // included in the reports
  std::int64_t Lines = 0;
  std::vector<std::string> InterfaceUses;
  std::vector<std::string> ImplementationUses;
};

// The identifier lists merged, in merge order, with their element kind codes
// and progress labels.
enum class TMergeList : std::uint8_t {
  kProcedures, kFunctions, kVariables, kConstants, kLabels, kTypes, kMethodProcedures,
  kMethodFunctions, kOperators, kConstructors, kDestructors, kFields, kProperties
};
inline constexpr int kMergeListCount = 13;

struct TMergeListInfo {
  TMergeList List;
  model::TIdListIndex ListIndex;  // the run's element list
  std::uint8_t Kind;              // identifier-kind code of the merged items
  const char* Label;
};
const TMergeListInfo (&MergeLists())[kMergeListCount];

// What a multi-project needs of one member run beyond a plain run.
class IMultiMemberRun : public TAnalysisRun {
 public:
  // Replaces the run's identifier-exclusion folders (before ParseProject).
  virtual void SetIdentifierExcludeDirs(const std::vector<options::TFolderEntry>& dirs) = 0;
  virtual std::vector<TMemberIdentifier> Identifiers(TMergeList list) const = 0;
  virtual std::vector<TMemberModule> Modules() const = 0;
};

using TMemberRunFactory = std::function<std::unique_ptr<IMultiMemberRun>()>;

class TMultiProjectHandler : public TProjectHandler {
 public:
  // MultiProjectFile empty: an unsaved multi-project with the default options.
  // Throws foundation::EOwnHandledError when the file cannot be read.
  TMultiProjectHandler(std::string MultiProjectFile, bool ReportsWanted, TMemberRunFactory factory,
                       const TReportClassTable& classes, options::TAppOptionsHandler& AppOptions,
                       std::function<void(const std::string&)> status = {});

  // One complete run. Throws foundation::EOwnHandledError "Cannot find <path>
  // in the multi-project" for a missing member and "Cancelled" when stopped
  // while merging; a member whose parse fails ends the run without reports
  // (GetErrorText()).
  void AnalyzeAndReport() override;
  // Adds the modules of the member being analysed that the lists lack.
  void UpdateModuleList() override;
  void UpdateModuleList(const IMultiMemberRun& run);

  void CheckIdentifiers(const IMultiMemberRun& run);
  void MergeIdentifiers(const std::vector<TMemberIdentifier>& List, std::uint8_t Kind,
                        const std::string& Label);
  void MergeUnitReferences(const IMultiMemberRun& run, const std::string& member_file);
  std::uint16_t GetModuleIndex(std::string_view module_name);
  void FilterSharedUnitItems();
  // The report run of the project handler with the multi-project's options:
  // Contents (HTML), the switched-on kinds 54 to 57, Status last; then
  // CheckReportRun.
  void RunReports();
  void SaveProject() override;
  std::string GetMainFile() const override { return GetProjectFile(); }

  int GetReportHits(int Kind, int Section) const override;
  int GetOldReportHits(int Kind, int Section) const override;
  void SetReportHits(int Kind, int Section, int Count) override;
  void KeepReportHits(int Kind, int Section) override;

  // The merged items in merge order; they live until the next run starts.
  const std::vector<TMultiElement*>& GetMergedItems() const { return MergedItems; }
  const foundation::TAutoStringList& GetModuleIndexNames() const { return *ModuleIndexNames; }
  const foundation::TAutoStringList& GetUnitReferences() const { return *UnitReferences; }
  const foundation::TAutoStringList& GetUsedUnits() const { return *UsedUnits; }
  const foundation::TAutoStringList& GetUnitsUsedByAll() const { return *UnitsUsedByAll; }
  const std::string& GetTotalSeconds() const { return TotalSeconds; }
  const std::string& GetTotalLinesPerSecond() const { return TotalLinesPerSecond; }
  // The source lines of all members' reported modules, summed.
  std::int64_t GetTotalLines() const { return TotalLines; }
  int GetMemberCount() const { return MemberCount; }
  // The member project files of the last run, in run order.
  const std::vector<std::string>& GetParsedProjects() const { return ParsedProjects; }
  options::TMultiProjectOptionsHandler& MultiOptions() { return *MultiOptions_; }
  const options::TMultiProjectOptionsHandler& MultiOptions() const { return *MultiOptions_; }

 protected:
  std::unique_ptr<TAbsCodeReport> CreateFallbackReport(const TReportPropertyBag& bag,
                                                       int kind) override;
  void BeginReportHits() override { MultiOptions_->BeginReportRun(); }
  void EndReportHits() override { MultiOptions_->EndReportRun(); }

 private:
  void Status(const std::string& text) const { SendStatus(text); }
  void ClearLists();
  // Lays the multi-project's report options into the options the reports read.
  void LayReportOptions();
  std::string MemberPath(const std::string& entry) const;
  // member_name: how the unit references name the member.
  void AnalyzeMember(const std::string& member_file, const std::string& member_name, double& seconds_total,
                     std::int64_t& lines_total);

  // The merge key of an item; Text views the item's own text (items never
  // move), compared without letter case.
  struct TMergeKey {
    std::int32_t Line;
    std::uint8_t Kind;
    std::uint16_t ModuleIndex;
    std::string_view Text;
    bool operator==(const TMergeKey& o) const;
  };
  struct TMergeKeyHash {
    std::size_t operator()(const TMergeKey& k) const;
  };
  // Module names without letter case, looked up without allocating.
  struct TFoldedHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const;
  };
  struct TFoldedEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };

  TMemberRunFactory factory_;
  std::unique_ptr<options::TMultiProjectOptionsHandler> MultiOptions_;
  std::unique_ptr<TReportClassTable> frames_;  // stand-ins for kinds 54..57
  std::unique_ptr<IMultiMemberRun> MemberCodeHandler;
  std::string TotalLinesPerSecond, TotalSeconds;
  std::int64_t TotalLines = 0;
  std::vector<std::string> ParsedProjects;
  foundation::IAutoStringList ModuleIndexNames;
  std::unordered_map<std::string, std::uint16_t, TFoldedHash, TFoldedEqual> module_index_;
  std::deque<TMultiElement> item_pool_;  // deque: growing never moves an item
  std::vector<TMultiElement*> MergedItems;
  std::unordered_map<TMergeKey, std::size_t, TMergeKeyHash> merge_index_;
  foundation::IAutoStringList UnitReferences, UsedUnits, UnitsUsedByAll;
  std::unordered_set<std::string, TFoldedHash, TFoldedEqual> module_names_;
  int MemberCount = 0;
};

}  // namespace reports::framework
