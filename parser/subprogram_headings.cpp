// Subprogram headings: member headings, parameter lists, directives, and the
// matching of an implementation heading to its declaration.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/string_table.h"
#include "foundation/text_hash.h"
#include "model/element_codes.h"
#include "model/element_pools.h"
#include "model/text_util.h"
#include "model/run_queries.h"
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

namespace {

// A member of the type or its nearest ancestor having one; for a subprogram name,
// only a function or only a procedure.
model::TAbsBaseElement* FindSubprogUpwards(const model::TPascalType* type, int name_id, bool is_function) {
  auto fits = [&](model::TAbsBaseElement* m) { return m && m->IsSubprog() && m->IsFunction() == is_function; };
  for (int depth = 0; type && depth < 64; ++depth, type = model::AsType(type->GetOwnerLink())) {
    for (const model::TMembersDictionary* members : {type->GetMembers(), type->GetClassMembers()})
      if (model::TAbsBaseElement* m = members ? members->Find(name_id) : nullptr; fits(m)) return m;
  }
  return nullptr;
}

// One token's text folded into a signature hash. An identifier of up to 16
// bytes carries the hash of its folded text already; another short token
// (punctuation, mostly) is hashed here the way the tokenizer hashes one, so
// equal texts in any letter case hash alike.
std::uint64_t AddSignatureToken(std::uint64_t hash, const source::TToken& t) {
  namespace th = foundation::text_hash_detail;
  std::uint64_t text = t.Hash;
  if (text == 0) {
    const std::size_t n = t.Text.size();
    if (n <= foundation::TStringTable::kShortText) {
      std::uint64_t lo, hi;
      th::LoadShort(t.Text.data(), n, lo, hi);
      text = foundation::HashPacked(th::FoldWord(lo), th::FoldWord(hi), n);
    } else {
      text = foundation::HashIdentifier(t.Text);
    }
  }
  return th::Mix(hash ^ text, 0x9E3779B97F4A7C15ULL) + 1;
}

}  // namespace

int TCodeParser::QualifiedGenericNameEnd() {
  if (!StatementBuffer || !PeekIs(TLexKind::kLess)) return -1;
  int depth = 0;
  for (int i = 0; i < StatementBuffer->BufferedCount(); ++i) {
    const source::TToken& t = StatementBuffer->PeekTokenAt(i);
    if (t.Kind == TLexKind::kNone || t.Kind == TLexKind::kEof || t.Kind == TLexKind::kSemicolon) return -1;
    if (t.Kind == TLexKind::kLess) {
      ++depth;
    } else if (t.Kind == TLexKind::kGreater && --depth == 0) {
      return StatementBuffer->PeekTokenAt(i + 1).Kind == TLexKind::kDot ? i : -1;
    }
  }
  return -1;
}

void TCodeParser::AddMethodResolution(const model::TPascalType* owner, int interface_name_id, bool is_function,
                                      int own_name_id, int method_name_id) {
  const auto* interfaces = owner->GetInterfaces();
  if (!interfaces) return;
  // A generic interface is listed as its instance (IRunner<Integer>) or
  // itself; the clause names it by its generic, whose methods the instances
  // share, or through an alias the class lists.
  bool member = false;
  const model::TPascalType* aliased = model::AsType(Finder().FindSymbol(interface_name_id, member));
  if (aliased) aliased = aliased->AliasTarget();
  const auto named = [interface_name_id, aliased](const model::TPascalType* i) {
    const model::TPascalType* generic = i->GetGenericOrigin();
    return i == aliased || i->GetNameId() == interface_name_id ||
           (generic && generic->GetNameId() == interface_name_id);
  };
  for (const model::TPascalType* i : *interfaces) {
    if (!i || !named(i)) continue;
    if (model::TAbsBaseElement* method = FindSubprogUpwards(i, method_name_id, is_function))
      MethodResolutions.push_back({own_name_id, is_function, method});
    return;
  }
}

