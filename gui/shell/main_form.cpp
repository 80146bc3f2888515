/*
 * Builds the main window around the controller in app_handler_, which holds the options and the
 * open project, and passes events between the menu actions, the report tree, the report pages and
 * the editor tabs. FormCreate makes the widgets in dependency order, the first show event runs
 * FormShow to apply the stored layout, and StartUp then opens projects or starts the wizard. A
 * report chosen in the tree goes through report_display_ to the report pages, and a source line
 * chosen there comes back through OpenInEditor. The flag shown_ keeps the splitter moves of the
 * construction phase out of the options. Closing asks about editors and project first, and the
 * destructor writes the settings.
 */
#include "gui/shell/main_form.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <QMessageBox>

#include "foundation/app_version.h"
#include "foundation/auto_lists.h"
#include "foundation/error_log.h"
#include "foundation/exceptions.h"
#include "foundation/process.h"
#include "gui/dialogs/list_edit_dialogs_platform.h"
#include "gui/periphery/about_box.h"
#include "gui/shell/app_handler.h"
#include "gui/shell/bgr_color.h"
#include "gui/shell/delphi_bitmaps.h"
#include "gui/actions/edit_commands.h"
#include "gui/editor/editor_tabs.h"
#include "gui/shell/help_pages.h"
#include "gui/shell/help_topics.h"
#include "gui/shell/start_page.h"
#include "gui/shell/theme_icons.h"
#include "gui/actions/main_actions.h"
#include "gui/periphery/maker_addresses.h"
#include "gui/periphery/new_project_wizard.h"
#include "gui/shell/page_control.h"
#include "gui/actions/project_commands.h"
#include "gui/actions/project_factory.h"
#include "gui/shell/reopen_menu.h"
#include "gui/reports/report_display.h"
#include "gui/reports/report_pages.h"
#include "gui/reports/report_tree_view.h"
#include "gui/editor/source_editor.h"
#include "gui/shell/splitter_pane.h"
#include "gui/shell/status_panes.h"
#include "gui/periphery/version_check.h"
#include "gui/shell/wait_cursor.h"
#include "gui/actions/window_run.h"
#include "options/project_options.h"
#include "reports/framework/multi_project_handler.h"

#include <QColorDialog>
#include <QFontDialog>

