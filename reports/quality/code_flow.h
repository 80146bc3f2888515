#pragma once

// Which statements of a routine certainly ran before another one, read from
// the control statements the parser records (no syntax tree is kept). A
// statement inside an if, case branch or loop body may have been skipped; one
// in either part of a try..finally statement ran whenever the code after the
// statement is reached, since a raise, Exit or Break in it leaves that code
// too. Made once per report body; the queries are binary searches.

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "source/code_location.h"

namespace model {
class TCodeStructures;
class TStructure;
}

namespace reports {

class TCodeFlow {
 public:
  explicit TCodeFlow(const model::TCodeStructures& structures);

  // Whenever later is reached, earlier ran before on the way there. Both lie
  // in one routine, earlier not after later; goto jumps are not seen, so
  // callers leave out routines with labels. False when the structures do not
  // tell.
  bool AlwaysRunsBefore(source::TCodeLocation earlier, source::TCodeLocation later) const;
  // The same for a whole statement, such as a for loop, that ends before later.
  bool StatementRunsBefore(const model::TStructure& statement, source::TCodeLocation later) const;
  // The statement and later lie in parts of one statement of which only one
  // runs (the then and else part of an if, two case branches): on the way to
  // later the statement did not run.
  bool InExclusiveParts(const model::TStructure& statement, source::TCodeLocation later) const;
  // The innermost structure holding the location; nullptr at the routine's
  // top level. found is false when the recorded lines cannot tell (several
  // statements share a line).
  const model::TStructure* Innermost(source::TCodeLocation location, bool& found) const;

 private:
  bool ChainRunsBefore(const model::TStructure* first, source::TCodeLocation earlier,
                       source::TCodeLocation later) const;
  std::vector<std::vector<const model::TStructure*>> by_module_;  // by start line, outer first
};

}  // namespace reports

namespace model {
class TAbsSubprog;
class TIdentifierLists;
}

namespace reports {

// The routines that hold a label: a goto may jump back over any statement,
// so the order of their statements says nothing certain.
std::unordered_set<const model::TAbsSubprog*> RoutinesWithLabels(const model::TIdentifierLists& lists);

}  // namespace reports
