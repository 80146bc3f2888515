// The hierarchy passes of the model preparation work on name buckets and an
// inheritance index; they must give exactly what the plain pairwise walk of
// each list gives. Random class forests are checked against that walk.
#include <random>

#include "analysis/prepare_reports.h"
#include "driver_fixture.h"
#include "model/identifier_lists.h"
#include "model/run_queries.h"

namespace analysis::testing {
namespace {

using source::TCodeReferenceKind;
using source::TCodeReferenceKinds;

// A forest of class types and a list of same-named members over it, the
// same for the same seed.
struct TRandomModel {
  model::TIdentifierLists lists;
  model::TIdList* members = nullptr;

  // The pools outlive a single model, so they are emptied first. Every draw below depends on the
  // seed alone, which lets two models of one seed be compared.
  explicit TRandomModel(unsigned seed) {
    model::CreatePools();
    model::ClearPools();
    lists.Create();
    std::mt19937 random(seed);
    std::vector<model::TPascalType*> types;
    for (int i = 0; i < 40; ++i) {
      auto* t = model::CreateTypeFromPool("T" + std::to_string(i), source::MakeLocation(2 + i % 3, i), 20, 6);
      // The owner is drawn from the types made before this one, so the links cannot form a cycle.
      // The test of i also keeps the modulo from dividing by zero while the vector is empty.
      if (i > 0 && random() % 4 != 0) t->SetOwnerLink(types[random() % types.size()]);
      types.push_back(t);
      lists.Types().Add(t);
    }
    members = &lists.MethodProcedures();
    const char* names[] = {"Run", "Stop", "Draw"};
    // Three names over 40 types give 120 combinations, so among 150 members some type surely
    // declares the same name twice. The passes have to agree on that as well.
    for (int i = 0; i < 150; ++i) {
      const int module = 2 + static_cast<int>(random() % 3);
      // The last argument draws a visibility from 23 to 27, which takes in 23 and 24, the two
      // codes the class reference walk treats apart.
      auto* m = model::CreateStrucProcFromPool(names[random() % 3], source::MakeLocation(module, 100 + i), 20, false,
                                               23 + static_cast<int>(random() % 5));
      m->SetOwnerLink(types[random() % types.size()]);
      switch (random() % 4) {
        case 0: m->AddDirective(static_cast<int>(model::TElementDirective::kVirtual)); break;
        case 1: m->AddDirective(static_cast<int>(model::TElementDirective::kOverride)); break;
        default: break;
      }
      for (int r = static_cast<int>(random() % 3); r > 0; --r) {
        TCodeReferenceKinds kinds{random() % 2 ? TCodeReferenceKind::kRead : TCodeReferenceKind::kSet};
        if (random() % 2) kinds.Include(TCodeReferenceKind::kViaClassReference);
        m->AddReference(source::MakeLocation(2 + static_cast<int>(random() % 3), static_cast<int>(random() % 50)),
                        kinds);
      }
      members->Add(m);
    }
  }

