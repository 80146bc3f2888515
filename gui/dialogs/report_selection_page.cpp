/*
 * Builds rows of report controls from constant tables and moves their state to and from an options
 * record that the page holds by pointer. Both modes share this code: RecordKind turns a row's
 * project kind into the slot of the record's arrays it stands for, and 0 marks a row that must be
 * skipped before indexing. The constructors only create the controls, so LoadControls and then
 * UpdateControls must run before the page reflects the record, and SaveControls copies boxes,
 * edits and the sort mode back. Section choices, the bulk buttons and the list and file dialogs
 * write to the record at once, without waiting for SaveControls.
 */
#include "gui/shell/theme_icons.h"
#include "gui/dialogs/report_selection_page.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <bit>

#include "gui/dialogs/list_edit_dialogs.h"
#include "gui/dialogs/list_edit_dialogs_platform.h"
#include "gui/dialogs/prefix_dialogs.h"
#include "gui/dialogs/project_properties_dialog_controls.h"
#include "gui/reports/sections_dialog.h"

namespace gui {

using options::TProjectOptions;
using options::TReportKind;
using options::TSectionSet;

namespace {

// The values index groups_ and the titles, grids and counts arrays in Build, so their order must
// match the order of the titles there.
enum TGroup { kGeneralGroup, kReferenceGroup, kMetricsGroup, kClassesGroup, kControlsGroup };

}  // namespace

// Declared outside the unnamed namespaces because the header forward-declares it in gui for
// BuildRow; inside one it would be a different type.
struct TReportRowSpec {
  const char* caption;
  // Whether the label may open the section choice. BuildRow can still turn it off in multi-project
  // mode.
  bool link;
  TReportKind kind;
  int icon;   // index in the main window's image list
  int group;  // a TGroup
  const char* hint;
};

namespace {

// The order within a group is the order on screen, since BuildRow hands out grid cells as it goes.
// Each kind may appear once only, because rows_ is keyed by it. Captions need not be unique:
// "Warnings" stands for two different kinds.
constexpr TReportRowSpec kRows[] = {
    {"Strong Warnings", true, TReportKind::kStrongWarnings, 54, kGeneralGroup,
     "This report shows Warnings that help you identify especially severe errors."},
    {"Warnings", true, TReportKind::kWarnings, 9, kGeneralGroup,
     "This report shows warnings about code that is probably wrong or can be improved."},
    {"Optimization", true, TReportKind::kOptimization, 11, kGeneralGroup,
     "This report shows places where the code can be made faster or smaller."},
    {"Code Reduction", true, TReportKind::kCodeReduction, 10, kGeneralGroup,
     "This report lists code that is never used and can be removed."},
    {"Conventions", true, TReportKind::kConventionCompliance, 31, kGeneralGroup,
     "This report shows where the code breaks common naming and coding conventions."},
    {"Memory", true, TReportKind::kMemory, 40, kGeneralGroup,
     "This report shows objects and memory that may not be released."},
    {"Inconsistent Case", true, TReportKind::kInconsistentCase, 39, kGeneralGroup,
     "This report lists identifiers that are written in different letter case."},
    {"Prefix", false, TReportKind::kPrefix, 37, kGeneralGroup,
     "This report lists identifiers that do not carry the prefix set for their type."},
    {"NextGen Readiness", true, TReportKind::kNextGenReadiness, 61, kGeneralGroup,
     "This report shows code that needs changes for the NextGen compilers."},
    {"Modules", true, TReportKind::kModules, 4, kReferenceGroup,
     "This report lists all modules with their size and where they were found."},
    {"Identifiers", true, TReportKind::kIdentifiers, 5, kReferenceGroup,
     "This report lists all identifiers with their kind and declaration."},
    {"Dup. Identifiers", true, TReportKind::kDuplicateIdentifiers, 6, kReferenceGroup,
     "This report lists identifiers that are declared more than once."},
    {"Similarity", false, TReportKind::kSimilarity, 55, kReferenceGroup,
     "This report lists identifiers whose names are very similar."},
    {"Exception", true, TReportKind::kException, 57, kReferenceGroup,
     "This report shows where exceptions are raised and handled."},
    {"Literal Strings", true, TReportKind::kLiteralStrings, 7, kReferenceGroup,
     "This report lists the literal strings and numbers in the code."},
    {"Subprog Index", false, TReportKind::kSubprogramIndex, 12, kReferenceGroup,
     "This report is an index of all subprograms."},
    {"Bindings", false, TReportKind::kBindings, 32, kReferenceGroup,
     "This report lists the event handlers bound to form objects."},
    {"Clone", true, TReportKind::kClone, 62, kReferenceGroup,
     "This report lists blocks of code that are similar to each other"},
    {"Third-party", true, TReportKind::kThirdParty, 50, kReferenceGroup,
     "This report lists what the code uses from third-party units."},
    {"Most Called", false, TReportKind::kMostCalled, 35, kReferenceGroup,
     "This report lists the subprograms that are called most often."},
    {"Call Tree", false, TReportKind::kCallTree, 13, kReferenceGroup,
     "This report shows for each subprogram the subprograms it calls."},
    {"Reverse Call Tree", false, TReportKind::kReverseCallTree, 13, kReferenceGroup,
     "This report shows for each subprogram the subprograms that call it."},
    {"Call Index", false, TReportKind::kCallIndex, 14, kReferenceGroup,
     "This report is an index of the places where subprograms are called."},
    {"Brief cross-ref.", false, TReportKind::kBriefCrossReference, 16, kReferenceGroup,
     "This report lists for each identifier the modules that use it."},
    {"Cross Reference", false, TReportKind::kCrossReference, 17, kReferenceGroup,
     "This report lists every reference to every identifier."},
    {"Used Outside", false, TReportKind::kUsedOutsideUnit, 15, kReferenceGroup,
     "This report lists identifiers of the interface parts that are used outside their unit."},
    {"Uses", true, TReportKind::kUses, 18, kReferenceGroup,
     "This report lists all units that CVX finds. For each unit,\r\n"
     "the uses statements are analyzed. The units specified in these\r\n"
     "clauses are reported, indicating whether they are actually used."},
    {"Cond. Symbols", true, TReportKind::kConditionalSymbols, 41, kReferenceGroup,
     "This report lists the conditional symbols and where they are used."},
    {"Directives", true, TReportKind::kDirectives, 51, kReferenceGroup,
     "This report lists the compiler directives in the code."},
    {"To-Do", true, TReportKind::kToDo, 52, kReferenceGroup, "This report lists the to-do items in the code."},
    {"Module Call Tree", false, TReportKind::kModuleCallTree, 53, kReferenceGroup,
     "This report shows which modules use which other modules."},
    {"Help", true, TReportKind::kHelp, 58, kReferenceGroup,
     "This report checks the help contexts of the code against a help include file."},
    {"Searched Strings", true, TReportKind::kSearchedStrings, 59, kReferenceGroup,
     "This report lists the places where the searched strings occur."},
    {"Map File", true, TReportKind::kMapFile, 60, kReferenceGroup,
     "This report presents information from the MAP file"},
    {"Totals", false, TReportKind::kTotals, 3, kMetricsGroup,
     "This report gives the totals of lines, modules and identifiers."},
    {"Module Totals", false, TReportKind::kModuleTotals, 56, kMetricsGroup,
     "This report gives the totals of each module."},
    {"Complexity", true, TReportKind::kComplexity, 25, kMetricsGroup,
     "This report rates the complexity of the subprograms and modules."},
    {"OO Metrics", true, TReportKind::kOOMetrics, 47, kMetricsGroup,
     "This report gives object-oriented metrics of the classes."},
    {"Class Index", false, TReportKind::kClassIndex, 26, kClassesGroup,
     "This report is an index of all classes and their members."},
    {"Class Hierarchy", false, TReportKind::kClassHierarchy, 8, kClassesGroup,
     "This report shows the class hierarchy."},
    {"Class Summary", false, TReportKind::kClassSummary, 33, kClassesGroup,
     "This report sums up the members of each class."},
    {"Class Outside Field", false, TReportKind::kClassFieldAccess, 34, kClassesGroup,
     "This report lists class fields that are accessed from outside their class."},
    {"Index", false, TReportKind::kControlIndex, 19, kControlsGroup,
     "This report is an index of the controls on the forms."},
    {"Alignment", true, TReportKind::kControlAlignment, 20, kControlsGroup,
     "This report lists controls that are not aligned with their neighbours."},
    {"Size", true, TReportKind::kControlSize, 21, kControlsGroup,
     "This report lists controls whose size differs from that of similar controls."},
    {"Tab Order", true, TReportKind::kControlTabOrder, 22, kControlsGroup,
     "This report shows the tab order of the controls on each form."},
    {"Warnings", true, TReportKind::kControlWarnings, 23, kControlsGroup,
     "This report shows warnings about the controls on the forms."},
    {"Property Value", false, TReportKind::kPropertyValue, 38, kControlsGroup,
     "This report lists the values of the checked properties of controls."},
    {"Missing Property", false, TReportKind::kMissingPropertyValue, 49, kControlsGroup,
     "This report lists controls on which the checked properties are not set."},
    {"Form", false, TReportKind::kForm, 36, kControlsGroup, "This report lists the forms and their controls."},
    {"Events", true, TReportKind::kEvents, 48, kControlsGroup, "This report lists the event handlers of the forms."},
};

// Sub-option check boxes and number edits, enabled while their report is on.
struct TBoolOption {
  // The report whose row carries the control; the kind needs a row in kRows, or the control is
  // never created and LoadControls would use a null pointer.
  TReportKind kind;
  const char* caption;
  // A pointer to member, so that one loop can load or save the options without naming the fields.
  bool TProjectOptions::*field;
};
// The position in this table is also the index into bool_checks_. Entries of the same kind appear
// in the row in table order, which is what the index of SubOptionCheck counts.
constexpr TBoolOption kBoolOptions[] = {
    {TReportKind::kThirdParty, "Also subfolders", &TProjectOptions::AlsoSubFolders},
    {TReportKind::kCallTree, "All", &TProjectOptions::CallTreeReportComplete},
    {TReportKind::kReverseCallTree, "All", &TProjectOptions::ReverseCallTreeReportComplete},
    {TReportKind::kUses, "Only warnings", &TProjectOptions::UsesReportWarningsOnly},
    {TReportKind::kTotals, "Details", &TProjectOptions::TotalsDetails},
    {TReportKind::kModuleTotals, "Details", &TProjectOptions::ModuleTotalsDetails},
    {TReportKind::kComplexity, "Charts", &TProjectOptions::ComplexityCharts},
    {TReportKind::kClassIndex, "Show ancestors", &TProjectOptions::ClassIndexRepeatMembers},
    {TReportKind::kControlAlignment, "Align left", &TProjectOptions::ControlALignmentReportLeft},
};
struct TNumberOption {
  TReportKind kind;
  const char* caption;
  int TProjectOptions::*field;
};
// The position here is the index into number_edits_. A kind may occur more than once: for
// Complexity, SubOptionEdit index 0 is LenIdentifiers and index 1 is MaxRatedItems.
constexpr TNumberOption kNumberOptions[] = {
    {TReportKind::kException, "Indent:", &TProjectOptions::IndentExceptionReport},
    {TReportKind::kCallTree, "Indent:", &TProjectOptions::IndentCallReport},
    {TReportKind::kReverseCallTree, "Indent:", &TProjectOptions::IndentReverseCallReport},
    {TReportKind::kComplexity, "Max. length identifier:", &TProjectOptions::LenIdentifiers},
    {TReportKind::kComplexity, "Max. rated", &TProjectOptions::MaxRatedItems},
};

// The numbers 9 and 5 are also the sizes of bool_checks_ and number_edits_ in the header. A new
// table row needs both places changed, as BuildSubOptions would otherwise write past the end of
// the array.
static_assert(std::size(kBoolOptions) == 9 && std::size(kNumberOptions) == 5,
              "the page keeps one control per sub-option row");

// The rows that stand for the multi-project reports.
int MultiKindOf(TReportKind row_kind) {
  // 0 can serve as "no counterpart" because the report kinds start above it. Callers must test for
  // it before they use the result as an index.
  switch (row_kind) {
    case TReportKind::kWarnings:
      return Code(TReportKind::kMultiWarnings);
    case TReportKind::kOptimization:
      return Code(TReportKind::kMultiOptimization);
    case TReportKind::kCodeReduction:
      return Code(TReportKind::kMultiReduction);
    case TReportKind::kUses:
      return Code(TReportKind::kMultiUses);
    default:
      return 0;
  }
}

QPushButton* SmallButton(const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  // Push buttons in a QDialog are auto-default unless told otherwise, so pressing Enter in the
  // dialog could trigger one of these instead of the dialog's own default button.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// Returns a reference to a function-local static, so an assignment through it replaces the chooser
// for every page. LabelClick looks it up at each click, so a replacement also works for pages that
// already exist.
TReportSectionsChooser& ReportSectionsChooser() {
  static TReportSectionsChooser choose = [](int kind, TSectionSet& set, const TProjectOptions& context) {
    return SelectReportSections(kind, set, context);
  };
  return choose;
}

// Replaceable like the chooser, but read only while a row is being built: a new source must be set
// before the page is constructed to have an effect.
std::function<QIcon(int)>& ReportIconSource() {
  static std::function<QIcon(int)> source = [](int index) { return ReportImage(index); };
  return source;
}

// The order of the tests matters: an unchecked box gives black even when its set is empty. The set
// is measured by its number of one bits, so with section_count 5 a set of binary 00111 has 3 and
// turns blue, while 11111 has 5 and stays black. The set should hold no bits other than those of
// the kind's sections.
void SetLabelColor(int section_count, const QCheckBox& check, TLinkLabel& label, TSectionSet set) {
  const QColor black(0, 0, 0), red(255, 0, 0), blue(0, 0, 255);
  if (!check.isChecked())
    label.SetFontColor(black);
  else if (set == 0)
    label.SetFontColor(red);
  else if (std::popcount(set) < section_count)
    label.SetFontColor(blue);
  else
    label.SetFontColor(black);
}

// Keeps pointers to the caller's record, which must outlive the page. multi_ stays null, and that
// is what Multi() tests.
TReportSelectionPage::TReportSelectionPage(TProjectOptions& working, QWidget* parent)
    : QWidget(parent), project_(&working), context_(&working) {
  Build();
}

// project_ stays null in this mode, so code that reads it must first check Multi(). Both records
// must outlive the page.
TReportSelectionPage::TReportSelectionPage(options::TMultiProjectOptions& working, TProjectOptions& context,
                                           QWidget* parent)
    : QWidget(parent), multi_(&working), context_(&context) {
  Build();
}

// For example, the Uses row gives the code of kMultiUses in multi-project mode and its own number
// in project mode, while the Modules row gives 0 in multi-project mode.
int TReportSelectionPage::RecordKind(int row_kind) const {
  return Multi() ? MultiKindOf(static_cast<TReportKind>(row_kind)) : row_kind;
}

// The array has one element more than there are kinds, so a kind number indexes it directly.
// Callers skip a RecordKind of 0 first, since slot 0 stands for no report.
std::array<bool, options::kReportKindCount + 1>& TReportSelectionPage::ReportOn() {
  return Multi() ? multi_->ReportOn : project_->ReportOn;
}

std::array<TSectionSet, options::kReportKindCount + 1>& TReportSelectionPage::SectionSets() {
  return Multi() ? multi_->SectionSets : project_->SectionSets;
}

// Runs from the constructors after multi_ or project_ is set, because the rows built depend on the
// mode. It reads no values from the record.
void TReportSelectionPage::Build() {
  const char* titles[] = {"General", "Reference", "Metrics", "Classes", "Controls"};
  std::array<QGridLayout*, 5> grids{};
  // The next free cell number of each group. A row can use more than one cell: the four Metrics
  // rows take five, because Complexity fills two lines.
  std::array<int, 5> counts{};
  for (int g = 0; g < 5; ++g) {
    groups_[g] = new QGroupBox(titles[g], this);
    grids[g] = new QGridLayout(groups_[g]);
    grids[g]->setVerticalSpacing(1);
  }
  for (const TReportRowSpec& r : kRows) {
    // Skipped rows get no entry in rows_ and use no cell, so the rows after them move up by one.
    // Lookups for this kind then return nullptr.
    if (Multi() && r.kind == TReportKind::kClone) continue;  // multi-projects have no clone report
    BuildRow(r, grids[r.group], counts[r.group]);
  }
  // Rows keep their height; the space left over goes below them.
  for (int g = 0; g < 5; ++g) grids[g]->setRowStretch(grids[g]->rowCount(), 1);
  // None of the reports in these three groups has a multi-project counterpart. Disabling the box
  // also disables its children, including the complexity sort list, which BuildSubOptions does not
  // return for disabling.
  if (Multi())
    for (TGroup g : {kMetricsGroup, kClassesGroup, kControlsGroup}) groups_[g]->setEnabled(false);

  auto* select_all = SmallButton("Select &all reports", this);
  auto* deselect_all = SmallButton("&Deselect all reports", this);
  auto* defaults = SmallButton("Default reports", this);
  chkHideZeroItems_ = new QCheckBox("Hide empty sections", this);
  connect(select_all, &QPushButton::clicked, this, &TReportSelectionPage::CmdSelectAllClick);
  connect(deselect_all, &QPushButton::clicked, this, &TReportSelectionPage::CmdDeselectAllClick);
  connect(defaults, &QPushButton::clicked, this, &TReportSelectionPage::CmdDefaultReportsClick);

  auto* layout = new QGridLayout(this);
  layout->addWidget(groups_[kGeneralGroup], 0, 0);
  layout->addWidget(groups_[kMetricsGroup], 1, 0);
  // Spans two grid rows, so the long Reference group stands beside both General and Metrics.
  layout->addWidget(groups_[kReferenceGroup], 0, 1, 2, 1);
  layout->addWidget(groups_[kClassesGroup], 2, 0);
  layout->addWidget(groups_[kControlsGroup], 2, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(select_all);
  bottom->addWidget(deselect_all);
  bottom->addWidget(defaults);
  bottom->addWidget(chkHideZeroItems_);
  bottom->addStretch();
  layout->addLayout(bottom, 3, 0, 1, 2);
  // Row 4 is empty and takes the spare height, which keeps the groups and the button line together
  // at the top.
  layout->setRowStretch(4, 1);
}

// Adds one or two lines to the grid and advances count by as many, so the caller must pass the
// same counter for all the rows of a group.
void TReportSelectionPage::BuildRow(const TReportRowSpec& r, QGridLayout* grid, int& count) {
  const int kind = Code(r.kind);
  // Creates the map entry. BuildSubOptions looks up the same entry and fills its vectors;
  // references into a std::map stay valid when it inserts others.
  TRowControls& row = rows_[kind];
  // The grid was created on its group box, so this is the box. The controls are made its children
  // and follow its enabled state.
  QWidget* box = grid->parentWidget();
  auto* line = new QHBoxLayout;
  line->setSpacing(4);
  auto* icon = new QLabel(box);
  icon->setPixmap(ReportIconSource()(r.icon).pixmap(16, 16));
  icon->setFixedWidth(16);
  row.check = new QCheckBox(box);
  // The multi-project Optimization report writes one section: no choice.
  const bool link = r.link && (!Multi() || (RecordKind(kind) != 0 && r.kind != TReportKind::kOptimization));
  // A label built without a link also stops LabelClick, which returns early when IsLink() is
  // false.
  row.label = new TLinkLabel(r.caption, link, box);
  line->addWidget(icon);
  line->addWidget(row.check);
  line->addWidget(row.label);
  // Complexity has the most sub-options: its edits take a second line.
  QHBoxLayout* second_line = r.kind == TReportKind::kComplexity ? new QHBoxLayout : nullptr;
  if (second_line) second_line->addSpacing(40);
  // Without a second line both arguments are the same layout, so the edits simply follow the check
  // boxes: the Call Tree row shows "All" and then "Indent:".
  std::vector<QWidget*> subs = BuildSubOptions(r.kind, box, *line, second_line ? *second_line : *line);
  line->addStretch();
  // The Reference group has two columns.
  const int per_column = r.group == kReferenceGroup ? 13 : 100;
  // Each existing layout takes the next cell, filled column by column. In the Reference group cell
  // 12 is row 12 of column 0 and cell 13 is row 0 of column 1. In the other groups the limit of
  // 100 is not reached, so they keep a single column.
  for (QHBoxLayout* l : {line, second_line}) {
    if (!l) continue;
    if (l == second_line) l->addStretch();
    const int n = count++;
    grid->addLayout(l, n % per_column, n / per_column, Qt::AlignLeft);
  }
  // clicked, unlike toggled, is not sent for setChecked, so loading the boxes from the record does
  // not report a change by the user.
  connect(row.check, &QCheckBox::clicked, this, &TReportSelectionPage::Changed);
  // Captures the row's project kind by value, also in multi-project mode; LabelClick does the
  // mapping to the record's kind.
  connect(row.label, &TLinkLabel::Clicked, this, [this, kind] { LabelClick(kind); });
  if (!Multi()) return;
  // The sub-options are a project's; a multi-project row has none. A
  // project report that multi-projects do not run is inert as a whole.
  if (RecordKind(kind) == 0) subs.insert(subs.end(), {row.check, row.label});
  for (QWidget* w : subs) w->setEnabled(false);
}

// Stores each control by table position for loading and saving, and by row for enabling and
// lookup. The returned list adds the buttons and serves BuildRow to disable them in multi-project
// mode.
std::vector<QWidget*> TReportSelectionPage::BuildSubOptions(TReportKind kind, QWidget* box, QHBoxLayout& line,
                                                            QHBoxLayout& edits_line) {
  TRowControls& row = rows_[Code(kind)];
  std::vector<QWidget*> subs;
  // Loops by index because i is needed twice: for the table entry and for the matching slot in
  // bool_checks_.
  for (std::size_t i = 0; i < std::size(kBoolOptions); ++i) {
    if (kBoolOptions[i].kind != kind) continue;
    auto* sub = new QCheckBox(kBoolOptions[i].caption, box);
    row.sub_checks.push_back(sub);
    bool_checks_[i] = sub;
    line.addWidget(sub);
    subs.push_back(sub);
    connect(sub, &QCheckBox::clicked, this, &TReportSelectionPage::Changed);
  }
  for (std::size_t i = 0; i < std::size(kNumberOptions); ++i) {
    if (kNumberOptions[i].kind != kind) continue;
    edits_line.addWidget(new QLabel(kNumberOptions[i].caption, box));
    auto* edit = new TNumberEdit(box);
    row.sub_edits.push_back(edit);
    number_edits_[i] = edit;
    edits_line.addWidget(edit);
    subs.push_back(edit);
  }
  // The handler is generic because some buttons take a member function and others a lambda with a
  // fixed argument. Buttons go into subs but not into the row's vectors, so UpdateControls leaves
  // them usable while the report is off; editing the prefixes or properties can then switch the
  // report on.
  auto add_button = [&](const QString& caption, auto handler) {
    auto* b = SmallButton(caption, box);
    subs.push_back(b);
    connect(b, &QPushButton::clicked, this, handler);
    line.addWidget(b);
  };
  switch (kind) {
    case TReportKind::kComplexity:
      edits_line.addWidget(new QLabel("Sorting:", box));
      cboSortMode_ = new QComboBox(box);
      // The position of an entry is the number stored in ComplexitySortMode, from 0 for "Name" to
      // 9 for "CmtCh/Chrs". Reordering the list would change the meaning of stored records; new
      // entries belong at the end.
      cboSortMode_->addItems({"Name", "Total Lines", "LOC", "Cmt Lines", "Cmts/Total Lines", "Cmts/LOC", "DP", "DP/LOC",
                              "Chrs/LOC", "CmtCh/Chrs"});
      edits_line.addWidget(cboSortMode_);
      break;
    case TReportKind::kPrefix:
      add_button("Edit..", &TReportSelectionPage::CmdSelPrefixesClick);
      break;
    case TReportKind::kPropertyValue:
      add_button("Edit..", [this] { CmdSelPropsClick(true); });
      break;
    case TReportKind::kMissingPropertyValue:
      add_button("Edit..", [this] { CmdSelPropsClick(false); });
      break;
    case TReportKind::kHelp:
      add_button("File...", &TReportSelectionPage::CmdSelHelpFileClick);
      break;
    case TReportKind::kSearchedStrings:
      add_button("Strings...", &TReportSelectionPage::CmdSelStringsClick);
      break;
    case TReportKind::kMapFile:
      add_button("File...", &TReportSelectionPage::CmdSelMapFileClick);
      break;
    default:
      break;
  }
  return subs;
}

// Build does not call this, so hints appear only once the owner asks for them. The null test
// covers a row left out in multi-project mode, and inert rows get no hint.
void TReportSelectionPage::SetLabelHints() {
  for (const TReportRowSpec& r : kRows)
    if (TLinkLabel* label = ReportLabel(Code(r.kind)); label && (!Multi() || RecordKind(Code(r.kind)) != 0))
      label->setToolTip(r.hint);
}

// Scans the rows instead of using find because multi-project kinds are not keys of the map. In
// that mode a row answers to two numbers, such as kWarnings and kMultiWarnings.
QCheckBox* TReportSelectionPage::ReportCheck(int kind) const {
  for (const auto& [row_kind, row] : rows_)
    if (row_kind == kind || (Multi() && MultiKindOf(static_cast<TReportKind>(row_kind)) == kind)) return row.check;
  return nullptr;
}

TLinkLabel* TReportSelectionPage::ReportLabel(int kind) const {
  for (const auto& [row_kind, row] : rows_)
    if (row_kind == kind || (Multi() && MultiKindOf(static_cast<TReportKind>(row_kind)) == kind)) return row.label;
  return nullptr;
}

// Takes the row's project kind only; a multi-project number finds nothing. The index counts the
// sub-options within the row and must not be negative, as only the upper bound is tested.
QCheckBox* TReportSelectionPage::SubOptionCheck(int kind, int index) const {
  const auto it = rows_.find(kind);
  if (it == rows_.end() || index >= static_cast<int>(it->second.sub_checks.size())) return nullptr;
  return it->second.sub_checks[static_cast<std::size_t>(index)];
}

TNumberEdit* TReportSelectionPage::SubOptionEdit(int kind, int index) const {
  const auto it = rows_.find(kind);
  if (it == rows_.end() || index >= static_cast<int>(it->second.sub_edits.size())) return nullptr;
  return it->second.sub_edits[static_cast<std::size_t>(index)];
}

// The test for 0 comes first, so an inert row is shown unchecked and slot 0 is not read. Labels
// and enabling are left as they were until UpdateControls runs.
void TReportSelectionPage::LoadReportChecks() {
  for (auto& [row_kind, row] : rows_) {
    const int kind = RecordKind(row_kind);
    row.check->setChecked(kind != 0 && ReportOn()[static_cast<std::size_t>(kind)]);
  }
}

void TReportSelectionPage::LoadControls() {
  LoadReportChecks();
  chkHideZeroItems_->setChecked(Multi() ? multi_->HideZeroItems : project_->HideZeroItems);
  // project_ is null from here on in multi-project mode. The sub-option controls exist there too,
  // but keep their initial values.
  if (Multi()) return;  // the sub-options are a project's
  for (std::size_t i = 0; i < std::size(kBoolOptions); ++i)
    bool_checks_[i]->setChecked(project_->*kBoolOptions[i].field);
  for (std::size_t i = 0; i < std::size(kNumberOptions); ++i)
    number_edits_[i]->SetValue(project_->*kNumberOptions[i].field);
  // An index outside the list leaves the combo box without a selection, which SaveControls then
  // stores as 0.
  cboSortMode_->setCurrentIndex(project_->ComplexitySortMode);
}

// Does not write the section sets, which LabelClick has already put into the record. Sub-options
// are stored even when their report is off, so switching a report off loses no settings.
void TReportSelectionPage::SaveControls() {
  // Inert rows are passed over, so their unchecked boxes write nothing.
  for (auto& [row_kind, row] : rows_)
    if (const int kind = RecordKind(row_kind); kind != 0)
      ReportOn()[static_cast<std::size_t>(kind)] = row.check->isChecked();
  if (Multi()) {
    multi_->HideZeroItems = chkHideZeroItems_->isChecked();
    return;
  }
  project_->HideZeroItems = chkHideZeroItems_->isChecked();
  for (std::size_t i = 0; i < std::size(kBoolOptions); ++i)
    project_->*kBoolOptions[i].field = bool_checks_[i]->isChecked();
  // The dialog checks InvalidNumberEdit before: every edit holds an integer.
  for (std::size_t i = 0; i < std::size(kNumberOptions); ++i)
    project_->*kNumberOptions[i].field = number_edits_[i]->Value().value_or(0);
  // currentIndex() is -1 when nothing is selected; the maximum turns that into 0, the "Name"
  // entry, so no negative mode is stored.
  project_->ComplexitySortMode = std::max(cboSortMode_->currentIndex(), 0);
}

// The first in order of kind number, as the map is sorted by it, and not necessarily the topmost
// on screen. Edits of reports that are off count too, because SaveControls stores them as well.
TNumberEdit* TReportSelectionPage::InvalidNumberEdit() const {
  for (const auto& [kind, row] : rows_)
    for (TNumberEdit* e : row.sub_edits)
      if (!e->Value()) return e;
  return nullptr;
}

// Uses the boxes as they stand on screen but the section sets from the record. It must therefore
// run after a box changes and after a set is replaced, or the enabling and colours lag behind.
void TReportSelectionPage::UpdateControls() {
  for (auto& [row_kind, row] : rows_) {
    const int kind = RecordKind(row_kind);
    // Leaves inert rows disabled as BuildRow made them, and keeps 0 from being used as an index.
    if (kind == 0) continue;
    // In multi-project mode the sub-options must stay disabled even when the report's box is
    // checked.
    if (!Multi()) {
      for (QCheckBox* c : row.sub_checks) c->setEnabled(row.check->isChecked());
      for (TNumberEdit* e : row.sub_edits) e->setEnabled(row.check->isChecked());
      // The sort list is in neither of the row's vectors, so it needs its own line.
      if (row_kind == Code(TReportKind::kComplexity)) cboSortMode_->setEnabled(row.check->isChecked());
    }
    // Only the labels whose sections can be chosen carry a colour (and the
    // multi-project Optimization label, computed from its own set).
    const bool coloured = row.label->IsLink() || (Multi() && kind == Code(TReportKind::kMultiOptimization));
    if (coloured)
      SetLabelColor(options::SectionCountOfKind(kind), *row.check, *row.label,
                    SectionSets()[static_cast<std::size_t>(kind)]);
  }
}

// Takes the row's project kind, not the multi-project number. The report's box is not consulted,
// so sections can be chosen while the report is off.
void TReportSelectionPage::LabelClick(int row_kind) {
  const int kind = RecordKind(row_kind);
  // The count test comes before the subscript because operator[] would insert an empty row for an
  // unknown kind, and later loops would follow its null pointers.
  TLinkLabel* label = rows_.count(row_kind) ? rows_[row_kind].label : nullptr;
  if (kind == 0 || !label || !label->IsLink()) return;
  // The chooser works on a copy, so a cancelled dialog leaves the record's set as it was.
  TSectionSet set = SectionSets()[static_cast<std::size_t>(kind)];
  if (!ReportSectionsChooser()(kind, set, *context_)) return;
  SectionSets()[static_cast<std::size_t>(kind)] = set;
  emit UpdateRequested();
}

// Changes the record first and then refreshes the boxes from it. Sub-option controls are not
// reloaded, so values typed but not yet saved survive. The signal is sent explicitly because
// setting the boxes from code emits no click.
void TReportSelectionPage::CmdSelectAllClick() {
  for (auto& [row_kind, row] : rows_)
    if (const int kind = RecordKind(row_kind); kind != 0) ReportOn()[static_cast<std::size_t>(kind)] = true;
  LoadReportChecks();
  emit UpdateRequested();
}

// Clears only the on/off flags; the chosen sections stay in the record and apply again when a
// report is switched back on.
void TReportSelectionPage::CmdDeselectAllClick() {
  for (auto& [row_kind, row] : rows_)
    if (const int kind = RecordKind(row_kind); kind != 0) ReportOn()[static_cast<std::size_t>(kind)] = false;
  LoadReportChecks();
  emit UpdateRequested();
}

// The defaults depend on the record type, so each mode calls its own handler. Only the report
// boxes are read back here.
void TReportSelectionPage::CmdDefaultReportsClick() {
  if (Multi())
    options::TMultiProjectOptionsHandler::SetDefaultReportSelection(*multi_);
  else
    options::TProjectOptionsHandler::SetDefaultReportSelection(*project_);
  LoadReportChecks();
  emit UpdateRequested();
}

// The list is edited as one line of text joined with semicolons, so a single search string cannot
// contain one.
void TReportSelectionPage::CmdSelStringsClick() {
  if (Multi()) return;
  foundation::TAutoStringList& strings = *project_->SearchStrings;
  QStringList parts;
  for (const std::string& s : strings) parts << QString::fromStdString(s);
  QString text = parts.join(';');
  // Returns before Clear, so cancelling keeps the existing strings.
  if (!SelectItems(text, "List of search strings", " Enter search strings", false, false, kHelpListDialogs)) return;
  strings.Clear();
  // Empty pieces and repeats are dropped and the order of first appearance is kept: "foo;;bar;foo"
  // gives foo and bar.
  for (const QString& piece : text.split(';', Qt::SkipEmptyParts))
    if (strings.IndexOf(piece.toStdString()) < 0) strings.Add(piece.toStdString());
}

void TReportSelectionPage::CmdSelPrefixesClick() {
  // Multi() is tested first because project_ is null in that mode. A false result from the dialog
  // leaves the box alone.
  if (Multi() || !SelectPrefixes(*project_->TypeAndPrefix)) return;
  // The report follows its list: on when there are prefixes, off when there are none. This sets
  // only the box; SaveControls carries it to the record's flag.
  rows_[Code(TReportKind::kPrefix)].check->setChecked(project_->TypeAndPrefix->HasItems());
  emit UpdateRequested();
}

// value_mode picks both the list and the report that belongs to it, and the two choices must
// agree: true is Property Value with TypeAndPropCheck, false is Missing Property with
// TypeAndMissingPropCheck.
void TReportSelectionPage::CmdSelPropsClick(bool value_mode) {
  if (Multi()) return;
  foundation::TAutoStringList& list = value_mode ? *project_->TypeAndPropCheck : *project_->TypeAndMissingPropCheck;
  if (!SelectPropertyChecks(list, value_mode)) return;
  const TReportKind kind = value_mode ? TReportKind::kPropertyValue : TReportKind::kMissingPropertyValue;
  rows_[Code(kind)].check->setChecked(list.HasItems());
  emit UpdateRequested();
}

// path refers to a field of the record and is replaced directly. Its old value supplies the folder
// and name that the dialog starts with, and an empty result keeps it. The filter text is put
// together from the two parts, for example "Map files (*.map)".
void TReportSelectionPage::ChooseIncludeFile(std::string& path, const QString& description, const QString& mask) {
  QString folder, name;
  SplitFilePath(QString::fromStdString(path), folder, name);
  const QStringList chosen =
      DialogPlatform().open_files(this, folder, name, QStringLiteral("%1 (%2)").arg(description, mask), false);
  if (!chosen.isEmpty()) path = chosen.first().toStdString();
}

void TReportSelectionPage::CmdSelHelpFileClick() {
  // The mode test must come before the argument is formed, because project_ is null in
  // multi-project mode.
  if (!Multi()) ChooseIncludeFile(project_->HelpReportIncludePath, "Include help files", "*.h");
}

void TReportSelectionPage::CmdSelMapFileClick() {
  if (!Multi()) ChooseIncludeFile(project_->MapReportIncludePath, "Map files", "*.map");
}

}  // namespace gui
