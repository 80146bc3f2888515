// Type members: dictionaries, ancestors, helpers, visibility, generics and
// the root types.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/code_elements.h"
#include "model/element_pools.h"
#include "model/members_dictionary.h"
#include "model/text_util.h"
#include "model_fixture.h"

namespace model::testing {
namespace {

class ModelMembersTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    CreateModuleFromPool("UnitA", At(2, 0), 15);
    CreateModuleFromPool("UnitB", At(3, 0), 15);
    tobject_ = CreateRootTypeFromPool("TObject", kSystem, 19, 6);
  }
  // A class declared in a module, with the root as ancestor.
  TPascalType* Class(const char* name, int module, TPascalType* ancestor = nullptr) {
    TPascalType* t = CreateTypeFromPool(name, At(module, 1), 21, 6);
    if (ancestor) t->SetOwnerLink(ancestor);
    return t;
  }
  TPascalField* Field(TPascalType* owner, const char* name, int visibility) {
    TPascalField* f = CreateFieldFromPool(name, At(owner->GetLocation().Module, 2), 21, visibility, false);
    f->SetOwnerLink(owner);
    return f;
  }
  TPascalStrucProcedure* Method(TPascalType* owner, const char* name, int module) {
    TPascalStrucProcedure* m = CreateStrucProcFromPool(name, At(module, 5), 21, false, 27);
    m->SetOwnerLink(owner);
    return m;
  }
  static int Id(const char* name) { return InternLower(name); }
  TPascalType* tobject_ = nullptr;
};

TEST_F(ModelMembersTest, ClassLevelMembersGoToClassMembersAndTheLastOfANameWins) {
  TPascalType* t = Class("TFoo", 2);
  TPascalStrucFunction* instance_fn = CreateStrucFuncFromPool("Count", At(2, 3), 21, false, 27);
  TPascalStrucFunction* class_fn = CreateStrucFuncFromPool("Make", At(2, 4), 21, true, 27);
  TPascalOperator* op = CreateOperatorFromPool("Add", At(2, 5), 21, 27);
  for (TAbsSubprog* s : std::initializer_list<TAbsSubprog*>{instance_fn, class_fn, op}) s->SetOwnerLink(t);
  ASSERT_NE(nullptr, t->GetMembers());
  ASSERT_NE(nullptr, t->GetClassMembers());
  EXPECT_EQ(instance_fn, t->GetMembers()->Find(Id("count")));
  EXPECT_EQ(class_fn, t->GetClassMembers()->Find(Id("make")));
  EXPECT_EQ(op, t->GetClassMembers()->Find(Id("add")));

  TPascalField* again = Field(t, "COUNT", 27);  // replaces the method of that name
  EXPECT_EQ(again, t->FindMember(Id("count")));
  EXPECT_EQ(1, t->GetMembers()->Count());
}

TEST_F(ModelMembersTest, OwnerOfAnotherKindGetsTheLinkAlone) {
  TPascalType* text = CreateTypeFromPool("Text", kSystem, 19, 12);
  TPascalField* f = CreateFieldFromPool("Handle", kSystem, 19, 0, false);
  f->SetOwnerLink(text);
  EXPECT_EQ(text, f->GetOwnerLink());
  EXPECT_EQ(nullptr, text->GetMembers());
}

TEST_F(ModelMembersTest, MembersFoundThroughTwoAncestorLevelsAndAHelper) {
  TPascalType* a = Class("TA", 2);
  TPascalField* fa = Field(a, "FromA", 27);
  TPascalType* b = Class("TB", 2, a);
  TPascalField* fb = Field(b, "FromB", 27);
  TPascalType* c = Class("TC", 2, b);
  TPascalType* helper = CreateTypeFromPool("TCHelper", At(2, 9), 21, 6);
  TPascalStrucProcedure* hm = Method(helper, "Helped", 2);
  TPascalType::AddHelper(c, helper);

  EXPECT_EQ(fa, c->FindMember(Id("froma")));
  EXPECT_EQ(fb, c->FindMember(Id("fromb")));
  EXPECT_EQ(hm, c->FindMember(Id("helped")));
  EXPECT_EQ(a, b->GetAncestor());
  EXPECT_EQ(tobject_, a->GetAncestor());
  EXPECT_EQ(nullptr, a->FindMember(Id("fromb")));
  // A descendant of c takes over c's helpers with its members.
  TPascalType* d = Class("TD", 2, c);
  EXPECT_EQ(hm, d->FindMember(Id("helped")));
}

