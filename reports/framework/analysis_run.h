#pragma once

// The narrow view the project handler has of one analysis run: set it up,
// parse, and ask what the reports need afterwards. The analysis driver's code
// handler implements it; tests use a stub. A run object lives for one
// AnalyzeAndReport: the handler creates a fresh one through the factory.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/auto_lists.h"
#include "options/project_options.h"
#include "reports/framework/identifier_items.h"

namespace analysis {
class TAnalysisGlobals;
}
namespace model {
struct TIdentifierLists;
class TAbsElement;
class TCodeStructures;
}
namespace source {
class TSourceModuleList;
}

namespace reports::framework {

// Values a finished run hands to the Status report.
struct TRunFacts {
  int CompilerTarget = 0;
  std::int64_t ParsedLines = 0;
  std::string ParseSeconds;    // "1.23"
  std::string ParseRate;       // lines per second, "" when too fast to measure
  std::vector<std::string> VariableLog;  // every IDE variable expanded at set-up
  std::string Defines;         // ";" list
  std::string UnitAliases;     // ";" list
  std::vector<std::string> GlobalSwitches;
  std::string LibraryPath;     // ";" list, unexpanded
  // The folder LibraryPath starts with, the main file's: one entry, whatever
  // ";" its name holds.
  std::string LibraryPathMainFolder;
  std::vector<std::string> ExcludedSearchDirs;
  std::string ExcludedFiles;   // ";" list
  std::vector<std::string> ExcludedFilesNotFound;  // entries of it that name no file
  std::string Namespaces;      // ";" list of unit scopes
  std::string DefaultNamespace;
  std::vector<std::string> PredefinedSymbols;  // the target's conditional symbols
  std::string ExcludedForReports;  // identifier-exclusion folders as ";" text
  bool HasFormFiles = false;
  // Why the IDE's options file (.dproj ...) of the main file was not read
  // ("file: reason"); "" when it was read or there is none.
  std::string IdeOptionsFileError;
};

// What the directive handler gathered while the run parsed: the symbols
// named by $DEFINE and $UNDEF, the conditions met as true and as false, and
// the redundant directives with their places.
struct TDirectiveFacts {
  struct TLocated {
    std::string Symbol;
    source::TCodeLocation Location;
  };
  std::vector<std::string> DefinedSymbols, UndefinedSymbols, TrueConditions, FalseConditions;
  std::vector<TLocated> RedundantDefines;  // $DEFINE of a defined or $UNDEF of an undefined symbol
  std::vector<TLocated> RedundantIfdefs;   // $IFDEF/$IFNDEF inside one of the same symbol
};

// What the handler passes when it sets a run up.
struct TAnalysisSetup {
  std::string ProjectFile;
  std::string ConfigName;
  std::string SuppressedLineMarker;
  bool SuppressedLines = true;
  bool ShowLocalIds = true;
  bool AlsoSubFolders = false;
  bool ReportsWanted = true;
  // Clone tokens take memory in step with the source: kept only for a run
  // whose Clone report will read them.
  bool KeepCloneTokens = true;
  const options::TParserOptions* Parser = nullptr;  // valid during Setup only
  // Threads the parse may load units ahead on, its own included (the /T= switch).
  int LoadThreads = 1;
  std::vector<std::string> SearchStrings;
};

class TAnalysisRun {
 public:
  virtual ~TAnalysisRun() = default;

  virtual void Setup(const TAnalysisSetup& setup) = 0;
  // The build configuration the set-up read the IDE project file in (the
  // one asked for, else the file's default); empty when none was read.
  virtual std::string GetConfigName() const { return {}; }
  virtual void SetAnalysisSwitches(std::uint16_t switches) = 0;
  // Parses the project. A parse error is kept in GetErrorText(); an exception
  // that leaves it ends the parse as well (the handler keeps its message).
  virtual void ParseProject() = 0;
  virtual const std::string& GetErrorText() const = 0;
  // Loaded source and include files, and the files the run could not find.
  virtual void GatherFileLists(foundation::TAutoStringList& loaded,
                               foundation::TAutoStringList& not_found) = 0;
  // "name;path" lines of every module and its source files.
  virtual void AddSourceFilesTo(foundation::TAutoStringList& lines) const = 0;
  virtual std::string ExpandIdeVariables(std::string_view text) const = 0;
  virtual TRunFacts GetRunFacts() const = 0;
  virtual void ClearRun() = 0;
  // The run's element lists, read-only for the reports; nullptr without a parse.
  virtual const model::TIdentifierLists* GetIdentifierLists() const { return nullptr; }
  // Module names, real lines and reported flags of locations; nullptr without a parse.
  virtual const TLocationSource* GetLocations() const { return nullptr; }
  // The code structures the parse recorded (blocks, try parts, the source
  // object index); nullptr without a parse.
  virtual const model::TCodeStructures* GetCodeStructures() const { return nullptr; }
  // How many source modules of the run have their source loaded.
  virtual int LoadedSourceModuleCount() const { return 0; }
  // Whether the module element is declared in a parsed module that the
  // reports include; false without a parse.
  virtual bool IsModuleReported(const model::TAbsElement* /*module*/) const { return false; }
  // The run's source modules (line counts, uses lists, files); nullptr
  // without a parse.
  virtual const source::TSourceModuleList* GetSourceModules() const { return nullptr; }
  // The run's store (source modules with their uses lists, the optimal uses
  // order, the clone manager); nullptr without a parse.
  virtual const analysis::TAnalysisGlobals* GetAnalysisGlobals() const { return nullptr; }
  // What the directive handler gathered during the parse; empty without one.
  virtual TDirectiveFacts GetDirectiveFacts() const { return {}; }
  // Whether a predefined routine, type, constant or variable of the run (not
  // a member of a predefined type) bears the name, letter case ignored.
  virtual bool IsPredefinedIdentifier(std::string_view /*name*/) const { return false; }
  // Called once every report of the run that reads the expression analysis
  // is done: its expressions and findings may go. The reports running on
  // other threads then read none of it.
  virtual void ReleaseExpressionAnalysis() {}
};

using TAnalysisRunFactory = std::function<std::unique_ptr<TAnalysisRun>()>;

}  // namespace reports::framework
