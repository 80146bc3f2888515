// Calls of overloaded routines: the arguments of an open call are noted as
// the expression parser reads them, and at the end of the call the overload
// the argument types select is referenced and the arguments' references get
// the kinds of that overload's parameters.
#include <algorithm>
#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "model/element_codes.h"
#include "model/overload_calls.h"
#include "model/run_queries.h"
#include "parser/code_parser.h"
#include "parser/parser_text.h"

namespace parser {

using model::Code;
using model::TElementFlag;
using model::TParamKind;
using model::TPasTypeKind;

using model::TOverloadCallParam;

namespace {

// The parameter kinds that need a variable as argument.
bool IsVarOrOut(int param_kind) {
  return param_kind >= Code(TParamKind::kVar) && param_kind <= Code(TParamKind::kUntypedOut);
}

bool IsUntypedParam(int param_kind) {
  return param_kind == Code(TParamKind::kUntypedConst) || param_kind == Code(TParamKind::kUntypedVar) ||
         param_kind == Code(TParamKind::kUntypedOut);
}

// An argument that is an untyped parameter (const Buf), named alone.
bool IsUntypedArgument(const TOverloadCallParam& a) {
  const model::TAbsBaseElement* e = a.Last.Element;
  return e && e == a.First.Element && !a.AddressOf && e->IsParameter() &&
         IsUntypedParam(static_cast<const model::TPascalParameter*>(e)->GetParamKind());
}

// The kind whose range an integer argument must fit: an array parameter
// takes the element type's kind.
int IntegerTargetKind(const model::TPascalParameter* p) {
  const int kind = p->GetTypeKind();
  if ((kind == Code(TPasTypeKind::kStaticArray) || kind == Code(TPasTypeKind::kDynamicArray)) && p->GetElementType())
    return p->GetElementKind();
  return kind;
}

bool HoldsInteger(int type_kind, std::int64_t v) {
  using K = TPasTypeKind;
  auto in = [type_kind](std::initializer_list<K> kinds) {
    return std::any_of(kinds.begin(), kinds.end(), [type_kind](K k) { return Code(k) == type_kind; });
  };
  if (v < -2147483648LL) return in({K::kInt64});
  if (v <= -32769) return in({K::kInteger, K::kInt64});
  if (v <= -129) return in({K::kSmallInt, K::kInteger, K::kInt64});
  if (v <= -1) return in({K::kShortInt, K::kSmallInt, K::kInteger, K::kInt64});
  if (v <= 127) return model::IsIntegerTypeKind(type_kind);
  if (v <= 255) return model::IsIntegerTypeKind(type_kind) && type_kind != Code(K::kShortInt);
  if (v <= 32767) return in({K::kSmallInt, K::kInteger, K::kInt64, K::kWord, K::kCardinal, K::kUInt64});
  if (v <= 65535) return in({K::kInteger, K::kInt64, K::kWord, K::kCardinal, K::kUInt64});
  if (v <= 2147483647LL) return in({K::kInteger, K::kInt64, K::kCardinal, K::kUInt64});
  if (v <= 4294967295LL) return in({K::kInt64, K::kCardinal, K::kUInt64});
  return in({K::kInt64, K::kUInt64});
}

// The type of an element argument: a function gives its result type.
model::TPascalType* ArgumentType(const TOverloadCallParam& a) {
  const TOverloadCallParam::ChainItem& last = a.Last;
  if (!last.Element) return nullptr;
  return last.SeenType ? last.SeenType : last.Element->GetTypeElement();
}

}  // namespace

// The value of an integer literal ("$" hexadecimal, "_" digit separators).
std::int64_t ParseOverloadIntegerText(std::string_view text) {
  std::string digits;
  int base = 10;
  for (char c : text) {
    if (c == '$') base = 16;
    else if (c != '_') digits += c;
  }
  if (digits.size() > 1 && (digits[0] == 'x' || digits[0] == 'X')) digits.erase(0, 1);
  std::uint64_t v = 0;
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, base);
  (void)p;
  if (ec != std::errc()) return 0;
  return static_cast<std::int64_t>(v);
}

