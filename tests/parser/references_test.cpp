// Designators: which element each name resolves to and which reference it gets.
#include "parser_fixture.h"

namespace parser_test {
namespace {

class ReferencesTest : public ParserTest {
 protected:
  // A unit whose interface declares TFoo (fields, a method, a property) and
  // Obj, and whose implementation holds the given lines from line 12 on.
  void ParseBody(const std::string& implementation, int target = 87) {
    ParseUnit("unit U;\n"                                        // 1
              "interface\n"                                      // 2
              "type\n"                                           // 3
              "  TFoo = class\n"                                 // 4
              "    Field: Integer;\n"                            // 5
              "    Next: TFoo;\n"                                // 6
              "    procedure Run(A: Integer; var B: Integer);\n"  // 7
              "    property Count: Integer read Field write Field;\n"  // 8
              "  end;\n"                                         // 9
              "var Obj: TFoo; X, Y: Integer;\n"                  // 10
              "implementation\n" +                               // 11
                  implementation + "\nend.",
              target);
  }
  model::TAbsBaseElement* Member(std::string_view name) const {
    model::TPascalType* foo = model::AsType(Find("TFoo", model::TIdListIndex::kTypes));
    return foo ? foo->FindMember(foundation::FindStringId(name)) : nullptr;
  }
};

TEST_F(ReferencesTest, AssignmentToAMemberReadsTheObjectAndSetsTheField) {
  ParseBody("procedure P;\nbegin\n  Obj.Field := 1;\nend;");
  EXPECT_EQ(Refs(Var("Obj")), "R14");
  EXPECT_EQ(Refs(Member("Field")), "R8 S8 S14");  // the property's accessors on line 8
}

TEST_F(ReferencesTest, WithResolvesMembersOfItsExpression) {
  ParseBody("procedure P;\nbegin\n  with Obj do\n    Field := X;\nend;");
  EXPECT_EQ(Refs(Var("Obj")), "R14");
  EXPECT_EQ(Refs(Member("Field")), "R8 S8 S15");
  EXPECT_EQ(Refs(Var("X")), "R15");
  // After the with statement the member is no longer in scope.
  ParseBody("procedure P;\nbegin\n  with Obj do\n    X := 1;\n  Field := 2;\nend;");
  EXPECT_EQ(Refs(Member("Field")), "R8 S8");
}

// A name in the with expression's index or arguments does not take over the
// scope of the expression itself.
TEST_F(ReferencesTest, WithOverAnIndexedElementOrACallResult) {
  ParseBody("function Make(I: Integer): TFoo;\nbegin\n  Result := nil;\nend;\n"  // 12-15
            "procedure P;\nvar A: array of TFoo;\nbegin\n"                       // 16-18
            "  with A[X] do\n    Field := 1;\n"                                   // 19-20
            "  with Make(Y) do\n    Field := 2;\n"                                // 21-22
            "  with A[X + Y], Make(X) do\n    Field := 3;\n"                      // 23-24
            "end;");
  EXPECT_EQ(Refs(Member("Field")), "R8 S8 S20 S22 S24");
}

// "on Obj: TFoo do": Obj is the handler's own variable of type TFoo, for its
// statement only; the unit's Obj is not read there.
TEST_F(ReferencesTest, ExceptionHandlerVariableHasItsClassType) {
  ParseBody("procedure P;\nbegin\n  try\n    X := 1;\n  except\n"   // 12-16
            "    on Obj: TFoo do\n      Y := Obj.Field;\n"              // 17-18
            "  end;\n  X := Obj.Field;\nend;");                       // 19-20
  EXPECT_EQ(Refs(Var("Obj")), "R20");
  EXPECT_EQ(Refs(Member("Field")), "R8 S8 R18 R20");
}

// A class reference reaches the constructors and class methods of its class,
// through a variable of the class-reference type and through a typecast.
TEST_F(ReferencesTest, MembersThroughAClassReference) {
  ParseUnit("unit U;\ninterface\ntype\n"                          // 1-3
            "  TBase = class\n"                                     // 4
            "    constructor Make; virtual;\n"                      // 5
            "    class procedure Info;\n"                           // 6
            "  end;\n"                                              // 7
            "  TBaseClass = class of TBase;\n"                      // 8
            "implementation\n"                                      // 9
            "constructor TBase.Make; begin end;\n"                  // 10
            "class procedure TBase.Info; begin end;\n"              // 11
            "procedure P(K: TClass; R: TBaseClass);\nbegin\n"       // 12-13
            "  TBaseClass(K).Make;\n"                               // 14
            "  R.Info;\n"                                           // 15
            "  R.Make.Info;\n"                                      // 16
            "end;\nend.");
  model::TPascalType* base = model::AsType(Find("TBase", model::TIdListIndex::kTypes));
  ASSERT_TRUE(base);
  EXPECT_EQ(Refs(base->FindMember(foundation::FindStringId("make"))), "R14 R16");
  EXPECT_EQ(Refs(base->FindMember(foundation::FindStringId("info"))), "R15 R16");
}

TEST_F(ReferencesTest, MemberChainsAndUnknownQualifiers) {
  ParseBody("procedure P;\nbegin\n  X := Obj.Next.Field + Nope.Field;\nend;");
  EXPECT_EQ(Refs(Var("X")), "S14");
  EXPECT_EQ(Refs(Member("Next")), "R14");
  EXPECT_EQ(Refs(Member("Field")), "R8 S8 R14");  // Nope.Field is not resolved
}

// A member named through another object (a variable, a cast, a with on a
// variable) is marked so; a plain member name inside a method is Self's.
TEST_F(ReferencesTest, MembersOfAnotherObjectAreMarked) {
  struct Case {
    const char* body;  // the statement on line 14
    const char* member;
    bool other_object;
  };
  const Case kCases[] = {
      {"X := Obj.Field;", "Field", true},
      {"Obj.Next.Field := 1;", "Next", true},
      {"Obj.Next.Field := 1;", "Field", true},
      {"with Obj do X := Field;", "Field", true},
      {"X := TFoo(Obj).Count;", "Count", true},
      {"Obj.Run(Obj.Field, Y);", "Field", true},
      {"X := Field;", "Field", false},
      {"Count := X;", "Count", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.body);
    ParseBody(std::string("procedure TFoo.Run(A: Integer; var B: Integer);\nbegin\n  ") + c.body + "\nend;");
    const model::TCodeReferenceList* refs = Member(c.member)->GetReferences();
    ASSERT_NE(refs, nullptr);
    int found = 0;
    for (const source::TCodeReference& r : *refs) {
      if (r.Location.Line + 1 != 14) continue;
      ++found;
      EXPECT_EQ(c.other_object, r.Has(source::TCodeReferenceKind::kOtherObjectMember));
    }
    EXPECT_EQ(1, found);
  }
  ParseBody("procedure P;\nbegin\n  X := Obj.Field;\nend;");
  EXPECT_FALSE(Var("Obj")->GetReferences()->GetReference(0).Has(source::TCodeReferenceKind::kOtherObjectMember));
}

// "inherited Count" inside an expression is the ancestor's Count, as in a statement.
TEST_F(ReferencesTest, InheritedInAnExpressionNamesTheAncestorsMember) {
  ParseBody("type\n  TBar = class(TFoo)\n    function GetCount: Integer;\n    property Count: Integer read GetCount;\n"
            "  end;\nfunction TBar.GetCount: Integer;\nbegin\n  Result := inherited Count + 1;\nend;");
  EXPECT_EQ(Refs(Member("Count")), "R19");
}

TEST_F(ReferencesTest, ArgumentsFollowTheirParameters) {
  ParseBody("procedure P;\nbegin\n  Obj.Run(X, Y);\nend;");
  const model::TCodeReferenceList* x = Var("X")->GetReferences();
  const model::TCodeReferenceList* y = Var("Y")->GetReferences();
  ASSERT_TRUE(x && y);
  EXPECT_TRUE(x->GetReference(0).Has(source::TCodeReferenceKind::kValueArgument));
  EXPECT_TRUE(y->GetReference(0).Has(source::TCodeReferenceKind::kVarArgument));
}

TEST_F(ReferencesTest, CallsAreRecordedInTheCallGraph) {
  ParseBody("procedure Q; begin end;\nprocedure P;\nbegin\n  Q;\n  Q;\nend;");
  auto* p = model::AsSubprog(Find("P", model::TIdListIndex::kProcedures));
  auto* q = model::AsSubprog(Find("Q", model::TIdListIndex::kProcedures));
  ASSERT_TRUE(p && q);
  ASSERT_EQ(p->GetCalleeCount(), 1);
  EXPECT_EQ(p->GetCallees()->at(0), q);
  EXPECT_EQ(q->GetCallerCount(), 1);
}

TEST_F(ReferencesTest, ExitWithAValueSetsTheResult) {
  ParseBody("function F: Integer;\nbegin\n  if X > 0 then\n    Exit(0);\n  Result := 1;\nend;");
  auto* f = model::AsSubprog(Find("F", model::TIdListIndex::kFunctions));
  ASSERT_TRUE(f && f->GetResultElement());
  EXPECT_EQ(Refs(f->GetResultElement()), "S15 S16");
  EXPECT_EQ(f->ValueExits().GetCount(), 1);
  EXPECT_EQ(S().UnconditionalExits->GetCount(), 0);
}

TEST_F(ReferencesTest, UnconditionalExitsBeforeTarget15) {
  ParseBody("procedure P;\nbegin\n  Exit;\nend;", 14);
  EXPECT_EQ(Lines(S().UnconditionalExits), "14");
  ParseBody("procedure P;\nbegin\n  Exit;\nend;", 15);
  EXPECT_EQ(S().UnconditionalExits->GetCount(), 0);
}

TEST_F(ReferencesTest, FreeMarksTheObjectReleased) {
  ParseBody("procedure P;\nbegin\n  Obj.Free;\nend;");
  EXPECT_EQ(Refs(Var("Obj")), "RF14");
  ParseBody("procedure P;\nbegin\n  FreeAndNil(Obj);\nend;", 5);
  EXPECT_NE(Refs(Var("Obj")).find('F'), std::string::npos);
  ParseBody("procedure P;\nbegin\n  FreeAndNil(Obj);\nend;", 4);
  EXPECT_EQ(Refs(Var("Obj")).find('F'), std::string::npos);
}

// C create, S set, R read, F free, and the 1-based line of each reference.
std::string Lifetime(const model::TAbsBaseElement* e) {
  std::string out;
  if (!e || !e->GetReferences()) return out;
  for (const auto& r : *e->GetReferences()) {
    if (!out.empty()) out += ' ';
    if (r.Has(source::TCodeReferenceKind::kCreate)) out += 'C';
    if (r.Has(source::TCodeReferenceKind::kSet)) out += 'S';
    if (r.Has(source::TCodeReferenceKind::kRead)) out += 'R';
    if (r.Has(source::TCodeReferenceKind::kFree)) out += 'F';
    out += std::to_string(r.Location.Line + 1);
  }
  return out;
}

// The set of X := TFoo.Create creates the object; the reference of a Free
// call frees the object it names. The memory checks pair the two.
TEST_F(ReferencesTest, CreateAndFreeMarkTheObjectsReferences) {
  struct Case {
    const char* statements;  // from line 36
    const char* element;     // a variable or a member of TFoo
    const char* expected;
  };
  const Case kCases[] = {
      {"Obj := TFoo.Create;\n  Obj.Run(1, X);\n  Obj.Free;", "Obj", "CS36 R37 RF38"},
      // FreeAndNil of a unit that is not parsed: its parameter is unknown.
      {"Obj := TFoo.Create;\n  FreeAndNil(Obj);", "Obj", "CS36 RF37"},
      {"Obj.Next := TFoo.Create;\n  Obj.Next.Free;", "Next", "CS36 RF37"},
      {"Obj.Next := TFoo.Create;", "Obj", "R36"},
      // X holds what Wrap returns, not the object made for its argument.
      {"Obj := Wrap(TFoo.Create);", "Obj", "S36"},
      {"Obj := Undeclared(TFoo.Create);", "Obj", "S36"},
      {"Obj := TFoo.Create; Obj.Free;", "Obj", "CS36 RF36"},
      {"if X > 0 then Obj := TFoo.Create else Obj := nil;", "Obj", "CS36 S36"},
      {"Obj.Create;", "Obj", "R36"},
      // Destroy is no free call: only Free, a form's Release and FreeAndNil are.
      {"Obj := TFoo.Create;\n  Obj.Destroy;", "Obj", "CS36 R37"},
      // An item of the bag is freed, or what Wrap returns; not Bag or Obj.
      {"Bag[0].Free;", "Bag", "R36"},
      {"Bag[X].Free;", "Bag", "R36"},
      {"Wrap(Obj).Free;", "Obj", "R36"},
      {"TObject(Obj).Free;", "Obj", "RF36"},
      // The Free of a with statement frees its object, on the line of the call.
      {"with Obj do\n    Free;", "Obj", "R36 RF37"},
      {"with Obj do\n    Next.Free;", "Obj", "R36"},
      {"with Obj do\n    Next.Free;", "Next", "RF37"},
      // A form's Release frees it; a lock's only unlocks it.
      {"Form := TForm.Create;\n  Form.Release;", "Form", "CS36 RF37"},
      {"Lock := TLock.Create;\n  Lock.Release;", "Lock", "CS36 R37"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.statements);
    ParseBody(std::string("type\n  TBag = class\n    function Get(I: Integer): TFoo;\n"
                          "    property Items[I: Integer]: TFoo read Get; default;\n  end;\n"
                          "  TForm = class\n    procedure Release;\n  end;\n"
                          "  TLock = class\n    procedure Release;\n  end;\n"
                          "var\n  Bag: TBag;\n  Form: TForm; Lock: TLock;\n"
                          "function TBag.Get(I: Integer): TFoo;\nbegin\n  Result := nil;\nend;\n"
                          "function Wrap(A: TFoo): TFoo;\nbegin\n  Result := A;\nend;\n"
                          "procedure P;\nbegin\n  ") +
              c.statements + "\nend;");
    const std::string element = c.element;
    const model::TAbsBaseElement* e = element == "Next" ? Member(element) : Var(element);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Lifetime(e), c.expected);
  }
}

// An object read as a whole (W) can be kept or freed by whoever gets it;
// one named to reach a member (Obj.Run, Obj.Free) cannot.
TEST_F(ReferencesTest, AnObjectReadAsAWholeIsMarked) {
  struct Case {
    const char* statements;  // from line 18
    const char* expected;    // Obj's reads, W when marked
  };
  const Case kCases[] = {
      {"Other := Obj;", "RW18"},
      {"Keep(Obj);", "RW18"},
      {"if Obj = nil then X := 1;", "RW18"},
      {"Obj.Run(1, X);", "R18"},
      {"Obj.Free;", "R18"},
      {"Obj.Next.Field := 1;", "R18"},
      {"with Obj do X := 1;", "RW18"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.statements);
    ParseBody(std::string("procedure Keep(A: TFoo);\nbegin\nend;\nprocedure P;\nvar Other: TFoo;\nbegin\n  ") +  // 12-17
              c.statements + "\nend;");
    std::string out;
    for (const auto& r : *Var("Obj")->GetReferences()) {
      if (!r.IsRead()) continue;
      out += 'R';
      if (r.Has(source::TCodeReferenceKind::kWholeObjectRead)) out += 'W';
      out += std::to_string(r.Location.Line + 1);
    }
    EXPECT_EQ(out, c.expected);
  }
}

TEST_F(ReferencesTest, AFunctionCalledAsAStatementIgnoresItsResult) {
  ParseBody("function F: TFoo; begin Result := nil; end;\nprocedure P;\nbegin\n  F;\n  F.Run(1, X);\nend;");
  auto* f = model::AsSubprog(Find("F", model::TIdListIndex::kFunctions));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->IgnoredResults().GetCount(), 1);
}

