#include "gui/actions/window_run.h"

#include "reports/framework/code_handler_run.h"

#include <cstdio>
#include <vector>

#include <QAction>
#include <QEventLoop>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "foundation/app_folders.h"
#include "foundation/date_time.h"
#include "foundation/error_log.h"
#include "foundation/exceptions.h"
#include "foundation/path_utils.h"
#include "foundation/stack_trace.h"
#include "gui/shell/app_handler.h"
#include "gui/editor/editor_tabs.h"
#include "gui/shell/main_form.h"
#include "gui/shell/reopen_menu.h"
#include "gui/reports/report_pages.h"
#include "gui/reports/report_tree_adapter.h"
#include "gui/shell/status_panes.h"
#include "options/report_kinds.h"
#include "reports/framework/multi_project_handler.h"

namespace gui {

namespace {

int KindOf(const QTreeWidgetItem* item) { return static_cast<int>(NodeData(item) & 0xFF); }
int SectionOf(const QTreeWidgetItem* item) { return static_cast<int>((NodeData(item) >> 16) & 0xFF); }

void SetAllNodesDisabled(QTreeWidget* tree, bool disabled) {
  for (QTreeWidgetItemIterator it(tree); *it; ++it) (*it)->setDisabled(disabled);
}

}  // namespace

TWindowRun::TWindowRun(TMF& window) : QObject(&window), window_(window) {
  connect(&worker_, &TRunWorker::Status, this, &TWindowRun::ShowProgressCaption, Qt::QueuedConnection);
  connect(&worker_, &TRunWorker::ProgressPending, this, &TWindowRun::TakeProgress, Qt::QueuedConnection);
  connect(&worker_, &TRunWorker::ReportDone, this, &TWindowRun::EnableReportNode, Qt::QueuedConnection);
  connect(&worker_, &TRunWorker::ErrorMessage, this, [this](const QString& text) { ShowRunError(text); },
          Qt::QueuedConnection);
  connect(&worker_, &TRunWorker::Finished, this, &TWindowRun::RunFinished, Qt::QueuedConnection);
}

TWindowRun::~TWindowRun() = default;

bool TWindowRun::CanRun(const TAppHandler& app) {
  if (!app.Idle || !app.HasSession()) return false;
  if (auto* multi = app.MultiProject()) return multi->MultiOptions().Options().ProjectPaths->Count() > 0;
  return !app.Project()->GetMainFile().empty();
}

void TWindowRun::CloseReportPages() {
  if (auto* pages = qobject_cast<TReportsPageControl*>(window_.ReportsPage())) pages->CloseReportPages(false);
}

void TWindowRun::UpdateActions() { window_.UpdateActions(true); }

void TWindowRun::Run() {
  TAppHandler& app = window_.AppHandler();
  if (!CanRun(app) || worker_.Running()) return;
  app.Idle = false;
  failed_ = false;
  member_count_ = 0;
  if (auto* multi = app.MultiProject())
    for (const std::string& entry : *multi->MultiOptions().Options().ProjectPaths)
      if (entry.find_first_not_of(" \t") != std::string::npos) ++member_count_;
  UpdateActions();
  CloseReportPages();
  window_.CloseAllEditors();  // a refused close leaves that document open; the run goes on
  window_.LineCounter()->ResetCounts();
  if (app.GetProjectFileName().empty() && !Unattended() && app.Dialogs.SaveProjectAs) app.Dialogs.SaveProjectAs();
  try {
    // A project still without a name is not saved: saving would only drop
    // its changed mark, and the window would then close without asking.
    if (!app.GetProjectFileName().empty() && app.Options().AutoSave && app.IsProjectModified()) app.SaveProject();
  } catch (const std::exception& e) {
    RunFinished(QString::fromUtf8(e.what()));
    return;
  }
  try {
    CheckReportFolderBeforeRun();
  } catch (const foundation::EOwnHandledError& e) {
    RunFinished(QString::fromUtf8(e.what()), true);
    return;
  }
  DisableForAnalysis();
  try {
    worker_.Start(*app.Project());
  } catch (const std::exception& e) {
    // Out of threads: the window must not wait for a run that never began.
    RunFinished(QString::fromUtf8(e.what()));
  }
}

void TWindowRun::CheckReportFolderBeforeRun() {
  TAppHandler& app = window_.AppHandler();
  made_folders_.made.clear();
  std::string folder;
  if (auto* multi = app.MultiProject()) {
    // The multi-project's own folder lies beside it; its members lock their own.
    folder = foundation::NormalizePath(multi->MultiOptions().Options().ReportDir);
    if (!foundation::IsAbsolutePath(folder))
      folder = foundation::CombinePathCanonical(foundation::ExtractFileDir(app.GetProjectFileName()), folder);
  } else {
    folder = app.Project()->GetReportFolder();
  }
  // A folder named by an IDE variable is known only once the run has read
  // the IDE's settings; one of an unsaved project, only once it has a place.
  if (folder.find("$(") != std::string::npos || !foundation::IsAbsolutePath(folder)) return;
  reports::framework::CheckReportFolder(folder, made_folders_);
  if (!app.IsMultiProject()) app.Project()->LockReportFolder(folder);
}

void TWindowRun::Stop() {
  if (window_.AppHandler().Idle || !worker_.Running()) return;
  worker_.RequestStop();
  // Once per run: the next Run enables it again.
  window_.Action(QStringLiteral("acStopAnalysis"))->setEnabled(false);
}

void TWindowRun::DisableForAnalysis() {
  TAppHandler& app = window_.AppHandler();
  // The run frees the model the navigator points into: it lets go first.
  if (auto* editors = qobject_cast<TEditorsPageControl*>(window_.EditorsPage())) {
    editors->SetAnalysis({});
    editors->ClearNavigator();
  }
  QTreeWidget* tree = window_.ReportTree();
  SetAllNodesDisabled(tree, true);
  for (int i = 1; i <= kReopenEntryCount; ++i)
    if (QAction* a = window_.Action(QStringLiteral("Action%1").arg(i))) a->setEnabled(false);
  // Status always stays current; a report stays when it is switched on in this run.
  const int kind = app.ReportKind;
  bool stays = kind == kStatusReportKind;
  if (kind >= 3 && kind <= options::kLastProjectReportKind && !app.IsMultiProject())
    stays = app.Project()->ProjectOptions().Options().ReportOn[static_cast<std::size_t>(kind)];
  if (!stays) {
    app.ReportKind = 0;
    app.Section = 0;
  }
  window_.Action(QStringLiteral("acRunAnalysis"))->setEnabled(false);
  window_.Action(QStringLiteral("acExit"))->setEnabled(false);
  window_.Action(QStringLiteral("acStopAnalysis"))->setEnabled(true);
  report_nodes_.fill(nullptr);
  if (app.Options().EnableReportWhenDone)
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
      const int node_kind = KindOf(*it);
      if (SectionOf(*it) == 0 && node_kind >= 1 && node_kind <= options::kReportKindCount)
        report_nodes_[static_cast<std::size_t>(node_kind)] = *it;
    }
}

