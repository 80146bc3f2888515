#include "source/tokenizer.h"

#include <array>
#include <cstdint>

#include "foundation/string_table.h"
#include "foundation/text_hash.h"
#include "options/compiler_targets.h"
#include "source/bit_count.h"
#include "source/keywords.h"

// Every x86-64 processor has SSE2; elsewhere the byte loops do the work.
#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace source {
namespace {

using tokenizer_detail::kAmpersandClass;
using tokenizer_detail::kCharClasses;
using tokenizer_detail::kDigitClass;
using tokenizer_detail::kHexClass;
using tokenizer_detail::kHighClass;
using tokenizer_detail::kLetterClass;

constexpr bool IsDigit(unsigned char c) { return kCharClasses[c] & kDigitClass; }
constexpr bool IsHexDigit(unsigned char c) { return kCharClasses[c] & kHexClass; }

#if defined(__x86_64__)
// Sixteen bytes at a time: most identifiers and blank runs end within the
// first block, so a token costs a few vector steps rather than a loop turn
// per byte. Used only where sixteen bytes are left in the stream.
constexpr std::size_t kBlock = 16;

__m128i LoadBlock(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// The bytes of v in [low, low + count), as a lane mask (unsigned compare by
// moving the range to the bottom of the signed one).
__m128i InRange(__m128i v, char low, int count) {
  const __m128i shifted = _mm_add_epi8(v, _mm_set1_epi8(static_cast<char>(0x80 - static_cast<unsigned char>(low))));
  return _mm_cmplt_epi8(shifted, _mm_set1_epi8(static_cast<char>(-128 + count)));
}

// One bit per byte of the block that continues an identifier.
unsigned IdentifierBits(__m128i v, bool high_bytes) {
  // Setting 0x20 maps A-Z onto a-z and no other byte into a-z.
  __m128i m = _mm_or_si128(InRange(_mm_or_si128(v, _mm_set1_epi8(0x20)), 'a', 26), InRange(v, '0', 10));
  m = _mm_or_si128(m, _mm_cmpeq_epi8(v, _mm_set1_epi8('_')));
  if (high_bytes) m = _mm_or_si128(m, _mm_cmplt_epi8(v, _mm_setzero_si128()));
  return static_cast<unsigned>(_mm_movemask_epi8(m));
}

// The first length (0..16) bytes of v with A-Z folded, as two little-endian
// words zero above: what LoadShort and FoldWord give for them.
void PackFolded(__m128i v, std::size_t length, std::uint64_t& lo, std::uint64_t& hi) {
  const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  v = _mm_and_si128(v, _mm_cmplt_epi8(lanes, _mm_set1_epi8(static_cast<char>(length))));
  v = _mm_or_si128(v, _mm_and_si128(InRange(v, 'A', 26), _mm_set1_epi8(0x20)));
  lo = static_cast<std::uint64_t>(_mm_cvtsi128_si64(v));
  hi = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(v, v)));
}
#endif

}  // namespace

void TTokenizer::Reset(std::string_view stream) {
  src_ = stream;
  pos_ = 0;
  line_ = 0;
}

TTokenizer::TTokenizer(bool unicode_identifiers)
    : unicode_identifiers_(unicode_identifiers),
      ident_classes_(unicode_identifiers ? kLetterClass | kDigitClass | kHighClass : kLetterClass | kDigitClass),
      ident_start_classes_(unicode_identifiers ? kLetterClass | kAmpersandClass | kHighClass
                                               : kLetterClass | kAmpersandClass) {}

TToken TTokenizer::Make(TLexKind kind, std::size_t start, int32_t line) const {
  // start <= pos_ <= src_.size(): no checked substr.
  return TToken{kind, 0, line, std::string_view(src_.data() + start, pos_ - start), 0};
}

// Letters, digits and "_" (and non-ASCII bytes for the Unicode compilers)
// from pos_ on. The identifier's bytes are packed once, for the keyword
// lookup and for the hash its interning needs.
TToken TTokenizer::ScanIdentifier(std::size_t start, int32_t line, bool ampersand) {
#if defined(__x86_64__)
  if (!ampersand && start + kBlock <= src_.size()) {
    // The first byte is a letter (or, for the Unicode compilers, a non-ASCII
    // byte): it continues the identifier too.
    const __m128i first = LoadBlock(src_.data() + start);
    const unsigned stops = ~IdentifierBits(first, unicode_identifiers_) & 0xFFFFu;
    if (stops != 0) {
      const auto length = static_cast<std::size_t>(__builtin_ctz(stops));
      std::uint64_t lo, hi;
      PackFolded(first, length, lo, hi);
      return MakeIdentifier(start, start + length, line, true, lo, hi);
    }
  }
#endif
  return ScanLongIdentifier(start, line, ampersand);
}

