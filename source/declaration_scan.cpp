/*
 * Finds whether a Pascal text declares a name, or which literal a constant gets, by sliding a
 * small window of tokens over the text without tracking scopes. FindDeclaration does it in one
 * pass over the whole text, while TDeclarationIndex::Find gives the same answer for a text that
 * grows. Find first has Extend tokenize what is new, then runs Step over the settled tokens to
 * advance the name's stored scan, and last runs Step on a copy of that scan over the tail. Step
 * mirrors the loop of FindDeclaration, so a rule changed in one must change in the other.
 */
#include "source/declaration_scan.h"

#include <vector>

#include "source/keywords.h"
#include "source/text_compare.h"
#include "source/tokenizer.h"

namespace source {

std::optional<std::string> FindDeclaration(std::string_view text, std::string_view name, bool want_value) {
  TUTF8Tokenizer tokenizer;
  tokenizer.Reset(text);
  std::optional<std::string> result;
  TToken prev2, prev, cur = tokenizer.Next();
  while (cur.Kind != TLexKind::kEof) {
    TToken next = tokenizer.Next();
    while (next.Kind == TLexKind::kComment || next.Kind == TLexKind::kLineComment) next = tokenizer.Next();
    if (cur.Kind == TLexKind::kIdentifier && SameTextAscii(cur.Text, name)) {
      bool routine = prev.Keyword == kw::kProcedure || prev.Keyword == kw::kFunction;
      // The comma covers lists such as "A, B: Integer"; the test for "(" keeps A in a call F(A, B)
      // from counting as declared.
      bool declares = next.Kind == TLexKind::kEqual || next.Kind == TLexKind::kColon ||
                      (next.Kind == TLexKind::kComma && prev.Kind != TLexKind::kLParen);
      if (!want_value && (routine || declares)) {
        result = std::string(cur.Text);
      } else if (want_value && next.Kind == TLexKind::kEqual && prev.Kind != TLexKind::kColon) {
        // name = [-]literal ;
        std::string value;
        TToken v = tokenizer.Next();
        if (v.Kind == TLexKind::kMinus) {
          value = "-";
          v = tokenizer.Next();
        }
        TToken end = tokenizer.Next();
        // The sign must be absent for True and False: "-5" is a literal, "-True" is not.
        bool literal = v.Kind == TLexKind::kInteger ||
                       (v.Kind == TLexKind::kIdentifier && value.empty() &&
                        (SameTextAscii(v.Text, "True") || SameTextAscii(v.Text, "False")));
        if (literal && end.Kind == TLexKind::kSemicolon) result = value + std::string(v.Text);
        // The value's tokens are used up, so the window jumps: in "A = 5; B = 6;" a match on A
        // goes on with the first semicolon as cur and A as prev.
        prev2 = prev;
        prev = cur;
        cur = end;
        continue;
      }
    }
    prev2 = prev;
    prev = cur;
    cur = next;
  }
  return result;
}

}  // namespace source

