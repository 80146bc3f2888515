/*
 * Works out the per-user data and documents folders from environment variables and keeps the
 * program's two folders in one cache guarded by a mutex. InitAppFolders fills the cache and
 * creates the folders, the getters read it, and ClearAppFolders empties it so that the next
 * InitAppFolders computes anew. An empty string stands for an unknown folder throughout.
 */
#include "foundation/app_folders.h"

#include <cstdlib>
#include <fstream>
#include <mutex>

#include "foundation/path_utils.h"
#include "foundation/string_utils.h"

namespace foundation {

namespace {

// getenv gives null for an unset variable, which a std::string must not be built from; unset and
// empty look alike to the callers.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

struct Folders {
  std::mutex mutex;
  std::string data;
  std::string project;
};

Folders& Cached() {
  static Folders folders;
  return folders;
}

// Base "/d" with a "m" and b "p\q" gives "/d/m/p/q/". An empty base stays empty, so an unknown
// folder never becomes a path made of the sub-folders alone.
std::string Folder(std::string_view base, std::string_view a, std::string_view b = {}) {
  if (base.empty()) return std::string();
  std::string r = IncludeTrailingPathDelimiter(base);
  if (!a.empty()) r = IncludeTrailingPathDelimiter(r + std::string(a));
  if (!b.empty()) r = IncludeTrailingPathDelimiter(r + NormalizePath(b));
  return r;
}

// XDG_DOCUMENTS_DIR="$HOME/Documents" from user-dirs.dirs.
std::string DocumentsFromUserDirs(const std::string& home) {
  std::string config = Env("XDG_CONFIG_HOME");
  if (config.empty() && !home.empty()) config = home + "/.config";
  if (config.empty()) return std::string();
  std::ifstream in(config + "/user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.rfind("XDG_DOCUMENTS_DIR=", 0) != 0) continue;
    // The key and its "=" take 18 characters.
    std::string v = line.substr(18);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    // Only a leading $HOME is replaced: "$HOME/Docs" with home /home/u becomes /home/u/Docs.
    if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
    return v;
  }
  return std::string();
}

}  // namespace

std::string GetUserDataHome() {
  std::string d = Env("XDG_DATA_HOME");
  if (d.empty()) {
    const std::string home = Env("HOME");
    if (home.empty()) return std::string();
    d = home + "/.local/share";
  }
  return IncludeTrailingPathDelimiter(d);
}

std::string GetUserDocumentsFolder() {
  std::string d = Env("XDG_DOCUMENTS_DIR");
  const std::string home = Env("HOME");
  if (d.empty()) d = DocumentsFromUserDirs(home);
  if (d.empty() && !home.empty()) d = home + "/Documents";
  return d.empty() ? std::string() : IncludeTrailingPathDelimiter(d);
}

void InitAppFolders(std::string_view maker, std::string_view product, std::string_view project_sub_folder) {
  Folders& f = Cached();
  std::lock_guard<std::mutex> lock(f.mutex);
  // When neither folder could be worked out both stay empty, so a later call tries again.
  if (!f.data.empty() || !f.project.empty()) return;
  f.data = Folder(GetUserDataHome(), maker, product);
  f.project = Folder(GetUserDocumentsFolder(), product, project_sub_folder);
  if (!f.data.empty()) ForceDirectories(f.data);
  if (!f.project.empty()) ForceDirectories(f.project);
}

std::string GetAppDataFolder() {
  Folders& f = Cached();
  std::lock_guard<std::mutex> lock(f.mutex);
  if (!f.data.empty()) return f.data;
  return Folder(GetUserDataHome(), "Velmora", "Corvexa");
}

std::string GetAppProjectFolder() {
  Folders& f = Cached();
  std::lock_guard<std::mutex> lock(f.mutex);
  // The copy is made under the lock, so a later ClearAppFolders does not touch what the caller
  // holds.
  return f.project;
}

void ClearAppFolders() {
  Folders& f = Cached();
  std::lock_guard<std::mutex> lock(f.mutex);
  f.data.clear();
  f.project.clear();
}

std::string ForceDocumentsSubFolder(std::string_view /*maker*/, std::string_view product,
                                    std::string_view sub_folder) {
  const std::string path = Folder(GetUserDocumentsFolder(), product, sub_folder);
  if (!path.empty()) ForceDirectories(path);
  return path;
}

}  // namespace foundation
