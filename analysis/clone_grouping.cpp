#include "analysis/clone_grouping.h"

#include <algorithm>
#include <cmath>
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
                         const TCompare& compare, const TCancelled& cancelled) {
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
  CompareClasses(threads, compare, cancelled);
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
  classes_.assign(static_cast<std::size_t>(nc), TClass{0, 0, 0, 0, false});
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

void TCloneGroups::CompareClasses(int threads, const TCompare& compare, const TCancelled& cancelled) {
  const int nc = static_cast<int>(classes_.size());
  auto rep = [&](int c) -> const TCloneSub& {
    return *subs_[static_cast<std::size_t>(members_[static_cast<std::size_t>(classes_[static_cast<std::size_t>(c)].first)])];
  };
  for (int c = 0; c < nc; ++c) classes_[static_cast<std::size_t>(c)].self_similar = compare(rep(c), rep(c)) >= 0;
  // By statement tokens: a pair whose statement token sums differ by more
  // than its limit cannot be similar, and the limit grows by at most one
  // for each further token, so a row ends at the first such partner. The
  // limit is taken for the largest token count a partner can have (its
  // statement tokens plus the most tokens any sub has before its first
  // statement).
  std::vector<int> order(static_cast<std::size_t>(nc));
  std::int32_t spread = 0;
  for (int c = 0; c < nc; ++c) {
    order[static_cast<std::size_t>(c)] = c;
    const TClass& k = classes_[static_cast<std::size_t>(c)];
    spread = std::max(spread, k.tokens - k.statement_tokens);
  }
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    const TClass& ka = classes_[static_cast<std::size_t>(a)];
    const TClass& kb = classes_[static_cast<std::size_t>(b)];
    return std::tie(ka.statement_tokens, a) < std::tie(kb.statement_tokens, b);
  });
  std::vector<std::vector<TNeighbour>> rows(static_cast<std::size_t>(nc));
  ParallelFor(nc, threads, [&](int r, TLoopState& state) {
    const int a = order[static_cast<std::size_t>(r)];
    const TClass& ka = classes_[static_cast<std::size_t>(a)];
    const TCloneSub& rep_a = rep(a);
    for (int q = r + 1; q < nc; ++q) {
      if ((q & 1023) == 0 && cancelled && cancelled()) {
        state.Stop();
        return;
      }
      const int b = order[static_cast<std::size_t>(q)];
      const TClass& kb = classes_[static_cast<std::size_t>(b)];
      const double reach = static_cast<double>(std::max(ka.tokens, kb.statement_tokens + spread));
      if (kb.statement_tokens - ka.statement_tokens > std::lround(kCloneDifferenceLimit * reach)) break;
      const int sum = compare(rep_a, rep(b));
      if (sum >= 0) rows[static_cast<std::size_t>(r)].push_back({b, sum});
    }
  });
  adjacent_start_.assign(static_cast<std::size_t>(nc) + 1, 0);
  for (int r = 0; r < nc; ++r)
    for (const TNeighbour& nb : rows[static_cast<std::size_t>(r)]) {
      ++adjacent_start_[static_cast<std::size_t>(order[static_cast<std::size_t>(r)]) + 1];
      ++adjacent_start_[static_cast<std::size_t>(nb.cls) + 1];
    }
  for (int c = 0; c < nc; ++c) adjacent_start_[static_cast<std::size_t>(c) + 1] += adjacent_start_[static_cast<std::size_t>(c)];
  adjacent_.assign(static_cast<std::size_t>(adjacent_start_.back()), TNeighbour{0, 0});
  std::vector<int> fill(adjacent_start_.begin(), adjacent_start_.end() - 1);
  for (int r = 0; r < nc; ++r) {
    const int a = order[static_cast<std::size_t>(r)];
    for (const TNeighbour& nb : rows[static_cast<std::size_t>(r)]) {
      adjacent_[static_cast<std::size_t>(fill[static_cast<std::size_t>(a)]++)] = nb;
      adjacent_[static_cast<std::size_t>(fill[static_cast<std::size_t>(nb.cls)]++)] = {a, nb.sum};
    }
    std::vector<TNeighbour>().swap(rows[static_cast<std::size_t>(r)]);
  }
  for (int c = 0; c < nc; ++c)
    std::sort(adjacent_.begin() + adjacent_start_[static_cast<std::size_t>(c)],
              adjacent_.begin() + adjacent_start_[static_cast<std::size_t>(c) + 1],
              [](const TNeighbour& x, const TNeighbour& y) { return x.cls < y.cls; });
}

