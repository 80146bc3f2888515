// Type sections and type definitions, with the fix-ups of forward classes
// and of pointers declared before their target.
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

void TCodeParser::ParseTypeSection() {
  Context.BeginModulePart(TParseMode::kDeclarations);
  Context.PushDeclState(TDeclState::kTypeSection);
  // A forward class is completed in its own section.
  ForwardTypes.Clear();
  ParseSectionEntries(246, &TCodeParser::ParseTypeDeclaration);
  Context.PopDeclState(TDeclState::kTypeSection);
}

model::TPascalType* TCodeParser::ReadTypeName(bool make_instance,
                                              std::vector<model::TPascalType*>* heritage_arguments) {
  // Token texts are views into the module's text, which outlives the parse.
  const std::string_view first = Text();
  std::string_view last = first;
  // The tokens' name ids spare interning the names again (-1: not known).
  const int first_id = TokenId();
  int last_id = first_id;
  model::TCodeLocation loc = GetCurrentLocation();
  bool dotted = false;
  // The names before the last one ("V", "Vt.Types"), which may name a unit.
  std::string prefix;
  // Each name with its place, for a path of owner types (TOuter.TInner).
  struct TPathName {
    std::string_view text;
    int id;
    model::TCodeLocation loc;
  };
  std::vector<TPathName> path{{first, first_id, loc}};
  const auto path_id = [](const TPathName& part) { return part.id >= 0 ? part.id : model::InternLower(part.text); };
  NextToken();
  while (Is(TLexKind::kDot) && PeekIs(TLexKind::kIdentifier)) {
    if (!prefix.empty()) prefix += '.';
    prefix += last;
    NextToken();
    last = Text();
    last_id = TokenId();
    loc = GetCurrentLocation();
    path.push_back({last, last_id, loc});
    dotted = true;
    NextToken();
  }
  // The owner named with type arguments: TMap<K, V>.PNode.
  int owner_arity = 0;
  int generic = 0;
  std::string arguments_text;
  std::vector<model::TPascalType*> arguments, seen;
  const bool generic_arguments =
      Is(TLexKind::kLess) && StatementBuffer && StatementBuffer->ScanGenericArgumentList(generic);
  if (Is(TLexKind::kLess) && !generic_arguments) CheckGenericScanBound();
  if (generic_arguments) {
    // A heritage list makes no instance, not even of a nested argument.
    ReadGenericArguments(arguments, arguments_text, make_instance ? &seen : nullptr, true);
    NextToken();
    // A type nested in a generic instance: TMap<K, V>.PNode.
    if (Is(TLexKind::kDot) && PeekIs(TLexKind::kIdentifier)) {
      owner_arity = path.size() == 1 ? generic : -1;  // none for Unit.TMap<K, V>.PNode
      while (Is(TLexKind::kDot) && PeekIs(TLexKind::kIdentifier)) {
        NextToken();
        last = Text();
        last_id = TokenId();
        loc = GetCurrentLocation();
        path.push_back({last, last_id, loc});
        NextToken();
      }
      generic = 0;
      dotted = true;
      make_instance = false;
      prefix.clear();  // the names before the instance's are no unit
    }
  } else {
    generic = 0;
  }
  // A generic's name carries "<>"; a plain name is used as written.
  std::string generic_name;
  if (generic > 0) generic_name = std::string(last) + "<>";
  const std::string_view name = generic > 0 ? std::string_view(generic_name) : last;
  const int name_id = generic == 0 && last_id >= 0 ? last_id : model::InternLower(name);
  bool member = false;
  model::TAbsBaseElement* found = nullptr;
  // A type nested in a named owner type (TOwner.TNested, TOwner<K, V>.PN) is
  // the owner's member, not a namesake elsewhere (PNode = THelper.PNode), and
  // the name uses each owner it passes through.
  if (dotted && owner_arity >= 0) {
    std::vector<model::TPascalType*> owners;
    const int outer_id = owner_arity > 0 ? model::InternLower(std::string(first) + "<>") : path_id(path.front());
    model::TPascalType* owner = model::AsType(
        model::TSymbolFinder::WithGenericArity(Finder().FindTypeSymbol(outer_id, member), owner_arity));
    for (std::size_t i = 1; owner && i + 1 < path.size(); ++i) {
      owners.push_back(owner);
      owner = Finder().FindMemberType(path_id(path[i]), owner);
    }
    if (model::TPascalType* nested = model::AsType(
            model::TSymbolFinder::WithGenericArity(Finder().FindMemberType(name_id, owner), generic))) {
      owners.push_back(owner);
      for (std::size_t i = 0; i < owners.size(); ++i) RefRegistrator->RegisterTypeReference(path[i].loc, owners[i]);
      found = nested;
    }
  }
  // V.TRec names the type of unit V, unless V is declared here: in
  // "TRec = V.TRec" a plain lookup would find the type being declared. Of
  // a unit not found (Classes.TStack in a class TStack) it is a type the
  // run does not know, never a namesake of another unit.
  const int first_lookup_id = first_id >= 0 ? first_id : model::InternLower(first);
  bool of_unit = false;
  if (!found && !prefix.empty() && !Finder().IsKnownName(first_lookup_id)) {
    std::vector<std::string_view> names;
    for (const TPathName& part : path) names.push_back(part.text);
    std::size_t n = 0;  // the names the unit takes
    const int unit = UnitOfNamePath(names, n);
    of_unit = unit != -1;
    if (unit >= 0 && n + 1 == path.size()) {
      found = Finder().FindSymbol(name_id, member, false, unit);
    } else if (unit >= 0) {
      // Unit.TOwner.TNested: a type nested in the unit's type.
      std::vector<model::TPascalType*> owners{model::AsType(Finder().FindSymbol(path_id(path[n]), member, false, unit))};
      for (std::size_t i = n + 1; owners.back() && i + 1 < path.size(); ++i)
        owners.push_back(Finder().FindMemberType(path_id(path[i]), owners.back()));
      if (owners.back()) found = Finder().FindMemberType(name_id, owners.back());
      if (found)
        for (std::size_t i = 0; i < owners.size(); ++i) RefRegistrator->RegisterTypeReference(path[n + i].loc, owners[i]);
    }
  }
  if (!found && !of_unit) found = Finder().FindTypeSymbol(name_id, member);
  found = model::TSymbolFinder::WithGenericArity(found, generic);
  model::TPascalType* t = model::AsType(found);
  if (!t && of_unit && !found) return UnknownQualifiedType(name);
  if (!t && dotted) {
    // A nested type: TOuter.TInner.
    const int outer_id = first_id >= 0 ? first_id : model::InternLower(first);
    if (model::TPascalType* outer = model::AsType(Finder().FindTypeSymbol(outer_id, member)))
      t = model::AsType(model::TSymbolFinder::WithGenericArity(Finder().FindMemberType(name_id, outer), generic));
  }
  if (t) {
    RefRegistrator->RegisterTypeReference(loc, t);
    if (generic > 0 && make_instance && t->IsGeneric())
      return GenericInstance(t, std::string(last) + arguments_text, arguments, &seen);
    if (generic > 0 && heritage_arguments && t->IsGeneric()) *heritage_arguments = std::move(arguments);
    return t;
  }
  // Not a type: what the name was found as decides, not a second lookup.
  return FindOrCreateType(0, name, found);
}