TEST_F(ModelMembersTest, AncestorCopiesAreTakenWhenTheLinkIsMade) {
  TPascalType* a = Class("TA", 2);
  TPascalType* b = Class("TB", 2, a);
  Field(a, "Late", 27);  // added after b was linked
  EXPECT_EQ(nullptr, b->FindMember(Id("late")));
}

// The end of a module gives back the spare of its types' dictionaries and of
// its routines' parameter and callee lists: every entry stays where it was,
// a removed one stays gone, and the lists go on growing afterwards.
TEST_F(ModelMembersTest, GivingBackSpareAtAModuleEndKeepsEveryEntry) {
  TPascalType* a = Class("TA", 2);
  std::vector<TPascalField*> fields;
  for (const char* name : {"F0", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "FA"})
    fields.push_back(Field(a, name, 27));  // past the scan limit: the dictionary has slots
  ASSERT_TRUE(a->RemoveMember(Id("f3"), fields[3]));
  TPascalType* b = Class("TB", 2, a);
  Field(b, "Own", 27);  // the first own member after the ancestor's copy
  TPascalType* small = Class("TSmall", 2);
  Field(small, "X", 27);
  ASSERT_TRUE(small->RemoveMember(Id("x"), nullptr));  // a scanned dictionary marks removed entries
  TPascalStrucProcedure* run = Method(b, "Run", 2);
  std::vector<TPascalParameter*> params;
  std::vector<TAbsSubprog*> callees;
  for (int i = 0; i < 3; ++i) {
    params.push_back(CreateParamFromPool("P" + std::to_string(i), At(2, 6), 22, 40));
    run->AddParam(params.back());
    callees.push_back(Method(a, ("M" + std::to_string(i)).c_str(), 2));
    run->AddCallee(callees.back());
  }
  auto entries = [](const TPascalType* t) {
    std::vector<std::pair<int, TAbsBaseElement*>> out;
    if (t->GetMembers()) t->GetMembers()->ForEach([&](int id, TAbsBaseElement* m) { out.emplace_back(id, m); });
    return out;
  };
  const auto a_before = entries(a), b_before = entries(b);

  ShrinkNewReferenceLists();

  EXPECT_EQ(a_before, entries(a));
  EXPECT_EQ(b_before, entries(b));
  for (const auto& [id, m] : b_before) EXPECT_EQ(m, b->FindMember(id));
  EXPECT_EQ(nullptr, a->FindMember(Id("f3")));
  EXPECT_EQ(nullptr, small->FindMember(Id("x")));
  EXPECT_EQ(params, *run->GetParams());
  EXPECT_EQ(callees, *run->GetCallees());
  for (TAbsSubprog* c : callees) EXPECT_EQ(std::vector<TAbsSubprog*>{run}, *c->GetCallers());

  TPascalField* late = Field(b, "Late", 27);
  Field(small, "X", 27);
  TPascalParameter* p3 = CreateParamFromPool("P3", At(2, 6), 22, 40);
  run->AddParam(p3);
  run->AddCallee(run);
  EXPECT_EQ(late, b->FindMember(Id("late")));
  EXPECT_EQ(fields[10], b->FindMember(Id("fa")));
  EXPECT_NE(nullptr, small->FindMember(Id("x")));
  EXPECT_EQ(p3, run->GetParam(3));
  EXPECT_EQ(4, run->GetCalleeCount());
}

