// The application options (TAppOptions), kept in CVX.INI in the per-user
// data folder: section "Common", the reopen list in "MRU", and the
// application's default project and multi-project options in the sections
// of those files. TAppOptionsHandler reads and writes the file and owns the
// two default option handlers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/auto_lists.h"
#include "options/project_options.h"
#include "options/multi_project_options.h"

namespace options {

inline constexpr std::string_view kAppIniName = "CVX.INI";

// How far the report tree opens after it is built (the stored TreeExpandMode).
enum class TTreeExpandMode : std::uint8_t { kCollapsed = 0, kGroups = 1, kReports = 2, kExpanded = 3 };
constexpr int Code(TTreeExpandMode m) { return static_cast<int>(m); }

// Where a double-clicked report line opens its source (the stored SourceViewMode).
enum class TSourceViewMode : std::uint8_t { kNone = 0, kInternalEditor = 1, kDelphiIde = 2, kExternalProgram = 3 };
constexpr int Code(TSourceViewMode m) { return static_cast<int>(m); }

// Line wrapping of the source editor (the stored SourceTextWrapMode).
enum class TSourceTextWrapMode : std::uint8_t { kNoWrap = 0, kRuler = 1, kWindowEdge = 2 };
constexpr int Code(TSourceTextWrapMode m) { return static_cast<int>(m); }

// What the source editor may change (the stored SourceTextWriteMode).
enum class TSourceTextWriteMode : std::uint8_t { kReadOnly = 0, kReadOnlyOutsideProject = 1, kWritable = 2 };
constexpr int Code(TSourceTextWriteMode m) { return static_cast<int>(m); }

struct TAppOptions {
  // reports and runs
  bool AutoSave = true;
  bool EnableReportWhenDone = true;
  std::string SubprogramDisplay = "subprogram";
  bool ShowImplLineNumber = false;
  int NumReportThreads = 2;  // "/T=" overrides it
  int TreeExpandMode = Code(TTreeExpandMode::kReports);
  std::string ChmCompilerPath = "chmcmd";
  bool ReselectReport = false;
  bool ManyReportTabs = true;
  // window and layout
  int SplitterPos = 30;  // percent
  int SourceSplitterPos = 50;
  bool ShowToolbar = true;
  int Left = -1;
  int Top = -1;
  int Width = 0;   // read: a stored value above 619, else 90 percent of the screen width
  int Height = 0;  // read: a stored value above 459, else 90 percent of the screen height
  int Arrangement = 1;  // 1..4
  // start-up and projects
  bool ShowWizard = true;
  bool LoadProject = false;  // read as false whenever ShowWizard is on
  std::string CurrentProjectPath;
  std::string ProjectDir;        // default: the per-user project folder
  std::string CurrentSourceDir;  // default: the program's folder
  bool SuggestMainFileFolder = true;
  bool InformNewVersions = true;
  std::string LastInformedVersion;
  // The page the new-version check reads; empty turns the check off.
  std::string VersionCheckUrl;
  bool ShowStartPage = true;
  // text report viewer and report tree
  std::string FontName = "Courier New";
  int FontSize = 10;
  bool FontBold = false, FontItalic = false, FontUnderline = false, FontStrikeOut = false;
  int FontColor = 0;
  int ViewerColor = 16777215;
  std::string TreeFontName = "Tahoma";
  int TreeFontSize = 8;
  bool TreeFontBold = false, TreeFontItalic = false, TreeFontUnderline = false, TreeFontStrikeOut = false;
  int TreeBackColor = 16777215;
  // source view
  int SourceViewMode = Code(TSourceViewMode::kInternalEditor);
  std::string SourceExternalPath;     // at most 2047 characters
  std::string SourceExternalCommand;  // "%1" file, "%2" line; at most 2047 characters
  // source editor
  bool SourceLineNumbers = true;
  int SourceTextTabSize = 8;
  bool SourceTextShowLineEnds = false;
  bool SourceTextShowTabs = false;
  bool SourceTextShowWhitespace = false;
  int SourceTextWrapMode = Code(TSourceTextWrapMode::kWindowEdge);
  int SourceTextWrapWidth = 80;
  bool SourceTextShowWrapRuler = false;
  bool SourceTextHideShowScrollbars = false;
  bool SourceTextAutoIndent = true;
  bool SourceTextHighlightLine = true;
  bool SourceTextUseTabs = false;
  bool SourceTextKeepBlanks = false;
  bool SourceTextBoundCursor = false;
  std::string SourceTextFontName = "Courier New";
  int SourceTextFontSize = 8;
  bool SourceTextFontBold = false, SourceTextFontItalic = false;
  bool SourceTextFontUnderline = false, SourceTextFontStrikeOut = false;
  int SourceTextFontColor = 0;
  int SourceTextBgColor = 16777215;
  int SourceTextReadOnlyBgColor = 65535;
  bool SourceTextBackup = true;
  bool SourceTextAskToReload = true;
  int SourceTextWriteMode = Code(TSourceTextWriteMode::kReadOnly);

  TAppOptions();
};

class TAppOptionsHandler {
 public:
  TAppOptionsHandler();
  TAppOptionsHandler(const TAppOptionsHandler&) = delete;
  TAppOptionsHandler& operator=(const TAppOptionsHandler&) = delete;

  TAppOptions& Options() { return options_; }
  const TAppOptions& Options() const { return options_; }
  TProjectOptionsHandler& DefaultProjectOptions() { return *default_project_; }
  TMultiProjectOptionsHandler& DefaultMultiProjectOptions() { return *default_multi_; }

  // The screen size the window rules read against (a front end sets it).
  void SetScreenSize(int width, int height) { screen_width_ = width, screen_height_ = height; }

  // The graphical program's form: sets the defaults, then reads CVX.INI of
  // the data folder (first copying an older one found beside the program
  // there when the data folder has none). With a list, appends the "MRU"
  // entries Path1, Path2 ... up to the first missing or empty one.
  void ReadIniFile(foundation::TAutoStringList* ReopenList);
  // The command-line program's form: reads the file that CommandLineIniFile
  // gives. A file named by "/I=" must exist.
  void ReadIniFileFrom(const std::string& file, foundation::TAutoStringList* ReopenList, bool must_exist);
  // The file the command-line program reads: the "/I=" path when given, else
  // CVX.INI beside the program when it exists, else the data folder's.
  static std::string CommandLineIniFile(std::string_view switch_path);

  // Writes the options anew (the file read last, else the data folder's
  // CVX.INI): the given window place (a negative left or top written as 0)
  // and the reopen list as "MRU" Path1 onward. Written through a temporary
  // file and only when the content changes.
  void WriteIniFile(const foundation::TAutoStringList* ReopenList, int Left, int Top, int Height, int Width);

  const std::string& IniFileName() const { return ini_file_; }

 private:
  void ReadFrom(const foundation::TExtendedIniFile& ini, foundation::TAutoStringList* reopen_list);

  TAppOptions options_;
  std::unique_ptr<TProjectOptionsHandler> default_project_;
  std::unique_ptr<TMultiProjectOptionsHandler> default_multi_;
  std::string ini_file_;
  int screen_width_ = 1280;
  int screen_height_ = 1024;
};

}  // namespace options
