// libFuzzer target: one unit text parsed on its own. Any input must end in
// success or an EOwnHandledError; anything else (a crash, a sanitizer report,
// another exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/exceptions.h"
#include "parser/parse_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static parser::TProjectParse* run = new parser::TProjectParse(87);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The first byte chooses the kind of file, so programs and units are both fuzzed.
  const auto kind = size > 0 && (data[0] & 1) ? source::TModuleFileKind::kProgram : source::TModuleFileKind::kUnit;
  try {
    run->ParseText(text, "U", kind);
  } catch (const foundation::EOwnHandledError&) {
  }
  return 0;
}
