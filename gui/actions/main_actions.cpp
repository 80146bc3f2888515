/*
 * Builds the main window's menus, popup menus, toolbar and actions from constant tables, and keeps
 * their states current. Create fills the menus row by row, then the toolbar from the actions made
 * there, and last sets up the rules and what triggers them. Each action made here reports to the
 * window's ActionManagerExecute when triggered. UpdateAll runs the rules, one per action name, and
 * sets the enabled states from them; it is called on a timer, on focus changes, when a menu opens
 * and after a command. While a run is on it does nothing unless forced.
 */
#include "gui/actions/main_actions.h"

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWebEngineView>
#include <Qsci/qsciscintilla.h>

#include "gui/shell/app_handler.h"
#include "gui/actions/edit_commands.h"
#include "gui/editor/editor_tabs.h"
#include "gui/shell/main_form.h"
#include "gui/shell/page_control.h"
#include "gui/shell/reopen_menu.h"
#include "gui/reports/report_web_browser.h"
#include "gui/shell/splitter_pane.h"
#include "gui/shell/theme_icons.h"
#include "gui/actions/window_run.h"

namespace gui {

namespace {

// Often enough that a state follows a change the user can see, seldom
// enough to cost nothing.
constexpr int kUpdateIntervalMs = 250;
// Marks a row without a help topic; HelpContextOf returns it for such actions too.
constexpr int kNoHelp = -1;

// A menu, a submenu ("#" and the submenu's object name, then its caption)
// or a separator ("-") where the name would be.
struct TActionRow {
  const char* menu;  // the object name of the menu that shows it; "" none
  // A name may stand in several rows: the first one makes the action and the later ones only show
  // it in another menu. So acFileReadOnly, listed again for the editor popup with an empty
  // caption, keeps the caption of its File row.
  const char* name;
  const char* caption;
  // Portable key text as QKeySequence::fromString reads it; "" gives the action no key.
  const char* shortcut;
  int help;
};

// Every action in the order the menus show them.
constexpr TActionRow kActionRows[] = {
    {"File", "acNewProject", "&New Project", "Ctrl+N", 5},
    {"File", "acNewMultiProject", "New &Multi-project", "Ctrl+M", 5},
    {"File", "acOpenProject", "&Open...", "Ctrl+O", 5},
    {"File", "#Reopen", "&Reopen", "", kNoHelp},
    {"File", "acFileReadOnly", "Read On&ly", "", kNoHelp},
    {"File", "-", "", "", kNoHelp},
    {"File", "acSave", "&Save", "Ctrl+S", 5},
    {"File", "acSaveProjectAs", "Save Project &As...", "", 5},
    {"File", "acSaveDocumentAs", "Save &Document As...", "", 5},
    {"File", "acSaveAll", "Sa&ve All", "", 5},
    {"File", "-", "", "", kNoHelp},
    {"File", "acCloseTabSheet", "Close", "Ctrl+F4", kNoHelp},
    {"File", "acCloseProject", "&Close Project", "", 5},
    {"File", "-", "", "", kNoHelp},
    {"File", "acRunWizard", "Run &Wizard...", "", 5},
    {"File", "-", "", "", kNoHelp},
    {"File", "acPrint", "&Print", "Ctrl+P", 5},
    {"File", "acPrintPreview", "Prin&t Preview...", "", 5},
    {"File", "acPrinterSetup", "Pr&inter Setup...", "", 5},
    {"File", "acPageSetup", "Pa&ge Setup...", "", 5},
    {"File", "-", "", "", kNoHelp},
    {"File", "acExit", "&Exit", "", 5},
    {"Edit", "acUndo", "U&ndo", "Ctrl+Z", kNoHelp},
    {"Edit", "acRedo", "&Redo", "", kNoHelp},
    {"Edit", "-", "", "", kNoHelp},
    {"Edit", "acCut", "C&ut", "Ctrl+X", kNoHelp},
    {"Edit", "acCopy", "&Copy", "Ctrl+C", 44},
    {"Edit", "acPaste", "&Paste", "Ctrl+V", kNoHelp},
    {"Edit", "-", "", "", kNoHelp},
    {"Edit", "acSelectAll", "Select &All", "Ctrl+A", 44},
    {"Search", "acFind", "&Find", "Ctrl+F", 6},
    {"Search", "acReplace", "&Replace", "Ctrl+H", 6},
    {"Search", "acFindReplaceNext", "&Search/Replace Again", "F3", 6},
    {"Search", "-", "", "", kNoHelp},
    {"Search", "acGotoLineNumber", "&Go to Line Number...", "Ctrl+G", kNoHelp},
    {"View", "acShowReportTree", "&Show Report List", "F9", 51},
    {"View", "acShowEditors", "S&how Source Editor", "F8", 51},
    {"View", "acShowToolbar", "Sh&ow Toolbar", "", 51},
    {"View", "#Arrange", "&Arrange", "", kNoHelp},
    {"Arrange", "acReportsLeftViewerRight", "&Reports Left, Viewer Right", "", 51},
    {"Arrange", "acReportsTopViewerBottom", "R&eports Top,  Viewer Bottom", "", 51},
    {"Arrange", "acViewerLeftReportsRight", "&Viewer Left, Reports Right", "", 51},
    {"Arrange", "acViewerTopReportsBottom", "V&iewer Top, Reports Bottom", "", 51},
    {"View", "-", "", "", kNoHelp},
    {"View", "acBack", "&Back", "Alt+Left", 51},
    {"View", "acForward", "&Forward", "Alt+Right", 51},
    {"View", "-", "", "", kNoHelp},
    {"View", "acPrevRef", "&Previous Reference", "Ctrl+Alt+Left", kNoHelp},
    {"View", "acNextRef", "&Next Reference", "Ctrl+Alt+Right", kNoHelp},
    {"View", "-", "", "", kNoHelp},
    {"View", "acSelectClass", "&Class List...", "Ctrl+Alt+C", kNoHelp},
    {"View", "acSelectInterface", "&Interface List...", "Ctrl+Alt+I", kNoHelp},
    {"View", "acSelectModuleSubprogram", "&Module Subprogram List...", "Ctrl+Alt+S", kNoHelp},
    {"View", "acSelectModuleUsedUnit", "Mo&dule Used Unit List...", "Ctrl+Alt+U", kNoHelp},
    {"Analysis", "acRunAnalysis", "&Run", "Ctrl+R", 7},
    {"Analysis", "acStopAnalysis", "&Stop", "", 7},
    {"Options", "acProjectProperties", "&Project Properties...", "F11", 9},
    {"Options", "acSetAsTemplate", "Se&t as Template", "", 9},
    {"Options", "-", "", "", kNoHelp},
    {"Options", "acSelectReportFont", "&Report Viewer Font...", "", 9},
    {"Options", "acSelectReportColor", "R&eport Viewer Color...", "", 9},
    {"Options", "acSelectEditorFont", "&Source Editor Font...", "", 9},
    {"Options", "acSelectEditorColor", "S&ource Editor Color...", "", 9},
    {"Options", "acSelectEditorReadOnlyColor", "So&urce Editor Read-Only Color...", "", 9},
    {"Options", "acSelectReportTreeFont", "Report Tree Fo&nt...", "", 9},
    {"Options", "acSelectReportTreeColor", "Report Tree &Color...", "", 9},
    {"Options", "-", "", "", kNoHelp},
    {"Options", "acPreferences", "Pre&ferences...", "F12", 9},
    {"Help", "acHelpContents", "&Contents", "", 8},
    {"Help", "acBrowseVelmora", "&Visit Velmora on the Internet", "", 8},
    {"Help", "acCheckVersion", "C&heck for newer version...", "", kNoHelp},
    {"Help", "-", "", "", kNoHelp},
    {"Help", "acAbout", "&About...", "", 8},
    {"TreeViewPopupMenu", "acDisplayRoot", "Display Root", "", kNoHelp},
    {"TreeViewPopupMenu", "acDisplayReportGroups", "Display Report Groups", "", kNoHelp},
    {"TreeViewPopupMenu", "acDisplayReports", "Display Reports", "", kNoHelp},
    {"TreeViewPopupMenu", "acDisplayReportSections", "Display Report Sections", "", kNoHelp},
    {"EditorPopupMenu", "acCloseEditor", "Close Document", "Ctrl+F4", kNoHelp},
    {"EditorPopupMenu", "acCloseAllEditors", "Close All Documents", "", kNoHelp},
    {"EditorPopupMenu", "acCloseAllOtherEditors", "Close All Other Documents", "", kNoHelp},
    {"EditorPopupMenu", "-", "", "", kNoHelp},
    {"EditorPopupMenu", "acFileReadOnly", "", "", kNoHelp},
    {"ViewerPopupMenu", "acCloseReport", "Close Report", "Ctrl+F4", kNoHelp},
    {"ViewerPopupMenu", "acCloseAllReports", "Close All Reports", "", kNoHelp},
    {"ViewerPopupMenu", "acCloseAllOtherReports", "Close All Other Reports", "", kNoHelp},
    {"StartPagePopupMenu", "acCloseStartPage", "Close Start Page", "", kNoHelp},
    {"", "acReOpenProject", "", "", 5},
    {"", "acIncrementalSearch", "acIncrementalSearch", "Ctrl+E", kNoHelp},
};

// Rows name their menu by the second field; the order here is the order on the menu bar.
constexpr struct {
  const char* title;
  const char* name;
} kMenus[] = {
    {"&File", "File"}, {"&Edit", "Edit"}, {"&Search", "Search"}, {"&View", "View"},
    {"&Analysis", "Analysis"}, {"&Options", "Options"}, {"&Help", "Help"},
};

// These have the window as parent and are not on the menu bar; PopupMenu finds them by these
// names.
constexpr const char* kPopupMenus[] = {"TreeViewPopupMenu", "EditorPopupMenu", "ViewerPopupMenu",
                                       "StartPagePopupMenu"};

// The toolbar buttons in order, with their hints ("" none); a separator
// follows the buttons marked so.
constexpr struct {
  // Looked up after the rows are done, so each name here must also have a row in kActionRows.
  const char* action;
  const char* hint;
  bool separator_after;
} kToolbarButtons[] = {
    {"acNewProject", "New Project", false},
    {"acNewMultiProject", "New Multi-project", false},
    {"acOpenProject", "Open Project", false},
    {"acSave", "", false},
    {"acSaveAll", "Save All", true},
    {"acPrint", "Print", false},
    {"acFind", "Find", true},
    {"acRunAnalysis", "Run analysis", false},
    {"acStopAnalysis", "Stop", true},
    {"acProjectProperties", "Project Properties", false},
    {"acSelectReportFont", "Report Viewer Font", false},
    {"acSelectReportColor", "Report Viewer Color", false},
    {"acPreferences", "", true},
    {"acBack", "Back", false},
    {"acForward", "Forward", true},
    {"acHelpContents", "Help", false},
    {"acExit", "", false},
};

// Pictures only, at the size icon themes draw for toolbars: the seventeen
// buttons fit the window at its smallest width.
constexpr int kToolbarIconSize = 22;

// The Arrange entries are not listed, as Create makes them checkable when it puts them in their
// group.
constexpr const char* kCheckable[] = {"acFileReadOnly", "acShowReportTree", "acShowEditors", "acShowToolbar"};

}  // namespace

namespace {

// A menu of the menu bar that shows every key of an action, not only the first.
class TMainMenu : public QMenu {
 public:
  // Measured at each opening, so keys or captions changed since the last one are taken into
  // account.
  TMainMenu(const QString& title, QWidget* parent) : QMenu(title, parent) {
    connect(this, &QMenu::aboutToShow, this, &TMainMenu::FitAllKeys);
  }

