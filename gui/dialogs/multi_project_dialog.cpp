/*
 * Runs a modal tabbed editor over private copies of a multi-project's options and gives the result
 * back only when the user accepts. SelectMultiProjectOptions builds the dialog, runs it, calls
 * SaveControls and then copies the records out; that order matters, since the getters return the
 * working copies and not what the controls show. The constructor only builds and connects the
 * controls; the first showEvent fills them from multi_. Change signals from the pages go through
 * changeAction to UpdateControls, which sets what is enabled, and shown_ holds them back until
 * loading is done.
 */
#include "gui/dialogs/multi_project_dialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTabWidget>

#include "gui/shell/list_box_routines.h"
#include "gui/dialogs/list_edit_dialogs.h"
#include "gui/shell/wait_cursor.h"
#include "gui/dialogs/list_edit_dialogs_platform.h"
#include "gui/dialogs/project_properties_dialog_controls.h"
#include "gui/dialogs/report_format_page.h"
#include "gui/dialogs/report_selection_page.h"

namespace gui {
namespace {

// Help topics in the order in which the constructor adds the tabs. CmdHelpClick indexes this by
// the page number without an upper check, so a new tab needs its entry here at the same position.
constexpr int kPageHelp[] = {kHelpGeneral, kHelpReports, kHelpFormat};

QPushButton* Button(const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  // Push buttons in a QDialog start out as auto-default, so Enter could press the focused one
  // instead of OK.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

TMultiOptionDialog::TMultiOptionDialog(const options::TAppOptions& app, const options::TMultiProjectOptions& multi,
                                       const options::TProjectOptions& context, int page, QWidget* parent)
    : QDialog(parent), app_(app), multi_(multi) {
  // Filled before the pages are built, because the reports page receives context_ and multi_ in
  // its constructor and is given no record in the later LoadControls and SaveControls calls.
  options::CopyProjectOptions(context, context_);
  setWindowTitle("Project Properties");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  // The list box holds the members until OK; the record gets its own list
  // then, so the caller's stays as it was on Cancel.
  multi_.ProjectPaths = foundation::TAutoStringList::Create();
  multi_.ProjectPaths->Assign(*multi.ProjectPaths);
  pages_ = new QTabWidget(this);
  reports_ = new TReportSelectionPage(multi_, context_, this);
  format_ = new TReportFormatPage(true, this);
  pages_->addTab(BuildGeneralPage(), "&General");
  pages_->addTab(reports_, "&Reports");
  pages_->addTab(format_, "&Format");
  // An index outside the tabs opens the first page: with three tabs, 2 is kept while 3 or -1
  // becomes 0.
  pages_->setCurrentIndex(page >= 0 && page < pages_->count() ? page : 0);

  auto* box = new QDialogButtonBox(this);
  box->addButton("OK", QDialogButtonBox::AcceptRole)->setDefault(true);
  box->addButton("Cancel", QDialogButtonBox::RejectRole);
  QPushButton* help = box->addButton("&Help", QDialogButtonBox::HelpRole);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, &TMultiOptionDialog::CmdHelpClick);
  // F1 shows the topic of the page in front, as the Help button does.
  connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
          &TMultiOptionDialog::CmdHelpClick);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addWidget(box);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(reports_, &TReportSelectionPage::Changed, this, &TMultiOptionDialog::changeAction);
  connect(reports_, &TReportSelectionPage::UpdateRequested, this, &TMultiOptionDialog::UpdateControls);
  connect(format_, &TReportFormatPage::Changed, this, &TMultiOptionDialog::changeAction);
  connect(gbDisplay, &TDisplayPanel::Changed, this, &TMultiOptionDialog::changeAction);
}

TMultiOptionDialog::~TMultiOptionDialog() = default;

// Sets the public control pointers of the General page, so it must run before something reads
// them, the connection of gbDisplay in the constructor included. The variable row moves on only
// with the last widget of a grid row; an edit and its button therefore share one value of it.
QWidget* TMultiOptionDialog::BuildGeneralPage() {
  auto* page = new QWidget(this);
  auto* grid = new QGridLayout(page);
  int row = 0;
  grid->addWidget(new QLabel("Description:", page), row++, 0, 1, 3);
  memDescription = new QPlainTextEdit(page);
  memDescription->setMaximumHeight(70);
  grid->addWidget(memDescription, row++, 0, 1, 3);
  grid->addWidget(new QLabel("Projects:", page), row++, 0, 1, 3);
  lbMultiProjects = new QListWidget(page);
  lbMultiProjects->setSelectionMode(QAbstractItemView::SingleSelection);
  lbMultiProjects->setMinimumHeight(110);
  CmdSelMultiProjects = NewDotsButton(page);
  CmdRemoveMulti = Button("Remove", page);
  auto* member_buttons = new QVBoxLayout;
  member_buttons->addWidget(CmdSelMultiProjects);
  member_buttons->addWidget(CmdRemoveMulti);
  member_buttons->addStretch();
  grid->addWidget(lbMultiProjects, row, 0, 1, 2);
  grid->addLayout(member_buttons, row++, 2);
  grid->addWidget(
      new QLabel("Exclude identifiers from these folders in reports (<+> means subfolders are also excluded):", page),
      row++, 0, 1, 3);
  txtMultiExcludeDirs = new QLineEdit(page);
  auto* exclude_button = NewDotsButton(page);
  grid->addWidget(txtMultiExcludeDirs, row, 0, 1, 2);
  grid->addWidget(exclude_button, row++, 2);
  grid->addWidget(new QLabel("Report root folder:", page), row++, 0, 1, 3);
  txtReportDir = new QLineEdit(page);
  auto* dir_button = NewDotsButton(page);
  grid->addWidget(txtReportDir, row, 0, 1, 2);
  grid->addWidget(dir_button, row++, 2);
  gbDisplay = new TDisplayPanel(page);
  grid->addWidget(gbDisplay, row, 0);
  chkKeepBackup = new QCheckBox("Create backups of report files", page);
  grid->addWidget(chkKeepBackup, row++, 1, 1, 2, Qt::AlignTop);
  // After the last row++ the counter is 9, one past the display options in row 8, so an empty row
  // takes up the spare height and the controls stay together at the top.
  grid->setRowStretch(row, 1);
  grid->setColumnStretch(0, 1);

  connect(CmdSelMultiProjects, &QPushButton::clicked, this, &TMultiOptionDialog::CmdSelMultiProjectsClick);
  connect(CmdRemoveMulti, &QPushButton::clicked, this, &TMultiOptionDialog::CmdRemoveMultiClick);
  connect(exclude_button, &QPushButton::clicked, this, &TMultiOptionDialog::CmdMultiSelExcludeDirsClick);
  connect(dir_button, &QPushButton::clicked, this, &TMultiOptionDialog::CmdSelReportDirClick);
  connect(lbMultiProjects, &QListWidget::itemSelectionChanged, this, &TMultiOptionDialog::changeAction);
  return page;
}

void TMultiOptionDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous events come from the window system, for example when a minimised window is
  // restored. Loading again on those, or on a second show, would overwrite what the user has
  // edited.
  if (shown_ || event->spontaneous()) return;
  reports_->SetLabelHints();
  LoadControls();
  if (ActivePage() == 0) {
    if (lbMultiProjects->count() > 0) {
      LbSelFirst(lbMultiProjects);
      lbMultiProjects->setFocus();
    } else {
      CmdSelMultiProjects->setFocus();
    }
  }
  // Set only after loading, so that signals sent while the controls are being filled do not run
  // UpdateControls on half-loaded pages; the one call below then does it for the whole dialog.
  shown_ = true;
  UpdateControls();
}

