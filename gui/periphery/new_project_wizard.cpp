/*
 * Walks the user through five stacked pages and collects the answers in private copies of the
 * options. The constructor builds the pages, then LoadControls fills the widgets from the copies,
 * and SaveControls writes them back when Next is clicked on the last page. Between the two, the
 * widgets hold the current answers, and UpdateControls enables or disables them after a page
 * change, a new compiler target or an edit of the source path. The ".." buttons go through
 * EditList to a replaceable list editor. ShowAnalyzerWizard runs the dialog and copies the result
 * to the caller.
 */
#include "gui/periphery/new_project_wizard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "foundation/app_folders.h"
#include "foundation/path_utils.h"
#include "gui/dialogs/list_edit_dialogs.h"
#include "options/compiler_targets.h"

namespace gui {

namespace {

// Used for the wizard's own HelpContext property and passed to the list dialogs it opens, so both
// carry the same number.
constexpr int kWizardHelpContext = 53;

QLabel* WrappedLabel(const QString& text) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  return label;
}

// The white band at the top of every page but the first.
QWidget* Band(const QString& heading, const QString& text) {
  auto* band = new QFrame;
  band->setAutoFillBackground(true);
  // The QFrame selector also matches the labels inside the band, because QLabel derives from
  // QFrame, so their background is white as well.
  band->setStyleSheet("QFrame { background: white; }");
  auto* layout = new QVBoxLayout(band);
  auto* title = new QLabel(heading);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  layout->addWidget(title);
  if (!text.isEmpty()) layout->addWidget(WrappedLabel(text));
  return band;
}

// The body must not be installed on a widget yet. setLayout hands it to the inner widget, which
// then becomes the parent of everything the page methods put into the body. The stretch at the end
// keeps band and body at the top when the page is taller than its content.
QWidget* PageWithBand(const QString& heading, const QString& text, QLayout* body) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Band(heading, text));
  auto* inner = new QWidget;
  inner->setLayout(body);
  layout->addWidget(inner);
  layout->addStretch();
  return page;
}

// Builds the file dialog's filter for a compiler target. A type with the patterns "*.pas;*.dpr"
// and the description "Delphi files (*.pas, *.dpr)" becomes "Delphi files (*.pas *.dpr)", and the
// types are joined with ";;", Qt's separator between filters.
QString QtFilter(int target) {
  QStringList filters;
  for (const auto& type : options::SetSourceFileTypes(target)) {
    QString patterns = QString::fromStdString(type.patterns);
    patterns.replace(';', ' ');
    QString description = QString::fromStdString(type.description);
    // "Delphi files (*.pas, *.dpr)" already shows its patterns; Qt reads the
    // last parenthesised group, so give it the plain form.
    const auto open = description.lastIndexOf('(');
    // Cuts from the last parenthesis on. A description without one gives -1 and one that starts
    // with it gives 0; both stay whole, so the entry does not lose its name.
    if (open > 0) description = description.left(open).trimmed();
    filters << description + " (" + patterns + ")";
  }
  return filters.join(";;");
}

QPushButton* DotsButton(const char* name) {
  auto* button = new QPushButton("..");
  button->setObjectName(name);
  button->setFixedWidth(28);
  return button;
}

}  // namespace

std::optional<QString> EditListInDialog(QWidget*, const TListEditRequest& request) {
  // The dialogs edit this copy in place, so the request stays untouched and the copy is returned
  // only after a confirmed edit. An empty string is a valid result, a list with no entries, and
  // differs from nullopt, which means cancelled.
  QString items = request.Items;
  const bool ok = request.CheckedMeansSubfolders
                      ? SelectCheckedItems(items, request.Header, request.Caption,
                                           "Mark checkbox to include subfolders", request.FolderButton, request.Wide,
                                           kWizardHelpContext)
                      : SelectItems(items, request.Header, request.Caption, request.FolderButton, request.Wide,
                                    kWizardHelpContext);
  if (!ok) return std::nullopt;
  return items;
}