  // Flag 76 and the references of every member, in list order.
  std::string Fingerprint() const {
    std::string text;
    for (const model::TAbsElement* e : *members) {
      text += e->HasFlag(model::TElementFlag::kMarkedUsed) ? "U" : "-";
      if (e->GetReferences())
        for (const auto& r : *e->GetReferences())
          text += std::to_string(r.Location.Module) + ":" + std::to_string(r.Location.Line) + "/" +
                  std::to_string(r.Kinds.Bits()) + ",";
      text += ";";
    }
    return text;
  }
};

// The passes as plain walks over every pair of the list.
void NaiveClassReferences(model::TIdList& list) {
  for (int i = 0; i < list.GetCount(); ++i) {
    auto* r = model::AsBase(list.GetItem(i));
    if (!r->GetOwnerType() || !r->IsUsedViaClassReference() || !r->GetReferences()) continue;
    std::vector<source::TCodeReference> moved;
    for (const auto& ref : *r->GetReferences())
      if (ref.Has(TCodeReferenceKind::kViaClassReference) && (ref.IsRead() || ref.IsSet())) moved.push_back(ref);
    // A reference added to p is already in its list when the outer loop reaches a p further down,
    // and may then be passed on again. The result therefore depends on list order.
    for (int j = 0; j < list.GetCount(); ++j) {
      auto* p = model::AsBase(list.GetItem(j));
      if (p == r || p->GetNameId() != r->GetNameId() || !p->GetOwnerType() ||
          !model::TPascalType::InheritsFrom(p->GetOwnerType(), r->GetOwnerType()))
        continue;
      if (p->GetVisibilityCode() == 24) continue;
      for (const auto& ref : moved)
        if (p->GetVisibilityCode() != 23 || ref.Location.Module == p->GetLocation().Module)
          p->AddReference(ref.Location, ref.Kinds);
    }
  }
}

// Collects first and marks afterwards, so no mark can influence which members start a search.
// Collecting an element twice changes nothing, as the flag goes into a set.
void NaiveDescendants(model::TIdList& list) {
  std::vector<model::TAbsBaseElement*> marked;
  for (int i = 0; i < list.GetCount(); ++i) {
    auto* e = model::AsBase(list.GetItem(i));
    if (e->IsUsedViaClassReference()) model::GetSameNameInDescendants(e, marked, list, i);
  }
  for (auto* e : marked) e->Flags().Include(model::TElementFlag::kMarkedUsed);
}

// Only virtual members start a search, which runs both up and down the hierarchy. The check at the
// end keeps the mark to overriding methods among those collected.
void NaiveOverrides(model::TIdList& list) {
  std::vector<model::TAbsBaseElement*> collected;
  for (int i = 0; i < list.GetCount(); ++i) {
    auto* e = model::AsBase(list.GetItem(i));
    if (!e->HasDirective(model::TElementDirective::kVirtual)) continue;
    model::GetSameNameInAncestors(e, collected, list, i);
    model::GetSameNameInDescendants(e, collected, list, i);
  }
  for (auto* e : collected)
    if (e->IsOverridingMethod()) e->Flags().Include(model::TElementFlag::kMarkedUsed);
}

// Read in stretches on several threads, the index numbers every type as
// read in one pass.
TEST(DriverPrepareIndex, StretchesOnThreadsNumberAsOnePass) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    TRandomModel m(seed);
    const TInheritanceIndex one(m.lists);
    for (std::size_t stretch : {1, 3, 7}) {
      SCOPED_TRACE(stretch);
      const TInheritanceIndex several(m.lists, 4, stretch);
      int types = 0;
      for (const model::IIdList& list : m.lists.Lists) {
        if (!list) continue;
        for (model::TAbsElement* e : *list) {
          const model::TAbsBaseElement* b = model::AsBase(e);
          if (!b) continue;
          for (const model::TPascalType* t : {b->GetOwnerType(), b->IsType() ? model::AsType(e) : nullptr}) {
            if (!t) continue;
            ++types;
            const std::pair<int, int>* a = one.Find(t);
            const std::pair<int, int>* c = several.Find(t);
            // Both indexes must know the type or neither. Stopping on a difference also keeps the
            // dereference of c below valid, as only a is tested there.
            ASSERT_EQ(a == nullptr, c == nullptr);
            if (a) {
              EXPECT_EQ(*a, *c);
            }
          }
        }
      }
      // Without this the test would pass even if the loops met no type at all.
      EXPECT_GT(types, 0);
    }
  }
}

TEST(DriverPrepareIndex, HierarchyPassesEqualThePairwiseWalk) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    std::string indexed, naive;
    {
      // The passes change the model, so each side gets a fresh one from the same seed, and this
      // block ends before the next constructor clears the pools.
      TRandomModel m(seed);
      const TInheritanceIndex types(m.lists);
      TMemberBuckets buckets(*m.members, types);
      // The second pass asks which members are used through a class reference, and the first one
      // spreads such references, so both sides must keep this sequence.
      DoFixClassReferences(buckets);
      DoAddDescendants(buckets);
      DoAddOverrides(buckets, false);
      indexed = m.Fingerprint();
    }
    {
      TRandomModel m(seed);
      NaiveClassReferences(*m.members);
      NaiveDescendants(*m.members);
      NaiveOverrides(*m.members);
      naive = m.Fingerprint();
    }
    ASSERT_EQ(naive, indexed);
  }
}

}  // namespace
}  // namespace analysis::testing
