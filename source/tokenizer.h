// Splits the parse stream of a module (its expanded lines joined by "\n") into
// Pascal tokens. Token text is a view into the stream, or into a static text
// for the two-character bracket forms, so the caller keeps the stream alive
// while tokens are in use. Directives never reach a tokenizer: the module
// blanks them when it builds the parse stream.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace source {

// Lexical kinds; the numbers appear in syntax error messages.
enum class TLexKind : uint8_t {
  kNone = 0,
  kEof = 1,
  kIdentifier = 2,   // letters, digits, "_" and a leading "&"
  kString = 3,       // quoted strings and #nn constants, joined when adjacent
  kOther = 4,        // a character that starts no token
  kInteger = 5,      // also $hex and %binary
  kReal = 6,
  kComment = 7,      // { } and (* *)
  kColon = 8,
  kEqual = 9,
  kLParen = 10,
  kRParen = 11,
  kLBracket = 12,    // also "(."
  kRBracket = 13,    // also ".)"
  kAssign = 14,
  kCaret = 15,
  kSemicolon = 16,
  kDotDot = 17,
  kComma = 18,
  kLineComment = 19,
  kBackslash = 20,
  kDot = 21,
  kSlash = 22,
  kStar = 23,
  kPlus = 24,
  kMinus = 25,
  kLess = 26,        // also "<=" and "<>"
  kGreater = 27,     // also ">="
  kAt = 28,
};

struct TToken {
  TLexKind Kind = TLexKind::kNone;
  int16_t Keyword = 0;  // keyword code of the current target, 0 for none
  int32_t Line = 0;     // 0-based line of the token's first character
  std::string_view Text;
  // For an identifier of up to 16 bytes without a leading "&": its
  // foundation::HashIdentifier, so interning it hashes nothing; else 0.
  uint64_t Hash = 0;
  // With a hash: the identifier's first eight bytes, letter case folded,
  // zero above (foundation::TStringTable::FoldedHead), so interning it loads
  // and folds nothing again.
  uint64_t Head = 0;
};

namespace tokenizer_detail {
// The classes of each byte, so that a test is one lookup rather than a chain
// of compares: the tokenizer asks about nearly every character of a unit.
inline constexpr std::uint8_t kLetterClass = 1, kDigitClass = 2, kHexClass = 4, kHighClass = 8, kAmpersandClass = 16;
// Both tables of Next in one object: one base register serves them in the
// statement buffer's loop.
struct TByteTables {
  std::array<std::uint8_t, 256> classes{};
  // The kind of each byte that is a token of its own whatever follows it;
  // kNone for the others.
  std::array<TLexKind, 256> single_byte_kinds{};
};
inline constexpr TByteTables kByteTables = [] {
  TByteTables tables;
  std::array<std::uint8_t, 256>& t = tables.classes;
  for (int c = 0; c < 256; ++c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') t[c] |= kLetterClass;
    if (c >= '0' && c <= '9') t[c] |= kDigitClass | kHexClass;
    if ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) t[c] |= kHexClass;
    if (c >= 0x80) t[c] |= kHighClass;
    if (c == '&') t[c] |= kAmpersandClass;
  }
  const struct {
    char c;
    TLexKind kind;
  } kSymbols[] = {{'=', TLexKind::kEqual}, {')', TLexKind::kRParen},    {'[', TLexKind::kLBracket},
                  {']', TLexKind::kRBracket}, {'^', TLexKind::kCaret},  {';', TLexKind::kSemicolon},
                  {',', TLexKind::kComma}, {'\\', TLexKind::kBackslash}, {'*', TLexKind::kStar},
                  {'+', TLexKind::kPlus},  {'-', TLexKind::kMinus},     {'@', TLexKind::kAt}};
  for (const auto& s : kSymbols) tables.single_byte_kinds[static_cast<unsigned char>(s.c)] = s.kind;
  return tables;
}();
inline constexpr const std::array<std::uint8_t, 256>& kCharClasses = kByteTables.classes;
}  // namespace tokenizer_detail

