/*
 * Edits the application options on three tab pages and, separately, registers the plug-in with
 * installed Delphi IDEs. ShowPreferencesDialog builds the dialog from a copy of the record; the
 * first showEvent fills the controls from that copy and from the registry, and GetOptions builds a
 * new record from them after OK, once accept has validated the wrap width. The registry is written
 * directly by the "Update registry" button, so Cancel does not undo it. The source view mode
 * decides through UpdateControlStates which external command, IDE and editor controls can be used.
 * The flag ready_ marks that loading is finished.
 */
#include "gui/dialogs/preferences_dialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QThread>

#include "foundation/exceptions.h"
#include "foundation/registry.h"
#include "gui/dialogs/list_edit_dialogs_platform.h"
#include "gui/shell/wait_cursor.h"
#include "gui/dialogs/project_properties_dialog_controls.h"
#include "options/compiler_targets.h"

namespace gui {
namespace {

namespace o = options;

// clang-format off
constexpr std::array<TIdeRegistration, kIdeCount> kIdes = {{
    {"Delphi 5",    o::kDelphi5,    "Software\\Borland\\Delphi\\5.0",      "CvxWiz",   "",        {"CvxWiz"}},
    {"Delphi 6",    o::kDelphi6,    "Software\\Borland\\Delphi\\6.0",      "CvxWiz",   "",        {"CvxWiz"}},
    {"Delphi 7",    o::kDelphi7,    "Software\\Borland\\Delphi\\7.0",      "CvxWiz",   "",        {"CvxWiz"}},
    {"Delphi 8",    o::kDelphi8Net, "Software\\Borland\\BDS\\2.0",         "CvxWiz",   "",        {"CvxWiz"}},
    // No plug-in is built for Delphi 2005 and 2006: their boxes show an
    // existing registration but change nothing.
    {"Delphi 2005", o::kDelphi2005, "Software\\Borland\\BDS\\3.0",         "",         "",        {}},
    {"Delphi 2006", o::kDelphi2006, "Software\\Borland\\BDS\\4.0",         "",         "",        {}},
    {"Delphi 2007", o::kDelphi2007, "Software\\Borland\\BDS\\5.0",         "CvxWiz",   "",        {"CvxWiz"}},
    {"Delphi 2009", o::kDelphi2009, "Software\\CodeGear\\BDS\\6.0",        "CvxWiz3",  "CvxWiz2", {"CvxWiz3"}},
    {"Delphi 2010", o::kDelphi2010, "Software\\CodeGear\\BDS\\7.0",        "CvxWiz2",  "",        {"CvxWiz2"}},
    {"Delphi XE",   o::kDelphiXE,   "Software\\Embarcadero\\BDS\\8.0",     "CvxWiz4",  "CvxWiz2", {"CvxWiz4"}},
    {"Delphi XE2",  o::kDelphiXE2,  "Software\\Embarcadero\\BDS\\9.0",     "CvxWiz5",  "CvxWiz4", {"CvxWiz4", "CvxWiz5"}},
    {"Delphi XE3",  o::kDelphiXE3,  "Software\\Embarcadero\\BDS\\10.0",    "CvxWiz6",  "",        {"CvxWiz4", "CvxWiz6"}},
    {"Delphi XE4",  o::kDelphiXE4,  "Software\\Embarcadero\\BDS\\11.0",    "CvxWiz7",  "",        {"CvxWiz4", "CvxWiz7"}},
    {"Delphi XE5",  o::kDelphiXE5,  "Software\\Embarcadero\\BDS\\12.0",    "CvxWiz8",  "",        {"CvxWiz8"}},
    {"Delphi XE6",  o::kDelphiXE6,  "Software\\Embarcadero\\BDS\\14.0",    "CvxWiz9",  "",        {"CvxWiz9"}},
    {"Delphi XE7",  o::kDelphiXE7,  "Software\\Embarcadero\\BDS\\15.0",    "CvxWiz10", "",        {"CvxWiz10"}},
    {"Delphi XE8",  o::kDelphiXE8,  "Software\\Embarcadero\\BDS\\16.0",    "CvxWiz11", "",        {"CvxWiz11"}},
    {"Delphi 10",   o::kDelphi10,   "Software\\Embarcadero\\BDS\\17.0",    "CvxWiz12", "",        {"CvxWiz12"}},
    {"Delphi 10.1", o::kDelphi10_1, "Software\\Embarcadero\\BDS\\18.0",    "CvxWiz13", "",        {"CvxWiz13"}},
    {"Delphi 10.2", o::kDelphi10_2, "Software\\Embarcadero\\BDS\\19.0",    "CvxWiz14", "",        {"CvxWiz14"}},
    {"Delphi 10.3", o::kDelphi10_3, "Software\\Embarcadero\\BDS\\20.0",    "CvxWiz15", "",        {"CvxWiz15"}},
    {"Delphi 10.4", o::kDelphi10_4, "Software\\Embarcadero\\BDS\\21.0",    "CvxWiz16", "",        {"CvxWiz16"}},
    {"Delphi 11",   o::kDelphi11,   "Software\\Embarcadero\\BDS\\22.0",    "CvxWiz17", "",        {"CvxWiz17"}},
}};
// clang-format on

// The value the boxes of Delphi 2005 and 2006 show.
constexpr std::string_view kUnregisteredValue = "CvxWiz";

// One topic for each tab, in the order the constructor adds them. CmdHelpClick repeats the count
// as a literal 3, so a new tab has to be added in both places.
constexpr int kPageHelp[] = {68, 63, 84};
constexpr int kExternalMax = 2047;  // the external command's texts are cut there

// Maps a compiler target to its row of the table. The table is constant and lives as long as the
// program, so the pointer can be kept; null means that the target has no IDE row.
const TIdeRegistration* FindIde(int target) {
  for (const TIdeRegistration& r : kIdes)
    if (r.target == target) return &r;
  return nullptr;
}

// The IDE reads its plug-ins from the Experts key under its own key.
std::string ExpertsKeyOf(const TIdeRegistration& r) { return std::string(r.ide_key) + "\\Experts"; }

// Deletes a value only after reading a text from it, so removing something that is not registered
// does nothing. An empty name is passed over, which lets a table row leave a field blank, and a
// value whose text is empty counts as absent.
void DeleteIfPresent(const std::string& key, std::string_view value) {
  const auto hkcu = foundation::kHKeyCurrentUser;
  if (!value.empty() && !foundation::ReadRegistryString(hkcu, key, value).empty())
    foundation::DeleteRegistryValue(hkcu, key, value);
}

QCheckBox* Check(const char* caption, QWidget* parent) { return new QCheckBox(caption, parent); }

}  // namespace

const std::array<TIdeRegistration, kIdeCount>& IdeRegistrations() { return kIdes; }

// Registers or removes the plug-in for the IDE of one target in the current user's registry, with
// effect at once. Registering Delphi XE deletes CvxWiz2 and then writes CvxWiz4; unregistering
// Delphi XE2 deletes both CvxWiz4 and CvxWiz5, as the table lists them.
void UpdateIdePluginRegistration(bool Register, int Target) {
  const TIdeRegistration* r = FindIde(Target);
  // Without a row, or with a row that names no value to write, there is nothing to do in either
  // direction.
  if (!r || r->written.empty()) return;
  const std::string key = ExpertsKeyOf(*r);
  if (Register) {
    // The older value goes first, so the Experts key does not keep the row's previous plug-in
    // beside the new one.
    DeleteIfPresent(key, r->removed_first);
    // The value holds the full path of the plug-in library, which is expected beside the running
    // program. Registering again from another program folder writes the new path.
    const std::string data =
        QCoreApplication::applicationDirPath().toStdString() + "/" + std::string(r->written) + ".so";
    foundation::WriteRegistryString(foundation::kHKeyCurrentUser, key, r->written, data);
    return;
  }
  for (std::string_view value : r->removed_when_unchecked) DeleteIfPresent(key, value);
}

TPreferencesDialog::TPreferencesDialog(const options::TAppOptions& options, int page, QWidget* parent)
    : QDialog(parent), options_(options) {
  setWindowTitle("Preferences");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  pages_ = new QTabWidget(this);
  pages_->addTab(BuildGeneralPage(), "&General");
  pages_->addTab(BuildSourceCodePage(), "Source &code");
  // Has to stay at the position kEditorPage, which UpdateControlStates uses to enable or disable
  // this tab.
  pages_->addTab(BuildEditorPage(), "&Editor");
  // An index outside the three tabs opens the first page, so -1 and 3 both become 0.
  pages_->setCurrentIndex(page >= 0 && page < pages_->count() ? page : 0);
  auto* box = new QDialogButtonBox(this);
  box->addButton("OK", QDialogButtonBox::AcceptRole)->setDefault(true);
  box->addButton("Cancel", QDialogButtonBox::RejectRole);
  QPushButton* help = box->addButton("&Help", QDialogButtonBox::HelpRole);
  connect(box, &QDialogButtonBox::accepted, this, &TPreferencesDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, &TPreferencesDialog::CmdHelpClick);
  // F1 shows the topic of the page in front, as the Help button does.
  connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
          &TPreferencesDialog::CmdHelpClick);
  // Connected after the tabs are added and the start page is set, as both can send currentChanged
  // while the source view mode is not loaded yet.
  connect(pages_, &QTabWidget::currentChanged, this, &TPreferencesDialog::UpdateControlStates);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addWidget(box);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* TPreferencesDialog::BuildGeneralPage() {
  auto* page = new QWidget(this);
  auto* startup = new QGroupBox("Startup", page);
  auto* s = new QVBoxLayout(startup);
  chkLoadProject = Check("Load latest project on startup", startup);
  chkShowWizard = Check("Show wizard at startup", startup);
  chkInformNewVersions = Check("Inform about new versions", startup);
  chkShowStartPage = Check("Show Start page", startup);
  for (QCheckBox* c : {chkLoadProject, chkShowWizard, chkInformNewVersions, chkShowStartPage}) s->addWidget(c);

  auto* location = new QGroupBox("Project location", page);
  auto* l = new QGridLayout(location);
  l->addWidget(new QLabel("Project folder:", location), 0, 0);
  txtProjectDir = new QLineEdit(location);
  auto* dir_button = NewDotsButton(location);
  l->addWidget(txtProjectDir, 0, 1);
  l->addWidget(dir_button, 0, 2);
  chkSuggestMainFileFolder = Check("Suggest main file folder for project file", location);
  l->addWidget(chkSuggestMainFileFolder, 1, 0, 1, 3);

  auto* analyzing = new QGroupBox("Analyzing", page);
  auto* a = new QGridLayout(analyzing);
  chkAutoSave = Check("Auto-save project when analyzing", analyzing);
  a->addWidget(chkAutoSave, 0, 0, 1, 2);
  a->addWidget(new QLabel("Number of report threads:", analyzing), 1, 0);
  spnNumReportThreads = new QSpinBox(analyzing);
  // QSpinBox limits values set by code as well: a record with 0 threads shows 1, one with 100
  // shows 64, and GetOptions then returns the shown number.
  spnNumReportThreads->setRange(1, 64);
  a->addWidget(spnNumReportThreads, 1, 1);
  chkEnableReportWhenDone = Check("Enable report when done", analyzing);
  chkManyReportTabs = Check("Show reports in multiple tab pages", analyzing);
  chkReselectReport = Check("Reselect report", analyzing);
  a->addWidget(chkEnableReportWhenDone, 2, 0, 1, 2);
  a->addWidget(chkManyReportTabs, 3, 0, 1, 2);
  a->addWidget(chkReselectReport, 4, 0, 1, 2);

  auto* misc = new QGroupBox("Miscellaneous", page);
  auto* m = new QGridLayout(misc);
  m->addWidget(new QLabel("Display for \"subprogram\":", misc), 0, 0);
  txtSubprogramDisplay = new QLineEdit(misc);
  m->addWidget(txtSubprogramDisplay, 0, 1, 1, 2);
  chkShowImplLineNumber = Check("Show implementation line numbers in reports", misc);
  m->addWidget(chkShowImplLineNumber, 1, 0, 1, 3);
  m->addWidget(new QLabel("CHM compiler path:", misc), 2, 0);
  txtChmCompilerPath = new QLineEdit(misc);
  auto* chm_button = NewDotsButton(misc);
  m->addWidget(txtChmCompilerPath, 2, 1);
  m->addWidget(chm_button, 2, 2);

  // The item positions are the stored TreeExpandMode values, so reordering the items would change
  // the meaning of options that are already saved.
  rgTreeExpandMode = new TRadioGroup(
      "Report list display", {"Fully collapsed", "Expanded to report groups", "Expanded to reports", "Fully expanded"},
      2, page);

  auto* grid = new QGridLayout(page);
  grid->addWidget(startup, 0, 0);
  grid->addWidget(location, 0, 1);
  grid->addWidget(analyzing, 1, 0);
  grid->addWidget(misc, 1, 1);
  grid->addWidget(rgTreeExpandMode, 2, 0, 1, 2);
  grid->setRowStretch(3, 1);

  // The two startup boxes rule each other out. The clicked signal is sent for the user's clicks
  // and not for setChecked, so loading the record does not trigger this.
  connect(chkLoadProject, &QCheckBox::clicked, this, [this] { Exclusive(chkLoadProject, chkShowWizard); });
  connect(chkShowWizard, &QCheckBox::clicked, this, [this] { Exclusive(chkShowWizard, chkLoadProject); });
  connect(dir_button, &QPushButton::clicked, this, [this] {
    const QString folder = DialogPlatform().choose_folder(this, "Select a project folder", txtProjectDir->text());
    if (!folder.isEmpty()) txtProjectDir->setText(folder);
  });
  connect(chm_button, &QPushButton::clicked, this, [this] {
    // The current path is split because the file dialog takes the folder and the file name
    // separately.
    QString folder, name;
    SplitFilePath(txtChmCompilerPath->text(), folder, name);
    // Programs on Linux carry no extension, so all files are offered too.
    const QStringList chosen =
        DialogPlatform().open_files(this, folder, name, "EXE files (*.exe);;All files (*)", false);
    if (!chosen.isEmpty()) txtChmCompilerPath->setText(chosen.first());
  });
  return page;
}

QWidget* TPreferencesDialog::BuildSourceCodePage() {
  auto* page = new QWidget(this);
  // The item position is the stored SourceViewMode and is compared with the codes of
  // TSourceViewMode in UpdateControlStates, so the order here has to match that enum.
  rgSourceViewMode = new TRadioGroup("Double-clicking a line in a report gives this action",
                                     {"No action", "The source file is opened and focused in an editor",
                                      "The source file is opened and focused in the Delphi IDE",
                                      "The source file is opened in an external application"},
                                     1, page);
  auto* external = new QGroupBox("External command", page);
  auto* e = new QGridLayout(external);
  lblExternalPath = new QLabel("Path:", external);
  lblExternalCommand = new QLabel("Command:", external);
  txtSourceExternalPath = new QLineEdit(external);
  txtSourceExternalCommand = new QLineEdit(external);
  txtSourceExternalPath->setMaxLength(kExternalMax);
  txtSourceExternalCommand->setMaxLength(kExternalMax);
  e->addWidget(lblExternalPath, 0, 0);
  e->addWidget(txtSourceExternalPath, 0, 1);
  e->addWidget(lblExternalCommand, 1, 0);
  e->addWidget(txtSourceExternalCommand, 1, 1);

  auto* ides = new QGroupBox("Interact with these Delphi IDEs", page);
  auto* g = new QGridLayout(ides);
  for (int i = 0; i < kIdeCount; ++i) {
    ide_checks[i] =
        new QCheckBox(QString::fromLatin1(kIdes[i].caption.data(), static_cast<int>(kIdes[i].caption.size())), ides);
    // Eight boxes to a column, filled downwards: index 9, Delphi XE, goes to row 1 of column 1.
    // The button below takes row 8, the first row under the boxes.
    g->addWidget(ide_checks[i], i % 8, i / 8);
  }
  CmdUpdateRegistry = new QPushButton("Update registry", ides);
  // Keeps Enter from pressing this button in place of OK, which would write to the registry.
  CmdUpdateRegistry->setAutoDefault(false);
  g->addWidget(CmdUpdateRegistry, 8, 0);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(rgSourceViewMode);
  layout->addWidget(external);
  layout->addWidget(ides);
  layout->addStretch();
  // Before loading is finished the handler does nothing, because installed_ may not be filled yet;
  // showEvent makes the first update itself.
  connect(rgSourceViewMode, &TRadioGroup::Clicked, this, [this] {
    if (ready_) UpdateControlStates();
  });
  connect(CmdUpdateRegistry, &QPushButton::clicked, this, &TPreferencesDialog::CmdUpdateRegistryClick);
  return page;
}

QWidget* TPreferencesDialog::BuildEditorPage() {
  editor_page = new QWidget(this);
  QWidget* page = editor_page;
  auto* general = new QGroupBox("General", page);
  auto* g = new QGridLayout(general);
  chkSourceTextBackup = Check("Backup to \"__history\" folder", general);
  g->addWidget(chkSourceTextBackup, 0, 0, 1, 2);
  g->addWidget(new QLabel("Initial document state:", general), 1, 0);
  cbSourceTextWriteMode = new QComboBox(general);
  // The item order is the stored SourceTextWriteMode; the wrap mode box further down follows the
  // same rule.
  cbSourceTextWriteMode->addItems({"Read only", "Read only if outside project folder", "Writable"});
  g->addWidget(cbSourceTextWriteMode, 1, 1);
  chkSourceTextAskToReload = Check("Ask to reload modified files", general);
  g->addWidget(chkSourceTextAskToReload, 2, 0, 1, 2);

  auto* tabs = new QGroupBox("Tabs", page);
  auto* t = new QGridLayout(tabs);
  chkSourceTextUseTabs = Check("Use tabs", tabs);
  t->addWidget(chkSourceTextUseTabs, 0, 0, 1, 2);
  t->addWidget(new QLabel("Expand size:", tabs), 1, 0);
  spnSourceTextTabSize = new QSpinBox(tabs);
  spnSourceTextTabSize->setRange(2, 50);
  t->addWidget(spnSourceTextTabSize, 1, 1);
  chkSourceTextShowTabs = Check("Show tabs", tabs);
  t->addWidget(chkSourceTextShowTabs, 2, 0, 1, 2);

  auto* display = new QGroupBox("Display", page);
  auto* d = new QGridLayout(display);
  chkSourceTextHighlightLine = Check("Highlight selected line", display);
  chkSourceLineNumbers = Check("Show line numbers", display);
  chkSourceTextShowLineEnds = Check("Show line ends", display);
  chkSourceTextShowWhitespace = Check("Show whitespace", display);
  chkSourceTextHideShowScrollbars = Check("Hide/Show scrollbars", display);
  chkSourceTextBoundCursor = Check("Bound cursor", display);
  chkSourceTextAutoIndent = Check("Auto indent", display);
  chkSourceTextKeepBlanks = Check("Keep blanks", display);
  int row = 0;
  // The eight boxes take rows 0 to 7, and the counter then goes on for the wrap settings from row
  // 8.
  for (QCheckBox* c :
       {chkSourceTextHighlightLine, chkSourceLineNumbers, chkSourceTextShowLineEnds, chkSourceTextShowWhitespace,
        chkSourceTextHideShowScrollbars, chkSourceTextBoundCursor, chkSourceTextAutoIndent, chkSourceTextKeepBlanks})
    d->addWidget(c, row++, 0, 1, 2);
  d->addWidget(new QLabel("Line wrap mode:", display), row, 0);
  cbSourceTextWrapMode = new QComboBox(display);
  cbSourceTextWrapMode->addItems({"No wrap", "Wrap to ruler", "Wrap to window"});
  d->addWidget(cbSourceTextWrapMode, row++, 1);
  d->addWidget(new QLabel("Wrap ruler width:", display), row, 0);
  txtSourceTextWrapWidth = new QLineEdit(display);
  d->addWidget(txtSourceTextWrapWidth, row++, 1);
  chkSourceTextShowWrapRuler = Check("Show wrap ruler", display);
  d->addWidget(chkSourceTextShowWrapRuler, row++, 0, 1, 2);

  auto* grid = new QGridLayout(page);
  grid->addWidget(general, 0, 0);
  grid->addWidget(tabs, 1, 0);
  // Spans three rows beside the two groups on the left. The empty third row takes the spare
  // height, so the tall Display group does not pull General and Tabs apart.
  grid->addWidget(display, 0, 1, 3, 1);
  grid->setRowStretch(2, 1);
  return page;
}

void TPreferencesDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A later show, or one sent by the window system when the window is restored, must not load
  // again, as that would discard the user's edits.
  if (ready_ || event->spontaneous()) return;
  LoadControls();
  LoadIdeRegistration();
  // Needs the view mode from LoadControls and installed_ from LoadIdeRegistration, so it comes
  // after both.
  UpdateControlStates();
  ready_ = true;
}

