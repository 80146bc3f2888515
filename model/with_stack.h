// The open with statements of a module's parse: each entry is one with
// expression whose type's members shadow outer names, innermost last.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/code_elements.h"

namespace model {

class TWithStack {
 public:
  static constexpr int kCapacity = 257;
  struct Entry {
    TAbsBaseElement* Element = nullptr;  // the with expression's element
    TPascalType* ScopeType = nullptr;     // whose members the with opens
    TCodeLocation Location;
    bool Flag = false;
    int Marker = 0;
    int Depth = 0;  // with depth of the statement
  };

  // Index of the entry with that depth and marker, -1 when none.
  int IndexOf(int depth, int marker) const;
  // Throws EOwnHandledError beyond kCapacity entries (deeply nested source).
  void Push(TAbsBaseElement* element, TPascalType* scope_type, TCodeLocation location, bool flag,
            int marker, int depth);
  void SetEntry(int index, TAbsBaseElement* element, bool flag, TPascalType* scope_type);
  // Removes the entries of depth or deeper.
  void PopDepth(int depth);
  int GetCount() const { return static_cast<int>(entries_.size()); }
  const Entry& GetEntry(int index) const { return entries_[static_cast<std::size_t>(index)]; }
  void Clear() { entries_.clear(); }
  // The innermost entry whose scope type has a member of that id, -1 when
  // none; the member is stored in member.
  int FindMember(int name_id, const TAbsBaseElement* accessing, TAbsBaseElement*& member,
                 const THelperScope* helpers = nullptr) const;

 private:
  std::vector<Entry> entries_;
};
using IWithStack = std::shared_ptr<TWithStack>;

}  // namespace model
