// The Delphi IDE's own project files: the main source named by a .dproj,
// and the search path, defines, unit aliases, namespaces and compiler
// switches that the IDE's options file beside a main file holds (".opt" for
// Delphi 1, ".dof" for Delphi 2 to 7, ".bdsproj" for Delphi 8 to 2006,
// ".dproj" from Delphi 2007 on).
#pragma once

#include <string>
#include <string_view>

#include "foundation/auto_lists.h"

namespace options {

// The main source that the .dproj's MainSource property names, joined to the
// .dproj's folder ("/" separators); "" when it names none. Raises
// EOwnHandledError naming the file when it is missing or not well-formed XML.
std::string GetMainSourceFromDproj(const std::string& DprojFile);

struct TProjectConfig {
  std::string DefaultNamespace;
  std::string Namespaces;
  std::string Defines;
  std::string UnitAliases;
  std::string UnitSearchPath;  // entries with "/" separators; $(...) variables kept
};

// Reads the IDE options file of MainFile for the target (file names matched
// without letter case). For a .dproj, ConfigName chooses the build
// configuration (empty or unknown: the file's default) and the target's
// platform is taken when the file has it (else the file's default); the
// configuration used is handed back in ConfigName. Compiler switches are
// set in SwitchList ("O+", "D-", "HINTS ON" ...; an entry of the same switch
// is replaced). False when there is no such file, or reading it failed;
// then ErrorText (when given) receives the reason.
bool ReadProjectConfig(const std::string& MainFile, int Target, std::string& ConfigName,
                       foundation::TAutoStringList* SwitchList, TProjectConfig& Config,
                       std::string* ErrorText = nullptr);

// Sets a switch in a switch list: replaces the entry of the same switch
// (the word before a blank, else the letter), or appends.
void SetSwitch(foundation::TAutoStringList& SwitchList, std::string_view Entry);

}  // namespace options
