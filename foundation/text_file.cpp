#include "foundation/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "foundation/exceptions.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace foundation {

namespace {

// Writes the UTF-8 form of cp at out, at most four bytes; returns the end.
// The UTF-16 and UTF-32 decoders write into a buffer sized for the worst
// case: appending a byte at a time took half of their time.
char* PutUtf8(char* out, std::uint32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    *out++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *out++ = static_cast<char>(0xC0 | (cp >> 6));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (cp >> 12));
    *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (cp >> 18));
    *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

// Next code point of valid UTF-8 at i; false at an invalid sequence.
bool NextUtf8(std::string_view s, std::size_t& i, std::uint32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int extra = 0;
  if (b0 < 0x80) {
    cp = b0;
  } else if (b0 >= 0xC2 && b0 <= 0xDF) {
    cp = b0 & 0x1F;
    extra = 1;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    cp = b0 & 0x0F;
    extra = 2;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    cp = b0 & 0x07;
    extra = 3;
  } else {
    return false;
  }
  if (extra > 0 && i + static_cast<std::size_t>(extra) >= s.size()) return false;
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are invalid.
  if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF))
    return false;
  i += static_cast<std::size_t>(extra) + 1;
  return true;
}

// f(code point) for each character of UTF-8 text; a byte that starts no
// valid sequence gives U+FFFD.
template <typename F>
void ForEachCodePoint(std::string_view utf8, F&& f) {
  std::size_t i = 0;
  std::uint32_t cp = 0;
  while (i < utf8.size()) {
    if (!NextUtf8(utf8, i, cp)) {
      cp = 0xFFFD;
      ++i;
    }
    f(cp);
  }
}

// The length of the run of ASCII bytes that text starts with, found eight
// bytes at a time: source and project files are mostly ASCII.
std::size_t AsciiPrefix(std::string_view text) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  std::size_t i = 0;
#if defined(__SSE2__)
  // 64 bytes a step while all are ASCII (a whole file, mostly).
  for (; i + 64 <= text.size(); i += 64) {
    const auto* p = reinterpret_cast<const __m128i*>(text.data() + i);
    const __m128i high = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(p), _mm_loadu_si128(p + 1)),
                                      _mm_or_si128(_mm_loadu_si128(p + 2), _mm_loadu_si128(p + 3)));
    if (_mm_movemask_epi8(high) != 0) break;
  }
#endif
  for (std::uint64_t word = 0; i + 8 <= text.size(); i += 8) {
    std::memcpy(&word, text.data() + i, 8);
    if (word & kHighBits) break;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  return i;
}

// Windows-1252 code points of the bytes 0x80..0x9F (0 = undefined, kept as U+FFFD).
constexpr std::uint16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::string DecodeUtf16(std::string_view b, bool big_endian) {
  // A unit gives at most three bytes, a surrogate pair (two units) four.
  std::string out(b.size() / 2 * 3, '\0');
  char* at = out.data();
  auto unit = [&](std::size_t i) -> std::uint32_t {
    const auto x = static_cast<unsigned char>(b[i]);
    const auto y = static_cast<unsigned char>(b[i + 1]);
    return big_endian ? (x << 8) | y : (y << 8) | x;
  };
  for (std::size_t i = 0; i + 1 < b.size(); i += 2) {
    std::uint32_t cp = unit(i);
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < b.size()) {
      const std::uint32_t lo = unit(i + 2);
      if (lo >= 0xDC00 && lo <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
        i += 2;
      }
    }
    at = PutUtf8(at, cp);
  }
  out.resize(static_cast<std::size_t>(at - out.data()));
  out.shrink_to_fit();
  return out;
}

std::string DecodeUtf32(std::string_view b, bool big_endian) {
  std::string out(b.size() / 4 * 4, '\0');
  char* at = out.data();
  for (std::size_t i = 0; i + 3 < b.size(); i += 4) {
    std::uint32_t cp = 0;
    for (int k = 0; k < 4; ++k) {
      const auto byte = static_cast<unsigned char>(b[i + static_cast<std::size_t>(big_endian ? k : 3 - k)]);
      cp = (cp << 8) | byte;
    }
    at = PutUtf8(at, cp);
  }
  out.resize(static_cast<std::size_t>(at - out.data()));
  out.shrink_to_fit();
  return out;
}

