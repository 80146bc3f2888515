/*
 * Edits the report format options that the single-project and multi-project records have in
 * common. LoadControls and SaveControls are templates over the record type and move the same
 * fields in opposite directions, with paths and class tags driven by tables of member pointers.
 * Changed tells the owner that one of certain choices was clicked; the page then waits for the
 * owner to call UpdateControls, which derives the enabled states from the current choices. Loading
 * raises no Changed, so the owner has to call UpdateControls after LoadControls as well.
 */
#include "gui/dialogs/report_format_page.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/shell/bgr_color.h"
#include "gui/dialogs/list_edit_dialogs_platform.h"
#include "gui/dialogs/project_properties_dialog_controls.h"
#include "options/multi_project_options.h"
#include "options/project_options.h"

namespace gui {
namespace {

using options::TFormatOptions;

// One row of the HTML files group. Its position in kPaths is also the index of its label, edit and
// button, and the number passed to ChoosePath. The member pointer lets load and save reach the
// option in a loop.
struct TPathRow {
  const char* caption;
  std::string TFormatOptions::*field;
  bool index_frame;       // used only with frames
  const char* file_type;  // the picker's type: display text and masks
  const char* multi_file_type;
};
constexpr const char* kCss = "CSS files (*.css)";
constexpr const char* kInc = "Inc files (*.inc)";
constexpr const char* kHtml = "HTML files (*.htm *.html)";
constexpr TPathRow kPaths[TReportFormatPage::kPathCount] = {
    {"Style sheet:", &TFormatOptions::StyleSheetPath, false, kCss, kCss},
    {"Header include file:", &TFormatOptions::HeaderIncludePath, false, kInc, kInc},
    {"Footer include file:", &TFormatOptions::FooterIncludePath, false, kInc, kInc},
    {"Index frame style sheet:", &TFormatOptions::IndexFrameStyleSheetPath, true, kCss, kCss},
    {"Index frame header include file:", &TFormatOptions::IndexFrameHeaderIncludePath, true, kHtml, kInc},
    {"Index frame footer include file:", &TFormatOptions::IndexFrameFooterIncludePath, true, kInc, kInc},
};

// Ties a check box to the option it edits; the entry's position in kClassTags is the box's index
// in class_tags.
struct TClassTag {
  const char* caption;
  bool TFormatOptions::*field;
};
// The loops run to kClassTagCount, so the table must fill it; an entry too few would leave a null
// caption and field.
constexpr TClassTag kClassTags[TReportFormatPage::kClassTagCount] = {
    {"Attention", &TFormatOptions::UseClassAttention},
    {"Identifier Name", &TFormatOptions::UseClassIDName},
    {"Identifier Type", &TFormatOptions::UseClassIDType},
    {"Identifier Location", &TFormatOptions::UseClassIDLocation},
    {"Contents", &TFormatOptions::UseClassContents},
    {"Label", &TFormatOptions::UseClassLabel},
    {"Legend", &TFormatOptions::UseClassLegend},
    {"Numeric", &TFormatOptions::UseClassNumeric},
    {"Main Header", &TFormatOptions::UseClassMainHeader},
    {"Report Header", &TFormatOptions::UseClassReportHeader},
    {"Section Header", &TFormatOptions::UseClassSectionHeader},
    {"Table Border", &TFormatOptions::UseClassTableBorder},
    {"Table Legend", &TFormatOptions::UseClassTableLegend},
};

// UpdateControls compares the selected item's index with this value, so HTML must stand in the
// radio group at the position its enum value gives.
constexpr int kHtmlFormat = static_cast<int>(options::TReportFormat::kHtml);

}  // namespace

// The multi flag only chooses which file type the path pickers offer; the controls built are the
// same either way.
TReportFormatPage::TReportFormatPage(bool multi, QWidget* parent) : QWidget(parent), multi_(multi) {
  gbReportFormat = new TRadioGroup("Report format", {"Text", "HTML", "XML"}, 3, this);
  auto check = [this](const char* caption) { return new QCheckBox(caption, this); };
  chkUseSubFolders = check("Create subfolders");
  chkMultipleReportFiles = check("One file for each report");
  chkReportTimeStamp = check("Include date-time in report header");
  chkUseFrames = check("Use frames");
  chkUseFrameBorder = check("Use frame borders");
  chkSectionsInTree = check("Show sections in tree");
  chkShowSectionIndex = check("Show section index");
  chkShowReportTime = check("Show time for report");

  auto* masks = new QGroupBox("Masks", this);
  auto* mask_grid = new QGridLayout(masks);
  // The edit comes in as a reference to the member pointer, because the lambda creates the edit
  // and stores it in the member that load and save use later.
  auto mask_row = [&](int row, const char* caption, QLineEdit*& edit) {
    mask_grid->addWidget(new QLabel(caption, masks), row, 0);
    edit = new QLineEdit(masks);
    mask_grid->addWidget(edit, row, 1);
  };
  mask_row(0, "Report mask:", txtReportHeaderMask);
  mask_row(1, "Report mask (hits not used):", txtReportHeaderNoHitsMask);
  mask_row(2, "Section mask:", txtSectionHeaderMask);
  mask_row(3, "Section mask (hits not used):", txtSectionHeaderNoHitsMask);
  CmdPlusColor = new TColorButton("Plus color", masks);
  CmdMinusColor = new TColorButton("Minus color", masks);
  CmdNeutralColor = new TColorButton("Neutral color", masks);
  CmdHiLiColor = new TColorButton("Selected color", masks);
  auto* colours = new QHBoxLayout;
  for (TColorButton* b : {CmdPlusColor, CmdMinusColor, CmdNeutralColor, CmdHiLiColor}) {
    colours->addWidget(b);
    // The button is captured by value, since the loop variable is gone by the time of a click.
    connect(b, &QPushButton::clicked, this, [this, b] { CmdColorClick(b); });
  }
  mask_grid->addLayout(colours, 4, 0, 1, 2);

  auto* html = new QGroupBox("HTML files", this);
  gbHtmlFiles = html;
  auto* html_grid = new QGridLayout(html);
  for (int i = 0; i < kPathCount; ++i) {
    path_labels[i] = new QLabel(kPaths[i].caption, html);
    path_edits[i] = new QLineEdit(html);
    path_buttons[i] = NewDotsButton(html);
    html_grid->addWidget(path_labels[i], i, 0);
    html_grid->addWidget(path_edits[i], i, 1);
    html_grid->addWidget(path_buttons[i], i, 2);
    // Each connection keeps its own copy of the row index, so ChoosePath knows which edit to fill.
    connect(path_buttons[i], &QPushButton::clicked, this, [this, i] { ChoosePath(i); });
  }

  auto* tags = new QGroupBox("Generate class tags", this);
  auto* tag_grid = new QGridLayout(tags);
  for (int i = 0; i < kClassTagCount; ++i) {
    class_tags[i] = new QCheckBox(kClassTags[i].caption, tags);
    // Fills across, three to a row: entry 7, Numeric, goes to row 2, column 1.
    tag_grid->addWidget(class_tags[i], i / 3, i % 3);
  }

  auto* chm = new QGroupBox("CHM file", this);
  auto* chm_layout = new QVBoxLayout(chm);
  chkCreateChmProjectFiles = new QCheckBox("Create CHM project files", chm);
  chkCompileChmProject = new QCheckBox("Compile CHM project", chm);
  chm_layout->addWidget(chkCreateChmProjectFiles);
  chm_layout->addWidget(chkCompileChmProject);

  auto* left = new QVBoxLayout;
  left->addWidget(gbReportFormat);
  for (QCheckBox* c : {chkUseSubFolders, chkMultipleReportFiles, chkReportTimeStamp, chkUseFrames, chkUseFrameBorder,
                       chkSectionsInTree, chkShowSectionIndex, chkShowReportTime})
    left->addWidget(c);
  left->addWidget(chm);
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(masks);
  right->addWidget(html);
  right->addWidget(tags);
  right->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(right, 1);

  connect(gbReportFormat, &TRadioGroup::Clicked, this, &TReportFormatPage::Changed);
  // Uses clicked and not toggled, so that setting the boxes in LoadControls does not raise
  // Changed.
  for (QCheckBox* c : {chkUseFrames, chkMultipleReportFiles, chkUseSubFolders})
    connect(c, &QCheckBox::clicked, this, &TReportFormatPage::Changed);
  // Does not raise Changed: the handler may clear the compile box and then refreshes this page
  // itself.
  connect(chkCreateChmProjectFiles, &QCheckBox::clicked, this, &TReportFormatPage::chkCreateChmProjectFilesClick);
}

// The record type must derive from TFormatOptions, because member pointers of that class are
// applied to it in the loops below.
template <class R>
void TReportFormatPage::LoadControls(const R& o) {
  gbReportFormat->SetItemIndex(o.ReportFormat);
  chkUseSubFolders->setChecked(o.UseSubFolders);
  chkMultipleReportFiles->setChecked(o.MultipleReportFiles);
  chkReportTimeStamp->setChecked(o.ReportTimeStamp);
  chkUseFrames->setChecked(o.UseFrames);
  chkUseFrameBorder->setChecked(o.UseFrameBorder);
  chkSectionsInTree->setChecked(o.SectionsInTree);
  chkShowSectionIndex->setChecked(o.ShowSectionIndex);
  chkShowReportTime->setChecked(o.ShowReportTime);
  txtReportHeaderMask->setText(QString::fromStdString(o.ReportHeaderMask));
  txtReportHeaderNoHitsMask->setText(QString::fromStdString(o.ReportHeaderMaskNoHits));
  txtSectionHeaderMask->setText(QString::fromStdString(o.SectionHeaderMask));
  txtSectionHeaderNoHitsMask->setText(QString::fromStdString(o.SectionHeaderMaskNoHits));
  // Colours are stored as numbers and pass through ColorFromBgr here and BgrFromColor on saving;
  // the two calls must stay paired, or a load and save would alter the stored value.
  CmdPlusColor->SetCaptionColor(ColorFromBgr(o.TreePlusDeltaColor));
  CmdMinusColor->SetCaptionColor(ColorFromBgr(o.TreeMinusDeltaColor));
  CmdNeutralColor->SetCaptionColor(ColorFromBgr(o.TreeNeutralDeltaColor));
  CmdHiLiColor->SetCaptionColor(ColorFromBgr(o.TreeHiLiColor));
  for (int i = 0; i < kClassTagCount; ++i) class_tags[i]->setChecked(o.*kClassTags[i].field);
  chkCreateChmProjectFiles->setChecked(o.CreateChmProjectFiles);
  chkCompileChmProject->setChecked(o.CompileChmProject);
  for (int i = 0; i < kPathCount; ++i) path_edits[i]->setText(QString::fromStdString(o.*kPaths[i].field));
}

// Disabled controls are saved too, so paths and tags entered for HTML are kept when the user
// switches to Text.
template <class R>
void TReportFormatPage::SaveControls(R& o) const {
  // With no format selected the index is -1, which is stored as 0, the Text item.
  o.ReportFormat = std::max(gbReportFormat->ItemIndex(), 0);
  o.UseSubFolders = chkUseSubFolders->isChecked();
  o.MultipleReportFiles = chkMultipleReportFiles->isChecked();
  o.ReportTimeStamp = chkReportTimeStamp->isChecked();
  o.UseFrames = chkUseFrames->isChecked();
  o.UseFrameBorder = chkUseFrameBorder->isChecked();
  o.SectionsInTree = chkSectionsInTree->isChecked();
  o.ShowSectionIndex = chkShowSectionIndex->isChecked();
  o.ShowReportTime = chkShowReportTime->isChecked();
  o.ReportHeaderMask = txtReportHeaderMask->text().toStdString();
  o.ReportHeaderMaskNoHits = txtReportHeaderNoHitsMask->text().toStdString();
  o.SectionHeaderMask = txtSectionHeaderMask->text().toStdString();
  o.SectionHeaderMaskNoHits = txtSectionHeaderNoHitsMask->text().toStdString();
  o.TreePlusDeltaColor = static_cast<int>(BgrFromColor(CmdPlusColor->CaptionColor()));
  o.TreeMinusDeltaColor = static_cast<int>(BgrFromColor(CmdMinusColor->CaptionColor()));
  o.TreeNeutralDeltaColor = static_cast<int>(BgrFromColor(CmdNeutralColor->CaptionColor()));
  o.TreeHiLiColor = static_cast<int>(BgrFromColor(CmdHiLiColor->CaptionColor()));
  for (int i = 0; i < kClassTagCount; ++i) o.*kClassTags[i].field = class_tags[i]->isChecked();
  o.CreateChmProjectFiles = chkCreateChmProjectFiles->isChecked();
  o.CompileChmProject = chkCompileChmProject->isChecked();
  for (int i = 0; i < kPathCount; ++i) o.*kPaths[i].field = path_edits[i]->text().toStdString();
}

// The template bodies are in this source file, so other files can link only to the instances made
// here. A further record type needs its own pair.
template void TReportFormatPage::LoadControls(const options::TProjectOptions&);
template void TReportFormatPage::LoadControls(const options::TMultiProjectOptions&);
template void TReportFormatPage::SaveControls(options::TProjectOptions&) const;
template void TReportFormatPage::SaveControls(options::TMultiProjectOptions&) const;

void TReportFormatPage::UpdateControls() {
  const bool html = gbReportFormat->ItemIndex() == kHtmlFormat;
  // True when frames can be used, not when Use frames is checked. With HTML selected and one file
  // for each report off, the three index frame rows are disabled while the first three path rows
  // stay enabled.
  const bool frames = html && chkMultipleReportFiles->isChecked();
  chkUseFrames->setEnabled(frames);
  chkUseFrameBorder->setEnabled(frames && chkUseFrames->isChecked());
  chkShowSectionIndex->setEnabled(html);
  gbHtmlFiles->setEnabled(html);
  for (int i = 0; i < kPathCount; ++i) {
    const bool on = kPaths[i].index_frame ? frames : html;
    path_labels[i]->setEnabled(on);
    path_edits[i]->setEnabled(on);
  }
  for (QCheckBox* c : class_tags) c->setEnabled(html);
  chkCreateChmProjectFiles->setEnabled(html);
  chkCompileChmProject->setEnabled(html && chkCreateChmProjectFiles->isChecked());
}

// Disabling the compile box alone would not be enough, because SaveControls stores its check mark
// whether it is enabled or not. Checking the create box again does not bring the compile mark
// back.
void TReportFormatPage::chkCreateChmProjectFilesClick() {
  // Compiling needs the project files.
  if (!chkCreateChmProjectFiles->isChecked()) chkCompileChmProject->setChecked(false);
  UpdateControls();
}

// When no colour is chosen the button stays as it was. The button itself holds a picked colour
// until SaveControls reads it.
void TReportFormatPage::CmdColorClick(TColorButton* button) {
  if (const auto chosen = DialogPlatform().choose_color(this, button->CaptionColor())) button->SetCaptionColor(*chosen);
}

// An empty result leaves the edit unchanged. The picker gets the edit's current text as its name,
// and only the first chosen path is used.
void TReportFormatPage::ChoosePath(int index) {
  const QString type = multi_ ? kPaths[index].multi_file_type : kPaths[index].file_type;
  const QStringList chosen = DialogPlatform().open_files(this, QString(), path_edits[index]->text(), type, false);
  if (!chosen.isEmpty()) path_edits[index]->setText(chosen.first());
}

}  // namespace gui
