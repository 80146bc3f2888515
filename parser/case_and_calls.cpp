// Case statements, the arguments of calls and the release of objects.
#include <optional>
#include <utility>
#include <vector>

#include "foundation/string_table.h"
#include "model/element_codes.h"
#include "model/text_util.h"
#include "parser/code_parser.h"
#include "parser/code_parser_internal.h"
#include "predefined/predefined_identifiers.h"
#include "source/keywords.h"

namespace parser {

namespace kw = source::kw;

void TCodeParser::ParseCaseStatement() {
  const model::TCodeLocation loc = GetCurrentLocation();
  Context.IncBlockDepth();
  // The statement holds ":=" in a branch (case X of 1: Y := 0): the
  // selector and the labels before it are no assignment's target.
  Context.PopStatementState(TStatementState::kAssignmentTarget);
  ArmExpressionFeed(expr_context::kCaseSelector, nullptr);
  ParseCondition();
  auto* s = Run.structures->Make<model::TCaseStructure>(loc, Context.GetCurrentStructure());
  FinishExpressionFeed(s);
  if (model::TAbsBaseElement* selector = Context.GetCurrentElement()) s->SelectorType = selector->GetTypeElement();
  Context.PushOrPopStructure(s);
  Run.structures->CaseStructures.push_back(s);
  Flow.BeginBranches();
  while (ParseCaseLabels(s)) {
  }
  const bool has_else = IsKw(kw::kElse);
  if (has_else) {
    Flow.NextBranch();
    const model::TCodeLocation else_loc = GetCurrentLocation();
    s->ElseLocation = else_loc;
    s->ElseLinePosition = LinePosition(PrevTokenLine, TokenLine, PeekToken().Line);
    Context.DecBlockDepth();
    NextToken();
    Context.Advance = false;
    if (Is(TLexKind::kSemicolon) && IsReportedLocation(else_loc)) Run.structures->EmptyElseParts->Add(else_loc);
    ParseStatementList();
  }
  Flow.EndBranches(has_else);
  s->SetEndLine(GetCurrentLocation().Line);
  Context.PushOrPopStructure(nullptr);
  Context.Advance = IsKw(kw::kEnd);
}

bool TCodeParser::ParseCaseLabels(model::TCaseStructure* structure) {
  int paren = 0;
  // The values of the label group: (value, start of its range or nullptr).
  std::vector<std::pair<model::TAbsBaseElement*, model::TAbsBaseElement*>> values;
  bool after_range = false;
  for (;;) {
    if (Context.Advance) NextToken();
    Context.Advance = true;
    const std::uint64_t serial = TokenSerial();
    if (Is(TLexKind::kEof)) SyntaxError(87);
    if (Is(TLexKind::kIdentifier)) {
      if (IsKw(kw::kElse) || IsKw(kw::kEnd)) {
        Context.Advance = false;
        return false;
      }
      switch (IsKeywordWord() ? Keyword() : 0) {
        case kw::kAnd: case kw::kOr: case kw::kXor:
          CountDecisionPoint();
          break;
        case kw::kDiv: case kw::kMod: case kw::kNot: case kw::kShl: case kw::kShr:
          break;
        default: {
          model::TAbsBaseElement* value = ParseDesignator(false, nullptr, -1, nullptr);
          if (after_range && !values.empty() && !values.back().second) {
            values.back() = {value, values.back().first};
          } else {
            values.emplace_back(value, nullptr);
          }
          after_range = false;
          break;
        }
      }
    } else {
      switch (Kind()) {
        case TLexKind::kString: case TLexKind::kInteger: case TLexKind::kReal: case TLexKind::kCaret:
        case TLexKind::kSlash: case TLexKind::kStar: case TLexKind::kPlus: case TLexKind::kMinus:
        case TLexKind::kLess: case TLexKind::kGreater:
          break;
        case TLexKind::kComma:
          after_range = false;
          break;
        case TLexKind::kDotDot:
          after_range = true;
          break;
        case TLexKind::kColon: {
          if (paren > 0) SyntaxError(84);
          model::TCaseLabel* label = Run.structures->AddCaseLabel(GetCurrentLocation(), structure);
          CountDecisionPoint();
          for (const auto& [value, range_start] : values) label->AddEnumValues(value, range_start);
          values.clear();
          Context.PushOrPopStructure(label);
          Context.IncBlockDepth();
          Flow.NextBranch();
          if (PeekIsKw(kw::kElse) || PeekIs(TLexKind::kSemicolon)) {
            NextToken();  // an empty branch
            label->EmptyBranch = true;
            label->BlankBranch = OnlyBlanksBeforeToken();
          } else {
            ParseStatement();
          }
          Context.DecBlockDepth();
          label->SetEndLine(GetCurrentLocation().Line);
          // Each branch's structures belong to its own label.
          Context.PushOrPopStructure(nullptr);
          Context.Advance = false;
          break;
        }
        case TLexKind::kLParen:
          ++paren;
          break;
        case TLexKind::kRParen:
          if (paren > 0) --paren;
          break;
        case TLexKind::kSemicolon:
          return true;
        default:
          SyntaxError(86);
      }
    }
    if (!Context.Advance && TokenSerial() == serial) Context.Advance = true;
  }
}

model::TPascalType* TCodeParser::CallResultType(model::TAbsSubprog* called, model::TPascalType* through) {
  // A constructor's call gives a value of the type named before it (a
  // record's TRec.Create(1).Field, TBox<TFoo>.Create(X).Item), which may
  // inherit the constructor; a function's result is seen through the
  // instance it is reached by, and is as declared without one.
  if (called->IsConstructor()) {
    // A class reference (C: TClass; C.Create) makes an object of its class.
    const model::TPascalType* ref = model::FollowAliases(through);
    if (ref && ref->GetTypeKind() == Code(TPasTypeKind::kClassRef) && ref->GetTypeElement() &&
        ref->GetTypeElement() != ref)
      return ref->GetTypeElement();
    return through ? through : called->GetOwnerType();
  }
  return through ? TypeSeenThrough(through, called->GetTypeElement()) : called->GetTypeElement();
}

void TCodeParser::ParseCallArguments(model::TAbsSubprog* called) {
  std::optional<TStatementState> state;
  if (called && called->IsPredefined()) {
    const int id = called->GetNameId();
    if (id == Known.inc_id) state = TStatementState::kIncArguments;
    else if (id == Known.dec_id) state = TStatementState::kDecArguments;
  }
  // The safe-reference functions are predefined ones or SysUtils' Supports:
  // a routine of the project with a name of another length is none.
  if (called && !state &&
      (called->IsPredefined() || model::TextOfId(called->GetNameId()).size() == std::string_view("Supports").size()) &&
      predefined::IsSafeRefFunction(called))
    state = TStatementState::kSafeRefArguments;
  if (state) Context.PushStatementState(*state);
  // Only an argument whose parameter the call names is judged: a plain read
  // here may be a var argument of a call resolved wrongly or not at all.
  // SizeOf(X), High(X) ... name X without evaluating it.
  const model::TDefiniteAssignment::TCallArguments flow_arguments(
      Flow, called && called->IsPredefined() && Known.IsUnevaluatedIntrinsic(called->GetNameId()));
  // A method reached through a generic instance returns its argument for T;
  // taken before the arguments' designators replace the note.
  model::TPascalType* result_type = nullptr;
  model::TPascalType* through = nullptr;
  if (called) {
    through = called == LastDesignatorElement ? LastDesignatorThrough : nullptr;
    result_type = CallResultType(called, through);
    Context.PushExpressionType(result_type);
  }
  if (called && Context.GetFrameCount() > 0 && !called->IsOverload() && called != Context.CurrentVariable)
    if (model::TAbsSubprog* caller = model::AsSubprog(Context.GetCurrentSubprogram())) caller->AddCallee(called);
  if (Is(TLexKind::kCaret)) {
    while (Is(TLexKind::kCaret)) NextToken();
  }
  bool consumed = false;
  // The designator took an empty argument list (F()): F is called.
  bool parenthesized = PreviousTokenText() == ")";
  if (Is(TLexKind::kIdentifier)) {
    if (IsKeywordWord()) {
      switch (Keyword()) {
        case kw::kAnd: case kw::kOr: case kw::kXor:
          CountDecisionPoint();
          break;
        case kw::kAs: case kw::kDiv: case kw::kDo: case kw::kDownto:
        case kw::kElse: case kw::kEnd: case kw::kExcept: case kw::kFinalization: case kw::kFinally: case kw::kIn:
        case kw::kIs: case kw::kMod: case kw::kNot: case kw::kOf: case kw::kShl: case kw::kShr: case kw::kThen:
        case kw::kTo: case kw::kUntil:
          break;
        default:
          SyntaxError(82);
      }
    } else if (Keyword() == kw::kNoKeyword && source::Str2Directive(Text()) == 0) {
      SyntaxError(81);
    }
  } else {
    switch (Kind()) {
      case TLexKind::kEof: case TLexKind::kInteger: case TLexKind::kReal: case TLexKind::kRParen:
      case TLexKind::kLBracket: case TLexKind::kRBracket: case TLexKind::kSemicolon: case TLexKind::kSlash:
      case TLexKind::kStar: case TLexKind::kPlus: case TLexKind::kMinus: case TLexKind::kLess:
      case TLexKind::kGreater: case TLexKind::kComma: case TLexKind::kColon: case TLexKind::kAssign:
      case TLexKind::kDot: case TLexKind::kDotDot:
        break;
      case TLexKind::kEqual:
        if (IsReported) NoteBooleanComparison();
        break;
      case TLexKind::kLParen:
        ParseArgumentList(called);
        consumed = Context.Advance;
        parenthesized = true;
        break;
      default:
        SyntaxError(83);
    }
  }
  Context.Advance = consumed;
  LastCallResultType = result_type;
  if (called) Context.PopExpressionType();
  if (state) Context.PopStatementState(*state);
  // The call of an overloaded routine is complete: its arguments select the overload.
  model::TAbsSubprog* chosen = nullptr;
  bool unresolved = false;  // no overload takes the arguments: none is called
  if (called && called->IsOverload()) {
    const model::TOverloadCall* call = OverloadCalls.Top();
    if (call && call->Subprog == called) {
      chosen = ResolveOverloadCall();
      unresolved = !chosen;
    }
  }
  if (chosen) LastCallResultType = CallResultType(chosen, through);
  // The value of a call is the argument: an overloaded function's, one
  // called with parentheses and a constructor's (a function named alone
  // may be a routine handed on).
  if (called && (called->IsFunction() || called->IsConstructor()) &&
      (chosen || unresolved || parenthesized || called->IsConstructor()))
    NoteArgumentCallResult(called, unresolved ? nullptr : LastCallResultType);
  LastCalledSubprog = chosen ? chosen : unresolved ? nullptr : called;
  LastCallEndSerial = TokenSerial();
}

// X := TFoo.Create: the set of X just made also creates the object, the
// counterpart of the free that X.Free marks. Only a constructor call that is
// the right side itself counts: in X := Wrap(TFoo.Create) X holds what Wrap
// returns, and a var argument's set is no assignment.
void TCodeParser::HandleCreateCall(const DesignatorState& st) {
  if (st.arg_index != -1 || st.called || Context.GetParseMode() != TParseMode::kStatements ||
      Context.StatementMode != TStatementMode::kAssignment)
    return;
  model::TAbsBaseElement* target = Context.CurrentVariable;
  if ((!IsObjectVariable(target) && !IsUnknownTypeVariable(target)) || target->GetReferenceCount() == 0) return;
  model::TCodeReferenceList& refs = *target->GetReferences();
  model::TCodeReference& last = refs.GetReference(refs.GetCount() - 1);
  if (last.IsPlainSet()) last.Kinds.Include(model::TCodeReferenceKind::kCreate);
}

void TCodeParser::HandleFreeCall(const DesignatorState& st, model::TAbsBaseElement* element) {
  const int id = element->GetNameId();
  const bool free = id == Known.free_id && element->IsStrucProcedure();
  // A form's Release frees it once its messages are handled; the Release
  // of a critical section or another lock only unlocks it.
  const model::TPascalType* owner = element->GetOwnerType();
  const bool release = id == Known.release_id &&
                       (model::TPascalType::IsOrInheritsFromName(owner, Known.tform_id) ||
                        model::TPascalType::IsOrInheritsFromName(owner, Known.tcustomform_id));
  if ((!free && !release) || element->IsField()) return;
  if (Context.GetParseMode() != TParseMode::kStatements || Context.HasStatementState(TStatementState::kNoFreeCheck))
    return;
  Context.HandleCreateOrFree(false);
  // X.Free frees X; FList[0].Free an item of FList, and F(X).Free what F
  // returns: only the element the designator names before Free is freed,
  // and its reference is the last one it got.
  model::TAbsBaseElement* object = st.object;
  if (IsObjectVariable(object) && object->GetReferenceCount() > 0) {
    model::TCodeReferenceList& refs = *object->GetReferences();
    refs.GetReference(refs.GetCount() - 1).Kinds.Include(model::TCodeReferenceKind::kFree);
  } else if (st.first_name && !st.qualifier && WithStack.GetCount() > 0) {
    model::TAbsBaseElement* with = WithStack.GetEntry(WithStack.GetCount() - 1).Element;
    if (IsObjectVariable(with))
      with->AddReference(GetCurrentLocation(), {model::TCodeReferenceKind::kPropertyInstance,
                                                model::TCodeReferenceKind::kFree, model::TCodeReferenceKind::kRead});
  }
}

void TCodeParser::HandleUnknownFreeCall(const DesignatorState& st) {
  if (Context.GetParseMode() != TParseMode::kStatements || Context.HasStatementState(TStatementState::kNoFreeCheck))
    return;
  model::TAbsBaseElement* object = st.object;
  if (!IsUnknownTypeVariable(object) || object->GetReferenceCount() == 0) return;
  Context.HandleCreateOrFree(false);
  model::TCodeReference& last = object->GetReferences()->GetReference(object->GetReferenceCount() - 1);
  last.Kinds.Include(model::TCodeReferenceKind::kFree);
  last.Kinds.Include(model::TCodeReferenceKind::kRead);
}

}  // namespace parser