void TCodeParser::ReadProceduralParamTypes() {
  // The parameters make no elements (a procedural type has no body), but
  // the types they name are used: procedure(Action: THookAction).
  int depth = 1;
  NextToken();
  for (;;) {
    if (Is(TLexKind::kEof)) SyntaxError(2);
    if (Is(TLexKind::kLParen) || Is(TLexKind::kLBracket)) {
      ++depth;
    } else if ((Is(TLexKind::kRParen) || Is(TLexKind::kRBracket)) && --depth == 0) {
      return;
    } else if (depth == 1 && Is(TLexKind::kColon)) {
      NextToken();
      if (IsKw(kw::kArray) && PeekIsKw(kw::kOf)) {
        NextToken();
        NextToken();
      }
      if (Is(TLexKind::kIdentifier) && !IsReservedWord()) {
        ReadTypeName(false);
        continue;  // at the token after the name
      }
      continue;
    }
    NextToken();
  }
}

void TCodeParser::InheritGenericArguments(model::TPascalType* type, model::TPascalType* ancestor,
                                          const std::vector<model::TPascalType*>& arguments) {
  if (!type || !ancestor || type == ancestor) return;
  type->CopyInheritedSubstitutions(*ancestor);
  const std::vector<model::TPascalType*>* placeholders = ancestor->GetGenericPlaceholders();
  if (!placeholders) return;
  const std::size_t n = std::min(placeholders->size(), arguments.size());
  for (std::size_t i = 0; i < n; ++i) type->AddInheritedSubstitution((*placeholders)[i], arguments[i]);
}

