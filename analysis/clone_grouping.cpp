#include "analysis/clone_grouping.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <queue>
#include <tuple>
#include <utility>

#include "analysis/parallel_loop.h"

namespace analysis {

namespace {

std::uint64_t Mix(std::uint64_t h, std::uint64_t x) {
  h = (h ^ x) * 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 29);
}

std::int32_t StatementTokens(const TCloneSub& s) {
  return s.Statements.back().LastToken - s.Statements.front().FirstToken + 1;
}

std::uint64_t RunHash(const TCloneSub& s, const TCloneTokenArray& tokens) {
  std::uint64_t h = Mix(static_cast<std::uint64_t>(s.TokenCount()), s.Statements.size());
  for (const TCloneStatement& st : s.Statements) h = Mix(h, static_cast<std::uint64_t>(st.TokenCount()));
  const std::int32_t last = s.Statements.back().LastToken;
  for (std::int32_t k = s.Statements.front().FirstToken; k <= last; ++k)
    h = Mix(h, tokens[static_cast<std::size_t>(k)]);
  return h;
}

bool SameRun(const TCloneSub& a, const TCloneSub& b, const TCloneTokenArray& tokens) {
  if (a.TokenCount() != b.TokenCount() || a.Statements.size() != b.Statements.size()) return false;
  for (std::size_t k = 0; k < a.Statements.size(); ++k)
    if (a.Statements[k].TokenCount() != b.Statements[k].TokenCount()) return false;
  const auto from_a = tokens.begin() + a.Statements.front().FirstToken;
  const auto from_b = tokens.begin() + b.Statements.front().FirstToken;
  return std::equal(from_a, from_a + StatementTokens(a), from_b);
}

long long PairsOf(long long n) { return n * (n - 1) / 2; }

}  // namespace

void TCloneGroups::Build(std::vector<TCloneModule>& modules, const TCloneTokenArray& tokens, int threads,
                         TCompare compare, TCancelled cancelled) {
  compare_ = std::move(compare);
  cancelled_ = std::move(cancelled);
  threads_ = threads;
  subs_.clear();
  entry_of_.clear();
  entry_start_.clear();
  for (std::size_t e = 0; e < modules.size(); ++e) {
    entry_start_.push_back(static_cast<int>(subs_.size()));
    for (TCloneSub& s : modules[e].Subs) {
      subs_.push_back(&s);
      entry_of_.push_back(static_cast<int>(e));
    }
  }
  entry_start_.push_back(static_cast<int>(subs_.size()));
  Classify(tokens);
  Count();
}

