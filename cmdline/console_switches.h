#pragma once
// The settings the command line gives one run of the command-line program,
// and the reading of its switches (every argument after the first).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_globals.h"
#include "cmdline/limit_checker.h"
#include "options/compiler_targets.h"
#include "reports/framework/report_base.h"

namespace cmdline {

// "/A": which files are parsed, when given.
enum class TParseFormsMode { kNotGiven = 0, kSourceOnly = 1, kSourceAndForms = 2 };

inline constexpr int kMaxReportThreads = 64;  // "/T=" takes 1..64

struct TConsoleSwitches {
  options::TCompilerTarget CompilerTarget = options::kDefaultCompilerTarget;  // "/C"
  bool CompilerGiven = false;
  TParseFormsMode ParseFormsMode = TParseFormsMode::kNotGiven;  // "/A-", "/A+"
  std::optional<analysis::TFilesParsed> FilesParsed;            // "/FA", "/FR", "/FM"; none when not given
  bool GenerateReports = true;  // "/noreports"
  bool Quiet = false;           // "/Q"
  std::string IniPath;          // "/I="
  std::string ReportRoot;       // "/R="
  std::string SearchFolders;    // "/S="
  bool SearchGiven = false;     // an empty "/S=" clears the search folders
  reports::framework::TReportFormat ReportFormat = reports::framework::TReportFormat::kText;  // "/F="
  bool FormatGiven = false;
  int ReportThreads = 0;        // "/T=", 0 not given
  std::unique_ptr<TLimitChecker> Limits = std::make_unique<TLimitChecker>();  // "/L="
  std::string Defines;          // "/D="
  bool DefinesGiven = false;
  std::string ExcludedFolders;  // "/X="
  bool ExcludedGiven = false;
  bool UseProjectFile = false;  // "/P"
  // One warning line for each argument written as a switch ("/" or "-")
  // that is none: a misspelt "/L=" would otherwise turn a build's gate off
  // without a word.
  std::vector<std::string> IgnoredArguments;
};

// Reads args[1] onward into switches, in order; a later switch overrides an
// earlier one, and an argument that matches no switch is ignored (one
// beginning with "/" or "-" gets a line in IgnoredArguments, naming the
// switch it most resembles). Each argument is tested against every switch,
// ignoring case. Throws
// EOwnHandledError "Invalid switch <arg> (<the values it takes>)" for a
// malformed "/A", "/F=" or "/T=" and an unknown compiler code "/C<code>", and
// EConsoleRunFailed naming the folder looked in for a missing limits file (a
// present one is loaded at once).
void ReadConsoleSwitches(const std::vector<std::string>& args, TConsoleSwitches& switches);

}  // namespace cmdline
