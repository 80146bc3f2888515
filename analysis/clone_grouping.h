// The collected subprograms of a run grouped into classes of identical
// statement runs (same token count, same statement lengths, same codes), so
// that a comparison pass compares one representative per pair of classes
// and never every pair of subprograms. Members of one class compare alike
// with anything, so the pass totals are sums of class sizes, and the listed
// pairs are found class by class in exactly the order the pairwise form
// walks its pairs. Memory is linear in the subprograms plus the similar
// class pairs; nothing holds all similar subprogram pairs.
//
// Threads: Build compares class pairs on a parallel loop; everything else
// runs on the calling thread. The subprogram entries must not change
// between Build and the listings.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "analysis/clone_records.h"

namespace analysis {

class TCloneGroups {
 public:
  // The summed distance of two subprograms when they are similar, -1 when
  // not. Must be symmetric and give members of one class the same answer.
  using TCompare = std::function<int(const TCloneSub&, const TCloneSub&)>;
  // True when a listing or the build is to stop.
  using TCancelled = std::function<bool()>;

  struct TPair {
    TCloneSub* sub1;
    TCloneSub* sub2;
    int sum;  // summed distance
  };

  // Groups the subprograms of modules and compares the classes. A
  // subprogram without statements joins no class (it is never similar).
  void Build(std::vector<TCloneModule>& modules, const TCloneTokenArray& tokens, int threads,
             const TCompare& compare, const TCancelled& cancelled);

  // The pass totals: similar pairs within each module entry (overload
  // siblings left out) and across entries (each entry with later ones).
  long long IntraCount() const { return intra_count_; }
  long long InterCount() const { return inter_count_; }

  // The pairs a pass lists, in the order the pairwise form meets them: a
  // pair is listed when neither subprogram has been listed in the pass.
  std::vector<TPair> ListIntra(const TCancelled& cancelled);
  std::vector<TPair> ListInter(const TCancelled& cancelled);

  int ClassCount() const { return static_cast<int>(classes_.size()); }

 private:
  struct TClass {
    int first;             // in members_; members_[first + count] is a sentinel
    int count;
    std::int32_t tokens;   // the subprogram's token count
    std::int32_t statement_tokens;
    bool self_similar;     // two members are similar (always, unless empty)
  };
  struct TNeighbour {
    int cls;
    int sum;
  };
  static constexpr int kNone = -1;
  static constexpr int kEnd = 0x7FFFFFFF;  // sentinel member

  void Classify(const TCloneTokenArray& tokens);
  void CompareClasses(int threads, const TCompare& compare, const TCancelled& cancelled);
  void Count();
  void ResetListing();
  int Find(int k);
  int FirstFrom(int cls, int lowest_sub);  // flat index of the first unlisted member >= lowest_sub
  void List(int sub);
  bool OverloadSiblings(int a, int b) const;

  std::vector<TCloneSub*> subs_;  // by sub number: entry order, then list order
  std::vector<int> entry_of_;           // sub -> module entry
  std::vector<int> entry_start_;        // entry -> first sub number; one past the end last
  std::vector<int> class_of_;           // sub -> class or kNone
  std::vector<int> member_slot_;        // sub -> its index in members_
  std::vector<TClass> classes_;
  std::vector<int> members_;            // sub numbers by class, ascending, each class closed by kEnd
  std::vector<int> adjacent_start_;     // class -> first neighbour; one past the end last
  std::vector<TNeighbour> adjacent_;    // the other similar classes, by class number
  std::vector<int> next_;               // over members_: the next member that may be unlisted
  std::vector<bool> listed_;
  long long intra_count_ = 0, inter_count_ = 0;
};

}  // namespace analysis
