/*
 * Holds the application's central state for a desktop GUI: the open project session, the program
 * options, the last dialog pages and the reopen list, and carries out the menu commands that act
 * on them. User questions go through the Dialogs callbacks, which start as the standard Qt ones,
 * and views are told of changes through ViewHooks. Property and preference dialogs edit copies
 * that are written back only on OK. Report file names and URLs are given out after a check that
 * the reports on disk belong to the open project. Many commands use the project without testing
 * for one, so a session must be set before they are called.
 */
#include "gui/shell/app_handler.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLocale>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTreeView>
#include <QUrl>
#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

#include "foundation/app_folders.h"
#include "foundation/app_version.h"
#include "foundation/error_log.h"
#include "foundation/exceptions.h"
#include "gui/editor/backup_thread.h"
#include "gui/shell/bgr_color.h"
#include "gui/shell/exception_application.h"
#include "gui/shell/font_style.h"
#include "gui/dialogs/multi_project_dialog.h"
#include "gui/dialogs/preferences_dialog.h"
#include "gui/dialogs/project_properties_dialog.h"
#include "gui/reports/report_tree_adapter.h"
#include "gui/shell/wait_cursor.h"
#include "ideplugin/ide_activation.h"
#include "options/report_kinds.h"
#include "foundation/path_utils.h"
#include "reports/framework/html_writer.h"
#include "reports/framework/multi_project_handler.h"
#include "reports/framework/xml_writer.h"
#include "reports/framework/report_addresses.h"
#include "reports/framework/report_list_builder.h"
#include "reports/report_classes.h"

namespace gui {

namespace {

constexpr int kMaxExternalLength = 2047;  // what the desktop's launcher took

QString Q(const std::string& s) { return QString::fromStdString(s); }

QMessageBox::StandardButton ShowMessageBox(QWidget* owner, const QString& title, const QString& text,
                                           QMessageBox::Icon icon, QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, title, text, buttons, owner);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

// A list's entries as plain texts, for comparing a list before and after a dialog.
std::vector<std::string> Entries(const foundation::TAutoStringList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(list[i]);
  return out;
}

// Gives a form in which order and repeats do not matter, so that reordering a list is not taken
// for a change: b, a, b becomes a, b. The sort and duplicate settings come before AddStrings
// because they govern how entries are added.
std::vector<std::string> SortedUniqueEntries(const foundation::TAutoStringList& list) {
  foundation::TAutoStringList sorted;
  sorted.SetSorted(true);
  sorted.SetDuplicates(foundation::TDuplicates::kIgnore);
  sorted.AddStrings(list);
  return Entries(sorted);
}

// The dialog works on lists of its own, so that Cancel leaves the project's
// lists as they were (the option record shares its lists otherwise).
void GiveOwnLists(options::TProjectOptions& o) {
  // The addresses of the list handles are collected so that the loop can replace each handle
  // inside the record itself. A further list that the dialog edits needs its address here too, or
  // the dialog would edit the project's own list.
  for (foundation::IAutoStringList* list :
       {&o.Parser.Switches, &o.SearchStrings, &o.TypeAndPrefix, &o.TypeAndPropCheck, &o.TypeAndMissingPropCheck}) {
    auto copy = foundation::TAutoStringList::Create();
    copy->Assign(**list);
    *list = copy;
  }
}

void GiveOwnLists(options::TMultiProjectOptions& o) {
  auto copy = foundation::TAutoStringList::Create();
  copy->Assign(*o.ProjectPaths);
  o.ProjectPaths = copy;
}

// The folder part only: "/p/a.cvp" gives "/p", and a bare file name gives an empty string.
std::string FolderOf(const std::string& file) {
  return std::filesystem::path(file).parent_path().string();
}

}  // namespace

TAppDialogs StandardAppDialogs() {
  TAppDialogs d;
  d.MessageBox = ShowMessageBox;
  d.Preferences = ShowPreferencesDialog;
  d.ProjectProperties = SelectProjectOptions;
  // In a preview the dialog asks for the pages itself, possibly several times, so paint must be
  // repeatable. Without a preview, paint runs once and only after OK; Cancel returns false with
  // nothing painted.
  d.Print = [](QPrinter& printer, bool preview, const std::function<void(QPrinter*)>& paint) {
    if (preview) {
      QPrintPreviewDialog dialog(&printer);
      QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, paint);
      return dialog.exec() == QDialog::Accepted;
    }
    QPrintDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted) return false;
    paint(&printer);
    return true;
  };
  // The multi-project dialog's sections context is an empty project record.
  d.MultiProjectProperties = [](options::TAppOptions& app, options::TMultiProjectOptions& multi, int& page) {
    return SelectMultiProjectOptions(app, multi, options::TProjectOptions(), page);
  };
  return d;
}