namespace gui {

namespace {

constexpr int kMinWidth = 630;
constexpr int kMinHeight = 460;
constexpr int kSplitterWidth = 8;
constexpr int kCollapsedTreePercent = 30;  // where "Show Report List" reopens a tree collapsed at start
constexpr int kWizardDelayMs = 300;
constexpr int kAutoRunDelayMs = 1000;
constexpr int kPositionWidth = 14;
constexpr int kReopenHelpContext = 5;
const QColor kHotSpotHighlight(0x00, 0x80, 0x80);  // stored $808000, blue-green-red

const char* const kSettingsChangedHint =
    "The settings have changed.\r\nYou should rerun the analysis to refresh the reports";
const char* const kSettingsInSynchHint =
    "The reports are in synch with the settings.\r\nThere is no need to rerun the analysis,\r\nunless the source code "
    "has changed.";

// The conversion reads the bytes as UTF-8, as QString::fromStdString does.
QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The coordinates left and top count from the corner of the given screen area, not from the
// desktop's origin. For a window of 800 x 600 on an area of 1920 x 1040 at (0, 0), -1 in either
// coordinate gives the centred corner (560, 220). A left of 1500 would end at 2300, past 1920, so
// x becomes 0 while y is judged on its own. The size is passed through unchanged, even if it
// exceeds the screen.
QRect PlaceWindow(int left, int top, int width, int height, const QRect& screen) {
  if (left == -1 || top == -1)
    return QRect(screen.x() + (screen.width() - width) / 2, screen.y() + (screen.height() - height) / 2, width, height);
  const int x = left < 0 || left + width > screen.width() ? 0 : left;
  const int y = top < 0 || top + height > screen.height() ? 0 : top;
  return QRect(screen.x() + x, screen.y() + y, width, height);
}

// Padding to a fixed width keeps the text from shifting as the numbers grow: a position of 5
// characters gets 9 blanks in front. A text longer than 14 characters is kept whole, since
// justifying without truncation does not cut.
QString EditorPositionText(const QString& position, const QString& total) {
  return position.rightJustified(kPositionWidth, ' ') + "  Total: " + total.leftJustified(kPositionWidth, ' ');
}

TMF::TMF(QStringList parameters, QWidget* parent) : QMainWindow(parent), parameters_(std::move(parameters)) {
  FormCreate();
}

TMF::~TMF() {
  // The rules read the controller, which goes first; a run still going
  // stops before the project it reads goes.
  delete actions_;
  // UpdateActions tests this pointer, so a call that arrives during the rest of the destruction
  // does nothing.
  actions_ = nullptr;
  delete run_;
  run_ = nullptr;
  // The options live in the controller, so they are written before app_handler_ is reset. After
  // the reset WriteIniFile would return at once and the settings of this session would be lost.
  WriteIniFile();
  app_handler_.reset();
}

// The order of the steps matters. The controller comes first because everything later reads its
// options, the menus come before the tree and the viewers because these take popup menus from
// actions_, and the placement comes last, when the tool bar and status bars exist.
void TMF::FormCreate() {
  setObjectName(QStringLiteral("TMF"));
  app_handler_ = std::make_unique<TAppHandler>(this);
  // The lambda reads run_ when it is called, so it may be set here although CreateMenus creates
  // run_ later.
  AutoRun = [this] { return run_->AutoRun(); };
  ShowNewVersionNotice = [this](const QString& version) {
    gui::ShowNewVersionNotice(version, QStringLiteral("CVX"), QStringLiteral("Corvexa"),
                              TVersionNoticeUi::Standard(this));
  };
  OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  // The Help buttons of the dialogs open the same help as F1 does.
  DialogPlatform().show_help = [window = QPointer<TMF>(this)](int context) {
    if (window) window->ShowHelp(context);
  };
  UseInstalledIconTheme();
  bitmaps_ = std::make_unique<TDelphiBitmaps>();
  setMinimumSize(kMinWidth, kMinHeight);
  CreateMenus();

  // The reopen list was read newest first; adding puts each at the top.
  if (const foundation::IAutoStringList& reopen = app_handler_->GetReopenList())
    for (int i = reopen->Count() - 1; i >= 0; --i) AddToReopenMenu(Q((*reopen)[i]), reopen_menu_, reopen_actions_);
  // The loop above has copied the paths into the menu by now, and the reference to the list ended
  // with its if statement.
  app_handler_->ReleaseReopenList();

  main_splitter_ = new TVelSplitter(this);
  main_splitter_->setObjectName(QStringLiteral("MainSplitter"));
  main_splitter_->SetSplitterWidth(kSplitterWidth);
  main_splitter_->SetHotSpotVisible(true);
  main_splitter_->SetHotSpotHighlight(kHotSpotHighlight);
  // A provisional share; FormShow replaces it with the stored one once the arrangement is known.
  main_splitter_->SetPercent(25);
  setCentralWidget(main_splitter_);
  connect(main_splitter_, &TVelSplitter::Changed, this, [this] { MainSplitterChange(); });

  report_tree_ = new TCvxTreeView(nullptr, app_handler_->Options(), [this] { return TreeColours(); });
  report_tree_->SetPopupMenu(actions_->PopupMenu(QStringLiteral("TreeViewPopupMenu")));
  main_splitter_->UpperLeft()->Put(report_tree_);

  CreateStatusBars();
  CreateViewers();

  // Without a primary screen a fixed area stands in, so that the arithmetic below has a size to
  // work with.
  const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                        : QRect(0, 0, 1280, 1024);
  const options::TAppOptions& o = app_handler_->Options();
  // The placement of a maximized window is the whole screen (no frame fits
  // there): such a placement opens maximized again. Its normal placement,
  // to which the window returns when it is no longer maximized, is then
  // centred and smaller than the screen, so that its frame and its status
  // bars show whole.
  const bool maximized = o.Width >= screen.width() && o.Height >= screen.height();
  // On an area of 1920 x 1040 a maximized window gets the normal size 1440 x 780, centred at (240,
  // 130). The minimum size is the lower bound on small screens.
  const QRect place = maximized ? PlaceWindow(-1, -1, std::max(minimumWidth(), screen.width() * 3 / 4),
                                              std::max(minimumHeight(), screen.height() * 3 / 4), screen)
                                : PlaceWindow(o.Left, o.Top, o.Width, o.Height, screen);
  // QWidget::move places the outer frame while resize sets the area inside it. WriteIniFile stores
  // the same two measures, so a window that is not maximized does not grow by its frame from one
  // start to the next.
  move(place.topLeft());
  resize(place.size());
  if (maximized) setWindowState(windowState() | Qt::WindowMaximized);
  tool_bar_->setVisible(o.ShowToolbar);
  // Setting the check emits toggled but not triggered, so the handler of acShowToolbar does not
  // run and visibility has to be set separately.
  Action(QStringLiteral("acShowToolbar"))->setChecked(o.ShowToolbar);
  setWindowTitle(app_handler_->GetMainCaption());
}

// The command objects exist before TMainActions is made from this window, and Create has to run
// before anything is looked up by name: ArrangeGroup here and the actions in ConnectActions are
// found by their object names.
void TMF::CreateMenus() {
  run_ = new TWindowRun(*this);
  edit_commands_ = new TEditCommands(*this);
  project_commands_ = new TProjectCommands(*this);
  project_commands_->SaveFocusedDocument = [this] { return edit_commands_->SaveFocusedDocument(); };
  // FormCreate hands these actions to AddToReopenMenu after this method returns, so all of them
  // must exist by then, including those for which no recent project is known yet. They are named
  // from Action1 upwards.
  for (int i = 0; i < kReopenEntryCount; ++i) {
    auto* action = new QAction(this);
    action->setObjectName(QStringLiteral("Action%1").arg(i + 1));
    action->setProperty(kHelpContextProperty, kReopenHelpContext);
    // Choosing a reopen entry is also a moment at which a waiting version notice is shown.
    connect(action, &QAction::triggered, this, [this] { ActionManagerExecute(); });
    reopen_actions_[static_cast<std::size_t>(i)] = action;
  }
  actions_ = new TMainActions(*this);
  actions_->Create();
  reopen_menu_ = actions_->ReopenMenu();
  tool_bar_ = actions_->ToolBar();
  arrange_group_ = findChild<QActionGroup*>(QStringLiteral("ArrangeGroup"));
  ConnectActions();
  project_commands_->Connect();
  edit_commands_->Connect();

  // The window sees F1 before its controls do.
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  // The window context lets the shortcut fire whichever child has the focus, as long as this
  // window is the active one.
  f1->setContext(Qt::WindowShortcut);
  connect(f1, &QShortcut::activated, this, [this] { ShowHelp(CurrentHelpContext()); });
}

void TMF::ConnectActions() {
  // Handlers hang on triggered, which a user's choice or trigger() emits but setChecked does not.
  // Code that merely brings a check mark in line with the window therefore uses setChecked, and
  // code that wants the effect as well uses trigger().
  auto on = [this](const char* name, auto&& handler) {
    connect(Action(QString::fromLatin1(name)), &QAction::triggered, this, handler);
  };
  on("acExit", [this] {
    if (!app_handler_->Idle) return;
    // The flag is set before close() because closeEvent runs inside that call. If the user or a
    // running job refuses the close, closeEvent clears it again.
    closing_ = true;
    close();
  });
  on("acShowReportTree", [this](bool checked) {
    if (checked)
      main_splitter_->RestoreHotSpot();
    else
      main_splitter_->CloseHotSpot();
  });
  // This marks the tree as shown without moving the splitter, since setChecked does not run the
  // handler above.
  Action(QStringLiteral("acShowReportTree"))->setChecked(true);
  on("acShowEditors", [this](bool checked) {
    if (checked) {
      // The editor side opens only when sources are viewed in the internal editor; with another
      // view mode the splitter stays as it is.
      if (app_handler_->Options().SourceViewMode == options::Code(options::TSourceViewMode::kInternalEditor))
        viewer_splitter_->RestoreHotSpot();
    } else {
      viewer_splitter_->CloseHotSpot();
      viewer_splitter_->SetHotSpotVisible(false);
    }
  });
  on("acShowToolbar", [this](bool checked) {
    tool_bar_->setVisible(checked);
    app_handler_->Options().ShowToolbar = checked;
  });
  const TArrangement kArrangements[] = {TArrangement::kReportsLeftViewerRight, TArrangement::kReportsTopViewerBottom,
                                        TArrangement::kViewerLeftReportsRight, TArrangement::kViewerTopReportsBottom};
  // Action i of the group belongs to entry i of the table. Arrange checks the action at the enum
  // value minus one, so the order of the group, this table and the enum's numbers have to agree;
  // reordering one of them alone would mark the wrong menu entry.
  for (int i = 0; i < 4; ++i) {
    const TArrangement arrangement = kArrangements[i];
    connect(arrange_group_->actions().at(i), &QAction::triggered, this, [this, arrangement] { Arrange(arrangement); });
  }
  on("acHelpContents", [this] { ShowHelp(kHelpContentsContext); });
  on("acBrowseVelmora", [] { foundation::BrowseUrl(kMakerHomePage); });
  on("acCheckVersion", [this] {
    if (!app_handler_->Idle) return;
    // The version page is the one the preferences name, as for the start-up check.
    CheckForNewVersion(Q(app_handler_->Options().VersionCheckUrl), QStringLiteral("CVX"), QStringLiteral("Corvexa"),
                       TVersionNoticeUi::Standard(this), foundation::GetAppVersionNumbers());
    // The user has just had an answer to the version question, so a notice left by the background
    // check is dropped instead of appearing at a later action.
    pending_notice_.clear();
  });
  on("acAbout", [this] {
    const auto v = foundation::GetAppVersionNumbers();
    ShowAboutBox(Q(foundation::GetAppCopyright()), Q(foundation::GetAppBuildDate()), QStringLiteral("Corvexa"),
                 QStringLiteral("%1.%2.%3.%4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]), this);
  });
  on("acRunAnalysis", [this] { run_->Run(); });
  on("acStopAnalysis", [this] { run_->Stop(); });
  on("acSelectReportFont", [this] {
    QFontDialog dialog(this);
    app_handler_->SelectReportViewerFont(dialog);
  });
  on("acSelectReportColor", [this] {
    QColorDialog dialog(this);
    app_handler_->SelectReportViewerColor(dialog);
  });
  on("acSelectEditorFont", [this] {
    QFontDialog dialog(this);
    app_handler_->SelectEditorFont(dialog);
  });
  on("acSelectEditorColor", [this] {
    QColorDialog dialog(this);
    app_handler_->SelectEditorColor(dialog);
  });
  on("acSelectEditorReadOnlyColor", [this] {
    QColorDialog dialog(this);
    app_handler_->SelectEditorReadOnlyColor(dialog);
  });
  on("acSelectReportTreeFont", [this] {
    QFontDialog dialog(this);
    app_handler_->SelectReportTreeFont(report_tree_, dialog);
  });
  on("acSelectReportTreeColor", [this] {
    QColorDialog dialog(this);
    app_handler_->SelectReportTreeColor(report_tree_, dialog);
  });
  on("acDisplayRoot", [this] { CollapseAll(report_tree_); });
  on("acDisplayReportSections", [this] { ExpandAll(report_tree_); });
  on("acDisplayReportGroups", [this] { report_tree_->ShowReportGroups(); });
  on("acDisplayReports", [this] { report_tree_->ShowReports(); });
}

// With force the flag is handed on to UpdateAll. Once the destructor has deleted the actions the
// call has no effect.
void TMF::UpdateActions(bool force) {
  if (actions_) actions_->UpdateAll(force);
}

void TMF::CreateStatusBars() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("MainStatusBar"));
  copyright_pane_ = new TVelStatusPane;
  copyright_pane_->setObjectName(QStringLiteral("CopyrightPane"));
  copyright_pane_->setAlignment(Qt::AlignCenter);
  copyright_pane_->setFixedWidth(208);
  copyright_pane_->SetCaption(Q(foundation::GetAppCopyright()));
  settings_pane_ = new TVelGlyphStatus;
  settings_pane_->setObjectName(QStringLiteral("SettingsPane"));
  settings_pane_->setFixedWidth(22);
  compiler_pane_ = new TCompilerStatusPane;
  compiler_pane_->setObjectName(QStringLiteral("CompilerPane"));
  compiler_pane_->setFixedWidth(180);
  status_pane_ = new TVelStatusPane;
  status_pane_->setObjectName(QStringLiteral("StatusPane"));
  status_pane_->setMinimumWidth(40);
  line_counter_ = new TLineCounterPane;
  line_counter_->setObjectName(QStringLiteral("LineCounterPane"));
  line_counter_->setFixedWidth(170);
  line_counter_->SetPrefix(QStringLiteral(" Line:") + QString(22, ' '));
  line_counter_->DrawCounts();
  bar->addWidget(copyright_pane_);
  bar->addWidget(settings_pane_);
  bar->addWidget(compiler_pane_);
  // The stretch factor gives this pane the width that the fixed panes leave over; the line
  // counter, as a permanent widget, stays at the right end.
  bar->addWidget(status_pane_, 1);
  bar->addPermanentWidget(line_counter_);
  SetStatusText(QStringLiteral("-"));
}

// Pages and editors are built before the objects that refer to them: report_display_ takes
// references to the tree and the report pages, and the controller receives both page controls
// through its ReportsPage and EditorsPage members. The callbacks mostly capture this and read the
// members when they run.
void TMF::CreateViewers() {
  viewer_splitter_ = new TVelSplitter;
  viewer_splitter_->setObjectName(QStringLiteral("ViewerSplitter"));
  viewer_splitter_->SetOrientation(TOrientation::kVertical);
  viewer_splitter_->SetSplitterWidth(kSplitterWidth);
  viewer_splitter_->SetHotSpotVisible(false);
  // With kMax the hot spot collapses the second pane, here the editors, so closing it leaves the
  // whole height to the reports.
  viewer_splitter_->SetHotSpotDirection(THotSpotDirection::kMax);
  viewer_splitter_->SetPercent(50);
  main_splitter_->LowerRight()->Put(viewer_splitter_);
  connect(viewer_splitter_, &TVelSplitter::Changed, this, [this] { ViewerSplitterChange(); });

  reports_page_ = new TReportsPageControl(
      nullptr, [this](TVelWebBrowser*, bool back, bool forward) { BrowserNavigationChanged(back, forward); },
      actions_->PopupMenu(QStringLiteral("ViewerPopupMenu")), app_handler_->Options());
  viewer_splitter_->UpperLeft()->Put(reports_page_);
  app_handler_->ReportsPage = reports_page_;
  if (app_handler_->Options().ShowStartPage) ShowStartPage();
  // The recent projects change while the program runs.
  connect(reports_page_, &QTabWidget::currentChanged, this, [this] { RefreshStartPage(); });
  report_display_ = new TReportDisplay(*app_handler_, *report_tree_, *reports_page_, this);
  report_display_->Closing = [this] { return Closing(); };
  report_display_->ShowStatus = [this](const QString& text) { SetStatusText(text); };
  report_display_->NavigationChanged = [this](bool back, bool forward) { BrowserNavigationChanged(back, forward); };
  connect(report_tree_, &QTreeWidget::itemClicked, this, [this] { report_display_->ReportTreeClick(); });
  // Both signals are needed: moving with the keyboard changes the current item without a click,
  // and a click on the item that is already current emits no change. A click on a different item
  // emits both, so ReportTreeClick has to bear being called twice for one item.
  connect(report_tree_, &QTreeWidget::currentItemChanged, this, [this] { report_display_->ReportTreeClick(); });

  editor_status_bar_ = new QStatusBar;
  editor_status_bar_->setObjectName(QStringLiteral("EditorStatusBar"));
  editor_status_bar_->setSizeGripEnabled(false);
  position_pane_ = new TVelStatusPane;
  position_pane_->setObjectName(QStringLiteral("PositionPane"));
  position_pane_->setAlignment(Qt::AlignCenter);
  position_pane_->setFixedWidth(260);
  write_state_pane_ = new TVelStatusPane;
  write_state_pane_->setObjectName(QStringLiteral("WriteStatePane"));
  write_state_pane_->setAlignment(Qt::AlignCenter);
  write_state_pane_->setFixedWidth(70);
  file_pane_ = new TVelStatusPane;
  file_pane_->setObjectName(QStringLiteral("FilePane"));
  editor_status_bar_->addWidget(position_pane_);
  editor_status_bar_->addWidget(write_state_pane_);
  editor_status_bar_->addWidget(file_pane_, 1);

  // The editor tabs, with the controller's backup thread.
  auto* editors = new TEditorsPageControl(
      nullptr, app_handler_->Options(), app_handler_->BackupThread.get(),
      [this](QWidget* control) {
        // The control in front may be null or no editor at all. The cast then gives null and
        // EditorChanged receives an empty name, which it takes as no file being in front.
        auto* view = qobject_cast<TCvxEditorView*>(control);
        EditorChanged(view ? view->Document()->FileName : QString(), view && view->isReadOnly());
        // Another document in front: its caret and line count, not the last one's.
        if (view) ShowEditorPositionLater(view);
      },
      actions_->PopupMenu(QStringLiteral("EditorPopupMenu")));
  // The editor reports caret moves from inside its own painting; the panes
  // repaint at once, so they take the news after that paint has ended (and
  // only while the view still exists).
  connect(editors, &TEditorsPageControl::PositionChanged, this, &TMF::ShowEditorPositionLater);
  // closeEvent asks through this hook, and a false result keeps the window open.
  CloseAllEditors = [editors] { return editors->CloseAllEditors(false); };
  editors->ProjectMainFile = [this] {
    return QString::fromStdString(app_handler_->MainFilePath());
  };
  // Appearance choices reach every open view.
  const auto apply_editor_options = [this, editors] {
    // A tab that is not an editor sheet, or a sheet without a view, is skipped; a view opened
    // later is not touched by this loop.
    for (int i = 0; i < editors->count(); ++i)
      if (auto* sheet = qobject_cast<TEditorTabSheet*>(editors->widget(i)); sheet && sheet->View())
        sheet->View()->ApplyOptions(app_handler_->Options());
  };
  app_handler_->ViewHooks.EditorColorsChanged = apply_editor_options;
  app_handler_->ViewHooks.EditorFontChanged = apply_editor_options;
  app_handler_->ViewHooks.EditorOptionsChanged = apply_editor_options;
  app_handler_->ViewHooks.ViewerColorChanged = [this] { reports_page_->ApplyViewerOptions(); };
  app_handler_->ViewHooks.ViewerFontChanged = [this] { reports_page_->ApplyViewerOptions(); };
  // A report line names a line of the text as analysed.
  report_display_->OpenInEditor = [this, editors](const std::string& file, int line0) {
    // A file that cannot be opened is reported in the status pane. The exception must not travel
    // further, because Qt does not support exceptions passing through its event and signal
    // handling.
    try {
      editors->OpenFileAt(QString::fromStdString(file), line0, true);
      QAction* show_editors = Action(QStringLiteral("acShowEditors"));
      // Its rule (the editor tabs have pages) may not have run since the
      // first page opened; a disabled action would not trigger.
      show_editors->setEnabled(editors->count() > 0);
      // Triggering flips the check and runs the handler, which opens the editor side. If the
      // action were already checked, the same call would close it, hence the test.
      if (!show_editors->isChecked()) show_editors->trigger();
    } catch (const std::exception& e) {
      SetStatusText(QString::fromStdString(e.what()));
    }
  };
  editors_page_ = editors;
  viewer_splitter_->LowerRight()->Put(editors_page_);
  viewer_splitter_->LowerRight()->Put(editor_status_bar_);
  editor_status_bar_->hide();  // until a file opens in the editor
  app_handler_->EditorsPage = editors_page_;
}

// The search covers all descendants and goes by object name, so an action is reachable once it has
// been created under this window; an unknown name gives null. Renaming an action's object silently
// breaks the callers that use the old name.
QAction* TMF::Action(const QString& name) const { return findChild<QAction*>(name); }

QMenu* TMF::Menu(const QString& name) const { return findChild<QMenu*>(name); }

void TMF::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // A window also gets show events later, for example when it is shown again after being hidden.
  // FormShow sets shown_, so the stored layout is applied once.
  if (!shown_) FormShow();
}

void TMF::FormShow() {
  options::TAppOptions& o = app_handler_->Options();
  if (o.InformNewVersions) CheckVersionInBackground();
  // The half share is set before the collapse, as the editor side starts closed whatever its last
  // state was.
  viewer_splitter_->SetPercent(50);
  viewer_splitter_->CloseHotSpot();
  Action(QStringLiteral("acShowEditors"))->setChecked(false);
  // The arrangement decides on which side the tree stands, and SetTreeShare mirrors the percentage
  // by that side. In the reverse order a stored share of 25 could be given to the viewers.
  ApplyArrangement(o.Arrangement);
  SetTreeShare(o.SplitterPos);
  // A share of 0 or 1 means the tree was collapsed at the last exit. It first gets a usable share
  // and is then closed, so that showing it again does not open a pane of no width.
  if (TreeShare() <= 1) {
    SetTreeShare(kCollapsedTreePercent);
    main_splitter_->CloseHotSpot();
  }
  Action(QStringLiteral("acShowReportTree"))->setChecked(!main_splitter_->HotSpotClosed());
  // Set after the splitters have settled: until then MainSplitterChange and ViewerSplitterChange
  // return early, and the stored positions are not overwritten by intermediate ones.
  shown_ = true;
  // What may ask the user something waits until the window is painted, and
  // each question waits for the one before.
  QTimer::singleShot(0, this, [this] { StartUp(); });
}

void TMF::StartUp() {
  // The window system shows the window a little after show(); waiting is
  // bounded, so that a platform that never reports it still starts.
  constexpr int kExposeWaitMs = 20;
  // With 100 steps of 20 ms the wait lasts about 2 seconds at most. The counter moves only while
  // the window exists and is not exposed, because the conditions before it are tested first.
  constexpr int kExposeWaitSteps = 100;
  if (windowHandle() && !windowHandle()->isExposed() && expose_waits_++ < kExposeWaitSteps) {
    QTimer::singleShot(kExposeWaitMs, this, [this] { StartUp(); });
    return;
  }
  options::TAppOptions& o = app_handler_->Options();
  repaint();
  // A single parameter is taken as the project to open and takes precedence over the stored
  // project. The last project is loaded only if the preference asks for it, its path is known and
  // the wizard is not due, since the wizard would start a project of its own.
  if (parameters_.size() == 1)
    OpenProjectFile(parameters_[0]);
  else if (o.LoadProject && !o.ShowWizard && !o.CurrentProjectPath.empty())
    OpenProjectFile(Q(o.CurrentProjectPath));
  // Opening a project changes what the caption should say, so it is fetched again.
  setWindowTitle(app_handler_->GetMainCaption());
  // Only the exact switch counts: "/auto" opens nothing.
  if (AutoRunRequested()) {
    OpenProjectFile(parameters_[0]);
    // The run starts from a timer, so StartUp returns to the event loop first and the window can
    // handle its pending events.
    QTimer::singleShot(kAutoRunDelayMs, this, [this] { AutoRunTimer(); });
  } else if (o.ShowWizard) {
    QTimer::singleShot(kWizardDelayMs, this, [this] { RunStartUpWizard(); });
  }
  started_up_ = true;
}

void TMF::CheckVersionInBackground() {
  // The network question runs on its own thread; its answer is posted back,
  // so that the options and the window are touched on this thread only.
  // The version page is a preference; without one the check is off and no
  // request is made.
  const std::string url = app_handler_->Options().VersionCheckUrl;
  // A GetNewerVersion hook replaces the request to the page, so with a hook set the check also
  // runs without an address.
  if (!app_handler_->GetNewerVersion && url.empty()) return;
  // The thread works on its own copies of the address and the hook and does not use the window.
  // The window is used only in the posted function, which runs on the application's thread, where
  // it is also destroyed; testing the QPointer there leaves no gap between the test and the use.
  // The thread is detached, so closing the window does not wait for a slow network.
  std::thread([this, url, ask = app_handler_->GetNewerVersion, alive = QPointer<TMF>(this)] {
    const std::string newest = ask ? ask() : gui::GetNewerVersion(Q(url), false).toStdString();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this, alive, newest] {
          if (!alive) return;
          const std::string notice = app_handler_->GetNewVersionNotice(newest);
          if (!notice.empty()) pending_notice_ = Q(notice);
        },
        Qt::QueuedConnection);
  }).detach();
}

