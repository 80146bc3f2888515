/*
 * Maps registry calls onto one INI file held parsed in memory. Each read, write or delete passes a
 * callback to the single Store, which locks, reloads the file if its stamp changed and then runs
 * the callback on it. SectionOf and EntryOf translate keys and value names, so all calls must use
 * them to meet the same entries.
 */
#include "foundation/registry.h"

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <mutex>

#include "foundation/app_folders.h"
#include "foundation/ini_file.h"
#include "foundation/path_utils.h"
#include "foundation/string_utils.h"

namespace foundation {

namespace {

// Outer delimiters are dropped and "/" becomes "\": root HKEY_CURRENT_USER with key "/Software/X/"
// gives HKEY_CURRENT_USER\Software\X. An empty key gives the root alone. Doubled delimiters inside
// the key stay.
std::string SectionOf(std::string_view root, std::string_view key) {
  std::string k(key);
  for (char& c : k)
    if (c == '/') c = '\\';
  while (!k.empty() && k.front() == '\\') k.erase(0, 1);
  while (!k.empty() && k.back() == '\\') k.pop_back();
  return k.empty() ? std::string(root) : std::string(root) + "\\" + k;
}

std::string EntryOf(std::string_view value_name) {
  return value_name.empty() ? std::string("@") : std::string(value_name);
}

// The parsed file, reloaded when its name, size or modification time changes.
class Store {
 public:
  // The lock is held while f runs and is not recursive, so f must not call a registry function
  // that enters With again. The plain auto return type hands results out by value, so no reference
  // into ini_ leaves the lock that way.
  template <typename F>
  auto With(F&& f) {
    std::lock_guard<std::mutex> lock(mutex_);
    Refresh();
    try {
      return f(*ini_);
    } catch (...) {
      // A null ini_ makes Refresh reload even when name, time and size still match.
      ini_.reset();  // a failed write: forget the change, reread next time
      throw;
    }
  }

 private:
  void Refresh() {
    const std::string name = RegistryFileName();
    struct stat st {};
    const bool exists = ::stat(name.c_str(), &st) == 0;
    // Nanoseconds, so two writes within one second can differ. A missing file has -1 for time and
    // size, which lets its empty content be cached too.
    const auto mtime = exists ? st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec : -1;
    const auto size = exists ? static_cast<long long>(st.st_size) : -1;
    if (ini_ && name == name_ && mtime == mtime_ && size == size_) return;
    // The stamp was taken before the file is read: a change during the read leaves an older stamp,
    // and the next call reloads.
    name_ = name;
    mtime_ = mtime;
    size_ = size;
    try {
      ini_ = std::make_unique<TExtendedIniFile>(name);
    } catch (const std::exception&) {
      // An unreadable registry reads as empty.
      ini_ = std::make_unique<TExtendedIniFile>();
      // WriteRegistryString takes the folder to create from this name.
      ini_->SetFileName(name);
    }
  }

  std::mutex mutex_;
  std::unique_ptr<TExtendedIniFile> ini_;
  std::string name_;
  long long mtime_ = -1;
  long long size_ = -1;
};

Store& TheStore() {
  // Built on first use, which the language makes thread-safe, so static initializers elsewhere can
  // call in.
  static Store store;
  return store;
}

}  // namespace

std::string RegistryFileName() {
  // Read anew on each call, so Refresh notices a changed variable. An empty one counts as unset.
  const char* v = std::getenv("CVX_REGISTRY");
  if (v && *v) return v;
  return GetAppDataFolder() + "registry.ini";
}

std::string ReadRegistryString(std::string_view root, std::string_view key, std::string_view value_name) {
  return TheStore().With([&](TExtendedIniFile& ini) {
    return ini.ReadString(SectionOf(root, key), EntryOf(value_name), "");
  });
}

void WriteRegistryString(std::string_view root, std::string_view key, std::string_view value_name,
                         std::string_view text) {
  TheStore().With([&](TExtendedIniFile& ini) {
    ini.WriteString(SectionOf(root, key), EntryOf(value_name), text);
    // The folder must exist before UpdateFile writes, as on a first run the data folder may be
    // absent.
    ForceDirectories(ExtractFileDir(ini.FileName()));
    ini.UpdateFile();
    return 0;
  });
}

void DeleteRegistryValue(std::string_view root, std::string_view key, std::string_view value_name) {
  TheStore().With([&](TExtendedIniFile& ini) {
    ini.DeleteKey(SectionOf(root, key), EntryOf(value_name));
    if (ini.Modified()) ini.UpdateFile();
    return 0;
  });
}

bool RegistryKeyExists(std::string_view root, std::string_view key) {
  return TheStore().With([&](TExtendedIniFile& ini) { return ini.SectionExists(SectionOf(root, key)); });
}

}  // namespace foundation
