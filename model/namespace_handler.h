// The unit-scope names (namespaces) of a run and the default namespace, and
// the namespace of the unit being parsed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace model {

class TNamespaceHandler {
 public:
  // Adds each ";"-separated namespace and default namespace once (ignoring
  // letter case), in the order given.
  void Setup(std::string_view namespaces, std::string_view default_namespaces);
  const std::vector<std::string>& GetNamespaces() const { return namespaces_; }
  std::string GetNamespacesText() const;  // joined by ";"
  const std::vector<std::string>& GetDefaultNamespaces() const { return defaults_; }
  std::string GetDefaultNamespaceText() const;
  // The namespace of the current unit ("Vcl" for "Vcl.Forms").
  void SetUnitNamespace(std::string_view text) { unit_namespace_ = std::string(text); }
  const std::string& GetUnitNamespace() const { return unit_namespace_; }
  void Clear();

 private:
  std::vector<std::string> namespaces_, defaults_;
  std::string unit_namespace_;
};
using INamespaceHandler = std::shared_ptr<TNamespaceHandler>;

// A unit name with a "." is namespaced.
bool IsNamespacedModule(std::string_view name);
// The part of a dotted unit name before its last "."; "" without a dot.
std::string NamespaceOfUnitName(std::string_view name);

}  // namespace model
