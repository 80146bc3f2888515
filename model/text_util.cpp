#include "model/text_util.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "foundation/string_table.h"
#include "foundation/text_hash.h"

namespace model {

namespace {
// Identifiers are short: they are folded on the stack, never on the heap.
constexpr std::size_t kShortName = 128;

template <typename F>
int WithLowerText(std::string_view text, F&& f) {
  if (text.size() > kShortName) return f(std::string_view(LowerText(text)));
  char folded[kShortName];
  std::size_t i = 0;
  namespace th = foundation::text_hash_detail;
  for (; i + 8 <= text.size(); i += 8) {  // eight letters at a time
    const std::uint64_t word = th::FoldWord(th::Load8(text.data() + i));
    std::memcpy(folded + i, &word, 8);
  }
  for (; i < text.size(); ++i) folded[i] = LowerChar(text[i]);
  return f(std::string_view(folded, text.size()));
}
}  // namespace

int InternLower(std::string_view text) {
  if constexpr (std::endian::native == std::endian::little) {
    // Most names: the two folded words are both the lower-case text and what
    // the table hashes, so the text is folded once and hashed without a loop.
    if (text.size() <= foundation::TStringTable::kShortText) {
      namespace th = foundation::text_hash_detail;
      std::uint64_t lo, hi;
      th::LoadShort(text.data(), text.size(), lo, hi);
      lo = th::FoldWord(lo);
      hi = th::FoldWord(hi);
      char folded[16];
      std::memcpy(folded, &lo, 8);
      std::memcpy(folded + 8, &hi, 8);
      return foundation::InternString(std::string_view(folded, text.size()),
                                      foundation::HashPacked(lo, hi, text.size()));
    }
  }
  return WithLowerText(text, [](std::string_view lower) { return foundation::InternString(lower); });
}

int FindLowerId(std::string_view text) {
  return WithLowerText(text, [](std::string_view lower) { return foundation::FindStringId(lower); });
}

const std::string& TextOfId(int id) {
  static const std::string kEmpty;
  const std::string* text = foundation::FindStringOfId(id);
  return text ? *text : kEmpty;
}

}  // namespace model
