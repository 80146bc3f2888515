#include "model/event_handler.h"

#include <string_view>

#include "model/pascal_type.h"
#include "model/subprograms.h"
#include "model/text_util.h"
#include "model/variables.h"

namespace model {

namespace {
// A class that the form designer makes: its form file wires its methods to
// events. Known by name, since the library unit that declares the root
// class is often not found.
bool IsDesignedClass(const TPascalType* owner) {
  for (std::string_view root : {"tform", "tframe", "tcustomframe", "tdatamodule"}) {
    const int id = FindLowerId(root);
    if (id >= 0 && TPascalType::IsOrInheritsFromName(owner, id)) return true;
  }
  return false;
}
}  // namespace

bool IsEventHandler(const TAbsBaseElement* method) {
  if (!method) return false;
  const TPascalType* owner = AsType(method->GetOwnerLink());
  if (!owner) return false;
  const TAbsSubprog* sub = AsSubprog(method);
  if (!sub) return false;
  // Named in a form file (a form's, a frame's or a data module's): wired to
  // an event, whose type fixes the parameter list.
  if (method->HasFlag(TElementFlag::kFormFileReferenced)) return true;
  // Ids are looked up, not interned: a name never met in the run is no ancestor.
  const int sender = FindLowerId("sender");
  const bool sender_first = sender >= 0 && sub->GetParamCount() > 0 && sub->GetParam(0)->GetNameId() == sender;
  if (!sender_first) return false;
  if (IsDesignedClass(owner)) return true;
  const int tcontrol = FindLowerId("tcontrol");
  return tcontrol >= 0 && TPascalType::IsOrInheritsFromName(owner, tcontrol);
}

}  // namespace model
