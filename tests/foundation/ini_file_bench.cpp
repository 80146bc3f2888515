// Option files hold module lists of thousands of units in one section
// (ModuleName1..n, ModulePath1..n): loading, reading and writing such a
// section must stay linear in its size.
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/ini_file.h"

namespace {

std::string ModuleSection(int count) {
  std::string text = "[Modules]\n";
  for (int i = 1; i <= count; ++i) {
    const std::string n = std::to_string(i);
    text += "ModuleName" + n + "=Unit" + n + "\nModulePath" + n + "=src/Unit" + n + ".pas\n";
  }
  return text;
}

void BM_IniLoadModuleSection(benchmark::State& state) {
  const std::string text = ModuleSection(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    foundation::TExtendedIniFile ini;
    ini.SetText(text);
    benchmark::DoNotOptimize(ini);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IniLoadModuleSection)->Range(256, 16384)->Complexity();

// The option reader's pattern: keys 1, 2 ... until the first missing one.
void BM_IniReadModuleList(benchmark::State& state) {
  foundation::TExtendedIniFile ini;
  ini.SetText(ModuleSection(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (int i = 1;; ++i) {
      const std::string key = "ModuleName" + std::to_string(i);
      if (!ini.ValueExists("modules", key)) break;
      bytes += ini.ReadString("modules", key, "").size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IniReadModuleList)->Range(256, 16384)->Complexity();

void BM_IniWriteModuleList(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    foundation::TExtendedIniFile ini;
    for (int i = 1; i <= count; ++i) ini.WriteString("Modules", "ModuleName" + std::to_string(i), "Unit");
    benchmark::DoNotOptimize(ini.GetText());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IniWriteModuleList)->Range(256, 16384)->Complexity();

}  // namespace