// A constructor named after a ".": through a class (C and the class) or
// through an object variable (O); inherited and Self calls are neither.
TEST_F(ReferencesTest, ConstructorCallsAfterADotAreRecorded) {
  struct Case {
    const char* statements;  // from line 17
    const char* expected;
  };
  const Case kCases[] = {
      {"Obj := TFoo.Create;", "C17 TFoo"},
      {"Obj.Create;", "O17 Obj"},
      {"Obj := TFoo.Create;\n  Obj.Next.Create;", "C17 TFoo O18 Next"},
      {"Self.Create;", ""},
      {"inherited Create;", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.statements);
    ParseBody(std::string("type TBar = class(TFoo)\n  constructor Create;\n  end;\n"  // 12-14
                          "constructor TBar.Create;\nbegin\n  ") +                   // 15-17
              c.statements + "\nend;");
    std::string out;
    for (const model::TConstructorCall& call : S().ConstructorCalls) {
      if (!out.empty()) out += ' ';
      out += call.Class ? 'C' : 'O';
      out += std::to_string(call.Location.Line + 1) + ' ';
      out += call.Class ? call.Class->GetName() : (call.Object ? call.Object->GetName() : "?");
    }
    EXPECT_EQ(out, c.expected);
  }
}

// A statement that goes on after the call, or raises what it returns, uses the result.
TEST_F(ReferencesTest, AStatementThatUsesTheResultIgnoresNothing) {
  const char* kStatements[] = {"G^.Field := 1;", "G^.Run(1, X);", "raise E;", "H[0] := 1;"};
  for (const char* statements : kStatements) {
    SCOPED_TRACE(statements);
    ParseBody(std::string("type PFoo = ^TFoo;\n  TArr = array of Integer;\n"
                          "function G: PFoo; begin Result := nil; end;\n"
                          "function E: TFoo; begin Result := nil; end;\n"
                          "function H: TArr; begin Result := nil; end;\n"
                          "procedure P;\nbegin\n  ") +
              statements + "\nend;");
    for (const char* name : {"G", "E", "H"}) {
      auto* f = model::AsSubprog(Find(name, model::TIdListIndex::kFunctions));
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->IgnoredResultCount(), 0) << name;
    }
  }
}