// Builds the argument list by splitting the command first and filling in %1 (file) and %2 (line,
// counted from 1) afterwards, so a file name with spaces stays one argument. With the command
// "-n%2 %1", the file "my unit.pas" and line0 41 the result is "-n42" and "my unit.pas".
QStringList ExternalProgramArguments(const QString& command, const QString& file, int line0) {
  const QString line = QString::number(line0 + 1);
  QStringList args;
  for (const QString& part : QProcess::splitCommand(command)) {
    QString arg;
    for (qsizetype i = 0; i < part.size(); ++i) {
      // Any other percent sign, such as "%3" or one at the end of a part, is copied as it stands.
      // Inserted text is not scanned again, so a file name that itself contains "%2" stays whole.
      if (part[i] == '%' && i + 1 < part.size() && (part[i + 1] == '1' || part[i + 1] == '2')) {
        arg += part[i + 1] == '1' ? file : line;
        ++i;
      } else {
        arg += part[i];
      }
    }
    // The limit holds for each argument by itself, after the file name has been filled in.
    args << arg.left(kMaxExternalLength);
  }
  return args;
}

TAppHandler::TAppHandler(QWidget* main_window) : Dialogs(StandardAppDialogs()), main_window_(main_window) {
  // The handler captures this object, so the destructor has to take it out again. It may run
  // before any project is open; ProjectPartOfLog then adds nothing to the message.
  if (TExceptionApplication* app = TExceptionApplication::Instance())
    app->SetExceptionHandler([this](const std::exception& e) { HandleException(e); });
  HelpFile = (QCoreApplication::applicationDirPath() + "/CVX.CHM").toStdString();
  BackupThread = std::make_unique<TBackupThread>();
  foundation::InitAppFolders("Velmora", "Corvexa", "Projects");
  app_options_ = std::make_unique<options::TAppOptionsHandler>();
  reopen_list_ = foundation::TAutoStringList::Create();
  // The screen size is handed to the options before the ini file is read, and without a primary
  // screen that step is left out. The available geometry excludes areas such as a task bar.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect r = screen->availableGeometry();
    app_options_->SetScreenSize(r.width(), r.height());
  }
  app_options_->ReadIniFile(reopen_list_.get());
  // Without the shared source-location block IDE mode is off; the program still starts.
  try {
    // Only a system_error is tolerated here. After one, shared_data_ stays empty, and OpenInIde
    // tests for that and does nothing.
    shared_data_ = ideplugin::OpenSharedData();
  } catch (const std::system_error& e) {
    qWarning("IDE mode is off: %s", e.what());
  }
}

TAppHandler::~TAppHandler() {
  // The exception callback goes first, so that nothing can call into a half-destroyed object. The
  // project is then dropped by hand, which ends it while the options and other members still
  // exist, whatever order they are declared in.
  if (TExceptionApplication* app = TExceptionApplication::Instance()) app->SetExceptionHandler(nullptr);
  project_.reset();
}

// Takes ownership of the handler, which must not be null because its file name is read at once.
// The assignment destroys the previous session without asking; QuerySaveProject is the place where
// the user can still save. The selected report and section go back to the start, since they
// belonged to the old project.
void TAppHandler::SetSession(std::unique_ptr<reports::framework::TProjectHandler> handler) {
  project_ = std::move(handler);
  Options().CurrentProjectPath = project_->GetProjectFile();
  ReportKind = 0;
  Section = 0;
}

void TAppHandler::CloseSession() {
  project_.reset();
  Options().CurrentProjectPath.clear();
}

bool TAppHandler::IsMultiProject() const { return project_ && project_->IsMultiProject(); }

reports::framework::TMultiProjectHandler* TAppHandler::MultiProject() const {
  // The cast has no run-time check: it relies on a handler that reports itself as a multi-project
  // really being a TMultiProjectHandler. Callers use the null result as their test for a single
  // project.
  return IsMultiProject() ? static_cast<reports::framework::TMultiProjectHandler*>(project_.get()) : nullptr;
}

bool TAppHandler::IsProjectModified() const { return project_ && project_->Modified(); }

std::string TAppHandler::GetProjectFileName() const { return project_ ? project_->GetProjectFile() : std::string(); }

// Returns 0 when no project is open, which cannot be told from a format with the code 0. A caller
// that needs the difference has to test for a project as well, as CanShowSourceEditor does.
int TAppHandler::GetReportFormat() const {
  if (!project_) return 0;
  if (auto* multi = MultiProject()) return multi->MultiOptions().Options().ReportFormat;
  return project_->ProjectOptions().Options().ReportFormat;
}

bool TAppHandler::UsesHtmlFrames() const {
  if (!project_) return false;
  if (auto* multi = MultiProject()) return multi->MultiOptions().UsesHtmlFrames();
  return project_->ProjectOptions().UsesHtmlFrames();
}

namespace {

// Gathers what the report naming functions need into one plain record, so that they need not know
// the session. Without a project the record keeps its defaults. Alignment and compiler target come
// from single projects only; for a multi-project the project file stands in as the main file.
reports::framework::TReportOutput OutputOf(const TAppHandler& handler) {
  reports::framework::TReportOutput out;
  const reports::framework::TProjectHandler* project = handler.Project();
  if (!project) return out;
  const auto* multi = handler.MultiProject();
  // The two option records are read through their common base. The cast gives both branches of the
  // conditional one type, so the reference binds to the live options.
  const options::TOutputOptions& format = multi ? static_cast<const options::TOutputOptions&>(multi->MultiOptions().Options())
                                                : project->ProjectOptions().Options();
  out.HasProject = true;
  out.MultipleReportFiles = format.MultipleReportFiles;
  out.UsesHtmlFrames = handler.UsesHtmlFrames();
  out.ReportFormat = handler.GetReportFormat();
  out.OutputFileName = project->GetReportOutputFileName();
  if (!multi) {
    const options::TProjectOptions& o = project->ProjectOptions().Options();
    out.MainFile = o.Parser.Path;
    out.ControlAlignmentLeft = o.ControlALignmentReportLeft;
    out.CompilerTarget = o.Parser.Compiler;
  } else {
    out.MainFile = handler.GetProjectFileName();
  }
  return out;
}

}  // namespace

