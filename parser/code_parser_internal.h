// Pieces of the code parser shared by its source files only.
#pragma once

#include <cstdint>

#include "model/element_codes.h"
#include "model/parser_context.h"
#include "parser/code_parser.h"
#include "source/keywords.h"

namespace parser {

// The code families the grammar routines test, by their short names.
using model::Code;
using model::TDeclState;
using model::TElementDirective;
using model::TModuleSection;
using model::TParamKind;
using model::TParseMode;
using model::TPasTypeKind;
using model::TScopeCode;
using model::TStatementMode;
using model::TStatementState;
using model::TVisibilityCode;

// Bounds the recursion of the grammar on deeply nested source.
class TCodeParser::NestGuard {
 public:
  explicit NestGuard(TCodeParser& parser);
  ~NestGuard();
  NestGuard(const NestGuard&) = delete;
  NestGuard& operator=(const NestGuard&) = delete;

 private:
  TCodeParser& parser_;
};

// The state of one designator while it is parsed.
// A variable holding an object (a class or old-style object type).
inline bool IsObjectVariable(const model::TAbsBaseElement* e) {
  return e && e->IsPascalVariable() &&
         (e->GetTypeKind() == Code(TPasTypeKind::kClass) || e->GetTypeKind() == Code(TPasTypeKind::kObject));
}

// A variable of a type the run never saw declared (its unit was not
// found): X := T.Create followed by X.Free shows it holds an object.
inline bool IsUnknownTypeVariable(const model::TAbsBaseElement* e) {
  if (!e || !e->IsPascalVariable() || e->GetTypeKind() != Code(TPasTypeKind::kSimple)) return false;
  const model::TPascalType* type = e->GetTypeElement();
  return type && !type->IsPredefined() && !type->IsDeclaredInProject();
}

// Types whose variables hold their parts by value.
inline bool HoldsPartsByValue(int kind) {
  return kind == Code(TPasTypeKind::kRecord) || kind == Code(TPasTypeKind::kObject) ||
         kind == Code(TPasTypeKind::kStaticArray);
}

inline bool IsArrayKind(int kind) {
  return kind == Code(TPasTypeKind::kStaticArray) || kind == Code(TPasTypeKind::kDynamicArray);
}

// X[I] with X of such a kind names an item the value of X leads to (a
// pointer's target, a default property's value), not a part of X.
inline bool ReachesItemByReference(int kind) {
  return model::IsReferenceTypeKind(kind) || kind == Code(TPasTypeKind::kRecord) ||
         kind == Code(TPasTypeKind::kObject);
}

struct TCodeParser::DesignatorState {
  // Pointers, then numbers, then flags: the state is made for every
  // designator, and grouped fields are set in few wide stores.
  model::TPascalType* qualifier = nullptr;
  model::TAbsSubprog* called = nullptr;
  model::TAbsBaseElement* current = nullptr;
  // The object a ".Free" that follows would free: the element last named,
  // the operand of a typecast, none after an index or a "^" (then the item
  // or the target is freed, which no element stands for).
  model::TAbsBaseElement* object = nullptr;
  // The type current was found as a member of (nullptr for a plain name).
  model::TPascalType* through = nullptr;
  // After a ".": the type whose members the next name is; scope_known tells
  // whether the part before the "." gave one.
  model::TPascalType* member_scope = nullptr;
  // The first name's lookup, made when its "." was checked for a unit
  // prefix; the next RegOcc takes it for that id instead of looking again.
  model::TAbsBaseElement* looked_up = nullptr;
  // The record (or old-style object) variable whose parts the chain names
  // so far (R, R.Inner, Items[I]), and its reference: a method called on
  // them gets Self by reference and may set the variable.
  model::TAbsBaseElement* value_owner = nullptr;
  int value_owner_ref = -1;
  // The record variable a chain names parts of that a routine of unknown
  // parameters got as an argument, and that reference: a property or a
  // method named through it makes it a read.
  model::TAbsBaseElement* argument_owner = nullptr;
  int argument_owner_ref = -1;
  int arg_index = -1;
  int unit_index = -1;
  int looked_up_id = -1;
  // While the name before a generic argument list is registered: the
  // PeekTokenAt offset of the token after the list (0 otherwise).
  int after_generic_list = 0;
  // The depth of the overload call the last name registered opened, 0 when
  // it opened none: a ".", "[" or "^" after it ends that call unargued.
  int opened_call = 0;
  // The line of the pending name: it is registered once the token after it
  // is read, which may stand on a later line.
  std::int32_t name_line = -1;
  bool looked_up_as_member = false;
  bool expect_type = false;
  bool first_name = true;
  bool chain_active = true;
  bool at_dot = false;
  bool after_dot = false;
  bool dot_seen = false;
  bool after_generic_args = false;
  bool pending = false;             // an identifier text waits to be registered
  bool registered_before = false;   // a name of this designator was registered
  bool address_of = false;          // "@" stands before the designator
  bool scope_known = false;
  // The designator starts after a "." whose owner has no known type
  // ("(X as TUnknown).Handle", "F().Caption"): its first name is a member of
  // that owner, never a name of the scope.
  bool unknown_owner = false;
  // The part before the "." is a value (a variable, a call, a cast or an
  // element), not a type: its member belongs to that object.
  bool through_value = false;
  // The name that RegOcc registers is such a member.
  bool other_object = false;
  // A name of an argument's expression, not the whole argument (Path in
  // Unknown(Path + 'x')): read, never handed to the routine; in_comparison:
  // the argument is a comparison, whose type no operand tells.
  bool operand = false;
  bool in_comparison = false;
};

// The routine kind of a heading's word: function, procedure, constructor or destructor.
inline TSubprogramKind SubprogramKindOfKeyword(int keyword) {
  namespace kw = source::kw;
  return keyword == kw::kFunction      ? TSubprogramKind::kFunction
         : keyword == kw::kProcedure   ? TSubprogramKind::kProcedure
         : keyword == kw::kConstructor ? TSubprogramKind::kConstructor
                                       : TSubprogramKind::kDestructor;
}

// Where a token stands on its line, from the lines of the tokens around it.
inline int LinePosition(std::int32_t prev_line, std::int32_t line, std::int32_t next_line) {
  const bool first = prev_line != line;
  const bool last = next_line != line;
  if (first && last) return static_cast<int>(model::TTokenLinePosition::kAlone);
  if (first) return static_cast<int>(model::TTokenLinePosition::kFirst);
  if (last) return static_cast<int>(model::TTokenLinePosition::kLast);
  return static_cast<int>(model::TTokenLinePosition::kBetween);
}

}  // namespace parser
