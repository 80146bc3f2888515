/*
 * Lets the user edit one project's options, together with the application's current source folder,
 * on private copies and hands both back after OK. SelectProjectOptions drives the run: the
 * constructor copies the records and builds the tabs, the first showEvent fills the controls from
 * project_, and after exec SaveControls writes them back before the records are read. User changes
 * reach UpdateControls through changeAction, which does nothing until shown_ is set. A change of
 * target goes through CompilerChanged instead, which keeps the Switches page in step with the
 * Parser page.
 */
#include "gui/dialogs/project_properties_dialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTabWidget>

#include "gui/dialogs/compiler_switch_frame.h"
#include "gui/dialogs/list_edit_dialogs_platform.h"
#include "gui/shell/wait_cursor.h"
#include "gui/dialogs/parser_settings_frame.h"
#include "gui/dialogs/project_properties_dialog_controls.h"
#include "gui/dialogs/report_format_page.h"
#include "gui/dialogs/report_selection_page.h"

namespace gui {
namespace {

// The help topic of each page, in page order.
constexpr int kPageHelp[] = {kHelpGeneral, kHelpReports, kHelpFormat, kHelpParser, kHelpSwitches};

// Makes a new list with the same contents, so that later edits to either one do not touch the
// other. The handle is dereferenced, so it must hold a list.
foundation::IAutoStringList CopyList(const foundation::IAutoStringList& list) {
  auto copy = foundation::TAutoStringList::Create();
  copy->Assign(*list);
  return copy;
}

}  // namespace

// CopyProjectOptions comes first and leaves the list handles shared; the assignments after it put
// fresh lists in their place. In the other order the new lists would be overwritten. A further
// list field needs its own line here, or edits in the dialog could reach the caller's list even
// after Cancel.
options::TProjectOptions DeepCopyProjectOptions(const options::TProjectOptions& source) {
  options::TProjectOptions copy;
  options::CopyProjectOptions(source, copy);
  copy.Parser.Switches = CopyList(source.Parser.Switches);
  copy.SearchStrings = CopyList(source.SearchStrings);
  copy.TypeAndPrefix = CopyList(source.TypeAndPrefix);
  copy.TypeAndPropCheck = CopyList(source.TypeAndPropCheck);
  copy.TypeAndMissingPropCheck = CopyList(source.TypeAndMissingPropCheck);
  return copy;
}

// The controls stay unfilled until the first showEvent. The Reports page is handed project_ here,
// so its LoadControls and SaveControls take no record.
TOptionDialog::TOptionDialog(const options::TAppOptions& app, const options::TProjectOptions& project, int page,
                             QWidget* parent)
    : QDialog(parent), app_(app), project_(DeepCopyProjectOptions(project)) {
  setWindowTitle("Project Properties");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  pages_ = new QTabWidget(this);
  reports_ = new TReportSelectionPage(project_, this);
  format_ = new TReportFormatPage(false, this);
  parser_ = new TParserFrame(this);
  // The tab order must match TProjectPage and kPageHelp, because ActivePage is compared with the
  // one and indexes the other.
  pages_->addTab(BuildGeneralPage(), "&General");
  pages_->addTab(reports_, "&Reports");
  pages_->addTab(format_, "&Format");
  pages_->addTab(parser_, "&Parser");
  pages_->addTab(BuildSwitchesPage(), "&Switches");
  // A remembered page outside the tabs falls back to General: with five tabs, 4 opens Switches,
  // while 5 or -1 opens page 0.
  pages_->setCurrentIndex(page >= 0 && page < pages_->count() ? page : 0);

  auto* box = new QDialogButtonBox(this);
  box->addButton("OK", QDialogButtonBox::AcceptRole)->setDefault(true);
  box->addButton("Cancel", QDialogButtonBox::RejectRole);
  QPushButton* help = box->addButton("&Help", QDialogButtonBox::HelpRole);
  connect(box, &QDialogButtonBox::accepted, this, &TOptionDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, &TOptionDialog::CmdHelpClick);
  // F1 shows the topic of the page in front, as the Help button does.
  connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, &TOptionDialog::CmdHelpClick);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addWidget(box);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // These connections use widgets that the page builders create, so they must follow the tabs.
  // UpdateRequested and OnTargetChanged do not pass through the shown_ check in changeAction.
  connect(reports_, &TReportSelectionPage::Changed, this, &TOptionDialog::changeAction);
  connect(reports_, &TReportSelectionPage::UpdateRequested, this, &TOptionDialog::UpdateControls);
  connect(format_, &TReportFormatPage::Changed, this, &TOptionDialog::changeAction);
  connect(gbDisplay, &TDisplayPanel::Changed, this, &TOptionDialog::changeAction);
  connect(parser_, &TParserFrame::OnTargetChanged, this, &TOptionDialog::CompilerChanged);
  rbSelectedFiles->setToolTip(
      "It is recommended that you normally select the \"All Files\" option.\r\n"
      "CVX will need a bit more time for doing its work, but the results will be much more accurate.\r\n"
      "Use \"Exclude results from these folders..\" on the Parser tab page to limit report size.");
}