// An empty result means that the files on disk were not recognised as this project's reports, so
// callers must be ready for it even while a project is open.
std::string TAppHandler::GetReportFileName(bool frames) const {
  if (!ReportsAreOwn()) return {};
  return reports::framework::GetReportFileName(OutputOf(*this), ReportKind, frames);
}

std::string TAppHandler::GetReportUrl(bool frames) const {
  if (!ReportsAreOwn()) return {};
  return reports::framework::GetReportUrl(OutputOf(*this), ReportKind, Section, frames);
}

namespace {

// The main file as the Status report writes it: normalised and made
// absolute against the project file's folder.
std::string StatusMainFile(const reports::framework::TProjectHandler& project) {
  std::string main_file = project.GetMainFile();
  // An absolute or empty path is passed on as it is. A relative one such as "src/app.dpr", with
  // the project file "/p/x.cvp", becomes "/p/src/app.dpr", the form that is searched for in the
  // report.
  if (!main_file.empty() && !foundation::IsAbsolutePath(main_file)) {
    const std::string& base = project.GetProjectFile().empty() ? main_file : project.GetProjectFile();
    main_file = foundation::CombinePathCanonical(foundation::ExtractFileDir(base), main_file);
  }
  return main_file;
}

// Does the start of the Status report (or of the one file of all reports,
// which begins with it) name the main file, whole, in any report format?
bool StatusNamesMainFile(const std::string& status_file, const std::string& main_file) {
  // Only the first 262144 bytes are read, which bounds the cost for a single file that holds all
  // reports. A path that appears only further on counts as not named.
  constexpr qint64 kHead = 256 * 1024;
  QFile file(QString::fromStdString(status_file));
  // An empty name is refused because find would match it at the very start of any file. A report
  // that cannot be opened counts as not naming the main file.
  if (main_file.empty() || !file.open(QIODevice::ReadOnly)) return false;
  const std::string head = file.read(kHead).toStdString();
  // The path is tried plain and in its HTML and XML escaped forms, since a character such as & is
  // written as an entity in those formats.
  for (const std::string& written : {main_file, reports::framework::HtmlEscape(main_file),
                                     reports::framework::XmlEscape(main_file)})
    for (std::size_t at = head.find(written); at != std::string::npos; at = head.find(written, at + 1)) {
      const std::size_t end = at + written.size();
      // The character after the match decides whether the name is whole. With the main file
      // "/p/main.c", the text "/p/main.cpp" matches but goes on with "p", so the search continues
      // one position later. The "<" covers a closing tag in HTML or XML.
      if (end == head.size() || head[end] == '\n' || head[end] == '\r' || head[end] == '<') return true;
    }
  return false;
}

}  // namespace

// Tells whether the Status report on disk names the open project's main file, so that reports left
// by another project with the same output name are not shown as this one's. With no project, with
// a multi-project, or while Idle is false, no check is made and the answer is true.
bool TAppHandler::ReportsAreOwn() const {
  if (!project_ || IsMultiProject() || !Idle) return true;
  constexpr int kStatusKind = 2;
  reports::framework::TReportOutput output = OutputOf(*this);
  const std::string status = reports::framework::GetReportFileName(output, kStatusKind, false);
  const std::string main_file = StatusMainFile(*project_);
  const QFileInfo info(QString::fromStdString(status));
  // A missing file is recorded as size -1, which differs from an empty file of size 0 and makes
  // the result false further down.
  const std::int64_t size = info.exists() ? info.size() : -1;
  const std::int64_t modified = info.exists() ? info.lastModified().toMSecsSinceEpoch() : 0;
  TOwnReports& cached = own_reports_;
  // The file is read again only when its name, the main file, its size or its modification time
  // differs from the last call. The answer is kept in own_reports_, so this const method can be
  // asked often at the cost of one look at the file's attributes.
  if (cached.status_file != status || cached.main_file != main_file || cached.size != size ||
      cached.modified != modified)
    cached = {status, main_file, size, modified, size >= 0 && StatusNamesMainFile(status, main_file)};
  return cached.own;
}

std::string TAppHandler::MainFilePath() const {
  if (!project_) return {};
  const std::string main = project_->GetMainFile();
  const std::string project_file = project_->GetProjectFile();
  // A relative path can only be resolved against a saved project file. Until there is one, the
  // path is returned as the project holds it.
  if (main.empty() || foundation::IsAbsolutePath(main) || project_file.empty()) return main;
  return foundation::CombinePathCanonical(foundation::ExtractFileDir(project_file), main);
}

