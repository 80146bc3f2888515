#pragma once
// A report folder belongs to one run at a time: the run holds an flock on a
// lock file in it, so that a second run into the same folder (from this or
// another process) fails at once instead of mixing its reports with the
// first one's. Holding the lock also makes it safe to remove the temporary
// files that a killed run left behind.

#include <string>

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

// Removes the temporary files of unfinished atomic writes in folder (not in
// its sub-folders): what a killed run left. Call only while holding the
// folder's lock. Returns how many were removed.
int RemoveLeftoverTempFiles(const std::string& folder);

}  // namespace reports::framework
