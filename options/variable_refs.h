// "$(NAME)" references in option texts: the one scanner that both the IDE
// variable expansion and the .dproj property expansion use. Private to options/.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace options {

// text with each "$(" name ")" replaced by replace(name); a reference for
// which replace gives nullopt stays as written. A "$(" without its ")" and
// the rest after it stay as they are. One pass: inserted texts are not
// scanned again.
template <typename F>
std::string ReplaceVariableRefs(std::string_view text, F&& replace) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  for (;;) {
    const std::size_t start = text.find("$(", pos);
    const std::size_t close = start == std::string_view::npos ? start : text.find(')', start + 2);
    if (close == std::string_view::npos) {
      out.append(text.substr(pos));
      return out;
    }
    out.append(text.substr(pos, start - pos));
    if (std::optional<std::string> value = replace(text.substr(start + 2, close - start - 2)))
      out += *value;
    else
      out.append(text.substr(start, close - start + 1));
    pos = close + 1;
  }
}

}  // namespace options
