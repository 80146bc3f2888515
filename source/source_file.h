// One source file as read: its text decoded to UTF-8, its line starts, how it
// was encoded, its date and size. Files are shared and never change after
// loading, so an include file read once serves every module of a run. The
// text is held through a shared pointer so that a module can keep its own
// file's lines inside its parse text instead of in a second copy.
#pragma once

#include <bit>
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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace source {

// Process-wide figure of the latest progress report: the loader sets it to 0
// when a module starts loading and raises it every 100 lines.
int GetParseLineNumber();
void SetParseLineNumber(int value);

// Calls f(start, end) for each line of text as [start, end), without its
// line end (CR LF, LF or a lone CR; a last line without one counts), and
// returns whether a byte past ASCII was met. Blocks of 16 bytes are looked
// at whole: most hold no line end.
template <typename F>
bool ForEachLine(std::string_view text, F&& f) {
  const std::size_t n = text.size();
  std::size_t start = 0;  // of the line being read; a LF before it closed a CR LF
  unsigned high = 0;
  const auto end_line = [&](std::size_t at) {
    f(start, at);
    start = at + (text[at] == '\r' && at + 1 < n && text[at + 1] == '\n' ? 2 : 1);
  };
  std::size_t i = 0;
#if defined(__SSE2__)
  // The high bits gather in one block, looked at after the last.
  __m128i high_v = _mm_setzero_si128();
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    high_v = _mm_or_si128(high_v, v);
    unsigned ends = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\r')))));
    for (; ends != 0; ends &= ends - 1) {
      const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(ends));
      if (at >= start) end_line(at);
    }
  }
  high = static_cast<unsigned>(_mm_movemask_epi8(high_v));
#endif
  for (; i < n; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    high |= c & 0x80u;
    if ((c == '\n' || c == '\r') && i >= start) end_line(i);
  }
  if (start < n) f(start, n);  // a last line without a line end
  return high != 0;
}

// The lines a line feed ends in text, and a last one without: the line
// count unless lone CRs end lines too. non_ascii is set when a byte is past
// ASCII.
std::size_t CountLineFeedLines(std::string_view text, bool& non_ascii);

// The line starts of a text in about a byte a line: a line mostly starts
// just after the one before, so a block of kBlock lines keeps its first
// start and each further line its distance from the line before in a
// byte; 0 there marks a start kept in far_ (a line after a line set later,
// or after one of 255 bytes or longer). A block's steps are summed in one
// 16-byte load.
class TLineStarts {
 public:
  void Reserve(std::size_t lines);
  // Appends the next line's start. Inline: it runs once a built line.
  [[gnu::always_inline]] void Push(uint32_t start) {
    uint8_t step = 0;
    const int64_t from_last = static_cast<int64_t>(start) - last_;
    if (size_ % kBlock == 0) [[unlikely]]
      block_starts_.push_back(start);
    else if (static_cast<uint64_t>(from_last - 1) < 0xFF)
      step = static_cast<uint8_t>(from_last);
    else
      AddFar(start);
    steps_.push_back(step);
    ++size_;
    last_ = start;
  }
  // Appends a line whose start Set gives later, before any Start; returns
  // its slot for Set.
  std::size_t PushLater();
  void Set(std::size_t slot, uint32_t start);
  std::size_t Size() const { return size_; }
  // REQUIRES: line < Size()
  uint32_t Start(std::size_t line) const;
  // Ends the table (before any Start), kept to the end of the run.
  void Finish();

 private:
  static constexpr std::size_t kBlock = 16;
  uint32_t FarStart(std::size_t line) const;
  void AddFar(uint32_t start);
  // last_ of a line set later: no step leads from it.
  static constexpr int64_t kNoLast = INT64_MIN / 2;

  std::vector<uint32_t> block_starts_;
  std::vector<uint8_t> steps_;  // padded to whole blocks by Finish
  // (line, start), by line: made in line order, so no hashing per entry.
  std::vector<std::pair<uint32_t, uint32_t>> far_;
  std::size_t size_ = 0;
  int64_t last_ = kNoLast;  // the start of the line before
};

class TSourceFile {
 public:
  // Splits the text into lines (CR LF, LF or CR).
  TSourceFile(std::string path, foundation::TDecodedText decoded, int64_t date, int64_t size);
  // The same, not split: a module's own file, whose builder walks its lines
  // itself and keeps them in its parse text. LineCount() is 0 and Line()
  // may not be asked.
  struct TUnsplit {};
  TSourceFile(TUnsplit, std::string path, foundation::TDecodedText decoded, int64_t date, int64_t size);
  // An unsplit file split now, sharing its text.
  struct TSplitNow {};
  TSourceFile(const TSourceFile& unsplit, TSplitNow);
  // The same file reading line i from text at starts.Start(i) up to the
  // next "\n" (no line holds one); the line texts must be the file's own.
  // REQUIRES: starts.Size() == file.LineCount() when file is split
  TSourceFile(const TSourceFile& file, std::shared_ptr<const std::string> text, TLineStarts starts);

  const std::string& Path() const { return path_; }
  // The whole decoded text. REQUIRES: !SharesText() (a shared text holds
  // other lines too).
  const std::string& Text() const;
  // Made by the last constructor.
  bool SharesText() const { return shares_text_; }
  int LineCount() const { return line_count_; }
  // Unsplit: the lines a line feed ends and a last one without (lone CRs
  // end more); else LineCount(). For reserving.
  std::size_t EstimatedLineCount() const { return estimated_lines_; }
  // REQUIRES: 0 <= index < LineCount(). Without its line end. Inline: the
  // reports ask for many lines.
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
  void SplitLines();
  std::string_view SharedLine(std::size_t index) const;

  std::string path_;
  std::shared_ptr<const std::string> text_;  // never null
  bool shares_text_ = false;
  int line_count_ = 0;
  std::size_t estimated_lines_ = 0;
  // Own text, split: both per line.
  std::vector<uint32_t> line_starts_;
  std::vector<uint32_t> line_ends_;
  // Shared text (a module's own file, kept to the end of the run).
  TLineStarts shared_starts_;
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
// The same, not split (see TSourceFile::TUnsplit).
ISourceFile LoadSourceFile(const std::string& path, TSourceFile::TUnsplit);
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
