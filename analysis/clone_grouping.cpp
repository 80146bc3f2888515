/*
 * Finds similar subprograms among the given modules, counts their pairs and lists them. Build
 * numbers the subs entry by entry, and Classify merges subs with identical token runs into
 * classes, so that one comparison of two classes answers for their members. Counting then either
 * compares pairs of classes (Count) or first gathers classes that differ by a renaming of
 * identities into shape groups (BuildShapes, CountShapes). Both ways fill the same counts,
 * in-entry flags and nearest-partner rows. ListIntra and ListInter read these, so Build has to
 * come first.
 */
#include "analysis/clone_grouping.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <queue>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "analysis/parallel_loop.h"

namespace analysis {

namespace {

// Folds one value into a running hash. The multiplier is odd, so the product modulo 2^64 loses no
// information, and the shift brings the high bits, which depend on more of the input, down to the
// low ones. The result depends on the order in which values are mixed in.
std::uint64_t Mix(std::uint64_t h, std::uint64_t x) {
  h = (h ^ x) * 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 29);
}

// Tokens from the start of the first statement to the end of the sub: FirstToken 10 and LastToken
// 24 give 15. The statement list must not be empty, which Classify ensures for the subs it puts
// into classes. TokenCount() is a separate figure; spread_ records its largest excess over this
// one.
std::int32_t StatementTokens(const TCloneSub& s) {
  return s.LastToken - s.Statements.front().FirstToken + 1;
}

// Hashes what SameRun compares: token count, number of statements, their lengths and the codes.
// Equal runs therefore get equal hashes, while a shared hash only makes two subs candidates. If
// this function took in something SameRun ignores, equal runs could end up in different classes.
template <typename W>
std::uint64_t RunHash(const TCloneSub& s, const W* tokens) {
  std::uint64_t h = Mix(static_cast<std::uint64_t>(s.TokenCount()), s.Statements.size());
  for (std::size_t k = 0; k < s.Statements.size(); ++k) h = Mix(h, static_cast<std::uint64_t>(s.StatementTokenCount(k)));
  const std::int32_t last = s.LastToken;
  for (std::int32_t k = s.Statements.front().FirstToken; k <= last; ++k)
    h = Mix(h, tokens[static_cast<std::size_t>(k)]);
  return h;
}

// Decides between subs of equal hash. The statement lengths matter as well as the codes: the codes
// 5 6 7 8 cut into 2 + 2 and into 1 + 3 statements are different runs. The counts are checked
// first, which is cheap and spares most unequal pairs the walk over the codes.
template <typename W>
bool SameRun(const TCloneSub& a, const TCloneSub& b, const W* tokens) {
  if (a.TokenCount() != b.TokenCount() || a.Statements.size() != b.Statements.size()) return false;
  for (std::size_t k = 0; k < a.Statements.size(); ++k)
    if (a.StatementTokenCount(k) != b.StatementTokenCount(k)) return false;
  const W* from_a = tokens + a.Statements.front().FirstToken;
  const W* from_b = tokens + b.Statements.front().FirstToken;
  return std::equal(from_a, from_a + StatementTokens(a), from_b);
}

// Unordered pairs among n things: 4 gives 6, and 0 or 1 gives 0.
long long PairsOf(long long n) { return n * (n - 1) / 2; }

// Codes up to this one are token codes; above it, element identities.
constexpr TCloneCode kLastTokenCode = kFirstIdentityCode - 1;

// Token count, statement lengths and codes with each element identity
// replaced by the place of its first use, so that runs differing only by a
// renaming of identities hash alike.
template <typename W>
std::uint64_t ShapeHash(const TCloneSub& s, const W* tokens,
                        std::unordered_map<TCloneCode, int>& seen) {
  // The identities X Y X and Z W Z both enter the hash as places 0 1 0, while X Y Y enters as 0 1
  // 1. The map comes from the caller so that its storage is reused from sub to sub, and it has to
  // be emptied here because places count from the start of each sub.
  seen.clear();
  std::uint64_t h = Mix(static_cast<std::uint64_t>(s.TokenCount()), s.Statements.size());
  for (std::size_t k = 0; k < s.Statements.size(); ++k) h = Mix(h, static_cast<std::uint64_t>(s.StatementTokenCount(k)));
  const std::int32_t last = s.LastToken;
  for (std::int32_t k = s.Statements.front().FirstToken; k <= last; ++k) {
    const TCloneCode c = tokens[static_cast<std::size_t>(k)];
    if (c <= kLastTokenCode) {
      h = Mix(h, c);
    } else {
      const auto it = seen.emplace(c, static_cast<int>(seen.size())).first;
      // The offset keeps a place number apart from the token codes, which end at kLastTokenCode.
      h = Mix(h, kLastTokenCode + 1 + static_cast<std::uint64_t>(it->second));
    }
  }
  return h;
}

// Same token count and statement lengths: the distance walk meets the
// same statement pairs.
bool SameFrame(const TCloneSub& a, const TCloneSub& b) {
  if (a.TokenCount() != b.TokenCount() || a.Statements.size() != b.Statements.size()) return false;
  for (std::size_t k = 0; k < a.Statements.size(); ++k)
    if (a.StatementTokenCount(k) != b.StatementTokenCount(k)) return false;
  return true;
}

}  // namespace

// Flattens the subs of the modules into one numbering. With 3 subs in entry 0, none in entry 1 and
// 2 in entry 2, entry_start_ becomes 0 3 3 5. Sub numbers thus rise with the entries, which the
// binary searches over members rely on. subs_ holds pointers into the modules, so the Subs vectors
// must stay alive and must not be resized while the groups are in use.
void TCloneGroups::Build(std::vector<TCloneModule>& modules, TCloneCodeView codes, int threads, TCompare compare,
                         TCancelled cancelled, bool shapes) {
  compare_ = std::move(compare);
  shapes_ = shapes;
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
  // The closing offset lets the last entry be read like the others, as the range from
  // entry_start_[e] up to entry_start_[e + 1].
  entry_start_.push_back(static_cast<int>(subs_.size()));
  if (codes.narrow)
    Group(codes.narrow);
  else
    Group(codes.wide);
}

template <typename W>
void TCloneGroups::Group(const W* tokens) {
  Classify(tokens);
  if (shapes_) {
    BuildShapes(tokens);
    // After a cancelled comparison loop, exceptions_ can hold unfilled slots and is then no longer
    // sorted by key, so the binary searches of CountShapes must not run on it.
    if (Cancelled()) return;
    CountShapes();
  } else {
    Count();
  }
}