void TMF::ActionManagerExecute() {
  if (pending_notice_.isEmpty()) return;
  const QString notice = pending_notice_;
  // The text is copied and cleared before it is shown. If showing it runs a dialog with its own
  // event loop, another action triggered meanwhile finds nothing waiting and does not show the
  // notice twice.
  pending_notice_.clear();
  if (ShowNewVersionNotice) ShowNewVersionNotice(notice);
}

void TMF::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // An editor side left without editors closes.
  QAction* show_editors = Action(QStringLiteral("acShowEditors"));
  // The test of shown_ comes first because a resize can arrive before the viewers are complete.
  // Triggering the checked action unchecks it and collapses the editor side.
  if (shown_ && editors_page_->count() == 0 && show_editors->isChecked()) show_editors->trigger();
}

void TMF::closeEvent(QCloseEvent* event) {
  // The order of the tests is the order of the questions. While the controller is busy nothing is
  // asked, a refusal by the editors skips the question about the project, and a true result of
  // QuerySaveProject means that the close is cancelled.
  if (!app_handler_->Idle || !CloseAllEditors() || (app_handler_->HasSession() && app_handler_->QuerySaveProject())) {
    closing_ = false;
    event->ignore();
    return;
  }
  event->accept();
}

void TMF::WriteIniFile() {
  if (!app_handler_) return;
  foundation::TAutoStringList reopen;
  // The paths are taken in menu order, newest at the top, which is the order FormCreate expects
  // when it refills the menu from the end.
  for (const QString& path : ReopenMenuPaths(reopen_menu_)) reopen.Add(path.toStdString());
  QRect frame = frameGeometry();
  QSize size = this->size();
  // Maximized, the window is placed on the whole screen, which tells the
  // next start to maximize it.
  if (isMaximized() && screen()) {
    // On a screen with an available area of 1920 x 1040 exactly these numbers are stored, and the
    // next start maximizes because they reach the width and height of the screen.
    frame = screen()->availableGeometry();
    size = frame.size();
  }
  // The height goes before the width in this call, unlike in most Qt functions; both are ints, so
  // a swap would compile.
  app_handler_->AppOptions().WriteIniFile(&reopen, frame.x(), frame.y(), size.height(), size.width());
}

