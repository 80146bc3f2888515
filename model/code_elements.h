// The element classes of the code model. Every declaration the parser or the
// predefined registry meets becomes one element: a type, variable, field,
// property, parameter, constant, routine, method, module, module block, label
// or form object. One header per family; this one includes them all.
#pragma once

#include "model/element.h"
#include "model/form_object.h"
#include "model/members_dictionary.h"
#include "model/module.h"
#include "model/pascal_type.h"
#include "model/run_registers.h"
#include "model/subprograms.h"
#include "model/variables.h"