// Calls met in any order, repeated, with the lists' spare given back now
// and then: each routine's callees and callers hold every routine once, in
// the order first met, and mirror each other across the lists' growths.
TEST_F(ModelMembersTest, CallListsHoldEachRoutineOnceInTheOrderMet) {
  TPascalType* owner = Class("TCalls", 2);
  std::vector<TPascalStrucProcedure*> routines;
  for (int i = 0; i < 24; ++i) routines.push_back(Method(owner, ("R" + std::to_string(i)).c_str(), 2));
  std::vector<std::vector<TAbsSubprog*>> callees(routines.size()), callers(routines.size());
  std::uint32_t seed = 7;
  auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % routines.size();
  };
  for (int step = 0; step < 1500; ++step) {
    // Routine 0 calls every other, which all call routine 1: long lists on both sides.
    const std::size_t from = step % 3 == 0 ? 0 : next();
    const std::size_t to = step % 3 == 1 ? 1 : next();
    routines[from]->AddCallee(routines[to]);
    if (std::find(callees[from].begin(), callees[from].end(), routines[to]) == callees[from].end()) {
      callees[from].push_back(routines[to]);
      callers[to].push_back(routines[from]);
    }
    if (step % 97 == 0) routines[next()]->ShrinkOwnListsToFit();
  }
  for (std::size_t i = 0; i < routines.size(); ++i) {
    SCOPED_TRACE(i);
    const TSubprogList* out = routines[i]->GetCallees();
    const TSubprogList* in = routines[i]->GetCallers();
    ASSERT_EQ(callees[i].empty(), out == nullptr);
    ASSERT_EQ(callers[i].empty(), in == nullptr);
    if (out) {
      EXPECT_EQ(callees[i], std::vector<TAbsSubprog*>(out->begin(), out->end()));
    }
    if (in) {
      EXPECT_EQ(callers[i], std::vector<TAbsSubprog*>(in->begin(), in->end()));
    }
    EXPECT_EQ(static_cast<int>(callees[i].size()), routines[i]->GetCalleeCount());
    EXPECT_EQ(static_cast<int>(callers[i].size()), routines[i]->GetCallerCount());
  }
}

TEST_F(ModelMembersTest, DescendantCopyKeepsTheAncestorsOrderAndDropsHiddenMembers) {
  // TA (UnitA): X public, P private, S strict private, Gone (removed), Y protected.
  TPascalType* a = Class("TA", 2);
  Field(a, "X", 27);
  Field(a, "P", 23);
  Field(a, "S", 24);
  TPascalField* gone = Field(a, "Gone", 27);
  Field(a, "Y", 25);
  ASSERT_TRUE(a->RemoveMember(Id("gone"), gone));
  auto names = [](const TPascalType* t) {
    std::string out;
    t->GetMembers()->ForEach([&](int, TAbsBaseElement* m) { out += m->GetName() + " "; });
    return out;
  };
  struct Case {
    int module;
    const char* expected;
  };
  const Case kCases[] = {{2, "X P Y Z "}, {3, "X Y Z "}};  // private only within UnitA
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.module);
    TPascalType* b = Class("TB", c.module, a);
    Field(b, "Z", 27);
    EXPECT_EQ(c.expected, names(b));
    EXPECT_EQ(nullptr, b->GetMembers()->Find(Id("gone")));
    EXPECT_EQ(nullptr, b->GetMembers()->Find(Id("s")));
  }
  // A new ancestor with members replaces every entry, the type's own ones too.
  TPascalType* c = Class("TC", 3, a);
  Field(c, "Own", 27);
  TPascalType* other = Class("TOther", 3);
  Field(other, "Q", 27);
  c->SetOwnerLink(other);
  EXPECT_EQ("Q ", names(c));
}