void TMF::SetStatusText(const QString& text) { status_pane_->SetCaption(text); }

// With force the panel shows the changed state even if the controller reports no changed settings.
// Without a session there is nothing to compare and the glyph disappears.
void TMF::UpdateSettingsGlyph(bool force) {
  if (!app_handler_->HasSession()) {
    settings_pane_->ClearGlyph();
    return;
  }
  if (app_handler_->SettingsChanged() || force)
    settings_pane_->SetGlyph(SettingsGlyph(kSettingsChangedImage), QString::fromLatin1(kSettingsChangedHint));
  else
    settings_pane_->SetGlyph(SettingsGlyph(kSettingsInSynchImage), QString::fromLatin1(kSettingsInSynchHint));
}

// A multi-project has no single compiler target to show, so the pane is cleared for it just as
// when no session is open.
void TMF::UpdateCompilerPane() {
  if (app_handler_->HasSession() && !app_handler_->IsMultiProject()) {
    const int target = app_handler_->Project()->ProjectOptions().Options().Parser.Compiler;
    compiler_pane_->SetCompilerTarget(target, bitmaps_->FTargetImageList().at(TargetImageIndex(target)));
  } else {
    compiler_pane_->ClearTarget();
  }
}

void TMF::EditorChanged(const QString& file, bool read_only) {
  if (!file.isEmpty()) {
    editor_status_bar_->show();
    // The path is shortened in the middle, which keeps its start and the file name readable, with
    // 20 pixels left free. It is measured against the pane's present width; the tool tip holds the
    // full path.
    file_pane_->SetCaption(file_pane_->fontMetrics().elidedText(file, Qt::ElideMiddle, file_pane_->width() - 20));
    file_pane_->setToolTip(file);
    write_state_pane_->SetCaption(read_only ? QStringLiteral("Read only") : QStringLiteral("Writable"));
    return;
  }
  QAction* show_editors = Action(QStringLiteral("acShowEditors"));
  // No file in front can also mean that another tab is about to come forward, so the editor side
  // closes only when no tab is left.
  if (editors_page_->count() == 0 && show_editors->isChecked()) show_editors->trigger();
}

