// The begin-end blocks of the routine bodies being parsed and what their
// try parts may call, for two questions the line-based structures cannot
// answer: which nested block holds every use of a managed local (it could
// be declared inline there), and which try..except statements run no call
// in their try part (on the LLVM-based compilers only a call gives the
// except part a way in).
//
// The parser reports bodies, blocks, loops and try parts as it goes, each
// resolved name (or a name it could not resolve) and each keyword it takes
// while a try part is open. One instance belongs to one parser. Every doubt
// counts against a finding: a name that might call is taken as a call, a
// variable whose use is unclear is left out.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/code_elements.h"
#include "model/element_codes.h"
#include "source/code_location.h"

namespace model {

class TTryStructure;

// A managed local of a routine's var section whose uses all lie in one
// nested begin-end block outside every loop of the body.
struct TInlineCandidate {
  const TAbsBaseElement* Variable = nullptr;
  TCodeLocation Block;           // the block's begin
  std::int32_t BlockEndLine = -1;  // its end
};

// A call of an inline routine, which is no call when the compiler expands
// it in place (its body known before, and calling nothing itself).
struct TInlineCall {
  const TAbsSubprog* Callee = nullptr;
  TCodeLocation At;
};

// A try..except statement whose try part calls nothing but inline routines.
struct TCallFreeTry {
  const TTryStructure* Try = nullptr;
  std::vector<TInlineCall> InlineCalls;
};

class TBodyBlocks {
 public:
  // The parser's token watch, kept pointing at this while a try part or an
  // inline routine's body is open, and null otherwise.
  void SetWatchSlot(TBodyBlocks** slot) { slot_ = slot; }

  // The name ids of the predefined routines the compiler expands in place
  // (Inc, Ord, Exit, ...), -1 for one the run has not. Name ids hold for
  // one run's string table: each parser takes its run's.
  struct TInPlaceNames {
    std::array<int, 19> Ids;
    int Exit = -1;
    TInPlaceNames() { Ids.fill(-1); }
  };
  static TInPlaceNames FindInPlaceNames();
  void SetInPlaceNames(const TInPlaceNames& names) { names_ = names; }

  void BeginBody(const TAbsSubprog* routine);
  // Ends the innermost body: its candidates are appended; call_free_inline
  // is its routine when that is inline and its body calls nothing.
  void EndBody(std::vector<TInlineCandidate>& candidates, const TAbsSubprog*& call_free_inline);
  void BeginCompound(TCodeLocation begin);
  void EndCompound(std::int32_t end_line);
  void BeginLoop();
  void EndLoop();
  void GiveUp();  // goto, labels, asm: no variable of the body is judged

  void BeginTry(const TTryStructure* structure);
  void BeginHandler(bool except_part);
  // Ends the innermost try statement; a call-free try..except is appended.
  void EndTry(std::vector<TCallFreeTry>& found);

  // Whether Name needs to hear of element: every name while watched, else
  // the variables of a body.
  bool Wants(const TAbsBaseElement* element) const {
    return watched_ || (element && depth_ > 0 && element->IsVariable() && IsManagedTypeKind(element->GetTypeKind()));
  }
  // A name the parser resolved to element (nullptr: one it could not
  // resolve), at location; address_taken for @X, in_with inside a with
  // statement, target left of ":=", indexed when "[" follows (an object's
  // default array property).
  void Name(const TAbsBaseElement* element, TCodeLocation location, bool address_taken, bool in_with, bool target,
            bool indexed);
  // A keyword (or as, in, is, on) taken while watched.
  void Keyword(int keyword);
  // Something of the try part that may call (an inline declaration, an
  // Exit with a value).
  void MayCall();

 private:
  struct TBlock {
    int Parent = -1;
    int Depth = 0;
    bool InLoop = false;
    TCodeLocation Begin;
    std::int32_t EndLine = -1;
  };
  struct TFrame {
    const TAbsSubprog* Routine = nullptr;
    bool Inline = false;
    bool GivenUp = false;
    bool MayCall = false;
    int Loops = 0;
    std::vector<TBlock> Blocks;  // [0]: the body's own
    std::vector<int> Open;       // open blocks, innermost last
    // Each managed local named, in first-use order, with the innermost
    // block holding every use so far (-1: left out); indexed once many.
    std::vector<std::pair<const TAbsBaseElement*, int>> Uses;
    std::unordered_map<const TAbsBaseElement*, std::size_t> Index;
  };
  struct TTry {
    const TTryStructure* Structure = nullptr;
    bool InTryPart = true;
    bool Except = false;
    bool MayCall = false;
    std::vector<TInlineCall> InlineCalls;
  };
  void UseVariable(TFrame& frame, const TAbsBaseElement* element, bool excluded);
  void MarkCall();
  void InlineCall(const TAbsSubprog* callee, TCodeLocation at);
  bool ElementMayCall(const TAbsBaseElement* element, bool target, bool indexed) const;
  void UpdateWatch();
  static int CommonBlock(const TFrame& frame, int a, int b);

  static constexpr std::size_t kScanned = 16;
  TFrame* Top() { return depth_ > 0 ? &frames_[depth_ - 1] : nullptr; }
  const TFrame* Top() const { return depth_ > 0 ? &frames_[depth_ - 1] : nullptr; }
  std::vector<TFrame> frames_;  // [0, depth_) open; the rest kept for reuse
  std::size_t depth_ = 0;
  std::vector<TTry> tries_;
  bool watched_ = false;  // an open try part or inline body has shown no call yet
  TBodyBlocks** slot_ = nullptr;
  TInPlaceNames names_;
  // Locals named from another body than their routine's (a local routine
  // or an anonymous method): their routine's body does not see every use.
  std::unordered_set<const TAbsBaseElement*> captured_;
};

}  // namespace model
