// Interning cost: hits (the common case while parsing) and misses, for both
// tables, over a realistic mix of identifier lengths and letter cases.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "foundation/hash_dictionary.h"
#include "foundation/string_table.h"
#include "foundation/string_utils.h"

namespace {

// Builds count names of one to three parts plus their index, such as "GetItem7". No part contains
// a digit, so the index alone makes every name distinct, even when letter case is ignored. The
// same seed gives the same names on each run.
std::vector<std::string> Identifiers(int count, unsigned seed) {
  static const char* kParts[] = {"Button", "Form", "Get", "Set", "Item", "Count", "T", "Str", "List",
                                 "Handle", "Create", "Value", "Index", "Caption", "Owner", "Data"};
  std::mt19937 rng(seed);
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    std::string n;
    const int parts = 1 + static_cast<int>(rng() % 3);
    for (int p = 0; p < parts; ++p) n += kParts[rng() % 16];
    n += std::to_string(i);
    names.push_back(std::move(n));
  }
  return names;
}

constexpr int kNames = 20000;

// The upper-case texts are prepared before the timed loop, so converting them is not measured.
void BM_InternString_Hit(benchmark::State& state) {
  foundation::ResetStringTable();
  const auto names = Identifiers(kNames, 1);
  std::vector<std::string> lookups;
  for (const auto& n : names) {
    foundation::InternString(n);
    lookups.push_back(foundation::UpperCase(n));  // a hit in other letter case
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(foundation::InternString(lookups[i]));
    if (++i == lookups.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InternString_Hit);

// As the parser sees names: views into one source buffer, in source order.
void BM_InternString_HitFromSource(benchmark::State& state) {
  foundation::ResetStringTable();
  const auto names = Identifiers(2000, 7);  // a unit's worth of distinct names
  std::mt19937 rng(8);
  std::string source;
  // Offsets rather than views, because source reallocates as it grows and would leave earlier
  // views dangling. If the first name is "GetItem0", its span is (0, 8) and the next one starts at
  // 9, after the space.
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  for (int k = 0; k < 100000; ++k) {
    const std::string& n = names[rng() % names.size()];
    spans.emplace_back(source.size(), n.size());
    // Every second occurrence is lower-cased, so the lookups mix spellings.
    source += (k % 2 ? foundation::LowerCase(n) : n) + " ";
  }
  for (const auto& n : names) foundation::InternString(n);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto [at, len] = spans[i];
    benchmark::DoNotOptimize(foundation::InternString(std::string_view(source).substr(at, len)));
    if (++i == spans.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InternString_HitFromSource);

// Looks names up exactly as they were added, unlike the benchmarks of the other table, which also
// vary the case.
void BM_InternStringCS_Hit(benchmark::State& state) {
  foundation::ResetStringTableCS();
  const auto names = Identifiers(kNames, 2);
  for (const auto& n : names) foundation::InternStringCS(n);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(foundation::InternStringCS(names[i]));
    if (++i == names.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InternStringCS_Hit);

void BM_FindStringId_Miss(benchmark::State& state) {
  foundation::ResetStringTable();
  for (const auto& n : Identifiers(kNames, 3)) foundation::InternString(n);
  const auto absent = Identifiers(kNames, 4);  // other suffixes: never interned
  std::vector<std::string> misses;
  // Interned names all end in a digit, so a text ending in "_x" matches none of them, even where
  // both seeds happen to build the same name.
  for (const auto& n : absent) misses.push_back(n + "_x");
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(foundation::FindStringId(misses[i]));
    if (++i == misses.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindStringId_Miss);

// A miss that adds: each batch interns kNames new texts into a fresh table.
void BM_InternString_MissAdd(benchmark::State& state) {
  const auto names = Identifiers(kNames, 5);
  for (auto _ : state) {
    // Emptying the table is kept out of the measured time. Without the reset, every batch after
    // the first would measure hits instead of additions.
    state.PauseTiming();
    foundation::ResetStringTable();
    state.ResumeTiming();
    for (const auto& n : names) benchmark::DoNotOptimize(foundation::InternString(n));
  }
  // One iteration interns the whole batch, so 10 iterations count as 200000 items and the rate
  // stays per name, comparable with the other benchmarks.
  state.SetItemsProcessed(state.iterations() * kNames);
}
BENCHMARK(BM_InternString_MissAdd);

void BM_HashStringDictionary_Hit(benchmark::State& state) {
  foundation::THashStringDictionary<int> dict(false, 389, "Bench");
  const auto names = Identifiers(kNames, 6);
  // The dictionary is local, so it needs no reset, and the distinct names mean that no key is
  // added twice.
  for (std::size_t k = 0; k < names.size(); ++k) dict.Add(names[k], static_cast<int>(k));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(dict.Find(names[i]));
    if (++i == names.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HashStringDictionary_Hit);

}  // namespace