void TMF::ShowEditorPositionLater(TCvxEditorView* view) {
  // The position is read when the timer fires, not when the signal came, so several moves in a row
  // end with the latest caret position on display.
  QTimer::singleShot(0, this, [this, view = QPointer<TCvxEditorView>(view)] {
    if (!view) return;
    QString position, total;
    view->GetCaretPosText(position, total);
    UpdateEditorPosition(position, total);
  });
}

void TMF::UpdateEditorPosition(const QString& position, const QString& total) {
  position_pane_->SetCaption(EditorPositionText(position, total));
}

void TMF::ApplyArrangement(int arrangement) {
  // Numbers outside 1 to 4 are ignored and the present layout stays, which guards the cast and the
  // index into the group's actions.
  if (arrangement >= 1 && arrangement <= 4) Arrange(static_cast<TArrangement>(arrangement));
}

void TMF::ArrangeReportsLeftViewerRight() { Arrange(TArrangement::kReportsLeftViewerRight); }
void TMF::ArrangeReportsTopViewerBottom() { Arrange(TArrangement::kReportsTopViewerBottom); }
void TMF::ArrangeViewerLeftReportsRight() { Arrange(TArrangement::kViewerLeftReportsRight); }
void TMF::ArrangeViewerTopReportsBottom() { Arrange(TArrangement::kViewerTopReportsBottom); }

