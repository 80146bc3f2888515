#include "gui/shell/theme_icons.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

namespace gui {

namespace {

using SP = QStyle::StandardPixmap;

struct TPicture {
  const char* theme;   // freedesktop icon name
  const char* second;  // another name to try ("" none)
  SP fallback;
};

struct TActionPicture {
  const char* action;
  TPicture picture;
};

// The commands that show a picture (toolbar and menus).
constexpr TActionPicture kActionPictures[] = {
    {"acNewProject", {"document-new", "", SP::SP_FileIcon}},
    {"acNewMultiProject", {"folder-new", "", SP::SP_FileDialogNewFolder}},
    {"acOpenProject", {"document-open", "", SP::SP_DialogOpenButton}},
    {"acSave", {"document-save", "", SP::SP_DialogSaveButton}},
    {"acSaveAll", {"document-save-all", "document-save-as", SP::SP_DriveFDIcon}},
    {"acSaveProjectAs", {"document-save-as", "", SP::SP_DialogSaveButton}},
    {"acPrint", {"document-print", "printer", SP::SP_ComputerIcon}},
    {"acPrintPreview", {"document-print-preview", "", SP::SP_FileDialogContentsView}},
    {"acPageSetup", {"document-page-setup", "", SP::SP_FileDialogDetailedView}},
    {"acFind", {"edit-find", "system-search", SP::SP_FileDialogContentsView}},
    {"acReplace", {"edit-find-replace", "", SP::SP_FileDialogContentsView}},
    {"acUndo", {"edit-undo", "", SP::SP_ArrowBack}},
    {"acRedo", {"edit-redo", "", SP::SP_ArrowForward}},
    {"acCut", {"edit-cut", "", SP::SP_TrashIcon}},
    {"acCopy", {"edit-copy", "", SP::SP_FileLinkIcon}},
    {"acPaste", {"edit-paste", "", SP::SP_FileIcon}},
    {"acSelectAll", {"edit-select-all", "", SP::SP_FileDialogListView}},
    {"acRunAnalysis", {"media-playback-start", "system-run", SP::SP_MediaPlay}},
    {"acStopAnalysis", {"process-stop", "media-playback-stop", SP::SP_BrowserStop}},
    {"acProjectProperties", {"document-properties", "", SP::SP_FileDialogDetailedView}},
    {"acSelectReportFont", {"preferences-desktop-font", "font-x-generic", SP::SP_FileDialogListView}},
    {"acSelectReportColor", {"preferences-color", "applications-graphics", SP::SP_DesktopIcon}},
    {"acPreferences", {"preferences-system", "preferences-other", SP::SP_ComputerIcon}},
    {"acBack", {"go-previous", "", SP::SP_ArrowBack}},
    {"acForward", {"go-next", "", SP::SP_ArrowForward}},
    {"acHelpContents", {"help-contents", "help-browser", SP::SP_DialogHelpButton}},
    {"acAbout", {"help-about", "", SP::SP_MessageBoxInformation}},
    {"acExit", {"application-exit", "window-close", SP::SP_DialogCloseButton}},
    {"acCloseProject", {"window-close", "", SP::SP_DialogCloseButton}},
};

constexpr TPicture kDocument{"text-x-generic", "", SP::SP_FileIcon};
constexpr TPicture kGroup{"folder", "", SP::SP_DirIcon};
constexpr TPicture kMetrics{"x-office-spreadsheet", "", SP::SP_FileDialogDetailedView};
constexpr TPicture kList{"format-justify-fill", "", SP::SP_FileDialogListView};
constexpr TPicture kLinks{"insert-link", "", SP::SP_FileLinkIcon};
constexpr TPicture kClass{"x-office-document", "", SP::SP_FileIcon};
constexpr TPicture kControl{"preferences-system-windows", "window-new", SP::SP_TitleBarNormalButton};
constexpr TPicture kWarning{"dialog-warning", "", SP::SP_MessageBoxWarning};
constexpr TPicture kCopies{"edit-copy", "", SP::SP_FileDialogContentsView};
constexpr TPicture kCalls{"format-indent-more", "", SP::SP_ArrowRight};
constexpr TPicture kProperty{"document-properties", "", SP::SP_FileDialogDetailedView};
constexpr TPicture kSystem{"emblem-system", "", SP::SP_DriveHDIcon};

// The main window's image list, 0..62: the pictures the report tree, the
// report selection page and the settings pane name by index.
constexpr TPicture kReportImages[] = {
    kDocument,                                                      // 0
    kDocument,                                                      // 1
    {"dialog-information", "", SP::SP_MessageBoxInformation},      // 2 Status
    kMetrics,                                                       // 3 Totals
    {"text-x-script", "", SP::SP_FileIcon},                         // 4 Modules
    {"format-justify-left", "", SP::SP_FileDialogListView},         // 5 Identifiers
    kCopies,                                                        // 6 Duplicate identifiers
    {"insert-text", "", SP::SP_FileDialogInfoView},                 // 7 Literal strings
    {"view-sort-ascending", "", SP::SP_FileDialogToParent},         // 8 Class hierarchy
    kWarning,                                                       // 9 Warnings
    {"edit-cut", "", SP::SP_TrashIcon},                             // 10 Code reduction
    {"system-run", "", SP::SP_BrowserReload},                       // 11 Optimization
    kList,                                                          // 12 Subprogram index
    kCalls,                                                         // 13 Call trees
    kList,                                                          // 14 Call index
    {"go-jump", "", SP::SP_ArrowForward},                           // 15 Used outside
    kLinks,                                                         // 16 Brief cross-reference
    kLinks,                                                         // 17 Cross-reference
    {"insert-object", "", SP::SP_DirLinkIcon},                      // 18 Uses
    kControl,                                                       // 19 Control index
    {"format-justify-center", "", SP::SP_TitleBarShadeButton},      // 20 Control alignment
    {"zoom-fit-best", "", SP::SP_TitleBarMaxButton},                // 21 Control size
    {"go-next", "", SP::SP_ArrowRight},                             // 22 Tab order
    kWarning,                                                       // 23 Control warnings
    kGroup,                                                         // 24 Metrics group
    kMetrics,                                                       // 25 Complexity
    kClass,                                                         // 26 Class index
    kGroup,                                                         // 27 Control group
    kGroup,                                                         // 28 General group
    kGroup,                                                         // 29 Reference group
    kGroup,                                                         // 30 Class group
    {"tools-check-spelling", "", SP::SP_DialogApplyButton},         // 31 Conventions
    kLinks,                                                         // 32 Bindings
    kClass,                                                         // 33 Class summary
    kClass,                                                         // 34 Class outside field
    {"starred", "", SP::SP_DialogYesButton},                        // 35 Most called
    {"window-new", "", SP::SP_TitleBarNormalButton},                // 36 Form
    {"format-text-bold", "", SP::SP_FileDialogDetailedView},        // 37 Prefix
    kProperty,                                                      // 38 Property value
    {"format-text-italic", "", SP::SP_FileDialogDetailedView},      // 39 Inconsistent case
    kSystem,                                                        // 40 Memory
    {"emblem-important", "", SP::SP_MessageBoxQuestion},            // 41 Conditional symbols
    kDocument,                                                      // 42 a report section
    kDocument,                                                      // 43
    kDocument,                                                      // 44
    {"emblem-default", "", SP::SP_DialogApplyButton},               // 45 reports in synch
    {"view-refresh", "", SP::SP_BrowserReload},                     // 46 settings changed
    kMetrics,                                                       // 47 OO metrics
    {"appointment-new", "", SP::SP_MediaSeekForward},               // 48 Events
    kProperty,                                                      // 49 Missing property
    {"emblem-package", "", SP::SP_DriveNetIcon},                    // 50 Third-party
    kSystem,                                                        // 51 Directives
    {"task-due", "", SP::SP_FileDialogInfoView},                    // 52 To-do
    kCalls,                                                         // 53 Module call tree
    {"dialog-error", "", SP::SP_MessageBoxCritical},                // 54 Strong warnings
    kCopies,                                                        // 55 Similarity
    kMetrics,                                                       // 56 Module totals
    {"process-stop", "", SP::SP_BrowserStop},                       // 57 Exception
    {"help-contents", "help-browser", SP::SP_DialogHelpButton},     // 58 Help
    {"edit-find", "", SP::SP_FileDialogContentsView},               // 59 Searched strings
    {"document-open-recent", "", SP::SP_FileDialogInfoView},        // 60 Map file
    {"software-update-available", "", SP::SP_ArrowUp},              // 61 NextGen readiness
    kCopies,                                                        // 62 Clone
};

QIcon Picture(const TPicture& p) {
  return p.second[0] ? ThemeIcon({p.theme, p.second}, p.fallback) : ThemeIcon({p.theme}, p.fallback);
}

}  // namespace

void UseInstalledIconTheme() {
  // Some platforms (offscreen) look only in the program's resources; the
  // themes are in the icons folders of the data folders.
  QStringList paths = QIcon::themeSearchPaths();
  for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    const QString icons = QDir(data).filePath(QStringLiteral("icons"));
    if (QFileInfo(icons).isDir() && !paths.contains(icons)) paths << icons;
  }
  if (paths != QIcon::themeSearchPaths()) QIcon::setThemeSearchPaths(paths);
  // Without a desktop session Qt names no theme (or only hicolor, which
  // holds no command pictures); then the Debian theme is the one to use.
  QIcon::setFallbackThemeName(QString::fromLatin1(kFallbackIconTheme));
  const QString current = QIcon::themeName();
  if (current.isEmpty() || current == QLatin1String("hicolor"))
    QIcon::setThemeName(QString::fromLatin1(kFallbackIconTheme));
}

QIcon ThemeIcon(std::initializer_list<const char*> names, QStyle::StandardPixmap fallback) {
  // Windows made before the main window (or without it) see the same theme.
  static const bool theme_known = (UseInstalledIconTheme(), true);
  (void)theme_known;
  for (const char* name : names)
    if (QIcon::hasThemeIcon(QString::fromLatin1(name))) return QIcon::fromTheme(QString::fromLatin1(name));
  return QApplication::style()->standardIcon(fallback);
}

QIcon ActionIcon(const QString& action_name) {
  for (const TActionPicture& a : kActionPictures)
    if (action_name == QLatin1String(a.action)) return Picture(a.picture);
  return {};
}

QIcon ReportImage(int index) {
  constexpr int count = static_cast<int>(std::size(kReportImages));
  return Picture(kReportImages[index >= 0 && index < count ? index : 0]);
}

}  // namespace gui