// Gives each usable sub a class of subs with the identical run. The subs are sorted by hash,
// compared within one hash, and the classes are then renumbered and laid out in members_. Since
// the renumbering goes by first members and not by hashes, the class numbers follow the order of
// the subs.
template <typename W>
void TCloneGroups::Classify(const W* tokens) {
  const int n = static_cast<int>(subs_.size());
  std::vector<std::pair<std::uint64_t, int>> keyed;
  keyed.reserve(subs_.size());
  for (int g = 0; g < n; ++g) {
    const TCloneSub& s = *subs_[static_cast<std::size_t>(g)];
    // Such a sub keeps the class kNone, which the counting and listing loops skip. The test also
    // protects StatementTokens and Rep, which read the first statement.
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
    // More than one class can share a hash, so the classes found under the current hash are kept
    // here and tried one after the other.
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
  // This is the inverse of order: if order is 2 0 1, provisional class 2 becomes class 0, class 0
  // becomes 1 and class 1 becomes 2.
  for (int c = 0; c < nc; ++c) renumber[static_cast<std::size_t>(order[static_cast<std::size_t>(c)])] = c;
  classes_.assign(static_cast<std::size_t>(nc), TClass{0, 0, 0, 0, 0, false});
  for (int& c : class_of_)
    if (c != kNone) c = renumber[static_cast<std::size_t>(c)], ++classes_[static_cast<std::size_t>(c)].count;
  int at = 0;
  // Each class gets one slot more than it has members, and that slot keeps kEnd. Counts of 3 and 1
  // give first slots 0 and 4 in an array of 6, with kEnd in slots 3 and 5. A search that runs past
  // the last member therefore reads kEnd and not a member of the next class.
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
    // The first member stands for the class, and these two figures are the same for its other
    // members.
    if (slot == k.first) {
      const TCloneSub& s = *subs_[static_cast<std::size_t>(g)];
      k.tokens = s.TokenCount();
      k.statement_tokens = StatementTokens(s);
    }
  }
}

// The class's lowest member. The members have identical runs, so its comparison result holds for
// the rest.
const TCloneSub& TCloneGroups::Rep(int cls) const {
  return *subs_[static_cast<std::size_t>(members_[static_cast<std::size_t>(classes_[static_cast<std::size_t>(cls)].first)])];
}

// Members are stored in ascending order and entries own ascending ranges of subs, so the last
// member lies in the last entry the class reaches.
int TCloneGroups::LastEntry(int cls) const {
  const TClass& c = classes_[static_cast<std::size_t>(cls)];
  return entry_of_[static_cast<std::size_t>(members_[static_cast<std::size_t>(c.first + c.count - 1)])];
}

// Gives the distance of two classes, or a negative value when they are not similar. With shapes
// the answer is looked up, which requires that CountShapes has filled shape_self_ and
// shape_partners_. Without them the classes are compared again, unless the difference in statement
// tokens alone already exceeds the limit for the longer one.
int TCloneGroups::Similar(int a, int b) const {
  const TClass& ka = classes_[static_cast<std::size_t>(a)];
  if (a == b) return ka.self_similar ? 0 : kNone;
  if (shapes_) return ShapeSimilar(a, b);
  // The summed distance is at least the difference of the statement
  // tokens.
  const TClass& kb = classes_[static_cast<std::size_t>(b)];
  const double longer = static_cast<double>(std::max(ka.tokens, kb.tokens));
  if (std::abs(ka.statement_tokens - kb.statement_tokens) > std::lround(kCloneDifferenceLimit * longer)) return kNone;
  return compare_(Rep(a), Rep(b));
}

// Counts the pairs of one member of a and one of b that lie in the same entry. It steps through
// the smaller class entry by entry and finds the other's members of that entry by binary search: 2
// members here and 3 there add 6. The classes must differ, as a class with itself would count its
// pairs twice and pair members with themselves.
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

// Sorts the classes by statement tokens and notes each one's place in order. spread_ becomes an
// upper bound on how far a class's token count exceeds its statement tokens, so the walks can
// bound the token count of a partner from its statement tokens alone. The class number breaks
// ties, which makes the order the same on each run.
void TCloneGroups::OrderClasses() {
  const int nc = static_cast<int>(classes_.size());
  for (int c = 0; c < nc; ++c) {
    TClass& k = classes_[static_cast<std::size_t>(c)];
    // A run is at distance 0 from itself, and every class has statements
    // and tokens: no comparison needed.
    k.self_similar = true;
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
}

void TCloneGroups::Count() {
  const int nc = static_cast<int>(classes_.size());
  OrderClasses();
  // Each pair of classes once, from the one with fewer statement tokens: a
  // pair whose statement tokens differ by more than its limit cannot be
  // similar, and the limit grows by at most one for each further token, so
  // a row ends at the first such partner. The limit is taken for the
  // largest token count a partner can have.
  struct TRowCount {
    long long same_entry = 0, all = 0;
  };
  // A row is written by the one loop step that owns it and summed after the loop, so the counts
  // need no lock. The nearest lists and the in-entry flags are shared between rows and therefore
  // use locks and atomics.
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
      // The order is ascending, so the difference only grows from here on. If spread_ were too
      // small, this break could cut off a similar class whose token count allows a larger limit.
      if (kb.statement_tokens - ka.statement_tokens > std::lround(kCloneDifferenceLimit * reach)) break;
      if (compare_(rep_a, Rep(b)) < 0) continue;
      // Offered both ways because each class looks for partners after its own first entry: with a
      // only in entry 0 and b only in entry 3, b is of use to a, but a is of none to b.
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
    // Pairs inside one class have not been met in the rows, which start at r + 1. A class with
    // members in entries 0, 0 and 2 adds 3 pairs in total, 1 of them within an entry, and gets its
    // in-entry flag.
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
  const long long siblings = SiblingPairs();
  // Siblings lie within one entry, so they come off the count within entries only. The count
  // across entries is what remains of the total once the pairs of the same entry, siblings
  // included, are taken away.
  intra_count_ = same_entry - siblings;
  inter_count_ = all - same_entry;
  PackNearest();
}

// Moves the fixed-size nearest lists into packed rows and keeps only the class numbers and the
// bound. The bound has to be taken here, since it is computed from the values that are dropped.
void TCloneGroups::PackNearest() {
  std::size_t items = 0;
  for (const TNearest& n : nearest_) items += static_cast<std::size_t>(n.count);
  near_classes_.Start(nearest_.size(), items);
  near_bound_.resize(nearest_.size());
  for (std::size_t c = 0; c < nearest_.size(); ++c) {
    const TNearest& n = nearest_[c];
    for (int k = 0; k < n.count; ++k) near_classes_.Push(n.items[k].second);
    near_classes_.Close();
    near_bound_[c] = n.Bound();
  }
  // Swapping with an empty vector gives the memory back, which clear() need not do.
  std::vector<TNearest>().swap(nearest_);
}

long long TCloneGroups::SiblingPairs() const {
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
    // Sorting by name and owner brings siblings next to each other, so one forward walk finds each
    // family. The owner's address serves only to group equal owners; its order has no effect on
    // the sum.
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
      // Siblings with the classes 4 4 7 make the runs (4, 2) and (7, 1): 1 pair within class 4,
      // and 2 more if classes 4 and 7 are similar. The test with Similar matters because only
      // pairs that were counted before may be subtracted.
      for (std::size_t x = 0; x < runs.size(); ++x) {
        if (Similar(runs[x].first, runs[x].first) >= 0) siblings += PairsOf(runs[x].second);
        for (std::size_t y = x + 1; y < runs.size(); ++y)
          if (Similar(runs[x].first, runs[y].first) >= 0) siblings += runs[x].second * runs[y].second;
      }
      i = end;
    }
  }
  return siblings;
}

