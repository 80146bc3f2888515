// One source file as read: its text decoded to UTF-8, its line starts, how it
// was encoded, its date and size. Files are shared and never change after
// loading, so an include file read once serves every module of a run. The
// text is held through a shared pointer so that a module can keep its own
// file's lines inside its parse text instead of in a second copy.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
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
  // The same file reading line i from text at starts[i] up to the next
  // "\n" (no line holds one); the line texts must be the file's own.
  // REQUIRES: starts.size() == file.LineCount()
  TSourceFile(const TSourceFile& file, std::shared_ptr<const std::string> text, std::vector<uint32_t> starts);

  const std::string& Path() const { return path_; }
  // The whole decoded text. REQUIRES: !SharesText() (a shared text holds
  // other lines too).
  const std::string& Text() const;
  // Made by the second constructor.
  bool SharesText() const { return shares_text_; }
  int LineCount() const { return line_count_; }
  // REQUIRES: 0 <= index < LineCount(). Without its line end. Inline: the
  // loader asks for every line of every file.
  std::string_view Line(int index) const {
    const auto i = static_cast<std::size_t>(index);
    if (shares_text_) [[unlikely]]
      return SharedLine(i);
    return std::string_view(text_->data() + line_starts_[i], line_ends_[i] - line_starts_[i]);
  }
  foundation::TTextEncoding Encoding() const { return encoding_; }
  bool HasNonAscii() const { return non_ascii_; }
  int64_t Date() const { return date_; }  // seconds since the epoch
  int64_t Size() const { return size_; }  // bytes on disk

 private:
  std::string_view SharedLine(std::size_t index) const;
  uint32_t SharedStart(std::size_t index) const;
  uint32_t FarStart(std::size_t index) const;

  std::string path_;
  std::shared_ptr<const std::string> text_;  // never null
  bool shares_text_ = false;
  int line_count_ = 0;
  // Own text: both per line. Empty when the text is shared.
  std::vector<uint32_t> line_starts_;
  std::vector<uint32_t> line_ends_;
  // Shared text (a module's own file, kept to the end of the run): a line
  // mostly starts just after the one before, so a block of kStartBlock
  // lines keeps its first start and each further line its distance from
  // the line before in a byte; 0 there marks a start kept in far_starts_
  // (a line moved out of order, or the line before it 255 bytes or longer).
  // A block's steps are summed in one 16-byte load.
  static constexpr std::size_t kStartBlock = 16;
  std::vector<uint32_t> block_starts_;
  std::vector<uint8_t> start_steps_;  // padded to whole blocks
  // (line, start), by line: made in line order, so no hashing per entry.
  std::vector<std::pair<uint32_t, uint32_t>> far_starts_;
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
// The size and date of a file the same tries find readable, without reading
// it; nullopt when it does not exist.
std::optional<foundation::TFileStamp> SourceFileStamp(const std::string& path);

// The name of the file's byte-order mark: "ANSI" without one, "UTF8",
// "Little Endian UCS-2", "Big Endian UCS-2", "Little Endian UCS-4", "Big Endian UCS-4".
std::string MarkerToName(foundation::TTextEncoding encoding);
// The encoding as the Modules report names it: the mark's name, and
// "UTF8 (no BOM)" for UTF-8 text without a mark.
std::string EncodingName(const TSourceFile& file);

// The run's include files by path, and where the include names were found.
// Files do not change during a run, and one cache serves one include path.
// Thread-safe.
class TIncludeFileCache {
 public:
  // The file at path (exact path as found on disk), loaded on first use;
  // nullptr when it does not exist.
  ISourceFile Get(const std::string& path);
  // The path noted for the key (the caller's: the name as written and the
  // folders searched), "" when it was not found; nullopt when not noted.
  std::optional<std::string> FoundPath(const std::string& key) const;
  void NoteFoundPath(std::string key, std::string path);
  void Clear();
  int Count() const;

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::string, ISourceFile> files_;
  std::unordered_map<std::string, std::string> found_paths_;
};
using IIncludeFileCache = std::shared_ptr<TIncludeFileCache>;

}  // namespace source