void AppendUnit16(std::string& out, std::uint32_t u, bool big_endian) {
  const char hi = static_cast<char>((u >> 8) & 0xFF);
  const char lo = static_cast<char>(u & 0xFF);
  if (big_endian) {
    out += hi;
    out += lo;
  } else {
    out += lo;
    out += hi;
  }
}

std::string Errno() { return std::strerror(errno); }

}  // namespace

namespace {

// The bytes below the blank other than tab, line feed, carriage return,
// form feed and end of file (0x1A). Every file a run reads is asked, so
// sixteen bytes go at a time.
std::size_t CountControlBytes(std::string_view text) {
  const auto is_control = [](unsigned char c) {
    return c < ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1A;
  };
  std::size_t count = 0, i = 0;
#if defined(__SSE2__)
  const __m128i last_control = _mm_set1_epi8(0x1F);
  const __m128i allowed[] = {_mm_set1_epi8('\t'), _mm_set1_epi8('\n'), _mm_set1_epi8('\r'), _mm_set1_epi8('\f'),
                             _mm_set1_epi8(0x1A)};
  for (; i + 16 <= text.size(); i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    // max(v, 0x1F) == 0x1F: the byte is at most 0x1F (unsigned).
    __m128i low = _mm_cmpeq_epi8(_mm_max_epu8(v, last_control), last_control);
    for (const __m128i& a : allowed) low = _mm_andnot_si128(_mm_cmpeq_epi8(v, a), low);
    count += static_cast<std::size_t>(__builtin_popcount(static_cast<unsigned>(_mm_movemask_epi8(low))));
  }
#endif
  for (; i < text.size(); ++i) count += is_control(static_cast<unsigned char>(text[i])) ? 1 : 0;
  return count;
}

}  // namespace

std::string NotTextReason(std::string_view bytes) {
  // The first few pages tell: reading on costs time and tells no more.
  constexpr std::size_t kSample = 4096;
  const std::string_view sample = bytes.substr(0, kSample);
  if (sample.starts_with("\xFF\xFE") || sample.starts_with("\xFE\xFF")) return "";  // read as UTF-16
  const std::size_t start = sample.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  const std::size_t controls = CountControlBytes(sample.substr(start));
  if (controls == 0) return "";
  std::size_t zeros[2] = {0, 0};  // at even and odd offsets
  for (std::size_t i = start; i < sample.size(); ++i)
    if (sample[i] == '\0') ++zeros[i % 2];
  const std::size_t size = sample.size() - start;
  // ASCII in UTF-16 has a zero in each character's high byte, none in its low one.
  const std::size_t half = size / 2;
  for (int high = 0; high < 2; ++high)
    if (half >= 4 && zeros[high] * 4 >= half * 3 && zeros[1 - high] * 8 < half)
      return "is UTF-16 without a byte-order mark";
  // A few stray control characters occur in real sources (a short file may
  // hold nothing else); many never.
  constexpr std::size_t kFewControls = 16;
  if (controls >= kFewControls && controls * 20 > size) return "is binary";
  return "";
}

bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  std::uint32_t cp = 0;
  while ((i += AsciiPrefix(bytes.substr(i))) < bytes.size())
    if (!NextUtf8(bytes, i, cp)) return false;
  return true;
}

std::size_t Utf8SequenceAt(std::string_view text, std::size_t i) {
  std::size_t next = i;
  std::uint32_t cp = 0;
  return NextUtf8(text, next, cp) ? next - i : 0;
}

void AppendByteEscape(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

std::string ShownControls(std::string_view text, bool keep_line_ends) {
  const auto shown = [keep_line_ends](unsigned char c) {
    return c >= 0x20 ? c != 0x7F : c == '\t' || (keep_line_ends && (c == '\n' || c == '\r'));
  };
  // C1 controls are U+0080..U+009F, in UTF-8 0xC2 0x80..0x9F.
  const auto c1_at = [&text](std::size_t i) {
    return static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
           static_cast<unsigned char>(text[i + 1]) >= 0x80 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
  };
  std::size_t i = 0;
  while (i < text.size() && shown(static_cast<unsigned char>(text[i])) && !c1_at(i)) ++i;
  if (i == text.size()) return std::string(text);
  std::string out(text.substr(0, i));
  for (; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c1_at(i)) {
      AppendByteEscape(out, c);
      AppendByteEscape(out, static_cast<unsigned char>(text[++i]));
    } else if (shown(c)) {
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      AppendByteEscape(out, c);
    }
  }
  return out;
}

