#pragma once
// The new-project wizard: five pages (welcome, main file, compiler target,
// parsed files, paths) over copies of the application and project options.
// Nothing reaches the caller's options before Next on the last page, except
// the "Show this Wizard at startup" box, which also counts on Cancel.

#include <QDialog>
#include <functional>
#include <optional>

#include "options/app_options.h"
#include "options/project_options.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QLabel;

namespace gui {

// What the ".." buttons of the paths page ask: edit a ';'-separated list.
struct TListEditRequest {
  QString Header;
  QString Caption;
  QString Items;                 // ';'-separated
  bool CheckedMeansSubfolders = false;  // a checked entry is written with "<+>"
  bool Wide = false;
  bool FolderButton = false;
};
// The edited list, or nothing when the user cancelled.
using TListEditor = std::function<std::optional<QString>(QWidget* parent, const TListEditRequest&)>;
// The list editing dialogs: an ordered list, or one whose checked entries
// stand for a folder with its subfolders.
std::optional<QString> EditListInDialog(QWidget* parent, const TListEditRequest& request);

class TNewWizardDialog : public QDialog {
  Q_OBJECT
 public:
  enum TPage { kWelcome = 0, kSource = 1, kTarget = 2, kSettings = 3, kPaths = 4 };

  TNewWizardDialog(const options::TAppOptions& app_options, const options::TProjectOptions& project_options,
                   QWidget* parent = nullptr, TListEditor list_editor = EditListInDialog);

  const options::TAppOptions& AppOptions() const { return app_; }
  const options::TProjectOptions& ProjectOptions() const { return project_; }
  int CurrentPage() const;
  bool ShowWizardChecked() const;

  void CmdNextClick();
  void CmdBackClick();
  void UpdateControls();
  // The paths page's list buttons, by the option they edit.
  void EditList(QLineEdit* edit, const TListEditRequest& request);
  // Where the source file chooser starts: the last folder chosen, else the
  // documents folder.
  QString SourceChooserFolder() const;

 private:
  void LoadControls();
  void SaveControls();
  void CmdSourceSelectPathClick();
  QWidget* WelcomePage();
  QWidget* SourcePage();
  QWidget* TargetPage();
  QWidget* SettingsPage();
  QWidget* PathsPage();

  options::TAppOptions app_;
  options::TProjectOptions project_;
  TListEditor list_editor_;
  QStackedWidget* pages_ = nullptr;
  QCheckBox* show_wizard_ = nullptr;
  QLineEdit* source_path_ = nullptr;
  QComboBox* compiler_ = nullptr;
  QRadioButton* parsed_[3] = {};
  QCheckBox* dfm_ = nullptr;
  QCheckBox* include_files_ = nullptr;
  QCheckBox* proj_options_ = nullptr;
  QLineEdit* search_folders_ = nullptr;
  QCheckBox* append_library_ = nullptr;
  QCheckBox* append_browsing_ = nullptr;
  QLineEdit* unit_aliases_ = nullptr;
  QLineEdit* defines_ = nullptr;
  QLineEdit* exclude_ = nullptr;
  QLabel* if_label_ = nullptr;
  QLineEdit* if_expressions_ = nullptr;
  QPushButton* if_button_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* next_ = nullptr;
};

// Runs the wizard modally. Finished: both options take the dialog's copies
// and the result is true. Cancelled: only ShowWizard changes.
bool ShowAnalyzerWizard(options::TAppOptions& app_options, options::TProjectOptions& project_options,
                        QWidget* parent = nullptr, TListEditor list_editor = EditListInDialog);

}  // namespace gui