TNewWizardDialog::TNewWizardDialog(const options::TAppOptions& app_options,
                                   const options::TProjectOptions& project_options, QWidget* parent,
                                   TListEditor list_editor)
    : QDialog(parent), app_(app_options), project_(project_options), list_editor_(std::move(list_editor)) {
  setObjectName("NewWizardDialog");
  setWindowTitle("Analyzer Wizard");
  setProperty("HelpContext", kWizardHelpContext);
  // A page's index in the stack is its TPage value, so the pages must be added in the order of
  // that enum; the Next, Back and enabling code compares against those values.
  pages_ = new QStackedWidget;
  pages_->setObjectName("PageControl");
  pages_->addWidget(WelcomePage());
  pages_->addWidget(SourcePage());
  pages_->addWidget(TargetPage());
  pages_->addWidget(SettingsPage());
  pages_->addWidget(PathsPage());

  back_ = new QPushButton("< &Back");
  back_->setObjectName("CmdBack");
  next_ = new QPushButton("&Next >");
  next_->setObjectName("CmdNext");
  next_->setDefault(true);
  auto* cancel = new QPushButton("Cancel");
  cancel->setObjectName("CmdCancel");
  connect(back_, &QPushButton::clicked, this, &TNewWizardDialog::CmdBackClick);
  connect(next_, &QPushButton::clicked, this, &TNewWizardDialog::CmdNextClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(back_);
  buttons->addWidget(next_);
  buttons->addSpacing(12);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addLayout(buttons);
  resize(583, 419);

  // Must come after the pages and both buttons exist: setting the source path or the compiler
  // fires change signals that run UpdateControls, which uses back_, next_ and the widgets of the
  // later pages. The explicit UpdateControls after it covers the case where loading changed no
  // value and so fired no signal.
  LoadControls();
  UpdateControls();
}

QWidget* TNewWizardDialog::WelcomePage() {
  auto* page = new QWidget;
  page->setObjectName("tsWelcome");
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* band = new QFrame;
  band->setObjectName("pnlWelcome");
  band->setFixedWidth(150);
  // The object name in the selector limits the highlight colour to this one frame.
  band->setStyleSheet("QFrame#pnlWelcome { background: palette(highlight); }");
  layout->addWidget(band);
  auto* text = new QVBoxLayout;
  auto* heading = new QLabel("Welcome to the Corvexa Wizard");
  QFont big = heading->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.4);
  heading->setFont(big);
  text->addWidget(heading);
  text->addSpacing(12);
  text->addWidget(WrappedLabel("This wizard will assist you in selecting a Delphi project or a unit file to analyze."));
  text->addSpacing(12);
  text->addWidget(new QLabel("To continue, click Next"));
  text->addStretch();
  // Kept as a member because its state is read on both ways out: by SaveControls on finish and by
  // ShowWizardChecked on cancel.
  show_wizard_ = new QCheckBox("Show this Wizard at startup");
  show_wizard_->setObjectName("chkWelcomeShowWizard");
  text->addWidget(show_wizard_);
  layout->addLayout(text);
  return page;
}

QWidget* TNewWizardDialog::SourcePage() {
  auto* body = new QGridLayout;
  body->addWidget(new QLabel("Select a Delphi project (DPR, DPK), or a unit file (PAS) to analyze:"), 0, 0, 1, 2);
  source_path_ = new QLineEdit;
  source_path_->setObjectName("txtSourcePath");
  body->addWidget(source_path_, 1, 0);
  auto* select = DotsButton("CmdSourceSelectPath");
  body->addWidget(select, 1, 1);
  connect(select, &QPushButton::clicked, this, &TNewWizardDialog::CmdSourceSelectPathClick);
  // Each edit re-evaluates the Next button, so it goes grey as soon as the path is emptied,
  // whether the text was typed or came from the file chooser.
  connect(source_path_, &QLineEdit::textChanged, this, &TNewWizardDialog::UpdateControls);
  QWidget* page = PageWithBand("Select a source code file to analyze",
                               "Choose the main file. This can be a Delphi project (DPR), a Delphi package "
                               "(DPK), or a unit file (PAS).",
                               body);
  page->setObjectName("tsSource");
  return page;
}

QWidget* TNewWizardDialog::TargetPage() {
  auto* body = new QGridLayout;
  body->addWidget(new QLabel("Compiler:"), 0, 0);
  compiler_ = new QComboBox;
  compiler_->setObjectName("cbCompiler");
  // Items are added in target order, so the combo box index is the target's number; LoadControls,
  // SaveControls and UpdateControls rely on that.
  for (int target = 0; target < options::kCompilerTargetCount; ++target)
    compiler_->addItem(QString::fromStdString(options::GetCompilerTargetName(target)));
  // Connected only after the items are in. The first item added to an empty combo box moves its
  // index from -1 to 0, and the signal would then run UpdateControls while the widgets of the
  // later pages are still null.
  connect(compiler_, &QComboBox::currentIndexChanged, this, &TNewWizardDialog::UpdateControls);
  body->addWidget(compiler_, 0, 1);
  body->setColumnStretch(1, 1);
  QWidget* page = PageWithBand("Select a compiler target",
                               "Choose the compiler that the source code is targeted for.", body);
  page->setObjectName("tsTarget");
  return page;
}

