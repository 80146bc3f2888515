/*
 * Carries out the main window's project commands, from new and open through save to close, the
 * wizard and the preferences. Connect ties them to the window's actions behind an idle check.
 * Opening and creating both go through StartProject, which closes the current project with
 * CloseProject before it installs a new session in the window's TAppHandler. That handler holds
 * the session, the options and the selected report kind and section; the code here then brings the
 * report tree, caption, panes and Reopen menu into line with them. Questions to the user go
 * through replaceable function members or the handler, and a cancelled one ends the command.
 */
#include "gui/actions/project_commands.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QTreeWidget>

#include "foundation/exceptions.h"
#include "foundation/text_file.h"
#include "gui/shell/app_handler.h"
#include "gui/shell/main_form.h"
#include "gui/periphery/new_project_wizard.h"
#include "gui/actions/project_factory.h"
#include "gui/shell/reopen_menu.h"
#include "gui/shell/status_panes.h"
#include "gui/shell/wait_cursor.h"
#include "gui/actions/window_run.h"
#include "options/report_kinds.h"

namespace gui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The suffix is compared in lower case, so "A.CVP" stays as it is for a single project. For a
// multi-project "a.cvp" loses its last three characters, keeps the dot and becomes "a.cvm". An
// unrelated suffix counts as part of the name: "my.proj" becomes "my.proj.cvp".
QString WithProjectExtension(const QString& file, bool multi) {
  const QString wanted = multi ? QStringLiteral("cvm") : QStringLiteral("cvp");
  const QString other = multi ? QStringLiteral("cvp") : QStringLiteral("cvm");
  const QFileInfo info(file);
  const QString suffix = info.suffix().toLower();
  if (suffix == wanted) return file;
  // The other kind's extension would open the file as the other kind.
  if (suffix == other) return file.left(file.size() - suffix.size()) + wanted;
  return file + "." + wanted;
}

TProjectCommands::TProjectCommands(TMF& window) : QObject(&window), window_(window) {
  AskOpenFileName = [this] {
    QFileDialog dialog(&window_, QStringLiteral("Open"));
    window_.AppHandler().PrepareOpenDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
  };
  AskSaveFileName = [this] {
    QFileDialog dialog(&window_, QStringLiteral("Save Project As"));
    // The dialog names the file type and its extension: a multi-project's
    // is .cvm, and the dialog adds it to a name typed without one.
    window_.AppHandler().PrepareSaveDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
  };
  ShowWizard = [this](options::TAppOptions& app, options::TProjectOptions& project) {
    return ShowAnalyzerWizard(app, project, &window_);
  };
}

bool TProjectCommands::Idle() const { return window_.AppHandler().Idle; }

void TProjectCommands::Connect() {
  // Looks an action up by name and skips a name the window does not have. The handler is captured
  // by copy because it runs long after this call has returned.
  auto on = [this](const char* name, auto&& handler) {
    if (QAction* a = window_.Action(QString::fromLatin1(name)))
      connect(a, &QAction::triggered, this, [this, handler] {
        // A command that opens, closes or saves a project waits for the run.
        if (Idle()) handler();
      });
  };
  on("acNewProject", [this] { NewProject(false); });
  on("acNewMultiProject", [this] { NewProject(true); });
  on("acOpenProject", [this] { Open(); });
  on("acSave", [this] { Save(); });
  on("acSaveAll", [this] { SaveAll(); });
  on("acSaveProjectAs", [this] { SaveProjectAs(); });
  on("acCloseProject", [this] { CloseProject(); });
  on("acProjectProperties", [this] { ProjectProperties(); });
  on("acRunWizard", [this] { RunWizard(); });
  on("acPreferences", [this] { Preferences(); });
  on("acSetAsTemplate", [this] { SetAsTemplate(); });
  for (int i = 1; i <= kReopenEntryCount; ++i)
    if (QAction* a = window_.Action(QStringLiteral("Action%1").arg(i)))
      connect(a, &QAction::triggered, this, [this, a] {
        // The caption is read when the action fires, not when it is connected, so an entry whose
        // text has changed since opens the file it shows now.
        if (Idle()) Reopen(a->text());
      });
  // The handler gets the same Save As as the menu, but without the idle check that the connected
  // actions make. A false result tells it that no file was chosen.
  window_.AppHandler().Dialogs.SaveProjectAs = [this] { return SaveProjectAs(); };
}

