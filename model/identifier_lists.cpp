/*
 * Keeps elements in insertion order, with an optional occurrence index beside the items, and
 * groups such lists into the run's record. The index does not exist until AddIfAbsent first needs
 * it; from then on Add and SetItem update it through Count, while Truncate and Clear drop it. Any
 * new method that changes the items must do one or the other, or lookups go stale.
 */
#include "model/identifier_lists.h"

#include <algorithm>

#include "model/text_util.h"

namespace model {

// An entry is erased when its count reaches zero, because lookups test only whether the key is
// present. Nil elements are never counted.
void TIdList::Count(TAbsElement* e, int delta) {
  if (!index_ || !e) return;
  auto it = index_->try_emplace(e, 0).first;
  it->second += delta;
  if (it->second <= 0) index_->erase(it);
}

void TIdList::Add(TAbsElement* element) {
  items_.push_back(element);
  Count(element, 1);
}

void TIdList::SetItem(int index, TAbsElement* element) {
  TAbsElement*& slot = items_[static_cast<std::size_t>(index)];
  Count(slot, -1);
  slot = element;
  Count(element, 1);
}

bool TIdList::Contains(TAbsElement* element) const {
  if (index_) return index_->count(element) > 0;
  return std::find(items_.begin(), items_.end(), element) != items_.end();
}

// Building the index counts duplicates: the items A, B, A give A 2 and B 1, so replacing one A
// still leaves A present. A nil element needs a linear search, as the index holds none.
void TIdList::AddIfAbsent(TAbsElement* element) {
  if (!index_) {
    index_ = std::make_unique<std::unordered_map<TAbsElement*, int>>();
    for (TAbsElement* e : items_)
      if (e) ++(*index_)[e];
  }
  if (element && index_->count(element)) return;
  if (!element && std::find(items_.begin(), items_.end(), nullptr) != items_.end()) return;
  Add(element);
}

void TIdList::Truncate(int count) {
  items_.resize(static_cast<std::size_t>(count));
  index_.reset();  // rebuilt from the items by the next AddIfAbsent
}

// The index stays valid here, since the removed nil entries were never in it.
void TIdList::Pack() { std::erase(items_, nullptr); }

void TIdList::Clear() {
  items_.clear();
  index_.reset();
}

// Returns the first match in list order. The parameter count is tested before the first parameter
// is read.
TAbsSubprog* TIdList::FindEventHandler(std::string_view name, int module_index) const {
  const int id = FindLowerId(name);
  if (id < 0) return nullptr;
  const int sender = FindLowerId("sender");
  for (TAbsElement* e : items_) {
    TAbsSubprog* sub = AsSubprog(e);
    if (!sub || sub->GetNameId() != id || sub->GetModuleIndex() != module_index) continue;
    if (sub->GetParamCount() > 0 && sub->GetParam(0)->GetNameId() == sender) return sub;
  }
  return nullptr;
}

void TIdentifierLists::Create() {
  for (auto& l : Lists) l = std::make_shared<TIdList>();
}

// Releases only this record's references; a list shared with a copy of the record lives on until
// that copy lets go.
void TIdentifierLists::FreeAll() {
  for (int i = kIdListCount - 1; i >= 0; --i) Lists[static_cast<std::size_t>(i)].reset();
}

// The loop ends at kVariables, so the third-party list after it keeps its nil entries too.
void TIdentifierLists::PackAll() {
  for (int i = 0; i <= static_cast<int>(TIdListIndex::kVariables); ++i) {
    // Form objects keep their parse order, nil entries included.
    if (i == static_cast<int>(TIdListIndex::kDfmObjects)) continue;
    if (Lists[static_cast<std::size_t>(i)]) Lists[static_cast<std::size_t>(i)]->Pack();
  }
}

// A class without a case falls through to the third-party list, so a new element class needs its
// own case to get its own list.
TIdListIndex ListIndexOfClass(TElementClass cls) {
  switch (cls) {
    case TElementClass::kModule: return TIdListIndex::kModules;
    case TElementClass::kModuleBlock: return TIdListIndex::kModuleBlocks;
    case TElementClass::kLabel: return TIdListIndex::kLabels;
    case TElementClass::kType: return TIdListIndex::kTypes;
    case TElementClass::kVariable: return TIdListIndex::kVariables;
    case TElementClass::kField: return TIdListIndex::kFields;
    case TElementClass::kFieldInstance: return TIdListIndex::kFieldInstances;
    case TElementClass::kProperty: return TIdListIndex::kProperties;
    case TElementClass::kPropertyInstance: return TIdListIndex::kPropertyInstances;
    case TElementClass::kParameter: return TIdListIndex::kParameters;
    case TElementClass::kConstant: return TIdListIndex::kConstants;
    case TElementClass::kFunction: return TIdListIndex::kFunctions;
    case TElementClass::kProcedure: return TIdListIndex::kProcedures;
    case TElementClass::kConstructor: return TIdListIndex::kConstructors;
    case TElementClass::kDestructor: return TIdListIndex::kDestructors;
    case TElementClass::kStrucFunction: return TIdListIndex::kMethodFunctions;
    case TElementClass::kStrucProcedure: return TIdListIndex::kMethodProcedures;
    case TElementClass::kOperator: return TIdListIndex::kOperators;
    case TElementClass::kDfmObject: return TIdListIndex::kDfmObjects;
  }
  return TIdListIndex::kThirdPartyElements;
}

}  // namespace model
