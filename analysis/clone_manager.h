// Clone detection of one run. While the parser reads the statement parts of
// reported modules, every token becomes a clone code (or is dropped) in one
// growing token array, cut into modules, subprograms and statements; an
// identifier's code becomes the identity of what it stands for once it
// resolves, so runs that do the same with elements of the same types match.
// After the parse, a pass compares subprograms statement by statement (edit
// distance relative to the longer subprogram, similar below 20 %) within
// each module or across modules. Identical subprograms are first grouped
// into classes (TCloneGroups), so the work follows the pairs of different
// classes, not the pairs of subprograms.
//
// Threads: collection runs on the parsing thread only. A pass compares on
// parallel loops; which pairs are listed is decided in module and pair
// order, so the result lines never depend on thread timing or the thread
// count.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "analysis/clone_grouping.h"
#include "analysis/clone_records.h"
#include "analysis/analysis_source.h"
#include "foundation/auto_lists.h"

namespace analysis {

class TCloneCodeManager {
 public:
  // The closed array grows by a quarter (at least kGrowBy entries) into
  // room of exactly that size: less left unused than doubling, still
  // amortised.
  static constexpr int kGrowBy = 100000;
  static constexpr double kDifferenceLimit = kCloneDifferenceLimit;
  static constexpr int kMinCodeLines = 7;  // shorter subprograms are never compared

  TCloneCodeManager() = default;
  TCloneCodeManager(const TCloneCodeManager&) = delete;
  TCloneCodeManager& operator=(const TCloneCodeManager&) = delete;

  // --- collection (parsing thread) ---
  // One token read in statement mode of a reported module while a
  // subprogram or module block is open; line is the expanded line index.
  void AddToken(std::int16_t module_index, std::int32_t line, model::TAbsSubprog* subprogram, int lexical_kind,
                int keyword_code);
  // The parse is over: what is still open is closed as it stands, the
  // arrays give back the room they grew ahead and the identity table is
  // freed. An identity resolved after it gets a code of its own, never one
  // already in use.
  void EndCollection();
  // Leaves out the subprograms no pass compares (module blocks, fewer than
  // kMinCodeLines code lines, assembler) with their tokens; the kept ones
  // move down over them. The first pass does it when nobody did before;
  // done at the end of the analysis, the tokens go before the reports.
  void RemoveShortSubs(const model::ILineStatusSource& lines);
  // Whether RemoveShortSubs leaves the subprogram out.
  static bool IsLeftOut(const model::TAbsSubprog* subprogram, const model::ILineStatusSource& lines);

  // Closing during the parse. Tokens come into an open stretch at the end
  // of the array, with the identities' codes as first met; closing it
  // leaves out the subprograms noted as left out (as RemoveShortSubs
  // would), numbers the identities of what stays densely in the order of
  // their first use (only equality counts), and moves it into the closed
  // array, held in 16 bits until a code needs more. So a large run holds
  // neither the tokens no pass reads nor 32 bits a token until its end.
  // REQUIRES of the caller: every subprogram with tokens in the open
  // stretch is parsed to its end, and no token follows for their modules.
  void NoteLeftOut(const model::TAbsSubprog* subprogram) { left_out_.push_back(subprogram); }
  void CloseOpenStretch();
  // A statement begins: the next significant token opens it.
  void SetNewStatement(bool value) { NewStatement = value; }
  // The begin of a statement part has been read.
  void MarkBlockStart() { NewStatement = true; }
  // An identifier of module module_index resolved to element. The last code
  // (or the one before it) is replaced when it is an identifier's code and
  // belongs to the stretch of that module fed last; resolutions met while an
  // unreported module is parsed therefore change nothing.
  void ReplaceIdentifierCode(const model::TAbsBaseElement* element, int module_index) {
    if (element) ReplaceIdentifierCodeBy(IdentityOf(element), module_index);
  }
  // The same in two steps: what stands for the element (its declaration, or
  // its type element), read from the element; and the replacement, which
  // reads the collection only.
  static const model::TAbsElement* IdentityOf(const model::TAbsBaseElement* element);
  void ReplaceIdentifierCodeBy(const model::TAbsElement* identity, int module_index);

  // --- comparison (after the parse) ---
  // Within each module / each module against all later ones. Return the
  // number of similar pairs; Results() then holds the listed ones, sorted.
  // Throws foundation::ECancelled when the cancel flag stops the loop, and
  // passes on an exception of an iteration.
  int ProcessSubsIntraModules(const model::ILineStatusSource& lines);
  int ProcessSubsInterModules(const model::ILineStatusSource& lines);
  // Three lines per listed pair of the last pass: the summary and the two
  // source excerpts.
  void AddResultLines(foundation::TAutoStringList& lines, const TAnalysisSource& source) const;
  // The three lines of one pair.
  static void AddPairLines(foundation::TAutoStringList& lines, const TBlockResult& result,
                           const TAnalysisSource& source);
  // The summary line of one pair ("0.0% U.P1 (3-9) U.P2 (12-18)").
  static std::string ResultSummary(const TBlockResult& result, const TAnalysisSource& source);

  // Settings: thread count (0 = hardware), a cancel flag read between
  // iterations, and the exact speed-ups, which change no result and can be
  // switched off to measure them: the length bound (statement length
  // differences already exceed the limit), the banded edit distance, and
  // the grouping of identical subprograms into classes compared once per
  // pair of classes (without it every pair of subprograms is compared),
  // and with grouping, the grouping of classes by shape (runs equal up to
  // a renaming of element identities) compared once per pair of shapes.
  static constexpr unsigned kLengthBound = 1, kBandedDistance = 2, kGrouping = 4, kShapes = 8,
                            kAllSpeedups = 15;
  void SetThreadCount(int threads) { threads_ = threads; }
  void SetCancelFlag(const std::atomic<bool>* flag) { cancel_ = flag; }
  void SetSpeedups(unsigned mask) { speedups_ = mask; }