void TCodeParser::NoteConstantArgument(int arg_kind, std::string_view text, int arg_index, bool negative) {
  model::TOverloadCall* call = OverloadCalls.Top();
  if (!call || arg_index != static_cast<int>(call->Params.size())) return;
  TOverloadCallParam a;
  a.Location = GetCurrentLocation();
  a.ArgKind = static_cast<TOverloadCallParam::Kind>(arg_kind);
  if (arg_kind == TOverloadCallParam::kInteger) {
    a.Value = ParseOverloadIntegerText(text);
    if (negative) a.Value = -a.Value;
  }
  call->Params.push_back(std::move(a));
}

void TCodeParser::NoteOtherArgument(int arg_index) {
  model::TOverloadCall* call = OverloadCalls.Top();
  if (!call || arg_index != static_cast<int>(call->Params.size())) return;
  TOverloadCallParam a;
  a.Location = GetCurrentLocation();
  call->Params.push_back(std::move(a));
}

// The qualifier is part of the chain as written; the choice needs only the
// chain's ends.
void TCodeParser::NoteElementArgument(model::TAbsBaseElement* element, int arg_index,
                                      model::TAbsBaseElement* /*qualifier*/, std::string_view text, bool address_of,
                                      model::TPascalType* seen_type) {
  model::TOverloadCall* call = OverloadCalls.Top();
  if (!call || arg_index < 0 || !element) return;
  while (static_cast<int>(call->Params.size()) <= arg_index) {
    TOverloadCallParam pad;
    pad.Location = GetCurrentLocation();
    call->Params.push_back(std::move(pad));
  }
  TOverloadCallParam& a = call->Params[static_cast<std::size_t>(arg_index)];
  const bool first = !a.First.Element;
  if (a.ArgKind == TOverloadCallParam::kNothing && first) {
    a.ArgKind = TOverloadCallParam::kElement;
    a.Location = GetCurrentLocation();
    a.AddressOf = address_of;
  }
  a.Last = {element, !text.empty(), seen_type ? seen_type : element->GetTypeElement()};
  a.ReferenceIndex = element->GetReferenceCount();
  if (first) {
    a.First = a.Last;
    a.FirstReferenceIndex = a.ReferenceIndex;
  }
}

namespace {
// A routine named for a procedural parameter is handed on as a value: its
// result type says nothing of the fit.
bool IsRoutineForProcedural(const TOverloadCallParam& a, const model::TPascalParameter& p) {
  return a.Last.Element && a.Last.Element->IsSubprog() && p.GetTypeKind() == Code(TPasTypeKind::kProcedural);
}
}  // namespace