namespace source {

namespace {

// Tokens ending this close to the end of a text may read differently once
// more text follows (a comment or string still open, a number before "..").
constexpr std::size_t kUnsettledBytes = 8;

bool IsComment(TLexKind kind) { return kind == TLexKind::kComment || kind == TLexKind::kLineComment; }

}  // namespace

void TDeclarationIndex::Extend(std::string_view text) {
  if (text.size() < scanned_) {  // not the text given before: start over
    tokens_.clear();
    scans_.clear();
    scanned_ = 0;
  }
  tail_.clear();
  tokenizer_.Reset(text);
  // Starts where the settled tokens end, so the tokens that were in the tail are read again, now
  // with the text that follows them.
  tokenizer_.Restore({scanned_, 0});
  for (bool settled = true;;) {
    const TToken t = tokenizer_.Next();
    if (t.Kind == TLexKind::kEof) break;
    const std::size_t end = tokenizer_.Save().pos;
    // Stored as offsets, not views, because each lookup brings its own view of the text; Step cuts
    // the token out of whichever text it is given.
    const Token token{t.Kind, t.Keyword, static_cast<std::uint32_t>(end - t.Text.size()),
                      static_cast<std::uint32_t>(t.Text.size())};
    // Once false it stays false, which keeps tokens_ an unbroken prefix ending at scanned_. In a
    // text of 100 bytes a token ending at 92 is settled; one ending at 93 goes to the tail with
    // all after it.
    settled = settled && end + kUnsettledBytes <= text.size();
    if (settled) {
      tokens_.push_back(token);
      scanned_ = end;
    } else {
      tail_.push_back(token);
    }
  }
}

// One turn of FindDeclaration's loop on the token the scan is at; false
// (and the scan unchanged) when it needs a token at() does not give, or the
// scan is at the end.
template <typename TokenAt>
bool TDeclarationIndex::Step(Scan& scan, std::string_view text, std::string_view name, bool want_value,
                             const TokenAt& at) {
  const Token* cur = at(scan.cur);
  if (!cur || cur->kind == TLexKind::kEof) return false;
  const auto text_of = [&](const Token* t) { return text.substr(t->start, t->size); };
  std::size_t j = scan.next;
  const Token* next = at(j++);
  while (next && IsComment(next->kind)) next = at(j++);
  // Leaves before scan is written, so the same turn can be repeated in full once more tokens are
  // there.
  if (!next) return false;
  std::optional<std::string> result = scan.result;
  if (cur->kind == TLexKind::kIdentifier && SameTextAscii(text_of(cur), name)) {
    const Token* prev = scan.prev ? at(*scan.prev) : nullptr;
    const TLexKind prev_kind = prev ? prev->kind : TLexKind::kNone;
    const int prev_keyword = prev ? prev->keyword : 0;
    const bool routine = prev_keyword == kw::kProcedure || prev_keyword == kw::kFunction;
    const bool declares = next->kind == TLexKind::kEqual || next->kind == TLexKind::kColon ||
                          (next->kind == TLexKind::kComma && prev_kind != TLexKind::kLParen);
    if (!want_value && (routine || declares)) {
      result = std::string(text_of(cur));
    } else if (want_value && next->kind == TLexKind::kEqual && prev_kind != TLexKind::kColon) {
      // name = [-]literal ;
      std::string value;
      const Token* v = at(j++);
      if (v && v->kind == TLexKind::kMinus) {
        value = "-";
        v = at(j++);
      }
      const Token* end = v ? at(j++) : nullptr;
      if (!end) return false;
      const bool literal = v->kind == TLexKind::kInteger ||
                           (v->kind == TLexKind::kIdentifier && value.empty() &&
                            (SameTextAscii(text_of(v), "True") || SameTextAscii(text_of(v), "False")));
      if (literal && end->kind == TLexKind::kSemicolon) result = value + std::string(text_of(v));
      scan.result = std::move(result);
      scan.prev = scan.cur;
      // j is one past the last token read, so j - 1 is next, or end after a value: the same token
      // FindDeclaration makes cur.
      scan.cur = j - 1;
      scan.next = j;
      return true;
    }
  }
  scan.result = std::move(result);
  scan.prev = scan.cur;
  scan.cur = j - 1;
  scan.next = j;
  return true;
}

std::optional<std::string> TDeclarationIndex::Find(std::string_view text, std::string_view name, bool want_value) {
  // Must come before the lookup in scans_: Extend may clear that map, which would leave the
  // reference below dangling.
  Extend(text);
  // The prefix keeps the two kinds of lookup apart and the name is folded to ASCII upper case: Foo
  // gives "vFOO" or "dFOO".
  std::string key(1, want_value ? 'v' : 'd');
  for (char c : name) key += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  Scan& settled = scans_[key];
  const auto settled_at = [&](std::size_t i) -> const Token* { return i < tokens_.size() ? &tokens_[i] : nullptr; };
  while (Step(settled, text, name, want_value, settled_at)) {
  }
  // The rest as FindDeclaration reads it: the last tokens, then the end.
  static constexpr Token kEnd{TLexKind::kEof, 0, 0, 0};
  // Numbers the tail on from tokens_, so a scan's positions hold in both. Past the tail it gives
  // kEnd without limit, so Step gets no null here and stops when cur reaches the end.
  const auto any_at = [&](std::size_t i) -> const Token* {
    if (i < tokens_.size()) return &tokens_[i];
    i -= tokens_.size();
    return i < tail_.size() ? &tail_[i] : &kEnd;
  };
  // A copy, since tail tokens may read differently next time; what they add to the result must not
  // enter the stored scan.
  Scan scan = settled;
  while (Step(scan, text, name, want_value, any_at)) {
  }
  return scan.result;
}

}  // namespace source