// The scanner. TAnsiTokenizer and TUTF8Tokenizer differ in one rule: the
// Unicode compilers accept non-ASCII letters in identifiers; for the older
// ones a non-ASCII character outside strings and comments is a kind-4 token.
class TTokenizer {
 public:
  TTokenizer(const TTokenizer&) = delete;
  TTokenizer& operator=(const TTokenizer&) = delete;

  // Binds the tokenizer to a stream and sets the line counter to 0.
  void Reset(std::string_view stream);
  // The next token, comments included; kEof (empty text) at the end, again
  // and again. Inline: the statement buffer reads every token through here,
  // and the scanners it calls build the token in the caller's place.
  TToken Next() {
    const std::size_t n = src_.size();
    if (pos_ < n && static_cast<unsigned char>(src_[pos_]) <= ' ') {
      // Tokens are most often apart by one blank.
      if (src_[pos_] == ' ' && pos_ + 1 < n && static_cast<unsigned char>(src_[pos_ + 1]) > ' ')
        ++pos_;
      else
        SkipBlanks();
    }
    if (pos_ >= n) [[unlikely]]
      return TToken{TLexKind::kEof, 0, line_, {}, 0};
    const auto c = static_cast<unsigned char>(src_[pos_]);
    if (tokenizer_detail::kByteTables.classes[c] & ident_start_classes_) return ScanIdentifier(pos_, line_, c == '&');
    if (const TLexKind kind = tokenizer_detail::kByteTables.single_byte_kinds[c]; kind != TLexKind::kNone) {
      const char* const at = src_.data() + pos_++;
      return TToken{kind, 0, line_, std::string_view(at, 1), 0};
    }
    return ScanOther(c);
  }
  int32_t GetLine() const { return line_; }
  // The stream bound by the last Reset.
  std::string_view Stream() const { return src_; }
  // The read position, to step back over a token read one too far.
  struct TState {
    std::size_t pos;
    int32_t line;
  };
  TState Save() const { return TState{pos_, line_}; }
  // REQUIRES: state was saved on the current stream.
  void Restore(TState state) {
    pos_ = state.pos;
    line_ = state.line;
  }
  bool UnicodeIdentifiers() const { return unicode_identifiers_; }

 protected:
  explicit TTokenizer(bool unicode_identifiers);

 private:
  TToken Make(TLexKind kind, std::size_t start, int32_t line) const;
  TToken ScanIdentifier(std::size_t start, int32_t line, bool ampersand);
  TToken ScanLongIdentifier(std::size_t start, int32_t line, bool ampersand);
  // The identifier [start, end), its words packed unless it has a leading
  // "&" or more than 16 bytes.
  TToken PackedIdentifier(std::size_t start, std::size_t end, int32_t line, bool ampersand);
  // The identifier [start, end), which the read position moves past; with
  // packed, lo and hi are its bytes packed as the keyword lookup takes them.
  TToken MakeIdentifier(std::size_t start, std::size_t end, int32_t line, bool packed, std::uint64_t lo,
                        std::uint64_t hi);
  void SkipBlanks();
  TToken ScanOther(unsigned char first);
  [[gnu::noinline]] TToken ScanRare(unsigned char first);
  void ScanQuotedAndCharConstants();
  void SkipUntil(std::string_view closer);

  bool unicode_identifiers_;
  std::uint8_t ident_classes_;  // the character classes an identifier continues with
  std::uint8_t ident_start_classes_;  // and those it starts with
  std::string_view src_;
  std::size_t pos_ = 0;  // invariant: pos_ <= src_.size()
  int32_t line_ = 0;
};

class TAnsiTokenizer : public TTokenizer {
 public:
  TAnsiTokenizer() : TTokenizer(false) {}
};

class TUTF8Tokenizer : public TTokenizer {
 public:
  TUTF8Tokenizer() : TTokenizer(true) {}
};

// A TUTF8Tokenizer from Delphi 2005 on, else a TAnsiTokenizer; the caller owns it.
std::unique_ptr<TTokenizer> CreateTokenizer(int target);
// The same for the target chosen by PrepareSpecialWords.
std::unique_ptr<TTokenizer> CreateTokenizer();

}  // namespace source
