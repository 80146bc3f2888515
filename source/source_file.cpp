#include "source/source_file.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif


#include "foundation/exceptions.h"
#include "foundation/path_utils.h"

namespace source {
namespace {
std::atomic<int> g_parse_line_number{0};

}  // namespace

std::size_t CountLineFeedLines(std::string_view text, bool& non_ascii) {
  std::size_t count = 0, i = 0;
  unsigned high = 0;
#if defined(__SSE2__)
  // Byte-wide counts (a match is -1) for up to 255 blocks, then summed.
  __m128i high_v = _mm_setzero_si128();
  while (i + 16 <= text.size()) {
    __m128i counts = _mm_setzero_si128();
    for (int blocks = 0; blocks < 255 && i + 16 <= text.size(); ++blocks, i += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
      high_v = _mm_or_si128(high_v, v);
      counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
    }
    const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
    count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
             static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
  }
  high = static_cast<unsigned>(_mm_movemask_epi8(high_v));
#endif
  for (; i < text.size(); ++i) {
    count += text[i] == '\n' ? 1 : 0;
    high |= static_cast<unsigned char>(text[i]) & 0x80u;
  }
  if (high != 0) non_ascii = true;
  return count + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

void TLineStarts::Reserve(std::size_t lines) {
  block_starts_.reserve((lines + kBlock - 1) / kBlock);
  steps_.reserve((lines + kBlock - 1) / kBlock * kBlock);
}

void TLineStarts::AddFar(uint32_t start) { far_.emplace_back(static_cast<uint32_t>(size_), start); }

std::size_t TLineStarts::PushLater() {
  const std::size_t i = size_;
  std::size_t slot;
  if (i % kBlock == 0) {
    block_starts_.push_back(0);
    slot = (block_starts_.size() - 1) << 1;
  } else {
    AddFar(0);
    slot = ((far_.size() - 1) << 1) | 1;
  }
  steps_.push_back(0);
  ++size_;
  last_ = kNoLast;
  return slot;
}

void TLineStarts::Set(std::size_t slot, uint32_t start) {
  if (slot & 1) far_[slot >> 1].second = start;
  else block_starts_[slot >> 1] = start;
}

void TLineStarts::Finish() {
  // Start reads a whole block of steps.
  steps_.resize((size_ + kBlock - 1) / kBlock * kBlock, 0);
  block_starts_.shrink_to_fit();
  steps_.shrink_to_fit();
  far_.shrink_to_fit();
}

uint32_t TLineStarts::FarStart(std::size_t i) const {
  const auto line = static_cast<uint32_t>(i);
  const auto it = std::lower_bound(far_.begin(), far_.end(), line,
                                   [](const std::pair<uint32_t, uint32_t>& e, uint32_t l) { return e.first < l; });
  assert(it != far_.end() && it->first == line);
  return it->second;
}

uint32_t TLineStarts::Start(std::size_t i) const {
  static_assert(kBlock == 16);
#if defined(__SSE2__)
  // The steps of the lines 1..k of the block, k = i's place in it, in one
  // load; a 0 among them (a far start) leaves it to the loop below.
  const std::size_t block = i / kBlock;
  const __m128i steps_v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(steps_.data() + block * kBlock));
  const __m128i lane = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m128i zero = _mm_setzero_si128();
  const __m128i wanted = _mm_andnot_si128(_mm_cmpgt_epi8(lane, _mm_set1_epi8(static_cast<char>(i % kBlock))),
                                          _mm_cmpgt_epi8(lane, zero));
  if (_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(steps_v, zero), wanted)) == 0) {
    const __m128i sums = _mm_sad_epu8(_mm_and_si128(steps_v, wanted), zero);
    return block_starts_[block] + static_cast<uint32_t>(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
  }
#endif
  uint32_t steps = 0;
  for (; i % kBlock != 0; --i) {
    if (steps_[i] == 0) return FarStart(i) + steps;
    steps += steps_[i];
  }
  return block_starts_[i / kBlock] + steps;
}

int GetParseLineNumber() { return g_parse_line_number.load(std::memory_order_relaxed); }
void SetParseLineNumber(int value) { g_parse_line_number.store(value, std::memory_order_relaxed); }

TSourceFile::TSourceFile(std::string path, foundation::TDecodedText decoded, int64_t date, int64_t size)
    : path_(std::move(path)),
      text_(std::make_shared<const std::string>(std::move(decoded.text))),
      encoding_(decoded.encoding),
      date_(date),
      size_(size) {
  SplitLines();
}

TSourceFile::TSourceFile(TUnsplit, std::string path, foundation::TDecodedText decoded, int64_t date, int64_t size)
    : path_(std::move(path)),
      text_(std::make_shared<const std::string>(std::move(decoded.text))),
      encoding_(decoded.encoding),
      date_(date),
      size_(size) {
  estimated_lines_ = CountLineFeedLines(*text_, non_ascii_);
}

TSourceFile::TSourceFile(const TSourceFile& unsplit, TSplitNow)
    : path_(unsplit.path_),
      text_(unsplit.text_),
      encoding_(unsplit.encoding_),
      date_(unsplit.date_),
      size_(unsplit.size_) {
  assert(!unsplit.shares_text_);
  SplitLines();
}