void TCloneGroups::Classify(const TCloneTokenArray& tokens) {
  const int n = static_cast<int>(subs_.size());
  std::vector<std::pair<std::uint64_t, int>> keyed;
  keyed.reserve(subs_.size());
  for (int g = 0; g < n; ++g) {
    const TCloneSub& s = *subs_[static_cast<std::size_t>(g)];
    if (s.Statements.empty() || s.TokenCount() <= 0) continue;
    keyed.emplace_back(RunHash(s, tokens), g);
  }
  std::sort(keyed.begin(), keyed.end());
  // Within one hash, a sub joins the first class whose first member has
  // the same run; that first member is the class's lowest sub number.
  class_of_.assign(subs_.size(), kNone);
  std::vector<int> first_member;  // by provisional class
  std::vector<int> run_classes;
  for (std::size_t i = 0; i < keyed.size();) {
    std::size_t end = i;
    while (end < keyed.size() && keyed[end].first == keyed[i].first) ++end;
    run_classes.clear();
    for (; i < end; ++i) {
      const int g = keyed[i].second;
      int found = kNone;
      for (int c : run_classes)
        if (SameRun(*subs_[static_cast<std::size_t>(first_member[static_cast<std::size_t>(c)])],
                    *subs_[static_cast<std::size_t>(g)], tokens)) {
          found = c;
          break;
        }
      if (found == kNone) {
        found = static_cast<int>(first_member.size());
        first_member.push_back(g);
        run_classes.push_back(found);
      }
      class_of_[static_cast<std::size_t>(g)] = found;
    }
  }
  // Classes numbered by their first member, members in sub order.
  const int nc = static_cast<int>(first_member.size());
  std::vector<int> order(static_cast<std::size_t>(nc)), renumber(static_cast<std::size_t>(nc));
  for (int c = 0; c < nc; ++c) order[static_cast<std::size_t>(c)] = c;
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return first_member[static_cast<std::size_t>(a)] < first_member[static_cast<std::size_t>(b)];
  });
  for (int c = 0; c < nc; ++c) renumber[static_cast<std::size_t>(order[static_cast<std::size_t>(c)])] = c;
  classes_.assign(static_cast<std::size_t>(nc), TClass{0, 0, 0, 0, 0, false});
  for (int& c : class_of_)
    if (c != kNone) c = renumber[static_cast<std::size_t>(c)], ++classes_[static_cast<std::size_t>(c)].count;
  int at = 0;
  for (TClass& c : classes_) c.first = at, at += c.count + 1;
  members_.assign(static_cast<std::size_t>(at), kEnd);
  member_slot_.assign(subs_.size(), kNone);
  std::vector<int> filled(static_cast<std::size_t>(nc), 0);
  for (int g = 0; g < n; ++g) {
    const int c = class_of_[static_cast<std::size_t>(g)];
    if (c == kNone) continue;
    TClass& k = classes_[static_cast<std::size_t>(c)];
    const int slot = k.first + filled[static_cast<std::size_t>(c)]++;
    members_[static_cast<std::size_t>(slot)] = g;
    member_slot_[static_cast<std::size_t>(g)] = slot;
    if (slot == k.first) {
      const TCloneSub& s = *subs_[static_cast<std::size_t>(g)];
      k.tokens = s.TokenCount();
      k.statement_tokens = StatementTokens(s);
    }
  }
}

const TCloneSub& TCloneGroups::Rep(int cls) const {
  return *subs_[static_cast<std::size_t>(members_[static_cast<std::size_t>(classes_[static_cast<std::size_t>(cls)].first)])];
}

int TCloneGroups::LastEntry(int cls) const {
  const TClass& c = classes_[static_cast<std::size_t>(cls)];
  return entry_of_[static_cast<std::size_t>(members_[static_cast<std::size_t>(c.first + c.count - 1)])];
}

int TCloneGroups::Similar(int a, int b) const {
  const TClass& ka = classes_[static_cast<std::size_t>(a)];
  if (a == b) return ka.self_similar ? 0 : kNone;
  // The summed distance is at least the difference of the statement
  // tokens.
  const TClass& kb = classes_[static_cast<std::size_t>(b)];
  const double longer = static_cast<double>(std::max(ka.tokens, kb.tokens));
  if (std::abs(ka.statement_tokens - kb.statement_tokens) > std::lround(kCloneDifferenceLimit * longer)) return kNone;
  return compare_(Rep(a), Rep(b));
}

long long TCloneGroups::SameEntryPairs(int a, int b) const {
  const TClass* x = &classes_[static_cast<std::size_t>(a)];
  const TClass* y = &classes_[static_cast<std::size_t>(b)];
  if (x->count > y->count) std::swap(x, y);
  const int* xs = members_.data() + x->first;
  const int* ys = members_.data() + y->first;
  long long total = 0;
  for (int k = 0; k < x->count;) {
    const int e = entry_of_[static_cast<std::size_t>(xs[k])];
    int j = k;
    while (j < x->count && entry_of_[static_cast<std::size_t>(xs[j])] == e) ++j;
    const int* from = std::lower_bound(ys, ys + y->count, entry_start_[static_cast<std::size_t>(e)]);
    const int* to = std::lower_bound(from, ys + y->count, entry_start_[static_cast<std::size_t>(e) + 1]);
    total += static_cast<long long>(j - k) * (to - from);
    k = j;
  }
  return total;
}

