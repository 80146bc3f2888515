/*
 * Shows a project's parser options as a panel and turns them back into a record, with the chosen
 * compiler target deciding which controls can be used. The host calls LoadFromOptions and then
 * UpdateControlStates, since loading does not set the enabled states, and later SaveToOptions. The
 * combo box index serves as the target id throughout. The list edits keep plain text, which the
 * buttons beside them hand to list dialogs; a text change updates the tool tip and is passed on
 * through OnChange. Picking a target also resets the two radio groups and emits OnTargetChanged
 * first.
 */
#include "gui/dialogs/parser_settings_frame.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <array>

#include "gui/dialogs/list_edit_dialogs.h"
#include "gui/dialogs/list_edit_dialogs_platform.h"
#include "gui/dialogs/project_properties_dialog_controls.h"
#include "options/compiler_targets.h"

namespace gui {
namespace {

// Target ids by platform. "Delphi 11 (OSX)" (98) is left out of the OSX
// targets, as the shipped program does: picking it keeps the DFM format.
constexpr std::array kOsxTargets = {20, 23, 26, 31, 37, 43, 49, 56, 63, 70, 78, 85, 88, 95, 105, 106};
// The four tables share no id, so a target belongs to at most one of these families. A new target
// of such a platform has to be added here, otherwise cbCompilerClick selects DFM for it.
constexpr std::array kIosDeviceTargets = {27, 32, 38, 44, 50, 51, 57, 58, 64, 65, 71, 72, 79, 80, 89, 90, 99, 100};
constexpr std::array kIosSimulatorTargets = {28, 33, 39, 45, 52, 59, 66, 73, 81, 91, 101};
constexpr std::array kAndroidTargets = {34, 40, 46, 53, 60, 67, 74, 82, 83, 92, 93, 102, 103};

// The size is a template parameter because the tables differ in length. A plain search needs no
// sorted ids; 27 is found in the iOS device table, and -1, no selection, is in none of the tables.
template <std::size_t N>
bool Holds(const std::array<int, N>& ids, int target) {
  return std::find(ids.begin(), ids.end(), target) != ids.end();
}

// The items of the two radio groups.
constexpr int kBothSourceAndForms = 0;
// These values are button positions in the groups the constructor builds, and the files-parsed one
// is also stored as FilesParsedMode, so the captions there must keep this order.
constexpr int kOnlySourceFiles = 1;
constexpr int kDfm = 0;
constexpr int kXfm = 1;

QString WithLineFeeds(const QString& list) {
  // A copy is made because replace works in place. The text "src;lib" becomes a tool tip of two
  // lines.
  QString hint = list;
  return hint.replace(';', '\n');
}

}  // namespace

bool IsOsxTarget(int target) { return Holds(kOsxTargets, target); }
bool IsIosDeviceTarget(int target) { return Holds(kIosDeviceTargets, target); }
bool IsIosSimulatorTarget(int target) { return Holds(kIosSimulatorTargets, target); }
bool IsAndroidTarget(int target) { return Holds(kAndroidTargets, target); }
bool IsDotNetTarget(int target) {
  const options::CompilerTargetInfo* info = options::FindCompilerTarget(target);
  return info && info->is_dotnet;
}

TParserFrame::TParserFrame(QWidget* parent) : QWidget(parent) {
  auto* grid = new QGridLayout(this);
  int row = 0;
  grid->addWidget(new QLabel("Target version:", this), row, 0);
  cbCompiler = new QComboBox(this);
  // The items are added in id order from 0, which makes the index equal to the target id. Sorting
  // or filtering them would break SelectedTarget, LoadFromOptions and the family tests.
  for (int t = 0; t < options::kCompilerTargetCount; ++t)
    cbCompiler->addItem(QString::fromStdString(options::GetCompilerTargetName(t)));
  grid->addWidget(cbCompiler, row++, 1, 1, 2);

  gbFilesParsedMode = new TRadioGroup("Files parsed", {"Both source and form files", "Only source files"}, 2, this);
  gbFormFilesFormat = new TRadioGroup("Form files format", {"DFM", "XFM"}, 2, this);
  auto* groups = new QHBoxLayout;
  groups->addWidget(gbFilesParsedMode);
  groups->addWidget(gbFormFilesFormat);
  grid->addLayout(groups, row++, 0, 1, 3);

  chkBreakOnMissingInc = new QCheckBox("Include files must exist", this);
  chkProjSettings = new QCheckBox("Use Delphi project options if found", this);
  chkCompleteParsing = new QCheckBox("Parse implementations for non-reported units", this);
  chkDelphiLibPath = new QCheckBox("Append Delphi library path", this);
  chkDelphiBrowsingPath = new QCheckBox("Append Delphi browsing path", this);
  auto* checks = new QGridLayout;
  checks->addWidget(chkBreakOnMissingInc, 0, 0);
  checks->addWidget(chkProjSettings, 0, 1);
  checks->addWidget(chkCompleteParsing, 1, 0);
  grid->addLayout(checks, row++, 0, 1, 3);

  // One list edit with its caption above and its ".." button beside.
  auto list_row = [&](const QString& caption, QLineEdit*& edit, QPushButton*& button) {
    auto* label = new QLabel(caption, this);
    grid->addWidget(label, row++, 0, 1, 3);
    edit = new QLineEdit(this);
    button = NewDotsButton(this);
    // The counter stays put for the edit and moves on with the button, so a call uses two grid
    // rows: the caption, then the edit and button.
    grid->addWidget(edit, row, 0, 1, 2);
    grid->addWidget(button, row++, 2);
    // The parameter edit is a reference to a member pointer; the capture copies the pointer
    // itself, so the handler still has the right field after list_row has returned.
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { ChangeDoneHint(edit); });
    // The caption is returned because UpdateControlStates disables some captions together with
    // their edits.
    return label;
  };
  list_row("Search folders:", txtSearchDirs, CmdSelSearchDirs);
  auto* paths = new QHBoxLayout;
  paths->addWidget(chkDelphiLibPath);
  paths->addWidget(chkDelphiBrowsingPath);
  grid->addLayout(paths, row++, 0, 1, 3);
  list_row("Excluded search folders (<+> means subfolders are also excluded):", txtExcludedSearchDirs,
           CmdSelExcludedSearchDirs);
  list_row("Excluded files:", txtExcludedFiles, CmdSelExcludedFiles);
  lblUnitAliases = list_row("Unit aliases:", txtUnitAliases, CmdSelUnitAliases);
  list_row("Conditional defines:", txtCondDefines, CmdSelCondDefines);
  list_row("Exclude identifiers from these folders in reports (<+> means subfolders are also excluded):",
           txtIdExcludeDirs, CmdSelIdExcludeDirs);
  lblIfExpressions =
      list_row("Expressions for $IF-directives, that evaluate to TRUE:", txtIFExpressions, CmdSelIFExpressions);
  lblNamespaces = list_row("Unit scopes (namespaces):", txtNamespaces, CmdNamespaces);
  lblDefaultNamespace = new QLabel("Default namespace:", this);
  txtDefaultNameSpace = new QLineEdit(this);
  grid->addWidget(lblDefaultNamespace, row, 0);
  grid->addWidget(txtDefaultNameSpace, row++, 1);
  grid->setRowStretch(row, 1);
  grid->setColumnStretch(1, 1);

