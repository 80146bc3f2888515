#pragma once

// Form files for the form-report tests: a binary (TPF0) form written from
// the text form the IDE writes, and a generated project of many forms
// (nested panels, frames, inherited forms, binary and text form files).

#include <string>
#include <string_view>

namespace reports_test {

// The binary form of a text form file. Knows the values the tests write:
// integers, 'strings', identifiers (True/False as their own tags) and [sets].
std::string TextFormToBinary(std::string_view text);

// Writes Main.dpr, the stand-in Forms.pas, a frame unit and form_count form
// units into folder; every other form file is binary. Returns the number of
// form objects written.
int WriteGeneratedFormProject(const std::string& folder, int form_count);

}  // namespace reports_test
