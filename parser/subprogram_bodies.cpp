// Subprogram declarations and bodies, anonymous methods and exports clauses.
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/string_table.h"
#include "model/element_codes.h"
#include "model/element_pools.h"
#include "model/text_util.h"
#include "parser/code_parser.h"
#include "parser/code_parser_internal.h"
#include "parser/declaration_words.h"
#include "parser/parser_text.h"
#include "predefined/predefined_identifiers.h"
#include "source/keywords.h"

namespace parser {

namespace kw = source::kw;
using model::TElementFlag;
using model::TMemberKind;

// Starts on the routine's keyword and reads the heading, the local declarations and the body. On
// return Context.Advance tells the caller where the parser stands: false means the current token
// is still unread, true means it is finished with and must be stepped over. The local declaration
// loops test it after every nested routine.
void TCodeParser::ParseSubprogram(TSubprogramKind kind, bool class_method) {
  Context.BeginModulePart(TParseMode::kHeading);
  const model::TCodeLocation heading = GetCurrentLocation();
  const bool is_function = kind == TSubprogramKind::kFunction || kind == TSubprogramKind::kOperator;
  NextToken();
  if (!Is(TLexKind::kIdentifier)) SyntaxError(143);
  // The buffer is a member that every call clears, and a nested routine calls this method again
  // while the outer one is still in its local declarations. So parts, name and id_of may only be
  // used before ParseLocalDeclarationsAndBody runs.
  std::vector<TNamePart>& parts = routine_name_parts_;
  parts.clear();
  parts.push_back({Text(), false, TokenId(), 0});
  model::TCodeLocation loc = GetCurrentLocation();
  NextToken();
  // Splits a dotted name into parts. TPair<T, U>.Create gives two parts, TPair marked generic with
  // arity 2 and Create with arity 0, and loc ends up at Create, the last identifier.
  for (;;) {
    if (Is(TLexKind::kLess)) {
      parts.back().generic = true;
      parts.back().arity = SkipGenericList();
      NextToken();
      continue;
    }
    if (Is(TLexKind::kDot) && PeekIs(TLexKind::kIdentifier)) {
      NextToken();
      parts.push_back({Text(), false, TokenId(), 0});
      loc = GetCurrentLocation();
      NextToken();
      continue;
    }
    break;
  }
  // The token's own id serves for a plain name that has one. A generic name is interned with "<>"
  // added whatever its arity, so TPair<T> and TPair<T, U> share one id and only WithGenericArity
  // tells them apart.
  const auto id_of = [](const TNamePart& part) {
    if (!part.generic && part.id >= 0) return part.id;
    return part.generic ? model::InternLower(std::string(part.text) + "<>") : model::InternLower(part.text);
  };
  model::TPascalType* owner = nullptr;
  // Resolves everything but the last part, each type inside the one before it. An unqualified name
  // skips the loop and keeps a null owner, which is why the error check below also asks for more
  // than one part.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    const int id = id_of(parts[i]);
    bool member = false;
    model::TAbsBaseElement* found = i == 0 ? Finder().FindSymbol(id, member) : Finder().FindMemberType(id, owner);
    // Nested types are declared at module level in this simplified form.
    if (!found && i > 0) found = Finder().FindSymbol(id, member);
    // TPair<T, U>.Create is a method of the generic of two parameters.
    model::TPascalType* next = model::AsType(model::TSymbolFinder::WithGenericArity(found, parts[i].arity));
    owner = next;
    if (!owner) break;
  }
  if (parts.size() > 1 && !owner) SyntaxError(146);
  const std::string_view name = parts.back().text;
  const int name_id = id_of(parts.back());
  // The id of name itself: a generic routine's id is that of name + "<>".
  const int plain_name_id = parts.back().generic ? -1 : name_id;
  // An unqualified heading in the interface section, outside any routine, is a declaration without
  // a body. It skips the lookup below and creates a new element each time, so two overloads of one
  // name become two elements.
  const bool heading_only =
      !owner && Context.GetSection() == TModuleSection::kInterface && Context.GetFrameCount() == 0;

