/*
 * Holds the root types, the module table and the remembered types in variables of this file,
 * reached through free functions. The registers are plain pointers and own no element.
 * SaveRunRegisters copies all four variables and RestoreRunRegisters writes them back, so a new
 * register must be added to both.
 */
#include "model/run_registers.h"

#include <vector>

#include "model/code_elements.h"

namespace model {

namespace {
TPascalType* g_root_class = nullptr;
TPascalType* g_root_interface = nullptr;
std::vector<TModule*> g_modules;  // by module index
TRememberedTypes g_remembered;
}  // namespace

TPascalType* RootClassType() { return g_root_class; }
TPascalType* RootInterfaceType() { return g_root_interface; }

void SetRootType(TPascalType* type, int kind) {
  if (kind == Code(TPasTypeKind::kClass))
    g_root_class = type;
  else
    g_root_interface = type;
}

void ClearRootTypes() {
  g_root_class = nullptr;
  g_root_interface = nullptr;
}

TModule* ModuleOfIndex(int module_index) {
  if (module_index < 0 || static_cast<std::size_t>(module_index) >= g_modules.size()) return nullptr;
  return g_modules[static_cast<std::size_t>(module_index)];
}

void RegisterModuleIndex(TModule* module) {
  const int index = module->GetLocation().Module;
  if (index < 0) return;
  // Index 3 in an empty table grows it to 4 entries; entries 0 to 2 are nullptr until their
  // modules register.
  if (static_cast<std::size_t>(index) >= g_modules.size()) g_modules.resize(static_cast<std::size_t>(index) + 1);
  g_modules[static_cast<std::size_t>(index)] = module;
}

// Also forgets the remembered types, but leaves the root types to ClearRootTypes.
void ClearModuleIndex() {
  g_modules.clear();
  g_remembered = TRememberedTypes{};
}

TRememberedTypes& RememberedTypes() { return g_remembered; }

TRunRegistersState SaveRunRegisters() { return {g_root_class, g_root_interface, g_modules, g_remembered}; }

void RestoreRunRegisters(const TRunRegistersState& state) {
  g_root_class = state.root_class;
  g_root_interface = state.root_interface;
  g_modules = state.modules;
  g_remembered = state.remembered;
}

}  // namespace model