// Out of line, so that the short identifiers above need few registers.
[[gnu::noinline]] TToken TTokenizer::ScanLongIdentifier(std::size_t start, int32_t line, bool ampersand) {
  // A local position: a store through a char pointer could alias pos_.
  const std::size_t n = src_.size();
  const char* const data = src_.data();
  std::size_t at = start;
  if (ampersand)
    while (at < n && data[at] == '&') ++at;
#if defined(__x86_64__)
  for (; at + kBlock <= n; at += kBlock) {
    const unsigned stops = ~IdentifierBits(LoadBlock(data + at), unicode_identifiers_) & 0xFFFFu;
    if (stops != 0) {
      at += static_cast<std::size_t>(__builtin_ctz(stops));
      return PackedIdentifier(start, at, line, ampersand);
    }
  }
  // The stream ends within sixteen bytes: the bytes left go one by one.
#endif
  while (at < n && (kCharClasses[static_cast<unsigned char>(data[at])] & ident_classes_)) ++at;
  return PackedIdentifier(start, at, line, ampersand);
}

TToken TTokenizer::PackedIdentifier(std::size_t start, std::size_t end, int32_t line, bool ampersand) {
  const std::size_t length = end - start;
  if (ampersand || length > foundation::TStringTable::kShortText) return MakeIdentifier(start, end, line, false, 0, 0);
  using foundation::text_hash_detail::FoldWord;
  std::uint64_t lo, hi;
  foundation::text_hash_detail::LoadShort(src_.data() + start, length, lo, hi);
  return MakeIdentifier(start, end, line, true, FoldWord(lo), FoldWord(hi));
}

// Inlined: with the keyword lookup inline too, a short identifier is made
// without a call.
[[gnu::always_inline]] inline TToken TTokenizer::MakeIdentifier(std::size_t start, std::size_t end, int32_t line,
                                                                bool packed, std::uint64_t lo, std::uint64_t hi) {
  pos_ = end;
  TToken t = Make(TLexKind::kIdentifier, start, line);
  if (packed) {
    const std::size_t length = end - start;
    t.Keyword = static_cast<int16_t>(Str2KeywordPacked(lo, hi, length));
    t.Hash = foundation::HashPacked(lo, hi, length);
    t.Head = lo;
  }
  return t;
}

// Moves past control characters and blanks from pos_ on, counting lines.
void TTokenizer::SkipBlanks() {
  const std::size_t n = src_.size();
  const char* const data = src_.data();
  std::size_t at = pos_;
  int32_t lines = line_;
#if defined(__x86_64__)
  // Indentation: a line break and the blanks after it.
  const __m128i newline = _mm_set1_epi8('\n'), above_blank = _mm_set1_epi8('!');
  for (; at + kBlock <= n; at += kBlock) {
    const __m128i v = LoadBlock(data + at);
    // max(v, '!') == v: the byte is above the blank (unsigned).
    const auto rest = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(v, above_blank), v)));
    auto breaks = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, newline)));
    if (rest != 0) breaks &= (rest & -rest) - 1;  // the breaks before the first other byte
    for (; breaks != 0; breaks &= breaks - 1) ++lines;
    if (rest != 0) {
      pos_ = at + static_cast<std::size_t>(__builtin_ctz(rest));
      line_ = lines;
      return;
    }
  }
#endif
  for (; at < n; ++at) {
    const auto c = static_cast<unsigned char>(data[at]);
    if (c > ' ') break;
    if (c == '\n') ++lines;
  }
  pos_ = at;
  line_ = lines;
}

// Moves past the closer ("}" or "*)"), counting lines; to the end when it
// never comes. Comments are long (and many in real code): a block of sixteen
// bytes is searched and its line feeds counted at once.
void TTokenizer::SkipUntil(std::string_view closer) {
  const std::size_t n = src_.size();
  const char* const data = src_.data();
  const bool pair = closer.size() == 2;
  std::size_t at = pos_;
  int32_t lines = line_;
#if defined(__x86_64__)
  const __m128i first = _mm_set1_epi8(closer[0]), second = _mm_set1_epi8(pair ? closer[1] : '\0');
  const __m128i newline = _mm_set1_epi8('\n');
  // A pair is found at its first byte: the block and the block one byte on.
  for (; at + kBlock + (pair ? 1 : 0) <= n; at += kBlock) {
    const __m128i v = LoadBlock(data + at);
    __m128i hit = _mm_cmpeq_epi8(v, first);
    if (pair) hit = _mm_and_si128(hit, _mm_cmpeq_epi8(LoadBlock(data + at + 1), second));
    const auto found = static_cast<unsigned>(_mm_movemask_epi8(hit));
    auto breaks = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, newline)));
    if (found != 0) {
      const auto k = static_cast<unsigned>(__builtin_ctz(found));
      lines += static_cast<int32_t>(CountBits16(breaks & ((1u << k) - 1)));
      pos_ = at + k + closer.size();
      line_ = lines;
      return;
    }
    lines += static_cast<int32_t>(CountBits16(breaks));
  }
