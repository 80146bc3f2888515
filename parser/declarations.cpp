// Constants, types, class bodies and subprograms in a simplified form: the
// elements, members, parameters and bodies that name resolution needs, so
// that real code parses. The full declaration grammar replaces these
// routines.
#include <algorithm>

#include "foundation/Velmora.StringTable.h"
#include "model/element_codes.h"
#include "model/element_pools.h"
#include "model/text_util.h"
#include "parser/code_parser.h"
#include "parser/code_parser_internal.h"
#include "parser/parser_text.h"
#include "predefined/PPreDef.h"
#include "source/keywords.h"

namespace parser {

namespace kw = source::kw;
using model::TElementFlag;
using model::TMemberKind;

namespace {

// Callers loop on this after a constant, type or field group and also step over a string that
// follows, so a hint such as deprecated 'use X' is consumed whole and leaves nothing in the model.
bool IsHintWord(const TAbstractParser& p) {
  if (!p.Is(TLexKind::kIdentifier)) return false;
  const std::string& t = p.Text();
  // "library" is a reserved word and ends a declaration instead.
  return SameTextAscii(t, "deprecated") || SameTextAscii(t, "experimental") || SameTextAscii(t, "platform");
}

// Returns 0 for a word that is not a visibility, which callers use as a plain "no". The codes
// leave room after private and protected: ParseStructuredBody adds 1 for a preceding "strict", so
// strict private becomes 24 and strict protected 26.
int VisibilityOfWord(std::string_view w) {
  if (SameTextAscii(w, "private")) return 23;
  if (SameTextAscii(w, "protected")) return 25;
  if (SameTextAscii(w, "public")) return 27;
  if (SameTextAscii(w, "published")) return 28;
  if (SameTextAscii(w, "automated")) return 29;
  return 0;
}

// The directives a routine heading may carry after its ";".
bool IsHeadingDirective(std::string_view w) {
  // ParseHeadingTail uses this list to decide whether a ";" ends the heading or merely separates
  // directives. A directive missing here would be taken for the start of the next declaration.
  static constexpr std::string_view kWords[] = {
      "abstract", "assembler", "cdecl",    "delayed",     "deprecated", "dispid",   "dynamic",   "experimental",
      "export",   "external",  "far",      "final",       "forward",    "inline",   "library",   "local",
      "message",  "near",      "overload", "override",    "pascal",     "platform", "register",  "reintroduce",
      "safecall", "static",    "stdcall",  "unsafe",      "varargs",    "virtual",  "winapi"};
  for (std::string_view k : kWords)
    if (SameTextAscii(k, w)) return true;
  return false;
}

bool IsCallingConvention(std::string_view w) { return IsCallingConventionWord(w); }

}  // namespace

// Stops on the semicolon without consuming it, and at once if one is already current, so callers
// step past it themselves. A closing bracket with no opener is passed over and depth never drops
// below zero. End of input also stops the scan.
void TCodeParser::SkipToSemicolonAtDepth0() {
  int depth = 0;
  while (!Is(TLexKind::kEof)) {
    if (Is(TLexKind::kLParen) || Is(TLexKind::kLBracket)) ++depth;
    else if ((Is(TLexKind::kRParen) || Is(TLexKind::kRBracket)) && depth > 0) --depth;
    else if (Is(TLexKind::kSemicolon) && depth == 0) return;
    NextToken();
  }
}

// ---------------------------------------------------------------- constants

void TCodeParser::ParseConstSection(bool resource_strings) {
  Context.BeginModulePart(1);
  // State 11 is how ParseConstDeclaration learns that it is reading resource strings. The same
  // value has to be popped at the end of the section.
  const int state = resource_strings ? 11 : 3;
  Context.PushDeclState(state);
  NextToken();
  for (;;) {
    // Advance tells this loop whether the current token is finished with. It starts true on each
    // round, and ParseConstDeclaration clears it when it stops on something other than ";", so
    // that token is looked at again.
    Context.Advance = true;
    const std::uint64_t serial = TokenSerial();
    if (Is(TLexKind::kEof)) break;
    if (Is(TLexKind::kIdentifier)) {
      // A reserved word ends the section and stays current. Clearing Advance after the loop tells
      // the caller not to skip it.
      if (IsReservedWord()) break;
      ParseConstDeclaration();
    } else if (Is(TLexKind::kLBracket)) {
      ParseAttribute();
    } else if (!Is(TLexKind::kSemicolon)) {
      SyntaxError(109);
    }
    // Guarantees progress. If a round consumed nothing and still asked to keep the token, the loop
    // would otherwise see the same token forever.
    if (!Context.Advance && TokenSerial() == serial) Context.Advance = true;
    if (Context.Advance) NextToken();
  }
  Context.Advance = false;
  Context.PopDeclState(state);
}

// Expects the constant's name as the current token. Reads an optional type, an optional value and
// trailing hints, then reports through Advance whether it ended on ";".
void TCodeParser::ParseConstDeclaration() {
  const model::TCodeLocation loc = GetCurrentLocation();
  const std::string name = Text();
  Context.SetIdentifierText(name);
  model::TPascalConstant* c = ObjectHandler->AddConstant(name, loc, 0);
  const bool resource = Context.HasDeclState(11);
  if (resource) c->Flags().Include(TElementFlag::kResourceString);
  NextToken();
  // The colon must still be current here, because ParseTypeDefinition begins by stepping to the
  // next token. A constant with a colon counts as typed even when no type comes back.
  if (Is(TLexKind::kColon)) {
    model::TPascalType* type = ParseTypeDefinition(nullptr, false);
    if (type) c->SetTypeElement(type);
    c->Flags().Include(TElementFlag::kTypedConst);
  }
  if (Is(TLexKind::kEqual)) {
    // The first token of the value is copied before ParseConstantValue consumes it, since the kind
    // of an untyped constant is judged from that token alone. For C = 10 + X the kind is the best
    // fit for 10; a value starting with a name or a sign sets no kind.
    const source::TToken first = PeekToken();
    const model::TCodeLocation value_loc = source::MakeLocation(ModuleIndex, first.Line);
    ParseConstantValue();
    // A typed constant keeps the type it was declared with, and its string value is not listed
    // either.
    if (!c->IsTypedConst()) {
      if (first.Kind == TLexKind::kString) {
        c->SetTypeKind(GetCompilerTarget() >= 15 ? 35 : 33);
        // Literals shorter than two characters after unquoting are left out, so 'A' is not listed
        // but 'AB' is. The list receives the token text as written, not the unquoted form.
        if (UnquotePascalString(first.Text).size() >= 2 && IsReportedLocation(value_loc))
          (resource ? Run.structures->ResourceStrings : Run.structures->StringConstants)
              ->Add(std::string(first.Text), value_loc);
      } else if (first.Kind == TLexKind::kInteger) {
        c->SetTypeKind(predefined::BestFitIntegerType(first.Text));
      } else if (first.Kind == TLexKind::kReal) {
        c->SetTypeKind(14);
      }
    }
  }
  while (IsHintWord(*this)) {
    NextToken();
    if (Is(TLexKind::kString)) NextToken();
  }
  // Committed after the value has been read, so the new local name joins the scope once its own
  // value is complete.
  Finder().CommitLocals();
  Context.Advance = Is(TLexKind::kSemicolon);
}

// Called with the token before the value current, normally "=". It registers the names used in the
// value but computes nothing, and leaves the token that ended the value current with Advance
// cleared.
void TCodeParser::ParseConstantValue() {
  NextToken();
  int depth = 0;
  while (!Is(TLexKind::kEof)) {
    // A closing bracket at depth 0 belongs to the caller, as in the parameter list (A: Integer =
    // 5), where the scan must stop on ")". In = (1, 2); the brackets raise depth to 1 and lower it
    // to 0 again, so the scan runs on to ";".
    if (depth == 0 && (Is(TLexKind::kSemicolon) || Is(TLexKind::kRParen) || Is(TLexKind::kRBracket))) break;
    if (Is(TLexKind::kLParen) || Is(TLexKind::kLBracket)) {
      ++depth;
    } else if (Is(TLexKind::kRParen) || Is(TLexKind::kRBracket)) {
      --depth;
    } else if (Is(TLexKind::kIdentifier)) {
      if (depth == 0 && IsHintWord(*this)) break;
      if (IsKeywordWord()) {
        switch (Keyword()) {
          // These words can stand inside an expression and are passed over. Another keyword at
          // depth 0 means that the next declaration has begun, so the value ends there even
          // without a semicolon; inside brackets it is ignored.
          case kw::kAnd: case kw::kOr: case kw::kNot: case kw::kXor: case kw::kDiv: case kw::kMod: case kw::kShl:
          case kw::kShr: case kw::kIn: case kw::kNil:
            break;
          default:
            if (depth == 0) {
              Context.Advance = false;
              return;
            }
        }
      } else {
        // ParseDesignator moves past the tokens it reads, so the NextToken at the bottom of the
        // loop has to be skipped or a token would be lost.
        ParseDesignator(false, nullptr, -1, nullptr);
        continue;
      }
    }
    NextToken();
  }
  Context.Advance = false;
}

// -------------------------------------------------------------------- types

void TCodeParser::ParseTypeSection() {
  Context.BeginModulePart(1);
  Context.PushDeclState(14);
  NextToken();
  for (;;) {
    Context.Advance = true;
    const std::uint64_t serial = TokenSerial();
    if (Is(TLexKind::kEof)) break;
    if (Is(TLexKind::kIdentifier)) {
      if (IsReservedWord()) break;
      ParseTypeDeclaration();
    } else if (Is(TLexKind::kLBracket)) {
      ParseAttribute();
    } else if (!Is(TLexKind::kSemicolon)) {
      SyntaxError(246);
    }
    if (!Context.Advance && TokenSerial() == serial) Context.Advance = true;
    if (Context.Advance) NextToken();
  }
  Context.Advance = false;
  Context.PopDeclState(14);
}

// Starts on "<" and returns with the matching ">" still current, so the caller steps past it. For
// <K, TList<V>> depth goes 1, 2, 1, 0. Names that resolve to a type are registered as references
// on the way; others are passed over silently.
void TCodeParser::SkipGenericList() {
  int depth = 0;
  while (!Is(TLexKind::kEof)) {
    if (Is(TLexKind::kLess)) {
      ++depth;
    } else if (Is(TLexKind::kGreater)) {
      if (--depth <= 0) return;
    } else if (Is(TLexKind::kIdentifier) && !IsKeywordWord()) {
      bool member = false;
      if (model::TPascalType* t = model::AsType(Finder().FindSymbol(TokenId(), member)))
        RefRegistrator->RegisterTypeReference(GetCurrentLocation(), t);
    }
    NextToken();
  }
}

// Counts the parameters of a generic declaration and, like SkipGenericList, returns on the closing
// ">". In <K; V: class> K is counted, ";" allows another name, V is counted, and the colon clears
// expect so that the constraint is not, which gives 2. At end of input the count so far is
// returned.
int TCodeParser::SkipGenericParams() {
  int depth = 0, count = 0;
  bool expect = true;
  while (!Is(TLexKind::kEof)) {
    if (Is(TLexKind::kLess)) {
      ++depth;
    } else if (Is(TLexKind::kGreater)) {
      if (--depth <= 0) return count;
    } else if (depth == 1 && (Is(TLexKind::kComma) || Is(TLexKind::kSemicolon))) {
      expect = true;
    } else if (depth == 1 && Is(TLexKind::kColon)) {
      expect = false;
    } else if (depth == 1 && Is(TLexKind::kIdentifier) && expect) {
      ++count;
      expect = false;
    }
    NextToken();
  }
  return count;
}

// Starts on the first identifier of a type name and ends on the token after the whole name,
// including dotted parts and generic arguments. The type found is registered as a reference at the
// position of the last part.
model::TPascalType* TCodeParser::ReadTypeName() {
  std::string first = Text();
  std::string last = first;
  model::TCodeLocation loc = GetCurrentLocation();
  bool dotted = false;
  NextToken();
  while (Is(TLexKind::kDot) && PeekIs(TLexKind::kIdentifier)) {
    // For Unit1.TFoo the lookup uses TFoo, with its own position. The first part is kept only for
    // the nested-type attempt further down.
    NextToken();
    last = Text();
    loc = GetCurrentLocation();
    dotted = true;
    NextToken();
  }
  int generic = 0;
  // A "<" may also be a comparison, so the buffer is scanned ahead first and nothing is consumed
  // unless an argument list is recognised.
  if (Is(TLexKind::kLess) && StatementBuffer && StatementBuffer->ScanGenericArgumentList(generic)) {
    SkipGenericList();
    NextToken();
    // A type nested in a generic instance: TMap<K, V>.PNode.
    if (Is(TLexKind::kDot) && PeekIs(TLexKind::kIdentifier)) {
      while (Is(TLexKind::kDot) && PeekIs(TLexKind::kIdentifier)) {
        NextToken();
        last = Text();
        loc = GetCurrentLocation();
        NextToken();
      }
      // The arguments belonged to the outer type, so the nested name must be looked up without the
      // "<>" suffix. Setting dotted allows the member lookup through the outer type.
      generic = 0;
      dotted = true;
    }
  } else {
    generic = 0;
  }
  // Generic types are stored under their name plus "<>", whatever the number of arguments, so
  // TList<Integer> is looked up as TList<>. ParseTypeDeclaration builds its names the same way,
  // and the two must agree.
  const std::string name = generic > 0 ? last + "<>" : last;
  bool member = false;
  model::TPascalType* t = model::AsType(Finder().FindSymbol(model::InternLower(name), member));
  if (!t && dotted) {
    // A nested type: TOuter.TInner.
    if (model::TPascalType* outer = model::AsType(Finder().FindSymbol(model::InternLower(first), member)))
      t = Finder().FindMemberType(model::InternLower(name), outer);
  }
  if (t) {
    RefRegistrator->RegisterTypeReference(loc, t);
    return t;
  }
  // A name that could not be resolved still yields a type to attach to the declaration, but no
  // reference is registered for it here.
  return FindOrCreateType(0, name);
}

// Starts on the type's name. The element is created before its definition is parsed, so the
// definition fills in this very object and can refer to it, as a record holding a pointer to
// itself does.
void TCodeParser::ParseTypeDeclaration() {
  const model::TCodeLocation loc = GetCurrentLocation();
  const std::string name = Text();
  NextToken();
  int generic = 0;
  if (Is(TLexKind::kLess)) {
    generic = SkipGenericParams();
    NextToken();
  }
  if (!Is(TLexKind::kEqual)) SyntaxError(246);
  const int id = model::InternLower(generic > 0 ? name + "<>" : name);
  // A type announced earlier by a forward declaration is completed in place, so elements already
  // pointing at it stay valid. Its location moves from the forward line to the full declaration.
  model::TPascalType* t = TakeForwardType(id);
  if (t) {
    t->SetLocation(loc);
  } else {
    t = ObjectHandler->AddType(generic > 0 ? name + "<>" : name, loc, 0);
    if (generic > 0) t->SetGenericParamCount(generic);
  }
  // Saved and restored because class and record bodies can hold type declarations, which come back
  // into this method.
  model::TPascalType* outer = Context.DeclaringType;
  Context.DeclaringType = t;
  model::TPascalType* result = ParseTypeDefinition(t, true);
  Context.DeclaringType = outer;
  // ParseTypeDefinition returns t itself when it has filled it in. A different result means a
  // plain alias: for TFoo = TBar, TFoo gets TBar as its element and takes over its kind.
  if (result && result != t) {
    t->SetTypeElement(result);
    t->SetTypeKind(result->GetTypeKind());
  }
  while (IsHintWord(*this)) {
    NextToken();
    if (Is(TLexKind::kString)) NextToken();
  }
  // Calling conventions of a procedural type follow its ";".
  while (Is(TLexKind::kSemicolon) && PeekIs(TLexKind::kIdentifier) && IsCallingConvention(PeekToken().Text)) {
    NextToken();
    NextToken();
  }
  Context.Advance = Is(TLexKind::kSemicolon);
}

// Called with the token before the type current, such as "=", ":" or "of", and returns with the
// token after the type current. With declared set, the definition is written into that element;
// with null, an anonymous or existing type is returned.
model::TPascalType* TCodeParser::ParseTypeDefinition(model::TPascalType* declared, bool in_type_section) {
  NestGuard guard(*this);
  (void)in_type_section;
  NextToken();
  if (IsKw(kw::kType)) NextToken();
  if (IsKw(kw::kPacked)) NextToken();
  // Returning declared itself is what tells ParseTypeDeclaration that no alias has to be recorded.
  auto make = [&](int kind) {
    if (declared) {
      declared->SetTypeKind(kind);
      return declared;
    }
    // Only an anonymous record gets a name and a place in the run's types.
    const std::string name = kind == 30 ? "@T" + Context.NextSerialText() : std::string();
    model::TPascalType* t = model::CreateTypeFromPool(name, GetCurrentLocation(), Context.GetScope(), kind);
    if (kind == 30) Run.lists.Types().Add(t);
    return t;
  };
  auto with_base = [](model::TPascalType* t, model::TPascalType* base, int kind) {
    // The comparison keeps a type that names itself, as in PFoo = ^PFoo, from becoming its own
    // element.
    if (base && base != t) t->SetTypeElement(base);
    t->SetTypeKind(kind);
    return t;
  };
  Context.Advance = false;
  if (IsKw(kw::kClass)) {
    if (PeekIsKw(kw::kOf)) {
      NextToken();
      NextToken();
      model::TPascalType* base = ReadTypeName();
      return with_base(make(7), base, 7);
    }
    // TFoo = class; is a forward declaration. It gets kind 8 instead of 6 and is queued so that
    // the full declaration can pick up the same element. The ";" stays current for the caller.
    if (PeekIs(TLexKind::kSemicolon)) {
      NextToken();
      model::TPascalType* t = make(8);
      if (declared) ForwardTypes.push_back(declared);
      return t;
    }
    model::TPascalType* t = make(6);
    NextToken();
    // "helper" is an ordinary identifier to the lexer and is therefore compared as text. The
    // helper is attached to the type it extends, not made a descendant of it.
    if (Is(TLexKind::kIdentifier) && SameTextAscii(Text(), "helper")) {
      NextToken();
      if (IsKw(kw::kFor) || SameTextAscii(Text(), "for")) NextToken();
      if (model::TPascalType* helped = ReadTypeName()) model::TPascalType::AddHelper(helped, t);
    }
    while (Is(TLexKind::kIdentifier) && (SameTextAscii(Text(), "abstract") || SameTextAscii(Text(), "sealed")))
      NextToken();
    if (Is(TLexKind::kLParen)) {
      NextToken();
      bool first = true;
      while (Is(TLexKind::kIdentifier)) {
        model::TPascalType* base = ReadTypeName();
        if (base && base != t) {
          // The first name in the list is the ancestor unless it is already known as an interface,
          // kind 15; later names are added as interfaces. For class(TBase, IFoo) TBase becomes the
          // owner link and IFoo an interface.
          if (first && base->GetTypeKind() != 15)
            t->SetOwnerLink(base);
          else
            model::TPascalType::AddInterface(t, base);
        }
        first = false;
        if (!Is(TLexKind::kComma)) break;
        NextToken();
      }
      if (Is(TLexKind::kRParen)) NextToken();
    }
    // A class such as TFoo = class(TBar); has no body and no "end", so parsing one here would
    // swallow the declarations that follow.
    if (Is(TLexKind::kSemicolon)) return t;
    ParseStructuredBody(t, 6);
    NextToken();
    return t;
  }
  if (IsKw(kw::kRecord) || IsKw(kw::kObject)) {
    const int kind = IsKw(kw::kRecord) ? 30 : 25;
    model::TPascalType* t = make(kind);
    NextToken();
    if (Is(TLexKind::kIdentifier) && SameTextAscii(Text(), "helper")) {
      NextToken();
      if (SameTextAscii(Text(), "for")) NextToken();
      if (model::TPascalType* helped = ReadTypeName()) model::TPascalType::AddHelper(helped, t);
    }
    // An ancestor list is read for the old object type alone; records have none.
    if (kind == 25 && Is(TLexKind::kLParen)) {
      NextToken();
      if (Is(TLexKind::kIdentifier))
        if (model::TPascalType* base = ReadTypeName(); base && base != t) t->SetOwnerLink(base);
      if (Is(TLexKind::kRParen)) NextToken();
    }
    ParseStructuredBody(t, kind);
    NextToken();
    return t;
  }
  if (IsKw(kw::kInterface) || IsKw(kw::kDispinterface)) {
    const bool disp = IsKw(kw::kDispinterface);
    // A forward interface or dispinterface has a kind of its own, 16 or 10, and ends before its
    // semicolon without a body.
    if (PeekIs(TLexKind::kSemicolon)) {
      NextToken();
      return make(disp ? 10 : 16);
    }
    model::TPascalType* t = make(disp ? 9 : 15);
    NextToken();
    if (Is(TLexKind::kLParen)) {
      NextToken();
      if (Is(TLexKind::kIdentifier))
        if (model::TPascalType* base = ReadTypeName(); base && base != t) t->SetOwnerLink(base);
      if (Is(TLexKind::kRParen)) NextToken();
    }
    // The bracketed text after the heading, where an interface carries its GUID, is skipped and
    // not stored.
    if (Is(TLexKind::kLBracket)) {
      ReadBracketedText();
      NextToken();
    }
    ParseStructuredBody(t, disp ? 9 : 15);
    NextToken();
    return t;
  }
  if (IsKw(kw::kArray)) {
    // Kind 2 is an array without bounds, and an opening bracket changes it to 1. The bounds are
    // parsed as an expression so that names in them are seen, but they are not stored.
    int kind = 2;
    NextToken();
    if (Is(TLexKind::kLBracket)) {
      kind = 1;
      ParseExpression(2, nullptr, nullptr, -1);
      NextToken();
    }
    model::TPascalType* element = nullptr;
    if (IsKw(kw::kOf)) {
      // "array of const" names no element type, so both words are stepped over and the element
      // stays null.
      if (PeekIsKw(kw::kConst)) {
        NextToken();
        NextToken();
      } else {
        element = ParseTypeDefinition(nullptr, false);
      }
    }
    return with_base(make(kind), element, kind);
  }
  if (IsKw(kw::kSet)) {
    NextToken();
    model::TPascalType* base = IsKw(kw::kOf) ? ParseTypeDefinition(nullptr, false) : nullptr;
    return with_base(make(32), base, 32);
  }
  if (IsKw(kw::kFile)) {
    if (PeekIsKw(kw::kOf)) {
      NextToken();
      model::TPascalType* base = ParseTypeDefinition(nullptr, false);
      return with_base(make(12), base, 12);
    }
    NextToken();
    return make(13);
  }
  if (IsKw(kw::kString)) {
    NextToken();
    // string[n] gives a declared type kind 34, while an anonymous use shares the built-in short
    // string. The length is not kept.
    if (Is(TLexKind::kLBracket)) {
      ReadBracketedText();
      NextToken();
      return declared ? make(34) : predefined::BuiltInType(predefined::BuiltInSlot::kBuiltInShortString);
    }
    predefined::TypeAndKind tk = predefined::GetTypeAndKind("string");
    if (declared) return with_base(declared, tk.type, tk.kind);
    return tk.type;
  }
  if (Is(TLexKind::kCaret)) {
    NextToken();
    model::TPascalType* base = Is(TLexKind::kIdentifier) ? ReadTypeName() : nullptr;
    return with_base(make(28), base, 28);
  }
  // An enumeration. Its values become constants in the surrounding scope that point back to the
  // type, with ordinals counted from 0: in (Red, Green) Red gets 0 and Green 1.
  if (Is(TLexKind::kLParen)) {
    model::TPascalType* t = make(11);
    std::uint64_t ordinal = 0;
    NextToken();
    while (Is(TLexKind::kIdentifier)) {
      Context.SetIdentifierText(Text());
      model::TPascalConstant* c = ObjectHandler->AddConstant(Text(), GetCurrentLocation(), 11);
      c->SetTypeElement(t);
      c->SetTypeKind(11);
      c->Flags().Include(TElementFlag::kEnumValue);
      c->SetOrdinalValue(ordinal++);
      NextToken();
      if (Is(TLexKind::kEqual)) {
        ParseConstantValue();
        if (Is(TLexKind::kComma) || Is(TLexKind::kRParen)) {
        } else {
          break;
        }
      }
      if (!Is(TLexKind::kComma)) break;
      NextToken();
    }
    Finder().CommitLocals();
    if (Is(TLexKind::kRParen)) NextToken();
    return t;
  }
  // "reference" is also a legal type name, so it opens a method reference only when the target is
  // 15 or higher and "to" follows.
  const bool reference = Is(TLexKind::kIdentifier) && SameTextAscii(Text(), "reference") &&
                         GetCompilerTarget() >= 15 && PeekIsText("to");
  if (reference) {
    NextToken();
    NextToken();
  }
  // A procedural type keeps just its kind. Parameters are skipped as text, and the result type is
  // parsed for the references in it and then dropped. "of object" is two tokens, hence the two
  // steps.
  if (IsKw(kw::kProcedure) || IsKw(kw::kFunction)) {
    model::TPascalType* t = make(29);
    NextToken();
    if (Is(TLexKind::kLParen)) {
      ReadParenthesizedText();
      NextToken();
    }
    if (Is(TLexKind::kColon)) ParseTypeDefinition(nullptr, false);
    if (IsKw(kw::kOf)) {
      NextToken();
      NextToken();
    }
    while (Is(TLexKind::kIdentifier) && IsCallingConvention(Text())) NextToken();
    return t;
  }
  if (Is(TLexKind::kIdentifier) && !IsReservedWord()) {
    model::TPascalType* t = ReadTypeName();
    // The name just read was the lower bound of a subrange such as Low..High, not a type name, so
    // the rest is skipped and kind 38 is returned.
    if (Is(TLexKind::kDotDot)) {
      SkipToSemicolonAtDepth0();
      return make(38);
    }
    return t;
  }
  // A subrange that starts with a literal or a sign, such as 1..10. The bounds are not stored. The
  // scan ends on whatever may follow a type in its context: "=" for a typed constant, "," or "]"
  // in an index list, "of" after a case or set type.
  if (Is(TLexKind::kInteger) || Is(TLexKind::kString) || Is(TLexKind::kMinus) || Is(TLexKind::kPlus)) {
    int depth = 0;
    while (!Is(TLexKind::kEof)) {
      if (Is(TLexKind::kLParen) || Is(TLexKind::kLBracket)) ++depth;
      else if ((Is(TLexKind::kRParen) || Is(TLexKind::kRBracket)) && depth > 0) --depth;
      else if (depth == 0 && (Is(TLexKind::kSemicolon) || Is(TLexKind::kRParen) || Is(TLexKind::kRBracket) ||
                              Is(TLexKind::kComma) || Is(TLexKind::kEqual) || IsKw(kw::kOf)))
        break;
      NextToken();
    }
    return make(38);
  }
  SyntaxError(231);
}

// Starts on the first token of the body and returns with the closing "end" current, which the
// caller steps over. Members are added as they are met, so later ones, such as properties, can
// find earlier ones.
void TCodeParser::ParseStructuredBody(model::TPascalType* type, int type_kind) {
  model::TPascalType* outer_class = Context.GetCurrentClass();
  Context.SetCurrentClass(type);
  // Members before the first visibility word get 30 in a class and 27, the code for public, in
  // other structured types.
  int visibility = type_kind == 6 ? 30 : 27;
  bool class_member = false;
  while (!IsKw(kw::kEnd)) {
    if (Is(TLexKind::kEof)) SyntaxError(100);
    const std::uint64_t serial = TokenSerial();
    if (Is(TLexKind::kIdentifier)) {
      // Visibility words are not reserved and may name a field. In Private: Integer or Public, X:
      // Integer the colon or comma shows that a field is meant.
      if (const int v = VisibilityOfWord(Text()); v != 0 && !PeekIs(TLexKind::kColon) && !PeekIs(TLexKind::kComma)) {
        visibility = v;
        class_member = false;
        NextToken();
        continue;
      }
      if (SameTextAscii(Text(), "strict") && PeekIs(TLexKind::kIdentifier)) {
        NextToken();
        visibility = VisibilityOfWord(Text()) + 1;
        NextToken();
        continue;
      }
      // Property and operator are tested apart so that they reach their cases even when
      // IsKeywordWord does not report them. An identifier that is no keyword gives 0 and starts a
      // field group.
      switch (IsKeywordWord() || Keyword() == kw::kProperty || Keyword() == kw::kOperator ? Keyword() : 0) {
        case kw::kClass:
          // Remembered for what follows: a method or property uses it up, while after "class var"
          // it stays set for further field groups until a method, property or visibility word
          // clears it.
          class_member = true;
          NextToken();
          continue;
        case kw::kVar: case kw::kThreadvar:
          NextToken();
          continue;
        case kw::kConst: {
          NextToken();
          // One "const" can introduce several constants, so names are read until a reserved word,
          // a visibility word or "property" begins something else.
          while (Is(TLexKind::kIdentifier) && !IsReservedWord() && VisibilityOfWord(Text()) == 0 &&
                 !IsKw(kw::kProperty)) {
            model::TAbsBaseElement* c = ObjectHandler->AddMember(TMemberKind::kConstant, type, Text(),
                                                                 Context.GetScope(), GetCurrentLocation(),
                                                                 visibility, false);
            NextToken();
            if (Is(TLexKind::kColon)) {
              if (model::TPascalType* ct = ParseTypeDefinition(nullptr, false)) c->SetTypeElement(ct);
            }
            if (Is(TLexKind::kEqual)) ParseConstantValue();
            SkipToSemicolonAtDepth0();
            NextToken();
          }
          continue;
        }
        case kw::kType:
          NextToken();
          // Nested types go through the same routine as module-level ones, which re-enters this
          // method for nested classes; the current class saved above is what makes that work.
          while (Is(TLexKind::kIdentifier) && !IsReservedWord() && VisibilityOfWord(Text()) == 0) {
            ParseTypeDeclaration();
            if (Is(TLexKind::kSemicolon)) NextToken();
          }
          continue;
        case kw::kOperator:
          // "operator" may also be a field name, which a following colon or comma gives away;
          // otherwise it is handled as a method heading.
          if (PeekIs(TLexKind::kColon) || PeekIs(TLexKind::kComma)) {
            ParseFieldGroup(type, visibility, class_member);
            continue;
          }
          [[fallthrough]];
        case kw::kFunction:
        case kw::kProcedure:
        case kw::kConstructor:
        case kw::kDestructor:
          ParseMemberHeading(type, Keyword(), visibility, class_member);
          class_member = false;
          continue;
        case kw::kProperty:
          ParseProperty(type, visibility, class_member);
          class_member = false;
          continue;
        case kw::kCase: {
          // A variant part runs to the end of the record.
          int depth = 0;
          // An "end" inside parentheses closes a record nested in a variant, as in 0: (R: record
          // X: Integer end), and must not end the outer one. Fields of the variant part are not
          // added as members.
          while (!Is(TLexKind::kEof) && !(depth == 0 && IsKw(kw::kEnd))) {
            if (Is(TLexKind::kLParen)) ++depth;
            else if (Is(TLexKind::kRParen) && depth > 0) --depth;
            NextToken();
          }
          continue;
        }
        case 0:
          ParseFieldGroup(type, visibility, class_member);
          continue;
        default:
          SyntaxError(100);
      }
    } else if (Is(TLexKind::kLBracket)) {
      ReadBracketedText();
    } else if (!Is(TLexKind::kSemicolon) && !Is(TLexKind::kLParen) && !Is(TLexKind::kRParen)) {
      SyntaxError(100);
    }
    // Steps over a separator or the last token of a skipped attribute, but leaves an "end" that
    // has already been reached for the loop condition.
    if (TokenSerial() == serial || !IsKw(kw::kEnd)) NextToken();
  }
  Context.SetCurrentClass(outer_class);
}

// Names are collected first because their type comes after them. In X, Y: Integer both fields are
// then created with their own positions and share one type element.
void TCodeParser::ParseFieldGroup(model::TPascalType* owner, int visibility, bool class_member) {
  std::vector<std::pair<std::string, model::TCodeLocation>> names;
  while (Is(TLexKind::kIdentifier)) {
    names.emplace_back(Text(), GetCurrentLocation());
    NextToken();
    if (!Is(TLexKind::kComma)) break;
    NextToken();
  }
  model::TPascalType* type = nullptr;
  if (Is(TLexKind::kColon)) {
    type = ParseTypeDefinition(nullptr, false);
  } else if (!Is(TLexKind::kSemicolon) && !IsKw(kw::kEnd)) {
    SyntaxError(100);
  }
  for (const auto& [name, loc] : names) {
    model::TAbsBaseElement* f =
        ObjectHandler->AddMember(TMemberKind::kField, owner, name, Context.GetScope(), loc, visibility, class_member);
    if (type) f->SetTypeElement(type);
  }
  while (IsHintWord(*this)) {
    NextToken();
    if (Is(TLexKind::kString)) NextToken();
  }
  // The semicolon is optional, since the last field before "end" may go without it.
  if (Is(TLexKind::kSemicolon)) NextToken();
}

// Starts on "property". The property is added to its owner before its type and accessors are read,
// and is also the target of a later default marker.
void TCodeParser::ParseProperty(model::TPascalType* owner, int visibility, bool class_member) {
  NextToken();
  if (!Is(TLexKind::kIdentifier)) SyntaxError(100);
  model::TAbsBaseElement* e = ObjectHandler->AddMember(TMemberKind::kProperty, owner, Text(), Context.GetScope(),
                                                       GetCurrentLocation(), visibility, class_member);
  auto* prop = static_cast<model::TPascalProperty*>(e);
  NextToken();
  Context.PushDeclState(7);
  if (Is(TLexKind::kLBracket)) {
    ReadBracketedText();
    NextToken();
  }
  // A property without a type, as in a redeclaration that merely raises visibility, keeps its type
  // element unset.
  if (Is(TLexKind::kColon)) {
    if (model::TPascalType* t = ParseTypeDefinition(nullptr, false)) prop->SetTypeElement(t);
  }
  // Other specifiers, such as index or stored, are passed over token by token. For a dotted
  // accessor like FPoint.X the first name is resolved and the rest is skipped.
  while (!Is(TLexKind::kSemicolon) && !Is(TLexKind::kEof) && !IsKw(kw::kEnd)) {
    const bool read = SameTextAscii(Text(), "read");
    const bool write = SameTextAscii(Text(), "write");
    if ((read || write) && PeekIs(TLexKind::kIdentifier)) {
      NextToken();
      model::TAbsBaseElement* accessor = Finder().FindMemberOf(owner, TokenId());
      if (accessor) {
        const model::TCodeLocation loc = GetCurrentLocation();
        // Writing through a field changes it and counts as a write. A setter method is called
        // rather than assigned, so it is registered as a read, as getters are.
        if (write && !accessor->IsSubprog())
          RefRegistrator->RegisterWrite(loc, accessor, {model::TCodeReferenceKind::kAccessorFound}, Text());
        else
          RefRegistrator->RegisterRead(loc, accessor, {model::TCodeReferenceKind::kAccessorFound}, nullptr, Text());
        if (read) prop->SetReadAccessor(accessor);
        else prop->SetWriteAccessor(accessor);
      }
      // Added even when the accessor was not found, so the property still shows that it can be
      // read or written.
      prop->AddDirective(read ? 44 : 58);
    }
    NextToken();
  }
  Context.PopDeclState(7);
  if (Is(TLexKind::kSemicolon)) {
    NextToken();
    // This "default" stands after the semicolon and marks the default property. A default value,
    // as in default 0, stands before the semicolon and was passed over by the loop above.
    if (Is(TLexKind::kIdentifier) && SameTextAscii(Text(), "default") && PeekIs(TLexKind::kSemicolon)) {
      owner->SetDefaultProperty(prop);
      NextToken();
      NextToken();
    }
  }
}

// -------------------------------------------------------------- subprograms

model::TAbsSubprog* TCodeParser::ParseMemberHeading(model::TPascalType* owner, int keyword, int visibility,
                                                    bool class_member) {
  const bool is_function = keyword == kw::kFunction || keyword == kw::kOperator;
  // Starts on the routine keyword and ends after the last directive's semicolon. The new routine
  // is recorded so that ParseSubprogram can match its body later.
  NextToken();
  if (!Is(TLexKind::kIdentifier)) SyntaxError(92);
  // Such a clause declares no new member, so it is skipped with its semicolon and null is
  // returned.
  if (PeekIs(TLexKind::kDot)) {
    // A method resolution clause: procedure IFoo.Bar = MyBar;
    SkipToSemicolonAtDepth0();
    NextToken();
    return nullptr;
  }
  std::string name = Text();
  const model::TCodeLocation loc = GetCurrentLocation();
  NextToken();
  int generic = 0;
  if (Is(TLexKind::kLess)) {
    generic = SkipGenericParams();
    NextToken();
  }
  const TMemberKind mk = keyword == kw::kConstructor  ? TMemberKind::kConstructor
                         : keyword == kw::kDestructor ? TMemberKind::kDestructor
                         : keyword == kw::kOperator   ? TMemberKind::kOperator
                         : is_function                ? TMemberKind::kMethodFunction
                                                      : TMemberKind::kMethodProcedure;
  if (generic > 0) name += "<>";
  model::TAbsSubprog* sub = model::AsSubprog(
      ObjectHandler->AddMember(mk, owner, name, Context.GetScope(), loc, visibility, class_member));
  if (generic > 0) sub->SetGenericParamCount(generic);
  NoteDeclaredRoutine(owner, sub);
  // The local scope is open just while the heading is read, so parameters belong to this routine
  // and not to the class around it.
  Finder().EnterLocalScope(sub);
  bool ignored = false;
  ParseHeadingTail(sub, is_function, true, ignored);
  Finder().LeaveLocalScope();
  return sub;
}

// Overloads share one key and are kept in order of declaration. A routine outside a type is stored
// under a null owner.
void TCodeParser::NoteDeclaredRoutine(model::TPascalType* owner, model::TAbsSubprog* sub) {
  if (sub) declared_routines_[{owner, sub->GetNameId()}].push_back(sub);
}

// Matches a body to its declaration by parameter count among routines not yet implemented. With
// overloads of 1 and 2 parameters, a count of 2 finds the second. A negative count, or one that
// fits none, falls back to the first open one, which covers a body that omits its parameter list.
// Null means there is nothing left to implement.
model::TAbsSubprog* TCodeParser::FindDeclaredRoutine(model::TPascalType* owner, int name_id, int param_count) {
  auto it = declared_routines_.find({owner, name_id});
  if (it == declared_routines_.end()) return nullptr;
  model::TAbsSubprog* any = nullptr;
  for (model::TAbsSubprog* s : it->second) {
    if (s->IsImplemented()) continue;
    if (param_count < 0 || s->GetParamCount() == param_count) return s;
    if (!any) any = s;
  }
  return any;
}

// Looks ahead without consuming tokens. In (const A, B: Integer; C: string) A and B are counted,
// the colon stops counting so that Integer is not, ";" starts it again, and C makes 3. No list
// gives 0; a list that does not close within the buffer gives -1, meaning unknown.
int TCodeParser::CountParameters() {
  if (!Is(TLexKind::kLParen) || !StatementBuffer) return 0;
  int depth = 1, count = 0;
  bool expect_name = true;
  for (int offset = 0; offset < source::kMaxStatementTokens; ++offset) {
    const source::TToken t = StatementBuffer->PeekTokenAt(offset);
    if (t.Kind == TLexKind::kNone || t.Kind == TLexKind::kEof) return -1;
    if (t.Kind == TLexKind::kLParen || t.Kind == TLexKind::kLBracket) {
      ++depth;
    } else if (t.Kind == TLexKind::kRParen || t.Kind == TLexKind::kRBracket) {
      if (--depth == 0) return count;
    } else if (depth == 1) {
      if (t.Kind == TLexKind::kComma || t.Kind == TLexKind::kSemicolon) {
        if (t.Kind == TLexKind::kSemicolon) expect_name = true;
      } else if (t.Kind == TLexKind::kColon || t.Kind == TLexKind::kEqual) {
        expect_name = false;
      } else if (t.Kind == TLexKind::kIdentifier && expect_name && t.Keyword != kw::kConst && t.Keyword != kw::kVar &&
                 t.Keyword != kw::kOut) {
        ++count;
      }
    }
  }
  return -1;
}

// Starts on "(" and returns past the closing ")". With create false the list is read for its
// references alone, since the routine already has parameters from its declaration.
void TCodeParser::ParseParameterList(model::TAbsSubprog* sub, bool create) {
  (void)sub;
  NextToken();
  for (;;) {
    if (Is(TLexKind::kEof)) SyntaxError(166);
    if (Is(TLexKind::kRParen)) {
      NextToken();
      return;
    }
    if (Is(TLexKind::kLBracket)) {
      ReadBracketedText();
      NextToken();
    }
    int kind = 40;
    if (IsKw(kw::kConst)) kind = 41;
    else if (IsKw(kw::kVar)) kind = 43;
    else if (IsKw(kw::kOut) && PeekIs(TLexKind::kIdentifier)) kind = 45;
    if (kind != 40) NextToken();
    if (Is(TLexKind::kLBracket)) {
      ReadBracketedText();
      NextToken();
    }
    std::vector<std::pair<std::string, model::TCodeLocation>> names;
    while (Is(TLexKind::kIdentifier)) {
      names.emplace_back(Text(), GetCurrentLocation());
      NextToken();
      if (!Is(TLexKind::kComma)) break;
      NextToken();
    }
    if (names.empty()) SyntaxError(167);
    model::TPascalType* type = nullptr;
    if (Is(TLexKind::kColon)) {
      type = ParseTypeDefinition(nullptr, false);
    } else if (kind != 40) {
      // A modifier without a type turns 41, 43 or 45 into 42, 44 or 46.
      ++kind;  // untyped const, var or out
    }
    if (Is(TLexKind::kEqual)) ParseConstantValue();
    if (create) {
      for (const auto& [name, loc] : names) {
        // AddParameter is given no name, so the name has to be placed in the context before each
        // call.
        Context.SetIdentifierText(name);
        model::TPascalParameter* p = ObjectHandler->AddParameter(loc, kind);
        Run.lists.Parameters().Add(p);
        if (type) p->SetTypeElement(type);
      }
    }
    if (Is(TLexKind::kSemicolon)) {
      NextToken();
      continue;
    }
    if (Is(TLexKind::kRParen)) {
      NextToken();
      return;
    }
    SyntaxError(168);
  }
}

// Reads everything after the routine's name: parameters, result type and directives. It reports
// forward or external so that ParseSubprogram knows no body follows.
void TCodeParser::ParseHeadingTail(model::TAbsSubprog* sub, bool is_function, bool create,
                                   bool& forward_or_external) {
  forward_or_external = false;
  if (Is(TLexKind::kLParen)) ParseParameterList(sub, create);
  if (Is(TLexKind::kColon)) {
    model::TPascalType* result = ParseTypeDefinition(nullptr, false);
    // When a body repeats its heading, the result type from the declaration is kept and is filled
    // in only if it was missing. The result variable must carry the same type as the function.
    if (is_function && result && (create || !sub->GetTypeElement())) {
      sub->SetTypeElement(result);
      if (model::TPascalVariable* r = sub->GetResultElement()) r->SetTypeElement(result);
    }
  }
  for (;;) {
    if (Is(TLexKind::kSemicolon)) {
      // For procedure P; overload; stdcall; the first two semicolons are followed by directives
      // and the loop goes on. The last one is not, so it is consumed and the heading is complete.
      if (!(PeekIs(TLexKind::kIdentifier) && IsHeadingDirective(PeekToken().Text))) {
        NextToken();
        return;
      }
      NextToken();
    }
    if (!(Is(TLexKind::kIdentifier) && IsHeadingDirective(Text()))) return;
    const std::string word = Text();
    if (SameTextAscii(word, "forward") || SameTextAscii(word, "external")) forward_or_external = true;
    const int code = model::DirectiveCodeOfWord(word);
    if (code >= 0) AddDirective(sub, code);
    NextToken();
    // Skips the arguments of a directive, such as the library and name after external, up to the
    // next semicolon.
    SkipToSemicolonAtDepth0();
  }
}

// Handles both bare headings and full routines. Kinds 3, 4, 5, 10 and 15 are function, procedure,
// constructor, destructor and operator. The name is split into parts, its owner resolved, an
// earlier declaration looked up, and then the heading and body are read.
void TCodeParser::ParseSubprogram(int kind, bool class_method) {
  Context.BeginModulePart(2);
  const model::TCodeLocation heading = GetCurrentLocation();
  const bool is_function = kind == 3 || kind == 15;
  NextToken();
  if (!Is(TLexKind::kIdentifier)) SyntaxError(143);
  std::vector<std::pair<std::string, bool>> parts;  // name, followed by a generic list
  parts.emplace_back(Text(), false);
  model::TCodeLocation loc = GetCurrentLocation();
  NextToken();
  for (;;) {
    if (Is(TLexKind::kLess)) {
      // For TMap<K>.TNode.Add the parts become TMap with the generic mark, TNode and Add. The last
      // part names the routine and those before it lead to its owner.
      parts.back().second = true;
      SkipGenericList();
      NextToken();
      continue;
    }
    if (Is(TLexKind::kDot) && PeekIs(TLexKind::kIdentifier)) {
      NextToken();
      parts.emplace_back(Text(), false);
      loc = GetCurrentLocation();
      NextToken();
      continue;
    }
    break;
  }
  model::TPascalType* owner = nullptr;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    const std::string name = parts[i].second ? parts[i].first + "<>" : parts[i].first;
    const int id = model::InternLower(name);
    bool member = false;
    model::TPascalType* next = i == 0 ? model::AsType(Finder().FindSymbol(id, member)) : Finder().FindMemberType(id, owner);
    // Nested types are declared at module level in this simplified form.
    if (!next && i > 0) next = model::AsType(Finder().FindSymbol(id, member));
    owner = next;
    if (!owner) break;
  }
  if (parts.size() > 1 && !owner) SyntaxError(146);
  const std::string& name = parts.back().first;
  const int name_id = model::InternLower(parts.back().second ? name + "<>" : name);
  // In section 2, outside any routine, a plain name is a declaration without a body. It gets a new
  // element without a lookup, so a second overload is not mistaken for the first.
  const bool heading_only = !owner && Context.GetSection() == 2 && Context.GetFrameCount() == 0;

