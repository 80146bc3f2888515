#include "foundation/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "foundation/exceptions.h"
#include "foundation/text_file.h"

namespace foundation {
namespace {

// A file descriptor closed on every way out.
class TOpenFile {
 public:
  explicit TOpenFile(int fd) : fd_(fd) {}
  ~TOpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  TOpenFile(const TOpenFile&) = delete;
  TOpenFile& operator=(const TOpenFile&) = delete;
  int Get() const { return fd_; }
  // The close's own failure counts: it may be the first report of a failed write.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

void WriteInPlace(const std::string& file_name, std::string_view bytes, off_t old_size) {
  const std::string fail = "Cannot create file \"" + file_name + "\". ";
  const auto error = [&fail](int code) { return EOwnHandledError(fail + std::strerror(code)); };
  TOpenFile file(::open(file_name.c_str(), O_WRONLY | O_CLOEXEC));
  if (file.Get() < 0) throw error(errno);
  const auto size = static_cast<off_t>(bytes.size());
  // Only the part beyond the old end is reserved: nothing of the old
  // content is written before the room for the new one is certain.
  if (size > old_size)
    if (const int code = ::posix_fallocate(file.Get(), old_size, size - old_size); code != 0) throw error(code);
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::pwrite(file.Get(), bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw error(errno);
    done += static_cast<std::size_t>(n);
  }
  if (::ftruncate(file.Get(), size) != 0 || ::fsync(file.Get()) != 0 || !file.Close()) throw error(errno);
}

}  // namespace

void ReplaceFileContents(const std::string& file_name, std::string_view bytes) {
  struct stat link {};
  struct stat target {};
  const bool linked = ::lstat(file_name.c_str(), &link) == 0 && ::stat(file_name.c_str(), &target) == 0 &&
                      S_ISREG(target.st_mode) && (S_ISLNK(link.st_mode) || target.st_nlink > 1);
  if (linked)
    WriteInPlace(file_name, bytes, target.st_size);
  else
    WriteFileAtomic(file_name, bytes);
}

}  // namespace foundation