QWidget* TNewWizardDialog::SettingsPage() {
  auto* body = new QVBoxLayout;
  auto* group = new QGroupBox("Parsed files");
  group->setObjectName("rgSettingsParsedFiles");
  auto* row = new QHBoxLayout(group);
  auto* exclusive = new QButtonGroup(group);
  // The position of a caption is the value stored in FilesParsed: 0 for all files, 1 for the main
  // file and used units, 2 for only the main file. Reordering the captions would change the
  // meaning of saved options.
  const char* captions[3] = {"All files", "Main file and used units", "Only main file"};
  for (int i = 0; i < 3; ++i) {
    parsed_[i] = new QRadioButton(captions[i]);
    exclusive->addButton(parsed_[i], i);
    row->addWidget(parsed_[i]);
  }
  body->addWidget(group);
  body->addWidget(WrappedLabel(
      "Select which files you want CVX to analyze. CVX finds files by following unit uses lists. This can "
      "result in very large reports, so often it may be wiser to start by just analyzing the main file."));
  dfm_ = new QCheckBox("Include DFM (form) files");
  dfm_->setObjectName("chkSettingsDFM");
  body->addWidget(dfm_);
  body->addWidget(WrappedLabel(
      "Check this box if you would like CVX to also analyze DFM/NFM/XFM (form) files. CVX will then be able "
      "to create some special reports. Otherwise, CVX will only analyze ordinary source files (PAS, DPR and "
      "others). This will also be the case if the compiler target is Borland Pascal 7 (or earlier)."));
  QWidget* page = PageWithBand("Select which files that are analyzed", "", body);
  page->setObjectName("tsSettings");
  return page;
}

QWidget* TNewWizardDialog::PathsPage() {
  auto* body = new QGridLayout;
  // Next free grid row, advanced by the checkboxes and by add_list. The checkboxes take rows 0 and
  // 1, the search folders 2 and 3, the append boxes 4, and the last list, the $IF expressions,
  // ends on 11 and 12.
  int row = 0;
  include_files_ = new QCheckBox("Include files must exist");
  include_files_->setObjectName("chkPathsIncludeFiles");
  body->addWidget(include_files_, row++, 0, 1, 2);
  proj_options_ = new QCheckBox("Use Delphi project options if found, and merge with settings in this dialog");
  proj_options_->setObjectName("chkPathsProjOptions");
  body->addWidget(proj_options_, row++, 0, 1, 2);

  // Adds one list option: the label on a row of its own, then the edit field and its ".." button
  // on the next. The new field is stored through the reference into the dialog's member, and the
  // button is returned for a caller that needs to enable or disable it.
  const auto add_list = [&](QLineEdit*& edit, const char* edit_name, const char* button_name, QLabel* label,
                            TListEditRequest request) {
    body->addWidget(label, row++, 0, 1, 2);
    edit = new QLineEdit;
    edit->setObjectName(edit_name);
    body->addWidget(edit, row, 0);
    auto* button = DotsButton(button_name);
    body->addWidget(button, row++, 1);
    QLineEdit* target = edit;
    // Pointer and request are captured by value, because the parameters of add_list are gone by
    // the time the button is clicked.
    connect(button, &QPushButton::clicked, this, [this, target, request] { EditList(target, request); });
    return button;
  };
  // The braces fill Header, Caption, Items, CheckedMeansSubfolders, Wide and FolderButton in that
  // order. Items stays empty here, since EditList takes the text from the field at each click.
  add_list(search_folders_, "txtPathsSearchFolders", "CmdPathsSearchFolders", new QLabel("Search folders:"),
           {"Ordered list of search folders", " Select search folders", {}, false, false, true});
  append_library_ = new QCheckBox("Append Delphi library path");
  append_library_->setObjectName("chkPathsAppendLibrary");
  append_browsing_ = new QCheckBox("Append Delphi browsing path");
  append_browsing_->setObjectName("chkPathsAppendBrowsing");
  auto* appends = new QHBoxLayout;
  appends->addWidget(append_library_);
  appends->addWidget(append_browsing_);
  body->addLayout(appends, row++, 0, 1, 2);
  add_list(unit_aliases_, "txtPathsUnitAliases", "CmdPathsUnitAliases", new QLabel("Unit aliases:"),
           {"Ordered list of unit aliases", "Select unit aliases", {}, false, false, false});
  add_list(defines_, "txtPathsCondDefines", "CmdPathsCondDefines", new QLabel("Conditional defines:"),
           {"Ordered list of conditional defines", "Select conditional defines", {}, false, false, false});
  // The one list with CheckedMeansSubfolders set, so its button opens the dialog with checkboxes.
  add_list(exclude_, "txtPathsExclude", "CmdPathsExclude",
           new QLabel("Exclude identifiers from these folders in reports (<+> means subfolders are also excluded):"),
           {"Ordered list of exclude folders", " Select exclude folders", {}, true, false, true});
  if_label_ = new QLabel("Expressions for IF-directives, that evaluate to TRUE:");
  if_label_->setObjectName("lblPathsIfs");
  // The only list whose label and button are kept in members, because UpdateControls switches the
  // whole row by compiler target.
  if_button_ = add_list(if_expressions_, "txtPathsIf", "CmdPathsIf", if_label_,
                        {"Expressions for $IF directives that evaluate to True", "Select $IF expressions", {},
                         false, true, false});
  QWidget* page = PageWithBand("Select paths and conditional defines",
                               "Select search paths where the analyzer will look for source code. Also set unit "
                               "aliases, conditional defines and other parameters that affect the analysis.",
                               body);
  page->setObjectName("tsPaths");
  return page;
}

