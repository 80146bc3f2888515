/*
 * Moves the shared parse state from one token, statement or subprogram to the next.
 * BeginModulePart starts each part: it drops what belonged to the previous statement and turns a
 * with list that has been read into an open with statement. Between such starts, callers push and
 * pop the stacks, and the queries read them. Statement states live twice, as a stack and as a
 * count per state, and both must change together. Stacks fed by source nesting throw at
 * kMaxStackDepth, while pops on an empty stack do nothing.
 */
#include "model/parser_context.h"

#include <algorithm>

#include "foundation/exceptions.h"
#include "model/code_structures.h"
#include "model/symbol_finder.h"
#include "model/text_util.h"

namespace model {

// The size is tested before the push, so a throw leaves the stack as it was, holding
// kMaxStackDepth entries.
template <typename T>
void TParserContext::PushBounded(std::vector<T>& v, T value, const char* what) {
  if (static_cast<int>(v.size()) >= kMaxStackDepth)
    throw foundation::EOwnHandledError(std::string("Source nested too deeply: more than ") +
                                       std::to_string(kMaxStackDepth) + " open " + what);
  v.push_back(value);
}

// The listener, the finder and the token peeker stay set, so a context can be used again without
// being wired anew.
void TParserContext::Reset() {
  IParserContextListener* listener = listener_;
  TSymbolFinder* finder = finder_;
  token_kind_ = prev_token_kind_ = keyword_ = 0;
  token_text_ = {};
  token_line_ = -1;
  line_position_ = TTokenLinePosition::kAlone;
  ident_text_ = {};
  ident_id_ = 0;
  parse_mode_ = TParseMode::kNone;
  section_ = TModuleSection::kNone;
  scope_ = Code(TScopeCode::kGlobal);
  module_index_ = -1;
  current_element_ = nullptr;
  current_class_ = nullptr;
  statement_states_.clear();
  // HasStatementState reads only these counts, so they must be zeroed together with the stack.
  state_counts_.fill(0);
  decl_states_.clear();
  expr_types_.clear();
  pending_.clear();
  structures_.clear();
  // Only the count drops; the entries of frames_ stay allocated for PushSubprogram to reuse.
  frame_count_ = 0;
  serial_ = 0;
  Advance = true;
  Reported = false;
  ModuleQualifier = kNoModuleQualifier;
  WithDepth = 0;
  OpenWithDepth = 0;
  StatementMode = TStatementMode::kNone;
  AnonymousMethod = false;
  FoundAsMember = false;
  CurrentVariable = nullptr;
  DeclaringType = nullptr;
  CurrentModule = nullptr;
  DeclaredNames.clear();
  UnresolvedIdentifier = false;
  listener_ = listener;
  finder_ = finder;
}

void TParserContext::SetIdentifierText(std::string_view text, int known_id) {
  ident_own_.assign(text);
  ident_text_ = ident_own_;
  // Empty text gives 0 whatever known_id says. Otherwise an id of 0 or more is taken as it is, and
  // only a negative one leads to interning.
  ident_id_ = text.empty() ? 0 : known_id >= 0 ? known_id : InternLower(text);
}

void TParserContext::BeginModulePart(TParseMode mode) {
  parse_mode_ = mode;
  if (mode == TParseMode::kStatements && listener_) listener_->OnNewStatement();
  CurrentVariable = nullptr;
  FoundAsMember = false;
  prev_token_kind_ = 0;
  // Must run before the loop below, which turns kWithList into kWithStatement. Inside a with list
  // the current element, expression types and pending elements all survive; inside an open with
  // statement only the types and pending elements do.
  if (!HasStatementState(TStatementState::kWithList)) {
    current_element_ = nullptr;
    if (!HasStatementState(TStatementState::kWithStatement)) {
      expr_types_.clear();
      pending_.clear();
    }
  }
  // One pass: the states of a statement part end, and a with list that was
  // being read becomes an open with statement.
  auto kept = statement_states_.begin();
  // Compacts in place: kept never passes the element being read. For example, kWithList,
  // kAssignmentTarget, kMemberStatements becomes kWithStatement, kMemberStatements, and the counts
  // of the first two states each fall by one.
  for (TStatementState s : statement_states_) {
    switch (s) {
      case TStatementState::kInlineVarValue:
      case TStatementState::kAssignmentTarget:
      case TStatementState::kInlineVar:
      case TStatementState::kInlineConst:
      case TStatementState::kContextPending:
        CountStatementState(s, -1);
        continue;
      case TStatementState::kWithList:
        *kept++ = TStatementState::kWithStatement;
        CountStatementState(s, -1);
        CountStatementState(TStatementState::kWithStatement, 1);
        continue;
      default:
        *kept++ = s;
    }
  }
  statement_states_.erase(kept, statement_states_.end());
}

// Other modes leave an earlier kAssignmentTarget on the stack; PopStatementState or the next
// BeginModulePart removes it.
void TParserContext::SetStatementMode(TStatementMode mode) {
  StatementMode = mode;
  if (mode == TStatementMode::kAssignment) PushStatementState(TStatementState::kAssignmentTarget);
}

// The count follows the push, so a throw at the depth limit leaves stack and count in agreement.
void TParserContext::PushStatementState(TStatementState state) {
  PushBounded(statement_states_, state, "statement states");
  CountStatementState(state, 1);
}

void TParserContext::PopStatementState(TStatementState state) {
  // Besides saving the scan, this guarantees that the search below finds an element; std::next on
  // rend() would be invalid.
  if (!HasStatementState(state)) return;
  auto it = std::find(statement_states_.rbegin(), statement_states_.rend(), state);
  // The base of a reverse iterator lies one past its element, hence the step. Popping A from A, B,
  // A, C erases index 2 and leaves A, B, C.
  statement_states_.erase(std::next(it).base());
  CountStatementState(state, -1);
}

void TParserContext::PushDeclState(TDeclState state) { PushBounded(decl_states_, state, "declaration states"); }

void TParserContext::PopDeclState(TDeclState state) {
  auto it = std::find(decl_states_.rbegin(), decl_states_.rend(), state);
  if (it != decl_states_.rend()) decl_states_.erase(std::next(it).base());
}

bool TParserContext::HasDeclState(TDeclState state) const {
  return std::find(decl_states_.begin(), decl_states_.end(), state) != decl_states_.end();
}

bool TParserContext::InPropertyDeclaration() const {
  return HasDeclState(TDeclState::kProperty) || HasDeclState(TDeclState::kReadAccessor) ||
         HasDeclState(TDeclState::kStoredOrDefault) || HasDeclState(TDeclState::kWriteAccessor);
}

// The stack never exceeds three types: a push onto three clears them and leaves just the new one.
void TParserContext::PushExpressionType(TPascalType* t) {
  if (expr_types_.size() > 2) expr_types_.clear();
  expr_types_.push_back(t);
}

// Null can mean an empty stack or a null type that was pushed; GetExpressionTypeCount tells them
// apart.
TPascalType* TParserContext::PopExpressionType() {
  if (expr_types_.empty()) return nullptr;
  TPascalType* t = expr_types_.back();
  expr_types_.pop_back();
  return t;
}

TPascalType* TParserContext::GetTopExpressionType() const {
  return expr_types_.empty() ? nullptr : expr_types_.back();
}

void TParserContext::SetTopExpressionType(TPascalType* t) {
  if (expr_types_.empty())
    expr_types_.push_back(t);
  else
    expr_types_.back() = t;
}

void TParserContext::ReplaceTopExpressionType(TPascalType* t) {
  if (!expr_types_.empty()) expr_types_.pop_back();
  expr_types_.push_back(t);
}

void TParserContext::PushPendingElement(TAbsBaseElement* e) { PushBounded(pending_, e, "pending elements"); }

// The element stays pending afterwards, so a second call links it again and pushes its type once
// more. A null top clears the link of the last reference but pushes no type.
void TParserContext::ApplyPendingElement() {
  if (pending_.empty()) return;
  TAbsBaseElement* top = pending_.back();
  if (CurrentVariable && CurrentVariable->GetReferences() && CurrentVariable->GetReferenceCount() > 0) {
    TCodeReferenceList& refs = *CurrentVariable->GetReferences();
    refs.GetReference(refs.GetCount() - 1).Objects = top;
  }
  if (top) PushExpressionType(top->GetTypeElement());
}

void TParserContext::PushOrPopStructure(TStructure* s) {
  if (!s) {
    if (!structures_.empty()) structures_.pop_back();
    return;
  }
  // The parent has to be read before the push, after which GetCurrentStructure would return s
  // itself.
  if (TStructure* parent = GetCurrentStructure()) {
    s->SetParent(parent);
    parent->AddNested(s);
  }
  PushBounded(structures_, s, "code structures");
}

// Looks at the whole stack, not just the innermost structure, so an if statement inside a loop
// still counts as in the loop.
bool TParserContext::InLoop() const {
  return std::any_of(structures_.begin(), structures_.end(), [](const TStructure* s) { return s->IsLoop(); });
}

bool TParserContext::InIfOrCase() const {
  return std::any_of(structures_.begin(), structures_.end(), [](const TStructure* s) { return s->IsIfOrCase(); });
}

void TParserContext::PushSubprogram(TAbsBaseElement* subprog, std::size_t undo_mark) {
  if (static_cast<int>(frame_count_) >= kMaxStackDepth)
    throw foundation::EOwnHandledError("Subprograms nested too deeply: more than " +
                                       std::to_string(kMaxStackDepth) + " levels");
  // Grows only when every stored frame is open. Growth can move the frames, so a pointer from
  // TopFrame must not be kept across this call.
  if (frame_count_ == frames_.size()) frames_.emplace_back();
  TCurrentSubProg& frame = frames_[frame_count_++];
  frame.Subprogram = subprog;
  frame.LocalCount = 0;
  // A reused frame still holds the locals of the subprogram that had it before; clear drops them
  // but keeps the capacity.
  frame.Locals.clear();
  frame.BlockDepth = 0;
  frame.UndoMark = undo_mark;
  frame.BodyIndex = TCurrentSubProg::kNoBody;
}

void TParserContext::PopSubprogram() {
  if (frame_count_ > 0) --frame_count_;
}

void TParserContext::IncBlockDepth() {
  if (TCurrentSubProg* f = TopFrame()) ++f->BlockDepth;
}

void TParserContext::DecBlockDepth() {
  // The depth stops at zero, so an unmatched block end in the source cannot make it negative.
  if (TCurrentSubProg* f = TopFrame(); f && f->BlockDepth > 0) --f->BlockDepth;
}

void TParserContext::AddDeclaredElement(TAbsBaseElement* e) {
  if (!e) return;
  // Local scope with no open frame falls through to the symbol finder.
  if (scope_ == Code(TScopeCode::kLocal) && frame_count_ > 0) {
    TCurrentSubProg& f = frames_[frame_count_ - 1];
    f.Locals.push_back(e);
    // The count stops at 65535 instead of wrapping to 0, while Locals goes on growing.
    if (f.LocalCount < 0xFFFF) ++f.LocalCount;
    return;
  }
  if (finder_) finder_->AddSymbol(e);
}

// scope_type is null whenever the result is false, including for a function without a result type.
bool TParserContext::WithScopeOf(TAbsBaseElement* element, TPascalType*& scope_type) const {
  scope_type = nullptr;
  if (!element ||
      !(HasStatementState(TStatementState::kWithList) || HasStatementState(TStatementState::kWithStatement)) ||
      HasStatementState(TStatementState::kInlineVarValue))
    return false;
  // Tested first because a type is its own scope, even when it also has a type element.
  if (TPascalType* t = AsType(element)) {
    scope_type = t;
  } else if (element->IsFunction() || element->GetTypeElement()) {
    scope_type = element->GetTypeElement();
  }
  return scope_type != nullptr;
}

void TParserContext::HandleCreateOrFree(bool create) {
  if (!CurrentVariable) return;
  if (create)
    CurrentVariable->Flags().Include(TElementFlag::kCreated);
  else if (parse_mode_ == TParseMode::kStatements)
    CurrentVariable->Flags().Include(TElementFlag::kFreed);
}

int TParserContext::PeekToken(std::string& text, int offset) const {
  text.clear();
  return peeker_ ? peeker_(offset, text) : 0;
}

bool TParserContext::NextTokenIsExternal() const {
  std::string text;
  return PeekToken(text, 1) != 0 && SameTextNoCase(text, "external");
}

// Scans ahead without consuming tokens. For "<T: IFoo, IBar; U>" the count starts at 1, the comma
// after the colon is skipped as part of the constraints, the semicolon makes it 2, and the closing
// ">" returns 2.
int TParserContext::CountGenericTypeParams() const {
  std::string text;
  if (PeekToken(text, 1) == 0 || text != "<") return 0;
  int count = 1, depth = 0;
  bool in_constraint = false;  // after ":" the commas list constraints
  // Bounded: a list longer than this is broken source, not generics.
  for (int offset = 2; offset < 4096; ++offset) {
    if (PeekToken(text, offset) == 0) return 0;
    if (text == "<") {
      ++depth;
    } else if (text == ">") {
      if (depth == 0) return count;
      --depth;
    } else if (text == ">>") {
      // One ">>" token closes two levels. In "<T: IFoo<X>>" the depth is 1 here, so its second
      // half ends the list and the result is 1.
      if (depth <= 1) return count;
      depth -= 2;
    } else if (depth == 0 && text == ":") {
      in_constraint = true;
    } else if (depth == 0 && (text == ";" || (text == "," && !in_constraint))) {
      ++count;
      in_constraint = false;
    } else if (text == "(" || text == ")" || text == "=") {
      return 0;
    }
  }
  return 0;
}

void TParserContext::HandleResolvedElement(TAbsBaseElement* e) {
  if (listener_) listener_->OnResolvedElement(e);
}

}  // namespace model