void TCloneGroups::Count() {
  const int nc = static_cast<int>(classes_.size());
  for (int c = 0; c < nc; ++c) {
    TClass& k = classes_[static_cast<std::size_t>(c)];
    k.self_similar = compare_(Rep(c), Rep(c)) >= 0;
    spread_ = std::max(spread_, k.tokens - k.statement_tokens);
  }
  order_.resize(static_cast<std::size_t>(nc));
  for (int c = 0; c < nc; ++c) order_[static_cast<std::size_t>(c)] = c;
  std::sort(order_.begin(), order_.end(), [&](int a, int b) {
    const TClass& ka = classes_[static_cast<std::size_t>(a)];
    const TClass& kb = classes_[static_cast<std::size_t>(b)];
    return std::tie(ka.statement_tokens, a) < std::tie(kb.statement_tokens, b);
  });
  for (int r = 0; r < nc; ++r) classes_[static_cast<std::size_t>(order_[static_cast<std::size_t>(r)])].order = r;
  // Each pair of classes once, from the one with fewer statement tokens: a
  // pair whose statement tokens differ by more than its limit cannot be
  // similar, and the limit grows by at most one for each further token, so
  // a row ends at the first such partner. The limit is taken for the
  // largest token count a partner can have.
  struct TRowCount {
    long long same_entry = 0, all = 0;
  };
  std::vector<TRowCount> rows(static_cast<std::size_t>(nc));
  nearest_.assign(static_cast<std::size_t>(nc), TNearest());
  partner_in_entry_ = std::vector<std::atomic<bool>>(static_cast<std::size_t>(nc));
  nearest_locks_ = std::make_unique<std::mutex[]>(kNearestLocks);
  ParallelFor(nc, threads_, [&](int r, TLoopState& state) {
    const int a = order_[static_cast<std::size_t>(r)];
    const TClass& ka = classes_[static_cast<std::size_t>(a)];
    const TCloneSub& rep_a = Rep(a);
    TRowCount& row = rows[static_cast<std::size_t>(r)];
    for (int q = r + 1; q < nc; ++q) {
      if ((q & 1023) == 0 && Cancelled()) {
        state.Stop();
        return;
      }
      const int b = order_[static_cast<std::size_t>(q)];
      const TClass& kb = classes_[static_cast<std::size_t>(b)];
      const double reach = static_cast<double>(std::max(ka.tokens, kb.statement_tokens + spread_));
      if (kb.statement_tokens - ka.statement_tokens > std::lround(kCloneDifferenceLimit * reach)) break;
      if (compare_(rep_a, Rep(b)) < 0) continue;
      Offer(a, b);
      Offer(b, a);
      const long long same = SameEntryPairs(a, b);
      if (same > 0) {
        partner_in_entry_[static_cast<std::size_t>(a)].store(true, std::memory_order_relaxed);
        partner_in_entry_[static_cast<std::size_t>(b)].store(true, std::memory_order_relaxed);
      }
      row.same_entry += same;
      row.all += static_cast<long long>(ka.count) * kb.count;
    }
  });
  long long same_entry = 0, all = 0;
  for (const TRowCount& row : rows) same_entry += row.same_entry, all += row.all;
  for (int c = 0; c < nc; ++c) {
    const TClass& k = classes_[static_cast<std::size_t>(c)];
    if (!k.self_similar) continue;
    all += PairsOf(k.count);
    for (int i = 0; i < k.count;) {
      const int e = entry_of_[static_cast<std::size_t>(members_[static_cast<std::size_t>(k.first + i)])];
      int j = i;
      while (j < k.count && entry_of_[static_cast<std::size_t>(members_[static_cast<std::size_t>(k.first + j)])] == e) ++j;
      same_entry += PairsOf(j - i);
      if (j - i > 1) partner_in_entry_[static_cast<std::size_t>(c)].store(true, std::memory_order_relaxed);
      i = j;
    }
  }
  // Overload siblings (same name, same owner, both overload) are never
  // compared within their module.
  long long siblings = 0;
  std::vector<int> overloads, classes;
  const int entries = static_cast<int>(entry_start_.size()) - 1;
  for (int e = 0; e < entries; ++e) {
    overloads.clear();
    for (int g = entry_start_[static_cast<std::size_t>(e)]; g < entry_start_[static_cast<std::size_t>(e) + 1]; ++g)
      if (class_of_[static_cast<std::size_t>(g)] != kNone && subs_[static_cast<std::size_t>(g)]->Subprogram->IsOverload())
        overloads.push_back(g);
    const auto owner = [](const model::TAbsSubprog* s) { return reinterpret_cast<std::uintptr_t>(s->GetOwnerLink()); };
    std::sort(overloads.begin(), overloads.end(), [&](int a, int b) {
      const model::TAbsSubprog* x = subs_[static_cast<std::size_t>(a)]->Subprogram;
      const model::TAbsSubprog* y = subs_[static_cast<std::size_t>(b)]->Subprogram;
      return std::make_tuple(x->GetNameId(), owner(x), a) < std::make_tuple(y->GetNameId(), owner(y), b);
    });
    for (std::size_t i = 0; i < overloads.size();) {
      std::size_t end = i + 1;
      while (end < overloads.size() && OverloadSiblings(overloads[i], overloads[end])) ++end;
      classes.clear();
      for (std::size_t k = i; k < end; ++k) classes.push_back(class_of_[static_cast<std::size_t>(overloads[k])]);
      std::sort(classes.begin(), classes.end());
      // Runs of one class, then every two runs.
      std::vector<std::pair<int, long long>> runs;
      for (int c : classes)
        if (runs.empty() || runs.back().first != c) runs.push_back({c, 1});
        else ++runs.back().second;
      for (std::size_t x = 0; x < runs.size(); ++x) {
        if (Similar(runs[x].first, runs[x].first) >= 0) siblings += PairsOf(runs[x].second);
        for (std::size_t y = x + 1; y < runs.size(); ++y)
          if (Similar(runs[x].first, runs[y].first) >= 0) siblings += runs[x].second * runs[y].second;
      }
      i = end;
    }
  }
  intra_count_ = same_entry - siblings;
  inter_count_ = all - same_entry;
}

