// The identifier predicates of the totals reports: tests of one element that
// answer whether it counts in a cell of the Totals and Module Totals tables
// (a family of elements, in a scope column). They read the element only,
// never the list it is in, so they serve as plain element tests for the
// counters (id_counters.h). Every predicate requires an element declared in
// a parsed module: predefined and undeclared elements pass none.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/code_elements.h"

namespace analysis {

using TElementTest = bool (*)(const model::TAbsElement* element);

// The base test of a family of predicates.
enum class TIdFamily : std::uint8_t {
  kDeclared,
  kClassMember,
  kRecordMember,
  kInterfaceMember,
  kDispinterfaceMember,
  kTypedConst,
  kResourceString,
  kThreadVar,
  kAbsolute,
  kValueParam,
  kConstParam,
  kUntypedConstParam,
  kVarParam,
  kUntypedVarParam,
  kOutParam,
  kUntypedOutParam,
  kSimpleKind,
  kStaticArrayKind,
  kDynamicArrayKind,
  kClassKind,
  kClassRefKind,
  kEnumeratedKind,
  kTypedFileKind,
  kUntypedFileKind,
  kInterfaceKind,
  kDispinterfaceKind,
  kObjectKind,
  kPointerKind,
  kProcedureTypeKind,
  kRecordKind,
  kSetKind,
  kAnsiStringKind,
  kUnicodeStringKind,
  kWideStringKind,
  kShortStringKind,
  kSubrangeKind,
};
inline constexpr int kIdFamilyCount = 36;

// The columns of the totals tables, in print order.
enum class TIdColumn : std::uint8_t { kTotal, kLocal, kGlobal, kInterfaced, kUnused };
inline constexpr int kIdColumnCount = 5;

// The test of a family and column (false for a column the family lacks).
bool TestElement(TIdFamily family, TIdColumn column, const model::TAbsElement* element);
// Whether the family has a member for the column.
bool FamilyHasColumn(TIdFamily family, TIdColumn column);
// The row title the totals reports print for a type-kind family ("Class",
// "Pointer" ...); "" for the other families.
std::string_view FamilyRowTitle(TIdFamily family);

template <TIdFamily F, TIdColumn C>
bool ElementTest(const model::TAbsElement* element) {
  return TestElement(F, C, element);
}

struct TIdPredicateInfo {
  std::string name;  // "IsLocalValueParam"
  TIdFamily family;
  TIdColumn column;
  TElementTest test;
};
// All 169 predicates, by family and column.
std::span<const TIdPredicateInfo> AllIdPredicates();
const TIdPredicateInfo* FindIdPredicate(std::string_view name);

// --- the predicates by name ---
#define CVX_ID_TEST(name, family, column) \
  inline constexpr TElementTest name = &ElementTest<TIdFamily::family, TIdColumn::column>;
#define CVX_ID_FAMILY_ALL(word, family)       \
  CVX_ID_TEST(Is##word, family, kTotal)       \
  CVX_ID_TEST(IsLocal##word, family, kLocal)  \
  CVX_ID_TEST(IsGlobal##word, family, kGlobal) \
  CVX_ID_TEST(IsInterfaced##word, family, kInterfaced) \
  CVX_ID_TEST(IsUnused##word, family, kUnused)
#define CVX_ID_FAMILY_NO_LOCAL(word, family)  \
  CVX_ID_TEST(Is##word, family, kTotal)       \
  CVX_ID_TEST(IsGlobal##word, family, kGlobal) \
  CVX_ID_TEST(IsInterfaced##word, family, kInterfaced) \
  CVX_ID_TEST(IsUnused##word, family, kUnused)

CVX_ID_TEST(IsProjectElement, kDeclared, kTotal)
CVX_ID_TEST(IsLocal, kDeclared, kLocal)
CVX_ID_TEST(IsGlobal, kDeclared, kGlobal)
CVX_ID_TEST(IsInterfaced, kDeclared, kInterfaced)
CVX_ID_TEST(IsUnused, kDeclared, kUnused)
CVX_ID_FAMILY_NO_LOCAL(ClassMember, kClassMember)
CVX_ID_FAMILY_NO_LOCAL(RecordMember, kRecordMember)
CVX_ID_FAMILY_NO_LOCAL(InterfaceMember, kInterfaceMember)
CVX_ID_FAMILY_NO_LOCAL(DispinterfaceMember, kDispinterfaceMember)
CVX_ID_FAMILY_ALL(TypedConst, kTypedConst)
CVX_ID_FAMILY_ALL(ResourceString, kResourceString)
CVX_ID_TEST(IsThreadVar, kThreadVar, kTotal)
CVX_ID_TEST(IsInterfacedThreadVar, kThreadVar, kInterfaced)
CVX_ID_TEST(IsUnusedThreadVar, kThreadVar, kUnused)
CVX_ID_FAMILY_ALL(AbsoluteVar, kAbsolute)
CVX_ID_FAMILY_ALL(ValueParam, kValueParam)
CVX_ID_FAMILY_ALL(ConstParam, kConstParam)
CVX_ID_FAMILY_ALL(UntypedConstParam, kUntypedConstParam)
CVX_ID_FAMILY_ALL(VarParam, kVarParam)
CVX_ID_FAMILY_ALL(UntypedVarParam, kUntypedVarParam)
CVX_ID_FAMILY_ALL(OutParam, kOutParam)
CVX_ID_FAMILY_ALL(UntypedOutParam, kUntypedOutParam)
CVX_ID_FAMILY_ALL(SimpleKind, kSimpleKind)
CVX_ID_FAMILY_ALL(StaticArrayKind, kStaticArrayKind)
CVX_ID_FAMILY_ALL(DynamicArrayKind, kDynamicArrayKind)
CVX_ID_FAMILY_NO_LOCAL(ClassKind, kClassKind)
CVX_ID_FAMILY_NO_LOCAL(ClassRefKind, kClassRefKind)
CVX_ID_FAMILY_ALL(EnumeratedKind, kEnumeratedKind)
CVX_ID_FAMILY_ALL(TypedFileKind, kTypedFileKind)
CVX_ID_FAMILY_ALL(UntypedFileKind, kUntypedFileKind)
CVX_ID_FAMILY_NO_LOCAL(InterfaceKind, kInterfaceKind)
CVX_ID_FAMILY_NO_LOCAL(DispinterfaceKind, kDispinterfaceKind)
CVX_ID_FAMILY_NO_LOCAL(ObjectKind, kObjectKind)
CVX_ID_FAMILY_ALL(PointerKind, kPointerKind)
CVX_ID_FAMILY_ALL(ProcedureTypeKind, kProcedureTypeKind)
CVX_ID_FAMILY_ALL(RecordKind, kRecordKind)
CVX_ID_FAMILY_ALL(SetKind, kSetKind)
CVX_ID_FAMILY_ALL(AnsiStringKind, kAnsiStringKind)
CVX_ID_FAMILY_ALL(UnicodeStringKind, kUnicodeStringKind)
CVX_ID_FAMILY_ALL(WideStringKind, kWideStringKind)
CVX_ID_FAMILY_ALL(ShortStringKind, kShortStringKind)
CVX_ID_FAMILY_ALL(SubrangeKind, kSubrangeKind)

#undef CVX_ID_FAMILY_NO_LOCAL
#undef CVX_ID_FAMILY_ALL
#undef CVX_ID_TEST

}  // namespace analysis
