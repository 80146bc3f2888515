/*
 * Splits ";"-separated namespace lists into vectors that hold no blanks around names, no empty
 * names and no repeats, and joins them again for display or storage as text. The free functions at
 * the end judge a unit name by its dots alone.
 */
#include "model/namespace_handler.h"

#include <algorithm>

#include "model/text_util.h"

namespace model {
namespace {
void AddEach(std::string_view text, std::vector<std::string>& to) {
  std::size_t start = 0;
  // The bound includes text.size(), so an empty text or one ending in ";" gives a last empty item,
  // which is dropped below.
  while (start <= text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view item = text.substr(start, end - start);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    // With "Vcl; vcl;;System" the list gains "Vcl" and "System"; the first spelling stays.
    if (!item.empty() &&
        std::none_of(to.begin(), to.end(), [&](const std::string& s) { return SameTextNoCase(s, item); }))
      to.emplace_back(item);
    start = end + 1;
  }
}

std::string Join(const std::vector<std::string>& v) {
  std::string r;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i > 0) r += ';';
    r += v[i];
  }
  return r;
}
}  // namespace

// A second call adds to the lists; only Clear empties them.
void TNamespaceHandler::Setup(std::string_view namespaces, std::string_view default_namespaces) {
  AddEach(namespaces, namespaces_);
  AddEach(default_namespaces, defaults_);
}

std::string TNamespaceHandler::GetNamespacesText() const { return Join(namespaces_); }
std::string TNamespaceHandler::GetDefaultNamespaceText() const { return Join(defaults_); }

void TNamespaceHandler::Clear() {
  namespaces_.clear();
  defaults_.clear();
  unit_namespace_.clear();
}

bool IsNamespacedModule(std::string_view name) { return name.find('.') != std::string_view::npos; }

// "System.Generics.Collections" gives "System.Generics".
std::string NamespaceOfUnitName(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(name.substr(0, dot));
}

}  // namespace model