TEST_F(ReferencesTest, UnitQualifiedNames) {
  Parse({{"U.pas", "unit U; interface uses V; implementation\nprocedure P;\nbegin\n  V.Proc;\n  V.Z := 1;\nend;\nend."},
         {"V.pas", "unit V; interface var Z: Integer; procedure Proc; implementation procedure Proc; begin end; end."}});
  EXPECT_EQ(Refs(Var("Z")), "S5");
  auto* proc = Find("Proc", model::TIdListIndex::kProcedures);
  ASSERT_NE(proc, nullptr);
  EXPECT_EQ(Refs(proc), "R4");
}

TEST_F(ReferencesTest, AParameterTypeThatNoUnitDeclaresBecomesAPlaceholder) {
  ParseUnit("unit U; interface procedure P(A: TUnknown); implementation procedure P(A: TUnknown); begin end; end.");
  bool found = false;
  for (model::TAbsElement* e : run_->Lists().Types())
    if (e->GetNameId() == foundation::FindStringId("TUnknown")) found = true;
  EXPECT_TRUE(found);
}

TEST_F(ReferencesTest, EscapedReservedWordsAreIdentifiers) {
  ParseUnit("unit U; interface var &begin: Integer; implementation\ninitialization\n  &begin := 1;\nend.");
  EXPECT_EQ(Refs(Var("begin")), "S3");
}