std::string ShownAsLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const std::size_t n = Utf8SequenceAt(text, i);
      if (n == 0) {
        AppendByteEscape(out, c);
        ++i;
      } else {
        out.append(text.substr(i, n));
        i += n;
      }
      continue;
    }
    ++i;
    if (c >= 0x20 && c != 0x7F) {
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      AppendByteEscape(out, c);
    }
  }
  return out;
}

std::string AnsiToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const std::size_t ascii = AsciiPrefix(bytes.substr(i));
    out.append(bytes.substr(i, ascii));
    if ((i += ascii) == bytes.size()) break;
    const auto b = static_cast<unsigned char>(bytes[i]);
    const std::uint16_t cp = b < 0xA0 ? kCp1252High[b - 0x80] : b;
    char utf8[4];
    out.append(utf8, static_cast<std::size_t>(PutUtf8(utf8, cp == 0 ? b : cp) - utf8));
  }
  return out;
}

namespace {

// DecodeText's work. When bytes is given (b is its text) and already is
// UTF-8 without a mark, it is moved into the result instead of copied.
TDecodedText Decode(std::string_view b, std::string* bytes) {
  auto starts = [&](std::string_view bom) { return b.substr(0, bom.size()) == bom; };
  using namespace std::string_view_literals;
  if (starts("\xEF\xBB\xBF"sv)) return {std::string(b.substr(3)), TTextEncoding::kUtf8Bom};
  if (starts("\xFF\xFE\x00\x00"sv)) return {DecodeUtf32(b.substr(4), false), TTextEncoding::kUtf32LE};
  if (starts("\x00\x00\xFE\xFF"sv)) return {DecodeUtf32(b.substr(4), true), TTextEncoding::kUtf32BE};
  if (starts("\xFF\xFE"sv)) return {DecodeUtf16(b.substr(2), false), TTextEncoding::kUtf16LE};
  if (starts("\xFE\xFF"sv)) return {DecodeUtf16(b.substr(2), true), TTextEncoding::kUtf16BE};
  if (IsValidUtf8(b)) return {bytes ? std::move(*bytes) : std::string(b), TTextEncoding::kUtf8};
  return {AnsiToUtf8(b), TTextEncoding::kAnsi};
}

}  // namespace

TDecodedText DecodeText(std::string_view b) { return Decode(b, nullptr); }

TDecodedText DecodeBytes(std::string&& bytes) { return Decode(bytes, &bytes); }

std::string DecodeTextAs(std::string_view b, TTextEncoding encoding) {
  using namespace std::string_view_literals;
  auto skip = [&](std::string_view bom) { return b.substr(0, bom.size()) == bom ? b.substr(bom.size()) : b; };
  switch (encoding) {
    case TTextEncoding::kUtf8:
    case TTextEncoding::kUtf8Bom:
      return std::string(skip("\xEF\xBB\xBF"sv));
    case TTextEncoding::kUtf16LE:
      return DecodeUtf16(skip("\xFF\xFE"sv), false);
    case TTextEncoding::kUtf16BE:
      return DecodeUtf16(skip("\xFE\xFF"sv), true);
    case TTextEncoding::kUtf32LE:
      return DecodeUtf32(skip("\xFF\xFE\x00\x00"sv), false);
    case TTextEncoding::kUtf32BE:
      return DecodeUtf32(skip("\x00\x00\xFE\xFF"sv), true);
    case TTextEncoding::kAnsi:
      return AnsiToUtf8(b);
  }
  return std::string(b);
}

