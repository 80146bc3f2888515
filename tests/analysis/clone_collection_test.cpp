// Collection of clone codes: which tokens reach the array, where statements
// open, and how resolved identifiers replace their codes.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "analysis_fixture.h"
#include "source/keywords.h"

namespace analysis::testing {
namespace {

// Plays a statement part as the parser hands it over: "!" is MarkBlockStart,
// "^" SetNewStatement(true), every other word a token read. Returns the
// statements as "[token texts]".
std::string PlayStatements(const std::string& script) {
  TCloneCodeManager clones;
  auto* sub = model::CreateProcFromPool("P", At(0, 0), 21);
  auto tokenizer = source::CreateTokenizer();
  std::vector<std::string> texts;  // text of each code in the array
  std::istringstream in(script);
  std::string word;
  while (in >> word) {
    if (word == "!") {
      clones.MarkBlockStart();
    } else if (word == "^") {
      clones.SetNewStatement(true);
    } else {
      tokenizer->Reset(word);
      source::TToken t = tokenizer->Next();
      const int before = clones.TokenCount();
      clones.AddToken(0, 0, sub, static_cast<int>(t.Kind), t.Keyword);
      if (clones.TokenCount() > before) texts.push_back(word);
    }
  }
  std::string out;
  if (clones.Modules().empty()) return out;
  const_cast<TCloneModule&>(clones.Modules().back()).CloseAt(clones.TokenCount() - 1);
  for (const TCloneSub& s : clones.Modules().back().Subs) {
    for (std::size_t k = 0; k < s.Statements.size(); ++k) {
      const std::int32_t first = s.Statements[k].FirstToken;
      out += "[";
      for (int i = first; i <= s.StatementLast(k); ++i)
        out += (i > first ? " " : "") + texts[static_cast<std::size_t>(i)];
      out += "]";
    }
  }
  return out;
}

TEST(AnalysisCloneCollection, StatementsOpenWhereTheParserBeginsThem) {
  struct Case {
    const char* script;
    const char* expected;
  } const cases[] = {
      // begin x := 1; y := 2 end: ";", begin and end never reach the array.
      {"! x ^ := 1 ; ^ y ^ := 2 end", "[x := 1][y := 2]"},
      {"! if ^ a then b ^ := 1 else c ^ := 2", "[if a then][b := 1 else][c := 2]"},
      // The begin after then cancels the request; the block opens at b.
      {"! if ^ a then begin ^ b ^ := 1 end", "[if a then][b := 1]"},
      {"! x ^ := 0 ; ^ while c do x ^ := 1", "[x := 0][while c do x := 1]"},
      {"! for ^ i := 1 to 2 do begin ^ x ^ := 1 ; ^ y ^ := 2 end", "[for i := 1 to 2 do][x := 1][y := 2]"},
      {"! begin ^ x ^ := 1 end end", "[x := 1]"},
      // A request right after an opened statement is dropped; a second one opens.
      {"! a ^ b ^ c", "[a b][c]"},
      // An ignored token between request and token cancels the request.
      {"! a ; ^ ; b", "[a b]"},
      // Without any request the tokens belong to no statement.
      {"a := 1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(c.expected, PlayStatements(c.script));
  }
}

TEST(AnalysisCloneCollection, TokenCodes) {
  namespace kw = source::kw;
  EXPECT_EQ(22u, Token2CloneToken(2, 0));
  EXPECT_EQ(22u, Token2CloneToken(2, kw::kOverride));  // a directive word is an identifier
  EXPECT_EQ(0u, Token2CloneToken(2, kw::kBegin));
  EXPECT_EQ(0u, Token2CloneToken(2, kw::kEnd));
  EXPECT_EQ(0u, Token2CloneToken(2, kw::kVar));
  EXPECT_EQ(50u, Token2CloneToken(2, kw::kThen));
  EXPECT_EQ(26u, Token2CloneToken(2, kw::kIs));
  EXPECT_EQ(55u, Token2CloneToken(2, kw::kWith));
  EXPECT_EQ(35u, Token2CloneToken(5, 0));  // both number kinds share a code
  EXPECT_EQ(35u, Token2CloneToken(6, 0));
  EXPECT_EQ(49u, Token2CloneToken(3, 0));
  EXPECT_EQ(0u, Token2CloneToken(16, 0));   // ";"
  EXPECT_EQ(0u, Token2CloneToken(7, 0));    // comment
  EXPECT_EQ(4u, Token2CloneToken(14 | 0x80, 0));  // only the low seven bits count
}

// Every lexical kind other than a word: distinct symbols keep distinct codes.
TEST(AnalysisCloneCollection, SymbolCodes) {
  struct Case {
    int lexical_kind;
    const char* token;
    unsigned code;
  };
  const Case kCases[] = {
      {0, "none", 0},  {1, "end of input", 0}, {4, "odd character", 0}, {8, ":", 8},   {9, "=", 17},
      {10, "(", 29},   {11, ")", 45},          {12, "[", 27},           {13, "]", 43},  {14, ":=", 4},
      {15, "^", 6},    {17, "..", 13},         {18, ",", 9},            {19, "//", 0},  {20, "\\", 0},
      {21, ".", 12},   {22, "/", 11},          {23, "*", 32},           {24, "+", 40},  {25, "-", 30},
      {26, "<", 28},   {27, ">", 44},          {28, "@", 5},            {29, "beyond the kinds", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.token);
    EXPECT_EQ(c.code, Token2CloneToken(c.lexical_kind, 0));
  }
}

class AnalysisCloneIdentifiers : public AnalysisTest {};

TEST_F(AnalysisCloneIdentifiers, ResolvedIdentifiersBecomeTheirTypes) {
  auto* integer = model::CreateTypeFromPool("Integer", At(1, 0), 19, 17);
  auto* a = model::CreateVarFromPool("a", At(0, 1), 22);
  auto* b = model::CreateVarFromPool("b", At(0, 1), 22);
  a->SetTypeElement(integer);
  b->SetTypeElement(integer);
  auto* sub = model::CreateProcFromPool("P", At(0, 0), 21);
  TCloneCodeManager clones;
  clones.MarkBlockStart();
  clones.AddToken(0, 2, sub, 2, 0);
  clones.ReplaceIdentifierCode(a, 0);
  clones.AddToken(0, 2, sub, 14, 0);
  clones.AddToken(0, 2, sub, 2, 0);
  clones.AddToken(0, 2, sub, 16, 0);     // the parser read one past b
  clones.ReplaceIdentifierCode(b, 0);
  const TCloneCode id = clones.IdentityCode(integer);
  EXPECT_GE(id, kFirstIdentityCode);
  ASSERT_EQ(3, clones.TokenCount());
  EXPECT_EQ(id, clones.Code(0));
  EXPECT_EQ(4u, clones.Code(1));
  EXPECT_EQ(id, clones.Code(2));
}

TEST_F(AnalysisCloneIdentifiers, UnreportedModuleLeavesCodesAlone) {
  // Fault mended: a resolution while another (unreported) module is parsed
  // must not overwrite the last reported module's codes.
  auto* integer = model::CreateTypeFromPool("Integer", At(1, 0), 19, 17);
  auto* v = model::CreateVarFromPool("v", At(3, 1), 22);
  v->SetTypeElement(integer);
  auto* sub = model::CreateProcFromPool("P", At(0, 0), 21);
  TCloneCodeManager clones;
  clones.AddToken(0, 2, sub, 2, 0);
  clones.ReplaceIdentifierCode(v, 3);
  EXPECT_EQ(22u, clones.Code(0));
  // An unresolved identifier keeps its code; a procedure without type gives 0.
  auto* proc = model::CreateProcFromPool("Q", At(0, 5), 21);
  clones.ReplaceIdentifierCode(proc, 0);
  EXPECT_EQ(0u, clones.Code(0));
}

TEST_F(AnalysisCloneIdentifiers, FieldInstancesUseTheirDeclaration) {
  auto* field = model::CreateFieldFromPool("F", At(0, 1), 21, 28, false);
  auto* instance = model::CreateFieldInstanceFromPool(field, At(0, 2));
  auto* sub = model::CreateProcFromPool("P", At(0, 0), 21);
  TCloneCodeManager clones;
  clones.AddToken(0, 2, sub, 2, 0);
  clones.ReplaceIdentifierCode(instance, 0);
  EXPECT_GE(clones.Code(0), kFirstIdentityCode);
  EXPECT_EQ(clones.IdentityCode(field), clones.Code(0));
  EXPECT_EQ(0u, clones.IdentityCode(instance));
}

// Identities are numbered as first met, one code each however many there
// are and in whatever order they come back (the table grows past 512).
TEST_F(AnalysisCloneIdentifiers, EachIdentityKeepsOneCodeOfItsOwn) {
  constexpr int kTypes = 3000;
  std::vector<model::TPascalType*> types;
  std::vector<model::TPascalVariable*> vars;
  for (int i = 0; i < kTypes; ++i) {
    types.push_back(model::CreateTypeFromPool("T" + std::to_string(i), At(1, i), 19, 17));
    auto* v = model::CreateVarFromPool("v" + std::to_string(i), At(0, i), 22);
    v->SetTypeElement(types.back());
    vars.push_back(v);
  }
  auto* sub = model::CreateProcFromPool("P", At(0, 0), 21);
  TCloneCodeManager clones;
  // Each type is met three times: in order, in reverse, and in a stride.
  std::vector<int> order;
  for (int i = 0; i < kTypes; ++i) order.push_back(i);
  for (int i = kTypes - 1; i >= 0; --i) order.push_back(i);
  for (int i = 0; i < kTypes; ++i) order.push_back((i * 7) % kTypes);
  for (int i : order) {
    clones.AddToken(0, 2, sub, 2, 0);
    clones.ReplaceIdentifierCode(vars[static_cast<std::size_t>(i)], 0);
  }
  ASSERT_EQ(static_cast<int>(order.size()), clones.TokenCount());
  for (std::size_t k = 0; k < order.size(); ++k) {
    const int i = order[k];
    SCOPED_TRACE(::testing::Message() << "token " << k << " type " << i);
    ASSERT_EQ(kFirstIdentityCode + static_cast<TCloneCode>(i), clones.Code(k));
    ASSERT_EQ(clones.Code(k), clones.IdentityCode(types[static_cast<std::size_t>(i)]));
  }
}

// The end of the parse trims the arrays: every code and statement stays,
// and a token after it still lands.
TEST_F(AnalysisCloneIdentifiers, EndingTheCollectionKeepsEveryToken) {
  auto* integer = model::CreateTypeFromPool("Integer", At(1, 0), 19, 17);
  auto* v = model::CreateVarFromPool("v", At(0, 1), 22);
  v->SetTypeElement(integer);
  auto* sub = model::CreateProcFromPool("P", At(0, 0), 21);
  TCloneCodeManager clones;
  for (int i = 0; i < 150; ++i) {
    clones.SetNewStatement(i % 3 == 0);
    clones.AddToken(0, i, sub, i % 2 == 0 ? 2 : 14, 0);
    if (i % 10 == 0) clones.ReplaceIdentifierCode(v, 0);
  }
  std::vector<TCloneCode> before;
  for (int k = 0; k < clones.TokenCount(); ++k) before.push_back(clones.Code(k));
  ASSERT_EQ(1u, clones.Modules().size());
  const std::size_t statements = clones.Modules()[0].Subs.at(0).Statements.size();
  clones.EndCollection();
  EXPECT_TRUE(clones.Narrowed());
  std::vector<TCloneCode> after;
  for (int k = 0; k < clones.TokenCount(); ++k) after.push_back(clones.Code(k));
  EXPECT_EQ(before, after);  // the one identity was the first met: its code stays
  EXPECT_EQ(statements, clones.Modules()[0].Subs.at(0).Statements.size());
  clones.AddToken(0, 151, sub, 2, 0);
  ASSERT_EQ(151, clones.TokenCount());
  EXPECT_EQ(22u, clones.Code(150));
}

// The identity table goes with the end of the parse; a resolution after it
// must not reuse a code the array already holds, or unrelated runs match.
TEST_F(AnalysisCloneIdentifiers, AResolutionAfterTheEndGetsAFreshCode) {
  std::vector<model::TPascalVariable*> vars;
  for (int i = 0; i < 3; ++i) {
    auto* type = model::CreateTypeFromPool("T" + std::to_string(i), At(1, i), 19, 17);
    vars.push_back(model::CreateVarFromPool("v" + std::to_string(i), At(0, i), 22));
    vars.back()->SetTypeElement(type);
  }
  auto* sub = model::CreateProcFromPool("P", At(0, 0), 21);
  TCloneCodeManager clones;
  for (int i = 0; i < 2; ++i) {
    clones.AddToken(0, 2, sub, 2, 0);
    clones.ReplaceIdentifierCode(vars[static_cast<std::size_t>(i)], 0);
  }
  const TCloneCode met = clones.IdentityCode(vars[0]->GetTypeElement());
  ASSERT_GE(met, kFirstIdentityCode);
  clones.EndCollection();
  EXPECT_EQ(0u, clones.IdentityCode(vars[0]->GetTypeElement()));
  for (int i : {2, 0}) {
    clones.AddToken(0, 3, sub, 2, 0);
    clones.ReplaceIdentifierCode(vars[static_cast<std::size_t>(i)], 0);
  }
  ASSERT_EQ(4, clones.TokenCount());
  std::vector<TCloneCode> codes;
  for (int k = 0; k < 4; ++k) codes.push_back(clones.Code(k));
  EXPECT_EQ(4u, std::set<TCloneCode>(codes.begin(), codes.end()).size());
  EXPECT_EQ(clones.IdentityCode(vars[2]->GetTypeElement()), codes[2]);
}

// The end of the parse numbers the identities in the array anew, densely,
// and holds the codes in 16 bits when the highest fits: a code cut to 16
// bits would make unrelated identities (or one and a plain token) equal.
TEST_F(AnalysisCloneIdentifiers, CodesAreHeldIn16BitsOnlyWhenEveryOneFits) {
  constexpr int kFit = 65536 - static_cast<int>(kFirstIdentityCode);  // identities 57..65535
  struct Case {
    int kept;  // identities in the array
    bool narrowed;
  } const kCases[] = {{kFit, true}, {kFit + 1, false}};
  std::vector<model::TPascalVariable*> vars;
  for (int i = 0; i < kFit + 1; ++i) {
    auto* type = model::CreateTypeFromPool("T", At(1, i), 19, 17);
    vars.push_back(model::CreateVarFromPool("v", At(0, i), 22));
    vars.back()->SetTypeElement(type);
  }
  auto* sub = model::CreateProcFromPool("P", At(0, 0), 21);
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.kept << " identities");
    TCloneCodeManager clones;
    // Each identity twice, then a plain token.
    for (int i = 0; i < c.kept; ++i) {
      for (int twice = 0; twice < 2; ++twice) {
        clones.AddToken(0, 2, sub, 2, 0);
        clones.ReplaceIdentifierCode(vars[static_cast<std::size_t>(i)], 0);
      }
      clones.AddToken(0, 2, sub, 14, 0);
    }
    clones.EndCollection();
    EXPECT_EQ(c.narrowed, clones.Narrowed());
    ASSERT_EQ(3 * c.kept, clones.TokenCount());
    std::set<TCloneCode> seen;
    for (int i = 0; i < c.kept; ++i) {
      const TCloneCode code = clones.Code(3 * i);
      ASSERT_GE(code, kFirstIdentityCode);
      ASSERT_EQ(code, clones.Code(3 * i + 1));
      ASSERT_EQ(4u, clones.Code(3 * i + 2));
      ASSERT_TRUE(seen.insert(code).second) << "identity " << i;
    }
  }
}

// A stretch closed during the parse: the subprograms noted as left out
// go with their tokens, and the identities of what stays are numbered
// densely, so identities met only in left-out code never widen the array
// (a large run met more than 65,535 of them and held 32 bits a token to
// the end of its parse). A resolution after the close lands on the closed
// token with the code its identity has there.
TEST_F(AnalysisCloneIdentifiers, ClosingAStretchLeavesOutNotedSubprogramsAndNumbersDensely) {
  constexpr int kLeftOutIdentities = 70000;
  std::vector<model::TPascalVariable*> vars;
  for (int i = 0; i < kLeftOutIdentities + 2; ++i) {
    auto* type = model::CreateTypeFromPool("T", At(1, i), 19, 17);
    vars.push_back(model::CreateVarFromPool("v", At(0, i), 22));
    vars.back()->SetTypeElement(type);
  }
  auto* kept = model::CreateProcFromPool("P", At(0, 0), 21);
  auto* short_one = model::CreateProcFromPool("Q", At(0, 1), 21);
  TCloneCodeManager clones;
  auto add = [&](model::TAbsSubprog* sub, int module, model::TPascalVariable* v) {
    clones.AddToken(static_cast<std::int16_t>(module), 2, sub, 2, 0);
    clones.ReplaceIdentifierCode(v, module);
  };
  // Module 0: P uses identity 0, Q every other one, P identity 0 again.
  add(kept, 0, vars[0]);
  for (int i = 1; i <= kLeftOutIdentities; ++i) add(short_one, 0, vars[static_cast<std::size_t>(i)]);
  add(kept, 0, vars[0]);
  clones.NoteLeftOut(short_one);
  clones.CloseOpenStretch();
  ASSERT_EQ(2, clones.TokenCount());
  ASSERT_EQ(1u, clones.Modules().size());
  ASSERT_EQ(2u, clones.Modules()[0].Subs.size());  // P before and after Q
  EXPECT_EQ(kept, clones.Modules()[0].Subs[1].Subprogram);
  EXPECT_EQ(1, clones.Modules()[0].Subs[1].FirstToken);
  EXPECT_EQ(kFirstIdentityCode, clones.Code(0));
  EXPECT_EQ(kFirstIdentityCode, clones.Code(1));
  EXPECT_TRUE(clones.Narrowed());
  // Module 1, open: a new identity as first met, then an identifier not
  // resolved yet.
  add(kept, 1, vars[kLeftOutIdentities + 1]);
  clones.AddToken(1, 3, kept, 2, 0);
  EXPECT_EQ(clones.IdentityCode(vars[kLeftOutIdentities + 1]->GetTypeElement()), clones.Code(2));
  clones.CloseOpenStretch();
  ASSERT_EQ(4, clones.TokenCount());
  ASSERT_EQ(2u, clones.Modules().size());
  EXPECT_EQ(2, clones.Modules()[1].FirstToken);
  EXPECT_EQ(kFirstIdentityCode + 1, clones.Code(2));
  EXPECT_EQ(CloneCode(TCloneToken::kIdentifier), clones.Code(3));
  EXPECT_TRUE(clones.Narrowed());
  // A late resolution of module 1's last identifier.
  clones.ReplaceIdentifierCode(vars[kLeftOutIdentities + 1], 1);
  EXPECT_EQ(clones.Code(2), clones.Code(3));
  clones.EndCollection();
  EXPECT_TRUE(clones.Narrowed());
  EXPECT_EQ(4, clones.TokenCount());
}

// The array grows while the codes are held in 16 bits: every code fed
// stays where it was across each regrowth.
TEST_F(AnalysisCloneIdentifiers, ArrayGrowsInSteps) {
  auto* sub = model::CreateProcFromPool("P", At(0, 0), 21);
  TCloneCodeManager clones;
  constexpr int kCount = 2 * TCloneCodeManager::kGrowBy + 1;
  for (int i = 0; i < kCount; ++i) clones.AddToken(0, 1, sub, i % 3 == 0 ? 2 : 14, 0);
  EXPECT_TRUE(clones.Narrowed());
  ASSERT_EQ(kCount, clones.TokenCount());
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(i % 3 == 0 ? 22u : 4u, clones.Code(i)) << "token " << i;
}

}  // namespace
}  // namespace analysis::testing
