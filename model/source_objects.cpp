#include "model/source_objects.h"

namespace model {

void TAllSourceObjects::Add(TAbsElement* element, TCodeLocation location) {
  if (!enabled_ || !element || !source::ValidLocation(location)) return;
  entries_.push_back(Entry{location, element});
}

TAbsElement* TAllSourceObjects::FindAt(TCodeLocation location) const {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->location == location) return it->element;
  return nullptr;
}

}  // namespace model
