// Designators: every name of code goes through here, is resolved through the
// module's symbol finder and gets one reference through the registrator.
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

// Items[I: Integer]: TItem, whose item the index gives.
bool IsArrayProperty(const model::TAbsBaseElement* e) {
  return e->IsProperty() && static_cast<const model::TPascalProperty*>(e)->GetArrayElementType();
}

bool IsOperatorToken(TLexKind k) {
  switch (k) {
    case TLexKind::kPlus: case TLexKind::kMinus: case TLexKind::kStar: case TLexKind::kSlash:
    case TLexKind::kLess: case TLexKind::kGreater:
      return true;
    default:
      return false;
  }
}

// A variable of a type the run never saw declared, or of another name for
// one (TValue = Rtti.TValue with Rtti not found).
bool OfTypeNeverSeen(const model::TAbsBaseElement* e) {
  if (!e->IsPascalVariable() || e->GetTypeKind() != Code(TPasTypeKind::kSimple)) return false;
  const model::TPascalType* type = model::FollowAliases(e->GetTypeElement());
  return type && !type->IsPredefined() && !type->IsDeclaredInProject();
}

// The type a pointer type points to; the type itself for other types.
model::TPascalType* Dereferenced(model::TPascalType* type) {
  if (!type) return nullptr;
  const int k = type->GetTypeKind();
  if (k == Code(TPasTypeKind::kPAnsiChar) || k == Code(TPasTypeKind::kPWideChar) || k == Code(TPasTypeKind::kPointer))
    return type->GetTypeElement();
  return nullptr;
}

// Delphi's extended syntax reaches a member through a typed pointer without
// "^": P.Field is P^.Field when P points to a record, object or class.
model::TPascalType* MemberScopeOf(model::TPascalType* type) {
  if (!type || type->GetTypeKind() != Code(TPasTypeKind::kPointer)) return type;
  // PNode = THelper.PN: another name of a pointer type points where it does.
  const model::TPascalType* pointer = model::FollowAliases(type);
  model::TPascalType* target = pointer->GetTypeElement();
  return target && target != pointer ? target : type;
}
}  // namespace

void TCodeParser::PushElementScope(DesignatorState& st, model::TAbsBaseElement* e) {
  model::TPascalType* scope = nullptr;
  if (model::TPascalType* t = model::AsType(e)) {
    scope = t;
  } else if (e->IsFunction()) {
    e->Flags().Include(TElementFlag::kResultUsed);
    // Find.Key with a function of a pointer type: as for a variable.
    scope = MemberScopeOf(TypeSeenThrough(st.through, e->GetTypeElement()));
  } else if (e->IsConstructor()) {
    // TFoo.Create makes a TFoo even when TObject declares Create, and
    // TBox<TFoo>.Create makes the instance, not the generic.
    scope = st.through ? st.through : e->GetOwnerType();
  } else if (!e->IsSubprog()) {
    scope = MemberScopeOf(TypeSeenThrough(st.through, e->GetTypeElement()));
  }
  e->Flags().Include(TElementFlag::kUsedAsQualifier);
  if (model::AsType(e)) LastQualifierType = model::AsType(e);
  st.member_scope = scope;
  st.scope_known = scope != nullptr;
  Context.PushExpressionType(scope);
}

void TCodeParser::EndCallBeforeSelector(DesignatorState& st) {
  const int depth = std::exchange(st.opened_call, 0);
  if (depth == 0 || depth != OverloadCalls.GetCount() || !st.current ||
      !(st.current->IsFunction() || st.current->IsConstructor()))
    return;
  // The result is what the selector reaches into.
  if (TOverloadCallNote* note = TopOverloadCallNote(st.current)) note->result_used = true;
  else return;
  if (model::TAbsSubprog* chosen = ResolveOverloadCall(true)) {
    st.current = chosen;
    st.object = chosen;
  }
}

namespace {
// Every overload of the routine needs an argument, so naming it without
// one cannot call it.
bool NeedsArguments(const model::TAbsSubprog* sub) {
  auto needs = [](const model::TAbsSubprog* s) {
    return s->GetParamCount() > 0 && !s->GetParam(0)->HasDefaultValue();
  };
  constexpr int kMaxOverloads = 4096;  // a chain is never this long
  int n = 0;
  for (const model::TAbsSubprog* s = sub; s && n < kMaxOverloads; s = s->GetPrevOverload(), ++n)
    if (!needs(s)) return false;
  for (const model::TAbsSubprog* s = sub->GetNextOverload(); s && n < kMaxOverloads; s = s->GetNextOverload(), ++n)
    if (!needs(s)) return false;
  return n < kMaxOverloads;
}

// A value assigned to the target has a procedural type: the target's own,
// or its element type for an array (Table[I] := F).
bool TakesProceduralValue(model::TAbsBaseElement& target) {
  if (!target.IsArrayKind()) return target.GetTypeKind() == Code(TPasTypeKind::kProcedural);
  const model::TAbsTypedElement* typed = model::AsTyped(&target);
  const model::TPascalType* item = typed ? typed->GetElementType() : nullptr;
  return item && item->GetTypeKind() == Code(TPasTypeKind::kProcedural);
}
}  // namespace

TCodeParser::TIoArgument TCodeParser::IoArgumentOf(const model::TAbsSubprog* called,
                                                  const model::TAbsBaseElement* e) const {
  // Inside a with, Read or Write may be a member of the with's object that
  // the run could not see (with AStream do Read(Len, 4)).
  if (!called || !called->IsPredefined() || !e->IsPascalVariable() || Context.WithDepth > 0)
    return TIoArgument::kNone;
  const int id = called->GetNameId();
  if (id == Known.exit_id) return TIoArgument::kRead;  // Exit(X) hands X back
  const bool write = id == Known.write_id || id == Known.writeln_id;
  if (!write && id != Known.read_id && id != Known.readln_id) return TIoArgument::kNone;
  // Write(F, X): the file is a var parameter, its state changes.
  const int kind = e->GetTypeKind();
  if (kind == Code(TPasTypeKind::kTypedFile) || kind == Code(TPasTypeKind::kUntypedFile)) return TIoArgument::kNone;
  return write ? TIoArgument::kRead : TIoArgument::kSet;
}

bool TCodeParser::NameFollowedBy(const DesignatorState& st, TLexKind kind) {
  if (st.after_generic_list > 0 && StatementBuffer)
    return StatementBuffer->PeekTokenAt(st.after_generic_list).Kind == kind;
  // A member name (X.P) is registered while it is the current token.
  const bool at_name = st.after_dot && Is(TLexKind::kIdentifier);
  return at_name ? PeekIs(kind) : Is(kind);
}

