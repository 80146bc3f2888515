/*
 * Carries out the window's edit, search, print, save and close commands on the view the user is
 * in. Connect ties the window's actions to the methods, and these ask FocusedViews for the view
 * afresh on each call. Find, Find Next and Replace share the search text, the options, the target
 * view and two flags about the editor search, so one can go on where another stopped. SearchIn
 * picks the search by the type of view, and the outcome goes to TellSearchOutcome, which looks
 * after the status line. Commands run through Quietly end without a message when a standard
 * exception is thrown.
 */
#include "gui/actions/edit_commands.h"

#include <exception>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QShortcut>
#include <QWebEngineFindTextResult>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

#include "foundation/exceptions.h"
#include "gui/actions/incremental_search.h"
#include "gui/reports/find_dialog.h"
#include "gui/shell/app_handler.h"
#include "gui/shell/status_panes.h"
#include "gui/shell/main_form.h"
#include "gui/editor/editor_tabs.h"
#include "gui/shell/page_control.h"
#include "gui/editor/source_editor.h"
#include "gui/reports/report_pages.h"
#include "gui/reports/report_web_browser.h"

namespace gui {

namespace {

// The view a widget belongs to: itself or one of its parents.
template <typename T>
T* ViewOf(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget())
    if (auto* view = qobject_cast<T*>(w)) return view;
  return nullptr;
}

bool IsInside(const QWidget* widget, const QWidget* container) {
  for (const QWidget* w = widget; w; w = w->parentWidget())
    if (w == container) return true;
  return false;
}

// The editing component's status after a search with an expression it
// cannot read (its SC_STATUS_WARN_REGEX).
constexpr long kStatusBadExpression = 1001;

// The commands that swallow exceptions leave the view as it was.
template <typename F>
void Quietly(F&& f) {
  // Only exceptions derived from std::exception stop here. Nothing is rolled back: what f changed
  // before the throw stays changed, so a command has to order its steps with that in mind.
  try {
    f();
  } catch (const std::exception&) {
  }
}

}  // namespace

// An editor view takes the name from its document; any other editor is expected to carry it in a
// dynamic property "FileName". Without an editor, a document or the property the result is empty,
// which callers use to tell that there is no file.
QString EditorFileName(const QsciScintilla* editor) {
  if (const auto* view = qobject_cast<const TCvxEditorView*>(editor))
    return view->Document() ? view->Document()->FileName : QString();
  return editor ? editor->property("FileName").toString() : QString();
}

namespace {

// Gives the report browser only when view is that browser's own view. For a web view elsewhere, or
// for null, the result is null and the callers are left with the bare QWebEngineView.
TVelWebBrowser* WebOf(QWidget* view) {
  auto* page = ViewOf<TReportBrowserTabSheet>(view);
  return page && page->Browser() && page->Browser()->View() == view ? page->Browser() : nullptr;
}

}  // namespace

// Goes by the page shown, not by the focus, so Back and Forward reach the report even while the
// focus is in neither kind of view.
TVelWebBrowser* ActiveReportBrowser(const TMF& window) {
  auto* page = qobject_cast<TReportBrowserTabSheet*>(window.ReportsPage()->currentWidget());
  return page ? page->Browser() : nullptr;
}

bool StartPageActive(const TMF& window) {
  return qobject_cast<TStartBrowserTabSheet*>(window.ReportsPage()->currentWidget()) != nullptr;
}

namespace {

// The menu bar takes the keyboard focus when a menu opens by Alt+letter (or
// stays in it after Esc); the commands still mean the view the user was in.
bool IsMenu(const QWidget* widget) {
  return qobject_cast<const QMenuBar*>(widget) || qobject_cast<const QMenu*>(widget);
}

// A QPointer, because the remembered widget may be destroyed while a menu is open; it then reads
// as null and FocusedViews finds no view.
QPointer<QWidget>& LastViewFocus() {
  static QPointer<QWidget> last;
  return last;
}

// Connects once per application object, however many times it is called. The QPointer turns null
// when the application is destroyed, so a later application gets a connection of its own.
void TrackViewFocus() {
  static QPointer<QCoreApplication> tracking;  // the application whose focus changes are heard
  if (tracking == QCoreApplication::instance()) return;
  tracking = QCoreApplication::instance();
  QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
    if (now && !IsMenu(now)) LastViewFocus() = now;
  });
  // focusChanged tells only of later changes, so the widget that has the focus now is recorded by
  // hand.
  if (QWidget* now = QApplication::focusWidget(); now && !IsMenu(now)) LastViewFocus() = now;
}

}  // namespace