int TNewWizardDialog::CurrentPage() const { return pages_->currentIndex(); }
// Reads the checkbox itself and not app_, since a cancelled wizard never runs SaveControls and
// app_ would still hold the old value.
bool TNewWizardDialog::ShowWizardChecked() const { return show_wizard_->isChecked(); }

// Counterpart of SaveControls: an option added to one must be added to the other, or the wizard
// would show a wrong value or drop the user's choice.
void TNewWizardDialog::LoadControls() {
  const auto& p = project_.Parser;
  show_wizard_->setChecked(app_.ShowWizard);
  source_path_->setText(QString::fromStdString(p.Path));
  compiler_->setCurrentIndex(p.Compiler);
  // A stored value above 2 has no button; it falls back to "All files" instead of indexing past
  // the array. A 7, for example, selects button 0.
  parsed_[p.FilesParsed < 3 ? p.FilesParsed : 0]->setChecked(true);
  dfm_->setChecked(p.FilesParsedMode == options::Code(options::TFilesParsedMode::kSourceAndForms));
  include_files_->setChecked(p.BreakOnMissingInc);
  proj_options_->setChecked(p.ProjSettingsMode);
  search_folders_->setText(QString::fromStdString(p.SearchDirs));
  append_library_->setChecked(p.AppendDelphiLibPath);
  append_browsing_->setChecked(p.AppendDelphiBrowsingPath);
  unit_aliases_->setText(QString::fromStdString(p.UnitAliases));
  defines_->setText(QString::fromStdString(p.Defines));
  exclude_->setText(QString::fromStdString(p.IdExcludeDirs));
  if_expressions_->setText(QString::fromStdString(p.IFExpressions));
}

// Writes onto the copies taken at construction, so options that no page shows pass through
// unchanged. Disabled controls are saved too: $IF expressions entered for a newer target are kept
// when an older one is chosen.
void TNewWizardDialog::SaveControls() {
  auto& p = project_.Parser;
  app_.ShowWizard = show_wizard_->isChecked();
  p.Path = source_path_->text().toStdString();
  p.Compiler = static_cast<options::TCompilerTarget>(compiler_->currentIndex());
  // The buttons are exclusive and LoadControls checked one of them, so one index matches.
  for (int i = 0; i < 3; ++i)
    if (parsed_[i]->isChecked()) p.FilesParsed = static_cast<std::uint8_t>(i);
  p.FilesParsedMode = options::Code(dfm_->isChecked() ? options::TFilesParsedMode::kSourceAndForms
                                                      : options::TFilesParsedMode::kSourceOnly);
  p.BreakOnMissingInc = include_files_->isChecked();
  p.ProjSettingsMode = proj_options_->isChecked();
  p.SearchDirs = search_folders_->text().toStdString();
  p.AppendDelphiLibPath = append_library_->isChecked();
  p.AppendDelphiBrowsingPath = append_browsing_->isChecked();
  p.UnitAliases = unit_aliases_->text().toStdString();
  p.Defines = defines_->text().toStdString();
  p.IdExcludeDirs = exclude_->text().toStdString();
  p.IFExpressions = if_expressions_->text().toStdString();
}

