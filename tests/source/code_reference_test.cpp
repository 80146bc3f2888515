#include "source/code_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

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

}  // namespace
}  // namespace source
