// Property declarations and their accessors.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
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

namespace {

// The syntax error a specifier word raises on a property of this owner (0: allowed).
int PropertySpecifierError(std::string_view word, const model::TPascalType* owner, int visibility) {
  const int kind = owner->GetTypeKind();
  const bool in_class = kind == Code(TPasTypeKind::kClass);
  const bool automated = visibility == model::Code(TElementFlag::kAutomated);
  struct Rule {
    const char* word;
    int other_owner;  // not a class
    int automated;    // in an automated section (0: allowed there)
  };
  static constexpr Rule kClassOnly[] = {
      {"default", 55, 54}, {"index", 57, 56}, {"message", 60, 0}, {"nodefault", 62, 61}, {"stored", 64, 63}};
  for (const Rule& r : kClassOnly) {
    if (!SameTextAscii(word, r.word)) continue;
    if (!in_class) return r.other_owner;
    return automated ? r.automated : 0;
  }
  if (SameTextAscii(word, "dispid")) return kind == Code(TPasTypeKind::kDispinterface) ? 0 : 59;
  if (SameTextAscii(word, "implements")) {
    const auto* interfaces = owner->GetInterfaces();
    return in_class && interfaces && !interfaces->empty() ? 0 : 58;
  }
  return 0;
}

}  // namespace