std::string EncodeText(std::string_view utf8, TTextEncoding encoding) {
  switch (encoding) {
    case TTextEncoding::kUtf8:
      return std::string(utf8);
    case TTextEncoding::kUtf8Bom:
      return "\xEF\xBB\xBF" + std::string(utf8);
    case TTextEncoding::kAnsi: {
      std::string out;
      std::size_t i = 0;
      std::uint32_t cp = 0;
      while (i < utf8.size()) {
        if (!NextUtf8(utf8, i, cp)) {
          out += utf8[i++];
          continue;
        }
        char c = '?';
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
          c = static_cast<char>(cp);
        } else {
          for (int k = 0; k < 32; ++k)
            if (kCp1252High[k] == cp) c = static_cast<char>(0x80 + k);
        }
        out += c;
      }
      return out;
    }
    case TTextEncoding::kUtf16LE:
    case TTextEncoding::kUtf16BE: {
      const bool be = encoding == TTextEncoding::kUtf16BE;
      std::string out = be ? "\xFE\xFF" : "\xFF\xFE";
      ForEachCodePoint(utf8, [&](std::uint32_t cp) {
        if (cp >= 0x10000) {
          cp -= 0x10000;
          AppendUnit16(out, 0xD800 + (cp >> 10), be);
          AppendUnit16(out, 0xDC00 + (cp & 0x3FF), be);
        } else {
          AppendUnit16(out, cp, be);
        }
      });
      return out;
    }
    case TTextEncoding::kUtf32LE:
    case TTextEncoding::kUtf32BE: {
      const bool be = encoding == TTextEncoding::kUtf32BE;
      std::string out = be ? std::string("\x00\x00\xFE\xFF", 4) : std::string("\xFF\xFE\x00\x00", 4);
      ForEachCodePoint(utf8, [&](std::uint32_t cp) {
        for (int k = 0; k < 4; ++k) {
          const int shift = be ? 24 - 8 * k : 8 * k;
          out += static_cast<char>((cp >> shift) & 0xFF);
        }
      });
      return out;
    }
  }
  return std::string(utf8);
}

namespace {

// The rest of an open file, closed afterwards. size: a regular file's size,
// or -1: one read of size + 1 bytes then mostly comes back short, which is
// the file's end; other files grow the result as needed.
std::string ReadOpenFile(int fd, int64_t size, const std::string& file_name) {
  const bool sized = size >= 0;
  std::string bytes(sized ? static_cast<std::size_t>(size) + 1 : 4096, '\0');
  std::size_t have = 0;
  for (;;) {
    if (have == bytes.size()) bytes.resize(2 * bytes.size());
    const ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string why = Errno();
      ::close(fd);
      throw EOwnHandledError("Cannot read file \"" + file_name + "\". " + why);
    }
    have += static_cast<std::size_t>(n);
    if (sized && have == static_cast<std::size_t>(size)) break;
  }
  ::close(fd);
  bytes.resize(have);
  return bytes;
}

[[noreturn]] void CannotOpen(const std::string& file_name) {
  throw EOwnHandledError("Cannot open file \"" + file_name + "\". " + Errno());
}

}  // namespace

std::string ReadFileBytes(const std::string& file_name) {
  // Plain read(2): a stream would raise its own failure type for a folder or
  // an I/O error, which callers could not tell from a fault of ours.
  const int fd = ::open(file_name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) CannotOpen(file_name);
  struct stat st {};
  const bool sized = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  return ReadOpenFile(fd, sized ? static_cast<int64_t>(st.st_size) : -1, file_name);
}