// Up to this sub number the kept classes are enough to name the first partner, since a class that
// was left out starts beyond it. A list that was not truncated is complete and has no limit, which
// kEnd expresses.
int TCloneGroups::TNearest::Bound() const {
  if (!truncated) return kEnd;
  int bound = 0;
  for (int k = 0; k < count; ++k) bound = std::max(bound, items[k].first);
  return bound;
}

// Gives the first member of cls in an entry after the one where other begins. If other begins in
// entry 2 and entry 3 starts at sub 40, the members 12 41 60 give 41. Without such a member the
// search stops on the class's closing slot and returns kEnd.
int TCloneGroups::FirstAfterEntryOf(int cls, int other) const {
  const TClass& c = classes_[static_cast<std::size_t>(cls)];
  const int first_entry = entry_of_[static_cast<std::size_t>(members_[static_cast<std::size_t>(classes_[static_cast<std::size_t>(other)].first)])];
  const auto begin = members_.begin() + c.first;
  return *std::lower_bound(begin, begin + c.count, entry_start_[static_cast<std::size_t>(first_entry) + 1]);
}

// Keeps the classes whose first usable member comes earliest, replacing the latest of them once
// the list is full. A sub belongs to one class, so the values of different classes differ, and the
// kept set does not depend on the order in which threads offer. The lookup precedes the lock
// because it reads only arrays that are settled by then.
void TCloneGroups::Offer(int cls, int other) {
  const int value = FirstAfterEntryOf(other, cls);
  if (value == kEnd) return;  // never a partner across entries
  std::lock_guard<std::mutex> guard(nearest_locks_[static_cast<std::size_t>(cls % kNearestLocks)]);
  TNearest& n = nearest_[static_cast<std::size_t>(cls)];
  if (n.count < kNearest) {
    n.items[n.count++] = {value, other};
    return;
  }
  // Set even when the offer is then refused: in either case a similar class is missing from the
  // list, and Bound has to say so.
  n.truncated = true;
  auto* largest = std::max_element(n.items, n.items + kNearest);
  if (value < largest->first) *largest = {value, other};
}

// Collects the similar classes that still have a member in an entry after the given one. ListInter
// calls it when the nearest partners no longer suffice. With shapes the answer comes from the
// group tables; without them the neighbours in token order are compared again in both directions.
void TCloneGroups::PartnersAfter(int cls, int entry, std::vector<int>& out) const {
  out.clear();
  const TClass& k = classes_[static_cast<std::size_t>(cls)];
  if (k.self_similar && LastEntry(cls) > entry) out.push_back(cls);
  if (shapes_) {
    int distance = 0;
    auto add_group = [&](int g) {
      for (int s = shape_start_[static_cast<std::size_t>(g)]; s < shape_start_[static_cast<std::size_t>(g) + 1]; ++s) {
        const int b = shape_classes_[static_cast<std::size_t>(s)];
        // An exception has its own comparison result, so the group's answer must not be used for
        // it. The similar ones among the exceptions are added from exception_partners_ below,
        // which also keeps a class from being added twice.
        if (b != cls && !Exception(cls, b, distance) && LastEntry(b) > entry) out.push_back(b);
      }
    };
    const int g = shape_of_[static_cast<std::size_t>(cls)];
    if (shape_self_[static_cast<std::size_t>(g)] != kNone) add_group(g);
    for (const auto& [h, d] : shape_partners_[static_cast<std::size_t>(g)]) add_group(h);
    for (const auto& [b, d] : exception_partners_[static_cast<std::size_t>(cls)])
      if (LastEntry(b) > entry) out.push_back(b);
    return;
  }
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
  // Going down, the statement tokens of cls are the larger ones, so a single limit covers the
  // whole walk. Going up, the limit has to be taken anew for each partner.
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

// next_ forms chains over the slots of members_: a slot that points to itself is unlisted or a
// closing slot, and the others lead onward to one. At the start no sub is listed, so each slot
// points to itself.
void TCloneGroups::ResetListing() {
  next_.resize(members_.size());
  for (std::size_t k = 0; k < next_.size(); ++k) next_[k] = static_cast<int>(k);
  listed_.assign(subs_.size(), false);
}

// Follows the chain to the first open slot and shortens it on the way, so that long stretches of
// listed members are not walked again and again. With slots 0 and 1 listed, next_ is 1 2 2: slot 0
// is redirected to 2, and 2 is returned.
int TCloneGroups::Find(int k) {
  while (next_[static_cast<std::size_t>(k)] != k) {
    const int up = next_[static_cast<std::size_t>(next_[static_cast<std::size_t>(k)])];
    next_[static_cast<std::size_t>(k)] = up;
    k = up;
  }
  return k;
}

// Gives a slot of members_, not a sub: the first unlisted member from lowest_sub on. When there is
// none, it is the closing slot of the class, whose content kEnd sorts after the real subs.
int TCloneGroups::FirstFrom(int cls, int lowest_sub) {
  const TClass& c = classes_[static_cast<std::size_t>(cls)];
  const auto begin = members_.begin() + c.first;
  const int k = static_cast<int>(std::lower_bound(begin, begin + c.count, lowest_sub) - members_.begin());
  return Find(k);
}

// Takes a sub out of further pairing. Pointing to the next slot cannot lead into another class,
// because the closing slot comes first and is itself not listed.
void TCloneGroups::List(int sub) {
  listed_[static_cast<std::size_t>(sub)] = true;
  const int slot = member_slot_[static_cast<std::size_t>(sub)];
  next_[static_cast<std::size_t>(slot)] = slot + 1;
}

// Pairs the subs of one entry greedily, so that a sub appears in one pair at most: if subs 5, 6
// and 7 are similar to each other, 5 goes with 6, and 7 finds no partner. The listed flags are
// local, so several entries can be worked on at once and ListInter is not affected. The number of
// listed pairs can therefore be smaller than the intra count.
std::vector<TCloneGroups::TPair> TCloneGroups::ListWithinEntry(int entry) const {
  std::vector<TPair> out;
  const int from = entry_start_[static_cast<std::size_t>(entry)], end = entry_start_[static_cast<std::size_t>(entry) + 1];
  std::vector<bool> listed(static_cast<std::size_t>(end - from), false);
  for (int a = from; a < end; ++a) {
    const int cls = class_of_[static_cast<std::size_t>(a)];
    // The flag from the counting spares classes without an in-entry partner the inner walk over
    // the entry.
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
    // Each entry stores its result in a place of its own, and the results are joined in entry
    // order afterwards, so the list does not depend on the number of threads.
    found[static_cast<std::size_t>(e)] = ListWithinEntry(e);
  });
  std::vector<TPair> out;
  for (const std::vector<TPair>& f : found) out.insert(out.end(), f.begin(), f.end());
  return out;
}