model::TPascalType* TCodeParser::HeritageTarget(model::TPascalType* named) {
  return named && named->IsAlias() ? const_cast<model::TPascalType*>(named->AliasTarget()) : named;
}

void TCodeParser::LinkAncestor(model::TPascalType* type, model::TPascalType* named,
                               const std::vector<model::TPascalType*>& arguments) {
  model::TPascalType* base = HeritageTarget(named);
  if (!base || base == type) return;
  model::TPascalType* origin = base->GetGenericOrigin();
  if (base != named && origin && origin != base && origin != type) {
    // An alias of an instance (TBase = TList<TFoo>) stands for what
    // class(TList<TFoo>) names: the generic, seen with the instance's arguments.
    type->SetOwnerLink(origin);
    InheritGenericArguments(type, origin, {});
    for (int i = 0; i < base->GetSubstitutionCount(); ++i)
      type->AddInheritedSubstitution(base->GetSubstitutedPlaceholder(i), base->GetSubstitutedArgument(i));
    return;
  }
  type->SetOwnerLink(base);
  InheritGenericArguments(type, base, arguments);
}

void TCodeParser::ParseSingleAncestor(model::TPascalType* type) {
  NextToken();
  if (Is(TLexKind::kIdentifier)) {
    std::vector<model::TPascalType*> arguments;
    if (model::TPascalType* base = ReadTypeName(false, &arguments); base && base != type)
      LinkAncestor(type, base, arguments);
  }
  if (Is(TLexKind::kRParen)) NextToken();
}

namespace {
// Library classes that descend from TPersistent, which Classes declares
// under {$M+}: known by name, as their units are often not found.
bool IsPersistentRootName(std::string_view name) {
  static constexpr std::string_view kNames[] = {
      "tpersistent",    "tinterfacedpersistent", "tcomponent", "tcontrol",     "twincontrol", "tgraphiccontrol",
      "tcustomcontrol", "tcustomform",           "tform",      "tcustomframe", "tframe",      "tdatamodule",
      "tcollection",    "tcollectionitem",       "tstrings",   "tgraphic",     "tbasicaction", "taction"};
  for (std::string_view n : kNames)
    if (SameTextAscii(name, n)) return true;
  return false;
}
}  // namespace

void TCodeParser::NoteTypeInfo(model::TPascalType* type) {
  constexpr int kTypeInfo = Code(model::TElementDirective::kTypeInfo);
  bool on = Module.TypeInfoOnAt(GetCurrentLocation().Line);
  if (!on) {
    const model::TPascalType* ancestor = type->GetAncestor();
    if (ancestor) ancestor = ancestor->AliasTarget();
    on = ancestor && ancestor != type &&
         (ancestor->HasDirective(model::TElementDirective::kTypeInfo) || IsPersistentRootName(ancestor->GetName()));
  }
  if (on) type->AddDirective(kTypeInfo);
}

void TCodeParser::ResolvePointerForwards(model::TPascalType* type, std::string_view name) {
  if (pointer_forwards_.empty()) return;
  auto it = pointer_forwards_.find(model::InternLower(name));
  if (it == pointer_forwards_.end()) return;
  std::vector<model::TPascalType*> pointers = std::move(it->second);
  pointer_forwards_.erase(it);
  for (auto p = pointers.rbegin(); p != pointers.rend(); ++p) {
    model::TPascalType* pointer = *p;
    if (!pointer || pointer == type) continue;
    const int kind = pointer->GetTypeKind();
    pointer->SetTypeElement(type);
    pointer->SetTypeKind(kind);
    pointer->SetElementType(type);
    RefRegistrator->RegisterTypeReference(pointer->GetLocation(), type);
  }
}

void TCodeParser::RememberRunType(model::TPascalType* type, std::string_view name) {
  const std::string& unit = Module.GetQualifiedName();
  model::TRememberedTypes& run = model::RememberedTypes();
  if (SameTextAscii(unit, "Classes") || SameTextAscii(unit, "System.Classes")) {
    if (SameTextAscii(name, "TList")) run.TList = type;
    else if (SameTextAscii(name, "TStringList")) run.TStringList = type;
  } else if ((SameTextAscii(unit, "Controls") || SameTextAscii(unit, "Vcl.Controls")) && SameTextAscii(name, "TControl")) {
    run.TControl = type;
  }
}

