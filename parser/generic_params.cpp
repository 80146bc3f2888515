// Generic parameter and argument lists.
#include <algorithm>
#include <cstdint>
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

int TCodeParser::SkipGenericList() {
  int depth = 0, commas = 0;
  while (!Is(TLexKind::kEof)) {
    if (Is(TLexKind::kLess)) {
      ++depth;
    } else if (Is(TLexKind::kGreater)) {
      if (--depth <= 0) return commas + 1;
    } else if (Is(TLexKind::kComma)) {
      if (depth == 1) ++commas;
    } else if (Is(TLexKind::kIdentifier) && !IsKeywordWord()) {
      bool member = false;
      if (model::TPascalType* t = model::AsType(Finder().FindSymbol(TokenId(), member)))
        RefRegistrator->RegisterTypeReference(GetCurrentLocation(), t);
    }
    NextToken();
  }
  return commas + 1;
}

void TCodeParser::ReadGenericArguments(std::vector<model::TPascalType*>& arguments, std::string& text,
                                       std::vector<model::TPascalType*>* seen, bool in_declaration) {
  int depth = 0;
  text.clear();
  while (!Is(TLexKind::kEof)) {
    text += Text();
    if (Is(TLexKind::kLess)) {
      ++depth;
    } else if (Is(TLexKind::kGreater)) {
      if (--depth <= 0) return;
    } else if (Is(TLexKind::kIdentifier) && IsKw(kw::kString)) {
      if (depth == 1) {
        arguments.push_back(predefined::BuiltInType(GetCompilerTarget() >= options::kDelphi2009
                                                        ? predefined::BuiltInSlot::kBuiltInUnicodeString
                                                        : predefined::BuiltInSlot::kBuiltInAnsiString));
        if (seen) seen->push_back(arguments.back());
      }
    } else if (Is(TLexKind::kIdentifier) && !IsKeywordWord()) {
      if (depth == 1 && PeekIs(TLexKind::kLess) && ReadNestedGenericArgument(arguments, text, seen)) {
        NextToken();
        continue;
      }
      bool member = false;
      model::TAbsBaseElement* found = Finder().FindSymbol(TokenId(), member);
      model::TPascalType* t = model::AsType(found);
      if (t) RefRegistrator->RegisterTypeReference(GetCurrentLocation(), t);
      // TArray<TPointF> of a unit not found: the stand-in it makes is the
      // one a helper declared later for TPointF extends.
      if (!found && in_declaration && depth == 1 && !PeekIs(TLexKind::kDot))
        t = FindOrCreateType(0, Text(), nullptr);
      if (depth == 1 && !PeekIs(TLexKind::kDot)) {
        arguments.push_back(t);
        if (seen) seen->push_back(t);
      }
    }
    NextToken();
  }
}

bool TCodeParser::ReadNestedGenericArgument(std::vector<model::TPascalType*>& arguments, std::string& text,
                                            std::vector<model::TPascalType*>* seen) {
  bool member = false;
  const std::string name(Text());
  model::TPascalType* generic = model::AsType(model::TSymbolFinder::WithGenericArity(
      Finder().FindSymbol(model::InternLower(name + "<>"), member), StatementBuffer->CountGenericTypeParams()));
  if (!generic || !generic->IsGeneric()) return false;
  NestGuard guard(*this);
  RefRegistrator->RegisterTypeReference(GetCurrentLocation(), generic);
  NextToken();
  std::vector<model::TPascalType*> nested, nested_seen;
  std::string nested_text;
  ReadGenericArguments(nested, nested_text, seen ? &nested_seen : nullptr);
  text += nested_text;
  // The list keeps the generic; the instance is what its members are seen as.
  arguments.push_back(generic);
  if (seen)
    seen->push_back(nested.empty() ? generic : GenericInstance(generic, name + nested_text, nested, &nested_seen));
  return true;
}

