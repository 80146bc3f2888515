#include "analysis/identifier_predicates.h"

#include <array>
#include <utility>
#include <vector>

namespace analysis {
namespace {

using model::TAbsBaseElement;
using model::TAbsElement;
using source::TCodeReferenceKind;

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
  bool parameter;              // Global means scope 21 only
};

constexpr std::uint64_t Bits(std::initializer_list<int> kinds) {
  std::uint64_t b = 0;
  for (int k : kinds) b |= std::uint64_t{1} << k;
  return b;
}
constexpr std::uint8_t kAll = 0x1F, kNoLocal = 0x1D, kThreadVarColumns = 0x19;

constexpr TFamilyInfo kFamilies[kIdFamilyCount] = {
    {"", "", TBase::kNone, 0, 0, TUnused::kU0, kAll, false},
    {"ClassMember", "", TBase::kOwnerKind, 6, 0, TUnused::kU0, kNoLocal, false},
    {"RecordMember", "", TBase::kOwnerKind, 30, 0, TUnused::kU0, kNoLocal, false},
    {"InterfaceMember", "", TBase::kOwnerKind, 15, 0, TUnused::kU0, kNoLocal, false},
    {"DispinterfaceMember", "", TBase::kOwnerKind, 9, 0, TUnused::kU0, kNoLocal, false},
    {"TypedConst", "", TBase::kTypedConst, 0, 0, TUnused::kU3, kAll, false},
    {"ResourceString", "", TBase::kResourceString, 0, 0, TUnused::kU3, kAll, false},
    {"ThreadVar", "", TBase::kThreadVar, 0, 0, TUnused::kU3, kThreadVarColumns, false},
    {"AbsoluteVar", "", TBase::kAbsolute, 0, 0, TUnused::kU4, kAll, false},
    {"ValueParam", "", TBase::kParamKind, 40, 0, TUnused::kU1, kAll, true},
    {"ConstParam", "", TBase::kParamKind, 41, 0, TUnused::kU1, kAll, true},
    {"UntypedConstParam", "", TBase::kParamKind, 42, 0, TUnused::kU2, kAll, true},
    {"VarParam", "", TBase::kParamKind, 43, 0, TUnused::kU3, kAll, true},
    {"UntypedVarParam", "", TBase::kParamKind, 44, 0, TUnused::kU3, kAll, true},
    {"OutParam", "", TBase::kParamKind, 45, 0, TUnused::kU3, kAll, true},
    {"UntypedOutParam", "", TBase::kParamKind, 46, 0, TUnused::kU3, kAll, true},
    {"SimpleKind", "Simple/unknown", TBase::kTypeKinds, 0,
     Bits({0, 3, 4, 14, 17, 18, 19, 20, 21, 22, 23, 24, 31}), TUnused::kU0, kAll, false},
    {"StaticArrayKind", "Array (static)", TBase::kTypeKinds, 0, Bits({1}), TUnused::kU0, kAll, false},
    {"DynamicArrayKind", "Array (dynamic)", TBase::kTypeKinds, 0, Bits({2}), TUnused::kU0, kAll, false},
    {"ClassKind", "Class", TBase::kTypeKinds, 0, Bits({6}), TUnused::kU0, kNoLocal, false},
    {"ClassRefKind", "Class ref", TBase::kTypeKinds, 0, Bits({7}), TUnused::kU0, kNoLocal, false},
    {"EnumeratedKind", "Enumerated", TBase::kTypeKinds, 0, Bits({11}), TUnused::kU0, kAll, false},
    {"TypedFileKind", "File typed", TBase::kTypeKinds, 0, Bits({12}), TUnused::kU0, kAll, false},
    {"UntypedFileKind", "File untyped", TBase::kTypeKinds, 0, Bits({13}), TUnused::kU0, kAll, false},
    {"InterfaceKind", "Interface", TBase::kTypeKinds, 0, Bits({15}), TUnused::kU0, kNoLocal, false},
    {"DispinterfaceKind", "Dispinterface", TBase::kTypeKinds, 0, Bits({9}), TUnused::kU0, kNoLocal, false},
    {"ObjectKind", "Object", TBase::kTypeKinds, 0, Bits({25}), TUnused::kU0, kNoLocal, false},
    {"PointerKind", "Pointer", TBase::kTypeKinds, 0, Bits({26, 27, 28}), TUnused::kU0, kAll, false},
    {"ProcedureTypeKind", "Procedure type", TBase::kTypeKinds, 0, Bits({29}), TUnused::kU0, kAll, false},
    {"RecordKind", "Record", TBase::kTypeKinds, 0, Bits({30}), TUnused::kU0, kAll, false},
    {"SetKind", "Set", TBase::kTypeKinds, 0, Bits({32}), TUnused::kU0, kAll, false},
    {"AnsiStringKind", "AnsiString", TBase::kTypeKinds, 0, Bits({33}), TUnused::kU0, kAll, false},
    {"UnicodeStringKind", "UnicodeString", TBase::kTypeKinds, 0, Bits({35}), TUnused::kU0, kAll, false},
    {"WideStringKind", "WideString", TBase::kTypeKinds, 0, Bits({36}), TUnused::kU0, kAll, false},
    {"ShortStringKind", "ShortString", TBase::kTypeKinds, 0, Bits({34}), TUnused::kU0, kAll, false},
    {"SubrangeKind", "Subrange", TBase::kTypeKinds, 0, Bits({38}), TUnused::kU0, kAll, false},
};

const TFamilyInfo& Info(TIdFamily f) { return kFamilies[static_cast<int>(f)]; }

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
      return kind >= 0 && kind < 64 && ((f.type_kinds >> kind) & 1u);
    }
  }
  return false;
}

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
      if (!FamilyHasColumn(family, column)) continue;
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
      return scope == 22;
    case TIdColumn::kGlobal:
      return scope == 21 || (scope == 20 && !f.parameter);
    case TIdColumn::kInterfaced:
      return scope == 20;
    case TIdColumn::kUnused:
      return IsUnusedBy(f.unused, e);
  }
  return false;
}

std::span<const TIdPredicateInfo> AllIdPredicates() {
  static const std::vector<TIdPredicateInfo> table = BuildTable();
  return table;
}

const TIdPredicateInfo* FindIdPredicate(std::string_view name) {
  for (const TIdPredicateInfo& p : AllIdPredicates())
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace analysis
