// The variable a designator names parts of: set through a method call or a
// field write on it, read or handed over inside an argument of a routine
// whose parameters are not known.
#include <utility>

#include "model/element_codes.h"
#include "parser/code_parser.h"
#include "parser/code_parser_internal.h"

namespace parser {

using model::TElementFlag;

void TCodeParser::NoteValueOwner(DesignatorState& st, model::TAbsBaseElement* e, int references_before) {
  if (st.first_name) {
    // R.Clear or Items[I].Clear: R and Items are the variable. A value or
    // const parameter is left out: a method that only reads (R.IsEmpty)
    // would make it a parameter that is set.
    st.value_owner = nullptr;
    if (Context.GetParseMode() != TParseMode::kStatements || !(Is(TLexKind::kDot) || Is(TLexKind::kLBracket)) ||
        !e->IsPascalVariable() || !HoldsPartsByValue(e->GetTypeKind()) ||
        e->GetReferenceCount() == references_before)
      return;
    if (e->IsParameter()) {
      const int kind = e->GetParamKind();
      if (kind != Code(TParamKind::kVar) && kind != Code(TParamKind::kOut) && kind != Code(TParamKind::kUntypedVar) &&
          kind != Code(TParamKind::kUntypedOut))
        return;
    }
    st.value_owner = e;
    st.value_owner_ref = e->GetReferenceCount() - 1;
    return;
  }
  // A member of the variable's part: a record field of record type goes on
  // (R.Inner.Clear); a method of the record or object gets Self by
  // reference, as a var argument, and a property written calls its setter
  // so; both may set the variable. Class methods and static ones get no Self.
  model::TAbsBaseElement* owner = std::exchange(st.value_owner, nullptr);
  const model::TPascalType* through = model::FollowAliases(st.through);
  if (!through || (through->GetTypeKind() != Code(TPasTypeKind::kRecord) &&
                   through->GetTypeKind() != Code(TPasTypeKind::kObject)))
    return;
  bool may_set = false;
  if (e->IsSubprog()) {
    may_set = !e->IsClassMethod() && !e->HasDirective(model::TElementDirective::kStatic);
  } else if (e->IsProperty()) {
    may_set = e->GetReferenceCount() > references_before &&
              e->GetReferences()->GetReference(e->GetReferenceCount() - 1).IsSet();
  } else if (const bool at_name = Is(TLexKind::kIdentifier);
             e->IsPascalVariable() && !e->HasFlag(TElementFlag::kClassField) && HoldsPartsByValue(e->GetTypeKind()) &&
             (at_name ? PeekIs(TLexKind::kDot) || PeekIs(TLexKind::kLBracket)
                      : Is(TLexKind::kDot) || Is(TLexKind::kLBracket))) {
    // A member name is registered while it is the current token.
    st.value_owner = owner;
    return;
  } else if (e->IsPascalVariable()) {
    // R.X := 1 sets a part of R: Info.cbSize := SizeOf(Info) before
    // GetMonitorInfo(M, Info) hands over a variable that is set.
    may_set = e->GetReferenceCount() > references_before &&
              e->GetReferences()->GetReference(e->GetReferenceCount() - 1).IsSet();
  }
  if (!may_set || st.value_owner_ref < 0 || st.value_owner_ref >= owner->GetReferenceCount()) return;
  model::TCodeReference& ref = owner->GetReferences()->GetReference(st.value_owner_ref);
  ref.Kinds.Include(model::TCodeReferenceKind::kSet);
  // A set that a branch or a loop may skip, as for any other set.
  if (Context.InIfOrCase() || Context.InLoop()) ref.Kinds.Include(model::TCodeReferenceKind::kInConditional);
}

void TCodeParser::NoteArgumentOwnerMember(DesignatorState& st, const model::TAbsBaseElement* e) {
  model::TAbsBaseElement* owner = std::exchange(st.argument_owner, nullptr);
  if (e->IsPascalVariable() && !e->IsProperty() && !e->HasFlag(TElementFlag::kClassField)) {
    // A member name is registered while it is the current token.
    const bool at_name = Is(TLexKind::kIdentifier);
    auto next_is = [&](TLexKind k) { return at_name ? PeekIs(k) : Is(k); };
    const int kind = e->GetTypeKind();
    if (next_is(TLexKind::kDot) || next_is(TLexKind::kLBracket)) {
      // R.Inner.X or R.Items[I].X: a part of R again; what follows tells.
      // R.Obj.X and R.List[I].X go on through a reference; R.Name[1] is a
      // part of the field R holds.
      if (next_is(TLexKind::kDot) ? HoldsPartsByValue(kind) : IsArrayKind(kind)) {
        st.argument_owner = owner;
        return;
      }
      if (next_is(TLexKind::kLBracket) && !ReachesItemByReference(kind)) return;
    } else if (!next_is(TLexKind::kCaret)) {
      // R.Left: the field, a part of R, is what the routine gets; R.Next^
      // is what R.Next points to.
      return;
    }
  }
  // A property, a method, or a field that holds a reference and is read to
  // reach further: R is read, no routine gets it as a var argument.
  MarkArgumentOwnerRead(owner, st.argument_owner_ref);
}

void TCodeParser::NoteArgumentOwnerItem(DesignatorState& st, bool part_by_value, const model::TPascalType* item) {
  // Arr[I] alone is what the routine gets, a part of Arr; so is a part of
  // it (Arr[I].Left, Arr[I].Inner.X) with Arr a static array of records.
  const bool dot = PeekIs(TLexKind::kDot), caret = PeekIs(TLexKind::kCaret);
  if (!dot && !caret && !PeekIs(TLexKind::kLBracket)) return;
  // Ptrs[I]^.X, Objs[I].Name and Lists[I][J] go on through the item's
  // reference; a dynamic array's items are no parts of the variable.
  item = model::FollowAliases(item);
  const bool by_reference = item && model::IsReferenceTypeKind(item->GetTypeKind());
  if (caret || by_reference || (dot && !part_by_value))
    MarkArgumentOwnerRead(std::exchange(st.argument_owner, nullptr), st.argument_owner_ref);
}

void TCodeParser::MarkArgumentOwnerRead(model::TAbsBaseElement* owner, int ref_index) {
  if (ref_index < 0 || ref_index >= owner->GetReferenceCount()) return;
  model::TCodeReference& ref = owner->GetReferences()->GetReference(ref_index);
  ref.Kinds.Exclude(model::TCodeReferenceKind::kUnknownParamArgument);
  ref.Kinds.Include(model::TCodeReferenceKind::kRead);
}

}  // namespace parser
