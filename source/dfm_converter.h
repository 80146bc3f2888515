// Binary form files ("TPF0" streams) converted to the text form the IDE
// writes, so one form parser reads both.
#pragma once

#include <string>
#include <string_view>

namespace source {

// True when the bytes start with the binary form signature, or with the
// resource header the IDE writes before it.
bool IsBinaryForm(std::string_view bytes);
// The text form of a binary form file, a resource header before the stream
// skipped. Raises EOwnHandledError naming the file, the byte and what was
// expected for a truncated or malformed header or stream.
std::string ConvertBinaryFormToText(std::string_view bytes, std::string_view file_name);

}  // namespace source
