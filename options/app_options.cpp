/*
 * Loads and saves the application options through one key list that is instantiated with either a
 * reader or a writer, so both directions agree on key names and ranges. Reading starts by
 * resetting everything to defaults, remembers the file name, then fills a local copy, corrects the
 * window values and stores it as the current options. Writing builds a new ini from the current
 * options, the reopen list and the two default option handlers, and goes to the remembered file.
 */
#include "options/app_options.h"

#include "foundation/app_folders.h"
#include "foundation/ini_file.h"
#include "foundation/path_utils.h"
#include "foundation/text_file.h"
#include "options/option_io.h"
#include "options/options_error.h"
#include "options/shared_option_keys.h"

namespace options {
namespace {

constexpr std::string_view C = "Common";
constexpr std::string_view kMru = "MRU";
// Low bound for the integer keys that may be negative, such as window positions and colours.
constexpr int kMin = -kMaxOptionInt - 1;
constexpr std::size_t kMaxCommandLength = 2047;

// A font's keys: <prefix>Name, <prefix>Size and its four styles.
template <class IO, class Name, class Size, class Flag>
void VisitFontKeys(const IO& io, std::string_view prefix, Name& name, Size& size, Flag& bold, Flag& italic,
                   Flag& underline, Flag& strike_out) {
  // The prefix is copied because a string_view cannot be joined with + here; "TreeFont" gives
  // TreeFontName, TreeFontSize and so on.
  const std::string p(prefix);
  io.Str(C, p + "Name", name);
  io.Int(C, p + "Size", size, 1, 1000);
  io.Bool(C, p + "Bold", bold);
  io.Bool(C, p + "Italic", italic);
  io.Bool(C, p + "Underline", underline);
  io.Bool(C, p + "StrikeOut", strike_out);
}

// The one list of the application keys.
template <class IO, class O>
void VisitAppOptions(O& o, const IO& io) {
  // A key added here is both read and written. The strings are the stored names, so changing one
  // makes values saved under the old name unreachable.
  io.Bool(C, "AutoSave", o.AutoSave);
  io.Bool(C, "EnableReportWhenDone", o.EnableReportWhenDone);
  io.Str(C, "SubprogramDisplay", o.SubprogramDisplay);
  io.Bool(C, "ShowImplLineNumber", o.ShowImplLineNumber);
  io.Int(C, "NumReportThreads", o.NumReportThreads, 0, 1024);
  // The bounds come from the first and last enumerators, here 0 and 3; an enumerator added after
  // the last one needs the upper bound moved too.
  io.Int(C, "TreeExpandMode", o.TreeExpandMode, Code(TTreeExpandMode::kCollapsed), Code(TTreeExpandMode::kExpanded));
  io.Str(C, "ChmCompilerPath", o.ChmCompilerPath);
  io.Bool(C, "ReselectReport", o.ReselectReport);
  io.Bool(C, "ManyReportTabs", o.ManyReportTabs);
  io.Int(C, "SplitterPos", o.SplitterPos, kMin, kMaxOptionInt);
  io.Int(C, "SourceSplitterPos", o.SourceSplitterPos, kMin, kMaxOptionInt);
  io.Bool(C, "ShowToolbar", o.ShowToolbar);
  io.Int(C, "Left", o.Left, kMin, kMaxOptionInt);
  io.Int(C, "Top", o.Top, kMin, kMaxOptionInt);
  io.Int(C, "Width", o.Width, kMin, kMaxOptionInt);
  io.Int(C, "Height", o.Height, kMin, kMaxOptionInt);
  io.Int(C, "Arrangement", o.Arrangement, 1, 4);
  io.Bool(C, "ShowWizard", o.ShowWizard);
  io.Bool(C, "LoadProject", o.LoadProject);
  io.Str(C, "CurrentProjectPath", o.CurrentProjectPath);
  io.Str(C, "ProjectDir", o.ProjectDir);
  io.Str(C, "CurrentSourceDir", o.CurrentSourceDir);
  io.Bool(C, "SuggestMainFileFolder", o.SuggestMainFileFolder);
  io.Bool(C, "InformNewVersions", o.InformNewVersions);
  io.Str(C, "LastInformedVersion", o.LastInformedVersion);
  io.Str(C, "VersionCheckUrl", o.VersionCheckUrl);
  io.Bool(C, "ShowStartPage", o.ShowStartPage);
  VisitFontKeys(io, "Font", o.FontName, o.FontSize, o.FontBold, o.FontItalic, o.FontUnderline, o.FontStrikeOut);
  io.Int(C, "FontColor", o.FontColor, kMin, kMaxOptionInt);
  io.Int(C, "ViewerColor", o.ViewerColor, kMin, kMaxOptionInt);
  VisitFontKeys(io, "TreeFont", o.TreeFontName, o.TreeFontSize, o.TreeFontBold, o.TreeFontItalic,
                o.TreeFontUnderline, o.TreeFontStrikeOut);
  io.Int(C, "TreeBackColor", o.TreeBackColor, kMin, kMaxOptionInt);
  io.Int(C, "SourceViewMode", o.SourceViewMode, Code(TSourceViewMode::kNone),
         Code(TSourceViewMode::kExternalProgram));
  io.Str(C, "SourceExternalPath", o.SourceExternalPath);
  io.Str(C, "SourceExternalCommand", o.SourceExternalCommand);
  io.Bool(C, "SourceLineNumbers", o.SourceLineNumbers);
  io.Int(C, "SourceTextTabSize", o.SourceTextTabSize, 1, 64);
  io.Bool(C, "SourceTextShowLineEnds", o.SourceTextShowLineEnds);
  io.Bool(C, "SourceTextShowTabs", o.SourceTextShowTabs);
  io.Bool(C, "SourceTextShowWhitespace", o.SourceTextShowWhitespace);
  io.Int(C, "SourceTextWrapMode", o.SourceTextWrapMode, 0, 255);
  io.Int(C, "SourceTextWrapWidth", o.SourceTextWrapWidth, 0, kMaxOptionInt);
  io.Bool(C, "SourceTextShowWrapRuler", o.SourceTextShowWrapRuler);
  io.Bool(C, "SourceTextHideShowScrollbars", o.SourceTextHideShowScrollbars);
  io.Bool(C, "SourceTextAutoIndent", o.SourceTextAutoIndent);
  io.Bool(C, "SourceTextHighlightLine", o.SourceTextHighlightLine);
  io.Bool(C, "SourceTextUseTabs", o.SourceTextUseTabs);
  io.Bool(C, "SourceTextKeepBlanks", o.SourceTextKeepBlanks);
  io.Bool(C, "SourceTextBoundCursor", o.SourceTextBoundCursor);
  VisitFontKeys(io, "SourceTextFont", o.SourceTextFontName, o.SourceTextFontSize, o.SourceTextFontBold,
                o.SourceTextFontItalic, o.SourceTextFontUnderline, o.SourceTextFontStrikeOut);
  io.Int(C, "SourceTextFontColor", o.SourceTextFontColor, kMin, kMaxOptionInt);
  io.Int(C, "SourceTextBgColor", o.SourceTextBgColor, kMin, kMaxOptionInt);
  io.Int(C, "SourceTextReadOnlyBgColor", o.SourceTextReadOnlyBgColor, kMin, kMaxOptionInt);
  io.Bool(C, "SourceTextBackup", o.SourceTextBackup);
  io.Bool(C, "SourceTextAskToReload", o.SourceTextAskToReload);
  io.Int(C, "SourceTextWriteMode", o.SourceTextWriteMode, Code(TSourceTextWriteMode::kReadOnly),
         Code(TSourceTextWriteMode::kWritable));
}

std::string DefaultProjectDir() {
  // The application's project folder is preferred, the documents folder is the fallback, and the
  // result is empty when neither is known. The subfolder is joined without a separator, so the
  // documents path has to end in one.
  std::string dir = foundation::GetAppProjectFolder();
  if (dir.empty()) {
    const std::string docs = foundation::GetUserDocumentsFolder();
    if (!docs.empty()) dir = docs + "Corvexa/Projects/";
  }
  return dir;
}

std::string DataFolderIni() {
  // With no known data folder this is just the bare file name. ReadIniFileFrom and WriteIniFile
  // compare against that name to recognise the case.
  const std::string data = foundation::GetAppDataFolder();
  return data + std::string(kAppIniName);
}

}  // namespace

// Only these two defaults depend on the machine and are looked up at construction; the others are
// fixed in the struct.
TAppOptions::TAppOptions()
    : ProjectDir(DefaultProjectDir()), CurrentSourceDir(foundation::GetProgramFolder()) {}

TAppOptionsHandler::TAppOptionsHandler()
    : default_project_(std::make_unique<TProjectOptionsHandler>(true)),
      default_multi_(std::make_unique<TMultiProjectOptionsHandler>()) {}

void TAppOptionsHandler::ReadFrom(const foundation::TExtendedIniFile& ini, foundation::TAutoStringList* reopen_list) {
  // Values are collected in a local object and stored at the end, so an exception on the way
  // leaves options_ as it was. The two default handlers are read in place.
  TAppOptions o;
  TOptionReader reader(ini, ini.FileName());
  VisitAppOptions(o, reader);
  default_project_->ReadFromIni(ini);
  default_multi_->ReadFromIni(ini);
  // Window rules: keep the window on the screen and of a usable size.
  if (o.SplitterPos < 0) o.SplitterPos = 0;
  if (o.SourceSplitterPos < 0) o.SourceSplitterPos = 0;
  // Only positions beyond the right or bottom edge are moved: with a width of 1280, a left of 1500
  // becomes 100 while 1280 stays. Negative values pass through.
  if (o.Left > screen_width_) o.Left = 100;
  if (o.Top > screen_height_) o.Top = 100;
  // Multiplying before dividing matters, as 9 / 10 alone is 0 in integers. A 1280 by 1024 screen
  // gives 1152 by 921.
  if (o.Width <= 619) o.Width = screen_width_ * 9 / 10;
  if (o.Height <= 459) o.Height = screen_height_ * 9 / 10;
  // The wizard takes precedence over reopening the last project at start-up.
  if (o.ShowWizard) o.LoadProject = false;
  if (o.SourceExternalPath.size() > kMaxCommandLength) o.SourceExternalPath.resize(kMaxCommandLength);
  if (o.SourceExternalCommand.size() > kMaxCommandLength) o.SourceExternalCommand.resize(kMaxCommandLength);
  if (reopen_list) {
    foundation::TAutoStringList mru;
    reader.List(kMru, "Path", mru, /*stop_at_empty=*/true);
    reopen_list->AddStrings(mru);
  }
  options_ = o;
}

void TAppOptionsHandler::ReadIniFile(foundation::TAutoStringList* ReopenList) {
  const std::string file = DataFolderIni();
  // The old file is copied and stays where it is. Once the data folder has its own file, this step
  // is skipped, so later changes to the old one have no effect.
  if (!foundation::FileExists(file)) {
    // An older file beside the program moves into the data folder once.
    const std::string old = foundation::GetProgramFolder() + std::string(kAppIniName);
    if (foundation::FileExists(old) && foundation::ForceDirectories(foundation::GetAppDataFolder()))
      foundation::WriteFileAtomic(file, foundation::ReadFileBytes(old));
  }
  ReadIniFileFrom(file, ReopenList, false);
}

void TAppOptionsHandler::ReadIniFileFrom(const std::string& file, foundation::TAutoStringList* ReopenList,
                                         bool must_exist) {
  // Everything is reset first, so nothing from an earlier read survives. The handlers are
  // replaced, which invalidates references obtained before from DefaultProjectOptions or
  // DefaultMultiProjectOptions.
  options_ = TAppOptions();
  default_project_ = std::make_unique<TProjectOptionsHandler>(true);
  default_multi_ = std::make_unique<TMultiProjectOptionsHandler>();
  // Remembered even when the file does not exist, so that WriteIniFile later creates it at this
  // place.
  ini_file_ = file;
  // SetScreenSize has to be called before reading, or the sizes follow the built-in 1280 by 1024.
  options_.Width = screen_width_ * 9 / 10;
  options_.Height = screen_height_ * 9 / 10;
  // A bare name means no data folder is known: keep the defaults.
  if (file == kAppIniName) return;
  if (!foundation::FileExists(file)) {
    // By the time this throws, the options already hold the defaults.
    if (must_exist)
      throw OwnError(file.empty() ? std::string("No options file is named") : foundation::NoFileReason(file, file));
    return;
  }
  ReadFrom(foundation::TExtendedIniFile(file), ReopenList);
}

std::string TAppOptionsHandler::CommandLineIniFile(std::string_view switch_path) {
  // A path from the switch wins without a check that it exists; ReadIniFileFrom does that through
  // must_exist.
  if (!switch_path.empty()) return foundation::NormalizePath(switch_path);
  if (auto beside = foundation::FindFileCaseInsensitive(foundation::GetProgramFolder() + std::string(kAppIniName)))
    return *beside;
  return DataFolderIni();
}

void TAppOptionsHandler::WriteIniFile(const foundation::TAutoStringList* ReopenList, int Left, int Top, int Height,
                                      int Width) {
  // Covers a write without an earlier read, and a read that had no data folder.
  if (ini_file_.empty() || ini_file_ == kAppIniName) ini_file_ = DataFolderIni();
  // The window place goes into a copy, so saving leaves options_ unchanged.
  TAppOptions o = options_;
  o.Left = Left < 0 ? 0 : Left;
  o.Top = Top < 0 ? 0 : Top;
  o.Height = Height;
  o.Width = Width;
  // Starts empty, so only keys written below end up in the new content.
  foundation::TExtendedIniFile ini;
  VisitAppOptions(o, TOptionWriter(ini));
  if (ReopenList) TOptionWriter(ini).List(kMru, "Path", *ReopenList);
  default_project_->WriteToIni(ini);
  default_multi_->WriteToIni(ini);
  // The folder may not exist yet on a first save, so it is created before the write.
  foundation::ForceDirectories(foundation::ExtractFileDir(ini_file_));
  WriteIniIfChanged(ini, ini_file_);
}

}  // namespace options