  txtExcludedSearchDirs->setToolTip(
      "Normally it is recommended that you let CVX find as much source code as possible.\r\n"
      "Instead use \"Exclude results from these folders..\" to limit report size.");
  txtIdExcludeDirs->setToolTip("Example: \"C:\\Program Files (x86)<+>\" will exclude Delphi source code from reports.");

  // The activated signal comes only from the user's choice, not from setCurrentIndex, so loading a
  // record does not run cbCompilerClick and reset the radio groups.
  connect(cbCompiler, &QComboBox::activated, this, &TParserFrame::cbCompilerClick);
  connect(gbFilesParsedMode, &TRadioGroup::Clicked, this, [this] { ChangeDone(gbFilesParsedMode); });
  connect(gbFormFilesFormat, &TRadioGroup::Clicked, this, [this] { ChangeDone(gbFormFilesFormat); });
  for (QCheckBox* box : {chkBreakOnMissingInc, chkProjSettings, chkDelphiLibPath, chkDelphiBrowsingPath})
    connect(box, &QCheckBox::clicked, this, [this, box] { ChangeDone(box); });
  connect(txtDefaultNameSpace, &QLineEdit::textChanged, this, [this] { ChangeDone(txtDefaultNameSpace); });
  connect(CmdSelSearchDirs, &QPushButton::clicked, this, &TParserFrame::CmdSelSearchDirsClick);
  connect(CmdSelExcludedSearchDirs, &QPushButton::clicked, this, &TParserFrame::CmdSelExcludedSearchDirsClick);
  connect(CmdSelExcludedFiles, &QPushButton::clicked, this, &TParserFrame::CmdSelExcludedFilesClick);
  connect(CmdSelUnitAliases, &QPushButton::clicked, this, &TParserFrame::CmdSelUnitAliasesClick);
  connect(CmdSelCondDefines, &QPushButton::clicked, this, &TParserFrame::CmdSelCondDefinesClick);
  connect(CmdSelIdExcludeDirs, &QPushButton::clicked, this, &TParserFrame::CmdSelIdExcludeDirsClick);
  connect(CmdSelIFExpressions, &QPushButton::clicked, this, &TParserFrame::CmdSelIFExpressionsClick);
  connect(CmdNamespaces, &QPushButton::clicked, this, &TParserFrame::CmdNamespacesClick);
}

