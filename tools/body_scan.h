// A parser-free scan of routine bodies: finds each routine with a body and the
// lines of its body's "begin" (or "asm") and its matching "end" by counting the
// begin/try/case/asm/record/class/object/interface ... end nesting of a plain
// token scan. Comments and strings are skipped; compiler directives are
// comments to it, so the caller passes text whose inactive conditional code is
// already blanked (the parse text of a loaded module) or text without
// conditionals. Used to cross-check the bodies the parser records.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// One routine with a body, as the scan found it. Lines are 0-based lines of
// the scanned text.
struct TScannedBody {
  std::string name;           // as written after the keyword, generic arguments left out ("TFoo.Bar")
  std::int32_t heading_line;  // line of the procedure/function/... keyword
  std::int32_t begin_line;    // line of "begin" or "asm"
  std::int32_t end_line;      // line of the matching "end"; -1 when the text ends first
  bool is_asm;                // the body is an asm block
};

// The routines with bodies of a unit, program or library text, ordered by
// body begin (an inner routine's body comes before its outer one's).
// Anonymous methods nest inside their routine and are not listed.
std::vector<TScannedBody> ScanRoutineBodies(std::string_view text);

}  // namespace tools
