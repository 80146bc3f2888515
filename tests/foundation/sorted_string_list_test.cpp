// TAutoStringList checked against a plain model that inserts each entry in
// place, over many random operation sequences: the list may defer its
// ordering work, but every index, text and object it hands out must be the
// model's.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "foundation/auto_lists.h"
#include "foundation/string_utils.h"

namespace {

using foundation::CompareText;
using foundation::TAutoStringList;
using foundation::TDuplicates;

// The straightforward list: lower-bound insertion, equal texts after the new one.
struct TModelList {
  std::vector<TAutoStringList::TEntry> items;
  bool sorted = false;
  TDuplicates duplicates = TDuplicates::kIgnore;

  int LowerBound(const std::string& text) const {
    int at = 0;
    while (at < static_cast<int>(items.size()) && CompareText(items[static_cast<std::size_t>(at)].text, text) < 0)
      ++at;
    return at;
  }
  int Add(const std::string& text, void* object) {
    if (!sorted) {
      items.push_back({text, object});
      return static_cast<int>(items.size()) - 1;
    }
    const int at = LowerBound(text);
    if (at < static_cast<int>(items.size()) && CompareText(items[static_cast<std::size_t>(at)].text, text) == 0) {
      if (duplicates == TDuplicates::kIgnore) return at;
      if (duplicates == TDuplicates::kError) throw std::logic_error("duplicate");
    }
    items.insert(items.begin() + at, {text, object});
    return at;
  }
  int IndexOf(const std::string& text) const {
    if (sorted) {
      const int at = LowerBound(text);
      return at < static_cast<int>(items.size()) && CompareText(items[static_cast<std::size_t>(at)].text, text) == 0
                 ? at
                 : -1;
    }
    for (std::size_t i = 0; i < items.size(); ++i)
      if (CompareText(items[i].text, text) == 0) return static_cast<int>(i);
    return -1;
  }
  void Sort() {
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
      return CompareText(a.text, b.text) < 0;
    });
  }
};

// "text@object" per entry, read by position, by range and as text.
std::string Describe(const std::vector<TAutoStringList::TEntry>& entries) {
  std::string r;
  for (const auto& e : entries) r += e.text + "@" + std::to_string(reinterpret_cast<std::uintptr_t>(e.object)) + " ";
  return r;
}

std::string DescribeByIndex(const TAutoStringList& list) {
  std::string r;
  for (int i = 0; i < list.GetCount(); ++i)
    r += list.GetString(i) + "@" + std::to_string(reinterpret_cast<std::uintptr_t>(list.GetObject(i))) + " ";
  return r;
}

void ExpectSame(const TModelList& model, const TAutoStringList& list) {
  const std::string expected = Describe(model.items);
  EXPECT_EQ(expected, DescribeByIndex(list));
  EXPECT_EQ(expected, Describe(list.Entries()));
  std::string lines;
  for (const auto& e : model.items) lines += e.text + "\n";
  EXPECT_EQ(lines, list.GetText());
  std::size_t n = 0;
  for (const std::string& s : list) EXPECT_EQ(s, model.items[n++].text);
  EXPECT_EQ(n, model.items.size());
}

// Short texts over letters of both cases and the signs between 'Z' and 'a',
// which only a fold to upper case sorts right; many are equal without case.
std::string RandomText(std::mt19937& rng) {
  static constexpr char kChars[] = "aAbB_[z";
  std::string s;
  const int length = static_cast<int>(rng() % 4);
  for (int i = 0; i < length; ++i) s += kChars[rng() % (sizeof kChars - 1)];
  if (rng() % 8 == 0) s += std::to_string(rng() % 100);
  return s;
}

TDuplicates RandomDuplicates(std::mt19937& rng) {
  static constexpr TDuplicates kModes[] = {TDuplicates::kIgnore, TDuplicates::kAccept, TDuplicates::kError};
  return kModes[rng() % 3];
}

void* ObjectOf(std::uint32_t serial) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(serial) * 16); }

