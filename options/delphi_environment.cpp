#include "options/delphi_environment.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "foundation/app_folders.h"
#include "foundation/path_utils.h"
#include "foundation/registry.h"
#include "foundation/string_utils.h"
#include "options/compiler_targets.h"
#include "options/variable_refs.h"

namespace options {
namespace {

using foundation::kHKeyCurrentUser;

std::string ReadValue(std::string_view key, std::string_view name) {
  if (key.empty() || name.empty()) return {};
  return foundation::ReadRegistryString(kHKeyCurrentUser, key, name);
}

// The IDE's per-user folder of a BDS version, under the documents folder.
std::string UserDirOf(std::string_view version_key) {
  const std::string docs = foundation::GetUserDocumentsFolder();
  const std::size_t slash = version_key.rfind('\\');
  if (docs.empty() || slash == std::string_view::npos || !foundation::ContainsText(version_key, "\\BDS\\"))
    return {};
  const std::string version(version_key.substr(slash + 1));
  // The folder name changed with BDS 6 and again with BDS 16.
  constexpr double kFirstRadStudioFolder = 6, kFirstEmbarcaderoFolder = 16;
  const double number = std::atof(version.c_str());
  if (number >= kFirstEmbarcaderoFolder) return docs + "Embarcadero/Studio/" + version;
  if (number >= kFirstRadStudioFolder) return docs + "RAD Studio/" + version;
  return docs + "Borland Studio Projects";
}

void AddIfValue(std::vector<TIdeVariables::TValue>& values, std::string name, std::string value) {
  if (!value.empty()) values.push_back({std::move(name), std::move(value)});
}

const TIdeVariables::TValue* FindIn(const std::vector<TIdeVariables::TValue>& values, std::string_view name) {
  for (const TIdeVariables::TValue& v : values)
    if (foundation::SameText(v.name, name)) return &v;
  return nullptr;
}

}  // namespace

TDelphiInstallation ReadDelphiInstallation(int Target) {
  TDelphiInstallation inst;
  inst.Target = Target;
  inst.RootDir = ReadValue(GetDelphiVersionKey(Target), kRootDirValueName);
  // One trailing separator goes, as the IDE writes "…\21.0\".
  if (!inst.RootDir.empty() && (inst.RootDir.back() == '\\' || inst.RootDir.back() == '/'))
    inst.RootDir.pop_back();
  const std::string library_key = GetDelphiLibraryKey(Target);
  inst.SearchPath = ReadValue(library_key, GetSearchPathValueName(Target));
  inst.BrowsingPath = ReadValue(library_key, kBrowsingPathValueName);
  return inst;
}

void ApplyRsvarsLineRule(foundation::TAutoStringList& Lines) {
  for (int i = Lines.GetCount() - 1; i >= 0; --i) {
    const std::string line = Lines.GetString(i);
    const std::string upper = foundation::UpperCase(line);
    std::string result;
    if (upper.find("@SET PATH=") == std::string::npos && upper.find("@ECHO ") == std::string::npos) {
      const std::size_t at = upper.find("@SET");
      if (at != std::string::npos) result = foundation::Trim(std::string_view(line).substr(at + 4));
    }
    if (result.empty())
      Lines.Delete(i);
    else
      Lines.SetString(i, result);
  }
}

bool LoadRsvarsFile(std::string_view RootDir, foundation::TAutoStringList& Lines) {
  Lines.Clear();
  if (RootDir.empty()) return false;
  const std::optional<std::string> file =
      foundation::FindFileCaseInsensitive(foundation::NormalizePath(RootDir) + "/bin/rsvars.bat");
  if (!file || !foundation::FileExists(*file)) return false;
  try {
    Lines.LoadFromFile(*file);
  } catch (const std::exception&) {
    Lines.Clear();  // an unreadable file is as good as none
    return false;
  }
  ApplyRsvarsLineRule(Lines);
  return true;
}

std::string WhereToSetIdeVariable(int Target, std::string_view Name) {
  const std::string version_key = GetDelphiVersionKey(Target);
  if (version_key.empty()) return {};
  const std::string root = std::string(foundation::kHKeyCurrentUser) + "\\";
  // DELPHI, BDS and BDSLIB come from the installation's root folder.
  for (std::string_view from_root : {"DELPHI", "BDS", "BDSLIB"})
    if (foundation::SameText(Name, from_root))
      return std::string(kRootDirValueName) + "= in [" + root + version_key + "]";
  return std::string(Name) + "= in [" + root + version_key + "\\" + std::string(kEnvironmentKeyName) + "]";
}

TIdeVariables::TIdeVariables(int Target, const foundation::TAutoStringList* Variables) {
  const std::string version_key = GetDelphiVersionKey(Target);
  const TDelphiInstallation inst = ReadDelphiInstallation(Target);
  if (!inst.RootDir.empty()) {
    AddIfValue(computed_, "DELPHI", inst.RootDir);
    AddIfValue(computed_, "BDS", inst.RootDir);
    AddIfValue(computed_, "BDSLIB", inst.RootDir + "/lib");
  }
  AddIfValue(computed_, "BDSUSERDIR", UserDirOf(version_key));
  AddIfValue(computed_, "PLATFORM", GetPlatformName(Target));
  if (Variables) {
    for (const std::string& line : *Variables) {
      const std::size_t eq = line.find('=');
      if (eq == std::string::npos) continue;
      const std::string name = foundation::Trim(std::string_view(line).substr(0, eq));
      if (!name.empty() && !FindIn(given_, name)) AddIfValue(given_, name, line.substr(eq + 1));
    }
  }
  env_key_ = version_key.empty() ? std::string() : version_key + "\\" + std::string(kEnvironmentKeyName);
}

std::optional<TIdeVariables::TValue> TIdeVariables::Find(std::string_view name) const {
  // The store cannot list a key's values, so overrides are looked up by name.
  if (!env_key_.empty()) {
    const std::string* value = nullptr;
    for (const auto& [n, v] : override_cache_)
      if (foundation::SameText(n, name)) value = &v;
    if (!value) value = &override_cache_.emplace_back(std::string(name), ReadValue(env_key_, name)).second;
    if (!value->empty()) return TValue{std::string(name), *value};
  }
  if (const TValue* v = FindIn(computed_, name)) return *v;
  if (const TValue* v = FindIn(given_, name)) return *v;
  return std::nullopt;
}

std::string TIdeVariables::Expand(std::string_view Text, foundation::TAutoStringList* Log) const {
  return ReplaceVariableRefs(Text, [&](std::string_view name) -> std::optional<std::string> {
    std::optional<TValue> v = Find(name);
    if (Log) Log->Add(v ? v->name + "=" + v->value : "Not found: $(" + std::string(name) + ")");
    if (!v) return std::nullopt;
    return std::move(v->value);
  });
}

void ExpandIdeVariables(std::string_view Text, int Target, const foundation::TAutoStringList* Variables,
                        std::string& Result, foundation::TAutoStringList* Log) {
  if (Text.find("$(") == std::string_view::npos) {
    Result = std::string(Text);
    return;
  }
  Result = TIdeVariables(Target, Variables).Expand(Text, Log);
}

void ExpandIdeVariablesInList(foundation::TAutoStringList& List, int Target,
                              const foundation::TAutoStringList* Variables, foundation::TAutoStringList* Log) {
  const TIdeVariables vars(Target, Variables);
  for (int i = 0; i < List.GetCount(); ++i) {
    const std::string& line = List.GetString(i);
    if (line.find("$(") == std::string::npos) continue;
    std::string expanded = vars.Expand(line, Log);
    if (expanded != line) List.SetString(i, expanded);
  }
}

TFolderEntry SplitSubfolderMark(std::string_view Entry) {
  const std::size_t mark = Entry.find(kSubfolderMark);
  if (mark == std::string_view::npos) return {std::string(Entry), false};
  return {std::string(Entry.substr(0, mark)), true};
}

namespace {

void AddSubfolders(const std::filesystem::path& folder, std::vector<std::string>& out) {
  std::error_code ec;
  std::vector<std::filesystem::path> subs;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (!it->is_symlink(ec) && it->is_directory(ec)) subs.push_back(it->path());
  std::sort(subs.begin(), subs.end(), [](const auto& a, const auto& b) {
    return foundation::CompareText(a.filename().string(), b.filename().string()) < 0;
  });
  for (const std::filesystem::path& sub : subs) {
    out.push_back(sub.string());
    AddSubfolders(sub, out);
  }
}

}  // namespace

std::vector<std::string> ExpandSubfolders(const TFolderEntry& Entry) {
  const std::string folder = foundation::ExcludeTrailingPathDelimiter(foundation::NormalizePath(Entry.Folder));
  std::vector<std::string> out{folder};
  if (Entry.WithSubfolders && !folder.empty()) AddSubfolders(folder, out);
  return out;
}

}  // namespace options
