#include "ideplugin/ide_activation.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "foundation/registry.h"
#include "ideplugin/delphi_ide_table.h"

namespace ideplugin {

namespace {

// The Windows IDE runs as bds.exe; a native or wrapped one may drop the ".exe".
bool IsIdeProgram(std::string_view program_path) {
  const std::size_t slash = program_path.rfind('/');
  const std::string_view program = slash == std::string_view::npos ? program_path : program_path.substr(slash + 1);
  return program == "bds" || program == "bds.exe";
}

std::optional<int> ProcessIdOf(const std::filesystem::path& entry) {
  const std::string name = entry.filename().string();
  if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return std::atoi(name.c_str());
}

}  // namespace

bool RegistryStoreIdeRegistry::KeyExists(std::string_view key) const {
  return foundation::RegistryKeyExists(foundation::kHKeyCurrentUser, key);
}

std::string RegistryStoreIdeRegistry::ReadString(std::string_view key, std::string_view value_name) const {
  return foundation::ReadRegistryString(foundation::kHKeyCurrentUser, key, value_name);
}

std::optional<std::vector<RunningProcess>> ProcProcessList::Processes() const {
  std::error_code error;
  std::filesystem::directory_iterator it("/proc", error);
  if (error) return std::nullopt;
  std::vector<RunningProcess> processes;
  for (const auto& entry : it) {
    const std::optional<int> pid = ProcessIdOf(entry.path());
    if (!pid) continue;
    // Other users' programs cannot be read; they are not ours to activate.
    std::filesystem::path program = std::filesystem::read_symlink(entry.path() / "exe", error);
    if (error) continue;
    processes.push_back({*pid, program.string()});
  }
  std::sort(processes.begin(), processes.end(),
            [](const RunningProcess& a, const RunningProcess& b) { return a.pid < b.pid; });
  return processes;
}

bool LoggingWindowActivator::BringToFront(int pid) {
  std::clog << "Bringing the Delphi IDE (process " << pid << ") to the front\n";
  return true;
}

bool WantsToJumpToIDE(int IdeNumber, const IdeRegistry& registry) {
  const DelphiIde* ide = FindDelphiIde(IdeNumber);
  return ide && registry.KeyExists(ide->key) && !registry.ReadString(ExpertsKey(*ide), ide->plugin_value).empty();
}

int GetDelphiProcessID(int IdeNumber, const IProcessList& processes) {
  const DelphiIde* ide = FindDelphiIde(IdeNumber);
  const std::string pattern = ide ? "/" + std::string(ide->version_folder) + "/" : std::string();
  const std::optional<std::vector<RunningProcess>> list = processes.Processes();
  if (!list) return 0;
  for (const RunningProcess& p : *list)
    if (IsIdeProgram(p.program_path) && p.program_path.find(pattern) != std::string::npos) return p.pid;
  return 0;
}

bool SwitchToDelphi(int IdeNumber, const IProcessList& processes, IWindowActivator& activator) {
  const int pid = GetDelphiProcessID(IdeNumber, processes);
  return pid != 0 && activator.BringToFront(pid);
}

void FocusIDE(const IdeActivationServices& services) {
  for (int number = kLastIdeNumber; number >= kFirstIdeNumber; --number)
    if (WantsToJumpToIDE(number, services.registry) && SwitchToDelphi(number, services.processes, services.activator))
      return;
}

void FocusIDE() {
  const RegistryStoreIdeRegistry registry;
  const ProcProcessList processes;
  LoggingWindowActivator activator;
  FocusIDE({registry, processes, activator});
}

}  // namespace ideplugin
