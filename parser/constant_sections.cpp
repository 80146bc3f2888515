// Constant and resource-string sections and constant values.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "foundation/string_table.h"
#include "model/element_codes.h"
#include "model/element_pools.h"
#include "model/text_util.h"
#include "options/compiler_targets.h"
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

// Stops with the ";" still current, so the caller decides whether to consume it. Parentheses and
// brackets share one counter, and a closer without an opener leaves it at 0: in "(a; b); c" the
// first ";" is seen at depth 1 and passed over, the second ends the skip. At end of file it
// returns without having found one.
void TCodeParser::SkipToSemicolonAtDepth0() {
  int depth = 0;
  while (!Is(TLexKind::kEof)) {
    if (Is(TLexKind::kLParen) || Is(TLexKind::kLBracket)) ++depth;
    else if ((Is(TLexKind::kRParen) || Is(TLexKind::kRBracket)) && depth > 0) --depth;
    else if (Is(TLexKind::kSemicolon) && depth == 0) return;
    NextToken();
  }
}

// Runs the given declaration routine once for every identifier that starts an entry, until a
// reserved word or the end of the file. Context.Advance is the handshake: it is set before each
// entry, and a routine clears it when the current token still has to be looked at by this loop.
void TCodeParser::ParseSectionEntries(int error_number, void (TCodeParser::*declaration)()) {
  NextToken();
  for (;;) {
    Context.Advance = true;
    const std::uint64_t serial = TokenSerial();
    if (Is(TLexKind::kEof)) break;
    if (Is(TLexKind::kIdentifier)) {
      if (IsReservedWord()) break;
      (this->*declaration)();
    } else if (Is(TLexKind::kLBracket)) {
      ParseAttribute();
    } else if (!Is(TLexKind::kSemicolon)) {
      SyntaxError(error_number);
    }
    // An entry that clears Advance without having read a token would be parsed again forever; the
    // unchanged serial reveals that and forces one step.
    if (!Context.Advance && TokenSerial() == serial) Context.Advance = true;
    if (Context.Advance) NextToken();
  }
  // The word that ended the section is still current and belongs to the caller, which must not
  // step past it.
  Context.Advance = false;
}

void TCodeParser::ParseConstSection(bool resource_strings) {
  Context.BeginModulePart(TParseMode::kDeclarations);
  const TDeclState state = resource_strings ? TDeclState::kResourcestringSection : TDeclState::kConstSection;
  // ParseConstDeclaration is called through a member pointer without arguments, so this state is
  // how it learns which kind of section it is in.
  Context.PushDeclState(state);
  ParseSectionEntries(109, &TCodeParser::ParseConstDeclaration);
  Context.PopDeclState(state);
}

void TCodeParser::ParseConstDeclaration() {
  const model::TCodeLocation loc = GetCurrentLocation();
  const std::string name(Text());
  Context.SetIdentifierText(name, TokenId());
  model::TPascalConstant* c = ObjectHandler->AddConstant(name, loc, 0, Context.IdentifierId());
  const bool resource = Context.HasDeclState(TDeclState::kResourcestringSection);
  if (resource) c->Flags().Include(TElementFlag::kResourceString);
  // A constant declared inside a statement part is inline, like an inline var.
  if (Context.HasStatementState(TStatementState::kInlineConst)) c->SetInlineVar(true);
  NextToken();
  if (Is(TLexKind::kColon)) {
    model::TPascalType* type = ParseTypeDefinition(nullptr, false);
    if (type) c->SetTypeElement(type);
    // The flag is set even if no type came back. Type and flag must both be in place before
    // ParseConstantValue runs, which reads them to resolve the fields named in the value.
    c->Flags().Include(TElementFlag::kTypedConst);
  }
  if (Is(TLexKind::kEqual)) {
    // The current token is still the "=", so the value's first token is peeked and kept: after
    // ParseConstantValue it is gone, yet the kind and the string lists below need it.
    const source::TToken first = PeekToken();
    const model::TCodeLocation value_loc = source::MakeLocation(ModuleIndex, first.Line);
    const bool feed = BeginValueFeed();
    ParseConstantValue(c);
    if (feed)
      if (void* value = EndValueFeed()) c->AddValueElement(value);
    if (!c->IsTypedConst()) {
      if (first.Kind == TLexKind::kString) {
        c->SetTypeKind(Code(GetCompilerTarget() >= options::kDelphi2009 ? TPasTypeKind::kUnicodeString
                                                                         : TPasTypeKind::kAnsiString));
        // Texts of fewer than two characters between the quotes are not listed: 'a' is left out,
        // 'ab' goes in, with its quotes.
        if (UnquotePascalString(first.Text).size() >= 2 && IsReportedLocation(value_loc))
          (resource ? Run.structures->ResourceStrings : Run.structures->StringConstants)
              ->Add(std::string(first.Text), value_loc);
      } else if (first.Kind == TLexKind::kInteger) {
        c->SetTypeKind(predefined::BestFitIntegerType(first.Text));
      } else if (first.Kind == TLexKind::kReal) {
        c->SetTypeKind(Code(TPasTypeKind::kFloat));
      }
    }
  }
  // A hint may carry a message, as in "deprecated 'use X'". "library" is tested separately because
  // IsHintWord leaves it out.
  while (IsHintWord(*this) || IsKw(kw::kLibrary)) {
    NextToken();
    if (Is(TLexKind::kString)) NextToken();
  }
  Finder().CommitLocals();
  // Only a ";" is stepped over by ParseSectionEntries. Any other token, such as the word opening
  // the next section after a missing ";", stays current for its loop to judge.
  Context.Advance = Is(TLexKind::kSemicolon);
}

