// Helpers for the options tests: temporary folders and a short text form of
// a string list.
#pragma once

#include <string>

#include "foundation/auto_lists.h"
#include "tests/support/temp_dir.h"

namespace options::testing {

using test_support::TempDir;

// The entries joined by "|".
inline std::string Lines(const foundation::TAutoStringList& list) {
  std::string out;
  for (int i = 0; i < list.GetCount(); ++i) out += (i ? "|" : "") + list.GetString(i);
  return out;
}

}  // namespace options::testing
