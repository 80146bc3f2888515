// The arena of the expression analysis and its arrays, checked against
// plain standard containers.
#include <gtest/gtest.h>

#include <stdexcept>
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

// A text packed into 8 bytes reads back as the text it was made of, from
// the same storage when it fits and through a kept view when it is too
// long for the length field.
TEST(AnalysisExprText, ReadsBackEveryLength) {
  struct Case {
    std::size_t length;
    bool packed;  // read from the text's own storage
  };
  const Case cases[] = {{0, true}, {1, true}, {7, true}, {0xFFFE, true}, {0xFFFF, false}, {0x10000, false},
                        {300000, false}};
  TExprArena arena;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    std::string source(c.length, 'a');
    for (std::size_t i = 0; i < c.length; ++i) source[i] = static_cast<char>('a' + i % 26);
    const std::string_view view = source;
    const TExprText text = TExprText::Make(arena, view);
    EXPECT_EQ(c.length, text.size());
    EXPECT_EQ(c.length == 0, text.empty());
    EXPECT_TRUE(text == view);
    if (c.length > 0) {
      EXPECT_EQ(view.data(), text.View().data());
    }
    EXPECT_EQ(c.packed, !arena.Owns(text.Storage()) || c.length == 0);
    // Copied as plain bytes, as the arrays copy it.
    auto array = TExprArray<TExprText>::Sized(arena, 2);
    array[0] = text;
    const auto copy = TExprArray<TExprText>::Copy(arena, array);
    EXPECT_EQ(view, std::string_view(copy[0]));
    if (c.packed) {
      EXPECT_TRUE(TExprText::Short(view) == view);
    } else {
      EXPECT_THROW(TExprText::Short(view), std::length_error);
    }
  }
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
