#pragma once

// Finds which identifiers of a report's list have a duplicate partner: a
// same-named element with which TDuplicateIdentifierReport::IsValidDuplicate
// holds. Large name groups are indexed by what that test looks at (owner
// type and its ancestors, module, interface scope, enclosing scopes), so an
// item's possible partners are looked up, not found by trying every pair.

#include <functional>
#include <vector>

namespace model {
class TAbsElement;
}

namespace reports {

// One mark per element, in the elements' order: 1 when some other element
// of its name id forms a valid duplicate pair with it. Name groups are
// marked on up to threads threads (as analysis::ParallelFor counts them);
// the marks never depend on the count.
std::vector<char> MarkDuplicatePairs(const std::vector<const model::TAbsElement*>& elements, bool overlapping,
                                     int threads = 1);
// The same marks, with the thread count asked again before each batch of
// name groups (the run's idle threads change while a report runs).
std::vector<char> MarkDuplicatePairs(const std::vector<const model::TAbsElement*>& elements, bool overlapping,
                                     const std::function<int()>& threads_now);

}  // namespace reports
