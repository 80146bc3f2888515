// The scopes a designator's names are seen in: Self, the types a with
// statement opens, and the names that are ambiguous between a with's member
// and an outer declaration or between units.
#include <string>
#include <utility>
#include <vector>

#include "foundation/string_table.h"
#include "model/element_codes.h"
#include "model/element_pools.h"
#include "model/expression_types.h"
#include "model/text_util.h"
#include "options/compiler_targets.h"
#include "parser/code_parser.h"
#include "parser/code_parser_internal.h"
#include "parser/parser_text.h"
#include "predefined/predefined_identifiers.h"
#include "source/keywords.h"
#include "source/source_module_list.h"

namespace parser {

namespace {
using model::TElementFlag;
using source::TStatementMode;
}  // namespace

model::TPascalType* TCodeParser::SelfScope(const DesignatorState& st) {
  // Only the first name of the chain, and only where nothing declares Self.
  if (!st.registered_before || st.after_dot || st.qualifier || Context.IdentifierId() != Known.self_id) return nullptr;
  return Context.GetCurrentClass();
}

void TCodeParser::NoteAmbiguousWithName(int name_id, int with_index, model::TAbsBaseElement* member) {
  const model::TCodeLocation loc = GetCurrentLocation();
  if (!IsReportedLocation(loc)) return;
  const model::TAbsBaseElement* accessing = Context.GetCurrentSubprogram();
  model::TAbsBaseElement* outer = nullptr;
  // An enclosing with's member comes first, then what the name means
  // without any with.
  for (int i = with_index - 1; i >= 0 && !outer; --i)
    if (const model::TPascalType* scope = WithStack.GetEntry(i).ScopeType)
      outer = scope->FindMember(name_id, accessing, Finder().Helpers());
  if (!outer) {
    bool as_member = false;
    outer = Finder().FindSymbol(name_id, as_member);
  }
  // System's names (TObject.Free, Assign) are no program names a reader
  // confuses; a type or unit name is no value.
  if (!outer || outer->IsPredefined() || outer->IsType() || outer->IsModule()) return;
  Run.structures->AmbiguousWithRefs.push_back(model::TAmbiguousWithRef{loc, member, outer});
}

namespace {
// The type a name finally stands for, through aliases of every kind
// ("TDir = Lib.Types.TDir", "TNum = Lib.Types.TNum", "TList2 = TList").
const model::TPascalType* NamedTarget(const model::TPascalType* t) {
  for (int depth = 0; depth < model::kMaxChainLength; ++depth) {
    const model::TPascalType* next = model::FollowAliases(t->AliasTarget());
    if (next == t) break;
    t = next;
  }
  return t;
}

// Each module that includes a file declares its own copy of its names: the
// copies of one line are one declaration, whatever their value.
bool AreIncludeCopies(const model::TAbsBaseElement* a, const model::TAbsBaseElement* b,
                      const source::TSourceModuleList* modules) {
  if (!modules || a->GetClass() != b->GetClass() || a->GetNameId() != b->GetNameId()) return false;
  const model::TCodeLocation x = a->GetLocation(), y = b->GetLocation();
  const source::TSourceModule* mx = modules->GetModule(x.Module);
  const source::TSourceModule* my = modules->GetModule(y.Module);
  if (!mx || !my || mx->GetLineFileIndex(x.Line) <= 0 || my->GetLineFileIndex(y.Line) <= 0) return false;
  return mx->GetRealLine(x.Line) == my->GetRealLine(y.Line) && mx->GetLineFilePath(x.Line) == my->GetLineFilePath(y.Line);
}

// Two used units' declarations that mean the same to a reader: a type alias
// of the other's type, two types made alike from one type (PDouble = ^Double
// in both), constants of the same value or aliases of one constant (an
// enumeration's value named through its type among them), copies of one
// include-file line, or overloads that Delphi chooses between by their
// parameters, whatever the uses order.
bool AreOneDeclaration(const model::TAbsBaseElement* a, const model::TAbsBaseElement* b,
                       const source::TSourceModuleList* modules) {
  if (a == b) return true;
  if (a->IsType() && b->IsType()) {
    const model::TPascalType* x = NamedTarget(model::AsType(a));
    const model::TPascalType* y = NamedTarget(model::AsType(b));
    if (x == y) return true;
    if (a->GetTypeKind() == b->GetTypeKind() && a->GetTypeElement() && a->GetTypeElement() == b->GetTypeElement())
      return true;
  } else if (a->GetClass() == model::TElementClass::kConstant && b->GetClass() == model::TElementClass::kConstant) {
    const auto* x = static_cast<const model::TPascalConstant*>(a);
    const auto* y = static_cast<const model::TPascalConstant*>(b);
    if (x->AliasTarget() == y->AliasTarget()) return true;  // NoCol = Vt.Types.NoCol
    if (x->HasStoredValue() && x->GetValueTextId() == y->GetValueTextId()) return true;
  } else if (a->IsSubprog() && b->IsSubprog() && a->IsOverload() && b->IsOverload()) {
    return true;
  }
  return AreIncludeCopies(a, b, modules);
}
}  // namespace

void TCodeParser::NoteAmbiguousUnitName(int name_id, model::TAbsBaseElement* taken) {
  const std::vector<model::TAbsBaseElement*>* shadowed = Finder().FindShadowedByUsedUnit(name_id);
  if (!shadowed || taken->IsPredefined() || taken->GetModuleIndex() == ModuleIndex) return;
  const model::TCodeLocation loc = GetCurrentLocation();
  if (!IsReportedLocation(loc)) return;
  model::TAmbiguousUnitRef ref{loc, taken, std::string(Context.IdentifierText()), {}};
  // A type the parse made up for a name of a unit it did not find is no
  // declaration it read: it has no place to show, and what it stands for
  // is not known.
  if (!source::ValidLocation(taken->GetLocation())) return;
  for (model::TAbsBaseElement* other : *shadowed)
    if (other->GetModuleIndex() != taken->GetModuleIndex() && source::ValidLocation(other->GetLocation()) &&
        !AreOneDeclaration(other, taken, Run.modules))
      ref.Others.push_back(other);
  if (!ref.Others.empty()) Run.structures->AmbiguousUnitRefs.push_back(std::move(ref));
}

// A with statement's members come before unit names, as the compiler sees
// "with Top do V.W" with a member V of Top's type and a unit V.
bool TCodeParser::IsKnownNameInWith(int name_id) {
  bool as_member = false;
  return Finder().FindSymbol(name_id, as_member, false, -1, &WithStack) != nullptr;
}

namespace {

// A record or class declared in the code read, with every ancestor so: a
// type the run made up for a name it could not find has no place.
bool AllMembersKnown(const model::TPascalType* t) {
  for (int depth = 0; t && depth < model::kMaxChainLength; ++depth) {
    if (t->IsAlias()) t = t->AliasTarget();
    if (t->IsPredefined()) return t->IsClassKind();  // TObject
    const int kind = t->GetTypeKind();
    if (!source::ValidLocation(t->GetLocation()) || t->HasTypeArguments() || t->GetGenericParamElementCount() > 0)
      return false;
    if (kind == Code(TPasTypeKind::kRecord)) return true;
    if (kind != Code(TPasTypeKind::kClass) && kind != Code(TPasTypeKind::kObject)) return false;
    const model::TPascalType* ancestor = t->GetAncestor();
    if (!ancestor) return true;  // TObject's few members aside
    t = ancestor;
  }
  return false;
}

}  // namespace

bool TCodeParser::WithScopesKnown() const {
  if (WithExpressionsSeen <= 0) return false;
  int found = 0;
  for (int i = 0; i < WithStack.GetCount(); ++i) {
    const model::TWithStack::Entry& e = WithStack.GetEntry(i);
    if (e.Depth != Context.WithDepth) continue;
    if (!AllMembersKnown(e.ScopeType)) return false;
    ++found;
  }
  return found == WithExpressionsSeen;
}

void TCodeParser::ResolveUnitPrefix(DesignatorState& st) {
  st.unit_index = -1;
  std::string prefix;  // past the first name; the first is the context's text
  int offset = 0, last_name = -1;
  // The longest prefix that names a unit, and the name after it: in
  // "Lib.Types.TDir.sdUp" the unit is Lib.Types, whatever follows TDir.
  int unit_index = -1, unit_last_name = -1;
  for (;;) {
    const std::string_view so_far = offset == 0 ? std::string_view(Context.IdentifierText()) : prefix;
    // At a ".": a prefix that names a declaration is no unit. The first part
    // is the identifier, whose id the context has.
    const int id = offset == 0 && !so_far.empty() ? Context.IdentifierId() : foundation::FindStringId(so_far);
    if (offset == 0 && id >= 0 && WithStack.GetCount() == 0) {
      // Without a with the lookup is the one RegOcc makes for the name.
      bool as_member = false;
      if (model::TAbsBaseElement* e = Finder().FindSymbol(id, as_member)) {
        st.looked_up_id = id;
        st.looked_up_as_member = as_member;
        st.looked_up = e;
        break;
      }
    } else if (id >= 0 && (offset == 0 ? IsKnownNameInWith(id) : Finder().IsKnownName(id))) {
      break;
    }
    st.unit_index = GetModuleIndexByName(so_far);
    const source::TToken name = StatementBuffer->PeekTokenAt(offset);
    if (name.Kind != TLexKind::kIdentifier) break;
    if (offset == 0) prefix = Context.IdentifierText();
    prefix += '.';
    prefix += name.Text;
    last_name = offset++;
    if (st.unit_index >= 0) {
      unit_index = st.unit_index;
      unit_last_name = last_name;
    }
    if (StatementBuffer->PeekTokenAt(offset).Kind != TLexKind::kDot) break;
    ++offset;
  }
  st.unit_index = unit_index;
  last_name = unit_last_name;
  if (st.unit_index == -1 || last_name < 0) return;
  Context.PushStatementState(TStatementState::kUnitQualified);
  for (int i = 0; i <= last_name; ++i) NextToken();
  Context.SetIdentifierToken(Text(), TokenId());
  st.name_line = GetCurrentLocation().Line;
  st.pending = true;
  NextToken();
}

void TCodeParser::AddWithScope(model::TAbsBaseElement* element, model::TPascalType* scope_type, bool flag) {
  if (!element) return;
  // The first designator of each with expression gives its scope, not a name
  // in its index or arguments ("with List[I] do", "with TFoo.Create(X) do").
  if (with_scope_counter_ != WithExpressionCounter) {
    with_scope_counter_ = WithExpressionCounter;
    with_scope_designator_ = current_designator_;
  } else if (with_scope_designator_ != current_designator_) {
    return;
  }
  if (!scope_type && !model::AsType(element)) scope_type = element->GetTypeElement();
  const int index = WithStack.IndexOf(Context.WithDepth, WithExpressionCounter);
  if (index < 0) {
    WithStack.Push(element, scope_type, GetCurrentLocation(), flag, WithExpressionCounter, Context.WithDepth);
  } else if (!WithStack.GetEntry(index).Flag && scope_type) {
    WithStack.SetEntry(index, element, flag, scope_type);
  }
}

model::TPascalType* TCodeParser::UnknownTypeCast() {
  const int id = Context.IdentifierId();
  // The word string names no declaration: String(P) is a cast all the same.
  model::TPascalType* type =
      id == Known.string_id ? predefined::BuiltInType(GetCompilerTarget() >= options::kDelphi2009
                                                          ? predefined::BuiltInSlot::kBuiltInUnicodeString
                                                          : predefined::BuiltInSlot::kBuiltInAnsiString)
                            : Run.unknown_type_names.Find(id);
  if (!type) return nullptr;
  // Only T(X) is a cast: a list of arguments is a call.
  bool list = false;
  return ClosingBracketAhead(&list) >= 0 && !list ? type : nullptr;
}

model::TPascalType* TCodeParser::UnknownGenericCast() {
  const int id = model::FindLowerId(std::string(Context.IdentifierText()) + "<>");
  model::TPascalType* type = id >= 0 ? Run.unknown_type_names.Find(id) : nullptr;
  if (!type || !StatementBuffer) return nullptr;
  // The token after the type arguments opens one operand: T<X>(A, B) is no cast.
  const int end = StatementBuffer->GenericListEnd();
  if (end < 0 || StatementBuffer->PeekTokenAt(end).Kind != TLexKind::kLParen) return nullptr;
  int depth = 0;
  for (int i = end; i < StatementBuffer->BufferedCount(); ++i) {
    const TLexKind k = StatementBuffer->PeekTokenAt(i).Kind;
    if (k == TLexKind::kNone || k == TLexKind::kEof || k == TLexKind::kSemicolon) return nullptr;
    if (k == TLexKind::kLParen || k == TLexKind::kLBracket) ++depth;
    else if ((k == TLexKind::kRParen || k == TLexKind::kRBracket) && --depth == 0) return type;
    else if (k == TLexKind::kComma && depth == 1) return nullptr;
  }
  return nullptr;
}

}  // namespace parser
