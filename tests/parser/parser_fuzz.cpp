// libFuzzer target: one unit text parsed on its own. Any input must end in
// success or an EOwnHandledError; anything else (a crash, a sanitizer report,
// another exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <unistd.h>

#include "foundation/exceptions.h"
#include "parser/parse_run.h"
#include "tests/support/temp_dir.h"

namespace {

// The expression feed under fuzzing: an expression never ends without
// tokens and nothing is deleted that was not added.
class TCheckingSink final : public parser::IExpressionSink {
 public:
  void AddToken(std::string_view text) override {
    if (text.empty()) __builtin_trap();
    ++pending;
  }
  void DeleteLastToken() override {
    if (pending == 0) __builtin_trap();
    --pending;
  }
  void AttachElement(model::TAbsElement* element) override {
    if (!element) __builtin_trap();
  }
  void NewExpression(model::TCodeLocation, model::TAbsElement*, int, int, model::TStructure*) override {
    if (pending == 0) __builtin_trap();
    pending = 0;
  }
  void* MakeValueExpression(model::TCodeLocation) override {
    if (pending == 0) __builtin_trap();
    return nullptr;
  }
  void DiscardTokens() override { pending = 0; }
  int pending = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static parser::TProjectParse* run = [] {
    // Directives such as {$R *.dfm} look for files beside the unit, in the
    // current folder: an empty one of the target's own keeps every input
    // from listing the folder the run started in (a run does it once).
    static const test_support::TempDir folder;
    if (::chdir(folder.Path().c_str()) != 0) __builtin_trap();
    auto* r = new parser::TProjectParse(87);
    r->ReuseSetUp();  // a fresh set-up costs ten times the parse of a unit
    return r;
  }();
  static TCheckingSink* sink = new TCheckingSink;
  run->Settings().expression_sink = sink;
  sink->pending = 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The first byte chooses the kind of file, so programs and units are both fuzzed.
  const auto kind = size > 0 && (data[0] & 1) ? source::TModuleFileKind::kProgram : source::TModuleFileKind::kUnit;
  try {
    run->ParseText(text, "U", kind);
  } catch (const foundation::EOwnHandledError&) {
  }
  run->EndReusedRun();
  return 0;
}
