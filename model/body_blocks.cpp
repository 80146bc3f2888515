#include "model/body_blocks.h"

#include "model/code_structures.h"
#include "model/definite_assignment.h"
#include "model/element_codes.h"
#include "model/subprograms.h"
#include "model/text_util.h"
#include "source/keywords.h"

namespace model {

namespace {

namespace kw = source::kw;

// A value the compiler handles in registers or plain memory: no helper
// call sets it up, copies or finalizes it.
bool IsPlainValueKind(int kind) { return TDefiniteAssignment::TracksTypeKind(kind); }

// A local of a routine's var section (not a parameter, result, typed or
// inline declaration) of a type the compiler sets up and finalizes.
bool IsManagedVarSectionLocal(const TAbsBaseElement* e) {
  return e->IsVariable() && !e->IsPredefined() && !e->IsParameter() && !e->IsInlineVar() && !e->IsTypedConst() &&
         e->GetScopeCode() == Code(TScopeCode::kLocal) && IsManagedTypeKind(e->GetTypeKind());
}

// The words of statements that run no call by themselves; every other
// keyword (as, is, div, mod, raise, with, try, inherited, asm, an inline
// declaration, an anonymous method, goto, a for-in loop...) may.
bool IsPlainKeyword(int keyword) {
  switch (keyword) {
    case kw::kBegin: case kw::kEnd: case kw::kIf: case kw::kThen: case kw::kElse: case kw::kCase:
    case kw::kOf: case kw::kWhile: case kw::kDo: case kw::kFor: case kw::kTo: case kw::kDownto:
    case kw::kRepeat: case kw::kUntil: case kw::kAnd: case kw::kOr: case kw::kNot: case kw::kXor:
    case kw::kShl: case kw::kShr: case kw::kNil: case kw::kExcept: case kw::kFinally:
      return true;
    default:
      return false;
  }
}

}  // namespace

TBodyBlocks::TBodyBlocks() : exit_id_(InternLower("exit")) {
  // Expanded in place whatever their arguments: none raises through a call.
  for (const char* name : {"inc", "dec", "ord", "chr", "sizeof", "low", "high", "succ", "pred", "abs", "odd",
                           "assigned", "include", "exclude", "exit", "break", "continue", "lo", "hi"})
    intrinsics_.insert(InternLower(name));
}

void TBodyBlocks::UpdateWatch() {
  if (!slot_) return;
  const bool inline_body = !frames_.empty() && frames_.back().Inline;
  *slot_ = open_try_parts_ > 0 || inline_body ? this : nullptr;
}

void TBodyBlocks::BeginBody(const TAbsSubprog* routine) {
  TFrame& frame = frames_.emplace_back();
  frame.Routine = routine;
  frame.Inline = routine && routine->HasDirective(TElementDirective::kInline);
  frame.Blocks.emplace_back();
  UpdateWatch();
}

void TBodyBlocks::EndBody(std::vector<TInlineCandidate>& candidates, const TAbsSubprog*& call_free_inline) {
  call_free_inline = nullptr;
  if (frames_.empty()) return;
  TFrame& frame = frames_.back();
  if (frame.Inline && !frame.MayCall && !frame.GivenUp) call_free_inline = frame.Routine;
  for (const TAbsBaseElement* v : frame.Order) {
    int b = frame.Common[v];
    if (frame.GivenUp || b <= 0 || captured_.contains(v)) continue;
    // Declared in a block that a loop runs, the variable would be set up
    // and finalized on every turn, and lose its value between turns: the
    // nearest block around the loops holds it.
    while (b > 0 && frame.Blocks[static_cast<std::size_t>(b)].InLoop) b = frame.Blocks[static_cast<std::size_t>(b)].Parent;
    if (b <= 0) continue;
    const TBlock& block = frame.Blocks[static_cast<std::size_t>(b)];
    candidates.push_back({v, block.Begin, block.EndLine});
  }
  for (const TAbsBaseElement* v : frame.Order) captured_.erase(v);
  frames_.pop_back();
  UpdateWatch();
}

void TBodyBlocks::BeginCompound(TCodeLocation begin) {
  if (frames_.empty()) return;
  TFrame& frame = frames_.back();
  const int parent = frame.Open.empty() ? 0 : frame.Open.back();
  TBlock& block = frame.Blocks.emplace_back();
  block.Parent = parent;
  block.Depth = frame.Blocks[static_cast<std::size_t>(parent)].Depth + 1;
  block.InLoop = frame.Loops > 0;
  block.Begin = begin;
  frame.Open.push_back(static_cast<int>(frame.Blocks.size() - 1));
}

void TBodyBlocks::EndCompound(std::int32_t end_line) {
  if (frames_.empty() || frames_.back().Open.empty()) return;
  TFrame& frame = frames_.back();
  frame.Blocks[static_cast<std::size_t>(frame.Open.back())].EndLine = end_line;
  frame.Open.pop_back();
}

void TBodyBlocks::BeginLoop() {
  if (!frames_.empty()) ++frames_.back().Loops;
}

void TBodyBlocks::EndLoop() {
  if (!frames_.empty() && frames_.back().Loops > 0) --frames_.back().Loops;
}

void TBodyBlocks::GiveUp() {
  if (!frames_.empty()) frames_.back().GivenUp = true;
}

int TBodyBlocks::CommonBlock(const TFrame& frame, int a, int b) {
  auto at = [&frame](int i) -> const TBlock& { return frame.Blocks[static_cast<std::size_t>(i)]; };
  while (a != b) {
    if (at(a).Depth >= at(b).Depth) a = at(a).Parent;
    else b = at(b).Parent;
    if (a < 0 || b < 0) return 0;
  }
  return a;
}

void TBodyBlocks::UseVariable(TFrame& frame, const TAbsBaseElement* element, bool excluded) {
  const int here = frame.Open.empty() ? 0 : frame.Open.back();
  auto [at, added] = frame.Common.try_emplace(element, here);
  if (added) frame.Order.push_back(element);
  if (excluded) at->second = -1;
  else if (at->second >= 0) at->second = CommonBlock(frame, at->second, here);
}

void TBodyBlocks::Name(const TAbsBaseElement* element, TCodeLocation location, bool address_taken, bool in_with,
                       bool target) {
  if (!frames_.empty() && element && element->IsVariable() && IsManagedVarSectionLocal(element)) {
    TFrame& frame = frames_.back();
    if (element->GetEnclosing() != frame.Routine) {
      captured_.insert(element);
    } else {
      // An overlaid variable, or one whose address is taken, is used where
      // no name shows it.
      const bool excluded = address_taken || in_with || element->HasDirective(TElementDirective::kAbsolute) ||
                            element->HasFlag(TElementFlag::kUsedByParser);
      UseVariable(frame, element, excluded);
    }
  }
  if (open_try_parts_ == 0 && (frames_.empty() || !frames_.back().Inline)) return;
  // An overloaded name may choose another routine than the one found first.
  if (element && element->IsSubprog() && !element->IsPredefined() && !element->IsOverload() &&
      element->HasDirective(TElementDirective::kInline)) {
    InlineCall(static_cast<const TAbsSubprog*>(element), location);
    return;
  }
  if (!element || ElementMayCall(element, target)) MarkCall();
}

bool TBodyBlocks::ElementMayCall(const TAbsBaseElement* e, bool target) const {
  if (e->IsModule() || e->IsLabel()) return false;
  if (e->IsSubprog()) {
    if (!e->IsPredefined() || !intrinsics_.contains(e->GetNameId())) return true;
    if (e->GetNameId() != exit_id_ || frames_.empty() || !frames_.back().Routine) return false;
    // Exit(Value) sets the result: a managed one through a helper.
    const TPascalVariable* result = frames_.back().Routine->GetResultElement();
    return result && !IsPlainValueKind(result->GetTypeKind());
  }
  if (e->IsProperty() || e->IsPropertyInstance()) return true;  // an accessor may be a method
  if (!(e->IsType() || e->IsPascalVariable() || e->IsField() || e->IsFieldInstance())) return true;
  const int kind = e->GetTypeKind();
  // A static array of plain values is indexed in place.
  if (kind == Code(TPasTypeKind::kStaticArray))
    return !e->IsTypedElement() || !IsPlainValueKind(static_cast<const TAbsTypedElement*>(e)->GetElementKind());
  if (!IsPlainValueKind(kind)) return true;
  // The next-generation compilers count object references (an assignment
  // calls the RTL).
  return target && kind == Code(TPasTypeKind::kClass) && !e->IsType();
}

void TBodyBlocks::Keyword(int keyword) {
  if (!IsPlainKeyword(keyword)) MarkCall();
}

void TBodyBlocks::MayCall() {
  if (open_try_parts_ > 0 || (!frames_.empty() && frames_.back().Inline)) MarkCall();
}

void TBodyBlocks::MarkCall() {
  if (!frames_.empty()) frames_.back().MayCall = true;
  for (TTry& t : tries_)
    if (t.InTryPart) t.MayCall = true;
}

void TBodyBlocks::InlineCall(const TAbsSubprog* callee, TCodeLocation at) {
  // An inline body calling an inline routine is taken as calling: whether
  // that one calls is known only later.
  if (!frames_.empty() && frames_.back().Inline) frames_.back().MayCall = true;
  for (TTry& t : tries_)
    if (t.InTryPart && !t.MayCall && t.InlineCalls.size() < 64) t.InlineCalls.push_back({callee, at});
    else if (t.InTryPart) t.MayCall = true;
}

void TBodyBlocks::BeginTry(const TTryStructure* structure) {
  TTry& t = tries_.emplace_back();
  t.Structure = structure;
  ++open_try_parts_;
  UpdateWatch();
}

void TBodyBlocks::BeginHandler(bool except_part) {
  if (tries_.empty() || !tries_.back().InTryPart) return;
  tries_.back().InTryPart = false;
  tries_.back().Except = except_part;
  --open_try_parts_;
  UpdateWatch();
}

void TBodyBlocks::EndTry(std::vector<TCallFreeTry>& found) {
  if (tries_.empty()) return;
  TTry& t = tries_.back();
  if (t.InTryPart) --open_try_parts_;
  else if (t.Except && !t.MayCall && t.Structure) found.push_back({t.Structure, std::move(t.InlineCalls)});
  tries_.pop_back();
  UpdateWatch();
}

}  // namespace model