// Tells whether reports are out of date. A multi-project keeps this as the RefreshReports option,
// a single project as a state of its options handler; SetSettingsChanged writes to the same two
// places.
bool TAppHandler::SettingsChanged() const {
  if (!project_) return false;
  if (const auto* multi = MultiProject()) return multi->MultiOptions().Options().RefreshReports;
  return project_->ProjectOptions().SettingsChanged();
}

void TAppHandler::SetSettingsChanged(bool changed) {
  if (!project_) return;
  if (auto* multi = MultiProject())
    multi->MultiOptions().Options().RefreshReports = changed;
  else
    project_->ProjectOptions().SetSettingsChanged(changed);
}

QString TAppHandler::GetMainCaption() const {
  QString caption = QStringLiteral("CVX - Corvexa");
  if (project_) {
    const std::string file = project_->GetProjectFile();
    caption += file.empty() ? QStringLiteral(" - [noname]") : " - [" + Q(file) + "]";
  }
  return caption;
}

QMessageBox::StandardButton TAppHandler::AskSaveProject() {
  const std::string file = GetProjectFileName();
  const QString text = "Do you want to save \"" + (file.empty() ? QStringLiteral("[noname]") : Q(file)) + "\"?";
  return Dialogs.MessageBox(main_window_, QStringLiteral("Message"), text, QMessageBox::Warning,
                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

// True means that the user cancelled and the caller must not go on with closing or replacing the
// project. An unmodified project, a No and a finished save all return false. Anything other than
// Yes or No counts as Cancel.
bool TAppHandler::QuerySaveProject() {
  if (!IsProjectModified()) return false;
  switch (AskSaveProject()) {
    case QMessageBox::Yes:
      // A project without a file name needs the Save As callback. If that is not set, or returns
      // false, the result is the same as Cancel.
      if (GetProjectFileName().empty()) {
        // A cancelled Save As must not drop the project the user meant to keep.
        return !(Dialogs.SaveProjectAs && Dialogs.SaveProjectAs());
      }
      SaveProject();
      return false;
    case QMessageBox::No:
      return false;
    default:
      return true;
  }
}

void TAppHandler::SaveProject() {
  // The cursor object is held in a local so that it lasts until the save returns or throws.
  const IHourGlassCursor wait = HourGlass();
  project_->SaveProject();
}

void TAppHandler::SaveProjectAs(const std::string& file_name) {
  // The new name has to be set before saving, because SaveProject takes no name and writes to the
  // handler's current file. The options are updated last, so a save that throws leaves the
  // remembered path and folder alone.
  project_->SetProjectFile(file_name);
  SaveProject();
  Options().CurrentProjectPath = file_name;
  Options().ProjectDir = FolderOf(file_name);
}

void TAppHandler::FillReportTree(QTreeWidget* tree) {
  TQtReportTreeView view(tree);
  if (!project_) {
    view.Clear();
    return;
  }
  namespace fw = reports::framework;
  auto* multi = MultiProject();
  // One of the two option pointers is set and the other is null; that is how the builder learns
  // which kind of project it lists.
  fw::TReportListBuilder builder(Options(), nullptr, &view, multi ? &multi->MultiOptions() : nullptr,
                                 multi ? nullptr : &project_->ProjectOptions(),
                                 fw::SectionTitlesFromClassTable(reports::StandardReportClasses()));
  builder.Build(&view);
}

bool TAppHandler::EditPreferences() {
  // The dialog gets copies of the options and the page number. Cancel returns before either is
  // written back, so it also leaves the remembered page alone.
  options::TAppOptions copy = Options();
  int page = PreferencesPage;
  if (!Dialogs.Preferences(copy, page)) return false;
  Options() = copy;
  PreferencesPage = page;
  return true;
}

// A project must be open, since both branches use it without a test. The result is true after OK,
// even if nothing was altered.
bool TAppHandler::EditProjectProperties() {
  return IsMultiProject() ? EditMultiProjectProperties() : EditSingleProjectProperties();
}

bool TAppHandler::EditSingleProjectProperties() {
  options::TProjectOptionsHandler& handler = project_->ProjectOptions();
  const options::TProjectOptions& current = handler.Options();
  // The lists are noted as texts before the dialog runs, for comparison afterwards. Prefixes alone
  // are compared sorted and without repeats; in the other lists a new order is a change too.
  const std::vector<std::string> old_search = Entries(*current.SearchStrings);
  const std::vector<std::string> old_prefixes = SortedUniqueEntries(*current.TypeAndPrefix);
  const std::vector<std::string> old_props = Entries(*current.TypeAndPropCheck);
  const std::vector<std::string> old_missing = Entries(*current.TypeAndMissingPropCheck);

  options::TAppOptions app_copy = Options();
  options::TProjectOptions copy;
  options::CopyProjectOptions(current, copy);
  GiveOwnLists(copy);
  // A project that has not been saved yet opens on the first page, a saved one on the page used
  // last.
  int page = project_->GetProjectFile().empty() ? 0 : PropertiesPage;
  if (!Dialogs.ProjectProperties(app_copy, copy, page)) return false;

  Options() = app_copy;
  PropertiesPage = page;
  project_->SetModified(true);
  using options::TReportKind;
  // Reads the edited copy, so a report switched on in this very dialog already counts. A changed
  // list is decisive only if the report that uses it is on; otherwise the general comparison of
  // the two records decides.
  const auto on = [&copy](TReportKind kind) { return copy.ReportOn[options::Code(kind)]; };
  bool changed;
  if (on(TReportKind::kPrefix) && SortedUniqueEntries(*copy.TypeAndPrefix) != old_prefixes)
    changed = true;
  else if (on(TReportKind::kPropertyValue) && Entries(*copy.TypeAndPropCheck) != old_props)
    changed = true;
  else if (on(TReportKind::kMissingPropertyValue) && Entries(*copy.TypeAndMissingPropCheck) != old_missing)
    changed = true;
  else if (on(TReportKind::kSearchedStrings) && Entries(*copy.SearchStrings) != old_search)
    changed = true;
  else
    changed = options::ProjectOptionsDiffer(copy, current);
  // Reports already out of date stay so until a run refreshes them.
  changed = changed || handler.SettingsChanged();
  // The write-back comes after the comparison because current refers to this same record: assigned
  // earlier, ProjectOptionsDiffer would compare the copy with itself.
  handler.Options() = copy;
  handler.SetSettingsChanged(changed);
  return true;
}

bool TAppHandler::EditMultiProjectProperties() {
  options::TMultiProjectOptionsHandler& handler = MultiProject()->MultiOptions();
  options::TAppOptions app_copy = Options();
  options::TMultiProjectOptions copy;
  options::CopyMultiProjectOptions(handler.Options(), copy);
  GiveOwnLists(copy);
  int page = project_->GetProjectFile().empty() ? 0 : PropertiesPage;
  if (!Dialogs.MultiProjectProperties(app_copy, copy, page)) return false;
  Options() = app_copy;
  PropertiesPage = page;
  project_->SetModified(true);
  // Reports already out of date stay so until a run refreshes them.
  const bool changed = handler.Options().RefreshReports || options::MultiProjectOptionsDiffer(copy, handler.Options());
  // The copy brings its own RefreshReports value, so the computed flag has to be set after the
  // assignment or it would be overwritten.
  handler.Options() = copy;
  handler.Options().RefreshReports = changed;
  return true;
}

void TAppHandler::SetAsTemplate() {
  if (Dialogs.MessageBox(main_window_, QStringLiteral("Message"),
                         QStringLiteral("Do you want to set as template for new projects?"), QMessageBox::Question,
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) != QMessageBox::Yes)
    return;
  if (auto* multi = MultiProject()) {
    options::CopyMultiProjectOptions(multi->MultiOptions().Options(), app_options_->DefaultMultiProjectOptions().Options());
  } else {
    options::TProjectOptions& defaults = app_options_->DefaultProjectOptions().Options();
    options::CopyProjectOptions(project_->ProjectOptions().Options(), defaults);
    // The main file belongs to the project being copied, so it is removed from the defaults for
    // new projects.
    defaults.Parser.Path.clear();
  }
}

void ShowFileColumnsWhole(QFileDialog& dialog) {
  // Qt's own dialog (a desktop's draws itself): Size, Type and Date Modified
  // take the width their texts need and the name the rest, and the dialog
  // opens wide enough for all of them beside a name of some length.
  auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  // A dialog drawn by the desktop has no such child widget, and it is then left as it is.
  if (!tree) return;
  QHeaderView* header = tree->header();
  // With the last section stretching, the last column would take up spare width that is meant for
  // the name column.
  header->setStretchLastSection(false);
  for (int i = 0; i < header->count(); ++i)
    header->setSectionResizeMode(i, i == 0 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
  const QFontMetrics metrics(tree->font());
  // A sample with two digits for day, month, hour and minute, so that its text is about as wide as
  // real dates get in the user's locale.
  const QString date = QLocale().toString(QDateTime(QDate(2026, 12, 29), QTime(23, 59)), QLocale::ShortFormat);
  const int columns = metrics.horizontalAdvance(QStringLiteral("1023.9 KiB")) +
                      metrics.horizontalAdvance(QStringLiteral("Folder File")) + metrics.horizontalAdvance(date) +
                      metrics.horizontalAdvance(QStringLiteral("Date Modified")) + 6 * metrics.averageCharWidth();
  int beside = 0;  // the places list left of the files
  if (auto* sidebar = dialog.findChild<QWidget*>(QStringLiteral("sidebar"))) beside = sidebar->sizeHint().width();
  // Room for 40 average characters of file name plus a margin. With a character width of 8, a
  // sidebar of 120 and columns of 400 this is 120 + 320 + 400 + 60 = 900. On a screen 800 wide the
  // room is 760, so a dialog of 640 grows to 760; one that is already wider keeps its width.
  const int wanted = beside + 40 * metrics.averageCharWidth() + columns + 60;
  const QScreen* screen = dialog.screen();
  const int room = screen ? screen->availableGeometry().width() - 40 : wanted;
  dialog.resize(std::max(dialog.width(), std::min(wanted, room)), dialog.height());
}

void TAppHandler::PrepareOpenDialog(QFileDialog& dialog) const {
  ShowFileColumnsWhole(dialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({QStringLiteral("All Corvexa projects (*.cvp *.cvm)"), QStringLiteral("Corvexa projects (*.cvp)"),
                         QStringLiteral("Corvexa multi-projects (*.cvm)")});
  dialog.setDirectory(Q(Options().ProjectDir));
  dialog.selectFile(QString());
}

void TAppHandler::PrepareSaveDialog(QFileDialog& dialog) const {
  ShowFileColumnsWhole(dialog);
  const bool multi = IsMultiProject();
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(multi ? QStringLiteral("Corvexa multi-projects (*.cvm)") : QStringLiteral("Corvexa projects (*.cvp)"));
  dialog.setDefaultSuffix(multi ? QStringLiteral("cvm") : QStringLiteral("cvp"));
  // The general project folder is only the starting point; a saved project's own folder, or the
  // main file's folder if that option is on, replaces it below.
  dialog.setDirectory(Q(Options().ProjectDir));
  const std::string file = project_->GetProjectFile();
  const std::string main_file = project_->GetMainFile();
  if (!file.empty()) {
    dialog.setDirectory(QFileInfo(Q(file)).absolutePath());
    dialog.selectFile(QFileInfo(Q(file)).fileName());
  } else if (!main_file.empty()) {
    const QFileInfo main(Q(main_file));
    if (Options().SuggestMainFileFolder) dialog.setDirectory(main.absolutePath());
    // Only the last extension is replaced: "tool.v2.dpr" suggests "tool.v2.cvp" for a single
    // project.
    dialog.selectFile(main.completeBaseName() + (multi ? ".cvm" : ".cvp"));
  } else {
    dialog.selectFile(QString());
  }
}

namespace {

// The colour is stored as a BGR integer and converted on the way in and out. It is written only on
// OK, and the result is true then even if the same colour was chosen.
bool ChooseColor(QColorDialog& dialog, int& stored) {
  dialog.setCurrentColor(ColorFromBgr(stored));
  if (dialog.exec() != QDialog::Accepted) return false;
  stored = static_cast<int>(BgrFromColor(dialog.selectedColor()));
  return true;
}

// The stored parts of a font: name, size and the four style Booleans.
struct TStoredFont {
  // These are references into the options record, so ChooseFont writes straight to the stored
  // settings. The record has to outlive this object.
  std::string& name;
  int& size;
  bool &bold, &italic, &underline, &strike_out;
};

// The style of `family` that shows bold and italic as stored: of the styles
// with that weight class and slant, the one nearest the plain weight and
// width, an upright italic before an oblique one. Left to itself the dialog
// takes the first style of its list when the font's own style string is not
// among them, often "Oblique", and OK would then store an italic font.
QString MatchingStyle(const QString& family, bool bold, bool italic, int size) {
  QString best;
  int best_score = 0;
  for (const QString& style : QFontDatabase::styles(family)) {
    const QFont f = QFontDatabase::font(family, style, size);
    // Weight class and slant must both match; the score only ranks the styles that pass. If none
    // passes, the result is empty and StyledFont falls back to the plain family.
    if (f.bold() != bold || f.italic() != italic) continue;
    const int weight = bold ? QFont::Bold : QFont::Normal;
    // The database does not always tell a style's width (DejaVu Sans lists
    // "Condensed" as a style of its own family at full width): its name does.
    const bool narrow_or_wide = style.contains(QRegularExpression(
        QStringLiteral("condensed|narrow|compressed|expanded|extended|wide"), QRegularExpression::CaseInsensitiveOption));
    // Lower is better. A weight 100 away from the wanted one costs 400 and a stretch of 75 instead
    // of 100 costs 50, while a width word in the name adds 2 and an oblique slant 1. The last two
    // thus mostly settle near ties, and at an equal score the style listed first stays.
    const int score = std::abs(f.weight() - weight) * 4 + std::abs(f.stretch() - QFont::Unstretched) * 2 +
                      (narrow_or_wide ? 2 : 0) + (f.style() == QFont::StyleOblique ? 1 : 0);
    if (best.isEmpty() || score < best_score) {
      best = style;
      best_score = score;
    }
  }
  return best;
}

// A font of `family` in the style that matches the stored bold and italic,
// with the stored underline and strike-out.
QFont StyledFont(const QString& family, const QFont& stored, int size) {
  QString style = MatchingStyle(family, stored.bold(), stored.italic(), size);
  QFont font = style.isEmpty() ? QFont(family, size) : QFontDatabase::font(family, style, size);
  if (!style.isEmpty()) font.setStyleName(style);
  font.setUnderline(stored.underline());
  font.setStrikeOut(stored.strikeOut());
  return font;
}

// Starts the dialog from the family the stored name really resolves to
// here in the stored style. The dialog may not list that family (one that
// fontconfig gives for a fixed pitch but that has proportional styles too):
// it then shows a family of its own, which gets the stored style as well.
void ShowStoredFont(QFontDialog& dialog, const QFont& stored, bool fixed_pitch) {
  QFont wanted = stored;
  if (fixed_pitch) {
    wanted.setStyleHint(QFont::Monospace);
    wanted.setFixedPitch(true);
  }
  const QFontInfo real(wanted);
  // A stored font without a usable point size takes the size that the resolved font has here.
  const int size = stored.pointSize() > 0 ? stored.pointSize() : real.pointSize();
  dialog.setCurrentFont(StyledFont(real.family(), stored, size));
  // Reading the font back shows which family the dialog really settled on; the second call is
  // needed only if that is another one.
  const QString listed = dialog.currentFont().family();
  if (listed != real.family()) dialog.setCurrentFont(StyledFont(listed, stored, size));
}

// OK without a change keeps the stored font as it was, its name too, even
// where this machine shows it in a substitute family.
bool ChooseFont(QFontDialog& dialog, const TStoredFont& f, bool fixed_pitch) {
  if (fixed_pitch) dialog.setOption(QFontDialog::MonospacedFonts);
  ShowStoredFont(dialog, MakeFont(f.name, f.size, f.bold, f.italic, f.underline, f.strike_out), fixed_pitch);
  // Taken after the dialog has settled on a font and before the user can act. Comparing with the
  // stored font instead would take a substituted family for a choice by the user.
  const QFont shown = dialog.currentFont();
  if (dialog.exec() != QDialog::Accepted) return false;
  const IHourGlassCursor wait = HourGlass();
  const QFont font = dialog.selectedFont();
  // The result is still true, so callers apply the font again although nothing was written.
  if (font == shown && font.styleName() == shown.styleName()) return true;
  // Family, size and the four style flags are all that is kept. The style name is not stored,
  // which is why MatchingStyle has to find a fitting one the next time.
  f.name = font.family().toStdString();
  f.size = font.pointSize();
  FontStyle2Bool(FontStylesOf(font), f.bold, f.italic, f.underline, f.strike_out);
  return true;
}

// A hook that no view has set is skipped, so the commands also work without one.
void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

}  // namespace

void TAppHandler::SelectEditorColor(QColorDialog& dialog) {
  if (ChooseColor(dialog, Options().SourceTextBgColor)) Call(ViewHooks.EditorColorsChanged);
}

void TAppHandler::SelectEditorReadOnlyColor(QColorDialog& dialog) {
  if (ChooseColor(dialog, Options().SourceTextReadOnlyBgColor)) Call(ViewHooks.EditorColorsChanged);
}

void TAppHandler::SelectEditorFont(QFontDialog& dialog) {
  options::TAppOptions& o = Options();
  // The last argument asks for fixed pitch fonts, here and for the report viewer; the report tree
  // accepts any font.
  if (ChooseFont(dialog, {o.SourceTextFontName, o.SourceTextFontSize, o.SourceTextFontBold, o.SourceTextFontItalic,
                          o.SourceTextFontUnderline, o.SourceTextFontStrikeOut},
                 true))
    Call(ViewHooks.EditorFontChanged);
}

void TAppHandler::SelectReportTreeColor(QWidget* tree, QColorDialog& dialog) {
  if (!ChooseColor(dialog, Options().TreeBackColor)) return;
  // The palette is copied, changed in its Base role alone and set again, so the tree keeps its
  // other colours.
  QPalette p = tree->palette();
  p.setColor(QPalette::Base, ColorFromBgr(Options().TreeBackColor));
  tree->setPalette(p);
}

void TAppHandler::SelectReportTreeFont(QWidget* tree, QFontDialog& dialog) {
  options::TAppOptions& o = Options();
  if (!ChooseFont(dialog, {o.TreeFontName, o.TreeFontSize, o.TreeFontBold, o.TreeFontItalic, o.TreeFontUnderline,
                           o.TreeFontStrikeOut},
                  false))
    return;
  tree->setFont(MakeFont(o.TreeFontName, o.TreeFontSize, o.TreeFontBold, o.TreeFontItalic, o.TreeFontUnderline,
                         o.TreeFontStrikeOut));
}

void TAppHandler::SelectReportViewerColor(QColorDialog& dialog) {
  if (ChooseColor(dialog, Options().ViewerColor)) Call(ViewHooks.ViewerColorChanged);
}

void TAppHandler::SelectReportViewerFont(QFontDialog& dialog) {
  options::TAppOptions& o = Options();
  if (ChooseFont(dialog, {o.FontName, o.FontSize, o.FontBold, o.FontItalic, o.FontUnderline, o.FontStrikeOut}, true))
    Call(ViewHooks.ViewerFontChanged);
}

void TAppHandler::ApplyEditorOptions() { Call(ViewHooks.EditorOptionsChanged); }

void TAppHandler::ToggleReadOnly(QsciScintilla& view) {
  // The state is flipped first, because the paper colour on the next line is chosen from the new
  // state.
  view.setReadOnly(!view.isReadOnly());
  view.setPaper(ColorFromBgr(view.isReadOnly() ? Options().SourceTextReadOnlyBgColor : Options().SourceTextBgColor));
}

void TAppHandler::PrintEditorView(QsciScintilla& view, QsciPrinter& printer, bool preview) {
  // The pages are drawn through the QsciPrinter captured here, since printRange is not a QPrinter
  // method, and the callback's own argument is not used. View and printer are captured by
  // reference, so Print must finish all painting before it returns.
  Dialogs.Print(printer, preview, [&view, &printer](QPrinter*) { printer.printRange(&view); });
}

void TAppHandler::PrintTextFile(const std::string& file_name, QsciPrinter& printer, bool preview) {
  QFile file(Q(file_name));
  if (!file.open(QIODevice::ReadOnly))
    throw foundation::EOwnHandledError("Cannot read " + file_name);
  QByteArray bytes = file.readAll();
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  // A view of its own, never shown, which only lays out the text for the printer. It lives until
  // PrintEditorView has returned.
  QsciScintilla view;
  view.setUtf8(true);
  // The report's columns line up on paper only in the viewer's fixed pitch.
  view.setFont(TextReportPrintFont());
  view.setText(QString::fromUtf8(bytes));
  view.setMarginWidth(0, 0);  // no line numbers on paper
  const QsciScintilla::WrapMode wrap = printer.wrapMode();
  const int magnification = printer.magnification();
  // Puts the caller's printer settings back when the function is left, also when printing throws.
  // It is set up before the wrap mode is changed, with the values read before that.
  struct Restore {
    QsciPrinter& printer;
    QsciScintilla::WrapMode wrap;
    int magnification;
    ~Restore() {
      printer.setWrapMode(wrap);
      printer.setMagnification(magnification);
    }
  } restore{printer, wrap, magnification};
  printer.setWrapMode(QsciScintilla::WrapWord);
  PrintEditorView(view, printer, preview);
}

QFont TAppHandler::TextReportPrintFont() const {
  const options::TAppOptions& o = Options();
  QFont font = MakeFont(o.FontName, o.FontSize, o.FontBold, o.FontItalic, o.FontUnderline, o.FontStrikeOut);
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  // QFontInfo describes the font that is really used on this machine, not the one asked for, so
  // this finds a missing font that was replaced by a proportional one.
  if (QFontInfo(font).fixedPitch()) return font;
  // The stored name resolves to a proportional font here: the system's fixed one.
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  if (o.FontSize > 0) fixed.setPointSize(o.FontSize);
  fixed.setBold(o.FontBold);
  fixed.setItalic(o.FontItalic);
  return fixed;
}

bool TAppHandler::CanShowSourceEditor() const {
  const int format = GetReportFormat();
  return Options().SourceViewMode == options::Code(options::TSourceViewMode::kInternalEditor) && project_ &&
         (format == options::Code(options::TReportFormat::kText) ||
          format == options::Code(options::TReportFormat::kHtml));
}

void TAppHandler::OpenInIde(const std::string& file_name, int line0) {
  // Without the shared block there is no way to pass a request, and the call does nothing.
  // Otherwise the request is written before the IDE gets the focus, so it is already there when
  // the IDE comes to the front.
  if (!shared_data_) return;
  ideplugin::WriteSourceRequest(shared_data_->Block(), file_name, line0);
  ideplugin::FocusIDE();
}

// False means that no program is set or that it could not be started. The program runs detached,
// so it stays open when this application ends, and true says nothing about how it fares later.
bool TAppHandler::OpenInExternalProgram(const std::string& file_name, int line0) {
  const QString program = Q(Options().SourceExternalPath).left(kMaxExternalLength);
  if (program.isEmpty()) return false;
  const QStringList args = ExternalProgramArguments(Q(Options().SourceExternalCommand), Q(file_name), line0);
  return QProcess::startDetached(program, args);
}

void TAppHandler::OpenFolderInExplorer(const std::string& folder) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(Q(folder)));
}

// Returns a version once and then remembers it. With "2.1" remembered, "2.2" is returned and
// stored, and the next call with "2.2" gives an empty string. The texts are only compared for
// equality, ignoring case, so any different version counts as new, a lower one too.
std::string TAppHandler::GetNewVersionNotice(const std::string& newest) {
  if (newest.empty() || QString::fromStdString(newest).compare(Q(Options().LastInformedVersion), Qt::CaseInsensitive) == 0)
    return {};
  Options().LastInformedVersion = newest;
  return newest;
}

// The text starts with a space because it is appended directly to the exception message.
std::string TAppHandler::ProjectPartOfLog() const {
  if (!project_) return {};
  return " for project " + project_->GetProjectFile() + " Target: " + project_->GetCompilerName() +
         " Mode: " + project_->GetParseModeText();
}

std::string TAppHandler::HandleException(const std::exception& e) {
  // No C++ exception stands for a range-check error, so every one is logged.
  const std::string message =
      "Exception (" + foundation::GetAppVersionText() + "): " + e.what() + ProjectPartOfLog();
  const std::string log_file = foundation::ExceptionLogFileName();
  // The log is written before the box is shown, so the entry exists while the user is still
  // reading. The box names the log file only if writing succeeded; the returned message never
  // contains that hint.
  const bool written = foundation::ReportException(log_file, message);
  QString text = Q(message);
  if (written) text += "\n\nSee log in \"" + Q(log_file) + "\"";
  Dialogs.MessageBox(main_window_, QStringLiteral("Error"), text, QMessageBox::Information, QMessageBox::Ok);
  return message;
}

}  // namespace gui
