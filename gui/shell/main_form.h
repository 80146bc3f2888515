// The main window. Its construction builds the application controller
// first, then the layout: the report tree beside the viewer splitter (report
// pages above the editor pages), the menu bar, the toolbar and two status
// bars. Its first showing runs the start-up behaviour (a project from the
// command line, the "/AUTO" run), closing is refused while a run is active
// or the user cancels saving, and its destruction writes the window place
// and the reopen list into CVX.INI.
//
// Hooks for the other parts of the program (all owned by the window):
//   ReportTree()   the report tree
//   ReportsPage()  the report page control; ReportDisplay() shows reports in it
//   EditorsPage()  the editor page control (a TPageControlDeluxe until the editor tabs are built)
//   Action(name)   an action by its name, e.g. "acExit"; Menu(name) a menu, e.g. "File"
//   SetStatusText, UpdateSettingsGlyph, UpdateCompilerPane, LineCounter(),
//   EditorChanged, UpdateEditorPosition: the status panes
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include <QMainWindow>
#include <QRect>
#include <QStringList>
#include <QUrl>

#include "gui/shell/reopen_menu.h"
#include "gui/reports/report_tree_view.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QStatusBar;
class QTimer;
class QToolBar;
class QTreeWidget;

namespace gui {

class TAppHandler;
class TCvxTreeView;
class TReportDisplay;
class TReportsPageControl;
class TCompilerStatusPane;
class TDelphiBitmaps;
class TEditCommands;
class TMainActions;
class TProjectCommands;
class TCvxEditorView;
class TWindowRun;
class TLineCounterPane;
class TPageControlDeluxe;
class TVelGlyphStatus;
class TVelSplitter;
class TVelStatusPane;

// Where the window goes: centred when left or top is -1; otherwise at the
// stored place, with a side that is negative or would leave the screen put
// at the screen's edge.
QRect PlaceWindow(int left, int top, int width, int height, const QRect& screen);

// The editor position pane's text: a short position padded on the left and
// a short total on the right, each to 14 characters.
QString EditorPositionText(const QString& position, const QString& total);

// The layouts of the main window, by their stored number.
enum class TArrangement {
  kReportsLeftViewerRight = 1,
  kReportsTopViewerBottom = 2,
  kViewerLeftReportsRight = 3,
  kViewerTopReportsBottom = 4,
};

class TMF : public QMainWindow {
  Q_OBJECT
 public:
  // parameters: the command line without the program name.
  explicit TMF(QStringList parameters = {}, QWidget* parent = nullptr);
  ~TMF() override;

  TAppHandler& AppHandler() { return *app_handler_; }

  TCvxTreeView* ReportTree() const { return report_tree_; }
  TReportsPageControl* ReportsPage() const { return reports_page_; }
  TReportDisplay* ReportDisplay() const { return report_display_; }
  // Makes the report or section current and shows it.
  void ShowReport(int kind, int section);
  // The browser's Back and Forward states reach the window's actions.
  void BrowserNavigationChanged(bool can_go_back, bool can_go_forward);
  // The wizard the window shows at start when ShowWizard is on: a finished
  // wizard opens a new project with its choices and runs it.
  void RunStartUpWizard();
  TPageControlDeluxe* EditorsPage() const { return editors_page_; }
  TVelSplitter* MainSplitter() const { return main_splitter_; }
  TVelSplitter* ViewerSplitter() const { return viewer_splitter_; }
  QMenu* ReopenMenu() const { return reopen_menu_; }
  const TReopenActions& ReopenActions() const { return reopen_actions_; }
  // The action table, the run, and the project and edit commands.
  TMainActions& Actions() const { return *actions_; }
  TWindowRun& Run() const { return *run_; }
  TProjectCommands& ProjectCommands() const { return *project_commands_; }
  TEditCommands& EditCommands() const { return *edit_commands_; }
  // Runs the actions' enabling rules; during a run only when forced.
  void UpdateActions(bool force = false);

  QAction* Action(const QString& name) const;
  QMenu* Menu(const QString& name) const;
  TLineCounterPane* LineCounter() const { return line_counter_; }
  TCompilerStatusPane* CompilerPane() const { return compiler_pane_; }
  TVelGlyphStatus* SettingsPane() const { return settings_pane_; }
  TVelStatusPane* StatusPane() const { return status_pane_; }
  QStatusBar* EditorStatusBar() const { return editor_status_bar_; }
  const TDelphiBitmaps& Bitmaps() const { return *bitmaps_; }
  bool Shown() const { return shown_; }
  // Set by Exit until closing is refused; while set, report tree clicks do nothing.
  bool Closing() const { return closing_; }

