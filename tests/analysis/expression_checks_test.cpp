// The seven expression checks, the repeated-expression check, progress,
// cancel, a failing expression, and 1 against 8 threads.
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <set>
#include <tuple>

#include "expression_fixture.h"

namespace analysis::testing {
namespace {

// Builds expressions, elements and structures by hand, runs the expression manager over them with
// chosen switches, and compares what it reports. The helpers fill the fixture's shared element
// map, structure lists and manager, so a test prepares everything first, then calls Run, and reads
// the findings last. Tests that need several runs create a new fixture object for each, so nothing
// carries over from one run to the next. The thread and piece tests keep the first run's findings
// as the reference and require the later runs to repeat them in the same order.
class AnalysisExpressionChecks : public ExpressionTest {
 public:
  // A reference on an element: set (with its value expression) or read.
  void Set(model::TAbsElement* e, int line, const std::string& value) {
    // The value expression goes along as the reference's object. That is where a check finds what
    // was assigned, so a set made with some other object gives no known value.
    e->AddReference(At(0, line - 1), source::TCodeReferenceKinds{source::TCodeReferenceKind::kSet}, Value(value));
  }
  void Read(model::TAbsElement* e, int line) {
    e->AddReference(At(0, line - 1), source::TCodeReferenceKinds{source::TCodeReferenceKind::kRead});
  }
  // x := 1 (line 6); if ... then x := 2 (lines 11-13); case x > 1 of (line 21).
  void BranchSetup() {
    auto* x = IntVar("x");
    elements_["x"] = x;
    Set(x, 6, "1");
    x->AddReference(At(0, 11), source::TCodeReferenceKinds{source::TCodeReferenceKind::kSet,
                                                           source::TCodeReferenceKind::kInConditional},
                    Value("2"));
    Read(x, 21);
    structures_.IfStructures.push_back(Structure<model::TIfStructure>(11, 13));
    Expr("x > 1", 20, ctx::kCaseSelector);
  }
  // Takes 1-based lines and stores 0-based rows, in module 0. A nested structure is linked both
  // ways, through the parent given to Make and through AddNested. The result is not entered in a
  // list such as WhileStructures; a test that wants it there has to push it itself.
  template <typename T>
  T* Structure(int line, int end_line, model::TStructure* parent = nullptr) {
    T* s = structures_.Make<T>(At(0, line - 1), parent);
    s->SetEndLine(end_line - 1);
    if (parent) parent->AddNested(s);
    return s;
  }
};

// A second, separate run inside one test (each case starts afresh).
struct FreshRun : AnalysisExpressionChecks {
  // The empty body makes the test class concrete, so it can be created as a local variable. The
  // framework does not drive such an object, so its user must call SetUp and TearDown.
  void TestBody() override {}
};

// Each case runs on its own fixture with just its own switches. The whole list of findings is
// compared, so a surplus finding or a different order fails as much as a missing one.
TEST_F(AnalysisExpressionChecks, Table) {
  using Setup = std::function<void(AnalysisExpressionChecks&)>;
  struct Case {
    const char* name;
    std::uint16_t switches;
    Setup setup;
    // "kind@line see-also", 1-based lines; Expr takes 0-based lines, the
    // reference and structure helpers 1-based ones.
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"constant comparison outside a loop", sw::kConstantCondition,
       [](auto& t) { t.Expr("3 > 2", 9, ctx::kIfCondition); }, {"2@10"}},
      {"constant comparison inside a loop", sw::kConstantCondition,
       [](auto& t) {
         t.structures_.WhileStructures.push_back(t.template Structure<model::TWhileStructure>(5, 20));
         t.Expr("3 > 2", 9, ctx::kIfCondition);
       },
       {}},
      {"a constant while condition is reported in its loop", sw::kConstantCondition,
       [](auto& t) {
         t.structures_.WhileStructures.push_back(t.template Structure<model::TWhileStructure>(10, 20));
         t.Expr("1 > 0", 9, ctx::kWhileCondition);
       },
       {"2@10"}},
      {"while True and until False are endless loops written on purpose", sw::kConstantCondition,
       [](auto& t) {
         t.structures_.WhileStructures.push_back(t.template Structure<model::TWhileStructure>(10, 20));
         // A bare True or False is let through in these two contexts, although the computed 1 > 0
         // of the previous case is reported under the same switch.
         t.Expr("True", 9, ctx::kWhileCondition);
         t.Expr("False", 19, ctx::kUntilCondition);
       },
       {}},
      {"a known variable value makes the condition constant", sw::kConstantCondition,
       [](auto& t) {
         auto* x = t.IntVar("x");
         t.elements_["x"] = x;
         t.Set(x, 20, "10");
         t.Read(x, 21);
         t.Expr("x > 5", 20, ctx::kIfCondition);
       },
       {"2@21"}},
      {"a set whose object is no value expression is not read", sw::kConstantCondition,
       [](auto& t) {
         auto* x = t.IntVar("x");
         t.elements_["x"] = x;
         x->AddReference(At(0, 19), source::TCodeReferenceKinds{source::TCodeReferenceKind::kSet}, t.IntVar("y"));
         t.Read(x, 21);
         t.Expr("x > 5", 20, ctx::kIfCondition);
       },
       {}},
      {"a value set only in a branch is no known value", sw::kConstantCondition,
       [](auto& t) { t.BranchSetup(); }, {}},
      {"a condition constant on the code paths is reported through its variants",
       sw::kConstantCondition | sw::kIndexError, [](auto& t) { t.BranchSetup(); }, {"2@21"}},
      {"mixed operators", sw::kMixedOperators,
       [](auto& t) {
         // Only the first text is reported. Arithmetic beside a comparison does not count as
         // mixing, and parentheses keep + and * apart, whether they belong to a call or group a
         // term.
         t.Expr("a + b * c", 1, ctx::kAssignedValue);
         t.Expr("a + b = c", 2, ctx::kIfCondition);
         t.Expr("f ( a + b ) * c", 3, ctx::kAssignedValue);
         t.Expr("( a + b ) * c", 4, ctx::kAssignedValue);
       },
       {"7@2 Mixing \"*\" and \"+\""}},
      {"a unary operator mixes levels only before a binary one", sw::kMixedOperators,
       [](auto& t) {
         t.Expr("not a and b", 1, ctx::kAssignedValue);
         t.Expr("a and not b", 2, ctx::kAssignedValue);
         t.Expr("a or not b", 3, ctx::kAssignedValue);
         // The message names "not" and "or", since "or" is the binary operator that follows the
         // unary one; the "and" before it does not appear. A minus sign, by contrast, gives no
         // finding in either position below.
         t.Expr("a and not b or c", 4, ctx::kAssignedValue);
         t.Expr("- 1 * a", 5, ctx::kAssignedValue);
         t.Expr("a * - b", 6, ctx::kAssignedValue);
       },
       {"7@2 Mixing \"not\" and \"and\"", "7@5 Mixing \"not\" and \"or\""}},
      {"float compared for equality", sw::kFloatComparison,
       [](auto& t) {
         t.elements_["Epsilon"] = model::CreateConstFromPool("Epsilon", At(0, 0), 21, 25);
         // Only the test for equality is reported. The two that follow use a float as well but
         // compare with <, and neither the difference nor the product is a finding.
         t.Expr("x = 1.5", 1, ctx::kIfCondition);
         t.Expr("Abs ( x - 1.5 ) < Epsilon", 2, ctx::kIfCondition);
         t.Expr("x * 1.5 < Epsilon", 3, ctx::kIfCondition);
       },
       {"3@2"}},
      {"condition already checked", sw::kRepeatedCondition,
       [](auto& t) {
         t.elements_["A"] = t.IntVar("A");
         auto* outer = t.template Structure<model::TIfStructure>(10, 12);
         auto* inner = t.template Structure<model::TIfStructure>(11, 12, outer);
         t.Expr("A", 9, ctx::kIfCondition, outer);
         t.Expr("A", 10, ctx::kIfCondition, inner);
       },
       {"4@11 Already checked in U(10)"}},
      {"a global condition may change in any call between", sw::kRepeatedCondition,
       [](auto& t) {
         auto* field = t.IntVar("F");
         // The global scope is what sets this case apart from the one before: the same two nested
         // checks are no longer reported.
         field->SetScopeCode(model::Code(model::TScopeCode::kGlobal));
         t.elements_["F"] = field;
         auto* outer = t.template Structure<model::TIfStructure>(10, 12);
         auto* inner = t.template Structure<model::TIfStructure>(11, 12, outer);
         t.Expr("F", 9, ctx::kIfCondition, outer);
         t.Expr("F", 10, ctx::kIfCondition, inner);
       },
       {}},
      {"condition checked again after an assignment", sw::kRepeatedCondition,
       [](auto& t) {
         auto* a = t.IntVar("A");
         t.elements_["A"] = a;
         t.Set(a, 11, "1");
         auto* outer = t.template Structure<model::TIfStructure>(10, 13);
         auto* inner = t.template Structure<model::TIfStructure>(12, 13, outer);
         t.Expr("A", 9, ctx::kIfCondition, outer);
         t.Expr("A", 11, ctx::kIfCondition, inner);
       },
       {}},
      {"default argument passed explicitly", sw::kOmittableDefault,
       [](auto& t) {
         auto* foo = model::CreateProcFromPool("Foo", At(0, 0), 21);
         auto* p1 = model::CreateParamFromPool("A", At(0, 0), 22, 40);
         auto* p2 = model::CreateParamFromPool("B", At(0, 0), 22, 40);
         p2->SetHasDefaultValue(true);
         p2->AddValueElement(t.Value("2"));
         foo->AddParam(p1);
         foo->AddParam(p2);
         t.elements_["Foo"] = foo;
         t.Expr("Foo ( 1 , 2 )", 30, ctx::kAssignedValue);
         t.Expr("Foo ( 1 , 3 )", 31, ctx::kAssignedValue);
       },
       {"6@31"}},
      {"redundant parentheses", sw::kRedundantParentheses,
       [](auto& t) {
         t.Expr("( 1 + 2 )", 1, ctx::kAssignedValue);
         t.Expr("( a + 2 )", 2, ctx::kAssignedValue);
       },
       {"5@2"}},
      {"repeated expression", sw::kRepeatedExpression,
       [](auto& t) {
         t.elements_["a"] = t.IntVar("a");
         t.elements_["b"] = t.IntVar("b");
         t.Expr("a * b", 40, ctx::kAssignedValue);
         t.Expr("a * b", 42, ctx::kAssignedValue);
         t.Expr("x ^", 43, ctx::kAssignedValue);
         t.Expr("x ^", 44, ctx::kAssignedValue);
         t.Expr("[ ]", 45, ctx::kAssignedValue);
         t.Expr("[ ]", 46, ctx::kAssignedValue);
       },
       {"1@43 See U(41)"}},
      {"names that resolve to nothing may be fields or calls of a unit the run did not read",
       sw::kRepeatedExpression,
       [](auto& t) {
         // Only a is registered. One unresolved operand, b, is enough to keep a * b out, though
         // the previous case reports the same text on the same lines.
         t.elements_["a"] = t.IntVar("a");
         t.Expr("a * b", 40, ctx::kAssignedValue);
         t.Expr("a * b", 42, ctx::kAssignedValue);
         t.Expr("Grid . Columns . Count - 1", 43, ctx::kAssignedValue);
         t.Expr("Grid . Columns . Count - 1", 44, ctx::kAssignedValue);
       },
       {}},
      {"a set of constants is a constant; a set of variables is built each time", sw::kRepeatedExpression,
       [](auto& t) {
         t.elements_["fsBold"] = model::CreateConstFromPool("fsBold", At(0, 0), 21, 0);
         t.elements_["fsItalic"] = model::CreateConstFromPool("fsItalic", At(0, 0), 21, 0);
         t.elements_["a"] = t.IntVar("a");
         t.Expr("[ fsBold , fsItalic ]", 40, ctx::kAssignedValue);
         t.Expr("[ fsBold , fsItalic ]", 41, ctx::kAssignedValue);
         t.Expr("[ 1 .. 5 ]", 42, ctx::kAssignedValue);
         t.Expr("[ 1 .. 5 ]", 43, ctx::kAssignedValue);
         t.Expr("[ a , fsBold ]", 44, ctx::kAssignedValue);
         t.Expr("[ a , fsBold ]", 45, ctx::kAssignedValue);
       },
       {"1@46 See U(45)"}},
      {"repeated expression after an assignment", sw::kRepeatedExpression,
       [](auto& t) {
         auto* a = t.IntVar("a");
         t.elements_["a"] = a;
         t.Set(a, 42, "0");
         t.Expr("a * b", 40, ctx::kAssignedValue);
         t.Expr("a * b", 43, ctx::kAssignedValue);
       },
       {}},
      {"switch off: no finding", 0, [](auto& t) { t.Expr("3 > 2", 9, ctx::kIfCondition); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshRun t;
    t.SetUp();
    c.setup(t);
    t.Run(c.switches);
    EXPECT_EQ(c.expected, t.Findings());
    t.TearDown();
  }
}

// The result is a flag on the loop, not an entry in the findings. With a Count of 5, 0 to Count
// runs six times and 1 to Count - 1 four times, and both are marked; 0 to Count - 1 and 1 to Count
// run five times and are not.
TEST_F(AnalysisExpressionChecks, LoopBoundOnePastTheEnd) {
  struct Case {
    const char* start;
    const char* end;
    bool marked;
  } const cases[] = {
      {"0", "List . Count", true},
      {"0", "List . Count - 1", false},
      {"1", "List . Count - 1", true},
      {"1", "List . Count", false},
  };
  std::vector<model::TForStructure*> loops;
  int line = 1;
  for (const Case& c : cases) {
    auto* loop = Structure<model::TForStructure>(line, line + 1);
    structures_.ForStructures.push_back(loop);
    auto* i = IntVar("i" + std::to_string(line));
    i->AddReference(At(0, line - 1), source::TCodeReferenceKinds{source::TCodeReferenceKind::kLoopVariable});
    loop->LoopVariable = i;
    Expr(c.start, line, ctx::kForStart, loop);
    Expr(c.end, line, ctx::kForEnd, loop);
    loops.push_back(loop);
    // A step of three leaves a free line between the two-line loops: 1 to 2, 4 to 5, 7 to 8 and 10
    // to 11.
    line += 3;
  }
  Run(sw::kCountLoopBound);
  for (std::size_t k = 0; k < loops.size(); ++k) {
    SCOPED_TRACE(std::string(cases[k].start) + " to " + cases[k].end);
    EXPECT_EQ(cases[k].marked, loops[k]->BadCondition);
  }
}

TEST_F(AnalysisExpressionChecks, ProgressTexts) {
  for (int total : {25, 5}) {
    SCOPED_TRACE(total);
    TExprManager manager;
    std::mutex lock;
    std::set<std::string> texts;
    // The lock keeps the set whole should calls arrive from several threads. The set drops order
    // and repeats, so only the texts themselves are compared.
    manager.SetStatusCallback(
        [&](const std::string& a, const std::string&) {
          std::lock_guard<std::mutex> g(lock);
          texts.insert(a);
        },
        false);
    for (int i = 0; i < total; ++i) {
      manager.AddToken("1");
      // Of 25 expressions nine go to module 0 and sixteen to module 2, yet the expected texts
      // count through one common total.
      manager.NewExpression(At(i % 3 == 0 ? 0 : 2, i), nullptr, 0, ctx::kAssignedValue);
    }
    manager.ProcessAll(structures_);
    std::set<std::string> expected;
    // Integer division gives a step of 2 for 25, hence twelve even positions plus 1 and 25, 14
    // texts in all. For 5 the step is 0 and each position is announced; testing for 0 first also
    // avoids a division by zero.
    const int step = total / 10;
    for (int p = 1; p <= total; ++p)
      if (step == 0 || p % step == 0 || p == 1 || p == total)
        expected.insert("Processing expression " + std::to_string(p) + "/" + std::to_string(total));
    EXPECT_EQ(expected, texts);
    EXPECT_EQ(total == 25 ? 14u : 5u, texts.size());
  }
}

TEST_F(AnalysisExpressionChecks, CancelStopsTheLoop) {
  for (int i = 0; i < 10; ++i) Expr("3 > 2", i, ctx::kIfCondition, nullptr, i % 2 == 0 ? 0 : 2);
  // The flag is already up when Run starts, so not one expression may be processed. The manager
  // receives its address, so it must live until the run is over.
  std::atomic<bool> cancel{true};
  manager_.SetCancelFlag(&cancel);
  Run(sw::kConstantCondition);
  EXPECT_EQ(0, manager_.ProcessedCount());
  EXPECT_TRUE(Findings().empty());
}

TEST_F(AnalysisExpressionChecks, AFailingExpressionCostsOnlyItself) {
  elements_["Button1"] = model::CreateDfmObjFromPool("Button1", At(0, 0));  // not a code element
  Expr("3 > 2", 0, ctx::kIfCondition);
  Expr("Button1 > 2", 1, ctx::kIfCondition);
  Expr("4 > 2", 2, ctx::kIfCondition);
  Run(sw::kConstantCondition);
  EXPECT_EQ(2, manager_.ProcessedCount());
  EXPECT_EQ((std::vector<std::string>{"2@1", "2@3"}), Findings());
}

TEST_F(AnalysisExpressionChecks, OneAndEightThreadsAgree) {
  std::vector<std::string> reference;
  // The first run sets the reference. Repeating both thread counts also shows up differences
  // between two runs with the same count.
  for (int threads : {1, 8, 1, 8}) {
    SCOPED_TRACE(threads);
    FreshRun t;
    t.SetUp();
    // Twelve modules; the same findings at the same places in each, with
    // the source lines shared so de-duplication across modules matters.
    const char* const exprs[] = {"3 > 2", "a + b * c", "x = 1.5", "( 1 + 2 )", "a * b", "a * b", "not a or b"};
    // The seven texts go round twice on rows 0, 4 and so on up to 52. As seven is odd, the
    // alternating context gives each text once as a condition and once as an assigned value.
    for (int m = 2; m < 14; ++m) {
      t.source_.SetModule(m, "U" + std::to_string(m), std::string(60, '\n'), 30);
      t.Body(m, 0, 59);
      for (int k = 0; k < 14; ++k)
        t.Expr(exprs[k % 7], k * 4, k % 2 ? ctx::kAssignedValue : ctx::kIfCondition, nullptr, m);
    }
    t.Run(0xFFFF, threads);
    std::vector<std::string> got;
    for (int kind = 1; kind <= 7; ++kind)
      for (const TExprComment& c : t.manager_.GetCommentLists().GetList(kind)->Snapshot())
        got.push_back(std::to_string(kind) + "@" + std::to_string(c.Location.Module) + ":" +
                      std::to_string(c.Location.Line) + " " + c.SeeAlso);
    if (reference.empty()) {
      reference = got;
      // The lower bound keeps the comparison from passing on runs that find next to nothing.
      EXPECT_GT(reference.size(), 50u);
    } else {
      EXPECT_EQ(reference, got);
    }
    t.TearDown();
  }
}

// A long implementation part is cut into pieces between routines; the
// pieces run on any thread and must find exactly what one piece finds,
// loop bounds and repeats inside a routine (a nested one among them) included.
TEST_F(AnalysisExpressionChecks, PiecesOfOneLongUnitFindWhatTheWholeFinds) {
  constexpr int kModule = 2, kRoutines = 300, kSpan = 14, kFirst = 20;
  std::vector<std::string> reference;
  // Each routine has six expressions, 1800 in all, so a limit of 1 << 30 leaves the unit whole. A
  // limit of 1 asks for the smallest pieces, and 7 does not line up with the six of a routine.
  for (auto [piece, threads] : {std::pair<std::size_t, int>{1u << 30, 1}, {1, 1}, {1, 8}, {7, 8}, {1u << 30, 8}}) {
    SCOPED_TRACE(std::to_string(piece) + " expressions a piece, threads " + std::to_string(threads));
    FreshRun t;
    t.SetUp();
    t.source_.SetModule(kModule, "Long", std::string(kFirst + kRoutines * kSpan + 10, '\n'), 10);
    std::vector<model::TForStructure*> loops;
    t.elements_["a"] = t.IntVar("a");
    t.elements_["b"] = t.IntVar("b");
    for (int r = 0; r < kRoutines; ++r) {
      const int b = kFirst + r * kSpan;
      // Every tenth routine gets a nested one on rows b + 1 to b + 3. The first a * b then lies
      // inside it and the second, on row b + 4, outside.
      if (r % 10 == 0) t.Body(kModule, b + 1, b + 3);  // nested, its body before the outer one's code
      t.Body(kModule, b, b + kSpan - 2);
      t.Expr("a * b", b + 1, ctx::kAssignedValue, nullptr, kModule);
      t.Expr("a * b", b + 4, ctx::kAssignedValue, nullptr, kModule);
      t.Expr("3 > 2", b + 5, ctx::kIfCondition, nullptr, kModule);
      t.Expr("x = 1.5", b + 6, ctx::kIfCondition, nullptr, kModule);
      // Made directly because the Structure helper places its result in module 0. The rows here
      // are 0-based as they stand.
      auto* loop = t.structures_.Make<model::TForStructure>(At(kModule, b + 7), nullptr);
      loop->SetEndLine(b + 8);
      t.structures_.ForStructures.push_back(loop);
      auto* i = t.IntVar("i" + std::to_string(r));
      i->AddReference(At(kModule, b + 6), source::TCodeReferenceKinds{source::TCodeReferenceKind::kLoopVariable});
      loop->LoopVariable = i;
      t.Expr("0", b + 7, ctx::kForStart, loop, kModule);
      t.Expr("List . Count", b + 7, ctx::kForEnd, loop, kModule);
      loops.push_back(loop);
    }
    t.manager_.SetPieceExpressions(piece);
    t.Run(0xFFFF, threads);
    std::vector<std::string> got;
    for (int kind = 1; kind <= 7; ++kind)
      for (const TExprComment& c : t.manager_.GetCommentLists().GetList(kind)->Snapshot())
        got.push_back(std::to_string(kind) + "@" + std::to_string(c.Location.Line) + " " + c.SeeAlso);
    // The loop check leaves its result on the structures, so the flags are added to the texts to
    // be compared between runs too.
    for (const model::TForStructure* loop : loops) got.push_back(loop->BadCondition ? "bad bound" : "good bound");
    if (reference.empty()) {
      reference = got;
      // The constant condition, the float comparison and the loop's own entry make three per
      // routine, 900 together. Going above that takes further findings, such as the repeats of a *
      // b.
      EXPECT_GT(reference.size(), static_cast<std::size_t>(3 * kRoutines));
      EXPECT_EQ(kRoutines, std::count(reference.begin(), reference.end(), "bad bound"));
    } else {
      EXPECT_EQ(reference, got);
    }
    t.TearDown();
  }
}

// The repeated-expression check takes a routine's candidates in the
// expressions' order and frees an item's texts as soon as no routine still
// to check holds one: with the expressions of three modules interleaved
// (each module its own items), some without a module among them, and the
// items finishing in any order, the findings are those of one piece on one
// thread, in the same order, with and without the items' pools released.
TEST_F(AnalysisExpressionChecks, RepeatsOfInterleavedModulesAreFoundWhateverTheItemsOrder) {
  constexpr int kRoutines = 40, kSpan = 10;
  std::vector<std::string> reference;
  for (auto [piece, threads, release] :
       {std::tuple<std::size_t, int, bool>{1u << 30, 1, false}, {1, 1, true}, {1, 8, true}, {3, 8, false}, {1u << 30, 8, true}}) {
    SCOPED_TRACE(std::to_string(piece) + " expressions a piece, threads " + std::to_string(threads));
    FreshRun t;
    t.SetUp();
    for (int m = 2; m <= 4; ++m) t.source_.SetModule(m, "M" + std::to_string(m), std::string(kRoutines * kSpan + 10, '\n'), 5);
    t.elements_["a"] = t.IntVar("a");
    t.elements_["b"] = t.IntVar("b");
    // Routine r covers rows r * 10 + 5 to r * 10 + 13, which leaves one row free before the next.
    // The expressions below use rows r * 10 + 6 to r * 10 + 9, well inside.
    for (int r = 0; r < kRoutines; ++r)
      for (int m = 2; m <= 4; ++m) t.Body(m, r * kSpan + 5, r * kSpan + 5 + kSpan - 2);
    // Round by round: each module's routine r gets two lines, and every
    // third round a module's two copies of a text lie apart, another
    // module's candidates between them.
    for (int r = 0; r < kRoutines; ++r) {
      const int b = r * kSpan + 6;
      for (int k = 0; k < 2; ++k)
        for (int m = 2; m <= 4; ++m) {
          // Modules 2 and 4 hold the same text on the same rows, and module 3 another one. The
          // copy on the next row follows only after the other modules had their turn.
          t.Expr(m == 3 ? "a * b" : "a + b", b + k, ctx::kAssignedValue, nullptr, m);
          if (r % 3 == 0 && m == 2) t.Expr("a + b", b + k, ctx::kAssignedValue, nullptr, -1);
        }
      // Both copies go to one module in direct succession, and the module changes with the round:
      // 2, 3, 4, then 2 again.
      t.Expr("b - a", b + 2, ctx::kAssignedValue, nullptr, 2 + r % 3);
      t.Expr("b - a", b + 3, ctx::kAssignedValue, nullptr, 2 + r % 3);
    }
    t.manager_.SetPieceExpressions(piece);
    t.Run(sw::kRepeatedExpression, threads, release);
    const std::vector<std::string> got = t.Findings();
    if (reference.empty()) {
      reference = got;
      // Each round lays out four repeated pairs, one per module and the b - a pair, so one finding
      // a routine is a low floor that only rules out a nearly empty reference.
      EXPECT_GE(reference.size(), static_cast<std::size_t>(kRoutines));
    } else {
      EXPECT_EQ(reference, got);
    }
    t.TearDown();
  }
}

}  // namespace
}  // namespace analysis::testing
