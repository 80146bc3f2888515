#include "model/body_blocks.h"

#include <algorithm>
#include <iterator>

#include "model/code_structures.h"
#include "model/element_codes.h"
#include "model/subprograms.h"
#include "model/text_util.h"
#include "source/keywords.h"

namespace model {

namespace {

namespace kw = source::kw;

// A value the compiler handles in registers or plain memory: no helper
// call sets it up, copies or finalizes it (the scalars definite assignment
// follows).
constexpr std::uint64_t PlainKinds() {
  using T = TPasTypeKind;
  std::uint64_t mask = 0;
  for (T k : {T::kBoolean, T::kAnsiChar, T::kWideChar, T::kClass, T::kClassRef, T::kEnumeration, T::kFloat,
              T::kShortInt, T::kSmallInt, T::kInteger, T::kInt64, T::kByte, T::kWord, T::kCardinal, T::kUInt64,
              T::kPAnsiChar, T::kPWideChar, T::kPointer, T::kSubrange})
    mask |= std::uint64_t{1} << static_cast<int>(k);
  return mask;
}
bool IsPlainValueKind(int kind) { return kind >= 0 && kind < 64 && ((PlainKinds() >> kind) & 1u) != 0; }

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

// Predefined routines the compiler expands in place whatever their
// arguments: none raises through a call.
constexpr const char* kInPlaceRoutines[] = {
    "inc", "dec", "ord", "chr", "sizeof", "low", "high", "succ", "pred", "abs", "odd",
    "assigned", "include", "exclude", "exit", "break", "continue", "lo", "hi"};
static_assert(std::size(kInPlaceRoutines) == std::tuple_size_v<decltype(TBodyBlocks::TInPlaceNames{}.Ids)>);

}  // namespace

TBodyBlocks::TInPlaceNames TBodyBlocks::FindInPlaceNames() {
  // Found, not interned: a predefined routine's name is in the run's table
  // from its set-up on, and a name it lacks is no predefined routine's.
  TInPlaceNames names;
  for (std::size_t i = 0; i < names.Ids.size(); ++i) names.Ids[i] = FindLowerId(kInPlaceRoutines[i]);
  names.Exit = FindLowerId("exit");
  return names;
}

void TBodyBlocks::UpdateWatch() {
  // Only what may still learn something listens: a try part that has shown
  // no call yet, an inline body likewise.
  bool listening = depth_ > 0 && Top()->Inline && !Top()->MayCall;
  for (const TTry& t : tries_)
    if (t.InTryPart && !t.MayCall) listening = true;
  watched_ = listening;
  if (slot_) *slot_ = watched_ ? this : nullptr;
}

void TBodyBlocks::BeginBody(const TAbsSubprog* routine) {
  // Frames are kept for the next body: most bodies need no allocation.
  if (depth_ == frames_.size()) frames_.emplace_back();
  TFrame& frame = frames_[depth_++];
  frame.Routine = routine;
  frame.Inline = routine && routine->HasDirective(TElementDirective::kInline);
  frame.GivenUp = frame.MayCall = false;
  frame.Loops = 0;
  frame.Blocks.clear();
  frame.Blocks.emplace_back();
  frame.Open.clear();
  frame.Uses.clear();
  if (!frame.Index.empty()) frame.Index.clear();
  UpdateWatch();
}

void TBodyBlocks::EndBody(std::vector<TInlineCandidate>& candidates, const TAbsSubprog*& call_free_inline) {
  call_free_inline = nullptr;
  if (depth_ == 0) return;
  TFrame& frame = *Top();
  if (frame.Inline && !frame.MayCall && !frame.GivenUp) call_free_inline = frame.Routine;
  for (const auto& [v, common] : frame.Uses) {
    int b = common;
    if (frame.GivenUp || b <= 0 || captured_.contains(v)) continue;
    // Declared in a block that a loop runs, the variable would be set up
    // and finalized on every turn, and lose its value between turns: the
    // nearest block around the loops holds it.
    while (b > 0 && frame.Blocks[static_cast<std::size_t>(b)].InLoop) b = frame.Blocks[static_cast<std::size_t>(b)].Parent;
    if (b <= 0) continue;
    const TBlock& block = frame.Blocks[static_cast<std::size_t>(b)];
    candidates.push_back({v, block.Begin, block.EndLine});
  }
  if (!captured_.empty())
    for (const auto& use : frame.Uses) captured_.erase(use.first);
  --depth_;
  UpdateWatch();
}

void TBodyBlocks::BeginCompound(TCodeLocation begin) {
  if (depth_ == 0) return;
  TFrame& frame = *Top();
  const int parent = frame.Open.empty() ? 0 : frame.Open.back();
  TBlock& block = frame.Blocks.emplace_back();
  block.Parent = parent;
  block.Depth = frame.Blocks[static_cast<std::size_t>(parent)].Depth + 1;
  block.InLoop = frame.Loops > 0;
  block.Begin = begin;
  frame.Open.push_back(static_cast<int>(frame.Blocks.size() - 1));
}

void TBodyBlocks::EndCompound(std::int32_t end_line) {
  if (depth_ == 0 || Top()->Open.empty()) return;
  TFrame& frame = *Top();
  frame.Blocks[static_cast<std::size_t>(frame.Open.back())].EndLine = end_line;
  frame.Open.pop_back();
}

void TBodyBlocks::BeginLoop() {
  if (depth_ > 0) ++Top()->Loops;
}

void TBodyBlocks::EndLoop() {
  if (depth_ > 0 && Top()->Loops > 0) --Top()->Loops;
}

void TBodyBlocks::GiveUp() {
  if (depth_ > 0) Top()->GivenUp = true;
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
  // A body has few managed locals: a scan finds them, an index once many.
  int* common = nullptr;
  if (frame.Index.empty()) {
    for (auto& use : frame.Uses)
      if (use.first == element) common = &use.second;
  } else if (auto at = frame.Index.find(element); at != frame.Index.end()) {
    common = &frame.Uses[at->second].second;
  }
  if (!common) {
    frame.Uses.emplace_back(element, here);
    common = &frame.Uses.back().second;
    if (frame.Uses.size() > kScanned) {
      if (frame.Index.empty())
        for (std::size_t i = 0; i < frame.Uses.size(); ++i) frame.Index.emplace(frame.Uses[i].first, i);
      else
        frame.Index.emplace(element, frame.Uses.size() - 1);
    }
  }
  if (excluded) *common = -1;
  else if (*common >= 0) *common = CommonBlock(frame, *common, here);
}

void TBodyBlocks::Name(const TAbsBaseElement* element, TCodeLocation location, bool address_taken, bool in_with,
                       bool target, bool indexed) {
  if (depth_ > 0 && element && element->IsVariable() && IsManagedVarSectionLocal(element)) {
    TFrame& frame = *Top();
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
  if (!watched_) return;
  // An overloaded name may choose another routine than the one found first.
  if (element && element->IsSubprog() && !element->IsPredefined() && !element->IsOverload() &&
      element->HasDirective(TElementDirective::kInline)) {
    InlineCall(static_cast<const TAbsSubprog*>(element), location);
    return;
  }
  if (!element || ElementMayCall(element, target, indexed)) MarkCall();
}

bool TBodyBlocks::ElementMayCall(const TAbsBaseElement* e, bool target, bool indexed) const {
  if (e->IsModule() || e->IsLabel()) return false;
  if (e->IsSubprog()) {
    const int id = e->GetNameId();
    if (!e->IsPredefined() || std::find(names_.Ids.begin(), names_.Ids.end(), id) == names_.Ids.end()) return true;
    if (id != names_.Exit || depth_ == 0 || !Top()->Routine) return false;
    // Exit(Value) sets the result: a managed one through a helper.
    const TPascalVariable* result = Top()->Routine->GetResultElement();
    return result && !IsPlainValueKind(result->GetTypeKind());
  }
  if (e->IsProperty() || e->IsPropertyInstance()) return true;  // an accessor may be a method
  if (!(e->IsType() || e->IsPascalVariable() || e->IsField() || e->IsFieldInstance())) return true;
  const int kind = e->GetTypeKind();
  // A static array of plain values is indexed in place.
  if (kind == Code(TPasTypeKind::kStaticArray))
    return !e->IsTypedElement() || !IsPlainValueKind(static_cast<const TAbsTypedElement*>(e)->GetElementKind());
  if (!IsPlainValueKind(kind)) return true;
  // Obj[I] reads the class's default array property through its accessor.
  if (indexed && (kind == Code(TPasTypeKind::kClass) || kind == Code(TPasTypeKind::kClassRef))) return true;
  // The next-generation compilers count object references (an assignment
  // calls the RTL).
  return target && kind == Code(TPasTypeKind::kClass) && !e->IsType();
}

void TBodyBlocks::Keyword(int keyword) {
  if (!IsPlainKeyword(keyword)) MarkCall();
}

void TBodyBlocks::MayCall() {
  if (watched_) MarkCall();
}

void TBodyBlocks::MarkCall() {
  if (depth_ > 0) Top()->MayCall = true;
  for (TTry& t : tries_)
    if (t.InTryPart) t.MayCall = true;
  UpdateWatch();
}

void TBodyBlocks::InlineCall(const TAbsSubprog* callee, TCodeLocation at) {
  // An inline body calling an inline routine is taken as calling: whether
  // that one calls is known only later.
  if (depth_ > 0 && Top()->Inline) Top()->MayCall = true;
  for (TTry& t : tries_)
    if (t.InTryPart && !t.MayCall && t.InlineCalls.size() < 64) t.InlineCalls.push_back({callee, at});
    else if (t.InTryPart) t.MayCall = true;
  UpdateWatch();
}

void TBodyBlocks::BeginTry(const TTryStructure* structure) {
  TTry& t = tries_.emplace_back();
  t.Structure = structure;
  UpdateWatch();
}

void TBodyBlocks::BeginHandler(bool except_part) {
  if (tries_.empty() || !tries_.back().InTryPart) return;
  tries_.back().InTryPart = false;
  tries_.back().Except = except_part;
  UpdateWatch();
}

void TBodyBlocks::EndTry(std::vector<TCallFreeTry>& found) {
  if (tries_.empty()) return;
  TTry& t = tries_.back();
  if (!t.InTryPart && t.Except && !t.MayCall && t.Structure) found.push_back({t.Structure, std::move(t.InlineCalls)});
  tries_.pop_back();
  UpdateWatch();
}

}  // namespace model