// Copies options_ into the controls; options_ itself stays as it was passed in. The local o hides
// the file's namespace alias of the same name, here and in GetOptions. A new option needs a line
// in both methods.
void TPreferencesDialog::LoadControls() {
  const options::TAppOptions& o = options_;
  chkLoadProject->setChecked(o.LoadProject);
  chkShowWizard->setChecked(o.ShowWizard);
  chkInformNewVersions->setChecked(o.InformNewVersions);
  chkShowStartPage->setChecked(o.ShowStartPage);
  txtProjectDir->setText(QString::fromStdString(o.ProjectDir));
  chkSuggestMainFileFolder->setChecked(o.SuggestMainFileFolder);
  chkAutoSave->setChecked(o.AutoSave);
  spnNumReportThreads->setValue(o.NumReportThreads);
  chkEnableReportWhenDone->setChecked(o.EnableReportWhenDone);
  chkManyReportTabs->setChecked(o.ManyReportTabs);
  chkReselectReport->setChecked(o.ReselectReport);
  txtSubprogramDisplay->setText(QString::fromStdString(o.SubprogramDisplay));
  chkShowImplLineNumber->setChecked(o.ShowImplLineNumber);
  txtChmCompilerPath->setText(QString::fromStdString(o.ChmCompilerPath));
  rgTreeExpandMode->SetItemIndex(o.TreeExpandMode);
  rgSourceViewMode->SetItemIndex(o.SourceViewMode);
  txtSourceExternalPath->setText(QString::fromStdString(o.SourceExternalPath));
  txtSourceExternalCommand->setText(QString::fromStdString(o.SourceExternalCommand));
  chkSourceTextBackup->setChecked(o.SourceTextBackup);
  cbSourceTextWriteMode->setCurrentIndex(o.SourceTextWriteMode);
  chkSourceTextAskToReload->setChecked(o.SourceTextAskToReload);
  chkSourceTextUseTabs->setChecked(o.SourceTextUseTabs);
  spnSourceTextTabSize->setValue(o.SourceTextTabSize);
  chkSourceTextShowTabs->setChecked(o.SourceTextShowTabs);
  chkSourceTextHighlightLine->setChecked(o.SourceTextHighlightLine);
  chkSourceLineNumbers->setChecked(o.SourceLineNumbers);
  chkSourceTextShowLineEnds->setChecked(o.SourceTextShowLineEnds);
  chkSourceTextShowWhitespace->setChecked(o.SourceTextShowWhitespace);
  chkSourceTextHideShowScrollbars->setChecked(o.SourceTextHideShowScrollbars);
  chkSourceTextBoundCursor->setChecked(o.SourceTextBoundCursor);
  chkSourceTextAutoIndent->setChecked(o.SourceTextAutoIndent);
  chkSourceTextKeepBlanks->setChecked(o.SourceTextKeepBlanks);
  cbSourceTextWrapMode->setCurrentIndex(o.SourceTextWrapMode);
  txtSourceTextWrapWidth->setText(QString::number(o.SourceTextWrapWidth));
  chkSourceTextShowWrapRuler->setChecked(o.SourceTextShowWrapRuler);
}

