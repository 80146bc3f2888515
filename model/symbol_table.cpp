#include "model/symbol_table.h"

#include <algorithm>

namespace model {

void TSymbolTable::ResetToPredefined(const foundation::TDynPointerArray<TAbsElement>& predefined) {
  undo_.clear();
  pages_.clear();
  predefined_ = &predefined;
  predefined_count_ = static_cast<std::size_t>(std::max(predefined.GetCount(), 0));
}

void TSymbolTable::Clear() {
  pages_.clear();
  undo_.clear();
  predefined_ = nullptr;
  predefined_count_ = 0;
}

TSymbolTable::Page& TSymbolTable::WritablePage(int name_id) {
  const std::size_t p = static_cast<std::size_t>(name_id) >> kPageBits;
  if (p >= pages_.size()) pages_.resize(p + 1 + p / 2);  // geometric: appends stay O(1)
  std::unique_ptr<Page>& page = pages_[p];
  if (!page) page = std::make_unique<Page>();  // value-initialised: every slot empty
  return *page;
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
  Page& page = WritablePage(element->GetNameId());
  const std::size_t at = static_cast<std::size_t>(element->GetNameId()) & kPageMask;
  undo_.push_back(Undo{element->GetNameId(), page.slots[at]});
  page.slots[at] = element;
  ++page.locals[at];
}

void TSymbolTable::RestoreTo(std::size_t mark) {
  while (undo_.size() > mark) {
    const Undo u = undo_.back();
    undo_.pop_back();
    Page& page = WritablePage(u.name_id);
    const std::size_t at = static_cast<std::size_t>(u.name_id) & kPageMask;
    page.slots[at] = u.previous;
    --page.locals[at];
  }
}

}  // namespace model