void TCodeParser::ResolveMethodResolutions(const model::TPascalType* type) {
  // The mark keeps the method from being taken as never used.
  for (const TMethodResolution& r : MethodResolutions)
    if (model::TAbsBaseElement* own = FindSubprogUpwards(type, r.own_name_id, r.is_function)) {
      own->Flags().Include(TElementFlag::kImplementsInterface);
      model::TAbsSubprog* own_sub = model::AsSubprog(own);
      model::TAbsSubprog* intf_sub = model::AsSubprog(r.interface_method);
      if (!own_sub || !intf_sub) continue;
      // The clause overrides this class's same-named method linked by name;
      // other classes implementing the interface keep their links.
      std::vector<model::TAbsSubprog*> by_name;
      for (model::TAbsSubprog* s : intf_sub->GetImplementingSubprogs())
        if (s != own_sub && s->GetOwnerType() == type && s->GetImplementedSubprog() == intf_sub) by_name.push_back(s);
      for (model::TAbsSubprog* s : by_name) {
        s->SetImplementedSubprog(nullptr);
        intf_sub->RemoveImplementingSubprog(s);
      }
      own_sub->SetImplementedSubprog(intf_sub);
      intf_sub->AddImplementingSubprog(own_sub);
    }
  MethodResolutions.clear();
}

void TCodeParser::LinkInterfaceImplementation(const model::TPascalType* owner, model::TAbsSubprog* member) {
  if (!owner || !member || !owner->GetInterfaces()) return;
  if (model::TAbsSubprog* intf_sub = model::AsSubprog(model::FindMappedInterfaceMethod(member))) {
    member->SetImplementedSubprog(intf_sub);
    intf_sub->AddImplementingSubprog(member);
  }
}

void TCodeParser::LinkInheritedImplementations(const model::TPascalType* type) {
  if (!type || !type->GetAncestor() || !type->GetInterfaces()) return;
  for (const model::TPascalType* listed : *type->GetInterfaces())
    for (const model::TPascalType* i = listed; i; i = i->GetAncestor()) {
      if (!i->GetMembers()) continue;
      i->GetMembers()->ForEach([&](int name_id, model::TAbsBaseElement* m) {
        model::TAbsSubprog* intf_sub = model::AsSubprog(m);
        if (!intf_sub || m->GetOwnerType() != i) return;
        // Only a method the class inherits: its own ones are linked as declared.
        model::TAbsSubprog* own = model::AsSubprog(type->FindMember(name_id));
        const model::TPascalType* owner = own ? own->GetOwnerType() : nullptr;
        if (!owner || owner == type || !model::TPascalType::InheritsFrom(type, owner)) return;
        own->Flags().Include(TElementFlag::kImplementsInterface);
        if (!own->GetImplementedSubprog()) own->SetImplementedSubprog(intf_sub);
        intf_sub->AddImplementingSubprog(own);
      });
    }
}

