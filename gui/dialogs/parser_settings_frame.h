#pragma once
// The parser settings of one project (TParserOptions) as a panel: compiler
// target, files parsed, form-file format, the folder, alias, define, $IF and
// unit-scope lists. The host loads it, saves it on OK and reacts to
// OnTargetChanged; the ";" lists are edited in the list dialogs. The frame
// keeps nothing between loads but MainFolder.

#include <QString>
#include <QWidget>
#include <vector>

#include "options/project_options.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace gui {

class TRadioGroup;

class TParserFrame : public QWidget {
  Q_OBJECT
 public:
  explicit TParserFrame(QWidget* parent = nullptr);

  void LoadFromOptions(const options::TParserOptions& o);
  // Path, Switches, FilesParsed and the rest not shown here stay as they are.
  void SaveToOptions(options::TParserOptions& o) const;
  void UpdateControlStates();
  // The selected target id, -1 when none.
  int SelectedTarget() const;

  QString MainFolder;  // the main file's folder; the excluded-files dialog starts there
  int SubDialogHelpContext = 0;

  // The user picked a target (cbCompilerClick).
  void cbCompilerClick();
  void CmdSelSearchDirsClick();
  void CmdSelExcludedSearchDirsClick();
  void CmdSelExcludedFilesClick();
  void CmdSelUnitAliasesClick();
  void CmdSelCondDefinesClick();
  void CmdSelIdExcludeDirsClick();
  void CmdSelIFExpressionsClick();
  void CmdNamespacesClick();

  QComboBox* cbCompiler;
  TRadioGroup* gbFilesParsedMode;
  TRadioGroup* gbFormFilesFormat;
  QCheckBox* chkBreakOnMissingInc;
  QCheckBox* chkProjSettings;
  QCheckBox* chkCompleteParsing;
  QCheckBox* chkDelphiLibPath;
  QCheckBox* chkDelphiBrowsingPath;
  QLabel *lblUnitAliases, *lblIfExpressions, *lblNamespaces, *lblDefaultNamespace;
  QLineEdit *txtSearchDirs, *txtExcludedSearchDirs, *txtExcludedFiles, *txtUnitAliases, *txtCondDefines,
      *txtIdExcludeDirs, *txtIFExpressions, *txtNamespaces, *txtDefaultNameSpace;
  QPushButton *CmdSelSearchDirs, *CmdSelExcludedSearchDirs, *CmdSelExcludedFiles, *CmdSelUnitAliases,
      *CmdSelCondDefines, *CmdSelIdExcludeDirs, *CmdSelIFExpressions, *CmdNamespaces;

 signals:
  void OnTargetChanged();
  void OnChange(QObject* sender);

 private:
  void ChangeDone(QObject* sender);
  void ChangeDoneHint(QLineEdit* edit);
  // Runs SelectItems on an edit's text; the edit takes the result on OK.
  void EditList(QLineEdit* edit, const QString& header, const QString& caption, bool browse, bool wide);
  void EditCheckedList(QLineEdit* edit, const QString& header, const QString& caption);
};

// Target families whose form files differ.
bool IsOsxTarget(int target);
bool IsIosDeviceTarget(int target);
bool IsIosSimulatorTarget(int target);
bool IsAndroidTarget(int target);
bool IsDotNetTarget(int target);

}  // namespace gui
