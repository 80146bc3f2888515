/*
 * Both questions are answered by climbing the GetAncestor chain from the given class; the nearest
 * class that settles the matter ends the climb.
 */
#include "model/interface_use.h"

#include "model/text_util.h"

namespace model {

namespace {
// Bounds both climbs, so a chain that loops back on itself still ends, with the not-found answer.
constexpr int kMaxDepth = 256;  // an ancestor chain is never this long
}

bool IsReferenceCountedClass(const TPascalType* cls) {
  if (!cls || !cls->IsClassKind()) return false;
  const int interfaced_id = FindLowerId("tinterfacedobject");
  const int addref_id = FindLowerId("_addref");
  const int release_id = FindLowerId("_release");
  if (interfaced_id < 0) return false;
  for (int depth = 0; cls && depth < kMaxDepth; ++depth, cls = cls->GetAncestor()) {
    // Tested before the members, so the _AddRef and _Release of TInterfacedObject itself do not
    // count against the class.
    if (cls->GetNameId() == interfaced_id && cls->IsPredefined()) return true;
    // A class that declares them decides itself when, or whether, to free.
    for (int id : {addref_id, release_id}) {
      if (id < 0) continue;
      const TAbsBaseElement* m = cls->FindMember(id);
      // The owner test passes over a member that the lookup found through inheritance.
      if (m && m->GetOwnerType() == cls) return false;
    }
  }
  return false;
}

const TPascalType* InterfaceDeclaringAll(const TPascalType* cls, const std::vector<int>& name_ids) {
  if (name_ids.empty()) return nullptr;
  for (int depth = 0; cls && depth < kMaxDepth; ++depth, cls = cls->GetAncestor()) {
    const std::vector<TPascalType*>* interfaces = cls->GetInterfaces();
    if (!interfaces) continue;
    for (const TPascalType* intf : *interfaces) {
      if (!intf || intf->GetTypeKind() != Code(TPasTypeKind::kInterface)) continue;
      // One interface must have every name; names spread over two interfaces do not match.
      bool all = true;
      for (int id : name_ids)
        if (!intf->FindMember(id)) {
          all = false;
          break;
        }
      if (all) return intf;
    }
  }
  return nullptr;
}

}  // namespace model
