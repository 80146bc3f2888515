#pragma once
// The program's version, copyright and build date, fixed by the build.

#include <array>
#include <string>

namespace foundation {

// The four version numbers (major, minor, release, build).
std::array<int, 4> GetAppVersionNumbers();
// The four numbers joined by dots, e.g. "1.0.0.1".
std::string GetAppVersionText();
// The copyright text ("(c)" written out, no "©").
std::string GetAppCopyright();
// The build date, "yyyy-mm-dd".
std::string GetAppBuildDate();

// No Windows version on Linux: GetWinVersion is 0, IsWindowsXPOrOlder false.
int GetWinVersion();
bool IsWindowsXPOrOlder();

}  // namespace foundation
