#include "foundation/app_version.h"

// Set by foundation/CMakeLists.txt from the project's version.
#ifndef CVX_VERSION_MAJOR
#error "CVX_VERSION_MAJOR and the other version constants come from the build"
#endif

namespace foundation {

std::array<int, 4> GetAppVersionNumbers() {
  return {CVX_VERSION_MAJOR, CVX_VERSION_MINOR, CVX_VERSION_PATCH, CVX_VERSION_TWEAK};
}

std::string GetAppVersionText() {
  const auto v = GetAppVersionNumbers();
  return std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]) + "." +
         std::to_string(v[3]);
}

std::string GetAppCopyright() { return CVX_COPYRIGHT; }
std::string GetAppBuildDate() { return CVX_BUILD_DATE; }

int GetWinVersion() { return 0; }
bool IsWindowsXPOrOlder() { return false; }

}  // namespace foundation
