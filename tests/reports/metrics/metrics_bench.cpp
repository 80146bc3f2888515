// The parse of a generated project of N units, and the same run with the
// six metrics report kinds (Totals, Module totals, Complexity, Object-oriented
// metrics, Modules, Module call tree): the reports' cost is the difference.
// Each unit uses the one before it, so the module call tree is N levels deep.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "options/report_kinds.h"
#include "reports/framework/code_handler_run.h"
#include "tests/reports/run_fixture.h"

namespace {

using namespace reports_test;

constexpr int kMethods = 8;
constexpr int kRoutines = 6;

// Unit i: a base class with two fields and methods that use them, a derived
// class whose method writes the base's field, a class that couples to the
// previous unit's class, and routines with decisions.
void WriteUnit(const std::string& folder, int i) {
  std::ofstream out(folder + "/M" + std::to_string(i) + ".pas");
  const std::string n = std::to_string(i), prev = std::to_string(i - 1);
  out << "unit M" << n << ";\n\ninterface\n\n";
  if (i > 0) out << "uses\n  M" << prev << ";\n\n";
  out << "type\n  TBase" << n << " = class\n  public\n    FA, FB: Integer;\n";
  for (int m = 0; m < kMethods; ++m) out << "    procedure Op" << m << ";\n";
  out << "  end;\n\n  TDerived" << n << " = class(TBase" << n << ")\n    procedure Touch;\n  end;\n\n";
  out << "  TUser" << n << " = class\n    procedure Use(B: TBase" << n << ");\n  end;\n\n";
  out << "  TRec" << n << " = record\n    X: Integer;\n  end;\n\n";
  for (int r = 0; r < kRoutines; ++r) out << "function Calc" << n << "_" << r << "(A: Integer): Integer;\n";
  out << "\nimplementation\n\n";
  for (int m = 0; m < kMethods; ++m) {
    const char* field = m % 2 ? "FA" : "FB";
    out << "procedure TBase" << n << ".Op" << m << ";\nbegin\n  // step " << m << "\n";
    for (int s = 0; s <= m % 3; ++s) out << "  if " << field << " > " << s << " then\n    " << field << " := " << s << ";\n";
    out << "end;\n\n";
  }
  out << "procedure TDerived" << n << ".Touch;\nbegin\n  FA := FA + 1;\nend;\n\n";
  out << "procedure TUser" << n << ".Use(B: TBase" << n << ");\nbegin\n  B.FB := 1;\n";
  if (i > 0) out << "  Calc" << prev << "_0(B.FA);\n";
  out << "end;\n\n";
  for (int r = 0; r < kRoutines; ++r) {
    out << "function Calc" << n << "_" << r << "(A: Integer): Integer;\nvar\n  L: Integer;\nbegin\n  L := A;\n";
    for (int s = 0; s < 3; ++s) out << "  if (L > " << s << ") and (A < 100) then\n    L := L + " << s << ";\n";
    out << "  Result := L;\nend;\n\n";
  }
  out << "end.\n";
}

const std::string& GeneratedProject(int units) {
  static std::map<int, std::string> made;
  auto found = made.find(units);
  if (found != made.end()) return found->second;
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("cvx_metrics_bench_" + std::to_string(units))).string();
  std::filesystem::create_directories(folder);
  for (int i = 0; i < units; ++i) WriteUnit(folder, i);
  std::ofstream dpr(folder + "/Gen.dpr");
  dpr << "program Gen;\n\nuses\n  M" << units - 1 << ";\n\nbegin\n  Calc" << units - 1 << "_0(1);\nend.\n";
  return made.emplace(units, folder + "/Gen.dpr").first->second;
}

// range(0): the number of units; range(1): 0 parse only, 1 with the metrics
// reports, another number with that report kind alone.
void BM_MetricsReports(benchmark::State& state) {
  RunFixture f;
  TProjectHandler handler("", true, CodeHandlerRunFactory(), f.table, f.app);
  auto& o = handler.ProjectOptions().Options();
  o.Parser.Path = GeneratedProject(static_cast<int>(state.range(0)));
  o.ReportDir = f.out;
  o.ReportFormat = 0;
  o.ReportOn.fill(false);
  const int selected = static_cast<int>(state.range(1));
  for (int kind : {12, 13, 14, 15, 16, 36})
    if (selected == 1 || selected == kind) {
      o.ReportOn[kind] = true;
      o.SectionSets[kind] = options::AllSectionsUpTo(options::SectionCountOfKind(kind));
    }
  for (auto _ : state) handler.AnalyzeAndReport();
}
BENCHMARK(BM_MetricsReports)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->ArgsProduct({{1000, 2000}, {12, 13, 14, 15, 16, 36}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
