#pragma once
// The source editors of the main window: one tab per file (found by its real
// path, so two files that differ only in letter case are two tabs), with a
// back and forward history of places, the source navigator of the current
// analysis, and one font size for all editors. Each tab owns its document,
// view and file watcher, and offers to reload its file when another program
// updates it.
// Entry points for the main window: OpenFileAt (report lines), the
// navigation and history commands, CloseEditor / CloseAllEditors, and after
// each run SetAnalysis, ClearNavigator and RefreshAfterAnalysis.

#include <QDateTime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/shell/page_control.h"
#include "gui/editor/source_editor_dialogs.h"
#include "options/compiler_targets.h"
#include "source/code_location.h"

class QMenu;
namespace model {
class TAllSourceObjects;
class TSourceCodeRefs;
}  // namespace model
namespace options {
struct TAppOptions;
}
namespace source {
class TSourceModuleList;
}

namespace gui {

class TBackupThread;
class TCvxEditorDocument;
class TCvxEditorView;
class TDelphiBitmaps;
class TEditorsPageControl;
class TFileWatcher;
class TSourceNavigator;
enum class TFileChangeKind : int;

// Back and forward history of (file, line) places.
class THistoryList {
 public:
  struct Entry {
    QString file;
    int line;
  };
  // An equal entry only becomes current; else the entry is appended.
  void AddEntry(const QString& file, int line);
  bool CanGoBack() const { return current_ >= 1; }
  bool CanGoForward() const { return current_ < static_cast<int>(entries_.size()) - 1; }
  bool GoBack();
  bool GoForward();
  const Entry* Current() const;
  int Count() const { return static_cast<int>(entries_.size()); }

 private:
  std::vector<Entry> entries_;
  int current_ = -1;
};

// What the last run left for browsing; the editor never changes it.
struct TEditorAnalysis {
  std::shared_ptr<model::TAllSourceObjects> Objects;  // nullptr: no analysis model
  const source::TSourceModuleList* Modules = nullptr;
  QString MainFile;            // the project's main file
  bool Parsed = false;         // the project handler has parsed an analysis
  bool MultiProject = false;   // the handler is a multi-project's
  int CompilerTarget = options::kDefaultCompilerTarget;  // whose words are highlighted
};

class TEditorTabSheet : public TTabSheetDeluxe {
  Q_OBJECT
 public:
  using TClock = std::function<QDateTime()>;
  TEditorTabSheet(TEditorsPageControl* pages, const QString& file_name);
  ~TEditorTabSheet() override;

  // Makes (or remakes) the document and view; throws when loading fails, and
  // the tab then keeps what it had.
  TCvxEditorView* CreateEditor(TBackupThread* backup, bool read_only, model::TSourceCodeRefs* refs);
  // Another program changed the file: offers to reload it after an update.
  void FileChanged(TFileChangeKind kind, const QString& path1, const QString& path2);

  TCvxEditorView* View() const { return view_; }
  const QString& FileName() const { return file_name_; }
  void SetFileName(const QString& file_name);
  QDateTime SavedTime;      // when the document was last saved
  void SetClock(TClock clock) { clock_ = std::move(clock); }
  QDateTime Now() const { return clock_ ? clock_() : QDateTime::currentDateTime(); }

 signals:
  void EditorCreated(TCvxEditorView* view);

 private:
  TEditorsPageControl* pages_;
  TCvxEditorView* view_ = nullptr;
  TCvxEditorDocument* document_ = nullptr;
  bool busy_ = false;
  QDateTime last_notify_time_;
  QString file_name_;
  TFileWatcher* watcher_ = nullptr;
  TClock clock_;
};

class TEditorsPageControl : public TPageControlDeluxe {
  Q_OBJECT
 public:
  // page_changed hears of the view in front (nullptr when none); the tab
  // menu opens on the right button over a tab. backup may be nullptr.
  TEditorsPageControl(QWidget* owner, options::TAppOptions& options, TBackupThread* backup,
                      TPageChanged page_changed = nullptr, QMenu* tab_popup_menu = nullptr);
  ~TEditorsPageControl() override;

  // Shows the file with the 0-based line selected; with map_line the line
  // counts lines as analysed. Returns the view.
  TCvxEditorView* OpenFileAt(const QString& file_name, int line, bool map_line);
  TCvxEditorView* OpenNewTab(const QString& file_name);
  // The navigator's jump: both locations are of the model.
  void JumpToLocation(source::TCodeLocation target, source::TCodeLocation from, bool map_line);
  // False only when the user cancelled, or when saving failed (the tab then
  // stays open with its edits and the user is told why).
  bool CloseEditor(TCvxEditorView* view);
  bool CloseActiveEditor();
  bool CloseAllEditors(bool except_active);

  void SetAnalysis(TEditorAnalysis analysis) { analysis_ = std::move(analysis); }
  const TEditorAnalysis& Analysis() const { return analysis_; }
  void ClearNavigator();
  void RefreshAfterAnalysis();
  TSourceNavigator* Navigator() const { return navigator_.get(); }

  bool CanGoToNextReference() const;
  bool CanGoToPreviousReference() const;
  void GoToNextReference();
  void GoToPreviousReference();
  void SelectClass();
  void SelectInterface();
  void SelectSubprogram();
  void SelectUsedUnit();
  bool GoForward(int& line);
  bool GoBack(int& line);
  bool ActivateFile(const QString& file_name);
  void SetEditorFontSize(int size);
  const THistoryList& History() const { return history_; }

  TEditorTabSheet* Tab(int index) const;
  TEditorTabSheet* ActiveTab() const;
  TCvxEditorView* ActiveView() const;
  TEditorTabSheet* TabOfFile(const QString& file_name) const;

  options::TAppOptions& Options() const { return options_; }
  TBackupThread* Backup() const { return backup_; }
  const TEditorDialogs& Dialogs() const { return dialogs_; }
  void SetDialogs(TEditorDialogs dialogs) { dialogs_ = std::move(dialogs); }
  QString NavigationUnavailableText() const;
  // The open project's main file (empty: none); "read only if outside the
  // project folder" asks it, so it holds from the moment a project opens.
  std::function<QString()> ProjectMainFile;
  // The file as a tab knows it: its real path when it exists.
  static QString FileIdentity(const QString& file_name);
  // The analysed module whose own file this is; -1 when none.
  int ModuleIndexOf(const QString& file_name) const;
  model::TSourceCodeRefs* RefsOf(const QString& file_name) const;

 signals:
  void EditorChanged(TCvxEditorView* view);
  void PositionChanged(TCvxEditorView* view);

 private:
  bool IsReadOnly(const QString& file_name) const;
  void CreateNavigatorIfNeeded();
  // The close box asks to save, as Close does, instead of just closing.
  void RouteCloseBox(TEditorTabSheet* tab);

  options::TAppOptions& options_;
  TBackupThread* backup_;
  THistoryList history_;
  std::unique_ptr<TSourceNavigator> navigator_;
  TEditorAnalysis analysis_;
  TEditorDialogs dialogs_;
  TPageChanged editor_changed_;  // the base's callback, also told of new views
  std::unique_ptr<TDelphiBitmaps> bitmaps_;  // the menus' identifier images
};

}  // namespace gui
