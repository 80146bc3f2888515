// Declaration errors and marks: property specifiers that do not fit their
// owner, malformed procedural types, and the GUID mark of interfaces.
#include "parser_fixture.h"

namespace parser_test {
namespace {

class ParserDeclarationErrorsTest : public ParserTest {
 protected:
  // The error number a unit with these interface declarations raises (0: none).
  int ErrorNumber(const std::string& declarations) {
    // Adds the unit frame around the declarations, so a case holds only the interface part. Texts
    // that bring their own frame, or must stop early, go to ErrorNumberOfUnit instead.
    return ErrorNumberOfUnit("unit U;\ninterface\n" + declarations + "\nimplementation\nend.\n");
  }
  // Turns the message into a number that a table can hold: an empty message gives 0, one without
  // the usual prefix gives -1, and otherwise the digits after "#" are read. std::stoi stops at the
  // first character that is no digit, so "Syntax error type #55 (" gives 55.
  int ErrorNumberOfUnit(const std::string& text) {
    const std::string error = ParseError({{"U.pas", text}});
    if (error.empty()) return 0;
    const std::string prefix = "Syntax error type #";
    if (error.rfind(prefix, 0) != 0) return -1;
    return std::stoi(error.substr(prefix.size()));
  }
};

struct Case {
  const char* declarations;
  int number;  // 0: parses
};

// The types the property cases declare in.
constexpr const char* kPrelude =
    "type\n"
    "  IFoo = interface end;\n"
    "  TPt = record X, Index: Integer; end;\n";

// Errors depend on the kind of owner as well as on the specifier. For example, "default 0" raises
// 55 in a record but 54 in an automated section of a class. The implements rows show the role of
// the heritage list: a plain class raises 58, while class(TObject, IFoo) is accepted.
TEST_F(ParserDeclarationErrorsTest, PropertySpecifiersMustFitTheirOwner) {
  // These rows have no "type" word of their own, because kPrelude already opens the section. Its
  // record TPt has a field called Index so that "read FP.Index" can check that a specifier word
  // after a dot is taken as a member name.
  const Case kCases[] = {
      // default, index, nodefault and stored: classes only, never automated.
      {"TR = record FX: Integer; property X: Integer read FX default 0; end;", 55},
      {"TC = class automated FX: Integer; property X: Integer read FX default 0; end;", 54},
      {"TR = record FX: Integer; property X: Integer read FX index 1; end;", 57},
      {"TC = class automated FX: Integer; property X: Integer read FX index 1; end;", 56},
      {"TR = record FX: Integer; property X: Integer read FX nodefault; end;", 62},
      {"TC = class automated FX: Integer; property X: Integer read FX nodefault; end;", 61},
      {"TR = record FX: Integer; property X: Integer read FX stored True; end;", 64},
      {"TC = class automated FX: Integer; property X: Integer read FX stored True; end;", 63},
      {"TR = record FX: Integer; property X: Integer read FX message 1; end;", 60},
      // dispid: dispinterfaces only; implements: classes that list interfaces.
      {"TC = class FX: Integer; property X: Integer read FX dispid 1; end;", 59},
      {"TC = class FF: IFoo; property F: IFoo read FF implements IFoo; end;", 58},
      {"TR = record FF: IFoo; property F: IFoo read FF implements IFoo; end;", 58},
      // read and write: not in dispinterfaces; readonly and writeonly: only there.
      {"ID = dispinterface property X: Integer read GetX; end;", 65},
      {"ID = dispinterface property X: Integer write SetX; end;", 66},
      {"TC = class FX: Integer; property X: Integer read FX readonly; end;", 67},
      {"TC = class FX: Integer; property X: Integer read FX writeonly; end;", 68},
      {"ID = dispinterface property X: Integer index 1 readonly; end;", 193},
      // Accepted forms.
      {"TC = class FX: Integer; property X: Integer index 1 read FX write FX stored True default 0; end;", 0},
      {"TC = class FX: Integer; published property X: Integer read FX nodefault; end;", 0},
      {"TC = class(TObject, IFoo) FF: IFoo; property F: IFoo read FF implements IFoo; end;", 0},
      {"TR = record FX: Integer; property X: Integer index 0 read FX; end;", 0},
      {"TR = record FP: TPt; property X: Integer read FP.Index; end;", 0},
      {"ID = dispinterface property X: Integer readonly dispid 1; property Y: Integer writeonly dispid 2; end;", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.declarations);
    EXPECT_EQ(ErrorNumber(std::string(kPrelude) + "  " + c.declarations), c.number);
  }
}

TEST_F(ParserDeclarationErrorsTest, ProceduralTypesRejectStrayTokens) {
  // A result type on a procedure raises 171, even when "of object" follows it, and a token that
  // cannot continue the type raises 172. The accepted rows place procedural types where different
  // tokens may follow: before a directive, in a record field, before an initial value and inside a
  // parameter list.
  const Case kCases[] = {
      {"type T = procedure: Integer;", 171},
      {"type T = procedure(A: Integer): Integer of object;", 171},
      {"type T = procedure 5;", 172},
      {"type T = function: Integer of object ,", 172},
      // Accepted forms.
      {"type T = procedure(A: Integer) of object; stdcall;", 0},
      {"type T = function(const S: string): Integer cdecl;", 0},
      {"type T = reference to function(A: Integer): Boolean;", 0},
      {"type R = record F: procedure; G: function: Integer; end;", 0},
      {"var P: procedure = nil;", 0},
      {"procedure Run(Callback: procedure(A: Integer));", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.declarations);
    EXPECT_EQ(ErrorNumber(c.declarations), c.number);
  }
}

// Forms of real code that once stopped the parse.
TEST_F(ParserDeclarationErrorsTest, HintsAfterTheEndOfATypeAndCastsInLocalConstants) {
  // Each row is a complete unit, because several need text in the implementation part. All expect
  // 0: a hint word after the end of a type, or after a field or constant, must be consumed before
  // the next declaration is read.
  const Case kCases[] = {
      {"unit U; interface type IFoo = interface procedure X; end library; implementation end.", 0},
      {"unit U; interface type TBar = class end platform; TBaz = class A: Integer; end deprecated 'use TBar';\n"
       "TQux = class end experimental; TRec = record A: Integer; end library; implementation end.",
       0},
      {"unit U; interface type TC = class A: Integer library; end;\n"
       "const G: TGUID = '{7279FC81-709D-4095-B63D-69FE4B0D9030}' library; implementation end.",
       0},
      {"unit U; interface implementation\nprocedure P;\nconst\n  D = string('0123');\n"
       "  E = Length(string('ab')) + 1;\nbegin end;\nend.",
       0},
      {"unit U; interface implementation\nprocedure P;\nconst D = 1; type T = string; begin end;\nend.", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.declarations);
    EXPECT_EQ(ErrorNumberOfUnit(c.declarations), c.number);
  }
}

TEST_F(ParserDeclarationErrorsTest, TheEndOfFileInsideADeclarationIsItsOwnError) {
  // The texts break off in the middle of a declaration, so they cannot go through ErrorNumber,
  // which would add further lines after them. The number tells which declaration was open: 173 for
  // a procedural type, 197 for a property.
  const Case kCases[] = {
      {"unit U; interface type T = procedure of object", 173},
      {"unit U; interface type T = function(A: Integer): Integer", 173},
      {"unit U; interface type TC = class FX: Integer; property X: Integer read FX", 197},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.declarations);
    EXPECT_EQ(ErrorNumberOfUnit(c.declarations), c.number);
  }
}

TEST_F(ParserDeclarationErrorsTest, AnInterfaceWithABracedGuidStringIsMarked) {
  ParseUnit(
      "unit U;\ninterface\ntype\n"
      "  IWith = interface ['{6A3B2C10-0000-4000-8000-00000000AB01}'] procedure P; end;\n"
      "  IEmpty = interface ['{}'] end;\n"
      "  IPlain = interface(IWith) procedure Q; end;\n"
      "  IDisp = dispinterface ['{6A3B2C10-0000-4000-8000-00000000AB02}'] end;\n"
      "implementation\nend.\n");
  // IEmpty shows that braces with nothing between them do not earn the mark, and IPlain that the
  // mark is not inherited from the ancestor IWith. A dispinterface is marked in the same way as an
  // interface.
  const struct {
    const char* name;
    bool marked;
  } kExpected[] = {{"IWith", true}, {"IEmpty", false}, {"IPlain", false}, {"IDisp", true}};
  for (const auto& x : kExpected) {
    SCOPED_TRACE(x.name);
    auto* t = model::AsType(Find(x.name, model::TIdListIndex::kTypes));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Flags().Has(model::TElementFlag::kGuidMark), x.marked);
  }
}

}  // namespace
}  // namespace parser_test