// Puts the tree and the viewers into the two panes in the order and direction asked for, then
// stores the choice and marks its menu entry. Both widgets are placed anew each time, even if they
// stay on their side.
void TMF::Arrange(TArrangement arrangement) {
  const bool side_by_side = arrangement == TArrangement::kReportsLeftViewerRight ||
                            arrangement == TArrangement::kViewerLeftReportsRight;
  const bool reports_first = arrangement == TArrangement::kReportsLeftViewerRight ||
                             arrangement == TArrangement::kReportsTopViewerBottom;
  // Read before the hot spot direction changes, because TreeShare derives the tree's side from it.
  // A tree at 25 percent on the left has splitter position 25; moved to the right it needs
  // position 75, which SetTreeShare computes from the saved 25.
  const int tree_share = TreeShare();
  main_splitter_->SetOrientation(side_by_side ? TOrientation::kHorizontal : TOrientation::kVertical);
  // The hot spot always collapses the report tree's pane.
  main_splitter_->SetHotSpotDirection(reports_first ? THotSpotDirection::kMin : THotSpotDirection::kMax);
  main_splitter_->Pane(reports_first ? 1 : 2)->Put(report_tree_);
  main_splitter_->Pane(reports_first ? 2 : 1)->Put(viewer_splitter_);
  // The tree keeps its share when it changes sides.
  if (!main_splitter_->HotSpotClosed()) SetTreeShare(tree_share);
  app_handler_->Options().Arrangement = static_cast<int>(arrangement);
  // Checking the action does not emit triggered, so this does not call Arrange again.
  arrange_group_->actions().at(static_cast<int>(arrangement) - 1)->setChecked(true);
}