model::TAbsSubprog* TCodeParser::ParseMemberHeading(model::TPascalType* owner, int keyword, int visibility,
                                                    bool class_member) {
  const bool is_function = keyword == kw::kFunction || keyword == kw::kOperator;
  NextToken();
  if (!Is(TLexKind::kIdentifier)) SyntaxError(92);
  // A generic interface is named with its arguments: function IRunner<T>.Run = DoRun;
  const int generic_end = (keyword == kw::kFunction || keyword == kw::kProcedure) ? QualifiedGenericNameEnd() : -1;
  if (PeekIs(TLexKind::kDot) || generic_end >= 0) {
    // A method resolution clause: procedure IFoo.Bar = MyBar;
    const int interface_id = generic_end >= 0 ? model::InternLower(std::string(Text()) + "<>") : TokenId();
    for (int i = 0; i <= generic_end; ++i) NextToken();
    NextToken();
    NextToken();
    if (Is(TLexKind::kIdentifier) && PeekIs(TLexKind::kEqual)) {
      const int method_id = TokenId();
      NextToken();
      NextToken();
      if (Is(TLexKind::kIdentifier) && owner)
        AddMethodResolution(owner, interface_id, is_function, TokenId(), method_id);
    }
    if (!Is(TLexKind::kSemicolon)) SkipToSemicolonAtDepth0();
    NextToken();
    return nullptr;
  }
  const std::string_view plain_name = Text();
  const int name_token_id = TokenId();
  const model::TCodeLocation loc = GetCurrentLocation();
  NextToken();
  int generic = 0;
  std::vector<model::TAbsBaseElement*> generic_params;
  std::vector<model::TPascalType*> placeholders;
  std::vector<std::pair<model::TPascalType*, model::TPascalType*>> constraints;
  if (Is(TLexKind::kLess)) {
    generic = ParseGenericParams(generic_params, &placeholders, &constraints);
    NextToken();
  }
  const bool is_operator = keyword == kw::kOperator ||
                           (keyword == kw::kFunction && class_member && IsCompilerOperatorName(plain_name));
  const TMemberKind mk = keyword == kw::kConstructor  ? TMemberKind::kConstructor
                         : keyword == kw::kDestructor ? TMemberKind::kDestructor
                         : is_operator                ? TMemberKind::kOperator
                         : is_function                ? TMemberKind::kMethodFunction
                                                      : TMemberKind::kMethodProcedure;
  // A generic method is named with "<>"; a plain one as written.
  std::string generic_name;
  if (generic > 0) generic_name = std::string(plain_name) + "<>";
  const std::string_view name = generic > 0 ? std::string_view(generic_name) : plain_name;
  model::TAbsSubprog* sub = model::AsSubprog(
      ObjectHandler->AddMember(mk, owner, name, Context.GetScope(), loc, visibility, class_member,
                               generic > 0 ? -1 : name_token_id));
  if (generic > 0) sub->SetGenericParamCount(generic);
  for (model::TAbsBaseElement* p : generic_params)
    if (p) sub->AddGenericParam(p);
  if (!sub->GetGenericPlaceholders())
    for (model::TPascalType* p : placeholders) sub->AddGenericPlaceholder(p);
  if (!sub->GetGenericConstraints())
    for (const auto& [p, c] : constraints) sub->AddGenericConstraint(p, c);
  NoteDeclaredRoutine(owner, sub);
  Finder().EnterLocalScope(sub);
  bool ignored = false;
  ParseHeadingTail(sub, is_function, true, ignored, owner);
  Finder().LeaveLocalScope();
  if (owner) ImplyOverloadOfOverride(*owner, sub);
  LinkInterfaceImplementation(owner, sub);
  return sub;
}

void TCodeParser::ImplyOverloadOfOverride(const model::TPascalType& owner, model::TAbsSubprog* sub) {
  // Delphi takes an override of an overloaded method for one of the
  // overloads: it hides none of the ancestor's others (Create; override;
  // leaves an inherited Create(Boolean) callable).
  if (!sub || sub->IsOverload() || !sub->HasDirective(model::TElementDirective::kOverride)) return;
  const model::TPascalType* ancestor = owner.GetAncestor();
  if (!ancestor) return;
  // The nearest level that has the name: its overloads all carry the
  // directive, or it has none.
  const model::TAbsBaseElement* overridden = ancestor->FindOwnMember(sub->GetNameId());
  if (const model::TPascalType* origin = ancestor->GetGenericOrigin(); !overridden && origin)
    overridden = origin->FindOwnMember(sub->GetNameId());
  if (overridden && overridden->IsSubprog() && overridden->IsOverload())
    AddDirective(sub, Code(model::TElementDirective::kOverload));
}

TCodeParser::TRoutineKey TCodeParser::DeclaredRoutineKey(const model::TPascalType* owner, int name_id) const {
  return {owner ? static_cast<const void*>(owner) : static_cast<const void*>(Context.GetCurrentSubprogram()), name_id};
}