// Works in two stages: first the parents of the focused widget are searched for a view, then, when
// the focus sits on a page control itself, the view is looked up on its current page. A result
// with in_views set but no view means a page control without a usable page.
TFocusedViews FocusedViews(const TMF& window) {
  TFocusedViews views;
  QWidget* focus = QApplication::focusWidget();
  // An open popup can leave the application with no focus widget at all, so that case falls back
  // to the remembered view just as a focused menu does.
  if (IsMenu(focus) || (!focus && QApplication::activePopupWidget())) focus = LastViewFocus();
  // The focus in a dialog or another main window gives no views. This is why Find remembers its
  // target before the dialog opens.
  if (!focus || focus->window() != &window) return views;
  views.editor = ViewOf<QsciScintilla>(focus);
  views.text_view = ViewOf<TSourceBufferedViewer>(focus);
  views.browser = ViewOf<QWebEngineView>(focus);
  if (views.editor || views.text_view || views.browser) {
    views.in_views = true;
    // web accompanies browser and is never set without it; it is null when the web view is not a
    // report page's own.
    views.web = WebOf(views.browser);
    return views;
  }
  // The focus on a page control (its tab strip): the view on its active page.
  for (TPageControlDeluxe* pages : {window.EditorsPage(), static_cast<TPageControlDeluxe*>(window.ReportsPage())}) {
    if (!pages || !IsInside(focus, pages)) continue;
    views.in_views = true;
    QWidget* active = pages->currentWidget();
    if (!active) return views;
    QWidget* control = pages->GetActiveControl();
    if (pages == window.EditorsPage()) views.editor = active->findChild<QsciScintilla*>();
    if (pages == window.ReportsPage()) {
      views.text_view = qobject_cast<TSourceBufferedViewer*>(control);
      // The page's active control is preferred. Only when it is not of the wanted kind is the page
      // searched, and a web view is searched for only if no text view was found, so the text view
      // wins on a page that holds both.
      if (!views.text_view) views.text_view = active->findChild<TSourceBufferedViewer*>();
      views.browser = qobject_cast<QWebEngineView*>(control);
      if (!views.browser && !views.text_view) views.browser = active->findChild<QWebEngineView*>();
      views.web = WebOf(views.browser);
    }
    return views;
  }
  return views;
}

TEditCommands::TEditCommands(TMF& window)
    : QObject(&window), window_(window), printer_(std::make_unique<QsciPrinter>(QPrinter::HighResolution)) {
  // Has to run before the first menu command, since afterwards the focus may already be in the
  // menu bar.
  TrackViewFocus();
  // The step may switch to another editor, so the active view is asked for only after GoBack or
  // GoForward has filled in line.
  EditorStep = [this](bool back) {
    auto* editors = qobject_cast<TEditorsPageControl*>(window_.EditorsPage());
    int line = 0;
    if (editors && (back ? editors->GoBack(line) : editors->GoForward(line)))
      if (TCvxEditorView* view = editors->ActiveView()) view->GotoLine(line, true);
  };
  incremental_ = new TIncrementalSearch(
      this,
      [this](const QString& status) {
        // Only the first status text of a search saves the caption; later ones would save the
        // search's own text. The closing callback below puts the caption back and sets the null
        // string that lets the next search save again.
        if (status_before_search_.isNull()) status_before_search_ = window_.StatusPane()->Caption();
        window_.SetStatusText(status);
      },
      [this] {
        window_.SetStatusText(status_before_search_.isNull() ? QStringLiteral("-") : status_before_search_);
        status_before_search_ = QString();
      });
  // Kept as a callable member that the close commands test before use. It prefers the editor tabs'
  // own way of closing and falls back to the plain page control, where an empty control is left
  // alone.
  CloseActiveEditor = [this] {
    if (auto* editors = qobject_cast<TEditorsPageControl*>(window_.EditorsPage()))
      editors->CloseActiveEditor();
    else if (window_.EditorsPage()->count() > 0)
      window_.EditorsPage()->CloseActivePage();
  };
}

