// Calling conventions and varargs on procedural types, fields, external
// routines and anonymous methods, and the directive words that are no
// reserved words used as the names of variables, fields and parameters.
#include "parser_fixture.h"

namespace parser_test {
namespace {

using model::TElementDirective;

// Finds elements by name after a parse and turns their directives and types into short texts, so
// that a failed comparison shows what the parser recorded.
class CallingConventionsTest : public ParserTest {
 protected:
  // "cdecl varargs": the calling-convention and varargs directives an element carries.
  static std::string Conventions(const model::TAbsBaseElement* e) {
    // Gives a text for a missing element, so the comparison fails instead of the test crashing.
    if (!e) return "<none>";
    struct Word {
      TElementDirective directive;
      const char* text;
    };
    // The order of this table, not that of the source, sets the order of the words in the result.
    // A directive that is not listed, such as winapi, leaves no trace in the text.
    static constexpr Word kWords[] = {
        {TElementDirective::kCdecl, "cdecl"},       {TElementDirective::kPascal, "pascal"},
        {TElementDirective::kRegister, "register"}, {TElementDirective::kSafecall, "safecall"},
        {TElementDirective::kStdcall, "stdcall"},   {TElementDirective::kVarargs, "varargs"},
        {TElementDirective::kExternal, "external"},
    };
    std::string out;
    for (const Word& w : kWords)
      if (e->HasDirective(w.directive)) out += (out.empty() ? "" : " ") + std::string(w.text);
    return out;
  }
  model::TPascalType* Type(std::string_view name) const { return model::AsType(Find(name, model::TIdListIndex::kTypes)); }
  // Passes a null type on as null, so a type that was not found reads as a missing member.
  static model::TAbsBaseElement* Member(const model::TPascalType* type, const char* name) {
    return type ? type->FindMember(foundation::FindStringId(name)) : nullptr;
  }
  // The type kind and name of an element's declared type ("29" for an unnamed procedural type).
  static std::string TypeOf(const model::TAbsBaseElement* e) {
    if (!e || !e->GetTypeElement()) return "<none>";
    const model::TPascalType* t = e->GetTypeElement();
    // Integer gives "19 Integer". An unnamed type gives its kind alone, so comparing with "29"
    // also proves that the type has no name.
    return std::to_string(t->GetTypeKind()) + (t->GetName().empty() ? "" : " " + t->GetName());
  }
};

TEST_F(CallingConventionsTest, VarargsFollowsTheCallingConventionOfProceduralTypesAndFields) {
  for (int target : {87, 106}) {
    SCOPED_TRACE(target);
    // The same directives are written three ways: "; cdecl varargs", "; cdecl; varargs" and, in
    // TBare, without a semicolon before them. Each must give the same result in a type, and the
    // first two are repeated for fields.
    ParseUnit(
        "unit U;\n"
        "interface\n"
        "type\n"
        "  TPrintFunc = function(Format: PAnsiChar): Integer; cdecl varargs;\n"
        "  TScanFunc = function(Format: PAnsiChar): Integer; cdecl; varargs;\n"
        "  TBare = function(Format: PAnsiChar): Integer cdecl varargs;\n"
        "  TLib = class\n"
        "    PrintF: function(F: PAnsiChar): Integer; cdecl varargs;\n"
        "    ScanF: function(F: PAnsiChar): Integer; cdecl; varargs;\n"
        "    Count: Integer;\n"
        "  end;\n"
        "  TRec = record\n"
        "    Log: procedure(F: PAnsiChar); stdcall; varargs;\n"
        "  end;\n"
        "var\n"
        "  Emit: function(F: PAnsiChar): Integer; cdecl varargs;\n"
        "  Total: Integer;\n"
        "  Hook: procedure(F: PAnsiChar); stdcall = nil;\n"
        "function printf(Fmt: PAnsiChar): Integer; cdecl; varargs; external 'libc';\n"
        "implementation\n"
        "end.",
        target);
    for (const char* name : {"TPrintFunc", "TScanFunc", "TBare"}) {
      SCOPED_TRACE(name);
      ASSERT_NE(Type(name), nullptr);
      EXPECT_EQ(Type(name)->GetTypeKind(), 29);
      EXPECT_EQ(Conventions(Type(name)), "cdecl varargs");
    }
    const model::TPascalType* lib = Type("TLib");
    EXPECT_EQ(TypeOf(Member(lib, "PrintF")), "29");
    // The directives belong to the unnamed type of the field, not to the field itself, hence the
    // step through GetTypeElement.
    EXPECT_EQ(Conventions(Member(lib, "PrintF")->GetTypeElement()), "cdecl varargs");
    EXPECT_EQ(Conventions(Member(lib, "ScanF")->GetTypeElement()), "cdecl varargs");
    // Count follows "varargs;", so finding it with its type shows that the field list goes on
    // correctly after the directives.
    EXPECT_EQ(TypeOf(Member(lib, "Count")), "19 Integer");
    // The directive words name no fields.
    EXPECT_EQ(Member(lib, "cdecl"), nullptr);
    EXPECT_EQ(Member(lib, "varargs"), nullptr);
    EXPECT_EQ(Conventions(Member(Type("TRec"), "Log")->GetTypeElement()), "stdcall varargs");
    EXPECT_EQ(Member(Type("TRec"), "stdcall"), nullptr);
    ASSERT_NE(Var("Emit"), nullptr);
    EXPECT_EQ(Conventions(Var("Emit")->GetTypeElement()), "cdecl varargs");
    EXPECT_EQ(TypeOf(Var("Total")), "19 Integer");
    // A directive word taken for the next declaration would appear as a variable.
    EXPECT_EQ(Var("varargs"), nullptr);
    ASSERT_NE(Var("Hook"), nullptr);
    EXPECT_EQ(Conventions(Var("Hook")->GetTypeElement()), "stdcall");
    EXPECT_EQ(Refs(Var("Hook")), "S18");
    auto* printf = model::AsSubprog(Find("printf", model::TIdListIndex::kFunctions));
    ASSERT_NE(printf, nullptr);
    // Here the directives sit on the routine itself, not on a type.
    EXPECT_EQ(Conventions(printf), "cdecl varargs external");
    // An external routine counts as implemented although it has no body in the source.
    EXPECT_TRUE(printf->IsImplemented());
    EXPECT_EQ(printf->GetParamCount(), 1);
  }
}

TEST_F(CallingConventionsTest, AnAnonymousMethodTakesACallingConventionBeforeItsBody) {
  struct Case {
    const char* convention;
    const char* directives;
  };
  // The second field is the text expected from Conventions. It is empty for winapi, which that
  // function does not list, and for the row without a convention, which serves as the baseline.
  const Case kCases[] = {
      {"cdecl", "cdecl"},       {"stdcall", "stdcall"},   {"register", "register"},
      {"pascal", "pascal"},     {"safecall", "safecall"}, {"winapi", ""}, {"", ""},
  };
  for (int target : {87, 106}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::to_string(target) + " " + c.convention);
      const std::string cc = c.convention;
      // The convention is tried in two layouts: followed by the body on the same line, as an
      // argument of L.Sort, and at the end of a line with "begin" on the next, in the assignment
      // to Check.
      ParseUnit(
          "unit U;\n"
          "interface\n"
          "implementation\n"
          "type\n"
          "  TCompare = reference to function(A, B: Integer): Integer;\n"
          "  TIntList = class procedure Sort(C: TCompare); end;\n"
          "procedure TIntList.Sort(C: TCompare); begin end;\n"
          "procedure Run(L: TIntList);\n"
          "var\n"
          "  Check: reference to function(const S: string): Boolean;\n"
          "  Hits: Integer;\n"
          "begin\n"
          "  L.Sort(function(Left, Right: Integer): Integer " + cc + " begin Result := Left - Right end);\n"
          "  Check := function(const S: string): Boolean " + cc + "\n"
          "    begin\n"
          "      Hits := Hits + 1;\n"
          "      Result := S <> '';\n"
          "    end;\n"
          "  Hits := 0;\n"
          "end;\n"
          "end.",
          target);
      model::TAbsBaseElement* left = Find("Left", model::TIdListIndex::kParameters);
      model::TAbsBaseElement* s = Find("S", model::TIdListIndex::kParameters);
      // Both are dereferenced below to reach the methods around them.
      ASSERT_TRUE(left && s);
      EXPECT_EQ(Refs(left), "R13");
      EXPECT_EQ(Refs(Find("Right", model::TIdListIndex::kParameters)), "R13");
      EXPECT_EQ(Refs(s), "R17");
      EXPECT_EQ(Refs(Var("Hits")), "S16 R16 S19");
      EXPECT_EQ(Refs(Var("Check")), "S14");
      // The parameters belong to the anonymous methods, which carry the convention.
      auto* sorter = model::AsSubprog(left->GetEnclosing());
      auto* checker = model::AsSubprog(s->GetEnclosing());
      ASSERT_TRUE(sorter && checker);
      EXPECT_TRUE(sorter->IsFunction());
      EXPECT_EQ(sorter->GetParamCount(), 2);
      EXPECT_EQ(Conventions(sorter), c.directives);
      EXPECT_EQ(Conventions(checker), c.directives);
      EXPECT_EQ(Refs(sorter->GetResultElement()), "S13");
      EXPECT_EQ(Refs(checker->GetResultElement()), "S17");
    }
  }
}

