// Unit-name matching, assembler blocks and the small constructs the
// designator, statement and declaration parsers share.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "foundation/string_table.h"
#include "foundation/string_utils.h"
#include "model/element_codes.h"
#include "model/namespace_handler.h"
#include "parser/code_parser.h"
#include "parser/code_parser_internal.h"
#include "parser/parser_text.h"
#include "source/keywords.h"

namespace parser {

namespace kw = source::kw;

bool TCodeParser::Matches(std::string_view name, std::string_view name_without_system, std::string_view short_name,
                          std::string_view qualified_name) const {
  if (SameTextAscii(name, short_name)) {
    if (qualified_name.empty()) return true;
    const std::size_t dot = qualified_name.rfind('.');
    const std::string_view ns = dot == std::string_view::npos ? qualified_name : qualified_name.substr(0, dot);
    if (SameTextAscii(ns, model::NamespaceOfUnitName(ModuleName))) return true;
    if (Run.namespaces) {
      for (const std::string& n : Run.namespaces->GetNamespaces())
        if (SameTextAscii(n, ns)) return true;
      for (const std::string& n : Run.namespaces->GetDefaultNamespaces())
        if (SameTextAscii(n, ns)) return true;
    }
  }
  if (!name_without_system.empty() && SameTextAscii(name_without_system, short_name)) return true;
  return !qualified_name.empty() && SameTextAscii(name, qualified_name);
}

bool TCodeParser::MatchesInList(const source::TUsesClause& list, std::string_view name,
                                std::string_view without_system, int& index) const {
  for (int i = 0; i < list.GetCount(); ++i) {
    const int module_index = list.GetModule(i);
    if (module_index == -1 || module_index == 1) {
      if (Matches(name, without_system, "System", "")) {
        index = module_index;
        return true;
      }
      continue;
    }
    const source::TSourceModule* m = Run.modules ? Run.modules->GetModule(module_index) : nullptr;
    if (!m || !m->IsSourceLoaded()) continue;
    const std::string& full = m->GetQualifiedName();
    const std::size_t dot = full.rfind('.');
    const std::string short_name = dot == std::string::npos ? full : full.substr(dot + 1);
    if (Matches(name, without_system, short_name, full)) {
      index = m->GetModuleIndex();
      return true;
    }
  }
  return false;
}

int TCodeParser::GetModuleIndexByName(std::string_view name) const {
  std::string_view without;
  if (name.size() > 7 && SameTextAscii(name.substr(0, 7), "System.")) without = name.substr(7);
  if (Matches(name, without, ModuleName, "")) return ModuleIndex;
  int index = -1;
  if (MatchesInList(Module.IntfUses, name, without, index) && index != -1) return index;
  if (MatchesInList(Module.ImplUses, name, without, index) && index != -1) return index;
  if (SameTextAscii(name, "System")) return 1;
  return -1;
}

bool TCodeParser::NamesUnitNotFound(const source::TUsesClause& list, std::string_view name) const {
  // A unit named with or without its unit scope, whichever way round the
  // clause and the name have it: uses Classes and System.Classes.TStrings,
  // uses Vcl.Forms and Forms.TForm. The run cannot tell the scopes of a
  // unit it did not find.
  const auto scoped = [](std::string_view longer, std::string_view shorter) {
    return longer.size() > shorter.size() + 1 && longer[longer.size() - shorter.size() - 1] == '.' &&
           SameTextAscii(longer.substr(longer.size() - shorter.size()), shorter);
  };
  for (int i = 0; i < list.GetCount(); ++i) {
    const int module_index = list.GetModule(i);
    if (module_index == source::kSystemModule) continue;
    const source::TSourceModule* m = Run.modules ? Run.modules->GetModule(module_index) : nullptr;
    if (m && m->IsSourceLoaded()) continue;
    const std::string_view entry = list.GetName(i);
    if (SameTextAscii(entry, name) || scoped(name, entry) || scoped(entry, name)) return true;
  }
  return false;
}

bool TCodeParser::SharesUnitNotFound(int module_index) const {
  if (module_index == ModuleIndex) return true;
  const source::TSourceModule* other = Run.modules && module_index >= 0 ? Run.modules->GetModule(module_index) : nullptr;
  if (!other) return false;
  for (const source::TUsesClause* list : {&other->IntfUses, &other->ImplUses})
    for (int i = 0; i < list->GetCount(); ++i) {
      const int used_index = list->GetModule(i);
      if (used_index == source::kSystemModule) continue;
      const source::TSourceModule* used = used_index >= 0 ? Run.modules->GetModule(used_index) : nullptr;
      if (used && used->IsSourceLoaded()) continue;
      if (NamesUnitNotFound(Module.IntfUses, list->GetName(i)) || NamesUnitNotFound(Module.ImplUses, list->GetName(i)))
        return true;
    }
  return false;
}

int TCodeParser::GetModuleIndexOfQualifier(std::string_view name) const {
  if (const int index = GetModuleIndexByName(name); index >= 0) return index;
  // A uses clause names an alias's target (WinTypes is Windows).
  for (const auto& [alias, target] : Run.unit_aliases)
    if (SameTextAscii(alias, name)) {
      if (const int index = GetModuleIndexByName(target); index >= 0) return index;
      name = target;
      break;
    }
  if (NamesUnitNotFound(Module.IntfUses, name) || NamesUnitNotFound(Module.ImplUses, name)) return kUnitNotFound;
  return -1;
}

int TCodeParser::UnitOfNamePath(const std::vector<std::string_view>& names, std::size_t& unit_names) const {
  std::string start;
  for (std::size_t n = names.size() - 1; n >= 1; --n) {
    start.clear();
    for (std::size_t i = 0; i < n; ++i) {
      if (i > 0) start += '.';
      start += names[i];
    }
    if (const int unit = GetModuleIndexOfQualifier(start); unit != -1) {
      unit_names = n;
      return unit;
    }
  }
  return -1;
}

void TCodeParser::SkipAsmBlock() {
  // The type whose member a name after "." names (Rec.Field, TFoo.Field).
  const model::TPascalType* scope = nullptr;
  for (;;) {
    NextToken();
    if (Is(TLexKind::kEof)) SyntaxError(80);
    if (IsKw(kw::kEnd)) {
      // "@end" is an assembler label unless a ";" follows it.
      if (Context.PreviousTokenKind() != static_cast<int>(TLexKind::kAt) || PeekIs(TLexKind::kSemicolon)) return;
      continue;
    }
    if (Is(TLexKind::kIdentifier) && TokenId() >= 0) {
      const bool member = scope && Context.PreviousTokenKind() == static_cast<int>(TLexKind::kDot);
      scope = NoteAsmName(member ? scope : nullptr);
    } else if (!Is(TLexKind::kDot)) {
      scope = nullptr;
    }
  }
}

// Assembler reads and writes the names it holds as the code around it
// does: a name that resolves in the scope (a variable, parameter, field,
// constant, type or routine of the project) gets a reference, so that what
// only assembler uses is used. Registers, instructions and labels resolve
// to nothing declared. A variable or field may be set there too, so its
// reference is a set as well: no rule may call it never set.
const model::TPascalType* TCodeParser::NoteAsmName(const model::TPascalType* member_of) {
  model::TAbsBaseElement* e = nullptr;
  if (member_of) {
    e = Finder().FindMemberOf(member_of, TokenId());
  } else {
    bool as_member = false;
    e = Finder().FindSymbol(TokenId(), as_member, false, -1, &WithStack);
  }
  if (!e || e->IsPredefined() || !e->IsDeclaredInProject()) return nullptr;
  const model::TCodeLocation loc = GetCurrentLocation();
  if (model::TPascalType* type = model::AsType(e)) {
    RefRegistrator->RegisterTypeReference(loc, type);
    return type;
  }
  if (e->IsVariable() || e->IsField()) {
    RefRegistrator->RegisterRead(loc, e, {model::TCodeReferenceKind::kSet}, nullptr, Text());
  } else if (e->IsParameter() || e->IsConstant() || (e->IsSubprog() && !e->IsOverload())) {
    RefRegistrator->RegisterRead(loc, e, {}, nullptr, Text());
  } else {
    return nullptr;
  }
  return e->GetTypeElement();
}

void TCodeParser::ParseAsmBody(model::TAbsSubprog* subprog, model::TCodeLocation heading) {
  if (subprog && !subprog->IsImplemented()) {
    RefRegistrator->RegisterImplementation(heading, subprog);
    const std::int32_t line = GetCurrentLocation().Line;
    Module.AsmStartLines.push_back(line);
    Module.AsmEndLines.push_back(line);
    Module.AsmSubprograms.push_back(subprog);
    subprog->AddDirective(model::Code(model::TElementDirective::kAsmBody));
  }
  // A body of its own for the flow, which judges nothing in it: a local of
  // an enclosing routine named here is one whose sets that routine cannot
  // follow.
  BeginFlowBody(subprog);
  Flow.GiveUp();
  SkipAsmBlock();
  EndFlowBody();
  if (subprog && !Module.AsmEndLines.empty() && Module.AsmSubprograms.back() == subprog)
    Module.AsmEndLines.back() = GetCurrentLocation().Line;
  LeaveSubprogram(true);
}

void TCodeParser::ParseAttribute() {
  const bool weak = PeekIsText("weak") || PeekIsText("unsafe");
  Context.PushStatementState(TStatementState::kAttribute);
  const int level = std::exchange(attribute_level_, nesting_ + 1);
  ParseExpression(TExpressionMode::kIndex, nullptr, nullptr, -1);
  attribute_level_ = level;
  Context.PopStatementState(TStatementState::kAttribute);
  if (weak && Is(TLexKind::kRBracket)) weak_attribute_end_ = TokenSerial();
}

model::TAbsSubprog* TCodeParser::AttributeConstructor(const model::TAbsBaseElement* named) {
  const model::TPascalType* type = model::AsType(named);
  model::TAbsSubprog* create = type ? model::AsSubprog(Finder().FindMemberOf(type, Known.create_id)) : nullptr;
  return create && create->IsConstructor() ? create : nullptr;
}

model::TAbsBaseElement* TCodeParser::ParseAttributeName(bool& call_read) {
  const model::TCodeLocation at = GetCurrentLocation();
  attribute_name_serial_ = TokenSerial();
  model::TAbsBaseElement* named = ParseDesignator(false, nullptr, -1, nullptr);
  attribute_name_serial_ = 0;
  call_read = named && ParseAttributeConstructorCall(named, at);
  return named;
}

bool TCodeParser::ParseAttributeConstructorCall(model::TAbsBaseElement* named, model::TCodeLocation at) {
  model::TAbsSubprog* create = AttributeConstructor(named);
  if (!create) return false;
  // The attribute's object is made by its constructor; an overloaded one
  // opens its call here, chosen by the arguments like any other call.
  const int open_calls = OverloadCalls.GetCount();
  RefRegistrator->RegisterRead(at, create, {}, nullptr, {});
  if (OverloadCalls.GetCount() == open_calls) return false;
  // No routine runs it where it is written: no call-graph edge.
  OverloadCalls.Top()->Enclosing = nullptr;
  // Its arguments are separated by commas as any call's.
  Context.PopStatementState(TStatementState::kAttribute);
  ParseCallArguments(create);
  Context.PushStatementState(TStatementState::kAttribute);
  return true;
}

void TCodeParser::ParseSectionAttribute() {
  // "[assembly: Attr(...)]" names the attribute of the program file as a
  // whole; its target word is no expression.
  if (PeekIsText("assembly")) {
    SkipBracketed();
    return;
  }
  ParseAttribute();
}

void TCodeParser::ParseAttributes() {
  while (Is(TLexKind::kLBracket)) {
    ParseAttribute();
    NextToken();
  }
}

namespace {

// A parameter whose argument the routine reaches by reference.
bool ByReference(int kind) {
  using K = model::TParamKind;
  return kind != Code(K::kVal) && kind != Code(K::kNone);
}
bool Writable(int kind) {
  using K = model::TParamKind;
  return kind == Code(K::kVar) || kind == Code(K::kUntypedVar) || kind == Code(K::kOut) ||
         kind == Code(K::kUntypedOut);
}
// A variable as written (A, R.X, P^, L[I]): no call, no operator.
bool IsVariableText(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    // ASCII letters and digits, as isalnum in the C locale the program runs in.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '[' || c == ']' || c == '^';
  });
}

}  // namespace