TEditCommands::~TEditCommands() = default;

void TEditCommands::Connect() {
  // A name the window has no action for is passed over. With this as the connection's context, the
  // connections end together with the commands object.
  auto on = [this](const char* name, void (TEditCommands::*command)()) {
    if (QAction* a = window_.Action(QString::fromLatin1(name)))
      connect(a, &QAction::triggered, this, [this, command] { (this->*command)(); });
  };
  on("acCopy", &TEditCommands::Copy);
  on("acSelectAll", &TEditCommands::SelectAll);
  on("acFind", &TEditCommands::Find);
  on("acFindReplaceNext", &TEditCommands::FindReplaceNext);
  on("acIncrementalSearch", &TEditCommands::IncrementalSearch);
  on("acReplace", &TEditCommands::Replace);
  on("acSaveDocumentAs", &TEditCommands::SaveDocumentAs);
  on("acPrintPreview", &TEditCommands::PrintPreview);
  on("acGotoLineNumber", &TEditCommands::GotoLine);
  on("acPrint", &TEditCommands::Print);
  on("acPageSetup", &TEditCommands::PageSetup);
  on("acCloseTabSheet", &TEditCommands::CloseTabSheet);
  on("acBack", &TEditCommands::Back);
  on("acForward", &TEditCommands::Forward);
  auto editor_do = [this](const char* name, void (QsciScintilla::*command)()) {
    if (QAction* a = window_.Action(QString::fromLatin1(name)))
      connect(a, &QAction::triggered, this, [this, command] {
        // The editor is looked up when the action is triggered, so undo, redo, cut and paste
        // follow the focus and do nothing outside an editor.
        if (QsciScintilla* e = FocusedViews(window_).editor) (e->*command)();
      });
  };
  editor_do("acUndo", &QsciScintilla::undo);
  editor_do("acRedo", &QsciScintilla::redo);
  editor_do("acCut", &QsciScintilla::cut);
  editor_do("acPaste", &QsciScintilla::paste);
  if (QAction* a = window_.Action(QStringLiteral("acCloseReport")))
    connect(a, &QAction::triggered, this, [this] { window_.ReportsPage()->CloseActivePage(); });
  // The editor tabs' own commands.
  auto editors_do = [this](const char* name, std::function<void(TEditorsPageControl&)> command) {
    if (QAction* a = window_.Action(QString::fromLatin1(name)))
      connect(a, &QAction::triggered, this, [this, command] {
        // The cast is made at each trigger rather than once in Connect, so the action works as
        // soon as the window has an editor page control of this type and is idle until then.
        if (auto* editors = qobject_cast<TEditorsPageControl*>(window_.EditorsPage())) command(*editors);
      });
  };
  editors_do("acPrevRef", [](TEditorsPageControl& e) { e.GoToPreviousReference(); });
  editors_do("acNextRef", [](TEditorsPageControl& e) { e.GoToNextReference(); });
  editors_do("acSelectClass", [](TEditorsPageControl& e) { e.SelectClass(); });
  editors_do("acSelectInterface", [](TEditorsPageControl& e) { e.SelectInterface(); });
  editors_do("acSelectModuleSubprogram", [](TEditorsPageControl& e) { e.SelectSubprogram(); });
  editors_do("acSelectModuleUsedUnit", [](TEditorsPageControl& e) { e.SelectUsedUnit(); });
  editors_do("acCloseAllEditors", [](TEditorsPageControl& e) { e.CloseAllEditors(false); });
  editors_do("acCloseAllOtherEditors", [](TEditorsPageControl& e) { e.CloseAllEditors(true); });
  // The report page control's own commands, once the window has one.
  auto reports_do = [this](const char* name, std::function<void(TReportsPageControl&)> command) {
    if (QAction* a = window_.Action(QString::fromLatin1(name)))
      connect(a, &QAction::triggered, this, [this, command] {
        if (auto* pages = qobject_cast<TReportsPageControl*>(window_.ReportsPage())) command(*pages);
      });
  };
  reports_do("acCloseAllReports", [](TReportsPageControl& p) { p.CloseReportPages(false); });
  reports_do("acCloseAllOtherReports", [](TReportsPageControl& p) { p.CloseReportPages(true); });
  reports_do("acCloseStartPage", [](TReportsPageControl& p) { p.CloseFirstPage(); });
  if (QAction* a = window_.Action(QStringLiteral("acCloseEditor")))
    connect(a, &QAction::triggered, this, [this] {
      // Tested and read at the time of the trigger, so a function assigned after Connect is the
      // one that runs.
      if (CloseActiveEditor) CloseActiveEditor();
    });
  auto* close_key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), &window_);
  close_key->setObjectName(QStringLiteral("CloseByKey"));
  close_key->setContext(Qt::WindowShortcut);
  connect(close_key, &QShortcut::activated, this, [this] { CloseByKey(); });
  if (QAction* a = window_.Action(QStringLiteral("acPrinterSetup")))
    connect(a, &QAction::triggered, this, [this] {
      // Choosing the printer and its settings; nothing is printed here.
      QPrintDialog dialog(printer_.get(), &window_);
      dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
      dialog.exec();
    });
  if (QAction* a = window_.Action(QStringLiteral("acFileReadOnly")))
    connect(a, &QAction::triggered, this, [this] { ToggleReadOnly(); });
}