model::TPascalType* TCodeParser::GenericInstance(model::TPascalType* generic, const std::string& name,
                                                 const std::vector<model::TPascalType*>& arguments,
                                                 const std::vector<model::TPascalType*>* seen) {
  // One instance per distinct argument list in the run, found by its name.
  const int id = model::InternLower(name);
  if (model::TPascalType* found = Finder().FindGenericInstance(generic, id)) {
    // Made while the generic was only forward-declared (IList<T> = interface;
    // named by another type before its full declaration): it is of the kind
    // the declaration gave since.
    const int kind = found->GetTypeKind();
    if (kind != generic->GetTypeKind() && (kind == Code(TPasTypeKind::kForwardInterface) ||
                                           kind == Code(TPasTypeKind::kForwardClass) ||
                                           kind == Code(TPasTypeKind::kForwardDispinterface)))
      found->SetTypeKind(generic->GetTypeKind());
    return found;
  }
  model::TPascalType* instance =
      model::CreateTypeFromPool(name, GetCurrentLocation(), Context.GetScope(), generic->GetTypeKind());
  // The generic's ancestor and members, as they stand now. The members stay
  // the generic's elements, so their references land on the declarations;
  // their types get the arguments when they are seen through the instance.
  if (model::TPascalType* ancestor = generic->GetAncestor()) instance->SetOwnerLink(ancestor);
  model::TMembersDictionary& members = instance->MembersForUpdate();
  auto put = [&members](int id, model::TAbsBaseElement* member) { members.Put(id, member); };
  if (const model::TMembersDictionary* own = generic->GetMembers()) own->ForEach(put);
  // A class operator is called by its operator, never by name: it does not
  // hide a method of its name (V.Add(3) beside class operator Add).
  if (const model::TMembersDictionary* own = generic->GetClassMembers())
    own->ForEach([&members](int id, model::TAbsBaseElement* member) {
      if (!member->IsOperator() || !members.Find(id)) members.Put(id, member);
    });
  if (model::TPascalProperty* p = generic->GetDefaultProperty()) instance->SetDefaultProperty(p);
  instance->SetGenericOrigin(generic);
  instance->CopyInheritedSubstitutions(*generic);
  const std::vector<model::TPascalType*>* placeholders = generic->GetGenericPlaceholders();
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    model::TPascalType* a = arguments[i];
    if (a) instance->AddTypeArgument(a);
    instance->AddSubstitution(placeholders && i < placeholders->size() ? (*placeholders)[i] : nullptr,
                              seen && i < seen->size() ? (*seen)[i] : a);
  }
  // An instance has arguments instead of generic parameters.
  instance->SetGenericParamCount(0);
  // One argument is the element type (TList<Integer>: Integer); else a
  // generic array or pointer type's element, seen through the instance.
  model::TPascalType* element = arguments.size() == 1 && arguments[0]
                                    ? arguments[0]
                                    : instance->Substitute(generic->GetElementType());
  instance->SetElementType(element);
  if (element && model::HasElementTypeKind(instance->GetTypeKind())) {
    // The base of an array or pointer type is its element (so "^" finds it).
    const int kind = instance->GetTypeKind();
    instance->SetTypeElement(element);
    instance->SetTypeKind(kind);
  }
  Run.lists.Types().Add(instance);
  Finder().AddGenericInstance(generic, instance);
  return instance;
}

model::TPascalType* TCodeParser::TypeSeenThrough(model::TPascalType* through, model::TPascalType* type, int depth) {
  if (!through || !type || !through->HasSubstitutions()) return type;
  if (model::TPascalType* direct = through->Substitute(type); direct != type) return direct;
  // An instance whose arguments are placeholders (TList<T>), nested a few levels at most.
  constexpr int kMaxNesting = 8;
  model::TPascalType* generic = type->GetGenericOrigin();
  const int count = type->GetSubstitutionCount();
  if (!generic || count == 0 || depth >= kMaxNesting) return type;
  std::vector<model::TPascalType*> arguments(static_cast<std::size_t>(count));
  bool changed = false;
  for (int i = 0; i < count; ++i) {
    model::TPascalType* a = type->GetSubstitutedArgument(i);
    if (!a) return type;  // an argument not known: no name for the instance
    arguments[static_cast<std::size_t>(i)] = TypeSeenThrough(through, a, depth + 1);
    changed = changed || arguments[static_cast<std::size_t>(i)] != a;
  }
  if (!changed) return type;
  // The name as ReadGenericArguments writes it: TList<TFoo,TBar>.
  std::string name = generic->GetName();
  if (const std::size_t lt = name.find('<'); lt != std::string::npos) name.resize(lt);
  // The word string stands for the target's string type in written
  // argument lists: name it so, or TList<string> would get a twin.
  const model::TPascalType* string_type =
      predefined::BuiltInType(GetCompilerTarget() >= options::kDelphi2009
                                  ? predefined::BuiltInSlot::kBuiltInUnicodeString
                                  : predefined::BuiltInSlot::kBuiltInAnsiString);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    name += i == 0 ? '<' : ',';
    name += arguments[i] == string_type ? std::string("string") : arguments[i]->GetName();
  }
  name += '>';
  return GenericInstance(generic, name, arguments);
}

