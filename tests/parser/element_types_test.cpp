// Element type and element kind of arrays, pointers, sets, typed files,
// array properties and instances with one type argument.
#include "parser_fixture.h"

namespace parser_test {
namespace {

// Parses one Pascal unit and checks, for a table of its declarations, which element type each one
// answers and which number its element kind is. ParseUnit builds the model once; the loop then
// looks each row up by name in the list the row gives, casts it with AsTyped and compares
// GetElementType and GetElementKind. A final check looks at the type kind of one array property.
// The rows share that one parse, so a new row needs a declaration in the unit text as well.
class ElementTypesTest : public ParserTest {};

TEST_F(ElementTypesTest, EachDeclarationAnswersItsElementTypeAndKind) {
  // PRec names TRec before TRec is declared, and TPairs takes its element from the second type
  // parameter: with <Integer, TFoo> the array of V holds TFoo, so a lookup that took the first
  // argument would answer Integer.
  ParseUnit(
      "unit U;\ninterface\ntype\n"
      "  TFoo = class end;\n"
      "  TEnum = (e1, e2);\n"
      "  TFooArray = array of TFoo;\n"
      "  TAlias = TFooArray;\n"
      "  TNested = array of TFooArray;\n"
      "  PFoo = ^TFoo;\n"
      "  PRec = ^TRec;\n"
      "  TRec = record X: Integer; end;\n"
      "  TPairs<K, V> = array of V;\n"
      "  TList<T> = class\n"
      "    function GetItem(I: Integer): T;\n"
      "    property Items[I: Integer]: T read GetItem; default;\n"
      "  end;\n"
      "  THolder = class\n"
      "    FFoo: TFoo;\n"
      "    function GetFoo(I: Integer): TFoo;\n"
      "    property Foos[I: Integer]: TFoo read GetFoo;\n"
      "    property Arrays[I: Integer]: TFooArray read GetFoo;\n"
      "    property Plain: TFoo read FFoo;\n"
      "  end;\n"
      "var\n"
      "  A: array of TFoo;\n"
      "  S: array[0..3] of TFoo;\n"
      "  P: ^TFoo;\n"
      "  Q: PFoo;\n"
      "  E: set of TEnum;\n"
      "  F: file of Integer;\n"
      "  L: TList<Integer>;\n"
      "  X: TAlias;\n"
      "  N: TNested;\n"
      "  O: TFoo;\n"
      "  Pairs: TPairs<Integer, TFoo>;\n"
      "implementation\nend.");
  struct Case {
    const char* name;
    model::TIdListIndex list;
    const char* element;  // nullptr: none
    int kind;
  };
  const Case kCases[] = {
      {"A", model::TIdListIndex::kVariables, "TFoo", 6},
      {"S", model::TIdListIndex::kVariables, "TFoo", 6},
      {"P", model::TIdListIndex::kVariables, "TFoo", 6},
      {"Q", model::TIdListIndex::kVariables, "TFoo", 6},
      {"E", model::TIdListIndex::kVariables, "TEnum", 11},
      {"F", model::TIdListIndex::kVariables, "Integer", 19},
      {"L", model::TIdListIndex::kVariables, "Integer", 19},
      {"X", model::TIdListIndex::kVariables, "TFoo", 6},
      {"N", model::TIdListIndex::kVariables, "TFooArray", 2},
      {"O", model::TIdListIndex::kVariables, nullptr, 0},
      {"Pairs", model::TIdListIndex::kVariables, "TFoo", 6},
      {"TFooArray", model::TIdListIndex::kTypes, "TFoo", 6},
      {"TAlias", model::TIdListIndex::kTypes, "TFoo", 6},
      {"PRec", model::TIdListIndex::kTypes, "TRec", 30},
      {"TList<Integer>", model::TIdListIndex::kTypes, "Integer", 19},
      {"TEnum", model::TIdListIndex::kTypes, nullptr, 0},
      {"Foos", model::TIdListIndex::kProperties, "TFoo", 6},
      {"Arrays", model::TIdListIndex::kProperties, "TFooArray", 2},
      {"Items", model::TIdListIndex::kProperties, "T", 0},
      {"Plain", model::TIdListIndex::kProperties, nullptr, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    model::TAbsTypedElement* e = model::AsTyped(Find(c.name, c.list));
    ASSERT_NE(e, nullptr);
    model::TPascalType* element = e->GetElementType();
    // A null element is compared as the text (none), which no Pascal identifier can be, so a
    // missing type shows up as a readable mismatch instead of a null dereference.
    EXPECT_EQ(element ? element->GetName() : "(none)", c.element ? c.element : "(none)");
    // Checked for rows without an element too, where 0 is expected. Items does have an element,
    // the parameter T, and still answers 0.
    EXPECT_EQ(e->GetElementKind(), c.kind);
  }
  // An array property keeps kind 1 whatever its declared type is.
  EXPECT_EQ(Find("Arrays", model::TIdListIndex::kProperties)->GetTypeKind(), 1);
}

}  // namespace
}  // namespace parser_test
