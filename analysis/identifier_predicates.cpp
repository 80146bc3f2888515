/*
 * Decides whether one element counts in a cell given by a family and a column, and lists these
 * tests by name. The rules sit in one constexpr table with a row per family; TestElement reads the
 * row, applies the family's base test and then the column's scope or unused test. ElementTest
 * instances bind family and column at compile time, so that a pair has a plain function pointer,
 * and BuildTable joins those pointers with names put together from the column word and the family
 * word. The name table is built at first use and only read afterwards.
 */
#include "analysis/identifier_predicates.h"

#include <array>
#include <utility>
#include <vector>

namespace analysis {
namespace {

using model::TAbsBaseElement;
using model::TAbsElement;
using source::TCodeReferenceKind;
using model::Code;
using TK = model::TPasTypeKind;
using PK = model::TParamKind;

enum class TBase : std::uint8_t { kNone, kOwnerKind, kTypedConst, kResourceString, kThreadVar, kAbsolute, kParamKind, kTypeKinds };
// Unused tests: which reference counts must be 0 besides the reads.
enum class TUnused : std::uint8_t {
  kU0,  // and, when variable-like, sets and unknown arguments
  kU1,  // reads only
  kU2,  // and unknown arguments
  kU3,  // and sets and unknown arguments
  kU4,  // and sets
};

struct TFamilyInfo {
  std::string_view word;       // predicate word ("" for the declared family)
  std::string_view row_title;  // type-kind families only
  TBase base;
  int kind;                    // owner type kind or parameter kind
  std::uint64_t type_kinds;    // bit k: type kind k
  TUnused unused;
  std::uint8_t columns;        // bit c: TIdColumn c exists
  bool parameter;              // Global means the global scope only
};

// The shift needs every code to lie within 0 to 63; as the masks are constant expressions, a code
// outside that range stops the build.
constexpr std::uint64_t Bits(std::initializer_list<TK> kinds) {
  std::uint64_t b = 0;
  for (TK k : kinds) b |= std::uint64_t{1} << Code(k);
  return b;
}
// With kTotal as 0 and kUnused as 4, all five columns give 31, the set without kLocal gives 29,
// and total, interfaced and unused give 1 + 8 + 16 = 25.
constexpr std::uint8_t Columns(std::initializer_list<TIdColumn> columns) {
  std::uint8_t b = 0;
  for (TIdColumn c : columns) b = static_cast<std::uint8_t>(b | (1u << static_cast<int>(c)));
  return b;
}
constexpr std::uint8_t kAll =
    Columns({TIdColumn::kTotal, TIdColumn::kLocal, TIdColumn::kGlobal, TIdColumn::kInterfaced, TIdColumn::kUnused});
constexpr std::uint8_t kNoLocal =
    Columns({TIdColumn::kTotal, TIdColumn::kGlobal, TIdColumn::kInterfaced, TIdColumn::kUnused});
constexpr std::uint8_t kThreadVarColumns = Columns({TIdColumn::kTotal, TIdColumn::kInterfaced, TIdColumn::kUnused});

// Indexed by the value of TIdFamily, so the rows must keep the order of the enum. A row too many
// does not compile, but a missing one does: the last row would then be all zeros and its family
// would have no columns. The words are also the source of the predicate names, and of most counter
// names, so renaming one changes what the lookups by name accept.
constexpr TFamilyInfo kFamilies[kIdFamilyCount] = {
    {"", "", TBase::kNone, 0, 0, TUnused::kU0, kAll, false},
    {"ClassMember", "", TBase::kOwnerKind, Code(TK::kClass), 0, TUnused::kU0, kNoLocal, false},
    {"RecordMember", "", TBase::kOwnerKind, Code(TK::kRecord), 0, TUnused::kU0, kNoLocal, false},
    {"InterfaceMember", "", TBase::kOwnerKind, Code(TK::kInterface), 0, TUnused::kU0, kNoLocal, false},
    {"DispinterfaceMember", "", TBase::kOwnerKind, Code(TK::kDispinterface), 0, TUnused::kU0, kNoLocal, false},
    {"TypedConst", "", TBase::kTypedConst, 0, 0, TUnused::kU3, kAll, false},
    {"ResourceString", "", TBase::kResourceString, 0, 0, TUnused::kU3, kAll, false},
    {"ThreadVar", "", TBase::kThreadVar, 0, 0, TUnused::kU3, kThreadVarColumns, false},
    {"AbsoluteVar", "", TBase::kAbsolute, 0, 0, TUnused::kU4, kAll, false},
    {"ValueParam", "", TBase::kParamKind, Code(PK::kVal), 0, TUnused::kU1, kAll, true},
    {"ConstParam", "", TBase::kParamKind, Code(PK::kConst), 0, TUnused::kU1, kAll, true},
    {"UntypedConstParam", "", TBase::kParamKind, Code(PK::kUntypedConst), 0, TUnused::kU2, kAll, true},
    {"VarParam", "", TBase::kParamKind, Code(PK::kVar), 0, TUnused::kU3, kAll, true},
    {"UntypedVarParam", "", TBase::kParamKind, Code(PK::kUntypedVar), 0, TUnused::kU3, kAll, true},
    {"OutParam", "", TBase::kParamKind, Code(PK::kOut), 0, TUnused::kU3, kAll, true},
    {"UntypedOutParam", "", TBase::kParamKind, Code(PK::kUntypedOut), 0, TUnused::kU3, kAll, true},
    {"SimpleKind", "Simple/unknown", TBase::kTypeKinds, 0,
     Bits({TK::kSimple, TK::kBoolean, TK::kAnsiChar, TK::kFloat, TK::kShortInt, TK::kSmallInt, TK::kInteger,
           TK::kInt64, TK::kByte, TK::kWord, TK::kCardinal, TK::kUInt64, TK::kUntyped}),
     TUnused::kU0, kAll, false},
    {"StaticArrayKind", "Array (static)", TBase::kTypeKinds, 0, Bits({TK::kStaticArray}), TUnused::kU0, kAll, false},
    {"DynamicArrayKind", "Array (dynamic)", TBase::kTypeKinds, 0, Bits({TK::kDynamicArray}), TUnused::kU0, kAll, false},
    {"ClassKind", "Class", TBase::kTypeKinds, 0, Bits({TK::kClass}), TUnused::kU0, kNoLocal, false},
    {"ClassRefKind", "Class ref", TBase::kTypeKinds, 0, Bits({TK::kClassRef}), TUnused::kU0, kNoLocal, false},
    {"EnumeratedKind", "Enumerated", TBase::kTypeKinds, 0, Bits({TK::kEnumeration}), TUnused::kU0, kAll, false},
    {"TypedFileKind", "File typed", TBase::kTypeKinds, 0, Bits({TK::kTypedFile}), TUnused::kU0, kAll, false},
    {"UntypedFileKind", "File untyped", TBase::kTypeKinds, 0, Bits({TK::kUntypedFile}), TUnused::kU0, kAll, false},
    {"InterfaceKind", "Interface", TBase::kTypeKinds, 0, Bits({TK::kInterface}), TUnused::kU0, kNoLocal, false},
    {"DispinterfaceKind", "Dispinterface", TBase::kTypeKinds, 0, Bits({TK::kDispinterface}),
     TUnused::kU0, kNoLocal, false},
    {"ObjectKind", "Object", TBase::kTypeKinds, 0, Bits({TK::kObject}), TUnused::kU0, kNoLocal, false},
    {"PointerKind", "Pointer", TBase::kTypeKinds, 0, Bits({TK::kPAnsiChar, TK::kPWideChar, TK::kPointer}),
     TUnused::kU0, kAll, false},
    {"ProcedureTypeKind", "Procedure type", TBase::kTypeKinds, 0, Bits({TK::kProcedural}), TUnused::kU0, kAll, false},
    {"RecordKind", "Record", TBase::kTypeKinds, 0, Bits({TK::kRecord}), TUnused::kU0, kAll, false},
    {"SetKind", "Set", TBase::kTypeKinds, 0, Bits({TK::kSet}), TUnused::kU0, kAll, false},
    {"AnsiStringKind", "AnsiString", TBase::kTypeKinds, 0, Bits({TK::kAnsiString}), TUnused::kU0, kAll, false},
    {"UnicodeStringKind", "UnicodeString", TBase::kTypeKinds, 0, Bits({TK::kUnicodeString}), TUnused::kU0, kAll, false},
    {"WideStringKind", "WideString", TBase::kTypeKinds, 0, Bits({TK::kWideString}), TUnused::kU0, kAll, false},
    {"ShortStringKind", "ShortString", TBase::kTypeKinds, 0, Bits({TK::kShortString}), TUnused::kU0, kAll, false},
    {"SubrangeKind", "Subrange", TBase::kTypeKinds, 0, Bits({TK::kSubrange}), TUnused::kU0, kAll, false},
};

const TFamilyInfo& Info(TIdFamily f) { return kFamilies[static_cast<int>(f)]; }

// b may be null: kNone and kAbsolute do not need it, kTypeKinds then takes kind 0, and the others
// fail.
bool BaseTest(const TFamilyInfo& f, const TAbsElement* e, const TAbsBaseElement* b) {
  switch (f.base) {
    case TBase::kNone:
      return true;
    case TBase::kOwnerKind:
      return b && b->GetOwnerLink() && b->GetOwnerLink()->GetTypeKind() == f.kind;
    case TBase::kTypedConst:
      return b && b->IsTypedConst();
    case TBase::kResourceString:
      return b && b->IsResourceString();
    case TBase::kThreadVar:
      return b && b->IsThreadvar();
    case TBase::kAbsolute:
      return e->HasDirective(model::TElementDirective::kAbsolute);
    case TBase::kParamKind:
      return b && b->GetParamKind() == f.kind;
    case TBase::kTypeKinds: {
      const int kind = b ? b->GetTypeKind() : 0;
      // The range check comes first because shifting a 64-bit value by a negative count or by 64
      // or more is undefined.
      return kind >= 0 && kind < 64 && ((f.type_kinds >> kind) & 1u);
    }
  }
  return false;
}

// One read makes an element used under every test; the tests differ in what else counts as use. A
// variable-like element with no reads, 2 sets and no unknown arguments is unused under kU1 and
// kU2, but used under kU0, kU3 and kU4.
bool IsUnusedBy(TUnused test, const TAbsElement* e) {
  if (e->CountReferencesWithKind(TCodeReferenceKind::kRead) != 0) return false;
  // Set and unknown-argument counts exist for variable-like elements only.
  const bool variable_like = model::AsPascalVariable(e) != nullptr;
  const int sets = variable_like ? e->CountReferencesWithKind(TCodeReferenceKind::kSet) : 0;
  const int unknown = variable_like ? e->CountReferencesWithKind(TCodeReferenceKind::kUnknownParamArgument) : 0;
  switch (test) {
    case TUnused::kU0:
    case TUnused::kU3:
      return sets == 0 && unknown == 0;
    case TUnused::kU1:
      return true;
    case TUnused::kU2:
      return unknown == 0;
    case TUnused::kU4:
      return sets == 0;
  }
  return false;
}

std::string_view ColumnWord(TIdColumn c) {
  switch (c) {
    case TIdColumn::kTotal:
      return "";
    case TIdColumn::kLocal:
      return "Local";
    case TIdColumn::kGlobal:
      return "Global";
    case TIdColumn::kInterfaced:
      return "Interfaced";
    case TIdColumn::kUnused:
      return "Unused";
  }
  return "";
}

// Makes the five pointers of one family in TIdColumn order, which is how kTests is indexed. A
// column the family lacks gets a pointer too, whose test is false for every element.
template <std::size_t F>
constexpr std::array<TElementTest, kIdColumnCount> TestRow() {
  constexpr TIdFamily f = static_cast<TIdFamily>(F);
  return {&ElementTest<f, TIdColumn::kTotal>, &ElementTest<f, TIdColumn::kLocal>, &ElementTest<f, TIdColumn::kGlobal>,
          &ElementTest<f, TIdColumn::kInterfaced>, &ElementTest<f, TIdColumn::kUnused>};
}
template <std::size_t... F>
constexpr std::array<std::array<TElementTest, kIdColumnCount>, kIdFamilyCount> MakeTests(std::index_sequence<F...>) {
  return {TestRow<F>()...};
}
constexpr auto kTests = MakeTests(std::make_index_sequence<kIdFamilyCount>{});

std::vector<TIdPredicateInfo> BuildTable() {
  std::vector<TIdPredicateInfo> table;
  for (int f = 0; f < kIdFamilyCount; ++f)
    for (int c = 0; c < kIdColumnCount; ++c) {
      const auto family = static_cast<TIdFamily>(f);
      const auto column = static_cast<TIdColumn>(c);
      // Of the 36 x 5 = 180 pairs 11 drop out here: the local column of nine families, and local
      // and global of kThreadVar. The 169 left stand in family order, then column order.
      if (!FamilyHasColumn(family, column)) continue;
      // kLocal with ValueParam gives IsLocalValueParam. BuildCounters in id_counters.cpp cuts Is
      // and the column word off again by length, so the form of the name must not change alone.
      std::string name = "Is" + std::string(ColumnWord(column)) + std::string(Info(family).word);
      if (family == TIdFamily::kDeclared && column == TIdColumn::kTotal) name = "IsProjectElement";
      table.push_back({name, family, column, kTests[static_cast<std::size_t>(f)][static_cast<std::size_t>(c)]});
    }
  return table;
}

}  // namespace

bool FamilyHasColumn(TIdFamily family, TIdColumn column) {
  return (Info(family).columns >> static_cast<int>(column)) & 1u;
}

std::string_view FamilyRowTitle(TIdFamily family) { return Info(family).row_title; }

bool TestElement(TIdFamily family, TIdColumn column, const TAbsElement* e) {
  if (!e || !e->IsDeclaredInProject() || !FamilyHasColumn(family, column)) return false;
  const TFamilyInfo& f = Info(family);
  const TAbsBaseElement* b = model::AsBase(e);
  if (!BaseTest(f, e, b)) return false;
  const int scope = b ? b->GetScopeCode() : 0;
  switch (column) {
    case TIdColumn::kTotal:
      return true;
    case TIdColumn::kLocal:
      return scope == Code(model::TScopeCode::kLocal);
    case TIdColumn::kGlobal:
      // Global includes the interfaced elements, so an interfaced variable counts in both columns;
      // for the parameter families the two are kept apart and do not overlap.
      return scope == Code(model::TScopeCode::kGlobal) ||
             (scope == Code(model::TScopeCode::kInterfaced) && !f.parameter);
    case TIdColumn::kInterfaced:
      return scope == Code(model::TScopeCode::kInterfaced);
    case TIdColumn::kUnused:
      // Scope is not asked for here: a local and an interfaced element count alike. The base test
      // has passed already, so references are counted for elements of the family only.
      return IsUnusedBy(f.unused, e);
  }
  return false;
}

std::span<const TIdPredicateInfo> AllIdPredicates() {
  // Built once, on the first call, and not changed after, so spans and pointers into it stay valid
  // for callers that keep them.
  static const std::vector<TIdPredicateInfo> table = BuildTable();
  return table;
}

// Exact, case-sensitive match by a walk over the table; null for an unknown name, and also for a
// pair the family lacks, such as IsLocalClassMember.
const TIdPredicateInfo* FindIdPredicate(std::string_view name) {
  for (const TIdPredicateInfo& p : AllIdPredicates())
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace analysis