  void SetStatusText(const QString& text);
  void UpdateSettingsGlyph(bool force);
  void UpdateCompilerPane();
  // The active editor changed; file empty: no editor is active.
  void EditorChanged(const QString& file, bool read_only);
  void UpdateEditorPosition(const QString& position, const QString& total);
  // The view's caret position and line count into the position pane, once
  // the event that changed them is done.
  void ShowEditorPositionLater(TCvxEditorView* view);

  void ArrangeReportsLeftViewerRight();
  void ArrangeReportsTopViewerBottom();
  void ArrangeViewerLeftReportsRight();
  void ArrangeViewerTopReportsBottom();
  // 1 to 4; any other number leaves the panes where they are.
  void ApplyArrangement(int arrangement);

  // Opens a project, multi-project or source file, after closing the open
  // one (which may be refused). Errors are shown, not thrown.
  bool OpenProjectFile(const QString& file);
  // False when the user cancelled saving.
  bool CloseProject();

  // A new-version notice waiting for the next command; empty when none.
  const QString& PendingNotice() const { return pending_notice_; }
  // Before any command of the menus runs: shows a waiting notice once.
  void ActionManagerExecute();
  // Shows a new-version notice.
  std::function<void(const QString& version)> ShowNewVersionNotice;

  // The command line asks for the "/AUTO" run (the switch exactly so, second).
  bool AutoRunRequested() const;

  // The help context F1 opens: of the selected report and section.
  int CurrentHelpContext() const;
  int LastHelpContext() const { return last_help_context_; }
  // Opens the help of a context (compiled help, else the local help pages)
  // with the desktop's handler; says so when there is none.
  void ShowHelp(int context);
  // Hands an address to the desktop (QDesktopServices); false when no
  // program takes it. Tests replace it.
  std::function<bool(const QUrl& url)> OpenUrl;

  // The start-up steps that can ask the user something (the project of the
  // command line or the last one, then the wizard) run once the window is
  // on the screen, one after the other; true once they have run.
  bool StartedUp() const { return started_up_; }

  // The start page, written anew from the recent projects; it opens when
  // the option ShowStartPage is on.
  void ShowStartPage();
  void RefreshStartPage();
  // A link of the start page: a command of the program.
  void StartLinkClicked(const QUrl& link);

  // Closes the editors before the window closes; true when all could be
  // closed.
  std::function<bool()> CloseAllEditors = [] { return true; };
  // Runs the analysis of "/AUTO" and returns the program's exit code: 0
  // after a run that wrote its reports, 1 after a failure.
  std::function<int()> AutoRun;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  void CheckVersionInBackground();
  void FormShow();
  void CreateMenus();
  void CreateStatusBars();
  void CreateViewers();
  void Arrange(TArrangement arrangement);
  // The report tree's share of the main splitter in percent, whichever pane it is in.
  bool TreeFirst() const;
  int TreeShare() const;
  void SetTreeShare(int percent);
  void MainSplitterChange();
  void ViewerSplitterChange();
  void StartUp();
  void OpenProjectDialog();
  void AutoRunTimer();
  void WriteIniFile();
  void ConnectActions();

  std::unique_ptr<TAppHandler> app_handler_;
  std::unique_ptr<TDelphiBitmaps> bitmaps_;
  QStringList parameters_;
  bool closing_ = false;  // set by Exit; while set, tree clicks do nothing
  bool shown_ = false;
  bool started_up_ = false;
  int expose_waits_ = 0;
  int last_help_context_ = -1;
  QString pending_notice_;  // main thread only

  TMainActions* actions_ = nullptr;
  TWindowRun* run_ = nullptr;
  TProjectCommands* project_commands_ = nullptr;
  TEditCommands* edit_commands_ = nullptr;
  QMenu* reopen_menu_ = nullptr;
  TReopenActions reopen_actions_{};
  QActionGroup* arrange_group_ = nullptr;
  QToolBar* tool_bar_ = nullptr;
  TVelSplitter* main_splitter_ = nullptr;
  TVelSplitter* viewer_splitter_ = nullptr;
  TCvxTreeView* report_tree_ = nullptr;
  TReportsPageControl* reports_page_ = nullptr;
  TReportDisplay* report_display_ = nullptr;
  // The open project's tree colours; nullopt without a project.
  std::optional<TTreeColours> TreeColours() const;
  TPageControlDeluxe* editors_page_ = nullptr;
  QWidget* editor_side_ = nullptr;

  TVelStatusPane* copyright_pane_ = nullptr;
  TVelGlyphStatus* settings_pane_ = nullptr;
  TCompilerStatusPane* compiler_pane_ = nullptr;
  TVelStatusPane* status_pane_ = nullptr;
  TLineCounterPane* line_counter_ = nullptr;
  QStatusBar* editor_status_bar_ = nullptr;
  TVelStatusPane* position_pane_ = nullptr;
  TVelStatusPane* write_state_pane_ = nullptr;
  TVelStatusPane* file_pane_ = nullptr;
};

}  // namespace gui
