// The overload a call of an overloaded routine selects from its arguments.
#include "parser_fixture.h"

#include <algorithm>
#include <sstream>

#include "model/overload_calls.h"
#include "parser/code_parser.h"

namespace parser_test {
namespace {

using model::TOverloadCallParam;

class OverloadsTest : public ParserTest {
 protected:
  // Parses "procedure F(<first>); overload; procedure F(<second>); overload;"
  // and the globals V: string and N: Integer.
  void Declare(const std::string& first, const std::string& second) {
    ParseUnit("unit U;\ninterface\nvar V: string;\n  N: Integer;\nprocedure F(" + first + "); overload;\nprocedure F(" +
              second + "); overload;\nimplementation\nprocedure F(" + first + ");\nbegin\nend;\nprocedure F(" + second +
              ");\nbegin\nend;\nend.");
    overloads_.clear();
    for (model::TAbsElement* e : run_->Lists().Procedures())
      if (e && e->IsDeclaredInProject() && e->GetNameId() == foundation::FindStringId("F"))
        overloads_.push_back(model::AsSubprog(e));
    ASSERT_EQ(overloads_.size(), 2u);
    parser_ = dynamic_cast<parser::TCodeParser*>(run_->Modules()->GetModule(0)->GetParser());
    ASSERT_NE(parser_, nullptr);
  }
  // Index of the overload chosen for one argument, -1 when none.
  int Select(TOverloadCallParam::Kind kind, std::string_view text, bool negative = false) {
    parser_->GetOverloadCalls().Push(overloads_[0], nullptr);
    if (kind == TOverloadCallParam::kElement)
      parser_->NoteElementArgument(Var(text), 0, nullptr, text, false);
    else
      parser_->NoteConstantArgument(kind, text, 0, negative);
    std::unique_ptr<model::TOverloadCall> call = parser_->GetOverloadCalls().Pop();
    model::TAbsSubprog* chosen = parser_->SelectOverload(*call);

    for (int i = 0; i < 2; ++i)
      if (overloads_[static_cast<std::size_t>(i)] == chosen) return i;
    return -1;
  }