void TEditCommands::Copy() {
  Quietly([&] {
    // The order of the tests matters for the last two: browser is set whenever web is, so web must
    // come first or the report browser's own Copy would never be reached.
    const TFocusedViews v = FocusedViews(window_);
    if (v.editor)
      v.editor->copy();
    else if (v.text_view)
      v.text_view->CopyToClipboard();
    else if (v.web)
      v.web->Copy();
    else if (v.browser)
      v.browser->triggerPageAction(QWebEnginePage::Copy);
  });
}

void TEditCommands::SelectAll() {
  Quietly([&] {
    const TFocusedViews v = FocusedViews(window_);
    if (v.editor)
      v.editor->selectAll();
    else if (v.text_view)
      v.text_view->SelectAll();
    else if (v.web)
      v.web->SelectAll();
    else if (v.browser)
      v.browser->triggerPageAction(QWebEnginePage::SelectAll);
  });
}

// Settles the target and resets the editor search before anything is asked. The search itself then
// runs either here, when AskFind supplies the answers, or later from the dialog's Find signal.
void TEditCommands::Find() {
  Quietly([&] {
    const TFocusedViews v = FocusedViews(window_);
    QWidget* target = v.editor ? static_cast<QWidget*>(v.editor)
                      : v.text_view ? static_cast<QWidget*>(v.text_view)
                                    : static_cast<QWidget*>(v.browser);
    if (!target) return;
    // The dialog takes the focus: its searches go to the view it was opened for.
    find_target_ = target;
    // Makes the next search in an editor start anew with findFirst, even if the options ask for
    // the next hit.
    editor_search_started_ = false;
    // After a Replace, Find Next goes on replacing; opening Find on an editor turns it back into a
    // plain search.
    if (v.editor) editor_replace_mode_ = false;
    if (AskFind) {
      // AskFind is given copies, so declining leaves the stored text and options as they were.
      QString text = FindText;
      TFindDialogOptions options = FindOptions;
      if (!AskFind(text, options)) return;
      FindText = text;
      FindOptions = options;
      SearchIn(target);
      return;
    }
    // Created once and kept, with the signal connected in the same branch: connecting on each call
    // would run one search per earlier opening.
    if (!find_dialog_) {
      find_dialog_ = new TFindDialog(&window_);
      connect(find_dialog_, &TFindDialog::Find, this, [this] {
        FindText = find_dialog_->FindText();
        FindOptions = find_dialog_->Options();
        FindDialogFind();
      });
    }
    find_dialog_->Open(FindText, FindOptions, v.editor != nullptr);
  });
}