bool TCodeParser::IsProceduralValue(const DesignatorState& st, const model::TAbsBaseElement* e, bool argument,
                                    const model::TPascalParameter* param) {
  if (!e->IsSubprog() || e->IsModuleBlock() || e->IsConstructor()) return false;
  // Called (P(...)) or qualifying (F.X): the routine's result is used, not
  // the routine. A member name (X.P) is registered while it is the current token.
  if (NameFollowedBy(st, TLexKind::kLParen) || NameFollowedBy(st, TLexKind::kDot)) return false;
  if (st.address_of) return true;
  // A procedure has no value, and a function that needs arguments is not
  // called without them: named so as an argument or on the right of an
  // assignment it is handed on, whatever the parameter or the target (an
  // event whose type lies in a unit the run did not find). A function
  // without parameters is handed on only to a procedural parameter or
  // target, as Delphi takes it; else it is called.
  const bool procedure = !e->IsFunction() || NeedsArguments(model::AsSubprog(e));
  if (argument) return procedure || (param && param->GetTypeKind() == Code(TPasTypeKind::kProcedural));
  // A constant's value calls no routine of the code: one named there (a
  // table of handlers) is a value of the constant's procedural type.
  if (in_constant_value_) return !e->IsPredefined();
  model::TAbsBaseElement* target = Context.CurrentVariable;
  if (Context.StatementMode != TStatementMode::kAssignment || target == e) return false;
  if (procedure) return true;
  return target && TakesProceduralValue(*target);
}

model::TCodeReferenceKinds TCodeParser::IncDecKind(const DesignatorState& st) const {
  // Inc(N) and Dec(N) read N before they set it.
  if (st.arg_index != 0 || !st.called || !st.called->IsPredefined()) return {};
  const int id = st.called->GetNameId();
  if (id == Known.inc_id) return {model::TCodeReferenceKind::kIncArgument};
  if (id == Known.dec_id) return {model::TCodeReferenceKind::kDecArgument};
  return {};
}

// Inline: one call per registered name, from RegisterResolved alone.
[[gnu::always_inline]] inline void TCodeParser::RegisterResolvedReference(DesignatorState& st,
                                                                          model::TAbsBaseElement* e, bool as_target) {
  const model::TCodeLocation loc =
      st.name_line >= 0 ? model::TCodeLocation{st.name_line, ModuleIndex} : GetCurrentLocation();
  const std::string_view text = Context.IdentifierText();
  // A read of an overloaded routine may open a call; its note keeps the name as written.
  const int open_calls = OverloadCalls.GetCount();
  model::TCodeReferenceKinds kinds;
  if (st.other_object) kinds.Include(model::TCodeReferenceKind::kOtherObjectMember);
  if (st.address_of) {
    kinds.Include(model::TCodeReferenceKind::kAddressTaken);
    Flow.Capture(e);
  }
  // Rare (an overloaded routine read): callers test for it first.
  auto note_opened_call = [&] {
    OverloadCallNotes.resize(static_cast<std::size_t>(OverloadCalls.GetCount() - 1));
    OverloadCallNotes.push_back({std::string(text), false});
    OverloadCalls.Top()->Through = st.through;
  };
  if (as_target || Context.HasStatementState(TStatementState::kAssignmentTarget)) {
    bool write = StatementBuffer && StatementBuffer->IsAssignmentTarget();
    if (write && IndexedFurther(e)) write = false;
    if (write)
      RefRegistrator->RegisterWrite(loc, e, kinds, text);
    else
      RefRegistrator->RegisterRead(loc, e, kinds, Context.GetCurrentElement(), text);
    if (OverloadCalls.GetCount() > open_calls) [[unlikely]] note_opened_call();
    if (!Is(TLexKind::kDot)) Context.CurrentVariable = e;
  } else if (!st.called && st.arg_index == -1) {
    // Assigned to an event or other procedural variable: the routine's
    // parameter list is fixed by that type, as an event handler's is.
    if (e->IsSubprog() && IsProceduralValue(st, e, false, nullptr)) {
      e->Flags().Include(TElementFlag::kEventHandler);
      kinds.Include(model::TCodeReferenceKind::kRoutineValue);
    }
    if (!e->IsSubprog() && Context.HasDeclState(TDeclState::kWriteAccessor))
      RefRegistrator->RegisterWrite(loc, e, kinds, text);
    else
      RefRegistrator->RegisterRead(loc, e, kinds, Context.GetCurrentElement(), text);
    if (OverloadCalls.GetCount() > open_calls) [[unlikely]] note_opened_call();
    if (Context.GetParseMode() == TParseMode::kStatements) HandleFreeCall(st, e);
  } else if (ReachesFurtherByReference(st, e)) {
    // X in X.Field (X an object or pointer), X^ or TFoo(X).Field as an
    // argument: only the last name is what the call receives (and may set);
    // X is read to reach it. A record's field is part of the record.
    if (st.called && st.called->IsOverload() && st.arg_index >= 0 && !st.in_comparison) {
      model::TOverloadCall* call = OverloadCalls.Top();
      if (call && call->Subprog == st.called)
        NoteElementArgument(e, st.arg_index, st.first_name ? nullptr : st.current, text, st.address_of,
                            model::AsType(e) ? nullptr : TypeSeenThrough(st.through, e->GetTypeElement()));
    }
    const int held = Flow.HoldUnknownArguments();
    RefRegistrator->RegisterRead(loc, e, kinds, Context.GetCurrentElement(), text);
    Flow.RestoreUnknownArguments(held);
    if (OverloadCalls.GetCount() > open_calls) [[unlikely]] note_opened_call();
  } else {
    // An argument of a deferred overloaded call is noted for its resolution
    // (with the index its coming reference gets); an operand of a
    // comparison tells nothing of the argument's type.
    if (st.called && st.called->IsOverload() && st.arg_index >= 0 && !st.in_comparison) {
      model::TOverloadCall* call = OverloadCalls.Top();
      if (call && call->Subprog == st.called)
        NoteElementArgument(e, st.arg_index, st.first_name ? nullptr : st.current, text, st.address_of,
                            model::AsType(e) ? nullptr : TypeSeenThrough(st.through, e->GetTypeElement()));
    }
    const model::TPascalParameter* param = nullptr;
    if (st.called && !st.called->IsOverload() && st.arg_index >= 0 && st.arg_index < st.called->GetParamCount())
      param = st.called->GetParam(st.arg_index);
    const bool value = e->IsSubprog() && IsProceduralValue(st, e, true, param);
    if (value) e->Flags().Include(TElementFlag::kEventHandler);
    // A member name (X.F) is registered while it is the current token.
    // Named without arguments (Unknown(E.MoveNext)), a function whose
    // result is no routine is called, as Delphi calls it; one whose result
    // type is procedural or not known may be a value handed on.
    const model::TPascalType* result_type =
        model::FollowAliases(TypeSeenThrough(st.through, e->GetTypeElement()));
    const int result_kind = result_type ? result_type->GetTypeKind() : Code(TPasTypeKind::kSimple);
    // A constructor is never a value handed on: named alone (Add(TDict.Create))
    // it makes its object, by the overload that takes no arguments.
    const bool called_here =
        NameFollowedBy(st, TLexKind::kLParen) || (e->IsConstructor() && !st.address_of) ||
        (!param && e->IsFunction() && !NeedsArguments(model::AsSubprog(e)) &&
         result_kind != Code(TPasTypeKind::kProcedural) && result_kind != Code(TPasTypeKind::kSimple));
    // A constructor called in an argument gives its object, as a function
    // its result.
    const bool call_result = (e->IsFunction() || e->IsConstructor()) && !value && called_here;
    const TIoArgument io = param ? TIoArgument::kNone : IoArgumentOf(st.called, e);
    // An overloaded call as the argument of a routine that is not
    // overloaded (DoLog(TEvent.Create(Level, Msg, nil))) is chosen by its
    // own arguments, as the compiler chooses it, not by the parameter it
    // goes to: it opens here as any other call.
    const bool own_call = call_result && e->IsOverload();
    // WriteLn(X:8) reads X as WriteLn(X) does.
    if ((!param || own_call) && (call_result || ((st.operand || e->IsProperty()) && io != TIoArgument::kRead))) {
      // Unknown(Copy(S, 1, 2)): the function is called and its result is
      // the argument; the function itself is no variable a routine of
      // unknown parameters could set. Its own arguments (S) go to its call,
      // which for an overloaded function opens here like any other call.
      // A name that is an operand (Path in Unknown(Path + 'x')) is only
      // read: the routine gets the expression's value. So is a property
      // (Unknown(List.Count)), which no routine can take as a var argument.
      if (call_result) kinds.Include(model::TCodeReferenceKind::kArgument);
      if (value) kinds.Include(model::TCodeReferenceKind::kRoutineValue);
      const int held = Flow.HoldUnknownArguments();
      RefRegistrator->RegisterRead(loc, e, kinds, Context.GetCurrentElement(), text);
      Flow.RestoreUnknownArguments(held);
      if (OverloadCalls.GetCount() > open_calls) [[unlikely]] note_opened_call();
      return;
    }
    const int index =
        io == TIoArgument::kRead   ? RefRegistrator->RegisterRead(loc, e, {model::TCodeReferenceKind::kValueArgument},
                                                                  Context.GetCurrentElement(), text)
        : io == TIoArgument::kSet ? RefRegistrator->RegisterWrite(loc, e, {}, text)
                                  : RefRegistrator->RegisterArgument(loc, e, param ? st.arg_index : -1, text, param,
                                                                     IncDecKind(st));
    // R.Value or R.Inner.IsEmpty handed to a routine whose parameters are
    // not known: the member named next tells whether R is handed over (a
    // field is part of R) or only read to reach a property or a method.
    // Arr[I].Value: the item and what follows tell; List[I] or P[I] is an
    // item reached through the reference List or P holds, which is read.
    if (index >= 0 && !param && io == TIoArgument::kNone && st.first_name && !(st.called && st.called->IsOverload())) {
      const int kind = e->GetTypeKind();
      if (Is(TLexKind::kDot) ? HoldsPartsByValue(kind) : Is(TLexKind::kLBracket) && IsArrayKind(kind)) {
        st.argument_owner = e;
        st.argument_owner_ref = index;
      } else if (Is(TLexKind::kLBracket) && ReachesItemByReference(kind)) {
        MarkArgumentOwnerRead(e, index);
      }
    }
    if (value && index >= 0)
      e->GetReferences()->GetReference(index).Kinds.Include(model::TCodeReferenceKind::kRoutineValue);
    if (st.other_object && index >= 0)
      e->GetReferences()->GetReference(index).Kinds.Include(model::TCodeReferenceKind::kOtherObjectMember);
    if (st.address_of && index >= 0)
      e->GetReferences()->GetReference(index).Kinds.Include(model::TCodeReferenceKind::kAddressTaken);
    // A var or out argument (typed or not) is what the call may set.
    const int param_kind = param ? param->GetParamKind() : 0;
    if (param && param_kind >= Code(TParamKind::kVar) && param_kind <= Code(TParamKind::kUntypedOut) &&
        !Is(TLexKind::kDot))
      Context.CurrentVariable = e;
  }
}