// The hot spot direction is the one record of the tree's side. Code that changes the direction
// without moving the tree makes TreeShare and SetTreeShare count the wrong pane.
bool TMF::TreeFirst() const { return main_splitter_->HotSpotDirection() == THotSpotDirection::kMin; }

int TMF::TreeShare() const {
  if (main_splitter_->HotSpotClosed()) return 0;  // the bar stops short of the far end
  // With the tree in the second pane a splitter at 70 percent leaves it 30.
  return TreeFirst() ? main_splitter_->Percent() : 100 - main_splitter_->Percent();
}

// The counterpart of TreeShare: a share that is set here is read back from there as long as the
// hot spot is open.
void TMF::SetTreeShare(int percent) { main_splitter_->SetPercent(TreeFirst() ? percent : 100 - percent); }

void TMF::MainSplitterChange() {
  if (!shown_) return;
  // Stored as the tree's share, so that a collapsed tree (0) is known in
  // every layout, also when it sits at the far end.
  app_handler_->Options().SplitterPos = TreeShare();
  // Dragging or collapsing the bar changes the tree without the menu, so the check mark follows
  // here; as setChecked does not trigger the action, the splitter is not moved in return.
  Action(QStringLiteral("acShowReportTree"))->setChecked(TreeShare() != 0 && !main_splitter_->HotSpotClosed());
}

void TMF::ViewerSplitterChange() {
  if (shown_) app_handler_->Options().SourceSplitterPos = viewer_splitter_->Percent();
}

// The comparison respects upper and lower case, and the project path has to come first. A single
// parameter is never a switch.
bool TMF::AutoRunRequested() const { return parameters_.size() >= 2 && parameters_[1] == QLatin1String("/AUTO"); }