void TCodeParser::ParseProperty(model::TPascalType* owner, int visibility, bool class_member) {
  const bool in_dispinterface = owner->GetTypeKind() == Code(TPasTypeKind::kDispinterface);
  NextToken();
  if (!Is(TLexKind::kIdentifier)) SyntaxError(100);
  const int name_id = TokenId();
  model::TAbsBaseElement* e = ObjectHandler->AddMember(TMemberKind::kProperty, owner, Text(), Context.GetScope(),
                                                       GetCurrentLocation(), visibility, class_member, name_id);
  auto* prop = static_cast<model::TPascalProperty*>(e);
  NextToken();
  Context.PushDeclState(TDeclState::kProperty);
  // Index parameters: an array property.
  bool array = false;
  while (Is(TLexKind::kLBracket)) {
    array = true;
    ReadBracketedText();
    NextToken();
  }
  if (Is(TLexKind::kColon)) {
    model::TPascalType* t = ParseTypeDefinition(nullptr, false);
    if (t) prop->SetTypeElement(t);
    if (array) {
      prop->SetTypeKind(Code(TPasTypeKind::kStaticArray));
      prop->SetArrayElementType(t);
    }
    if (Is(TLexKind::kIdentifier) && SameTextAscii(Text(), "index")) {
      if (in_dispinterface) SyntaxError(193);
      NextToken();
      if (Is(TLexKind::kIdentifier) && !IsReservedWord()) ParseDesignator(false, nullptr, -1, nullptr);
      else NextToken();
    }
  } else if (!array) {
    // A redeclaration (property OnClick; property Width default 5;) takes
    // the inherited property's type, and is that property: its uses are
    // the inherited one's too.
    if (auto* ancestor = model::AsType(owner->GetOwnerLink()))
      if (model::TAbsBaseElement* inherited = Finder().FindMemberOf(ancestor, name_id)) {
        prop->SetTypeElement(inherited->GetTypeElement());
        prop->SetTypeKind(inherited->GetTypeKind());
        if (inherited->IsProperty()) {
          auto* inherited_prop = static_cast<model::TPascalProperty*>(inherited);
          prop->SetArrayElementType(inherited_prop->GetArrayElementType());
          if (inherited_prop != prop) prop->SetRepublished(inherited_prop);
        }
      }
  }
  // The owner's member an accessor or stored specifier names.
  auto accessor_at = [&](bool write) -> model::TAbsBaseElement* {
    model::TAbsBaseElement* accessor = Finder().FindMemberOf(owner, TokenId());
    if (!accessor) return nullptr;
    const model::TCodeLocation loc = GetCurrentLocation();
    if (write && !accessor->IsSubprog())
      RefRegistrator->RegisterWrite(loc, accessor, {model::TCodeReferenceKind::kAccessorFound}, Text());
    else
      RefRegistrator->RegisterRead(loc, accessor, {model::TCodeReferenceKind::kAccessorFound}, nullptr, Text());
    return accessor;
  };
  // A name in a specifier's value: read as a designator, which passes it.
  auto value_name = [&] {
    const std::uint64_t serial = TokenSerial();
    ParseDesignator(false, nullptr, -1, nullptr);
    if (TokenSerial() == serial) NextToken();
  };
  int depth = 0;
  bool after_dot = false;  // a word after "." names a member of an accessor, never a specifier
  while (depth > 0 || (!Is(TLexKind::kSemicolon) && !IsKw(kw::kEnd))) {
    if (Is(TLexKind::kEof)) SyntaxError(197);
    const bool qualified = after_dot;
    after_dot = Is(TLexKind::kDot);
    if (Is(TLexKind::kLParen) || Is(TLexKind::kLBracket)) {
      ++depth;
    } else if ((Is(TLexKind::kRParen) || Is(TLexKind::kRBracket)) && depth > 0) {
      --depth;
    } else if (depth > 0 && !qualified && Is(TLexKind::kIdentifier) && !IsReservedWord()) {
      // Inside a value's brackets: default [akLeft, akTop], index Ord(cFirst).
      value_name();
      continue;
    } else if (depth == 0 && !qualified && Is(TLexKind::kIdentifier) && !IsReservedWord()) {
      const std::string word(Text());
      if (const int error = PropertySpecifierError(word, owner, visibility)) SyntaxError(error);
      const bool read = SameTextAscii(word, "read");
      const bool write = SameTextAscii(word, "write");
      if ((read || write) && PeekIs(TLexKind::kIdentifier)) {
        if (in_dispinterface) SyntaxError(read ? 65 : 66);
        NextToken();
        if (model::TAbsBaseElement* accessor = accessor_at(write)) {
          if (read) prop->SetReadAccessor(accessor);
          else prop->SetWriteAccessor(accessor);
        }
        prop->AddDirective(Code(read ? TElementDirective::kRead : TElementDirective::kWrite));
      } else if (SameTextAscii(word, "stored") && PeekIs(TLexKind::kIdentifier)) {
        NextToken();
        // A method or field of the class, else a value (stored cStoreIt).
        if (!IsReservedWord() && !accessor_at(false)) {
          value_name();
          continue;
        }
      } else if (SameTextAscii(word, "implements")) {
        NextToken();
        while (Is(TLexKind::kIdentifier) && !IsReservedWord()) {
          ReadTypeName(false);
          if (!Is(TLexKind::kComma)) break;
          NextToken();
        }
        continue;
      } else if (SameTextAscii(word, "index") && in_dispinterface) {
        SyntaxError(193);
      } else if (SameTextAscii(word, "readonly") || SameTextAscii(word, "writeonly")) {
        // Only dispinterface properties are read-only or write-only.
        if (!in_dispinterface) SyntaxError(SameTextAscii(word, "readonly") ? 67 : 68);
        AddDirective(prop, model::DirectiveCodeOfWord(word));
      } else if (const int code = model::DirectiveCodeOfWord(word); code >= 0) {
        if (!SameTextAscii(word, "default")) AddDirective(prop, code);
      } else {
        // A name in a specifier's value (default cDefWidth, index cFirst + 1)
        // is a use of what it names.
        value_name();
        continue;
      }
    }
    NextToken();
  }
  Context.PopDeclState(TDeclState::kProperty);
  if (!Is(TLexKind::kSemicolon)) return;
  NextToken();
  // Hint directives after the ";": deprecated 'message'; platform; ...
  while (IsHintWord(*this) || IsKw(kw::kLibrary)) {
    const int code = model::DirectiveCodeOfWord(Text());
    if (code >= 0) AddDirective(prop, code);
    NextToken();
    if (Is(TLexKind::kString)) NextToken();
    if (!Is(TLexKind::kSemicolon)) SyntaxError(6);
    NextToken();
  }
  // "; default;" makes it the owner's default property.
  if (Is(TLexKind::kIdentifier) && SameTextAscii(Text(), "default")) {
    AddDirective(prop, model::Code(model::TElementDirective::kDefault));
    owner->SetDefaultProperty(prop);
    NextToken();
    if (!Is(TLexKind::kSemicolon)) SyntaxError(6);
    NextToken();
  }
}

}  // namespace parser
