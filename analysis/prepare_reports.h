// The passes that turn the parsed model into the one the reports read
// (TCodeHandler::PrepareForReports runs them in order). Each works on one
// element list or on the run's code structures. Where a pass relates
// elements of one list with each other, the list is bucketed by name id (and
// by owner-type ancestry) so the passes stay near-linear; inside a bucket
// the list (declaration) order is kept, so every result is the one a plain
// pairwise walk of the list gives.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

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
  // With threads, stretches of the lists are read side by side.
  explicit TInheritanceIndex(const model::TIdentifierLists& lists, int threads = 1, std::size_t stretch = 1 << 16);
  bool Contains(const model::TPascalType* t) const { return number_.count(t) != 0; }
  // REQUIRES: Contains(t). Descendants of t (t included) are numbered
  // First(t) <= n < End(t).
  int First(const model::TPascalType* t) const { return number_.at(t).first; }
  int End(const model::TPascalType* t) const { return number_.at(t).second; }
  // (First(t), End(t)); nullptr when the index does not hold t.
  const std::pair<int, int>* Find(const model::TPascalType* t) const {
    auto it = number_.find(t);
    return it == number_.end() ? nullptr : &it->second;
  }

 private:
  std::unordered_map<const model::TPascalType*, std::pair<int, int>> number_;
};

// The base elements of one member list grouped by name id, with the owner
// types of each group numbered densely in inheritance order (the
// descendants of a type, itself included, are one range). A group keeps list
// order; groups come in the order of their first element. The hierarchy
// passes add only references and flags, never elements or owners, so one
// bucketing serves them all. Holds positions into the list, which must
// neither grow nor shrink while the buckets are in use.
class TMemberBuckets {
 public:
  TMemberBuckets(const model::TIdList& list, const TInheritanceIndex& types);

  // One name group. Its members are numbered 0..Size()-1 in list order.
  class TBucket {
   public:
    std::size_t Size() const { return positions_.size(); }
    int Position(std::size_t k) const { return positions_[k]; }
    // Member k has an owner type the inheritance index holds.
    bool Known(std::size_t k) const { return owner_[k].index >= 0; }
    // Number of distinct known owner types.
    std::size_t TypeCount() const { return type_count_; }
    // Dense index of member k's owner; REQUIRES: Known(k).
    std::size_t Index(std::size_t k) const { return static_cast<std::size_t>(owner_[k].index); }
    // Dense range of the descendants of member k's owner; REQUIRES: Known(k).
    std::pair<std::size_t, std::size_t> Range(std::size_t k) const {
      return {static_cast<std::size_t>(owner_[k].index), static_cast<std::size_t>(owner_[k].range_end)};
    }
    // List positions of the members whose owner descends from (or is) the
    // owner of member k, in list order; REQUIRES: Known(k).
    std::vector<int> Descendants(std::size_t k) const;
    // Member k is used through a class reference (flag 74 or such a
    // reference); REQUIRES: Known(k). Once NoteViaClassReferences ran the
    // answers are kept, and SetViaClassReference records a reference added
    // since, so later passes need not scan the references again.
    bool ViaClassReference(const model::TIdList& list, std::size_t k) const;
    void NoteViaClassReferences(const model::TIdList& list);
    void SetViaClassReference(std::size_t k) { via_[k] = 1; }
    // The member index of a list position; REQUIRES: the position is a member.
    std::size_t MemberAt(int position) const;

   private:
    friend class TMemberBuckets;
    struct Owner {
      int index = -1;   // dense index of the owner type, -1 when not known
      int range_end = -1;
    };
    std::vector<int> positions_;
    std::vector<Owner> owner_;
    std::vector<int> by_index_;        // list positions sorted by owner index, then position
    std::vector<int> by_index_start_;  // by_index_ offset of each dense index, plus the end
    std::size_t type_count_ = 0;
    std::vector<char> via_;  // empty until NoteViaClassReferences
  };

  const model::TIdList& List() const { return list_; }
  const std::vector<TBucket>& Buckets() const { return buckets_; }
  std::vector<TBucket>& Buckets() { return buckets_; }

 private:
  const model::TIdList& list_;
  std::vector<TBucket> buckets_;
};

// Method bodies by owner type, for "inside the body of another method of
// the same class"; defined where the passes are.
class TOwnerBodies;

// Whether a module folder lies in the project: the project folder itself
// or, with subfolders, a folder below it (letter case ignored). A sibling
// folder whose name merely starts with the project folder's is outside.
bool FolderInProject(std::string_view folder, std::string_view project_folder, bool subfolders);
// Whether a parsed module's folder is in the project (FolderInProject),
// worked out once per module however many lists ask. Holds the module list,
// which must outlive it.
class TProjectModules {
 public:
  TProjectModules(const source::TSourceModuleList& modules, std::string project_folder, bool by_subfolders);
  bool Belongs(int module_index);

 private:
  const source::TSourceModuleList& modules_;
  std::string project_folder_;
  bool by_subfolders_;
  std::vector<signed char> inside_;  // per module index: -1 not yet asked, else 0 or 1
};
// Appends to third_party every interfaced element declared in a parsed
// module whose folder is not in the project.
void DoFixThirdParty(const model::TIdList& list, model::TIdList& third_party, TProjectModules& project);
// Class-reference reads and sets of a member go to the same-named members
// of its owner type and of the owner's descendants.
void DoFixClassReferences(TMemberBuckets& members);
// Marks used (flag 76) the same-named members of descendants of the owners
// of members used through a class reference.
void DoAddDescendants(const TMemberBuckets& members);
// Reads of a virtual or dynamic method made inside its own class's other
// methods go to each override; abstract methods then lose their references.
void DoFixOverrides(const TMemberBuckets& members, const TOwnerBodies& bodies);
// Marks used the overriding same-named methods of the ancestors and
// descendants of every virtual method (bp7: virtual or dynamic overrides).
void DoAddOverrides(const TMemberBuckets& members, bool bp7);
// Puts the read of an assignment such as X := X + 1 before its write.
void CheckRefs(model::TAbsElement& element);
// Drops Exit and raise locations after which code can still run or that
// end their block anyway; totally suppressed locations are left alone.
void InvalidateExitsAndRaises(source::ICodeLocationList& locations, const model::TCodeStructures& structures,
                              const model::TIdentifierLists& lists, const source::TSourceModuleList& modules);
// Spreads the references of field and property instances to their owners.
void FixStrucOwners(const model::TIdentifierLists& lists);

}  // namespace analysis
