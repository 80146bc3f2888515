#pragma once
// The modal "Preferences" dialog: the application options on the pages
// General, Source code and Editor, over a copy that is handed back only on
// OK, and the registration of the IDE plug-in in each installed Delphi IDE,
// which "Update registry" writes into the registry store at once (Cancel
// does not take it back).

#include <QDialog>
#include <array>
#include <string_view>

#include "options/app_options.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace gui {

class TRadioGroup;

// One IDE the plug-in can be registered in.
struct TIdeRegistration {
  std::string_view caption;
  int target;                    // the IDE's Win32 compiler target
  std::string_view ide_key;  // under HKEY_CURRENT_USER; the IDE is installed when it exists
  std::string_view written;  // the value a registration writes under ide_key\Experts; "" none
  std::string_view removed_first;
  std::array<std::string_view, 2> removed_when_unchecked;
};
inline constexpr int kIdeCount = 23;
const std::array<TIdeRegistration, kIdeCount>& IdeRegistrations();

// Registers (writes the row's value, first removing its older one) or
// unregisters (removes the row's values) the plug-in for the IDE of a
// target; a target without a row changes nothing. A value's data is the
// program's folder, "/", the value name and ".so".
void UpdateIdePluginRegistration(bool Register, int Target);

class TPreferencesDialog : public QDialog {
  Q_OBJECT
 public:
  enum TPage { kGeneralPage = 0, kSourceCodePage = 1, kEditorPage = 2 };

  TPreferencesDialog(const options::TAppOptions& options, int page, QWidget* parent = nullptr);

  // The copy with every control read back; call after ValidationText passed.
  options::TAppOptions GetOptions() const;
  int ActivePage() const;
  QString ValidationText() const;

  void LoadIdeRegistration();
  void UpdateControlStates();
  void CmdUpdateRegistryClick();
  void CmdHelpClick();
  bool Installed(int row) const { return installed_[static_cast<std::size_t>(row)]; }

  QTabWidget* Pages() const { return pages_; }
  QCheckBox *chkLoadProject, *chkShowWizard, *chkInformNewVersions, *chkShowStartPage, *chkSuggestMainFileFolder,
      *chkAutoSave, *chkEnableReportWhenDone, *chkManyReportTabs, *chkReselectReport, *chkShowImplLineNumber;
  QLineEdit *txtProjectDir, *txtSubprogramDisplay, *txtChmCompilerPath;
  QSpinBox* spnNumReportThreads;
  TRadioGroup* rgTreeExpandMode;
  TRadioGroup* rgSourceViewMode;
  QLabel *lblExternalPath, *lblExternalCommand;
  QLineEdit *txtSourceExternalPath, *txtSourceExternalCommand;
  std::array<QCheckBox*, kIdeCount> ide_checks{};
  QPushButton* CmdUpdateRegistry;
  QWidget* editor_page;
  QCheckBox *chkSourceTextBackup, *chkSourceTextAskToReload, *chkSourceTextUseTabs, *chkSourceTextShowTabs,
      *chkSourceTextHighlightLine, *chkSourceLineNumbers, *chkSourceTextShowLineEnds, *chkSourceTextShowWhitespace,
      *chkSourceTextHideShowScrollbars, *chkSourceTextBoundCursor, *chkSourceTextAutoIndent, *chkSourceTextKeepBlanks,
      *chkSourceTextShowWrapRuler;
  QComboBox *cbSourceTextWriteMode, *cbSourceTextWrapMode;
  QSpinBox* spnSourceTextTabSize;
  QLineEdit* txtSourceTextWrapWidth;

 public slots:
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildGeneralPage();
  QWidget* BuildSourceCodePage();
  QWidget* BuildEditorPage();
  void LoadControls();
  // Unticks other when checked is ticked, without running other's handler.
  void Exclusive(QCheckBox* checked, QCheckBox* other);

  options::TAppOptions options_;
  bool ready_ = false;
  std::array<bool, kIdeCount> installed_{};
  QTabWidget* pages_;
};

// Runs the dialog on a copy; on OK replaces the options and the page index
// and returns true, otherwise changes neither.
bool ShowPreferencesDialog(options::TAppOptions& Options, int& PageIndex);

}  // namespace gui