int TCloneGroups::TNearest::Bound() const {
  if (!truncated) return kEnd;
  int bound = 0;
  for (int k = 0; k < count; ++k) bound = std::max(bound, items[k].first);
  return bound;
}

int TCloneGroups::FirstAfterEntryOf(int cls, int other) const {
  const TClass& c = classes_[static_cast<std::size_t>(cls)];
  const int first_entry = entry_of_[static_cast<std::size_t>(members_[static_cast<std::size_t>(classes_[static_cast<std::size_t>(other)].first)])];
  const auto begin = members_.begin() + c.first;
  return *std::lower_bound(begin, begin + c.count, entry_start_[static_cast<std::size_t>(first_entry) + 1]);
}

void TCloneGroups::Offer(int cls, int other) {
  const int value = FirstAfterEntryOf(other, cls);
  if (value == kEnd) return;  // never a partner across entries
  std::lock_guard<std::mutex> guard(nearest_locks_[static_cast<std::size_t>(cls % kNearestLocks)]);
  TNearest& n = nearest_[static_cast<std::size_t>(cls)];
  if (n.count < kNearest) {
    n.items[n.count++] = {value, other};
    return;
  }
  n.truncated = true;
  auto* largest = std::max_element(n.items, n.items + kNearest);
  if (value < largest->first) *largest = {value, other};
}

void TCloneGroups::PartnersAfter(int cls, int entry, std::vector<int>& out) const {
  out.clear();
  const TClass& k = classes_[static_cast<std::size_t>(cls)];
  if (k.self_similar && LastEntry(cls) > entry) out.push_back(cls);
  const TCloneSub& rep = Rep(cls);
  auto consider = [&](int other) {
    if (LastEntry(other) > entry && compare_(rep, Rep(other)) >= 0) out.push_back(other);
  };
  const int nc = static_cast<int>(order_.size());
  // Later by statement tokens: as in Count. Earlier: a partner has at
  // most as many tokens as cls has statement tokens plus the spread.
  for (int q = k.order + 1; q < nc; ++q) {
    const int b = order_[static_cast<std::size_t>(q)];
    const TClass& kb = classes_[static_cast<std::size_t>(b)];
    const double reach = static_cast<double>(std::max(k.tokens, kb.statement_tokens + spread_));
    if (kb.statement_tokens - k.statement_tokens > std::lround(kCloneDifferenceLimit * reach)) break;
    consider(b);
  }
  const double reach = static_cast<double>(std::max(k.tokens, k.statement_tokens + spread_));
  const long limit = std::lround(kCloneDifferenceLimit * reach);
  for (int q = k.order - 1; q >= 0; --q) {
    const int b = order_[static_cast<std::size_t>(q)];
    if (k.statement_tokens - classes_[static_cast<std::size_t>(b)].statement_tokens > limit) break;
    consider(b);
  }
}