// One random sequence; returns false after the first mismatch.
bool RunSequence(std::uint32_t seed) {
  std::mt19937 rng(seed);
  TModelList model;
  TAutoStringList list;
  if (rng() % 4 != 0) {
    model.sorted = true;
    list.SetSorted(true);
  }
  model.duplicates = RandomDuplicates(rng);
  list.SetDuplicates(model.duplicates);
  const int ops = 50 + static_cast<int>(rng() % 450);
  std::uint32_t serial = 1;
  for (int op = 0; op < ops && !::testing::Test::HasFailure(); ++op) {
    const std::uint32_t pick = rng() % 100;
    const int count = static_cast<int>(model.items.size());
    if (pick < 60) {
      const std::string text = RandomText(rng);
      void* object = ObjectOf(serial++);
      int want = 0, got = 0;
      bool want_throw = false, got_throw = false;
      try {
        want = model.Add(text, object);
      } catch (const std::logic_error&) {
        want_throw = true;
      }
      try {
        got = list.AddObject(text, object);
      } catch (const std::logic_error&) {
        got_throw = true;
      }
      EXPECT_EQ(want_throw, got_throw) << "Add " << text;
      if (!want_throw) {
        EXPECT_EQ(want, got) << "Add " << text;
      }
    } else if (pick < 72) {
      const std::string text = RandomText(rng);
      EXPECT_EQ(model.IndexOf(text), list.IndexOf(text)) << "IndexOf " << text;
    } else if (pick < 77) {
      EXPECT_EQ(count, list.GetCount());
      EXPECT_EQ(count > 0, list.HasItems());
    } else if (pick < 82 && count > 0) {
      const int i = static_cast<int>(rng() % static_cast<std::uint32_t>(count));
      EXPECT_EQ(model.items[static_cast<std::size_t>(i)].text, list.GetString(i));
      EXPECT_EQ(model.items[static_cast<std::size_t>(i)].object, list.GetObject(i));
    } else if (pick < 87 && count > 0) {
      const int i = static_cast<int>(rng() % static_cast<std::uint32_t>(count));
      model.items.erase(model.items.begin() + i);
      list.Delete(i);
    } else if (pick < 89 && count > 0) {
      const int i = static_cast<int>(rng() % static_cast<std::uint32_t>(count));
      void* object = ObjectOf(serial++);
      model.items[static_cast<std::size_t>(i)].object = object;
      list.SetObject(i, object);
    } else if (pick < 91) {
      model.Sort();
      list.Sort();
    } else if (pick < 93) {
      const bool sorted = rng() % 3 != 0;
      if (sorted && !model.sorted) model.Sort();
      model.sorted = sorted;
      list.SetSorted(sorted);
    } else if (pick < 94) {
      model.duplicates = RandomDuplicates(rng);
      list.SetDuplicates(model.duplicates);
    } else if (pick < 95 && count < 200) {
      // Adding the list to itself: every entry meets its twin.
      const auto copy = model.items;
      bool threw = false;
      try {
        for (const auto& e : copy) model.Add(e.text, e.object);
      } catch (const std::logic_error&) {
        threw = true;
      }
      if (threw) {
        EXPECT_THROW(list.AddStrings(list), std::logic_error);
        // The entries added before the throw stay in both.
      } else {
        list.AddStrings(list);
      }
    } else if (pick < 97) {
      // A copy taken with entries still parked must be the same list.
      const TAutoStringList copy(list);
      ExpectSame(model, copy);
      TAutoStringList assigned;
      assigned.Assign(list);
      EXPECT_EQ(Describe(model.items), DescribeByIndex(assigned));
    } else if (pick < 98) {
      model.items.clear();
      list.Clear();
    } else {
      ExpectSame(model, list);
    }
  }
  ExpectSame(model, list);
  return !::testing::Test::HasFailure();
}

TEST(FoundationSortedStringList, MatchesInsertInPlaceModel) {
  for (std::uint32_t seed = 1; seed <= 2000; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    if (!RunSequence(seed)) break;
  }
}

// A long fill with many texts equal but for letter case: indexes returned
// while filling and the final order (newest first among equals).
TEST(FoundationSortedStringList, LongFillKeepsTiesNewestFirst) {
  for (TDuplicates mode : {TDuplicates::kAccept, TDuplicates::kIgnore}) {
    std::mt19937 rng(7);
    TModelList model;
    model.sorted = true;
    model.duplicates = mode;
    TAutoStringList list;
    list.SetSorted(true);
    list.SetDuplicates(mode);
    for (std::uint32_t i = 1; i <= 5000 && !HasFailure(); ++i) {
      std::string text = "Name" + std::to_string(rng() % 700);
      if (rng() % 2) text = foundation::UpperCase(text);
      ASSERT_EQ(model.Add(text, ObjectOf(i)), list.AddObject(text, ObjectOf(i))) << text;
      if (i % 1000 == 0) {
        EXPECT_EQ(model.IndexOf("NAME1"), list.IndexOf("name1"));
      }
    }
    ExpectSame(model, list);
  }
}

// A list moved away with entries still parked: the new owner holds them in
// order, and the list left behind is empty and takes adds again.
TEST(FoundationSortedStringList, MoveCarriesParkedEntries) {
  for (bool by_assignment : {false, true}) {
    SCOPED_TRACE(by_assignment ? "move assignment" : "move construction");
    TModelList model;
    model.sorted = true;
    TAutoStringList from;
    from.SetSorted(true);
    std::mt19937 rng(5);
    for (std::uint32_t i = 1; i <= 300; ++i) {
      const std::string text = "U" + std::to_string(rng() % 1000);
      model.Add(text, ObjectOf(i));
      from.AddObject(text, ObjectOf(i));
    }
    TAutoStringList to;
    if (by_assignment) {
      to.SetSorted(true);
      to.Add("Stale");
      to = std::move(from);
    } else {
      to = TAutoStringList(std::move(from));
    }
    ExpectSame(model, to);
    EXPECT_EQ(0, from.GetCount());  // NOLINT(bugprone-use-after-move): left empty on purpose
    from.SetSorted(true);
    for (const char* text : {"b", "a", "c"}) from.Add(text);
    EXPECT_EQ("a@0 b@0 c@0 ", DescribeByIndex(from));
  }
}

// Readers on several threads at once may be the first to need the order.
TEST(FoundationSortedStringList, ConcurrentFirstReads) {
  TModelList model;
  model.sorted = true;
  TAutoStringList list;
  list.SetSorted(true);
  std::mt19937 rng(11);
  for (std::uint32_t i = 1; i <= 3000; ++i) {
    const std::string text = "T" + std::to_string(rng() % 100000);
    model.Add(text, ObjectOf(i));
    list.AddObject(text, ObjectOf(i));
  }
  const std::string expected = Describe(model.items);
  std::array<std::string, 4> seen;
  std::array<int, 4> found{};
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < seen.size(); ++t)
    threads.emplace_back([&, t] {
      found[t] = list.IndexOf(model.items[t * 100].text);
      seen[t] = t % 2 ? DescribeByIndex(list) : Describe(list.Entries());
    });
  for (std::thread& t : threads) t.join();
  for (std::size_t t = 0; t < seen.size(); ++t) {
    EXPECT_EQ(expected, seen[t]);
    EXPECT_EQ(model.IndexOf(model.items[t * 100].text), found[t]);
  }
}

}  // namespace
