// Location queries over code structures and subprogram bodies.
#include <set>
#include <utility>
#include <vector>

#include "model/code_paths.h"
#include "model/code_structures.h"
#include "model/parser_context.h"
#include "model_fixture.h"

namespace model::testing {
namespace {

// Unit (module 2):
//   10 procedure Outer;          body 12..40
//   14   procedure Inner;        body 15..20
//   25   for ...  (25..30)
//   32   try (32..39) finally at 36
class ModelStructuresTest : public ModelTest {
 protected:
  // Builds the unit sketched above and, beyond the sketch, a destructor with the body 52..60.
  void SetUp() override {
    ModelTest::SetUp();
    lists_.Create();
    outer_ = CreateProcFromPool("Outer", At(2, 10), 21);
    outer_->SetBody(12, 40);
    inner_ = CreateProcFromPool("Inner", At(2, 14), 22);
    inner_->SetBody(15, 20);
    dtor_ = CreateDestructorFromPool("Destroy", At(2, 50), 21, false, 27);
    dtor_->SetBody(52, 60);
    lists_.Procedures().Add(outer_);
    lists_.Procedures().Add(inner_);
    lists_.Destructors().Add(dtor_);
    TForStructure* loop = s_.Make<TForStructure>(At(2, 25), nullptr);
    loop->SetEndLine(30);
    s_.ForStructures.push_back(loop);
    TTryStructure* t = s_.Make<TTryStructure>(At(2, 32), nullptr);
    t->FinallyLine = 36;
    t->SetEndLine(39);
    s_.TryStructures.push_back(t);
    // Comes last, because the indexes are built from the lists and structures filled in above.
    s_.BuildIndexes(&lists_);
  }
  TIdentifierLists lists_;
  TCodeStructures s_;
  TPascalProcedure *outer_ = nullptr, *inner_ = nullptr;
  TPascalDestructor* dtor_ = nullptr;
};

TEST_F(ModelStructuresTest, FindSubProgramGivesTheInnermostBody) {
  struct Case {
    int line;
    TAbsSubprog* expected;
  };
  // Both ends of a body belong to it: 15 and 20 give Inner, 21 falls back to the enclosing Outer,
  // and 41 lies past it.
  const Case kCases[] = {{12, outer_}, {15, inner_}, {20, inner_}, {21, outer_}, {40, outer_},
                         {41, nullptr}, {5, nullptr}, {55, dtor_}, {61, nullptr}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(c.expected, s_.FindSubProgram(At(2, c.line)));
  }
  EXPECT_EQ(nullptr, s_.FindSubProgram(At(3, 15)));
  EXPECT_TRUE(s_.SameSubprog(At(2, 16), At(2, 19)));
  EXPECT_FALSE(s_.SameSubprog(At(2, 16), At(2, 22)));
}

// A search that keeps a hint between calls answers as a fresh search, in any
// order of locations: forward, backward, to and fro across nested bodies,
// across modules and past the last body.
TEST_F(ModelStructuresTest, FindSubProgramWithHintAgreesWithAFreshSearch) {
  TIdentifierLists lists;
  lists.Create();
  TCodeStructures s;
  struct Proc {
    const char* name;
    int module, begin, end;
  };
  // 10..50 holds 12..20 (holding 14..16) and 25..30; 60..70 alone; 5..8 in module 3.
  const Proc kProcs[] = {{"A", 2, 10, 50}, {"B", 2, 12, 20}, {"C", 2, 14, 16},
                         {"D", 2, 25, 30}, {"E", 2, 60, 70}, {"F", 3, 5, 8}};
  for (const Proc& p : kProcs) {
    TPascalProcedure* proc = CreateProcFromPool(p.name, At(p.module, p.begin - 1), 21);
    proc->SetBody(p.begin, p.end);
    lists.Procedures().Add(proc);
  }
  s.BuildIndexes(&lists);
  std::vector<TCodeLocation> walk;
  for (int line = 0; line <= 75; ++line) walk.push_back(At(2, line));
  for (int line = 75; line >= 0; --line) walk.push_back(At(2, line));
  // Jumps in and out of nested bodies: 15 lies in C, 21 just in A, 13 in B, and 51 and 9 in none.
  for (int line : {15, 21, 13, 17, 26, 31, 11, 51, 9, 65, 71, 16, 14, 20, 12, 50, 10})
    walk.push_back(At(2, line));
  for (auto [module, line] : {std::pair{3, 6}, {2, 6}, {3, 9}, {2, 15}, {4, 15}, {-1, 15}, {3, 5}, {3, 4}})
    walk.push_back(At(module, line));
  // One hint lives through the whole walk, so each search starts from what the previous location
  // left in it. A new hint for each location would leave that untested.
  TCodeStructures::TSubProgramHint hint;
  for (const TCodeLocation& location : walk) {
    SCOPED_TRACE(::testing::Message() << location.Module << ":" << location.Line);
    EXPECT_EQ(s.FindSubProgram(location), s.FindSubProgram(location, hint));
  }
}

TEST_F(ModelStructuresTest, LoopsAndProtectedFrees) {
  EXPECT_TRUE(s_.LocInLoop(At(2, 27)));
  EXPECT_FALSE(s_.LocInLoop(At(2, 31)));
  EXPECT_TRUE(IsUnprotectedFree(At(2, 33), s_));   // try part, not finally
  EXPECT_FALSE(IsUnprotectedFree(At(2, 37), s_));  // finally part
  EXPECT_FALSE(IsUnprotectedFree(At(2, 55), s_));  // in a destructor
  EXPECT_TRUE(IsUnprotectedFree(At(2, 22), s_));
}

// Nested, overlapping and separate finally and except parts of one module,
// checked line by line against each try statement's own test.
TEST_F(ModelStructuresTest, ProtectedPartsOfManyTryStatements) {
  TCodeStructures s;
  struct Try {
    int start, except_line, finally_line, end;
  };
  const Try kTries[] = {{100, -1, 110, 130}, {102, 104, -1, 108}, {112, -1, 115, 120},
                        {140, 142, -1, 142}, {142, -1, 143, 145}, {150, -1, 160, 155}};
  std::vector<TTryStructure*> tries;
  for (const Try& t : kTries) {
    TTryStructure* made = s.Make<TTryStructure>(At(2, t.start), nullptr);
    made->ExceptLine = t.except_line;
    made->FinallyLine = t.finally_line;
    made->SetEndLine(t.end);
    s.TryStructures.push_back(made);
    tries.push_back(made);
  }
  // This test needs no subprograms, so it passes no identifier lists; the try statements alone are
  // indexed.
  s.BuildIndexes(nullptr);
  for (int line = 95; line <= 165; ++line) {
    SCOPED_TRACE(line);
    bool expected = false;
    for (const TTryStructure* t : tries)
      expected = expected || t->LocInExceptPart(At(2, line)) || t->LocInFinallyPart(At(2, line));
    EXPECT_EQ(expected, s.LocInProtectedPart(At(2, line)));
    EXPECT_FALSE(s.LocInProtectedPart(At(3, line)));
  }
}

TEST_F(ModelStructuresTest, ContextStructureStackLinksParents) {
  TParserContext context;
  TIfStructure* outer_if = s_.Make<TIfStructure>(At(2, 26), nullptr);
  TWhileStructure* loop = s_.Make<TWhileStructure>(At(2, 27), nullptr);
  context.PushOrPopStructure(outer_if);
  EXPECT_TRUE(context.InIfOrCase());
  EXPECT_FALSE(context.InLoop());
  // Pushing makes the structure that was current the parent, so the loop lands inside the if
  // statement, which then no longer counts as free of nested structures.
  context.PushOrPopStructure(loop);
  EXPECT_EQ(outer_if, loop->GetParent());
  EXPECT_FALSE(outer_if->HasNoNestedStructures());
  EXPECT_TRUE(context.InLoop());
  // A null pointer pops the current structure instead of pushing one, which makes the enclosing if
  // statement current again.
  context.PushOrPopStructure(nullptr);
  EXPECT_EQ(outer_if, context.GetCurrentStructure());
}

TEST_F(ModelStructuresTest, ExceptionClassesSortedIgnoringCase) {
  TTryStructure* t = s_.Make<TTryStructure>(At(2, 70), nullptr);
  for (const char* name : {"EConvertError", "eabort", "EAccessViolation", "EAbort"}) t->AddExceptionClass(name);
  // Names that differ just in letter case are both kept, in the order they were added: "eabort"
  // came before "EAbort".
  const std::vector<std::string> expected = {"eabort", "EAbort", "EAccessViolation", "EConvertError"};
  EXPECT_EQ(expected, t->GetExceptionClasses());
}

// Reports the given lines as blank or comment and every other line as code, whatever the module.
class FakeLines : public ILineKindSource {
 public:
  explicit FakeLines(std::set<int> blank) : blank_(std::move(blank)) {}
  bool IsBlankOrComment(int, std::int32_t line) const override { return blank_.count(line) > 0; }

