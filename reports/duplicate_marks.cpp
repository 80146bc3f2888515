#include "reports/duplicate_marks.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <unordered_map>
#include <utility>

#include "model/code_elements.h"
#include "model/pascal_type.h"
#include "reports/duplicate_identifier_report.h"

namespace reports {

namespace {

using model::TAbsBaseElement;
using model::TAbsElement;
using model::TPascalType;
using TElements = std::vector<const TAbsElement*>;
using TGroup = std::vector<std::size_t>;

// Up to this size a group tries every pair: cheaper than building indexes.
constexpr std::size_t kPairwiseGroupSize = 16;
// The ancestor and enclosing-scope walks of the pair test stop here too.
constexpr int kMaxChain = 4096;

bool IsValid(const TElements& elements, std::size_t a, std::size_t b, bool overlapping) {
  return TDuplicateIdentifierReport::IsValidDuplicate(elements[a], elements[b], overlapping);
}

template <typename Visit>
void ForAncestors(const TPascalType* type, Visit visit) {
  for (int depth = 0; type && depth < kMaxChain; ++depth, type = type->GetAncestor()) visit(type);
}

// The element itself, then its enclosing scopes outwards.
template <typename Visit>
void ForScopes(const TAbsBaseElement* e, Visit visit) {
  for (int depth = 0; e && depth < kMaxChain; ++depth, e = e->GetEnclosing()) visit(e);
}

void MarkPairwise(const TElements& elements, const TGroup& group, bool overlapping, std::vector<char>& marks) {
  for (std::size_t i = 1; i < group.size(); ++i)
    for (std::size_t j = 0; j < i; ++j) {
      const std::size_t a = group[i], b = group[j];
      if (marks[a] && marks[b]) continue;  // the pair can mark nothing more
      if (IsValid(elements, a, b, overlapping)) marks[a] = marks[b] = 1;
    }
}

// Without the scope test every pair of one generic count is valid but an
// interface member and its implementation: an item's search fails only on
// such pairs before it finds a partner.
void MarkAnyPartner(const TElements& elements, const TGroup& group, std::vector<char>& marks) {
  for (std::size_t a : group) {
    if (marks[a]) continue;
    for (std::size_t b : group)
      if (b != a && IsValid(elements, a, b, false)) {
        marks[a] = marks[b] = 1;
        break;
      }
  }
}

struct TScopeKey {
  int Module;
  const TAbsBaseElement* Scope;
  bool operator==(const TScopeKey&) const = default;
};
struct TScopeKeyHash {
  std::size_t operator()(const TScopeKey& k) const {
    return std::hash<const void*>()(k.Scope) * 31 + static_cast<std::size_t>(k.Module);
  }
};

// One group's items (one name, one generic count) by what decides whether
// two scopes overlap. Lists at index 0 hold every item, at index 1 only
// those without an owner type: two owned items overlap by inheritance
// alone, never by module or scope.
class TOverlapIndex {
 public:
  TOverlapIndex(const TElements& elements, const TGroup& group);
  // Marks every item with a partner.
  void Mark(std::vector<char>& marks) const;

 private:
  // Items ordered by module, with each module's range, to list those of
  // every other module.
  struct TByModule {
    TGroup Items;
    std::unordered_map<int, std::pair<std::size_t, std::size_t>> Range;
  };
  using TScopeMap = std::unordered_map<TScopeKey, TGroup, TScopeKeyHash>;

  void AddByModule(std::size_t item);
  void SortByModule(TByModule& list) const;
  // Calls try_list on lists that together hold every item whose scope
  // overlaps the item's; stops when it returns true.
  template <typename TryRange>
  void ForOverlapCandidates(std::size_t a, TryRange try_range) const;

