// Pools hand out distinct elements, grow without moving them, and after
// ClearPools reuse the same memory with nothing of the old run reachable.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "model/identifier_lists.h"
#include "model/element_pools.h"
#include "model_fixture.h"

namespace model::testing {
namespace {

using ModelPoolsTest = ModelTest;

TEST_F(ModelPoolsTest, ElementsAreDistinctAndStayPutWhileThePoolGrows) {
  TObjectPool<TPascalVariable> pool(4, 2);
  std::vector<TPascalVariable*> taken;
  for (int i = 0; i < 11; ++i) taken.push_back(pool.Take());
  EXPECT_EQ(11u, std::set<TPascalVariable*>(taken.begin(), taken.end()).size());
  EXPECT_EQ(12u, pool.Capacity());  // 4, then steps of 2
  taken[0]->SetName("first");
  for (int i = 0; i < 100; ++i) pool.Take();
  EXPECT_EQ("first", taken[0]->GetName());
}

TEST_F(ModelPoolsTest, VisitingFromAnElementCrossesChunksAndStopsAtTheLastTaken) {
  TObjectPool<TPascalVariable> pool(4, 2);  // chunks of 4, 2, 2, 2, 2
  std::vector<TPascalVariable*> taken;
  for (int i = 0; i < 11; ++i) taken.push_back(pool.Take());
  for (std::size_t first : {0u, 3u, 4u, 5u, 6u, 10u, 11u, 20u}) {
    SCOPED_TRACE(first);
    std::vector<TPascalVariable*> seen;
    pool.ForEachUsedFrom(first, [&](TPascalVariable* v) { seen.push_back(v); });
    const std::vector<TPascalVariable*> expected(taken.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(first, 11)),
                                                 taken.end());
    EXPECT_EQ(expected, seen);
  }
}

// Giving back the lists' spare keeps every reference, and lists shrunk once
// (also of elements taken again after a rewind) grow as before.
TEST_F(ModelPoolsTest, ShrinkingReferenceListsKeepsTheirReferences) {
  auto lines_of = [](const TAbsElement* e) {
    std::vector<int> lines;
    for (const auto& r : *e->GetReferences()) lines.push_back(r.Location.Line);
    return lines;
  };
  TPascalVariable* kept = CreateVarFromPool("kept", At(0, 1), 21);
  for (int line : {5, 7, 9}) kept->AddReference(At(0, line), TCodeReferenceKinds{TCodeReferenceKind::kRead});
  const TPoolCounts mark = MarkPools();
  TPascalVariable* gone = CreateVarFromPool("gone", At(0, 2), 21);
  gone->AddReference(At(0, 3), TCodeReferenceKinds{TCodeReferenceKind::kSet});
  ShrinkNewReferenceLists();
  RewindPools(mark);
  TPascalVariable* again = CreateVarFromPool("again", At(0, 2), 21);
  ASSERT_EQ(gone, again);
  for (int line : {11, 12}) again->AddReference(At(0, line), TCodeReferenceKinds{TCodeReferenceKind::kRead});
  kept->AddReference(At(0, 20), TCodeReferenceKinds{TCodeReferenceKind::kRead});
  ShrinkNewReferenceLists();
  EXPECT_EQ((std::vector<int>{5, 7, 9, 20}), lines_of(kept));
  EXPECT_EQ((std::vector<int>{11, 12}), lines_of(again));
  EXPECT_EQ(0, kept->IndexOfReferenceAt(At(0, 5)));
  EXPECT_EQ(1, again->IndexOfReferenceAt(At(0, 12)));
}

// A list is noted for its module's shrink when its first reference makes
// it: a list that grew past what it holds gives its spare back then.
TEST_F(ModelPoolsTest, AListMadeByItsFirstReferenceIsShrunkWithItsModule) {
  const TCodeReferenceKinds read{TCodeReferenceKind::kRead};
  TPascalVariable* v = CreateVarFromPool("v", At(0, 1), 21);
  EXPECT_EQ(0, v->AddReference(At(0, 2), read));
  EXPECT_EQ(1, v->AddReference(At(0, 3), read));
  const TCodeReferenceList* list = v->GetReferences();
  ASSERT_LT(list->GetCount(), list->GetCapacity());
  EXPECT_FALSE(list->IsSettled());
  ShrinkNewReferenceLists();
  EXPECT_EQ(2, list->GetCapacity());
  EXPECT_TRUE(list->IsSettled());
  EXPECT_EQ(1, v->IndexOfReferenceAt(At(0, 3)));
}

// An element used in later modules gets references after its module's
// shrink; the shrink at the end of the preparation gives back that spare
// too, each time the list grew again, and passes over an element noted for
// it that a rewind reset since.
TEST_F(ModelPoolsTest, ListsThatGrowAfterTheirShrinkAreShrunkAgain) {
  const TCodeReferenceKinds read{TCodeReferenceKind::kRead};
  TPascalVariable* used = CreateVarFromPool("used", At(0, 1), 21);
  used->AddReference(At(0, 2), read);
  const TPoolCounts mark = MarkPools();
  TPascalVariable* gone = CreateVarFromPool("gone", At(0, 3), 21);
  gone->AddReference(At(0, 4), read);
  ShrinkNewReferenceLists();
  std::vector<int> lines{2};
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    for (int n = 0; n < 20; ++n) {
      lines.push_back(10 + static_cast<int>(lines.size()));
      used->AddReference(At(1, lines.back()), read);
    }
    if (round == 0) {
      gone->AddReference(At(1, 5), read);
      RewindPools(mark);
    }
    const TCodeReferenceList* list = used->GetReferences();
    ASSERT_LT(list->GetCount(), list->GetCapacity());
    ShrinkGrownReferenceLists();
    EXPECT_EQ(list->GetCount(), list->GetCapacity());
    std::vector<int> seen;
    for (const auto& r : *list) seen.push_back(r.Location.Line);
    EXPECT_EQ(lines, seen);
    EXPECT_EQ(static_cast<int>(lines.size()) - 1, used->IndexOfReferenceAt(At(1, lines.back())));
  }
}

