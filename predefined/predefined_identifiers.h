#pragma once
// The registry of predefined identifiers: the routines every generated table
// calls to register one element, the type lookup they share, the predefined
// element array (name id -> element registered last under the name), the 31
// built-in singletons, and the per-run set-up AddPredefinedElements.
//
// Ownership: every element belongs to its model pool; the array, the
// singletons and the run's lists only refer to it.
//
// Threads: the state is process-wide and unguarded. It is written only while
// a run is set up, on the thread that parses the run, and only read after.

#include <cstdint>
#include <span>
#include <string_view>

#include "foundation/dynamic_arrays.h"
#include "model/code_elements.h"
#include "model/identifier_lists.h"
#include "predefined/builtin_slot.h"
#include "predefined/table_data.h"

namespace predefined {

// One parameter of a predefined subprogram: its kind (40..46), its type name
// (a generic word, a registered type, or empty) and whether it may be left out.
using PredefinedParam = TableParam;

struct TypeAndKind {
  model::TPascalType* type = nullptr;
  int kind = 0;
};

// ---- per-run state --------------------------------------------------------

// Starts a run's registry: keeps a copy of the run's list references and the
// compiler target, empties the predefined element array (back to 1024 empty
// slots), the 31 singletons and the two root types. AddPredefinedElements
// calls it first; tests call it to register by hand.
// REQUIRES: lists.IsCreated() (std::invalid_argument otherwise). A
// registration routine called before any reset throws std::logic_error.
void ResetRegistry(const model::TIdentifierLists& lists, int compiler_target);

// Resets the registry and registers the target's built-in types, False and
// True, the intrinsic routines and the System identifiers, in that order. A
// target above 106 registers only False and True. Errors of a table pass on;
// what was registered before stays.
void AddPredefinedElements(const model::TIdentifierLists& lists, int compiler_target);

// The target's built-in type table, then the intrinsic constants False and True.
void CreateBuiltInIdentifiers();
// The target's System identifier table (none when no file serves the target).
void CreateSystemIdentifiers();

int RegistryCompilerTarget();
const model::TIdentifierLists& RunIdentifierLists();

// Name id -> the predefined element stored last under that name this run.
foundation::TDynPointerArray<model::TAbsElement>& PredefinedElementsById();
model::TAbsElement* FindPredefinedElement(int name_id);  // nullptr if none

// Registrations made since ResetRegistry, by row family (types and roots apart).
const std::array<int, kRowFamilyCount>& RegistrationCounts();

// ---- built-in singletons --------------------------------------------------

model::TAbsBaseElement* BuiltIn(BuiltInSlot slot);  // nullptr when empty
model::TPascalType* BuiltInType(BuiltInSlot slot);  // nullptr when empty or no type
void SetBuiltIn(BuiltInSlot slot, model::TAbsBaseElement* element);

// The built-in type that stands for a type kind (an element with a kind but
// no type element); nullptr for a kind without one or an empty singleton.
model::TPascalType* BuiltInTypeOfKind(int type_kind);

// One of the nine safe-reference intrinsics (by identity), or a function
// Supports declared in SysUtils; false for nullptr.
bool IsSafeRefFunction(const model::TAbsElement* element);

// The type kind an integer literal gets: 17, 21, 18, 22, 19, 23 or 20 for the
// first range that holds it, 24 for a text that is no 64-bit integer.
int BestFitIntegerType(std::string_view text);

// ---- the type lookup ------------------------------------------------------

// "string", "file", "array", "set", "pointer" and "object" (any letter case)
// give their kinds ("string" by target, "pointer" with the Pointer singleton);
// another name gives the first registered type of that name, or no type and
// kind 0 when none bears it; empty gives no type and kind 0.
// Throws std::runtime_error("Predefined type \"Foo\" missing") when a name
// has to be looked up and no type is registered at all.
TypeAndKind GetTypeAndKind(std::string_view type_name);

// ---- registration routines ------------------------------------------------

model::TPascalConstant* CreatePredefinedConst(std::string_view name, int type_kind, bool intrinsic);
model::TPascalConstant* CreateIntrinsicConst(std::string_view name, int type_kind);

model::TPascalType* CreatePredefinedType(std::string_view name, int type_kind, bool intrinsic,
                                         int generic_param_count);
model::TPascalType* CreateIntrinsicType(std::string_view name, int type_kind);
// Kind 6 makes the root class type, any other kind the root interface type.
model::TPascalType* CreatePredefinedRootType(std::string_view name, int type_kind);

model::TPascalField* CreatePredefinedField(std::string_view name, std::string_view type_name,
                                           model::TPascalType* owner, int visibility,
                                           const model::TElementDirectives& directives);

model::TPascalVariable* CreatePredefinedVar(std::string_view name, std::string_view type_name,
                                            const model::TElementDirectives& directives, bool intrinsic);
model::TPascalVariable* CreateIntrinsicVar(std::string_view name, std::string_view type_name);

model::TPascalFunction* CreatePredefinedFunc(std::string_view name, std::span<const PredefinedParam> params,
                                             std::string_view result_type,
                                             const model::TElementDirectives& directives, bool intrinsic);
model::TPascalFunction* CreateIntrinsicFunc(std::string_view name, std::span<const PredefinedParam> params,
                                            std::string_view result_type,
                                            const model::TElementDirectives& directives);

model::TPascalProcedure* CreatePredefinedProc(std::string_view name, std::span<const PredefinedParam> params,
                                              const model::TElementDirectives& directives, bool intrinsic);
model::TPascalProcedure* CreateIntrinsicProc(std::string_view name, std::span<const PredefinedParam> params,
                                             const model::TElementDirectives& directives);

// By the method kind (a TMethodKind code): a constructor (method kinds 5, 6,
// 11), destructor (7, 10, 12), method function (8, 13, 20), method procedure
// (9, 14, 21) or operator (15, 16, 17) of the owner type. Kinds 20 and 21 are
// never class methods, operators never take the flag. Returns nullptr and
// registers nothing for any other method kind.
model::TAbsSubprog* CreatePredefinedStrucSub(int method_kind, std::string_view name, model::TPascalType* owner,
                                             std::span<const PredefinedParam> params, int visibility,
                                             bool class_method, const model::TElementDirectives& directives,
                                             std::string_view result_type);

// One parameter element named "x" per entry, appended to the subprogram's own list.
void CreatePredefinedParams(model::TAbsSubprog* subprog, std::span<const PredefinedParam> params, bool intrinsic);

}  // namespace predefined
