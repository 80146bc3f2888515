// libFuzzer target: the text of a project (.cvp) or multi-project (.cvm)
// option file, read as an INI file and by both option handlers. Any input
// must end in success or an EOwnHandledError. Beyond that, an INI text
// written once reads back to the same text, and options read from a file
// write a file that reads back to the same options.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/exceptions.h"
#include "foundation/ini_file.h"
#include "options/multi_project_options.h"
#include "options/project_options.h"

namespace {

// The handlers live across inputs: a read replaces all of a handler's
// options, so only the making of a new handler, the same for every input, is
// saved.
template <class THandler, class TDiffer>
void ReadAndRewrite(const foundation::TExtendedIniFile& ini, TDiffer differ) {
  static THandler handler;
  static THandler reread;
  // Most inputs set no option, and options that write the text the defaults
  // write read back as the defaults do: that check is made once, here,
  // instead of for every input (it took two thirds of each input's time).
  static const std::string defaults_text = [&differ] {
    THandler defaults;
    foundation::TExtendedIniFile written;
    defaults.WriteToIni(written);
    THandler back;
    back.ReadFromIni(written);
    if (differ(defaults.Options(), back.Options())) __builtin_trap();
    return written.GetText();
  }();
  try {
    handler.ReadFromIni(ini);
  } catch (const foundation::EOwnHandledError&) {
    return;
  }
  foundation::TExtendedIniFile written;
  handler.WriteToIni(written);
  const std::string text = written.GetText();
  if (text == defaults_text) return;
  reread.ReadFromIni(written);  // an error here is a finding: we wrote what we cannot read
  // The differ's comparison, with the first of its two writes already made
  // (a quarter of each input's time).
  foundation::TExtendedIniFile rewritten;
  reread.WriteToIni(rewritten);
  if (rewritten.GetText() != text) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  foundation::TExtendedIniFile ini;
  ini.SetText(text);
  ini.SetFileName("P.cvp");
  const std::string once = ini.GetText();
  foundation::TExtendedIniFile again;
  again.SetText(once);
  if (again.GetText() != once) __builtin_trap();
  ReadAndRewrite<options::TProjectOptionsHandler>(ini, options::ProjectOptionsDiffer);
  ReadAndRewrite<options::TMultiProjectOptionsHandler>(ini, options::MultiProjectOptionsDiffer);
  return 0;
}