TEST_F(ModelMembersTest, VisibilityFollowsDelphi) {
  TPascalType* base = Class("TBase", 2);
  Field(base, "FPrivate", 23);
  Field(base, "FStrict", 24);
  Field(base, "FProtected", 25);
  Field(base, "FStrictProtected", 26);
  Field(base, "FPublic", 27);
  TAbsSubprog* base_method = Method(base, "BaseMethod", 2);
  TPascalType* same_unit_other = Class("TNeighbour", 2);
  TAbsSubprog* neighbour_method = Method(same_unit_other, "Look", 2);
  TPascalType* other_unit_other = Class("TStranger", 3);
  TAbsSubprog* stranger_method = Method(other_unit_other, "Look", 3);
  TPascalType* child = Class("TChild", 3, base);  // descendant in another unit
  TAbsSubprog* child_method = Method(child, "Work", 3);

  struct Case {
    const char* member;
    TAbsSubprog* from;
    bool found;
  };
  const Case kCases[] = {
      {"FStrict", base_method, true},
      {"FStrict", neighbour_method, false},  // strict private: only inside the type
      {"FPrivate", neighbour_method, true},  // private: the declaring module
      {"FPrivate", stranger_method, false},
      {"FProtected", neighbour_method, true},
      {"FProtected", stranger_method, false},
      {"FStrictProtected", neighbour_method, false},
      {"FStrictProtected", base_method, true},
      {"FPublic", stranger_method, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.member) + " from " + c.from->GetFullName());
    EXPECT_EQ(c.found, base->FindMember(Id(c.member), c.from) != nullptr);
  }
  // The descendant in another unit: protected members yes, private ones are
  // not even copied.
  EXPECT_NE(nullptr, child->FindMember(Id("fprotected"), child_method));
  EXPECT_NE(nullptr, child->FindMember(Id("fstrictprotected"), child_method));
  EXPECT_EQ(nullptr, child->FindMember(Id("fprivate"), child_method));
  EXPECT_EQ(nullptr, child->FindMember(Id("fstrict")));
  // Through the descendant, other code of the descendant's unit reaches the
  // protected members too (Delphi's TCracker(X).Member), not the strict
  // protected ones; code of a third unit reaches neither.
  EXPECT_NE(nullptr, child->FindMember(Id("fprotected"), stranger_method));
  EXPECT_EQ(nullptr, child->FindMember(Id("fstrictprotected"), stranger_method));
  EXPECT_EQ(nullptr, base->FindMember(Id("fprotected"), stranger_method));
  TAbsSubprog* far_method = Method(Class("TFar", 4), "Look", 4);
  EXPECT_EQ(nullptr, child->FindMember(Id("fprotected"), far_method));
}

TEST_F(ModelMembersTest, RecordMembersFollowTheSameVisibilityRules) {
  TPascalType* rec = CreateTypeFromPool("TRec", At(2, 1), 21, 30);
  Field(rec, "FHidden", 24);
  Field(rec, "FUnitOnly", 23);
  TPascalType* stranger = Class("TStranger", 3);
  TPascalType* neighbour = Class("TNeighbour", 2);
  EXPECT_EQ(nullptr, rec->FindMember(Id("fhidden"), Method(neighbour, "Look", 2)));
  EXPECT_NE(nullptr, rec->FindMember(Id("funitonly"), Method(neighbour, "Look", 2)));
  EXPECT_EQ(nullptr, rec->FindMember(Id("funitonly"), Method(stranger, "Look", 3)));
  // Interface members have no visibility of their own.
  TPascalType* intf = CreateTypeFromPool("IThing", At(2, 1), 21, 15);
  Field(intf, "Odd", 23);
  EXPECT_NE(nullptr, intf->FindMember(Id("odd"), Method(stranger, "Look", 3)));
}

