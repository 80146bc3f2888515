// The entry points of libcvxwiz.so, the library an IDE loads. Only
// INITWIZARD0001 and GetDLLData are visible outside the library.
//
// The process-wide state is what one loaded plug-in has: the IDE's services,
// the index under which the wizard was added, and the mapped block.

#include <cstdio>
#include <exception>
#include <memory>

#include "ideplugin/ide_services.h"
#include "ideplugin/shared_source_location.h"
#include "ideplugin/source_locator_wizard.h"

#define CVX_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using ideplugin::IBorlandIDEServices;
using ideplugin::IOTAWizardServices;

IBorlandIDEServices* BorlandIDEServices = nullptr;
int wizard_index = -1;
std::unique_ptr<ideplugin::SharedSourceMapping> shared_data;

enum class DllReason { kProcessAttach, kProcessDetach };

void PluginDllProc(DllReason reason) {
  switch (reason) {
    case DllReason::kProcessAttach:
      try {
        shared_data = ideplugin::OpenSharedData();
      } catch (const std::exception& e) {
        // The IDE goes on without the plug-in's requests.
        std::fprintf(stderr, "cvxwiz: %s\n", e.what());
      }
      break;
    case DllReason::kProcessDetach:
      ideplugin::CloseSharedData(shared_data);
      break;
  }
}

// Loading the library maps and resets the block, so a request written
// before the IDE started is dropped; unloading unmaps it.
__attribute__((constructor)) void LibraryStart() { PluginDllProc(DllReason::kProcessAttach); }
__attribute__((destructor)) void LibraryEnd() { PluginDllProc(DllReason::kProcessDetach); }

void FinalizeWizard() {
  if (BorlandIDEServices && wizard_index >= 0)
    if (IOTAWizardServices* wizards = BorlandIDEServices->WizardServices()) wizards->RemoveWizard(wizard_index);
  wizard_index = -1;
}

}  // namespace

using WizardTerminateProc = void (*)();

// The IDE's wizard entry. register_proc is the IDE's registration routine,
// which this plug-in does not use.
CVX_PLUGIN_EXPORT bool INITWIZARD0001(ideplugin::IBorlandIDEServices* services, void* /*register_proc*/,
                                      WizardTerminateProc* terminate) {
  BorlandIDEServices = services;
  ideplugin::IOTAWizardServices* wizards = services ? services->WizardServices() : nullptr;
  if (!wizards) return false;
  try {
    ideplugin::TSharedSourceLocation* block = shared_data ? &shared_data->Block() : nullptr;
    wizard_index = wizards->AddWizard(std::make_unique<ideplugin::TSourceLocatorWizard>(*services, block));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cvxwiz: %s\n", e.what());
    return false;
  }
  if (terminate) *terminate = FinalizeWizard;
  return true;
}

// The address of the mapped block (nullptr when it could not be mapped).
CVX_PLUGIN_EXPORT void GetDLLData(void** data) {
  if (data) *data = shared_data ? &shared_data->Block() : nullptr;
}
