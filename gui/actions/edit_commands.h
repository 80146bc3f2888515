// The Edit, Search, print, Back and Forward commands of the main window.
// Each acts on the view that has the keyboard focus: a source editor, a
// text report view or a report browser; with the focus on a page control's
// tab strip, on the view of its active page.
//
// Window thread only.
#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>
#include <QString>

#include "gui/editor/replace_dialog.h"
#include "gui/reports/text_report_viewer.h"

class QFindDialog;
class QPrinter;
class QWebEngineView;
class QWidget;
class QsciPrinter;
class QsciScintilla;

namespace gui {

class TFindDialog;
class TIncrementalSearch;
class TMF;
class TVelWebBrowser;

// The views the focus rules name; nullptr where the rule does not apply.
struct TFocusedViews {
  QsciScintilla* editor = nullptr;
  TSourceBufferedViewer* text_view = nullptr;
  QWebEngineView* browser = nullptr;
  // The report browser the focused browser belongs to, when it is one.
  TVelWebBrowser* web = nullptr;
  // The active control is a view of these kinds or one of the two page controls.
  bool in_views = false;
};
TFocusedViews FocusedViews(const TMF& window);
// The report page control's active page, when it is a browser page: its browser.
TVelWebBrowser* ActiveReportBrowser(const TMF& window);
// The report page control's active page is the start page.
bool StartPageActive(const TMF& window);

// The file name of an editor's document; empty for an untitled one.
QString EditorFileName(const QsciScintilla* editor);

class TEditCommands : public QObject {
  Q_OBJECT
 public:
  explicit TEditCommands(TMF& window);
  ~TEditCommands() override;

  // Connects the commands to the window's actions.
  void Connect();

  void Copy();
  void SelectAll();
  // Opens the find dialog for the focused view (a text report, a report
  // page or an editor); its searches go to that view.
  void Find();
  // The find dialog's search, in the view it was opened for (else the
  // focused text view).
  void FindDialogFind();
  void FindReplaceNext();
  // Ctrl+E: the incremental search in the focused editor or text view.
  void IncrementalSearch();
  TIncrementalSearch& Incremental() { return *incremental_; }
  // The find dialog, once Find has opened it.
  TFindDialog* FindDialog() const { return find_dialog_; }
  // The outcome of the last find in a report page: the hit shown (from 1,
  // 0 none) and the number of hits; told when the page has searched.
  std::function<void(int active, int matches)> BrowserFound;
  // The focused editor: the replace dialog, save under a new name, preview its print.
  void Replace();
  void SaveDocumentAs();
  // Saves the focused editor's document when it is modified (an untitled one
  // through Save Document As); false when there is none to save.
  bool SaveFocusedDocument();
  void PrintPreview();
  void GotoLine();
  void Print();
  void PageSetup();
  // Read Only: the focused editor turns read-only or writable.
  void ToggleReadOnly();
  void CloseTabSheet();
  // Ctrl+F4: with the focus in the report tabs the active report tab closes,
  // anywhere else the active document.
  void CloseByKey();
  void Back();
  void Forward();

  // The text and choices of the find dialog; the last search is repeated with them.
  QString FindText;
  TFindDialogOptions FindOptions;
  bool editor_search_started_ = false;  // Search Again goes on in the editor
  // Asks for the find text; false when cancelled. Replaceable by tests.
  std::function<bool(QString& text, TFindDialogOptions& options)> AskFind;
  // The replace dialog's choices (shared with the editors' find); false when
  // cancelled. Replaceable by tests.
  std::function<bool(TEditSearchOptions& options, bool has_selection)> AskReplace;
  TEditSearchOptions ReplaceOptions;
  // The editor's last search was a replace: Search/Replace Again replaces next.
  bool EditorLastSearchWasReplace() const { return editor_replace_mode_; }
  // Save Document As offers one file type.
  static constexpr const char* kPascalFilesFilter = "Pascal files (*.pas)";
  // Asks for the name to save under (start: the document's name). Replaceable by tests.
  std::function<QString(const QString& start, const QString& filter)> AskSaveDocumentName;
  // Asks for a line number (GotoLineNumber's prompt). Replaceable by tests.
  TAskLine AskLine;

  // The window's printer; always there (Qt prints to PDF without a device).
  QsciPrinter& Printer() { return *printer_; }

  // The editor's navigation history (null: not offered) and the closing of
  // the active document (the editor tabs' CloseActiveEditor, which asks to save).
  std::function<void(bool back)> EditorStep;
  std::function<void()> CloseActiveEditor;

 private:
  // With the project writing frames, tells the user that their pages print
  // nothing and returns true.
  bool RefusedForFrames();
  // Searches the find dialog's text in a view; first: the dialog's first search.
  void SearchIn(QWidget* view);
  // The editor's search; go_on: from the last hit (Find Next) when there is one.
  void FindInEditor(QsciScintilla& editor, bool go_on);
  // A miss is told on the status line (and by a beep); the next hit takes
  // that line back.
  void TellSearchOutcome(bool found, bool bad_expression = false);

  TMF& window_;
  std::unique_ptr<QsciPrinter> printer_;
  QPointer<QWidget> find_target_;  // the view the find dialog searches
  TFindDialog* find_dialog_ = nullptr;
  TIncrementalSearch* incremental_ = nullptr;
  QString status_before_search_;
  QString miss_told_;  // the status text of the last miss, while it shows
  QString status_before_miss_;
  bool editor_replace_mode_ = false;
  // Replaces in the editor with ReplaceOptions, asking before each one when they say so.
  int ReplaceWithOptions(QsciScintilla& editor, const TEditSearchOptions& options);
};

}  // namespace gui