void TWindowRun::EnableAfterAnalysis() {
  TAppHandler& app = window_.AppHandler();
  app.Idle = true;
  SetAllNodesDisabled(window_.ReportTree(), false);
  for (int i = 1; i <= kReopenEntryCount; ++i)
    if (QAction* a = window_.Action(QStringLiteral("Action%1").arg(i))) a->setEnabled(true);
  window_.UpdateSettingsGlyph(false);
  if (auto* editors = qobject_cast<TEditorsPageControl*>(window_.EditorsPage());
      editors && app.HasSession() && (app.Project()->CodeHandler() || app.IsMultiProject())) {
    // A multi-project's members are parsed by handlers of their own: it
    // leaves nothing to browse, and the editor says so.
    const auto* code = app.Project()->CodeHandler();
    const auto* run = dynamic_cast<const reports::framework::TCodeHandlerRun*>(code);
    TEditorAnalysis analysis;
    analysis.Objects = run ? run->SourceObjects() : nullptr;
    analysis.Modules = code ? code->GetSourceModules() : nullptr;
    analysis.Parsed = analysis.Modules != nullptr;
    analysis.MultiProject = app.IsMultiProject();
    if (!analysis.MultiProject) {
      const options::TProjectOptions& o = app.Project()->ProjectOptions().Options();
      analysis.MainFile = QString::fromStdString(app.MainFilePath());
      analysis.CompilerTarget = o.Parser.Compiler;
    }
    editors->SetAnalysis(std::move(analysis));
    editors->ClearNavigator();
    editors->RefreshAfterAnalysis();
  }
  window_.Action(QStringLiteral("acRunAnalysis"))->setEnabled(true);
  window_.Action(QStringLiteral("acExit"))->setEnabled(true);
  window_.Action(QStringLiteral("acStopAnalysis"))->setEnabled(false);
  report_nodes_.fill(nullptr);
}

void TWindowRun::ShowProgressCaption(const QString& caption, const QString& text, int member) {
  // A multi-project's texts say which of its members they are about.
  const QString shown = member_count_ > 0 && member > 0
                           ? QStringLiteral("%1/%2: ").arg(member).arg(member_count_) + caption + text
                           : caption + text;
  window_.SetStatusText(shown);
  emit StatusTextShown(shown);
}

