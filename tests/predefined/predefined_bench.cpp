// Setting up the registry of one run: pools, interning table and lists fresh,
// then every table of the target.

#include <benchmark/benchmark.h>

#include "foundation/string_table.h"
#include "model/element_pools.h"
#include "model/identifier_lists.h"
#include "predefined/predefined_identifiers.h"
#include "predefined/embedded_tables.h"

namespace {

int RowsOf(int target) {
  int rows = 2;  // False and True
  for (auto family : {predefined::TableFamily::kTypes, predefined::TableFamily::kIntrinsics,
                      predefined::TableFamily::kSystem})
    if (const auto* table = predefined::FindTable(family, target)) rows += table->CountRows(target).total;
  return rows;
}

void SetUpTarget(benchmark::State& state) {
  const int target = static_cast<int>(state.range(0));
  model::CreatePools();
  predefined::EmbeddedTables();  // parsed once per process, not per run
  for (auto _ : state) {
    model::ClearPools();
    foundation::ResetStringTable();
    model::TIdentifierLists lists;
    lists.Create();
    predefined::AddPredefinedElements(lists, target);
    benchmark::DoNotOptimize(predefined::PredefinedElementsById().GetCount());
  }
  const int rows = RowsOf(target);
  state.SetItemsProcessed(state.iterations() * rows);
  state.counters["rows"] = rows;
  // Seconds per thousand rows registered.
  state.counters["per_1000_rows"] =
      benchmark::Counter(rows / 1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(SetUpTarget)->Arg(87)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
