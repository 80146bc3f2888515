#include "model/symbol_finder.h"

#include <algorithm>
#include <string>

#include "model/expression_types.h"
#include "model/text_util.h"

namespace model {
namespace {
std::map<std::pair<const TPascalType*, int>, TPascalType*> g_generic_instances;
}  // namespace

void ClearGenericInstances() { g_generic_instances.clear(); }
std::size_t GenericInstanceCount() { return g_generic_instances.size(); }

TSymbolFinder::TSymbolFinder(TParserContext& context, const TIdentifierLists* lists)
    : context_(context), lists_(lists) {
  context_.SetSymbolFinder(this);
}

void TSymbolFinder::ResetToPredefined(const foundation::TDynPointerArray<TAbsElement>& predefined) {
  predefined_ = &predefined;
  shadowed_.clear();
  table_.ResetToPredefined(predefined);
}

void TSymbolFinder::AddSymbol(TAbsBaseElement* element) { table_.Put(element); }

void TSymbolFinder::AddUsedUnits(const std::vector<TModule*>& modules) {
  for (const TModule* m : modules) {
    if (m) helpers_.AddUsed(m->GetModuleIndex());
    if (!m || !m->GetInterfaceDeclarations()) continue;
    m->GetInterfaceDeclarations()->ForEach([&](int, TAbsBaseElement* e) {
      // Another used unit's declaration of the name: Delphi takes the unit
      // named last, which the uses clause's order alone decides.
      TAbsBaseElement* previous = table_.Find(e->GetNameId());
      if (previous && previous != e && !previous->IsPredefined() && previous->GetModuleIndex() != module_index_ &&
          previous->GetModuleIndex() != e->GetModuleIndex()) {
        std::vector<TAbsBaseElement*>& earlier = shadowed_[e->GetNameId()];
        // A unit named in both uses clauses is entered twice.
        if (std::find(earlier.begin(), earlier.end(), previous) == earlier.end()) earlier.push_back(previous);
      }
      table_.PutUnlessOwn(e, module_index_);
    });
  }
}

const std::vector<TAbsBaseElement*>* TSymbolFinder::FindShadowed(int name_id) const {
  auto at = shadowed_.find(name_id);
  return at == shadowed_.end() ? nullptr : &at->second;
}

TAbsBaseElement* TSymbolFinder::FindInModule(int name_id, int module_index) const {
  if (module_index == source::kSystemModule) {
    if (!predefined_) return nullptr;
    return AsBase(predefined_->GetItem(name_id));
  }
  const TModule* m = ModuleOfIndex(module_index);
  if (!m) return nullptr;
  return module_index == module_index_ ? m->FindDeclaration(name_id) : m->FindInterfaceDeclaration(name_id);
}

TAbsBaseElement* TSymbolFinder::Lookup(int name_id, bool& found_as_member, bool local_only, int module_index,
                                       const TWithStack* with_stack, bool types_only) const {
  found_as_member = false;
  if (name_id < 0) return nullptr;
  if (module_index != -1) return FindInModule(name_id, module_index);
  // Who accesses the members found: needed only when a with or a class is searched.
  auto accessing_element = [this]() -> const TAbsBaseElement* {
    if (const TAbsBaseElement* sub = context_.GetCurrentSubprogram()) return sub;
    return context_.DeclaringType ? context_.DeclaringType : context_.GetCurrentClass();
  };
  // A with statement's members shadow every outer name.
  if (with_stack && !local_only && with_stack->GetCount() > 0) {
    TAbsBaseElement* member = nullptr;
    if (with_stack->FindMember(name_id, accessing_element(), member, &helpers_) >= 0) {
      found_as_member = true;
      return member;
    }
  }
  if (table_.IsLocal(name_id)) return table_.Find(name_id);
  if (local_only) return nullptr;
  const TAbsBaseElement* accessing = accessing_element();
  if (const TPascalType* t = context_.DeclaringType) {
    if (t->GetNameId() == name_id) return const_cast<TPascalType*>(t);
    if (TAbsBaseElement* m = t->FindMember(name_id, accessing, &helpers_); m && (!types_only || AsType(m))) {
      found_as_member = true;
      return m;
    }
  }
  if (const TPascalType* cls = context_.GetCurrentClass(); cls && cls != context_.DeclaringType) {
    if (TAbsBaseElement* m = cls->FindMember(name_id, accessing, &helpers_); m && (!types_only || AsType(m))) {
      found_as_member = true;
      return m;
    }
  }
  // Module, then used units (last named first), then System: the table holds
  // them in that precedence.
  return table_.Find(name_id);
}

TAbsBaseElement* TSymbolFinder::FindMemberOf(const TPascalType* type, int name_id) const {
  if (!type) return nullptr;
  const TAbsBaseElement* accessing = context_.GetCurrentSubprogram();
  if (!accessing) accessing = context_.GetCurrentClass();
  if (TAbsBaseElement* member = type->FindMember(name_id, accessing, &helpers_)) return member;
  if (TAbsBaseElement* member = FindThroughConstraint(type, name_id, accessing)) return member;
  return FindEnumValue(type, name_id);
}

namespace {
using TConstraints = std::vector<std::pair<TPascalType*, TPascalType*>>;
constexpr int kMaxEnclosingDepth = 64;

bool IsPlaceholderOf(const std::vector<TPascalType*>* placeholders, const TPascalType* type) {
  return placeholders && std::find(placeholders->begin(), placeholders->end(), type) != placeholders->end();
}
}  // namespace

TAbsBaseElement* TSymbolFinder::FindThroughConstraint(const TPascalType* type, int name_id,
                                                      const TAbsBaseElement* accessing) const {
  // A generic's parameter is one type of its name in the module, shared by
  // the generics that name a parameter so: which constraint applies is
  // told by the generic being parsed. The innermost generic declaring the
  // name decides, as its T hides an outer one.
  if (!type || type->GetTypeKind() != Code(TPasTypeKind::kSimple)) return nullptr;  // a parameter has no kind
  enum class TStep { kGoOn, kFound, kDeclared };
  TAbsBaseElement* found = nullptr;
  auto check = [&](const std::vector<TPascalType*>* placeholders, const TConstraints* constraints) {
    if (!IsPlaceholderOf(placeholders, type)) return TStep::kGoOn;
    if (constraints)
      for (const auto& [placeholder, constraint] : *constraints)
        if (placeholder == type && constraint != type)
          if ((found = constraint->FindMember(name_id, accessing, &helpers_))) return TStep::kFound;
    return TStep::kDeclared;
  };
  // From a routine or type outwards: a method's owner, an enclosing routine
  // or type; an instance made inside its generic stands for the generic.
  auto walk = [&](const TAbsBaseElement* e) {
    for (int depth = 0; e && depth < kMaxEnclosingDepth; ++depth) {
      TStep step = TStep::kGoOn;
      if (const TAbsSubprog* sub = AsSubprog(e)) {
        step = check(sub->GetGenericPlaceholders(), sub->GetGenericConstraints());
        if (sub->GetOwnerType() && step == TStep::kGoOn) {
          e = sub->GetOwnerType();
          continue;
        }
      } else if (const TPascalType* t = AsType(e)) {
        if (const TPascalType* origin = t->GetGenericOrigin()) t = origin;
        step = check(t->GetGenericPlaceholders(), t->GetGenericConstraints());
      }
      if (step != TStep::kGoOn) return step;
      e = e->GetEnclosing();
    }
    return TStep::kGoOn;
  };
  const TAbsBaseElement* starts[] = {context_.GetCurrentSubprogram(), context_.GetCurrentClass(),
                                     context_.DeclaringType};
  for (const TAbsBaseElement* start : starts)
    if (walk(start) != TStep::kGoOn) return found;
  return nullptr;
}

TAbsBaseElement* TSymbolFinder::FindEnumValue(const TPascalType* type, int name_id) const {
  // An alias of an enumerated type has its kind: most misses end here.
  if (type->GetTypeKind() != Code(TPasTypeKind::kEnumeration)) return nullptr;
  const TPascalType* enumeration = FollowAliases(type);
  if (!enumeration || enumeration->GetTypeKind() != Code(TPasTypeKind::kEnumeration)) return nullptr;
  const std::vector<TAbsPascalVariable*>* values = enumeration->GetEnumConstants();
  if (!values || values->empty()) return nullptr;
  auto is_value = [enumeration](TAbsBaseElement* e) {
    return e && e->GetClass() == TElementClass::kConstant && FollowAliases(e->GetTypeElement()) == enumeration;
  };
  // The value is declared where its type is; a later declaration of the
  // name (an alias "sdUp = TDir.sdUp" among them) may hide it.
  bool member = false;
  if (TAbsBaseElement* e = FindSymbol(name_id, member); is_value(e)) return e;
  if (TAbsBaseElement* e = FindInModule(name_id, values->front()->GetModuleIndex()); is_value(e)) return e;
  // A scoped type's values are in no scope: only its own list holds them.
  for (TAbsPascalVariable* v : *values)
    if (v->GetNameId() == name_id) return v;
  return nullptr;
}

bool TSymbolFinder::IsKnownName(int name_id) const {
  bool member = false;
  return FindSymbol(name_id, member) != nullptr;
}

std::size_t TSymbolFinder::BeginStatementSymbol(TAbsBaseElement* element) {
  const std::size_t mark = table_.Mark();
  table_.PutLocal(element);
  return mark;
}

void TSymbolFinder::EndStatementSymbol(std::size_t mark) { table_.RestoreTo(mark); }

void TSymbolFinder::EnterLocalScope(TAbsBaseElement* subprog) { context_.PushSubprogram(subprog, table_.Mark()); }

void TSymbolFinder::CommitLocals() {
  TCurrentSubProg* f = context_.TopFrame();
  if (!f) return;
  for (TAbsBaseElement* e : f->Locals) table_.PutLocal(e);
  f->Locals.clear();
}

void TSymbolFinder::LeaveLocalScope() {
  TCurrentSubProg* f = context_.TopFrame();
  if (!f) return;
  CommitLocals();
  table_.RestoreTo(f->UndoMark);
  context_.PopSubprogram();
}

TAbsBaseElement* TSymbolFinder::WithGenericArity(TAbsBaseElement* found, int count) {
  TPascalType* t = AsType(found);
  if (!t || count <= 0 || !t->IsGeneric() || t->GetGenericParamCount() == count) return found;
  return t->WithArity(count);
}

TPascalType* TSymbolFinder::FindType(int name_id) const {
  bool member = false;
  return AsType(FindSymbol(name_id, member));
}

TPascalType* TSymbolFinder::FindMemberType(int name_id, const TPascalType* type) const {
  return type ? AsType(type->FindMember(name_id, nullptr, &helpers_)) : nullptr;
}

TAbsSubprog* TSymbolFinder::FindMethod(int name_id, const TPascalType* type, bool class_method,
                                       int generic_count) const {
  if (!type) return nullptr;
  int id = name_id;
  if (generic_count > 0) {
    id = FindLowerId(TextOfId(name_id) + "<>");
    if (id < 0) return nullptr;
  }
  TAbsSubprog* s = AsSubprog(type->FindMember(id, nullptr, &helpers_));
  if (s && class_method && !s->IsClassMethod()) return nullptr;
  return s;
}

TAbsSubprog* TSymbolFinder::FindSubprogram(int name_id, int module_index) const {
  TAbsSubprog* s = AsSubprog(FindInModule(name_id, module_index));
  return s && s->GetModuleIndex() == module_index ? s : nullptr;
}

TAbsSubprog* TSymbolFinder::FindLocalRoutine(const TIdList& list, int name_id,
                                             const TAbsBaseElement* enclosing) const {
  for (int i = list.GetCount() - 1; i >= 0; --i) {
    TAbsSubprog* s = AsSubprog(list.GetItem(i));
    if (!s) continue;
    // The list is in declaration order, so the module's entries end the list.
    if (s->GetModuleIndex() != module_index_) break;
    if (s->GetNameId() == name_id && s->GetEnclosing() == enclosing) return s;
  }
  return nullptr;
}

TAbsSubprog* TSymbolFinder::FindLocalFunction(int name_id, const TAbsBaseElement* enclosing) const {
  return lists_ && lists_->IsCreated() ? FindLocalRoutine(lists_->Functions(), name_id, enclosing) : nullptr;
}

TAbsSubprog* TSymbolFinder::FindLocalProcedure(int name_id, const TAbsBaseElement* enclosing) const {
  return lists_ && lists_->IsCreated() ? FindLocalRoutine(lists_->Procedures(), name_id, enclosing) : nullptr;
}

TPascalType* TSymbolFinder::FindGenericInstance(const TPascalType* generic, int instance_name_id) const {
  auto it = g_generic_instances.find({generic, instance_name_id});
  return it == g_generic_instances.end() ? nullptr : it->second;
}

void TSymbolFinder::AddGenericInstance(const TPascalType* generic, TPascalType* instance) {
  if (generic && instance) g_generic_instances[{generic, instance->GetNameId()}] = instance;
}

}  // namespace model
