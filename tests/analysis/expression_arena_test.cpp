// The arena of the expression analysis and its arrays, checked against
// plain standard containers.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "analysis/expression_arena.h"

namespace analysis {
namespace {

TEST(AnalysisExprArena, OwnsExactlyWhatItHandedOut) {
  TExprArena arena;
  int outside = 0;
  EXPECT_FALSE(arena.Owns(&outside));
  std::vector<const char*> handed;
  // Enough, and large enough, requests for several blocks of growing size.
  for (int i = 0; i < 3000; ++i)
    handed.push_back(static_cast<const char*>(arena.Allocate(i % 7 == 0 ? 5000 : 24, 8)));
  for (const char* p : handed) {
    EXPECT_TRUE(arena.Owns(p));
    EXPECT_EQ(0u, reinterpret_cast<std::uintptr_t>(p) % 8);
  }
  std::vector<int> heap(16);
  EXPECT_FALSE(arena.Owns(heap.data()));
  EXPECT_FALSE(arena.Owns(&outside));
  EXPECT_FALSE(arena.Owns(nullptr));
  arena.Release();
  EXPECT_FALSE(arena.Owns(handed.front()));
  EXPECT_FALSE(arena.Owns(handed.back()));
}

TEST(AnalysisExprArena, KeptTextsOutliveTheirSources) {
  TExprArena arena;
  std::vector<std::string_view> kept;
  std::vector<std::string> expected;
  for (int i = 0; i < 20000; ++i) {
    std::string text = "token" + std::to_string(i);
    kept.push_back(arena.Keep(text));
    expected.push_back(text);
  }  // every source string is gone here
  for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(expected[i], kept[i]);
  EXPECT_TRUE(arena.Keep("").empty());
}

TEST(AnalysisExprArray, AppendEraseShrinkAndCopyMatchAVector) {
  TExprArena arena;
  TExprArray<int> a;
  std::vector<int> v;
  for (int i = 0; i < 100; ++i) {
    a.Append(arena, i);
    v.push_back(i);
  }
  for (std::size_t at : {0u, 10u, 97u}) {
    a.Erase(at);
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(at));
  }
  a.Shrink(50);
  v.resize(50);
  EXPECT_EQ(v, std::vector<int>(a.begin(), a.end()));
  // A copy is separate; a share sees the same values.
  TExprArray<int> copy = TExprArray<int>::Copy(arena, a);
  copy[0] = -1;
  EXPECT_EQ(v[0], a[0]);
  const TExprArray<int> shared = TExprArray<int>::Share(a, 5, 3);
  ASSERT_EQ(3u, shared.size());
  EXPECT_EQ(v[5], shared[0]);
  EXPECT_EQ(v[7], shared[2]);
  // Appending to a share gives it storage of its own.
  TExprArray<int> grown = TExprArray<int>::Share(a, 0, 2);
  grown.Append(arena, 99);
  EXPECT_EQ(99, grown[2]);
  EXPECT_EQ(v[2], a[2]);
}

}  // namespace
}  // namespace analysis
