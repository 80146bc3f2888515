#include "model/form_object.h"

#include "model/text_util.h"

namespace model {

TDfmObject::~TDfmObject() = default;

std::vector<std::string>& TDfmObject::GetProperties() {
  if (!properties_) properties_ = std::make_unique<std::vector<std::string>>();
  return *properties_;
}

const std::string* TDfmObject::FindProperty(std::string_view name) const {
  if (!properties_) return nullptr;
  for (const auto& line : *properties_) {
    const std::size_t semi = line.find(';');
    if (semi != std::string::npos && SameTextNoCase(std::string_view(line).substr(0, semi), name)) return &line;
  }
  return nullptr;
}

}  // namespace model