TOptionDialog::~TOptionDialog() = default;

QWidget* TOptionDialog::BuildGeneralPage() {
  auto* page = new QWidget(this);
  auto* grid = new QGridLayout(page);
  int row = 0;
  grid->addWidget(new QLabel("Description:", page), row++, 0, 1, 3);
  memDescription = new QPlainTextEdit(page);
  memDescription->setMaximumHeight(70);
  grid->addWidget(memDescription, row++, 0, 1, 3);
  grid->addWidget(new QLabel("Main file:", page), row++, 0, 1, 3);
  txtMainPath = new QLineEdit(page);
  auto* main_button = NewDotsButton(page);
  grid->addWidget(txtMainPath, row, 0, 1, 2);
  grid->addWidget(main_button, row++, 2);
  rbSelectedFiles = new TRadioGroup("Selected files",
                                    {"All files (recommended)", "Main file and directly used", "Main file"}, 3, page);
  grid->addWidget(rbSelectedFiles, row++, 0, 1, 3);
  grid->addWidget(new QLabel("Report root folder:", page), row++, 0, 1, 3);
  txtReportDir = new QLineEdit(page);
  auto* dir_button = NewDotsButton(page);
  grid->addWidget(txtReportDir, row, 0, 1, 2);
  grid->addWidget(dir_button, row++, 2);
  gbDisplay = new TDisplayPanel(page);
  // The panel spans two rows without advancing row: it takes rows 7 and 8 of column 0, while the
  // backup box lands in row 7 and the suppress group in row 8 beside it. Row 9 stays empty and
  // takes the spare height.
  grid->addWidget(gbDisplay, row, 0, 2, 1);
  chkKeepBackup = new QCheckBox("Create backups of report files", page);
  grid->addWidget(chkKeepBackup, row++, 1, 1, 2);
  auto* suppress = new QGroupBox("Suppress lines", page);
  auto* suppress_layout = new QVBoxLayout(suppress);
  chkSuppressedLines = new QCheckBox("Activate", suppress);
  txtSuppressedLineMarker = new QLineEdit(suppress);
  suppress_layout->addWidget(chkSuppressedLines);
  suppress_layout->addWidget(new QLabel("Marker for suppressed lines:", suppress));
  suppress_layout->addWidget(txtSuppressedLineMarker);
  grid->addWidget(suppress, row++, 1, 1, 2);
  grid->setRowStretch(row, 1);
  grid->setColumnStretch(0, 1);
  connect(main_button, &QPushButton::clicked, this, &TOptionDialog::CmdSelMainPathClick);
  connect(dir_button, &QPushButton::clicked, this, &TOptionDialog::CmdSelReportDirClick);
  return page;
}

QWidget* TOptionDialog::BuildSwitchesPage() {
  auto* page = new QWidget(this);
  switches_ = new TCompilerSwitchFrame(page);
  auto* defaults = new QPushButton("Default switches", page);
  defaults->setAutoDefault(false);
  connect(defaults, &QPushButton::clicked, this, &TOptionDialog::CmdSwitchDefaultsClick);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(switches_);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(defaults);
  bottom->addStretch();
  layout->addLayout(bottom);
  layout->addStretch();
  return page;
}

void TOptionDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The controls are filled just once. A spontaneous event comes from the window system, such as a
  // restore after minimizing, and a later show finds shown_ set; reloading in either case would
  // discard what the user has typed.
  if (shown_ || event->spontaneous()) return;
  reports_->SetLabelHints();
  parser_->SubDialogHelpContext = kHelpListDialogs;
  LoadControls();
  CompilerChanged();
  if (ActivePage() == static_cast<int>(TProjectPage::kGeneral)) txtMainPath->setFocus();
  // Loading fires the controls' change events; the one refresh is this.
  shown_ = true;
  UpdateControls();
}

int TOptionDialog::ActivePage() const { return pages_->currentIndex(); }

// Mirrors SaveControls, so an option added to one has to be added to the other.
void TOptionDialog::LoadControls() {
  memDescription->setPlainText(QString::fromStdString(project_.Description));
  txtMainPath->setText(QString::fromStdString(project_.Parser.Path));
  txtReportDir->setText(QString::fromStdString(project_.ReportDir));
  rbSelectedFiles->SetItemIndex(project_.Parser.FilesParsed);
  gbDisplay->LoadControls(project_);
  chkKeepBackup->setChecked(project_.KeepBackup);
  chkSuppressedLines->setChecked(project_.SuppressedLines);
  txtSuppressedLineMarker->setText(QString::fromStdString(project_.SuppressedLineMarker));
  reports_->LoadControls();
  format_->LoadControls(project_);
  parser_->LoadFromOptions(project_.Parser);
  switches_->LoadFromSwitches(*project_.Parser.Switches);
}

