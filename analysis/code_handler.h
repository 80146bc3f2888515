// TCodeHandler drives one analysis run of one project: Setup turns the
// project and parser options into the run's compiler target, main file,
// library path, defines, unit aliases, namespaces and directive handler
// (reading the chosen Delphi installation's registry values, its rsvars.bat
// and the IDE project file); ParseProject registers the predefined
// identifiers, parses the main file and everything it uses, measures the
// parse and prepares the model for the reports.
//
// A handler is made fresh for every run (and for every member project of a
// multi-project run). It owns the run's store (TAnalysisGlobals) and the
// code-structure record; the model elements live in their pools until the
// next run. Only one run exists at a time: the interning tables and pools
// are process-wide.
//
// Threads: every call but RequestCancel() comes from the thread that runs
// the parse; RequestCancel() may come from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/analysis_globals.h"
#include "foundation/hash_dictionary.h"
#include "foundation/auto_lists.h"
#include "model/code_structures.h"
#include "model/source_objects.h"
#include "options/project_options.h"
#include "source/directive_handler.h"
#include "source/source_module_list.h"
#include "source/string_loc_array.h"

namespace analysis {

class TCodeHandler;
class TModuleListSource;

// Makes the parser factory of a run. The default one makes the code parser;
// tests install stub parsers.
using TParserFactoryMaker = std::function<std::unique_ptr<source::IParserFactory>(TCodeHandler& handler)>;

// The six collectors the directive handler fills, read by the directive and
// conditional-symbol reports.
struct TDirectiveCollectors {
  source::IStringLocArray RedundantDefines;    // redundant $DEFINE / $UNDEF
  source::IStringLocArray RedundantIfdefs;     // redundant $IFDEF / $IFNDEF
  foundation::IAutoStringList DefinedSymbols;  // $DEFINE
  foundation::IAutoStringList UndefinedSymbols;  // $UNDEF
  foundation::IAutoStringList TrueConditions;
  foundation::IAutoStringList FalseConditions;
  void Create();
  void Clear();
  void Release();
};

class TCodeHandler {
 public:
  // With status and progress procedures (the command-line program) these are
  // installed as they are and never cancel; without (the graphical program)
  // the handler installs DoStatus and DoProgress, which honour a Stop and
  // pass the texts and counts to the window sinks. SearchStrings may be null.
  TCodeHandler(bool ThirdPartyBySubfolders, bool ReportsWanted, TStatusCallback StatusProc,
               TProgressCallback ProgressProc, foundation::IAutoStringList SearchStrings);
  ~TCodeHandler();
  TCodeHandler(const TCodeHandler&) = delete;
  TCodeHandler& operator=(const TCodeHandler&) = delete;

  // Prepares the run; ConfigName is the build configuration of the IDE
  // project file, which the reader may change. Raises EOwnHandledError when
  // the IDE project file given as main file cannot be read.
  void Setup(const std::string& ProjectFile, std::string& ConfigName, const std::string& SuppressionMarker,
             bool SuppressLines, bool ReportLocalIds, const options::TParserOptions& ParserOptions);
  void SetAnalysisSwitches(std::uint16_t Switches);
  // The parse run; raises on failure, leaving the message in ErrorText.
  void ParseProject();
  // Turns the parsed model into the one the reports read; runs once per
  // parse (ParseProject calls it).
  void PrepareForReports();
  // After the reports: releases the per-run lists.
  void ClearRun();

  // --- queries of the reports ---
  const auto& GetRaiseList() const { return Structures.RaiseList; }
  std::vector<std::string> GetGlobalSwitches() const;
  bool HasFormFiles() const;
  // False for nil, for elements not declared in a parsed module and for
  // predefined ones; else whether the element's module is reported.
  bool IsReportedElement(const model::TAbsElement* Element) const;
  // The tests of the reported-elements pass, also used by the reports.
  bool IsElementReported(const model::TAbsElement* Element) const;
  bool IsModuleReported(const model::TAbsElement* Element) const;
  // Expands IDE variables ($(BDS) ...) with the run's environment.
  std::string ExpandIdeVariables(const std::string& Text) const;
  std::int64_t GetParsedLineCount() const { return parsed_lines_; }
  TAnalysisGlobals& Globals() { return *globals_; }
  const TAnalysisGlobals& Globals() const { return *globals_; }