// The name before a "." is looked up once, for the unit-prefix test and its
// reference alike: a local of that name hides the unit, which is found again
// where nothing hides it, also inside a with whose type has no such member.
TEST_F(ReferencesTest, ANameBeforeADotThatAlsoNamesAUnit) {
  Parse({{"U.pas", "unit U; interface uses V;\n"             // 1
                   "type TRec = record W: Integer; end;\n"    // 2
                   "  TBox = record V: TRec; end;\n"          // 3
                   "var Top: TBox;\n"                         // 4
                   "implementation\n"                         // 5
                   "procedure P;\n"                           // 6
                   "var V: TRec;\n"                           // 7
                   "begin\n"                                  // 8
                   "  V.W := 1;\n"                            // 9
                   "end;\n"                                   // 10
                   "procedure Q;\n"                           // 11
                   "begin\n"                                  // 12
                   "  V.W := 2;\n"                            // 13
                   "  with Top do V := Top.V;\n"              // 14
                   "  with Top.V do V.W := 4;\n"              // 15
                   "end;\n"                                   // 16
                   "end."},
         {"V.pas", "unit V; interface var W: Integer; implementation end."}});
  auto* rec = model::AsType(Find("TRec", model::TIdListIndex::kTypes));
  auto* box = model::AsType(Find("TBox", model::TIdListIndex::kTypes));
  ASSERT_NE(rec, nullptr);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Refs(Var("W")), "S13 S15");
  EXPECT_EQ(Refs(rec->FindMember(foundation::FindStringId("W"))), "S9");
  EXPECT_EQ(Refs(box->FindMember(foundation::FindStringId("V"))), "S14 R14 R15");
  EXPECT_EQ(Refs(Var("Top")), "R14 R14 R15");
}