// Inline: called from RegOcc alone.
[[gnu::always_inline]] inline void TCodeParser::RegisterResolved(DesignatorState& st, model::TAbsBaseElement* e,
                                                                 bool as_target) {
  const int references_before = e->GetReferenceCount();
  RegisterResolvedReference(st, e, as_target);
  // An object read as a whole may be kept or freed by whoever receives it;
  // one named to reach a member stays with its variable.
  if (Context.GetParseMode() == TParseMode::kStatements && IsObjectVariable(e) && !Is(TLexKind::kDot) &&
      e->GetReferenceCount() > references_before) {
    model::TCodeReference& last = e->GetReferences()->GetReference(e->GetReferenceCount() - 1);
    if (last.IsRead()) last.Kinds.Include(model::TCodeReferenceKind::kWholeObjectRead);
  } else if (st.first_name && Is(TLexKind::kDot) && e->IsVariable() && IsObjectVariable(e) &&
             e->GetScopeCode() == Code(TScopeCode::kLocal) && Context.GetParseMode() == TParseMode::kStatements) {
    // V.Member: which members a local object is used through.
    const model::TCodeLocation at = GetCurrentLocation();
    if (IsReportedLocation(at)) {
      Run.structures->MembersThroughLocals.push_back({at, e, nullptr});
      object_member_slot_ = Run.structures->MembersThroughLocals.size();
    }
  }
  if (e->IsConstructor() && st.after_dot && st.current) NoteConstructorCall(st);
}

void TCodeParser::NoteMemberThroughLocal(std::size_t slot, const model::TAbsBaseElement* member) {
  // A member set (V.Prop := X), handed on as a method value (V.Handler,
  // @V.Run), one of overloads or a class-level one may not be the same
  // through an interface: it is no plain use. So is one whose use left no
  // reference to tell (a predefined class's).
  model::TCodeStructures::TMemberUse& use = Run.structures->MembersThroughLocals[slot];
  use.Member = member;
  if (member->IsOverload() || member->HasFlag(TElementFlag::kClassMethod) ||
      member->HasFlag(TElementFlag::kClassField) || member->GetReferenceCount() == 0)
    return;
  const model::TCodeReference& last = member->GetReferences()->GetReference(member->GetReferenceCount() - 1);
  use.Plain = !last.IsSet() && !last.Has(model::TCodeReferenceKind::kRoutineValue) &&
              !last.Has(model::TCodeReferenceKind::kAddressTaken);
}

void TCodeParser::NoteConstructorCall(const DesignatorState& st) {
  const model::TCodeLocation loc = GetCurrentLocation();
  if (!IsReported || Context.GetParseMode() != TParseMode::kStatements || !IsReportedLocation(loc)) return;
  if (model::TPascalType* type = model::AsType(st.current)) {
    if (type->IsClassKind()) Run.structures->ConstructorCalls.push_back({loc, type});
  } else if (IsObjectVariable(st.current) && st.current->GetTypeKind() == Code(TPasTypeKind::kClass) &&
             st.current->GetNameId() != Known.self_id) {
    Run.structures->ConstructorCalls.push_back({loc, nullptr, st.current});
  }
}

