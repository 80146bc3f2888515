// The types the parser gives typecast operands (plain designators only,
// generic members seen through their instance) and the index ranges it
// keeps for static arrays, enumerations and subranges.
#include "parser_fixture.h"

#include "model/pascal_type.h"

namespace parser_test {
namespace {

// Casts parses a small program around the given statements and turns the typecasts the parser
// recorded into one line of text, so a case is a pair of strings. The index range test does not
// use it and parses a unit of its own.
class TypedDesignatorsTest : public ParserTest {
 protected:
  // "Target(Source)" of each cast in the body, "?" for an unknown source.
  std::string Casts(std::string_view statements) {
    // The declarations end in a const section, so "begin" can follow directly. Casts runs once per
    // case within one test, and the expected texts hold the casts of that case alone, so each
    // parse has to start with an empty list.
    ParseProgram(std::string(kDeclarations) + "begin\n" + std::string(statements) + "\nend.\n");
    std::string out;
    // The text keeps the order of the list. For nested casts the inner one is recorded first:
    // TCircle(TShape(Shape)) gives "TShape(TShape) TCircle(?)".
    for (const model::TTypecast& cast : S().ExpressionTypes.Typecasts) {
      if (!out.empty()) out += ' ';
      // A null Source is how the parser marks an operand it has no type for.
      out += cast.Target->GetName() + "(" + (cast.Source ? cast.Source->GetName() : std::string("?")) + ")";
    }
    return out;
  }
  // TBox<TCircle> tells the type argument from the parameter T, P reaches a field through a
  // pointer, and Typed and Plain differ in having a declared type.
  static constexpr std::string_view kDeclarations =
      "program P;\n"
      "type\n"
      "  TShape = class Size: Integer; end;\n"
      "  TCircle = class(TShape) end;\n"
      "  TBox<T> = class Item: T; function Get: T; property Prop: T read Get; end;\n"
      "  TRec = record Shape: TShape; end;\n"
      "  PRec = ^TRec;\n"
      "var\n"
      "  Shape: TShape; Box: TBox<TCircle>; R: TRec; P: PRec; N: Integer;\n"
      "  Items: array[0..3] of TShape;\n"
      "const Typed: Integer = 1; Plain = 2;\n";
};

TEST_F(TypedDesignatorsTest, CastOperandsHaveTheirDeclaredTypes) {
  // Fields and properties count as plain designators; an index, a dereference, a call, an operator
  // or another cast does not.
  const struct {
    const char* statements;
    const char* expected;
  } kCases[] = {
      {"N := Integer(N);", "Integer(Integer)"},
      {"TCircle(Shape).Size := 1;", "TCircle(TShape)"},
      {"TShape(Box.Item).Size := 1;", "TShape(TCircle)"},   // the instance's argument, not T
      {"TShape(Box.Prop).Size := 1;", "TShape(TCircle)"},
      {"TCircle(R.Shape).Size := 1;", "TCircle(TShape)"},
      {"TCircle(P^.Shape).Size := 1;", "TCircle(?)"},       // a dereference: not plain
      {"TCircle(Items[0]).Size := 1;", "TCircle(?)"},
      {"TCircle(Box.Get).Size := 1;", "TCircle(?)"},       // a call
      {"N := Integer(N + 1);", "Integer(?)"},
      {"N := Integer(Typed);", "Integer(Integer)"},
      {"N := Integer(Plain);", "Integer(?)"},              // an untyped constant's type is the context's
      {"TCircle(TShape(Shape)).Size := 1;", "TShape(TShape) TCircle(?)"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.statements);
    EXPECT_EQ(c.expected, Casts(c.statements));
  }
}

TEST_F(TypedDesignatorsTest, StaticArraysKeepTheirIndexRanges) {
  ParseUnit(
      "unit U;\ninterface\ntype\n"
      "  TColor = (cRed, cGreen, cBlue);\n"
      "  TValued = (vA = 1, vB = 4);\n"
      "  TDigit = 0..9;\n"
      "  TPart = array[cGreen..cBlue] of Integer;\n"
      "  TGrid = array[-1..1, TColor, Byte, TDigit] of Integer;\n"
      "  TByValued = array[TValued] of Integer;\n"
      "  TOpen = array[0..High(Integer) div 4] of Byte;\n"
      "  TGridAlias = TGrid;\n"
      "implementation\nend.\n");
  // Two results must be kept apart: an empty text means the type has no ranges, while "?" means
  // there is a range whose bounds are not known, stored with Low above High. Aliases are followed
  // first, so TGridAlias answers for TGrid.
  auto ranges = [&](std::string_view name) {
    const model::TPascalType* t = model::AsType(Find(name, model::TIdListIndex::kTypes));
    const std::vector<model::TIndexRange>* r = t ? model::FollowAliases(t)->GetIndexRanges() : nullptr;
    std::string out;
    if (r)
      for (const model::TIndexRange& range : *r)
        out += (out.empty() ? "" : " ") +
               (range.Low <= range.High ? std::to_string(range.Low) + ".." + std::to_string(range.High) : "?");
    return out;
  };
  EXPECT_EQ("0..2", ranges("TColor"));
  // Assigned values leave the enumeration without a range, and an array indexed by it gets one
  // unknown entry, as TByValued shows below.
  EXPECT_EQ("", ranges("TValued"));
  EXPECT_EQ("0..9", ranges("TDigit"));
  // Enumeration bounds are kept as ordinals: cGreen is 1 and cBlue is 2.
  EXPECT_EQ("1..2", ranges("TPart"));
  // One entry per dimension, in the order of declaration; Byte contributes 0..255.
  EXPECT_EQ("-1..1 0..2 0..255 0..9", ranges("TGrid"));
  EXPECT_EQ("?", ranges("TByValued"));
  // The upper bound is a computed expression, so the range stays unknown although its lower bound
  // is 0.
  EXPECT_EQ("?", ranges("TOpen"));
  EXPECT_EQ("-1..1 0..2 0..255 0..9", ranges("TGridAlias"));
}

}  // namespace
}  // namespace parser_test