 protected:
  // QMenu draws what follows a tab in the keys column. The part before the tab is kept and all
  // keys go behind it, so "&Back" with the keys Alt+Left and X becomes "&Back", a tab, "Alt+Left,
  // X". Only the drawing option changes; the action's own text stays as it is.
  void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override {
    QMenu::initStyleOption(option, action);
    // Items with one key or none are drawn as QMenu prepares them.
    if (action && action->shortcuts().size() > 1) {
      const QString keys = MenuShortcutText(action);
      option->text = action->text().section('\t', 0, 0) + '\t' + keys;
      // The keys column was measured by first keys only: this item's keys take more.
      option->reservedShortcutWidth =
          std::max(option->reservedShortcutWidth, QFontMetrics(option->font).horizontalAdvance(keys) + 2);
    }
  }

 private:
  // The menu measures an item's keys by its first key only: an item that
  // shows more would be cut, so the menu is made wide enough for them. Its
  // items take the menu's width when it is laid out before it shows, and
  // each such item's keys column is widened for its own keys.
  void FitAllKeys() {
    const QFontMetrics metrics(font());
    int wanted = 0;
    for (const QAction* action : actions()) {
      if (action->shortcuts().size() < 2) continue;
      // The mnemonic mark is not drawn as a character, so it must not count in the width.
      const QString label = action->text().section('\t', 0, 0).remove('&');
      // Room for the check or icon column, the gap before the keys and the margins.
      const int room = 6 * metrics.height();
      // The widest item decides. With a font height of 16 the room is 96, so a label of 60 and
      // keys of 120 ask for 276 pixels.
      wanted = std::max(wanted, metrics.horizontalAdvance(label) + metrics.horizontalAdvance(MenuShortcutText(action)) + room);
    }
    // The minimum width only grows: a menu once widened stays so, even if its keys get shorter.
    if (wanted > minimumWidth()) setMinimumWidth(wanted);
  }
};

}  // namespace

// Lists the keys as the platform writes them, in the action's order and parted by commas; an
// action without keys gives an empty text. TMainMenu both measures and draws with this text, so
// the two agree.
QString MenuShortcutText(const QAction* action) {
  QStringList keys;
  for (const QKeySequence& key : action->shortcuts()) keys << key.toString(QKeySequence::NativeText);
  return keys.join(QStringLiteral(", "));
}

// A null action and an action without the property both give kNoHelp, so callers need no check of
// their own.
int HelpContextOf(const QAction* action) {
  const QVariant help = action ? action->property(kHelpContextProperty) : QVariant();
  return help.isValid() ? help.toInt() : kNoHelp;
}

// The window is the QObject parent and so deletes this object; do not delete it elsewhere while it
// is in use.
TMainActions::TMainActions(TMF& window) : QObject(&window), window_(window) {}

// Searches all descendants by object name, so the menus of the menu bar and their submenus are
// found as well; nullptr when no menu has the name.
QMenu* TMainActions::PopupMenu(const QString& name) const { return window_.findChild<QMenu*>(name); }

// Call once, before anything asks for the actions or popup menus. The steps build on each other:
// menus before rows, rows before the toolbar, and the rules before the timer that runs them.
void TMainActions::Create() {
  // Object name to menu. It grows while the rows are read, so the row of a submenu must come
  // before the rows that go into it: "#Arrange" stands ahead of the four Arrange entries.
  std::map<QString, QMenu*> menus;
  for (const auto& m : kMenus) {
    QMenu* menu = new TMainMenu(QString::fromLatin1(m.title), window_.menuBar());
    window_.menuBar()->addMenu(menu);
    menu->setObjectName(QString::fromLatin1(m.name));
    menus[menu->objectName()] = menu;
  }
  for (const char* name : kPopupMenus) {
    auto* menu = new QMenu(&window_);
    menu->setObjectName(QString::fromLatin1(name));
    menus[menu->objectName()] = menu;
  }
  // An action group is exclusive by default, so checking one arrangement unchecks the other three.
  auto* arrange_group = new QActionGroup(&window_);
  arrange_group->setObjectName(QStringLiteral("ArrangeGroup"));
  for (const TActionRow& row : kActionRows) {
    const QString name = QString::fromLatin1(row.name);
    // at() throws for a menu name that is not there yet, so a misspelt table entry fails at
    // startup. An empty name means an action that no menu shows.
    QMenu* menu = row.menu[0] ? menus.at(QString::fromLatin1(row.menu)) : nullptr;
    if (name == QLatin1String("-")) {
      // Separator and submenu rows use the menu unchecked and therefore must name one.
      menu->addSeparator();
      continue;
    }
    if (name.startsWith('#')) {
      QMenu* sub = new TMainMenu(QString::fromLatin1(row.caption), menu);
      menu->addMenu(sub);
      // The name without its mark: "#Reopen" is registered as "Reopen".
      sub->setObjectName(name.mid(1));
      menus[sub->objectName()] = sub;
      continue;
    }
    // Found when an earlier row has made it; then only the menu entry is added below, and this
    // row's caption, key and help are ignored.
    QAction* action = window_.Action(name);
    if (!action) {
      action = new QAction(QString::fromLatin1(row.caption), &window_);
      action->setObjectName(name);
      action->setIcon(ActionIcon(name));
      if (row.shortcut[0]) action->setShortcut(QKeySequence::fromString(QString::fromLatin1(row.shortcut)));
      // Adds a second key behind the one from the table, which stays the primary key. It has to
      // follow setShortcut, since it reads that key back. setShortcuts replaces the whole list, so
      // an action holds at most one substitute key.
      for (const TSubstituteKey& k : kSubstituteKeys)
        if (name == QLatin1String(k.action))
          action->setShortcuts({action->shortcut(), QKeySequence::fromString(QString::fromLatin1(k.key))});
      // Rows without help leave the property unset, which HelpContextOf reads as kNoHelp.
      if (row.help != kNoHelp) action->setProperty(kHelpContextProperty, row.help);
      if (menu && menu->objectName() == QLatin1String("Arrange")) {
        action->setCheckable(true);
        arrange_group->addAction(action);
      }
      for (const char* c : kCheckable)
        if (name == QLatin1String(c)) action->setCheckable(true);
      // Ctrl+F4 is shown by three actions; one window shortcut acts for them
      // (see TEditCommands::CloseByKey), as Qt would refuse an ambiguous key.
      if (name == QLatin1String("acCloseEditor") || name == QLatin1String("acCloseReport") ||
          name == QLatin1String("acCloseTabSheet"))
        action->setShortcutContext(Qt::WidgetShortcut);
      // On the window itself the action's key works without any menu showing it;
      // acIncrementalSearch, whose menu is "", depends on this for Ctrl+E.
      window_.addAction(action);
      // One handler serves all actions; no command is bound to its function here.
      connect(action, &QAction::triggered, &window_, [this] { window_.ActionManagerExecute(); });
    }
    if (menu) menu->addAction(action);
  }
  reopen_menu_ = menus.at(QStringLiteral("Reopen"));
  // A menu shows the states of the moment it opens, however it was opened.
  for (const auto& [name, menu] : menus) connect(menu, &QMenu::aboutToShow, this, [this] { UpdateAll(); });

  tool_bar_ = window_.addToolBar(QStringLiteral("ToolBar"));
  tool_bar_->setObjectName(QStringLiteral("ToolBar"));
  tool_bar_->setIconSize(QSize(kToolbarIconSize, kToolbarIconSize));
  tool_bar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  tool_bar_->setMovable(false);
  for (const auto& b : kToolbarButtons) {
    QAction* action = window_.Action(QString::fromLatin1(b.action));
    tool_bar_->addAction(action);
    if (QWidget* button = tool_bar_->widgetForAction(action)) {
      // Set after the button exists, so the hint replaces the tool tip the button took from its
      // action; buttons with an empty hint show none.
      button->setProperty(kHintProperty, QString::fromLatin1(b.hint));
      button->setToolTip(QString::fromLatin1(b.hint));
    }
    if (b.separator_after) tool_bar_->addSeparator();
  }

  // Before the timer and the other triggers, so that the first update already finds its rules.
  CreateRules();
  // Every command, every focus change and a short timer run the rules (Qt
  // has no idle event); a run holds them.
  connect(qApp, &QApplication::focusChanged, this, [this] { UpdateAll(); });
  update_timer_ = new QTimer(this);
  update_timer_->setInterval(kUpdateIntervalMs);
  connect(update_timer_, &QTimer::timeout, this, [this] { UpdateAll(); });
  update_timer_->start();
  // The window's own actions only, which leaves out separators, as those belong to their menus or
  // the toolbar. The zero timer puts the update off until control is back in the event loop, so
  // the rules see the state after the command and not halfway through it.
  for (QAction* action : window_.findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
    connect(action, &QAction::triggered, this, [this] { QTimer::singleShot(0, this, [this] { UpdateAll(); }); });
}

// The rules are closures that ask for the state anew at each update. The small helpers are locals
// of this method, so rules and helpers must capture them by value; a reference would dangle once
// the method returns. Only the window is captured by reference.
void TMainActions::CreateRules() {
  TMF& w = window_;
  auto app = [&w]() -> TAppHandler& { return w.AppHandler(); };
  // False while an analysis runs. It blocks the commands that would change or close the project
  // under the run.
  auto idle = [app] { return app().Idle; };
  auto project = [app] { return app().HasSession(); };
  auto views = [&w] { return FocusedViews(w); };
  auto editor = [views] { return views().editor; };
  auto always = [] { return true; };
  // True for a modified project, or else for a modified document in the focused editor; without a
  // session only the editor counts.
  const auto changed_or_modified = [app, editor] {
    if (app().HasSession() && app().IsProjectModified()) return true;
    QsciScintilla* e = editor();
    return e && e->isModified();
  };
  // The printer is always there: Qt prints to PDF without a device.
  const auto print = [views] { return views().in_views; };
  // Null when the editors page is not a TEditorsPageControl, hence the test of editors() before
  // each use in the rules.
  auto editors = [&w] { return qobject_cast<TEditorsPageControl*>(w.EditorsPage()); };
  const auto navigator = [editor, editors] { return editor() && editors() && editors()->Navigator(); };
  // Asks the browser of the active report page, which need not have the focus; false when that
  // page is no browser page.
  auto browser_step = [&w](bool back) {
    TVelWebBrowser* b = ActiveReportBrowser(w);
    return b && (back ? b->CanGoBack() : b->CanGoForward());
  };

  // Keyed by action name. An action without an entry, such as acAbout, is never touched by
  // UpdateAll and keeps the enabled state it has.
  rules_ = {
      {"acNewProject", idle},
      {"acNewMultiProject", idle},
      {"acOpenProject", idle},
      {"acReOpenProject", idle},
      {"acFileReadOnly", [editor] { return editor() != nullptr; }},
      {"acSave", changed_or_modified},
      {"acSaveProjectAs", [idle, project] { return project() && idle(); }},
      {"acSaveDocumentAs", [editor] { return !EditorFileName(editor()).isEmpty(); }},
      {"acSaveAll", changed_or_modified},
      {"acCloseTabSheet", [views] { return views().in_views; }},
      {"acCloseProject", [idle, project] { return project() && idle(); }},
      {"acRunWizard", idle},
      {"acPrint", print},
      {"acPrintPreview", [editor] { return editor() != nullptr; }},
      {"acPrinterSetup", print},
      {"acPageSetup", print},
      {"acExit", idle},
      {"acUndo", [editor] { return editor() && editor()->isUndoAvailable(); }},
      {"acRedo", [editor] { return editor() && editor()->isRedoAvailable(); }},
      {"acCut", [editor] { return editor() && editor()->hasSelectedText() && !editor()->isReadOnly(); }},
      {"acCopy",
       [views] {
         const TFocusedViews v = views();
         if (v.editor) return v.editor->hasSelectedText();
         if (v.text_view) return v.text_view->HasSelection();
         // A report page's selection is not asked for, so Copy is offered whenever a browser has
         // the focus.
         return v.browser != nullptr;
       }},
      {"acPaste", [editor] { return editor() && !editor()->isReadOnly() && editor()->SendScintilla(QsciScintillaBase::SCI_CANPASTE) != 0; }},
      {"acSelectAll",
       [views] {
         const TFocusedViews v = views();
         if (v.editor) return !EditorFileName(v.editor).isEmpty();
         if (v.text_view) return v.text_view->LineCount() >= 1;
         // A browser that has no address yet has nothing to select.
         return v.browser != nullptr && v.browser->url().isValid() && !v.browser->url().isEmpty();
       }},
      {"acFind",
       [views] {
         const TFocusedViews v = views();
         // An editor without a file name offers no Find, while report views do in any case.
         if (v.editor) return !EditorFileName(v.editor).isEmpty();
         return v.text_view != nullptr || v.browser != nullptr;
       }},
      {"acReplace", [editor] { return editor() && !editor()->isReadOnly(); }},
      {"acFindReplaceNext",
       [&w, views] {
         const TFocusedViews v = views();
         // After a replace, F3 would replace again, so a read-only editor does not pass here and
         // falls to the report test below. After a plain find it passes.
         if (v.editor && !(v.editor->isReadOnly() && w.EditCommands().EditorLastSearchWasReplace())) return true;
         return (v.text_view != nullptr || v.browser != nullptr) && !w.EditCommands().FindText.isEmpty();
       }},
      {"acGotoLineNumber", [views] { return views().text_view != nullptr; }},
      {"acShowReportTree", always},
      {"acShowEditors", [&w] { return w.EditorsPage()->count() > 0; }},
      {"acShowToolbar", always},
      {"acBack", [editor, editors, browser_step] {
         // With an editor focused its history alone decides; when that has no earlier place, Back
         // is off even if the report browser could go back.
         if (editor()) return editors() && editors()->History().CanGoBack();
         return browser_step(true);
       }},
      {"acForward", [editor, editors, browser_step] {
         if (editor()) return editors() && editors()->History().CanGoForward();
         return browser_step(false);
       }},
      {"acPrevRef", [editors] { return editors() && editors()->CanGoToPreviousReference(); }},
      {"acNextRef", [editors] { return editors() && editors()->CanGoToNextReference(); }},
      {"acSelectClass", navigator},
      {"acSelectInterface", navigator},
      {"acSelectModuleSubprogram", navigator},
      {"acSelectModuleUsedUnit", navigator},
      {"acRunAnalysis", [app] { return TWindowRun::CanRun(app()); }},
      {"acStopAnalysis", [idle] { return !idle(); }},
      {"acProjectProperties", [idle, project] { return project() && idle(); }},
      // The run writes the project's hit counts, which the template copies.
      {"acSetAsTemplate", [idle, project] { return project() && idle(); }},
      {"acCheckVersion", idle},
      {"acIncrementalSearch", [views] {
         const TFocusedViews v = views();
         return v.editor != nullptr || v.text_view != nullptr;
       }},
  };
  // Options the run reads must not change under it.
  rules_[QStringLiteral("acPreferences")] = idle;
}

// An unforced call during a run returns at once and the states stay frozen. Whoever starts a run
// must therefore call with force after Idle turns false; otherwise Stop stays disabled and the
// commands barred during a run stay enabled.
void TMainActions::UpdateAll(bool force) {
  if (!window_.AppHandler().Idle && !force) return;
  ++update_count_;
  for (const auto& [name, rule] : rules_) {
    // A rule whose action does not exist is skipped without being evaluated.
    if (QAction* action = window_.Action(name)) action->setEnabled(rule());
  }
  const TFocusedViews views = FocusedViews(window_);
  // Checked for a read-only editor and also for a focused text report, where the action's rule
  // keeps it disabled. setChecked does not emit triggered, so this does not run the command.
  if (QAction* read_only = window_.Action(QStringLiteral("acFileReadOnly")))
    read_only->setChecked((views.editor && views.editor->isReadOnly()) || (!views.editor && views.text_view));
  // The reopen entries are kept apart from the named rules and follow Idle directly, so a forced
  // update during a run disables them.
  for (int i = 0; i < kReopenEntryCount; ++i)
    if (QAction* a = window_.ReopenActions()[static_cast<std::size_t>(i)]) a->setEnabled(window_.AppHandler().Idle);
  UpdateCloseCaption();
}

// The order of the tests matters: an editor comes first, then the case of no view at all, so the
// last branch is left with a browser only. There the start page gets its own caption, while other
// pages count as reports.
void TMainActions::UpdateCloseCaption() {
  const TFocusedViews v = FocusedViews(window_);
  QString caption;
  if (v.editor)
    caption = QStringLiteral("Close Document");
  else if (!v.text_view && !v.browser)
    caption = QStringLiteral("Close");
  else if (v.text_view)
    caption = QStringLiteral("Close Report");
  else
    caption = StartPageActive(window_) ? QStringLiteral("Close Start Page") : QStringLiteral("Close Report");
  // Used without a null check, so Create must have made acCloseTabSheet before the first update.
  window_.Action(QStringLiteral("acCloseTabSheet"))->setText(caption);
}

}  // namespace gui