model::TAbsBaseElement* TCodeParser::RegOcc(DesignatorState& st, bool as_target, int generic_arg_count) {
  const std::size_t member_slot = std::exchange(object_member_slot_, 0);
  if (!st.pending) {
    st.looked_up_id = -1;
    return nullptr;
  }
  st.pending = false;
  const bool member_name = st.after_dot || ((st.qualifier || st.unknown_owner) && st.first_name);
  if (member_name && st.unit_index == -1 && !st.scope_known) {
    // The owner's type is unknown: the member name cannot be looked up.
    if (st.after_dot && Context.IdentifierId() == Known.free_id) [[unlikely]]
      HandleUnknownFreeCall(st);
    st.looked_up_id = -1;
    st.dot_seen = false;
    if (Blocks.Wants(nullptr)) Blocks.Name(nullptr, GetCurrentLocation(), false, false, false, false);
    return nullptr;
  }
  int id = Context.IdentifierId();
  if (generic_arg_count > 0) id = model::InternLower(std::string(Context.IdentifierText()) + "<>");
  const bool looked_up = st.looked_up_id >= 0 && st.looked_up_id == id;
  st.looked_up_id = -1;
  bool found_as_member = false;
  model::TAbsBaseElement* e = nullptr;
  // A routine of the name whose overloads the call may also take.
  model::TAbsSubprog* other_named = nullptr;
  st.through = nullptr;
  st.other_object = false;
  auto find_member = [&](int name_id) {
    e = Finder().FindMemberOf(st.member_scope, name_id);
    found_as_member = e != nullptr;
    if (e) st.through = st.member_scope;
    st.other_object = e && st.after_dot && st.through_value;
  };
  if (member_name && st.unit_index == -1) {
    find_member(id);
    if (generic_arg_count > 0) e = model::TSymbolFinder::WithGenericArity(e, generic_arg_count);
  } else {
    if (looked_up && st.unit_index == -1) {
      e = st.looked_up;
      found_as_member = st.looked_up_as_member;
    } else {
      // [Default(42)] names DefaultAttribute where there is one, as the
      // compiler tries the name with "Attribute" first.
      if (st.first_name && Context.HasStatementState(TStatementState::kAttribute)) {
        const int attribute_id = model::FindLowerId(std::string(Context.IdentifierText()) + "attribute");
        if (attribute_id >= 0) e = Finder().FindSymbol(attribute_id, found_as_member, false, st.unit_index, &WithStack);
        if (e && !model::AsType(e)) e = nullptr;
      }
      if (!e) e = Finder().FindSymbol(id, found_as_member, false, st.unit_index, &WithStack);
    }
    if (generic_arg_count > 0) e = model::TSymbolFinder::WithGenericArity(e, generic_arg_count);
    // A procedure of System has no members: a name followed by "." is
    // declared in a unit the run did not find, which hides System's
    // (Assert.AreEqual of a test framework).
    if (e && st.first_name && st.unit_index == -1 && !found_as_member && e->IsPredefined() && e->IsProcedure() &&
        NameFollowedBy(st, TLexKind::kDot)) [[unlikely]]
      e = nullptr;
    // A member a with statement opened is seen through the with's type.
    if (e && found_as_member && WithStack.GetCount() > 0) {
      model::TAbsBaseElement* m = nullptr;
      const int index = WithStack.FindMember(id, nullptr, m, Finder().Helpers());
      if (index >= 0 && m == e) {
        const model::TWithStack::Entry& with = WithStack.GetEntry(index);
        st.through = with.ScopeType;
        st.other_object = with.Element && !model::AsType(with.Element);
        NoteAmbiguousWithName(id, index, e);
      }
    }
    // Most modules' used units shadow no name: the test stays here.
    if (e && !found_as_member && st.unit_index == -1 && Finder().FindShadowedByUsedUnit(id))
      NoteAmbiguousUnitName(id, e);
  }
  if (!e && generic_arg_count == 0) [[unlikely]] {
    // Make(Obj) calls Make<T>: Delphi infers the type arguments.
    if (const int generic_id = InferredGenerics.Find(id, Context.IdentifierText()); generic_id >= 0) {
      if (member_name && st.unit_index == -1)
        find_member(generic_id);
      else
        e = Finder().FindSymbol(generic_id, found_as_member, false, st.unit_index, &WithStack);
      if (e && !e->IsSubprog()) {
        e = nullptr;
        found_as_member = false;
        st.through = nullptr;
        st.other_object = false;
      }
    }
  } else if (e && generic_arg_count == 0 && e->IsSubprog() && NameFollowedBy(st, TLexKind::kLParen)) {
    other_named = GenericBeside(st, member_name, e);
  }
  // Only the name right after a unit prefix is looked up in that unit; the
  // names after it are members (System.TMonitor.Exit is no System.Exit).
  st.unit_index = -1;
  if (found_as_member) Context.FoundAsMember = true;
  if (Blocks.Wants(e)) [[unlikely]]
    Blocks.Name(e, GetCurrentLocation(), st.address_of, Context.WithDepth > 0,
                as_target || Context.HasStatementState(TStatementState::kAssignmentTarget),
                Is(TLexKind::kIdentifier) ? PeekIs(TLexKind::kLBracket) : Is(TLexKind::kLBracket));
  st.opened_call = 0;
  if (e) {
    if (ExpressionFeed) ExpressionFeed->AttachElement(e);
    const int references_before = e->GetReferenceCount();
    const int open_calls = OverloadCalls.GetCount();
    RegisterResolved(st, e, as_target);
    if (OverloadCalls.GetCount() > open_calls) [[unlikely]] {
      st.opened_call = OverloadCalls.GetCount();
      if (other_named && OverloadCalls.Top()->Subprog == e) OverloadCalls.Top()->OtherNamed = other_named;
    }
    if (st.first_name || st.value_owner) NoteValueOwner(st, e, references_before);
    if (st.argument_owner && !st.first_name) NoteArgumentOwnerMember(st, e);
    if (member_slot != 0 && st.after_dot) NoteMemberThroughLocal(member_slot - 1, e);
    Context.ModuleQualifier = model::TParserContext::kNoModuleQualifier;
    Context.SetCurrentElement(e);
  } else if (st.first_name && Context.ModuleQualifier == model::TParserContext::kNoModuleQualifier) {
    st.dot_seen = false;
  } else {
    st.argument_owner = nullptr;  // a member the run cannot see may be a field
    if (st.called && st.called->IsOverload() && st.arg_index >= 0 && !st.in_comparison) [[unlikely]]
      NoteArgumentMemberUnseen(st.called, st.arg_index);
  }
  if (id == Known.create_id) {
    Context.HandleCreateOrFree(true);
    HandleCreateCall(st);
  } else if (!e && id == Known.free_id && st.after_dot) [[unlikely]] {
    // X.Free where X's type is a stand-in with no members.
    HandleUnknownFreeCall(st);
  }
  if (!e && st.expect_type && !member_name && Context.ModuleQualifier == model::TParserContext::kNoModuleQualifier) {
    e = FindOrCreateType(0, Context.IdentifierText());
    st.chain_active = false;
  }
  if (id == Known.freeandnil_id && GetCompilerTarget() >= options::kDelphi5) {
    Context.PushStatementState(TStatementState::kFreeAndNilArgument);
    FreeAndNilFromLibrary = !e || e->IsPredefined() || !e->IsDeclaredInProject();
  }
  model::TPascalType* scope = nullptr;
  if (e && WithExpressionCounter > 0 && Context.HasStatementState(TStatementState::kWithList) &&
      Context.WithScopeOf(e, scope))
    AddWithScope(e, model::AsType(e) ? scope : TypeSeenThrough(st.through, scope), false);
  Context.HandleResolvedElement(e);
  st.first_name = false;
  st.registered_before = true;
  st.current = e;
  st.object = e;
  return e;
}