TEST_F(CallingConventionsTest, DirectiveWordsNameVariablesFieldsAndParameters) {
  for (int target : {87, 106}) {
    SCOPED_TRACE(target);
    // Directive words stand right after a procedural type's semicolon, where they could also be
    // its convention. What follows tells them apart: "Stdcall:" and "Cdecl, Pascal:" declare
    // variables and "Varargs =" a type, whereas "cdecl;" after Q is a directive.
    ParseUnit(
        "unit U;\n"
        "interface\n"
        "var\n"
        "  Count: Integer;\n"
        "  Register: Boolean;\n"
        "  P: procedure;\n"
        "  Stdcall: Integer;\n"
        "  Q: procedure; cdecl;\n"
        "  Cdecl, Pascal: Integer;\n"
        "  Safecall: Integer;\n"
        "  Winapi: Integer;\n"
        "type\n"
        "  TProc = procedure; Varargs = Integer;\n"
        "  TRec = record\n"
        "    Handler: procedure;\n"
        "    Register: Boolean;\n"
        "  end;\n"
        "  TObj = class\n"
        "    Fn: function: Integer; stdcall;\n"
        "    Pascal: Integer;\n"
        "  end;\n"
        "procedure Use(Register: Boolean; Callback: procedure; Cdecl: Integer);\n"
        "implementation\n"
        "procedure Use(Register: Boolean; Callback: procedure; Cdecl: Integer);\n"
        "begin\n"
        "  if Register then Count := Cdecl;\n"
        "end;\n"
        "initialization\n"
        "  Register := True;\n"
        "  if Register then Stdcall := Count + Cdecl + Pascal + Safecall + Winapi;\n"
        "end.",
        target);
    EXPECT_EQ(TypeOf(Var("Count")), "19 Integer");
    EXPECT_EQ(TypeOf(Var("Register")), "3 Boolean");
    EXPECT_EQ(Refs(Var("Register")), "S29 R30");
    EXPECT_EQ(TypeOf(Var("P")), "29");
    // P must not take the Stdcall declared on the next line as its convention.
    EXPECT_EQ(Conventions(Var("P")->GetTypeElement()), "");
    EXPECT_EQ(TypeOf(Var("Stdcall")), "19 Integer");
    EXPECT_EQ(Refs(Var("Stdcall")), "S30");
    EXPECT_EQ(Conventions(Var("Q")->GetTypeElement()), "cdecl");
    for (const char* name : {"Cdecl", "Pascal", "Safecall", "Winapi"}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(TypeOf(Var(name)), "19 Integer");
      EXPECT_EQ(Refs(Var(name)), "R30");
    }
    EXPECT_EQ(Conventions(Type("TProc")), "");
    ASSERT_NE(Type("Varargs"), nullptr);
    // Varargs is another name for Integer, so it leads to the very type element that Count has.
    EXPECT_EQ(Type("Varargs")->GetTypeElement(), Var("Count")->GetTypeElement());
    EXPECT_EQ(TypeOf(Member(Type("TRec"), "Register")), "3 Boolean");
    // Fn takes "stdcall;" as its convention, while the "Pascal:" after it starts a new field.
    EXPECT_EQ(Conventions(Member(Type("TObj"), "Fn")->GetTypeElement()), "stdcall");
    EXPECT_EQ(TypeOf(Member(Type("TObj"), "Pascal")), "19 Integer");
    auto* use = model::AsSubprog(Find("Use", model::TIdListIndex::kProcedures));
    ASSERT_TRUE(use && use->GetParamCount() == 3);
    EXPECT_EQ(Refs(use->GetParam(0)), "R26");
    EXPECT_EQ(TypeOf(use->GetParam(2)), "19 Integer");
    EXPECT_EQ(Refs(use->GetParam(2)), "R26");
  }
}

}  // namespace
}  // namespace parser_test
