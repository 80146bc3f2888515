// Statements and the code structures and finding lists they record.
#include <algorithm>

#include "foundation/string_utils.h"
#include "model/element_codes.h"
#include "model/text_util.h"
#include "options/compiler_targets.h"
#include "parser/code_parser.h"
#include "parser/code_parser_internal.h"
#include "parser/parser_text.h"
#include "source/keywords.h"

namespace parser {

namespace kw = source::kw;
using model::TElementFlag;

namespace {

// The raised expression as written: the unread tokens of the buffered
// statement from the first one up to the statement's end or its "at"
// address part, with one blank wherever the source has space (or a comment)
// between two tokens. "re-raise" for a bare raise.
std::string RaisedText(const source::TStatementBuf& buffer) {
  std::string text;
  int depth = 0;
  const source::TToken* previous = nullptr;
  for (int i = 0;; ++i) {
    const source::TToken& t = buffer.PeekTokenAt(i);
    if (t.Kind == TLexKind::kNone || t.Kind == TLexKind::kEof || t.Text.empty()) break;
    if (depth == 0 && t.Kind == TLexKind::kSemicolon) break;
    if (depth == 0 && (t.Keyword == kw::kEnd || t.Keyword == kw::kElse || t.Keyword == kw::kExcept ||
                       t.Keyword == kw::kFinally || t.Keyword == kw::kUntil))
      break;
    if (depth == 0 && previous && previous->Kind != TLexKind::kDot &&
        (t.Keyword == kw::kAt || foundation::SameText(t.Text, "at")))
      break;
    if (t.Kind == TLexKind::kLParen || t.Kind == TLexKind::kLBracket) ++depth;
    else if ((t.Kind == TLexKind::kRParen || t.Kind == TLexKind::kRBracket) && depth > 0) --depth;
    if (previous && previous->Text.data() + previous->Text.size() != t.Text.data()) text += ' ';
    text += t.Text;
    previous = &t;
  }
  return text.empty() ? std::string("re-raise") : text;
}

}  // namespace

void TCodeParser::ParseStatementList() {
  for (;;) {
    const std::uint64_t before = TokenSerial();
    if (!ParseStatement()) return;
    // An "else" that no statement takes ends the list (the else of an except part).
    if (IsKw(kw::kElse) && !Context.Advance) return;
    if (TokenSerial() == before && !Context.Advance) Context.Advance = true;
  }
}

void TCodeParser::ParseNamePath(model::TPascalType*& qualifier, bool is_exit) {
  const model::TCodeLocation loc = GetCurrentLocation();
  designator_assigned_ = false;
  model::TAbsBaseElement* e = ParseDesignator(false, qualifier, -1, nullptr);
  label_name_ = e && e->IsLabel() ? e : nullptr;
  qualifier = nullptr;
  if (designator_assigned_) return;
  if (is_exit && (!e || e->IsPredefined())) {
    Flow.EndPathAfterStatement();
    if (const model::TTryStructure* t = FinallyPartAround(); t && IsReportedLocation(loc))
      Run.structures->ExitsInFinally.push_back({loc, t});
    if (GetCompilerTarget() < options::kDelphi2009) {
      if (IsReportedLocation(loc) && !Context.InIfOrCase()) Run.structures->UnconditionalExits->Add(loc);
    } else if (Is(TLexKind::kLParen) && !PeekIs(TLexKind::kRParen)) {
      model::TAbsSubprog* sub = model::AsSubprog(Context.GetCurrentSubprogram());
      if (sub && sub->IsFunction()) {
        sub->ValueExits().Add(loc);
        if (model::TPascalVariable* result = sub->GetResultElement())
          result->AddReference(loc, {model::TCodeReferenceKind::kSet});
      }
      ParseCallArguments(model::AsSubprog(e));
      return;
    }
  }
  if (model::TAbsSubprog* sub = model::AsSubprog(e)) {
    ParseCallArguments(sub);
    // F.X, F^.X and F[0] use the result; so does raise F.
    auto result_followed = [this](TLexKind kind) { return Context.Advance ? PeekIs(kind) : Is(kind); };
    const bool result_used = result_followed(TLexKind::kDot) || result_followed(TLexKind::kCaret) ||
                             result_followed(TLexKind::kLBracket) ||
                             Context.HasStatementState(TStatementState::kAfterRaise);
    // The overload the arguments chose is the one whose result goes unused;
    // of a call that no overload takes, none.
    model::TAbsSubprog* called = LastCalledSubprog ? LastCalledSubprog : sub->IsOverload() ? nullptr : sub;
    if (called && called->IsFunction() && !result_used) called->IgnoredResults().Add(loc);
  }
}

bool TCodeParser::ParseStatement() {
  NestGuard guard(*this);
  // The statement before this one has ended (its sets take effect), also
  // where no ";" came back to a statement list.
  Flow.EndStatement();
  Context.BeginModulePart(TParseMode::kStatements);
  // "After raise" lasts for the raise statement only.
  Context.PopStatementState(TStatementState::kAfterRaise);
  if (StatementBuffer && Context.Advance && StatementBuffer->AllTokensRead()) StatementBuffer->ReadStatement();
  Context.SetStatementMode(StatementBuffer ? StatementBuffer->GetStatementKindFrom(Context.Advance)
                                           : TStatementMode::kOther);
  bool name_seen = false;
  model::TPascalType* qualifier = nullptr;
  bool after_call = false;
  model::TPascalType* paren_cast = nullptr;  // see LastParenCastType
  bool first_token = true;
  for (;;) {
    if (Context.Advance) NextToken();
    Context.Advance = true;
    if (Is(TLexKind::kEof)) {
      Context.Advance = false;
      return false;
    }
    if (first_token) {
      statement_start_ = CurrentTokenStart();
      first_token = false;
    }
    const std::uint64_t serial = TokenSerial();
    const bool was_call = after_call;
    after_call = false;
    model::TPascalType* const was_paren_cast = paren_cast;
    paren_cast = nullptr;
    const bool after_dot = Context.PreviousTokenKind() == static_cast<int>(TLexKind::kDot);
    if (Is(TLexKind::kIdentifier) && (after_dot || !IsKeywordWord())) {
      ParseNamePath(qualifier, TokenId() == Known.exit_id);
      name_seen = true;
      after_call = true;
      continue;
    }
    if (Is(TLexKind::kIdentifier)) {
      switch (Keyword()) {
        case kw::kAnd: case kw::kOr: case kw::kXor:
          CountDecisionPoint();
          break;
        case kw::kDiv: case kw::kDo: case kw::kMod: case kw::kNil: case kw::kNot:
        case kw::kShl: case kw::kShr: case kw::kString: case kw::kThen:
          break;
        case kw::kAs: case kw::kIn: case kw::kIs:
          if (TokenWatch) TokenWatch->Keyword(Keyword());
          if (PeekIs(TLexKind::kColon)) {
            ParseNamePath(qualifier, false);
            name_seen = true;
          }
          break;
        case kw::kAsm: {
          const int t = GetCompilerTarget();
          if (IsDotNetTarget(t)) SyntaxError(224);
          AddDirective(Context.GetCurrentSubprogram(), Code(TElementDirective::kAsmStatement));
          Flow.GiveUp();  // asm may set any local
          Blocks.GiveUp();
          SkipAsmBlock();
          break;
        }
        case kw::kBegin: {
          const model::TCodeLocation begin = GetCurrentLocation();
          NextToken();
          if (IsKw(kw::kEnd)) {
            if (IsReportedLocation(GetCurrentLocation())) {
              Run.structures->EmptyBlocks->Add(GetCurrentLocation());
              if (OnlyBlanksBeforeToken()) Run.structures->BlankBlocks->Add(GetPreviousLocation());
            }
          } else {
            Context.Advance = false;
            Context.IncBlockDepth();
            Blocks.BeginCompound(begin);
            ParseStatementList();
            Blocks.EndCompound(GetCurrentLocation().Line);
            Context.DecBlockDepth();
            if (Is(TLexKind::kEof)) return false;
            if (IsKw(kw::kEnd)) Context.Advance = true;
          }
          break;
        }
        case kw::kCase:
          CountDecisionPoint();
          ParseCaseStatement();
          break;
        case kw::kConst:
          if (GetCompilerTarget() >= options::kDelphi10_3) {
            Context.PushStatementState(TStatementState::kInlineConst);
            NextToken();
            ParseAttributes();
            Flow.BeginUnknownArguments();
            ParseConstDeclaration();
            Flow.EndUnknownArguments();
            Context.PopStatementState(TStatementState::kInlineConst);
            Finder().CommitLocals();
            Flow.EndStatement();
          }
          break;
        case kw::kVar:
          if (GetCompilerTarget() >= options::kDelphi10_3) {
            Context.PushStatementState(TStatementState::kInlineVar);
            NextToken();
            ParseAttributes();
            ParseVariableDeclaration();
            Context.PopStatementState(TStatementState::kInlineVar);
            Finder().CommitLocals();
            Flow.EndStatement();  // the declaration has read its semicolon
          }
          break;
        case kw::kElse:
          Context.Advance = false;
          return true;
        case kw::kEnd:
          if (PeekIs(TLexKind::kAssign)) break;
          if (IsReported && Context.HasStatementState(TStatementState::kAfterRaise) && !Context.InIfOrCase())
            Run.structures->UnconditionalRaises->RemoveLast();
          Context.Advance = false;
          return false;
        case kw::kExcept: case kw::kFinally:
          if (PendingStack.empty()) SyntaxError(222);
          Context.Advance = false;
          return false;
        case kw::kFinalization: case kw::kUntil:
          Context.Advance = false;
          return false;
        case kw::kFor:
          CountDecisionPoint();
          ParseForStatement();
          return true;
        case kw::kIf:
          CountDecisionPoint();
          ParseIfStatement();
          return true;
        case kw::kRepeat:
          CountDecisionPoint();
          ParseRepeatStatement();
          return true;
        case kw::kWhile:
          CountDecisionPoint();
          ParseWhileStatement();
          return true;
        case kw::kTry:
          ParseTryStatement();
          break;
        case kw::kFunction: case kw::kProcedure:
          if (GetCompilerTarget() < options::kDelphi2009) SyntaxError(Keyword() == kw::kFunction ? 226 : 227);
          AnonymousMethod(Keyword() == kw::kFunction);
          break;
        case kw::kGoto:
          CountDecisionPoint();
          ParseGoto();
          break;
        case kw::kInherited:
          NoteInheritedCall();
          if (PeekIs(TLexKind::kSemicolon)) {
            if (model::TAbsSubprog* sub = model::AsSubprog(Context.GetCurrentSubprogram()))
              for (int i = 0; i < sub->GetParamCount(); ++i) sub->GetParam(i)->Flags().Include(TElementFlag::kUsedByParser);
          } else if (model::TPascalType* cls = Context.GetCurrentClass()) {
            // "inherited Create" names the ancestor's member.
            if (model::TPascalType* ancestor = cls->GetAncestor()) qualifier = ancestor;
          }
          break;
        case kw::kInline:
          if (GetCompilerTarget() > options::kDelphi1) SyntaxError(225);
          AddDirective(Context.GetCurrentSubprogram(), Code(model::TElementDirective::kInlineStatement));
          NextToken();
          if (Is(TLexKind::kLParen)) ReadParenthesizedText();
          break;
        case kw::kOn:
          if (PeekIs(TLexKind::kColon)) {
            ParseNamePath(qualifier, false);
            name_seen = true;
          } else if (model::TPascalVariable* variable = ParseExceptionHandler()) {
            Flow.SetNow(variable, GetCurrentLocation());
            const std::size_t mark = Finder().BeginStatementSymbol(variable);
            ParseStatement();
            Finder().EndStatementSymbol(mark);
            return true;
          }
          break;
        case kw::kRaise: {
          const model::TCodeLocation loc = GetCurrentLocation();
          if (IsReported) {
            PeekToken();  // the statement's next tokens are buffered
            const std::string what = StatementBuffer ? RaisedText(*StatementBuffer) : std::string("re-raise");
            Run.structures->RaiseList.Add(what + ";" + ModuleName + ";" + std::to_string(ModuleIndex) + ";" +
                                             std::to_string(RealLine(loc.Line)));
            if (!Context.InIfOrCase()) Run.structures->UnconditionalRaises->Add(loc);
            NoteRaiseInFinally(loc);
          }
          if (!Context.InIfOrCase())
            AddDirective(Context.GetCurrentSubprogram(), Code(model::TElementDirective::kRaiseStatement));
          Context.PushStatementState(TStatementState::kAfterRaise);
          Flow.EndPathAfterStatement();
          break;
        }
        case kw::kWith:
          WithExpressionCounter = 1;
          with_scope_counter_ = 0;
          Context.PushStatementState(TStatementState::kWithList);
          ++Context.WithDepth;
          WithExpressionsSeen = 0;
          // The first expression is read in the scope around the with; the
          // next ones may name members of the ones before (the flow is told
          // at the comma).
          ParseExpression(TExpressionMode::kWhole, nullptr, nullptr, -1);
          WithExpressionCounter = 0;
          {
            const bool known = WithScopesKnown();
            if (WithExpressionsSeen < 2 && !known) Flow.EnterWith();
            if (WithExpressionsSeen >= 2 && known) Flow.KnownWith();
            if (!known) ++Context.OpenWithDepth;
            ParseStatement();
            if (!known && Context.OpenWithDepth > 0) --Context.OpenWithDepth;
            Flow.LeaveWith(known);
          }
          Context.PopStatementState(TStatementState::kWithStatement);
          Context.PopStatementState(TStatementState::kWithList);
          WithStack.PopDepth(Context.WithDepth);
          if (Context.WithDepth > 0) --Context.WithDepth;
          return true;
        default:
          SyntaxError(228);
      }
    } else {
      switch (Kind()) {
        case TLexKind::kString: case TLexKind::kRParen: case TLexKind::kRBracket: case TLexKind::kComma:
        case TLexKind::kAt:
          break;
        case TLexKind::kInteger:
          if (PeekIs(TLexKind::kColon)) {
            // "10:" places a numeric label, named as a goto names it.
            const model::TCodeLocation at = GetCurrentLocation();
            model::TAbsBaseElement* label = ParseDesignator(false, nullptr, -1, nullptr);
            if (label && label->IsLabel() && IsReportedLocation(at))
              Run.structures->LabelPlacements.push_back({at, label});
            Flow.GiveUp();
            Blocks.GiveUp();
            return ParseLabelledStatement();
          }
          ParseExpression(TExpressionMode::kWhole, nullptr, nullptr, -1);
          break;
        case TLexKind::kReal: case TLexKind::kCaret: case TLexKind::kSlash: case TLexKind::kStar:
        case TLexKind::kPlus: case TLexKind::kMinus: case TLexKind::kLess: case TLexKind::kGreater:
          ParseExpression(TExpressionMode::kWhole, nullptr, nullptr, -1);
          break;
        case TLexKind::kColon:
          if (name_seen) {
            // "Again:" places a label: the name just read is a label element.
            const model::TCodeLocation at = GetPreviousLocation();
            if (label_name_ && IsReportedLocation(at)) Run.structures->LabelPlacements.push_back({at, label_name_});
            if (label_name_) {
              Flow.GiveUp();
              Blocks.GiveUp();
            }
            return ParseLabelledStatement();
          }
          break;
        case TLexKind::kLParen:
          if (name_seen) {
            ParseCallArguments(nullptr);
            after_call = true;
          } else {
            // A parenthesised designator: (Obj as TFoo).Bar := 1, (P + I)^ := C.
            LastParenCastType = nullptr;
            ParseExpression(TExpressionMode::kArgument, nullptr, nullptr, -1);
            paren_cast = LastParenCastType;
            name_seen = true;
          }
          break;
        case TLexKind::kLBracket:
          ParseExpression(TExpressionMode::kIndex, nullptr, nullptr, -1);
          break;
        case TLexKind::kAssign: {
          if (!name_seen) SyntaxError(229);
          ArmExpressionFeed(expr_context::kAssignedValue, nullptr);
          ParseRequiredExpression();
          FinishExpressionFeed();
          break;
        }
        case TLexKind::kSemicolon:
          if (IsReported && Context.HasStatementState(TStatementState::kAfterRaise) && PeekIsKw(kw::kEnd) &&
              !Context.InIfOrCase())
            Run.structures->UnconditionalRaises->RemoveLast();
          return true;
        case TLexKind::kDot:
          qualifier = was_call && LastCallResultType ? LastCallResultType
                      : was_paren_cast               ? was_paren_cast
                                                     : Context.GetTopExpressionType();
          break;
        default:
          SyntaxError(230);
      }
    }
    // A handler that read nothing must not see its token again.
    if (!Context.Advance && TokenSerial() == serial) Context.Advance = true;
  }
}

bool TCodeParser::ParseLabelledStatement() {
  // A label prefixes the statement after its colon, which may be empty
  // ("L: end") and is the whole branch: if C then L: X := 1 else ...
  Context.Advance = true;
  return ParseStatement();
}

void TCodeParser::ParseForStatement() {
  const model::TCodeLocation loc = GetCurrentLocation();
  auto* s = Run.structures->Make<model::TForStructure>(loc, Context.GetCurrentStructure());
  Context.PushOrPopStructure(s);
  Context.PushDeclState(TDeclState::kForHeader);
  Run.structures->ForStructures.push_back(s);
  Context.IncBlockDepth();
  NextToken();
  if (!Is(TLexKind::kIdentifier)) SyntaxError(220);
  model::TAbsBaseElement* var = nullptr;
  ArmExpressionFeed(expr_context::kForStart, s);
  if (IsKw(kw::kVar)) {
    if (GetCompilerTarget() < options::kDelphi10_3) SyntaxError(261);
    Context.PushStatementState(TStatementState::kInlineLoopVar);
    NextToken();
    var = ParseVariableDeclaration();
    if (var) var->AddReference(loc, {model::TCodeReferenceKind::kLoopVariable, model::TCodeReferenceKind::kSet});
    Finder().CommitLocals();
    Context.PopStatementState(TStatementState::kInlineLoopVar);
  } else {
    var = ParseDesignator(false, nullptr, -1, nullptr);
  }
  // An inline loop variable's start value is collected by its declaration.
  FinishExpressionFeed();
  DisarmExpressionFeed();
  if (var && var->IsPascalVariable()) {
    var->Flags().Include(TElementFlag::kForLoopVar);
    s->LoopVariable = var;
    // "for X in L" sets X on every turn, as "for X := A to B" does.
    model::TCodeReferenceList* refs = var->GetReferences();
    if (IsKw(kw::kIn) && refs && refs->GetCount() > 0) {
      model::TCodeReference& last = refs->GetReference(refs->GetCount() - 1);
      last.Kinds.Include(model::TCodeReferenceKind::kSet);
      last.Kinds.Include(model::TCodeReferenceKind::kLoopVariable);
    } else if (refs && !var->IsInlineVar()) {
      // A declared control variable is set by "X :=" as its own reference;
      // the start value read after it may name X too.
      for (int i = refs->GetCount(); i-- > 0;) {
        model::TCodeReference& r = refs->GetReference(i);
        if (r.IsDeleted() || !r.IsSet()) continue;
        if (r.Location.Module == loc.Module) r.Kinds.Include(model::TCodeReferenceKind::kLoopVariable);
        break;
      }
    }
  }
  if (IsKw(kw::kTo) || IsKw(kw::kDownto)) ArmExpressionFeed(expr_context::kForEnd, s);
  else if (IsKw(kw::kIn)) Blocks.MayCall();  // the enumerator's methods
  // for var X in L: X is of the type of L's items.
  const bool for_in = IsKw(kw::kIn);
  const bool infer_item_type = var && !var->GetTypeElement() && for_in;
  const std::uint64_t in_serial = TokenSerial();
  LastDesignatorElement = nullptr;
  LastDesignatorThrough = nullptr;
  ParseRequiredExpression();
  FinishExpressionFeed();
  if (for_in) {
    model::TPascalType* item = ForInEnumeration(loc, in_serial);
    if (infer_item_type && item) var->SetTypeElement(item);
  }
  Context.PopDeclState(TDeclState::kForHeader);
  Flow.SetNow(var, loc);
  Flow.BeginLoop(false, false, var);
  Blocks.BeginLoop();
  NextToken();
  // A comment or directive before the ";" marks the empty body as meant.
  if (Is(TLexKind::kSemicolon) && OnlyBlanksBetweenTokens() && IsReportedLocation(GetCurrentLocation()))
    Run.structures->EmptyForBodies->Add(GetCurrentLocation());
  Context.Advance = false;
  ParseStatement();
  Flow.EndLoop();
  Blocks.EndLoop();
  s->SetEndLine(GetCurrentLocation().Line);
  Context.PushOrPopStructure(nullptr);
  Context.DecBlockDepth();
}

namespace {
// The overload of a function that takes no arguments (the one a for..in
// calls); the function itself when it has no overloads.
model::TAbsBaseElement* ParameterlessOverload(model::TAbsBaseElement* e) {
  model::TAbsSubprog* s = model::AsSubprog(e);
  if (!s || !s->IsOverload()) return e;
  int depth = 0;
  while (s->GetPrevOverload() && depth++ < model::kMaxChainLength) s = s->GetPrevOverload();
  for (depth = 0; s && depth < model::kMaxChainLength; s = s->GetNextOverload(), ++depth)
    if (s->GetParamCount() == 0) return s;
  return nullptr;
}
}  // namespace

model::TPascalType* TCodeParser::ForInCollection(std::uint64_t in_serial) {
  // C ends with a call (F(N), A.F, F(Self)): the last name may have been an
  // argument; the loop visits what the routine the call chose returns. A
  // call ends at its ")" or, without arguments, before the next token.
  if (LastCallEndSerial > in_serial && LastCallEndSerial + 1 >= TokenSerial()) return LastCallResultType;
  model::TAbsBaseElement* e = LastDesignatorElement;
  // Self, which nothing declares, is of the method's own type (for a
  // generic's method, the generic itself).
  if (!e)
    return TokenSerial() == in_serial + 2 && SameTextAscii(PreviousTokenText(), "Self") ? Context.GetCurrentClass()
                                                                                        : nullptr;
  if (model::AsType(e)) return nullptr;
  return TypeSeenThrough(LastDesignatorThrough, e->GetTypeElement());
}

model::TPascalType* TCodeParser::ForInEnumeration(model::TCodeLocation loc, std::uint64_t in_serial) {
  model::TPascalType* collection = ForInCollection(in_serial);
  if (!collection) return nullptr;
  // Arrays, sets and instances of one argument (TList<TFoo>) name their items.
  model::TPascalType* item = collection->GetElementType();
  if (item) item = TypeSeenThrough(collection, item);
  // Arrays, strings and sets the compiler enumerates itself; anything else
  // through C.GetEnumerator (its own, an ancestor's, an interface's or a
  // helper's in scope), then the enumerator's MoveNext and Current, on
  // every turn: uses the loop makes at its own line.
  if (!collection->IsClassKind() && !collection->IsInterfaceKind() && !collection->IsRecordKind() &&
      collection->GetTypeKind() != Code(TPasTypeKind::kObject))
    return item;
  model::TAbsBaseElement* get = ParameterlessOverload(Finder().FindMemberOf(collection, Known.get_enumerator_id));
  if (!get || !get->IsFunction()) return item;
  RefRegistrator->RegisterImplicitRead(loc, get);
  model::TPascalType* enumerator = TypeSeenThrough(collection, get->GetTypeElement());
  if (!enumerator) return item;
  model::TAbsBaseElement* next = ParameterlessOverload(Finder().FindMemberOf(enumerator, Known.move_next_id));
  if (next && next->IsFunction()) RefRegistrator->RegisterImplicitRead(loc, next);
  if (model::TAbsSubprog* caller = model::AsSubprog(Context.GetCurrentSubprogram())) {
    caller->AddCallee(model::AsSubprog(get));
    if (next && next->IsFunction()) caller->AddCallee(model::AsSubprog(next));
  }
  model::TAbsBaseElement* current = Finder().FindMemberOf(enumerator, Known.current_id);
  if (!current || model::AsType(current)) return item;
  RefRegistrator->RegisterImplicitRead(loc, current);
  return item ? item : TypeSeenThrough(enumerator, current->GetTypeElement());
}

void TCodeParser::ParseIfStatement() {
  const model::TCodeLocation loc = GetCurrentLocation();
  Context.IncBlockDepth();
  ArmExpressionFeed(expr_context::kIfCondition, nullptr);
  ParseCondition();
  auto* s = Run.structures->Make<model::TIfStructure>(loc, Context.GetCurrentStructure());
  FinishExpressionFeed(s);
  Context.PushOrPopStructure(s);
  Run.structures->IfStructures.push_back(s);
  Flow.BeginBranches();
  Flow.NextBranch();
  NextToken();
  const bool empty_then = Is(TLexKind::kSemicolon);
  const bool blank_then = empty_then && OnlyBlanksBetweenTokens();
  const model::TCodeLocation then_loc = GetCurrentLocation();
  if ((empty_then || IsKw(kw::kElse)) && IsReportedLocation(then_loc))
    Run.structures->EmptyBranches->Add(then_loc);
  Context.Advance = false;
  std::string then_name;
  bool then_value = false;
  const bool then_assigns = IsReportedLocation(loc) && BooleanAssignmentAhead(then_name, then_value);
  ParseStatement();
  // "if C then ; else X" is taken as an empty then-branch with an else.
  if (empty_then && Is(TLexKind::kSemicolon) && PeekIsKw(kw::kElse)) {
    NextToken();
    Context.Advance = false;
  }
  bool has_else = false;
  if (IsKw(kw::kElse) && !Context.Advance) {
    s->ElseLocation = GetCurrentLocation();
    s->ElseLinePosition = LinePosition(PrevTokenLine, TokenLine, PeekToken().Line);
    NextToken();
    if (Is(TLexKind::kSemicolon) && IsReportedLocation(GetCurrentLocation()))
      Run.structures->EmptyBranches->Add(GetCurrentLocation());
    Context.Advance = false;
    std::string else_name;
    bool else_value = false;
    if (then_assigns && BooleanAssignmentAhead(else_name, else_value) && else_value != then_value &&
        foundation::SameText(then_name, else_name))
      Run.structures->ShortenableBooleanIfs.push_back(loc);
    Flow.NextBranch();
    ParseStatement();
    has_else = true;
  } else if (blank_then && IsReportedLocation(then_loc)) {
    Run.structures->EmptyIfBodies->Add(then_loc);
  }
  Flow.EndBranches(has_else);
  s->SetEndLine(GetCurrentLocation().Line);
  Context.PushOrPopStructure(nullptr);
  Context.DecBlockDepth();
}

const model::TTryStructure* TCodeParser::FinallyPartAround() const {
  // A try statement whose finally keyword was read holds the current token
  // in its finally part.
  for (const model::TStructure* s = Context.GetCurrentStructure(); s; s = s->GetParent())
    if (s->GetKind() == model::TStructureKind::kTry && static_cast<const model::TTryStructure*>(s)->FinallyLine >= 0)
      return static_cast<const model::TTryStructure*>(s);
  return nullptr;
}

void TCodeParser::NoteRaiseInFinally(model::TCodeLocation loc) {
  // The try statements around the raise, innermost first, up to one whose
  // finally part holds it. Whether a try part's statement handles the raise
  // (try..except) is known only at its end.
  model::TRaiseInFinally raise{loc, {}, nullptr};
  for (model::TStructure* s = Context.GetCurrentStructure(); s; s = s->GetParent()) {
    if (s->GetKind() != model::TStructureKind::kTry) continue;
    const auto* t = static_cast<const model::TTryStructure*>(s);
    if (t->FinallyLine >= 0) {
      raise.Finally = t;
      Run.structures->RaisesInFinally.push_back(std::move(raise));
      return;
    }
    // From an except part the exception goes on outward.
    if (t->ExceptLine < 0) raise.TryParts.push_back(t);
  }
}

bool TCodeParser::BooleanAssignmentAhead(std::string& name, bool& value) {
  // The branch is one statement "Name := True" or "A.B := False" and nothing
  // more: the buffered statement ends there (before else, or after ";").
  if (!IsName()) return false;
  name = Text();
  int at = 0;
  source::TToken t = StatementBuffer->PeekTokenAt(at);
  while (t.Kind == TLexKind::kDot) {
    const source::TToken part = StatementBuffer->PeekTokenAt(at + 1);
    if (part.Kind != TLexKind::kIdentifier) return false;
    name += ".";
    name += part.Text;
    at += 2;
    t = StatementBuffer->PeekTokenAt(at);
  }
  if (t.Kind != TLexKind::kAssign) return false;
  const source::TToken literal = StatementBuffer->PeekTokenAt(at + 1);
  if (literal.Kind != TLexKind::kIdentifier) return false;
  if (foundation::SameText(literal.Text, "True"))
    value = true;
  else if (foundation::SameText(literal.Text, "False"))
    value = false;
  else
    return false;
  const source::TToken after = StatementBuffer->PeekTokenAt(at + 2);
  if (after.Kind == TLexKind::kSemicolon) return StatementBuffer->PeekTokenAt(at + 3).Kind == TLexKind::kNone;
  return after.Kind == TLexKind::kNone;
}

void TCodeParser::ParseRepeatStatement() {
  const model::TCodeLocation loc = GetCurrentLocation();
  auto* s = Run.structures->Make<model::TRepeatStructure>(loc, Context.GetCurrentStructure());
  Context.PushOrPopStructure(s);
  Run.structures->RepeatStructures.push_back(s);
  Context.IncBlockDepth();
  NextToken();
  if (IsKw(kw::kUntil) && OnlyBlanksBetweenTokens() && IsReportedLocation(GetCurrentLocation()))
    Run.structures->EmptyRepeatBodies->Add(GetCurrentLocation());
  Context.Advance = false;
  Flow.BeginLoop(true);
  Blocks.BeginLoop();
  ParseStatementList();
  s->SetEndLine(GetCurrentLocation().Line);
  Flow.LoopCondition();
  if (IsKw(kw::kUntil)) {
    const std::uint64_t before = TokenSerial();
    const bool starts_false =
        PeekToken().Kind == TLexKind::kIdentifier && foundation::SameText(PeekToken().Text, "False");
    ArmExpressionFeed(expr_context::kUntilCondition, s);
    ParseRequiredExpression();
    FinishExpressionFeed();
    // "until False": the loop ends by break, exit or raise alone.
    if (starts_false && TokenSerial() - before <= 2) Flow.EndlessLoop();
    if (!Context.Advance && !Is(TLexKind::kIdentifier) && !Is(TLexKind::kEof)) Context.Advance = true;
  }
  Flow.EndLoop();
  Blocks.EndLoop();
  Context.PushOrPopStructure(nullptr);
  Context.DecBlockDepth();
}

void TCodeParser::ParseWhileStatement() {
  const model::TCodeLocation loc = GetCurrentLocation();
  auto* s = Run.structures->Make<model::TWhileStructure>(loc, Context.GetCurrentStructure());
  Context.PushOrPopStructure(s);
  Run.structures->WhileStructures.push_back(s);
  Context.IncBlockDepth();
  const std::uint64_t before = TokenSerial();
  const bool starts_true = PeekToken().Kind == TLexKind::kIdentifier && foundation::SameText(PeekToken().Text, "True");
  ArmExpressionFeed(expr_context::kWhileCondition, s);
  ParseCondition();
  FinishExpressionFeed();
  // "while True": the loop ends by break, exit or raise alone.
  Flow.BeginLoop(false, starts_true && TokenSerial() - before <= 2);
  Blocks.BeginLoop();
  NextToken();
  if (Is(TLexKind::kSemicolon) && OnlyBlanksBetweenTokens() && IsReportedLocation(GetCurrentLocation()))
    Run.structures->EmptyWhileBodies->Add(GetCurrentLocation());
  Context.Advance = false;
  ParseStatement();
  Flow.EndLoop();
  Blocks.EndLoop();
  s->SetEndLine(GetCurrentLocation().Line);
  Context.PushOrPopStructure(nullptr);
  Context.DecBlockDepth();
}

void TCodeParser::ParseTryStatement() {
  const model::TCodeLocation loc = GetCurrentLocation();
  auto* s = Run.structures->Make<model::TTryStructure>(loc, Context.GetCurrentStructure());
  Context.PushOrPopStructure(s);
  Run.structures->TryStructures.push_back(s);
  PendingStack.push_back(s);
  NextToken();
  Context.Advance = false;
  Flow.BeginTry();
  Blocks.BeginTry(s);
  // The try part's first token is already taken.
  if (Is(TLexKind::kIdentifier) && Keyword() > 0) Blocks.Keyword(Keyword());
  ParseStatementList();
  if (IsKw(kw::kExcept) || IsKw(kw::kFinally)) {
    const bool except = IsKw(kw::kExcept);
    Flow.BeginHandler(!except);
    Blocks.BeginHandler(except);
    const model::TCodeLocation part = GetCurrentLocation();
    (except ? s->ExceptLine : s->FinallyLine) = part.Line;
    NextToken();
    if (IsKw(kw::kEnd) && OnlyBlanksBeforeToken() && IsReportedLocation(part))
      (except ? Run.structures->BlankExceptParts : Run.structures->BlankFinallyParts)->Add(part);
    Context.Advance = false;
    ParseStatementList();
    if (except && IsKw(kw::kElse)) {
      s->ElseLocation = GetCurrentLocation();
      s->ElseLinePosition = LinePosition(PrevTokenLine, TokenLine, PeekToken().Line);
      NextToken();
      if (Is(TLexKind::kSemicolon) && IsReportedLocation(GetCurrentLocation()))
        Run.structures->EmptyBranches->Add(GetCurrentLocation());
      Context.Advance = false;
      ParseStatementList();
    }
  }
  Flow.EndTry();
  {
    std::vector<model::TCallFreeTry> call_free;
    Blocks.EndTry(call_free);
    for (model::TCallFreeTry& t : call_free)
      if (IsReportedLocation(loc)) Run.structures->CallFreeTries.push_back(std::move(t));
  }
  s->SetEndLine(GetCurrentLocation().Line);
  PendingStack.pop_back();
  Context.Advance = IsKw(kw::kEnd);
  Context.PushOrPopStructure(nullptr);
}

void TCodeParser::CountDecisionPoint() {
  model::TAbsSubprog* sub = model::AsSubprog(Context.GetCurrentSubprogram());
  if (sub && sub->DecisionPoints < 0xFFFF) ++sub->DecisionPoints;
}

void TCodeParser::ParseGoto() {
  NextToken();
  if (Is(TLexKind::kIdentifier)) {
    if (IsReservedWord()) SyntaxError(140);
  } else if (!Is(TLexKind::kInteger)) {
    SyntaxError(141);
  }
  const model::TCodeLocation at = GetCurrentLocation();
  model::TAbsBaseElement* label = ParseDesignator(false, nullptr, -1, nullptr);
  if (label && label->IsLabel() && IsReportedLocation(at)) Run.structures->Gotos.push_back({at, label});
  Flow.GiveUp();
  Blocks.GiveUp();
}

void TCodeParser::NoteHandler(model::TCodeLocation at, const model::TPascalType* type, bool qualified,
                              const std::string& name) {
  // A qualified name that did not resolve is known only by its first part,
  // which cannot tell two classes apart.
  if (PendingStack.empty() || (!type && qualified) || !IsReportedLocation(at)) return;
  PendingStack.back()->AddHandler(at, type, name);
}

model::TPascalVariable* TCodeParser::ParseExceptionHandler() {
  NextToken();
  model::TPascalVariable* variable = nullptr;
  if (Is(TLexKind::kIdentifier) && !IsReservedWord() && PeekIs(TLexKind::kColon)) {
    // "on E: EFoo do": E is a variable of type EFoo for the handler's
    // statement, so that E.Message finds its member. It is no declaration
    // the reports list, and its name is no exception class.
    const std::string name(Text());
    const model::TCodeLocation location = GetCurrentLocation();
    NextToken();
    NextToken();
    if (!Is(TLexKind::kIdentifier) || IsReservedWord()) SyntaxError(165);
    if (!PendingStack.empty()) PendingStack.back()->AddExceptionClass(std::string(Text()));
    const model::TCodeLocation class_at = GetCurrentLocation();
    const std::string class_name(Text());
    const bool qualified = PeekIs(TLexKind::kDot);
    model::TPascalType* type = model::AsType(ParseDesignator(false, nullptr, -1, nullptr));
    NoteHandler(class_at, type, qualified, class_name);
    variable = model::CreateVarFromPool(name, location, Code(TScopeCode::kLocal));
    if (type) variable->SetTypeElement(type);
  }
  for (; !variable;) {
    if (!Is(TLexKind::kIdentifier) || IsReservedWord()) SyntaxError(165);
    if (!PendingStack.empty() && TokenId() != Known.e_id) PendingStack.back()->AddExceptionClass(std::string(Text()));
    const model::TCodeLocation class_at = GetCurrentLocation();
    const std::string class_name(Text());
    const bool qualified = PeekIs(TLexKind::kDot);
    model::TPascalType* type = model::AsType(ParseDesignator(false, nullptr, -1, nullptr));
    if (!Is(TLexKind::kColon)) {
      NoteHandler(class_at, type, qualified, class_name);
      break;
    }
    NextToken();
  }
  if (!IsKw(kw::kDo)) SyntaxError(164);
  NextToken();
  // The handler's statement is empty when "do" is followed by ";", or by the
  // end or else of the except part; the place is that of the "do".
  const bool empty = Is(TLexKind::kSemicolon) || IsKw(kw::kEnd) || IsKw(kw::kElse);
  if (empty && OnlyBlanksBetweenTokens() && IsReportedLocation(GetPreviousLocation()))
    Run.structures->EmptyHandlers->Add(GetPreviousLocation());
  Context.Advance = false;
  return variable;
}

}  // namespace parser
