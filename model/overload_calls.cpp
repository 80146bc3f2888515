#include "model/overload_calls.h"

#include <algorithm>

#include "model/pascal_type.h"

namespace model {

TOverloadCall& TOverloadCallsStack::Push(TAbsSubprog* subprog, TAbsBaseElement* enclosing) {
  if (spare_.empty()) {
    calls_.push_back(std::make_unique<TOverloadCall>(subprog, enclosing));
    return *calls_.back();
  }
  std::unique_ptr<TOverloadCall> call = std::move(spare_.back());
  spare_.pop_back();
  call->Subprog = subprog;
  call->Enclosing = enclosing;
  call->Location = TCodeLocation{};
  call->Params.clear();
  call->Through = nullptr;
  call->TypeArguments.clear();
  call->TypeArgumentsText.clear();
  call->TypeArgumentCount = 0;
  call->OtherNamed = nullptr;
  calls_.push_back(std::move(call));
  return *calls_.back();
}

void TOverloadCallsStack::Recycle(std::unique_ptr<TOverloadCall> call) {
  if (call && spare_.size() < kMaxSpare) spare_.push_back(std::move(call));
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
  if (arg_count == n) return true;  // no parameter left out: none needs a default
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
// Odd, so never an owner's address nor 0.
std::uintptr_t ModuleKey(int module_index) {
  return static_cast<std::uintptr_t>(static_cast<std::uint32_t>(module_index)) << 1 | 1u;
}

bool OpenForLink(const TAbsSubprog* e, const TAbsSubprog* sub) {
  return e != sub && e->IsOverload() && !e->GetNextOverload();
}
}  // namespace

std::uint64_t TOverloadIndex::TChainTable::Hash(Key key) {
  // A name id and a pointer or module mixed so that neighbouring ids and
  // pointers spread over the slots.
  std::uint64_t x = key.second ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.first)) << 32 |
                                  static_cast<std::uint32_t>(key.first));
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  return x;
}

void TOverloadIndex::TChainTable::Grow() {
  std::vector<Slot> old = std::move(slots_);
  const std::size_t n = old.empty() ? 64 : old.size() * 2;
  slots_ = std::vector<Slot>(n);
  tags_.assign(n, 0);
  for (const Slot& from : old) {
    if (from.name == kEmpty) continue;
    const std::uint64_t h = Hash({from.name, from.scope});
    std::size_t i = static_cast<std::size_t>(h) & (n - 1);
    while (tags_[i] != 0) i = (i + 1) & (n - 1);
    tags_[i] = TagOf(h);
    slots_[i] = from;
  }
}

TOverloadIndex::Chain& TOverloadIndex::TChainTable::operator[](Key key) {
  if ((used_ + 1) * 10 > slots_.size() * 7) Grow();
  const std::uint64_t h = Hash(key);
  const std::uint32_t tag = TagOf(h);
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = static_cast<std::size_t>(h) & mask;
  for (; tags_[i] != 0; i = (i + 1) & mask)
    if (tags_[i] == tag && slots_[i].name == key.first && slots_[i].scope == key.second) return slots_[i].chain;
  ++used_;
  tags_[i] = tag;
  slots_[i].name = key.first;
  slots_[i].scope = key.second;
  return slots_[i].chain;
}

const TOverloadIndex::Chain* TOverloadIndex::TChainTable::Find(Key key) const {
  if (slots_.empty()) return nullptr;
  const std::uint64_t h = Hash(key);
  const std::uint32_t tag = TagOf(h);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = static_cast<std::size_t>(h) & mask; tags_[i] != 0; i = (i + 1) & mask)
    if (tags_[i] == tag && slots_[i].name == key.first && slots_[i].scope == key.second) return &slots_[i].chain;
  return nullptr;
}

std::size_t TOverloadIndex::TTypeSet::Home(const TPascalType* type, std::size_t mask) {
  std::uint64_t x = reinterpret_cast<std::uintptr_t>(type);
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  return static_cast<std::size_t>(x) & mask;
}