TEST_F(ModelMembersTest, GenericCountRenamesToAngleBrackets) {
  TPascalType* generic = CreateTypeFromPool("TArray", kSystem, 19, 2);
  generic->SetGenericParamCount(1);
  TPascalType* plain = CreateTypeFromPool("TArray", kSystem, 19, 2);
  plain->SetGenericParamCount(0);
  EXPECT_EQ("TArray<>", generic->GetName());
  EXPECT_EQ(Id("TArray<>"), generic->GetNameId());
  EXPECT_EQ("TArray", plain->GetName());
  EXPECT_EQ(Id("TArray"), plain->GetNameId());
  EXPECT_EQ(1, generic->GetGenericParamCount());

  // With parameter elements the name prints them.
  TPascalType* dict = CreateTypeFromPool("TDictionary", At(2, 1), 21, 6);
  dict->SetGenericParamCount(2);
  dict->AddGenericParam(CreateTypeFromPool("TKey", At(2, 1), 22, 0));
  dict->AddGenericParam(CreateTypeFromPool("TValue", At(2, 1), 22, 0));
  EXPECT_EQ("TDictionary<TKey,TValue>", dict->GetName());
}

TEST_F(ModelMembersTest, GenericRenameMovesTheEntryInTheOwnersDictionary) {
  TPascalType* owner = Class("TOwner", 2);
  TPascalStrucFunction* m = CreateStrucFuncFromPool("Get", At(2, 3), 21, false, 27);
  m->SetOwnerLink(owner);
  m->SetGenericParamCount(1);
  EXPECT_EQ(nullptr, owner->FindMember(Id("get")));
  EXPECT_EQ(m, owner->FindMember(Id("get<>")));
}

TEST_F(ModelMembersTest, RootsLinkClassesAndInterfaces) {
  TPascalType* iinterface = CreateRootTypeFromPool("IInterface", kSystem, 19, 15);
  EXPECT_EQ(tobject_, RootClassType());
  EXPECT_EQ(iinterface, RootInterfaceType());
  EXPECT_EQ(nullptr, tobject_->GetAncestor());  // never its own ancestor
  EXPECT_EQ(nullptr, iinterface->GetAncestor());
  TPascalStrucFunction* qi = CreateStrucFuncFromPool("QueryInterface", kSystem, 19, false, 27);
  qi->SetOwnerLink(iinterface);
  TPascalType* intf = CreateTypeFromPool("IMine", At(2, 4), 21, 15);
  EXPECT_EQ(iinterface, intf->GetAncestor());
  EXPECT_EQ(qi, intf->FindMember(Id("queryinterface")));
  TPascalType* rec = CreateTypeFromPool("TRec", At(2, 5), 21, 30);
  EXPECT_EQ(nullptr, rec->GetAncestor());
}

TEST_F(ModelMembersTest, FullAndQualifiedNames) {
  TPascalType* form = Class("TForm1", 2);
  TAbsSubprog* save = Method(form, "Save", 2);
  EXPECT_EQ("TForm1.Save", save->GetFullName());
  EXPECT_EQ("UnitA.TForm1.Save", save->GetQualifiedName());
  EXPECT_EQ("TForm1", form->GetFullName());  // the ancestor link never qualifies a type
  TPascalType* nested = CreateTypeFromPool("TInner", At(2, 3), 21, 30);
  nested->SetEnclosing(form);
  EXPECT_EQ("TForm1.TInner", nested->GetFullName());
  TModuleBlock* init = CreateModuleBlockFromPool("UnitA", At(2, 40), 17);
  EXPECT_EQ("initialization", init->GetFullName());
}

TEST_F(ModelMembersTest, AncestorQueriesAlongTheLink) {
  TPascalType* control = Class("TControl", 2);
  TPascalType* button = Class("TButton", 2, control);
  EXPECT_TRUE(TPascalType::IsOrInheritsFromName(button, Id("tcontrol")));
  EXPECT_TRUE(TPascalType::IsOrInheritsFromName(button, Id("tobject")));
  EXPECT_FALSE(TPascalType::IsOrInheritsFromName(control, Id("tbutton")));
  TPascalType* form = Class("TForm", 2);
  TPascalType* form1 = Class("TForm1", 2, form);
  EXPECT_TRUE(form1->IsFormClass());
  EXPECT_FALSE(button->IsFormClass());
}

