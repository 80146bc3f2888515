// Bodies of classes, records, objects and interfaces: visibility sections,
// fields, nested constants and types, member headings and variant parts.
#include <algorithm>
#include <string>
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

// Called with the first token of the body current, it returns with the closing "end" still
// current. The current class and the pending resolution clauses are saved on entry and put back at
// the end, because a nested type declaration can bring the parser back in here for an inner body.
void TCodeParser::ParseStructuredBody(model::TPascalType* type, int type_kind) {
  model::TPascalType* outer_class = Context.GetCurrentClass();
  Context.SetCurrentClass(type);
  // A nested class keeps its own resolution clauses.
  std::vector<TMethodResolution> outer_resolutions;
  // The swap with an empty vector also leaves MethodResolutions empty, so this body starts with no
  // clauses of its own.
  outer_resolutions.swap(MethodResolutions);
  // A class's members before any visibility word are public or published.
  int visibility = Code(type_kind == Code(TPasTypeKind::kClass) ? TVisibilityCode::kPublicPublished
                                                                 : TVisibilityCode::kPublic);
  bool class_member = false;
  // "class var" opens a section of class fields; the methods and
  // properties after it are class members only with their own "class".
  bool class_var_section = false;
  while (!IsKw(kw::kEnd)) {
    if (Is(TLexKind::kEof)) SyntaxError(100);
    // The serial tells, at the bottom of the loop, whether the branch taken has read any token.
    const std::uint64_t serial = TokenSerial();
    if (Is(TLexKind::kIdentifier)) {
      // A visibility word before ":" or "," is a field name: "Published: Boolean;" declares a
      // field, while "published" before another word opens a section.
      if (const int v = VisibilityOfWord(Text()); v != 0 && !PeekIs(TLexKind::kColon) && !PeekIs(TLexKind::kComma)) {
        // Old-style objects have no published or automated sections.
        const bool object = type_kind == Code(TPasTypeKind::kObject);
        if (object && v == Code(TVisibilityCode::kPublished)) SyntaxError(51);
        if (object && v == Code(TVisibilityCode::kAutomated)) SyntaxError(52);
        visibility = v;
        type->NoteVisibilitySection(visibility);
        class_member = class_var_section = false;
        NextToken();
        continue;
      }
      // "strict" is a visibility word from Delphi 8 on, an ordinary name before.
      if (SameTextAscii(Text(), "strict") && GetCompilerTarget() >= options::kDelphi8Net &&
          PeekIs(TLexKind::kIdentifier)) {
        NextToken();
        // After "strict" just private and protected are accepted. The plain code is then replaced
        // by its strict counterpart, so the word alone does not decide the visibility stored.
        const int v = VisibilityOfWord(Text());
        const bool is_private = v == Code(TVisibilityCode::kPrivate);
        if (!is_private && v != Code(TVisibilityCode::kProtected))
          SyntaxError(type_kind == Code(TPasTypeKind::kRecord) ? 53 : 50);
        visibility = Code(is_private ? TVisibilityCode::kStrictPrivate : TVisibilityCode::kStrictProtected);
        type->NoteVisibilitySection(visibility);
        class_member = class_var_section = false;
        NextToken();
        continue;
      }
      // Property and operator are tested by name beside IsKeywordWord, so they reach their cases
      // whatever it answers for them. Other words that it does not count become 0 and are read as
      // field names.
      switch (IsKeywordWord() || Keyword() == kw::kProperty || Keyword() == kw::kOperator ? Keyword() : 0) {
        case kw::kClass:
          // "class" is just remembered here; the next word decides what it applies to. In "class
          // function F", the function case passes the flag on and then clears it.
          class_member = true;
          NextToken();
          continue;
        case kw::kVar: case kw::kThreadvar:
          // "class var" moves the flag from the single member to the section, so each field group
          // that follows is a class field. A plain "var" arrives with class_member false and
          // thereby ends such a section.
          class_var_section = class_member;
          class_member = false;
          NextToken();
          continue;
        case kw::kConst: {
          class_member = class_var_section = false;
          NextToken();
          // Each nested declaration may carry attributes: "[Marker] C = 1;".
          ParseAttributes();
          // Visibility words are ordinary identifiers to the scanner, so without IsSectionEnd a
          // following "private" would be taken for the next constant's name.
          while (Is(TLexKind::kIdentifier) && !IsReservedWord() && !IsSectionEnd() &&
                 !IsKw(kw::kProperty)) {
            model::TAbsBaseElement* c = ObjectHandler->AddMember(TMemberKind::kConstant, type, Text(),
                                                                 Context.GetScope(), GetCurrentLocation(),
                                                                 visibility, false, TokenId());
            NextToken();
            if (Is(TLexKind::kColon)) {
              if (model::TPascalType* ct = ParseTypeDefinition(nullptr, false)) c->SetTypeElement(ct);
            }
            if (Is(TLexKind::kEqual)) ParseConstantValue();
            // Whatever is left of the declaration, such as a hint after the value, is passed over
            // up to its semicolon; the NextToken after it steps past that semicolon.
            SkipToSemicolonAtDepth0();
            NextToken();
            ParseAttributes();
          }
          continue;
        }
        case kw::kType:
          class_member = class_var_section = false;
          NextToken();
          ParseAttributes();
          while (Is(TLexKind::kIdentifier) && !IsReservedWord() && !IsSectionEnd()) {
            ParseTypeDeclaration();
            // A nested type is also a member: TOuter.TInner names this one.
            if (last_declared_type_ && last_declared_type_ != type) {
              // ParseTypeDeclaration leaves its result in last_declared_type_. The test against
              // type keeps a body from becoming a member of itself.
              last_declared_type_->Flags().Include(TElementFlag::kNestedType);
              last_declared_type_->SetOuterType(type);
              type->AddMember(last_declared_type_);
            }
            if (Is(TLexKind::kSemicolon)) NextToken();
            ParseAttributes();
          }
          continue;
        case kw::kOperator:
          // "Operator: Integer;" or "Operator, X: Integer;" uses the word as a field name;
          // anything else after it makes this a member heading.
          if (PeekIs(TLexKind::kColon) || PeekIs(TLexKind::kComma)) {
            ParseFieldGroup(type, visibility, class_member || class_var_section);
            continue;
          }
          [[fallthrough]];
        case kw::kFunction:
        case kw::kProcedure:
        case kw::kConstructor:
        case kw::kDestructor:
          ParseMemberHeading(type, Keyword(), visibility, class_member);
          class_member = class_var_section = false;
          continue;
        case kw::kProperty:
          ParseProperty(type, visibility, class_member);
          class_member = class_var_section = false;
          continue;
        case kw::kCase:
          // The variant part stops at the record's "end" without reading past it, so the loop
          // condition sees that word next.
          ParseVariantPart(type, visibility);
          continue;
        case kw::kNoKeyword:
        case kw::kOn:  // "on" is no reserved word: a field may bear it
          ParseFieldGroup(type, visibility, class_member || class_var_section);
          continue;
        default:
          SyntaxError(100);
      }
    } else if (Is(TLexKind::kLBracket)) {
      ParseAttribute();
    } else if (!Is(TLexKind::kSemicolon) && !Is(TLexKind::kLParen) && !Is(TLexKind::kRParen)) {
      // Stray semicolons and parentheses raise no error and are stepped over below; other kinds of
      // token end up here.
      SyntaxError(100);
    }
    // A branch that read nothing must move on, or the loop would stand still. One that did read
    // may already have reached the closing "end", which must stay current for the loop condition.
    if (TokenSerial() == serial || !IsKw(kw::kEnd)) NextToken();
  }
  // Both calls come before the swap, while MethodResolutions still holds this body's clauses
  // rather than the outer class's.
  ResolveMethodResolutions(type);
  LinkInheritedImplementations(type);
  MethodResolutions.swap(outer_resolutions);
  Context.SetCurrentClass(outer_class);
}