options::TAppOptions TPreferencesDialog::GetOptions() const {
  // Starting from the loaded record keeps the options that have no control in this dialog.
  options::TAppOptions o = options_;
  o.LoadProject = chkLoadProject->isChecked();
  o.ShowWizard = chkShowWizard->isChecked();
  o.InformNewVersions = chkInformNewVersions->isChecked();
  o.ShowStartPage = chkShowStartPage->isChecked();
  o.ProjectDir = txtProjectDir->text().toStdString();
  o.SuggestMainFileFolder = chkSuggestMainFileFolder->isChecked();
  o.AutoSave = chkAutoSave->isChecked();
  o.NumReportThreads = spnNumReportThreads->value();
  o.EnableReportWhenDone = chkEnableReportWhenDone->isChecked();
  o.ManyReportTabs = chkManyReportTabs->isChecked();
  o.ReselectReport = chkReselectReport->isChecked();
  o.SubprogramDisplay = txtSubprogramDisplay->text().toStdString();
  o.ShowImplLineNumber = chkShowImplLineNumber->isChecked();
  o.ChmCompilerPath = txtChmCompilerPath->text().toStdString();
  // Without a selected item the index is -1, which is stored as 0; the other options below that
  // come from an item index do the same.
  o.TreeExpandMode = std::max(rgTreeExpandMode->ItemIndex(), 0);
  o.SourceViewMode = std::max(rgSourceViewMode->ItemIndex(), 0);
  o.SourceExternalPath = txtSourceExternalPath->text().trimmed().toStdString();
  o.SourceExternalCommand = txtSourceExternalCommand->text().trimmed().toStdString();
  o.SourceTextBackup = chkSourceTextBackup->isChecked();
  o.SourceTextWriteMode = std::max(cbSourceTextWriteMode->currentIndex(), 0);
  o.SourceTextAskToReload = chkSourceTextAskToReload->isChecked();
  o.SourceTextUseTabs = chkSourceTextUseTabs->isChecked();
  o.SourceTextTabSize = spnSourceTextTabSize->value();
  o.SourceTextShowTabs = chkSourceTextShowTabs->isChecked();
  o.SourceTextHighlightLine = chkSourceTextHighlightLine->isChecked();
  o.SourceLineNumbers = chkSourceLineNumbers->isChecked();
  o.SourceTextShowLineEnds = chkSourceTextShowLineEnds->isChecked();
  o.SourceTextShowWhitespace = chkSourceTextShowWhitespace->isChecked();
  o.SourceTextHideShowScrollbars = chkSourceTextHideShowScrollbars->isChecked();
  o.SourceTextBoundCursor = chkSourceTextBoundCursor->isChecked();
  o.SourceTextAutoIndent = chkSourceTextAutoIndent->isChecked();
  o.SourceTextKeepBlanks = chkSourceTextKeepBlanks->isChecked();
  o.SourceTextWrapMode = std::max(cbSourceTextWrapMode->currentIndex(), 0);
  // For text that is no number toInt gives 0, so this relies on accept having checked the field; a
  // caller that skips accept can get 0.
  o.SourceTextWrapWidth = txtSourceTextWrapWidth->text().trimmed().toInt();
  o.SourceTextShowWrapRuler = chkSourceTextShowWrapRuler->isChecked();
  return o;
}

