// Records a stack trace at every C++ throw by standing in for the C++ run
// time's __cxa_throw and passing on to the real one. Kept apart from the
// formatting code: this file must not see <cxxabi.h>'s declaration.

#include <dlfcn.h>
#include <execinfo.h>

#include <typeinfo>

#include "foundation/stack_trace.h"

// Address sanitizer builds bring their own __cxa_throw interceptor; there the
// log says that no trace is available.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CVX_NO_THROW_HOOK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CVX_NO_THROW_HOOK 1
#endif

namespace foundation {
namespace {

constexpr int kMaxFrames = 64;

struct Captured {
  void* frames[kMaxFrames];
  int count = 0;
};

thread_local Captured captured;

#ifndef CVX_NO_THROW_HOOK
using CxaThrow = void (*)(void*, std::type_info*, void (*)(void*));

CxaThrow RealThrow() {
  static const CxaThrow real = reinterpret_cast<CxaThrow>(dlsym(RTLD_NEXT, "__cxa_throw"));
  return real;
}

// Resolve early, so the first throw (perhaps std::bad_alloc) does not call dlsym.
[[maybe_unused]] const CxaThrow resolved_at_start = RealThrow();
#endif

}  // namespace

bool StackTracesAvailable() {
#ifdef CVX_NO_THROW_HOOK
  return false;
#else
  return true;
#endif
}

TStackTrace LastExceptionStackTrace() {
  TStackTrace t;
  // Frame 0 is the hook itself.
  for (int i = 1; i < captured.count; ++i) t.frames.push_back(captured.frames[i]);
  return t;
}

void SetLastExceptionStackTrace(const TStackTrace& trace) {
  captured.count = 0;
  captured.frames[captured.count++] = nullptr;
  for (void* f : trace.frames) {
    if (captured.count == kMaxFrames) break;
    captured.frames[captured.count++] = f;
  }
}

}  // namespace foundation

#ifndef CVX_NO_THROW_HOOK
extern "C" [[noreturn]] void __cxa_throw(void* object, std::type_info* type, void (*destroy)(void*)) {
  foundation::captured.count = backtrace(foundation::captured.frames, foundation::kMaxFrames);
  foundation::RealThrow()(object, type, destroy);
  __builtin_unreachable();
}
#endif  // CVX_NO_THROW_HOOK