int TMultiOptionDialog::ActivePage() const { return pages_->currentIndex(); }

void TMultiOptionDialog::LoadControls() {
  memDescription->setPlainText(QString::fromStdString(multi_.Description));
  lbMultiProjects->clear();
  for (const std::string& path : *multi_.ProjectPaths) lbMultiProjects->addItem(QString::fromStdString(path));
  txtReportDir->setText(QString::fromStdString(multi_.ReportDir));
  txtMultiExcludeDirs->setText(QString::fromStdString(multi_.ExcludeDirs));
  gbDisplay->LoadControls(multi_);
  chkKeepBackup->setChecked(multi_.KeepBackup);
  reports_->LoadControls();
  format_->LoadControls(multi_);
}

// Moves the state of the controls into multi_ and leaves the caller's record alone. Call it only
// after the dialog has been shown: before that the General page is still empty and would replace
// the loaded values with blanks.
void TMultiOptionDialog::SaveControls() {
  multi_.Description = memDescription->toPlainText().toStdString();
  // The list is rebuilt from the list box in its order, duplicates included. The constructor gave
  // multi_ its own list, so clearing it does not empty the caller's.
  multi_.ProjectPaths->Clear();
  for (int i = 0; i < lbMultiProjects->count(); ++i)
    multi_.ProjectPaths->Add(lbMultiProjects->item(i)->text().toStdString());
  multi_.ReportDir = txtReportDir->text().toStdString();
  multi_.ExcludeDirs = txtMultiExcludeDirs->text().toStdString();
  multi_.KeepBackup = chkKeepBackup->isChecked();
  reports_->SaveControls();
  gbDisplay->SaveControls(multi_);
  format_->SaveControls(multi_);
}

