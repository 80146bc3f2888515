#include "reports/identifiers/duplicate_marks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>

#include "analysis/parallel_loop.h"
#include "model/code_elements.h"
#include "model/pascal_type.h"
#include "reports/identifiers/duplicate_identifier_report.h"

namespace reports {

namespace {

using model::TAbsBaseElement;
using model::TAbsElement;
using model::TPascalType;
using TElements = std::vector<const TAbsElement*>;
// Element places as 4-byte numbers: a list of one an element is half the size.
using TGroup = std::span<const std::uint32_t>;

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

void MarkPairwise(const TElements& elements, TGroup group, bool overlapping, std::vector<char>& marks) {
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
void MarkAnyPartner(const TElements& elements, TGroup group, std::vector<char>& marks) {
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
  bool operator<(const TScopeKey& o) const {
    return Module != o.Module ? Module < o.Module : std::less<const void*>()(Scope, o.Scope);
  }
};

// A multimap in two flat arrays, filled, then sealed, then only read: one
// group's index is built from a few pushes an item instead of one node
// and one vector a key. Each key's values are added in ascending order
// (every index here adds them so), and they keep it: a plain sort of the
// pairs orders them as a stable sort by key would, without its buffer.
template <typename Key, typename Value>
class TFlatMultiMap {
 public:
  void Add(const Key& key, Value value) { pairs_.push_back({key, value}); }
  void Seal() {
    std::sort(pairs_.begin(), pairs_.end(), [](const auto& a, const auto& b) {
      return a.first < b.first || (!(b.first < a.first) && std::less<Value>()(a.second, b.second));
    });
    keys_.reserve(pairs_.size());
    values_.reserve(pairs_.size());
    for (const auto& [key, value] : pairs_) {
      keys_.push_back(key);
      values_.push_back(value);
    }
    pairs_ = {};
  }
  // The values of key, empty when it has none.
  std::span<const Value> Find(const Key& key) const {
    const auto [first, last] = std::equal_range(keys_.begin(), keys_.end(), key);
    return {values_.data() + (first - keys_.begin()), static_cast<std::size_t>(last - first)};
  }
  // Calls visit(key, values) once a key, in key order.
  template <typename Visit>
  void ForEachKey(Visit visit) const {
    for (std::size_t i = 0; i < keys_.size();) {
      std::size_t end = i + 1;
      while (end < keys_.size() && keys_[end] == keys_[i]) ++end;
      visit(keys_[i], std::span<const Value>(values_.data() + i, end - i));
      i = end;
    }
  }

 private:
  std::vector<std::pair<Key, Value>> pairs_;  // until Seal
  std::vector<Key> keys_;                     // sorted
  std::vector<Value> values_;                 // values_[i] belongs to keys_[i]
};

// One group's items (one name, one generic count) by what decides whether
// two scopes overlap. Lists at index 0 hold every item, at index 1 only
// those without an owner type: two owned items overlap by inheritance
// alone, never by module or scope.
class TOverlapIndex {
 public:
  TOverlapIndex(const TElements& elements, TGroup group);
  // Marks every item with a partner.
  void Mark(std::vector<char>& marks) const;

 private:
  // Items ordered by module, to list those of every other module.
  struct TByModule {
    std::vector<std::size_t> Items;
    std::vector<int> Modules;  // Modules[i]: the module of Items[i], ascending
  };
  using TScopeMap = TFlatMultiMap<TScopeKey, std::size_t>;

  void AddByModule(std::size_t item);
  void SortByModule(TByModule& list) const;
  // Calls try_list on lists that together hold every item whose scope
  // overlaps the item's; stops when it returns true.
  template <typename TryRange>
  void ForOverlapCandidates(std::size_t a, TryRange try_range) const;

  const TElements& elements_;
  TGroup group_;
  TFlatMultiMap<const TPascalType*, std::size_t> by_owner_;
  // Each owner type of the group under itself and each of its ancestors.
  TFlatMultiMap<const TPascalType*, const TPascalType*> descendants_;
  TByModule by_module_[2][2];  // [unowned only][interfaced only]
  TScopeMap within_[2];        // (module, scope): items with that scope among their own
  TScopeMap enclosed_by_[2];   // (module, enclosing): items directly in it
};

const TAbsBaseElement* Base(const TElements& elements, std::size_t i) { return model::AsBase(elements[i]); }

TOverlapIndex::TOverlapIndex(const TElements& elements, TGroup group) : elements_(elements), group_(group) {
  for (std::size_t b : group) {
    const TAbsBaseElement* e = Base(elements, b);
    const bool unowned = e->GetOwnerType() == nullptr;
    if (!unowned) by_owner_.Add(e->GetOwnerType(), b);
    AddByModule(b);
    for (int f = 0; f <= (unowned ? 1 : 0); ++f) {
      ForScopes(e, [&](const TAbsBaseElement* scope) { within_[f].Add({e->GetModuleIndex(), scope}, b); });
      enclosed_by_[f].Add({e->GetModuleIndex(), e->GetEnclosing()}, b);
    }
  }
  by_owner_.Seal();
  by_owner_.ForEachKey([&](const TPascalType* owner, std::span<const std::size_t>) {
    ForAncestors(owner, [&](const TPascalType* t) { descendants_.Add(t, owner); });
  });
  descendants_.Seal();
  for (int f = 0; f < 2; ++f) {
    within_[f].Seal();
    enclosed_by_[f].Seal();
  }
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
  std::vector<std::pair<int, std::size_t>> keyed;
  keyed.reserve(list.Items.size());
  for (std::size_t item : list.Items) keyed.push_back({Base(elements_, item)->GetModuleIndex(), item});
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  list.Modules.resize(keyed.size());
  for (std::size_t i = 0; i < keyed.size(); ++i) {
    list.Modules[i] = keyed[i].first;
    list.Items[i] = keyed[i].second;
  }
}

template <typename TryRange>
void TOverlapIndex::ForOverlapCandidates(std::size_t a, TryRange try_range) const {
  const TAbsBaseElement* e = Base(elements_, a);
  const TPascalType* owner = e->GetOwnerType();
  const int f = owner ? 1 : 0;
  const int module = e->GetModuleIndex();
  auto try_list = [&](std::span<const std::size_t> list) {
    return !list.empty() && try_range(list.data(), list.data() + list.size());
  };
  bool done = false;
  if (owner) {
    ForAncestors(owner, [&](const TPascalType* t) { done = done || try_list(by_owner_.Find(t)); });
    if (done) return;
    for (const TPascalType* t : descendants_.Find(owner))
      if (try_list(by_owner_.Find(t))) return;
  }
  // Other modules: one of the two declarations is in a unit's interface.
  const TByModule& other = by_module_[f][e->IsInterfaced() ? 0 : 1];
  const auto [own_first, own_last] = std::equal_range(other.Modules.begin(), other.Modules.end(), module);
  const std::size_t* items = other.Items.data();
  const std::size_t own_begin = static_cast<std::size_t>(own_first - other.Modules.begin());
  const std::size_t own_end = static_cast<std::size_t>(own_last - other.Modules.begin());
  if (try_range(items, items + own_begin) || try_range(items + own_end, items + other.Items.size())) return;
  // The same module: one declaration's scope encloses the other.
  const TByModule& same = by_module_[f][0];
  if (!e->GetEnclosing()) {
    const auto [first, last] = std::equal_range(same.Modules.begin(), same.Modules.end(), module);
    try_range(same.Items.data() + (first - same.Modules.begin()), same.Items.data() + (last - same.Modules.begin()));
    return;
  }
  if (try_list(within_[f].Find(TScopeKey{module, e->GetEnclosing()}))) return;
  if (try_list(enclosed_by_[f].Find(TScopeKey{module, nullptr}))) return;
  ForScopes(e, [&](const TAbsBaseElement* scope) {
    done = done || try_list(enclosed_by_[f].Find(TScopeKey{module, scope}));
  });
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

void MarkGroup(const TElements& elements, TGroup group, bool overlapping, std::vector<char>& marks) {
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
  // Only equal numbers of type parameters pair: the group by count, each
  // count's items in the group's order.
  std::vector<std::pair<int, std::uint32_t>> keyed;
  keyed.reserve(group.size());
  for (std::uint32_t i : group) keyed.push_back({Base(elements, i)->GetGenericParamCount(), i});
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::uint32_t> same;
  for (std::size_t i = 0; i < keyed.size();) {
    same.clear();
    std::size_t end = i;
    for (; end < keyed.size() && keyed[end].first == keyed[i].first; ++end) same.push_back(keyed[end].second);
    i = end;
    if (same.size() < 2) continue;
    if (!overlapping)
      MarkAnyPartner(elements, same, marks);
    else
      TOverlapIndex(elements, same).Mark(marks);
  }
}

// Groups of about this many items make one piece of the parallel marking:
// enough work a piece to outweigh handing it out.
constexpr std::size_t kPieceItems = 2048;
// Pieces a thread in one batch: the barrier at a batch's end costs little
// beside them.
constexpr std::size_t kPiecesPerThread = 8;

// The places of elements grouped by name id: items holds them by ascending
// id, each id's places ascending, and items[group_ends[g-1] .. group_ends[g])
// is group g.
void GroupByName(const TElements& elements, std::vector<std::uint32_t>& items,
                 std::vector<std::uint32_t>& group_ends) {
  const std::size_t count = elements.size();
  items.resize(count);
  group_ends.clear();
  if (count == 0) return;
  int low = elements[0]->GetNameId(), high = low;
  for (const TAbsElement* e : elements) {
    low = std::min(low, e->GetNameId());
    high = std::max(high, e->GetNameId());
  }
  const auto range = static_cast<std::size_t>(static_cast<std::int64_t>(high) - low + 1);
  if (range <= count) {
    // Ids close together: a counting sort, 4 bytes an id between them.
    std::vector<std::uint32_t> ends(range + 1, 0);
    for (const TAbsElement* e : elements) ++ends[static_cast<std::size_t>(e->GetNameId() - low) + 1];
    for (std::size_t r = 1; r <= range; ++r) ends[r] += ends[r - 1];
    for (std::size_t i = 0; i < count; ++i)
      items[ends[static_cast<std::size_t>(elements[i]->GetNameId() - low)]++] = static_cast<std::uint32_t>(i);
    // ends[r] is now one past id r's last place.
    std::uint32_t begin = 0;
    for (std::size_t r = 0; r < range; ++r) {
      if (ends[r] > begin) group_ends.push_back(ends[r]);
      begin = ends[r];
    }
    return;
  }
  // Name id and place make every entry distinct: a plain sort keeps the
  // places of one id in order without a stable sort's buffer.
  std::vector<std::pair<int, std::uint32_t>> by_name;
  by_name.reserve(count);
  for (std::size_t i = 0; i < count; ++i) by_name.push_back({elements[i]->GetNameId(), static_cast<std::uint32_t>(i)});
  std::sort(by_name.begin(), by_name.end());
  for (std::size_t i = 0; i < count; ++i) {
    items[i] = by_name[i].second;
    if (i + 1 == count || by_name[i + 1].first != by_name[i].first)
      group_ends.push_back(static_cast<std::uint32_t>(i + 1));
  }
}

}  // namespace

std::vector<char> MarkDuplicatePairs(const TElements& elements, bool overlapping, int threads) {
  return MarkDuplicatePairs(elements, overlapping, [threads] { return threads; });
}

std::vector<char> MarkDuplicatePairs(const TElements& elements, bool overlapping,
                                     const std::function<int()>& threads_now) {
  std::vector<char> marks(elements.size(), 0);
  // One group a name.
  std::vector<std::uint32_t> items, group_ends;
  GroupByName(elements, items, group_ends);
  // Pieces of whole groups. Groups are independent and a piece writes only
  // its own items' marks, so pieces may run at once in any order.
  std::vector<std::size_t> piece_ends;  // indexes into group_ends, exclusive
  std::size_t piece_start = 0;
  for (std::size_t g = 0; g < group_ends.size(); ++g)
    if (group_ends[g] - piece_start >= kPieceItems || g + 1 == group_ends.size()) {
      piece_ends.push_back(g + 1);
      piece_start = group_ends[g];
    }
  // The threads are counted again for each batch of pieces: a long report
  // starts while every thread is busy, and threads come free as others end.
  for (std::size_t next = 0; next < piece_ends.size();) {
    const int now = std::max(1, threads_now());
    const std::size_t batch = now == 1 ? 1 : kPiecesPerThread * static_cast<std::size_t>(now);
    const std::size_t end = std::min(piece_ends.size(), next + batch);
    analysis::ParallelFor(static_cast<int>(end - next), now, [&](int k, analysis::TLoopState&) {
      const std::size_t p = next + static_cast<std::size_t>(k);
      for (std::size_t g = p == 0 ? 0 : piece_ends[p - 1]; g < piece_ends[p]; ++g) {
        const std::size_t begin = g == 0 ? 0 : group_ends[g - 1];
        MarkGroup(elements, TGroup(items.data() + begin, group_ends[g] - begin), overlapping, marks);
      }
    });
    next = end;
  }
  return marks;
}

}  // namespace reports