  // --- the handler's own callbacks ---
  void DoStatus(const std::string& Text1, const std::string& Text2);
  void DoProgress(int Value1, int Value2);
  // Where DoStatus (texts cut to 255 characters, synchronously) and
  // DoProgress (posted) deliver; the graphical program sets them.
  void SetWindowSinks(TStatusCallback status, TProgressCallback progress);

  // The parser factory of this handler's runs (default: DefaultParserFactoryMaker()).
  void SetParserFactoryMaker(TParserFactoryMaker maker) { parser_factory_maker_ = std::move(maker); }
  // The factory of the last parse (it lives as long as the handler).
  const source::IParserFactory* ParserFactory() const { return parser_factory_.get(); }
  // The folder a relative path of the options counts from: the project
  // file's, else the main file's.
  std::string RelativePathBase() const;
  // The search and load settings of the run, derived from Setup.
  source::TUnitSearchSettings MakeSearchSettings() const;
  source::TSourceLoadSettings MakeLoadSettings();

  // --- the run's data (names as the reports know them) ---
  std::shared_ptr<model::TAllSourceObjects> SourceObjects;
  TDirectiveCollectors DirectiveCollectors;
  bool ThirdPartyBySubfolders = false;
  bool ReportsWanted = true;
  std::shared_ptr<source::TDirectiveHandler> DirectiveHandler;
  foundation::IAutoStringList IdeEnvironment;  // NAME=value lines of rsvars.bat
  foundation::IAutoStringList VariableLog;     // sorted, duplicates ignored
  std::string Defines, UnitAliases, IdExcludeDirsText;
  std::string WorkNamespaces, WorkDefaultNamespace;
  std::string IfExpressions;
  std::string ErrorText;
  std::string ProjectFolder;
  std::string ProjectFileFolder;  // folder of the project file, "" without one
  std::string MainFile;
  std::string ParseSeconds, ParseRate, ParseSummary;
  foundation::THashStringDictionary<model::TAbsElement*> PredefinedIdentifiers;
  bool ReportLocalIdentifiers = true;
  model::TCodeStructures Structures;
  foundation::IAutoStringList GlobalSwitches;
  std::uint16_t AnalysisSwitches = 0;

 private:
  void InstallCallbacks(TStatusCallback status, TProgressCallback progress);
  // Expands IDE variables, logging each expansion in VariableLog.
  std::string ExpandLogged(const std::string& text);
  void ReadIdeOptionsFile(std::string& config_name);
  void SplitAliasesAndFixFolders();
  void CreateDirectiveHandler();
  void RunParse();
  void AddModulesWithoutSource();
  void RunExpressionAnalysis();
  // Removes every element that is not reported; remembers predefined names.
  void KeepReportedElements();

  std::unique_ptr<TAnalysisGlobals> globals_;
  TStatusCallback window_status_;
  TProgressCallback window_progress_;
  TProgressCallback installed_progress_;
  TParserFactoryMaker parser_factory_maker_;
  std::unique_ptr<source::IParserFactory> parser_factory_;
  std::unique_ptr<TModuleListSource> expression_source_;
  TStatusCallback external_status_;
  std::int64_t parsed_lines_ = 0;
  bool prepared_ = false;
};

// The most recently created handler, nullptr once it is destroyed.
TCodeHandler* CurrentCodeHandler();

// The front end's Stop: the next status or progress callback of the
// handler's own callbacks raises ECancelled once.
void RequestCancel();
bool IsCancelRequested();
void ClearCancelRequest();

// The summary of a parse from the timer's text (seconds, "°", lines per
// second; "" below one millisecond); seconds and rate receive its parts.
std::string FormatParseSummary(std::int64_t lines, const std::string& timer_ratio, std::string& seconds,
                               std::string& rate);

// A parser factory with tables that only the parse reads is told when the
// parse is over, so that it gives them back before the analyses and reports.
class IParseEndListener {
 public:
  virtual ~IParseEndListener() = default;
  virtual void ParseEnded() = 0;
};

// The code parser of the tree, or a maker that raises when the program was
// built without it.
TParserFactoryMaker DefaultParserFactoryMaker();

// Texts of the run.
inline constexpr const char* kCancelledByUser = "Cancelled by user";

}  // namespace analysis