TEST_F(ModelPoolsTest, ClearPoolsReusesMemoryAndResetsEveryElement) {
  TPascalType* root = CreateRootTypeFromPool("TObject", kSystem, 19, 6);
  TPascalType* cls = CreateTypeFromPool("TFoo", At(0, 3), 21, 6);
  TPascalField* field = CreateFieldFromPool("FBar", At(0, 4), 21, 23, false);
  field->SetOwnerLink(cls);
  field->AddReference(At(0, 9), TCodeReferenceKinds{TCodeReferenceKind::kRead});
  TModule* module = CreateModuleFromPool("Unit1", At(0, 0), 15);
  ASSERT_EQ(root, cls->GetAncestor());
  ASSERT_EQ(module, ModuleOfIndex(0));

  ClearPools();
  EXPECT_EQ(0u, PooledElementCount());
  EXPECT_EQ(nullptr, RootClassType());
  EXPECT_EQ(nullptr, RootInterfaceType());
  EXPECT_EQ(nullptr, ModuleOfIndex(0));

  // The next run gets the same objects back, fresh.
  TPascalType* t1 = CreateTypeFromPool("TOther", At(0, 1), 21, 0);
  TPascalType* t2 = CreateTypeFromPool("TOther2", At(0, 2), 21, 6);
  TPascalField* f1 = CreateFieldFromPool("G", At(0, 3), 21, 27, false);
  EXPECT_EQ(root, t1);
  EXPECT_EQ(cls, t2);
  EXPECT_EQ(field, f1);
  EXPECT_EQ(nullptr, t2->GetAncestor());  // no root in this run yet
  EXPECT_EQ(nullptr, t2->GetMembers());
  EXPECT_EQ(nullptr, f1->GetOwnerLink());
  EXPECT_EQ(nullptr, f1->GetReferences());
  EXPECT_EQ(27, f1->GetVisibilityCode());
  EXPECT_FALSE(f1->Flags().Has(23));
}

TEST_F(ModelPoolsTest, ClearPoolsTwiceInARowIsHarmless) {
  CreateVarFromPool("a", At(0, 1), 21);
  ClearPools();
  ClearPools();
  EXPECT_EQ(0u, PooledElementCount());
  TPascalVariable* v = CreateVarFromPool("b", At(0, 1), 21);
  EXPECT_EQ("b", v->GetName());
  EXPECT_EQ(1u, PooledElementCount());
}