void TCodeParser::ParseTypeDeclaration() {
  const model::TCodeLocation loc = GetCurrentLocation();
  const std::string name(Text());
  const int token_id = TokenId();
  NextToken();
  int generic = 0;
  std::vector<model::TAbsBaseElement*> generic_params;
  std::vector<model::TPascalType*> placeholders;
  std::vector<std::pair<model::TPascalType*, model::TPascalType*>> constraints;
  if (Is(TLexKind::kLess)) {
    generic = ParseGenericParams(generic_params, &placeholders, &constraints);
    NextToken();
  }
  if (!Is(TLexKind::kEqual)) SyntaxError(246);
  const int id = generic == 0 && token_id >= 0 ? token_id : model::InternLower(generic > 0 ? name + "<>" : name);
  // A generic of this name and another number of type parameters, which
  // the new one hides in the name's slot.
  model::TPascalType* other_arity = nullptr;
  if (generic > 0) {
    bool member = false;
    other_arity = model::AsType(Finder().FindSymbol(id, member));
  }
  model::TPascalType* t = TakeForwardType(id, generic);
  if (t) {
    t->SetLocation(loc);
  } else {
    t = ObjectHandler->AddType(generic > 0 ? name + "<>" : name, loc, 0, id);
    if (generic > 0) t->SetGenericParamCount(generic);
    RememberRunType(t, name);
  }
  if (other_arity && other_arity->IsGeneric() && other_arity->GetGenericParamCount() != generic)
    t->SetOtherArity(other_arity);
  if (t->GetGenericParamElementCount() == 0) {
    for (model::TAbsBaseElement* p : generic_params)
      if (p) t->AddGenericParam(p);
    if (!t->GetGenericPlaceholders())
      for (model::TPascalType* p : placeholders) t->AddGenericPlaceholder(p);
    if (!t->GetGenericConstraints())
      for (const auto& [p, c] : constraints) t->AddGenericConstraint(p, c);
  }
  last_declared_type_ = t;
  ResolvePointerForwards(t, name);
  model::TPascalType* outer = Context.DeclaringType;
  Context.DeclaringType = t;
  // "= type Integer" makes a type of its own; "= Integer" another name.
  const bool distinct = PeekIsKw(kw::kType);
  model::TPascalType* result = ParseTypeDefinition(t, true);
  Context.DeclaringType = outer;
  if (result && result != t) {
    if (!distinct) t->SetNamedType(result);
    t->SetTypeElement(result);
    t->SetTypeKind(result->GetTypeKind());
    const int kind = result->GetTypeKind();
    if (kind == Code(TPasTypeKind::kClass) || kind == Code(TPasTypeKind::kDispinterface) ||
        kind == Code(TPasTypeKind::kInterface) || kind == Code(TPasTypeKind::kObject) ||
        kind == Code(TPasTypeKind::kRecord))
      t->Flags().Include(TElementFlag::kTypeAlias);
    t->SetElementType(result->GetElementType());
  }
  // "end library;" of a class or interface: here the reserved word is a hint.
  while (IsHintWord(*this) || IsKw(kw::kLibrary)) {
    NextToken();
    if (Is(TLexKind::kString)) NextToken();
  }
  ParseProceduralDirectives(t, true);
  // A local type is seen by the declarations after it ("type TRec = ...;
  // const C: TRec = (...)" in a routine), as a unit's types are.
  Finder().CommitLocals();
  Context.Advance = Is(TLexKind::kSemicolon);
}

bool TCodeParser::IsProceduralDirectiveAhead(bool type_section) {
  const source::TToken word = PeekToken();
  if (word.Kind != TLexKind::kIdentifier || !IsProceduralTypeDirective(word.Text)) return false;
  // Directive words are no reserved words: "var P: procedure; Stdcall: Integer;"
  // declares a variable Stdcall. A type is declared by "=" or "<" (in a var
  // section "=" gives the initial value: "P: procedure; stdcall = nil").
  const TLexKind after = StatementBuffer->PeekTokenAt(1).Kind;
  if (after == TLexKind::kColon || after == TLexKind::kComma) return false;
  return !type_section || (after != TLexKind::kEqual && after != TLexKind::kLess);
}

