// The store of one analysis run: the twenty element lists of the model, the
// source modules, the clone and expression managers, the include-file cache
// and namespace handler, the parser settings of the run and the result lists
// the parser fills for the reports.
//
// One instance per run, made by the code handler and reached by every layer
// through CurrentAnalysisGlobals(). Written only by the thread that parses;
// read-only while reports run, so report threads read it without locks.
// The element lists do not own their elements (the element pools do).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/auto_lists.h"
#include "model/identifier_lists.h"
#include "model/namespace_handler.h"
#include "options/compiler_targets.h"
#include "options/project_options.h"
#include "source/source_file.h"
#include "source/source_module_list.h"

namespace analysis {

class TCloneCodeManager;
class TExprManager;
using IExprManager = std::shared_ptr<TExprManager>;

// Status texts (either may be empty) and progress counts of a run; the second
// progress value is a number of lines parsed since the last call. Either
// callback may raise (a Stop request becomes foundation::ECancelled).
using TStatusCallback = std::function<void(const std::string& text1, const std::string& text2)>;
using TProgressCallback = std::function<void(int value1, int value2)>;

using options::TFilesParsed;
using options::TFilesParsedMode;

class TAnalysisGlobals {
 public:
  TAnalysisGlobals();
  ~TAnalysisGlobals();
  TAnalysisGlobals(const TAnalysisGlobals&) = delete;
  TAnalysisGlobals& operator=(const TAnalysisGlobals&) = delete;

  model::TIdentifierLists IdentifierLists;
  std::uint8_t BreakOnMissingInc = 1;
  std::unique_ptr<TCloneCodeManager> CloneManager;
  std::uint8_t CompilerTarget = options::kDefaultCompilerTarget;
  std::uint8_t CompleteParsing = 0;
  // "module;line;text" per repeated line (sorted, duplicates ignored).
  foundation::IAutoStringList RepeatedLines;
  std::string ExcludedFiles;  // ";" list of files not parsed
  // Folders whose identifiers are not reported / not searched for units; an
  // entry whose object is 1 includes its subfolders.
  foundation::IAutoStringList IdExcludeDirs;
  foundation::IAutoStringList ExcludedSearchDirs;
  IExprManager ExprManager;
  TFilesParsed FilesParsed = TFilesParsed::kAll;
  TFilesParsedMode FilesParsedMode = TFilesParsedMode::kSourceAndForms;
  std::uint8_t FormsAsDfm = 1;
  source::IIncludeFileCache IncludeCache;
  model::INamespaceHandler Namespaces;
  // Parallel, lower case: alias name i stands for target i.
  foundation::IAutoStringList UnitAliasTargets;
  foundation::IAutoStringList UnitAliasNames;
  foundation::IAutoStringList OptimalUses;
  std::string LibraryPath;  // ";" list of folders searched for units
  // Threads that load units ahead of the parse, the parsing thread's included.
  int LoadThreads = 1;
  foundation::IAutoStringList SearchStrings;
  // Made by the parse (it needs the run's directive handler); owned.
  std::unique_ptr<source::TSourceModuleList> SourceModules;
  foundation::IAutoStringList SearchedStrings;  // "text;file;line"
  foundation::IAutoStringList NotFoundStrings;  // "text;file;-1"
  std::uint8_t SuppressLines = 1;
  std::string SuppressionMarker = "CVXOFF";
  // The callbacks carry their own data (closures), so no separate data words.
  TStatusCallback StatusCallback;
  TProgressCallback ProgressCallback;

  // The source module of a module index, nullptr when none.
  source::TSourceModule* ModuleOfIndex(int module_index) const;
};

// The store of the current run, nullptr between runs.
TAnalysisGlobals* CurrentAnalysisGlobals();
void SetCurrentAnalysisGlobals(TAnalysisGlobals* globals);

}  // namespace analysis
