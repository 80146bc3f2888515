/*
 * Guards a report folder before and during a run. CheckReportFolder makes the folder where needed
 * and proves it can be written to, recording what it made so that TMadeReportFolders can undo it.
 * TReportFolderLock then needs the existing folder and holds an flock on a file in it for as long
 * as the object lives. While that lock is held, RemoveLeftoverTempFiles clears temporary files,
 * with a caller's test such as IsReportFolderFileName deciding which names count.
 */
#include "reports/framework/report_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "foundation/exceptions.h"
#include "foundation/path_utils.h"
#include "foundation/text_file.h"
#include "options/report_kinds.h"

namespace reports::framework {

TReportFolderLock::TReportFolderLock(const std::string& folder)
    : folder_(folder), lock_file_(foundation::IncludeTrailingPathDelimiter(folder) + kReportFolderLockName) {
  const std::string fail = "Cannot write the reports to " + folder + ": ";
  // The holder removes the file as it ends: a lock taken on a file that is
  // gone, or replaced, by then is no lock, so the run tries again.
  for (int attempt = 0; attempt < 100; ++attempt) {
    // The lock file is the folder's own: a link of its name (dangling or
    // not) is removed, never opened, so nothing outside the folder is made.
    fd_ = ::open(lock_file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    // O_NOFOLLOW makes open fail with ELOOP when the name is a symbolic link. ENOENT from unlink
    // is fine: someone else removed the link first, and the next attempt starts afresh.
    if (fd_ < 0 && errno == ELOOP) {
      if (::unlink(lock_file_.c_str()) != 0 && errno != ENOENT)
        throw foundation::EOwnHandledError(fail + "cannot replace the link " + lock_file_ + ": " + std::strerror(errno));
      continue;
    }
    if (fd_ < 0)
      throw foundation::EOwnHandledError(fail + "cannot open " + lock_file_ + ": " + std::strerror(errno));
    int rc = 0;
    // LOCK_NB makes flock return at once instead of waiting for the holder; only a call
    // interrupted by a signal is repeated.
    do rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
      // Kept before close, which may change errno.
      const int error = errno;
      ::close(fd_);
      // The destructor does not run when a constructor throws, so the descriptor is closed by hand
      // on this path.
      fd_ = -1;
      if (error == EWOULDBLOCK)
        throw foundation::EOwnHandledError(fail + "another run is writing reports there (it holds " + lock_file_ +
                                           "); wait for it to end or choose another report folder");
      throw foundation::EOwnHandledError(fail + "cannot lock " + lock_file_ + ": " + std::strerror(error));
    }
    // Compares the file behind the descriptor with the file now under the name, by device and
    // inode. If the holder unlinked the file between the open and the flock above, the name is
    // gone or leads to another inode, and the loop starts over.
    struct stat held {}, named {};
    if (::fstat(fd_, &held) == 0 && ::lstat(lock_file_.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino)
      return;
    ::close(fd_);
    fd_ = -1;
  }
  throw foundation::EOwnHandledError(fail + "cannot lock " + lock_file_ + ": it keeps being replaced");
}

TReportFolderLock::~TReportFolderLock() {
  if (fd_ < 0) return;
  // Removed while still held, so that no run locks a file on its way out.
  ::unlink(lock_file_.c_str());
  ::close(fd_);
}

bool IsReportFolderFileName(std::string_view name, std::string_view run_base, std::string_view main_base) {
  // The last dot splits the name, so "App.v2.htm" has the stem "App.v2". All comparisons below are
  // case-sensitive.
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view stem = name.substr(0, dot), ext = name.substr(dot + 1);
  const bool report_ext = ext == "txt" || ext == "htm" || ext == "xml";
  if (name == "Lattix.xml") return true;
  if (ext == "jpg" && stem.starts_with("CVX_")) return true;
  if (!run_base.empty() && stem == run_base && (report_ext || ext == "hhp" || ext == "hhc" || ext == "hhk"))
    return true;
  // With main_base "App", "App_Index.htm" passes, while "App2_Index.htm" leaves the tail "2_Index"
  // and does not.
  if (!main_base.empty() && ext == "htm" && stem.starts_with(main_base)) {
    const std::string_view tail = stem.substr(main_base.size());
    if (tail == "_Index" || tail == "_Contents") return true;
  }
  if (!report_ext) return false;
  for (int kind = 1; kind <= options::kReportKindCount; ++kind)
    if (options::ReportNameOfKind(kind) == stem) return true;
  return false;
}

int RemoveLeftoverTempFiles(const std::string& folder,
                            const std::function<bool(std::string_view)>& is_own_file) {
  namespace fs = std::filesystem;
  int removed = 0;
  std::error_code ec;
  // A folder that cannot be opened or read further ends the loop quietly; the count so far is
  // returned.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec)) continue;
    const std::string name = it->path().filename().string();
    if (!foundation::IsAtomicWriteTempName(name)) continue;
    // The owner's test sees the name up to the last ".tmp", so a temporary file of "Status.xml" is
    // judged as "Status.xml".
    if (!is_own_file(std::string_view(name).substr(0, name.rfind(".tmp")))) continue;
    std::error_code remove_ec;
    if (fs::remove(it->path(), remove_ec)) ++removed;
  }
  return removed;
}

void TMadeReportFolders::RemoveIfEmpty() {
  std::error_code ec;
  // Innermost first, since an outer folder becomes empty only after the inner one is gone. A
  // folder that holds anything stays.
  for (auto it = made.rbegin(); it != made.rend(); ++it)
    if (std::filesystem::is_empty(*it, ec)) std::filesystem::remove(*it, ec);
  made.clear();
}

void CheckReportFolder(const std::string& folder, TMadeReportFolders& made) {
  namespace fs = std::filesystem;
  using foundation::ShownPath;
  std::error_code ec;
  const auto fail = [&folder](const std::string& reason) {
    throw foundation::EOwnHandledError("Cannot write the reports to " + ShownPath(folder) + ": " + reason);
  };
  if (folder.empty()) fail("no report folder is named");
  // A path the system refuses anyway is refused at once: walking up its
  // thousands of missing parents would hold each of them whole.
  bool too_long = folder.size() >= PATH_MAX;
  // Measures each part between slashes against NAME_MAX; for the last part find gives npos, which
  // min turns into the end of the text.
  for (std::size_t start = 0; !too_long && start < folder.size();) {
    const std::size_t slash = std::min(folder.find('/', start), folder.size());
    too_long = slash - start > NAME_MAX;
    start = slash + 1;
  }
  if (too_long) fail(std::strerror(ENAMETOOLONG));
  fs::path existing(folder);
  std::vector<fs::path> missing;
  // Climbs to the nearest existing ancestor, collecting the missing folders innermost first. For
  // "/data/a/b" with only "/data" there, missing is "/data/a/b", "/data/a", and the loop below
  // makes them in reverse.
  for (int depth = 0; !fs::exists(existing, ec) && existing.has_relative_path() && depth < 4096; ++depth) {
    missing.push_back(existing);
    existing = existing.parent_path();
  }
  if (!fs::is_directory(existing, ec)) fail(ShownPath(existing.string()) + " is not a folder");
  if (::access(existing.c_str(), W_OK) != 0) fail("no permission to write to " + ShownPath(existing.string()));
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    // create_directory also returns false, without an error, when the folder is already there;
    // only a real error stops the run.
    if (!fs::create_directory(*it, ec) && ec) {
      made.RemoveIfEmpty();
      fail("cannot make the folder " + ShownPath(it->string()) + ": " + ec.message());
    }
    made.made.push_back(*it);
  }
  const fs::path probe = fs::path(folder) / ".cvx-write-probe";
  std::FILE* file = std::fopen(probe.c_str(), "wb");
  const bool written = file && std::fputc('\n', file) != EOF;
  // The byte may sit in the stream's buffer until fclose, so a full disk can show up only here;
  // that is why the close is checked as well as the write.
  const bool closed = file && std::fclose(file) == 0;
  const std::string reason = std::strerror(errno);
  // Must come before RemoveIfEmpty, which would otherwise find the probe and leave its folder in
  // place.
  fs::remove(probe, ec);
  if (!written || !closed) {
    made.RemoveIfEmpty();
    fail("cannot write a file in it: " + reason);
  }
}

}  // namespace reports::framework