TEST_F(ModelPoolsTest, EveryConstructorSetsNameLocationScopeAndItsExtras) {
  TPascalConstructor* c = CreateConstructorFromPool("Create", At(2, 5), 20, true, 27);
  EXPECT_EQ("Create", c->GetName());
  EXPECT_EQ(5, c->GetLocation().Line);
  EXPECT_EQ(20, c->GetScopeCode());
  EXPECT_TRUE(c->IsClassMethod());
  EXPECT_EQ(27, c->GetMemberVisibilityCode());
  TPascalOperator* op = CreateOperatorFromPool("Implicit", At(2, 6), 20, 27);
  EXPECT_EQ(0, op->GetMemberVisibilityCode());  // operators answer 0
  TPascalField* f = CreateFieldFromPool("Count", At(2, 7), 20, 25, true);
  EXPECT_TRUE(f->HasFlag(TElementFlag::kClassField));
  TPascalParameter* p = CreateParamFromPool("x", kSystem, 19, 43);
  EXPECT_EQ(43, p->GetParamKind());
  TPascalConstant* k = CreateConstFromPool("MaxInt", At(-1, -1), 19, 19);
  EXPECT_EQ(19, k->GetTypeKind());
}

TEST_F(ModelPoolsTest, IdListsKeepOrderPackAndAddIfAbsent) {
  TIdentifierLists lists;
  lists.Create();
  TPascalVariable* a = CreateVarFromPool("a", At(0, 1), 21);
  TPascalVariable* b = CreateVarFromPool("b", At(0, 2), 21);
  lists.Variables().Add(a);
  lists.Variables().AddIfAbsent(a);
  lists.Variables().Add(b);
  EXPECT_EQ(2, lists.Variables().GetCount());
  lists.Variables().SetItem(0, nullptr);
  lists.PackAll();
  ASSERT_EQ(1, lists.Variables().GetCount());
  EXPECT_EQ(b, lists.Variables().GetItem(0));
  TIdentifierLists copy = lists;  // the registry's copy shares the lists
  copy.Types().Add(a);
  EXPECT_EQ(1, lists.Types().GetCount());
  lists.FreeAll();
  EXPECT_FALSE(lists.IsCreated());
}

TEST_F(ModelPoolsTest, FindEventHandlerNeedsSenderAsFirstParameter) {
  TIdentifierLists lists;
  lists.Create();
  CreateModuleFromPool("Unit1", At(0, 0), 15);
  TPascalStrucProcedure* click = CreateStrucProcFromPool("Button1Click", At(0, 20), 21, false, 30);
  click->AddParam(CreateParamFromPool("Sender", At(0, 20), 22, 40));
  TPascalStrucProcedure* other = CreateStrucProcFromPool("DoIt", At(0, 30), 21, false, 30);
  other->AddParam(CreateParamFromPool("Value", At(0, 30), 22, 40));
  lists.MethodProcedures().Add(click);
  lists.MethodProcedures().Add(other);
  EXPECT_EQ(click, lists.MethodProcedures().FindEventHandler("button1click", 0));
  EXPECT_EQ(nullptr, lists.MethodProcedures().FindEventHandler("Button1Click", 1));
  EXPECT_EQ(nullptr, lists.MethodProcedures().FindEventHandler("DoIt", 0));
}

// A heading reserves room for the parameters it counted before it makes
// them; a count that is wrong (a list the count misread) or late (after a
// first parameter) changes what the routine holds in nothing.
TEST_F(ModelPoolsTest, ReservedParametersKeepEveryParameterInOrder) {
  struct Case {
    int reserve_before;  // parameters reserved before any is added
    int added;
    int reserve_after_first;  // reserved again after the first one (0: not)
  };
  const Case cases[] = {{1, 1, 0}, {3, 3, 0}, {2, 5, 0}, {6, 2, 0}, {0, 4, 0}, {1, 4, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.reserve_before << " " << c.added << " " << c.reserve_after_first);
    TPascalProcedure* routine = CreateProcFromPool("Routine", At(0, 1), 21);
    routine->ReserveParams(c.reserve_before);
    std::vector<TPascalParameter*> made;
    for (int i = 0; i < c.added; ++i) {
      made.push_back(CreateParamFromPool("P" + std::to_string(i), At(0, 1), 22, 40));
      routine->AddParam(made.back());
      if (i == 0 && c.reserve_after_first > 0) routine->ReserveParams(c.reserve_after_first);
    }
    ASSERT_EQ(c.added, routine->GetParamCount());
    for (int i = 0; i < c.added; ++i) EXPECT_EQ(made[static_cast<std::size_t>(i)], routine->GetParam(i));
    // A count that was right is one block of that size, nothing to give back.
    if (c.reserve_before == c.added) {
      EXPECT_EQ(routine->GetParams()->capacity(), routine->GetParams()->size());
    }
  }
}

}  // namespace
}  // namespace model::testing

