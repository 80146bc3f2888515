#pragma once
// The intrinsic-routine dispatch: runs the intrinsic-routine table of the
// run's compiler target (none above 106).

namespace predefined {

// Registers the intrinsic routines, constants, variables and types of the
// registry's compiler target and fills the 13 routine singletons its table
// keeps. Called by AddPredefinedElements after the built-in types.
void CreateIntrinsicFuncs();

}  // namespace predefined
