// What the form-file parsers of one run share and what must outlive them:
// the form-object values the model's TDfmObject has no field for, and the
// first root object of each form class, by which an inherited form finds
// its ancestor. The run owns one and clears it whenever the pools are
// cleared (its keys are pool elements).
#pragma once

#include <cstdint>
#include <unordered_map>

#include "model/code_elements.h"

namespace parser {

// Values of a form object that TDfmObject has no field for.
struct TDfmObjectExtra {
  std::int32_t ModalResult = 0;
  std::uint16_t ShortCut = 0;
  int ActionName = 0;  // id in the case-insensitive string table, 0 when not given
  model::TDfmObject* AncestorObject = nullptr;
  int ItemNumber = 0;  // collection items: the running number of the item, else 0
};

// Lookups are hash probes, so linking an inherited form costs the same
// however many forms the run has.
class TDfmRunData {
 public:
  TDfmObjectExtra& Extra(const model::TDfmObject* object) { return extras_[object]; }
  // nullptr when the object has no extra values.
  const TDfmObjectExtra* FindExtra(const model::TDfmObject* object) const;
  model::TDfmObject* GetAncestorObject(const model::TDfmObject* object) const;
  // Remembers a root object under its class; the first root of a class wins,
  // as the first in the run's list of form objects.
  void NoteRootClass(model::TDfmObject* root);
  model::TDfmObject* FirstRootOfClass(const model::TPascalType* object_class) const;
  void Clear();

 private:
  std::unordered_map<const model::TDfmObject*, TDfmObjectExtra> extras_;
  std::unordered_map<const model::TPascalType*, model::TDfmObject*> roots_;
};

}  // namespace parser