namespace {

// An open regular file and its status; -1 when file_name names no regular
// file. Throws as ReadRegularFile.
int OpenRegularFile(const std::string& file_name, struct stat& st) {
  // Without blocking: a pipe of that name is no regular file, and its open
  // must not wait for a writer.
  const int fd = ::open(file_name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // Only an existing regular file that cannot be opened is an error.
    const int why = errno;
    if (::stat(file_name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    errno = why;
    CannotOpen(file_name);
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::optional<TFileBytes> ReadRegularFile(const std::string& file_name) {
  struct stat st {};
  const int fd = OpenRegularFile(file_name, st);
  if (fd < 0) return std::nullopt;
  TFileBytes file;
  file.modified = static_cast<int64_t>(st.st_mtime);
  file.bytes = ReadOpenFile(fd, static_cast<int64_t>(st.st_size), file_name);
  return file;
}

std::optional<TFileBytes> ReadRegularFile(const std::string& file_name,
                                          const std::function<void(std::string_view piece)>& judge) {
  struct stat st {};
  const int fd = OpenRegularFile(file_name, st);
  if (fd < 0) return std::nullopt;
  struct TCloser {
    int fd;
    ~TCloser() { ::close(fd); }
  } closer{fd};
  TFileBytes file;
  file.modified = static_cast<int64_t>(st.st_mtime);
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  // Reserved, not filled: the pages of a file refused early are never touched.
  file.bytes.reserve(static_cast<std::size_t>(st.st_size) + 1);
  // A piece no larger than the file (and one byte to see its end): a small
  // file's read fills no megabyte.
  std::string piece(std::min(kPiece, static_cast<std::size_t>(st.st_size) + 1), '\0');
  for (;;) {
    const ssize_t n = ::read(fd, piece.data(), piece.size());
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      throw EOwnHandledError("Cannot read file \"" + file_name + "\". " + Errno());
    }
    const std::string_view got(piece.data(), static_cast<std::size_t>(n));
    judge(got);
    file.bytes += got;
  }
  return file;
}

namespace {

std::string SpecialFileKind(const struct stat& st) {
  if (S_ISFIFO(st.st_mode)) return "a FIFO";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  if (S_ISDIR(st.st_mode)) return "a folder";
  return "not a regular file";
}

}  // namespace

std::string ReadBoundedRegularFile(const std::string& file_name, int64_t max_bytes, std::string_view what) {
  const std::string named = (what.empty() ? std::string() : std::string(what) + " ") + file_name;
  struct stat st {};
  const int fd = OpenRegularFile(file_name, st);
  if (fd < 0) {
    if (::stat(file_name.c_str(), &st) != 0) throw EOwnHandledError("Cannot open file \"" + file_name + "\". " + Errno());
    throw EOwnHandledError(named + " is " + SpecialFileKind(st) + ": expected a regular file");
  }
  if (st.st_size > max_bytes) {
    ::close(fd);
    throw EOwnHandledError(named + " is " + std::to_string(static_cast<int64_t>(st.st_size)) +
                           " bytes: more than the " + std::to_string(max_bytes) + " it may have");
  }
  // A file that grows while it is read stops at the bound all the same.
  std::string bytes = ReadOpenFile(fd, static_cast<int64_t>(st.st_size), file_name);
  if (static_cast<int64_t>(bytes.size()) > max_bytes)
    throw EOwnHandledError(named + " is more than the " + std::to_string(max_bytes) + " bytes it may have");
  return bytes;
}

TDecodedText ReadBoundedTextFile(const std::string& file_name, int64_t max_bytes, std::string_view what) {
  return DecodeBytes(ReadBoundedRegularFile(file_name, max_bytes, what));
}

std::optional<TFileStamp> RegularFileStamp(const std::string& file_name) {
  struct stat st {};
  const int fd = OpenRegularFile(file_name, st);
  if (fd < 0) return std::nullopt;
  ::close(fd);
  return TFileStamp{static_cast<int64_t>(st.st_size), static_cast<int64_t>(st.st_mtime)};
}

TDecodedText ReadTextFile(const std::string& file_name) { return DecodeBytes(ReadFileBytes(file_name)); }

TDecodedText ReadTextStream(std::istream& in) {
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return DecodeText(bytes);
}

TAtomicFileWriter::TAtomicFileWriter(const std::string& file_name, TLinkRule links)
    : fail_("Cannot create file \"" + file_name + "\". "), target_(file_name) {
  // What the user set up stays: through a followed symbolic link the file it
  // names is replaced (not the link). A replaced file keeps its permissions;
  // a replaced link gives none (they are the target's).
  struct stat old {};
  bool replaces = false;
  if (links == TLinkRule::kFollow) {
    replaces = ::stat(file_name.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    if (replaces) {
      if (char* real = ::realpath(file_name.c_str(), nullptr)) {
        target_ = real;
        std::free(real);
      }
    }
  } else {
    replaces = ::lstat(file_name.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  }
  // A fresh name beside the target (same file system, so rename is atomic);
  // open applies the umask as for any new file. O_EXCL never opens through
  // a link of the temporary name.
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temp_ = target_ + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) throw EOwnHandledError(fail_ + Errno());
  if (replaces) ::fchmod(fd_, old.st_mode & 07777);  // best effort, as a copy would
}

TAtomicFileWriter::~TAtomicFileWriter() {
  if (fd_ >= 0) ::close(fd_);
  if (fd_ >= 0 || sealed_) ::unlink(temp_.c_str());
}

void TAtomicFileWriter::Fail(const std::string& why) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  sealed_ = false;
  ::unlink(temp_.c_str());
  failure_ = why;
  throw EOwnHandledError(fail_ + why);
}

void TAtomicFileWriter::Write(std::string_view bytes) {
  if (fd_ < 0) throw EOwnHandledError(fail_ + (failure_.empty() ? "The file is already closed." : failure_));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(Errno());
    }
    done += static_cast<std::size_t>(n);
  }
}

void TAtomicFileWriter::Seal() {
  if (sealed_) return;
  if (fd_ < 0) throw EOwnHandledError(fail_ + (failure_.empty() ? "The file is already closed." : failure_));
  const bool synced = ::fsync(fd_) == 0;
  std::string why = synced ? "" : Errno();
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && synced) why = Errno();
  if (!why.empty()) Fail(why);
  sealed_ = true;
}

void TAtomicFileWriter::Commit() {
  Seal();
  if (::rename(temp_.c_str(), target_.c_str()) != 0) Fail(Errno());
  sealed_ = false;
}

void CommitTogether(const std::vector<TAtomicFileWriter*>& writers) {
  for (TAtomicFileWriter* writer : writers) writer->Seal();
  // Each old file is kept under a second name (a hard link, the same bytes)
  // until every rename has been done.
  struct TKept {
    std::string target, kept;  // kept empty: there was no old file
  };
  std::vector<TKept> done;
  const auto restore = [&done] {
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
      if (it->kept.empty()) ::unlink(it->target.c_str());
      else ::rename(it->kept.c_str(), it->target.c_str());
    }
  };
  static std::atomic<unsigned> counter{0};
  try {
    for (std::size_t i = 0; i < writers.size(); ++i) {
      TAtomicFileWriter& writer = *writers[i];
      TKept kept{writer.Target(), {}};
      struct stat old {};
      // The last rename has nothing after it to fail. A file system
      // without hard links gives the old file no second name: best effort.
      bool had_old = false;
      if (i + 1 < writers.size() && ::lstat(kept.target.c_str(), &old) == 0) {
        had_old = true;
        for (int attempt = 0; attempt < 100 && kept.kept.empty(); ++attempt) {
          // A temporary file's name, so that a killed run leaves no stray copy.
          std::string name = kept.target + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(900000 + counter++);
          if (::link(kept.target.c_str(), name.c_str()) == 0) kept.kept = std::move(name);
          else if (errno != EEXIST) break;
        }
      }
      writer.Commit();
      if (!had_old || !kept.kept.empty()) done.push_back(std::move(kept));
    }
  } catch (...) {
    restore();
    throw;
  }
  for (const TKept& kept : done)
    if (!kept.kept.empty()) ::unlink(kept.kept.c_str());
}

