#pragma once
// The modal "Project Properties" dialog of one analysis project: pages
// General, Reports, Format, Parser and Switches over a working copy of the
// project options (and of the application options, of which it changes only
// CurrentSourceDir). The working copy has its own copies of the option
// lists, so Cancel leaves the caller's lists as they were; the caller gets
// everything back only on OK. The dialog reads and writes no file.

#include <QDialog>

#include "options/app_options.h"
#include "options/project_options.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace gui {

class TCompilerSwitchFrame;
class TDisplayPanel;
class TParserFrame;
class TRadioGroup;
class TReportFormatPage;
class TReportSelectionPage;

// Page indexes, as the controller remembers them.
enum class TProjectPage : int { kGeneral = 0, kReports = 1, kFormat = 2, kParser = 3, kSwitches = 4 };

class TOptionDialog : public QDialog {
  Q_OBJECT
 public:
  TOptionDialog(const options::TAppOptions& app, const options::TProjectOptions& project, int page,
                QWidget* parent = nullptr);
  ~TOptionDialog() override;

  const options::TAppOptions& GetAppOptions() const { return app_; }
  // The working record; SaveControls first to have the controls in it.
  const options::TProjectOptions& GetProjectOptions() const;
  int ActivePage() const;

  void LoadControls();
  void SaveControls();
  void UpdateControls();
  void CompilerChanged();
  // changeAction: refreshes once the dialog has shown.
  void changeAction();
  bool Shown() const { return shown_; }

  void CmdSelMainPathClick();
  void CmdSelReportDirClick();
  void CmdSwitchDefaultsClick();
  void CmdHelpClick();
  // The validation text of the first control that holds a bad value; empty
  // when all are good.
  QString ValidationText();

  QTabWidget* Pages() const { return pages_; }
  TReportSelectionPage* ReportsPage() const { return reports_; }
  TReportFormatPage* FormatPage() const { return format_; }
  TParserFrame* ParserFrame() const { return parser_; }
  TCompilerSwitchFrame* SwitchFrame() const { return switches_; }

  QPlainTextEdit* memDescription;
  QLineEdit* txtMainPath;
  TRadioGroup* rbSelectedFiles;
  QLineEdit* txtReportDir;
  TDisplayPanel* gbDisplay;
  QCheckBox* chkKeepBackup;
  QCheckBox* chkSuppressedLines;
  QLineEdit* txtSuppressedLineMarker;

 public slots:
  void accept() override;

 signals:
  // Raised at the end of every UpdateControls.
  void ControlsUpdated();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildGeneralPage();
  QWidget* BuildSwitchesPage();

  options::TAppOptions app_;
  options::TProjectOptions project_;
  bool shown_ = false;
  QTabWidget* pages_;
  TReportSelectionPage* reports_;
  TReportFormatPage* format_;
  TParserFrame* parser_;
  TCompilerSwitchFrame* switches_;
};

// A copy of the record whose option lists are copies too.
options::TProjectOptions DeepCopyProjectOptions(const options::TProjectOptions& source);

// Runs the dialog on copies; on OK hands back both records and the page that
// was active and returns true, otherwise changes nothing.
bool SelectProjectOptions(options::TAppOptions& AppOptions, options::TProjectOptions& ProjectOptions, int& PageIndex);

}  // namespace gui
