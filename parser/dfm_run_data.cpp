/*
 * Fills hash tables keyed by object and class addresses through the Note functions; the lookups
 * use find, so a query never inserts an entry. Pointers into the tables survive later insertions,
 * since unordered_map nodes don't move, but not Clear.
 */
#include "parser/dfm_run_data.h"

namespace parser {

using model::TDfmObject;

const TDfmObjectExtra* TDfmRunData::FindExtra(const TDfmObject* object) const {
  auto it = extras_.find(object);
  return it == extras_.end() ? nullptr : &it->second;
}

TDfmObject* TDfmRunData::GetAncestorObject(const TDfmObject* object) const {
  const TDfmObjectExtra* e = FindExtra(object);
  // Null means either no extras entry or an entry without an ancestor.
  return e ? e->AncestorObject : nullptr;
}

void TDfmRunData::NoteRootClass(TDfmObject* root) {
  // emplace leaves an existing entry alone, which keeps the first root.
  if (root && root->ObjectClass) roots_.emplace(root->ObjectClass, root);
}

TDfmObject* TDfmRunData::FirstRootOfClass(const model::TPascalType* object_class) const {
  auto it = roots_.find(object_class);
  return it == roots_.end() ? nullptr : it->second;
}

void TDfmRunData::NoteBoundHandler(const model::TPascalType* form_class, int name_id) {
  Handlers& h = handlers_[form_class];
  // The set filters repeats, the vector keeps order: 7, 3, 7 gives 7, 3.
  if (h.seen.insert(name_id).second) h.names.push_back(name_id);
}

const std::vector<int>* TDfmRunData::BoundHandlers(const model::TPascalType* form_class) const {
  auto it = handlers_.find(form_class);
  return it == handlers_.end() ? nullptr : &it->second.names;
}

bool TDfmRunData::NoteDescendantForm(const model::TPascalType* ancestor, model::TPascalType* form_class) {
  Descendants& d = descendants_[ancestor];
  // Duplicates are judged per ancestor, so one form can stand under several.
  if (!d.seen.insert(form_class).second) return false;
  d.forms.push_back(form_class);
  return true;
}

const std::vector<model::TPascalType*>* TDfmRunData::DescendantForms(const model::TPascalType* ancestor) const {
  auto it = descendants_.find(ancestor);
  return it == descendants_.end() ? nullptr : &it->second.forms;
}

void TDfmRunData::Clear() {
  extras_.clear();
  roots_.clear();
  handlers_.clear();
  descendants_.clear();
}

}  // namespace parser