void TCodeParser::ParseArgumentList(model::TAbsSubprog* called) {
  // The arguments as written, to find one variable passed by reference for
  // two parameters, one of which the routine writes: the writes go through
  // both names. Only for a known routine (an overloaded call waits for its
  // resolution) in reported code.
  const bool watch = called && !called->IsOverload() && IsReported && Context.GetParseMode() == TParseMode::kStatements;
  const model::TCodeLocation at = GetCurrentLocation();
  std::vector<std::pair<std::string, int>> by_reference;  // text, parameter kind
  bool found = false;
  for (int index = 0;; ++index) {
    // Asked here first: most arguments are of no known routine's parameter.
    if (IsReported && called && !called->IsOverload() && index < called->GetParamCount())
      NoteTruncatingCastArgument(called, index);
    const char* start = watch ? CurrentTokenStart() + Text().size() : nullptr;
    ParseExpression(TExpressionMode::kArgument, called, nullptr, index);
    if (watch && !found && index < called->GetParamCount()) {
      const int kind = called->GetParam(index)->GetParamKind();
      if (ByReference(kind)) {
        std::string text = SourceSpanToPrevious(start);
        if (IsVariableText(text)) {
          for (const auto& [other, other_kind] : by_reference)
            if ((Writable(kind) || Writable(other_kind)) && foundation::SameText(other, text)) found = true;
          by_reference.emplace_back(std::move(text), kind);
        }
      }
    }
    if (!(Is(TLexKind::kComma) && Context.Advance)) break;
  }
  if (found && IsReportedLocation(at)) Run.structures->SameArgumentCalls->Add(at);
}