void TOverloadIndex::TTypeSet::Insert(const TPascalType* type) {
  if ((used_ + 1) * 2 > slots_.size()) {
    std::vector<const TPascalType*> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, nullptr);
    const std::size_t mask = slots_.size() - 1;
    for (const TPascalType* t : old) {
      if (!t) continue;
      std::size_t i = Home(t, mask);
      while (slots_[i]) i = (i + 1) & mask;
      slots_[i] = t;
    }
  }
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = Home(type, mask);
  for (; slots_[i]; i = (i + 1) & mask)
    if (slots_[i] == type) return;
  slots_[i] = type;
  ++used_;
}

bool TOverloadIndex::TTypeSet::Contains(const TPascalType* type) const {
  if (slots_.empty()) return false;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = Home(type, mask); slots_[i]; i = (i + 1) & mask)
    if (slots_[i] == type) return true;
  return false;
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
    const TPascalType* owner = s->GetOwnerType();
    const int module = owner ? kOwnedEntry : s->IsPredefined() ? kPredefinedScope : s->GetModuleIndex();
    const int n = static_cast<int>(ix.nodes.size());
    ix.nodes.push_back(Node{Entry{ix.count, module, s}, owner});
    Node& node = ix.nodes.back();
    Chain& same = ix.chains[{name, 0}];
    node.name_prev = same.last;
    same.last = n;
    ++same.count;
    if (!owner) {
      node.unowned_prev = same.last_unowned;
      same.last_unowned = n;
      ++same.unowned;
    }
    // After the lookup above: another insertion may move the name's chain.
    Chain& scoped = ix.chains[{name, owner ? OwnerKey(owner) : ModuleKey(module)}];
    node.scope_prev = scoped.last;
    scoped.last = n;
    if (!owner) continue;
    chain_.clear();
    const TPascalType* a = owner->GetAncestor();
    for (int depth = 0; a && depth < kMaxAncestorDepth; ++depth, a = a->GetAncestor()) chain_.push_back(a);
    if (chain_ != last_chain_) {
      for (const TPascalType* t : chain_) ancestors_.Insert(t);
      last_chain_.swap(chain_);
    }
  }
  return ix;
}

void TOverloadIndex::TakeChain(const Indexed& ix, int last, int Node::*prev) {
  const std::size_t from = visible_.size();
  for (int i = last; i >= 0; i = ix.nodes[static_cast<std::size_t>(i)].*prev)
    visible_.push_back(ix.nodes[static_cast<std::size_t>(i)].entry);
  std::reverse(visible_.begin() + static_cast<std::ptrdiff_t>(from), visible_.end());
}

void TOverloadIndex::TakeScopeChain(const Indexed& ix, Key key, int& chains) {
  const Chain* c = ix.chains.Find(key);
  if (!c) return;
  TakeChain(ix, c->last, &Node::scope_prev);
  ++chains;
}

const std::vector<TOverloadIndex::Entry>& TOverloadIndex::Same(const TAbsSubprog* subprog, const TIdList& list) {
  visible_.clear();
  const Indexed& ix = CatchUp(list);
  if (const Chain* c = ix.chains.Find({subprog->GetNameId(), 0})) TakeChain(ix, c->last, &Node::name_prev);
  return visible_;
}

void TOverloadIndex::TakeLatestOpen(const Indexed& ix, int last, int Node::*prev, const TAbsSubprog* sub,
                                    const Entry*& best) {
  for (int i = last; i >= 0;) {
    const Node& node = ix.nodes[static_cast<std::size_t>(i)];
    i = node.*prev;
    if (best && node.entry.position < best->position) return;
    if (OpenForLink(node.entry.subprog, sub)) {
      best = &node.entry;
      return;
    }
  }
}