#include "model/overload_calls.h"

namespace model::testing {
namespace {

TEST_F(ModelPoolsTest, PossibleOverloadsComeFromBothFormsByArgumentCount) {
  TIdentifierLists lists;
  lists.Create();
  auto add_param = [](TAbsSubprog* s, bool optional) {
    TPascalParameter* p = CreateParamFromPool("x", s->GetLocation(), 22, 40);
    p->SetHasDefaultValue(optional);
    s->AddParam(p);
  };
  TPascalFunction* f1 = CreateFuncFromPool("Fmt", At(0, 1), 21);
  add_param(f1, false);
  TPascalFunction* f2 = CreateFuncFromPool("Fmt", At(0, 2), 21);
  add_param(f2, false);
  add_param(f2, true);
  TPascalProcedure* p0 = CreateProcFromPool("FMT", At(0, 3), 21);
  TPascalFunction* other = CreateFuncFromPool("Other", At(0, 4), 21);
  for (TAbsElement* e : std::initializer_list<TAbsElement*>{f1, f2, other}) lists.Functions().Add(e);
  lists.Procedures().Add(p0);
  TOverloadIndex index;
  for (TOverloadIndex* ix : {static_cast<TOverloadIndex*>(nullptr), &index}) {
    std::vector<TAbsSubprog*> found;
    GetPossibleOverloads(f1, 1, lists, found, ix);
    EXPECT_EQ((std::vector<TAbsSubprog*>{f1, f2}), found);
    found.clear();
    GetPossibleOverloads(f1, 0, lists, found, ix);
    EXPECT_EQ((std::vector<TAbsSubprog*>{p0}), found);
    found.clear();
    GetPossibleOverloads(f1, -1, lists, found, ix);
    EXPECT_EQ(3u, found.size());
  }
  TPascalFunction* f3 = CreateFuncFromPool("Fmt", At(0, 5), 21);  // declared later: the index catches up
  add_param(f3, false);
  lists.Functions().Add(f3);
  std::vector<TAbsSubprog*> found;
  GetPossibleOverloads(f1, 1, lists, found, &index);
  EXPECT_EQ((std::vector<TAbsSubprog*>{f1, f2, f3}), found);
}

// A call sees the routines of its modules, or the methods of its class and
// the class's ancestors, in list order; for routines whether the name has
// fewer entries than the call sees modules (one filtering pass) or more
// (one lookup each).
TEST_F(ModelPoolsTest, ScopedOverloadsAreWhatTheCallSeesInListOrder) {
  TIdentifierLists lists;
  lists.Create();
  std::vector<TAbsSubprog*> routines;  // "Fmt" in modules 6, 3, 5, 4, 7, in list order
  for (int module : {6, 3, 5, 4, 7}) {
    routines.push_back(CreateFuncFromPool("Fmt", At(module, 1), 21));
    lists.Functions().Add(routines.back());
  }
  TPascalType* base = CreateTypeFromPool("TBase", At(3, 2), 21, 6);
  TPascalType* derived = CreateTypeFromPool("TDerived", At(3, 3), 21, 6);
  derived->SetOwnerLink(base);
  // Methods declared with overload: one without it would hide its
  // ancestors' methods of the name.
  auto method = [&](const char* name, TPascalType* owner, bool overload = true) {
    TPascalStrucFunction* m = CreateStrucFuncFromPool(name, At(3, 4), 21, false, 26);
    if (overload) m->AddDirective(Code(TElementDirective::kOverload));
    m->SetOwnerLink(owner);
    lists.MethodFunctions().Add(m);
    return m;
  };
  std::vector<TAbsSubprog*> methods;  // "Save" of TDerived, of unrelated classes, of TBase
  methods.push_back(method("Save", derived));
  for (int i = 0; i < 3; ++i)
    methods.push_back(method("Save", CreateTypeFromPool("TOther" + std::to_string(i), At(4, 2), 21, 6)));
  methods.push_back(method("Save", base));
  TPascalStrucFunction* load_base = method("Load", base);
  TPascalStrucFunction* load_derived = method("Load", derived);
  method("Close", base);
  TPascalStrucFunction* close_derived = method("Close", derived, false);
  const std::vector<int> few_units{5};
  const std::vector<int> many_units{4, 5, 6, 7, 8, 9, 10, 11};
  struct Case {
    const char* what;
    TAbsSubprog* called;
    const std::vector<int>* units;
    std::vector<TAbsSubprog*> expected;
  };
  const Case kCases[] = {
      {"routine, more entries than scopes", routines[1], &few_units, {routines[1], routines[2]}},
      {"routine, fewer entries than scopes", routines[1], &many_units, routines},
      {"method, more entries than scopes", methods[0], &few_units, {methods[0], methods[4]}},
      {"method of the ancestor", methods[4], &few_units, {methods[4]}},
      {"method, declared on the class and its ancestor", load_derived, &few_units, {load_base, load_derived}},
      {"method without overload, on the class and its ancestor", close_derived, &few_units, {close_derived}},
  };
  TOverloadIndex index;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    TOverloadScope scope;
    scope.module_index = 3;
    scope.used_modules = *c.units;
    std::vector<TAbsSubprog*> found;
    GetPossibleOverloads(c.called, -1, lists, found, &index, &scope);
    EXPECT_EQ(c.expected, found);
  }
}

// The methods a call sees are remembered from one call to the next; a new
// ancestor, a helper, a generic origin or a new same-named method must show
// in the next answer, as they do when nothing is remembered.
TEST_F(ModelPoolsTest, MethodOverloadsFollowTypeLinksChangedBetweenCalls) {
  TIdentifierLists lists;
  lists.Create();
  auto add_method = [&](TPascalType* owner) {
    TPascalStrucFunction* m = CreateStrucFuncFromPool("Save", At(3, 4), 21, false, 26);
    m->AddDirective(Code(TElementDirective::kOverload));  // hides none of the ancestors'
    m->SetOwnerLink(owner);
    lists.MethodFunctions().Add(m);
    return m;
  };
  TPascalType* derived = CreateTypeFromPool("TDerived", At(3, 3), 21, 6);
  TPascalType* base = CreateTypeFromPool("TBase", At(3, 2), 21, 6);
  TPascalType* helper = CreateTypeFromPool("TDerivedHelper", At(3, 5), 21, 6);
  TPascalType* generic = CreateTypeFromPool("TGen<>", At(3, 6), 21, 6);
  TAbsSubprog* own = add_method(derived);
  // Many same-named methods elsewhere: the index looks up each reachable type.
  for (int i = 0; i < 6; ++i) add_method(CreateTypeFromPool("TOther" + std::to_string(i), At(4, 2), 21, 6));
  TAbsSubprog* of_base = add_method(base);
  TAbsSubprog* of_helper = add_method(helper);
  TAbsSubprog* of_generic = add_method(generic);
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<TAbsSubprog*> expected;
  };
  TAbsSubprog* later = nullptr;
  const Step kSteps[] = {
      {"nothing changed", [] {}, {own}},
      {"asked again", [] {}, {own}},
      {"an ancestor set", [&] { derived->SetOwnerLink(base); }, {own, of_base}},
      {"a helper added", [&] { TPascalType::AddHelper(derived, helper); }, {own, of_base, of_helper}},
      {"a generic origin set", [&] { derived->SetGenericOrigin(generic); }, {own, of_base, of_helper, of_generic}},
      {"a method of the class added", [&] { later = add_method(derived); },
       {own, of_base, of_helper, of_generic, nullptr}},
  };
  TOverloadScope scope;
  scope.module_index = 3;
  TOverloadIndex index;
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.what);
    step.change();
    std::vector<TAbsSubprog*> expected = step.expected;
    for (TAbsSubprog*& e : expected)
      if (!e) e = later;
    std::vector<TAbsSubprog*> scanned;
    GetPossibleOverloads(own, -1, lists, scanned, &index, &scope);
    std::sort(scanned.begin(), scanned.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, scanned);
  }
}