bool TCloneGroups::OverloadSiblings(int a, int b) const {
  const model::TAbsSubprog* x = subs_[static_cast<std::size_t>(a)]->Subprogram;
  const model::TAbsSubprog* y = subs_[static_cast<std::size_t>(b)]->Subprogram;
  return x->GetNameId() == y->GetNameId() && x->SameOwner(y) && x->IsOverload() && y->IsOverload();
}

void TCloneGroups::ResetListing() {
  next_.resize(members_.size());
  for (std::size_t k = 0; k < next_.size(); ++k) next_[k] = static_cast<int>(k);
  listed_.assign(subs_.size(), false);
}

int TCloneGroups::Find(int k) {
  while (next_[static_cast<std::size_t>(k)] != k) {
    const int up = next_[static_cast<std::size_t>(next_[static_cast<std::size_t>(k)])];
    next_[static_cast<std::size_t>(k)] = up;
    k = up;
  }
  return k;
}

int TCloneGroups::FirstFrom(int cls, int lowest_sub) {
  const TClass& c = classes_[static_cast<std::size_t>(cls)];
  const auto begin = members_.begin() + c.first;
  const int k = static_cast<int>(std::lower_bound(begin, begin + c.count, lowest_sub) - members_.begin());
  return Find(k);
}

void TCloneGroups::List(int sub) {
  listed_[static_cast<std::size_t>(sub)] = true;
  const int slot = member_slot_[static_cast<std::size_t>(sub)];
  next_[static_cast<std::size_t>(slot)] = slot + 1;
}

std::vector<TCloneGroups::TPair> TCloneGroups::ListWithinEntry(int entry) const {
  std::vector<TPair> out;
  const int from = entry_start_[static_cast<std::size_t>(entry)], end = entry_start_[static_cast<std::size_t>(entry) + 1];
  std::vector<bool> listed(static_cast<std::size_t>(end - from), false);
  for (int a = from; a < end; ++a) {
    const int cls = class_of_[static_cast<std::size_t>(a)];
    if (cls == kNone || listed[static_cast<std::size_t>(a - from)] ||
        !partner_in_entry_[static_cast<std::size_t>(cls)].load(std::memory_order_relaxed))
      continue;
    // The first unlisted later sub of the entry that is similar to a.
    for (int b = a + 1; b < end; ++b) {
      const int other = class_of_[static_cast<std::size_t>(b)];
      if (other == kNone || listed[static_cast<std::size_t>(b - from)] || OverloadSiblings(a, b) ||
          Similar(cls, other) < 0)
        continue;
      listed[static_cast<std::size_t>(a - from)] = listed[static_cast<std::size_t>(b - from)] = true;
      out.push_back({subs_[static_cast<std::size_t>(a)], subs_[static_cast<std::size_t>(b)]});
      break;
    }
  }
  return out;
}

std::vector<TCloneGroups::TPair> TCloneGroups::ListIntra() {
  // Entries list apart from each other, so they run side by side.
  const int entries = static_cast<int>(entry_start_.size()) - 1;
  std::vector<std::vector<TPair>> found(static_cast<std::size_t>(std::max(entries, 0)));
  ParallelFor(entries, threads_, [&](int e, TLoopState& state) {
    if (Cancelled()) {
      state.Stop();
      return;
    }
    found[static_cast<std::size_t>(e)] = ListWithinEntry(e);
  });
  std::vector<TPair> out;
  for (const std::vector<TPair>& f : found) out.insert(out.end(), f.begin(), f.end());
  return out;
}