// Pairs each sub with the first unlisted similar sub of a later entry, in the order a plain walk
// over entry pairs would give, but by jumping to entries that hold a partner. Say subs 0 and 1 in
// entry 0, sub 2 in entry 1 and sub 3 in entry 2 share one class: 0 takes 2, then 1 finds entry 1
// used up, moves on to entry 2 and takes 3.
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
      // A result within the bound is certain, as the classes left out start later. Beyond it a
      // class left out could come first, so the full partner set is fetched once and the search
      // repeated; the bound kEnd then marks the set as complete.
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
      // A sub already taken as the partner of one from an earlier entry must not start a pair of
      // its own.
      if (cls == kNone || listed_[static_cast<std::size_t>(a)]) continue;
      int& g = group_of[static_cast<std::size_t>(cls)];
      if (g == kNone) {
        g = static_cast<int>(groups.size());
        // The subs of one class have the same partners, so they share a group and are served in
        // ascending order through at. The class itself is added separately, since the nearest rows
        // hold other classes only.
        TGroup group{cls, {}, near_bound_[static_cast<std::size_t>(cls)], {}, 0};
        if (classes_[static_cast<std::size_t>(cls)].self_similar) group.partners.push_back(cls);
        for (int other : near_classes_[static_cast<std::size_t>(cls)]) group.partners.push_back(other);
        groups.push_back(std::move(group));
      }
      groups[static_cast<std::size_t>(g)].subs.push_back(a);
    }
    auto next_entry = [&](TGroup& group, int after) {
      const int first = first_partner(group, i, entry_start_[static_cast<std::size_t>(after) + 1]);
      return first == kEnd ? entries : entry_of_[static_cast<std::size_t>(first)];
    };
    for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
      // Only the places used for this entry are reset, which is cheaper than clearing the table
      // for the whole class list at each entry.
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
          // The group waits for the later entry with the same sub, as at has not moved.
          if (next < entries) by_entry.push({next, g});
          continue;
        }
        List(a);
        List(best);
        out.push_back({subs_[static_cast<std::size_t>(a)], subs_[static_cast<std::size_t>(best)]});
        // The group's next sub may find a partner in this same entry, so it queues here first. A
        // group whose subs are used up is not queued again and drops out.
        if (++group.at < group.subs.size()) by_sub.push({group.subs[group.at], g});
      }
    }
  }
  return out;
}

// ---- shape groups -------------------------------------------------------

template <typename W>
void TCloneGroups::BuildShapes(const W* tokens) {
  // Groups classes whose runs differ only by identities, so that one comparison can stand for
  // many. Candidates with the same hash and frame must pass CleanShape or are split up.
  // FindExceptions then singles out the pairs for which the common answer may not hold.
  const int nc = static_cast<int>(classes_.size());
  std::vector<std::pair<std::uint64_t, int>> keyed(static_cast<std::size_t>(nc));
  std::unordered_map<TCloneCode, int> seen;
  for (int c = 0; c < nc; ++c) keyed[static_cast<std::size_t>(c)] = {ShapeHash(Rep(c), tokens, seen), c};
  std::sort(keyed.begin(), keyed.end());
  // Within one hash, a class joins the first group whose first class has
  // the same frame; a group that is not clean splits into its classes.
  std::vector<std::vector<int>> groups, frames;
  for (std::size_t i = 0; i < keyed.size();) {
    std::size_t end = i;
    while (end < keyed.size() && keyed[end].first == keyed[i].first) ++end;
    frames.clear();
    for (; i < end; ++i) {
      const int c = keyed[i].second;
      auto it = std::find_if(frames.begin(), frames.end(),
                             [&](const std::vector<int>& f) { return SameFrame(Rep(f.front()), Rep(c)); });
      if (it == frames.end())
        frames.push_back({c});
      else
        it->push_back(c);
    }
    for (std::vector<int>& f : frames) {
      if (f.size() > 1 && !CleanShape(f, tokens)) {
        SplitShape(f, tokens, groups);
      } else {
        groups.push_back(std::move(f));
      }
    }
  }
  // Writes the groups as offsets into one class array, the way entry_start_ divides the subs. It
  // is a lambda because the fallback below needs the same layout again. Sorting numbers the groups
  // by their lowest class, as classes stand in ascending order within each.
  auto assign = [&] {
    std::sort(groups.begin(), groups.end());
    shape_of_.assign(static_cast<std::size_t>(nc), kNone);
    shape_start_.clear();
    shape_classes_.clear();
    for (std::size_t g = 0; g < groups.size(); ++g) {
      shape_start_.push_back(static_cast<int>(shape_classes_.size()));
      for (int c : groups[g]) {
        shape_of_[static_cast<std::size_t>(c)] = static_cast<int>(g);
        shape_classes_.push_back(c);
      }
    }
    shape_start_.push_back(static_cast<int>(shape_classes_.size()));
  };
  assign();
  if (!FindExceptions(tokens)) {
    // Too many exceptions: every class is a group of its own.
    groups.clear();
    for (int c = 0; c < nc; ++c) groups.push_back({c});
    assign();
    exceptions_.clear();
    std::vector<std::vector<std::pair<int, int>>> none(static_cast<std::size_t>(nc));
    // The other methods index this table by class, so it needs an empty row per class even without
    // exceptions. With groups of one class CountShapes compares the class pairs one by one, which
    // costs time but changes no result.
    exception_partners_.Assign(none);
  }
  // The subs of a group in ascending order let NearestFromShapes walk from a given sub onward
  // without searching each class.
  std::vector<std::vector<int>> shape_subs(groups.size());
  for (std::size_t g = 0; g < groups.size(); ++g) {
    std::vector<int>& subs = shape_subs[g];
    for (int c : groups[g]) {
      const TClass& k = classes_[static_cast<std::size_t>(c)];
      subs.insert(subs.end(), members_.begin() + k.first, members_.begin() + k.first + k.count);
    }
    std::sort(subs.begin(), subs.end());
  }
  shape_subs_.Assign(shape_subs);
}

