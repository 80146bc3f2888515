// Evaluates the property groups of an MSBuild project file (a Delphi
// .dproj) the way MSBuild does for the patterns the IDE writes: groups and
// properties in document order, each Condition evaluated against the
// properties set so far ('$(Config)'=='', '$(Base)'!='',
// ('$(Platform)'=='Win64' and '$(Base)'=='true') or '$(Base_Win64)'!='' ...),
// "$(Name)" references expanded with the value set so far, and global
// properties (the chosen configuration and platform) that the file cannot
// overwrite. Imports are not followed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace pugi {
class xml_node;
}

namespace options {

class TMsBuildProperties {
 public:
  // Names compare without letter case, as MSBuild's do.
  void Set(std::string_view name, std::string value, bool global = false);
  const std::string* Find(std::string_view name) const;
  std::string Get(std::string_view name) const;
  bool IsGlobal(std::string_view name) const;
  // Names the file defines somewhere: a reference to one of them that is not
  // set yet expands to "" (as in MSBuild); any other unknown reference (an
  // IDE or environment variable such as $(BDS)) stays as written.
  void AddFileProperty(std::string_view name);

  // keep_unknown: in property values a reference to an outside variable
  // stays for the IDE-variable expansion; in conditions it reads as "", as
  // MSBuild reads any undefined property.
  std::string Expand(std::string_view text, bool keep_unknown = true) const;

 private:
  struct TEntry {
    std::string value;
    bool global = false;
  };
  std::unordered_map<std::string, TEntry> values_;  // key: lower-case name
  std::unordered_set<std::string> file_properties_;
};

// The value of a Condition attribute; nullopt when it cannot be read (the
// caller treats that as false). Comparisons ignore letter case; Exists()
// looks for the expanded path relative to base_folder.
std::optional<bool> EvaluateMsBuildCondition(std::string_view condition, const TMsBuildProperties& props,
                                             std::string_view base_folder);

// Far above any value the IDE writes (search paths run to a few thousand).
inline constexpr std::size_t kMaxPropertyLength = 1 << 20;

// Evaluates every PropertyGroup that is a direct child of `project` into
// props. Raises EOwnHandledError when a value grows beyond kMaxPropertyLength.
void EvaluatePropertyGroups(const pugi::xml_node& project, TMsBuildProperties& props,
                            std::string_view base_folder);

}  // namespace options
