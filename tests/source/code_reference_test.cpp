#include "source/code_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <thread>

#include "source/string_loc_array.h"

namespace source {
namespace {

TEST(CodeLocation, Comparisons) {
  auto a = MakeLocation(2, 10), b = MakeLocation(2, 12), other = MakeLocation(3, 10);
  EXPECT_TRUE(TCodeLocation::Equal(a, MakeLocation(2, 10)));
  EXPECT_TRUE(TCodeLocation::NotEqual(a, other));
  EXPECT_TRUE(TCodeLocation::GreaterThan(b, a));
  EXPECT_TRUE(TCodeLocation::LessThanOrEqual(a, b));
  EXPECT_TRUE(TCodeLocation::GreaterThanOrEqual(a, a));
  EXPECT_FALSE(TCodeLocation::LessThanOrEqual(a, other));  // modules differ
  EXPECT_FALSE(TCodeLocation::LessThanOrEqual(MakeLocation(-1, 1), MakeLocation(-1, 2)));
  EXPECT_TRUE(ValidLocation(MakeLocation(0, 0)));
  EXPECT_FALSE(ValidLocation(MakeLocation(1, kPredefinedLine)));
  EXPECT_TRUE(InLocationRange(MakeLocation(2, 12), a, b));
  EXPECT_TRUE(InLocationRange(a, a, b));
  EXPECT_FALSE(InLocationRange(MakeLocation(3, 11), a, b));
}

TEST(CodeReference, KindTests) {
  using K = TCodeReferenceKind;
  TCodeReference r{MakeLocation(0, 5), {K::kSet, K::kVarArgument}, nullptr};
  EXPECT_TRUE(r.IsSet());
  EXPECT_FALSE(r.IsPlainSet());
  r.Kinds.Exclude(K::kVarArgument);
  EXPECT_TRUE(r.IsPlainSet());
  r.Kinds.Include(39);
  EXPECT_TRUE(r.Kinds.Has(39));
  r.Kinds.Include(40);  // outside the set: ignored
  EXPECT_FALSE(r.Kinds.Has(40));
  EXPECT_FALSE(r.HasObjects());
  EXPECT_EQ(24u, sizeof(TCodeReference));
}

TEST(CodeReferenceList, InsertSortedAndFind) {
  auto list = TCodeReferenceList::Create(8, 8);
  std::vector<int> lines{5, 1, 9, 5, 3, 7, 1};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    TCodeReference r{MakeLocation(lines[i] % 2, lines[i]), {}, nullptr};
    r.Kinds.Include(static_cast<int>(i));  // arrival order
    list->InsertSorted(r);
  }
  ASSERT_EQ(7, list->GetCount());
  for (int i = 1; i < list->GetCount(); ++i)
    EXPECT_FALSE(list->GetReference(i).Location < list->GetReference(i - 1).Location);
  int first5 = list->FindByLocation(MakeLocation(1, 5));
  ASSERT_GE(first5, 0);
  EXPECT_TRUE(list->GetReference(first5).Kinds.Has(0));  // equal locations keep arrival order
  EXPECT_TRUE(list->GetReference(first5 + 1).Kinds.Has(3));
  EXPECT_EQ(-1, list->FindByLocation(MakeLocation(0, 5)));
  list->Delete(first5);
  EXPECT_EQ(6, list->GetCount());