model::TPascalType* TCodeParser::ParseTypeReference(int kind, bool as_forward_class) {
  NextToken();
  model::TPascalType* t = model::AsType(ParseDesignator(true, nullptr, -1, nullptr));
  if (t) return t;
  if (Is(TLexKind::kGreater)) return nullptr;
  t = model::CreateTypeFromPool("", model::TCodeLocation{}, Context.GetScope(),
                                as_forward_class ? Code(TPasTypeKind::kClassRef) : kind);
  Run.lists.Types().Add(t);
  if (as_forward_class) {
    t->SetTypeKind(Code(TPasTypeKind::kForwardClass));
    ForwardTypes.Add(t);
  }
  return t;
}

bool TCodeParser::ReachesFurtherByReference(const DesignatorState& st, const model::TAbsBaseElement* e) {
  if (Is(TLexKind::kLParen)) return model::AsType(e) && CastReachesFurther(model::AsType(e));
  const bool at_name = st.after_dot && Is(TLexKind::kIdentifier);
  if (at_name ? PeekIs(TLexKind::kCaret) : Is(TLexKind::kCaret)) return true;
  if (!(at_name ? PeekIs(TLexKind::kDot) : Is(TLexKind::kDot))) return false;
  // V.X with V of a type the run never saw, handed to a routine it does not
  // know either: X is a member of V, whatever it is, and V is read to reach it.
  return model::IsReferenceTypeKind(e->GetTypeKind()) || (!st.called && OfTypeNeverSeen(e));
}

namespace {

// A cast whose parts are the operand's own bytes: a record (TMethod), an
// old-style object or a static array. A class of a unit the run did not
// find (TAction(Sender).Enabled) is no such type.
bool IsValueCastKind(const model::TPascalType& cast) {
  const model::TPascalType* type = model::FollowAliases(&cast);
  const int kind = type ? type->GetTypeKind() : -1;
  return kind == Code(TPasTypeKind::kRecord) || kind == Code(TPasTypeKind::kObject) ||
         kind == Code(TPasTypeKind::kStaticArray);
}

}  // namespace

bool TCodeParser::ObjectCastReachesFurther(const model::TPascalType* cast) {
  // A type of a unit not found may be a record, whose parts a var argument
  // sets; an object variable cast to it (TWinControl(Sender).Height) is a
  // class's instance, read to reach the member.
  if (!StatementBuffer || cast->GetTypeKind() != Code(TPasTypeKind::kSimple) || cast->IsPredefined() ||
      cast->IsDeclaredInProject())
    return false;
  const source::TToken& operand = StatementBuffer->PeekTokenAt(0);
  if (operand.Kind != TLexKind::kIdentifier || StatementBuffer->PeekTokenAt(1).Kind != TLexKind::kRParen ||
      StatementBuffer->PeekTokenAt(2).Kind != TLexKind::kDot)
    return false;
  bool member = false;
  const model::TAbsBaseElement* e = Finder().FindSymbol(model::FindLowerId(operand.Text), member);
  return e && e->IsPascalVariable() && model::IsReferenceTypeKind(e->GetTypeKind());
}

bool TCodeParser::CastConvertsOperand(const model::TPascalType* cast) {
  // A cast to a string type of a variable of another string type, a
  // character, a PChar or a variant (AnsiString(S), String(P)) makes a new
  // string from the variable: the variable is only read, and no routine can
  // take it by reference. One of the same kind, a pointer or an integer
  // (String(Ptr)) reinterprets the variable, which a var argument may set.
  // PChar(S) of a long string is the pointer the compiler makes to its
  // characters (to an empty one for ''): S is only read too.
  using K = TPasTypeKind;
  const model::TPascalType* target = model::FollowAliases(cast);
  const int to = target ? target->GetTypeKind() : -1;
  const bool to_pchar = to == Code(K::kPAnsiChar) || to == Code(K::kPWideChar);
  if (to != Code(K::kAnsiString) && to != Code(K::kUnicodeString) && to != Code(K::kWideString) &&
      to != Code(K::kShortString) && !to_pchar)
    return false;
  if (!StatementBuffer) return false;
  const source::TToken& operand = StatementBuffer->PeekTokenAt(0);
  if (operand.Kind != TLexKind::kIdentifier || StatementBuffer->PeekTokenAt(1).Kind != TLexKind::kRParen) return false;
  bool member = false;
  const model::TAbsBaseElement* e = Finder().FindSymbol(model::FindLowerId(operand.Text), member);
  if (!e || !e->IsPascalVariable()) return false;
  const model::TPascalType* type = model::FollowAliases(e->GetTypeElement());
  const int from = type ? type->GetTypeKind() : -1;
  if (from == to) return false;
  if (to_pchar)
    return from == Code(K::kAnsiString) || from == Code(K::kUnicodeString) || from == Code(K::kWideString);
  for (K k : {K::kAnsiString, K::kUnicodeString, K::kWideString, K::kShortString, K::kAnsiChar, K::kWideChar,
              K::kPAnsiChar, K::kPWideChar, K::kVariant})
    if (from == Code(k)) return true;
  return false;
}

int TCodeParser::ClosingBracketAhead(bool* top_level_comma, int first) const {
  if (!StatementBuffer) return -1;
  int depth = 1;
  for (int i = first; i < StatementBuffer->BufferedCount(); ++i) {
    const TLexKind k = StatementBuffer->PeekTokenAt(i).Kind;
    if (k == TLexKind::kNone || k == TLexKind::kEof || k == TLexKind::kSemicolon) return -1;
    if (k == TLexKind::kLParen || k == TLexKind::kLBracket) {
      ++depth;
    } else if ((k == TLexKind::kRParen || k == TLexKind::kRBracket) && --depth == 0) {
      return i;
    } else if (k == TLexKind::kComma && depth == 1 && top_level_comma) {
      *top_level_comma = true;
    }
  }
  return -1;
}

bool TCodeParser::IndexedFurther(const model::TAbsBaseElement* e) {
  // The bracket after the name (Obj.List[I]), or the one e is registered at
  // (the default property of X in X[I]).
  const bool at_name = Is(TLexKind::kIdentifier);
  if (!(at_name ? PeekIs(TLexKind::kLBracket) : Is(TLexKind::kLBracket))) return false;
  // An array property takes the bracket as its index: it is set unless its
  // item is indexed further (Obj.Rows[I][J] := V). An object or interface
  // is indexed only by its default property, which is what is set; a
  // record's setter changes the record itself.
  if (!IsArrayProperty(e)) return e->IsClassKind() || e->IsInterfaceKind();
  const int end = ClosingBracketAhead(nullptr, at_name ? 1 : 0);
  return end >= 0 && StatementBuffer->PeekTokenAt(end + 1).Kind != TLexKind::kAssign;
}