model::TPascalType* TCodeParser::GenericCallScope(model::TAbsSubprog* method, model::TPascalType* through,
                                                  const std::vector<model::TPascalType*>& arguments,
                                                  const std::string& text) {
  const std::vector<model::TPascalType*>* placeholders = method ? method->GetGenericPlaceholders() : nullptr;
  if (!placeholders) return through;
  std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(method)) + ":" +
                    std::to_string(reinterpret_cast<std::uintptr_t>(through)) + ":" + model::LowerText(text);
  auto [it, inserted] = generic_call_scopes_.try_emplace(std::move(key), nullptr);
  if (!inserted) return it->second;
  // A nameless type outside the run's lists: it only carries substitutions.
  model::TPascalType* scope = model::CreateTypeFromPool("", model::TCodeLocation{}, Context.GetScope(), 0);
  const std::size_t n = std::min(placeholders->size(), arguments.size());
  for (std::size_t i = 0; i < n; ++i) scope->AddSubstitution((*placeholders)[i], arguments[i]);
  if (through) {
    for (int i = 0; i < through->GetSubstitutionCount(); ++i)
      scope->AddInheritedSubstitution(through->GetSubstitutedPlaceholder(i), through->GetSubstitutedArgument(i));
    scope->CopyInheritedSubstitutions(*through);
  }
  it->second = scope;
  return scope;
}

int TCodeParser::ParseGenericParams(std::vector<model::TAbsBaseElement*>& params,
                                    std::vector<model::TPascalType*>* placeholders,
                                    std::vector<std::pair<model::TPascalType*, model::TPascalType*>>* constraints) {
  if (GetCompilerTarget() < options::kDelphi2007Net) SyntaxError(5);
  int count = 0;
  bool constraint = false;  // after ":" up to the next ";"
  // The names of the group before ":": "T, U: TFoo" constrains both.
  std::vector<model::TPascalType*> group;
  NextToken();
  for (;;) {
    if (Is(TLexKind::kEof)) SyntaxError(121);
    if (Is(TLexKind::kGreater)) {
      // "TList<T>=class": the ">" of the list and the "=" of the declaration.
      if (Text() == ">=" && StatementBuffer) {
        StatementBuffer->SplitCurrentGreaterEqual();
        ReadCurrentToken();
      }
      return count;
    }
    if (Is(TLexKind::kIdentifier)) {
      if (!IsKeywordWord()) {
        if (!constraint) {
          // A parameter is a placeholder type of its name.
          ++count;
          params.push_back(FindOrCreateType(0, Text()));
          if (placeholders) placeholders->push_back(model::AsType(params.back()));
          if (model::TPascalType* p = model::AsType(params.back())) group.push_back(p);
          NextToken();
          continue;
        }
        // A constraint is referenced but names no parameter: TFilter<T:
        // TRttiMember> is still TFilter<T>, not an instance of TRttiMember.
        // A class or interface constraint gives the group's parameters its
        // members.
        model::TPascalType* c = ReadTypeName(false);
        if (c && constraints)
          for (model::TPascalType* p : group)
            if (p != c) constraints->emplace_back(p, c);
        continue;
      }
      if (!constraint) {
        ++count;  // a reserved word as a name still counts
        if (placeholders) placeholders->push_back(nullptr);
      }
    } else if (Is(TLexKind::kColon)) {
      constraint = true;
    } else if (Is(TLexKind::kSemicolon)) {
      constraint = false;
      group.clear();
    } else if (Is(TLexKind::kLess)) {
      std::vector<model::TPascalType*> ignored;
      std::string text;
      ReadGenericArguments(ignored, text);
    } else if (!Is(TLexKind::kComma) && !Is(TLexKind::kSlash) && !Is(TLexKind::kStar) && !Is(TLexKind::kPlus) &&
               !Is(TLexKind::kMinus)) {
      SyntaxError(120);
    }
    NextToken();
  }
}


}  // namespace parser