void TSourceFile::SplitLines() {
  const std::string& text = *text_;
  // Exact unless lone CRs end lines, which grow the vectors past it.
  bool ignored = false;
  const std::size_t lines = CountLineFeedLines(text, ignored);
  line_starts_.reserve(lines);
  line_ends_.reserve(lines);
  non_ascii_ = ForEachLine(text, [&](std::size_t start, std::size_t end) {
    line_starts_.push_back(static_cast<uint32_t>(start));
    line_ends_.push_back(static_cast<uint32_t>(end));
  });
  // A file is kept for the whole run (its lines are quoted by reports).
  line_starts_.shrink_to_fit();
  line_ends_.shrink_to_fit();
  line_count_ = static_cast<int>(line_starts_.size());
  estimated_lines_ = line_starts_.size();
}

TSourceFile::TSourceFile(const TSourceFile& file, std::shared_ptr<const std::string> text, TLineStarts starts)
    : path_(file.path_),
      text_(std::move(text)),
      shares_text_(true),
      line_count_(static_cast<int>(starts.Size())),
      estimated_lines_(starts.Size()),
      shared_starts_(std::move(starts)),
      encoding_(file.encoding_),
      non_ascii_(file.non_ascii_),
      date_(file.date_),
      size_(file.size_) {
  assert(text_ && (file.line_count_ == line_count_ || file.line_starts_.empty()));
}

const std::string& TSourceFile::Text() const {
  assert(!shares_text_);
  return *text_;
}

std::string_view TSourceFile::SharedLine(std::size_t i) const {
  const std::string_view text(*text_);
  const std::size_t start = shared_starts_.Start(i);
  std::size_t end = start;
#if defined(__SSE2__)
  // Most lines are short: a block or two finds the line feed, with no call.
  for (; end + 16 <= text.size(); end += 16) {
    const unsigned feeds = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + end)), _mm_set1_epi8('\n'))));
    if (feeds != 0) return text.substr(start, end + static_cast<std::size_t>(std::countr_zero(feeds)) - start);
  }
#endif
  while (end < text.size() && text[end] != '\n') ++end;
  return text.substr(start, end - start);
}

namespace {

// f() with up to three tries 30 ms apart.
template <typename F>
auto WithTries(F&& f) {
  for (int attempt = 1;; ++attempt) {
    try {
      return f();
    } catch (const foundation::EOwnHandledError&) {
      if (attempt == 3) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
  }
}

}  // namespace

namespace {
template <typename... Split>
ISourceFile LoadFile(const std::string& path, Split... split) {
  // The file is judged on its first bytes before it is read: a huge binary
  // file is refused without being held in memory. Only a regular file is
  // opened that way (a pipe's open would wait for a writer).
  if (!WithTries([&] { return foundation::RegularFileStamp(path); })) return nullptr;
  if (const std::string reason = foundation::FileNotTextReason(path);
      reason != "" && reason != "is empty" && reason != "cannot be read")
    throw foundation::EOwnHandledError(path + " " + reason + ": expected Pascal source");
  // Judged as it is read too: text that turns into zeros (a disk image with
  // a text head) is refused at the first piece of them, not held whole.
  // UTF-16 and UTF-32 hold zeros by nature: their mark says so at the start.
  // (Not an error the tries repeat: the bytes will not change.)
  struct TBinary {};
  bool wide = false, first = true;
  const auto judge = [&](std::string_view piece) {
    if (first) wide = piece.starts_with("\xFF\xFE") || piece.starts_with("\xFE\xFF") ||
                      piece.starts_with(std::string_view("\0\0\xFE\xFF", 4));
    first = false;
    if (!wide && foundation::NotTextReason(piece) == "is binary") throw TBinary{};
  };
  std::optional<foundation::TFileBytes> read;
  try {
    read = WithTries([&] {
      first = true;
      return foundation::ReadRegularFile(path, judge);
    });
  } catch (const TBinary&) {
    throw foundation::EOwnHandledError(path + " is binary: expected Pascal source");
  }
  if (!read) return nullptr;
  // The rule the main file is checked by holds for every file a run reads.
  if (const std::string reason = foundation::NotTextReason(read->bytes); !reason.empty())
    throw foundation::EOwnHandledError(path + " " + reason + ": expected Pascal source");
  const auto size = static_cast<int64_t>(read->bytes.size());
  return std::make_shared<const TSourceFile>(split..., path, foundation::DecodeBytes(std::move(read->bytes)),
                                             read->modified, size);
}
}  // namespace

ISourceFile LoadSourceFile(const std::string& path) { return LoadFile(path); }

ISourceFile LoadSourceFile(const std::string& path, TSourceFile::TUnsplit unsplit) { return LoadFile(path, unsplit); }

std::optional<foundation::TFileStamp> SourceFileStamp(const std::string& path) {
  return WithTries([&] { return foundation::RegularFileStamp(path); });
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

std::optional<std::string> TIncludeFileCache::FoundPath(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = found_paths_.find(key);
  if (it == found_paths_.end()) return std::nullopt;
  return it->second;
}

void TIncludeFileCache::NoteFoundPath(std::string key, std::string path) {
  std::lock_guard<std::mutex> lock(mutex_);
  found_paths_.emplace(std::move(key), std::move(path));
}

void TIncludeFileCache::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  files_.clear();
  found_paths_.clear();
}

int TIncludeFileCache::Count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(files_.size());
}

}  // namespace source
