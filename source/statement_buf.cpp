#include "source/statement_buf.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <new>

#include "foundation/string_table.h"
#include "foundation/text_hash.h"
#include "source/keywords.h"

namespace source {
namespace {

constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);
// A generic scan may look past the statement, but never unboundedly far.
constexpr std::size_t kMaxLookahead = 2 * kMaxStatementTokens;

// What a token does to the statement being read, as bits; 0 for most.
constexpr std::uint8_t kEndsAfter = 1, kEndsBefore = 2, kOpens = 4, kCloses = 8, kEofRole = 16,
                       kImplementationRole = 32, kAssignRole = 64, kCommentRole = 128;

struct TRoleTables {
  std::array<std::uint8_t, kw::kMaxCode + 1> by_keyword{};
  std::array<std::uint8_t, 256> by_kind{};
};

constexpr TRoleTables MakeRoleTables() {
  TRoleTables r;
  // A statement ends after ";" and the block words, and before end, until,
  // else, finally and except.
  for (int code : {kw::kBegin, kw::kThen, kw::kDo, kw::kElse, kw::kTry, kw::kRepeat, kw::kFinally, kw::kExcept})
    r.by_keyword[code] |= kEndsAfter;
  for (int code : {kw::kEnd, kw::kUntil, kw::kElse, kw::kFinally, kw::kExcept}) r.by_keyword[code] |= kEndsBefore;
  r.by_keyword[kw::kImplementation] |= kImplementationRole;
  r.by_kind[static_cast<int>(TLexKind::kSemicolon)] = kEndsAfter;
  r.by_kind[static_cast<int>(TLexKind::kLParen)] = kOpens;
  r.by_kind[static_cast<int>(TLexKind::kLBracket)] = kOpens;
  r.by_kind[static_cast<int>(TLexKind::kRParen)] = kCloses;
  r.by_kind[static_cast<int>(TLexKind::kRBracket)] = kCloses;
  r.by_kind[static_cast<int>(TLexKind::kEof)] = kEofRole;
  r.by_kind[static_cast<int>(TLexKind::kAssign)] = kAssignRole;
  r.by_kind[static_cast<int>(TLexKind::kComment)] = kCommentRole;
  r.by_kind[static_cast<int>(TLexKind::kLineComment)] = kCommentRole;
  return r;
}
constexpr TRoleTables kRoles = MakeRoleTables();

// The tokenizer gives keyword codes 0 to kMaxCode only.
std::uint8_t RoleOf(const TToken& t) {
  assert(t.Keyword >= 0 && t.Keyword <= kw::kMaxCode);
  return static_cast<std::uint8_t>(kRoles.by_keyword[static_cast<std::uint16_t>(t.Keyword)] |
                                   kRoles.by_kind[static_cast<std::uint8_t>(t.Kind)]);
}

// Where the tokenizer stood before a keyword: at its first byte (a keyword
// is a view into the stream, unlike the bracket forms "(." and ".)").
TTokenizer::TState StartOf(const TToken& t, const TTokenizer& tokenizer) {
  return TTokenizer::TState{static_cast<std::size_t>(t.Text.data() - tokenizer.Stream().data()), t.Line};
}

bool IsOpen(const TToken& t) { return t.Kind == TLexKind::kLParen || t.Kind == TLexKind::kLBracket; }
bool IsClose(const TToken& t) { return t.Kind == TLexKind::kRParen || t.Kind == TLexKind::kRBracket; }
bool IsText(const TToken& t, std::string_view text) { return t.Text == text; }

// A word that may stand in a generic argument list: any identifier or
// directive word, and string, the one reserved word that names a type.
bool CanNameType(const TToken& t) {
  if (t.Keyword == kw::kString) return true;
  return !IsRealKeyword(t.Keyword) && t.Keyword != kw::kAs && t.Keyword != kw::kIn && t.Keyword != kw::kIs;
}

}  // namespace

TToken TStatementBuf::ReadCodeToken() {
  for (;;) {
    TToken t = tokenizer_->Next();
    if (t.Kind != TLexKind::kComment && t.Kind != TLexKind::kLineComment) return t;
  }
}