void TCloneGroups::Count() {
  const std::size_t nc = classes_.size();
  std::vector<long long> count(nc, 0);
  std::vector<int> touched;
  // Self pairs and cross pairs among a multiset of classes.
  auto similar_pairs = [&](const std::vector<int>& classes, long long& self, long long& cross) {
    self = cross = 0;
    touched.clear();
    for (int c : classes)
      if (count[static_cast<std::size_t>(c)]++ == 0) touched.push_back(c);
    for (int c : touched) {
      const long long n = count[static_cast<std::size_t>(c)];
      if (classes_[static_cast<std::size_t>(c)].self_similar) self += PairsOf(n);
      for (int k = adjacent_start_[static_cast<std::size_t>(c)]; k < adjacent_start_[static_cast<std::size_t>(c) + 1]; ++k) {
        const int other = adjacent_[static_cast<std::size_t>(k)].cls;
        if (other > c) cross += n * count[static_cast<std::size_t>(other)];
      }
    }
    for (int c : touched) count[static_cast<std::size_t>(c)] = 0;
  };
  intra_count_ = 0;
  long long same_entry = 0;
  std::vector<int> classes;
  std::vector<int> overloads;
  const int entries = static_cast<int>(entry_start_.size()) - 1;
  for (int e = 0; e < entries; ++e) {
    classes.clear();
    overloads.clear();
    for (int g = entry_start_[static_cast<std::size_t>(e)]; g < entry_start_[static_cast<std::size_t>(e) + 1]; ++g) {
      const int c = class_of_[static_cast<std::size_t>(g)];
      if (c == kNone) continue;
      classes.push_back(c);
      if (subs_[static_cast<std::size_t>(g)]->Subprogram->IsOverload()) overloads.push_back(g);
    }
    long long self = 0, cross = 0;
    similar_pairs(classes, self, cross);
    same_entry += self + cross;
    intra_count_ += self + cross;
    // Overload siblings (same name, same owner, both overload) are never
    // compared within their module.
    std::sort(overloads.begin(), overloads.end(), [&](int a, int b) {
      const model::TAbsSubprog* x = subs_[static_cast<std::size_t>(a)]->Subprogram;
      const model::TAbsSubprog* y = subs_[static_cast<std::size_t>(b)]->Subprogram;
      const auto owner = [](const model::TAbsSubprog* s) { return reinterpret_cast<std::uintptr_t>(s->GetOwnerLink()); };
      return std::make_tuple(x->GetNameId(), owner(x), a) < std::make_tuple(y->GetNameId(), owner(y), b);
    });
    for (std::size_t i = 0; i < overloads.size();) {
      std::size_t end = i + 1;
      while (end < overloads.size() && OverloadSiblings(overloads[i], overloads[end])) ++end;
      if (end - i > 1) {
        classes.clear();
        for (std::size_t k = i; k < end; ++k) classes.push_back(class_of_[static_cast<std::size_t>(overloads[k])]);
        similar_pairs(classes, self, cross);
        intra_count_ -= self + cross;
      }
      i = end;
    }
  }
  long long all = 0;
  for (std::size_t c = 0; c < nc; ++c) {
    const long long n = classes_[c].count;
    if (classes_[c].self_similar) all += PairsOf(n);
    for (int k = adjacent_start_[c]; k < adjacent_start_[c + 1]; ++k) {
      const TNeighbour& nb = adjacent_[static_cast<std::size_t>(k)];
      if (static_cast<std::size_t>(nb.cls) > c) all += n * classes_[static_cast<std::size_t>(nb.cls)].count;
    }
  }
  inter_count_ = all - same_entry;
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

std::vector<TCloneGroups::TPair> TCloneGroups::ListIntra(const TCancelled& cancelled) {
  ResetListing();
  std::vector<TPair> out;
  const int entries = static_cast<int>(entry_start_.size()) - 1;
  for (int e = 0; e < entries; ++e) {
    if (cancelled && cancelled()) return out;
    const int end = entry_start_[static_cast<std::size_t>(e) + 1];
    for (int a = entry_start_[static_cast<std::size_t>(e)]; a < end; ++a) {
      const int cls = class_of_[static_cast<std::size_t>(a)];
      if (cls == kNone || listed_[static_cast<std::size_t>(a)]) continue;
      // The first unlisted later sub of the entry that is similar to a.
      int best = kEnd, best_sum = 0;
      auto consider = [&](int other, int sum) {
        for (int k = FirstFrom(other, a + 1);; k = Find(k + 1)) {
          const int b = members_[static_cast<std::size_t>(k)];
          if (b >= end || b >= best) return;
          if (!OverloadSiblings(a, b)) {
            best = b, best_sum = sum;
            return;
          }
        }
      };
      if (classes_[static_cast<std::size_t>(cls)].self_similar) consider(cls, 0);
      for (int k = adjacent_start_[static_cast<std::size_t>(cls)]; k < adjacent_start_[static_cast<std::size_t>(cls) + 1]; ++k)
        consider(adjacent_[static_cast<std::size_t>(k)].cls, adjacent_[static_cast<std::size_t>(k)].sum);
      if (best == kEnd) continue;
      List(a);
      List(best);
      out.push_back({subs_[static_cast<std::size_t>(a)], subs_[static_cast<std::size_t>(best)], best_sum});
    }
  }
  return out;
}

std::vector<TCloneGroups::TPair> TCloneGroups::ListInter(const TCancelled& cancelled) {
  ResetListing();
  std::vector<TPair> out;
  const int entries = static_cast<int>(entry_start_.size()) - 1;
  // The unlisted subs of one class in the entry being walked, waiting for
  // the next entry that may hold a partner.
  struct TGroup {
    int cls;
    std::vector<int> subs;
    std::size_t at = 0;
  };
  std::vector<TGroup> groups;
  std::vector<int> group_of(classes_.size(), kNone);
  using TEvent = std::pair<int, int>;  // entry or sub, group
  std::priority_queue<TEvent, std::vector<TEvent>, std::greater<>> by_entry, by_sub;
  // The first entry after the given one that holds an unlisted partner of
  // the group's class, or entries when none does.
  auto next_entry = [&](const TGroup& group, int after) {
    const int from = entry_start_[static_cast<std::size_t>(after) + 1];
    int first = kEnd;
    if (classes_[static_cast<std::size_t>(group.cls)].self_similar)
      first = std::min(first, members_[static_cast<std::size_t>(FirstFrom(group.cls, from))]);
    for (int k = adjacent_start_[static_cast<std::size_t>(group.cls)];
         k < adjacent_start_[static_cast<std::size_t>(group.cls) + 1]; ++k)
      first = std::min(first, members_[static_cast<std::size_t>(FirstFrom(adjacent_[static_cast<std::size_t>(k)].cls, from))]);
    return first == kEnd ? entries : entry_of_[static_cast<std::size_t>(first)];
  };
  for (int i = 0; i < entries; ++i) {
    if (cancelled && cancelled()) return out;
    groups.clear();
    for (int a = entry_start_[static_cast<std::size_t>(i)]; a < entry_start_[static_cast<std::size_t>(i) + 1]; ++a) {
      const int cls = class_of_[static_cast<std::size_t>(a)];
      if (cls == kNone || listed_[static_cast<std::size_t>(a)]) continue;
      int& g = group_of[static_cast<std::size_t>(cls)];
      if (g == kNone) {
        g = static_cast<int>(groups.size());
        groups.push_back(TGroup{cls, {}, 0});
      }
      groups[static_cast<std::size_t>(g)].subs.push_back(a);
    }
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
        int best = kEnd, best_sum = 0;
        if (classes_[static_cast<std::size_t>(group.cls)].self_similar) {
          const int b = members_[static_cast<std::size_t>(FirstFrom(group.cls, from))];
          if (b < end) best = b;
        }
        for (int k = adjacent_start_[static_cast<std::size_t>(group.cls)];
             k < adjacent_start_[static_cast<std::size_t>(group.cls) + 1]; ++k) {
          const TNeighbour& nb = adjacent_[static_cast<std::size_t>(k)];
          const int b = members_[static_cast<std::size_t>(FirstFrom(nb.cls, from))];
          if (b < end && b < best) best = b, best_sum = nb.sum;
        }
        if (best == kEnd) {
          // Partners of this class in entry m are all listed: so for
          // the group's later subs too.
          const int next = next_entry(group, m);
          if (next < entries) by_entry.push({next, g});
          continue;
        }
        List(a);
        List(best);
        out.push_back({subs_[static_cast<std::size_t>(a)], subs_[static_cast<std::size_t>(best)], best_sum});
        if (++group.at < group.subs.size()) by_sub.push({group.subs[group.at], g});
      }
    }
  }
  return out;
}

}  // namespace analysis
