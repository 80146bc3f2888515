// The run's registers of elements: the root class and interface types, the
// modules by index and the remembered library types. Cleared with the pools.
#pragma once

#include <vector>

#include "model/element.h"

namespace model {

// The root class type (TObject) and root interface type (IInterface) of the
// run, written by CreateRootTypeFromPool and cleared with the pools.
TPascalType* RootClassType();
TPascalType* RootInterfaceType();
void SetRootType(TPascalType* type, int kind);  // kind 6 class root, else interface root
void ClearRootTypes();

// Module elements by module index (registered by CreateModuleFromPool).
TModule* ModuleOfIndex(int module_index);
void RegisterModuleIndex(TModule* module);
void ClearModuleIndex();

// Remembered types of the run (set by the type-section parser).
struct TRememberedTypes {
  TPascalType* TList = nullptr;
  TPascalType* TStringList = nullptr;
  TPascalType* TControl = nullptr;
};
TRememberedTypes& RememberedTypes();

// All of the registers at one moment, to go back to.
struct TRunRegistersState {
  TPascalType* root_class = nullptr;
  TPascalType* root_interface = nullptr;
  std::vector<TModule*> modules;
  TRememberedTypes remembered;
};
TRunRegistersState SaveRunRegisters();
void RestoreRunRegisters(const TRunRegistersState& state);

}  // namespace model
