// A module's symbol table: one slot per interned name id, so a lookup is two
// array probes. It starts as the predefined elements (System); the used
// units' interface declarations and the module's own declarations are
// written over it in Delphi's order of precedence. Local declarations are
// written over it too and undone when their scope ends (an undo log), so
// the innermost declaration of a name is always the one in the slot.
//
// The slots come in pages of consecutive name ids, made on the first write
// into them; a lookup in a page never written, or of a slot of a page that
// holds nothing, reads the predefined array. No write stores nullptr, and an
// undo puts back what the slot held, so an empty slot always means the
// predefined element (a page is not filled from the array when made).
// Every module has its own table and a project has as many names as lines
// grow, so a table as long as all the names per module would make the parse
// quadratic; a module writes into few pages. The predefined array must stay
// unchanged while the table is in use.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/dynamic_arrays.h"
#include "model/code_elements.h"

namespace model {

class TSymbolTable {
 public:
  // Starts again from the predefined element array (indexed by name id).
  void ResetToPredefined(const foundation::TDynPointerArray<TAbsElement>& predefined);
  // Empties every slot, the predefined ones too.
  void Clear();

  TAbsBaseElement* Find(int name_id) const {
    if (name_id < 0) return nullptr;
    const auto i = static_cast<std::size_t>(name_id);
    if (const Page* page = PageOf(i))
      if (TAbsBaseElement* e = page->slots[i & kPageMask]) return e;
    return Predefined(i);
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
    if (name_id < 0) return false;
    const auto i = static_cast<std::size_t>(name_id);
    const Page* page = PageOf(i);
    return page && page->locals[i & kPageMask] > 0;
  }

 private:
  static constexpr std::size_t kPageBits = 9;
  static constexpr std::size_t kPageSize = std::size_t{1} << kPageBits;
  static constexpr std::size_t kPageMask = kPageSize - 1;
  struct Page {
    std::array<TAbsBaseElement*, kPageSize> slots;
    std::array<std::uint16_t, kPageSize> locals;  // open local declarations per name id
  };

  const Page* PageOf(std::size_t name_id) const {
    const std::size_t p = name_id >> kPageBits;
    return p < pages_.size() ? pages_[p].get() : nullptr;
  }
  TAbsBaseElement* Predefined(std::size_t name_id) const {
    return name_id < predefined_count_ ? AsBase(predefined_->GetItem(static_cast<int>(name_id))) : nullptr;
  }
  // The page of the name id, made empty when missing.
  Page& WritablePage(int name_id);
  TAbsBaseElement*& Slot(int name_id) {
    return WritablePage(name_id).slots[static_cast<std::size_t>(name_id) & kPageMask];
  }

  std::vector<std::unique_ptr<Page>> pages_;
  const foundation::TDynPointerArray<TAbsElement>* predefined_ = nullptr;
  std::size_t predefined_count_ = 0;  // slots below it start from predefined_
  struct Undo {
    int name_id;
    TAbsBaseElement* previous;
  };
  std::vector<Undo> undo_;
};

}  // namespace model
