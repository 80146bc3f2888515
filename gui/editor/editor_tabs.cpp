/*
 * Keeps source files open in tabs and moves the user between places in them. OpenFileAt finds the
 * tab by the file's identity or has OpenNewTab make one, tells listeners of the view, goes to the
 * line and records it in the history; the navigator's jumps come back through JumpToLocation to
 * the same path. A tab builds its document and view in CreateEditor, both on opening and when
 * FileChanged reloads the file, so a view pointer does not outlive a reload. Navigation depends on
 * the analysis held by the page control: after a new one is set, ClearNavigator must run before
 * RefreshAfterAnalysis.
 */
#include "gui/editor/editor_tabs.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

#include "gui/shell/delphi_bitmaps.h"
#include "gui/editor/file_watcher.h"
#include "gui/editor/pascal_lexer.h"
#include "gui/editor/source_editor.h"
#include "gui/editor/source_navigator.h"
#include "model/source_objects.h"
#include "options/app_options.h"
#include "source/source_module.h"
#include "source/source_module_list.h"

namespace gui {

namespace {
// The spacing after a tab's caption leaves room for its close box.
constexpr const char* kCaptionSpace = "      ";
// An outside change is offered for reload only when it comes at least this
// long after the previous notification and after the editor's own save.
constexpr qint64 kReloadQuietSeconds = 2;
}  // namespace

// --- THistoryList ---

void THistoryList::AddEntry(const QString& file, int line) {
  // The whole list is searched, not just the current place. With A:10, B:20, C:30 and C current,
  // adding A:10 makes index 0 current, and going forward then leads to B:20. A new place goes to
  // the end without cutting off the entries after the current one.
  for (int i = 0; i < Count(); ++i)
    if (entries_[static_cast<std::size_t>(i)].file == file && entries_[static_cast<std::size_t>(i)].line == line) {
      current_ = i;
      return;
    }
  entries_.push_back({file, line});
  current_ = Count() - 1;
}

bool THistoryList::GoBack() {
  if (!CanGoBack()) return false;
  --current_;
  return true;
}

bool THistoryList::GoForward() {
  if (!CanGoForward()) return false;
  ++current_;
  return true;
}

// Gives nullptr while the history is empty. The pointer leads into the vector, so use it before
// the next AddEntry, which may move the entries.
const THistoryList::Entry* THistoryList::Current() const {
  return current_ >= 0 && current_ < Count() ? &entries_[static_cast<std::size_t>(current_)] : nullptr;
}

// --- TEditorTabSheet ---

TEditorTabSheet::TEditorTabSheet(TEditorsPageControl* pages, const QString& file_name)
    : TTabSheetDeluxe(pages, QFileInfo(file_name).fileName() + kCaptionSpace), pages_(pages), file_name_(file_name) {
  // Counts on for the life of the program, so a closed tab's object name is not given out again.
  static int serial = 0;
  setObjectName(QString("TEditorTabSheet%1").arg(++serial));
  SetHint(file_name);
  SetPopupMenu(pages->TabPopupMenu());
  SetHasCloseButton(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  watcher_ = new TFileWatcher(this, file_name,
                              [this](TFileWatcher*, TFileChangeKind kind, const QString& path1, const QString& path2) {
                                FileChanged(kind, path1, path2);
                              });
}

TEditorTabSheet::~TEditorTabSheet() = default;

// Also the slot for the document's FileNameChanged. The watcher was made for the former path, so
// it is replaced, not redirected.
void TEditorTabSheet::SetFileName(const QString& file_name) {
  file_name_ = TEditorsPageControl::FileIdentity(file_name);
  delete watcher_;
  watcher_ = new TFileWatcher(this, file_name_,
                              [this](TFileWatcher*, TFileChangeKind kind, const QString& path1, const QString& path2) {
                                FileChanged(kind, path1, path2);
                              });
  SetCaption(QFileInfo(file_name_).fileName() + kCaptionSpace);
  SetHint(file_name_);
}

// The new document and view stay in local owners until everything that may throw is done; only
// then are the members replaced. The view is declared after the document, so on an exception it is
// destroyed first, while its document still exists.
TCvxEditorView* TEditorTabSheet::CreateEditor(TBackupThread* backup, bool read_only, model::TSourceCodeRefs* refs) {
  auto document = std::make_unique<TCvxEditorDocument>(nullptr, backup);
  document->BackupEnabled = pages_->Options().SourceTextBackup;
  auto view = std::make_unique<TCvxEditorView>(this, document.get(), pages_);
  document->LoadFile(file_name_);  // throws: the old editor stays
  document->SetSourceRefs(refs);
  view->ApplyOptions(pages_->Options());
  view->Lexer()->SetCompilerTarget(pages_->Analysis().CompilerTarget);
  view->ModuleIndex = static_cast<std::int16_t>(pages_->ModuleIndexOf(file_name_));
  view->SetViewReadOnly(read_only);
  // Connected after LoadFile, so signals sent during loading do not reach the pages or this tab.
  connect(view.get(), &TCvxEditorView::StatusChanged, pages_, &TEditorsPageControl::PositionChanged);
  connect(document.get(), &TCvxEditorDocument::FileNameChanged, this, &TEditorTabSheet::SetFileName);
  // Every save stamps the tab, whoever asked for it, so that the watcher's
  // report of our own write does not ask to reload.
  connect(document.get(), &TCvxEditorDocument::Saved, this, [this] { SavedTime = Now(); });
  // The old view goes before the document it was built on. Pointers to either that callers still
  // hold are dead from here on.
  delete view_;
  delete document_;
  document_ = document.release();
  // The document was made without a parent; from now on the tab deletes it, as it does the view.
  document_->setParent(this);
  view_ = view.release();
  layout()->addWidget(view_);
  return view_;
}

void TEditorTabSheet::FileChanged(TFileChangeKind kind, const QString&, const QString&) {
  // More reports can arrive while the question is open; busy_ drops them, so that questions do not
  // pile up and the view is not replaced during a reload.
  if (busy_ || !pages_->Options().SourceTextAskToReload) return;
  busy_ = true;
  const QDateTime now = Now();
  const QDateTime file_date = QFileInfo(file_name_).lastModified();
  // With the last notification at 12:00:00, a report at 12:00:01 is too early and one at 12:00:02
  // is accepted. The first report of a tab has nothing to wait for.
  const bool quiet = !last_notify_time_.isValid() || last_notify_time_.secsTo(now) >= kReloadQuietSeconds;
  // Compares the file's date with our own save, not with the present time: saved at 12:00:00, a
  // file dated 12:00:01 counts as our write and one dated 12:00:05 as a change from outside. In a
  // tab that was never saved, any valid date is new enough.
  const bool newer = file_date.isValid() &&
                     (!SavedTime.isValid() || SavedTime.secsTo(file_date) >= kReloadQuietSeconds);
  if (kind == TFileChangeKind::kUpdate && quiet && newer && view_) {
    const QString question =
        document_->IsModified()
            ? file_name_ + " has been updated outside of CVX. The file has also been modified in CVX. " +
                  "Reloading the file from disk will overwrite these changes. Reload?"
            : file_name_ + " has been updated outside of CVX. Reload?";
    // The question takes the focus: whether the editor had it is known only
    // before, and after the reload the new editor takes it back.
    const bool had_focus = view_->hasFocus() || view_->window()->focusWidget() == view_;
    if (pages_->Dialogs().Ask(window(), "Message", question, QMessageBox::Warning,
                              QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
      try {
        // The reloaded text keeps the caret's line and the first line shown,
        // where the file still has them.
        // The first line is kept as a line of the file: with wrapped lines
        // the shown line numbers depend on the width, which the new view
        // has only once it is laid out.
        int caret_line = 0, caret_index = 0;
        // Caret and first line must be read now, because CreateEditor deletes this view.
        view_->getCursorPosition(&caret_line, &caret_index);
        const int first_line = static_cast<int>(
            view_->SendScintilla(QsciScintilla::SCI_DOCLINEFROMVISIBLE, view_->firstVisibleLine()));
        // The arguments are taken from the old view and document before the call replaces both;
        // below, only the returned view may be used.
        TCvxEditorView* view =
            CreateEditor(document_->BackupThread(), view_->isReadOnly(), document_->SourceRefs());
        const int last = std::max(0, view->lines() - 1);
        caret_line = std::min(caret_line, last);
        view->setCursorPosition(caret_line, std::min(caret_index, static_cast<int>(view->text(caret_line).size())));
        // Keeps a line of the file and converts it to a shown line at each call, so the second
        // call gets the right place after wrapping has changed.
        const auto show_first = [view, line = std::min(first_line, last)] {
          view->setFirstVisibleLine(
              static_cast<int>(view->SendScintilla(QsciScintilla::SCI_VISIBLEFROMDOCLINE, static_cast<unsigned long>(line))));
        };
        show_first();
        if (had_focus) {
          // A widget takes the focus only once it shows; the new editor is
          // not shown yet, and the old one's focus has gone to a neighbour.
          view->show();
          view->setFocus(Qt::OtherFocusReason);
        }
        // OpenNewTab has tied this signal to EditorChanged, so listeners learn of the new view
        // although the current tab is the same.
        emit EditorCreated(view);
        // Runs again once control is back in the event loop. With view as the context object, the
        // call is dropped if the view is destroyed before then.
        QTimer::singleShot(0, view, show_first);
      } catch (const std::exception&) {
        // The file could not be read: the tab keeps its editor, no message.
      }
    }
  }
  // Taken afresh after the question, so the time it stood open does not count as quiet. A report
  // that asked nothing restarts the period too.
  last_notify_time_ = Now();
  busy_ = false;
}

// --- TEditorsPageControl ---

TEditorsPageControl::TEditorsPageControl(QWidget* owner, options::TAppOptions& options, TBackupThread* backup,
                                         TPageChanged page_changed, QMenu* tab_popup_menu)
    : TPageControlDeluxe(owner, page_changed, tab_popup_menu),
      options_(options),
      backup_(backup),
      dialogs_(TEditorDialogs::Default()),
      editor_changed_(std::move(page_changed)) {
  setObjectName("TEditorsPageControl");
  connect(this, &QTabWidget::currentChanged, this, [this](int) { emit EditorChanged(ActiveView()); });
  // The signal also comes from a reload in a background tab. The callback is told only of the view
  // in front, so such a view is held back, as is nullptr.
  connect(this, &TEditorsPageControl::EditorChanged, this, [this](TCvxEditorView* view) {
    if (editor_changed_ && view && view == ActiveView()) editor_changed_(view);
  });
}

// Needs the tab to be in the tab bar already, since the button is found by the tab's index.
void TEditorsPageControl::RouteCloseBox(TEditorTabSheet* tab) {
  auto* close = qobject_cast<QToolButton*>(tabBar()->tabButton(indexOf(tab), QTabBar::RightSide));
  if (!close) return;
  // Removes the click connections this control already has on the button, so that the page is not
  // closed before CloseEditor could ask.
  QObject::disconnect(close, &QToolButton::clicked, this, nullptr);
  connect(close, &QToolButton::clicked, this, [this, tab] {
    // CloseActiveEditor works on the tab in front, and the box may belong to another one. This
    // also shows the user the file the question is about.
    setCurrentWidget(tab);
    CloseActiveEditor();
  });
}

TEditorsPageControl::~TEditorsPageControl() {
  // The menus of the navigator are parentless: they go before the tabs.
  navigator_.reset();
}

// Resolves links, so a file reached through a link and directly gets one tab. canonicalFilePath is
// empty for a file that does not exist; the cleaned absolute path then stands in. Compare paths
// only after both have passed through here.
QString TEditorsPageControl::FileIdentity(const QString& file_name) {
  const QFileInfo info(file_name);
  const QString real = info.canonicalFilePath();
  return real.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : real;
}

// Gives nullptr for an index out of range and for a page of another type, so callers test the
// result. With no tabs the current index is -1, and ActiveTab and ActiveView give nullptr too.
TEditorTabSheet* TEditorsPageControl::Tab(int index) const { return qobject_cast<TEditorTabSheet*>(widget(index)); }
TEditorTabSheet* TEditorsPageControl::ActiveTab() const { return Tab(currentIndex()); }
TCvxEditorView* TEditorsPageControl::ActiveView() const { return ActiveTab() ? ActiveTab()->View() : nullptr; }

TEditorTabSheet* TEditorsPageControl::TabOfFile(const QString& file_name) const {
  const QString wanted = FileIdentity(file_name);
  for (int i = 0; i < count(); ++i)
    if (Tab(i) && Tab(i)->FileName() == wanted) return Tab(i);
  return nullptr;
}

// Only source file 0 of each module is compared; a file that a module lists at a later position
// gives -1.
int TEditorsPageControl::ModuleIndexOf(const QString& file_name) const {
  if (!analysis_.Modules) return -1;
  const QString wanted = FileIdentity(file_name);
  for (int i = 0; i < analysis_.Modules->GetCount(); ++i) {
    const source::TSourceModule* module = analysis_.Modules->GetModule(i);
    if (module && module->GetSourceFileCount() > 0 &&
        FileIdentity(QString::fromStdString(module->GetSourceFileName(0))) == wanted)
      return i;
  }
  return -1;
}

model::TSourceCodeRefs* TEditorsPageControl::RefsOf(const QString& file_name) const {
  if (!analysis_.Objects || !analysis_.Modules) return nullptr;
  const int module = ModuleIndexOf(file_name);
  if (module < 0) return nullptr;
  // Asks with the module's own spelling of the path, not the caller's, which may differ from it
  // through a link or a relative part.
  return analysis_.Objects->FindRefs(*analysis_.Modules, analysis_.Modules->GetModule(module)->GetSourceFileName(0));
}

QString TEditorsPageControl::NavigationUnavailableText() const {
  if (analysis_.Parsed)
    return "You cannot move to this object, because browsing information has not been generated for it.\r\n\r\n"
           "Rerun the analysis and make sure its source code is among the reported units.";
  if (analysis_.MultiProject) return "Navigation functions are not available for a multi-report.";
  return "You must rerun the analysis before using the navigation functions.";
}

bool TEditorsPageControl::IsReadOnly(const QString& file_name) const {
  switch (options_.SourceTextWriteMode) {
    case options::Code(options::TSourceTextWriteMode::kReadOnly): return true;
    case options::Code(options::TSourceTextWriteMode::kReadOnlyOutsideProject):
    {
      const QString main = ProjectMainFile ? ProjectMainFile() : analysis_.MainFile;
      // Folders must be equal, so with the main file in /p, /p/a.pas can be edited and
      // /p/sub/a.pas is read only. With no main file known, everything is read only. The file name
      // is expected to have passed through FileIdentity.
      return main.isEmpty() || QFileInfo(file_name).absolutePath() != QFileInfo(FileIdentity(main)).absolutePath();
    }
    default: return false;
  }
}

// An existing navigator is kept even if the analysis has changed since; ClearNavigator has to drop
// it first for a new one to be made.
void TEditorsPageControl::CreateNavigatorIfNeeded() {
  if (navigator_ || !analysis_.Objects || !analysis_.Modules) return;
  if (!bitmaps_) bitmaps_ = std::make_unique<TDelphiBitmaps>();
  navigator_ = std::make_unique<TSourceNavigator>(
      *analysis_.Objects, *analysis_.Modules,
      [this](source::TCodeLocation target, source::TCodeLocation from, bool map_line) {
        JumpToLocation(target, from, map_line);
      },
      dialogs_, window(), &bitmaps_->FIdentifierImageList());
}

TCvxEditorView* TEditorsPageControl::OpenNewTab(const QString& file_name) {
  const QString identity = FileIdentity(file_name);
  auto* tab = new TEditorTabSheet(this, identity);
  TCvxEditorView* view = nullptr;
  model::TSourceCodeRefs* refs = RefsOf(identity);
  if (refs) CreateNavigatorIfNeeded();
  try {
    view = tab->CreateEditor(backup_, IsReadOnly(identity), refs);
  } catch (...) {
    // A file that cannot be loaded must not leave an empty tab behind; the caller gets the
    // exception.
    delete tab;
    throw;
  }
  connect(tab, &TEditorTabSheet::EditorCreated, this, &TEditorsPageControl::EditorChanged);
  RouteCloseBox(tab);
  setCurrentWidget(tab);
  return view;
}

// When a new tab fails to load, the exception leaves before the signal and the history entry, so
// no place is recorded for it.
TCvxEditorView* TEditorsPageControl::OpenFileAt(const QString& file_name, int line, bool map_line) {
  TCvxEditorView* view = nullptr;
  if (TEditorTabSheet* tab = TabOfFile(file_name)) {
    setCurrentWidget(tab);
    view = tab->View();
    // An analysis may have run since the tab was opened.
    if (view->ModuleIndex < 0) view->ModuleIndex = static_cast<std::int16_t>(ModuleIndexOf(tab->FileName()));
  } else {
    view = OpenNewTab(file_name);
  }
  // Sent here as well because currentChanged stays silent when the tab was already in front.
  emit EditorChanged(view);
  const int used = view->GotoAnalysedLine(line, true, map_line);
  // Records the line the view reports back, which may differ from the requested one when lines are
  // mapped.
  history_.AddEntry(FileIdentity(file_name), used);
  return view;
}

void TEditorsPageControl::JumpToLocation(source::TCodeLocation target, source::TCodeLocation from, bool map_line) {
  if (!analysis_.Modules) return;
  const source::TSourceModule* module = analysis_.Modules->GetModule(target.Module);
  if (!module) return;
  const QString target_file = QString::fromStdString(module->GetLineFilePath(target.Line));
  if (target_file.isEmpty()) return;
  if (const source::TSourceModule* from_module = analysis_.Modules->GetModule(from.Module)) {
    const int expanded = from_module->GetExpandedLine(from.Line);
    const QString from_file = QString::fromStdString(from_module->GetLineFilePath(expanded));
    // The starting place is added before OpenFileAt adds the target, so that going back from the
    // target leads to where the jump began.
    if (!from_file.isEmpty()) history_.AddEntry(FileIdentity(from_file), from.Line);
  }
  OpenFileAt(target_file, module->GetRealLine(target.Line) - 1, map_line);
}

// Without a view there is nothing to ask, which counts as closed. Answering No goes on to close
// the page and drops the edits.
bool TEditorsPageControl::CloseEditor(TCvxEditorView* view) {
  if (!view) return true;
  TCvxEditorDocument* document = view->Document();
  if (document->IsModified()) {
    const auto answer = document->AskToSave(dialogs_, window());
    if (answer == QMessageBox::Cancel) return false;
    if (answer == QMessageBox::Yes) {
      try {
        document->Save();
      } catch (const std::exception& e) {
        // Closing now would drop the edits: the tab stays and says why.
        dialogs_.Ask(window(), "Message", QString::fromStdString(e.what()), QMessageBox::Critical, QMessageBox::Ok);
        return false;
      }
    }
  }
  for (int i = 0; i < count(); ++i)
    if (Tab(i) && Tab(i)->View() == view) {
      ClosePage(Tab(i));
      break;
    }
  return true;
}

bool TEditorsPageControl::CloseActiveEditor() { return CloseEditor(ActiveView()); }

bool TEditorsPageControl::CloseAllEditors(bool except_active) {
  TEditorTabSheet* active = ActiveTab();
  // Runs from the last tab down, because closing one shifts the indexes of those after it. A
  // refusal stops the loop; tabs closed before it stay closed.
  for (int i = count() - 1; i >= 0; --i) {
    TEditorTabSheet* tab = Tab(i);
    if (!tab || (except_active && tab == active)) continue;
    if (!CloseEditor(tab->View())) return false;
  }
  // Asking about another file or closing its page may have changed the tab in front; the former
  // one returns if it is still there.
  if (active && indexOf(active) >= 0) setCurrentWidget(active);
  return true;
}

void TEditorsPageControl::ClearNavigator() { navigator_.reset(); }

void TEditorsPageControl::RefreshAfterAnalysis() {
  CreateNavigatorIfNeeded();
  for (int i = 0; i < count(); ++i) {
    TEditorTabSheet* tab = Tab(i);
    if (!tab || !tab->View()) continue;
    // Files that are not in the new analysis get nullptr and module index -1, so no view keeps
    // references from the former run.
    tab->View()->Document()->SetSourceRefs(RefsOf(tab->FileName()));
    tab->View()->ModuleIndex = static_cast<std::int16_t>(ModuleIndexOf(tab->FileName()));
  }
}

bool TEditorsPageControl::CanGoToNextReference() const { return navigator_ && navigator_->HasNextReference(); }
bool TEditorsPageControl::CanGoToPreviousReference() const {
  return navigator_ && navigator_->HasPreviousReference();
}

// Like the commands below, does nothing without a navigator or an active view. The caret position
// is the starting point of the search.
void TEditorsPageControl::GoToNextReference() {
  if (navigator_ && ActiveView()) navigator_->NextReference(ActiveView()->GetCaretPosition());
}
void TEditorsPageControl::GoToPreviousReference() {
  if (navigator_ && ActiveView()) navigator_->PreviousReference(ActiveView()->GetCaretPosition());
}
void TEditorsPageControl::SelectClass() {
  if (navigator_ && ActiveView()) navigator_->SelectClass(ActiveView()->GetCaretPosition());
}
void TEditorsPageControl::SelectInterface() {
  if (navigator_ && ActiveView()) navigator_->SelectInterface(ActiveView()->GetCaretPosition());
}
void TEditorsPageControl::SelectSubprogram() {
  if (!navigator_ || !ActiveView()) return;
  const int module = ActiveView()->ModuleIndex;
  const source::TSourceModule* m = analysis_.Modules ? analysis_.Modules->GetModule(module) : nullptr;
  if (!m) return;
  // The module is named by its first source file, the same one ModuleIndexOf matches, together
  // with its index.
  navigator_->SelectSubprogram(m->GetSourceFileName(0), module, ActiveView()->GetCaretPosition());
}
void TEditorsPageControl::SelectUsedUnit() {
  if (!navigator_ || !ActiveView()) return;
  const source::TSourceModule* m = analysis_.Modules ? analysis_.Modules->GetModule(ActiveView()->ModuleIndex) : nullptr;
  if (!m) return;
  navigator_->SelectUsedUnit(m->GetSourceFileName(0), ActiveView()->GetCaretPosition());
}

// False can mean two things: at the end of the history line is left alone, but when the file no
// longer has a tab, line is set and the history has already moved. Closed files are not reopened,
// and placing the caret on line is left to the caller.
bool TEditorsPageControl::GoForward(int& line) {
  if (!history_.GoForward()) return false;
  line = history_.Current()->line;
  return ActivateFile(history_.Current()->file);
}

bool TEditorsPageControl::GoBack(int& line) {
  if (!history_.GoBack()) return false;
  line = history_.Current()->line;
  return ActivateFile(history_.Current()->file);
}

bool TEditorsPageControl::ActivateFile(const QString& file_name) {
  TEditorTabSheet* tab = TabOfFile(file_name);
  if (!tab) return false;
  setCurrentWidget(tab);
  return true;
}

void TEditorsPageControl::SetEditorFontSize(int size) {
  if (size == options_.SourceTextFontSize) return;
  // Stored before the open views are changed; CreateEditor passes these same options to views made
  // later.
  options_.SourceTextFontSize = size;
  for (int i = 0; i < count(); ++i)
    if (Tab(i) && Tab(i)->View()) Tab(i)->View()->SetFontSize(size);
}

}  // namespace gui