// A with statement's member comes before a unit of the same name: in
// "with Top do V.W" the V is Top's, and W the record's field, not the unit's.
TEST_F(ReferencesTest, AWithMemberBeforeADotHidesAUnitOfItsName) {
  Parse({{"U.pas", "unit U; interface uses V;\n"             // 1
                   "type TRec = record W: Integer; end;\n"    // 2
                   "  TBox = record V: TRec; end;\n"          // 3
                   "var Top: TBox;\n"                         // 4
                   "implementation\n"                         // 5
                   "procedure Q;\n"                           // 6
                   "begin\n"                                  // 7
                   "  with Top do V.W := 3;\n"                // 8
                   "  V.W := 4;\n"                            // 9
                   "end;\n"                                   // 10
                   "end."},
         {"V.pas", "unit V; interface var W: Integer; implementation end."}});
  auto* rec = model::AsType(Find("TRec", model::TIdListIndex::kTypes));
  auto* box = model::AsType(Find("TBox", model::TIdListIndex::kTypes));
  ASSERT_NE(rec, nullptr);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Refs(rec->FindMember(foundation::FindStringId("W"))), "S8");
  // V.W := 3 reads V and sets a part of it.
  EXPECT_EQ(Refs(box->FindMember(foundation::FindStringId("V"))), "RS8");
  EXPECT_EQ(Refs(Var("W")), "S9");
}

