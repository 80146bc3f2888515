// The expression model: classification, texts, sub-expressions and values.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "expression_fixture.h"

namespace analysis::testing {
namespace {

using E = TExprToken;

std::string Kinds(const TExpression& e) {
  std::string out;
  for (E k : e.TokenKinds()) out += (out.empty() ? "" : " ") + GetRealExprTokenStr(k);
  return out;
}

class AnalysisExpression : public ExpressionTest {};

TEST_F(AnalysisExpression, ClassifiesParenthesesAndJoinsComparisons) {
  EXPECT_EQ("etSymbol ( etSymbol ) + ( etSymbol )", Kinds(*Expr("Foo ( a ) + ( b )", 1, 4)));
  TExpression* e = Expr("Foo ( a ) + ( b )", 1, 4);
  EXPECT_EQ(E::etFuncLParen, e->TokenKinds()[1]);
  EXPECT_EQ(E::etFuncRParen, e->TokenKinds()[3]);
  EXPECT_EQ(E::etLeftParen, e->TokenKinds()[5]);
  EXPECT_EQ(E::etRightParen, e->TokenKinds()[7]);
  manager_.AddTokenChars("a<>b");
  TExpression* ne = manager_.NewExpression(At(0, 1), nullptr, 0, 8);
  ASSERT_EQ(3, ne->TokenCount());
  EXPECT_EQ("<>", ne->TokenTexts()[1]);
  EXPECT_EQ(E::etNotEqual, ne->TokenKinds()[1]);
  TExpression* ge = Expr("a > = b", 1, 8);
  EXPECT_EQ(">=", ge->TokenTexts()[1]);
  EXPECT_EQ(E::etGreaterOrEqual, ge->TokenKinds()[1]);
  TExpression* le = Expr("a <= b", 1, 8);  // a joined text is split first
  EXPECT_EQ(E::etLessOrEqual, le->TokenKinds()[1]);
}

TEST_F(AnalysisExpression, DisplayTexts) {
  EXPECT_EQ("List.Count-1", Expr("List . Count - 1", 1, 11)->GetDisplayText());
  EXPECT_EQ("a and not b", Expr("a and not b", 1, 8)->GetDisplayText());
  EXPECT_EQ("Foo(a)+(b)", Expr("Foo ( a ) + ( b )", 1, 4)->GetDisplayText());
  EXPECT_EQ("a*b", Expr("a * b", 1, 4)->GetDisplayText());
}

TEST_F(AnalysisExpression, AttachElementGivesTheLastUnresolvedNamesake) {
  auto* a = IntVar("a");
  manager_.AddToken("a");
  manager_.AddToken("+");
  manager_.AddToken("A");
  manager_.AttachElement(a);
  manager_.AttachElement(IntVar("zz"));  // no token of that name: nothing changes
  TExpression* e = manager_.NewExpression(At(0, 1), nullptr, 0, 4);
  EXPECT_EQ(nullptr, e->TokenObjects()[0]);
  EXPECT_EQ(a, e->TokenObjects()[2]);
  EXPECT_FALSE(manager_.HasTokens());
}

TEST_F(AnalysisExpression, AttachElementIgnoresTheCaseOfLettersOnly) {
  // Bytes apart by the case bit that are no letters ('_' and DEL, '1' and
  // DC1) are different characters.
  struct Case {
    const char* name;
    const char* token;
    bool attached;
  } const cases[] = {
      {"Count", "COUNT", true}, {"my_var", "MY_VAR", true}, {"x1", "X1", true},  {"ab", "ab", true},
      {"a_b", "a\x7F" "b", false}, {"x1", "x\x11", false}, {"ab", "abc", false}, {"ab", "ac", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.token);
    auto* v = IntVar(c.name);
    manager_.AddToken(c.token);
    manager_.AttachElement(v);
    TExpression* e = manager_.NewExpression(At(0, 1), nullptr, 0, 4);
    ASSERT_EQ(1, e->TokenCount());
    EXPECT_EQ(c.attached ? v : nullptr, e->TokenObjects()[0]);
  }
}

// The pending tokens' room is used again: a token stored where a deleted or
// discarded one was gets no element of it.
TEST_F(AnalysisExpression, ATokenStoredAgainHasNoElementOfTheOneBefore) {
  auto* a = IntVar("a");
  manager_.AddToken("a");
  manager_.AttachElement(a);
  manager_.DeleteLastToken();
  manager_.AddToken("a");
  TExpression* e = manager_.NewExpression(At(0, 1), nullptr, 0, 4);
  ASSERT_EQ(1, e->TokenCount());
  EXPECT_EQ(nullptr, e->TokenObjects()[0]);
  for (int i = 0; i < 100; ++i) manager_.AddToken(i % 2 ? "a" : "+");  // past the first room
  manager_.AttachElement(a);
  manager_.DiscardTokens();
  EXPECT_FALSE(manager_.HasTokens());
  manager_.AddToken("b");
  manager_.AddToken("a");
  TExpression* f = manager_.NewExpression(At(0, 2), nullptr, 0, 4);
  ASSERT_EQ(2, f->TokenCount());
  EXPECT_EQ(nullptr, f->TokenObjects()[0]);
  EXPECT_EQ(nullptr, f->TokenObjects()[1]);
}

TEST_F(AnalysisExpression, Values) {
  auto* n = model::CreateConstFromPool("N", At(0, 0), 21, 17);
  n->AddValueElement(Value("3"));
  elements_["N"] = n;
  elements_["Assigned"] = Predefined("Assigned");
  elements_["Ord"] = Predefined("Ord");
  elements_["Length"] = Predefined("Length");
  struct Case {
    const char* words;
    const char* text;
    E kind;
    int value_class;
    std::int64_t int_value;  // read back from the text for an integer
  } const cases[] = {
      {"N + 1", "4", E::etConstInteger, 3, 4},
      {"Assigned ( nil )", "False", E::etConstBoolean, 1, 0},
      {"Ord ( 5 )", "5", E::etConstInteger, 3, 5},
      {"Length ( 'abc' )", "3", E::etConstInteger, 3, 3},
      {"$FF", "255", E::etConstInteger, 3, 255},
      {"1.5 * 2", "3", E::etConstFloat, 2, 0},
      {"( 1 + 2 ) * 3", "9", E::etConstInteger, 3, 9},
      {"- 5 + 2", "-3", E::etConstInteger, 3, -3},
      {"7 div 2", "3", E::etConstInteger, 3, 3},
      {"3 > 2", "True", E::etConstBoolean, 1, 0},
      {"N = 3", "True", E::etConstBoolean, 1, 0},
      {"True and not False", "True", E::etConstBoolean, 1, 0},
      {"'abc'", "'abc'", E::etConstString, 5, 0},
      {"nil", "nil", E::etNil, 4, 0},
      {"1 / 0", "x", E::etSymbol, 0, 0},    // INF stays not constant
      {"1 div 0", "x", E::etSymbol, 0, 0},  // evaluation fails
      {"a + 1", "x", E::etSymbol, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    TExpression* e = Value(c.words);
    EXPECT_EQ(c.text, e->ValueText);
    EXPECT_EQ(c.kind, e->ValueKind);
    EXPECT_EQ(c.value_class, static_cast<int>(e->ValueClass));
    EXPECT_EQ(c.int_value, e->IntValue());
  }
}

TEST_F(AnalysisExpression, EmptyExpressionIsLeftAlone) {
  TExpression* e = manager_.NewExpression(At(0, 1), nullptr, 0, 8);
  Run(0xFFFF);
  EXPECT_EQ("x", e->ValueText);
  EXPECT_TRUE(Findings().empty());
}

TEST_F(AnalysisExpression, CallArgumentsGetTheirRoutineAndPosition) {
  auto* foo = model::CreateProcFromPool("Foo", At(0, 0), 21);
  elements_["Foo"] = foo;
  TExpression* e = Expr("Foo ( 1 , x )", 1, 4);
  Run(0);
  ASSERT_EQ(1u, e->SubExpressions().size());
  const TExpression& args = *e->SubExpressions()[0];
  EXPECT_EQ(ctx::kArgument, args.Context);
  EXPECT_EQ(foo, args.Owner);
  ASSERT_EQ(2u, args.SubExpressions().size());
  EXPECT_EQ(0, args.SubExpressions()[0]->Level);
  EXPECT_EQ(1, args.SubExpressions()[1]->Level);
  EXPECT_EQ(foo, args.SubExpressions()[1]->Owner);
}

// A sub-expression views a run of its parent's tokens: its texts, kinds
// and elements are the same run of each of the parent's three arrays, and
// its sub-expressions view runs of its own.
TEST_F(AnalysisExpression, SubExpressionsViewTheirRunOfTheParentsTokens) {
  elements_["Foo"] = model::CreateFuncFromPool("Foo", At(0, 0), 19);
  elements_["a"] = IntVar("a");
  elements_["b"] = IntVar("b");
  struct Case {
    const char* words;
    std::vector<std::string> subs;  // display texts, depth first
  };
  const Case cases[] = {
      {"Foo ( a , b + 1 ) * ( b - 2 )", {"a,b+1", "a", "b+1", "b-2"}},
      {"a + Foo ( Foo ( b ) , ( a ) ) >= b", {"Foo(b),(a)", "b", "a", "b"}},
      {"( ( a <> 1 ) and ( b <= 2 ) ) or Foo ( a )", {"(a<>1) and (b<=2)", "a<>1", "a", "1", "b<=2", "b", "2", "a"}},
  };
  using TToken = std::tuple<std::string, E, const model::TAbsElement*>;
  auto tokens = [](const TExpression& e) {
    std::vector<TToken> out;
    for (int i = 0; i < e.TokenCount(); ++i) {
      const auto at = static_cast<std::size_t>(i);
      out.emplace_back(std::string(e.TokenTexts()[at]), e.TokenKinds()[at], e.TokenObjects()[at]);
    }
    return out;
  };
  std::vector<TExpression*> made;
  for (const Case& c : cases) made.push_back(Expr(c.words, 1, ctx::kAssignedValue));
  Run(0);
  for (std::size_t n = 0; n < std::size(cases); ++n) {
    SCOPED_TRACE(cases[n].words);
    std::vector<std::string> subs;
    auto walk = [&](auto& self, const TExpression& e) -> void {
      const std::vector<TToken> whole = tokens(e);
      for (const TExpression* sub : e.SubExpressions()) {
        subs.push_back(sub->GetDisplayText());
        const std::vector<TToken> part = tokens(*sub);
        EXPECT_NE(whole.end(), std::search(whole.begin(), whole.end(), part.begin(), part.end()))
            << sub->GetDisplayText();
        self(self, *sub);
      }
    };
    walk(walk, *made[n]);
    EXPECT_EQ(cases[n].subs, subs);
  }
}

TEST_F(AnalysisExpression, FindExpressionLooksInTheImplementationPart) {
  source_.SetModule(2, "V", std::string(20, '\n'), 10);  // implementation from line 10
  auto* here = structures_.Make<model::TIfStructure>(At(0, 5), nullptr);
  auto* interface_only = structures_.Make<model::TIfStructure>(At(2, 3), nullptr);
  auto* nowhere = structures_.Make<model::TIfStructure>(At(4, 3), nullptr);
  EXPECT_EQ(nullptr, manager_.FindExpression(here));  // before the ranges exist
  TExpression* e = Expr("a", 5, ctx::kIfCondition, here);
  Expr("b", 3, ctx::kIfCondition, interface_only, 2);
  Run(0);
  EXPECT_EQ(e, manager_.FindExpression(here));
  EXPECT_EQ(nullptr, manager_.FindExpression(interface_only));
  EXPECT_EQ(nullptr, manager_.FindExpression(nowhere));
}

TEST_F(AnalysisExpression, OnlyValueExpressionsAreTakenForThem) {
  elements_["Foo"] = model::CreateProcFromPool("Foo", At(0, 0), 21);
  TExpression* value = Value("Foo ( 1 , 2 )");
  TExpression* collected = Expr("Foo ( 1 , 2 )", 1, ctx::kAssignedValue);
  Run(0xFFFF);
  ASSERT_FALSE(collected->SubExpressions().empty());
  EXPECT_EQ(value, AsValueExpression(value, &manager_));
  EXPECT_TRUE(value->SubExpressions().empty());  // only its value is kept
  EXPECT_EQ(nullptr, AsValueExpression(collected, &manager_));
  EXPECT_EQ(nullptr, AsValueExpression(collected->SubExpressions()[0], &manager_));
  EXPECT_EQ(nullptr, AsValueExpression(elements_["Foo"], &manager_));
  EXPECT_EQ(nullptr, AsValueExpression(nullptr, &manager_));
  EXPECT_EQ(nullptr, AsValueExpression(value, nullptr));
}

TEST_F(AnalysisExpression, AnAssignedValueAfterItsValueExpressionKeepsItsOwnTokens) {
  // The parser makes the value expression of an assignment and then the
  // assigned value of the same tokens; processing the first replaces the
  // enumeration constant in its tokens, and must not do so in the second's.
  auto* red = model::CreateConstFromPool("Red", At(0, 0), 21, 17);
  red->Flags().Include(model::TElementFlag::kEnumValue);
  red->SetOrdinalValue(2);
  elements_["Red"] = red;
  Feed("Red + 1");
  const TExpression* value = manager_.MakeValueExpression(At(0, 3));
  TExpression* assigned = manager_.NewExpression(At(0, 3), nullptr, 0, ctx::kAssignedValue);
  EXPECT_EQ("3", value->ValueText);
  EXPECT_EQ(nullptr, value->TokenObjects()[0]);
  EXPECT_EQ(red, assigned->TokenObjects()[0]);
  EXPECT_EQ("etSymbol + etConstInteger", Kinds(*assigned));
  EXPECT_EQ("Red+1", assigned->GetDisplayText());
  Run(0xFFFF);
  EXPECT_EQ("3", assigned->ValueText);
  // Tokens that change after the value expression are classified anew.
  Feed("Red");
  manager_.MakeValueExpression(At(0, 4));
  manager_.AddToken("*");
  manager_.AddToken("2");
  EXPECT_EQ("etSymbol * etConstInteger", Kinds(*manager_.NewExpression(At(0, 4), nullptr, 0, ctx::kAssignedValue)));
}

TEST_F(AnalysisExpression, TextsLastUntilTheRunEnds) {
  // Many expressions with texts made while parsing and while processing
  // (values, substituted constants, sub-expressions), read after all of
  // them are done.
  auto* n = model::CreateConstFromPool("N", At(0, 0), 21, 17);
  n->AddValueElement(Value("40 + 2"));
  elements_["N"] = n;
  std::vector<TExpression*> all;
  for (int i = 0; i < 3000; ++i) {
    const std::string word = "Name" + std::to_string(i);
    manager_.NoteStatement(word, nullptr);
    all.push_back(Expr("( " + word + " + N ) * ( 3 + " + std::to_string(i) + " )", i % 100, ctx::kAssignedValue));
  }
  Run(0xFFFF, 4);
  for (int i = 0; i < 3000; ++i) {
    SCOPED_TRACE(i);
    const std::string word = "Name" + std::to_string(i);
    const TExpression& e = *all[static_cast<std::size_t>(i)];
    EXPECT_EQ(word, e.TargetText);
    EXPECT_EQ("(" + word + "+N)*(3+" + std::to_string(i) + ")", e.GetDisplayText());
    ASSERT_EQ(2u, e.SubExpressions().size());
    EXPECT_EQ(word + " + 42", e.SubExpressions()[0]->GetOperandText());
    EXPECT_EQ(std::to_string(3 + i), e.SubExpressions()[1]->ValueText);
  }
}

// The collected token texts are shared between tokens of the same text
// through a table of fixed size: texts of one slot must not be taken for
// each other, and none may outlive the texts a Clear frees. A string
// constant too long for a packed text keeps all its characters.
TEST_F(AnalysisExpression, TokenTextsReadBackThroughSharingAndClear) {
  const std::string long_text = "'" + std::string(70000, 'q') + "'";
  auto collect = [&](const std::string& prefix) {
    std::vector<std::pair<TExpression*, std::string>> made;
    for (int i = 0; i < 6000; ++i) {
      const std::string a = prefix + std::to_string(i), b = prefix + std::to_string(i * 7 % 6000);
      made.emplace_back(Expr(a + " + " + b + " * ( " + a + " )", i % 100, ctx::kAssignedValue), a + "+" + b + "*(" + a + ")");
    }
    manager_.AddToken("s");
    manager_.AddToken(":=");
    manager_.AddToken(long_text);
    made.emplace_back(manager_.NewExpression(At(0, 5), nullptr, 0, ctx::kOther), "s :=" + long_text);
    // Texts of one length that differ only inside: a table that told them
    // apart by their ends alone would take one for the other.
    for (const char* pair : {"aXb aYb", "abcdeXghijkl abcdeYghijkl",
                             "LongIdentifierAAAAPrefix_Suffix LongIdentifierBBBBPrefix_Suffix"}) {
      const std::string words = pair;
      const std::string first = words.substr(0, words.find(' ')), second = words.substr(words.find(' ') + 1);
      made.emplace_back(Expr(first + " + " + second + " + " + first, 6, ctx::kAssignedValue),
                        first + "+" + second + "+" + first);
    }
    return made;
  };
  // Compared without printing: a failure would print the long text.
  auto same = [](const std::string& expected, const std::string& actual) {
    return expected == actual ? std::string("same")
                              : std::to_string(expected.size()) + " != " + std::to_string(actual.size()) + ": " +
                                    actual.substr(0, 40);
  };
  for (const auto& [e, text] : collect("first")) ASSERT_EQ("same", same(text, e->GetDisplayText()));
  manager_.Clear();
  // Other texts first, so that freed memory holds other characters.
  for (int i = 0; i < 3000; ++i) Expr("other" + std::to_string(i) + " - 1", 1, ctx::kAssignedValue);
  for (const auto& [e, text] : collect("first")) ASSERT_EQ("same", same(text, e->GetDisplayText()));
}

// A repeated token text takes its kind from the table that shares the
// texts: a slot that changes hands must change its kind too, also between
// texts of one length and the same ends (an integer and a float here).
TEST_F(AnalysisExpression, SharedTokenTextsKeepTheirOwnKinds) {
  const std::vector<std::string> fixed = {
      "1234567890123456789", "12345678.0123456789", "div",  "Div",   "DIV",  "Divide", "$1F", "31",
      "1.5",                 "2E3",                 "E",    "'ab'",  "''",   "True",   "nil", "Count",
      "'" + std::string(60, 'x') + "'",            "4" + std::string(59, '0'), "shl", "in",  ";", "1..2"};
  std::vector<std::string> texts;
  for (int i = 0; i < 6000; ++i) {
    texts.push_back(fixed[static_cast<std::size_t>(i) % fixed.size()]);
    // Names, integers, floats and strings of one length, so that slots are shared and change hands.
    const std::string n = std::to_string(i);
    texts.push_back(i % 4 == 0 ? "N" + n : i % 4 == 1 ? n + "7" : i % 4 == 2 ? n + ".5" : "'" + n + "'");
  }
  for (std::size_t first = 0; first < texts.size(); first += 3) {
    std::string words;
    for (std::size_t i = first; i < first + 3 && i < texts.size(); ++i) words += (words.empty() ? "" : " ") + texts[i];
    SCOPED_TRACE(words);
    const TExpression* e = Expr(words, 1, ctx::kOther);
    ASSERT_EQ(static_cast<int>(std::min<std::size_t>(3, texts.size() - first)), e->TokenCount());
    for (int i = 0; i < e->TokenCount(); ++i)
      EXPECT_EQ(StrToToken(texts[first + static_cast<std::size_t>(i)]), e->TokenKinds()[static_cast<std::size_t>(i)]);
  }
}

TEST_F(AnalysisExpression, ReleasingTheProcessingKeepsWhatTheReportsRead) {
  // Values computed while processing (on several threads) and a reference
  // linked to a sub-expression: the values stay readable once the
  // processing memory is gone, and the link goes with it.
  model::TPascalVariable* a = IntVar("A");
  elements_["A"] = a;
  a->AddReference(At(0, 7), source::TCodeReferenceKinds{source::TCodeReferenceKind::kRead});
  TExpression* indexed = Expr("A [ 1 ] + x", 7, ctx::kAssignedValue);
  std::vector<TExpression*> sums;
  for (int i = 0; i < 3000; ++i) sums.push_back(Expr("( 3 + " + std::to_string(i) + " ) * 2", i % 100, ctx::kAssignedValue));
  Expr("1 = 1", 3, ctx::kIfCondition);
  Run(0xFFFF, 4);
  ASSERT_NE(nullptr, a->GetReferences()->GetReference(0).Objects);
  const std::vector<std::string> findings = Findings();
  ASSERT_FALSE(findings.empty());
  manager_.ReleaseProcessing();
  EXPECT_EQ(nullptr, a->GetReferences()->GetReference(0).Objects);
  EXPECT_TRUE(indexed->SubExpressions().empty());
  EXPECT_EQ("A[1]+x", indexed->GetDisplayText());
  EXPECT_EQ(findings, Findings());
  for (int i = 0; i < 3000; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::to_string((3 + i) * 2), sums[static_cast<std::size_t>(i)]->ValueText);
  }
}

// Fault mended: Clear emptied the expression list but kept its memory
// ("= {}" assigns an empty initializer list), so a large run's list stayed
// through the whole report phase.
TEST_F(AnalysisExpression, ClearGivesTheListsMemoryBack) {
  for (int i = 0; i < 500; ++i) Expr("a + " + std::to_string(i), i % 50, ctx::kAssignedValue);
  Run(0xFFFF, 2, true);
  manager_.ReleaseProcessing();
  ASSERT_GE(manager_.GetExpressions().capacity(), 500u);
  manager_.Clear();
  EXPECT_TRUE(manager_.GetExpressions().empty());
  EXPECT_EQ(0u, manager_.GetExpressions().capacity());
}

// A run whose findings come from every kind of processing memory: repeated
// expressions and conditions (the repeated-expression check reads the parts
// after the loop), a reference linked to an indexed part, substituted
// constants, over two modules and many expressions.
class ReleaseRun : public ExpressionTest {
 public:
  void TestBody() override {}
  // The findings, then each value, and whether the link is gone.
  std::vector<std::string> Outcome(int threads, bool release_items) {
    auto* n = model::CreateConstFromPool("N", At(0, 0), 21, 17);
    n->AddValueElement(Value("40 + 2"));
    elements_["N"] = n;
    for (const char* name : {"A", "B", "C"}) elements_[name] = IntVar(name);
    auto* a = static_cast<model::TPascalVariable*>(elements_["A"]);
    a->AddReference(At(0, 7), source::TCodeReferenceKinds{source::TCodeReferenceKind::kRead});
    source_.SetModule(1, "V", "x\n");
    Body(1, 0, 99);
    std::vector<TExpression*> all;
    for (int module = 0; module < 2; ++module) {
      all.push_back(Expr("A [ 1 ] + C", 7, ctx::kAssignedValue, nullptr, module));
      for (int i = 0; i < 40; ++i) {
        const std::string line = std::to_string(10 + i % 50);
        all.push_back(Expr("( A * B ) + " + std::to_string(i), 10 + i, ctx::kAssignedValue, nullptr, module));
        all.push_back(Expr("( 3 + " + line + " ) * N", 10 + i, ctx::kAssignedValue, nullptr, module));
      }
      all.push_back(Expr("( A > 0 ) and ( A > 0 )", 60, ctx::kAssignedValue, nullptr, module));
    }
    Run(0xFFFF, threads, release_items);
    std::vector<std::string> out = Findings();
    manager_.ReleaseProcessing();
    for (const TExpression* e : all) out.push_back(std::string(e->ValueText));
    out.push_back(a->GetReferences()->GetReference(0).Objects ? "linked" : "unlinked");
    return out;
  }
};

TEST(AnalysisExpressionRelease, FreeingEachWorkItemAsItEndsKeepsTheFindingsAndValues) {
  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    std::vector<std::vector<std::string>> outcomes;
    for (bool release_items : {false, true}) {
      ReleaseRun run;
      run.SetUp();
      outcomes.push_back(run.Outcome(threads, release_items));
      run.TearDown();
    }
    EXPECT_EQ(outcomes[0], outcomes[1]);
    EXPECT_EQ("unlinked", outcomes[1].back());
  }
}

TEST(AnalysisEvaluateComparison, Sides) {
  EXPECT_EQ("True", EvaluateComparison(E::etGreater, "3 > 2"));
  EXPECT_EQ("False", EvaluateComparison(E::etLessOrEqual, "3 <= 2"));
  EXPECT_EQ("True", EvaluateComparison(E::etEqual, "1.50 = 1.5"));
  EXPECT_EQ("", EvaluateComparison(E::etEqual, "= 1"));
}

}  // namespace
}  // namespace analysis::testing
