/*
 * Keeps up to two name tables for a module, each made by the first declaration that needs it;
 * until then its lookups give nullptr.
 */
#include "model/module.h"

namespace model {

TModule::~TModule() = default;

void TModule::AddDeclaration(TAbsBaseElement* element, bool interfaced) {
  if (!element) return;
  NoteChange();
  if (!all_) all_ = std::make_unique<TMembersDictionary>();
  all_->Put(element->GetNameId(), element);
  // An interfaced element enters both tables, so FindDeclaration finds it too.
  if (interfaced) {
    if (!interface_) interface_ = std::make_unique<TMembersDictionary>();
    interface_->Put(element->GetNameId(), element);
  }
}

TAbsBaseElement* TModule::FindDeclaration(int name_id) const { return all_ ? all_->Find(name_id) : nullptr; }

TAbsBaseElement* TModule::FindInterfaceDeclaration(int name_id) const {
  return interface_ ? interface_->Find(name_id) : nullptr;
}

}  // namespace model