void TEditCommands::FindDialogFind() {
  Quietly([&] {
    // The target may have been closed while the dialog was open. The focused text view then takes
    // its place, and with none there the search is dropped.
    QWidget* target = find_target_ ? find_target_.data() : FocusedViews(window_).text_view;
    if (target) SearchIn(target);
  });
}

void TEditCommands::SearchIn(QWidget* view) {
  if (FindText.isEmpty()) return;
  if (auto* text_view = qobject_cast<TSourceBufferedViewer*>(view)) {
    // FindText and FindOptions are read from the members, so a caller that wants other options has
    // to set them before the call.
    const bool found = text_view->Search(FindText, SearchOptionsFromFindDialog(FindOptions));
    // The dialog stays open over the view: the hit must not sit under it.
    if (found && find_dialog_ && find_dialog_->isVisible())
      text_view->ScrollCaretLineClearOf(find_dialog_->frameGeometry());
    TellSearchOutcome(found);
    return;
  }
  if (auto* editor = qobject_cast<QsciScintilla*>(view)) {
    // Both conditions are needed: FindNext alone says what the user wants, while findNext works
    // only after a findFirst that found something.
    FindInEditor(*editor, editor_search_started_ && FindOptions.FindNext);
    return;
  }
  if (auto* browser = qobject_cast<QWebEngineView*>(view)) {
    // The page marks every hit and shows the next one; asked again with the
    // same text it goes on to the following hit.
    QWebEnginePage::FindFlags flags;
    if (!FindOptions.Down) flags |= QWebEnginePage::FindBackward;
    if (FindOptions.MatchCase) flags |= QWebEnginePage::FindCaseSensitively;
    // The page answers later, possibly after the window and its commands are gone. The lambda
    // therefore holds a QPointer and checks it before touching any member.
    QPointer<TEditCommands> alive(this);
    browser->page()->findText(FindText, flags, [alive](const QWebEngineFindTextResult& result) {
      if (!alive) return;
      alive->TellSearchOutcome(result.numberOfMatches() > 0);
      if (alive->BrowserFound) alive->BrowserFound(result.activeMatch(), result.numberOfMatches());
    });
  }
}

void TEditCommands::FindInEditor(QsciScintilla& editor, bool go_on) {
  // When the running search has no further hit, control falls through to a new findFirst, so a
  // miss is reported only after that has failed as well.
  if (go_on && editor.findNext()) {
    TellSearchOutcome(true);
    return;
  }
  // The expressions a Delphi developer writes: "\(" is a parenthesis, as in
  // Perl and C++, not a group as in the component's basic dialect.
  editor.SendScintilla(QsciScintillaBase::SCI_SETSTATUS, 0);
  // Searches from the caret (line and index -1), wraps round at the end of the text and shows the
  // hit. The last argument picks the C++11 dialect, and only for regular expressions. The result
  // is kept so that the next call knows whether findNext has a search to go on with.
  editor_search_started_ = editor.findFirst(FindText, FindOptions.RegularExpression, FindOptions.MatchCase,
                                            FindOptions.WholeWord, true, FindOptions.Down, -1, -1, true, false,
                                            FindOptions.RegularExpression);
  const bool bad_expression =
      FindOptions.RegularExpression &&
      editor.SendScintilla(QsciScintillaBase::SCI_GETSTATUS) == kStatusBadExpression;
  editor.SendScintilla(QsciScintillaBase::SCI_SETSTATUS, 0);
  TellSearchOutcome(editor_search_started_, bad_expression);
}

// miss_told_ holds the text of the miss now reported and is null when there is none. Comparing it
// with the caption shows whether the status line still carries that text or has been changed by
// something else since.
void TEditCommands::TellSearchOutcome(bool found, bool bad_expression) {
  if (found) {
    // The line that told of a miss goes once the text is found again.
    if (!miss_told_.isNull() && window_.StatusPane()->Caption() == miss_told_) window_.SetStatusText(status_before_miss_);
    miss_told_ = QString();
    return;
  }
  QApplication::beep();
  // The caption is saved only if it is not an earlier miss. With "Ready" shown, a miss on 'a' and
  // then one on 'b' keep "Ready" as the text to return to, not the message about 'a'.
  if (miss_told_.isNull() || window_.StatusPane()->Caption() != miss_told_)
    status_before_miss_ = window_.StatusPane()->Caption();
  miss_told_ = bad_expression ? QStringLiteral("'%1' is not a valid regular expression").arg(FindText)
                              : QStringLiteral("Search string '%1' not found").arg(FindText);
  window_.SetStatusText(miss_told_);
  // The next Find Next starts over, as a new search does, rather than going
  // on from the last hit past which nothing was found.
  if (find_dialog_) find_dialog_->SearchMissed();
}

