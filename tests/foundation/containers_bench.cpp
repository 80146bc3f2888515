// Appending to the growable arrays with a small grow step: the storage must
// grow geometrically, or a long list costs quadratic copying.
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/GDynArr.h"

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
