// Expressions: the names go to the designator parser; the parser keeps the
// nesting, ends the expression at the right token for its mode and records
// literals, comparisons with True and False and redundant initialisations.
#include "foundation/Velmora.StringTable.h"
#include "model/element_codes.h"
#include "parser/code_parser.h"
#include "parser/code_parser_internal.h"
#include "parser/parser_text.h"
#include "source/keywords.h"

namespace parser {

namespace kw = source::kw;
using model::TElementFlag;

namespace {

// Flags 8/9 (fields) or 10/11 (local strings): definite unless an earlier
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
  for (int f = 8; f <= 11; ++f) v->Flags().Exclude(f);
  v->Flags().Include(unknown_arg ? maybe : definite);
  return !unknown_arg;
}

}  // namespace

void TCodeParser::CheckRedundantInit(bool empty_string, std::string_view literal) {
  model::TAbsBaseElement* v = Context.CurrentVariable;
  if (!v || !IsReportedLocation(GetCurrentLocation())) return;
  if (PeekIs(TLexKind::kRParen) || PeekIs(TLexKind::kRBracket) || PeekIs(TLexKind::kComma)) return;
  if (Context.InLoop()) {
    Context.CurrentVariable = nullptr;
    return;
  }
  const model::TAbsSubprog* sub = model::AsSubprog(Context.GetCurrentSubprogram());
  const int kind = v->GetTypeKind();
  const bool local_string = GetCompilerTarget() >= 2 && empty_string && v->IsVariable() && v->GetScopeCode() == 22 &&
                            (kind == 33 || kind == 35 || kind == 36);
  const bool field = !local_string && v->IsField() && kind != 37 &&
                     (empty_string || literal == "0" || literal == "0.0") && sub && sub->IsConstructor() &&
                     GetCompilerTarget() != 0;
  bool keep = false;
  if (local_string)
    keep = !SetInitFlags(v, sub, TElementFlag::kRedundantStringInit, TElementFlag::kMaybeRedundantStringInit);
  else if (field)
    keep = !SetInitFlags(v, sub, TElementFlag::kRedundantInit, TElementFlag::kMaybeRedundantInit);
  if (!keep) Context.CurrentVariable = nullptr;
}

