// Whether a method is an event handler: its parameter list is fixed by the
// event type it is assigned to, so reports that suggest changing a signature
// or call it unused leave it alone.
#pragma once

#include "model/element.h"

namespace model {

// A method of a type (exact class TPascalType) that a form file names (a
// form's, frame's or data module's); or one that takes Sender first and is a
// method of a class that is, or descends from, TForm, TFrame, TCustomFrame,
// TDataModule or TControl. An element without owner type is no event handler.
bool IsEventHandler(const TAbsBaseElement* method);

}  // namespace model
