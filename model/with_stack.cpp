/*
 * Keeps the open with expressions as a stack whose lookups run from the end, so inner statements
 * win over outer ones.
 */
#include "model/with_stack.h"

#include <string>

#include "foundation/exceptions.h"

namespace model {

int TWithStack::IndexOf(int depth, int marker) const {
  // When several entries share depth and marker, the innermost is returned.
  for (int i = GetCount() - 1; i >= 0; --i) {
    const Entry& e = entries_[static_cast<std::size_t>(i)];
    if (e.Depth == depth && e.Marker == marker) return i;
  }
  return -1;
}

void TWithStack::Push(TAbsBaseElement* element, TPascalType* scope_type, TCodeLocation location,
                      bool flag, int marker, int depth) {
  // The check comes before the append: 257 entries fit, and the next push throws with the stack
  // unchanged.
  if (GetCount() >= kCapacity)
    throw foundation::EOwnHandledError("With statements nested too deeply: more than " +
                                       std::to_string(kCapacity) + " with expressions open");
  entries_.push_back(Entry{element, scope_type, location, flag, marker, depth});
}

void TWithStack::SetEntry(int index, TAbsBaseElement* element, bool flag, TPascalType* scope_type) {
  // An index outside the stack is ignored, so the -1 of IndexOf can be passed on.
  if (index < 0 || index >= GetCount()) return;
  Entry& e = entries_[static_cast<std::size_t>(index)];
  e.Element = element;
  e.Flag = flag;
  e.ScopeType = scope_type;
}

void TWithStack::PopDepth(int depth) {
  while (!entries_.empty() && entries_.back().Depth >= depth) entries_.pop_back();
}

int TWithStack::FindMember(int name_id, const TAbsBaseElement* accessing, TAbsBaseElement*& member,
                           const THelperScope* helpers) const {
  for (int i = GetCount() - 1; i >= 0; --i) {
    const Entry& e = entries_[static_cast<std::size_t>(i)];
    // An entry without a scope type opens no members, and the search goes on outwards.
    if (!e.ScopeType) continue;
    if (TAbsBaseElement* m = e.ScopeType->FindMember(name_id, accessing, helpers)) {
      member = m;
      return i;
    }
  }
  member = nullptr;
  return -1;
}

}  // namespace model
