#include "gui/actions/edit_commands.h"

#include <exception>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QInputDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QShortcut>
#include <QWebEngineHistory>
#include <QWebEngineView>
#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

#include "gui/shell/app_handler.h"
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

// The commands that swallow exceptions leave the view as it was.
template <typename F>
void Quietly(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

}  // namespace

QString EditorFileName(const QsciScintilla* editor) {
  if (const auto* view = qobject_cast<const TCvxEditorView*>(editor))
    return view->Document() ? view->Document()->FileName : QString();
  return editor ? editor->property("FileName").toString() : QString();
}

namespace {

TVelWebBrowser* WebOf(QWidget* view) {
  auto* page = ViewOf<TReportBrowserTabSheet>(view);
  return page && page->Browser() && page->Browser()->View() == view ? page->Browser() : nullptr;
}

}  // namespace

TVelWebBrowser* ActiveReportBrowser(const TMF& window) {
  auto* page = qobject_cast<TReportBrowserTabSheet*>(window.ReportsPage()->currentWidget());
  return page ? page->Browser() : nullptr;
}

bool StartPageActive(const TMF& window) {
  return qobject_cast<TStartBrowserTabSheet*>(window.ReportsPage()->currentWidget()) != nullptr;
}

TFocusedViews FocusedViews(const TMF& window) {
  TFocusedViews views;
  QWidget* focus = QApplication::focusWidget();
  if (!focus || focus->window() != &window) return views;
  views.editor = ViewOf<QsciScintilla>(focus);
  views.text_view = ViewOf<TSourceBufferedViewer>(focus);
  views.browser = ViewOf<QWebEngineView>(focus);
  if (views.editor || views.text_view || views.browser) {
    views.in_views = true;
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
  EditorStep = [this](bool back) {
    auto* editors = qobject_cast<TEditorsPageControl*>(window_.EditorsPage());
    int line = 0;
    if (editors && (back ? editors->GoBack(line) : editors->GoForward(line)))
      if (TCvxEditorView* view = editors->ActiveView()) view->GotoLine(line, true);
  };
  CloseActiveEditor = [this] {
    if (auto* editors = qobject_cast<TEditorsPageControl*>(window_.EditorsPage()))
      editors->CloseActiveEditor();
    else if (window_.EditorsPage()->count() > 0)
      window_.EditorsPage()->CloseActivePage();
  };
}

TEditCommands::~TEditCommands() = default;

void TEditCommands::Connect() {
  auto on = [this](const char* name, void (TEditCommands::*command)()) {
    if (QAction* a = window_.Action(QString::fromLatin1(name)))
      connect(a, &QAction::triggered, this, [this, command] { (this->*command)(); });
  };
  on("acCopy", &TEditCommands::Copy);
  on("acSelectAll", &TEditCommands::SelectAll);
  on("acFind", &TEditCommands::Find);
  on("acFindReplaceNext", &TEditCommands::FindReplaceNext);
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

void TEditCommands::Find() {
  Quietly([&] {
    const TFocusedViews v = FocusedViews(window_);
    if (!v.text_view && !v.editor) return;  // a browser starts no search
    QString text = FindText;
    TFindDialogOptions options = FindOptions;
    if (AskFind) {
      if (!AskFind(text, options)) return;
    } else {
      bool ok = false;
      text = QInputDialog::getText(&window_, QStringLiteral("Find"), QStringLiteral("Find what:"), QLineEdit::Normal,
                                   text, &ok);
      if (!ok) return;
    }
    FindText = text;
    FindOptions = options;
    if (v.editor) {
      editor_search_started_ = v.editor->findFirst(text, false, options.MatchCase, options.WholeWord, true,
                                                   options.Down);
      return;
    }
    FindDialogFind();
  });
}

void TEditCommands::FindDialogFind() {
  Quietly([&] {
    if (TSourceBufferedViewer* view = FocusedViews(window_).text_view)
      view->Search(FindText, SearchOptionsFromFindDialog(FindOptions));
  });
}

void TEditCommands::FindReplaceNext() {
  Quietly([&] {
    const TFocusedViews v = FocusedViews(window_);
    if (v.editor && !FindText.isEmpty()) {
      if (!editor_search_started_ || !v.editor->findNext())
        editor_search_started_ = v.editor->findFirst(FindText, false, FindOptions.MatchCase, FindOptions.WholeWord,
                                                     true, FindOptions.Down);
      return;
    }
    TSourceBufferedViewer* view = v.text_view;
    if (!view || FindText.isEmpty()) return;
    // Goes on from the caret, not from the start.
    view->Search(FindText, SearchOptionsFromFindDialog(FindOptions) & ~kSearchGlobal);
  });
}

void TEditCommands::GotoLine() {
  Quietly([&] {
    if (TSourceBufferedViewer* view = FocusedViews(window_).text_view) GotoLineNumber(*view, AskLine);
  });
}

void TEditCommands::Print() {
  Quietly([&] {
    const TFocusedViews v = FocusedViews(window_);
    TAppHandler& app = window_.AppHandler();
    if (v.editor)
      app.PrintEditorView(*v.editor, *printer_, false);
    else if (v.text_view && !v.text_view->FileName().isEmpty())
      app.PrintTextFile(v.text_view->FileName().toStdString(), *printer_, false);
    else if (v.web) {
      TVelWebBrowser::RefuseFrames(app.UsesHtmlFrames(), false);
      app.Dialogs.Print(*printer_, false,
                        [web = v.web, frames = app.UsesHtmlFrames()](QPrinter* printer) { web->Print(*printer, frames); });
    }
  });
}

void TEditCommands::PageSetup() {
  Quietly([&] {
    QPageSetupDialog dialog(printer_.get(), &window_);
    dialog.exec();
  });
}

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
  if (QAction* a = window_.Action(QStringLiteral("acFileReadOnly"))) a->setChecked(editor->isReadOnly());
  const QString file = EditorFileName(editor);
  if (!file.isEmpty()) window_.EditorChanged(file, editor->isReadOnly());
}

void TEditCommands::CloseByKey() {
  window_.ActionManagerExecute();
  QWidget* focus = QApplication::focusWidget();
  if (focus && IsInside(focus, window_.ReportsPage()))
    window_.ReportsPage()->CloseActivePage();
  else if (CloseActiveEditor)
    CloseActiveEditor();
}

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

void TEditCommands::Replace() {
  Quietly([&] {
    QsciScintilla* editor = FocusedViews(window_).editor;
    if (!editor || editor->isReadOnly()) return;
    QString find = FindText, with;
    if (AskReplace) {
      if (!AskReplace(find, with)) return;
    } else {
      bool ok = false;
      find = QInputDialog::getText(&window_, QStringLiteral("Replace"), QStringLiteral("Find what:"), QLineEdit::Normal,
                                   FindText, &ok);
      if (!ok) return;
      with = QInputDialog::getText(&window_, QStringLiteral("Replace"), QStringLiteral("Replace with:"),
                                   QLineEdit::Normal, QString(), &ok);
      if (!ok) return;
    }
    if (find.isEmpty()) return;
    FindText = find;
    int count = 0;
    // From the top, one undo step for all; a replacement is never searched again.
    editor->beginUndoAction();
    bool found = editor->findFirst(find, false, FindOptions.MatchCase, FindOptions.WholeWord, false, true, 0, 0);
    while (found) {
      editor->replace(with);
      ++count;
      found = editor->findNext();
    }
    editor->endUndoAction();
    window_.AppHandler().Dialogs.MessageBox(&window_, QStringLiteral("Information"),
                                            QStringLiteral("OK. Number of replacements: %1").arg(count),
                                            QMessageBox::Information, QMessageBox::Ok);
  });
}

bool TEditCommands::SaveFocusedDocument() {
  auto* view = qobject_cast<TCvxEditorView*>(FocusedViews(window_).editor);
  if (!view || !view->Document() || !view->Document()->IsModified()) return false;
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
  const QString name =
      QFileDialog::getSaveFileName(&window_, QStringLiteral("Save Document As"), view->Document()->FileName);
  if (name.isEmpty()) return;
  try {
    view->Document()->SaveAs(name);
  } catch (const std::exception& e) {
    // The document keeps its edits and its old name.
    window_.AppHandler().Dialogs.MessageBox(&window_, QStringLiteral("Error"), QString::fromStdString(e.what()),
                                            QMessageBox::Warning, QMessageBox::Ok);
  }
}

void TEditCommands::PrintPreview() {
  Quietly([&] {
    if (QsciScintilla* editor = FocusedViews(window_).editor) {
      QsciPrinter printer;
      window_.AppHandler().PrintEditorView(*editor, printer, true);
    }
  });
}

}  // namespace gui
