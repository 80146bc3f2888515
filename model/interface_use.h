// What reference counting does to objects of classes that implement
// interfaces: which classes count, and which of a class's interfaces name
// the members a variable is used through.
#pragma once

#include <vector>

#include "model/pascal_type.h"

namespace model {

// A class whose objects reference counting frees: it descends from System's
// TInterfacedObject (its ancestry known that far) and neither it nor an
// ancestor below TInterfacedObject declares its own _AddRef or _Release.
bool IsReferenceCountedClass(const TPascalType* cls);

// The first interface the class or one of its ancestors lists (the class's
// own first) that declares, itself or through its ancestors, a member of
// each name id; nullptr when none or when name_ids is empty.
const TPascalType* InterfaceDeclaringAll(const TPascalType* cls, const std::vector<int>& name_ids);

}  // namespace model