#endif
  for (; at < n; ++at) {
    if (data[at] == closer[0] && (!pair || (at + 1 < n && data[at + 1] == closer[1]))) {
      pos_ = at + closer.size();
      line_ = lines;
      return;
    }
    if (data[at] == '\n') ++lines;
  }
  pos_ = n;
  line_ = lines;
}

// 'text' with '' for a quote, #nn and #$hh, in any adjacent sequence. A quote
// not closed on its line ends at the line end.
void TTokenizer::ScanQuotedAndCharConstants() {
  const std::size_t n = src_.size();
  while (pos_ < n) {
    char c = src_[pos_];
    if (c == '\'') {
      ++pos_;
      while (pos_ < n && src_[pos_] != '\n') {
        if (src_[pos_] == '\'') {
          if (pos_ + 1 < n && src_[pos_ + 1] == '\'') {
            pos_ += 2;
            continue;
          }
          ++pos_;
          break;
        }
        ++pos_;
      }
    } else if (c == '#' && pos_ + 1 < n &&
               (IsDigit(static_cast<unsigned char>(src_[pos_ + 1])) ||
                (src_[pos_ + 1] == '$' && pos_ + 2 < n &&
                 IsHexDigit(static_cast<unsigned char>(src_[pos_ + 2]))))) {
      ++pos_;
      if (src_[pos_] == '$') {
        ++pos_;
        while (pos_ < n && IsHexDigit(static_cast<unsigned char>(src_[pos_]))) ++pos_;
      } else {
        while (pos_ < n && IsDigit(static_cast<unsigned char>(src_[pos_]))) ++pos_;
      }
    } else {
      return;
    }
  }
}

// The symbols that Next does not make and that are no comment or bracket
// form: ":", ":=", ".", "..", "(", "<", "<=", "<>", ">", ">=" are most of
// the tokens Next leaves, and they need no registers saved.
TToken TTokenizer::ScanOther(unsigned char c) {
  const std::size_t start = pos_;
  const unsigned char d = start + 1 < src_.size() ? static_cast<unsigned char>(src_[start + 1]) : 0;
  TLexKind kind;
  bool pair = false;
  switch (c) {
    case ':':
      pair = d == '=';
      kind = pair ? TLexKind::kAssign : TLexKind::kColon;
      break;
    case '.':
      if (d == ')') return ScanRare(c);
      pair = d == '.';
      kind = pair ? TLexKind::kDotDot : TLexKind::kDot;
      break;
    case '(':
      if (d == '*' || d == '.') return ScanRare(c);
      kind = TLexKind::kLParen;
      break;
    case '<':
      pair = d == '=' || d == '>';
      kind = TLexKind::kLess;
      break;
    case '>':
      pair = d == '=';
      kind = TLexKind::kGreater;
      break;
    default: return ScanRare(c);
  }
  const std::size_t length = pair ? 2 : 1;
  pos_ = start + length;
  return TToken{kind, 0, line_, std::string_view(src_.data() + start, length), 0};
}