namespace {

// Positions of the statement tokens where the classes of a group agree.
template <typename W>
std::vector<char> SharedPositions(const std::vector<const TCloneSub*>& subs, const W* tokens) {
  // The runs must have the same length, which the common frame of a group provides. The runs A X +
  // X and A Y + Y give 1 0 1 0: only the second and fourth positions vary.
  const TCloneSub& r = *subs.front();
  const std::int32_t length = StatementTokens(r);
  std::vector<char> shared(static_cast<std::size_t>(length), 1);
  const W* from = tokens + r.Statements.front().FirstToken;
  for (std::size_t m = 1; m < subs.size(); ++m) {
    const W* other = tokens + subs[m]->Statements.front().FirstToken;
    for (std::int32_t p = 0; p < length; ++p)
      if (other[p] != from[p]) shared[static_cast<std::size_t>(p)] = 0;
  }
  return shared;
}

}  // namespace

// A group is clean when a varying code belongs to one class alone and does not occur at a shared
// position. X + X and Y + Y pass. X + Y and Y + X do not, since both use X and Y: such classes
// match each other at some positions, so their distance need not be that of other pairs in the
// group.
template <typename W>
bool TCloneGroups::CleanShape(const std::vector<int>& group, const W* tokens) const {
  std::vector<const TCloneSub*> subs;
  for (int c : group) subs.push_back(&Rep(c));
  const std::vector<char> shared = SharedPositions(subs, tokens);
  const W* from = tokens + subs.front()->Statements.front().FirstToken;
  std::unordered_set<TCloneCode> shared_codes;
  for (std::size_t p = 0; p < shared.size(); ++p)
    if (shared[p]) shared_codes.insert(from[p]);
  std::unordered_map<TCloneCode, int> owner;
  for (std::size_t m = 0; m < subs.size(); ++m) {
    const W* codes = tokens + subs[m]->Statements.front().FirstToken;
    for (std::size_t p = 0; p < shared.size(); ++p) {
      if (shared[p]) continue;
      if (shared_codes.count(codes[p])) return false;
      const auto [it, fresh] = owner.emplace(codes[p], static_cast<int>(m));
      if (!fresh && it->second != static_cast<int>(m)) return false;
    }
  }
  return true;
}

// Divides a group that is not clean into parts by first fit. With the varying codes {X}, {Y} and
// {X, Z}, the first two classes go to part 0, and the third, which meets X there, opens part 1.
// The number of parts is capped to bound the search, and a class that fits nowhere after that
// becomes a group of its own.
template <typename W>
void TCloneGroups::SplitShape(const std::vector<int>& group, const W* tokens,
                              std::vector<std::vector<int>>& out) const {
  // Each class goes to the first part where none of its varying codes is
  // in use yet (codes a few classes share spread over that many parts);
  // a part that is still not clean splits into its classes.
  constexpr std::size_t kParts = 16;
  std::vector<const TCloneSub*> subs;
  for (int c : group) subs.push_back(&Rep(c));
  const std::vector<char> shared = SharedPositions(subs, tokens);
  std::vector<std::vector<int>> parts;
  std::unordered_map<TCloneCode, std::vector<int>> users;  // code -> parts using it
  std::vector<TCloneCode> codes;
  for (std::size_t m = 0; m < group.size(); ++m) {
    const W* from = tokens + subs[m]->Statements.front().FirstToken;
    codes.clear();
    for (std::size_t p = 0; p < shared.size(); ++p)
      if (!shared[p]) codes.push_back(from[p]);
    std::sort(codes.begin(), codes.end());
    // Without duplicates, a part is recorded once per code and class, which keeps the lists in
    // users short.
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    std::size_t k = 0;
    for (; k < parts.size(); ++k) {
      const bool free = std::none_of(codes.begin(), codes.end(), [&](TCloneCode code) {
        const auto u = users.find(code);
        return u != users.end() && std::find(u->second.begin(), u->second.end(), static_cast<int>(k)) != u->second.end();
      });
      if (free) break;
    }
    if (k == parts.size()) {
      if (parts.size() == kParts) {
        out.push_back({group[m]});
        continue;
      }
      parts.emplace_back();
    }
    parts[k].push_back(group[m]);
    for (TCloneCode code : codes) users[code].push_back(static_cast<int>(k));
  }
  for (std::vector<int>& part : parts) {
    // The test above compares varying codes with each other only. A varying code may still equal a
    // shared one, so each part is checked again.
    if (part.size() > 1 && !CleanShape(part, tokens)) {
      for (int c : part) out.push_back({c});
    } else {
      out.push_back(std::move(part));
    }
  }
}