  model::TAbsSubprog* sub = heading_only ? nullptr : FindDeclaredRoutine(owner, name_id, CountParameters());
  const bool create = sub == nullptr;
  if (create) {
    if (owner) {
      const TMemberKind mk = kind == 5    ? TMemberKind::kConstructor
                             : kind == 10 ? TMemberKind::kDestructor
                             : kind == 15 ? TMemberKind::kOperator
                             : is_function ? TMemberKind::kMethodFunction
                                           : TMemberKind::kMethodProcedure;
      // A method implemented without a declaration in its type is added here as a public member,
      // so its body still has an element to belong to.
      sub = model::AsSubprog(ObjectHandler->AddMember(mk, owner, name, Context.GetScope(), loc, 27, class_method));
    } else if (is_function || kind == 5) {
      sub = ObjectHandler->AddFunction(name, loc);
    } else {
      sub = ObjectHandler->AddProcedure(name, loc);
    }
    NoteDeclaredRoutine(owner, sub);
    // A nested routine is visible in its enclosing body from here on.
    Finder().CommitLocals();
  }
  // The owner is the current class while the heading and body are read. Each way out of this
  // method that returns normally has to put the previous class back.
  model::TPascalType* outer_class = Context.GetCurrentClass();
  if (owner) Context.SetCurrentClass(owner);
  bool forward_or_external = false;
  if (heading_only) {
    Finder().EnterLocalScope(sub);
    ParseHeadingTail(sub, is_function, true, forward_or_external);
    Finder().LeaveLocalScope();
    Context.SetCurrentClass(outer_class);
    Context.Advance = false;
    return;
  }
  // Entered before the heading is read, so that the parameters land in the routine's own scope;
  // the commit after the heading comes before the body is parsed.
  EnterSubprogram(sub, create);
  ParseHeadingTail(sub, is_function, create, forward_or_external);
  Finder().CommitLocals();
  // No body follows, so the routine is left again at once. It is not registered as implemented
  // here, which lets FindDeclaredRoutine match a forward routine to its later body.
  if (forward_or_external) {
    LeaveSubprogram(true);
    Context.SetCurrentClass(outer_class);
    Context.Advance = false;
    return;
  }
  ParseLocalDeclarationsAndBody(sub, heading);
  Context.SetCurrentClass(outer_class);
}

