// Parse plus preparation of a generated project: units of classes that use
// and descend from the classes of the units before them. Reports lines per
// second and the process's peak resident memory; run each size in its own
// process to compare peaks (--benchmark_filter=Run/50 and Run/100).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "analysis/code_handler.h"
#include "options/project_options.h"

namespace {

// A target rather than an exact size: UnitText divides it by 38, the rough line count of one class
// with its two method bodies, so a unit gets 10000 / 38 = 263 classes. With derived classes each
// takes 39 lines, which makes such a unit slightly longer than 263 * 39 = 10257 lines.
constexpr int kLinesPerUnit = 10000;

// One unit of about kLinesPerUnit lines; unit i uses units i-1, i-2 and 0,
// its classes descend from (within groups of ten units) and call into
// those of unit i-1.
std::string UnitText(int i) {
  // t gathers the interface section and impl the method bodies. One loop fills both, and they are
  // joined at the end because Pascal needs the class declarations before the implementation part.
  std::string t = "unit U" + std::to_string(i) + ";\n\ninterface\n\n";
  // A uses clause is not transitive in Pascal, and the methods of every unit write Shared, so U0
  // has to be named directly. Unit 1 gets it as i-1 and unit 2 as i-2; from unit 3 on it is added
  // separately, which avoids naming it twice.
  if (i > 0)
    t += "uses U" + std::to_string(i - 1) + (i > 1 ? ", U" + std::to_string(i - 2) : "") + (i > 2 ? ", U0" : "") +
         ";\n\n";
  // One record every unit writes: its field accesses all reach one owner.
  if (i == 0) t += "type\n  TShared = record\n    A, B: Integer;\n  end;\n\nvar\n  Shared: TShared;\n\n";
  t += "var\n  G" + std::to_string(i) + ": Integer;\n\ntype\n";
  const int classes = kLinesPerUnit / 38;
  std::string impl;
  for (int k = 0; k < classes; ++k) {
    const std::string name = "TItem" + std::to_string(i) + "_" + std::to_string(k);
    // Hierarchies ten units deep, as in an application; deeper chains would
    // measure the depth, not the size.
    const bool derived = i % 10 != 0;
    // Class k descends from class k of the previous unit: TItem9_4 leads back through TItem8_4 to
    // TItem0_4, while TItem10_4 starts again at TObject. This relies on the class count being the
    // same in every unit.
    const std::string base = derived ? "TItem" + std::to_string(i - 1) + "_" + std::to_string(k) : "TObject";
    const char* dir = derived ? "override" : "virtual";
    t += "  " + name + " = class(" + base + ")\n  private\n    FValue" + std::to_string(i) +
         ": Integer;\n    FName" + std::to_string(i) + ": string;\n  public\n    procedure Update(const AValue: Integer); " +
         dir + ";\n    function GetText: string;\n    property Value" + std::to_string(i) + ": Integer read FValue" +
         std::to_string(i) + " write FValue" + std::to_string(i) + ";\n  end;\n\n";
    const std::string f = "FValue" + std::to_string(i);
    impl += "procedure " + name + ".Update(const AValue: Integer);\nvar\n  I: Integer;\nbegin\n";
    // Written under the same condition as override: a root class has TObject as its base, which
    // has no Update to call.
    if (derived) impl += "  inherited Update(AValue);\n";
    impl += "  for I := 0 to AValue do\n  begin\n    if I mod 2 = 0 then\n      " + f + " := " + f +
            " + I\n    else\n      " + f + " := " + f + " - 1;\n  end;\n  G" + std::to_string(i) + " := G" +
            std::to_string(i) + " + " + f + ";\n";
    // A write to the previous unit's global, so references cross unit borders; unit 0 has no
    // predecessor.
    if (i > 0) impl += "  G" + std::to_string(i - 1) + " := G" + std::to_string(i - 1) + " + 1;\n";
    impl += "  Shared.A := Shared.A + I;\n";
    impl += "end;\n\nfunction " + name + ".GetText: string;\nbegin\n  try\n    if " + f +
            " > 0 then\n      Result := FName" + std::to_string(i) + "\n    else\n      Result := '';\n  except\n"
            "    Result := 'error';\n  end;\nend;\n\n";
  }
  return t + "\nimplementation\n\n" + impl + "end.\n";
}

// Returns the folder, which the caller must remove. The process id and the unit count in its name
// keep sizes run in separate processes apart.
std::string WriteProject(int units) {
  const std::string dir = (std::filesystem::temp_directory_path() /
                           ("cvx_driver_bench_" + std::to_string(::getpid()) + "_" + std::to_string(units)))
                              .string();
  std::filesystem::create_directories(dir);
  // Each stream is a temporary, closed at the end of its statement, so the files are complete
  // before parsing starts. Only one unit's text is held at a time, which keeps the generator's
  // share of the peak memory small.
  for (int i = 0; i < units; ++i) std::ofstream(dir + "/U" + std::to_string(i) + ".pas") << UnitText(i);
  std::string uses;
  for (int i = 0; i < units; ++i) uses += (i ? ", U" : "U") + std::to_string(i);
  std::ofstream(dir + "/Bench.dpr") << "program Bench;\n\nuses " << uses << ";\n\nbegin\nend.\n";
  return dir;
}

// The peak is a high-water mark of the whole process and never falls, so a small size run after a
// large one reports the large one's peak. Linux gives the value in kilobytes, hence the division
// by 1024 at the callers.
long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void Run(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  const std::string dir = WriteProject(units);
  std::int64_t lines = 0;
  for (auto _ : state) {
    analysis::TCodeHandler handler(false, true, [](const std::string&, const std::string&) {}, [](int, int) {},
                                   nullptr);
    options::TParserOptions po;
    po.Path = dir + "/Bench.dpr";
    po.AppendDelphiLibPath = false;
    po.AppendDelphiBrowsingPath = false;
    po.IdExcludeDirs = "";
    std::string config;
    handler.Setup("", config, "CVXOFF", true, true, po);
    handler.ParseProject();
    // Reset in each iteration, so that after the loop it holds the lines of one parse, not a
    // running sum.
    lines = 0;
    const source::TSourceModuleList& modules = *handler.Globals().SourceModules;
    for (int m = 0; m < modules.GetCount(); ++m) lines += modules.GetModule(m)->GetLineCount();
    // ParseSeconds is text; atof yields 0 if it does not start with a number.
    state.counters["parse_s"] = std::atof(handler.ParseSeconds.c_str());
    state.counters["types"] = handler.Globals().IdentifierLists.Types().GetCount();
    state.counters["field_instances"] = handler.Globals().IdentifierLists.FieldInstances().GetCount();
    for (const model::TAbsElement* e : handler.Globals().IdentifierLists.Variables())
      if (e && e->GetName() == "Shared") state.counters["shared_refs"] = e->GetReferenceCount();
    benchmark::DoNotOptimize(handler.Globals().IdentifierLists.Types().GetCount());
  }
  std::filesystem::remove_all(dir);
  // Items processed is a total over all iterations, so the lines of one parse are multiplied here.
  // The invariant-rate counter below does that multiplication itself and must get the plain count.
  state.SetItemsProcessed(state.iterations() * lines);
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["lines_per_sec"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["peak_rss_mb"] = static_cast<double>(PeakRssKb()) / 1024.0;
}
BENCHMARK(Run)->Arg(5)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

// Many small units, each using the one before it: the load-and-parse of the
// modules goes depth first along the whole chain.
void UsesChain(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  const std::string dir = (std::filesystem::temp_directory_path() /
                           ("cvx_driver_chain_" + std::to_string(::getpid()) + "_" + std::to_string(units)))
                              .string();
  std::filesystem::create_directories(dir);
  // With three units, C0 uses C1, C1 uses C2, and C2 has no uses clause, which ends the chain.
  for (int i = 0; i < units; ++i)
    std::ofstream(dir + "/C" + std::to_string(i) + ".pas")
        << "unit C" << i << ";\n\ninterface\n\n" << (i + 1 < units ? "uses C" + std::to_string(i + 1) + ";\n" : "")
        << "\nvar\n  V" << i << ": Integer;\n\nimplementation\n\nend.\n";
  // The program names C0 alone, so every other unit is reached only through the uses clause of the
  // one before. A modules counter below the Arg value would show that the chain was not followed
  // to its end.
  std::ofstream(dir + "/Chain.dpr") << "program Chain;\n\nuses C0;\n\nbegin\nend.\n";
  for (auto _ : state) {
    analysis::TCodeHandler handler(false, true, [](const std::string&, const std::string&) {}, [](int, int) {},
                                   nullptr);
    options::TParserOptions po;
    po.Path = dir + "/Chain.dpr";
    po.AppendDelphiLibPath = false;
    po.AppendDelphiBrowsingPath = false;
    po.IdExcludeDirs = "";
    std::string config;
    handler.Setup("", config, "CVXOFF", true, true, po);
    handler.ParseProject();
    state.counters["modules"] = handler.Globals().SourceModules->GetCount();
  }
  std::filesystem::remove_all(dir);
  state.counters["peak_rss_mb"] = static_cast<double>(PeakRssKb()) / 1024.0;
}
BENCHMARK(UsesChain)->Arg(1000)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A run set up with a long option list, `count` entries of search folders
// (Folders) or of conditional defines (Defines), then parsing a one-line
// program: the set-up must grow linearly with the list.
void RunWithLongList(benchmark::State& state, bool defines) {
  const int count = static_cast<int>(state.range(0));
  // The name does not tell the two kinds of list apart, so SearchFolders and Defines share a
  // folder at equal counts. That works because benchmarks run one after another and each removes
  // its folder.
  const std::string dir = (std::filesystem::temp_directory_path() /
                           ("cvx_driver_lists_" + std::to_string(::getpid()) + "_" + std::to_string(count)))
                              .string();
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/Lists.dpr") << "program Lists;\n\nbegin\nend.\n";
  std::string list;
  // Gives "DEFINE_0;DEFINE_1;" or "<dir>/Folder0/Sub;<dir>/Folder1/Sub;". The listed folders are
  // not created on disk; Lists.dpr is the one file written.
  for (int i = 0; i < count; ++i)
    list += (defines ? "DEFINE_" : dir + "/Folder") + std::to_string(i) + (defines ? ";" : "/Sub;");
  for (auto _ : state) {
    analysis::TCodeHandler handler(false, true, [](const std::string&, const std::string&) {}, [](int, int) {},
                                   nullptr);
    options::TParserOptions po;
    po.Path = dir + "/Lists.dpr";
    po.AppendDelphiLibPath = false;
    po.AppendDelphiBrowsingPath = false;
    po.IdExcludeDirs = "";
    (defines ? po.Defines : po.SearchDirs) = list;
    std::string config;
    handler.Setup("", config, "CVXOFF", true, true, po);
    handler.ParseProject();
    benchmark::DoNotOptimize(handler.Globals().LibraryPath.size());
  }
  std::filesystem::remove_all(dir);
  // Complexity() on the registrations fits the times of the different sizes against this N, so it
  // must be the list length.
  state.SetComplexityN(count);
}

void SearchFolders(benchmark::State& state) { RunWithLongList(state, false); }
BENCHMARK(SearchFolders)->Arg(16000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

void Defines(benchmark::State& state) { RunWithLongList(state, true); }
BENCHMARK(Defines)->Arg(12000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