// Returns an empty string when the wrap width is a valid int, otherwise the message to show.
// Blanks around the number are allowed, so " 80 " passes, while an empty field, "8x" and
// "99999999999", which does not fit an int, fail.
QString TPreferencesDialog::ValidationText() const {
  bool ok = false;
  txtSourceTextWrapWidth->text().trimmed().toInt(&ok);
  return ok ? QString() : NotAnIntegerText(txtSourceTextWrapWidth->text());
}

// Runs on OK whichever page is in front, so the message can concern a field the user does not see
// at that moment.
void TPreferencesDialog::accept() {
  // A bad wrap width keeps the dialog open with the options unchanged.
  if (const QString text = ValidationText(); !text.isEmpty()) {
    DialogPlatform().show_message(this, text, "Error");
    return;
  }
  QDialog::accept();
}

int TPreferencesDialog::ActivePage() const { return pages_->currentIndex(); }

void TPreferencesDialog::LoadIdeRegistration() {
  const auto hkcu = foundation::kHKeyCurrentUser;
  for (int i = 0; i < kIdeCount; ++i) {
    const TIdeRegistration& r = kIdes[i];
    // An IDE counts as installed when its own key exists. UpdateControlStates works from this
    // stored flag later, so the key is looked up only on loading.
    installed_[i] = foundation::RegistryKeyExists(hkcu, r.ide_key);
    // A row with no value to write still has its box; it looks for kUnregisteredValue instead, so
    // that an existing registration shows.
    const std::string_view value = r.written.empty() ? kUnregisteredValue : r.written;
    // The box is checked only if the Experts value has text. After "Update registry" the boxes are
    // not read again and show what the user chose.
    ide_checks[i]->setChecked(installed_[i] && !foundation::ReadRegistryString(hkcu, ExpertsKeyOf(r), value).empty());
  }
}

