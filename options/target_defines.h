// The conditional symbols and version constants that a compiler target
// predefines (VERnnn, MSWINDOWS, CPUX64, UNICODE ... and the values of
// CompilerVersion and RTLVersion). The rows are a data file embedded in the
// program and read once; a correction is a change of that file only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace options {

struct TargetDefines {
  int target = -1;
  std::vector<std::string> symbols;  // upper case; the VERnnn symbols first
  double compiler_version = 0;       // 0: the compiler has no CompilerVersion
  double rtl_version = 0;            // 0: no RTLVersion
  // True when `symbol` is predefined, compared without letter case.
  bool Defines(std::string_view symbol) const;
};

// The row of a target 0..106; an empty row (target -1, no symbols) for any
// other id. Thread-safe: the table is read on first use and never changes.
const TargetDefines& GetTargetDefines(int target);

// Reads a table in the data-file form (every target once, in id order; the
// display name must match the target table). Raises EOwnHandledError naming
// `file_name` and the line for a malformed row. Used for the embedded table
// and by tests.
std::vector<TargetDefines> ParseTargetDefines(std::string_view text, std::string_view file_name);

}  // namespace options