// Repeats the last search or replacement in the view that has the focus now, which need not be the
// one searched before. Without a search text it does nothing.
void TEditCommands::FindReplaceNext() {
  Quietly([&] {
    const TFocusedViews v = FocusedViews(window_);
    if (FindText.isEmpty()) return;
    // Goes on from the caret (or the last hit), not from the start.
    TFindDialogOptions options = FindOptions;
    options.FindNext = true;
    const TFindDialogOptions kept = FindOptions;
    // SearchIn and FindInEditor read the member, so FindNext is switched on there for the length
    // of the call and the user's own choice is put back at the end.
    FindOptions = options;
    if (v.editor && editor_replace_mode_) {
      // After a replace, the next occurrence is replaced (asking as the options say).
      if (!v.editor->isReadOnly()) {
        TEditSearchOptions next = ReplaceOptions;
        // Even after a Replace All, this command handles a single occurrence.
        next.ReplaceAll = false;
        ReplaceWithOptions(*v.editor, next);
      }
      find_target_ = v.editor;
    } else if (v.editor) {
      // The editor goes on from its last hit only if it was also the last target. In another
      // editor, findNext would continue whatever search that one had, perhaps for a different
      // text, so a new search starts from its caret.
      FindInEditor(*v.editor, editor_search_started_ && find_target_ == v.editor);
      find_target_ = v.editor;
    } else if (v.text_view) {
      SearchIn(v.text_view);
    } else if (v.browser) {
      SearchIn(v.browser);
    }
    FindOptions = kept;
  });
}

void TEditCommands::IncrementalSearch() {
  const TFocusedViews v = FocusedViews(window_);
  // Web views are left out: with the focus in one, view stays null and no search starts.
  QWidget* view = v.editor ? static_cast<QWidget*>(v.editor) : static_cast<QWidget*>(v.text_view);
  if (view) incremental_->Start(view);
}

void TEditCommands::GotoLine() {
  Quietly([&] {
    // Applies to text views only; an editor with the focus is not moved.
    if (TSourceBufferedViewer* view = FocusedViews(window_).text_view) GotoLineNumber(*view, AskLine);
  });
}

// Tries the editor, then a text view that shows a file, then a report browser. A web view that is
// not a report's own is not printed.
void TEditCommands::Print() {
  Quietly([&] {
    const TFocusedViews v = FocusedViews(window_);
    TAppHandler& app = window_.AppHandler();
    if (v.editor)
      app.PrintEditorView(*v.editor, *printer_, false);
    else if (v.text_view && !v.text_view->FileName().isEmpty())
      app.PrintTextFile(v.text_view->FileName().toStdString(), *printer_, false);
    else if (v.web) {
      if (RefusedForFrames()) return;
      app.Dialogs.Print(*printer_, false,
                        [web = v.web, frames = app.UsesHtmlFrames()](QPrinter* printer) { web->Print(*printer, frames); });
    }
  });
}

// Returns true when printing must not go on. The refusal is caught here, since Quietly in the
// callers would swallow it and the user would never see the reason; other exceptions pass on to
// the caller.
bool TEditCommands::RefusedForFrames() {
  TAppHandler& app = window_.AppHandler();
  try {
    TVelWebBrowser::RefuseFrames(app.UsesHtmlFrames(), false);
  } catch (const foundation::EOwnHandledError& e) {
    // The one refusal the user is told: it asks him to act.
    app.Dialogs.MessageBox(&window_, QStringLiteral("CVX"), QString::fromStdString(e.what()).replace('\r', '\n'),
                           QMessageBox::Warning, QMessageBox::Ok);
    return true;
  }
  return false;
}

