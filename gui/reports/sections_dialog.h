#pragma once
// The dialog in which the user picks the sections of one report kind: one
// check box per catalogued section ("Index error (STWA4)"), with Select All,
// Clear All and Defaults. A grayed box counts as checked. Nothing reaches the
// caller's set unless the dialog ends with OK.

#include <QDialog>
#include <functional>

#include "options/project_options.h"
#include "options/report_kinds.h"

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace gui {

class TSelectSectionsDialog : public QDialog {
  Q_OBJECT
 public:
  TSelectSectionsDialog(int kind, const options::TProjectOptions& options, options::TSectionSet sections,
                        QWidget* parent = nullptr);

  int Kind() const { return kind_; }
  // The set of the entries checked or grayed now; bits past the list are 0.
  options::TSectionSet CheckedSections() const;
  void ApplySectionSet(options::TSectionSet sections);
  void UpdateSectionCount();
  QListWidget* Items() const { return items_; }
  QString Header() const;

  void CmdSelectAllClick();
  void CmdClearAllClick();
  void CmdDefaultsClick();
  // Turns an entry's box on to its next state, as a click on it does.
  void TurnEntry(QListWidgetItem* item);

  // Opens the help of a context; the main window sets it.
  std::function<void(int context)> OnHelp;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillSectionList();
  void FitWidthToEntries();
  void SetAllChecked(bool checked);

  int kind_;
  options::TProjectOptions options_;
  QLabel* header_ = nullptr;
  QListWidget* items_ = nullptr;
};

// Runs the dialog modally; on OK replaces `sections` and returns true.
bool SelectReportSections(int kind, options::TSectionSet& sections, const options::TProjectOptions& options,
                          QWidget* parent = nullptr);

}  // namespace gui