model::TPascalProperty* TCodeParser::DefaultPropertyOf(const model::TPascalType& owner) {
  if (model::TPascalProperty* own = owner.GetDefaultProperty()) return own;
  // Else a helper's in scope, the nearest one's.
  const model::TPascalType* target = owner.AliasTarget();
  const std::vector<model::TPascalType*>* helpers = target->GetHelpers();
  if (!helpers) return nullptr;
  model::TPascalProperty* nearest = nullptr;
  int nearest_rank = -1;
  std::vector<std::uint32_t> positions;
  const model::TSharedHelpers* shared = target->GetSharedHelpers();
  const bool by_position = shared && shared->PositionsInScope(*Finder().Helpers(), positions);
  for (std::size_t i = 0, n = by_position ? positions.size() : helpers->size(); i < n; ++i) {
    const model::TPascalType* h = (*helpers)[by_position ? positions[i] : i];
    const int rank = Finder().Helpers()->Rank(h->GetModuleIndex());
    if (rank < 0 || rank < nearest_rank) continue;
    if (model::TPascalProperty* p = h->GetDefaultProperty()) {
      nearest = p;
      nearest_rank = rank;
    }
  }
  return nearest;
}

void TCodeParser::RegisterDefaultProperty(DesignatorState& st, model::TPascalProperty* prop,
                                          model::TPascalType* owner) {
  // X[I] uses X's default property at the bracket as X.Items[I] uses Items;
  // the designator still names X, and X stays the statement's variable.
  const std::int32_t name_line = st.name_line;
  model::TPascalType* const through = st.through;
  const bool other_object = st.other_object;
  model::TAbsBaseElement* const variable = Context.CurrentVariable;
  st.name_line = GetCurrentLocation().Line;
  st.through = owner;
  st.other_object = true;
  Context.SetIdentifierText("");
  RegisterResolvedReference(st, prop, false);
  Context.CurrentVariable = variable;
  st.name_line = name_line;
  st.through = through;
  st.other_object = other_object;
}

bool TCodeParser::CastReachesFurther(const model::TPascalType* cast) const {
  const int end = ClosingBracketAhead(nullptr);
  if (end < 0) return false;
  const TLexKind after = StatementBuffer->PeekTokenAt(end + 1).Kind;
  return after == TLexKind::kCaret || (after == TLexKind::kDot && model::IsReferenceTypeKind(cast->GetTypeKind()));
}

