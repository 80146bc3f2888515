// Costs of the option files and the Delphi environment: a project file read
// and written, a .dproj evaluated, and a long path list expanded.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/auto_lists.h"
#include "options/project_options.h"
#include "options/delphi_environment.h"
#include "options/ide_project_files.h"

namespace {

const std::string kData = std::string(CVX_TEST_DATA_DIR) + "/options/";

std::string TempFile(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

void BM_ProjectFileWriteRead(benchmark::State& state) {
  const std::string file = TempFile("cvx_options_bench.cvp");
  options::TProjectOptionsHandler h;
  // Two hundred search strings and a count of k for section 1 of the kinds 3 to 53 give the file
  // long lists and many hit entries to write and parse.
  for (int i = 0; i < 200; ++i) h.Options().SearchStrings->Add("needle" + std::to_string(i));
  for (int k = 3; k <= 53; ++k) h.SetReportHits(k, 1, k);
  int n = 0;
  for (auto _ : state) {
    h.Options().Description = std::to_string(++n);  // a real change: the file is written
    h.WriteProjectFile(file);
    options::TProjectOptionsHandler back;
    back.ReadProjectFile(file);
    benchmark::DoNotOptimize(back.Options().Description);
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_ProjectFileWriteRead);

void BM_ReadDprojConfig(benchmark::State& state) {
  // The outputs are made anew in each pass, so no pass starts from the config name or switches an
  // earlier one left; making them is part of the measured time.
  for (auto _ : state) {
    std::string config;
    options::TProjectConfig result;
    foundation::TAutoStringList switches;
    benchmark::DoNotOptimize(options::ReadProjectConfig(kData + "dproj/Project1.dpr", 87, config, &switches, result));
  }
}
BENCHMARK(BM_ReadDprojConfig);

void BM_ExpandIdeVariablesInList(benchmark::State& state) {
  setenv("CVX_REGISTRY", TempFile("cvx_options_bench_registry.ini").c_str(), 1);
  foundation::TAutoStringList vars;
  vars.Add("BDS=/opt/delphi");
  for (auto _ : state) {
    // Each pass needs a list that still holds its variables, since one already expanded would
    // leave nothing to replace. Building it is kept out of the time.
    state.PauseTiming();
    foundation::TAutoStringList list;
    for (int i = 0; i < state.range(0); ++i) list.Add("$(BDS)\\source\\dir" + std::to_string(i) + "\\$(Platform)");
    state.ResumeTiming();
    options::ExpandIdeVariablesInList(list, 87, &vars, nullptr);
    benchmark::DoNotOptimize(list.GetCount());
  }
  // Reports the rate per list entry, so the 1000 and 10000 runs compare directly: 50 passes over
  // 1000 entries count as 50000 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ExpandIdeVariablesInList)->Arg(1000)->Arg(10000);

}  // namespace
