/*
 * Checks the growable arrays, the fixed stack, the lists and the hash dictionaries at their edges:
 * growth, missing items, duplicates, order and ownership. Ownership is observed through a counter
 * that each Counted object raises when built and lowers when destroyed, so the tests read it after
 * a container is cleared or leaves its scope. Elsewhere items are told apart by address, which
 * shows exactly which one a container returned.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/dynamic_arrays.h"
#include "foundation/hash_dictionary.h"
#include "foundation/pointer_dictionary.h"
#include "foundation/auto_lists.h"
#include "foundation/exceptions.h"
#include "foundation/string_utils.h"

namespace foundation {
namespace {

// Handle it by pointer only: a copy would not raise the counter, yet its destructor would lower
// it. The int must outlive the object.
struct Counted {
  explicit Counted(int* live) : live_(live) { ++*live_; }
  ~Counted() { --*live_; }
  int* live_;
};

TEST(FoundationDynPointerArray, CreateAddSetItemAndClear) {
  int a = 1, b = 2, c = 3;
  TDynPointerArray<int> arr(4, false, 10);
  EXPECT_EQ(arr.GetCount(), 0);
  EXPECT_EQ(arr.Length(), 4);
  EXPECT_EQ(arr.Add(&a), 0);
  // The pointer is already present, so its index comes back and the count stays at 1.
  EXPECT_EQ(arr.AddIfAbsent(&a), 0);
  EXPECT_EQ(arr.GetCount(), 1);
  // Setting beyond the storage grows it to index + step + 1.
  arr.SetItem(7, &b);
  // 7 + 10 + 1 = 18 slots. The count becomes the highest set index plus one, 8, so the untouched
  // slots 1 to 6 count as null items.
  EXPECT_EQ(arr.Length(), 18);
  EXPECT_EQ(arr.GetCount(), 8);
  EXPECT_EQ(arr.GetItem(7), &b);
  EXPECT_EQ(arr.GetItem(3), nullptr);
  // Reading outside the array gives null on both sides, while writing to a negative index throws.
  EXPECT_EQ(arr.GetItem(100), nullptr);
  EXPECT_EQ(arr.GetItem(-1), nullptr);
  EXPECT_THROW(arr.SetItem(-1, &c), std::out_of_range);
  EXPECT_EQ(arr.IndexOf(&b), 7);
  EXPECT_EQ(arr.IndexOf(&c), -1);
  // Pack drops the null items and closes the gaps, so &b moves from index 7 to 1.
  arr.Pack();
  EXPECT_EQ(arr.GetCount(), 2);
  EXPECT_EQ(arr.GetItem(1), &b);
  arr.Clear();
  EXPECT_EQ(arr.GetCount(), 0);
  // Clear also brings the storage back to the initial length.
  EXPECT_EQ(arr.Length(), 4);
}

TEST(FoundationDynPointerArray, AddGrowsByStepWhenFull) {
  int x = 0;
  TDynPointerArray<int> arr(2, false, 3);
  // The third Add finds both slots taken, and the storage grows by the step: 2 + 3 = 5.
  for (int i = 0; i < 3; ++i) arr.Add(&x);
  EXPECT_EQ(arr.Length(), 5);
  EXPECT_EQ(arr.GetCount(), 3);
}

TEST(FoundationDynPointerArray, OnlyOwningArrayFreesItems) {
  int live = 0;
  {
    // The inner scope ends the array's life before the counter is read.
    TDynPointerArray<Counted> owning(1, true, 1);
    owning.Add(new Counted(&live));
    owning.Add(new Counted(&live));
    EXPECT_EQ(live, 2);
  }
  EXPECT_EQ(live, 0);
  // This object is on the stack, so an array that freed it would delete memory that never came
  // from new. The counter staying at 1 shows that it was left alone.
  Counted kept(&live);
  {
    TDynPointerArray<Counted> borrowing(1, false, 1);
    borrowing.Add(&kept);
  }
  EXPECT_EQ(live, 1);
}

TEST(FoundationDynDoublePointerArray, PairOrderMatters) {
  int a = 0, b = 0;
  TDynDoublePointerArray<int> pairs(1, 1);
  pairs.AddPair(&a, &b);
  EXPECT_EQ(pairs.IndexOfPair(&a, &b), 0);
  EXPECT_EQ(pairs.IndexOfPair(&b, &a), -1);
  pairs.Clear();
  EXPECT_EQ(pairs.GetCount(), 0);
}

TEST(FoundationDynStringArray, IndexOfFollowsCaseFlag) {
  TDynStringArray insensitive(1, false, 1), sensitive(1, true, 1);
  insensitive.Add("TForm1");
  sensitive.Add("TForm1");
  EXPECT_EQ(insensitive.IndexOf("tform1"), 0);
  EXPECT_EQ(sensitive.IndexOf("tform1"), -1);
  EXPECT_EQ(sensitive.IndexOf("TForm1"), 0);
}

TEST(FoundationFixedPointerStack, OverflowAndUnderflowAreClearErrors) {
  TFixedPointerStack<int> stack;
  int x = 0;
  // On an empty stack Top answers null, but Pop is an error.
  EXPECT_EQ(stack.Top(), nullptr);
  EXPECT_THROW(stack.Pop(), EOwnHandledError);
  for (int i = 0; i < TFixedPointerStack<int>::kCapacity; ++i) stack.Push(&x);
  EXPECT_EQ(stack.Count(), 257);
  // Caught by hand because the message must name the capacity, which EXPECT_THROW does not look
  // at.
  try {
    stack.Push(&x);
    FAIL() << "no overflow error";
  } catch (const EOwnHandledError& e) {
    EXPECT_NE(std::string(e.what()).find("257"), std::string::npos);
  }
  EXPECT_EQ(stack.Pop(), &x);
  // The refused push added nothing: one Pop takes the count from 257 to 256.
  EXPECT_EQ(stack.Count(), 256);
}

TEST(FoundationAutoList, RangeErrorsAndOwnership) {
  int live = 0;
  {
    auto list = TAutoList<Counted>::Create(true);
    list->Add(new Counted(&live));
    list->Add(nullptr);
    list->Add(new Counted(&live));
    // The null item counts, so the valid indexes are 0 to 2.
    EXPECT_THROW(list->GetItem(3), std::out_of_range);
    EXPECT_THROW(list->GetItem(-1), std::out_of_range);
    list->Pack();
    EXPECT_EQ(list->GetCount(), 2);
    // Delete frees the item in an owning list, taking the counter from 2 to 1; the last object
    // goes with the list.
    list->Delete(0);
    EXPECT_EQ(live, 1);
  }
  EXPECT_EQ(live, 0);
}

TEST(FoundationAutoList, SortKeepsEqualItemsInOrder) {
  int v[] = {2, 1, 2, 1};
  TAutoList<int> list;
  for (int& x : v) list.Add(&x);
  list.Sort([](int* a, int* b) { return *a - *b; });
  // Comparing addresses tells equal values apart: the ones at v[1] and v[3] come first, then the
  // twos at v[0] and v[2], each pair in the order it was added.
  EXPECT_EQ(list.GetItem(0), &v[1]);
  EXPECT_EQ(list.GetItem(1), &v[3]);
  EXPECT_EQ(list.GetItem(2), &v[0]);
  EXPECT_EQ(list.GetItem(3), &v[2]);
}

// The brackets make an empty entry and the borders between entries visible in a failed comparison.
std::string Joined(const TAutoStringList& list) {
  std::string r;
  for (const std::string& s : list) r += "[" + s + "]";
  return r;
}

TEST(FoundationAutoStringList, SortedDuplicates) {
  // The duplicate mode is not set here, so this also fixes the default: a repeated entry is
  // dropped without an error.
  TAutoStringList ignore;
  ignore.SetSorted(true);
  ignore.Add("beta");
  ignore.Add("Alpha");
  EXPECT_EQ(ignore.Add("ALPHA"), 0);  // dropped, index of the present entry
  EXPECT_EQ(Joined(ignore), "[Alpha][beta]");

  TAutoStringList accept;
  accept.SetSorted(true);
  accept.SetDuplicates(TDuplicates::kAccept);
  accept.AddObject("a", nullptr);
  accept.AddObject("b", nullptr);
  int marker = 0;
  EXPECT_EQ(accept.AddObject("A", &marker), 0);  // before the equal entry
  // The marker tells the new entry from the old one, since the two texts are equal when case is
  // ignored.
  EXPECT_EQ(accept.GetObject(0), &marker);
  // A sorted list refuses an insertion at a chosen index, which could break its order.
  EXPECT_THROW(accept.Insert(0, "x"), std::logic_error);

  TAutoStringList error;
  error.SetSorted(true);
  error.SetDuplicates(TDuplicates::kError);
  error.Add("x");
  EXPECT_THROW(error.Add("X"), std::logic_error);
}

TEST(FoundationAutoStringList, SortIgnoresCaseAndDescendingHelper) {
  TAutoStringList list;
  list.SetText("b\nA\nc\n\na");
  RemoveEmpty(list);
  list.Sort();
  EXPECT_EQ(Joined(list), "[A][a][b][c]");
  SortStringListDesc(list);
  // "A" stays before "a" because equal entries keep their order; simply reversing the list would
  // give [a][A].
  EXPECT_EQ(Joined(list), "[c][b][A][a]");
  EXPECT_EQ(list.IndexOf("B"), 1);
}

TEST(FoundationAutoStringList, RemoveIfKeepsTheOrderOfTheRest) {
  TAutoStringList list;
  list.SetSorted(true);
  list.SetDuplicates(TDuplicates::kAccept);
  // Past the small-list size, so entries wait in side groups before the removal.
  for (int i = 99; i >= 0; --i) list.Add(std::string(i % 3 == 0 ? "" : "k") + std::to_string(i % 10));
  // The multiples of 3 from 0 to 99 get no "k": 99 / 3 + 1 = 34 entries.
  const int empties = 34;
  EXPECT_EQ(empties, list.RemoveIf([](const TAutoStringList::TEntry& e) { return e.text[0] != 'k'; }));
  ASSERT_EQ(100 - empties, list.GetCount());
  // Equal neighbours are allowed because the list accepts duplicates.
  for (int i = 1; i < list.GetCount(); ++i) EXPECT_LE(CompareText(list[i - 1], list[i]), 0);
  EXPECT_EQ(6, list.IndexOf("k1"));  // after the six "k0" (10, 20, 40, 50, 70, 80)
}

TEST(FoundationHashStringDictionary, CaseFoldingDuplicatesAndGrowth) {
  THashStringDictionary<int> dict(false, 53, "Test");
  dict.Add("Create", 1);
  EXPECT_TRUE(dict.ContainsKey("CREATE"));
  EXPECT_THROW(dict.Add("create", 2), EDuplicateNode);
  try {
    dict.Add("cReate", 2);
  } catch (const EDuplicateNode& e) {
    EXPECT_STREQ(e.what(), "Duplicate node added to hash table");
    EXPECT_EQ(e.Dictionary(), "Test");
  }
  for (int i = 0; i < 105; ++i) dict.Add("k" + std::to_string(i), i);
  EXPECT_EQ(dict.BucketCount(), 97);  // 106 entries reached 2 * 53
  // "k7" is still found after the buckets were rebuilt, and with its case folded.
  EXPECT_EQ(*dict.Find("K7"), 7);
  THashStringDictionary<int> sensitive(true, 53, "CS");
  sensitive.Add("a", 1);
  sensitive.Add("A", 2);
  EXPECT_EQ(*sensitive.Find("A"), 2);
  EXPECT_EQ(sensitive.Find("b"), nullptr);
}

TEST(FoundationHashStringDictionary, OwnedValuesFreedOnClear) {
  int live = 0;
  THashStringDictionary<std::unique_ptr<Counted>> dict(false, 53, "Owned", true);
  dict.Add("x", std::make_unique<Counted>(&live));
  dict.Add("y", std::make_unique<Counted>(&live));
  ASSERT_NE(dict.Find("Y"), nullptr);  // moved to the front, still found
  EXPECT_NE(dict.Find("x"), nullptr);
  // Clearing must destroy the owned values at once, while the dictionary itself lives on.
  dict.Clear();
  EXPECT_EQ(live, 0);
  EXPECT_EQ(dict.Count(), 0);
}

TEST(FoundationHashPointerDictionary, LookupAddDuplicateAndOwnedValues) {
  int live = 0;
  // The addresses of these elements are the keys, so the vector has its full size from the start
  // and must not reallocate. The values are all zero: a dictionary comparing them would refuse the
  // second Add.
  std::vector<int> keys(300);
  {
    THashPointerDictionary<int, Counted> dict("Objects", 53, true, true);
    for (int& k : keys) dict.Add(&k, new Counted(&live));
    EXPECT_EQ(dict.Count(), 300);
    EXPECT_NE(dict.Find(&keys[17]), nullptr);
    EXPECT_EQ(dict.Find(&live), nullptr);
    // Null is passed so that no new object is left without an owner when the add is refused. The
    // count of 300 below shows that the value already stored was kept.
    EXPECT_THROW(dict.Add(&keys[0], nullptr), EDuplicateNode);
    EXPECT_EQ(live, 300);
  }
  EXPECT_EQ(live, 0);  // owned values go with the dictionary
}

}  // namespace
}  // namespace foundation
