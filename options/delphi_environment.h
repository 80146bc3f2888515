// The Delphi installation of a compiler target and its IDE variables.
//
// Installations are found through the registry store (HKEY_CURRENT_USER,
// the version and library keys of the target table): "RootDir", the library
// "Search Path" ("SearchPath" for Delphi 2 and 3) and "Browsing Path", and
// user overrides of IDE variables under "<version key>\Environment Variables".
// Nothing here fails a run: a missing key or file reads as empty.
//
// Paths may hold variables written "$(NAME)". A variable's value comes, first
// match winning, from the registry overrides, then from the installation
// (DELPHI and BDS = RootDir, BDSLIB = RootDir/lib, BDSUSERDIR = the IDE's
// per-version folder under the documents folder, PLATFORM = the target's
// platform), then from the NAME=value lines given (the lines of the
// installation's rsvars.bat). An empty value counts as no value.
#pragma once

#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/auto_lists.h"

namespace options {

struct TDelphiInstallation {
  int Target = -1;
  std::string RootDir;       // without a trailing separator; "" when not installed
  std::string SearchPath;    // the library search path value
  std::string BrowsingPath;  // the library browsing path value
};

// Reads the installation of a target; never throws.
TDelphiInstallation ReadDelphiInstallation(int Target);

// The rsvars.bat line rule: a line holding "@SET PATH=" or "@ECHO " becomes
// empty; otherwise a line whose upper-cased text holds "@SET" becomes the
// trimmed text after the first "@SET"; any other line becomes empty. Empty
// lines are then deleted. ("@SET BDS=C:\x" gives "BDS=C:\x".)
void ApplyRsvarsLineRule(foundation::TAutoStringList& Lines);
// Loads RootDir/bin/rsvars.bat (names matched without letter case) into
// Lines with the line rule applied; false (and Lines empty) when there is none.
bool LoadRsvarsFile(std::string_view RootDir, foundation::TAutoStringList& Lines);

// The key under a target's version key that holds the user's values of IDE
// variables.
inline constexpr std::string_view kEnvironmentKeyName = "Environment Variables";

// Where the registry store gives a variable of a target its value, for a
// user to set it: "RootDir= in [HKEY_CURRENT_USER\Software\...\21.0]" for
// DELPHI, BDS and BDSLIB, "NAME= in [...\Environment Variables]" for any
// other; "" for a target without an installation to read.
std::string WhereToSetIdeVariable(int Target, std::string_view Name);

// The variables of one target, looked up without letter case. One object
// serves one thread (it caches the registry lookups it makes).
class TIdeVariables {
 public:
  // Variables: NAME=value lines (may be null). Reads the registry once.
  TIdeVariables(int Target, const foundation::TAutoStringList* Variables);

  struct TValue {
    std::string name;   // the name as its source spells it
    std::string value;  // never empty
  };
  std::optional<TValue> Find(std::string_view name) const;

  // Replaces every $(NAME) that has a value, in one pass (inserted values
  // are not expanded again). Log, when given, receives "NAME=value" for each
  // expansion and "Not found: $(NAME)" for a variable without value, which
  // stays in the text as written.
  std::string Expand(std::string_view Text, foundation::TAutoStringList* Log) const;

 private:
  mutable std::vector<std::pair<std::string, std::string>> override_cache_;  // name, value ("" none)
  std::string env_key_;  // "<version key>\Environment Variables"; "" without one
  std::vector<TValue> computed_;
  std::vector<TValue> given_;
};

void ExpandIdeVariables(std::string_view Text, int Target, const foundation::TAutoStringList* Variables,
                        std::string& Result, foundation::TAutoStringList* Log);
// Expands every line of List, storing the lines that changed.
void ExpandIdeVariablesInList(foundation::TAutoStringList& List, int Target,
                              const foundation::TAutoStringList* Variables, foundation::TAutoStringList* Log);

// A folder list entry: a folder followed by "<+>" includes its subfolders.
inline constexpr std::string_view kSubfolderMark = "<+>";
struct TFolderEntry {
  std::string Folder;       // the text before "<+>", or the whole entry
  bool WithSubfolders = false;
};
TFolderEntry SplitSubfolderMark(std::string_view Entry);
// The folder and, for "<+>", every folder below it (depth first, names in
// CompareText order, symbolic links not followed), all with "/" separators.
// A folder that does not exist gives just itself.
std::vector<std::string> ExpandSubfolders(const TFolderEntry& Entry);

}  // namespace options