// Finds the class pairs whose distance may differ from that of their groups and compares them
// singly. They are pairs that have a varying code in common, and pairs where one class's varying
// code is fixed in the other's group. If one group varies X and Y and another has X at a shared
// position, the class with X is exceptional against that whole group, while the class with Y is
// not. Returns false when there are too many such pairs.
template <typename W>
bool TCloneGroups::FindExceptions(const W* tokens) {
  const int ng = static_cast<int>(shape_start_.size()) - 1;
  const int nc = static_cast<int>(classes_.size());
  // The classes holding a code where their group's members differ, and
  // the groups using it where their members agree.
  std::unordered_map<TCloneCode, std::vector<int>> holders;
  std::vector<std::vector<char>> shared_of(static_cast<std::size_t>(ng));
  std::vector<const TCloneSub*> subs;
  for (int g = 0; g < ng; ++g) {
    const int from = shape_start_[static_cast<std::size_t>(g)], to = shape_start_[static_cast<std::size_t>(g) + 1];
    if (to - from < 2) continue;
    subs.clear();
    for (int s = from; s < to; ++s) subs.push_back(&Rep(shape_classes_[static_cast<std::size_t>(s)]));
    shared_of[static_cast<std::size_t>(g)] = SharedPositions(subs, tokens);
    const std::vector<char>& shared = shared_of[static_cast<std::size_t>(g)];
    for (int s = from; s < to; ++s) {
      const int c = shape_classes_[static_cast<std::size_t>(s)];
      const W* codes = tokens + Rep(c).Statements.front().FirstToken;
      for (std::size_t p = 0; p < shared.size(); ++p) {
        if (shared[p]) continue;
        std::vector<int>& h = holders[codes[p]];
        // The codes of one class are visited in a row, so a look at the last element is enough to
        // keep it from being entered twice.
        if (h.empty() || h.back() != c) h.push_back(c);
      }
    }
  }
  std::unordered_map<TCloneCode, std::vector<int>> used_by;
  for (int g = 0; g < ng; ++g) {
    const std::vector<char>& shared = shared_of[static_cast<std::size_t>(g)];
    const TCloneSub& r = Rep(shape_classes_[static_cast<std::size_t>(shape_start_[static_cast<std::size_t>(g)])]);
    const W* codes = tokens + r.Statements.front().FirstToken;
    const std::int32_t length = StatementTokens(r);
    for (std::int32_t p = 0; p < length; ++p) {
      // A group of one class has no position table, and there each position counts as shared.
      if (!shared.empty() && !shared[static_cast<std::size_t>(p)]) continue;
      const auto h = holders.find(codes[p]);
      if (h == holders.end()) continue;
      std::vector<int>& u = used_by[codes[p]];
      if (u.empty() || u.back() != g) u.push_back(g);
    }
  }
  // Only exceptions linear in the classes are worth it.
  const long long budget = std::max<long long>(1 << 20, 8LL * nc);
  long long total = 0;
  for (auto& [code, h] : holders) {
    std::sort(h.begin(), h.end());
    h.erase(std::unique(h.begin(), h.end()), h.end());
    total += PairsOf(static_cast<long long>(h.size()));
    const auto u = used_by.find(code);
    if (u != used_by.end())
      for (int g : u->second)
        total += static_cast<long long>(h.size()) *
                 (shape_start_[static_cast<std::size_t>(g) + 1] - shape_start_[static_cast<std::size_t>(g)]);
    if (total > budget) return false;
  }
  std::vector<std::uint64_t> keys;
  keys.reserve(static_cast<std::size_t>(total));
  for (const auto& [code, h] : holders) {
    for (std::size_t x = 0; x < h.size(); ++x)
      for (std::size_t y = x + 1; y < h.size(); ++y) keys.push_back(PairKey(h[x], h[y]));
    const auto u = used_by.find(code);
    if (u == used_by.end()) continue;
    for (int g : u->second)
      for (int s = shape_start_[static_cast<std::size_t>(g)]; s < shape_start_[static_cast<std::size_t>(g) + 1]; ++s)
        for (int c : h) keys.push_back(PairKey(c, shape_classes_[static_cast<std::size_t>(s)]));
  }
  std::sort(keys.begin(), keys.end());
  // Two classes can meet through several codes; each pair is to be compared and counted once.
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  exceptions_.assign(keys.size(), {0, kNone});
  ParallelFor(static_cast<int>(keys.size()), threads_, [&](int i, TLoopState& state) {
    if ((i & 1023) == 0 && Cancelled()) {
      state.Stop();
      return;
    }
    const std::uint64_t key = keys[static_cast<std::size_t>(i)];
    const int a = static_cast<int>(key >> 32), b = static_cast<int>(key & 0xFFFFFFFFu);
    // Results go to the place of their key, so exceptions_ ends up sorted by key whatever the
    // order of the threads, and Exception can search it.
    exceptions_[static_cast<std::size_t>(i)] = {key, compare_(Rep(a), Rep(b))};
  });
  std::vector<std::vector<std::pair<int, int>>> partners(static_cast<std::size_t>(nc));
  for (const auto& [key, distance] : exceptions_) {
    if (distance < 0) continue;
    const int a = static_cast<int>(key >> 32), b = static_cast<int>(key & 0xFFFFFFFFu);
    // Entered on both sides, since a class looks up its partners in its own row. Pairs that are
    // not similar stay in exceptions_ only, where they override the group's answer.
    partners[static_cast<std::size_t>(a)].push_back({b, distance});
    partners[static_cast<std::size_t>(b)].push_back({a, distance});
  }
  exception_partners_.Assign(partners);
  return true;
}

// Tells whether the pair has a result of its own and hands it over. True does not mean similar:
// the distance may be negative. The probe uses kNone - 1 so that it sorts before an entry of the
// same key that holds kNone or a real distance.
bool TCloneGroups::Exception(int a, int b, int& distance) const {
  const std::uint64_t key = PairKey(a, b);
  const auto it =
      std::lower_bound(exceptions_.begin(), exceptions_.end(), std::pair<std::uint64_t, int>{key, kNone - 1});
  if (it == exceptions_.end() || it->first != key) return false;
  distance = it->second;
  return true;
}

// The exception has to be asked first, because it overrides the groups' common answer. After that,
// classes of one group share shape_self_, and classes of two groups share the distance in the
// sorted partner row.
int TCloneGroups::ShapeSimilar(int a, int b) const {
  int distance = kNone;
  if (Exception(a, b, distance)) return distance;
  const int g = shape_of_[static_cast<std::size_t>(a)], h = shape_of_[static_cast<std::size_t>(b)];
  if (g == h) return shape_self_[static_cast<std::size_t>(g)];
  const std::span<const std::pair<int, int>> partners = shape_partners_[static_cast<std::size_t>(g)];
  const auto it = std::lower_bound(partners.begin(), partners.end(), std::pair<int, int>{h, kNone - 1});
  return it != partners.end() && it->first == h ? it->second : kNone;
}