void TCodeParser::ParseProceduralDirectives(model::TPascalType* type, bool type_section) {
  while (Is(TLexKind::kSemicolon) && IsProceduralDirectiveAhead(type_section)) {
    NextToken();
    // "cdecl varargs": the words may also follow each other without ";".
    while (Is(TLexKind::kIdentifier) && !IsReservedWord() && IsProceduralTypeDirective(Text())) {
      if (const int code = model::DirectiveCodeOfWord(Text()); code >= 0) AddDirective(type, code);
      NextToken();
    }
  }
}

void TCodeParser::ParseHelperHeading(model::TPascalType* helper) {
  // "class helper (TBaseHelper) for TFoo": a helper may extend another helper.
  if (Is(TLexKind::kLParen)) {
    NextToken();
    if (Is(TLexKind::kIdentifier))
      if (model::TPascalType* base = HeritageTarget(ReadTypeName(false)); base && base != helper)
        helper->SetOwnerLink(base);
    if (Is(TLexKind::kRParen)) NextToken();
  }
  if (IsKw(kw::kFor) || SameTextAscii(Text(), "for")) NextToken();
  if (model::TPascalType* helped = ReadTypeName()) {
    // The stand-ins' shared lists first: the helped one's has it then.
    if (!helped->IsDeclaredInProject() && !helped->IsPredefined()) {
      Run.helped_placeholders.Add(ModuleIndex, helped->GetNameId(), helped);
      ShareStandInHelper(helped, helper);
    }
    model::TPascalType::AddHelper(helped, helper);
  }
}

