// The compiler targets: 107 combinations of Delphi version and target platform,
// numbered 0..106. A target id is one byte in the option files; every lookup
// here treats an id outside 0..106 as "no target" and never masks it into range.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace options {

using TCompilerTarget = std::uint8_t;

inline constexpr int kCompilerTargetCount = 107;           // ids 0..106

// The first target of each compiler version; a feature test compares against
// the version that brought the feature ("target >= kDelphi2009").
inline constexpr int kBorlandPascal7 = 0;
inline constexpr int kDelphi1 = 1;
inline constexpr int kDelphi2 = 2;
inline constexpr int kDelphi3 = 3;
inline constexpr int kDelphi4 = 4;
inline constexpr int kDelphi5 = 5;
inline constexpr int kDelphi6 = 6;
inline constexpr int kDelphi7 = 7;
inline constexpr int kDelphi8Net = 8;
inline constexpr int kDelphi2005 = 9;
inline constexpr int kDelphi2005Net = 10;
inline constexpr int kDelphi2006 = 11;
inline constexpr int kDelphi2006Net = 12;
inline constexpr int kDelphi2007 = 13;
inline constexpr int kDelphi2007Net = 14;
inline constexpr int kDelphi2009 = 15;
inline constexpr int kDelphi2010 = 16;
inline constexpr int kDelphiXE = 17;
inline constexpr int kDelphiXE2 = 18;
inline constexpr int kDelphiXE3 = 21;
inline constexpr int kDelphiXE4 = 24;
inline constexpr int kDelphiXE5 = 29;
inline constexpr int kDelphiXE6 = 35;
inline constexpr int kDelphiXE7 = 41;
inline constexpr int kDelphiXE8 = 47;
inline constexpr int kDelphi10 = 54;
inline constexpr int kDelphi10_1 = 61;
inline constexpr int kDelphi10_2 = 68;
inline constexpr int kDelphi10_3 = 76;
inline constexpr int kDelphi10_4 = 86;
inline constexpr int kDelphi11 = 96;
inline constexpr TCompilerTarget kDefaultCompilerTarget = 87;  // "Delphi 10.4 (Win64)"

// Which tokenizer reads the target's source: the old compilers read bytes in
// the ANSI code page, from Delphi 2005 on source may be UTF-8.
enum class TokenizerFamily { kAnsi, kUtf8 };

// One row of the target table. All texts are static.
struct CompilerTargetInfo {
  int id;
  std::string_view name;             // display name, at most 40 characters
  std::string_view table_suffix;     // suffix of the built-in type and intrinsic tables
  std::string_view system_suffix;    // suffix of the System identifier table
  std::string_view switch_code;      // the "/C" code of the command line
  std::string_view version_key;      // registry key holding "RootDir"; "" when none
  std::string_view library_key;      // registry key of the library paths; "" when none
  std::string_view library_platform; // platform part of the library key ("Win64"); "" when none
  std::string_view platform_name;    // the IDE's $(PLATFORM) / .dproj platform; "" when none
  std::string_view ide_options_ext;  // ".opt", ".dof", ".bdsproj", ".dproj"; "" when none
  TokenizerFamily tokenizer;
  bool is_dotnet;                    // one of the four .NET targets
};

// All 107 rows, in id order (row i has id i).
std::span<const CompilerTargetInfo> AllCompilerTargets();

// The row of a target; nullptr for an id outside 0..106.
const CompilerTargetInfo* FindCompilerTarget(int target);

// True for 0..106.
constexpr bool IsValidCompilerTarget(int target) {
  return target >= 0 && target < kCompilerTargetCount;
}

// Display name; empty text for an id outside 0..106.
std::string GetCompilerTargetName(int target);

// The target of a "/C" code, compared without letter case. Raises
// EOwnHandledError "Invalid switch /C" for any other code, the empty one too.
TCompilerTarget CompilerCodeToTarget(std::string_view code);

// One line per target: `indent` blanks, "/C", the code filled with blanks to
// `column_width` characters (none added when it is that long), the name.
void WriteCompilerSwitchHelp(std::ostream& out, int indent, int column_width);

// A file type of a file-open dialog: its description and its patterns.
struct SourceFileType {
  std::string description;
  std::string patterns;  // "*.pas;*.dpr"
  bool operator==(const SourceFileType&) const = default;
};

// The source-file types that a file-open dialog offers for a target.
std::vector<SourceFileType> SetSourceFileTypes(int target);

// Registry layout of the Delphi installation of a target (all under
// HKEY_CURRENT_USER). Each gives "" when the target has no such key.
std::string GetDelphiVersionKey(int target);
std::string GetDelphiLibraryKey(int target);
// "Search Path" from Delphi 4 on, "SearchPath" for Delphi 2 and 3, "" before.
std::string GetSearchPathValueName(int target);
inline constexpr std::string_view kBrowsingPathValueName = "Browsing Path";
inline constexpr std::string_view kRootDirValueName = "RootDir";
// The IDE's platform name of the target ("Win32", "Win64", "Android" ...).
std::string GetPlatformName(int target);

}  // namespace options
