#include "analysis/clone_records.h"

#include "foundation/string_utils.h"
#include "source/keywords.h"

namespace analysis {

namespace {

// Clone codes of the reserved words that count (and of as, in, is, on);
// every other reserved word is left out, a directive word is an identifier.
struct KeywordCode {
  int keyword;
  TCloneCode code;
};
namespace kw = source::kw;
constexpr KeywordCode kKeywordCodes[] = {
    {kw::kAnd, 2},     {kw::kAs, 3},       {kw::kCase, 7},      {kw::kDiv, 10},   {kw::kDo, 14},
    {kw::kDownto, 15}, {kw::kElse, 16},    {kw::kExcept, 18},   {kw::kFinally, 19}, {kw::kFor, 20},
    {kw::kGoto, 21},   {kw::kIf, 23},      {kw::kIn, 24},       {kw::kInherited, 25}, {kw::kIs, 26},
    {kw::kMod, 31},    {kw::kNil, 33},     {kw::kNot, 34},      {kw::kOf, 37},    {kw::kOn, 38},
    {kw::kOr, 39},     {kw::kRaise, 41},   {kw::kRepeat, 42},   {kw::kShl, 46},   {kw::kShr, 47},
    {kw::kString, 48}, {kw::kThen, 50},    {kw::kTo, 51},       {kw::kTry, 52},   {kw::kUntil, 53},
    {kw::kWhile, 54},  {kw::kWith, 55},    {kw::kXor, 56},
};

// By lexical kind 0..28; kind 2 (word) is decided by the keyword code.
constexpr TCloneCode kKindCodes[29] = {
    0, 0, 0, 49, 0, 35, 35, 0, 8, 17, 29, 45, 27, 43, 4, 6, 0, 13, 9, 0, 0, 12, 11, 32, 40, 30, 28, 44, 5,
};

}  // namespace

TCloneCode Token2CloneToken(int lexical_kind, int keyword_code) {
  const int kind = lexical_kind & 0x7F;
  if (kind == 2) {
    if (keyword_code == 0) return kIdentifierCode;
    for (const KeywordCode& k : kKeywordCodes)
      if (k.keyword == keyword_code) return k.code;
    return source::IsRealKeyword(keyword_code) ? 0 : kIdentifierCode;
  }
  if (kind < 0 || kind > 28) return 0;
  return kKindCodes[kind];
}

void TCloneSub::AddStatement(std::int32_t first_token, std::int32_t line) {
  if (!Statements.empty()) Statements.back().LastToken = first_token - 1;
  Statements.emplace_back(first_token, line);
}

void TCloneSub::CloseAt(std::int32_t index) {
  LastToken = index;
  if (!Statements.empty()) Statements.back().LastToken = index;
}

void TCloneModule::CloseAt(std::int32_t index) {
  LastToken = index;
  if (!Subs.empty()) Subs.back().CloseAt(index);
}

void TCloneModule::AddTokenToSub(model::TAbsSubprog* subprogram, std::int32_t line, bool open_statement,
                                 std::int32_t index) {
  if (Subs.empty() || Subs.back().Subprogram != subprogram) {
    if (!Subs.empty()) Subs.back().CloseAt(index - 1);
    Subs.emplace_back(subprogram, index);
  }
  if (open_statement) Subs.back().AddStatement(index, line);
}

int SortBlockResults(const TBlockResult* a, const TBlockResult* b) {
  if (!a || !b) return 0;
  if (a->Percentage != b->Percentage) return a->Percentage < b->Percentage ? -1 : 1;
  if (int c = foundation::CompareText(a->Subprogram1->GetModuleName(), b->Subprogram1->GetModuleName())) return c;
  if (int c = foundation::CompareText(a->Subprogram2->GetName(), b->Subprogram2->GetName())) return c;
  if (a->FirstLine1 != b->FirstLine1) return a->FirstLine1 < b->FirstLine1 ? -1 : 1;
  if (a->FirstLine2 != b->FirstLine2) return a->FirstLine2 < b->FirstLine2 ? -1 : 1;
  // Ties: module indexes, then names.
  const int m1a = a->Subprogram1->GetModuleIndex(), m1b = b->Subprogram1->GetModuleIndex();
  if (m1a != m1b) return m1a < m1b ? -1 : 1;
  const int m2a = a->Subprogram2->GetModuleIndex(), m2b = b->Subprogram2->GetModuleIndex();
  if (m2a != m2b) return m2a < m2b ? -1 : 1;
  if (int c = foundation::CompareText(a->Subprogram1->GetQualifiedName(), b->Subprogram1->GetQualifiedName()))
    return c;
  return foundation::CompareText(a->Subprogram2->GetQualifiedName(), b->Subprogram2->GetQualifiedName());
}

}  // namespace analysis
