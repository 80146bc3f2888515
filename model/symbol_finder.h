// Name resolution for one module, in Delphi's order: the open with
// statements (innermost first), the local scopes (innermost first), the type
// being declared, the members of the current class and its ancestors, the
// module's own declarations, the used units (the last named first), and
// System. Every step is one hash probe or array probe, never a scan.
//
// The finder works on a symbol table it owns and on the parse context (for
// the frames, the current class and the subprogram that accesses a member).
#pragma once

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/dynamic_arrays.h"
#include "model/code_elements.h"
#include "model/identifier_lists.h"
#include "model/parser_context.h"
#include "model/symbol_table.h"
#include "model/with_stack.h"

namespace model {

class TSymbolFinder {
 public:
  // lists: the run's element lists (for the local-routine lookups), may be null.
  TSymbolFinder(TParserContext& context, const TIdentifierLists* lists);
  TSymbolFinder(const TSymbolFinder&) = delete;
  TSymbolFinder& operator=(const TSymbolFinder&) = delete;

  // Starts the module from the predefined elements.
  void ResetToPredefined(const foundation::TDynPointerArray<TAbsElement>& predefined);
  // Starts the module's name scope; its helpers and System's apply.
  void SetCurrentModule(int module_index) {
    module_index_ = module_index;
    helpers_.Reset(module_index);
  }
  int GetCurrentModule() const { return module_index_; }
  TSymbolTable& Table() { return table_; }

  // A declaration of the module (or a used unit's symbol when entered so).
  void AddSymbol(TAbsBaseElement* element);
  // Enters the interface declarations of the used modules, in uses order:
  // a later unit shadows an earlier one, none shadows the module's own.
  void AddUsedUnits(const std::vector<TModule*>& modules);
  // The used units' declarations of the name that a later used unit's
  // declaration shadows, earliest first; nullptr when none.
  const std::vector<TAbsBaseElement*>* FindShadowedByUsedUnit(int name_id) const {
    return shadowed_.empty() ? nullptr : FindShadowed(name_id);  // the usual module has none
  }

  // module_index -1: the whole search order; another index: only that
  // module's declarations (its interface part unless it is the current
  // module; System is 1). found_as_member tells a class or with member.
  TAbsBaseElement* FindSymbol(int name_id, bool& found_as_member, bool local_only = false,
                              int module_index = -1, const TWithStack* with_stack = nullptr) const {
    return Lookup(name_id, found_as_member, local_only, module_index, with_stack, false);
  }
  // Where only a type can stand (a declaration's type, an ancestor): a
  // field, method or property of the class being declared or implemented
  // does not hide a type of the name, as in Delphi.
  TAbsBaseElement* FindTypeSymbol(int name_id, bool& found_as_member) const {
    return Lookup(name_id, found_as_member, false, -1, nullptr, true);
  }
  // After a ".": a member of the type, as seen from the current subprogram;
  // of an enumerated type, one of its values (TDir.sdUp).
  TAbsBaseElement* FindMemberOf(const TPascalType* type, int name_id) const;
  bool IsKnownName(int name_id) const;
  // The helpers that apply in the module: its own and its used units'.
  const THelperScope* Helpers() const { return &helpers_; }

  // Frames: EnterLocalScope pushes a frame for the subprogram; CommitLocals
  // enters the top frame's pending locals; LeaveLocalScope also drops every
  // local of the frame again and pops it.
  void EnterLocalScope(TAbsBaseElement* subprog);
  void CommitLocals();
  void LeaveLocalScope();
  // A name visible in one statement only (the variable of an exception
  // handler): the mark to give back to EndStatementSymbol.
  std::size_t BeginStatementSymbol(TAbsBaseElement* element);
  void EndStatementSymbol(std::size_t mark);

  // A generic type found by its name with "<>", seen with the number of
  // type arguments it is written with: Delphi tells same-named generic
  // types apart by it. Any other element, or a count of 0, is kept.
  static TAbsBaseElement* WithGenericArity(TAbsBaseElement* found, int count);
  TPascalType* FindType(int name_id) const;
  // A nested type of type.
  TPascalType* FindMemberType(int name_id, const TPascalType* type) const;
  // A method of type; a generic count above 0 looks for "Name<>".
  TAbsSubprog* FindMethod(int name_id, const TPascalType* type, bool class_method, int generic_count) const;
  // A subprogram declared in that module.
  TAbsSubprog* FindSubprogram(int name_id, int module_index) const;
  // The nested routine of that name whose enclosing subprogram is given,
  // searched from the end of the run's function or procedure list.
  TAbsSubprog* FindLocalFunction(int name_id, const TAbsBaseElement* enclosing) const;
  TAbsSubprog* FindLocalProcedure(int name_id, const TAbsBaseElement* enclosing) const;

  // Instances of generics ("TList<Integer>"), made once per run.
  TPascalType* FindGenericInstance(const TPascalType* generic, int instance_name_id) const;
  void AddGenericInstance(const TPascalType* generic, TPascalType* instance);

 private:
  TAbsBaseElement* Lookup(int name_id, bool& found_as_member, bool local_only, int module_index,
                          const TWithStack* with_stack, bool types_only) const;
  TAbsBaseElement* FindInModule(int name_id, int module_index) const;
  TAbsBaseElement* FindEnumValue(const TPascalType* type, int name_id) const;
  // A member of a generic parameter's class or interface constraint (with
  // the helpers in scope) where the generic being parsed declares type as
  // a parameter.
  TAbsBaseElement* FindThroughConstraint(const TPascalType* type, int name_id, const TAbsBaseElement* accessing) const;
  const std::vector<TAbsBaseElement*>* FindShadowed(int name_id) const;
  TAbsSubprog* FindLocalRoutine(const TIdList& list, int name_id, const TAbsBaseElement* enclosing) const;

  TParserContext& context_;
  const TIdentifierLists* lists_;
  TSymbolTable table_;
  const foundation::TDynPointerArray<TAbsElement>* predefined_ = nullptr;
  std::unordered_map<int, std::vector<TAbsBaseElement*>> shadowed_;  // of the current module
  int module_index_ = -1;
  THelperScope helpers_;
};
using ISymbolFinder = std::shared_ptr<TSymbolFinder>;

// Generic instances of the run; cleared with the pools.
void ClearGenericInstances();
std::size_t GenericInstanceCount();

}  // namespace model
