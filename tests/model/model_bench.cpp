// Scale of the code model: one million elements with ten million references,
// and name lookups through a three-level scope chain (local, class member,
// module) above the used units and System.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "foundation/dynamic_arrays.h"
#include "foundation/string_table.h"
#include "model/element_pools.h"
#include "model/parser_context.h"
#include "model/symbol_finder.h"

namespace {

using namespace model;

// Measures what the model costs in time and memory: filling the variable pool and attaching
// references, resolving names through nested scopes, and building a chain of derived classes. The
// pools and the string table are shared by the whole process, so every benchmark clears them and
// creates the pools again before it makes elements; otherwise one run would start with the state
// of another. Setup is kept out of the measured time, and results other than time are reported as
// counters. The memory figures come from Linux process accounting and are used for the first
// benchmark.
long ResidentBytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    // The second number of statm is the resident set in pages; 500 pages of 4096 bytes give
    // 2,048,000. A failed open or a short read yields 0.
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * sysconf(_SC_PAGESIZE);
}

long PeakResidentBytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  // Linux gives ru_maxrss in KiB. It is a high-water mark for the process, so it never falls
  // between runs and includes whatever ran earlier.
  return u.ru_maxrss * 1024L;
}

constexpr int kElements = 1'000'000;
constexpr int kDistinctNames = 100'000;