void TWindowRun::TakeProgress() {
  const TRunWorker::TProgress progress = worker_.TakeProgress();
  TLineCounterPane* counter = window_.LineCounter();
  counter->ParseLineNumber = progress.line_number;
  counter->ParseLineTotal += progress.lines_added;
  counter->DrawCounts();
}

void TWindowRun::EnableReportNode(int kind) {
  const int low = kind & 0xFF;
  if (low < 0 || low >= static_cast<int>(report_nodes_.size())) return;
  QTreeWidgetItem* node = report_nodes_[static_cast<std::size_t>(low)];
  if (!node || window_.ReportTree()->topLevelItemCount() == 0) return;
  // A Qt item under a disabled parent cannot be enabled: the group goes first.
  std::vector<QTreeWidgetItem*> chain;
  for (QTreeWidgetItem* up = node; up; up = up->parent()) chain.push_back(up);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->setDisabled(false);
  EnableChildNodes(node);
  emit ReportNodeEnabled(low);
}

void TWindowRun::ShowRunError(const QString& text, QMessageBox::Icon icon) {
  failed_ = true;
  if (Unattended()) {
    // Nobody is there to close a message box.
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    return;
  }
  // The run's own message (a parse error, "Cancelled by user") is a plain
  // message of the program, not a fault of it.
  TAppHandler& app = window_.AppHandler();
  app.Dialogs.MessageBox(&window_, QStringLiteral("CVX"), text, icon, QMessageBox::Ok);
}

void TWindowRun::RunFinished(const QString& exception_text, bool user_error) {
  TAppHandler& app = window_.AppHandler();
  EnableAfterAnalysis();
  if (!exception_text.isEmpty() && app.HasSession()) {
    // The lock file goes first, so that a folder this run made is empty.
    app.Project()->UnlockReportFolder();
    made_folders_.RemoveIfEmpty();
  }
  made_folders_.made.clear();
  if (!exception_text.isEmpty() && user_error) {
    // A folder that cannot be written or is held by another run: an error.
    ShowRunError(exception_text, QMessageBox::Critical);
    ShowProgressCaption(QStringLiteral("-"), QString());
  } else if (exception_text.isEmpty()) {
    // Stopped while the reports were written, a run leaves no error text.
    if (app.HasSession() && (!app.Project()->GetErrorText().empty() || app.Project()->CancelRequested()))
      failed_ = true;
    app.FillReportTree(window_.ReportTree());
    if (app.ReportKind == 0 || !app.Options().ReselectReport) {
      app.ReportKind = kStatusReportKind;
      app.Section = 0;
    }
    // The unattended run ends the program next: nobody would see the report.
    if (!Unattended()) {
      window_.ShowReport(app.ReportKind, app.Section);
      SelectNode(app.ReportKind, app.Section);
    }
  } else {
    failed_ = true;
    const std::string log = foundation::ExceptionLogFileName();
    const std::string message = "Exception: " + exception_text.toStdString() + app.ProjectPartOfLog();
    // The trace is the run's, taken on its own thread.
    foundation::SetLastExceptionStackTrace(worker_.FailureTrace());
    foundation::ReportException(log, message);
    if (Unattended())
      std::fprintf(stderr, "%s\n", message.c_str());
    else
      app.Dialogs.MessageBox(&window_, QStringLiteral("Error"),
                             QString::fromStdString(message) + "\n\nSee log in \"" + QString::fromStdString(log) +
                                 "\"",
                             QMessageBox::Critical, QMessageBox::Ok);
    ShowProgressCaption(QStringLiteral("-"), QString());
  }
  if (failed_ && app.HasSession()) {
    // A stopped or failed run leaves reports that are incomplete, or none:
    // they are not in synch with the settings, whatever they were before.
    app.SetSettingsChanged(true);
    window_.UpdateSettingsGlyph(false);
  }
  app.Idle = true;
  UpdateActions();
  emit RunEnded(failed_);
}

void TWindowRun::SelectNode(int kind, int section) {
  QTreeWidget* tree = window_.ReportTree();
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if (KindOf(*it) == kind && SectionOf(*it) == section) {
      tree->setCurrentItem(*it);
      return;
    }
}

bool TWindowRun::Unattended() const { return unattended_ || window_.AutoRunRequested(); }

int TWindowRun::AutoRun() {
  if (!CanRun(window_.AppHandler())) return 1;
  unattended_ = true;
  QEventLoop loop;
  bool failed = true;
  connect(this, &TWindowRun::RunEnded, &loop, [&](bool run_failed) {
    failed = run_failed;
    loop.quit();
  });
  Run();
  if (worker_.Running()) loop.exec();
  unattended_ = false;
  return failed ? 1 : 0;
}

}  // namespace gui