int TParserFrame::SelectedTarget() const { return cbCompiler->currentIndex(); }

// Fills the controls from the record. The edits send textChanged when their text differs from
// before, so the host can receive OnChange during a load.
void TParserFrame::LoadFromOptions(const options::TParserOptions& o) {
  QString name;
  SplitFilePath(QString::fromStdString(o.Path), MainFolder, name);
  if (MainFolder.isEmpty() && o.Path.starts_with('/')) MainFolder = "/";  // the root keeps its separator
  // Set before the radio groups, because their choice below depends on SelectedTarget.
  cbCompiler->setCurrentIndex(o.Compiler);
  // Borland Pascal has no form files, Delphi 1 to 5 no XFM files.
  gbFilesParsedMode->SetItemIndex(SelectedTarget() < 1 ? kBothSourceAndForms : o.FilesParsedMode);
  // A target below 6 shows DFM whatever the record says, and that is what a later save writes:
  // target 5 with FormsAsDFM false comes back as true, while target 8 keeps false.
  gbFormFilesFormat->SetItemIndex(SelectedTarget() < 6 || o.FormsAsDFM ? kDfm : kXfm);
  chkBreakOnMissingInc->setChecked(o.BreakOnMissingInc);
  chkProjSettings->setChecked(o.ProjSettingsMode);
  chkCompleteParsing->setChecked(o.CompleteParsing);
  txtSearchDirs->setText(QString::fromStdString(o.SearchDirs));
  chkDelphiLibPath->setChecked(o.AppendDelphiLibPath);
  chkDelphiBrowsingPath->setChecked(o.AppendDelphiBrowsingPath);
  txtExcludedSearchDirs->setText(QString::fromStdString(o.ExcludedSearchDirs));
  txtExcludedFiles->setText(QString::fromStdString(o.ExcludedFiles));
  txtUnitAliases->setText(QString::fromStdString(o.UnitAliases));
  txtCondDefines->setText(QString::fromStdString(o.Defines));
  txtIdExcludeDirs->setText(QString::fromStdString(o.IdExcludeDirs));
  txtIFExpressions->setText(QString::fromStdString(o.IFExpressions));
  txtNamespaces->setText(QString::fromStdString(o.Namespaces));
  txtDefaultNameSpace->setText(QString::fromStdString(o.DefaultNamespace));
}

// Reads the controls whether they are enabled or not, so a list typed for one target survives a
// switch to a target that does not use it.
void TParserFrame::SaveToOptions(options::TParserOptions& o) const {
  o.Compiler = static_cast<options::TCompilerTarget>(std::max(SelectedTarget(), 0));
  o.ProjSettingsMode = chkProjSettings->isChecked();
  o.CompleteParsing = chkCompleteParsing->isChecked();
  o.BreakOnMissingInc = chkBreakOnMissingInc->isChecked();
  o.AppendDelphiLibPath = chkDelphiLibPath->isChecked();
  o.AppendDelphiBrowsingPath = chkDelphiBrowsingPath->isChecked();
  o.FilesParsedMode = static_cast<std::uint8_t>(std::max(gbFilesParsedMode->ItemIndex(), 0));
  o.FormsAsDFM = gbFormFilesFormat->ItemIndex() == kDfm;
  o.SearchDirs = txtSearchDirs->text().toStdString();
  o.ExcludedSearchDirs = txtExcludedSearchDirs->text().toStdString();
  o.ExcludedFiles = txtExcludedFiles->text().toStdString();
  o.UnitAliases = txtUnitAliases->text().toStdString();
  o.Defines = txtCondDefines->text().toStdString();
  o.IdExcludeDirs = txtIdExcludeDirs->text().toStdString();
  o.IFExpressions = txtIFExpressions->text().toStdString();
  o.Namespaces = txtNamespaces->text().toStdString();
  o.DefaultNamespace = txtDefaultNameSpace->text().toStdString();
}

