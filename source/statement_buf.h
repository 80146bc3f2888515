// One statement of tokens ahead of the parser, read from a tokenizer with the
// comments left out. A statement ends after ";" outside brackets, after the
// block words (begin, then, do, else, try, repeat, finally, except) and before
// end, until, else, finally and except. At most kMaxStatementTokens are held:
// a longer statement is handed over in pieces, never overflowing the buffer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "source/keywords.h"
#include "source/tokenizer.h"

namespace source {

inline constexpr int kMaxStatementTokens = 4001;

// The kind of a statement: GetStatementKind gives it, the parser context
// keeps it as its statement mode (kNone outside statements).
enum class TStatementMode : std::uint8_t { kNone = 0, kAssignment = 1, kOther = 2 };

// The buffered tokens, with a vector's interface where the buffer needs
// one, and a spare slot past the last token: the tokenizer builds the next
// token in it, and Keep makes it part of the run (a comment is overwritten).
class TTokenRun {
 public:
  TTokenRun() = default;
  TTokenRun(const TTokenRun&) = delete;
  TTokenRun& operator=(const TTokenRun&) = delete;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  TToken& operator[](std::size_t i) { return data_[i]; }
  const TToken& operator[](std::size_t i) const { return data_[i]; }
  const TToken& back() const { return data_[size_ - 1]; }
  const TToken* begin() const { return data_; }
  const TToken* end() const { return data_ + size_; }
  void clear() { size_ = 0; }
  // Every token goes through here: the store's start and capacity are kept
  // beside the size rather than asked of the vector each time.
  TToken* Spare() {
    if (size_ == capacity_) [[unlikely]]
      Grow();
    return data_ + size_;
  }
  void Keep() { ++size_; }
  // For a reader that fills the spare slots itself: the store, its size,
  // and the run's new length (new_size <= capacity()).
  TToken* data() { return data_; }
  std::size_t capacity() const { return capacity_; }
  void Resize(std::size_t new_size) { size_ = new_size; }
  void Grow() {
    slots_.resize(std::max<std::size_t>(64, slots_.size() * 2));
    data_ = slots_.data();
    capacity_ = slots_.size();
  }
  void push_back(TToken t) {
    *Spare() = t;
    Keep();
  }
  // Inserts t before index (index <= size()).
  void Insert(std::size_t index, TToken t) {
    Spare();
    std::copy_backward(data_ + index, data_ + size_, data_ + size_ + 1);
    data_[index] = t;
    Keep();
  }

 private:
  std::vector<TToken> slots_;  // the first size_ are the run
  TToken* data_ = nullptr;     // slots_.data()
  std::size_t size_ = 0, capacity_ = 0;
};

class TStatementBuf {
 public:
  // The tokenizer is not owned and must outlive the buffer; after each Reset
  // it is read only through the buffer, so tokens come in stream order.
  explicit TStatementBuf(TTokenizer& tokenizer) : tokenizer_(&tokenizer) {}

