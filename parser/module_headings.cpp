// Variable and label sections, and the headings of libraries, programs and units.
#include "model/element_codes.h"
#include "model/namespace_handler.h"
#include "options/compiler_targets.h"
#include "parser/code_parser.h"
#include "parser/code_parser_internal.h"
#include "parser/parser_text.h"
#include "source/keywords.h"

namespace parser {

namespace kw = source::kw;

namespace {
// Element directive of a hint word after a declaration, -1 for other words.
int HintDirective(const TAbstractParser& p) {
  if (!p.Is(TLexKind::kIdentifier)) return -1;
  const std::string_view t = p.Text();
  if (SameTextAscii(t, "deprecated")) return Code(TElementDirective::kDeprecated);
  if (SameTextAscii(t, "experimental")) return Code(TElementDirective::kExperimental);
  if (SameTextAscii(t, "library")) return Code(TElementDirective::kLibrary);
  if (SameTextAscii(t, "platform")) return Code(TElementDirective::kPlatform);
  return -1;
}
}  // namespace

// Reads declarations until a reserved word, which stays current for the caller.
// ParseVariableDeclaration reports through Context.Advance whether its last token is used up, so
// the flag is set again before each round.
void TCodeParser::ParseVarSection() {
  Context.BeginModulePart(TParseMode::kDeclarations);
  NextToken();
  if (IsReservedWord()) SyntaxError(254);
  for (;;) {
    Context.Advance = true;
    // The serial shows whether a round consumed anything; without it, a token left in place with
    // Advance false would be met forever.
    const std::uint64_t serial = TokenSerial();
    if (Is(TLexKind::kEof)) SyntaxError(256);
    if (Is(TLexKind::kIdentifier)) {
      if (IsReservedWord()) {
        Context.Advance = false;
        Context.PopDeclState(TDeclState::kThreadvarSection);
        return;
      }
      ParseVariableDeclaration();
      // An inline var is a single declaration: the token that ended it, such as the ";", stays
      // current.
      if (Context.HasStatementState(TStatementState::kInlineVar)) return;
    } else if (Is(TLexKind::kLBracket)) {
      ParseAttribute();
    } else if (!Is(TLexKind::kSemicolon)) {
      SyntaxError(255);
    }
    // A word no declaration took is passed over rather than met again.
    if (!Context.Advance && TokenSerial() == serial) Context.Advance = true;
    if (Context.Advance) NextToken();
  }
}

// Reads one group of names with its type and returns the last variable, or null when no name was
// read. In "A, B: Integer" A and B are added in turn, the colon gives both the type, and B is
// returned. CommitLocals runs before each return.
model::TAbsBaseElement* TCodeParser::ParseVariableDeclaration() {
  // Names left from the previous group would otherwise receive this group's type too.
  Context.DeclaredNames.clear();
  model::TAbsBaseElement* result = nullptr;
  const bool inline_var = Context.HasStatementState(TStatementState::kInlineLoopVar) ||
                          Context.HasStatementState(TStatementState::kInlineVar);
  const bool threadvar = Context.HasDeclState(TDeclState::kThreadvarSection);
  const bool weak = AfterWeakAttribute();
  // A name is followed by "," or ":" (or ":=" and "in" inline), as Delphi
  // has it: "Inc(i);" in a var section is no two variables.
  bool after_name = false;
  for (;;) {
    Context.Advance = true;
    if (Is(TLexKind::kEof)) SyntaxError(253);
    bool assign = Is(TLexKind::kAssign);
    if (Is(TLexKind::kIdentifier)) {
      // "in" ends the declaration only once a name is there, as in "for var X in List"; the word
      // stays current for the caller.
      if ((IsKw(kw::kIn) && result) || IsReservedWord()) {
        Context.Advance = false;
        Finder().CommitLocals();
        return result;
      }
      if (after_name) SyntaxError(kVariableNameEndError);
      after_name = true;
      Context.SetIdentifierToken(Text(), TokenId());
      model::TPascalVariable* v = ObjectHandler->AddVariable(GetCurrentLocation());
      if (inline_var) v->SetInlineVar(true);
      if (threadvar) v->SetThreadvar(true);
      if (weak) v->Flags().Include(model::TElementFlag::kWeakReference);
      Context.DeclaredNames.push_back({std::string(Text()), v});
      result = v;
      if (inline_var) InlineVariable = v;
    } else if (Is(TLexKind::kColon)) {
      model::TPascalType* type = ParseTypeDefinition(nullptr, false);
      if (type)
        for (auto& d : Context.DeclaredNames)
          if (d.Element) d.Element->SetTypeElement(type);
      ParseProceduralDirectives(type);
      if (Is(TLexKind::kEqual)) {
        const int scope = Context.GetScope();
        // An initial value needs interface or global scope, a target of Delphi 2 or later and no
        // threadvar, so a local "var I: Integer = 5" ends in error 251.
        if ((scope != Code(TScopeCode::kInterfaced) && scope != Code(TScopeCode::kGlobal)) ||
            GetCompilerTarget() < options::kDelphi2 || threadvar)
          SyntaxError(251);
        ParseConstantValue(nullptr, type);
        // ": Integer = 5" without a name stops here; the next line dereferences result and relies
        // on SyntaxError not returning.
        if (!result) SyntaxError(250);
        RefRegistrator->RegisterWrite(GetCurrentLocation(), result, {}, result->GetName());
      }
      if (Is(TLexKind::kIdentifier) && TokenId() == Known.absolute_id) {
        if (threadvar) SyntaxError(252);
        ParseAbsoluteClause();
      }
      if (GetCompilerTarget() >= options::kDelphi6) {
        // Hint words may follow one another, as in "X: Integer platform deprecated 'text';". Each
        // goes to every name of the group, and the text after deprecated is skipped.
        for (int code = HintDirective(*this); code >= 0; code = HintDirective(*this)) {
          for (auto& d : Context.DeclaredNames)
            if (d.Element) d.Element->AddDirective(code);
          NextToken();
          if (code == Code(TElementDirective::kDeprecated) && Is(TLexKind::kString)) NextToken();
        }
      }
      if (!(Is(TLexKind::kAssign) && inline_var)) {
        Finder().CommitLocals();
        // Only a ";" is used up here; another token is left for the caller to examine.
        Context.Advance = Is(TLexKind::kSemicolon);
        if (!Context.Advance && inline_var) InlineVariable = nullptr;
        return result;
      }
      // The flag was taken while the current token was still the colon, so "var X: Integer := 5"
      // has to set it again.
      assign = true;
    }
    if (assign) {
      // While this state is on the stack, ResolveOverloadCall counts the result of a function
      // called in the value as used.
      Context.PushStatementState(TStatementState::kInlineVarValue);
      if (Context.HasStatementState(TStatementState::kInlineVar)) {
        // Registered before the value is parsed, so the write is located at the ":=" and not after
        // the expression.
        if (result) RefRegistrator->RegisterWrite(GetCurrentLocation(), result, {}, result->GetName());
        ParseExpression(TExpressionMode::kWhole, nullptr, nullptr, -1);
        InlineVariable = nullptr;
        Context.PopStatementState(TStatementState::kInlineVarValue);
        // The token after the value has not been looked at yet: the next round meets it, and a ";"
        // there ends the declaration.
        Context.Advance = false;
      } else if (Context.HasStatementState(TStatementState::kInlineLoopVar)) {
        InlineVariable = result;
        if (result) RefRegistrator->RegisterWrite(GetCurrentLocation(), result, {}, result->GetName());
        ParseExpression(TExpressionMode::kWhole, nullptr, nullptr, -1);
        InlineVariable = nullptr;
        Context.PopStatementState(TStatementState::kInlineVarValue);
        // A loop variable is complete after its start value; what follows, such as "to" in "for
        // var I := 0 to 9", is for the caller.
        Finder().CommitLocals();
        return result;
      } else {
        SyntaxError(258);
      }
    } else if (Is(TLexKind::kSemicolon)) {
      Finder().CommitLocals();
      InlineVariable = nullptr;
      return result;
    } else if (Is(TLexKind::kComma)) {
      after_name = false;
    } else if (!Is(TLexKind::kIdentifier)) {
      SyntaxError(kVariableNameEndError);
    }
    if (Context.Advance) NextToken();
  }
}

// Labels are identifiers or integers, as in "label 10, Done;". The NextToken at the top of the
// loop steps over the section word, each label and each comma, and the closing ";" stays current.
void TCodeParser::ParseLabelSection() {
  Context.BeginModulePart(TParseMode::kDeclarations);
  for (;;) {
    NextToken();
    if (Is(TLexKind::kEof) || Is(TLexKind::kSemicolon)) break;
    if (Is(TLexKind::kIdentifier)) {
      if (IsReservedWord()) SyntaxError(157);
    } else if (Is(TLexKind::kComma)) {
      continue;
    } else if (!Is(TLexKind::kInteger)) {
      SyntaxError(158);
    }
    Context.SetIdentifierToken(Text(), TokenId());
    ObjectHandler->AddLabel(GetCurrentLocation());
  }
  Finder().CommitLocals();
}

void TCodeParser::ParseLibraryHeading() {
  const std::string name = ReadDottedName();
  // Tested before AddModule, so a rejected name adds no module.
  if (model::IsNamespacedModule(name) && GetCompilerTarget() < options::kDelphi7) SyntaxError(159);
  ObjectHandler->AddModule(name, GetCurrentLocation(), Code(model::TModuleKind::kLibrary));
  ExpectSemicolon();
}

// Accepts a parameter list after the name, as in "program Test(Input, Output);", and skips it
// without recording anything. The final ";" stays current.
void TCodeParser::ParseProgramHeading() {
  const std::string name = ReadDottedName();
  if (model::IsNamespacedModule(name) && GetCompilerTarget() < options::kDelphi7) SyntaxError(174);
  ObjectHandler->AddModule(name, GetCurrentLocation(), Code(model::TModuleKind::kProgram));
  NextToken();
  for (;;) {
    if (Is(TLexKind::kEof)) SyntaxError(177);
    if (Is(TLexKind::kLParen)) {
      // The first ")" ends the list, as parentheses inside it are not counted.
      do {
        NextToken();
        if (Is(TLexKind::kEof)) SyntaxError(175);
      } while (!Is(TLexKind::kRParen));
      NextToken();
      continue;
    }
    if (Is(TLexKind::kSemicolon)) return;
    // Nothing is consumed on this path, so the loop ends only because SyntaxError does not return.
    SyntaxError(176);
  }
}

void TCodeParser::ParseUnitHeading() {
  const std::string name = ReadDottedName();
  if (model::IsNamespacedModule(name) && GetCompilerTarget() < options::kDelphi7) SyntaxError(248);
  model::TModule* unit = ObjectHandler->AddModule(name, GetCurrentLocation(), Code(model::TModuleKind::kUnit));
  NextToken();
  if (GetCompilerTarget() >= options::kDelphi6) {
    // Hints between the name and the ";" are kept on the module itself, as in "unit Foo deprecated
    // 'text';". For a target before Delphi 6 they are not read, and such a word ends in error 249.
    for (int code = HintDirective(*this); code >= 0; code = HintDirective(*this)) {
      unit->AddDirective(code);
      NextToken();
      if (code == Code(TElementDirective::kDeprecated) && Is(TLexKind::kString)) NextToken();
    }
  }
  if (!Is(TLexKind::kSemicolon)) SyntaxError(249);
}

}  // namespace parser
