#pragma once
// A report folder belongs to one run at a time: the run holds an flock on a
// lock file in it, so that a second run into the same folder (from this or
// another process) fails at once instead of mixing its reports with the
// first one's. Holding the lock also makes it safe to remove the temporary
// files that a killed run left behind.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace reports::framework {

// The lock file's name inside a report folder: hidden, there only while a
// run holds it (or after a killed one, until the next run).
inline constexpr const char* kReportFolderLockName = ".corvexa.lock";

class TReportFolderLock {
 public:
  // Takes the lock of folder, which must exist. Throws EOwnHandledError
  // ("Cannot write the reports to <folder>: ...") when another run holds it
  // or the lock file cannot be made.
  explicit TReportFolderLock(const std::string& folder);
  ~TReportFolderLock();
  TReportFolderLock(const TReportFolderLock&) = delete;
  TReportFolderLock& operator=(const TReportFolderLock&) = delete;

  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
  std::string lock_file_;
  int fd_ = -1;
};

// Whether name is one a run gives a file of its report folder, in any of the
// three formats: a report's own file ("Warnings.txt", "Status.xml"), the Uses
// report's "Lattix.xml", a chart ("CVX_....jpg"), or one named after the
// project: the combined file and the help project files carry run_base (the
// project file's name, else the main file's), the frame and contents pages
// main_base (the main file's, whatever project file runs it).
bool IsReportFolderFileName(std::string_view name, std::string_view run_base, std::string_view main_base);

// Removes the temporary files of unfinished atomic writes in folder (not in
// its sub-folders): what a killed run left. Only the temporary files of the
// program's own files count (is_own_file takes the name before ".tmp"): a
// user's file that merely looks like one stays. Call only while holding the
// folder's lock. Returns how many were removed.
int RemoveLeftoverTempFiles(const std::string& folder,
                            const std::function<bool(std::string_view)>& is_own_file);

// The folders a run made for its reports; a run that fails before writing
// any removes them again, so that a failed run leaves nothing behind.
struct TMadeReportFolders {
  std::vector<std::filesystem::path> made;  // outermost first
  void RemoveIfEmpty();
};

// Reports go only into a folder that exists or can be made: the nearest
// existing folder on its way must be a folder the program may write to.
// Checked before the parse: the folder is made and a file written to it, so
// that any fault of the path (too long, a system folder) is told once here.
// Throws EOwnHandledError ("Cannot write the reports to <folder>: <why>");
// the folders it made are in `made`.
void CheckReportFolder(const std::string& folder, TMadeReportFolders& made);

}  // namespace reports::framework
