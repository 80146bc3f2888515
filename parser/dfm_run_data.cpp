#include "parser/dfm_run_data.h"

namespace parser {

using model::TDfmObject;

const TDfmObjectExtra* TDfmRunData::FindExtra(const TDfmObject* object) const {
  auto it = extras_.find(object);
  return it == extras_.end() ? nullptr : &it->second;
}

TDfmObject* TDfmRunData::GetAncestorObject(const TDfmObject* object) const {
  const TDfmObjectExtra* e = FindExtra(object);
  return e ? e->AncestorObject : nullptr;
}

void TDfmRunData::NoteRootClass(TDfmObject* root) {
  if (root && root->ObjectClass) roots_.emplace(root->ObjectClass, root);
}

TDfmObject* TDfmRunData::FirstRootOfClass(const model::TPascalType* object_class) const {
  auto it = roots_.find(object_class);
  return it == roots_.end() ? nullptr : it->second;
}

void TDfmRunData::Clear() {
  extras_.clear();
  roots_.clear();
}

}  // namespace parser