void TStatementBuf::AppendStatement() {
  // Locals rather than the run's fields: a store through a token could alias
  // them, and they would be read again for every token.
  TTokenizer& tokenizer = *tokenizer_;
  std::size_t size = buf_.size();
  const std::size_t start = size, limit = start + static_cast<std::size_t>(kMaxStatementTokens);
  TToken* slots = buf_.data();
  std::size_t capacity = buf_.capacity();
  int depth = 0;
  // One test a token for both bounds: the limit and the end of the store.
  std::size_t stop = std::min(limit, capacity);
  for (;; ++size) {
    if (size == stop) [[unlikely]] {
      if (size == limit) break;
      buf_.Resize(size);
      buf_.Grow();
      slots = buf_.data();
      capacity = buf_.capacity();
      stop = std::min(limit, capacity);
    }
    // Built in place: the token is not copied on its way into the run.
    TToken* const t = slots + size;
    std::uint8_t role;
    do {
      ::new (t) TToken(tokenizer.Next());
      role = RoleOf(*t);
    } while (role & kCommentRole);
    if (role == 0) [[likely]]  // most tokens neither bound a statement nor nest
      continue;
    if (role & kEofRole) {
      ++size;
      break;
    }
    if ((role & kEndsBefore) && depth == 0 && size > start) {
      tokenizer.Restore(StartOf(*t, tokenizer));  // the token opens the next statement
      break;
    }
    if (role & kImplementationRole) NoteFirstImplementation(StartOf(*t, tokenizer));
    if (role & kAssignRole) has_assignment_ = true;
    if (role & kOpens) ++depth;
    else if ((role & kCloses) && depth > 0) --depth;
    if (depth == 0 && (role & kEndsAfter)) {
      ++size;
      break;
    }
  }
  buf_.Resize(size);
}

void TStatementBuf::ReadStatement() {
  KeepCurrent();
  buf_.clear();
  has_assignment_ = false;
  pos_ = 0;
  AppendStatement();
}

void TStatementBuf::Clear() {
  KeepCurrent();
  buf_.clear();
  has_assignment_ = false;
  pos_ = 0;
}

int TStatementBuf::PeekNextTokenKey(TLexKind& kind) {
  const TToken& t = PeekNextToken();
  kind = t.Kind;
  return t.Hash != 0 ? foundation::InternString(t.Text, t.Hash, t.Head) : foundation::InternString(t.Text);
}

const TToken& TStatementBuf::PeekTokenAt(int offset) const {
  static const TToken kNoToken{};
  if (offset < 0) return kNoToken;
  std::size_t i = pos_ + static_cast<std::size_t>(offset);
  return i < buf_.size() ? buf_[i] : kNoToken;
}

bool TStatementBuf::EnsureAhead(std::size_t offset) {
  while (pos_ + offset >= buf_.size()) {
    if (buf_.size() >= kMaxLookahead) return false;
    if (!buf_.empty() && buf_.back().Kind == TLexKind::kEof) return false;
    AppendStatement();
  }
  return true;
}

bool TStatementBuf::SkipToImplementation() {
  for (std::size_t i = pos_; i < buf_.size(); ++i) {
    if (buf_[i].Keyword == kw::kImplementation) {
      current_ = buf_[i];
      current_index_ = i;
      pos_ = i + 1;
      return true;
    }
  }
  Clear();
  const auto found = [this](const TToken& t) {
    buf_.push_back(t);
    current_ = t;
    current_index_ = 0;
    pos_ = 1;
    return true;
  };
  // The first implementation of this stream is known and not yet read past:
  // no other one lies between here and there.
  const TTokenizer::TState here = tokenizer_->Save();
  if (implementation_.prefix > 0 && implementation_.before.pos >= here.pos && OnNotedStream()) {
    tokenizer_->Restore(implementation_.before);
    const TToken t = ReadCodeToken();
    assert(t.Keyword == kw::kImplementation);
    return found(t);
  }
  for (;;) {
    const TTokenizer::TState before = tokenizer_->Save();
    TToken t = ReadCodeToken();
    if (t.Kind == TLexKind::kEof) {
      buf_.push_back(t);  // the next read gives the end of file
      return false;
    }
    if (t.Keyword == kw::kImplementation) {
      NoteImplementation(t, before);
      return found(t);
    }
  }
}

void TStatementBuf::NoteFirstImplementation(TTokenizer::TState before) {
  if (OnNotedStream()) return;
  // The bytes up to the one after the word decide every token up to it and
  // its line; a word at the very end is left unnoted.
  const std::string_view stream = tokenizer_->Stream();
  const std::size_t end = tokenizer_->Save().pos;
  if (end >= stream.size()) return;
  implementation_.before = before;
  implementation_.prefix = end + 1;
  implementation_.hash = foundation::HashText(stream.substr(0, implementation_.prefix));
}

bool TStatementBuf::OnNotedStream() const {
  const std::string_view stream = tokenizer_->Stream();
  return implementation_.prefix > 0 && implementation_.prefix <= stream.size() &&
         foundation::HashText(stream.substr(0, implementation_.prefix)) == implementation_.hash;
}