model::TPascalType* TCodeParser::ParseTypeDefinition(model::TPascalType* declared, bool in_type_section) {
  NestGuard guard(*this);
  (void)in_type_section;
  NextToken();
  // "type of TFoo", like "class of TFoo", is a class reference.
  const bool type_of = IsKw(kw::kType) && PeekIsKw(kw::kOf);
  if (IsKw(kw::kType) && !type_of) NextToken();
  if (IsKw(kw::kPacked)) NextToken();
  auto make = [&](TPasTypeKind kind) {
    if (declared) {
      declared->SetTypeKind(Code(kind));
      return declared;
    }
    // Only an anonymous record gets a name and a place in the run's types.
    const bool record = kind == TPasTypeKind::kRecord;
    const std::string name = record ? "@T" + Context.NextSerialText() : std::string();
    model::TPascalType* t = model::CreateTypeFromPool(name, GetCurrentLocation(), Context.GetScope(), Code(kind));
    if (record) Run.lists.Types().Add(t);
    return t;
  };
  auto with_base = [](model::TPascalType* t, model::TPascalType* base, TPasTypeKind kind) {
    if (base && base != t) t->SetTypeElement(base);
    t->SetTypeKind(Code(kind));
    // Arrays, sets, typed files and pointers: the base is the element type.
    if (model::HasElementTypeKind(Code(kind)) && base != t) t->SetElementType(base);
    return t;
  };
  Context.Advance = false;
  if (type_of) {
    NextToken();
    NextToken();
    // "type of" names a type by a word; of the reserved words only "interface".
    if (!Is(TLexKind::kIdentifier)) SyntaxError(234);
    if (IsKw(kw::kInterface)) {
      ExpectSemicolon();
      return make(TPasTypeKind::kClassRef);
    }
    if (IsReservedWord()) SyntaxError(233);
    model::TPascalType* base = ReadTypeName();
    return with_base(make(TPasTypeKind::kClassRef), base, TPasTypeKind::kClassRef);
  }
  if (IsKw(kw::kClass)) {
    if (PeekIsKw(kw::kOf)) {
      NextToken();
      NextToken();
      model::TPascalType* base = ReadTypeName();
      return with_base(make(TPasTypeKind::kClassRef), base, TPasTypeKind::kClassRef);
    }
    if (PeekIs(TLexKind::kSemicolon)) {
      NextToken();
      model::TPascalType* t = make(TPasTypeKind::kForwardClass);
      if (declared) ForwardTypes.Add(declared);
      return t;
    }
    model::TPascalType* t = make(TPasTypeKind::kClass);
    NextToken();
    if (Is(TLexKind::kIdentifier) && SameTextAscii(Text(), "helper") &&
        (PeekIsText("for") || PeekIs(TLexKind::kLParen))) {
      NextToken();
      ParseHelperHeading(t);
    }
    while (Is(TLexKind::kIdentifier) && (SameTextAscii(Text(), "abstract") || SameTextAscii(Text(), "sealed")))
      NextToken();
    if (Is(TLexKind::kLParen)) {
      NextToken();
      bool first = true;
      while (Is(TLexKind::kIdentifier)) {
        std::vector<model::TPascalType*> arguments;
        model::TPascalType* base = ReadTypeName(false, &arguments);
        if (base && base != t) {
          if (first && base->GetTypeKind() != Code(TPasTypeKind::kInterface)) {
            LinkAncestor(t, base, arguments);
          } else if (model::TPascalType* intf = HeritageTarget(base); intf != t) {
            // As for a generic interface named with arguments, the generic
            // is what an alias of its instance lists.
            if (intf != base && intf->GetGenericOrigin() && intf->GetGenericOrigin() != t)
              intf = intf->GetGenericOrigin();
            model::TPascalType::AddInterface(t, intf);
          }
        }
        first = false;
        if (!Is(TLexKind::kComma)) break;
        NextToken();
      }
      if (Is(TLexKind::kRParen)) NextToken();
    }
    NoteTypeInfo(t);
    if (Is(TLexKind::kSemicolon)) {
      // "TAccess = class(TBase);": a class that only opens TBase's protected members.
      if (t->GetAncestor()) Run.structures->ExpressionTypes.BodilessClasses.push_back(t);
      return t;
    }
    ParseStructuredBody(t, Code(TPasTypeKind::kClass));
    NextToken();
    return t;
  }
  if (IsKw(kw::kRecord) || IsKw(kw::kObject)) {
    const TPasTypeKind kind = IsKw(kw::kRecord) ? TPasTypeKind::kRecord : TPasTypeKind::kObject;
    model::TPascalType* t = make(kind);
    NextToken();
    if (Is(TLexKind::kIdentifier) && SameTextAscii(Text(), "helper") &&
        (PeekIsText("for") || PeekIs(TLexKind::kLParen))) {
      if (kind == TPasTypeKind::kRecord && GetCompilerTarget() < options::kDelphi2005) SyntaxError(205);
      NextToken();
      ParseHelperHeading(t);
    }
    if (kind == TPasTypeKind::kObject && Is(TLexKind::kLParen)) ParseSingleAncestor(t);
    ParseStructuredBody(t, Code(kind));
    NextToken();
    return t;
  }
  if (IsKw(kw::kInterface) || IsKw(kw::kDispinterface)) {
    const bool disp = IsKw(kw::kDispinterface);
    if (PeekIs(TLexKind::kSemicolon)) {
      NextToken();
      // Like a forward class, the full declaration further down completes
      // this type: one interface, not two.
      model::TPascalType* t = make(disp ? TPasTypeKind::kForwardDispinterface : TPasTypeKind::kForwardInterface);
      if (declared) ForwardTypes.Add(declared);
      return t;
    }
    const TPasTypeKind kind = disp ? TPasTypeKind::kDispinterface : TPasTypeKind::kInterface;
    model::TPascalType* t = make(kind);
    NextToken();
    if (Is(TLexKind::kLParen)) ParseSingleAncestor(t);
    if (Is(TLexKind::kLBracket)) {
      // ['{...}'] gives the interface a GUID; a two-character string is none.
      // A GUID is never inherited: an interface without its own has none.
      if (PeekIs(TLexKind::kString)) {
        const std::string guid = UnquotePascalString(PeekToken().Text);
        if (guid.size() > 2 && guid.front() == '{' && guid.back() == '}') t->Flags().Include(TElementFlag::kGuidMark);
      }
      ReadBracketedText();
      NextToken();
    }
    ParseStructuredBody(t, Code(kind));
    NextToken();
    return t;
  }
  if (IsKw(kw::kArray)) {
    TPasTypeKind kind = TPasTypeKind::kDynamicArray;
    std::vector<model::TIndexRange> static_ranges;
    NextToken();
    if (Is(TLexKind::kLBracket)) {
      // "[," (no bounds) is a dynamic array of the .NET targets only.
      std::vector<model::TIndexRange> ranges;
      // A ".." between named bounds empties the names being declared, so
      // that a subrange bound gives them no type; the array type still must.
      auto declared_names = Context.DeclaredNames;
      if (PeekIs(TLexKind::kComma)) {
        RequireTargetIn({options::kDelphi2005Net, options::kDelphi2006Net, options::kDelphi2007Net});
      } else {
        kind = TPasTypeKind::kStaticArray;
        ranges = ReadIndexRanges();
      }
      ParseExpression(TExpressionMode::kIndex, nullptr, nullptr, -1);
      NextToken();
      Context.DeclaredNames = std::move(declared_names);
      static_ranges = std::move(ranges);
    }
    model::TPascalType* element = nullptr;
    if (IsKw(kw::kOf)) {
      if (PeekIsKw(kw::kConst)) {
        NextToken();
        NextToken();
      } else {
        element = ParseTypeDefinition(nullptr, false);
      }
    }
    model::TPascalType* t = with_base(make(kind), element, kind);
    if (!static_ranges.empty() && t != element) t->SetIndexRanges(std::move(static_ranges));
    return t;
  }
  if (IsKw(kw::kSet)) {
    NextToken();
    model::TPascalType* base = IsKw(kw::kOf) ? ParseTypeDefinition(nullptr, false) : nullptr;
    return with_base(make(TPasTypeKind::kSet), base, TPasTypeKind::kSet);
  }
  if (IsKw(kw::kFile)) {
    if (PeekIsKw(kw::kOf)) {
      if (IsDotNetTarget(GetCompilerTarget())) SyntaxError(136);
      NextToken();
      model::TPascalType* base = ParseTypeDefinition(nullptr, false);
      return with_base(make(TPasTypeKind::kTypedFile), base, TPasTypeKind::kTypedFile);
    }
    NextToken();
    return make(TPasTypeKind::kUntypedFile);
  }
  if (IsKw(kw::kString)) {
    NextToken();
    if (Is(TLexKind::kLBracket)) {
      ReadBracketedText();
      NextToken();
      return declared ? make(TPasTypeKind::kShortString)
                      : predefined::BuiltInType(predefined::BuiltInSlot::kBuiltInShortString);
    }
    // The target's string type: UnicodeString from Delphi 2009 on, ShortString
    // before Delphi 2.
    const int target = GetCompilerTarget();
    const TPasTypeKind kind = target >= options::kDelphi2009 ? TPasTypeKind::kUnicodeString
                              : target < options::kDelphi2   ? TPasTypeKind::kShortString
                                                             : TPasTypeKind::kAnsiString;
    model::TPascalType* type =
        predefined::BuiltInType(kind == TPasTypeKind::kUnicodeString ? predefined::BuiltInSlot::kBuiltInUnicodeString
                                : kind == TPasTypeKind::kShortString ? predefined::BuiltInSlot::kBuiltInShortString
                                                                     : predefined::BuiltInSlot::kBuiltInAnsiString);
    if (!type) type = predefined::GetTypeAndKind("string").type;
    if (declared) return with_base(declared, type, kind);
    // Without a predefined element the kind still reaches the declared names.
    return type ? type : make(kind);
  }
  if (Is(TLexKind::kCaret)) {
    NextToken();
    model::TPascalType* pointer = make(TPasTypeKind::kPointer);
    model::TPascalType* base = nullptr;
    if (Is(TLexKind::kIdentifier)) {
      bool member = false;
      if (!IsReservedWord() && !PeekIs(TLexKind::kDot) && !PeekIs(TLexKind::kLess) &&
          !Finder().FindSymbol(TokenId(), member)) {
        // The target is declared later in the section: fixed up there.
        pointer_forwards_[model::InternLower(Text())].push_back(pointer);
        NextToken();
      } else {
        base = ReadTypeName();
      }
    }
    return with_base(pointer, base, TPasTypeKind::kPointer);
  }
  if (Is(TLexKind::kLParen)) {
    model::TPascalType* t = make(TPasTypeKind::kEnumeration);
    std::uint64_t ordinal = 0;
    bool valued = false;  // "(a = 1, b = 4)": ordinals are not positions
    // Under {$SCOPEDENUMS ON} the values are named through the type only.
    const bool scoped = Module.ScopedEnumsOnAt(GetCurrentLocation().Line);
    if (scoped) t->SetScopedEnum();
    NextToken();
    while (Is(TLexKind::kIdentifier)) {
      Context.SetIdentifierToken(Text(), TokenId());
      model::TPascalConstant* c =
          ObjectHandler->AddConstant(Text(), GetCurrentLocation(), Code(TPasTypeKind::kEnumeration),
                                     Context.IdentifierId(), !scoped);
      c->SetTypeElement(t);
      c->SetTypeKind(Code(TPasTypeKind::kEnumeration));
      c->Flags().Include(TElementFlag::kEnumValue);
      c->SetOrdinalValue(ordinal++);
      t->AddEnumConstant(c);
      NextToken();
      if (Is(TLexKind::kEqual)) {
        valued = true;
        RequireMinTarget(options::kDelphi6);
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
    if (!valued && ordinal > 0) t->SetIndexRanges({{0, static_cast<std::int64_t>(ordinal) - 1}});
    if (Is(TLexKind::kRParen)) NextToken();
    return t;
  }
  const bool reference = Is(TLexKind::kIdentifier) && SameTextAscii(Text(), "reference") &&
                         GetCompilerTarget() >= options::kDelphi2009 && PeekIsText("to");
  if (reference) {
    NextToken();
    NextToken();
  }
  if (IsKw(kw::kProcedure) || IsKw(kw::kFunction)) {
    const bool is_function = IsKw(kw::kFunction);
    model::TPascalType* t = make(TPasTypeKind::kProcedural);
    if (reference) t->SetMethodReference();
    NextToken();
    // The heading runs to the first token that can follow a type.
    for (;;) {
      if (Is(TLexKind::kEof)) SyntaxError(173);
      if (Is(TLexKind::kLParen)) {
        ReadProceduralParamTypes();
        NextToken();
      } else if (Is(TLexKind::kColon)) {
        if (!is_function) SyntaxError(171);
        ParseTypeDefinition(nullptr, false);
      } else if (IsKw(kw::kOf)) {
        RequireMinTarget(options::kDelphi1);
        NextToken();
        if (IsKw(kw::kObject)) t->SetMethodPointer();
        NextToken();
      } else if (Is(TLexKind::kIdentifier) && !IsReservedWord() && IsProceduralTypeDirective(Text())) {
        // winapi has no directive of its own (stdcall or cdecl by platform).
        if (const int code = model::DirectiveCodeOfWord(Text()); code >= 0) AddDirective(t, code);
        NextToken();
      } else if (Is(TLexKind::kIdentifier) || Is(TLexKind::kSemicolon) || Is(TLexKind::kEqual) ||
                 Is(TLexKind::kRParen) || Is(TLexKind::kLBracket)) {
        return t;
      } else {
        SyntaxError(172);
      }
    }
  }
  if (Is(TLexKind::kIdentifier) && !IsReservedWord()) {
    model::TPascalType* t = ReadTypeName();
    // A subrange whose bound starts with a name or a call: Low(T)..Pred(C).
    bool call = false;
    if (Is(TLexKind::kLParen)) {
      ReadParenthesizedText();
      NextToken();
      call = true;
    }
    if (Is(TLexKind::kDotDot) || Is(TLexKind::kPlus) || Is(TLexKind::kMinus) || Is(TLexKind::kStar) ||
        Is(TLexKind::kSlash) || call) {
      if (!Is(TLexKind::kSemicolon)) ParseConstantValue();
      return make(TPasTypeKind::kSubrange);
    }
    return t;
  }
  if (Is(TLexKind::kInteger) || Is(TLexKind::kString) || Is(TLexKind::kMinus) || Is(TLexKind::kPlus)) {
    // "0..9": the bounds as the index ranges read them (the current token is the first).
    std::vector<model::TIndexRange> range = ReadSubrangeAhead();
    int depth = 0;
    while (!Is(TLexKind::kEof)) {
      if (Is(TLexKind::kLParen) || Is(TLexKind::kLBracket)) ++depth;
      else if ((Is(TLexKind::kRParen) || Is(TLexKind::kRBracket)) && depth > 0) --depth;
      else if (depth == 0 && (Is(TLexKind::kSemicolon) || Is(TLexKind::kRParen) || Is(TLexKind::kRBracket) ||
                              Is(TLexKind::kComma) || Is(TLexKind::kEqual) || IsKw(kw::kOf)))
        break;
      NextToken();
    }
    model::TPascalType* t = make(TPasTypeKind::kSubrange);
    if (range.size() == 1 && range.front().Low <= range.front().High) t->SetIndexRanges(std::move(range));
    return t;
  }
  SyntaxError(231);
}

}  // namespace parser
