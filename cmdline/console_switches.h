#pragma once
// The settings the command line gives one run of the command-line program,
// and the reading of its switches (every argument after the first).

#include <memory>
#include <string>
#include <vector>

#include "cmdline/limit_checker.h"
#include "options/compiler_targets.h"

namespace cmdline {

struct TConsoleSwitches {
  options::TCompilerTarget CompilerTarget = options::kDefaultCompilerTarget;  // "/C"
  bool CompilerGiven = false;
  int ParseFormsMode = 0;  // 0 not given, 1 "/A-" source only, 2 "/A+" source and forms
  int FilesParsed = -1;    // -1 not given, 0 all, 1 main and directly used, 2 main only
  bool GenerateReports = true;  // "/noreports"
  bool Quiet = false;           // "/Q"
  std::string IniPath;          // "/I="
  std::string ReportRoot;       // "/R="
  std::string SearchFolders;    // "/S="
  int ReportFormat = 0;         // "/F=": 0 text, 1 HTML, 2 XML
  bool FormatGiven = false;
  int ReportThreads = 0;        // "/T=", 0 not given
  std::unique_ptr<TLimitChecker> Limits = std::make_unique<TLimitChecker>();  // "/L="
  std::string Defines;          // "/D="
  bool DefinesGiven = false;
  std::string ExcludedFolders;  // "/X="
  bool ExcludedGiven = false;
  bool UseProjectFile = false;  // "/P"
};

// Reads args[1] onward into switches, in order; a later switch overrides an
// earlier one, and an argument that matches no switch is ignored. Each
// argument is tested against every switch, ignoring case. Throws
// EOwnHandledError "Invalid switch <arg>" for a malformed "/A", "/F=" or
// "/T=", "Invalid switch /C" for an unknown compiler code, and "Cannot find
// <file>" for a missing limits file (a present one is loaded at once).
void ReadConsoleSwitches(const std::vector<std::string>& args, TConsoleSwitches& switches);

}  // namespace cmdline
