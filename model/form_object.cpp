/*
 * Stores a form object's property lines as one text with end offsets and finds them by name; the
 * store is made on first request.
 */
#include "model/form_object.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/text_util.h"

namespace model {

TDfmObject::~TDfmObject() = default;

// The size is checked before anything is appended, so the length error leaves text and offsets in
// step. Left with 8, then Top with 16, gives "Left;8Top;16" and the ends 6 and 12.
void TDfmProperties::Add(std::string_view name, std::string_view value) {
  const std::size_t size = text_.size() + name.size() + 1 + value.size();
  if (size > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("form object properties over 4 GB");
  text_.append(name);
  text_.push_back(';');
  text_.append(value);
  ends_.push_back(static_cast<std::uint32_t>(size));
}

void TDfmProperties::ShrinkToFit() {
  text_.shrink_to_fit();
  ends_.shrink_to_fit();
}

void TDfmProperties::AssignCompact(const TDfmProperties& other) {
  // Copies made anew: an assignment would keep the room of the target.
  text_ = std::string(other.text_);
  ends_ = std::vector<std::uint32_t>(other.ends_);
}

TDfmProperties& TDfmObject::GetProperties() {
  if (!properties_) properties_ = std::make_unique<TDfmProperties>();
  return *properties_;
}

std::optional<std::string_view> TDfmObject::FindProperty(std::string_view name) const {
  if (!properties_) return std::nullopt;
  for (const std::string_view line : *properties_) {
    // Only the first semicolon separates, so a value may contain more. The result is the whole
    // line, name included, viewed inside the store.
    const std::size_t semi = line.find(';');
    if (semi != std::string_view::npos && SameTextNoCase(line.substr(0, semi), name)) return line;
  }
  return std::nullopt;
}

}  // namespace model
