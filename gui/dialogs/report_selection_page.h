#pragma once
// The "Reports" page of the properties dialogs: one row per report kind
// (icon, on/off box, a label that is a link where the report's sections can
// be chosen) with each report's own sub-options. In project mode it edits
// the 51 project reports of a TProjectOptions; in multi-project mode only
// the four multi-project reports of a TMultiProjectOptions, every other row
// inert. The page reads and writes the working record it was built over;
// the dialog decides what is handed back.

#include <QIcon>
#include <QWidget>
#include <functional>
#include <map>

#include "options/multi_project_options.h"
#include "options/project_options.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace gui {

class TLinkLabel;
class TNumberEdit;
struct TReportRowSpec;

// Opens the section choice of a report kind on a set; true on OK with the
// chosen sections in the set. The program uses the report sections dialog;
// tests put their own answer here.
using TReportSectionsChooser =
    std::function<bool(int kind, options::TSectionSet& set, const options::TProjectOptions& context)>;
TReportSectionsChooser& ReportSectionsChooser();

// The image of the main window's image list at an index (the report icons,
// from the icon theme).
std::function<QIcon(int index)>& ReportIconSource();

// Colours a report's label: black while its box is off, red when on with no
// section, blue with fewer than its section_count sections, else black.
void SetLabelColor(int section_count, const QCheckBox& check, TLinkLabel& label, options::TSectionSet set);

class TReportSelectionPage : public QWidget {
  Q_OBJECT
 public:
  // Project mode.
  explicit TReportSelectionPage(options::TProjectOptions& working, QWidget* parent = nullptr);
  // Multi-project mode; context is the record the sections dialog gets.
  TReportSelectionPage(options::TMultiProjectOptions& working, options::TProjectOptions& context,
                       QWidget* parent = nullptr);

  // Every control from the working record, and back.
  void LoadControls();
  void SaveControls();
  // Only the report boxes, from the record's flags.
  void LoadReportChecks();
  // Sub-option enabling and label colours.
  void UpdateControls();
  // The first number edit that holds no integer, or nullptr.
  TNumberEdit* InvalidNumberEdit() const;
  void SetLabelHints();

  // The row of a report kind (3..53; the multi-project kinds by their own
  // number 54..57); nullptr when the page has no such row.
  QCheckBox* ReportCheck(int kind) const;
  TLinkLabel* ReportLabel(int kind) const;
  QCheckBox* SubOptionCheck(int kind, int index = 0) const;
  TNumberEdit* SubOptionEdit(int kind, int index = 0) const;
  QComboBox* ComplexitySort() const { return cboSortMode_; }
  QCheckBox* HideZeroItems() const { return chkHideZeroItems_; }
  QGroupBox* Group(int index) const { return groups_[index]; }

  void CmdSelectAllClick();
  void CmdDeselectAllClick();
  void CmdDefaultReportsClick();
  void CmdSelStringsClick();
  void CmdSelPrefixesClick();
  void CmdSelPropsClick(bool value_mode);
  void CmdSelHelpFileClick();
  void CmdSelMapFileClick();
  void LabelClick(int kind);

 signals:
  // A report box or sub-option was clicked (the dialog's changeAction).
  void Changed();
  // The page changed the record; the dialog refreshes at once.
  void UpdateRequested();

 private:
  struct TRowControls {
    QCheckBox* check = nullptr;
    TLinkLabel* label = nullptr;
    std::vector<QCheckBox*> sub_checks;
    std::vector<TNumberEdit*> sub_edits;
  };
  void Build();
  void BuildRow(const TReportRowSpec& r, QGridLayout* grid, int& count);
  // The row's sub-option controls, its buttons included.
  std::vector<QWidget*> BuildSubOptions(options::TReportKind kind, QWidget* box, QHBoxLayout& line,
                                        QHBoxLayout& edits_line);
  bool Multi() const { return multi_ != nullptr; }
  // The kind whose flag and sections a row stands for in this mode; 0 for an
  // inert row.
  int RecordKind(int row_kind) const;
  std::array<bool, options::kReportKindCount + 1>& ReportOn();
  std::array<options::TSectionSet, options::kReportKindCount + 1>& SectionSets();
  void ChooseIncludeFile(std::string& path, const QString& description, const QString& mask);

  options::TProjectOptions* project_ = nullptr;
  options::TMultiProjectOptions* multi_ = nullptr;
  options::TProjectOptions* context_ = nullptr;
  std::map<int, TRowControls> rows_;            // by the row's project kind
  std::array<QCheckBox*, 9> bool_checks_{};     // by the row of the sub-option table
  std::array<TNumberEdit*, 5> number_edits_{};  // by the row of the number-option table
  QComboBox* cboSortMode_ = nullptr;
  QCheckBox* chkHideZeroItems_ = nullptr;
  std::array<QGroupBox*, 5> groups_{};  // General, Reference, Metrics, Classes, Controls
};

}  // namespace gui
