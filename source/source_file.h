// One source file as read: its text decoded to UTF-8, its line starts, how it
// was encoded, its date and size. Files are shared and never change after
// loading, so an include file read once serves every module of a run.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/text_file.h"

namespace source {

// Process-wide figure of the latest progress report: the loader sets it to 0
// when a module starts loading and raises it every 100 lines.
int GetParseLineNumber();
void SetParseLineNumber(int value);

class TSourceFile {
 public:
  // Splits the text into lines (CR LF, LF or CR).
  TSourceFile(std::string path, foundation::TDecodedText decoded, int64_t date, int64_t size);

  const std::string& Path() const { return path_; }
  const std::string& Text() const { return text_; }
  int LineCount() const { return static_cast<int>(line_starts_.size()); }
  // REQUIRES: 0 <= index < LineCount(). Without its line end.
  std::string_view Line(int index) const;
  foundation::TTextEncoding Encoding() const { return encoding_; }
  bool HasNonAscii() const { return non_ascii_; }
  int64_t Date() const { return date_; }  // seconds since the epoch
  int64_t Size() const { return size_; }  // bytes on disk

 private:
  std::string path_;
  std::string text_;
  std::vector<uint32_t> line_starts_;
  std::vector<uint32_t> line_ends_;
  foundation::TTextEncoding encoding_;
  bool non_ascii_ = false;
  int64_t date_;
  int64_t size_;
};
using ISourceFile = std::shared_ptr<const TSourceFile>;

// Reads a file with up to three tries 30 ms apart (an editor or a build may
// hold it for a moment). nullopt when it does not exist; EOwnHandledError
// naming the file when it exists but cannot be read.
ISourceFile LoadSourceFile(const std::string& path);

// The name of the file's byte-order mark: "ANSI" without one, "UTF8",
// "Little Endian UCS-2", "Big Endian UCS-2", "Little Endian UCS-4", "Big Endian UCS-4".
std::string MarkerToName(foundation::TTextEncoding encoding);
// The encoding as the Modules report names it: the mark's name, and
// "UTF8 (no BOM)" for UTF-8 text without a mark.
std::string EncodingName(const TSourceFile& file);

// The run's include files by path. Thread-safe.
class TIncludeFileCache {
 public:
  // The file at path (exact path as found on disk), loaded on first use;
  // nullptr when it does not exist.
  ISourceFile Get(const std::string& path);
  void Clear();
  int Count() const;

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::string, ISourceFile> files_;
};
using IIncludeFileCache = std::shared_ptr<TIncludeFileCache>;

}  // namespace source
