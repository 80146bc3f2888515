#include "model/event_handler.h"

#include "model/pascal_type.h"
#include "model/subprograms.h"
#include "model/text_util.h"
#include "model/variables.h"

namespace model {

bool IsEventHandler(const TAbsBaseElement* method) {
  if (!method) return false;
  const TPascalType* owner = AsType(method->GetOwnerLink());
  if (!owner) return false;
  // Ids are looked up, not interned: a name never met in the run is no ancestor.
  const int sender = FindLowerId("sender");
  const TAbsSubprog* sub = AsSubprog(method);
  const bool sender_first = sender >= 0 && sub && sub->GetParamCount() > 0 && sub->GetParam(0)->GetNameId() == sender;
  const int tform = FindLowerId("tform");
  if (tform >= 0 && TPascalType::IsOrInheritsFromName(owner, tform) &&
      (method->HasFlag(TElementFlag::kFormFileReferenced) || sender_first))
    return true;
  const int tcontrol = FindLowerId("tcontrol");
  return sender_first && tcontrol >= 0 && TPascalType::IsOrInheritsFromName(owner, tcontrol);
}

}  // namespace model