void TPreferencesDialog::UpdateControlStates() {
  const int mode = rgSourceViewMode->ItemIndex();
  for (QWidget* w : std::initializer_list<QWidget*>{lblExternalPath, txtSourceExternalPath, lblExternalCommand,
                                                    txtSourceExternalCommand})
    w->setEnabled(mode == Code(options::TSourceViewMode::kExternalProgram));
  const bool ide = mode == Code(options::TSourceViewMode::kDelphiIde);
  // This also selects what "Update registry" touches, since CmdUpdateRegistryClick skips disabled
  // boxes. An IDE that is not installed therefore gets no keys.
  for (int i = 0; i < kIdeCount; ++i) ide_checks[i]->setEnabled(installed_[i] && ide);
  CmdUpdateRegistry->setEnabled(ide);
  const bool editor = mode == Code(options::TSourceViewMode::kInternalEditor);
  editor_page->setEnabled(editor);
  pages_->setTabEnabled(kEditorPage, editor);
}

void TPreferencesDialog::CmdUpdateRegistryClick() {
  IHourGlassCursor wait = HourGlass();
  try {
    // Unchecked boxes count too: an enabled box without a check removes the registration. An error
    // ends the loop, and the rows handled before it stay changed.
    for (int i = 0; i < kIdeCount; ++i)
      if (ide_checks[i]->isEnabled()) UpdateIdePluginRegistration(ide_checks[i]->isChecked(), kIdes[i].target);
  } catch (const foundation::EOwnHandledError& e) {
    // A registry store that cannot be written is said, not passed over.
    wait.reset();
    DialogPlatform().show_message(this, QString::fromStdString(e.what()), "Error");
    return;
  }
  // A moment for the user to see that something happened.
  QThread::msleep(1000);
}

