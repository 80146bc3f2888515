// A stand-in IDE for the plug-in: loads libcvxwiz.so with dlopen, hands it
// the in-memory IDE of fake_ide.h and writes every call the plug-in makes to
// standard output, one line each, as it happens.
//
//   cvx_ide_test_host PLUGIN [--rows N] [--right-column N] [--file PATH]...
//                            [--open PATH]... [--run-ms N]
//
// --file adds a file the IDE can open, --open one that is open at start.
// After loading the library and calling INITWIZARD0001 it prints "Ready" and
// waits for a line on standard input (the caller writes its request now),
// then runs the IDE's timers for --run-ms milliseconds (600 by default),
// prints the block's state, calls the termination procedure, unloads the
// library and prints "Unloaded". Exit code 0, or 2 when the library or an
// entry point is missing.

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "ideplugin/shared_source_location.h"
#include "tests/ideplugin/fake_ide.h"

namespace {

using ideplugin::TSharedSourceLocation;

using InitWizardProc = bool (*)(ideplugin::IBorlandIDEServices*, void*, void (**)());
using GetDllDataProc = void (*)(void**);

void Say(const std::string& line) { std::cout << line << std::endl; }

void SayBlockState(GetDllDataProc get_dll_data) {
  void* data = nullptr;
  get_dll_data(&data);
  if (!data) return Say("Block none");
  const auto* block = static_cast<const TSharedSourceLocation*>(data);
  Say("Block length " + std::to_string(block->FileNameLength) + " line " + std::to_string(block->Line));
}

int Fail(const std::string& message) {
  std::cerr << "cvx_ide_test_host: " << message << '\n';
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Fail("usage: cvx_ide_test_host PLUGIN [options]");
  ideplugin_test::FakeIde ide;
  int rows = 40, right_column = 80, run_ms = 600;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string_view option = argv[i];
    const std::string value = argv[i + 1];
    if (option == "--rows") rows = std::atoi(value.c_str());
    else if (option == "--right-column") right_column = std::atoi(value.c_str());
    else if (option == "--file") ide.AddFile(value);
    else if (option == "--open") ide.OpenAtStart(value);
    else if (option == "--run-ms") run_ms = std::atoi(value.c_str());
    else return Fail("unknown option " + std::string(option));
  }
  ide.SetViewSize(rows, right_column);
  ide.SetLogSink(Say);

  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!library) return Fail(dlerror());
  Say("Loaded");
  auto init_wizard = reinterpret_cast<InitWizardProc>(dlsym(library, "INITWIZARD0001"));
  auto get_dll_data = reinterpret_cast<GetDllDataProc>(dlsym(library, "GetDLLData"));
  if (!init_wizard || !get_dll_data) return Fail("missing entry point");
  SayBlockState(get_dll_data);

  void (*terminate)() = nullptr;
  Say(std::string("INITWIZARD0001 -> ") + (init_wizard(&ide, nullptr, &terminate) ? "true" : "false"));
  Say("Ready");
  std::string go;
  std::getline(std::cin, go);

  ide.RunTimersFor(std::chrono::milliseconds(run_ms));
  SayBlockState(get_dll_data);
  if (terminate) terminate();
  Say("Wizards " + std::to_string(ide.WizardCount()));
  dlclose(library);
  Say("Unloaded");
  return 0;
}