int TMF::CurrentHelpContext() const { return ReportHelpContext(app_handler_->ReportKind, app_handler_->Section); }

void TMF::ShowHelp(int context) {
  // The context is recorded before the page is looked up, so it is kept even if no help can be
  // shown.
  last_help_context_ = context;
  const QUrl address = HelpAddress(context, Q(app_handler_->HelpFile));
  if (address.isEmpty()) {
    app_handler_->Dialogs.MessageBox(this, QStringLiteral("Help"),
                                     "The help pages cannot be written to " + HelpFolder() + ".",
                                     QMessageBox::Warning, QMessageBox::Ok);
    return;
  }
  // A false result means that the system found no way to open the address. The message then names
  // the page as a local path, so that the user can open it by hand.
  if (OpenUrl(address)) return;
  app_handler_->Dialogs.MessageBox(
      this, QStringLiteral("Help"),
      "No program on this computer opens help pages, so the help (context " + QString::number(context) +
          ") cannot be shown here.\nOpen it in a web browser: " + address.toString(QUrl::PreferLocalFile),
      QMessageBox::Information, QMessageBox::Ok);
}

// Gathers the facts afresh at each call, so a page built from them shows the recent projects as
// the menu lists them at that moment.
static TStartPageFacts StartFacts(const QMenu* reopen_menu) {
  TStartPageFacts facts;
  facts.recent_projects = ReopenMenuPaths(reopen_menu);
  facts.report_folder = QString::fromStdString(options::DefaultProjectReportDir());
  facts.rule_sheets_folder = RuleSheetsFolder();
  facts.help_folder = HelpFolder();
  return facts;
}

void TMF::ShowStartPage() {
  // One start page at a time is enough; a second call leaves the existing one as it is.
  if (reports_page_->StartPage()) return;
  reports_page_->AddStartPage(Menu(QStringLiteral("StartPagePopupMenu")), StartPageHtml(StartFacts(reopen_menu_)),
                              [this](const QUrl& link) { StartLinkClicked(link); });
}

void TMF::RefreshStartPage() {
  TStartBrowserTabSheet* page = reports_page_ ? reports_page_->StartPage() : nullptr;
  // A start page behind another tab is not rebuilt. It is refreshed when it comes to the front,
  // through the currentChanged connection made in CreateViewers.
  if (page && reports_page_->currentWidget() == page) page->Navigate(StartPageHtml(StartFacts(reopen_menu_)));
}

void TMF::StartLinkClicked(const QUrl& link) {
  const TStartLink start = ParseStartLink(link);
  const auto trigger = [this](const char* action) {
    // The links follow the same rules as the menu: a disabled action does nothing when its link is
    // clicked.
    if (QAction* a = Action(QString::fromLatin1(action)); a && a->isEnabled()) a->trigger();
  };
  switch (start.command) {
    case TStartCommand::kNewProject: trigger("acNewProject"); break;
    case TStartCommand::kNewMultiProject: trigger("acNewMultiProject"); break;
    case TStartCommand::kOpen: trigger("acOpenProject"); break;
    case TStartCommand::kOpenProject:
      // This call goes past the actions and their enabled state, so it tests for a busy controller
      // itself.
      if (app_handler_->Idle) OpenProjectFile(start.path);
      break;
    case TStartCommand::kShowFolder: app_handler_->OpenFolderInExplorer(start.path.toStdString()); break;
    case TStartCommand::kNone: break;
  }
  // A command may have opened a project and so changed the recent list. The parsed link is a local
  // value, so rebuilding the page does not disturb it.
  RefreshStartPage();
}

bool TMF::CloseProject() { return project_commands_->CloseProject(); }

bool TMF::OpenProjectFile(const QString& file) { return project_commands_->OpenProjectFile(file); }

void TMF::OpenProjectDialog() {
  if (app_handler_->Idle) project_commands_->Open();
}

void TMF::AutoRunTimer() {
  const int code = AutoRun();
  // The result of the run becomes the exit code of the program. Leaving the event loop this way
  // sends no close event, so the questions in closeEvent do not hold up an unattended run.
  QCoreApplication::exit(code);
}

void TMF::ShowReport(int kind, int section) { report_display_->ShowReport(kind, section); }

void TMF::BrowserNavigationChanged(bool can_go_back, bool can_go_forward) {
  if (QAction* back = Action("acBack")) back->setEnabled(can_go_back);
  if (QAction* forward = Action("acForward")) forward->setEnabled(can_go_forward);
}

// Without a project there are no colours to give and the result is empty. A multi-project's own
// options take precedence over those of the single project; the generic lambda serves both option
// types because their colour members have the same names.
std::optional<TTreeColours> TMF::TreeColours() const {
  if (!app_handler_->Project()) return std::nullopt;
  const auto colours = [](const auto& o) {
    return TTreeColours{ColorFromBgr(o.TreePlusDeltaColor), ColorFromBgr(o.TreeMinusDeltaColor),
                        ColorFromBgr(o.TreeNeutralDeltaColor), ColorFromBgr(o.TreeHiLiColor)};
  };
  if (const auto* multi = app_handler_->MultiProject()) return colours(multi->MultiOptions().Options());
  return colours(app_handler_->Project()->ProjectOptions().Options());
}

void TMF::RunStartUpWizard() {
  // The wizard at start ends as File > Run Wizard does: Save Project As,
  // the run and its Status report.
  if (app_handler_->HasSession() || !app_handler_->Idle) return;
  project_commands_->RunWizard();
}

}  // namespace gui
