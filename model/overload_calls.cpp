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
std::uintptr_t OwnerKey(const TPascalType* owner) { return reinterpret_cast<std::uintptr_t>(owner); }
std::uintptr_t ModuleKey(int module_index) { return static_cast<std::uintptr_t>(module_index); }
}  // namespace

template <typename V>
std::uint64_t TOverloadIndex::TFlatTable<V>::Hash(Key key) {
  // A name id and a pointer or module mixed so that neighbouring ids and
  // pointers spread over the slots.
  std::uint64_t x = key.second ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.first)) << 32 |
                                  static_cast<std::uint32_t>(key.first));
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  return x;
}

template <typename V>
void TOverloadIndex::TFlatTable<V>::Grow() {
  std::vector<Slot> old = std::move(slots_);
  const std::size_t n = old.empty() ? 64 : old.size() * 2;
  slots_ = std::vector<Slot>(n);
  tags_.assign(n, 0);
  for (Slot& from : old) {
    if (from.name == kEmpty) continue;
    const std::uint64_t h = Hash({from.name, from.scope});
    std::size_t i = static_cast<std::size_t>(h) & (n - 1);
    while (tags_[i] != 0) i = (i + 1) & (n - 1);
    tags_[i] = TagOf(h);
    slots_[i] = std::move(from);
  }
}

template <typename V>
std::vector<V>& TOverloadIndex::TFlatTable<V>::operator[](Key key) {
  if ((used_ + 1) * 10 > slots_.size() * 7) Grow();
  const std::uint64_t h = Hash(key);
  const std::uint32_t tag = TagOf(h);
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = static_cast<std::size_t>(h) & mask;
  for (; tags_[i] != 0; i = (i + 1) & mask)
    if (tags_[i] == tag && slots_[i].name == key.first && slots_[i].scope == key.second) return slots_[i].values;
  ++used_;
  tags_[i] = tag;
  slots_[i].name = key.first;
  slots_[i].scope = key.second;
  return slots_[i].values;
}

template <typename V>
const std::vector<V>* TOverloadIndex::TFlatTable<V>::Find(Key key) const {
  if (slots_.empty()) return nullptr;
  const std::uint64_t h = Hash(key);
  const std::uint32_t tag = TagOf(h);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = static_cast<std::size_t>(h) & mask; tags_[i] != 0; i = (i + 1) & mask)
    if (tags_[i] == tag && slots_[i].name == key.first && slots_[i].scope == key.second) return &slots_[i].values;
  return nullptr;
}

TOverloadIndex::Indexed& TOverloadIndex::CatchUp(const TIdList& list) {
  if (&list != last_list_) {
    last_indexed_ = &lists_[&list];
    last_list_ = &list;
  }
  Indexed& ix = *last_indexed_;
  if (ix.count > list.GetCount()) ix = Indexed{};  // the list was packed or cleared: start again
  for (; ix.count < list.GetCount(); ++ix.count) {
    TAbsSubprog* s = AsSubprog(list.GetItem(ix.count));
    if (!s) continue;
    const int name = s->GetNameId();
    ix.by_name[{name, 0}].push_back(s);
    if (const TPascalType* owner = s->GetOwnerType()) {
      ix.by_owner[{name, OwnerKey(owner)}].push_back(Entry{ix.count, kOwnedEntry, s});
      const TPascalType* a = owner->GetAncestor();
      for (int depth = 0; a && depth < kMaxAncestorDepth; ++depth, a = a->GetAncestor()) ancestors_.insert(a);
      continue;
    }
    const Entry entry{ix.count, s->IsPredefined() ? kPredefinedScope : s->GetModuleIndex(), s};
    ix.unowned[{name, 0}].push_back(entry);
    ix.by_module[{name, ModuleKey(entry.module)}].push_back(entry);
  }
  return ix;
}

const std::vector<TAbsSubprog*>* TOverloadIndex::Find(const TIdList& list, int name_id) {
  return CatchUp(list).by_name.Find({name_id, 0});
}

const std::vector<TOverloadIndex::Entry>* TOverloadIndex::FindOfOwner(const TIdList& list, int name_id,
                                                                      const TPascalType* owner) {
  return CatchUp(list).by_owner.Find({name_id, OwnerKey(owner)});
}

const std::vector<TOverloadIndex::Entry>* TOverloadIndex::FindOfModule(const TIdList& list, int name_id,
                                                                       int module_index) {
  return CatchUp(list).by_module.Find({name_id, ModuleKey(module_index)});
}

const std::vector<TOverloadIndex::Entry>* TOverloadIndex::FindUnowned(const TIdList& list, int name_id) {
  return CatchUp(list).unowned.Find({name_id, 0});
}