  model::TAbsSubprog* sub = heading_only ? nullptr : FindDeclaredRoutine(owner, name_id, class_method);
  const bool create = sub == nullptr;
  if (create) {
    if (owner) {
      // Operators can also arrive as a class function, in which case the name alone decides.
      const bool is_operator = kind == TSubprogramKind::kOperator ||
                               (kind == TSubprogramKind::kFunction && class_method && IsCompilerOperatorName(name));
      const TMemberKind mk = kind == TSubprogramKind::kConstructor  ? TMemberKind::kConstructor
                             : kind == TSubprogramKind::kDestructor ? TMemberKind::kDestructor
                             : is_operator                          ? TMemberKind::kOperator
                             : is_function                          ? TMemberKind::kMethodFunction
                                                                    : TMemberKind::kMethodProcedure;
      sub = model::AsSubprog(ObjectHandler->AddMember(mk, owner, name, Context.GetScope(), loc,
                                                      Code(TVisibilityCode::kPublic), class_method, plain_name_id));
    } else if (is_function || kind == TSubprogramKind::kConstructor) {
      // A constructor without an owner is added as a function, while an ownerless destructor falls
      // through to the procedure branch.
      sub = ObjectHandler->AddFunction(name, loc, plain_name_id);
    } else {
      sub = ObjectHandler->AddProcedure(name, loc, plain_name_id);
    }
    // A routine local to an anonymous method belongs to the routine that holds the method.
    if (!owner)
      for (int depth = 0; sub->GetEnclosing() && sub->GetEnclosing()->IsSubprog() &&
                          sub->GetEnclosing()->GetName().empty() && depth < model::kMaxChainLength;
           ++depth)
        sub->SetEnclosing(sub->GetEnclosing()->GetEnclosing());
    NoteDeclaredRoutine(owner, sub);
    // A nested routine is visible in its enclosing body from here on.
    Finder().CommitLocals();
  }
  // The class in force is put back on each normal exit below, since a nested routine or a method
  // body would otherwise leave its own class behind for the code that follows.
  model::TPascalType* outer_class = Context.GetCurrentClass();
  if (owner) Context.SetCurrentClass(owner);
  bool forward_or_external = false;
  if (heading_only) {
    // Parameters still need a scope while the heading is read. With no body to follow,
    // EnterSubprogram is not called and so there is no LeaveSubprogram here either.
    Finder().EnterLocalScope(sub);
    ParseHeadingTail(sub, is_function, true, forward_or_external);
    Finder().LeaveLocalScope();
    Context.SetCurrentClass(outer_class);
    Context.Advance = false;
    return;
  }
  EnterSubprogram(sub, create);
  ParseHeadingTail(sub, is_function, create, forward_or_external);
  Finder().CommitLocals();
  if (forward_or_external) {
    LeaveSubprogram(true);
    Context.SetCurrentClass(outer_class);
    Context.Advance = false;
    return;
  }
  // There is no LeaveSubprogram after this call because the begin branch in there has already done
  // it.
  ParseLocalDeclarationsAndBody(sub, heading);
  Context.SetCurrentClass(outer_class);
}

// Each call needs a matching EndFlowBody. The pairs nest: an anonymous method opens its own body
// in the middle of the statements of another.
void TCodeParser::BeginFlowBody(model::TAbsSubprog* sub) {
  Flow.BeginBody(sub);
  Blocks.BeginBody(sub);
}