  const TElements& elements_;
  const TGroup& group_;
  std::unordered_map<const TPascalType*, TGroup> by_owner_;
  // Each owner type of the group under itself and each of its ancestors.
  std::unordered_map<const TPascalType*, std::vector<const TPascalType*>> descendants_;
  TByModule by_module_[2][2];  // [unowned only][interfaced only]
  TScopeMap within_[2];        // (module, scope): items with that scope among their own
  TScopeMap enclosed_by_[2];   // (module, enclosing): items directly in it
};

const TAbsBaseElement* Base(const TElements& elements, std::size_t i) { return model::AsBase(elements[i]); }

TOverlapIndex::TOverlapIndex(const TElements& elements, const TGroup& group) : elements_(elements), group_(group) {
  for (std::size_t b : group) {
    const TAbsBaseElement* e = Base(elements, b);
    const bool unowned = e->GetOwnerType() == nullptr;
    if (!unowned) by_owner_[e->GetOwnerType()].push_back(b);
    AddByModule(b);
    for (int f = 0; f <= (unowned ? 1 : 0); ++f) {
      ForScopes(e, [&](const TAbsBaseElement* scope) { within_[f][{e->GetModuleIndex(), scope}].push_back(b); });
      enclosed_by_[f][{e->GetModuleIndex(), e->GetEnclosing()}].push_back(b);
    }
  }
  for (const auto& [owner, items] : by_owner_)
    ForAncestors(owner, [&](const TPascalType* t) { descendants_[t].push_back(owner); });
  for (auto& lists : by_module_)
    for (TByModule& list : lists) SortByModule(list);
}

void TOverlapIndex::AddByModule(std::size_t item) {
  const TAbsBaseElement* e = Base(elements_, item);
  const bool unowned = e->GetOwnerType() == nullptr;
  for (int f = 0; f <= (unowned ? 1 : 0); ++f)
    for (int i = 0; i <= (e->IsInterfaced() ? 1 : 0); ++i) by_module_[f][i].Items.push_back(item);
}

void TOverlapIndex::SortByModule(TByModule& list) const {
  std::stable_sort(list.Items.begin(), list.Items.end(), [this](std::size_t a, std::size_t b) {
    return Base(elements_, a)->GetModuleIndex() < Base(elements_, b)->GetModuleIndex();
  });
  for (std::size_t i = 0; i < list.Items.size(); ++i) {
    auto [it, added] = list.Range.try_emplace(Base(elements_, list.Items[i])->GetModuleIndex(), i, i + 1);
    if (!added) it->second.second = i + 1;
  }
}

template <typename TryRange>
void TOverlapIndex::ForOverlapCandidates(std::size_t a, TryRange try_range) const {
  const TAbsBaseElement* e = Base(elements_, a);
  const TPascalType* owner = e->GetOwnerType();
  const int f = owner ? 1 : 0;
  const int module = e->GetModuleIndex();
  auto try_list = [&](const TGroup& list) { return try_range(list.data(), list.data() + list.size()); };
  auto try_found = [&](const auto& map, const auto& key) {
    auto it = map.find(key);
    return it != map.end() && try_list(it->second);
  };
  bool done = false;
  if (owner) {
    ForAncestors(owner, [&](const TPascalType* t) { done = done || try_found(by_owner_, t); });
    if (done) return;
    if (auto it = descendants_.find(owner); it != descendants_.end())
      for (const TPascalType* t : it->second)
        if (try_found(by_owner_, t)) return;
  }
  // Other modules: one of the two declarations is in a unit's interface.
  const TByModule& other = by_module_[f][e->IsInterfaced() ? 0 : 1];
  const auto own = other.Range.find(module);
  const std::size_t* items = other.Items.data();
  if (own == other.Range.end()) {
    if (try_list(other.Items)) return;
  } else if (try_range(items, items + own->second.first) ||
             try_range(items + own->second.second, items + other.Items.size())) {
    return;
  }
  // The same module: one declaration's scope encloses the other.
  const TByModule& same = by_module_[f][0];
  if (!e->GetEnclosing()) {
    if (auto it = same.Range.find(module); it != same.Range.end())
      try_range(same.Items.data() + it->second.first, same.Items.data() + it->second.second);
    return;
  }
  if (try_found(within_[f], TScopeKey{module, e->GetEnclosing()})) return;
  if (try_found(enclosed_by_[f], TScopeKey{module, nullptr})) return;
  ForScopes(e, [&](const TAbsBaseElement* scope) { done = done || try_found(enclosed_by_[f], TScopeKey{module, scope}); });
}

void TOverlapIndex::Mark(std::vector<char>& marks) const {
  for (std::size_t a : group_) {
    if (marks[a]) continue;
    ForOverlapCandidates(a, [&](const std::size_t* begin, const std::size_t* end) {
      for (const std::size_t* b = begin; b != end; ++b)
        if (*b != a && IsValid(elements_, a, *b, true)) {
          marks[a] = marks[*b] = 1;
          return true;
        }
      return false;
    });
  }
}

void MarkGroup(const TElements& elements, const TGroup& group, bool overlapping, std::vector<char>& marks) {
  if (group.size() <= kPairwiseGroupSize) {
    MarkPairwise(elements, group, overlapping, marks);
    return;
  }
  // A module, or an element without a scope, pairs with every other.
  for (std::size_t i : group) {
    const TAbsBaseElement* e = Base(elements, i);
    if (!e || e->IsModule()) {
      for (std::size_t j : group) marks[j] = 1;
      return;
    }
  }
  // Only equal numbers of type parameters pair.
  std::map<int, TGroup> by_count;
  for (std::size_t i : group) by_count[Base(elements, i)->GetGenericParamCount()].push_back(i);
  for (const auto& [count, same] : by_count) {
    if (same.size() < 2) continue;
    if (!overlapping)
      MarkAnyPartner(elements, same, marks);
    else
      TOverlapIndex(elements, same).Mark(marks);
  }
}

}  // namespace

std::vector<char> MarkDuplicatePairs(const TElements& elements, bool overlapping) {
  std::vector<char> marks(elements.size(), 0);
  std::unordered_map<int, TGroup> by_name;
  by_name.reserve(elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i) by_name[elements[i]->GetNameId()].push_back(i);
  // Groups are independent: their order does not change a mark.
  for (const auto& [name, group] : by_name) MarkGroup(elements, group, overlapping, marks);
  return marks;
}

}  // namespace reports
