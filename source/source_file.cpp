#include "source/source_file.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <thread>

#include <sys/stat.h>

#include "foundation/exceptions.h"
#include "foundation/path_utils.h"

namespace source {
namespace {
std::atomic<int> g_parse_line_number{0};

// The high bits of the bytes of eight packed ones that are a line end or past
// ASCII. Most words of a source file hold neither and are passed over whole.
// A borrow can mark a byte above a marked one, never below: the lowest mark
// is a true one.
std::uint64_t LineEndOrNonAsciiMarks(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  const auto zero_bytes = [](std::uint64_t w) { return (w - kOnes) & ~w & kHigh; };
  return zero_bytes(word ^ (kOnes * '\n')) | zero_bytes(word ^ (kOnes * '\r')) | (word & kHigh);
}

}  // namespace

int GetParseLineNumber() { return g_parse_line_number.load(std::memory_order_relaxed); }
void SetParseLineNumber(int value) { g_parse_line_number.store(value, std::memory_order_relaxed); }

TSourceFile::TSourceFile(std::string path, foundation::TDecodedText decoded, int64_t date, int64_t size)
    : path_(std::move(path)),
      text_(std::make_shared<const std::string>(std::move(decoded.text))),
      encoding_(decoded.encoding),
      date_(date),
      size_(size) {
  const std::string& text = *text_;
  const std::size_t n = text.size();
  // One line per line feed, and a last one without: exact unless lone CRs
  // end lines, which grow the vectors past it.
  const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) +
                     (n > 0 && text.back() != '\n' ? 1 : 0);
  line_starts_.reserve(lines);
  line_ends_.reserve(lines);
  std::size_t start = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (i + 8 <= n) {
      std::uint64_t word = 0;
      std::memcpy(&word, text.data() + i, 8);
      const std::uint64_t marks = LineEndOrNonAsciiMarks(word);
      if (marks == 0) {
        i += 7;
        continue;
      }
      i += static_cast<std::size_t>(std::countr_zero(marks)) / 8;  // to the first marked byte
    }
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) non_ascii_ = true;
    if (c == '\n' || c == '\r') {
      line_starts_.push_back(static_cast<uint32_t>(start));
      line_ends_.push_back(static_cast<uint32_t>(i));
      if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  if (start < n) {  // a last line without a line end
    line_starts_.push_back(static_cast<uint32_t>(start));
    line_ends_.push_back(static_cast<uint32_t>(n));
  }
  // A file is kept for the whole run (its lines are quoted by reports).
  line_starts_.shrink_to_fit();
  line_ends_.shrink_to_fit();
}

TSourceFile::TSourceFile(const TSourceFile& file, std::shared_ptr<const std::string> text,
                         std::vector<uint32_t> starts)
    : path_(file.path_),
      text_(std::move(text)),
      shares_text_(true),
      line_starts_(std::move(starts)),
      encoding_(file.encoding_),
      non_ascii_(file.non_ascii_),
      date_(file.date_),
      size_(file.size_) {
  assert(text_ && line_starts_.size() == file.line_starts_.size());
}

const std::string& TSourceFile::Text() const {
  assert(!shares_text_);
  return *text_;
}

std::string_view TSourceFile::Line(int index) const {
  auto i = static_cast<std::size_t>(index);
  const std::string_view text(*text_);
  if (shares_text_) {
    const std::size_t end = text.find('\n', line_starts_[i]);
    return text.substr(line_starts_[i], end == std::string_view::npos ? std::string_view::npos : end - line_starts_[i]);
  }
  return text.substr(line_starts_[i], line_ends_[i] - line_starts_[i]);
}

ISourceFile LoadSourceFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return nullptr;
  for (int attempt = 1;; ++attempt) {
    try {
      std::string bytes = foundation::ReadFileBytes(path);
      int64_t date = 0;
      struct stat info;
      if (::stat(path.c_str(), &info) == 0) date = static_cast<int64_t>(info.st_mtime);
      auto size = static_cast<int64_t>(bytes.size());
      return std::make_shared<const TSourceFile>(path, foundation::DecodeBytes(std::move(bytes)), date, size);
    } catch (const foundation::EOwnHandledError&) {
      if (attempt == 3) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
  }
}

std::string MarkerToName(foundation::TTextEncoding encoding) {
  using foundation::TTextEncoding;
  switch (encoding) {
    case TTextEncoding::kUtf8Bom: return "UTF8";
    case TTextEncoding::kUtf16LE: return "Little Endian UCS-2";
    case TTextEncoding::kUtf16BE: return "Big Endian UCS-2";
    case TTextEncoding::kUtf32LE: return "Little Endian UCS-4";
    case TTextEncoding::kUtf32BE: return "Big Endian UCS-4";
    default: return "ANSI";
  }
}

std::string EncodingName(const TSourceFile& file) {
  if (file.Encoding() == foundation::TTextEncoding::kUtf8 && file.HasNonAscii()) return "UTF8 (no BOM)";
  return MarkerToName(file.Encoding());
}

ISourceFile TIncludeFileCache::Get(const std::string& path) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = files_.find(path);
    if (it != files_.end()) return it->second;
  }
  ISourceFile file = LoadSourceFile(path);
  if (!file) return nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  return files_.emplace(path, std::move(file)).first->second;
}

void TIncludeFileCache::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  files_.clear();
}

int TIncludeFileCache::Count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(files_.size());
}

}  // namespace source