  std::vector<model::TAbsSubprog*> overloads_;
  parser::TCodeParser* parser_ = nullptr;
};

TEST_F(OverloadsTest, TheArgumentsSelectTheOverload) {
  struct Case {
    const char* first;
    const char* second;
    TOverloadCallParam::Kind kind;
    const char* text;
    bool negative;
    int chosen;
  };
  const Case cases[] = {
      {"A: Integer", "A: Int64", TOverloadCallParam::kInteger, "5", false, 0},      // both fit: the first
      {"var A: Integer", "A: Integer", TOverloadCallParam::kInteger, "1", false, 1},  // a number is no variable
      {"A: string", "A: Char", TOverloadCallParam::kString, "'ab'", false, 0},
      {"A: Byte", "A: ShortInt", TOverloadCallParam::kInteger, "1", true, 1},        // -1 needs a sign
      {"A: Integer", "A: Double", TOverloadCallParam::kReal, "1.5", false, 1},
      {"A: Integer", "A: string", TOverloadCallParam::kElement, "V", false, 1},
      {"A: string", "A: Integer", TOverloadCallParam::kElement, "N", false, 1},
      {"A: Integer", "A: Char", TOverloadCallParam::kReal, "2.0", false, -1},      // every one dropped
      {"A: Byte", "A: Word", TOverloadCallParam::kInteger, "$1_00", false, 1},     // 256 is no Byte
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " / " + c.second + " with " + c.text);
    Declare(c.first, c.second);
    EXPECT_EQ(Select(c.kind, c.text, c.negative), c.chosen);
  }
}

TEST_F(OverloadsTest, ResolvingReferencesTheOverloadAndGivesTheArgumentItsParameterKind) {
  Declare("var A: Integer", "A: string");
  model::TAbsBaseElement* n = Var("N");
  parser_->GetOverloadCalls().Push(overloads_[1], nullptr);
  // The argument is noted first; the reference it then receives is the one fixed.
  parser_->NoteElementArgument(n, 0, nullptr, "N", false);
  n->AddReference(source::MakeLocation(0, 20), {source::TCodeReferenceKind::kUnknownParamArgument,
                                                source::TCodeReferenceKind::kRead});
  const int before = overloads_[0]->GetReferenceCount();
  parser_->ResolveOverloadCall();
  EXPECT_EQ(parser_->GetOverloadCalls().GetCount(), 0);
  EXPECT_EQ(overloads_[0]->GetReferenceCount(), before + 1);
  const source::TCodeReference& r = n->GetReferences()->GetReference(0);
  EXPECT_TRUE(r.Has(source::TCodeReferenceKind::kVarArgument));
  EXPECT_TRUE(r.Has(source::TCodeReferenceKind::kSet));
  EXPECT_FALSE(r.Has(source::TCodeReferenceKind::kUnknownParamArgument));
  EXPECT_TRUE(r.Kinds.Has(28));
}

TEST_F(OverloadsTest, AnArgumentWithoutItsReferenceIsLeftAlone) {
  Declare("var A: Integer", "A: string");
  parser_->GetOverloadCalls().Push(overloads_[0], nullptr);
  // N got no reference at the call (a deferred registration): nothing to fix.
  parser_->NoteElementArgument(Var("N"), 0, nullptr, "N", false);
  parser_->ResolveOverloadCall();
  EXPECT_EQ(Var("N")->GetReferenceCount(), 0);
}

// Whole calls in code: an argument that is no literal or no resolved name
// still counts for the number of parameters, and a call no overload takes
// still uses the routine as found.
TEST_F(OverloadsTest, CallsWithSetsUnresolvedNamesAndNestedCalls) {
  const std::string decls =
      "procedure AddLine(const S: string); overload;\n"                               // 3
      "procedure AddLine(const S: string; const A: array of const); overload;\n";     // 4
  const std::string bodies =
      "procedure AddLine(const S: string);\nbegin\nend;\n"
      "procedure AddLine(const S: string; const A: array of const);\nbegin\nend;\n";
  struct Case {
    const char* call;
    int one, two;  // references of the one- and the two-parameter overload
  } cases[] = {
      {"AddLine('a', [1]);", 0, 1},
      {"AddLine('a: %d', [N]);", 0, 1},
      {"AddLine(IntToStr(N));", 1, 0},      // IntToStr is not declared here
      {"AddLine(Unknown);", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    ParseUnit("unit U;\ninterface\n" + decls + "var N: Integer;\nimplementation\n" + bodies +
              "procedure P;\nbegin\n  " + c.call + "\nend;\nend.");
    std::vector<model::TAbsSubprog*> found;
    for (model::TAbsElement* e : run_->Lists().Procedures())
      if (e && e->IsDeclaredInProject() && e->GetNameId() == foundation::FindStringId("AddLine"))
        found.push_back(model::AsSubprog(e));
    ASSERT_EQ(found.size(), 2u);
    if (found[0]->GetParamCount() == 2) std::swap(found[0], found[1]);
    EXPECT_EQ(found[0]->GetReferenceCount(), c.one);
    EXPECT_EQ(found[1]->GetReferenceCount(), c.two);
  }
}

// Calls whose arguments are an untyped parameter passed on, or that stand in
// an anonymous method on the right of an assignment.
TEST_F(OverloadsTest, UntypedArgumentsAndCallsInAnonymousMethodsOfAnAssignment) {
  const std::string decls =
      "type TBytes = array of Byte; TProcI = reference to procedure;\n"
      "procedure F(const X: TBytes; N: Integer); overload;\n"
      "procedure F(const Buf; N: Integer); overload;\n"
      "function Run(const D: TProcI): Integer;\n";
  const std::string bodies =
      "procedure F(const X: TBytes; N: Integer);\nbegin\nend;\n"
      "procedure F(const Buf; N: Integer);\nbegin\nend;\n"
      "function Run(const D: TProcI): Integer;\nbegin\n  Result := 0;\nend;\n";
  struct Case {
    const char* call;
    int typed, untyped;  // references of the TBytes and the untyped overload
  } cases[] = {
      {"F(Data, 1);", 0, 1},
      {"F(B, 1);", 1, 0},
      {"I := Run(procedure begin F(B, 1) end);", 1, 0},
      {"I := Run(procedure begin F(Data, 2); end) + 1;", 0, 1},
      {"I := Run(procedure begin F(B, 1); F(Data, 2) end);", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    ParseUnit("unit U;\ninterface\n" + decls + "implementation\n" + bodies +
              "procedure P(const Data);\nvar B: TBytes; I: Integer;\nbegin\n  " + c.call + "\nend;\nend.");
    std::vector<model::TAbsSubprog*> found;
    for (model::TAbsElement* e : run_->Lists().Procedures())
      if (e && e->IsDeclaredInProject() && e->GetNameId() == foundation::FindStringId("F"))
        found.push_back(model::AsSubprog(e));
    ASSERT_EQ(found.size(), 2u);
    if (found[0]->GetParam(0)->GetParamKind() == model::Code(model::TParamKind::kUntypedConst))
      std::swap(found[0], found[1]);
    EXPECT_EQ(found[0]->GetReferenceCount(), c.typed);
    EXPECT_EQ(found[1]->GetReferenceCount(), c.untyped);
  }
}

// A dotted argument selects by the type of its last name, and the reference
// of its last name is given the parameter's kind; a record's too, as its
// field is part of it, but not an object's, which is read to reach it.
TEST_F(OverloadsTest, ADottedArgumentSelectsByItsLastName) {
  ParseUnit(
      "unit U;\ninterface\ntype\n  TRec = record\n    S: string;\n    N: Integer;\n  end;  TObj = class N: Integer; end;\n"  // 1-7
      "var R: TRec; O: TObj;\n"                                                                // 8
      "procedure F(var A: Integer); overload;\nprocedure F(const S: string); overload;\n"      // 9-10
      "implementation\n"
      "procedure F(var A: Integer);\nbegin\nend;\nprocedure F(const S: string);\nbegin\nend;\n"  // 12-17
      "procedure P;\nbegin\n  F(R.S);\n  F(R.N);\n  F(O.N);\nend;\nend.");                          // 18-23
  std::string calls;
  for (model::TAbsElement* e : run_->Lists().Procedures()) {
    model::TAbsSubprog* s = model::AsSubprog(e);
    if (!s || !s->IsDeclaredInProject() || s->GetNameId() != foundation::FindStringId("F") || !s->GetReferences())
      continue;
    for (const auto& r : *s->GetReferences())
      if (r.Location.Line + 1 >= 18)
        calls += " " + std::string(s->GetParam(0)->GetName()) + ":" + std::to_string(r.Location.Line + 1);
  }
  EXPECT_EQ(calls, " A:21 A:22 S:20");
  auto kinds_of = [&](model::TAbsBaseElement* e) {
    std::string kinds;
    if (!e || !e->GetReferences()) return kinds;
    for (const auto& r : *e->GetReferences())
      if (r.Location.Line + 1 >= 20)
        kinds += " " + std::to_string(r.Location.Line + 1) +
                 (r.Kinds.Has(source::TCodeReferenceKind::kArgument) ? "arg" : "") +
                 (r.Kinds.Has(source::TCodeReferenceKind::kConstArgument) ? "+const" : "") +
                 (r.Kinds.Has(source::TCodeReferenceKind::kVarArgument) ? "+var" : "") +
                 (r.IsSet() ? "+set" : "");
    return kinds;
  };
  // The fields at the calls get the kinds of the chosen parameters, and so
  // does the record they are part of; the object is read.
  EXPECT_EQ(kinds_of(Var("R")), " 20arg+const 21arg+var+set");
  EXPECT_EQ(kinds_of(Var("O")), " 22");
  for (const char* owner : {"TRec", "TObj"}) {
    model::TPascalType* t = model::AsType(Find(owner, model::TIdListIndex::kTypes));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(kinds_of(t->FindMember(foundation::FindStringId("N"), nullptr)),
              std::string(owner) == "TRec" ? " 21arg+var+set" : " 22arg+var+set");
  }
  model::TPascalType* rec = model::AsType(Find("TRec", model::TIdListIndex::kTypes));
  EXPECT_EQ(kinds_of(rec->FindMember(foundation::FindStringId("S"), nullptr)), " 20arg+const");
}

// A call sees the overloads of its class, the class's ancestors and helpers,
// and of the modules in scope; same-named routines of unrelated classes and
// of units it does not use are no candidates, even when declared earlier and
// a closer fit, however many of them there are.
TEST_F(OverloadsTest, ACallChoosesAmongTheOverloadsItCanSee) {
  for (int unrelated : {0, 1, 12}) {
    SCOPED_TRACE(std::to_string(unrelated) + " more unrelated classes");
    std::string more;
    for (int i = 0; i < unrelated; ++i)
      more += "  TMore" + std::to_string(i) + " = class\n    procedure Save(A: Integer); overload;\n  end;\n";
    const std::string other =
        "unit Other;\ninterface\ntype\n  TOther = class\n"
        "    procedure Save(A: Integer); overload;\n    procedure Save(const S: string); overload;\n"
        "    procedure Save(A, B: Integer); overload;\n  end;\n" + more +
        "procedure Put(A: Integer); overload;\nprocedure Put(const S: string); overload;\n"
        "implementation\nprocedure TOther.Save(A: Integer);\nbegin\nend;\n"
        "procedure TOther.Save(const S: string);\nbegin\nend;\nprocedure TOther.Save(A, B: Integer);\nbegin\nend;\n"
        "procedure Put(A: Integer);\nbegin\nend;\nprocedure Put(const S: string);\nbegin\nend;\nend.";
    const std::string shapes =
        "unit Shapes;\ninterface\ntype\n"
        "  TBase = class\n    procedure Save(A: Int64); overload;\n  end;\n"
        "  TShape = class(TBase)\n    procedure Save(const S: string); overload;\n  end;\n"
        "  TShapeHelper = class helper for TShape\n    procedure Save(A, B: Int64); overload;\n  end;\n"
        "procedure Put(A: Int64); overload;\nprocedure Put(A: Int64; B: Int64); overload;\n"
        "implementation\nprocedure TBase.Save(A: Int64);\nbegin\nend;\n"
        "procedure TShape.Save(const S: string);\nbegin\nend;\nprocedure TShapeHelper.Save(A, B: Int64);\nbegin\nend;\n"
        "procedure Put(A: Int64);\nbegin\nend;\nprocedure Put(A: Int64; B: Int64);\nbegin\nend;\n"
        "procedure Use(Shape: TShape);\nbegin\n"
        "  Shape.Save(5);\n"      // 33: the ancestor's, not TOther's Integer one
        "  Shape.Save('x');\n"    // 34: the class's own
        "  Shape.Save(1, 2);\n"   // 35: the helper's
        "  Put(7);\n"             // 36: this unit's; Other is not used here
        "  Put(7, 8);\n"          // 37
        "end;\nend.";
    Parse({{"P.dpr", "program P;\nuses Other, Shapes;\nbegin\nend."}, {"Other.pas", other}, {"Shapes.pas", shapes}});
    std::string calls;
    for (model::TIdListIndex list : {model::TIdListIndex::kMethodProcedures, model::TIdListIndex::kProcedures})
      for (model::TAbsElement* e : run_->Lists().Get(list)) {
        model::TAbsSubprog* s = model::AsSubprog(e);
        if (!s || !s->IsDeclaredInProject() || !s->GetReferences()) continue;
        std::string lines;
        for (const auto& r : *s->GetReferences())
          if (r.Location.Line + 1 >= 33) lines += " " + std::to_string(r.Location.Line + 1);
        if (lines.empty()) continue;
        const model::TPascalType* owner = s->GetOwnerType();
        calls += (calls.empty() ? "" : "; ") + (owner ? owner->GetName() : s->GetModuleName()) + "." + s->GetName() +
                 "/" +
                 std::to_string(s->GetParamCount()) + ":" + lines;
      }
    EXPECT_EQ(calls,
              "TBase.Save/1: 33; TShape.Save/1: 34; TShapeHelper.Save/2: 35; Shapes.Put/1: 36; Shapes.Put/2: 37");
  }
}

// Whole programs: each call is bound to the overload Delphi calls (checked
// against the compiler), or to none when no overload takes its arguments.
// The result lists, per declared routine of the name in declaration order,
// its parameter types and how many references it got in Use's body.
class OverloadChoiceTest : public ParserTest {
 protected:
  std::string CallsInUse(const std::string& decls, const std::string& vars, const std::string& calls,
                         std::string_view name) {
    const std::string text = "program P;\nuses Missing;\n" + decls + "\nprocedure Use;\nvar\n  Dummy: Integer;\n" +
                             vars + "\nbegin\n//use\n" + calls + "\nend;\nbegin\nend.\n";
    ParseProgram(text);
    int first_line = 0;
    for (std::size_t at = 0, n = 0; at < text.size(); ++at)
      if (text[at] == '\n') {
        ++n;
        if (first_line == 0 && text.compare(at + 1, 5, "//use") == 0) first_line = static_cast<int>(n);
      }
    std::vector<model::TAbsSubprog*> found;
    for (model::TIdListIndex list :
         {model::TIdListIndex::kProcedures, model::TIdListIndex::kFunctions, model::TIdListIndex::kConstructors,
          model::TIdListIndex::kMethodProcedures, model::TIdListIndex::kMethodFunctions})
      for (model::TAbsElement* e : run_->Lists().Get(list)) {
        model::TAbsSubprog* s = model::AsSubprog(e);
        if (s && s->IsDeclaredInProject() && s->GetNameId() == foundation::FindStringId(name) &&
            std::find(found.begin(), found.end(), s) == found.end())
          found.push_back(s);
      }
    std::sort(found.begin(), found.end(),
              [](const model::TAbsSubprog* a, const model::TAbsSubprog* b) { return a->GetLocation().Line < b->GetLocation().Line; });
    std::string out;
    for (model::TAbsSubprog* s : found) {
      std::string params;
      for (int i = 0; i < s->GetParamCount(); ++i) {
        const model::TPascalParameter* p = s->GetParam(i);
        const std::string type = p->GetTypeElement() ? std::string(p->GetTypeElement()->GetName()) : "";
        params += (i ? "," : "") + (type.empty() ? std::string("array") : type);
      }
      int uses = 0;
      if (s->GetReferences())
        for (const auto& r : *s->GetReferences())
          if (r.Location.Line >= first_line) ++uses;
      out += (out.empty() ? "" : " ") + std::string(name) + "(" + params + ")=" + std::to_string(uses);
    }
    return out;
  }
};

TEST_F(OverloadChoiceTest, ACallIsBoundToTheOverloadTheCompilerCalls) {
  struct Case {
    const char* decls;
    const char* vars;
    const char* calls;
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      // An integer literal fits a float parameter, not a Boolean one, and
      // an integer parameter better than a float one.
      {"procedure R(X: Double); overload; begin end;\nprocedure R(X: Boolean); overload; begin end;", "", "R(5);",
       "R", "R(Double)=1 R(Boolean)=0"},
      {"procedure R(X: Double); overload; begin end;\nprocedure R(X: Integer); overload; begin end;", "", "R(5);",
       "R", "R(Double)=0 R(Integer)=1"},
      {"procedure R(X: Double); overload; begin end;\nprocedure R(X: Int64); overload; begin end;", "", "R(-5);",
       "R", "R(Double)=0 R(Int64)=1"},
      {"procedure R(X: string); overload; begin end;\nprocedure R(X: Variant); overload; begin end;", "", "R(5);",
       "R", "R(UnicodeString)=0 R(Variant)=1"},
      {"procedure R(X: Variant); overload; begin end;\nprocedure R(X: Double); overload; begin end;", "", "R(5);",
       "R", "R(Variant)=0 R(Double)=1"},
      // No overload takes it: none is called (not the last one declared).
      {"procedure R(X: Boolean); overload; begin end;\nprocedure R(X: Char); overload; begin end;", "", "R(5);",
       "R", "R(Boolean)=0 R(Char)=0"},
      // Named as a value where each overload needs arguments: the procedural
      // type it goes to chooses, which the run does not know.
      {"procedure H(X: Integer); overload; begin end;\nprocedure H(const S: string); overload; begin end;",
       "P: Pointer;", "P := @H;", "H", "H(Integer)=1 H(UnicodeString)=1"},
      // An alias of a float type is that type.
      {"type TBase = Extended;\nprocedure S(X: Single); overload; begin end;\n"
       "procedure S(X: Extended); overload; begin end;",
       "E: TBase;", "S(E);", "S", "S(Single)=0 S(Extended)=1"},
      {"type TBase = Double; TMore = TBase;\nprocedure S(X: Single); overload; begin end;\n"
       "procedure S(X: Double); overload; begin end;",
       "E: TMore;", "S(E);", "S", "S(Single)=0 S(Double)=1"},
      // An open-array constructor of numbers is no array of a record.
      {"type TParam = record A: Integer; end;\n"
       "procedure LogI(const F: string; const A: array of TParam); overload; begin end;\n"
       "procedure LogI(const F: string; const A: array of const); overload; begin end;",
       "", "LogI('%d items', [42]);\nLogI('%s', ['x']);\nLogI('%f', [1.5]);", "LogI",
       "LogI(UnicodeString,array)=0 LogI(UnicodeString,array)=3"},
      {"type TParam = record A: Integer; end;\n"
       "procedure LogI(const F: string; const A: array of const); overload; begin end;\n"
       "procedure LogI(const F: string; const A: array of TParam); overload; begin end;",
       "P: TParam;", "LogI('%d items', [P]);", "LogI", "LogI(UnicodeString,array)=0 LogI(UnicodeString,array)=1"},
      {"type TParam = record A: Integer; end;\n"
       "procedure LogI(const F: string; const A: array of TParam); overload; begin end;\n"
       "procedure LogI(const F: string; const A: array of const); overload; begin end;",
       "N: Integer; P: TParam;", "LogI('%d items', [N]);\nLogI('%d items', [P]);", "LogI",
       "LogI(UnicodeString,array)=1 LogI(UnicodeString,array)=1"},
      // A parameterless overloaded constructor, called with and without the class.
      {"type TNumbers = class\n  N: Integer;\n  constructor Create; overload;\n"
       "  constructor Create(AN: Integer); overload;\nend;\n"
       "constructor TNumbers.Create; begin N := 0; end;\n//use\n"
       "constructor TNumbers.Create(AN: Integer); begin Create; N := AN; end;",
       "Nums: TNumbers;", "Nums := TNumbers.Create;\nNums := TNumbers.Create(2);", "Create",
       "Create()=2 Create(Integer)=1"},
      {"type TNumbers = class\n  N: Integer;\n  constructor Create; overload;\n"
       "  constructor Create(AN: Integer); overload;\nend;\n"
       "constructor TNumbers.Create; begin N := 0; end;\n"
       "constructor TNumbers.Create(AN: Integer); begin N := AN; end;",
       "Nums: TNumbers;", "Nums := TNumbers.Create;", "Create",
       "Create()=1 Create(Integer)=0"},
      {"type TNumbers = class\n  N: Integer;\n  constructor Create; overload;\n"
       "  constructor Create(AN: Integer); overload;\nend;\n"
       "constructor TNumbers.Create; begin N := 0; end;\n//use\n"
       "constructor TNumbers.Create(AN: Integer); begin Create; N := AN; end;",
       "", "", "Create",
       "Create()=1 Create(Integer)=0"},
      // Of the same fit, the most derived class's method is called; a better
      // fit in an ancestor still wins.
      {"type TBase = class procedure Make(X: Integer); overload; procedure Make(const S: string); overload; end;\n"
       "TMid = class(TBase) end;\n"
       "TChild = class(TMid) procedure Make(X: Integer); overload; end;\n"
       "procedure TBase.Make(X: Integer); begin end;\nprocedure TBase.Make(const S: string); begin end;\n"
       "procedure TChild.Make(X: Integer); begin end;",
       "C: TChild;", "C.Make(1);\nC.Make('x');", "Make",
       "Make(Integer)=0 Make(UnicodeString)=1 Make(Integer)=1"},
      // Types of a unit not found are matched by their names.
      {"procedure Apply2(A: TMissingA); overload; begin end;\nprocedure Apply2(B: TMissingB); overload; begin end;",
       "B: TMissingB; A: TMissingA;", "Apply2(B);", "Apply2", "Apply2(TMissingA)=0 Apply2(TMissingB)=1"},
      {"procedure Apply2(A: TMissingA); overload; begin end;\nprocedure Apply2(B: TMissingB); overload; begin end;",
       "B: TMissingB; A: TMissingA;", "Apply2(A);", "Apply2", "Apply2(TMissingA)=1 Apply2(TMissingB)=0"},
      // A typecast names the type of the value.
      {"function Fast(List: TStrings; const S: string): Integer; overload; begin Result := 0; end;\n"
       "function Fast(List: TStringList; const S: string): Integer; overload; begin Result := 0; end;",
       "L: TStringList;", "Dummy := Fast(L, 'x');\nDummy := Fast(TStrings(L), 'x');", "Fast",
       "Fast(TStrings,UnicodeString)=1 Fast(TStringList,UnicodeString)=1"},
      // An item of an array, or a dereferenced pointer, is the value passed.
      {"type TNames = array[0..2] of string; PInt = ^Integer;\n"
       "procedure Box(const S: string; N: Integer); overload; begin end;\n"
       "procedure Box(P: Pointer; N: Integer; M: Integer); overload; begin end;",
       "Names: TNames; P: PInt;", "Box(Names[1], 0);\nBox(P^, 0, 1);", "Box", "Box(UnicodeString,Integer)=1 Box(Pointer,Integer,Integer)=0"},
      // A comparison passes a Boolean, "/" a real, "X as T" a T, @X a pointer.
      {"type TObj = class end;\n"
       "procedure Chk(B: Boolean); overload; begin end;\nprocedure Chk(N: Integer); overload; begin end;\n"
       "procedure Chk(D: Double; E: Double); overload; begin end;\nprocedure Chk(P: PWideChar; N: Integer); overload; begin end;\n"
       "procedure Chk(O: TObj; N: Integer); overload; begin end;",
       "N: Integer; X: TObject; Buf: array[0..9] of WideChar;",
       "Chk(N > 0);\nChk(N = 1);\nChk(N);\nChk(N / 2, 0);\nChk(@Buf, 1);\nChk(X as TObj, 1);", "Chk",
       "Chk(Boolean)=2 Chk(Integer)=1 Chk(Double,Double)=1 Chk(PWideChar,Integer)=1 Chk(TObj,Integer)=1"},
      // An argument of an unknown type that names neither: each may be the one called.
      {"procedure Apply2(A: TMissingA); overload; begin end;\nprocedure Apply2(B: TMissingB); overload; begin end;",
       "C: TMissingC;", "Apply2(C);", "Apply2", "Apply2(TMissingA)=1 Apply2(TMissingB)=1"},
      // An inline variable has the type of the function result it is set to.
      {"type IResp = interface procedure Done; end;\nIOther = interface procedure Done; end;\n"
       "function Exec(A: Integer): IResp; overload; begin Result := nil; end;\n"
       "function Exec(const S: string): IOther; overload; begin Result := nil; end;",
       "", "var lResp := Exec(1);\nlResp.Done;\nvar lOther := Exec('x');\nlOther.Done;", "Done",
       "Done()=1 Done()=1"},
      {"type IResp = interface procedure Done; end;\nIOther = interface procedure Done; end;\n"
       "function Exec(A: Integer): IResp; overload; begin Result := nil; end;\n"
       "function Exec(const S: string): IOther; overload; begin Result := nil; end;",
       "", "var lResp := Exec(1);\nlResp.Done;", "Done", "Done()=1 Done()=0"},
      {"type IResp = interface procedure Done; end;\nIOther = interface procedure Done; end;\n"
       "TExecutor = class\n  function ExecuteRequest(A: Integer): IResp; overload;\n"
       "  function ExecuteRequest(const S: string): IOther; overload;\nend;\n"
       "function TExecutor.ExecuteRequest(A: Integer): IResp; begin Result := nil; end;\n"
       "function TExecutor.ExecuteRequest(const S: string): IOther; begin Result := nil; end;",
       "Executor: TExecutor;", "var lResp := Executor.ExecuteRequest('x');\nlResp.Done;", "Done",
       "Done()=0 Done()=1"},
      // A generic method called with type arguments: the arguments stand
      // for each overload's own parameters, inside another call too.
      {"type IEnum<T> = interface function Count: Integer; end;\n"
       "TArr = class\n"
       "  class function Find<T>(const V: array of T; const Item: T; out Idx: Integer; const E: Double): Boolean;"
       " overload; static;\n"
       "  class function Find<T>(const V: array of T; const Item: T; out Idx: Integer): Boolean; overload; static;\n"
       "  class function Find<T>(const V: array of T): Boolean; overload; static;\n"
       "  class function IsIn<T>(const V: array of T): T; overload; static;\n"
       "  class function IsIn<T>(const V: IEnum<T>): T; overload; static;\nend;",
       "A: TArray<Integer>; Ok: Boolean; E: IEnum<Integer>;",
       "Ok := TArr.Find<Integer>(A, 5, Dummy);\nCheck(TArr.Find<Integer>(A, 5, Dummy));\n"
       "WriteLn(TArr.Find<Integer>(A, 5, Dummy, 1.5));",
       "Find<>", "Find<>(array,T,Integer,Double)=1 Find<>(array,T,Integer)=2 Find<>(array)=0"},
      {"type IEnum<T> = interface function Count: Integer; end;\n"
       "TArr = class\n"
       "  class function IsIn<T>(const V: array of T): T; overload; static;\n"
       "  class function IsIn<T>(const V: IEnum<T>): T; overload; static;\nend;",
       "E: IEnum<Integer>;", "WriteLn(TArr.IsIn<Integer>([3, 5]));\nDummy := TArr.IsIn<Integer>(E);", "IsIn<>",
       "IsIn<>(array)=1 IsIn<>(IEnum<T>)=1"},
      // Inside a generic method, a cast to an instance of its own type
      // parameter and its open array passed on choose the overload.
      {"type ICmp<T> = interface function Compare(const A, B: T): Integer; end;\n"
       "TCmpFunc<T> = reference to function(const A, B: T): Integer;\n"
       "TArr = class\n"
       "  class function Search<T>(const V: array of T; const C: ICmp<T>; N: Integer): Boolean; overload; static;\n"
       "  class function Search<T>(const V: array of T; const C: TCmpFunc<T>; N: Integer): Boolean; overload; static;\n"
       "end;\n"
       "class function TArr.Search<T>(const V: array of T; const C: ICmp<T>; N: Integer): Boolean;"
       " begin Result := N > 0; end;\n//use\n"
       "class function TArr.Search<T>(const V: array of T; const C: TCmpFunc<T>; N: Integer): Boolean;\n"
       "begin Result := Search<T>(V, ICmp<T>(PPointer(@C)^), N); end;",
       "", "", "Search<>", "Search<>(array,ICmp<T>,Integer)=1 Search<>(array,TCmpFunc<T>,Integer)=0"},
      // In a generic's instance the type parameter is its argument: an
      // Integer array goes to TArray<T>, a bracketed list to array of T.
      {"type TVec<T> = record\n  Data: TArray<T>;\n  procedure Add(const Items: array of T); overload;\n"
       "  procedure Add(const Items: TArray<T>); overload;\n  function Add(const Item: T): Integer; overload;\nend;\n"
       "procedure TVec<T>.Add(const Items: array of T); begin end;\n"
       "procedure TVec<T>.Add(const Items: TArray<T>); begin end;\n"
       "function TVec<T>.Add(const Item: T): Integer; begin Result := 0; end;",
       "V: TVec<Integer>; A: TArray<Integer>;", "V.Add([1, 2]);\nV.Add(A);\nV.Add(3);\nV.Add(A);", "Add",
       "Add(array)=1 Add(TArray<T>)=2 Add(T)=1"},
      // A class operator is never called by its name.
      {"type TVec<T> = record\n  Data: TArray<T>;\n  procedure Add(const Items: array of T); overload;\n"
       "  function Add(const Item: T): Integer; overload;\n"
       "  class operator Add(const L: T; const R: TVec<T>): TVec<T>;\nend;\n"
       "procedure TVec<T>.Add(const Items: array of T); begin end;\n"
       "function TVec<T>.Add(const Item: T): Integer; begin Result := 0; end;\n"
       "class operator TVec<T>.Add(const L: T; const R: TVec<T>): TVec<T>; begin Result := R; end;",
       "V: TVec<Integer>;", "V.Add([1, 2]);\nV.Add(3);", "Add", "Add(array)=1 Add(T)=1"},
      // A class named alone is a class reference: a TClass parameter takes
      // it, a string one does not.
      {"type TLogger1 = class end;\nTBuilder = class\n"
       "  function BeginLogger(const Name: string = ''; const ClassName: string = ''): TBuilder; overload;\n"
       "  function BeginLogger(const Name: string; const ClassType: TClass): TBuilder; overload;\nend;\n"
       "function TBuilder.BeginLogger(const Name: string; const ClassName: string): TBuilder; begin Result := Self; end;\n"
       "function TBuilder.BeginLogger(const Name: string; const ClassType: TClass): TBuilder; begin Result := Self; end;",
       "B: TBuilder;", "B.BeginLogger('log3', TLogger1);\nB.BeginLogger('log4', 'TLogger1');", "BeginLogger",
       "BeginLogger(UnicodeString,UnicodeString)=1 BeginLogger(UnicodeString,TClass)=1"},
      // A call that is another call's argument is chosen by its own
      // arguments, not by the parameter it goes to, whether the outer
      // routine is overloaded, not overloaded or not known.
      {"function G(A: Integer): Integer; overload; begin Result := A; end;\n"
       "function G(const S: string): Integer; overload; begin Result := 0; end;\n"
       "procedure UseI(I: Integer); begin end;",
       "", "UseI(G(1));\nUseI(G('s'));\nUseI(G(Dummy) + 1);", "G", "G(Integer)=2 G(UnicodeString)=1"},
      {"function F(A: Integer; const S: string): Integer; overload; begin Result := A; end;\n"
       "function F(A: Integer): Integer; overload; begin Result := A; end;\n"
       "procedure UseI(I: Integer); begin end;",
       "", "UseI(F(1, 'x'));", "F", "F(Integer,UnicodeString)=1 F(Integer)=0"},
      {"type TEvent = record\n"
       "  constructor Create(Level: Integer; const Msg: string; E: TObject); overload;\n"
       "  constructor Create(Level: Integer; Kind: Integer; const Msg: string; Cls: TClass); overload;\nend;\n"
       "TLogger = class procedure DoLog(const Ev: TEvent); end;\n"
       "constructor TEvent.Create(Level: Integer; const Msg: string; E: TObject); begin end;\n"
       "constructor TEvent.Create(Level: Integer; Kind: Integer; const Msg: string; Cls: TClass); begin end;\n"
       "procedure TLogger.DoLog(const Ev: TEvent); begin end;\n"
       "procedure DoLog(const Ev: TEvent); begin end;\n"
       "procedure DoLogO(const Ev: TEvent); overload; begin end;\nprocedure DoLogO(I: Integer); overload; begin end;",
       "L: TLogger;",
       "DoLog(TEvent.Create(Dummy, 'm', nil));\nL.DoLog(TEvent.Create(Dummy, 'm', nil));\n"
       "DoLogO(TEvent.Create(Dummy, 'm', nil));\nUnknown(TEvent.Create(Dummy, 'm', nil));\n"
       "DoLog(TEvent.Create(Dummy, 2, 'm', nil));",
       "Create", "Create(Integer,UnicodeString,TObject)=4 Create(Integer,Integer,UnicodeString,TClass)=1"},
      // The value an overloaded outer call gets has the result type of the
      // inner overload chosen.
      {"function H(A: Integer): Integer; overload; begin Result := A; end;\n"
       "function H(const S: string): string; overload; begin Result := S; end;\n"
       "procedure UseO(I: Integer); overload; begin end;\nprocedure UseO(const S: string); overload; begin end;",
       "", "UseO(H(1));\nUseO(H(H(2)));\nUseO(H('s'));", "UseO", "UseO(Integer)=2 UseO(UnicodeString)=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls);
    EXPECT_EQ(CallsInUse(c.decls, c.vars, c.calls, c.name), c.expected);
  }
}

// nil and an anonymous method fit what can hold them: a method reference
// takes an anonymous method before any value, nil goes to an address and
// not to an ordinal, string or record, whichever overload comes first.
TEST_F(OverloadChoiceTest, NilAndAnAnonymousMethodFitWhatHoldsThem) {
  struct Case {
    const char* decls;
    const char* calls;
    const char* expected;
  };
  const char* anon = "L(function(const X: Integer): Boolean begin Result := X > 3; end);";
  const std::string pred = "type TPred = reference to function(const X: Integer): Boolean;\n";
  const std::string by_value = "function L(const D: Integer): Integer; overload; begin Result := D; end;\n";
  const std::string by_pred = "function L(const P: TPred): Integer; overload; begin Result := 0; end;\n";
  const std::string value_first = pred + by_value + by_pred, pred_first = pred + by_pred + by_value;
  const Case cases[] = {
      {value_first.c_str(), anon, "L(Integer)=0 L(TPred)=1"},
      {value_first.c_str(), "L(nil);", "L(Integer)=0 L(TPred)=1"},
      {value_first.c_str(), "L(5);", "L(Integer)=1 L(TPred)=0"},
      {pred_first.c_str(), anon, "L(TPred)=1 L(Integer)=0"},
      {pred_first.c_str(), "L(nil);\nL(5);", "L(TPred)=1 L(Integer)=1"},
      // A method reference before a plain procedural type; a body that
      // calls and casts says nothing of the method passed.
      {"type TProc = procedure(X: Integer); TRef = reference to procedure(X: Integer);\n"
       "procedure L(P: TProc); overload; begin end;\nprocedure L(P: TRef); overload; begin end;",
       "L(procedure(X: Integer) begin Dummy := Integer(X > 0); end);", "L(TProc)=0 L(TRef)=1"},
      // In a generic's instance a parameter of type T is an Integer.
      {"type TPredOf<T> = reference to function(const X: T): Boolean;\n"
       "TEnum<T> = class\n  function L(const D: T): T; overload;\n"
       "  function L(const P: TPredOf<T>): T; overload;\nend;\n"
       "function TEnum<T>.L(const D: T): T; begin Result := D; end;\n"
       "function TEnum<T>.L(const P: TPredOf<T>): T; begin Result := Default(T); end;\n"
       "var E: TEnum<Integer>;",
       "E.L(function(const X: Integer): Boolean begin Result := X > 3; end);\nE.L(nil);",
       "L(T)=0 L(TPredOf<T>)=2"},
      // nil: an address of any kind, a Variant loosely; never a string,
      // a real, a record or a static array.
      {"procedure L(const S: string); overload; begin end;\nprocedure L(O: TObject); overload; begin end;",
       "L(nil);", "L(UnicodeString)=0 L(TObject)=1"},
      {"type TRec = record A: Integer; end; TArr = array of Integer;\n"
       "procedure L(const R: TRec); overload; begin end;\nprocedure L(const A: TArr); overload; begin end;",
       "L(nil);", "L(TRec)=0 L(TArr)=1"},
      {"type TFix = array[0..1] of Integer;\nprocedure L(const F: TFix); overload; begin end;\n"
       "procedure L(X: Double); overload; begin end;\nprocedure L(P: PChar); overload; begin end;",
       "L(nil);", "L(TFix)=0 L(Double)=0 L(PChar)=1"},
      {"procedure L(const V: Variant); overload; begin end;\nprocedure L(C: TClass); overload; begin end;",
       "L(nil);", "L(Variant)=0 L(TClass)=1"},
      // A type of a unit not found may take either: that overload is called.
      {"procedure L(X: Integer); overload; begin end;\nprocedure L(X: TMissing); overload; begin end;",
       "L(nil);\nL(procedure begin end);", "L(Integer)=0 L(TMissing)=2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls);
    EXPECT_EQ(CallsInUse(c.decls, "", c.calls, "L"), c.expected);
  }
}

// Constructors are chosen as the compiler chooses them: "Create;" in a
// constructor is never the class constructor (which no code calls), a
// constructor named alone as an argument takes no arguments, and an
// attribute calls the overload its arguments fit, its class named with
// "Attribute" or without.
TEST_F(OverloadChoiceTest, ConstructorCallsTakeTheOverloadTheirArgumentsFit) {
  struct Case {
    std::string decls;
    const char* vars;
    const char* calls;
    const char* expected;
  };
  const std::string tag =
      "type TagAttribute = class(TCustomAttribute)\n  constructor Create; overload;\n"
      "  constructor Create(const A: string); overload;\n  constructor Create(const A, B: string); overload;\nend;\n"
      "constructor TagAttribute.Create; begin end;\nconstructor TagAttribute.Create(const A: string); begin end;\n"
      "constructor TagAttribute.Create(const A, B: string); begin end;\n//use\n";
  const Case cases[] = {
      {"type TReg = class\n  class constructor Create;\n  constructor Create; overload;\n"
       "  constructor Create(const N: string); overload;\nend;\n"
       "class constructor TReg.Create; begin end;\nconstructor TReg.Create; begin end;\n//use\n"
       "constructor TReg.Create(const N: string); begin Create; end;",
       "", "", "Create()=0 Create()=1 Create(UnicodeString)=0"},
      {"type TDict = class\n  constructor Create; overload;\n"
       "  constructor Create(ACapacity: Integer; AOwns: Boolean); overload;\nend;\n"
       "constructor TDict.Create; begin end;\nconstructor TDict.Create(ACapacity: Integer; AOwns: Boolean); begin end;\n"
       "procedure Known(O: TObject); begin end;\n"
       "procedure KnownO(O: TObject); overload; begin end;\nprocedure KnownO(I: Integer); overload; begin end;",
       "L: TMissing;",
       "Unknown(TDict.Create);\nKnown(TDict.Create);\nKnownO(TDict.Create);\nL.Add(TDict.Create);\n"
       "L.Add(TDict.Create, 1);",
       "Create()=5 Create(Integer,Boolean)=0"},
      {tag + "type TSubject = class\n  [Tag] procedure One;\n  [Tag('one')] procedure Two;\n"
             "  [Tag('one', 'two')] procedure Three;\n  [TagAttribute('one'), Tag] procedure Four;\nend;\n",
       "", "", "Create()=2 Create(UnicodeString)=2 Create(UnicodeString,UnicodeString)=1"},
      // A comma inside an attribute's arguments separates them; between
      // attributes it separates those.
      {tag + "type TSubject = class\n  [Tag('a'), Tag('b', 'c'), Tag] procedure One;\nend;\n", "", "",
       "Create()=1 Create(UnicodeString)=1 Create(UnicodeString,UnicodeString)=1"},
      {"type IgnoreLeaks = class(TCustomAttribute)\n  constructor Create(const AIgnore: Boolean = True);\nend;\n"
       "constructor IgnoreLeaks.Create(const AIgnore: Boolean); begin end;\n//use\n"
       "type TSubject = class\n  [IgnoreLeaks] procedure One;\n  [IgnoreLeaks(False)] procedure Two;\nend;\n",
       "", "", "Create(Boolean)=2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decls);
    EXPECT_EQ(CallsInUse(c.decls, c.vars, c.calls, "Create"), c.expected);
  }
}

// A routine, a method, an object and a method reference each go to the
// overload of their own kind: a plain routine to a plain procedural type, a
// method to "of object", an object to an interface its class implements,
// a function returning a method reference (called or not) and an anonymous
// method to the "reference to" type, whichever overload comes first.
TEST_F(OverloadChoiceTest, ARoutineGoesToTheProceduralTypeOfItsKind) {
  const std::string types =
      "type TPlain = procedure; TMeth = procedure of object; TRef = reference to procedure;\n"
      "IRun = interface procedure Run; end;\n"
      "TRunner = class(TInterfacedObject, IRun)\n  procedure Run;\n  class procedure Tick;\n"
      "  class procedure Tock; static;\nend;\n"
      "procedure TRunner.Run; begin end;\nclass procedure TRunner.Tick; begin end;\n"
      "class procedure TRunner.Tock; begin end;\n"
      "procedure Work; begin end;\nfunction MakeRef: TRef; begin Result := nil; end;\n"
      "function GetRunner(N: Integer = 0): TRunner; begin Result := nil; end;\n";
  const std::string plain = "procedure Q(P: TPlain); overload; begin end;\n";
  const std::string meth = "procedure Q(M: TMeth); overload; begin end;\n";
  const std::string ref = "procedure Q(const R: TRef); overload; begin end;\n";
  const std::string intf = "procedure Q(const I: IRun); overload; begin end;\n";
  const std::string plain_first = types + plain + meth + ref + intf;
  const std::string ref_first = types + ref + intf + meth + plain;
  struct Case {
    const std::string& decls;
    const char* calls;
    const char* expected;
  };
  const Case cases[] = {
      {plain_first, "Q(Work);\nQ(TRunner.Tock);", "Q(TPlain)=2 Q(TMeth)=0 Q(TRef)=0 Q(IRun)=0"},
      {ref_first, "Q(Work);\nQ(TRunner.Tock);", "Q(TRef)=0 Q(IRun)=0 Q(TMeth)=0 Q(TPlain)=2"},
      {plain_first, "Q(Runner.Run);\nQ(TRunner.Tick);", "Q(TPlain)=0 Q(TMeth)=2 Q(TRef)=0 Q(IRun)=0"},
      {ref_first, "Q(Runner.Run);\nQ(TRunner.Tick);", "Q(TRef)=0 Q(IRun)=0 Q(TMeth)=2 Q(TPlain)=0"},
      {plain_first, "Q(Runner);\nQ(TRunner.Create);\nQ(TRunner.Create());", "Q(TPlain)=0 Q(TMeth)=0 Q(TRef)=0 Q(IRun)=3"},
      // Inside a method its own methods are named alone.
      {plain_first + "type TWorker = class procedure Step; procedure Go; end;\nprocedure TWorker.Step; begin end;\n"
                     "//use\nprocedure TWorker.Go; begin Q(Step); end;",
       "", "Q(TPlain)=0 Q(TMeth)=1 Q(TRef)=0 Q(IRun)=0"},
      {plain_first, "Q(GetRunner());", "Q(TPlain)=0 Q(TMeth)=0 Q(TRef)=0 Q(IRun)=1"},
      {plain_first, "Q(GetRunner(1));", "Q(TPlain)=0 Q(TMeth)=0 Q(TRef)=0 Q(IRun)=1"},
      {plain_first, "Q(MakeRef);\nQ(MakeRef());\nQ(procedure begin end);",
       "Q(TPlain)=0 Q(TMeth)=0 Q(TRef)=3 Q(IRun)=0"},
      {ref_first, "Q(MakeRef);\nQ(MakeRef());\nQ(procedure begin end);",
       "Q(TRef)=3 Q(IRun)=0 Q(TMeth)=0 Q(TPlain)=0"},
      // Without an overload of its own kind a routine goes to the method
      // reference, which takes any.
      {types + ref + intf, "Q(Work);\nQ(Runner.Run);", "Q(TRef)=2 Q(IRun)=0"},
      // A record that converts itself (class operator Implicit) fits by
      // that conversion, called or held in a variable.
      {types + "type TSpec = record class operator Implicit(const S: TSpec): TRef; end;\n"
               "class operator TSpec.Implicit(const S: TSpec): TRef; begin Result := nil; end;\n"
               "function MakeSpec: TSpec; begin end;\n"
               "procedure Q(N: Integer); overload; begin end;\n"
               "procedure Q(const R: TRef; N: Integer); overload; begin end;\n",
       "Q(MakeSpec(), 1);", "Q(Integer)=0 Q(TRef,Integer)=1"},
      {types + "type TSpec = record class operator Implicit(const S: TSpec): TRef; end;\n"
               "class operator TSpec.Implicit(const S: TSpec): TRef; begin Result := nil; end;\n"
               "procedure Q(N: Integer); overload; begin end;\n"
               "procedure Q(const R: TRef; N: Integer); overload; begin end;\n",
       "Q(Spec, 2);", "Q(Integer)=0 Q(TRef,Integer)=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decls + c.calls);
    EXPECT_EQ(CallsInUse(c.decls, "Runner: TRunner; Spec: TSpec;", c.calls, "Q"), c.expected);
  }
}

// A plain overload that the arguments fit is called before a generic one
// whose type argument would be inferred; the generic one is called when
// the call names its type argument or no plain overload fits.
TEST_F(OverloadChoiceTest, APlainOverloadWinsOverAnInferredGeneric) {
  const std::string check =
      "type Check = class\n  class procedure AreEqual(A, B: Integer); overload;\n"
      "  class procedure AreEqual(A, B: TClass); overload;\n  class procedure AreEqual<T>(A, B: T); overload;\nend;\n"
      "class procedure Check.AreEqual(A, B: Integer); begin end;\n"
      "class procedure Check.AreEqual(A, B: TClass); begin end;\n"
      "class procedure Check.AreEqual<T>(A, B: T); begin end;";
  const std::string generic_first =
      "type Check = class\n  class procedure AreEqual<T>(A, B: T); overload;\n"
      "  class procedure AreEqual(A, B: Integer); overload;\nend;\n"
      "class procedure Check.AreEqual<T>(A, B: T); begin end;\n"
      "class procedure Check.AreEqual(A, B: Integer); begin end;";
  const std::string by_variant =
      "type Check = class\n  class procedure AreEqual(const A, B: Variant); overload;\n"
      "  class procedure AreEqual<T>(A, B: T); overload;\nend;\n"
      "class procedure Check.AreEqual(const A, B: Variant); begin end;\n"
      "class procedure Check.AreEqual<T>(A, B: T); begin end;";
  const std::string by_missing =
      "type Check = class\n  class procedure AreEqual(const A, B: TValue); overload;\n"
      "  class procedure AreEqual<T>(A, B: T); overload;\nend;\n"
      "class procedure Check.AreEqual(const A, B: TValue); begin end;\n"
      "class procedure Check.AreEqual<T>(A, B: T); begin end;";
  struct Case {
    const std::string& decls;
    const char* calls;
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {check, "Check.AreEqual(1, 2);\nCheck.AreEqual(Dummy, 3);", "AreEqual", "AreEqual(Integer,Integer)=2 AreEqual(TClass,TClass)=0"},
      {check, "Check.AreEqual(1, 2);\nCheck.AreEqual(Dummy, 3);", "AreEqual<>", "AreEqual<>(T,T)=0"},
      {check, "Check.AreEqual(TObject, TObject);", "AreEqual", "AreEqual(Integer,Integer)=0 AreEqual(TClass,TClass)=1"},
      {check, "Check.AreEqual(TObject, TObject);", "AreEqual<>", "AreEqual<>(T,T)=0"},
      {check, "Check.AreEqual<string>('a', 'b');\nCheck.AreEqual('a', 'b');\nCheck.AreEqual<Integer>(1, 2);",
       "AreEqual<>", "AreEqual<>(T,T)=3"},
      {check, "Check.AreEqual<string>('a', 'b');\nCheck.AreEqual('a', 'b');\nCheck.AreEqual<Integer>(1, 2);",
       "AreEqual", "AreEqual(Integer,Integer)=0 AreEqual(TClass,TClass)=0"},
      {generic_first, "Check.AreEqual(1, 2);", "AreEqual", "AreEqual(Integer,Integer)=1"},
      {generic_first, "Check.AreEqual(1, 2);", "AreEqual<>", "AreEqual<>(T,T)=0"},
      // A Variant takes the number only by a conversion: the generic takes it as is.
      {by_variant, "Check.AreEqual(1, 2);", "AreEqual", "AreEqual(Variant,Variant)=0"},
      {by_variant, "Check.AreEqual(1, 2);", "AreEqual<>", "AreEqual<>(T,T)=1"},
      // A type of a unit not found may take it by a conversion too: either may be called.
      {by_missing, "Check.AreEqual(1, 2);", "AreEqual", "AreEqual(TValue,TValue)=1"},
      {by_missing, "Check.AreEqual(1, 2);", "AreEqual<>", "AreEqual<>(T,T)=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decls + "\n" + c.calls);
    EXPECT_EQ(CallsInUse(c.decls, "", c.calls, c.name), c.expected);
  }
}

// A member the run cannot see, of a class whose ancestor lies in a unit
// not found (E.Message of an Exception), may be of any type: the call is
// chosen by its other arguments.
TEST_F(OverloadChoiceTest, AMemberOfAnAncestorNotFoundFitsAsAnyType) {
  const std::string notes =
      "type EOwnError = class(Exception) Code: Integer; end;\n"
      "TNotes = class\n  procedure AddNotes(N: TNotes; const Kind, Text: string); overload;\n"
      "  procedure AddNotes(const Text: string); overload;\nend;\n"
      "procedure TNotes.AddNotes(N: TNotes; const Kind, Text: string); begin end;\n"
      "procedure TNotes.AddNotes(const Text: string); begin end;";
  const std::string take = notes +
                           "\nprocedure Take(N: Integer); overload; begin end;\n"
                           "procedure Take(P: PChar); overload; begin end;";
  struct Case {
    const std::string& decls;
    const char* calls;
    const char* name;
    const char* expected;
  } cases[] = {
      {notes, "try Dummy := 1; except on E: EOwnError do N.AddNotes(N, 'error', E.Message); end;", "AddNotes",
       "AddNotes(TNotes,UnicodeString,UnicodeString)=1 AddNotes(UnicodeString)=0"},
      {notes, "N.AddNotes(N, 'error', Err.Message);\nN.AddNotes(Err.Message);", "AddNotes",
       "AddNotes(TNotes,UnicodeString,UnicodeString)=1 AddNotes(UnicodeString)=1"},
      // Its own members still tell: Code is an Integer, no string.
      {notes, "N.AddNotes(N, 'error', Err.Code);", "AddNotes",
       "AddNotes(TNotes,UnicodeString,UnicodeString)=0 AddNotes(UnicodeString)=0"},
      // A cast tells the type whatever it casts.
      {take, "Take(PChar(Err.Message));", "Take", "Take(Integer)=0 Take(PChar)=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls);
    EXPECT_EQ(CallsInUse(c.decls, "N: TNotes; Err: EOwnError;", c.calls, c.name), c.expected);
  }
}

// System's TClass is "class of TObject": a value of it reaches TObject's
// class members and constructor, whose types choose the overload, and it
// takes any class named alone. True and False are Booleans.
TEST_F(OverloadChoiceTest, ATClassValueReachesTObjectsMembers) {
  const std::string decls =
      "type TFoo = class end;\n"
      "TBar = class(TMissingBase) end;\n"
      "TFooClass = class of TFoo;\n"
      "procedure Make(C: TFooClass); overload; begin end;\n"
      "procedure Make(F: TFoo); overload; begin end;\n"
      "procedure Take(C: TClass); overload; begin end;\n"
      "procedure Take(const S: string); overload; begin end;\n"
      "procedure Take(B: Boolean); overload; begin end;\n"
      "procedure Take(N: Integer); overload; begin end;\n"
      "procedure Take(O: TObject); overload; begin end;";
  struct Case {
    const char* calls;
    const char* name;
    const char* expected;
  } cases[] = {
      {"Take(C.QualifiedClassName);\nTake(C.ClassName);", "Take",
       "Take(TClass)=0 Take(UnicodeString)=2 Take(Boolean)=0 Take(Integer)=0 Take(TObject)=0"},
      {"Take(C.ClassParent);", "Take", "Take(TClass)=1 Take(UnicodeString)=0 Take(Boolean)=0 Take(Integer)=0 Take(TObject)=0"},
      {"Take(C.InheritsFrom(TFoo));", "Take",
       "Take(TClass)=0 Take(UnicodeString)=0 Take(Boolean)=1 Take(Integer)=0 Take(TObject)=0"},
      {"Take(C.InstanceSize);", "Take", "Take(TClass)=0 Take(UnicodeString)=0 Take(Boolean)=0 Take(Integer)=1 Take(TObject)=0"},
      {"Take(C.Create);", "Take", "Take(TClass)=0 Take(UnicodeString)=0 Take(Boolean)=0 Take(Integer)=0 Take(TObject)=1"},
      // System's constants and its members of a string type have their types.
      {"Take(True);\nTake(False);", "Take",
       "Take(TClass)=0 Take(UnicodeString)=0 Take(Boolean)=2 Take(Integer)=0 Take(TObject)=0"},
      // A class named alone is a class reference, of an ancestor not found too.
      {"Take(TFoo);\nTake(TBar);", "Take",
       "Take(TClass)=2 Take(UnicodeString)=0 Take(Boolean)=0 Take(Integer)=0 Take(TObject)=0"},
      // A constructor called through a class reference makes an object of its class.
      {"Make(FC.Create);\nMake(FC);", "Make", "Make(TFooClass)=1 Make(TFoo)=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls);
    EXPECT_EQ(CallsInUse(decls, "C: TClass; FC: TFooClass;", c.calls, c.name), c.expected);
  }
}

// A value typecast TypeName(X) passes a value of TypeName, whatever type
// is cast to: an instance of a generic, a type named with its unit, a
// simple type, a class or a type of a unit not found.
TEST_F(OverloadChoiceTest, AValueTypecastPassesTheCastsType) {
  struct Case {
    const char* decls;
    const char* vars;
    const char* calls;
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      // inherited Create(ICmp<T>(...)) in a descendant of a class with an
      // overload of an open array: the interface one is called.
      {"type ICmp<T> = interface function Compare(const A, B: T): Integer; end;\n"
       "TCmpFunc<T> = reference to function(const A, B: T): Integer;\n"
       "TBase<T> = class\n  constructor Create; overload; virtual;\n"
       "  constructor Create(const C: ICmp<T>); overload;\nend;\n"
       "TLst<T> = class(TBase<T>)\n  constructor Create; override;\n"
       "  constructor Create(const Values: array of T); overload; virtual;\nend;\n"
       "TSorted<T> = class(TLst<T>)\n  constructor Create(const C: TCmpFunc<T>); overload;\nend;\n"
       "constructor TBase<T>.Create; begin end;\nconstructor TBase<T>.Create(const C: ICmp<T>); begin end;\n"
       "constructor TLst<T>.Create; begin end;\nconstructor TLst<T>.Create(const Values: array of T); begin end;\n"
       "//use\nconstructor TSorted<T>.Create(const C: TCmpFunc<T>);\n"
       "begin inherited Create(ICmp<T>(PPointer(@C)^)); end;",
       "", "", "Create", "Create()=0 Create(ICmp<T>)=1 Create()=0 Create(array)=0 Create(TCmpFunc<T>)=0"},
      {"type TBase<T> = class\n  constructor Create(const C: IMissCmp<T>); overload;\nend;\n"
       "TLst<T> = class(TBase<T>)\n  constructor Create(const Values: array of T); overload; virtual;\nend;\n"
       "TSorted<T> = class(TLst<T>)\n  constructor Create(const C: TMissFunc<T>); overload;\nend;\n"
       "constructor TBase<T>.Create(const C: IMissCmp<T>); begin end;\n"
       "constructor TLst<T>.Create(const Values: array of T); begin end;\n"
       "//use\nconstructor TSorted<T>.Create(const C: TMissFunc<T>);\n"
       "begin inherited Create(IMissCmp<T>(PPointer(@C)^)); end;",
       "", "", "Create", "Create(IMissCmp<>)=1 Create(array)=0 Create(TMissFunc<>)=0"},
      {"procedure Srt(const A: array of Integer); overload; begin end;\n"
       "procedure Srt(const C: IMissCmp<Integer>); overload; begin end;",
       "X: Pointer;", "Srt(IMissCmp<Integer>(X));", "Srt", "Srt(array)=0 Srt(IMissCmp<>)=1"},
      {"type TBox<T> = class end;\n"
       "procedure Put(const A: array of Integer); overload; begin end;\n"
       "procedure Put(B: TBox<Integer>); overload; begin end;",
       "X: TObject;", "Put(TBox<Integer>(X));", "Put", "Put(array)=0 Put(TBox<Integer>)=1"},
      {"procedure Take(N: Integer); overload; begin end;\nprocedure Take(O: TObject); overload; begin end;",
       "P: Pointer;", "Take(System.TObject(P));\nTake(TObject(P));", "Take", "Take(Integer)=0 Take(TObject)=2"},
      {"procedure R(X: Boolean); overload; begin end;\nprocedure R(X: Integer); overload; begin end;",
       "B: Boolean;", "R(Integer(B));\nR(B);", "R", "R(Boolean)=1 R(Integer)=1"},
      {"type TFoo = class end;\nprocedure Q(O: TFoo); overload; begin end;\nprocedure Q(P: Pointer); overload; begin end;",
       "X: TFoo;", "Q(Pointer(X));", "Q", "Q(TFoo)=0 Q(Pointer)=1"},
      {"procedure W(P: PChar); overload; begin end;\nprocedure W(const S: string); overload; begin end;",
       "P: PChar;", "W(string(P));", "W", "W(PChar)=0 W(UnicodeString)=1"},
      {"type TFoo = class end;\nTBar = class(TFoo) end;\n"
       "procedure Cls(O: TObject); overload; begin end;\nprocedure Cls(F: TFoo); overload; begin end;\n"
       "procedure Cls(B: TBar); overload; begin end;",
       "Sender: TObject;", "Cls(TFoo(Sender));\nCls(TBar(Sender));", "Cls", "Cls(TObject)=0 Cls(TFoo)=1 Cls(TBar)=1"},
      // Types of a unit not found are matched by the cast's name.
      {"procedure Apply2(A: TMissingA); overload; begin end;\nprocedure Apply2(B: TMissingB); overload; begin end;",
       "X: TObject;", "Apply2(TMissingB(X));", "Apply2", "Apply2(TMissingA)=0 Apply2(TMissingB)=1"},
      // The cast's type reaches the members and an inline variable.
      {"type TFoo = class procedure Done; end;\nTBar = class procedure Done; end;\n"
       "procedure TFoo.Done; begin end;\nprocedure TBar.Done; begin end;",
       "X: TObject;", "TBar(X).Done;\nvar V := TBar(X);\nV.Done;\nvar G := TFoo(X);\nG.Done;", "Done",
       "Done()=1 Done()=2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls);
    EXPECT_EQ(CallsInUse(c.decls, c.vars, c.calls, c.name), c.expected);
  }
}

// A method of a name hides the same-named methods of its ancestors unless
// it is declared with overload; an override of an overloaded method is one
// of the overloads and hides none. Each call compiles in Delphi.
TEST_F(OverloadChoiceTest, AMethodHidesItsAncestorsOverloadsUnlessItOverloadsThem) {
  struct Case {
    const char* decls;
    const char* vars;
    const char* calls;
    const char* name;
    const char* expected;
  };
  // TA.Foo(Integer), TB.Foo(string) with the directives given, and
  // TC.Foo(Double); overload below them.
  auto three = [](const char* ta, const char* tb, const char* kind = "procedure") {
    return std::string("type TA = class ") + kind + " Foo(X: Integer); " + ta + " end;\n" +
           "TB = class(TA) " + kind + " Foo(const S: string); " + tb + " end;\n" +
           "TC = class(TB) " + kind + " Foo(X: Double); overload; end;\n" +
           kind + " TA.Foo(X: Integer); begin end;\n" + kind + " TB.Foo(const S: string); begin end;\n" + kind +
           " TC.Foo(X: Double); begin end;";
  };
  const std::string plain = three("overload;", "");
  const std::string reintroduced = three("overload; virtual;", "reintroduce;");
  const std::string reintroduced_overload = three("overload; virtual;", "reintroduce; overload;");
  const std::string class_methods = three("overload;", "", "class procedure");
  const Case cases[] = {
      // The override of the overloaded virtual constructor leaves
      // Create(Boolean) callable through the descendant.
      {"type TA = class\n  constructor Create; overload; virtual;\n  constructor Create(Own: Boolean); overload;\nend;\n"
       "TB = class(TA)\n  constructor Create; override;\nend;\n"
       "constructor TA.Create; begin end;\nconstructor TA.Create(Own: Boolean); begin end;\n"
       "constructor TB.Create; begin end;",
       "O: TA;", "O := TB.Create(True);\nO := TB.Create;", "Create", "Create()=0 Create(Boolean)=1 Create()=1"},
      // Overrides on two levels, the upper one beside further overloads.
      {"type TA = class\n  constructor Create; overload; virtual;\n  constructor Create(N: Integer); overload;\nend;\n"
       "TB = class(TA)\n  constructor Create; override;\n  constructor Create(Own: Boolean); overload;\nend;\n"
       "TC = class(TB)\n  constructor Create; override;\nend;\n"
       "constructor TA.Create; begin end;\nconstructor TA.Create(N: Integer); begin end;\n"
       "constructor TB.Create; begin end;\nconstructor TB.Create(Own: Boolean); begin end;\n"
       "constructor TC.Create; begin end;",
       "O: TA;", "O := TC.Create(True);\nO := TC.Create(1);\nO := TC.Create;", "Create",
       "Create()=0 Create(Integer)=1 Create()=0 Create(Boolean)=1 Create()=1"},
      // The same in generic classes, through an instance.
      {"type TA<T> = class\n  constructor Create; overload; virtual;\n  constructor Create(Own: Boolean); overload;\nend;\n"
       "TB<T> = class(TA<T>)\n  constructor Create; override;\nend;\n"
       "constructor TA<T>.Create; begin end;\nconstructor TA<T>.Create(Own: Boolean); begin end;\n"
       "constructor TB<T>.Create; begin end;",
       "O: TObject;", "O := TB<Integer>.Create(True);", "Create", "Create()=0 Create(Boolean)=1 Create()=0"},
      // Named inside its generic's body (by a nested type) before its
      // constructors, TDict<K> still has them, not only TMap's.
      {"type TMap<K> = class\n  constructor Create; virtual;\nend;\n"
       "TDict<K> = class(TMap<K>)\n  type\n    TEnum = class\n      constructor Create(const Source: TDict<K>);\n"
       "    end;\n  public\n  constructor Create; overload; override;\n"
       "  constructor Create(const S: string; Own: Boolean); overload;\nend;\n"
       "TMake = class\n  class function Make<K>(const S: string): TObject; static;\nend;\n"
       "constructor TMap<K>.Create; begin end;\nconstructor TDict<K>.TEnum.Create(const Source: TDict<K>); begin end;\n"
       "constructor TDict<K>.Create; begin end;\nconstructor TDict<K>.Create(const S: string; Own: Boolean); begin end;\n"
       "//use\nclass function TMake.Make<K>(const S: string): TObject; begin Result := TDict<K>.Create(S, True); end;",
       "", "", "Create", "Create()=0 Create(TDict<K>)=0 Create()=0 Create(UnicodeString,Boolean)=1"},
      // Declared without overload, or with reintroduce alone, TB.Foo hides
      // TA.Foo from TC: Foo(1) takes TC's Double, not TA's Integer.
      {plain.c_str(), "C: TC;", "C.Foo(1);\nC.Foo('x');", "Foo", "Foo(Integer)=0 Foo(UnicodeString)=1 Foo(Double)=1"},
      {reintroduced.c_str(), "C: TC;", "C.Foo(1);", "Foo", "Foo(Integer)=0 Foo(UnicodeString)=0 Foo(Double)=1"},
      {reintroduced_overload.c_str(), "C: TC;", "C.Foo(1);", "Foo",
       "Foo(Integer)=1 Foo(UnicodeString)=0 Foo(Double)=0"},
      {class_methods.c_str(), "", "TC.Foo(1);", "Foo", "Foo(Integer)=0 Foo(UnicodeString)=0 Foo(Double)=1"},
      // So does a function of the name, and a constructor.
      {"type TA = class procedure Foo(X: Integer); overload; end;\n"
       "TB = class(TA) function Foo(const S: string): Integer; end;\n"
       "TC = class(TB) procedure Foo(X: Double); overload; end;\n"
       "procedure TA.Foo(X: Integer); begin end;\nfunction TB.Foo(const S: string): Integer; begin Result := 0; end;\n"
       "procedure TC.Foo(X: Double); begin end;",
       "C: TC;", "C.Foo(1);", "Foo", "Foo(Integer)=0 Foo(UnicodeString)=0 Foo(Double)=1"},
      {"type TA = class constructor Create(X: Integer); overload; end;\n"
       "TB = class(TA) constructor Create(const S: string); end;\n"
       "TC = class(TB) constructor Create(X: Double); overload; end;\n"
       "constructor TA.Create(X: Integer); begin end;\nconstructor TB.Create(const S: string); begin end;\n"
       "constructor TC.Create(X: Double); begin end;",
       "O: TObject;", "O := TC.Create(1);", "Create", "Create(Integer)=0 Create(UnicodeString)=0 Create(Double)=1"},
      // An override of a method that is no overload hides what that method hid.
      {"type T0 = class procedure Foo(X: Integer); end;\nTA = class(T0) procedure Foo; virtual; end;\n"
       "TB = class(TA) procedure Foo; override; end;\nTC = class(TB) procedure Foo(X: Double); overload; end;\n"
       "procedure T0.Foo(X: Integer); begin end;\nprocedure TA.Foo; begin end;\nprocedure TB.Foo; begin end;\n"
       "procedure TC.Foo(X: Double); begin end;",
       "C: TC;", "C.Foo(1);\nC.Foo;", "Foo", "Foo(Integer)=0 Foo()=0 Foo()=1 Foo(Double)=1"},
      // With overload the descendant's method adds to a plain ancestor one.
      {"type TA = class procedure Foo(X: Integer); end;\nTB = class(TA) procedure Foo(const S: string); overload; end;\n"
       "procedure TA.Foo(X: Integer); begin end;\nprocedure TB.Foo(const S: string); begin end;",
       "B: TB;", "B.Foo(1);\nB.Foo('x');", "Foo", "Foo(Integer)=1 Foo(UnicodeString)=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.decls) + "\n" + c.calls);
    EXPECT_EQ(CallsInUse(c.decls, c.vars, c.calls, c.name), c.expected);
  }
}

// Handed whole to a routine the run does not know, a property and a
// function named without parentheses whose result is no routine are read
// (Delphi calls the function); a procedure, a function that needs
// arguments or one that returns a routine may be a value handed on.
TEST_F(OverloadChoiceTest, MembersHandedWholeToAnUnknownRoutine) {
  ParseProgram(
      "program P;\nuses Missing;\ntype\n  TProc = procedure;\n  IEnum = interface\n"      // 1-5
      "    function MoveNext: Boolean;\n    function GetCount: Integer;\n"                   // 6-7
      "    function Next(N: Integer): Boolean;\n    function Handler: TProc;\n"             // 8-9
      "    procedure Run;\n    property Count: Integer read GetCount;\n  end;\n"            // 10-12
      "var\n  E: IEnum;\nbegin\n"                                                         // 13-15
      "  CheckTrue(E.MoveNext);\n  CheckEquals(3, E.Count);\n  Check(E.Next);\n"          // 16-18
      "  Check(E.Handler);\n  Check(E.Run);\n  Check(E.MoveNext());\nend.\n");             // 19-21
  model::TPascalType* e = model::AsType(Find("IEnum", model::TIdListIndex::kTypes));
  ASSERT_NE(e, nullptr);
  auto kinds = [&](const char* name) {
    std::string out;
    const model::TAbsBaseElement* m = e->FindMember(foundation::FindStringId(name), nullptr);
    if (!m || !m->GetReferences()) return out;
    for (const auto& r : *m->GetReferences())
      if (r.Location.Line + 1 >= 16)
        out += std::to_string(r.Location.Line + 1) +
               (r.Has(source::TCodeReferenceKind::kUnknownParamArgument) ? "unk " : "read ");
    return out;
  };
  EXPECT_EQ(kinds("MoveNext"), "16read 21read ");
  EXPECT_EQ(kinds("Count"), "17read ");
  EXPECT_EQ(kinds("Next"), "18unk ");
  EXPECT_EQ(kinds("Handler"), "19unk ");
  EXPECT_EQ(kinds("Run"), "20unk ");
}

// An inline variable set to a function's result has the result's type: its
// members are found through it.
TEST_F(OverloadChoiceTest, AnInlineVariableTakesTheTypeOfTheFunctionResult) {
  const std::string decls =
      "type TCustomer = record Id: Integer; Name: string; end;\n"
      "function LoadCustomer: TCustomer; begin Result.Id := 1; end;\n"
      "function Find(Id: Integer): TCustomer; overload; begin Result.Id := Id; end;\n"
      "function Find(const Name: string): Integer; overload; begin Result := 0; end;";
  struct Case {
    const char* calls;
    const char* id_refs;  // the field's references in Use
  } cases[] = {
      {"var C := LoadCustomer;\nDummy := C.Id;", "R14"},
      {"var C := LoadCustomer();\nDummy := C.Id;", "R14"},
      {"var C := Find(2);\nDummy := C.Id;", "R14"},
      {"var P := @LoadCustomer;\nDummy := 0;", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls);
    CallsInUse(decls, "", c.calls, "Find");
    model::TPascalType* customer = model::AsType(Find("TCustomer", model::TIdListIndex::kTypes));
    ASSERT_NE(customer, nullptr);
    // Only the references in Use (LoadCustomer and Find set Id on lines 5 and 6).
    std::string kept;
    std::istringstream words(Refs(customer->FindMember(foundation::FindStringId("Id"), nullptr)));
    for (std::string w; words >> w;)
      if (std::stoi(w.substr(w.find_first_of("0123456789"))) > 10) kept += (kept.empty() ? "" : " ") + w;
    EXPECT_EQ(kept, c.id_refs);
  }
}

}  // namespace
}  // namespace parser_test