// A routine named without an argument list is handed on as a value where
// Delphi takes it so (a procedure or a function that needs arguments, as an
// argument or on the right of an assignment; a function without parameters
// only to a procedural target or parameter; anything after @), and called
// elsewhere.
TEST_F(ReferencesTest, RoutinesNamedAsValuesAreNoCalls) {
  struct Case {
    const char* statement;
    const char* routine;
    bool value;
  };
  const Case kCases[] = {
      {"OnEvent := Proc;", "Proc", true},
      {"Table[0] := Proc;", "Proc", true},
      {"Keys[0] := Key;", "Key", true},            // needs an argument
      {"Counters[0] := Count;", "Count", true},    // array of a procedural type
      {"Unseen := Proc;", "Proc", true},           // a target of unknown type
      {"Unseen := Key;", "Key", true},
      {"Unseen := Count;", "Count", false},        // the function is called
      {"N := Count;", "Count", false},
      {"Counter := Count;", "Count", true},
      {"Take(Proc);", "Proc", true},
      {"Take(Count);", "Count", false},            // an Integer parameter
      {"TakeCounter(Count);", "Count", true},
      {"UnseenRoutine(Proc);", "Proc", true},      // a parameter of unknown kind
      {"P := @Count;", "Count", true},
      {"Proc;", "Proc", false},
      {"N := Key(1);", "Key", false},
      {"if N > 0 then N := 1 else Proc;", "Proc", false},
      {"N := 1; Proc;", "Proc", false},
      {"case N of 1: N := 2; else Proc; end;", "Proc", false},
      {"repeat N := 1 until Key(N) > 0;", "Key", false},
      {"for N := 1 to 2 do Proc;", "Proc", false},
      {"for N := Count to 2 do Proc;", "Count", false},
      {"N := 1; if N > 0 then Proc;", "Proc", false},
      {"try N := 1 finally Proc end;", "Proc", false},
      {"Either(1, Count);", "Count", true},         // the overload's parameter is procedural
      {"Either(Count);", "Count", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.statement);
    ParseUnit(std::string("unit U;\ninterface\n"
                          "uses Unseen;\n"
                          "type\n"
                          "  TProc = procedure;\n"
                          "  TKey = function(I: Integer): Integer;\n"
                          "  TCount = function: Integer;\n"
                          "procedure Proc;\n"
                          "function Key(I: Integer): Integer;\n"
                          "function Count: Integer;\n"
                          "procedure Take(Arg: Integer);\n"
                          "procedure TakeCounter(F: TCount);\n"
                          "procedure Either(I: Integer; F: TCount); overload;\n"
                          "procedure Either(I: Integer); overload;\n"
                          "var\n"
                          "  OnEvent: TProc; Table: array[0..1] of TProc; Keys: array of TKey;\n"
                          "  Counters: array[0..1] of TCount; Counter: TCount; Unseen: TUnseenType;\n"
                          "  N: Integer; P: Pointer;\n"
                          "implementation\n"
                          "procedure Proc; begin end;\n"
                          "function Key(I: Integer): Integer; begin Result := I; end;\n"
                          "function Count: Integer; begin Result := 0; end;\n"
                          "procedure Take(Arg: Integer); begin end;\n"
                          "procedure TakeCounter(F: TCount); begin end;\n"
                          "procedure Either(I: Integer; F: TCount); begin end;\n"
                          "procedure Either(I: Integer); begin end;\n"
                          "procedure Run;\nbegin\n  ") +
              c.statement + "\nend;\nend.");
    const model::TAbsBaseElement* routine = Find(c.routine, c.routine == std::string("Proc")
                                                                ? model::TIdListIndex::kProcedures
                                                                : model::TIdListIndex::kFunctions);
    ASSERT_NE(nullptr, routine);
    ASSERT_NE(nullptr, routine->GetReferences());
    const source::TCodeReference* last = routine->GetReferences()->Last();
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(c.value, last->IsRoutineValue());
    EXPECT_EQ(c.value, routine->HasFlag(model::TElementFlag::kEventHandler));
  }
}

