#pragma once
// The modal "Project Properties" dialog of a multi-project: pages General
// (the member projects, folders, display options), Reports (the four
// multi-project reports) and Format, over a working copy of the options.
// The member list is edited in the list box and handed back, with the rest,
// only on OK; members may repeat and the list has no length limit.

#include <QDialog>

#include "options/app_options.h"
#include "options/multi_project_options.h"
#include "options/project_options.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace gui {

class TDisplayPanel;
class TReportFormatPage;
class TReportSelectionPage;

class TMultiOptionDialog : public QDialog {
  Q_OBJECT
 public:
  // context: the project record the sections dialog gets.
  TMultiOptionDialog(const options::TAppOptions& app, const options::TMultiProjectOptions& multi,
                     const options::TProjectOptions& context, int page, QWidget* parent = nullptr);
  ~TMultiOptionDialog() override;

  const options::TAppOptions& GetAppOptions() const { return app_; }
  const options::TMultiProjectOptions& GetMultiProjectOptions() const { return multi_; }
  int ActivePage() const;

  void LoadControls();
  void SaveControls();
  void UpdateControls();
  void changeAction();

  void CmdSelMultiProjectsClick();
  void CmdRemoveMultiClick();
  void CmdMultiSelExcludeDirsClick();
  void CmdSelReportDirClick();
  void CmdHelpClick();

  QTabWidget* Pages() const { return pages_; }
  TReportSelectionPage* ReportsPage() const { return reports_; }
  TReportFormatPage* FormatPage() const { return format_; }

  QPlainTextEdit* memDescription;
  QListWidget* lbMultiProjects;
  QPushButton* CmdSelMultiProjects;
  QPushButton* CmdRemoveMulti;
  QLineEdit* txtMultiExcludeDirs;
  QLineEdit* txtReportDir;
  TDisplayPanel* gbDisplay;
  QCheckBox* chkKeepBackup;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildGeneralPage();

  options::TAppOptions app_;
  options::TMultiProjectOptions multi_;
  options::TProjectOptions context_;
  bool shown_ = false;
  QTabWidget* pages_;
  TReportSelectionPage* reports_;
  TReportFormatPage* format_;
};

// Runs the dialog on copies; on OK hands back the records and the active
// page and returns true, otherwise changes nothing.
bool SelectMultiProjectOptions(options::TAppOptions& AppOptions, options::TMultiProjectOptions& MultiOptions,
                               const options::TProjectOptions& ProjectOptions, int& PageIndex);

}  // namespace gui
