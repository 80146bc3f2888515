// The collected subprograms of a run grouped into classes of identical
// statement runs (same token count, same statement lengths, same codes), so
// that a comparison pass compares one representative per pair of classes
// and never every pair of subprograms. Members of one class compare alike
// with anything, so the pass totals are sums of class sizes, and the listed
// pairs are found class by class in exactly the order the pairwise form
// walks its pairs. No list of all similar pairs is kept: the totals are
// summed as the class pairs are compared, and each class keeps only its
// few nearest similar classes for the listing across modules, which
// compares again only when those cannot answer. Memory stays linear in the
// subprograms.
//
// With shapes on, classes are further grouped by shape (same token count,
// same statement lengths, same codes up to a renaming of the element
// identities). In a clean shape group every code at a position where the
// members differ belongs to one member only and to no position where they
// agree, so any two members, or a member and one of another group, meet
// the same pattern of equal tokens and lie at the same distance, unless
// they share such a code (an exception, compared on its own). Then one
// comparison answers for a pair of groups, and the work follows the pairs
// of shapes and the exceptions, not the pairs of classes. A group that is
// not clean is split into parts whose classes share no such code, and a
// part that is still not clean into its classes; when the exceptions
// would be too many, every group is split into its classes.
//
// Threads: the comparisons run on parallel loops; everything else runs on
// the calling thread. The subprogram entries must not change between Build
// and the listings.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

#include "analysis/clone_records.h"

namespace analysis {

// Lists by index in one array and one offset each: the per-class and
// per-group lists are mostly empty or short, and live through both passes.
template <typename T>
class TPackedLists {
 public:
  // Takes the lists over, each in its own order; lists is left empty.
  void Assign(std::vector<std::vector<T>>& lists) {
    std::size_t total = 0;
    for (const std::vector<T>& l : lists) total += l.size();
    start_.clear();
    start_.reserve(lists.size() + 1);
    start_.push_back(0);
    items_.clear();
    items_.reserve(total);
    for (std::vector<T>& l : lists) {
      items_.insert(items_.end(), l.begin(), l.end());
      std::vector<T>().swap(l);
      start_.push_back(static_cast<std::uint32_t>(items_.size()));
    }
    std::vector<std::vector<T>>().swap(lists);
  }
  // Or list by list: Push the items of one, then Close it.
  void Start(std::size_t lists, std::size_t items) {
    start_.assign(1, 0);
    start_.reserve(lists + 1);
    items_.clear();
    items_.reserve(items);
  }
  void Push(const T& item) { items_.push_back(item); }
  void Close() { start_.push_back(static_cast<std::uint32_t>(items_.size())); }
  std::span<const T> operator[](std::size_t i) const {
    return {items_.data() + start_[i], items_.data() + start_[i + 1]};
  }

 private:
  std::vector<std::uint32_t> start_;
  std::vector<T> items_;
};

class TCloneGroups {
 public:
  // The summed distance of two subprograms when they are similar, -1 when
  // not. Must be symmetric, give members of one class the same answer and
  // be safe to call from several threads at once.
  using TCompare = std::function<int(const TCloneSub&, const TCloneSub&)>;
  // True when the work is to stop.
  using TCancelled = std::function<bool()>;

  struct TPair {
    TCloneSub* sub1;
    TCloneSub* sub2;
  };

  // Groups the subprograms of modules and counts the similar pairs. A
  // subprogram without statements joins no class (it is never similar).
  // compare and cancelled must outlive the listings.
  void Build(std::vector<TCloneModule>& modules, TCloneCodeView codes, int threads, TCompare compare,
             TCancelled cancelled, bool shapes = true);

  // The pass totals: similar pairs within each module entry (overload
  // siblings left out) and across entries (each entry with later ones).
  long long IntraCount() const { return intra_count_; }
  long long InterCount() const { return inter_count_; }

  // The pairs a pass lists, in the order the pairwise form meets them: a
  // pair is listed when neither subprogram has been listed in the pass.
  std::vector<TPair> ListIntra();
  std::vector<TPair> ListInter();

 private:
  struct TClass {
    int first;  // in members_; members_[first + count] is a sentinel
    int count;
    std::int32_t tokens;  // the subprogram's token count
    std::int32_t statement_tokens;
    int order;          // place in order_
    bool self_similar;  // two members are similar (always, unless empty)
  };
  static constexpr int kNone = -1;
  static constexpr int kEnd = 0x7FFFFFFF;  // sentinel member
  // Similar classes kept per class for the walk across entries.
  static constexpr int kNearest = 8;
  // The similar classes whose first member after the class's first entry
  // comes first (value: that member); any other similar class has all its
  // members there after the largest kept value.
  struct TNearest {
    int count = 0;
    bool truncated = false;  // more similar classes than kept
    std::pair<int, int> items[kNearest];  // value, class
    int Bound() const;  // the largest kept value when truncated, else kEnd
  };

