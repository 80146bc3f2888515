/*
 * Turns raw return addresses into text lines by asking the dynamic linker which module and symbol
 * hold each one; whatever cannot be resolved stays "?".
 */
#include "foundation/stack_trace.h"

#include <cxxabi.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace foundation {

std::vector<std::string> FormatStackTrace(const TStackTrace& trace) {
  std::vector<std::string> lines;
  for (void* frame : trace.frames) {
    Dl_info info{};
    std::string function = "?";
    std::string module = "?";
    // Stays the full address when no module is found; otherwise the load base is subtracted, so
    // 0x7f0000001234 in a module at 0x7f0000000000 prints 0x1234, the same in each run.
    std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(frame);
    if (dladdr(frame, &info) != 0) {
      if (info.dli_fname) module = info.dli_fname;
      if (info.dli_fbase) offset -= reinterpret_cast<std::uintptr_t>(info.dli_fbase);
      if (info.dli_sname) {
        int status = 0;
        // The demangled name is malloc'ed, hence std::free. Names that do not demangle, such as C
        // functions, are shown raw.
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status), std::free);
        function = status == 0 && demangled ? demangled.get() : info.dli_sname;
      }
    }
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%llx", static_cast<unsigned long long>(offset));
    lines.push_back("  at " + function + " (" + module + "+" + hex + ")");
  }
  return lines;
}

}  // namespace foundation
