#pragma once
// The stack trace of the last exception thrown on the calling thread. Every
// C++ throw records the raw return addresses at the throw point (the error
// log wants the trace of the last exception, and by the time a handler runs
// the stack has unwound). Costs a few microseconds per throw.

#include <string>
#include <vector>

namespace foundation {

struct TStackTrace {
  std::vector<void*> frames;  // innermost first
  bool Empty() const { return frames.empty(); }
};

// False in builds that cannot record traces (address sanitizer builds).
bool StackTracesAvailable();
// The trace of the last exception thrown on this thread (empty when none).
TStackTrace LastExceptionStackTrace();
// Replaces it (a waiting thread takes over its worker's trace).
void SetLastExceptionStackTrace(const TStackTrace& trace);
// One line per frame: "  at <function> (<module>+0x<offset>)".
std::vector<std::string> FormatStackTrace(const TStackTrace& trace);

}  // namespace foundation
