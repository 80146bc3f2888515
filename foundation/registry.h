#pragma once
// The registry stand-in: an INI file, by default registry.ini in the data
// folder (the environment variable CVX_REGISTRY names another file). A
// section is the root key and the key path joined by "\" (case-insensitive,
// "/" accepted), an entry is a value name ("@" for the unnamed value):
//
//   [HKEY_CURRENT_USER\Software\Embarcadero\BDS\22.0]
//   RootDir=/opt/delphi/22.0
//
// A missing or unreadable file reads as empty; reads never fail the run.
// The file is re-read when it changes on disk. Thread-safe.

#include <string>
#include <string_view>

namespace foundation {

inline constexpr std::string_view kHKeyCurrentUser = "HKEY_CURRENT_USER";
inline constexpr std::string_view kHKeyLocalMachine = "HKEY_LOCAL_MACHINE";
inline constexpr std::string_view kHKeyClassesRoot = "HKEY_CLASSES_ROOT";

// The file in use.
std::string RegistryFileName();

// The string value, "" when the key or the value is absent.
std::string ReadRegistryString(std::string_view root, std::string_view key, std::string_view value_name);
// Writes the value, creating the key. Throws EOwnHandledError when the file
// cannot be written.
void WriteRegistryString(std::string_view root, std::string_view key, std::string_view value_name,
                         std::string_view text);
void DeleteRegistryValue(std::string_view root, std::string_view key, std::string_view value_name);
bool RegistryKeyExists(std::string_view root, std::string_view key);

}  // namespace foundation