// Reads local sections in whatever order they come until "begin" or "asm" starts the body. Each
// section leaves the word that ended it current, and the next round dispatches on that word.
void TCodeParser::ParseLocalDeclarationsAndBody(model::TAbsSubprog* sub, model::TCodeLocation heading) {
  for (;;) {
    if (Is(TLexKind::kEof)) SyntaxError(232);
    const int code = Is(TLexKind::kIdentifier) ? Keyword() : 0;
    switch (code) {
      case kw::kVar:
        Context.SetScope(22);
        ParseVarSection();
        continue;
      case kw::kThreadvar:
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
        continue;
      case kw::kFunction:
      case kw::kProcedure:
      case kw::kConstructor:
      case kw::kDestructor: {
        const int kind = code == kw::kFunction ? 3 : code == kw::kProcedure ? 4 : code == kw::kConstructor ? 5 : 10;
        ParseSubprogram(kind, false);
        // A nested routine with a body ends on the token after its "end" with Advance set, so that
        // token is consumed here. One that was just a heading has already consumed its semicolon
        // and clears Advance.
        if (Context.Advance) NextToken();
        continue;
      }
      case kw::kBegin: {
        // The implementation is registered at the heading, not at "begin", and before the
        // statements are parsed. The check keeps a routine already implemented from being
        // registered again.
        if (!sub->IsImplemented()) RefRegistrator->RegisterImplementation(heading, sub);
        RecordBody(sub, GetCurrentLocation().Line);
        ParseModuleBlockStatements(false);
        if (!IsKw(kw::kEnd)) SyntaxError(232);
        // Closes the EnterSubprogram made in ParseSubprogram. It comes after the check for "end",
        // when the statements have been parsed within the routine's scope.
        LeaveSubprogram(true);
        NextToken();
        Context.Advance = true;
        return;
      }
      case kw::kAsm:
        ParseAsmBody(sub, heading);
        NextToken();
        Context.Advance = true;
        return;
      default:
        // Leftover semicolons and directives between the heading and the body are passed over;
        // anything else is an error.
        if (Is(TLexKind::kSemicolon) || (Is(TLexKind::kIdentifier) && IsHeadingDirective(Text()))) {
          NextToken();
          continue;
        }
        SyntaxError(232);
    }
  }
}

