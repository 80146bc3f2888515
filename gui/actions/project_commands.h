// The project commands of the main window: new project and multi-project,
// open, reopen, save, save all, save as, close, project properties, the
// wizard, preferences and set as template. At most one project is open; a
// command that would replace it asks the save question first, and Cancel
// there keeps it and cancels the command. Every command that opens or
// closes a project refuses while a run goes on.
//
// Window thread only.
#pragma once

#include <functional>

#include <QObject>
#include <QString>

#include "options/app_options.h"
#include "options/project_options.h"

namespace gui {

class TMF;

// The file a project is saved as: with the extension of its kind (.cvp, or
// .cvm for a multi-project) added, or put in place of the other kind's.
QString WithProjectExtension(const QString& file, bool multi);

class TProjectCommands : public QObject {
  Q_OBJECT
 public:
  explicit TProjectCommands(TMF& window);

  // Connects the commands to the window's actions.
  void Connect();

  // Closes the open project (after the save question) and installs a new
  // handler for the file; file empty: a new, unnamed project.
  bool StartProject(const QString& file, bool multi);
  // False when the user cancelled the save question.
  bool CloseProject();
  // A missing file is told ("Cannot find ...") and the open project stays.
  bool OpenProjectFile(const QString& file);
  void ShowStatusReport();

  void NewProject(bool multi);
  void Open();
  void Reopen(const QString& reopen_caption);
  void Save();
  void SaveAll();
  // False when the user cancelled the dialog.
  bool SaveProjectAs();
  void ProjectProperties();
  void RunWizard();
  void Preferences();
  void SetAsTemplate();

  // The file dialogs; an empty name means cancelled. Replaceable by tests.
  std::function<QString()> AskOpenFileName;
  std::function<QString()> AskSaveFileName;
  // The wizard on copies of the options; true when finished. Replaceable by tests.
  std::function<bool(options::TAppOptions& app, options::TProjectOptions& project)> ShowWizard;
  // Saves the focused editor's modified document; false when there is none.
  // Saves the focused editor's modified document; false when there is none.
  // The main window hands in its edit commands' one.
  std::function<bool()> SaveFocusedDocument = [] { return false; };

 private:
  // Saves the session's project to its file, or asks for one when it has none.
  void SaveProjectToItsFile();
  bool Idle() const;
  TMF& window_;
};

}  // namespace gui