  // Advances (refilling when the statement is used up) and returns the token.
  // Inline: the parser takes every token through here.
  const TToken& GetNextToken() {
    if (pos_ >= buf_.size()) [[unlikely]]
      ReadStatement();
    current_index_ = pos_++;
    return buf_[current_index_];
  }
  // GetNextToken when the buffered statement is not used up.
  // REQUIRES: !AllTokensRead().
  const TToken& TakeNextToken() {
    current_index_ = pos_++;
    return buf_[current_index_];
  }
  // The token GetNextToken returned last. The reference, like GetNextToken's,
  // holds until the buffer next changes.
  const TToken& GetCurrentToken() const {
    return current_index_ < buf_.size() ? buf_[current_index_] : current_;
  }
  // The next token without advancing (refills when needed).
  const TToken& PeekNextToken() {
    if (pos_ >= buf_.size()) [[unlikely]]
      ReadStatement();
    return buf_[pos_];
  }
  // Interned (case-insensitive) id of the next token's text, and its kind.
  int PeekNextTokenKey(TLexKind& kind);
  // An unread token of the buffered statement by offset (0 = the next one);
  // empty text and kind 0 beyond it. The reference holds until the buffer
  // next changes.
  const TToken& PeekTokenAt(int offset) const;
  // Drops the buffered statement.
  void Clear();
  // Reads tokens until the keyword implementation, which becomes the current
  // token: true; or until the end of file: false. Once any read has passed
  // the stream's first implementation, a later pass over the same text
  // jumps there instead of reading the interface again.
  bool SkipToImplementation();
  // Refills the buffer with the next statement (the unread rest is dropped).
  void ReadStatement();
  bool AllTokensRead() const { return pos_ >= buf_.size(); }
  // With "<" as the next token: the number of type parameters up to the
  // matching ">"; 0 otherwise.
  int CountGenericTypeParams();
  // True when the current token is "<" and the tokens after it are type
  // names, commas, dots and nested "<" ">" closed by ">" or ">="; count = the
  // top-level arguments. A closing ">=" is split into ">" and "=" (a default
  // value or initial value follows: "IOptions<string>=nil").
  bool ScanGenericArgumentList(int& count);
  // The last ScanGenericArgumentList stopped at the lookahead's bound, inside
  // what still read as an argument list: the source nests deeper than the
  // parser follows, it is no comparison.
  bool GenericScanHitBound() const { return generic_scan_hit_bound_; }
  // After a ScanGenericArgumentList that returned true: the PeekTokenAt
  // offset of the token after the closing ">".
  int GenericListEnd() const { return generic_list_end_; }
  // Splits the ">=" that closes a generic parameter list ("TList<T>=class"):
  // the current token becomes ">" and "=" the next.
  // REQUIRES: the current token is ">=".
  void SplitCurrentGreaterEqual();
  // kAssignment when the buffered statement holds ":=", kOther otherwise.
  TStatementMode GetStatementKind() const;
  // The kind of the statement that starts at the next token (from_next) or at
  // the current one: kAssignment when ":=" comes outside brackets before the
  // statement ends. A statement of an anonymous method shares the buffer
  // with the statement around it, whose ":=" is not its own.
  TStatementMode GetStatementKindFrom(bool from_next) const;
  // True when the identifier at or before the current token is the target of
  // the buffered statement's assignment and is not dereferenced by "^".
  bool IsAssignmentTarget() const;
  int BufferedCount() const { return static_cast<int>(buf_.size()); }

 private:
  TToken ReadCodeToken();
  void AppendStatement();
  // Replaces the ">=" at buf_[index] by ">" and "=".
  void SplitClosingGreater(std::size_t index);
  // Makes sure buf_[pos_ + offset] exists, reading further statements;
  // false at the end of file or the bound.
  bool EnsureAhead(std::size_t offset);

  // Notes where the first implementation of the stream starts when t is one.
  void NoteImplementation(const TToken& t, TTokenizer::TState before) {
    if (t.Keyword == kw::kImplementation) [[unlikely]]
      NoteFirstImplementation(before);
  }
  void NoteFirstImplementation(TTokenizer::TState before);
  // True when the noted implementation belongs to the current stream.
  bool OnNotedStream() const;

  TTokenizer* tokenizer_;
  // Where the first implementation of a stream starts, and the length and
  // hash of the stream's bytes that decide it (prefix 0: none noted). The
  // tokenizer is read in stream order, so the first one seen is it.
  struct {
    TTokenizer::TState before{};
    std::size_t prefix = 0;
    std::uint64_t hash = 0;
  } implementation_;
  TTokenRun buf_;
  bool has_assignment_ = false;  // buf_ holds ":=" (noted as it is filled)
  std::size_t pos_ = 0;          // next unread token; invariant: pos_ <= buf_.size()
  bool generic_scan_hit_bound_ = false;
  int generic_list_end_ = 0;
  // The current token: buf_[current_index_] while it is there, else current_
  // (kept when the statement holding it is dropped).
  std::size_t current_index_ = static_cast<std::size_t>(-1);
  TToken current_;
  // Keeps the current token in current_ before buf_ is cleared.
  void KeepCurrent() {
    if (current_index_ < buf_.size()) current_ = buf_[current_index_];
    current_index_ = static_cast<std::size_t>(-1);
  }
};

}  // namespace source