TAbsSubprog* TOverloadIndex::LinkTarget(const TAbsSubprog* sub, const TIdList& list) {
  const TPascalType* owner = sub->GetOwnerType();
  const int name = sub->GetNameId();
  const Indexed& ix = CatchUp(list);
  const Chain* same = ix.chains.Find({name, 0});
  if (!same) return nullptr;
  // A routine takes any open overload, found near the end; a class with
  // an earlier descendant (declared forward) takes the whole reverse scan.
  if (!owner || ancestors_.Contains(owner)) {
    for (int i = same->last; i >= 0;) {
      const Node& node = ix.nodes[static_cast<std::size_t>(i)];
      i = node.name_prev;
      TAbsSubprog* e = node.entry.subprog;
      if (!OpenForLink(e, sub)) continue;
      const TPascalType* other = e->GetOwnerType();
      if (owner && other && owner != other && !TPascalType::InheritsFrom(owner, other) &&
          !TPascalType::InheritsFrom(other, owner))
        continue;
      return e;
    }
    return nullptr;
  }
  const Entry* best = nullptr;
  TakeLatestOpen(ix, same->last_unowned, &Node::unowned_prev, sub, best);
  const TPascalType* t = owner;
  for (int depth = 0; t && depth < kMaxAncestorDepth; ++depth, t = t->GetAncestor())
    if (const Chain* c = ix.chains.Find({name, OwnerKey(t)}))
      TakeLatestOpen(ix, c->last, &Node::scope_prev, sub, best);
  return best ? best->subprog : nullptr;
}

TAbsSubprog* FindOverloadToLinkAfter(const TAbsSubprog* sub, const TIdentifierLists& lists, TOverloadIndex& index) {
  for (TIdList* list : {GetIdList(sub, lists), GetIdList2(sub, lists)})
    if (list)
      if (TAbsSubprog* e = index.LinkTarget(sub, *list)) return e;
  return nullptr;
}

