// Declarations that an include file brings into several modules. Each module
// that includes the file declares its own copy of every name in it; for the
// rules that judge use (never used, used only in its unit) the copies are
// one declaration: used when any copy is, and named once, at the include
// file's line.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/element.h"

namespace model {

class TIncludeCopies {
 public:
  // Notes a declaration whose line lies in an include file: the file's path
  // and the 1-based line there. Elements of one path, line, name, element
  // class and owner name are copies of one declaration. Add the elements in
  // module order (then list order); module_reported says whether the
  // element's module is reported.
  void Add(const TAbsBaseElement* element, std::string_view file_path, int real_line, bool module_reported);
  // Ends the adding: keeps the groups of more than one copy.
  void Finish();
  void Clear();

  // The copies of e's declaration, e among them, in the order they were
  // added; empty when e is declared once.
  std::span<const TAbsBaseElement* const> CopiesOf(const TAbsBaseElement* e) const;
  // e is the copy whose findings stand for the declaration: the first copy
  // in a reported module, or e itself when it has no copies.
  bool IsReportedCopy(const TAbsBaseElement* e) const;
  // For a rule over e's declaration: visits every copy (e alone when it has
  // none) when e is the reported copy and returns true; visits nothing and
  // returns false for the other copies, whose findings e's stand for.
  template <typename Visit>
  bool ForEachCopy(const TAbsBaseElement* e, Visit visit) const {
    auto at = group_of_.find(e);
    if (at == group_of_.end()) {
      visit(e);
      return true;
    }
    const TGroup& group = groups_[static_cast<std::size_t>(at->second)];
    if (group.reported != e) return false;
    for (const TAbsBaseElement* copy : group.copies) visit(copy);
    return true;
  }
  int GroupCount() const { return static_cast<int>(groups_.size()); }
  // An empty set, for a run without one.
  static const TIncludeCopies& None();

 private:
  struct TGroup {
    std::vector<const TAbsBaseElement*> copies;
    const TAbsBaseElement* reported = nullptr;
  };
  struct TKey {
    int file, line, name, element_class, owner_name;
    bool operator==(const TKey&) const = default;
  };
  struct THash {
    std::size_t operator()(const TKey& k) const;
  };
  std::unordered_map<std::string, int> file_ids_;
  std::unordered_map<TKey, int, THash> group_of_key_;
  std::vector<TGroup> groups_;
  std::unordered_map<const TAbsBaseElement*, int> group_of_;  // copies only, after Finish
};

}  // namespace model
