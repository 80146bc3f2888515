#pragma once

// Finds the repeated lines of the reported modules: an assignment written
// twice in a row, the slip of a copied line. Each goes into the run's
// repeated-lines list as "module;line;text" (the line 0-based in the
// module's own file), which the model preparation cleans and the Warnings
// report reads.

#include <string_view>

namespace foundation {
class TAutoStringList;
}
namespace source {
class TSourceModuleList;
}

namespace analysis {

// The modules are searched on up to threads threads (as ParallelFor counts
// them); the list is the same whatever the count.
void CollectRepeatedLines(const source::TSourceModuleList& modules, foundation::TAutoStringList& lines,
                          int threads = 1);

// The line repeats an assignment whose second run changes nothing: one
// "Target := Value" statement, the value without a call's parentheses and
// without the target's own name (X := X + 1 twice is meant).
bool IsRepeatableAssignment(std::string_view text);

}  // namespace analysis