// Many names in many scopes, added while calls are looked up: the index
// grows, or is released and made again, and must keep giving what a plain
// scan of the lists gives.
TEST_F(ModelPoolsTest, OverloadIndexGivesWhatAListScanGivesWhileItGrows) {
  TIdentifierLists lists;
  lists.Create();
  TOverloadIndex index;
  std::vector<TPascalType*> owners;
  for (int t = 0; t < 8; ++t) {
    owners.push_back(CreateTypeFromPool("T" + std::to_string(t), At(2, t), 21, 6));
    if (t > 0) owners.back()->SetOwnerLink(owners[static_cast<std::size_t>(t / 2)]);
  }
  const std::vector<int> used{3, 5};
  TOverloadScope scope;
  scope.module_index = 2;
  scope.used_modules = used;
  // The methods of every third owner lack overload: each hides the
  // ancestors' methods of its names.
  auto overloads = [&](const TPascalType* t) {
    return (std::find(owners.begin(), owners.end(), t) - owners.begin()) % 3 != 0;
  };
  auto declares = [&](const TPascalType* t, int name) {
    for (TAbsElement* e : lists.MethodFunctions())
      if (AsSubprog(e)->GetOwnerType() == t && e->GetNameId() == name) return true;
    return false;
  };
  // A method sees those of its class and of the ancestors up to the first
  // that hides the rest.
  auto sees = [&](const TAbsSubprog* called, const TPascalType* owner) {
    for (const TPascalType* t = called->GetOwnerType(); t; t = t->GetAncestor()) {
      if (t == owner) return true;
      if (!overloads(t) && declares(t, called->GetNameId())) return false;
    }
    return false;
  };
  auto scan = [&](const TAbsSubprog* called, bool scoped) {
    std::vector<TAbsSubprog*> found;
    const TIdList& list = called->GetOwnerType() ? lists.MethodFunctions() : lists.Functions();
    for (TAbsElement* e : list) {
      TAbsSubprog* s = AsSubprog(e);
      if (s->GetNameId() != called->GetNameId()) continue;
      if (scoped && !called->GetOwnerType()) {
        const int m = s->GetModuleIndex();
        if (m != 2 && m != called->GetModuleIndex() && m != 3 && m != 5) continue;
      }
      if (scoped && called->GetOwnerType() && !sees(called, s->GetOwnerType()))
        continue;
      found.push_back(s);
    }
    return found;
  };
  for (int round = 0; round < 3; ++round) {
    std::vector<TAbsSubprog*> added;
    for (int n = 0; n < 150; ++n) {
      const std::string name = "R" + std::to_string(n);
      for (int module : {2, 3, 4, 5, 6}) {
        if ((n + module + round) % 3 == 0) continue;
        TPascalFunction* f = CreateFuncFromPool(name, At(module, n), 21);
        lists.Functions().Add(f);
        added.push_back(f);
      }
      TPascalStrucFunction* m = CreateStrucFuncFromPool(name, At(2, n), 21, false, 26);
      TPascalType* owner = owners[static_cast<std::size_t>((n + round) % owners.size())];
      if (overloads(owner)) m->AddDirective(Code(TElementDirective::kOverload));
      m->SetOwnerLink(owner);
      lists.MethodFunctions().Add(m);
      added.push_back(m);
    }
    // A released index (the run gives it back when the parse ends) is made
    // again from the lists, not from what it cached.
    if (round == 1) index.Release();
    for (const TAbsSubprog* called : added) {
      SCOPED_TRACE(called->GetName());
      std::vector<TAbsSubprog*> found;
      GetPossibleOverloads(called, -1, lists, found, &index);
      EXPECT_EQ(scan(called, false), found);
      found.clear();
      GetPossibleOverloads(called, -1, lists, found, &index, &scope);
      EXPECT_EQ(scan(called, true), found);
    }
  }
}