std::vector<TCloneGroups::TPair> TCloneGroups::ListInter() {
  ResetListing();
  std::vector<TPair> out;
  const int entries = static_cast<int>(entry_start_.size()) - 1;
  // The unlisted subs of one class in the entry being walked, waiting for
  // the next entry that may hold a partner. The partners are the class's
  // nearest similar classes (and itself) until they cannot answer; then
  // all of them, compared again.
  struct TGroup {
    int cls;
    std::vector<int> partners;
    int bound;  // a member found beyond it may not be the first
    std::vector<int> subs;
    std::size_t at = 0;
  };
  std::vector<TGroup> groups;
  std::vector<int> group_of(classes_.size(), kNone);
  using TEvent = std::pair<int, int>;  // entry or sub, group
  std::priority_queue<TEvent, std::vector<TEvent>, std::greater<>> by_entry, by_sub;
  // The first unlisted partner member at or after the given sub.
  auto first_partner = [&](TGroup& group, int i, int from) {
    for (;;) {
      int first = kEnd;
      for (int other : group.partners) first = std::min(first, members_[static_cast<std::size_t>(FirstFrom(other, from))]);
      if (first <= group.bound || group.bound == kEnd) return first;
      PartnersAfter(group.cls, i, group.partners);
      group.bound = kEnd;
    }
  };
  for (int i = 0; i < entries; ++i) {
    if (Cancelled()) return out;
    groups.clear();
    for (int a = entry_start_[static_cast<std::size_t>(i)]; a < entry_start_[static_cast<std::size_t>(i) + 1]; ++a) {
      const int cls = class_of_[static_cast<std::size_t>(a)];
      if (cls == kNone || listed_[static_cast<std::size_t>(a)]) continue;
      int& g = group_of[static_cast<std::size_t>(cls)];
      if (g == kNone) {
        g = static_cast<int>(groups.size());
        TGroup group{cls, {}, nearest_[static_cast<std::size_t>(cls)].Bound(), {}, 0};
        const TNearest& n = nearest_[static_cast<std::size_t>(cls)];
        if (classes_[static_cast<std::size_t>(cls)].self_similar) group.partners.push_back(cls);
        for (int k = 0; k < n.count; ++k) group.partners.push_back(n.items[k].second);
        groups.push_back(std::move(group));
      }
      groups[static_cast<std::size_t>(g)].subs.push_back(a);
    }
    auto next_entry = [&](TGroup& group, int after) {
      const int first = first_partner(group, i, entry_start_[static_cast<std::size_t>(after) + 1]);
      return first == kEnd ? entries : entry_of_[static_cast<std::size_t>(first)];
    };
    for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
      group_of[static_cast<std::size_t>(groups[static_cast<std::size_t>(g)].cls)] = kNone;
      const int m = next_entry(groups[static_cast<std::size_t>(g)], i);
      if (m < entries) by_entry.push({m, g});
    }
    // Entry by entry, and within one entry sub by sub of entry i, as the
    // pairwise walk meets them.
    while (!by_entry.empty()) {
      const int m = by_entry.top().first;
      while (!by_entry.empty() && by_entry.top().first == m) {
        const int g = by_entry.top().second;
        by_entry.pop();
        const TGroup& group = groups[static_cast<std::size_t>(g)];
        by_sub.push({group.subs[group.at], g});
      }
      const int from = entry_start_[static_cast<std::size_t>(m)], end = entry_start_[static_cast<std::size_t>(m) + 1];
      while (!by_sub.empty()) {
        const auto [a, g] = by_sub.top();
        by_sub.pop();
        TGroup& group = groups[static_cast<std::size_t>(g)];
        const int best = first_partner(group, i, from);
        if (best >= end) {
          // Partners of this class in entry m are all listed: so for the
          // group's later subs too.
          const int next = best == kEnd ? entries : entry_of_[static_cast<std::size_t>(best)];
          if (next < entries) by_entry.push({next, g});
          continue;
        }
        List(a);
        List(best);
        out.push_back({subs_[static_cast<std::size_t>(a)], subs_[static_cast<std::size_t>(best)]});
        if (++group.at < group.subs.size()) by_sub.push({group.subs[group.at], g});
      }
    }
  }
  return out;
}

}  // namespace analysis
