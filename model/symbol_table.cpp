#include "model/symbol_table.h"

namespace model {

void TSymbolTable::ResetToPredefined(const foundation::TDynPointerArray<TAbsElement>& predefined) {
  undo_.clear();
  locals_.clear();
  const int n = predefined.GetCount();
  slots_.assign(static_cast<std::size_t>(n), nullptr);
  for (int i = 0; i < n; ++i) slots_[static_cast<std::size_t>(i)] = AsBase(predefined.GetItem(i));
}

void TSymbolTable::Clear() {
  slots_.clear();
  undo_.clear();
  locals_.clear();
}

TAbsBaseElement*& TSymbolTable::Slot(int name_id) {
  const auto i = static_cast<std::size_t>(name_id);
  if (i >= slots_.size()) slots_.resize(i + 1 + i / 2, nullptr);  // geometric: appends stay O(1)
  return slots_[i];
}

void TSymbolTable::Put(TAbsBaseElement* element) {
  if (!element || element->GetNameId() < 0) return;
  Slot(element->GetNameId()) = element;
}

void TSymbolTable::PutUnlessOwn(TAbsBaseElement* element, int own_module) {
  if (!element || element->GetNameId() < 0) return;
  TAbsBaseElement*& slot = Slot(element->GetNameId());
  if (slot && slot->IsDeclaredInProject() && slot->GetModuleIndex() == own_module) return;
  slot = element;
}

void TSymbolTable::PutLocal(TAbsBaseElement* element) {
  if (!element || element->GetNameId() < 0) return;
  TAbsBaseElement*& slot = Slot(element->GetNameId());
  undo_.push_back(Undo{element->GetNameId(), slot});
  slot = element;
  const auto i = static_cast<std::size_t>(element->GetNameId());
  if (i >= locals_.size()) locals_.resize(slots_.size(), 0);
  ++locals_[i];
}

void TSymbolTable::RestoreTo(std::size_t mark) {
  while (undo_.size() > mark) {
    const Undo u = undo_.back();
    undo_.pop_back();
    slots_[static_cast<std::size_t>(u.name_id)] = u.previous;
    --locals_[static_cast<std::size_t>(u.name_id)];
  }
}

}  // namespace model