void TCodeParser::ParseAbsoluteClause() {
  for (auto& d : Context.DeclaredNames)
    if (d.Element) d.Element->AddDirective(model::Code(model::TElementDirective::kAbsolute));
  Context.DeclaredNames.clear();
  NextToken();
  if (Is(TLexKind::kInteger)) {
    NextToken();
    if (Is(TLexKind::kColon)) {
      NextToken();
      NextToken();
    }
  } else if (Is(TLexKind::kIdentifier)) {
    if (model::TAbsBaseElement* e = ParseDesignator(false, nullptr, -1, nullptr))
      e->Flags().Include(model::TElementFlag::kUsedByParser);
  } else {
    SyntaxError(74);
  }
  Context.Advance = false;
}

namespace {

// Values that fill a pointer-sized word: a 32-bit cast of one cuts it on a
// 64-bit target.
bool IsPointerSizedKind(int kind) {
  using K = model::TPasTypeKind;
  for (K k : {K::kPointer, K::kPAnsiChar, K::kPWideChar, K::kClass, K::kClassRef, K::kInterface, K::kProcedural,
              K::kDynamicArray, K::kAnsiString, K::kUnicodeString, K::kWideString})
    if (kind == Code(k)) return true;
  return false;
}

bool Is32BitIntegerKind(int kind) {
  return kind == Code(model::TPasTypeKind::kInteger) || kind == Code(model::TPasTypeKind::kCardinal);
}

bool Is64BitKind(int kind) {
  using K = model::TPasTypeKind;
  return kind == Code(K::kInt64) || kind == Code(K::kUInt64) || IsPointerSizedKind(kind);
}

}  // namespace

