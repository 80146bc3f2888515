#include "model/overload_calls.h"

#include <algorithm>

#include "model/pascal_type.h"

namespace model {

TOverloadCall& TOverloadCallsStack::Push(TAbsSubprog* subprog, TAbsBaseElement* enclosing) {
  calls_.push_back(std::make_unique<TOverloadCall>(subprog, enclosing));
  return *calls_.back();
}

TOverloadCall* TOverloadCallsStack::Find(const TAbsSubprog* subprog, const TAbsBaseElement* enclosing) {
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
    if ((*it)->Subprog == subprog && (*it)->Enclosing == enclosing) return it->get();
  return nullptr;
}

std::unique_ptr<TOverloadCall> TOverloadCallsStack::Pop() {
  if (calls_.empty()) return nullptr;
  auto top = std::move(calls_.back());
  calls_.pop_back();
  return top;
}

namespace {
TIdList* ListOf(TElementClass cls, const TIdentifierLists& lists, bool other) {
  if (!lists.IsCreated()) return nullptr;
  switch (cls) {
    case TElementClass::kFunction: return other ? &lists.Procedures() : &lists.Functions();
    case TElementClass::kProcedure: return other ? &lists.Functions() : &lists.Procedures();
    case TElementClass::kStrucFunction: return other ? &lists.MethodProcedures() : &lists.MethodFunctions();
    case TElementClass::kStrucProcedure: return other ? &lists.MethodFunctions() : &lists.MethodProcedures();
    case TElementClass::kConstructor: return other ? nullptr : &lists.Constructors();
    case TElementClass::kDestructor: return other ? nullptr : &lists.Destructors();
    case TElementClass::kOperator: return other ? nullptr : &lists.Operators();
    default: return nullptr;
  }
}

bool AcceptsArgCount(const TAbsSubprog* s, int arg_count) {
  if (arg_count < 0) return true;
  const int n = s->GetParamCount();
  if (arg_count > n) return false;
  int required = 0;
  for (int i = 0; i < n; ++i)
    if (!s->GetParam(i)->HasDefaultValue()) ++required;
  return arg_count >= required;
}
}  // namespace

TIdList* GetIdList(const TAbsSubprog* subprog, const TIdentifierLists& lists) {
  return subprog ? ListOf(subprog->GetClass(), lists, false) : nullptr;
}

TIdList* GetIdList2(const TAbsSubprog* subprog, const TIdentifierLists& lists) {
  return subprog ? ListOf(subprog->GetClass(), lists, true) : nullptr;
}

namespace {
constexpr int kMaxAncestorDepth = 4096;  // as TPascalType::InheritsFrom: a cyclic chain ends
}  // namespace

namespace {
std::uintptr_t OwnerScope(const TPascalType* owner) { return reinterpret_cast<std::uintptr_t>(owner); }
std::uintptr_t ModuleScope(int module_index) { return static_cast<std::uintptr_t>(module_index); }
}  // namespace

TOverloadIndex::Indexed& TOverloadIndex::CatchUp(const TIdList& list) {
  Indexed& ix = lists_[&list];
  if (ix.count > list.GetCount()) ix = Indexed{};  // the list was packed or cleared: start again
  for (; ix.count < list.GetCount(); ++ix.count) {
    TAbsSubprog* s = AsSubprog(list.GetItem(ix.count));
    if (!s) continue;
    const int name = s->GetNameId();
    if (const TPascalType* owner = s->GetOwnerType()) {
      const Entry entry{ix.count, s, OwnerScope(owner)};
      ix.by_name[name].push_back(entry);
      ix.by_owner[{name, entry.scope}].push_back(entry);
      const TPascalType* a = owner->GetAncestor();
      for (int depth = 0; a && depth < kMaxAncestorDepth; ++depth, a = a->GetAncestor()) ancestors_.insert(a);
      continue;
    }
    const Entry entry{ix.count, s, ModuleScope(s->IsPredefined() ? kPredefinedScope : s->GetModuleIndex())};
    ix.by_name[name].push_back(entry);
    ix.unowned[name].push_back(entry);
    ix.by_module[{name, entry.scope}].push_back(entry);
  }
  return ix;
}

const std::vector<TOverloadIndex::Entry>* TOverloadIndex::Find(const TIdList& list, int name_id) {
  Indexed& ix = CatchUp(list);
  auto it = ix.by_name.find(name_id);
  return it == ix.by_name.end() ? nullptr : &it->second;
}

const std::vector<TOverloadIndex::Entry>* TOverloadIndex::FindOfOwner(const TIdList& list, int name_id,
                                                                      const TPascalType* owner) {
  Indexed& ix = CatchUp(list);
  auto it = ix.by_owner.find({name_id, OwnerScope(owner)});
  return it == ix.by_owner.end() ? nullptr : &it->second;
}

const std::vector<TOverloadIndex::Entry>* TOverloadIndex::FindOfModule(const TIdList& list, int name_id,
                                                                       int module_index) {
  Indexed& ix = CatchUp(list);
  auto it = ix.by_module.find({name_id, ModuleScope(module_index)});
  return it == ix.by_module.end() ? nullptr : &it->second;
}

const std::vector<TOverloadIndex::Entry>* TOverloadIndex::FindUnowned(const TIdList& list, int name_id) {
  Indexed& ix = CatchUp(list);
  auto it = ix.unowned.find(name_id);
  return it == ix.unowned.end() ? nullptr : &it->second;
}

namespace {

bool OpenForLink(const TAbsSubprog* e, const TAbsSubprog* sub) {
  return e != sub && e->IsOverload() && !e->GetNextOverload();
}

// The reverse scan of all same-named entries.
TAbsSubprog* LatestRelatedOverload(const TAbsSubprog* sub, const std::vector<TOverloadIndex::Entry>& same) {
  const TPascalType* owner = sub->GetOwnerType();
  for (auto it = same.rbegin(); it != same.rend(); ++it) {
    TAbsSubprog* e = it->subprog;
    if (!OpenForLink(e, sub)) continue;
    const TPascalType* other = e->GetOwnerType();
    if (owner && other && owner != other && !TPascalType::InheritsFrom(owner, other) &&
        !TPascalType::InheritsFrom(other, owner))
      continue;
    return e;
  }
  return nullptr;
}

// The latest open entry of the bucket, if later than best.
void TakeLatestOpen(const std::vector<TOverloadIndex::Entry>* bucket, const TAbsSubprog* sub,
                    const TOverloadIndex::Entry*& best) {
  if (!bucket) return;
  for (auto it = bucket->rbegin(); it != bucket->rend(); ++it) {
    if (best && it->position < best->position) return;
    if (OpenForLink(it->subprog, sub)) {
      best = &*it;
      return;
    }
  }
}

}  // namespace

TAbsSubprog* FindOverloadToLinkAfter(const TAbsSubprog* sub, const TIdentifierLists& lists, TOverloadIndex& index) {
  const TPascalType* owner = sub->GetOwnerType();
  const int name = sub->GetNameId();
  for (TIdList* list : {GetIdList(sub, lists), GetIdList2(sub, lists)}) {
    if (!list) continue;
    const std::vector<TOverloadIndex::Entry>* same = index.Find(*list, name);
    if (!same) continue;
    // A routine takes any open overload, found near the end; a class with
    // an earlier descendant (declared forward) takes the whole scan.
    if (!owner || index.HasIndexedDescendant(owner)) {
      if (TAbsSubprog* e = LatestRelatedOverload(sub, *same)) return e;
      continue;
    }
    const TOverloadIndex::Entry* best = nullptr;
    TakeLatestOpen(index.FindUnowned(*list, name), sub, best);
    const TPascalType* t = owner;
    for (int depth = 0; t && depth < kMaxAncestorDepth; ++depth, t = t->GetAncestor())
      TakeLatestOpen(index.FindOfOwner(*list, name, t), sub, best);
    if (best) return best->subprog;
  }
  return nullptr;
}

namespace {

// The types whose methods a call of a method of owner can reach: the owner,
// its ancestors, the generics they are instances of, their helpers and, for
// a helper, the type it helps. A chain is a few types long.
void ReachableTypes(const TPascalType* owner, std::vector<std::uintptr_t>& types) {
  types.clear();
  auto add = [&types](const TPascalType* t) {
    if (t && std::find(types.begin(), types.end(), OwnerScope(t)) == types.end()) types.push_back(OwnerScope(t));
  };
  add(owner);
  for (std::size_t i = 0; i < types.size(); ++i) {
    const auto* t = reinterpret_cast<const TPascalType*>(types[i]);
    add(t->GetAncestor());
    add(t->GetGenericOrigin());
    add(t->GetHelpedType());
    if (const auto* helpers = t->GetHelpers())
      for (const TPascalType* h : *helpers) add(h);
  }
}

// Sorted and without repeats.
void VisibleModules(const TAbsSubprog* subprog, const TOverloadScope& scope, std::vector<std::uintptr_t>& modules) {
  modules.clear();
  for (int m : {TOverloadIndex::kPredefinedScope, subprog->GetModuleIndex(), scope.module_index})
    modules.push_back(ModuleScope(m));
  for (std::span<const int> used : {scope.used_modules, scope.more_used_modules})
    for (int m : used) modules.push_back(ModuleScope(m));
  std::sort(modules.begin(), modules.end());
  modules.erase(std::unique(modules.begin(), modules.end()), modules.end());
}

}  // namespace

const std::vector<TOverloadIndex::Entry>& TOverloadIndex::Visible(const TAbsSubprog* subprog, const TIdList& list,
                                                                  const TOverloadScope& scope) {
  std::vector<Entry>& entries = visible_;
  entries.clear();
  const int name = subprog->GetNameId();
  const TPascalType* owner = subprog->GetOwnerType();
  if (owner)
    ReachableTypes(owner, scopes_);
  else
    VisibleModules(subprog, scope, scopes_);
  // A name with fewer entries than the call sees scopes is filtered in one
  // pass (list order kept); otherwise each scope is one lookup and the
  // gathered entries are put back in list order. Both take the same entries.
  const std::vector<Entry>* all = owner ? Find(list, name) : FindUnowned(list, name);
  if (!all) return entries;
  if (all->size() <= scopes_.size()) {
    for (const Entry& e : *all) {
      // A module scope is a small number or kPredefinedScope, never a type's address.
      const bool seen = owner ? std::find(scopes_.begin(), scopes_.end(), e.scope) != scopes_.end()
                              : std::binary_search(scopes_.begin(), scopes_.end(), e.scope);
      if (seen) entries.push_back(e);
    }
    return entries;
  }
  Indexed& ix = lists_[&list];  // caught up by the Find above
  const ScopeMap& map = owner ? ix.by_owner : ix.by_module;
  for (std::uintptr_t s : scopes_) {
    auto it = map.find({name, s});
    if (it != map.end()) entries.insert(entries.end(), it->second.begin(), it->second.end());
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.position < b.position; });
  return entries;
}

void GetPossibleOverloads(const TAbsSubprog* subprog, int arg_count, const TIdentifierLists& lists,
                          std::vector<TAbsSubprog*>& list, TOverloadIndex* index, const TOverloadScope* scope) {
  if (!subprog) return;
  for (TIdList* l : {GetIdList(subprog, lists), GetIdList2(subprog, lists)}) {
    if (!l) continue;
    if (index) {
      const std::vector<TOverloadIndex::Entry>* found =
          scope ? &index->Visible(subprog, *l, *scope) : index->Find(*l, subprog->GetNameId());
      if (found)
        for (const TOverloadIndex::Entry& e : *found)
          if (AcceptsArgCount(e.subprog, arg_count)) list.push_back(e.subprog);
      continue;
    }
    for (TAbsElement* e : *l) {
      TAbsSubprog* s = AsSubprog(e);
      if (s && s->GetNameId() == subprog->GetNameId() && AcceptsArgCount(s, arg_count)) list.push_back(s);
    }
  }
}

}  // namespace model