void TPreferencesDialog::CmdHelpClick() {
  const int page = ActivePage();
  // Without a current page the index is -1 and topic 0 is asked for.
  DialogPlatform().show_help(page >= 0 && page < 3 ? kPageHelp[page] : 0);
}

void TPreferencesDialog::Exclusive(QCheckBox* checked, QCheckBox* other) {
  // Acts only when the box just clicked became checked while the other one is checked too;
  // unchecking a box does not check the other.
  if (!ready_ || !checked->isChecked() || !other->isChecked()) return;
  // Lowered while the other box changes, so that a handler run by setChecked returns at once, then
  // raised again; leaving the method between the two lines would keep the dialog in its unloaded
  // state.
  ready_ = false;
  other->setChecked(false);
  ready_ = true;
}

bool ShowPreferencesDialog(options::TAppOptions& Options, int& PageIndex) {
  IHourGlassCursor wait = HourGlass();
  TPreferencesDialog dialog(Options, PageIndex);
  wait.reset();  // the dialog is built: the user works in it
  if (dialog.exec() != QDialog::Accepted) return false;
  // Both results are read while the dialog still exists; after Cancel neither Options nor
  // PageIndex is touched.
  Options = dialog.GetOptions();
  PageIndex = dialog.ActivePage();
  return true;
}

}  // namespace gui