// A dictionary behaves as an insertion-ordered list of (name, member) pairs
// whatever its size: small ones are scanned, larger ones hashed, and the
// operations below cross that size again and again.
TEST_F(ModelMembersTest, DictionaryMatchesAnOrderedListAtEverySize) {
  std::vector<TAbsBaseElement*> members;
  for (int i = 0; i < 4; ++i) members.push_back(CreateVarFromPool("V" + std::to_string(i), At(2, 10 + i), 21));
  TMembersDictionary dict;
  std::vector<std::pair<int, TAbsBaseElement*>> expected;
  auto at = [&expected](int name) {
    return std::find_if(expected.begin(), expected.end(), [name](const auto& e) { return e.first == name; });
  };
  std::uint32_t seed = 12345;
  auto next = [&seed](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  for (int step = 0; step < 4000; ++step) {
    SCOPED_TRACE(step);
    // Phases of mostly puts and mostly removes make the size go up and down.
    const bool growing = (step / 200) % 2 == 0;
    const int name = static_cast<int>(next(40));
    TAbsBaseElement* member = members[next(4)];
    if (next(10) < (growing ? 7u : 3u)) {
      dict.Put(name, member);
      if (auto it = at(name); it != expected.end()) it->second = member;
      else expected.emplace_back(name, member);
    } else {
      const bool any = next(2) == 0;
      const bool removed = dict.Remove(name, any ? nullptr : member);
      auto it = at(name);
      const bool expect_removed = it != expected.end() && (any || it->second == member);
      ASSERT_EQ(expect_removed, removed);
      if (expect_removed) expected.erase(it);
    }
    ASSERT_EQ(static_cast<int>(expected.size()), dict.Count());
    std::vector<std::pair<int, TAbsBaseElement*>> seen;
    dict.ForEach([&seen](int id, TAbsBaseElement* e) { seen.emplace_back(id, e); });
    ASSERT_EQ(expected, seen);
    const int probe = static_cast<int>(next(40));
    auto it = at(probe);
    ASSERT_EQ(it == expected.end() ? nullptr : it->second, dict.Find(probe));
  }
}

// A dictionary that inherits another reads exactly as the filtered copy the
// class used to take: same entries, same order, same counts, found alike,
// whatever both go through afterwards, along a chain of three.
TEST_F(ModelMembersTest, InheritedDictionariesReadAsFilteredCopies) {
  struct Kind {
    int module;
    int visibility;
  };
  // Public, protected, private and strict private members of both units.
  const Kind kKinds[] = {{2, 27}, {2, 25}, {2, 23}, {2, 24}, {3, 27}, {3, 23}};
  std::vector<TAbsBaseElement*> members;
  for (const Kind& k : kKinds)
    members.push_back(CreateFieldFromPool("F" + std::to_string(members.size()), At(k.module, 2), 21, k.visibility,
                                          false));
  auto keep_for = [](int module) {
    return [module](const TAbsBaseElement* m) {
      const int vis = m->GetVisibilityCode();
      return vis != 24 && (vis != 23 || m->GetModuleIndex() == module);
    };
  };
  constexpr int kLevels = 3;  // level i inherits level i - 1
  const int kModules[kLevels] = {2, 3, 2};
  std::shared_ptr<TMembersDictionary> dicts[kLevels];
  TMembersDictionary copies[kLevels];
  std::uint32_t seed = 777;
  auto next = [&seed](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  auto entries = [](const TMembersDictionary& d) {
    std::vector<std::pair<int, TAbsBaseElement*>> out;
    d.ForEach([&out](int id, TAbsBaseElement* e) { out.emplace_back(id, e); });
    return out;
  };
  for (int step = 0; step < 6000; ++step) {
    SCOPED_TRACE(step);
    const int level = static_cast<int>(next(kLevels));
    const int name = static_cast<int>(next(30));
    TAbsBaseElement* member = members[next(static_cast<std::uint32_t>(members.size()))];
    const std::uint32_t op = next(20);
    if (op == 0 && level > 0) {
      if (!dicts[level - 1]) dicts[level - 1] = std::make_shared<TMembersDictionary>();
      TMembersDictionary::Writable(dicts[level]).Inherit(dicts[level - 1], kModules[level]);
      copies[level].AssignFiltered(copies[level - 1], keep_for(kModules[level]));
    } else if (op < 12) {
      TMembersDictionary::Writable(dicts[level]).Put(name, member);
      copies[level].Put(name, member);
    } else {
      const TAbsBaseElement* which = next(2) == 0 ? nullptr : member;
      ASSERT_EQ(copies[level].Remove(name, which), TMembersDictionary::Writable(dicts[level]).Remove(name, which));
    }
    for (int i = 0; i < kLevels; ++i) {
      SCOPED_TRACE(i);
      if (!dicts[i]) continue;
      ASSERT_EQ(entries(copies[i]), entries(*dicts[i]));
      ASSERT_EQ(copies[i].Count(), dicts[i]->Count());
      const int probe = static_cast<int>(next(30));
      ASSERT_EQ(copies[i].Find(probe), dicts[i]->Find(probe));
    }
  }
}

// Lookups skip a dictionary chain when no entry can have the id: an id that
// is there, own or inherited, is found whatever its value, also when many
// ids share the skip test's bits; one that is not there, or was cleared
// away, is not.
TEST_F(ModelMembersTest, FindSeesEveryEntryOfAChainAtAnyIdRange) {
  TAbsBaseElement* member = CreateVarFromPool("V", At(2, 10), 21);
  struct Range {
    int first;
    int step;
    int count;
  };
  const Range kRanges[] = {{0, 1, 3}, {1, 1, 300}, {1000, 256, 40}, {5, 4096, 50}, {0x7ffffff0, 1, 15}};
  for (const Range& r : kRanges) {
    SCOPED_TRACE(r.first);
    auto id_of = [&r](int i) { return r.first + i * r.step; };
    auto base = std::make_shared<TMembersDictionary>();
    auto middle = std::make_shared<TMembersDictionary>();
    TMembersDictionary top;
    // Every third id in the base, every third (shifted) in the middle,
    // which inherits the base before and gets more after.
    for (int i = 0; i < r.count; i += 3) base->Put(id_of(i), member);
    TMembersDictionary::Writable(middle).Inherit(base, 2);
    for (int i = 1; i < r.count; i += 3) middle->Put(id_of(i), member);
    top.Inherit(middle, 2);
    for (int i = 0; i < r.count; ++i) {
      SCOPED_TRACE(i);
      const bool in_base = i % 3 == 0, in_middle = i % 3 == 1;
      EXPECT_EQ(in_base ? member : nullptr, base->Find(id_of(i)));
      EXPECT_EQ(in_base || in_middle ? member : nullptr, middle->Find(id_of(i)));
      EXPECT_EQ(in_base || in_middle ? member : nullptr, top.Find(id_of(i)));
    }
    // A filtered copy finds what it kept; a cleared dictionary nothing.
    TMembersDictionary copy;
    copy.AssignFiltered(*base, [](const TAbsBaseElement*) { return true; });
    TMembersDictionary cleared;
    cleared.Inherit(middle, 2);
    cleared.Clear();
    for (int i = 0; i < r.count; ++i) {
      EXPECT_EQ(i % 3 == 0 ? member : nullptr, copy.Find(id_of(i)));
      EXPECT_EQ(nullptr, cleared.Find(id_of(i)));
    }
  }
}

}  // namespace
}  // namespace model::testing
