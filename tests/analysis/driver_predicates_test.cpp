// Identifier predicates and counters of the totals reports.
#include <algorithm>
#include <random>
#include <set>

#include "analysis/identifier_predicates.h"
#include "analysis/id_counters.h"
#include "driver_fixture.h"
#include "model/element_pools.h"

namespace analysis::testing {
namespace {

using source::TCodeReferenceKind;
using source::TCodeReferenceKinds;

// Selects the pool function that Make calls for a descriptor.
enum class TMake { kVar, kParam, kConst, kType, kField };

// One element as the predicates see it.
struct TDescriptor {
  const char* name;
  TMake make;
  // In the table, 20 goes with the interfaced elements, which are global as well, 21 with global
  // ones that are not interfaced, and 22 with local ones.
  int scope;
  int type_kind;
  // Used only for parameters. The rows pair 40 with value, 42 with untyped const and 43 with var
  // parameters.
  int param_kind = 0;
  // Each kind listed becomes one reference of its own, and an empty list makes an element without
  // references.
  std::vector<TCodeReferenceKind> refs = {};
  bool predefined = false;
  bool absolute = false, threadvar = false, resourcestring = false;
  int owner_kind = 0;  // kind of the declaring type, 0 none
  std::set<std::string> expected = {};
};

// Builds the element from its pool, then adds the properties that the creating function does not
// take. The caller does not delete the result, since it belongs to the pool.
model::TAbsElement* Make(const TDescriptor& d) {
  const source::TCodeLocation loc = source::MakeLocation(d.predefined ? 1 : 2, 10);
  model::TAbsTypedElement* e = nullptr;
  switch (d.make) {
    case TMake::kVar: e = model::CreateVarFromPool(d.name, loc, d.scope); break;
    case TMake::kParam: e = model::CreateParamFromPool(d.name, loc, d.scope, d.param_kind); break;
    case TMake::kConst: e = model::CreateConstFromPool(d.name, loc, d.scope, d.type_kind); break;
    case TMake::kType: e = model::CreateTypeFromPool(d.name, loc, d.scope, d.type_kind); break;
    case TMake::kField: e = model::CreateFieldFromPool(d.name, loc, d.scope, 27, false); break;
  }
  // Only constants and types receive their kind on creation, so it is set here for variables,
  // parameters and fields.
  e->SetTypeKind(d.type_kind);
  if (d.predefined) e->SetPredefined(true);
  if (d.absolute) e->Directives() = model::TElementDirectives::FromBits(std::uint64_t{1} << 1);  // absolute
  if (d.threadvar) e->SetThreadvar(true);
  if (d.resourcestring) e->Flags().Include(model::TElementFlag::kResourceString);
  // Class and record members are told apart by the kind of their owner, so a field row needs an
  // owner: 6 makes it a class member, 30 a record member.
  if (d.owner_kind) e->SetOwnerLink(model::CreateTypeFromPool("TOwner", loc, d.scope, d.owner_kind));
  for (TCodeReferenceKind k : d.refs) e->AddReference(source::MakeLocation(2, 20), TCodeReferenceKinds{k});
  return e;
}

// Runs every predicate of the table and returns the names of those that hold. Comparing whole sets
// makes a case fail for one predicate too many as well as for one missing.
std::set<std::string> Holding(const model::TAbsElement* e) {
  std::set<std::string> names;
  for (const TIdPredicateInfo& p : AllIdPredicates())
    if (p.test(e)) names.insert(p.name);
  return names;
}

// The rows mostly show what counts as unused. A value parameter that is only set is an unused
// value parameter, because nothing reads it, but it has a reference and so is not IsUnused. A var
// parameter that is only set is not unused, and a predefined element satisfies no predicate at
// all.
TEST(DriverPredicates, TableOfElementDescriptors) {
  using K = TCodeReferenceKind;
  const TDescriptor cases[] = {
      {"predefined class", TMake::kType, 19, 6, 0, {}, true, false, false, false, 0, {}},
      {"value param only set", TMake::kParam, 22, 5, 40, {K::kSet}, false, false, false, false, 0,
       {"IsProjectElement", "IsLocal", "IsValueParam", "IsLocalValueParam", "IsUnusedValueParam"}},
      {"var param only set", TMake::kParam, 22, 5, 43, {K::kSet}, false, false, false, false, 0,
       {"IsProjectElement", "IsLocal", "IsVarParam", "IsLocalVarParam"}},
      {"untyped const with unknown argument", TMake::kParam, 22, 5, 42, {K::kUnknownParamArgument}, false, false,
       false, false, 0, {"IsProjectElement", "IsLocal", "IsUntypedConstParam", "IsLocalUntypedConstParam"}},
      {"value param with unknown argument", TMake::kParam, 22, 5, 40, {K::kUnknownParamArgument}, false, false,
       false, false, 0, {"IsProjectElement", "IsLocal", "IsValueParam", "IsLocalValueParam", "IsUnusedValueParam"}},
      {"absolute var, unknown argument only", TMake::kVar, 21, 37, 0, {K::kUnknownParamArgument}, false, true,
       false, false, 0, {"IsProjectElement", "IsGlobal", "IsAbsoluteVar", "IsGlobalAbsoluteVar", "IsUnusedAbsoluteVar"}},
      {"unreferenced interfaced class type", TMake::kType, 20, 6, 0, {}, false, false, false, false, 0,
       {"IsProjectElement", "IsGlobal", "IsInterfaced", "IsUnused", "IsClassKind", "IsGlobalClassKind",
        "IsInterfacedClassKind", "IsUnusedClassKind"}},
      {"interfaced value param", TMake::kParam, 20, 5, 40, {K::kRead}, false, false, false, false, 0,
       {"IsProjectElement", "IsGlobal", "IsInterfaced", "IsValueParam", "IsInterfacedValueParam"}},
      {"read class field", TMake::kField, 20, 5, 0, {K::kRead}, false, false, false, false, 6,
       {"IsProjectElement", "IsGlobal", "IsInterfaced", "IsClassMember", "IsGlobalClassMember",
        "IsInterfacedClassMember"}},
      {"unused record field", TMake::kField, 21, 5, 0, {}, false, false, false, false, 30,
       {"IsProjectElement", "IsGlobal", "IsUnused", "IsRecordMember", "IsGlobalRecordMember", "IsUnusedRecordMember"}},
      {"threadvar", TMake::kVar, 21, 5, 0, {}, false, false, true, false, 0,
       {"IsProjectElement", "IsGlobal", "IsUnused", "IsThreadVar", "IsUnusedThreadVar"}},
      {"variant variable", TMake::kVar, 20, 37, 0, {K::kRead}, false, false, false, false, 0,
       {"IsProjectElement", "IsGlobal", "IsInterfaced"}},
      {"unused resourcestring", TMake::kConst, 21, 35, 0, {}, false, false, false, true, 0,
       {"IsProjectElement", "IsGlobal", "IsUnused", "IsResourceString", "IsGlobalResourceString",
        "IsUnusedResourceString", "IsUnicodeStringKind", "IsGlobalUnicodeStringKind", "IsUnusedUnicodeStringKind"}},
      {"local pointer read", TMake::kVar, 22, 27, 0, {K::kRead}, false, false, false, false, 0,
       {"IsProjectElement", "IsLocal", "IsPointerKind", "IsLocalPointerKind"}},
  };
  // The pools are shared by all tests of the program, so elements left by an earlier one are
  // cleared before new ones are made.
  model::CreatePools();
  model::ClearPools();
  for (const TDescriptor& d : cases) {
    SCOPED_TRACE(d.name);
    EXPECT_EQ(d.expected, Holding(Make(d)));
  }
  // Every predicate must accept null and answer false, since identifier lists may hold null
  // entries.
  EXPECT_EQ(std::set<std::string>{}, Holding(nullptr));
}

TEST(DriverPredicates, NamesAndCountsOfTheTables) {
  // These totals change with each predicate or counter added or removed, and have to be adjusted
  // together with the tables.
  EXPECT_EQ(169u, AllIdPredicates().size());
  EXPECT_EQ(153u, AllModuleCounters().size());
  struct Case {
    const char* counter;
    // A plain function pointer, so the check below compares identity: the counter must use this
    // very predicate, not one that merely gives the same answers.
    TElementTest predicate;
  };
  const Case cases[] = {
      {"CountInModule", IsProjectElement},
      {"CountUnusedInModule", IsUnused},
      {"CountGlobalUntypedConstParamsInModule", IsGlobalUntypedConstParam},
      {"CountThreadVarsInModule", IsThreadVar},
      {"CountInterfacedTypedConstsInModule", IsInterfacedTypedConst},
      {"CountLocalAbsoluteVarsInModule", IsLocalAbsoluteVar},
      {"CountUnusedSubrangeKindInModule", IsUnusedSubrangeKind},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    const TModuleCounterInfo* info = FindModuleCounter(c.counter);
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(c.predicate, info->predicate);
  }
  EXPECT_EQ(nullptr, FindModuleCounter("CountLocalClassKindInModule"));  // classes are never local
  // Not every predicate has a module counter: IsClassMember exists, but there is no counter by
  // this name. Looking up an unknown name gives null.
  EXPECT_EQ(nullptr, FindModuleCounter("CountClassMembersInModule"));
  EXPECT_EQ(nullptr, FindIdPredicate("IsLocalThreadVar"));
  EXPECT_EQ("Procedure type", FamilyRowTitle(TIdFamily::kProcedureTypeKind));
}

// Compares three ways of counting over 600 random elements: a plain loop, the function that goes
// through the list, and the buckets prepared once for all modules.
TEST(DriverCounters, CountMatchingInModuleAgreesWithANaiveCount) {
  model::CreatePools();
  model::ClearPools();
  // The fixed seed makes every run produce the same elements, so a failure can be repeated.
  std::mt19937 random(7);
  model::TIdList list;
  for (int i = 0; i < 600; ++i) {
    const int module = static_cast<int>(random() % 6);  // 1 is System: predefined
    const source::TCodeLocation loc = source::MakeLocation(module, i);
    const int scope = 20 + static_cast<int>(random() % 3);
    model::TAbsTypedElement* e = random() % 2 ? static_cast<model::TAbsTypedElement*>(
                                                    model::CreateParamFromPool("P", loc, scope, 40 + random() % 7))
                                              : model::CreateVarFromPool("V", loc, scope);
    e->SetTypeKind(static_cast<int>(random() % 39));
    // Predefined elements are exactly those of module 1, which lets the loop below expect 0 for
    // that module with every counter.
    if (module == 1) e->SetPredefined(true);
    // Zero to two references, each a read or a set, so that unused, only set and read elements all
    // occur.
    for (int r = static_cast<int>(random() % 3); r > 0; --r)
      e->AddReference(loc, TCodeReferenceKinds{random() % 2 ? TCodeReferenceKind::kRead : TCodeReferenceKind::kSet});
    list.Add(e);
    // Adds twelve null entries, which both ways of counting must skip.
    if (i % 50 == 0) list.Add(nullptr);
  }
  // Built after the list is complete, since elements added later are not part of what this test
  // expects of it.
  const TModuleBuckets buckets(list);
  for (const TModuleCounterInfo& c : AllModuleCounters()) {
    // Module 9 has no elements, because the modules made above go from 0 to 5, so it checks an
    // index without any entry.
    for (int module : {0, 1, 2, 3, 5, 9}) {
      int naive = 0;
      for (const model::TAbsElement* e : list)
        if (e && e->GetModuleIndex() == module && c.predicate(e)) ++naive;
      SCOPED_TRACE(c.name + " module " + std::to_string(module));
      // ASSERT ends the test at the first difference instead of repeating it for up to 153
      // counters and 6 modules.
      ASSERT_EQ(naive, CountMatchingInModule(list, module, c.predicate));
      ASSERT_EQ(naive, buckets.CountMatchingInModule(module, c.predicate));
      if (module == 1) {
        ASSERT_EQ(0, naive);  // predefined elements never count
      }
    }
    // Module indexes compare in 16 bits.
    ASSERT_EQ(CountMatchingInModule(list, 2, c.predicate), CountMatchingInModule(list, 65536 + 2, c.predicate));
  }
  EXPECT_EQ(0, CountMatchingInModule(model::TIdList(), 0, IsProjectElement));
}

TEST(DriverCounters, UnusedClassMembersOfEveryModule) {
  model::CreatePools();
  model::ClearPools();
  model::TIdList fields;
  auto* owner = model::CreateTypeFromPool("TC", source::MakeLocation(2, 1), 20, 6);
  auto* record = model::CreateTypeFromPool("TR", source::MakeLocation(2, 1), 20, 30);
  // The reference kind k matters only when referenced is true. The calls with false pass it just
  // to fill the place.
  auto field = [&](int module, model::TPascalType* o, TCodeReferenceKind k, bool referenced) {
    auto* f = model::CreateFieldFromPool("F", source::MakeLocation(module, 5), 20, 27, false);
    f->SetOwnerLink(o);
    if (referenced) f->AddReference(source::MakeLocation(module, 9), TCodeReferenceKinds{k});
    fields.Add(f);
  };
  // Of the class fields, those in modules 2 and 3 without references are counted, which gives 2
  // over all modules. The field that is only set has a reference and does not count as unused, and
  // the unreferenced field in module 4 belongs to the record count.
  field(2, owner, TCodeReferenceKind::kRead, false);
  field(3, owner, TCodeReferenceKind::kRead, false);
  field(3, owner, TCodeReferenceKind::kSet, true);
  field(4, owner, TCodeReferenceKind::kRead, true);
  field(4, record, TCodeReferenceKind::kRead, false);
  EXPECT_EQ(2, CountUnusedClassMembers(fields));
  EXPECT_EQ(1, CountUnusedRecordMembers(fields));
  EXPECT_EQ(0, CountUnusedInterfaceMembers(fields));
  EXPECT_EQ(0, CountUnusedDispinterfaceMembers(fields));
}

}  // namespace
}  // namespace analysis::testing
