/*
 * Each Add method takes an element from its pool, links it to its owner or enclosing routine and
 * then makes it known, for most kinds through Declare. Names, scope, current class and current
 * subprogram come largely from the shared parser context, so the caller must have set that context
 * up before the call. Members are reached through their owner and stay out of the context, while
 * routines, types, variables and labels are declared there. AddModule switches the module that
 * receives the declarations that follow.
 */
#include "model/object_handler.h"

#include "model/element_pools.h"

namespace model {

TObjectHandler::TObjectHandler(TParserContext& context, TModule* module, TRefRegistrator* registrator,
                               const TIdentifierLists& lists)
    : context_(context), module_(module), registrator_(registrator), lists_(lists) {}

// Enters the element in the run's lists and the source index in every case, as far as these exist.
// With to_context false it stops there, so the name cannot be found through the context or the
// module's tables, only through whatever the caller linked it to.
void TObjectHandler::Declare(TAbsBaseElement* e, TCodeLocation location, bool to_context) {
  if (lists_.IsCreated()) lists_.Get(ListIndexOfClass(e->GetClass())).Add(e);
  if (registrator_) registrator_->NoteDeclaration(e, location);
  if (!to_context) return;
  context_.AddDeclaredElement(e);
  // The scope is the element's own, given at its creation, not the context's at this moment. A
  // kLocal element stays out of the module, a kInterfaced one enters both of its tables, and any
  // other scope enters only the table of all declarations.
  const int scope = e->GetScopeCode();
  if (module_ && scope != Code(TScopeCode::kLocal)) module_->AddDeclaration(e, scope == Code(TScopeCode::kInterfaced));
}

// A null owner is accepted: the element is still made and listed, but belongs to no type.
TAbsBaseElement* TObjectHandler::AddMember(TMemberKind kind, TPascalType* owner, std::string_view name, int scope,
                                           TCodeLocation location, int visibility, bool class_member,
                                           int name_id) {
  TAbsBaseElement* e = nullptr;
  switch (kind) {
    // Returns from within the case, because the shared ending calls SetOwnerLink, which for a type
    // would make the owner its ancestor. The owner is kept as the enclosing element instead, and
    // AddMember enters the type among its members.
    case TMemberKind::kType: {
      TPascalType* t = CreateTypeFromPool(name, location, scope, Code(TPasTypeKind::kSimple), name_id);
      t->SetVisibilityCode(visibility);
      t->Flags().Include(TElementFlag::kNestedType);
      t->SetEnclosing(owner);
      if (owner) owner->AddMember(t);  // the owner link of a type is its ancestor
      Declare(t, location, false);
      return t;
    }
    case TMemberKind::kMethodFunction:
      e = CreateStrucFuncFromPool(name, location, scope, class_member, visibility, name_id);
      break;
    case TMemberKind::kMethodProcedure:
      e = CreateStrucProcFromPool(name, location, scope, class_member, visibility, name_id);
      break;
    case TMemberKind::kField:
      e = CreateFieldFromPool(name, location, scope, visibility, class_member, name_id);
      break;
    case TMemberKind::kConstructor:
      e = CreateConstructorFromPool(name, location, scope, class_member, visibility, name_id);
      break;
    case TMemberKind::kDestructor:
      e = CreateDestructorFromPool(name, location, scope, class_member, visibility, name_id);
      break;
    case TMemberKind::kOperator:
      e = CreateOperatorFromPool(name, location, scope, visibility, name_id);
      break;
    case TMemberKind::kProperty:
      e = CreatePropertyFromPool(name, location, scope, visibility, class_member, name_id);
      break;
    // The caller passes no type kind, so a member constant starts as kSimple, as a member type
    // does.
    case TMemberKind::kConstant: {
      TPascalConstant* c = CreateConstFromPool(name, location, scope, Code(TPasTypeKind::kSimple), name_id);
      c->SetVisibilityCode(visibility);
      c->Flags().Include(TElementFlag::kNestedConstant);
      e = c;
      break;
    }
  }
  e->SetOwnerLink(owner);
  if (owner) owner->SetHasMembers(true);
  Declare(e, location, false);
  return e;
}

TPascalField* TObjectHandler::AddField(TCodeLocation location, std::string_view name, bool class_member,
                                       int visibility) {
  // The cast holds because kField always takes its element from CreateFieldFromPool.
  return static_cast<TPascalField*>(AddMember(TMemberKind::kField, context_.GetCurrentClass(), name,
                                              context_.GetScope(), location, visibility, class_member));
}

TPascalFunction* TObjectHandler::AddFunction(std::string_view name, TCodeLocation location, int name_id) {
  TPascalFunction* f = CreateFuncFromPool(name, location, context_.GetScope(), name_id);
  // A routine declared inside another gets the outer one as its enclosing element, so the
  // context's current subprogram must still be the outer one here.
  f->SetEnclosing(context_.GetCurrentSubprogram());
  Declare(f, location, true);
  return f;
}

TPascalProcedure* TObjectHandler::AddProcedure(std::string_view name, TCodeLocation location, int name_id) {
  TPascalProcedure* p = CreateProcFromPool(name, location, context_.GetScope(), name_id);
  p->SetEnclosing(context_.GetCurrentSubprogram());
  Declare(p, location, true);
  return p;
}

TPascalLabel* TObjectHandler::AddLabel(TCodeLocation location) {
  TPascalLabel* l = CreateLabelFromPool(context_.IdentifierText(), location, context_.GetScope(), context_.IdentifierId());
  l->SetEnclosing(context_.GetCurrentSubprogram());
  Declare(l, location, true);
  return l;
}

// Does not go through Declare: a module has its own list, and it must not be entered as a
// declaration of the module before it.
TModule* TObjectHandler::AddModule(std::string_view name, TCodeLocation location, int kind) {
  TModule* m = CreateModuleFromPool(name, location, kind);
  if (lists_.IsCreated()) lists_.Modules().Add(m);
  if (registrator_) registrator_->NoteDeclaration(m, location);
  // From here on Declare fills the new module's tables. The handler and the context are switched
  // together so that both name the same module.
  module_ = m;
  context_.CurrentModule = m;
  return m;
}

// Bypasses Declare because a parameter goes straight into the top frame's locals, whatever scope
// the context has, and never into the module.
TPascalParameter* TObjectHandler::AddParameter(TCodeLocation location, int param_kind) {
  TPascalParameter* p =
      CreateParamFromPool(context_.IdentifierText(), location, Code(TScopeCode::kLocal), param_kind,
                          context_.IdentifierId());
  TAbsBaseElement* routine = context_.GetCurrentSubprogram();
  p->SetEnclosing(routine);
  // Parameters join the routine in call order, so they must be added in the order they are
  // declared.
  if (TAbsSubprog* s = AsSubprog(routine)) s->AddParam(p);
  // Parameters are kept in their routine's list and the run's, and declared
  // as locals.
  if (lists_.IsCreated()) lists_.Parameters().Add(p);
  if (registrator_) registrator_->NoteDeclaration(p, location);
  // Without a frame the parameter is still listed and indexed, but is no local of any routine.
  if (TCurrentSubProg* f = context_.TopFrame()) f->Locals.push_back(p);
  return p;
}

TPascalType* TObjectHandler::AddType(std::string_view name, TCodeLocation location, int type_kind, int name_id) {
  TPascalType* t = CreateTypeFromPool(name, location, context_.GetScope(), type_kind, name_id);
  t->SetEnclosing(context_.GetCurrentSubprogram());
  Declare(t, location, true);
  return t;
}

TPascalVariable* TObjectHandler::AddVariable(TCodeLocation location) {
  TPascalVariable* v = CreateVarFromPool(context_.IdentifierText(), location, context_.GetScope(), context_.IdentifierId());
  v->SetEnclosing(context_.GetCurrentSubprogram());
  Declare(v, location, true);
  return v;
}

TPascalConstant* TObjectHandler::AddConstant(std::string_view name, TCodeLocation location, int type_kind,
                                             int name_id, bool in_scope) {
  TPascalConstant* c = CreateConstFromPool(name, location, context_.GetScope(), type_kind, name_id);
  c->SetEnclosing(context_.GetCurrentSubprogram());
  // With in_scope false the constant is still listed and indexed, and its enclosing routine is set
  // all the same.
  Declare(c, location, in_scope);
  return c;
}

}  // namespace model