bool TProjectCommands::CloseProject() {
  TAppHandler& app = window_.AppHandler();
  if (!app.HasSession()) return true;
  if (!Idle()) return false;
  // True here means that the user cancelled, so the project stays open.
  if (app.QuerySaveProject()) return false;
  app.CloseSession();
  window_.Run().CloseReportPages();
  window_.CloseAllEditors();  // a refused close does not keep the project
  window_.setWindowTitle(app.GetMainCaption());
  app.FillReportTree(window_.ReportTree());
  window_.UpdateSettingsGlyph(false);
  window_.UpdateCompilerPane();
  window_.SetStatusText(QStringLiteral("-"));
  // The line counts were the closed project's.
  window_.LineCounter()->ResetCounts();
  return true;
}

// Once CloseProject has succeeded the old project is gone, so a check that should leave it open on
// failure has to come before this call, as the text check in OpenProjectFile does. An empty file
// name is passed on as an empty path, because making it absolute would turn it into a directory.
// The factory also builds a multi-project for a .cvm file when multi is false.
bool TProjectCommands::StartProject(const QString& file, bool multi) {
  if (!CloseProject()) return false;
  TAppHandler& app = window_.AppHandler();
  const std::string path = file.isEmpty() ? std::string() : QFileInfo(file).absoluteFilePath().toStdString();
  app.SetSession(CreateProjectHandler(path, app.AppOptions(), multi, window_.Run().Callbacks()));
  window_.setWindowTitle(app.GetMainCaption());
  return true;
}

bool TProjectCommands::OpenProjectFile(const QString& file) {
  TAppHandler& app = window_.AppHandler();
  if (!Idle()) return false;
  bool opened = false;
  if (QFileInfo::exists(file)) {
    try {
      // The cursor object lives inside the try block, so it is destroyed before the catch block
      // shows its message.
      const IHourGlassCursor wait = HourGlass();
      // Bytes no text holds are refused before anything is closed, as the
      // command line refuses them (an empty project file is a new project).
      const std::string path = QFileInfo(file).absoluteFilePath().toStdString();
      if (const std::string reason = foundation::FileNotTextReason(path); !reason.empty() && reason != "is empty")
        throw foundation::EOwnHandledError(path + " " + reason +
                                           ": expected a project (.cvp), a multi-project (.cvm) or a Pascal source file");
      // The kind comes from the extension alone: .cvm opens as a multi-project, anything else as a
      // single one. False means that the save question was cancelled, and then the steps for an
      // opened project below are skipped.
      opened = StartProject(file, IsMultiProjectFile(file.toStdString()));
    } catch (const foundation::EOwnHandledError& e) {
      // An unattended "/AUTO" run has nobody to close a message box.
      if (window_.AutoRunRequested())
        std::fprintf(stderr, "%s\n", e.what());
      else
        app.Dialogs.MessageBox(&window_, QStringLiteral("Error"), Q(e.what()), QMessageBox::Warning,
                               QMessageBox::Ok);
    }
    if (opened) {
      const QString path = QFileInfo(file).absoluteFilePath();
      // The tree is filled before SelectNode, which needs the new project's nodes to choose from.
      app.FillReportTree(window_.ReportTree());
      app.ReportKind = kStatusReportKind;
      app.Section = 0;
      window_.Run().SelectNode(kStatusReportKind, 0);
      AddToReopenMenu(path, window_.ReopenMenu(), window_.ReopenActions());
      window_.RefreshStartPage();  // its recent projects are the Reopen menu's
      app.Options().ProjectDir = QFileInfo(path).absolutePath().toStdString();
      window_.UpdateSettingsGlyph(false);
    }
  } else if (window_.AutoRunRequested()) {
    std::fprintf(stderr, "Cannot find %s\n", file.toLocal8Bit().constData());
  } else {
    app.Dialogs.MessageBox(&window_, QStringLiteral("Application Error"), "Cannot find " + file,
                           QMessageBox::Critical, QMessageBox::Ok);
  }
  // Reached after a failed or cancelled open too.
  if (!app.IsMultiProject()) window_.UpdateCompilerPane();
  return opened;
}

void TProjectCommands::ShowStatusReport() {
  TAppHandler& app = window_.AppHandler();
  window_.Run().CloseReportPages();
  // The report named there is closed (and, after a format switch, of the other format).
  window_.SetStatusText(QStringLiteral("-"));
  app.ReportKind = kStatusReportKind;
  app.Section = 0;
  window_.ReportTree()->setFocus();
  window_.Run().SelectNode(kStatusReportKind, 0);
}

// Cancelling the properties dialog leaves the new, unnamed project open.
void TProjectCommands::NewProject(bool multi) {
  if (StartProject(QString(), multi)) ProjectProperties();
}

// The file is asked for before anything is closed, so cancelling the dialog leaves the current
// project alone.
void TProjectCommands::Open() {
  const QString file = AskOpenFileName ? AskOpenFileName() : QString();
  if (!file.isEmpty()) OpenProjectFile(file);
}