// Parses a routine written inside an expression, starting on its "function" or "procedure" word.
// It has no name and is not recorded as declared, because its body follows at once.
void TCodeParser::AnonymousMethod(bool is_function) {
  const model::TCodeLocation loc = GetCurrentLocation();
  model::TAbsSubprog* sub = is_function ? static_cast<model::TAbsSubprog*>(model::CreateFuncFromPool("", loc, 22))
                                        : model::CreateProcFromPool("", loc, 22);
  // Must come before EnterSubprogram, while the current routine is still the one that contains
  // this method.
  sub->SetEnclosing(Context.GetCurrentSubprogram());
  EnterSubprogram(sub, true);
  NextToken();
  bool ignored = false;
  ParseHeadingTail(sub, is_function, true, ignored);
  Finder().CommitLocals();
  for (;;) {
    if (Is(TLexKind::kEof)) SyntaxError(232);
    if (IsKw(kw::kVar)) {
      ParseVarSection();
    } else if (IsKw(kw::kConst)) {
      ParseConstSection(false);
    } else if (IsKw(kw::kType)) {
      ParseTypeSection();
    } else if (IsKw(kw::kBegin)) {
      NextToken();
      Context.Advance = false;
      // An empty body has "end" right after "begin", and no statement list is started for it.
      if (!IsKw(kw::kEnd)) ParseStatementList();
      break;
    } else {
      SyntaxError(232);
    }
  }
  LeaveSubprogram(true);
  NextToken();
  // The token after "end" belongs to the surrounding expression, for instance a ")" or ",", so the
  // caller must not skip it.
  Context.Advance = false;
}

void TCodeParser::ParseExportsClause() {
  // Scope 22 is the local scope of a routine, where an exports clause is not allowed.
  if (Context.GetScope() == 22) SyntaxError(88);
  for (;;) {
    NextToken();
    if (Is(TLexKind::kEof) || IsReservedWord()) SyntaxError(90);
    // The exported routine is used; its name, index and resident parts are skipped.
    if (model::TAbsBaseElement* e = Is(TLexKind::kIdentifier) ? ParseDesignator(false, nullptr, -1, nullptr) : nullptr)
      AddDirective(e, model::Code(model::TElementDirective::kExports));
    int depth = 0;
    // Commas inside a parameter list do not separate exports. In Foo(A, B: Integer), Bar; the
    // first entry ends at the comma after ")". A semicolon ends the clause and is left for the
    // caller to consume through Advance.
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