void TCloneGroups::CountShapes() {
  const int nc = static_cast<int>(classes_.size());
  const int ng = static_cast<int>(shape_start_.size()) - 1;
  OrderClasses();
  // The members of one group share their token counts.
  auto head = [&](int g) -> const TClass& {
    return classes_[static_cast<std::size_t>(
        shape_classes_[static_cast<std::size_t>(shape_start_[static_cast<std::size_t>(g)])])];
  };
  // The weight is the number of subs in a group, and the squares serve to remove pairs within one
  // class. Class sizes 2, 3 and 1 give weight 6 and squares 14, so (36 - 14) / 2 = 11 pairs of
  // subs from different classes, which is 2 * 3 + 2 * 1 + 3 * 1.
  std::vector<long long> weight(static_cast<std::size_t>(ng), 0), squares(static_cast<std::size_t>(ng), 0);
  for (int g = 0; g < ng; ++g)
    for (int s = shape_start_[static_cast<std::size_t>(g)]; s < shape_start_[static_cast<std::size_t>(g) + 1]; ++s) {
      const long long w = classes_[static_cast<std::size_t>(shape_classes_[static_cast<std::size_t>(s)])].count;
      weight[static_cast<std::size_t>(g)] += w;
      squares[static_cast<std::size_t>(g)] += w * w;
    }
  // The exceptions by pair of groups: how many class pairs, how many
  // subprogram pairs; and the similar ones summed.
  long long all = 0;
  std::vector<std::pair<std::uint64_t, std::pair<long long, long long>>> by_groups;
  for (const auto& [key, distance] : exceptions_) {
    const int a = static_cast<int>(key >> 32), b = static_cast<int>(key & 0xFFFFFFFFu);
    const long long w = static_cast<long long>(classes_[static_cast<std::size_t>(a)].count) *
                        classes_[static_cast<std::size_t>(b)].count;
    // Similar exceptions are counted here one by one, and the group rows leave their weight out,
    // so that no pair counts twice.
    if (distance >= 0) all += w;
    by_groups.push_back(
        {PairKey(shape_of_[static_cast<std::size_t>(a)], shape_of_[static_cast<std::size_t>(b)]), {1, w}});
  }
  std::sort(by_groups.begin(), by_groups.end());
  std::size_t kept = 0;
  for (std::size_t i = 0; i < by_groups.size(); ++i) {
    // Adds up neighbours with the same key in place: the keys are sorted, and kept never passes i,
    // so no unread item is overwritten.
    if (kept > 0 && by_groups[kept - 1].first == by_groups[i].first) {
      by_groups[kept - 1].second.first += by_groups[i].second.first;
      by_groups[kept - 1].second.second += by_groups[i].second.second;
    } else {
      by_groups[kept++] = by_groups[i];
    }
  }
  by_groups.resize(kept);
  std::vector<int> gorder(static_cast<std::size_t>(ng));
  for (int g = 0; g < ng; ++g) gorder[static_cast<std::size_t>(g)] = g;
  std::sort(gorder.begin(), gorder.end(), [&](int a, int b) {
    return std::tie(head(a).statement_tokens, a) < std::tie(head(b).statement_tokens, b);
  });
  // Each pair of groups once, a group with itself too, ending a row as
  // Count does. One pair of classes that is no exception answers for all.
  struct TRow {
    long long all = 0;
    std::vector<std::pair<int, int>> similar;  // group, distance
  };
  std::vector<TRow> rows(static_cast<std::size_t>(ng));
  ParallelFor(ng, threads_, [&](int r, TLoopState& state) {
    const int a = gorder[static_cast<std::size_t>(r)];
    const TClass& ka = head(a);
    const int na = shape_start_[static_cast<std::size_t>(a) + 1] - shape_start_[static_cast<std::size_t>(a)];
    TRow& row = rows[static_cast<std::size_t>(r)];
    for (int q = r; q < ng; ++q) {
      if ((q & 1023) == 0 && Cancelled()) {
        state.Stop();
        return;
      }
      const int b = gorder[static_cast<std::size_t>(q)];
      const TClass& kb = head(b);
      const double reach = static_cast<double>(std::max(ka.tokens, kb.statement_tokens + spread_));
      if (kb.statement_tokens - ka.statement_tokens > std::lround(kCloneDifferenceLimit * reach)) break;
      const int nb = shape_start_[static_cast<std::size_t>(b) + 1] - shape_start_[static_cast<std::size_t>(b)];
      const long long class_pairs = a == b ? PairsOf(na) : static_cast<long long>(na) * nb;
      // A group of one class has no pair with itself; the pairs of subs inside a class are added
      // after the rows.
      if (class_pairs == 0) continue;
      long long exceptional = 0, exceptional_weight = 0;
      const std::uint64_t key = PairKey(a, b);
      const auto e = std::lower_bound(by_groups.begin(), by_groups.end(),
                                      std::pair<std::uint64_t, std::pair<long long, long long>>{key, {-1, -1}});
      if (e != by_groups.end() && e->first == key) exceptional = e->second.first, exceptional_weight = e->second.second;
      // If the exceptions make up all the class pairs, none is left to speak for the groups, and
      // they have been counted already.
      if (exceptional == class_pairs) continue;
      int x = kNone, y = kNone, distance = 0;
      // Looks for the first class pair that is no exception. The steps passed over are at most the
      // exceptional pairs of these two groups, so the search stays short when there are few.
      for (int s = shape_start_[static_cast<std::size_t>(a)];
           x == kNone && s < shape_start_[static_cast<std::size_t>(a) + 1]; ++s) {
        const int ca = shape_classes_[static_cast<std::size_t>(s)];
        for (int t = a == b ? s + 1 : shape_start_[static_cast<std::size_t>(b)];
             t < shape_start_[static_cast<std::size_t>(b) + 1]; ++t) {
          const int cb = shape_classes_[static_cast<std::size_t>(t)];
          if (!Exception(ca, cb, distance)) {
            x = ca, y = cb;
            break;
          }
        }
      }
      if (x == kNone) continue;
      distance = compare_(Rep(x), Rep(y));
      if (distance < 0) continue;
      const long long wa = weight[static_cast<std::size_t>(a)], wb = weight[static_cast<std::size_t>(b)];
      const long long pairs = a == b ? (wa * wa - squares[static_cast<std::size_t>(a)]) / 2 : wa * wb;
      row.all += pairs - exceptional_weight;
      row.similar.push_back({b, distance});
    }
  });
  // A group without a similar pair of its own keeps kNone here, which is also the case for a group
  // of one class.
  shape_self_.assign(static_cast<std::size_t>(ng), kNone);
  std::vector<std::vector<std::pair<int, int>>> shape_partners(static_cast<std::size_t>(ng));
  for (int r = 0; r < ng; ++r) {
    const int a = gorder[static_cast<std::size_t>(r)];
    all += rows[static_cast<std::size_t>(r)].all;
    for (const auto& [b, distance] : rows[static_cast<std::size_t>(r)].similar) {
      if (a == b) {
        shape_self_[static_cast<std::size_t>(a)] = distance;
      } else {
        shape_partners[static_cast<std::size_t>(a)].push_back({b, distance});
        shape_partners[static_cast<std::size_t>(b)].push_back({a, distance});
      }
    }
  }
  // ShapeSimilar searches these rows by group number, so they have to be sorted.
  for (auto& p : shape_partners) std::sort(p.begin(), p.end());
  shape_partners_.Assign(shape_partners);
  rows.clear();
  for (int c = 0; c < nc; ++c) {
    const TClass& k = classes_[static_cast<std::size_t>(c)];
    if (k.self_similar) all += PairsOf(k.count);
  }
  // Pairs within one entry, class pair by class pair.
  partner_in_entry_ = std::vector<std::atomic<bool>>(static_cast<std::size_t>(nc));
  const int entries = static_cast<int>(entry_start_.size()) - 1;
  std::vector<long long> same(static_cast<std::size_t>(std::max(entries, 0)), 0);
  ParallelFor(entries, threads_, [&](int e, TLoopState& state) {
    if (Cancelled()) {
      state.Stop();
      return;
    }
    std::vector<std::pair<int, long long>> runs;
    std::vector<int> present;
    for (int g = entry_start_[static_cast<std::size_t>(e)]; g < entry_start_[static_cast<std::size_t>(e) + 1]; ++g)
      if (class_of_[static_cast<std::size_t>(g)] != kNone) present.push_back(class_of_[static_cast<std::size_t>(g)]);
    // By statement tokens, so that a row ends as in the walk over groups.
    std::sort(present.begin(), present.end(), [&](int a, int b) {
      return classes_[static_cast<std::size_t>(a)].order < classes_[static_cast<std::size_t>(b)].order;
    });
    for (int c : present)
      if (runs.empty() || runs.back().first != c)
        runs.push_back({c, 1});
      else
        ++runs.back().second;
    long long total = 0;
    auto flag = [&](int c) { partner_in_entry_[static_cast<std::size_t>(c)].store(true, std::memory_order_relaxed); };
    for (std::size_t x = 0; x < runs.size(); ++x) {
      const int cx = runs[x].first;
      // A class with two or more subs in the entry has pairs among them: 3 subs add 3. Pairs with
      // other classes follow as the product of the two run lengths.
      if (classes_[static_cast<std::size_t>(cx)].self_similar && runs[x].second > 1) {
        total += PairsOf(runs[x].second);
        flag(cx);
      }
      const TClass& kx = classes_[static_cast<std::size_t>(cx)];
      for (std::size_t y = x + 1; y < runs.size(); ++y) {
        const TClass& ky = classes_[static_cast<std::size_t>(runs[y].first)];
        const double reach = static_cast<double>(std::max(kx.tokens, ky.statement_tokens + spread_));
        if (ky.statement_tokens - kx.statement_tokens > std::lround(kCloneDifferenceLimit * reach)) break;
        if (ShapeSimilar(cx, runs[y].first) >= 0) {
          total += runs[x].second * runs[y].second;
          flag(cx);
          flag(runs[y].first);
        }
      }
    }
    same[static_cast<std::size_t>(e)] = total;
  });
  long long same_entry = 0;
  for (long long v : same) same_entry += v;
  nearest_.assign(static_cast<std::size_t>(nc), TNearest());
  ParallelFor(nc, threads_, [&](int c, TLoopState& state) {
    if ((c & 1023) == 0 && Cancelled()) {
      state.Stop();
      return;
    }
    // Runs after the partner tables are complete, as it reads them, and writes only the row of its
    // own class, so no lock is needed here.
    NearestFromShapes(c);
  });
  const long long siblings = SiblingPairs();
  intra_count_ = same_entry - siblings;
  inter_count_ = all - same_entry;
  PackNearest();
}