  // Frees the tokens, the collected modules, the classes and the results
  // once the Clone report has read what it needs; a pass after it throws
  // std::logic_error instead of finding nothing.
  void ReleaseCollection();
  bool Released() const { return released_; }

  // --- inspection ---
  // The code the identity of a resolved element was given; 0 when it was
  // never met (and for no identity) or the collection has ended.
  TCloneCode IdentityCode(const void* identity) const { return identities_.Find(identity); }
  // The closed codes while they are 32 bits wide (empty when Narrowed());
  // Code() reads either width, and the open stretch.
  const TCloneTokenArray& Tokens() const { return tokens_; }
  bool Narrowed() const { return narrowed_; }
  TCloneCode Code(std::int32_t index) const {
    if (index >= closed_) return open_[static_cast<std::size_t>(index - closed_)];
    return narrowed_ ? narrow_[static_cast<std::size_t>(index)] : tokens_[static_cast<std::size_t>(index)];
  }
  std::int32_t TokenCount() const { return TokenCount_; }
  const std::vector<TCloneModule>& Modules() const { return Modules_; }
  const std::vector<TBlockResult>& Results() const { return Results_; }
  bool GetNewStatement() const { return NewStatement; }

  // Compares two collected subprograms (whole statement runs). Returns true
  // and fills result when they are similar. A subprogram without
  // statements is never similar. The codes read are the closed ones, or
  // the open ones while nothing is closed.
  bool CompareSubs(const TCloneSub& sub1, const TCloneSub& sub2, TBlockResult& result) const;
  // The summed distance of two similar subprograms, -1 when they are not.
  int SummedDistance(const TCloneSub& sub1, const TCloneSub& sub2) const;

 private:
  struct Candidate {
    TBlockResult result;
    TCloneSub* sub1;
    TCloneSub* sub2;
  };
  // Element identity -> code, numbered from kFirstIdentityCode as first
  // met: open addressing over the addresses, with the last one met kept
  // aside (an identifier's type is often the one before). A slot holds the
  // 4-byte number of its key in first-met order, the code follows from it:
  // 8 bytes a slot with the key list, not 16.
  class TIdentityCodes {
   public:
    TCloneCode CodeOf(const void* identity);
    TCloneCode Find(const void* identity) const;
    // Frees the table; the numbering goes on from where it stood.
    void Forget();
    std::size_t Given() const { return count_; }
    void Clear();

   private:
    std::size_t SlotOf(std::uintptr_t key) const;
    void Grow();
    std::vector<std::uint32_t> slots_;   // 0: free, else 1 + the key's place in keys_
    std::vector<std::uintptr_t> keys_;   // in the order first met since the last Forget
    std::size_t count_ = 0;              // codes given
    std::size_t first_ = 0;              // codes given before the last Forget
    std::uintptr_t last_key_ = 0;
    TCloneCode last_code_ = 0;
  };

  void PrepareComparison(const model::ILineStatusSource& lines);
  // Moves the open stretch into the closed array, without the subprograms
  // left_out says; a module closed so is marked as filtered when filtered.
  template <typename F>
  void CloseOpen(F left_out, bool filtered);
  // The dense code of an identity code as first met.
  TCloneCode ClosedCode(TCloneCode code);
  // To 32-bit codes when a code does not fit 16 bits.
  void Widen();
  void StoreCode(std::int32_t index, TCloneCode code);
  void PutClosed(std::int32_t index, TCloneCode code);
  void GrowClosed(std::size_t at_least);
  TCloneCodeView Codes() const;
  template <typename W>
  int SummedDistanceOf(const W* tokens, const TCloneSub& sub1, const TCloneSub& sub2) const;
  void CompareWithinModule(TCloneModule& module, std::vector<Candidate>& out);
  void CompareWithLaterModules(int index, std::vector<Candidate>& out);
  void CompareInto(TCloneSub& sub1, TCloneSub& sub2, std::vector<Candidate>& out) const;
  int RunPass(bool intra);
  int RunGroupedPass(bool intra);
  static TBlockResult MakeResult(const TCloneSub& sub1, const TCloneSub& sub2, long long sum);
  bool Cancelled() const { return cancel_ && cancel_->load(std::memory_order_relaxed); }

  bool StatementOpened = false;
  bool NewStatement = false;
  bool ShortSubsRemoved = false;
  std::int32_t TokenCount_ = 0;
  std::int32_t closed_ = 0;              // tokens in the closed array; the rest are open_
  std::size_t closed_modules_ = 0;       // Modules_ whose tokens are all closed
  TCloneTokenArray open_;                // the open stretch, identity codes as first met
  std::vector<const model::TAbsSubprog*> left_out_;  // noted for the open stretch
  std::vector<TCloneCode> dense_;        // identity code as first met - kFirstIdentityCode - dense_base_ -> dense code, 0: none yet
  std::size_t dense_base_ = 0;
  TCloneCode next_dense_ = kFirstIdentityCode;
  std::vector<TCloneModule> Modules_;
  std::vector<TBlockResult> Results_;
  TCloneTokenArray tokens_;
  std::vector<TNarrowCloneCode> narrow_;  // the closed codes instead of tokens_ when narrowed_
  bool narrowed_ = true;
  TIdentityCodes identities_;
  bool released_ = false;
  int threads_ = 0;
  const std::atomic<bool>* cancel_ = nullptr;
  unsigned speedups_ = kAllSpeedups;
  // Built by the first grouped pass, kept for the next; dropped when a
  // token is added.
  std::unique_ptr<TCloneGroups> groups_;
};

}  // namespace analysis
