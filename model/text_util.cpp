#include "model/text_util.h"

#include "foundation/string_table.h"

namespace model {

int InternLower(std::string_view text) {
  std::string lower = LowerText(text);
  return foundation::InternString(lower);
}

int FindLowerId(std::string_view text) { return foundation::FindStringId(LowerText(text)); }

const std::string& TextOfId(int id) {
  static const std::string kEmpty;
  if (id < 0 || id >= foundation::StringTableCount()) return kEmpty;
  return foundation::StringOfId(id);
}

}  // namespace model