void TCodeParser::NoteTruncatingCastArgument(model::TAbsSubprog* called, int index) {
  // "Integer(Self)", "Longint(@Buf)" or "Cardinal(P)" as the whole argument
  // of a 64-bit parameter: the cast keeps the low 32 bits of a 64-bit value.
  if (!called || called->IsOverload() || index >= called->GetParamCount()) return;
  const model::TPascalParameter* param = called->GetParam(index);
  if (!param || !Is64BitKind(param->GetTypeKind())) return;
  const source::TToken cast = StatementBuffer->PeekTokenAt(0);
  if (cast.Kind != TLexKind::kIdentifier || StatementBuffer->PeekTokenAt(1).Kind != TLexKind::kLParen) return;
  int at = 2;
  const bool address = StatementBuffer->PeekTokenAt(at).Kind == TLexKind::kAt;
  if (address) ++at;
  const source::TToken value = StatementBuffer->PeekTokenAt(at);
  const source::TToken close = StatementBuffer->PeekTokenAt(at + 1);
  const source::TToken after = StatementBuffer->PeekTokenAt(at + 2);
  if (value.Kind != TLexKind::kIdentifier || close.Kind != TLexKind::kRParen ||
      (after.Kind != TLexKind::kComma && after.Kind != TLexKind::kRParen))
    return;
  // Only a 64-bit target has pointers wider than 32 bits.
  const int native = foundation::FindStringId("NativeInt");
  const model::TPascalType* native_type = native >= 0 ? Finder().FindType(native) : nullptr;
  if (!native_type || native_type->GetTypeKind() != Code(model::TPasTypeKind::kInt64)) return;
  const int cast_id = foundation::FindStringId(cast.Text);
  const model::TPascalType* cast_type = cast_id >= 0 ? Finder().FindType(cast_id) : nullptr;
  if (!cast_type || !Is32BitIntegerKind(cast_type->GetTypeKind())) return;
  if (!address) {
    const int value_id = foundation::FindStringId(value.Text);
    bool as_member = false;
    const model::TAbsBaseElement* e = value_id >= 0 ? Finder().FindSymbol(value_id, as_member) : nullptr;
    if (!e || e->IsType() || !IsPointerSizedKind(e->GetTypeKind())) return;
  }
  const model::TCodeLocation loc{value.Line, ModuleIndex};
  if (!IsReportedLocation(loc)) return;
  // No parentheses in the text: a report line names its source line in its
  // last pair of them.
  Run.structures->TruncatingCasts.push_back({loc, std::string(address ? "@" : "") + std::string(value.Text) +
                                                      " cast to " + std::string(cast.Text) + " for " +
                                                      param->GetName()});
}

void TCodeParser::NoteBooleanComparison() {
  const source::TToken next = PeekToken();
  if (next.Kind != TLexKind::kIdentifier) return;
  const int id = foundation::FindStringId(next.Text);
  if ((id == Known.true_id || id == Known.false_id) && IsReportedLocation(GetCurrentLocation()))
    Run.structures->BooleanComparisons->Add(GetCurrentLocation());
}

}  // namespace parser