void TCodeParser::ParseExpression(int mode, model::TAbsSubprog* called, model::TPascalType* target, int arg_index) {
  NestGuard guard(*this);
  (void)target;
  int paren = 0, bracket = 0;
  bool after_name = false, after_call = false;
  model::TAbsBaseElement* current = nullptr;
  model::TPascalType* qualifier = nullptr;
  NextToken();
  while (!Is(TLexKind::kEof)) {
    Context.Advance = true;
    const TLexKind k = Kind();
    bool call_ended = false;
    if (k == TLexKind::kIdentifier) {
      const bool after_dot = Context.PreviousTokenKind() == static_cast<int>(TLexKind::kDot);
      const int code = IsKeywordWord() && !after_dot ? Keyword() : 0;
      switch (code) {
        case kw::kAnd: case kw::kAs: case kw::kDiv: case kw::kFile: case kw::kIn: case kw::kInherited:
        case kw::kIs: case kw::kMod: case kw::kNot: case kw::kOn: case kw::kOr: case kw::kShl: case kw::kShr:
        case kw::kXor:
          after_name = false;
          break;
        case kw::kDo: case kw::kDownto: case kw::kOf: case kw::kThen: case kw::kTo:
          Context.PopStatementState(1);
          if (code == kw::kDo) WithExpressionCounter = 0;
          Context.PopStatementState(13);
          return;
        case kw::kElse: case kw::kEnd: case kw::kExcept: case kw::kFinalization: case kw::kFinally: case kw::kUntil:
          Context.PopStatementState(1);
          if (mode == 0 || code == kw::kEnd) {
            if (mode != 0 && GetCompilerTarget() <= 1) SyntaxError(115);
            Context.Advance = false;
            Context.PopStatementState(13);
            return;
          }
          if (GetCompilerTarget() <= 1) SyntaxError(115);
          after_name = true;
          current = ParseDesignator(false, nullptr, arg_index, called);
          break;
        case kw::kFunction: case kw::kProcedure:
          if (GetCompilerTarget() < 15) SyntaxError(code == kw::kFunction ? 116 : 117);
          AnonymousMethod(code == kw::kFunction);
          break;
        case kw::kNil:
          after_name = false;
          break;
        case kw::kTry:
          ParseTryStatement();
          break;
        default: {
          after_name = true;
          LastQualifierType = nullptr;
          current = ParseDesignator(false, qualifier, arg_index, called);
          qualifier = nullptr;
          Context.PopStatementState(1);
          model::TAbsBaseElement* var = Context.CurrentVariable;
          if (IsReported && Context.StatementMode == 1 && var && var->IsField() && current) {
            const int id = current->GetNameId();
            if (id == Known.false_id || id == Known.unassigned_id) {
              const bool ok = id == Known.false_id || var->GetTypeKind() == 37;
              const model::TAbsSubprog* sub = model::AsSubprog(Context.GetCurrentSubprogram());
              if (ok && !Context.InLoop() && sub && sub->IsConstructor() && GetCompilerTarget() != 0 &&
                  IsReportedLocation(GetCurrentLocation())) {
                if (SetInitFlags(var, sub, TElementFlag::kRedundantInit, TElementFlag::kMaybeRedundantInit))
                  Context.CurrentVariable = nullptr;
              }
            }
          }
          if (model::TAbsSubprog* sub = model::AsSubprog(current)) {
            if (current->IsFunction()) current->Flags().Include(TElementFlag::kResultUsed);
            ParseCallArguments(sub);
            call_ended = true;
          }
          break;
        }
      }
    } else if (k == TLexKind::kString) {
      const std::string text = UnquotePascalString(Text());
      if (IsReported) CheckRedundantInit(text.empty(), Text());
      if (text.size() >= 2 && IsReportedLocation(GetCurrentLocation()))
        Run.structures->LiteralStrings->Add(Text(), GetCurrentLocation());
      after_name = false;
    } else if (k == TLexKind::kInteger || k == TLexKind::kReal || k == TLexKind::kEqual || k == TLexKind::kDotDot ||
               k == TLexKind::kDot || k == TLexKind::kSlash || k == TLexKind::kStar || k == TLexKind::kPlus ||
               k == TLexKind::kMinus || k == TLexKind::kLess || k == TLexKind::kGreater) {
      if (IsReported && (k == TLexKind::kInteger || k == TLexKind::kReal)) CheckRedundantInit(false, Text());
      if (k == TLexKind::kInteger && Text() != "0" && IsReportedLocation(GetCurrentLocation()))
        Run.structures->LiteralNumbers->Add(Text(), GetCurrentLocation());
      if (k == TLexKind::kEqual && IsReported) NoteBooleanComparison();
      if (k == TLexKind::kDot && after_call) qualifier = LastCallResultType;
      after_name = false;
    } else if (k == TLexKind::kColon || k == TLexKind::kBackslash) {
    } else if (k == TLexKind::kLParen) {
      if (after_name) {
        ParseCallArguments(nullptr);
        after_name = false;
        call_ended = true;
      } else {
        ++paren;
      }
    } else if (k == TLexKind::kRParen) {
      Context.PopStatementState(1);
      if (paren == 0 && bracket == 0 && (mode == 0 || mode == 1)) {
        if (Context.HasStatementState(14) && current) {
          Context.PopStatementState(14);
          if (Context.GetParseMode() == 3 && current->IsPascalVariable() &&
              (current->GetTypeKind() == 6 || current->GetTypeKind() == 25) && current->GetReferences() &&
              current->GetReferenceCount() > 0) {
            model::TCodeReferenceList& refs = *current->GetReferences();
            refs.GetReference(refs.GetCount() - 1).Kinds.Include(model::TCodeReferenceKind::kFree);
          }
        }
        Context.PopStatementState(13);
        return;
      }
      if (paren > 0) --paren;
    } else if (k == TLexKind::kLBracket) {
      if (after_name) {
        ParseExpression(2, nullptr, target, -1);
        after_name = false;
      } else {
        ++bracket;
      }
    } else if (k == TLexKind::kRBracket) {
      Context.PopStatementState(1);
      if (bracket == 0 && paren == 0 && (mode == 0 || mode == 2)) {
        Context.PopStatementState(13);
        return;
      }
      if (bracket > 0) --bracket;
    } else if (k == TLexKind::kAssign || k == TLexKind::kSemicolon) {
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
          type = current->GetTypeElement();
        }
        if (type && !InlineVariable->GetTypeElement()) InlineVariable->SetTypeElement(type);
      }
      Context.Advance = false;
      Context.PopStatementState(13);
      return;
    } else if (k == TLexKind::kCaret) {
      after_name = false;
    } else if (k == TLexKind::kComma) {
      Context.PopStatementState(1);
      if (mode == 0 && Context.HasStatementState(25)) {
        ++WithExpressionCounter;
        if (WithExpressionCounter == 2 && IsReportedLocation(GetCurrentLocation()))
          Run.structures->MultipleWithExpressions->Add(GetCurrentLocation());
      }
      if (mode == 1 && paren == 0 && bracket == 0 && !Context.HasStatementState(11)) {
        Context.PopStatementState(13);
        return;
      }
    } else if (k == TLexKind::kAt) {
      Context.PushStatementState(1);
    } else {
      SyntaxError(118);
    }
    after_call = call_ended;
    if (Context.Advance) NextToken();
  }
  Context.Advance = false;
  Context.PopStatementState(13);
}

}  // namespace parser