namespace {

// Delphi looks a method name up level by level from the most derived
// class, and goes on to the ancestors only while the level's methods of the
// name carry overload: one without it (declared plainly or with reintroduce
// alone) hides every same-named method above. An override of an overloaded
// method carries the directive (the parser gives it).
bool HidesAncestors(const TPascalType* t, int name) {
  const TPascalType* origin = t->GetGenericOrigin();
  const TAbsBaseElement* m = t->FindOwnMember(name);
  if (!m && origin) m = origin->FindOwnMember(name);
  if (!m || !m->IsSubprog() || m->IsOverload()) return false;
  // The member table holds the inherited entries too: only the level's own
  // declaration counts.
  const TPascalType* declared_in = m->GetOwnerType();
  return declared_in == t || (origin && declared_in == origin);
}

// The types whose methods a call of a method named name of owner can reach:
// the owner, its ancestors up to the first level that hides the rest, the
// generics they are instances of, their helpers and, for a helper, the type
// it helps. A chain is a few types long.
void ReachableTypes(const TPascalType* owner, int name, std::vector<const TPascalType*>& types) {
  types.clear();
  auto add = [&types](const TPascalType* t) {
    if (t && std::find(types.begin(), types.end(), t) == types.end()) types.push_back(t);
  };
  add(owner);
  for (std::size_t i = 0; i < types.size(); ++i) {
    const TPascalType* t = types[i];
    if (!HidesAncestors(t, name)) add(t->GetAncestor());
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

TOverloadIndex::TMethodsSeen& TOverloadIndex::MethodsSeenSlot(const TIdList& list, int name,
                                                               const TPascalType* owner) {
  std::uint64_t x = reinterpret_cast<std::uintptr_t>(owner) ^ (reinterpret_cast<std::uintptr_t>(&list) << 7) ^
                    static_cast<std::uint32_t>(name);
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  return methods_seen_[static_cast<std::size_t>(x) & (kMethodsSeenSlots - 1)];
}

const std::vector<TOverloadIndex::Entry>& TOverloadIndex::Visible(const TAbsSubprog* subprog, const TIdList& list,
                                                                  const TOverloadScope& scope) {
  if (const TPascalType* owner = subprog->GetOwnerType()) {
    const int name = subprog->GetNameId();
    TMethodsSeen& seen = MethodsSeenSlot(list, name, owner);
    const std::uint64_t generation = TPascalType::LinkGeneration();
    if (seen.list == &list && seen.owner == owner && seen.name == name && seen.count == list.GetCount() &&
        seen.generation == generation)
      return seen.entries;
    const std::vector<Entry>& entries = VisibleMethods(subprog, list);
    seen.list = &list;
    seen.owner = owner;
    seen.name = name;
    seen.count = list.GetCount();
    seen.generation = generation;
    seen.entries.assign(entries.begin(), entries.end());
    return entries;
  }
  std::vector<Entry>& entries = visible_;
  entries.clear();
  const int name = subprog->GetNameId();
  // Each chain is in list order: entries from one chain need no sort.
  int chains = 0;
  const Indexed& ix = CatchUp(list);  // once: the lookups below leave the list alone
  // Every entry is on its name's chain: without one, no scope has the name.
  const Chain* same = ix.chains.Find({name, 0});
  // A name with no more entries than the call sees modules is filtered in
  // one pass, in list order; otherwise each module is one lookup and the
  // gathered entries are put back in list order. Both take the same entries.
  if (!same || same->unowned == 0) return entries;
  VisibleModules(subprog, scope, modules_);
  if (static_cast<std::size_t>(same->unowned) <= modules_.size()) {
    for (int i = same->last_unowned; i >= 0; i = ix.nodes[static_cast<std::size_t>(i)].unowned_prev) {
      const Entry& e = ix.nodes[static_cast<std::size_t>(i)].entry;
      if (std::binary_search(modules_.begin(), modules_.end(), e.module)) entries.push_back(e);
    }
    std::reverse(entries.begin(), entries.end());
    return entries;
  }
  for (int m : modules_) TakeScopeChain(ix, {name, ModuleKey(m)}, chains);
  if (chains > 1) ByPosition(entries);
  return entries;
}

const std::vector<TOverloadIndex::Entry>& TOverloadIndex::VisibleMethods(const TAbsSubprog* subprog,
                                                                         const TIdList& list) {
  std::vector<Entry>& entries = visible_;
  entries.clear();
  const int name = subprog->GetNameId();
  // Each chain is in list order: entries from one chain need no sort.
  int chains = 0;
  const Indexed& ix = CatchUp(list);  // once: the lookups below leave the list alone
  // Every entry is on its name's chain: without one, no scope has the name.
  const Chain* same = ix.chains.Find({name, 0});
  if (!same || same->count == same->unowned) return entries;
  if (reached_from_ != subprog) {
    ReachableTypes(subprog->GetOwnerType(), name, types_);
    reached_from_ = subprog;
  }
  // A short name chain is filtered in one pass, in list order; otherwise
  // each type is one lookup and the gathered entries are put back in list
  // order. Both take the entries of the reachable types.
  if (static_cast<std::size_t>(same->count) <= 2 * types_.size()) {
    for (int i = same->last; i >= 0; i = ix.nodes[static_cast<std::size_t>(i)].name_prev) {
      const Node& node = ix.nodes[static_cast<std::size_t>(i)];
      if (node.owner && std::find(types_.begin(), types_.end(), node.owner) != types_.end())
        entries.push_back(node.entry);
    }
    std::reverse(entries.begin(), entries.end());
    return entries;
  }
  for (const TPascalType* t : types_) TakeScopeChain(ix, {name, OwnerKey(t)}, chains);
  if (chains > 1) ByPosition(entries);
  return entries;
}

void GetPossibleOverloads(const TAbsSubprog* subprog, int arg_count, const TIdentifierLists& lists,
                          std::vector<TAbsSubprog*>& list, TOverloadIndex* index, const TOverloadScope* scope) {
  if (!subprog) return;
  if (index) index->NewQuery();
  for (TIdList* l : {GetIdList(subprog, lists), GetIdList2(subprog, lists)}) {
    if (!l) continue;
    if (index) {
      if (scope) {
        for (const TOverloadIndex::Entry& e : index->Visible(subprog, *l, *scope))
          if (AcceptsArgCount(e.subprog, arg_count)) list.push_back(e.subprog);
      } else {
        for (const TOverloadIndex::Entry& e : index->Same(subprog, *l))
          if (AcceptsArgCount(e.subprog, arg_count)) list.push_back(e.subprog);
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
