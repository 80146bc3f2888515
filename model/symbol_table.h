// A module's symbol table: one slot per interned name id, so a lookup is one
// array probe. It starts as a copy of the predefined elements (System); the
// used units' interface declarations and the module's own declarations are
// written over it in Delphi's order of precedence. Local declarations are
// written over it too and undone when their scope ends (an undo log), so
// the innermost declaration of a name is always the one in the slot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/dynamic_arrays.h"
#include "model/code_elements.h"

namespace model {

class TSymbolTable {
 public:
  // Copies the predefined element array (indexed by name id).
  void ResetToPredefined(const foundation::TDynPointerArray<TAbsElement>& predefined);
  void Clear();

  TAbsBaseElement* Find(int name_id) const {
    if (name_id < 0 || static_cast<std::size_t>(name_id) >= slots_.size()) return nullptr;
    return slots_[static_cast<std::size_t>(name_id)];
  }
  // Writes the element into its name's slot (the last written wins).
  void Put(TAbsBaseElement* element);
  // As Put, but keeps an entry declared in own_module (a used unit never
  // shadows the module's own declarations).
  void PutUnlessOwn(TAbsBaseElement* element, int own_module);

  // Local declarations: PutLocal records the slot's old value; RestoreTo
  // undoes every PutLocal made after the mark.
  std::size_t Mark() const { return undo_.size(); }
  void PutLocal(TAbsBaseElement* element);
  void RestoreTo(std::size_t mark);
  // The slot holds a local declaration (one made by PutLocal).
  bool IsLocal(int name_id) const {
    return name_id >= 0 && static_cast<std::size_t>(name_id) < locals_.size() &&
           locals_[static_cast<std::size_t>(name_id)] > 0;
  }

 private:
  TAbsBaseElement*& Slot(int name_id);
  std::vector<TAbsBaseElement*> slots_;
  struct Undo {
    int name_id;
    TAbsBaseElement* previous;
  };
  std::vector<Undo> undo_;
  std::vector<std::uint16_t> locals_;  // open local declarations per name id
};

}  // namespace model