// VisibilityOfWord gives 0 for a word that is no visibility word. The target test for "strict"
// matches the one in ParseStructuredBody, so before that target a nested constant or type may bear
// the name.
bool TCodeParser::IsSectionEnd() const {
  if (VisibilityOfWord(Text()) != 0) return true;
  return SameTextAscii(Text(), "strict") && GetCompilerTarget() >= options::kDelphi8Net;
}

// Enters with "case" current and returns with the closing "end" or ")" current. All fields go to
// owner itself, whatever their variant: "case Kind: Byte of 0: (A: Integer); 1: (B: Byte)" adds
// Kind with variant number 0, A with 1 and B with 2.
void TCodeParser::ParseVariantPart(model::TPascalType* owner, int visibility) {
  NextToken();
  if (Is(TLexKind::kEof)) SyntaxError(201);
  if (!Is(TLexKind::kIdentifier) || IsReservedWord()) SyntaxError(200);
  if (PeekIs(TLexKind::kColon)) {
    // A tag field: case Tag: TKind of
    model::TAbsBaseElement* tag = ObjectHandler->AddMember(TMemberKind::kField, owner, Text(), Context.GetScope(),
                                                           GetCurrentLocation(), visibility, false, TokenId());
    NextToken();
    if (model::TPascalType* t = ParseTypeDefinition(nullptr, false); t && tag) tag->SetTypeElement(t);
  } else {
    // Without a tag name there is just the selector's type, so it is read and no field is added.
    ReadTypeName();
  }
  if (!IsKw(kw::kOf)) SyntaxError(199);
  NextToken();
  // Variants: labels ":" "(" fields ")", up to the record's "end" or, in a
  // nested variant part, the enclosing variant's ")".
  std::uint16_t variant_number = 1;
  for (;;) {
    if (Is(TLexKind::kEof)) SyntaxError(204);
    if (IsKw(kw::kEnd) || Is(TLexKind::kRParen)) return;
    if (Is(TLexKind::kSemicolon)) {
      NextToken();
      continue;
    }
    while (!Is(TLexKind::kColon)) {
      if (Is(TLexKind::kEof)) SyntaxError(204);
      if (IsKw(kw::kEnd)) SyntaxError(202);
      if (Is(TLexKind::kIdentifier) && !IsKeywordWord()) {
        // Named labels go through the designator parser rather than being skipped. It moves the
        // current token itself, hence the continue without a NextToken.
        ParseDesignator(false, nullptr, -1, nullptr);
        continue;
      }
      NextToken();
    }
    NextToken();
    if (!Is(TLexKind::kLParen)) SyntaxError(203);
    NextToken();
    for (;;) {
      if (Is(TLexKind::kEof)) SyntaxError(135);
      if (Is(TLexKind::kRParen)) break;
      if (IsKw(kw::kCase)) {
        // The nested part returns at the ")" of this variant, which the next turn takes as the end
        // of the field list. Its own numbering starts at 1 again.
        ParseVariantPart(owner, visibility);
        continue;
      }
      if (Is(TLexKind::kLBracket)) {
        ReadBracketedText();
        NextToken();
        continue;
      }
      if (Is(TLexKind::kSemicolon)) {
        NextToken();
        continue;
      }
      // ParseFieldGroup consumes tokens only from a name onwards, so this check also keeps the
      // loop from repeating on the same token.
      if (!Is(TLexKind::kIdentifier) || IsReservedWord()) SyntaxError(134);
      ParseFieldGroup(owner, visibility, false, variant_number);
    }
    NextToken();
    // Variants are counted, not labels: "0, 1: (A: Byte); 2: (B: Byte)" gives A number 1 and B
    // number 2.
    ++variant_number;
  }
}

