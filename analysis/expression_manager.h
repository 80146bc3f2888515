// The expression analysis of one run. While the parser reads a reported
// module it hands over the tokens of each examined expression (with the
// elements its identifiers resolve to) and ends each expression with
// NewExpression. After the parse ProcessAll processes every expression on a
// parallel loop (one work item per module part), running the checks whose
// analysis switches are on, and then looks for repeated expressions within
// each subprogram. Findings stay in the seven lists of TExprCommentLists.
//
// Threads: collecting runs on the parsing thread. In ProcessAll each work
// item gathers its findings, and the texts the repeated-expression check
// compares, apart; they are merged in list order after the loop, so the
// findings and their order are those of a run on one thread, whatever the
// thread count.
//
// Memory: the collected token texts, expressions and value expressions live
// in the manager's pools, what processing makes in one pool per work item;
// all of them last until Clear, so a text view taken anywhere in the run
// stays valid until then.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "analysis/expression.h"
#include "analysis/expression_comments.h"
#include "analysis/analysis_source.h"
#include "model/code_structures.h"

namespace analysis {

// What the repeated-expression check reads of one candidate (a top-level
// expression or a part of one): its text and token objects lie in a pool of
// their own, so the processing pool can go when the work item ends.
struct TRepeatText {
  std::string_view Text;
  const TExpression* Top = nullptr;  // the collected expression it is part of
  model::TAbsElement* const* Objects = nullptr;
  std::uint32_t ObjectCount = 0;
  bool EmptySet = false;
  // On the right of an "and" or "or", which the left side may cut short.
  bool MaySkip = false;
  TCodeLocation Location;
};

class TExprManager {
 public:
  // Status text sink: (text1, text2).
  using TStatusCallback = std::function<void(const std::string&, const std::string&)>;

  TExprManager() { CommentLists.CreateAll(); }
  ~TExprManager() = default;
  TExprManager(const TExprManager&) = delete;
  TExprManager& operator=(const TExprManager&) = delete;

  // --- collecting (parsing thread) ---
  // Appends a non-empty token text; "<=", ">=" and "<>" are handed on as two
  // characters, as the expression classifier expects them.
  void AddToken(std::string_view text);
  void AddTokenChars(std::string_view text);
  // The last pending token named like the element gets it.
  void AttachElement(model::TAbsElement* element);
  bool HasTokens() const { return pending_count_ != 0; }
  void DeleteLastToken();
  void DiscardTokens() {
    pending_count_ = 0;
    classified_ = nullptr;
    pending_target_ = {};
    pending_enclosing_ = nullptr;
  }
  // The statement of the next expression: TExpression::TargetText and
  // TExpression::Enclosing.
  void NoteStatement(std::string_view target_text, model::TStructure* enclosing) {
    pending_target_ = TExprText::Make(pool_.Arena(), pool_.Keep(target_text));
    pending_enclosing_ = enclosing;
  }
  // Ends the pending expression (see the context codes in expression.h).
  TExpression* NewExpression(TCodeLocation location, model::TAbsElement* owner, int level, int context,
                             model::TStructure* structure = nullptr);
  // A value expression of the pending tokens, evaluated at once without
  // checks; the tokens stay pending. The manager owns it. It keeps its
  // tokens and value; its operands and sub-expressions end with the call. Store it as a
  // constant's or parameter's first value element or as the objects of the
  // set reference of an assignment.
  TExpression* MakeValueExpression(TCodeLocation location);
  // The object is a value expression this manager made: their pool holds
  // nothing else that a caller is given.
  bool IsValueExpression(const void* object) const { return object && value_pool_.Owns(object); }

  // --- queries ---
  const std::vector<TExpression*>& GetExpressions() const { return Expressions; }
  // The first implementation-part expression of the structure's module that
  // belongs to the structure; nullptr when none (or before ProcessAll).
  TExpression* FindExpression(const model::TStructure* structure) const;
  void CollectExpressionsInRange(TCodeLocation from, TCodeLocation to, std::vector<TExpression*>& list) const;
  TExprCommentLists GetCommentLists() const { return CommentLists; }
  int CountComments(int kind) const { return CommentLists.Count(kind); }
  int CountCommentsInRange(int kind, TCodeLocation from, TCodeLocation to) const {
    return CommentLists.CountInRange(kind, from, to);
  }
  std::uint16_t GetSwitches() const { return Switches; }
  void SetSwitches(std::uint16_t word) { Switches = word; }
  // Frees the expressions and empties the finding lists. Afterwards no
  // pointer is a value expression (AsValueExpression gives nullptr), also
  // none that the model still holds.
  void Clear();