// Copies the controls into project_ without checking them; accept has already refused a bad number
// when SelectProjectOptions calls this. The switches are written into the existing list, which is
// why project_ needs a list of its own.
void TOptionDialog::SaveControls() {
  project_.Description = memDescription->toPlainText().toStdString();
  project_.Parser.Path = txtMainPath->text().toStdString();
  project_.ReportDir = txtReportDir->text().toStdString();
  // With no button selected ItemIndex is -1, which the cast to an unsigned byte would turn into
  // 255; the floor of 0 stores the first choice instead.
  project_.Parser.FilesParsed = static_cast<std::uint8_t>(std::max(rbSelectedFiles->ItemIndex(), 0));
  gbDisplay->SaveControls(project_);
  project_.KeepBackup = chkKeepBackup->isChecked();
  project_.SuppressedLines = chkSuppressedLines->isChecked();
  project_.SuppressedLineMarker = txtSuppressedLineMarker->text().toStdString();
  reports_->SaveControls();
  format_->SaveControls(project_);
  parser_->SaveToOptions(project_.Parser);
  switches_->SaveToSwitches(*project_.Parser.Switches);
}

const options::TProjectOptions& TOptionDialog::GetProjectOptions() const { return project_; }

void TOptionDialog::UpdateControls() {
  reports_->UpdateControls();
  format_->UpdateControls();
  emit ControlsUpdated();
}

// Uses the target now selected on the Parser page, not the one in project_, which stays behind
// until SaveControls.
void TOptionDialog::CompilerChanged() {
  parser_->UpdateControlStates();
  switches_->EnableForTarget(parser_->SelectedTarget());
}

void TOptionDialog::changeAction() {
  if (shown_) UpdateControls();
}

void TOptionDialog::CmdSelMainPathClick() {
  QString folder, name;
  // Only the file name is taken from the edit; the picker is given CurrentSourceDir as its folder,
  // whatever folder the edit shows.
  SplitFilePath(txtMainPath->text(), folder, name);
  const QString filter = QtFilterFromTypes(options::SetSourceFileTypes(parser_->SelectedTarget()));
  const QStringList chosen =
      DialogPlatform().open_files(this, QString::fromStdString(app_.CurrentSourceDir), name, filter, false);
  if (chosen.isEmpty()) return;
  txtMainPath->setText(chosen.first());
  QString chosen_folder;
  SplitFilePath(chosen.first(), chosen_folder, name);
  app_.CurrentSourceDir = chosen_folder.toStdString();
}

void TOptionDialog::CmdSelReportDirClick() {
  const QString folder = DialogPlatform().choose_folder(this, QString(), txtReportDir->text());
  if (!folder.isEmpty()) txtReportDir->setText(folder);
}

// Resets the working list at once, not just the controls; Cancel still drops the change because
// the list belongs to the dialog. Switch edits made on the page before the click are replaced.
void TOptionDialog::CmdSwitchDefaultsClick() {
  options::SetSwitchFactoryDefaults(*project_.Parser.Switches);
  switches_->LoadFromSwitches(*project_.Parser.Switches);
}

void TOptionDialog::CmdHelpClick() { DialogPlatform().show_help(kPageHelp[std::max(ActivePage(), 0)]); }

// Also takes the user to the bad edit: the Reports page comes to the front first, so that the
// focused edit is in view. The message has fixed words around the edit's text, so even an empty
// edit gives a non-empty result, which accept tests for.
QString TOptionDialog::ValidationText() {
  TNumberEdit* bad = reports_->InvalidNumberEdit();
  if (!bad) return {};
  pages_->setCurrentWidget(reports_);
  bad->setFocus();
  return NotAnIntegerText(bad->text());
}

void TOptionDialog::accept() {
  // A number edit that holds no number keeps the dialog open.
  if (const QString text = ValidationText(); !text.isEmpty()) {
    DialogPlatform().show_message(this, text, "Error");
    return;
  }
  QDialog::accept();
}

bool SelectProjectOptions(options::TAppOptions& AppOptions, options::TProjectOptions& ProjectOptions, int& PageIndex) {
  IHourGlassCursor wait = HourGlass();
  TOptionDialog dialog(AppOptions, ProjectOptions, PageIndex);
  wait.reset();  // the dialog is built: the user works in it
  if (dialog.exec() != QDialog::Accepted) return false;
  // The widgets keep their values after exec, because the dialog lives until this function
  // returns. Saving must precede GetProjectOptions, or edits still held in the controls would not
  // reach the caller.
  dialog.SaveControls();
  AppOptions = dialog.GetAppOptions();
  // The record takes the dialog's copies of the lists, so a record the
  // caller kept for comparing still holds the old ones.
  options::CopyProjectOptions(dialog.GetProjectOptions(), ProjectOptions);
  PageIndex = dialog.ActivePage();
  return true;
}

}  // namespace gui