model::TAbsSubprog* TCodeParser::SelectOverload(const model::TOverloadCall& call) {
  // One buffer for every call on the thread: a call's candidates are read
  // only here, and most calls would allocate one just for a few entries.
  thread_local std::vector<model::TAbsSubprog*> candidates;
  candidates.clear();
  const int arg_count = static_cast<int>(call.Params.size());
  model::TOverloadScope scope;
  scope.module_index = ModuleIndex;
  scope.used_modules = Usage.InterfaceUnits;
  scope.more_used_modules = Usage.ImplementationUnits;
  model::GetPossibleOverloads(call.Subprog, arg_count, Run.lists, candidates, &Run.overloads, &scope);
  // First filter: what each argument can be passed to.
  auto dropped_first = [&](model::TAbsSubprog* s) {
    for (int i = 0; i < s->GetParamCount(); ++i) s->GetParam(i)->SetMarked(false);
    for (int i = 0; i < arg_count && i < s->GetParamCount(); ++i) {
      const TOverloadCallParam& a = call.Params[static_cast<std::size_t>(i)];
      if (a.ArgKind == TOverloadCallParam::kNothing) continue;
      model::TPascalParameter* p = s->GetParam(i);
      const int pk = p->GetParamKind();
      if (IsVarOrOut(pk) && a.ArgKind != TOverloadCallParam::kElement) return true;
      switch (a.ArgKind) {
        case TOverloadCallParam::kElement: {
          if (IsRoutineForProcedural(a, *p)) break;
          // An untyped parameter passed on as it is fits an untyped formal only.
          if (IsUntypedArgument(a)) {
            if (!IsUntypedParam(pk)) return true;
            break;
          }
          model::TPascalType* t = ArgumentType(a);
          if (!t) break;
          const bool assignable = IsUntypedParam(pk) || model::IsAssignableTypes(p->GetTypeKind(), t->GetTypeKind());
          if (!assignable) return true;
          if (p->GetTypeElement() == t) p->SetMarked(true);
          break;
        }
        case TOverloadCallParam::kInteger:
          if (!HoldsInteger(IntegerTargetKind(p), a.Value)) return true;
          break;
        case TOverloadCallParam::kReal:
          if (p->GetTypeKind() != Code(TPasTypeKind::kFloat)) return true;
          break;
        case TOverloadCallParam::kBracketed: {
          // [A, B] builds an open array or a set: CreateAttrs([Attr]) is
          // not CreateAttrs(Attr). A type of a unit not read may be either.
          const int k = p->GetTypeKind();
          const bool list = k == Code(TPasTypeKind::kStaticArray) || k == Code(TPasTypeKind::kDynamicArray) ||
                            k == Code(TPasTypeKind::kSet);
          if (!list && !IsUntypedParam(pk) && k != Code(TPasTypeKind::kVariant) && k != Code(TPasTypeKind::kSimple))
            return true;
          // An array or set parameter takes it before one of an unknown type.
          if (list) p->SetMarked(true);
          break;
        }
        case TOverloadCallParam::kString:
        case TOverloadCallParam::kOther: {
          const int k = p->GetTypeKind();
          // A character or any string type.
          const bool text = k == Code(TPasTypeKind::kAnsiChar) || k == Code(TPasTypeKind::kWideChar) ||
                            (k >= Code(TPasTypeKind::kAnsiString) && k <= Code(TPasTypeKind::kWideString));
          if (!text) return true;
          break;
        }
        default:
          break;
      }
    }
    return false;
  };
  candidates.erase(std::remove_if(candidates.begin(), candidates.end(), dropped_first), candidates.end());
  if (candidates.size() > 1) {
    for (int i = 0; i < arg_count && candidates.size() > 1; ++i) {
      const TOverloadCallParam& a = call.Params[static_cast<std::size_t>(i)];
      auto dropped = [&](model::TAbsSubprog* s) {
        if (i >= s->GetParamCount()) return false;
        model::TPascalParameter* p = s->GetParam(i);
        if (a.ArgKind == TOverloadCallParam::kInteger) return model::ValueOutOfRange(p->GetTypeKind(), a.Value);
        if (a.ArgKind == TOverloadCallParam::kElement) {
          if (IsRoutineForProcedural(a, *p)) return false;
          model::TPascalType* t = ArgumentType(a);
          model::TPascalType* pt = p->GetTypeElement();
          if (!t || !pt) return false;
          return pt != t && !model::IsAssignableTypes(t->GetTypeKind(), pt->GetTypeKind());
        }
        return false;
      };
      std::erase_if(candidates, dropped);  // keeps the order of the others
    }
  }
  if (candidates.empty()) return nullptr;
  // Tie-break on exact type matches, argument by argument.
  for (int i = 0; i < arg_count && candidates.size() > 1; ++i) {
    auto exact = [i](model::TAbsSubprog* s) { return i < s->GetParamCount() && s->GetParam(i)->IsMarked(); };
    if (std::any_of(candidates.begin(), candidates.end(), exact))
      candidates.erase(std::remove_if(candidates.begin(), candidates.end(), [&](model::TAbsSubprog* s) { return !exact(s); }),
                       candidates.end());
  }
  return candidates.front();
}

TCodeParser::TOverloadCallNote* TCodeParser::TopOverloadCallNote(const model::TAbsBaseElement* subprog) {
  const model::TOverloadCall* top = OverloadCalls.Top();
  const auto open = static_cast<std::size_t>(OverloadCalls.GetCount());
  if (!top || top->Subprog != subprog || OverloadCallNotes.size() != open) return nullptr;
  return &OverloadCallNotes.back();
}