void TMultiOptionDialog::UpdateControls() {
  reports_->UpdateControls();
  CmdRemoveMulti->setEnabled(LbAnySelected(lbMultiProjects));
  format_->UpdateControls();
}

void TMultiOptionDialog::changeAction() {
  if (shown_) UpdateControls();
}

void TMultiOptionDialog::CmdSelMultiProjectsClick() {
  const QStringList chosen = DialogPlatform().open_files(this, QString::fromStdString(app_.ProjectDir), QString(),
                                                         "Corvexa projects (*.cvp)", true);
  // A member chosen again is added again: the list keeps what the user adds.
  for (const QString& path : chosen) lbMultiProjects->addItem(path);
  UpdateControls();
}

void TMultiOptionDialog::CmdRemoveMultiClick() {
  // Tested again because the method is public and can run without the button that UpdateControls
  // disables.
  if (LbAnySelected(lbMultiProjects)) LbDel(lbMultiProjects);
  UpdateControls();
}

void TMultiOptionDialog::CmdMultiSelExcludeDirsClick() {
  QString text = txtMultiExcludeDirs->text();
  if (SelectCheckedItems(text, "Ordered list of exclude folders", " Select exclude folders",
                         "Mark checkbox to include subfolders", true, false, kHelpListDialogs))
    txtMultiExcludeDirs->setText(text);
}

void TMultiOptionDialog::CmdSelReportDirClick() {
  const QString folder = DialogPlatform().choose_folder(this, "Select a report folder", txtReportDir->text());
  if (!folder.isEmpty()) txtReportDir->setText(folder);
}

void TMultiOptionDialog::CmdHelpClick() { DialogPlatform().show_help(kPageHelp[std::max(ActivePage(), 0)]); }

bool SelectMultiProjectOptions(options::TAppOptions& AppOptions, options::TMultiProjectOptions& MultiOptions,
                               const options::TProjectOptions& ProjectOptions, int& PageIndex) {
  IHourGlassCursor wait = HourGlass();
  TMultiOptionDialog dialog(AppOptions, MultiOptions, ProjectOptions, PageIndex);
  wait.reset();  // the dialog is built: the user works in it
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.SaveControls();
  AppOptions = dialog.GetAppOptions();
  options::CopyMultiProjectOptions(dialog.GetMultiProjectOptions(), MultiOptions);
  // The page is handed back only on OK, like the records; after Cancel the caller's index still
  // holds the page it asked for.
  PageIndex = dialog.ActivePage();
  return true;
}

}  // namespace gui