// Changes only what can be used and what one caption says, not the chosen values. With no target,
// t is -1 and the controls handled here are disabled; at target 7 the unit aliases and $IF
// expressions are enabled while the namespaces, which begin at 8, are not.
void TParserFrame::UpdateControlStates() {
  const int t = SelectedTarget();
  gbFilesParsedMode->setEnabled(t > 0);
  // The format matters only when form files are parsed, so the group follows the choice beside it.
  gbFormFilesFormat->setEnabled(t > 0 && gbFilesParsedMode->ItemIndex() == kBothSourceAndForms);
  // Only the caption changes for .NET targets; the item is still kDfm and is saved as FormsAsDFM.
  gbFormFilesFormat->Item(kDfm)->setText(IsDotNetTarget(t) ? "NFM" : "DFM");
  for (QWidget* w : std::initializer_list<QWidget*>{lblUnitAliases, txtUnitAliases, CmdSelUnitAliases})
    w->setEnabled(t > 1);
  chkProjSettings->setEnabled(t >= 1);
  chkDelphiLibPath->setEnabled(t >= 2);
  chkDelphiBrowsingPath->setEnabled(t >= 2);
  for (QWidget* w : std::initializer_list<QWidget*>{lblIfExpressions, txtIFExpressions, CmdSelIFExpressions})
    w->setEnabled(t >= 6);
  for (QWidget* w : std::initializer_list<QWidget*>{lblNamespaces, txtNamespaces, CmdNamespaces, lblDefaultNamespace,
                                                    txtDefaultNameSpace})
    w->setEnabled(t >= 8);
}

void TParserFrame::cbCompilerClick() {
  const int t = SelectedTarget();
  // Both groups are set before UpdateControlStates, which reads the files-parsed choice to decide
  // on the format group.
  gbFilesParsedMode->SetItemIndex(t == options::kBorlandPascal7 ? kOnlySourceFiles : kBothSourceAndForms);
  const bool xfm = IsOsxTarget(t) || IsIosDeviceTarget(t) || IsIosSimulatorTarget(t) || IsAndroidTarget(t);
  gbFormFilesFormat->SetItemIndex(xfm ? kXfm : kDfm);
  UpdateControlStates();
  // The host hears of the new target before the general change, at a point where the controls
  // already match it.
  emit OnTargetChanged();
  emit OnChange(cbCompiler);
}

void TParserFrame::ChangeDone(QObject* sender) {
  // Only the format group depends on this choice, so no full update is needed. The target is not
  // tested, as UpdateControlStates disables the files-parsed group for targets below 1.
  if (sender == gbFilesParsedMode) gbFormFilesFormat->setEnabled(gbFilesParsedMode->ItemIndex() == kBothSourceAndForms);
  emit OnChange(sender);
}

void TParserFrame::ChangeDoneHint(QLineEdit* edit) {
  edit->setToolTip(WithLineFeeds(edit->text()));
  ChangeDone(edit);
}

// The local text goes in with the current list and comes back edited. Writing it to the field
// fires textChanged if it differs, so the tool tip and the host are updated by the same path as
// for typing.
void TParserFrame::EditList(QLineEdit* edit, const QString& header, const QString& caption, bool browse, bool wide) {
  QString text = edit->text();
  if (SelectItems(text, header, caption, browse, wide, SubDialogHelpContext)) edit->setText(text);
}

// The same exchange for the two folder lists where an entry can include its subfolders.
void TParserFrame::EditCheckedList(QLineEdit* edit, const QString& header, const QString& caption) {
  QString text = edit->text();
  if (SelectCheckedItems(text, header, caption, "Mark checkbox to include subfolders", true, false,
                         SubDialogHelpContext))
    edit->setText(text);
}

void TParserFrame::CmdSelSearchDirsClick() {
  EditList(txtSearchDirs, "Ordered list of search folders", " Select search folders", true, true);
}

void TParserFrame::CmdSelExcludedSearchDirsClick() {
  EditCheckedList(txtExcludedSearchDirs, "Ordered list of excluded search folders", " Select excluded search folders");
}

void TParserFrame::CmdSelExcludedFilesClick() {
  QString text = txtExcludedFiles->text();
  // Worked out at the click, so the filter fits the target that is selected now.
  const QString filter = QtFilterFromClassic(DelphiSourceFilter(SelectedTarget()));
  if (SelectFilesDialog(text, "Sorted list of excluded files:", " Select excluded files", filter, MainFolder, false,
                        SubDialogHelpContext, true))
    txtExcludedFiles->setText(text);
}

void TParserFrame::CmdSelUnitAliasesClick() {
  EditList(txtUnitAliases, "Ordered list of unit aliases", "Select unit aliases", false, false);
}

void TParserFrame::CmdSelCondDefinesClick() {
  EditList(txtCondDefines, "Ordered list of conditional defines", "Select conditional defines", false, false);
}

void TParserFrame::CmdSelIdExcludeDirsClick() {
  EditCheckedList(txtIdExcludeDirs, "Ordered list of exclude folders", " Select exclude folders");
}

void TParserFrame::CmdSelIFExpressionsClick() {
  EditList(txtIFExpressions, "Expressions for $IF directives that evaluate to TRUE", "Select $IF expressions", false,
           true);
}

void TParserFrame::CmdNamespacesClick() { EditList(txtNamespaces, "Namespaces", "Select namespaces", false, true); }

}  // namespace gui