// Builds the nearest list that Count gathers through Offer, but from the group tables and without
// comparisons. Candidates come from the class's own group, its partner groups and its similar
// exceptions, valued by their first member after the entry where cls begins. The class itself is
// left out, as ListInter adds it.
void TCloneGroups::NearestFromShapes(int cls) {
  const int first_entry = entry_of_[static_cast<std::size_t>(
      members_[static_cast<std::size_t>(classes_[static_cast<std::size_t>(cls)].first)])];
  const int threshold = entry_start_[static_cast<std::size_t>(first_entry) + 1];
  std::vector<std::pair<int, int>> found;  // value, class
  int distance = 0;
  // The first members after the threshold of the group's other classes,
  // at most one more than are kept.
  auto scan = [&](int g) {
    const int first = shape_start_[static_cast<std::size_t>(g)], end = shape_start_[static_cast<std::size_t>(g) + 1];
    if (end - first <= 2 * kNearest) {
      // Few classes: each one's first member after the threshold.
      for (int s = first; s < end; ++s) {
        const int b = shape_classes_[static_cast<std::size_t>(s)];
        if (b == cls || Exception(cls, b, distance)) continue;
        const int value = FirstAfterEntryOf(b, cls);
        if (value != kEnd) found.push_back({value, b});
      }
      return;
    }
    const std::span<const int> subs = shape_subs_[static_cast<std::size_t>(g)];
    const std::size_t from = found.size();
    // The subs ascend, so the first one met of a class is its value, and the classes turn up
    // nearest first. One class beyond kNearest is taken so that the truncation below can be
    // noticed; further ones of this group could not be among the nearest.
    for (auto it = std::lower_bound(subs.begin(), subs.end(), threshold);
         it != subs.end() && found.size() - from <= static_cast<std::size_t>(kNearest); ++it) {
      const int b = class_of_[static_cast<std::size_t>(*it)];
      if (b == cls || Exception(cls, b, distance)) continue;
      if (std::any_of(found.begin() + static_cast<std::ptrdiff_t>(from), found.end(),
                      [&](const std::pair<int, int>& f) { return f.second == b; }))
        continue;
      found.push_back({*it, b});
    }
  };
  const int g = shape_of_[static_cast<std::size_t>(cls)];
  if (shape_self_[static_cast<std::size_t>(g)] != kNone) scan(g);
  for (const auto& [h, d] : shape_partners_[static_cast<std::size_t>(g)]) scan(h);
  for (const auto& [b, d] : exception_partners_[static_cast<std::size_t>(cls)]) {
    const int value = FirstAfterEntryOf(b, cls);
    if (value != kEnd) found.push_back({value, b});
  }
  std::sort(found.begin(), found.end());
  TNearest& n = nearest_[static_cast<std::size_t>(cls)];
  // The list is sorted, so cutting it keeps the smallest values, and Bound then gives the last one
  // kept.
  n.truncated = found.size() > static_cast<std::size_t>(kNearest);
  n.count = static_cast<int>(std::min(found.size(), static_cast<std::size_t>(kNearest)));
  for (int k = 0; k < n.count; ++k) n.items[k] = found[static_cast<std::size_t>(k)];
}

}  // namespace analysis