// Declared overloads in both forms, routines and methods of a class tree
// (one class declared after its descendant's methods) and of an unrelated
// class: each is linked after what a reverse scan of its lists finds, the
// latest open overload that is a routine or a method of a related class.
TEST_F(ModelPoolsTest, OverloadLinkingTakesWhatAReverseScanOfTheListsTakes) {
  TIdentifierLists lists;
  lists.Create();
  TOverloadIndex index;
  std::vector<TPascalType*> owners;
  for (int t = 0; t < 6; ++t) {
    owners.push_back(CreateTypeFromPool("T" + std::to_string(t), At(2, t), 21, 6));
    if (t > 0) owners.back()->SetOwnerLink(owners[static_cast<std::size_t>((t - 1) / 2)]);
  }
  TPascalType* unrelated = CreateTypeFromPool("TUnrelated", At(2, 9), 21, 6);
  TPascalType* late_base = CreateTypeFromPool("TLateBase", At(2, 10), 21, 6);
  auto scan = [&](const TAbsSubprog* sub) -> TAbsSubprog* {
    const TPascalType* owner = sub->GetOwnerType();
    for (TIdList* list : {GetIdList(sub, lists), GetIdList2(sub, lists)}) {
      if (!list) continue;
      for (int i = list->GetCount() - 1; i >= 0; --i) {
        TAbsSubprog* e = AsSubprog(list->GetItem(i));
        if (!e || e == sub || e->GetNameId() != sub->GetNameId() || !e->IsOverload() || e->GetNextOverload())
          continue;
        const TPascalType* other = e->GetOwnerType();
        if (owner && other && owner != other && !TPascalType::InheritsFrom(owner, other) &&
            !TPascalType::InheritsFrom(other, owner))
          continue;
        return e;
      }
    }
    return nullptr;
  };
  int line = 0;
  auto declare = [&](TAbsSubprog* s, TIdList& list, bool overload) {
    if (overload) s->AddDirective(Code(TElementDirective::kOverload));
    list.Add(s);
    TAbsSubprog* expected = scan(s);
    SCOPED_TRACE(s->GetName() + " at " + std::to_string(line));
    EXPECT_EQ(expected, FindOverloadToLinkAfter(s, lists, index));
    if (overload) s->LinkAfterOverload(expected);
  };
  for (int round = 0; round < 4; ++round) {
    for (int n = 0; n < 40; ++n) {
      const std::string name = "R" + std::to_string(n % 7);
      const bool overload = (n + round) % 5 != 0;
      ++line;
      if (n % 3 == 0)
        declare(CreateFuncFromPool(name, At(3 + n % 2, line), 21), lists.Functions(), overload);
      else if (n % 3 == 1)
        declare(CreateProcFromPool(name, At(3, line), 21), lists.Procedures(), overload);
      TPascalType* owner = n % 4 == 3 ? unrelated : owners[static_cast<std::size_t>((n + round) % owners.size())];
      if (round == 3 && n % 5 == 0) owner = late_base;
      TAbsSubprog* m = n % 2 ? static_cast<TAbsSubprog*>(CreateStrucFuncFromPool(name, At(2, line), 21, false, 26))
                             : CreateStrucProcFromPool(name, At(2, line), 21, false, 26);
      m->SetOwnerLink(owner);
      declare(m, n % 2 ? lists.MethodFunctions() : lists.MethodProcedures(), overload);
    }
    // After the first round the tree's root descends from a class whose
    // own methods come only later.
    if (round == 0) owners[0]->SetOwnerLink(late_base);
  }
}

TEST_F(ModelPoolsTest, AddIfAbsentStaysCorrectAfterSetItem) {
  TIdList list;
  TPascalVariable* a = CreateVarFromPool("a", At(0, 1), 21);
  TPascalVariable* b = CreateVarFromPool("b", At(0, 1), 21);
  list.Add(a);
  list.AddIfAbsent(a);
  list.AddIfAbsent(b);
  EXPECT_EQ(2, list.GetCount());
  list.SetItem(0, nullptr);
  list.AddIfAbsent(a);  // a left the list, so it is added again
  EXPECT_EQ(3, list.GetCount());
  list.Pack();
  EXPECT_EQ(2, list.GetCount());
  EXPECT_TRUE(list.Contains(a));
}

}  // namespace
}  // namespace model::testing