// Safe to call repeatedly, as it derives every state from the current widgets. Controls that do
// not apply to the target are disabled but not cleared, so switching the compiler back brings
// their values into use again.
void TNewWizardDialog::UpdateControls() {
  const int target = compiler_->currentIndex();
  // The comparisons rely on targets being numbered from older to newer compilers. With no
  // selection the index is -1, and all the target-dependent controls are off.
  dfm_->setEnabled(target >= options::kDelphi1);
  append_library_->setEnabled(target >= options::kDelphi2);
  append_browsing_->setEnabled(target >= options::kDelphi2);
  if_label_->setEnabled(target >= options::kDelphi6);
  if_expressions_->setEnabled(target >= options::kDelphi6);
  if_button_->setEnabled(target >= options::kDelphi6);
  const int page = pages_->currentIndex();
  back_->setEnabled(page != kWelcome);
  // Only the source page can block Next, and only while its field is empty; whether the file
  // exists is not looked at.
  next_->setEnabled(page != kSource || !source_path_->text().isEmpty());
}

void TNewWizardDialog::CmdNextClick() {
  const int page = pages_->currentIndex();
  if (page == kPaths) {
    // The copies must be complete before accept ends exec, because ShowAnalyzerWizard reads them
    // right after. The return keeps the page index from moving past the last page.
    SaveControls();
    accept();
    return;
  }
  pages_->setCurrentIndex(page + 1);
  UpdateControls();
}

void TNewWizardDialog::CmdBackClick() {
  const int page = pages_->currentIndex();
  // Stays on the first page if called there. Going back loses no entries, because the pages and
  // their widgets live as long as the dialog.
  if (page > kWelcome) pages_->setCurrentIndex(page - 1);
  UpdateControls();
}

QString TNewWizardDialog::SourceChooserFolder() const {
  // The stored folder is used only if it still exists. Canonical paths are compared, so the
  // program's folder is recognised even when it is written differently, for example through a
  // symbolic link.
  const QString last = QString::fromStdString(app_.CurrentSourceDir);
  // The program's own folder is where the option starts before any choice:
  // no place for a user's sources, so the chooser starts in his documents.
  const bool chosen = !last.isEmpty() && QFileInfo(last).isDir() &&
                      QDir(last).canonicalPath() != QDir(QString::fromStdString(foundation::GetProgramFolder())).canonicalPath();
  if (chosen) return last;
  return QString::fromStdString(foundation::GetUserDocumentsFolder());
}

void TNewWizardDialog::CmdSourceSelectPathClick() {
  const QFileInfo current(source_path_->text());
  QString start = SourceChooserFolder();
  // Only the name is taken from the field; the folder comes from SourceChooserFolder. With
  // "/old/Main.dpr" in the field and "/work" as the last folder, the chooser starts at
  // "/work/Main.dpr".
  if (!current.fileName().isEmpty()) start = QDir(start).filePath(current.fileName());
  const QString picked = QFileDialog::getOpenFileName(this, QString(), start, QtFilter(compiler_->currentIndex()));
  // An empty result means the chooser was cancelled; field and options stay as they are.
  if (picked.isEmpty()) return;
  const QFileInfo file(picked);
  source_path_->setText(file.absoluteFilePath());
  project_.Parser.Path = file.absoluteFilePath().toStdString();
  // Changes only the dialog's copy: the next chooser in this run starts there, but the caller gets
  // the folder only if the wizard is finished.
  app_.CurrentSourceDir = file.absolutePath().toStdString();
}

void TNewWizardDialog::EditList(QLineEdit* edit, const TListEditRequest& request) {
  // The button's stored request is const and has no items, so a copy takes the field's present
  // text, including what was typed by hand.
  TListEditRequest filled = request;
  filled.Items = edit->text();
  // Tests whether there is a result, not whether it is empty: a list edited down to nothing clears
  // the field, while a cancel leaves it alone.
  if (const auto edited = list_editor_(this, filled)) edit->setText(*edited);
}

bool ShowAnalyzerWizard(options::TAppOptions& app_options, options::TProjectOptions& project_options,
                        QWidget* parent, TListEditor list_editor) {
  TNewWizardDialog dialog(app_options, project_options, parent, std::move(list_editor));
  if (dialog.exec() == QDialog::Accepted) {
    app_options = dialog.AppOptions();
    project_options = dialog.ProjectOptions();
    return true;
  }
  // The dialog is closed but not yet destroyed, so its checkbox can still be read.
  app_options.ShowWizard = dialog.ShowWizardChecked();
  return false;
}

}  // namespace gui
