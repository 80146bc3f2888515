// Binary form files ("TPF0" streams) converted to the text form the IDE
// writes, so one form parser reads both.
#pragma once

#include <string>
#include <string_view>

namespace source {

// True when the bytes start with the binary form signature.
bool IsBinaryForm(std::string_view bytes);
// The text form of a binary form file. Raises EOwnHandledError naming the
// file for a truncated or malformed stream.
std::string ConvertBinaryFormToText(std::string_view bytes, std::string_view file_name);

}  // namespace source
