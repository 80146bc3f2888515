#include "ideplugin/shared_source_location.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace ideplugin {

namespace {

// Line while the reader copies a request: a writer that starts meanwhile
// overwrites it, which tells the reader that its copy may be mixed. No
// writer stores it, as written lines are 1 or more.
constexpr std::int32_t kTakingLine = INT32_MIN;
constexpr mode_t kOwnerOnly = 0600;
constexpr int kMaxContinuationBytes = 3;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

[[noreturn]] void ThrowLastError(int error, const std::string& what) {
  throw std::system_error(error, std::system_category(), what);
}

}  // namespace

std::string SharedDataName() {
  const char* name = std::getenv(kSharedDataNameVariable);
  return name && *name ? std::string(name) : std::string(kSharedDataName);
}

std::string_view CutFileName(std::string_view file_name) {
  if (file_name.size() <= kMaxFileNameBytes) return file_name;
  // file_name[n] is the first byte left out; when it continues a character,
  // that character started inside the kept part and goes too. A character
  // has at most three continuation bytes; more are no UTF-8 and are cut
  // like any byte.
  std::size_t n = kMaxFileNameBytes;
  for (int back = 0; back < kMaxContinuationBytes && IsContinuationByte(file_name[n]); ++back) --n;
  if (IsContinuationByte(file_name[n])) n = kMaxFileNameBytes;
  return file_name.substr(0, n);
}

void ResetSharedData(TSharedSourceLocation& block) {
  std::atomic_ref<std::int32_t>(block.Line).store(kNoLine, std::memory_order_relaxed);
  std::atomic_ref<std::uint8_t>(block.FileNameLength).store(0, std::memory_order_release);
}

void WriteSourceRequest(TSharedSourceLocation& block, std::string_view file_name, int line_index) {
  assert(line_index >= 0);
  const std::string_view name = CutFileName(file_name);
  std::atomic_ref<std::uint8_t> length(block.FileNameLength);
  length.store(0, std::memory_order_relaxed);
  // Pairs with the reader's acquire fence: a reader that sees any byte
  // stored below also sees the length 0 stored above.
  std::atomic_thread_fence(std::memory_order_release);
  for (std::size_t i = 0; i < name.size(); ++i)
    std::atomic_ref<char>(block.FileName[i]).store(name[i], std::memory_order_relaxed);
  std::atomic_ref<std::int32_t>(block.Line).store(line_index + 1, std::memory_order_release);
  length.store(static_cast<std::uint8_t>(name.size()), std::memory_order_release);
}

std::optional<SourceRequest> TakeSourceRequest(TSharedSourceLocation& block) {
  std::atomic_ref<std::uint8_t> length(block.FileNameLength);
  std::atomic_ref<std::int32_t> line(block.Line);
  const std::uint8_t n = length.load(std::memory_order_acquire);
  if (n == 0) return std::nullopt;
  const std::int32_t taken_line = line.exchange(kTakingLine, std::memory_order_acq_rel);
  std::string name(n, '\0');
  for (std::size_t i = 0; i < n; ++i)
    name[i] = std::atomic_ref<char>(block.FileName[i]).load(std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_acquire);

  std::uint8_t expected_length = n;
  if (!length.compare_exchange_strong(expected_length, 0, std::memory_order_acq_rel)) {
    // A writer is at work or has replaced the request: leave it pending, and
    // give back the line unless the writer has stored its own.
    std::int32_t marker = kTakingLine;
    line.compare_exchange_strong(marker, taken_line, std::memory_order_acq_rel);
    return std::nullopt;
  }
  std::int32_t marker = kTakingLine;
  if (!line.compare_exchange_strong(marker, kNoLine, std::memory_order_acq_rel))
    return std::nullopt;  // a writer stored a line while we copied
  return SourceRequest{std::move(name), taken_line};
}

SharedSourceMapping::~SharedSourceMapping() {
  ::munmap(view_, sizeof(TSharedSourceLocation));
  ::close(fd_);
}

std::unique_ptr<SharedSourceMapping> OpenSharedData(const std::string& name) {
  const int fd = ::shm_open(name.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, kOwnerOnly);
  if (fd < 0) ThrowLastError(errno, "Cannot open the shared block " + name);
  auto fail = [&](int error, const std::string& what) {
    ::close(fd);
    ThrowLastError(error, what);
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) fail(errno, "Cannot read the shared block " + name);
  // Another user's block would let that user make our IDE open files.
  if (st.st_uid != ::geteuid()) fail(EPERM, "The shared block " + name + " belongs to another user");
  if ((st.st_mode & 0777) != kOwnerOnly && ::fchmod(fd, kOwnerOnly) != 0)
    fail(errno, "Cannot protect the shared block " + name);
  if (st.st_size != static_cast<off_t>(sizeof(TSharedSourceLocation)) &&
      ::ftruncate(fd, sizeof(TSharedSourceLocation)) != 0)
    fail(errno, "Cannot size the shared block " + name);
  void* view = ::mmap(nullptr, sizeof(TSharedSourceLocation), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (view == MAP_FAILED) fail(errno, "Cannot map the shared block " + name);
  auto mapping = std::make_unique<SharedSourceMapping>(fd, static_cast<TSharedSourceLocation*>(view));
  ResetSharedData(mapping->Block());
  return mapping;
}

void CloseSharedData(std::unique_ptr<SharedSourceMapping>& mapping) { mapping.reset(); }

}  // namespace ideplugin
