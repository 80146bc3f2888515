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
#include "model/expression_types.h"
#include "model/overload_calls.h"
#include "model/run_queries.h"
#include "model/run_registers.h"
#include "predefined/predefined_identifiers.h"
#include "parser/code_parser.h"
#include "parser/code_parser_internal.h"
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

// A parameter as the call sees it: in a generic's instance, or in a generic
// method called with type arguments, its type and item type with the
// arguments put in for the placeholders (Add(const Item: T) of
// TVec<Integer> takes an Integer).
struct TParamView {
  const model::TPascalParameter& p;
  const model::TPascalType* type;     // the type element, nullptr when none
  int kind;                           // the type kind
  const model::TPascalType* element;  // the item type of an array or set
  int element_kind;
};

// The kind whose range an integer argument must fit: an array parameter
// takes the element type's kind.
int IntegerTargetKind(const TParamView& p) {
  const int kind = p.kind;
  if ((kind == Code(TPasTypeKind::kStaticArray) || kind == Code(TPasTypeKind::kDynamicArray)) && p.element)
    return p.element_kind;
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

// The type of an element argument: a function gives its result type, a
// type named alone a typecast's (TStrings(List)).
model::TPascalType* ArgumentType(const TOverloadCallParam& a) {
  const TOverloadCallParam::ChainItem& last = a.Last;
  if (a.OperatorTyped) return a.OperatorType;
  if (last.SeenType || last.Reached) return last.SeenType;
  if (!last.Element) return nullptr;
  if (model::TPascalType* cast = model::AsType(last.Element)) return cast;
  if (model::TPascalType* type = last.Element->GetTypeElement()) return type;
  // A predefined element may have its kind only (True a Boolean,
  // TObject.ClassName a string), a function in its result.
  if (!last.Element->IsPredefined()) return nullptr;
  const model::TAbsSubprog* function = model::AsSubprog(last.Element);
  const model::TAbsBaseElement* typed = function ? function->GetResultElement() : last.Element;
  return typed ? predefined::BuiltInTypeOfKind(typed->GetTypeKind()) : nullptr;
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

void TCodeParser::NoteListItem(int arg_index, int item_kind, model::TPascalType* item_type) {
  model::TOverloadCall* call = OverloadCalls.Top();
  if (!call || arg_index < 0 || arg_index >= static_cast<int>(call->Params.size())) return;
  TOverloadCallParam& a = call->Params[static_cast<std::size_t>(arg_index)];
  if (a.ArgKind != TOverloadCallParam::kBracketed) return;
  a.FirstItemKind = static_cast<TOverloadCallParam::Kind>(item_kind);
  a.FirstItemType = item_type;
}

void TCodeParser::NoteArgumentValueType(const model::TAbsSubprog* called, int arg_index, model::TPascalType* type) {
  model::TOverloadCall* call = OverloadCalls.Top();
  if (!call || call->Subprog != called || arg_index < 0 || arg_index >= static_cast<int>(call->Params.size())) return;
  TOverloadCallParam& a = call->Params[static_cast<std::size_t>(arg_index)];
  // The name noted keeps its reference; the value passed has this type.
  if (a.ArgKind != TOverloadCallParam::kElement) return;
  a.Last.SeenType = type;
  a.Last.Reached = true;
}

// Slots up to arg_index, for arguments noted before the ones ahead of them.
void TCodeParser::PadArguments(model::TOverloadCall& call, int arg_index) {
  while (static_cast<int>(call.Params.size()) <= arg_index) {
    TOverloadCallParam pad;
    pad.Location = GetCurrentLocation();
    call.Params.push_back(std::move(pad));
  }
}

void TCodeParser::NoteArgumentCastType(const model::TAbsSubprog* called, int arg_index, model::TPascalType* type) {
  model::TOverloadCall* call = OverloadCalls.Top();
  if (!call || call->Subprog != called || arg_index < 0 || !type) return;
  PadArguments(*call, arg_index);
  // T(X) passes a T whatever X is: a literal, a comparison, an address or
  // no name at all (string(P) converts); a name inside keeps its reference.
  TOverloadCallParam& a = call->Params[static_cast<std::size_t>(arg_index)];
  if (a.ArgKind == TOverloadCallParam::kAnonymous) return;  // a cast in the method's body
  a.ArgKind = TOverloadCallParam::kElement;
  a.AddressOf = false;
  a.OperatorTyped = false;
  a.OperatorType = nullptr;
  a.Last.SeenType = type;
  a.Last.Reached = true;
  a.Last.Unseen = false;
}

void TCodeParser::NoteArgumentCallResult(const model::TAbsSubprog* function, model::TPascalType* type) {
  model::TOverloadCall* call = OverloadCalls.Top();
  if (!call || call->Params.empty()) return;
  // UseO(G(N)): the name noted is the overload the lookup found, whose
  // result type may not be the chosen one's.
  TOverloadCallParam& a = call->Params.back();
  if (a.ArgKind != TOverloadCallParam::kElement || a.Last.Element != function || a.Last.Reached) return;
  a.Last.SeenType = type;
  a.Last.Reached = true;
}

void TCodeParser::NoteArgumentMemberUnseen(const model::TAbsSubprog* called, int arg_index) {
  model::TOverloadCall* call = OverloadCalls.Top();
  if (!call || call->Subprog != called || arg_index < 0 || arg_index >= static_cast<int>(call->Params.size())) return;
  TOverloadCallParam& a = call->Params[static_cast<std::size_t>(arg_index)];
  if (a.ArgKind != TOverloadCallParam::kElement || !a.Last.Element) return;
  a.Last.Reached = true;
  a.Last.SeenType = nullptr;
  a.Last.Unseen = true;
}

void TCodeParser::NoteArgumentOperator(int arg_index, TArgumentOperator op) {
  model::TOverloadCall* call = OverloadCalls.Top();
  if (!call || arg_index < 0 || arg_index >= static_cast<int>(call->Params.size())) return;
  TOverloadCallParam& a = call->Params[static_cast<std::size_t>(arg_index)];
  // A comparison decides, whatever follows (A / B > C compares); an
  // anonymous method's body says nothing of the method passed.
  if (a.OperatorTyped || a.ArgKind == TOverloadCallParam::kAnonymous) return;
  if (op == TArgumentOperator::kDivision) {
    // A real like a real literal; the names keep their references.
    if (a.ArgKind == TOverloadCallParam::kElement || a.ArgKind == TOverloadCallParam::kInteger)
      a.ArgKind = TOverloadCallParam::kReal;
    return;
  }
  a.OperatorTyped = true;
  a.OperatorType = predefined::BuiltInTypeOfKind(Code(TPasTypeKind::kBoolean));
  // 5 > X: no literal; a Boolean all the same.
  if (a.ArgKind != TOverloadCallParam::kElement) a.ArgKind = TOverloadCallParam::kElement;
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
  PadArguments(*call, arg_index);
  TOverloadCallParam& a = call->Params[static_cast<std::size_t>(arg_index)];
  if (a.ArgKind == TOverloadCallParam::kAnonymous) return;  // a name in the method's body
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
// A routine named alone is handed on as a value, not called: a procedure,
// and a function for a procedural parameter unless it returns a routine
// itself (a function giving a method reference is called for it, as
// Delphi calls it). A call with parentheses and a constructor pass their
// value.
bool IsRoutineHandedOn(const TOverloadCallParam& a, int param_type_kind) {
  const model::TAbsBaseElement* e = a.Last.Element;
  if (!e || !e->IsSubprog() || e->IsModuleBlock() || e->IsConstructor() || a.Last.Reached) return false;
  if (!e->IsFunction()) return true;
  if (param_type_kind != Code(TPasTypeKind::kProcedural)) return false;
  const model::TPascalType* result = model::FollowAliases(a.Last.SeenType);
  return !result || result->GetTypeKind() != Code(TPasTypeKind::kProcedural);
}

// How well an argument fits a parameter, as Delphi ranks the conversions:
// an overload whose parameter takes the argument better is called.
enum TFit : std::uint8_t {
  kNoFit = 0,
  kLoose = 1,     // to a Variant or an untyped parameter
  kWidened = 2,   // an integer to a float
  kNatural = 3,   // within the family of the value (an integer to any integer type ...)
  kExact = 4,     // the very type (through aliases)
};

// The fit of one argument with what the run knows of it; unknown: a type
// of a unit not found on either side, so the fit may be any.
struct TArgumentFit {
  TFit fit = kNoFit;
  bool unknown = false;
};

bool IsTextKind(int k) {
  return k == Code(TPasTypeKind::kAnsiChar) || k == Code(TPasTypeKind::kWideChar) ||
         (k >= Code(TPasTypeKind::kAnsiString) && k <= Code(TPasTypeKind::kWideString));
}

bool IsListKind(int k) {
  return k == Code(TPasTypeKind::kStaticArray) || k == Code(TPasTypeKind::kDynamicArray) ||
         k == Code(TPasTypeKind::kSet);
}

// A literal of that argument kind (an integer of that value) for a value
// of type kind k.
TArgumentFit LiteralFit(int arg_kind, std::int64_t value, int k) {
  if (k == Code(TPasTypeKind::kSimple)) return {kNatural, true};
  if (k == Code(TPasTypeKind::kVariant)) return {kLoose, false};
  // A subrange of integers or of characters ('a'..'z').
  if (k == Code(TPasTypeKind::kSubrange) && arg_kind != TOverloadCallParam::kReal) return {kNatural, false};
  switch (arg_kind) {
    case TOverloadCallParam::kInteger:
      if (model::IsIntegerTypeKind(k) && HoldsInteger(k, value)) return {kNatural, false};
      if (k == Code(TPasTypeKind::kFloat)) return {kWidened, false};  // integers widen to floats
      return {};
    case TOverloadCallParam::kReal:
      return {k == Code(TPasTypeKind::kFloat) ? kNatural : kNoFit, false};
    case TOverloadCallParam::kString:
    case TOverloadCallParam::kOther:
      if (IsTextKind(k)) return {kNatural, false};
      // A string constant is also a null-terminated one.
      if (k == Code(TPasTypeKind::kPAnsiChar) || k == Code(TPasTypeKind::kPWideChar)) return {kWidened, false};
      return {};
    default:
      return {kNatural, false};
  }
}

// Two types are the same when aliases lead to one, or when either is a
// type of a unit not found and both bear one name.
bool SameType(const model::TPascalType* a, const model::TPascalType* b) {
  a = model::FollowAliases(a);
  b = model::FollowAliases(b);
  if (a == b) return true;
  return a && b && a->GetNameId() == b->GetNameId() &&
         (a->GetTypeKind() == Code(TPasTypeKind::kSimple) || b->GetTypeKind() == Code(TPasTypeKind::kSimple));
}

// The fit of a value of type t for a parameter of type pt (both known).
TArgumentFit TypeFit(const model::TPascalType* t, const model::TPascalType* pt, int param_kind) {
  const int tk = t->GetTypeKind();
  const int pk = pt ? pt->GetTypeKind() : param_kind;
  if (pt && SameType(t, pt)) return {kExact, false};
  if (!model::IsAssignableTypes(pk, tk)) return {};
  if (tk == Code(TPasTypeKind::kSimple) || pk == Code(TPasTypeKind::kSimple)) return {kNatural, true};
  if (pk == Code(TPasTypeKind::kVariant) && tk != pk) return {kLoose, false};
  const bool int_t = model::IsIntegerTypeKind(tk) || tk == Code(TPasTypeKind::kSubrange);
  if (pk == Code(TPasTypeKind::kFloat) && int_t) return {kWidened, false};
  // An object goes to a class parameter before an interface it may implement.
  if (pk == Code(TPasTypeKind::kInterface) && tk == Code(TPasTypeKind::kClass)) return {kWidened, false};
  return {kNatural, false};
}

// A record or class that declares a conversion (class operator Implicit)
// may turn into, or be made from, a value of another type.
bool ConvertsImplicitly(const model::TPascalType* type) {
  type = model::FollowAliases(type);
  if (!type || (type->GetTypeKind() != Code(TPasTypeKind::kRecord) && type->GetTypeKind() != Code(TPasTypeKind::kClass)))
    return false;
  // Looked up each time: an id is valid for one run only.
  const int implicit_id = model::FindLowerId("implicit");
  const model::TAbsBaseElement* m = implicit_id >= 0 ? type->FindMember(implicit_id) : nullptr;
  return m && m->IsOperator();
}

// An array for an open array parameter (array of T): its items must be of
// that very type. An open array passed on is the closest fit; a dynamic
// array of its own type is a better one for a parameter of that type.
TArgumentFit OpenArrayFit(const model::TPascalType& t, const TParamView& p) {
  const int tk = model::FollowAliases(&t) ? model::FollowAliases(&t)->GetTypeKind() : t.GetTypeKind();
  if (tk == Code(TPasTypeKind::kSimple)) return {kNatural, true};
  if (tk == Code(TPasTypeKind::kVariant)) return {kLoose, false};
  const model::TPascalType* item = model::FollowAliases(t.GetElementType());
  if (!IsListKind(tk) || !item) return TypeFit(&t, p.type, p.kind);
  if (SameType(item, p.element)) return {t.GetName().empty() ? kExact : kNatural, false};
  if (item->GetTypeKind() == Code(TPasTypeKind::kSimple) ||
      model::FollowAliases(p.element)->GetTypeKind() == Code(TPasTypeKind::kSimple))
    return {kNatural, true};
  return {};
}

// A class named alone as an argument (Make(TFoo), not TFoo(X)): its class
// reference, the value a "class of" parameter takes.
const model::TPascalType* NamedClass(const TOverloadCallParam& a) {
  if (a.AddressOf || a.OperatorTyped || a.Last.Reached) return nullptr;
  const model::TPascalType* type = model::FollowAliases(model::AsType(a.Last.Element));
  return type && type->GetTypeKind() == Code(TPasTypeKind::kClass) ? type : nullptr;
}

// A class reference for parameter p: a "class of" an ancestor takes it (of
// the class itself best); a pointer loosely, a type of a unit not found may.
TArgumentFit ClassReferenceFit(const model::TPascalType& named, const TParamView& p) {
  if (p.kind == Code(TPasTypeKind::kSimple)) return {kNatural, true};
  if (p.kind == Code(TPasTypeKind::kPointer)) return {kLoose, false};
  if (p.kind != Code(TPasTypeKind::kClassRef)) return {};
  const model::TPascalType* ref = model::FollowAliases(p.type);
  const model::TPascalType* target = ref ? model::FollowAliases(ref->GetTypeElement()) : nullptr;
  // System's TClass is "class of TObject", which every class descends from,
  // one whose ancestors lie in a unit not found too (a target without a
  // TObject gives it no class).
  if (!target && ref && ref->IsPredefined()) return {kNatural, false};
  if (!target || target == ref || target->GetTypeKind() == Code(TPasTypeKind::kSimple)) return {kNatural, true};
  if (target == &named) return {kExact, false};
  if (target == model::RootClassType()) return {kNatural, false};
  if (model::TPascalType::InheritsFrom(&named, target) ||
      model::TPascalType::IsOrInheritsFromName(&named, target->GetNameId()))
    return {kNatural, false};
  return {};
}

TArgumentFit BracketedFit(const TOverloadCallParam& a, const TParamView& p) {
  const int k = p.kind;
  // [A, B] builds an open array or a set: CreateAttrs([Attr]) is not
  // CreateAttrs(Attr). A type of a unit not read may be either.
  if (k == Code(TPasTypeKind::kSimple)) return {kNatural, true};
  if (k == Code(TPasTypeKind::kVariant)) return {kLoose, false};
  if (!IsListKind(k)) return {};
  // "array of const" has no element type and takes items of any type; an
  // array or set of a type takes only items that fit it, and before
  // "array of const" when its first item shows that they do.
  const model::TPascalType* item = model::FollowAliases(p.element);
  if (!item) return {kNatural, false};
  TArgumentFit f{kNatural, false};
  if (a.FirstItemKind == TOverloadCallParam::kElement && a.FirstItemType)
    f = TypeFit(a.FirstItemType, item, item->GetTypeKind());
  else if (a.FirstItemKind != TOverloadCallParam::kNothing && a.FirstItemKind != TOverloadCallParam::kElement)
    f = LiteralFit(a.FirstItemKind, 0, item->GetTypeKind());
  else
    return {kNatural, false};  // items not known: no better than "array of const"
  if (f.fit == kNoFit) return {};
  return {f.fit >= kNatural && !f.unknown ? kExact : kNatural, f.unknown};
}

// nil is a pointer of no type: it fits what holds an address (pointers,
// objects, class references, interfaces, routines, dynamic arrays), and a
// Variant, never an ordinal, real, record, string or static array.
TArgumentFit NilFit(const TParamView& p) {
  using K = TPasTypeKind;
  const int k = p.kind;
  if (k == Code(K::kSimple)) return {kNatural, true};
  if (k == Code(K::kVariant)) return {kLoose, false};
  if (model::IsPointerTypeKind(k) || k == Code(K::kProcedural) || k == Code(K::kDynamicArray)) return {kNatural, false};
  for (K ref : {K::kClass, K::kClassRef, K::kForwardClass, K::kInterface, K::kForwardInterface, K::kDispinterface,
                K::kForwardDispinterface})
    if (k == Code(ref)) return {kNatural, false};
  return {};
}

// An anonymous method fits a method reference ("reference to function"),
// best; a plain procedural type the run may have read for one of a generic
// instance, barely; no value of another type.
TArgumentFit AnonymousFit(const TParamView& p) {
  if (p.kind == Code(TPasTypeKind::kSimple)) return {kNatural, true};
  if (p.kind != Code(TPasTypeKind::kProcedural)) return {};
  const model::TPascalType* t = model::FollowAliases(p.type);
  return {t && t->IsMethodReference() ? kExact : kNatural, false};
}

// A routine handed on: a plain one (a static class method too) is the
// value of a plain procedural type, a method with its object the value of
// an "of object" type, and a method reference takes either; a procedure
// is no value of any other type.
TArgumentFit RoutineValueFit(const model::TAbsBaseElement& routine, const TParamView& p) {
  const int k = p.kind;
  if (k == Code(TPasTypeKind::kSimple)) return {kNatural, true};
  if (k == Code(TPasTypeKind::kPointer) || IsUntypedParam(p.p.GetParamKind())) return {kLoose, false};
  if (k != Code(TPasTypeKind::kProcedural)) return {};
  const model::TPascalType* t = model::FollowAliases(p.type);
  if (!t || t->IsMethodReference()) return {kNatural, false};
  const bool method =
      routine.GetOwnerType() && !(routine.IsClassMethod() && routine.HasDirective(model::TElementDirective::kStatic));
  // Of the other kind: loosely, should the run have misread the type.
  return {method == t->IsMethodPointer() ? kExact : kLoose, false};
}

// The fit of argument a for parameter p; kNoFit drops the overload.
TArgumentFit ArgumentFit(const TOverloadCallParam& a, const TParamView& p) {
  const int pk = p.p.GetParamKind();
  if (IsVarOrOut(pk) && a.ArgKind != TOverloadCallParam::kElement) return {};
  // A parameter given without any type (some predefined routines' rows)
  // takes anything, as an untyped one does.
  if (a.ArgKind != TOverloadCallParam::kNothing && !p.type && p.kind == Code(TPasTypeKind::kSimple) &&
      !IsUntypedParam(pk) && !IsUntypedArgument(a))
    return {kLoose, false};
  switch (a.ArgKind) {
    case TOverloadCallParam::kElement: {
      // @X is a pointer, untyped as Delphi compiles by default: it fits
      // any pointer or procedural parameter.
      if (a.AddressOf && !a.OperatorTyped) {
        const int k = p.kind;
        if (model::IsPointerTypeKind(k) || k == Code(TPasTypeKind::kProcedural)) return {kNatural, false};
        if (k == Code(TPasTypeKind::kSimple)) return {kNatural, true};
        if (k == Code(TPasTypeKind::kVariant) || IsUntypedParam(pk)) return {kLoose, false};
        return {};
      }
      if (IsRoutineHandedOn(a, p.kind)) return RoutineValueFit(*a.Last.Element, p);
      if (a.Last.Unseen && !a.OperatorTyped) return {kNatural, true};
      // An untyped parameter passed on as it is fits an untyped formal only.
      if (IsUntypedArgument(a)) return {IsUntypedParam(pk) ? kNatural : kNoFit, false};
      if (const model::TPascalType* named = NamedClass(a)) return ClassReferenceFit(*named, p);
      const model::TPascalType* t = ArgumentType(a);
      if (!t) return {kNatural, false};
      if (IsUntypedParam(pk)) return {kLoose, false};
      if (p.element && p.type && p.type->GetName().empty() && IsListKind(p.kind)) return OpenArrayFit(*t, p);
      const TArgumentFit f = TypeFit(t, p.type, p.kind);
      // A conversion the code declares: as loose as one to a Variant.
      if (f.fit == kNoFit && (ConvertsImplicitly(t) || ConvertsImplicitly(p.type))) return {kLoose, false};
      return f;
    }
    case TOverloadCallParam::kInteger:
      if (IsUntypedParam(pk)) return {};
      return LiteralFit(a.ArgKind, a.Value, IntegerTargetKind(p));
    case TOverloadCallParam::kReal:
    case TOverloadCallParam::kString:
    case TOverloadCallParam::kOther:
      if (IsUntypedParam(pk)) return {};
      return LiteralFit(a.ArgKind, a.Value, p.kind);
    case TOverloadCallParam::kBracketed:
      if (IsUntypedParam(pk)) return {kLoose, false};
      return BracketedFit(a, p);
    case TOverloadCallParam::kNil:
      if (IsUntypedParam(pk)) return {};
      return NilFit(p);
    case TOverloadCallParam::kAnonymous:
      if (IsUntypedParam(pk)) return {};
      return AnonymousFit(p);
    default:
      return {kNatural, false};
  }
}
}  // namespace

namespace {
TParamView MakeParamView(const model::TPascalParameter& p, model::TPascalType* type, model::TPascalType* element) {
  const model::TPascalType* declared = p.GetTypeElement();
  const int kind = type && type != declared ? type->GetTypeKind() : p.GetTypeKind();
  const int element_kind = element && element != p.GetElementType() ? element->GetTypeKind() : p.GetElementKind();
  return {p, type, kind, element, element_kind};
}
}  // namespace

namespace {
// Keeps the candidates that keep(candidate) holds for, in order, each with
// its row of n argument fits.
template <typename Keep>
void KeepCandidates(std::vector<model::TAbsSubprog*>& candidates, std::vector<TArgumentFit>& fits, std::size_t n,
                    Keep keep) {
  std::size_t out = 0;
  for (std::size_t c = 0; c < candidates.size(); ++c) {
    if (!keep(candidates[c])) continue;
    if (out != c) std::copy_n(fits.begin() + static_cast<std::ptrdiff_t>(c * n), n,
                              fits.begin() + static_cast<std::ptrdiff_t>(out * n));
    candidates[out++] = candidates[c];
  }
  candidates.resize(out);
  fits.resize(out * n);
}
}  // namespace

model::TAbsSubprog* TCodeParser::SelectOverload(const model::TOverloadCall& call,
                                                std::vector<model::TAbsSubprog*>* also) {
  // One buffer for every call on the thread: a call's candidates are read
  // only here, and most calls would allocate one just for a few entries.
  thread_local std::vector<model::TAbsSubprog*> candidates;
  thread_local std::vector<TArgumentFit> fits;  // per candidate, per argument
  auto seen_param = [this](const model::TPascalParameter& p, model::TPascalType* through) {
    if (!through) return MakeParamView(p, p.GetTypeElement(), p.GetElementType());
    return MakeParamView(p, TypeSeenThrough(through, p.GetTypeElement()), TypeSeenThrough(through, p.GetElementType()));
  };
  candidates.clear();
  const int arg_count = static_cast<int>(call.Params.size());
  model::TOverloadScope scope;
  scope.module_index = ModuleIndex;
  scope.used_modules = Usage.InterfaceUnits;
  scope.more_used_modules = Usage.ImplementationUnits;
  model::GetPossibleOverloads(call.Subprog, arg_count, Run.lists, candidates, &Run.overloads, &scope);
  if (call.OtherNamed)
    model::GetPossibleOverloads(call.OtherNamed, arg_count, Run.lists, candidates, &Run.overloads, &scope);
  // Each argument's fit with each candidate's parameter; a candidate that
  // one argument does not fit is dropped. Parameters beyond the arguments
  // (defaulted ones) are not examined.
  const auto n = static_cast<std::size_t>(arg_count);
  fits.clear();
  std::size_t kept = 0;
  for (model::TAbsSubprog* s : candidates) {
    // A class constructor runs by itself and cannot be called: Create; in
    // a constructor calls the instance constructor of that name.
    if (s->IsConstructor() && s->IsClassMethod()) continue;
    // A class operator is called by its operator, never by its name; Impl<I>
    // calls only an overload of one type parameter.
    if (s->IsOperator() || (call.TypeArgumentCount > 0 && s->GetGenericParamCount() != call.TypeArgumentCount))
      continue;
    const std::size_t row = fits.size();
    fits.resize(row + n);
    bool fit = true;
    // Find<Integer>(...): the arguments stand for this overload's own
    // type parameters, and beyond them for those of the instance the
    // method was reached through.
    model::TPascalType* seen_through = call.Through;
    if (!call.TypeArguments.empty() && s->GetGenericPlaceholders())
      seen_through = GenericCallScope(s, call.Through, call.TypeArguments, call.TypeArgumentsText);
    for (int i = 0; i < arg_count && fit; ++i) {
      const TOverloadCallParam& a = call.Params[static_cast<std::size_t>(i)];
      TArgumentFit& f = fits[row + static_cast<std::size_t>(i)];
      f = i < s->GetParamCount() ? ArgumentFit(a, seen_param(*s->GetParam(i), seen_through))
                                 : TArgumentFit{kNatural, false};
      fit = f.fit != kNoFit;
    }
    if (!fit) {
      fits.resize(row);
      continue;
    }
    candidates[kept++] = s;
  }
  candidates.resize(kept);
  if (candidates.empty()) return nullptr;
  // Delphi calls a plain overload that takes the arguments before a generic
  // method whose type arguments it would infer; one that takes an argument
  // only by a conversion (to a Variant, or maybe to a type of a unit not
  // found, such as TValue) loses to the generic, which takes it as it is.
  if (call.TypeArgumentCount == 0 && candidates.size() > 1) {
    bool plain_fits = false;
    for (std::size_t c = 0; c < candidates.size() && !plain_fits; ++c) {
      if (candidates[c]->IsGeneric()) continue;
      plain_fits = std::all_of(fits.begin() + static_cast<std::ptrdiff_t>(c * n),
                               fits.begin() + static_cast<std::ptrdiff_t>((c + 1) * n),
                               [](const TArgumentFit& f) { return f.fit >= kNatural && !f.unknown; });
    }
    if (plain_fits) KeepCandidates(candidates, fits, n, [](const model::TAbsSubprog* s) { return !s->IsGeneric(); });
  }
  // Argument by argument, the candidates that take it best stay (list
  // order kept: among equals the first declared wins).
  for (std::size_t i = 0; i < n && candidates.size() > 1; ++i) {
    TFit best = kNoFit;
    for (std::size_t c = 0; c < candidates.size(); ++c) best = std::max(best, fits[c * n + i].fit);
    std::size_t out = 0;
    for (std::size_t c = 0; c < candidates.size(); ++c) {
      if (fits[c * n + i].fit != best) continue;
      if (out != c) std::copy_n(fits.begin() + static_cast<std::ptrdiff_t>(c * n), n,
                                fits.begin() + static_cast<std::ptrdiff_t>(out * n));
      candidates[out++] = candidates[c];
    }
    candidates.resize(out);
  }
  // A method hides the one of the same fit in its ancestors
  // (TNumbers.Create before TObject.Create): the most derived owner's stay,
  // with those of owners it does not descend from.
  if (candidates.size() > 1) {
    const model::TPascalType* deepest = nullptr;
    int deepest_depth = -1;
    for (model::TAbsSubprog* c : candidates)
      if (const model::TPascalType* owner = c->GetOwnerType()) {
        int depth = 0;
        for (const model::TPascalType* a = owner->GetAncestor(); a && depth < model::kMaxChainLength;
             a = a->GetAncestor())
          ++depth;
        if (depth > deepest_depth) {
          deepest = owner;
          deepest_depth = depth;
        }
      }
    std::size_t out = 0;
    for (std::size_t c = 0; c < candidates.size(); ++c) {
      const model::TPascalType* owner = candidates[c]->GetOwnerType();
      if (deepest && owner && owner != deepest && model::TPascalType::InheritsFrom(deepest, owner)) continue;
      if (out != c) std::copy_n(fits.begin() + static_cast<std::ptrdiff_t>(c * n), n,
                                fits.begin() + static_cast<std::ptrdiff_t>(out * n));
      candidates[out++] = candidates[c];
    }
    candidates.resize(out);
  }
  // Where a type of a unit not found leaves the choice open, each that is
  // left may be the one called.
  if (also && candidates.size() > 1) {
    bool open = false;
    for (std::size_t c = 0; c < candidates.size() && !open; ++c)
      for (std::size_t i = 0; i < n && !open; ++i) open = fits[c * n + i].unknown;
    // Only the project's own: a predefined routine is never reported unused.
    if (open)
      for (std::size_t c = 1; c < candidates.size(); ++c)
        if (!candidates[c]->IsPredefined()) also->push_back(candidates[c]);
  }
  return candidates.front();
}

model::TAbsSubprog* TCodeParser::GenericBeside(DesignatorState& st, bool member_name, model::TAbsBaseElement*& e) {
  const int generic_id = InferredGenerics.Find(e->GetNameId(), Context.IdentifierText());
  if (generic_id < 0) return nullptr;
  bool found_as_member = false;
  model::TAbsSubprog* generic = model::AsSubprog(
      member_name && st.unit_index == -1
          ? Finder().FindMemberOf(st.member_scope, generic_id)
          : Finder().FindSymbol(generic_id, found_as_member, false, st.unit_index, &WithStack));
  model::TAbsSubprog* plain = model::AsSubprog(e);
  if (!generic || generic == plain) return nullptr;
  // Only routines of one scope overload each other: methods of one class
  // or of a class and its ancestor, or routines of one module. Of a class
  // and its ancestor, a method declared without "overload" hides the same
  // name of the ancestor; with it, both sets of overloads stay callable.
  const model::TPascalType* generic_owner = generic->GetOwnerType();
  const model::TPascalType* plain_owner = plain->GetOwnerType();
  if (!generic_owner != !plain_owner) return nullptr;
  if (!generic_owner && generic->GetModuleIndex() != plain->GetModuleIndex()) return nullptr;
  const bool apart = generic_owner != plain_owner;
  const bool derived_generic = apart && model::TPascalType::InheritsFrom(generic_owner, plain_owner);
  const bool derived_plain = apart && model::TPascalType::InheritsFrom(plain_owner, generic_owner);
  if (apart && !derived_generic && !derived_plain) return nullptr;
  if (derived_generic && !generic->IsOverload()) {
    e = generic;
    return nullptr;
  }
  if (derived_plain && !plain->IsOverload()) return nullptr;
  // The call is chosen among overloads: it is opened for one that has them.
  if (plain->IsOverload()) return generic;
  if (!generic->IsOverload()) return nullptr;
  e = generic;
  return plain;
}

TCodeParser::TOverloadCallNote* TCodeParser::TopOverloadCallNote(const model::TAbsBaseElement* subprog) {
  const model::TOverloadCall* top = OverloadCalls.Top();
  const auto open = static_cast<std::size_t>(OverloadCalls.GetCount());
  if (!top || top->Subprog != subprog || OverloadCallNotes.size() != open) return nullptr;
  return &OverloadCallNotes.back();
}

model::TAbsSubprog* TCodeParser::ResolveOverloadCall(bool selector_follows) {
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
  // Unresolved when no overload takes the arguments: none is called.
  thread_local std::vector<model::TAbsSubprog*> also;
  also.clear();
  model::TAbsSubprog* chosen = SelectOverload(*call, &also);
  // At the name as written, as for any other call (the current token may
  // stand lines later, after the arguments).
  const model::TCodeLocation loc = call->Location.Module >= 0 ? call->Location : GetCurrentLocation();
  if (!chosen) {
    // Named without arguments where each overload needs some (@F, an event
    // handler handed on): the procedural type it goes to picks one, which
    // the run does not know, so each is used.
    if (call->Params.empty() && !selector_follows) {
      model::TOverloadScope scope;
      scope.module_index = ModuleIndex;
      scope.used_modules = Usage.InterfaceUnits;
      scope.more_used_modules = Usage.ImplementationUnits;
      model::GetPossibleOverloads(call->Subprog, -1, Run.lists, also, &Run.overloads, &scope);
      for (model::TAbsSubprog* named : also) {
        named->AddReference(loc, {model::TCodeReferenceKind::kRead, model::TCodeReferenceKind::kRoutineValue});
        named->Flags().Include(TElementFlag::kEventHandler);
        RefRegistrator->NoteModuleUse(named->GetModuleIndex());
      }
    }
    return nullptr;
  }
  const bool result_used = note.result_used || Context.HasStatementState(model::TStatementState::kInlineVarValue);
  also.insert(also.begin(), chosen);
  for (model::TAbsSubprog* called : also) {
    if (auto* caller = model::AsSubprog(call->Enclosing)) caller->AddCallee(called);
    called->AddReference(loc, {model::TCodeReferenceKind::kRead});
    RefRegistrator->NoteModuleUse(called->GetModuleIndex());
    if (called->IsFunction() && result_used) called->Flags().Include(TElementFlag::kResultUsed);
  }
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
  if (a.First.Element == last && parameter->GetTypeKind() == Code(TPasTypeKind::kProcedural) &&
      IsRoutineHandedOn(a, parameter->GetTypeKind())) {
    r.Kinds.Include(model::TCodeReferenceKind::kRoutineValue);
    last->Flags().Include(TElementFlag::kEventHandler);
  }
}

}  // namespace parser