// The save question comes here, before the file is looked at. StartProject then finds no session
// and does not ask a second time.
void TProjectCommands::Reopen(const QString& reopen_caption) {
  if (CloseProject()) OpenProjectFile(GetStrippedReopen(reopen_caption));
}

// A focused document that was saved ends the command; the project is saved only when there was
// none. SaveAll ignores that result and goes on to the project.
void TProjectCommands::Save() {
  if (SaveFocusedDocument && SaveFocusedDocument()) return;
  SaveProjectToItsFile();
}

void TProjectCommands::SaveAll() {
  const IHourGlassCursor wait = HourGlass();
  if (SaveFocusedDocument) SaveFocusedDocument();
  SaveProjectToItsFile();
}

void TProjectCommands::SaveProjectToItsFile() {
  TAppHandler& app = window_.AppHandler();
  if (!app.HasSession()) return;
  if (!app.GetProjectFileName().empty())
    app.SaveProject();
  else
    SaveProjectAs();
}

bool TProjectCommands::SaveProjectAs() {
  TAppHandler& app = window_.AppHandler();
  if (!app.HasSession()) return false;
  const QString file = AskSaveFileName ? AskSaveFileName() : QString();
  if (file.isEmpty()) return false;
  const IHourGlassCursor wait = HourGlass();
  // The extension is settled here, whatever AskSaveFileName returned. The menu entry and the
  // caption are taken from the handler after this call, so they show the name the project now has.
  app.SaveProjectAs(WithProjectExtension(QFileInfo(file).absoluteFilePath(), app.IsMultiProject()).toStdString());
  AddToReopenMenu(Q(app.GetProjectFileName()), window_.ReopenMenu(), window_.ReopenActions());
  window_.RefreshStartPage();  // its recent projects are the Reopen menu's
  window_.setWindowTitle(app.GetMainCaption());
  return true;
}

void TProjectCommands::ProjectProperties() {
  TAppHandler& app = window_.AppHandler();
  if (!app.HasSession()) return;
  // Read before the dialog, which may change the format. Only a change to or from text closes the
  // open report pages and returns to the status report; the tree is refilled first because
  // ShowStatusReport selects a node in it.
  const bool was_text = app.GetReportFormat() == options::Code(options::TReportFormat::kText);
  if (!app.EditProjectProperties()) return;
  app.FillReportTree(window_.ReportTree());
  const bool is_text = app.GetReportFormat() == options::Code(options::TReportFormat::kText);
  if (was_text != is_text) ShowStatusReport();
  window_.UpdateSettingsGlyph(false);
  window_.UpdateCompilerPane();
}

// The wizard needs a project to work on, so a new, unnamed one is started first. It edits copies,
// which are written back only when it finishes, and then the run starts. An unset ShowWizard
// counts as cancelled.
void TProjectCommands::RunWizard() {
  if (!StartProject(QString(), false)) return;
  TAppHandler& app = window_.AppHandler();
  options::TAppOptions app_copy = app.Options();
  options::TProjectOptions project_copy = app.Project()->ProjectOptions().Options();
  if (ShowWizard && ShowWizard(app_copy, project_copy)) {
    app.Project()->SetModified(true);
    app.Options() = app_copy;
    app.Project()->ProjectOptions().Options() = project_copy;
    app.FillReportTree(window_.ReportTree());
    window_.UpdateCompilerPane();
    window_.Run().Run();
  } else {
    CloseProject();
    // Of the copied options only this one outlives a cancelled wizard, so the user's choice about
    // showing it is kept.
    app.Options().ShowWizard = app_copy.ShowWizard;
  }
}

void TProjectCommands::Preferences() {
  TAppHandler& app = window_.AppHandler();
  // Kept from before the dialog, so that the last step can tell whether the setting changed.
  const bool impl_line_number = app.Options().ShowImplLineNumber;
  if (!app.EditPreferences()) return;
  QAction* show_editors = window_.Action(QStringLiteral("acShowEditors"));
  // trigger() unchecks the action and also emits triggered, so the code connected to it runs as
  // for a click; setChecked(false) would not emit that signal.
  if (!app.CanShowSourceEditor() && show_editors->isChecked()) show_editors->trigger();
  app.FillReportTree(window_.ReportTree());
  if (app.Options().SourceViewMode == options::Code(options::TSourceViewMode::kInternalEditor))
    app.ApplyEditorOptions();
  if (!app.Options().ManyReportTabs) window_.Run().CloseReportPages();
  if (app.Options().ShowImplLineNumber != impl_line_number) window_.UpdateSettingsGlyph(true);
}

void TProjectCommands::SetAsTemplate() {
  if (window_.AppHandler().HasSession()) window_.AppHandler().SetAsTemplate();
}

}  // namespace gui