// Every token that is no identifier, from its first byte c at pos_ on. Apart
// from Next, which stays small: identifiers are half of all tokens. (Next
// and ScanOther make the common symbols themselves; their cases below keep
// the switch one jump.)
TToken TTokenizer::ScanRare(unsigned char c) {
  const std::size_t n = src_.size();
  const std::size_t start = pos_;
  const int32_t line = line_;
  auto at = [&](std::size_t i) -> unsigned char {
    return i < n ? static_cast<unsigned char>(src_[i]) : 0;
  };
  unsigned char d = at(pos_ + 1);

  // Symbols next: after identifiers they are the most common tokens, and
  // one jump finds them.
  const auto symbol = [&](TLexKind kind, std::size_t length) {
    pos_ += length;
    return Make(kind, start, line);
  };
  switch (c) {
    case '(':
      if (d == '*') {
        pos_ += 2;
        SkipUntil("*)");
        return Make(TLexKind::kComment, start, line);
      }
      if (d == '.') {
        pos_ += 2;
        return TToken{TLexKind::kLBracket, 0, line, "[", 0};
      }
      return symbol(TLexKind::kLParen, 1);
    case '/':
      if (d == '/') {
        while (pos_ < n && src_[pos_] != '\n') ++pos_;
        std::size_t end = pos_;
        if (end > start && src_[end - 1] == '\r') --end;
        return TToken{TLexKind::kLineComment, 0, line, std::string_view(src_.data() + start, end - start), 0};
      }
      return symbol(TLexKind::kSlash, 1);
    case '.':
      if (d == '.') return symbol(TLexKind::kDotDot, 2);
      if (d == ')') {
        pos_ += 2;
        return TToken{TLexKind::kRBracket, 0, line, "]", 0};
      }
      return symbol(TLexKind::kDot, 1);
    case ':': return symbol(d == '=' ? TLexKind::kAssign : TLexKind::kColon, d == '=' ? 2 : 1);
    case '<': return symbol(TLexKind::kLess, d == '=' || d == '>' ? 2 : 1);
    case '>': return symbol(TLexKind::kGreater, d == '=' ? 2 : 1);
    case '=': return symbol(TLexKind::kEqual, 1);
    case ')': return symbol(TLexKind::kRParen, 1);
    case '[': return symbol(TLexKind::kLBracket, 1);
    case ']': return symbol(TLexKind::kRBracket, 1);
    case '^': return symbol(TLexKind::kCaret, 1);
    case ';': return symbol(TLexKind::kSemicolon, 1);
    case ',': return symbol(TLexKind::kComma, 1);
    case '\\': return symbol(TLexKind::kBackslash, 1);
    case '*': return symbol(TLexKind::kStar, 1);
    case '+': return symbol(TLexKind::kPlus, 1);
    case '-': return symbol(TLexKind::kMinus, 1);
    case '@': return symbol(TLexKind::kAt, 1);
    default: break;
  }
  if (IsDigit(c)) {
    auto digits = [&] {
      while (IsDigit(at(pos_)) || (at(pos_) == '_' && IsDigit(at(pos_ + 1)))) ++pos_;
    };
    digits();
    TLexKind kind = TLexKind::kInteger;
    if (at(pos_) == '.' && IsDigit(at(pos_ + 1))) {  // "1..9" stays an integer
      ++pos_;
      digits();
      kind = TLexKind::kReal;
    }
    if ((at(pos_) == 'e' || at(pos_) == 'E') &&
        (IsDigit(at(pos_ + 1)) ||
         ((at(pos_ + 1) == '+' || at(pos_ + 1) == '-') && IsDigit(at(pos_ + 2))))) {
      pos_ += 2;
      digits();
      kind = TLexKind::kReal;
    }
    return Make(kind, start, line);
  }
  if (c == '$' && IsHexDigit(d)) {
    ++pos_;
    while (IsHexDigit(at(pos_)) || (at(pos_) == '_' && IsHexDigit(at(pos_ + 1)))) ++pos_;
    return Make(TLexKind::kInteger, start, line);
  }
  if (c == '%' && (d == '0' || d == '1')) {
    ++pos_;
    while (at(pos_) == '0' || at(pos_) == '1' || (at(pos_) == '_' && IsDigit(at(pos_ + 1)))) ++pos_;
    return Make(TLexKind::kInteger, start, line);
  }
  if (c == '\'' || (c == '#' && (IsDigit(d) || (d == '$' && IsHexDigit(at(pos_ + 2)))))) {
    ScanQuotedAndCharConstants();
    return Make(TLexKind::kString, start, line);
  }
  if (c == '{') {
    ++pos_;
    SkipUntil("}");
    return Make(TLexKind::kComment, start, line);
  }
  // Any other character, a whole UTF-8 sequence at a time.
  ++pos_;
  if (c >= 0xC0)
    while (pos_ < n && (at(pos_) & 0xC0) == 0x80) ++pos_;
  return Make(TLexKind::kOther, start, line);
}

std::unique_ptr<TTokenizer> CreateTokenizer(int target) {
  if (target >= options::kDelphi2005) return std::make_unique<TUTF8Tokenizer>();
  return std::make_unique<TAnsiTokenizer>();
}

std::unique_ptr<TTokenizer> CreateTokenizer() { return CreateTokenizer(CurrentSpecialWordsTarget()); }

}  // namespace source
