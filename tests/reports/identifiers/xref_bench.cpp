// The parse of a generated 500,000-line project, and the same run with the
// Brief cross-reference or the Cross-reference report: the report's cost is
// the difference.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "reports/framework/code_handler_run.h"
#include "tests/reports/run_fixture.h"

namespace {

using namespace reports_test;

// Writes a Pascal project into the temporary folder and times AnalyzeAndReport on it.
// GeneratedProject has WriteUnit produce each unit, adds the main file and keeps its path, so the
// files are written once per process and shared by the benchmark's arguments. The argument is the
// number of the one report to switch on.
constexpr int kUnits = 500;
constexpr int kRoutinesPerUnit = 45;  // about 1,020 lines per unit

// Unit i declares globals, a class and routines that read and set its own
// globals and those of unit i-1.
void WriteUnit(const std::string& folder, int i) {
  std::ofstream out(folder + "/Gen" + std::to_string(i) + ".pas");
  // Unit 0 has no predecessor, so it gets neither a uses clause nor the lines touching a
  // neighbour's globals. The others form a chain without cycles.
  const std::string prev = i > 0 ? "Gen" + std::to_string(i - 1) : "";
  out << "unit Gen" << i << ";\n\ninterface\n\n";
  if (!prev.empty()) out << "uses\n  " << prev << ";\n\n";
  out << "var\n  Count" << i << ": Integer;\n  Total" << i << ": Integer;\n\n";
  out << "type\n  TItem" << i << " = class\n    FValue: Integer;\n    procedure Bump;\n  end;\n\n";
  for (int r = 0; r < kRoutinesPerUnit; ++r) out << "procedure Work" << i << "_" << r << "(var A: Integer);\n";
  out << "\nimplementation\n\nprocedure TItem" << i << ".Bump;\nbegin\n  FValue := FValue + 1;\nend;\n\n";
  // Each pass writes 21 lines when there is a previous unit: 45 × 21 = 945, plus 45 interface
  // declarations and 26 other lines, makes 1,016.
  for (int r = 0; r < kRoutinesPerUnit; ++r) {
    out << "procedure Work" << i << "_" << r << "(var A: Integer);\nvar\n  L: Integer;\n  Item: TItem" << i
        << ";\nbegin\n  L := A + Count" << i << ";\n  Item := TItem" << i << ".Create;\n";
    for (int s = 0; s < 4; ++s) out << "  if L > " << s << " then\n    Total" << i << " := Total" << i << " + L;\n";
    if (!prev.empty()) out << "  Count" << i - 1 << " := Count" << i - 1 << " + 1;\n";
    out << "  Item.Bump;\n  Item.Free;\n  A := L;\nend;\n\n";
  }
  out << "end.\n";
}

const std::string& GeneratedProject() {
  // The static's initializer runs on the first call only. Both streams are closed by their
  // destructors before the path reaches a caller.
  static const std::string main_file = [] {
    const std::string folder = (std::filesystem::temp_directory_path() / "cvx_xref_bench").string();
    std::filesystem::create_directories(folder);
    for (int i = 0; i < kUnits; ++i) WriteUnit(folder, i);
    std::ofstream dpr(folder + "/Gen.dpr");
    dpr << "program Gen;\n\nuses\n";
    for (int i = 0; i < kUnits; ++i) dpr << "  Gen" << i << (i + 1 < kUnits ? ",\n" : ";\n");
    dpr << "\nvar\n  X: Integer;\nbegin\n  Work" << kUnits - 1 << "_0(X);\nend.\n";
    return folder + "/Gen.dpr";
  }();
  return main_file;
}

// kind 0: parse only.
void BM_ParseWithReport(benchmark::State& state) {
  RunFixture f;
  TProjectHandler handler("", true, CodeHandlerRunFactory(), f.table, f.app);
  auto& o = handler.ProjectOptions().Options();
  // Generation happens here, outside the timed loop.
  o.Parser.Path = GeneratedProject();
  o.ReportDir = f.out;
  o.ReportFormat = 0;
  // Clears every report first, so that the run carries the cost of the chosen one alone.
  o.ReportOn.fill(false);
  const int kind = static_cast<int>(state.range(0));
  if (kind > 0) o.ReportOn[kind] = true;
  for (auto _ : state) handler.AnalyzeAndReport();
}
// The fixed iteration count stops the library from choosing its own number of these long runs.
BENCHMARK(BM_ParseWithReport)->Arg(0)->Arg(29)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
