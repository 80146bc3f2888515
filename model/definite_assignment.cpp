#include "model/definite_assignment.h"

#include <algorithm>

#include "model/element_codes.h"
#include "model/text_util.h"

namespace model {

namespace {

using K = source::TCodeReferenceKind;

// Scalars whose value is whatever the stack held: the compiler sets up
// managed types (strings, interfaces, dynamic arrays, variants), and records,
// arrays and sets are set a part at a time, which a whole-variable state
// cannot follow. An unknown type may be managed.
bool TrackedTypeKind(int kind) {
  using T = TPasTypeKind;
  for (T k : {T::kBoolean, T::kAnsiChar, T::kWideChar, T::kClass, T::kClassRef, T::kEnumeration, T::kFloat,
              T::kShortInt, T::kSmallInt, T::kInteger, T::kInt64, T::kByte, T::kWord, T::kCardinal, T::kUInt64,
              T::kPAnsiChar, T::kPWideChar, T::kPointer, T::kSubrange})
    if (kind == static_cast<int>(k)) return true;
  return false;
}

// An out parameter starts unset as a local does: the caller's value is not
// handed in.
bool IsOutParameter(const TAbsBaseElement* e) {
  return e->IsParameter() && e->GetParamKind() == Code(TParamKind::kOut);
}

bool IsLocalOf(const TAbsBaseElement* e, const TAbsSubprog* routine) {
  return e->IsPascalVariable() && !e->IsPredefined() && e->GetEnclosing() == routine &&
         (IsOutParameter(e) || (!e->IsParameter() && e->GetScopeCode() == Code(TScopeCode::kLocal)));
}

}  // namespace

bool TDefiniteAssignment::TracksTypeKind(int type_kind) { return TrackedTypeKind(type_kind); }

TDefiniteAssignment::TDefiniteAssignment()
    : halt_id_(InternLower("halt")), break_id_(InternLower("break")), continue_id_(InternLower("continue")) {}

std::size_t TDefiniteAssignment::TElementIndex::SlotOf(const TAbsBaseElement* element) const {
  // Elements are aligned: the low bits say nothing.
  const auto key = reinterpret_cast<std::uintptr_t>(element) >> 4;
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
}

std::pair<int*, bool> TDefiniteAssignment::TElementIndex::TryEmplace(const TAbsBaseElement* element) {
  if (2 * (used_ + 1) > slots_.size()) {
    std::vector<std::pair<const TAbsBaseElement*, int>> old(std::max<std::size_t>(16, 2 * slots_.size()));
    old.swap(slots_);
    used_ = 0;
    for (const auto& [key, value] : old)
      if (key) *TryEmplace(key).first = value;
  }
  for (std::size_t i = SlotOf(element);; i = (i + 1) & (slots_.size() - 1)) {
    auto& slot = slots_[i];
    if (slot.first == element) return {&slot.second, false};
    if (!slot.first) {
      slot = {element, -1};
      ++used_;
      return {&slot.second, true};
    }
  }
}

const int* TDefiniteAssignment::TElementIndex::Find(const TAbsBaseElement* element) const {
  if (used_ == 0) return nullptr;
  for (std::size_t i = SlotOf(element);; i = (i + 1) & (slots_.size() - 1)) {
    const auto& slot = slots_[i];
    if (slot.first == element) return &slot.second;
    if (!slot.first) return nullptr;
  }
}

void TDefiniteAssignment::TElementIndex::Clear() {
  if (used_ == 0) return;
  // A table that one long body grew goes when the next bodies are short:
  // emptying it whole for each would cost its size every time.
  if (slots_.size() > 64 && 8 * used_ < slots_.size()) slots_ = {};
  else std::fill(slots_.begin(), slots_.end(), std::pair<const TAbsBaseElement*, int>{nullptr, 0});
  used_ = 0;
}

void TDefiniteAssignment::TFrame::Reset(const TAbsSubprog* routine) {
  Routine = routine;
  GivenUp = false;
  for (std::vector<std::uint64_t>* bits : {&State.Set, &State.May, &State.Undefined, &State.MayUndefined})
    bits->clear();
  State.Reachable = true;
  Blocks.clear();
  Index.Clear();
  Variables.clear();
  FirstUnsetRead.clear();
  CertainRead.clear();
  CertainLoops.clear();
  CertainSets.clear();
  SetCount.clear();
  LoopVariable.clear();
  AfterLoop.clear();
  MaybeAfterLoop.clear();
  OpenLoops = 0;
  PendingSets.clear();
  PendingEnd = TPendingEnd::kNone;
}

void TDefiniteAssignment::BeginBody(const TAbsSubprog* routine) {
  if (depth_ == frames_.size()) frames_.emplace_back();
  frames_[depth_++].Reset(routine);
}

void TDefiniteAssignment::EndBody(std::vector<TReadBeforeSet>& found) {
  if (depth_ == 0) return;
  TFrame& frame = frames_[depth_ - 1];
  if (!frame.GivenUp)
    for (std::size_t i = 0; i < frame.Variables.size(); ++i)
      if ((frame.FirstUnsetRead[i].Line >= 0 || frame.LoopVariable[i]) && !captured_.contains(frame.Variables[i]))
        found.push_back({frame.Variables[i], frame.FirstUnsetRead[i], frame.CertainRead[i], frame.LoopVariable[i],
                         frame.AfterLoop[i], frame.MaybeAfterLoop[i]});
  for (const TAbsBaseElement* v : frame.Variables) captured_.erase(v);
  --depth_;
  if (depth_ == 0) unknown_withs_ = 0;  // a with a syntax error left open
}

int TDefiniteAssignment::Track(TFrame& frame, const TAbsBaseElement* element) {
  auto [at, added] = frame.Index.TryEmplace(element);
  if (!added) return *at;
  // Decided once, at the first reference: an inferred inline type comes later.
  const TAbsSubprog* routine = frame.Routine;
  // An absolute variable and the one it overlays set each other; a bare
  // inherited call hands the parameters on.
  if (element->HasDirective(TElementDirective::kAbsolute) || element->HasFlag(TElementFlag::kUsedByParser) ||
      !TrackedTypeKind(element->GetTypeKind()) ||
      (routine && routine->GetResultElement() == element))
    return -1;
  *at = static_cast<int>(frame.Variables.size());
  frame.Variables.push_back(element);
  frame.FirstUnsetRead.push_back(TCodeLocation{-1, -1});
  frame.CertainRead.push_back(TCodeLocation{-1, -1});
  frame.CertainLoops.push_back(0);
  frame.CertainSets.push_back(0);
  frame.SetCount.push_back(0);
  frame.LoopVariable.push_back(false);
  frame.AfterLoop.push_back(TCodeLocation{-1, -1});
  frame.MaybeAfterLoop.push_back(TCodeLocation{-1, -1});
  const std::size_t words = (frame.Variables.size() + 63) / 64;
  auto grow = [words](TState& s) {
    if (s.Set.size() < words) s.Set.resize(words, 0);
    if (s.May.size() < words) s.May.resize(words, 0);
  };
  grow(frame.State);
  for (TBlock& b : frame.Blocks) {
    grow(b.Entry);
    grow(b.Merged);
  }
  return *at;
}

bool TDefiniteAssignment::IsSet(const TState& s, int i) {
  const std::size_t w = static_cast<std::size_t>(i) / 64;
  return w < s.Set.size() && ((s.Set[w] >> (i % 64)) & 1u) != 0;
}

bool TDefiniteAssignment::MaySet(const TState& s, int i) { return Has(s.May, i); }

bool TDefiniteAssignment::Has(const std::vector<std::uint64_t>& bits, int i) {
  const std::size_t w = static_cast<std::size_t>(i) / 64;
  return w < bits.size() && ((bits[w] >> (i % 64)) & 1u) != 0;
}

void TDefiniteAssignment::Put(std::vector<std::uint64_t>& bits, int i, bool on) {
  const std::size_t w = static_cast<std::size_t>(i) / 64;
  if (bits.size() <= w) {
    if (!on) return;
    bits.resize(w + 1, 0);
  }
  if (on)
    bits[w] |= std::uint64_t{1} << (i % 64);
  else
    bits[w] &= ~(std::uint64_t{1} << (i % 64));
}

void TDefiniteAssignment::MarkSet(TState& s, int i) {
  const std::size_t w = static_cast<std::size_t>(i) / 64;
  if (s.Set.size() <= w) s.Set.resize(w + 1, 0);
  if (s.May.size() <= w) s.May.resize(w + 1, 0);
  s.Set[w] |= std::uint64_t{1} << (i % 64);
  s.May[w] |= std::uint64_t{1} << (i % 64);
  Put(s.Undefined, i, false);
  Put(s.MayUndefined, i, false);
}

void TDefiniteAssignment::NoteSet(TFrame& frame, int i) {
  ++frame.SetCount[static_cast<std::size_t>(i)];
  MarkSet(frame.State, i);
}

void TDefiniteAssignment::Unite(std::vector<std::uint64_t>& into, const std::vector<std::uint64_t>& from) {
  if (into.size() < from.size()) into.resize(from.size(), 0);
  for (std::size_t w = 0; w < from.size(); ++w) into[w] |= from[w];
}

void TDefiniteAssignment::Merge(TState& into, const TState& from) {
  if (!from.Reachable) return;
  if (!into.Reachable) {
    into = from;
    return;
  }
  if (into.Set.size() < from.Set.size()) into.Set.resize(from.Set.size(), 0);
  for (std::size_t w = 0; w < into.Set.size(); ++w) into.Set[w] &= w < from.Set.size() ? from.Set[w] : 0;
  Unite(into.May, from.May);
  for (std::size_t w = 0; w < into.Undefined.size(); ++w)
    into.Undefined[w] &= w < from.Undefined.size() ? from.Undefined[w] : 0;
  Unite(into.MayUndefined, from.MayUndefined);
}

void TDefiniteAssignment::Note(const TAbsBaseElement* element, source::TCodeReferenceKinds kinds,
                               TCodeLocation location, bool target_side, bool in_with) {
  TFrame* frame = Top();
  if (!frame || !element || suspended_ > 0) return;
  in_with = in_with && unknown_withs_ > 0;
  // Exit is the parser's to tell: it may be overloaded and get no reference.
  if (IsPredefined(element, halt_id_)) {
    EndPathAfterStatement();
    return;
  }
  if (IsPredefined(element, break_id_) || IsPredefined(element, continue_id_)) {
    BreakAfterStatement(IsPredefined(element, continue_id_));
    return;
  }
  if (!element->IsPascalVariable() ||
      (!IsOutParameter(element) && (element->IsParameter() || element->GetScopeCode() != Code(TScopeCode::kLocal))))
    return;
  if (!IsLocalOf(element, frame->Routine)) {
    // A local of an enclosing routine, named from a local routine or an
    // anonymous method: who sets it when is not this body's to know.
    captured_.insert(element);
    return;
  }
  if (kinds.Has(K::kAddressTaken)) {
    captured_.insert(element);
    return;
  }
  const int i = Track(*frame, element);
  if (i < 0 || frame->GivenUp) return;
  if (target_side && !kinds.Has(K::kSet)) {
    // Named in the target (a cast, a qualifier, an index): not judged, and
    // taken as set, since the target may be the variable itself.
    frame->PendingSets.push_back(i);
    ++frame->SetCount[static_cast<std::size_t>(i)];
    return;
  }
  const bool inc_dec = kinds.Has(K::kIncArgument) || kinds.Has(K::kDecArgument);
  // An argument of a var or out parameter, or of one whose kind is unknown,
  // is what the call may set: a read there is not judged.
  const bool argument_kind = kinds.Has(K::kValueArgument) || kinds.Has(K::kConstArgument) ||
                             kinds.Has(K::kVarArgument) || kinds.Has(K::kOutArgument) || inc_dec;
  const bool handed_on = !inc_dec && (kinds.Has(K::kVarArgument) || kinds.Has(K::kOutArgument) ||
                                      kinds.Has(K::kUnknownParamArgument) ||
                                      (unknown_arguments_ > 0 && !argument_kind));
  if (handed_on) {
    NoteSet(*frame, i);
    return;
  }
  if (kinds.Has(K::kRead) || inc_dec || kinds.Has(K::kValueArgument) || kinds.Has(K::kConstArgument)) {
    TCodeLocation& first = frame->FirstUnsetRead[static_cast<std::size_t>(i)];
    if (!in_with && frame->State.Reachable && !IsSet(frame->State, i) && first.Line < 0) first = location;
    const std::size_t at = static_cast<std::size_t>(i);
    if (!in_with && frame->State.Reachable && !MaySet(frame->State, i) && frame->CertainRead[at].Line < 0) {
      frame->CertainRead[at] = location;
      frame->CertainLoops[at] = frame->OpenLoops;
      frame->CertainSets[at] = frame->SetCount[at];
    }
    if (!in_with && frame->State.Reachable && frame->LoopVariable[at]) {
      if (Has(frame->State.Undefined, i)) {
        if (frame->AfterLoop[at].Line < 0) frame->AfterLoop[at] = location;
      } else if (Has(frame->State.MayUndefined, i) && frame->MaybeAfterLoop[at].Line < 0) {
        frame->MaybeAfterLoop[at] = location;
      }
    }
    if (inc_dec) NoteSet(*frame, i);
    if (!kinds.Has(K::kSet)) return;
  }
  // An assignment sets its target after its value is read.
  if (kinds.Has(K::kSet)) {
    frame->PendingSets.push_back(i);
    ++frame->SetCount[static_cast<std::size_t>(i)];
  }
}

void TDefiniteAssignment::SetNow(const TAbsBaseElement* element, TCodeLocation header) {
  TFrame* frame = Top();
  if (!frame || !element || !IsLocalOf(element, frame->Routine)) return;
  const int i = Track(*frame, element);
  if (i < 0) return;
  const std::size_t at = static_cast<std::size_t>(i);
  for (TCodeLocation* first : {&frame->FirstUnsetRead[at], &frame->CertainRead[at], &frame->AfterLoop[at],
                               &frame->MaybeAfterLoop[at]})
    if (first->Module == header.Module && first->Line == header.Line) *first = TCodeLocation{-1, -1};
  NoteSet(*frame, i);
}

void TDefiniteAssignment::EndPathAfterStatement() {
  if (TFrame* frame = Top()) frame->PendingEnd = TFrame::TPendingEnd::kEnd;
}

void TDefiniteAssignment::BreakAfterStatement(bool is_continue) {
  if (TFrame* frame = Top())
    frame->PendingEnd = is_continue ? TFrame::TPendingEnd::kContinue : TFrame::TPendingEnd::kBreak;
}

void TDefiniteAssignment::Flush(TFrame& frame) {
  for (int i : frame.PendingSets) MarkSet(frame.State, i);
  frame.PendingSets.clear();
  const bool is_break = frame.PendingEnd == TFrame::TPendingEnd::kBreak;
  if (is_break || frame.PendingEnd == TFrame::TPendingEnd::kContinue) {
    // Only a repeat loop's states take them in: its end state the breaks,
    // its condition the continues. After while and for only the entry
    // state holds, and their condition comes before the body.
    for (auto b = frame.Blocks.rbegin(); b != frame.Blocks.rend(); ++b) {
      if (b->Kind != TBlockKind::kLoop) continue;
      if (b->RunsOnce || (b->Endless && is_break) || (b->Control >= 0 && is_break)) {
        TState& into = is_break ? b->Merged : b->Continued;
        bool& any = is_break ? b->AnyMerged : b->AnyContinued;
        if (any) Merge(into, frame.State);
        else into = frame.State;
        any = true;
      }
      break;
    }
  }
  if (frame.PendingEnd != TFrame::TPendingEnd::kNone) {
    if (frame.State.Reachable)
      for (TBlock& b : frame.Blocks) Unite(b.EndedMay, frame.State.May);
    frame.State.Reachable = false;
  }
  frame.PendingEnd = TFrame::TPendingEnd::kNone;
}

void TDefiniteAssignment::EndStatement() {
  if (TFrame* frame = Top()) Flush(*frame);
}

void TDefiniteAssignment::GiveUp() {
  if (TFrame* frame = Top()) frame->GivenUp = true;
}

TDefiniteAssignment::TBlock* TDefiniteAssignment::PushBlock(TBlockKind kind) {
  TFrame* frame = Top();
  if (!frame) return nullptr;
  Flush(*frame);
  TBlock& b = frame->Blocks.emplace_back();
  b.Kind = kind;
  b.Entry = frame->State;
  b.Merged.Reachable = false;
  b.Continued.Reachable = false;
  return &b;
}

TDefiniteAssignment::TBlock* TDefiniteAssignment::Innermost(TBlockKind kind) {
  TFrame* frame = Top();
  if (!frame || frame->Blocks.empty() || frame->Blocks.back().Kind != kind) return nullptr;
  Flush(*frame);
  return &frame->Blocks.back();
}

void TDefiniteAssignment::BeginBranches() { PushBlock(TBlockKind::kBranches); }

void TDefiniteAssignment::NextBranch() {
  TBlock* b = Innermost(TBlockKind::kBranches);
  if (!b) return;
  TFrame& frame = *Top();
  if (b->AnyMerged) Merge(b->Merged, frame.State);
  b->AnyMerged = true;
  frame.State = b->Entry;
}

void TDefiniteAssignment::EndBranches(bool exhaustive) {
  TBlock* b = Innermost(TBlockKind::kBranches);
  if (!b) return;
  TFrame& frame = *Top();
  TState out = std::move(b->Merged);
  if (b->AnyMerged) Merge(out, frame.State);
  else out = frame.State;
  if (!exhaustive) Merge(out, b->Entry);
  frame.State = std::move(out);
  frame.Blocks.pop_back();
}

void TDefiniteAssignment::BeginLoop(bool runs_once, bool endless, const TAbsBaseElement* control) {
  if (TBlock* b = PushBlock(TBlockKind::kLoop)) {
    b->RunsOnce = runs_once;
    b->Endless = endless;
    TFrame& frame = *Top();
    ++frame.OpenLoops;
    if (control && IsLocalOf(control, frame.Routine)) {
      const int* at = frame.Index.Find(control);
      if (at && *at >= 0) {
        b->Control = *at;
        frame.LoopVariable[static_cast<std::size_t>(*at)] = true;
      }
    }
  }
}

void TDefiniteAssignment::EndlessLoop() {
  TFrame* frame = Top();
  if (frame && !frame->Blocks.empty() && frame->Blocks.back().Kind == TBlockKind::kLoop)
    frame->Blocks.back().Endless = true;
}

void TDefiniteAssignment::LoopCondition() {
  TBlock* b = Innermost(TBlockKind::kLoop);
  // A continue reaches the condition with what it had set.
  if (b && b->AnyContinued) Merge(Top()->State, b->Continued);
}

void TDefiniteAssignment::EndLoop() {
  TBlock* b = Innermost(TBlockKind::kLoop);
  if (!b) return;
  TFrame& frame = *Top();
  // A read no path had set, with a set of it later in this loop: a later
  // turn reads what that set left.
  for (std::size_t i = 0; i < frame.Variables.size(); ++i)
    if (frame.CertainRead[i].Line >= 0 && frame.CertainLoops[i] >= frame.OpenLoops &&
        frame.SetCount[i] > frame.CertainSets[i])
      frame.CertainRead[i] = TCodeLocation{-1, -1};
  --frame.OpenLoops;
  if (b->Endless) {
    // Only a break leaves it.
    frame.State = b->Merged;
    frame.State.Reachable = b->AnyMerged && b->Merged.Reachable;
  } else if (b->RunsOnce) {
    if (b->AnyMerged) Merge(frame.State, b->Merged);
  } else {
    // The body may not run; or it ran, or left early, with its sets.
    TState out = b->Entry;
    if (frame.State.Reachable) Unite(out.May, frame.State.May);
    Unite(out.May, b->EndedMay);
    if (b->Control >= 0) {
      // Past a for loop that ran to its end its variable is undefined; a
      // break left it as it was.
      Put(out.Undefined, b->Control, true);
      Put(out.MayUndefined, b->Control, true);
      if (b->AnyMerged) {
        TState broke = b->Merged;
        Unite(broke.May, out.May);
        Merge(out, broke);
      }
    }
    frame.State = std::move(out);
  }
  frame.Blocks.pop_back();
}

void TDefiniteAssignment::BeginTry() { PushBlock(TBlockKind::kTry); }

void TDefiniteAssignment::BeginHandler(bool finally_part) {
  TBlock* b = Innermost(TBlockKind::kTry);
  if (!b) return;
  TFrame& frame = *Top();
  b->Merged = frame.State;  // the try part's end
  b->Finally = finally_part;
  b->InHandler = true;
  // An exception may come before any statement of the try part has run,
  // or after any of them.
  frame.State = b->Entry;
  Unite(frame.State.May, b->Merged.May);
  Unite(frame.State.May, b->EndedMay);
}

void TDefiniteAssignment::EndTry() {
  TBlock* open = Innermost(TBlockKind::kTry);
  if (!open) return;
  TFrame& frame = *Top();
  const TBlock b = std::move(*open);
  frame.Blocks.pop_back();
  if (!b.InHandler) return;
  if (b.Finally) {
    // Past the statement only the normal path goes on: the try part ran to
    // its end, then the finally part.
    TState out = frame.State;
    out.Reachable = frame.State.Reachable && b.Merged.Reachable;
    if (out.Set.size() < b.Merged.Set.size()) out.Set.resize(b.Merged.Set.size(), 0);
    for (std::size_t w = 0; w < b.Merged.Set.size(); ++w) out.Set[w] |= b.Merged.Set[w];
    frame.State = std::move(out);
  } else {
    Merge(frame.State, b.Merged);
  }
}

}  // namespace model