void TEditCommands::PageSetup() {
  Quietly([&] {
    const TFocusedViews v = FocusedViews(window_);
    // A page of a report written with frames cannot be printed: its page setup is refused as well.
    if (!v.editor && !v.text_view && v.browser && RefusedForFrames()) return;
    // Edits the page layout of printer_, the same object Print hands on, so the setup applies to
    // the next print.
    QPageSetupDialog dialog(printer_.get(), &window_);
    dialog.exec();
  });
}

// Closes only what the focus points at; with the focus in no view it does nothing, unlike
// CloseByKey.
void TEditCommands::CloseTabSheet() {
  const TFocusedViews v = FocusedViews(window_);
  if (v.text_view || v.browser)
    window_.ReportsPage()->CloseActivePage();
  else if (v.editor && CloseActiveEditor)
    CloseActiveEditor();
}

void TEditCommands::ToggleReadOnly() {
  QsciScintilla* editor = FocusedViews(window_).editor;
  if (!editor) return;
  window_.AppHandler().ToggleReadOnly(*editor);
  // The state is read back from the editor after the toggle, so the check mark and the window show
  // what really holds. setChecked does not emit triggered, so this command is not started again.
  if (QAction* a = window_.Action(QStringLiteral("acFileReadOnly"))) a->setChecked(editor->isReadOnly());
  const QString file = EditorFileName(editor);
  if (!file.isEmpty()) window_.EditorChanged(file, editor->isReadOnly());
}

// Every focus outside the report pages, or no focus at all, means the editor. The focus is read
// directly, without the fallback to the last view that FocusedViews has.
void TEditCommands::CloseByKey() {
  window_.ActionManagerExecute();
  QWidget* focus = QApplication::focusWidget();
  if (focus && IsInside(focus, window_.ReportsPage()))
    window_.ReportsPage()->CloseActivePage();
  else if (CloseActiveEditor)
    CloseActiveEditor();
}

// With the focus in an editor the step is among the editor positions; otherwise the report page
// being shown goes back, whether or not it has the focus.
void TEditCommands::Back() {
  const TFocusedViews v = FocusedViews(window_);
  if (v.editor) {
    if (EditorStep) EditorStep(true);
  } else if (TVelWebBrowser* web = ActiveReportBrowser(window_)) {
    web->GoBack();
  }
}

void TEditCommands::Forward() {
  const TFocusedViews v = FocusedViews(window_);
  if (v.editor) {
    if (EditorStep) EditorStep(false);
  } else if (TVelWebBrowser* web = ActiveReportBrowser(window_)) {
    web->GoForward();
  }
}

// Asks on a copy of the options and stores them only after acceptance, so a cancelled dialog
// changes nothing. An editor that is read-only is refused before anything is asked.
void TEditCommands::Replace() {
  Quietly([&] {
    QsciScintilla* editor = FocusedViews(window_).editor;
    if (!editor || editor->isReadOnly()) return;
    // The options the editors share: the find dialog's text and choices.
    TEditSearchOptions options = ReplaceOptions;
    options.Find = FindText;
    options.MatchCase = FindOptions.MatchCase;
    options.WholeWord = FindOptions.WholeWord;
    options.Forward = FindOptions.Down;
    // Replace All is not carried over from the last time; it has to be chosen anew for each
    // replacement.
    options.ReplaceAll = false;
    const bool has_selection = editor->hasSelectedText();
    if (AskReplace) {
      if (!AskReplace(options, has_selection)) return;
    } else {
      TReplaceDialog dialog(&window_, options, has_selection);
      if (dialog.exec() != QDialog::Accepted) return;
      options = dialog.Options();
    }
    if (options.Find.isEmpty()) return;
    ReplaceOptions = options;
    // The accepted text and choices go back to the find side as well, so the find dialog and Find
    // Next work with what was replaced last.
    FindText = options.Find;
    FindOptions.MatchCase = options.MatchCase;
    FindOptions.WholeWord = options.WholeWord;
    FindOptions.Down = options.Forward;
    // Set before the replacement runs, so that Find Next afterwards replaces the next occurrence
    // in the editor instead of only searching for it.
    editor_replace_mode_ = true;
    editor_search_started_ = false;
    find_target_ = editor;
    const int count = ReplaceWithOptions(*editor, options);
    // A replacement of single occurrences, or one that changed nothing, ends without this message.
    if (options.ReplaceAll && count > 0)
      window_.AppHandler().Dialogs.MessageBox(&window_, QStringLiteral("Information"),
                                              QStringLiteral("OK. Number of replacements: %1").arg(count),
                                              QMessageBox::Information, QMessageBox::Ok);
  });
}