  // --- analysis (after the parse) ---
  void SetSource(const TAnalysisSource* source) { source_ = source; }
  const TAnalysisSource* GetSource() const { return source_; }
  void SetThreadCount(int threads) { threads_ = threads; }
  // Expressions a work item of a long implementation part holds at least
  // before it is cut at the next routine's start; the findings never depend on it.
  void SetPieceExpressions(std::size_t count) { piece_expressions_ = count == 0 ? 1 : count; }
  void SetCancelFlag(const std::atomic<bool>* flag) { cancel_ = flag; }
  // queue_to_main: the texts go to the main thread's queue
  // (foundation::QueueToMainThread) without waiting; otherwise the callback
  // is called on the loop thread under a lock.
  void SetStatusCallback(TStatusCallback callback, bool queue_to_main = true) {
    status_ = std::move(callback);
    queue_status_ = queue_to_main;
  }
  // Runs once per collection: a second call (before Clear) does nothing,
  // since processing rewrites the expressions' operands.
  // release_items: each work item's processing memory goes as the item
  // ends (ReleaseItem), for a caller that reads no expression part before
  // ReleaseProcessing; the findings are the same either way.
  void ProcessAll(const model::TCodeStructures& structures, bool release_items = false);
  // Expressions processed by the last ProcessAll (an expression that threw
  // is not counted).
  int ProcessedCount() const { return processed_.load(); }
  // Frees what ProcessAll made to reach its findings (sub-expressions, path
  // variants, operands and their texts), more than the collected
  // expressions themselves hold. Kept: the collected expressions with their
  // tokens, elements and values, and the findings, which the reports read.
  // The collected expressions lose their sub-expressions, variants and
  // operands; a reference linked to a freed expression loses its link.
  void ReleaseProcessing();

 private:
  void BuildModuleRanges(const model::TCodeStructures& structures);
  void UpdateProgress(const std::string& text);
  using TRepeatTexts = std::vector<TRepeatText>;
  // Adds the texts of a candidate top-level expression to texts; returns
  // its subprogram, nullptr (and adds none) when it is no candidate or lies
  // in none.
  const model::TAbsSubprog* GatherRepeatTexts(int index, const model::TCodeStructures& structures,
                                              TExprPool& text_pool, TRepeatTexts& texts) const;
  // may_skip: e lies where it may not be evaluated (right of an and/or).
  void CollectRepeatTexts(TExpression& e, TExprPool& text_pool, TRepeatTexts& texts, bool may_skip) const;
  // Frees what processing work item w made, once the item is done: its
  // collected expressions lose their parts, and the references linked to
  // them keep a link to no expression until ReleaseProcessing.
  void ReleaseItem(std::size_t w);
  // The repeated-expression check of one ProcessAll (see the .cpp).
  class TRepeatCheck {
   public:
    TRepeatCheck(TExprManager& manager, const model::TCodeStructures& structures, bool wanted);
    // The texts of expression index, processed (or not) in work item `item`.
    void Gather(int index, std::size_t item);
    // Every expression of the item is gathered.
    void ItemDone(std::size_t item);
    // Once every item is done: the last group, and the findings into target.
    void Finish(TExprCommentLists& target);

   private:
    static constexpr std::uint32_t kNoItem = ~std::uint32_t{0};
    // Checks the groups complete so far (all: every item counts as done).
    // REQUIRES: lock_ held.
    void Advance(bool all);
    // Frees the texts of the items whose last expression lies before index.
    void ReleaseBefore(int index);

    TExprManager& manager_;
    const model::TCodeStructures& structures_;
    const bool wanted_;
    std::vector<TRepeatTexts> texts_;              // per item
    std::vector<std::unique_ptr<TExprPool>> pools_;  // per item: the texts' and objects' memory
    // A candidate of an item: its expression, subprogram and text count
    // (its texts follow those of the item's candidates before it).
    struct TEntry {
      const model::TAbsSubprog* Subprog;
      int Index;
      std::uint32_t Count;
    };
    std::vector<std::vector<TEntry>> entries_;    // per item, in expression order
    std::vector<std::uint32_t> taken_, text_at_;  // per item: entries and texts the check has taken
    std::vector<std::uint32_t> item_of_;           // per expression
    std::vector<int> last_of_;                     // per item: its last expression
    std::vector<std::uint32_t> by_last_;           // the items by last expression
    std::vector<char> done_;                       // per item
    std::mutex lock_;
    int next_ = 0;                                 // the next expression the check takes
    const model::TAbsSubprog* current_ = nullptr;  // of the open group
    TRepeatTexts group_;
    int group_first_ = 0;  // the open group's first expression
    std::size_t released_ = 0;  // in by_last_
    TExprCommentLists found_;
  };
  void CheckRepeatedInGroup(TRepeatTexts& texts, const model::TCodeStructures& structures,
                            TExprCommentLists& found) const;
  bool IsRepeatCandidate(const TExpression& e) const;