// Closes both analyses and files their findings in Run.structures. A negative Line means that kind
// of finding is absent, and the tests are independent, so one variable can land in several lists.
void TCodeParser::EndFlowBody() {
  std::vector<model::TReadBeforeSet> found;
  Flow.EndBody(found);
  for (const model::TReadBeforeSet& f : found) {
    if (f.Location.Line >= 0 && IsReportedLocation(f.Location))
      Run.structures->ReadsBeforeSet.push_back({f.Location, f.Variable});
    // Loop findings are filtered by where the variable is declared, not by where it is read,
    // unlike the other two kinds.
    if (f.LoopVariable && IsReportedLocation(f.Variable->GetLocation())) {
      Run.structures->LoopVariablesOnThePaths.insert(f.Variable);
      if (f.AfterLoop.Line >= 0) Run.structures->ReadsAfterLoop.push_back({f.AfterLoop, f.Variable});
      if (f.MaybeAfterLoop.Line >= 0) Run.structures->MaybeReadsAfterLoop.push_back({f.MaybeAfterLoop, f.Variable});
    }
    if (f.Certain.Line >= 0 && IsReportedLocation(f.Certain))
      Run.structures->CertainReadsBeforeSet.push_back({f.Certain, f.Variable});
  }
  std::vector<model::TInlineCandidate> candidates;
  const model::TAbsSubprog* call_free_inline = nullptr;
  Blocks.EndBody(candidates, call_free_inline);
  for (const model::TInlineCandidate& c : candidates)
    if (IsReportedLocation(c.Block)) Run.structures->InlineCandidates.push_back(c);
  if (call_free_inline) Run.structures->CallFreeInlineBodies.insert(call_free_inline);
}

// Each branch must leave the current token on the first one it has not dealt with, because the
// loop itself never steps. Only a begin or asm body ends it normally.
void TCodeParser::ParseLocalDeclarationsAndBody(model::TAbsSubprog* sub, model::TCodeLocation heading) {
  bool labels = false;
  for (;;) {
    if (Is(TLexKind::kEof)) SyntaxError(232);
    const int code = Is(TLexKind::kIdentifier) ? Keyword() : 0;
    switch (code) {
      case kw::kVar:
        Context.SetScope(Code(TScopeCode::kLocal));
        ParseVarSection();
        continue;
      case kw::kThreadvar:
        // Relies on SyntaxError not returning: there is no break, so control would run on into the
        // const case.
        SyntaxError(257);
      case kw::kConst:
        ParseConstSection(false);
        continue;
      case kw::kResourcestring:
        ParseConstSection(true);
        continue;
      case kw::kType:
        ParseTypeSection();
        continue;
      case kw::kLabel:
        ParseLabelSection();
        NextToken();
        labels = true;
        continue;
      case kw::kFunction:
      case kw::kProcedure:
      case kw::kConstructor:
      case kw::kDestructor: {
        ParseSubprogram(SubprogramKindOfKeyword(code), false);
        if (Context.Advance) NextToken();
        continue;
      }
      case kw::kBegin: {
        // The implementation is registered at the heading's position, not at begin, and only if
        // the routine has none yet.
        if (!sub->IsImplemented()) RefRegistrator->RegisterImplementation(heading, sub);
        RecordBody(sub, GetCurrentLocation().Line);
        BeginFlowBody(sub);
        // A declared label is enough, whether or not a goto follows. Giving up has to come after
        // BeginFlowBody and before the statements are parsed.
        if (labels) {
          Flow.GiveUp();  // a goto may jump anywhere
          Blocks.GiveUp();
        }
        ParseModuleBlockStatements(false);
        if (!IsKw(kw::kEnd)) SyntaxError(232);
        EndFlowBody();
        LeaveSubprogram(true);
        NextToken();
        // The token after end is now current, normally the semicolon, and the caller is told to
        // step over it.
        Context.Advance = true;
        return;
      }
      case kw::kAsm:
        ParseAsmBody(sub, heading);
        NextToken();
        Context.Advance = true;
        return;
      default:
        // Attributes between the heading and a declaration belong to the declaration.
        if (Is(TLexKind::kLBracket)) {
          ParseAttributes();
          continue;
        }
        // Stray semicolons and directives left over from the heading are skipped one token at a
        // time.
        if (Is(TLexKind::kSemicolon) || (Is(TLexKind::kIdentifier) && IsHeadingDirective(Text()))) {
          NextToken();
          continue;
        }
        SyntaxError(232);
    }
  }
}

