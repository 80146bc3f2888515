// The run's record of typed expressions in reported code: each typecast
// with its target and source type, each class test of a designator ("X is
// TFoo", X.InheritsFrom, X.ClassType), each FreeAndNil argument with its
// type, and each constant index of a static array that lies outside the
// array's range. The parser adds to it; reports only read it. A type the
// declarations do not give is nullptr (unknown), never a guess.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "source/code_location.h"

namespace model {

class TAbsBaseElement;
class TPascalType;

// T(X): a value typecast.
struct TTypecast {
  source::TCodeLocation Location;  // the line of the type name
  const TPascalType* Target = nullptr;
  // The operand's type when the operand is a plain designator (names joined
  // by dots, no call, index or dereference) of a variable, field, parameter,
  // constant or property whose declared type is known; else nullptr.
  const TPascalType* Source = nullptr;
  const TAbsBaseElement* Operand = nullptr;  // that designator's element
  std::string OperandText;  // that designator as written, without blanks
  bool InWith = false;      // inside a with statement: names may be the with object's
  // The cast is all of a call's argument ("Foo(T(X))"), where dropping it
  // may change which overload or var parameter takes the value.
  bool WholeArgument = false;
  // Source and target are one type, but a declaration that makes them so
  // (the operand's, or an alias on either side) stands next to code that
  // conditional compilation removed: with other defines they may differ.
  bool SameByCondition = false;
};

// What tells the class of designator X: "X is T", X.InheritsFrom(...),
// X.ClassType, X.ClassName, X.ClassNameIs(...), a member of X read in an
// if, while or case condition (a type tag), "X := TFoo.Create...".
struct TClassTest {
  source::TCodeLocation Location;
  std::string OperandText;  // folded
};

// FreeAndNil(X) with X a plain designator.
struct TFreeAndNilArgument {
  source::TCodeLocation Location;
  const TPascalType* Type = nullptr;  // nullptr: unknown
  std::string Text;  // the argument as written
  bool InWith = false;
};

// A[C]: a constant index outside the declared range of that position.
struct TIndexOutOfRange {
  source::TCodeLocation Location;
  std::string Detail;  // "A[12] outside 0..9"
};

// One position of a static array type: its first and last index.
struct TIndexRange {
  std::int64_t Low = 0;
  std::int64_t High = -1;
};

struct TExpressionTypes {
  std::vector<TTypecast> Typecasts;  // in parse order
  std::vector<TClassTest> ClassTests;
  std::vector<TFreeAndNilArgument> FreeAndNilArguments;
  std::vector<TIndexOutOfRange> IndexErrors;
  // Classes declared with an ancestor and no body ("TAccess = class(TBase);"),
  // in every module: a cast to one reaches the protected members of TBase.
  std::vector<const TPascalType*> BodilessClasses;

  void Clear();
};

// A designator's text for comparison: letters folded, blanks and "^" left
// out (Delphi reaches P^.X as P.X).
std::string FoldDesignatorText(std::string_view text);

// The type an alias names, followed to the end ("type TCount = Integer"
// names Integer); "type TCount = type Integer" is a type of its own.
const TPascalType* FollowAliases(const TPascalType* type);

// The class type and every ancestor is known, up to TObject: nothing
// outside the run's units may stand between.
bool HasKnownAncestry(const TPascalType* type);

}  // namespace model
