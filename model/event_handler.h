// Whether a method is an event handler: its parameter list is fixed by the
// event type it is assigned to, so reports that suggest changing a signature
// or call it unused leave it alone.
#pragma once

#include "model/element.h"

namespace model {

// A method of a type (exact class TPascalType) that is, or descends from,
// TForm and is named in a form file or takes Sender first; or that is, or
// descends from, TControl and takes Sender first. An element without owner
// type is no event handler.
bool IsEventHandler(const TAbsBaseElement* method);

}  // namespace model
