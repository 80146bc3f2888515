#include "model/overload_calls.h"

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

const std::vector<TAbsSubprog*>* TOverloadIndex::Find(const TIdList& list, int name_id) {
  Indexed& ix = lists_[&list];
  if (ix.count > list.GetCount()) {  // the list was packed or cleared: start again
    ix.by_name.clear();
    ix.count = 0;
  }
  for (; ix.count < list.GetCount(); ++ix.count)
    if (TAbsSubprog* s = AsSubprog(list.GetItem(ix.count))) ix.by_name[s->GetNameId()].push_back(s);
  auto it = ix.by_name.find(name_id);
  return it == ix.by_name.end() ? nullptr : &it->second;
}

void GetPossibleOverloads(const TAbsSubprog* subprog, int arg_count, const TIdentifierLists& lists,
                          std::vector<TAbsSubprog*>& list, TOverloadIndex* index) {
  if (!subprog) return;
  for (TIdList* l : {GetIdList(subprog, lists), GetIdList2(subprog, lists)}) {
    if (!l) continue;
    if (index) {
      if (const auto* same = index->Find(*l, subprog->GetNameId()))
        for (TAbsSubprog* s : *same)
          if (AcceptsArgCount(s, arg_count)) list.push_back(s);
      continue;
    }
    for (TAbsElement* e : *l) {
      TAbsSubprog* s = AsSubprog(e);
      if (s && s->GetNameId() == subprog->GetNameId() && AcceptsArgCount(s, arg_count)) list.push_back(s);
    }
  }
}

}  // namespace model