namespace {
// The type whose value a "(" opens, seen through aliases.
model::TPascalType* ValueType(model::TPascalType* type) {
  return type ? const_cast<model::TPascalType*>(type->AliasTarget()) : nullptr;
}
}  // namespace

model::TAbsBaseElement* TCodeParser::ParseConstantDesignator() {
  // An inline constant's value is worked out when the statement runs
  // (const Style = StyleServices;): a function named there is called.
  const bool value = !Context.HasStatementState(TStatementState::kInlineConst);
  // Restored however the designator ends (a syntax error leaves by throwing).
  struct TInValue {
    // The members are initialized in order: flag binds to in_constant_value_, then the exchange
    // stores the new value and hands the previous one to outer.
    bool& flag;
    bool outer;
    ~TInValue() { flag = outer; }
  } in_value{in_constant_value_, std::exchange(in_constant_value_, value)};
  return ParseDesignator(false, nullptr, -1, nullptr);
}

// Expects the token before the value to be current and ends on the token after it, with Advance
// cleared. value_type counts only when there is no typed constant to take the type from.
void TCodeParser::ParseConstantValue(model::TPascalConstant* constant, model::TPascalType* value_type) {
  NextToken();
  int depth = 0;
  // A typed constant's or initialized variable's value: each "(" opens a value of a type, an array's
  // items or a record's fields ("(Field1: 1; Inner: (A: 2))"); a field
  // named there is set by the constant.
  std::vector<model::TPascalType*> opened;
  // The type that the next "(" would open; nullptr when it is unknown or has no parts to follow.
  model::TPascalType* next_type =
      constant && constant->IsTypedConst() ? ValueType(constant->GetTypeElement()) : ValueType(value_type);
  // Only a value that is one literal followed by ";" is stored.
  if (constant && (Is(TLexKind::kString) || Is(TLexKind::kInteger) || Is(TLexKind::kReal)) &&
      PeekIs(TLexKind::kSemicolon))
    constant->SetValueTextId(foundation::InternStringCS(Text()));
  while (!Is(TLexKind::kEof)) {
    // A closer at depth 0 was opened outside the value, so it ends the value just as ";" does.
    // Inside parentheses a ";" merely separates record fields.
    if (depth == 0 && (Is(TLexKind::kSemicolon) || Is(TLexKind::kRParen) || Is(TLexKind::kRBracket))) break;
    model::TPascalType* const inside = opened.empty() ? nullptr : opened.back();
    if (Is(TLexKind::kLParen) || Is(TLexKind::kLBracket)) {
      ++depth;
      // A "[" pushes nullptr, which keeps one entry per open bracket so that each closer pops its
      // own.
      opened.push_back(Is(TLexKind::kLParen) ? next_type : nullptr);
      next_type = opened.back() && opened.back()->IsArrayKind() ? ValueType(opened.back()->GetElementType()) : nullptr;
    } else if (Is(TLexKind::kRParen) || Is(TLexKind::kRBracket)) {
      --depth;
      if (!opened.empty()) opened.pop_back();
      // Back in an array, the next "(" is another item. For an array of TPoint given as ((X: 1; Y:
      // 2), (X: 3; Y: 4)), the outer "(" sets next_type to TPoint, the first item's "(" uses it
      // up, and its ")" restores it for the second item.
      next_type = !opened.empty() && opened.back() && opened.back()->IsArrayKind()
                      ? ValueType(opened.back()->GetElementType())
                      : nullptr;
    } else if (Is(TLexKind::kIdentifier) && inside && inside->IsRecordKind() && PeekIs(TLexKind::kColon)) {
      if (model::TAbsBaseElement* field = inside->FindMember(TokenId()); field && field->IsField()) {
        Context.SetIdentifierToken(Text(), TokenId());
        RefRegistrator->RegisterWrite(GetCurrentLocation(), field, {}, Text());
        next_type = ValueType(field->GetTypeElement());
      }
      // Stepping onto the ":" here lets the NextToken at the loop's end pass it. That happens for
      // an unknown field too, so its name is never looked up as a designator.
      NextToken();  // the ":"
    } else if (Is(TLexKind::kIdentifier)) {
      if (depth == 0 && IsHintWord(*this)) break;
      if (IsKeywordWord()) {
        switch (Keyword()) {
          case kw::kAnd: case kw::kOr: case kw::kNot: case kw::kXor: case kw::kDiv: case kw::kMod: case kw::kShl:
          case kw::kShr: case kw::kIn: case kw::kNil:
            break;
          case kw::kString:
            // string('...') is a typecast inside the value.
            if (PeekIs(TLexKind::kLParen)) break;
            if (depth == 0) {
              Context.Advance = false;
              return;
            }
            break;
          default:
            // At depth 0 any other reserved word starts something new, for instance after a
            // missing ";", and is left current for the caller. Within brackets it is skipped.
            if (depth == 0) {
              Context.Advance = false;
              return;
            }
        }
      } else {
        model::TAbsBaseElement* named = ParseConstantDesignator();
        // C2 = C1 takes over C1's stored value (the designator may swallow "+ 1").
        if (constant && named && named != constant && named->IsConstant() && depth == 0 &&
            Is(TLexKind::kSemicolon) && Context.PreviousTokenKind() == static_cast<int>(TLexKind::kIdentifier)) {
          // With C1 = 5; C2 = C1; C3 = C2; the text "5" passes from constant to constant. After C2
          // = C1 + 1 the previous token is a number, so nothing is taken over.
          auto* aliased = static_cast<model::TPascalConstant*>(named);
          constant->SetValueTextId(aliased->GetValueTextId());
          constant->SetAliasOf(aliased);
        }
        // The designator already stopped on the token after itself; the NextToken below would lose
        // that token.
        continue;
      }
    }
    NextToken();
  }
  Context.Advance = false;
}

}  // namespace parser
