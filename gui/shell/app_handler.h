// The graphical program's application controller. Created first by the main
// window and living as long as it, it owns what outlives one project: the
// application options, the reopen list read at start and the handler of the
// open project. It offers the window the operations that need both the
// options and the project: captions, save questions, settings-changed
// logic, the option dialogs, the error log and opening a source place the
// way the user chose. User-interface thread only.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QFont>
#include <QMessageBox>
#include <QStringList>

#include "foundation/auto_lists.h"
#include "ideplugin/shared_source_location.h"
#include "options/app_options.h"
#include "reports/framework/project_handler.h"

class QColorDialog;
class QPrinter;
class QsciPrinter;
class QsciScintilla;
class QFileDialog;
class QFontDialog;
class QTreeWidget;
class QWidget;

namespace reports::framework {
class TMultiProjectHandler;
}

namespace gui {

class TPageControlDeluxe;

// The dialogs of the controller's operations. Each is replaceable, so that
// later issues plug in their dialogs and tests answer without a screen.
struct TAppDialogs {
  // A message box; returns the button pressed.
  std::function<QMessageBox::StandardButton(QWidget* owner, const QString& title, const QString& text,
                                            QMessageBox::Icon icon, QMessageBox::StandardButtons buttons)>
      MessageBox;
  // The main window's Save Project As; false when the user cancelled it.
  std::function<bool()> SaveProjectAs;
  // The preferences dialog; false on Cancel.
  std::function<bool(options::TAppOptions& options, int& page)> Preferences;
  // The project properties dialog; false on Cancel.
  std::function<bool(options::TAppOptions& app, options::TProjectOptions& project, int& page)> ProjectProperties;
  // The print dialog (preview false) or the print preview (true) on the
  // printer; paint prints the pages. False when the user cancelled.
  std::function<bool(QPrinter& printer, bool preview, const std::function<void(QPrinter*)>& paint)> Print;
  // The multi-project properties dialog; false on Cancel.
  std::function<bool(options::TAppOptions& app, options::TMultiProjectOptions& multi, int& page)>
      MultiProjectProperties;
};

// What the controller tells the open views after an appearance choice; the
// options hold the new values. The main window sets them to apply the values
// to every open view.
struct TViewHooks {
  std::function<void()> EditorColorsChanged;  // SourceTextBgColor, SourceTextReadOnlyBgColor
  std::function<void()> EditorFontChanged;    // SourceTextFont*
  std::function<void()> EditorOptionsChanged; // all editor options (ApplyEditorOptions)
  std::function<void()> ViewerColorChanged;   // ViewerColor
  std::function<void()> ViewerFontChanged;    // Font*
};

// The ordinary dialogs: QMessageBox and the option dialogs.
TAppDialogs StandardAppDialogs();

// The arguments of the external editor: the command split as a shell would
// split it (quotes group, nothing is run through a shell), then in each
// argument "%1" becomes the file and "%2" the 1-based line, in one pass, so
// a file name holding "%2" stays as it is.
QStringList ExternalProgramArguments(const QString& command, const QString& file, int line0);

class TBackupThread;
class TAppHandler {
 public:
  // Reads CVX.INI (with the reopen list) from the per-user data folder and
  // installs the exception handler when the application is the program's.
  explicit TAppHandler(QWidget* main_window = nullptr);
  ~TAppHandler();
  TAppHandler(const TAppHandler&) = delete;
  TAppHandler& operator=(const TAppHandler&) = delete;

  int PreferencesPage = 0;
  int PropertiesPage = 0;
  std::uint8_t ReportKind = 0;  // of the report-tree selection; 0 none
  int Section = 0;              // 0: the report itself
  bool Idle = true;             // false for the length of a run
  std::string HelpFile;         // the program's folder + "CVX.CHM"
  TAppDialogs Dialogs;

  options::TAppOptionsHandler& AppOptions() { return *app_options_; }
  options::TAppOptions& Options() { return app_options_->Options(); }
  const options::TAppOptions& Options() const { return app_options_->Options(); }

  // The window's controls, stored once it has made them (not owned).
  QWidget* EditorsPage = nullptr;
  TPageControlDeluxe* ReportsPage = nullptr;
  // Writes the editor's backup copies; the whole program shares it.
  std::unique_ptr<TBackupThread> BackupThread;

  // Open project.
  void SetSession(std::unique_ptr<reports::framework::TProjectHandler> handler);
  void CloseSession();
  bool HasSession() const { return project_ != nullptr; }
  bool IsMultiProject() const;
  bool IsProjectModified() const;
  // nullptr when no project is open.
  reports::framework::TProjectHandler* Project() const { return project_.get(); }
  reports::framework::TMultiProjectHandler* MultiProject() const;
  std::string GetProjectFileName() const;
  // The main file as the run reads it: a relative path counts from the
  // project file's folder (the form a hand-written project uses). Empty
  // without a project.
  std::string MainFilePath() const;
  int GetReportFormat() const;
  bool UsesHtmlFrames() const;
  // The file of the report-tree selection (with frames: the frameset page
  // when the project writes frames), and that file with the anchor of the
  // selected report or section; empty without a project.
  // Both are empty too when the report folder holds another project's
  // reports (see ReportsAreOwn).
  std::string GetReportFileName(bool frames) const;
  std::string GetReportUrl(bool frames) const;
  // Whether the reports in the project's report folder are the ones its own
  // run wrote: the folder's Status report names the project's main file.
  // Projects that share a folder (source files opened without a project
  // write to one default folder) thus never show each other's reports.
  // True during a run (the run is writing them) and for multi-projects.
  bool ReportsAreOwn() const;
  bool SettingsChanged() const;
  void SetSettingsChanged(bool changed);