// X[I] names X's default property: it is read, or set when the bracket is
// the last part of an assignment's target, on the line of the bracket.
TEST_F(ReferencesTest, IndexingAnObjectUsesItsDefaultProperty) {
  struct Case {
    const char* statements;  // from line 41
    const char* property;
    const char* expected;
  };
  static const Case kCases[] = {
      {"N := Row[0];", "Cells", "R41"},
      {"Row[0] := N;", "Cells", "S41"},
      {"Row[0] := N;", "Row", "R41"},  // the variable is only read
      {"N := Holder.Row[1];", "Cells", "R41"},
      {"Holder.Row[1] := N;", "Cells", "S41"},
      {"N := Row\n    [0];", "Cells", "R42"},
      {"N := Table[0][1];", "Rows", "R41"},
      {"N := Table[0][1];", "Cells", "R41"},
      {"Table[0][1] := N;", "Rows", "R41"},
      {"Table[0][1] := N;", "Cells", "S41"},
      {"Table[0] := Row;", "Rows", "S41"},
      {"Table[N] := Table[0];", "Rows", "S41 R41"},
      {"Table.Rows[0] := Row;", "Rows", "S41"},
      {"Table.Rows[0][1] := N;", "Rows", "R41"},
      {"Table.Rows[0][1] := N;", "Cells", "S41"},
      {"Table[0].Free;", "Rows", "R41"},
      {"Row[Row[0]] := N;", "Cells", "S41 R41"},
      {"Take(Row[0]);", "Cells", "R41"},
      {"N := Sub[0];", "Cells", "R41"},  // inherited
      {"N := Gen[0];", "GenItems", "R41"},
      {"N := List[0];", "ListItems", "R41"},
      {"N := Rec[0];", "RecItems", "R41"},
      {"N := Rec[0] + Twice(0);", "RecItems", "R41"},
      {"Rec[0] := N;", "RecItems", "S41"},
      {"Rec[0] := N;", "Rec", "S41"},    // the setter changes the record
      {"List[0] := N;", "List", "R41"},  // an interface is only read
      {"Table[0][1] := N;", "Table", "R41"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.statements);
    ParseUnit(std::string("unit U;\ninterface\ntype\n"                                    // 1-3
                              "  TRow = class\n"                                             // 4
                              "    function GetCell(I: Integer): Integer;\n"                 // 5
                              "    procedure SetCell(I: Integer; V: Integer);\n"             // 6
                              "    property Cells[I: Integer]: Integer read GetCell write SetCell; default;\n"
                              "  end;\n"                                                     // 8
                              "  TTable = class\n"                                           // 9
                              "    function GetRow(I: Integer): TRow;\n"                     // 10
                              "    procedure SetRow(I: Integer; R: TRow);\n"                 // 11
                              "    property Rows[I: Integer]: TRow read GetRow write SetRow; default;\n"
                              "    function Twice(I: Integer): Integer;\n"                   // 13
                              "  end;\n"                                                     // 14
                              "  TSub = class(TRow) end;\n"                                  // 15
                              "  THolder = class\n    FRow: TRow;\n"                         // 16-17
                              "    property Row: TRow read FRow;\n  end;\n"                  // 18-19
                              "  TGen<T> = class\n    function Get(I: Integer): T;\n"        // 20-21
                              "    property GenItems[I: Integer]: T read Get; default;\n  end;\n"
                              "  IList<T> = interface\n    function Get(I: Integer): T;\n"   // 24-25
                              "    property ListItems[I: Integer]: T read Get; default;\n  end;\n"
                              "  TRec = record\n    function Get(I: Integer): Integer;\n"    // 28-29
                              "    property RecItems[I: Integer]: Integer read Get; default;\n  end;\n"
                              "var\n  Row: TRow; Table: TTable; Sub: TSub; Holder: THolder;\n"  // 32-33
                              "  Gen: TGen<Integer>; List: IList<Integer>; Rec: TRec; N: Integer;\n"
                              "procedure Take(V: Integer);\n"                                // 35
                              "implementation\n"                                             // 36
                              "procedure Take(V: Integer); begin end;\n"                     // 37
                              "function TTable.Twice(I: Integer): Integer; begin Result := 0; end;\n"
                              "procedure Run;\nbegin\n  ") +  // 39-40
                  c.statements + "\nend;\nend.");
    const std::string name = c.property;
    const bool variable = name == "Row" || name == "Table" || name == "List" || name == "Rec";
    const model::TAbsBaseElement* e =
        Find(name, variable ? model::TIdListIndex::kVariables : model::TIdListIndex::kProperties);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Refs(e), c.expected);
  }
}