model::TAbsBaseElement* TCodeParser::ParseDesignator(bool expect_type, model::TPascalType* qualifier_type,
                                                     int arg_index, model::TAbsSubprog* called) {
  NestGuard guard(*this);
  struct CurrentGuard {
    std::uint64_t& current;
    std::uint64_t saved;
    CurrentGuard(std::uint64_t& c, std::uint64_t serial) : current(c), saved(c) { current = serial; }
    ~CurrentGuard() { current = saved; }
  } current_guard(current_designator_, ++designator_serial_);
  DesignatorState st;
  st.expect_type = expect_type;
  st.qualifier = qualifier_type;
  st.arg_index = arg_index;
  st.called = called;
  st.operand = std::exchange(next_designator_operand_, false);
  st.in_comparison = std::exchange(next_designator_in_comparison_, false);
  st.address_of = Context.PreviousTokenKind() == static_cast<int>(TLexKind::kAt);
  st.unknown_owner = !qualifier_type && Context.PreviousTokenKind() == static_cast<int>(TLexKind::kDot);
  const std::uint64_t first_serial = TokenSerial();
  const char* designator_start = CurrentTokenStart();
  if (qualifier_type) {
    Context.PushExpressionType(qualifier_type);
    st.member_scope = qualifier_type;
    st.scope_known = true;
  }
  Context.ModuleQualifier = model::TParserContext::kNoModuleQualifier;
  Context.SetIdentifierToken(Text(), TokenId());
  st.name_line = GetCurrentLocation().Line;
  st.pending = true;
  NextToken();
  if (Is(TLexKind::kDot)) ResolveUnitPrefix(st);
  bool scope_override = false;  // member_scope comes from "^", "[...]" or a typecast
  bool plain = true;            // names and dots only so far
  bool named = true;            // names, dots and "^" only: names one variable (P^.X is P.X)
  // The variable of a value cast that starts the designator (TMethod(H) in
  // TMethod(H).Code := P), with the index of its reference: an assignment
  // to the cast, or to a part of it, sets the variable.
  model::TAbsBaseElement* cast_operand = nullptr;
  int cast_operand_ref = -1;
  // The token after a generic type named with its arguments at the start
  // (ICmp<T>(X) casts as ICmp(X) does).
  bool generic_type_named = false;
  // IMissing<T>(X) with IMissing of a unit not found: its stand-in.
  model::TPascalType* unknown_generic = nullptr;
  while (!Is(TLexKind::kEof)) {
    const bool after_generic_type = std::exchange(generic_type_named, false);
    Context.Advance = true;
    bool dot_now = false;
    const TLexKind k = Kind();
    if (k == TLexKind::kIdentifier) {
      if (IsKeywordWord() && !(GetCompilerTarget() >= options::kDelphi8Net && st.after_dot)) {
        if (st.chain_active && !st.current) RegOcc(st, false, 0);
        Context.PopExpressionType();
        Context.Advance = false;
        break;
      }
      if (!st.after_dot) {
        // A word after a complete name: a directive or the next construct.
        if (st.chain_active) RegOcc(st, false, 0);
        Context.Advance = false;
        break;
      }
      Context.SetIdentifierToken(Text(), TokenId());
      st.name_line = GetCurrentLocation().Line;
      st.pending = true;
      if (IsReported && Known.IsClassTestMember(TokenId())) [[unlikely]] {
        LastDesignatorStart = designator_start;
        NoteClassTest(true);
      }
      if (!st.chain_active)
        st.pending = false;
      else if (!PeekIs(TLexKind::kLess) || st.after_generic_args || !StatementBuffer)
        RegOcc(st, false, 0);
      else
        dot_now = true;  // X.Make<TFoo>: the "<" resolves the member name with its argument count
    } else if (k == TLexKind::kLParen) {
      const bool cast_first = plain || after_generic_type;
      plain = named = false;
      if (PeekIs(TLexKind::kRParen)) {
        NextToken();  // an empty argument list
      } else {
        if (st.chain_active && !st.current) RegOcc(st, false, 0);
        // [Tag('a', 'b')] calls an overloaded constructor with these
        // arguments: the expression reads them as a call's, not as a cast.
        if (attribute_name_serial_ != 0 && TokenSerial() == attribute_name_serial_ + 1) [[unlikely]]
          if (const model::TAbsSubprog* create = AttributeConstructor(st.current); create && create->IsOverload()) {
            Context.Advance = false;
            break;
          }
        model::TPascalType* cast = model::AsType(st.current);
        if (!st.current && cast_first && !st.dot_seen && st.chain_active) [[unlikely]]
          if ((cast = after_generic_type ? unknown_generic : UnknownTypeCast())) st.current = cast;
        if (!cast || !st.chain_active) {
          Context.Advance = false;
          break;
        }
        Context.PushPendingElement(cast);
        LastDesignatorObject = nullptr;
        // Of TFoo(X).Field as a var argument only the field is what the call sets.
        const bool whole_argument =
            st.arg_index < 0 || (!st.operand && !(CastReachesFurther(cast) || ObjectCastReachesFurther(cast)));
        // Unknown(AnsiString(S)): the routine gets the converted string, S is only read.
        const bool converted = st.arg_index >= 0 && whole_argument && CastConvertsOperand(cast);
        const std::int32_t cast_line = st.name_line;
        const std::uint64_t open_serial = TokenSerial();
        const int held = converted ? Flow.HoldUnknownArguments() : 0;
        ParseExpression(TExpressionMode::kArgument, whole_argument && !converted ? st.called : nullptr, cast,
                        whole_argument && !converted ? st.arg_index : -1);
        if (converted) Flow.RestoreUnknownArguments(held);
        if (IsReported) NoteTypecast(cast, open_serial, cast_line);
        // TStrings(List) as an argument: the overload is chosen by the cast's type.
        if (cast_first && whole_argument && st.arg_index >= 0 && st.called && st.called->IsOverload())
          NoteArgumentCastType(st.called, st.arg_index, cast);
        if (cast_first && IsValueCastKind(*cast) && Is(TLexKind::kRParen) && PlainDesignatorType(open_serial + 1)) {
          cast_operand = LastDesignatorElement;
          cast_operand_ref = cast_operand->GetReferenceCount() - 1;
        }
        st.object = LastDesignatorObject;
        Context.ApplyPendingElement();
        Context.ClearPendingElements();
        st.member_scope = cast;
        scope_override = true;
        if (!Context.Advance) break;
      }
    } else if (k == TLexKind::kRParen) {
      if (st.chain_active && !st.current) RegOcc(st, false, 0);
      Context.Advance = false;
      break;
    } else if (k == TLexKind::kAssign) {
      if (InlineVariable) InlineVariable->Flags().Include(TElementFlag::kAssignedNote);
      if (st.chain_active) RegOcc(st, true, 0);
      if (cast_operand && cast_operand_ref >= 0 && cast_operand_ref < cast_operand->GetReferenceCount() &&
          designator_start == statement_start_)
        cast_operand->GetReferences()->GetReference(cast_operand_ref).Kinds.Include(model::TCodeReferenceKind::kSet);
      if (IsReported && named && st.chain_active) NoteConstructedAssignment(designator_start);
      // Only a plain name keeps its assigned value: a field, element or
      // dereference is shared by every instance.
      model::TAbsBaseElement* target = TokenSerial() == first_serial + 1 ? st.current : nullptr;
      const int target_ref = target ? target->GetReferenceCount() - 1 : -1;
      designator_assigned_ = true;
      // The right side of an assignment (or a for loop's start value, when
      // the for statement armed the feed).
      if (Context.GetParseMode() == TParseMode::kStatements && !feed_armed_)
        ArmExpressionFeed(expr_context::kAssignedValue, nullptr);
      // The left side as written, for the checks that compare it with the
      // right side; a designator that goes on after a call or a cast
      // (F(X).Value := ...) starts later than the statement.
      const std::string target_text = feed_armed_ && Run.expression_sink && IsReported &&
                                              designator_start == statement_start_
                                          ? SourceSpanToPrevious(designator_start)
                                          : std::string();
      const std::uint64_t before = TokenSerial();
      ParseExpression(TExpressionMode::kWhole, nullptr, nullptr, -1);
      if (Context.GetParseMode() == TParseMode::kStatements) RequireExpression(before);
      FinishExpressionFeed(nullptr, target, target_ref, target_text);
      LastDesignatorElement = st.current;
      LastDesignatorThrough = st.through;
      LastDesignatorObject = st.object;
      return st.current;
    } else if (k == TLexKind::kCaret) {
      plain = false;
      if (st.pending && st.chain_active) RegOcc(st, false, 0);
      if (!scope_override) EndCallBeforeSelector(st);
      model::TPascalType* base = scope_override ? st.member_scope
                                 : st.current      ? TypeSeenThrough(st.through, st.current->GetTypeElement())
                                                   : nullptr;
      st.member_scope = Dereferenced(base);
      st.object = nullptr;
      st.value_owner = nullptr;  // the target is no part of the variable
      // A pointer to T of a generic (^T) reached through an instance.
      if (!scope_override) st.member_scope = TypeSeenThrough(st.through, st.member_scope);
      scope_override = true;
      if (st.member_scope) Context.ReplaceTopExpressionType(st.member_scope);
      // "with P^ do" (or PRec(X)^) opens the members of what P points to; an
      // alias of the pointer type (PAlias = PRec) points where PRec does.
      if (st.member_scope && WithExpressionCounter > 0 && Context.HasStatementState(TStatementState::kWithList))
        AddWithScope(st.current, MemberScopeOf(st.member_scope), false);
      if (st.arg_index >= 0 && st.called && st.called->IsOverload()) [[unlikely]]
        NoteArgumentValueType(st.called, st.arg_index, st.member_scope);
    } else if (k == TLexKind::kDot) {
      dot_now = true;
      if (condition_depth_ > 0 && IsReported && named && st.chain_active) [[unlikely]] {
        LastDesignatorStart = designator_start;
        NoteClassTest(true);
      }
      if (st.chain_active) {
        st.dot_seen = st.at_dot = true;
        if (st.pending) {
          if (SameTextAscii(Context.IdentifierText(), "System"))
            Context.ModuleQualifier = model::TParserContext::kSystemQualifier;
          RegOcc(st, false, 0);
        }
        st.at_dot = false;
        // X.Reg<TFoo>.Impl<IBar>: each member name may have its own list.
        st.after_generic_args = false;
        if (scope_override) {
          st.member_scope = MemberScopeOf(st.member_scope);
          st.scope_known = st.member_scope != nullptr;
          st.through_value = true;
          scope_override = false;
        } else if (st.current) {
          st.through_value = !model::AsType(st.current);
          EndCallBeforeSelector(st);
          PushElementScope(st, st.current);
        } else if (model::TPascalType* own = SelfScope(st)) {
          // Self.X in a method: X is a member of the method's own type.
          st.member_scope = own;
          st.scope_known = true;
          Context.PushExpressionType(own);
        } else {
          st.chain_active = false;
          // X := T.Create with T of a unit not found still makes an object.
          if (PeekIs(TLexKind::kIdentifier) && SameTextAscii(PeekToken().Text, "create")) [[unlikely]] {
            Context.HandleCreateOrFree(true);
            HandleCreateCall(st);
          }
        }
      }
    } else if (k == TLexKind::kLess && !st.after_generic_args && StatementBuffer) {
      const bool was_plain = plain;
      plain = named = false;
      int count = 0;
      if (!StatementBuffer->ScanGenericArgumentList(count)) {
        CheckGenericScanBound();
        if (st.chain_active) RegOcc(st, false, 0);
        Context.Advance = false;
        break;
      }
      if (st.pending && st.chain_active) {
        st.after_generic_list = StatementBuffer->GenericListEnd();
        RegOcc(st, false, count);
        st.after_generic_list = 0;
      }
      model::TPascalType* generic = model::AsType(model::TSymbolFinder::WithGenericArity(st.current, count));
      if (generic && generic->IsGeneric() && st.chain_active) {
        // TList<TFoo>.Create: the instance, whose members see TFoo.
        std::vector<model::TPascalType*> arguments, seen;
        std::string text;
        ReadGenericArguments(arguments, text, &seen);
        if (!arguments.empty()) {
          std::string name = generic->GetName();
          if (const std::size_t lt = name.find('<'); lt != std::string::npos) name.resize(lt);
          st.current = GenericInstance(generic, name + text, arguments, &seen);
        }
        generic_type_named = was_plain;
      } else if (model::TAbsSubprog* method = model::AsSubprog(st.current);
                 method && method->GetGenericPlaceholders() && st.chain_active) {
        // Make<TFoo>: the call sees TFoo for the method's parameter.
        std::vector<model::TPascalType*> arguments, seen;
        std::string text;
        ReadGenericArguments(arguments, text, &seen);
        if (!arguments.empty()) {
          // An overloaded method's call chooses with the arguments put in
          // for each overload's own parameters.
          if (model::TOverloadCall* call = OverloadCalls.Top(); call && call->Subprog == method) {
            call->TypeArguments = seen;
            call->TypeArgumentsText = text;
            call->TypeArgumentCount = count;
          }
          st.through = GenericCallScope(method, st.through, seen, text);
        }
      } else {
        // A generic of a unit not found, named alone before "(": a cast.
        if (was_plain && !st.dot_seen && st.chain_active && (!st.current || model::AsType(st.current)))
          if ((unknown_generic = UnknownGenericCast())) generic_type_named = true;
        SkipGenericList();
      }
      st.after_generic_args = true;
      if (Context.InPropertyDeclaration()) {
        NextToken();
        Context.Advance = false;
        break;
      }
    } else if (IsOperatorToken(k)) {
      if (st.after_generic_args) {
        Context.Advance = false;
        break;
      }
      if (st.chain_active) {
        RegOcc(st, false, 0);
        if (PeekIs(TLexKind::kInteger) || PeekIs(TLexKind::kReal)) {
          plain = named = false;
          // N > 0 passes a Boolean, N / 2 a real.
          if (st.arg_index >= 0 && st.called && st.called->IsOverload() &&
              (k == TLexKind::kLess || k == TLexKind::kGreater || k == TLexKind::kSlash)) [[unlikely]]
            NoteArgumentOperator(st.arg_index, k == TLexKind::kSlash ? TArgumentOperator::kDivision
                                                                     : TArgumentOperator::kComparison);
          NextToken();  // operator and literal belong to the designator
          NextToken();
          st.after_dot = false;
          Context.Advance = false;
          continue;
        }
      } else {
        st.dot_seen = false;
        Context.SetCurrentElement(nullptr);
        Context.PopExpressionType();
      }
      Context.Advance = false;
      break;
    } else if (k == TLexKind::kColon) {
      if (st.chain_active && !st.current) RegOcc(st, false, 0);
      Context.Advance = false;
      break;
    } else if (k == TLexKind::kEqual || k == TLexKind::kComma) {
      if (st.chain_active) RegOcc(st, false, 0);
      Context.Advance = false;
      break;
    } else if (k == TLexKind::kLBracket) {
      plain = named = false;
      if (st.chain_active) RegOcc(st, false, 0);
      if (!scope_override) EndCallBeforeSelector(st);
      model::TAbsBaseElement* e = st.current;
      model::TPascalType* item_scope = nullptr;
      // A static array's item is part of the variable; a dynamic array's or
      // an array property's is not.
      if (st.value_owner && !(e && e->IsPascalVariable() && e->GetTypeKind() == Code(TPasTypeKind::kStaticArray)))
        st.value_owner = nullptr;
      if (scope_override && st.member_scope && st.chain_active && st.member_scope->GetElementType()) {
        // P^[I]: the items of the array the part before names.
        item_scope = st.member_scope->GetElementType();
      } else if (st.chain_active && (e || !scope_override)) {
        // What the part before gives: the object (X[I], Self[I] in a method)
        // or an item indexed further (X[I][J], Obj.Rows[I][J]).
        model::TPascalType* owner = scope_override ? st.member_scope
                                    : !e            ? SelfScope(st)
                                    : model::AsType(e) ? model::AsType(e)
                                                       : TypeSeenThrough(st.through, e->GetTypeElement());
        model::TPascalProperty* prop = owner ? DefaultPropertyOf(*owner) : nullptr;
        if (e && e->IsPascalVariable() && e->IsArrayKind() && !(scope_override && prop)) {
          // Only at the bracket after the name: a later one (Words[I][1]) indexes
          // the item, whose static-array positions the first check goes on into.
          if (IsReported && !scope_override && e->GetTypeKind() == Code(TPasTypeKind::kStaticArray))
            CheckConstantIndexes(*e);
          // An indexed array or array property: its element type, which is
          // also the scope of "with A[I] do".
          item_scope = TypeSeenThrough(st.through, model::AsTyped(e)->GetElementType());
          if (WithExpressionCounter > 0 && Context.HasStatementState(TStatementState::kWithList))
            AddWithScope(e, item_scope ? item_scope : Context.GetTopExpressionType(), false);
        } else if (prop) {
          RegisterDefaultProperty(st, prop, owner);
          item_scope = TypeSeenThrough(owner, prop->GetTypeElement());
          Context.PushExpressionType(item_scope);
          if (WithExpressionCounter > 0 && Context.HasStatementState(TStatementState::kWithList))
            AddWithScope(prop, item_scope, false);
        }
      }
      // A static array's item is a part of the variable that names it.
      bool item_by_value = false;
      if (st.argument_owner) [[unlikely]] {
        const model::TPascalType* indexed = scope_override ? model::FollowAliases(st.member_scope) : nullptr;
        const int kind = scope_override ? (indexed ? indexed->GetTypeKind() : -1) : (e ? e->GetTypeKind() : -1);
        item_by_value = kind == Code(TPasTypeKind::kStaticArray);
      }
      // The names of the index are no target: in FTable[I] := KeyFunc the
      // target stays FTable, as it does with a constant index.
      model::TAbsBaseElement* const target = Context.CurrentVariable;
      ParseExpression(TExpressionMode::kIndex, nullptr, nullptr, -1);
      if (st.argument_owner) NoteArgumentOwnerItem(st, item_by_value, item_scope);
      Context.CurrentVariable = target;
      Context.SetIdentifierText("");
      st.pending = false;
      st.object = nullptr;
      st.member_scope = item_scope;
      scope_override = true;
      // An item of the array or default property is what the call receives.
      if (st.arg_index >= 0 && st.called && st.called->IsOverload()) [[unlikely]]
        NoteArgumentValueType(st.called, st.arg_index, item_scope);
      if (!Context.Advance) break;
    } else {
      // "]", ";", "..", literals and anything else end the designator.
      if (k == TLexKind::kDotDot) Context.DeclaredNames.clear();
      if (st.chain_active && !st.current) RegOcc(st, false, 0);
      Context.Advance = false;
      break;
    }
    if (Context.Advance) {
      st.after_dot = dot_now;
      NextToken();
    }
  }
  if (Is(TLexKind::kEof)) Context.Advance = false;
  LastDesignatorElement = st.current;
  LastDesignatorThrough = st.through;
  LastDesignatorObject = st.object;
  LastDesignatorFirstSerial = first_serial;
  LastDesignatorEndSerial = TokenSerial();
  LastDesignatorStart = designator_start;
  LastDesignatorPlain = plain && st.chain_active && !st.address_of;
  return st.current;
}

}  // namespace parser