void TCodeParser::NoteDeclaredRoutine(model::TPascalType* owner, model::TAbsSubprog* sub) {
  if (!sub) return;
  std::uint64_t signature = 0;
  int param_count = 0;
  const bool has_signature = ScanParameterList(signature, param_count);
  // The parameters are made next: one block of their number.
  if (param_count > 0) sub->ReserveParams(param_count);
  const int index = static_cast<int>(declared_routines_.size());
  declared_routines_.push_back(TDeclaredRoutine{sub, signature, -1, has_signature});
  auto [chain, added] = declared_routine_chains_.try_emplace(DeclaredRoutineKey(owner, sub->GetNameId()), index, index);
  if (!added) {
    declared_routines_[static_cast<std::size_t>(chain->second.second)].next = index;
    chain->second.second = index;
  }
}

model::TAbsSubprog* TCodeParser::FindDeclaredRoutine(model::TPascalType* owner, int name_id, bool class_method) {
  auto it = declared_routine_chains_.find(DeclaredRoutineKey(owner, name_id));
  if (it == declared_routine_chains_.end()) return nullptr;
  // One heading not yet implemented is the answer whatever its parameters:
  // the parameter list is read only to choose among overloads.
  int open = 0;
  model::TAbsSubprog* any = nullptr;
  // A routine whose body is being read is never the one implemented here:
  // a nested routine named like its enclosing one is a routine of its own.
  // "class constructor T.Create" implements the class constructor, never the
  // instance constructor of the same name and parameters, and the other way round.
  const auto taken = [this, class_method](const model::TAbsSubprog* s) {
    return s->IsImplemented() || Context.IsOpenSubprogram(s) ||
           ((s->IsConstructor() || s->IsDestructor()) && s->IsClassMethod() != class_method);
  };
  for (int i = it->second.first; i >= 0 && open < 2; i = declared_routines_[static_cast<std::size_t>(i)].next) {
    model::TAbsSubprog* s = declared_routines_[static_cast<std::size_t>(i)].sub;
    if (taken(s)) continue;
    if (!any) any = s;
    ++open;
  }
  if (open < 2) return any;
  std::uint64_t signature = 0;
  int param_count = 0;
  const bool has_signature = ScanParameterList(signature, param_count);
  // The overload whose parameter list reads the same, else one with as many
  // parameters, else any not yet implemented.
  model::TAbsSubprog* same_count = nullptr;
  for (int i = it->second.first; i >= 0; i = declared_routines_[static_cast<std::size_t>(i)].next) {
    const TDeclaredRoutine& r = declared_routines_[static_cast<std::size_t>(i)];
    model::TAbsSubprog* s = r.sub;
    if (taken(s)) continue;
    if (has_signature && r.has_signature && r.signature == signature) return s;
    if (!same_count && (param_count < 0 || s->GetParamCount() == param_count)) same_count = s;
  }
  return same_count ? same_count : any;
}

bool TCodeParser::ScanParameterList(std::uint64_t& hash, int& count) {
  count = 0;
  if (!Is(TLexKind::kLParen) || !StatementBuffer) return false;
  // An empty list has a hash of its own: no token list leads to it.
  std::uint64_t h = 0x243F6A8885A308D3ULL;
  int depth = 1;
  bool in_default = false;  // default values may be left out of the implementation
  bool expect_name = true;
  for (int offset = 0; offset < source::kMaxStatementTokens; ++offset) {
    const source::TToken t = StatementBuffer->PeekTokenAt(offset);
    if (t.Kind == TLexKind::kNone || t.Kind == TLexKind::kEof) break;
    if (t.Kind == TLexKind::kLParen || t.Kind == TLexKind::kLBracket) {
      ++depth;
    } else if (t.Kind == TLexKind::kRParen || t.Kind == TLexKind::kRBracket) {
      if (--depth == 0) {
        hash = h;
        return true;
      }
    } else if (depth == 1) {
      switch (t.Kind) {
        case TLexKind::kEqual:
          in_default = true;
          expect_name = false;
          break;
        case TLexKind::kSemicolon:
          in_default = false;
          expect_name = true;
          break;
        case TLexKind::kColon:
          expect_name = false;
          break;
        case TLexKind::kIdentifier:
          if (expect_name && t.Keyword != kw::kConst && t.Keyword != kw::kVar && t.Keyword != kw::kOut) ++count;
          break;
        default:
          break;
      }
    }
    if (in_default) continue;
    h = AddSignatureToken(h, t);
  }
  count = -1;
  return false;
}