  bool Cancelled() const { return cancelled_ && cancelled_(); }
  const TCloneSub& Rep(int cls) const;
  // The steps of Build over codes of one width (W: std::uint16_t or TCloneCode).
  template <typename W>
  void Group(const W* tokens);
  template <typename W>
  void Classify(const W* tokens);
  // Whether each class is similar to itself, the spread, and the classes
  // in order of statement tokens.
  void OrderClasses();
  void Count();
  // The summed distance of two classes, -1 when not similar.
  int Similar(int a, int b) const;
  // The same from the shape groups (a != b).
  int ShapeSimilar(int a, int b) const;
  template <typename W>
  void BuildShapes(const W* tokens);
  template <typename W>
  bool CleanShape(const std::vector<int>& group, const W* tokens) const;
  // Splits a group that is not clean into parts that may be.
  template <typename W>
  void SplitShape(const std::vector<int>& group, const W* tokens, std::vector<std::vector<int>>& out) const;
  template <typename W>
  bool FindExceptions(const W* tokens);
  void CountShapes();
  // Similar pairs of overload siblings within their entry.
  long long SiblingPairs() const;
  void NearestFromShapes(int cls);
  static std::uint64_t PairKey(int a, int b) {
    return a < b ? (static_cast<std::uint64_t>(a) << 32) | static_cast<std::uint32_t>(b)
                 : (static_cast<std::uint64_t>(b) << 32) | static_cast<std::uint32_t>(a);
  }
  // True for an exceptional class pair, with its distance (-1 when not
  // similar).
  bool Exception(int a, int b, int& distance) const;
  // Pairs of a member of a and a member of b in one entry; a != b.
  long long SameEntryPairs(int a, int b) const;
  // Classes similar to cls (cls itself included when its members are)
  // that have a member in an entry after the given one.
  void PartnersAfter(int cls, int entry, std::vector<int>& out) const;
  // The first member of cls that comes after other's first entry.
  int FirstAfterEntryOf(int cls, int other) const;
  void Offer(int cls, int other);
  std::vector<TPair> ListWithinEntry(int entry) const;
  void ResetListing();
  int Find(int k);
  int FirstFrom(int cls, int lowest_sub);  // slot of the first unlisted member >= lowest_sub
  void List(int sub);
  bool OverloadSiblings(int a, int b) const;
  int LastEntry(int cls) const;

  TCompare compare_;
  TCancelled cancelled_;
  int threads_ = 0;
  std::vector<TCloneSub*> subs_;  // by sub number: entry order, then list order
  std::vector<int> entry_of_;     // sub -> module entry
  std::vector<int> entry_start_;  // entry -> first sub number; one past the end last
  std::vector<int> class_of_;     // sub -> class or kNone
  std::vector<int> member_slot_;  // sub -> its index in members_
  std::vector<TClass> classes_;
  std::vector<int> members_;  // sub numbers by class, ascending, each class closed by kEnd
  std::vector<int> order_;    // classes by statement tokens
  std::int32_t spread_ = 0;   // the most tokens a sub has before its first statement
  std::vector<TNearest> nearest_;  // by class, while the counting offers them
  // Then packed: by class its kept nearest classes and their Bound().
  void PackNearest();
  TPackedLists<int> near_classes_;
  std::vector<int> near_bound_;
  // By class: some entry holds it with a similar class (or twice).
  std::vector<std::atomic<bool>> partner_in_entry_;
  std::unique_ptr<std::mutex[]> nearest_locks_;
  static constexpr int kNearestLocks = 256;
  std::vector<int> next_;     // over members_: the next member that may be unlisted
  std::vector<bool> listed_;
  long long intra_count_ = 0, inter_count_ = 0;

  // Shape groups (with shapes on).
  bool shapes_ = false;
  std::vector<int> shape_of_;            // class -> shape group
  std::vector<int> shape_start_;         // group -> first in shape_classes_; one past the end last
  std::vector<int> shape_classes_;       // classes by group, ascending
  TPackedLists<int> shape_subs_;  // group -> the subs of its classes, ascending
  std::vector<std::pair<std::uint64_t, int>> exceptions_;  // class pair -> distance, sorted
  TPackedLists<std::pair<int, int>> exception_partners_;  // class -> similar (class, distance)
  TPackedLists<std::pair<int, int>> shape_partners_;      // group -> similar (group, distance), ascending
  std::vector<int> shape_self_;  // group -> distance of two of its classes, kNone if not similar
};

}  // namespace analysis