void BM_MillionElements(benchmark::State& state) {
  const int refs_per_element = static_cast<int>(state.range(0));
  std::vector<std::string> names;
  names.reserve(kDistinctNames);
  // Built ahead of the timed loop, so that formatting the strings is not measured.
  for (int i = 0; i < kDistinctNames; ++i) names.push_back("Ident" + std::to_string(i));
  double bytes_per_element = 0;
  bool first = true;
  for (auto _ : state) {
    state.PauseTiming();
    ClearPools();
    foundation::ResetStringTable();
    CreatePools();
    // Taken after CreatePools, so that what is resident by then does not count as growth.
    const long before = ResidentBytes();
    state.ResumeTiming();
    for (int i = 0; i < kElements; ++i) {
      // Ten elements share each name: 5, 100005, 200005 and so on all take "Ident5".
      TPascalVariable* v = CreateVarFromPool(names[static_cast<std::size_t>(i % kDistinctNames)],
                                             source::MakeLocation(i % 2000, i % 5000), 21);
      // The lines step by 7 (0, 7, 14, ... 63 for ten references), so no element gets two
      // references at the same location.
      for (int r = 0; r < refs_per_element; ++r)
        v->AddReference(source::MakeLocation(i % 2000, r * 7), TCodeReferenceKinds{TCodeReferenceKind::kRead});
    }
    state.PauseTiming();
    // Later runs reuse the pooled memory, so only the first run shows growth.
    if (first) bytes_per_element = static_cast<double>(ResidentBytes() - before) / kElements;
    first = false;
    state.ResumeTiming();
  }
  state.counters["bytes_per_element"] = bytes_per_element;
  state.counters["sizeof_variable"] = sizeof(TPascalVariable);
  state.counters["peak_rss_MB"] = static_cast<double>(PeakResidentBytes()) / (1024.0 * 1024.0);
  // The count is multiplied by the iterations, divided by the time and then inverted, which leaves
  // seconds per element: a million elements in 0.2 s give 2e-7, or 200 ns.
  state.counters["ns_per_element"] =
      benchmark::Counter(static_cast<double>(kElements), benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
  ClearPools();
}
// Arg: references per element (10: ten million references in all).
BENCHMARK(BM_MillionElements)->Arg(10)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// System (20k names), a used unit (20k), the module (20k), the class (2k
// members, one ancestor), locals (50); lookups spread over every level.
void BM_LookupThroughScopeChain(benchmark::State& state) {
  ClearPools();
  foundation::ResetStringTable();
  CreatePools();
  foundation::TDynPointerArray<TAbsElement> predefined(1024, false, 1024);
  std::vector<int> ids;
  auto name = [](const char* p, int i) { return std::string(p) + std::to_string(i); };
  for (int i = 0; i < 20000; ++i) {
    TPascalVariable* v = CreateVarFromPool(name("Sys", i), source::TCodeLocation{source::kPredefinedLine, 1}, 19);
    v->SetPredefined(true);
    // The table is indexed by name id, so each System element sits at the id of its own name.
    predefined.SetItem(v->GetNameId(), v);
    // One name in ten is looked up. With 2000 each from System, the used unit and the module, 200
    // fields and 50 locals, ids ends up with 6250 entries.
    if (i % 10 == 0) ids.push_back(v->GetNameId());
  }
  TModule* used = CreateModuleFromPool("Used", source::MakeLocation(3, 0), 15);
  for (int i = 0; i < 20000; ++i) {
    TPascalVariable* v = CreateVarFromPool(name("Used", i), source::MakeLocation(3, i), 20);
    used->AddDeclaration(v, true);
    if (i % 10 == 0) ids.push_back(v->GetNameId());
  }
  TParserContext context;
  TSymbolFinder finder(context, nullptr);
  // Matches the module index in the locations of the module's own elements below; the used unit
  // has index 3.
  finder.SetCurrentModule(2);
  finder.ResetToPredefined(predefined);
  finder.AddUsedUnits({used});
  for (int i = 0; i < 20000; ++i) {
    TPascalVariable* v = CreateVarFromPool(name("Mod", i), source::MakeLocation(2, i), 21);
    finder.AddSymbol(v);
    if (i % 10 == 0) ids.push_back(v->GetNameId());
  }
  TPascalType* base = CreateTypeFromPool("TBase", source::MakeLocation(2, 1), 21, 6);
  for (int i = 0; i < 1000; ++i)
    CreateFieldFromPool(name("BaseF", i), source::MakeLocation(2, i), 21, 27, false)->SetOwnerLink(base);
  TPascalType* cls = CreateTypeFromPool("TCls", source::MakeLocation(2, 1), 21, 6);
  // For a type, the owner link is its ancestor. The fields of the base are already in place when
  // the class is linked.
  cls->SetOwnerLink(base);
  for (int i = 0; i < 1000; ++i) {
    TPascalField* f = CreateFieldFromPool(name("F", i), source::MakeLocation(2, i), 21, 27, false);
    f->SetOwnerLink(cls);
    if (i % 5 == 0) ids.push_back(f->GetNameId());
  }
  TPascalStrucProcedure* method = CreateStrucProcFromPool("Run", source::MakeLocation(2, 5), 21, false, 27);
  method->SetOwnerLink(cls);
  context.SetCurrentClass(cls);
  context.SetScope(22);
  finder.EnterLocalScope(method);
  for (int i = 0; i < 50; ++i) {
    TPascalVariable* v = CreateVarFromPool(name("L", i), source::MakeLocation(2, 10), 22);
    context.AddDeclaredElement(v);
    ids.push_back(v->GetNameId());
  }
  finder.CommitLocals();
  std::size_t found = 0, i = 0;
  for (auto _ : state) {
    bool member = false;
    // The comparison adds 0 or 1, so found counts the hits.
    found += finder.FindSymbol(ids[i], member) != nullptr;
    // The ids are grouped by level, System first and locals last, so only a full pass touches
    // every level in its share.
    if (++i == ids.size()) i = 0;
  }
  // Keeps the compiler from treating the lookup results as unused.
  benchmark::DoNotOptimize(found);
  state.counters["names"] = static_cast<double>(ids.size());
  finder.LeaveLocalScope();
  ClearPools();
}
BENCHMARK(BM_LookupThroughScopeChain);


// A class chain: depth classes, each derived from the one before, each with
// `members` fields and methods of its own (one private field in each);
// the members of every ancestor are copied into each descendant.
void BM_ClassChain(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  const int members = static_cast<int>(state.range(1));
  std::vector<std::string> names;
  // One name for each field of the whole chain, so no class redeclares a name of its ancestor.
  for (int i = 0; i < depth * members; ++i) names.push_back("Member" + std::to_string(i));
  std::size_t inherited = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ClearPools();
    foundation::ResetStringTable();
    CreatePools();
    state.ResumeTiming();
    TPascalType* ancestor = nullptr;
    for (int d = 0; d < depth; ++d) {
      // Neighbouring classes lie in different modules: the indexes run 2, 3, 4, 2 and so on.
      TPascalType* t = CreateTypeFromPool("TLevel" + std::to_string(d), source::MakeLocation(2 + d % 3, d), 20, 6);
      // The link is made before the class has fields of its own; the first class has no ancestor
      // to link.
      if (ancestor) t->SetOwnerLink(ancestor);
      for (int m = 0; m < members; ++m) {
        const int vis = m == 0 ? Code(TVisibilityCode::kPrivate) : Code(TVisibilityCode::kPublic);
        // Level 2 with 20 members takes names 40 to 59.
        TPascalField* f = CreateFieldFromPool(names[static_cast<std::size_t>(d * members + m)],
                                              source::MakeLocation(2 + d % 3, d), 20, vis, false);
        f->SetOwnerLink(t);
      }
      ancestor = t;
    }
    // Reads the last class of the chain, so depth must be at least 1.
    inherited = static_cast<std::size_t>(ancestor->GetMembers()->Count());
  }
  state.counters["members_of_last"] = static_cast<double>(inherited);
}
BENCHMARK(BM_ClassChain)->Args({10, 20})->Args({100, 20})->Args({300, 20})->Unit(benchmark::kMillisecond);

}  // namespace