  // A token text kept in pool_, or the same text kept before: most tokens
  // repeat (names, keywords, operators) and every copy would last until
  // Clear. The texts kept last are found by a hash of the text, in a table
  // of fixed size, with their token kind, so a repeated text is classified
  // once.
  std::string_view KeepToken(std::string_view text, TExprToken& kind);
  void AttachElementNamed(model::TAbsElement* element, std::string_view name);
  static constexpr int kKeptTextBits = 12;
  static constexpr std::size_t kKeptTextSlots = std::size_t{1} << kKeptTextBits;
  struct TKeptText {
    std::string_view Text;
    std::uint64_t Head = 0, Tail = 0;  // the words of its ends KeepToken compares
    TExprToken Kind = TExprToken::etNone;  // StrToToken of the text
  };
  std::unique_ptr<TKeptText[]> kept_texts_;

  // The pending tokens are the first pending_count_ of PendingTokens, whose
  // size is their room: a token is stored with no call.
  std::vector<TPendingToken> PendingTokens;
  std::size_t pending_count_ = 0;
  // Apart, so that storing a token saves no registers for it.
  [[gnu::noinline]] void GrowPending();
  void AppendPending(std::string_view text, TExprToken kind) {
    if (pending_count_ == PendingTokens.size()) [[unlikely]]
      GrowPending();
    PendingTokens[pending_count_++] = {text, nullptr, kind};
  }
  // The value expression just made of the pending tokens, with its token
  // objects as classified (its processing may change its own); the next
  // expression of the same tokens takes its classification. nullptr once
  // the tokens change.
  const TExpression* classified_ = nullptr;
  // Beside the pool: most value expressions are no expression's tokens.
  std::vector<model::TAbsElement*> classified_objects_;
  TExprText pending_target_;
  model::TStructure* pending_enclosing_ = nullptr;
  TExprCommentLists CommentLists;
  // The collected tokens and expressions (parsing thread), the value
  // expressions themselves (their own pool, so that an address test tells
  // one in a void* slot), and one pool per work item of ProcessAll for what
  // processing makes.
  TExprPool pool_;
  TExprPool value_pool_;
  TExprPool scratch_pool_;  // what processing a value expression makes, until the next one
  std::vector<std::unique_ptr<TExprPool>> item_pools_;
  // Per work item, what outlives its processing pool: computed values
  // (until Clear) and the references linked to its freed expressions (until
  // ReleaseProcessing).
  std::vector<std::unique_ptr<TExprPool>> kept_pools_;
  std::vector<std::vector<source::TCodeReference*>> gone_links_;
  std::vector<TExpression*> Expressions;
  std::uint16_t Switches = 0;
  std::vector<int> ImplStart, ImplEnd;
  // First implementation-part expression of each structure (FindExpression
  // is asked for every enclosing if of every if condition).
  std::unordered_map<const model::TStructure*, int> first_of_structure_;
  // Work items: the list indexes of one module part, ascending; a long
  // implementation part is cut between routines so one large unit still
  // spreads over the threads.
  std::vector<std::vector<int>> WorkItems;

  const TAnalysisSource* source_ = nullptr;
  int threads_ = 0;
  std::size_t piece_expressions_ = 1024;
  const std::atomic<bool>* cancel_ = nullptr;
  TStatusCallback status_;
  bool queue_status_ = true;
  std::atomic<int> processed_{0};
  bool processed_all_ = false;
};

using IExprManager = std::shared_ptr<TExprManager>;

// Bits of the analysis-switch word that the expression analysis reads.
namespace sw {
inline constexpr std::uint16_t kIndexError = 1;          // path variants
inline constexpr std::uint16_t kCountLoopBound = 4;
inline constexpr std::uint16_t kMixedOperators = 16;
inline constexpr std::uint16_t kFloatComparison = 32;
inline constexpr std::uint16_t kConstantCondition = 64;
inline constexpr std::uint16_t kRedundantParentheses = 256;
inline constexpr std::uint16_t kRepeatedExpression = 512;
inline constexpr std::uint16_t kOmittableDefault = 1024;
inline constexpr std::uint16_t kRepeatedCondition = 2048;
}  // namespace sw

}  // namespace analysis
