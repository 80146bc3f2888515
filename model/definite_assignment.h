// Definite assignment of the local variables of the routine bodies being
// parsed, as Delphi's "might not have been initialized" judges it: a read of
// a local variable that some path from the start of its routine reaches
// without a set is a read before set. Beside it the certain form: a read
// that no path reaches with a set (nothing at all can have set it).
//
// The parser reports the body's control structure as it goes (branches,
// loops, try parts, path ends) and the registrator each reference; a state
// of "set on every path so far" per tracked variable flows along. One
// instance belongs to one parser; bodies nest (local routines, anonymous
// methods) as a stack of frames.
//
// Only variables whose value nobody else can give are tracked: locals and
// out parameters of an unmanaged scalar type (ordinal, real, pointer, class) that no other
// routine names and whose address is never taken. A routine with labels,
// goto or asm is not judged. A false finding costs more than a missed one,
// so every doubt leaves a variable out.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/code_elements.h"
#include "source/code_location.h"
#include "source/code_reference.h"

namespace model {

struct TReadBeforeSet {
  const TAbsBaseElement* Variable = nullptr;
  TCodeLocation Location;  // the first read that a path reaches unset
  TCodeLocation Certain;   // the first read that every path reaches unset; Line -1: none
  // A for loop's control variable, which Delphi leaves undefined after a
  // loop that ran to its end: whether the paths judged it, and the first
  // read after a loop that every path, or only some, reaches undefined.
  bool LoopVariable = false;
  TCodeLocation AfterLoop;
  TCodeLocation MaybeAfterLoop;
};

class TDefiniteAssignment {
 public:
  TDefiniteAssignment();
  // Whether a variable of this type is followed along the paths (a scalar
  // the compiler does not set up).
  static bool TracksTypeKind(int type_kind);
  void BeginBody(const TAbsSubprog* routine);
  // Ends the innermost body; its findings are appended to found.
  void EndBody(std::vector<TReadBeforeSet>& found);
  bool Active() const { return depth_ > 0; }

  // A reference the registrator made, with its kinds; target_side when it
  // is named left of an assignment's ":=" (T(X) := V sets X through a cast).
  // in_with: inside a with statement, where the name may be a member of the
  // with's object that the run could not see (with ARect do W := Right - Left).
  void Note(const TAbsBaseElement* element, source::TCodeReferenceKinds kinds, TCodeLocation location,
            bool target_side, bool in_with);
  // Inside the arguments of a call (and an inline constant's value, where
  // no call resolves) a read without the kind of its parameter may be a var
  // or out argument: it counts as a set.
  void BeginUnknownArguments() { ++unknown_arguments_; }
  // X in X.Field or X^ (an object or pointer) as an argument is read to reach
  // the member; no call sets X so: around such a read the arguments count as known.
  int HoldUnknownArguments() { return std::exchange(unknown_arguments_, 0); }
  void RestoreUnknownArguments(int held) { unknown_arguments_ = held; }
  void EndUnknownArguments() {
    if (unknown_arguments_ > 0) --unknown_arguments_;
  }
  // A local whose address is taken (@X) may be set through the pointer.
  void Capture(const TAbsBaseElement* element) {
    if (element && Active()) captured_.insert(element);
  }
  // A with statement: inside it a name may be a member of the with's object
  // that the run could not see, unless its scopes are all known.
  void EnterWith() { ++unknown_withs_; }
  void KnownWith() {
    if (unknown_withs_ > 0) --unknown_withs_;
  }
  void LeaveWith(bool known) {
    if (!known && unknown_withs_ > 0) --unknown_withs_;
  }
  // The arguments of SizeOf, High, Low and the like are not evaluated.
  void Suspend() { ++suspended_; }
  void Resume() {
    if (suspended_ > 0) --suspended_;
  }
  // The arguments of one call, for as long as it lives: unknown arguments,
  // and not evaluated at all when unevaluated.
  class TCallArguments {
   public:
    TCallArguments(TDefiniteAssignment& flow, bool unevaluated) : flow_(flow), unevaluated_(unevaluated) {
      flow_.BeginUnknownArguments();
      if (unevaluated_) flow_.Suspend();
    }
    ~TCallArguments() {
      if (unevaluated_) flow_.Resume();
      flow_.EndUnknownArguments();
    }
    TCallArguments(const TCallArguments&) = delete;
    TCallArguments& operator=(const TCallArguments&) = delete;

   private:
    TDefiniteAssignment& flow_;
    bool unevaluated_;
  };
  // The control variable of a for statement, or the variable of an
  // exception handler: set from here on (a read noted for it at the header
  // was the parser's, not the program's).
  void SetNow(const TAbsBaseElement* element, TCodeLocation header);
  // exit, raise, break and continue end the path once their statement ends.
  void EndPathAfterStatement();
  void BreakAfterStatement(bool is_continue);
  void EndStatement();
  void GiveUp();  // goto, labels, asm

