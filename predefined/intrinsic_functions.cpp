/*
 * Runs the intrinsic table that serves the registry's current compiler target and registers
 * nothing when there is none.
 */
#include "predefined/intrinsic_functions.h"

#include "predefined/predefined_identifiers.h"
#include "predefined/embedded_tables.h"
#include "predefined/table_runner.h"

namespace predefined {

void CreateIntrinsicFuncs() {
  const int target = RegistryCompilerTarget();
  if (const PredefinedTable* table = FindTable(TableFamily::kIntrinsics, target)) RunTable(*table, target);
}

}  // namespace predefined