  QString GetMainCaption() const;
  QMessageBox::StandardButton AskSaveProject();
  // REQUIRES: a project is open. True when the user cancelled, also when
  // he chose Yes and then cancelled the Save Project As of an unnamed project.
  bool QuerySaveProject();
  void SaveProject();
  void SaveProjectAs(const std::string& file_name);

  // Builds the report tree of the open project; clears it without one.
  void FillReportTree(QTreeWidget* tree);

  const foundation::IAutoStringList& GetReopenList() const { return reopen_list_; }
  void ReleaseReopenList() { reopen_list_.reset(); }

  // Dialogs.
  bool EditPreferences();
  // REQUIRES: a project is open. True on OK.
  bool EditProjectProperties();
  void SetAsTemplate();
  void PrepareOpenDialog(QFileDialog& dialog) const;
  // REQUIRES: a project is open.
  void PrepareSaveDialog(QFileDialog& dialog) const;

  // Appearance choices: each runs the dialog from the stored value, stores
  // the choice and applies it; a cancelled dialog changes nothing. The
  // editor and viewer fonts are chosen among fixed-pitch fonts. A font's
  // colour stays as stored (Qt's font dialog offers none).
  void SelectEditorColor(QColorDialog& dialog);
  void SelectEditorReadOnlyColor(QColorDialog& dialog);
  void SelectEditorFont(QFontDialog& dialog);
  void SelectReportTreeColor(QWidget* tree, QColorDialog& dialog);
  void SelectReportTreeFont(QWidget* tree, QFontDialog& dialog);
  void SelectReportViewerColor(QColorDialog& dialog);
  void SelectReportViewerFont(QFontDialog& dialog);
  void ApplyEditorOptions();
  TViewHooks ViewHooks;

  bool CanShowSourceEditor() const;
  // Inverts the view's read-only state and gives it the background of its new state.
  void ToggleReadOnly(QsciScintilla& view);

  // Printing through Dialogs.Print. A text file is printed from a view of
  // its own without line numbers, a leading UTF-8 byte-order mark skipped;
  // the printer's settings are as before afterwards, also after an error.
  void PrintEditorView(QsciScintilla& view, QsciPrinter& printer, bool preview);
  void PrintTextFile(const std::string& file_name, QsciPrinter& printer, bool preview);
  // The font a text report is printed in: the report viewer's, which is of
  // fixed pitch; the system's fixed font when the stored one is not.
  QFont TextReportPrintFont() const;

  // Source places; line0 is 0-based.
  void OpenInIde(const std::string& file_name, int line0);
  // Starts SourceExternalPath without a shell; false when nothing started.
  bool OpenInExternalProgram(const std::string& file_name, int line0);
  void OpenFolderInExplorer(const std::string& folder);
  // The newest version the maker offers, asked from any thread; empty when
  // unknown. Unset, the window asks the version page of the preferences.
  std::function<std::string()> GetNewerVersion;
  // On the user-interface thread, with what GetNewerVersion gave: the
  // version when it differs (letter case aside) from LastInformedVersion,
  // which then takes it, so each version is told once; else empty.
  std::string GetNewVersionNotice(const std::string& newest);

  // The application's handler of an exception that escaped an event: writes
  // the log and shows it. Returns the message logged.
  std::string HandleException(const std::exception& e);
  // " for project <file> Target: <target> Mode: <mode>", empty without a project.
  std::string ProjectPartOfLog() const;

 private:
  bool EditSingleProjectProperties();
  bool EditMultiProjectProperties();

  QWidget* main_window_;
  std::unique_ptr<options::TAppOptionsHandler> app_options_;
  foundation::IAutoStringList reopen_list_;
  std::unique_ptr<reports::framework::TProjectHandler> project_;
  std::unique_ptr<ideplugin::SharedSourceMapping> shared_data_;  // nullptr: IDE mode is off
  // ReportsAreOwn's answer for a Status file as it was (path, size, time).
  struct TOwnReports {
    std::string status_file, main_file;
    std::int64_t size = -1;
    std::int64_t modified = 0;
    bool own = false;
  };
  mutable TOwnReports own_reports_;
};

// Opens Qt's own file dialog wide enough that its Size, Type and Date
// Modified columns show whole; a desktop's dialog is left as it is.
void ShowFileColumnsWhole(QFileDialog& dialog);

}  // namespace gui