// Parses a nameless routine inside an expression, with its function or procedure keyword as the
// current token. The empty name matters: ParseSubprogram uses it to climb from a local routine to
// the named one around it.
void TCodeParser::AnonymousMethod(bool is_function) {
  const model::TCodeLocation loc = GetCurrentLocation();
  const int scope = Code(TScopeCode::kLocal);
  model::TAbsSubprog* sub = is_function ? static_cast<model::TAbsSubprog*>(model::CreateFuncFromPool("", loc, scope))
                                        : model::CreateProcFromPool("", loc, scope);
  // Read before EnterSubprogram, while the surrounding routine is still the current one.
  sub->SetEnclosing(Context.GetCurrentSubprogram());
  sub->Flags().Include(model::TElementFlag::kAnonymousMethod);
  EnterSubprogram(sub, true);
  NextToken();
  bool ignored = false;
  ParseHeadingTail(sub, is_function, true, ignored);
  Finder().CommitLocals();
  bool labels = false;
  for (;;) {
    if (Is(TLexKind::kEof)) SyntaxError(232);
    if (IsKw(kw::kVar)) {
      ParseVarSection();
    } else if (IsKw(kw::kConst)) {
      ParseConstSection(false);
    } else if (IsKw(kw::kType)) {
      ParseTypeSection();
    } else if (IsKw(kw::kLabel)) {
      ParseLabelSection();
      NextToken();
      labels = true;
    } else if (IsKw(kw::kFunction) || IsKw(kw::kProcedure)) {
      // Like any block, an anonymous method may declare local routines.
      ParseSubprogram(SubprogramKindOfKeyword(Keyword()), false);
      if (Context.Advance) NextToken();
      // Unlike ParseLocalDeclarationsAndBody, this loop has no branch for a lone semicolon, so one
      // left here would end in the syntax error below.
      if (Is(TLexKind::kSemicolon)) NextToken();
    } else if (Is(TLexKind::kLBracket)) {
      ParseAttributes();
    } else if (IsKw(kw::kBegin)) {
      NextToken();
      Context.Advance = false;
      BeginFlowBody(sub);
      if (labels) {
        Flow.GiveUp();
        Blocks.GiveUp();
      }
      // An empty body, begin directly followed by end, has no statement list to parse.
      if (!IsKw(kw::kEnd)) ParseStatementList();
      EndFlowBody();
      break;
    } else {
      SyntaxError(232);
    }
  }
  if (IsReportedLocation(loc))
    Run.structures->AnonymousMethodLines.push_back({loc.Module, loc.Line, GetCurrentLocation().Line});
  LeaveSubprogram(true);
  NextToken();
  // The token after end belongs to the surrounding expression, such as the closing parenthesis of
  // a call, and must not be skipped.
  Context.Advance = false;
}

void TCodeParser::ParseExportsClause() {
  if (Context.GetScope() == Code(TScopeCode::kLocal)) SyntaxError(88);
  for (;;) {
    // Steps off the exports keyword on the first round and off the comma on later ones.
    NextToken();
    if (Is(TLexKind::kEof) || IsReservedWord()) SyntaxError(90);
    // The exported routine is used; its name, index and resident parts are skipped.
    if (model::TAbsBaseElement* e = Is(TLexKind::kIdentifier) ? ParseDesignator(false, nullptr, -1, nullptr) : nullptr)
      AddDirective(e, Code(TElementDirective::kExports));
    int depth = 0;
    // Only a comma or semicolon outside parentheses ends an entry. In Foo(A, B), Bar; the comma
    // after A is met at depth 1 and skipped, and the one after the closing parenthesis starts the
    // next round. Depth never drops below zero.
    while (!Is(TLexKind::kEof) && !(depth == 0 && (Is(TLexKind::kSemicolon) || Is(TLexKind::kComma)))) {
      if (Is(TLexKind::kLParen)) ++depth;
      else if (Is(TLexKind::kRParen) && depth > 0) --depth;
      NextToken();
    }
    if (!Is(TLexKind::kComma)) break;
  }
  Context.Advance = true;
}

}  // namespace parser
