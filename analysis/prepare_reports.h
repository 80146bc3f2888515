// The passes that turn the parsed model into the one the reports read
// (TCodeHandler::PrepareForReports runs them in order). Each works on one
// element list or on the run's code structures. Where a pass relates
// elements of one list with each other, the list is bucketed by name id (and
// by owner-type ancestry) so the passes stay near-linear; inside a bucket
// the list (declaration) order is kept, so every result is the one a plain
// pairwise walk of the list gives.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "model/identifier_lists.h"
#include "model/code_structures.h"

namespace source {
class TSourceModuleList;
}

namespace analysis {

class TCodeHandler;

// The inheritance forest of the run's types (ancestor links), numbered in
// depth-first order so "a is b or an ancestor of b" is two comparisons.
// An ancestor cycle is cut where a walk meets it again.
class TInheritanceIndex {
 public:
  // Types of the Types list and the owner types of every listed element.
  explicit TInheritanceIndex(const model::TIdentifierLists& lists);
  bool Contains(const model::TPascalType* t) const { return number_.count(t) != 0; }
  // REQUIRES: Contains(t). Descendants of t (t included) are numbered
  // First(t) <= n < End(t).
  int First(const model::TPascalType* t) const { return number_.at(t).first; }
  int End(const model::TPascalType* t) const { return number_.at(t).second; }

 private:
  std::unordered_map<const model::TPascalType*, std::pair<int, int>> number_;
};

// Whether a module folder lies in the project: the project folder itself
// or, with subfolders, a folder below it (letter case ignored). A sibling
// folder whose name merely starts with the project folder's is outside.
bool FolderInProject(std::string_view folder, std::string_view project_folder, bool subfolders);
// Appends to third_party every interfaced element declared in a parsed
// module whose folder is not in the project (FolderInProject).
void DoFixThirdParty(const model::TIdList& list, model::TIdList& third_party, const source::TSourceModuleList& modules,
                     const std::string& project_folder, bool by_subfolders);
// Class-reference reads and sets of a member go to the same-named members
// of its owner type and of the owner's descendants.
void DoFixClassReferences(const model::TIdList& list, const TInheritanceIndex& types);
// Marks used (flag 76) the same-named members of descendants of the owners
// of members used through a class reference.
void DoAddDescendants(model::TIdList& list, const TInheritanceIndex& types);
// Reads of a virtual or dynamic method made inside its own class's other
// methods go to each override; abstract methods then lose their references.
void DoFixOverrides(model::TIdList& list, const model::TIdentifierLists& lists, const TInheritanceIndex& types);
// Marks used the overriding same-named methods of the ancestors and
// descendants of every virtual method (bp7: virtual or dynamic overrides).
void DoAddOverrides(model::TIdList& list, bool bp7, const TInheritanceIndex& types);
// Puts the read of an assignment such as X := X + 1 before its write.
void CheckRefs(model::TAbsElement& element);
// Drops Exit and raise locations after which code can still run or that
// end their block anyway; totally suppressed locations are left alone.
void InvalidateExitsAndRaises(source::ICodeLocationList& locations, const model::TCodeStructures& structures,
                              const model::TIdentifierLists& lists, const source::TSourceModuleList& modules);
// Spreads the references of field and property instances to their owners.
void FixStrucOwners(const model::TIdentifierLists& lists);

}  // namespace analysis