// Reads one group such as "A, B: Integer;". The names are collected first and the fields added
// after the type is parsed, so that A and B share one type element.
void TCodeParser::ParseFieldGroup(model::TPascalType* owner, int visibility, bool class_member,
                                  std::uint16_t variant_number) {
  // param_names_ works as a stack: a record type inside this group pushes its own names above this
  // mark and removes them again before control returns.
  const std::size_t first_name = param_names_.size();
  // Must be asked before any name is read, since the answer compares the current token's serial
  // with the one right after the attribute.
  const bool weak = AfterWeakAttribute();
  while (Is(TLexKind::kIdentifier)) {
    param_names_.push_back({Text(), GetCurrentLocation(), TokenId()});
    NextToken();
    if (!Is(TLexKind::kComma)) break;
    NextToken();
  }
  model::TPascalType* type = nullptr;
  if (Is(TLexKind::kColon)) {
    type = ParseTypeDefinition(nullptr, false);
    ParseProceduralDirectives(type);
  } else if (!Is(TLexKind::kSemicolon) && !IsKw(kw::kEnd)) {
    // A group without a type passes when ";" or "end" follows its names; its fields then get no
    // type element.
    SyntaxError(100);
  }
  for (std::size_t i = first_name; i < param_names_.size(); ++i) {
    const TParamName& name = param_names_[i];
    model::TAbsBaseElement* f = ObjectHandler->AddMember(TMemberKind::kField, owner, name.text, Context.GetScope(),
                                                         name.location, visibility, class_member, name.id);
    if (type) f->SetTypeElement(type);
    if (weak && f) f->Flags().Include(TElementFlag::kWeakReference);
    // The element's class is checked because the cast below is unchecked and holds for a
    // TPascalField alone.
    if (variant_number && f && f->GetClass() == model::TElementClass::kField)
      static_cast<model::TPascalField*>(f)->SetVariantNumber(variant_number);
  }
  // Drops this group's names and leaves those of an enclosing group at their indexes.
  param_names_.resize(first_name);
  while (IsHintWord(*this) || IsKw(kw::kLibrary)) {
    NextToken();
    // A hint may carry a message, as in "deprecated 'Use B'".
    if (Is(TLexKind::kString)) NextToken();
  }
  if (Is(TLexKind::kSemicolon)) NextToken();
}

}  // namespace parser