 private:
  std::set<int> blank_;
};

TEST_F(ModelStructuresTest, UnprotectedCodeOutsideTryExcept) {
  TCodeStructures s;
  TPascalProcedure* p = CreateProcFromPool("P", At(2, 100), 21);
  p->SetBody(101, 110);
  TTryStructure* t = s.Make<TTryStructure>(At(2, 102), nullptr);
  t->ExceptLine = 105;
  t->SetEndLine(109);
  s.TryStructures.push_back(t);
  EXPECT_FALSE(HasUnprotectedCode(s, FakeLines({}), *p));   // 102..109 all inside the try
  p->SetBody(100, 110);
  EXPECT_TRUE(HasUnprotectedCode(s, FakeLines({}), *p));     // line 101 is outside
  EXPECT_FALSE(HasUnprotectedCode(s, FakeLines({101}), *p));  // unless it is blank
  p->SetBody(100, 101);
  EXPECT_FALSE(HasUnprotectedCode(s, FakeLines({}), *p));     // no line between
}

TEST_F(ModelStructuresTest, CodePathsFollowBranches) {
  TCodeStructures s;
  TIfStructure* branch = s.Make<TIfStructure>(At(2, 14), nullptr);
  branch->SetEndLine(18);
  s.IfStructures.push_back(branch);
  TPascalVariable* v = CreateVarFromPool("v", At(2, 11), 22);
  v->AddReference(At(2, 16), TCodeReferenceKinds{TCodeReferenceKind::kSet});
  TCodePathsHandler paths;
  // Has to run before the selection below, which works on the paths collected here.
  paths.CollectRawPaths(s, At(2, 12), At(2, 40));
  EXPECT_TRUE(paths.HasTopLevelBranch());
  paths.SelectPathsByElements({v});
  ASSERT_EQ(2u, paths.GetPaths().size());  // the body and the branch
  EXPECT_TRUE(paths.GetPaths()[1].ContainsLocation(At(2, 16)));
}

// type TColor = (Red, Green, Blue, Yellow, Black);
// case Color of
//   Red: ;
//   Green..Yellow, Red: Beep;
// end;
TEST_F(ModelStructuresTest, CaseLabelsRecordTheEnumerationConstantsTheyCover) {
  TPascalType* color = CreateTypeFromPool("TColor", At(2, 5), 21, 11);
  std::vector<TPascalConstant*> c;
  for (const char* name : {"Red", "Green", "Blue", "Yellow", "Black"}) {
    TPascalConstant* k = CreateConstFromPool(name, At(2, 5), 21, 11);
    k->SetTypeElement(color);
    k->Flags().Include(TElementFlag::kEnumValue);
    // Read before the push_back below, so the ordinals run from 0 for Red to 4 for Black.
    k->SetOrdinalValue(c.size());
    // The type has to list its constants, or a range could not be filled in between its bounds, as
    // the next test shows.
    color->AddEnumConstant(k);
    c.push_back(k);
  }
  TPascalConstant* other = CreateConstFromPool("Limit", At(2, 6), 21, 17);  // not an enumeration constant

  TCodeStructures s;
  TCaseStructure* cs = s.Make<TCaseStructure>(At(2, 20), nullptr);
  cs->SelectorType = color;
  EXPECT_FALSE(cs->HasElse());
  TCaseLabel* first = s.AddCaseLabel(At(2, 21), cs);
  first->AddEnumValues(c[0]);
  first->EmptyBranch = true;
  TCaseLabel* second = s.AddCaseLabel(At(2, 22), cs);
  // The value after ".." is passed first and the one before it second.
  second->AddEnumValues(c[3], c[1]);  // Green..Yellow
  second->AddEnumValues(c[0]);
  second->AddEnumValues(c[2]);        // already covered by the range
  second->AddEnumValues(other);

  EXPECT_EQ(cs, first->GetCase());
  EXPECT_EQ((std::vector<TCaseLabel*>{first, second}), cs->GetLabels());
  EXPECT_EQ((std::vector<TAbsPascalVariable*>{c[0]}), first->GetEnumValues());
  // The range expands in ordinal order to Green, Blue and Yellow, and Red follows. The second Blue
  // and the constant that is not an enumeration value add nothing. Red is kept although the first
  // label has it, since repeats are dropped within one label.
  EXPECT_EQ((std::vector<TAbsPascalVariable*>{c[1], c[2], c[3], c[0]}), second->GetEnumValues());
  // The two labels together cover Red to Yellow, which leaves Black.
  EXPECT_EQ((std::vector<TAbsPascalVariable*>{c[4]}), cs->GetMissingEnumValues());

  cs->SelectorType = nullptr;  // selector of unknown type: nothing is missing
  EXPECT_TRUE(cs->GetMissingEnumValues().empty());
  cs->ElseLocation = At(2, 23);
  EXPECT_TRUE(cs->HasElse());
}

TEST_F(ModelStructuresTest, CaseLabelRangeOfUnlistedConstantsKeepsItsBounds) {
  // Constants of a type that lists none (or of two types): the bounds alone.
  TPascalType* t = CreateTypeFromPool("TAlign", kSystem, 20, 11);
  TPascalType* u = CreateTypeFromPool("TOther", kSystem, 20, 11);
  // Makes a constant with type, flag and ordinal but does not add it to the type's list, so the
  // values between two bounds stay unknown.
  auto make = [&](const char* name, TPascalType* type, int ordinal) {
    TPascalConstant* k = CreateConstFromPool(name, kSystem, 20, 11);
    k->SetTypeElement(type);
    k->Flags().Include(TElementFlag::kEnumValue);
    k->SetOrdinalValue(ordinal);
    return k;
  };
  TPascalConstant* a = make("alNone", t, 0);
  TPascalConstant* b = make("alClient", t, 5);
  TPascalConstant* x = make("oX", u, 1);
  TCodeStructures s;
  // A label may be made without a case statement; GetCase then gives null.
  TCaseLabel* label = s.AddCaseLabel(At(2, 30), nullptr);
  EXPECT_EQ(nullptr, label->GetCase());
  // The ordinals 0 and 5 leave room for four values between them, but the type lists none, so just
  // the lower and the upper bound are recorded, in that order.
  label->AddEnumValues(b, a);
  label->AddEnumValues(x, a);  // different types: only the value after ".."
  EXPECT_EQ((std::vector<TAbsPascalVariable*>{a, b, x}), label->GetEnumValues());
}

}  // namespace
}  // namespace model::testing
