// Expressions: the names go to the designator parser; the parser keeps the
// nesting, ends the expression at the right token for its mode and records
// literals, comparisons with True and False and redundant initialisations.
#include <utility>

#include "foundation/string_table.h"
#include "model/element_codes.h"
#include "options/compiler_targets.h"
#include "parser/code_parser.h"
#include "parser/code_parser_internal.h"
#include "parser/parser_text.h"
#include "source/keywords.h"

namespace parser {

namespace kw = source::kw;
using model::TElementFlag;

namespace {

// The redundant-initialisation flags of fields or of local strings: definite unless an earlier
// write or an argument of unknown kind in the body makes it only possible.
// Returns false when an earlier write keeps the variable from any flag.
bool SetInitFlags(model::TAbsBaseElement* v, const model::TAbsSubprog* sub, TElementFlag definite,
                  TElementFlag maybe) {
  const model::TCodeLocation body = sub ? sub->GetBodyLocation() : model::TCodeLocation{};
  const model::TCodeReferenceList* refs = v->GetReferences();
  const int last = refs ? refs->GetCount() - 1 : -1;
  bool earlier_write = false, unknown_arg = false;
  for (int i = 0; i < last; ++i) {
    const model::TCodeReference& r = refs->GetReference(i);
    if (r.IsDeleted() || r.Location.Module != body.Module || r.Location.Line < body.Line) continue;
    if (r.Has(model::TCodeReferenceKind::kSet)) earlier_write = true;
    if (r.Has(model::TCodeReferenceKind::kUnknownParamArgument)) unknown_arg = true;
  }
  if (earlier_write) return false;
  for (TElementFlag f : {TElementFlag::kRedundantInit, TElementFlag::kMaybeRedundantInit,
                         TElementFlag::kRedundantStringInit, TElementFlag::kMaybeRedundantStringInit})
    v->Flags().Exclude(f);
  v->Flags().Include(unknown_arg ? maybe : definite);
  return !unknown_arg;
}

}  // namespace

bool TCodeParser::IsWholeRightSide() {
  return Context.PreviousTokenKind() == static_cast<int>(TLexKind::kAssign) &&
         (PeekIs(TLexKind::kSemicolon) || PeekIsKw(kw::kEnd) || PeekIsKw(kw::kElse) || PeekIsKw(kw::kUntil) ||
          PeekIsKw(kw::kExcept) || PeekIsKw(kw::kFinally));
}

namespace {

// Interfaces and method references count their references: nil releases.
bool IsCountedReference(const model::TAbsBaseElement& v) {
  const int kind = v.GetTypeKind();
  if (kind == Code(TPasTypeKind::kInterface) || kind == Code(TPasTypeKind::kDispinterface)) return true;
  if (kind != Code(TPasTypeKind::kProcedural)) return false;
  const model::TPascalType* type = model::FollowAliases(v.GetTypeElement());
  if (type && type->GetGenericOrigin()) type = model::FollowAliases(type->GetGenericOrigin());
  return type && type->IsMethodReference();
}

// So is a record that holds one in a field of its own (Shared<T> keeps an
// IInterface): nil or Default() releases it.
bool HoldsCountedReference(const model::TAbsBaseElement& v) {
  if (IsCountedReference(v)) return true;
  if (v.GetTypeKind() != Code(TPasTypeKind::kRecord)) return false;
  const model::TPascalType* type = model::FollowAliases(v.GetTypeElement());
  if (type && type->GetGenericOrigin()) type = model::FollowAliases(type->GetGenericOrigin());
  const model::TMembersDictionary* members = type ? type->GetMembers() : nullptr;
  if (!members) return false;
  bool holds = false;
  members->ForEach([&holds](int, model::TAbsBaseElement* e) {
    if (!holds && e->IsField() && !e->HasFlag(TElementFlag::kClassField) && IsCountedReference(*e)) holds = true;
  });
  return holds;
}

}  // namespace

void TCodeParser::NoteNilRelease(model::TAbsBaseElement* v, bool whole) {
  if (!v || !v->IsPascalVariable() || v->GetScopeCode() != Code(TScopeCode::kLocal) || !whole ||
      !HoldsCountedReference(*v))
    return;
  const model::TCodeLocation loc = GetCurrentLocation();
  if (IsReportedLocation(loc)) Run.structures->NilReleases[v].push_back(loc);
}

void TCodeParser::CheckRedundantInit(bool empty_string, std::string_view literal) {
  model::TAbsBaseElement* v = Context.CurrentVariable;
  if (!v || !IsReportedLocation(GetCurrentLocation())) return;
  if (PeekIs(TLexKind::kRParen) || PeekIs(TLexKind::kRBracket) || PeekIs(TLexKind::kComma)) return;
  // Only a literal that is the whole right side sets the value: in
  // FEmpty := Count = 0 or FText := '' + Name it is an operand.
  if (!IsWholeRightSide()) return;
  if (Context.InLoop()) {
    Context.CurrentVariable = nullptr;
    return;
  }
  const model::TAbsSubprog* sub = model::AsSubprog(Context.GetCurrentSubprogram());
  const int kind = v->GetTypeKind();
  const bool local_string =
      GetCompilerTarget() >= options::kDelphi2 && empty_string && v->IsVariable() &&
      v->GetScopeCode() == Code(TScopeCode::kLocal) &&
      (kind == Code(TPasTypeKind::kAnsiString) || kind == Code(TPasTypeKind::kUnicodeString) ||
       kind == Code(TPasTypeKind::kWideString));
  const bool field = !local_string && v->IsField() && kind != Code(TPasTypeKind::kVariant) &&
                     (empty_string || literal == "0" || literal == "0.0") && sub && sub->IsConstructor() &&
                     GetCompilerTarget() != options::kBorlandPascal7;
  bool keep = false;
  if (local_string)
    keep = !SetInitFlags(v, sub, TElementFlag::kRedundantStringInit, TElementFlag::kMaybeRedundantStringInit);
  else if (field)
    keep = !SetInitFlags(v, sub, TElementFlag::kRedundantInit, TElementFlag::kMaybeRedundantInit);
  if (!keep) Context.CurrentVariable = nullptr;
}

namespace {

// Most pops find no such state: asked inline before the call.
inline void PopState(model::TParserContext& context, TStatementState state) {
  if (context.HasStatementState(state)) context.PopStatementState(state);
}

// Hands the tokens read while it lives to the sink; a syntax error that
// unwinds through it drops the half-read expression.
class FeedScope {
 public:
  FeedScope(IExpressionSink*& feed, IExpressionSink* sink) : feed_(feed), sink_(sink) { feed_ = sink; }
  ~FeedScope() {
    if (feed_) {
      feed_ = nullptr;
      sink_->DiscardTokens();
    }
  }
  FeedScope(const FeedScope&) = delete;
  FeedScope& operator=(const FeedScope&) = delete;
  void Stop() { feed_ = nullptr; }

