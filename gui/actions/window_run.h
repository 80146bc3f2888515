// Run and Stop of the main window: prepares the window, runs the analysis
// of the open project on the run worker, shows what the run tells while the
// event loop goes on, and restores the window when the run is over. While a
// run goes on the controller is not idle, so every command that could start
// a second run, open another project or close the window refuses.
//
// Window thread only.
#pragma once

#include <array>
#include <functional>

#include <QMessageBox>
#include <QObject>
#include <QString>

#include "gui/actions/run_worker.h"
#include "reports/framework/report_folder_lock.h"

class QTreeWidgetItem;

namespace gui {

class TAppHandler;
class TMF;

inline constexpr int kStatusReportKind = 2;

class TWindowRun : public QObject {
  Q_OBJECT
 public:
  explicit TWindowRun(TMF& window);
  ~TWindowRun() override;

  TRunCallbacks Callbacks() { return worker_.Callbacks(); }

  // Run: enabled when idle and a project is open that names what to
  // analyse. Returns at once; RunEnded follows the run.
  static bool CanRun(const TAppHandler& app);
  void Run();
  // Stop: once per run.
  void Stop();
  bool Running() const { return worker_.Running(); }

  // The "/AUTO" run: Run, then waits on a local event loop for its end.
  // Unattended: it asks nothing (no Save As) and shows no box; errors go to
  // the error output.
  // Returns the exit code: 0 after a run that wrote its reports, 1 after a
  // failure (no project, an error text of the run, an exception), so that a
  // build script can stop on it.
  int AutoRun();

  // Closes every report tab but the start page (once the window's report
  // pages are the report page control).
  void CloseReportPages();


   // Selects the tree node of the report kind and section.
  void SelectNode(int kind, int section);

 signals:
  void RunEnded(bool failed);
  // A report node became enabled during the run, as its report finished.
  void ReportNodeEnabled(int kind);
  // The status pane took a text the run told.
  void StatusTextShown(const QString& text);

 private:
  void DisableForAnalysis();
  void EnableAfterAnalysis();
  // member: the multi-project member being analysed (from 1), 0 for a project.
  void ShowProgressCaption(const QString& caption, const QString& text, int member = 0);
  void TakeProgress();
  void EnableReportNode(int kind);
  // user_error: exception_text is one of the program's messages to the
  // user, shown as it is; any other exception is logged as a fault.
  void RunFinished(const QString& exception_text, bool user_error = false);
  void ShowRunError(const QString& text, QMessageBox::Icon icon = QMessageBox::NoIcon);
  // Before the parse, as the command line checks: the report folder can be
  // made and written, and no other run holds it (a project takes its lock
  // for the run). Throws EOwnHandledError.
  void CheckReportFolderBeforeRun();
  // Sets every action's state; the run holds them otherwise.
  void UpdateActions();

  TMF& window_;
  TRunWorker worker_;
  // The report node of each kind in the tree during a run; filled when
  // reports are enabled as they finish.
  std::array<QTreeWidgetItem*, 58> report_nodes_{};
  bool failed_ = false;
  int member_count_ = 0;  // the members of the multi-project being run; 0 for a project
  bool unattended_ = false;  // during AutoRun
  reports::framework::TMadeReportFolders made_folders_;  // by the run going on
  bool Unattended() const;
};

}  // namespace gui
