// Appending to the growable arrays with a small grow step: the storage must
// grow geometrically, or a long list costs quadratic copying.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/dynamic_arrays.h"
#include "foundation/auto_lists.h"

namespace {

void BM_DynStringArrayAdd(benchmark::State& state) {
  const std::string text = "TSomeIdentifierName";
  for (auto _ : state) {
    foundation::TDynStringArray array(16, false, 16);
    for (int i = 0; i < state.range(0); ++i) array.Add(text);
    benchmark::DoNotOptimize(array.GetCount());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DynStringArrayAdd)->Range(1024, 65536)->Complexity();

void BM_DynDoublePointerArrayAddPair(benchmark::State& state) {
  int a = 0, b = 0;
  for (auto _ : state) {
    foundation::TDynDoublePointerArray<int> pairs(16, 16);
    for (int i = 0; i < state.range(0); ++i) pairs.AddPair(&a, &b);
    benchmark::DoNotOptimize(pairs.GetCount());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DynDoublePointerArrayAddPair)->Range(1024, 65536)->Complexity();

}  // namespace

// Filling a sorted string list in random order: each add must not shift the
// whole list, or a run over a large project stalls on its logs.
namespace {

std::vector<std::string> ShuffledNames(int count) {
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(count));
  std::uint64_t x = 0x9E3779B97F4A7C15u;
  for (int i = 0; i < count; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    names.push_back((i % 2 ? "Unit" : "UNIT") + std::to_string(x % 1000000007u) + ".pas");
  }
  return names;
}

void SortedAdds(benchmark::State& state, foundation::TDuplicates duplicates) {
  const std::vector<std::string> names = ShuffledNames(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    foundation::TAutoStringList list;
    list.SetSorted(true);
    list.SetDuplicates(duplicates);
    for (const std::string& name : names) list.Add(name);
    benchmark::DoNotOptimize(list.GetString(0));  // the first read puts everything in order
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SortedStringListAdd(benchmark::State& state) { SortedAdds(state, foundation::TDuplicates::kIgnore); }
BENCHMARK(BM_SortedStringListAdd)->Arg(16)->Arg(1000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond);

void BM_SortedStringListAddAccept(benchmark::State& state) {
  SortedAdds(state, foundation::TDuplicates::kAccept);
}
BENCHMARK(BM_SortedStringListAddAccept)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