void TCodeParser::ParseParameterList(model::TAbsSubprog* sub, bool create) {
  (void)sub;
  NextToken();
  if (Is(TLexKind::kRParen) && Run.structures->EmptyParameterLists)
    Run.structures->EmptyParameterLists->Add(GetCurrentLocation());
  for (;;) {
    if (Is(TLexKind::kEof)) SyntaxError(166);
    if (Is(TLexKind::kRParen)) {
      NextToken();
      return;
    }
    // A parameter may carry several attribute groups, before and after its
    // kind word: "[NotNull][QueryParam('v')] const AValue: string".
    ParseAttributes();
    TParamKind kind = TParamKind::kVal;
    if (IsKw(kw::kConst)) kind = TParamKind::kConst;
    else if (IsKw(kw::kVar)) kind = TParamKind::kVar;
    else if (IsKw(kw::kOut) && PeekIs(TLexKind::kIdentifier)) kind = TParamKind::kOut;
    if (kind != TParamKind::kVal) NextToken();
    ParseAttributes();
    const std::size_t first_name = param_names_.size();
    while (Is(TLexKind::kIdentifier)) {
      param_names_.push_back({Text(), GetCurrentLocation(), TokenId()});
      NextToken();
      if (!Is(TLexKind::kComma)) break;
      NextToken();
    }
    if (param_names_.size() == first_name) SyntaxError(167);
    model::TPascalType* type = nullptr;
    if (Is(TLexKind::kColon)) {
      type = ParseTypeDefinition(nullptr, false);
    } else if (kind == TParamKind::kConst) {
      kind = TParamKind::kUntypedConst;
    } else if (kind == TParamKind::kVar) {
      kind = TParamKind::kUntypedVar;
    } else if (kind == TParamKind::kOut) {
      kind = TParamKind::kUntypedOut;
    }
    void* default_value = nullptr;
    const bool has_default = Is(TLexKind::kEqual);
    if (has_default) {
      const bool feed = create && BeginValueFeed();
      ParseConstantValue();
      if (feed) default_value = EndValueFeed();
    }
    if (create) {
      for (std::size_t i = first_name; i < param_names_.size(); ++i) {
        const TParamName& name = param_names_[i];
        Context.SetIdentifierText(name.text, name.id);
        model::TPascalParameter* p = ObjectHandler->AddParameter(name.location, Code(kind));
        if (type) p->SetTypeElement(type);
        p->SetHasDefaultValue(has_default);
        if (default_value) p->AddValueElement(default_value);
      }
    }
    param_names_.resize(first_name);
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

namespace {

// The heading directives the parser tells apart.
constexpr int kAbstractWord = HeadingDirectiveNumberOf("abstract");
constexpr int kDeprecatedWord = HeadingDirectiveNumberOf("deprecated");
constexpr int kDispidWord = HeadingDirectiveNumberOf("dispid");
constexpr int kDynamicWord = HeadingDirectiveNumberOf("dynamic");
constexpr int kExternalWord = HeadingDirectiveNumberOf("external");
constexpr int kForwardWord = HeadingDirectiveNumberOf("forward");
constexpr int kInlineWord = HeadingDirectiveNumberOf("inline");
constexpr int kMessageWord = HeadingDirectiveNumberOf("message");
constexpr int kOverloadWord = HeadingDirectiveNumberOf("overload");
constexpr int kOverrideWord = HeadingDirectiveNumberOf("override");
constexpr int kReintroduceWord = HeadingDirectiveNumberOf("reintroduce");
constexpr int kVirtualWord = HeadingDirectiveNumberOf("virtual");
static_assert(kAbstractWord >= 0 && kDeprecatedWord >= 0 && kDispidWord >= 0 && kDynamicWord >= 0 &&
              kExternalWord >= 0 && kForwardWord >= 0 && kInlineWord >= 0 && kMessageWord >= 0 &&
              kOverloadWord >= 0 && kOverrideWord >= 0 && kReintroduceWord >= 0 && kVirtualWord >= 0);

}  // namespace

void TCodeParser::CheckMemberDirective(const model::TPascalType* owner, const model::TAbsSubprog* sub, int word) {
  using D = model::TElementDirective;
  const int kind = owner->GetTypeKind();
  const bool class_like =
      kind == Code(TPasTypeKind::kClass) || kind == Code(TPasTypeKind::kObject) || kind == Code(TPasTypeKind::kRecord);
  const bool dispinterface = kind == Code(TPasTypeKind::kDispinterface);
  if (word == kAbstractWord) {
    if (!class_like) SyntaxError(43);
    if (!sub->HasDirective(D::kVirtual) && !sub->HasDirective(D::kDynamic) && !sub->HasDirective(D::kOverride))
      SyntaxError(42);
  } else if (word == kDynamicWord) {
    if (kind != Code(TPasTypeKind::kClass)) SyntaxError(33);
  } else if (word == kVirtualWord) {
    if (!class_like) SyntaxError(48);
  } else if (word == kOverrideWord) {
    if (!class_like) SyntaxError(36);
  } else if (word == kReintroduceWord) {
    if (!class_like) SyntaxError(41);
    if (sub->HasDirective(D::kVirtual) || sub->HasDirective(D::kDynamic)) SyntaxError(40);
  } else if (word == kDispidWord) {
    if (!dispinterface && kind != Code(TPasTypeKind::kInterface)) SyntaxError(31);
  } else if (word == kMessageWord) {
    if (dispinterface) SyntaxError(34);
  } else if (word == kOverloadWord) {
    if (dispinterface) SyntaxError(35);
  }
}

void TCodeParser::ParseHeadingTail(model::TAbsSubprog* sub, bool is_function, bool create,
                                   bool& forward_or_external, const model::TPascalType* owner) {
  forward_or_external = false;
  if (Is(TLexKind::kLParen)) ParseParameterList(sub, create);
  if (Is(TLexKind::kColon)) {
    model::TPascalType* result = ParseTypeDefinition(nullptr, false);
    if (is_function && result && (create || !sub->GetTypeElement())) {
      sub->SetTypeElement(result);
      if (model::TPascalVariable* r = sub->GetResultElement()) r->SetTypeElement(result);
    }
  }
  for (;;) {
    int word = -1;
    if (Is(TLexKind::kSemicolon)) {
      // The word after the ";" is looked up once, before the ";" is passed.
      if (const source::TToken& next = PeekToken(); next.Kind == TLexKind::kIdentifier)
        word = HeadingDirectiveNumber(next);
      NextToken();
      if (word < 0) return;
    } else {
      if (Is(TLexKind::kIdentifier)) word = HeadingDirectiveNumber(Text());
      if (word < 0) return;
    }
    if (owner && sub) CheckMemberDirective(owner, sub, word);
    if (word == kForwardWord || word == kExternalWord) forward_or_external = true;
    // An external routine has its implementation elsewhere, without a body here.
    if (word == kExternalWord && create) sub->SetImplemented(true);
    if (word == kInlineWord) {
      const int target = GetCompilerTarget();
      if (target >= options::kDelphi2 && target <= options::kDelphi8Net) SyntaxError(182);
      if (target < options::kDelphi2) {
        // Inline machine code is the whole body.
        forward_or_external = true;
        NextToken();
        SkipToSemicolonAtDepth0();
        continue;
      }
    }
    const int code = HeadingDirectiveCode(word);
    if (code >= 0) AddDirective(sub, code);
    NextToken();
    // Only these take an argument (library and name, message number, dispatch
    // id, hint text). The others may be followed by another directive without
    // ";" ("cdecl varargs") or, in an anonymous method, by its body.
    if (word == kExternalWord || word == kMessageWord || word == kDispidWord || word == kDeprecatedWord)
      SkipToSemicolonAtDepth0();
  }
}

}  // namespace parser
