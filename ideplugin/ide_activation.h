#pragma once
// Bringing a running Delphi IDE that can take a source request to the front,
// right after the graphical program wrote the request into the shared block.
// An IDE qualifies when the plug-in is registered for it and an instance of
// it runs; the newest such IDE wins. Nothing is reported to the user: an IDE
// that is not installed, not registered or not running is skipped, and the
// request stays in the block until a plug-in takes it.
//
// The registry, the process list and the window system are interfaces, so
// tests replace them. Runs on the user-interface thread.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ideplugin {

// The keys under HKEY_CURRENT_USER that the activation reads.
class IdeRegistry {
 public:
  virtual ~IdeRegistry() = default;
  virtual bool KeyExists(std::string_view key) const = 0;
  // "" when the key or the value is absent.
  virtual std::string ReadString(std::string_view key, std::string_view value_name) const = 0;
};

// The registry store of the foundation library.
class RegistryStoreIdeRegistry : public IdeRegistry {
 public:
  bool KeyExists(std::string_view key) const override;
  std::string ReadString(std::string_view key, std::string_view value_name) const override;
};

struct RunningProcess {
  int pid = 0;
  std::string program_path;  // full path of the running program
};

class IProcessList {
 public:
  virtual ~IProcessList() = default;
  // The running processes in a fixed order; nullopt when the list cannot be had.
  virtual std::optional<std::vector<RunningProcess>> Processes() const = 0;
};

// The processes of /proc whose program can be read (the user's own), by
// ascending process id.
class ProcProcessList : public IProcessList {
 public:
  std::optional<std::vector<RunningProcess>> Processes() const override;
};

class IWindowActivator {
 public:
  virtual ~IWindowActivator() = default;
  // Brings the main window of the process to the front; false when refused.
  virtual bool BringToFront(int pid) = 0;
};

// Raising another program's window has no portable form on Linux (and none
// at all under Wayland): the request is written to standard error and counts
// as done.
class LoggingWindowActivator : public IWindowActivator {
 public:
  bool BringToFront(int pid) override;
};

struct IdeActivationServices {
  const IdeRegistry& registry;
  const IProcessList& processes;
  IWindowActivator& activator;
};

// The plug-in is registered for the IDE: its key exists and the plug-in
// value under its Experts key is not empty. False outside 5..27.
bool WantsToJumpToIDE(int IdeNumber, const IdeRegistry& registry);

// The first process whose program is "bds" or "bds.exe" (letter case counts)
// and whose path holds "/<version folder>/" (any folder for a number outside
// the table); 0 when none or the list cannot be had.
int GetDelphiProcessID(int IdeNumber, const IProcessList& processes);

// True when a window of the IDE's running instance was brought to the front.
bool SwitchToDelphi(int IdeNumber, const IProcessList& processes, IWindowActivator& activator);

// From the newest IDE (27) down to the oldest (5): stops at the first that is
// registered and could be brought to the front.
void FocusIDE(const IdeActivationServices& services);
// The same with the registry store, /proc and the logging activator.
void FocusIDE();

}  // namespace ideplugin