bool IsAtomicWriteTempName(std::string_view name) {
  const std::size_t tmp = name.rfind(".tmp");
  if (tmp == std::string_view::npos || tmp == 0) return false;
  const std::string_view tail = name.substr(tmp + 4);
  const std::size_t bar = tail.find('_');
  if (bar == std::string_view::npos || bar == 0 || bar + 1 == tail.size()) return false;
  const auto digits = [](std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  return digits(tail.substr(0, bar)) && digits(tail.substr(bar + 1));
}

void WriteFileAtomic(const std::string& file_name, std::string_view bytes, TLinkRule links) {
  TAtomicFileWriter writer(file_name, links);
  writer.Write(bytes);
  writer.Commit();
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || text[i] == '\r') {
      lines.emplace_back(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

// The start of the file by the bytes' rule, then whether it holds anything but blanks.
std::string FileNotTextReason(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return "cannot be read";
  char buffer[4096];
  const std::size_t size = std::fread(buffer, 1, sizeof buffer, file);
  std::fclose(file);
  const std::string_view bytes(buffer, size);
  if (std::string reason = NotTextReason(bytes); !reason.empty()) return reason;
  const std::size_t start = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  bool blank = !bytes.starts_with("\xFF\xFE") && !bytes.starts_with("\xFE\xFF");
  for (std::size_t i = start; i < size && blank; ++i) blank = static_cast<unsigned char>(bytes[i]) <= ' ';
  return blank ? "is empty" : "";
}

}  // namespace foundation