  TCodeReferenceListEnumerator e = list->GetEnumerator();
  int visited = 0;
  while (e.MoveNext()) ++visited;
  EXPECT_EQ(6, visited);
}

TEST(CodeReferenceList, MatchesAPlainSort) {
  std::mt19937 rng(7);
  TCodeReferenceList list(8);
  std::vector<TCodeLocation> expected;
  for (int i = 0; i < 2000; ++i) {
    auto loc = MakeLocation(static_cast<int>(rng() % 4), static_cast<int32_t>(rng() % 500));
    list.InsertSorted(TCodeReference{loc, {}, nullptr});
    expected.push_back(loc);
  }
  std::stable_sort(expected.begin(), expected.end());
  ASSERT_EQ(static_cast<int>(expected.size()), list.GetCount());
  for (int i = 0; i < list.GetCount(); ++i) EXPECT_EQ(expected[static_cast<std::size_t>(i)], list.GetReference(i).Location);
}

TEST(CodeLocationList, AddAndRemoveLast) {
  TCodeLocationList l;
  l.RemoveLast();  // harmless on an empty list
  l.Add(MakeLocation(0, 1));
  l.Add(MakeLocation(0, 2));
  l.RemoveLast();
  ASSERT_EQ(1, l.GetCount());
  EXPECT_EQ(1, l.GetItem(0).Line);
}

TEST(StringLocArray, SortedKeepsDuplicatesInArrivalOrder) {
  auto a = TStringLocArray::Create(true);
  a->Add("beta", MakeLocation(0, 1));
  a->Add("Alpha", MakeLocation(0, 2));
  a->Add("alpha", MakeLocation(0, 3));
  ASSERT_EQ(3, a->GetCount());
  EXPECT_EQ("Alpha", a->GetText(0));
  EXPECT_EQ(3, a->GetLocation(1).Line);
  EXPECT_EQ("beta", a->GetText(2));
  EXPECT_EQ(0, a->IndexOf("ALPHA"));
  auto plain = TStringLocArray::Create(false);
  plain->Add("z", MakeLocation(0, 0));
  plain->Add("a", MakeLocation(0, 1));
  EXPECT_EQ((std::vector<std::string>{"z", "a"}), plain->GetStringList());
}


// First position (list order) of a location, as a plain scan finds it.
int ScanFor(const TCodeReferenceList& list, TCodeLocation loc) {
  for (int i = 0; i < list.GetCount(); ++i)
    if (list.GetReference(i).Location == loc) return i;
  return -1;
}

TEST(CodeReferenceList, FindByLocationOnAnUnorderedListFindsTheFirstInListOrder) {
  // Out-of-order appends, edits and deletes between lookups; every lookup
  // must agree with a plain scan, also among equal locations.
  std::mt19937 rng(11);
  TCodeReferenceList list;
  auto random_loc = [&] { return MakeLocation(static_cast<int>(rng() % 3), static_cast<int32_t>(rng() % 60)); };
  for (int step = 0; step < 4000; ++step) {
    const unsigned op = rng() % 10;
    if (op < 5 || list.GetCount() == 0) {
      list.Add(TCodeReference{random_loc(), {}, nullptr});
    } else if (op == 5) {
      list.SetItem(static_cast<int>(rng() % static_cast<unsigned>(list.GetCount())),
                   TCodeReference{random_loc(), {}, nullptr});
    } else if (op == 6) {
      list.Delete(static_cast<int>(rng() % static_cast<unsigned>(list.GetCount())));
    } else if (op == 7 && step % 50 == 0) {
      list.InsertSorted(TCodeReference{random_loc(), {}, nullptr});  // puts the list in order
    } else {
      const TCodeLocation loc = random_loc();
      ASSERT_EQ(ScanFor(list, loc), list.FindByLocation(loc)) << "step " << step;
    }
  }
  // Appends in order after the list went out of order keep lookups right
  // (long enough that lookups use the index, not a scan).
  TCodeReferenceList tail;
  for (int line = 300; line > 0; line -= 2) tail.Add(TCodeReference{MakeLocation(0, line), {}, nullptr});  // 0..149
  tail.Add(TCodeReference{MakeLocation(0, 10), {}, nullptr});                                             // 150
  EXPECT_EQ(145, tail.FindByLocation(MakeLocation(0, 10)));
  for (int line : {400, 400, 401}) tail.Add(TCodeReference{MakeLocation(0, line), {}, nullptr});          // 151..153
  EXPECT_EQ(151, tail.FindByLocation(MakeLocation(0, 400)));
  EXPECT_EQ(153, tail.FindByLocation(MakeLocation(0, 401)));
  tail.Add(TCodeReference{MakeLocation(0, 1), {}, nullptr});  // 154, before everything
  EXPECT_EQ(154, tail.FindByLocation(MakeLocation(0, 1)));
  EXPECT_EQ(-1, tail.FindByLocation(MakeLocation(1, 1)));
  EXPECT_EQ(-1, tail.FindByLocation(MakeLocation(0, 3)));

  TCodeReferenceList copy = tail;  // copies and moves carry the references, not a stale index
  copy.Add(TCodeReference{MakeLocation(0, 5), {}, nullptr});
  EXPECT_EQ(155, copy.FindByLocation(MakeLocation(0, 5)));
  EXPECT_EQ(-1, tail.FindByLocation(MakeLocation(0, 5)));
  TCodeReferenceList moved = std::move(copy);
  EXPECT_EQ(155, moved.FindByLocation(MakeLocation(0, 5)));
  EXPECT_EQ(0, copy.GetCount());  // NOLINT(bugprone-use-after-move): a moved-from list is empty
  copy.Add(TCodeReference{MakeLocation(0, 3), {}, nullptr});
  EXPECT_EQ(0, copy.FindByLocation(MakeLocation(0, 3)));
}

// The references of a list, in order, with each one's kinds as its identity.
std::vector<std::pair<TCodeLocation, uint64_t>> Contents(const TCodeReferenceList& list) {
  std::vector<std::pair<TCodeLocation, uint64_t>> out;
  for (const TCodeReference& r : list) out.emplace_back(r.Location, r.Kinds.Bits());
  return out;
}

std::vector<std::pair<TCodeLocation, uint64_t>> Contents(const std::vector<TCodeReference>& refs) {
  std::vector<std::pair<TCodeLocation, uint64_t>> out;
  for (const TCodeReference& r : refs) out.emplace_back(r.Location, r.Kinds.Bits());
  return out;
}

TEST(CodeReferenceList, AgreesWithAVectorAcrossItsStorageChanges) {
  // A list starts without a block or with one of given room, and its block
  // is made again at every growth and shrink (past the scan limit with an
  // index tail); shrinking, deleting, copying and moving cross those sizes
  // both ways. Every step is checked against a plain vector doing the same.
  struct Setup {
    const char* name;
    int initial_capacity;
    int max_count;  // small counts stay around the first growths
  };
  const Setup setups[] = {{"default", 0, 3}, {"one", 1, 4}, {"eight", 8, 12}, {"long", 1, 300}};
  for (const Setup& setup : setups) {
    SCOPED_TRACE(setup.name);
    std::mt19937 rng(23);
    TCodeReferenceList list(setup.initial_capacity);
    std::vector<TCodeReference> model;
    uint64_t serial = 0;
    auto next_ref = [&] {
      TCodeReference r{MakeLocation(0, static_cast<int32_t>(rng() % 40)), {}, nullptr};
      r.Kinds = TCodeReferenceKinds::FromBits(++serial);
      return r;
    };
    for (int step = 0; step < 3000; ++step) {
      const unsigned op = rng() % 12;
      const int count = list.GetCount();
      if ((op < 4 && count < setup.max_count) || count == 0) {
        TCodeReference r = next_ref();
        if (list.HasBlock()) {
          list.Add(r);
        } else {
          // A list without a block takes its first reference in a block of one.
          list.AddFirst(r);
          ASSERT_EQ(1, list.GetCapacity());
          ASSERT_FALSE(list.IsSettled());
        }
        model.push_back(r);
      } else if (op == 4 && count < setup.max_count) {
        // An append of one of its own references: the source moves if the list grows.
        const TCodeReference& own = list.GetReference(count - 1);
        list.Add(own);
        model.push_back(model.back());
      } else if (op == 5 && count < setup.max_count) {
        TCodeReference r = next_ref();
        const int at = list.InsertSorted(r);
        // At or after the last one it is an append; before, the list is put in order first.
        auto pos = model.end();
        if (!model.empty() && r.Location < model.back().Location) {
          std::stable_sort(model.begin(), model.end(),
                           [](const TCodeReference& a, const TCodeReference& b) { return a.Location < b.Location; });
          pos = std::upper_bound(model.begin(), model.end(), r.Location,
                                 [](TCodeLocation loc, const TCodeReference& x) { return loc < x.Location; });
        }
        EXPECT_EQ(pos - model.begin(), at);
        model.insert(pos, r);
      } else if (op == 6) {
        const int at = static_cast<int>(rng() % static_cast<unsigned>(count));
        list.Delete(at);
        model.erase(model.begin() + at);
      } else if (op == 7) {
        list.ShrinkToFit();
      } else if (op == 8) {
        TCodeReferenceList copy(list);
        list = TCodeReferenceList();
        EXPECT_EQ(0, list.GetCount());
        list = copy;
      } else if (op == 9) {
        TCodeReferenceList moved(std::move(list));
        EXPECT_EQ(0, list.GetCount());  // NOLINT(bugprone-use-after-move): a moved-from list is empty
        list = std::move(moved);
      } else if (op == 10 && step % 40 == 0) {
        list.Clear();
        model.clear();
      } else {
        const int at = static_cast<int>(rng() % static_cast<unsigned>(count));
        TCodeReference r = next_ref();
        list.SetItem(at, r);
        model[static_cast<std::size_t>(at)] = r;
      }
      ASSERT_EQ(Contents(model), Contents(list)) << "step " << step << " op " << op;
      if (!model.empty()) {
        const TCodeLocation loc = model[rng() % model.size()].Location;
        int first = -1;
        for (std::size_t i = 0; i < model.size() && first < 0; ++i)
          if (model[i].Location == loc) first = static_cast<int>(i);
        ASSERT_EQ(first, list.FindByLocation(loc)) << "step " << step;
        ASSERT_EQ(model.back().Kinds, list.Last()->Kinds);
      } else {
        ASSERT_EQ(nullptr, list.Last());
      }
    }
  }
}

// A block's head holds capacities below 2^30: a larger one is refused with a
// clear error, not cut to a smaller block that appends would overrun.
TEST(CodeReferenceList, ACapacityPastTheHeadIsRefused) {
  EXPECT_THROW(TCodeReferenceList(1 << 30), std::length_error);
  TCodeReferenceList with_tail((1 << 10) + 1);
  EXPECT_EQ((1 << 10) + 1, with_tail.GetCapacity());
}

TEST(CodeReferenceList, ConcurrentLookupsOnAnUnorderedList) {
  TCodeReferenceList list;
  for (int i = 0; i < 5000; ++i) list.Add(TCodeReference{MakeLocation(0, (i * 7919) % 5000), {}, nullptr});
  std::vector<std::thread> threads;
  std::vector<int> wrong(4, 0);
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int line = t; line < 5000; line += 4)
        if (list.GetReference(list.FindByLocation(MakeLocation(0, line))).Location.Line != line) ++wrong[t];
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), wrong);
}

}  // namespace
}  // namespace source
