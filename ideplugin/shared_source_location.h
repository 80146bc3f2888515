#pragma once
// The shared source-location block: the one channel between the graphical
// program and the IDE plug-in. The graphical program writes one request (a
// file name and a line); the plug-in polls, takes it and clears it.
//
// The block is POSIX shared memory, 260 bytes, mode 0600 (another user must
// not be able to make the IDE open files). Its name is never unlinked: the
// other side may still have it mapped, and unlinking would split the two
// sides onto different objects.
//
// Two processes share it without a lock. The length byte is the pending
// flag; see WriteSourceRequest and TakeSourceRequest for the protocol.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ideplugin {

inline constexpr std::string_view kSharedDataName = "/SharedCVXData";
// Names another block (tests that must not meet the real one).
inline constexpr const char* kSharedDataNameVariable = "CVX_SHARED_DATA_NAME";
inline constexpr std::size_t kMaxFileNameBytes = 255;
inline constexpr std::int32_t kNoLine = -1;

// The block's layout, fields back to back. Line is little-endian on disk and
// in memory alike, since only little-endian machines are supported.
struct TSharedSourceLocation {
  std::uint8_t FileNameLength;  // 0: no request pending; else bytes in use
  char FileName[kMaxFileNameBytes];  // UTF-8; bytes after the length undefined
  std::int32_t Line;  // 1-based line to show; kNoLine when none
};
static_assert(sizeof(TSharedSourceLocation) == 260);
static_assert(offsetof(TSharedSourceLocation, Line) == 256);
static_assert(std::endian::native == std::endian::little);

// A request as the reader takes it.
struct SourceRequest {
  std::string file_name;
  std::int32_t line = kNoLine;
  bool operator==(const SourceRequest&) const = default;
};

// The block name in use: the value of CVX_SHARED_DATA_NAME when set, else
// kSharedDataName.
std::string SharedDataName();

// The longest prefix of a UTF-8 name that fits the block without cutting a
// character in two.
std::string_view CutFileName(std::string_view file_name);

// Empties the block: length 0, Line kNoLine.
void ResetSharedData(TSharedSourceLocation& block);

// The writer's side. Stores length 0 first, so a reader that comes now sees
// no request rather than new characters under the old length; then the
// characters (cut by CutFileName) and Line = line_index + 1; then the new
// length with release order, which makes the request visible. A request
// still pending is replaced.
void WriteSourceRequest(TSharedSourceLocation& block, std::string_view file_name, int line_index);

// The reader's side: nullopt when no request is pending. Otherwise copies the
// name and line and empties the block. A writer may start while the copy is
// being made; the copy is kept only when neither the length nor the line
// changed meanwhile, else it is dropped and the writer's request stays for
// the next poll (or, when the writer finished in between, is lost: the user
// repeats the double-click). So a taken request is never a mix of two.
std::optional<SourceRequest> TakeSourceRequest(TSharedSourceLocation& block);

// One process's mapping of the named block. Closing it unmaps the block and
// keeps the name.
class SharedSourceMapping {
 public:
  // Made by OpenSharedData; takes over the open block and its mapped view.
  SharedSourceMapping(int fd, TSharedSourceLocation* view) : fd_(fd), view_(view) {}
  ~SharedSourceMapping();
  SharedSourceMapping(const SharedSourceMapping&) = delete;
  SharedSourceMapping& operator=(const SharedSourceMapping&) = delete;

  TSharedSourceLocation& Block() const { return *view_; }

 private:
  int fd_;
  TSharedSourceLocation* view_;
};

// Creates the block (or opens the existing one), maps it and resets it, so a
// request pending now is dropped. An existing block gets mode 0600 too.
// Throws std::system_error with the operating system's error when the block
// cannot be opened or mapped; the block is reset only once it is mapped.
std::unique_ptr<SharedSourceMapping> OpenSharedData(const std::string& name = SharedDataName());

// Unmaps the block (nothing when it is not open).
void CloseSharedData(std::unique_ptr<SharedSourceMapping>& mapping);

}  // namespace ideplugin
