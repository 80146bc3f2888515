// What a resolved call of an overloaded function records on the overload it
// selects: the use of its result and the letter case it is written in.
#include "parser_fixture.h"

namespace parser_test {
namespace {

// Checks that what the parser records about a call lands on the one overload the call selects, and
// on none when no overload fits. Each test parses a small Pascal source through the fixture first,
// because the helpers read the result of that parse. One helper gathers the overloads of a name so
// that a test can index them by declaration; the other flattens the recorded letter-case
// deviations into one comparable string. Where an expected value names a source row, adding or
// removing a row above the call shifts it.
class OverloadsResultTest : public ParserTest {
 protected:
  // The declared functions of that name, in declaration order.
  std::vector<model::TAbsBaseElement*> Overloads(std::string_view name,
                                                model::TIdListIndex list = model::TIdListIndex::kFunctions) const {
    std::vector<model::TAbsBaseElement*> out;
    // List entries can be null, hence the first check. Routines of the same name that the project
    // does not declare are left out, so they cannot shift the indexes the tests rely on.
    for (model::TAbsElement* e : run_->Lists().Get(list))
      if (e && e->IsDeclaredInProject() && e->GetNameId() == foundation::FindStringId(name))
        out.push_back(model::AsBase(e));
    return out;
  }
  // The texts written in another case than declared, "" when none.
  std::string BadCaseTexts(const model::TAbsBaseElement* e) {
    std::string out;
    if (const auto* entry = S().BadCaseElements.Find(e))
      for (const auto& l : entry->Locations) out += l.Text + "@" + std::to_string(l.Location.Line + 1) + " ";
    return out;
  }
};

TEST_F(OverloadsResultTest, TheSelectedOverloadGetsTheResultUseTheIgnoredResultAndTheLetterCase) {
  ParseUnit(
      "unit U;\ninterface\n"
      "function F(A: Integer): Integer; overload;\n"
      "function F(const S: string): Integer; overload;\n"
      "function G(A: Integer): Integer; overload;\n"
      "function G(const S: string): Integer; overload;\n"
      "implementation\n"
      "function F(A: Integer): Integer; begin Result := A; end;\n"
      "function F(const S: string): Integer; begin Result := 0; end;\n"
      "function G(A: Integer): Integer; begin Result := A; end;\n"
      "function G(const S: string): Integer; begin Result := 0; end;\n"
      "procedure Use;\n"
      "var X: Integer;\n"
      "begin\n"
      "  X := F(5);\n"     // row 15
      "  g(1);\n"          // row 16: result ignored, name in lower case
      "  X := G(7);\n"     // row 17
      "  F('x');\n"        // row 18: result ignored
      "end;\n"
      "end.\n");
  const auto f = Overloads("F");
  const auto g = Overloads("G");
  // Stops the test before f[1] is indexed, and shows that the bodies in the implementation section
  // add no entries of their own.
  ASSERT_EQ(f.size(), 2u);
  ASSERT_EQ(g.size(), 2u);
  const struct {
    const model::TAbsBaseElement* overload;
    const char* label;
    bool result_used;
    // Counts the calls that stand as statements, so one overload can have both a used and an
    // ignored result.
    int ignored_results;
    const char* bad_case;
  } kExpected[] = {
      {f[0], "F(Integer)", true, 0, ""},
      {f[1], "F(string)", false, 1, ""},
      {g[0], "G(Integer)", true, 1, "g@16 "},  // the call statement alone would not use it
      {g[1], "G(string)", false, 0, ""},
  };
  for (const auto& x : kExpected) {
    SCOPED_TRACE(x.label);
    EXPECT_EQ(x.overload->HasFlag(model::TElementFlag::kResultUsed), x.result_used);
    EXPECT_EQ(BadCaseTexts(x.overload), x.bad_case);
    EXPECT_EQ(model::AsSubprog(const_cast<model::TAbsBaseElement*>(x.overload))->IgnoredResults().GetCount(),
              x.ignored_results);
  }
}

// A call that no overload takes calls none: no overload's result is ignored by it.
TEST_F(OverloadsResultTest, ACallNoOverloadTakesIgnoresNoResult) {
  ParseUnit(
      "unit U;\ninterface\n"
      "function H(X: Boolean): Integer; overload;\n"
      "function H(C: Char): Integer; overload;\n"
      "implementation\n"
      "function H(X: Boolean): Integer; begin Result := 0; end;\n"
      "function H(C: Char): Integer; begin Result := 1; end;\n"
      "procedure Use;\nbegin\n  H(5);\nend;\n"
      "end.\n");
  const auto h = Overloads("H");
  ASSERT_EQ(h.size(), 2u);
  // Both overloads are checked, so binding the call to either the first or the last one as a
  // fallback would fail here.
  for (const model::TAbsBaseElement* e : h) {
    auto* s = model::AsSubprog(const_cast<model::TAbsBaseElement*>(e));
    EXPECT_EQ(s->IgnoredResults().GetCount(), 0);
    EXPECT_EQ(s->GetReferenceCount(), 0);
  }
}

// F.X, F^ and F[I] with F overloaded and named without an argument list
// call the overload without parameters, and go on from its result.
TEST_F(OverloadsResultTest, AnOverloadNamedWithoutArgumentsBeforeASelectorIsCalled) {
  ParseProgram(
      "program P;\n"                                                    // 1
      "type\n"                                                          // 2
      "  TRec = record X: Integer; end;\n"                              // 3
      "  PRec = ^TRec;\n"                                               // 4
      "  TInts = array of Integer;\n"                                   // 5
      "  TFoo = class\n"                                                // 6
      "    constructor Create; overload;\n"                             // 7
      "    constructor Create(p: Pointer); overload;\n"                 // 8
      "    function Get: TFoo; overload;\n"                             // 9
      "    function Get(p: Pointer): TFoo; overload;\n"                 // 10
      "    function Ptr: PRec; overload;\n"                             // 11
      "    function Ptr(I: Integer): PRec; overload;\n"                 // 12
      "    function Ints: TInts; overload;\n"                           // 13
      "    function Ints(I: Integer): TInts; overload;\n"               // 14
      "    procedure Run;\n"                                            // 15
      "  end;\n"                                                        // 16
      "constructor TFoo.Create; begin end;\n"                           // 17
      "constructor TFoo.Create(p: Pointer); begin end;\n"               // 18
      "function TFoo.Get: TFoo; begin end;\n"                           // 19
      "function TFoo.Get(p: Pointer): TFoo; begin end;\n"               // 20
      "function TFoo.Ptr: PRec; begin end;\n"                           // 21
      "function TFoo.Ptr(I: Integer): PRec; begin end;\n"               // 22
      "function TFoo.Ints: TInts; begin end;\n"                         // 23
      "function TFoo.Ints(I: Integer): TInts; begin end;\n"             // 24
      "procedure TFoo.Run; begin end;\n"                                // 25
      "var F: TFoo; N: Integer;\n"                                      // 26
      "begin\n"                                                         // 27
      "  TFoo.Create.Run;\n"                                            // 28
      "  F.Get.Run;\n"                                                  // 29
      "  F.Get(nil).Get.Run;\n"                                         // 30
      "  N := F.Ptr^.X;\n"                                              // 31
      "  N := F.Ints[0];\n"                                             // 32
      "end.\n");
  // A row such as R28 is the program line of the call. Get(nil) on row 30 takes the Pointer
  // overload and the Get after it the parameterless one, so both list R30.
  const struct {
    const char* name;
    // Constructors, functions and procedures of a class sit in separate lists, so the lookup must
    // name the right one.
    model::TIdListIndex list;
    const char* refs;  // of each overload, in declaration order
  } kExpected[] = {
      {"Create", model::TIdListIndex::kConstructors, "R28|"},
      {"Get", model::TIdListIndex::kMethodFunctions, "R29 R30|R30"},
      {"Ptr", model::TIdListIndex::kMethodFunctions, "R31|"},
      {"Ints", model::TIdListIndex::kMethodFunctions, "R32|"},
  };
  for (const auto& x : kExpected) {
    SCOPED_TRACE(x.name);
    std::string refs;
    // The separator is added only once some text exists. A call wrongly bound to the second
    // overload alone would give "R28" instead of "R28|", so the comparison still tells them apart.
    for (const model::TAbsBaseElement* e : Overloads(x.name, x.list)) refs += (refs.empty() ? "" : "|") + Refs(e);
    EXPECT_EQ(refs, x.refs);
  }
  const model::TAbsBaseElement* run = Overloads("Run", model::TIdListIndex::kMethodProcedures).at(0);
  // Run is found only through the type of the value before the dot, so a call whose result type
  // was not followed would lose its row here.
  EXPECT_EQ(Refs(run), "R28 R29 R30");
  const auto get = Overloads("Get", model::TIdListIndex::kMethodFunctions);
  // Selecting a member from the result, as Get.Run does, counts as using it, without an
  // assignment.
  EXPECT_TRUE(get.at(0)->HasFlag(model::TElementFlag::kResultUsed));
}

}  // namespace
}  // namespace parser_test