model::TAbsSubprog* TCodeParser::ResolveOverloadCall() {
  TOverloadCallNote note;
  if (const model::TOverloadCall* top = OverloadCalls.Top())
    if (TOverloadCallNote* n = TopOverloadCallNote(top->Subprog)) note = std::move(*n);
  if (OverloadCalls.GetCount() > 0 && OverloadCallNotes.size() >= static_cast<std::size_t>(OverloadCalls.GetCount()))
    OverloadCallNotes.resize(static_cast<std::size_t>(OverloadCalls.GetCount() - 1));
  // The call goes back to the stack when done, for the next one to reuse.
  struct TGiveBack {
    model::TOverloadCallsStack& stack;
    std::unique_ptr<model::TOverloadCall> call;
    ~TGiveBack() { stack.Recycle(std::move(call)); }
  } held{OverloadCalls, OverloadCalls.Pop()};
  model::TOverloadCall* call = held.call.get();
  if (!call || !call->Subprog) return nullptr;
  model::TAbsSubprog* chosen = SelectOverload(*call);
  if (!chosen) {
    // Unresolved: the routine as found keeps the use, as a plain call would.
    if (note.result_used && call->Subprog->IsFunction()) call->Subprog->Flags().Include(TElementFlag::kResultUsed);
    const model::TCodeLocation loc = call->Location.Module >= 0 ? call->Location : GetCurrentLocation();
    call->Subprog->AddReference(loc, {model::TCodeReferenceKind::kRead});
    RefRegistrator->NoteModuleUse(call->Subprog->GetModuleIndex());
    return nullptr;
  }
  if (auto* caller = model::AsSubprog(call->Enclosing)) caller->AddCallee(chosen);
  // At the name as written, as for any other call (the current token may
  // stand lines later, after the arguments).
  const model::TCodeLocation loc = call->Location.Module >= 0 ? call->Location : GetCurrentLocation();
  chosen->AddReference(loc, {model::TCodeReferenceKind::kRead});
  RefRegistrator->NoteModuleUse(chosen->GetModuleIndex());
  if (chosen->IsFunction() && (note.result_used || Context.HasStatementState(model::TStatementState::kInlineVarValue)))
    chosen->Flags().Include(TElementFlag::kResultUsed);
  // The name written in another letter case than the chosen overload's declaration.
  if (IsReported && Run.structures && !note.text.empty() && !chosen->IsPredefined() && chosen->IsOtherCaseOf(note.text))
    Run.structures->BadCaseElements.Add(chosen, loc, note.text);
  for (std::size_t i = 0; i < call->Params.size(); ++i) {
    const TOverloadCallParam& a = call->Params[i];
    if (!a.Last.Element || !a.Last.HasText || a.ReferenceIndex < 0) continue;
    if (static_cast<int>(i) >= chosen->GetParamCount()) continue;
    FixArgumentReference(a, chosen->GetParam(static_cast<int>(i)));
    // R in R.Field is set with its field; an object or pointer is only read.
    if (a.First.Element != a.Last.Element && a.First.HasText && !model::AsType(a.First.Element) &&
        !model::IsReferenceTypeKind(a.First.Element->GetTypeKind())) {
      TOverloadCallParam first = a;
      first.Last = a.First;
      first.ReferenceIndex = a.FirstReferenceIndex;
      FixArgumentReference(first, chosen->GetParam(static_cast<int>(i)));
    }
  }
  return chosen;
}

void TCodeParser::FixArgumentReference(const TOverloadCallParam& a, model::TPascalParameter* parameter) {
  // The last name of the chain is what the routine receives (of A.B only B
  // is set by a var parameter; A is read to reach it).
  model::TAbsBaseElement* last = a.Last.Element;
  // Only a reference the argument really received: a deferred or skipped
  // registration leaves the recorded index past the end.
  if (!last || !last->GetReferences() || a.ReferenceIndex >= last->GetReferenceCount()) return;
  model::TCodeReference& r = last->GetReferences()->GetReference(a.ReferenceIndex);
  const int pk = parameter->GetParamKind();
  r.Kinds.Exclude(model::TCodeReferenceKind::kUnknownParamArgument);
  r.Kinds.Include(model::ParamTypeToKind(pk));
  r.Kinds = model::CheckComplementKind(r.Kinds, pk);
  r.Kinds.Include(model::TCodeReferenceKind::kArgument);
  // A routine named alone for a procedural parameter is handed on, not
  // called: the chosen overload tells it for a function without parameters.
  if (last->IsSubprog() && a.First.Element == last && parameter->GetTypeKind() == Code(TPasTypeKind::kProcedural)) {
    r.Kinds.Include(model::TCodeReferenceKind::kRoutineValue);
    last->Flags().Include(TElementFlag::kEventHandler);
  }
}

}  // namespace parser
