// What the form-file parsers of one run share and what must outlive them:
// the form-object values the model's TDfmObject has no field for, the
// first root object of each form class, by which an inherited form finds
// its ancestor, and the handler names each form class's form files bind,
// which bind in its descendants too. The run owns one and clears it
// whenever the pools are cleared (its keys are pool elements).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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
  // The method names the form files of a class bind (each once), in the
  // order first met.
  void NoteBoundHandler(const model::TPascalType* form_class, int name_id);
  const std::vector<int>* BoundHandlers(const model::TPascalType* form_class) const;
  // The form classes whose form files were read, under each of their
  // ancestors (each once); false when it was noted before.
  bool NoteDescendantForm(const model::TPascalType* ancestor, model::TPascalType* form_class);
  const std::vector<model::TPascalType*>* DescendantForms(const model::TPascalType* ancestor) const;
  void Clear();

 private:
  struct Handlers {
    std::vector<int> names;
    std::unordered_set<int> seen;
  };
  struct Descendants {
    std::vector<model::TPascalType*> forms;
    std::unordered_set<const model::TPascalType*> seen;
  };
  std::unordered_map<const model::TDfmObject*, TDfmObjectExtra> extras_;
  std::unordered_map<const model::TPascalType*, model::TDfmObject*> roots_;
  std::unordered_map<const model::TPascalType*, Handlers> handlers_;
  std::unordered_map<const model::TPascalType*, Descendants> descendants_;
};

}  // namespace parser