int TStatementBuf::CountGenericTypeParams() {
  if (!EnsureAhead(0) || !IsText(buf_[pos_], "<")) return 0;
  int depth = 1, count = 0;
  bool in_constraint = false, expect_name = true;
  for (std::size_t i = 1; EnsureAhead(i); ++i) {
    const TToken& t = buf_[pos_ + i];
    if (t.Kind == TLexKind::kEof) return 0;
    if (IsText(t, "<")) {
      ++depth;
    } else if (IsText(t, ">") || IsText(t, ">=")) {
      if (--depth == 0) return count;
    } else if (depth == 1) {
      if (t.Kind == TLexKind::kComma) {
        if (!in_constraint) expect_name = true;
      } else if (t.Kind == TLexKind::kSemicolon) {
        in_constraint = false;
        expect_name = true;
      } else if (t.Kind == TLexKind::kColon) {
        in_constraint = true;
      } else if (t.Kind == TLexKind::kIdentifier && expect_name && !in_constraint) {
        ++count;
        expect_name = false;
      }
    }
  }
  return 0;
}

bool TStatementBuf::ScanGenericArgumentList(int& count) {
  count = 0;
  generic_scan_hit_bound_ = false;
  // "<>" and "<=" are operators, never the start of an argument list.
  if (!IsText(GetCurrentToken(), "<")) return false;
  int depth = 1, top = 1;
  bool empty = true;
  for (std::size_t i = 0; EnsureAhead(i); ++i) {
    const TToken& t = buf_[pos_ + i];
    if (IsText(t, "<")) {
      ++depth;
    } else if (IsText(t, ">") || (depth == 1 && IsText(t, ">="))) {
      if (--depth == 0) {
        if (empty) return false;
        if (t.Text.size() > 1) SplitClosingGreater(pos_ + i);
        count = top;
        generic_list_end_ = static_cast<int>(i) + 1;
        return true;
      }
    } else if (t.Kind == TLexKind::kComma) {
      if (depth == 1) ++top;
    } else if (t.Kind != TLexKind::kDot && !(t.Kind == TLexKind::kIdentifier && CanNameType(t))) {
      return false;
    }
    empty = false;
  }
  generic_scan_hit_bound_ = buf_.size() >= kMaxLookahead;
  return false;
}

void TStatementBuf::SplitClosingGreater(std::size_t index) {
  TToken greater = buf_[index];
  TToken equal = greater;
  greater.Text = greater.Text.substr(0, 1);
  equal.Kind = TLexKind::kEqual;
  equal.Text = equal.Text.substr(1);
  buf_[index] = greater;
  buf_.Insert(index + 1, equal);
}

void TStatementBuf::SplitCurrentGreaterEqual() {
  assert(current_index_ < buf_.size() && IsText(buf_[current_index_], ">="));
  SplitClosingGreater(current_index_);
}

TStatementMode TStatementBuf::GetStatementKind() const {
  return has_assignment_ ? TStatementMode::kAssignment : TStatementMode::kOther;
}

TStatementMode TStatementBuf::GetStatementKindFrom(bool from_next) const {
  if (!has_assignment_) return TStatementMode::kOther;
  std::size_t i = from_next || current_index_ >= buf_.size() ? pos_ : current_index_;
  for (int depth = 0; i < buf_.size(); ++i) {
    const TToken& t = buf_[i];
    if (IsOpen(t)) {
      ++depth;
    } else if (IsClose(t)) {
      if (depth-- == 0) return TStatementMode::kOther;
    } else if (depth == 0) {
      if (t.Kind == TLexKind::kAssign) return TStatementMode::kAssignment;
      if (t.Kind == TLexKind::kSemicolon || t.Keyword == kw::kEnd) return TStatementMode::kOther;
    }
  }
  return TStatementMode::kAssignment;  // the statement goes on past the buffer
}

bool TStatementBuf::IsAssignmentTarget() const {
  if (current_index_ == kNoIndex || current_index_ >= buf_.size()) return false;
  std::size_t i = current_index_;
  while (buf_[i].Kind != TLexKind::kIdentifier) {
    if (i == 0) return false;
    --i;
  }
  // "Name := Value" directly inside a call's brackets is a named argument.
  if (i > 0 && (buf_[i - 1].Kind == TLexKind::kLParen || buf_[i - 1].Kind == TLexKind::kComma)) return false;
  // The target is the last part of the designator before ":=", past index and
  // call groups. Looking forward from the name finds it at any depth: a
  // statement of an anonymous method passed as an argument is one buffered
  // statement with its call.
  std::size_t k = i + 1;
  while (k < buf_.size() && IsOpen(buf_[k])) {
    for (int d = 0; k < buf_.size(); ++k) {
      if (IsOpen(buf_[k])) ++d;
      else if (IsClose(buf_[k]) && --d == 0) break;
    }
    ++k;
  }
  return k < buf_.size() && buf_[k].Kind == TLexKind::kAssign;
}

}  // namespace source
