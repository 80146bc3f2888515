/*
 * Holds the process-wide registry of predefined elements and the routines that fill it for one
 * run. ResetRegistry must come first, as List throws until the run's lists exist.
 * AddPredefinedElements then registers built-in types, intrinsics and System identifiers in that
 * order, since a type name is resolved only against types already registered. Constants, types,
 * variables and plain routines go into a run list and into an array by name id; methods go into a
 * list only, fields and parameters into neither. Nothing here takes a lock, so two runs must not
 * overlap.
 */
#include "predefined/predefined_identifiers.h"

#include <array>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "foundation/string_table.h"
#include "foundation/text_hash.h"
#include "model/element_pools.h"
#include "options/compiler_targets.h"
#include "predefined/intrinsic_functions.h"
#include "predefined/embedded_tables.h"
#include "predefined/system_tables.h"
#include "predefined/table_runner.h"

namespace predefined {

using model::TAbsBaseElement;
using model::TAbsElement;
using model::TAbsSubprog;
using model::TElementDirectives;
using model::TPascalType;
using model::TPasTypeKind;

namespace {

constexpr int kSystemScope = model::Code(model::TScopeCode::kSystem);
constexpr source::TCodeLocation kPredefinedLocation =
    source::MakeLocation(source::kSystemModule, source::kPredefinedLine);
// Constants get a line of their own in the System module; everything else registered here shares
// kPredefinedLocation.
constexpr source::TCodeLocation kConstantLocation =
    source::MakeLocation(source::kSystemModule, source::kPredefinedConstLine);

// All of this belongs to a single run. ResetRegistry restores it field by field, so a new field
// needs a line there or its value leaks into the next run.
struct Registry {
  foundation::TDynPointerArray<TAbsElement> by_id{1024, false, 1024};
  std::array<TAbsBaseElement*, kBuiltInSlotCount> singletons{};
  model::TIdentifierLists lists;
  int target = 0;
  std::array<int, kRowFamilyCount> counts{};
  // First type of each name id in the Types list, so the lookup is a hash
  // probe instead of a walk; indexed says how much of the list it covers.
  std::unordered_map<int, TPascalType*> first_type_of;
  int indexed = 0;
};

Registry& State() {
  static Registry registry;
  return registry;
}

// Called by the routine that does the work, not by the CreateIntrinsic wrappers, so an element
// made through a wrapper is counted once.
void Count(RowFamily family) { ++State().counts[static_cast<int>(family)]; }

// Sets one of the two flags and leaves the other alone; intrinsic elements are not also marked
// predefined here.
void Mark(TAbsElement* element, bool intrinsic) {
  if (intrinsic)
    element->SetIntrinsic(true);
  else
    element->SetPredefined(true);
}

// The key is the name id alone, whatever the sort of element: a constant, a type and a routine of
// one name share a place, and the last one stored holds it.
void Store(TAbsElement* element) { State().by_id.SetItem(element->GetNameId(), element); }

model::TIdList& List(model::TIdListIndex index) {
  // A registration outside a run's set-up is our bug; fail loudly, not with a null list.
  if (!State().lists.IsCreated()) throw std::logic_error("predefined registration before ResetRegistry");
  return State().lists.Get(index);
}

// Brings the name index up to the end of the Types list (first name wins).
void IndexTypes() {
  Registry& r = State();
  const model::TIdList& types = List(model::TIdListIndex::kTypes);
  // Goes on where the last call stopped: with 40 entries covered and 43 in the list, it visits 40,
  // 41 and 42. This relies on the list only growing during a run. emplace leaves an existing key
  // alone, which is what lets the first type of a name win.
  for (; r.indexed < types.GetCount(); ++r.indexed) {
    TAbsElement* element = types.GetItem(r.indexed);
    if (auto* type = model::AsType(element)) r.first_type_of.emplace(type->GetNameId(), type);
  }
}

// The type may be null while the kind is set, as for "string", so the kind has to be copied
// separately and not read from the type.
void GiveType(model::TAbsTypedElement* element, const TypeAndKind& found) {
  element->SetTypeElement(found.type);
  element->SetTypeKind(found.kind);
}

// The name index needs no update here; the next lookup by name picks the new type up from the end
// of the list.
TPascalType* AddType(TPascalType* type) {
  List(model::TIdListIndex::kTypes).Add(type);
  Store(type);
  return type;
}

}  // namespace

// ---- per-run state --------------------------------------------------------

void ResetRegistry(const model::TIdentifierLists& lists, int compiler_target) {
  // Checked before anything changes, so a refused call leaves the previous run's registry as it
  // was.
  if (!lists.IsCreated()) throw std::invalid_argument("ResetRegistry needs the run's created element lists");
  Registry& r = State();
  r.lists = lists;
  r.target = compiler_target;
  r.by_id.Clear();
  r.singletons.fill(nullptr);
  r.counts.fill(0);
  // The map and its counter must be reset together: an old counter would skip the first types of
  // the new list, and an old map would hand out types of the previous run.
  r.first_type_of.clear();
  r.indexed = 0;
  model::ClearRootTypes();
}

// The order matters: the intrinsic and System tables name their parameter and result types, and
// GetTypeAndKind throws for an ordinary type name while the Types list is empty.
void AddPredefinedElements(const model::TIdentifierLists& lists, int compiler_target) {
  ResetRegistry(lists, compiler_target);
  CreateBuiltInIdentifiers();
  CreateIntrinsicFuncs();
  CreateSystemIdentifiers();
}

void CreateBuiltInIdentifiers() {
  const int target = State().target;
  if (const PredefinedTable* table = FindTable(TableFamily::kTypes, target)) RunTable(*table, target);
  // Both constants are registered even when no type table serves the target. They are given the
  // Boolean kind only, with no type element.
  CreateIntrinsicConst("False", model::Code(TPasTypeKind::kBoolean));
  CreateIntrinsicConst("True", model::Code(TPasTypeKind::kBoolean));
}

void CreateSystemIdentifiers() {
  if (const SystemTableRoutine routine = SystemTableOf(State().target)) routine();
}

int RegistryCompilerTarget() { return State().target; }
const model::TIdentifierLists& RunIdentifierLists() { return State().lists; }
foundation::TDynPointerArray<TAbsElement>& PredefinedElementsById() { return State().by_id; }
TAbsElement* FindPredefinedElement(int name_id) { return State().by_id.GetItem(name_id); }
const std::array<int, kRowFamilyCount>& RegistrationCounts() { return State().counts; }

// ---- built-in singletons --------------------------------------------------

TAbsBaseElement* BuiltIn(BuiltInSlot slot) { return State().singletons[static_cast<int>(slot)]; }

TPascalType* BuiltInType(BuiltInSlot slot) { return model::AsType(BuiltIn(slot)); }

// Stores the element as given. Keeping its sort in line with BuiltInSlotHolds is left to the
// caller.
void SetBuiltIn(BuiltInSlot slot, TAbsBaseElement* element) { State().singletons[static_cast<int>(slot)] = element; }

// Covers 16 of the 18 type slots: kBuiltInShortString and kBuiltInText have no case. Callers must
// expect nullptr for a kind that is not listed.
TPascalType* BuiltInTypeOfKind(int type_kind) {
  using model::Code;
  switch (type_kind) {
    case Code(TPasTypeKind::kBoolean): return BuiltInType(BuiltInSlot::kBuiltInBoolean);
    case Code(TPasTypeKind::kAnsiChar): return BuiltInType(BuiltInSlot::kBuiltInAnsiChar);
    case Code(TPasTypeKind::kShortInt): return BuiltInType(BuiltInSlot::kBuiltInShortInt);
    case Code(TPasTypeKind::kSmallInt): return BuiltInType(BuiltInSlot::kBuiltInSmallInt);
    case Code(TPasTypeKind::kInteger): return BuiltInType(BuiltInSlot::kBuiltInInteger);
    case Code(TPasTypeKind::kInt64): return BuiltInType(BuiltInSlot::kBuiltInInt64);
    case Code(TPasTypeKind::kByte): return BuiltInType(BuiltInSlot::kBuiltInByte);
    case Code(TPasTypeKind::kWord): return BuiltInType(BuiltInSlot::kBuiltInWord);
    case Code(TPasTypeKind::kCardinal): return BuiltInType(BuiltInSlot::kBuiltInCardinal);
    case Code(TPasTypeKind::kUInt64): return BuiltInType(BuiltInSlot::kBuiltInUInt64);
    case Code(TPasTypeKind::kPAnsiChar): return BuiltInType(BuiltInSlot::kBuiltInPAnsiChar);
    case Code(TPasTypeKind::kPWideChar): return BuiltInType(BuiltInSlot::kBuiltInPWideChar);
    case Code(TPasTypeKind::kPointer): return BuiltInType(BuiltInSlot::kBuiltInPointer);
    case Code(TPasTypeKind::kAnsiString): return BuiltInType(BuiltInSlot::kBuiltInAnsiString);
    case Code(TPasTypeKind::kUnicodeString): return BuiltInType(BuiltInSlot::kBuiltInUnicodeString);
    case Code(TPasTypeKind::kWideString): return BuiltInType(BuiltInSlot::kBuiltInWideString);
    default: return nullptr;
  }
}

bool IsSafeRefFunction(const TAbsElement* element) {
  // Null must be ruled out first: a slot the target's table did not fill is null as well and would
  // compare equal below.
  if (element == nullptr) return false;
  static constexpr BuiltInSlot kSafe[] = {
      BuiltInSlot::kIntrinsicAddr,   BuiltInSlot::kIntrinsicAssigned,         BuiltInSlot::kIntrinsicGetMem,
      BuiltInSlot::kIntrinsicHigh,   BuiltInSlot::kIntrinsicLength,           BuiltInSlot::kIntrinsicLow,
      BuiltInSlot::kIntrinsicSetLengthString, BuiltInSlot::kIntrinsicSetLengthArray, BuiltInSlot::kIntrinsicSizeOf,
  };
  // Compares identity, not names, so a user's own routine called Length does not match. Both
  // SetLength forms are listed because each is a separate element.
  for (BuiltInSlot slot : kSafe)
    if (BuiltIn(slot) == element) return true;
  return model::IsSupportsInSysUtils(element);
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Delphi's Val for a 64-bit integer; unsigned arithmetic throughout, so no
// text can overflow a signed value.
bool ParseInt64(std::string_view text, std::int64_t& value) {
  // Only leading blanks are skipped. A blank after the sign or after the digits makes the text
  // invalid.
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::uint64_t magnitude = 0;
  // The sign is already consumed, so it may stand before a hex prefix: "-$10" gives -16. A '0'
  // counts as a prefix only with an x after it; "0" and "012" are read as decimal.
  const bool hex = i < text.size() &&
                   (text[i] == '$' || text[i] == 'x' || text[i] == 'X' ||
                    (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')));
  if (hex) {
    i += text[i] == '0' ? 2 : 1;
    if (i == text.size()) return false;
    // Counts digits from the first nonzero one, so leading zeros are free: "$" with sixteen zeros
    // and a 1 gives 1. A 17th significant digit is refused before the shift could push bits out.
    int significant = 0;
    for (; i < text.size(); ++i) {
      const int digit = HexDigit(text[i]);
      if (digit < 0) return false;
      if (significant > 0 || digit != 0) ++significant;
      if (significant > 16) return false;
      magnitude = (magnitude << 4) | static_cast<std::uint64_t>(digit);
    }
  } else {
    // Empty text, blanks alone and a lone sign all end up here.
    if (i == text.size()) return false;
    // The negative side reaches one further: -9223372036854775808 is accepted, 9223372036854775808
    // is not.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    for (; i < text.size(); ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      const auto digit = static_cast<std::uint64_t>(text[i] - '0');
      // Tests magnitude * 10 + digit > limit without computing the product, which could wrap. With
      // the positive limit and magnitude 922337203685477580, digit 7 gives a bound of
      // 922337203685477580 and passes; digit 8 gives 922337203685477579 and is refused.
      if (magnitude > (limit - digit) / 10) return false;
      magnitude = magnitude * 10 + digit;
    }
  }
  if (negative) magnitude = ~magnitude + 1;  // two's complement negation, defined for unsigned
  // Hex input is not held to the signed limit, so a magnitude with the top bit set turns negative
  // here: $FFFFFFFFFFFFFFFF gives -1.
  value = static_cast<std::int64_t>(magnitude);
  return true;
}

}  // namespace

// Picks the first type in a fixed order of ranges that holds the value: 100 is ShortInt, 200 Byte,
// 40000 Word and 3000000000 Cardinal.
int BestFitIntegerType(std::string_view text) {
  using model::Code;
  std::int64_t v = 0;
  // 9223372036854775808 is refused as too large for Int64 and so becomes UInt64. Text that is no
  // number ends up here too, so the caller must pass an integer literal.
  if (!ParseInt64(text, v)) return Code(TPasTypeKind::kUInt64);
  // Signed ranges first: a literal that fits ShortInt is ShortInt, not Byte.
  if (v >= -128 && v <= 127) return Code(TPasTypeKind::kShortInt);
  // The lower bound keeps negative values from the unsigned types: -200 passes this line and
  // becomes SmallInt.
  if (v >= 0 && v <= 255) return Code(TPasTypeKind::kByte);
  if (v >= -32768 && v <= 32767) return Code(TPasTypeKind::kSmallInt);
  if (v >= 0 && v <= 65535) return Code(TPasTypeKind::kWord);
  if (v >= -2147483648LL && v <= 2147483647LL) return Code(TPasTypeKind::kInteger);
  if (v >= 0 && v <= 4294967295LL) return Code(TPasTypeKind::kCardinal);
  return Code(TPasTypeKind::kInt64);
}

// ---- the type lookup ------------------------------------------------------

TypeAndKind GetTypeAndKind(std::string_view type_name) {
  // An empty name is no error, even before any type is registered; it gives the default result.
  if (type_name.empty()) return {};
  using foundation::EqualsFolded;
  using model::Code;
  // The words from here to "object" are settled without the Types list, so they work while it is
  // still empty. They give a kind and no type element, except for "pointer".
  if (EqualsFolded(type_name, "string")) {
    // Delphi 1's string is a short string; Delphi 2 brought long strings,
    // Delphi 2009 made them Unicode.
    const int target = State().target;
    // The bounds are one-sided: kDelphi1 itself still has short strings, while kDelphi2009 itself
    // already has Unicode ones.
    const TPasTypeKind kind = target <= options::kDelphi1    ? TPasTypeKind::kShortString
                              : target < options::kDelphi2009 ? TPasTypeKind::kAnsiString
                                                              : TPasTypeKind::kUnicodeString;
    return {nullptr, Code(kind)};
  }
  if (EqualsFolded(type_name, "file")) return {nullptr, Code(TPasTypeKind::kUntypedFile)};
  if (EqualsFolded(type_name, "array")) return {nullptr, Code(TPasTypeKind::kDynamicArray)};
  if (EqualsFolded(type_name, "set")) return {nullptr, Code(TPasTypeKind::kSet)};
  // The element comes from its singleton slot, so it is null until that slot has been filled; the
  // kind is right either way.
  if (EqualsFolded(type_name, "pointer"))
    return {BuiltInType(BuiltInSlot::kBuiltInPointer), Code(TPasTypeKind::kPointer)};
  if (EqualsFolded(type_name, "object")) return {nullptr, Code(TPasTypeKind::kObject)};

  // An empty list means that no type has been registered for this run, so no name could be
  // resolved. Once the list holds a type, an unknown name gives the default result instead of an
  // error.
  if (List(model::TIdListIndex::kTypes).GetCount() == 0)
    throw std::runtime_error("Predefined type \"" + std::string(type_name) + "\" missing");
  // Must come before the probe, or types added since the last lookup would be missed.
  IndexTypes();
  // A negative id means the name is not in the string table, so no registered type can bear it.
  const int id = foundation::FindStringId(type_name);
  if (id < 0) return {};
  const auto found = State().first_type_of.find(id);
  if (found == State().first_type_of.end()) return {};
  // The kind is read from the type at each lookup; the index keeps none.
  return {found->second, found->second->GetTypeKind()};
}

// ---- registration routines ------------------------------------------------

model::TPascalConstant* CreatePredefinedConst(std::string_view name, int type_kind, bool intrinsic) {
  auto* constant = model::CreateConstFromPool(name, kConstantLocation, kSystemScope, type_kind);
  Mark(constant, intrinsic);
  List(model::TIdListIndex::kConstants).Add(constant);
  Store(constant);
  Count(RowFamily::kConst);
  return constant;
}

model::TPascalConstant* CreateIntrinsicConst(std::string_view name, int type_kind) {
  return CreatePredefinedConst(name, type_kind, true);
}

// The type is added with no members; fields and methods are tied to it afterwards by passing it as
// their owner.
TPascalType* CreatePredefinedType(std::string_view name, int type_kind, bool intrinsic, int generic_param_count) {
  TPascalType* type = model::CreateTypeFromPool(name, kPredefinedLocation, kSystemScope, type_kind);
  Mark(type, intrinsic);
  if (generic_param_count > 0) type->SetGenericParamCount(generic_param_count);
  AddType(type);
  Count(RowFamily::kType);
  return type;
}

TPascalType* CreateIntrinsicType(std::string_view name, int type_kind) {
  return CreatePredefinedType(name, type_kind, true, 0);
}

// Differs from CreatePredefinedType in its pool routine and its count, kRoot. A root type is
// marked predefined, never intrinsic.
TPascalType* CreatePredefinedRootType(std::string_view name, int type_kind) {
  TPascalType* type = model::CreateRootTypeFromPool(name, kPredefinedLocation, kSystemScope, type_kind);
  type->SetPredefined(true);
  AddType(type);
  Count(RowFamily::kRoot);
  return type;
}

model::TPascalField* CreatePredefinedField(std::string_view name, std::string_view type_name, TPascalType* owner,
                                           int visibility, const TElementDirectives& directives) {
  // The field enters no run list and not the array by id; the owner link ties it to its type. With
  // a null owner it is still created, typed and counted.
  auto* field = model::CreateFieldFromPool(name, kPredefinedLocation, kSystemScope, visibility, false);
  field->SetPredefined(true);
  const TypeAndKind found = GetTypeAndKind(type_name);
  field->Directives() = directives;
  GiveType(field, found);
  if (owner != nullptr) {
    field->SetOwnerLink(owner);
    owner->SetHasMembers(true);
  }
  Count(RowFamily::kField);
  return field;
}

model::TPascalVariable* CreatePredefinedVar(std::string_view name, std::string_view type_name,
                                            const TElementDirectives& directives, bool intrinsic) {
  auto* variable = model::CreateVarFromPool(name, kPredefinedLocation, kSystemScope);
  // Resolved before the variable is listed, so a lookup that throws leaves no untyped variable in
  // the run's list.
  const TypeAndKind found = GetTypeAndKind(type_name);
  Mark(variable, intrinsic);
  variable->Directives() = directives;
  GiveType(variable, found);
  List(model::TIdListIndex::kVariables).Add(variable);
  Store(variable);
  Count(RowFamily::kVar);
  return variable;
}

model::TPascalVariable* CreateIntrinsicVar(std::string_view name, std::string_view type_name) {
  return CreatePredefinedVar(name, type_name, TElementDirectives(), true);
}

model::TPascalFunction* CreatePredefinedFunc(std::string_view name, std::span<const PredefinedParam> params,
                                             std::string_view result_type, const TElementDirectives& directives,
                                             bool intrinsic) {
  model::TPascalFunction* function = model::CreateFuncFromPool(name, kPredefinedLocation, kSystemScope);
  const TypeAndKind found = GetTypeAndKind(result_type);
  function->Directives() = directives;
  Mark(function, intrinsic);
  // The return type is put on the function's result variable, not on the function element itself.
  if (model::TPascalVariable* result = function->GetResultElement()) GiveType(result, found);
  // Overloads are separate elements: the list keeps both, the array the later.
  List(model::TIdListIndex::kFunctions).Add(function);
  Store(function);
  CreatePredefinedParams(function, params, intrinsic);
  Count(RowFamily::kFunc);
  return function;
}

model::TPascalFunction* CreateIntrinsicFunc(std::string_view name, std::span<const PredefinedParam> params,
                                            std::string_view result_type, const TElementDirectives& directives) {
  return CreatePredefinedFunc(name, params, result_type, directives, true);
}

model::TPascalProcedure* CreatePredefinedProc(std::string_view name, std::span<const PredefinedParam> params,
                                              const TElementDirectives& directives, bool intrinsic) {
  model::TPascalProcedure* procedure = model::CreateProcFromPool(name, kPredefinedLocation, kSystemScope);
  procedure->Directives() = directives;
  Mark(procedure, intrinsic);
  List(model::TIdListIndex::kProcedures).Add(procedure);
  Store(procedure);
  // As for functions, parameters follow the procedure's own registration, and the flag passed on
  // gives them the same mark as the procedure.
  CreatePredefinedParams(procedure, params, intrinsic);
  Count(RowFamily::kProc);
  return procedure;
}

model::TPascalProcedure* CreateIntrinsicProc(std::string_view name, std::span<const PredefinedParam> params,
                                             const TElementDirectives& directives) {
  return CreatePredefinedProc(name, params, directives, true);
}

namespace {

// The element class of a method kind, with its list; nullptr for a kind no table may pass.
TAbsSubprog* TakeMember(int method_kind, std::string_view name, bool class_method, int visibility,
                        model::TIdListIndex& list) {
  using model::TIdListIndex;
  using K = TMethodKind;
  // Several method kinds share one element class and one list. For a kind outside the switch, list
  // is left untouched and must not be used.
  switch (method_kind) {
    case Code(K::kConstructor): case Code(K::kConstructor6): case Code(K::kConstructor11):
      list = TIdListIndex::kConstructors;
      return model::CreateConstructorFromPool(name, kPredefinedLocation, kSystemScope, class_method, visibility);
    case Code(K::kDestructor7): case Code(K::kDestructor): case Code(K::kDestructor12):
      list = TIdListIndex::kDestructors;
      return model::CreateDestructorFromPool(name, kPredefinedLocation, kSystemScope, class_method, visibility);
    // An interface function is never made a class method, even if the caller asks for one;
    // interface procedures are treated alike.
    case Code(K::kMethodFunction): case Code(K::kRecordFunction): case Code(K::kInterfaceFunction):
      list = TIdListIndex::kMethodFunctions;
      return model::CreateStrucFuncFromPool(name, kPredefinedLocation, kSystemScope,
                                            method_kind != Code(K::kInterfaceFunction) && class_method, visibility);
    case Code(K::kMethodProcedure): case Code(K::kRecordProcedure): case Code(K::kInterfaceProcedure):
      list = TIdListIndex::kMethodProcedures;
      return model::CreateStrucProcFromPool(name, kPredefinedLocation, kSystemScope,
                                            method_kind != Code(K::kInterfaceProcedure) && class_method, visibility);
    // Operators take no class-method flag, so the caller's value is dropped.
    case Code(K::kOperator): case Code(K::kOperator16): case Code(K::kOperator17):
      list = TIdListIndex::kOperators;
      return model::CreateOperatorFromPool(name, kPredefinedLocation, kSystemScope, visibility);
    default:
      return nullptr;
  }
}

}  // namespace

TAbsSubprog* CreatePredefinedStrucSub(int method_kind, std::string_view name, TPascalType* owner,
                                      std::span<const PredefinedParam> params, int visibility, bool class_method,
                                      const TElementDirectives& directives, std::string_view result_type) {
  model::TIdListIndex list{};
  TAbsSubprog* member = TakeMember(method_kind, name, class_method, visibility, list);
  // Returning here means that an unknown kind is neither listed nor counted; the caller has to
  // handle the null.
  if (member == nullptr) return nullptr;
  // Methods are listed but not stored by name id, so they do not displace a plain routine of the
  // same name in that array.
  List(list).Add(member);
  // The false marks the parameters predefined, as the next line does for the method itself.
  CreatePredefinedParams(member, params, false);
  member->SetPredefined(true);
  member->Directives() = directives;
  // Constructors come from the function class too, but have no result to type.
  if ((member->IsStrucFunction() || member->IsOperator()) && !result_type.empty()) {
    const TypeAndKind found = GetTypeAndKind(result_type);
    if (model::TPascalVariable* result = member->GetResultElement()) GiveType(result, found);
  }
  if (owner != nullptr) member->SetOwnerLink(owner);
  Count(RowFamily::kMethod);
  return member;
}

// Appends in the order of the span, and each parameter is named "x", so position tells them apart.
// A second call for the same routine would add to its parameters, not replace them.
void CreatePredefinedParams(TAbsSubprog* subprog, std::span<const PredefinedParam> params, bool intrinsic) {
  for (const PredefinedParam& entry : params) {
    model::TPascalParameter* param = model::CreateParamFromPool("x", kPredefinedLocation, kSystemScope, entry.kind);
    Mark(param, intrinsic);
    param->SetEnclosing(subprog);
    // An entry with an empty type name gets the default result of the lookup, so a parameter
    // without a type needs no special case.
    GiveType(param, GetTypeAndKind(entry.type_name));
    param->SetHasDefaultValue(entry.may_be_omitted);
    subprog->AddParam(param);
  }
}

}  // namespace predefined