// Self[I] in a method indexes the method's own object.
TEST_F(ReferencesTest, SelfIndexedUsesTheDefaultProperty) {
  ParseUnit("unit U;\ninterface\ntype\n  TRow = class\n    function GetCell(I: Integer): Integer;\n"  // 1-5
            "    property Cells[I: Integer]: Integer read GetCell; default;\n"                     // 6
            "    function Twice(I: Integer): Integer;\n  end;\nimplementation\n"                   // 7-9
            "function TRow.GetCell(I: Integer): Integer; begin Result := I; end;\n"                // 10
            "function TRow.Twice(I: Integer): Integer;\nbegin\n  Result := Self[I] + Self[I];\nend;\nend.");
  EXPECT_EQ(Refs(Find("Cells", model::TIdListIndex::kProperties)), "R13 R13");
}

// A helper's default property indexes the helped type's values where the
// helper is in scope.
TEST_F(ReferencesTest, AHelpersDefaultPropertyIndexesTheHelpedType) {
  Parse({{"P.dpr", "program P;\nuses H;\nvar Plain: TPlain; N: Integer;\nbegin\n  N := Plain[1];\nend.\n"},
         {"H.pas", "unit H;\ninterface\ntype\n  TPlain = class end;\n"                        // 1-4
                   "  TPlainHelper = class helper for TPlain\n"                                 // 5
                   "    function Get(I: Integer): Integer;\n"                                   // 6
                   "    property Cells[I: Integer]: Integer read Get; default;\n  end;\n"      // 7-8
                   "implementation\nfunction TPlainHelper.Get(I: Integer): Integer;\n"
                   "begin\n  Result := I;\nend;\nend.\n"}});
  EXPECT_EQ(Refs(Find("Cells", model::TIdListIndex::kProperties)), "R5");
}

}  // namespace
}  // namespace parser_test