  // if and case: the branches start from the state after the condition.
  void BeginBranches();
  void NextBranch();
  void EndBranches(bool exhaustive);
  // while and for run their body zero or more times, repeat at least once;
  // an endless loop (while True, until False) is left by break alone. A for
  // loop names its control variable: undefined after the loop, unless a
  // break left it.
  void BeginLoop(bool runs_once, bool endless = false, const TAbsBaseElement* control = nullptr);
  void LoopCondition();  // repeat: the until condition follows the body
  void EndLoop();
  // The innermost loop turns out endless (repeat ... until False).
  void EndlessLoop();
  void BeginTry();
  void BeginHandler(bool finally_part);
  void EndTry();

 private:
  // Set on every path so far (Set) and on some path so far (May), a bit
  // per tracked variable; an unreachable state is the identity of a merge.
  struct TState {
    std::vector<std::uint64_t> Set;
    std::vector<std::uint64_t> May;
    // Undefined by a for loop that ran to its end, on every path (Undefined)
    // and on some path (MayUndefined).
    std::vector<std::uint64_t> Undefined;
    std::vector<std::uint64_t> MayUndefined;
    bool Reachable = true;
  };
  enum class TBlockKind : std::uint8_t { kBranches, kLoop, kTry };
  struct TBlock {
    TBlockKind Kind = TBlockKind::kBranches;
    bool RunsOnce = false;
    bool Endless = false;
    bool Finally = false;
    bool InHandler = false;
    int Control = -1;  // a for loop's control variable
    TState Entry;
    TState Merged;  // branches taken so far; breaks of a repeat loop; the try part's end
    bool AnyMerged = false;
    TState Continued;  // continues of a repeat loop, which reach its condition
    bool AnyContinued = false;
    // What some path that ended inside the block (exit, raise, break,
    // continue) may have set: a loop's next turn or a handler may see it.
    std::vector<std::uint64_t> EndedMay;
  };
  // Element to its tracked index (-1: looked at, not tracked), in open
  // addressing: emptied for the next body without freeing a slot, where a
  // node map made and freed a node per element of every body.
  class TElementIndex {
   public:
    // The element's value, -1 when added now, and whether it was.
    std::pair<int*, bool> TryEmplace(const TAbsBaseElement* element);
    // nullptr when absent.
    const int* Find(const TAbsBaseElement* element) const;
    void Clear();

   private:
    std::size_t SlotOf(const TAbsBaseElement* element) const;
    std::vector<std::pair<const TAbsBaseElement*, int>> slots_;  // a power of two; key nullptr: free
    std::size_t used_ = 0;
  };
  struct TFrame {
    // Empties the frame for a new body, keeping its buffers.
    void Reset(const TAbsSubprog* routine);
    const TAbsSubprog* Routine = nullptr;
    bool GivenUp = false;
    TState State;
    std::vector<TBlock> Blocks;
    TElementIndex Index;
    std::vector<const TAbsBaseElement*> Variables;
    std::vector<TCodeLocation> FirstUnsetRead;  // Line -1: none
    // The first read no path reaches set, the loops open around it and the
    // sets of the variable seen before it: a set later in one of those loops
    // may reach it on a later turn.
    std::vector<TCodeLocation> CertainRead;
    std::vector<std::uint32_t> CertainLoops;
    std::vector<std::uint32_t> CertainSets;
    std::vector<std::uint32_t> SetCount;  // sets noted so far, on any path
    std::vector<bool> LoopVariable;
    std::vector<TCodeLocation> AfterLoop, MaybeAfterLoop;
    std::uint32_t OpenLoops = 0;
    std::vector<int> PendingSets;
    enum class TPendingEnd : std::uint8_t { kNone, kEnd, kBreak, kContinue } PendingEnd = TPendingEnd::kNone;
  };

  int Track(TFrame& frame, const TAbsBaseElement* element);
  static bool IsSet(const TState& s, int i);
  static bool MaySet(const TState& s, int i);
  static bool Has(const std::vector<std::uint64_t>& bits, int i);
  static void Put(std::vector<std::uint64_t>& bits, int i, bool on);
  static void MarkSet(TState& s, int i);
  void NoteSet(TFrame& frame, int i);  // MarkSet on the current state, counted
  static void Merge(TState& into, const TState& from);
  static void Unite(std::vector<std::uint64_t>& into, const std::vector<std::uint64_t>& from);
  void Flush(TFrame& frame);
  // A new innermost block of the current body, from its state.
  TBlock* PushBlock(TBlockKind kind);
  // The innermost block when it is of that kind (the pending sets taken
  // in first); nullptr otherwise.
  TBlock* Innermost(TBlockKind kind);
  TFrame* Top() { return depth_ == 0 ? nullptr : &frames_[depth_ - 1]; }

  bool IsPredefined(const TAbsBaseElement* e, int name_id) const {
    return e->IsPredefined() && e->IsSubprog() && e->GetNameId() == name_id;
  }
  int halt_id_, break_id_, continue_id_;
  int suspended_ = 0;
  int unknown_arguments_ = 0;
  int unknown_withs_ = 0;
  // The open bodies are the first depth_; the frames above stay for the
  // next bodies at their depth, with their buffers.
  std::vector<TFrame> frames_;
  std::size_t depth_ = 0;
  // Locals named from another routine than their own (a local routine or
  // an anonymous method may set them) or whose address was taken.
  std::unordered_set<const TAbsBaseElement*> captured_;
};

}  // namespace model
