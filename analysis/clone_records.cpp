/*
 * Turns scanned tokens into the small codes that clone detection compares, keeps the index ranges
 * that cut the token array into statements, subprograms and modules, and orders the similar pairs
 * found. The ranges hold indexes only, so tokens have to be fed in array order. A new subprogram
 * closes the one before it, and closing the module closes the last. Ends are inclusive.
 */
#include "analysis/clone_records.h"

#include "foundation/string_utils.h"
#include "source/keywords.h"
#include "source/tokenizer.h"

namespace analysis {

namespace {

// Clone codes of the reserved words that count (and of as, in, is, on);
// every other reserved word is left out, a directive word is an identifier.
struct KeywordCode {
  int keyword;
  TCloneToken code;
};
namespace kw = source::kw;
using C = TCloneToken;
constexpr KeywordCode kKeywordCodes[] = {
    {kw::kAnd, C::kAnd}, {kw::kAs, C::kAs}, {kw::kCase, C::kCase}, {kw::kDiv, C::kDiv}, {kw::kDo, C::kDo},
    {kw::kDownto, C::kDownto}, {kw::kElse, C::kElse}, {kw::kExcept, C::kExcept}, {kw::kFinally, C::kFinally},
    {kw::kFor, C::kFor}, {kw::kGoto, C::kGoto}, {kw::kIf, C::kIf}, {kw::kIn, C::kIn},
    {kw::kInherited, C::kInherited}, {kw::kIs, C::kIs}, {kw::kMod, C::kMod}, {kw::kNil, C::kNil},
    {kw::kNot, C::kNot}, {kw::kOf, C::kOf}, {kw::kOn, C::kOn}, {kw::kOr, C::kOr}, {kw::kRaise, C::kRaise},
    {kw::kRepeat, C::kRepeat}, {kw::kShl, C::kShl}, {kw::kShr, C::kShr}, {kw::kString, C::kString},
    {kw::kThen, C::kThen}, {kw::kTo, C::kTo}, {kw::kTry, C::kTry}, {kw::kUntil, C::kUntil}, {kw::kWhile, C::kWhile},
    {kw::kWith, C::kWith}, {kw::kXor, C::kXor},
};

// The code of a token other than a word; comments, ";", the backslash and
// characters that start no token are left out.
constexpr TCloneToken CloneTokenOfKind(source::TLexKind kind) {
  using L = source::TLexKind;
  switch (kind) {
    // This is a literal in the source and gets 49; the reserved word string goes through the
    // keyword table and gets 48, so the two never match.
    case L::kString: return C::kLiteral;
    case L::kInteger: case L::kReal: return C::kNumber;
    case L::kColon: return C::kColon;
    case L::kEqual: return C::kEqual;
    case L::kLParen: return C::kLParen;
    case L::kRParen: return C::kRParen;
    case L::kLBracket: return C::kLBracket;
    case L::kRBracket: return C::kRBracket;
    case L::kAssign: return C::kAssign;
    case L::kCaret: return C::kCaret;
    case L::kDotDot: return C::kDotDot;
    case L::kComma: return C::kComma;
    case L::kDot: return C::kDot;
    case L::kSlash: return C::kSlash;
    case L::kStar: return C::kStar;
    case L::kPlus: return C::kPlus;
    case L::kMinus: return C::kMinus;
    case L::kLess: return C::kLess;
    case L::kGreater: return C::kGreater;
    case L::kAt: return C::kAt;
    default: return C::kIgnored;
  }
}

}  // namespace

TCloneCode Token2CloneToken(int lexical_kind, int keyword_code) {
  // Only the low seven bits choose the code, so a kind with higher bits set is treated like the
  // plain one.
  const int kind = lexical_kind & 0x7F;
  if (kind == static_cast<int>(source::TLexKind::kIdentifier)) {
    if (keyword_code == source::kw::kNoKeyword) return CloneCode(C::kIdentifier);
    // The table is searched before IsRealKeyword is asked, so a listed word keeps its own code
    // whatever that says. A real keyword without an entry, such as begin, falls through to 0.
    for (const KeywordCode& k : kKeywordCodes)
      if (k.keyword == keyword_code) return CloneCode(k.code);
    return CloneCode(source::IsRealKeyword(keyword_code) ? C::kIgnored : C::kIdentifier);
  }
  if (kind > static_cast<int>(source::TLexKind::kAt)) return CloneCode(C::kIgnored);
  return CloneCode(CloneTokenOfKind(static_cast<source::TLexKind>(kind)));
}

// Only the start is stored. With statements at 10 and 14 and a close at 20, StatementLast gives 13
// and 20.
void TCloneSub::AddStatement(std::int32_t first_token, std::int32_t line) {
  Statements.emplace_back(first_token, line);
}

// A closed entry gets no more statements or subprograms: the room the
// list grew ahead goes now, not at the end of the parse.
void TCloneSub::CloseAt(std::int32_t index) {
  LastToken = index;
  Statements.shrink_to_fit();
}

void TCloneModule::CloseAt(std::int32_t index) {
  LastToken = index;
  // Earlier subprograms were closed when their successor began, so only the last is still open
  // here.
  if (!Subs.empty()) Subs.back().CloseAt(index);
  Subs.shrink_to_fit();
}

void TCloneModule::AddTokenToSub(model::TAbsSubprog* subprogram, std::int32_t line, bool open_statement,
                                 std::int32_t index) {
  // Only the last entry is looked at: tokens of A, then B, then A again make three entries, which
  // keeps each one contiguous. If B's first token is 30, A ends at 29.
  if (Subs.empty() || Subs.back().Subprogram != subprogram) {
    if (!Subs.empty()) Subs.back().CloseAt(index - 1);
    Subs.emplace_back(subprogram, index);
  }
  if (open_statement) Subs.back().AddStatement(index, line);
}

// Returns a negative, zero or positive value. Both subprograms of each pair must be set, since the
// tie-breaks read through them unchecked.
int SortBlockResults(const TBlockResult* a, const TBlockResult* b) {
  if (!a || !b) return 0;
  // Compared exactly, without a tolerance, which would make the order intransitive. Identical
  // pairs, at 0, come first.
  if (a->Percentage != b->Percentage) return a->Percentage < b->Percentage ? -1 : 1;
  if (int c = foundation::CompareText(a->Subprogram1->GetModuleName(), b->Subprogram1->GetModuleName())) return c;
  if (int c = foundation::CompareText(a->Subprogram2->GetName(), b->Subprogram2->GetName())) return c;
  if (a->FirstLine1 != b->FirstLine1) return a->FirstLine1 < b->FirstLine1 ? -1 : 1;
  if (a->FirstLine2 != b->FirstLine2) return a->FirstLine2 < b->FirstLine2 ? -1 : 1;
  // Ties: module indexes, then names.
  const int m1a = a->Subprogram1->GetModuleIndex(), m1b = b->Subprogram1->GetModuleIndex();
  // Reached when the names and lines above agree, for example in two modules whose names compare
  // equal.
  if (m1a != m1b) return m1a < m1b ? -1 : 1;
  const int m2a = a->Subprogram2->GetModuleIndex(), m2b = b->Subprogram2->GetModuleIndex();
  if (m2a != m2b) return m2a < m2b ? -1 : 1;
  if (int c = foundation::CompareText(a->Subprogram1->GetQualifiedName(), b->Subprogram1->GetQualifiedName()))
    return c;
  return foundation::CompareText(a->Subprogram2->GetQualifiedName(), b->Subprogram2->GetQualifiedName());
}

}  // namespace analysis