namespace {

bool OpenForLink(const TAbsSubprog* e, const TAbsSubprog* sub) {
  return e != sub && e->IsOverload() && !e->GetNextOverload();
}

// The reverse scan of all same-named entries.
TAbsSubprog* LatestRelatedOverload(const TAbsSubprog* sub, const std::vector<TAbsSubprog*>& same) {
  const TPascalType* owner = sub->GetOwnerType();
  for (auto it = same.rbegin(); it != same.rend(); ++it) {
    TAbsSubprog* e = *it;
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
    const std::vector<TAbsSubprog*>* same = index.Find(*list, name);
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
void ReachableTypes(const TPascalType* owner, std::vector<const TPascalType*>& types) {
  types.clear();
  auto add = [&types](const TPascalType* t) {
    if (t && std::find(types.begin(), types.end(), t) == types.end()) types.push_back(t);
  };
  add(owner);
  for (std::size_t i = 0; i < types.size(); ++i) {
    const TPascalType* t = types[i];
    add(t->GetAncestor());
    add(t->GetGenericOrigin());
    add(t->GetHelpedType());
    if (const auto* helpers = t->GetHelpers())
      for (const TPascalType* h : *helpers) add(h);
  }
}

// Sorted and without repeats.
void VisibleModules(const TAbsSubprog* subprog, const TOverloadScope& scope, std::vector<int>& modules) {
  modules.assign({TOverloadIndex::kPredefinedScope, subprog->GetModuleIndex(), scope.module_index});
  for (std::span<const int> used : {scope.used_modules, scope.more_used_modules})
    modules.insert(modules.end(), used.begin(), used.end());
  std::sort(modules.begin(), modules.end());
  modules.erase(std::unique(modules.begin(), modules.end()), modules.end());
}

void ByPosition(std::vector<TOverloadIndex::Entry>& entries) {
  std::sort(entries.begin(), entries.end(),
            [](const TOverloadIndex::Entry& a, const TOverloadIndex::Entry& b) { return a.position < b.position; });
}

}  // namespace

const std::vector<TOverloadIndex::Entry>& TOverloadIndex::Visible(const TAbsSubprog* subprog, const TIdList& list,
                                                                  const TOverloadScope& scope) {
  std::vector<Entry>& entries = visible_;
  entries.clear();
  const int name = subprog->GetNameId();
  // Each bucket is in list order: entries from one bucket need no sort.
  int buckets = 0;
  auto take = [&entries, &buckets](const std::vector<Entry>* found) {
    if (!found) return;
    entries.insert(entries.end(), found->begin(), found->end());
    ++buckets;
  };
  const Indexed& ix = CatchUp(list);  // once: the lookups below leave the list alone
  if (const TPascalType* owner = subprog->GetOwnerType()) {
    ReachableTypes(owner, types_);
    for (const TPascalType* t : types_) take(ix.by_owner.Find({name, OwnerKey(t)}));
    if (buckets > 1) ByPosition(entries);
    return entries;
  }
  VisibleModules(subprog, scope, modules_);
  // A name with no more entries than the call sees modules is filtered in
  // one pass, in list order; otherwise each module is one lookup and the
  // gathered entries are put back in list order. Both take the same entries.
  const std::vector<Entry>* all = ix.unowned.Find({name, 0});
  if (!all) return entries;
  if (all->size() <= modules_.size()) {
    for (const Entry& e : *all)
      if (std::binary_search(modules_.begin(), modules_.end(), e.module)) entries.push_back(e);
    return entries;
  }
  for (int m : modules_) take(ix.by_module.Find({name, ModuleKey(m)}));
  if (buckets > 1) ByPosition(entries);
  return entries;
}

void GetPossibleOverloads(const TAbsSubprog* subprog, int arg_count, const TIdentifierLists& lists,
                          std::vector<TAbsSubprog*>& list, TOverloadIndex* index, const TOverloadScope* scope) {
  if (!subprog) return;
  for (TIdList* l : {GetIdList(subprog, lists), GetIdList2(subprog, lists)}) {
    if (!l) continue;
    if (index) {
      if (scope) {
        for (const TOverloadIndex::Entry& e : index->Visible(subprog, *l, *scope))
          if (AcceptsArgCount(e.subprog, arg_count)) list.push_back(e.subprog);
      } else if (const auto* same = index->Find(*l, subprog->GetNameId())) {
        for (TAbsSubprog* s : *same)
          if (AcceptsArgCount(s, arg_count)) list.push_back(s);
      }
      continue;
    }
    for (TAbsElement* e : *l) {
      TAbsSubprog* s = AsSubprog(e);
      if (s && s->GetNameId() == subprog->GetNameId() && AcceptsArgCount(s, arg_count)) list.push_back(s);
    }
  }
}

}  // namespace model