 private:
  IExpressionSink*& feed_;
  IExpressionSink* sink_;
};

}  // namespace

void TCodeParser::ArmExpressionFeed(int context, model::TStructure* structure) {
  if (ExpressionFeed) return;
  feed_armed_ = true;
  feed_ready_ = false;
  feed_context_ = context;
  feed_structure_ = structure;
}

void TCodeParser::FinishExpressionFeed(model::TStructure* structure, model::TAbsBaseElement* target,
                                       int target_ref, std::string_view target_text) {
  if (!feed_ready_) return;
  feed_ready_ = false;
  IExpressionSink* sink = Run.expression_sink;
  // The assigned value rides on the target's write, so that later
  // expressions may use the known value: only a local integer, pointer or
  // enumeration variable's value is ever read.
  // The cheap tests first: most expressions are no assigned value.
  const bool value_read = feed_context_ == expr_context::kAssignedValue && target_ref >= 0 && target &&
                          target->GetScopeCode() == Code(model::TScopeCode::kLocal) &&
                          (target->IsIntegerVariable() || target->IsPointerVariable() || target->IsEnumVariable());
  if (value_read && target->GetReferences() && target_ref < target->GetReferenceCount()) {
    model::TCodeReference& r = target->GetReferences()->GetReference(target_ref);
    if (r.Has(model::TCodeReferenceKind::kSet) && !r.Objects) r.Objects = sink->MakeValueExpression(feed_location_);
  }
  sink->NoteStatement(feed_context_ == expr_context::kAssignedValue ? target_text : std::string_view(),
                      Context.GetCurrentStructure());
  sink->NewExpression(feed_location_, nullptr, 0, feed_context_, structure ? structure : feed_structure_);
}

bool TCodeParser::BeginValueFeed() {
  IExpressionSink* sink = Run.expression_sink;
  if (!sink || !IsReported || ExpressionFeed) return false;
  FedCount = 0;
  sink->DiscardTokens();  // what an interrupted collection left
  ExpressionFeed = sink;
  return true;
}

void* TCodeParser::EndValueFeed() {
  IExpressionSink* sink = ExpressionFeed;
  if (!sink) return nullptr;
  ExpressionFeed = nullptr;
  if (FedCount > 0 && LastFedSerial == TokenSerial() && !Is(TLexKind::kEof)) {
    sink->DeleteLastToken();
    --FedCount;
  }
  void* value = FedCount > 0 ? sink->MakeValueExpression(FirstFedLocation) : nullptr;
  sink->DiscardTokens();
  return value;
}

void TCodeParser::RequireExpression(std::uint64_t serial_before) {
  if (TokenSerial() == serial_before + 1 && !Is(TLexKind::kEof)) SyntaxError(118);
}

void TCodeParser::ParseRequiredExpression() {
  const std::uint64_t before = TokenSerial();
  ParseExpression(TExpressionMode::kWhole, nullptr, nullptr, -1);
  RequireExpression(before);
}

void TCodeParser::ParseExpression(TExpressionMode mode, model::TAbsSubprog* called, model::TPascalType* target,
                                  int arg_index) {
  IExpressionSink* sink = Run.expression_sink;
  if (!feed_armed_ || ExpressionFeed) {
    ParseExpressionTokens(mode, called, target, arg_index);
    return;
  }
  feed_armed_ = false;
  if (!sink || !IsReported || Context.GetParseMode() != TParseMode::kStatements) {
    ParseExpressionTokens(mode, called, target, arg_index);
    return;
  }
  FedCount = 0;
  feed_spoiled_ = false;
  sink->DiscardTokens();  // what an interrupted value collection left
  FeedScope scope(ExpressionFeed, sink);
  ParseExpressionTokens(mode, called, target, arg_index);
  scope.Stop();
  // The token that ended the expression is no part of it.
  if (FedCount > 0 && LastFedSerial == TokenSerial() && !Is(TLexKind::kEof)) {
    sink->DeleteLastToken();
    --FedCount;
  }
  if (FedCount > 0 && !feed_spoiled_) {
    feed_ready_ = true;
    feed_location_ = FirstFedLocation;
  } else {
    sink->DiscardTokens();
  }
}

namespace {

bool IsComparisonToken(const source::TToken& t) {
  return t.Kind == TLexKind::kEqual || t.Kind == TLexKind::kLess || t.Kind == TLexKind::kGreater ||
         (t.Kind == TLexKind::kIdentifier && (t.Keyword == kw::kIn || t.Keyword == kw::kIs));
}

// Words that join operands: after a designator they make the argument an
// expression.
bool IsOperatorWord(int keyword) {
  switch (keyword) {
    case kw::kAnd: case kw::kOr: case kw::kXor: case kw::kDiv: case kw::kMod: case kw::kShl: case kw::kShr:
    case kw::kAs: case kw::kIs: case kw::kIn: case kw::kNot:
      return true;
    default:
      return false;
  }
}

}  // namespace

TCodeParser::TArgumentShape TCodeParser::ArgumentShapeAhead() {
  TArgumentShape shape;
  if (!StatementBuffer) return shape;
  // The argument opens with a name, or "@" and a name; a sign, a literal,
  // "not" or "(" make it an expression.
  int i = 0;
  if (Is(TLexKind::kAt)) {
    if (StatementBuffer->PeekTokenAt(0).Kind != TLexKind::kIdentifier) shape.designator = false;
    i = 1;
  } else if (!Is(TLexKind::kIdentifier) ||
             (IsKeywordWord() && Keyword() != 0 &&
              !(Keyword() == kw::kString && StatementBuffer->PeekTokenAt(0).Kind == TLexKind::kLParen))) {
    shape.designator = false;  // string(P) is a cast, a designator as TFoo(P) is
  }
  // Up to the "," or ")" that ends the argument, the tokens at its own level
  // decide; what stands in brackets or parentheses is an index, an argument
  // list or a cast's operand. Where the buffered statement ends first (an
  // anonymous method's body, a statement longer than the buffer) what was
  // seen decides.
  int depth = Is(TLexKind::kLParen) || Is(TLexKind::kLBracket) ? 1 : 0;
  for (;; ++i) {
    const source::TToken& t = StatementBuffer->PeekTokenAt(i);
    switch (t.Kind) {
      case TLexKind::kNone: case TLexKind::kEof: case TLexKind::kSemicolon:
        return shape;
      case TLexKind::kLParen: case TLexKind::kLBracket:
        ++depth;
        continue;
      case TLexKind::kRParen: case TLexKind::kRBracket:
        if (depth == 0) return shape;
        --depth;
        continue;
      case TLexKind::kComma:
        if (depth == 0) return shape;
        continue;
      default:
        break;
    }
    if (depth > 0) continue;
    if (t.Kind == TLexKind::kDot && StatementBuffer->PeekTokenAt(i + 1).Kind == TLexKind::kIdentifier) {
      ++i;  // a member name, whatever its word
      continue;
    }
    if (t.Kind == TLexKind::kCaret) continue;
    const TLexKind before = i > 0 ? StatementBuffer->PeekTokenAt(i - 1).Kind : Kind();
    if (t.Kind == TLexKind::kLess && t.Text == "<" && before == TLexKind::kIdentifier) {
      // TList<Integer>.Create: generic arguments, closed by ">" before a "." or "(".
      int j = i + 1;
      while (StatementBuffer->PeekTokenAt(j).Kind == TLexKind::kIdentifier ||
             StatementBuffer->PeekTokenAt(j).Kind == TLexKind::kDot ||
             StatementBuffer->PeekTokenAt(j).Kind == TLexKind::kComma)
        ++j;
      const TLexKind after = StatementBuffer->PeekTokenAt(j + 1).Kind;
      if (StatementBuffer->PeekTokenAt(j).Kind == TLexKind::kGreater && StatementBuffer->PeekTokenAt(j).Text == ">" &&
          (after == TLexKind::kDot || after == TLexKind::kLParen)) {
        i = j;
        continue;
      }
    }
    if (t.Kind == TLexKind::kIdentifier && !IsOperatorWord(t.Keyword)) {
      // An operand, or right after the designator a word no operator
      // joins: not an argument this reads.
      if (shape.designator) return shape;
      continue;
    }
    shape.designator = false;
    if (IsComparisonToken(t)) shape.comparison = true;
  }
}

void TCodeParser::ParseExpressionTokens(TExpressionMode mode, model::TAbsSubprog* called, model::TPascalType* target,
                                        int arg_index) {
  NestGuard guard(*this);
  (void)target;
  int paren = 0, bracket = 0;
  bool after_name = false, after_call = false;
  model::TAbsBaseElement* emptied = nullptr;  // the target of "X := Default(T)"
  // A literal that opens an argument of a deferred overloaded call is noted
  // for the call's resolution (a leading sign kept).
  model::TOverloadCall* overload_call = nullptr;
  if (mode == TExpressionMode::kArgument && called && called->IsOverload() && OverloadCalls.Top() &&
      OverloadCalls.Top()->Subprog == called)
    overload_call = OverloadCalls.Top();
  bool first_operand = overload_call != nullptr, negative = false;
  // The token that opens the first item of a bracketed argument, 0 when none
  // is awaited; a name there is noted once its designator is read.
  std::uint64_t list_item_serial = 0;
  std::uint64_t list_item_name = 0;
  bool address_value = false;  // the expression opens with "@": a pointer, not a call's result
  model::TAbsBaseElement* current = nullptr;
  model::TPascalType* qualifier = nullptr;
  // "X as T" at parenthesis depth as_depth; a group closed at that depth
  // has type T, which a member named after ")." belongs to.
  bool after_as = false;
  bool after_class_test = false;  // the name after "is" or "as" is a type's
  int as_depth = -1;
  model::TPascalType* as_type = nullptr;
  model::TPascalType* group_type = nullptr, *closed_type = nullptr;
  NextToken();
  const std::uint64_t first_serial = TokenSerial();
  // An argument is handed to its parameter only when it is one designator:
  // a name that is an operand of its expression is only read.
  const bool argument = mode == TExpressionMode::kArgument && (called || arg_index >= 0);
  const TArgumentShape shape = argument ? ArgumentShapeAhead() : TArgumentShape{};
  // The first token of an assigned value or argument: a designator there
  // may be the whole value (Intf := Obj, P(Obj)).
  bool opening = IsReported && Context.GetParseMode() == TParseMode::kStatements &&
                 (mode == TExpressionMode::kArgument ||
                  (mode == TExpressionMode::kWhole &&
                   Context.PreviousTokenKind() == static_cast<int>(TLexKind::kAssign)));
  while (!Is(TLexKind::kEof)) {
    Context.Advance = true;
    const TLexKind k = Kind();
    bool call_ended = false;
    if (first_operand) {
      if ((k == TLexKind::kMinus || k == TLexKind::kPlus) && paren == 0 && bracket == 0) {
        negative = negative != (k == TLexKind::kMinus);
      } else {
        first_operand = false;
        using TArg = model::TOverloadCallParam;
        int arg_kind = TArg::kNothing;
        if (k == TLexKind::kInteger) arg_kind = TArg::kInteger;
        else if (k == TLexKind::kReal) arg_kind = TArg::kReal;
        else if (k == TLexKind::kString) arg_kind = TArg::kString;
        else if (k == TLexKind::kOther) arg_kind = TArg::kOther;
        else if (k == TLexKind::kLBracket) arg_kind = TArg::kBracketed;
        else if (k == TLexKind::kIdentifier && IsKeywordWord()) {
          const int word = Keyword();
          if (word == kw::kNil) arg_kind = TArg::kNil;
          else if (word == kw::kFunction || word == kw::kProcedure) arg_kind = TArg::kAnonymous;
        }
        if (OverloadCalls.Top() == overload_call) {
          // 0 < N is a Boolean, whatever its literal; an anonymous method's
          // body may compare, the method is passed all the same.
          if (arg_kind != TArg::kNothing && (!shape.comparison || arg_kind == TArg::kAnonymous))
            NoteConstantArgument(arg_kind, Text(), arg_index, negative);
          else
            NoteOtherArgument(arg_index);
          if (arg_kind == TArg::kBracketed) list_item_serial = TokenSerial() + 1;
        }
      }
    } else if (list_item_serial != 0 && TokenSerial() == list_item_serial) [[unlikely]] {
      // The first item of a bracketed argument tells which array it fits.
      list_item_serial = 0;
      using TArg = model::TOverloadCallParam;
      if (bracket == 1 && paren == 0 && OverloadCalls.Top() == overload_call) {
        if (k == TLexKind::kInteger) NoteListItem(arg_index, TArg::kInteger, nullptr);
        else if (k == TLexKind::kReal) NoteListItem(arg_index, TArg::kReal, nullptr);
        else if (k == TLexKind::kString) NoteListItem(arg_index, TArg::kString, nullptr);
        else if (k == TLexKind::kIdentifier) list_item_name = TokenSerial();
      }
    }
    // One jump on the token's kind: most tokens are names, operators and brackets.
    switch (k) {
      case TLexKind::kIdentifier: {
        const bool after_dot = Context.PreviousTokenKind() == static_cast<int>(TLexKind::kDot);
        const int code = IsKeywordWord() && !after_dot ? Keyword() : 0;
        switch (code) {
          case kw::kInherited:
            NoteInheritedCall();
            // "inherited Items[I]" names the ancestor's member, as in a statement.
            if (model::TPascalType* cls = Context.GetCurrentClass())
              if (model::TPascalType* ancestor = cls->GetAncestor()) qualifier = ancestor;
            after_name = false;
            break;
          case kw::kAnd: case kw::kOr: case kw::kXor:
            CountDecisionPoint();
            [[fallthrough]];
          case kw::kAs: case kw::kDiv: case kw::kFile: case kw::kIn:
          case kw::kIs: case kw::kMod: case kw::kNot: case kw::kOn: case kw::kShl: case kw::kShr:
            if (TokenWatch && (code == kw::kAs || code == kw::kIs || code == kw::kIn)) TokenWatch->Keyword(code);
            if ((code == kw::kIn || code == kw::kIs) && overload_call && paren == 0 && bracket == 0 &&
                OverloadCalls.Top() == overload_call) [[unlikely]]
              NoteArgumentOperator(arg_index, TArgumentOperator::kComparison);
            after_name = false;
            after_as = code == kw::kAs;
            after_class_test = code == kw::kAs || code == kw::kIs;
            if (code == kw::kIs && IsReported) NoteClassTest(false);
            break;
          case kw::kDo: case kw::kDownto: case kw::kOf: case kw::kThen: case kw::kTo:
            PopState(Context, TStatementState::kAddressOf);
            if (code == kw::kDo) {
              WithExpressionsSeen = WithExpressionCounter;
              WithExpressionCounter = 0;
            }
            PopState(Context, TStatementState::kExpression);
            return;
          case kw::kElse: case kw::kEnd: case kw::kExcept: case kw::kFinalization: case kw::kFinally: case kw::kUntil:
            PopState(Context, TStatementState::kAddressOf);
            if (mode == TExpressionMode::kWhole || code == kw::kEnd) {
              if (mode != TExpressionMode::kWhole && GetCompilerTarget() <= options::kDelphi1) SyntaxError(115);
              Context.Advance = false;
              PopState(Context, TStatementState::kExpression);
              return;
            }
            if (GetCompilerTarget() <= options::kDelphi1) SyntaxError(115);
            after_name = true;
            // A name inside parentheses or brackets of the argument is not the argument itself.
            current = ParseDesignator(false, nullptr, paren == 0 && bracket == 0 ? arg_index : -1, called);
            break;
          case kw::kFunction: case kw::kProcedure:
            if (GetCompilerTarget() < options::kDelphi2009) SyntaxError(code == kw::kFunction ? 116 : 117);
            if (ExpressionFeed) feed_spoiled_ = true;
            AnonymousMethod(code == kw::kFunction);
            break;
          case kw::kNil:
            if (IsReported) NoteNilRelease(Context.CurrentVariable, IsWholeRightSide());
            after_name = false;
            break;
          case kw::kTry:
            if (ExpressionFeed) feed_spoiled_ = true;
            ParseTryStatement();
            break;
          default: {
            after_name = true;
            LastQualifierType = nullptr;
            // Inside brackets or parentheses of its own a name is part of an
            // expression, which no routine can set: only a bare name is the
            // call's argument.
            const bool bare = paren == 0 && bracket == 0;
            // A name that opens the expression may be its whole value.
            const std::uint64_t name_serial = opening ? TokenSerial() : 0;
            const model::TCodeLocation name_at = opening ? GetCurrentLocation() : model::TCodeLocation{};
            const std::uint64_t designator_serial = TokenSerial();
            // "R := Default(TRecord);" empties R: judged at its ")".
            emptied =
                IsReported && Context.CurrentVariable &&
                        Context.PreviousTokenKind() == static_cast<int>(TLexKind::kAssign) &&
                        PeekIs(TLexKind::kLParen) && SameTextAscii(Text(), "Default")
                    ? Context.CurrentVariable
                    : nullptr;
            if (argument && bare) {
              const bool whole_start = TokenSerial() == first_serial ||
                                       (TokenSerial() == first_serial + 1 &&
                                        Context.PreviousTokenKind() == static_cast<int>(TLexKind::kAt));
              next_designator_operand_ = !(shape.designator && whole_start);
              next_designator_in_comparison_ = shape.comparison;
            }
            bool attribute_call = false;
            current = nesting_ == attribute_level_ && bare && !qualifier
                          ? ParseAttributeName(attribute_call)
                          : ParseDesignator(false, qualifier, bare ? arg_index : -1, bare ? called : nullptr);
            if (attribute_call) [[unlikely]] {
              call_ended = true;
              break;
            }
            if (list_item_name == designator_serial) [[unlikely]] {
              if (current && OverloadCalls.Top() == overload_call)
                NoteListItem(arg_index, model::TOverloadCallParam::kElement,
                             model::AsType(current) ? nullptr
                                                    : TypeSeenThrough(current == LastDesignatorElement
                                                                          ? LastDesignatorThrough
                                                                          : nullptr,
                                                                      current->GetTypeElement()));
            }
            if (after_class_test) [[unlikely]] {
              after_class_test = false;
              if (!current && TokenSerial() == designator_serial + 1) NoteUnknownTypeName(PreviousTokenText());
            }
            if (opening && TokenSerial() == name_serial + 1 && IsObjectVariable(current))
              NoteInterfaceHandOver(current, mode, called, arg_index, name_at);
            qualifier = nullptr;
            if (after_as) {
              as_type = model::AsType(current);
              as_depth = as_type ? paren : -1;
              after_as = false;
              // "X as TFoo" passes a TFoo.
              if (as_type && overload_call && paren == 0 && bracket == 0 && OverloadCalls.Top() == overload_call)
                NoteArgumentValueType(overload_call->Subprog, arg_index, as_type);
            }
            PopState(Context, TStatementState::kAddressOf);
            model::TAbsBaseElement* var = Context.CurrentVariable;
            // Only a False or Unassigned that is the whole right side zeroes
            // the field: in FHandle := Make(False) it is an argument.
            const bool whole_value = opening && TokenSerial() == name_serial + 1 && AtValueEnd();
            if (IsReported && Context.StatementMode == TStatementMode::kAssignment && var && var->IsField() &&
                current && whole_value) {
              const int id = current->GetNameId();
              if (id == Known.false_id || id == Known.unassigned_id) {
                const bool ok = id == Known.false_id || var->GetTypeKind() == Code(TPasTypeKind::kVariant);
                const model::TAbsSubprog* sub = model::AsSubprog(Context.GetCurrentSubprogram());
                if (ok && !Context.InLoop() && sub && sub->IsConstructor() &&
                    GetCompilerTarget() != options::kBorlandPascal7 &&
                    IsReportedLocation(GetCurrentLocation())) {
                  if (SetInitFlags(var, sub, TElementFlag::kRedundantInit, TElementFlag::kMaybeRedundantInit))
                    Context.CurrentVariable = nullptr;
                }
              }
            }
            if (model::TAbsSubprog* sub = model::AsSubprog(current)) {
              NoteProceduralValue(*sub);
              // An overloaded call's result belongs to the overload chosen once its arguments are read.
              if (current->IsFunction()) {
                if (TOverloadCallNote* note = TopOverloadCallNote(current)) note->result_used = true;
                else current->Flags().Include(TElementFlag::kResultUsed);
              }
              ParseCallArguments(sub);
              call_ended = true;
            }
            break;
          }
        }
        break;
      }
      case TLexKind::kString: {
        // Only "empty?" and "two characters or more?" are asked: counted, not built.
        int length = 0;
        ForEachUnquotedChar(Text(), [&](char) { return ++length < 2; });
        if (IsReported) CheckRedundantInit(length == 0, Text());
        if (length >= 2 && IsReportedLocation(GetCurrentLocation()))
          Run.structures->LiteralStrings->Add(Text(), GetCurrentLocation());
        after_name = false;
        break;
      }
      case TLexKind::kInteger: case TLexKind::kReal: case TLexKind::kEqual: case TLexKind::kDotDot:
      case TLexKind::kDot: case TLexKind::kSlash: case TLexKind::kStar: case TLexKind::kPlus:
      case TLexKind::kMinus: case TLexKind::kLess: case TLexKind::kGreater: {
        // A comparison gives a Boolean, "/" a real: not the first operand's type.
        if ((k == TLexKind::kEqual || k == TLexKind::kLess || k == TLexKind::kGreater || k == TLexKind::kSlash) &&
            overload_call && paren == 0 && bracket == 0 && OverloadCalls.Top() == overload_call) [[unlikely]]
          NoteArgumentOperator(arg_index, k == TLexKind::kSlash ? TArgumentOperator::kDivision
                                                                : TArgumentOperator::kComparison);
        if (IsReported && (k == TLexKind::kInteger || k == TLexKind::kReal)) CheckRedundantInit(false, Text());
        if (k == TLexKind::kInteger && Text() != "0" && IsReportedLocation(GetCurrentLocation()))
          Run.structures->LiteralNumbers->Add(Text(), GetCurrentLocation());
        if (k == TLexKind::kEqual && IsReported) NoteBooleanComparison();
        if (k == TLexKind::kDot && after_call) qualifier = LastCallResultType;
        else if (k == TLexKind::kDot && group_type) qualifier = group_type;
        after_name = false;
        break;
      }
      case TLexKind::kColon: case TLexKind::kBackslash:
        break;
      case TLexKind::kLParen: {
        if (after_name) {
          ParseCallArguments(nullptr);
          after_name = false;
          call_ended = true;
          if (emptied) [[unlikely]]
            NoteNilRelease(std::exchange(emptied, nullptr),
                           PeekIs(TLexKind::kSemicolon) || PeekIsKw(kw::kEnd) || PeekIsKw(kw::kElse) ||
                               PeekIsKw(kw::kUntil) || PeekIsKw(kw::kExcept) || PeekIsKw(kw::kFinally));
        } else {
          // A group nests as a call or a statement does, under the same bound:
          // the analyses that walk an expression take one step a level.
          if (nesting_ + paren + bracket >= kMaxNesting) NestedTooDeeply("more than " + std::to_string(kMaxNesting) + " levels");
          ++paren;
        }
        break;
      }
      case TLexKind::kRParen: {
        PopState(Context, TStatementState::kAddressOf);
        closed_type = as_depth == paren ? as_type : nullptr;
        if (as_depth >= paren) as_depth = -1;
        if (paren == 0 && bracket == 0 && (mode == TExpressionMode::kWhole || mode == TExpressionMode::kArgument)) {
          LastParenCastType = closed_type;
          if (Context.HasStatementState(TStatementState::kFreeAndNilArgument) && current) {
            PopState(Context, TStatementState::kFreeAndNilArgument);
            if (IsReported && current == LastDesignatorElement) NoteFreeAndNilArgument(first_serial);
            if (Context.GetParseMode() == TParseMode::kStatements &&
                (IsObjectVariable(current) || IsUnknownTypeVariable(current)) &&
                current->GetReferences() &&
                current->GetReferenceCount() > 0) {
              // Freeing reads the object, whether or not FreeAndNil's
              // parameter was resolved (an unknown one records no read).
              model::TCodeReferenceList& refs = *current->GetReferences();
              model::TCodeReference& last = refs.GetReference(refs.GetCount() - 1);
              last.Kinds.Include(model::TCodeReferenceKind::kFree);
              last.Kinds.Include(model::TCodeReferenceKind::kRead);
            }
          }
          PopState(Context, TStatementState::kExpression);
          return;
        }
        if (paren > 0) --paren;
        break;
      }
      case TLexKind::kLBracket: {
        if (after_name) {
          ParseExpression(TExpressionMode::kIndex, nullptr, target, -1);
          after_name = false;
        } else {
          if (nesting_ + paren + bracket >= kMaxNesting) NestedTooDeeply("more than " + std::to_string(kMaxNesting) + " levels");
          ++bracket;
        }
        break;
      }
      case TLexKind::kRBracket: {
        PopState(Context, TStatementState::kAddressOf);
        if (bracket == 0 && paren == 0 && (mode == TExpressionMode::kWhole || mode == TExpressionMode::kIndex)) {
          PopState(Context, TStatementState::kExpression);
          return;
        }
        if (bracket > 0) --bracket;
        break;
      }
      case TLexKind::kAssign: case TLexKind::kSemicolon: {
        if (InlineVariable && current) {
          model::TPascalType* type = nullptr;
          if (current->IsConstructor()) {
            // TFoo.Create: the class named before the constructor.
            type = LastQualifierType ? LastQualifierType : current->GetOwnerType();
            if (InlineVariable->GetReferenceCount() > 0) {
              model::TCodeReferenceList& refs = *InlineVariable->GetReferences();
              refs.GetReference(0).Kinds.Include(model::TCodeReferenceKind::kCreate);
              refs.GetReference(0).Kinds.Include(model::TCodeReferenceKind::kInferredCreate);
            } else {
              InlineVariable->AddReference(GetCurrentLocation(), {model::TCodeReferenceKind::kSet,
                                                                  model::TCodeReferenceKind::kCreate,
                                                                  model::TCodeReferenceKind::kInferredCreate});
            }
          } else if (model::TPascalType* t = model::AsType(current)) {
            type = t;
          } else if (!current->IsFunction()) {
            type = TypeSeenThrough(current == LastDesignatorElement ? LastDesignatorThrough : nullptr,
                                   current->GetTypeElement());
          } else if (!address_value && LastCalledSubprog && LastCalledSubprog->GetNameId() == current->GetNameId()) {
            // A function's result, of the overload its arguments chose (as
            // seen through a generic instance).
            type = LastCallResultType;
          }
          if (type && !InlineVariable->GetTypeElement()) InlineVariable->SetTypeElement(type);
        }
        Context.Advance = false;
        PopState(Context, TStatementState::kExpression);
        return;
      }
      case TLexKind::kCaret: {
        after_name = false;
        break;
      }
      case TLexKind::kComma: {
        PopState(Context, TStatementState::kAddressOf);
        if (mode == TExpressionMode::kWhole && Context.HasStatementState(TStatementState::kWithList)) {
          ++WithExpressionCounter;
          if (WithExpressionCounter == 2) Flow.EnterWith();
          if (WithExpressionCounter == 2 && IsReportedLocation(GetCurrentLocation()))
            Run.structures->MultipleWithExpressions->Add(GetCurrentLocation());
        }
        if (mode == TExpressionMode::kArgument && paren == 0 && bracket == 0 &&
            !Context.HasStatementState(TStatementState::kAttribute)) {
          PopState(Context, TStatementState::kExpression);
          return;
        }
        break;
      }
      case TLexKind::kAt: {
        if (TokenSerial() == first_serial) address_value = true;
        Context.PushStatementState(TStatementState::kAddressOf);
        break;
      }
      default:
        SyntaxError(118);
    }
    opening = false;
    after_call = call_ended;
    group_type = closed_type;
    closed_type = nullptr;
    if (Context.Advance) NextToken();
  }
  Context.Advance = false;
  PopState(Context, TStatementState::kExpression);
}

bool TCodeParser::AtValueEnd() {
  return Is(TLexKind::kSemicolon) || IsKw(kw::kEnd) || IsKw(kw::kElse) || IsKw(kw::kUntil) || IsKw(kw::kExcept) ||
         IsKw(kw::kFinally);
}

void TCodeParser::NoteInterfaceHandOver(model::TAbsBaseElement* object, TExpressionMode mode,
                                        model::TAbsSubprog* called, int arg_index, model::TCodeLocation at) {
  if (object->GetTypeKind() != Code(TPasTypeKind::kClass) || object->GetNameId() == Known.self_id ||
      !IsReportedLocation(at))
    return;
  const model::TPascalType* place = nullptr;
  if (mode == TExpressionMode::kWhole) {
    // Only the whole right side of an assignment: "Intf := Obj;".
    const bool whole = AtValueEnd();
    model::TAbsBaseElement* target = Context.CurrentVariable;
    if (!whole || Context.StatementMode != TStatementMode::kAssignment || !target || target == object ||
        !(target->IsVariable() || target->IsField() || target->IsParameter()) ||
        target->HasFlag(TElementFlag::kWeakReference))
      return;
    place = target->GetTypeElement();
  } else {
    // An argument of a routine the call names, whose parameter takes a value:
    // a const parameter is not counted.
    if (!called || called->IsOverload() || arg_index < 0 || arg_index >= called->GetParamCount() ||
        !(Is(TLexKind::kComma) || Is(TLexKind::kRParen)))
      return;
    const model::TPascalParameter* param = called->GetParam(arg_index);
    if (!param || param->GetParamKind() != Code(TParamKind::kVal)) return;
    place = param->GetTypeElement();
  }
  if (!place || place->GetTypeKind() != Code(TPasTypeKind::kInterface)) return;
  Run.structures->InterfaceHandOvers.push_back({at, object, place, Context.GetCurrentStructure()});
}

// In an expression a procedure can only be a value (OnClick := ButtonClick,
// Register(Handler)); so is a function whose parameters need arguments when
// none follow. A parameterless function there is taken as a call.
void TCodeParser::NoteProceduralValue(const model::TAbsSubprog& sub) {
  const model::TCodeLocation at = GetPreviousLocation();
  if (!IsReportedLocation(at) || sub.IsConstructor() || sub.IsDestructor() || sub.IsOperator()) return;
  const bool needs_arguments = sub.GetParamCount() > 0 && !sub.GetParam(0)->HasDefaultValue();
  if (!sub.IsFunction() || (needs_arguments && !Is(TLexKind::kLParen)))
    Run.structures->ProceduralValues.push_back({at, &sub});
}

}  // namespace parser