int TEditCommands::ReplaceWithOptions(QsciScintilla& editor, const TEditSearchOptions& options) {
  // Replace and FindReplaceNext both come through here and so confirm with the same question. The
  // callback passes the pressed button back as its integer value.
  return ReplaceInEditor(editor, options, [this](const QString& found) {
    return static_cast<int>(window_.AppHandler().Dialogs.MessageBox(
        &window_, QStringLiteral("Confirm"), QStringLiteral("Replace this occurrence of '%1'?").arg(found),
        QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::YesToAll | QMessageBox::Cancel));
  });
}

// The result says whether there was a modified document to deal with, not whether it was saved: it
// is true as well when saving failed or the user cancelled the file dialog. False means that
// nothing was attempted.
bool TEditCommands::SaveFocusedDocument() {
  auto* view = qobject_cast<TCvxEditorView*>(FocusedViews(window_).editor);
  if (!view || !view->Document() || !view->Document()->IsModified()) return false;
  // An untitled document has no file to write to yet, so the user is asked for a name first.
  if (view->Document()->IsUntitled()) {
    SaveDocumentAs();
    return true;
  }
  try {
    view->Document()->Save();
  } catch (const std::exception& e) {
    // The document keeps its edits.
    window_.AppHandler().Dialogs.MessageBox(&window_, QStringLiteral("Error"), QString::fromStdString(e.what()),
                                            QMessageBox::Warning, QMessageBox::Ok);
  }
  return true;
}

void TEditCommands::SaveDocumentAs() {
  auto* view = qobject_cast<TCvxEditorView*>(FocusedViews(window_).editor);
  if (!view || !view->Document()) return;
  const auto ask = [this](const QString& start, const QString& filter) {
    QFileDialog dialog(&window_, QStringLiteral("Save Document As"), start, filter);
    ShowFileColumnsWhole(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The one file type offered is Pascal: a name typed without an
    // extension gets it before the dialog asks about replacing a file.
    dialog.setDefaultSuffix(QStringLiteral("pas"));
    dialog.selectFile(start);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                   : QString();
  };
  // AskSaveDocumentName, when set, stands in for the file dialog and gets the same starting name
  // and filter. An empty answer from either means cancelled.
  const QString name = AskSaveDocumentName ? AskSaveDocumentName(view->Document()->FileName, kPascalFilesFilter)
                                           : ask(view->Document()->FileName, kPascalFilesFilter);
  if (name.isEmpty()) return;
  // Covers names that did not pass through the dialog's default suffix: "Unit1" becomes
  // "Unit1.pas", while "notes.txt" stays as it is.
  const QString file = QFileInfo(name).suffix().isEmpty() ? name + ".pas" : name;
  try {
    view->Document()->SaveAs(file);
  } catch (const std::exception& e) {
    // The document keeps its edits and its old name.
    window_.AppHandler().Dialogs.MessageBox(&window_, QStringLiteral("Error"), QString::fromStdString(e.what()),
                                            QMessageBox::Warning, QMessageBox::Ok);
    // Leaves before EditorChanged, so the window is not told of a new name the document did not
    // take.
    return;
  }
  // The name is read from the document again, since SaveAs may have changed it.
  window_.EditorChanged(view->Document()->FileName, view->isReadOnly());
}

void TEditCommands::PrintPreview() {
  Quietly([&] {
    if (QsciScintilla* editor = FocusedViews(window_).editor) {
      // The preview has a printer of its own: it neither takes over the settings made in printer_
      // nor changes them.
      QsciPrinter printer;
      window_.AppHandler().PrintEditorView(*editor, printer, true);
    }
  });
}

}  // namespace gui
